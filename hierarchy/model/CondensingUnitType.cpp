/*
 * Finds a condensing-unit type by range and region with linear scans in list order. A search
 * without a match falls back on the "All" lookup, so -1 comes back only from an empty list.
 */
#include "hierarchy/model/CondensingUnitType.h"

#include "platform/StringList.h"
#include "platform/TextCase.h"

namespace trellisor {

TDBCondensingUnitType& TDBCondensingUnitTypeList::Add()
{
  FItems.push_back(std::make_unique<TDBCondensingUnitType>());
  return *FItems.back();
}

int TDBCondensingUnitTypeList::IndexOfAll() const
{
  if (FItems.empty())
    return -1;
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[I]->FCUType, "All"))
      return I;
  return 0;
}

int TDBCondensingUnitTypeList::IndexOfRangeRegion(const std::string& ARange, const std::string& ARegion,
                                                  const TStringList& CURegionNames) const
{
  const int AllIndex = IndexOfAll();
  if (Trim(ARange).empty())
    return AllIndex;
  const bool AnyRegion = Trim(ARegion).empty();
  for (int I = 0; I < Count(); ++I) {
    const TDBCondensingUnitType& Type = *FItems[I];
    if (!SameText(Type.FCUType, ARange))
      continue;
    // List order decides: a type for every region that stands before the one naming ARegion is
    // taken first.
    if (Type.FRegion < 0)
      return I;
    if (!AnyRegion && Type.FRegion < CURegionNames.Count() && SameText(CURegionNames[Type.FRegion], ARegion))
      return I;
  }
  return AllIndex;
}

}  // namespace trellisor
