/*
 * Checks that copying a stop valve through CreateCopy gives a stop valve again, with the same
 * valve data and product name.
 */
#include "linecomponents/components/StopValve.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(StopValve, CopyIsAStopValveWithTheValveData)
{
  TStopValve valve;
  EXPECT_EQ(valve.ClassName(), "TStopValve");
  EXPECT_DOUBLE_EQ(valve.LiqPresRecoveryFac(), 0.9);
  valve.SetKv_100(6.3);
  valve.SetDP_100(0.4);
  valve.SetOpeningCurve({0, 0.5, 0.5, 0, 0, 0});
  valve.SetNetExpansionFactorType(nftIsentropic);
  valve.SetProductID("SV 18");
  auto copy = valve.CreateCopy();
  // The cast gives null if the copy is only a more general valve, so the assertion has to come
  // before the reads below.
  const auto* stopValve = dynamic_cast<const TStopValve*>(copy.get());
  ASSERT_NE(stopValve, nullptr);
  EXPECT_EQ(stopValve->ClassName(), "TStopValve");
  EXPECT_DOUBLE_EQ(stopValve->Kv_100(), 6.3);
  EXPECT_DOUBLE_EQ(stopValve->DP_100(), 0.4);
  EXPECT_DOUBLE_EQ(stopValve->OpeningCurve()[2], 0.5);
  EXPECT_EQ(stopValve->NetExpansionFactorType(), nftIsentropic);
  EXPECT_EQ(stopValve->ProductID(), "SV 18");
}

}  // namespace

}  // namespace trellisor
