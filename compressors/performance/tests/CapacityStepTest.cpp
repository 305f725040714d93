/*
 * Checks how a capacity step turns rating polynomials and cycle points into capacity, power, mass
 * flow and a heat balance, and how a list orders, scales and runs its steps. The fixture wires a
 * polynomial set and an envelope into a step by raw pointer, puts conditions on a cycle and then
 * runs the step, so most expectations are rebuilt from the cycle's points and the set's rating
 * points instead of being fixed figures. A derived fixture switches the step to the economizer
 * kind, where the injection flow solves a heat balance. In the list tests UpdateCapacitySteps has
 * to come before relative capacities, speeds or frequencies are read, because it sorts the steps
 * and derives those values.
 */
#include "compressors/performance/CapacityStep.h"

#include "compressors/tests/CompressorTestCycle.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trellisor {

namespace {

// The allowed difference scales with the size of Expected: 20000 at 1e-12 permits 2e-8. An
// Expected of 0 permits no difference, so checks against zero use EXPECT_NEAR with a tolerance
// taken from another quantity.
void ExpectRelative(double Actual, double Expected, double Tolerance = 1e-12)
{
  EXPECT_NEAR(Actual, Expected, std::fabs(Expected) * Tolerance) << "expected " << Expected;
}

// Step points at Set and Envelope without owning them. Members are destroyed in reverse order of
// declaration, so Step, declared last, goes before the objects it refers to.
class CapacityStepTest : public TStandinPropertiesTest
{
protected:
  CapacityStepTest()
  {
    // A recovery of 0.9 leaves 1 - 0.9 = 0.1 of the power as body loss, which the rating-state
    // test reads back as fQ.
    Envelope.SetHR(0.9);
    Step.CoeffLimit().SetCoeff(Set.get());
    Step.CoeffLimit().SetLimit(&Envelope);
    // Speed and frequency are set by hand because no list derives them for a single step.
    Step.SetSpeed(2900);
    Step.SetFrequency(50);
  }

  // Calculates the step at the conditions; answers NumError.
  bool Calculate(const TTestConditions& Conditions, bool CalcTDisc = false,
                 const TCapacityStepOptions& Options = DefaultCapacityStepOptions)
  {
    // A failed SetConditions is recorded but does not stop the calculation, so a test can show
    // both failures.
    EXPECT_TRUE(SetConditions(Cycle, Conditions));
    // Starts as true so that a calculation which left the flag untouched would read as a failure.
    bool NumError = true;
    Step.CalculateStep(Cycle, CalcTDisc, NumError, Options);
    return NumError;
  }

  // The polynomials take °C while the cycle holds kelvin. TcDew comes from the cycle points, so
  // the value belongs to the conditions of the last Calculate call.
  double PolyAtCycle(const TPolyCoefficients& C)
  {
    return PolyValue(C, Cycle.OperatingConditions().EvapOpCond().Te() - 273.15, Cycle.CyclePoints().TcDew - 273.15);
  }

  TRefrigWrapper& R() { return *Cycle.OperatingConditions().Refrig(); }

