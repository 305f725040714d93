/*
 * Checks the constant pressure valve against flows worked out by hand for a liquid of fixed
 * density. With the seat alone the flow is proportional to Kv, so the expected values are mostly
 * shares of the full flow, 2 x KvFlow. The capacity tests set an inlet flow and call CalcCap, the
 * sizing test passes the wanted flow to CalcMdot, and the last test covers copying and storage.
 */
#include "valves/regulating/ConstantPressureValve.h"

#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using TProbe = TOrificeProbe<TConstantPressureValve>;

// Flow of Kv 1 from 12 to 10 bar at density 1000.
const double KvFlow = 31.6 * std::sqrt(2000.0);

// Kv_100 2, Kv_min 0.4, the seat alone, liquid of density 1000 from 12 to 10 bar.
void SetLiquidValve(TProbe& valve, double m_in)
{
  valve.ConstantDensity = 1000;
  valve.SetKv_100(2);
  // Kv_min over Kv_100 is 0.2, the lowest share that the capacity tests expect.
  valve.SetKv_min(0.4);
  valve.SetForceEpsilon1Phase(true);
  valve.SetP_sat(5);
  valve.SetP_crit(50);
  valve.SetState(m_in, 1000, 12, 10);
}

TEST(ConstantPressureValve, NewValve)
{
  TConstantPressureValve valve;
  EXPECT_EQ(valve.ClassName(), "TConstantPressureValve");
  EXPECT_TRUE(valve.CanBeExpansionValve());
  EXPECT_EQ(valve.PressureControl(), cpcInlet);
}

TEST(ConstantPressureValve, WithoutExpansionFactorModelAThreeOrificeValve)
{
  TProbe valve;
  SetLiquidValve(valve, 900);
  valve.SetEpsilonModel(false);
  valve.SetAExp({0, 20, 60});
  valve.SetCdExp({1, 0.8, 1});
  valve.SetQe_wanted(3000);
  TOrificeProbe<T3OrificeExpansionValve> orifices;
  orifices.ConstantDensity = 1000;
  // Assigned after the settings above, so both valves hold the same areas and coefficients.
  orifices.Assign(valve);
  orifices.SetState(900, 1000, 12, 10);
  valve.CalcCap(false);
  orifices.CalcCap(false);
  EXPECT_DOUBLE_EQ(valve.m_dot_max(), orifices.m_dot_max());
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), orifices.CapacityPct());
  EXPECT_DOUBLE_EQ(valve.MaxCapacity(), orifices.MaxCapacity());
  // Two orifices in series, 0.8 x 20 = 16 and 1 x 60, act like one of about 15.46, which gives a
  // flow of about 1113. The Kv of the seat does not enter.
  EXPECT_NEAR(valve.m_dot_max(), 1.61 * 0.8 * 20 / std::sqrt(1 + std::pow(0.8 * 20 / 60, 2)) * std::sqrt(2000.0), 1e-9);
}

TEST(ConstantPressureValve, OpeningIsTheShareOfTheFullFlow)
{
  const double full = 2 * KvFlow;
  struct TCase
  {
    double Share;
    double Opening;
    TValveState State;
    std::vector<int> Warnings;
  };
  // A share of 1.2 is held at opening 1, and 0.1 lies below the lowest share of 0.2, so it counts
  // as unstable.
  const TCase cases[] = {
    {1.2, 1, vsOpen, {23}},
    {0.5, 0.5, vsPartlyopen, {}},
    {0.1, 0.1, vsUnstable, {4}},
  };
  for (const TCase& c : cases) {
    TProbe valve;
    SetLiquidValve(valve, c.Share * full);
    valve.SetQe_wanted(1000);
    valve.CalcCap(false);
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9);
    EXPECT_NEAR(valve.m_dot_min(), 0.4 * KvFlow, 1e-9);  // at Kv_min
    EXPECT_NEAR(valve.CapacityPct(), 100 * c.Share, 1e-9);
    // The wanted capacity is scaled by the share: at 0.5 the largest is 1000 / 0.5 = 2000 and the
    // smallest 0.2 x 2000 = 400.
    EXPECT_NEAR(valve.MaxCapacity(), 1000 / c.Share, 1e-6);
    EXPECT_NEAR(valve.MinCapacity(), 0.2 * 1000 / c.Share, 1e-6);
    EXPECT_NEAR(valve.OpeningDegree(), c.Opening, 1e-12);
    EXPECT_EQ(valve.ValveState(), c.State);
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Share;
  }
  TProbe valve;
  SetLiquidValve(valve, 0.1 * full);
  valve.CalcCap(true);
  // Value and limit are percentages of the full flow: 10 against 100 x 0.4 / 2 = 20.
  EXPECT_NEAR(valve.WarnValue().Items(0).Value, 10, 1e-9);
  EXPECT_NEAR(valve.WarnValue().Items(0).Limit, 20, 1e-9);

  TProbe idle;
  SetLiquidValve(idle, 0);
  idle.SetQe_wanted(1000);
  idle.CalcCap(false);
  EXPECT_DOUBLE_EQ(idle.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(idle.OpeningDegree(), 0);
  // Without inlet flow there is no share to scale the wanted 1000 by, so the full flow itself is
  // the capacity.
  EXPECT_NEAR(idle.MaxCapacity(), full, 1e-9);
  EXPECT_EQ(idle.WarnValue().Count(), 0);
}

