/*
 * Holds product families in a list that finds a family by name, letter case ignored, through an
 * open-addressing hash table beside it. Each slot holds a list position plus 1, or 0 when free.
 * Renaming a family raises one count shared by all lists, and a list whose table was built at
 * another count sets it aside: IndexOfFamily then searches the families one by one, while adding
 * rebuilds the table first.
 */
#include "productdb/catalogue/DBProductFamily.h"

#include "foundation/components/CommonTypes.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace trellisor {

namespace {
std::atomic<unsigned> FamilyRenames{0};

const std::string& Text(const std::string& AText) { return AText; }
const std::string& Text(const TSharedText& AText) { return AText.Str(); }
}  // namespace

TDBProductFamily::TDBProductFamily(const std::string& AFamilyName) : FFamilyName(AFamilyName) {}

void TDBProductFamily::SetFamilyName(const std::string& Value)
{
  FFamilyName = TSharedText(Value);
  FamilyRenames.fetch_add(1, std::memory_order_relaxed);
}

unsigned TDBProductFamily::RenameCount() { return FamilyRenames.load(std::memory_order_relaxed); }

TACComponentFunction TDBProductFamily::GetRelevantFunctionCode(TACComponentFunction AFunctionCode) const
{
  // An empty family gives the code back unchanged; otherwise its first product answers for the
  // whole family.
  if (FDBProducts.Count() == 0)
    return AFunctionCode;
  return FDBProducts.Items(0).ComponentFunctions().RelevantFunctionCode(AFunctionCode);
}

TDBProductFamily& TDBProductFamilyList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Product family list index out of range: " + std::to_string(Index));
  return *FItems[static_cast<std::size_t>(Index)];
}

// A free slot holds 0, so an unknown family comes out of the table as 0 - 1 = -1.
int TDBProductFamilyList::IndexOfFamily(const std::string& AFamily) const
{
  // The table answers while no family was renamed since it was built; after a rename the list is
  // searched, as a lookup does not rebuild the table.
  if (!FSlots.empty() && FPositionsRenames == TDBProductFamily::RenameCount())
    return static_cast<int>(FSlots[SlotOf(AFamily)]) - 1;
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (SameText(FItems[I]->FamilyName(), AFamily))
      return static_cast<int>(I);
  return -1;
}

// Needs a slot count that is a power of two, for the mask, and at least one free slot, or the
// search for an unknown name would not end. With 8 slots the mask is 7: a hash of 15 starts at
// slot 7 and, if another family is there, goes on at 0.
std::size_t TDBProductFamilyList::SlotOf(const std::string& AFamily) const
{
  const std::size_t Mask = FSlots.size() - 1;
  for (std::size_t Slot = CaseInsensitiveHash(AFamily) & Mask;; Slot = (Slot + 1) & Mask)
    if (FSlots[Slot] == 0 || SameText(FItems[FSlots[Slot] - 1]->FamilyName(), AFamily))
      return Slot;
}

void TDBProductFamilyList::Rehash(std::size_t ASlots)
{
  FSlots.assign(ASlots, 0);
  // When a rename leaves two families with one name, the first keeps the slot, matching the search
  // in IndexOfFamily.
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (std::uint32_t& Slot = FSlots[SlotOf(FItems[I]->FamilyName())]; Slot == 0)
      Slot = static_cast<std::uint32_t>(I + 1);
}

int TDBProductFamilyList::AddUnique(const std::string& AFamily) { return Add(AFamily); }

int TDBProductFamilyList::AddUnique(const TSharedText& AFamily)
{
  // The products of a family mostly come one after another: the family found last holds the very
  // text, unless a family has been renamed since.
  if (FLastFound > 0 && FPositionsRenames == TDBProductFamily::RenameCount() &&
      FItems[FLastFound - 1]->FamilyText().SharesWith(AFamily))
    return static_cast<int>(FLastFound - 1);
  const int Index = Add(AFamily);
  FLastFound = static_cast<std::size_t>(Index) + 1;
  return Index;
}

template <class TName>
int TDBProductFamilyList::Add(const TName& AFamily)
{
  if (const unsigned Renames = TDBProductFamily::RenameCount(); Renames != FPositionsRenames || FSlots.empty()) {
    Rehash(std::max<std::size_t>(FSlots.size(), 8));
    FPositionsRenames = Renames;
  }
  const std::size_t Slot = SlotOf(Text(AFamily));
  if (FSlots[Slot] != 0)
    return static_cast<int>(FSlots[Slot] - 1);
  FItems.push_back(std::make_unique<TDBProductFamily>(AFamily));
  // At most half the slots are filled: four families fit in 8, and the fifth (10 > 8) doubles them
  // to 16. Rehash files the new family too, so Slot, found in the old table, is not used.
  if (2 * FItems.size() > FSlots.size()) {
    Rehash(2 * FSlots.size());
    return Count() - 1;
  }
  FSlots[Slot] = static_cast<std::uint32_t>(FItems.size());
  return Count() - 1;
}

std::string TDBProductFamilyList::FamilyList() const
{
  const auto Names = CreateLocaleStringList(true, dupIgnore);
  for (const auto& Family : FItems)
    Names->Add(Family->FamilyName());
  return Names->DelimitedText();
}

}  // namespace trellisor
