/*
 * Checks expansion valves that work out their flow through two or three orifices in series, mostly
 * against closed forms built here from flow = K * sqrt(density * pressure difference). A test
 * gives the valve its geometry and state, then calls PrepareOrificeKv and OrificeMassFlow, or
 * CalcCap, and reads back coefficients, flows, percentages and warnings. PrepareOrificeKv comes
 * first because the expected flow rests on the KvExp it fills. The early tests hold the density
 * constant, while the CO2 fixture takes it from refrigerant data. Copying, comparison and stored
 * keys are covered at the end.
 */
#include "valves/regulating/ExpansionValve.h"

#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "valves/ValveMessageCodes.h"
#include "valves/tests/BuiltInCO2.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using TOrificeValve = TOrificeProbe<T3OrificeExpansionValve>;

double Sqr(double x) { return x * x; }

// The series coefficient of orifices K: 1 / sqrt(sum 1/K^2).
double Series(const std::vector<double>& K)
{
  // The same flow passes orifices in series and the drop over one is (flow / K)^2 / density, so at
  // equal density the 1/K^2 terms add up. K of 32.2, 16.1 and 32.2 give a sum of 0.005787 and a
  // result of about 13.15, below the smallest single K.
  double sum = 0;
  for (double k : K)
    sum += 1 / Sqr(k);
  return 1 / std::sqrt(sum);
}

// Kv 1 between two outer orifices of K = 161 (100 mm2, Cd 1), liquid of density 1000, 12 to 10 bar.
void SetSeriesCase(TOrificeValve& valve)
{
  valve.ConstantDensity = 1000;
  valve.SetKv_100(1);
  valve.SetAExp({100, 0, 100});
  valve.SetCdExp({1, 1, 1});
  // Without this the seat would be reduced for flashing, down to 0.72 of its coefficient at no
  // subcooling, and the expected 31.6 per Kv would not hold.
  valve.SetForceEpsilon1Phase(true);
  // Inlet mass flow, inlet density, inlet pressure, outlet pressure. The first is the load for the
  // percentages and does not drive the orifice flow.
  valve.SetState(1000, 1000, 12, 10);
}

TEST(ExpansionValve, NewValvesOfTheFamily)
{
  TExpansionValve base;
  EXPECT_TRUE(base.CanBeExpansionValve());
  EXPECT_DOUBLE_EQ(base.Qe_wanted(), 0);
  EXPECT_THROW(base.CalcCap(false), std::logic_error);

  T3OrificeExpansionValve valve;
  EXPECT_TRUE(valve.CanBeExpansionValve());
  EXPECT_TRUE(valve.IgnoreInletKv());
  EXPECT_TRUE(valve.EpsilonModel());
  EXPECT_FALSE(valve.ForceEpsilon1Phase());
  EXPECT_DOUBLE_EQ(valve.Eps_0(), 0.72);
  EXPECT_DOUBLE_EQ(valve.EpsPower(), 15);
  EXPECT_EQ(valve.Refrig(), nullptr);
  EXPECT_FALSE(TSolenoidValve().CanBeExpansionValve());
  EXPECT_TRUE(TControlValve().CanBeExpansionValve());
  EXPECT_DOUBLE_EQ(TFloatExpansionValve().A_bleed(), 13);
}

TEST(ExpansionValve, OrificeRelations)
{
  EXPECT_DOUBLE_EQ(TExpansionValve::OrificeFlow(1000, 31.6, 2), 31.6 * std::sqrt(2000));
  EXPECT_DOUBLE_EQ(TExpansionValve::OrificeDP(1000, 31.6, 31.6 * std::sqrt(2000)), 2);
  // A missing orifice has no pressure drop. A coefficient as small as 1e-13 counts as missing too;
  // dividing by it would give (500 / 1e-13)^2 / 1000 = 2.5e28 bar and swamp the other drops.
  EXPECT_DOUBLE_EQ(TExpansionValve::OrificeDP(1000, 0, 500), 0);
  EXPECT_DOUBLE_EQ(TExpansionValve::OrificeDP(1000, 1e-13, 500), 0);
}

