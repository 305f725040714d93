/*
 * Looks up, sorts and lists refrigerant records held by a list that owns them or by one that only
 * refers to them. The look-ups share one linear search that answers an index, and the name
 * conversions turn this index into a record through the range-checked Items. Both sorts go through
 * one stable helper and differ only in the comparer they pass. An index holds only until the list
 * is sorted or an earlier record is deleted, so it should be used at once.
 */
#include "foundation/components/NorveltRefrigerant.h"

#include "platform/FloatCompare.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <stdexcept>

namespace trellisor {

namespace {

// The name conversions answer this when they find nothing, so a miss looks like a hit on this
// designation. Where the two must be told apart, test the IndexOf methods for -1.
const char* const DefaultRNumber = "R134a";

// All decimal digits of a designation, without leading zeros, so that two of them compare as numbers
// by length first and then digit by digit, however many digits a designation holds.
std::string DesignationNumber(const std::string& ADesignation)
{
  // "R1234ze(E)" gives "1234" and "R404A" gives "404": only zeros before the first other digit are
  // dropped. A text without digits, or with zeros only, gives the empty string, which is shorter
  // than any number and so sorts first.
  std::string digits;
  for (const char c : ADesignation)
    if (c >= '0' && c <= '9' && !(digits.empty() && c == '0'))
      digits += c;
  return digits;
}

int Sign(int AValue) { return (AValue > 0) - (AValue < 0); }

// Index of the first record whose name (as AName reads it) equals AValue ignoring letter case.
template <class TItems, class TName>
int IndexOfName(const TItems& AItems, TName AName, const std::string& AValue)
{
  // Walks upwards, so the first of several equal names answers, and a sort can change which record
  // that is. Items are dereferenced unchecked: a list must hold no null pointer.
  for (std::size_t i = 0; i < AItems.size(); ++i)
    if (SameText(AName(*AItems[i]), AValue))
      return static_cast<int>(i);
  return -1;
}

template <class TItems, class TName>
void AddAllowedNames(const TItems& AItems, TName AName, TStringList& AList)
{
  // AList is not cleared first, so the names are added to what it already holds.
  for (const auto& item : AItems)
    if (item->Allowed())
      AList.Add(AName(*item));
}

// The order of SortRefType: by type, then by designation. Comparer2 counts two different texts that
// both fall outside the four known types as equal while one text orders by designation, which is no
// strict weak ordering and so no order std::sort may be given. Records of such texts are ordered by
// designation here: only ties of Comparer2 are broken, which the unstable sort was free to order anyway.
class TRefTypeThenRNumber
{
public:
  int Compare(const TNorveltRefrigerant& Left, const TNorveltRefrigerant& Right) const
  {
    // The ranks run from 0 to 4, so the subtraction cannot overflow. HFO against HFC gives 2 - 3 =
    // -1 and HFO comes first.
    if (const int byType = RefTypeOrder(Left.RefType()) - RefTypeOrder(Right.RefType()); byType != 0)
      return byType;
    return CompareRNumbers(Left.RNumber(), Right.RNumber());
  }
};

template <class TItems, class TComparer>
void SortBy(TItems& AItems, const TComparer& AComparer)
{
  // Stable, so that sorting a sorted list changes nothing: a catalogue saved and loaded again keeps
  // the order of designations that differ only in letter case.
  std::stable_sort(AItems.begin(), AItems.end(),
                   [&AComparer](const auto& A, const auto& B) { return AComparer.Compare(*A, *B) < 0; });
}

}  // namespace

// --- TNorveltRefrigerant -------------------------------------------------------------------------

TNorveltRefrigerant::TNorveltRefrigerant(const std::string& ARNum) : FRNumber(ARNum) {}

std::unique_ptr<TNorveltRefrigerant> TNorveltRefrigerant::Create() { return std::make_unique<TNorveltRefrigerant>(); }

std::unique_ptr<TNorveltRefrigerant> TNorveltRefrigerant::Create(const std::string& ARNum)
{
  return std::make_unique<TNorveltRefrigerant>(ARNum);
}

std::unique_ptr<TNorveltRefrigerant> TNorveltRefrigerant::Create(const TNorveltRefrigerant& ARefrig)
{
  // The new record starts with Allowed true and Assign does not touch it, so the copy of a record
  // that is not allowed is allowed.
  auto result = Create();
  result->Assign(ARefrig);
  return result;
}

void TNorveltRefrigerant::Assign(const TNorveltRefrigerant& ARefrig)
{
  // A field added to the class must be added here too, or copies keep its default without any
  // error.
  FRNumber = ARefrig.FRNumber;
  FPopularName = ARefrig.FPopularName;
  FFlammable = ARefrig.FFlammable;
  FRefType = ARefrig.FRefType;
  FSafetyClass = ARefrig.FSafetyClass;
  Fk1_drying = ARefrig.Fk1_drying;
  Fk2_drying = ARefrig.Fk2_drying;
  FMaxPPMWater1 = ARefrig.FMaxPPMWater1;
  FTMaxPPMWater1 = ARefrig.FTMaxPPMWater1;
  FMaxPPMWater2 = ARefrig.FMaxPPMWater2;
  FTMaxPPMWater2 = ARefrig.FTMaxPPMWater2;
  FInitialPPMARI = ARefrig.FInitialPPMARI;
  FFinalPPMARI = ARefrig.FFinalPPMARI;
  FAdsorbedPPMARI = ARefrig.FAdsorbedPPMARI;
  FGWP = ARefrig.FGWP;
  FComposition = ARefrig.FComposition;
}

bool TNorveltRefrigerant::HasWaterSolubiltyData() const
{
  // The drying fields start at 0, so a record with one of the seven never filled in answers false.
  // The two temperatures are not tested.
  const double limit = 0.01;
  for (const double value :
       {Fk1_drying, Fk2_drying, FMaxPPMWater1, FMaxPPMWater2, FInitialPPMARI, FFinalPPMARI, FAdsorbedPPMARI})
    if (!GreaterOrNaN(value, limit))
      return false;
  return true;
}

std::string TNorveltRefrigerant::TotalName() const
{
  // A name of blanks only counts as none, which avoids empty brackets. Trim serves this test
  // alone; the name goes into the brackets as stored. IndexOfTotalName compares with this exact
  // text, so a new format stops callers' older total names from matching.
  if (Trim(FPopularName).empty())
    return FRNumber;
  return FRNumber + " (" + FPopularName + ")";
}

// --- Sort orders ---------------------------------------------------------------------------------

int CompareRNumbers(const std::string& A, const std::string& B)
{
  const std::string numberA = DesignationNumber(A);
  const std::string numberB = DesignationNumber(B);
  // Without leading zeros the shorter number is the smaller one: R32 comes before R134a, because
  // "32" has two digits and "134" three.
  if (numberA.size() != numberB.size())
    return numberA.size() < numberB.size() ? -1 : 1;
  // At equal length the text order of digits is their numeric order: "404" comes before "410".
  if (const int byDigits = numberA.compare(numberB); byDigits != 0)
    return Sign(byDigits);
  // Equal numbers, such as those of R407A and R407C, are told apart by the full text.
  return CompareText(A, B);
}

int RefTypeOrder(const std::string& ARefType)
{
  // The position in this array is the rank, so its order decides the sort. "hfc" is found at 2 and
  // answers 3; the added 1 keeps 0 free for other texts. The loop bound must follow the array's
  // length.
  static const char* const Types[] = {"HC", "HFO", "HFC", "HCFC"};
  for (int i = 0; i < 4; ++i)
    if (SameText(ARefType, Types[i]))
      return i + 1;
  return 0;
}

int TNorveltRefrigerantComparer::Compare(const TNorveltRefrigerant& Left, const TNorveltRefrigerant& Right) const
{
  return CompareRNumbers(Left.RNumber(), Right.RNumber());
}

int TNorveltRefrigerantComparer2::Compare(const TNorveltRefrigerant& Left, const TNorveltRefrigerant& Right) const
{
  if (!SameText(Left.RefType(), Right.RefType()))
    return RefTypeOrder(Left.RefType()) - RefTypeOrder(Right.RefType());
  return CompareRNumbers(Left.RNumber(), Right.RNumber());
}

// --- TNorveltRefrigerantListBase -----------------------------------------------------------------

template <class TPointer>
TNorveltRefrigerant& TNorveltRefrigerantListBase<TPointer>::Items(int Index) const
{
  // Tested before the cast, which would turn a negative index into a huge position. The reference
  // is not const, so even a const list lets callers change its records.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Refrigerant list index out of range: " + std::to_string(Index));
  return *FItems[static_cast<std::size_t>(Index)];
}

template <class TPointer>
int TNorveltRefrigerantListBase<TPointer>::IndexOfRNum(const std::string& RNum) const
{
  return IndexOfName(
    FItems, [](const TNorveltRefrigerant& R) { return R.RNumber(); }, RNum);
}

template <class TPointer>
int TNorveltRefrigerantListBase<TPointer>::IndexOfPopularName(const std::string& PopularName) const
{
  // An empty argument finds the first record without a popular name.
  return IndexOfName(
    FItems, [](const TNorveltRefrigerant& R) { return R.PopularName(); }, PopularName);
}

template <class TPointer>
int TNorveltRefrigerantListBase<TPointer>::IndexOfTotalName(const std::string& TotalName) const
{
  // The total name is built anew for each record compared. "R290" finds a record without a popular
  // name, but not one whose total name is "R290 (Propane)".
  return IndexOfName(
    FItems, [](const TNorveltRefrigerant& R) { return R.TotalName(); }, TotalName);
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::RNumFromIndex(int Index) const
{
  return Items(Index).RNumber();
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::PopularNameFromIndex(int Index) const
{
  return Items(Index).PopularName();
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::TotalNameFromIndex(int Index) const
{
  return Items(Index).TotalName();
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::RNumFromPopularName(const std::string& PopularName) const
{
  const int index = IndexOfPopularName(PopularName);
  return index < 0 ? DefaultRNumber : Items(index).RNumber();
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::RNumFromTotalName(const std::string& TotalName) const
{
  const int index = IndexOfTotalName(TotalName);
  return index < 0 ? DefaultRNumber : Items(index).RNumber();
}

template <class TPointer>
std::string TNorveltRefrigerantListBase<TPointer>::TotalNameFromRNum(const std::string& RNum) const
{
  const int index = IndexOfRNum(RNum);
  // A miss gives the bare designation, even when the list holds that refrigerant with a popular
  // name.
  return index < 0 ? DefaultRNumber : Items(index).TotalName();
}

template <class TPointer>
void TNorveltRefrigerantListBase<TPointer>::AddRNumsToList(TStringList& AList) const
{
  AddAllowedNames(
    FItems, [](const TNorveltRefrigerant& R) { return R.RNumber(); }, AList);
}

template <class TPointer>
void TNorveltRefrigerantListBase<TPointer>::AddPopularNamesToList(TStringList& AList) const
{
  AddAllowedNames(
    FItems, [](const TNorveltRefrigerant& R) { return R.PopularName(); }, AList);
}

template <class TPointer>
void TNorveltRefrigerantListBase<TPointer>::AddTotalNameToList(TStringList& AList) const
{
  AddAllowedNames(
    FItems, [](const TNorveltRefrigerant& R) { return R.TotalName(); }, AList);
}

template <class TPointer>
void TNorveltRefrigerantListBase<TPointer>::Sort()
{
  SortBy(FItems, TNorveltRefrigerantComparer());
}

template <class TPointer>
void TNorveltRefrigerantListBase<TPointer>::SortRefType()
{
  SortBy(FItems, TRefTypeThenRNumber());
}

// The template bodies exist only in this source file, so a list over another pointer type needs
// its own line here or fails to link.
template class TNorveltRefrigerantListBase<std::unique_ptr<TNorveltRefrigerant>>;
template class TNorveltRefrigerantListBase<TNorveltRefrigerant*>;

// --- TNorveltRefrigerantList ---------------------------------------------------------------------

int TNorveltRefrigerantList::Add(std::unique_ptr<TNorveltRefrigerant> ARefrig)
{
  // Growing the vector moves the owning pointers, not the records, so pointers held by reference
  // lists stay valid.
  FItems.push_back(std::move(ARefrig));
  return Count() - 1;
}

int TNorveltRefrigerantList::AddCopy(const TNorveltRefrigerant& ARefrig)
{
  // The copy is complete before the list grows, so ARefrig may be a record of this same list.
  return Add(TNorveltRefrigerant::Create(ARefrig));
}

void TNorveltRefrigerantList::Delete(int Index)
{
  // Called only for its range check, since erasing at a bad position is undefined.
  Items(Index);
  // Destroys the record, so no reference list may still hold it. Later records move down one
  // index.
  FItems.erase(FItems.begin() + Index);
}

void TNorveltRefrigerantList::AddTotalNameToList(TNorveltRefrigerantRefList& AList) const
{
  // AList grows during the loop, so of two allowed records "R22" and "r22" only the first is
  // added. The designation alone decides, not the total name.
  for (const auto& item : FItems)
    if (item->Allowed() && AList.IndexOfRNum(item->RNumber()) < 0)
      AList.Add(item.get());
}

// --- TNorveltRefrigerantRefList ------------------------------------------------------------------

int TNorveltRefrigerantRefList::Add(TNorveltRefrigerant* ARefrig)
{
  // Stores the pointer without taking ownership or looking for duplicates.
  FItems.push_back(ARefrig);
  return Count() - 1;
}

}  // namespace trellisor
