#pragma once
// What a valve station remembers per module position: the kind of module chosen there (its module
// category), how far that module is open, and the fixed-pressure-drop settings of its control module
// (TVOQPersistent); a favourite, a named and stored station configuration to rebuild a station from
// (TVOQFavorite); and, per position, the catalogue modules that fit the current house, sorted into the
// twelve module categories (TVOQCategoriesInModule).
//
// The category lists are filled from the valve catalogue the caller passes, the station's own
// (valves/station/VOQCatalogue.h); without one they stay empty.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/FunctionCodes.h"
#include "foundation/storage/StoredFields.h"
#include "valves/station/TypeCode.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;
class TInfoCode;
class TVOQCatalogue;
class TVOQDBHouse;
class TVOQDBModule;

inline constexpr int VOQModuleCategoryCount = mcFixedCover + 1;

// The 25 lines in which an expansion category is offered and a station looks for its expansion module.
bool IsExpansionLineType(TLineType ALineType);
bool IsExpansionCategory(TVOQModuleCategory ACategory);

// Opening degree per module position 1 ... 6 (index 0 is position 1), 0 ... 1.
using TVOQOpeningDegrees = std::array<double, MaxModuleIndex>;

// A new one holds mcControlValve and opening 0 at every position and no fixed pressure drop; one loaded
// from a storage without these keys holds opening 1.0 and a fixed value of 20000 instead.
class TVOQPersistent : public TStored<TVOQPersistent>
{
public:
  // Index 1 ... 6; std::out_of_range outside.
  TVOQModuleCategory GetModuleCategory(int Index) const;
  void SetModuleCategory(int Index, TVOQModuleCategory Value);
  double GetModuleOD(int Index) const;
  void SetModuleOD(int Index, double Value);
  bool FixedDP() const { return FFixedDP; }
  void SetFixedDP(bool Value) { FFixedDP = Value; }
  // Pa for cvsFixedPressureDrop, K for cvsFixedSatTempDrop.
  double FixedDPValueSI() const { return FFixedDPValueSI; }
  void SetFixedDPValueSI(double Value) { FFixedDPValueSI = Value; }
  TControlValveSelectionType FixedDPSetting() const { return FFixedDPSetting; }
  void SetFixedDPSetting(TControlValveSelectionType Value) { FFixedDPSetting = Value; }

private:
  std::array<TVOQModuleCategory, MaxModuleIndex> FModuleCategory{};
  TVOQOpeningDegrees FOpeningDegree{};
  bool FFixedDP = false;
  double FFixedDPValueSI = 0;
  TControlValveSelectionType FFixedDPSetting = cvsNone;

  friend class TFieldList;
  // Key + "_Category_1" ... "_Category_6" and Key + "_FixedDPSetting" by member name (with "_str"
  // appended), Key + "_Opening_1" ... "_Opening_6", Key + "_FixedDP", Key + "_FixedDPValueSI"; here
  // for the station that holds these settings as one member of its own list. A copy makes an opening
  // that is negative or not a number 0 (AfterAssign).
  template <class V>
  static void Fields(V&& Field)
  {
    for (std::size_t i = 0; i < MaxModuleIndex; ++i) {
      const std::string position = std::to_string(i + 1);
      Field(
        "_Category_" + position, [i](auto& P) -> auto& { return P.FModuleCategory[i]; }, mcControlValve);
      Field(
        "_Opening_" + position, [i](auto& P) -> auto& { return P.FOpeningDegree[i]; }, 1.0);
    }
    Field("_FixedDP", &TVOQPersistent::FFixedDP, false);
    Field("_FixedDPValueSI", &TVOQPersistent::FFixedDPValueSI, 20000.0);
    Field("_FixedDPSetting", &TVOQPersistent::FFixedDPSetting, cvsNone);
  }
  void AfterAssign(const TVOQPersistent& Source);
};

extern template class TStored<TVOQPersistent>;

// A named station configuration: type code, line and the persistent settings. A station rebuilt from
// it (TVOQValve::SetModulesFromFavorite) takes its type code and module categories only; the openings
// and fixed-pressure-drop settings are stored with it for the one who made it.
class TVOQFavorite : public TStored<TVOQFavorite>
{
public:
  explicit TVOQFavorite(TLineType ALineType = ltNone) : FLineType(ALineType) {}

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  // The type-code text.
  const std::string& TypeCode() const { return FTypeCode; }
  void SetTypeCode(const std::string& Value) { FTypeCode = Value; }
  TLineType LineType() const { return FLineType; }
  void SetLineType(TLineType Value) { FLineType = Value; }
  TVOQPersistent& VOQPersistent() { return FVOQPersistent; }
  const TVOQPersistent& VOQPersistent() const { return FVOQPersistent; }

