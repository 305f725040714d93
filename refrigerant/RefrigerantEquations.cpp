/*
 * Turns the basic property functions of a fluid into the full set of state, two-phase and phase
 * queries. A public operation tests that the designation is usable, calls the matching Calc or
 * Generic method and passes the result through Checked, so failures reach the caller as NoValue.
 * The Generic forms interpolate between the dew and bubble lines by quality, or search a pressure
 * or temperature by Newton iteration, and they call the public operations again for their inputs.
 * FSupportsTwoPhaseDetails and FOwnMixtureStates decide whether the Calc or the Generic form
 * answers. SetRNumber loads the fluid on whose limits the searches and phase tests depend.
 */
#include "refrigerant/RefrigerantEquations.h"

#include "refrigerant/RefrigDesignation.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cmath>

namespace trellisor {

namespace {

// X is the vapour share: 1 gives the dew value and 0 the bubble value. With X = 0.25, a dew value
// of 280 and a bubble value of 272 the result is 70 + 204 = 274.
double Interpolate(double X, double ZDew, double ZBub) { return X * ZDew + (1 - X) * ZBub; }

}  // namespace

TRefrigerantEquations::TRefrigerantEquations() = default;

// --- Error state, identity and library information ---

bool TRefrigerantEquations::GetErr()
{
  // Reading the flag clears it, so an error is reported once and a second call returns false until
  // the flag is set again.
  const bool result = FErr;
  FErr = false;
  return result;
}

void TRefrigerantEquations::SetErr(bool Value) { FErr = Value; }
std::string TRefrigerantEquations::GetLastErrStr() { return CalcLastErrStr(); }
std::string TRefrigerantEquations::ReferenceStr() { return CalcReferenceStr(); }
bool TRefrigerantEquations::ASEREPVersion4OrLater() { return CalcASEREPVersion4OrLater(); }
bool TRefrigerantEquations::ASEREPVersion5OrLater() { return CalcASEREPVersion5OrLater(); }
bool TRefrigerantEquations::SupportsTwoPhaseDetails() { return FSupportsTwoPhaseDetails; }
bool TRefrigerantEquations::SupportsLiquid() { return FSupportsLiquid; }
bool TRefrigerantEquations::HasGlide() { return FHasGlide; }

TFluidEquationType TRefrigerantEquations::FluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType)
{
  return CalcFluidEquationType(APhaseID, APropertyType);
}

// Neutral answers for a backend that has no library information of its own: empty texts, an
// unknown equation type and false for the version questions.
std::string TRefrigerantEquations::CalcLastErrStr() { return {}; }
std::string TRefrigerantEquations::CalcLibraryText(TLibraryText) { return {}; }
TFluidEquationType TRefrigerantEquations::CalcFluidEquationType(TPhaseID, TPropertyType) { return fetUnknown; }
bool TRefrigerantEquations::CalcASEREPVersion4OrLater() { return false; }
bool TRefrigerantEquations::CalcASEREPVersion5OrLater() { return false; }
void TRefrigerantEquations::CalcInitInput() {}
bool TRefrigerantEquations::CalcReloadForInvalidDesignation() { return false; }

void TRefrigerantEquations::SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange,
                                       const TOnRefrigerantChanged& OnAfterChange)
{
  // Setting the current designation again does nothing: no listener runs and the fluid is not
  // reloaded.
  if (SameText(Value, FRNumber))
    return;
  // Called while FRNumber still holds the old designation. An exception from this listener leaves
  // the method before anything has changed, unlike one from OnAfterChange.
  if (OnBeforeChange)
    OnBeforeChange(this, FRNumber);
  // Cleared before LoadFluid, so an error flagged while loading the new fluid is still there for
  // GetErr.
  FErr = false;
  // The new designation and its glide flag are in place before LoadFluid runs; loading therefore
  // sees the new values.
  FRNumber = Value;
  FHasGlide = RefrigHasGlide(FRNumber);
  LoadFluid();
  if (OnAfterChange) {
    try {
      OnAfterChange(this, FRNumber);
    } catch (...) {
      // A listener's failure does not undo the change.
    }
  }
}

void TRefrigerantEquations::GetRefrigerantList(std::string& AStr)
{
  // The caller's string is emptied first because the test below uses an empty string to recognise
  // the first name, which gets no separator in front.
  AStr.clear();
  for (const std::string& name : RefrigerantNames()) {
    if (!AStr.empty())
      AStr += FormatSettings().ListSeparator;
    AStr += name;
  }
}

// --- The public operations: the invalid-designation check, the result check and the dispatch ---

