/*
 * Checks TZJValve, a pressure regulator whose opening is expressed as an offset in bar, OffsetMax
 * standing for fully open. The cases go from opening to Kv, from a wanted flow to an opening, and
 * from an outlet pressure to an offset, mostly with one linear regulator in a fixed liquid state.
 * That state makes flows multiples of KvFlow, so expected openings follow by simple division.
 * Results are read back from the valve together with the codes of its warnings and errors.
 */
#include "valves/regulating/ZJValve.h"

#include "valves/ValveMessageCodes.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Flow of Kv 1 from 12 to 10 bar at density 1000.
const double KvFlow = 31.6 * std::sqrt(2000.0);

// Kv_100 2 on a linear opening curve, full opening at an offset of 4 bar, stable from 1 bar (25 %);
// liquid of density 1000 from 12 to 10 bar.
void SetRegulator(TStateProbe<TZJValve>& valve)
{
  valve.SetKv_100(2);
  // Kv is 2 times the opening, so KvFlow needs an opening of 0.5.
  valve.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  valve.SetOffsetMax(4);
  valve.SetOffsetMin(1);
  valve.SetP_sat(5);
  valve.SetP_crit(50);
  // The flow starts at 0; tests that need one pass it to the calculation or set the state again.
  valve.SetState(0, 1000, 12, 10);
}

TEST(ZJValve, NewValve)
{
  TZJValve valve;
  EXPECT_EQ(valve.ClassName(), "TZJValve");
  EXPECT_DOUBLE_EQ(valve.DefaultOffset(), 0.6);
  EXPECT_DOUBLE_EQ(valve.MaxSetpoint(), 0);
  EXPECT_DOUBLE_EQ(valve.MinSetpoint(), 0);
  EXPECT_EQ(valve.PressureControl(), cpcInlet);
  EXPECT_DOUBLE_EQ(valve.OffsetMax(), 0);
  EXPECT_DOUBLE_EQ(valve.OffsetMin(), 0);
}

TEST(ZJValve, OffsetIsTheOpeningInBar)
{
  TZJValve valve;
  valve.SetOffsetMax(4);
  valve.SetOffsetMin(1);
  // The lowest opening is OffsetMin / OffsetMax, 1 / 4.
  EXPECT_DOUBLE_EQ(valve.OpeningDegreeMin(), 0.25);
  valve.SetOffset(2);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.5);
  EXPECT_DOUBLE_EQ(valve.Offset(), 2);
  valve.SetOffset(8);
  // 8 / 4 would be 2; the opening is capped at 1.
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);
  // Without a full-opening offset: no lowest opening, and any offset opens fully.
  valve.SetOffsetMax(0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegreeMin(), 0);
  valve.SetOffset(0.5);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);
  // The offset is derived as opening times OffsetMax, so it reads 0 even though the valve is fully
  // open.
  EXPECT_DOUBLE_EQ(valve.Offset(), 0);
}

TEST(ZJValve, KvOfAnOpening)
{
  struct TCase
  {
    double x;
    double Kv;
    bool Warns;  // offset of that opening below OffsetMin
  };
  // Openings are limited to 0 to 1 before the curve is used, so 1.5 gives the full Kv of 2 and -1
  // gives 0. An opening of 0.2 means 0.2 * 4 = 0.8 bar, below the 1 bar minimum, and warns but
  // keeps its Kv of 0.4.
  for (const TCase& c : {TCase{0.5, 1, false}, TCase{1.5, 2, false}, TCase{-1, 0, true}, TCase{0.2, 0.4, true}}) {
    TStateProbe<TZJValve> valve;
    SetRegulator(valve);
    EXPECT_DOUBLE_EQ(valve.KvAtOpening(c.x), c.Kv) << c.x;
    EXPECT_DOUBLE_EQ(valve.KvCalculated(), c.Kv);
    EXPECT_EQ(valve.WarnValue().HasWarning(OffsetBelowMinimumWarning), c.Warns) << c.x;
  }
  TStateProbe<TZJValve> valve;
  SetRegulator(valve);
  valve.KvAtOpening(0.2);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 0.8);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 1);
  // This curve reaches 3 * 0.5 = 1.5 at half opening; the curve value is capped at 1, so Kv stays
  // at Kv_100.
  valve.SetOpeningCurve({0, 3, 0, 0, 0, 0});
  EXPECT_DOUBLE_EQ(valve.KvAtOpening(0.5), 2);
}

