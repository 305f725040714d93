/*
 * Turns an opening from 0 to 1 into a Kv and works back from a wanted flow or outlet pressure to
 * the opening. MassFlow, Pout, Pin and DP take the Kv at the current opening, so an outlet search
 * only has to move FOpeningDegree and call Pout again. KvAtOpening also stores KvCalculated and
 * may add a warning, so its calls leave traces. CalcMdot needs the inlet density and both
 * pressures set beforehand.
 */
#include "valves/regulating/ZJValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FloatCompare.h"
#include "refrigerant/CO2DryIce.h"
#include "valves/regulating/OpeningSearch.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>

namespace trellisor {

std::unique_ptr<TZJValve> TZJValve::Create() { return std::make_unique<TZJValve>(); }

template <class V>
void TZJValve::Fields(V&& Field)
{
  Field("", &TZJValve::FRegulating);
}

// The header declares this instantiation extern and Fields is defined only here, so it has to
// stand below that definition.
template class TStored<TZJValve, TBasicValve>;

void TZJValve::SetOffset(double Value)
{
  // With OffsetMax 0.5, a value of 0.2 gives opening 0.4 and 0.8 is cut to 1. A negative value
  // stays negative here; KvAtOpening raises it to 0 for the Kv.
  FOpeningDegree = IsZero(FRegulating.OffsetMax) ? 1 : Value / FRegulating.OffsetMax;
  if (FOpeningDegree > 1)
    FOpeningDegree = 1;
}

double TZJValve::OpeningDegreeMin() const
{
  return IsZero(FRegulating.OffsetMax) ? 0 : FRegulating.OffsetMin / FRegulating.OffsetMax;
}

double TZJValve::KvAtOpening(double x)
{
  x = std::clamp(x, 0.0, 1.0);
  const double a = PolyHorner(5, FOpeningCurve.data(), x);
  // The check uses the Kv ratio a, not x: with OffsetMax 0.5, OffsetMin 0.1 and a at 0.15 it warns
  // with 0.075 against 0.1.
  if (FRegulating.OffsetMin > FRegulating.OffsetMax * a)
    AddWarning(OffsetBelowMinimumWarning, a * FRegulating.OffsetMax, FRegulating.OffsetMin);
  ValveCalc().FKvCalculated = std::max(std::min(a * FKv_100, FKv_100), 0.0);
  return ValveCalc().FKvCalculated;
}

double TZJValve::MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2)
{
  const double kv = KvAtOpening(OpeningDegree());
  return TBasicValve::MassFlow(AFluidFlow, kv, ARho, P_1, P_2);
}

double TZJValve::Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  const double kv = KvAtOpening(OpeningDegree());
  return TBasicValve::Pout(AFluidFlow, kv, Am_dot, ARho, P_1);
}

double TZJValve::Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2)
{
  const double kv = KvAtOpening(OpeningDegree());
  return TBasicValve::Pin(AFluidFlow, kv, Am_dot, ARho, P_2);
}

double TZJValve::DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1)
{
  const double kv = KvAtOpening(OpeningDegree());
  return TBasicValve::DP(AFluidFlow, kv, Am_dot, ARho, P_1);
}

void TZJValve::CalcPout()
{
  Calc().FP[2] = Pout(FFluidFlow, Calc().Fm_dot[1], Calc().FRho[1], Calc().FP[1]);
  ValidatePout();
}

void TZJValve::CalcPin()
{
  Calc().FP[1] = Pin(FFluidFlow, Calc().Fm_dot[1], Calc().FRho[2], Calc().FP[2]);
  ValidatePin();
}