  TCompressorCycle Cycle;
  std::unique_ptr<TCapacityPolynomials> Set = TestSet();
  TCompressorEnvelope Envelope;
  TCapacityStep Step;
};

// The default conditions match the set's rating superheat, so every correction factor is 1 and
// capacity, power and current can be compared exactly instead of within a tolerance.
TEST_F(CapacityStepTest, AtItsRatingStateAStepReproducesItsPolynomials)
{
  ASSERT_FALSE(Calculate({}));
  const TCapacityStepResult& Res = Step.CapResult();
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  EXPECT_EQ(Res.Qe(), PolyAtCycle(TestQ));
  EXPECT_EQ(Res.W_comp(), PolyAtCycle(TestW));
  EXPECT_EQ(Res.I_comp(), PolyAtCycle(TestCurrent));
  // Without a mass flow polynomial the flow follows from the capacity, divided by the enthalpy
  // gained between the liquid line and the evaporator outlet.
  EXPECT_DOUBLE_EQ(Res.m_comp(), Res.Qe() / (Act.H_evap_out - Act.H_liq));
  // Isentropic efficiency is the power an ideal compression of this flow would need over the power
  // actually taken.
  EXPECT_DOUBLE_EQ(Res.EtaIs(), (Act.H_disc_is - Act.H_suc) * Res.m_comp() / Res.W_comp());
  EXPECT_DOUBLE_EQ(Res.H2_is(), Set->CyclePoints().H_disc_is);
  EXPECT_EQ(Res.Speed(), 2900);
  EXPECT_EQ(Res.Frequency(), 50);
  EXPECT_EQ(Res.Te(), 263.15);
  EXPECT_EQ(Res.Pc(), Act.Pc);
  EXPECT_FALSE(Res.UseTDisc());
  // Without discharge polynomial a tenth of the power leaves through the body (HR 0.9), and the
  // discharge state closes the energy balance.
  EXPECT_NEAR(Res.fQ(), 0.1, 1e-12);
  ExpectRelative(Res.Q_comp(), 0.1 * Res.W_comp(), 1e-9);
  // Qc_star gathers evaporator heat, suction-line heat and power, less the body loss; Qc then
  // leaves out the part given off in the liquid line.
  ExpectRelative(Res.Qc_star(), Res.Qe() + Res.Q_suc() + Res.W_comp() - Res.Q_comp(), 1e-9);
  ExpectRelative(Res.Qc(), Res.Qc_star() - Res.Q_liq(), 1e-9);
  // The losses of the real compression heat the gas by more than the body gives off, so the
  // discharge ends above the isentropic temperature.
  EXPECT_GT(Res.T_disc(), Act.T_disc_is);
  EXPECT_DOUBLE_EQ(Res.COP(), Res.Qe() / Res.W_comp());
}

// The parameter is the volumetric factor, the weight given to the change in suction density.
class SuperheatCorrectionTest : public CapacityStepTest, public testing::WithParamInterface<double>
{
};

// Capacity is scaled by a flow factor and by the ratio of the enthalpy differences. With a density
// ratio r of 0.96, a factor of 1 gives a flow factor of 0.96, and 0.5 gives (0.96 - 1) * 0.5 + 1 =
// 0.98.
TEST_P(SuperheatCorrectionTest, CapacityFollowsSuctionDensityAndEnthalpyDifference)
{
  const double FV = GetParam();
  Set->SetVolumetricFactor(FV);
  // The whole 20 K thins the suction gas, but only the 14 K gained in the evaporator count in
  // H_evap_out.
  ASSERT_FALSE(Calculate({.DTshEvap = 14, .DTshSuc = 6}));
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  const TCompressorCyclePoints& Rat = Set->CyclePoints();
  const double r = Act.D_suc / Rat.D_suc;
  const double Weight = FV == 0 ? 1 : FV;
  const double Expected = ((r - 1) * Weight + 1) * (Act.H_evap_out - Act.H_liq) / (Rat.H_evap_out - Rat.H_liq);
  // Makes sure the state really differs from the rating; at r = 1 the weight would drop out of the
  // formula and the test would prove nothing about it.
  EXPECT_LT(r, 1);
  ExpectRelative(Step.CapResult().Qe() / PolyAtCycle(TestQ), Expected);
  // With both switches off power and current stay the polynomials'.
  EXPECT_EQ(Step.CapResult().W_comp(), PolyAtCycle(TestW));
  EXPECT_EQ(Step.CapResult().I_comp(), PolyAtCycle(TestCurrent));
}

// The names use the index because a value such as 0.5 contains a point, which googletest does not
// accept in a test name.
INSTANTIATE_TEST_SUITE_P(CapacityStep, SuperheatCorrectionTest, testing::Values(1.0, 0.5, 0.0),
                         [](const testing::TestParamInfo<double>& Info) { return "FV" + std::to_string(Info.index); });

// The first run uses the factor the set comes with, the second uses 0. Equality is exact because 0
// has to be replaced by 1 before the same arithmetic runs.
TEST_F(CapacityStepTest, ZeroVolumetricFactorBehavesAsOne)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 20}));
  const double WithOne = Step.CapResult().Qe();
  Set->SetVolumetricFactor(0);
  ASSERT_FALSE(Calculate({.DTshEvap = 20}));
  EXPECT_EQ(Step.CapResult().Qe(), WithOne);
}

