/*
 * Checks the operating-condition parts against the refrigerant wrapper they are built on. Each
 * test gets a new wrapper from the global list, picks a refrigerant, sets a part's values through
 * its setters and compares the results with direct wrapper calls or with literal values. A
 * saturated state is defined by either temperature or pressure, and much of the file pins which
 * one leads after a setter, an assignment or a load. The storage tests write to an in-memory
 * section "S" and compare item names or debug text, so names and order both count.
 */
#include "linecomponents/conditions/ComponentOpCond.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// A wrapper of its own for the parts, given back at the end of each test.
class ComponentOpCondTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    UseStandinProperties();
    FRefrig = GetRefrigWrapperList().CreateRefrigerantWrapper();
  }
  // The list owns the wrapper and the fixture holds a plain pointer. Parts are locals of the test
  // body, so they are destroyed before the wrapper is given back here.
  void TearDown() override { GetRefrigWrapperList().Delete(FRefrig->RefID()); }
  // Sets the refrigerant on the fixture's one wrapper, so a second call in a test would also
  // change it for parts already built. The check is an EXPECT because gtest's ASSERT macros cannot
  // be used in a function that returns a value.
  TRefrigWrapper* Refrig(const std::string& RNumber)
  {
    FRefrig->SetRNumber(RNumber);
    EXPECT_TRUE(FRefrig->ValidRNumber()) << RNumber;
    return FRefrig;
  }

  TRefrigWrapper* FRefrig = nullptr;
};

std::vector<std::string> ItemNames(const TDataStorage& AStorage, const std::string& Section)
{
  TStringList names;
  AStorage.ReadSection(Section, names);
  return {names.begin(), names.end()};
}

// Turns the text into a vector so that a failed comparison prints the individual lines.
std::vector<std::string> Lines(const TDebugStrings& AStrings) { return {AStrings.begin(), AStrings.end()}; }

TEST_F(ComponentOpCondTest, CarbonDioxideSaturationPressuresOfTheBuiltInEquations)
{
  TEvaporatorOpCond evap(Refrig("R744"), etlUndef);
  // 263.15 K is -10 degC, where CO2 saturates at about 26.5 bar; 278.15 K below is 5 degC at about
  // 39.7 bar. The 1 % tolerance leaves room for the simpler equations.
  evap.SetTe(263.15);
  EXPECT_NEAR(evap.Pe(), 26.49e5, 0.01 * 26.49e5);
  TCondenserOpCond cond(FRefrig);
  cond.SetTc(278.15);
  EXPECT_NEAR(cond.Pc(), 39.69e5, 0.01 * 39.69e5);
  // Without glide every reference gives the same pressure.
  const double dew = cond.Pc();
  cond.SetTcReference(tcrMid);
  EXPECT_NEAR(cond.Pc(), dew, 1e-6 * dew);
  cond.SetTcReference(tcrBub);
  EXPECT_NEAR(cond.Pc(), dew, 1e-6 * dew);
}

TEST_F(ComponentOpCondTest, BlendReferencesDifferByTheGlide)
{
  // R407C is a zeotropic blend: at one temperature its bubble pressure lies above its dew
  // pressure, so each reference must give a different result.
  TRefrigWrapper* w = Refrig("R407C");
  TSaturatedOpCond sat(w);
  sat.AssignDefault(263.15, tcrDew);
  EXPECT_DOUBLE_EQ(sat.P(), w->PDewT(263.15));
  sat.SetTReference(tcrMid);
  // With the temperature given, the middle reference means the average of the two pressures; with
  // the pressure given, further down, it goes through TMiddleP instead.
  EXPECT_DOUBLE_EQ(sat.P(), (w->PDewT(263.15) + w->PBubT(263.15)) / 2);
  EXPECT_GT(sat.P(), w->PDewT(263.15) * 1.05);  // several kelvin of glide
  sat.SetTReference(tcrBub);
  EXPECT_DOUBLE_EQ(sat.P(), w->PBubT(263.15));

  // A pressure defines the temperature by the reference.
  sat.SetP(3e5);
  EXPECT_FALSE(sat.TDefined());
  EXPECT_DOUBLE_EQ(sat.T(), w->TBubP(3e5));
  // The pressure still defines the state, so changing the reference keeps 3e5 Pa and moves the
  // temperature. While the temperature defined it, the same call moved the pressure.
  sat.SetTReference(tcrMid);
  EXPECT_DOUBLE_EQ(sat.T(), w->TMiddleP(3e5));
  double tDew = 0, tBub = 0;
  ASSERT_TRUE(sat.GetTDewBub(tDew, tBub));
  EXPECT_DOUBLE_EQ(tDew, w->TDewP(3e5));
  EXPECT_DOUBLE_EQ(tBub, w->TBubP(3e5));
  EXPECT_GT(tDew - tBub, 4.0);
}

