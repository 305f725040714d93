/*
 * Keeps usage records by family and answers for which markets, lines and refrigerants a family is
 * meant. A refrigerant map is a pair of parallel arrays searched by bisection; its sorted key
 * array may be shared between maps and is copied before a shared one changes. The dictionary's Add
 * takes a record over, lets it share the key array of an earlier record and files its family under
 * its markets. Walking the dictionary sorts pointers to its entries once and reuses them until the
 * next Add or Clear.
 */
#include "productdb/catalogue/ComponentUsage.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <iterator>

namespace trellisor {

namespace {

bool IsLineType(TLineType Index) { return Index >= ltNone && Index < LineTypeCount; }

}  // namespace

// ---- TRefrigerantUsageMap ---------------------------------------------------------------------------

std::size_t TRefrigerantUsageMap::LowerBound(std::string_view AKey) const
{
  if (!FKeys)
    return 0;
  // With no keys the answer is 0, which equals FValues.size(), so callers that compare with the
  // size first do not dereference a null FKeys.
  return static_cast<std::size_t>(std::lower_bound(FKeys->begin(), FKeys->end(), AKey) - FKeys->begin());
}

void TRefrigerantUsageMap::Insert(std::size_t Index, std::string_view AKey, TRefrigerantUsage AValue)
{
  // A shared array is copied first: the other maps keep their designations.
  std::shared_ptr<std::vector<std::string>> Keys;
  // A count of 1 means this map alone holds the array and may edit it in place. The dictionary's
  // FDesignations counts as a holder too, so a record sharing that array copies it before a new
  // designation goes in.
  if (FKeys && FKeys.use_count() == 1)
    Keys = std::const_pointer_cast<std::vector<std::string>>(FKeys);
  else {
    Keys = FKeys ? std::make_shared<std::vector<std::string>>(*FKeys) : std::make_shared<std::vector<std::string>>();
    Keys->reserve(FValues.capacity());
  }
  Keys->emplace(Keys->begin() + static_cast<std::ptrdiff_t>(Index), AKey);
  FValues.insert(FValues.begin() + static_cast<std::ptrdiff_t>(Index), AValue);
  FKeys = std::move(Keys);
}

void TRefrigerantUsageMap::reserve(std::size_t ACount) { FValues.reserve(ACount); }

void TRefrigerantUsageMap::clear()
{
  FKeys.reset();
  FValues.clear();
}

TRefrigerantUsageMap::const_iterator TRefrigerantUsageMap::find(std::string_view AKey) const
{
  const std::size_t Found = LowerBound(AKey);
  return Found != FValues.size() && (*FKeys)[Found] == AKey ? const_iterator(this, Found) : end();
}

TRefrigerantUsage TRefrigerantUsageMap::at(std::string_view AKey) const
{
  const auto Found = find(AKey);
  if (Found == end())
    throw std::out_of_range("No usage for refrigerant \"" + std::string(AKey) + "\"");
  return Found->second;
}

TRefrigerantUsage& TRefrigerantUsageMap::operator[](std::string_view AKey)
{
  const std::size_t Found = LowerBound(AKey);
  // The size test comes first because Found may be one past the last key. With R134a and R410A
  // held, R22 gives Found 1 and is inserted between them.
  if (Found == FValues.size() || (*FKeys)[Found] != AKey)
    Insert(Found, AKey, ruNotAllowed);
  return FValues[Found];
}

TRefrigerantUsageMap::const_iterator TRefrigerantUsageMap::emplace_hint(const_iterator AHint, std::string_view AKey,
                                                                        TRefrigerantUsage AValue)
{
  // The hint holds only if the key lies strictly between its neighbours; an equal key fails at
  // least one test, so duplicates go to the search below and are kept. Adding R410A at end() after
  // R134a needs no search, while R22 at end() after R410A fails AfterPrevious and is placed by
  // LowerBound.
  const bool AfterPrevious = AHint == begin() || std::prev(AHint)->first < AKey;
  const bool BeforeNext = AHint == end() || AKey < AHint->first;
  std::size_t Position = static_cast<std::size_t>(AHint - begin());
  if (!AfterPrevious || !BeforeNext) {
    Position = LowerBound(AKey);
    if (Position != FValues.size() && (*FKeys)[Position] == AKey)
      return const_iterator(this, Position);
  }
  Insert(Position, AKey, AValue);
  return const_iterator(this, Position);
}

void TRefrigerantUsageMap::AssignInOrder(std::shared_ptr<const std::vector<std::string>> AKeys,
                                         std::vector<TRefrigerantUsage> AValues)
{
  // Dropping the keys when there are no usages keeps FKeys null while the map is empty.
  FKeys = AValues.empty() ? nullptr : std::move(AKeys);
  FValues = std::move(AValues);
}

void TRefrigerantUsageMap::ShareDesignations(std::shared_ptr<const std::vector<std::string>>& ACommon)
{
  if (!FKeys || FKeys == ACommon)
    return;
  // Only the latest array is remembered: when records with designation sets A, B and A come in
  // turn, the third keeps its own array, as ACommon holds B by then.
  if (ACommon && *ACommon == *FKeys)
    FKeys = ACommon;
  else
    ACommon = FKeys;
}

bool operator==(const TRefrigerantUsageMap& ALeft, const TRefrigerantUsageMap& ARight)
{
  // Equal usages mean equal sizes, so past the empty test both maps have a key array to compare; a
  // shared one is settled by its pointer alone.
  return ALeft.FValues == ARight.FValues &&
         (ALeft.FKeys == ARight.FKeys || ALeft.empty() || *ALeft.FKeys == *ARight.FKeys);
}

bool operator==(const TRefrigerantUsageMap& ALeft, const std::map<std::string, TRefrigerantUsage>& ARight)
{
  return std::equal(ALeft.begin(), ALeft.end(), ARight.begin(), ARight.end(),
                    [](const auto& A, const auto& B) { return A.first == B.first && A.second == B.second; });
}

// ---- TComponentUsage --------------------------------------------------------------------------------

TComponentUsage::TComponentUsage() { FAllowedLines.set(); }

bool TComponentUsage::GetAllowedLines(TLineType Index) const
{
  return IsLineType(Index) && FAllowedLines.test(static_cast<std::size_t>(Index));
}

void TComponentUsage::SetAllowedLines(TLineType Index, bool Value)
{
  if (IsLineType(Index))
    FAllowedLines.set(static_cast<std::size_t>(Index), Value);
}

// ---- TComponentUsageDictionary ----------------------------------------------------------------------

TComponentUsageDictionary::TComponentUsageDictionary() = default;

void TComponentUsageDictionary::Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value)
{
  // try_emplace leaves Value as it is when the key is present.
  const auto [Item, Added] = FItems.try_emplace(Key, std::move(Value));
  if (!Added)
    throw EDuplicateUsageError("The component usage already holds the product family \"" + Key + "\"");
  FKeyOrderMade = false;
  TComponentUsage& Usage = *Item->second;
  Usage.RefUsage().ShareDesignations(FDesignations);
  const TSharedText& Family = Usage.ProductFamilyText();
  // Market and family are read only here: a record changed later through Find stays filed as it
  // was.
  const TCommercialIndustrial Market = Usage.CommercialIndustrial();
  // The key views the text the entry holds.
  std::uint8_t& Markets = FMarkets.try_emplace(Family.Str(), TFiled{Family, 0}).first->second.Markets;
  if (Market == ciBoth || Market == ciCommercial)
    Markets |= mkCommercial;
  if (Market == ciBoth || Market == ciIndustrial)
    Markets |= mkIndustrial;
}

