#include "productdb/ComponentUsage.h"

namespace {

bool IsLineType(TLineType Index) { return Index >= ltNone && Index < LineTypeCount; }

}  // namespace

TComponentUsage::TComponentUsage() { FAllowedLines.fill(true); }

bool TComponentUsage::GetAllowedLines(TLineType Index) const
{
  return IsLineType(Index) && FAllowedLines[static_cast<std::size_t>(Index)];
}

void TComponentUsage::SetAllowedLines(TLineType Index, bool Value)
{
  if (IsLineType(Index))
    FAllowedLines[static_cast<std::size_t>(Index)] = Value;
}

// ---- TComponentUsageDictionary ----------------------------------------------------------------------

TComponentUsageDictionary::TComponentUsageDictionary() = default;

void TComponentUsageDictionary::Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value)
{
  if (ContainsKey(Key))
    throw EDuplicateUsageError("The component usage already holds the product family \"" + Key + "\"");
  const std::string Family = Value->ProductFamily();
  const TCommercialIndustrial Market = Value->CommercialIndustrial();
  FItems.emplace(Key, std::move(Value));
  if (Market == ciBoth || Market == ciCommercial)
    FCommercial.insert(Family);
  if (Market == ciBoth || Market == ciIndustrial)
    FIndustrial.insert(Family);
}

TComponentUsage* TComponentUsageDictionary::Find(const std::string& Key) const
{
  const auto It = FItems.find(Key);
  return It == FItems.end() ? nullptr : It->second.get();
}

void TComponentUsageDictionary::Clear()
{
  FItems.clear();
  FIndustrial.clear();
  FCommercial.clear();
}

bool TComponentUsageDictionary::IsCommercial(const std::string& ProdFam) const { return FCommercial.count(ProdFam) > 0; }

bool TComponentUsageDictionary::IsIndustrial(const std::string& ProdFam) const { return FIndustrial.count(ProdFam) > 0; }