// Three orifices in series pass what the valve's Kv passes; without the inlet orifice the seat and
// the outlet orifice pass more.
TEST(ExpansionValve, SeriesIdentityOfTheOrificeSearches)
{
  TOrificeValve valve;
  SetSeriesCase(valve);
  valve.SetIgnoreInletKv(false);
  valve.PrepareOrificeKv();
  EXPECT_NEAR(valve.KvExp()[0], 161, 1e-12);
  EXPECT_NEAR(valve.KvExp()[2], 161, 1e-12);
  // The seat is raised so that the whole series gives 31.6: 1 / 31.6^2 less 2 / 161^2 leaves
  // 0.000924, hence about 32.89. Otherwise the outer orifices would count twice, once in the
  // valve's Kv and once on their own.
  EXPECT_NEAR(valve.KvExp()[1], 1 / std::sqrt(1 / Sqr(31.6) - 2 / Sqr(161)), 1e-12);
  const double three = valve.OrificeMassFlow();
  EXPECT_NEAR(three, 1413.19, 0.005);
  EXPECT_NEAR(three, 31.6 * std::sqrt(1000 * 2.0), 1e-9);
  EXPECT_LT(valve.NumIter(), 20);

  // KvExp is kept from the preparation above, so the seat stays at 32.89 and just the inlet's
  // resistance goes: 32.89 and 161 in series make about 32.23, times sqrt(2000) gives 1441.23.
  valve.SetIgnoreInletKv(true);
  const double two = valve.OrificeMassFlow();
  EXPECT_NEAR(two, 1441.23, 0.005);
  EXPECT_NEAR(two, Series({valve.KvExp()[1], 161}) * std::sqrt(2000.0), 1e-9);
}

// An outer orifice without a coefficient is no restriction; a seat without one passes nothing.
TEST(ExpansionValve, MissingOrificesLeaveTheSeries)
{
  struct TCase
  {
    TValveArray Areas;
    bool IgnoreInletKv;
    std::vector<double> SeriesK;  // besides the seat of Kv 1
  };
  const TCase cases[] = {
    {{0, 0, 0}, false, {}},       {{0, 0, 100}, false, {161}},
    {{100, 0, 0}, false, {161}},  {{100, 0, 100}, false, {161, 161}},
    {{100, 0, 100}, true, {161}}, {{100, 0, 0}, true, {}},
  };
  for (const TCase& c : cases) {
    TOrificeValve valve;
    SetSeriesCase(valve);
    valve.SetAExp(c.Areas);
    valve.SetIgnoreInletKv(c.IgnoreInletKv);
    valve.PrepareOrificeKv();
    std::vector<double> k = c.SeriesK;
    // The seat's coefficient depends on the outer orifices it was corrected for, so it is read
    // back from the valve and not assumed to be 31.6.
    k.push_back(valve.KvExp()[1]);
    const double flow = valve.OrificeMassFlow();
    EXPECT_NEAR(flow, Series(k) * std::sqrt(2000.0), 1e-6 * flow) << c.Areas[0] << " " << c.Areas[2];
    EXPECT_TRUE(std::isfinite(flow));
  }
  TOrificeValve closed;
  SetSeriesCase(closed);
  closed.SetKv_100(0);
  closed.PrepareOrificeKv();
  EXPECT_DOUBLE_EQ(closed.OrificeMassFlow(), 0);
  closed.SetIgnoreInletKv(false);
  EXPECT_DOUBLE_EQ(closed.OrificeMassFlow(), 0);
}

TEST(ExpansionValve, SeatCoefficientFromTheSubcooling)
{
  struct TCase
  {
    double T_in;
    double Ratio;  // subcooling ratio s
  };
  // Bubble points 280 K at the inlet, 270 K at the outlet.
  const TCase cases[] = {{280, 0}, {281, 0}, {275, 0.5}, {270, 1}, {260, 1}};
  for (const TCase& c : cases) {
    TOrificeValve valve;
    valve.SetKv_100(1);
    valve.SetInlet(c.T_in, 0, 0, 280, 270);
    valve.PrepareOrificeKv();
    // The ratio is (280 - T) / (280 - 270) held to 0..1, so 281 K gives 0 and 260 K gives 1. At
    // 275 K, 0.5^15 is about 0.00003 and the seat stays near 0.72 * 31.6 = 22.75; the high power
    // keeps the reduction almost complete until the liquid is close to fully subcooled.
    EXPECT_NEAR(valve.KvExp()[1], (0.72 + 0.28 * std::pow(c.Ratio, 15)) * 31.6, 1e-12) << c.T_in;
  }
  // Outer orifices that alone pass less than the valve's Kv leave the seat unreduced.
  TOrificeValve narrow;
  narrow.SetKv_100(1);
  // The outer K are 1.61 each, so their 2 / 1.61^2 = 0.77 exceeds the 0.001 that belongs to Kv 1.
  // The remainder for the seat would be negative and have no square root, hence the plain 31.6.
  narrow.SetAExp({1, 0, 1});
  narrow.SetCdExp({1, 1, 1});
  narrow.SetForceEpsilon1Phase(true);
  narrow.PrepareOrificeKv();
  EXPECT_DOUBLE_EQ(narrow.KvExp()[1], 31.6);
}

