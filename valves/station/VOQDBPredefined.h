#pragma once
// The valve-station part of the catalogue: which houses exist, which modules fit which house and
// position, which application codes exist, and the predefined stations sold under a code number with
// the lines they are offered for as a quick selection. The catalogue owns one list of each kind.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/LineTypeDefaults.h"
#include "foundation/storage/StoredFields.h"
#include "valves/station/TypeCode.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/StringList.h"

namespace trellisor {

class TACComponent;

// The picture of a house, or of a module's top or bottom, in the station diagram.
enum TVOQImageType : int
{
  voqNone,
  voqHouse4,
  voqHouse6,
  voqA,
  voqBTop,
  voqBBottom,
  voqC,
  voqE1,
  voqE2,
  voqF,
  voqM,
  voqN,
  voqO,
  voqRTop,
  voqRBottom,
  voqSTop,
  voqSBottom,
  voqWTop,
  voqWBottom,
  voqP,
  voqD1,
  voqD2
};

// The diagram letters of the catalogue's module rows, compared without regard to case; anything
// else gives voqNone.
TVOQImageType StrToImageTypeTop(const std::string& Text);
TVOQImageType StrToImageTypeBottom(const std::string& Text);
// "None" for voqNone and the two houses; top and bottom pictures share their letter.
std::string ImageTypeToStr(TVOQImageType Type);

// A module picture with its drawing offsets in diagram pixels.
class TVOQModuleImage
{
public:
  TVOQImageType ImageType() const { return FImageType; }
  // Also sets the offsets of the module pictures; a house picture keeps them.
  void SetImageType(TVOQImageType Value);
  int YCoord() const { return FYCoord; }
  void SetYCoord(int Value) { FYCoord = Value; }
  int DX() const { return FDX; }
  void SetDX(int Value) { FDX = Value; }

private:
  TVOQImageType FImageType = voqNone;
  int FYCoord = 0;
  int FDX = 0;
};

// A house picture with the diagram pixels of its module rows and columns.
class TVOQHouseImage
{
public:
  TVOQImageType ImageType = voqNone;
  int YCoordTop = 38;
  int YCoordBottom = 95;
  int X1 = 27;
  int X2 = 95;
  int X3 = 163;
};

using TVOQAllowedArray = std::array<bool, MaxModuleIndex>;

// One module product.
class TVOQDBModule
{
public:
  TVOQDBModule();

  const std::string& ProductID() const { return FProductID; }
  void SetProductID(const std::string& Value) { FProductID = Value; }
  const std::string& ProductFamily() const { return FProductFamily; }
  void SetProductFamily(const std::string& Value) { FProductFamily = Value; }
  // No loader fills the type text and the description; they are carried for the display only.
  const std::string& ProductTypeStr() const { return FProductTypeStr; }
  const std::string& ProductDescription() const { return FProductDescription; }
  void SetProductDescription(const std::string& Value) { FProductDescription = Value; }
  TModuleCode ModuleCode() const { return FModuleCode; }
  void SetModuleCode(TModuleCode Value) { FModuleCode = Value; }
  TVOQModuleImage& ImageTop() { return FImageTop; }
  const TVOQModuleImage& ImageTop() const { return FImageTop; }
  TVOQModuleImage& ImageBottom() { return FImageBottom; }
  const TVOQModuleImage& ImageBottom() const { return FImageBottom; }
  // Index 1 ... 6; std::out_of_range outside.
  bool GetAllowedInPos(int Index) const;
  void SetAllowedInPos(int Index, bool Value);
  // The names of the houses the module fits, unsorted.
  TStringList& Housing() { return FHousing; }
  const TStringList& Housing() const { return FHousing; }
  // Sets Housing from a ";"-separated text, every entry trimmed.
  void AddHousing(const std::string& AHousingStr);
  // The house name is in Housing, letter case ignored.
  bool AllowedInHouse(const std::string& HouseName) const;
  const std::string& TypeStringModifier() const { return FTypeStringModifier; }
  void SetTypeStringModifier(const std::string& Value) { FTypeStringModifier = Value; }
  // The module's catalogue product, owned by the catalogue; null when the link found none.
  TACComponent* ModuleComponent() const { return FModuleComponent; }
  void SetModuleComponent(TACComponent* Value) { FModuleComponent = Value; }
  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(const std::string& Value) { FCodeNumber = Value; }
  std::string IDAndDescription() const { return FProductID + " " + FProductDescription; }

private:
  std::string FProductID;
  std::string FProductFamily;
  std::string FProductTypeStr;
  std::string FProductDescription;
  TModuleCode FModuleCode = mcXX;
  TVOQModuleImage FImageTop;
  TVOQModuleImage FImageBottom;
  TVOQAllowedArray FAllowedInPos{};
  TStringList FHousing;
  std::string FTypeStringModifier;
  TACComponent* FModuleComponent = nullptr;
  std::string FCodeNumber;
};

class TVOQDBModuleList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVOQDBModule& Items(int Index) const { return *FItems.at(Index); }
  TVOQDBModule& Add(std::unique_ptr<TVOQDBModule> AModule);
  void Clear() { FItems.clear(); }

