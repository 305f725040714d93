#pragma once
// Regulating valves whose flow coefficient follows the opening: the direct-operated valve, whose Kv
// is Kv_100 times its opening curve and whose opening is also given as spindle turns of a manually
// set valve, and the electronic control and expansion valve with its 21-coefficient curve. Both find
// the opening for the inlet flow (CalcCap), for a wanted flow (CalcMdot) or for an outlet pressure
// (CalcOpeningDegree); the searches are listed in OpeningSearch.h.
//
// Units as in the three-orifice valve: bar, kg/h, kg/m3; openings 0..1, reported in percent in the
// messages. Messages: error 4 (no opening found, or one outside -0.01..1.01: the opening becomes 0),
// error 20 (the outlet pressure cannot be reached at full opening), warning 4 (opening below H_min),
// and the capacity warnings of the Kv-based valve. No inlet flow gives CapacityPct 0, opening 0 and
// the flows at full and lowest opening as the capacities.

#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/regulating/OpeningSearch.h"

#include <array>
#include <memory>
#include <string>

namespace trellisor {

// The state a cached flow was computed for: inlet density, pressure, temperature, enthalpy and
// bubble temperature, outlet pressure and bubble temperature.
struct TStoredProperties
{
  double Rho_1 = 0;
  double P_1 = 0;
  double T_1 = 0;
  double H_1 = 0;
  double TBub_1 = 0;
  double P_2 = 0;
  double TBub_2 = 0;
};

class TDirectOperatedControlValve : public TStored<TDirectOperatedControlValve, TControlValve>
{
public:
  TDirectOperatedControlValve() = default;

  static std::unique_ptr<TDirectOperatedControlValve> Create();
  std::string ClassName() const override { return "TDirectOperatedControlValve"; }
  // The list's copy, then the cached flows forgotten whatever the source.
  void Assign(const TFrigontaComponent& AComponent) override;
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  void CalcPout() override;
  void CalcPin() override;
  // The opening for a wanted flow at the current pressures. A valve that passes nothing raises
  // EMathError, as the Kv-based valve's sizing does.
  void CalcMdot(double mWanted) override;
  // The Kv at H_min; the spindle turns and KvCalculated stay as they were.
  double Kv_min() const override;

  using TBasicValve::DP;
  using TBasicValve::MassFlow;
  using TBasicValve::Pin;
  using TBasicValve::Pout;
  // The Kv-based valve's operations at the Kv of the current opening.
  double MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2) override;
  double Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;
  double Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2) override;
  double DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;

  void CalcCap(bool CapAsMassFlow) override;
  // Spindle turns at least InitialSpindleTurns, KvCalculated within 0..Kv_100.
  void LimitKvCalculated() override;
  // Kv_100 times the opening curve; warning 4 below H_min; the spindle turns follow OD.
  double CalcKvValue(double OD) override;

  // The opening that takes m_dot from P_1 down to P_2; 1 with error 20 when full opening cannot.
  double CalcOpeningDegree(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1, double P_2);
  // Within InitialSpindleTurns..MaxSpindleTurns; the opening follows, unless the two are equal (a
  // valve without spindle travel keeps its opening).
  void SetSpindleTurns(double Value);
  void UpdateSpindleTurns(double OD);

  double H_min() const { return FH_min; }
  void SetH_min(double Value) { FH_min = Value; }
  double MaxSpindleTurns() const { return FMaxSpindleTurns; }
  void SetMaxSpindleTurns(double Value) { FMaxSpindleTurns = Value; }
  double InitialSpindleTurns() const { return FInitialSpindleTurns; }
  void SetInitialSpindleTurns(double Value) { FInitialSpindleTurns = Value; }
  double SpindleTurns() const { return FSpindleTurns; }
  double DefaultOpening() const { return FDefaultOpening; }
  void SetDefaultOpening(double Value) { FDefaultOpening = Value; }
  // The flows at H_min and at full opening last searched; 0 before any.
  double MDotMinStored() const { return FFlowCache.Get().Min.Stored; }
  double MDotMaxStored() const { return FFlowCache.Get().Max.Stored; }
  double m_calc() const { return Fm_calc; }

