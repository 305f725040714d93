/*
 * Gives filters the behaviour of a Kv valve and adds a second pressure-drop law for driers. The
 * flow and pressure operations of TFilterDrier first ask UsesKv: with a Kv they go to TBasicValve,
 * otherwise FilterDrierDP works out the drop from two coefficients, or MassFlow raises. That law's
 * callers take the viscosity from the shared calculation state, so Fmu must be set before they
 * run. Drying capacities are computed apart from this, from refrigerant data and the drier's own
 * core weight and drying factor.
 */
#include "platform/Error.h"
#include "valves/passive/Filter.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FloatCompare.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

namespace trellisor {

namespace {

// kg of refrigerant in NetVolume litres at the mean of the two densities (kg/m3).
double HeldCharge(double NetVolume, const TComponentProperties& Rho)
{
  // Dividing by 1000 turns litres into m3: 2 litres between densities 1000 and 200 hold 0.002 *
  // 1200 / 2 = 1.2 kg.
  return NetVolume / 1000 * (Rho[1] + Rho[2]) / 2;
}

// Below this Kv_100 (m3/h) a drier is rated by its two coefficients.
constexpr double NoKv = 1e-4;

}  // namespace

// ---- TFilter -----------------------------------------------------------------------------------

std::unique_ptr<TFilter> TFilter::Create() { return std::make_unique<TFilter>(); }

template <class V>
void TFilter::Fields(V&& Field)
{
  Field("Mesh", &TFilter::FMesh, 0.0);
}

// The header's extern declaration stops other units from instantiating this base implicitly, and
// Fields has its body only here, so without this line the storage members would be missing at link
// time.
template class TStored<TFilter, TBasicValve>;

// ---- TFilterBurnout ----------------------------------------------------------------------------

std::unique_ptr<TFilterBurnout> TFilterBurnout::Create() { return std::make_unique<TFilterBurnout>(); }

template <class V>
void TFilterBurnout::Fields(V&& Field)
{
  Field("AcidCapacity", &TFilterBurnout::FAcidCapacity, 0.0);
  Field("NetVolume", &TFilterBurnout::FNetVolume, 0.0);
  Field("NoOfCore", &TFilterBurnout::FNoOfCore, 0);
  Field("CoreType", &TFilterBurnout::FCoreType, "");
}

template class TStored<TFilterBurnout, TFilter>;

double TFilterBurnout::Charge() const { return HeldCharge(FNetVolume, Rho()); }

// ---- TFilterDrier ------------------------------------------------------------------------------

std::unique_ptr<TFilterDrier> TFilterDrier::Create() { return std::make_unique<TFilterDrier>(); }

// A load keeps a value whose key is missing.
template <class V>
void TFilterDrier::Fields(V&& Field)
{
  Field("k1", &TFilterDrier::Fk1);
  Field("k2", &TFilterDrier::Fk2);
  Field("DryingFactor", &TFilterDrier::FDryingFactor);
  Field("CoreWeight", &TFilterDrier::FCoreWeight);
  Field("AcidCapacity", &TFilterDrier::FAcidCapacity);
  Field("NetVolume", &TFilterDrier::FNetVolume);
  Field("NoOfCore", &TFilterDrier::FNoOfCore);
  Field("CoreType", &TFilterDrier::FCoreType);
}

template class TStored<TFilterDrier, TBasicValve>;

double TFilterDrier::Charge() const { return HeldCharge(FNetVolume, Rho()); }

// The comparison is strict: a Kv_100 of exactly 1e-4 still selects the coefficients.
bool TFilterDrier::UsesKv() const { return Kv_100() > NoKv; }

// Only ffIncompressible counts as liquid here; ffTwoPhaseHomogeneous gets the stored value, unlike
// in TCheckValve.
double TFilterDrier::DP_min() const { return FFluidFlow == ffIncompressible ? DP_0() : DP_minDB(); }

double TFilterDrier::Kv_min() const { return FFluidFlow == ffIncompressible ? Kv_minDB() / 1000 : Kv_minDB(); }

double TFilterDrier::FilterDrierDP(double mu, double Rho, double m_dot)
{
  ClearWarnings();
  const double d = FID[1];
  const double ms = m_dot / 3600;
  // Multiplied out, the law is ms * (8 k1 ms / (pi d) + 2 k2 mu) / (pi rho d^3): k2 and the
  // viscosity scale the part linear in flow, k1 the quadratic part.
  const double g = CheckedDivide(8 * Fk1 * ms, std::numbers::pi * d) + Fk2 * mu;
  const double f = Fk2 * mu;
  double dp = CheckedDivide(g * g - f * f, 8 * Fk1 * Rho * d * d) / 1e5;
  // Overflowing squares can leave an infinity or a NaN. A NaN would slip past the sign test below,
  // so it has to be caught first.
  if (!std::isfinite(dp))
    throw EInvalidOp();
  // A negative flow can give a negative drop; it is reported as no drop, which also keeps a
  // negative value out of the square root.
  if (dp < 0)
    dp = 0;
  // The Kv that would give the same drop: 3160 kg/h at density 1000 and 0.1 bar gives 3160 / (31.6
  // * 10) = 10. The zero test avoids dividing by a vanished drop.
  ValveCalc().FKvCalculated = IsZero(dp) ? 0 : m_dot / (31.6 * std::sqrt(Rho * dp));
  return dp;
}

double TFilterDrier::MassFlow(TFluidFlow AFluidFlow, double, double ARho, double P_1, double P_2)
{
  if (!UsesKv())
    throw ETrellisorError("TFilterDrier.MassFlow");
  return TBasicValve::MassFlow(AFluidFlow, Kv_100(), ARho, P_1, P_2);
}

double TFilterDrier::MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2)
{
  if (!UsesKv())
    throw ETrellisorError("TFilterDrier.MassFlow");
  return TBasicValve::MassFlow(AFluidFlow, ARho, P_1, P_2);
}

