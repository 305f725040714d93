#pragma once
// A straight refrigerant pipe of given inner diameter, length, wall roughness and inclination. Its
// pressure drop is marched along the pipe in segments (a 25th of the length, at least 1 m and at most
// 100 m), each with Darcy friction and static head in single-phase flow or with the Friedel gradient
// and the two-phase static head otherwise, the state being updated from segment to segment; the march
// also sums the refrigerant held.
//
// Units as in the line components: pressures in bar (drops of the segment laws in Pa), mass flows in
// kg/h, lengths and heights in m, the roughness shown in mm and held in m, the inclination in degrees
// (positive upwards), velocities in m/s, the charge in kg.
//
// Messages: warning 11 (single-phase velocity above the speed of sound: value and limit in m/s),
// warnings 14 and 15 (two-phase velocity above MaxVelocity at the inlet, else at the outlet), error 51
// (the march raised EMathError: a zero inner diameter, density, viscosity or flow among others), error
// 30 (pressure out of range). A march that fails so puts back the length and the state of the side it
// started from; the opposite side keeps the state reached. Other exceptions pass. The codes are named in
// ValveMessageCodes.h.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/LineComponent.h"

#include <memory>
#include <string>

namespace trellisor {

class TPipe : public TStored<TPipe, TLineComponent>
{
public:
  TPipe() = default;

  static std::unique_ptr<TPipe> Create();
  std::string ClassName() const override { return "TPipe"; }
  // By the larger of the two inner diameters (CompareSize), then as a line component.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // March downstream from the inlet state: the inlet stays as it was, the outlet is computed.
  void CalcPout() override;
  // March upstream from the outlet state: the outlet stays as it was, the inlet is computed.
  void CalcPin() override;

  // The drop (Pa) of the current Length for m_dot (kg/h): Darcy friction at the inlet velocity plus
  // the static head. Sets the inlet flow and density, Re, fFriction and SpeedOfSound.
  double DP_OnePhase(double Am_dot, double ARho, double Amu, double Ac);
  // The drop (Pa) of the current Length in two-phase flow; P_sat and P_crit in Pa. Sets the inlet flow
  // and its homogeneous density; Re and fFriction become -1. The speed of sound is not used.
  double DP_TwoPhase(double Am_dot, double Quality, double Arho_L, double Arho_G, double Amu_L, double Amu_G,
                     double Asigma, double AP_sat, double AP_crit, double AVoid_facC, double Ac);
  // Height drop (m) over the current Length: negative for a rising pipe.
  double HeightChange() const;
  // Two-phase flows only: warning 14 above MaxVelocity at the inlet, otherwise 15 above it at the outlet.
  void CheckVelocity();

  // mm; reads the inlet inner diameter, writes both.
  double ID() const { return ID_1(); }
  void SetID(double Value);
  // mm (held in m).
  double Roughness() const { return FRoughness * 1000; }
  void SetRoughness(double Value) { FRoughness = Value / 1000; }
  double Length() const { return FLength; }  // m
  void SetLength(double Value) { FLength = Value; }
  double Angle() const { return FAngle; }  // degrees, positive upwards
  void SetAngle(double Value) { FAngle = Value; }
  double OD() const { return FOD; }
  void SetOD(double Value) { FOD = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }  // degC
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }  // degC
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }  // bar
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }

  // Results: Reynolds number and Darcy friction factor of the last single-phase segment (-1 after a
  // two-phase one), the speed of sound (m/s) it was checked against, the charge (kg) of the last march.
  double Re() const { return FRe; }
  double fFriction() const { return FfFriction; }
  double Charge() const { return FCharge; }
  double SpeedOfSound() const { return FSpeedOfSound; }

private:
  // The drop (Pa) of the current segment from the state of Side.
  double SegmentDrop(int Side);
  // Side 1 marches downstream, side 2 upstream.
  void March(int Side);

  double FRoughness = 0;  // m
  double FLength = 0;
  double FAngle = 0;
  double FOD = 0;
  double FMaxOperatingTemp = 1000;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000;
  double FRe = 0;
  double FfFriction = 0;
  double FCharge = 0;
  double FSpeedOfSound = 0;

  friend class TFieldList;
  // The line-component keys, then "Roughness" (m), "Length", "Angle", "OD", "MaxOperatingTemp",
  // "MinOperatingTemp" and "MaxOperatingGaugePres" (MaxWorkingPressureGauge).
  // The pipe's data, not its results.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TPipe, TLineComponent>;

}  // namespace trellisor
