#include "valves/passive/CheckValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"

namespace trellisor {

TCheckValve::TCheckValve() { FFluidFlow = ffCompressible; }

std::unique_ptr<TCheckValve> TCheckValve::Create() { return std::make_unique<TCheckValve>(); }

template <class V>
void TCheckValve::Fields(V&& Field)
{
  Field("AllowPODisc", &TCheckValve::FAllowPODisc, false);
  Field("MinDPDisc", &TCheckValve::FMinDPDisc, 0.0);
}

void TCheckValve::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  TFieldList::Save(*this, AStorage, Section, Key);
}

void TCheckValve::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  TFieldList::Load(*this, AStorage, Section, Key);
}

void TCheckValve::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TCheckValve*>(&AComponent))
    TFieldList::Assign(*this, *source);
}

std::unique_ptr<TFrigontaComponent> TCheckValve::CreateCopy() const { return CloneOf(*this); }

bool TCheckValve::LiquidFlow() const { return FFluidFlow == ffIncompressible || FFluidFlow == ffTwoPhaseHomogeneous; }

double TCheckValve::DP_min() const { return LiquidFlow() ? FDP_0 : FDP_min; }

double TCheckValve::Kv_min() const { return LiquidFlow() ? FKv_min / 1000 : FKv_min; }

}  // namespace trellisor
