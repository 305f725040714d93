#include "linecomponents/conditions/OperatingConditions.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/WarnList.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

class OperatingConditionsTest : public ::testing::Test
{
protected:
  void SetUp() override { UseStandinProperties(); }
};

// Flattens the debug text into a vector, so that a test can compare two objects line by line and
// address a line by its index.
std::vector<std::string> DebugLines(const TOperatingConditions& OpCond)
{
  TDebugStrings text;
  OpCond.ToDebugText(text);
  return {text.begin(), text.end()};
}

TEST_F(OperatingConditionsTest, NewConditionsHoldTheDefaults)
{
  TOperatingConditions opCond;
  EXPECT_EQ(opCond.SystemType(), stDry);
  EXPECT_EQ(opCond.Refrigerant(), DefaultOpCond().DefaultRefrigerant());
  EXPECT_TRUE(opCond.ValidRefrig());
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), DefaultOpCond().EvapCond(etlUndef).EvaporatingTemperature);
  // Exact equality is possible because the expected pressure comes from the same wrapper and the
  // same dew-point function that the part uses.
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), opCond.Refrig()->PDewT(opCond.EvapOpCond().Te()));
  EXPECT_DOUBLE_EQ(opCond.CondOpCond().Tc(), DefaultOpCond().CondensingTemperature());
  EXPECT_EQ(opCond.CondOpCond().TcReference(), DefaultOpCond().TcReference());
  EXPECT_DOUBLE_EQ(opCond.TCEvapOpCond_LT().Te(), DefaultOpCond().EvapCond(etlLT).EvaporatingTemperature);
  EXPECT_TRUE(opCond.TCHPVDimOpCond().IsMinTgco());
  EXPECT_FALSE(opCond.TCGBVDimOpCond().IsMinTgco());
  // Every part computes through the instance's own wrapper.
  EXPECT_EQ(opCond.EvapOpCond().Refrig(), opCond.Refrig());
  EXPECT_EQ(opCond.TCHPOpCond().TPIntermediate().Refrig(), opCond.Refrig());
}

TEST_F(OperatingConditionsTest, WrapperIsGivenBackOnce)
{
  // The list is shared, so the count is taken relative to what it holds now and not to zero.
  const int before = GetRefrigWrapperList().Count();
  int refID = -1;
  {
    TOperatingConditions opCond;
    // The number is copied out because the wrapper itself no longer exists once the scope ends.
    refID = opCond.Refrig()->RefID();
    EXPECT_EQ(GetRefrigWrapperList().Count(), before + 1);
  }
  EXPECT_EQ(GetRefrigWrapperList().Count(), before);
  // The count alone would also fit the removal of some other wrapper; looking up the ID shows that
  // this object's own one went.
  EXPECT_LT(GetRefrigWrapperList().IndexOfRefrig(refID), 0);
}

TEST_F(OperatingConditionsTest, RefrigerantSwitchRecomputesTheSaturatedStates)
{
  TOperatingConditions opCond;
  opCond.SetRefrigerant("R744");
  // This reference is used again after the second switch below, so the test relies on
  // SetRefrigerant changing the refrigerant inside the existing wrapper and not replacing the
  // wrapper.
  TRefrigWrapper& w = *opCond.Refrig();
  EXPECT_EQ(opCond.Refrigerant(), "R744");
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), w.PDewT(opCond.EvapOpCond().Te()));
  EXPECT_DOUBLE_EQ(opCond.CondOpCond().Pc(), w.PBubT(opCond.CondOpCond().Tc()));
  EXPECT_DOUBLE_EQ(opCond.TCEvapOpCond_MT().Pe(), w.PDewT(opCond.TCEvapOpCond_MT().Te()));
  EXPECT_DOUBLE_EQ(opCond.DefrostOpCond().PDrain(), w.PDewT(opCond.DefrostOpCond().TDrain()));
  // The checks above compare the object with its own wrapper and would pass with the wrong
  // refrigerant's curve; this fixed value, within 1 %, ties the result to CO2.
  EXPECT_NEAR(opCond.EvapOpCond().Pe(), 26.49e5, 0.01 * 26.49e5);
  // A pressure-defined state keeps its pressure and takes the new temperature.
  opCond.EvapOpCond().SetPe(20e5);
  opCond.SetRefrigerant("R134a");
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), 20e5);
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), w.TDewP(20e5));
}

