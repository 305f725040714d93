#include "valves/station/VOQDBPredefined.h"

#include "foundation/storage/StoredFields.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace trellisor {

namespace {

struct TImageLetter
{
  const char* Letter;
  TVOQImageType ImageType;
};

TVOQImageType FindImageType(const std::string& Text, std::initializer_list<TImageLetter> Letters)
{
  for (const TImageLetter& entry : Letters)
    if (SameText(Text, entry.Letter))
      return entry.ImageType;
  return voqNone;
}

// Positions 1 ... NumModules of two type codes hold the same modules; position 2 of a size-50
// station only when Strict.
bool SameModules(const TTypeCode& Station, const TTypeCode& ACode, bool Strict)
{
  const int count = std::min(Station.NumModules(), MaxModuleIndex);
  for (int i = 1; i <= count; ++i) {
    if (i == 2 && !Strict && Station.Size() == 50)
      continue;
    if (Station.GetModuleCode(i) != ACode.GetModuleCode(i))
      return false;
  }
  return true;
}

}  // namespace

TVOQImageType StrToImageTypeTop(const std::string& Text)
{
  return FindImageType(Text, {{"A", voqA},
                              {"B", voqBTop},
                              {"E1", voqE1},
                              {"E2", voqE2},
                              {"R", voqRTop},
                              {"S", voqSTop},
                              {"W", voqWTop},
                              {"M", voqM},
                              {"P", voqP}});
}

TVOQImageType StrToImageTypeBottom(const std::string& Text)
{
  return FindImageType(Text, {{"B", voqBBottom},
                              {"C", voqC},
                              {"F", voqF},
                              {"N", voqN},
                              {"O", voqO},
                              {"R", voqRBottom},
                              {"S", voqSBottom},
                              {"W", voqWBottom},
                              {"D1", voqD1},
                              {"D2", voqD2}});
}

std::string ImageTypeToStr(TVOQImageType Type)
{
  switch (Type) {
    case voqA: return "A";
    case voqBTop:
    case voqBBottom: return "B";
    case voqC: return "C";
    case voqE1: return "E1";
    case voqE2: return "E2";
    case voqF: return "F";
    case voqM: return "M";
    case voqN: return "N";
    case voqO: return "O";
    case voqRTop:
    case voqRBottom: return "R";
    case voqSTop:
    case voqSBottom: return "S";
    case voqWTop:
    case voqWBottom: return "W";
    case voqP: return "P";
    case voqD1: return "D1";
    case voqD2: return "D2";
    default: return "None";
  }
}

void TVOQModuleImage::SetImageType(TVOQImageType Value)
{
  FImageType = Value;
  struct TOffsets
  {
    int YCoord, DX;
  };
  TOffsets offsets{};
  switch (Value) {
    case voqHouse4:
    case voqHouse6: return;
    case voqNone: offsets = {7, 8}; break;
    case voqA:
    case voqM: offsets = {28, -1}; break;
    case voqBTop:
    case voqBBottom: offsets = {1, 8}; break;
    case voqC:
    case voqN: offsets = {13, -4}; break;
    case voqE1: offsets = {29, -1}; break;
    case voqE2: offsets = {34, -1}; break;
    case voqF: offsets = {10, -1}; break;
    case voqO: offsets = {9, 8}; break;
    case voqRTop:
    case voqSTop: offsets = {32, -1}; break;
    case voqRBottom: offsets = {15, -1}; break;
    case voqSBottom:
    case voqP: offsets = {9, -1}; break;
    case voqWTop: offsets = {9, 8}; break;
    case voqWBottom: offsets = {2, 8}; break;
    case voqD1:
    case voqD2: offsets = {14, -1}; break;
  }
  FYCoord = offsets.YCoord;
  FDX = offsets.DX;
}

// ---- modules ----------------------------------------------------------------------------------

TVOQDBModule::TVOQDBModule()
{
  FHousing.SetDelimiter(';');
  FHousing.SetStrictDelimiter(true);
}

bool TVOQDBModule::GetAllowedInPos(int Index) const
{
  CheckModuleIndex(Index);
  return FAllowedInPos[Index - 1];
}

void TVOQDBModule::SetAllowedInPos(int Index, bool Value)
{
  CheckModuleIndex(Index);
  FAllowedInPos[Index - 1] = Value;
}

void TVOQDBModule::AddHousing(const std::string& AHousingStr)
{
  FHousing.SetDelimitedText(AHousingStr);
  for (int i = 0; i < FHousing.Count(); ++i)
    FHousing.SetStrings(i, Trim(FHousing[i]));
}

bool TVOQDBModule::AllowedInHouse(const std::string& HouseName) const { return FHousing.IndexOf(HouseName) >= 0; }

TVOQDBModule& TVOQDBModuleList::Add(std::unique_ptr<TVOQDBModule> AModule)
{
  FItems.push_back(std::move(AModule));
  return *FItems.back();
}

int TVOQDBModuleList::IndexOfModule(const std::string& AModuleName) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->ProductID(), AModuleName))
      return i;
  return -1;
}

