#pragma once
// A branch point of a line where a share of the system's line mass flow joins or leaves. It has no
// pressure drop and no velocity.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/LineComponent.h"

#include <memory>
#include <string>

namespace trellisor {

class TJunction : public TStored<TJunction, TLineComponent>
{
public:
  TJunction() = default;

  static std::unique_ptr<TJunction> Create();
  std::string ClassName() const override { return "TJunction"; }
  // By the share (ComparePressureDrop), then as a line component.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // A junction has no velocity: -10000.
  double Velocity_1() override { return -10000; }
  double Velocity_2() override { return -10000; }
  void CalcPout() override;
  void CalcPin() override;
  // The outflow (kg/h) adds the share of the system's line flow; QeJunction the share of its
  // capacity. Without a system nothing is added and the share carries no capacity.
  void UpdateMassFlow(TSystemReadings* RefSystem, double m_in) override;

  // Percent of the system's line mass flow added here; negative when it leaves.
  double m_dot_change() const { return Fm_dot_change; }
  void Setm_dot_change(double Value) { Fm_dot_change = Value; }
  // In the unit of the system's Qe (W).
  double QeJunction() const { return FQeJunction; }
  void SetQeJunction(double Value) { FQeJunction = Value; }

private:
  double Fm_dot_change = 0;
  double FQeJunction = 0;

  friend class TFieldList;
  // The line-component keys, then "m_dot_change".
  // QeJunction is not copied.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TJunction, TLineComponent>;

}  // namespace trellisor
