/*
 * Checks what a check valve adds to the basic valve: its defaults, the minimums that change with
 * the flow model, and two fields of its own that must survive copying and storage. The valves are
 * set through their public setters and read back directly, without a flow calculation.
 */
#include "valves/passive/CheckValve.h"

#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

TEST(CheckValve, NewValveIsForGas)
{
  TCheckValve valve;
  EXPECT_EQ(valve.ClassName(), "TCheckValve");
  EXPECT_EQ(valve.FluidFlow(), ffCompressible);
  EXPECT_FALSE(valve.AllowPODisc());
  EXPECT_DOUBLE_EQ(valve.MinDPDisc(), 0);
  EXPECT_DOUBLE_EQ(valve.LiqPresRecoveryFac(), 0.9);
}

// A liquid opens the valve at DP_0 and reads the stored Kv_min in thousandths.
TEST(CheckValve, LowestPressureDifferenceAndKvByFlowModel)
{
  struct TCase
  {
    TFluidFlow Flow;
    double DP_min;
    double Kv_min;
  };
  // Only the first two models use DP_0 and the scaled Kv, 2 / 1000 = 0.002. Expansion and wet
  // two-phase flow read the stored values as gas does.
  const TCase cases[] = {{ffIncompressible, 0.1, 0.002},
                         {ffTwoPhaseHomogeneous, 0.1, 0.002},
                         {ffCompressible, 0.3, 2},
                         {ffExpansion, 0.3, 2},
                         {ffTwoPhaseWet, 0.3, 2}};
  for (const TCase& c : cases) {
    TStateProbe<TCheckValve> valve;
    valve.SetDP_0(0.1);
    valve.SetDP_min(0.3);
    valve.SetKv_min(2);
    valve.SetFluidFlow(c.Flow);
    EXPECT_DOUBLE_EQ(valve.DP_min(), c.DP_min) << c.Flow;
    EXPECT_DOUBLE_EQ(valve.Kv_min(), c.Kv_min) << c.Flow;
    // The DB getters return the stored values whatever the flow model.
    EXPECT_DOUBLE_EQ(valve.DP_minDB(), 0.3);
    EXPECT_DOUBLE_EQ(valve.Kv_minDB(), 2);
  }
}

TEST(CheckValve, CopiesAndStorage)
{
  TCheckValve valve;
  valve.SetProductID("Check 25");
  valve.SetKv_100(9);
  // Both values differ from the defaults false and 0, so a field lost in a copy would show.
  valve.SetAllowPODisc(true);
  valve.SetMinDPDisc(0.05);
  const auto copy = valve.CreateCopy();
  auto& copied = dynamic_cast<TCheckValve&>(*copy);
  EXPECT_EQ(copied.ClassName(), "TCheckValve");
  EXPECT_TRUE(copied.AllowPODisc());
  EXPECT_DOUBLE_EQ(copied.MinDPDisc(), 0.05);
  EXPECT_DOUBLE_EQ(copied.Kv_100(), 9);
  // Kv_100 is copied too but is not listed, as its key belongs to the base class.
  EXPECT_EQ((OwnKeys<TCheckValve, TBasicValve>()), (std::vector<std::string>{"AllowPODisc", "MinDPDisc"}));
  const auto loaded = RoundTrip(valve);
  EXPECT_TRUE(loaded->AllowPODisc());
  EXPECT_DOUBLE_EQ(loaded->MinDPDisc(), 0.05);
  RoundTrip(TCheckValve());
}

}  // namespace

}  // namespace trellisor
