// The stored image of a set of operating conditions, kept as a file: every part holds values of its
// own (a saturated state given by pressure among them), the conditions load the image and save it back
// byte for byte, older files load as this build reads them, and a copy saves the same image.

#include "foundation/storage/DataStorage.h"
#include "foundation/tests/StoredImageSupport.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "linecomponents/tests/StandinProperties.h"
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

const std::string ImageSection = "OpCond";
const std::string ImageKey = "OC_";

std::string ImageFile(const std::string& Suffix)
{
  return std::string(TEST_DATA_DIR) + "storage/TOperatingConditions" + Suffix + ".dat";
}

std::vector<std::uint8_t> FileImage(const std::string& Suffix) { return ReadImageFile(ImageFile(Suffix)); }

std::vector<std::uint8_t> Saved(const TOperatingConditions& OpCond)
{
  return SavedImage(OpCond, ImageSection, ImageKey);
}

std::unique_ptr<TOperatingConditions> Loaded(const std::vector<std::uint8_t>& Image)
{
  TDataStorage storage(false, "");
  EXPECT_TRUE(storage.LoadFromStream(Image));
  auto opCond = std::make_unique<TOperatingConditions>();
  opCond->LoadFromStorage(storage, ImageSection, ImageKey);
  return opCond;
}

// Name and value of every item, for a comparison that names the items that differ.
std::vector<std::pair<std::string, std::string>> NamedValues(const std::vector<std::uint8_t>& Image)
{
  std::vector<std::pair<std::string, std::string>> result;
  for (const TStoredItem& item : ImageItems(Image))
    result.emplace_back(item.Name, item.Value);
  return result;
}

