// Compressor data from a stored file: polynomial sets with their 480-byte blocks, envelopes with
// curves and polygons, power codes. Whatever the storage holds, loading never reads past an item,
// what was loaded saves and loads back to the same stored form, and an envelope test either answers
// or reports that it cannot be carried out.

#include "FuzzSupport.h"

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorEnvelope.h"
#include "compressors/products/PowerCode.h"
#include "foundation/storage/DataStorage.h"

#include <string>
#include <vector>

using namespace trellisor;

namespace {

const std::string Section = "Compressor";

// Keeps the three kinds of data together so that loading and saving agree on the section and key
// prefixes. A prefix changed in one method must change in the other and in the seeds below.
struct TLoaded
{
  TCapacityPolynomialsList Sets;
  TCompressorEnvelope Envelope;
  TPowerCodeList Power;

  void Load(const TDataStorage& AStorage)
  {
    Sets.LoadFromStorage(AStorage, Section, "Sets_");
    Envelope.LoadFromStorage(AStorage, Section, "Env_");
    Power.LoadFromStorage(AStorage, Section, "Power_");
  }

  std::vector<std::uint8_t> Saved() const
  {
    // A new storage for each save means the bytes hold what the items write and nothing left over
    // from the input.
    TDataStorage Storage(false, "fuzz");
    Sets.SaveToStorage(Storage, Section, "Sets_");
    Envelope.SaveToStorage(Storage, Section, "Env_");
    Power.SaveToStorage(Storage, Section, "Power_");
    std::vector<std::uint8_t> Bytes;
    Storage.SaveToStream(Bytes);
    return Bytes;
  }
};

// Adds up the points of all polygons, so many small ones count as much as a single large one.
int PolygonPoints(const TCompressorEnvelope& AEnvelope)
{
  int Points = 0;
  for (int I = 0; I < AEnvelope.NewEnvelopes().Count(); ++I)
    Points += AEnvelope.NewEnvelopes().Items(I).Count();
  return Points;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage Storage(false, "fuzz");
  // The result is not checked, because arbitrary bytes may well fail to load; the items are then
  // read from whatever the storage holds.
  Storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  TLoaded First;
  First.Load(Storage);

  const std::vector<std::uint8_t> Saved = First.Saved();
  TDataStorage Again(false, "fuzz");
  // These bytes come from the storage's own writer, so here a failed load is an error.
  FUZZ_CHECK(Again.LoadFromStream(Saved));
  TLoaded Second;
  Second.Load(Again);
  // The second save is compared with the first and not with the input, which may hold keys that no
  // item reads or counts beyond the stored entries.
  FUZZ_CHECK(Second.Saved() == Saved);
  FUZZ_CHECK(Again.LoadErrors().Count() == 0);

  // Keep the polygon work of one input small; the offset grows with the points.
  if (PolygonPoints(First.Envelope) <= 1000) {
    TWarnList Warn;
    TWarnList Err;
    try {
      // A point counts as inside exactly when no error was added. The exception is the other
      // permitted outcome, for an envelope that cannot be tested.
      const bool Inside = First.Envelope.PointInEnvelope(-10, 40, 10, 5, Warn, Err);
      FUZZ_CHECK(Inside == (Err.Count() == 0));
    } catch (const ECompressorEnvelopeError&) {
    }
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TLoaded Data;
  auto Set = std::make_unique<TCapacityPolynomials>();
  TPolynomials P;
  P.Q = {15000, 500, -100, 6, -3, 0.5, 0.02, -0.01, 0.005, -0.002};
  P.W = {2000, -20, 60, -0.2, 0.5, 0.3, 0.001, 0.002, -0.003, 0.001};
  Set->SetPolynomials(P);
  Set->SetCoefficient("Quenor QX 40 R404A 50Hz");
  Set->SetRefrigerant("R404A");
  Set->SetSpeed(2900);
  Set->SetFrequency(50);
  Data.Sets.Add(std::move(Set));
  Data.Envelope.SetRefrigerant("R404A");
  Data.Envelope.SetEnvelopeName("MT");
  Data.Envelope.SetLowHighLimit({-40, 10, 15, 65});
  Data.Envelope.SetMinMaxLimit({-35, 15, 10, 60});
  Data.Envelope.Kcurve().Add({-10, 15});
  Data.Envelope.Kcurve().Add({10, 35});
  Data.Envelope.Fcurve().Add({-40, 60});
  Data.Envelope.Fcurve().Add({15, 60});
  // Built here but handed over further down, so the first seed is written while the envelope has
  // no polygon.
  auto Polygon = std::make_unique<TEnvelopeCurve>();
  for (const TEnvelopeCoordinate& Point : {TEnvelopeCoordinate{-30, 20}, {10, 20}, {10, 60}, {-30, 60}})
    Polygon->Add(Point);
  auto Code = std::make_unique<TPowerCode>();
  Code->SetFrequency(50);
  Code->SetMinVoltage(230);
  Code->SetMaxVoltage(400);
  Code->SetPhases(3);
  Code->DLLPList().Add(7);
  Data.Power.Add(std::move(Code));

  // Folder and name are joined with nothing between them, so Folder must bring its own separator.
  const auto Write = [&Folder](const std::string& Name, const TDataStorage& AStorage) {
    std::vector<std::uint8_t> Bytes;
    AStorage.SaveToStream(Bytes);
    WriteFuzzFile(Folder + Name, Bytes);
  };
  TDataStorage Rectangle(false, "seed");
  Data.Sets.SaveToStorage(Rectangle, Section, "Sets_");
  Data.Envelope.SaveToStorage(Rectangle, Section, "Env_");
  Data.Power.SaveToStorage(Rectangle, Section, "Power_");
  Write("rectangle-envelope", Rectangle);

  // The envelope takes ownership, and Polygon is empty from here on.
  Data.Envelope.NewEnvelopes().AddOwned(std::move(Polygon));
  Data.Envelope.SetUseNewEnvelope(true);
  // This seed holds the envelope alone, so loading it also runs the sets and power codes without
  // any keys.
  TDataStorage Polygons(false, "seed");
  Data.Envelope.SaveToStorage(Polygons, Section, "Env_");
  Write("polygon-envelope", Polygons);

  TDataStorage Short(false, "seed");
  Data.Sets.SaveToStorage(Short, Section, "Sets_");
  // Replaces the block just saved with one a byte short of 480. It must follow the save, which
  // would otherwise write the full block over it; the other keys of the set stay well formed.
  Short.WriteBinaryStream(Section, "Sets_Poly_0poly", std::vector<std::uint8_t>(479, 0x40), itBinary);
  Write("short-polynomial-block", Short);
}