#define REFRIG_LIMIT_GETTER(Name) \
  double TRefrigerantEquations::Name() const { return F##Name; }
// Each entry of the list becomes a getter for the field of the same name with F in front. These
// getters skip the designation check and the result check.
REFRIG_LIMITS(REFRIG_LIMIT_GETTER)
#undef REFRIG_LIMIT_GETTER

#define REFRIG_GUARD_VAL(Call)                 \
  {                                            \
    return Usable() ? Checked(Call) : NoValue; \
  }
#define REFRIG_GUARD_PAIR(Call) \
  {                             \
    T = NoValue;                \
    V = NoValue;                \
    if (!Usable())              \
      return;                   \
    Call;                       \
    T = Checked(T);             \
    V = Checked(V);             \
  }
#define REFRIG_CALL(Shape, Name, Params, Args) \
  REFRIG_RESULT_##Shape TRefrigerantEquations::Name Params REFRIG_GUARD_##Shape(Calc##Name Args)
#define REFRIG_CALL_IF_FLASHES(Shape, Name, Params, Args)                        \
  REFRIG_RESULT_##Shape TRefrigerantEquations::Name Params REFRIG_GUARD_##Shape( \
    FSupportsTwoPhaseDetails ? Calc##Name Args : Generic##Name Args)             \
    REFRIG_RESULT_##Shape TRefrigerantEquations::Calc##Name Params               \
  {                                                                              \
    return Generic##Name Args;                                                   \
  }
#define REFRIG_CALL_IF_MIXTURE_STATES(Shape, Name, Params, Args)                 \
  REFRIG_RESULT_##Shape TRefrigerantEquations::Name Params REFRIG_GUARD_##Shape( \
    FOwnMixtureStates ? Calc##Name Args : Generic##Name Args)                    \
    REFRIG_RESULT_##Shape TRefrigerantEquations::Calc##Name Params               \
  {                                                                              \
    return Generic##Name Args;                                                   \
  }
REFRIG_PRIMITIVES(REFRIG_CALL)
REFRIG_UNWRAPPED_PRIMITIVES(REFRIG_CALL)
REFRIG_SEARCHES(REFRIG_CALL)
REFRIG_ISOCHORE_SEARCHES(REFRIG_CALL)
REFRIG_QUALITY_FLASHES(REFRIG_CALL_IF_FLASHES)
REFRIG_QUALITY_SEARCHES(REFRIG_CALL_IF_FLASHES)
REFRIG_TWO_PHASE_REGION(REFRIG_CALL_IF_MIXTURE_STATES)
#undef REFRIG_CALL
#undef REFRIG_CALL_IF_FLASHES
#undef REFRIG_CALL_IF_MIXTURE_STATES

void TRefrigerantEquations::TPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  // Three outputs do not fit the pair guard above, so its steps are repeated here. Setting NoValue
  // first ensures that an early return does not leave the caller's old numbers in place.
  TDew = PDew = VDew = NoValue;
  if (!Usable())
    return;
  CalcTPVDewS(S, TDew, PDew, VDew);
  TDew = Checked(TDew);
  PDew = Checked(PDew);
  VDew = Checked(VDew);
}

#undef REFRIG_GUARD_VAL
#undef REFRIG_GUARD_PAIR

// --- Limits helper for the backends ---

bool TRefrigerantEquations::FindLowestSaturationTemperature(double TStart, double TStep, double& TMin, double& PMin,
                                                            const std::function<bool(double)>& Accepted)
{
  // Without a predicate of the caller a pressure of zero or more is accepted; a NaN fails this
  // comparison and is rejected.
  auto accepted = [&](double P) { return Accepted ? Accepted(P) : P >= 0; };
  const double tck = TCK();
  // The result lies on the grid TStart + n * TStep, and an accepted TStart is returned at once
  // without looking lower. With a start of 200 K, a step of 10 K and a critical temperature of 304
  // K the last temperature tried is 300 K, since 310 K is above the limit.
  double t = TStart;
  double p = PDewT(t);
  while (!accepted(p)) {
    // Without a bound a fluid whose every dew-pressure call fails would step upward for ever.
    if (!(TStep > 0) || !(t + TStep <= tck)) {
      // The conditions are written in negated form so that a NaN step or limit also ends the
      // search here instead of looping on.
      TMin = NoValue;
      PMin = NoValue;
      return false;
    }
    t += TStep;
    p = PDewT(t);
  }
  TMin = t;
  PMin = p;
  return true;
}

// --- One-variable searches ---

double TRefrigerantEquations::BubbleSearch(double Tol, double Target, double (TRefrigerantEquations::*Line)(double))
{
  // The range stops 1 K inside both limits. The target must lie strictly between the line's values
  // at the two ends, which assumes a line that rises with temperature; a target equal to an end
  // value, or a NaN at either end, gives NoValue without any iteration.
  const double lower = TMin() + 1;
  const double upper = TCK() - 1;
  if (!((this->*Line)(lower) < Target && Target < (this->*Line)(upper)))
    return NoValue;
  double t = (lower + upper) / 2;
  if (!NewtonRaphson(
        t, 100, true, Tol, [this, Target, Line](double u) { return Target - (this->*Line)(u); }, lower, upper))
    return NoValue;
  return t;
}

double TRefrigerantEquations::CalcTBubH(double H) { return BubbleSearch(1e-5, H, &TRefrigerantEquations::HBubT); }
double TRefrigerantEquations::CalcTBubS(double S) { return BubbleSearch(1e-5, S, &TRefrigerantEquations::SBubT); }
double TRefrigerantEquations::CalcTBubV(double V) { return BubbleSearch(1e-10, V, &TRefrigerantEquations::VBubT); }

double TRefrigerantEquations::CalcTDewV(double V)
{
  // Starts in the middle of the range and stays 1 K below the critical temperature. There is no
  // bracket test as in BubbleSearch, so a volume without a dew point shows only as a failed
  // iteration.
  double t = (TCK() + TMin()) / 2;
  if (!NewtonRaphson(
        t, 100, true, 1e-5, [this, V](double u) { return VDewT(u) - V; }, TMin(), TCK() - 1))
    return NoValue;
  return t;
}

double TRefrigerantEquations::CalcTDewS(double S)
{
  double t = 0.9 * TCK();
  if (!NewtonRaphson(
        t, 100, true, 1e-5, [this, S](double u) { return SDewT(u) - S; }, TMin(), TCK()))
    return NoValue;
  return t;
}

