/*
 * Sizes a valve by comparing the wanted mass flow with the compressible flow that Kv_100 passes
 * between the current pressures. The ratio gives the capacity in percent. Below 100 percent the
 * flow is turned into a needed Kv, and a search over the opening curve looks for the opening that
 * delivers it. The offset setters keep the lowest stable opening current, which the curve
 * evaluation uses for its warning and the sizing for its minimum flow.
 */
#include "valves/regulating/KnownDPControlValve.h"

#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "refrigerant/CO2DryIce.h"
#include "valves/regulating/OpeningSearch.h"
#include "valves/regulating/RegulatingData.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>

namespace trellisor {

std::unique_ptr<TKnownDPControlValve> TKnownDPControlValve::Create()
{
  return std::make_unique<TKnownDPControlValve>();
}

// The regulating data (RegulatingData.h) is stored with the DP_min getter as "OffsetMin" and DP_100
// as "OffsetMax", and loads into DP_min and DP_100; a copy takes the offsets through their setters.
template <class V>
void TKnownDPControlValve::Fields(V&& Field)
{
  // These four have no key of their own; their values are written through the regulating data
  // record below.
  Field(NotStored, &TKnownDPControlValve::FDefaultOffset);
  Field(NotStored, &TKnownDPControlValve::FMinSetpoint);
  Field(NotStored, &TKnownDPControlValve::FMaxSetpoint);
  Field(NotStored, &TKnownDPControlValve::FPressureControl);
  Field("", TCustomField{
              [](const TKnownDPControlValve& Valve, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                const TRegulatingData data{Valve.FDefaultOffset, Valve.FMinSetpoint, Valve.FMaxSetpoint,
                                           Valve.DP_min(),       Valve.FDP_100,      Valve.FPressureControl};
                TFieldList::Save(data, S, Sec, Id);
              },
              [](TKnownDPControlValve& Valve, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                TRegulatingData data;  // missing keys read 0 and cpcInlet
                TFieldList::Load(data, S, Sec, Id);
                Valve.FDefaultOffset = data.DefaultOffset;
                Valve.FMinSetpoint = data.MinSetpoint;
                Valve.FMaxSetpoint = data.MaxSetpoint;
                Valve.FDP_min = data.OffsetMin;
                Valve.FDP_100 = data.OffsetMax;
                Valve.FPressureControl = data.PressureControl;
              },
              [](TKnownDPControlValve& Valve, const TKnownDPControlValve& Source) {
                // Going through the setters also recomputes RelOffset_min and H_min in the copy.
                Valve.SetOffsetMax(Source.FOffsetMax);
                Valve.SetOffsetMin(Source.FOffsetMin);
              }});
}

// The instantiation stands here because the Fields template is defined in this file.
template class TStored<TKnownDPControlValve, TDirectOperatedControlValve>;

void TKnownDPControlValve::SetOffset(double Value)
{
  // With DP_100 at 0.6, an offset of 0.3 gives 0.5, while 0.9 gives 1.5 and is cut to 1.
  FOpeningDegree = IsZero(FOffsetMax) || IsZero(FDP_100) ? 1 : Value / FDP_100;
  if (FOpeningDegree > 1)
    FOpeningDegree = 1;
}

void TKnownDPControlValve::UpdateRelOffset_min()
{
  FRelOffset_min = IsZero(FDP_100) ? 0 : DP_min() / FDP_100;
  FH_min = FRelOffset_min;
}

void TKnownDPControlValve::SetOffsetMax(double Value)
{
  FOffsetMax = Value;
  UpdateRelOffset_min();
}

void TKnownDPControlValve::SetOffsetMin(double Value)
{
  FOffsetMin = Value;
  UpdateRelOffset_min();
}

double TKnownDPControlValve::CalcKvValue(double OD)
{
  OD = std::clamp(OD, 0.0, 1.0);
  double kv = 0;
  // Full opening bypasses the curve, so it yields exactly Kv_100 whatever the coefficients add up
  // to.
  if (SameValue(OD, 1)) {
    kv = FKv_100;
  } else if (!IsZero(OD)) {
    kv = std::max(std::min(FKv_100 * PolyHorner(5, FOpeningCurve.data(), OD), FKv_100), 0.0);
    if (OD < FRelOffset_min)
      AddWarning(OpeningBelowMinimumWarning, OD * 100, FRelOffset_min * 100);
  }
  ValveCalc().FKvCalculated = kv;
  return kv;
}

void TKnownDPControlValve::CalcCap(bool CapAsMassFlow)
{
  ClearWarnings();
  const double mIn = Calc().Fm_dot[1];
  // The Kv valve's flows open a valve that evaluates its opening characteristic.
  const double opening = OpeningDegree();
  const double mMax = TBasicValve::MassFlow(ffCompressible, FKv_100, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  // At exactly RelOffset_min the curve evaluation raises no warning.
  const double kvMin = IsZero(FRelOffset_min) ? Kv_min() : CalcKvValue(FRelOffset_min);
  const double mMin = TBasicValve::MassFlow(ffCompressible, kvMin, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  // Puts the wanted flow back as the inlet flow after the two trial flows.
  Calc().Fm_dot[1] = mIn;
  ValveCalc().Fm_dot_max = mMax;
  ValveCalc().Fm_dot_min = mMin;
  // Written as a negation so that a NaN flow also ends here, before the divisions below.
  if (!(ValveCalc().Fm_dot_max > 0)) {
    // A valve that passes nothing rests closed.
    ZeroCapacityResults();
    FOpeningDegree = 0;
    return;
  }
  // A wanted 50 kg/h against a maximum of 200 gives 25 percent.
  SetCapacityPct(100 * mIn / ValveCalc().Fm_dot_max);
  if (IsZero(CapacityPct())) {
    NoFlowCapacityResults();
    FOpeningDegree = 0;
    return;
  }
  CapacityFromPct(CapAsMassFlow, 100 * ValveCalc().Fm_dot_min / ValveCalc().Fm_dot_max);
  if (CapacityPct() >= 100) {
    FOpeningDegree = 1;
    return;
  }
  FKvWanted = TBasicValve::Kv(ffCompressible, mIn, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  // Without an opening curve the opening stays as it was.
  if (std::all_of(FOpeningCurve.begin(), FOpeningCurve.end(), [](double C) { return C == 0; })) {
    FOpeningDegree = opening;
    return;
  }
  double x = 0;
  // The residual is needed Kv minus Kv at the trial opening. Clearing first keeps warnings of
  // earlier trials from piling up.
  const bool found = SearchOpening(KnownDPCapacitySearch, mIn, x, [this](double Opening) {
    ClearWarnings();
    return FKvWanted - CalcKvValue(Opening);
  });
  // CalcKvValue clamps its argument, so a result outside 0..1 would not be a real opening.
  if (found && x >= 0 && x <= 1) {
    FOpeningDegree = x;
  } else {
    FOpeningDegree = 0;
    AddError(NoOpeningError, NoValue, NoValue);
  }
}

// Differs from its base only in class name; sizing and offsets are inherited.
std::unique_ptr<THotGasBypassValve> THotGasBypassValve::Create() { return std::make_unique<THotGasBypassValve>(); }

template class TStored<THotGasBypassValve, TKnownDPControlValve>;

}  // namespace trellisor