TEST_F(OperatingConditionsTest, AssignChoosesTheRefrigerantAndKeepsTeBelowTc)
{
  TOperatingConditions source;
  source.SetRefrigerant("R407C");
  // With Tc = 300, a Te of 299.5 leaves a gap of only 0.5 K, and the copy takes Te = 290, which is
  // 10 K below Tc. A gap of exactly 1 K, tried next with 299, is accepted unchanged.
  source.CondOpCond().SetTc(300);
  source.EvapOpCond().SetTe(299.5);
  TOperatingConditions target;
  target.Assign(source);
  EXPECT_EQ(target.Refrigerant(), "R407C");
  EXPECT_DOUBLE_EQ(target.EvapOpCond().Te(), 290);
  source.EvapOpCond().SetTe(299);
  target.Assign(source);
  EXPECT_DOUBLE_EQ(target.EvapOpCond().Te(), 299);

  // The copied type is a value: no defrost ordering, and a transcritical source means CO2.
  source.SetSystemType(stTranscritical);
  target.Assign(source);
  EXPECT_EQ(target.SystemType(), stTranscritical);
  EXPECT_EQ(target.Refrigerant(), "R744");
  // The type goes back to stDry first, because a transcritical source would give R744 again. A
  // refrigerant name of blanks alone then makes the target take R134a.
  source.SetSystemType(stDry);
  source.SetRefrigerant("  ");
  target.Assign(source);
  EXPECT_EQ(target.Refrigerant(), "R134a");
}

TEST_F(OperatingConditionsTest, IgnoreFloatLeavesTheFloodedPart)
{
  TOperatingConditions source;
  source.FloodedOpCond().SetCirculationRate(7);
  TOperatingConditions target;
  target.FloodedOpCond().SetCirculationRate(2);
  // With true as second argument the target keeps its own rate of 2; the plain call further down
  // copies the 7.
  target.Assign(source, true);
  EXPECT_DOUBLE_EQ(target.FloodedOpCond().CirculationRate(), 2);
  target.Assign(source);
  EXPECT_DOUBLE_EQ(target.FloodedOpCond().CirculationRate(), 7);
  // Here the third argument protects the flooded part, so the 7 from the last Assign survives
  // until the call that passes false.
  target.AssignDefault(DefaultOpCond(), false, true, 0);
  EXPECT_DOUBLE_EQ(target.FloodedOpCond().CirculationRate(), 7);
  target.AssignDefault(DefaultOpCond(), false, false, 0);
  EXPECT_DOUBLE_EQ(target.FloodedOpCond().CirculationRate(), DefaultOpCond().CirculationRate());
}

TEST_F(OperatingConditionsTest, AssignDefaultForACondensingUnit)
{
  TOperatingConditions opCond;
  // The type and the capacity basis are both moved off their starting values, to show that
  // AssignDefault treats them differently: stPump survives, while citQc goes back to citQe.
  opCond.SetSystemType(stPump);
  opCond.OneStage().SetCapacityGivenAs(citQc);
  opCond.AssignDefault(DefaultOpCond(), true, false, 1);
  EXPECT_EQ(opCond.Refrigerant(), "R744");
  EXPECT_EQ(opCond.SystemType(), stPump);
  EXPECT_EQ(opCond.OneStage().CapacityGivenAs(), citQe);
  EXPECT_DOUBLE_EQ(opCond.CondOpCond().DT_sc_cond(), DefaultOpCond().CondUnitSubcooling());
  EXPECT_EQ(opCond.CondOpCond().TcReference(), tcrDew);
  // The parts were set while the refrigerant was switched: they hold CO2 states.
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), opCond.Refrig()->PDewT(opCond.EvapOpCond().Te()));
}

