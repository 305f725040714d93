/*
 * Chooses which stored limits a check valve reports from its current flow model, so both answers
 * change as soon as that model does.
 */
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

template class TStored<TCheckValve, TBasicValve>;

bool TCheckValve::LiquidFlow() const { return FFluidFlow == ffIncompressible || FFluidFlow == ffTwoPhaseHomogeneous; }

double TCheckValve::DP_min() const { return LiquidFlow() ? FDP_0 : FDP_min; }

// A stored 500 is reported as 0.5 for liquid flow and as 500 for ffCompressible.
double TCheckValve::Kv_min() const { return LiquidFlow() ? FKv_min / 1000 : FKv_min; }

}  // namespace trellisor
