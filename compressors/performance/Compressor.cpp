/*
 * Runs capacity calculations for single compressors and for packs, separately for each step kind.
 * A compressor hands the work to its step list and remembers the step it gets back, whose result
 * StepResult then exposes. A pack lets compressor 0, the lead, vary its step while the others run
 * at maximum, and adds their StepResult values into rows that match the lead's steps. The pack
 * therefore has to read StepResult before the same compressor calculates again. Numerical failures
 * travel through NumError, while bad indexes and a missing calculation throw.
 */
#include "compressors/performance/Compressor.h"

#include "compressors/performance/CompressorCycle.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"

#include <iterator>
#include <stdexcept>

namespace trellisor {

namespace {

// The order matters: calculations run in this sequence, and UpdateCapacitySteps needs the plain
// kind first. The values also serve as indexes into arrays of CapacityStepKindCount elements.
constexpr TCapacityStepKind AllKinds[] = {cskMain, cskEconomizer, cskLiquidInjection};
// The field lists below name each kind's step list and pack result list.
static_assert(std::size(AllKinds) == CapacityStepKindCount);

// The three calculations over all kinds, the same for a compressor and a pack: the owner's calculation
// of each kind it takes (Takes), in the order plain, economizer, liquid injection, until one sets
// NumError.
template <class TOwner>
class TEachKind
{
public:
  // Keeps only a reference to the owner, so it must not outlive it; the callers below use it as a
  // temporary within one statement.
  TEachKind(TOwner& Owner, bool (TOwner::*Takes)(TCapacityStepKind) const) : FOwner(Owner), FTakes(Takes) {}

  void CalculateCapacityStep(int Index, TCompressorCycle& Cycle, bool CalcTDisc, bool& NumError)
  {
    // The lambda passes the same NumError that Run tests, which is how a failure in one kind stops
    // the next.
    Run(NumError,
        [&](TCapacityStepKind Kind) { FOwner.CalculateCapacityStep(Kind, Index, Cycle, CalcTDisc, NumError); });
  }
  void CalculateAllCapacitySteps(TCompressorCycle& Cycle, bool CalcTDisc, bool& NumError)
  {
    Run(NumError, [&](TCapacityStepKind Kind) { FOwner.CalculateAllCapacitySteps(Kind, Cycle, CalcTDisc, NumError); });
  }
  void MaxCapacity(TCompressorCycle& Cycle, bool CalcTDisc, bool& NumError)
  {
    Run(NumError, [&](TCapacityStepKind Kind) { FOwner.MaxCapacity(Kind, Cycle, CalcTDisc, NumError); });
  }

private:
  template <class TCalculate>
  void Run(bool& NumError, TCalculate&& Calculate)
  {
    // Cleared here so that an owner that takes no kind at all reports no error.
    NumError = false;
    for (TCapacityStepKind Kind : AllKinds) {
      if (!(FOwner.*FTakes)(Kind))
        continue;
      Calculate(Kind);
      // Kinds finished before the failure keep their results; later ones are not touched.
      if (NumError)
        return;
    }
  }