protected:
  // The orifice flows at full opening and at H_min for the current state, each searched once per
  // state and valve data.
  double CachedMaxFlow();
  double CachedMinFlow();
  // The opening x a search found: error 4 and opening 0 outside -0.01..1.01, then within 0..1, the
  // spindle turns (unless not WithSpindleTurns), warning 4 below H_min.
  void CloseOpeningSearch(double x, bool WithSpindleTurns = true);
  // Opening 0 with error 4 and the spindle turns.
  void OpeningSearchFailed();
  // No inlet flow: the no-flow capacities, opening 0 and the spindle turns.
  void NoFlowResult();
  // The opening for the inlet flow at CapacityPct: full at 100 % and above, proportional below the
  // lowest stable flow (MinPct, warning 4), else searched with Residual; then the capacity check.
  void SizeOpening(double MinPct, const TOpeningSearch& Search, const TResidualFunction& Residual);
  // The flow below the lowest stable opening, proportional to the flow there.
  double FlowBelowH_min(double x, double mMin) const;

  double FH_min = 0;
  double FMaxSpindleTurns = 0;
  double FInitialSpindleTurns = 0;
  double FSpindleTurns = 0;
  double FDefaultOpening = 0.8;
  double Fm_calc = 0;

private:
  // An orifice flow kept with the state and the valve data it was computed for; the valve data as
  // orifice coefficients: a valve whose Kv, opening curve or orifices changed through the setters
  // searches again.
  struct TCachedFlow
  {
    double Stored = 0;
    TStoredProperties Properties;
    TValveArray Coefficients{};
  };
  // The flows at H_min and at full opening: calculation state, made when a calculation first asks
  // for a flow, so that a catalogue valve holds its data only.
  struct TFlowCache
  {
    TCachedFlow Min;
    TCachedFlow Max;
  };

  TStoredProperties CurrentState() const;
  static bool SameState(const TStoredProperties& A, const TStoredProperties& B);
  // The orifice coefficients the orifice flow sees (no inlet orifice when it is ignored).
  TValveArray SearchedCoefficients() const;
  // The orifice flow at opening OD, searched again unless AFlow was computed for the current state
  // and orifice coefficients.
  double CachedFlow(double OD, TCachedFlow& AFlow);

  TMadeOnUse<TFlowCache> FFlowCache;

  friend class TFieldList;
  // The orifice keys, then "DefaultOpening", "MaxSpindleTurns", "InitialSpindleTurns", "H_min".
  template <class V>
  static void Fields(V&& Field);
  void AfterLoad();
};

extern template class TStored<TDirectOperatedControlValve, TControlValve>;

// Coefficients c0..c20 of the electronic valve's opening curve.
using TYUZOpeningCurve = std::array<double, 21>;

class TYUZControlValve : public TStored<TYUZControlValve, TDirectOperatedControlValve>
{
public:
  TYUZControlValve() = default;

  static std::unique_ptr<TYUZControlValve> Create();
  std::string ClassName() const override { return "TYUZControlValve"; }
  using TDirectOperatedControlValve::MassFlow;
  // 31.6 Kv sqrt(rho dP) at the Kv of the current opening, without the flow model.
  double MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2) override;
  void CalcCap(bool CapAsMassFlow) override;
  // Kv_100 times the curve: at the opening fraction for EqnType 4, in percent otherwise; a rational
  // function of the squared argument for EqnType 3, a polynomial of degree 20 for the others. No
  // limit, no warning, no spindle turns.
  double CalcKvValue(double OD) override;

  const TYUZOpeningCurve& YUZOpeningCurve() const { return FYUZOpeningCurve; }
  void SetYUZOpeningCurve(const TYUZOpeningCurve& Value) { FYUZOpeningCurve = Value; }
  int EqnType() const { return FEqnType; }
  void SetEqnType(int Value) { FEqnType = Value; }
  double KvWanted() const { return FKvWanted; }

private:
  TYUZOpeningCurve FYUZOpeningCurve{};
  int FEqnType = 0;
  double FKvWanted = 0;

  friend class TFieldList;
  // The direct-operated keys, then "FYUZOpeningCurve" (21 elements) and "EqnType".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TYUZControlValve, TDirectOperatedControlValve>;

}  // namespace trellisor
