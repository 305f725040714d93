#include "valves/passive/FixedDPComponent.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"

namespace trellisor {

std::unique_ptr<TFixedDPComponent> TFixedDPComponent::Create() { return std::make_unique<TFixedDPComponent>(); }

template <class V>
void TFixedDPComponent::Fields(V&& Field)
{
  Field("PressureDrop", &TFixedDPComponent::FPressureDrop, 0.0);
}

void TFixedDPComponent::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TLineComponent::SaveToStorage(AStorage, Section, Key);
  TFieldList::Save(*this, AStorage, Section, Key);
}

void TFixedDPComponent::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                        const std::string& Key)
{
  TLineComponent::LoadFromStorage(AStorage, Section, Key);
  TFieldList::Load(*this, AStorage, Section, Key);
}

void TFixedDPComponent::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  TLineComponent::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TFixedDPComponent*>(&AComponent))
    TFieldList::Assign(*this, *source);
}

int TFixedDPComponent::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TFixedDPComponent*>(&Right)) {
    const int result = ComparePressureDrop(FPressureDrop, right->FPressureDrop, AAscending);
    if (result != 0)
      return result;
  }
  return TLineComponent::Compare(Right, AAscending);
}

std::unique_ptr<TFrigontaComponent> TFixedDPComponent::CreateCopy() const { return CloneOf(*this); }

void TFixedDPComponent::CalcPout()
{
  ClearWarnings();
  Calc().FP[2] = Calc().FP[1] - FPressureDrop;
  ValidatePout();
}

void TFixedDPComponent::CalcPin()
{
  ClearWarnings();
  Calc().FP[1] = Calc().FP[2] + FPressureDrop;
  ValidatePin();
}

}  // namespace trellisor