  TOwner& FOwner;
  bool (TOwner::*FTakes)(TCapacityStepKind) const;
};

}  // namespace

// ---- TCompressor ----------------------------------------------------------------------------------

TCompressor::TCompressor() = default;

TCompressor::~TCompressor() = default;

// The step lists are copied step by step; the step last calculated is not carried over.
template <class V>
void TCompressor::Fields(V&& Field)
{
  Field(NotStored, &TCompressor::FPowerSupply);
  Field(NotStored, &TCompressor::FHeatingPoly);
  Field(NotStored, &TCompressor::FEco_Inj_Coef);
  Field(NotStored, &TCompressor::FCapacityControl);
  // An array element has no member pointer, so a generic lambda returns a reference to it. Its
  // auto parameter accepts a const source as well as a writable target.
  Field(
    NotStored, [](auto& C) -> auto& { return C.FCapacitySteps[cskMain]; });
  Field(
    NotStored, [](auto& C) -> auto& { return C.FCapacitySteps[cskEconomizer]; });
  Field(
    NotStored, [](auto& C) -> auto& { return C.FCapacitySteps[cskLiquidInjection]; });
}

template class TCopied<TCompressor>;

// The pointer leads into this compressor's own step lists, which the assignment has just
// rewritten. Until the next calculation StepResult throws.
void TCompressor::AfterAssign(const TCompressor& Source) { FCurrentStep = nullptr; }

void TCompressor::UpdateCapacitySteps()
{
  // The plain steps' speed and frequency limits apply to all kinds. Plain is a reference, so the
  // economizer and injection passes read the limits after the plain list has been updated.
  const TCapacityStepList& Plain = FCapacitySteps[cskMain];
  for (TCapacityStepKind Kind : AllKinds)
    FCapacitySteps[Kind].UpdateCapacitySteps(FPowerSupply, Plain.MinSpeed(), Plain.MaxSpeed(), Plain.MinFreq(),
                                             Plain.MaxFreq(), FHeatingPoly, FEco_Inj_Coef);
}

// Returns a reference into the current step, not a copy. After a run over all kinds it is the step
// of the last kind calculated, for example the economizer's when the compressor has plain and
// economizer steps.
const TCapacityStepResult& TCompressor::StepResult() const
{
  if (FCurrentStep == nullptr)
    throw std::logic_error("Compressor: no capacity step has been calculated");
  return FCurrentStep->CapResult();
}

void TCompressor::CalculateCapacityStep(TCapacityStepKind StepKind, int CapacityStep, TCompressorCycle& CompCycle,
                                        bool CalcTDisc, bool& NumError)
{
  // The current step is set even when NumError comes back true, so test NumError before using
  // StepResult.
  FCurrentStep = &FCapacitySteps[StepKind].CalculateStep(CapacityStep, CompCycle, CalcTDisc, NumError);
}

void TCompressor::CalculateAllCapacitySteps(TCapacityStepKind StepKind, TCompressorCycle& CompCycle, bool CalcTDisc,
                                            bool& NumError)
{
  // The one step returned here becomes the current step. CalculateAllCapacitySteps of the pack
  // adds it to each row for the compressors after the lead.
  FCurrentStep = &FCapacitySteps[StepKind].CalculateAllSteps(CompCycle, CalcTDisc, NumError);
}

void TCompressor::MaxCapacity(TCapacityStepKind StepKind, TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  FCurrentStep = &FCapacitySteps[StepKind].MaxCapacity(CompCycle, CalcTDisc, NumError);
}

void TCompressor::CalculateCapacityStep(int CapacityStep, TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressor::HasStepKind).CalculateCapacityStep(CapacityStep, CompCycle, CalcTDisc, NumError);
}

void TCompressor::CalculateAllCapacitySteps(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressor::HasStepKind).CalculateAllCapacitySteps(CompCycle, CalcTDisc, NumError);
}

void TCompressor::MaxCapacity(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressor::HasStepKind).MaxCapacity(CompCycle, CalcTDisc, NumError);
}

// ---- TCompressorList ------------------------------------------------------------------------------

TCompressor& TCompressorList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Compressor list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TCompressorList::Add(std::unique_ptr<TCompressor> ACompressor)
{
  FItems.push_back(std::move(ACompressor));
  return Count() - 1;
}

void TCompressorList::Assign(const TCompressorList& AList)
{
  // Without this test Clear would destroy the compressors about to be copied.
  if (&AList == this)
    return;
  Clear();
  for (const auto& Item : AList.FItems)
    Add(Item->CreateCopy());
}

// ---- TPackResults ----------------------------------------------------------------------------------

void TPackResults::Reset(const std::array<int, CapacityStepKindCount>& Counts)
{
  // Only the row counts are kept; the lists are dropped and made again at the next access, which
  // ends references handed out earlier.
  FCounts = Counts;
  FLists.reset();
}

TCapacityStepResultList& TPackResults::Items(TCapacityStepKind StepKind) const
{
  // The first access creates the rows of all kinds, even from a const pack. Counts of 3, 2 and 0
  // give three plain rows, two economizer rows and an empty injection list, with every number 0.
  if (!FLists) {
    FLists = std::make_unique<std::array<TCapacityStepResultList, CapacityStepKindCount>>();
    for (TCapacityStepKind Kind : AllKinds)
      for (int I = 0; I < FCounts[Kind]; ++I)
        (*FLists)[Kind].Add(std::make_unique<TCapacityStepResult>());
  }
  return (*FLists)[StepKind];
}

