#include "productdb/DBProductFamily.h"

#include "foundation/CommonTypes.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <stdexcept>

TDBProductFamily::TDBProductFamily(const std::string& AFamilyName) : FFamilyName(AFamilyName) {}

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
  if (const int Index = IndexOfFamily(AFamily); Index >= 0)
    return Index;
  FItems.push_back(std::make_unique<TDBProductFamily>(AFamily));
  return Count() - 1;
}

std::string TDBProductFamilyList::FamilyList() const
{
  const auto Names = CreateLocaleStringList(true, dupIgnore);
  for (const auto& Family : FItems)
    Names->Add(Family->FamilyName());
  return Names->DelimitedText();
}
