#include "valves/RegulatingData.h"

#include "foundation/DataStorage.h"
#include "foundation/EnumStorage.h"

void SaveRegulatingData(const TRegulatingData& Data, TDataStorage& AStorage, const std::string& Section,
                        const std::string& Key)
{
  AStorage.WriteDouble(Section, Key + "DefaultOffset", Data.DefaultOffset);
  AStorage.WriteDouble(Section, Key + "MinSetpoint", Data.MinSetpoint);
  AStorage.WriteDouble(Section, Key + "MaxSetpoint", Data.MaxSetpoint);
  AStorage.WriteDouble(Section, Key + "OffsetMin", Data.OffsetMin);
  AStorage.WriteDouble(Section, Key + "OffsetMax", Data.OffsetMax);
  SaveEnumToStorage(Data.PressureControl, AStorage, Section, Key + "PressureControl");
}

TRegulatingData LoadRegulatingData(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TRegulatingData data;
  data.DefaultOffset = AStorage.ReadDouble(Section, Key + "DefaultOffset", 0);
  data.MinSetpoint = AStorage.ReadDouble(Section, Key + "MinSetpoint", 0);
  data.MaxSetpoint = AStorage.ReadDouble(Section, Key + "MaxSetpoint", 0);
  data.OffsetMin = AStorage.ReadDouble(Section, Key + "OffsetMin", 0);
  data.OffsetMax = AStorage.ReadDouble(Section, Key + "OffsetMax", 0);
  LoadEnumFromStorage(data.PressureControl, AStorage, Section, Key + "PressureControl", cpcInlet);
  return data;
}
