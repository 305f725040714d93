#pragma once
// The registries the hierarchy application shares between its parts: made once when the program
// starts, passed to every part that needs them, freed when the program ends. A test makes a fresh one
// per case, so no state leaks from one case into the next.

#include "hierarchy/CondensingUnitType.h"
#include "hierarchy/SelectedFamilies.h"

#include "platform/StringList.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

// Function category ID -> category display name, in the order the categories were added. Keys
// compare exactly.
class TCategoryNames
{
public:
  int Count() const { return static_cast<int>(FEntries.size()); }
  bool ContainsKey(const std::string& Key) const { return FIndex.count(Key) != 0; }
  // Adds the pair unless Key is there already; answers whether it was added.
  bool TryAdd(const std::string& Key, const std::string& Name);
  // The name of Key; the empty text when Key is missing.
  std::string Name(const std::string& Key) const;
  std::vector<std::pair<std::string, std::string>>::const_iterator begin() const { return FEntries.begin(); }
  std::vector<std::pair<std::string, std::string>>::const_iterator end() const { return FEntries.end(); }

private:
  std::vector<std::pair<std::string, std::string>> FEntries;
  std::unordered_map<std::string, int> FIndex;
};

class THierarchyContext
{
public:
  // Catalogue may be null: the selection types then list no families (the tool makes them before
  // any catalogue is loaded). It is not owned and must outlive the context.
  explicit THierarchyContext(const TACFamilyCatalogue* Catalogue = nullptr);
  THierarchyContext(const THierarchyContext&) = delete;
  THierarchyContext& operator=(const THierarchyContext&) = delete;

  TCategoryNames& CategoryNames() { return FCategoryNames; }
  const TCategoryNames& CategoryNames() const { return FCategoryNames; }
  TACSelectedFamiliesList& SelectedFamilies() { return FSelectedFamilies; }
  const TACSelectedFamiliesList& SelectedFamilies() const { return FSelectedFamilies; }
  // Identifiers of more than 40 characters, each time one is made (unsorted, duplicates kept).
  TStringList& LongIDs() { return FLongIDs; }
  const TStringList& LongIDs() const { return FLongIDs; }
  // Made empty at start and never filled by this tool.
  TDBCondensingUnitTypeList& CondensingUnitTypes() { return FCondensingUnitTypes; }

private:
  TCategoryNames FCategoryNames;
  TACSelectedFamiliesList FSelectedFamilies;
  TStringList FLongIDs;
  TDBCondensingUnitTypeList FCondensingUnitTypes;
};
