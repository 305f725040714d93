/*
 * Calculates the flow through a valve seen as up to three orifices in series, and derives
 * capacities and utilisation from it. PrepareOrificeKv sets the coefficients FKvExp from the
 * orifice data, the Kv and the subcooling; OrificeMassFlow then splits the pressure difference
 * until the orifices agree on one flow, with a Newton search as fallback. CalcCap needs them in
 * that order, with the inlet state in the Calc record and the refrigerant set, which
 * CalculateCapacity does in one call. The float valve adds a lowered inlet and a limit from its
 * vapour bleed.
 */
#include "valves/regulating/ExpansionValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/RootFinders.h"
#include "valves/regulating/OpeningSearch.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace trellisor {

namespace {

// The split search of the orifice flow: passes, agreement of the orifice flows, and the deviation a
// zero mean flow counts as (it never converges).
constexpr int SplitPasses = 20;
// Relative to the mean: at a mean flow of 1000, every orifice must be within 1 of it.
constexpr double SplitTolerance = 0.001;
constexpr double ZeroFlowDeviation = 0.01;
// Start splits of the pressure difference: inlet orifice, main seat, outlet orifice; main seat and
// outlet orifice.
constexpr std::array<double, 3> ThreeOrificeStart = {0.05, 0.80, 0.15};
// The shares of each start split add up to 1, so the first pass already uses the whole pressure
// difference.
constexpr std::array<double, 2> TwoOrificeStart = {0.8, 0.2};
// The replacement searches after a split search that used all its passes.
constexpr int NewtonIterations = 100;
constexpr double NewtonTolerance = 1e-5;

double Sqr(double Value) { return Value * Value; }

double Deviation(double m, double mi) { return IsZero(m) ? ZeroFlowDeviation : std::fabs(m - mi) / m; }

}  // namespace

// ---- TExpansionValve ---------------------------------------------------------------------------

TExpansionValve::TExpansionValve() { SetCanBeExpansionValve(true); }

std::unique_ptr<TExpansionValve> TExpansionValve::Create() { return std::make_unique<TExpansionValve>(); }

template <class V>
void TExpansionValve::Fields(V&& Field)
{
  Field(NotStored, &TExpansionValve::FQe_wanted);
}

template class TStored<TExpansionValve, TBasicValve>;

void TExpansionValve::CalcCap(bool /*CapAsMassFlow*/)
{
  // Throws instead of returning, because a silent return would leave the results of an earlier
  // calculation in place.
  throw std::logic_error(ClassName() + " has no capacity calculation");
}

void TExpansionValve::CheckInlet(TSystemReadings* RefSys, TLineType ALineType)
{
  // Only a quality strictly between 0 and 1 is two-phase; saturated liquid, saturated vapour and
  // NaN leave here.
  if (!(Calc().FX[1] > 0 && Calc().FX[1] < 1))
    return;
  bool warn = false;
  // A transcritical system warns for one line type only, and only below PCK(); the factor 1e5
  // turns bar into Pa for that comparison. Without a system, or in any other one, every line type
  // but ltHGDefrostDrainLine warns.
  if (RefSys && RefSys->OpCond().SystemType() == stTranscritical)
    warn = ALineType == ltTCReceiverInLine && Calc().FP[1] * 1e5 < RefSys->OpCond().Refrig()->PCK();
  else
    warn = ALineType != ltHGDefrostDrainLine;
  if (warn)
    WarnValue().Add(MakeWarnErrorValue(TwoPhaseInletWarning, 0, 0));
}

double TExpansionValve::OrificeFlow(double rho, double K, double dP) { return K * CheckedSqrt(rho * dP); }

// The inverse of OrificeFlow: density 1000, K 10 and 0.1 bar give a flow of 10 * sqrt(100) = 100,
// and (100 / 10)^2 / 1000 leads back to 0.1. An orifice with K near 0 counts as absent and takes
// no pressure drop.
double TExpansionValve::OrificeDP(double rho, double K, double m)
{
  if (std::fabs(K) <= 1e-12)
    return 0;
  return Sqr(m / K) / rho;
}