TEST(ExpansionValve, NegativeSeatCoefficientCarriesTheExpansionFactor)
{
  T3OrificeExpansionValve valve;
  valve.SetAExp({10, 20, 30});
  // A negative seat value does two things: its magnitude becomes Eps_0 and also serves as the flow
  // coefficient below, while CdExp still returns it with the sign.
  valve.SetCdExp({0.9, -0.65, 0.8});
  EXPECT_DOUBLE_EQ(valve.Eps_0(), 0.65);
  EXPECT_DOUBLE_EQ(valve.CdExp()[1], -0.65);
  // With the model off the seat is computed from its area like the outer orifices, 1.61 * 0.65 *
  // 20 = 20.93. The Kv of 5, which would give 158, has no say.
  valve.SetEpsilonModel(false);
  valve.SetKv_100(5);
  valve.PrepareOrificeKv();
  EXPECT_DOUBLE_EQ(valve.KvExp()[0], 1.61 * 0.9 * 10);
  EXPECT_DOUBLE_EQ(valve.KvExp()[1], 1.61 * 0.65 * 20);
  EXPECT_DOUBLE_EQ(valve.KvExp()[2], 1.61 * 0.8 * 30);
  valve.SetCdExp({1, 0.5, 1});
  EXPECT_DOUBLE_EQ(valve.Eps_0(), 0.65);
}

TEST(ExpansionValve, CapacityFromTheOrificeFlow)
{
  TOrificeValve valve;
  SetSeriesCase(valve);
  valve.SetAExp({0, 0, 0});
  const double full = 31.6 * std::sqrt(2000.0);
  valve.SetMinCapacityPct(10);
  valve.SetQe_wanted(5000);
  // Half the full flow of about 1413 is 50 % load. The 5000 wanted at that load scale to 5000 /
  // 0.5 = 10000 at most and, with the 10 % minimum, to 1000 at least.
  valve.SetState(full / 2, 1000, 12, 10);
  valve.CalcCap(false);
  EXPECT_NEAR(valve.m_dot_max(), full, 1e-9);
  EXPECT_NEAR(valve.m_dot_min(), full / 10, 1e-9);
  EXPECT_NEAR(valve.CapacityPct(), 50, 1e-9);
  EXPECT_NEAR(valve.MaxCapacity(), 10000, 1e-6);
  EXPECT_NEAR(valve.MinCapacity(), 1000, 1e-6);
  EXPECT_TRUE(valve.WarnValue().Count() == 0);

  // With true the capacities come out as mass flows and Qe_wanted plays no part.
  valve.CalcCap(true);
  EXPECT_NEAR(valve.MaxCapacity(), full, 1e-9);
  EXPECT_NEAR(valve.MinCapacity(), full / 10, 1e-9);

  // 150 % of the maximum here, then 5 % against a minimum of 10 %. Comparing the whole code list
  // also shows that the first warning does not linger into the next calculation.
  valve.SetState(1.5 * full, 1000, 12, 10);
  valve.CalcCap(false);
  EXPECT_EQ(Codes(valve.WarnValue()), std::vector<int>{CapacityAboveMaximumWarning});
  valve.SetState(0.05 * full, 1000, 12, 10);
  valve.CalcCap(false);
  EXPECT_EQ(Codes(valve.WarnValue()), std::vector<int>{CapacityBelowMinimumWarning});
}

// No inlet flow is no load, not an infinite maximum capacity; equal pressures pass nothing.
TEST(ExpansionValve, NoFlowAndNoPressureDifference)
{
  TOrificeValve valve;
  SetSeriesCase(valve);
  valve.SetAExp({0, 0, 0});
  valve.SetQe_wanted(5000);
  valve.SetMinCapacityPct(10);
  // Scaling 5000 by a load of 0 would divide by zero, so the maximum falls back to the mass flow
  // of about 1413.
  valve.SetState(0, 1000, 12, 10);
  valve.CalcCap(false);
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), 0);
  EXPECT_NEAR(valve.MaxCapacity(), 31.6 * std::sqrt(2000.0), 1e-9);
  EXPECT_NEAR(valve.MinCapacity(), valve.m_dot_min(), 1e-12);
  EXPECT_TRUE(std::isfinite(valve.MaxCapacity()));

  // The percentage must be 0 and not 500 / 0. MaxCapacity still holds the result of the
  // calculation before, so after a case like this it does not describe the current state.
  valve.SetState(500, 1000, 10, 10);
  valve.CalcCap(false);
  EXPECT_DOUBLE_EQ(valve.m_dot_max(), 0);
  EXPECT_DOUBLE_EQ(valve.m_dot_min(), 0);
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(valve.MinCapacity(), 0);
  EXPECT_NEAR(valve.MaxCapacity(), 31.6 * std::sqrt(2000.0), 1e-9);  // kept
}

