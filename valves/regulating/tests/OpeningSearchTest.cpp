#include "valves/regulating/OpeningSearch.h"

#include "linecomponents/numeric/MathErrors.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

// A root just beyond full opening is found only by the retry over -0.01..1.01.
TEST(OpeningSearch, RetryOverTheWiderLimits)
{
  const auto residual = [](double x) { return 1000 * (1.005 - x); };
  double x = 0;
  EXPECT_TRUE(SearchOpening(ControlValveCapacitySearch, 1000, x, residual));
  EXPECT_NEAR(x, 1.005, 1e-3);
  EXPECT_FALSE(SearchOpening(KnownDPCapacitySearch, 1000, x, [](double x) { return 1.5 - x; }));
}

// The tolerance of a search per flow scales with the wanted flow.
TEST(OpeningSearch, ToleranceByFlow)
{
  int calls = 0;
  double x = 0;
  // At the start value the residual is 0.4: within 1e-3 of a flow of 1000, not of 100.
  const auto residual = [&calls](double Opening) {
    ++calls;
    return Opening == OpeningSearchStart ? 0.4 : 0.4 + (Opening - OpeningSearchStart) * 1000;
  };
  EXPECT_TRUE(SearchOpening(ZJMassFlowSearch, 1000, x, residual));
  EXPECT_DOUBLE_EQ(x, OpeningSearchStart);
  const int atLargeFlow = calls;
  calls = 0;
  EXPECT_TRUE(SearchOpening(ZJMassFlowSearch, 100, x, residual));
  EXPECT_GT(calls, atLargeFlow);
  EXPECT_NEAR(x, OpeningSearchStart - 0.4 / 1000, 1e-4);
}

// Openings where the valve cannot be evaluated are avoided, not fatal.
TEST(OpeningSearch, ArithmeticFailuresCountAsNoNumber)
{
  double x = 0;
  int calls = 0;
  const auto residual = [&calls](double Opening) {
    if (++calls == 2)
      throw EInvalidOp();
    return 0.3 - Opening;
  };
  EXPECT_TRUE(SearchOpening(ControlValveOutletSearch, 0, x, residual));
  EXPECT_GT(calls, 2);
  EXPECT_NEAR(x, 0.3, 1e-5);
}

}  // namespace

}  // namespace trellisor
