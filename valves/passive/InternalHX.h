#pragma once
// The suction-gas / liquid heat exchanger of a refrigeration circuit: the cold suction gas leaving the
// evaporator is warmed by the warm liquid leaving the condenser. From its UA value and the solved cycle
// of a refrigeration system it gives the counter-flow effectiveness, the temperature changes of both
// streams, the heat exchanged and the pressure drops of both passages from their Kv values. A
// catalogue component, not a line component.
//
// Units: UA in W/K, temperatures and temperature changes in K, heat in W, Kv in m3/h, pressure drops
// in bar; the cycle results in SI units.
//
// Messages: warning 53 for each passage whose drop exceeds the pressure available to it (the
// evaporating pressure for the gas, condensing less evaporating pressure for the liquid; value and
// limit in Pa). Both are listed when both apply, whatever WarnIgnore says.

#include "foundation/components/ACComponent.h"
#include "foundation/storage/StoredFields.h"

#include <memory>
#include <string>

namespace trellisor {

class TSystemReadings;

// Effectiveness of a counter-flow exchanger, referred to the stream of capacity rate C1, for
// NTU = UA / C1 and Cr = C1 / C2: (1 - E) / (1 - Cr E) with E = exp(-NTU (1 - Cr)), written so that it
// stays accurate near Cr = 1 and for large NTU; at Cr = 1 its limit NTU / (1 + NTU).
double CounterFlowEffectiveness(double NTU, double Cr);

class TInternalHX : public TStored<TInternalHX, TACComponent>
{
public:
  TInternalHX() = default;

  static std::unique_ptr<TInternalHX> Create();
  // By UA (CompareUA), then as a product.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;

  // From the last cycle result of RefSystem: suction (point 1) and liquid (point 6) states, the
  // condenser bubble point (4), the evaporator dew point (9) and the compressor mass flow. Without a
  // compressor flow nothing is exchanged and every result is 0; a passage without a Kv (or a state
  // without a density) has no pressure drop value (NoValue) and is not checked.
  void CalculateIHX(TSystemReadings& RefSystem);

  double UA_value() const { return FUA_value; }
  void SetUA_value(double Value) { FUA_value = Value; }
  double NS_mm_1() const { return FNS_mm_1; }
  void SetNS_mm_1(double Value) { FNS_mm_1 = Value; }
  double NS_inch_1() const { return FNS_inch_1; }
  void SetNS_inch_1(double Value) { FNS_inch_1 = Value; }
  double NS_mm_2() const { return FNS_mm_2; }
  void SetNS_mm_2(double Value) { FNS_mm_2 = Value; }
  double NS_inch_2() const { return FNS_inch_2; }
  void SetNS_inch_2(double Value) { FNS_inch_2 = Value; }
  double ID_1() const { return FID_1; }
  void SetID_1(double Value) { FID_1 = Value; }
  double ID_2() const { return FID_2; }
  void SetID_2(double Value) { FID_2 = Value; }
  double Kv_100_liq() const { return FKv_100_liq; }
  void SetKv_100_liq(double Value) { FKv_100_liq = Value; }
  double Kv_100_gas() const { return FKv_100_gas; }
  void SetKv_100_gas(double Value) { FKv_100_gas = Value; }

  // Results of the last CalculateIHX.
  double DT_gas() const { return FDT_gas; }
  double DT_liq() const { return FDT_liq; }
  double eps() const { return Feps; }
  double Q_ihx() const { return FQ_ihx; }
  double DP_gas() const { return FDP_gas; }
  double DP_liq() const { return FDP_liq; }

private:
  double FUA_value = 0;
  double FDT_gas = 0;
  double FDT_liq = 0;
  double FNS_mm_2 = 0;
  double FNS_inch_2 = 0;
  double FNS_mm_1 = 0;
  double FNS_inch_1 = 0;
  double FID_1 = 0;
  double FID_2 = 0;
  double Feps = 0;
  double FQ_ihx = 0;
  double FKv_100_liq = 0;
  double FKv_100_gas = 0;
  double FDP_gas = 0;
  double FDP_liq = 0;

  friend class TFieldList;
  // The catalogue keys, then "NS_mm_1", "NS_inch_1", "ID_1", "NS_mm_2", "NS_inch_2", "ID_2",
  // "Kv_100_gas", "Kv_100_liq" and "UA_value"; the results are not stored.
  // The data, not the results.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TInternalHX, TACComponent>;

}  // namespace trellisor
