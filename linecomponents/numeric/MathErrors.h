#pragma once
// Arithmetic errors. Floating-point division by zero and invalid operations do not raise in C++, so
// the calculations that must fail on them test their operands and raise these instead.

#include "platform/Error.h"

#include <stdexcept>

namespace trellisor {

class EMathError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// x / 0 with x not 0.
class EZeroDivide : public EMathError
{
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// 0 / 0, the root of a negative number and the like.
class EInvalidOp : public EMathError
{
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};

// The operations as a calculation that must fail on them needs them: each raises the error above
// where the floating-point result would be infinite or not a number.

// EZeroDivide for x / 0, EInvalidOp for 0 / 0 or a numerator that is not a number.
double CheckedDivide(double Numerator, double Denominator);
// EInvalidOp below 0 (a NaN included).
double CheckedSqrt(double Value);
// EInvalidOp for a base below 0 with an exponent that is not an integer, EZeroDivide for 0 to a
// negative power.
double CheckedPower(double Base, double Exponent);

}  // namespace trellisor
