#include "productdb/catalogue/DBProductFamily.h"

#include "foundation/components/CommonTypes.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <atomic>
#include <stdexcept>

namespace trellisor {

namespace
{
std::atomic<unsigned> FamilyRenames{0};
}

TDBProductFamily::TDBProductFamily(const std::string& AFamilyName) : FFamilyName(AFamilyName) {}

void TDBProductFamily::SetFamilyName(const std::string& Value)
{
  FFamilyName = Value;
  FamilyRenames.fetch_add(1, std::memory_order_relaxed);
}

unsigned TDBProductFamily::RenameCount()
{
  return FamilyRenames.load(std::memory_order_relaxed);
}

TACComponentFunction TDBProductFamily::GetRelevantFunctionCode(TACComponentFunction AFunctionCode) const
{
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

int TDBProductFamilyList::IndexOfFamily(const std::string& AFamily) const
{
  for (std::size_t I = 0; I < FItems.size(); ++I)
    if (SameText(FItems[I]->FamilyName(), AFamily))
      return static_cast<int>(I);
  return -1;
}

int TDBProductFamilyList::AddUnique(const std::string& AFamily)
{
  if (const unsigned Renames = TDBProductFamily::RenameCount(); Renames != FPositionsRenames)
  {
    FPositions.clear();
    for (std::size_t I = 0; I < FItems.size(); ++I)
      FPositions.emplace(FItems[I]->FamilyName(), static_cast<int>(I));
    FPositionsRenames = Renames;
  }
  if (const auto Found = FPositions.find(std::string_view(AFamily)); Found != FPositions.end())
    return Found->second;
  FItems.push_back(std::make_unique<TDBProductFamily>(AFamily));
  FPositions.emplace(FItems.back()->FamilyName(), Count() - 1);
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
