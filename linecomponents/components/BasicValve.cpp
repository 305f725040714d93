#include "linecomponents/components/BasicValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/components/SystemReadings.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RootFinders.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace trellisor {

namespace {

// The smallest outlet pressure (bar) the searches use: the double epsilon.
constexpr double EpsilonPressure = 2.22044604926e-16;

double Sqr(double Value) { return Value * Value; }

double Polynomial(const TOpeningCurve& C, double x)
{
  return C[0] + x * (C[1] + x * (C[2] + x * (C[3] + x * (C[4] + x * C[5]))));
}

// CancelInit is set only while a few auxiliary flows are evaluated; it must not outlive the
// operation, also when the operation ends by an exception.
class TCancelInitReset
{
public:
  explicit TCancelInitReset(bool& AFlag) : FFlag(AFlag) {}
  ~TCancelInitReset() { FFlag = false; }
  TCancelInitReset(const TCancelInitReset&) = delete;
  TCancelInitReset& operator=(const TCancelInitReset&) = delete;

private:
  bool& FFlag;
};

// A residual of a pressure or Kv search: a point where the flow cannot be evaluated gives no number,
// so the search goes elsewhere instead of failing as a whole.
template <class F>
double Residual(F&& Evaluate)
{
  try {
    return Evaluate();
  } catch (const EMathError&) {
    return std::nan("");
  }
}

}  // namespace

TBasicValve::TBasicValve()
  : FLiqPresRecoveryFac(DefaultLiqPresRecoveryFac), FDiffPresRatioFac(DefaultDiffPresRatioFac),
    FNetExpansionFactorType(DefaultNetExpansionFactorType)
{}

std::unique_ptr<TBasicValve> TBasicValve::Create() { return std::make_unique<TBasicValve>(); }

void TBasicValve::ClearWarnings()
{
  if (FCancelInit)
    return;
  TLineComponent::ClearWarnings();
  // Nothing to reset before a calculation made the state.
  if (FValveCalc.Made()) {
    TValveCalcState& V = ValveCalc();
    V.FChoked = false;
    V.FLocalChoked = false;
    V.FValveState = vsOpen;
  }
}

// ---- persistence and copies --------------------------------------------------------------------

template <class V>
void TBasicValve::Fields(V&& Field)
{
  Field("MaxOpeningDP", &TBasicValve::FMaxOpeningDP, 0.0);
  Field("MaxOperatingGaugePres", &TBasicValve::FMaxWorkingPressureGauge, 1000.0);
  Field("MaxOperatingTemp", &TBasicValve::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TBasicValve::FMinOperatingTemp, -273.15);
  Field("DPDefault", &TBasicValve::FDPDefault, 0.0);
  Field("Kv_min", &TBasicValve::FKv_min, 0.0);
  Field("Kv_100", &TBasicValve::FKv_100, 0.0);
  Field("DP_0", &TBasicValve::FDP_0, 0.0);
  Field("DP_min", &TBasicValve::FDP_min, 0.0);
  Field("DP_100", &TBasicValve::FDP_100, 0.0);
  Field("OpeningCurve", &TBasicValve::FOpeningCurve, 0.0);
  // A copy takes the opening as a kind shows it.
  Field("OpeningDegree", TCopiedThrough{&TBasicValve::FOpeningDegree, &TBasicValve::OpeningDegree, std::identity{}},
        1.0);
  Field("CanBeExpansionValve", &TBasicValve::FCanBeExpansionValve, false);
  Field("NetExpansionFactorType", &TBasicValve::FNetExpansionFactorType, nftEN60534);
  Field("LiqPresRecoveryFac", &TBasicValve::FLiqPresRecoveryFac, 0.0);
  Field("DiffPresRatioFac", &TBasicValve::FDiffPresRatioFac, 0.0);
  Field("ReducerExpander", &TBasicValve::FReducerExpander, false);
  Field("D_reducer", &TBasicValve::FD_reducer, 0.0);
  Field("D_expander", &TBasicValve::FD_expander, 0.0);
  Field("MinCapacityPct", &TBasicValve::FMinCapacityPct, 0.0);
}

template class TStored<TBasicValve, TLineComponent>;

// A factor of 0 or less stands for the default: loads and copies go through the setters.
void TBasicValve::AfterLoad()
{
  SetLiqPresRecoveryFac(FLiqPresRecoveryFac);
  SetDiffPresRatioFac(FDiffPresRatioFac);
}

// The list has copied the factors; their setters run as after a load.
void TBasicValve::AfterAssign(const TBasicValve&) { AfterLoad(); }

int TBasicValve::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TBasicValve*>(&Right)) {
    const int result = CompareKv(FKv_100, right->FKv_100, AAscending);
    if (result != 0)
      return result;
  }
  return TLineComponent::Compare(Right, AAscending);
}

