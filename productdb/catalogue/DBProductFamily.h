#pragma once
// The function-code index of the valve catalogue. An index is a list of main-code entries (a
// multiple of 100) in order of first appearance; each holds its own family list (the main level) and
// a list of sub-code entries, each with its family list (the sub level). A family lists its products
// in order of indexing and refers to them: the catalogue owns them.

#include "foundation/components/FunctionCodes.h"
#include "foundation/components/SharedText.h"
#include "productdb/catalogue/ACProductList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDBProductFamily
{
public:
  explicit TDBProductFamily(const std::string& AFamilyName);
  explicit TDBProductFamily(const TSharedText& AFamilyName) : FFamilyName(AFamilyName) {}

  const std::string& FamilyName() const { return FFamilyName.Str(); }
  const TSharedText& FamilyText() const { return FFamilyName; }
  void SetFamilyName(const std::string& Value);
  // How many families have been renamed in the process: a family list's name lookup goes stale
  // when this changes.
  static unsigned RenameCount();
  TACProductList& DBProducts() { return FDBProducts; }
  const TACProductList& DBProducts() const { return FDBProducts; }
  // Appends without looking for the product already listed.
  void AddProduct(TACComponent* AProduct) { FDBProducts.Add(AProduct); }
  // The first product's first code of AFunctionCode's valid main function (RelevantFunctionCode);
  // AFunctionCode itself for a family without products.
  TACComponentFunction GetRelevantFunctionCode(TACComponentFunction AFunctionCode) const;

private:
  // The products' own text (SharedText.h).
  TSharedText FFamilyName;
  TACProductList FDBProducts{false};
};

class TDBProductFamilyList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TDBProductFamily& Items(int Index) const;
  // The first family of that name, letter case ignored; -1 when none.
  int IndexOfFamily(const std::string& AFamily) const;
  // IndexOfFamily, or a new empty family of that name appended (it keeps this spelling).
  int AddUnique(const std::string& AFamily);
  // The same; a new family keeps the text itself.
  int AddUnique(const TSharedText& AFamily);
  // The names sorted (letter case ignored), each once, joined by the list separator of the number
  // format with strict delimiting (a name holding the separator or '"' is quoted).
  std::string FamilyList() const;

  std::vector<std::unique_ptr<TDBProductFamily>>::const_iterator begin() const { return FItems.begin(); }
  std::vector<std::unique_ptr<TDBProductFamily>>::const_iterator end() const { return FItems.end(); }

private:
  // The slot of the name in FSlots: the one holding the first family of that name (letter case
  // ignored), or the empty slot where it would go.
  std::size_t SlotOf(const std::string& AFamily) const;
  // Files every family anew in a table of ASlots slots.
  void Rehash(std::size_t ASlots);
  template <class TName>
  int Add(const TName& AFamily);

  std::vector<std::unique_ptr<TDBProductFamily>> FItems;
  // The position of the first family of each name (letter case ignored), so that filing a product
  // does not compare its family with every family listed: an open-addressing table of positions
  // plus 1 (0 for an empty slot), at most half full, a few bytes a family where a catalogue files
  // a hundred thousand families. Built as AddUnique appends, and again after any family was renamed
  // (RenameCount differs from FPositionsRenames).
  std::vector<std::uint32_t> FSlots;
  unsigned FPositionsRenames = 0;
  // The position plus 1 of the family AddUnique answered last (0 for none).
  std::size_t FLastFound = 0;
};

class TDBFunctionCode
{
public:
  explicit TDBFunctionCode(int AFunctionCode) : FFunctionCode(AFunctionCode) {}
  virtual ~TDBFunctionCode() = default;
  TDBFunctionCode(const TDBFunctionCode&) = delete;
  TDBFunctionCode& operator=(const TDBFunctionCode&) = delete;

  int FunctionCode() const { return FFunctionCode; }
  void SetFunctionCode(int Value) { FFunctionCode = Value; }
  TDBProductFamilyList& Families() { return FFamilies; }
  const TDBProductFamilyList& Families() const { return FFamilies; }

private:
  int FFunctionCode;
  TDBProductFamilyList FFamilies;
};

// Entries kept by their exact code, in order of first appearance.
template <class TEntry>
class TDBCodeEntryList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TEntry& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  int IndexOfFunction(int AFunctionCode) const
  {
    for (std::size_t I = 0; I < FItems.size(); ++I)
      if (FItems[I]->FunctionCode() == AFunctionCode)
        return static_cast<int>(I);
    return -1;
  }
  // IndexOfFunction, or a new entry of that code appended.
  int AddUnique(int AFunctionCode)
  {
    if (const int Index = IndexOfFunction(AFunctionCode); Index >= 0)
      return Index;
    FItems.push_back(std::make_unique<TEntry>(AFunctionCode));
    return Count() - 1;
  }
  void Clear() { FItems.clear(); }

  typename std::vector<std::unique_ptr<TEntry>>::const_iterator begin() const { return FItems.begin(); }
  typename std::vector<std::unique_ptr<TEntry>>::const_iterator end() const { return FItems.end(); }

private:
  std::vector<std::unique_ptr<TEntry>> FItems;
};

using TDBFunctionCodeList = TDBCodeEntryList<TDBFunctionCode>;

class TDBMainFunctionCode : public TDBFunctionCode
{
public:
  using TDBFunctionCode::TDBFunctionCode;

  TDBFunctionCodeList& SubFunctionCodes() { return FSubFunctionCodes; }
  const TDBFunctionCodeList& SubFunctionCodes() const { return FSubFunctionCodes; }

private:
  TDBFunctionCodeList FSubFunctionCodes;
};

class TDBMainFunctionCodeList : public TDBCodeEntryList<TDBMainFunctionCode>
{
public:
  int IndexOfMainFunction(int AFunctionCode) const { return IndexOfFunction(AFunctionCode); }
};

// A family with the code it was found under: what the family queries answer.
struct TDBProductFamilyWithFunctionCode
{
  TACComponentFunction FunctionCode = 0;
  std::string FamilyName;

  bool operator==(const TDBProductFamilyWithFunctionCode&) const = default;
};

}  // namespace trellisor