TEST_F(ComponentOpCondTest, NearTheCriticalPointAValueIsStoredAlone)
{
  TRefrigWrapper* w = Refrig("R744");
  TSaturatedOpCond sat(w);
  sat.AssignDefault(270, tcrDew);
  // Kept so that the later check can tell an untouched pressure from a recomputed one.
  const double p270 = sat.P();
  // A pressure above PCK - 10000 Pa: T and TDefined keep their values.
  sat.SetP(w->PCK() - 5000);
  EXPECT_DOUBLE_EQ(sat.P(), w->PCK() - 5000);
  EXPECT_DOUBLE_EQ(sat.T(), 270);
  EXPECT_TRUE(sat.TDefined());
  // A temperature above the saturation temperature of that limit: P stays.
  sat.AssignDefault(270, tcrDew);
  // The 0.01 K puts the value just past the limit, so the pressure must remain that of 270 K
  // although the temperature was set.
  sat.SetT(w->TDewP(w->PCK() - 10000) + 0.01);
  EXPECT_DOUBLE_EQ(sat.P(), p270);
  // Just below the limit the pressure follows.
  const double tBelow = w->TDewP(w->PCK() - 10000) - 0.2;
  sat.SetT(tBelow);
  EXPECT_DOUBLE_EQ(sat.P(), w->PDewT(tBelow));
}

TEST_F(ComponentOpCondTest, TheLimitIsTheWrappersMarginBelowTheCriticalPressure)
{
  TRefrigWrapper* w = Refrig("R744");
  EXPECT_EQ(w->NearCriticalMargin(), 10000);
  TSaturatedOpCond sat(w);
  // 50 kPa below the critical pressure: below the limit of the usual 10 kPa margin, above that of
  // 100 kPa.
  const double p = w->PCK() - 50000;
  // Starts again from a temperature-defined 270 K, so that a changed T or TDefined can only come
  // from the SetP that follows.
  sat.AssignDefault(270, tcrDew);
  sat.SetP(p);
  EXPECT_DOUBLE_EQ(sat.T(), w->TDewP(p));
  EXPECT_FALSE(sat.TDefined());

  // The limit drops to PCK - 100000 Pa, so the same p, at PCK - 50000 Pa, now lies above it and is
  // stored alone. The part was built before this change, so it must use the wrapper's current
  // margin.
  w->SetNearCriticalMargin(100000);
  sat.AssignDefault(270, tcrDew);
  sat.SetP(p);
  EXPECT_DOUBLE_EQ(sat.P(), p);
  EXPECT_DOUBLE_EQ(sat.T(), 270);
  EXPECT_TRUE(sat.TDefined());
  // Another wrapper keeps its own margin.
  TRefrigWrapper* other = GetRefrigWrapperList().CreateRefrigerantWrapper();
  EXPECT_EQ(other->NearCriticalMargin(), 10000);
  GetRefrigWrapperList().Delete(other->RefID());
}

TEST_F(ComponentOpCondTest, AssignTakesTheDefiningQuantity)
{
  TRefrigWrapper* w = Refrig("R407C");
  TSaturatedOpCond source(w);
  source.AssignDefault(250, tcrDew);
  source.SetP(4e5);
  TSaturatedOpCond copy(w);
  // Temperature, reference and defining quantity all differ from the source, so none of the checks
  // below can pass on leftover values.
  copy.AssignDefault(280, tcrBub);
  copy.Assign(source);
  EXPECT_FALSE(copy.TDefined());
  EXPECT_EQ(copy.TReference(), tcrDew);
  EXPECT_DOUBLE_EQ(copy.P(), 4e5);
  EXPECT_DOUBLE_EQ(copy.T(), w->TDewP(4e5));
}

