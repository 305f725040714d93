/*
 * Turns electrical supplies into stored keys and display texts, and finds or marks them by DLLP
 * code. One table of fields drives the storing, loading and copying of a supply, while the list
 * puts an indexed prefix before each item's keys and rebuilds the items from it. Lookups walk the
 * list in order and ask each item's own code list. Finish setting a supply before its display text
 * is first read, because the setters leave the cached text alone.
 */
#include "compressors/products/PowerCode.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/NumberText.h"

#include <stdexcept>

namespace trellisor {

// ---- TPowerCode -----------------------------------------------------------------------------------

template <class V>
void TPowerCode::Fields(V&& Field)
{
  // The third argument is the value taken when the key is missing. It differs from the member
  // initialisers: a new object holds zeros until it is set or loaded.
  Field("Frequency", &TPowerCode::FFrequency, 50);
  Field("Dual", &TPowerCode::FDual, false);
  Field("MinVoltage", &TPowerCode::FMinVoltage, 230);
  Field("MaxVoltage", &TPowerCode::FMaxVoltage, 230);
  Field("DualVoltage", &TPowerCode::FDualVoltage, 0);
  Field("Phases", &TPowerCode::FPhases, 3);
  // A count beyond the stored codes is corrupt: the load stops at the first code not stored.
  Field("DLLPCnt", CountedList(&TPowerCode::FDLLPList, TMissingElement::EndsTheList, "DLLP_"));
}

// The header declares these instantiations extern, and the body of Fields is visible here alone,
// so they have to be made in this file.
template class TCopied<TPowerCode>;
template class TStored<TPowerCode>;

const std::string& TPowerCode::StringRepresentation() const
{
  // Empty can stand for "not built yet" because a built text holds at least the minimum voltage
  // and " V".
  if (FStringRepresentation.empty()) {
    std::string Text = IntToStr(FMinVoltage);
    // 230 with 400 gives "230 - 400 V"; 230 with 0 gives "230 V".
    Text += FMaxVoltage > 0 ? " - " + IntToStr(FMaxVoltage) + " V" : std::string(" V");
    // Without a frequency the dual voltage, the phases and the star are all left out, even when
    // they are set.
    if (FFrequency > 0) {
      if (FDualVoltage > 0)
        Text += " (" + IntToStr(FDualVoltage) + " V)";
      Text += " " + IntToStr(FPhases) + " ph";
      if (FDual)
        Text += "*";
    }
    FStringRepresentation = Text;
  }
  return FStringRepresentation;
}

std::string TPowerCode::ASERCOMStringRepresentation() const
{
  std::string Text = IntToStr(FMinVoltage);
  // 230, 400 and 3 phases at 50 Hz give "230-400/3"; 230 with neither maximum nor frequency gives
  // "230".
  if (FMaxVoltage > 0)
    Text += "-" + IntToStr(FMaxVoltage);
  if (FFrequency > 0)
    Text += "/" + IntToStr(FPhases);
  return Text;
}

// ---- TPowerCodeList -------------------------------------------------------------------------------

TPowerCode& TPowerCodeList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Power code list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TPowerCodeList::Add(std::unique_ptr<TPowerCode> APowerCode)
{
  FItems.push_back(std::move(APowerCode));
  return Count() - 1;
}

void TPowerCodeList::Assign(const TPowerCodeList& AList)
{
  // Clear would destroy the source items before they could be copied.
  if (&AList == this)
    return;
  Clear();
  for (const auto& Item : AList.FItems) {
    auto Copy = std::make_unique<TPowerCode>();
    // Power codes cannot be copy-constructed, so the data goes through Assign, and the copy starts
    // unmarked.
    Copy->Assign(*Item);
    Add(std::move(Copy));
  }
}

void TPowerCodeList::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteInteger(Section, Key + "Count", Count());
  for (int I = 0; I < Count(); ++I)
    FItems[I]->SaveToStorage(AStorage, Section, Key + "Item_" + IntToStr(I) + "_");
}

void TPowerCodeList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  Clear();
  const int N = AStorage.ReadListCount(Section, Key + "Count");
  for (int I = 0; I < N; ++I) {
    // A count beyond the stored power codes is corrupt: every stored one has its frequency.
    if (!AStorage.ValueExists(Section, Key + "Item_" + IntToStr(I) + "_Frequency"))
      break;
    auto Item = std::make_unique<TPowerCode>();
    Item->LoadFromStorage(AStorage, Section, Key + "Item_" + IntToStr(I) + "_");
    Add(std::move(Item));
  }
}

bool TPowerCodeList::DLLPExists(int ADLLP, int& ListIdx, int& CodeIdx) const
{
  for (int I = 0; I < Count(); ++I) {
    // The search writes straight into the caller's variable, so a miss leaves the outcome of the
    // last list searched.
    CodeIdx = FItems[I]->DLLPList().IndexOf(ADLLP);
    if (CodeIdx >= 0) {
      ListIdx = I;
      return true;
    }
  }
  return false;
}

bool TPowerCodeList::DLLPExists(int ADLLP) const { return PowerCodeFromDLLP(ADLLP) != nullptr; }

TPowerCode* TPowerCodeList::PowerCodeFromDLLP(int ADLLP) const
{
  for (const auto& Item : FItems)
    if (Item->DLLPList().Contains(ADLLP))
      return Item.get();
  return nullptr;
}

namespace {

template <class F>
TPowerCode* MarkUsed(const std::vector<std::unique_ptr<TPowerCode>>& Items, int ADLLP, int AFrequency, F&& Mark)
{
  TPowerCode* Result = nullptr;
  for (const auto& Item : Items) {
    if (!Item->DLLPList().Contains(ADLLP))
      continue;
    // Marking comes before the frequency test. With a 50 Hz and a 60 Hz code both listing 7,
    // asking for 7 at 60 marks both and answers the second.
    Mark(*Item);
    if (Item->Frequency() == AFrequency)
      Result = Item.get();
  }
  return Result;
}

}  // namespace

TPowerCode* TPowerCodeList::SetUsedByCompressor(int ADLLP, int AFrequency)
{
  return MarkUsed(FItems, ADLLP, AFrequency, [](TPowerCode& P) { P.SetUsedByCompressors(true); });
}

TPowerCode* TPowerCodeList::SetUsedByCondUnit(int ADLLP, int AFrequency)
{
  return MarkUsed(FItems, ADLLP, AFrequency, [](TPowerCode& P) { P.SetUsedByCondUnits(true); });
}

}  // namespace trellisor
