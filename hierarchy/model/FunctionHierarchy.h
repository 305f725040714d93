#pragma once
// The function hierarchy: four function groups, their functions, the product families under each
// function and the complete products of each family. The model only grows while the program runs.

#include "hierarchy/model/CompleteProduct.h"
#include "hierarchy/model/FDConnectionObjects.h"

#include "foundation/components/FunctionCodes.h"
#include "platform/TextCase.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TFrigontaComponent;
class TFunctionHierarchy;
class THierarchyContext;

class TFamily
{
public:
  TFamily(TFunctionHierarchy& AHierarchy, const std::string& AFamilyName);
  TFamily(const TFamily&) = delete;
  TFamily& operator=(const TFamily&) = delete;

  TFunctionHierarchy& Hierarchy() const { return *FHierarchy; }
  const std::string& FamilyName() const { return FFamilyName; }
  TCompleteProductList& CompleteProducts() { return FCompleteProducts; }
  const TCompleteProductList& CompleteProducts() const { return FCompleteProducts; }
  void AddComponent(TFrigontaComponent& Component, TACComponentFunction Code);
  std::string GetID() const { return FFamilyName; }
  // "Family_" and the name's identifier body, made with the family and kept by the hierarchy: the
  // tree listing and both JSON layouts show it.
  std::string_view FamilyID() const { return FFamilyID; }

private:
  TFunctionHierarchy* FHierarchy;
  std::string FFamilyName;
  std::string_view FFamilyID;
  TCompleteProductList FCompleteProducts;
};

class TFamilyList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an index outside the list.
  TFamily& Items(int Index) const;
  // The first family of that name (letter case ignored), -1 when none.
  int IndexOfFamilyName(const std::string& AName) const;
  TFamily& AddFamily(TFunctionHierarchy& AHierarchy, const std::string& AName);
  // By name, letter case ignored, ascending.
  void Sort();
  // Frees the lookups of the families and their complete products once every product is placed;
  // the next lookup makes them again.
  void ReleaseLookups();

private:
  using TNameIndex = std::unordered_map<std::string_view, int, TCaseInsensitiveHash, TCaseInsensitiveEqual>;
  TNameIndex& FirstOfName() const;

  std::vector<std::unique_ptr<TFamily>> FItems;
  // Family name (the family's own) -> its first family; made on first use.
  mutable std::unique_ptr<TNameIndex> FFirstOfName;
};

class TFunction
{
public:
  // A function without selection type (stFixedCover) takes its category from SelTypeString.
  TFunction(TFunctionHierarchy& AHierarchy, const std::string& AFunctionName,
            TACComponentSelectionType ASelType = stFixedCover);
  TFunction(const TFunction&) = delete;
  TFunction& operator=(const TFunction&) = delete;

  TACComponentSelectionType SelectionType() const { return FSelType; }
  const std::string& FunctionName() const { return FFunctionName; }
  // The codes the function accepts; may be empty.
  TComponentFunctionList& FunctionCodes() { return FFunctionCodes; }
  const TComponentFunctionList& FunctionCodes() const { return FFunctionCodes; }
  TFamilyList& Families() { return FFamilies; }
  const TFamilyList& Families() const { return FFamilies; }
  // 100 for compressors, 200 for condensing units, else 0; kept, never read.
  int CCType() const { return FCCType; }
  void SetCCType(int Value) { FCCType = Value; }
  const std::string& SelTypeString() const { return FSelTypeString; }
  void SetSelTypeString(const std::string& Value) { FSelTypeString = Value; }
  // The function category ID: "FuncCat_" and the selection type's name, or SelTypeString.
  std::string SelType() const;

  // Files Component under its family (FamilyText of its product family) and into a complete product.
  void AddComponent(TFrigontaComponent& Component, TACComponentFunction Code);
  void SortFamilies() { FFamilies.Sort(); }
  // The function's name made an identifier body when it has no code, else the first code's name.
  std::string GetID() const;

private:
  TFunctionHierarchy* FHierarchy;
  TACComponentSelectionType FSelType;
  std::string FFunctionName;
  TComponentFunctionList FFunctionCodes;
  TFamilyList FFamilies;
  int FCCType = 0;
  std::string FSelTypeString;
};

class TFunctionGroup
{
public:
  TFunctionGroup(const std::string& AGroupName, const std::string& AGroupID);
  TFunctionGroup(const TFunctionGroup&) = delete;
  TFunctionGroup& operator=(const TFunctionGroup&) = delete;

  const std::string& GroupID() const { return FGroupID; }
  const std::string& GroupName() const { return FGroupName; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an index outside the group.
  TFunction& Items(int Index) const;
  TFunction& Add(std::unique_ptr<TFunction> AFunction);
  // The first function that lists exactly Code (never through its main code), -1 when none.
  int IndexOfFunction(int Code) const;
  void SortFamilies();

private:
  std::string FGroupID;
  std::string FGroupName;
  std::vector<std::unique_ptr<TFunction>> FItems;
};

class TFunctionHierarchy
{
public:
  // Opens the parts-program database (a missing file behaves as one without tables) and creates
  // the fixed functions. The context must outlive the hierarchy and serve no other one meanwhile.
  TFunctionHierarchy(THierarchyContext& AContext, const std::string& ACDataDBFileName,
                     const std::string& AELProductsDBFile, const std::string& ASSProductsDBFile,
                     const std::string& ASSDataDBFile);
  // Empties the context's part and program registries, which point into this hierarchy.
  ~TFunctionHierarchy();
  TFunctionHierarchy(const TFunctionHierarchy&) = delete;
  TFunctionHierarchy& operator=(const TFunctionHierarchy&) = delete;

