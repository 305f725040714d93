/*
 * Implements a product made of a pack of compressors: it selects a capacity step, calculates it,
 * interpolates between steps to meet a wanted capacity and answers questions about the active
 * result. FActiveResult ties this together: 0 and up is a main step, -1 the economizer, -2 the
 * interpolated result and -3 liquid injection. The calculations set it, and the look-ups of
 * results, limits and envelopes follow it, so it must be set before they are used. Limits come
 * from the first compressor, while results are those of the whole pack. A result can be stored,
 * other calculations run, and the stored one put back.
 */
#include "compressors/products/CCComponent.h"

#include "compressors/MessageCodes.h"
#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorCycle.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/conditions/ComponentOpCond.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace trellisor {

namespace {

// Half to even, as the catalogue's frequencies and speeds are rounded; 0 for a value no integer holds.
int RoundToInt(double Value)
{
  // In the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double Rounded = std::nearbyint(Value);
  // Written as a negated comparison so that NaN, for which each comparison is false, also gives 0
  // and does not reach the cast, which would be undefined for it.
  if (!(std::fabs(Rounded) <= static_cast<double>(std::numeric_limits<int>::max())))
    return 0;
  return static_cast<int>(Rounded);
}

// A step without polynomials reports 0, which Speed takes as a sign to use the nominal speed
// instead.
double SetSpeedOf(const TCoeffLimit& ALimit) { return ALimit.Coeff() == nullptr ? 0 : ALimit.Coeff()->Speed(); }
double SetFrequencyOf(const TCoeffLimit& ALimit) { return ALimit.Coeff() == nullptr ? 0 : ALimit.Coeff()->Frequency(); }

// Restores a product's two ignore flags when a calculation over all steps ends, also by an exception.
class TIgnoreFlagsGuard
{
public:
  TIgnoreFlagsGuard(bool& IgnoreEco, bool& IgnoreLI)
    : FIgnoreEco(IgnoreEco), FIgnoreLI(IgnoreLI), FEco(IgnoreEco), FLI(IgnoreLI)
  {}
  ~TIgnoreFlagsGuard()
  {
    FIgnoreEco = FEco;
    FIgnoreLI = FLI;
  }
  // A copied guard would write the flags back a second time, at the end of its own scope.
  TIgnoreFlagsGuard(const TIgnoreFlagsGuard&) = delete;
  TIgnoreFlagsGuard& operator=(const TIgnoreFlagsGuard&) = delete;

private:
  bool& FIgnoreEco;
  bool& FIgnoreLI;
  bool FEco;
  bool FLI;
};

// The older spellings of the rating conditions and their present form.
constexpr const char* RatingSpellings[][2] = {
  {"EN 12900| HT | SH 10 K", "EN 12900 | HT | SH 10 K"},
  {"EN 12900| LT | SH 10 K", "EN 12900 | LT | SH 10 K"},
  {"EN 12900| MT | RGT 20 °C", "EN 12900 | MT | RGT 20 °C"},
  {"EN 12900| MT | SH 10 K", "EN 12900 | MT | SH 10 K"},
};

}  // namespace

// ---- creation and copies --------------------------------------------------------------------------

TCCComponent::TCCComponent() : FPack(std::make_unique<TCompressorPack>()) {}

TCCComponent::~TCCComponent() = default;

std::unique_ptr<TCCComponent> TCCComponent::Create() { return std::make_unique<TCCComponent>(); }

// The catalogue data and the present result; the calculation state, the saved results and the
// product's own heating and injection settings are not copied.
template <class V>
void TCCComponent::Fields(V&& Field)
{
  // A new data member has to be named in this list to take part in a copy; whatever is left out
  // keeps the target's own value.
  Field(NotStored, &TCCComponent::FModel_Number);
  Field(NotStored, &TCCComponent::FBrandName);
  Field(NotStored, &TCCComponent::FProductStatus);
  Field(NotStored, &TCCComponent::FApprovalStandard);
  Field(NotStored, &TCCComponent::FRefrigerant);
  Field(NotStored, &TCCComponent::FNeedPassword);
  Field(NotStored, &TCCComponent::FPerformanceDataStatus);
  Field(NotStored, &TCCComponent::FUserNameAndPassword);
  Field(NotStored, &TCCComponent::FCodeNumbers);
  // The accessor yields the pack itself and not the pointer, so a copy gets the pack's contents
  // and keeps its own pack object. It needs FPack to be set, which the constructor sees to.
  Field(
    NotStored, [](auto& C) -> auto& { return *C.FPack; });
  Field(NotStored, &TCCComponent::FFrequency);
  Field(NotStored, &TCCComponent::FMainCoefficientDBStr);
  Field(NotStored, &TCCComponent::FFurtherSteps);
  Field(NotStored, &TCCComponent::FRatingCondDBStr);
  Field(NotStored, &TCCComponent::FDLLP);
  Field(NotStored, &TCCComponent::FPowerSupply);
  Field(NotStored, &TCCComponent::FCapacityControl);
  Field(NotStored, &TCCComponent::FEconomizer);
  Field(NotStored, &TCCComponent::FLiquidInjection);
  Field(NotStored, &TCCComponent::FActiveResult);
  Field(NotStored, &TCCComponent::FInterpolatedResult);
  Field(NotStored, &TCCComponent::FCompressorConfig);
  Field(NotStored, &TCCComponent::FCompressorType);
  Field(NotStored, &TCCComponent::FWorkingFrequency);
  Field(NotStored, &TCCComponent::FPowerCode);
  Field(NotStored, &TCCComponent::FCountries);
}

