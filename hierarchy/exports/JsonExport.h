#pragma once
// The whole hierarchy as one JSON document, the feed of the product-information system. Every value
// is a string; keys keep the order the importer was built against, so objects are ordered_json
// (plain json would sort them). Two layouts: families nested in their functions, or listed once
// beside the tree with the complete products directly under the functions.
//
// The export walks the hierarchy once and hands the document on piece by piece; the file writer
// formats each piece as it comes, so a large catalogue's document is never held whole.

#include "hierarchy/model/IdentifierRules.h"

#include "platform/FileBytes.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace trellisor {

class TCompleteProduct;
class TFamily;
class TFunction;
class TFunctionGroup;
class TFunctionHierarchy;
class TPart;
class TStringList;

// Receives a document in order. Every value of the export is a string and every array holds
// objects, so these calls describe any of its documents.
class TJSONWriter
{
public:
  virtual ~TJSONWriter() = default;
  // The root object, or the next object of the open array.
  virtual void BeginObject() = 0;
  virtual void EndObject() = 0;
  // An array as the next member of the open object.
  virtual void BeginArray(std::string_view Key) = 0;
  virtual void EndArray() = 0;
  // A string as the next member of the open object.
  virtual void Member(std::string_view Key, std::string_view Value) = 0;
};

// Writes the document to FileName byte for byte as FormatHierarchyDocument formats it, replacing an
// existing file only on Commit, after the root object has ended (see TFileWriter). Served, when
// given, is called after each block has gone to the file: a window can be served there.
class TJSONFileWriter : public TJSONWriter
{
public:
  explicit TJSONFileWriter(const std::string& FileName, std::function<void()> Served = {});

  void BeginObject() override;
  void EndObject() override;
  void BeginArray(std::string_view Key) override;
  void EndArray() override;
  void Member(std::string_view Key, std::string_view Value) override;
  void Commit();

private:
  // The separator and indentation before the next member or element of the open container.
  void NextItem();
  void Open(char Bracket);
  void Close(char Bracket);
  void AppendString(std::string_view Text);
  void FlushIfFull();

  TFileWriter FFile;
  std::string FBuffer;
  // Per open container, outermost first: whether anything has been written into it yet. Bytes
  // rather than bits, as every item asks.
  std::vector<char> FFilled;
  std::function<void()> FServed;
};

// Walks the hierarchy into a writer. Every identifier made is recorded in LongIDs as the identifier
// rules say, so each export records its long identifiers again.
class THierarchyJSON
{
public:
  THierarchyJSON(const TFunctionHierarchy& Hierarchy, TStringList& LongIDs, bool FamilyInTree);

  // The root object: "FunctionGroups" (the compressor group only with IncludeCC), "Families" (only
  // when families are not in the tree), "FunctionCategories" (in the order the categories were
  // registered).
  void Write(TJSONWriter& Out, bool IncludeCC);
  // The same document built in memory.
  nlohmann::ordered_json Document(bool IncludeCC);

private:
  void Write(TJSONWriter& Out, const TFunctionGroup& Group);
  // Without families in the tree, keeps the short form of each of the function's families for the
  // families beside the tree.
  void Write(TJSONWriter& Out, const TFunction& Function);
  void WriteSimple(TJSONWriter& Out, const TFamily& Family);
  void Write(TJSONWriter& Out, const TCompleteProduct& Product);
  void Write(TJSONWriter& Out, const TPart& Part);

  const TFunctionHierarchy& FHierarchy;
  TStringList& FLongIDs;
  bool FFamilyInTree;
  // The families beside the tree, in the order the walk meets them.
  std::vector<const TFamily*> FFamilies;
  TIDMaker FIDs;
  // A program's name with its counter.
  std::string FName;
};

// The document as it is written: indented by 4 per level, every character outside ASCII escaped (so
// the Windows-1252 file loses none), each line ended by CR LF.
std::string FormatHierarchyDocument(const nlohmann::ordered_json& Document);

// Writes the document to FileName, replacing an existing file only after a complete write;
// EFCreateError (FileBytes.h) when it cannot be written. Long identifiers go to the context's list.
void SaveHierarchy(const TFunctionHierarchy& Hierarchy, const std::string& FileName, bool IncludeCC, bool FamilyInTree);

}  // namespace trellisor