TEST(ExpansionValve, FlowAgainstThePressureDifferenceIsReported)
{
  TOrificeValve valve;
  SetSeriesCase(valve);
  // The outlet is 2 bar above the inlet, where the square root has no real value. The caller gets
  // an exception and not a NaN, with two orifices as with three.
  valve.SetState(500, 1000, 10, 12);
  EXPECT_THROW(valve.CalcCap(false), EMathError);
  valve.SetIgnoreInletKv(false);
  EXPECT_THROW(valve.CalcCap(false), EMathError);
}

// Before CalculationStart there is no refrigerant to ask for the densities.
TEST(ExpansionValve, OrificeFlowWithoutRefrigerantIsRefused)
{
  // Geometry and state are complete and this probe gets no ConstantDensity, which leaves the
  // absent refrigerant as the reason for the refusal.
  TStateProbe<T3OrificeExpansionValve> valve;
  valve.SetKv_100(1);
  valve.SetAExp({100, 0, 100});
  valve.SetCdExp({1, 1, 1});
  valve.SetForceEpsilon1Phase(true);
  valve.SetState(100, 1000, 12, 10);
  EXPECT_THROW(valve.CalcCap(false), std::logic_error);
  valve.CalculationStart(nullptr, ltLiquidLine);
  EXPECT_EQ(valve.Refrig(), nullptr);
  EXPECT_THROW(valve.CalcCap(false), std::logic_error);
}

// A density that jumps at 11 bar keeps the split search from agreeing: the replacement search takes
// over after 20 passes and, finding no root either, reports error 5 with a flow that is a number.
class TJumpingDensityValve : public TStateProbe<T3OrificeExpansionValve>
{
protected:
  // No intermediate pressure balances seat and outlet orifice. Above 11 bar the outlet orifice
  // passes over 161 * sqrt(1000) = 5091 and the seat, with K about 32.2, under 1019; at 11 bar or
  // less the outlet orifice passes at most 161 and the seat at least 1019. The two curves jump
  // past each other.
  double OrificeDensity(double P) override { return P > 11 ? 1000 : 1; }
};

