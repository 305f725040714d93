#pragma once
// A refrigeration cycle as up to 40 numbered state points (index 0 unused) with its flows,
// capacities and enthalpy differences; the map from a line type to the state point it carries and the
// saturation points of its pressure level; and the base of the cycle solvers with the state-point
// operations they share.
//
// SI units throughout: K, Pa, J/kg, J/(kg K), m3/kg, kg/m3, kg/s, W.

#include "foundation/components/CommonTypes.h"
#include "linecomponents/components/SystemReadings.h"

#include <array>
#include <functional>
#include <initializer_list>

namespace trellisor {

class TLineComponent;
class TOperatingConditions;
class TRefrigWrapper;

inline constexpr int CyclePointCount = 41;
using TCyclePointArray = std::array<double, CyclePointCount>;

// Copied by value. A solver writes only the fields of its own path; the others keep the values of the
// record it was given.
struct TCycleResults
{
  TCyclePointArray T{};
  TCyclePointArray P{};
  TCyclePointArray H{};
  TCyclePointArray S{};
  // 0 liquid, 1 vapour or supercritical, between for two-phase.
  TCyclePointArray X{};
  TCyclePointArray V{};
  // 1/V, filled for points 1..40 at the end of a calculation.
  TCyclePointArray D{};
  double Qe = 0;  // the MT evaporators in the transcritical cycle
  double Qe_star = 0;
  double MdotLine = 0;  // in the line of the requested line type
  double VdotLine = 0;
  double Qc = 0;
  double Qc_star = 0;
  double m_evap = 0;
  double m_comp = 0;
  double m_cond = 0;
  // Subcritical: hot-gas bypass flow; transcritical: receiver flash gas.
  double m_bp = 0;
  double DH_evap = 0;
  double DH_evap_star = 0;
  double DH_cond = 0;
  double DH_cond_star = 0;
  double QePL = 0;  // part load with hot-gas bypass
  double QcPL = 0;
  double DH_evapPL = 0;
  double DH_condPL = 0;
  double MdotLinePL = 0;
  double VdotLinePL = 0;
  double m_evapPL = 0;
  double m_compPL = 0;
  double m_condPL = 0;
  // Pressure drop the liquid line can take before the liquid reaches saturation.
  double MaxDPLiquid = 0;
  double MinTLiq = 0;
  double MinPLiq = 0;
  double m_LT = 0;
  double m_int = 0;
  double m_hpv = 0;
  double m_ac = 0;
  double DH_evap_LT = 0;
  double Qe_LT_star = 0;
  double DH_evap_LT_star = 0;
  double m_hotgas = 0;
  double m_motive = 0;
  double m_suction = 0;
  double m_suction_required = 0;
  double m_motive_needed = 0;
  double EntrainmentRatio = 0;
  bool EjectorSuctionWarning_LTandMT = false;
  bool LiquidTCWarning = false;
  bool EjectorSuctionWarning_MT = false;
};

// The result of Solve, an inner search of a cycle path. A run-time failure of the model raised inside
// it (an ETrellisorError: a math fault at a trial point, a property outside its range, an ejector
// module that does not evaluate) means that the search found no solution: false. Programming errors
// (std::logic_error and every other exception) pass through.
bool SolvedOrNoSolution(const std::function<bool()>& Solve);

// "Zero" and "equal" in the solvers are IsZero and SameValue (platform/FloatCompare.h).
class TCycleCalculation
{
public:
  TCycleCalculation() = default;
  virtual ~TCycleCalculation() = default;
  TCycleCalculation(const TCycleCalculation&) = delete;
  TCycleCalculation& operator=(const TCycleCalculation&) = delete;

  // The base part stores OpCond, takes CycRes as the working record and clears its three warning flags.
  // Every solver calls it first and copies the working record back into CycRes at the end. False
  // reports a failed calculation; CycRes then holds no meaningful results.
  virtual bool CycleCalculation(TOperatingConditions& OpCond, TLineType LineType, TLineComponent* AnEjector,
                                double etaIs, TCycleResults& CycRes);

  TOperatingConditions* OpCond() const { return FOpCond; }
  void SetOpCond(TOperatingConditions* Value) { FOpCond = Value; }
  // Cap the computed discharge temperature at MaxTDisc.
  bool LimitTDisc() const { return FLimitTDisc; }
  void SetLimitTDisc(bool Value) { FLimitTDisc = Value; }
  const TCycleResults& CycRes() const { return FCycRes; }

protected:
  TRefrigWrapper& Refrig() const;

  // T, P, H, V, S, X of Src into Dst (not D); into every point 1..40 except Src.
  void CopyPoint(int Dst, int Src);
  void CopyPointToAll(int Src);
  // From T: the saturated liquid or vapour at that temperature.
  void SatLiquidPoint(int I);
  void SatVapourPoint(int I);
  // From T and P.
  void LiquidPointFromTP(int I);
  // Flag 0 takes the liquid root, 1 the gas root.
  void PointFromTP(int I, unsigned char Flag);
  // From P and H; Dew and Bub name reference points (below 1: none) whose saturation values are used.
  void PointFromPH(int I, int Dew, int Bub);
  // From P and X.
  void PointFromPX(int I, int Dew, int Bub);
  // X, V, S from P and H; T is not changed.
  void QualityFromPH(int I, int Dew, int Bub);
  // The discharge point Out from the suction point In: a given discharge temperature (UseTdisc), or
  // the isentropic rise divided by etaIs less the heat loss fQ, capped at MaxTDisc (LimitTDisc) and
  // raised to TMin. Returns T[Out]. An etaIs that is zero or not a number marks the calculation failed.
  double CompressorOutlet(bool UseTdisc, int In, int Out, double etaIs, double fQ, double Pout, double TMin,
                          double Tdisc);
  // Points 30 to 40 from the defrost conditions for the defrost line types, copies of the standard
  // points otherwise.
  void HotGasDefrostPoints(TLineType LineType);
  void HotGasDefrostFlow(TLineType LineType);

  // Numerator / Denominator; a denominator that is zero (|x| <= 1e-12) or not finite marks the
  // calculation failed and gives the no-value marker.
  double Divide(double Numerator, double Denominator);
  // Marks the calculation failed unless every point 1..40 holds a valid T, P, H and V and a finite S
  // and X.
  void CheckPoints();
  // One compressor of the cycle: its mass flow and its suction and discharge points.
  struct TCompressorStage
  {
    double Mdot;
    int Suction;
    int Discharge;
  };
  // Marks the calculation failed when a compressor takes negative power (its flow times its enthalpy
  // rise), or when the refrigerating capacity Cooling and the compressors' power have opposite signs
  // (a negative COP): states that give either are wrong, whatever else the run found.
  void CheckCompressorPower(std::initializer_list<TCompressorStage> Stages, double Cooling);
  bool Failed() const { return FFailed; }
  void SetFailed() { FFailed = true; }

  TCycleResults FCycRes;

private:
  TOperatingConditions* FOpCond = nullptr;  // not owned
  bool FLimitTDisc = false;
  bool FFailed = false;
};

}  // namespace trellisor