  // Each answers the index of the first match, -1 when none; names are compared without regard to case.
  int IndexOfModule(const std::string& AModuleName) const;
  int IndexOfIDAndDescription(const std::string& AIDAndDescription) const;
  int IndexOfModuleCode(TModuleCode AModuleCode) const;
  int IndexOfModuleCodeInHouse(TModuleCode AModuleCode, const std::string& AHouseName) const;
  // The code number of the module in position 2 of a size-50 station (its filter is ordered apart);
  // empty for other stations, a blind cover, or when no module fits the house.
  std::string ModuleCodeNumber(const TTypeCode& ATypeCode) const;

private:
  std::vector<std::unique_ptr<TVOQDBModule>> FItems;
};

// One house product.
class TVOQDBHouse
{
public:
  const std::string& HouseName() const { return FHouseName; }
  void SetHouseName(const std::string& Value) { FHouseName = Value; }
  int NumPorts() const { return FNumPorts; }
  // Also chooses the house picture: four ports or six.
  void SetNumPorts(int Value);
  // Positions 1 ... FixedPorts carry a fixed module.
  int FixedPorts() const { return FFixedPorts; }
  void SetFixedPorts(int Value) { FFixedPorts = Value; }
  // Index 1 ... 6; std::out_of_range outside.
  const std::string& GetFixedModule(int Index) const;
  void SetFixedModule(int Index, const std::string& Value);
  TVOQHouseImage& HouseImage() { return FHouseImage; }
  const TVOQHouseImage& HouseImage() const { return FHouseImage; }
  // The house's catalogue product, owned by the catalogue.
  TACComponent* Component() const { return FComponent; }
  void SetComponent(TACComponent* Value) { FComponent = Value; }
  std::string HouseStr() const { return "VOQ"; }
  // The size the house name ends in ("VOQ SS 50" is 50); 0 when the trimmed name does not end in two
  // digits, a size no house has, so a damaged catalogue row matches nothing instead of stopping a load.
  int HouseSize() const;

private:
  std::string FHouseName;
  int FNumPorts = 0;
  int FFixedPorts = 0;
  std::array<std::string, MaxModuleIndex> FFixedModule;
  TVOQHouseImage FHouseImage;
  TACComponent* FComponent = nullptr;
};

class TVOQDBHouseList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVOQDBHouse& Items(int Index) const { return *FItems.at(Index); }
  TVOQDBHouse& Add(std::unique_ptr<TVOQDBHouse> AHouse);
  void Clear() { FItems.clear(); }
  // The first house of that name (letter case ignored) and port count; -1 when none.
  int IndexOfHouse(const std::string& AHouseName, int ANumPorts) const;

private:
  std::vector<std::unique_ptr<TVOQDBHouse>> FItems;
};

// One application code with the lines it is listed for.
class TVOQDBApplicationCode
{
public:
  TVOQApplicationCode ApplCode() const { return FApplCode; }
  void SetApplCode(TVOQApplicationCode Value) { FApplCode = Value; }
  // Every line counts as supported; the listed lines are read with GetStrictLineSupported.
  bool GetLineSupported(TLineType LineType) const { return true; }
  bool GetStrictLineSupported(TLineType LineType) const { return FLineSupported.at(LineType); }
  void SetLineSupported(TLineType LineType, bool Value) { FLineSupported.at(LineType) = Value; }
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value) { FDescription = Value; }
  int NumModules() const { return FNumModules; }
  void SetNumModules(int Value) { FNumModules = Value; }
  int ApplNumber() const { return FApplNumber; }
  void SetApplNumber(int Value) { FApplNumber = Value; }

