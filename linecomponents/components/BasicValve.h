#pragma once
// The valve whose flow follows a flow coefficient Kv (m3/h of water at 1 bar): mass flow for given
// pressures, outlet or inlet pressure for a given flow, the Kv a flow needs, with the liquid and gas
// choking limits, piping-geometry and expansion factors of IEC 60534-2-1 (N2 = 0.0016, N5 = 0.0018 for
// Kv and d in mm), isentropic, isothermal and the maker's own expansion method, a two-phase correction
// for wet-return lines, and the opening curve of a pressure-operated valve between DP_0 and DP_100.
// Every valve kind of the catalogue derives from it.
//
// Units: pressures and pressure differences in bar, Kv in m3/h, mass flows in kg/h, densities in
// kg/m3, the diameters of the Kv formulas in mm, operating temperature limits in degC, gauge pressure
// limits in bar, percentages 0..100.
//
// Every public flow operation starts with ClearWarnings, so the message lists and ValveState describe
// the latest call only. Messages: errors 1 (no outlet pressure found), 2 (no Kv found), 3 (no inlet
// pressure found), 6 (no opening degree found), 10 (Kv below Kv_min), 30 (pressure out of range);
// warnings 1 (closed: value and limit in Pa), 2 (unstable: in Pa), 10 (choked), 16 (flow above the
// flow at zero outlet pressure), 17 (choked with a fixed pressure drop), 23, 24 (capacity above 100 %,
// below the minimum), 32, 33 (the same with a fixed pressure drop; 33 also a flow below m_dot_min for
// function 303); info 1 (capacity below MinCapacityPctInfo for function 403). Searches that fail give
// the no-value marker. Arithmetic the valve cannot carry out (a zero diameter or critical pressure, a
// zero Kv_100 or wanted flow in the capacity rules, a flow against the pressure difference) raises
// EMathError (MathErrors.h).

#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"
#include "linecomponents/components/LineComponent.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace trellisor {

// Coefficients c0..c5 of the opening curve: normalised pressure difference over opening degree.
using TOpeningCurve = std::array<double, 6>;

class TBasicValve : public TStored<TBasicValve, TLineComponent>
{
public:
  TBasicValve();

  static std::unique_ptr<TBasicValve> Create();
  std::string ClassName() const override { return "TBasicValve"; }
  // Nothing while CancelInit is set; otherwise the lists, the choked flags and the valve state.
  void ClearWarnings() override;
  // By Kv_100 (CompareKv) between two valves, then as a line component.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // Also sets CanBeExpansionValve from the function codes.
  void SetFunctionCodes(TShared<TFunctionCodes> ACodes) override;

  void CalcPout() override;
  void CalcPin() override;
  // Sizing for a wanted flow (kg/h) between the component's pressures: CapacityPct, the Kv needed,
  // m_dot_min, the capacity messages and MaxCapacity / MinCapacity. Only the capacity messages are added
  // to what the first flow evaluation left.
  void CalcMdot(double mWanted) override;

