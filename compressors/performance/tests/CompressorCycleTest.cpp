/*
 * Checks the calculation of a cycle's state points from its operating conditions, along with its
 * failure handling, copying, storage and debug text. Conditions are set on a TCompressorCycle,
 * whose points are then read back and compared with direct calls to its refrigerant.
 * CalcCyclePoints is also called on its own, with explicit superheat and subcooling in place of
 * those in the conditions. The points are a snapshot: changing or assigning conditions does not
 * alter them until the cycle is calculated again.
 */
#include "compressors/performance/CompressorCycle.h"

#include "compressors/tests/CompressorTestCycle.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trellisor {

namespace {

class CompressorCycleTest : public TStandinPropertiesTest
{
protected:
};

// The two liquid volumes are left out, so T_cond_out at index 15 directly follows H_liq at 14 and
// the text has 23 lines. Anyone adding a point has to adjust these positions and the offset used
// in the DebugText test.
TEST(CompressorCycle, CyclePointsDebugTextLeavesOutTheLiquidVolumes)
{
  TCompressorCyclePoints P;
  P.Pe = 300000;
  P.T_suc = 273.15;
  P.v_Liq = 0.001;
  P.H_liq = 250000.5;
  P.v_cond_out = 0.002;
  P.Qe = 1e20;
  TDebugStrings S;
  CyclePointsToDebugText(P, S);
  ASSERT_EQ(S.Count(), 23);
  EXPECT_EQ(S[0], "        Pe = 300000");
  EXPECT_EQ(S[3], "        T_suc = 273.15");
  EXPECT_EQ(S[13], "        T_liq = 0");
  EXPECT_EQ(S[14], "        H_liq = 250000.5");
  EXPECT_EQ(S[15], "        T_cond_out = 0");
  EXPECT_EQ(S[22], "        Qe = 1E20");
  for (const std::string& Line : S)
    EXPECT_EQ(Line.find("v_"), std::string::npos) << Line;
}

// Te of -10 °C is 263.15 K; 6 K of superheat give 269.15 at the evaporator outlet, and 4 more give
// 273.15 at the suction. Subcooling counts from the bubble point at Pc, not from the dew point
// that defines Pc: 3 K at the condenser outlet, 5 K at the expansion device.
TEST_F(CompressorCycleTest, PointsFollowTheConditions)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .TcC = 45, .DTshEvap = 6, .DTshSuc = 4, .DTscCond = 3, .DTscLiq = 2}));
  const TCompressorCyclePoints& P = Cycle.CyclePoints();
  TRefrigWrapper& R = *Cycle.OperatingConditions().Refrig();
  EXPECT_DOUBLE_EQ(P.Te, 263.15);
  EXPECT_DOUBLE_EQ(P.Pe, R.PDewT(263.15));
  EXPECT_DOUBLE_EQ(P.Pc, R.PDewT(318.15));
  EXPECT_DOUBLE_EQ(P.TcDew, 318.15);
  EXPECT_DOUBLE_EQ(P.TcBub, R.TBubP(P.Pc));
  // Useful superheat and subcooling at the evaporator and condenser outlets, totals at the suction
  // and at the expansion device.
  EXPECT_DOUBLE_EQ(P.T_evap_out, 269.15);
  EXPECT_DOUBLE_EQ(P.T_suc, 273.15);
  EXPECT_DOUBLE_EQ(P.T_cond_out, P.TcBub - 3);
  EXPECT_DOUBLE_EQ(P.T_liq, P.TcBub - 5);
  EXPECT_NEAR(P.H_suc, R.HTP(P.T_suc, P.Pe), 1e-6 * std::fabs(P.H_suc));
  EXPECT_DOUBLE_EQ(P.D_suc, 1 / P.V_suc);
  EXPECT_DOUBLE_EQ(P.D_evap_out, 1 / P.V_evap_out);
  EXPECT_GT(P.H_suc, P.H_evap_out);
  EXPECT_GT(P.H_cond_out, P.H_liq);
  // The discharge state lies on the suction isentrope at the condensing pressure.
  EXPECT_NEAR(R.STP(P.T_disc_is, P.Pc), P.S_suc, 1e-6 * std::fabs(P.S_suc));
  EXPECT_GT(P.T_disc_is, P.TcDew);
  EXPECT_GT(P.H_disc_is, P.H_suc);
}

// The last two arguments are total superheat and total subcooling. An explicit value applies at
// both points of its side, so the evaporator outlet and the suction coincide, as do the condenser
// outlet and the liquid line.
TEST_F(CompressorCycleTest, ExplicitSuperheatAndSubcooling)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {.DTshEvap = 6, .DTshSuc = 4, .DTscCond = 3}));
  TCompressorCyclePoints P;
  ASSERT_TRUE(CalcCyclePoints(P, Cycle.OperatingConditions(), false, 0, 0));
  EXPECT_EQ(P.T_suc, P.Te);
  EXPECT_EQ(P.T_evap_out, P.Te);
  EXPECT_EQ(P.T_liq, P.TcBub);
  EXPECT_EQ(P.T_cond_out, P.TcBub);
  // -0.5 is an explicit value; anything below takes the conditions' own.
  ASSERT_TRUE(CalcCyclePoints(P, Cycle.OperatingConditions(), false, -0.5, -0.5));
  EXPECT_DOUBLE_EQ(P.T_suc, P.Te - 0.5);
  EXPECT_DOUBLE_EQ(P.T_liq, P.TcBub + 0.5);
  // -0.51 falls below the limit, so the superheat returns to 6 in the evaporator and 6 + 4 = 10 in
  // total. NaN fails every ordered comparison and likewise falls back to the conditions.
  ASSERT_TRUE(CalcCyclePoints(P, Cycle.OperatingConditions(), false, -0.51, NAN));
  EXPECT_DOUBLE_EQ(P.T_suc, P.Te + 10);
  EXPECT_DOUBLE_EQ(P.T_evap_out, P.Te + 6);
  EXPECT_DOUBLE_EQ(P.T_cond_out, P.TcBub - 3);
}

