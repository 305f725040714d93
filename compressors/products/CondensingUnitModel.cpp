/*
 * Calculates a condensing unit's capacity at a given ambient temperature. For the general unit, a
 * root search varies the condensing temperature; each trial runs the base class's compressor step
 * and compares the heat it rejects with what the condenser can transfer. The step's result object
 * is shared by all trials, so it must end up holding the values at the root. StartCalculation has
 * to run first, because the trials read the cycle, step and options it keeps. The CO2 unit needs
 * no search and evaluates its polynomials directly. Fan current and power are added on top of the
 * compressor's.
 */
#include "compressors/products/CondensingUnitModel.h"

#include "compressors/MessageCodes.h"
#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorCycle.h"
#include "compressors/products/PowerCode.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/conditions/ComponentOpCond.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/RootFinders.h"

#include <cmath>
#include <limits>

namespace trellisor {

namespace {

constexpr double Kelvin = 273.15;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// UA (W/K) by equation: m mass flow (kg/h), dT condenser temperature difference (K), dTd discharge
// superheat above Tc (K), t condensing temperature (°C). Equations outside 0..6 take c0.
double UAValue(const TUA_polynomial& C, int Equation, double m, double dT, double dTd, double t)
{
  // Equation 2 is equation 1 scaled by (dTd / 70)^c6, so the two agree at dTd = 70 K. Equations 2
  // and 6 raise dTd to a power: a negative dTd with a fractional exponent gives NaN, which then
  // passes into the balance. Equations 3, 5 and 6 do not use dT.
  switch (Equation) {
    case 1: return C[0] + C[1] * m + C[2] * m * m + C[3] * m * m * m + C[4] * dT + C[5] * dT * dT;
    case 2:
      return std::pow(dTd / 70, C[6]) *
             (C[0] + C[1] * m + C[2] * m * m + C[3] * m * m * m + C[4] * dT + C[5] * dT * dT);
    case 3:
      return C[0] + C[1] * m + C[2] * m * m + C[3] * t + C[4] * t * t + C[5] * dTd + C[6] * dTd * dTd + C[7] * t * dTd;
    case 4:
      return C[0] + C[1] * m + C[2] * m * m + C[3] * dT + C[4] * dT * dT + C[5] * dTd + C[6] * dTd * dTd +
             C[7] * dT * dTd;
    case 5:
      return C[0] + C[1] * m + C[2] * t + C[3] * dTd + C[4] * m * t + C[5] * m * dTd + C[6] * t * dTd + C[7] * m * m +
             C[8] * t * t + C[9] * m * m * m;
    case 6: return C[0] * std::pow(m / C[1], C[5]) * std::pow(dTd / C[2], C[6]) * std::pow(C[4] / C[3], C[7]);
    default: return C[0];
  }
}

}  // namespace

// ---- TCondensingUnitModel -------------------------------------------------------------------------

TCondensingUnitModel::TCondensingUnitModel()
{
  FRegions.SetSorted(true);
  FRegions.SetDuplicates(dupIgnore);
}

namespace {

// The AWEF application is stored by its number, not by name.
int AWEFApplToInt(TAWEFApplication Value) { return Value; }
// A stored number that names no application is read as unknown rather than cast into the type.
TAWEFApplication IntToAWEFAppl(int Value)
{
  return Value >= awefUnknown && Value <= awefOutdoor ? static_cast<TAWEFApplication>(Value) : awefUnknown;
}

}  // namespace

// The applications are stored as the integer of their set; a missing "Regions" keeps the list.
template <class V>
void TCondensingUnitModel::Fields(V&& Field)
{
  // These defaults differ from the member initialisers in places: a missing "NumFans" reads as 1
  // while a newly made unit has 0, and "CalcAWEF" reads as true against false.
  Field("NumFans", &TCondensingUnitModel::FNumFans, 1);
  Field("FanPhases", &TCondensingUnitModel::FFanPhases, 1);
  Field("FanPower", &TCondensingUnitModel::FFanPower, 0.0);
  Field("FanCurrent", &TCondensingUnitModel::FFanCurrent, 0.0);
  Field("CompressorModel", &TCondensingUnitModel::FCompressorModel, "");
  Field("Applications", Converted(&TCondensingUnitModel::FApplications, CondApplicationsToInt, IntToCondApplications),
        0);
  Field("EcodesignCond", &TCondensingUnitModel::FEcodesignCondition, ecRGT20);
  Field("Range", &TCondensingUnitModel::FRange, "");
  Field("Version", &TCondensingUnitModel::FVersion, "");
  Field("CalcAWEF", &TCondensingUnitModel::FCalcAWEF, true);
  Field("AWEFAppl", Converted(&TCondensingUnitModel::FAWEFAppl, AWEFApplToInt, IntToAWEFAppl), 0);
  Field("UA_CondMiddle", &TCondensingUnitModel::FUA_CondMiddle, false);
  Field("UA_Eq", &TCondensingUnitModel::FUAEquation, 0);
  Field("UAValue", &TCondensingUnitModel::FUA_poly, 0.0);
  Field("Regions", &TCondensingUnitModel::FRegions);
}

template class TStored<TCondensingUnitModel, TCCComponent>;

bool TCondensingUnitModel::CheckOperatingPoint(TCompressorCycle& ACycle)
{
  TCCComponent::CheckOperatingPoint(ACycle);
  TCoeffLimit* Limit = CurrentCoeffLimit();
  return Limit != nullptr && Limit->PointInCondUnitEnvelope(ACycle);
}

double TCondensingUnitModel::GetI_fan() const
{
  if (PowerCode() == nullptr)
    return 0;
  // Single-phase fans are spread over the three phases, so the current is that of the phase, not
  // the sum. With 1.5 A per fan, three fans give 1.5 A and four give 3 A; without this case four
  // fans would count as 6 A.
  if (PowerCode()->Phases() == 3 && FFanPhases == 1)
    return FNumFans <= 3 ? FFanCurrent : 2 * FFanCurrent;
  return FNumFans * FFanCurrent;
}

double TCondensingUnitModel::GetW_fan() const { return FNumFans * FFanPower; }

// GetI_fan is virtual, so a CO2 unit, whose fans count as 0, reports the compressor current alone.
// CapResult is the active step, so the total follows the last step made active.
double TCondensingUnitModel::GetI_tot() const { return CapResult().I_comp() + GetI_fan(); }

double TCondensingUnitModel::GetW_tot() const { return CapResult().W_comp() + GetW_fan(); }

double TCondensingUnitModel::AmbientTemperature(const TCompressorCycle& ACycle)
{
  const TCondenserOpCond& Cond = ACycle.OperatingConditions().CondOpCond();
  // At 500 m the rise is 1 K: 305.15 K counts as 306.15 K.
  return Cond.Tamb() + AltitudeTemperatureRise * Cond.Altitude();
}

TCompressorEnvelope* TCondensingUnitModel::FirstEnvelope() const
{
  return MainCoeffLimitsCount() == 0 ? nullptr : MainCoeffLimits(0).Limit();
}

int TCondensingUnitModel::DLLR() const
{
  const TCompressorEnvelope* Envelope = FirstEnvelope();
  return Envelope == nullptr ? -2 : Envelope->DLLR();
}

void TCondensingUnitModel::SetDLLR(int Value)
{
  if (TCompressorEnvelope* Envelope = FirstEnvelope())
    Envelope->SetDLLR(Value);
}

std::string TCondensingUnitModel::TavrondID() const
{
  // The range position counts from 0 but is printed from 1.
  return ProductID() + " | " + Refrigerant() + " | " + IntToStr(FRangeIdx + 1) + " | " + IntToStr(DLLP()) + " | " +
         IntToStr(CondApplicationsToInt(FApplications));
}

void TCondensingUnitModel::StartCalculation(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint,
                                            bool CalcTDisc)
{
  // Only a pointer to the cycle is kept, so CondenserBalance may be called only while that cycle
  // is alive.
  FCompCycle = &CompCycle;
  FCapacityIdx = CapacityIdx;
  FCheckPoint = CheckPoint;
  FCalcTDisc = CalcTDisc;
  SetCurrentCoeffLimit(&MainCoeffLimits(CapacityIdx));
  // From here on CapResult() means the result of this step; the balance and both calculations
  // write through it.
  SetActiveResult(CapacityIdx);
}

double TCondensingUnitModel::CondenserBalance(double Tc)
{
  // Noted before anything can fail, so it names the last point tried even when that point gave
  // NaN.
  FLastBalanceTc = Tc;
  TCompressorCycle& Cycle = *FCompCycle;
  TOperatingConditions& OpCond = Cycle.OperatingConditions();
  OpCond.CondOpCond().SetTc(Tc);
  if (!Cycle.CycleCalculation())
    return NaN;
  // The unit's own step calculation would solve this balance again, without end.
  bool NumError = false;
  // The envelope check is off here: the caller tests the point once before the search, and trial
  // temperatures may lie outside the envelope.
  TCCComponent::CalculateCapacity(Cycle, FCapacityIdx, false, FCalcTDisc, false, NumError);
  // A failed step has a reset result; its zero heat flow would balance at the ambient temperature.
  if (NumError)
    return NaN;

  const double TambEff = AmbientTemperature(Cycle);
  double dT = Tc - TambEff;
  TRefrigWrapper* Refrig = OpCond.Refrig();
  if (FUA_CondMiddle && Refrig != nullptr && Refrig->HasGlide()) {
    // With a dew temperature of 313.15 K and a bubble temperature of 307.15 K at the same
    // pressure, the middle is 310.15 K; at 305.15 K ambient dT is then 5 K instead of 8 K.
    const double TMid = (Tc + Refrig->TBubP(Refrig->PDewT(Tc))) / 2;
    dT = TMid - TambEff;
  }
  const TCapacityStepResult& Result = CapResult();
  // From kg/s to the kg/h the UA equations expect: 0.05 kg/s becomes 180.
  const double m = Result.m_comp() * 3600;
  const double dTd = Result.T_disc() - Tc;
  const double UA = UAValue(FUA_poly, FUAEquation, m, dT, dTd, Tc - Kelvin);
  // Positive when more heat arrives than the condenser transfers, which calls for a higher Tc. Qc
  // = 10000 W with UA = 800 W/K and dT = 10 K leaves 2000 W.
  return Result.Qc() - UA * dT;
}

bool TCondensingUnitModel::CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint,
                                             bool CalcTDisc, bool IgnoreEnvelopeErrors, bool& NumericalError)
{
  NumericalError = false;
  StartCalculation(CompCycle, CapacityIdx, CheckPoint, CalcTDisc);
  TOperatingConditions& OpCond = CompCycle.OperatingConditions();
  OpCond.SetRefrigerant(Refrigerant());

  const double TambEff = AmbientTemperature(CompCycle);
  double Tc = TambEff + 10;
  double Upper = NoUpperBound;
  // An envelope without an upper condensing limit leaves the search open upwards.
  if (const TCompressorEnvelope* Envelope = CurrentCoeffLimit()->Limit()) {
    const double TcMax = Envelope->LowHighLimit().TcMax;
    // TcMax is in °C, and the search may go 20 K beyond it: 60 °C gives an upper bound of 353.15
    // K.
    if (IsValueSet(TcMax) && std::isfinite(TcMax))
      Upper = TcMax + Kelvin + 20;
  }

  if (CheckPoint) {
    // The check runs even when its answer is ignored. A refused point ends with a reset result and
    // no search.
    bool Ok = CheckOperatingPoint(CompCycle);
    if (IgnoreEnvelopeErrors)
      Ok = true;
    if (!Ok) {
      CapResults(ActiveResult()).Init();
      return false;
    }
  }

  // Tc goes in as the starting guess and comes back as the root. The effective ambient temperature
  // is the lower bound, since a condenser colder than the air could not reject heat to it.
  bool Found = NewtonRaphson(
    Tc, 100, true, 0.001, [this](double T) { return CondenserBalance(T); }, TambEff, Upper);
  // The result must be the one at the root, whichever point the search evaluated last.
  if (Found && FLastBalanceTc != Tc)
    Found = std::isfinite(CondenserBalance(Tc));
  // A NaN root fails here too. This failure shows in the return value and the added error;
  // NumericalError stays false.
  if (!Found || LessOrNaN(Tc, TambEff)) {
    AddError(CondenserBalanceError, NoValue, NoValue);
    TCapacityStepResult& Failed = CapResult();
    Failed.Init();
    Failed.SetTc(0);
    return false;
  }
  TCapacityStepResult& Result = CapResult();
  Result.SetTc(Tc);
  Result.SetTamb(OpCond.CondOpCond().Tamb());
  // Passing the fan power makes the COP cover the whole unit, not just the compressor.
  Result.UpdateCOP(GetW_fan());
  return true;
}

