#pragma once
// The regulating data that the pressure regulator and the known-pressure-difference valve store under
// the same keys, in this order: "DefaultOffset", "MinSetpoint", "MaxSetpoint", "OffsetMin",
// "OffsetMax" (bar) and "PressureControl" (the enumeration name under "PressureControl_str").

#include "foundation/components/CommonTypes.h"

namespace trellisor {

struct TRegulatingData
{
  double DefaultOffset = 0;
  double MinSetpoint = 0;
  double MaxSetpoint = 0;
  double OffsetMin = 0;
  double OffsetMax = 0;
  TConstantPressureControl PressureControl = cpcInlet;

  // The stored fields (foundation/storage/StoredFields.h); missing keys read 0 and cpcInlet.
  template <class V>
  static void Fields(V&& Field)
  {
    Field("DefaultOffset", &TRegulatingData::DefaultOffset, 0.0);
    Field("MinSetpoint", &TRegulatingData::MinSetpoint, 0.0);
    Field("MaxSetpoint", &TRegulatingData::MaxSetpoint, 0.0);
    Field("OffsetMin", &TRegulatingData::OffsetMin, 0.0);
    Field("OffsetMax", &TRegulatingData::OffsetMax, 0.0);
    Field("PressureControl", &TRegulatingData::PressureControl, cpcInlet);
  }
};

}  // namespace trellisor
