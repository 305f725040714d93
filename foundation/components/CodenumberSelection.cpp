#include "foundation/components/CodenumberSelection.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <stdexcept>

namespace trellisor {

// --- TCodenumberSelection ------------------------------------------------------------------------

TCodenumberSelection::TCodenumberSelection(TCodenumberSelectionKind ASelectionKind) : FSelectionKind(ASelectionKind) {}

std::unique_ptr<TCodenumberSelection> TCodenumberSelection::Create(TCodenumberSelectionKind ASelectionKind)
{
  return std::make_unique<TCodenumberSelection>(ASelectionKind);
}

void TCodenumberSelection::SetText(std::string TTexts::*Text, const std::string& Value)
{
  if (FTexts.Made() || !Value.empty())
    FTexts.Use().*Text = Value;
}

template <class V>
void TCodenumberSelection::Fields(V&& Field)
{
  using T = TCodenumberSelection;
  Field(NotStored, &T::FSelectionKind);
  Field(NotStored, &T::FCodeNumber);
  Field(NotStored, &T::FTexts);
  Field(NotStored, &T::FQuantity);
  Field(NotStored, &T::FHeaderLevel);
  Field(NotStored, &T::FIsForSale);
  Field(NotStored, &T::FMinOrderQuantity);
  Field(NotStored, &T::FQuantityIsLength);
}

template class TCopied<TCodenumberSelection>;

// --- TCodenumberSelectionList --------------------------------------------------------------------

TCodenumberSelection& TCodenumberSelectionList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Code number list index out of range: " + std::to_string(Index));
  return *FItems[static_cast<std::size_t>(Index)];
}

int TCodenumberSelectionList::Add(std::unique_ptr<TCodenumberSelection> ASelection)
{
  FItems.push_back(std::move(ASelection));
  return Count() - 1;
}

void TCodenumberSelectionList::Delete(int Index)
{
  Items(Index);
  FItems.erase(FItems.begin() + Index);
}

void TCodenumberSelectionList::AddCodenumber(const std::string& ACodenumber)
{
  auto selection = TCodenumberSelection::Create(cskProduct);
  selection->SetCodeNumber(ACodenumber);
  Add(std::move(selection));
}

void TCodenumberSelectionList::AddCodenumbersFromList(const TStringList& AList)
{
  for (const std::string& codeNumber : AList)
    AddCodenumber(codeNumber);
}

void TCodenumberSelectionList::AddCodenumbersFromList(const TCodenumberSelectionList& AList)
{
  // Collected first: AList may be this list.
  std::vector<std::string> codeNumbers;
  for (const auto& item : AList.FItems)
    codeNumbers.push_back(item->CodeNumber());
  for (const std::string& codeNumber : codeNumbers)
    AddCodenumber(codeNumber);
}

void TCodenumberSelectionList::AddSparePart(const std::string& ACodeNumber, const std::string& APSHeadLine,
                                            const std::string& APSDescription, int AQuantity)
{
  auto selection = TCodenumberSelection::Create(cskSparePart);
  selection->SetCodeNumber(ACodeNumber);
  selection->SetPSHeadLine(APSHeadLine);
  selection->SetPSDescription(APSDescription);
  selection->SetQuantity(AQuantity);
  Add(std::move(selection));
}

void TCodenumberSelectionList::AddSparePartsFromString(const std::string& AStr)
{
  const std::string text = Trim(AStr);
  if (text.empty())
    return;
  const auto pieces = CreateDelimitedList(';', true);
  pieces->SetDelimitedText(text);
  const auto parts = CreateDelimitedList('|', true);
  for (const std::string& piece : *pieces) {
    parts->SetDelimitedText(piece);
    if (parts->Count() == 3 && !(*parts)[1].empty() && !(*parts)[2].empty())
      AddSparePart((*parts)[0], (*parts)[1], (*parts)[2], 0);
  }
}

void TCodenumberSelectionList::AddHeader(const std::string& AHeaderStr)
{
  auto selection = TCodenumberSelection::Create(cskProduct);
  selection->SetDescription(AHeaderStr);
  selection->SetHeaderLevel(1);
  Add(std::move(selection));
}

