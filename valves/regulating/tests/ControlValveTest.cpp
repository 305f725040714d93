#include "valves/regulating/ControlValve.h"

#include "linecomponents/numeric/MathErrors.h"
#include "valves/ValveMessageCodes.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using TProbe = TOrificeProbe<TDirectOperatedControlValve>;

// Flow of Kv 1 from 12 to 10 bar at density 1000.
const double KvFlow = 31.6 * std::sqrt(2000.0);

// Kv_100 2 with a linear opening curve, no outer orifices, stable from 20 % opening, spindle turns
// 1 to 6; liquid of density 1000 from 12 to 10 bar: the flow at opening x is 2 x KvFlow.
void SetLinearValve(TProbe& valve, double m_in)
{
  valve.ConstantDensity = 1000;
  valve.SetKv_100(2);
  valve.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  valve.SetForceEpsilon1Phase(true);
  valve.SetH_min(0.2);
  valve.SetInitialSpindleTurns(1);
  valve.SetMaxSpindleTurns(6);
  valve.SetP_sat(5);
  valve.SetP_crit(50);
  valve.SetState(m_in, 1000, 12, 10);
}

TEST(DirectOperatedControlValve, NewValve)
{
  TDirectOperatedControlValve valve;
  EXPECT_EQ(valve.ClassName(), "TDirectOperatedControlValve");
  EXPECT_DOUBLE_EQ(valve.DefaultOpening(), 0.8);
  EXPECT_DOUBLE_EQ(valve.H_min(), 0);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 0);
  EXPECT_TRUE(valve.CanBeExpansionValve());
  EXPECT_TRUE(valve.EpsilonModel());
}

TEST(DirectOperatedControlValve, KvAndSpindleTurnsOfAnOpening)
{
  struct TCase
  {
    double OD;
    double Kv;
    double Turns;
    bool Warns;
  };
  const TCase cases[] = {{1, 2, 6, false}, {0, 0, 1, true}, {0.1, 0.2, 1.5, true}, {0.5, 1, 3.5, false}};
  for (const TCase& c : cases) {
    TProbe valve;
    SetLinearValve(valve, 0);
    EXPECT_DOUBLE_EQ(valve.CalcKvValue(c.OD), c.Kv) << c.OD;
    EXPECT_DOUBLE_EQ(valve.KvCalculated(), c.Kv);
    EXPECT_DOUBLE_EQ(valve.SpindleTurns(), c.Turns);
    EXPECT_EQ(valve.WarnValue().HasWarning(OpeningBelowMinimumWarning), c.Warns && c.OD > 0) << c.OD;
  }
  TProbe valve;
  SetLinearValve(valve, 0);
  valve.CalcKvValue(0.1);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 10);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 20);

  // Kv_min reads the Kv at H_min and leaves turns and KvCalculated alone.
  valve.CalcKvValue(0.5);
  EXPECT_DOUBLE_EQ(valve.Kv_min(), 0.4);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 3.5);
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 1);

  // The limit: turns not below the initial ones, Kv within 0..Kv_100.
  valve.SetOpeningCurve({-1, 0, 0, 0, 0, 3});
  valve.CalcKvValue(-0.5);
  valve.LimitKvCalculated();
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 1);
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 0);
  valve.CalcKvValue(0.99);
  valve.LimitKvCalculated();
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 2);
}

TEST(DirectOperatedControlValve, SpindleTurnsSetTheOpening)
{
  TDirectOperatedControlValve valve;
  valve.SetInitialSpindleTurns(1);
  valve.SetMaxSpindleTurns(6);
  struct TCase
  {
    double Turns;
    double Stored;
    double Opening;
  };
  for (const TCase& c : {TCase{3.5, 3.5, 0.5}, TCase{10, 6, 1}, TCase{0, 1, 0}}) {
    valve.SetSpindleTurns(c.Turns);
    EXPECT_DOUBLE_EQ(valve.SpindleTurns(), c.Stored);
    EXPECT_DOUBLE_EQ(valve.OpeningDegree(), c.Opening);
  }
  // Without spindle travel the turns say nothing about the opening.
  valve.SetOpeningDegree(0.3);
  valve.SetMaxSpindleTurns(1);
  valve.SetSpindleTurns(5);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 1);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.3);
}