TComponentUsage* TComponentUsageDictionary::Find(const std::string& Key) const
{
  const auto It = FItems.find(Key);
  return It == FItems.end() ? nullptr : It->second.get();
}

void TComponentUsageDictionary::Clear()
{
  FItems.clear();
  FKeyOrder.clear();
  FKeyOrderMade = false;
  FMarkets.clear();
  FDesignations.reset();
}

const std::vector<const TComponentUsageDictionary::TItems::value_type*>& TComponentUsageDictionary::InKeyOrder() const
{
  // The stored pointers survive a rehash of FItems, whose entries keep their addresses; the order
  // is remade because an added entry is missing from it.
  if (!FKeyOrderMade) {
    FKeyOrder.clear();
    FKeyOrder.reserve(FItems.size());
    for (const auto& Item : FItems)
      FKeyOrder.push_back(&Item);
    std::sort(FKeyOrder.begin(), FKeyOrder.end(), [](const auto* A, const auto* B) { return A->first < B->first; });
    FKeyOrderMade = true;
  }
  return FKeyOrder;
}

bool TComponentUsageDictionary::FiledFor(const std::string& AFamily, TMarkets AMarket) const
{
  const auto Found = FMarkets.find(std::string_view(AFamily));
  return Found != FMarkets.end() && (Found->second.Markets & AMarket) != 0;
}

bool TComponentUsageDictionary::IsCommercial(const std::string& ProdFam) const
{
  return FiledFor(ProdFam, mkCommercial);
}

bool TComponentUsageDictionary::IsIndustrial(const std::string& ProdFam) const
{
  return FiledFor(ProdFam, mkIndustrial);
}

}  // namespace trellisor
