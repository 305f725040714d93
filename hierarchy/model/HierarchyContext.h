#pragma once
// The registries the hierarchy application shares between its parts: made once when the program
// starts, passed to every part that needs them, freed when the program ends. A test makes a fresh one
// per case, so no state leaks from one case into the next.

#include "hierarchy/model/CondensingUnitType.h"
#include "hierarchy/model/IDHolderList.h"
#include "hierarchy/model/PartsProgram.h"
#include "hierarchy/model/SelectedFamilies.h"

#include "platform/StringList.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trellisor {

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

class TFunctionHierarchy;
class THierarchyNotifier;

class THierarchyContext
{
public:
  // Catalogue may be null: the selection types then list no families (the tool makes them before
  // any catalogue is loaded). It is not owned and must outlive the context.
  explicit THierarchyContext(const TACFamilyCatalogue* Catalogue = nullptr);
  THierarchyContext(const THierarchyContext&) = delete;
  THierarchyContext& operator=(const THierarchyContext&) = delete;

  // Loads the fixed identifiers of programs and parts from their files (see TIDHolderList); an
  // empty name loads nothing. Answers what could not be loaded, for start-up to show.
  TStringList LoadIdentifierFiles(const std::string& PartsProgramIDsFile, const std::string& PartIDsFile);

  // Family and product names per intake: valve and line components, compressors and condensing
  // units, electronic controls, sensors and switches. Each sorted without regard to case, duplicates
  // ignored.
  TStringList& ACFamilyNames() { return FACFamilyNames; }
  TStringList& ACProductNames() { return FACProductNames; }
  TStringList& CCFamilyNames() { return FCCFamilyNames; }
  TStringList& CCProductNames() { return FCCProductNames; }
  TStringList& ELFamilyNames() { return FELFamilyNames; }
  TStringList& ELProductNames() { return FELProductNames; }
  TStringList& SSFamilyNames() { return FSSFamilyNames; }
  TStringList& SSProductNames() { return FSSProductNames; }
  // The pair the running intake fills; the valve and line-component pair until an intake chooses.
  TStringList& CurrentFamilyNames() { return *FCurrentFamilyNames; }
  TStringList& CurrentProductNames() { return *FCurrentProductNames; }
  void SetCurrentNames(TStringList& FamilyNames, TStringList& ProductNames);

  TUniquePartList& AllParts() { return FAllParts; }
  TPartsProgramList& AllPartsPrograms() { return FAllPartsPrograms; }
  TIDHolderList& PartsProgramIDs() { return FPartsProgramIDs; }
  TIDHolderList& PartIDs() { return FPartIDs; }

  TCategoryNames& CategoryNames() { return FCategoryNames; }
  const TCategoryNames& CategoryNames() const { return FCategoryNames; }
  TACSelectedFamiliesList& SelectedFamilies() { return FSelectedFamilies; }
  const TACSelectedFamiliesList& SelectedFamilies() const { return FSelectedFamilies; }
  // Identifiers of more than 40 characters, each time one is made (unsorted, duplicates kept).
  TStringList& LongIDs() { return FLongIDs; }
  const TStringList& LongIDs() const { return FLongIDs; }
  // Made empty at start and never filled by this tool.
  TDBCondensingUnitTypeList& CondensingUnitTypes() { return FCondensingUnitTypes; }

  // Lines of the intake and of the parts programs for the messages page.
  TStringList& HierarchyMessages() { return FHierarchyMessages; }
  // Not owned; null sends messages to the standard error stream.
  void SetNotifier(THierarchyNotifier* Value) { FNotifier = Value; }
  void Notify(const std::string& Text);

  // The hierarchy that fills the registries: one at a time per context, because the part and
  // program registries point into it and are emptied when it goes.
  void AttachHierarchy(TFunctionHierarchy& Hierarchy);
  void DetachHierarchy(TFunctionHierarchy& Hierarchy);

private:
  TStringList FACFamilyNames, FACProductNames, FCCFamilyNames, FCCProductNames;
  TStringList FELFamilyNames, FELProductNames, FSSFamilyNames, FSSProductNames;
  TStringList* FCurrentFamilyNames = &FACFamilyNames;
  TStringList* FCurrentProductNames = &FACProductNames;
  TIDHolderList FPartsProgramIDs;
  TIDHolderList FPartIDs;
  TUniquePartList FAllParts{FPartIDs};
  TPartsProgramList FAllPartsPrograms{FPartsProgramIDs, FAllParts};
  TCategoryNames FCategoryNames;
  TACSelectedFamiliesList FSelectedFamilies;
  TStringList FLongIDs;
  TDBCondensingUnitTypeList FCondensingUnitTypes;
  TStringList FHierarchyMessages;
  THierarchyNotifier* FNotifier = nullptr;
  TFunctionHierarchy* FHierarchy = nullptr;
};

}  // namespace trellisor
