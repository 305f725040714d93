/*
 * Accumulates compressor results in place and then turns the sums into one mean result. A target
 * goes through Init, one AddResult per compressor and a single CalcMean. Between the first
 * AddResult and CalcMean its temperatures and pressures hold products with a mass flow, so they
 * can't be read as state values. The list class forwards the same three steps to one row, the last
 * row or all rows, and leaves the arithmetic to the result class.
 */
#include "compressors/performance/CapacityStepResult.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <stdexcept>

namespace trellisor {

// ---- TCapacityStepResult --------------------------------------------------------------------------

void TCapacityStepResult::Init()
{
  // Assign overwrites these three as well, so they are saved first and put back afterwards. A
  // target thus keeps its speed and frequency through an accumulation that doesn't update them.
  const double Speed = FSpeed;
  const double Frequency = FFrequency;
  const bool UseTDisc = FUseTDisc;
  Assign(TCapacityStepResult());
  FSpeed = Speed;
  FFrequency = Frequency;
  FUseTDisc = UseTDisc;
}

// A result is not stored: every field is copied.
template <class V>
void TCapacityStepResult::Fields(V&& Field)
{
  // A new field has to be named here to be copied, and Init depends on that too, as it clears by
  // assigning a default result. ValuesFound and ToDebugText keep their own lists and need the same
  // addition.
  Field(NotStored, &TCapacityStepResult::FQe);
  Field(NotStored, &TCapacityStepResult::FQe_star);
  Field(NotStored, &TCapacityStepResult::FW_comp);
  Field(NotStored, &TCapacityStepResult::FI_comp);
  Field(NotStored, &TCapacityStepResult::Fm_comp);
  Field(NotStored, &TCapacityStepResult::FT_disc);
  Field(NotStored, &TCapacityStepResult::FCOP);
  Field(NotStored, &TCapacityStepResult::FQc);
  Field(NotStored, &TCapacityStepResult::FQc_star);
  Field(NotStored, &TCapacityStepResult::FQ_suc);
  Field(NotStored, &TCapacityStepResult::FQ_liq);
  Field(NotStored, &TCapacityStepResult::FCOPH);
  Field(NotStored, &TCapacityStepResult::FSpeed);
  Field(NotStored, &TCapacityStepResult::FFrequency);
  Field(NotStored, &TCapacityStepResult::FEtaIs);
  Field(NotStored, &TCapacityStepResult::FT_liq);
  Field(NotStored, &TCapacityStepResult::FH2_is);
  Field(NotStored, &TCapacityStepResult::FTIntermediate);
  Field(NotStored, &TCapacityStepResult::FPIntermediate);
  Field(NotStored, &TCapacityStepResult::FEconomizerLoad);
  Field(NotStored, &TCapacityStepResult::FTEcoLiquid);
  Field(NotStored, &TCapacityStepResult::FInjectionMassFlow);
  Field(NotStored, &TCapacityStepResult::FTEcoCompIn);
  Field(NotStored, &TCapacityStepResult::FTe);
  Field(NotStored, &TCapacityStepResult::FPe);
  Field(NotStored, &TCapacityStepResult::FPc);
  Field(NotStored, &TCapacityStepResult::FTc);
  Field(NotStored, &TCapacityStepResult::FTsuc);
  Field(NotStored, &TCapacityStepResult::FUseTDisc);
  Field(NotStored, &TCapacityStepResult::FfQ);
  Field(NotStored, &TCapacityStepResult::FTamb);
  Field(NotStored, &TCapacityStepResult::FQ_comp);
}

// Instantiated after the body of Fields, which this file alone defines; the header declares the
// instantiation extern.
template class TCopied<TCapacityStepResult>;

void TCapacityStepResult::AddResult(const TCapacityStepResult& AResult, bool UpdateSpeed)
{
  // Both weights are read before the totals change, so the products below use AResult's own flows
  // even when AResult is this object.
  const double M = AResult.Fm_comp;
  const double MI = AResult.FInjectionMassFlow;
  FQe += AResult.FQe;
  FQe_star += AResult.FQe_star;
  FW_comp += AResult.FW_comp;
  FI_comp += AResult.FI_comp;
  Fm_comp += M;
  FQ_comp += AResult.FQ_comp;
  FQc += AResult.FQc;
  FQc_star += AResult.FQc_star;
  FQ_suc += AResult.FQ_suc;
  FQ_liq += AResult.FQ_liq;
  FEconomizerLoad += AResult.FEconomizerLoad;
  FInjectionMassFlow += MI;

  // Sums of flow times value, divided out in CalcMean. Flows of 0.1 and 0.3 kg/s at 350 and 370 K
  // add up to 35 + 111 = 146, and 146 / 0.4 gives 365 K.
  FT_disc += M * AResult.FT_disc;
  FEtaIs += M * AResult.FEtaIs;
  FT_liq += M * AResult.FT_liq;
  FH2_is += M * AResult.FH2_is;

  // These belong to the injected flow, so a compressor without injection adds nothing and doesn't
  // pull the mean down.
  FTIntermediate += MI * AResult.FTIntermediate;
  FPIntermediate += MI * AResult.FPIntermediate;
  FTEcoLiquid += MI * AResult.FTEcoLiquid;
  FTEcoCompIn += MI * AResult.FTEcoCompIn;

  FTe += M * AResult.FTe;
  FPe += M * AResult.FPe;
  FPc += M * AResult.FPc;
  FTc += M * AResult.FTc;
  FTsuc += M * AResult.FTsuc;
  FfQ += M * AResult.FfQ;
  FTamb += M * AResult.FTamb;

  // Not a mean: the result added last decides.
  FUseTDisc = AResult.FUseTDisc;
  if (UpdateSpeed) {
    FSpeed = AResult.FSpeed;
    FFrequency = AResult.FFrequency;
  }
}

// Call it once per accumulation, since a second call would divide the means and apply the factors
// again.
bool TCapacityStepResult::CalcMean(double W_additional, const TPolyCorrectionFactors& CorrectionFactors)
{
  // Catches an empty accumulation as well as a NaN or infinite flow, which would spread to each
  // mean. After Init, COPH is 0 here, not the 1 that UpdateCOP sets without power.
  if (IsZero(Fm_comp) || !std::isfinite(Fm_comp)) {
    Init();
    return false;
  }
  for (double* Value : {&FT_disc, &FEtaIs, &FT_liq, &FH2_is, &FTe, &FPe, &FPc, &FTc, &FTsuc, &FfQ, &FTamb})
    *Value /= Fm_comp;
  // No injection is a normal case, not a failure: the four values stay as accumulated.
  if (!IsZero(FInjectionMassFlow))
    for (double* Value : {&FTIntermediate, &FPIntermediate, &FTEcoLiquid, &FTEcoCompIn})
      *Value /= FInjectionMassFlow;

  // The mass flow stays uncorrected: it weighs the means and feeds the heat balance below.
  FW_comp *= CorrectionFactors.P_corr;
  FI_comp *= CorrectionFactors.A_corr;
  FTIntermediate *= CorrectionFactors.I_corr;
  FT_disc *= CorrectionFactors.T_corr;
  FQe *= CorrectionFactors.Q_corr;
  FQe_star *= CorrectionFactors.Q_corr;

  // The summed Q_comp, Qc and Qc_star are replaced, so that the balance holds with the corrected
  // power and capacity. With Qe 10000, Q_suc 500, W_comp 3000, Q_liq 400 and fQ 0.1, Q_comp is
  // 300, Qc 12800 and Qc_star 13200.
  FQ_comp = FW_comp * FfQ;
  FQc = FQe + FQ_suc + FW_comp - FQ_liq - FQ_comp;
  FQc_star = FQc + FQ_liq;
  // Has to follow the balance, because COPH is taken from the new Qc.
  UpdateCOP(W_additional);
  return true;
}

void TCapacityStepResult::UpdateCOP(double W_additional)
{
  const double Power = FW_comp + W_additional;
  // The compressor power is tested by itself too, so additional power alone yields no COP. With Qe
  // 10000, Qc 12800, W_comp 3000 and 200 W additional, COP is 3.125 and COPH 4.
  if (IsZero(FW_comp) || IsZero(Power)) {
    FCOP = 0;
    FCOPH = 1;
  } else {
    FCOP = FQe / Power;
    FCOPH = FQc / Power;
  }
}

bool TCapacityStepResult::ValuesFound() const
{
  for (double Value : {FQe,
                       FQe_star,
                       FW_comp,
                       FI_comp,
                       Fm_comp,
                       FT_disc,
                       FCOP,
                       FQc,
                       FQc_star,
                       FQ_suc,
                       FQ_liq,
                       FCOPH,
                       FSpeed,
                       FFrequency,
                       FEtaIs,
                       FT_liq,
                       FH2_is,
                       FTIntermediate,
                       FPIntermediate,
                       FEconomizerLoad,
                       FTEcoLiquid,
                       FInjectionMassFlow,
                       FTEcoCompIn,
                       FTe,
                       FPe,
                       FPc,
                       FTc,
                       FTsuc,
                       FfQ,
                       FTamb,
                       FQ_comp})
    if (!std::isfinite(Value) || !IsValueSet(Value))
      return false;
  return true;
}

// 1500 rpm is 25 revolutions per second, about 157.1 rad/s.
double TCapacityStepResult::SpeedSI() const { return FSpeed / 60 * 2 * std::numbers::pi; }

// Writes the fields under the heading Key in the order of Fields, as stored and without unit
// conversion.
void TCapacityStepResult::ToDebugText(TDebugStrings& AStrings, const std::string& Key) const
{
  AStrings.H1(Key);
  const auto Line = [&AStrings](const char* Label, double Value) {
    AStrings.Add(std::string(Label) + " = " + FloatToStr(Value));
  };
  Line("Qe", FQe);
  Line("Qe_star", FQe_star);
  Line("W_comp", FW_comp);
  Line("I_comp", FI_comp);
  Line("m_comp", Fm_comp);
  Line("T_disc", FT_disc);
  Line("COP", FCOP);
  Line("Qc", FQc);
  Line("Qc_star", FQc_star);
  Line("Q_suc", FQ_suc);
  Line("Q_liq", FQ_liq);
  Line("COPH", FCOPH);
  Line("Speed", FSpeed);
  Line("Frequency", FFrequency);
  Line("EtaIs", FEtaIs);
  Line("T_liq", FT_liq);
  Line("H2_is", FH2_is);
  Line("TIntermediate", FTIntermediate);
  Line("PIntermediate", FPIntermediate);
  Line("EconomizerLoad", FEconomizerLoad);
  Line("TEcoLiquid", FTEcoLiquid);
  Line("InjectionMassFlow", FInjectionMassFlow);
  Line("TEcoCompIn", FTEcoCompIn);
  Line("Te", FTe);
  Line("Pe", FPe);
  Line("Pc", FPc);
  Line("Tc", FTc);
  Line("Tsuc", FTsuc);
  AStrings.Add(std::string("UseTDisc = ") + BoolToStr(FUseTDisc, true));
  Line("fQ", FfQ);
  Line("Tamb", FTamb);
  Line("Q_comp", FQ_comp);
}

// ---- TCapacityStepResultList ----------------------------------------------------------------------

TCapacityStepResult& TCapacityStepResultList::Items(int Index) const
{
  // The sign is tested before the cast to an unsigned type. On an empty list the operations on the
  // last row arrive here with index -1 and throw.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Capacity step result list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Takes ownership and returns the new row's index. AResult must not be null, as the rows are
// dereferenced without a test.
int TCapacityStepResultList::Add(std::unique_ptr<TCapacityStepResult> AResult)
{
  FItems.push_back(std::move(AResult));
  return Count() - 1;
}

void TCapacityStepResultList::Assign(const TCapacityStepResultList& AList)
{
  // Clear would destroy the source rows before they are copied. For any other list, references to
  // the old rows end with Clear.
  if (&AList == this)
    return;
  Clear();
  for (const auto& Item : AList.FItems) {
    auto Copy = std::make_unique<TCapacityStepResult>();
    Copy->Assign(*Item);
    Add(std::move(Copy));
  }
}

void TCapacityStepResultList::AddResult(int Index, const TCapacityStepResult& AResult, bool UpdateSpeed)
{
  Items(Index).AddResult(AResult, UpdateSpeed);
}

void TCapacityStepResultList::AddResultMax(const TCapacityStepResult& AResult, bool UpdateSpeed)
{
  AddResult(Count() - 1, AResult, UpdateSpeed);
}

// Adds the same contribution to each row, as for a compressor that runs alike at every step of
// another one.
void TCapacityStepResultList::AddResultAll(const TCapacityStepResult& AResult, bool UpdateSpeed)
{
  for (const auto& Item : FItems)
    Item->AddResult(AResult, UpdateSpeed);
}

bool TCapacityStepResultList::CalcMean(int Index, double W_additional, const TPolyCorrectionFactors& CorrectionFactors)
{
  return Items(Index).CalcMean(W_additional, CorrectionFactors);
}

bool TCapacityStepResultList::CalcMeanMax(double W_additional, const TPolyCorrectionFactors& CorrectionFactors)
{
  return CalcMean(Count() - 1, W_additional, CorrectionFactors);
}

bool TCapacityStepResultList::CalcMeanAll(double W_additional, const TPolyCorrectionFactors& CorrectionFactors)
{
  // A failing row is initialised by its own CalcMean while the rest are still finished. An empty
  // list counts as success.
  bool Success = true;
  for (const auto& Item : FItems)
    if (!Item->CalcMean(W_additional, CorrectionFactors))
      Success = false;
  return Success;
}

void TCapacityStepResultList::Init(int Index) { Items(Index).Init(); }

void TCapacityStepResultList::InitMax() { Init(Count() - 1); }

void TCapacityStepResultList::InitAll()
{
  for (const auto& Item : FItems)
    Item->Init();
}

}  // namespace trellisor
