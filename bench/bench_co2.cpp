// Built-in carbon dioxide: saturation pressure at T, enthalpy at (T, P) and the (P, H) flash to T, in
// calls per second (items_per_second).
#include "refrigerant/RefrigR744.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

using namespace trellisor;

namespace {

constexpr std::uint8_t Gas = 1;

// Vapour, compressed liquid and supercritical states (T in K, P in Pa).
constexpr std::array<std::array<double, 2>, 8> States = {
  {{250, 1e6}, {273.15, 2e6}, {400, 2e6}, {260, 5e6}, {280, 6e6}, {310, 8e6}, {320, 1.5e7}, {350, 1e7}}};

void BM_CO2SaturationPressure(benchmark::State& state)
{
  TRefrigR744 co2;
  double t = 220;
  for (auto _ : state) {
    benchmark::DoNotOptimize(co2.PDewT(t));
    t = t < 300 ? t + 0.37 : 220;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CO2SaturationPressure);

void BM_CO2EnthalpyTP(benchmark::State& state)
{
  TRefrigR744 co2;
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& s = States[i++ % States.size()];
    benchmark::DoNotOptimize(co2.HTP(s[0], s[1], Gas));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CO2EnthalpyTP);

void BM_CO2FlashPH(benchmark::State& state)
{
  TRefrigR744 co2;
  std::array<double, States.size()> enthalpies{};
  for (std::size_t k = 0; k < States.size(); ++k)
    enthalpies[k] = co2.HTP(States[k][0], States[k][1], Gas);
  std::size_t i = 0;
  for (auto _ : state) {
    const std::size_t k = i++ % States.size();
    double t, v;
    co2.TVHP(enthalpies[k], States[k][1], t, v, Gas);
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CO2FlashPH);

}  // namespace
