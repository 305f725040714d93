#pragma once
// Parts programs: a complete product sold as a set of parts. Each part holds the code numbers that
// may fill its position; equal programs and equal parts of different products are registered once
// and share one identifier.

#include "foundation/system/MadeOnUse.h"
#include "platform/StringList.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TIDHolderList;

// How many places use a registered part or program and the keys of the other places that use an
// equal one. Made when a second place first uses it: most parts and programs are used once.
struct TRegistryUses
{
  TRegistryUses();
  int UseCount = 1;
  // Sorted without regard to case, duplicates ignored.
  TStringList EqualKeys;
};

class TPart
{
public:
  TPart(const std::string& AName, int ASortOrder);
  TPart(const TPart&) = delete;
  TPart& operator=(const TPart&) = delete;

  const std::string& Name() const { return *FName; }
  void SetName(const std::string& Value);
  int SortOrder() const { return FSortOrder; }
  // Sorted without regard to case, duplicates ignored.
  TStringList& CodeNums() { return FCodeNums; }
  const TStringList& CodeNums() const { return FCodeNums; }
  // Given when the part is registered; the complete products' own parts never are.
  const std::string& UniqueID() const { return FUniqueID; }
  // Stores the fixed identifier IDs holds for Key, or Key itself.
  void SetUniqueID(const std::string& Key, const TIDHolderList& IDs);
  int UseCount() const { return FUses.Get().UseCount; }
  void SetUseCount(int Value) { FUses.Use().UseCount = Value; }
  // Keys of the other places that use an equal part.
  TStringList& EqualParts() { return FUses.Use().EqualKeys; }
  const TStringList& EqualParts() const { return FUses.Get().EqualKeys; }

  // Same name (letter case ignored) and the same code numbers.
  bool EqualPart(const TPart& APart) const;

private:
  // The name every complete product's own part has, shared, or FOwnName.
  const std::string* FName;
  std::string FOwnName;
  int FSortOrder;
  TStringList FCodeNums;
  std::string FUniqueID;
  TMadeOnUse<TRegistryUses> FUses;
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
  // Moved, never copied: the list points at the rows it owns.
  TPartsProgInfoList() = default;
  TPartsProgInfoList(const TPartsProgInfoList&) = delete;
  TPartsProgInfoList& operator=(const TPartsProgInfoList&) = delete;
  TPartsProgInfoList(TPartsProgInfoList&&) = default;
  TPartsProgInfoList& operator=(TPartsProgInfoList&&) = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  const TPartsProgInfo& Items(int Index) const { return *FItems.at(Index); }
  void AddCodeNum(const std::string& ACodeNumber, const std::string& APartsPrgSortOrder,
                  const std::string& AProductName);
  // A row kept elsewhere, which must outlive the list: a table's rows are used as they are.
  void AddRow(const TPartsProgInfo& ARow) { FItems.push_back(&ARow); }

private:
  std::vector<const TPartsProgInfo*> FItems;
  // The rows added by AddCodeNum.
  std::deque<TPartsProgInfo> FOwned;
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
  const std::string& UniqueID() const { return FContent.Get().Registration.Get().UniqueID; }
  void SetUniqueID(const std::string& Key, const TIDHolderList& IDs);
  // Whether the program has been given an identifier or a name of its own: only then can the
  // registries hold it or its parts.
  bool HasRegistration() const { return FContent.Made() && FContent.Get().Registration.Made(); }
  int UseCount() const { return Uses().UseCount; }
  void SetUseCount(int Value) { EditUses().UseCount = Value; }
  TStringList& EqualProgs() { return EditUses().EqualKeys; }
  const TStringList& EqualProgs() const { return Uses().EqualKeys; }

  // Adds the code number to the program's single part, "Complete product" at sort order 0, made on
  // first use.
  void AddComplete(const std::string& ACodeNum);
  // Adds AInfo's code number to the part at the position APartNumStr names (blanks around it
  // allowed), made with AInfo's part name when the program has none there. A position that is not
  // an integer raises EConvertError.
  void AddPart(std::string_view APartNumStr, const TPartsProgInfo& AInfo);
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
  // What only a registered or renamed program has; most programs with parts are a complete
  // product's own, which never is.
  struct TRegistration
  {
    std::string UniqueID;
    TMadeOnUse<TRegistryUses> Uses;
    // A name other than the complete products' own program names.
    std::string OwnName;
  };
  // What a program holds once something is put into it, is registered or is given a name of its
  // own. Every complete product has three programs and most of them stay empty: those take a name
  // pointer and a null pointer.
  struct TContent
  {
    TPartList Parts;
    TMadeOnUse<TRegistration> Registration;
  };
  const TRegistryUses& Uses() const { return FContent.Get().Registration.Get().Uses.Get(); }
  TRegistration& EditRegistration() { return FContent.Use().Registration.Use(); }
  TRegistryUses& EditUses() { return EditRegistration().Uses.Use(); }

  // One of the fixed program names, or the registration's OwnName.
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
  // Empties the index and frees its memory.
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
  // Frees the lookups once every product is placed; the next registration makes them again.
  // Served is called between the pieces freed.
  void ReleaseLookups(const std::function<void()>& Served = [] {});

private:
  void MakeLookups();

  const TIDHolderList& FPartIDs;
  std::vector<TPart*> FItems;
  std::unordered_map<const TPart*, int> FPositionOf;
  TRegistryHashIndex FIndex;
  bool FLookupsReleased = false;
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
  // Frees the lookups (also those of the parts) once every product is placed; the next
  // registration makes them again. Served is called between the pieces freed.
  void ReleaseLookups(const std::function<void()>& Served = [] {});

private:
  void MakeLookups();

  const TIDHolderList& FProgramIDs;
  TUniquePartList& FAllParts;
  std::vector<TPartsProgram*> FItems;
  std::unordered_map<const TPartsProgram*, int> FPositionOf;
  TRegistryHashIndex FIndex;
  bool FLookupsReleased = false;
};

}  // namespace trellisor