double TRefrigerantEquations::CalcTDewH(double H)
{
  // The dew enthalpy of a fluid passes through a maximum below the critical point, so one enthalpy
  // can belong to two temperatures. The start at 0.9 of the critical temperature, 270 K for a
  // critical 300 K, influences which one is found; changing it can change results.
  double t = 0.9 * TCK();
  if (!NewtonRaphson(
        t, 100, true, 1e-5, [this, H](double u) { return HDewT(u) - H; }, TMin(), TCK()))
    return NoValue;
  return t;
}

void TRefrigerantEquations::CalcTPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  TDew = TDewS(S);
  // Pressure and volume are evaluated only at a temperature that was found, so a failed search
  // gives three NoValue results instead of dew values at the marker.
  if (IsValueSet(TDew)) {
    PDew = PDewT(TDew);
    VDew = VDewT(TDew);
  } else {
    PDew = NoValue;
    VDew = NoValue;
  }
}

double TRefrigerantEquations::CalcTvckP(double P)
{
  // Inverts PvckT above the critical temperature. PhaseTP compares its temperature with this
  // result to separate liquid from gas at and above the critical pressure.
  const double lower = TCK() + 0.1;
  const double upper = TMax() - 1;
  double t = (lower + upper) / 2;
  if (!NewtonRaphson(
        t, 100, true, 1e-10, [this, P](double u) { return P - PvckT(u); }, lower, upper))
    return NoValue;
  return t;
}

double TRefrigerantEquations::CalcHvckP(double P)
{
  const double t = TvckP(P);
  return IsValueSet(t) ? HvckT(t) : NoValue;
}

double TRefrigerantEquations::CalcSvckP(double P)
{
  const double t = TvckP(P);
  return IsValueSet(t) ? SvckT(t) : NoValue;
}

double TRefrigerantEquations::CalcPHT(double H, double T)
{
  // The temperature is held and the pressure varied until HTP meets H. The upper limit stays 10000
  // Pa below PMax.
  auto residual = [this, T, H](double u) { return HTP(T, u) - H; };
  const double lower = PMin();
  const double upper = PMax() - 10000;
  double p = 0.9 * PCK();
  if (NewtonRaphson(p, 50, true, 0.01, residual, lower, upper))
    return p;
  // Enthalpy jumps along an isotherm where it crosses saturation, so a single start may not reach
  // the root. The second try begins near the low-pressure end; NoValue is returned only when both
  // fail.
  p = 2 * PMin();
  if (NewtonRaphson(p, 50, true, 0.01, residual, lower, upper))
    return p;
  return NoValue;
}

double TRefrigerantEquations::CalcTHV(double H, double V)
{
  double t = 0.9 * TCK();
  if (!NewtonRaphson(
        t, 100, true, 1e-5, [this, H, V](double u) { return HTV(u, V) - H; }, TMin(), TMax() - 1))
    return NoValue;
  return t;
}

double TRefrigerantEquations::CalcVTS(double T, double S)
{
  // The start lies on the gas side of the critical volume. Neither this search nor CalcTVS passes
  // limits, unlike CalcTHV.
  double v = 1.1 * VCK();
  if (!NewtonRaphson(v, 100, true, 1e-5, [this, T, S](double u) { return STV(T, u) - S; }))
    return NoValue;
  return v;
}

double TRefrigerantEquations::CalcTVS(double V, double S)
{
  double t = 0.9 * TCK();
  if (!NewtonRaphson(t, 100, true, 1e-5, [this, V, S](double u) { return STV(u, V) - S; }))
    return NoValue;
  return t;
}

// Two variables at once by Newton steps with forward-difference derivatives; a temperature outside the
// limits goes back to their middle and a negative volume to half the critical volume.
void TRefrigerantEquations::CalcTVHS(double H, double S, double& T, double& V)
{
  const double tMin = TMin();
  const double tMax = TMax();
  const double vck = VCK();
  const double vTol = vck / 1000;
  double t = TCK();
  double v = 2 * vck;
  for (int iteration = 0; iteration < 101; ++iteration) {
    const double h = HTV(t, v);
    const double s = STV(t, v);
    // The volume increment is 0.1 % of the current volume, so it suits both small liquid and large
    // gas volumes; the temperature increment is a fixed 0.05 K.
    const double dV = 0.001 * v;
    const double dHdT = (HTV(t + 0.05, v) - h) / 0.05;
    const double dSdT = (STV(t + 0.05, v) - s) / 0.05;
    const double dHdV = (HTV(t, v + dV) - h) / dV;
    const double dSdV = (STV(t, v + dV) - s) / dV;
    const double rH = h - H;
    const double rS = s - S;
    // Determinant of the 2 x 2 system of the derivatives of H and S. The two lines below solve it
    // by Cramer's rule for the steps in T and V.
    const double det = dHdT * dSdV - dHdV * dSdT;
    const double tNext = t - (rH * dSdV - rS * dHdV) / det;
    const double vNext = v - (rS * dHdT - rH * dSdT) / det;
    // Both steps and both residuals must be small: 0.01 K, a thousandth of the critical volume,
    // 100 J/kg and 1 J/(kg K). The residuals belong to the point before the step, while the point
    // after it is returned. A NaN fails each comparison, so the loop runs out and ends in NoValue.
    if (std::fabs(tNext - t) < 0.01 && std::fabs(vNext - v) < vTol && std::fabs(rH) < 100 && std::fabs(rS) < 1) {
      T = tNext;
      V = vNext;
      return;
    }
    t = tNext;
    v = vNext;
    // Applied after the convergence test, so it only steers the next iteration. With limits of 200
    // K and 500 K a step to 620 K restarts at 350 K.
    if (t < tMin || t > tMax)
      t = (tMin + tMax) / 2;
    if (v < 0)
      v = 0.5 * vck;
  }
  T = NoValue;
  V = NoValue;
}

