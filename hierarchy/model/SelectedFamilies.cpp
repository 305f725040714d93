/*
 * Builds one family list per selection type from a fixed table and the catalogue, then lets
 * callers tick, compare, store and query the lists. The constructor walks the table once and puts
 * each list in the vector slot of its selection type; later calls reach it by that index, so two
 * objects are always compared and copied slot by slot and family by family. The state users change
 * is the Selected flag of each family, which starts as true. Headings and captions are fixed text
 * in the language current when they were set, so a change of language needs a call of Retranslate.
 */
#include "hierarchy/model/SelectedFamilies.h"

#include "hierarchy/model/UserSettings.h"

#include "foundation/components/ACComponent.h"
#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "productdb/catalogue/HeaderTexts.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace trellisor {

namespace {

// Each selection type from 0 to SelectionTypeCount - 1 needs a row here: a type without one would
// leave a null slot that GetItems dereferences.
struct TSelectionTypeRow
{
  TACComponentSelectionType Type;
  // The heading is the header text of this code, or, when it is 0, HeaderText in the user's language.
  int HeaderCode;
  std::string_view HeaderText;
  // Shown in the user's language; empty: the heading itself.
  std::string_view TabCaption;
  // The order counts: the catalogue answers code by code, so it decides the index of each family,
  // by which IsEqual and Assign pair two lists. A code may stand in several rows, as 1601 does.
  std::vector<int> Codes;
};

const std::vector<TSelectionTypeRow>& SelectionTypeRows()
{
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<TSelectionTypeRow> Rows = {
    {stControlValve, 300, "", "Control valve", {300, 1601, 1602}},
    {stSolenoidValve, 100, "", "Solenoid valve", {100}},
    {stCheckValve, 200, "", "Check valve", {200}},
    {stStopValve, 1000, "", "Stop valve", {1000}},
    {stMultifunction, 500, "", "VOQ", {500}},
    {stWaterValve, 6000, "", "Water valve", {6000}},
    {stSafetyValve, 5000, "", "Safety relief valve", {5000}},
    {stExpansionElectronic, 0, "Electronic expansion valves", "Electronic expansion valve", {403, 404}},
    {stExpansionThermostatic, 402, "", "TXV", {402}},
    {stExpansionManual, 401, "", "Manual expansion valve", {401}},
    {stExpansionFloat, 405, "", "Expansion float", {405}},
    {stFilterStrainer, 1400, "", "Filter", {1400}},
    {stFilterDrier, 1200, "", "Filter drier", {1200}},
    {stBurnOutFilter, 1300, "", "Burnout filter", {1300}},
    {stSightGlass, 1100, "", "Sight glass", {1100}},
    {stPiping, 0, "Piping", "Piping", {2101, 2102, 2201, 2202, 2203, 2204, 2298, 2299, 2601, 2602, 2701, 2702, 2703,
                                       2704, 2748, 2749, 3101, 3102, 3201, 3202, 3203, 3204, 3248, 3249, 3901}},
    {stInternalHX, 4000, "", "Internal HX", {4000}},
    {stDistributer, 900, "", "Distributer", {900}},
    {stTCHighPressure, 0, "Transcritical high pressure valves", "High pressure valve", {1501}},
    {stTCGasBypass, 0, "Transcritical gas bypass valves", "Gas bypass valve", {1502}},
    {stCstInletPressure, 0, "Constant inlet pressure valves", "Constant inlet pressure valve", {1601}},
    {stCstOutletPressure, 0, "Constant outlet pressure valves", "Constant outlet pressure valve", {1602}},
    {stCstDiffPressure, 0, "Constant pressure difference valves", "Constant pressure difference valve", {1603}},
    {stConstantDP, 4100, "", "Constant DP", {4100}},
    {stEjector, 4300, "", "Ejector", {4300}},
    {stMiscComponents, 4200, "", "", {4203}},
  };
  return Rows;
}

// The check valve row has code 200 and gets that function's header text; the piping row has code 0
// and gets "Piping" translated.
std::string RowHeader(const TSelectionTypeRow& Row)
{
  return Row.HeaderCode != 0 ? CompFuncToHeaderText(static_cast<TACComponentFunction>(Row.HeaderCode))
                             : TranslateText(Row.HeaderText);
}

std::string RowTabCaption(const TSelectionTypeRow& Row, const std::string& Header)
{
  // Only the stMiscComponents row has no caption and so shows its heading twice.
  return Row.TabCaption.empty() ? Header : TranslateText(Row.TabCaption);
}

}  // namespace

TCommercialIndustrial CommercialIndustrial(const TACFamilyCatalogue* Catalogue, const std::string& FamilyName)
{
  // Commercial use is asked first, so a family filed under neither use counts as industrial. The
  // null test must stay in front of the call.
  if (Catalogue == nullptr || !Catalogue->IsCommercial(FamilyName))
    return ciIndustrial;
  return Catalogue->IsIndustrial(FamilyName) ? ciBoth : ciCommercial;
}

