#pragma once
// The opening searches of the regulating valves. Each has its own iteration cap, tolerance and bounds;
// they decide which opening a valve reports, so they are kept as they are and side by side here.

#include "foundation/components/FrigontaComponent.h"
#include "refrigerant/RootFinders.h"

#include <array>
#include <cstddef>
#include <functional>

namespace trellisor {

// An opening found outside these limits is no opening; the retry of a search runs over them.
inline constexpr double OpeningLowerLimit = -0.01;
inline constexpr double OpeningUpperLimit = 1.01;
// Every search starts half open.
inline constexpr double OpeningSearchStart = 0.5;

struct TOpeningSearch
{
  int MaxIter;
  // The residual tolerance; for PerFlow a fraction of the wanted flow (kg/h).
  double Tol;
  bool PerFlow;
  double Lower;
  double Upper;
  // The fixed-point iteration after a failed Newton search.
  bool Fallback;
  // After a failure once more over OpeningLowerLimit..OpeningUpperLimit with the fallback.
  bool Retry;
};

// clang-format off
//                                                           iter  tol   per flow lower  upper  fallback retry
// Direct-operated valve: opening for the inlet flow, for a wanted flow, for an outlet pressure.
inline constexpr TOpeningSearch ControlValveCapacitySearch   {150, 1e-3, true,    0,     1,     false,   true};
inline constexpr TOpeningSearch ControlValveMassFlowSearch   {150, 1e-4, true,    0,     1,     false,   true};
inline constexpr TOpeningSearch ControlValveOutletSearch     {50,  1e-5, false,   0,     1,     true,    false};
// Electronic valve: opening for the Kv the inlet flow needs.
inline constexpr TOpeningSearch YUZCapacitySearch            {150, 1e-4, false,   -0.01, 1.01,  true,    false};
// Known-pressure-difference valve: opening for the Kv the inlet flow needs.
inline constexpr TOpeningSearch KnownDPCapacitySearch        {50,  1e-5, false,   0,     1,     true,    false};
// Pressure regulator: opening for an outlet pressure, for a wanted flow.
inline constexpr TOpeningSearch ZJOffsetSearch               {50,  1e-5, false,   0,     1,     true,    false};
inline constexpr TOpeningSearch ZJMassFlowSearch             {150, 1e-3, true,    0,     1,     false,   true};
// clang-format on

// Runs Search on F from OpeningSearchStart; Flow is the wanted flow of a PerFlow tolerance. True when
// an opening was found, which is then in X. An EMathError of F counts as a residual that is not a
// number.
bool SearchOpening(const TOpeningSearch& Search, double Flow, double& X, const TResidualFunction& F);

// What came of the search for the opening that gives a wanted outlet pressure.
enum class TOutletOpening
{
  Unreachable,
  Found,
  NotFound
};

// The search of the direct-operated valve and the pressure regulator for the opening at which the
// outlet pressure is P_2 (bar), the inlet state given. Outlet() answers the outlet pressure at the
// opening the valve holds, which starts fully open; Open(x) gives the valve the opening x.
// Unreachable, with OutletPressureUnreachableError listed, when the fully open valve stays above P_2;
// Found, with the opening (0..1) in X and given to the valve, or NotFound, with NoOpeningError listed
// and the valve closed (Open(0)).
TOutletOpening SearchOutletOpening(TFrigontaComponent& Valve, const TOpeningSearch& Search, double m_dot, double P_2,
                                   double& X, const std::function<double()>& Outlet,
                                   const std::function<void(double)>& Open);

// Puts the values back when it goes out of scope, also when a trial evaluation raises: the trial
// flows of a search must not stay in the valve.
template <std::size_t N>
class TRestoredValues
{
public:
  explicit TRestoredValues(const std::array<double*, N>& Values) : FValues(Values)
  {
    for (std::size_t i = 0; i < N; ++i)
      FSaved[i] = *FValues[i];
  }
  ~TRestoredValues()
  {
    for (std::size_t i = 0; i < N; ++i)
      *FValues[i] = FSaved[i];
  }
  TRestoredValues(const TRestoredValues&) = delete;
  TRestoredValues& operator=(const TRestoredValues&) = delete;

private:
  std::array<double*, N> FValues;
  std::array<double, N> FSaved{};
};

}  // namespace trellisor