private:
  TVOQApplicationCode FApplCode = ac1;
  std::array<bool, LineTypeCount> FLineSupported{};
  std::string FDescription;
  int FNumModules = 0;
  int FApplNumber = 0;
};

class TVOQDBApplicationCodeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVOQDBApplicationCode& Items(int Index) const { return *FItems.at(Index); }
  TVOQDBApplicationCode& Add(std::unique_ptr<TVOQDBApplicationCode> ACode);
  void Clear() { FItems.clear(); }
  int IndexOfApplCode(TVOQApplicationCode AApplCode) const;

private:
  std::vector<std::unique_ptr<TVOQDBApplicationCode>> FItems;
};

// One predefined station sold under a code number.
class TVOQDBPredefined : public TCopied<TVOQDBPredefined>
{
public:
  TVOQDBPredefined() = default;
  TVOQDBPredefined(const TVOQDBPredefined&) = delete;
  TVOQDBPredefined& operator=(const TVOQDBPredefined&) = delete;

  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(const std::string& Value) { FCodeNumber = Value; }
  const std::string& TypeString() const { return FTypeString; }
  void SetTypeString(const std::string& Value) { FTypeString = Value; }
  TTypeCode& TypeCode() { return FTypeCode; }
  const TTypeCode& TypeCode() const { return FTypeCode; }
  // The text of the type code. A text given to SetTypeCodeStr that does not parse is answered as it
  // was given: the fields a halted parse leaves would write another station's code, or none.
  std::string TypeCodeStr() const { return FUnparsedTypeCode ? *FUnparsedTypeCode : FTypeCode.TypeCode(); }
  void SetTypeCodeStr(const std::string& Value);
  // A row of the catalogue's application-code list, not owned.
  TVOQDBApplicationCode* AppCode() const { return FAppCode; }
  void SetAppCode(TVOQDBApplicationCode* Value) { FAppCode = Value; }
  int ImageIndex() const { return FImageIndex; }
  void SetImageIndex(int Value) { FImageIndex = Value; }
  // The lines the station is offered for as a quick selection.
  std::vector<TLineType>& QuickSelect() { return FQuickSelect; }
  const std::vector<TLineType>& QuickSelect() const { return FQuickSelect; }
  // The station's total flow coefficient, m3/h; no loader fills it.
  double KvTot() const { return FKvTot; }
  void SetKvTot(double Value) { FKvTot = Value; }

private:
  std::string FCodeNumber;
  std::string FTypeString;
  TTypeCode FTypeCode;
  std::optional<std::string> FUnparsedTypeCode;
  TVOQDBApplicationCode* FAppCode = nullptr;
  int FImageIndex = 0;
  std::vector<TLineType> FQuickSelect;
  double FKvTot = 0;

  friend class TFieldList;
  // Everything, copied only (StoredFields.h); the type code goes through its text.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TVOQDBPredefined>;

// One quick-select row, merged into its predefined station after the load.
class TVOQDBQuickSelect
{
public:
  const std::string& CodeNumber() const { return FCodeNumber; }
  void SetCodeNumber(const std::string& Value) { FCodeNumber = Value; }
  TLineType QuickSelect() const { return FQuickSelect; }
  void SetQuickSelect(TLineType Value) { FQuickSelect = Value; }

private:
  std::string FCodeNumber;
  TLineType FQuickSelect = ltNone;
};

class TVOQDBQuickSelectList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TVOQDBQuickSelect& Items(int Index) const { return *FItems.at(Index); }
  TVOQDBQuickSelect& Add(std::unique_ptr<TVOQDBQuickSelect> AQuickSelect);
  void Clear() { FItems.clear(); }

private:
  std::vector<std::unique_ptr<TVOQDBQuickSelect>> FItems;
};

// A list of predefined stations. A list that owns its stations takes them over with Add(unique_ptr);
// one that does not (a group, a quick selection, a query result) refers to stations owned elsewhere.
class TCustomVOQDBPredefinedList
{
public:
  explicit TCustomVOQDBPredefinedList(bool AOwnsObjects = false) : FOwnsObjects(AOwnsObjects) {}
  TCustomVOQDBPredefinedList(const TCustomVOQDBPredefinedList&) = delete;
  TCustomVOQDBPredefinedList& operator=(const TCustomVOQDBPredefinedList&) = delete;
  virtual ~TCustomVOQDBPredefinedList() = default;

