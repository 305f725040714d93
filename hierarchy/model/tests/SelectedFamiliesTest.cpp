/*
 * Exercises the family selection lists, one per selection type, against an in-memory catalogue.
 * Tests that need families fill the catalogue's maps first and then build the list, because the
 * list takes its families over at construction. From there they cover headers and translation,
 * saving and loading, comparing and assigning, and whether a type has components to offer. That
 * last answer also reports commercial or industrial usage, and for piping and safety valves it
 * depends on the current user setting set.
 */
#include "hierarchy/model/SelectedFamilies.h"

#include "hierarchy/model/UserSettings.h"

#include "foundation/components/ACComponent.h"
#include "foundation/storage/DataStorage.h"
#include "platform/TextCase.h"
#include "productdb/catalogue/HeaderTexts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Marks a text as translated, so a text translated twice would show as "[[Piping]]" and fail the
// comparison.
std::string Bracketed(std::string_view MsgId) { return "[" + std::string(MsgId) + "]"; }
std::string Starred(std::string_view MsgId) { return "*" + std::string(MsgId); }

// Swaps the translator for one scope. SetTranslator hands back the translator it replaces, and the
// destructor reinstates that one, so a test that fails early does not leave marked texts to the
// tests after it.
class TScopedTranslator
{
public:
  explicit TScopedTranslator(TTranslator ATranslator) : FOld(SetTranslator(ATranslator)) {}
  ~TScopedTranslator() { SetTranslator(FOld); }

private:
  TTranslator FOld;
};

// A valve catalogue of fictional families: per function code the families it lists, which families
// are commercial or industrial, and the products of (code, family).
class TFixtureCatalogue : public TACFamilyCatalogue
{
public:
  // The result follows the order of Codes and, within a code, the order of its families. A family
  // listed under two codes comes out twice, once with each code. Multi picks the map to read.
  std::vector<std::pair<std::string, TACComponentFunction>> FamiliesInFuncCodes(const TComponentFunctionList& Codes,
                                                                                bool Multi) const override
  {
    std::vector<std::pair<std::string, TACComponentFunction>> Result;
    // A code without an entry yields an empty list here, since at() would throw for it. The
    // conditional produces a copy of the vector, which the range-for keeps alive for the loop.
    for (int Code : Codes)
      for (const std::string& Family : (Multi ? MultiFamilies : Families).count(Code)
                                         ? (Multi ? MultiFamilies : Families).at(Code)
                                         : std::vector<std::string>{})
        Result.emplace_back(Family, static_cast<TACComponentFunction>(Code));
    return Result;
  }
  // The name is upper-cased before the lookup, so "Com" finds "COM", while a set entry written
  // "Com" would never match.
  bool IsCommercial(const std::string& Family) const override { return Commercial.count(UpperCase(Family)) != 0; }
  bool IsIndustrial(const std::string& Family) const override { return Industrial.count(UpperCase(Family)) != 0; }
  // A product must both support the code and belong to the family. The pointers are borrowed from
  // Products and end with the catalogue.
  std::vector<const TACComponent*> Components(TACComponentFunction Code, const std::string& Family) const override
  {
    std::vector<const TACComponent*> Result;
    for (const auto& Product : Products)
      if (Product->ComponentFunctions().SupportsCompFunc(Code) && SameText(Product->ProductFamily(), Family))
        Result.push_back(Product.get());
    return Result;
  }

  // The returned reference survives later additions: when the vector grows it moves the owning
  // pointers, not the products themselves.
  TACComponent& AddProduct(const std::string& ID, const std::string& Family, const std::string& Codes,
                           const std::string& InfoCode)
  {
    Products.push_back(std::make_unique<TACComponent>());
    TACComponent& P = *Products.back();
    P.SetProductID(ID);
    P.SetProductFamily(Family);
    P.SetFunctionCode(Codes);
    P.InfoCode().SetInfoCodeStr(InfoCode);
    return P;
  }

