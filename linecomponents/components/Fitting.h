#pragma once
// Fittings: line components whose pressure drop is a loss coefficient times the dynamic pressure, for
// one or several identical fittings in series, in single-phase or two-phase flow. TBend takes the loss
// coefficient of a 45 or 90 degree bend from its radius, TReducer that of a reducer or expander; a
// catalogue reducer can be turned into the matching expander.
//
// Messages: warning 11 (single-phase velocity above the speed of sound: value and limit in m/s),
// warning 12 (homogeneous two-phase velocity above MaxVelocity; not for reducers), error 51 (the
// calculation raised EMathError, a zero reference diameter for one; the state reached stays), error 30
// (pressure out of range). Any other exception passes out of CalcPout and CalcPin: a plain TFitting, which
// has no loss coefficient, raises std::logic_error there. The codes are named in MessageCodes.h.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/LineComponent.h"

#include <memory>
#include <string>

namespace trellisor {

// Loss coefficient of a conical diffuser of length ratio N (length over inlet radius) and area ratio
// AR, within [0.06, 0.55]; N above 20 counts as 10, AR above 4 as 4.
double ConicalDiffuserLoss(double N, double AR);

class TFitting : public TStored<TFitting, TLineComponent>
{
public:
  TFitting() = default;

  static std::unique_ptr<TFitting> Create();
  std::string ClassName() const override { return "TFitting"; }
  // By the larger of the two inner diameters (CompareSize), then as a line component.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // The drop of NumFittings fittings in series from the inlet state; the inlet stays as it was. The
  // mass flow is m_dot[1] in both directions.
  void CalcPout() override;
  void CalcPin() override;
  // The diameter (m) the loss coefficient refers to; this class has none and raises std::logic_error.
  virtual double RefDiameter() const;
  // Loss coefficient for viscosity mu (Pa s) and mass flux G (kg/(m2 s)); none here (std::logic_error).
  virtual double Zeta(double mu, double G) const;

  // Pressure drops in Pa for m_dot in kg/h.
  double DP_OnePhase(double Am_dot, double ARho, double Amu, double Ac);
  double DP_TwoPhase(double Am_dot, double Quality, double Arho_L, double Arho_G, double Amu_L, double Amu_G,
                     double Asigma, double Ac);

  // Equivalent pipe length (m) of the last two-phase evaluation; 0 after a single-phase one.
  double L_eq() const { return FL_eq; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }  // degC
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }  // degC
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }  // bar
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  int NumFittings() const { return FNumFittings; }
  // A count of 0 or less means one.
  void SetNumFittings(int Value) { FNumFittings = Value > 0 ? Value : 1; }

protected:
  double FL_eq = 0;
  double FMaxOperatingTemp = 1000;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000;
  int FNumFittings = 1;

private:
  // The drop of one fitting from the state of Side.
  double FittingDrop(int Side);

  friend class TFieldList;
  // The line-component keys, then "MaxOperatingTemp", "MinOperatingTemp", "MaxOperatingGaugePres"
  // (MaxWorkingPressureGauge) and "NumFittings".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void AfterLoad();
};

extern template class TStored<TFitting, TLineComponent>;

class TBend : public TStored<TBend, TFitting>
{
public:
  TBend() = default;

  static std::unique_ptr<TBend> Create();
  std::string ClassName() const override { return "TBend"; }
  // The inner diameter (m).
  double RefDiameter() const override;
  // Angle part times the Reynolds factor plus the friction part, for radius over inner diameter.
  double Zeta(double mu, double G) const override;

  // mm; writes the inner diameter of both sides.
  double ID() const { return ID_1(); }
  void SetID(double Value);
  double OD() const { return FOD; }  // mm
  void SetOD(double Value) { FOD = Value; }
  // mm (held in m).
  double Radius() const { return FRadius * 1000; }
  void SetRadius(double Value) { FRadius = Value / 1000; }
  TBendAngle Angle() const { return FAngle; }
  void SetAngle(TBendAngle Value) { FAngle = Value; }

private:
  TBendAngle FAngle = ba45deg;
  double FRadius = 0;  // m
  double FOD = 0;

  friend class TFieldList;
  // The fitting keys, then "Radius" (m), "Angle" (by name) and "OD".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TBend, TFitting>;

class TReducer : public TStored<TReducer, TFitting>
{
public:
  TReducer() = default;

  static std::unique_ptr<TReducer> Create();
  std::string ClassName() const override { return "TReducer"; }
  // The smaller inner diameter (m).
  double RefDiameter() const override;
  // Sudden contraction or expansion; with a length, a contraction is at most 0.6 and an expansion of
  // area ratio below 4 at most the conical diffuser's loss.
  double Zeta(double mu, double G) const override;
  // Turns the reducer into the matching expander: inlet and outlet sizes and connections swapped, the
  // expander's function code and a product ID of family and the two sizes. A function code that is not
  // an integer raises EConvertError and leaves the reducer unchanged.
  void ChangeToExpander();

  bool IsExpander() const { return FIsExpander; }
  double OD_1() const { return FOD_1; }  // mm
  void SetOD_1(double Value) { FOD_1 = Value; }
  double OD_2() const { return FOD_2; }  // mm
  void SetOD_2(double Value) { FOD_2 = Value; }
  // mm (held in m).
  double Length() const { return FLength * 1000; }
  void SetLength(double Value) { FLength = Value / 1000; }

private:
  double FLength = 0;  // m
  double FOD_1 = 0;
  double FOD_2 = 0;
  bool FIsExpander = false;

  friend class TFieldList;
  // The fitting keys, then "Length" (m), "OD_1" and "OD_2"; IsExpander is not stored.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TReducer, TFitting>;

}  // namespace trellisor
