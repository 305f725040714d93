#pragma once
// Arithmetic errors. Floating-point division by zero and invalid operations do not raise in C++, so
// the calculations that must fail on them test their operands and raise these instead.

#include <stdexcept>

class EMathError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// x / 0 with x not 0.
class EZeroDivide : public EMathError {
public:
  EZeroDivide() : EMathError("Floating point division by zero") {}
};

// 0 / 0, the root of a negative number and the like.
class EInvalidOp : public EMathError {
public:
  EInvalidOp() : EMathError("Invalid floating point operation") {}
};
