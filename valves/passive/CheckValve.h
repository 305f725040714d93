#pragma once
// The check valve: a Kv valve whose lowest pressure difference and lowest Kv depend on the flow model.
// For a liquid (incompressible or homogeneous two-phase flow) it opens at DP_0 and its stored Kv_min
// is read in thousandths.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <string>

namespace trellisor {

class TCheckValve : public TStored<TCheckValve, TBasicValve>
{
public:
  // A compressible flow model.
  TCheckValve();

  static std::unique_ptr<TCheckValve> Create();
  std::string ClassName() const override { return "TCheckValve"; }
  double DP_min() const override;
  double Kv_min() const override;

  // Catalogue data, stored and copied only.
  bool AllowPODisc() const { return FAllowPODisc; }
  void SetAllowPODisc(bool Value) { FAllowPODisc = Value; }
  double MinDPDisc() const { return FMinDPDisc; }
  void SetMinDPDisc(double Value) { FMinDPDisc = Value; }

private:
  bool LiquidFlow() const;

  bool FAllowPODisc = false;
  double FMinDPDisc = 0;

  friend class TFieldList;
  // The valve keys, then "AllowPODisc" and "MinDPDisc".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TCheckValve, TBasicValve>;

}  // namespace trellisor