void TPackResults::Assign(const TPackResults& Source)
{
  if (&Source == this)
    return;
  FCounts = Source.FCounts;
  // A source whose rows were never accessed leaves the copy without rows too; the counts are
  // enough to create them later.
  if (!Source.FLists) {
    FLists.reset();
    return;
  }
  if (!FLists)
    FLists = std::make_unique<std::array<TCapacityStepResultList, CapacityStepKindCount>>();
  for (TCapacityStepKind Kind : AllKinds)
    (*FLists)[Kind].Assign((*Source.FLists)[Kind]);
}

// ---- TCompressorPack ------------------------------------------------------------------------------

TCompressorPack::TCompressorPack() = default;

TCompressorPack::~TCompressorPack() = default;

// Deep copies of the compressors and copies of the pack results.
template <class V>
void TCompressorPack::Fields(V&& Field)
{
  Field(NotStored, &TCompressorPack::FCorrectionFactors);
  Field(NotStored, &TCompressorPack::FCompressors);
  Field(NotStored, &TCompressorPack::FPackResults);
}

template class TCopied<TCompressorPack>;

int TCompressorPack::AddCompressor(std::unique_ptr<TCompressor> ACompressor)
{
  // Brings the steps in line with the compressor's own settings while the pointer is still held,
  // as the next line moves it away.
  ACompressor->UpdateCapacitySteps();
  const int Index = FCompressors.Add(std::move(ACompressor));
  // Row counts come from the lead alone, so adding further compressors leaves the existing rows in
  // place.
  if (Index == 0)
    RebuildPackResults();
  return Index;
}

void TCompressorPack::RebuildPackResults()
{
  // Starts at zero, so an empty pack gets no rows. If the lead's number of steps changes, this has
  // to run again, because the calculations index rows and lead steps alike.
  std::array<int, CapacityStepKindCount> Counts{};
  if (NumCompressors() > 0)
    for (TCapacityStepKind Kind : AllKinds)
      Counts[Kind] = Compressor(0).CapacitySteps(Kind).Count();
  FPackResults.Reset(Counts);
}

bool TCompressorPack::HasStepKind(TCapacityStepKind StepKind) const
{
  for (int I = 0; I < NumCompressors(); ++I)
    if (Compressor(I).HasStepKind(StepKind))
      return true;
  return false;
}

// Tells three cases apart: no compressor has the kind (false, no error), another has it but the
// lead doesn't (false with NumError), or the lead has it (true). It never clears NumError; the
// callers do so first.
bool TCompressorPack::CanCalculate(TCapacityStepKind StepKind, bool& NumError) const
{
  if (!HasStepKind(StepKind))
    return false;
  // Compressor 0 exists here, since HasStepKind is false for an empty pack.
  if (!Compressor(0).HasStepKind(StepKind)) {
    NumError = true;
    return false;
  }
  return true;
}

bool TCompressorPack::KindFor(const TCompressor& ACompressor, TCapacityStepKind StepKind, TCapacityStepKind& Kind)
{
  // A compressor without economizer steps still takes part in an economizer calculation with its
  // plain steps. The answer is false only if it lacks those as well.
  Kind = ACompressor.HasStepKind(StepKind) ? StepKind : cskMain;
  return ACompressor.HasStepKind(Kind);
}

void TCompressorPack::CalculateCapacityStep(TCapacityStepKind StepKind, int Index, TCompressorCycle& PackCycle,
                                            bool CalcTDisc, bool& NumError)
{
  NumError = false;
  if (!CanCalculate(StepKind, NumError))
    return;
  TCapacityStepResultList& Results = FPackResults.Items(StepKind);
  // Starts the sum at zero and throws for an index outside the rows before any compressor is
  // calculated.
  Results.Init(Index);
  for (int I = 0; I < NumCompressors() && !NumError; ++I) {
    TCompressor& Comp = Compressor(I);
    TCapacityStepKind Kind;
    if (!KindFor(Comp, StepKind, Kind)) {
      NumError = true;
    } else {
      // Lead at step Index, the rest at maximum: a lead giving 4 kW and two others giving 10 kW
      // each make 24 kW before correction. CanCalculate ensured that the lead has StepKind, so
      // Index refers to the list the rows were counted from.
      if (I == 0)
        Comp.CalculateCapacityStep(Kind, Index, PackCycle, CalcTDisc, NumError);
      else
        Comp.MaxCapacity(Kind, PackCycle, CalcTDisc, NumError);
      // Speed and frequency are taken from the lead only, as those of several compressors have no
      // useful mean.
      if (!NumError)
        Results.AddResult(Index, Comp.StepResult(), I == 0);
    }
  }
  // A failed calculation skips CalcMean and clears the row, so no partial sum is left to be read.
  // The additional power of 0 means that the COP covers the compressors alone.
  if (NumError || !Results.CalcMean(Index, 0, FCorrectionFactors)) {
    NumError = true;
    Results.Init(Index);
  }
}

