/*
 * Computes a single-stage subcritical cycle in one pass and scales it to the given capacity.
 * StatePoints fixes temperatures, pressures and enthalpies from the condensing and evaporating
 * conditions; Flows then divides the capacity by the enthalpy differences, so it cannot run first.
 * Both work on the shared FCycRes, and a zero divisor or an unset property is not handled on the
 * spot but shows up in the closing checks. The line type decides whether the evaporator or the
 * compressor flow is the line's flow.
 */
#include "linecomponents/cycles/StandardCycleCalculation.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"

#include <cmath>

namespace trellisor {

namespace {

constexpr unsigned char Gas = 1;
constexpr double Gravity = 9.81;  // m/s2

bool IsPumpType(TSystemType SystemType) { return SystemType == stPump || SystemType == stPumpDefrost; }
bool IsGravityType(TSystemType SystemType) { return SystemType == stGravity || SystemType == stGravityDefrost; }
bool IsFloodedType(TSystemType SystemType) { return IsPumpType(SystemType) || IsGravityType(SystemType); }

// Lines on the separator side of a flooded system, whose flow is the evaporator's.
bool IsSeparatorSide(TLineType LineType)
{
  return LineType == ltLiquidFeedLine || LineType == ltWetReturnLine || LineType == ltCommonHGDefrostLine ||
         LineType == ltHGDefrostLine || LineType == ltHGDefrostDrainLine;
}

}  // namespace

bool TStandardCycleCalculation::CycleCalculation(TOperatingConditions& OpCond, TLineType LineType,
                                                 TLineComponent* AnEjector, double etaIs, TCycleResults& CycRes)
{
  TCycleCalculation::CycleCalculation(OpCond, LineType, AnEjector, etaIs, CycRes);
  StatePoints(LineType, etaIs);
  Flows(LineType);
  CheckResults();
  CheckCompressorPower({{FCycRes.m_comp, 1, 2}}, FCycRes.Qe);
  // The results are copied out even when the run failed, so a caller must look at the return value
  // before using them.
  CycRes = FCycRes;
  return !Failed();
}

void TStandardCycleCalculation::StatePoints(TLineType LineType, double etaIs)
{
  TOperatingConditions& opCond = *OpCond();
  TEvaporatorOpCond& evap = opCond.EvapOpCond();
  TCondenserOpCond& cond = opCond.CondOpCond();
  TOneStageCapacity& oneStage = opCond.OneStage();
  const TFloodedOpCond& flooded = opCond.FloodedOpCond();
  const TSystemType systemType = opCond.SystemType();
  TRefrigWrapper& w = Refrig();
  TCycleResults& r = FCycRes;

  double dtScTot = 0;
  double dtScUse = 0;
  cond.GetSubcooling(dtScTot, dtScUse);
  const double eta = etaIs > 0.01 ? etaIs : oneStage.EtaIs();
  double tcDew = 0;
  double tcBub = 0;
  cond.GetTcDewBub(tcDew, tcBub);

  // Point 6 carries the total subcooling: a bubble point of 313 K with 5 K in total gives 308 K.
  // Point 5 further down carries only the useful part.
  r.T[6] = tcBub - dtScTot;
  r.P[6] = cond.Pc();
  LiquidPointFromTP(6);
  // Gives every point a defined state, so a point that no later branch writes holds point 6 and
  // not a leftover of an earlier run.
  CopyPointToAll(6);

  // The dew point that belongs to a mean temperature depends on the enthalpy entering the
  // evaporator, so this waits for point 6. Te and Pe are read only afterwards, because the update
  // changes them.
  if (evap.TMeanDefined())
    evap.UpdateDewPoint(r.H[6], -1);
  const double te = evap.Te();
  const double pe = evap.Pe();
  double dtShTot = 0;
  double dtShUse = 0;
  opCond.GetSuperheat(te, dtShTot, dtShUse, nullptr);

  r.T[9] = te;
  r.P[9] = pe;
  SatVapourPoint(9);
  r.T[1] = r.T[9] + dtShTot;
  r.P[1] = pe;
  PointFromTP(1, Gas);
  oneStage.SetTdisc(CompressorOutlet(oneStage.UseTdisc(), 1, 2, eta, DefaultfQ, cond.Pc(), cond.Tc() + DTDiscMinAboveTc,
                                     oneStage.Tdisc()));

  r.T[3] = tcDew;
  r.P[3] = cond.Pc();
  SatVapourPoint(3);
  r.T[4] = tcBub;
  r.P[4] = cond.Pc();
  SatLiquidPoint(4);

  r.MinTLiq = r.T[6];
  r.MinPLiq = w.PBubT(r.MinTLiq);
  // The liquid starts to flash once its pressure falls to the bubble pressure at its own
  // temperature. With 1500000 Pa at point 6 and a bubble pressure of 1300000 Pa the line may lose
  // 200000 Pa.
  r.MaxDPLiquid = GreaterOrNaN(r.MinTLiq, 0) ? r.P[6] - r.MinPLiq : r.P[6];

  if (SameValue(dtScUse, dtScTot)) {
    CopyPoint(5, 6);
  } else {
    r.T[5] = tcBub - dtScUse;
    r.P[5] = cond.Pc();
    LiquidPointFromTP(5);
  }

  r.P[8] = pe;
  r.T[8] = w.TBubP(r.P[8]);
  SatLiquidPoint(8);
  // Expansion keeps the enthalpy, so point 7 takes it from point 6. Its quality X7 is the flash
  // gas share used by the separator balances in Flows.
  r.H[7] = r.H[6];
  r.P[7] = pe;
  PointFromPH(7, 9, 8);

  // Pressure added to the liquid feed by the pump or by the static head of the separator.
  double head = 0;
  if (IsPumpType(systemType))
    head = flooded.DP_pump();
  else if (IsGravityType(systemType))
    head = flooded.DP_height() * Gravity * Divide(1, r.V[8]);

  r.P[11] = r.P[8] + head;
  r.H[11] = r.H[8];
  r.S[11] = r.S[8];
  r.T[11] = r.T[8];
  r.V[11] = w.VBubT(r.T[11]);
  r.X[11] = 0;

  r.P[12] = r.P[11];
  r.P[13] = r.P[11];
  // Without added head the evaporator sits at separator pressure and needs no saturation points of
  // its own. With head, boiling starts at the higher pressure, so both points are found anew.
  if (IsZero(head)) {
    CopyPoint(12, 11);
    CopyPoint(13, 9);
  } else {
    r.T[12] = w.TBubP(r.P[12]);
    SatLiquidPoint(12);
    r.T[13] = w.TDewP(r.P[13]);
    SatVapourPoint(13);
  }

  r.H[14] = r.H[8];
  r.S[14] = r.S[8];
  r.T[14] = r.T[8];
  r.P[14] = r.P[8];
  if (LessOrNaN(r.P[11], r.P[14]))
    r.P[14] = r.P[11];
  r.X[14] = 0;
  r.V[14] = w.VBubT(r.T[14]);

  r.P[15] = r.P[14];
  r.P[16] = pe;
  if (IsFloodedType(systemType) && GreaterEqualOrNaN(flooded.CirculationRate(), 1)) {
    // The quality at the evaporator outlet is the inverse of the circulation rate: a rate of 4
    // evaporates a quarter of the flow, X16 = 0.25. Below a rate of 1 the quality would exceed 1,
    // so the other branch takes dry vapour.
    r.X[16] = 1 / flooded.CirculationRate();
    PointFromPX(16, 9, 8);
    r.H[15] = r.H[16];
    PointFromPH(15, 0, 0);
  } else {
    r.X[16] = 1;
    r.H[16] = r.H[9];
    r.S[16] = r.S[9];
    r.V[16] = r.V[9];
    r.T[16] = te;
    r.H[15] = r.H[16];
    r.S[15] = r.S[16];
    r.T[15] = r.T[16];
    r.V[15] = r.V[16];
    r.X[15] = 1;
  }

  // In a flooded system the compressor side starts from saturated vapour of the separator, so no
  // useful superheat counts.
  if (IsFloodedType(systemType)) {
    CopyPoint(10, 9);
  } else if (SameValue(dtShTot, dtShUse)) {
    CopyPoint(10, 1);
  } else {
    r.T[10] = te + dtShUse;
    r.P[10] = pe;
    PointFromTP(10, Gas);
  }

  if (oneStage.HotGasByPass()) {
    r.H[18] = r.H[2];
    r.P[18] = pe;
    PointFromPH(18, 9, 8);
  } else {
    CopyPoint(18, 1);
  }
  CopyPoint(19, 7);

  HotGasDefrostPoints(LineType);
  CheckPoints();
  // Densities come last, when no specific volume changes any more. Element 0 is not written.
  for (int i = 1; i < CyclePointCount; ++i)
    r.D[i] = Divide(1, r.V[i]);
}

void TStandardCycleCalculation::Flows(TLineType LineType)
{
  const TOperatingConditions& opCond = *OpCond();
  const TOneStageCapacity& oneStage = opCond.OneStage();
  const TSystemType systemType = opCond.SystemType();
  TCycleResults& r = FCycRes;

  const double frac = oneStage.CapacityPct() / 100;
  const double capacity = oneStage.Capacity();
  const int statePoint = LineTypeCyclePoints(LineType).StatePoint;
  r.DH_cond = r.H[2] - r.H[5];

  if (IsSeparatorSide(LineType)) {
    r.DH_evap = r.H[16] - r.H[8];
    // Separator mass balance: the compressor takes the vapour that the evaporator flow carries
    // (quality X16) less the flash gas of the expansion (X7). Where a balance cannot be formed, both
    // flows are taken equal.
    auto compFromEvap = [&] { r.m_comp = IsZero(1 - r.X[7]) ? r.m_evap : r.m_evap * r.X[16] / (1 - r.X[7]); };
    // Example for citQe: 100 kW over 50 kJ/kg gives an evaporator flow of 2 kg/s. With X16 = 0.25
    // and X7 = 0.2 the compressor takes 2 * 0.25 / 0.8 = 0.625 kg/s. The citQc case inverts this:
    // 0.8 * 0.625 / 0.25 = 2 kg/s.
    switch (oneStage.CapacityGivenAs()) {
      case citQe:
        r.Qe = capacity;
        r.m_evap = Divide(r.Qe, r.DH_evap);
        r.MdotLine = r.m_evap;
        compFromEvap();
        r.Qc = r.m_comp * r.DH_cond;
        break;
      case citQc:
        r.Qc = capacity;
        r.m_comp = Divide(r.Qc, r.DH_cond);
        r.m_evap = IsZero(r.X[16]) ? r.m_comp : (1 - r.X[7]) * r.m_comp / r.X[16];
        r.MdotLine = r.m_evap;
        r.Qe = r.m_evap * r.DH_evap;
        break;
      case citMdotLine:
        r.MdotLine = capacity;
        r.m_evap = r.MdotLine;
        r.Qe = r.m_evap * r.DH_evap;
        compFromEvap();
        r.Qc = r.m_comp * r.DH_cond;
        break;
    }
    r.m_cond = r.m_comp;
  } else {
    r.DH_evap = r.H[10] - r.H[7];
    switch (oneStage.CapacityGivenAs()) {
      case citQe:
        r.Qe = capacity;
        r.m_comp = Divide(r.Qe, r.DH_evap);
        r.MdotLine = r.m_comp;
        r.Qc = r.m_comp * r.DH_cond;
        break;
      case citQc:
        r.Qc = capacity;
        r.m_comp = Divide(r.Qc, r.DH_cond);
        r.MdotLine = r.m_comp;
        r.Qe = r.m_comp * r.DH_evap;
        break;
      case citMdotLine:
        r.MdotLine = capacity;
        if (LineType == ltHotgasBypassLine) {
          // The bypass carries the share of the full-load evaporator flow that part load leaves over.
          r.m_bp = r.MdotLine;
          // At full load the divisor 1 - frac below would be zero, so the given flow is taken as
          // the compressor flow instead.
          if (SameValue(frac, 1)) {
            r.m_comp = r.m_bp;
            r.Qe = r.m_comp * r.DH_evap;
          } else {
            // The given bypass flow is scaled up to the full evaporator flow: 0.2 kg/s at 60 %
            // load means 0.2 / 0.4 = 0.5 kg/s.
            r.Qe = Divide(r.m_bp, 1 - frac) * (r.H[18] - r.H[7]);
            r.m_comp = Divide(r.Qe, r.DH_evap);
          }
        } else {
          r.m_comp = r.MdotLine;
          r.Qe = r.m_comp * r.DH_evap;
        }
        r.Qc = r.m_comp * r.DH_cond;
        break;
    }
    r.m_cond = r.m_comp;
    r.m_evap = systemType == stDry ? r.m_comp : (1 - r.X[7]) * Divide(r.m_comp, r.X[16]);
    // Changed only after the capacities above, which are formed with the compressor-side
    // difference from 7 to 10. From here on DH_evap refers to a kilogram of evaporator flow.
    if (IsFloodedType(systemType))
      r.DH_evap = r.H[16] - r.H[8];
  }

  r.DH_evap_star = r.H[1] - r.H[7];
  r.DH_cond_star = r.H[2] - r.H[6];
  r.Qe_star = r.m_comp * r.DH_evap_star;
  r.Qc_star = r.m_cond * r.DH_cond_star;
  r.VdotLine = r.V[statePoint] * r.MdotLine;
  // A bypass flow set in the switch above was only a step towards Qe. Systems without bypass must
  // end with zero; the others get it again from Qe below.
  r.m_bp = 0;

  if (oneStage.HotGasByPass()) {
    r.QePL = r.Qe * frac;
    r.m_bp = Divide(r.Qe, r.H[18] - r.H[7]) * (1 - frac);
    r.m_condPL = r.m_comp - r.m_bp;
    r.DH_condPL = r.DH_cond;
    if (systemType == stDry) {
      // In dry expansion the evaporator flow stays the same at part load, so the inlet enthalpy
      // has to rise until this flow yields only QePL.
      r.H[19] = r.H[10] - Divide(r.QePL, r.m_evap);
      r.DH_evapPL = r.H[10] - r.H[19];
    } else {
      r.H[19] = r.H[10];
      r.DH_evapPL = r.DH_evap;
    }
    r.QcPL = r.m_condPL * r.DH_condPL;
    r.m_evapPL = Divide(r.QePL, r.DH_evapPL);
    // The compressor runs at its full flow at part load; the bypass takes its share from the
    // condenser flow alone.
    r.m_compPL = r.m_comp;
    switch (LineType) {
      case ltDischargeLine:
      case ltLiquidLine: r.MdotLinePL = r.m_condPL; break;
      case ltLiquidFeedLine:
      case ltWetReturnLine: r.MdotLinePL = r.m_evapPL; break;
      case ltSuctionLine: r.MdotLinePL = r.m_compPL; break;
      case ltHotgasBypassLine:
        r.MdotLine = r.m_bp;
        r.VdotLine = r.V[statePoint] * r.MdotLine;
        r.MdotLinePL = r.m_bp;
        break;
      default: break;  // the part-load line flow of other lines is not defined; it keeps the given value
    }
    r.VdotLinePL = r.V[statePoint] * r.MdotLinePL;
  } else {
    r.QePL = r.Qe;
    r.QcPL = r.Qc;
    r.DH_evapPL = r.DH_evap;
    r.DH_condPL = r.DH_cond;
    r.MdotLinePL = r.MdotLine;
    r.VdotLinePL = r.VdotLine;
    r.m_evapPL = r.m_evap;
    r.m_compPL = r.m_comp;
    r.m_condPL = r.m_cond;
  }

  HotGasDefrostFlow(LineType);
}

void TStandardCycleCalculation::CheckResults()
{
  // NaN and infinity from earlier divisions are caught here together with values still marked as
  // unset.
  const TCycleResults& r = FCycRes;
  for (double value : {r.Qe,       r.Qe_star,  r.MdotLine,    r.VdotLine,  r.Qc,           r.Qc_star,    r.m_evap,
                       r.m_comp,   r.m_cond,   r.m_bp,        r.DH_evap,   r.DH_evap_star, r.DH_cond,    r.DH_cond_star,
                       r.QePL,     r.QcPL,     r.DH_evapPL,   r.DH_condPL, r.MdotLinePL,   r.VdotLinePL, r.m_evapPL,
                       r.m_compPL, r.m_condPL, r.MaxDPLiquid, r.MinTLiq,   r.MinPLiq,      r.m_hotgas})
    if (!std::isfinite(value) || !IsValueSet(value))
      SetFailed();
}

}  // namespace trellisor