// ---- T3OrificeExpansionValve: data --------------------------------------------------------------

std::unique_ptr<T3OrificeExpansionValve> T3OrificeExpansionValve::Create()
{
  return std::make_unique<T3OrificeExpansionValve>();
}

template <class V>
void T3OrificeExpansionValve::Fields(V&& Field)
{
  Field("AExp", &T3OrificeExpansionValve::FAExp, 0.0);
  Field("CdExp", &T3OrificeExpansionValve::FCdExp, 0.0);
  Field("EpsilonModel", &T3OrificeExpansionValve::FEpsilonModel);
  Field("Eps_0", &T3OrificeExpansionValve::FEps_0);
  Field("EpsPower", &T3OrificeExpansionValve::FEpsPower);
}

template class TStored<T3OrificeExpansionValve, TExpansionValve>;

int T3OrificeExpansionValve::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const T3OrificeExpansionValve*>(&Right)) {
    int result = 0;
    // If either valve lacks a Kv_100, both are compared by the coefficient of the middle orifice,
    // so that the two values have the same basis.
    if (IsZero(FKv_100) || IsZero(right->FKv_100))
      result = CompareKv(1.61 * FAExp[1] * FCdExp[1], 1.61 * right->FAExp[1] * right->FCdExp[1], AAscending);
    else
      result = CompareKv(FKv_100, right->FKv_100, AAscending);
    if (result != 0)
      return result;
  }
  return TExpansionValve::Compare(Right, AAscending);
}

void T3OrificeExpansionValve::SetCdExp(const TValveArray& Value)
{
  FCdExp = Value;
  // A negative middle value also sets FEps_0: -0.6 stores 0.6 there. The array keeps its sign, and
  // PrepareOrificeKv takes the absolute value.
  if (LessOrNaN(FCdExp[1], 0))
    FEps_0 = std::fabs(FCdExp[1]);
}

void T3OrificeExpansionValve::CalculationStart(TSystemReadings* RefSystem, TLineType ALineType)
{
  TExpansionValve::CalculationStart(RefSystem, ALineType);
  // The refrigerant is borrowed from the system and must outlive the calculations that follow.
  // Without a system it is null, and RequireRefrig then throws.
  FRefrig = RefSystem ? RefSystem->OpCond().Refrig() : nullptr;
}

double T3OrificeExpansionValve::CalcKvValue(double /*OD*/)
{
  // The opening is ignored, so the Kv is constant here. Derived valves override this, and
  // PrepareOrificeKv reaches their version through the virtual call.
  ValveCalc().FKvCalculated = FKv_100;
  return ValveCalc().FKvCalculated;
}

// ---- T3OrificeExpansionValve: orifice coefficients and flow -------------------------------------

void T3OrificeExpansionValve::PrepareOrificeKv()
{
  for (std::size_t i = 0; i < FKvExp.size(); ++i)
    FKvExp[i] = 1.61 * std::fabs(FCdExp[i]) * FAExp[i];
  if (!FEpsilonModel)
    return;
  const double k0 = FKvExp[0];
  const double k2 = FKvExp[2];
  // Uses the current opening, so a caller has to set FOpeningDegree before PrepareOrificeKv.
  CalcKvValue(OpeningDegree());
  LimitKvCalculated();

  // The seat coefficient that, in series with the two outer orifices, passes the valve's Kv. Outer
  // orifices that alone pass less than the Kv leave no such seat: the seat then keeps the valve's
  // coefficient, as it does when an outer orifice is missing.
  double a = 31.6 * ValveCalc().FKvCalculated;
  if (!IsZero(a) && !IsZero(k0) && !IsZero(k2)) {
    // At equal flow the drops of orifices in series add up, and each is proportional to 1 / K^2.
    // With a = 60 and k0 = k2 = 100, rest is 1/3600 - 2/10000 = 0.0000778 and the seat gets about
    // 113. With a = 80 rest is negative and the seat keeps 80.
    const double rest = 1 / Sqr(a) - 1 / Sqr(k0) - 1 / Sqr(k2);
    if (rest > 0)
      a = 1 / std::sqrt(rest);
  }

  // Subcooling ratio: 1 for a liquid subcooled by at least the saturation drop over the valve, 0 for
  // a saturated inlet.
  double s = 1;
  if (!FForceEpsilon1Phase) {
    const double drop = Calc().FTBub[1] - Calc().FTBub[2];
    const double subcooling = Calc().FTBub[1] - Calc().FT[1];
    // Bubble temperatures of 40 and 0 with an inlet at 30 give 10 / 40 = 0.25. Without a
    // saturation drop there is nothing to divide by, so any subcooling counts as full.
    s = IsZero(drop) ? (subcooling > 0 ? 1 : 0) : subcooling / drop;
    if (LessOrNaN(s, 0))
      s = 0;
    else if (s > 1)
      s = 1;
  }
  // The factor rises from FEps_0 at s = 0 to 1 at s = 1 for a positive power. With FEps_0 0.6,
  // power 0.5 and s 0.25 it is 0.6 + 0.4 * 0.5 = 0.8.
  FKvExp[1] = (FEps_0 + (1 - FEps_0) * std::pow(s, FEpsPower)) * a;
}

