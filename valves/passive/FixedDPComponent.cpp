/*
 * Shifts the pressure across a component by a stored constant, whatever the flow or density: with
 * a drop of 0.5 bar, 10 bar at the inlet gives 9.5 at the outlet, and 9.5 at the outlet gives 10
 * at the inlet. Both directions clear the old warnings first and validate the pressure they have
 * just written. Sorting uses the drop and falls back to the base order on a tie or for another
 * type.
 */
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

template class TStored<TFixedDPComponent, TLineComponent>;

int TFixedDPComponent::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TFixedDPComponent*>(&Right)) {
    const int result = ComparePressureDrop(FPressureDrop, right->FPressureDrop, AAscending);
    if (result != 0)
      return result;
  }
  return TLineComponent::Compare(Right, AAscending);
}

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
