#pragma once
// Chosen code numbers (the maker's order numbers) of a product: its own articles, spare parts and pilots.
// Code numbers are compared ignoring ASCII letter case throughout.

#include "foundation/components/SharedText.h"
#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;
class TStringList;

enum TCodenumberSelectionKind : int
{
  cskProduct,
  cskSparePart
};

// Copied through its field list (TCopied); its list stores it.
class TCodenumberSelection : public TCopied<TCodenumberSelection>
{
public:
  explicit TCodenumberSelection(TCodenumberSelectionKind ASelectionKind = cskProduct);
  static std::unique_ptr<TCodenumberSelection> Create(TCodenumberSelectionKind ASelectionKind);
  TCodenumberSelection(const TCodenumberSelection&) = delete;
  TCodenumberSelection& operator=(const TCodenumberSelection&) = delete;

  TCodenumberSelectionKind SelectionKind() const { return FSelectionKind; }
  void SetSelectionKind(TCodenumberSelectionKind Value) { FSelectionKind = Value; }
  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(const std::string& Value) { FCodeNumber = Value; }
  // Headline and description of the entry in a parts listing.
  const std::string& PSHeadLine() const { return FTexts.Get().PSHeadLine; }
  void SetPSHeadLine(const std::string& Value) { SetText(&TTexts::PSHeadLine, Value); }
  const std::string& PSDescription() const { return FTexts.Get().PSDescription; }
  void SetPSDescription(const std::string& Value) { SetText(&TTexts::PSDescription, Value); }
  // 0 means listed but not chosen.
  int Quantity() const { return FQuantity; }
  void SetQuantity(int Value) { FQuantity = Value; }
  // Free description; the heading text of a header entry.
  const std::string& Description() const { return FTexts.Get().Description; }
  void SetDescription(const std::string& Value) { SetText(&TTexts::Description, Value); }
  const std::string& TypeString() const { return FTexts.Get().TypeString; }
  void SetTypeString(const std::string& Value) { SetText(&TTexts::TypeString, Value); }
  // 0 ordinary entry, 1 header, 2 sub-header.
  int HeaderLevel() const { return FHeaderLevel; }
  void SetHeaderLevel(int Value) { FHeaderLevel = Value; }
  bool IsForSale() const { return FIsForSale; }
  void SetIsForSale(bool Value) { FIsForSale = Value; }
  int MinOrderQuantity() const { return FMinOrderQuantity; }
  void SetMinOrderQuantity(int Value) { FMinOrderQuantity = Value; }
  // The quantity counts a length, not pieces.
  bool QuantityIsLength() const { return FQuantityIsLength; }
  void SetQuantityIsLength(bool Value) { FQuantityIsLength = Value; }

private:
  // The texts of a spare part or a header. A catalogue product's own code numbers have none, and a
  // catalogue holds hundreds of thousands of them: the texts are made when one is set.
  struct TTexts
  {
    std::string PSHeadLine;
    std::string PSDescription;
    std::string Description;
    std::string TypeString;
  };
  void SetText(std::string TTexts::*Text, const std::string& Value);

  TCodenumberSelectionKind FSelectionKind;
  std::string FCodeNumber;
  TMadeOnUse<TTexts> FTexts;
  int FQuantity = 1;
  int FHeaderLevel = 0;
  bool FIsForSale = true;
  int FMinOrderQuantity = 0;
  bool FQuantityIsLength = false;

  friend class TFieldList;
  // The copied fields (StoredFields.h); the texts are made only where the source has them.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCodenumberSelection>;

class TCodenumberSelectionList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range when Index is not in 0..Count-1.
  TCodenumberSelection& Items(int Index) const;
  int Add(std::unique_ptr<TCodenumberSelection> ASelection);
  void Delete(int Index);
  void Clear() { FItems.clear(); }
  std::vector<std::unique_ptr<TCodenumberSelection>>::const_iterator begin() const { return FItems.begin(); }
  std::vector<std::unique_ptr<TCodenumberSelection>>::const_iterator end() const { return FItems.end(); }

  // Appends a product entry, quantity 1, for sale; no duplicate test.
  void AddCodenumber(const std::string& ACodenumber);
  void AddCodenumbersFromList(const TStringList& AList);
  // Takes only the code numbers of AList's entries.
  void AddCodenumbersFromList(const TCodenumberSelectionList& AList);
  void AddSparePart(const std::string& ACodeNumber, const std::string& APSHeadLine, const std::string& APSDescription,
                    int AQuantity);
  // "code|headline|description;..." with quantity 0; pieces without a headline or description are
  // skipped.
  void AddSparePartsFromString(const std::string& AStr);
  void AddHeader(const std::string& AHeaderStr);
  void AddSubHeader(const std::string& AHeaderStr);
  // Makes ACodenumber the only entry unless it is already listed.
  void AddNewCodenumberSelection(const std::string& ACodenumber);
  // A list of another length replaces the entries; one of the same length renames the entries that
  // differ and sets their quantity to 0.
  void AddNewCodenumberSelection(const TStringList& AList);
  void Assign(const TCodenumberSelectionList& AList);

  int IndexOfCodeNumber(const std::string& ACodeNumber) const;
  bool HasQuantities() const;
  // True for any entry, whatever its kind.
  bool HasSpareParts() const { return !FItems.empty(); }
  // Same count and every code number of AList found here; quantities and order are not compared.
  bool EqualTo(const TCodenumberSelectionList& AList) const;
  // The entry's quantity, or the list's own Quantity when the code number is not listed.
  int GetCodeNumQuantity(const std::string& ACodeNumber) const;
  void SetCodeNumQuantity(const std::string& ACodeNumber, int AValue);
  void UpdateQuantity(const TCodenumberSelectionList& AList);

  // The first entry's values; the list's own ones while it is empty.
  std::string CodeNumber() const { return GetCodeNumber(); }
  std::string GetCodeNumber() const;
  // Leaves exactly one entry, with Value and the first entry's former quantity.
  void SetCodeNumber(const std::string& Value);
  int Quantity() const { return GetQuantity(); }
  int GetQuantity() const;
  void SetQuantity(int Value);

  // The code numbers with a quantity above 0, in list order.
  void AddCodenumbersToList(TStringList& AList) const;
  // All code numbers joined by ",".
  std::string CodenumberCommaText() const;
  // The chosen entries as "A, 2xC".
  std::string SelectedSparePartsText() const;
  // "CodeNumber;HeadLine;Description" and one line per entry, CR LF, Windows-1252.
  void SaveToFile(const std::string& FileName) const;

  // Writes nothing at all when no entry has a quantity.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Appends the stored entries after those already in the list. Never raises: a kind outside the
  // enumeration reads as a spare part, and a damaged count is held to the items of the section.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

private:
  std::vector<std::unique_ptr<TCodenumberSelection>> FItems;
  // Read only while the list is empty, which a catalogue product's list nearly always is.
  TSharedText FCodeNumber;
  int FQuantity = 1;
};

}  // namespace trellisor
