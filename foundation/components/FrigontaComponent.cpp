/*
 * Implements the common base of products: their identity, their selected code numbers, and use
 * data that is made only when something has to be kept in it. Loading runs through the field list
 * and then through AfterLoad, which completes family and product ID from the selected code numbers
 * and looks the result up in a table of renames. Those correction tables are shared by the whole
 * process and load on first use. Changes of the product ID go through ChangeProductID, which
 * advances a shared counter for listed products so that others can notice.
 */
#include "foundation/components/FrigontaComponent.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/system/Folders.h"
#include "foundation/storage/StoredFields.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <atomic>
#include <filesystem>
#include <iostream>
#include <utility>

namespace trellisor {

namespace {

// Serves both as the starting maker of a new product and as the value for a storage without the
// "Manufacturer" key.
const char* const DefaultManufacturer = "Norvelt";

// Family and maker are held shared and stored as their text.
TSharedText SharedTextOf(const std::string& AText) { return TSharedText(AText); }

// The valve families whose product IDs carry the housing variant as a suffix; matched ignoring case.
const char* const HousingSuffixFamilies[] = {"JUX", "JUX SS", "JUX-65B", "BYW", "BYW SS", "BYW-65B"};

TProductCorrections& CorrectionsInstance()
{
  // Runs once, on first use. A std::exception from the load is caught here, so the tables keep
  // whatever was read before the failure and the load is not tried again on the next call.
  static TProductCorrections instance = [] {
    TProductCorrections corrections;
    const std::string fileName = GetAppDir() + ProductCorrectionsFileName;
    try {
      corrections.LoadFromFile(fileName);
    } catch (const std::exception& E) {
      // Products still load, only uncorrected; the tables ship empty anyway.
      std::cerr << "Product corrections not loaded from " << fileName << ": " << E.what() << '\n';
    }
    return corrections;
  }();
  return instance;
}

}  // namespace

// --- TProductCorrections -------------------------------------------------------------------------

void TProductCorrections::LoadFromFile(const std::string& FileName)
{
  // Emptied before the file is looked for, so a repeated load replaces the tables, and a file that
  // does not exist leaves both empty without an error.
  FStraightCodeNumbers.clear();
  FProductIDRenames.clear();
  if (!std::filesystem::exists(FileName))
    return;
  const TIniFile file(FileName);
  TStringList lines;
  file.ReadSection("StraightCodeNumbers", lines);
  for (const std::string& codeNumber : lines)
    FStraightCodeNumbers.insert(codeNumber);
  file.ReadSectionValues("ProductIDRenames", lines);
  // The name is the old product ID and the value the new one. When an old ID occurs twice, the
  // later line wins.
  for (int i = 0; i < lines.Count(); ++i)
    FProductIDRenames[lines.Names(i)] = lines.ValueFromIndex(i);
}

bool TProductCorrections::IsStraightCodeNumber(const std::string& ACodeNumber) const
{
  return FStraightCodeNumbers.count(ACodeNumber) > 0;
}

bool TProductCorrections::RenamedProductID(const std::string& AProductID, std::string& ANewID) const
{
  // ANewID is written only on a hit; on false the caller's text stays as it was.
  const auto found = FProductIDRenames.find(AProductID);
  if (found == FProductIDRenames.end())
    return false;
  ANewID = found->second;
  return true;
}

const TProductCorrections& ProductCorrections() { return CorrectionsInstance(); }

// If this is the first use, the default file is loaded first and then replaced by FileName. An
// exception from this second load reaches the caller. Products loaded earlier keep their identity,
// since corrections are applied in AfterLoad, so call it before loading products.
void InitProductCorrections(const std::string& FileName) { CorrectionsInstance().LoadFromFile(FileName); }

// --- TFrigontaComponent --------------------------------------------------------------------------

TFrigontaComponent::TFrigontaComponent()
{
  // Every product starts with the one maker text.
  static const TSharedText Default(DefaultManufacturer);
  FManufacturer = Default;
}

void TFrigontaComponent::TUseData::Assign(const TUseData& Source)
{
  // Copies member by member: a member added to TUseData must be added here too, or the target
  // keeps its old value.
  ErrValue.Assign(Source.ErrValue);
  WarnValue.Assign(Source.WarnValue);
  InfoValue.Assign(Source.InfoValue);
  CustomName = Source.CustomName;
  SelectedSpareParts.Assign(Source.SelectedSpareParts);
  SelectedPilots.Assign(Source.SelectedPilots);
}

void TFrigontaComponent::SetCustomName(const std::string& Value)
{
  // An empty name on a product without use data changes nothing, so loading a product that has no
  // custom name does not make use data. Where use data exists, the empty name does overwrite the
  // old one.
  if (FUse.Made() || !Value.empty())
    FUse.Use().CustomName = Value;
}

void TFrigontaComponent::ClearWarnings()
{
  // Without use data there are no messages to clear. The custom name and the selections stay.
  if (!FUse.Made())
    return;
  TUseData& Use = FUse.Use();
  Use.ErrValue.Clear();
  Use.WarnValue.Clear();
  Use.InfoValue.Clear();
}

std::string TFrigontaComponent::GetDisplayProductID() const { return FProductID; }

std::unique_ptr<TFrigontaComponent> TFrigontaComponent::Create() { return std::make_unique<TFrigontaComponent>(); }

template <class V>
void TFrigontaComponent::Fields(V&& Field)
{
  using T = TFrigontaComponent;
  // The entries of the use data copy with it (the last entry).
  const auto copiedWithUse = [](T&, const T&) {};
  Field("Manufacturer", Converted(&T::FManufacturer, &TSharedText::Str, SharedTextOf), DefaultManufacturer);
  // A custom entry, because reading or copying straight into FProductID would bypass
  // ChangeProductID and its count for listed products.
  Field("ProductID", TCustomField{[](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                    S.WriteString(Sec, Id, C.FProductID);
                                  },
                                  [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                    C.ChangeProductID(S.ReadString(Sec, Id, ""));
                                  },
                                  [](T& C, const T& Source) { C.ChangeProductID(Source.FProductID); }});
  Field("ProductFamily", Converted(&T::FProductFamily, &TSharedText::Str, SharedTextOf), "");
  Field("CustomName", TCustomField{[](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                     S.WriteString(Sec, Id, C.CustomName());
                                   },
                                   [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                     // A missing key reads as empty text, which removes an earlier
                                     // name when the product is loaded again.
                                     C.SetCustomName(S.ReadString(Sec, Id, ""));
                                   },
                                   copiedWithUse});
  // The selection lists append what they load: emptied first, loading a product twice gives what
  // loading it once gives. Older storages hold the code numbers as one text of one code number per
  // line under "SelectedCodeNumbers".
  Field("", TCustomField{[](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Key) {
                           // Saving uses the "SelectedCN" form only; the older text key is just
                           // read.
                           C.FSelectedCodeNumbers.SaveToStorage(S, Sec, Key + "SelectedCN");
                         },
                         [](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Key) {
                           C.FSelectedCodeNumbers.Clear();
                           TStringList oldCodeNumbers;
                           oldCodeNumbers.SetText(S.ReadString(Sec, Key + "SelectedCodeNumbers", ""));
                           // One line in the old text is enough to make it the source, and the
                           // newer entries are then not read.
                           if (oldCodeNumbers.Count() > 0)
                             C.FSelectedCodeNumbers.AddCodenumbersFromList(oldCodeNumbers);
                           else
                             C.FSelectedCodeNumbers.LoadFromStorage(S, Sec, Key + "SelectedCN");
                         },
                         [](T& C, const T& Source) { C.FSelectedCodeNumbers.Assign(Source.FSelectedCodeNumbers); }});
  // Most stored products chose no spare parts or pilots: they read into lists aside first.
  const auto selectionList = [copiedWithUse](TCodenumberSelectionList TUseData::*List) {
    return TCustomField{[List](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          (C.FUse.Get().*List).SaveToStorage(S, Sec, Id);
                        },
                        [List](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          // Without this, a storage with no selection would leave the previous one
                          // in place, because an empty loaded list is not assigned below.
                          if (C.FUse.Made())
                            (C.FUse.Use().*List).Clear();
                          TCodenumberSelectionList loaded;
                          loaded.LoadFromStorage(S, Sec, Id);
                          if (loaded.Count() > 0)
                            C.FUse.Use().*List = std::move(loaded);
                        },
                        copiedWithUse};
  };
  Field("SelectedSP", selectionList(&TUseData::SelectedSpareParts));
  Field("SelectedPilots", selectionList(&TUseData::SelectedPilots));
  Field(NotStored, &T::FNotInDB);
  // Carries the custom name and both selection lists when a product is copied. Their own entries
  // above copy nothing, so a copy would lose them without this line.
  Field(NotStored, &T::FUse);
}

template class TStoredRoot<TFrigontaComponent>;

// The corrections of the identity read from a storage, once the code numbers are known.
void TFrigontaComponent::AfterLoad()
{
  // The suffix comes first, so the rename table is searched with the completed ID: a product "JUX
  // 10" of family "JUX" without a straight code number is looked up as "JUX 10 angle".
  AddFamilyHousingSuffix();
  RenameProductID();
}

int TFrigontaComponent::Compare(const TFrigontaComponent& Right, bool) const
{
  // Only the product IDs count; the unnamed flag has no effect on the order.
  return CompareText(FProductID, Right.FProductID);
}

void TFrigontaComponent::AddError(int ACode, double AValue, double ALimit)
{
  // Unlike warnings and infos, errors are added on each call, even when the code is already
  // present, and FWarnIgnore does not hold them back.
  FUse.Use().ErrValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddWarning(int ACode, double AValue, double ALimit)
{
  // One warning per code: a second call with the same code is dropped, so the first value and
  // limit stay. The check reads through a const view, and Use() is called only when there is
  // something to add.
  if (!FWarnIgnore && !std::as_const(*this).WarnValue().HasWarning(ACode))
    FUse.Use().WarnValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddInfo(int ACode, double AValue, double ALimit)
{
  // Keeps one entry per code as AddWarning does, but takes no notice of FWarnIgnore.
  if (!std::as_const(*this).InfoValue().HasWarning(ACode))
    FUse.Use().InfoValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddFamilyHousingSuffix()
{
  bool housingFamily = false;
  for (const char* family : HousingSuffixFamilies)
    housingFamily = housingFamily || SameText(ProductFamily(), family);
  if (!housingFamily)
    return;
  const TProductCorrections& corrections = ProductCorrections();
  // One straight code number among the selected ones is enough. With none selected the result is "
  // angle".
  bool straight = false;
  for (const auto& selection : FSelectedCodeNumbers)
    straight = straight || corrections.IsStraightCodeNumber(selection->CodeNumber());
  const char* suffix = straight ? " straight" : " angle";
  // The changed family, such as "BYW angle", no longer equals an entry of HousingSuffixFamilies,
  // so saving and loading the product again does not add a second suffix.
  SetProductFamily(ProductFamily() + suffix);
  ChangeProductID(FProductID + suffix);
}

void TFrigontaComponent::RenameProductID()
{
  std::string newID;
  // A single lookup: with renames from A to B and from B to C, a product A becomes B. The family
  // text is left alone.
  if (ProductCorrections().RenamedProductID(FProductID, newID))
    ChangeProductID(newID);
}

namespace {

std::atomic<std::uint64_t>& ListedIDRevision()
{
  static std::atomic<std::uint64_t> revision{0};
  return revision;
}

}  // namespace

std::uint64_t TFrigontaComponent::ListedProductIDRevision()
{
  // Callers can keep a reading and compare it with a later one; a difference means that the ID of
  // a listed product has changed in between.
  return ListedIDRevision().load(std::memory_order_acquire);
}

void TFrigontaComponent::ChangeProductID(const std::string& Value)
{
  // Setting the same ID again must not advance the revision, or readers would see a change where
  // there was none.
  if (Value == FProductID)
    return;
  FProductID = Value;
  // Counted after the ID is stored, so a thread that reads the new revision also sees the write
  // that came before it. Products that are not listed change their ID without being counted.
  if (FListed)
    ListedIDRevision().fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace trellisor
