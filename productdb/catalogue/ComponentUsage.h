#pragma once
// Where each product family of the valve catalogue is meant to be used: for which markets
// (commercial, industrial), in which lines of the refrigeration system and with which refrigerants.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/FunctionCodes.h"
#include "foundation/components/InfoCode.h"
#include "foundation/components/LineTypeDefaults.h"
#include "foundation/components/SharedText.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace trellisor {

// One byte: every family's record holds one for each refrigerant column of the usage table.
enum TRefrigerantUsage : std::uint8_t
{
  ruNotAllowed,
  ruAllowed,
  ruMaybe
};

// The usage per refrigerant designation, in designation order; designations compare exactly. A
// family's record holds one entry for each refrigerant column of the usage table, and every family of
// the catalogue has a record: kept as sorted arrays, filled in order, the entries take half the
// memory of a tree's nodes, and records of the same designations share one array of them (copied
// before either changes it), so a record adds only its usages. Answers as a std::map of the same
// entries would.
class TRefrigerantUsageMap
{
public:
  // What an iterator shows: the designation and its usage, as a map's entry.
  using value_type = std::pair<const std::string&, TRefrigerantUsage>;
  // Entries are read through iterators and changed through at and operator[], so that a key
  // cannot be changed out of order.
  class const_iterator
  {
  public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = TRefrigerantUsageMap::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = value_type;

    // Holds the entry an operator-> shows.
    struct TArrow
    {
      value_type Entry;
      const value_type* operator->() const { return &Entry; }
    };

    const_iterator() = default;
    value_type operator*() const { return {(*FMap->FKeys)[FIndex], FMap->FValues[FIndex]}; }
    TArrow operator->() const { return TArrow{**this}; }
    const_iterator& operator++()
    {
      ++FIndex;
      return *this;
    }
    const_iterator operator++(int)
    {
      const_iterator Before = *this;
      ++FIndex;
      return Before;
    }
    const_iterator& operator--()
    {
      --FIndex;
      return *this;
    }
    const_iterator operator--(int)
    {
      const_iterator Before = *this;
      --FIndex;
      return Before;
    }
    difference_type operator-(const const_iterator& AOther) const
    {
      return static_cast<difference_type>(FIndex) - static_cast<difference_type>(AOther.FIndex);
    }
    bool operator==(const const_iterator& AOther) const { return FIndex == AOther.FIndex; }

  private:
    friend class TRefrigerantUsageMap;
    const_iterator(const TRefrigerantUsageMap* AMap, std::size_t AIndex) : FMap(AMap), FIndex(AIndex) {}
    const TRefrigerantUsageMap* FMap = nullptr;
    std::size_t FIndex = 0;
  };
  using iterator = const_iterator;

  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, FValues.size()); }
  std::size_t size() const { return FValues.size(); }
  bool empty() const { return FValues.empty(); }
  void reserve(std::size_t ACount);
  void clear();

  const_iterator find(std::string_view AKey) const;
  std::size_t count(std::string_view AKey) const { return find(AKey) == end() ? 0 : 1; }
  // std::out_of_range for a designation without entry.
  TRefrigerantUsage at(std::string_view AKey) const;
  // The entry of the designation, made ruNotAllowed when there is none.
  TRefrigerantUsage& operator[](std::string_view AKey);
  // Places the entry at AHint when the order allows (the next key of an array filled in order), else
  // where it belongs; an entry already there is kept, as std::map::emplace_hint keeps it.
  const_iterator emplace_hint(const_iterator AHint, std::string_view AKey, TRefrigerantUsage AValue);

  // Becomes the usages AValues of the designations AKeys, which are sorted, each once, as many as
  // the usages, and may be shared with other maps.
  void AssignInOrder(std::shared_ptr<const std::vector<std::string>> AKeys, std::vector<TRefrigerantUsage> AValues);
  // Takes the designations of ACommon when they are the same as this map's, so both use one array;
  // otherwise ACommon takes this map's, for the records that follow.
  void ShareDesignations(std::shared_ptr<const std::vector<std::string>>& ACommon);
  // Whether both maps use one array of designations.
  bool SharesDesignationsWith(const TRefrigerantUsageMap& AOther) const
  {
    return FKeys != nullptr && FKeys == AOther.FKeys;
  }

  friend bool operator==(const TRefrigerantUsageMap& ALeft, const TRefrigerantUsageMap& ARight);
  friend bool operator==(const TRefrigerantUsageMap& ALeft, const std::map<std::string, TRefrigerantUsage>& ARight);

private:
  std::size_t LowerBound(std::string_view AKey) const;
  // Inserts the designation at Index, on an array of this map's own.
  void Insert(std::size_t Index, std::string_view AKey, TRefrigerantUsage AValue);

  // Sorted designations, null while there are none; FValues[I] is the usage of (*FKeys)[I].
  std::shared_ptr<const std::vector<std::string>> FKeys;
  std::vector<TRefrigerantUsage> FValues;
};

class TComponentUsage
{
public:
  TComponentUsage();