double TFilterDrier::Pout(TFluidFlow AFluidFlow, double, double Am_dot, double ARho, double P_1)
{
  return DrierPressure(1, AFluidFlow, Kv_100(), Am_dot, ARho, P_1);
}

double TFilterDrier::Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  // Passing nullopt picks the base overload that takes no Kv, rather than forcing Kv_100 on it.
  return DrierPressure(1, AFluidFlow, std::nullopt, Am_dot, ARho, P_1);
}

double TFilterDrier::Pin(TFluidFlow AFluidFlow, double, double Am_dot, double ARho, double P_2)
{
  return DrierPressure(2, AFluidFlow, Kv_100(), Am_dot, ARho, P_2);
}

double TFilterDrier::Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2)
{
  return DrierPressure(2, AFluidFlow, std::nullopt, Am_dot, ARho, P_2);
}

double TFilterDrier::DrierPressure(int Side, TFluidFlow AFluidFlow, std::optional<double> Kv_value, double Am_dot,
                                   double ARho, double APressure)
{
  if (UsesKv()) {
    if (Side == 1)
      return Kv_value ? TBasicValve::Pout(AFluidFlow, *Kv_value, Am_dot, ARho, APressure)
                      : TBasicValve::Pout(AFluidFlow, Am_dot, ARho, APressure);
    return Kv_value ? TBasicValve::Pin(AFluidFlow, *Kv_value, Am_dot, ARho, APressure)
                    : TBasicValve::Pin(AFluidFlow, Am_dot, ARho, APressure);
  }
  // The coefficient law's drop taken from the given side: the flow is always the inlet's.
  ClearWarnings();
  // The setters below receive only the drop, so the flow, density and known pressure must be in
  // the state before they run.
  Calc().Fm_dot[1] = Am_dot;
  Calc().FRho[Side] = ARho;
  Calc().FP[Side] = APressure;
  const double dp = 1e5 * FilterDrierDP(Calc().Fmu, ARho, Am_dot);
  if (Side == 1)
    SetPoutFromDP(dp);
  else
    SetPinFromDP(dp);
  // 3 - Side is the opposite end: 2 when the inlet was given, 1 when the outlet was.
  return Calc().FP[3 - Side];
}