// ---- TACSelectedFamilies --------------------------------------------------------------------------

TACSelectedFamilies::TACSelectedFamilies(const std::string& AHeader, const std::string& ATabCaption)
  : FHeader(AHeader), FTabCaption(ATabCaption)
{}

TACSelectedFamily& TACSelectedFamilies::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("List index out of bounds (" + IntToStr(Index) + ")");
  // The family lives on the heap, so the reference stays valid when a later Add makes the vector
  // grow.
  return *FItems[Index];
}

// Names are not checked for duplicates: a family found under two codes gets two entries, each with
// its own tick. PrefVisible keeps its default, true.
TACSelectedFamily& TACSelectedFamilies::Add(const std::string& AFamilyName, TACComponentFunction AFuncCode,
                                            bool ASelected)
{
  auto Family = std::make_unique<TACSelectedFamily>();
  Family->FamilyName = AFamilyName;
  Family->FuncCode = AFuncCode;
  Family->Selected = ASelected;
  FItems.push_back(std::move(Family));
  return *FItems.back();
}

// The comparison is one-sided: with 2 families here and 3 there the third is ignored, while 3 here
// and 2 there is unequal. Only this list's PrefVisible counts, and names are not compared.
bool TACSelectedFamilies::IsEqual(const TACSelectedFamilies& ASelComps) const
{
  if (ASelComps.Count() < Count())
    return false;
  for (int I = 0; I < Count(); ++I)
    if (FItems[I]->PrefVisible && FItems[I]->Selected != ASelComps.FItems[I]->Selected)
      return false;
  return true;
}

void TACSelectedFamilies::Assign(const TACSelectedFamilies& ASelComps)
{
  // With 5 families here and 3 there, the first three ticks are copied and the last two stay as
  // they are.
  const int Common = std::min(Count(), ASelComps.Count());
  for (int I = 0; I < Common; ++I)
    FItems[I]->Selected = ASelComps.FItems[I]->Selected;
}

// Hidden families are written too. Entries of the same name share one key within the section.
void TACSelectedFamilies::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
{
  for (const auto& Family : FItems)
    AStorage.WriteBool(Section, Family->FamilyName, Family->Selected);
}

void TACSelectedFamilies::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
{
  // The default true matches the state after construction, so a family that was not in the
  // catalogue when the settings were saved starts ticked.
  for (const auto& Family : FItems)
    Family->Selected = AStorage.ReadBool(Section, Family->FamilyName, true);
}

// ---- TACSelectedFamiliesList ----------------------------------------------------------------------

TACSelectedFamiliesList::TACSelectedFamiliesList(const TACFamilyCatalogue* Catalogue, const TUserSettings* UserSettings)
  : FCatalogue(Catalogue), FUserSettings(UserSettings), FComponentSelectionTypes(SelectionTypeCount)
{
  // The vector already has its full size, so the rows may stand in any order.
  for (const TSelectionTypeRow& Row : SelectionTypeRows()) {
    const std::string Header = RowHeader(Row);
    AddSelectionType(Row.Type, Row.Codes, Header, RowTabCaption(Row, Header));
  }
}

void TACSelectedFamiliesList::AddSelectionType(TACComponentSelectionType Index, const std::vector<int>& Codes,
                                               const std::string& Header, const std::string& TabCaption)
{
  auto Item = std::make_unique<TACSelectedFamilies>(Header, TabCaption);
  Item->ComponentFunctions().AddArray(Codes);
  // Without a catalogue the type still gets its codes and texts, only no families.
  if (FCatalogue != nullptr)
    for (const auto& [Family, Code] :
         FCatalogue->FamiliesInFuncCodes(Item->ComponentFunctions(), Index == stMultifunction))
      Item->Add(Family, Code, true);
  FComponentSelectionTypes[Index] = std::move(Item);
}

TACSelectedFamilies& TACSelectedFamiliesList::GetItems(TACComponentSelectionType Index) const
{
  if (Index < 0 || Index >= SelectionTypeCount)
    throw std::out_of_range("Selection type " + IntToStr(Index) + " has no families");
  return *FComponentSelectionTypes[Index];
}

void TACSelectedFamiliesList::Retranslate()
{
  for (const TSelectionTypeRow& Row : SelectionTypeRows()) {
    // This type keeps the heading and caption the constructor gave it.
    if (Row.Type == stMiscComponents)
      continue;
    TACSelectedFamilies& Item = GetItems(Row.Type);
    Item.SetHeader(RowHeader(Row));
    // The heading must be set first, because a row without a caption takes it from Item.
    Item.SetTabCaption(RowTabCaption(Row, Item.Header()));
  }
}