TEST(ConstantPressureValve, KvOfAnOpeningAndItsLimits)
{
  TProbe valve;
  SetLiquidValve(valve, 0.5 * 2 * KvFlow);
  valve.CalcCap(true);
  // Half the full flow needs Kv 1; the inlet flow stays.
  EXPECT_NEAR(valve.CalcKvValue(0.5), 1, 1e-4);
  EXPECT_DOUBLE_EQ(valve.m_dot()[1], KvFlow);
  EXPECT_DOUBLE_EQ(valve.CalcKvValue(1.5), 2);
  // CalcKvValue goes down to 0 without regard to Kv_min; LimitKvCalculated then lifts the stored
  // value to 0.4.
  EXPECT_DOUBLE_EQ(valve.CalcKvValue(-1), 0);
  valve.LimitKvCalculated();
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 0.4);
  // Full opening stores Kv 2 before Kv_100 drops to 1.5, so the limit has something to cut.
  valve.CalcKvValue(1);
  valve.SetKv_100(1.5);
  valve.LimitKvCalculated();
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 1.5);
}

TEST(ConstantPressureValve, SizingForAWantedFlow)
{
  TProbe valve;
  SetLiquidValve(valve, 0);
  valve.CalcMdot(KvFlow);
  EXPECT_NEAR(valve.m_dot_max(), 2 * KvFlow, 1e-9);
  EXPECT_NEAR(valve.KvCalculated(), 1, 1e-4);
  EXPECT_NEAR(valve.OpeningDegree(), 0.5, 1e-12);
  // The lowest flow, 0.4 KvFlow, is 40 % of the wanted KvFlow.
  EXPECT_NEAR(valve.PossiblePL(), 40, 1e-9);
  EXPECT_DOUBLE_EQ(valve.m_dot()[1], KvFlow);

  valve.CalcMdot(3 * KvFlow);
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 2);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);

  // The same valve is used again, so opening 1 from the oversized flow has to give way to 0.
  valve.CalcMdot(0);
  EXPECT_DOUBLE_EQ(valve.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0);
  EXPECT_NEAR(valve.MaxCapacity(), 2 * KvFlow, 1e-9);
  EXPECT_NEAR(valve.MinCapacity(), 0.4 * KvFlow, 1e-9);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
}

TEST(ConstantPressureValve, CopiesAndStorage)
{
  TConstantPressureValve valve;
  valve.SetProductID("Constant 20");
  valve.SetKv_100(6);
  valve.SetAExp({0, 12, 0});
  // Differs from the cpcInlet of a new valve, so a field lost in copying or storage would show.
  valve.SetPressureControl(cpcOutlet);
  const auto copy = valve.CreateCopy();
  // The cast to a reference throws if the copy is not of this class.
  auto& copied = dynamic_cast<TConstantPressureValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TConstantPressureValve");
  EXPECT_EQ(copied.PressureControl(), cpcOutlet);
  EXPECT_EQ(copied.AExp(), (TValveArray{0, 12, 0}));
  EXPECT_EQ((OwnKeys<TConstantPressureValve, TControlValve>()), std::vector<std::string>{"PressureControl_str"});
  EXPECT_EQ(RoundTrip(valve)->PressureControl(), cpcOutlet);
  RoundTrip(TConstantPressureValve());
}

}  // namespace

}  // namespace trellisor
