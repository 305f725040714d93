/*
 * Checks how TDefaultOperatingConditions fills, copies, compares and stores its values, together
 * with the shared default objects, some global settings and two limiting functions. The storage
 * tests mainly start from SetNonDefaultValues, pass the object through a TDataStorage in memory or
 * on disk, and compare the outcome with ExpectSameValues. The build that a storage names as its
 * writer steers the load: from build 173 on, valve dimensioning quality and hot gas mass flow
 * factor are read, before that they get fixed values. The last part compares raw bytes with image
 * files kept under TEST_DATA_DIR, so a change of the stored form shows even when saving and
 * loading still agree with each other.
 */
#include "foundation/components/DefaultOperatingConditions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "foundation/storage/DataStorage.h"
#include "foundation/system/VersionInfo.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

namespace trellisor {

namespace {

// The image files on disk hold their data under this name too. With another name here
// ReloadedImage would find nothing to load from them and the byte comparisons would fail.
const char* const Section = "Defaults";

// Every value differs from its standard default, so a value that is not saved or not loaded shows.
void SetNonDefaultValues(TDefaultOperatingConditions& C)
{
  // Emptied first, so the list holds exactly these three names whatever the object contained
  // before.
  C.Refrigerants().Clear();
  C.Refrigerants().Add("R744");
  C.Refrigerants().Add("R404A");
  // The blank in this name makes CommaText put it in quotes, which the test of the empty section
  // relies on.
  C.Refrigerants().Add("R 1234ze(E)");
  C.SetCapacity(12345.5);
  C.SetCapacityGivenAs(citMdotLine);
  C.SetCondensingTemperature(310.25);
  C.SetTcReference(tcrMid);
  C.SetCirculationRate(4.5);
  C.SetPressureRisePump(150000);
  C.SetPressureRiseGravity(1.5);
  C.SetDischargeTemperature(400.5);
  C.SetCondenserSubcooling(3.25);
  C.SetCondUnitSubcooling(1.75);
  C.SetLiquidLineSubcooling(0.5);
  C.SetCCAllRefrig(false);
  C.SetAllUsefulSH(true);
  C.SetFixedRGT(true);
  C.SetRGT(280.5);
  C.SetAmbientTemperature(300.5);
  C.SetGasCoolerOut(306.5);
  C.SetGasCoolerOutMin(290.5);
  C.SetGasCoolerOutMax(315.5);
  C.SetEtaHX_GC(0.25);
  C.SetTIntermediate(275.5);
  C.SetCapacity_LT(6000.5);
  C.SetDischargeTemperature_LT(390.5);
  C.SetOptimalGascoolerPressure(false);
  C.SetOptimalReceiverPressure(true);
  C.SetDTscIntermediate(1.25);
  // One row of four numbers for each evaporator level. All twelve numbers differ, so a value that
  // comes back in the wrong level or the wrong field is noticed.
  C.SetEvapCond({{{260.5, 7.5, 1.5, 0.1}, {240.5, 6.5, 2.5, 0.35}, {265.5, 5.5, 3.5, 0.2}}});
  C.SetCapacity_MT(11000.5);
  C.SetDischargeTemperature_MT(395.5);
  C.SetTReducedHotgasSupply(290.5);
  C.SetTMainHotGasSupply(318.5);
  C.SetHotGasMassFlowFac(2.5);
  C.SetDefrostTemperature(285.5);
  C.SetDrainTemperature(265.5);
  C.SetValveDimensioningQuality(0.07);
  C.SetDTGasCoolerOut(2.5);
  C.SetTIntermediateMin(275.25);
  C.SetTIntermediateMax(272.5);
}

// Exact comparison of every value, the ones IsEqual leaves out included.
void ExpectSameValues(const TDefaultOperatingConditions& A, const TDefaultOperatingConditions& B)
{
  // Compares the lists as one text, so number, order and letter case of the names all count.
  // IsEqual is looser and accepts names that differ in case.
  EXPECT_EQ(A.Refrigerants().Text(), B.Refrigerants().Text());
  EXPECT_EQ(A.Capacity(), B.Capacity());
  EXPECT_EQ(A.CapacityGivenAs(), B.CapacityGivenAs());
  EXPECT_EQ(A.CondensingTemperature(), B.CondensingTemperature());
  EXPECT_EQ(A.TcReference(), B.TcReference());
  EXPECT_EQ(A.CirculationRate(), B.CirculationRate());
  EXPECT_EQ(A.PressureRisePump(), B.PressureRisePump());
  EXPECT_EQ(A.PressureRiseGravity(), B.PressureRiseGravity());
  EXPECT_EQ(A.DischargeTemperature(), B.DischargeTemperature());
  EXPECT_EQ(A.CondenserSubcooling(), B.CondenserSubcooling());
  EXPECT_EQ(A.CondUnitSubcooling(), B.CondUnitSubcooling());
  EXPECT_EQ(A.LiquidLineSubcooling(), B.LiquidLineSubcooling());
  EXPECT_EQ(A.CCAllRefrig(), B.CCAllRefrig());
  EXPECT_EQ(A.AllUsefulSH(), B.AllUsefulSH());
  EXPECT_EQ(A.FixedRGT(), B.FixedRGT());
  EXPECT_EQ(A.RGT(), B.RGT());
  EXPECT_EQ(A.AmbientTemperature(), B.AmbientTemperature());
  EXPECT_EQ(A.GasCoolerOut(), B.GasCoolerOut());
  EXPECT_EQ(A.GasCoolerOutMin(), B.GasCoolerOutMin());
  EXPECT_EQ(A.GasCoolerOutMax(), B.GasCoolerOutMax());
  EXPECT_EQ(A.EtaHX_GC(), B.EtaHX_GC());
  EXPECT_EQ(A.TIntermediate(), B.TIntermediate());
  EXPECT_EQ(A.Capacity_LT(), B.Capacity_LT());
  EXPECT_EQ(A.DischargeTemperature_LT(), B.DischargeTemperature_LT());
  EXPECT_EQ(A.OptimalGascoolerPressure(), B.OptimalGascoolerPressure());
  EXPECT_EQ(A.OptimalReceiverPressure(), B.OptimalReceiverPressure());
  EXPECT_EQ(A.DTscIntermediate(), B.DTscIntermediate());
  // Counts through the levels as integers, which needs etlUndef to etlMT to be numbered without
  // gaps. The level number is added to the message because the same four lines run for each level.
  for (int L = etlUndef; L <= etlMT; ++L) {
    const auto Level = static_cast<TEvaporatorTemperatureLevel>(L);
    EXPECT_EQ(A.EvapCond(Level).EvaporatingTemperature, B.EvapCond(Level).EvaporatingTemperature) << L;
    EXPECT_EQ(A.EvapCond(Level).EvaporatorSuperheat, B.EvapCond(Level).EvaporatorSuperheat) << L;
    EXPECT_EQ(A.EvapCond(Level).SuctionLineSuperheat, B.EvapCond(Level).SuctionLineSuperheat) << L;
    EXPECT_EQ(A.EvapCond(Level).EtaHX, B.EvapCond(Level).EtaHX) << L;
  }
  EXPECT_EQ(A.Capacity_MT(), B.Capacity_MT());
  EXPECT_EQ(A.DischargeTemperature_MT(), B.DischargeTemperature_MT());
  EXPECT_EQ(A.TReducedHotgasSupply(), B.TReducedHotgasSupply());
  EXPECT_EQ(A.TMainHotGasSupply(), B.TMainHotGasSupply());
  EXPECT_EQ(A.HotGasMassFlowFac(), B.HotGasMassFlowFac());
  EXPECT_EQ(A.DefrostTemperature(), B.DefrostTemperature());
  EXPECT_EQ(A.DrainTemperature(), B.DrainTemperature());
  EXPECT_EQ(A.ValveDimensioningQuality(), B.ValveDimensioningQuality());
  EXPECT_EQ(A.DTGasCoolerOut(), B.DTGasCoolerOut());
  EXPECT_EQ(A.TIntermediateMin(), B.TIntermediateMin());
  EXPECT_EQ(A.TIntermediateMax(), B.TIntermediateMax());
}

// Saves Source into a storage whose creating version is CreateVersion and loads it into Target.
void RoundTrip(const TDefaultOperatingConditions& Source, const std::string& CreateVersion,
               TDefaultOperatingConditions& Target)
{
  TDataStorage Storage(false, "");
  Source.SaveToStorage(Storage, Section);
  Storage.SetCreateVersion(CreateVersion);
  Target.LoadFromStorage(Storage, Section);
}

}  // namespace

// A constructed object does not hold the standard defaults: the numbers checked here are zero and
// the flags false until SetDefaultValues is called. DefaultRefrigerant still answers "R134a" for
// the empty list, so its result does not tell whether the list has an entry.
TEST(DefaultOperatingConditions, NewInstanceIsEmpty)
{
  const TDefaultOperatingConditions C;
  EXPECT_EQ(C.Refrigerants().Count(), 0);
  EXPECT_EQ(C.DefaultRefrigerant(), "R134a");
  EXPECT_EQ(C.Capacity(), 0);
  EXPECT_EQ(C.CondensingTemperature(), 0);
  EXPECT_FALSE(C.CCAllRefrig());
  EXPECT_FALSE(C.OptimalGascoolerPressure());
  EXPECT_EQ(C.EvapCond(etlLT).EtaHX, 0);
  EXPECT_EQ(C.TIntermediateMax(), 0);
}

// Pins the standard values as exact numbers. Other tests lean on them, since DefaultOpCond serves
// as the reference for IsEqual and missing keys are loaded as these values, so changing a default
// means checking those tests as well.
TEST(DefaultOperatingConditions, StandardDefaults)
{
  TDefaultOperatingConditions C;
  C.SetDefaultValues();
  // Stops the test if the list is empty, because DefaultRefrigerant would return "R134a" in that
  // case too and the next check would prove nothing.
  ASSERT_EQ(C.Refrigerants().Count(), 1);
  EXPECT_EQ(C.DefaultRefrigerant(), "R134a");
  EXPECT_EQ(C.Capacity(), 10000);
  EXPECT_EQ(C.CapacityGivenAs(), citQe);
  EXPECT_EQ(C.CondensingTemperature(), 303.15);
  EXPECT_EQ(C.TcReference(), tcrBub);
  EXPECT_EQ(C.CirculationRate(), 3.0);
  EXPECT_EQ(C.PressureRisePump(), 200000);
  EXPECT_EQ(C.PressureRiseGravity(), 2.0);
  EXPECT_EQ(C.DischargeTemperature(), 413.15);
  EXPECT_EQ(C.CondenserSubcooling(), 2.0);
  EXPECT_EQ(C.CondUnitSubcooling(), 0);
  EXPECT_TRUE(C.CCAllRefrig());
  EXPECT_FALSE(C.AllUsefulSH());
  EXPECT_FALSE(C.FixedRGT());
  EXPECT_EQ(C.RGT(), 271.15);
  EXPECT_EQ(C.AmbientTemperature(), 305.15);
  EXPECT_EQ(C.GasCoolerOut(), 308.15);
  EXPECT_EQ(C.GasCoolerOutMin(), 288.15);
  EXPECT_EQ(C.GasCoolerOutMax(), 313.15);
  EXPECT_EQ(C.TIntermediate(), 276.15);
  EXPECT_EQ(C.Capacity_LT(), 5000);
  EXPECT_EQ(C.DischargeTemperature_LT(), 413.15);
  EXPECT_TRUE(C.OptimalGascoolerPressure());
  EXPECT_FALSE(C.OptimalReceiverPressure());
  EXPECT_EQ(C.Capacity_MT(), 10000);
  EXPECT_EQ(C.DischargeTemperature_MT(), 413.15);
  EXPECT_EQ(C.TReducedHotgasSupply(), 288.15);
  EXPECT_EQ(C.TMainHotGasSupply(), 313.15);
  EXPECT_EQ(C.HotGasMassFlowFac(), 2.0);
  EXPECT_EQ(C.DefrostTemperature(), 283.15);
  EXPECT_EQ(C.DrainTemperature(), 263.15);
  EXPECT_EQ(C.ValveDimensioningQuality(), 0.05);
  EXPECT_EQ(C.DTGasCoolerOut(), 0);
  EXPECT_EQ(C.TIntermediateMin(), 274.15);
  EXPECT_EQ(C.TIntermediateMax(), 273.15);

  struct TRow
  {
    TEvaporatorTemperatureLevel Level;
    double Te, SH, SLSH, EtaHX;
  };
  // The undefined and the MT level share the same values. Only LT differs, with 243.15 as
  // evaporating temperature and 0.3 as EtaHX, so a mix-up between LT and one of the others is seen
  // here, but one between the other two is not.
  const TRow Rows[] = {{etlUndef, 263.15, 8, 0, 0}, {etlLT, 243.15, 8, 0, 0.3}, {etlMT, 263.15, 8, 0, 0}};
  for (const TRow& Row : Rows) {
    EXPECT_EQ(C.EvapCond(Row.Level).EvaporatingTemperature, Row.Te) << Row.Level;
    EXPECT_EQ(C.EvapCond(Row.Level).EvaporatorSuperheat, Row.SH) << Row.Level;
    EXPECT_EQ(C.EvapCond(Row.Level).SuctionLineSuperheat, Row.SLSH) << Row.Level;
    EXPECT_EQ(C.EvapCond(Row.Level).EtaHX, Row.EtaHX) << Row.Level;
  }
}

// The copy has to match the shared standard object both exactly and by IsEqual. The ammonia object
// differs in refrigerant and in capacity, 100000 instead of 10000, while the condensing
// temperature and the LT value checked here are the standard ones.
TEST(DefaultOperatingConditions, SharedInstances)
{
  ExpectSameValues(DefaultOpCondCopy(), DefaultOpCond());
  EXPECT_TRUE(DefaultOpCondCopy().IsEqual(DefaultOpCond()));
  const TDefaultOperatingConditions& Ammonia = DefaultOpCondAmmonia();
  EXPECT_EQ(Ammonia.Refrigerants().CommaText(), "R717");
  EXPECT_EQ(Ammonia.Capacity(), 100000);
  EXPECT_EQ(Ammonia.CondensingTemperature(), 303.15);
  EXPECT_EQ(Ammonia.EvapCond(etlLT).EtaHX, 0.3);
}

// These values stand outside the class and apply to the whole program. A test that changed one of
// them without restoring it could make this one fail, depending on the order in which they run.
TEST(DefaultOperatingConditions, ModelWideSettings)
{
  EXPECT_TRUE(BackgroundCatalogueLoad);
  // The texts are looked up with the enumeration value as index, so the table has to keep the
  // order of the enumeration. Direct current is given as "0".
  EXPECT_EQ(PowerSupplyFrequencyText[ps50Hz], "50");
  EXPECT_EQ(PowerSupplyFrequencyText[ps60Hz], "60");
  EXPECT_EQ(PowerSupplyFrequencyText[psDC], "0");
  EXPECT_EQ(DefaultEtaIs, 0.7);
  EXPECT_EQ(MaxTDisc, 413.15);
  EXPECT_EQ(NearCriticalMargin, 10000);
  EXPECT_EQ(MinDT, 0.01);
  EXPECT_EQ(DefaultNetExpansionFactorType, nftEN60534);
  EXPECT_EQ(ReLaminarLimit, 2000);
  EXPECT_EQ(ReTurbulentLimit, 3000);
  EXPECT_EQ(OptPgcParams[3], 2.6);
  EXPECT_EQ(MinCompressorSuperheat, 5);
  EXPECT_FALSE(PipeAlternativeCalc);
}

// Setting the default refrigerant discards the whole list instead of changing its first entry:
// R134a and R717 are both gone afterwards and R404A is the only name left.
TEST(DefaultOperatingConditions, DefaultRefrigerantReplacesTheList)
{
  TDefaultOperatingConditions C;
  C.SetDefaultValues();
  C.Refrigerants().Add("R717");
  C.SetDefaultRefrigerant("R404A");
  ASSERT_EQ(C.Refrigerants().Count(), 1);
  EXPECT_EQ(C.Refrigerants()[0], "R404A");
  EXPECT_EQ(C.DefaultRefrigerant(), "R404A");
}

// Target starts with the standard defaults, from which the values of Source differ, so a field
// that Assign forgets keeps its old value and is reported by ExpectSameValues. A new field needs a
// line in both helpers, or a forgotten copy goes unnoticed.
TEST(DefaultOperatingConditions, AssignAndCreateCopyCopyEverything)
{
  TDefaultOperatingConditions Source;
  SetNonDefaultValues(Source);
  TDefaultOperatingConditions Target;
  Target.SetDefaultValues();
  Target.Assign(Source);
  ExpectSameValues(Target, Source);
  const auto Copy = Source.CreateCopy();
  ExpectSameValues(*Copy, Source);
  Target.Assign(Target);  // assigning itself keeps everything
  ExpectSameValues(Target, Source);
}

TEST(DefaultOperatingConditions, IsEqualToleranceAndIgnoredFields)
{
  TDefaultOperatingConditions C;
  C.SetDefaultValues();
  EXPECT_TRUE(C.IsEqual(DefaultOpCond()));

  // Left out of the comparison.
  C.SetRGT(250);
  C.SetCCAllRefrig(false);
  C.SetAllUsefulSH(true);
  C.SetFixedRGT(true);
  // The four changed values stay in the object during the capacity checks that follow. This does
  // no harm, because IsEqual does not look at them.
  EXPECT_TRUE(C.IsEqual(DefaultOpCond()));

  // Capacity 10000 W: the tolerance there is 1e-8 W.
  C.SetCapacity(10000 + 1e-9);
  // The tolerance grows with the value: 1e-12 of 10000 is 1e-8, so a difference of 1e-9 passes and
  // one of 1e-6 does not. Neighbouring doubles near 10000 lie about 2e-12 apart, so the added 1e-9
  // is not lost in rounding.
  EXPECT_TRUE(C.IsEqual(DefaultOpCond()));
  C.SetCapacity(10000 + 1e-6);
  EXPECT_FALSE(C.IsEqual(DefaultOpCond()));

  // A zero value has the absolute tolerance 1e-12.
  C.SetDefaultValues();
  // This field is used because its standard value is 0, where a purely relative tolerance would
  // shrink to nothing. 5e-13 lies below the absolute limit of 1e-12 and counts as equal, 1e-11
  // lies above it.
  C.SetDTGasCoolerOut(5e-13);
  EXPECT_TRUE(C.IsEqual(DefaultOpCond()));
  C.SetDTGasCoolerOut(1e-11);
  EXPECT_FALSE(C.IsEqual(DefaultOpCond()));

  // Refrigerant names are compared without regard to case.
  C.SetDefaultValues();
  C.SetDefaultRefrigerant("r134A");
  EXPECT_TRUE(C.IsEqual(DefaultOpCond()));
  // The first names still match apart from case, so it is the additional entry alone that makes
  // the lists differ.
  C.Refrigerants().Add("R717");
  EXPECT_FALSE(C.IsEqual(DefaultOpCond()));
}

// Applies one change at a time to a fresh standard object, so no difference can hide behind
// another one. Capacity and the refrigerants are missing from the list because the test above
// covers them.
TEST(DefaultOperatingConditions, IsEqualSeesEveryComparedValue)
{
  using TChange = std::function<void(TDefaultOperatingConditions&)>;
  // A value entered here must differ from its standard default by more than the tolerance,
  // otherwise IsEqual rightly returns true and the test fails. A field newly added to IsEqual
  // should get its own entry.
  const std::vector<TChange> Changes = {
    [](auto& C) { C.SetCondensingTemperature(304); },
    [](auto& C) { C.SetAmbientTemperature(300); },
    [](auto& C) { C.SetCirculationRate(4); },
    [](auto& C) { C.SetPressureRisePump(1); },
    [](auto& C) { C.SetPressureRiseGravity(1); },
    [](auto& C) { C.SetDischargeTemperature(1); },
    [](auto& C) { C.SetCondenserSubcooling(1); },
    [](auto& C) { C.SetCondUnitSubcooling(1); },
    [](auto& C) { C.SetLiquidLineSubcooling(1); },
    [](auto& C) { C.SetGasCoolerOut(1); },
    [](auto& C) { C.SetGasCoolerOutMin(1); },
    [](auto& C) { C.SetGasCoolerOutMax(1); },
    [](auto& C) { C.SetEtaHX_GC(0.5); },
    [](auto& C) { C.SetTIntermediate(1); },
    [](auto& C) { C.SetTIntermediateMin(1); },
    [](auto& C) { C.SetTIntermediateMax(1); },
    [](auto& C) { C.SetDTscIntermediate(1); },
    [](auto& C) { C.SetCapacity_LT(1); },
    [](auto& C) { C.SetDischargeTemperature_LT(1); },
    [](auto& C) { C.SetCapacity_MT(1); },
    [](auto& C) { C.SetDischargeTemperature_MT(1); },
    [](auto& C) { C.SetDTGasCoolerOut(1); },
    [](auto& C) { C.SetTReducedHotgasSupply(1); },
    [](auto& C) { C.SetTMainHotGasSupply(1); },
    [](auto& C) { C.SetHotGasMassFlowFac(1); },
    [](auto& C) { C.SetDefrostTemperature(1); },
    [](auto& C) { C.SetDrainTemperature(1); },
    [](auto& C) { C.SetValveDimensioningQuality(1); },
    [](auto& C) { C.SetCapacityGivenAs(citQc); },
    [](auto& C) { C.SetTcReference(tcrDew); },
    [](auto& C) { C.SetOptimalGascoolerPressure(false); },
    [](auto& C) { C.SetOptimalReceiverPressure(true); },
    [](auto& C) {
      // The four level entries differ from the standard in one number each: EtaHX for the
      // undefined level, evaporator superheat 9 instead of 8 for LT, then suction line superheat
      // and evaporating temperature for MT. Together they touch each field and each level at least
      // once.
      C.SetEvapCond(etlUndef, {263.15, 8, 0, 0.1});
    },
    [](auto& C) {
      C.SetEvapCond(etlLT, {243.15, 9, 0, 0.3});
    },
    [](auto& C) {
      C.SetEvapCond(etlMT, {263.15, 8, 1, 0});
    },
    [](auto& C) {
      C.SetEvapCond(etlMT, {264.15, 8, 0, 0});
    },
  };
  for (std::size_t I = 0; I < Changes.size(); ++I) {
    TDefaultOperatingConditions C;
    C.SetDefaultValues();
    Changes[I](C);
    // The number in the message is the position in Changes, counted from 0, since a lambda has no
    // name to print.
    EXPECT_FALSE(C.IsEqual(DefaultOpCond())) << "change " << I;
  }
}

// Pins names and positions of keys as they stand in saved files. The spelling matters even where
// it departs from the setters, as in "DefaultTMainHotgasSupply" with a small g or "EtaHX_GC"
// without the leading "Default", because a renamed key would no longer be found in existing files.
TEST(DefaultOperatingConditions, SavesTheStoredKeys)
{
  TDefaultOperatingConditions C;
  C.SetDefaultValues();
  TDataStorage Storage(false, "");
  C.SaveToStorage(Storage, Section);
  TStringList Keys;
  Storage.ReadSection(Section, Keys);
  // Ends the test on a wrong count, before positions up to 49 are read. The last twelve keys
  // belong to the three evaporator levels with four values each, which is why they begin at 38 and
  // the MT group at 46.
  ASSERT_EQ(Keys.Count(), 50);
  EXPECT_EQ(Keys[0], "Refrigerants");
  EXPECT_EQ(Keys[2], "DefaultCapacityGivenAs_str");
  EXPECT_EQ(Keys[4], "DefaultTcReference_str");
  EXPECT_EQ(Keys[22], "EtaHX_GC");
  EXPECT_EQ(Keys[31], "DTGasCoolerOut");
  EXPECT_EQ(Keys[32], "DefaultTMainHotgasSupply");
  EXPECT_EQ(Keys[36], "DefaultValveDimensioningQuality");
  EXPECT_EQ(Keys[37], "DefaultHotGasMassFlowFac");
  EXPECT_EQ(Keys[38], "DefaultEvaporatingTemperature");
  EXPECT_EQ(Keys[46], "DefaultEvaporatingTemperature_MT");
  EXPECT_EQ(Keys[49], "DefaultEtaHX_MT");
  // The enumeration is saved by the name of its value and not by its number, so renaming an
  // enumerator changes the file format.
  EXPECT_EQ(Storage.ReadString(Section, "DefaultTcReference_str", ""), "tcrBub");
  EXPECT_EQ(Storage.ReadDouble(Section, "DefaultEtaHX_LT", 0), 0.3);
  EXPECT_TRUE(Storage.ReadBool(Section, "DefaultCCAllRefrig", false));
}

// Build 173 is the first that does not count as old, so here the two dimensioning values have to
// come back as well. Target is a new object with zeros, so nothing in it resembles a loaded number
// by chance.
TEST(DefaultOperatingConditions, RoundTripOfEveryValue)
{
  TDefaultOperatingConditions Source;
  SetNonDefaultValues(Source);
  TDefaultOperatingConditions Target;
  RoundTrip(Source, "2.3.1.173", Target);
  ExpectSameValues(Target, Source);
}

TEST(DefaultOperatingConditions, FileOfThisBuildReloadsEveryValue)
{
  const TTempFolder Temp;
  const std::string FileName = Temp.File("defaults.dat");
  TDefaultOperatingConditions Source;
  SetNonDefaultValues(Source);
  {
    // Writer lives in a block of its own so that it is destroyed before Reader opens the same
    // file. Nothing here asks for a save explicitly, so the file has to be complete once the block
    // ends.
    TDataStorage Writer(FileName, true, TProductVersionInfo().BuildVersion());
    Source.SaveToStorage(Writer, Section);
  }
  // Opened with an empty version, so the build checked in the next line can only come from the
  // file itself.
  const TDataStorage Reader(FileName, false, "");
  EXPECT_EQ(Reader.CreateVersion(), TProductVersionInfo().BuildVersion());
  TDefaultOperatingConditions Target;
  Target.LoadFromStorage(Reader, Section);
  ExpectSameValues(Target, Source);

  // The same file as an older build would have written it.
  {
    // The values saved are the same as before, only the build named as writer changes. The
    // differences checked below therefore come from the load and not from the contents of the
    // file.
    TDataStorage Writer(FileName, true, "2.3.1.172");
    Source.SaveToStorage(Writer, Section);
  }
  const TDataStorage OldReader(FileName, false, "");
  TDefaultOperatingConditions OldTarget;
  OldTarget.LoadFromStorage(OldReader, Section);
  // Source had 0.07 and 2.5 saved for these two, yet the load returns 0.05 and 2.0. The capacity
  // further down is read as usual.
  EXPECT_EQ(OldTarget.ValveDimensioningQuality(), 0.05);
  EXPECT_EQ(OldTarget.HotGasMassFlowFac(), 2.0);
  EXPECT_EQ(OldTarget.Capacity(), Source.Capacity());
}

// Shows that an old storage loses the two dimensioning values and nothing more: after they are put
// back by hand, Target has to match Source exactly. The empty version and "2.3", which has no
// build number, are treated like build 172.
TEST(DefaultOperatingConditions, OldFormatDropsExactlyTwoValues)
{
  TDefaultOperatingConditions Source;
  SetNonDefaultValues(Source);
  for (const char* Version : {"2.3.1.172", "2.3.1.5", "", "2.3"}) {
    TDefaultOperatingConditions Target;
    RoundTrip(Source, Version, Target);
    EXPECT_EQ(Target.ValveDimensioningQuality(), 0.05) << Version;
    EXPECT_EQ(Target.HotGasMassFlowFac(), 2.0) << Version;
    // Everything else is read.
    Target.SetValveDimensioningQuality(Source.ValveDimensioningQuality());
    Target.SetHotGasMassFlowFac(Source.HotGasMassFlowFac());
    ExpectSameValues(Target, Source);
  }
}

// The build a storage names as its writer decides; one that names none counts as old.
TEST(DefaultOperatingConditions, OldStorageFormatIsTheWritingBuild)
{
  struct TCase
  {
    const char* CreateVersion;
    bool Old;
  };
  for (const TCase& Case : {TCase{"2.3.1.172", true}, TCase{"2.3.1.5", true}, TCase{"", true}, TCase{"2.3", true},
                            TCase{"2.3.1.173", false}, TCase{"1.0.0.4000", false}}) {
    TDataStorage Storage(false, "");
    Storage.SetCreateVersion(Case.CreateVersion);
    EXPECT_EQ(IsOldStorageFormat(Storage), Case.Old) << Case.CreateVersion;
  }
  // The running program must not see its own files as old, or it would drop the two dimensioning
  // values it has just saved.
  TDataStorage Current(false, "");
  Current.SetCreateVersion(TProductVersionInfo().BuildVersion());
  EXPECT_FALSE(IsOldStorageFormat(Current));
}

TEST(DefaultOperatingConditions, EmptySectionGivesDefaultsButKeepsRefrigerants)
{
  TDefaultOperatingConditions C;
  SetNonDefaultValues(C);
  TDataStorage Storage(false, "");
  // Build 200 is not old, so the standard values expected below come from the missing keys and not
  // from the special treatment of old storages.
  Storage.SetCreateVersion("2.3.1.200");
  C.LoadFromStorage(Storage, "Nothing here");
  EXPECT_EQ(C.Refrigerants().CommaText(), "R744,R404A,\"R 1234ze(E)\"");
  TDefaultOperatingConditions Expected;
  Expected.SetDefaultValues();
  // The list was checked in full above, so it is taken over here and the comparison is left with
  // the values that had to return to their defaults.
  Expected.Refrigerants() = C.Refrigerants();
  ExpectSameValues(C, Expected);
}

TEST(DefaultOperatingConditions, LimitMinDT)
{
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase
  {
    double In, Out;
  };
  // The limit changes its argument in place and raises anything below 0.01, negative numbers
  // included. Not-a-number also has to become 0.01; a plain "less than" test is false for it and
  // would let it through.
  for (const TCase& Case : {TCase{-3, 0.01}, TCase{0.005, 0.01}, TCase{0.02, 0.02}, TCase{Nan, 0.01}}) {
    double Value = Case.In;
    LimitMinDT(Value);
    EXPECT_EQ(Value, Case.Out) << Case.In;
  }
}

TEST(DefaultOperatingConditions, LimitSpecHeatRatio)
{
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  struct TCase
  {
    double In, Out;
  };
  // Values are kept within 1.08 to 1.65: 1.0 rises to the lower end, 1.9 falls to the upper end
  // and 1.3 stays. Not-a-number takes the lower end, which two simple comparisons would not
  // achieve.
  for (const TCase& Case : {TCase{1.0, 1.08}, TCase{1.9, 1.65}, TCase{1.3, 1.3}, TCase{Nan, 1.08}}) {
    double Value = Case.In;
    LimitSpecHeatRatio(Value);
    EXPECT_EQ(Value, Case.Out) << Case.In;
  }
}

// ---- the stored image --------------------------------------------------------------------------
// A file holding every value of SetNonDefaultValues, written once by the code it now guards, and the
// same data with the two enumerations as ordinals, as older programs stored them.

namespace {

// The folder name is joined without a separator, so TEST_DATA_DIR must end with one. An empty
// suffix names the image with enumeration names, ".ordinals" the one with numbers.
std::string DefaultsImageFile(const std::string& Suffix)
{
  return std::string(TEST_DATA_DIR) + "storage/TDefaultOperatingConditions" + Suffix + ".dat";
}

std::vector<std::uint8_t> DefaultsImage(const std::string& Suffix)
{
  const std::string Bytes = ReadFileBytes(DefaultsImageFile(Suffix));
  return {Bytes.begin(), Bytes.end()};
}

// Saves into a fresh storage without setting a version, so images of objects loaded under
// different builds can be compared byte for byte.
std::vector<std::uint8_t> Image(const TDefaultOperatingConditions& C)
{
  TDataStorage Storage(false, "");
  C.SaveToStorage(Storage, Section);
  std::vector<std::uint8_t> Bytes;
  Storage.SaveToStream(Bytes);
  return Bytes;
}

// The image loaded from a storage that names CreateVersion as the build that wrote it, saved again.
std::vector<std::uint8_t> ReloadedImage(const std::vector<std::uint8_t>& Bytes, const std::string& CreateVersion)
{
  TDataStorage Storage(false, "");
  // EXPECT is needed here because ASSERT returns without a value and does not compile in a
  // function that has a result. After a failure the load goes on and the caller's comparison fails
  // too.
  EXPECT_TRUE(Storage.LoadFromStream(Bytes));
  Storage.SetCreateVersion(CreateVersion);
  TDefaultOperatingConditions C;
  C.LoadFromStorage(Storage, Section);
  return Image(C);
}

}  // namespace

TEST(DefaultOperatingConditions, WritesTheImageFilesOnRequest)
{
  // Only the presence of the variable counts, not its value. A run with it set overwrites the
  // files that the tests below compare with, so from then on they guard the new form. This belongs
  // only to a deliberate change of the format.
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  TDefaultOperatingConditions C;
  SetNonDefaultValues(C);
  const std::vector<std::uint8_t> Bytes = Image(C);
  WriteImageFile(DefaultsImageFile(""), Bytes);
  // Derived from the same bytes instead of a second save, so both files differ only in how the
  // values of the two enumerations are written.
  const auto Old = OrdinalsImage(Bytes, Section, OrdinalAmong<TCapacityInputType, TSaturatedTemperatureReference>);
  WriteImageFile(DefaultsImageFile(".ordinals"), Old);
}

TEST(DefaultOperatingConditions, StoredImageLoadsAndSavesByteForByte)
{
  const std::vector<std::uint8_t> Golden = DefaultsImage("");
  // Covers both ends of the builds that do not count as old: the first one, 173, and the one being
  // tested.
  for (const std::string& Version : {std::string("2.3.1.173"), TProductVersionInfo().BuildVersion()}) {
    SCOPED_TRACE(Version);
    EXPECT_EQ(ReloadedImage(Golden, Version), Golden);
    // Enumerations stored as numbers have to be understood when loading, while saving writes names
    // again. That is why the result is compared with Golden and not with the file it was read
    // from.
    EXPECT_EQ(ReloadedImage(DefaultsImage(".ordinals"), Version), Golden);
  }
  TDefaultOperatingConditions Standard;
  Standard.SetDefaultValues();
  // Makes sure the image differs from that of the standard defaults. Otherwise a load that found
  // nothing and fell back to the defaults could pass the comparisons above.
  EXPECT_NE(Image(Standard), Golden);
}

// A file of build 172 or older, or of no named build, keeps the two dimensioning values of that time.
TEST(DefaultOperatingConditions, StoredImageOfAnOlderBuildTakesTheOldDimensioningValues)
{
  TDataStorage Expected(false, "");
  ASSERT_TRUE(Expected.LoadFromStream(DefaultsImage("")));
  // The expected bytes are made by overwriting two keys in the stored image, without going through
  // the class. This works only as long as rewriting an existing key leaves its position unchanged,
  // since order counts in the comparison.
  Expected.WriteDouble(Section, "DefaultValveDimensioningQuality", 0.05);
  Expected.WriteDouble(Section, "DefaultHotGasMassFlowFac", 2.0);
  std::vector<std::uint8_t> ExpectedBytes;
  Expected.SaveToStream(ExpectedBytes);
  for (const char* Version : {"2.3.1.172", "2.3.1.5", ""}) {
    SCOPED_TRACE(Version);
    EXPECT_EQ(ReloadedImage(DefaultsImage(""), Version), ExpectedBytes);
  }
}

}  // namespace trellisor
