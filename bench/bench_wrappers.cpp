// Wrapper creation as a catalogue load does it: every component object makes a wrapper and switches it
// to its refrigerant. The property library is the ASEREP stand-in beside the executable.
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace trellisor;

namespace {

// Refrigerants the catalogues name, in a mixed order so that neighbouring wrappers differ.
const char* const CatalogueRefrigerants[] = {"R404A", "R134a", "R744",  "R407C", "R410A",   "R22",        "R507A",
                                             "R290",  "R32",   "R448A", "R449A", "R1234yf", "R1234ze(E)", "R717"};
constexpr int Wrappers = 10000;

void BM_CreateAndSwitchWrappers(benchmark::State& State)
{
  for (auto _ : State) {
    State.PauseTiming();
    auto list = std::make_unique<TRefrigWrapperList>();
    if (!list->AserepEquations()->Loaded()) {
      State.SkipWithError("the ASEREP stand-in did not load beside the benchmark");
      break;
    }
    State.ResumeTiming();
    for (int i = 0; i < Wrappers; ++i) {
      TRefrigWrapper* wrapper = list->CreateRefrigerantWrapper();
      wrapper->SetRNumber(CatalogueRefrigerants[i % std::size(CatalogueRefrigerants)]);
    }
    State.PauseTiming();
    list.reset();
    State.ResumeTiming();
  }
  State.counters["wrappers"] = Wrappers;
}
BENCHMARK(BM_CreateAndSwitchWrappers)->Unit(benchmark::kMillisecond);

}  // namespace