  // Keyed by the function code as a number, so 300 stands for the code printed as "0300".
  std::map<int, std::vector<std::string>> Families;
  // Read instead of Families when Multi is set; a code may have different families in the two
  // maps.
  std::map<int, std::vector<std::string>> MultiFamilies;
  std::set<std::string> Commercial, Industrial;  // upper case
  std::vector<std::unique_ptr<TACComponent>> Products;
};

// Expected texts and function codes of one selection type. Codes is compared as a whole string, so
// the order of the codes and their leading zeros count too.
struct TSelectionTypeCase
{
  TACComponentSelectionType Type;
  const char* Header;
  const char* TabCaption;
  const char* Codes;
};

// Every text translated once; the last tab caption is the translated heading, not translated again.
const TSelectionTypeCase SelectionTypeCases[] = {
  {stControlValve, "[Control and regulating valves]", "[Control valve]", "0300;1601;1602"},
  {stSolenoidValve, "[Solenoid valves]", "[Solenoid valve]", "0100"},
  {stCheckValve, "[Check valves]", "[Check valve]", "0200"},
  {stStopValve, "[Stop and shut off valves]", "[Stop valve]", "1000"},
  {stMultifunction, "[VOQ valve station]", "[VOQ]", "0500"},
  {stWaterValve, "[Water valves]", "[Water valve]", "6000"},
  {stSafetyValve, "[Safety relief valves]", "[Safety relief valve]", "5000"},
  {stExpansionElectronic, "[Electronic expansion valves]", "[Electronic expansion valve]", "0403;0404"},
  {stExpansionThermostatic, "[Thermostatic expansion valves]", "[TXV]", "0402"},
  {stExpansionManual, "[Manual expansion valves]", "[Manual expansion valve]", "0401"},
  {stExpansionFloat, "[Float expansion valves]", "[Expansion float]", "0405"},
  {stFilterStrainer, "[Filters and strainers]", "[Filter]", "1400"},
  {stFilterDrier, "[Filter driers]", "[Filter drier]", "1200"},
  {stBurnOutFilter, "[Burnout filters]", "[Burnout filter]", "1300"},
  {stSightGlass, "[Sight glasses]", "[Sight glass]", "1100"},
  {stPiping, "[Piping]", "[Piping]",
   "2101;2102;2201;2202;2203;2204;2298;2299;2601;2602;2701;2702;2703;2704;2748;2749;3101;3102;3201;3202;3203;"
   "3204;3248;3249;3901"},
  {stInternalHX, "[Internal heat exchangers]", "[Internal HX]", "4000"},
  {stDistributer, "[Distributer]", "[Distributer]", "0900"},
  {stTCHighPressure, "[Transcritical high pressure valves]", "[High pressure valve]", "1501"},
  {stTCGasBypass, "[Transcritical gas bypass valves]", "[Gas bypass valve]", "1502"},
  {stCstInletPressure, "[Constant inlet pressure valves]", "[Constant inlet pressure valve]", "1601"},
  {stCstOutletPressure, "[Constant outlet pressure valves]", "[Constant outlet pressure valve]", "1602"},
  {stCstDiffPressure, "[Constant pressure difference valves]", "[Constant pressure difference valve]", "1603"},
  {stConstantDP, "[Constant DP]", "[Constant DP]", "4100"},
  {stEjector, "[Multi ejectors]", "[Ejector]", "4300"},
  {stMiscComponents, "[Misc components]", "[Misc components]", "4203"},
};

