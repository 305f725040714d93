/*
 * Sorts catalogue modules into categories for one module position and keeps the category, opening
 * and fixed-pressure-drop settings chosen per position. UpdateHouse fills the lists of a position,
 * and a selection by module code or by category comes after it, because it searches the lists as
 * they then stand. The selection is held as a category plus an index, which SelectedModule turns
 * into a pointer or null. The settings, and the favourite that wraps them, are stored through
 * their field lists. Positions count from 1 for callers and from 0 in the arrays.
 */
#include "valves/station/VOQFavorites.h"

#include "foundation/components/ACComponent.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"
#include "valves/station/VOQCatalogue.h"
#include "valves/station/VOQDBPredefined.h"

#include <cmath>
#include <string>

namespace trellisor {

namespace {

// Position 1 gives array index 0 and position 6 gives 5. The check runs before the subtraction, so
// position 0 throws instead of wrapping round to a huge std::size_t.
std::size_t Position(int Index)
{
  CheckModuleIndex(Index);
  return static_cast<std::size_t>(Index - 1);
}

struct TCategoryDefinition
{
  TACComponentSelectionType CompSelType;
  TACComponentFunction HeaderCode;
  std::vector<int> SupportsFuncArray;
};

// In the order of TVOQModuleCategory.
const TCategoryDefinition& CategoryDefinition(TVOQModuleCategory ACategory)
{
  // The enumerator's value is the row number, so a category added or moved in the enumeration
  // needs the same change here; at() throws for a value past the last row. The third entry decides
  // membership: the electronic row takes products that support 403 or 404, while its header uses
  // 404 alone.
  static const std::array<TCategoryDefinition, VOQModuleCategoryCount> Definitions = {{
    {stControlValve, 300, {300}},
    {stSolenoidValve, 100, {100}},
    {stCheckValve, 200, {200}},
    {stStopValve, 1000, {1000}},
    {stExpansionElectronic, 404, {403, 404}},
    {stExpansionManual, 401, {401}},
    {stExpansionFloat, 405, {405}},
    {stFilterStrainer, 1400, {1400}},
    {stBlindCover, 503, {503}},
    {stWeldingModule, 504, {504}},
    {stManualOpening, 502, {502}},
    {stFixedCover, 506, {506}},
  }};
  return Definitions.at(static_cast<std::size_t>(ACategory));
}

}  // namespace

bool IsExpansionLineType(TLineType ALineType)
{
  switch (ALineType) {
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidLine:
    case ltIntTwoPhaseLine:
    case ltIntHotgasBypassInLine:
    case ltHotgasBypassLine:
    case ltIntHotgasBypassOutLine:
    case ltTCGascoolerOutLine:
    case ltTCIntHPValveInLine:
    case ltTCReceiverInLine:
    case ltTCIntHPValveOutLine:
    case ltTCIntBPValveInLine:
    case ltTCBypassLine:
    case ltTCIntBPValveOutLine:
    case ltTCLiquidLineMT:
    case ltTCIntTwoPhaseLineMT:
    case ltTCIntLiquidIHXInLineLT:
    case ltTCIntLiquidIHXOutLineLT:
    case ltTCLiquidLineLT:
    case ltTCIntTwoPhaseLineLT:
    case ltCommonHGDefrostIntInLine:
    case ltCommonHGDefrostLine:
    case ltCommonHGDefrostIntOutLine:
    case ltHGDefIntDrainInLine:
    case ltHGDefrostDrainLine:
    case ltHGDefIntDrainOutLine: return true;
    default: return false;
  }
}

bool IsExpansionCategory(TVOQModuleCategory ACategory)
{
  return ACategory == mcExpansionElectronic || ACategory == mcExpansionManual || ACategory == mcExpansionFloat;
}

// ---- TVOQPersistent ----------------------------------------------------------------------------

TVOQModuleCategory TVOQPersistent::GetModuleCategory(int Index) const { return FModuleCategory[Position(Index)]; }

void TVOQPersistent::SetModuleCategory(int Index, TVOQModuleCategory Value)
{
  FModuleCategory[Position(Index)] = Value;
}

double TVOQPersistent::GetModuleOD(int Index) const { return FOpeningDegree[Position(Index)]; }

void TVOQPersistent::SetModuleOD(int Index, double Value) { FOpeningDegree[Position(Index)] = Value; }

template class TStored<TVOQPersistent>;

void TVOQPersistent::AfterAssign(const TVOQPersistent&)
{
  // LessOrNaN also catches a value that is not a number, which a plain comparison with 0 would let
  // through. So -0.2 and NaN become 0, while 0.4 stays; there is no upper limit here.
  for (double& degree : FOpeningDegree)
    if (LessOrNaN(degree, 0))
      degree = 0;
}

// ---- TVOQFavorite ------------------------------------------------------------------------------

void TVOQFavorite::OpenSolenoidValves()
{
  for (int i = 1; i <= MaxModuleIndex; ++i)
    FVOQPersistent.SetModuleOD(i, 1.0);
}

template <class V>
void TVOQFavorite::Fields(V&& Field)
{
  Field("_Name", &TVOQFavorite::FName, "");
  Field("_TypeCode", &TVOQFavorite::FTypeCode, "");
  Field("_LineType", &TVOQFavorite::FLineType, ltNone);
  // The empty suffix puts the settings directly under the favourite's own Key, so the first
  // opening is stored as Key + "_Opening_1". The names of the settings must therefore stay
  // different from the three above.
  Field("", &TVOQFavorite::FVOQPersistent);
}

template class TStored<TVOQFavorite>;

// ---- TVOQCategory ------------------------------------------------------------------------------

TVOQCategory::TVOQCategory(TVOQModuleCategory ACategory)
  : FCategory(ACategory), FCompSelType(CategoryDefinition(ACategory).CompSelType),
    FHeaderCode(CategoryDefinition(ACategory).HeaderCode),
    FSupportsFuncArray(CategoryDefinition(ACategory).SupportsFuncArray)
{}

std::string TVOQCategory::CategoryHeader() const { return CompFuncToStr(FHeaderCode); }

int TVOQCategory::IndexOfModuleCode(TModuleCode ACode) const
{
  for (std::size_t i = 0; i < FModules.size(); ++i)
    if (FModules[i]->ModuleCode() == ACode)
      return static_cast<int>(i);
  return -1;
}

int TVOQCategory::IndexOfProductID(const std::string& AProductID) const
{
  for (std::size_t i = 0; i < FModules.size(); ++i)
    if (SameText(FModules[i]->ProductID(), AProductID))
      return static_cast<int>(i);
  return -1;
}

// ---- module codes ------------------------------------------------------------------------------

TVOQModuleCategory ModuleCodeToCategory(TModuleCode& AModuleCode, bool IsControl, bool IsExpansion)
{
  // Expansion is tested before control. MA is an electronic expansion module at the expansion
  // position, a control valve at the control position and a solenoid valve anywhere else. RA and
  // RB ignore IsControl: away from the expansion position they are control valves.
  switch (AModuleCode) {
    case mcAX: return IsExpansion ? mcExpansionElectronic : mcSolenoidValve;
    case mcCX:
    case mcC1:
    case mcNX:
    case mcN1: return mcCheckValve;
    case mcEX:
    case mcEH:
    case mcIX:
    case mcH1:
    case mcH2:
    case mcH3:
    case mcI1:
    case mcI2:
    case mcI3:
    case mcI4: return mcSolenoidValve;
    case mcFX:
    case mcFY:
    case mcF7:
    case mcFE:
    case mcF1:
    case mcF2:
    case mcF5:
    case mcF6: return mcFilterStrainer;
    case mcOX: return mcManualOpening;
    case mcRA:
    case mcRB: return IsExpansion ? mcExpansionManual : mcControlValve;
    case mcSX:
    case mcSY: return mcStopValve;
    case mcW1:
    case mcW2: return mcWeldingModule;
    case mcMA:
    case mcM1:
    case mcMB:
    case mcM2:
    case mcMC: return IsExpansion ? mcExpansionElectronic : IsControl ? mcControlValve : mcSolenoidValve;
    case mcG1:
    case mcG2:
    case mcG3:
    case mcG4: return mcControlValve;
    case mcD1:
    case mcD2: return mcExpansionFloat;
    case mcXB: return mcFixedCover;
    // Rewriting the caller's code matters to SetSelectedModuleCode, which then searches the blind
    // covers for mcBX and not for the code that led here.
    default:
      // mcXX, mcBX and any value outside the codes.
      AModuleCode = mcBX;
      return mcBlindCover;
  }
}

// ---- TVOQCategoriesInModule --------------------------------------------------------------------

TVOQCategoriesInModule::TVOQCategoriesInModule(int AModulePos) : FModulePos(AModulePos)
{
  CheckModuleIndex(AModulePos);
  for (int c = 0; c < VOQModuleCategoryCount; ++c)
    FCategoryList[static_cast<std::size_t>(c)] = std::make_unique<TVOQCategory>(static_cast<TVOQModuleCategory>(c));
}

TVOQDBModule* TVOQCategoriesInModule::SelectedModule() const
{
  const std::vector<TVOQDBModule*>& modules = CategoryList(FSelectedCategory).Modules();
  // The index can be -1 after UpdateHouse found no list with the fixed module, or 0 while the
  // selected list is empty; both give null.
  if (FItemIndex < 0 || FItemIndex >= static_cast<int>(modules.size()))
    return nullptr;
  return modules[static_cast<std::size_t>(FItemIndex)];
}

void TVOQCategoriesInModule::UpdateHouse(const TVOQCatalogue* ACatalogue, const TVOQDBHouse& CurHouse,
                                         TLineType LineType, const TModuleValidator& ValidModule)
{
  for (auto& category : FCategoryList)
    category->Modules().clear();
  FFixedModule = false;
  // The lists are already empty here, but the former category and index stay as they were, so
  // SelectedModule gives null.
  if (CurHouse.NumPorts() < FModulePos)
    return;

  const bool expansionOffered = LineType == ltNone || IsExpansionLineType(LineType);
  if (ACatalogue) {
    const TVOQDBModuleList& modules = ACatalogue->VOQModules();
    for (int m = 0; m < modules.Count(); ++m) {
      TVOQDBModule& module = modules.Items(m);
      const TACComponent* product = module.ModuleComponent();
      if (!product)
        continue;
      if (ValidModule && !ValidModule(product->InfoCode()))
        continue;
      if (!module.GetAllowedInPos(FModulePos) || !module.AllowedInHouse(CurHouse.HouseName()))
        continue;
      // A product can enter several categories when it supports codes of each. The break leaves
      // the loop over codes only, so a product that supports both 403 and 404 is listed once in
      // the electronic category.
      for (auto& category : FCategoryList) {
        if (IsExpansionCategory(category->Category()) && !expansionOffered)
          continue;
        for (const int code : category->SupportsFuncArray())
          if (product->SupportsFunction(code)) {
            category->Modules().push_back(&module);
            break;
          }
      }
      // A selection made before the refill would point into lists with new contents, so it goes
      // back to the first blind cover.
      FSelectedCategory = mcBlindCover;
      FItemIndex = 0;
    }
  }

  // Fixed ports are counted from position 1: with FixedPorts() 2, positions 1 and 2 carry a fixed
  // module and position 3 does not. The search stops at the first category that lists the product;
  // when none does, FItemIndex is left at -1.
  if (CurHouse.FixedPorts() >= FModulePos) {
    FFixedModule = true;
    const std::string& fixed = CurHouse.GetFixedModule(FModulePos);
    for (auto& category : FCategoryList) {
      FItemIndex = category->IndexOfProductID(fixed);
      if (FItemIndex >= 0) {
        FSelectedCategory = category->Category();
        break;
      }
    }
  }
}

bool TVOQCategoriesInModule::SetSelectedModuleCode(TModuleCode Value, bool IsControl, bool IsExpansion, TLineType)
{
  FSelectedCategory = ModuleCodeToCategory(Value, IsControl, IsExpansion);
  FItemIndex = CategoryList(FSelectedCategory).IndexOfModuleCode(Value);
  if (FItemIndex >= 0)
    return true;
  // Index 0 does not promise a module: with no blind cover in the list SelectedModule still gives
  // null, and the station then leaves the position out of its line.
  FSelectedCategory = mcBlindCover;
  FItemIndex = 0;
  return false;
}

bool TVOQCategoriesInModule::SetSelectedModuleCategory(TVOQModuleCategory ACategory, TModuleCode AModuleCode, TLineType)
{
  FSelectedCategory = ACategory;
  FItemIndex = CategoryList(FSelectedCategory).IndexOfModuleCode(AModuleCode);
  if (FItemIndex >= 0)
    return true;
  FSelectedCategory = mcBlindCover;
  FItemIndex = 0;
  return false;
}

}  // namespace trellisor
