/*
 * Adds only creation and a class name; flow behaviour and stored fields come from TBasicValve.
 */
#include "valves/passive/SightGlass.h"

#include "foundation/storage/StoredFields.h"

namespace trellisor {

std::unique_ptr<TSightGlass> TSightGlass::Create() { return std::make_unique<TSightGlass>(); }

template class TStored<TSightGlass, TBasicValve>;

}  // namespace trellisor
