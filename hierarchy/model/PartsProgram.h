#pragma once
// Parts programs: a complete product sold as a set of parts. Each part holds the code numbers that
// may fill its position; equal programs and equal parts of different products are registered once
// and share one identifier.

#include "foundation/system/MadeOnUse.h"
#include "platform/StringList.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TIDHolderList;

// What the hierarchy's registries give a part or a program: its identifier, how many places use it
// and the keys of the other places that use an equal one. Made when the part or program is
// registered; the complete products' own parts and programs never are.
struct TRegistryEntry
{
  TRegistryEntry();
  std::string UniqueID;
  int UseCount = 1;
  // Sorted without regard to case, duplicates ignored.
  TStringList EqualKeys;
  // A program's name other than the complete products' own program names.
  std::string OwnName;
};

class TPart
{
public:
  TPart(const std::string& AName, int ASortOrder);
  TPart(const TPart&) = delete;
  TPart& operator=(const TPart&) = delete;

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  int SortOrder() const { return FSortOrder; }
  // Sorted without regard to case, duplicates ignored.
  TStringList& CodeNums() { return FCodeNums; }
  const TStringList& CodeNums() const { return FCodeNums; }
  const std::string& UniqueID() const { return FEntry.Get().UniqueID; }
  // Stores the fixed identifier IDs holds for Key, or Key itself.
  void SetUniqueID(const std::string& Key, const TIDHolderList& IDs);
  int UseCount() const { return FEntry.Get().UseCount; }
  void SetUseCount(int Value) { FEntry.Use().UseCount = Value; }
  // Keys of the other places that use an equal part.
  TStringList& EqualParts() { return FEntry.Use().EqualKeys; }
  const TStringList& EqualParts() const { return FEntry.Get().EqualKeys; }

  // Same name (letter case ignored) and the same code numbers.
  bool EqualPart(const TPart& APart) const;

private:
  std::string FName;
  int FSortOrder;
  TStringList FCodeNums;
  TMadeOnUse<TRegistryEntry> FEntry;
};

// The parts of one program, owned, in the program's order.
class TPartList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an index outside the list.
  TPart& Items(int Index) const;
  TPart& Add(std::unique_ptr<TPart> APart);
  void Clear() { FItems.clear(); }
  // The first part of sort order ANumber, -1 when none has it.
  int IndexOfPart(int ANumber) const;
  // Ascending sort order; parts of equal sort order keep their order.
  void SortBySortOrder();

private:
  std::vector<std::unique_ptr<TPart>> FItems;
};

// One row of a parts-program table.
struct TPartsProgInfo
{
  std::string CodeNum;
  // Part positions separated by ";"; empty for a row of the complete product.
  std::string PartsProgSortOrder;
  std::string ProductName;
};

class TPartsProgInfoList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  const TPartsProgInfo& Items(int Index) const { return *FItems.at(Index); }
  void AddCodeNum(const std::string& ACodeNumber, const std::string& APartsPrgSortOrder,
                  const std::string& AProductName);

private:
  std::vector<std::unique_ptr<TPartsProgInfo>> FItems;
};

class TPartsProgram
{
public:
  explicit TPartsProgram(const std::string& AProgramName);
  TPartsProgram(const TPartsProgram&) = delete;
  TPartsProgram& operator=(const TPartsProgram&) = delete;

  const std::string& ProgramName() const { return *FProgramName; }
  void SetProgramName(const std::string& Value);
  TPartList& Parts() { return FContent.Use().Parts; }
  const TPartList& Parts() const { return FContent.Get().Parts; }
  const std::string& UniqueID() const { return Entry().UniqueID; }
  void SetUniqueID(const std::string& Key, const TIDHolderList& IDs);
  int UseCount() const { return Entry().UseCount; }
  void SetUseCount(int Value) { EditEntry().UseCount = Value; }
  TStringList& EqualProgs() { return EditEntry().EqualKeys; }
  const TStringList& EqualProgs() const { return Entry().EqualKeys; }

