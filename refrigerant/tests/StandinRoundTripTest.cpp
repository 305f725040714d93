// Round trips through both property backends on their stand-in libraries, as the program calls them:
// T -> h(T, p) -> T(p, h) and T -> s(T, p) -> T(p, s), for every fluid the stand-ins ship, over
// liquid, vapour and supercritical grids from close above the lowest temperature (a pure fluid's
// triple point) to twice the critical pressure.
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefpropEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace trellisor {

namespace {

const char* const ShippedFluids[] = {"R22",   "R32",   "R125",  "R134a", "R143a", "R1234yf", "R1234ze(E)",
                                     "R290",  "R600a", "R1270", "R717",  "R718",  "R744",    "R404A",
                                     "R407C", "R410A", "R448A", "R449A", "R507A"};

struct TRoundTripCase
{
  std::string Designation;
  TRefrigerantEquationSet Set;
};

void PrintTo(const TRoundTripCase& Case, std::ostream* Out)
{
  *Out << Case.Designation << (Case.Set == resASEREP ? " (ASEREP)" : " (REFPROP)");
}

std::vector<TRoundTripCase> RoundTripCases()
{
  std::vector<TRoundTripCase> cases;
  for (TRefrigerantEquationSet set : {resASEREP, resREFPROP})
    for (const char* name : ShippedFluids)
      cases.push_back({name, set});
  return cases;
}

std::unique_ptr<TRefrigerantEquations> Backend(TRefrigerantEquationSet Set)
{
  if (Set == resASEREP)
    return std::make_unique<TAserepEquations>(ASEREP_STANDIN_DIR);
  return std::make_unique<TRefpropEquations>(REFPROP_STANDIN_DIR);
}

struct TState
{
  double T, P;
};

// The grid of one fluid, from the backend's own limits and saturation states (K, Pa): at six
// pressures from close above the lowest temperature's to close below the critical one, liquid below
// the bubble point and vapour above the dew point; at 1.2 and 2 times the critical pressure from the
// compressed liquid to the hot gas; for CO2 the vapour between 10 and 40 bar, where the stand-in's
// single-phase solution once failed, and states where it answered wrongly.
std::vector<TState> Grid(TRefrigerantEquations& Eq)
{
  std::vector<TState> grid;
  const double tLow = Eq.TMin() + 1, tHigh = std::min(Eq.TMax(), 600.0) - 10, tc = Eq.TCK(), pc = Eq.PCK();
  const double pLow = Eq.PBubT(tLow + 4), pHigh = 0.97 * pc;
  std::vector<double> vapourPressures;
  for (int k = 0; k < 6; ++k)
    vapourPressures.push_back(pLow * std::pow(pHigh / pLow, k / 5.0));
  if (Eq.RNumber() == "R744")
    for (double bar : {10.0, 17.0, 22.0, 25.0, 30.0, 35.0, 38.0, 40.0})
      vapourPressures.push_back(bar * 1e5);
  for (double p : vapourPressures) {
    const double tDew = Eq.TDewP(p), tBub = Eq.TBubP(p);
    for (double dt : {0.5, 10.0, 40.0, 120.0})
      if (tDew + dt < tHigh)
        grid.push_back({tDew + dt, p});
    for (double dt : {0.5, 10.0, 40.0})
      if (tBub - dt > tLow)
        grid.push_back({tBub - dt, p});
  }
  for (double p : {1.2 * pc, 2 * pc})
    for (double t : {tLow + 4, 0.8 * tc, 0.97 * tc, 1.03 * tc, 1.3 * tc, 1.8 * tc})
      if (t < tHigh)
        grid.push_back({t, p});
  if (Eq.RNumber() == "R744")
    for (const TState& state : {TState{306.128, 2213189.4}, TState{250.293, 1792647.5}, TState{271.427, 2330187.2},
                                TState{281.994, 3062168.4}, TState{320, 3e6}})
      grid.push_back(state);
  return grid;
}

class StandinRoundTrip : public ::testing::TestWithParam<TRoundTripCase>
{
};

INSTANTIATE_TEST_SUITE_P(BothStandins, StandinRoundTrip, ::testing::ValuesIn(RoundTripCases()),
                         [](const ::testing::TestParamInfo<TRoundTripCase>& Info) {
                           std::string name =
                             std::string(Info.param.Set == resASEREP ? "Aserep_" : "Refprop_") + Info.param.Designation;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name;
                         });

TEST_P(StandinRoundTrip, TemperatureFromEnthalpyAndEntropy)
{
  const auto eq = Backend(GetParam().Set);
  ASSERT_TRUE(eq->Loaded());
  eq->SetRNumber(GetParam().Designation);
  ASSERT_TRUE(eq->ValidRNumber());
  const std::vector<TState> grid = Grid(*eq);
  // Water has no supercritical states below the stand-ins' highest temperature.
  ASSERT_GE(grid.size(), GetParam().Designation == "R718" ? 25u : 45u);
  for (const TState& state : grid) {
    SCOPED_TRACE("T " + std::to_string(state.T) + " K, p " + std::to_string(state.P) + " Pa");
    const double h = eq->HTP(state.T, state.P), s = eq->STP(state.T, state.P);
    ASSERT_TRUE(IsValueSet(h) && IsValueSet(s));
    EXPECT_NEAR(eq->TPH(state.P, h), state.T, 1e-7 * state.T);
    EXPECT_NEAR(eq->TPS(state.P, s), state.T, 1e-7 * state.T);
  }
}

}  // namespace

}  // namespace trellisor