void TCompressorPack::MaxCapacity(TCapacityStepKind StepKind, TCompressorCycle& PackCycle, bool CalcTDisc,
                                  bool& NumError)
{
  NumError = false;
  if (!CanCalculate(StepKind, NumError))
    return;
  TCapacityStepResultList& Results = FPackResults.Items(StepKind);
  // The last row is the one with the lead at its largest step; it is also written by the other two
  // calculations.
  Results.InitMax();
  for (int I = 0; I < NumCompressors() && !NumError; ++I) {
    TCompressor& Comp = Compressor(I);
    TCapacityStepKind Kind;
    if (!KindFor(Comp, StepKind, Kind)) {
      NumError = true;
    } else {
      Comp.MaxCapacity(Kind, PackCycle, CalcTDisc, NumError);
      if (!NumError)
        Results.AddResultMax(Comp.StepResult(), I == 0);
    }
  }
  if (NumError || !Results.CalcMeanMax(0, FCorrectionFactors)) {
    NumError = true;
    Results.InitMax();
  }
}

void TCompressorPack::CalculateAllCapacitySteps(TCapacityStepKind StepKind, TCompressorCycle& PackCycle, bool CalcTDisc,
                                                bool& NumError)
{
  NumError = false;
  if (!CanCalculate(StepKind, NumError))
    return;
  TCapacityStepResultList& Results = FPackResults.Items(StepKind);
  Results.InitAll();
  std::vector<TCapacityStepKind> Kinds(NumCompressors());
  // All compressors are calculated before anything is added, so a failure at any of them can't
  // leave half-filled rows.
  for (int I = 0; I < NumCompressors() && !NumError; ++I) {
    TCompressor& Comp = Compressor(I);
    if (!KindFor(Comp, StepKind, Kinds[I]))
      NumError = true;
    else
      Comp.CalculateAllCapacitySteps(Kinds[I], PackCycle, CalcTDisc, NumError);
  }
  if (NumError) {
    Results.InitAll();
    return;
  }
  // Each lead step still holds its own result from the loop above, so row J can take it without
  // calculating again.
  const TCapacityStepList& LeadSteps = Compressor(0).CapacitySteps(StepKind);
  for (int J = 0; J < Results.Count(); ++J)
    Results.AddResult(J, LeadSteps.Items(J).CapResult(), true);
  // With lead steps of 2, 4 and 6 kW and a second compressor of 10 kW, the rows become 12, 14 and
  // 16 kW before correction.
  for (int I = 1; I < NumCompressors(); ++I)
    Results.AddResultAll(Compressor(I).StepResult(), false);
  // Unlike a failure above, this leaves the rows that had a mass flow finished; only those without
  // one are cleared.
  if (!Results.CalcMeanAll(0, FCorrectionFactors))
    NumError = true;
}

bool TCompressorPack::HasPackResults(TCapacityStepKind StepKind) const
{
  // Stricter than HasStepKind: a run over all kinds skips a kind the lead lacks, where a direct
  // call for that kind would set NumError if another compressor had it.
  return NumCompressors() > 0 && Compressor(0).HasStepKind(StepKind);
}

void TCompressorPack::CalculateCapacityStep(int Index, TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressorPack::HasPackResults).CalculateCapacityStep(Index, PackCycle, CalcTDisc, NumError);
}

void TCompressorPack::MaxCapacity(TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressorPack::HasPackResults).MaxCapacity(PackCycle, CalcTDisc, NumError);
}

void TCompressorPack::CalculateAllCapacitySteps(TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError)
{
  TEachKind(*this, &TCompressorPack::HasPackResults).CalculateAllCapacitySteps(PackCycle, CalcTDisc, NumError);
}

// The lead's limits stand for the whole pack; the other compressors are not asked, and an empty
// pack has no point inside.
bool TCompressorPack::PointInCondUnitEnvelope(TCapacityStepKind StepKind, int CapacityStep, TCompressorCycle& ACycle)
{
  if (NumCompressors() == 0)
    return false;
  return Compressor(0).CapacitySteps(StepKind).Items(CapacityStep).CoeffLimit().PointInCondUnitEnvelope(ACycle);
}

}  // namespace trellisor
