// A stored multi-ejector block from outside: the input is the storage file. Its module names become
// file names in the module folder, which holds one good module file "A.dat". The load either refuses
// a name that could leave the folder, with EEjectorModuleFile and the block as it was, or succeeds;
// then what the block saves loads and saves again to the same bytes, and its evaluation runs on the
// models it found or names the module it could not load.

#include "FuzzSupport.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/tests/ConstantEjectorModule.h"
#include "platform/NumberText.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string Section = "Ejector";
const std::string Key = "Ej_";
const std::string CurrentVersion = "2.3.1.200";

TBytes SavedForm(const TMultiEjector& AEjector)
{
  TDataStorage storage(false, CurrentVersion);
  storage.SetCreateVersion(CurrentVersion);
  AEjector.SaveToStorage(storage, Section, Key);
  TBytes bytes;
  storage.SaveToStream(bytes);
  return bytes;
}

void Evaluate(TMultiEjector& AEjector)
{
  try {
    AEjector.CalcMdot(90e5, 300, 300e3, 28e5, 5, 430e3, 36e5);
  } catch (const EEjectorModuleFile&) {
    FUZZ_CHECK(AEjector.BinModels().Count() == 0);
    return;
  }
  FUZZ_CHECK(AEjector.m_motive() >= 0 && AEjector.m_suction() >= 0);
  FUZZ_CHECK(AEjector.EntrainmentRatio() >= 0 && AEjector.EntrainmentRatio() <= 1);
  FUZZ_CHECK(AEjector.WarnValue().Count() <= 3);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  WriteConstantEjectorModule(FuzzFolder() + "A.dat", 0.1, 0.03);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  storage.SetCreateVersion(storage.ReadString("InternalFileVersion", "CreateVersion", ""));

  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(FuzzFolder());
  ejector.SetProductID("before");
  ejector.SetModule(1, "A");
  const TBytes before = SavedForm(ejector);
  try {
    ejector.LoadFromStorage(storage, Section, Key);
  } catch (const EEjectorModuleFile&) {
    FUZZ_CHECK(SavedForm(ejector) == before);
    return 0;
  } catch (const EConvertError&) {
    // The product part's texts (function codes, connection families) do not convert.
    return 0;
  }
  const TBytes saved = SavedForm(ejector);
  TDataStorage first(false, CurrentVersion);
  FUZZ_CHECK(first.LoadFromStream(saved));
  TMultiEjector reloaded;
  reloaded.SetEjectorDataFolder(FuzzFolder());
  reloaded.LoadFromStorage(first, Section, Key);
  FUZZ_CHECK(SavedForm(reloaded) == saved);
  Evaluate(ejector);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  LLVMFuzzerInitialize(nullptr, nullptr);
  auto write = [&Folder](const std::string& Name, TDataStorage& Storage) {
    Storage.UpdateFile();  // the version items only: no file name
    TBytes bytes;
    Storage.SaveToStream(bytes);
    WriteFuzzFile(Folder + Name, bytes);
  };

  TMultiEjector ejector;
  ejector.SetProductID("WYQ 2 HP 40");
  ejector.SetProductFamily("WYQ HP");
  ejector.SetNS_mm_1(28);
  ejector.SetMaxOpeningDP(60);
  ejector.SetNumber(2);
  for (int i = 1; i <= 6; ++i)
    ejector.SetModule(i, i <= 3 ? "A" : "Dummy");
  TMultiEjectorEnvelope& envelope = ejector.Envelope();
  envelope.SetP_suction_min(20e5);
  envelope.SetP_suction_max(40e5);
  envelope.SetDTsh_suction_max(10);
  envelope.SetDP_lift_min(2e5);
  envelope.SetDP_lift_max(15e5);
  envelope.SetPsat_motive_min(50e5);
  envelope.SetPsat_motive_max(70e5);
  for (const auto& [p, t] : std::vector<std::pair<double, double>>{
         {70e5, 310}, {120e5, 318}, {120e5, 280}, {50e5, 280}, {50e5, 287.43}, {70e5, 301.83}})
    envelope.AddPtToMotiveEnvelope(p, t);
  // Loading once appended the stored points and the saturation points again, so every save and load
  // grew the polygon: the round trip of this seed checks that it no longer does.
  TDataStorage block(false, CurrentVersion);
  ejector.SaveToStorage(block, Section, Key);
  write("fault-polygon-grows-on-load", block);

  TDataStorage missing(false, CurrentVersion);
  ejector.SetModule(2, "Missing");
  ejector.SaveToStorage(missing, Section, Key);
  write("missing-module", missing);

  // Module names that would leave the module folder.
  TDataStorage outside(false, CurrentVersion);
  ejector.SaveToStorage(outside, Section, Key);
  outside.WriteString(Section, Key + "Module_4", "../A");
  write("fault-name-outside-the-folder", outside);

  // A count far above the stored points reads only the points there are.
  TDataStorage points(false, CurrentVersion);
  ejector.SaveToStorage(points, Section, Key);
  points.WriteInteger(Section, Key + "_Envelope_NEnvPts", 90000);
  write("point-count-above-the-points", points);
}
