#include "refrigerant/RootFinders.h"

#include <cmath>

namespace trellisor {

namespace {

// The bracket of NewtonRaphson: narrowed by every point whose residual sign is known.
struct TBracket
{
  double Lower;
  double Upper;
  bool HasLower;
  bool HasUpper;

  bool Bracketed() const { return HasLower && HasUpper; }

  // Slope sign s > 0: a positive residual lies above the root.
  void Update(double X, double FX, double SlopeSign)
  {
    if (std::isnan(FX))
      return;
    if (FX * SlopeSign > 0) {
      if (X < Upper) {
        Upper = X;
        HasUpper = true;
      }
    } else if (X > Lower) {
      Lower = X;
      HasLower = true;
    }
  }
};

// |A| > |B|, with a residual that is not a number worse than any number.
bool Worse(double A, double B) { return std::isnan(A) || std::fabs(A) > std::fabs(B); }

}  // namespace

bool NewtonRaphson(double& X, int MaxIter, bool AllowFallback, double Tol, const TResidualFunction& F, double Lower,
                   double Upper)
{
  TBracket bracket{Lower, Upper, Lower != NoLowerBound, Upper != NoUpperBound};

  const double x0 = X;
  const double f0 = F(x0);
  if (std::fabs(f0) < Tol)
    return true;

  auto fallback = [&]() {
    X = x0;
    return FixedPointIteration(X, MaxIter, Tol, [&F](double x) { return x - F(x); });
  };

  // Slope probe, each probe taken from the start value; the additive term lets a start of 0 probe too.
  double x1 = 0, f1 = 0, dX = 0, dF = 0;
  bool slopeFound = false;
  for (int k = 0; k <= 10 && !slopeFound; ++k) {
    x1 = x0 * (1.01 + 0.01 * k) + 0.001 * (k + 1) * (k + 1);
    f1 = F(x1);
    dX = x1 - x0;
    dF = f1 - f0;
    slopeFound = std::fabs(dF) > 1e-20 * std::fabs(dX);
  }
  if (!slopeFound)
    return AllowFallback ? fallback() : false;

  const double slopeSign = dX * dF > 0 ? 1.0 : -1.0;
  bracket.Update(x1, f1, slopeSign);

  bool converged = false;
  double xN = x1;
  for (int i = 1;; ++i) {
    const double q = std::fabs(dF) > 1e-20 * std::fabs(dX) ? dX / dF : slopeSign;
    xN = x1 - f1 * q;
    if (bracket.Bracketed() && (xN < bracket.Lower || xN > bracket.Upper))
      xN = (bracket.Lower + bracket.Upper) / 2;
    double fN = F(xN);
    if (Worse(fN, f1)) {
      xN = x1 + 0.2 * (xN - x1);
      fN = F(xN);
    }
    if (std::fabs(fN) < Tol) {
      converged = true;
      break;
    }
    // A point the function cannot evaluate gives no secant to go on with.
    if (i > MaxIter || std::isnan(fN))
      break;
    bracket.Update(xN, fN, slopeSign);
    dX = xN - x1;
    dF = fN - f1;
    x1 = xN;
    f1 = fN;
  }

  if (converged) {
    X = xN;
    return true;
  }
  if (!bracket.Bracketed() && AllowFallback)
    return fallback();
  return false;
}

bool FixedPointIteration(double& X, int MaxIter, double Tol, const TResidualFunction& G)
{
  const double h = 0.1 * Tol;
  double x = X;
  bool converged = false;
  int i = 0;
  do {
    ++i;
    const double xOld = x;
    const double g = G(x);
    const double q = (G(x + h) - g) / h;
    if (q == 1.0) {
      x = g;
    } else {
      const double w = i <= 2 ? 0.4 : 0.5;
      const double t = w / (1 - q);
      x = t * g + (1 - t) * xOld;
    }
    converged = std::fabs(g - xOld) < Tol;
  } while (!converged && i <= MaxIter);
  X = x;
  return converged;
}

bool NewtonRaphson2D(TDouble2& X, int MaxIter, double Tol, const TResidualFunction2D& F)
{
  int n = 0;
  TDouble2 r{};
  F(r, X);
  for (;;) {
    double jac[2][2];
    for (int j = 0; j < 2; ++j) {
      double h = 1e-4 * std::fabs(X[j]);
      if (h == 0)
        h = 1e-4;
      const double saved = X[j];
      X[j] = saved + h;
      TDouble2 rShifted{};
      F(rShifted, X);
      X[j] = saved;
      for (int i = 0; i < 2; ++i)
        jac[i][j] = (rShifted[i] - r[i]) / h;
    }
    const double det = jac[0][0] * jac[1][1] - jac[1][0] * jac[0][1];
    TDouble2 step{1e-4, 1e-4};
    if (std::fabs(det) > 1e-12) {
      step[0] = (r[1] * jac[0][1] - r[0] * jac[1][1]) / det;
      step[1] = (r[0] * jac[1][0] - r[1] * jac[0][0]) / det;
    }
    X[0] += 0.1 * step[0];
    X[1] += 0.1 * step[1];
    F(r, X);
    ++n;
    if (r[0] * r[0] + r[1] * r[1] < Tol || n > MaxIter)
      break;
  }
  return n <= MaxIter;
}

}  // namespace trellisor
