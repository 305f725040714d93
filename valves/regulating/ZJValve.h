#pragma once
// The mechanical pressure regulator: a Kv valve whose opening is given as an offset, the pressure
// change over the setpoint that opens it. Full opening is at OffsetMax, the lowest stable opening at
// OffsetMin. It finds the opening (and so the offset) for a wanted flow or a wanted outlet pressure.
//
// Units: pressures, offsets and setpoints in bar, mass flows in kg/h. Messages: error 4 (no opening
// found: opening 0), error 20 (the outlet pressure cannot be reached at full opening), warning 5
// (offset below OffsetMin, as offsets) and the capacity warnings of the Kv-based valve.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"
#include "valves/regulating/RegulatingData.h"

#include <memory>
#include <string>

namespace trellisor {

class TZJValve : public TStored<TZJValve, TBasicValve>
{
public:
  TZJValve() = default;

  static std::unique_ptr<TZJValve> Create();
  std::string ClassName() const override { return "TZJValve"; }
  void CalcPout() override;
  void CalcPin() override;
  // The opening for a wanted flow at the current pressures. No wanted flow gives CapacityPct 0,
  // opening 0 and the flows at full and lowest opening as the capacities; a valve that passes
  // nothing raises EMathError, as the Kv-based valve's sizing does.
  void CalcMdot(double mWanted) override;

  using TBasicValve::DP;
  using TBasicValve::MassFlow;
  using TBasicValve::Pin;
  using TBasicValve::Pout;
  // The Kv-based valve's operations at the Kv of the current opening.
  double MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2) override;
  double Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;
  double Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2) override;
  double DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;

  // Kv_100 times the opening curve at x (within 0..1), within 0..Kv_100, kept in KvCalculated;
  // warning 5 when the offset of that Kv ratio is below OffsetMin.
  virtual double KvAtOpening(double x);
  // The offset at which the regulator takes m_dot from P_1 down to P_2; 1 with error 20 when full
  // opening cannot.
  double CalcOffset(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1, double P_2);

  // OffsetMax times the opening; written as the opening Offset / OffsetMax, at most 1, and 1 when
  // OffsetMax is zero.
  double Offset() const { return FRegulating.OffsetMax * OpeningDegree(); }
  void SetOffset(double Value);
  // OffsetMin / OffsetMax; 0 when OffsetMax is zero (no lowest opening known).
  double OpeningDegreeMin() const;
  double OffsetMax() const { return FRegulating.OffsetMax; }
  void SetOffsetMax(double Value) { FRegulating.OffsetMax = Value; }
  double OffsetMin() const { return FRegulating.OffsetMin; }
  void SetOffsetMin(double Value) { FRegulating.OffsetMin = Value; }
  double DefaultOffset() const { return FRegulating.DefaultOffset; }
  void SetDefaultOffset(double Value) { FRegulating.DefaultOffset = Value; }
  double MaxSetpoint() const { return FRegulating.MaxSetpoint; }
  void SetMaxSetpoint(double Value) { FRegulating.MaxSetpoint = Value; }
  double MinSetpoint() const { return FRegulating.MinSetpoint; }
  void SetMinSetpoint(double Value) { FRegulating.MinSetpoint = Value; }
  TConstantPressureControl PressureControl() const { return FRegulating.PressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FRegulating.PressureControl = Value; }

private:
  friend class TFieldList;
  // The valve keys, then the regulating data (RegulatingData.h). Compared as a Kv-based valve, by
  // Kv_100 first.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);

  TRegulatingData FRegulating{.DefaultOffset = 0.6};
};

extern template class TStored<TZJValve, TBasicValve>;

}  // namespace trellisor
