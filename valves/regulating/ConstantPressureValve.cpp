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

void TConstantPressureValve::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                           const std::string& Key) const
{
  TControlValve::SaveToStorage(AStorage, Section, Key);
  TFieldList::Save(*this, AStorage, Section, Key);
}

void TConstantPressureValve::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                             const std::string& Key)
{
  TControlValve::LoadFromStorage(AStorage, Section, Key);
  TFieldList::Load(*this, AStorage, Section, Key);
}

void TConstantPressureValve::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  TControlValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TConstantPressureValve*>(&AComponent))
    TFieldList::Assign(*this, *source);
}

std::unique_ptr<TFrigontaComponent> TConstantPressureValve::CreateCopy() const { return CloneOf(*this); }

double TConstantPressureValve::CalcKvValue(double OD)
{
  OD = std::clamp(OD, 0.0, 1.0);
  double kv = 0;
  if (SameValue(OD, 1)) {
    kv = FKv_100;
  } else if (!IsZero(OD)) {
    const TRestoredValues<1> restore({&Fm_dot[1]});
    kv = Kv(FFluidFlow, OD * Fm_dot_max, GetDensity(FP[1]), FP[1], FP[2]);
  }
  FKvCalculated = kv;
  return kv;
}

void TConstantPressureValve::LimitKvCalculated()
{
  FKvCalculated = std::min(FKvCalculated, FKv_100);
  FKvCalculated = std::max(FKvCalculated, FKv_min);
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
  Fm_dot_max = OrificeMassFlow();
  FOpeningDegree = 0;
  PrepareOrificeKv();
  Fm_dot_min = OrificeMassFlow();
  if (!(Fm_dot_max > 0)) {
    ZeroCapacityResults();
    CheckCapacity();
    return;
  }
  SetCapacityPct(100 * Fm_dot[1] / Fm_dot_max);
  const double minPct = 100 * Fm_dot_min / Fm_dot_max;
  if (IsZero(CapacityPct())) {
    NoFlowCapacityResults();
    FOpeningDegree = 0;
    return;
  }
  CapacityFromPct(CapAsMassFlow, minPct);
  if (CapacityPct() < 100) {
    if (minPct > CapacityPct()) {
      AddWarning(OpeningBelowMinimumWarning, CapacityPct(), minPct);
      FValveState = vsUnstable;
    } else {
      FValveState = vsPartlyopen;
    }
    FOpeningDegree = Fm_dot[1] / Fm_dot_max;
  } else {
    FOpeningDegree = 1;
    FValveState = vsOpen;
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
    Fm_dot_max = FmDot_choked;
  FKvCalculated = mWanted < Fm_dot_max ? Kv(FFluidFlow, mWanted, FRho[1], FP[1], FP[2]) : FKv_100;
  CalcMinMaxCapacity();
  Fm_dot[1] = mWanted;
  FPossiblePL = Fm_dot_min / mWanted * 100;
  FOpeningDegree = CapacityPct() < 100 ? mWanted / Fm_dot_max : 1;
  CheckCapacity();
}

}  // namespace trellisor
