/*
 * Computes cycles with MT and LT evaporators, a receiver at intermediate pressure and a gas cooler
 * that may lie above the critical pressure. CycleCalculation runs the path of the chosen variant
 * on the shared FCycRes, then checks and copies it. The paths are built from common blocks whose
 * order matters: MT points, LT points, gas cooler, receiver, LT compressor, then flows, since
 * later blocks read points of earlier ones. The booster path is direct, the high-pressure ejector
 * path repeats a few mixing steps, and the low-pressure and combined paths search for a root whose
 * residual rewrites the results at each trial.
 */
#include "linecomponents/cycles/TranscriticalCycleCalculation.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/RootFinders.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace trellisor {

namespace {

constexpr unsigned char Liquid = 0;
constexpr unsigned char Gas = 1;
// Pa: the transcritical paths keep saturation states this far below the critical pressure.
constexpr double TranscriticalNearCriticalMargin = 100000;
// Stands for a quotient that cannot be formed; it spreads through the arithmetic that follows
// instead of stopping the run.
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// Raises the margin of the run's own wrapper for the lifetime of a run and puts the earlier value back
// however the run ends.
class TNearCriticalMarginScope
{
public:
  TNearCriticalMarginScope(TRefrigWrapper& ARefrig, double AMargin)
    : FRefrig(ARefrig), FSaved(ARefrig.NearCriticalMargin())
  {
    FRefrig.SetNearCriticalMargin(AMargin);
  }
  ~TNearCriticalMarginScope() { FRefrig.SetNearCriticalMargin(FSaved); }
  TNearCriticalMarginScope(const TNearCriticalMarginScope&) = delete;
  // A copy would put the saved margin back a second time, possibly in the middle of another run.
  TNearCriticalMarginScope& operator=(const TNearCriticalMarginScope&) = delete;

private:
  TRefrigWrapper& FRefrig;
  double FSaved;
};

// NewtonRaphson leaves the state of the last point it evaluated, which is not always its result (the
// fallback evaluates beside its iterate): the residual is evaluated once more at the result when it
// was not the last point, so every state and flow belongs to the root that is reported.
bool SolveWithFinalState(double& X, int MaxIter, bool AllowFallback, double Tol, const TResidualFunction& F,
                         double Lower, double Upper)
{
  // NaN differs from every number, so the closing evaluation also happens if the solver never
  // called the residual.
  double last = NotANumber;
  const bool found = NewtonRaphson(
    X, MaxIter, AllowFallback, Tol,
    [&](double x) {
      last = x;
      return F(x);
    },
    Lower, Upper);
  if (found && last != X)
    F(X);
  return found;
}

}  // namespace

bool TTranscriticalCycleCalculation::CycleCalculation(TOperatingConditions& OpCond, TLineType LineType,
                                                      TLineComponent* AnEjector, double etaIs, TCycleResults& CycRes)
{
  TCycleCalculation::CycleCalculation(OpCond, LineType, AnEjector, etaIs, CycRes);
  // Must exist before the first property or saturation call of the path, and lasts until the
  // return, exceptions included.
  const TNearCriticalMarginScope margin(*OpCond.Refrig(), TranscriticalNearCriticalMargin);
  FEjector = AnEjector;
  TTCHighPressureOpCond& hp = OpCond.TCHPOpCond();
  const TTCSystemVariant variant = hp.SystemVariant();
  // The ejector variants cannot run without an ejector block. The fallback is written into the
  // conditions, so the variant remains svBooster after the run.
  if (!AnEjector && (variant == svHPEjector || variant == svLPEjector || variant == svLEEjector))
    hp.SetSystemVariant(svBooster);

  bool result = true;
  bool computed = true;
  switch (hp.SystemVariant()) {
    case svBooster: result = BoosterCycle(LineType); break;
    case svHPEjector: result = HPEjectorCycle(); break;
    case svLPEjector: result = LPEjectorCycle(); break;
    case svLEEjector:
      // The booster path looks up the state point of a line type for the volume flow, so ltNone is
      // replaced by the discharge line. The liquid ejector is sized from the finished cycle and
      // does not feed back into it.
      result = BoosterCycle(LineType == ltNone ? ltTCDischargeLine : LineType);
      if (result)
        StoreLEEjectorFlows();
      break;
    case svCombined: result = CombinedCycle(); break;
    default: computed = false; break;
  }
  if (computed)
    CheckResults();
  CycRes = FCycRes;
  return result && !Failed();
}

TEjectorSuctionState TTranscriticalCycleCalculation::EjectorSuctionStateOf(double EntrainmentRatio, double m_suction,
                                                                           double m_evap, double m_LT)
{
  // Written as negated comparisons so that NaN, for which every comparison is false, ends up here
  // along with negative values.
  if (!(EntrainmentRatio >= 0) || !(m_suction >= 0))
    return essNone;
  // With 0.5 kg/s from the MT and 0.2 kg/s from the LT evaporators, a suction flow of 0.4 is
  // essMT, 0.6 is essMTLT and 0.8 is essAll.
  if (m_suction <= m_evap)
    return essMT;
  if (m_suction <= m_evap + m_LT)
    return essMTLT;
  return essAll;
}

namespace {

// The ejector services are those of a multi-ejector block; anything else, none included, is an
// invalid cast.
TMultiEjector& AsMultiEjector(TLineComponent* AComponent)
{
  auto* ejector = dynamic_cast<TMultiEjector*>(AComponent);
  // The cast yields null both for a null pointer and for a component of another type.
  if (!ejector)
    throw std::bad_cast();
  return *ejector;
}

}  // namespace

TMultiEjector& TTranscriticalCycleCalculation::Ej() const { return AsMultiEjector(FEjector); }

double TTranscriticalCycleCalculation::Pgc() const { return OpCond()->TCHPOpCond().Pgc(); }
double TTranscriticalCycleCalculation::PInt() const { return OpCond()->TCHPOpCond().PIntermediate(); }
double TTranscriticalCycleCalculation::TInt() const { return OpCond()->TCHPOpCond().TIntermediate(); }

