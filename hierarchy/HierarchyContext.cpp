/*
 * Keeps category names in the order they were added, beside a map from key to position for lookup.
 */
#include "hierarchy/HierarchyContext.h"

bool TCategoryNames::TryAdd(const std::string& Key, const std::string& Name)
{
  // Count() is read before the append, so it is the new entry's index.
  if (!FIndex.emplace(Key, Count()).second)
    return false;
  FEntries.emplace_back(Key, Name);
  return true;
}

std::string TCategoryNames::Name(const std::string& Key) const
{
  const auto It = FIndex.find(Key);
  return It == FIndex.end() ? std::string() : FEntries[It->second].second;
}

THierarchyContext::THierarchyContext(const TACFamilyCatalogue* Catalogue)
  : FSelectedFamilies(Catalogue, nullptr)
{
}