void TBasicValve::SetFunctionCodes(TShared<TFunctionCodes> ACodes)
{
  TLineComponent::SetFunctionCodes(std::move(ACodes));
  FCanBeExpansionValve = SupportsExpansion();
}

// ---- properties --------------------------------------------------------------------------------

void TBasicValve::SetLiqPresRecoveryFac(double Value)
{
  FLiqPresRecoveryFac = Value > 0 ? Value : DefaultLiqPresRecoveryFac;
}

void TBasicValve::SetDiffPresRatioFac(double Value) { FDiffPresRatioFac = Value > 0 ? Value : DefaultDiffPresRatioFac; }

void TBasicValve::SetD_valve(double Value)
{
  SetID_1(Value);
  SetID_2(Value);
}

double TBasicValve::m_dot_max_pct() const
{
  return IsZero(ValveCalc().Fm_dot_max) ? 0 : Calc().Fm_dot[1] / ValveCalc().Fm_dot_max * 100;
}
double TBasicValve::m_dot_min_pct() const
{
  const TValveCalcState& V = ValveCalc();
  return IsZero(V.Fm_dot_max) ? 0 : V.Fm_dot_min / V.Fm_dot_max * 100;
}

// ---- factors -----------------------------------------------------------------------------------

double TBasicValve::CalcPipingFactor(double Kv)
{
  if (!FReducerExpander)
    return 1;
  const double d = ID_1();
  const double a = Sqr(CheckedDivide(d, FD_reducer));
  const double b = Sqr(CheckedDivide(ID_2(), FD_expander));
  const double sumK = 0.5 * Sqr(1 - a) + 1.0 * Sqr(1 - b) + (1 - a * a) - (1 - b * b);
  const double kvPerArea = CheckedDivide(Kv, d * d);
  return CheckedDivide(1, CheckedSqrt(1 + sumK / 0.0016 * Sqr(kvPerArea)));
}

double TBasicValve::CalcFF() const
{
  return 0.96 - 0.28 * CheckedSqrt(CheckedDivide(Saturation().FP_sat, Saturation().FP_crit));
}

double TBasicValve::CalcFLP(double Kv)
{
  const double d = ID_1();
  const double a = Sqr(CheckedDivide(d, FD_reducer));
  const double sumK1 = 0.5 * Sqr(1 - a) + (1 - a * a);
  const double fl = FLiqPresRecoveryFac;
  return CheckedDivide(fl, CheckedSqrt(1 + fl * fl / 0.0016 * sumK1 * Sqr(CheckedDivide(Kv, d * d))));
}

double TBasicValve::LiquidChokedRatio(double Kv, double P1)
{
  const double c = FReducerExpander ? Sqr(CheckedDivide(CalcFLP(Kv), CalcPipingFactor(Kv))) : Sqr(FLiqPresRecoveryFac);
  return c * (1 - CalcFF() * CheckedDivide(Saturation().FP_sat, P1));
}

double TBasicValve::GasChokedRatioEN(double Kv)
{
  double xTP = FDiffPresRatioFac;
  if (FReducerExpander) {
    const double d = ID_1();
    const double a = Sqr(CheckedDivide(d, FD_reducer));
    const double xi = 0.5 * Sqr(1 - a) + (1 - a * a);
    const double fp = CalcPipingFactor(Kv);
    xTP =
      CheckedDivide(FDiffPresRatioFac / (fp * fp), 1 + FDiffPresRatioFac * xi / 0.0018 * Sqr(CheckedDivide(Kv, d * d)));
  }
  return Saturation().FSpecHeatRatio / 1.4 * xTP;
}

double TBasicValve::IsentropicChokedRatio() const
{
  const double k = Saturation().FSpecHeatRatio;
  return 1 - CheckedPower(CheckedDivide(2, k + 1), CheckedDivide(k, k - 1));
}

double TBasicValve::IsothermalChokedRatio() { return 1 - std::exp(-0.5); }

double TBasicValve::CompressibleChokedRatio(double Kv)
{
  switch (FNetExpansionFactorType) {
    case nftEN60534: return GasChokedRatioEN(Kv);
    case nftIsentropic:
    case nftNorvelt: return IsentropicChokedRatio();
    case nftIsothermal: return IsothermalChokedRatio();
    case nftNone: break;
  }
  return 1;
}

void TBasicValve::CalcChokedLimits(double Kv, double P1)
{
  TValveCalcState& V = ValveCalc();
  if (FNetExpansionFactorType == nftNone || FFluidFlow == ffTwoPhaseWet)
    V.FDPr_choked = 1;
  else if (FFluidFlow == ffIncompressible || FFluidFlow == ffTwoPhaseHomogeneous)
    V.FDPr_choked = LiquidChokedRatio(Kv, P1);
  else
    V.FDPr_choked = CompressibleChokedRatio(Kv);
  V.FP_2_choked = P1 * (1 - V.FDPr_choked);
  if (V.FP_2_choked > P1) {
    V.FP_2_choked = 0.4 * P1;
    V.FDPr_choked = 0.6;
  }
}