bool TTranscriticalCycleCalculation::GasCoolerSubcritical() const
{
  return LessOrNaN(Pgc(), Refrig().PCK() - Refrig().NearCriticalMargin());
}

double TTranscriticalCycleCalculation::Quot(double Numerator, double Denominator)
{
  // An infinite or NaN denominator is refused too; dividing by infinity would otherwise give a
  // plausible looking zero.
  if (IsZero(Denominator) || !std::isfinite(Denominator))
    return NotANumber;
  return Numerator / Denominator;
}

// Runs after a path has ended, even an unsuccessful one. It only marks the run as failed; the
// values are still handed to the caller.
void TTranscriticalCycleCalculation::CheckResults()
{
  const TCycleResults& r = FCycRes;
  CheckPoints();
  for (double value : {r.Qe,
                       r.Qe_star,
                       r.MdotLine,
                       r.VdotLine,
                       r.Qc,
                       r.Qc_star,
                       r.m_evap,
                       r.m_comp,
                       r.m_cond,
                       r.m_bp,
                       r.DH_evap,
                       r.DH_evap_star,
                       r.DH_cond,
                       r.DH_cond_star,
                       r.m_LT,
                       r.m_int,
                       r.m_hpv,
                       r.m_ac,
                       r.DH_evap_LT,
                       r.Qe_LT_star,
                       r.DH_evap_LT_star,
                       r.m_motive,
                       r.m_suction,
                       r.m_suction_required,
                       r.m_motive_needed,
                       r.EntrainmentRatio})
    if (!IsValueSet(value))
      SetFailed();
  // The LT, MT and parallel compressors; where a path has no parallel compressor its points copy the
  // MT suction and discharge.
  CheckCompressorPower({{r.m_LT, 24, 25}, {r.m_comp, 1, 2}, {r.m_bp, 30, 31}},
                       r.Qe + r.m_LT * r.DH_evap_LT + OpCond()->TwoStage().Qe_AC());
}

void TTranscriticalCycleCalculation::FinishDensities()
{
  TCycleResults& r = FCycRes;
  for (int i = 1; i < CyclePointCount; ++i)
    r.D[i] = Quot(1, r.V[i]);
}

// ---- building blocks ---------------------------------------------------------------------------

void TTranscriticalCycleCalculation::EvaporatorSatPoints(const TEvaporatorOpCond& AEvap, int Dew, int Bub)
{
  TCycleResults& r = FCycRes;
  r.T[Dew] = AEvap.Te();
  r.P[Dew] = AEvap.Pe();
  SatVapourPoint(Dew);
  // Every point starts as the MT dew point; the path overwrites those it computes.
  if (Dew == 15)
    CopyPointToAll(15);
  // Written after the copy to all points, which would otherwise erase it. For the same reason the
  // MT evaporator must be handled before the LT one and before every other block.
  r.T[Bub] = AEvap.Te();
  r.P[Bub] = AEvap.Pe();
  SatLiquidPoint(Bub);
}

void TTranscriticalCycleCalculation::MTEvaporatorPoints()
{
  TCycleResults& r = FCycRes;
  const TEvaporatorOpCond& mt = OpCond()->TCEvapOpCond_MT();
  mt.GetSuperheat(FDTshTot_MT, FDTshUse_MT);
  EvaporatorSatPoints(mt, 15, 14);
  // Point 17 has the total superheat, point 16 the useful part. With Te = 265 K, 10 K in total and
  // 6 K useful these are 275 K and 271 K.
  r.T[17] = mt.Te() + FDTshTot_MT;
  r.P[17] = mt.Pe();
  PointFromTP(17, Gas);
  if (SameValue(FDTshTot_MT, FDTshUse_MT)) {
    CopyPoint(16, 17);
  } else {
    r.T[16] = mt.Te() + FDTshUse_MT;
    r.P[16] = mt.Pe();
    PointFromTP(16, Gas);
  }
}

void TTranscriticalCycleCalculation::LTEvaporatorPoints()
{
  TCycleResults& r = FCycRes;
  const TEvaporatorOpCond& lt = OpCond()->TCEvapOpCond_LT();
  lt.GetSuperheat(FDTshTot_LT, FDTshUse_LT);
  EvaporatorSatPoints(lt, 21, 20);
  // Only the useful superheat is applied here. LTCompressorPoints adds the rest behind the
  // suction-line heat exchanger.
  r.T[22] = lt.Te() + FDTshUse_LT;
  r.P[22] = lt.Pe();
  PointFromTP(22, Gas);
}

void TTranscriticalCycleCalculation::GasCoolerPoints()
{
  TCycleResults& r = FCycRes;
  TTCHighPressureOpCond& hp = OpCond()->TCHPOpCond();
  const double pgc = Pgc();
  r.P[6] = pgc;
  r.T[6] = hp.Tgco();
  // Below the critical pressure the gas cooler is a condenser: its outlet is liquid, at least MinDT
  // below the saturation temperature.
  const bool condenser = GasCoolerSubcritical();
  if (condenser) {
    const double tSat = Refrig().TDewP(pgc);
    if (LessOrNaN(tSat, hp.Tgco())) {
      // An outlet warmer than condensation allows is corrected in the conditions themselves, so
      // later readers see the corrected temperature.
      hp.SetTgco(tSat - MinDT);
      r.T[6] = hp.Tgco();
    }
    PointFromTP(6, Liquid);
  } else {
    PointFromTP(6, Gas);
  }
  // Point 7 lies DTgco below point 6: 308 K and 2 K give 306 K. The same phase is requested for
  // both points.
  r.P[7] = pgc;
  r.T[7] = r.T[6] - hp.DTgco();
  PointFromTP(7, condenser ? Liquid : Gas);
}

