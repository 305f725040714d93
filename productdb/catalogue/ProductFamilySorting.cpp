/*
 * Keeps the display order of product families in an array with one list per category, indexed by
 * the category's enum value. The text form of adding converts its values and hands on to the
 * numeric form. A lookup picks the list, scans it from the front and takes the first match, so the
 * order of adding decides between competing entries.
 */
#include "productdb/catalogue/ProductFamilySorting.h"

#include "foundation/storage/EnumStorage.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// The value EnumFromString answers for a name that is no member.
constexpr auto NoSelectionType = static_cast<TACComponentSelectionType>(-1);

// Refuses both the -1 of an unknown name and a category beyond stMiscComponents, so that the casts
// to an array index stay in range.
bool HasList(TACComponentSelectionType AType) { return AType >= 0 && AType < SortedSelectionTypeCount; }

}  // namespace

int TDBProductFamilySortinginfoList::IndexOfFamily(const std::string& AFamily) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[static_cast<std::size_t>(I)].FamilyName, AFamily))
      return I;
  return -1;
}

int TDBProductFamilySortinginfoList::IndexOfFamilyAndCompFunc(const std::string& AFamily,
                                                              TACComponentFunction AFunctionCode) const
{
  for (int I = 0; I < Count(); ++I) {
    const TDBProductFamilySortinginfo& Info = FItems[static_cast<std::size_t>(I)];
    // If a sibling code with order 5 stands at position 0 and the exact code with order 2 at
    // position 1, the answer is 0, and GetSortOrder gives 5.
    if (SameText(Info.FamilyName, AFamily) &&
        (Info.ComponentFunction == AFunctionCode ||
         ValidMainCompFunc(Info.ComponentFunction) == ValidMainCompFunc(AFunctionCode)))
      return I;
  }
  return -1;
}

bool TDBProductFamilySorting::AddToList(const std::string& SelEnumStr, const std::string& AFamilyName, int ACompFunc,
                                        int ASortOrder)
{
  const TACComponentSelectionType SelectionType =
    EnumFromString<TACComponentSelectionType>(SelEnumStr, NoSelectionType);
  if (!HasList(SelectionType))
    return false;
  // Existing entries are not looked for: a second one for the same family and code is stored, but
  // GetSortOrder keeps answering the first.
  FLists[static_cast<std::size_t>(SelectionType)].Add(
    {AFamilyName, static_cast<TACComponentFunction>(ACompFunc), ASortOrder});
  return true;
}

bool TDBProductFamilySorting::AddToList(const std::string& SelEnumStr, const std::string& AFamilyName,
                                        const std::string& ACompFunc, const std::string& ASortOrder)
{
  // The texts "12" and "x" store code 12 with order 1073741823, the same order that a family
  // without entry gets.
  return AddToList(SelEnumStr, AFamilyName, StrToIntDef(ACompFunc, 0), StrToIntDef(ASortOrder, UnsortedFamilyOrder));
}

void TDBProductFamilySorting::Clear()
{
  for (TDBProductFamilySortinginfoList& List : FLists)
    List.Clear();
}

int TDBProductFamilySorting::Count() const
{
  int Result = 0;
  for (const TDBProductFamilySortinginfoList& List : FLists)
    Result += List.Count();
  return Result;
}

void TDBProductFamilySorting::FillToList(TStringList& AList) const
{
  for (int T = 0; T < SortedSelectionTypeCount; ++T) {
    const TDBProductFamilySortinginfoList& List = FLists[static_cast<std::size_t>(T)];
    for (int I = 0; I < List.Count(); ++I) {
      TStringList Values;
      // The values stand in the parameter order of the text form of AddToList.
      Values.Add(EnumToString(static_cast<TACComponentSelectionType>(T)));
      Values.Add(List[I].FamilyName);
      Values.Add(IntToStr(List[I].ComponentFunction));
      Values.Add(IntToStr(List[I].SortOrder));
      AList.Add(Values.CommaText());
    }
  }
}

int TDBProductFamilySorting::GetSortOrder(TACComponentSelectionType ASelectionType, TACComponentFunction AFunctionCode,
                                          const std::string& AFamilyName) const
{
  const TDBProductFamilySortinginfoList* List = SortingInfo(ASelectionType);
  if (List == nullptr)
    return UnsortedFamilyOrder;
  const int Index = List->IndexOfFamilyAndCompFunc(AFamilyName, AFunctionCode);
  return Index < 0 ? UnsortedFamilyOrder : (*List)[Index].SortOrder;
}

int TDBProductFamilySorting::GetSortOrder(TACComponentFunction AFunctionCode, const std::string& AFamilyName) const
{
  return GetSortOrder(CompFuncToSelectionType(AFunctionCode), AFunctionCode, AFamilyName);
}

// The pointer refers into this object, so it shows later additions, and an empty list after Clear.
const TDBProductFamilySortinginfoList* TDBProductFamilySorting::SortingInfo(TACComponentSelectionType Index) const
{
  return HasList(Index) ? &FLists[static_cast<std::size_t>(Index)] : nullptr;
}

}  // namespace trellisor