  bool OwnsObjects() const { return FOwnsObjects; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TVOQDBPredefined& Items(int Index) const { return *FItems.at(Index); }
  // std::logic_error when the list does not own its stations.
  TVOQDBPredefined& Add(std::unique_ptr<TVOQDBPredefined> AItem);
  // std::logic_error when the list owns its stations: it could not free this one.
  void Add(TVOQDBPredefined* AItem);
  void Clear();

  // The first station whose code number (type string) equals the text, letter case ignored; -1.
  int IndexOfCodeNum(const std::string& ACodeNum) const;
  int IndexOfTypeString(const std::string& ATypeString) const;
  // By application code, then by KvTot, both ascending; stations that tie keep their order.
  void SortAppCodeKv();

private:
  bool FOwnsObjects;
  // Refers to the stations; FOwned keeps those the list owns.
  std::vector<TVOQDBPredefined*> FItems;
  std::vector<std::unique_ptr<TVOQDBPredefined>> FOwned;
};

// The predefined stations of one house, size and module count.
class TVOQPredefinedHouse
{
public:
  TVOQPredefinedHouse(const std::string& AHouseStr, int AHouseSize, int ANumModules);

  const std::string& HouseStr() const { return FHouseStr; }
  int HouseSize() const { return FHouseSize; }
  int NumModules() const { return FNumModules; }
  TCustomVOQDBPredefinedList& Solutions() { return FSolutions; }
  const TCustomVOQDBPredefinedList& Solutions() const { return FSolutions; }
  // Clears Results, then adds in group order every station with exactly that connection and application.
  void GetSolutions(int ConnectionSize, TVOQConnectionType ConnectionType, TVOQApplicationCode ApplicationCode,
                    TCustomVOQDBPredefinedList& Results) const;

private:
  std::string FHouseStr;
  int FHouseSize;
  int FNumModules;
  TCustomVOQDBPredefinedList FSolutions;
};

class TVOQDBPredefinedList : public TCustomVOQDBPredefinedList
{
public:
  explicit TVOQDBPredefinedList(bool AOwnsObjects);

  int PredefinedHouseCount() const { return static_cast<int>(FPredefinedHouses.size()); }
  TVOQPredefinedHouse& PredefinedHouses(int Index) const { return *FPredefinedHouses.at(Index); }
  TCustomVOQDBPredefinedList& GetQuickSelectModules(TLineType LineType) { return FQuickSelectModules.at(LineType); }
  const TCustomVOQDBPredefinedList& GetQuickSelectModules(TLineType LineType) const
  {
    return FQuickSelectModules.at(LineType);
  }

  // Files every station into its house group (groups in order of first appearance) and into the
  // quick-select lists of its lines, after the quick-select rows were merged. Groups and lists are
  // made anew, so calling it again after a change of the stations gives their current state.
  void PrepareFiltering();
  // Clears Results; fills it from the first group whose house string and size make AHouseName
  // (letter case ignored) and whose module count is ANumModules. The group names carry no " SS ", so
  // a stainless-steel house name finds none.
  void GetSolutions(const std::string& AHouseName, int ANumModules, int AConnectionSize,
                    TVOQConnectionType AConnectionType, TVOQApplicationCode AApplicationCode,
                    TCustomVOQDBPredefinedList& Results) const;
  // The predefined station of a station's type code: house, size, module count, connection and the
  // module codes of positions 1 ... module count equal; without StrictCheck position 2 of a size-50
  // station (its filter) is not compared. The first match whose application code is listed in
  // AppCodes is answered at once with ValidAppCode set; otherwise the last match, or -1.
  int IndexOfTypeCode(const TTypeCode& ACode, TLineType ALineType, const TVOQDBApplicationCodeList& AppCodes,
                      bool& ValidAppCode, bool StrictCheck) const;

private:
  // Destroyed before the stations the base may own.
  std::vector<std::unique_ptr<TVOQPredefinedHouse>> FPredefinedHouses;
  std::array<TCustomVOQDBPredefinedList, LineTypeCount> FQuickSelectModules;
};

}  // namespace trellisor