void TTranscriticalCycleCalculation::ReceiverPoints(double APInt, double ATInt)
{
  TCycleResults& r = FCycRes;
  const TTCHighPressureOpCond& hp = OpCond()->TCHPOpCond();
  const TEvaporatorOpCond& mt = OpCond()->TCEvapOpCond_MT();
  r.T[10] = ATInt;
  r.P[10] = APInt;
  SatLiquidPoint(10);
  r.T[11] = ATInt;
  r.P[11] = APInt;
  SatVapourPoint(11);
  r.T[12] = ATInt - hp.DTscIntermediate();
  r.P[12] = APInt;
  // On the saturation line temperature and pressure do not fix the state, so without subcooling
  // the saturated liquid is asked for directly.
  if (IsZero(hp.DTscIntermediate()))
    SatLiquidPoint(12);
  else
    PointFromTP(12, Liquid);
  r.T[13] = mt.Te();
  r.P[13] = mt.Pe();
  // The valve to the MT evaporator keeps the enthalpy, so part of the receiver liquid flashes and
  // only a quality is missing.
  r.H[13] = r.H[12];
  QualityFromPH(13, 15, 14);
}

void TTranscriticalCycleCalculation::LTCompressorPoints(double Pout)
{
  TCycleResults& r = FCycRes;
  const TEvaporatorOpCond& lt = OpCond()->TCEvapOpCond_LT();
  TTwoStageCapacity& twoStage = OpCond()->TwoStage();
  if (lt.EtaHX() >= 0.01) {
    // Suction-line heat exchanger between the LT suction gas and the receiver liquid.
    const double hx = Refrig().HTP(r.T[12], lt.Pe());
    // The exchanger gives the gas a share EtaHX of the largest possible rise, reached at the
    // liquid's temperature. From 440 kJ/kg with a limit of 480 and an efficiency of 0.5 the gas
    // reaches 460, and the liquid enthalpy at point 18 drops by the same 20.
    r.H[23] = r.H[22] + (hx - r.H[22]) * lt.EtaHX();
    r.P[23] = lt.Pe();
    PointFromPH(23, 21, 20);
    r.H[18] = r.H[12] - r.H[23] + r.H[22];
    r.P[18] = PInt();
    PointFromPH(18, 11, 10);
  } else {
    CopyPoint(23, 22);
    CopyPoint(18, 12);
  }
  // Adds the superheat that is not useful: 10 K in total less 6 K useful warms the gas by a
  // further 4 K before the compressor.
  r.T[24] = r.T[23] + FDTshTot_LT - FDTshUse_LT;
  r.P[24] = lt.Pe();
  PointFromTP(24, Gas);
  r.H[19] = r.H[18];
  r.P[19] = lt.Pe();
  r.T[19] = lt.Te();
  QualityFromPH(19, 21, 20);
  // Pout is the MT evaporating pressure in most callers, but the receiver pressure in
  // LPEjectorResidual, where the LT compressor delivers to the receiver level.
  twoStage.SetTdisc_LT(CompressorOutlet(twoStage.UseTdisc_LT(), 24, 25, twoStage.EtaIs_LT(), twoStage.fQ_LT(), Pout, 0,
                                        twoStage.Tdisc_LT()));
}

void TTranscriticalCycleCalculation::EvaporatorFlows()
{
  TCycleResults& r = FCycRes;
  const TTwoStageCapacity& twoStage = OpCond()->TwoStage();
  // Both flows use the useful superheat points (22 and 16). A capacity of zero gives a flow of
  // zero, while a zero enthalpy difference gives NaN.
  r.DH_evap_LT = r.H[22] - r.H[19];
  r.m_LT = Quot(twoStage.Qe_LT(), r.DH_evap_LT);
  r.DH_evap = r.H[16] - r.H[13];
  r.Qe = twoStage.Qe_MT();
  r.m_evap = Quot(r.Qe, r.DH_evap);
}

void TTranscriticalCycleCalculation::ACMassFlow()
{
  TCycleResults& r = FCycRes;
  // The AC load evaporates receiver liquid completely: 20 kW at 200 kJ/kg latent heat is 0.1 kg/s.
  r.m_ac = Quot(OpCond()->TwoStage().Qe_AC(), r.H[11] - r.H[10]);
}

void TTranscriticalCycleCalculation::GasCoolerSatPoints()
{
  TCycleResults& r = FCycRes;
  if (GasCoolerSubcritical()) {
    const double pgc = Pgc();
    r.P[4] = pgc;
    r.T[4] = Refrig().TDewP(pgc);
    SatVapourPoint(4);
    r.P[5] = pgc;
    r.T[5] = Refrig().TBubP(pgc);
    SatLiquidPoint(5);
  } else {
    // Above the limit there is no condensation, so inlet and outlet stand in for dew and bubble
    // point. Point 3 must therefore be set before this is called.
    CopyPoint(4, 3);
    CopyPoint(5, 6);
  }
}

// Closing step of the two pure ejector paths. In both the whole gas-cooler flow drives the
// ejector, hence m_cond equals m_motive. The copies and densities at the end need all other points
// to be final.
void TTranscriticalCycleCalculation::EjectorPathResults()
{
  TCycleResults& r = FCycRes;
  r.DH_cond = r.H[3] - r.H[6];
  r.m_cond = r.m_motive;
  r.Qc = r.m_cond * r.DH_cond;
  r.MdotLine = r.m_int;
  StarValues();
  OpCond()->TwoStage().SetQe_MT(r.Qe);
  r.VdotLine = r.V[9] * r.MdotLine;
  CopyPoint(32, 9);
  CopyPoint(33, 9);
  CopyPoint(26, 1);
  FinishDensities();
}

void TTranscriticalCycleCalculation::StarValues()
{
  TCycleResults& r = FCycRes;
  // The star values run to the points with total superheat or the added cooling (24, 17 and 7)
  // instead of the useful ones (22, 16 and 6).
  r.DH_evap_LT_star = r.H[24] - r.H[19];
  r.DH_evap_star = r.H[17] - r.H[13];
  r.DH_cond_star = r.H[3] - r.H[7];
  r.Qe_star = r.m_evap * r.DH_evap_star;
  r.Qe_LT_star = r.m_LT * r.DH_evap_LT_star;
  r.Qc_star = r.m_cond * r.DH_cond_star;
}