// Two kinds of failure are covered: one in the suction properties and one in the bubble
// temperature, which is found before anything is written.
TEST_F(CompressorCycleTest, PropertyFailureFailsTheCycle)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {}));
  TCompressorCyclePoints P;
  // A suction state far beyond the equations' range gives no properties.
  EXPECT_FALSE(CalcCyclePoints(P, Cycle.OperatingConditions(), false, 1e6, 0));
  // A condensing pressure far above the critical one gives no bubble temperature: nothing is written.
  Cycle.OperatingConditions().CondOpCond().SetPc(1e12);
  TCompressorCyclePoints Untouched;
  // The marks 1 and 2 are values no real calculation would give, so finding them again shows that
  // the points were left alone.
  Untouched.TcDew = 1;
  Untouched.H_suc = 2;
  EXPECT_FALSE(CalcCyclePoints(Untouched, Cycle.OperatingConditions(), false, -1, -1));
  EXPECT_EQ(Untouched.TcDew, 1);
  EXPECT_EQ(Untouched.H_suc, 2);
  EXPECT_FALSE(Cycle.CycleCalculation());
}

// The mean temperature and Te are made to disagree on purpose. Without the force flag the Te of
// 260 stands, even though a mean is marked as defined; with it, Te is worked out again from the
// mean.
TEST_F(CompressorCycleTest, MeanEvaporatingTemperatureUpdatesOnlyWhenForced)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {.Refrigerant = "R407C"}));
  TEvaporatorOpCond& Evap = Cycle.OperatingConditions().EvapOpCond();
  Evap.SetTMean(263.15);
  ASSERT_TRUE(Evap.TMeanDefined());
  Evap.SetTe(260);
  // The mark is set again after SetTe so that the mean still counts as defined when the cycle
  // runs.
  Evap.SetTMeanDefined(true);
  ASSERT_TRUE(Cycle.CycleCalculation());
  EXPECT_EQ(Evap.Te(), 260);
  Cycle.SetForceMeanUpdate(true);
  ASSERT_TRUE(Cycle.CycleCalculation());
  // For a blend with glide the dew point lies above the mean temperature.
  EXPECT_GT(Evap.Te(), 263.15);
  EXPECT_EQ(Cycle.CyclePoints().Te, Evap.Te());
}

// The target gets a refrigerant object of its own, while its points still describe the earlier
// conditions and its force flag stays off. A caller has to run CycleCalculation before reading
// points after an Assign.
TEST_F(CompressorCycleTest, AssignCopiesTheConditionsOnly)
{
  TCompressorCycle Source;
  ASSERT_TRUE(SetConditions(Source, {.TeC = -25, .TcC = 40, .Refrigerant = "R404A"}));
  Source.SetForceMeanUpdate(true);
  TCompressorCycle Target;
  ASSERT_TRUE(SetConditions(Target, {}));
  const TCompressorCyclePoints Before = Target.CyclePoints();
  Target.Assign(Source);
  EXPECT_EQ(Target.OperatingConditions().Refrigerant(), "R404A");
  EXPECT_DOUBLE_EQ(Target.OperatingConditions().EvapOpCond().Te(), 248.15);
  EXPECT_NE(Target.OperatingConditions().Refrig(), Source.OperatingConditions().Refrig());
  EXPECT_EQ(Target.CyclePoints().Te, Before.Te);
  EXPECT_FALSE(Target.ForceMeanUpdate());
}

// The caller's prefix is put before the conditions' own, giving C_OpCond_, which lets several
// cycles share a section. Loading needs the same prefix.
TEST_F(CompressorCycleTest, StorageHoldsTheConditionsUnderTheirPrefix)
{
  TCompressorCycle Source;
  ASSERT_TRUE(SetConditions(Source, {.TeC = -30, .TcC = 35, .DTshEvap = 7, .Refrigerant = "R404A"}));
  TDataStorage Storage(false, "test");
  Source.SaveToStorage(Storage, "Cycle", "C_");
  TStringList Keys;
  Storage.ReadSection("Cycle", Keys);
  ASSERT_GT(Keys.Count(), 0);
  for (const std::string& Key : Keys)
    EXPECT_EQ(Key.rfind("C_OpCond_", 0), 0u) << Key;

  TCompressorCycle Loaded;
  Loaded.LoadFromStorage(Storage, "Cycle", "C_");
  EXPECT_EQ(Loaded.OperatingConditions().Refrigerant(), "R404A");
  EXPECT_DOUBLE_EQ(Loaded.OperatingConditions().EvapOpCond().Te(), 243.15);
  EXPECT_DOUBLE_EQ(Loaded.OperatingConditions().EvapOpCond().DT_sh_evap(), 7);
}

// The text ends with the title CyclePoints and its 23 lines, so the title stands 24 from the end
// however many lines the conditions take.
TEST_F(CompressorCycleTest, DebugText)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {}));
  TDebugStrings S;
  Cycle.ToDebugText(S, "Cycle");
  ASSERT_GT(S.Count(), 26);
  EXPECT_EQ(S[0], "Cycle");
  EXPECT_EQ(S[1], "  OpCond");
  EXPECT_EQ(S[S.Count() - 24], "  CyclePoints");
  EXPECT_EQ(S[S.Count() - 1], "        Qe = 0");
}

}  // namespace

}  // namespace trellisor