// --- Glide temperatures ---

double TRefrigerantEquations::TBubTDew(double TDew) { return Usable() ? TBubP(PDewT(TDew)) : NoValue; }

double TRefrigerantEquations::TMiddleTDew(double TDew)
{
  // Arithmetic mean of the dew and bubble temperatures at one pressure, for example 277 K for 280
  // K and 274 K. The mean of a good value and NoValue is no longer the marker itself, so it goes
  // through Checked again.
  return Usable() ? Checked((TDew + TBubP(PDewT(TDew))) / 2) : NoValue;
}

double TRefrigerantEquations::TDewTBub(double TBub) { return Usable() ? TDewP(PBubT(TBub)) : NoValue; }

double TRefrigerantEquations::TMiddleTBub(double TBub)
{
  return Usable() ? Checked((TDewP(PBubT(TBub)) + TBub) / 2) : NoValue;
}

double TRefrigerantEquations::TBubTMiddle(double TMiddle)
{
  // The pressure for a middle temperature is taken as the mean of the dew and bubble pressures at
  // that temperature: 900 kPa and 1000 kPa give 950 kPa. TDewTMiddle and PTMiddle use the same
  // rule and must stay in step with it.
  return Usable() ? TBubP((PDewT(TMiddle) + PBubT(TMiddle)) / 2) : NoValue;
}

double TRefrigerantEquations::TDewTMiddle(double TMiddle)
{
  return Usable() ? TDewP((PDewT(TMiddle) + PBubT(TMiddle)) / 2) : NoValue;
}

// Averages two temperatures at one pressure, whereas PTMiddle averages two pressures at one
// temperature. For a fluid with glide the two are therefore in general only approximate inverses.
double TRefrigerantEquations::TMiddleP(double P) { return Checked((TBubP(P) + TDewP(P)) / 2); }
double TRefrigerantEquations::PTMiddle(double TMiddle) { return Checked((PDewT(TMiddle) + PBubT(TMiddle)) / 2); }

// --- Two-phase states by quality ---

double TRefrigerantEquations::QualityFromValue(double Z, double ZDew, double ZBub, bool Limit) const
{
  // Guards the division below where the lines meet, as at the critical point or for the
  // temperatures of a fluid without glide. The negated test also catches NaN, and two failed line
  // values have no difference and end here too.
  if (FInvalidRNum || !(std::fabs(ZDew - ZBub) > 1e-16))
    return NoValue;
  const double x = Checked((Z - ZBub) / (ZDew - ZBub));
  // NoValue must leave before the clamp, which would turn it into a plausible quality. For a dew
  // value of 400 and a bubble value of 200, Z = 250 gives 0.25 and Z = 150 gives -0.25, which
  // becomes 0 only when Limit is set.
  if (!Limit || !IsValueSet(x))
    return x;
  return std::clamp(x, 0.0, 1.0);
}

// The given dew and bubble values are used unless the backend answers the mixture states itself.
double TRefrigerantEquations::MixtureState(double (TRefrigerantEquations::*Own)(double, double), double A, double X,
                                           double ZDew, double ZBub)
{
  if (FOwnMixtureStates)
    return (this->*Own)(A, X);
  return FInvalidRNum ? NoValue : Checked(Interpolate(X, ZDew, ZBub));
}

double TRefrigerantEquations::TPXDB(double P, double X, double TDew, double TBub)
{
  return MixtureState(&TRefrigerantEquations::TPX, P, X, TDew, TBub);
}

double TRefrigerantEquations::PTXDB(double T, double X, double PDew, double PBub)
{
  return MixtureState(&TRefrigerantEquations::PTX, T, X, PDew, PBub);
}

double TRefrigerantEquations::VPXDB(double P, double X, double VDew, double VBub)
{
  return MixtureState(&TRefrigerantEquations::VPX, P, X, VDew, VBub);
}

double TRefrigerantEquations::HPXDB(double P, double X, double HDew, double HBub)
{
  return MixtureState(&TRefrigerantEquations::HPX, P, X, HDew, HBub);
}

double TRefrigerantEquations::SPXDB(double P, double X, double SDew, double SBub)
{
  return MixtureState(&TRefrigerantEquations::SPX, P, X, SDew, SBub);
}

double TRefrigerantEquations::XPHDB(double P, double H, double HDew, double HBub)
{
  return FOwnMixtureStates ? XPH(P, H) : QualityFromValue(H, HDew, HBub, true);
}

double TRefrigerantEquations::XPVDB(double P, double V, double VDew, double VBub)
{
  return FOwnMixtureStates ? XPV(P, V) : QualityFromValue(V, VDew, VBub, true);
}

double TRefrigerantEquations::XTPDB(double T, double, double TDew, double TBub)
{
  // The given dew and bubble temperatures are used here even when FOwnMixtureStates is set, and
  // the pressure is ignored. XPSDB does the same for entropy.
  return QualityFromValue(T, TDew, TBub, true);
}

double TRefrigerantEquations::XPSDB(double, double S, double SDew, double SBub)
{
  return QualityFromValue(S, SDew, SBub, true);
}