TEST_F(ComponentOpCondTest, SaturatedPartStorageAndDebugText)
{
  TRefrigWrapper* w = Refrig("R744");
  TSaturatedOpCond sat(w);
  sat.AssignDefault(263.15, tcrBub);
  sat.SetP(20e5);
  TDataStorage storage(false, "");
  sat.SaveToStorage(storage, "S", "K", "x");
  // The names are key, "T" and suffix joined: "K" + "T" + "x" gives "KTx", and the reference and
  // the defined flag extend that name.
  EXPECT_EQ(ItemNames(storage, "S"), (std::vector<std::string>{"KTx", "KTxReference_str", "KTxDefined"}));

  TSaturatedOpCond loaded(w);
  // The last two arguments are defaults for missing items. They differ from the stored values, so
  // using them by mistake would show.
  loaded.LoadFromStorage(storage, "S", "K", "x", 250, tcrDew);
  EXPECT_FALSE(loaded.TDefined());
  EXPECT_EQ(loaded.TReference(), tcrBub);
  EXPECT_NEAR(loaded.P(), 20e5, 1e-6 * 20e5);  // P is not stored: the T rule and then the P rule give it back
  EXPECT_DOUBLE_EQ(loaded.T(), w->TBubP(loaded.P()));

  // Every item missing: the defaults, defined by T.
  TDataStorage empty(false, "");
  // The part still holds a pressure-defined state from the load above, so this also shows that
  // missing items reset it rather than leave it alone.
  loaded.LoadFromStorage(empty, "S", "K", "x", 250, tcrMid);
  EXPECT_TRUE(loaded.TDefined());
  EXPECT_EQ(loaded.TReference(), tcrMid);
  EXPECT_DOUBLE_EQ(loaded.T(), 250);

  TDebugStrings text;
  TSaturatedOpCond debug(w);
  debug.AssignDefault(263.15, tcrDew);
  debug.ToDebugText(text);
  EXPECT_EQ(Lines(text),
            (std::vector<std::string>{"        TSaturatedOpCond", "        Refrigerant = R744", "        T = 263.15",
                                      "        TReference = tcrDew", "        TDefined = True"}));
}

TEST_F(ComponentOpCondTest, SuperheatAndSubcoolingAreAtLeastMinDT)
{
  TEvaporatorOpCond evap(Refrig("R744"), etlUndef);
  double tot = 0, use = 0;
  evap.SetDT_sh_evap(5);
  evap.SetDT_sh_suc(3);
  evap.GetSuperheat(tot, use);
  EXPECT_DOUBLE_EQ(tot, 8);
  // The total adds both superheats, 5 + 3 = 8 K, while the useful part counts the evaporator's 5 K
  // alone.
  EXPECT_DOUBLE_EQ(use, 5);
  evap.SetDT_sh_evap(0);
  evap.SetDT_sh_suc(0);
  evap.GetSuperheat(tot, use);
  EXPECT_DOUBLE_EQ(tot, 0.01);
  EXPECT_DOUBLE_EQ(use, 0.01);

  TCondenserOpCond cond(FRefrig);
  cond.SetDT_sc_cond(2);
  cond.SetDT_sc_liq(-5);
  cond.GetSubcooling(tot, use);
  // The sum is 2 - 5 = -3 K and is raised to 0.01 K. The useful value stays 2 K because the
  // minimum applies to each result separately.
  EXPECT_DOUBLE_EQ(tot, 0.01);
  EXPECT_DOUBLE_EQ(use, 2);
  // Every ordered comparison with NaN is false, so a plain "less than the minimum" test would let
  // it through; both results must still come out as 0.01 K.
  cond.SetDT_sc_cond(std::numeric_limits<double>::quiet_NaN());
  cond.GetSubcooling(tot, use);
  EXPECT_DOUBLE_EQ(tot, 0.01);
  EXPECT_DOUBLE_EQ(use, 0.01);
}