TRefrigWrapper& T3OrificeExpansionValve::RequireRefrig() const
{
  if (!FRefrig)
    throw std::logic_error(ClassName() + " needs the refrigerant of CalculationStart or CalculateCapacity");
  return *FRefrig;
}

double T3OrificeExpansionValve::OrificeDensity(double P)
{
  TRefrigWrapper& w = RequireRefrig();
  // A search may try a pressure that does not exist in the valve; NaN marks it as having no
  // density instead of passing it to the refrigerant.
  if (!(P > 0))
    return std::nan("");
  // Taken at the inlet enthalpy, since throttling leaves the enthalpy unchanged.
  const double rho = w.RhoPH(P * 1e5, Calc().FH[1]);
  return IsValueSet(rho) && rho > 0 ? rho : std::nan("");
}

double T3OrificeExpansionValve::OrificeMassFlow()
{
  const double dP = Calc().FP[1] - Calc().FP[2];
  FNumIter = 0;
  // A flow against the pressure difference has no orifice flow.
  if (LessOrNaN(dP, 0))
    throw EInvalidOp();
  const double k1 = FKvExp[1];
  const double k0 = FIgnoreInletKv ? 0 : FKvExp[0];
  const double k2 = FKvExp[2];
  // A closed seat stops the flow whatever the outer orifices could pass, and this check keeps it
  // out of the searches.
  if (IsZero(k1) || IsZero(dP))
    return 0;
  if (IsZero(k0) && IsZero(k2))
    return SingleOrificeFlow(k1, dP);
  if (IsZero(k0) || IsZero(k2)) {
    // ka is the upstream orifice of the pair: the seat before the outlet orifice if the inlet one
    // is absent, otherwise the inlet orifice before the seat. The order matters because the second
    // density depends on the first drop.
    const double ka = IsZero(k0) ? k1 : k0;
    const double kb = IsZero(k0) ? k2 : k1;
    const double m = TwoOrificeSearch(ka, kb, dP);
    // FNumIter is how the split search reports that it used up its passes; its last mean then
    // serves as the fallback value for Newton.
    return FNumIter >= SplitPasses ? TwoOrificeNewton(ka, kb, dP, m) : m;
  }
  const double m = ThreeOrificeSearch(dP);
  return FNumIter >= SplitPasses ? ThreeOrificeNewton(dP, m) : m;
}

double T3OrificeExpansionValve::SingleOrificeFlow(double K, double dP)
{
  FNumIter = 1;
  return OrificeFlow(Calc().FRho[1], K, dP);
}