double TZJValve::CalcOffset(TFluidFlow AFluidFlow, double m_dot, double Rho, double P_1, double P_2)
{
  StartOutletSearch(m_dot, Rho, P_1, P_2);
  double x = 0;
  // Each trial writes the opening that Pout then reads, so the result is taken from FOpeningDegree
  // and x is not used afterwards.
  const TOutletOpening outcome = SearchOutletOpening(
    *this, ZJOffsetSearch, m_dot, P_2, x, [&] { return Pout(AFluidFlow, m_dot, Rho, P_1); },
    [this](double Opening) { FOpeningDegree = Opening; });
  if (outcome == TOutletOpening::Unreachable)
    return 1;
  if (outcome == TOutletOpening::Found)
    Calc().FP[2] = P_2;
  return Offset();
}

void TZJValve::CalcMdot(double mWanted)
{
  FCheckPartlyOpen = false;
  const double mMax = TBasicValve::MassFlow(FFluidFlow, KvAtOpening(1), Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  const double mMin =
    TBasicValve::MassFlow(FFluidFlow, KvAtOpening(OpeningDegreeMin()), Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
  ValveCalc().Fm_dot_max = mMax;
  ValveCalc().Fm_dot_min = mMin;
  // Tested after both flows are known, because they serve as the capacities, and before the
  // divisions by mMax. The return also skips CheckCapacity.
  if (IsZero(mWanted)) {
    SetCapacityPct(0);
    Calc().Fm_dot[1] = 0;
    ValveCalc().FKvCalculated = 0;
    ValveCalc().FMaxCapacity = ValveCalc().Fm_dot_max;
    SetMinCapacity(ValveCalc().Fm_dot_min);
    FOpeningDegree = 0;
    return;
  }
  // With mMax 1000 and mMin 200 the lowest share is 20 %: a wanted 500 is searched, 100 is set to
  // OffsetMin and 1000 opens fully.
  const double minPct = CheckedDivide(100 * mMin, mMax);
  SetCapacityPct(CheckedDivide(100 * mWanted, mMax));
  CalcMinMaxCapacity();
  Calc().Fm_dot[1] = mWanted;

  if (CapacityPct() >= 100) {
    FOpeningDegree = 1;
    ValveCalc().FKvCalculated = FKv_100;
  } else if (CapacityPct() < minPct) {
    SetOffset(FRegulating.OffsetMin);
    AddWarning(OffsetBelowMinimumWarning, Offset(), FRegulating.OffsetMin);
  } else {
    double x = 0;
    const bool found = SearchOpening(ZJMassFlowSearch, mWanted, x, [this](double Opening) {
      ClearWarnings();
      const double mIn = Calc().Fm_dot[1];
      const double mMin = ValveCalc().Fm_dot_min;
      const TRestoredValues<3> restore({&Calc().Fm_dot[1], &ValveCalc().Fm_dot_min, &ValveCalc().Fm_dot_max});
      FOpeningDegree = Opening;
      const double kv = KvAtOpening(Opening);
      FCheckPartlyOpen = false;
      const double odMin = OpeningDegreeMin();
      // Below the lowest opening the flow falls linearly to zero: with odMin 0.2 and mMin 200,
      // opening 0.1 gives 100.
      const double flow = odMin > Opening && odMin > 0
                            ? Opening / odMin * mMin
                            : TBasicValve::MassFlow(FFluidFlow, kv, Calc().FRho[1], Calc().FP[1], Calc().FP[2]);
      return mIn - flow;
    });
    if (found) {
      FOpeningDegree = x;
      // The negated form also catches a NaN opening, whose comparisons are both false.
      if (!(x >= OpeningLowerLimit && x <= OpeningUpperLimit)) {
        FOpeningDegree = 0;
        AddError(NoOpeningError, NoValue, NoValue);
      }
      FOpeningDegree = std::clamp(FOpeningDegree, 0.0, 1.0);
      if (Offset() < FRegulating.OffsetMin)
        AddWarning(OffsetBelowMinimumWarning, Offset(), FRegulating.OffsetMin);
    } else {
      FOpeningDegree = 0;
      AddError(NoOpeningError, NoValue, NoValue);
    }
  }
  // Has to follow the search, whose trials clear the warnings.
  CheckCapacity();
}

}  // namespace trellisor