int TVOQDBModuleList::IndexOfIDAndDescription(const std::string& AIDAndDescription) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->IDAndDescription(), AIDAndDescription))
      return i;
  return -1;
}

int TVOQDBModuleList::IndexOfModuleCode(TModuleCode AModuleCode) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->ModuleCode() == AModuleCode)
      return i;
  return -1;
}

int TVOQDBModuleList::IndexOfModuleCodeInHouse(TModuleCode AModuleCode, const std::string& AHouseName) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->ModuleCode() == AModuleCode && FItems[i]->AllowedInHouse(AHouseName))
      return i;
  return -1;
}

std::string TVOQDBModuleList::ModuleCodeNumber(const TTypeCode& ATypeCode) const
{
  if (ATypeCode.Size() != 50 || ATypeCode.GetModuleCode(2) == mcBX)
    return std::string();
  const int index = IndexOfModuleCodeInHouse(ATypeCode.GetModuleCode(2), ATypeCode.HouseName());
  return index < 0 ? std::string() : FItems[index]->CodeNumber();
}

// ---- houses -----------------------------------------------------------------------------------

void TVOQDBHouse::SetNumPorts(int Value)
{
  FNumPorts = Value;
  FHouseImage.ImageType = Value == 4 ? voqHouse4 : voqHouse6;
}

const std::string& TVOQDBHouse::GetFixedModule(int Index) const
{
  CheckModuleIndex(Index);
  return FFixedModule[Index - 1];
}

void TVOQDBHouse::SetFixedModule(int Index, const std::string& Value)
{
  CheckModuleIndex(Index);
  FFixedModule[Index - 1] = Value;
}

int TVOQDBHouse::HouseSize() const
{
  const std::string name = Trim(FHouseName);
  if (name.size() < 2)
    return 0;
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  const char tens = name[name.size() - 2];
  const char units = name[name.size() - 1];
  if (!digit(tens) || !digit(units))
    return 0;
  return (tens - '0') * 10 + (units - '0');
}

TVOQDBHouse& TVOQDBHouseList::Add(std::unique_ptr<TVOQDBHouse> AHouse)
{
  FItems.push_back(std::move(AHouse));
  return *FItems.back();
}

int TVOQDBHouseList::IndexOfHouse(const std::string& AHouseName, int ANumPorts) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->HouseName(), AHouseName) && FItems[i]->NumPorts() == ANumPorts)
      return i;
  return -1;
}

// ---- application codes and quick selections ---------------------------------------------------

TVOQDBApplicationCode& TVOQDBApplicationCodeList::Add(std::unique_ptr<TVOQDBApplicationCode> ACode)
{
  FItems.push_back(std::move(ACode));
  return *FItems.back();
}

int TVOQDBApplicationCodeList::IndexOfApplCode(TVOQApplicationCode AApplCode) const
{
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->ApplCode() == AApplCode)
      return i;
  return -1;
}

TVOQDBQuickSelect& TVOQDBQuickSelectList::Add(std::unique_ptr<TVOQDBQuickSelect> AQuickSelect)
{
  FItems.push_back(std::move(AQuickSelect));
  return *FItems.back();
}

// ---- predefined stations ----------------------------------------------------------------------

// Copied, not stored; the type code goes through its text.
template <class V>
void TVOQDBPredefined::Fields(V&& Field)
{
  Field(NotStored, &TVOQDBPredefined::FCodeNumber);
  Field(NotStored, &TVOQDBPredefined::FTypeString);
  Field(NotStored, TCustomField{[](const TVOQDBPredefined&, TDataStorage&, const std::string&, const std::string&) {},
                                [](TVOQDBPredefined&, const TDataStorage&, const std::string&, const std::string&) {},
                                [](TVOQDBPredefined& Station, const TVOQDBPredefined& Source) {
                                  Station.SetTypeCodeStr(Source.TypeCodeStr());
                                }});
  Field(NotStored, &TVOQDBPredefined::FAppCode);
  Field(NotStored, &TVOQDBPredefined::FImageIndex);
  Field(NotStored, &TVOQDBPredefined::FQuickSelect);
  Field(NotStored, &TVOQDBPredefined::FKvTot);
}

template class TCopied<TVOQDBPredefined>;

void TVOQDBPredefined::SetTypeCodeStr(const std::string& Value)
{
  FTypeCode.SetTypeCode(Value);
  if (FTypeCode.ValidTypeCode())
    FUnparsedTypeCode.reset();
  else
    FUnparsedTypeCode = Value;
}

TVOQDBPredefined& TCustomVOQDBPredefinedList::Add(std::unique_ptr<TVOQDBPredefined> AItem)
{
  if (!FOwnsObjects)
    throw std::logic_error("A list that refers to its stations cannot take one over");
  FOwned.push_back(std::move(AItem));
  FItems.push_back(FOwned.back().get());
  return *FItems.back();
}

void TCustomVOQDBPredefinedList::Add(TVOQDBPredefined* AItem)
{
  if (FOwnsObjects)
    throw std::logic_error("A list that owns its stations must be given them with their ownership");
  FItems.push_back(AItem);
}