void TCodenumberSelectionList::AddSubHeader(const std::string& AHeaderStr)
{
  auto selection = TCodenumberSelection::Create(cskProduct);
  selection->SetDescription(AHeaderStr);
  selection->SetHeaderLevel(2);
  Add(std::move(selection));
}

void TCodenumberSelectionList::AddNewCodenumberSelection(const std::string& ACodenumber)
{
  if (IndexOfCodeNumber(ACodenumber) >= 0)
    return;
  Clear();
  AddCodenumber(ACodenumber);
}

void TCodenumberSelectionList::AddNewCodenumberSelection(const TStringList& AList)
{
  if (AList.Count() != Count()) {
    Clear();
    AddCodenumbersFromList(AList);
    return;
  }
  for (int i = 0; i < Count(); ++i) {
    TCodenumberSelection& item = *FItems[static_cast<std::size_t>(i)];
    if (!SameText(AList[i], item.CodeNumber())) {
      item.SetCodeNumber(AList[i]);
      item.SetQuantity(0);
    }
  }
}

void TCodenumberSelectionList::Assign(const TCodenumberSelectionList& AList)
{
  if (&AList == this)
    return;
  Clear();
  for (const auto& item : AList.FItems)
    Add(item->CreateCopy());
}

int TCodenumberSelectionList::IndexOfCodeNumber(const std::string& ACodeNumber) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[static_cast<std::size_t>(i)]->CodeNumber(), ACodeNumber))
      return i;
  return -1;
}

bool TCodenumberSelectionList::HasQuantities() const
{
  for (const auto& item : FItems)
    if (item->Quantity() > 0)
      return true;
  return false;
}

bool TCodenumberSelectionList::EqualTo(const TCodenumberSelectionList& AList) const
{
  if (Count() != AList.Count())
    return false;
  for (const auto& item : AList.FItems)
    if (IndexOfCodeNumber(item->CodeNumber()) < 0)
      return false;
  return true;
}

int TCodenumberSelectionList::GetCodeNumQuantity(const std::string& ACodeNumber) const
{
  const int index = IndexOfCodeNumber(ACodeNumber);
  return index < 0 ? FQuantity : Items(index).Quantity();
}

void TCodenumberSelectionList::SetCodeNumQuantity(const std::string& ACodeNumber, int AValue)
{
  const int index = IndexOfCodeNumber(ACodeNumber);
  if (index < 0)
    FQuantity = AValue;
  else
    Items(index).SetQuantity(AValue);
}

void TCodenumberSelectionList::UpdateQuantity(const TCodenumberSelectionList& AList)
{
  for (const auto& item : AList.FItems)
    if (const int index = IndexOfCodeNumber(item->CodeNumber()); index >= 0)
      Items(index).SetQuantity(item->Quantity());
}

std::string TCodenumberSelectionList::GetCodeNumber() const
{
  return FItems.empty() ? FCodeNumber.Str() : FItems.front()->CodeNumber();
}

void TCodenumberSelectionList::SetCodeNumber(const std::string& Value)
{
  FCodeNumber = TSharedText(Value);
  const int quantity = FItems.empty() ? 1 : FItems.front()->Quantity();
  Clear();
  AddCodenumber(Value);
  SetQuantity(quantity);
}

int TCodenumberSelectionList::GetQuantity() const { return FItems.empty() ? FQuantity : FItems.front()->Quantity(); }

void TCodenumberSelectionList::SetQuantity(int Value)
{
  FQuantity = Value;
  if (!FItems.empty())
    FItems.front()->SetQuantity(Value);
}

void TCodenumberSelectionList::AddCodenumbersToList(TStringList& AList) const
{
  for (const auto& item : FItems)
    if (item->Quantity() > 0)
      AList.Add(item->CodeNumber());
}

std::string TCodenumberSelectionList::CodenumberCommaText() const
{
  std::string result;
  for (std::size_t i = 0; i < FItems.size(); ++i)
    result += (i ? "," : "") + FItems[i]->CodeNumber();
  return result;
}