TEST_F(OperatingConditionsTest, DefrostTypesOrderTheDefrostTemperatures)
{
  TOperatingConditions opCond;
  TDefrostOpCond& defrost = opCond.DefrostOpCond();
  // The two temperatures are set in the wrong order on purpose, with the reduced supply 5 K below
  // the defrost temperature. Type stPump tolerates that; entering stPumpDefrost keeps the 275 and
  // raises the supply to 275 + 5 = 280.
  defrost.SetTReducedHotgasSupply(270);
  defrost.SetTDefrost(275);
  opCond.SetSystemType(stPump);
  EXPECT_DOUBLE_EQ(defrost.TReducedHotgasSupply(), 270);
  opCond.SetSystemType(stPumpDefrost);
  EXPECT_DOUBLE_EQ(defrost.TReducedHotgasSupply(), 280);
  EXPECT_DOUBLE_EQ(defrost.TDefrost(), 275);
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), DefaultOpCond().EvapCond(etlUndef).EvaporatingTemperature);

  // Every step corrects: the defrost temperature, then Te, Tc and the main supply follow.
  defrost.SetTReducedHotgasSupply(285);
  // With supply and defrost temperature both at 285, the supply stays and the others line up
  // around it in steps of 1 K: defrost 284, Te 283, Tc 286, main supply 287. Each value depends on
  // one corrected before it, so the order of the corrections matters.
  defrost.SetTDefrost(285);
  opCond.EvapOpCond().SetTe(290);
  opCond.CondOpCond().SetTc(280);
  defrost.SetTMainHotgasSupply(270);
  opCond.SetSystemType(stGravityDefrost);
  EXPECT_DOUBLE_EQ(defrost.TReducedHotgasSupply(), 285);
  EXPECT_DOUBLE_EQ(defrost.TDefrost(), 284);
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), 283);
  EXPECT_DOUBLE_EQ(opCond.CondOpCond().Tc(), 286);
  EXPECT_DOUBLE_EQ(defrost.TMainHotgasSupply(), 287);
  // A corrected Te must bring its pressure along; changing the temperature alone would leave Pe at
  // the value for 290 K.
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), opCond.Refrig()->PDewT(283));

  // An undefined temperature takes the correcting branch.
  defrost.SetTMainHotgasSupply(std::nan(""));
  opCond.SetSystemType(stPumpDefrost);
  EXPECT_DOUBLE_EQ(defrost.TMainHotgasSupply(), 287);
}

TEST_F(OperatingConditionsTest, SuperheatRules)
{
  TOperatingConditions opCond;
  TCompressorOpCond& comp = opCond.CompOpCond();
  TEvaporatorOpCond& evap = opCond.EvapOpCond();
  evap.SetDT_sh_evap(6);
  evap.SetDT_sh_suc(4);
  struct TCase
  {
    bool AllUseful;
    bool Fixed;
    double Tot;
    double Use;
  };
  comp.SetRGT(280);
  // The evaporating temperature is 268 and RGT is 280, so a fixed RGT gives 280 - 268 = 12 for
  // both results. Without it the evaporator's 6 K count as useful, and the 4 K of the suction line
  // join the total only when AllUsefulSH is off: 6 + 4 = 10.
  for (const TCase& c :
       {TCase{true, true, 12, 12}, TCase{true, false, 6, 6}, TCase{false, true, 12, 12}, TCase{false, false, 10, 6}}) {
    comp.SetAllUsefulSH(c.AllUseful);
    comp.SetFixedRGT(c.Fixed);
    double tot = 0, use = 0;
    EXPECT_TRUE(opCond.GetSuperheat(268, tot, use, nullptr));
    // The two flags are printed on a failure, to tell which row of the table it came from.
    EXPECT_DOUBLE_EQ(tot, c.Tot) << c.AllUseful << c.Fixed;
    EXPECT_DOUBLE_EQ(use, c.Use) << c.AllUseful << c.Fixed;
  }

  TWarnList errors;
  comp.SetFixedRGT(true);
  // An RGT below the evaporating temperature gives 263 - 268 = -5 K. The call then reports failure
  // and records the -5 against a limit of 0, but still hands back 0.01 for both superheats.
  comp.SetRGT(263);
  double tot = 0, use = 0;
  EXPECT_FALSE(opCond.GetSuperheat(268, tot, use, &errors));
  EXPECT_DOUBLE_EQ(tot, 0.01);
  EXPECT_DOUBLE_EQ(use, 0.01);
  ASSERT_EQ(errors.Count(), 1);
  EXPECT_EQ(errors.Items(0).Code, -8);
  EXPECT_DOUBLE_EQ(errors.Items(0).Value, -5);
  EXPECT_DOUBLE_EQ(errors.Items(0).Limit, 0);
  EXPECT_EQ(errors.Items(0).LocationName, "");
  // An undefined evaporating temperature fails as well, and the call works without an error list.
  EXPECT_FALSE(opCond.GetSuperheat(std::nan(""), tot, use, nullptr));

  comp.SetFixedRGT(false);
  comp.SetAllUsefulSH(false);
  // Zero superheat is also lifted to 0.01, but unlike the negative case it counts as success.
  // Subcooling splits in the same way as superheat: 3 + 2 = 5 in total, of which the condenser's 3
  // are useful.
  evap.SetDT_sh_evap(0);
  evap.SetDT_sh_suc(0);
  double scTot = 0, scUse = 0;
  opCond.CondOpCond().SetDT_sc_cond(3);
  opCond.CondOpCond().SetDT_sc_liq(2);
  EXPECT_TRUE(opCond.GetSuperheatSubcooling(268, tot, use, scTot, scUse, &errors));
  EXPECT_DOUBLE_EQ(tot, 0.01);
  EXPECT_DOUBLE_EQ(use, 0.01);
  EXPECT_DOUBLE_EQ(scTot, 5);
  EXPECT_DOUBLE_EQ(scUse, 3);
}

