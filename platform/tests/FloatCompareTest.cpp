#include "platform/FloatCompare.h"

#include <gtest/gtest.h>

#include <limits>

namespace trellisor {

namespace {
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(FloatCompare, ZeroIsAtMostOneEMinus12)
{
  EXPECT_TRUE(IsZero(0.0));
  EXPECT_TRUE(IsZero(1e-12));
  EXPECT_TRUE(IsZero(-1e-12));
  EXPECT_FALSE(IsZero(1.1e-12));
  EXPECT_FALSE(IsZero(NaN));
}

TEST(FloatCompare, SameValueIsRelativeForLargeAndAbsoluteForSmall)
{
  EXPECT_TRUE(SameValue(1e6, 1e6 + 0.9e-6));  // tolerance 1e-6 from the smaller magnitude
  EXPECT_FALSE(SameValue(1e6, 1e6 + 2e-6));
  EXPECT_TRUE(SameValue(0.0, 1e-12));  // absolute floor
  EXPECT_FALSE(SameValue(0.0, 2e-12));
  EXPECT_FALSE(SameValue(NaN, NaN));
}

TEST(FloatCompare, NaNTakesTheNamedBranch)
{
  struct Case
  {
    double a, b;
    bool less, lessEqual, greater, greaterEqual;
  };
  const Case cases[] = {
    {1, 2, true, true, false, false}, {2, 2, false, true, false, true}, {3, 2, false, false, true, true},
    {NaN, 2, true, true, true, true}, {2, NaN, true, true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LessOrNaN(c.a, c.b), c.less) << c.a << " " << c.b;
    EXPECT_EQ(LessEqualOrNaN(c.a, c.b), c.lessEqual) << c.a << " " << c.b;
    EXPECT_EQ(GreaterOrNaN(c.a, c.b), c.greater) << c.a << " " << c.b;
    EXPECT_EQ(GreaterEqualOrNaN(c.a, c.b), c.greaterEqual) << c.a << " " << c.b;
  }
}
}  // namespace

}  // namespace trellisor
