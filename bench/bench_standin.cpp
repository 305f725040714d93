// The fluid core of the property stand-ins, on each fluid's equation of state: the vapour (bubble)
// pressure, h(T, p) and T(p, h) in the single-phase vapour, per fluid. The pressure comes from the
// saturation curve stored when the fluid loads; beside it, as the baseline that curve saves, the
// saturated liquid at the same temperature (for a pure fluid the full solution of equal pressure and
// Gibbs energy, started from the curve; for a blend the curve's bubble pressure and the liquid density
// there).
#include "refrigerant/standin/FluidCore.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

using namespace trellisor;

namespace {

const char* const Fluids[] = {"R32", "R744", "R134a", "R410A", "R407C"};

const TStandinFluid& Fluid(int Index) {
  static std::map<int, std::unique_ptr<TStandinFluid>> All;
  auto& Slot = All[Index];
  if (!Slot) Slot = std::make_unique<TStandinFluid>(ReadStandinFluidFile(STANDIN_BENCH_FLUIDS, Fluids[Index]));
  return *Slot;
}

// Temperatures and pressures across a refrigeration range, so that no answer is cached by accident.
double TemperatureAt(int I) { return 250 + (I % 41); }

// Times Call(F, I) with I counting the calls, on the fluid the benchmark's argument names.
template <class TCall>
void Measure(benchmark::State& State, TCall Call) {
  const TStandinFluid& F = Fluid(static_cast<int>(State.range(0)));
  State.SetLabel(Fluids[State.range(0)]);
  int I = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Call(F, I++));
}

void BM_SaturationPressure(benchmark::State& State) {
  Measure(State, [](const TStandinFluid& F, int I) {
    double P = 0;
    F.BubbleP(TemperatureAt(I), P);
    return P;
  });
}

void BM_SaturatedLiquid(benchmark::State& State) {
  Measure(State, [](const TStandinFluid& F, int I) {
    TStandinState S;
    F.StateTX(TemperatureAt(I), 0, S);
    return S.P;
  });
}

void BM_EnthalpyTP(benchmark::State& State) {
  Measure(State, [](const TStandinFluid& F, int I) {
    TStandinState S;
    // Superheated vapour at 3 bar, 300 to 340 K.
    F.StateTP(300 + (I % 41), 3e5, S);
    return S.H;
  });
}

void BM_TemperaturePH(benchmark::State& State) {
  double H[41];
  for (int K = 0; K < 41; ++K) {
    TStandinState S;
    Fluid(static_cast<int>(State.range(0))).StateTP(300 + K, 3e5, S);
    H[K] = S.H;
  }
  Measure(State, [&H](const TStandinFluid& F, int I) {
    TStandinState S;
    F.StatePH(3e5, H[I % 41], S);
    return S.T;
  });
}

BENCHMARK(BM_SaturationPressure)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SaturatedLiquid)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnthalpyTP)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TemperaturePH)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