  TVOQModuleCategory ModuleCategory(int Index) const { return FVOQPersistent.GetModuleCategory(Index); }
  void SetModuleCategory(int Index, TVOQModuleCategory Value) { FVOQPersistent.SetModuleCategory(Index, Value); }
  double ModuleOD(int Index) const { return FVOQPersistent.GetModuleOD(Index); }
  void SetModuleOD(int Index, double Value) { FVOQPersistent.SetModuleOD(Index, Value); }
  bool FixedDP() const { return FVOQPersistent.FixedDP(); }
  void SetFixedDP(bool Value) { FVOQPersistent.SetFixedDP(Value); }
  double FixedDPValueSI() const { return FVOQPersistent.FixedDPValueSI(); }
  void SetFixedDPValueSI(double Value) { FVOQPersistent.SetFixedDPValueSI(Value); }
  TControlValveSelectionType FixedDPSetting() const { return FVOQPersistent.FixedDPSetting(); }
  void SetFixedDPSetting(TControlValveSelectionType Value) { FVOQPersistent.SetFixedDPSetting(Value); }

  // Opening 1.0 at all six positions.
  void OpenSolenoidValves();

private:
  std::string FName;
  std::string FTypeCode;
  TLineType FLineType;
  TVOQPersistent FVOQPersistent;

  friend class TFieldList;
  // Key + "_Name", Key + "_TypeCode", Key + "_LineType" (by member name, "_str" appended), then the
  // persistent settings under the same Key.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TVOQFavorite>;

// The catalogue modules of one category at one position; the modules belong to the catalogue.
class TVOQCategory
{
public:
  explicit TVOQCategory(TVOQModuleCategory ACategory);

  TVOQModuleCategory Category() const { return FCategory; }
  TACComponentSelectionType CompSelType() const { return FCompSelType; }
  // The display name of the category's header function code.
  std::string CategoryHeader() const;
  TACComponentFunction HeaderCode() const { return FHeaderCode; }
  // A module belongs here when its product supports one of these codes.
  const std::vector<int>& SupportsFuncArray() const { return FSupportsFuncArray; }
  // Not owned.
  std::vector<TVOQDBModule*>& Modules() { return FModules; }
  const std::vector<TVOQDBModule*>& Modules() const { return FModules; }

  // The first module of that code; -1 when none.
  int IndexOfModuleCode(TModuleCode ACode) const;
  // The first module of that product ID, letter case ignored; -1 when none.
  int IndexOfProductID(const std::string& AProductID) const;

private:
  TVOQModuleCategory FCategory;
  TACComponentSelectionType FCompSelType;
  TACComponentFunction FHeaderCode;
  std::vector<int> FSupportsFuncArray;
  std::vector<TVOQDBModule*> FModules;
};

// An optional filter on catalogue modules by the info code of their product.
using TModuleValidator = std::function<bool(const TInfoCode& AInfoCode)>;

// The category a module code belongs to at a position that is, or is not, the station's control or
// expansion position. A blind cover (also for a code outside the 44) sets AModuleCode to mcBX.
TVOQModuleCategory ModuleCodeToCategory(TModuleCode& AModuleCode, bool IsControl, bool IsExpansion);

// The twelve categories of one module position and the module selected there.
class TVOQCategoriesInModule
{
public:
  // Position 1 ... 6; std::out_of_range outside.
  explicit TVOQCategoriesInModule(int AModulePos);

  const TVOQCategory& CategoryList(TVOQModuleCategory ACategory) const { return *FCategoryList.at(ACategory); }
  int ModulePos() const { return FModulePos; }
  TVOQModuleCategory SelectedCategory() const { return FSelectedCategory; }
  void SetSelectedCategory(TVOQModuleCategory Value) { FSelectedCategory = Value; }
  // Index into the selected category's modules.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int Value) { FItemIndex = Value; }
  // The position carries a fixed module of the house.
  bool FixedModule() const { return FFixedModule; }
  // Null when ItemIndex is outside the selected category's modules.
  TVOQDBModule* SelectedModule() const;
  TACComponentSelectionType SelectedCompSelType() const { return CategoryList(FSelectedCategory).CompSelType(); }

  // Refills the categories with the modules of ACatalogue allowed at this position of CurHouse (and
  // accepted by ValidModule when given); without a catalogue (null) they stay empty. A module whose
  // product the catalogue did not find is left out: neither its functions nor its info code can be
  // read. The expansion categories stay empty unless LineType is ltNone or an expansion line. A
  // position beyond the house's ports gets no modules.
  void UpdateHouse(const TVOQCatalogue* ACatalogue, const TVOQDBHouse& CurHouse, TLineType LineType,
                   const TModuleValidator& ValidModule = {});
  // Selects the category of Value (ModuleCodeToCategory) and its first module of that code; false, with
  // the blind cover and ItemIndex 0, when there is none.
  bool SetSelectedModuleCode(TModuleCode Value, bool IsControl, bool IsExpansion, TLineType LineType);
  // Selects ACategory and its first module of AModuleCode; false, with the blind cover and ItemIndex 0,
  // when there is none.
  bool SetSelectedModuleCategory(TVOQModuleCategory ACategory, TModuleCode AModuleCode, TLineType LineType);

private:
  std::array<std::unique_ptr<TVOQCategory>, VOQModuleCategoryCount> FCategoryList;
  int FModulePos;
  TVOQModuleCategory FSelectedCategory = mcControlValve;
  int FItemIndex = 0;
  bool FFixedModule = false;
};

}  // namespace trellisor