TEST_F(ComponentOpCondTest, MeanTemperatureGivesTheDewPointForTheInletEnthalpy)
{
  TRefrigWrapper* w = Refrig("R407C");
  TEvaporatorOpCond evap(w, etlUndef);
  const double hIn = w->HBubT(303.15);
  int asked = 0;
  evap.SetOnGetHEvapIn([&](TEvaporatorOpCond* Sender, double& HEvapIn) {
    EXPECT_EQ(Sender, &evap);
    ++asked;
    HEvapIn = hIn;
  });
  evap.SetTMean(250);
  // Setting the mean must ask for the inlet enthalpy exactly once, as the dew point cannot be
  // derived from the mean without it.
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(evap.TMeanDefined());
  EXPECT_TRUE(evap.TeDefined());
  double unlimited = 0;
  ASSERT_TRUE(w->EvapTDewTMeanHEvapIn(250, hIn, unlimited));
  EXPECT_DOUBLE_EQ(evap.Te(), unlimited);
  // Makes sure that the dew point lies clearly above the mean, otherwise half that distance would
  // be no meaningful cap.
  ASSERT_GT(unlimited - 250, 1.0);

  // A positive limit caps the distance of the dew point above the mean; a larger one does not.
  const double limit = (unlimited - 250) / 2;
  // If the dew point were 3 K above the mean, the limit of 1.5 K would give 251.5 K, and the later
  // limit of 6 K would leave 253 K.
  evap.UpdateDewPoint(hIn, limit);
  EXPECT_DOUBLE_EQ(evap.Te(), 250 + limit);
  evap.UpdateDewPoint(hIn, 2 * (unlimited - 250));
  EXPECT_DOUBLE_EQ(evap.Te(), unlimited);
  // Setting Te takes the definition back from the mean temperature.
  evap.SetTe(255);
  EXPECT_FALSE(evap.TMeanDefined());
}

TEST_F(ComponentOpCondTest, EvaporatorWithoutStoredMeanTakesTheLoadedTe)
{
  TEvaporatorOpCond evap(Refrig("R744"), etlMT);
  evap.SetTe(258.15);
  // The mean now defines the state, but no enthalpy event is assigned, and the stored Te is
  // expected to remain 258.15 K.
  evap.SetTMean(260);
  TDataStorage storage(false, "");
  evap.SaveToStorage(storage, "S", "");
  // With both mean items gone, the load must fall back on the Te just read and clear the flag, not
  // keep a default mean.
  storage.DeleteKey("S", "Tmid");
  storage.DeleteKey("S", "TmidDefined");
  TEvaporatorOpCond loaded(FRefrig, etlMT);
  loaded.LoadFromStorage(storage, "S", "");
  EXPECT_DOUBLE_EQ(loaded.Te(), 258.15);
  EXPECT_DOUBLE_EQ(loaded.TMean(), 258.15);
  EXPECT_FALSE(loaded.TMeanDefined());
  // The level decides the defaults: the MT row.
  EXPECT_DOUBLE_EQ(TEvaporatorOpCond(FRefrig, etlLT).Te(), DefaultOpCond().EvapCond(etlLT).EvaporatingTemperature);
  EXPECT_DOUBLE_EQ(TEvaporatorOpCond(FRefrig, etlLT).EtaHX(), DefaultOpCond().EvapCond(etlLT).EtaHX);
}

TEST_F(ComponentOpCondTest, OldStorageFormatKeepsTheDefrostDimensioningDefaults)
{
  TDefrostOpCond defrost(Refrig("R744"));
  defrost.SetValveDimX(0.3);
  defrost.SetmHotGasFac(4);
  defrost.SetTMainHotgasSupply(300);
  TDataStorage storage(false, "");
  defrost.SaveToStorage(storage, "S", "K");
  TDefrostOpCond loaded(FRefrig);
  // The last argument selects the old format: the valve quality and hot-gas factor are present in
  // the storage but must be passed over, while the supply temperature is still read.
  loaded.LoadFromStorage(storage, "S", "K", true);
  EXPECT_DOUBLE_EQ(loaded.ValveDimX(), DefaultOpCond().ValveDimensioningQuality());
  EXPECT_DOUBLE_EQ(loaded.mHotGasFac(), DefaultOpCond().HotGasMassFlowFac());
  EXPECT_DOUBLE_EQ(loaded.TMainHotgasSupply(), 300);
  // The same storage without the flag yields both values, which proves that the flag and not a
  // missing item caused the defaults.
  loaded.LoadFromStorage(storage, "S", "K");
  EXPECT_DOUBLE_EQ(loaded.ValveDimX(), 0.3);
  EXPECT_DOUBLE_EQ(loaded.mHotGasFac(), 4);
}