// Stands below Fields because the body of that template has to be visible where the class is
// instantiated.
template class TStored<TCCComponent, TFrigontaComponent>;

// Copies through the base class and hands the result back under its real type. If the type does
// not match, Copy still owns the object and frees it when the exception leaves.
std::unique_ptr<TCCComponent> TCCComponent::CreateCCCopy() const
{
  std::unique_ptr<TFrigontaComponent> Copy = CreateCopy();
  auto* Typed = dynamic_cast<TCCComponent*>(Copy.get());
  if (Typed == nullptr)
    throw std::logic_error("CC product: a copy of another product class");
  // Ownership is given up only after the cast has succeeded, so the object has one owner at each
  // moment.
  Copy.release();
  return std::unique_ptr<TCCComponent>(Typed);
}

// ---- results and steps ----------------------------------------------------------------------------

TCompressor* TCCComponent::LeadCompressor() const
{
  return FPack->NumCompressors() == 0 ? nullptr : &FPack->Compressor(0);
}

// Needs a compressor in the pack; an empty one throws std::out_of_range, which the OrNull methods
// turn into null.
TCapacityStepList& TCCComponent::MainCoeffLimitsList() const { return FPack->Compressor(0).CapacitySteps(cskMain); }

int TCCComponent::MainCoeffLimitsCount() const
{
  const TCompressor* Lead = LeadCompressor();
  return Lead == nullptr ? 0 : Lead->CapacitySteps(cskMain).Count();
}

// While liquid injection is active, a negative index means its limit, even -1. Otherwise -1 is the
// economizer, and another negative index such as -2 leads to the step that supplies the envelope
// of the interpolated result.
TCoeffLimit& TCCComponent::MainCoeffLimits(int Index) const
{
  if (Index < 0) {
    if (FActiveResult == -3)
      return LICoeffLimit();
    if (Index == -1)
      return EconomizerCoeffLimit();
    // The envelope index is a main step's; a negative one is no step (and must not recurse).
    return MainCoeffLimitsList().Items(FActiveEnvelopeIdx).CoeffLimit();
  }
  return MainCoeffLimitsList().Items(Index).CoeffLimit();
}

// Follows the same index rules as MainCoeffLimits, except that -2 gives the interpolated result
// itself.
TCapacityStepResult& TCCComponent::CapResults(int Index) const
{
  if (Index >= 0)
    return FPack->PackResults(cskMain).Items(Index);
  if (FActiveResult == -3)
    return LIResult();
  if (Index == -1)
    return EconomizerResult();
  return FInterpolatedResult.Use();
}

// Picks the result by FActiveResult alone, so it changes meaning with each calculation. A
// reference kept from before still points to the earlier result.
TCapacityStepResult& TCCComponent::CapResult() const
{
  if (FActiveResult >= 0)
    return CapResults(FActiveResult);
  if (FActiveResult == -3)
    return LIResult();
  if (FActiveResult == -1)
    return EconomizerResult();
  return FInterpolatedResult.Use();
}

