/*
 * Turns an opening into a Kv and searches the opening that passes a given flow or leaves a given
 * outlet pressure, for two valve types. In the first type the flow operations evaluate CalcKvValue
 * at the current opening, limit the result and hand it to the Kv equations of TBasicValve.
 * Capacity and sizing first determine the highest and lowest flow, which decide whether a root
 * search is needed at all. Trial openings overwrite FOpeningDegree and the ValveCalc record, so
 * these searches end by writing the final opening. The second type brings its own curve, mass flow
 * and capacity calculation and inherits the rest.
 */
#include "valves/regulating/ControlValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FloatCompare.h"
#include "refrigerant/CO2DryIce.h"
#include "valves/regulating/OpeningSearch.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>

namespace trellisor {

// ---- TDirectOperatedControlValve: data ----------------------------------------------------------

std::unique_ptr<TDirectOperatedControlValve> TDirectOperatedControlValve::Create()
{
  return std::make_unique<TDirectOperatedControlValve>();
}

template <class V>
void TDirectOperatedControlValve::Fields(V&& Field)
{
  Field("DefaultOpening", &TDirectOperatedControlValve::FDefaultOpening, 0.0);
  Field("MaxSpindleTurns", &TDirectOperatedControlValve::FMaxSpindleTurns, 0.0);
  Field("InitialSpindleTurns", &TDirectOperatedControlValve::FInitialSpindleTurns, 0.0);
  Field("H_min", &TDirectOperatedControlValve::FH_min, 0.0);
}

// Fields is a template defined in this file, so the storage code that uses it has to be
// instantiated here; the header declares it extern.
template class TStored<TDirectOperatedControlValve, TControlValve>;

// The cached flows belong to the valve data they were computed with: a load or a copy from any
// source forgets them.
void TDirectOperatedControlValve::AfterLoad()
{
  // Made() is asked first so that loading a valve that has never calculated does not create the
  // cache. Resetting the states is enough to force a new search, because CachedFlow compares them
  // before it returns a stored flow.
  if (FFlowCache.Made()) {
    FFlowCache.Use().Min.Properties = {};
    FFlowCache.Use().Max.Properties = {};
  }
}

void TDirectOperatedControlValve::Assign(const TFrigontaComponent& AComponent)
{
  TStored::Assign(AComponent);
  AfterLoad();
}

int TDirectOperatedControlValve::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  // Kv_100 decides first between two direct-operated valves; an equal Kv or a valve of another
  // class falls through to the base comparison.
  if (const auto* right = dynamic_cast<const TDirectOperatedControlValve*>(&Right)) {
    const int result = CompareKv(FKv_100, right->FKv_100, AAscending);
    if (result != 0)
      return result;
  }
  return TControlValve::Compare(Right, AAscending);
}

// ---- TDirectOperatedControlValve: opening, Kv and spindle turns ---------------------------------

void TDirectOperatedControlValve::UpdateSpindleTurns(double OD)
{
  // With 1 initial and 9 maximum turns, opening 0.5 gives 1 + 8 * 0.5 = 5 turns.
  FSpindleTurns = FInitialSpindleTurns + (FMaxSpindleTurns - FInitialSpindleTurns) * OD;
}

void TDirectOperatedControlValve::SetSpindleTurns(double Value)
{
  FSpindleTurns = Value;
  if (FSpindleTurns > FMaxSpindleTurns)
    FSpindleTurns = FMaxSpindleTurns;
  // Applied after the upper limit, so the initial turns win if the two limits are set in reverse
  // order.
  if (FSpindleTurns < FInitialSpindleTurns)
    FSpindleTurns = FInitialSpindleTurns;
  const double travel = FMaxSpindleTurns - FInitialSpindleTurns;
  if (!IsZero(travel))
    FOpeningDegree = (FSpindleTurns - FInitialSpindleTurns) / travel;
}