// Interpolation by quality is exact for the volume, enthalpy and entropy of a pure fluid, where
// both phases keep their state at a given pressure. For a fluid with glide it is an approximation,
// as the phase compositions shift along the way.
double TRefrigerantEquations::GenericTPX(double P, double X) { return Interpolate(X, TDewP(P), TBubP(P)); }
double TRefrigerantEquations::GenericVPX(double P, double X) { return Interpolate(X, VDewP(P), VBubP(P)); }
double TRefrigerantEquations::GenericHPX(double P, double X) { return Interpolate(X, HDewP(P), HBubP(P)); }
double TRefrigerantEquations::GenericSPX(double P, double X) { return Interpolate(X, SDewP(P), SBubP(P)); }
double TRefrigerantEquations::GenericXTP(double T, double P) { return QualityFromValue(T, TDewP(P), TBubP(P), true); }
double TRefrigerantEquations::GenericXPV(double P, double V) { return QualityFromValue(V, VDewP(P), VBubP(P), true); }
double TRefrigerantEquations::GenericXPH(double P, double H) { return QualityFromValue(H, HDewP(P), HBubP(P), true); }
double TRefrigerantEquations::GenericXPS(double P, double S) { return QualityFromValue(S, SDewP(P), SBubP(P), true); }

double TRefrigerantEquations::SearchQuality(TQualityOf Of, double P, double Z)
{
  if (FSupportsTwoPhaseDetails) {
    switch (Of) {
      // XTP takes the temperature first, while the other three take the pressure first.
      case TQualityOf::T: return XTP(Z, P);
      case TQualityOf::V: return XPV(P, Z);
      case TQualityOf::H: return XPH(P, Z);
      case TQualityOf::S: return XPS(P, Z);
    }
  }
  // Limit is off here because these values feed Newton residuals. A quality clamped to 0 or 1
  // would be flat outside the two-phase region and give the iteration no slope back towards the
  // root.
  switch (Of) {
    case TQualityOf::T: return QualityFromValue(Z, TDewP(P), TBubP(P), false);
    case TQualityOf::V: return QualityFromValue(Z, VDewP(P), VBubP(P), false);
    case TQualityOf::H: return QualityFromValue(Z, HDewP(P), HBubP(P), false);
    case TQualityOf::S: break;
  }
  return QualityFromValue(Z, SDewP(P), SBubP(P), false);
}

// --- Pressure searches at fixed quality ---

double TRefrigerantEquations::PressureSearch(const TResidualFunction& Residual, double Tol)
{
  const double pck = PCK();
  const double pMax = PMax();
  const double pMin = PMin();
  // Dew and bubble values meet at the critical point, where the quality becomes zero divided by
  // zero, so the range ends 10000 Pa below it. For a critical pressure of 7000000 Pa and a larger
  // PMax the range ends at 6990000 Pa and the first start is 6300000 Pa.
  const double pUp = pMax > pck ? pck - 10000 : pMax;
  auto search = [&](double Start) {
    double p = Start;
    // A converged pressure counts only inside the range; anything else is treated as a failed try.
    if (NewtonRaphson(p, 50, true, Tol, Residual, pMin, pUp) && pMin <= p && p <= pUp)
      return p;
    return NoValue;
  };
  // The high start is tried first and the one near the lowest pressure only if that fails, so
  // where several roots exist the order can decide which is returned.
  const double p = search(0.9 * std::min(pck, pMax));
  return IsValueSet(p) ? p : search(2 * pMin);
}

double TRefrigerantEquations::GenericPTX(double T, double X)
{
  // Without glide the dew and bubble temperatures coincide, a quality cannot be had from T, and
  // the pressure is the saturation pressure whatever X is.
  if (!HasGlide())
    return PDewT(T);
  return PressureSearch([this, T, X](double p) { return SearchQuality(TQualityOf::T, p, T) - X; });
}

double TRefrigerantEquations::GenericPVX(double V, double X)
{
  return PressureSearch([this, V, X](double p) { return SearchQuality(TQualityOf::V, p, V) - X; });
}

double TRefrigerantEquations::GenericPHX(double H, double X)
{
  return PressureSearch([this, H, X](double p) { return SearchQuality(TQualityOf::H, p, H) - X; });
}

double TRefrigerantEquations::GenericPSX(double S, double X)
{
  return PressureSearch([this, S, X](double p) { return SearchQuality(TQualityOf::S, p, S) - X; });
}

// --- Pressure and quality searches ---

void TRefrigerantEquations::PXSearch(double& P, double& X, const std::function<double(double)>& Quality,
                                     const std::function<double(double, double)>& Residual)
{
  // Reduces two unknowns to one: at a trial pressure one known property gives the quality, and the
  // residual tests the other known property at that pressure and quality. P and X both stay
  // NoValue if no pressure is found.
  P = NoValue;
  X = NoValue;
  if (!Usable())
    return;
  // The quality of the last residual evaluation belongs to the root found.
  double x = NoValue;
  const double p = PressureSearch([&](double u) {
    // The quality is computed before the residual that uses it, and is kept outside the lambda so
    // that it survives the search.
    x = Quality(u);
    return Residual(u, x);
  });
  if (IsValueSet(p)) {
    P = p;
    X = x;
  }
}

void TRefrigerantEquations::PXTV(double T, double V, double& P, double& X)
{
  // The quality comes from the volume, not from T, because the temperature of a fluid without
  // glide does not depend on the quality. The search then settles on the saturation pressure at T,
  // and the volume alone fixes X. PXTH and PXTS work the same way.
  PXSearch(
    P, X, [this, V](double p) { return SearchQuality(TQualityOf::V, p, V); },
    [this, T](double p, double x) { return TPX(p, x) - T; });
}

void TRefrigerantEquations::PXTH(double T, double H, double& P, double& X)
{
  PXSearch(
    P, X, [this, H](double p) { return SearchQuality(TQualityOf::H, p, H); },
    [this, T](double p, double x) { return TPX(p, x) - T; });
}

