/*
 * Checks how results of single capacity steps are combined into a mean. A sum object takes results
 * through AddResult, which gathers flow-weighted sums, and CalcMean then divides them, applies the
 * correction factors and recomputes the heat balance; until then the object holds raw sums, not
 * usable values. Most tests build their input with one helper whose numbers satisfy that balance,
 * so expected means can be worked out by hand. The last test applies the same cycle of Init,
 * AddResult and CalcMean to entries of a list.
 */
#include "compressors/performance/CapacityStepResult.h"

#include "foundation/components/CommonTypes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trellisor {

namespace {

// Six factors of 1 leave every value as it is, so a test sees the averaging alone.
constexpr TPolyCorrectionFactors NoCorrection{1, 1, 1, 1, 1, 1};

// A plain step result; Qc and its siblings follow the heat balance with fQ = 0.05.
std::unique_ptr<TCapacityStepResult> StepResult(double m, double TDisc)
{
  // Flows, powers and heat rates scale with m, while temperatures, pressures and ratios do not.
  // For m = 1 the balance is 10000 + 500 + 4000 - 300 - 200 = 14000 for Qc, where 200 is fQ times
  // the power.
  auto R = std::make_unique<TCapacityStepResult>();
  R->SetQe(10000 * m);
  R->SetQe_star(10500 * m);
  R->SetW_comp(4000 * m);
  R->SetI_comp(8 * m);
  R->Setm_comp(m);
  R->SetT_disc(TDisc);
  R->SetQ_suc(500 * m);
  R->SetQ_liq(300 * m);
  R->SetfQ(0.05);
  R->SetQ_comp(200 * m);
  R->SetQc(14000 * m);
  R->SetQc_star(14300 * m);
  R->SetEtaIs(0.6);
  R->SetT_liq(310);
  R->SetH2_is(440000);
  R->SetTe(263.15);
  R->SetPe(3e5);
  R->SetPc(15e5);
  R->SetTc(318.15);
  R->SetTSuc(283.15);
  R->SetTamb(305.15);
  R->SetSpeed(2900);
  R->SetFrequency(50);
  R->SetUseTDisc(true);
  return R;
}

// Temperatures are weighted by mass flow: (1 × 350 + 3 × 370) / 4 = 365, where a plain average
// would give 360. Capacity, power, current and mass flow are added up instead.
TEST(CapacityStepResult, MassWeightedDischargeTemperature)
{
  TCapacityStepResult Sum;
  Sum.AddResult(*StepResult(1, 350), false);
  Sum.AddResult(*StepResult(3, 370), false);
  ASSERT_TRUE(Sum.CalcMean(0, NoCorrection));
  EXPECT_DOUBLE_EQ(Sum.m_comp(), 4);
  EXPECT_DOUBLE_EQ(Sum.T_disc(), 365);
  EXPECT_DOUBLE_EQ(Sum.Qe(), 40000);
  EXPECT_DOUBLE_EQ(Sum.W_comp(), 16000);
  EXPECT_DOUBLE_EQ(Sum.I_comp(), 32);
  EXPECT_DOUBLE_EQ(Sum.Te(), 263.15);
  EXPECT_DOUBLE_EQ(Sum.fQ(), 0.05);
}

TEST(CapacityStepResult, OneResultIsReproducedWithTheHeatBalanceRecomputed)
{
  auto One = StepResult(0.05, 350);
  TCapacityStepResult Sum;
  Sum.Init();
  Sum.AddResult(*One, true);
  ASSERT_TRUE(Sum.CalcMean(0, NoCorrection));
  EXPECT_DOUBLE_EQ(Sum.Qe(), One->Qe());
  EXPECT_DOUBLE_EQ(Sum.W_comp(), One->W_comp());
  EXPECT_DOUBLE_EQ(Sum.T_disc(), 350);
  EXPECT_DOUBLE_EQ(Sum.EtaIs(), 0.6);
  EXPECT_DOUBLE_EQ(Sum.H2_is(), 440000);
  EXPECT_DOUBLE_EQ(Sum.Pc(), 15e5);
  EXPECT_DOUBLE_EQ(Sum.TSuc(), 283.15);
  EXPECT_EQ(Sum.Speed(), 2900);
  EXPECT_EQ(Sum.Frequency(), 50);
  EXPECT_TRUE(Sum.UseTDisc());
  // Q_comp = 200 x 0.05 = 10; Qc = 500 + 25 + 200 - 15 - 10.
  EXPECT_DOUBLE_EQ(Sum.Q_comp(), 10);
  EXPECT_DOUBLE_EQ(Sum.Qc(), 700);
  // 525 + 200 - 10: Qe_star enters without the separate suction and liquid line terms that Qc has.
  EXPECT_DOUBLE_EQ(Sum.Qc_star(), 715);
  EXPECT_DOUBLE_EQ(Sum.COP(), 2.5);
  EXPECT_DOUBLE_EQ(Sum.COPH(), 3.5);
  // Without injection flow the economizer means stay as accumulated.
  EXPECT_EQ(Sum.TIntermediate(), 0);
  EXPECT_EQ(Sum.PIntermediate(), 0);
}

// The second argument of AddResult decides whether speed and frequency are taken from the added
// result. With false the sum keeps its own 1000, and the frequency stays 0.
TEST(CapacityStepResult, SpeedIsTakenOverOnlyOnRequest)
{
  TCapacityStepResult Sum;
  Sum.SetSpeed(1000);
  Sum.AddResult(*StepResult(1, 350), false);
  EXPECT_EQ(Sum.Speed(), 1000);
  EXPECT_EQ(Sum.Frequency(), 0);
  auto Other = StepResult(1, 350);
  // Once a result without the flag has been added, the sum no longer reports it, although the
  // first one had it set.
  Other->SetUseTDisc(false);
  Sum.AddResult(*Other, false);
  EXPECT_FALSE(Sum.UseTDisc());
}

// Both results have the same compressor flow, so only weighting by injection flow gives these
// means: (0.1 × 285 + 0.3 × 289) / 0.4 = 288 for the liquid, where equal weights would give 287.
// The economizer load is a plain sum, 1000 + 3000.
TEST(CapacityStepResult, InjectionFlowWeighsTheEconomizerValues)
{
  auto A = StepResult(1, 350);
  A->SetInjectionMassFlow(0.1);
  A->SetTIntermediate(280);
  A->SetPIntermediate(6e5);
  A->SetTEcoLiquid(285);
  A->SetTEcoCompIn(290);
  A->SetEconomizerLoad(1000);
  auto B = StepResult(1, 350);
  B->SetInjectionMassFlow(0.3);
  B->SetTIntermediate(284);
  B->SetPIntermediate(7e5);
  B->SetTEcoLiquid(289);
  B->SetTEcoCompIn(294);
  B->SetEconomizerLoad(3000);
  TCapacityStepResult Sum;
  Sum.AddResult(*A, false);
  Sum.AddResult(*B, false);
  TPolyCorrectionFactors CF = NoCorrection;
  CF.I_corr = 1.01;
  ASSERT_TRUE(Sum.CalcMean(0, CF));
  EXPECT_DOUBLE_EQ(Sum.InjectionMassFlow(), 0.4);
  EXPECT_DOUBLE_EQ(Sum.TIntermediate(), 283 * 1.01);
  EXPECT_DOUBLE_EQ(Sum.PIntermediate(), 6.75e5);
  EXPECT_DOUBLE_EQ(Sum.TEcoLiquid(), 288);
  EXPECT_DOUBLE_EQ(Sum.TEcoCompIn(), 293);
  EXPECT_DOUBLE_EQ(Sum.EconomizerLoad(), 4000);
}

TEST(CapacityStepResult, CorrectionFactors)
{
  TCapacityStepResult Plain;
  Plain.AddResult(*StepResult(1, 350), false);
  Plain.CalcMean(0, NoCorrection);

  TCapacityStepResult Corrected;
  Corrected.AddResult(*StepResult(1, 350), false);
  // Each factor used here has its own value, so a mix-up shows: 0.9 acts on the current, 1.1 on
  // the power, 0.95 on the capacity and 1.02 on the discharge temperature (350 × 1.02 = 357).
  const TPolyCorrectionFactors CF{0.9, 1, 2, 1.1, 0.95, 1.02};
  ASSERT_TRUE(Corrected.CalcMean(0, CF));
  EXPECT_DOUBLE_EQ(Corrected.W_comp(), 4400);
  EXPECT_DOUBLE_EQ(Corrected.Q_comp(), Plain.Q_comp() * 1.1);
  EXPECT_DOUBLE_EQ(Corrected.I_comp(), 7.2);
  EXPECT_DOUBLE_EQ(Corrected.T_disc(), 357);
  EXPECT_DOUBLE_EQ(Corrected.Qe(), 9500);
  EXPECT_DOUBLE_EQ(Corrected.Qe_star(), 9975);
  EXPECT_DOUBLE_EQ(Corrected.m_comp(), 1);  // M_corr is not applied
  // Qc grows by the power increase less its body loss, and shrinks with the capacity.
  EXPECT_NEAR(Corrected.Qc() - Plain.Qc(), 400 * (1 - 0.05) - 500, 1e-9);
}

// The argument is added to the compressor power before dividing: 1000 / (400 + 100) = 2 and 1500 /
// 500 = 3. When the compressor power is 0, or the total comes to 0 as with -400, nothing is
// divided and the results are fixed at COP 0 and COPH 1.
TEST(CapacityStepResult, COPWithoutPowerAndWithAdditionalPower)
{
  TCapacityStepResult R;
  R.SetQe(1000);
  R.SetQc(1500);
  R.UpdateCOP(100);
  EXPECT_EQ(R.COP(), 0);
  EXPECT_EQ(R.COPH(), 1);
  R.SetW_comp(400);
  R.UpdateCOP(100);
  EXPECT_DOUBLE_EQ(R.COP(), 2);
  EXPECT_DOUBLE_EQ(R.COPH(), 3);
  R.UpdateCOP(-400);
  EXPECT_EQ(R.COP(), 0);
  EXPECT_EQ(R.COPH(), 1);
}

TEST(CapacityStepResult, MeanWithoutMassFlowIsAFailureNotRawSums)
{
  // NaN needs its own case because it fails every comparison; a check written as "flow <= 0" would
  // let it through to the division.
  for (double m : {0.0, std::numeric_limits<double>::quiet_NaN()}) {
    auto A = StepResult(1, 350);
    A->Setm_comp(m);
    TCapacityStepResult Sum;
    Sum.AddResult(*A, true);
    EXPECT_FALSE(Sum.CalcMean(0, NoCorrection));
    EXPECT_EQ(Sum.Qe(), 0);
    EXPECT_EQ(Sum.T_disc(), 0);
    EXPECT_EQ(Sum.W_comp(), 0);
    // The failed mean clears the sums but keeps the speed taken over by AddResult, in line with
    // what Init leaves alone.
    EXPECT_EQ(Sum.Speed(), 2900);
    EXPECT_TRUE(std::isfinite(Sum.Te()));
  }
}

// These three fields describe how the step runs rather than what was summed, so an object can be
// initialised for the next accumulation without setting them again.
TEST(CapacityStepResult, InitKeepsSpeedFrequencyAndUseTDisc)
{
  auto R = StepResult(1, 350);
  R->SetCOP(3);
  R->Init();
  EXPECT_EQ(R->Qe(), 0);
  EXPECT_EQ(R->COP(), 0);
  EXPECT_EQ(R->Tamb(), 0);
  EXPECT_EQ(R->H2_is(), 0);
  EXPECT_EQ(R->Speed(), 2900);
  EXPECT_EQ(R->Frequency(), 50);
  EXPECT_TRUE(R->UseTDisc());
}

TEST(CapacityStepResult, CopiesCarryEveryField)
{
  auto Source = StepResult(2, 350);
  Source->SetCOP(2.5);
  Source->SetCOPH(3.5);
  Source->SetInjectionMassFlow(0.2);
  Source->SetTEcoCompIn(290);
  auto Copy = Source->CreateCopy(0, 0);
  TDebugStrings A;
  TDebugStrings B;
  Source->ToDebugText(A, "R");
  Copy->ToDebugText(B, "R");
  EXPECT_EQ(A.Text(), B.Text());
  // 10500 × 2 from the helper. Qe_star and H2_is are also checked by value, in addition to the
  // text comparison.
  EXPECT_EQ(Copy->Qe_star(), 21000);
  EXPECT_EQ(Copy->H2_is(), 440000);

  TCapacityStepResult Target;
  Target.Assign(*Source);
  EXPECT_EQ(Target.Qe_star(), 21000);
  EXPECT_EQ(Target.H2_is(), 440000);
}

TEST(CapacityStepResult, ValuesFound)
{
  auto R = StepResult(1, 350);
  EXPECT_TRUE(R->ValuesFound());
  R->SetTEcoCompIn(-1e301);
  EXPECT_FALSE(R->ValuesFound());
  // Back to an acceptable value, so that the failures below come from Q_comp alone.
  R->SetTEcoCompIn(0);
  R->SetQ_comp(std::numeric_limits<double>::infinity());
  EXPECT_FALSE(R->ValuesFound());
  R->SetQ_comp(std::numeric_limits<double>::quiet_NaN());
  EXPECT_FALSE(R->ValuesFound());
}

TEST(CapacityStepResult, DebugText)
{
  auto R = StepResult(1, 350.5);
  TDebugStrings S;
  R->ToDebugText(S, "Step 1");
  // The title and 32 values, one per line in a fixed order; the checks below address them by
  // position.
  ASSERT_EQ(S.Count(), 33);
  EXPECT_EQ(S[0], "Step 1");
  EXPECT_EQ(S[1], "        Qe = 10000");
  EXPECT_EQ(S[6], "        T_disc = 350.5");
  EXPECT_EQ(S[29], "        UseTDisc = True");
  EXPECT_EQ(S[32], "        Q_comp = 200");
  EXPECT_DOUBLE_EQ(R->SpeedSI(), 2900.0 / 60 * 2 * 3.14159265358979323846);
}

// Three entries show which ones each call reaches: the first gets 340 and 380 (mean 360), the last
// 360 and 380 (mean 370), the middle only 380. MinCapacity is the first entry and MaxCapacity the
// last, whatever their values, and both raise an exception on an empty list.
TEST(CapacityStepResultList, IndexedAccumulation)
{
  TCapacityStepResultList L;
  EXPECT_THROW(L.MinCapacity(), std::out_of_range);
  EXPECT_THROW(L.MaxCapacity(), std::out_of_range);
  for (int I = 0; I < 3; ++I)
    L.Add(std::make_unique<TCapacityStepResult>());

  L.AddResult(0, *StepResult(1, 340), true);
  L.AddResultMax(*StepResult(1, 360), true);
  L.AddResultAll(*StepResult(1, 380), false);
  EXPECT_TRUE(L.CalcMean(0, 0, NoCorrection));
  EXPECT_TRUE(L.CalcMeanMax(0, NoCorrection));
  EXPECT_DOUBLE_EQ(L.MinCapacity().T_disc(), 360);
  EXPECT_DOUBLE_EQ(L.MaxCapacity().T_disc(), 370);
  EXPECT_DOUBLE_EQ(L.Items(1).m_comp(), 1);
  EXPECT_THROW(L.AddResult(3, *StepResult(1, 1), false), std::out_of_range);
  EXPECT_THROW(L.Init(-1), std::out_of_range);

  L.InitMax();
  EXPECT_EQ(L.MaxCapacity().Qe(), 0);
  // InitMax clears the last entry only, so the first keeps its mean.
  EXPECT_NE(L.MinCapacity().Qe(), 0);
  // The middle result holds only the sums of its one result, the others were initialised: a mean
  // over all fails for the two without mass flow and still finishes the middle one.
  L.Init(0);
  EXPECT_FALSE(L.CalcMeanAll(0, NoCorrection));
  EXPECT_DOUBLE_EQ(L.Items(1).T_disc(), 380);
  L.InitAll();
  EXPECT_EQ(L.Items(1).Qe(), 0);

  TCapacityStepResultList Copy;
  Copy.Add(std::make_unique<TCapacityStepResult>());
  L.Items(2).SetQe(123);
  // Assign replaces the single entry by copies of all three. The copies are separate objects, so
  // later changes to one list don't reach the other.
  Copy.Assign(L);
  ASSERT_EQ(Copy.Count(), 3);
  EXPECT_EQ(Copy.Items(2).Qe(), 123);
  EXPECT_NE(&Copy.Items(2), &L.Items(2));
}

}  // namespace

}  // namespace trellisor
