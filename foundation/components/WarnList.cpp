/*
 * Implements a list that gathers calculation warnings by value, in the order they were raised.
 * Merging, copying and the code look-ups all work on the one vector; Assign is built from Clear
 * and AddWarnErrors, and HasWarnings repeats HasWarning for the given codes.
 */
#include "foundation/components/WarnList.h"

#include <algorithm>
#include <stdexcept>

namespace trellisor {

TWarnErrorValue MakeWarnErrorValue(int ACode, double AValue, double ALimit)
{
  return TWarnErrorValue{ACode, AValue, ALimit, std::string()};
}

const TWarnErrorValue& TWarnList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Argument out of range: warning index " + std::to_string(Index));
  return FItems[Index];
}

void TWarnList::AddWarnErrors(const TWarnList& AList)
{
  // Inserting a vector's own range into itself would read through iterators that the growth
  // invalidates, so a self-append goes through a copy: 4;28 becomes 4;28;4;28.
  if (&AList == this) {
    std::vector<TWarnErrorValue> Copy = FItems;
    FItems.insert(FItems.end(), Copy.begin(), Copy.end());
    return;
  }
  FItems.insert(FItems.end(), AList.FItems.begin(), AList.FItems.end());
}

void TWarnList::Assign(const TWarnList& AList)
{
  // Clear would otherwise empty the source before it is read.
  if (&AList == this)
    return;
  Clear();
  AddWarnErrors(AList);
}

bool TWarnList::HasWarning(int AWarning) const
{
  return std::any_of(FItems.begin(), FItems.end(), [AWarning](const TWarnErrorValue& V) { return V.Code == AWarning; });
}

bool TWarnList::HasWarnings(const std::vector<int>& AWarnings) const
{
  return std::any_of(AWarnings.begin(), AWarnings.end(), [this](int W) { return HasWarning(W); });
}

bool TWarnList::OnlyWarning(int AWarning) const { return FItems.size() == 1 && FItems.front().Code == AWarning; }

std::string TWarnList::AsString() const
{
  std::string Result;
  for (size_t I = 0; I < FItems.size(); ++I) {
    if (I > 0)
      Result += ';';
    Result += std::to_string(FItems[I].Code);
  }
  return Result;
}

}  // namespace trellisor