// A value of its own in every stored item of every part. ByPressure gives some saturated states by
// pressure instead of temperature.
void SetNonDefaultValues(TOperatingConditions& C, bool ByPressure)
{
  C.SetSystemType(stTranscritical);
  C.SetRefrigerant("R744");

  // Every saturated state refers to another point than a new one's.
  TEvaporatorOpCond& evap = C.EvapOpCond();
  evap.SatOpCond().SetTReference(tcrMid);
  evap.SetTe(255.65);
  evap.SetTMean(256.15);
  evap.SetDT_sh_evap(6.5);
  evap.SetDT_sh_suc(3.25);
  evap.SetEtaHX(0.15);

  TCondenserOpCond& cond = C.CondOpCond();
  cond.SetTcReference(tcrDew);
  if (ByPressure)
    cond.SetPc(5.5e6);
  else
    cond.SetTc(291.15);
  cond.SetDT_sc_cond(3.5);
  cond.SetDT_sc_liq(1.75);
  cond.SetTamb(301.65);
  cond.SetAltitude(450);

  TDefrostOpCond& defrost = C.DefrostOpCond();
  defrost.TPReducedSupply().SetTReference(tcrBub);
  if (ByPressure)
    defrost.SetPReducedHotgasSupply(4.9e6);
  else
    defrost.SetTReducedHotgasSupply(286.15);
  defrost.TPDefrost().SetTReference(tcrBub);
  defrost.SetTDefrost(281.65);
  defrost.TPDrain().SetTReference(tcrBub);
  if (ByPressure)
    defrost.SetPDrain(2.2e6);
  else
    defrost.SetTDrain(260.15);
  defrost.SetTMainHotgasSupply(310.65);
  defrost.SetDrainIsTEvap(false);
  defrost.SetValveDimX(0.12);
  defrost.SetmHotGasFac(2.75);
  defrost.SetValveDimXZero(true);

  TFloodedOpCond& flooded = C.FloodedOpCond();
  flooded.SetCirculationRate(4.5);
  flooded.SetDP_pump(150000);
  flooded.SetDP_height(3.5);

  TCompressorOpCond& comp = C.CompOpCond();
  comp.SetRGT(275.65);
  comp.SetFixedRGT(true);
  comp.SetAllUsefulSH(true);

  TOneStageCapacity& one = C.OneStage();
  one.SetCapacityGivenAs(citMdotLine);
  one.SetCapacity(0.125);
  one.SetCapacityPct(80);
  one.SetHotGasByPass(true);
  one.SetTdisc(380.15);
  one.SetUseTdisc(true);
  one.SetEtaIs(0.65);

  TEvaporatorOpCond& lt = C.TCEvapOpCond_LT();
  lt.SatOpCond().SetTReference(tcrBub);
  lt.SetTMean(240.65);
  if (ByPressure)
    lt.SetPe(1.3e6);
  else
    lt.SetTe(241.15);
  lt.SetDT_sh_evap(7.5);
  lt.SetDT_sh_suc(2.5);
  lt.SetEtaHX(0.45);
  TEvaporatorOpCond& mt = C.TCEvapOpCond_MT();
  mt.SatOpCond().SetTReference(tcrMid);
  mt.SetTe(261.65);
  mt.SetTMean(262.15);
  mt.SetDT_sh_evap(4.5);
  mt.SetDT_sh_suc(1.5);
  mt.SetEtaHX(0.05);

  TTCHighPressureOpCond& hp = C.TCHPOpCond();
  hp.TPIntermediate().SetTReference(tcrBub);
  if (ByPressure)
    hp.SetPIntermediate(3.8e6);
  else
    hp.SetTIntermediate(278.65);
  hp.SetPgc(9.1e6);
  hp.SetPIntOpt(true);
  hp.SetEtaHX(0.2);
  hp.SetTgco(309.65);
  hp.SetDTscIntermediate(1.5);
  hp.SetDTgco(0.75);
  hp.SetSystemVariant(svHPEjector);

  TTwoStageCapacity& two = C.TwoStage();
  two.SetQe_LT(4100);
  two.SetQe_MT(12100);
  two.SetQe_AC(2100);
  two.SetTdisc_LT(370.15);
  two.SetTdisc_MT(385.15);
  two.SetUseTdisc_LT(true);
  two.SetUseTdisc_MT(true);
  two.SetEtaIs_LT(0.61);
  two.SetEtaIs_MT(0.62);
  two.SetEtaIs_IT(0.63);
  two.SetMaxNumEjectors(3);
  two.SetEjectorSelectionMode(esmUnlimited);
  two.SetfQ_LT(0.04);
  two.SetfQ_MT(0.05);
  two.SetfQ_IT(0.06);
  two.SetFacLiqEjectorSuc(0.07);
  two.SetUseTdisc_IT(true);
  two.SetTdisc_IT(375.15);
  two.SetCombiEjector(true);

  TTCDimGCOpCond& hpv = C.TCHPVDimOpCond();
  hpv.SetTgco(291.65);
  hpv.TPIntermediate().SetTReference(tcrBub);
  if (ByPressure)
    hpv.SetPIntermediate(4.0e6);
  else
    hpv.SetTIntermediate(279.15);
  hpv.SetPgc(8.2e6);
  hpv.SetMassflowPct(90);
  hpv.SetResidualMassflow(false);
  hpv.SetMaxNumValves(3);
  hpv.SetSelectionCriteria(70);

  TTCDimGCOpCond& gbv = C.TCGBVDimOpCond();
  gbv.SetTgco(312.65);
  gbv.TPIntermediate().SetTReference(tcrBub);
  if (ByPressure)
    gbv.SetPIntermediate(3.4e6);
  else
    gbv.SetTIntermediate(272.15);
  gbv.SetPgc(9.7e6);
  gbv.SetMassflowPct(60);
  gbv.SetResidualMassflow(false);
  gbv.SetMaxNumValves(2);
  gbv.SetSelectionCriteria(50);
}

int Ordinal(const std::string& Name)
{
  return OrdinalAmong<TSystemType, TSaturatedTemperatureReference, TCapacityInputType, THPEjectorSelectionMode,
                      TTCSystemVariant>(Name);
}

class OperatingConditionsStoredImage : public ::testing::Test
{
protected:
  void SetUp() override { UseStandinProperties(); }
};

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of a
// stored format only.
TEST_F(OperatingConditionsStoredImage, WritesTheImageFilesOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  TOperatingConditions opCond;
  SetNonDefaultValues(opCond, false);
  const std::vector<std::uint8_t> image = Saved(opCond);
  WriteImageFile(ImageFile(""), image);
  const std::vector<std::uint8_t> old = OrdinalsImage(image, ImageSection, Ordinal);
  WriteImageFile(ImageFile(".ordinals"), old);
  // A state given by pressure holds the temperature it was last computed from; a load computes it
  // again from its pressure, which moves it a little: what the first load saves is kept beside.
  TOperatingConditions byPressure;
  SetNonDefaultValues(byPressure, true);
  const std::vector<std::uint8_t> pressureImage = Saved(byPressure);
  WriteImageFile(ImageFile(".byPressure"), pressureImage);
  const std::vector<std::uint8_t> reloaded = Saved(*Loaded(pressureImage));
  WriteImageFile(ImageFile(".byPressure.loaded"), reloaded);
}