TEST(DirectOperatedControlValve, OpeningForTheInletFlow)
{
  struct TCase
  {
    double Share;  // of the flow at full opening
    double Opening;
    double Turns;
    std::vector<int> Warnings;
  };
  const TCase cases[] = {
    {1.2, 1, 6, {23}}, {1, 1, 6, {}}, {0.6, 0.6, 4, {}}, {0.25, 0.25, 2.25, {}}, {0.1, 0.1, 1.5, {4}},
  };
  for (const TCase& c : cases) {
    TProbe valve;
    const double full = 2 * KvFlow;
    SetLinearValve(valve, c.Share * full);
    valve.SetQe_wanted(7000);
    valve.CalcCap(false);
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9);
    EXPECT_NEAR(valve.m_dot_min(), 0.2 * full, 1e-9);
    EXPECT_NEAR(valve.CapacityPct(), 100 * c.Share, 1e-9);
    EXPECT_NEAR(valve.MaxCapacity(), 7000 / c.Share, 1e-6);
    EXPECT_NEAR(valve.MinCapacity(), 0.2 * 7000 / c.Share, 1e-6);
    EXPECT_NEAR(valve.OpeningDegree(), c.Opening, 1e-3 * c.Opening) << c.Share;
    EXPECT_NEAR(valve.SpindleTurns(), c.Turns, 5e-3) << c.Share;
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Share;
    EXPECT_EQ(valve.ErrValue().Count(), 0);
  }
  TProbe valve;
  SetLinearValve(valve, 0.1 * 2 * KvFlow);
  valve.CalcCap(true);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 10);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 20);
  EXPECT_NEAR(valve.MaxCapacity(), 2 * KvFlow, 1e-9);
}

// No inlet flow: no load, closed, no messages, finite capacities; a valve that passes nothing rests
// closed with the zero results.
TEST(DirectOperatedControlValve, NoFlowAndNoValve)
{
  TProbe valve;
  SetLinearValve(valve, 0);
  valve.SetQe_wanted(7000);
  valve.SetMinCapacityPct(5);
  valve.CalcCap(false);
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 1);
  EXPECT_NEAR(valve.MaxCapacity(), 2 * KvFlow, 1e-9);
  EXPECT_NEAR(valve.MinCapacity(), 0.4 * KvFlow, 1e-9);
  EXPECT_EQ(valve.WarnValue().Count() + valve.ErrValue().Count(), 0);

  TProbe closed;
  SetLinearValve(closed, 100);
  closed.SetKv_100(0);
  closed.CalcCap(false);
  EXPECT_DOUBLE_EQ(closed.m_dot_max(), 0);
  EXPECT_DOUBLE_EQ(closed.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(closed.OpeningDegree(), 0);
  EXPECT_TRUE(std::isfinite(closed.MinCapacity()));
}

// The flows at full opening and at H_min are searched once per inlet and outlet state.
TEST(DirectOperatedControlValve, CapacityCallsShareTheCachedOrificeSearches)
{
  TProbe valve;
  SetLinearValve(valve, 10 * KvFlow);
  valve.SetAExp({0, 0, 100});
  valve.SetCdExp({1, 1, 1});
  valve.CalcCap(true);
  const int first = valve.DensityCalls;
  EXPECT_GT(first, 0);
  const double mMax = valve.m_dot_max();
  valve.CalcCap(true);
  EXPECT_EQ(valve.DensityCalls, first);
  EXPECT_DOUBLE_EQ(valve.m_dot_max(), mMax);
  EXPECT_DOUBLE_EQ(valve.MDotMaxStored(), mMax);

  valve.SetState(10 * KvFlow, 1000, 12, 9);
  valve.CalcCap(true);
  EXPECT_GT(valve.DensityCalls, first);
  EXPECT_GT(valve.m_dot_max(), mMax);

  // New valve data make the stored flows stale.
  const int before = valve.DensityCalls;
  TDirectOperatedControlValve larger;
  larger.Assign(valve);
  larger.SetKv_100(3);
  valve.Assign(larger);
  valve.CalcCap(true);
  EXPECT_GT(valve.DensityCalls, before);
}

