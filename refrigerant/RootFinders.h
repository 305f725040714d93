#pragma once
// Numerical root finders used wherever a property or a component state is found by iteration.
//
// The function to solve is a callable (usually a lambda capturing the object whose fields hold the fixed
// inputs of the problem). The routines keep everything on the stack and never raise: failure is the
// Boolean result. Their iteration limits, tolerances, damping and fallbacks are part of the results the
// model produces, so they must not be "improved".

#include <array>
#include <functional>

namespace trellisor {

// Open bounds of NewtonRaphson: exactly these values mean "no bound".
inline constexpr double NoLowerBound = -1e20;
inline constexpr double NoUpperBound = 1e20;

using TResidualFunction = std::function<double(double)>;
using TDouble2 = std::array<double, 2>;
// Writes the two residuals R for the two unknowns X.
using TResidualFunction2D = std::function<void(TDouble2& R, const TDouble2& X)>;

// Secant search for a root of F from the start value X, with a probed slope, a bracket narrowed by
// every point seen, midpoint steps when a step leaves the bracket, one damping of a step that makes
// the residual worse and, with AllowFallback, FixedPointIteration on x - F(x) when no bracket was
// found. True when |F(X)| < Tol; X is then the root. On failure X keeps its start value, except after
// the fallback, which leaves its last iterate. A residual that is not a number never converges, never
// narrows the bracket and counts as worse than any number.
bool NewtonRaphson(double& X, int MaxIter, bool AllowFallback, double Tol, const TResidualFunction& F,
                   double Lower = NoLowerBound, double Upper = NoUpperBound);

// Solves X = G(X) with damped Newton steps on x - G(x). True when the last iteration changed X by less
// than Tol; X holds the last iterate either way.
bool FixedPointIteration(double& X, int MaxIter, double Tol, const TResidualFunction& G);

// Two equations in two unknowns: finite-difference Jacobian, every step damped to a tenth. Tol bounds
// the sum of the squared residuals. True when converged within MaxIter iterations; X holds the last
// iterate either way.
bool NewtonRaphson2D(TDouble2& X, int MaxIter, double Tol, const TResidualFunction2D& F);

}  // namespace trellisor
