#pragma once
// The calculation model of one compressor (a capacity-step list per step kind, with its supply,
// capacity control and injection settings) and of a pack of compressors that run together as one
// product: the lead compressor's steps are the pack's steps, the others run at full load, and each
// pack result combines all compressors with the product's correction factors.

#include "compressors/performance/CapacityStep.h"
#include "compressors/performance/CapacityStepResult.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/PolyCorrectionFactors.h"
#include "foundation/storage/StoredFields.h"

#include <array>
#include <memory>
#include <vector>

namespace trellisor {

class TCompressorCycle;

class TCompressor : public TCopied<TCompressor>
{
public:
  TCompressor();
  TCompressor(const TCompressor&) = delete;
  TCompressor& operator=(const TCompressor&) = delete;
  virtual ~TCompressor();

  // Prepares the lists in the order plain, economizer, liquid injection, each with the plain list's
  // speed and frequency range as it stands then, so the other kinds default to the prepared plain
  // range. Raises ECapacityStepError as the lists do.
  void UpdateCapacitySteps();

  // Each makes the step it calculates (the last one for MaxCapacity and CalculateAllCapacitySteps)
  // the current step. An index or a list without steps raises std::out_of_range.
  void CalculateCapacityStep(TCapacityStepKind StepKind, int CapacityStep, TCompressorCycle& CompCycle, bool CalcTDisc,
                             bool& NumError);
  void CalculateAllCapacitySteps(TCapacityStepKind StepKind, TCompressorCycle& CompCycle, bool CalcTDisc,
                                 bool& NumError);
  void MaxCapacity(TCapacityStepKind StepKind, TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);
  // The same for every kind that has steps, in the order plain, economizer, liquid injection, until
  // one sets NumError.
  void CalculateCapacityStep(int CapacityStep, TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);
  void CalculateAllCapacitySteps(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);
  void MaxCapacity(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);

  TPowerSupply PowerSupply() const { return FPowerSupply; }
  void SetPowerSupply(TPowerSupply Value) { FPowerSupply = Value; }
  bool HeatingPoly() const { return FHeatingPoly; }
  void SetHeatingPoly(bool Value) { FHeatingPoly = Value; }
  TCapacityControl CapacityControl() const { return FCapacityControl; }
  void SetCapacityControl(TCapacityControl Value) { FCapacityControl = Value; }
  double Eco_Inj_Coef() const { return FEco_Inj_Coef; }
  void SetEco_Inj_Coef(double Value) { FEco_Inj_Coef = Value; }
  // The step calculated last, a step of one of the lists; null before the first calculation.
  TCapacityStep* CurrentStep() const { return FCurrentStep; }
  void SetCurrentStep(TCapacityStep* Value) { FCurrentStep = Value; }
  // The current step's result; std::logic_error before the first calculation.
  const TCapacityStepResult& StepResult() const;
  TCapacityStepList& CapacitySteps(TCapacityStepKind StepKind) { return FCapacitySteps[StepKind]; }
  const TCapacityStepList& CapacitySteps(TCapacityStepKind StepKind) const { return FCapacitySteps[StepKind]; }
  bool HasStepKind(TCapacityStepKind StepKind) const { return FCapacitySteps[StepKind].Count() > 0; }

private:
  TPowerSupply FPowerSupply = psUndefined;
  bool FHeatingPoly = false;
  TCapacityControl FCapacityControl = ccFixedSpeed;
  std::array<TCapacityStepList, CapacityStepKindCount> FCapacitySteps;
  TCapacityStep* FCurrentStep = nullptr;
  double FEco_Inj_Coef = 0;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  // Copies the settings and deep copies of the steps; no step is current afterwards.
  template <class V>
  static void Fields(V&& Field);
  void AfterAssign(const TCompressor& Source);
};

extern template class TCopied<TCompressor>;

// Owns its compressors.
class TCompressorList
{
public:
  TCompressorList() = default;
  TCompressorList(const TCompressorList&) = delete;
  TCompressorList& operator=(const TCompressorList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TCompressor& Items(int Index) const;
  int Add(std::unique_ptr<TCompressor> ACompressor);
  void Clear() { FItems.clear(); }
  // Clears, then appends a copy of each of AList's compressors.
  void Assign(const TCompressorList& AList);

private:
  std::vector<std::unique_ptr<TCompressor>> FItems;
};

// One result per step of the lead compressor's list of each kind, as the lists stood when the lead
// was added. Made when first asked for: a catalogue's packs are mostly never calculated, and until
// then every result reads as a new one.
class TPackResults
{
public:
  // Counts[kind] new results of each kind.
  void Reset(const std::array<int, CapacityStepKindCount>& Counts);
  // Makes the results when they are first asked for.
  TCapacityStepResultList& Items(TCapacityStepKind StepKind) const;
  // Copies of the source's results.
  void Assign(const TPackResults& Source);

private:
  std::array<int, CapacityStepKindCount> FCounts{};
  // Made by a const access too: the pack hands its results out for change as it always has.
  mutable std::unique_ptr<std::array<TCapacityStepResultList, CapacityStepKindCount>> FLists;
};

// Compressor 0 leads. Each compressor calculates the requested kind when it has steps of it, else
// its plain steps; the pack holds one result per step of the lead's list of each kind. A kind no
// compressor has is skipped quietly. A kind the lead has no steps of, while another compressor has,
// has no pack results to fill: asked for by kind it sets NumError, and the calculations over all kinds
// pass it by. After NumError (a compressor's step, or a combined result without mass flow) the pack
// results concerned are initialised, never left holding partial sums.
class TCompressorPack : public TCopied<TCompressorPack>
{
public:
  TCompressorPack();
  TCompressorPack(const TCompressorPack&) = delete;
  TCompressorPack& operator=(const TCompressorPack&) = delete;
  virtual ~TCompressorPack();

