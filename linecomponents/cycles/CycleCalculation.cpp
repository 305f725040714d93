/*
 * Supplies the steps from which a cycle solver builds its state points: filling a point from two
 * known properties, computing a compressor discharge, adding the hot-gas defrost points and
 * checking the finished record. The steps read and write one working record, addressed by point
 * number, so a point has to be filled before another step refers to it. Property values come from
 * the wrapper of the operating conditions stored by CycleCalculation, which therefore has to run
 * first. Numerical trouble is not thrown from here but collected in a failure flag, which stays
 * set until the next CycleCalculation.
 */
#include "linecomponents/cycles/CycleCalculation.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/Error.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"

#include <cmath>

namespace trellisor {

namespace {

constexpr unsigned char Gas = 1;

// A range test on the enum: it holds only while the defrost line types stay contiguous between
// these two values.
bool IsDefrostLine(TLineType LineType)
{
  return LineType >= ltCommonHGDefrostIntInLine && LineType <= ltHGDefIntDrainOutLine;
}

}  // namespace

// The failure flag of a calculation is not touched here, so the caller has to act on a false
// result itself.
bool SolvedOrNoSolution(const std::function<bool()>& Solve)
{
  try {
    return Solve();
  } catch (const ETrellisorError&) {
    return false;
  }
}

bool TCycleCalculation::CycleCalculation(TOperatingConditions& OpCond, TLineType, TLineComponent*, double,
                                         TCycleResults& CycRes)
{
  FOpCond = &OpCond;
  FCycRes = CycRes;
  FCycRes.EjectorSuctionWarning_LTandMT = false;
  FCycRes.LiquidTCWarning = false;
  FCycRes.EjectorSuctionWarning_MT = false;
  // Cleared here so that one solver object can be used again after a failed run.
  FFailed = false;
  return true;
}

TRefrigWrapper& TCycleCalculation::Refrig() const { return *FOpCond->Refrig(); }

void TCycleCalculation::CopyPoint(int Dst, int Src)
{
  TCycleResults& r = FCycRes;
  r.T[Dst] = r.T[Src];
  r.P[Dst] = r.P[Src];
  r.H[Dst] = r.H[Src];
  r.V[Dst] = r.V[Src];
  r.S[Dst] = r.S[Src];
  r.X[Dst] = r.X[Src];
}

void TCycleCalculation::CopyPointToAll(int Src)
{
  for (int i = 1; i < CyclePointCount; ++i)
    if (i != Src)
      CopyPoint(i, Src);
}

// P[I] is neither read nor written, here or in SatVapourPoint; the caller sets the pressure that
// belongs to T[I].
void TCycleCalculation::SatLiquidPoint(int I)
{
  TCycleResults& r = FCycRes;
  r.H[I] = Refrig().HBubT(r.T[I]);
  r.S[I] = Refrig().SBubT(r.T[I]);
  r.V[I] = Refrig().VBubT(r.T[I]);
  r.X[I] = 0;
}

void TCycleCalculation::SatVapourPoint(int I)
{
  TCycleResults& r = FCycRes;
  r.H[I] = Refrig().HDewT(r.T[I]);
  r.S[I] = Refrig().SDewT(r.T[I]);
  r.V[I] = Refrig().VDewT(r.T[I]);
  r.X[I] = 1;
}

void TCycleCalculation::LiquidPointFromTP(int I)
{
  TCycleResults& r = FCycRes;
  // Volume comes first because the enthalpy and entropy functions take T and V.
  r.V[I] = Refrig().VTPLiq(r.T[I], r.P[I]);
  r.H[I] = Refrig().HTVLiq(r.T[I], r.V[I]);
  r.S[I] = Refrig().STVLiq(r.T[I], r.V[I]);
  r.X[I] = 0;
}

void TCycleCalculation::PointFromTP(int I, unsigned char Flag)
{
  TCycleResults& r = FCycRes;
  r.V[I] = Refrig().VTP(r.T[I], r.P[I], Flag);
  r.H[I] = Refrig().HTV(r.T[I], r.V[I]);
  r.S[I] = Refrig().STV(r.T[I], r.V[I]);
  // The root flag doubles as the quality: 0 for liquid, 1 for gas.
  r.X[I] = Flag;
}

// Sorts the point into gas, liquid or two-phase by comparing its enthalpy with the saturation
// values at its pressure. The comparisons with NaN count as true, so an undefined pressure or dew
// enthalpy ends in the gas branch.
void TCycleCalculation::PointFromPH(int I, int Dew, int Bub)
{
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  const double p = r.P[I];
  const double h = r.H[I];
  auto gas = [&] {
    r.T[I] = w.TPH(p, h);
    r.V[I] = w.VTP(r.T[I], p, Gas);
    r.S[I] = w.STV(r.T[I], r.V[I]);
    r.X[I] = 1;
  };
  // Close to the critical pressure and above it, the saturation values are not consulted and the
  // point is treated as gas.
  if (GreaterOrNaN(p, w.PCK() - w.NearCriticalMargin())) {
    gas();
    return;
  }
  const double hDew = Dew >= 1 ? r.H[Dew] : w.HDewP(p);
  if (LessEqualOrNaN(hDew, h)) {
    gas();
    return;
  }
  const double hBub = Bub >= 1 ? r.H[Bub] : w.HBubP(p);
  if (GreaterEqualOrNaN(hBub, h)) {
    // Liquid is taken as saturated liquid of the same enthalpy, so T, S and V do not depend on the
    // pressure.
    r.T[I] = w.TBubH(h);
    r.S[I] = w.SBubT(r.T[I]);
    r.V[I] = w.VBubT(r.T[I]);
    r.X[I] = 0;
    return;
  }
  r.X[I] = w.XPHDB(p, h, hDew, hBub);
  // Mixing needs both reference points. With only one, its enthalpy still served as a limit above,
  // but the wrapper works out the rest from P and X.
  if (Dew >= 1 && Bub >= 1) {
    r.V[I] = w.VPXDB(p, r.X[I], r.V[Dew], r.V[Bub]);
    r.T[I] = w.TPXDB(p, r.X[I], r.T[Dew], r.T[Bub]);
    r.S[I] = w.SPXDB(p, r.X[I], r.S[Dew], r.S[Bub]);
  } else {
    r.V[I] = w.VPX(p, r.X[I]);
    r.T[I] = w.TPX(p, r.X[I]);
    r.S[I] = w.SPX(p, r.X[I]);
  }
}

// Unlike PointFromPH this has no fallback: Dew and Bub must both name points that are already
// filled.
void TCycleCalculation::PointFromPX(int I, int Dew, int Bub)
{
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  const double p = r.P[I];
  const double x = r.X[I];
  r.H[I] = w.HPXDB(p, x, r.H[Dew], r.H[Bub]);
  r.S[I] = w.SPXDB(p, x, r.S[Dew], r.S[Bub]);
  r.V[I] = w.VPXDB(p, x, r.V[Dew], r.V[Bub]);
  r.T[I] = w.TPXDB(p, x, r.T[Dew], r.T[Bub]);
}

// No region is tested here, so the caller has to know that the point is two-phase.
void TCycleCalculation::QualityFromPH(int I, int Dew, int Bub)
{
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  const double p = r.P[I];
  if (Dew >= 1 && Bub >= 1) {
    r.X[I] = w.XPHDB(p, r.H[I], r.H[Dew], r.H[Bub]);
    r.V[I] = w.VPXDB(p, r.X[I], r.V[Dew], r.V[Bub]);
    r.S[I] = w.SPXDB(p, r.X[I], r.S[Dew], r.S[Bub]);
  } else {
    r.X[I] = w.XPH(p, r.H[I]);
    r.V[I] = w.VPX(p, r.X[I]);
    r.S[I] = w.SPX(p, r.X[I]);
  }
}

double TCycleCalculation::CompressorOutlet(bool UseTdisc, int In, int Out, double etaIs, double fQ, double Pout,
                                           double TMin, double Tdisc)
{
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  r.P[Out] = Pout;
  auto gasFromTP = [&] {
    r.H[Out] = w.HTP(r.T[Out], r.P[Out]);
    r.V[Out] = w.VTP(r.T[Out], r.P[Out], Gas);
  };
  // With a given discharge temperature, etaIs, fQ, TMin and the cap have no effect.
  if (UseTdisc) {
    r.T[Out] = Tdisc;
    gasFromTP();
  } else {
    const double ts = w.TPS(r.P[Out], r.S[In]);
    const double hs = w.HTP(ts, r.P[Out]);
    // With 400 kJ/kg at suction, 430 after isentropic compression, etaIs 0.75 and fQ 0.1, the rise
    // is 30 / 0.75 x 0.9 = 36, giving 436 kJ/kg.
    r.H[Out] = r.H[In] + Divide(hs - r.H[In], etaIs) * (1 - fQ);
    w.TVHP(r.H[Out], r.P[Out], r.T[Out], r.V[Out]);
    w.InitInput();
    if (FLimitTDisc && GreaterOrNaN(r.T[Out], MaxTDisc)) {
      r.T[Out] = MaxTDisc;
      gasFromTP();
    }
    // This runs after the cap, so TMin wins if it lies above MaxTDisc. Either limit recomputes H
    // and V to keep the point consistent.
    if (GreaterOrNaN(TMin, r.T[Out])) {
      r.T[Out] = TMin;
      gasFromTP();
    }
  }
  r.X[Out] = 1;
  r.S[Out] = w.STV(r.T[Out], r.V[Out]);
  return r.T[Out];
}

void TCycleCalculation::HotGasDefrostPoints(TLineType LineType)
{
  // The standard points 2, 3, 4, 8 and 9 must be filled already. The copies give points 30 to 40
  // values, which CheckPoints requires whatever the line type.
  if (!IsDefrostLine(LineType)) {
    for (int i : {30, 31, 34})
      CopyPoint(i, 2);
    for (int i : {32, 35})
      CopyPoint(i, 3);
    for (int i : {33, 37})
      CopyPoint(i, 4);
    for (int i : {36, 39, 40})
      CopyPoint(i, 9);
    CopyPoint(38, 8);
    return;
  }
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  const TDefrostOpCond& defrost = FOpCond->DefrostOpCond();
  r.T[30] = defrost.TMainHotgasSupply();
  r.P[30] = FOpCond->CondOpCond().Pc();
  PointFromTP(30, Gas);
  auto dewPoint = [&](int I, double P) {
    r.P[I] = P;
    r.T[I] = w.TDewP(P);
    SatVapourPoint(I);
  };
  auto bubblePoint = [&](int I, double P) {
    r.P[I] = P;
    r.T[I] = w.TBubP(P);
    SatLiquidPoint(I);
  };
  // The saturation points 32 and 33 come before point 31, whose quality is worked out from them;
  // points 34 and 40 depend on theirs in the same way.
  dewPoint(32, defrost.PReducedHotgasSupply());
  bubblePoint(33, defrost.PReducedHotgasSupply());
  r.P[31] = defrost.PReducedHotgasSupply();
  // Throttling keeps the enthalpy, so point 31 takes it from 30, 34 from 31, and 40 from 39.
  r.H[31] = r.H[30];
  PointFromPH(31, 32, 33);
  dewPoint(35, defrost.PDefrost());
  dewPoint(36, defrost.PDrain());
  bubblePoint(37, defrost.PDefrost());
  bubblePoint(38, defrost.PDrain());
  r.P[34] = defrost.PDefrost();
  r.H[34] = r.H[31];
  PointFromPH(34, 35, 37);
  r.P[39] = defrost.PDefrost();
  r.X[39] = defrost.ValveDimXZero() ? 0 : defrost.ValveDimX();
  if (IsZero(r.X[39]))
    CopyPoint(39, 37);
  else
    PointFromPX(39, 35, 37);
  r.P[40] = defrost.PDrain();
  r.H[40] = r.H[39];
  PointFromPH(40, 36, 38);
}

void TCycleCalculation::HotGasDefrostFlow(TLineType LineType)
{
  TCycleResults& r = FCycRes;
  if (!IsDefrostLine(LineType)) {
    r.m_hotgas = 0;
    return;
  }
  // Needs Qe and the defrost points. A Qe of 100 kW, a factor of 0.5 and an enthalpy difference of
  // 200 kJ/kg give 0.5 x 100 / 200 = 0.25 kg/s.
  r.m_hotgas = FOpCond->DefrostOpCond().mHotGasFac() * Divide(r.Qe, r.H[30] - r.H[37]);
  r.MdotLine = r.m_hotgas;
  r.VdotLine = r.V[LineTypeCyclePoints(LineType).StatePoint] * r.MdotLine;
}

double TCycleCalculation::Divide(double Numerator, double Denominator)
{
  // Only the denominator is tested; a numerator that is not finite passes through without setting
  // the flag.
  if (IsZero(Denominator) || !std::isfinite(Denominator)) {
    FFailed = true;
    return NoValue;
  }
  return Numerator / Denominator;
}

void TCycleCalculation::CheckPoints()
{
  auto valid = [](double Value) { return std::isfinite(Value) && IsValueSet(Value); };
  const TCycleResults& r = FCycRes;
  for (int i = 1; i < CyclePointCount; ++i)
    if (!valid(r.T[i]) || !valid(r.P[i]) || !valid(r.H[i]) || !valid(r.V[i]) || !std::isfinite(r.S[i]) ||
        !std::isfinite(r.X[i]))
      FFailed = true;
}

void TCycleCalculation::CheckCompressorPower(std::initializer_list<TCompressorStage> Stages, double Cooling)
{
  double power = 0;
  for (const TCompressorStage& stage : Stages) {
    const double stagePower = stage.Mdot * (FCycRes.H[stage.Discharge] - FCycRes.H[stage.Suction]);
    // Written as a negation so that NaN fails too; a power of exactly zero is accepted.
    if (!(stagePower >= 0))
      FFailed = true;
    power += stagePower;
  }
  if (!std::isfinite(Cooling) || (Cooling < 0 && power > 0) || (Cooling > 0 && power < 0))
    FFailed = true;
}

}  // namespace trellisor