TEST_F(OperatingConditionsTest, OptimumReceiverPressure)
{
  TOperatingConditions opCond;
  opCond.SetRefrigerant("R744");
  opCond.TCEvapOpCond_MT().SetPe(26.5e5);
  opCond.TCHPOpCond().SetPgc(90e5);
  opCond.TCHPOpCond().SetPIntOpt(true);
  // The result is a weighted geometric mean of the evaporator pressure, weight 3.1/4.1, and the
  // gas cooler pressure, weight 1/4.1, and so lies much closer to 26.5 bar than to 90 bar.
  EXPECT_NEAR(opCond.TCHPOpCond().PIntermediate(), 35.707e5, 0.001e5);
  // By hand: (26.5^3.1 x 90)^(1/4.1) bar.
  EXPECT_NEAR(opCond.TCHPOpCond().PIntermediate(), std::pow(std::pow(26.5, 3.1) * 90, 1 / 4.1) * 1e5, 1e-6);
}

TEST_F(OperatingConditionsTest, InletEnthalpyIsTheSubcooledLiquid)
{
  TOperatingConditions opCond;
  opCond.SetRefrigerant("R407C");
  TCondenserOpCond& cond = opCond.CondOpCond();
  // Tc is a dew temperature here, while subcooling counts from the bubble temperature at the same
  // pressure. For a blend such as R407C the two differ.
  cond.SetTcReference(tcrDew);
  cond.SetTc(313.15);
  cond.SetDT_sc_cond(2);
  cond.SetDT_sc_liq(1);
  TRefrigWrapper& w = *opCond.Refrig();
  const double tBub = w.TBubP(cond.Pc());
  // Without a clear glide the test could not tell subcooling counted from the bubble point from
  // subcooling counted from Tc. The 3 K are the condenser's 2 plus the liquid line's 1.
  ASSERT_LT(tBub, 313.15 - 3);  // the glide
  double hIn = 0;
  opCond.GetHEvapIn(nullptr, hIn);
  EXPECT_DOUBLE_EQ(hIn, w.HTVLiq(tBub - 3, w.VTPLiq(tBub - 3, cond.Pc())));
}

