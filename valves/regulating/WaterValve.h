#pragma once
// A pressure-operated water valve: it throttles the cooling water of a water-cooled condenser by the
// condensing pressure. For the heat to remove, the water temperatures, density and heat capacity and
// the pressure difference over the valve it finds the water flow and the opening at which the valve's
// Kv passes it, and gives the opening as an offset, the pressure rise over the setpoint. A catalogue
// component, not a refrigerant line component: it carries its own Kv data and opening curve.
//
// Units: Kv in m3/h, pressure differences and offsets in bar, water flows in kg/h and m3/h, the
// temperatures given in degC and held in K.
//
// Messages: error 4 (no opening found, also for water without a positive density or heat capacity),
// warning 80 (pressure difference above MaxOpeningDP: value and limit in bar), warning 16 (more than
// full opening needed), warning 5 (offset below OffsetMin: value and limit in Pa).

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TWaterValve : public TStored<TWaterValve, TACComponent>
{
public:
  TWaterValve() = default;

  static std::unique_ptr<TWaterValve> Create();
  // By Kv_100 (CompareKv), then as a product.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // Kv at opening x (0..1 on the opening curve, proportional to x above 1, 0 below 0); also KvCalculated.
  virtual double KvFromOpening(double x);

  // Capacity in W, T_in and T_out in degC, Rho in kg/m3, Cp in J/(kg K), DPValve in bar. Equal water
  // temperatures (or no capacity) need no water: the valve is closed without a search.
  void Calculate(double Capacity, double T_in, double T_out, double Rho, double Cp, double DPValve);

  // Opening times OffsetMax; written, it sets the opening (0.85 without an OffsetMax), at most 1.
  double Offset() const { return FOpeningDegree * FOffsetMax; }
  void SetOffset(double Value);

  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MinSetPoint() const { return FMinSetPoint; }
  void SetMinSetPoint(double Value) { FMinSetPoint = Value; }
  double MaxSetPoint() const { return FMaxSetPoint; }
  void SetMaxSetPoint(double Value) { FMaxSetPoint = Value; }
  double Kv_min() const { return FKv_min; }
  void SetKv_min(double Value) { FKv_min = Value; }
  double Kv_100() const { return FKv_100; }
  void SetKv_100(double Value) { FKv_100 = Value; }
  double OffsetMax() const { return FOffsetMax; }
  void SetOffsetMax(double Value) { FOffsetMax = Value; }
  double OffsetMin() const { return FOffsetMin; }
  void SetOffsetMin(double Value) { FOffsetMin = Value; }
  // Kv / Kv_100 over the opening.
  const TOpeningCurve& OpeningCurve() const { return FOpeningCurve; }
  void SetOpeningCurve(const TOpeningCurve& Value) { FOpeningCurve = Value; }
  double OpeningDegree() const { return FOpeningDegree; }
  void SetOpeningDegree(double Value) { FOpeningDegree = Value; }

  // Results of the last Calculate.
  double DP() const { return FDP; }
  double Rho() const { return FRho; }
  double V_dot() const { return FV_dot; }
  double m_dot() const { return Fm_dot; }
  const TComponentProperties& T() const { return FT; }
  double KvCalculated() const { return FKvCalculated; }

private:
  double FMaxOperatingTemp = 1000;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 0;
  double FMaxOpeningDP = 0;
  double FMinSetPoint = 0;
  double FMaxSetPoint = 0;
  double FKv_min = 0;
  double FKv_100 = 0;
  double FOffsetMax = 0;
  double FOffsetMin = 0;
  TOpeningCurve FOpeningCurve{};
  double FDP = 0;
  double FRho = 0;
  double FV_dot = 0;
  double Fm_dot = 0;
  double FOpeningDegree = 0.85;
  TComponentProperties FT;
  double FKvCalculated = 0;

  friend class TFieldList;
  // The catalogue keys, then "MaxOperatingTemp", "MinOperatingTemp", "MaxWorkingPressureGauge",
  // "MaxOpeningDP", "MinSetPoint", "MaxSetPoint", "Kv_min", "Kv_100", "OffsetMax", "OffsetMin" and
  // "OpeningCurve" ("_0" to "_5").
  // The data and the opening curve; not the results, not the opening.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TWaterValve, TACComponent>;

}  // namespace trellisor