void TBasicValve::CheckLocalChoke(double P1, double P2)
{
  TValveCalcState& V = ValveCalc();
  V.FDPr = CheckedDivide(P1 - P2, P1);
  V.FLocalChoked = GreaterEqualOrNaN(V.FDPr, V.FDPr_choked);
}

double TBasicValve::ExpansionFactorEN(double x, double x_ch) const
{
  return ValveCalc().FLocalChoked ? 2.0 / 3.0 : 1 - CheckedDivide(x, 3 * x_ch);
}

double TBasicValve::ExpansionFactorIsentropic(double P1, double P2) const
{
  const double k = Saturation().FSpecHeatRatio;
  if (ValveCalc().FLocalChoked) {
    // The same expression at the critical pressure ratio (2/(k+1))^(k/(k-1)).
    const double b = CheckedDivide(2, k + 1);
    return CheckedSqrt(
      CheckedDivide(k / 2, CheckedPower(b, CheckedDivide(k + 1, 1 - k)) - CheckedPower(b, CheckedDivide(1, 1 - k))));
  }
  const double r = CheckedDivide(P2, P1);
  return CheckedSqrt(CheckedDivide(k, k - 1) *
                     CheckedDivide(CheckedPower(r, 2 / k) - CheckedPower(r, (k + 1) / k), 1 - r));
}

double TBasicValve::ExpansionFactorIsothermal(double P1, double P2) const
{
  if (ValveCalc().FLocalChoked)
    return 0.6837;
  const double r = CheckedDivide(P2, P1);
  if (!(r > 0))
    throw EInvalidOp();  // the logarithm of 1/r
  return r * CheckedSqrt(CheckedDivide(std::log(1 / r), 1 - r));
}

double TBasicValve::ExpansionFactorNorvelt(double P1, double P2) const
{
  if (ValveCalc().FLocalChoked)
    return ExpansionFactorIsentropic(P1, P2);
  const double r = CheckedDivide(P2, P1);
  return 1 / (1 + 1.23 * Sqr(1 - r));
}

double TBasicValve::CalcNetExpansionFactor(double Kv, double P1, double P2)
{
  if (FNetExpansionFactorType == nftNone)
    return 1;
  const double x = CheckedDivide(P1 - P2, P1);
  switch (FFluidFlow) {
    case ffTwoPhaseWet:
      // Only the vapour share of a wet return expands.
      return (1 - Calc().FX[1]) + Calc().FX[1] * ExpansionFactorEN(x, CompressibleChokedRatio(Kv));
    case ffIncompressible:
    case ffTwoPhaseHomogeneous: return 1;
    case ffCompressible:
    case ffExpansion: break;
  }
  switch (FNetExpansionFactorType) {
    case nftEN60534: return ExpansionFactorEN(x, ValveCalc().FDPr_choked);
    case nftIsentropic: return ExpansionFactorIsentropic(P1, P2);
    case nftIsothermal: return ExpansionFactorIsothermal(P1, P2);
    case nftNorvelt: return ExpansionFactorNorvelt(P1, P2);
    case nftNone: break;
  }
  return 1;
}

double TBasicValve::CalcTwoPhaseCorrection(double P1)
{
  if (FFluidFlow != ffTwoPhaseWet)
    return 1;
  const double n = Saturation().Fn_circ;
  // Two fits of the correction over the circulation rate, meeting at five.
  const double b = n <= 5 ? CheckedPower(2 * n - 1, 0.631) : CheckedPower(23 * n - 34, 0.3155);
  return CheckedDivide(n, CheckedSqrt(b)) * CheckedSqrt(CheckedDivide(Saturation().FRho_G, GetDensity(P1)));
}

double TBasicValve::CalcFlow(double Kv, double P1, double P2)
{
  CalcChokedLimits(Kv, P1);
  CheckLocalChoke(P1, P2);
  TValveCalcState& V = ValveCalc();
  V.FPipingFactor = CalcPipingFactor(Kv);
  V.FNetExpansionFactor = CalcNetExpansionFactor(Kv, P1, P2);
  V.FTwoPhaseCorrection = CalcTwoPhaseCorrection(P1);
  const double dPe = V.FLocalChoked ? V.FDPr_choked * P1 : P1 - P2;
  const double mDot =
    31.6 * Kv * V.FPipingFactor * V.FNetExpansionFactor * V.FTwoPhaseCorrection * CheckedSqrt(GetDensity(P1) * dPe);
  if (!FCancelInit)
    V.FChoked = V.FLocalChoked;
  return mDot;
}