double TDirectOperatedControlValve::CalcKvValue(double OD)
{
  double kv = 0;
  // The end points bypass the curve: full opening gives exactly Kv_100 whatever the coefficients
  // add up to, and a closed valve gives 0 even if the curve has a constant term.
  if (SameValue(OD, 1)) {
    kv = FKv_100;
    FSpindleTurns = FMaxSpindleTurns;
  } else {
    if (!IsZero(OD)) {
      kv = FKv_100 * PolyHorner(5, FOpeningCurve.data(), OD);
      if (OD < FH_min)
        AddWarning(OpeningBelowMinimumWarning, OD * 100, FH_min * 100);
    }
    UpdateSpindleTurns(OD);
  }
  ValveCalc().FKvCalculated = kv;
  return kv;
}

void TDirectOperatedControlValve::LimitKvCalculated()
{
  if (FSpindleTurns < FInitialSpindleTurns)
    FSpindleTurns = FInitialSpindleTurns;
  // A polynomial can leave 0..Kv_100 between its end points, which is why the flow operations call
  // this right after CalcKvValue.
  ValveCalc().FKvCalculated = std::min(ValveCalc().FKvCalculated, FKv_100);
  if (ValveCalc().FKvCalculated < 0)
    ValveCalc().FKvCalculated = 0;
}

double TDirectOperatedControlValve::Kv_min() const
{
  // The evaluation restores what it changes, so the getter stays a reading.
  auto& self = const_cast<TDirectOperatedControlValve&>(*this);
  const TRestoredValues<2> restore({&self.FSpindleTurns, &self.ValveCalc().FKvCalculated});
  // Evaluated exactly at FH_min, so the strict comparison in CalcKvValue adds no warning.
  return self.CalcKvValue(FH_min);
}

// ---- TDirectOperatedControlValve: flow operations at the current opening ------------------------

double TDirectOperatedControlValve::MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2)
{
  // The two calls communicate through FKvCalculated: the first writes it and the second corrects
  // it in place. The field, not the return value, must therefore be passed on.
  CalcKvValue(OpeningDegree());
  LimitKvCalculated();
  FCheckPartlyOpen = false;
  return TBasicValve::MassFlow(AFluidFlow, ValveCalc().FKvCalculated, ARho, P_1, P_2);
}

double TDirectOperatedControlValve::Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  CalcKvValue(OpeningDegree());
  LimitKvCalculated();
  return TBasicValve::Pout(AFluidFlow, ValveCalc().FKvCalculated, Am_dot, ARho, P_1);
}

double TDirectOperatedControlValve::Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2)
{
  CalcKvValue(OpeningDegree());
  LimitKvCalculated();
  return TBasicValve::Pin(AFluidFlow, ValveCalc().FKvCalculated, Am_dot, ARho, P_2);
}

double TDirectOperatedControlValve::DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  CalcKvValue(OpeningDegree());
  LimitKvCalculated();
  return TBasicValve::DP(AFluidFlow, ValveCalc().FKvCalculated, Am_dot, ARho, P_1);
}

void TDirectOperatedControlValve::CalcPout()
{
  Calc().FP[2] = Pout(FFluidFlow, Calc().Fm_dot[1], Calc().FRho[1], Calc().FP[1]);
  ValidatePout();
}

void TDirectOperatedControlValve::CalcPin()
{
  // The density is the outlet one, unlike in CalcPout, since the inlet state is what is being
  // looked for.
  Calc().FP[1] = Pin(FFluidFlow, Calc().Fm_dot[1], Calc().FRho[2], Calc().FP[2]);
  ValidatePin();
}

// ---- TDirectOperatedControlValve: cached flows --------------------------------------------------

TStoredProperties TDirectOperatedControlValve::CurrentState() const
{
  return {Calc().FRho[1], Calc().FP[1], Calc().FT[1], Calc().FH[1], Calc().FTBub[1], Calc().FP[2], Calc().FTBub[2]};
}

bool TDirectOperatedControlValve::SameState(const TStoredProperties& A, const TStoredProperties& B)
{
  // Compared with a tolerance, so that rounding noise does not start a new search.
  return SameValue(A.Rho_1, B.Rho_1) && SameValue(A.P_1, B.P_1) && SameValue(A.T_1, B.T_1) && SameValue(A.H_1, B.H_1) &&
         SameValue(A.TBub_1, B.TBub_1) && SameValue(A.P_2, B.P_2) && SameValue(A.TBub_2, B.TBub_2);
}

TValveArray TDirectOperatedControlValve::SearchedCoefficients() const
{
  return {FIgnoreInletKv ? 0 : FKvExp[0], FKvExp[1], FKvExp[2]};
}

