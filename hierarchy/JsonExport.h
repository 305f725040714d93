#pragma once
// The whole hierarchy as one JSON document, the feed of the product-information system. Every value
// is a string; keys keep the order the importer was built against, so objects are ordered_json
// (plain json would sort them). Two layouts: families nested in their functions, or listed once
// beside the tree with the complete products directly under the functions.

#include <nlohmann/json.hpp>

#include <string>

class TCompleteProduct;
class TFamily;
class TFunction;
class TFunctionGroup;
class TFunctionHierarchy;
class TPart;
class TStringList;

// Builds the objects of one document. Every identifier made is recorded in LongIDs as the identifier
// rules say, so each export records its long identifiers again.
class THierarchyJSON
{
public:
  THierarchyJSON(const TFunctionHierarchy& Hierarchy, TStringList& LongIDs, bool FamilyInTree);

  // The root object: "FunctionGroups" (the compressor group only with IncludeCC), "Families" (only
  // when families are not in the tree), "FunctionCategories" (in the order the categories were
  // registered).
  nlohmann::ordered_json Document(bool IncludeCC);

  nlohmann::ordered_json ToJSON(const TFunctionGroup& Group);
  // Without families in the tree, appends the short form of each of the function's families to the
  // families beside the tree.
  nlohmann::ordered_json ToJSON(const TFunction& Function);
  nlohmann::ordered_json ToJSONTree(const TFamily& Family);
  nlohmann::ordered_json ToJSONSimple(const TFamily& Family);
  nlohmann::ordered_json ToJSON(const TCompleteProduct& Product);
  nlohmann::ordered_json ToJSON(const TPart& Part);

private:
  const TFunctionHierarchy& FHierarchy;
  TStringList& FLongIDs;
  bool FFamilyInTree;
  nlohmann::ordered_json FFamilies = nlohmann::ordered_json::array();
};

// The document as it is written: indented by 4 per level, every character outside ASCII escaped (so
// the Windows-1252 file loses none), each line ended by CR LF.
std::string FormatHierarchyDocument(const nlohmann::ordered_json& Document);

// Writes the document to FileName, replacing an existing file only after a complete write;
// EFCreateError (FileBytes.h) when it cannot be written. Long identifiers go to the context's list.
void SaveHierarchy(const TFunctionHierarchy& Hierarchy, const std::string& FileName, bool IncludeCC,
                   bool FamilyInTree);
