#include "valves/regulating/OpeningSearch.h"

#include "linecomponents/numeric/MathErrors.h"

#include <cmath>

namespace trellisor {

bool SearchOpening(const TOpeningSearch& Search, double Flow, double& X, const TResidualFunction& F)
{
  // An opening where the valve cannot be evaluated gives no number: the search goes elsewhere.
  const TResidualFunction residual = [&F](double Opening) {
    try {
      return F(Opening);
    } catch (const EMathError&) {
      return std::nan("");
    }
  };
  const double tol = Search.PerFlow ? Flow * Search.Tol : Search.Tol;
  X = OpeningSearchStart;
  if (NewtonRaphson(X, Search.MaxIter, Search.Fallback, tol, residual, Search.Lower, Search.Upper))
    return true;
  if (!Search.Retry)
    return false;
  X = OpeningSearchStart;
  return NewtonRaphson(X, Search.MaxIter, true, tol, residual, OpeningLowerLimit, OpeningUpperLimit);
}

}  // namespace trellisor