// For callers that may meet a product without compressors or with an active index its pack does
// not have. Exceptions other than std::out_of_range pass through.
TCapacityStepResult* TCCComponent::CapResultOrNull() const
{
  try {
    return &CapResult();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

TCoeffLimit& TCCComponent::EconomizerCoeffLimit() const
{
  return FPack->Compressor(0).CapacitySteps(cskEconomizer).MaxCap();
}

TCoeffLimit& TCCComponent::LICoeffLimit() const
{
  return FPack->Compressor(0).CapacitySteps(cskLiquidInjection).MaxCap();
}

TCapacityStepResult& TCCComponent::EconomizerResult() const { return FPack->PackResults(cskEconomizer).MaxCapacity(); }

TCapacityStepResult& TCCComponent::LIResult() const { return FPack->PackResults(cskLiquidInjection).MaxCapacity(); }

// Taken from the lead's top economizer step, unlike EconomizerResult, which is the pack's combined
// figure.
TEconomizerResults& TCCComponent::EcoResults() const
{
  return FPack->Compressor(0).CapacitySteps(cskEconomizer).MaxStep().EcoResults();
}

// Active means that the product has the option switched on, it is not being ignored for the
// moment, the lead has such a step, and that step has both polynomials and an envelope.
bool TCCComponent::ActiveEconomizer() const
{
  const TCompressor* Lead = LeadCompressor();
  // HasStepKind has to be asked before the limit below is fetched, because that look-up needs a
  // step to be there.
  if (!FEconomizer || FIgnoreEconomizer || Lead == nullptr || !Lead->HasStepKind(cskEconomizer))
    return false;
  const TCoeffLimit& Limit = EconomizerCoeffLimit();
  return Limit.Coeff() != nullptr && Limit.Limit() != nullptr;
}

// Same conditions as for the economizer. Both can hold at once, and CalculateCapacity then prefers
// the economizer.
bool TCCComponent::ActiveLiquidInjection() const
{
  const TCompressor* Lead = LeadCompressor();
  if (!FLiquidInjection || FIgnoreLiquidInjection || Lead == nullptr || !Lead->HasStepKind(cskLiquidInjection))
    return false;
  const TCoeffLimit& Limit = LICoeffLimit();
  return Limit.Coeff() != nullptr && Limit.Limit() != nullptr;
}

// For an interpolated result this is the limit of the step Interpolate chose, not a blend of two
// envelopes.
TCoeffLimit& TCCComponent::CoeffLimitForActiveEnvelope() const
{
  if (FActiveResult >= 0)
    return MainCoeffLimits(FActiveResult);
  if (FActiveResult == -3)
    return LICoeffLimit();
  if (FActiveResult == -1)
    return EconomizerCoeffLimit();
  return MainCoeffLimitsList().Items(FActiveEnvelopeIdx).CoeffLimit();
}

TCoeffLimit* TCCComponent::ActiveCoeffLimitOrNull() const
{
  try {
    return &CoeffLimitForActiveEnvelope();
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

// Returns null when the step behind an interpolated result is not there, or when the active step
// has no envelope.
TCompressorEnvelope* TCCComponent::ActiveEnvelope() const
{
  if (FActiveResult >= 0 || FActiveResult == -3 || FActiveResult == -1)
    return CoeffLimitForActiveEnvelope().Limit();
  // The range is tested first because MainCoeffLimits reads negative indices as other kinds of
  // step.
  if (FActiveEnvelopeIdx < 0 || FActiveEnvelopeIdx >= MainCoeffLimitsCount())
    return nullptr;
  return MainCoeffLimits(FActiveEnvelopeIdx).Limit();
}

// Takes the first main step as the slowest and, in MaxFrequency, the last as the fastest, so the
// steps must be in rising order.
int TCCComponent::MinFrequency() const { return RoundToInt(SetFrequencyOf(MainCoeffLimits(0))); }

int TCCComponent::MaxFrequency() const
{
  // Needs at least one main step: with none the index would be -1, which MainCoeffLimits does not
  // read as a main step.
  return RoundToInt(SetFrequencyOf(MainCoeffLimits(MainCoeffLimitsCount() - 1)));
}

double TCCComponent::MaxSpeed() const { return SetSpeedOf(MainCoeffLimits(MainCoeffLimitsCount() - 1)); }

TPolyCorrectionFactors TCCComponent::CorrectionFactors() const { return FPack->CorrectionFactors(); }

void TCCComponent::SetCorrectionFactors(const TPolyCorrectionFactors& Value) { FPack->SetCorrectionFactors(Value); }

void TCCComponent::AddCompressor(std::unique_ptr<TCompressor> ACompressor)
{
  FPack->AddCompressor(std::move(ACompressor));
}

bool TCCComponent::HeatingPoly() const { return FHeatingPoly || SameText(ProductFamily(), "KKX"); }

// Zero, a negative value and NaN all fail the comparison and give the default.
double TCCComponent::Eco_Inj_Coef() const { return FEco_Inj_Coef > 0 ? FEco_Inj_Coef : DefaultEco_Inj_Coef; }

double TCCComponent::GetI_tot() const { return CapResult().I_comp(); }

double TCCComponent::GetW_tot() const { return CapResult().W_comp(); }

// Only an interpolated result has a share other than 100. It is a ratio of frequencies: 45 Hz with
// a last step of 75 Hz gives 60.
double TCCComponent::CapacityPct() const
{
  if (FActiveResult != -2)
    return 100;
  const double LastFrequency = CapResults(MainCoeffLimitsCount() - 1).Frequency();
  // NoValue marks a share that cannot be worked out; MatchCapacity tests for it before using the
  // number.
  if (IsZero(LastFrequency) || !std::isfinite(LastFrequency))
    return NoValue;
  return FInterpolatedResult.Get().Frequency() / LastFrequency * 100;
}

bool TCCComponent::ASERCOMCertified() const
{
  if (FActiveResult == -3)
    return LICoeffLimit().ASERCOMCertified();
  if (FActiveResult == -1)
    return EconomizerCoeffLimit().ASERCOMCertified();
  return MainCoeffLimitsList().ASERCOMCertified();
}

// One usable step is enough: a step counts if it has no warning, or nothing but the one for low
// superheat. Without main steps the answer is false.
bool TCCComponent::SpeedCompHasValidEnvelope() const
{
  for (int I = 0; I < MainCoeffLimitsCount(); ++I) {
    const TWarnList& Warnings = MainCoeffLimits(I).WarnValue();
    if (Warnings.Count() == 0 || Warnings.OnlyWarning(LowSuperheatWarning))
      return true;
  }
  return false;
}

// ---- calculation ----------------------------------------------------------------------------------

bool TCCComponent::CheckOperatingPoint(TCompressorCycle& ACycle)
{
  // One run over all steps comes through here once per step, so the warning is added only if it is
  // not yet in the list. Three steps at the same low superheat leave one entry.
  TOperatingConditions& OpCond = ACycle.OperatingConditions();
  double DTshTot = 0;
  double DTshUse = 0;
  OpCond.GetSuperheat(OpCond.EvapOpCond().Te(), DTshTot, DTshUse, nullptr);
  // Appended directly: the warning stands whatever the product's warning suppression says.
  if (LessOrNaN(DTshTot, LowSuperheatLimit) && !WarnValue().HasWarning(LowSuperheatWarning))
    WarnValue().Add(MakeWarnErrorValue(LowSuperheatWarning, DTshTot, LowSuperheatLimit));
  return false;
}

// Calculates one step and makes it the active result. An active economizer comes first and active
// liquid injection second, whatever index was asked for, so reaching a main step of such a product
// needs the ignore flags. The indices -1 and -3 ask for those two directly.
bool TCCComponent::CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                                     bool IgnoreEnvelopeErrors, bool& NumericalError)
{
  // Cleared first, so after a rejected point the caller sees false with no numerical error.
  NumericalError = false;
  if (ActiveEconomizer() || CapacityIdx == -1) {
    FActiveResult = -1;
    return CalculateEconomizer(CompCycle, CheckPoint, NumericalError, CalcTDisc);
  }
  TCapacityStepKind Kind = cskMain;
  int StepIndex = CapacityIdx;
  if (ActiveLiquidInjection() || CapacityIdx == -3) {
    FActiveResult = -3;
    FCurrentCoeffLimit = &LICoeffLimit();
    // The last injection step is the one calculated, as it is the full-load one.
    StepIndex = FPack->Compressor(0).CapacitySteps(cskLiquidInjection).Count() - 1;
    Kind = cskLiquidInjection;
  } else {
    // Set before the calculation, since the reset at the end uses it to find the result to empty.
    FActiveResult = CapacityIdx;
    FCurrentCoeffLimit = &MainCoeffLimits(CapacityIdx);
  }
  bool Ok = true;
  if (CheckPoint) {
    Ok = CheckOperatingPoint(CompCycle);
    // The check still runs for the sake of its warnings, but its verdict is dropped.
    if (IgnoreEnvelopeErrors)
      Ok = true;
  }
  if (Ok) {
    FPack->CalculateCapacityStep(Kind, StepIndex, CompCycle, CalcTDisc, NumericalError);
    return !NumericalError;
  }
  // Empties the result of the step that was asked for, so figures from an earlier point cannot be
  // taken for this one.
  CapResults(FActiveResult).Init();
  return false;
}

// Leaves FActiveResult alone; CalculateCapacity sets it to -1 before calling.
bool TCCComponent::CalculateEconomizer(TCompressorCycle& PackCycle, bool CheckPoint, bool& NumError, bool CalcTDisc)
{
  FCurrentCoeffLimit = &EconomizerCoeffLimit();
  NumError = false;
  if (CheckPoint && !CheckOperatingPoint(PackCycle)) {
    // A rejected point has no economizer result; the previous one must not pass for it.
    EconomizerResult().Init();
    return false;
  }
  FPack->MaxCapacity(cskEconomizer, PackCycle, CalcTDisc, NumError);
  return !NumError;
}

// Calculates the economizer, liquid injection and then the main steps in rising order. On return
// the active result is the last main step reached, if there are main steps.
bool TCCComponent::CalculateCapacity(TCompressorCycle& CompCycle, bool& NumericalError)
{
  NumericalError = false;
  const TIgnoreFlagsGuard Restore(FIgnoreEconomizer, FIgnoreLiquidInjection);
  bool Result = true;

  // The flags are switched so that one kind is visible at a time. Without that, an active
  // economizer would take over the call for liquid injection as well.
  FIgnoreEconomizer = false;
  FIgnoreLiquidInjection = true;
  if (ActiveEconomizer())
    CalculateCapacity(CompCycle, -1, true, false, false, NumericalError);

  FIgnoreEconomizer = true;
  FIgnoreLiquidInjection = false;
  if (ActiveLiquidInjection())
    CalculateCapacity(CompCycle, -3, true, false, false, NumericalError);

  // With both ignored, each index in the loop really reaches its own main step.
  FIgnoreEconomizer = true;
  FIgnoreLiquidInjection = true;
  for (int I = 0; I < MainCoeffLimitsCount(); ++I) {
    Result = CalculateCapacity(CompCycle, I, true, false, true, NumericalError);
    // Stops at the first failure, so later steps keep the results they had.
    if (NumericalError)
      break;
  }
  return Result && !NumericalError;
}

// Repeats the active calculation, for instance after the conditions have changed, without checking
// the operating point and without choosing a new step.
bool TCCComponent::CalculateAtCurrentCapacity(TCompressorCycle& CompCycle, bool& NumericalError)
{
  NumericalError = false;
  if (FActiveResult >= 0 || FActiveResult == -3)
    return CalculateCapacity(CompCycle, FActiveResult, false, false, false, NumericalError);
  if (FActiveResult == -1)
    return CalculateEconomizer(CompCycle, false, NumericalError, false);
  return RecalculateInterpolated(CompCycle, NumericalError);
}

// Recalculates both steps behind the interpolated result and blends them with the factor found
// earlier. A factor of 0.4 stays 0.4, so under new conditions the capacity changes while the
// position between the steps does not.
bool TCCComponent::RecalculateInterpolated(TCompressorCycle& CompCycle, bool& NumericalError)
{
  bool Ok = CalculateCapacity(CompCycle, FInterpolateIdx1, false, false, false, NumericalError) && !NumericalError;
  if (Ok)
    Ok = CalculateCapacity(CompCycle, FInterpolateIdx2, false, false, false, NumericalError) && !NumericalError;
  if (Ok) {
    // Each CalculateCapacity call has set the active result to its own step, so it has to be put
    // back to -2 here. After a failure it stays at the step last tried.
    FActiveResult = -2;
    InterpolateResult(FInterpolationFac, FInterpolateIdx1, FInterpolateIdx2);
  }
  return Ok;
}

// Walks down from the last step to the first one that does not exceed the wanted capacity, then
// interpolates between it and the one above. This needs capacities that rise with the index. With
// steps of 10, 20 and 30 and a wanted 24, step 2 is too large, step 1 fits, and the factor is (24
// - 20) / (30 - 20) = 0.4.
TCapacityControlResult TCCComponent::MatchCapacity(double WantedCooling, TCompressorCycle& CompCycle, int& CapIdxLow,
                                                   int& CapIdxHigh, double& CapPct, bool CheckPoint, bool CalcTDisc,
                                                   bool IgnoreEnvelopeErrors)
{
  CapPct = 100;
  const int Last = MainCoeffLimitsCount() - 1;
  if (Last < 0) {
    // Step -1 would be the economizer's: there is no step to match with.
    AddError(NoMainStepsError, WantedCooling, NoValue);
    CapIdxLow = CapIdxHigh = -1;
    CapPct = 0;
    return ccrOnOff;
  }
  bool NumericalError = false;
  const auto Calculate = [&](int Index) {
    CalculateCapacity(CompCycle, Index, CheckPoint, CalcTDisc, IgnoreEnvelopeErrors, NumericalError);
  };
  // There is nothing to interpolate at fixed speed: the last step either just suffices at most, or
  // has to switch on and off.
  if (FCapacityControl == ccFixedSpeed) {
    Calculate(Last);
    return WantedCooling >= CapResult().Qe() ? ccrMax : ccrOnOff;
  }

  int I = Last;
  Calculate(I);
  while (I > 0 && WantedCooling < CapResult().Qe()) {
    --I;
    Calculate(I);
  }
  // The loop did not step down: the wanted capacity is at least that of the last step, or there is
  // just one step.
  if (I == Last) {
    CapIdxLow = CapIdxHigh = I;
    return ccrMax;
  }
  // Even the smallest step gives too much. The share reported is then one of capacity and not of
  // frequency: with steps of 10 and 30 it is about 33.3.
  if (I == 0 && WantedCooling < CapResult().Qe()) {
    CapIdxLow = CapIdxHigh = 0;
    const double LastQe = CapResults(Last).Qe();
    if (IsZero(LastQe)) {
      AddError(CapacityInterpolationError, WantedCooling, LastQe);
      CapPct = 0;
    } else {
      CapPct = CapResults(0).Qe() / LastQe * 100;
    }
    return ccrOnOff;
  }
  CapIdxLow = I;
  CapIdxHigh = I + 1;
  // From here the wanted capacity lies between two neighbouring steps, both calculated by the loop
  // above, which Interpolate depends on.
  if (!Interpolate(WantedCooling, true, I, I + 1)) {
    CapPct = 0;
    return ccrOnOff;
  }
  // Follows from the interpolated frequency: with 50 and 75 Hz and a factor of 0.4 it is 60 Hz,
  // thus 80 percent of the last step.
  CapPct = CapacityPct();
  if (!IsValueSet(CapPct)) {
    AddError(CapacityInterpolationError, WantedCooling, CapResults(Last).Frequency());
    CapPct = 0;
    return ccrOnOff;
  }
  return ccrMatch;
}

// Both steps must have been calculated already, as their results are read and not renewed. IsQe
// chooses between cooling capacity and Qc as the quantity to meet.
bool TCCComponent::Interpolate(double WantedCap, bool IsQe, int Idx1, int Idx2)
{
  // Stays at -2 when the interpolation fails, so CapResult then returns the reset interpolated
  // result and not one of the two steps.
  FActiveResult = -2;
  FActiveEnvelopeIdx = Idx1;
  const TCoeffLimit& Limit1 = MainCoeffLimits(Idx1);
  const TCoeffLimit& Limit2 = MainCoeffLimits(Idx2);
  // The envelope normally comes from the first step. The second takes over if the first has errors
  // and the second has none, even if the second has warnings; without errors in the first,
  // warnings decide in the same way.
  if (Limit1.ErrValue().Count() > 0) {
    if (Limit2.ErrValue().Count() == 0)
      FActiveEnvelopeIdx = Idx2;
  } else if (Limit1.WarnValue().Count() > 0) {
    if (Limit2.WarnValue().Count() == 0)
      FActiveEnvelopeIdx = Idx2;
  }
  // Kept so that RecalculateInterpolated can repeat the same blend.
  FInterpolateIdx1 = Idx1;
  FInterpolateIdx2 = Idx2;
  // For equal indices the factor does not matter, since the blend of a step with itself is that
  // step, and the division is avoided.
  double Fac = 1;
  if (Idx1 != Idx2) {
    const auto X = [&](int Index) { return IsQe ? CapResults(Index).Qe() : CapResults(Index).Qc(); };
    const double X1 = X(Idx1);
    const double X2 = X(Idx2);
    // Equal capacities would divide by zero. Testing the difference for being finite catches NaN
    // or infinity in either value.
    if (SameValue(X1, X2) || !std::isfinite(X2 - X1)) {
      AddError(CapacityInterpolationError, WantedCap, X1);
      FInterpolationFac = 0;
      FInterpolatedResult.Use().Init();
      return false;
    }
    // Not limited to 0 to 1: with 20 and 30 and a wanted 35 the factor is 1.5 and the figures are
    // extrapolated.
    Fac = (WantedCap - X1) / (X2 - X1);
  }
  FInterpolationFac = Fac;
  InterpolateResult(Fac, Idx1, Idx2);
  return true;
}

// Blends each figure on its own in a straight line, from the first step at 0 to the second at 1.
// Ratios such as COP are blended too, not worked out again from the blended capacity and power.
void TCCComponent::InterpolateResult(double Fac, int Idx1, int Idx2)
{
  const TCapacityStepResult& A = CapResults(Idx1);
  const TCapacityStepResult& B = CapResults(Idx2);
  TCapacityStepResult& R = FInterpolatedResult.Use();
  const auto Value = [Fac](double Low, double High) { return Low + (High - Low) * Fac; };
  R.SetQe(Value(A.Qe(), B.Qe()));
  R.SetW_comp(Value(A.W_comp(), B.W_comp()));
  R.SetI_comp(Value(A.I_comp(), B.I_comp()));
  R.Setm_comp(Value(A.m_comp(), B.m_comp()));
  R.SetQ_comp(Value(A.Q_comp(), B.Q_comp()));
  R.SetT_disc(Value(A.T_disc(), B.T_disc()));
  R.SetCOP(Value(A.COP(), B.COP()));
  R.SetQc(Value(A.Qc(), B.Qc()));
  R.SetCOPH(Value(A.COPH(), B.COPH()));
  R.SetSpeed(Value(A.Speed(), B.Speed()));
  R.SetFrequency(Value(A.Frequency(), B.Frequency()));
  R.SetEtaIs(Value(A.EtaIs(), B.EtaIs()));
  R.SetT_liq(Value(A.T_liq(), B.T_liq()));
  R.SetH2_is(Value(A.H2_is(), B.H2_is()));
  R.SetTe(Value(A.Te(), B.Te()));
  R.SetPe(Value(A.Pe(), B.Pe()));
  R.SetTc(Value(A.Tc(), B.Tc()));
  R.SetPc(Value(A.Pc(), B.Pc()));
  R.SetTamb(Value(A.Tamb(), B.Tamb()));
  R.SetTSuc(Value(A.TSuc(), B.TSuc()));
}

// Finds the main steps around a frequency. With steps at 25, 50 and 75 Hz, 50 gives 50 for both
// ends and index 1 twice, while 60 gives 50 and 75 with indices 1 and 2.
void TCCComponent::FindMaxMinCapFrequency(double AFrequency, double& FreqMin, double& FreqMax, int& IdxCapMin,
                                          int& IdxCapMax) const
{
  // For a frequency outside the steps, such as 20 or 80 Hz above, both indices stay -1 and FreqMin
  // and FreqMax are not written, so a caller has to look at the indices first.
  IdxCapMin = IdxCapMax = -1;
  const int Last = MainCoeffLimitsCount() - 1;
  if (FCapacityControl == ccFixedSpeed) {
    FreqMin = FreqMax = FFrequency;
    IdxCapMin = IdxCapMax = Last;
    return;
  }
  for (int K = 0; K <= Last; ++K) {
    const double F = SetFrequencyOf(MainCoeffLimits(K));
    // The match with tolerance comes before the strict comparisons, so a tiny rounding difference
    // does not turn a step's own frequency into an interval.
    if (SameValue(F, AFrequency)) {
      FreqMin = FreqMax = AFrequency;
      IdxCapMin = IdxCapMax = K;
      return;
    }
    if (K < Last) {
      const double Next = SetFrequencyOf(MainCoeffLimits(K + 1));
      if (AFrequency > F && AFrequency < Next) {
        FreqMin = F;
        FreqMax = Next;
        IdxCapMin = K;
        IdxCapMax = K + 1;
        return;
      }
    }
  }
}

void TCCComponent::ClearStoredResult() { FStored.reset(); }

// Keeps one stored result; a new call replaces the former, and one without a current result just
// drops it.
void TCCComponent::StoreCurrentResult()
{
  const TCapacityStepResult* Current = CapResultOrNull();
  ClearStoredResult();
  if (Current == nullptr)
    return;
  auto Stored = std::make_unique<TStoredResult>();
  Stored->Errors = ErrValue();
  Stored->Warnings = WarnValue();
  Stored->Result = Current->CreateCopy(0, 0);
  Stored->InterpolatedResult = FInterpolatedResult.Get().CreateCopy(0, 0);
  Stored->InterpolateIdx1 = FInterpolateIdx1;
  Stored->InterpolateIdx2 = FInterpolateIdx2;
  Stored->InterpolationFac = FInterpolationFac;
  // Saved only while active. Otherwise the pointers stay null, which RestoreCurrentResult tests
  // for.
  if (ActiveEconomizer()) {
    Stored->EconomizerResult = EconomizerResult().CreateCopy(0, 0);
    Stored->EcoResults = EcoResults().CreateCopy();
  }
  if (ActiveLiquidInjection())
    Stored->LIResult = LIResult().CreateCopy(0, 0);
  Stored->ActiveResult = FActiveResult;
  Stored->ActiveEnvelopeIdx = FActiveEnvelopeIdx;
  // Handed over once complete, so an exception during the copying leaves no half-filled stored
  // result.
  FStored = std::move(Stored);
  // Has to follow the copies above, or the stored warnings would be empty.
  ClearWarnings();
}

// Puts the stored result back and uses it up: a second call does nothing until another result is
// stored.
void TCCComponent::RestoreCurrentResult()
{
  if (!FStored || CapResultOrNull() == nullptr)
    return;
  const TStoredResult& Stored = *FStored;
  // Comes first because CapResultOrNull finds the target through it; otherwise the figures would
  // land in whichever result is active now.
  FActiveResult = Stored.ActiveResult;
  if (TCapacityStepResult* Current = CapResultOrNull())
    Current->Assign(*Stored.Result);
  FInterpolatedResult.Use().Assign(*Stored.InterpolatedResult);
  FInterpolateIdx1 = Stored.InterpolateIdx1;
  FInterpolateIdx2 = Stored.InterpolateIdx2;
  FInterpolationFac = Stored.InterpolationFac;
  // Needs the economizer active now as well as when the result was stored, since it is written
  // into the lead's step and the pack's result.
  if (ActiveEconomizer() && Stored.EconomizerResult) {
    EconomizerResult().Assign(*Stored.EconomizerResult);
    EcoResults().Assign(Stored.EcoResults.get());
  }
  if (ActiveLiquidInjection() && Stored.LIResult)
    LIResult().Assign(*Stored.LIResult);
  FActiveEnvelopeIdx = Stored.ActiveEnvelopeIdx;
  ErrValue().Assign(Stored.Errors);
  WarnValue().Assign(Stored.Warnings);
  ClearStoredResult();
}

// Sets the text chosen by a pointer to member. An empty text is written only if the group of texts
// exists already, so it is not created just to hold nothing.
void TCCComponent::SetFurtherStepText(std::string TFurtherStepTexts::*Text, const std::string& Value)
{
  if (!Value.empty() || FFurtherSteps.Made())
    FFurtherSteps.Use().*Text = Value;
}

// ---- identity and checks --------------------------------------------------------------------------

namespace {

TPowerSupply DerivePowerSupply(int DLLP, TCapacityControl CapacityControl, int Frequency)
{
  // Goes before the capacity control: a DC product is psDC even at fixed speed.
  if (IsDCDLLP(DLLP))
    return psDC;
  switch (CapacityControl) {
    // A fixed speed at a frequency other than 50 or 60 has no known supply.
    case ccFixedSpeed: return Frequency == 50 ? ps50Hz : Frequency == 60 ? ps60Hz : psUndefined;
    case ccVariableSpeed: return psVSD;
    case ccSelectableSpeed: return psDC;
    case ccVariableSpeed50HzOnly: return ps50Hz;
    case ccVariableSpeed60HzOnly: return ps60Hz;
  }
  return psUndefined;
}

}  // namespace

void TCCComponent::UpdatePowerSupply() { FPowerSupply = DerivePowerSupply(FDLLP, FCapacityControl, FFrequency); }

// A supply that was set wins; the derived one fills in as long as it is undefined.
TPowerSupply TCCComponent::PowerSupply() const
{
  return FPowerSupply != psUndefined ? FPowerSupply : DerivePowerSupply(FDLLP, FCapacityControl, FFrequency);
}

// The two single-frequency controls count only on their own supply: ccVariableSpeed50HzOnly is
// true with ps50Hz and false with ps60Hz.
bool TCCComponent::HasVarSelSpeed() const
{
  const bool VariableOrSelectable = FCapacityControl == ccVariableSpeed || FCapacityControl == ccSelectableSpeed;
  switch (PowerSupply()) {
    case ps50Hz: return VariableOrSelectable || FCapacityControl == ccVariableSpeed50HzOnly;
    case ps60Hz: return VariableOrSelectable || FCapacityControl == ccVariableSpeed60HzOnly;
    default: return VariableOrSelectable;
  }
}

// Gives the speed of the step's polynomials or, if there is none, the nominal one of the supply:
// 2900 at 50 Hz, 3500 at 60 Hz and otherwise 0. An index like -2 names no step and goes straight
// to the nominal speed.
double TCCComponent::Speed(int Index) const
{
  double S = 0;
  if (Index >= 0)
    S = SetSpeedOf(MainCoeffLimits(Index));
  else if (Index == -1)
    S = SetSpeedOf(EconomizerCoeffLimit());
  else if (Index == -3)
    S = SetSpeedOf(LICoeffLimit());
  if (S != 0)
    return S;
  return FPowerSupply == ps50Hz ? 2900 : FPowerSupply == ps60Hz ? 3500 : 0;
}

// Starts at 1 because the lead is not part of the test. The others must reach the frequency with
// their top step, rounded to whole hertz, so 59.6 passes for 60. With a single compressor the
// answer is true.
bool TCCComponent::ValidWorkingFrequency(int AWorkingFrequency) const
{
  for (int I = 1; I < FPack->NumCompressors(); ++I) {
    const TCapacityStepList& Steps = FPack->Compressor(I).CapacitySteps(cskMain);
    if (Steps.Count() == 0 || RoundToInt(Steps.MaxStep().Frequency()) != AWorkingFrequency)
      return false;
  }
  return true;
}

// Speed(0) would throw without main steps, so -2 is passed to get the nominal speed.
double TCCComponent::LeadSpeed() const { return MainCoeffLimitsCount() > 0 ? Speed(0) : Speed(-2); }

std::string TCCComponent::ProductIDRefrigerant() const
{
  std::string Text = ProductID() + ", " + FRefrigerant.Str();
  if (FPowerSupply == psDC)
    Text += ", " + FloatToStr(LeadSpeed());
  return Text;
}

std::string TCCComponent::ProductIDRefrigerantFreq() const
{
  std::string Text = ProductID() + ", " + FRefrigerant.Str();
  if (FPowerSupply == psDC)
    Text += ", " + FloatToStr(LeadSpeed());
  else
    Text += ", " + IntToStr(FFrequency) + " Hz";
  return Text;
}

std::string TCCComponent::UniqueSelectionID() const
{
  const TPowerSupply Supply = PowerSupply();
  std::string Last;
  // DC products are told apart by speed and the rest by mains frequency; a supply that is neither
  // 50 nor 60 Hz ends in 0. Changing a part or the order here changes the IDs of existing
  // selections.
  if (Supply == psDC)
    Last = IntToStr(RoundToInt(LeadSpeed()));
  else
    Last = Supply == ps50Hz ? "50" : Supply == ps60Hz ? "60" : "0";
  return ProductID() + "," + FModel_Number + "," + FRefrigerant.Str() + "," + IntToStr(FDLLP) + "," +
         FMainCoefficientDBStr.Str() + "," + Last;
}

void TCCComponent::GetRatingConditions(TStringList& AList) const
{
  for (int I = 0; I < MainCoeffLimitsCount(); ++I) {
    std::string Name = Trim(MainCoeffLimits(I).RatingCondition());
    if (Name.empty())
      continue;
    // Brings old spellings to the present form before the search for duplicates, so "EN 12900| MT
    // | SH 10 K" and "EN 12900 | MT | SH 10 K" give one entry. A name already in the present form
    // has a space before the bar and is not matched.
    for (const auto& [Old, Present] : RatingSpellings)
      Name = StringReplace(Name, Old, Present, rfIgnoreCase);
    if (AList.IndexOf(Name) < 0)
      AList.Add(Name);
  }
}

bool TCCComponent::ValidUserNameAndPassword(const std::string& AUserName, const std::string& APassword,
                                            bool AGrantAllAccess) const
{
  // Preliminary data asks for a login even if the product itself is not marked as needing a
  // password.
  if (!FNeedPassword && FPerformanceDataStatus != pdsPreliminary)
    return true;
  return AGrantAllAccess || UserNameAndPassword().Valid(AUserName, APassword);
}

bool TCCComponent::ValidUserNameAndPassword(const TUserNameAndPasswordList& AList, bool AGrantAllAccess) const
{
  // The same condition as in the overload above; the two have to change together.
  if (!FNeedPassword && FPerformanceDataStatus != pdsPreliminary)
    return true;
  return AGrantAllAccess || UserNameAndPassword().Valid(AList);
}

// Looks at the product's own warnings first and then at those of the active step. The step is
// fetched through the OrNull method, so a product without compressors answers false and does not
// throw.
bool TCCComponent::HasWarning() const
{
  if (WarnValue().Count() > 0)
    return true;
  const TCoeffLimit* Limit = ActiveCoeffLimitOrNull();
  return Limit != nullptr && Limit->WarnValue().Count() > 0;
}

bool TCCComponent::HasError() const
{
  if (ErrValue().Count() > 0)
    return true;
  const TCoeffLimit* Limit = ActiveCoeffLimitOrNull();
  return Limit != nullptr && Limit->ErrValue().Count() > 0;
}

// Takes the errors in the same order as HasError. Without an error it returns a default value, so
// ask HasError to learn whether there is one.
TWarnErrorValue TCCComponent::FirstError() const
{
  if (ErrValue().Count() > 0)
    return ErrValue().Items(0);
  const TCoeffLimit* Limit = ActiveCoeffLimitOrNull();
  if (Limit != nullptr && Limit->ErrValue().Count() > 0)
    return Limit->ErrValue().Items(0);
  return TWarnErrorValue{};
}

TWarnErrorValue TCCComponent::FirstWarning() const
{
  if (WarnValue().Count() > 0)
    return WarnValue().Items(0);
  const TCoeffLimit* Limit = ActiveCoeffLimitOrNull();
  if (Limit != nullptr && Limit->WarnValue().Count() > 0)
    return Limit->WarnValue().Items(0);
  return TWarnErrorValue{};
}

}  // namespace trellisor