TEST(SelectedFamiliesListTest, TheTwentySixSelectionTypes)
{
  // Must precede the list, which fetches its texts while it is built; installed later, the headers
  // would come out without brackets.
  TScopedTranslator Translator(&Bracketed);
  TACSelectedFamiliesList List;
  // Ties the table to the expected number of types, so a row dropped from it cannot go unnoticed.
  ASSERT_EQ(std::size(SelectionTypeCases), 26u);
  for (const TSelectionTypeCase& Case : SelectionTypeCases) {
    const TACSelectedFamilies& Item = List.GetItems(Case.Type);
    EXPECT_EQ(Item.Header(), Case.Header) << Case.Type;
    EXPECT_EQ(Item.TabCaption(), Case.TabCaption) << Case.Type;
    EXPECT_EQ(Item.ComponentFunctions().FuncsToString(false), Case.Codes) << Case.Type;
    EXPECT_EQ(Item.Count(), 0);
    EXPECT_FALSE(Item.Visible());
  }
  // A selection type without a list of its own raises instead of returning an empty item.
  EXPECT_THROW(List.GetItems(stBlindCover), std::out_of_range);
}

TEST(SelectedFamiliesListTest, EjectorHeaderWithoutCatalogue)
{
  TACSelectedFamiliesList List;
  EXPECT_EQ(List.GetItems(stEjector).Header(), "Multi ejectors");
}

TEST(SelectedFamiliesListTest, RetranslateLeavesTheMiscellaneousTypeAlone)
{
  // Built before the starred translator is in place, so a star can only come from Retranslate. The
  // miscellaneous type shows none afterwards because it keeps the texts it was built with.
  TACSelectedFamiliesList List;
  TScopedTranslator Translator(&Starred);
  List.Retranslate();
  EXPECT_EQ(List.GetItems(stSolenoidValve).Header(), "*Solenoid valves");
  EXPECT_EQ(List.GetItems(stSolenoidValve).TabCaption(), "*Solenoid valve");
  EXPECT_EQ(List.GetItems(stPiping).Header(), "*Piping");
  EXPECT_EQ(List.GetItems(stMiscComponents).Header(), "Misc components");
  EXPECT_EQ(List.GetItems(stMiscComponents).TabCaption(), "Misc components");
}

TEST(SelectedFamiliesListTest, FamiliesFromTheCatalogueAllSelected)
{
  TFixtureCatalogue Catalogue;
  Catalogue.Families[300] = {"Rega"};
  Catalogue.Families[1601] = {"Konsta", "Rega"};
  Catalogue.MultiFamilies[500] = {"Modu"};
  // Sits under the multifunction code but in the single-function map. Finding only "Modu" below
  // proves that this type asks the catalogue with Multi set.
  Catalogue.Families[500] = {"NotMulti"};
  TACSelectedFamiliesList List(&Catalogue);

  const TACSelectedFamilies& Control = List.GetItems(stControlValve);
  // The type's codes are walked in order: 300 gives Rega, 1601 gives Konsta and Rega, 1602 has no
  // entry and gives nothing, hence three items with Rega in there twice.
  ASSERT_EQ(Control.Count(), 3);
  EXPECT_EQ(Control.Items(0).FamilyName, "Rega");
  EXPECT_EQ(Control.Items(0).FuncCode, 300);
  EXPECT_EQ(Control.Items(1).FamilyName, "Konsta");
  EXPECT_EQ(Control.Items(2).FuncCode, 1601);
  EXPECT_TRUE(Control.Items(2).Selected);
  EXPECT_TRUE(Control.Items(2).PrefVisible);

  ASSERT_EQ(List.GetItems(stMultifunction).Count(), 1);
  EXPECT_EQ(List.GetItems(stMultifunction).Items(0).FamilyName, "Modu");
}

