#include "linecomponents/components/StopValve.h"

#include "foundation/storage/StoredFields.h"

namespace trellisor {

std::unique_ptr<TStopValve> TStopValve::Create() { return std::make_unique<TStopValve>(); }

std::unique_ptr<TFrigontaComponent> TStopValve::CreateCopy() const { return CloneOf(*this); }

}  // namespace trellisor
