#include "valves/passive/SightGlass.h"

#include "foundation/storage/StoredFields.h"

namespace trellisor {

std::unique_ptr<TSightGlass> TSightGlass::Create() { return std::make_unique<TSightGlass>(); }

std::unique_ptr<TFrigontaComponent> TSightGlass::CreateCopy() const { return CloneOf(*this); }

}  // namespace trellisor