// Power follows the mass flow, through the density ratio, and the isentropic work per kilogram. A
// density ratio of 0.96 with 1.05 times the work gives 1.008 times the polynomial's power, and the
// current is scaled by that same factor.
TEST_F(CapacityStepTest, PowerAndCurrentCorrectedToTheActualSuction)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 20}, false, {.CorrectPowerAndCurrent = true}));
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  const TCompressorCyclePoints& Rat = Set->CyclePoints();
  const double r = Act.D_suc / Rat.D_suc;
  const double W = PolyAtCycle(TestW);
  const double Expected = W * r * (Act.H_disc_is - Act.H_suc) / (Rat.H_disc_is - Rat.H_suc);
  ExpectRelative(Step.CapResult().W_comp(), Expected);
  ExpectRelative(Step.CapResult().I_comp(), PolyAtCycle(TestCurrent) * Expected / W);
}

TEST_F(CapacityStepTest, MassFlowFromItsPolynomial)
{
  // With only the constant term set, the polynomial gives 0.05 at any Te and Tc, so the flow
  // visibly no longer comes from Qe over the enthalpy difference.
  Set->Polynomials().m_dot = {0.05, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_FALSE(Calculate({}, false, {.UseMassFlowPolynomial = true}));
  EXPECT_DOUBLE_EQ(Step.CapResult().m_comp(), 0.05);
}

// In heating mode the Q polynomial holds the heat delivered, so the evaporator's share is what
// remains after the power. A recovery of 1 keeps all the power in the refrigerant: 20 kW of
// heating with 5 kW of power leaves 15 kW for Qe.
TEST_F(CapacityStepTest, HeatingPolynomialLessThePowerThatStays)
{
  Envelope.SetHR(1);
  Step.SetHeatingPoly(true);
  ASSERT_FALSE(Calculate({}));
  EXPECT_DOUBLE_EQ(Step.CapResult().Qe(), PolyAtCycle(TestQ) - PolyAtCycle(TestW));
  EXPECT_EQ(Step.CapResult().fQ(), 0);
  EXPECT_NEAR(Step.CapResult().Q_comp(), 0, 1e-9 * Step.CapResult().W_comp());
}

// A constant 300 °C gives 573.15 K, and the presence of the polynomial turns UseTDisc on although
// no discharge temperature was asked for. The loss fraction is held at 0, while the balance term
// Q_comp may go negative.
TEST_F(CapacityStepTest, DischargePolynomialAboveTheEstimateLosesNoHeat)
{
  Set->Polynomials().T_disc = {300, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_FALSE(Calculate({}));
  EXPECT_TRUE(Step.CapResult().UseTDisc());
  EXPECT_DOUBLE_EQ(Step.CapResult().T_disc(), 573.15);
  EXPECT_EQ(Step.CapResult().fQ(), 0);
  EXPECT_LT(Step.CapResult().Q_comp(), 0);  // the polynomial's discharge lies above the estimate
}

// A recovery of 0 counts as not given. Taken literally it would make fQ 1 - 0 = 1, the whole power
// lost; read as 1 it gives 0, the same as with a null limit.
TEST_F(CapacityStepTest, EnvelopeHeatRecoveryOfZeroOrNoEnvelopeIsOne)
{
  Envelope.SetHR(0);
  ASSERT_FALSE(Calculate({}));
  EXPECT_EQ(Step.CapResult().fQ(), 0);
  Step.CoeffLimit().SetLimit(nullptr);
  ASSERT_FALSE(Calculate({}));
  EXPECT_EQ(Step.CapResult().fQ(), 0);
}

// A set without capacity data is no numerical error for a main step. All results stay 0, power
// included, although the W polynomial still has values; the economizer step answers the same set
// with an error.
TEST_F(CapacityStepTest, ZeroCapacityPolynomialStopsQuietly)
{
  Set->Polynomials().Q = {};
  EXPECT_FALSE(Calculate({}));
  EXPECT_EQ(Step.CapResult().Qe(), 0);
  EXPECT_EQ(Step.CapResult().m_comp(), 0);
  EXPECT_EQ(Step.CapResult().W_comp(), 0);
}

// The good calculation comes first so that the result holds real values. The zeros found after
// each failure then prove a reset and not merely a result that was never filled.
TEST_F(CapacityStepTest, FailuresAreNumericalErrorsWithAnInitialResult)
{
  ASSERT_FALSE(Calculate({}));
  // A rating state the equations cannot give.
  Set->SetDTsh(1e6);
  EXPECT_TRUE(Calculate({}));
  EXPECT_EQ(Step.CapResult().Qe(), 0);
  EXPECT_EQ(Step.CapResult().T_disc(), 0);
  // No polynomial set.
  Set->SetDTsh(10);
  // With the rating superheat back at 10 K the set is usable again, so the failure below comes
  // from the null pointer alone.
  Step.CoeffLimit().SetCoeff(nullptr);
  EXPECT_TRUE(Calculate({}));
  EXPECT_EQ(Step.CapResult().Qe(), 0);
}

// ---- economizer step --------------------------------------------------------------------------------

class EconomizerStepTest : public CapacityStepTest
{
protected:
  // The base constructor has already connected Set and Step. A constant intermediate temperature
  // of 10 °C fixes the injection pressure, and a coefficient of 1 makes the driving difference
  // simply that pressure minus Pe.
  EconomizerStepTest()
  {
    Step.SetStepKind(cskEconomizer);
    Step.SetEco_Inj_Coef(1);
    Set->Polynomials().T_int = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // °C
  }

  // The injection flow of the rating state, the middle of the search interval [0, 10 m_inj_r].
  double RatingInjectionFlow()
  {
    // 283.15 K is the 10 °C of the T_int polynomial and has to change with it. InjecFac_DP is
    // worked out by the step, so this helper needs a finished calculation.
    const double PInt = R().PDewT(283.15);
    return Step.InjecFac_DP() * (PInt - Step.Eco_Inj_Coef() * Cycle.CyclePoints().Pe);
  }
};

// The injected flow x is a fixed point: the heat taken from the liquid, divided by the enthalpy
// rise of the injected vapour, has to give x back. Its size depends on the evaporator flow, which
// in turn falls with the 5 K of superheat above the rating.
TEST_F(EconomizerStepTest, InjectionFlowBalancesTheEconomizer)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 15}));
  const TCapacityStepResult& Res = Step.CapResult();
  const TEcoIterationResults& It = Step.EcoIter();
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  const double x = Res.InjectionMassFlow();
  const double InjectionRise = It.H_injection - Act.H_liq;
  // The balance is met to 1e-6 in flow, so the load below is allowed that error times the enthalpy
  // rise: 0.2 W at 200000 J/kg.
  EXPECT_LT(std::fabs(It.Q_eco / InjectionRise - x), 1e-6);
  // The liquid's heat is the injected vapour's.
  EXPECT_NEAR(Res.EconomizerLoad(), x * InjectionRise, 1e-6 * InjectionRise);
  EXPECT_NEAR(It.Q_eco, (Act.H_liq - It.H_liq_eco_out) * Step.mDot_evap_usr(), 1e-9 * std::fabs(It.Q_eco));
  // Together with the next check this shows a root inside the search interval and not one of its
  // ends.
  EXPECT_GT(x, 0);
  EXPECT_LT(x, 10 * RatingInjectionFlow());
  EXPECT_DOUBLE_EQ(Res.m_comp(), Step.mDot_evap_usr() + x);
  // More superheat, lower suction density: less evaporator flow than at the rating state.
  EXPECT_LT(Step.mDot_evap_usr(), PolyAtCycle(TestQ) / (Set->CyclePoints().H_evap_out - Act.H_liq));
  EXPECT_EQ(Res.TIntermediate(), It.T_injection_dew);
  EXPECT_EQ(Res.PIntermediate(), It.P_injection);
  EXPECT_DOUBLE_EQ(Res.TEcoLiquid(), It.T_injection_bub + EcoDT);
  // The evaporator is fed with liquid already cooled in the economizer, so the difference starts
  // at H_liq_eco_out where a main step uses H_liq.
  EXPECT_DOUBLE_EQ(Res.Qe(), (Act.H_evap_out - It.H_liq_eco_out) * Step.mDot_evap_usr());
  // The economizer load is absent from this balance because it only moves heat from the liquid to
  // the injected vapour within the cycle.
  ExpectRelative(Res.Qc(), Res.Qe() + Res.Q_suc() + Res.W_comp() - Res.Q_liq() - Res.Q_comp(), 1e-12);
  EXPECT_NEAR(Res.Q_comp(), 0.1 * Res.W_comp(), 1e-9 * Res.W_comp());
  EXPECT_EQ(Res.I_comp(), PolyAtCycle(TestCurrent));
  EXPECT_EQ(Res.T_disc(), 0);  // no discharge polynomial and not asked for
  EXPECT_EQ(Step.EcoConfig(), ecoUpstream);
}