double T3OrificeExpansionValve::TwoOrificeSearch(double KA, double KB, double dP)
{
  double dpA = TwoOrificeStart[0] * dP;
  double dpB = TwoOrificeStart[1] * dP;
  FNumIter = 0;
  // Each pass computes both flows from the current split, takes their mean, and finds the drops
  // that mean would cause. Scaled to add up to dP, they are the next split: drops of 3 and 2 at dP
  // 10 become 6 and 4.
  for (;;) {
    const double mA = OrificeFlow(Calc().FRho[1], KA, dpA);
    const double rhoB = OrificeDensity(Calc().FP[1] - dpA);
    const double mB = OrificeFlow(rhoB, KB, dpB);
    const double m = (mA + mB) / 2;
    ++FNumIter;
    if (FNumIter >= SplitPasses || std::max(Deviation(m, mB), Deviation(m, mA)) <= SplitTolerance)
      return m;
    const double dpA1 = OrificeDP(Calc().FRho[1], KA, m);
    const double dpB1 = OrificeDP(rhoB, KB, m);
    const double sum = dpA1 + dpB1;
    // Practically no drop at all would make the scaling below divide by zero.
    if (std::fabs(sum) <= 1e-16)
      return m;
    dpA = dpA1 * dP / sum;
    dpB = dpB1 * dP / sum;
  }
}

double T3OrificeExpansionValve::TwoOrificeNewton(double KA, double KB, double dP, double mFound)
{
  // Starts from the flow of the first orifice at 80 % of the pressure difference; the last
  // argument of the search is its flow at the full difference, which the pair in series cannot
  // exceed.
  double m = KA * std::sqrt(Calc().FRho[1] * TwoOrificeStart[0] * dP);
  const bool found = NewtonRaphson(
    m, NewtonIterations, true, NewtonTolerance,
    [&](double Flow) {
      const double dp1 = OrificeDP(Calc().FRho[1], KA, Flow);
      const double dp2 = OrificeDP(OrificeDensity(Calc().FP[1] - dp1), KB, Flow);
      // Zero when both drops together use up exactly the available pressure difference.
      return dP - (dp1 + dp2);
    },
    0, KA * std::sqrt(Calc().FRho[1] * dP));
  if (found)
    return m;
  // The error marks the result as not converged, yet a flow is still returned: the last iterate if
  // it is finite and not negative, otherwise the mean of the split search.
  AddError(NoOrificeFlowError, NoValue, NoValue);
  return std::isfinite(m) && m >= 0 ? m : mFound;
}

double T3OrificeExpansionValve::ThreeOrificeSearch(double dP)
{
  std::array<double, 3> dp;
  for (std::size_t i = 0; i < dp.size(); ++i)
    dp[i] = ThreeOrificeStart[i] * dP;
  std::array<double, 3> rho{Calc().FRho[1], 0, 0};
  std::array<double, 3> mi{};
  FNumIter = 0;
  for (;;) {
    double p = Calc().FP[1];
    // Walks in flow direction: the first orifice keeps the inlet density, and each later one takes
    // the density at the pressure the previous drops have left.
    for (std::size_t i = 0; i < dp.size(); ++i) {
      if (i > 0)
        rho[i] = OrificeDensity(p);
      mi[i] = OrificeFlow(rho[i], FKvExp[i], dp[i]);
      p -= dp[i];
    }
    const double m = (mi[0] + mi[1] + mi[2]) / 3;
    ++FNumIter;
    if (FNumIter >= SplitPasses ||
        std::all_of(mi.begin(), mi.end(), [m](double Flow) { return Deviation(m, Flow) <= SplitTolerance; }))
      return m;
    double sum = 0;
    for (std::size_t i = 0; i < dp.size(); ++i) {
      dp[i] = OrificeDP(rho[i], FKvExp[i], m);
      sum += dp[i];
    }
    const double factor = IsZero(sum) ? 1 : dP / sum;
    for (double& split : dp)
      split *= factor;
  }
}