  // Adds the code number to the program's single part, "Complete product" at sort order 0, made on
  // first use.
  void AddComplete(const std::string& ACodeNum);
  // Adds AInfo's code number to the part at the position APartNumStr names (blanks around it
  // allowed), made with AInfo's part name when the program has none there. A position that is not
  // an integer raises EConvertError.
  void AddPart(const std::string& APartNumStr, const TPartsProgInfo& AInfo);
  // AddPart for the first position; each further position gets an empty part when it has none.
  void AddParts(const TStringList& APartsList, const TPartsProgInfo& AInfo);
  // Parts after the first take name and code numbers of the part of NumberParts at their position;
  // a position NumberParts lacks is reported in Messages.
  void FillSpecificParts(const TPartList& NumberParts, TStringList& Messages);
  bool HasParts() const { return Parts().Count() > 0; }
  bool HasPart(int ASortOrder) const { return Parts().IndexOfPart(ASortOrder) >= 0; }
  void SortProgram()
  {
    if (FContent.Made())
      FContent.Use().Parts.SortBySortOrder();
  }
  // The same number of parts, equal part by part.
  bool EqualProgram(const TPartsProgram& AProgram) const;

private:
  // What a program holds once something is put into it, is registered or is given a name of its
  // own. Every complete product has three programs and most of them stay empty: those take a name
  // pointer and a null pointer.
  struct TContent
  {
    TPartList Parts;
    TMadeOnUse<TRegistryEntry> Entry;
  };
  const TRegistryEntry& Entry() const { return FContent.Get().Entry.Get(); }
  TRegistryEntry& EditEntry() { return FContent.Use().Entry.Use(); }

  // One of the fixed program names, or the registry entry's OwnName.
  const std::string* FProgramName;
  TMadeOnUse<TContent> FContent;
};

// The places of a registry's items by a hash of what their equality compares: an item equal to
// another has the same hash, so finding the first registered equal item compares only the few
// items of its hash, and the registry order decides among them as a search from the start would.
class TRegistryHashIndex
{
public:
  // Position is the item's place in the registry; items are added at the end.
  void Add(int Position, std::size_t Hash);
  // The item at Position changed: file it under its new hash.
  void Rehash(int Position, std::size_t Hash);
  // The first position of Hash for which IsEqual answers true, -1 when none does.
  template <class TIsEqual>
  int FindFirst(std::size_t Hash, TIsEqual IsEqual) const
  {
    int First = -1;
    const auto [Begin, End] = FPositions.equal_range(Hash);
    for (auto It = Begin; It != End; ++It)
      if ((First < 0 || It->second < First) && IsEqual(It->second))
        First = It->second;
    return First;
  }
  void Clear();

private:
  std::unordered_multimap<std::size_t, int> FPositions;
  std::vector<std::size_t> FHashOf;
};

// Hashes that agree with EqualPart and EqualProgram: equal parts (programs) hash equally.
std::size_t PartHash(const TPart& APart);
std::size_t ProgramHash(const TPartsProgram& AProgram);

// The unique parts of the whole hierarchy (not owned: each belongs to its program).
class TUniquePartList
{
public:
  explicit TUniquePartList(const TIDHolderList& PartIDs) : FPartIDs(PartIDs) {}
  TUniquePartList(const TUniquePartList&) = delete;
  TUniquePartList& operator=(const TUniquePartList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TPart& Items(int Index) const { return *FItems.at(Index); }
  // A part equal to a registered one takes its identifier and counts as one more use of it;
  // any other is registered under the key CompleteProdName + "." + its name.
  void AddUniquePart(TPart& APart, const std::string& CompleteProdName);
  // A registered part changed its name or code numbers: the lookups compare its current content.
  void Refresh(const TPart& APart);
  void Clear();

private:
  const TIDHolderList& FPartIDs;
  std::vector<TPart*> FItems;
  std::unordered_map<const TPart*, int> FPositionOf;
  TRegistryHashIndex FIndex;
};

// The unique parts programs of the whole hierarchy (not owned: each belongs to its complete product).
class TPartsProgramList
{
public:
  TPartsProgramList(const TIDHolderList& ProgramIDs, TUniquePartList& AllParts)
    : FProgramIDs(ProgramIDs), FAllParts(AllParts)
  {}
  TPartsProgramList(const TPartsProgramList&) = delete;
  TPartsProgramList& operator=(const TPartsProgramList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TPartsProgram& Items(int Index) const { return *FItems.at(Index); }
  // As AddUniquePart, with the key CompleteProdName + "." + the program name; then every part of
  // the program is registered.
  void AddUniqueProgram(TPartsProgram& AProgram, const std::string& CompleteProdName);
  // A registered program or some of its parts changed: the lookups compare their current content.
  // A complete product refreshes its programs before registering them again.
  void Refresh(const TPartsProgram& AProgram);
  void Clear();

private:
  const TIDHolderList& FProgramIDs;
  TUniquePartList& FAllParts;
  std::vector<TPartsProgram*> FItems;
  std::unordered_map<const TPartsProgram*, int> FPositionOf;
  TRegistryHashIndex FIndex;
};

}  // namespace trellisor