void TBasicValve::CalcChokedMassFlow(double Kv)
{
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  const bool localChoked = V.FLocalChoked;
  V.FLocalChoked = true;
  double y = 0;
  try {
    y = CalcNetExpansionFactor(Kv, C.FP[1], C.FP[2]);
  } catch (...) {
    V.FLocalChoked = localChoked;
    throw;
  }
  V.FLocalChoked = localChoked;
  V.FmDot_choked = CheckedSqrt(V.FDPr_choked) * y * 31.6 * Kv * V.FPipingFactor * V.FTwoPhaseCorrection *
                   CheckedSqrt(GetDensity(C.FP[1]) * C.FP[1]);
}

void TBasicValve::AddChokedWarning() { AddWarning(FixedDP() ? FixedDPChokedWarning : ChokedWarning, NoValue, NoValue); }

// ---- opening characteristic ----------------------------------------------------------------------

double TBasicValve::OpeningCurveKvRatio(double x)
{
  ValveCalc().FValveState = vsPartlyopen;
  return std::max(Polynomial(FOpeningCurve, x), 0.0);
}

double TBasicValve::OpeningDegreeFromRatio(double R)
{
  if (R > 0.999)
    return 1;
  TValveCalcState& V = ValveCalc();
  V.FDeltaPR = R;
  double x = 0.5;
  if (NewtonRaphson(
        x, 50, true, 1e-5, [&](double Degree) { return V.FDeltaPR - Polynomial(FOpeningCurve, Degree); }, 0, 1)) {
    V.FValveState = vsPartlyopen;
    return x;
  }
  AddError(NoOpeningDegreeError, NoValue, NoValue);
  V.FValveState = vsClosed;
  return NoValue;
}

bool TBasicValve::CheckOpen(double DeltaP)
{
  if (!(DeltaP < 0.9999 * FDP_0))
    return true;
  ValveCalc().FValveState = vsClosed;
  AddWarning(ValveClosedWarning, DeltaP * 1e5, FDP_0 * 1e5);
  return false;
}

void TBasicValve::CheckStable(double DeltaP)
{
  if (DeltaP < 0.9999 * DP_min()) {
    ValveCalc().FValveState = vsUnstable;
    AddWarning(ValveUnstableWarning, DeltaP * 1e5, DP_min() * 1e5);
  }
}

bool TBasicValve::CheckClosedByFunction(double DeltaP)
{
  // A solenoid valve that serves as such closes below its opening pressure difference.
  if (DeltaP < 0.9999 * FDP_0 && ComponentFunction() == 100 && SupportsFunction(102)) {
    CheckOpen(DeltaP);
    return true;
  }
  return false;
}

bool TBasicValve::CheckKvMin(double Kv)
{
  if (Kv < 0.9999 * Kv_min()) {
    AddError(KvBelowMinimumError, NoValue, NoValue);
    return false;
  }
  return true;
}

bool TBasicValve::InPartlyOpenRegion(double DeltaP) const
{
  return LessOrNaN(DeltaP, FDP_100) || LessOrNaN(DeltaP, FDP_0);
}

double TBasicValve::MinimumFlow()
{
  if (IsZero(Kv_min()) || IsZero(DP_min()))
    return 0;
  return CalcFlow(Kv_min(), Calc().FP[1], Calc().FP[1] - DP_min());
}

// ---- mass flow ---------------------------------------------------------------------------------