void TRefrigerantEquations::PXTS(double T, double S, double& P, double& X)
{
  PXSearch(
    P, X, [this, S](double p) { return SearchQuality(TQualityOf::S, p, S); },
    [this, T](double p, double x) { return TPX(p, x) - T; });
}

void TRefrigerantEquations::PXVH(double V, double H, double& P, double& X)
{
  PXSearch(
    P, X, [this, V](double p) { return SearchQuality(TQualityOf::V, p, V); },
    [this, H](double p, double x) { return HPX(p, x) - H; });
}

void TRefrigerantEquations::PXVS(double V, double S, double& P, double& X)
{
  PXSearch(
    P, X, [this, V](double p) { return SearchQuality(TQualityOf::V, p, V); },
    [this, S](double p, double x) { return SPX(p, x) - S; });
}

void TRefrigerantEquations::PXHS(double H, double S, double& P, double& X)
{
  // The entropy supplies the quality and the enthalpy closes the balance.
  PXSearch(
    P, X, [this, S](double p) { return SearchQuality(TQualityOf::S, p, S); },
    [this, H](double p, double x) { return HPX(p, x) - H; });
}

double TRefrigerantEquations::QualityOfSearch(TPressureQualitySearch Search, double A, double B)
{
  // Left without initial values because the searches passed in go straight to PXSearch, which
  // writes both outputs before doing anything else. The pressure is discarded.
  double p, x;
  (this->*Search)(A, B, p, x);
  return x;
}

double TRefrigerantEquations::GenericXTV(double T, double V)
{
  return QualityOfSearch(&TRefrigerantEquations::PXTV, T, V);
}
double TRefrigerantEquations::GenericXTH(double T, double H)
{
  return QualityOfSearch(&TRefrigerantEquations::PXTH, T, H);
}
double TRefrigerantEquations::GenericXTS(double T, double S)
{
  return QualityOfSearch(&TRefrigerantEquations::PXTS, T, S);
}
double TRefrigerantEquations::GenericXVH(double V, double H)
{
  return QualityOfSearch(&TRefrigerantEquations::PXVH, V, H);
}
double TRefrigerantEquations::GenericXVS(double V, double S)
{
  return QualityOfSearch(&TRefrigerantEquations::PXVS, V, S);
}
double TRefrigerantEquations::GenericXHS(double H, double S)
{
  return QualityOfSearch(&TRefrigerantEquations::PXHS, H, S);
}

// --- Two-phase states through the quality ---

double TRefrigerantEquations::GenericPTV_TP(double T, double V)
{
  double p, x;
  PXTV(T, V, p, x);
  return p;
}

double TRefrigerantEquations::GenericHTV_TP(double T, double V)
{
  // Temperature and volume are first turned into pressure and quality, since the mixture functions
  // are written in those two. GenericSTV_TP takes the same route.
  double p, x;
  PXTV(T, V, p, x);
  return HPX(p, x);
}

double TRefrigerantEquations::GenericSTV_TP(double T, double V)
{
  double p, x;
  PXTV(T, V, p, x);
  return SPX(p, x);
}

double TRefrigerantEquations::GenericTPV_TP(double P, double V) { return TPX(P, XPV(P, V)); }
// Depends on a quality from T and P, which the generic XTP can give only where the dew and bubble
// temperatures differ.
double TRefrigerantEquations::GenericVTP_TP(double T, double P) { return VPX(P, XTP(T, P)); }

void TRefrigerantEquations::GenericTVPS_TP(double P, double S, double& T, double& V)
{
  // The generic quality is clamped to 0 ... 1, so an entropy beyond a saturation line gives the
  // temperature and volume of that line. The pressure comes first here but second in
  // GenericTVHP_TP.
  const double x = XPS(P, S);
  T = TPX(P, x);
  V = VPX(P, x);
}

void TRefrigerantEquations::GenericTVHP_TP(double H, double P, double& T, double& V)
{
  const double x = XPH(P, H);
  T = TPX(P, x);
  V = VPX(P, x);
}

void TRefrigerantEquations::GenericTVHS_TP(double H, double S, double& T, double& V)
{
  double p, x;
  PXHS(H, S, p, x);
  T = TPX(p, x);
  V = VPX(p, x);
}

// --- Density ---

double TRefrigerantEquations::RhoPH(double P, double H)
{
  if (!Usable())
    return NoValue;
  double t = NoValue;
  double v = NoValue;
  // There is no two-phase region at or above the critical pressure, so the state is inverted
  // directly and the dew and bubble lines are not consulted. Below it the enthalpy selects liquid,
  // mixture or vapour, in that order.
  if (P >= PCK()) {
    TVHP(H, P, t, v);
  } else if (H <= HBubP(P)) {
    // A subcooled liquid takes the saturated density at its own enthalpy.
    v = VBubT(TBubH(H));
  } else if (H < HDewP(P)) {
    v = VPX(P, XPH(P, H));
  } else {
    TVHP(H, P, t, v);
  }
  // The reciprocal of a failed volume would look like a valid (tiny or negative) density.
  if (!IsValueSet(v) || !(v > 0))
    return NoValue;
  return 1 / v;
}

// --- Evaporator mean temperature ---

