#pragma once
// The display order of product families, per selection category and function code.

#include "foundation/components/FunctionCodes.h"
#include "platform/StringList.h"

#include <array>
#include <string>
#include <vector>

namespace trellisor {

// The sort order of a family without entry: after every listed family.
inline constexpr int UnsortedFamilyOrder = 0x3FFFFFFF;
// The categories stControlValve to stMiscComponents have sorting lists; the valve-station categories
// after them have none.
inline constexpr int SortedSelectionTypeCount = stMiscComponents + 1;

struct TDBProductFamilySortinginfo
{
  std::string FamilyName;
  TACComponentFunction ComponentFunction = 0;
  int SortOrder = UnsortedFamilyOrder;
};

// Entries in the order they were added.
class TDBProductFamilySortinginfoList
{
public:
  void Add(const TDBProductFamilySortinginfo& AInfo) { FItems.push_back(AInfo); }
  int Count() const { return static_cast<int>(FItems.size()); }
  const TDBProductFamilySortinginfo& operator[](int Index) const { return FItems.at(static_cast<std::size_t>(Index)); }
  void Clear() { FItems.clear(); }

  // The first entry of the family (letter case ignored), -1 when none.
  int IndexOfFamily(const std::string& AFamily) const;
  // The first entry of the family whose code equals AFunctionCode or shares its valid main function,
  // -1 when none; so an earlier entry for a sibling code wins over a later one for the code itself.
  int IndexOfFamilyAndCompFunc(const std::string& AFamily, TACComponentFunction AFunctionCode) const;

private:
  std::vector<TDBProductFamilySortinginfo> FItems;
};

class TDBProductFamilySorting
{
public:
  // Appends an entry to the list of the category named SelEnumStr (member name, letter case ignored).
  // A name that is no category with a list stores nothing and answers false, for the caller to report.
  bool AddToList(const std::string& SelEnumStr, const std::string& AFamilyName, int ACompFunc, int ASortOrder);
  // As above from texts: an empty or malformed code counts as 0, such a sort order as unsorted.
  bool AddToList(const std::string& SelEnumStr, const std::string& AFamilyName, const std::string& ACompFunc,
                 const std::string& ASortOrder);
  void Clear();
  // Entries of all lists together.
  int Count() const;
  // Appends one comma text per entry, category by category: category name, family, code, sort order.
  void FillToList(TStringList& AList) const;

  // The sort order of the family's entry in the category's list; UnsortedFamilyOrder when there is
  // none or the category has no list.
  int GetSortOrder(TACComponentSelectionType ASelectionType, TACComponentFunction AFunctionCode,
                   const std::string& AFamilyName) const;
  // The category is the one of the function code.
  int GetSortOrder(TACComponentFunction AFunctionCode, const std::string& AFamilyName) const;

  // The list of a category; null for a category without list.
  const TDBProductFamilySortinginfoList* SortingInfo(TACComponentSelectionType Index) const;

private:
  std::array<TDBProductFamilySortinginfoList, SortedSelectionTypeCount> FLists;
};

}  // namespace trellisor