// A valve whose data change through the setters at the same state does not keep the flows of its old
// data: a size search that steps one valve through its Kv values sees each size's own capacity.
TEST(DirectOperatedControlValve, DataChangedThroughTheSettersAreSearchedAgain)
{
  // The seat of Kv x with the outlet orifice of K 161 (100 mm2), 12 to 10 bar at density 1000.
  const auto seriesFlow = [](double Kv) {
    return std::sqrt(2000.0) / std::sqrt(1 / std::pow(31.6 * Kv, 2) + 1 / std::pow(161.0, 2));
  };
  TProbe valve;
  SetLinearValve(valve, 0.5 * KvFlow);
  valve.SetAExp({0, 0, 100});
  valve.SetCdExp({1, 1, 1});
  valve.CalcCap(true);
  EXPECT_NEAR(valve.m_dot_max(), seriesFlow(2), 1e-9);
  EXPECT_NEAR(valve.m_dot_min(), seriesFlow(0.4), 1e-9);
  const int first = valve.DensityCalls;

  valve.SetKv_100(3);
  valve.CalcCap(true);
  EXPECT_NEAR(valve.m_dot_max(), seriesFlow(3), 1e-9);
  EXPECT_NEAR(valve.m_dot_min(), seriesFlow(0.6), 1e-9);
  EXPECT_GT(valve.DensityCalls, first);

  valve.SetH_min(0.4);
  valve.CalcCap(true);
  EXPECT_NEAR(valve.m_dot_max(), seriesFlow(3), 1e-9);
  EXPECT_NEAR(valve.m_dot_min(), seriesFlow(1.2), 1e-9);

  // Without the outlet orifice the seat alone passes the flow.
  valve.SetAExp({0, 0, 0});
  valve.CalcCap(true);
  EXPECT_NEAR(valve.m_dot_max(), 3 * KvFlow, 1e-9);
}

TEST(DirectOperatedControlValve, OpeningForAWantedFlow)
{
  struct TCase
  {
    double Share;
    double Opening;
    std::vector<int> Warnings;
  };
  for (const TCase& c : {TCase{1.5, 1, {23}}, TCase{0.6, 0.6, {}}, TCase{0.1, 0.1, {4}}}) {
    TProbe valve;
    SetLinearValve(valve, 0);
    valve.CalcMdot(c.Share * 2 * KvFlow);
    EXPECT_NEAR(valve.m_dot_max(), 2 * KvFlow, 1e-9);
    EXPECT_NEAR(valve.m_dot_min(), 0.4 * KvFlow, 1e-9);
    EXPECT_NEAR(valve.CapacityPct(), 100 * c.Share, 1e-9);
    EXPECT_NEAR(valve.OpeningDegree(), c.Opening, 1e-4) << c.Share;
    EXPECT_DOUBLE_EQ(valve.m_dot()[1], c.Share * 2 * KvFlow);
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Share;
    EXPECT_EQ(valve.ErrValue().Count(), 0) << c.Share;
  }
  // No wanted flow is no flow, not a search that can never meet a zero tolerance.
  TProbe valve;
  SetLinearValve(valve, 500);
  valve.CalcMdot(0);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 1);
  EXPECT_DOUBLE_EQ(valve.m_dot()[1], 0);
  EXPECT_NEAR(valve.MaxCapacity(), 2 * KvFlow, 1e-9);
  EXPECT_NEAR(valve.MinCapacity(), 0.4 * KvFlow, 1e-9);
}

TEST(DirectOperatedControlValve, OpeningForAnOutletPressure)
{
  TProbe valve;
  SetLinearValve(valve, 0);
  // 0.8 KvFlow drops 2 bar through Kv 0.8, opening 0.4.
  EXPECT_NEAR(valve.CalcOpeningDegree(ffIncompressible, 0.8 * KvFlow, 1000, 12, 10), 0.4, 1e-5);
  EXPECT_NEAR(valve.SpindleTurns(), 3, 1e-4);
  EXPECT_DOUBLE_EQ(valve.P()[2], 10);
  EXPECT_EQ(valve.CalcIdx(), 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  // Full opening still drops 0.32 bar: 11.9 bar cannot be reached.
  EXPECT_DOUBLE_EQ(valve.CalcOpeningDegree(ffIncompressible, 0.8 * KvFlow, 1000, 12, 11.9), 1);
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{OutletPressureUnreachableError});
}

TEST(DirectOperatedControlValve, FlowOperationsAtTheCurrentOpening)
{
  TProbe valve;
  SetLinearValve(valve, 0);
  valve.SetOpeningDegree(0.5);
  EXPECT_NEAR(valve.MassFlow(ffIncompressible, 1000, 12, 10), KvFlow, 1e-9);
  EXPECT_FALSE(valve.CheckPartlyOpen());
  EXPECT_NEAR(valve.Pout(ffIncompressible, KvFlow, 1000, 12), 10, 1e-4);
  EXPECT_NEAR(valve.DP(ffIncompressible, KvFlow, 1000, 12), 2, 1e-4);
  EXPECT_NEAR(valve.Pin(ffIncompressible, KvFlow, 1000, 10), 12, 1e-4);
  valve.SetState(KvFlow, 1000, 12, 0);
  valve.CalcPout();
  EXPECT_NEAR(valve.P()[2], 10, 1e-4);
}