bool TRefrigerantEquations::EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean)
{
  if (!HasGlide()) {
    TMean = TDew;
    return true;
  }
  // The evaporator is taken to work at one pressure, the dew pressure at TDew, so the inlet state
  // is found at this pressure too.
  const double pDew = PDewT(TDew);
  if (SupportsTwoPhaseDetails()) {
    double t, v;
    TVHP_TP(HEvapIn, pDew, t, v);
    // The heat taken in divided by the entropy rise gives the mean. With a dew enthalpy of 400000
    // and an inlet enthalpy of 250000 J/kg, and entropies of 1750 and 1200 J/(kg K), TMean =
    // 150000 / 550 = 272.7 K.
    const double sIn = STV_TP(t, v);
    // Thermodynamic mean temperature of the heat taken in.
    TMean = (HDewT(TDew) - HEvapIn) / (SDewT(TDew) - sIn);
  } else {
    // Without two-phase details the mean is the plain average of the inlet and dew temperatures:
    // 274 K and 280 K give 277 K.
    const double xIn = XPH(pDew, HEvapIn);
    const double tIn = TPX(pDew, xIn);
    TMean = (TDew + tIn) / 2;
  }
  return true;
}

bool TRefrigerantEquations::EvapTMeanPeHEvapIn(double Pe, double HEvapIn, double& TMean)
{
  const double tDew = TDewP(Pe);
  if (!HasGlide()) {
    TMean = tDew;
    return true;
  }
  const double xIn = XPH(Pe, HEvapIn);
  if (SupportsTwoPhaseDetails()) {
    // Same mean as in EvapTMeanTDewHEvapIn, but the inlet entropy comes from pressure and quality,
    // without a detour through temperature and volume.
    const double sIn = SPX(Pe, xIn);
    TMean = (HDewT(tDew) - HEvapIn) / (SDewT(tDew) - sIn);
  } else {
    TMean = (TPX(Pe, xIn) + tDew) / 2;
  }
  return true;
}

bool TRefrigerantEquations::EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew)
{
  TDew = TMean;
  if (!HasGlide())
    return true;
  // The dew point is the warm end of the glide, so the search starts 4 K above the mean and uses
  // TMean as its lower limit. The result of the iteration is the return value, and callers must
  // test it before using TDew.
  TDew = TMean + 4;
  return NewtonRaphson(
    TDew, 50, true, 1e-5,
    [this, TMean, HEvapIn](double u) {
      double tMean = 0;
      EvapTMeanTDewHEvapIn(u, HEvapIn, tMean);
      return tMean - TMean;
    },
    TMean, TCK() - 5);
}

// --- Phase detection. A state exactly on a boundary belongs to one side: on the dew line it is vapour, on
// the bubble line liquid, at exactly the critical pressure it takes the supercritical rules; hence the
// mix of strict and non-strict comparisons below. ---

