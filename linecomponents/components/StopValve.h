#pragma once
// A shut-off valve: its flow follows the Kv-based valve unchanged.

#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TStopValve : public TBasicValve {
public:
  TStopValve() = default;

  static std::unique_ptr<TStopValve> Create();
  std::string ClassName() const override { return "TStopValve"; }
  std::unique_ptr<TFrigontaComponent> CreateCopy() const override;
};

}  // namespace trellisor