void TTranscriticalCycleCalculation::LiquidLineLimits(int I)
{
  TCycleResults& r = FCycRes;
  TRefrigWrapper& w = Refrig();
  const double tRef = w.TCK() - 1;
  // Between the saturated liquid and vapour enthalpies at TCK - 1 K the limits keep their values.
  if (GreaterOrNaN(w.HBubT(tRef), r.H[I])) {
    // Pressure loss at constant enthalpy: flashing begins where saturated liquid has the enthalpy
    // of point I.
    r.MinTLiq = w.TBubH(r.H[I]);
    r.MinPLiq = GreaterOrNaN(r.MinTLiq, 0) ? w.PBubT(r.MinTLiq) : 0;
  } else if (r.H[I] > w.HDewT(tRef)) {
    // A fluid with more enthalpy than the vapour meets the saturation line from the gas side, so
    // the limit is the dew pressure at its temperature.
    r.MinPLiq = w.PDewT(r.T[I]);
    r.MinTLiq = GreaterOrNaN(r.MinPLiq, 0) ? w.TBubP(r.MinPLiq) : TInt();
  }
  r.MaxDPLiquid = r.P[I] - r.MinPLiq;
}

void TTranscriticalCycleCalculation::MTCompressorOutlet()
{
  TTwoStageCapacity& twoStage = OpCond()->TwoStage();
  twoStage.SetTdisc_MT(CompressorOutlet(twoStage.UseTdisc_MT(), 1, 2, twoStage.EtaIs_MT(), twoStage.fQ_MT(), Pgc(), 0,
                                        twoStage.Tdisc_MT()));
}

void TTranscriticalCycleCalculation::ITCompressorOutlet()
{
  TTwoStageCapacity& twoStage = OpCond()->TwoStage();
  twoStage.SetTdisc_IT(CompressorOutlet(twoStage.UseTdisc_IT(), 30, 31, twoStage.EtaIs_IT(), twoStage.fQ_IT(), Pgc(), 0,
                                        twoStage.Tdisc_IT()));
}

void TTranscriticalCycleCalculation::ParallelCompressorPoints()
{
  TCycleResults& r = FCycRes;
  // Flash gas can at best be warmed to the temperature of point 7. Points 7 and 11 are all this
  // needs, so it can run once, ahead of any search.
  const double etaHX = OpCond()->TCHPOpCond().EtaHX();
  r.P[30] = PInt();
  if (IsZero(etaHX)) {
    CopyPoint(30, 11);
  } else {
    const double hx = Refrig().HTP(r.T[7], r.P[30]);
    r.H[30] = r.H[11] + (hx - r.H[11]) * etaHX;
    PointFromPH(30, 11, 10);
  }
  ITCompressorOutlet();
}

void TTranscriticalCycleCalculation::MTCompressorPoints()
{
  TCycleResults& r = FCycRes;
  // The ejector takes all evaporator gas, so the MT compressor stands still. Its suction copies
  // the LT discharge, and the gas cooler is fed by the parallel compressor alone.
  if (FEjectorState == essAll) {
    CopyPoint(26, 25);
    CopyPoint(1, 25);
    CopyPoint(2, 31);
    CopyPoint(3, 31);
    return;
  }
  const double hGas = FEjectorState == essMTLT ? r.H[25] : r.H[17];
  // In essMTLT the second term is negative and removes LT gas already drawn by the ejector. With
  // m_LT 0.2, m_evap 0.5 and m_suction 0.6, 0.2 - 0.1 = 0.1 kg/s is left, the compressor flow, so
  // H26 equals H25.
  r.H[26] = Quot(r.m_LT * r.H[25] + (r.m_evap - r.m_suction) * hGas, r.m_comp);
  r.P[26] = OpCond()->TCEvapOpCond_MT().Pe();
  PointFromPH(26, 15, 14);
  CopyPoint(1, 26);
  MTCompressorOutlet();
  r.H[3] = Quot(r.m_comp * r.H[2] + r.m_bp * r.H[31], r.m_cond);
  r.P[3] = Pgc();
  PointFromPH(3, 0, 0);
}

bool TTranscriticalCycleCalculation::NoEjectorBalance()
{
  TCycleResults& r = FCycRes;
  FEjectorState = essNone;
  CopyPoint(27, 17);
  r.H[32] = r.H[8];
  r.P[32] = PInt();
  PointFromPH(32, 11, 10);
  CopyPoint(9, 32);
  CopyPoint(33, 32);
  // Liquid leaves the receiver for the MT, LT and AC loads and makes up 1 - X33 of the inflow.
  // Loads of 1 kg/s at X33 = 0.4 need 1 / 0.6 = 1.667 kg/s, which leaves 0.667 kg/s of flash gas.
  r.m_int = Quot(r.m_evap + r.m_LT + r.m_ac, 1 - r.X[33]);
  r.m_hpv = r.m_int;
  r.m_bp = r.m_ac + r.X[33] * r.m_int;
  r.m_comp = r.m_int - r.m_bp;
  r.m_cond = r.m_int;
  return true;
}

double TTranscriticalCycleCalculation::EjectorOutletPoint(double ADT_sh_suction)
{
  TCycleResults& r = FCycRes;
  TMultiEjector& ej = Ej();
  ej.CalcMdot(r.P[8], r.T[8], r.H[8], r.P[27], ADT_sh_suction, r.H[27], PInt());
  const double er = ej.EntrainmentRatio();
  r.EntrainmentRatio = er;
  // The ejector outlet mixes motive and suction flow in the ratio 1 : ER.
  const double a = 1 / (er + 1);
  // Lever rule between receiver liquid and vapour, applied to the mixed enthalpy. An entrainment
  // ratio of 0.5 makes a = 2/3, so two thirds of the outlet flow are motive gas.
  r.X[9] = Quot(a * r.H[8] + (1 - a) * r.H[27] - r.H[10], r.H[11] - r.H[10]);
  r.P[9] = PInt();
  PointFromPX(9, 11, 10);
  return er;
}

