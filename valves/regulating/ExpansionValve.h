#pragma once
// Valves sized against a wanted capacity, and the valve modelled as three orifices in series: an inlet
// orifice, the main seat whose flow coefficient follows the opening, and an outlet orifice. The flow
// through the series is found by splitting the pressure difference between the orifices and
// re-evaluating the density at each intermediate pressure, which is what matters for a liquid that
// flashes on its way through the valve.
//
// Units as in the Kv-based valve: pressures in bar, mass flows in kg/h, densities in kg/m3, orifice
// areas in mm2, temperatures in K, enthalpies in J/kg. An orifice coefficient K passes K sqrt(rho dP)
// kg/h; an area A with discharge coefficient Cd has K = 1.61 |Cd| A, a Kv (m3/h) has K = 31.6 Kv.
//
// Messages: warning 28 (two-phase inlet, CheckInlet), warning 85 (float valve inlet density below
// MinRho), error 5 (a replacement search of the orifice flow found no solution), the capacity
// warnings of the Kv-based valve. A flow against the pressure difference raises EInvalidOp; the
// orifice flow without a refrigerant (neither CalculationStart nor CalculateCapacity ran) raises
// std::logic_error.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <array>
#include <memory>
#include <string>

namespace trellisor {

class TRefrigWrapper;

// One value per orifice: 0 the inlet orifice, 1 the main seat, 2 the outlet orifice.
using TValveArray = std::array<double, 3>;

class TExpansionValve : public TStored<TExpansionValve, TBasicValve>
{
public:
  TExpansionValve();

  static std::unique_ptr<TExpansionValve> Create();
  std::string ClassName() const override { return "TExpansionValve"; }

  virtual void CalculationInit() {}
  // The capacity at the current inlet and outlet state: m_dot_max, m_dot_min, CapacityPct,
  // MaxCapacity, MinCapacity and the lists. This class has none and raises std::logic_error.
  virtual void CalcCap(bool CapAsMassFlow);
  // Warning 28 for a two-phase inlet, appended even when it is listed already or warnings are
  // ignored. Without a system the line counts as subcritical.
  virtual void CheckInlet(TSystemReadings* RefSys, TLineType ALineType);

  // In the capacity unit of the calculation.
  double Qe_wanted() const { return FQe_wanted; }
  void SetQe_wanted(double Value) { FQe_wanted = Value; }

  // m = K sqrt(rho dP); the pressure difference of m through K, 0 for a zero K.
  static double OrificeFlow(double rho, double K, double dP);
  static double OrificeDP(double rho, double K, double m);

protected:
  double FQe_wanted = 0;

private:
  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TExpansionValve, TBasicValve>;

class T3OrificeExpansionValve : public TStored<T3OrificeExpansionValve, TExpansionValve>
{
public:
  T3OrificeExpansionValve() = default;

  static std::unique_ptr<T3OrificeExpansionValve> Create();
  std::string ClassName() const override { return "T3OrificeExpansionValve"; }
  // By Kv_100 (CompareKv), or by the main-seat coefficients when either Kv_100 is zero; then as a
  // Kv-based valve.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // Also takes the system's refrigerant for the orifice densities.
  void CalculationStart(TSystemReadings* RefSystem, TLineType ALineType) override;
  void CalcCap(bool CapAsMassFlow) override;

  // The orifice coefficients KvExp for the current opening and inlet state.
  virtual void PrepareOrificeKv();
  virtual void LimitKvCalculated() {}
  // The Kv at opening OD, kept in KvCalculated: Kv_100 here.
  virtual double CalcKvValue(double OD);

  // The capacity for a state given in full (pressures in bar): CalcCap(false), then the outlet
  // density at the inlet enthalpy.
  void CalculateCapacity(TRefrigWrapper* ARefrig, double m_dot, double Rho_1, double P_1, double T_1, double H_1,
                         double TBub_1, double P_2, double TBub_2);
  // The same with the messages cleared; the inlet flow becomes m_dot_max.
  void CalculateMaxCapacity(TRefrigWrapper* ARefrig, double Rho_1, double P_1, double T_1, double H_1, double TBub_1,
                            double P_2, double TBub_2);
  // The mass flow through the orifices between the inlet and outlet pressures. An outer orifice with
  // a zero coefficient is no restriction; a zero main seat passes nothing.
  double OrificeMassFlow();