TEST_F(ComponentOpCondTest, TwoStageAssignCopiesEveryField)
{
  TTwoStageCapacity source;
  // Neighbouring numeric fields get different values, so a copy that swaps two of them changes the
  // debug text.
  source.SetQe_LT(1);
  source.SetQe_MT(2);
  source.SetQe_AC(3);
  source.SetTdisc_LT(4);
  source.SetTdisc_MT(5);
  source.SetUseTdisc_LT(true);
  source.SetUseTdisc_MT(true);
  source.SetEtaIs_LT(0.1);
  source.SetEtaIs_MT(0.2);
  source.SetEtaIs_IT(0.3);
  source.SetMaxNumEjectors(7);
  source.SetEjectorSelectionMode(esmNone);
  source.SetfQ_LT(0.4);
  source.SetfQ_MT(0.5);
  source.SetfQ_IT(0.6);
  source.SetFacLiqEjectorSuc(0.7);
  source.SetUseTdisc_IT(true);
  source.SetTdisc_IT(8);
  source.SetCombiEjector(true);
  TTwoStageCapacity copy;
  copy.Assign(source);
  TDebugStrings expected, actual;
  source.ToDebugText(expected);
  copy.ToDebugText(actual);
  EXPECT_EQ(Lines(actual), Lines(expected));
  EXPECT_EQ(Lines(actual)[7], "        UseTdisc_IT = True");
  EXPECT_EQ(Lines(actual)[8], "        Tdisc_IT = 8");

  TTwoStageCapacity defaults;
  // Guards the comparison above: if the source printed the same text as a new object, an Assign
  // that did nothing would pass.
  EXPECT_NE(Lines(expected), [&] {
    TDebugStrings text;
    defaults.ToDebugText(text);
    return Lines(text);
  }());
}

TEST_F(ComponentOpCondTest, OneStageAssignLeavesQe)
{
  TOneStageCapacity source;
  source.SetQe(5);
  source.SetCapacity(1234);
  source.SetCapacityGivenAs(citMdotLine);
  TOneStageCapacity copy;
  copy.Assign(source);
  // The source holds 5, so the 0 shows that Qe keeps the target's own value while the other fields
  // are copied.
  EXPECT_DOUBLE_EQ(copy.Qe(), 0);
  EXPECT_DOUBLE_EQ(copy.Capacity(), 1234);
  EXPECT_EQ(copy.CapacityGivenAs(), citMdotLine);
  EXPECT_DOUBLE_EQ(copy.CapacityPct(), 100);
  EXPECT_DOUBLE_EQ(copy.EtaIs(), DefaultEtaIs);
}

// The items each part writes, in order, under the prefix "K".
struct TKeyCase
{
  // Class name that WrittenKeys matches as text to choose the part.
  std::string Part;
  std::vector<std::string> Keys;
};

// Saves a newly built part into an empty storage and returns its item names in order. A name
// without a branch writes nothing, so its case fails on an empty list; a new part needs a branch
// here as well as a row in the table.
std::vector<std::string> WrittenKeys(const std::string& Part, TRefrigWrapper* Refrig)
{
  TDataStorage storage(false, "");
  if (Part == "TEvaporatorOpCond")
    TEvaporatorOpCond(Refrig, etlUndef).SaveToStorage(storage, "S", "K");
  else if (Part == "TCondenserOpCond")
    TCondenserOpCond(Refrig).SaveToStorage(storage, "S", "K");
  else if (Part == "TDefrostOpCond")
    TDefrostOpCond(Refrig).SaveToStorage(storage, "S", "K");
  else if (Part == "TFloodedOpCond")
    TFloodedOpCond().SaveToStorage(storage, "S", "K");
  else if (Part == "TCompressorOpCond")
    TCompressorOpCond().SaveToStorage(storage, "S", "K");
  else if (Part == "TOneStageCapacity")
    TOneStageCapacity().SaveToStorage(storage, "S", "K");
  else if (Part == "TTwoStageCapacity")
    TTwoStageCapacity().SaveToStorage(storage, "S", "K");
  return ItemNames(storage, "S");
}