void TACSelectedFamiliesList::Assign(const TACSelectedFamiliesList& ASelList)
{
  // Only ticks are copied; texts, codes and visibility stay those of this object.
  for (int I = 0; I < SelectionTypeCount; ++I)
    FComponentSelectionTypes[I]->Assign(*ASelList.FComponentSelectionTypes[I]);
}

bool TACSelectedFamiliesList::IsEqual(const TACSelectedFamiliesList& ASelList) const
{
  for (int I = 0; I < SelectionTypeCount; ++I) {
    // HasComponents does not look at the ticks of these two types either.
    if (I == stMultifunction || I == stPiping)
      continue;
    const TACSelectedFamilies& Item = *FComponentSelectionTypes[I];
    // Visible is false until set and is read from this object only, so two objects may answer
    // differently when asked the other way round.
    if (Item.Visible() && !Item.IsEqual(*ASelList.FComponentSelectionTypes[I]))
      return false;
  }
  return true;
}

void TACSelectedFamiliesList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
{
  // The number is the value of the selection type: type 2 in section "Sel" reads "Sel_2".
  // Renumbering the types would attach stored ticks to other types.
  for (int I = 0; I < SelectionTypeCount; ++I)
    FComponentSelectionTypes[I]->LoadFromStorage(AStorage, Section + "_" + IntToStr(I));
}

void TACSelectedFamiliesList::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
{
  for (int I = 0; I < SelectionTypeCount; ++I)
    FComponentSelectionTypes[I]->SaveToStorage(AStorage, Section + "_" + IntToStr(I));
}

bool TACSelectedFamiliesList::HasComponents(TACComponentSelectionType Index, TCommercialIndustrial& ComIn) const
{
  // Stays the answer when no family is ticked and the default branch returns false.
  ComIn = ciBoth;
  const TACSelectedFamilies& Item = GetItems(Index);
  switch (Index) {
    case stMultifunction: return false;
    case stPiping: {
      const TUserSettingSet* Current = FUserSettings != nullptr ? FUserSettings->CurrentSettings() : nullptr;
      const auto AnyOn = [](const auto& Switches) {
        return std::find(Switches.begin(), Switches.end(), true) != Switches.end();
      };
      // Group B matters only when a switch of group A is on: A on and B off gives industrial, both
      // on gives both, and A off gives commercial whatever B holds.
      if (Current == nullptr || !AnyOn(Current->PipingA))
        ComIn = ciCommercial;
      else
        ComIn = AnyOn(Current->PipingB) ? ciBoth : ciIndustrial;
      return true;
    }
    // A tick alone is not enough here: a ticked family needs at least one product whose info code
    // passes the user settings. Without settings its first product is enough.
    case stSafetyValve:
      ComIn = ciIndustrial;
      if (FCatalogue == nullptr)
        return false;
      for (int I = 0; I < Item.Count(); ++I) {
        const TACSelectedFamily& Family = Item.Items(I);
        if (!Family.Selected)
          continue;
        for (const TACComponent* Product : FCatalogue->Components(Family.FuncCode, Family.FamilyName))
          if (FUserSettings == nullptr || FUserSettings->ValidInfoCode(Product->InfoCode()))
            return true;
      }
      return false;
    default: {
      bool AnySelected = false;
      for (int I = 0; I < Item.Count(); ++I) {
        const TACSelectedFamily& Family = Item.Items(I);
        if (!Family.Selected)
          continue;
        const TCommercialIndustrial Own = CommercialIndustrial(FCatalogue, Family.FamilyName);
        // The first ticked family sets ComIn and a different one widens it: commercial, then
        // industrial, gives ciBoth. Nothing can narrow that again, so the loop ends there.
        if (!AnySelected)
          ComIn = Own;
        else if (Own != ComIn)
          ComIn = ciBoth;
        AnySelected = true;
        if (ComIn == ciBoth)
          return true;
      }
      return AnySelected;
    }
  }
}

void TACSelectedFamiliesList::SetIndustialCommercial(TCommercialIndustrial ComIn)
{
  // Every earlier tick is overwritten, also those of hidden families. A family filed under both
  // uses is ticked for either choice.
  for (const auto& Item : FComponentSelectionTypes)
    for (int I = 0; I < Item->Count(); ++I) {
      TACSelectedFamily& Family = Item->Items(I);
      switch (ComIn) {
        case ciBoth: Family.Selected = true; break;
        case ciCommercial:
          Family.Selected = FCatalogue != nullptr && FCatalogue->IsCommercial(Family.FamilyName);
          break;
        case ciIndustrial:
          Family.Selected = FCatalogue != nullptr && FCatalogue->IsIndustrial(Family.FamilyName);
          break;
      }
    }
}

}  // namespace trellisor