double TDirectOperatedControlValve::CachedFlow(double OD, TCachedFlow& AFlow)
{
  const TStoredProperties state = CurrentState();
  FOpeningDegree = OD;
  // The order matters: PrepareOrificeKv derives FKvExp from the opening just set, and only then
  // can the coefficients be compared with the cached ones. The opening stays at OD afterwards,
  // also when the cached flow is returned.
  PrepareOrificeKv();
  const TValveArray coefficients = SearchedCoefficients();
  const bool sameCoefficients = std::equal(coefficients.begin(), coefficients.end(), AFlow.Coefficients.begin(),
                                           [](double A, double B) { return SameValue(A, B); });
  if (!SameState(AFlow.Properties, state) || !sameCoefficients) {
    AFlow.Stored = OrificeMassFlow();
    // Only a flow that was found belongs to the state.
    AFlow.Properties = state;
    AFlow.Coefficients = coefficients;
  }
  return AFlow.Stored;
}

double TDirectOperatedControlValve::CachedMaxFlow() { return CachedFlow(1, FFlowCache.Use().Max); }

double TDirectOperatedControlValve::CachedMinFlow() { return CachedFlow(FH_min, FFlowCache.Use().Min); }

// ---- TDirectOperatedControlValve: sizing --------------------------------------------------------

double TDirectOperatedControlValve::FlowBelowH_min(double x, double mMin) const { return x / FH_min * mMin; }

void TDirectOperatedControlValve::CloseOpeningSearch(double x, bool WithSpindleTurns)
{
  FOpeningDegree = x;
  // Written as a negated range so that NaN is refused too. A root slightly outside is tolerated:
  // 1.005 is clamped to 1 below, while 1.02 becomes opening 0 with an error.
  if (!(x >= OpeningLowerLimit && x <= OpeningUpperLimit)) {
    FOpeningDegree = 0;
    AddError(NoOpeningError, NoValue, NoValue);
  }
  FOpeningDegree = std::clamp(FOpeningDegree, 0.0, 1.0);
  if (WithSpindleTurns)
    UpdateSpindleTurns(FOpeningDegree);
  if (FH_min > FOpeningDegree)
    AddWarning(OpeningBelowMinimumWarning, FOpeningDegree * 100, FH_min * 100);
}

void TDirectOperatedControlValve::OpeningSearchFailed()
{
  FOpeningDegree = 0;
  AddError(NoOpeningError, NoValue, NoValue);
  UpdateSpindleTurns(0);
}

void TDirectOperatedControlValve::NoFlowResult()
{
  NoFlowCapacityResults();
  FOpeningDegree = 0;
  UpdateSpindleTurns(0);
}

void TDirectOperatedControlValve::SizeOpening(double MinPct, const TOpeningSearch& Search,
                                              const TResidualFunction& Residual)
{
  if (CapacityPct() >= 100) {
    FOpeningDegree = 1;
    UpdateSpindleTurns(1);
  } else if (CapacityPct() < MinPct) {
    // With FH_min 0.1, a lowest flow of 100 and a highest of 1000, an inlet flow of 50 is 5 % and
    // below MinPct 10. The opening is then 0.1 * 50 / 100 = 0.05, without a search.
    FOpeningDegree = FH_min * Calc().Fm_dot[1] / ValveCalc().Fm_dot_min;
    UpdateSpindleTurns(FOpeningDegree);
    AddWarning(OpeningBelowMinimumWarning, FOpeningDegree * 100, FH_min * 100);
  } else {
    // The inlet flow now lies between the flows at FH_min and at full opening, so a continuous
    // flow curve has a root in between.
    double x = 0;
    if (SearchOpening(Search, Calc().Fm_dot[1], x, Residual))
      CloseOpeningSearch(x);
    else
      OpeningSearchFailed();
  }
  CheckCapacity();
}

