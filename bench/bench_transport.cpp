// Viscosity and thermal conductivity through the wrapper, MuGasTP and CondGasTP, on the ASEREP stand-in
// beside the executable, per fluid in the compressed liquid, the vapour and the dense supercritical
// fluid; beside them, as the baseline, the equation-of-state call each of them needs, the density at
// the same (T, p) (VTP). The states step through 21 temperatures so that no answer is cached.
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace trellisor;

namespace {

const char* const Fluids[] = {"R22",   "R32",   "R125",  "R134a", "R143a", "R1234yf", "R1234ze(E)",
                              "R290",  "R600a", "R1270", "R717",  "R718",  "R744",    "R404A",
                              "R407C", "R410A", "R448A", "R449A", "R507A"};
const char* const Regions[] = {"liquid", "vapour", "supercritical"};

TRefrigWrapperList& List()
{
  static TRefrigWrapperList list;
  return list;
}

// A wrapper per fluid, made once.
TRefrigWrapper* Wrapper(int Fluid)
{
  static TRefrigWrapper* wrappers[std::size(Fluids)] = {};
  if (!wrappers[Fluid]) {
    wrappers[Fluid] = List().CreateRefrigerantWrapper();
    wrappers[Fluid]->SetRNumber(Fluids[Fluid]);
  }
  return wrappers[Fluid];
}

struct TState
{
  double T0, Step, P;
  unsigned char Root;  // 0 the liquid, 1 the gas
};

// The liquid at 0.75 Tc and twice its bubble pressure, the vapour at 0.85 Tc and half its dew pressure,
// the dense fluid at 1.1 Tc and 1.5 pc.
TState StateOf(TRefrigWrapper* W, int Region)
{
  const double Tc = W->TCK(), Pc = W->PCK();
  switch (Region) {
    case 0: return {0.75 * Tc, 0.1, 2 * W->PBubT(0.75 * Tc), 0};
    case 1: return {0.85 * Tc, 0.1, 0.5 * W->PDewT(0.85 * Tc), 1};
    default: return {1.1 * Tc, 0.1, 1.5 * Pc, 0};
  }
}

// Times Call(W, T, P, Root) on the fluid and region the arguments name.
template <class TCall>
void Measure(benchmark::State& State, TCall Call)
{
  if (!List().AserepEquations()->Loaded()) {
    State.SkipWithError("the ASEREP stand-in did not load beside the benchmark");
    return;
  }
  TRefrigWrapper* w = Wrapper(static_cast<int>(State.range(0)));
  const TState s = StateOf(w, static_cast<int>(State.range(1)));
  State.SetLabel(std::string(Fluids[State.range(0)]) + " " + Regions[State.range(1)]);
  int i = 0;
  for (auto _ : State) {
    const double T = s.T0 + s.Step * (i++ % 21);
    benchmark::DoNotOptimize(Call(w, T, s.P, s.Root));
  }
}

void BM_Density(benchmark::State& State)
{
  Measure(State, [](TRefrigWrapper* w, double T, double P, unsigned char Root) { return w->VTP(T, P, Root); });
}

void BM_Viscosity(benchmark::State& State)
{
  Measure(State, [](TRefrigWrapper* w, double T, double P, unsigned char) { return w->MuGasTP(T, P); });
}

void BM_Conductivity(benchmark::State& State)
{
  Measure(State, [](TRefrigWrapper* w, double T, double P, unsigned char) { return w->CondGasTP(T, P); });
}

void Cases(benchmark::internal::Benchmark* B)
{
  for (int fluid = 0; fluid < static_cast<int>(std::size(Fluids)); ++fluid)
    for (int region = 0; region < 3; ++region)
      B->Args({fluid, region});
  B->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Density)->Apply(Cases);
BENCHMARK(BM_Viscosity)->Apply(Cases);
BENCHMARK(BM_Conductivity)->Apply(Cases);

}  // namespace
