/*
 * Walks a function hierarchy from the top down, renders it as one JSON document and writes that as
 * indented text with CR LF line ends. The ToJSON overloads call each other from group to function,
 * complete product, program and part, each returning a finished object for its caller to append.
 * They share two lists: the caller's long identifiers, passed to each identifier maker, and
 * FFamilies, which functions fill as a side effect when families stand beside the tree. Document
 * therefore has to convert the groups before it places the families.
 */
#include "hierarchy/JsonExport.h"

#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/HierarchyContext.h"
#include "hierarchy/HierarchyTree.h"
#include "hierarchy/IdentifierRules.h"

#include "platform/FileBytes.h"
#include "platform/StringList.h"

#include <algorithm>

using nlohmann::ordered_json;

namespace
{

// Starting from an explicit array makes an empty list come out as [] rather than null. Order and
// duplicates are kept: the numbers A, B, A give three objects.
ordered_json CodeNumberObjects(const TStringList& CodeNumbers)
{
  ordered_json Result = ordered_json::array();
  for (const std::string& CodeNumber : CodeNumbers)
    Result.push_back(ordered_json{{"CodeNumber", CodeNumber}});
  return Result;
}

} // namespace

// Hierarchy and LongIDs are kept as references, so both must outlive the builder.
THierarchyJSON::THierarchyJSON(const TFunctionHierarchy& Hierarchy, TStringList& LongIDs, bool FamilyInTree)
  : FHierarchy(Hierarchy), FLongIDs(LongIDs), FFamilyInTree(FamilyInTree)
{
}

ordered_json THierarchyJSON::Document(bool IncludeCC)
{
  // An earlier call may have moved this member into its root, so each call begins with a new
  // array. A hierarchy without families then still gives [] under "Families".
  FFamilies = ordered_json::array();
  ordered_json Groups = ordered_json::array();
  Groups.push_back(ToJSON(FHierarchy.ACFunctions()));
  if (IncludeCC)
    Groups.push_back(ToJSON(FHierarchy.CCFunctions()));
  Groups.push_back(ToJSON(FHierarchy.ELFunctions()));
  Groups.push_back(ToJSON(FHierarchy.SSFunctions()));

  ordered_json Root = ordered_json::object();
  Root["FunctionGroups"] = std::move(Groups);
  // Has to follow the last group, because ToJSON for a function appends to FFamilies; placed
  // earlier, the list would miss families.
  if (!FFamilyInTree)
    Root["Families"] = std::move(FFamilies);
  ordered_json Categories = ordered_json::array();
  for (const auto& [ID, Name] : FHierarchy.Context().CategoryNames())
    Categories.push_back(ordered_json{{"ID", ID}, {"Name", Name}});
  Root["FunctionCategories"] = std::move(Categories);
  return Root;
}

ordered_json THierarchyJSON::ToJSON(const TFunctionGroup& Group)
{
  ordered_json Result = ordered_json::object();
  Result["ID"] = MakeFunctionGroupID(Group.GroupID(), FLongIDs);
  Result["Name"] = Group.GroupName();
  ordered_json Functions = ordered_json::array();
  // Functions without families are left out, but the group itself stays, with an empty "Functions"
  // array when none remain.
  for (int I = 0; I < Group.Count(); ++I)
    if (Group.Items(I).Families().Count() > 0)
      Functions.push_back(ToJSON(Group.Items(I)));
  Result["Functions"] = std::move(Functions);
  return Result;
}

ordered_json THierarchyJSON::ToJSON(const TFunction& Function)
{
  ordered_json Result = ordered_json::object();
  Result["ID"] = MakeFunctionID(Function.GetID(), FLongIDs);
  Result["Name"] = Function.FunctionName();
  // The first code alone is written, and a function without codes has no "FunctionCode" key at
  // all.
  if (Function.FunctionCodes().Count() > 0)
    Result["FunctionCode"] = Function.FunctionCodes().FuncToString(0);
  Result["FunctionCategory"] = Function.SelType();

  const TFamilyList& Families = Function.Families();
  if (FFamilyInTree) {
    ordered_json Items = ordered_json::array();
    for (int I = 0; I < Families.Count(); ++I)
      Items.push_back(ToJSONTree(Families.Items(I)));
    Result["Families"] = std::move(Items);
    return Result;
  }
  // The family level is flattened here: two families with 2 and 3 complete products add two
  // entries to FFamilies and give one array of five products, in family order. Duplicates are not
  // looked for, so a family met under two functions is appended twice.
  ordered_json Products = ordered_json::array();
  for (int I = 0; I < Families.Count(); ++I) {
    const TFamily& Family = Families.Items(I);
    FFamilies.push_back(ToJSONSimple(Family));
    for (int P = 0; P < Family.CompleteProducts().Count(); ++P)
      Products.push_back(ToJSON(Family.CompleteProducts().Items(P)));
  }
  Result["CompleteProducts"] = std::move(Products);
  return Result;
}