void TTranscriticalCycleCalculation::HPEjectorBalance()
{
  TCycleResults& r = FCycRes;
  TMultiEjector& ej = Ej();
  ej.SetP_receiver(PInt());
  ej.SetT_receiver(TInt());
  const double er = EjectorOutletPoint(r.T[27] - r.T[15]);
  const double l = r.m_evap + r.m_LT;
  // First assumes that the entire gas-cooler flow passes the ejectors. With 1 kg/s into the
  // receiver and a ratio of 0.25, 0.8 kg/s is motive and 0.2 kg/s suction flow.
  r.m_int = Quot(l + r.m_ac, 1 - r.X[9]);
  r.m_bp = r.m_ac + r.X[9] * r.m_int;
  r.m_motive = r.m_int / (er + 1);
  r.m_suction = r.m_int - r.m_motive;
  r.m_comp = l - r.m_suction;
  r.m_cond = r.m_bp + r.m_comp;
  const int n = OpCond()->TwoStage().MaxNumEjectors();
  // When the installed ejectors cannot pass that motive flow, they run at their joint capacity and
  // the high-pressure valve takes the remainder, which changes the receiver balance.
  if (GreaterOrNaN(r.m_motive, n * ej.m_motive())) {
    r.m_suction = n * ej.m_suction();
    r.m_motive = n * ej.m_motive();
    LimitedEjectorBalance();
  } else {
    r.m_hpv = 0;
    r.H[32] = r.H[8];
    r.P[32] = PInt();
    PointFromPH(32, 11, 10);
    CopyPoint(33, 9);
  }
}

void TTranscriticalCycleCalculation::LimitedEjectorBalance()
{
  TCycleResults& r = FCycRes;
  r.H[32] = r.H[8];
  r.P[32] = PInt();
  PointFromPH(32, 11, 10);
  const double f = r.m_motive + r.m_suction;  // ejector outlet flow
  const double l = r.m_evap + r.m_LT + r.m_ac;
  // Follows from two balances: the liquid share (1 - X33) * m_int covers the loads l, and m_int *
  // H33 equals f * H9 plus (m_int - f) * H32. Eliminating m_int leaves X33 as the only unknown, so
  // no iteration is needed.
  r.X[33] = Quot(f * (r.H[9] - r.H[32]) + l * (r.H[32] - r.H[10]), f * (r.H[9] - r.H[32]) + l * (r.H[11] - r.H[10]));
  r.P[33] = PInt();
  PointFromPX(33, 11, 10);
  r.m_int = Quot(l, 1 - r.X[33]);
  r.m_hpv = r.m_int - f;
  r.m_bp = r.X[33] * r.m_int + r.m_ac;
  r.m_comp = r.m_motive + r.m_hpv - r.m_bp;
  r.m_cond = r.m_bp + r.m_comp;
}

void TTranscriticalCycleCalculation::SuctionFromMT() { CopyPoint(27, 17); }

void TTranscriticalCycleCalculation::SuctionFromMTLT()
{
  TCycleResults& r = FCycRes;
  // The ejector draws the MT gas completely and fills up with LT discharge gas: at 0.6 kg/s
  // suction and 0.5 kg/s from the MT, 0.1 kg/s comes from point 25.
  r.H[27] = Quot((r.m_suction - r.m_evap) * r.H[25] + r.m_evap * r.H[17], r.m_suction);
  r.P[27] = r.P[17];
  PointFromPH(27, 15, 14);
}

void TTranscriticalCycleCalculation::SuctionFromAll()
{
  TCycleResults& r = FCycRes;
  TMultiEjector& ej = Ej();
  r.m_comp = 0;
  r.m_hpv = 0;
  // The suction flow is now set by what the evaporators deliver and not by the ejector. The ratio
  // is derived from it with the motive flow of the preceding balance: 0.7 over 1.4 kg/s gives 0.5.
  // The ejector is told both values.
  r.m_suction = r.m_evap + r.m_LT;
  const double er = Quot(r.m_suction, r.m_motive);
  r.EntrainmentRatio = er;
  ej.SetEntrainmentRatio(er);
  ej.Setm_suction_sys(r.m_suction);
  r.H[27] = Quot(r.m_LT * r.H[25] + r.m_evap * r.H[17], r.m_suction);
  r.P[27] = r.P[17];
  PointFromPH(27, 15, 14);
  r.H[9] = Quot(r.m_motive * r.H[8] + r.m_suction * r.H[27], r.m_motive + r.m_suction);
  r.P[9] = PInt();
  PointFromPH(9, 11, 10);
  CopyPoint(32, 9);
  CopyPoint(33, 9);
  r.m_int = Quot(r.m_evap + r.m_LT + r.m_ac, 1 - r.X[33]);
  r.m_bp = r.m_ac + r.X[33] * r.m_int;
  // With the MT compressor at zero, the gas cooler receives the parallel compressor flow alone.
  r.m_cond = r.m_bp;
}

// Tests a guessed suction temperature. The guess gives the ejector flows, the flows tell which
// gases are drawn, and their mixture gives a new T27; the root is where both agree. Flows, points
// and FEjectorState are overwritten at each call.
double TTranscriticalCycleCalculation::EjectorSuctionResidual(double X)
{
  TCycleResults& r = FCycRes;
  r.T[27] = X;
  r.P[27] = OpCond()->TCEvapOpCond_MT().Pe();
  PointFromTP(27, Gas);
  HPEjectorBalance();
  FEjectorState = EjectorSuctionStateOf(r.EntrainmentRatio, r.m_suction, r.m_evap, r.m_LT);
  switch (FEjectorState) {
    case essNone: NoEjectorBalance(); break;
    case essMT: SuctionFromMT(); break;
    case essMTLT: SuctionFromMTLT(); break;
    case essAll: SuctionFromAll(); break;
  }
  return r.T[27] - X;
}

bool TTranscriticalCycleCalculation::SolveEjectorSuction()
{
  const TCycleResults& r = FCycRes;
  // The suction gas is MT gas, LT discharge gas or a mixture of them, so its temperature is sought
  // between points 17 and 25, starting 10 K above the MT gas.
  double x = r.T[17] + 10;
  return SolveWithFinalState(
    x, 25, true, 1e-5, [this](double t) { return EjectorSuctionResidual(t); }, r.T[17], r.T[25]);
}