TEST(SelectedFamiliesTest, StorageRoundTripAndMissingKeysLoadSelected)
{
  TACSelectedFamilies Families("H", "T");
  Families.Add("Solo", 100, false);
  Families.Add("Duo", 100, true);
  TDataStorage Storage(false, "test");
  Families.SaveToStorage(Storage, "Sel_1");
  // The default passed is true, so false can only come from the stored value.
  EXPECT_FALSE(Storage.ReadBool("Sel_1", "Solo", true));

  TACSelectedFamilies Loaded("H", "T");
  // Each family starts with the opposite of the value expected after loading, so an entry the load
  // skipped would show. Trio has no stored key and still turns from false to true.
  Loaded.Add("Solo", 100, true);
  Loaded.Add("Duo", 100, false);
  Loaded.Add("Trio", 100, false);
  Loaded.LoadFromStorage(Storage, "Sel_1");
  EXPECT_FALSE(Loaded.Items(0).Selected);
  EXPECT_TRUE(Loaded.Items(1).Selected);
  EXPECT_TRUE(Loaded.Items(2).Selected);
}

TEST(SelectedFamiliesListTest, StorageSectionsPerSelectionType)
{
  TFixtureCatalogue Catalogue;
  Catalogue.Families[100] = {"Solo"};
  Catalogue.Families[4203] = {"Damp"};
  TACSelectedFamiliesList List(&Catalogue);
  List.GetItems(stSolenoidValve).Items(0).Selected = false;
  TDataStorage Storage(false, "test");
  List.SaveToStorage(Storage, "Families");
  // The section name is the given prefix, an underscore and the type's number: 1 for solenoid
  // valves, 25 for the miscellaneous type. A changed number would miss the stored section, and its
  // families would load as selected.
  EXPECT_FALSE(Storage.ReadBool("Families_1", "Solo", true));
  EXPECT_TRUE(Storage.ValueExists("Families_25", "Damp"));

  TACSelectedFamiliesList Other(&Catalogue);
  Other.LoadFromStorage(Storage, "Families");
  EXPECT_FALSE(Other.GetItems(stSolenoidValve).Items(0).Selected);
}

// The comparison is not symmetric: it walks the left list only. A left family beyond the end of
// the right list makes the two unequal even when it is hidden, whereas surplus families on the
// right go unnoticed, so an empty left list equals any other.
TEST(SelectedFamiliesTest, IsEqualComparesVisibleFamiliesAndAShorterListIsUnequal)
{
  TACSelectedFamilies A("H", "T"), B("H", "T"), Short("H", "T");
  A.Add("Solo", 100, true);
  A.Add("Duo", 100, false);
  B.Add("Solo", 100, true);
  B.Add("Duo", 100, true);
  Short.Add("Solo", 100, true);
  EXPECT_FALSE(A.IsEqual(B));
  A.Items(1).PrefVisible = false;
  EXPECT_TRUE(A.IsEqual(B));
  EXPECT_FALSE(A.IsEqual(Short));
  EXPECT_TRUE(Short.IsEqual(A));
  EXPECT_TRUE(TACSelectedFamilies("H", "T").IsEqual(Short));
}

// Entries are matched by index, not by name. Short has only index 0, so Solo takes over its false
// and Duo keeps its own true.
TEST(SelectedFamiliesTest, AssignCopiesSelectedWhereTheOtherListHasTheIndex)
{
  TACSelectedFamilies A("H", "T"), Short("H", "T");
  A.Add("Solo", 100, true);
  A.Add("Duo", 100, true);
  Short.Add("Solo", 100, false);
  A.Assign(Short);
  EXPECT_FALSE(A.Items(0).Selected);
  EXPECT_TRUE(A.Items(1).Selected);
}

