#pragma once
// A line component whose pressure drop is a given constant, in bar.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/LineComponent.h"

#include <memory>
#include <string>

namespace trellisor {

class TFixedDPComponent : public TStored<TFixedDPComponent, TLineComponent>
{
public:
  TFixedDPComponent() = default;

  static std::unique_ptr<TFixedDPComponent> Create();
  std::string ClassName() const override { return "TFixedDPComponent"; }
  // By the given drop (ComparePressureDrop), then as a line component.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // The given drop from the inlet (outlet) pressure; error 30 for a pressure out of range.
  void CalcPout() override;
  void CalcPin() override;

  // The given drop in bar (the line component's own PressureDrop is the drop of the current state).
  double PressureDrop() const { return FPressureDrop; }
  void SetPressureDrop(double Value) { FPressureDrop = Value; }

private:
  double FPressureDrop = 0;

  friend class TFieldList;
  // The line-component keys, then "PressureDrop".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TFixedDPComponent, TLineComponent>;

}  // namespace trellisor