TEST_F(OperatingConditionsTest, SaveAndLoadGiveTheSameDebugText)
{
  TOperatingConditions opCond;
  opCond.SetRefrigerant("R407C");
  opCond.SetSystemType(stGravity);
  opCond.EvapOpCond().SetTe(258);
  opCond.EvapOpCond().SetEtaHX(0.2);
  opCond.EvapOpCond().SetDT_sh_suc(4);
  opCond.CondOpCond().SetTcReference(tcrMid);
  opCond.CondOpCond().SetPc(15e5);
  opCond.FloodedOpCond().SetDP_height(3.5);
  opCond.CompOpCond().SetFixedRGT(true);
  opCond.OneStage().SetCapacityGivenAs(citMdotLine);
  opCond.OneStage().SetHotGasByPass(true);
  opCond.TCEvapOpCond_LT().SetTe(238);
  opCond.TCEvapOpCond_MT().SetDT_sh_evap(11);
  opCond.TCHPOpCond().SetEtaHX(0.45);
  opCond.TCHPOpCond().SetSystemVariant(svCombined);
  opCond.TwoStage().SetQe_AC(2500);
  opCond.DefrostOpCond().SetTDrain(255);
  opCond.TCHPVDimOpCond().SetMassflowPct(70);
  opCond.TCGBVDimOpCond().SetTgco(315);
  TDataStorage storage(false, "");
  opCond.SaveToStorage(storage, "System", "A_");

  TOperatingConditions loaded;
  loaded.LoadFromStorage(storage, "System", "A_");
  EXPECT_TRUE(loaded.LoadErrors().Count() == 0);
  const std::vector<std::string> expected = DebugLines(opCond);
  const std::vector<std::string> actual = DebugLines(loaded);
  // The loop below indexes both vectors with one counter, so unequal lengths have to end the test
  // here.
  ASSERT_EQ(actual.size(), expected.size());
  // The one difference: a pressure-defined state is stored by its temperature alone. For the mid
  // reference of a blend, the mean of the dew and bubble pressures at T and the mid temperature at P
  // are not exact inverses, so the condenser's T comes back a little off.
  const std::size_t condenserT = 21;
  // The index of the exempted line is hard-coded. This check on the part's heading, five lines
  // above it, fails first if lines are added or removed before the condenser.
  ASSERT_EQ(expected[condenserT - 5], "    CondOpCond");
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (i != condenserT)
      EXPECT_EQ(actual[i], expected[i]) << "line " << i;
  EXPECT_NEAR(loaded.CondOpCond().Tc(), opCond.CondOpCond().Tc(), 0.05);
  EXPECT_NEAR(loaded.CondOpCond().Pc(), 15e5, 0.001 * 15e5);
  // The temperature is what gets stored, yet the loaded state still knows that it was defined by
  // its pressure.
  EXPECT_FALSE(loaded.CondOpCond().TcDefined());
  // The evaporator and the high-pressure part keep their own efficiencies.
  EXPECT_DOUBLE_EQ(loaded.EvapOpCond().EtaHX(), 0.2);
  EXPECT_DOUBLE_EQ(loaded.TCHPOpCond().EtaHX(), 0.45);

  // Comparing two texts from the same code would accept whatever wording both share, so the first
  // lines are also pinned literally.
  EXPECT_EQ(expected[0], "  Operating conditions");
  EXPECT_EQ(expected[1], "        SystemType = stGravity");
  EXPECT_EQ(expected[2], "        Refrigerant = R407C");
  EXPECT_EQ(expected[3], "    EvapOpCond");
  EXPECT_EQ(expected[4], "        TEvaporatorOpCond");
}

TEST_F(OperatingConditionsTest, StoredItemsAndPrefixes)
{
  TOperatingConditions opCond;
  TDataStorage storage(false, "");
  opCond.SaveToStorage(storage, "S", "K");
  TStringList names;
  storage.ReadSection("S", names);
  EXPECT_EQ(names[0], "KSystemType_str");
  EXPECT_EQ(names[1], "KRefrigerant");
  EXPECT_EQ(names[2], "KTe");
  // The prefix given by the caller comes first, followed by a part's own, such as _LT, _MT or
  // _HPV, which keeps equal item names of different parts apart.
  for (const char* name : {"K_LTTe", "K_MTTmidDefined", "K_HPVTInterm", "K_GBVMaxNum", "KEtaHX", "KEtaHX_HP", "KFDTgco",
                           "KTCommonHotgas", "KEjSelMode_str"})
    EXPECT_GE(names.IndexOf(name), 0) << name;
  EXPECT_EQ(storage.ReadString("S", "KSystemType_str", ""), "stDry");
  // The parts' items add up: no item is written twice.
  EXPECT_EQ(names.Count(), 2 + 8 + 7 + 3 + 3 + 7 + 8 + 8 + 11 + 19 + 14 + 10 + 10);
}

TEST_F(OperatingConditionsTest, UnknownRefrigerantInStorageFallsBackToTheDefault)
{
  TDataStorage storage(false, "");
  storage.WriteString("S", "Refrigerant", "R999x");
  storage.WriteDouble("S", "Te", 250);
  TOperatingConditions opCond;
  // The object holds R744 before loading, and the unknown name leads to the default refrigerant
  // and not back to the one set before.
  opCond.SetRefrigerant("R744");
  opCond.LoadFromStorage(storage, "S", "");
  ASSERT_EQ(opCond.LoadErrors().Count(), 1);
  EXPECT_EQ(opCond.LoadErrors()[0], "R999x");
  EXPECT_EQ(opCond.Refrigerant(), DefaultOpCond().DefaultRefrigerant());
  EXPECT_TRUE(opCond.ValidRefrig());
  // A bad refrigerant name does not stop the load: Te is still read, and its pressure comes from
  // the refrigerant that was fallen back to.
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), 250);
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Pe(), opCond.Refrig()->PDewT(250));
  // The next load starts a new list.
  storage.WriteString("S", "Refrigerant", "R744");
  opCond.LoadFromStorage(storage, "S", "");
  EXPECT_EQ(opCond.LoadErrors().Count(), 0);
}

}  // namespace

}  // namespace trellisor