double TBasicValve::MassFlow(TFluidFlow AFluidFlow, double Kv_value, double ARho, double P_1, double P_2)
{
  TLineState& C = Calc();
  ClearWarnings();
  TCancelInitReset reset(FCancelInit);
  C.FRhoIdx = 1;
  C.FRho[1] = ARho;
  FFluidFlow = AFluidFlow;
  TValveCalcState& V = ValveCalc();
  V.FKvCalculated = Kv_value;
  if (IsZero(Kv_value) || !CheckKvMin(Kv_value))
    return 0;
  C.FP[1] = P_1;
  C.FP[2] = P_2;
  const double dp = P_1 - P_2;

  if (InPartlyOpenRegion(dp)) {
    if (CheckClosedByFunction(dp))
      return 0;
    if (FCheckPartlyOpen) {
      FCancelInit = true;
      V.Fm_dot_max = CalcFlow(FKv_100, C.FP[1], C.FP[1] - FDP_100);
      V.Fm_dot_min = MinimumFlow();
      // Without an opening characteristic (DP_100 equal to DP_0) the valve is closed below DP_0.
      const double span = FDP_100 - FDP_0;
      const double r = IsZero(span) ? -1 : (dp - FDP_0) / span;
      const double degree = r >= 0 ? OpeningDegreeFromRatio(r) : 0;
      if (r >= 0 && IsValueSet(degree)) {
        C.Fm_dot[1] = degree * V.Fm_dot_max;
        V.FPossiblePL = CheckedDivide(V.Fm_dot_min, C.Fm_dot[1]) * 100;
        FOpeningDegree = degree;
        const double kv = Kv(FFluidFlow, C.Fm_dot[1], GetDensity(C.FP[1]), C.FP[1], C.FP[2]);
        V.FKvCalculated = IsValueSet(kv) ? kv : FKv_min;
      } else {
        // Below the opening pressure difference, or no opening degree found (error 6): closed.
        C.Fm_dot[1] = 0;
        V.FPossiblePL = 0;
        FOpeningDegree = 0;
        V.FKvCalculated = 0;
      }
      FCancelInit = false;
    } else {
      C.Fm_dot[1] = CalcFlow(Kv_value, C.FP[1], C.FP[2]);
      V.FPossiblePL = CheckedDivide(V.Fm_dot_min, C.Fm_dot[1]) * 100;
    }
  } else {
    if (FCheckPartlyOpen)
      FOpeningDegree = 1;
    FCancelInit = true;
    V.Fm_dot_min = MinimumFlow();
    CalcChokedLimits(FKv_100, C.FP[1]);
    if (!IsZero(FDP_100))
      V.Fm_dot_max = CalcFlow(FKv_100, C.FP[1], C.FP[1] - FDP_100);
    else if (C.FP[1] > V.FP_2_choked)
      V.Fm_dot_max = CalcFlow(FKv_100, C.FP[1], V.FP_2_choked);
    else
      V.Fm_dot_max = C.Fm_dot[1];
    C.Fm_dot[1] = CalcFlow(Kv_value, C.FP[1], C.FP[2]);
    V.FPossiblePL = CheckedDivide(V.Fm_dot_min, C.Fm_dot[1]) * 100;
    FCancelInit = false;
  }

  if (GreaterOrNaN(V.FP_2_choked, C.FP[2])) {
    V.FChoked = true;
    CalcChokedMassFlow(Kv_value);
    AddChokedWarning();
  } else {
    V.FChoked = false;
  }
  return C.Fm_dot[1];
}

double TBasicValve::MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2)
{
  return MassFlow(AFluidFlow, FKv_100, ARho, P_1, P_2);
}

// ---- outlet pressure ---------------------------------------------------------------------------

double TBasicValve::SolvePout(double Kv)
{
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  if (FNetExpansionFactorType != nftNone) {
    CalcChokedLimits(Kv, C.FP[1]);
    V.FmDot_choked = CalcFlow(Kv, C.FP[1], V.FP_2_choked);
    if (V.FmDot_choked < C.Fm_dot[1]) {
      V.FChoked = true;
      AddChokedWarning();
      return V.FP_2_choked;
    }
    V.FChoked = false;
  }
  V.FIterKv = Kv;
  const double m0 = CalcFlow(Kv, C.FP[1], EpsilonPressure);
  if (GreaterOrNaN(C.Fm_dot[1], m0)) {
    V.Fm_dot_max = m0;
    AddWarning(FlowAboveMaximumWarning, NoValue, NoValue);
    return EpsilonPressure;
  }
  double p2 = 0.9 * C.FP[1];
  const bool found = NewtonRaphson(
    p2, 50, true, 1e-5,
    [this, &C, &V](double Outlet) {
      return Residual([&] {
        ClearWarnings();
        return C.Fm_dot[1] - CalcFlow(V.FIterKv, C.FP[1], Outlet);
      });
    },
    EpsilonPressure, C.FP[1] - EpsilonPressure);
  if (found)
    return p2;
  AddError(NoOutletPressureError, NoValue, NoValue);
  return NoValue;
}

void TBasicValve::FullyOpenLimits(double Flow)
{
  if (FCheckPartlyOpen)
    FOpeningDegree = 1;
  FCancelInit = true;
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  V.Fm_dot_min = MinimumFlow();
  V.FPossiblePL = CheckedDivide(V.Fm_dot_min, Flow) * 100;
  if (IsZero(FDP_100))
    V.Fm_dot_max = CalcFlow(FKv_100, C.FP[1], V.FP_2_choked);
  else
    V.Fm_dot_max = CalcFlow(FKv_100, C.FP[1], C.FP[1] - FDP_100);
}

void TBasicValve::TakeGivenSide(int Side, TFluidFlow AFluidFlow, double Am_dot, double ARho, double APressure)
{
  TLineState& C = Calc();
  ClearWarnings();
  C.FRhoIdx = Side;
  FFluidFlow = AFluidFlow;
  C.Fm_dot[Side] = Am_dot;
  C.FRho[Side] = ARho;
  C.FP[Side] = APressure;
}