TEST_F(OperatingConditionsStoredImage, StatesGivenByPressureLoadAsTheyDid)
{
  const std::vector<std::uint8_t> image = FileImage(".byPressure");
  const auto loaded = Loaded(image);
  EXPECT_EQ(NamedValues(Saved(*loaded)), NamedValues(FileImage(".byPressure.loaded")));
  EXPECT_FALSE(loaded->CondOpCond().TcDefined());
  EXPECT_FALSE(loaded->TCEvapOpCond_LT().TeDefined());
  EXPECT_FALSE(loaded->TCGBVDimOpCond().TIntermediateDefined());
  // Only the temperatures of the states given by pressure move.
  const auto before = NamedValues(image);
  const auto after = NamedValues(Saved(*loaded));
  ASSERT_EQ(before.size(), after.size());
  std::set<std::string> moved;
  for (std::size_t i = 0; i < before.size(); ++i)
    if (before[i] != after[i])
      moved.insert(before[i].first);
  const std::set<std::string> byPressure = {"OC_Tc",     "OC__LTTe",       "OC_TIntermediate", "OC_TCommonHotgasOut",
                                            "OC_TDrain", "OC__HPVTInterm", "OC__GBVTInterm"};
  for (const std::string& name : moved)
    EXPECT_TRUE(byPressure.contains(name)) << name;
}

TEST_F(OperatingConditionsStoredImage, LoadsAndSavesItsImageByteForByte)
{
  const std::vector<std::uint8_t> image = FileImage("");
  EXPECT_EQ(Saved(*Loaded(image)), image);
  EXPECT_EQ(Saved(*Loaded(FileImage(".ordinals"))), image);
  // Every item holds another value than new conditions, but the flags of the states given by
  // temperature (as new ones are; StatesGivenByPressureLoadAsTheyDid has the others) and of the one
  // mean temperature that does not define its state.
  const std::vector<TStoredItem> fresh = ImageItems(Saved(TOperatingConditions()));
  const std::vector<TStoredItem> items = ImageItems(image);
  ASSERT_EQ(items.size(), fresh.size());
  EXPECT_GT(items.size(), 100u);
  const std::set<std::string> unchanged = {"OC_TeDefined",
                                           "OC_TcDefined",
                                           "OC__LTTeDefined",
                                           "OC__MTTeDefined",
                                           "OC_TIntermediateDefined",
                                           "OC__LTTmidDefined",
                                           "OC_TCommonHotgasOutDefined",
                                           "OC_TDefrostDefined",
                                           "OC_TDrainDefined",
                                           "OC__HPVTIntermDefined",
                                           "OC__GBVTIntermDefined"};
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].Name, fresh[i].Name);
    if (!unchanged.contains(items[i].Name)) {
      EXPECT_NE(items[i].Value, fresh[i].Value) << items[i].Name;
    }
  }
}

// Files that hold no "EtaHX_HP" item kept the high-pressure efficiency in the one "EtaHX" item.
TEST_F(OperatingConditionsStoredImage, OlderSharedEfficiencyItemIsRead)
{
  TDataStorage storage(false, "");
  ASSERT_TRUE(storage.LoadFromStream(FileImage("")));
  const double shared = storage.ReadDouble(ImageSection, ImageKey + "EtaHX", -1);
  storage.DeleteKey(ImageSection, ImageKey + "EtaHX_HP");
  TOperatingConditions opCond;
  opCond.LoadFromStorage(storage, ImageSection, ImageKey);
  EXPECT_EQ(opCond.TCHPOpCond().EtaHX(), shared);
  EXPECT_EQ(opCond.EvapOpCond().EtaHX(), shared);

  TDataStorage expected(false, "");
  ASSERT_TRUE(expected.LoadFromStream(FileImage("")));
  expected.WriteDouble(ImageSection, ImageKey + "EtaHX_HP", shared);
  std::vector<std::uint8_t> expectedBytes;
  expected.SaveToStream(expectedBytes);
  EXPECT_EQ(NamedValues(Saved(opCond)), NamedValues(expectedBytes));
}

TEST_F(OperatingConditionsStoredImage, CopiesSaveTheSameImage)
{
  const auto original = Loaded(FileImage(""));
  TOperatingConditions copy;
  copy.Assign(*original);
  EXPECT_EQ(Saved(copy), Saved(*original));
}

}  // namespace

}  // namespace trellisor
