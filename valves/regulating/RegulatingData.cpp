/*
 * Saves and loads the regulating data through the field list, so that both directions take their
 * keys and order from the one Fields function of the struct.
 */
#include "valves/regulating/RegulatingData.h"

#include "foundation/storage/StoredFields.h"

namespace trellisor {

void SaveRegulatingData(const TRegulatingData& Data, TDataStorage& AStorage, const std::string& Section,
                        const std::string& Key)
{
  TFieldList::Save(Data, AStorage, Section, Key);
}

TRegulatingData LoadRegulatingData(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TRegulatingData data;
  TFieldList::Load(data, AStorage, Section, Key);
  return data;
}

}  // namespace trellisor