  // c0 + c1 x + ... + c5 x^5, 0 when negative; the valve is then partly open.
  virtual double OpeningCurveKvRatio(double x);
  // m_dot[1] in % of m_dot_max (0 when m_dot_max is zero).
  virtual double m_dot_max_pct() const;
  virtual double DP_min() const { return FDP_min; }
  virtual double Kv_min() const { return FKv_min; }
  virtual double OpeningDegree() const { return FOpeningDegree; }
  virtual double CapacityPct() const { return ValveCalc().FCapacityPct; }
  virtual double MaxCapacity() const { return ValveCalc().FMaxCapacity; }
  virtual double MinCapacity() const { return ValveCalc().FMinCapacity; }
  virtual double MinCapacityPct() const { return FMinCapacityPct; }
  virtual void SetCapacityPct(double Value) { ValveCalc().FCapacityPct = Value; }
  virtual void SetMinCapacity(double Value) { ValveCalc().FMinCapacity = Value; }
  virtual void SetMinCapacityPct(double Value) { FMinCapacityPct = Value; }
  // Mass flow for the pressures at Kv_value (or Kv_100) with the opening characteristic.
  virtual double MassFlow(TFluidFlow AFluidFlow, double Kv_value, double ARho, double P_1, double P_2);
  virtual double MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2);
  // Outlet pressure for the flow: at Kv_value without, at Kv_100 with the opening characteristic.
  virtual double Pout(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1);
  virtual double Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1);
  // Inlet pressure for the flow, which is the outlet flow m_dot[2]; ARho is the outlet density.
  virtual double Pin(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_2);
  virtual double Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2);
  // P_1 less the outlet pressure for the flow; the no-value marker when none is found.
  virtual double DP(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1);
  virtual double DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1);
  // The Kv that passes the flow between the pressures.
  virtual double Kv(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1, double P_2);

  // Kv_100 and the capacity of the system for the component's line type, in CapacityUnit.
  void CalcMinMaxCapacity();
  void CheckCapacity();

  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double DPDefault() const { return FDPDefault; }
  void SetDPDefault(double Value) { FDPDefault = Value; }
  void SetKv_min(double Value) { FKv_min = Value; }
  double Kv_100() const { return FKv_100; }
  void SetKv_100(double Value) { FKv_100 = Value; }
  double DP_0() const { return FDP_0; }
  void SetDP_0(double Value) { FDP_0 = Value; }
  void SetDP_min(double Value) { FDP_min = Value; }
  double DP_100() const { return FDP_100; }
  void SetDP_100(double Value) { FDP_100 = Value; }
  // The stored values, whatever the virtual getters of a kind compute.
  double DP_minDB() const { return FDP_min; }
  double Kv_minDB() const { return FKv_min; }
  const TOpeningCurve& OpeningCurve() const { return FOpeningCurve; }
  void SetOpeningCurve(const TOpeningCurve& Value) { FOpeningCurve = Value; }
  void SetOpeningDegree(double Value) { FOpeningDegree = Value; }
  // mm; reads ID_1, writes ID_1 and ID_2.
  double D_valve() const { return ID_1(); }
  void SetD_valve(double Value);
  bool CanBeExpansionValve() const { return FCanBeExpansionValve; }
  void SetCanBeExpansionValve(bool Value) { FCanBeExpansionValve = Value; }
  TNetExpansionFactorType NetExpansionFactorType() const { return FNetExpansionFactorType; }
  void SetNetExpansionFactorType(TNetExpansionFactorType Value) { FNetExpansionFactorType = Value; }
  // FL and xT; a value that is not positive gives DefaultLiqPresRecoveryFac / DefaultDiffPresRatioFac.
  double LiqPresRecoveryFac() const { return FLiqPresRecoveryFac; }
  void SetLiqPresRecoveryFac(double Value);
  double DiffPresRatioFac() const { return FDiffPresRatioFac; }
  void SetDiffPresRatioFac(double Value);
  bool ReducerExpander() const { return FReducerExpander; }
  void SetReducerExpander(bool Value) { FReducerExpander = Value; }
  double D_reducer() const { return FD_reducer; }  // mm, pipe upstream
  void SetD_reducer(double Value) { FD_reducer = Value; }
  double D_expander() const { return FD_expander; }  // mm, pipe downstream
  void SetD_expander(double Value) { FD_expander = Value; }
  bool CheckPartlyOpen() const { return FCheckPartlyOpen; }
  void SetCheckPartlyOpen(bool Value) { FCheckPartlyOpen = Value; }
  TCapacityInputType CapacityUnit() const { return FCapacityUnit; }
  void SetCapacityUnit(TCapacityInputType Value) { FCapacityUnit = Value; }

  // Results of the last evaluation.
  double PipingFactor() const { return ValveCalc().FPipingFactor; }
  double NetExpansionFactor() const { return ValveCalc().FNetExpansionFactor; }
  double TwoPhaseCorrection() const { return ValveCalc().FTwoPhaseCorrection; }
  bool Choked() const { return ValveCalc().FChoked; }
  double P_2_choked() const { return ValveCalc().FP_2_choked; }
  double DPr_choked() const { return ValveCalc().FDPr_choked; }
  double mDot_choked() const { return ValveCalc().FmDot_choked; }
  double DPr() const { return ValveCalc().FDPr; }
  double KvCalculated() const { return ValveCalc().FKvCalculated; }
  double m_dot_min() const { return ValveCalc().Fm_dot_min; }
  double m_dot_min_pct() const;
  double m_dot_max() const { return ValveCalc().Fm_dot_max; }
  double PossiblePL() const { return ValveCalc().FPossiblePL; }
  TValveState ValveState() const { return ValveCalc().FValveState; }