TEST_F(EconomizerStepTest, StatePoints)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 15}));
  const TEconomizerResults& E = Step.EcoResults();
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  const TCapacityStepResult& Res = Step.CapResult();
  EXPECT_EQ(E.T[pt1], Act.T_suc);
  EXPECT_EQ(E.D[pt1], 1 / Act.V_suc);
  EXPECT_EQ(E.P[pt2], Act.Pc);
  // No discharge temperature was asked for, so the discharge point has a pressure but keeps 0 as
  // its temperature.
  EXPECT_EQ(E.T[pt2], 0);
  EXPECT_EQ(E.T[pt3s], Act.TcBub);
  EXPECT_EQ(E.H[pt3e], Step.EcoIter().H_liq_eco_out);
  EXPECT_EQ(E.T[pt1s], 263.15);
  EXPECT_EQ(E.S[pt1a], Act.S_evap_out);
  EXPECT_EQ(E.H[pt5], Act.H_liq);
  EXPECT_EQ(E.T[pt6], Res.TEcoCompIn());
  EXPECT_EQ(E.T[pt6s], Res.TIntermediate());
  EXPECT_EQ(E.P[Pt8], Res.PIntermediate());
  EXPECT_EQ(E.H[Pt8], 0);
}

// The injected part is taken after the economizer, so its enthalpy rise starts at the cooled
// liquid. With 400 kJ/kg for the vapour, 260 before and 220 after the economizer, the rise is 180
// instead of the upstream 140.
TEST_F(EconomizerStepTest, DownstreamInjection)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 15}, false, {.EcoConfig = ecoDownstream}));
  const TEcoIterationResults& It = Step.EcoIter();
  EXPECT_EQ(Step.EcoConfig(), ecoDownstream);
  EXPECT_LT(std::fabs(It.Q_eco / (It.H_injection - It.H_liq_eco_out) - Step.CapResult().InjectionMassFlow()), 1e-6);
  EXPECT_EQ(Step.EcoResults().H[pt5], It.H_liq_eco_out);
}