TEST(SelectedFamiliesListTest, IsEqualOnlyForVisibleTypesBesideMultifunctionAndPiping)
{
  TFixtureCatalogue Catalogue;
  Catalogue.Families[100] = {"Solo"};
  Catalogue.Families[2101] = {"Pipe"};
  TACSelectedFamiliesList A(&Catalogue), B(&Catalogue);
  B.GetItems(stSolenoidValve).Items(0).Selected = false;
  EXPECT_TRUE(A.IsEqual(B));  // no type is visible in this tool
  // Making the type visible in A alone is enough for its families to count.
  A.GetItems(stSolenoidValve).SetVisible(true);
  EXPECT_FALSE(A.IsEqual(B));

  A.GetItems(stSolenoidValve).SetVisible(false);
  A.GetItems(stPiping).SetVisible(true);
  // Piping now differs and is visible, yet the lists stay equal because the comparison leaves that
  // type out.
  B.GetItems(stPiping).Items(0).Selected = false;
  EXPECT_TRUE(A.IsEqual(B));

  // Unlike the comparison, assigning ignores visibility and includes piping: both unselected
  // families arrive in A, although its solenoid type is hidden.
  A.Assign(B);
  EXPECT_FALSE(A.GetItems(stSolenoidValve).Items(0).Selected);
  EXPECT_FALSE(A.GetItems(stPiping).Items(0).Selected);
}

TEST(CommercialIndustrialTest, UsageDecides)
{
  TFixtureCatalogue Catalogue;
  Catalogue.Commercial = {"COM", "BOTH"};
  Catalogue.Industrial = {"IND", "BOTH"};
  EXPECT_EQ(CommercialIndustrial(&Catalogue, "Com"), ciCommercial);
  EXPECT_EQ(CommercialIndustrial(&Catalogue, "both"), ciBoth);
  EXPECT_EQ(CommercialIndustrial(&Catalogue, "Ind"), ciIndustrial);
  // Industrial is the fallback: a family in neither set gets it, and so does every family when
  // there is no catalogue.
  EXPECT_EQ(CommercialIndustrial(&Catalogue, "Unknown"), ciIndustrial);
  EXPECT_EQ(CommercialIndustrial(nullptr, "Com"), ciIndustrial);
}

// The families are picked per code so that each type gives a different mix of usage. Every test
// gets a fresh catalogue and builds its own list after this constructor has filled it.
class HasComponentsTest : public ::testing::Test
{
protected:
  HasComponentsTest()
  {
    Catalogue.Families[100] = {"Com", "Ind"};
    Catalogue.Families[1000] = {"Com", "Com2"};
    Catalogue.Families[200] = {"Both", "Com"};
    Catalogue.Families[5000] = {"Safe"};
    Catalogue.Families[2101] = {"Pipe"};
    Catalogue.MultiFamilies[500] = {"Modu"};
    Catalogue.Commercial = {"COM", "COM2", "BOTH"};
    Catalogue.Industrial = {"IND", "BOTH", "SAFE"};
    // The info code marks the product as discontinued, which the safety valve test relies on.
    Catalogue.AddProduct("Safe 1", "Safe", "5000", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"");
  }

  TFixtureCatalogue Catalogue;
  // Output of HasComponents; the starting value only matters until the first call.
  TCommercialIndustrial ComIn = ciCommercial;
};

TEST_F(HasComponentsTest, FamiliesOfOneKindOrOfBoth)
{
  TACSelectedFamiliesList List(&Catalogue);
  // The usages of the selected families are merged: Com and Ind give both. Stop valves hold two
  // commercial families and stay commercial, while for check valves the single family Both is
  // enough for both.
  EXPECT_TRUE(List.HasComponents(stSolenoidValve, ComIn));
  EXPECT_EQ(ComIn, ciBoth);
  EXPECT_TRUE(List.HasComponents(stStopValve, ComIn));
  EXPECT_EQ(ComIn, ciCommercial);
  EXPECT_TRUE(List.HasComponents(stCheckValve, ComIn));
  EXPECT_EQ(ComIn, ciBoth);

  List.GetItems(stSolenoidValve).Items(0).Selected = false;
  EXPECT_TRUE(List.HasComponents(stSolenoidValve, ComIn));
  EXPECT_EQ(ComIn, ciIndustrial);
  List.GetItems(stSolenoidValve).Items(1).Selected = false;
  EXPECT_FALSE(List.HasComponents(stSolenoidValve, ComIn));

  // False although its family Modu is selected, and the usage is reported as both.
  EXPECT_FALSE(List.HasComponents(stMultifunction, ComIn));
  EXPECT_EQ(ComIn, ciBoth);
}