bool TTranscriticalCycleCalculation::HasEjector() const
{
  // An ejector block with a maximum number of zero counts as none; the combined path then runs on
  // the high-pressure valve alone.
  return FEjector && OpCond()->TwoStage().MaxNumEjectors() > 0;
}

void TTranscriticalCycleCalculation::EjectorReceiverBalance(double ADT_sh_suction)
{
  TCycleResults& r = FCycRes;
  const double er = EjectorOutletPoint(ADT_sh_suction);
  r.m_ac = Quot(OpCond()->TwoStage().Qe_AC(), r.H[11] - r.H[10]);
  const double e = r.m_evap + r.m_LT;
  r.m_int = Quot(e + r.m_ac, 1 - r.X[9]);
  r.m_bp = r.m_ac + r.X[9] * r.m_int;
  r.m_motive = r.m_int / (er + 1);
  // Unlike HPEjectorBalance this has no limit on the number of ejectors. If they draw more than
  // the evaporators deliver, m_comp turns negative, which HPEjectorCycle looks for.
  r.m_suction = r.m_int - r.m_motive;
  r.m_comp = e - r.m_suction;
}

void TTranscriticalCycleCalculation::MixEjectorSuction()
{
  TCycleResults& r = FCycRes;
  // One step of a repeated substitution: the mixture uses the suction flow of the previous step,
  // and the balance below replaces that flow. P27 is still the pressure copied from point 17.
  r.H[27] = Quot((r.m_suction - r.m_evap) * r.H[25] + r.m_evap * r.H[17], r.m_suction);
  PointFromPH(27, 15, 14);
  EjectorReceiverBalance(r.T[27] - r.T[15]);
  // The MT gas is used up by the ejector, so only LT discharge gas is left for the MT compressor.
  r.H[1] = r.H[25];
}

double TTranscriticalCycleCalculation::HPHeatExchangerResidual(double X)
{
  TCycleResults& r = FCycRes;
  const double etaHX = OpCond()->TCHPOpCond().EtaHX();
  if (IsZero(etaHX)) {
    CopyPoint(8, 7);
  } else {
    r.T[8] = X;
    r.P[8] = r.P[7];
    PointFromTP(8, Gas);
  }
  if (HasEjector()) {
    // Each trial of the outer search contains a full inner search. Its success is kept in FSuccess
    // because the return value is needed for the residual.
    FSuccess = SolveEjectorSuction();
  } else {
    r.m_suction = 0;
    r.m_motive = 0;
    r.EntrainmentRatio = 0;
    FSuccess = NoEjectorBalance();
  }
  // Needs the flows and FEjectorState of the balance just made, and must precede the saturation
  // points, which may copy point 3.
  MTCompressorPoints();
  GasCoolerSatPoints();
  // Without a heat exchanger there is nothing to balance. After a failed inner search zero lets
  // the outer search end, and FSuccess carries the failure.
  if (IsZero(etaHX) || !FSuccess)
    return 0;
  // The heat the flash gas takes up less the heat the high-pressure stream gives off.
  return (r.H[30] - r.H[11]) * r.m_bp - (r.H[7] - r.H[8]) * r.m_cond;
}

double TTranscriticalCycleCalculation::LPEjectorResidual(double X)
{
  TCycleResults& r = FCycRes;
  TTCHighPressureOpCond& hp = OpCond()->TCHPOpCond();
  r.m_motive = 0;
  // The trial pressure is written into the conditions, from where PInt() reads it, so the pressure
  // tried last remains there after the run.
  hp.SetPIntermediate(X);
  TMultiEjector& ej = Ej();
  ej.SetP_receiver(X);
  ej.SetT_receiver(TInt());
  ReceiverPoints(X, TInt());
  LTCompressorPoints(PInt());
  EvaporatorFlows();
  CopyPoint(8, 7);
  CopyPoint(27, 17);
  const double er = EjectorOutletPoint(FDTshTot_MT);
  r.m_int = Quot(r.m_evap + r.m_LT, 1 - r.X[9]);
  r.m_bp = r.X[9] * r.m_int;
  r.m_motive = r.m_int / (er + 1);
  r.m_suction = r.m_int - r.m_motive;
  r.m_comp = r.m_LT + r.m_bp;
  // The compressors take the LT gas and the flash gas, and all of it returns as motive flow. At
  // the root the suction flow therefore equals the MT evaporator flow.
  return r.m_motive - r.m_comp;
}

// ---- paths -------------------------------------------------------------------------------------

