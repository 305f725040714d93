/*
 * Tests operands before dividing, taking a root or raising to a power, and throws where plain
 * floating-point arithmetic would carry on.
 */
#include "linecomponents/numeric/MathErrors.h"

#include <cmath>

namespace trellisor {

double CheckedDivide(double Numerator, double Denominator)
{
  if (Denominator == 0.0) {
    if (Numerator == 0.0 || std::isnan(Numerator))
      throw EInvalidOp();
    throw EZeroDivide();
  }
  return Numerator / Denominator;
}

double CheckedSqrt(double Value)
{
  // The negated comparison also catches NaN, for which >= is false.
  if (!(Value >= 0.0))
    throw EInvalidOp();
  return std::sqrt(Value);
}

double CheckedPower(double Base, double Exponent)
{
  if (Base == 0.0 && Exponent < 0.0)
    throw EZeroDivide();
  if (Base < 0.0 && Exponent != std::trunc(Exponent))
    throw EInvalidOp();
  return std::pow(Base, Exponent);
}

}  // namespace trellisor