TEST(DirectOperatedControlValve, CopiesAndStorage)
{
  TDirectOperatedControlValve valve;
  valve.SetProductID("Direct 15");
  valve.SetKv_100(2.5);
  valve.SetAExp({0, 3, 0});
  valve.SetDefaultOpening(0.7);
  valve.SetMaxSpindleTurns(8);
  valve.SetInitialSpindleTurns(0.5);
  valve.SetH_min(0.1);
  valve.SetOpeningCurve({0, 0.5, 0.5, 0, 0, 0});
  const auto copy = valve.CreateCopy();
  auto& copied = dynamic_cast<TDirectOperatedControlValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TDirectOperatedControlValve");
  EXPECT_DOUBLE_EQ(copied.DefaultOpening(), 0.7);
  EXPECT_DOUBLE_EQ(copied.MaxSpindleTurns(), 8);
  EXPECT_DOUBLE_EQ(copied.InitialSpindleTurns(), 0.5);
  EXPECT_DOUBLE_EQ(copied.H_min(), 0.1);

  EXPECT_EQ((OwnKeys<TDirectOperatedControlValve, TControlValve>()),
            (std::vector<std::string>{"DefaultOpening", "MaxSpindleTurns", "InitialSpindleTurns", "H_min"}));
  RoundTrip(valve);
  // Loaded without its keys the default opening reads 0.
  TDirectOperatedControlValve fresh;
  TDataStorage empty(false, "");
  fresh.LoadFromStorage(empty, "Valve", "V_");
  EXPECT_DOUBLE_EQ(fresh.DefaultOpening(), 0);
  RoundTrip(fresh);

  TDirectOperatedControlValve smaller;
  smaller.SetKv_100(1);
  EXPECT_GT(valve.Compare(smaller), 0);
}

// ---- the electronic valve --------------------------------------------------------------------------

TEST(YUZControlValve, CurveByEquationType)
{
  struct TCase
  {
    int EqnType;
    int Index;  // the one coefficient set to Value
    double Value;
    double OD;
    double Ratio;
  };
  const TCase cases[] = {
    {4, 1, 1, 0.3, 0.3},     // at the opening fraction
    {0, 1, 0.01, 0.3, 0.3},  // in percent
    {5, 1, 1, 0.3, 30},      // in percent for every other type
    {4, 20, 1, 0.5, std::pow(0.5, 20)},
    {1, 2, 1e-4, 0.5, 0.25},
  };
  for (const TCase& c : cases) {
    TYUZControlValve valve;
    valve.SetKv_100(2);
    valve.SetEqnType(c.EqnType);
    TYUZOpeningCurve curve{};
    curve[static_cast<std::size_t>(c.Index)] = c.Value;
    valve.SetYUZOpeningCurve(curve);
    EXPECT_NEAR(valve.CalcKvValue(c.OD), 2 * c.Ratio, 1e-12 * std::max(1.0, c.Ratio)) << c.EqnType;
    EXPECT_DOUBLE_EQ(valve.KvCalculated(), valve.CalcKvValue(c.OD));
    EXPECT_DOUBLE_EQ(valve.CalcKvValue(1), 2);
  }
  // Type 3: (c0 + c2 b + c4 b^2 + c6 b^3) / (1 + c1 b + c3 b^2 + c5 b^3 + c7 b^4), b the squared percent.
  TYUZControlValve valve;
  valve.SetKv_100(1);
  valve.SetEqnType(3);
  valve.SetYUZOpeningCurve({0, 1, 1, 0, 0, 0, 0, 1e-8});
  EXPECT_NEAR(valve.CalcKvValue(0.01), 1 / (2 + 1e-8), 1e-15);
  EXPECT_NEAR(valve.CalcKvValue(0.1), 100.0 / (101 + 1e-8 * 1e8), 1e-12);
  EXPECT_EQ(valve.WarnValue().Count(), 0);
  EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 0);
}