void TCustomVOQDBPredefinedList::Clear()
{
  FItems.clear();
  FOwned.clear();
}

int TCustomVOQDBPredefinedList::IndexOfCodeNum(const std::string& ACodeNum) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->CodeNumber(), ACodeNum))
      return i;
  return -1;
}

int TCustomVOQDBPredefinedList::IndexOfTypeString(const std::string& ATypeString) const
{
  for (int i = 0; i < Count(); ++i)
    if (SameText(FItems[i]->TypeString(), ATypeString))
      return i;
  return -1;
}

void TCustomVOQDBPredefinedList::SortAppCodeKv()
{
  std::stable_sort(FItems.begin(), FItems.end(), [](const TVOQDBPredefined* A, const TVOQDBPredefined* B) {
    if (A->TypeCode().ApplicationCode() != B->TypeCode().ApplicationCode())
      return A->TypeCode().ApplicationCode() < B->TypeCode().ApplicationCode();
    return A->KvTot() < B->KvTot();
  });
}

TVOQPredefinedHouse::TVOQPredefinedHouse(const std::string& AHouseStr, int AHouseSize, int ANumModules)
  : FHouseStr(AHouseStr), FHouseSize(AHouseSize), FNumModules(ANumModules)
{}

void TVOQPredefinedHouse::GetSolutions(int ConnectionSize, TVOQConnectionType ConnectionType,
                                       TVOQApplicationCode ApplicationCode, TCustomVOQDBPredefinedList& Results) const
{
  Results.Clear();
  for (int i = 0; i < FSolutions.Count(); ++i) {
    TVOQDBPredefined& station = FSolutions.Items(i);
    const TTypeCode& code = station.TypeCode();
    if (code.ConnectionSize() == ConnectionSize && code.ConnectionType() == ConnectionType &&
        code.ApplicationCode() == ApplicationCode)
      Results.Add(&station);
  }
}

TVOQDBPredefinedList::TVOQDBPredefinedList(bool AOwnsObjects) : TCustomVOQDBPredefinedList(AOwnsObjects) {}

void TVOQDBPredefinedList::PrepareFiltering()
{
  FPredefinedHouses.clear();
  for (TCustomVOQDBPredefinedList& list : FQuickSelectModules)
    list.Clear();
  for (int i = 0; i < Count(); ++i) {
    TVOQDBPredefined& station = Items(i);
    const TTypeCode& code = station.TypeCode();
    const std::string key = code.HouseStr() + " " + IntToStr(code.Size()) + "-" + IntToStr(code.NumModules());
    TVOQPredefinedHouse* group = nullptr;
    for (const auto& house : FPredefinedHouses) {
      const std::string houseKey =
        house->HouseStr() + " " + IntToStr(house->HouseSize()) + "-" + IntToStr(house->NumModules());
      if (houseKey == key) {
        group = house.get();
        break;
      }
    }
    if (!group) {
      FPredefinedHouses.push_back(
        std::make_unique<TVOQPredefinedHouse>(code.HouseStr(), code.Size(), code.NumModules()));
      group = FPredefinedHouses.back().get();
    }
    group->Solutions().Add(&station);
    for (TLineType line : station.QuickSelect())
      FQuickSelectModules.at(line).Add(&station);
  }
}

void TVOQDBPredefinedList::GetSolutions(const std::string& AHouseName, int ANumModules, int AConnectionSize,
                                        TVOQConnectionType AConnectionType, TVOQApplicationCode AApplicationCode,
                                        TCustomVOQDBPredefinedList& Results) const
{
  Results.Clear();
  for (const auto& house : FPredefinedHouses) {
    if (SameText(house->HouseStr() + " " + IntToStr(house->HouseSize()), AHouseName) &&
        house->NumModules() == ANumModules) {
      house->GetSolutions(AConnectionSize, AConnectionType, AApplicationCode, Results);
      return;
    }
  }
}

int TVOQDBPredefinedList::IndexOfTypeCode(const TTypeCode& ACode, TLineType ALineType,
                                          const TVOQDBApplicationCodeList& AppCodes, bool& ValidAppCode,
                                          bool StrictCheck) const
{
  ValidAppCode = false;
  int result = -1;
  for (int i = 0; i < Count(); ++i) {
    const TTypeCode& code = Items(i).TypeCode();
    const bool match = SameText(code.HouseStr(), ACode.HouseStr()) && code.Size() == ACode.Size() &&
                       code.NumModules() == ACode.NumModules() && code.ConnectionSize() == ACode.ConnectionSize() &&
                       code.ConnectionType() == ACode.ConnectionType() && SameModules(code, ACode, StrictCheck);
    if (!match)
      continue;
    result = i;
    const int appIndex = AppCodes.IndexOfApplCode(code.ApplicationCode());
    if (appIndex >= 0) {
      ValidAppCode = AppCodes.Items(appIndex).GetLineSupported(ALineType);
      return result;
    }
  }
  return result;
}

}  // namespace trellisor
