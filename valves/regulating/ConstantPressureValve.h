#pragma once
// The servo-operated valve that holds its inlet pressure, outlet pressure or pressure difference
// constant; sized by mass flow, its opening is the share of the flow at full opening.
//
// Units as in the three-orifice valve: bar, kg/h, kg/m3. Messages: warning 4 (capacity below the
// lowest stable capacity: value and limit in percent of m_dot_max) and the capacity warnings of the
// Kv-based valve. No inlet flow gives CapacityPct 0, opening 0 and the flows at full and lowest
// opening as the capacities.

#include "foundation/storage/StoredFields.h"
#include "valves/regulating/ExpansionValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TConstantPressureValve : public TStored<TConstantPressureValve, TControlValve>
{
public:
  TConstantPressureValve() = default;

  static std::unique_ptr<TConstantPressureValve> Create();
  std::string ClassName() const override { return "TConstantPressureValve"; }
  // The Kv-based valve's sizing; the opening is the share of m_dot_max. A valve that passes nothing
  // raises EMathError, as that sizing does.
  void CalcMdot(double mWanted) override;
  void CalcCap(bool CapAsMassFlow) override;
  // KvCalculated at most Kv_100, then at least the stored Kv_min.
  void LimitKvCalculated() override;
  // The Kv that passes OD times m_dot_max between the current pressures (Kv_100 open, 0 closed).
  double CalcKvValue(double OD) override;

  TConstantPressureControl PressureControl() const { return FPressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FPressureControl = Value; }

private:
  TConstantPressureControl FPressureControl = cpcInlet;

  friend class TFieldList;
  // The orifice keys, then "PressureControl".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TConstantPressureValve, TControlValve>;

}  // namespace trellisor