// Without a polynomial the estimate is merely bounded, by the condensing dew point and 500 K. With
// one, the 80 °C it gives rises by 15 - 10 = 5 K to 85 °C.
TEST_F(EconomizerStepTest, DischargeTemperature)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 15}, true));
  const double Estimated = Step.CapResult().T_disc();
  EXPECT_GT(Estimated, Cycle.CyclePoints().TcDew);
  EXPECT_LT(Estimated, 500);
  // A discharge polynomial holds, corrected by the 5 K of superheat above the rating.
  Set->Polynomials().T_disc = {80, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  ASSERT_FALSE(Calculate({.DTshEvap = 15}, true));
  EXPECT_TRUE(Step.CapResult().UseTDisc());
  EXPECT_NEAR(Step.CapResult().T_disc(), 85 + 273.15, 1e-9);
}

// The finite check guards against a discharge state divided by a flow of zero.
TEST_F(EconomizerStepTest, WithoutCapacityThereIsNoInjectionToSolveFor)
{
  Set->Polynomials().Q = {};
  EXPECT_TRUE(Calculate({}));
  EXPECT_EQ(Step.CapResult().Qe(), 0);
  EXPECT_EQ(Step.CapResult().InjectionMassFlow(), 0);
  EXPECT_TRUE(std::isfinite(Step.CapResult().T_disc()));
}