double TBasicValve::Pout(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1)
{
  return OtherSidePressure(1, AFluidFlow, Kv_value, Am_dot, ARho, P_1);
}

double TBasicValve::Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  return OtherSidePressure(1, AFluidFlow, std::nullopt, Am_dot, ARho, P_1);
}

double TBasicValve::DP(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1)
{
  ClearWarnings();
  FFluidFlow = AFluidFlow;
  Calc().FRhoIdx = 1;
  Calc().FRho[1] = ARho;
  const double p2 = Pout(AFluidFlow, Kv_value, Am_dot, Calc().FRho[1], P_1);
  return IsValueSet(p2) ? P_1 - p2 : NoValue;
}

double TBasicValve::DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  return DP(AFluidFlow, FKv_100, Am_dot, ARho, P_1);
}

void TBasicValve::CalcPout()
{
  ClearWarnings();
  CalcOtherSideAtKv(1, FKv_100);
  ValidatePout();
}

// ---- inlet pressure ----------------------------------------------------------------------------

double TBasicValve::InletAtChoke(double P2, double Kv)
{
  TValveCalcState& V = ValveCalc();
  V.FP_2_choked = P2;
  if (FNetExpansionFactorType == nftNone || FFluidFlow == ffTwoPhaseWet) {
    V.FDPr_choked = 1;
    return P2;
  }
  if (FFluidFlow == ffCompressible || FFluidFlow == ffExpansion) {
    V.FDPr_choked = CompressibleChokedRatio(Kv);
    return CheckedDivide(P2, 1 - V.FDPr_choked);
  }
  // The inlet pressure whose liquid choke point is P2.
  const double c = FReducerExpander ? Sqr(CheckedDivide(CalcFLP(Kv), CalcPipingFactor(Kv))) : Sqr(FLiqPresRecoveryFac);
  return CheckedDivide(P2 - c * CalcFF() * Saturation().FP_sat, 1 - c);
}

double TBasicValve::SolvePin(double Kv)
{
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  const double p2 = C.FP[2];
  V.FIterKv = Kv;
  const double upper = std::max(p2 + 10, 10 * p2);
  // A wet return has no choke limit (ratio 1): its choke point would be the outlet pressure itself,
  // with no flow, and every wanted flow would count as choked there.
  if (FNetExpansionFactorType != nftNone && FFluidFlow != ffTwoPhaseWet) {
    const double p1Choked = InletAtChoke(p2, Kv);
    // A choke point the flow law cannot evaluate counts as far more than the wanted flow.
    V.FmDot_choked = Residual([&] { return CalcFlow(Kv, p1Choked, V.FP_2_choked); });
    if (std::isnan(V.FmDot_choked))
      V.FmDot_choked = 2 * C.Fm_dot[2];
    if (V.FmDot_choked < C.Fm_dot[2]) {
      V.FChoked = true;
      AddChokedWarning();
      return p1Choked;
    }
    V.FChoked = false;
  }
  double p1 = 1.1 * p2;
  const bool found = NewtonRaphson(
    p1, 50, true, 1e-5,
    [this, &C, &V](double Inlet) {
      return Residual([&] {
        ClearWarnings();
        return C.Fm_dot[2] - CalcFlow(V.FIterKv, Inlet, C.FP[2]);
      });
    },
    p2 + EpsilonPressure, upper);
  if (found)
    return p1;
  AddError(NoInletPressureError, NoValue, NoValue);
  return NoValue;
}

// The outlet pressure from the inlet (Side 1) or the inlet pressure from the outlet (Side 2) at Kv.
// Partly open, the flow of the given side sets the opening and the opening the pressure difference.
void TBasicValve::StartOutletSearch(double m_dot, double Rho, double P_1, double P_2)
{
  TLineState& C = Calc();
  ClearWarnings();
  C.FCalcIdx = 1;
  C.Fm_dot[1] = m_dot;
  C.FRho[1] = Rho;
  C.FP[1] = P_1;
  C.FP[2] = P_2;
  FOpeningDegree = 1;
}

