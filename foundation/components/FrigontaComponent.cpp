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

const char* const DefaultManufacturer = "Norvelt";

// The valve families whose product IDs carry the housing variant as a suffix; matched ignoring case.
const char* const HousingSuffixFamilies[] = {"JUX", "JUX SS", "JUX-65B", "BYW", "BYW SS", "BYW-65B"};

TProductCorrections& CorrectionsInstance()
{
  static TProductCorrections instance = [] {
    TProductCorrections corrections;
    const std::string fileName = GetAppDir() + ProductCorrectionsFileName;
    try
    {
      corrections.LoadFromFile(fileName);
    }
    catch (const std::exception& E)
    {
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
  for (int i = 0; i < lines.Count(); ++i)
    FProductIDRenames[lines.Names(i)] = lines.ValueFromIndex(i);
}

bool TProductCorrections::IsStraightCodeNumber(const std::string& ACodeNumber) const
{
  return FStraightCodeNumbers.count(ACodeNumber) > 0;
}

bool TProductCorrections::RenamedProductID(const std::string& AProductID, std::string& ANewID) const
{
  const auto found = FProductIDRenames.find(AProductID);
  if (found == FProductIDRenames.end())
    return false;
  ANewID = found->second;
  return true;
}

const TProductCorrections& ProductCorrections() { return CorrectionsInstance(); }

void InitProductCorrections(const std::string& FileName) { CorrectionsInstance().LoadFromFile(FileName); }

// --- TFrigontaComponent --------------------------------------------------------------------------

TFrigontaComponent::TFrigontaComponent()
{
  // Every product starts with the one maker text.
  static const TSharedText Default(DefaultManufacturer);
  FManufacturer = Default;
}

TFrigontaComponent::TUseData& TFrigontaComponent::Use()
{
  if (!FUse)
    FUse = std::make_unique<TUseData>();
  return *FUse;
}

const TFrigontaComponent::TUseData& TFrigontaComponent::UseOrNone() const
{
  static const TUseData None;
  return FUse ? *FUse : None;
}

void TFrigontaComponent::SetCustomName(const std::string& Value)
{
  if (FUse || !Value.empty())
    Use().CustomName = Value;
}

void TFrigontaComponent::ClearWarnings()
{
  if (!FUse)
    return;
  FUse->ErrValue.Clear();
  FUse->WarnValue.Clear();
  FUse->InfoValue.Clear();
}

std::string TFrigontaComponent::GetDisplayProductID() const { return FProductID; }

std::unique_ptr<TFrigontaComponent> TFrigontaComponent::Create() { return std::make_unique<TFrigontaComponent>(); }

void TFrigontaComponent::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteString(Section, Key + "Manufacturer", Manufacturer());
  AStorage.WriteString(Section, Key + "ProductID", FProductID);
  AStorage.WriteString(Section, Key + "ProductFamily", ProductFamily());
  AStorage.WriteString(Section, Key + "CustomName", CustomName());
  FSelectedCodeNumbers.SaveToStorage(AStorage, Section, Key + "SelectedCN");
  SelectedSpareParts().SaveToStorage(AStorage, Section, Key + "SelectedSP");
  SelectedPilots().SaveToStorage(AStorage, Section, Key + "SelectedPilots");
}

void TFrigontaComponent::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  // The selection lists append what they load: emptied first, loading a product twice gives what
  // loading it once gives.
  FSelectedCodeNumbers.Clear();
  if (FUse) {
    FUse->SelectedSpareParts.Clear();
    FUse->SelectedPilots.Clear();
  }

  SetManufacturer(AStorage.ReadString(Section, Key + "Manufacturer", DefaultManufacturer));
  ChangeProductID(AStorage.ReadString(Section, Key + "ProductID", ""));
  SetProductFamily(AStorage.ReadString(Section, Key + "ProductFamily", ""));
  SetCustomName(AStorage.ReadString(Section, Key + "CustomName", ""));

  // Older storages hold the code numbers as one text of one code number per line.
  TStringList oldCodeNumbers;
  oldCodeNumbers.SetText(AStorage.ReadString(Section, Key + "SelectedCodeNumbers", ""));
  if (oldCodeNumbers.Count() > 0)
    FSelectedCodeNumbers.AddCodenumbersFromList(oldCodeNumbers);
  else
    FSelectedCodeNumbers.LoadFromStorage(AStorage, Section, Key + "SelectedCN");

  AddFamilyHousingSuffix();
  RenameProductID();

  // Most stored products chose no spare parts or pilots: they read into lists aside first.
  TCodenumberSelectionList SpareParts;
  SpareParts.LoadFromStorage(AStorage, Section, Key + "SelectedSP");
  if (SpareParts.Count() > 0)
    Use().SelectedSpareParts = std::move(SpareParts);
  TCodenumberSelectionList Pilots;
  Pilots.LoadFromStorage(AStorage, Section, Key + "SelectedPilots");
  if (Pilots.Count() > 0)
    Use().SelectedPilots = std::move(Pilots);
}

void TFrigontaComponent::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  if (AComponent.FUse) {
    TUseData& Mine = Use();
    Mine.ErrValue.Assign(AComponent.FUse->ErrValue);
    Mine.WarnValue.Assign(AComponent.FUse->WarnValue);
    Mine.InfoValue.Assign(AComponent.FUse->InfoValue);
    Mine.CustomName = AComponent.FUse->CustomName;
    Mine.SelectedSpareParts.Assign(AComponent.FUse->SelectedSpareParts);
    Mine.SelectedPilots.Assign(AComponent.FUse->SelectedPilots);
  } else
    FUse.reset();
  ChangeProductID(AComponent.FProductID);
  FProductFamily = AComponent.FProductFamily;
  FNotInDB = AComponent.FNotInDB;
  FManufacturer = AComponent.FManufacturer;
  FSelectedCodeNumbers.Assign(AComponent.FSelectedCodeNumbers);
}

int TFrigontaComponent::Compare(const TFrigontaComponent& Right, bool) const
{
  return CompareText(FProductID, Right.FProductID);
}

std::unique_ptr<TFrigontaComponent> TFrigontaComponent::CreateCopy() const { return CloneOf(*this); }

void TFrigontaComponent::AddError(int ACode, double AValue, double ALimit)
{
  Use().ErrValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddWarning(int ACode, double AValue, double ALimit)
{
  if (!FWarnIgnore && !std::as_const(*this).WarnValue().HasWarning(ACode))
    Use().WarnValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddInfo(int ACode, double AValue, double ALimit)
{
  if (!std::as_const(*this).InfoValue().HasWarning(ACode))
    Use().InfoValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddFamilyHousingSuffix()
{
  bool housingFamily = false;
  for (const char* family : HousingSuffixFamilies)
    housingFamily = housingFamily || SameText(ProductFamily(), family);
  if (!housingFamily)
    return;
  const TProductCorrections& corrections = ProductCorrections();
  bool straight = false;
  for (const auto& selection : FSelectedCodeNumbers)
    straight = straight || corrections.IsStraightCodeNumber(selection->CodeNumber());
  const char* suffix = straight ? " straight" : " angle";
  SetProductFamily(ProductFamily() + suffix);
  ChangeProductID(FProductID + suffix);
}

void TFrigontaComponent::RenameProductID()
{
  std::string newID;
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
  return ListedIDRevision().load(std::memory_order_acquire);
}

void TFrigontaComponent::ChangeProductID(const std::string& Value)
{
  if (Value == FProductID)
    return;
  FProductID = Value;
  if (FListed)
    ListedIDRevision().fetch_add(1, std::memory_order_acq_rel);
}

}  // namespace trellisor