// 15,800 kg/h from 20 to 10 bar at density 1000 need Kv 5: half of Kv_100 10 on a linear curve.
TEST(YUZControlValve, SizingExample)
{
  for (int eqnType : {4, 0}) {
    TStateProbe<TYUZControlValve> valve;
    valve.SetKv_100(10);
    valve.SetEqnType(eqnType);
    TYUZOpeningCurve curve{};
    curve[1] = eqnType == 4 ? 1 : 0.01;
    valve.SetYUZOpeningCurve(curve);
    valve.SetState(15800, 1000, 20, 10);
    valve.SetQe_wanted(20000);
    valve.CalcCap(false);
    EXPECT_NEAR(valve.m_dot_max(), 31600, 1e-9);
    EXPECT_NEAR(valve.CapacityPct(), 50, 1e-12);
    EXPECT_NEAR(valve.KvWanted(), 5, 1e-12);
    EXPECT_NEAR(valve.OpeningDegree(), 0.5, 1e-5) << eqnType;
    EXPECT_NEAR(valve.MaxCapacity(), 40000, 1e-6);
    EXPECT_EQ(valve.ErrValue().Count() + valve.WarnValue().Count(), 0);
    valve.SetOpeningDegree(0.5);
    EXPECT_NEAR(valve.MassFlow(ffCompressible, 1000, 20, 10), 15800, 1e-9);
  }
}

TEST(YUZControlValve, OpeningLimitsAndFaults)
{
  auto make = [](TStateProbe<TYUZControlValve>& valve, double m_in) {
    valve.SetKv_100(10);
    valve.SetEqnType(4);
    valve.SetYUZOpeningCurve({0, 1});
    valve.SetH_min(0.6);
    valve.SetState(m_in, 1000, 20, 10);
  };
  TStateProbe<TYUZControlValve> low;
  make(low, 15800);
  low.CalcCap(true);
  EXPECT_NEAR(low.m_dot_min(), 0.6 * 31600, 1e-9);
  EXPECT_EQ(Codes(low.WarnValue()), std::vector<int>{OpeningBelowMinimumWarning});
  EXPECT_NEAR(low.WarnValue().Items(0).Value, 50, 1e-3);
  EXPECT_DOUBLE_EQ(low.WarnValue().Items(0).Limit, 60);

  TStateProbe<TYUZControlValve> high;
  make(high, 40000);
  high.CalcCap(true);
  EXPECT_DOUBLE_EQ(high.OpeningDegree(), 1);

  TStateProbe<TYUZControlValve> none;
  make(none, 0);
  none.CalcCap(false);
  EXPECT_DOUBLE_EQ(none.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(none.OpeningDegree(), 0);
  EXPECT_NEAR(none.MaxCapacity(), 31600, 1e-9);

  // Kv_100 0 has no curve ratio: the zero results, not 0/0.
  TStateProbe<TYUZControlValve> empty;
  make(empty, 1000);
  empty.SetKv_100(0);
  empty.CalcCap(false);
  EXPECT_DOUBLE_EQ(empty.m_dot_max(), 0);
  EXPECT_DOUBLE_EQ(empty.m_dot_min(), 0);
  EXPECT_DOUBLE_EQ(empty.CapacityPct(), 0);

  TStateProbe<TYUZControlValve> reverse;
  make(reverse, 1000);
  reverse.SetState(1000, 1000, 10, 20);
  EXPECT_THROW(reverse.CalcCap(false), EMathError);
}

TEST(YUZControlValve, CopiesAndStorage)
{
  TYUZControlValve valve;
  valve.SetProductID("YUZ 8");
  valve.SetKv_100(8);
  valve.SetEqnType(3);
  TYUZOpeningCurve curve{};
  for (std::size_t i = 0; i < curve.size(); ++i)
    curve[i] = 0.5 + static_cast<double>(i);
  valve.SetYUZOpeningCurve(curve);
  valve.SetH_min(0.05);
  const auto copy = valve.CreateCopy();
  auto& copied = dynamic_cast<TYUZControlValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TYUZControlValve");
  EXPECT_EQ(copied.YUZOpeningCurve(), curve);
  EXPECT_EQ(copied.EqnType(), 3);
  EXPECT_DOUBLE_EQ(copied.H_min(), 0.05);

  std::vector<std::string> keys;
  for (int i = 0; i <= 20; ++i)
    keys.push_back("FYUZOpeningCurve_" + std::to_string(i));
  keys.push_back("EqnType");
  EXPECT_EQ((OwnKeys<TYUZControlValve, TDirectOperatedControlValve>()), keys);
  EXPECT_EQ(RoundTrip(valve)->YUZOpeningCurve(), curve);
  RoundTrip(TYUZControlValve());
}

}  // namespace

}  // namespace trellisor
