/*
 * Derives the heat exchange between suction gas and liquid from a UA value and a solved cycle.
 * CalculateIHX turns UA and the two capacity rates into an effectiveness, that into temperature
 * changes and heat, and then checks the drop of both passages against the pressure available. The
 * results stay in members until the next calculation, which resets them before anything else.
 */
#include "valves/passive/InternalHX.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/ValveMessageCodes.h"

#include <cmath>

namespace trellisor {

namespace {

// Pressure drop (bar) of a passage of Kv (m3/h) for m_dot (kg/s) at density Rho (kg/m3).
double PassageDrop(double m_dot, double Kv, double Rho)
{
  // The negated comparisons also catch NaN. Otherwise 0.1 kg/s through Kv 3 at 20 kg/m3 gives 360
  // / 94.8 = 3.80, squared and divided by 20: 0.72 bar.
  if (!(Kv > 0) || !(Rho > 0))
    return NoValue;
  const double kvFlow = 3600 * m_dot / (31.6 * Kv);
  return kvFlow * kvFlow / Rho;
}

}  // namespace

double CounterFlowEffectiveness(double NTU, double Cr)
{
  // Equal capacity rates would make the general formula 0 / 0, so the limit is used.
  if (IsZero(1 - Cr))
    return NTU / (1 + NTU);
  const double a = NTU * (1 - Cr);
  if (Cr < 1) {
    // expm1 keeps the digits that 1 - exp(-a) would lose for a small a. NTU 1 and Cr 0.5 give a =
    // 0.5, e = 0.393 and an effectiveness of 0.393 / 0.697 = 0.565.
    const double e = -std::expm1(-a);  // 1 - E
    return e / (1 - Cr + Cr * e);
  }
  // Divided through by E, which overflows for a large NTU here.
  const double m = std::expm1(a);  // 1/E - 1
  // Here a is negative, so m tends to -1 for a large NTU and the result to 1 / Cr, for example 0.5
  // at Cr = 2.
  return m / (m + 1 - Cr);
}

std::unique_ptr<TInternalHX> TInternalHX::Create() { return std::make_unique<TInternalHX>(); }

template <class V>
void TInternalHX::Fields(V&& Field)
{
  Field("NS_mm_1", &TInternalHX::FNS_mm_1, 0.0);
  Field("NS_inch_1", &TInternalHX::FNS_inch_1, 0.0);
  Field("ID_1", &TInternalHX::FID_1, 0.0);
  Field("NS_mm_2", &TInternalHX::FNS_mm_2, 0.0);
  Field("NS_inch_2", &TInternalHX::FNS_inch_2, 0.0);
  Field("ID_2", &TInternalHX::FID_2, 0.0);
  Field("Kv_100_gas", &TInternalHX::FKv_100_gas, 0.0);
  Field("Kv_100_liq", &TInternalHX::FKv_100_liq, 0.0);
  Field("UA_value", &TInternalHX::FUA_value, 0.0);
}

template class TStored<TInternalHX, TACComponent>;

int TInternalHX::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TInternalHX*>(&Right)) {
    const int result = CompareUA(FUA_value, right->FUA_value, AAscending);
    if (result != 0)
      return result;
  }
  return TACComponent::Compare(Right, AAscending);
}

void TInternalHX::CalculateIHX(TSystemReadings& RefSystem)
{
  // The messages describe this calculation only.
  ClearWarnings();
  // Cleared before the early return below, so that a system without flow does not show the results
  // of an earlier one.
  Feps = 0;
  FDT_gas = 0;
  FDT_liq = 0;
  FQ_ihx = 0;
  FDP_gas = 0;
  FDP_liq = 0;
  const double mComp = RefSystem.m_comp();
  if (!(mComp > 0))
    return;

  TRefrigWrapper& refrig = *RefSystem.OpCond().Refrig();
  const double t1 = RefSystem.GetT(1);
  const double t6 = RefSystem.GetT(6);
  const double rho1 = 1 / RefSystem.GetV(1);
  const double rho6 = 1 / RefSystem.GetV(6);
  const double cpGas = refrig.CpGasTP(t1, RefSystem.GetP(1));
  const double cpLiq = refrig.CpLiqT(t6);

  const double cGas = mComp * cpGas;
  const double cLiq = mComp * cpLiq;
  // The effectiveness refers to the gas stream, so both NTU and the ratio are formed with cGas. UA
  // 50 W/K with rates of 50 and 100 W/K gives NTU 1 and ratio 0.5.
  const double ntu = FUA_value / cGas;
  const double cr = cGas / cLiq;
  Feps = CounterFlowEffectiveness(ntu, cr);
  const double t1Out = t1 + (t6 - t1) * Feps;
  // Heat balance: the liquid loses what the gas gains, so its change is the gas change times cGas
  // / cLiq. A gas rise of 17 K at ratio 0.5 cools the liquid by 8.5 K.
  const double t6Out = t6 - (t1Out - t1) * cr;
  FDT_gas = t1Out - t1;
  FDT_liq = t6 - t6Out;
  FQ_ihx = cGas * FDT_gas;

  // Both drops use the density at the entry of the passage, not a mean over the exchanger.
  FDP_gas = PassageDrop(mComp, FKv_100_gas, rho1);
  FDP_liq = PassageDrop(mComp, FKv_100_liq, rho6);
  const double pe = RefSystem.GetP(9) / 1e5;
  const double dpSystem = (RefSystem.GetP(4) - RefSystem.GetP(9)) / 1e5;
  // Appended directly: each overloaded passage is listed.
  if (IsValueSet(FDP_gas) && ValueAboveMaximum(FDP_gas, pe))
    WarnValue().Add(MakeWarnErrorValue(DropAboveAvailableWarning, FDP_gas * 1e5, pe * 1e5));
  if (IsValueSet(FDP_liq) && ValueAboveMaximum(FDP_liq, dpSystem))
    WarnValue().Add(MakeWarnErrorValue(DropAboveAvailableWarning, FDP_liq * 1e5, dpSystem * 1e5));
}

}  // namespace trellisor