TEST(ZJValve, OpeningForAWantedFlow)
{
  const double full = 2 * KvFlow;
  struct TCase
  {
    double Share;
    double Opening;
    std::vector<int> Warnings;
  };
  // Each row wants a share of the full flow. 1.5 is more than the valve passes, so it stays fully
  // open and warns; 0.1 lies under the lowest opening of 0.25, where the valve is held. Between
  // them the linear curve makes opening and share equal.
  for (const TCase& c : {TCase{1.5, 1, {23}}, TCase{0.6, 0.6, {}}, TCase{0.4, 0.4, {}}, TCase{0.1, 0.25, {5}}}) {
    TStateProbe<TZJValve> valve;
    SetRegulator(valve);
    valve.CalcMdot(c.Share * full);
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9);
    EXPECT_NEAR(valve.m_dot_min(), 0.25 * full, 1e-9);
    // The load is not limited with the opening: it reads 150 % and 10 % in the two outer cases.
    EXPECT_NEAR(valve.CapacityPct(), 100 * c.Share, 1e-9);
    EXPECT_NEAR(valve.OpeningDegree(), c.Opening, 1e-3) << c.Share;
    EXPECT_DOUBLE_EQ(valve.m_dot()[1], c.Share * full);
    EXPECT_EQ(Codes(valve.WarnValue()), c.Warnings) << c.Share;
    EXPECT_EQ(valve.ErrValue().Count(), 0) << c.Share;
    if (c.Share >= 1)
      EXPECT_DOUBLE_EQ(valve.KvCalculated(), 2);
  }
  TStateProbe<TZJValve> low;
  SetRegulator(low);
  low.CalcMdot(0.1 * full);
  EXPECT_DOUBLE_EQ(low.Offset(), 1);
  // The reported value is the offset at which the valve is held, 0.25 * 4 = 1 bar, not the 0.4 bar
  // the flow would call for.
  EXPECT_DOUBLE_EQ(low.WarnValue().Items(0).Value, 1);
  EXPECT_DOUBLE_EQ(low.WarnValue().Items(0).Limit, 1);

  // No wanted flow is no flow, not a search that can never meet a zero tolerance.
  TStateProbe<TZJValve> idle;
  SetRegulator(idle);
  idle.CalcMdot(0);
  EXPECT_EQ(idle.ErrValue().Count(), 0);
  EXPECT_DOUBLE_EQ(idle.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(idle.OpeningDegree(), 0);
  // The limits of the valve are still worked out when no flow is wanted.
  EXPECT_NEAR(idle.MaxCapacity(), full, 1e-9);
  EXPECT_NEAR(idle.MinCapacity(), 0.25 * full, 1e-9);
}

