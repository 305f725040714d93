/*
 * Checks guarded division, root and power: ordinary arguments give the usual result, while those
 * without a finite real result raise EZeroDivide or EInvalidOp.
 */
#include "linecomponents/numeric/MathErrors.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trellisor {

namespace {

TEST(MathErrors, CheckedOperationsRaiseWhereTheResultIsNoNumber)
{
  EXPECT_DOUBLE_EQ(CheckedDivide(3, 4), 0.75);
  EXPECT_THROW(CheckedDivide(3, 0), EZeroDivide);
  EXPECT_THROW(CheckedDivide(-3, -0.0), EZeroDivide);
  // With a zero divisor the dividend decides: nonzero raises EZeroDivide, 0 or NaN raises
  // EInvalidOp.
  EXPECT_THROW(CheckedDivide(0, 0), EInvalidOp);
  EXPECT_THROW(CheckedDivide(std::nan(""), 0), EInvalidOp);

  EXPECT_DOUBLE_EQ(CheckedSqrt(0), 0);
  EXPECT_DOUBLE_EQ(CheckedSqrt(2.25), 1.5);
  EXPECT_THROW(CheckedSqrt(-1e-300), EInvalidOp);
  EXPECT_THROW(CheckedSqrt(std::nan("")), EInvalidOp);

  EXPECT_DOUBLE_EQ(CheckedPower(9, 0.5), 3);
  EXPECT_DOUBLE_EQ(CheckedPower(-2, 3), -8);
  EXPECT_DOUBLE_EQ(CheckedPower(0, 0.3), 0);
  EXPECT_THROW(CheckedPower(-2, 0.5), EInvalidOp);
  EXPECT_THROW(CheckedPower(0, -1), EZeroDivide);
}

}  // namespace

}  // namespace trellisor
