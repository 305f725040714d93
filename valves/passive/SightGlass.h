#pragma once
// A sight glass in the liquid line: its pressure drop is the Kv valve's at full opening.

#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TSightGlass : public TBasicValve {
public:
  TSightGlass() = default;

  static std::unique_ptr<TSightGlass> Create();
  std::string ClassName() const override { return "TSightGlass"; }
  std::unique_ptr<TFrigontaComponent> CreateCopy() const override;
};

}  // namespace trellisor