TRefrigPhase TRefrigerantEquations::PhaseTP(double T, double P)
{
  // Pressures outside the fluid's limits are not classified, because the lines and searches below
  // are meant for the range between them.
  if (P > PMax() || P < PMin())
    return rpUnknown;
  if (P >= PCK())
    return T > TvckP(P) ? rpTransGas : rpTransLiq;
  // At or above the dew temperature the critical temperature separates gas from vapour. Where the
  // dew and bubble temperatures are equal, as for a pure fluid, saturation counts as vapour and
  // rpTwoPhase cannot result.
  if (T >= TDewP(P))
    return T >= TCK() ? rpGas : rpVapour;
  if (T > TBubP(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhasePV(double P, double V)
{
  if (P < PMin() || P > PMax())
    return rpUnknown;
  // Above the critical pressure no saturation line separates the phases, so the critical volume
  // serves as the border.
  if (P >= PCK())
    return V < VCK() ? rpTransLiq : rpTransGas;
  if (V >= VDewP(P))
    return TPV(P, V) >= TCK() ? rpGas : rpVapour;
  if (V > VBubP(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhasePH(double P, double H)
{
  return PhaseOfPressureAnd(P, H, &TRefrigerantEquations::TVHP, &TRefrigerantEquations::HDewP,
                            &TRefrigerantEquations::HBubP, &TRefrigerantEquations::TPH);
}

TRefrigPhase TRefrigerantEquations::PhasePS(double P, double S)
{
  return PhaseOfPressureAnd(P, S, &TRefrigerantEquations::TVSP, &TRefrigerantEquations::SDewP,
                            &TRefrigerantEquations::SBubP, &TRefrigerantEquations::TPS);
}

// Shared by PhasePH and PhasePS. It relies on enthalpy and entropy both rising from the bubble to
// the dew line at fixed pressure. The argument orders differ: Inverse is called with Z before P,
// TOfPZ with P before Z.
TRefrigPhase TRefrigerantEquations::PhaseOfPressureAnd(double P, double Z, TStateInverse Inverse, TLine DewLine,
                                                       TLine BubLine, TStateFunction TOfPZ)
{
  if (P < PMin() || P > PMax())
    return rpUnknown;
  if (P >= PCK()) {
    double t, v;
    (this->*Inverse)(Z, P, t, v);
    // Tested before the comparison, as a failed volume would otherwise be sorted as liquid or gas.
    // A volume of exactly VCK counts as liquid here.
    if (!IsValueSet(t) || !IsValueSet(v))
      return rpUnknown;
    return v <= VCK() ? rpTransLiq : rpTransGas;
  }
  if (Z >= (this->*DewLine)(P))
    return (this->*TOfPZ)(P, Z) >= TCK() ? rpGas : rpVapour;
  if (Z > (this->*BubLine)(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhaseTV(double T, double V)
{
  const double vck = VCK();
  const double tck = TCK();
  // Below the critical temperature a volume at or above the critical one can only be vapour or a
  // mixture, so the dew line decides and no pressure is needed.
  if (V >= vck && T < tck)
    return V >= VDewT(T) ? rpVapour : rpTwoPhase;
  if (V >= vck) {
    const double p = PTV(T, V);
    if (!IsValueSet(p))
      return rpUnknown;
    return p < PCK() ? rpGas : rpTransGas;
  }
  // What is left here has a volume below the critical one. A temperature of exactly TCK passes
  // this test and goes on to the bubble line.
  if (T > tck)
    return rpTransLiq;
  const double vBub = VBubT(T);
  if (!IsValueSet(vBub))
    return rpUnknown;
  if (V > vBub)
    return rpTwoPhase;
  // Without equations for compressed liquid a pressure from T and V would mean nothing on this
  // side, so the state is called liquid without looking for a supercritical pressure.
  if (!SupportsLiquid())
    return rpLiquid;
  const double p = PTV(T, V);
  if (!IsValueSet(p))
    return rpUnknown;
  return p < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseTH(double T, double H)
{
  if (T >= TCK()) {
    // When the limits of the fluid do not reach beyond the critical pressure, no supercritical
    // state can occur and the pressure search is skipped.
    if (PMax() <= PCK())
      return rpGas;
    const double p = PHT(H, T);
    if (p < PCK())
      return rpGas;
    return VTP(T, p) > VCK() ? rpTransGas : rpTransLiq;
  }
  if (H >= HDewT(T))
    return rpVapour;
  // An enthalpy up to 0.1 % above the bubble value still counts as liquid: with 200000 J/kg on the
  // bubble line, 200200 is liquid and 200201 a mixture. Compressed liquid can have a slightly
  // higher enthalpy than saturated liquid at the same temperature.
  if (H > 1.001 * HBubT(T))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  return PHT(H, T) < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseTS(double T, double S)
{
  if (T >= TCK()) {
    if (PMax() <= PCK())
      return rpGas;
    // The pressure is reached through the volume: VTS inverts the entropy and PTV evaluates the
    // pressure there. The same volume then serves for the comparison with VCK.
    const double v = VTS(T, S);
    const double p = PTV(T, v);
    if (p < PCK())
      return rpGas;
    return v > VCK() ? rpTransGas : rpTransLiq;
  }
  if (S >= SDewT(T))
    return rpVapour;
  if (S > SBubT(T))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  const double v = VTS(T, S);
  return PTV(T, v) < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseVH(double V, double H)
{
  return PhaseOfVolumeAnd(V, H, &TRefrigerantEquations::HDewT, &TRefrigerantEquations::HBubT,
                          &TRefrigerantEquations::THV);
}

TRefrigPhase TRefrigerantEquations::PhaseVS(double V, double S)
{
  return PhaseOfVolumeAnd(V, S, &TRefrigerantEquations::SDewT, &TRefrigerantEquations::SBubT,
                          &TRefrigerantEquations::TVSOfSV);
}

TRefrigPhase TRefrigerantEquations::PhaseOfVolumeAnd(double V, double Z, TLine DewLine, TLine BubLine,
                                                     TStateFunction TOfZV)
{
  // At fixed volume, enthalpy and entropy rise with temperature, so heating leaves the two-phase
  // region once. From the critical volume upwards it leaves through the dew line, and a Z below
  // the dew value is still a mixture.
  if (V >= VCK()) {
    const double t = TDewV(V);
    if (!IsValueSet(t))
      return rpUnknown;
    if (Z < (this->*DewLine)(t))
      return rpTwoPhase;
    const double t2 = (this->*TOfZV)(Z, V);
    if (!IsValueSet(t2))
      return rpUnknown;
    return t2 >= TCK() ? rpGas : rpVapour;
  }
  // Below the critical volume the isochore leaves the two-phase region through the bubble line.
  // Hence a value smaller than the bubble value means a mixture here, the reverse of the test at
  // fixed pressure.
  const double t = TBubV(V);
  if (!IsValueSet(t))
    return rpUnknown;
  if (Z < (this->*BubLine)(t))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  const double t2 = (this->*TOfZV)(Z, V);
  // The mixture has already been ruled out, so a failed inversion falls back to liquid and not to
  // unknown.
  if (!IsValueSet(t2))
    return rpLiquid;
  return PTV(t2, V) > PCK() ? rpTransLiq : rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhaseHS(double H, double S)
{
  const double pck = PCK();
  // A reference just under the critical pressure, or under PMax when that is lower. Its bubble
  // enthalpy is the highest for which the bubble-line route below is used.
  const double pr = PMax() > pck ? pck - 10000 : PMax() - 10000;
  const double hRef = HBubT(TBubP(pr));
  double t, v;
  if (H > hRef) {
    TVHS(H, S, t, v);
    // TVHS looks for a state given by HTV and STV, so finding none is read as a point inside the
    // two-phase region.
    if (!IsValueSet(t) || !IsValueSet(v))
      return rpTwoPhase;
    return PhaseTP(t, PTV(t, v));
  }
  const double tBub = TBubH(H);
  // At equal enthalpy, entropy falls as pressure rises. An entropy at or below the bubble value
  // therefore means a pressure at or above the bubble point, which is liquid.
  if (S <= SBubT(tBub)) {
    if (PMax() <= pck)
      return rpLiquid;
    TVHS(H, S, t, v);
    if (!IsValueSet(t) || !IsValueSet(v))
      return rpLiquid;
    return PTV(t, v) > pck ? rpTransLiq : rpLiquid;
  }
  const double tDew = TDewS(S);
  // An entropy for which no dew point is found is taken as a mixture, the liquid side having been
  // handled above.
  if (!IsValueSet(tDew))
    return rpTwoPhase;
  // At equal entropy, enthalpy rises with pressure, so an enthalpy above the dew value lies beyond
  // the dew line in the vapour.
  return HDewT(tDew) < H ? rpVapour : rpTwoPhase;
}

}  // namespace trellisor