void TDirectOperatedControlValve::CalcCap(bool CapAsMassFlow)
{
  if (!FEpsilonModel) {
    TControlValve::CalcCap(CapAsMassFlow);
    return;
  }
  ClearWarnings();
  // Both calls leave FOpeningDegree at the opening they tried, so every path below has to set it
  // anew.
  ValveCalc().Fm_dot_max = CachedMaxFlow();
  ValveCalc().Fm_dot_min = CachedMinFlow();
  if (!(ValveCalc().Fm_dot_max > 0)) {
    // A valve that passes nothing rests closed.
    ZeroCapacityResults();
    FOpeningDegree = 0;
    UpdateSpindleTurns(0);
    CheckCapacity();
    return;
  }
  SetCapacityPct(100 * Calc().Fm_dot[1] / ValveCalc().Fm_dot_max);
  const double minPct = 100 * ValveCalc().Fm_dot_min / ValveCalc().Fm_dot_max;
  // Must come before CapacityFromPct, which can divide by CapacityPct.
  if (IsZero(CapacityPct())) {
    NoFlowResult();
    return;
  }
  CapacityFromPct(CapAsMassFlow, minPct);
  SizeOpening(minPct, ControlValveCapacitySearch, [this](double Opening) {
    // Drops the messages of the previous trial. Messages about the final opening are added only
    // after the search, so they survive.
    ClearWarnings();
    FOpeningDegree = Opening;
    PrepareOrificeKv();
    // Below FH_min the flow falls linearly to 0 and meets the orifice flow at FH_min, which keeps
    // the residual continuous. The test for FH_min above 0 prevents a division by zero when a
    // trial opening is negative.
    Fm_calc = FH_min > Opening && FH_min > 0 ? FlowBelowH_min(Opening, ValveCalc().Fm_dot_min) : OrificeMassFlow();
    return Calc().Fm_dot[1] - Fm_calc;
  });
}