  // Prepares the compressor's steps, then the pack takes it over; the first compressor sets the
  // number of pack results. Answers its index. A compressor whose steps cannot be prepared raises
  // ECapacityStepError and is not added.
  int AddCompressor(std::unique_ptr<TCompressor> ACompressor);

  // Pack result Index: the lead's step Index with every other compressor at its largest step.
  void CalculateCapacityStep(TCapacityStepKind StepKind, int Index, TCompressorCycle& PackCycle, bool CalcTDisc,
                             bool& NumError);
  // The last pack result: every compressor at its largest step.
  void MaxCapacity(TCapacityStepKind StepKind, TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError);
  // Every pack result: each of the lead's steps with every other compressor at its largest step.
  void CalculateAllCapacitySteps(TCapacityStepKind StepKind, TCompressorCycle& PackCycle, bool CalcTDisc,
                                 bool& NumError);
  // The same three over the kinds plain, economizer, liquid injection, until one sets NumError.
  void CalculateCapacityStep(int Index, TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError);
  void MaxCapacity(TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError);
  void CalculateAllCapacitySteps(TCompressorCycle& PackCycle, bool CalcTDisc, bool& NumError);
  // Does nothing: a pack is calculated by steps.
  void CalculateCapacityPct(TCapacityStepKind StepKind, double CapacityPct, TCompressorCycle& PackCycle, bool CalcTDisc,
                            bool& NumError)
  {}
  // The condensing-unit envelope test of the lead's step; false without compressors.
  bool PointInCondUnitEnvelope(TCapacityStepKind StepKind, int CapacityStep, TCompressorCycle& ACycle);

  TCompressorList& Compressors() { return FCompressors; }
  const TCompressorList& Compressors() const { return FCompressors; }
  const TPolyCorrectionFactors& CorrectionFactors() const { return FCorrectionFactors; }
  void SetCorrectionFactors(const TPolyCorrectionFactors& Value) { FCorrectionFactors = Value; }
  TCapacityStepResultList& PackResults(TCapacityStepKind StepKind) const { return FPackResults.Items(StepKind); }
  int NumCompressors() const { return FCompressors.Count(); }
  // Raises std::out_of_range outside the list.
  TCompressor& Compressor(int Index) const { return FCompressors.Items(Index); }
  // Any compressor has steps of the kind.
  bool HasStepKind(TCapacityStepKind StepKind) const;

private:
  void RebuildPackResults();
  // Whether the kind can be calculated; sets NumError when only the lead lacks it.
  bool CanCalculate(TCapacityStepKind StepKind, bool& NumError) const;
  // The kind a compressor calculates for the requested one; false when it has no steps of it.
  static bool KindFor(const TCompressor& ACompressor, TCapacityStepKind StepKind, TCapacityStepKind& Kind);
  // The lead has steps of the kind, so the pack has results of it.
  bool HasPackResults(TCapacityStepKind StepKind) const;

  TCompressorList FCompressors;
  TPolyCorrectionFactors FCorrectionFactors;
  TPackResults FPackResults;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  // Copies the correction factors, deep copies of the compressors and copies of the pack results.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCompressorPack>;

}  // namespace trellisor
