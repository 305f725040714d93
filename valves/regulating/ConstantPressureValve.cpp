/*
 * Computes flow, capacity and opening of a pressure-regulating valve by taking the opening as a
 * plain share of the flow at full opening. With the epsilon model, CalcCap runs the orifice
 * calculation at opening 1 and then at 0 for the highest and lowest flows; CalcMdot sizes a wanted
 * flow with the Kv equations instead. Both store the highest flow in the shared ValveCalc record,
 * and CalcKvValue needs it there before it can turn an intermediate opening into a Kv.
 */
#include "valves/regulating/ConstantPressureValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "valves/regulating/OpeningSearch.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>

namespace trellisor {

std::unique_ptr<TConstantPressureValve> TConstantPressureValve::Create()
{
  return std::make_unique<TConstantPressureValve>();
}

template <class V>
void TConstantPressureValve::Fields(V&& Field)
{
  Field("PressureControl", &TConstantPressureValve::FPressureControl, cpcInlet);
}

template class TStored<TConstantPressureValve, TControlValve>;

double TConstantPressureValve::CalcKvValue(double OD)
{
  OD = std::clamp(OD, 0.0, 1.0);
  double kv = 0;
  if (SameValue(OD, 1)) {
    kv = FKv_100;
  } else if (!IsZero(OD)) {
    // Puts the inlet flow back at scope end, whatever the Kv call leaves in it.
    const TRestoredValues<1> restore({&Calc().Fm_dot[1]});
    kv = Kv(FFluidFlow, OD * ValveCalc().Fm_dot_max, GetDensity(Calc().FP[1]), Calc().FP[1], Calc().FP[2]);
  }
  ValveCalc().FKvCalculated = kv;
  return kv;
}

void TConstantPressureValve::LimitKvCalculated()
{
  ValveCalc().FKvCalculated = std::min(ValveCalc().FKvCalculated, FKv_100);
  ValveCalc().FKvCalculated = std::max(ValveCalc().FKvCalculated, FKv_min);
}

void TConstantPressureValve::CalcCap(bool CapAsMassFlow)
{
  if (!FEpsilonModel) {
    TControlValve::CalcCap(CapAsMassFlow);
    return;
  }
  ClearWarnings();
  FOpeningDegree = 1;
  PrepareOrificeKv();
  ValveCalc().Fm_dot_max = OrificeMassFlow();
  // At opening 0 CalcKvValue gives 0 and LimitKvCalculated lifts it to FKv_min, so this is the
  // lowest stable flow.
  FOpeningDegree = 0;
  PrepareOrificeKv();
  ValveCalc().Fm_dot_min = OrificeMassFlow();
  if (!(ValveCalc().Fm_dot_max > 0)) {
    ZeroCapacityResults();
    CheckCapacity();
    return;
  }
  SetCapacityPct(100 * Calc().Fm_dot[1] / ValveCalc().Fm_dot_max);
  const double minPct = 100 * ValveCalc().Fm_dot_min / ValveCalc().Fm_dot_max;
  if (IsZero(CapacityPct())) {
    NoFlowCapacityResults();
    FOpeningDegree = 0;
    return;
  }
  CapacityFromPct(CapAsMassFlow, minPct);
  if (CapacityPct() < 100) {
    // With flows of 1000 at most and 100 at least, minPct is 10; an inlet flow of 50 gives 5 %, is
    // reported unstable and still gets opening 0.05.
    if (minPct > CapacityPct()) {
      AddWarning(OpeningBelowMinimumWarning, CapacityPct(), minPct);
      ValveCalc().FValveState = vsUnstable;
    } else {
      ValveCalc().FValveState = vsPartlyopen;
    }
    FOpeningDegree = Calc().Fm_dot[1] / ValveCalc().Fm_dot_max;
  } else {
    FOpeningDegree = 1;
    ValveCalc().FValveState = vsOpen;
  }
  CheckCapacity();
}

void TConstantPressureValve::CalcMdot(double mWanted)
{
  if (IsZero(mWanted)) {
    NoFlowSizing();
    return;
  }
  TBasicValve::CalcMdot(mWanted);
  if (Choked())
    ValveCalc().Fm_dot_max = ValveCalc().FmDot_choked;
  ValveCalc().FKvCalculated =
    mWanted < ValveCalc().Fm_dot_max ? Kv(FFluidFlow, mWanted, Calc().FRho[1], Calc().FP[1], Calc().FP[2]) : FKv_100;
  CalcMinMaxCapacity();
  // Set again after the base sizing and the capacity calculation, so the record ends with the
  // wanted flow.
  Calc().Fm_dot[1] = mWanted;
  ValveCalc().FPossiblePL = ValveCalc().Fm_dot_min / mWanted * 100;
  FOpeningDegree = CapacityPct() < 100 ? mWanted / ValveCalc().Fm_dot_max : 1;
  CheckCapacity();
}

}  // namespace trellisor
