/*
 * Adds to the general product an envelope test and the code numbers that enter its identifier
 * text. The codes come from the envelope of main step 0 when it holds them; otherwise they are
 * derived from capacity control, compressor type and applications. The identifier uses the code
 * list rather than the single code, so building it needs at least one main step.
 */
#include "compressors/products/CompressorModel.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"

#include <cmath>

namespace trellisor {

// The applications are stored as the integer of their set.
template <class V>
void TCompressorModel::Fields(V&& Field)
{
  Field("Applications", Converted(&TCompressorModel::FApplications, CompApplicationsToInt, IntToCompApplications), 0);
  Field(NotStored, &TCompressorModel::FCrankcaseHeaterPower);
}

template class TStored<TCompressorModel, TCCComponent>;

bool TCompressorModel::CheckOperatingPoint(TCompressorCycle& ACycle)
{
  // The base answer is dropped: the envelope alone decides the return value, and a step without a
  // limit is refused.
  TCCComponent::CheckOperatingPoint(ACycle);
  TCoeffLimit* Limit = CurrentCoeffLimit();
  return Limit != nullptr && Limit->PointInCompressorEnvelope(ACycle);
}

TCompressorEnvelope* TCompressorModel::FirstEnvelope() const
{
  return MainCoeffLimitsCount() == 0 ? nullptr : MainCoeffLimits(0).Limit();
}

int TCompressorModel::EnvelopeDLLF() const
{
  const TCompressorEnvelope* Envelope = FirstEnvelope();
  return Envelope == nullptr ? -2 : Envelope->DLLF();
}

int TCompressorModel::DLLF() const
{
  // A code of 0 or more comes straight from the envelope; a negative one starts the derivation. A
  // fixed-speed scroll for both caHeating and caAirConditioning misses 8, which needs heating
  // alone, and gets 1.
  const int D = EnvelopeDLLF();
  if (D >= 0)
    return D;
  if (CapacityControl() != ccFixedSpeed)
    return CompressorType() == ctRecip && FApplications.Contains(caRefrigerationMT) ? 6 : 7;
  if (CompressorType() == ctRecip)
    return FApplications.Contains(caRefrigerationLT) ? 5 : 4;
  if (CompressorType() == ctScroll) {
    if (FApplications == TCompApplicationSet{caHeating})
      return 8;
    if (FApplications.Contains(caAirConditioning))
      return 1;
    if (FApplications.Contains(caRefrigerationMT))
      return 2;
    return 3;
  }
  // Fixed-speed types other than reciprocating and scroll keep the negative value, so callers must
  // expect one.
  return D;
}

void TCompressorModel::FillDLLF(std::vector<int>& AList) const
{
  const TCompressorEnvelope* Envelope = MainCoeffLimits(0).Limit();
  const int D = Envelope == nullptr ? -2 : Envelope->DLLF();
  if (D >= 0) {
    AList.push_back(D);
  } else if (CapacityControl() != ccFixedSpeed) {
    AList.push_back(CompressorType() == ctRecip && FApplications.Contains(caRefrigerationMT) ? 6 : 7);
  } else if (CompressorType() == ctScroll) {
    AList.push_back(DLLF());
  } else if (CompressorType() == ctRecip) {
    // Both tests can hold: caRefrigerationMT with caRefrigerationLT appends 4, then 5, where DLLF
    // answers 5 alone. With none of these applications nothing is appended.
    if (FApplications.Contains(caRefrigerationMT) || FApplications.Contains(caAirConditioning))
      AList.push_back(4);
    if (FApplications.Contains(caRefrigerationLT))
      AList.push_back(5);
  }
}

std::string TCompressorModel::DLLFstr() const
{
  std::vector<int> Codes;
  FillDLLF(Codes);
  std::string Text;
  for (std::size_t I = 0; I < Codes.size(); ++I)
    Text += (I == 0 ? "" : ",") + IntToStr(Codes[I]);
  return Text;
}

int TCompressorModel::DLLR() const
{
  const TCompressorEnvelope* Envelope = FirstEnvelope();
  return Envelope == nullptr ? -2 : Envelope->DLLR();
}

void TCompressorModel::SetDLLR(int Value)
{
  if (TCompressorEnvelope* Envelope = FirstEnvelope())
    Envelope->SetDLLR(Value);
}

int TCompressorModel::Mode() const
{
  const TCompressorEnvelope* Envelope = FirstEnvelope();
  return Envelope == nullptr ? -2 : Envelope->Mode();
}

std::string TCompressorModel::TavrondID() const
{
  std::string Text = ProductID() + " | " + Refrigerant() + " | " + DLLFstr() + " | " + IntToStr(DLLP());
  // The speed of step 0 is rounded to a whole number: 2999.6 gives "3000 rpm".
  if (PowerSupply() == psDC)
    Text += ". " + IntToStr(static_cast<long long>(std::nearbyint(Speed(0)))) + " rpm";
  return Text;
}

}  // namespace trellisor
