#pragma once
// The CO2 booster system: medium- (MT) and low-temperature (LT) evaporators, LT compressors
// discharging to the MT suction, MT compressors to the gas cooler, a high-pressure valve into a
// receiver at the intermediate pressure, flash gas from the receiver, an optional air-conditioning
// (AC) load on the receiver, optional internal heat exchangers, a parallel (IT) compressor and
// multi-ejectors. The high-pressure part's SystemVariant selects the path: booster, HP ejector
// (gas-cooler flow as motive flow, MT gas as suction flow), LP ejector (the ejector lifts the MT gas
// to the receiver), LE ejector (booster with a liquid ejector sized on it) and combined (parallel
// compressor, limited number of HP ejectors, high-pressure internal heat exchanger).
//
// SI units: K, Pa, J/kg, kg/s, W. The run raises the near-critical margin of its operating conditions'
// refrigerant wrapper (TRefrigWrapper::NearCriticalMargin) to 100000 Pa and restores it however it
// ends; calculations on other operating conditions keep theirs. It writes back into the
// operating conditions: the discharge temperatures of the two-stage part, Qe_MT, Tgco of a gas
// cooler that runs as a condenser, the receiver pressure of the LP-ejector path and the booster
// variant for an ejector variant run without an ejector. A flow, capacity or state that comes out
// as no number (a zero mass flow or 1 - X to divide by, a failed property value), a compressor that
// takes negative power, a negative COP or a search that does not converge makes the run report
// failure.

#include "linecomponents/cycles/CycleCalculation.h"

namespace trellisor {

class TEvaporatorOpCond;
class TMultiEjector;

enum TEjectorSuctionState
{
  essNone,  // no ejector suction
  essMT,    // the ejector takes part of the MT evaporator gas
  essMTLT,  // all MT gas and part of the LT discharge
  essAll    // all evaporator gas
};

class TTranscriticalCycleCalculation : public TCycleCalculation
{
public:
  // etaIs is not used: every compressor takes its efficiency from the two-stage part. AnEjector is
  // the multi-ejector block of the ejector variants; another class raises std::bad_cast when the
  // path uses it, as do errors of its models.
  bool CycleCalculation(TOperatingConditions& OpCond, TLineType LineType, TLineComponent* AnEjector, double etaIs,
                        TCycleResults& CycRes) override;
  // The liquid ejector on the booster's points: motive flow from point 8, suction of MT separator
  // liquid (point 14) into the receiver. Its suction flow is raised to 0 when negative; the motive
  // flow needed is 0 for an entrainment ratio of zero. ALiqEjector must be a multi-ejector block
  // (std::bad_cast otherwise).
  void SizeLEEjector(TLineComponent* ALiqEjector, double& m_motive, double& m_suction, double& m_suction_required,
                     double& m_motive_needed);
  // Where the ejector's suction flow comes from: none for a negative (or undefined) entrainment ratio
  // or suction flow, then the MT gas, the MT gas with LT discharge, or all evaporator gas.
  static TEjectorSuctionState EjectorSuctionStateOf(double EntrainmentRatio, double m_suction, double m_evap,
                                                    double m_LT);

  TLineComponent* Ejector() const { return FEjector; }
  double DTshTot_MT() const { return FDTshTot_MT; }
  double DTshUse_MT() const { return FDTshUse_MT; }
  double DTshTot_LT() const { return FDTshTot_LT; }
  double DTshUse_LT() const { return FDTshUse_LT; }
  TEjectorSuctionState EjectorState() const { return FEjectorState; }
  // Result of the inner iteration of the combined path.
  bool Success() const { return FSuccess; }

private:
  // The given ejector as a multi-ejector.
  TMultiEjector& Ej() const;
  double Pgc() const;
  double PInt() const;
  double TInt() const;
  bool GasCoolerSubcritical() const;
  // Numerator / Denominator, or not a number for a zero or undefined denominator: the run then
  // reports failure when the value reaches its results.
  static double Quot(double Numerator, double Denominator);
  // Marks the run failed when a state point, flow, capacity or enthalpy difference is no number, when a
  // compressor takes negative power or when the COP is negative.
  // The liquid-line limits are not checked: above the critical temperature they keep the no-value
  // marker of the saturation pressure that does not exist.
  void CheckResults();
  // D := 1/V for points 1..40.
  void FinishDensities();

  // Building blocks.
  // The dew and bubble points at the evaporator's Te and Pe.
  void EvaporatorSatPoints(const TEvaporatorOpCond& AEvap, int Dew, int Bub);
  void MTEvaporatorPoints();
  void LTEvaporatorPoints();
  void GasCoolerPoints();
  void ReceiverPoints(double APInt, double ATInt);
  void LTCompressorPoints(double Pout);
  void EvaporatorFlows();
  void ACMassFlow();
  void GasCoolerSatPoints();
  void StarValues();
  // The end of the HP- and LP-ejector paths, once point 28 is set: gas cooler, line flow and star
  // values (all gas-cooler flow is motive flow, the line flow the receiver inflow), points 32 and 33
  // from 9, 26 from 1, and the densities.
  void EjectorPathResults();
  // Discharge points of the MT (1 to 2) and IT (30 to 31) compressors at Pgc; their temperatures go
  // into the two-stage part.
  void MTCompressorOutlet();
  void ITCompressorOutlet();
  void LiquidLineLimits(int I);
  void ParallelCompressorPoints();
  void MTCompressorPoints();
  bool NoEjectorBalance();
  // Evaluates the ejector between points 8 and 27 into the receiver and gives point 9, its outlet;
  // returns the entrainment ratio.
  double EjectorOutletPoint(double ADT_sh_suction);
  void HPEjectorBalance();
  void LimitedEjectorBalance();
  void SuctionFromMT();
  void SuctionFromMTLT();
  void SuctionFromAll();
  double EjectorSuctionResidual(double X);
  bool SolveEjectorSuction();
  bool HasEjector() const;
  void EjectorReceiverBalance(double ADT_sh_suction);
  void MixEjectorSuction();
  double HPHeatExchangerResidual(double X);
  double LPEjectorResidual(double X);

  // Paths.
  bool BoosterCycle(TLineType LineType);
  void StoreLEEjectorFlows();
  bool HPEjectorCycle();
  bool LPEjectorCycle();
  bool CombinedCycle();

  TLineComponent* FEjector = nullptr;  // not owned
  double FDTshTot_MT = 0;
  double FDTshUse_MT = 0;
  double FDTshTot_LT = 0;
  double FDTshUse_LT = 0;
  TEjectorSuctionState FEjectorState = essNone;
  bool FSuccess = false;
};

}  // namespace trellisor