protected:
  // The factors (Kv in m3/h).
  double CalcPipingFactor(double Kv);
  double CalcFF() const;
  double CalcFLP(double Kv);
  double LiquidChokedRatio(double Kv, double P1);
  double GasChokedRatioEN(double Kv);
  double IsentropicChokedRatio() const;
  static double IsothermalChokedRatio();
  // DPr_choked and P_2_choked for an inlet pressure P1.
  void CalcChokedLimits(double Kv, double P1);
  void CheckLocalChoke(double P1, double P2);
  double ExpansionFactorEN(double x, double x_ch) const;
  double ExpansionFactorIsentropic(double P1, double P2) const;
  double ExpansionFactorIsothermal(double P1, double P2) const;
  double ExpansionFactorNorvelt(double P1, double P2) const;
  double CalcNetExpansionFactor(double Kv, double P1, double P2);
  double CalcTwoPhaseCorrection(double P1);
  // The flow equation: 31.6 Kv Fp Y F2ph sqrt(rho dPe) kg/h.
  double CalcFlow(double Kv, double P1, double P2);
  void CalcChokedMassFlow(double Kv);
  void AddChokedWarning();
  bool CheckKvMin(double Kv);
  bool CheckOpen(double DeltaP);
  void CheckStable(double DeltaP);
  bool CheckClosedByFunction(double DeltaP);
  double OpeningDegreeFromRatio(double R);
  double SolvePout(double Kv);
  double SolvePin(double Kv);
  double InletAtChoke(double P2, double Kv);
  double SolveKv();
  // The pressure of the side opposite Side (1 the inlet, 2 the outlet) at Kv, Side's state given.
  void CalcOtherSideAtKv(int Side, double Kv);
  // Where a search of the opening that gives the outlet pressure P_2 starts: the messages cleared, the
  // inlet state and P_2 written and the valve fully open (flow kg/h, density kg/m3, pressures bar).
  void StartOutletSearch(double m_dot, double Rho, double P_1, double P_2);

  // The valve's part of a calculation's state (see TLineComponent::TLineState): choking, the flows
  // and Kv found, the factors of the last flow law. Made when a calculation first writes it.
  struct TValveCalcState
  {
    double FIterKv = 0;
    double FTwoPhaseCorrection = 0;
    double FPipingFactor = 0;
    double FNetExpansionFactor = 0;
    bool FChoked = false;
    bool FLocalChoked = false;
    TValveState FValveState = vsOpen;
    double FP_2_choked = 0;
    double FDPr_choked = 0;
    double FmDot_choked = 0;
    double FDPr = 0;
    double FKvCalculated = 0;
    double Fm_dot_min = 0;
    double Fm_dot_max = 0;
    double FPossiblePL = 0;
    double FDeltaPR = 0;
    double FCapacityPct = 0;
    double FMaxCapacity = 0;
    double FMinCapacity = 0;
  };
  TValveCalcState& ValveCalc() { return FValveCalc.Use(); }
  const TValveCalcState& ValveCalc() const { return FValveCalc.Get(); }

  // The doubles first, then the enumerations and flags together: every valve of a catalogue pays
  // for padding between them.
  double FKv_min = 0;
  double FKv_100 = 0;
  double FDP_0 = 0;
  double FDP_min = 0;
  double FDP_100 = 0;
  TOpeningCurve FOpeningCurve{};
  double FLiqPresRecoveryFac = 0;
  double FDiffPresRatioFac = 0;
  double FD_expander = 0;
  double FD_reducer = 0;
  double FOpeningDegree = 1;
  double FMinOperatingTemp = -273.15;
  double FMaxOperatingTemp = 1000;
  double FMaxWorkingPressureGauge = 1000;
  double FMaxOpeningDP = 0;
  double FDPDefault = 0;
  double FMinCapacityPct = 0;
  TCapacityInputType FCapacityUnit = citQe;
  TNetExpansionFactorType FNetExpansionFactorType = nftEN60534;
  bool FCheckPartlyOpen = true;
  bool FCanBeExpansionValve = false;
  bool FReducerExpander = false;
  bool FCancelInit = false;

private:
  TMadeOnUse<TValveCalcState> FValveCalc;

  // The compressible choke ratio of the expansion-factor method.
  double CompressibleChokedRatio(double Kv);
  // m_dot_min and m_dot_max of the opening characteristic from the inlet pressure.
  double MinimumFlow();
  bool InPartlyOpenRegion(double DeltaP) const;
  // Opening degree 1 and the minimum and maximum flows of the fully open region; Flow is the flow of
  // the operation (inlet or outlet side).
  void FullyOpenLimits(double Flow);
  // The given state of an operation on Side: 1 for the outlet pressure, 2 for the inlet pressure.
  void TakeGivenSide(int Side, TFluidFlow AFluidFlow, double Am_dot, double ARho, double APressure);
  // Pout (Side 1) and Pin (Side 2); without Kv_value at Kv_100 with the partly open region, with it
  // at that Kv, or the given pressure on both sides when the Kv is below Kv_min.
  double OtherSidePressure(int Side, TFluidFlow AFluidFlow, std::optional<double> Kv_value, double Am_dot, double ARho,
                           double APressure);

  friend class TFieldList;
  // The line-component keys, then the valve's (stored fields, not the virtual getters).
  // "LiqPresRecoveryFac" and "DiffPresRatioFac" go through their setters: a missing or non-positive
  // stored factor gives the default, never a valve that chokes at zero flow.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void AfterLoad();
  void AfterAssign(const TBasicValve& Source);
};

extern template class TStored<TBasicValve, TLineComponent>;

}  // namespace trellisor