TEST_F(ComponentOpCondTest, StorageKeysPerPart)
{
  // Loading finds items by these names, so renaming one would stop existing files from supplying
  // that value. Each saturated state contributes three items in a row: temperature, reference and
  // defined flag.
  const std::vector<TKeyCase> cases = {
    {"TEvaporatorOpCond",
     {"KTe", "KTeReference_str", "KTeDefined", "KDT_sh_evap", "KDT_sh_suc", "KEtaHX", "KTmid", "KTmidDefined"}},
    {"TCondenserOpCond", {"KTc", "KTcReference_str", "KTcDefined", "KTamb", "KDT_sc_cond", "KDT_sc_liq", "KAltitude"}},
    {"TDefrostOpCond",
     {"KTCommonHotgasOut", "KTCommonHotgasOutReference_str", "KTCommonHotgasOutDefined", "KTDefrost",
      "KTDefrostReference_str", "KTDefrostDefined", "KTDrain", "KTDrainReference_str", "KTDrainDefined",
      "KTCommonHotgas", "KDrainIsTEvap", "KValveDimX", "KmHotGasFac", "KValveDimXZero"}},
    {"TFloodedOpCond", {"KCirculationRate", "KDP_pump", "KDP_height"}},
    {"TCompressorOpCond", {"KAllUsefulSH", "KFixedRGT", "KRGT"}},
    {"TOneStageCapacity",
     {"KCapacityGivenAs_str", "KCapacity", "KHotGasByPass", "KCapacityPct", "KUseTdisc", "KTdisc", "KEtaIs"}},
    {"TTwoStageCapacity",
     {"KQe_LT", "KQe_MT", "KUseTdisc_LT", "KTdisc_LT", "KUseTdisc_MT", "KTdisc_MT", "KUseTdisc_IT", "KTdisc_IT",
      "KQe_AC", "KEtaIs_LT", "KEtaIs_MT", "KEtaIs_IT", "KfQ_LT", "KfQ_MT", "KfQ_IT", "KMaxNumEjectors",
      "KEjSelMode_str", "KfLiqEjSuc", "KCombiEjector"}},
  };
  TRefrigWrapper* w = Refrig("R744");
  for (const TKeyCase& c : cases)
    EXPECT_EQ(WrittenKeys(c.Part, w), c.Keys) << c.Part;
}

TEST_F(ComponentOpCondTest, PartsRoundTripThroughStorage)
{
  TRefrigWrapper* w = Refrig("R134a");
  TCondenserOpCond cond(w);
  cond.SetTc(310);
  cond.SetTcReference(tcrDew);
  cond.SetTamb(300);
  cond.SetDT_sc_cond(3);
  cond.SetDT_sc_liq(1.5);
  cond.SetAltitude(800);
  TTwoStageCapacity twoStage;
  twoStage.SetMaxNumEjectors(4);
  twoStage.SetEjectorSelectionMode(esmUnlimited);
  twoStage.SetTdisc_IT(380);
  TDataStorage storage(false, "");
  cond.SaveToStorage(storage, "S", "P");
  // Both parts share one section and prefix, which works because their item names do not overlap.
  twoStage.SaveToStorage(storage, "S", "P");

  TCondenserOpCond condCopy(w);
  condCopy.LoadFromStorage(storage, "S", "P");
  TTwoStageCapacity twoStageCopy;
  twoStageCopy.LoadFromStorage(storage, "S", "P");
  TDebugStrings x, y;
  cond.ToDebugText(x);
  twoStage.ToDebugText(x);
  condCopy.ToDebugText(y);
  twoStageCopy.ToDebugText(y);
  EXPECT_EQ(Lines(x), Lines(y));
  // Compares the pressure itself, which the load has to derive again from the stored temperature
  // and reference.
  EXPECT_DOUBLE_EQ(condCopy.Pc(), cond.Pc());
}

}  // namespace

}  // namespace trellisor