  const std::string& ProductFamily() const { return FProductFamily.Str(); }
  const TSharedText& ProductFamilyText() const { return FProductFamily; }
  void SetProductFamily(const std::string& Value) { FProductFamily = TSharedText(Value); }
  void SetProductFamilyText(const TSharedText& Value) { FProductFamily = Value; }
  TCommercialIndustrial CommercialIndustrial() const { return FCommercialIndustrial; }
  void SetCommercialIndustrial(TCommercialIndustrial Value) { FCommercialIndustrial = Value; }
  // The family's function codes.
  TComponentFunctionList& ComponentFunctions() { return FComponentFunctions; }
  const TComponentFunctionList& ComponentFunctions() const { return FComponentFunctions; }
  bool MultiFunction() const { return FMultiFunction; }
  void SetMultiFunction(bool Value) { FMultiFunction = Value; }
  // Usage per refrigerant designation; designations compare exactly.
  TRefrigerantUsageMap& RefUsage() { return FRefUsage; }
  const TRefrigerantUsageMap& RefUsage() const { return FRefUsage; }
  // Whether the family may be used in a line; every line is allowed until set otherwise. A value
  // outside the line types answers false and cannot be set.
  bool GetAllowedLines(TLineType Index) const;
  void SetAllowedLines(TLineType Index, bool Value);
  bool HasCodeNumber() const { return FHasCodeNumber; }
  void SetHasCodeNumber(bool Value) { FHasCodeNumber = Value; }
  TBuildInDesign BuildInDesign() const { return FBuildInDesign; }
  void SetBuildInDesign(TBuildInDesign Value) { FBuildInDesign = Value; }

private:
  // The products' own text (SharedText.h).
  TSharedText FProductFamily;
  TCommercialIndustrial FCommercialIndustrial = ciBoth;
  TComponentFunctionList FComponentFunctions;
  TRefrigerantUsageMap FRefUsage;
  std::bitset<LineTypeCount> FAllowedLines;
  bool FMultiFunction = false;
  bool FHasCodeNumber = false;
  TBuildInDesign FBuildInDesign = bidNotRelevant;
};

// A usage record added under a family that already has one.
class EDuplicateUsageError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// The usage records by family (keys compare exactly), plus the families of each market. Records are
// found by hashing: a catalogue holds tens of thousands of families, and a sorted tree costs a load
// a cache miss at every level of every insertion. The key order is made when the records are walked.
class TComponentUsageDictionary
{
  using TItems = std::unordered_map<std::string, std::unique_ptr<TComponentUsage>>;

public:
  TComponentUsageDictionary();

  // Takes the record under Key and files its ProductFamily (not the key) as commercial, industrial
  // or both. A Key already present raises EDuplicateUsageError naming it, before anything changes.
  void Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value);
  // The record of Key, null when there is none.
  TComponentUsage* Find(const std::string& Key) const;
  bool ContainsKey(const std::string& Key) const { return FItems.count(Key) > 0; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Also forgets the market lists, so no family of an emptied dictionary still counts as filed.
  void Clear();

  // Whether the family is filed for the market, letter case ignored.
  bool IsCommercial(const std::string& ProdFam) const;
  bool IsIndustrial(const std::string& ProdFam) const;

  // Walks the records in key order; each step shows the key and the record as a std::map entry.
  class const_iterator
  {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TItems::value_type;
    using difference_type = std::ptrdiff_t;
    using pointer = const value_type*;
    using reference = const value_type&;

    const_iterator() = default;
    reference operator*() const { return **FAt; }
    pointer operator->() const { return *FAt; }
    const_iterator& operator++()
    {
      ++FAt;
      return *this;
    }
    const_iterator operator++(int)
    {
      const_iterator Before = *this;
      ++FAt;
      return Before;
    }
    bool operator==(const const_iterator& AOther) const { return FAt == AOther.FAt; }

  private:
    friend class TComponentUsageDictionary;
    explicit const_iterator(std::vector<const TItems::value_type*>::const_iterator AAt) : FAt(AAt) {}
    std::vector<const TItems::value_type*>::const_iterator FAt;
  };
  // The records in key order. Adding or clearing ends a walk.
  const_iterator begin() const { return const_iterator(InKeyOrder().begin()); }
  const_iterator end() const { return const_iterator(InKeyOrder().end()); }

private:
  // The markets a family is filed for.
  enum TMarkets : std::uint8_t
  {
    mkCommercial = 1,
    mkIndustrial = 2
  };
  struct TFiled
  {
    TSharedText Family;
    std::uint8_t Markets = 0;
  };
  bool FiledFor(const std::string& AFamily, TMarkets AMarket) const;
  // The entries of FItems sorted by key, made again after a change.
  const std::vector<const TItems::value_type*>& InKeyOrder() const;

  TItems FItems;
  mutable std::vector<const TItems::value_type*> FKeyOrder;
  mutable bool FKeyOrderMade = false;
  // The markets of each family, letter case ignored: the first spelling of a family stays, and a
  // later one adds its markets. Keyed by a view of the text the entry holds.
  std::unordered_map<std::string_view, TFiled, TCaseInsensitiveHash, TCaseInsensitiveEqual> FMarkets;
  // The designations of the record added last: the records of one usage table share them.
  std::shared_ptr<const std::vector<std::string>> FDesignations;
};

}  // namespace trellisor
