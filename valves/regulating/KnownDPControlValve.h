#pragma once
// The direct-operated valve that works at a known pressure difference and is sized by the Kv the
// flow needs, and the hot-gas bypass valve, the same valve under its own class. Their regulating data:
// the offset band (full opening at OffsetMax, lowest stable opening RelOffset_min), the setpoints and
// the controlled pressure.
//
// Units: pressures and offsets in bar, mass flows in kg/h. The flows are always those of a
// compressible flow. Messages: error 4 (no opening found: opening 0), warning 4 (opening below
// RelOffset_min, in percent). The capacity calculation runs no capacity check.

#include "foundation/storage/StoredFields.h"
#include "valves/regulating/ControlValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TKnownDPControlValve : public TStored<TKnownDPControlValve, TDirectOperatedControlValve>
{
public:
  TKnownDPControlValve() = default;

  static std::unique_ptr<TKnownDPControlValve> Create();
  std::string ClassName() const override { return "TKnownDPControlValve"; }
  void CalcCap(bool CapAsMassFlow) override;
  // OD within 0..1; Kv_100 times the opening curve within 0..Kv_100; warning 4 below RelOffset_min.
  // The spindle turns stay.
  double CalcKvValue(double OD) override;

  // OffsetMax times the opening; written as an opening of Offset / DP_100, at most 1, and 1 when
  // OffsetMax or DP_100 is zero.
  double Offset() const { return FOffsetMax * OpeningDegree(); }
  void SetOffset(double Value);
  double OffsetMax() const { return FOffsetMax; }
  // Each offset setter recomputes RelOffset_min = DP_min / DP_100 (0 for a zero DP_100) into H_min.
  void SetOffsetMax(double Value);
  double OffsetMin() const { return FOffsetMin; }
  void SetOffsetMin(double Value);
  double RelOffset_min() const { return FRelOffset_min; }
  double DefaultOffset() const { return FDefaultOffset; }
  void SetDefaultOffset(double Value) { FDefaultOffset = Value; }
  double MaxSetpoint() const { return FMaxSetpoint; }
  void SetMaxSetpoint(double Value) { FMaxSetpoint = Value; }
  double MinSetpoint() const { return FMinSetpoint; }
  void SetMinSetpoint(double Value) { FMinSetpoint = Value; }
  TConstantPressureControl PressureControl() const { return FPressureControl; }
  void SetPressureControl(TConstantPressureControl Value) { FPressureControl = Value; }
  double KvWanted() const { return FKvWanted; }

private:
  void UpdateRelOffset_min();

  double FKvWanted = 0;
  double FDefaultOffset = 0.6;
  double FRelOffset_min = 0;
  double FMaxSetpoint = 6;
  double FMinSetpoint = 0;
  TConstantPressureControl FPressureControl = cpcInlet;
  double FOffsetMax = 0;
  double FOffsetMin = 0;

  friend class TFieldList;
  // The direct-operated keys, then the regulating data (RegulatingData.h) with the DP_min getter as
  // "OffsetMin" and DP_100 as "OffsetMax". Loading puts "OffsetMin" and "OffsetMax" into DP_min and
  // DP_100 and leaves RelOffset_min as it is; a copy takes the offsets through their setters.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TKnownDPControlValve, TDirectOperatedControlValve>;

// Hot-gas bypass duty; built by the known-pressure-difference valve's constructor.
class THotGasBypassValve : public TStored<THotGasBypassValve, TKnownDPControlValve>
{
public:
  static std::unique_ptr<THotGasBypassValve> Create();
  std::string ClassName() const override { return "THotGasBypassValve"; }
};

extern template class TStored<THotGasBypassValve, TKnownDPControlValve>;

}  // namespace trellisor