void TDirectOperatedControlValve::CalcMdot(double mWanted)
{
  if (IsZero(mWanted)) {
    NoFlowSizing();
    UpdateSpindleTurns(0);
    return;
  }
  TBasicValve::CalcMdot(mWanted);
  // Stored before SizeOpening, because the residual reads the wanted flow from here.
  Calc().Fm_dot[1] = mWanted;
  CalcMinMaxCapacity();
  SizeOpening(100 * ValveCalc().Fm_dot_min / ValveCalc().Fm_dot_max, ControlValveMassFlowSearch,
              [this](double Opening) {
                ClearWarnings();
                const double mIn = Calc().Fm_dot[1];
                const double mMin = ValveCalc().Fm_dot_min;
                // The Kv equations may write these flows; restoring them after each trial lets the
                // next trial and SizeOpening see the wanted flow and the limits unchanged.
                const TRestoredValues<3> restore({&Calc().Fm_dot[1], &ValveCalc().Fm_dot_min, &ValveCalc().Fm_dot_max});
                FOpeningDegree = Opening;
                const double kv = CalcKvValue(Opening);
                Fm_calc = FH_min > Opening && FH_min > 0
                            ? FlowBelowH_min(Opening, mMin)
                            : TBasicValve::MassFlow(FFluidFlow, kv, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
                return mIn - Fm_calc;
              });
}

double TDirectOperatedControlValve::CalcOpeningDegree(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1,
                                                      double P_2)
{
  StartOutletSearch(m_dot, Rho, P_1, P_2);
  double x = 0;
  // The search moves the valve through the second callback and reads the outlet pressure through
  // the first. Pout works out the Kv from FOpeningDegree, so a trial opening takes effect without
  // being passed along.
  const TOutletOpening outcome = SearchOutletOpening(
    *this, ControlValveOutletSearch, m_dot, P_2, x, [&] { return Pout(AFluidFlow, m_dot, Rho, P_1); },
    [this](double Opening) {
      FOpeningDegree = Opening;
      UpdateSpindleTurns(Opening);
    });
  if (outcome == TOutletOpening::Unreachable)
    return 1;
  if (outcome == TOutletOpening::NotFound)
    return 0;
  // Reached only with an opening found: the requested pressure replaces whatever the trials left
  // as outlet pressure.
  Calc().FP[2] = P_2;
  return x;
}

// ---- TYUZControlValve ----------------------------------------------------------------------------

std::unique_ptr<TYUZControlValve> TYUZControlValve::Create() { return std::make_unique<TYUZControlValve>(); }

template <class V>
void TYUZControlValve::Fields(V&& Field)
{
  Field("FYUZOpeningCurve", &TYUZControlValve::FYUZOpeningCurve, 0.0);
  Field("EqnType", &TYUZControlValve::FEqnType, 0);
}

template class TStored<TYUZControlValve, TDirectOperatedControlValve>;

double TYUZControlValve::CalcKvValue(double OD)
{
  double kv = FKv_100;
  // Opening 0 goes through the curve as well, so a nonzero c[0] gives a Kv even when closed.
  if (!SameValue(OD, 1)) {
    // An opening of 0.4 enters as 0.4 for type 4 and as 40 otherwise; type 3 then squares it to
    // 1600.
    const double y = FEqnType == 4 ? OD : 100 * OD;
    const TYUZOpeningCurve& c = FYUZOpeningCurve;
    double ratio = 0;
    // The even coefficients up to c[6] form the numerator and the odd ones up to c[7] the
    // denominator, whose constant term is fixed at 1.
    if (FEqnType == 3) {
      const double b = y * y;
      ratio =
        CheckedDivide(c[0] + b * (c[2] + b * (c[4] + b * c[6])), 1 + b * (c[1] + b * (c[3] + b * (c[5] + b * c[7]))));
    } else {
      ratio = PolyHorner(20, c.data(), y);
    }
    kv = FKv_100 * ratio;
  }
  ValveCalc().FKvCalculated = kv;
  return kv;
}

double TYUZControlValve::MassFlow(TFluidFlow /*AFluidFlow*/, double ARho, double P_1, double P_2)
{
  // The arguments replace the pressures and density in the Calc record and stay there after the
  // call.
  Calc().FP[1] = P_1;
  Calc().FP[2] = P_2;
  Calc().FRho[1] = ARho;
  // Kv 1, 1000 kg/m3 and 10 bar give 31.6 * sqrt(10000) = 3160 kg/h.
  return 31.6 * CalcKvValue(OpeningDegree()) * CheckedSqrt((Calc().FP[1] - Calc().FP[2]) * Calc().FRho[1]);
}

void TYUZControlValve::CalcCap(bool CapAsMassFlow)
{
  // A flow against the pressure difference has no root: EInvalidOp.
  const double r = CheckedSqrt((Calc().FP[1] - Calc().FP[2]) * Calc().FRho[1]);
  ClearWarnings();
  ValveCalc().Fm_dot_max = 31.6 * FKv_100 * r;
  // The clamp keeps the lowest flow within 0 and the highest flow even where the curve at FH_min
  // leaves that range; a zero Kv_100 must not be divided by.
  const double kvMinRatio = IsZero(FKv_100) ? 0 : std::clamp(CalcKvValue(FH_min) / FKv_100, 0.0, 1.0);
  ValveCalc().Fm_dot_min = 31.6 * kvMinRatio * FKv_100 * r;
  if (!(ValveCalc().Fm_dot_max > 0)) {
    ZeroCapacityResults();
    FOpeningDegree = 0;
    CheckCapacity();
    return;
  }
  SetCapacityPct(100 * Calc().Fm_dot[1] / ValveCalc().Fm_dot_max);
  if (IsZero(CapacityPct())) {
    NoFlowCapacityResults();
    FOpeningDegree = 0;
    return;
  }
  CapacityFromPct(CapAsMassFlow, 100 * ValveCalc().Fm_dot_min / ValveCalc().Fm_dot_max);

  // Openings below FH_min are searched too, not scaled as in SizeOpening; CloseOpeningSearch then
  // adds the warning.
  if (CapacityPct() < 100) {
    // The flow equation solved for Kv: a flow of 1580 with r 100 needs Kv 0.5. r is above 0 here
    // because Fm_dot_max is. The residual can then compare Kv values directly.
    FKvWanted = Calc().Fm_dot[1] / (31.6 * r);
    double x = 0;
    const bool found = SearchOpening(YUZCapacitySearch, Calc().Fm_dot[1], x, [this](double Opening) {
      ClearWarnings();
      return FKvWanted - CalcKvValue(Opening);
    });
    if (found) {
      CloseOpeningSearch(x, false);
    } else {
      FOpeningDegree = 0;
      AddError(NoOpeningError, NoValue, NoValue);
    }
  } else {
    FOpeningDegree = 1;
  }
  CheckCapacity();
}

}  // namespace trellisor
