/*
 * Sizes a water valve: the heat to remove gives the water flow, and a root search over the opening
 * finds where the valve's Kv passes that flow. Calculate drives KvFromOpening for each trial and
 * keeps opening, Kv and flows as results. The offset is not stored but follows from the opening,
 * so whatever changes the opening changes it too.
 */
#include "valves/regulating/WaterValve.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RootFinders.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>
#include <cmath>

namespace trellisor {

std::unique_ptr<TWaterValve> TWaterValve::Create() { return std::make_unique<TWaterValve>(); }

template <class V>
void TWaterValve::Fields(V&& Field)
{
  Field("MaxOperatingTemp", &TWaterValve::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TWaterValve::FMinOperatingTemp, -273.15);
  Field("MaxWorkingPressureGauge", &TWaterValve::FMaxWorkingPressureGauge, 1000.0);
  Field("MaxOpeningDP", &TWaterValve::FMaxOpeningDP, 0.0);
  Field("MinSetPoint", &TWaterValve::FMinSetPoint, 0.0);
  Field("MaxSetPoint", &TWaterValve::FMaxSetPoint, 0.0);
  Field("Kv_min", &TWaterValve::FKv_min, 0.0);
  Field("Kv_100", &TWaterValve::FKv_100, 0.0);
  Field("OffsetMax", &TWaterValve::FOffsetMax, 0.0);
  Field("OffsetMin", &TWaterValve::FOffsetMin, 0.0);
  Field("OpeningCurve", &TWaterValve::FOpeningCurve, 0.0);
}

template class TStored<TWaterValve, TACComponent>;

int TWaterValve::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TWaterValve*>(&Right)) {
    const int result = CompareKv(FKv_100, right->FKv_100, AAscending);
    if (result != 0)
      return result;
  }
  return TACComponent::Compare(Right, AAscending);
}

void TWaterValve::SetOffset(double Value)
{
  // With an OffsetMax of 2 bar, 1 bar sets the opening to 0.5 and 3 bar is cut to 1.
  FOpeningDegree = IsZero(FOffsetMax) ? 0.85 : Value / FOffsetMax;
  if (FOpeningDegree > 1)
    FOpeningDegree = 1;
}

double TWaterValve::KvFromOpening(double x)
{
  if (x < 0)
    x = 0;
  const TOpeningCurve& c = FOpeningCurve;
  // Beyond full opening the valve is taken as opening on in proportion.
  const double ratio = x <= 1 ? c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * (c[4] + x * c[5])))) : x;
  // A fitted curve can dip below zero near the closed end, which would mean a negative Kv. Above
  // full opening 1.2 gives 12 for a Kv_100 of 10.
  FKvCalculated = std::max(FKv_100 * ratio, 0.0);
  return FKvCalculated;
}

void TWaterValve::Calculate(double Capacity, double T_in, double T_out, double Rho, double Cp, double DPValve)
{
  ClearWarnings();
  FT[1] = T_in + 273.15;
  FT[2] = T_out + 273.15;
  FOpeningDegree = 0.5;
  FDP = DPValve;
  FRho = Rho;
  const double dT = std::fabs(T_out - T_in);
  // Water without a density or heat capacity has no flow to search for.
  const bool water = Rho > 0 && (IsZero(dT) || Cp > 0);
  // Capacity over Cp times dT is in kg/s: 41800 W, 4180 J/(kg K) and 10 K give 1 kg/s, or 3600
  // kg/h.
  Fm_dot = water && !IsZero(dT) ? Capacity / (Cp * dT) * 3600 : 0;
  if (!water || !std::isfinite(Fm_dot)) {
    Fm_dot = 0;
    FV_dot = 0;
    AddError(NoOpeningError, NoValue, NoValue);
    return;
  }
  FV_dot = Fm_dot / Rho;

  if (IsZero(Fm_dot)) {
    // No water is needed: the valve stays closed. A search would have a tolerance of zero.
    FOpeningDegree = 0;
    FKvCalculated = 0;
  } else {
    double x = FOpeningDegree;
    // The tolerance is a thousandth of the flow: for 3600 kg/h, a Kv of 3.6 at 1 bar and 1000
    // kg/m3 passes about 3597 kg/h and is accepted within 3.6. The search has no bounds, so that
    // an undersized valve yields an opening above 1 and a warning instead of an error.
    const bool found = NewtonRaphson(
      x, 150, true, Fm_dot / 1000,
      [this](double Opening) {
        ClearWarnings();
        FOpeningDegree = Opening;
        return Fm_dot - 31.6 * KvFromOpening(Opening) * std::sqrt(FDP * FRho);
      },
      NoLowerBound, NoUpperBound);
    if (!found) {
      FOpeningDegree = 0.5;
      FKvCalculated = 0;
      AddError(NoOpeningError, NoValue, NoValue);
      return;
    }
    FOpeningDegree = x;
    // The last trial need not have been at x, so the Kv is worked out again for the opening that
    // is kept.
    KvFromOpening(x);
  }

  // The limits are checked after the search because each trial clears the warnings.
  if (GreaterWithTolerance(FDP, FMaxOpeningDP))
    AddWarning(WaterValvePressureDifferenceWarning, FDP, FMaxOpeningDP);
  if (FOpeningDegree > 1)
    AddWarning(FlowAboveMaximumWarning, NoValue, NoValue);
  if (Offset() < FOffsetMin)
    AddWarning(OffsetBelowMinimumWarning, Offset() * 1e5, FOffsetMin * 1e5);
}

}  // namespace trellisor
