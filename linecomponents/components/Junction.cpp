/*
 * Models a junction without pressure drop where the mass flow may change: the pressure is copied
 * across in either direction, while UpdateMassFlow separately sets both flows and FQeJunction from
 * a percentage of the system's readings.
 */
#include "linecomponents/components/Junction.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/SystemReadings.h"
#include "linecomponents/conditions/OperatingConditions.h"

namespace trellisor {

std::unique_ptr<TJunction> TJunction::Create() { return std::make_unique<TJunction>(); }

template <class V>
void TJunction::Fields(V&& Field)
{
  Field("m_dot_change", &TJunction::Fm_dot_change, 0.0);
}

template class TStored<TJunction, TLineComponent>;

int TJunction::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TJunction*>(&Right)) {
    const int result = ComparePressureDrop(Fm_dot_change, right->Fm_dot_change, AAscending);
    if (result != 0)
      return result;
  }
  return TLineComponent::Compare(Right, AAscending);
}

void TJunction::CalcPout()
{
  ClearWarnings();
  Calc().FP[2] = Calc().FP[1];
  ValidatePout();
}

void TJunction::CalcPin()
{
  ClearWarnings();
  Calc().FP[1] = Calc().FP[2];
  ValidatePin();
}

void TJunction::UpdateMassFlow(TSystemReadings* RefSystem, double m_in)
{
  Calc().Fm_dot[1] = m_in;
  if (!RefSystem) {
    Calc().Fm_dot[2] = m_in;
    FQeJunction = 0;
    return;
  }
  // The percentage applies to the system's flow, not to m_in, and 3600 converts from per second to
  // per hour. With m_in 100, MdotLine 0.1 and a change of 10, the outlet gets 100 + 36 = 136.
  Calc().Fm_dot[2] = m_in + RefSystem->MdotLine() * 3600 * Fm_dot_change / 100;
  FQeJunction = Fm_dot_change * RefSystem->Qe() / 100;
}

}  // namespace trellisor