TEST(ExpansionValve, ReplacementSearchAfterTheSplitPasses)
{
  TJumpingDensityValve valve;
  valve.SetKv_100(1);
  valve.SetAExp({0, 0, 100});
  valve.SetCdExp({1, 1, 1});
  valve.SetForceEpsilon1Phase(true);
  valve.SetState(100, 1000, 12, 10);
  valve.CalcCap(true);
  EXPECT_EQ(valve.NumIter(), 20);
  EXPECT_TRUE(valve.ErrValue().HasWarning(NoOrificeFlowError));
  EXPECT_TRUE(std::isfinite(valve.m_dot_max()));
  EXPECT_GT(valve.m_dot_max(), 0);
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need the built-in CO2
// have a suite name of their own.
class ExpansionValveCO2 : public BuiltInCO2Test
{
};

// Saturated CO2 liquid flashes through the orifices: the flow is well below the closed form at the
// inlet density, and the splits it ends with fit the densities at the intermediate pressures.
TEST_F(ExpansionValveCO2, FlashingLiquidThroughThreeOrifices)
{
  TTestWrapper co2("R744");
  const double t1 = 268.15;
  // The refrigerant wrapper works in Pa and the valve in bar, hence the factor 1e5 wherever the
  // two meet.
  const double p1 = co2->PBubT(t1) / 1e5;
  const double p2 = co2->PDewT(243.15) / 1e5;
  const double h1 = co2->HBubT(t1);
  const double rho1 = 1 / co2->VBubT(t1);
  T3OrificeExpansionValve valve;
  // The coefficients then come straight from the areas, 32.2, 16.1 and 32.2. Flashing acts through
  // the density alone and is not counted again by the expansion factor.
  valve.SetEpsilonModel(false);
  valve.SetIgnoreInletKv(false);
  valve.SetAExp({20, 10, 20});
  valve.SetCdExp({1, 1, 1});
  valve.CalculateCapacity(co2.get(), 100, rho1, p1, t1, h1, t1, p2, co2->TBubP(p2 * 1e5));
  ASSERT_EQ(valve.ErrValue().Count(), 0);
  EXPECT_LT(valve.NumIter(), 20);

  const double m = valve.m_dot_max();
  const double k0 = 1.61 * 20;
  const double k1 = 1.61 * 10;
  const double dP = p1 - p2;
  const double closed = Series({k0, k1, k0}) * std::sqrt(rho1 * dP);
  EXPECT_LT(m, 0.9 * closed);

  // Rebuilds the drops in flow order from the flow found. An orifice uses the density at the
  // pressure in front of it, taken at the inlet enthalpy because throttling leaves that unchanged.
  // The sum has to return the full pressure difference within 0.5 %.
  const double dp0 = Sqr(m / k0) / rho1;
  const double rhoA = co2->RhoPH((p1 - dp0) * 1e5, h1);
  const double dp1 = Sqr(m / k1) / rhoA;
  const double rhoB = co2->RhoPH((p1 - dp0 - dp1) * 1e5, h1);
  const double dp2 = Sqr(m / k0) / rhoB;
  EXPECT_NEAR(dp0 + dp1 + dp2, dP, 0.005 * dP);
  EXPECT_NEAR(valve.Rho()[2], co2->RhoPH(p2 * 1e5, h1), 1e-9);
  EXPECT_NEAR(valve.CapacityPct(), 100 * 100 / m, 1e-9);

  // This call takes no inlet flow; the maximum it finds becomes the inlet flow as well.
  valve.CalculateMaxCapacity(co2.get(), rho1, p1, t1, h1, t1, p2, co2->TBubP(p2 * 1e5));
  EXPECT_DOUBLE_EQ(valve.m_dot()[1], valve.m_dot_max());
  EXPECT_NEAR(valve.m_dot_max(), m, 1e-9 * m);
}

TEST_F(ExpansionValveCO2, CheckInletWarnsOfATwoPhaseInlet)
{
  TRefrigerationSystem dry;
  dry.OpCond().SetRefrigerant("R744");
  TRefrigerationSystem transcritical;
  transcritical.OpCond().SetRefrigerant("R744");
  transcritical.OpCond().SetSystemType(stTranscritical);
  struct TCase
  {
    TRefrigerationSystem* System;
    TLineType Line;
    double X;
    double P;
    bool Warns;
  };
  // The quality must lie strictly between 0 and 1 to warn. In the transcritical system the
  // receiver line warns at 40 bar but not at 80, which is above CO2's critical pressure of about
  // 74 bar, and the liquid line stays silent. A null system is accepted and gives the same result
  // as the plain one.
  const TCase cases[] = {
    {&dry, ltLiquidLine, 0.2, 40, true},
    {&dry, ltHGDefrostDrainLine, 0.2, 40, false},
    {&dry, ltLiquidLine, 0, 40, false},
    {&dry, ltLiquidLine, 1, 40, false},
    {&transcritical, ltTCReceiverInLine, 0.2, 40, true},
    {&transcritical, ltTCReceiverInLine, 0.2, 80, false},
    {&transcritical, ltLiquidLine, 0.2, 40, false},
    {nullptr, ltLiquidLine, 0.2, 40, true},
  };
  for (const TCase& c : cases) {
    TStateProbe<T3OrificeExpansionValve> valve;
    valve.SetState(0, 0, c.P, 10);
    valve.SetInlet(0, 0, c.X, 0, 0);
    valve.CheckInlet(c.System, c.Line);
    EXPECT_EQ(valve.WarnValue().HasWarning(TwoPhaseInletWarning), c.Warns) << c.Line << " " << c.X << " " << c.P;
  }
  // Appended directly: also when warnings are ignored, and once more when listed already.
  TStateProbe<T3OrificeExpansionValve> valve;
  valve.SetInlet(0, 0, 0.5, 0, 0);
  valve.SetWarnIgnore(true);
  valve.CheckInlet(&dry, ltLiquidLine);
  valve.CheckInlet(&dry, ltLiquidLine);
  EXPECT_EQ(Codes(valve.WarnValue()), (std::vector<int>{TwoPhaseInletWarning, TwoPhaseInletWarning}));
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 0);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 0);
}