double T3OrificeExpansionValve::ThreeOrificeNewton(double dP, double mFound)
{
  // Unknowns: the pressure between the main seat and the outlet orifice, and the flow.
  const double pa = Calc().FP[1] - ThreeOrificeStart[0] * dP;
  TDouble2 x = {pa - ThreeOrificeStart[1] * dP, 0};
  // The start flow is that of the main seat at its share of the start split, with the density
  // behind the inlet orifice.
  x[1] = FKvExp[1] * std::sqrt(OrificeDensity(pa) * ThreeOrificeStart[1] * dP);
  const bool found = NewtonRaphson2D(x, NewtonIterations, NewtonTolerance, [this](TDouble2& R, const TDouble2& X) {
    const double pm = X[0];
    const double m = X[1];
    // The pressure behind the inlet orifice follows directly from the flow, so it needs no unknown
    // of its own.
    const double p1 = Calc().FP[1] - Sqr(m / FKvExp[0]) / Calc().FRho[1];
    // Both equations compare squared flows, so a trial with a negative pressure difference gives a
    // signed residual instead of the root of a negative number.
    R[0] = m * m - Sqr(FKvExp[1]) * OrificeDensity(p1) * (p1 - pm);
    R[1] = m * m - Sqr(FKvExp[2]) * OrificeDensity(pm) * (pm - Calc().FP[2]);
  });
  if (found)
    return x[1];
  AddError(NoOrificeFlowError, NoValue, NoValue);
  return std::isfinite(x[1]) && x[1] >= 0 ? x[1] : mFound;
}

// ---- T3OrificeExpansionValve: capacity ----------------------------------------------------------

void T3OrificeExpansionValve::ZeroCapacityResults()
{
  SetCapacityPct(0);
  ValveCalc().Fm_dot_max = 0;
  SetMinCapacity(0);
  ValveCalc().Fm_dot_min = 0;
}

void T3OrificeExpansionValve::NoFlowCapacityResults()
{
  SetCapacityPct(0);
  ValveCalc().FMaxCapacity = ValveCalc().Fm_dot_max;
  SetMinCapacity(ValveCalc().Fm_dot_min);
}

void T3OrificeExpansionValve::CapacityFromPct(bool CapAsMassFlow, double MinPct)
{
  if (CapAsMassFlow) {
    ValveCalc().FMaxCapacity = ValveCalc().Fm_dot_max;
    SetMinCapacity(ValveCalc().Fm_dot_min);
  } else {
    // With FQe_wanted 50 at 40 % the highest capacity is 125, and MinPct 10 makes the lowest 12.5.
    // CapacityPct must not be 0, so callers branch off the no-flow case first.
    ValveCalc().FMaxCapacity = FQe_wanted / CapacityPct() * 100;
    SetMinCapacity(MinPct * ValveCalc().FMaxCapacity / 100);
  }
}

