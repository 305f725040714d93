/*
 * Checks a control valve whose opening is found from the flow at a given pressure difference, and
 * the hot gas bypass valve derived from it. Most calculations start from one gas case with a
 * linear opening curve, so flow, Kv and opening stay proportional and can be checked by hand. The
 * offset setters derive the lowest stable opening, which CalcCap turns into a minimum flow and
 * CalcKvValue into a warning. Further tests cover copies and what survives storage.
 */
#include "valves/regulating/KnownDPControlValve.h"

#include "valves/ValveMessageCodes.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Gas of density 30 from 10 to 9 bar, k = 1.3: the Kv valve's flow is Kv times this (EN expansion
// factor 1 - x / (3 xT k / 1.4) with x = 0.1, xT = 0.65).
const double GasFlowPerKv = 31.6 * (1 - 0.1 / (3 * 0.65 * 1.3 / 1.4)) * std::sqrt(30 * 1.0);

// Kv_100 2 on a linear opening curve; offsets DP_min 0.2, DP_100 0.8: lowest stable opening 25 %,
// fully open at the valve's pressure difference.
void SetGasValve(TStateProbe<TKnownDPControlValve>& valve, double m_in)
{
  valve.SetKv_100(2);
  valve.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  // The lowest stable opening is DP_min / DP_100 = 0.2 / 0.8 = 0.25. An offset setter works it
  // out, so both values must be in place before SetOffsetMax.
  valve.SetDP_min(0.2);
  valve.SetDP_100(0.8);
  valve.SetOffsetMax(0.8);
  valve.SetSpecHeatRatio(1.3);
  valve.SetState(m_in, 30, 10, 9);
}

TEST(KnownDPControlValve, NewValve)
{
  TKnownDPControlValve valve;
  EXPECT_EQ(valve.ClassName(), "TKnownDPControlValve");
  EXPECT_DOUBLE_EQ(valve.DefaultOffset(), 0.6);
  EXPECT_DOUBLE_EQ(valve.MaxSetpoint(), 6);
  EXPECT_DOUBLE_EQ(valve.MinSetpoint(), 0);
  EXPECT_EQ(valve.PressureControl(), cpcInlet);
  EXPECT_DOUBLE_EQ(valve.OffsetMax(), 0);
  EXPECT_DOUBLE_EQ(valve.RelOffset_min(), 0);
  EXPECT_DOUBLE_EQ(valve.DefaultOpening(), 0.8);
}

TEST(KnownDPControlValve, OffsetSettersSetTheLowestStableOpening)
{
  TKnownDPControlValve valve;
  valve.SetDP_min(0.5);
  valve.SetDP_100(2);
  valve.SetOffsetMin(0.5);
  EXPECT_DOUBLE_EQ(valve.RelOffset_min(), 0.25);
  EXPECT_DOUBLE_EQ(valve.H_min(), 0.25);
  // A DP_100 of 0 gives the ratio 0 instead of a division by zero. OffsetMax does not stand in for
  // it, as 0.5 / 3 would be 0.17.
  valve.SetDP_100(0);
  valve.SetOffsetMax(3);
  EXPECT_DOUBLE_EQ(valve.OffsetMax(), 3);
  EXPECT_DOUBLE_EQ(valve.RelOffset_min(), 0);
  EXPECT_DOUBLE_EQ(valve.H_min(), 0);

  // The offset: opening Offset / DP_100, at most 1; 1 without OffsetMax or DP_100.
  struct TCase
  {
    double OffsetMax;
    double DP_100;
    double Offset;
    double Opening;
  };
  for (const TCase& c : {TCase{2, 4, 1, 0.25}, TCase{2, 4, 10, 1}, TCase{0, 4, 1, 1}, TCase{2, 0, 1, 1}}) {
    valve.SetDP_100(c.DP_100);
    valve.SetOffsetMax(c.OffsetMax);
    // The offset is turned into an opening at once, so DP_100 and OffsetMax come first. It is read
    // back as OffsetMax times opening: the first row returns 2 * 0.25 = 0.5 and not the 1 put in.
    valve.SetOffset(c.Offset);
    EXPECT_DOUBLE_EQ(valve.OpeningDegree(), c.Opening) << c.OffsetMax << " " << c.DP_100;
    EXPECT_DOUBLE_EQ(valve.Offset(), c.OffsetMax * c.Opening);
  }
}