TEST_F(ExpansionValveCO2, CalculationStartTakesTheSystemsRefrigerant)
{
  TRefrigerationSystem system;
  system.OpCond().SetRefrigerant("R744");
  system.OpCond().EvapOpCond().SetTe(238.15);
  system.OpCond().CondOpCond().SetTc(268.15);
  // The cycle has to be calculated before CalculationStart, which takes the valve's state from the
  // system. The ASSERT stops the test here because the checks below mean nothing without that
  // state.
  ASSERT_TRUE(system.CycleCalculation(ltLiquidLine, nullptr, 0.7));
  TControlValve valve;
  valve.SetKv_100(0.05);
  // Zero areas leave the seat as the single restriction, with K at most 31.6 * 0.05 = 1.58, so the
  // flow has a closed form.
  valve.SetAExp({0, 0, 0});
  valve.CalculationStart(&system, ltLiquidLine);
  EXPECT_EQ(valve.Refrig(), system.OpCond().Refrig());
  valve.CalcCap(true);
  // From the liquid line's subcooled liquid to the evaporator: the seat alone, fully subcooled
  // (s = 1 when the liquid is colder than the outlet's bubble point).
  const double s = std::clamp((valve.TBub()[1] - valve.T()[1]) / (valve.TBub()[1] - valve.TBub()[2]), 0.0, 1.0);
  const double k1 = (0.72 + 0.28 * std::pow(s, 15)) * 31.6 * 0.05;
  EXPECT_NEAR(valve.m_dot_max(), k1 * std::sqrt(valve.Rho()[1] * (valve.P()[1] - valve.P()[2])), 1e-9);
}

// The float valve: a bleed limits the flow to the total flow whose vapour share it passes.
TEST_F(ExpansionValveCO2, FloatValveBleedLimit)
{
  TTestWrapper co2("R744");
  const double p1 = 30;
  const double p2 = 15;
  const double pa = p1 * 1e5;
  const double x = 0.3;
  const double h1 = co2->HPX(pa, x);
  const double tBub1 = co2->TBubP(pa);
  const double tBub2 = co2->TBubP(p2 * 1e5);
  auto prepare = [&](TStateProbe<TFloatExpansionValve>& valve, double KvBleed) {
    valve.SetKv_100(0.5);
    valve.SetKv_bleed(KvBleed);
    valve.SetRefrig(co2.get());
    valve.SetState(200, co2->RhoPH(pa, h1), p1, p2);
    valve.SetInlet(co2->TPX(pa, x), h1, x, tBub1, tBub2);
  };
  TStateProbe<TFloatExpansionValve> free;
  // A Kv_bleed of 0 means no limit, not a shut bleed that blocks the valve.
  prepare(free, 0);
  free.CalcCap(true);
  // A two-phase inlet is taken at its liquid density.
  EXPECT_NEAR(free.m_dot_max(), 0.72 * 31.6 * 0.5 * std::sqrt((p1 - p2) / co2->VBubP(pa)), 1e-6);

  TStateProbe<TFloatExpansionValve> limited;
  prepare(limited, 0.05);
  limited.CalcCap(true);
  // Rebuilds the bleed path as a valve of its own: 13 is the default A_bleed, and the inlet is
  // saturated vapour at p1.
  T3OrificeExpansionValve bleed;
  bleed.SetAExp({13, 1, 13});
  bleed.SetCdExp({1, 1, 1});
  bleed.SetKv_100(0.05);
  bleed.SetIgnoreInletKv(false);
  bleed.SetForceEpsilon1Phase(true);
  bleed.CalculateCapacity(co2.get(), 200, 1 / co2->VDewP(pa), p1, co2->TDewP(pa), co2->HDewP(pa), tBub1, p2, tBub2);
  // The bleed carries the vapour, which is the share x of the total, so the total is bleed flow /
  // x. At x = 0.3 a bleed flow of 30 would allow 100.
  const double limit = bleed.m_dot_max() / co2->XPH(pa, h1);
  ASSERT_LT(limit, free.m_dot_max());
  EXPECT_NEAR(limited.m_dot_max(), limit, 1e-9 * limit);
  EXPECT_NEAR(limited.CapacityPct(), 100 * 200 / limit, 1e-9);
  EXPECT_NEAR(limited.MaxCapacity(), limit, 1e-9 * limit);
}

