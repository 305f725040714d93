/*
 * Keeps what a hierarchy shares while it is filled: category headings, name lists, identifier
 * files and the part registries. One hierarchy at a time attaches itself, and detaching empties
 * the registries but leaves the names and identifiers. Messages go to the notifier, or to standard
 * error without one.
 */
#include "hierarchy/model/HierarchyContext.h"

#include "hierarchy/model/HierarchyNotifier.h"

#include <iostream>
#include <stdexcept>

namespace trellisor {

bool TCategoryNames::TryAdd(const std::string& Key, const std::string& Name)
{
  // The index stores the position the entry is about to take, so this must come before the append.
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

THierarchyContext::THierarchyContext(const TACFamilyCatalogue* Catalogue) : FSelectedFamilies(Catalogue, nullptr)
{
  for (TStringList* Names : {&FACFamilyNames, &FACProductNames, &FCCFamilyNames, &FCCProductNames, &FELFamilyNames,
                             &FELProductNames, &FSSFamilyNames, &FSSProductNames}) {
    // Many products share a family, and ignoring duplicates keeps one entry for each name.
    Names->SetSorted(true);
    Names->SetDuplicates(dupIgnore);
  }
}

TStringList THierarchyContext::LoadIdentifierFiles(const std::string& PartsProgramIDsFile,
                                                   const std::string& PartIDsFile)
{
  TStringList Problems;
  if (!PartsProgramIDsFile.empty())
    FPartsProgramIDs.LoadNewIDs(PartsProgramIDsFile, Problems);
  if (!PartIDsFile.empty())
    FPartIDs.LoadNewIDs(PartIDsFile, Problems);
  return Problems;
}

void THierarchyContext::SetCurrentNames(TStringList& FamilyNames, TStringList& ProductNames)
{
  // Only the addresses are kept, so both lists must outlive their use as current ones.
  FCurrentFamilyNames = &FamilyNames;
  FCurrentProductNames = &ProductNames;
}

void THierarchyContext::Notify(const std::string& Text)
{
  if (FNotifier != nullptr)
    FNotifier->ShowMessage(Text);
  else
    std::cerr << Text << std::endl;
}

void THierarchyContext::AttachHierarchy(TFunctionHierarchy& Hierarchy)
{
  if (FHierarchy != nullptr)
    throw std::logic_error("A hierarchy already fills this context's registries");
  FHierarchy = &Hierarchy;
}

void THierarchyContext::DetachHierarchy(TFunctionHierarchy& Hierarchy)
{
  // A hierarchy that is not the attached one must not empty the registries of the one that is.
  if (FHierarchy != &Hierarchy)
    return;
  FAllParts.Clear();
  FAllPartsPrograms.Clear();
  FHierarchy = nullptr;
}

}  // namespace trellisor
