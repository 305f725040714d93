#include "platform/FloatCompare.h"

#include <algorithm>
#include <cmath>

namespace trellisor {

bool IsZero(double Value) { return std::fabs(Value) <= ZeroTolerance; }

bool SameValue(double A, double B)
{
  const double tolerance = std::max(std::min(std::fabs(A), std::fabs(B)) * ZeroTolerance, ZeroTolerance);
  return std::fabs(A - B) <= tolerance;
}

bool LessOrNaN(double A, double B) { return !(A >= B); }
bool LessEqualOrNaN(double A, double B) { return !(A > B); }
bool GreaterOrNaN(double A, double B) { return !(A <= B); }
bool GreaterEqualOrNaN(double A, double B) { return !(A < B); }

}  // namespace trellisor