bool TTranscriticalCycleCalculation::BoosterCycle(TLineType LineType)
{
  TCycleResults& r = FCycRes;
  TOperatingConditions& opCond = *OpCond();
  TTwoStageCapacity& twoStage = opCond.TwoStage();
  const double peMT = opCond.TCEvapOpCond_MT().Pe();
  const double etaHX = opCond.TCHPOpCond().EtaHX();

  MTEvaporatorPoints();
  LTEvaporatorPoints();
  GasCoolerPoints();
  ReceiverPoints(PInt(), TInt());
  LTCompressorPoints(peMT);
  EvaporatorFlows();
  ACMassFlow();

  const double c = r.m_evap + r.m_LT;
  const double b = c + r.m_ac;
  // With no load at all the receiver balance has nothing to circulate, so the path ends before the
  // mixing points. An AC load alone leaves b above zero and goes on.
  if (IsZero(c) && IsZero(b))
    return true;

  // With only an AC load the mixture would be zero over zero. Receiver vapour stands in, and its
  // weight c in H1 is zero, so it does not affect the compressor suction.
  r.H[26] = IsZero(c) ? r.H[11] : Quot(r.m_evap * r.H[17] + r.m_LT * r.H[25], c);
  r.P[26] = peMT;
  PointFromPH(26, 15, 14);
  r.H[28] = r.H[11];
  r.P[28] = peMT;
  PointFromPH(28, 15, 14);

  if (IsZero(etaHX)) {
    CopyPoint(29, 28);
    CopyPoint(8, 7);
    r.H[9] = r.H[8];
    r.P[9] = PInt();
    PointFromPH(9, 11, 10);
  } else {
    // High-pressure internal heat exchanger between the gas-cooler outlet and the flash gas.
    r.P[29] = peMT;
    const double hx = Refrig().HTP(r.T[7], r.P[29]);
    r.H[29] = r.H[28] + (hx - r.H[28]) * etaHX;
    PointFromPH(29, 15, 14);
    const double l = r.H[29] - r.H[28] + r.H[11];
    const double m = c * r.H[10] - twoStage.Qe_AC();
    // Balance over heat exchanger and receiver together: m_int * H7 plus the AC load equals c *
    // H10 plus m_bp * l, where l is the vapour enthalpy with the exchanger's heat added. Putting
    // in m_int = b / (1 - X9) and m_bp = X9 * m_int + m_ac leaves X9 alone.
    r.X[9] = Quot(b * r.H[7] - r.m_ac * l - m, b * l - r.m_ac * l - m);
    r.P[9] = PInt();
    PointFromPX(9, 11, 10);
    r.P[8] = Pgc();
    // Worked backwards: the valve keeps the enthalpy, so the exchanger outlet on the high-pressure
    // side follows from the receiver inlet.
    r.H[8] = r.H[9];
    PointFromPH(8, 0, 0);
  }

  LiquidLineLimits(8);

  const double m = Quot(b, 1 - r.X[9]);
  r.m_int = m;
  r.m_comp = m;
  r.m_cond = m;
  r.m_hpv = m;
  r.m_bp = r.X[9] * m + r.m_ac;
  // Cleared so that ejector flows of an earlier run do not remain. For svLEEjector,
  // StoreLEEjectorFlows fills in the flows afterwards.
  r.m_suction = 0;
  r.m_motive = 0;
  r.EntrainmentRatio = 0;

  // The MT compressor draws the bypassed vapour and the evaporator gas together, and m_bp + c adds
  // up to m.
  r.H[1] = Quot(r.m_bp * r.H[29] + c * r.H[26], m);
  r.P[1] = peMT;
  PointFromPH(1, 15, 14);
  CopyPoint(30, 1);
  MTCompressorOutlet();
  CopyPoint(3, 2);
  GasCoolerSatPoints();

  switch (LineType) {
    case ltTCBypassLine: r.MdotLine = r.m_bp; break;
    case ltTCCommonLiquidLine: r.MdotLine = c; break;
    case ltTCLiquidLineMT:
    case ltTCSuctionLineMT: r.MdotLine = r.m_evap; break;
    case ltTCLiquidLineLT:
    case ltTCEvaporatorOutLineLT:
    case ltTCSuctionLineLT:
    case ltTCDischargeLineLT: r.MdotLine = r.m_LT; break;
    default: r.MdotLine = r.m_comp; break;
  }

  r.DH_cond = r.H[3] - r.H[6];
  r.Qc = r.m_cond * r.DH_cond;
  StarValues();
  twoStage.SetQe_MT(r.Qe);
  r.VdotLine = r.V[LineTypeCyclePoints(LineType).StatePoint] * r.MdotLine;
  CopyPoint(27, 29);
  CopyPoint(31, 3);
  CopyPoint(32, 9);
  CopyPoint(33, 9);
  FinishDensities();
  return true;
}

void TTranscriticalCycleCalculation::SizeLEEjector(TLineComponent* ALiqEjector, double& m_motive, double& m_suction,
                                                   double& m_suction_required, double& m_motive_needed)
{
  const TCycleResults& r = FCycRes;
  TMultiEjector& ej = AsMultiEjector(ALiqEjector);
  ej.SetP_receiver(PInt());
  ej.SetT_receiver(TInt());
  // Liquid from the MT separator (point 14) pumped to the receiver.
  ej.CalcMdot(r.P[8], r.T[8], r.H[8], r.P[14], 0, r.H[14], PInt());
  m_motive = ej.m_motive();
  // A negative or NaN suction flow is reported as zero.
  m_suction = ej.m_suction() >= 0 ? ej.m_suction() : 0;
  m_suction_required = OpCond()->TwoStage().FacLiqEjectorSuc() * r.m_evap;
  // Motive flow that would draw the required liquid: 0.3 kg/s at an entrainment ratio of 0.5 needs
  // 0.6 kg/s.
  m_motive_needed = IsZero(ej.EntrainmentRatio()) ? 0 : m_suction_required / ej.EntrainmentRatio();
}

void TTranscriticalCycleCalculation::StoreLEEjectorFlows()
{
  TCycleResults& r = FCycRes;
  SizeLEEjector(FEjector, r.m_motive, r.m_suction, r.m_suction_required, r.m_motive_needed);
}