std::string TCodenumberSelectionList::SelectedSparePartsText() const
{
  std::string result;
  for (const auto& item : FItems) {
    if (item->Quantity() <= 0)
      continue;
    if (!result.empty())
      result += ", ";
    if (item->Quantity() > 1)
      result += std::to_string(item->Quantity()) + "x";
    result += item->CodeNumber();
  }
  return result;
}

void TCodenumberSelectionList::SaveToFile(const std::string& FileName) const
{
  TStringList lines;
  const auto fields = CreateDelimitedList(';', true);
  const auto addLine = [&](const std::string& A, const std::string& B, const std::string& C) {
    fields->Clear();
    fields->Add(A);
    fields->Add(B);
    fields->Add(C);
    lines.Add(fields->DelimitedText());
  };
  addLine("CodeNumber", "HeadLine", "Description");
  for (const auto& item : FItems)
    addLine(item->CodeNumber(), item->PSHeadLine(), item->PSDescription());
  lines.SaveToFile(FileName);
}

void TCodenumberSelectionList::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                             const std::string& Key) const
{
  if (!HasQuantities())
    return;
  AStorage.WriteInteger(Section, Key + "_Cnt", Count());
  for (int i = 0; i < Count(); ++i) {
    const TCodenumberSelection& item = *FItems[static_cast<std::size_t>(i)];
    const std::string index = std::to_string(i);
    AStorage.WriteInteger(Section, Key + "_SelKind_" + index, item.SelectionKind());
    AStorage.WriteString(Section, Key + "_CodeNum_" + index, item.CodeNumber());
    AStorage.WriteString(Section, Key + "_Head_" + index, item.PSHeadLine());
    AStorage.WriteString(Section, Key + "_Desc_" + index, item.PSDescription());
    AStorage.WriteInteger(Section, Key + "_Quantity_" + index, item.Quantity());
    AStorage.WriteString(Section, Key + "_Description_" + index, item.Description());
    AStorage.WriteString(Section, Key + "_TypeString_" + index, item.TypeString());
    AStorage.WriteInteger(Section, Key + "_HaedLevel_" + index, item.HeaderLevel());
    AStorage.WriteBool(Section, Key + "_IsForSale_" + index, item.IsForSale());
    AStorage.WriteInteger(Section, Key + "_MinQuantity_" + index, item.MinOrderQuantity());
    AStorage.WriteBool(Section, Key + "_QuantityIsLength_" + index, item.QuantityIsLength());
  }
}

void TCodenumberSelectionList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                               const std::string& Key)
{
  const int count = AStorage.ReadListCount(Section, Key + "_Cnt");
  for (int i = 0; i < count; ++i) {
    const std::string index = std::to_string(i);
    const int kind = AStorage.ReadInteger(Section, Key + "_SelKind_" + index, cskSparePart);
    // A kind outside the enumeration (a damaged file) is read as a spare part, the read default.
    auto item = TCodenumberSelection::Create(kind == cskProduct ? cskProduct : cskSparePart);
    item->SetCodeNumber(AStorage.ReadString(Section, Key + "_CodeNum_" + index, ""));
    item->SetPSHeadLine(AStorage.ReadString(Section, Key + "_Head_" + index, ""));
    item->SetPSDescription(AStorage.ReadString(Section, Key + "_Desc_" + index, ""));
    item->SetQuantity(AStorage.ReadInteger(Section, Key + "_Quantity_" + index, 0));
    item->SetDescription(AStorage.ReadString(Section, Key + "_Description_" + index, ""));
    item->SetTypeString(AStorage.ReadString(Section, Key + "_TypeString_" + index, ""));
    item->SetHeaderLevel(AStorage.ReadInteger(Section, Key + "_HaedLevel_" + index, 0));
    item->SetIsForSale(AStorage.ReadBool(Section, Key + "_IsForSale_" + index, true));
    item->SetMinOrderQuantity(AStorage.ReadInteger(Section, Key + "_MinQuantity_" + index, 0));
    item->SetQuantityIsLength(AStorage.ReadBool(Section, Key + "_QuantityIsLength_" + index, false));
    Add(std::move(item));
  }
}

}  // namespace trellisor