double TFilterDrier::DP(TFluidFlow AFluidFlow, double, double Am_dot, double ARho, double P_1)
{
  if (UsesKv())
    return TBasicValve::DP(AFluidFlow, Kv_100(), Am_dot, ARho, P_1);
  // Unlike Pout and Pin, this leaves the flow, density and pressures held in the state untouched,
  // and P_1 has no influence.
  return FilterDrierDP(Calc().Fmu, ARho, Am_dot);
}

double TFilterDrier::DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  if (UsesKv())
    return TBasicValve::DP(AFluidFlow, Am_dot, ARho, P_1);
  return FilterDrierDP(Calc().Fmu, ARho, Am_dot);
}

double TFilterDrier::Kv(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1, double P_2)
{
  if (UsesKv())
    return TBasicValve::Kv(AFluidFlow, Am_dot, ARho, P_1, P_2);
  // Called for its side effect: the drop is discarded and the equivalent Kv it stored is returned.
  // P_1 and P_2 play no part on this path.
  FilterDrierDP(Calc().Fmu, ARho, Am_dot);
  return ValveCalc().FKvCalculated;
}

void TFilterDrier::CalcPout()
{
  if (UsesKv()) {
    TBasicValve::CalcPout();
    return;
  }
  ClearWarnings();
  // FilterDrierDP answers in bar and the setter is handed Pa, hence the factor 1e5.
  SetPoutFromDP(1e5 * FilterDrierDP(Calc().Fmu, Calc().FRho[1], Calc().Fm_dot[1]));
}

void TFilterDrier::CalcPin()
{
  if (UsesKv()) {
    TBasicValve::CalcPin();
    return;
  }
  ClearWarnings();
  // Working back from the outlet, the law uses the outlet density, while the flow still comes from
  // entry 1.
  SetPinFromDP(1e5 * FilterDrierDP(Calc().Fmu, Calc().FRho[2], Calc().Fm_dot[1]));
}

void TFilterDrier::DryingCapacity(const TNorveltRefrigerant& DFRefrigerant, double MaxPPMWater, double& WaterCap,
                                  double& RefrigCap) const
{
  // Cleared first, so the early return and a failing division both leave zeros rather than results
  // of an earlier refrigerant.
  WaterCap = 0;
  RefrigCap = 0;
  if (!DFRefrigerant.HasWaterSolubiltyData())
    return;
  // The final water content as a percentage of the solubility: 10 ppm against 500 ppm gives 2,
  // whose natural logarithm enters the capacity.
  const double r = DFRefrigerant.FinalPPMARI() / MaxPPMWater * 100;
  const double water =
    (DFRefrigerant.k1_drying() + DFRefrigerant.k2_drying() * std::log(r)) * FDryingFactor * FCoreWeight / 100;
  // Kept in a local until the division has succeeded, so the two outputs are set together or not
  // at all. A water capacity of 10 with contents falling from 1050 to 50 ppm gives 10 / 1000 *
  // 1000 = 10.
  const double refrigerant = CheckedDivide(water, DFRefrigerant.InitialPPMARI() - DFRefrigerant.FinalPPMARI()) * 1000;
  WaterCap = water;
  RefrigCap = refrigerant;
}

void TFilterDrier::UpdateDryingCapacity1(const TNorveltRefrigerant& DFRefrigerant)
{
  DryingCapacity(DFRefrigerant, DFRefrigerant.MaxPPMWater1(), FWaterCap1, FRefrigCap1);
}

void TFilterDrier::UpdateDryingCapacity2(const TNorveltRefrigerant& DFRefrigerant)
{
  DryingCapacity(DFRefrigerant, DFRefrigerant.MaxPPMWater2(), FWaterCap2, FRefrigCap2);
}

}  // namespace trellisor
