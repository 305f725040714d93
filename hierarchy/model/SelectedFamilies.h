#pragma once
// The selection types of the valve and line-component catalogue, each with its heading, tab caption,
// function codes and the product families a user may tick. The hierarchy reads only the headings
// (they name its function categories); the rest keeps the selection view's model whole.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/FunctionCodes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

class TACComponent;
class TDataStorage;
class TUserSettings;

// What the selection types ask of the valve catalogue; the catalogue answers through an adapter.
// The list is made before any catalogue is loaded, so it may have none.
class TACFamilyCatalogue
{
public:
  virtual ~TACFamilyCatalogue() = default;
  // (family name, relevant function code) pairs of the codes, code by code in order, from the
  // multi-function index when Multi is set, else from the main index.
  virtual std::vector<std::pair<std::string, TACComponentFunction>>
  FamiliesInFuncCodes(const TComponentFunctionList& Codes, bool Multi) const = 0;
  // Whether the family's usage record files it as commercial, as industrial (letter case ignored).
  virtual bool IsCommercial(const std::string& Family) const = 0;
  virtual bool IsIndustrial(const std::string& Family) const = 0;
  // The catalogue's products of the family under the code, unsorted; they belong to the catalogue.
  virtual std::vector<const TACComponent*> Components(TACComponentFunction Code, const std::string& Family) const = 0;
};

// ciIndustrial when the family is not commercial, ciCommercial when it is commercial only, ciBoth
// when it is both. Without a catalogue no family is commercial.
TCommercialIndustrial CommercialIndustrial(const TACFamilyCatalogue* Catalogue, const std::string& FamilyName);

class TACSelectedFamily
{
public:
  std::string FamilyName;
  bool Selected = false;
  bool PrefVisible = true;
  TACComponentFunction FuncCode = 0;
};

class TACSelectedFamilies
{
public:
  TACSelectedFamilies(const std::string& AHeader, const std::string& ATabCaption);

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range for an index outside the list.
  TACSelectedFamily& Items(int Index) const;
  TACSelectedFamily& Add(const std::string& AFamilyName, TACComponentFunction AFuncCode, bool ASelected);

  // Families the user sees (PrefVisible) must agree in Selected with the family at the same index of
  // ASelComps. A list with fewer families than this one is unequal.
  bool IsEqual(const TACSelectedFamilies& ASelComps) const;
  // Takes Selected from the family at the same index of ASelComps, where it has one.
  void Assign(const TACSelectedFamilies& ASelComps);
  // One Boolean per family: key the family name, value Selected; missing keys load as selected.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section);

  TComponentFunctionList& ComponentFunctions() { return FComponentFunctions; }
  const TComponentFunctionList& ComponentFunctions() const { return FComponentFunctions; }
  const std::string& Header() const { return FHeader; }
  void SetHeader(const std::string& Value) { FHeader = Value; }
  const std::string& TabCaption() const { return FTabCaption; }
  void SetTabCaption(const std::string& Value) { FTabCaption = Value; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value) { FVisible = Value; }

private:
  std::vector<std::unique_ptr<TACSelectedFamily>> FItems;
  TComponentFunctionList FComponentFunctions;
  std::string FHeader;
  std::string FTabCaption;
  bool FVisible = false;
};

// The 26 selection types from stControlValve to stMiscComponents.
inline constexpr TACComponentSelectionType LastSelectionType = stMiscComponents;
inline constexpr int SelectionTypeCount = LastSelectionType + 1;

class TACSelectedFamiliesList
{
public:
  // Neither pointer is owned; both may be null (no catalogue loaded, no user settings): the family
  // lists are then empty and every info code counts as valid.
  explicit TACSelectedFamiliesList(const TACFamilyCatalogue* Catalogue = nullptr,
                                   const TUserSettings* UserSettings = nullptr);
  TACSelectedFamiliesList(const TACSelectedFamiliesList&) = delete;
  TACSelectedFamiliesList& operator=(const TACSelectedFamiliesList&) = delete;

  // Raises std::out_of_range for a type after stMiscComponents.
  TACSelectedFamilies& GetItems(TACComponentSelectionType Index) const;
  // Sets heading and tab caption of every type but stMiscComponents again in the current language.
  void Retranslate();
  void Assign(const TACSelectedFamiliesList& ASelList);
  // Visible types other than stMultifunction and stPiping must be equal.
  bool IsEqual(const TACSelectedFamiliesList& ASelList) const;
  // Each type in the section Section + "_" + its index.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section);
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const;
  // Whether the type has anything to select, and for whom (commercial, industrial or both).
  bool HasComponents(TACComponentSelectionType Index, TCommercialIndustrial& ComIn) const;
  // Selects the families of every type that serve ComIn.
  void SetIndustialCommercial(TCommercialIndustrial ComIn);

private:
  void AddSelectionType(TACComponentSelectionType Index, const std::vector<int>& Codes, const std::string& Header,
                        const std::string& TabCaption);

  const TACFamilyCatalogue* FCatalogue;
  const TUserSettings* FUserSettings;
  std::vector<std::unique_ptr<TACSelectedFamilies>> FComponentSelectionTypes;
};

}  // namespace trellisor