bool TTranscriticalCycleCalculation::HPEjectorCycle()
{
  TCycleResults& r = FCycRes;
  TOperatingConditions& opCond = *OpCond();
  TTwoStageCapacity& twoStage = opCond.TwoStage();
  const double peMT = opCond.TCEvapOpCond_MT().Pe();

  r.m_motive = 0;
  // A run without any load is reported as failed here, whereas the booster path accepts it.
  if (IsZero(twoStage.Qe_LT()) && IsZero(twoStage.Qe_MT()) && IsZero(twoStage.Qe_AC()))
    return false;

  TMultiEjector& ej = Ej();
  ej.SetP_receiver(PInt());
  ej.SetT_receiver(TInt());
  MTEvaporatorPoints();
  LTEvaporatorPoints();
  GasCoolerPoints();
  ReceiverPoints(PInt(), TInt());
  LTCompressorPoints(peMT);
  EvaporatorFlows();
  CopyPoint(8, 7);
  LiquidLineLimits(8);
  CopyPoint(27, 17);
  EjectorReceiverBalance(FDTshTot_MT);

  if (r.m_comp > 0) {
    if (r.m_evap >= r.m_suction) {
      // Point 27 still equals the MT gas of point 17 in this branch, so the mixture is the MT gas
      // left by the ejector plus the LT discharge.
      r.H[1] = Quot((r.m_evap - r.m_suction) * r.H[27] + r.m_LT * r.H[25], r.m_comp);
    } else {
      // The ejector takes more than the MT gas: its suction mixes in LT discharge gas.
      MixEjectorSuction();
      // At most ten further steps; they stop early when the suction flow no longer exceeds the MT
      // flow.
      for (int i = 0; i < 10 && r.m_evap < r.m_suction; ++i)
        MixEjectorSuction();
    }
    r.P[1] = peMT;
    PointFromPH(1, 15, 14);
  }
  // A separate test and not an else, because the mixing steps above can themselves bring m_comp
  // down to zero or below.
  if (r.m_comp <= 0) {
    r.EjectorSuctionWarning_LTandMT = true;
    r.m_comp = 0;
    r.m_suction = r.m_evap + r.m_LT;
    // With the MT compressor idle, the parallel compressor flow is all that reaches the gas cooler
    // and thus the ejector.
    r.m_motive = r.m_bp;
    CopyPoint(1, 25);
  }

  CopyPoint(29, 1);
  CopyPoint(30, 11);
  ITCompressorOutlet();
  MTCompressorOutlet();

  // The divisor is the motive flow because m_comp and m_bp together make up the whole gas-cooler
  // flow, which all enters the ejector.
  r.H[3] = Quot(r.m_comp * r.H[2] + r.m_bp * r.H[31], r.m_motive);
  r.P[3] = Pgc();
  Refrig().TVHP(r.H[3], r.P[3], r.T[3], r.V[3]);
  r.X[3] = 1;
  r.S[3] = Refrig().STV(r.T[3], r.V[3]);
  GasCoolerSatPoints();

  r.H[28] = r.H[11];
  r.P[28] = peMT;
  PointFromPH(28, 15, 14);
  EjectorPathResults();
  return true;
}

bool TTranscriticalCycleCalculation::LPEjectorCycle()
{
  TCycleResults& r = FCycRes;
  TOperatingConditions& opCond = *OpCond();
  TTwoStageCapacity& twoStage = opCond.TwoStage();
  if (IsZero(twoStage.Qe_LT()) && IsZero(twoStage.Qe_MT()))
    return false;

  // The receiver pressure lies between the lift limits of the ejector, below the critical and the
  // gas-cooler pressure.
  const TMultiEjectorEnvelope& envelope = Ej().Envelope();
  const double peMT = opCond.TCEvapOpCond_MT().Pe();
  // The receiver lies at least 10000 Pa above the MT pressure, or higher if the ejector's smallest
  // lift asks for it: 2800000 Pa with a smallest lift of 400000 Pa starts the range at 3200000 Pa.
  const double pMin = peMT + std::max(10000.0, envelope.DP_lift_min());
  const double pMax = std::min(std::min(Refrig().PCK() - 100000, Pgc() - 100000), peMT + envelope.DP_lift_max());
  // Unset or crossed lift limits leave no receiver pressure to search.
  if (!(pMin < pMax))
    return false;
  double x = (pMin + pMax) / 2;

  MTEvaporatorPoints();
  LTEvaporatorPoints();
  GasCoolerPoints();
  // This path has no AC load, so a flow left from an earlier run must not stay in the results.
  r.m_ac = 0;

  const bool result = SolvedOrNoSolution([&] {
    return SolveWithFinalState(
      x, 25, false, 1e-5, [this](double p) { return LPEjectorResidual(p); }, pMin, pMax);
  });

  // The remaining points are filled even when no receiver pressure was found; the return value
  // alone tells. Without LT flow the compressor draws pure flash gas.
  if (IsZero(r.m_LT)) {
    CopyPoint(1, 11);
  } else {
    r.H[1] = Quot(r.m_LT * r.H[25] + r.m_bp * r.H[11], r.m_comp);
    r.P[1] = PInt();
    PointFromPH(1, 11, 10);
  }
  CopyPoint(29, 1);
  // There is one compressor group here, so the parallel compressor points 30 and 31 repeat its
  // suction and discharge.
  CopyPoint(30, 1);
  MTCompressorOutlet();
  CopyPoint(31, 2);
  CopyPoint(3, 2);
  GasCoolerSatPoints();
  LiquidLineLimits(8);

  CopyPoint(28, 1);
  EjectorPathResults();
  return result;
}

bool TTranscriticalCycleCalculation::CombinedCycle()
{
  TCycleResults& r = FCycRes;
  TOperatingConditions& opCond = *OpCond();
  FSuccess = true;
  MTEvaporatorPoints();
  LTEvaporatorPoints();
  GasCoolerPoints();
  ReceiverPoints(PInt(), TInt());
  LTCompressorPoints(opCond.TCEvapOpCond_MT().Pe());
  EvaporatorFlows();
  ParallelCompressorPoints();
  // Must precede the residual, whose receiver balances include m_ac.
  ACMassFlow();

  auto residual = [this](double t) { return HPHeatExchangerResidual(t); };
  if (IsZero(opCond.TCHPOpCond().EtaHX())) {
    // Without a heat exchanger point 8 equals point 7, so one evaluation sets all points and flows
    // and its argument does not matter.
    residual(r.T[7]);
  } else {
    // The high-pressure gas is cooled by flash gas, so its outlet is sought between the
    // temperatures of points 11 and 7, starting 5 K below the inlet.
    double x = r.T[7] - 5;
    // The inner result alone does not make a run: the heat exchanger balance must be found too.
    const bool found = SolveWithFinalState(x, 25, true, 1e-5, residual, r.T[11], r.T[7]);
    FSuccess = FSuccess && found;
  }

  LiquidLineLimits(8);
  r.H[28] = r.H[11];
  r.P[28] = opCond.TCEvapOpCond_MT().Pe();
  PointFromPH(28, 15, 14);
  r.Qc = (r.H[3] - r.H[6]) * r.m_cond;
  FinishDensities();
  return FSuccess;
}

}  // namespace trellisor