TEST_F(EconomizerStepTest, InjectionPressureAtTheEvaporatingPressureIsAnError)
{
  // An intermediate saturation temperature equal to Te leaves the injection law no pressure difference.
  Set->Polynomials().T_int = {-10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_TRUE(Calculate({}));
  EXPECT_EQ(Step.CapResult().m_comp(), 0);
}

// Settings and results travel with the copy, and the polynomial set is shared by pointer, so it
// has to outlive both steps. The iteration's working values start again at 0 until the copy is
// calculated itself.
TEST_F(EconomizerStepTest, AssignCopiesTheStepButNotTheIteration)
{
  ASSERT_FALSE(Calculate({.DTshEvap = 15}));
  Step.SetCapacity(0.5);
  auto Copy = Step.CreateCopy();
  EXPECT_EQ(Copy->StepKind(), cskEconomizer);
  EXPECT_EQ(Copy->Speed(), 2900);
  EXPECT_EQ(Copy->Capacity(), 0.5);
  EXPECT_EQ(Copy->Eco_Inj_Coef(), 1);
  EXPECT_EQ(Copy->CoeffLimit().Coeff(), Set.get());
  EXPECT_EQ(Copy->CapResult().Qe(), Step.CapResult().Qe());
  EXPECT_EQ(Copy->EcoResults().P[pt6], Step.EcoResults().P[pt6]);
  EXPECT_EQ(Copy->EcoIter().P_injection, 0);
  EXPECT_EQ(Copy->InjecFac_DP(), 0);
}

TEST_F(EconomizerStepTest, StatePointsAreZeroUntilAnEconomizerRan)
{
  TCapacityStep Plain;
  for (const auto* Array : {&Plain.EcoResults().T, &Plain.EcoResults().P, &Plain.EcoResults().H})
    for (double V : *Array)
      EXPECT_EQ(V, 0);
  ASSERT_FALSE(Calculate({.DTshEvap = 15}));
  // Confirms that there is something to clear, so the zero after Assign cannot be a leftover
  // initial value.
  ASSERT_GT(Step.EcoResults().P[pt6], 0);
  // Taking over a step without state points leaves none behind.
  Step.Assign(Plain);
  EXPECT_EQ(Step.EcoResults().P[pt6], 0);
  EXPECT_EQ(Plain.CreateCopy()->EcoResults().T[pt1], 0);
}

// ---- step lists -------------------------------------------------------------------------------------

std::unique_ptr<TCapacityStep> StepOf(TCapacityPolynomials* ASet, TCapacityStepKind Kind = cskMain)
{
  // The step does not own ASet, so the set has to outlive it. Null is allowed and gives a step
  // whose calculation fails.
  auto S = std::make_unique<TCapacityStep>();
  S->CoeffLimit().SetCoeff(ASet);
  S->SetStepKind(Kind);
  return S;
}

// Capacity is speed over the largest speed in the list: 1500 / 4500 = 1/3 here, but 1500 / 3000 =
// 0.5 in the second list. Writing it into the shared set would let one list overwrite the other's
// value, hence the check that 0.7 survives.
TEST(CapacityStepList, RelativeCapacitiesAreKeptPerStepNotInTheSharedSets)
{
  auto Slow = TestSet(1500, 0);
  auto Middle = TestSet(3000, 0);
  auto Fast = TestSet(4500, 0);
  Slow->SetCapacity(0.7);
  TCapacityStepList L;
  L.Add(StepOf(Fast.get()));
  L.Add(StepOf(Slow.get()));
  L.Add(StepOf(Middle.get()));
  L.UpdateCapacitySteps(psVSD, 0, 0, 25, 75, false, 0);
  EXPECT_EQ(L.Items(0).CoeffLimit().Coeff(), Slow.get());
  EXPECT_DOUBLE_EQ(L.Items(0).Capacity(), 1.0 / 3);
  EXPECT_DOUBLE_EQ(L.Items(1).Capacity(), 2.0 / 3);
  EXPECT_EQ(L.Items(2).Capacity(), 1);

  // Another product's list sharing the slow set.
  TCapacityStepList Other;
  Other.Add(StepOf(Slow.get()));
  Other.Add(StepOf(Middle.get()));
  Other.UpdateCapacitySteps(psVSD, 0, 0, 25, 75, false, 0);
  EXPECT_EQ(Other.Items(0).Capacity(), 0.5);
  EXPECT_DOUBLE_EQ(L.Items(0).Capacity(), 1.0 / 3);
  EXPECT_EQ(Slow->Capacity(), 0.7);
}

// The sets' own speeds replace the 1000 to 2000 passed in, and frequency is interpolated over
// them: 30 + (3600 - 1800) / (5400 - 1800) * 60 = 60.
TEST(CapacityStepList, SpeedAndFrequencyRange)
{
  auto A = TestSet(1800, 0);
  auto B = TestSet(3600, 0);
  auto C = TestSet(5400, 0);
  TCapacityStepList L;
  for (auto* S : {A.get(), B.get(), C.get()})
    L.Add(StepOf(S));
  L.UpdateCapacitySteps(psVSD, 1000, 2000, 30, 90, true, 0.8);
  EXPECT_EQ(L.MinSpeed(), 1800);
  EXPECT_EQ(L.MaxSpeed(), 5400);
  EXPECT_EQ(L.MinFreq(), 30);
  EXPECT_EQ(L.MaxFreq(), 90);
  EXPECT_EQ(L.Items(1).Speed(), 3600);
  EXPECT_DOUBLE_EQ(L.Items(1).Frequency(), 60);
  EXPECT_DOUBLE_EQ(L.Items(2).Frequency(), 90);
  EXPECT_TRUE(L.Items(0).HeatingPoly());
  EXPECT_EQ(L.Items(2).Eco_Inj_Coef(), 0.8);
  // A direct-current supply has no frequency to interpolate.
  L.UpdateCapacitySteps(psDC, 0, 0, 30, 90, false, 0);
  EXPECT_EQ(L.Items(1).Frequency(), 0);
}

struct TDefaultSpeedCase
{
  TPowerSupply Supply;
  double Speed;
  double Frequency;
};

class DefaultSpeedTest : public testing::TestWithParam<TDefaultSpeedCase>
{
};

// A lone step is the full capacity even without a speed. The mains supplies fill in a speed, and
// from it a frequency; the variable-speed and direct-current supplies leave both at 0.
TEST_P(DefaultSpeedTest, SpeedOfASetWithout)
{
  auto S = TestSet(0, 0);
  TCapacityStepList L;
  L.Add(StepOf(S.get()));
  L.UpdateCapacitySteps(GetParam().Supply, 1200, 2400, 40, 80, false, 0);
  EXPECT_EQ(L.Items(0).Capacity(), 1);
  EXPECT_EQ(L.Items(0).Speed(), GetParam().Speed);
  EXPECT_DOUBLE_EQ(L.Items(0).Frequency(), GetParam().Frequency);
  // The list's range comes from the arguments.
  EXPECT_EQ(L.MinSpeed(), 1200);
  EXPECT_EQ(L.MaxFreq(), 80);
}

INSTANTIATE_TEST_SUITE_P(CapacityStepList, DefaultSpeedTest,
                         testing::Values(TDefaultSpeedCase{ps50Hz, 2900, 40 + 40 * (2900 - 1200) / 1200.0},
                                         TDefaultSpeedCase{ps60Hz, 3500, 40 + 40 * (3500 - 1200) / 1200.0},
                                         TDefaultSpeedCase{psVSD, 0, 0}, TDefaultSpeedCase{psDC, 0, 0}),
                         [](const testing::TestParamInfo<TDefaultSpeedCase>& Info) {
                           return "Supply" + std::to_string(Info.param.Supply);
                         });

// Relative capacity divides by the speed of the largest step, so two steps without speeds cannot
// be scaled. An empty list has nothing to divide and passes.
TEST(CapacityStepList, LargestStepWithoutSpeedIsAnError)
{
  auto A = TestSet(0, 50);
  auto B = TestSet(0, 60);
  TCapacityStepList L;
  L.Add(StepOf(A.get()));
  L.Add(StepOf(B.get()));
  EXPECT_THROW(L.UpdateCapacitySteps(ps50Hz, 0, 0, 0, 0, false, 0), ECapacityStepError);
  TCapacityStepList Empty;
  EXPECT_NO_THROW(Empty.UpdateCapacitySteps(ps50Hz, 0, 0, 0, 0, false, 0));
}

// The third speed exceeds 3000 by only 3e-10, so it counts as equal and the lower frequency, 40
// against 50, decides. A step without a set sorts first.
TEST(CapacityStepList, OrderBySpeedThenFrequency)
{
  auto A = TestSet(3000, 60);
  auto B = TestSet(3000, 50);
  auto C = TestSet(3000 * (1 + 1e-13), 40);
  TCapacityStep SA, SB, SC;
  SA.CoeffLimit().SetCoeff(A.get());
  SB.CoeffLimit().SetCoeff(B.get());
  SC.CoeffLimit().SetCoeff(C.get());
  EXPECT_EQ(TCapacityComparer::Compare(SA, SB), 1);
  EXPECT_EQ(TCapacityComparer::Compare(SC, SB), -1);  // equal speeds within the tolerance
  EXPECT_EQ(TCapacityComparer::Compare(SA, SA), 0);
  TCapacityStep NoSet;
  EXPECT_EQ(TCapacityComparer::Compare(NoSet, SA), -1);
}

// An empty list counts as certified, and one uncertified step is enough to lose that. Assign
// replaces the step already in Copy with new step objects, which still point at the same sets.
TEST(CapacityStepList, AssignAndCertification)
{
  auto A = TestSet(1500, 50);
  auto B = TestSet(3000, 50);
  TCapacityStepList L;
  EXPECT_TRUE(L.ASERCOMCertified());
  EXPECT_THROW(L.MinStep(), std::out_of_range);
  EXPECT_THROW(L.MaxCap(), std::out_of_range);
  A->SetAsercom(true);
  L.Add(StepOf(A.get()));
  EXPECT_TRUE(L.ASERCOMCertified());
  L.Add(StepOf(B.get()));
  EXPECT_FALSE(L.ASERCOMCertified());
  L.UpdateCapacitySteps(ps50Hz, 0, 0, 0, 0, false, 0);

  TCapacityStepList Copy;
  Copy.Add(StepOf(B.get()));
  Copy.Assign(L);
  ASSERT_EQ(Copy.Count(), 2);
  EXPECT_NE(&Copy.Items(0), &L.Items(0));
  EXPECT_EQ(Copy.MinCap().Coeff(), A.get());
  EXPECT_EQ(Copy.Items(0).Capacity(), 0.5);
  EXPECT_EQ(Copy.MaxSpeed(), 3000);
  EXPECT_EQ(Copy.MinFreq(), 50);
}

class CapacityStepListTest : public TStandinPropertiesTest
{
};

// The steps run in order until one fails, and the last step is returned either way, so a caller
// has to look at NumError before using its result.
TEST_F(CapacityStepListTest, CalculateAllStepsAnswersTheLastStepAfterAnError)
{
  auto A = TestSet(1500, 50);
  auto B = TestSet(3000, 50);
  TCapacityStepList L;
  L.Add(StepOf(A.get()));
  L.Add(StepOf(B.get()));
  L.UpdateCapacitySteps(ps50Hz, 0, 0, 0, 0, false, 0);
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {}));

  bool NumError = true;
  TCapacityStep& Last = L.CalculateAllSteps(Cycle, false, NumError);
  EXPECT_FALSE(NumError);
  EXPECT_EQ(&Last, &L.MaxStep());
  EXPECT_GT(L.Items(0).CapResult().Qe(), 0);
  EXPECT_EQ(L.Items(1).CapResult().Speed(), 3000);

  // This list is never updated, so the steps keep the order in which they were added and the one
  // without a set runs first.
  TCapacityStepList Failing;
  Failing.Add(StepOf(nullptr));
  Failing.Add(StepOf(B.get()));
  EXPECT_EQ(&Failing.CalculateAllSteps(Cycle, false, NumError), &Failing.Items(1));
  EXPECT_TRUE(NumError);
  EXPECT_EQ(Failing.Items(1).CapResult().Qe(), 0);  // not calculated

  EXPECT_EQ(&L.MaxCapacity(Cycle, false, NumError), &L.Items(1));
  EXPECT_FALSE(NumError);
  EXPECT_EQ(&L.CalculateStep(0, Cycle, false, NumError), &L.Items(0));
  EXPECT_THROW(L.CalculateStep(2, Cycle, false, NumError), std::out_of_range);
  TCapacityStepList Empty;
  EXPECT_THROW(Empty.CalculateAllSteps(Cycle, false, NumError), std::out_of_range);
}

}  // namespace

}  // namespace trellisor