  int NumIter() const { return FNumIter; }
  const TValveArray& KvExp() const { return FKvExp; }
  const TValveArray& AExp() const { return FAExp; }
  void SetAExp(const TValveArray& Value) { FAExp = Value; }
  const TValveArray& CdExp() const { return FCdExp; }
  // A negative (or undefined) main-seat coefficient carries the product's expansion factor: Eps_0
  // becomes its magnitude.
  void SetCdExp(const TValveArray& Value);
  // Not owned; set by CalculationStart and CalculateCapacity.
  TRefrigWrapper* Refrig() const { return FRefrig; }
  void SetRefrig(TRefrigWrapper* Value) { FRefrig = Value; }
  bool IgnoreInletKv() const { return FIgnoreInletKv; }
  void SetIgnoreInletKv(bool Value) { FIgnoreInletKv = Value; }
  bool EpsilonModel() const { return FEpsilonModel; }
  void SetEpsilonModel(bool Value) { FEpsilonModel = Value; }
  bool ForceEpsilon1Phase() const { return FForceEpsilon1Phase; }
  void SetForceEpsilon1Phase(bool Value) { FForceEpsilon1Phase = Value; }
  double Eps_0() const { return FEps_0; }
  void SetEps_0(double Value) { FEps_0 = Value; }
  double EpsPower() const { return FEpsPower; }
  void SetEpsPower(double Value) { FEpsPower = Value; }

protected:
  // The refrigerant; std::logic_error when none was given.
  TRefrigWrapper& RequireRefrig() const;
  // The density (kg/m3) at P (bar) and the inlet enthalpy; NaN where the refrigerant gives none.
  virtual double OrificeDensity(double P);
  // The results of a valve that passes nothing (m_dot_max zero): CapacityPct, m_dot_max,
  // MinCapacity and m_dot_min 0, MaxCapacity kept.
  void ZeroCapacityResults();
  // The results of no inlet flow: CapacityPct 0, MaxCapacity and MinCapacity the flows at full and
  // lowest opening.
  void NoFlowCapacityResults();
  // MaxCapacity and MinCapacity for CapacityPct (not zero) and the lowest flow in percent.
  void CapacityFromPct(bool CapAsMassFlow, double MinPct);
  // Sizing for no wanted flow: the Kv-based valve's flows at Kv_100 and Kv_min between the current
  // pressures (with the messages of the first), the no-flow capacities, no inlet flow, Kv and opening
  // 0.
  void NoFlowSizing();

  int FNumIter = 0;
  TValveArray FKvExp{};
  TValveArray FAExp{};
  TValveArray FCdExp{};
  TRefrigWrapper* FRefrig = nullptr;  // not owned
  bool FIgnoreInletKv = true;
  bool FEpsilonModel = true;
  bool FForceEpsilon1Phase = false;
  double FEps_0 = 0.72;
  double FEpsPower = 15;

private:
  // The searches of one to three orifices in series; KA the upstream one, which sees the inlet
  // density.
  double SingleOrificeFlow(double K, double dP);
  double TwoOrificeSearch(double KA, double KB, double dP);
  double TwoOrificeNewton(double KA, double KB, double dP, double mFound);
  double ThreeOrificeSearch(double dP);
  double ThreeOrificeNewton(double dP, double mFound);

  friend class TFieldList;
  // The valve keys, then "AExp" and "CdExp" (three elements each), "EpsilonModel", "Eps_0",
  // "EpsPower". "CdExp" loads as stored, without the rule of SetCdExp.
  // Areas, discharge coefficients, EpsilonModel, Eps_0 and EpsPower; not
  // IgnoreInletKv nor ForceEpsilon1Phase.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<T3OrificeExpansionValve, TExpansionValve>;

// A float valve whose flow a bleed path may limit.
class TFloatExpansionValve : public TStored<TFloatExpansionValve, T3OrificeExpansionValve>
{
public:
  TFloatExpansionValve() = default;

  static std::unique_ptr<TFloatExpansionValve> Create();
  std::string ClassName() const override { return "TFloatExpansionValve"; }
  // The orifice capacity from an inlet lowered by DP_0, limited by the bleed.
  void CalcCap(bool CapAsMassFlow) override;

  // The total flow whose vapour share the bleed passes; 2 m_dot_max without a bleed limit.
  double BleedMassFlow();

  double Kv_bleed() const { return FKv_bleed; }
  void SetKv_bleed(double Value) { FKv_bleed = Value; }
  // mm2 per bleed orifice.
  double A_bleed() const { return FA_bleed; }
  void SetA_bleed(double Value) { FA_bleed = Value; }
  double MinRho() const { return FMinRho; }
  void SetMinRho(double Value) { FMinRho = Value; }

private:
  // The inlet state at the pressure P (bar) and the inlet enthalpy.
  void InletAtPressure(double P);

  double FKv_bleed = 0;
  double FA_bleed = 13;
  double FMinRho = 0;

  friend class TFieldList;
  // The orifice keys, then "A_bleed", "Kv_bleed", "MinRho".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TFloatExpansionValve, T3OrificeExpansionValve>;

class TSolenoidValve : public TStored<TSolenoidValve, T3OrificeExpansionValve>
{
public:
  TSolenoidValve();

  static std::unique_ptr<TSolenoidValve> Create();
  std::string ClassName() const override { return "TSolenoidValve"; }
};

extern template class TStored<TSolenoidValve, T3OrificeExpansionValve>;

// The servo-operated control valve.
class TControlValve : public TStored<TControlValve, T3OrificeExpansionValve>
{
public:
  TControlValve() = default;

  static std::unique_ptr<TControlValve> Create();
  std::string ClassName() const override { return "TControlValve"; }
};

extern template class TStored<TControlValve, T3OrificeExpansionValve>;

}  // namespace trellisor
