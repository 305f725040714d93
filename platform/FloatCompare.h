#pragma once

namespace trellisor {
// Comparisons the model uses for doubles.
//
// "Zero" in the calculations means an absolute value of at most 1e-12, and two values are equal when
// they differ by at most max(min(|a|, |b|) * 1e-12, 1e-12). The *OrNaN helpers are the comparisons
// that hold for a NaN operand too ("less than, or undefined"), so a condition that must take its branch
// for a NaN says so instead of depending on how a comparison with NaN happens to fall.

inline constexpr double ZeroTolerance = 1e-12;

bool IsZero(double Value);
bool SameValue(double A, double B);

// True when A < B, or when either is NaN.
bool LessOrNaN(double A, double B);
// True when A <= B, or when either is NaN.
bool LessEqualOrNaN(double A, double B);
// True when A > B, or when either is NaN.
bool GreaterOrNaN(double A, double B);
// True when A >= B, or when either is NaN.
bool GreaterEqualOrNaN(double A, double B);

}  // namespace trellisor
