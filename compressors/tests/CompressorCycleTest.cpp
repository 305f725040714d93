#include "compressors/CompressorCycle.h"

#include "foundation/CommonTypes.h"

#include <gtest/gtest.h>

namespace {

TEST(CompressorCycle, CyclePointsDebugTextLeavesOutTheLiquidVolumes) {
  TCompressorCyclePoints P;
  P.Pe = 300000;
  P.T_suc = 273.15;
  P.v_Liq = 0.001;
  P.H_liq = 250000.5;
  P.v_cond_out = 0.002;
  P.Qe = 1e20;
  TDebugStrings S;
  CyclePointsToDebugText(P, S);
  ASSERT_EQ(S.Count(), 23);
  EXPECT_EQ(S[0], "        Pe = 300000");
  EXPECT_EQ(S[3], "        T_suc = 273.15");
  EXPECT_EQ(S[13], "        T_liq = 0");
  EXPECT_EQ(S[14], "        H_liq = 250000.5");
  EXPECT_EQ(S[15], "        T_cond_out = 0");
  EXPECT_EQ(S[22], "        Qe = 1E20");
  for (const std::string& Line : S) EXPECT_EQ(Line.find("v_"), std::string::npos) << Line;
}

}  // namespace