TEST_F(HasComponentsTest, PipingFollowsTheCurrentSetAndNoSetMeansCommercial)
{
  TUserSettings Settings;
  // The list keeps looking at Settings, so the changes below take effect without building it
  // again.
  TACSelectedFamiliesList List(&Catalogue, &Settings);
  EXPECT_TRUE(List.HasComponents(stPiping, ComIn));
  EXPECT_EQ(ComIn, ciCommercial);

  TUserSettingSet& Set = Settings.AddSettingSet();
  Settings.SetCurrentIndex(5);  // names no set
  EXPECT_TRUE(List.HasComponents(stPiping, ComIn));
  EXPECT_EQ(ComIn, ciCommercial);

  Settings.SetCurrentIndex(0);
  // A PipingA flag counts as industrial and a PipingB flag as commercial; with one of each set the
  // answer is both.
  Set.PipingA[2] = true;
  EXPECT_TRUE(List.HasComponents(stPiping, ComIn));
  EXPECT_EQ(ComIn, ciIndustrial);
  Set.PipingB[1] = true;
  EXPECT_TRUE(List.HasComponents(stPiping, ComIn));
  EXPECT_EQ(ComIn, ciBoth);
  Set.PipingA[2] = false;
  EXPECT_TRUE(List.HasComponents(stPiping, ComIn));
  EXPECT_EQ(ComIn, ciCommercial);
}

TEST_F(HasComponentsTest, SafetyValvesNeedAProductTheUserMaySee)
{
  TUserSettings Settings;
  TACSelectedFamiliesList Unrestricted(&Catalogue, &Settings);
  // The only product is discontinued; without a current set every product counts.
  EXPECT_TRUE(Unrestricted.HasComponents(stSafetyValve, ComIn));
  EXPECT_EQ(ComIn, ciIndustrial);

  TUserSettingSet& Set = Settings.AddSettingSet();
  Settings.SetCurrentIndex(0);
  // Leaves the discontinued state as the deciding point, so the country and region rules cannot
  // refuse the product first.
  Settings.SetNoCountryAndRegionCheck(true);
  EXPECT_FALSE(Unrestricted.HasComponents(stSafetyValve, ComIn));
  Set.IncludeDiscontinued = true;
  EXPECT_TRUE(Unrestricted.HasComponents(stSafetyValve, ComIn));

  // The product is still allowed here, but an unselected family is not considered.
  Unrestricted.GetItems(stSafetyValve).Items(0).Selected = false;
  EXPECT_FALSE(Unrestricted.HasComponents(stSafetyValve, ComIn));
  EXPECT_EQ(ComIn, ciIndustrial);
}

TEST_F(HasComponentsTest, SetIndustrialCommercialSelectsByUsage)
{
  TACSelectedFamiliesList List(&Catalogue);
  List.SetIndustialCommercial(ciCommercial);
  // Refers to the list's own item, so it shows the result of each later call. The check valve
  // family Both fits either usage and remains selected throughout.
  const TACSelectedFamilies& Solenoid = List.GetItems(stSolenoidValve);
  EXPECT_TRUE(Solenoid.Items(0).Selected);
  EXPECT_FALSE(Solenoid.Items(1).Selected);
  EXPECT_TRUE(List.GetItems(stCheckValve).Items(0).Selected);
  List.SetIndustialCommercial(ciIndustrial);
  EXPECT_FALSE(Solenoid.Items(0).Selected);
  EXPECT_TRUE(Solenoid.Items(1).Selected);
  EXPECT_TRUE(List.GetItems(stCheckValve).Items(0).Selected);
  List.SetIndustialCommercial(ciBoth);
  EXPECT_TRUE(Solenoid.Items(0).Selected);
  EXPECT_TRUE(Solenoid.Items(1).Selected);
}

}  // namespace

}  // namespace trellisor
