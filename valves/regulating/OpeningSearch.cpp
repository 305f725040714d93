/*
 * Finds valve openings as roots of a residual, and from that the opening that gives a wanted
 * outlet pressure. The outlet search first tests the fully open valve, then lets the general
 * search try openings through the two callbacks. Outlet() must therefore answer for the opening
 * Open() last set.
 */
#include "valves/regulating/OpeningSearch.h"

#include "foundation/components/CommonTypes.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FloatCompare.h"
#include "valves/ValveMessageCodes.h"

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
  // With PerFlow, a Tol of 1e-3 and 200 kg/h wanted allow a residual of 0.2 kg/h.
  const double tol = Search.PerFlow ? Flow * Search.Tol : Search.Tol;
  X = OpeningSearchStart;
  if (NewtonRaphson(X, Search.MaxIter, Search.Fallback, tol, residual, Search.Lower, Search.Upper))
    return true;
  if (!Search.Retry)
    return false;
  X = OpeningSearchStart;
  return NewtonRaphson(X, Search.MaxIter, true, tol, residual, OpeningLowerLimit, OpeningUpperLimit);
}

TOutletOpening SearchOutletOpening(TFrigontaComponent& Valve, const TOpeningSearch& Search, double m_dot, double P_2,
                                   double& X, const std::function<double()>& Outlet,
                                   const std::function<void(double)>& Open)
{
  if (GreaterOrNaN(P_2, Outlet())) {
    Valve.AddError(OutletPressureUnreachableError, NoValue, NoValue);
    return TOutletOpening::Unreachable;
  }
  X = 0;
  const bool found = SearchOpening(Search, m_dot, X, [&](double Opening) {
    Valve.ClearWarnings();
    Open(Opening);
    return P_2 - Outlet();
  });
  // A retry runs up to 1.01, so a root at 1.005 can come back as found; it still ends as NotFound.
  if (found && X >= 0 && X <= 1) {
    Open(X);
    return TOutletOpening::Found;
  }
  Valve.AddError(NoOpeningError, NoValue, NoValue);
  Open(0);
  return TOutletOpening::NotFound;
}

}  // namespace trellisor