void TBasicValve::CalcOtherSideAtKv(int Side, double Kv)
{
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  const int Other = 3 - Side;
  // The inlet and outlet pressures DP apart, from the given side's pressure.
  const auto Across = [&C, Side](double DP) {
    const double Given = C.FP[Side];
    return Side == 1 ? std::pair{Given, Given - DP} : std::pair{Given + DP, Given};
  };
  TCancelInitReset reset(FCancelInit);
  Calc().FRhoIdx = Side;
  C.FP[Other] = Side == 1 ? SolvePout(Kv) : SolvePin(Kv);
  V.FKvCalculated = Kv;
  CalcChokedMassFlow(Kv);
  V.FChoked = V.FmDot_choked < C.Fm_dot[Side];
  if (V.FChoked)
    AddChokedWarning();
  if (!IsValueSet(C.FP[Other]))
    return;
  const double dp = C.FP[1] - C.FP[2];
  if (InPartlyOpenRegion(dp)) {
    if (CheckClosedByFunction(dp) || !FCheckPartlyOpen)
      return;
    FCancelInit = true;
    const auto [p1Max, p2Max] = Across(FDP_100);
    V.Fm_dot_max = CalcFlow(FKv_100, p1Max, p2Max);
    if (IsZero(Kv_min()) || IsZero(DP_min())) {
      V.Fm_dot_min = 0;
    } else {
      const auto [p1Min, p2Min] = Across(DP_min());
      V.Fm_dot_min = CalcFlow(Kv_min(), p1Min, p2Min);
    }
    V.FPossiblePL = CheckedDivide(V.Fm_dot_min, C.Fm_dot[Side]) * 100;
    const double degree = CheckedDivide(C.Fm_dot[Side], V.Fm_dot_max);
    const double opening = (FDP_100 - FDP_0) * OpeningCurveKvRatio(degree);
    // Each side keeps its own order of the sums, so that the results stay the same to the bit.
    if (Side == 1)
      C.FP[2] = C.FP[1] - (FDP_0 + opening);
    else
      C.FP[1] = C.FP[2] + FDP_0 + opening;
    FOpeningDegree = degree;
    V.FKvCalculated = this->Kv(FFluidFlow, C.Fm_dot[Side], GetDensity(C.FP[1]), C.FP[1], C.FP[2]);
  } else {
    FullyOpenLimits(C.Fm_dot[Side]);
  }
}

double TBasicValve::OtherSidePressure(int Side, TFluidFlow AFluidFlow, std::optional<double> Kv_value, double Am_dot,
                                      double ARho, double APressure)
{
  TakeGivenSide(Side, AFluidFlow, Am_dot, ARho, APressure);
  const int Other = 3 - Side;
  if (!Kv_value) {
    FCheckPartlyOpen = true;
    CalcOtherSideAtKv(Side, FKv_100);
  } else {
    ValveCalc().FKvCalculated = *Kv_value;
    FCheckPartlyOpen = false;
    if (CheckKvMin(*Kv_value))
      CalcOtherSideAtKv(Side, *Kv_value);
    else
      Calc().FP[Other] = APressure;
  }
  return Calc().FP[Other];
}

double TBasicValve::Pin(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_2)
{
  return OtherSidePressure(2, AFluidFlow, Kv_value, Am_dot, ARho, P_2);
}

double TBasicValve::Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2)
{
  return OtherSidePressure(2, AFluidFlow, std::nullopt, Am_dot, ARho, P_2);
}

void TBasicValve::CalcPin()
{
  ClearWarnings();
  CalcOtherSideAtKv(2, FKv_100);
  ValidatePin();
}

// ---- Kv and sizing -----------------------------------------------------------------------------

double TBasicValve::SolveKv()
{
  TLineState& C = Calc();
  TValveCalcState& V = ValveCalc();
  const double dp = C.FP[1] - C.FP[2];
  if (!CheckOpen(dp))
    return Kv_min();
  CheckStable(dp);
  if (FNetExpansionFactorType != nftNone) {
    CalcChokedLimits(FKv_100, C.FP[1]);
    V.FmDot_choked = CalcFlow(FKv_100, C.FP[1], V.FP_2_choked);
    if (V.FmDot_choked < C.Fm_dot[1]) {
      V.FChoked = true;
      AddChokedWarning();
      return FKv_100;
    }
    V.FChoked = false;
  }
  double kv = FKv_100 / 2;
  const bool found = NewtonRaphson(
    kv, 50, true, 1e-5,
    [this, &C](double Trial) {
      return Residual([&] {
        ClearWarnings();
        return C.Fm_dot[1] - CalcFlow(Trial, C.FP[1], C.FP[2]);
      });
    },
    0, 1.01 * FKv_100);
  if (!found) {
    AddError(NoKvError, NoValue, NoValue);
    return NoValue;
  }
  if (kv < Kv_min()) {
    V.FValveState = vsUnstable;
    AddWarning(ValveUnstableWarning, dp * 1e5, DP_min() * 1e5);
  }
  return kv;
}

double TBasicValve::Kv(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1, double P_2)
{
  TakeGivenSide(1, AFluidFlow, Am_dot, ARho, P_1);
  Calc().FP[2] = P_2;
  ValveCalc().FKvCalculated = SolveKv();
  return ValveCalc().FKvCalculated;
}

