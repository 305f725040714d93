/*
 * Pins two tables of defaults indexed by line kind, velocities and saturation drops. Each test
 * spot-checks named kinds, then counts how often a chosen value occurs in the whole table.
 */
#include "foundation/components/LineTypeDefaults.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(LineTypeDefaults, VelocitiesByLineKind)
{
  EXPECT_EQ(DefaultVelocities.size(), 40u);
  EXPECT_EQ(DefaultVelocities[ltSuctionLine], 12);
  EXPECT_EQ(DefaultVelocities[ltNone], 12);
  EXPECT_EQ(DefaultVelocities[ltEconomizerLine], 12);
  EXPECT_EQ(DefaultVelocities[ltDischargeLine], 15);
  EXPECT_EQ(DefaultVelocities[ltHGDefrostLine], 15);
  EXPECT_EQ(DefaultVelocities[ltLiquidLine], 1);
  EXPECT_EQ(DefaultVelocities[ltTCIntTwoPhaseLineLT], 1);
  // The counts catch a changed entry that no named check reads. Of the 40 velocities, 8 and 12 are
  // counted, so 20 hold some other value.
  int fifteen = 0, one = 0;
  for (const double v : DefaultVelocities) {
    fifteen += v == 15;
    one += v == 1;
  }
  EXPECT_EQ(fifteen, 8);
  EXPECT_EQ(one, 12);
}

TEST(LineTypeDefaults, SaturationDropsByLineKind)
{
  EXPECT_EQ(DefaultDTSats.size(), 40u);
  EXPECT_EQ(DefaultDTSats[ltSuctionLine], 0.02);
  EXPECT_EQ(DefaultDTSats[ltTCDischargeLine], -1);
  EXPECT_EQ(DefaultDTSats[ltTCIntHPValveOutLine], -1);
  EXPECT_EQ(DefaultDTSats[ltTCIntBPValveInLine], 0.02);
  int transcritical = 0;
  for (const double v : DefaultDTSats)
    transcritical += v == -1;
  EXPECT_EQ(transcritical, 5);
}

}  // namespace

}  // namespace trellisor