TEST(KnownDPControlValve, KvOfAnOpening)
{
  struct TCase
  {
    double OD;
    double Kv;
    bool Warns;
  };
  // Openings are held to 0..1, so 1.5 gives the full Kv 2 and -1 gives 0. The warning needs an
  // opening above 0 and below 0.25; a shut valve does not raise it.
  for (const TCase& c : {TCase{1.5, 2, false}, TCase{1, 2, false}, TCase{0.5, 1, false}, TCase{0, 0, false},
                         TCase{-1, 0, false}, TCase{0.1, 0.2, true}}) {
    TStateProbe<TKnownDPControlValve> valve;
    SetGasValve(valve, 0);
    valve.SetInitialSpindleTurns(1);
    valve.SetMaxSpindleTurns(11);
    // Asking for the Kv of an opening stores KvCalculated but must not move the spindle.
    valve.SetSpindleTurns(7);
    EXPECT_DOUBLE_EQ(valve.CalcKvValue(c.OD), c.Kv) << c.OD;
    EXPECT_DOUBLE_EQ(valve.KvCalculated(), c.Kv);
    EXPECT_EQ(valve.WarnValue().HasWarning(OpeningBelowMinimumWarning), c.Warns) << c.OD;
    EXPECT_DOUBLE_EQ(valve.SpindleTurns(), 7);
  }
  TStateProbe<TKnownDPControlValve> valve;
  SetGasValve(valve, 0);
  valve.CalcKvValue(0.1);
  // The figures are percentages: opening 0.1 against the lowest stable 0.25.
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 10);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 25);
  // A curve above 1 is held to Kv_100.
  valve.SetOpeningCurve({0, 2, 0, 0, 0, 0});
  // The curve gives 2 * 0.8 = 1.6 here, which unchecked would mean a Kv of 3.2.
  EXPECT_DOUBLE_EQ(valve.CalcKvValue(0.8), 2);
}

TEST(KnownDPControlValve, OpeningForTheKvTheFlowNeeds)
{
  // About 2 * 163.5 = 327. On the linear curve the opening equals the flow share, but it stops at
  // 1 while CapacityPct goes on to 130. At share 0.5 the wanted 5000 scale to 10000 at most and a
  // quarter of that, 2500, at least.
  const double full = 2 * GasFlowPerKv;
  struct TCase
  {
    double Share;
    double Opening;
  };
  for (const TCase& c : {TCase{1.3, 1}, TCase{1, 1}, TCase{0.5, 0.5}, TCase{0.3, 0.3}}) {
    TStateProbe<TKnownDPControlValve> valve;
    SetGasValve(valve, c.Share * full);
    valve.SetQe_wanted(5000);
    valve.CalcCap(false);
    EXPECT_EQ(valve.FluidFlow(), ffCompressible);
    EXPECT_NEAR(valve.m_dot_max(), full, 1e-9 * full);
    EXPECT_NEAR(valve.m_dot_min(), 0.25 * full, 1e-9 * full);
    EXPECT_NEAR(valve.CapacityPct(), 100 * c.Share, 1e-9);
    EXPECT_NEAR(valve.MaxCapacity(), 5000 / c.Share, 1e-6);
    EXPECT_NEAR(valve.MinCapacity(), 0.25 * 5000 / c.Share, 1e-6);
    EXPECT_DOUBLE_EQ(valve.m_dot()[1], c.Share * full);
    EXPECT_NEAR(valve.OpeningDegree(), c.Opening, 1e-5) << c.Share;
    // No capacity check in this calculation.
    EXPECT_EQ(valve.WarnValue().Count() + valve.ErrValue().Count(), 0) << c.Share;
  }
  TStateProbe<TKnownDPControlValve> valve;
  SetGasValve(valve, 0.5 * full);
  valve.CalcCap(false);
  EXPECT_NEAR(valve.KvWanted(), 1, 1e-5);
}

TEST(KnownDPControlValve, WithoutCurveOrFlow)
{
  TStateProbe<TKnownDPControlValve> valve;
  SetGasValve(valve, GasFlowPerKv);
  valve.SetOpeningCurve({});
  valve.SetOpeningDegree(0.3);
  valve.CalcCap(true);
  // With no curve to invert, the opening set beforehand is left alone. The wanted Kv does not need
  // the curve and is still 1, half of Kv_100.
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.3);
  EXPECT_NEAR(valve.CapacityPct(), 50, 1e-9);
  EXPECT_NEAR(valve.KvWanted(), 1, 1e-5);
  EXPECT_NEAR(valve.MaxCapacity(), 2 * GasFlowPerKv, 1e-9);

  TStateProbe<TKnownDPControlValve> idle;
  SetGasValve(idle, 0);
  idle.SetQe_wanted(5000);
  idle.CalcCap(false);
  EXPECT_DOUBLE_EQ(idle.CapacityPct(), 0);
  EXPECT_DOUBLE_EQ(idle.OpeningDegree(), 0);
  // With no load to scale by, the full mass flow of about 327 takes the place of 5000 / 0.
  EXPECT_NEAR(idle.MaxCapacity(), 2 * GasFlowPerKv, 1e-9);
  EXPECT_EQ(idle.ErrValue().Count(), 0);
}