void TBasicValve::CalcMdot(double mWanted)
{
  ClearWarnings();
  TLineState& C = Calc();
  const double mMax = MassFlow(FFluidFlow, FKv_100, C.FRho[1], C.FP[1], C.FP[2]);
  TValveCalcState& V = ValveCalc();
  V.Fm_dot_max = mMax;
  // The trial evaluations below must not leave messages.
  const TWarnList errors = ErrValue();
  const TWarnList warnings = WarnValue();
  SetCapacityPct(CheckedDivide(mWanted * 100, V.Fm_dot_max));
  const double kvNeeded =
    LessOrNaN(CapacityPct(), 100) ? Kv(FFluidFlow, mWanted, C.FRho[1], C.FP[1], C.FP[2]) : FKv_100;
  const double kvMin = std::clamp(CheckedDivide(Kv_min(), FKv_100), 0.0, 1.0) * FKv_100;
  if (FDP_100 >= C.FP[1] - C.FP[2])
    V.Fm_dot_min = CalcFlow(Kv_min(), C.FP[1], C.FP[2]);
  else
    V.Fm_dot_min = MassFlow(FFluidFlow, kvMin, C.FRho[1], C.FP[1], C.FP[2]);
  V.Fm_dot_max = mMax;
  ClearWarnings();
  ErrValue().Assign(errors);
  WarnValue().Assign(warnings);

  V.FKvCalculated = kvNeeded;
  CheckCapacity();
  if (SupportsFunction(303)) {
    if (LessOrNaN(CapacityPct(), 100)) {
      V.FValveState = vsPartlyopen;
      V.FPossiblePL = CheckedDivide(V.Fm_dot_min, mWanted) * 100;
      if (LessOrNaN(mWanted, V.Fm_dot_min)) {
        V.FValveState = vsUnstable;
        AddWarning(FixedDPCapacityBelowMinimumWarning, CapacityPct(), V.Fm_dot_min * 100 / V.Fm_dot_max);
      }
    } else {
      V.FPossiblePL = V.Fm_dot_min / V.Fm_dot_max * 100;
      V.FValveState = vsOpen;
    }
    FOpeningDegree = CapacityPct() / 100;
  }
  C.Fm_dot[1] = mWanted;
  CalcMinMaxCapacity();
}

void TBasicValve::CheckCapacity()
{
  if (FixedDP()) {
    if (GreaterOrNaN(CapacityPct(), 100))
      AddWarning(FixedDPCapacityAboveMaximumWarning, NoValue, NoValue);
    if (MinCapacityPct() > CapacityPct())
      AddWarning(FixedDPCapacityBelowMinimumWarning, CapacityPct(), MinCapacityPct());
    return;
  }
  if (CapacityPct() > 100)
    AddWarning(CapacityAboveMaximumWarning, NoValue, NoValue);
  if (MinCapacityPct() > CapacityPct())
    AddWarning(CapacityBelowMinimumWarning, CapacityPct(), MinCapacityPct());
  if (SupportsFunction(403) && LessOrNaN(CapacityPct(), MinCapacityPctInfo))
    AddInfo(LowCapacityInfo, NoValue, NoValue);
}

void TBasicValve::CalcMinMaxCapacity()
{
  double capacity = 0;
  const TOperatingConditions* opCond = Calc().FRefSystem ? &Calc().FRefSystem->OpCond() : nullptr;
  if (Calc().FLineType <= ltSuctionLine) {
    if (opCond) {
      capacity = opCond->OneStage().Capacity();
      FCapacityUnit = opCond->OneStage().CapacityGivenAs();
    }
  } else if ((Calc().FLineType >= ltTCDischargeLine && Calc().FLineType <= ltTCCommonLiquidLine) ||
             (Calc().FLineType >= ltCommonHGDefrostIntInLine && Calc().FLineType <= ltEconomizerLine)) {
    capacity = Calc().Fm_dot[1] / 3600;
    FCapacityUnit = citMdotLine;
  } else if (Calc().FLineType >= ltTCLiquidLineMT && Calc().FLineType <= ltTCSuctionIHXInLine) {
    if (opCond) {
      capacity = opCond->TwoStage().Qe_MT();
      FCapacityUnit = citQe;
    }
  } else if (Calc().FLineType >= ltTCIntLiquidIHXInLineLT && Calc().FLineType <= ltTCIntEvapTotalLine) {
    if (opCond) {
      capacity = opCond->TwoStage().Qe_LT();
      FCapacityUnit = citQe;
    }
  }
  TValveCalcState& V = ValveCalc();
  V.FMaxCapacity = CheckedDivide(capacity, CapacityPct()) * 100;
  V.FMinCapacity = CheckedDivide(V.Fm_dot_min, V.Fm_dot_max) * V.FMaxCapacity;
}

}  // namespace trellisor
