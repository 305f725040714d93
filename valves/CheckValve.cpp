#include "valves/CheckValve.h"

#include "foundation/DataStorage.h"

TCheckValve::TCheckValve() { FFluidFlow = ffCompressible; }

std::unique_ptr<TCheckValve> TCheckValve::Create() { return std::make_unique<TCheckValve>(); }

void TCheckValve::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TBasicValve::SaveToStorage(AStorage, Section, Key);
  AStorage.WriteBool(Section, Key + "AllowPODisc", FAllowPODisc);
  AStorage.WriteDouble(Section, Key + "MinDPDisc", FMinDPDisc);
}

void TCheckValve::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TBasicValve::LoadFromStorage(AStorage, Section, Key);
  FAllowPODisc = AStorage.ReadBool(Section, Key + "AllowPODisc", false);
  FMinDPDisc = AStorage.ReadDouble(Section, Key + "MinDPDisc", 0);
}

void TCheckValve::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  TBasicValve::Assign(AComponent);
  if (const auto* source = dynamic_cast<const TCheckValve*>(&AComponent)) {
    FAllowPODisc = source->FAllowPODisc;
    FMinDPDisc = source->FMinDPDisc;
  }
}

std::unique_ptr<TFrigontaComponent> TCheckValve::CreateCopy() const
{
  auto result = Create();
  result->Assign(*this);
  return result;
}

bool TCheckValve::LiquidFlow() const { return FFluidFlow == ffIncompressible || FFluidFlow == ffTwoPhaseHomogeneous; }

double TCheckValve::DP_min() const { return LiquidFlow() ? FDP_0 : FDP_min; }

double TCheckValve::Kv_min() const { return LiquidFlow() ? FKv_min / 1000 : FKv_min; }