TEST(KnownDPControlValve, CopiesAndStorage)
{
  TKnownDPControlValve valve;
  valve.SetProductID("Known DP 10");
  valve.SetKv_100(4);
  valve.SetDP_min(0.2);
  valve.SetDP_100(0.8);
  valve.SetDefaultOffset(0.4);
  valve.SetMinSetpoint(1);
  valve.SetMaxSetpoint(9);
  valve.SetPressureControl(cpcDifference);
  valve.SetOffsetMax(0.8);
  valve.SetOffsetMin(0.2);
  EXPECT_DOUBLE_EQ(valve.RelOffset_min(), 0.25);

  const auto copy = valve.CreateCopy();
  auto& copied = dynamic_cast<TKnownDPControlValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TKnownDPControlValve");
  EXPECT_DOUBLE_EQ(copied.DefaultOffset(), 0.4);
  EXPECT_DOUBLE_EQ(copied.OffsetMax(), 0.8);
  EXPECT_DOUBLE_EQ(copied.OffsetMin(), 0.2);
  EXPECT_DOUBLE_EQ(copied.RelOffset_min(), 0.25);
  EXPECT_DOUBLE_EQ(copied.H_min(), 0.25);
  EXPECT_EQ(copied.PressureControl(), cpcDifference);

  EXPECT_EQ((OwnKeys<TKnownDPControlValve, TDirectOperatedControlValve>()),
            (std::vector<std::string>{"DefaultOffset", "MinSetpoint", "MaxSetpoint", "OffsetMin", "OffsetMax",
                                      "PressureControl_str"}));
  // The offsets are stored as DP_min and DP_100 and load back into them; RelOffset_min waits for an
  // offset setter (H_min has its own key).
  const auto loaded = RoundTrip(valve);
  EXPECT_DOUBLE_EQ(loaded->DP_min(), 0.2);
  EXPECT_DOUBLE_EQ(loaded->DP_100(), 0.8);
  EXPECT_DOUBLE_EQ(loaded->RelOffset_min(), 0);
  EXPECT_DOUBLE_EQ(loaded->H_min(), 0.25);
  EXPECT_DOUBLE_EQ(loaded->OffsetMax(), 0);
  EXPECT_EQ(loaded->PressureControl(), cpcDifference);
  // The setter finds 0.2 and 0.8 already loaded and so restores 0.25, although OffsetMax is still
  // 0.
  loaded->SetOffsetMin(0.2);
  EXPECT_DOUBLE_EQ(loaded->RelOffset_min(), 0.25);

  TDataStorage storage(false, "");
  valve.SaveToStorage(storage, "Valve", "V_");
  // The default of -1 would show up if a key were absent. Keys are the prefix plus the name, and
  // the control mode is kept as text.
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Valve", "V_OffsetMin", -1), 0.2);
  EXPECT_DOUBLE_EQ(storage.ReadDouble("Valve", "V_OffsetMax", -1), 0.8);
  EXPECT_EQ(storage.ReadString("Valve", "V_PressureControl_str", ""), "cpcDifference");
  RoundTrip(TKnownDPControlValve());
}

TEST(HotGasBypassValve, ItsOwnClassWithTheKnownDPValvesState)
{
  THotGasBypassValve valve;
  EXPECT_EQ(valve.ClassName(), "THotGasBypassValve");
  EXPECT_DOUBLE_EQ(valve.MaxSetpoint(), 6);
  EXPECT_DOUBLE_EQ(valve.DefaultOffset(), 0.6);
  valve.SetKv_100(3);
  valve.SetMinSetpoint(2);
  const auto copy = valve.CreateCopy();
  // A copy made as the parent class would fail this cast, and the ASSERT then stops the test
  // before the null pointer is used.
  auto* copied = dynamic_cast<THotGasBypassValve*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->ClassName(), "THotGasBypassValve");
  EXPECT_DOUBLE_EQ(copied->Kv_100(), 3);
  EXPECT_DOUBLE_EQ(copied->MinSetpoint(), 2);
  EXPECT_EQ(THotGasBypassValve::Create()->ClassName(), "THotGasBypassValve");
  EXPECT_EQ(StoredKeys(valve), StoredKeys(TKnownDPControlValve()));
  RoundTrip(valve);
}

}  // namespace

}  // namespace trellisor
