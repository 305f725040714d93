/*
 * Holds the single explicit instantiation of the storage base that the header declares extern.
 */
#include "linecomponents/components/StopValve.h"

#include "foundation/storage/StoredFields.h"

namespace trellisor {

std::unique_ptr<TStopValve> TStopValve::Create() { return std::make_unique<TStopValve>(); }

template class TStored<TStopValve, TBasicValve>;

}  // namespace trellisor