void T3OrificeExpansionValve::NoFlowSizing()
{
  ClearWarnings();
  const double mMax = TBasicValve::MassFlow(FFluidFlow, FKv_100, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  // Keeps the messages of the flow at full opening; those from the evaluation at the lowest Kv are
  // discarded when the lists are put back below.
  const TWarnList errors = ErrValue();
  const TWarnList warnings = WarnValue();
  const double kvMin = Kv_min();
  const double mMin =
    IsZero(kvMin) ? 0 : TBasicValve::MassFlow(FFluidFlow, kvMin, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  ClearWarnings();
  ErrValue().Assign(errors);
  WarnValue().Assign(warnings);
  // Written after both flow calls, so nothing those calls store can replace the results.
  ValveCalc().Fm_dot_max = mMax;
  ValveCalc().Fm_dot_min = mMin;
  Calc().Fm_dot[1] = 0;
  ValveCalc().FKvCalculated = 0;
  NoFlowCapacityResults();
  FOpeningDegree = 0;
}

void T3OrificeExpansionValve::CalcCap(bool CapAsMassFlow)
{
  ClearWarnings();
  PrepareOrificeKv();
  ValveCalc().Fm_dot_max = OrificeMassFlow();
  ValveCalc().Fm_dot_min = ValveCalc().Fm_dot_max * MinCapacityPct() / 100;
  // Negated so that a NaN flow also counts as no capacity and never becomes a divisor.
  if (!(ValveCalc().Fm_dot_max > 0))
    ZeroCapacityResults();
  else if (IsZero(Calc().Fm_dot[1]))
    NoFlowCapacityResults();
  else {
    SetCapacityPct(100 * Calc().Fm_dot[1] / ValveCalc().Fm_dot_max);
    CapacityFromPct(CapAsMassFlow, MinCapacityPct());
  }
  CheckCapacity();
}

void T3OrificeExpansionValve::CalculateCapacity(TRefrigWrapper* ARefrig, double m_dot, double Rho_1, double P_1,
                                                double T_1, double H_1, double TBub_1, double P_2, double TBub_2)
{
  FRefrig = ARefrig;
  Calc().Fm_dot[1] = m_dot;
  Calc().FRho[1] = Rho_1;
  Calc().FP[1] = P_1;
  Calc().FH[1] = H_1;
  Calc().FP[2] = P_2;
  Calc().FT[1] = T_1;
  Calc().FTBub[1] = TBub_1;
  Calc().FTBub[2] = TBub_2;
  // The capacities are expressed through FQe_wanted here, not as mass flows.
  CalcCap(false);
  Calc().FRho[2] = OrificeDensity(Calc().FP[2]);
}

void T3OrificeExpansionValve::CalculateMaxCapacity(TRefrigWrapper* ARefrig, double Rho_1, double P_1, double T_1,
                                                   double H_1, double TBub_1, double P_2, double TBub_2)
{
  ClearWarnings();
  // Fm_dot_max does not depend on the inlet flow in this class, so 10 serves only as a nonzero
  // flow; the highest flow replaces it afterwards.
  CalculateCapacity(ARefrig, 10, Rho_1, P_1, T_1, H_1, TBub_1, P_2, TBub_2);
  Calc().Fm_dot[1] = ValveCalc().Fm_dot_max;
}

// ---- TFloatExpansionValve ------------------------------------------------------------------------

std::unique_ptr<TFloatExpansionValve> TFloatExpansionValve::Create()
{
  return std::make_unique<TFloatExpansionValve>();
}

template <class V>
void TFloatExpansionValve::Fields(V&& Field)
{
  Field("A_bleed", &TFloatExpansionValve::FA_bleed, 13.0);
  Field("Kv_bleed", &TFloatExpansionValve::FKv_bleed, 0.0);
  Field("MinRho", &TFloatExpansionValve::FMinRho, 0.0);
}

template class TStored<TFloatExpansionValve, T3OrificeExpansionValve>;

void TFloatExpansionValve::InletAtPressure(double P)
{
  TRefrigWrapper& w = RequireRefrig();
  const double pa = P * 1e5;
  Calc().FP[1] = P;
  Calc().FRho[1] = OrificeDensity(P);
  Calc().FTBub[1] = w.TBubP(pa);
  Calc().FTDew[1] = w.TDewP(pa);
  const double hBub = w.HBubP(pa);
  const double hDew = w.HDewP(pa);
  // The enthalpy stays fixed and selects the region. Liquid takes the bubble temperature at that
  // enthalpy, and above the dew point pressure and enthalpy give the temperature. In between the
  // quality is interpolated: 250 between 200 and 400 gives 0.25.
  if (Calc().FH[1] <= hBub)
    Calc().FT[1] = w.TBubH(Calc().FH[1]);
  else if (Calc().FH[1] < hDew)
    Calc().FT[1] = w.TPX(pa, (Calc().FH[1] - hBub) / (hDew - hBub));
  else
    Calc().FT[1] = w.TPH(pa, Calc().FH[1]);
}

void TFloatExpansionValve::CalcCap(bool CapAsMassFlow)
{
  {
    // The inlet lowered by DP_0 is the calculation's only: it comes back also when the calculation
    // fails (an inlet lowered below the outlet has no orifice flow).
    std::optional<TRestoredValues<5>> restore;
    if (FDP_0 > 0) {
      // These are exactly the fields InletAtPressure writes; a field added there must be added
      // here too.
      restore.emplace(
        std::array<double*, 5>{&Calc().FP[1], &Calc().FRho[1], &Calc().FTBub[1], &Calc().FTDew[1], &Calc().FT[1]});
      InletAtPressure(Calc().FP[1] - FDP_0);
    }
    // The float passes liquid: a two-phase inlet is taken at its liquid density.
    if (Calc().FX[1] > 0)
      Calc().FRho[1] = 1 / RequireRefrig().VBubP(Calc().FP[1] * 1e5);

    T3OrificeExpansionValve::CalcCap(CapAsMassFlow);
    const double mBleed = BleedMassFlow();
    // The bleed limits the valve when it passes less than the orifices. With 1000 from the
    // orifices, 800 from the bleed and an inlet flow of 400, the utilisation becomes 50 % instead
    // of 40 %.
    if (ValveCalc().Fm_dot_max > mBleed) {
      // The capacity check made so far used the higher flow, so its messages no longer apply.
      ClearWarnings();
      ValveCalc().Fm_dot_max = mBleed;
      if (!(ValveCalc().Fm_dot_max > 0)) {
        const double mMin = ValveCalc().Fm_dot_min;
        ZeroCapacityResults();
        ValveCalc().Fm_dot_min = mMin;
      } else if (IsZero(Calc().Fm_dot[1])) {
        NoFlowCapacityResults();
      } else {
        SetCapacityPct(100 * Calc().Fm_dot[1] / mBleed);
        CapacityFromPct(CapAsMassFlow, MinCapacityPct());
      }
      CheckCapacity();
    }
  }
  // Runs after the restore, so with DP_0 above 0 the density is the one from before the inlet was
  // lowered.
  if (FMinRho > Calc().FRho[1])
    AddWarning(InletDensityBelowMinimumWarning, Calc().FRho[1], FMinRho);
}

double TFloatExpansionValve::BleedMassFlow()
{
  // Twice the highest flow can never be the smaller of the two in CalcCap, so returning it means
  // that the bleed sets no limit.
  const double unlimited = 2 * ValveCalc().Fm_dot_max;
  if (FKv_bleed <= 0)
    return unlimited;
  T3OrificeExpansionValve bleed;
  bleed.SetAExp({FA_bleed, 1, FA_bleed});
  bleed.SetCdExp({1, 1, 1});
  bleed.SetKv_100(FKv_bleed);
  bleed.SetIgnoreInletKv(false);
  // Fixes the subcooling ratio at 1, since the bleed carries vapour and has no liquid subcooling
  // to measure.
  bleed.SetForceEpsilon1Phase(true);

  TRefrigWrapper& w = RequireRefrig();
  const double pv = Calc().FP[1] * 1e5;
  const double x = w.XPH(pv, Calc().FH[1]);
  // Without vapour in the inlet there is nothing to bleed, and the division by x below would fail.
  if (!(x > 0))
    return unlimited;
  // The bleed is calculated as a plain three-orifice valve fed with saturated vapour, so this call
  // does not lead back into the float valve's own CalcCap.
  bleed.CalculateCapacity(&w, Calc().Fm_dot[1], 1 / w.VDewP(pv), Calc().FP[1], w.TDewP(pv), w.HDewP(pv), w.TBubP(pv),
                          Calc().FP[2], w.TBubP(Calc().FP[2] * 1e5));
  // The bleed must carry off all vapour, which is the share x of the total: 10 kg/h of vapour at x
  // 0.02 allows 500 kg/h through the valve.
  return bleed.m_dot_max() / x;
}

// ---- TSolenoidValve, TControlValve ---------------------------------------------------------------

TSolenoidValve::TSolenoidValve() { SetCanBeExpansionValve(false); }

std::unique_ptr<TSolenoidValve> TSolenoidValve::Create() { return std::make_unique<TSolenoidValve>(); }

template class TStored<TSolenoidValve, T3OrificeExpansionValve>;

std::unique_ptr<TControlValve> TControlValve::Create() { return std::make_unique<TControlValve>(); }

template class TStored<TControlValve, T3OrificeExpansionValve>;

}  // namespace trellisor
