// Wrapper creation as a catalogue load does it: every component object makes a wrapper and switches it
// to its refrigerant. The property library is the ASEREP stand-in beside the executable.
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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

// A catalogue freed product by product: each wrapper deleted through the list, oldest first, behind
// two that stay (as the program's own conditions hold theirs). The baseline frees the same wrappers
// with the list at once.
void FreeWrappers(benchmark::State& State, bool OneByOne)
{
  const int Count = static_cast<int>(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    auto list = std::make_unique<TRefrigWrapperList>();
    list->CreateRefrigerantWrapper();
    list->CreateRefrigerantWrapper();
    std::vector<int> ids;
    for (int i = 0; i < Count; ++i)
      ids.push_back(list->CreateRefrigerantWrapper()->RefID());
    State.ResumeTiming();
    if (OneByOne)
      for (const int id : ids)
        list->Delete(id);
    else
      list.reset();
    State.PauseTiming();
    list.reset();
    State.ResumeTiming();
  }
  State.counters["wrappers"] = Count;
}
void BM_DeleteWrappersOneByOne(benchmark::State& State) { FreeWrappers(State, true); }
void BM_FreeWrappersTogether(benchmark::State& State) { FreeWrappers(State, false); }
BENCHMARK(BM_DeleteWrappersOneByOne)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeWrappersTogether)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