TEST(ZJValve, OffsetForAnOutletPressure)
{
  TStateProbe<TZJValve> valve;
  SetRegulator(valve);
  // 0.8 KvFlow drops 2 bar through Kv 0.8: opening 0.4, offset 1.6 bar.
  EXPECT_NEAR(valve.CalcOffset(ffIncompressible, 0.8 * KvFlow, 1000, 12, 10), 1.6, 1e-4);
  EXPECT_NEAR(valve.OpeningDegree(), 0.4, 1e-5);
  EXPECT_EQ(valve.CalcIdx(), 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  // Fully open, this flow already drops 2 * (0.8 / 2)^2 = 0.32 bar, so 11.9 bar behind the valve
  // is out of reach. The call still returns a number, so callers have to look at the error list.
  EXPECT_DOUBLE_EQ(valve.CalcOffset(ffIncompressible, 0.8 * KvFlow, 1000, 12, 11.9), 1);
  EXPECT_EQ(Codes(valve.ErrValue()), std::vector<int>{OutletPressureUnreachableError});
}

TEST(ZJValve, FlowOperationsAtTheCurrentOpening)
{
  TStateProbe<TZJValve> valve;
  SetRegulator(valve);
  // The Kv valve's flows of a valve that checks its opening characteristic open it fully.
  valve.SetOffset(2);
  EXPECT_NEAR(valve.MassFlow(ffIncompressible, 1000, 12, 10), KvFlow, 1e-9);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);
  valve.SetCheckPartlyOpen(false);
  // Has to be set again, because the flow calculation above left the valve fully open.
  valve.SetOffset(2);
  EXPECT_NEAR(valve.MassFlow(ffIncompressible, 1000, 12, 10), KvFlow, 1e-9);
  // Pressure drop and inlet pressure are the inverses of the flow above, so they must return to
  // the same 12 and 10 bar.
  EXPECT_NEAR(valve.DP(ffIncompressible, KvFlow, 1000, 12), 2, 1e-4);
  EXPECT_NEAR(valve.Pin(ffIncompressible, KvFlow, 1000, 10), 12, 1e-4);
  // Still 2 bar: with the check switched off the flow operations leave the opening alone.
  EXPECT_DOUBLE_EQ(valve.Offset(), 2);
  // The outlet pressure goes in as 0, so the 10 bar can only come from CalcPout.
  valve.SetState(KvFlow, 1000, 12, 0);
  valve.CalcPout();
  EXPECT_NEAR(valve.P()[2], 10, 1e-4);
}

TEST(ZJValve, CopiesAndStorage)
{
  TZJValve valve;
  valve.SetProductID("ZJ 12");
  valve.SetKv_100(3);
  valve.SetDefaultOffset(0.3);
  valve.SetMinSetpoint(2);
  valve.SetMaxSetpoint(12);
  valve.SetOffsetMin(0.1);
  valve.SetOffsetMax(0.7);
  // Not the default of a new valve, so a copy that skipped this field would be noticed.
  valve.SetPressureControl(cpcOutlet);
  const auto copy = valve.CreateCopy();
  auto& copied = dynamic_cast<TZJValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TZJValve");
  EXPECT_DOUBLE_EQ(copied.DefaultOffset(), 0.3);
  EXPECT_DOUBLE_EQ(copied.MinSetpoint(), 2);
  EXPECT_DOUBLE_EQ(copied.MaxSetpoint(), 12);
  EXPECT_DOUBLE_EQ(copied.OffsetMin(), 0.1);
  EXPECT_DOUBLE_EQ(copied.OffsetMax(), 0.7);
  EXPECT_EQ(copied.PressureControl(), cpcOutlet);

  // Only the keys this class adds to those of TBasicValve, in the order in which they are written.
  EXPECT_EQ((OwnKeys<TZJValve, TBasicValve>()),
            (std::vector<std::string>{"DefaultOffset", "MinSetpoint", "MaxSetpoint", "OffsetMin", "OffsetMax",
                                      "PressureControl_str"}));
  const auto loaded = RoundTrip(valve);
  EXPECT_DOUBLE_EQ(loaded->OffsetMax(), 0.7);
  // Loaded without its keys the default offset reads 0.
  TZJValve fresh;
  TDataStorage empty(false, "");
  fresh.LoadFromStorage(empty, "Valve", "V_");
  // A new valve has 0.6 bar; loading without the key does not keep it.
  EXPECT_DOUBLE_EQ(fresh.DefaultOffset(), 0);
  RoundTrip(TZJValve());

  TZJValve smaller;
  smaller.SetKv_100(1);
  EXPECT_GT(valve.Compare(smaller), 0);
  EXPECT_LT(smaller.Compare(valve), 0);
}

}  // namespace

}  // namespace trellisor