ordered_json THierarchyJSON::ToJSONTree(const TFamily& Family)
{
  ordered_json Result = ToJSONSimple(Family);
  ordered_json Products = ordered_json::array();
  for (int I = 0; I < Family.CompleteProducts().Count(); ++I)
    Products.push_back(ToJSON(Family.CompleteProducts().Items(I)));
  Result["CompleteProducts"] = std::move(Products);
  return Result;
}

ordered_json THierarchyJSON::ToJSONSimple(const TFamily& Family)
{
  ordered_json Result = ordered_json::object();
  Result["ID"] = MakeFamilyID(Family.FamilyName(), FLongIDs);
  Result["Name"] = Family.FamilyName();
  return Result;
}

ordered_json THierarchyJSON::ToJSON(const TCompleteProduct& Product)
{
  const std::string Name = Product.DisplayProductID();
  ordered_json Result = ordered_json::object();
  Result["ID"] = MakeCompleteProductID(Name, FLongIDs);
  Result["Name"] = Name;
  // Not a made identifier: it only points at the family listed beside the tree.
  if (!FFamilyInTree)
    Result["FamilyID"] = "Family_" + NormalizeIDText(Product.Family().FamilyName());

  // When neither program has parts, all code numbers of the product are listed flat and there is
  // no "PartsPrograms" key. Otherwise "Products" holds just the code numbers of the first part of
  // CompletePrg, or is absent when that has no parts, and the programs follow with their parts.
  if (!Product.NumberPrg().HasParts() && !Product.SpecificPrg().HasParts()) {
    Result["Products"] = CodeNumberObjects(Product.AllCodeNumbers());
    return Result;
  }
  if (Product.CompletePrg().HasParts())
    Result["Products"] = CodeNumberObjects(Product.CompletePrg().Parts().Items(0).CodeNums());
  ordered_json Programs = ordered_json::array();
  for (const TShownProgram& Shown : ShownPartsPrograms(Product)) {
    const TPartsProgram& Program = *Shown.Program;
    ordered_json Object = ordered_json::object();
    Object["ID"] = MakePartsProgramID(Program.UniqueID(), FLongIDs);
    // A negative counter leaves the name bare, while counter 2 turns X into "X 2". The ID is made
    // without the counter.
    Object["Name"] = Shown.Counter < 0 ? Program.UniqueID() : Program.UniqueID() + " " + std::to_string(Shown.Counter);
    ordered_json Parts = ordered_json::array();
    for (int I = 0; I < Program.Parts().Count(); ++I)
      Parts.push_back(ToJSON(Program.Parts().Items(I)));
    Object["Parts"] = std::move(Parts);
    Programs.push_back(std::move(Object));
  }
  Result["PartsPrograms"] = std::move(Programs);
  return Result;
}

ordered_json THierarchyJSON::ToJSON(const TPart& Part)
{
  ordered_json Result = ordered_json::object();
  Result["ID"] = MakePartID(Part.UniqueID(), FLongIDs);
  Result["Name"] = Part.UniqueID();
  Result["Products"] = CodeNumberObjects(Part.CodeNums());
  return Result;
}

std::string FormatHierarchyDocument(const ordered_json& Document)
{
  // Escaping everything outside ASCII keeps each character through the Windows-1252 file; text that
  // is not valid UTF-8 is written as U+FFFD rather than failing the export.
  std::string Text = Document.dump(4, ' ', true, ordered_json::error_handler_t::replace);
  // CR before every LF and a final CR LF, expanded in place from the back: the document of a large
  // catalogue is tens of megabytes, which need not be held twice.
  const std::size_t Breaks = static_cast<std::size_t>(std::count(Text.begin(), Text.end(), '\n'));
  // Line breaks inside JSON strings are escaped by dump, so each LF counted is a layout break. For
  // "a LF b" the size grows from 3 to 3 + 1 + 2 = 6, and the result is a, CR, LF, b, CR, LF.
  std::size_t From = Text.size();
  Text.resize(Text.size() + Breaks + 2);
  std::size_t To = Text.size();
  Text[--To] = '\n';
  Text[--To] = '\r';
  // To stays ahead of From by the number of LFs not yet read, so no unread byte is overwritten;
  // once the first LF is passed the two meet and the remaining bytes are copied onto themselves.
  while (From > 0) {
    const char C = Text[--From];
    Text[--To] = C;
    if (C == '\n')
      Text[--To] = '\r';
  }
  return Text;
}

// The text is complete before WriteFileBytes is called, so an exception while building or
// formatting leaves the file untouched. Hierarchy is const, yet the long-identifier list of its
// context is changed.
void SaveHierarchy(const TFunctionHierarchy& Hierarchy, const std::string& FileName, bool IncludeCC,
                   bool FamilyInTree)
{
  THierarchyJSON Builder(Hierarchy, Hierarchy.Context().LongIDs(), FamilyInTree);
  WriteFileBytes(FileName, FormatHierarchyDocument(Builder.Document(IncludeCC)));
}
