#pragma once
// A sight glass in the liquid line: its pressure drop is the Kv valve's at full opening.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TSightGlass : public TStored<TSightGlass, TBasicValve>
{
public:
  TSightGlass() = default;

  static std::unique_ptr<TSightGlass> Create();
  std::string ClassName() const override { return "TSightGlass"; }
};

extern template class TStored<TSightGlass, TBasicValve>;

}  // namespace trellisor