// ---- TCO2CondensingUnitModel ----------------------------------------------------------------------

TCO2CondensingUnitModel::TCO2CondensingUnitModel() { SetCalcAWEF(true); }

template class TStored<TCO2CondensingUnitModel, TCondensingUnitModel>;

bool TCO2CondensingUnitModel::CheckOperatingPoint(TCompressorCycle& ACycle)
{
  TCoeffLimit* Limit = CurrentCoeffLimit();
  return Limit != nullptr && Limit->PointInCondUnitEnvelope(ACycle);
}

bool TCO2CondensingUnitModel::CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint,
                                                bool CalcTDisc, bool IgnoreEnvelopeErrors, bool& NumericalError)
{
  NumericalError = false;
  StartCalculation(CompCycle, CapacityIdx, CheckPoint, CalcTDisc);
  const double te = CompCycle.OperatingConditions().EvapOpCond().Te() - Kelvin;
  const double ta = AmbientTemperature(CompCycle) - Kelvin;
  TCapacityStepResult& Result = CapResult();
  // Reset before the polynomial set is looked up, so a step without one leaves no values from an
  // earlier calculation.
  Result.Init();
  const TCapacityPolynomials* Set = CurrentCoeffLimit()->Coeff();
  if (Set == nullptr) {
    NumericalError = true;
    return false;
  }
  const TPolynomials& P = Set->Polynomials();
  Result.SetQe(PolyValue(P.Q, te, ta));
  Result.SetQe_star(Result.Qe());
  Result.SetW_comp(PolyValue(P.W, te, ta));
  Result.SetI_comp(PolyValue(P.Current, te, ta));
  const double Power = Result.W_comp() + GetW_fan();
  // Zero power gives a COP of 0 instead of a division by zero. As the fans add 0 here, 8000 W of
  // capacity at 4000 W gives 2.
  Result.SetCOP(IsZero(Power) ? 0 : Result.Qe() / Power);
  bool Ok = true;
  if (CheckPoint) {
    // Tested after the evaluation, so a point outside the envelope returns false but keeps its
    // calculated values, unlike the general unit, which resets them.
    Ok = CheckOperatingPoint(CompCycle);
    if (IgnoreEnvelopeErrors)
      Ok = true;
  }
  Result.SetSpeed(Set->Speed());
  return Ok;
}

}  // namespace trellisor