TEST_F(ExpansionValveCO2, FloatValveLowersItsInletByDP_0AndWarnsOfALightInlet)
{
  TTestWrapper co2("R744");
  const double pa = 30e5;
  const double h1 = co2->HBubP(pa) - 20000;
  TStateProbe<TFloatExpansionValve> valve;
  valve.SetKv_100(0.5);
  valve.SetDP_0(3);
  valve.SetMinRho(2000);
  valve.SetRefrig(co2.get());
  const double rho1 = co2->RhoPH(pa, h1);
  const double t1 = co2->TPH(pa, h1);
  valve.SetState(100, rho1, 30, 15);
  valve.SetInlet(t1, h1, 0, co2->TBubP(pa), co2->TBubP(15e5));
  valve.CalcCap(true);
  // The seat sees 27 to 15 bar at the density of 27 bar.
  const double s27 = std::clamp((co2->TBubP(27e5) - co2->TBubH(h1)) / (co2->TBubP(27e5) - co2->TBubP(15e5)), 0.0, 1.0);
  const double k1 = (0.72 + 0.28 * std::pow(s27, 15)) * 31.6 * 0.5;
  EXPECT_NEAR(valve.m_dot_max(), k1 * std::sqrt(co2->RhoPH(27e5, h1) * 12), 1e-6);
  // The inlet is lowered just for the calculation. Were it not put back, a second CalcCap would
  // take the 3 bar off again.
  EXPECT_DOUBLE_EQ(valve.P()[1], 30);
  EXPECT_DOUBLE_EQ(valve.Rho()[1], rho1);
  EXPECT_DOUBLE_EQ(valve.T()[1], t1);
  ASSERT_TRUE(valve.WarnValue().HasWarning(InletDensityBelowMinimumWarning));
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(valve.WarnValue().Count() - 1).Value, rho1);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(valve.WarnValue().Count() - 1).Limit, 2000);

  // Lowered below the outlet the inlet has no orifice flow; the failed calculation keeps the inlet.
  valve.SetDP_0(20);
  // 30 - 20 = 10 bar lies under the outlet's 15, so the calculation ends in an exception, and the
  // inlet has to be restored on that way out too.
  EXPECT_THROW(valve.CalcCap(true), EInvalidOp);
  EXPECT_DOUBLE_EQ(valve.P()[1], 30);
  EXPECT_DOUBLE_EQ(valve.Rho()[1], rho1);
  EXPECT_DOUBLE_EQ(valve.T()[1], t1);
  EXPECT_DOUBLE_EQ(valve.TBub()[1], co2->TBubP(pa));
}

TEST(ExpansionValve, CopiesKeepTheirClassAndTheSharedData)
{
  TFloatExpansionValve source;
  source.SetProductID("Float 40");
  source.SetKv_100(4);
  source.SetQe_wanted(1200);
  source.SetAExp({1, 2, 3});
  source.SetCdExp({0.7, -0.6, 0.8});
  // Has to follow SetCdExp, which derives an Eps_0 of 0.6 from the negative seat value; in the
  // other order the 0.5 would be lost.
  source.SetEps_0(0.5);
  source.SetEpsPower(12);
  source.SetEpsilonModel(false);
  source.SetIgnoreInletKv(false);
  source.SetForceEpsilon1Phase(true);
  source.SetKv_bleed(0.2);
  source.SetA_bleed(9);
  source.SetMinRho(300);
  const auto copy = source.CreateCopy();
  auto& valve = dynamic_cast<TFloatExpansionValve&>(*copy);
  EXPECT_EQ(valve.ClassName(), "TFloatExpansionValve");
  EXPECT_DOUBLE_EQ(valve.Qe_wanted(), 1200);
  EXPECT_EQ(valve.AExp(), (TValveArray{1, 2, 3}));
  EXPECT_EQ(valve.CdExp(), (TValveArray{0.7, -0.6, 0.8}));
  EXPECT_DOUBLE_EQ(valve.Eps_0(), 0.5);
  EXPECT_DOUBLE_EQ(valve.EpsPower(), 12);
  EXPECT_FALSE(valve.EpsilonModel());
  // This flag and the next return to their defaults, so code that relies on them must set them
  // again on the copy. Compare finds the two valves equal all the same.
  EXPECT_TRUE(valve.IgnoreInletKv());  // not copied
  EXPECT_FALSE(valve.ForceEpsilon1Phase());
  EXPECT_DOUBLE_EQ(valve.Kv_bleed(), 0.2);
  EXPECT_DOUBLE_EQ(valve.A_bleed(), 9);
  EXPECT_DOUBLE_EQ(valve.MinRho(), 300);
  EXPECT_EQ(valve.Compare(source), 0);

  // Filled by push_back because a braced list would copy its elements, and unique_ptr cannot be
  // copied.
  const std::vector<std::unique_ptr<TFrigontaComponent>> copies = [] {
    std::vector<std::unique_ptr<TFrigontaComponent>> result;
    result.push_back(TExpansionValve().CreateCopy());
    result.push_back(T3OrificeExpansionValve().CreateCopy());
    result.push_back(TSolenoidValve().CreateCopy());
    result.push_back(TControlValve().CreateCopy());
    return result;
  }();
  const std::vector<std::string> names = {"TExpansionValve", "T3OrificeExpansionValve", "TSolenoidValve",
                                          "TControlValve"};
  for (std::size_t i = 0; i < copies.size(); ++i)
    EXPECT_EQ(dynamic_cast<TLineComponent&>(*copies[i]).ClassName(), names[i]);
}

