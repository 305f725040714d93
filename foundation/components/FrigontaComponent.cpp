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

TFrigontaComponent::TFrigontaComponent() : FManufacturer(DefaultManufacturer) {}

void TFrigontaComponent::ClearWarnings()
{
  FErrValue.Clear();
  FWarnValue.Clear();
  FInfoValue.Clear();
}

std::string TFrigontaComponent::GetDisplayProductID() const { return FProductID; }

std::unique_ptr<TFrigontaComponent> TFrigontaComponent::Create() { return std::make_unique<TFrigontaComponent>(); }

void TFrigontaComponent::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteString(Section, Key + "Manufacturer", FManufacturer);
  AStorage.WriteString(Section, Key + "ProductID", FProductID);
  AStorage.WriteString(Section, Key + "ProductFamily", FProductFamily);
  AStorage.WriteString(Section, Key + "CustomName", FCustomName);
  FSelectedCodeNumbers.SaveToStorage(AStorage, Section, Key + "SelectedCN");
  FSelectedSpareParts.SaveToStorage(AStorage, Section, Key + "SelectedSP");
  FSelectedPilots.SaveToStorage(AStorage, Section, Key + "SelectedPilots");
}

void TFrigontaComponent::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  // The selection lists append what they load: emptied first, loading a product twice gives what
  // loading it once gives.
  FSelectedCodeNumbers.Clear();
  FSelectedSpareParts.Clear();
  FSelectedPilots.Clear();

  FManufacturer = AStorage.ReadString(Section, Key + "Manufacturer", DefaultManufacturer);
  ChangeProductID(AStorage.ReadString(Section, Key + "ProductID", ""));
  FProductFamily = AStorage.ReadString(Section, Key + "ProductFamily", "");
  FCustomName = AStorage.ReadString(Section, Key + "CustomName", "");

  // Older storages hold the code numbers as one text of one code number per line.
  TStringList oldCodeNumbers;
  oldCodeNumbers.SetText(AStorage.ReadString(Section, Key + "SelectedCodeNumbers", ""));
  if (oldCodeNumbers.Count() > 0)
    FSelectedCodeNumbers.AddCodenumbersFromList(oldCodeNumbers);
  else
    FSelectedCodeNumbers.LoadFromStorage(AStorage, Section, Key + "SelectedCN");

  AddFamilyHousingSuffix();
  RenameProductID();

  FSelectedSpareParts.LoadFromStorage(AStorage, Section, Key + "SelectedSP");
  FSelectedPilots.LoadFromStorage(AStorage, Section, Key + "SelectedPilots");
}

void TFrigontaComponent::Assign(const TFrigontaComponent& AComponent)
{
  if (&AComponent == this)
    return;
  FErrValue.Assign(AComponent.FErrValue);
  FWarnValue.Assign(AComponent.FWarnValue);
  FInfoValue.Assign(AComponent.FInfoValue);
  ChangeProductID(AComponent.FProductID);
  FProductFamily = AComponent.FProductFamily;
  FNotInDB = AComponent.FNotInDB;
  FCustomName = AComponent.FCustomName;
  FManufacturer = AComponent.FManufacturer;
  FSelectedCodeNumbers.Assign(AComponent.FSelectedCodeNumbers);
  FSelectedSpareParts.Assign(AComponent.FSelectedSpareParts);
  FSelectedPilots.Assign(AComponent.FSelectedPilots);
}

int TFrigontaComponent::Compare(const TFrigontaComponent& Right, bool) const
{
  return CompareText(FProductID, Right.FProductID);
}

std::unique_ptr<TFrigontaComponent> TFrigontaComponent::CreateCopy() const { return CloneOf(*this); }

void TFrigontaComponent::AddError(int ACode, double AValue, double ALimit)
{
  FErrValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddWarning(int ACode, double AValue, double ALimit)
{
  if (!FWarnIgnore && !FWarnValue.HasWarning(ACode))
    FWarnValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddInfo(int ACode, double AValue, double ALimit)
{
  if (!FInfoValue.HasWarning(ACode))
    FInfoValue.Add(MakeWarnErrorValue(ACode, AValue, ALimit));
}

void TFrigontaComponent::AddFamilyHousingSuffix()
{
  bool housingFamily = false;
  for (const char* family : HousingSuffixFamilies)
    housingFamily = housingFamily || SameText(FProductFamily, family);
  if (!housingFamily)
    return;
  const TProductCorrections& corrections = ProductCorrections();
  bool straight = false;
  for (const auto& selection : FSelectedCodeNumbers)
    straight = straight || corrections.IsStraightCodeNumber(selection->CodeNumber());
  const char* suffix = straight ? " straight" : " angle";
  FProductFamily += suffix;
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