  THierarchyContext& Context() const { return *FContext; }
  TFunctionGroup& ACFunctions() { return *FACFunctions; }
  TFunctionGroup& CCFunctions() { return *FCCFunctions; }
  TFunctionGroup& ELFunctions() { return *FELFunctions; }
  TFunctionGroup& SSFunctions() { return *FSSFunctions; }
  const TFunctionGroup& ACFunctions() const { return *FACFunctions; }
  const TFunctionGroup& CCFunctions() const { return *FCCFunctions; }
  const TFunctionGroup& ELFunctions() const { return *FELFunctions; }
  const TFunctionGroup& SSFunctions() const { return *FSSFunctions; }
  // Catalogue products whose code matched no function (not owned; the catalogues outlive the hierarchy).
  std::vector<TFrigontaComponent*>& ProductsWithIssues() { return FProductsWithIssues; }
  const std::string& ELProductsDBFile() const { return FELProductsDBFile; }
  const std::string& SSProductsDBFile() const { return FSSProductsDBFile; }
  const std::string& SSDataDBFile() const { return FSSDataDBFile; }
  // Products the hierarchy makes itself.
  std::vector<std::unique_ptr<TFrigontaComponent>>& SimpleComponents() { return FSimpleComponents; }
  TFDConnectionObjects& ACDataConnection() { return *FACDataConnection; }

  // A valve or line-component function with the given codes; the first function of a category
  // names it with the selection type's heading.
  TFunction& AddACFunction(const std::string& Name, TACComponentSelectionType SelType, const std::vector<int>& Codes);
  TFunction& AddCCFunction(const std::string& Name, int CCType);
  // The 32 valve and line-component functions and the two compressor functions.
  void CreateFunctions();

  // The parts-program table of that name, read on first use, or taken from the tables read ahead.
  const TPartsProgramTable& PartsProgramTable(const std::string& Table);
  // Starts reading Tables (those not read yet), in that order, on a thread of its own with a
  // connection of its own, so that the placing of products overlaps the reading. PartsProgramTable
  // waits for a table read ahead, calling the table-read callback meanwhile; every table is read
  // as it would be on first use. The tables still unread are dropped when the tables are forgotten.
  void ReadPartsProgramTablesAhead(const std::vector<std::string>& Tables);
  // Called now and then in the long steps of placing: while a parts-program table is read (see
  // TPartsProgramTable::Load) and while the placing's lookups are freed. None when empty.
  void SetPlacingServed(std::function<void()> Served) { FPlacingServed = std::move(Served); }
  // Frees the tables read so far once every product is placed, and stops a reading ahead; a later
  // use reads its table again.
  void ForgetPartsProgramTables();
  // Frees what only the placing of products needs once every product is placed: the parts-program
  // tables with the pages the engine kept of their database, and the lookups of families, complete
  // products and the part and program registries. A later placing makes them again. On a large
  // catalogue these are millions of entries freed one by one: the placing's served call comes between
  // the pieces.
  void ReleasePlacingLookups();
  // Tells the user once per table that a parts-program table or one of its columns is missing.
  void ReportPartsProgramTable(const std::string& Table);

  // The identifier Append (AppendFamilyID or AppendCompleteProductID) makes of Text, kept as long
  // as the hierarchy: the families and complete products make theirs once.
  std::string_view KeepIdentifier(void (*Append)(std::string&, std::string_view), std::string_view Text);

private:
  class TTablesAhead;

  THierarchyContext* FContext;
  std::unique_ptr<TFunctionGroup> FACFunctions;
  std::vector<TFrigontaComponent*> FProductsWithIssues;
  std::unique_ptr<TFunctionGroup> FCCFunctions;
  std::unique_ptr<TFunctionGroup> FELFunctions;
  std::unique_ptr<TFunctionGroup> FSSFunctions;
  std::string FELProductsDBFile;
  std::string FSSProductsDBFile;
  std::string FSSDataDBFile;
  std::vector<std::unique_ptr<TFrigontaComponent>> FSimpleComponents;
  std::unique_ptr<TFDConnectionObjects> FACDataConnection;
  std::set<std::string> FReportedTables;
  std::map<std::string, TPartsProgramTable> FPartsProgramTables;
  std::function<void()> FPlacingServed;
  std::unique_ptr<TTablesAhead> FTablesAhead;
  // The kept identifiers, end to end in blocks that never move: a view and its characters take
  // less than a string with a block of its own for each.
  std::vector<std::unique_ptr<char[]>> FIdentifierBlocks;
  char* FIdentifierNext = nullptr;
  std::size_t FIdentifierBlockFree = 0;
  std::string FIdentifierScratch;
};

// The family a product is filed under: two named variants of one valve line share their family.
std::string FamilyText(const std::string& Text);

}  // namespace trellisor
