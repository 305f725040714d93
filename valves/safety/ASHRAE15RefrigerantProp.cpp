/*
 * Holds the refrigerant table as compact groups and expands it into one row per refrigerant when
 * the first list is constructed. Later lists only point to that same table, and FindProp searches
 * it from the top.
 */
#include "valves/safety/ASHRAE15RefrigerantProp.h"

#include "platform/TextCase.h"

#include <initializer_list>

namespace trellisor {

namespace {

struct TGroup
{
  double RefFac;
  TASHRAE15SystemType SysType;
  // Refers to an array it does not own; that array lives as long as the static Groups.
  std::initializer_list<const char*> RNumbers;
};

// The standard's table grouped by factor and system type, in its order.
const TGroup Groups[] = {
  {0.082, astLimitedChargeCascade, {"R23", "R170", "R744", "R1150", "R508A", "R508B", "R508"}},
  {0.163, astLimitedChargeCascade, {"R13", "R13B1", "R503"}},
  {0.203, astLimitedChargeCascade, {"R14"}},
  {0.041, astOther, {"R717"}},
  {0.082, astOther, {"R11", "R32", "R113", "R123", "R142b", "R152a", "R290", "R600", "R600a"}},
  {0.131, astOther, {"R12",   "R22",   "R114",  "R124",  "R134a", "R401A", "R401B", "R401C",
                     "R405A", "R406A", "R407C", "R407D", "R407E", "R409A", "R409B", "R411A",
                     "R411B", "R411C", "R412A", "R414A", "R414B", "R500",  "R1270"}},
  {0.163, astOther, {"R143a", "R402B", "R403A", "R407A", "R408A", "R413A"}},
  {0.203,
   astOther,
   {"R115", "R402A", "R403B", "R404A", "R407B", "R410A", "R410B", "R502", "R507A", "R507", "R509A", "R509"}},
};

}  // namespace

TASHRAE15RefrigerantProp::TASHRAE15RefrigerantProp(const std::string& ARNumber, double ARefFac,
                                                   TASHRAE15SystemType ASysType)
  : RNumber(ARNumber), RefFac(ARefFac), SysType(ASysType)
{}

TASHRAE15RefrigerantPropList::TASHRAE15RefrigerantPropList()
{
  // A local static is initialised once, even when several threads construct lists at the same
  // time. The vector is const, so row addresses stay fixed for the rest of the process.
  static const std::vector<std::unique_ptr<TASHRAE15RefrigerantProp>> Table = [] {
    std::vector<std::unique_ptr<TASHRAE15RefrigerantProp>> Made;
    for (const TGroup& group : Groups)
      for (const char* rNumber : group.RNumbers)
        Made.push_back(std::make_unique<TASHRAE15RefrigerantProp>(rNumber, group.RefFac, group.SysType));
    return Made;
  }();
  FItems = &Table;
}

// The result points into the shared table and must not be deleted; it stays valid after this list
// is gone. Callers have to handle null.
const TASHRAE15RefrigerantProp* TASHRAE15RefrigerantPropList::FindProp(const std::string& RNumber) const
{
  for (const auto& item : *FItems)
    if (SameText(item->RNumber, RNumber))
      return item.get();
  return nullptr;
}

}  // namespace trellisor
