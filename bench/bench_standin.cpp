// The property stand-ins as the program calls them, through TRefrigWrapper on the full ASEREP stand-in
// beside this program: the bubble pressure at T, the saturated liquid and vapour densities at T (VBubT +
// VDewT), T(p, h), T(p, s) and T(p, x) in the two-phase region and T(p, h) of the superheated vapour, per
// fluid. Each beside its baseline in the same run, the full solution of the same answer on the fluid
// core (the phase equilibrium solved rather than read from the saturation curve stored when the fluid
// loads; a blend's two-phase states by a bracketed search in T on the full flash, each flash on its
// own; T(p, h) of the vapour by a bracketed search on h(T, p)); and, on the fluid core alone, the vapour
// (bubble) pressure, h(T, p) and T(p, h) of the vapour, beside the saturated liquid solved in full.
// Viscosity and conductivity beside the density they need: bench_transport.
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/standin/FluidCore.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace trellisor;

namespace {

const char* const Fluids[] = {"R32", "R744", "R134a", "R410A", "R407C"};
constexpr int States = 41;

const TStandinFluid& Fluid(int Index)
{
  static std::map<int, std::unique_ptr<TStandinFluid>> All;
  auto& Slot = All[Index];
  if (!Slot)
    Slot = std::make_unique<TStandinFluid>(ReadStandinFluidFile(STANDIN_BENCH_FLUIDS, Fluids[Index]));
  return *Slot;
}

// The wrapper of the fluid the benchmark's argument names, its library loaded and the fluid read before
// the timing starts.
TRefrigWrapper& Wrapper(benchmark::State& State)
{
  static TRefrigWrapper* W = GetRefrigWrapperList().CreateRefrigerantWrapper();
  W->SetRNumber(Fluids[State.range(0)]);
  if (!W->ValidRNumber() || !W->ASEREPVersion4OrLater())
    State.SkipWithError("the full ASEREP stand-in did not load beside the benchmark");
  W->PBubT(260);
  return *W;
}

// Temperatures across a refrigeration range, so that no answer is cached by accident.
double TemperatureAt(int I) { return 250 + (I % States); }

// Times Call(I) with I counting the calls, labelled with the fluid the benchmark's argument names.
template <class TCall>
void Measure(benchmark::State& State, TCall Call)
{
  State.SetLabel(Fluids[State.range(0)]);
  int I = 0;
  for (auto _ : State)
    benchmark::DoNotOptimize(Call(I++));
}

// The two-phase states: at the saturation pressures of 250 ... 290 K, the enthalpy and entropy of
// quality 0.3.
struct TTwoPhase
{
  double P[States], H[States], S[States];
};
TTwoPhase TwoPhaseStates(const TStandinFluid& F)
{
  TTwoPhase Out;
  for (int K = 0; K < States; ++K) {
    TStandinState S;
    Out.P[K] = F.BubbleP(TemperatureAt(K), Out.P[K]) && F.StatePX(Out.P[K], 0.3, S) ? Out.P[K] : NAN;
    Out.H[K] = S.H;
    Out.S[K] = S.S;
  }
  return Out;
}

// The full solution of the two-phase temperature at P where property Kind ('H', 'S' or 'X') equals
// Value. A pure fluid: the saturation temperature at P by Newton's method on the solved vapour pressure
// (its slope from Clausius-Clapeyron), checked against the solved saturated states. A blend: regula
// falsi (Illinois) in T between the bubble and dew temperatures on the full flash to 1e-10 K.
double SolvedTwoPhase(const TStandinFluid& F, double P, char Kind, double Value)
{
  auto Pick = [Kind](const TStandinState& S) { return Kind == 'H' ? S.H : Kind == 'S' ? S.S : S.X; };
  if (F.IsBlend()) {
    double A, B;
    TStandinState S;
    if (!F.BubbleT(P, A) || !F.DewT(P, B))
      return NAN;
    double FA = Kind == 'X' ? -Value : NAN, FB = Kind == 'X' ? 1 - Value : NAN;
    if (Kind != 'X') {
      TStandinState L, V;
      if (!F.StateTX(A, 0, L) || !F.StateTX(B, 1, V))
        return NAN;
      FA = Pick(L) - Value;
      FB = Pick(V) - Value;
    }
    int Side = 0;
    while (B - A > 1e-10) {
      const double C = (A * FB - B * FA) / (FB - FA);
      if (!F.FlashSolved(C, P, S))
        return NAN;
      const double FC = Pick(S) - Value;
      if ((FC > 0) == (FB > 0)) {
        B = C;
        FB = FC;
        if (Side == -1)
          FA /= 2;
        Side = -1;
      } else {
        A = C;
        FA = FC;
        if (Side == 1)
          FB /= 2;
        Side = 1;
      }
      if (FC == 0)
        break;
    }
    return 0.5 * (A + B);
  }
  double T = F.TCrit() * 0.75;
  TStandinState L, V;
  for (int Iter = 0; Iter < 30 && F.SaturationSolved(T, L, V); ++Iter) {
    const double Slope = (V.H - L.H) / (T * (V.V - L.V)), Step = (L.P - P) / Slope;
    T -= Step;
    if (std::fabs(Step) < 1e-10 * T)
      break;
  }
  return Kind == 'X' || (Value > Pick(L) && Value < Pick(V)) ? T : NAN;
}

// The superheated vapour at 3 bar, 300 ... 340 K.
struct TVapour
{
  double H[States];
};
TVapour VapourStates(const TStandinFluid& F)
{
  TVapour Out;
  for (int K = 0; K < States; ++K) {
    TStandinState S;
    F.StateTP(300 + K, 3e5, S);
    Out.H[K] = S.H;
  }
  return Out;
}

// --- through the wrapper -------------------------------------------------------------------------

void BM_WrapperSaturationPressure(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  Measure(State, [&W](int I) { return W.PBubT(TemperatureAt(I)); });
}

void BM_WrapperSaturatedDensities(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  Measure(State, [&W](int I) { return W.VBubT(TemperatureAt(I)) + W.VDewT(TemperatureAt(I)); });
}

void BM_WrapperTemperaturePHTwoPhase(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  const TTwoPhase S = TwoPhaseStates(Fluid(static_cast<int>(State.range(0))));
  Measure(State, [&W, &S](int I) { return W.TPH(S.P[I % States], S.H[I % States]); });
}

void BM_WrapperTemperaturePSTwoPhase(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  const TTwoPhase S = TwoPhaseStates(Fluid(static_cast<int>(State.range(0))));
  Measure(State, [&W, &S](int I) { return W.TPS(S.P[I % States], S.S[I % States]); });
}

void BM_WrapperTemperaturePXTwoPhase(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  const TTwoPhase S = TwoPhaseStates(Fluid(static_cast<int>(State.range(0))));
  Measure(State, [&W, &S](int I) { return W.TPX(S.P[I % States], 0.3); });
}

void BM_WrapperTemperaturePHVapour(benchmark::State& State)
{
  TRefrigWrapper& W = Wrapper(State);
  const TVapour S = VapourStates(Fluid(static_cast<int>(State.range(0))));
  Measure(State, [&W, &S](int I) { return W.TPH(3e5, S.H[I % States]); });
}

// --- their full-solution baselines on the fluid core ----------------------------------------------

void BM_SolvedSaturatedDensities(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  Measure(State, [&F](int I) {
    TStandinState L, V;
    F.SaturationSolved(TemperatureAt(I), L, V);
    return L.V + V.V;
  });
}

void BM_SolvedTemperaturePHTwoPhase(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  const TTwoPhase S = TwoPhaseStates(F);
  Measure(State, [&F, &S](int I) { return SolvedTwoPhase(F, S.P[I % States], 'H', S.H[I % States]); });
}

void BM_SolvedTemperaturePSTwoPhase(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  const TTwoPhase S = TwoPhaseStates(F);
  Measure(State, [&F, &S](int I) { return SolvedTwoPhase(F, S.P[I % States], 'S', S.S[I % States]); });
}

void BM_SolvedTemperaturePXTwoPhase(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  const TTwoPhase S = TwoPhaseStates(F);
  Measure(State, [&F, &S](int I) { return SolvedTwoPhase(F, S.P[I % States], 'X', 0.3); });
}

// Bisection of h(T, p) between the dew point and 600 K.
void BM_SolvedTemperaturePHVapour(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  const TVapour S = VapourStates(F);
  double TDew = 0;
  F.DewT(3e5, TDew);
  Measure(State, [&F, &S, TDew](int I) {
    double Lo = TDew, Hi = 600;
    while (Hi - Lo > 1e-9 * Hi) {
      const double Mid = 0.5 * (Lo + Hi);
      TStandinState St;
      F.StateTP(Mid, 3e5, St);
      (St.H < S.H[I % States] ? Lo : Hi) = Mid;
    }
    return Lo;
  });
}

// --- the fluid core alone --------------------------------------------------------------------------

void BM_CoreSaturationPressure(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  Measure(State, [&F](int I) {
    double P = 0;
    F.BubbleP(TemperatureAt(I), P);
    return P;
  });
}

void BM_CoreEnthalpyTP(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  Measure(State, [&F](int I) {
    TStandinState S;
    F.StateTP(300 + (I % States), 3e5, S);
    return S.H;
  });
}

void BM_CoreTemperaturePHVapour(benchmark::State& State)
{
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  const TVapour S = VapourStates(F);
  Measure(State, [&F, &S](int I) {
    TStandinState St;
    F.StatePH(3e5, S.H[I % States], St);
    return St.T;
  });
}

BENCHMARK(BM_WrapperSaturationPressure)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperSaturatedDensities)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolvedSaturatedDensities)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperTemperaturePHTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolvedTemperaturePHTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperTemperaturePSTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolvedTemperaturePSTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperTemperaturePXTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolvedTemperaturePXTwoPhase)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WrapperTemperaturePHVapour)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SolvedTemperaturePHVapour)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreSaturationPressure)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreEnthalpyTP)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CoreTemperaturePHVapour)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
