#pragma once
// A shut-off valve: its flow follows the Kv-based valve unchanged.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TStopValve : public TStored<TStopValve, TBasicValve>
{
public:
  TStopValve() = default;

  static std::unique_ptr<TStopValve> Create();
  std::string ClassName() const override { return "TStopValve"; }
};

extern template class TStored<TStopValve, TBasicValve>;

}  // namespace trellisor