TEST(ExpansionValve, CompareByKvOrByTheSeat)
{
  T3OrificeExpansionValve small;
  T3OrificeExpansionValve large;
  small.SetKv_100(1);
  large.SetKv_100(2);
  EXPECT_LT(small.Compare(large), 0);
  EXPECT_GT(large.Compare(small), 0);
  // Without a Kv on one side the seats decide.
  large.SetKv_100(0);
  // With equal coefficients of 1 the areas 10 and 20 settle the order.
  small.SetAExp({0, 10, 0});
  small.SetCdExp({0, 1, 0});
  large.SetAExp({0, 20, 0});
  large.SetCdExp({0, 1, 0});
  EXPECT_LT(small.Compare(large), 0);
  large.SetAExp({0, 10, 0});
  EXPECT_GT(small.Compare(large), 0);  // equal seats: then by Kv_100
}

TEST(ExpansionValve, StorageRoundTrips)
{
  // The base of the family stores nothing beyond a basic valve. The lists below show what its
  // subclasses add; IgnoreInletKv and ForceEpsilon1Phase are not among the keys, so saving does
  // not keep them.
  EXPECT_EQ(StoredKeys(TExpansionValve()), StoredKeys(TBasicValve()));
  EXPECT_EQ((OwnKeys<T3OrificeExpansionValve, TExpansionValve>()),
            (std::vector<std::string>{"AExp_0", "AExp_1", "AExp_2", "CdExp_0", "CdExp_1", "CdExp_2", "EpsilonModel",
                                      "Eps_0", "EpsPower"}));
  EXPECT_EQ((OwnKeys<TFloatExpansionValve, T3OrificeExpansionValve>()),
            (std::vector<std::string>{"A_bleed", "Kv_bleed", "MinRho"}));
  EXPECT_EQ(StoredKeys(TSolenoidValve()), StoredKeys(T3OrificeExpansionValve()));
  EXPECT_EQ(StoredKeys(TControlValve()), StoredKeys(T3OrificeExpansionValve()));

  RoundTrip(TExpansionValve());
  RoundTrip(T3OrificeExpansionValve());
  RoundTrip(TFloatExpansionValve());
  RoundTrip(TSolenoidValve());
  RoundTrip(TControlValve());

  TFloatExpansionValve valve;
  valve.SetProductID("Float 40");
  valve.SetKv_100(4);
  valve.SetAExp({1, 2, 3});
  valve.SetCdExp({0.7, 0.9, 0.8});
  valve.SetEps_0(0.5);  // after SetCdExp: a stored value is not rederived
  // The negative seat value makes Eps_0 0.6 and the next call sets 0.4. Reading 0.4 after loading
  // shows that restoring CdExp with its sign does not push Eps_0 back to 0.6.
  valve.SetCdExp({0.7, -0.6, 0.8});
  valve.SetEps_0(0.4);
  valve.SetEpsPower(12);
  valve.SetEpsilonModel(false);
  valve.SetKv_bleed(0.2);
  valve.SetA_bleed(9);
  valve.SetMinRho(300);
  const auto loaded = RoundTrip(valve);
  EXPECT_EQ(loaded->CdExp(), (TValveArray{0.7, -0.6, 0.8}));
  EXPECT_DOUBLE_EQ(loaded->Eps_0(), 0.4);
  EXPECT_DOUBLE_EQ(loaded->A_bleed(), 9);

  TSolenoidValve solenoid;
  solenoid.SetAExp({0, 5, 0});
  solenoid.SetEpsilonModel(false);
  EXPECT_EQ(RoundTrip(solenoid)->AExp(), (TValveArray{0, 5, 0}));

  TExpansionValve expansion;
  expansion.SetProductID("Expansion 3");
  expansion.SetKv_100(0.3);
  expansion.SetDP_100(4);
  EXPECT_DOUBLE_EQ(RoundTrip(expansion)->Kv_100(), 0.3);
  T3OrificeExpansionValve orifice;
  orifice.SetKv_100(1.5);
  orifice.SetAExp({4, 0, 8});
  orifice.SetCdExp({0.6, 0, 0.7});
  orifice.SetEpsPower(9);
  EXPECT_DOUBLE_EQ(RoundTrip(orifice)->EpsPower(), 9);
  TControlValve control;
  control.SetKv_100(2.2);
  control.SetEpsilonModel(false);
  EXPECT_FALSE(RoundTrip(control)->EpsilonModel());
}

}  // namespace

}  // namespace trellisor
