/*
 * Fills small catalogues in memory and checks how TPerformanceDB indexes, finds, sorts and links
 * their products. Add hands products to AddComponent, which also creates derived ones such as
 * expanders and stand-alone copies; the Catalogue fixture builds a fixed set that tests address by
 * position. Houses, safety valves, connectors and ejectors are linked or completed by separate
 * calls made after filling (ConnectVOQ, ConnectSafety, SortOutConnections, PrepareEjectorData),
 * and several tests run such a call twice to show that nothing piles up. The last tests replace
 * the catalogue of the process and check what Clear keeps.
 */
#include "productdb/database/PerformanceDB.h"

#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "platform/tests/TempFolder.h"
#include "valves/safety/SafetyValve.h"
#include "valves/safety/SVLossElement.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQValve.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using Names = std::vector<std::string>;

// AddComponent makes derived products at once, so Setup fills the product before it is added.
template <class TClass = TBasicValve>
TClass& Add(TPerformanceDB& DB, const std::string& ID, const std::string& Family, const std::string& Codes,
            const std::function<void(TClass&)>& Setup = nullptr)
{
  auto Product = std::make_unique<TClass>();
  Product->SetProductID(ID);
  Product->SetProductFamily(Family);
  Product->SetFunctionCode(Codes);
  // An empty std::function is the default and must not be called.
  if (Setup)
    Setup(*Product);
  // Taken before the move: ownership passes to the catalogue but the object stays where it is, so
  // the reference holds for as long as the catalogue keeps the product.
  TClass& Result = *Product;
  DB.AddComponent(std::move(Product));
  return Result;
}

TConnector& AddConnector(TPerformanceDB& DB, const std::string& ID, int NS, const std::string& FamilyIDs)
{
  TConnector& Connector = Add<TConnector>(DB, ID, "DIN weld", "2001");
  // A size of 25 gives "(2001::25)", the same text that GetConnection is asked for and that valves
  // use to name their sides.
  Connector.SetConnectionCode("(2001::" + std::to_string(NS) + ")");
  Connector.SetNS_mm(NS);
  Connector.ConnectionFamilyIDs().SetDelimitedText(FamilyIDs);
  return Connector;
}

// Keeps order and repeats, so a product listed under two codes appears twice in the expectation.
Names IDs(const TACProductList& AList)
{
  Names Result;
  for (const TACComponent* Product : AList)
    Result.push_back(Product->ProductID());
  return Result;
}

Names Lines(const TStringList& AList) { return {AList.begin(), AList.end()}; }

Names GoldenLines(const std::string& FileName)
{
  std::ifstream File(std::string(TEST_DATA_DIR) + FileName);
  Names Result;
  for (std::string Line; std::getline(File, Line);) {
    // getline removes the line feed only, so a golden file with Windows line ends would otherwise
    // differ in each line. A file that cannot be opened gives an empty list.
    if (!Line.empty() && Line.back() == '\r')
      Line.pop_back();
    Result.push_back(Line);
  }
  return Result;
}

// Twenty products: a valve listing 301 and 304, families that differ only in letter case ("Rhea" and
// "rhea", "Solo" and "SOLO"), a reducer, a valve-station module listing 502 and 100, a house,
// connectors, products without any code and with only 500, and a junction.
void AddFixture(TPerformanceDB& DB)
{
  // Tests refer to these products by position in AllComponents, so the order matters. The expander
  // made from the reducer takes position 6 and shifts what follows by one: "VM 25-S" is at 7, "CP
  // 12" at 17. Inserting a product in the middle breaks those tests.
  Add(DB, "RV 10", "Rhea", "0301;0304");
  Add(DB, "RV 20", "rhea", "0302");
  Add(DB, "Solo 3", "Solo", "0101");
  Add(DB, "Solo 4", "Solo", "0100");
  Add(DB, "KV 15", "Kerno", "0200");
  // Both sizes have to be set before the add, because the expander with the sizes exchanged, "Redu
  // 20 x 25", is created during it.
  Add<TReducer>(DB, "Redu 25 x 20", "Redu", "2203", [](TReducer& Reducer) {
    Reducer.SetNS_mm_1(25);
    Reducer.SetNS_mm_2(20);
  });
  // Add returns the module itself, and its stand-alone copies exist by then. The connection code
  // therefore reaches the module but not the copies.
  Add(DB, "VM 25-S", "VOQ Module", "0502;0100").SetConnectionCode("(2001::25)");
  Add(DB, "VOQ 25", "VOQ House", "0501");
  Add<TStopValve>(DB, "Shut 25", "Stena", "1000");
  AddConnector(DB, "Weld 25", 25, "1");
  AddConnector(DB, "Weld 32", 32, "2");
  Add<TBend>(DB, "Bend 25", "Bendo", "2201");
  Add<TACComponent>(DB, "Plain", "Empty", "");
  Add(DB, "VOQ 25-6", "VOQ", "0500");
  Add(DB, "Fila 10", "Fila", "1400");
  Add(DB, "Vista 10", "Vista", "1100");
  Add(DB, "CP 12", "Rhea", "0303");
  DB.AddJunction();
  Add(DB, "Pipe 25", "Pipo", "2100");
  Add(DB, "Solo 5", "SOLO", "0102;0101");
}

class Catalogue : public testing::Test
{
protected:
  void SetUp() override { AddFixture(FDB); }

  TPerformanceDB FDB;
};

TEST_F(Catalogue, IndexDumpListsEveryProductUnderEachOfItsCodes)
{
  // The golden file covers the index as a whole, so a change in AddFixture also needs a change
  // there.
  TStringList Dump;
  FDB.IndexDump(Dump);
  EXPECT_EQ(Lines(Dump), GoldenLines("CatalogueIndex.txt"));
}

TEST_F(Catalogue, AllComponentsHoldTheArrivalsAndTheExpanders)
{
  const Names All = IDs(FDB.AllComponents());
  // Twenty products added plus one expander, which follows its reducer directly.
  ASSERT_EQ(All.size(), 21u);
  EXPECT_EQ(All[5], "Redu 25 x 20");
  EXPECT_EQ(All[6], "Redu 20 x 25");
  const auto* Expander = dynamic_cast<const TReducer*>(&FDB.AllComponents().Items(6));
  ASSERT_NE(Expander, nullptr);
  EXPECT_TRUE(Expander->IsExpander());
  EXPECT_EQ(Expander->FunctionCode(), "2298");
  EXPECT_EQ(IDs(FDB.MultiFunctionComponents()), (Names{"VM 25-S", "VOQ 25", "VOQ 25-6"}));
}

TEST_F(Catalogue, StandAloneCopiesAreVisibleOnlyInTheMainIndex)
{
  // The same ID gives different objects: GetComponent finds the stand-alone copy made for a code,
  // GetComponentMulti the module that was added.
  TACComponent* StopCopy = FDB.GetComponent(1000, "VM 25-S");
  TACComponent* SolenoidCopy = FDB.GetComponent(100, "VM 25-S");
  TACComponent* Module = FDB.GetComponentMulti(502, "VM 25-S");
  ASSERT_TRUE(StopCopy && SolenoidCopy && Module);
  EXPECT_NE(StopCopy, Module);
  EXPECT_EQ(FDB.AllComponents().IndexOfProductID("VM 25-S"), 7);
  for (const TACComponent* Copy : {StopCopy, SolenoidCopy}) {
    EXPECT_EQ(FDB.AllComponents().IndexOfProductID("VM 25-S"), 7) << "not in AllComponents";
    EXPECT_FALSE(Copy->MultiFunction());
    // The copy's family is the original family with "VOQModule " in front, which keeps it apart
    // from the module's own family in lists that show both.
    EXPECT_EQ(Copy->ProductFamily(), "VOQModule VOQ Module");
    EXPECT_EQ(Copy->ComponentConnections().Count(), 0);
    EXPECT_EQ(Copy->InfoCode().UserAccessLevels().DelimitedText(), "99");
  }
  // The house part becomes a stop valve; the module's own function keeps the module's class.
  EXPECT_NE(dynamic_cast<const TStopValve*>(StopCopy), nullptr);
  EXPECT_EQ(StopCopy->FunctionCode(), "1000");
  EXPECT_EQ(dynamic_cast<const TStopValve*>(SolenoidCopy), nullptr);
  // The code was written as "0100" in the fixture; the copy carries it without the leading zero.
  EXPECT_EQ(SolenoidCopy->FunctionCode(), "100");
  EXPECT_EQ(Module->ComponentConnections().Count(), 1);
}

// The settings of the process for one test; afterwards those of the tool's settings file again.
class TScopedSettings
{
public:
  explicit TScopedSettings(const std::string& AText)
  {
    const std::string File = FFolder.File("Trellisor.ini");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the settings are read from it.
    std::ofstream(File) << AText;
    InitDatabaseAccessSettings(File);
  }
  // Runs while FFolder still exists, since members are destroyed after the destructor body. It
  // also runs when an ASSERT leaves the test early, so later tests don't see these settings.
  ~TScopedSettings() { InitDatabaseAccessSettings(ToolSettingsFile()); }

private:
  TTempFolder FFolder;
};

TEST(StandAloneInfoCode, ThePasswordComesFromTheSettingsAndStaysOutOfTheDump)
{
  {
    // The inner block ends the first settings, and frees the catalogue built under them, before
    // the second set is installed.
    const TScopedSettings Settings("[Databases]\r\nStandAloneModulePassword=Orbit9\r\n");
    TPerformanceDB DB;
    AddFixture(DB);
    const TACComponent* Copy = DB.GetComponent(1000, "VOQ 25");
    ASSERT_NE(Copy, nullptr);
    EXPECT_EQ(Lines(Copy->InfoCode().SpecificCustomers()), Names{"VOQ:Orbit9"});
    TStringList Dump;
    DB.IndexDump(Dump);
    EXPECT_EQ(Dump.Text().find("Orbit9"), std::string::npos);
  }
  const TScopedSettings Settings("[Databases]\r\nStandAloneModulePassword=Orbit-9\r\n");
  TPerformanceDB DB;
  // The stand-alone copy is made while the product is being added, so a password that the info
  // code cannot carry already fails in Add. The hyphen separates the fields of that text.
  EXPECT_THROW(Add(DB, "VOQ 25", "VOQ House", "0501"), EPerformanceDBError);
}

TEST(StandAloneInfoCode, NamesTheCustomerOnlyWithAPassword)
{
  TInfoCode WithPassword;
  WithPassword.SetInfoCodeStr(StandAloneInfoCode("Orbit9"));
  // The fields are joined by " - ": first the access level 99, then the customer in quotes, then
  // the regions. Without a password the customer list is empty, while the level stays 99.
  EXPECT_EQ(WithPassword.InfoCodeStr(), "99 - \"VOQ:Orbit9\" - 0 - \"\" - 0 - 0 - \"\"");
  EXPECT_EQ(Lines(WithPassword.SpecificCustomers()), Names{"VOQ:Orbit9"});
  EXPECT_EQ(WithPassword.Regions().DelimitedText(), "0");

  TInfoCode Without;
  Without.SetInfoCodeStr(StandAloneInfoCode(""));
  EXPECT_EQ(Without.UserAccessLevels().DelimitedText(), "99");
  EXPECT_EQ(Without.SpecificCustomers().Count(), 0);

  // Each value holds one refused character. The exception text must not repeat the value, as it
  // could end up in a log or a message box.
  for (const std::string Bad : {"a-b", "a;b", "a:b", "a\"b", "a,b", "a\tb"}) {
    try {
      StandAloneInfoCode(Bad);
      ADD_FAILURE() << Bad;
    } catch (const EPerformanceDBError& E) {
      EXPECT_EQ(std::string(E.what()).find(Bad), std::string::npos) << "the message shows the password";
    }
  }
}

TEST(PerformanceDB, RebuildIndexLeavesTheExpandersOutOfTheIndex)
{
  TPerformanceDB DB;
  auto Reducer = std::make_unique<TReducer>();
  Reducer->SetProductID("Redu 25 x 20");
  Reducer->SetProductFamily("Redu");
  Reducer->SetFunctionCode("2203");
  Reducer->SetNS_mm_1(25);
  Reducer->SetNS_mm_2(20);
  // As a file-set load fills it: straight into the list, indexed afterwards.
  DB.AllComponents().Add(std::move(Reducer));
  DB.NorveltRefrigerants().Add(std::make_unique<TNorveltRefrigerant>("R744"));
  DB.NorveltRefrigerants().Add(std::make_unique<TNorveltRefrigerant>("R134a"));
  DB.RebuildIndex();
  EXPECT_EQ(IDs(DB.AllComponents()), (Names{"Redu 25 x 20", "Redu 20 x 25"}));
  EXPECT_EQ(DB.ComponentsStr(2203, "Redu"), "Redu 25 x 20");
  // The expander is in AllComponents after the rebuild, but its code 2298 has no entry in the
  // index.
  EXPECT_EQ(DB.FamiliesInFuncCodeList(2298), nullptr);
  // R744 was added first; R134a at index 0 shows that the rebuild also sorts the refrigerants.
  EXPECT_EQ(DB.NorveltRefrigerants().RNumFromIndex(0), "R134a");
}

TEST(PerformanceDB, AReducerCodeNeedsAReducer)
{
  TPerformanceDB DB;
  // Add creates a TBasicValve unless told otherwise, so the code asks for a reducer that the
  // object is not.
  EXPECT_THROW(Add(DB, "Fake 25 x 20", "Fake", "2203"), EPerformanceDBError);
}

TEST_F(Catalogue, FamilyTextsAreSortedAndUnique)
{
  // Code 300 covers 301 to 304. "Rhea" and "rhea" count as one family there, in the spelling met
  // first, whereas 302 is held by "RV 20" alone and shows its own spelling.
  EXPECT_EQ(FDB.FamiliesInFuncCode(300), "Rhea");
  EXPECT_EQ(FDB.FamiliesInFuncCode(302), "rhea");
  EXPECT_EQ(FDB.FamiliesInFuncCode(100), "Solo,VOQModule VOQ Module");
  EXPECT_EQ(FDB.FamiliesInFuncCode(700), "");
  EXPECT_EQ(FDB.FamiliesInFuncCode(305), "");
  // The result is one sorted list over the four codes, not one group per code. 305 has no product
  // and adds nothing.
  EXPECT_EQ(FDB.FamiliesInFuncCodes(std::vector<int>{1000, 200, 2200, 305}),
            "Bendo,Kerno,Redu,Stena,VOQModule VOQ House,VOQModule VOQ Module");
  TComponentFunctionList Codes;
  Codes.Add(101);
  Codes.Add(102);
  EXPECT_EQ(FDB.FamiliesInFuncCodes(Codes), "Solo");
  // "VOQ 25-6" carries code 500 itself, yet its family is not listed; the house and the module
  // come in through 501 and 502.
  EXPECT_EQ(FDB.FamiliesInFuncCodeMulti(500), "VOQ House,VOQ Module");
  EXPECT_EQ(FDB.FamiliesInFuncCodesMulti(std::vector<int>{100, 501}), "VOQ House,VOQ Module");
}

TEST_F(Catalogue, FamilyPairsCarryTheRelevantCode)
{
  std::vector<TDBProductFamilyWithFunctionCode> Pairs;
  FDB.FamiliesInFuncCode(100, Pairs);
  // Main level: the first code of the family's first product that belongs to 100.
  EXPECT_EQ(Pairs, (std::vector<TDBProductFamilyWithFunctionCode>{{101, "Solo"}, {100, "VOQModule VOQ Module"}}));
  Pairs.clear();
  FDB.FamiliesInFuncCodes(std::vector<int>{101, 700, 2001}, Pairs);
  // The pairs follow the order of the codes asked for, not the alphabet: "Solo" stands before "DIN
  // weld". Code 700 has no family and leaves no gap.
  EXPECT_EQ(Pairs, (std::vector<TDBProductFamilyWithFunctionCode>{{101, "Solo"}, {2001, "DIN weld"}}));
  Pairs.clear();
  FDB.FamiliesInFuncCodesMulti(std::vector<int>{500}, Pairs);
  // Here the module comes first, as it was added before the house, while the text form above sorts
  // the two by name.
  EXPECT_EQ(Pairs, (std::vector<TDBProductFamilyWithFunctionCode>{{502, "VOQ Module"}, {501, "VOQ House"}}));
}

TEST_F(Catalogue, ComponentsOfAFamilyIgnoreLetterCase)
{
  // "RV 10" lists 301 and 304 and so appears twice under 300.
  EXPECT_EQ(FDB.ComponentsStr(300, "RHEA"), "RV 10,RV 10,RV 20,CP 12");
  EXPECT_EQ(FDB.ComponentsStr(300, "Kerno"), "");
  // A code without products gives a null pointer, not an empty list, so callers have to test the
  // result.
  EXPECT_EQ(FDB.Components(999, "Rhea"), nullptr);
  EXPECT_EQ(FDB.ComponentsStrMulti(500, "voq house"), "VOQ 25");
  EXPECT_EQ(FDB.GetComponent(300, "rhea", "rv 20"), &FDB.AllComponents().Items(1));
  EXPECT_EQ(FDB.GetComponent(300, "Kerno", "RV 20"), nullptr);
  EXPECT_EQ(FDB.GetComponentMulti(501, "VOQ House", "voq 25"), &FDB.AllComponents().Items(8));
}

TEST_F(Catalogue, ComponentsSortTheCatalogueListInTheDirectionGiven)
{
  // The casts hold because these three positions were filled by Add with its default class. The
  // values 4, 1 and 2 give an order that differs from the order of adding.
  static_cast<TBasicValve&>(FDB.AllComponents().Items(0)).SetKv_100(4);   // RV 10
  static_cast<TBasicValve&>(FDB.AllComponents().Items(1)).SetKv_100(1);   // RV 20
  static_cast<TBasicValve&>(FDB.AllComponents().Items(17)).SetKv_100(2);  // CP 12
  // The last argument is the direction: false sorts downwards, 4, 4, 2, 1.
  EXPECT_EQ(FDB.ComponentsStr(300, "Rhea", true, sbKV100Value, false), "RV 10,RV 10,CP 12,RV 20");
  // The sort changes the list stored in the catalogue, so a later call that asks for no sorting
  // still returns the new order.
  EXPECT_EQ(FDB.ComponentsStr(300, "Rhea"), "RV 10,RV 10,CP 12,RV 20") << "the order is kept";
  EXPECT_EQ(FDB.ComponentsStr(300, "Rhea", true, sbDefault, true), "RV 20,CP 12,RV 10,RV 10");
  // The descending sort left no direction behind: the products' own comparison is ascending.
  const TACComponent& Rv20 = FDB.AllComponents().Items(1);
  const TACComponent& Cp12 = FDB.AllComponents().Items(17);
  EXPECT_LT(Rv20.Compare(Cp12), 0);
}

TEST_F(Catalogue, GetComponentAnswersFromTheCacheOnlyForItsOwnCode)
{
  TACComponent* Found = FDB.GetComponent(200, "kv 15");
  ASSERT_EQ(Found, &FDB.AllComponents().Items(4));
  // The second request differs in letter case and must lead to the same object.
  EXPECT_EQ(FDB.GetComponent(200, "KV 15"), Found);
  // KV 15 is no solenoid valve, whatever was found last.
  EXPECT_EQ(FDB.GetComponent(100, "KV 15"), nullptr);
  // "KV 15" is no multi-function product, so the other index has no entry for it even right after
  // a successful main lookup.
  EXPECT_EQ(FDB.GetComponentMulti(200, "KV 15"), nullptr);
  EXPECT_EQ(FDB.GetComponent(302, "RV 10"), nullptr);

  // Starts at a value that none of the calls can return, which shows that the index is written
  // both on success and on failure.
  int FuncIdx = 7;
  EXPECT_EQ(FDB.GetComponent(std::vector<int>{100, 300, 200}, "RV 20", FuncIdx), &FDB.AllComponents().Items(1));
  // The index is the position of the matching code in the vector: 300 is at 1. When nothing is
  // found it becomes -1.
  EXPECT_EQ(FuncIdx, 1);
  EXPECT_EQ(FDB.GetComponent(std::vector<int>{100, 200}, "RV 20", FuncIdx), nullptr);
  EXPECT_EQ(FuncIdx, -1);
  EXPECT_EQ(FDB.GetComponentMulti(std::vector<int>{100, 502}, "VM 25-S", FuncIdx), &FDB.AllComponents().Items(7));
  // The module lists 0100 as well as 0502, so the first code in the vector already matches.
  EXPECT_EQ(FuncIdx, 0);

  // The cache does not outlive the products.
  ASSERT_NE(FDB.GetComponent(200, "KV 15"), nullptr);
  FDB.Clear();
  EXPECT_EQ(FDB.GetComponent(200, "KV 15"), nullptr);
}

TEST_F(Catalogue, GetComponentsByFunctionCodeListsAProductOncePerCode)
{
  // The list must not own its items, because the catalogue owns the products and would free them a
  // second time. An owning list is therefore refused below.
  TACProductList Products(false);
  FDB.GetComponentsByFunctionCode(300, Products);
  EXPECT_EQ(IDs(Products), (Names{"RV 10", "RV 10", "RV 20", "CP 12"}));
  Products.Clear();
  FDB.GetComponentsByFunctionCode(1000, Products);
  // "VM 25-S" and "VOQ 25" appear here through the stop-valve copies made for them.
  EXPECT_EQ(IDs(Products), (Names{"VM 25-S", "VOQ 25", "Shut 25"}));
  Products.Clear();
  FDB.GetComponentsByFunctionCode(305, Products);
  EXPECT_EQ(Products.Count(), 0);
  TACProductList Owning(true);
  EXPECT_THROW(FDB.GetComponentsByFunctionCode(300, Owning), std::logic_error);
}

TEST(PerformanceDB, UsageRecordsOfPipesAndFittingsAreShared)
{
  TPerformanceDB DB;
  for (const char* Key :
       {"SteelPipeAndFitting", "SSTSteelPipeAndFitting", "CopperPipeAndFitting", "GenericFitting", "Solo"}) {
    auto Usage = std::make_unique<TComponentUsage>();
    // The record carries its own key as family, so the result of a lookup tells which key was
    // used.
    Usage->SetProductFamily(Key);
    DB.ComponentUsage().Add(Key, std::move(Usage));
  }
  const struct
  {
    int Code;
    const char* Key;
  } Cases[] = {
    {2100, "SteelPipeAndFitting"},
    {2204, "SteelPipeAndFitting"},
    {2299, "SteelPipeAndFitting"},
    {2600, "SSTSteelPipeAndFitting"},
    {2748, "SSTSteelPipeAndFitting"},
    {3102, "CopperPipeAndFitting"},
    {3249, "CopperPipeAndFitting"},
    {3901, "GenericFitting"},
    {100, "Solo"},
    {2001, "Solo"},
    {2297, "Solo"},
  };
  for (const auto& Case : Cases) {
    // The family passed is "Solo" in each case; any other key in the result was chosen from the
    // function code alone. 2297 falls back to the family although 2204 and 2299 on either side of
    // it use the shared steel record.
    const TComponentUsage* Usage = DB.GetCompUsageInfo("Solo", static_cast<TACComponentFunction>(Case.Code));
    ASSERT_NE(Usage, nullptr) << Case.Code;
    EXPECT_EQ(Usage->ProductFamily(), Case.Key) << Case.Code;
  }
  EXPECT_EQ(DB.GetCompUsageInfo("solo", 100), nullptr) << "keys compare exactly";
}

TEST_F(Catalogue, GetConnectionFindsTheConnectionText)
{
  EXPECT_EQ(FDB.GetConnection(2001, "(2001::32)"), &FDB.AllComponents().Items(11));
  // A main code such as 2000 also searches the codes below it, here 2001. The last case has the
  // right text under a code that the connector does not have.
  EXPECT_EQ(FDB.GetConnection(2000, "(2001::25)"), &FDB.AllComponents().Items(10));
  EXPECT_EQ(FDB.GetConnection(2001, "(2001::40)"), nullptr);
  EXPECT_EQ(FDB.GetConnection(2501, "(2001::25)"), nullptr);
}

// ---- valve stations -----------------------------------------------------------------------------

TVOQDBHouse& AddHouse(TPerformanceDB& DB, const std::string& Name, int Ports)
{
  auto House = std::make_unique<TVOQDBHouse>();
  House->SetHouseName(Name);
  House->SetNumPorts(Ports);
  return DB.VOQHouses().Add(std::move(House));
}

TVOQDBModule& AddModule(TPerformanceDB& DB, const std::string& ID, TModuleCode Code, const std::string& Housing)
{
  auto Module = std::make_unique<TVOQDBModule>();
  // The module, like the house above, is tied to its product by ID when ConnectVOQ runs; the
  // housing names the house it may be used in.
  Module->SetProductID(ID);
  Module->SetModuleCode(Code);
  Module->AddHousing(Housing);
  return DB.VOQModules().Add(std::move(Module));
}

TEST(PerformanceDB, VOQTotalKvAddsTheHouseTwiceAndTheModulesInSeries)
{
  TPerformanceDB DB;
  Add(DB, "VOQ 25", "VOQ House", "0501").SetKv_100(10);
  Add(DB, "SX 25", "VOQ Module", "0506").SetKv_100(10);
  AddHouse(DB, "VOQ 25", 6);
  AddModule(DB, "SX 25", mcSX, "VOQ 25");
  // The total is computed from the linked products, so the links have to be made before the first
  // VOQTotalKv call.
  DB.ConnectVOQ();

  TTypeCode Code;
  Code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  ASSERT_TRUE(Code.ValidTypeCode());
  // 2/10² + 1/10² + 1/10² for the two SX positions: sqrt(1/0.04)/36000.
  EXPECT_NEAR(DB.VOQTotalKv(Code), 5.0 / 36000, 1e-15);
  // With one SX position only (the others have no module in the house): sqrt(1/0.03)/36000.
  Code.SetModuleCode(6, mcXX);
  EXPECT_NEAR(DB.VOQTotalKv(Code), 1.60375e-4, 1e-9);

  TTypeCode Elsewhere;
  Elsewhere.SetTypeCode("VOQ-50-6-50DXXXXXXXXXXXX61XX");
  EXPECT_EQ(DB.VOQTotalKv(Elsewhere), 0) << "no house, no module";
  // Position 1 is "SX 25". Code still contains it once, so its zero reaches the calculation, where
  // 1/Kv² has no value; the answer is 0 instead.
  static_cast<TBasicValve&>(DB.AllComponents().Items(1)).SetKv_100(0);
  EXPECT_EQ(DB.VOQTotalKv(Code), 0) << "a Kv of 0";
  DB.VOQModules().Items(0).SetModuleComponent(nullptr);
  EXPECT_EQ(DB.VOQTotalKv(Code), 0) << "a module without product";
}

// A station takes the quick-select rows whose code number equals its own, letter case ignored
// (ASCII letters only), in the order of the rows; blanks and accented letters count as they are.
TEST(PerformanceDB, ConnectVOQMatchesQuickSelectRowsByCodeNumber)
{
  TPerformanceDB DB;
  struct TRow
  {
    const char* CodeNumber;
    TLineType Line;
  };
  // The row order decides the order of the result. "NV25-1" matches the first, third and last row,
  // giving liquid, discharge, suction; the second row has a trailing blank and belongs to another
  // code number.
  for (const TRow& R : std::vector<TRow>{{"nv25-1", ltLiquidLine},
                                         {"NV25-1 ", ltSuctionLine},
                                         {"NV25-1", ltDischargeLine},
                                         {"NV25-é", ltLiquidLine},
                                         {"nv25-É", ltSuctionLine},
                                         {"NV25-2", ltLiquidFeedLine},
                                         {"Nv25-1", ltSuctionLine}}) {
    auto Row = std::make_unique<TVOQDBQuickSelect>();
    Row->SetCodeNumber(R.CodeNumber);
    Row->SetQuickSelect(R.Line);
    DB.VOQQuickSelect().Add(std::move(Row));
  }
  struct TCase
  {
    const char* CodeNumber;
    std::vector<TLineType> Expected;
  };
  // The first and last case share a code number, so two stations must both receive the same rows.
  // The plain "E" case shows that an accented letter is not reduced to its base letter.
  const std::vector<TCase> Cases = {
    {"NV25-1", {ltLiquidLine, ltDischargeLine, ltSuctionLine}},
    {"NV25-1 ", {ltSuctionLine}},
    {" NV25-1", {}},
    {"nv25-2", {ltLiquidFeedLine}},
    {"NV25-É", {ltSuctionLine}},
    {"nv25-é", {ltLiquidLine}},
    {"NV25-E", {}},
    {"NV25-1", {ltLiquidLine, ltDischargeLine, ltSuctionLine}},
  };
  std::vector<TVOQDBPredefined*> Stations;
  for (const TCase& Case : Cases) {
    auto Station = std::make_unique<TVOQDBPredefined>();
    Station->SetCodeNumber(Case.CodeNumber);
    Station->SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
    Station->QuickSelect().push_back(ltDischargeLine);  // replaced by the link
    // The list takes over the station; the address is kept to compare it with its case after
    // linking.
    Stations.push_back(&DB.VOQPredefined().Add(std::move(Station)));
  }
  DB.ConnectVOQ();
  for (std::size_t I = 0; I < Cases.size(); ++I)
    EXPECT_EQ(Stations[I]->QuickSelect(), Cases[I].Expected) << "'" << Cases[I].CodeNumber << "'";
}

TEST(PerformanceDB, ConnectVOQLinksAndCanRunAgain)
{
  TPerformanceDB DB;
  TACComponent& HouseProduct = Add(DB, "VOQ 25", "VOQ House", "0501");
  TACComponent& ModuleProduct = Add(DB, "SX 25", "VOQ Module", "0506");
  // House and module names are written in lower case while the products use capitals, so the links
  // below depend on a comparison that ignores case.
  TVOQDBHouse& House = AddHouse(DB, "voq 25", 6);
  TVOQDBHouse& Missing = AddHouse(DB, "VOQ 50", 6);
  TVOQDBModule& Module = AddModule(DB, "sx 25", mcSX, "VOQ 25");
  auto Station = std::make_unique<TVOQDBPredefined>();
  Station->SetCodeNumber("NV25-1");
  Station->SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
  TVOQDBPredefined& Added = DB.VOQPredefined().Add(std::move(Station));
  for (const TLineType Line : {ltLiquidLine, ltSuctionLine}) {
    auto Row = std::make_unique<TVOQDBQuickSelect>();
    Row->SetCodeNumber("nv25-1");
    Row->SetQuickSelect(Line);
    DB.VOQQuickSelect().Add(std::move(Row));
  }
  // The second run must give the same two quick-select entries, not four, and must not count the
  // house or the station again.
  for (int Run = 1; Run <= 2; ++Run) {
    DB.ConnectVOQ();
    EXPECT_EQ(House.Component(), &HouseProduct);
    // A house without a matching product stays unlinked and is no error.
    EXPECT_EQ(Missing.Component(), nullptr);
    EXPECT_EQ(Module.ModuleComponent(), &ModuleProduct);
    EXPECT_EQ(Added.QuickSelect(), (std::vector<TLineType>{ltLiquidLine, ltSuctionLine})) << "run " << Run;
    EXPECT_EQ(DB.VOQPredefined().GetQuickSelectModules(ltLiquidLine).Count(), 1) << "run " << Run;
    EXPECT_EQ(DB.VOQPredefined().PredefinedHouseCount(), 1);
  }
  // Clear frees the products: the links go with them.
  DB.Clear();
  EXPECT_EQ(House.Component(), nullptr);
  EXPECT_EQ(Module.ModuleComponent(), nullptr);
}

// Two catalogues side by side, each holding a station: each station builds its line from the houses
// of the catalogue that holds it, not from the other one or the catalogue of the process.
TEST(PerformanceDB, AStationItHoldsReadsThisCatalogue)
{
  struct TSide
  {
    // The value differs per catalogue, so the Kv of the first line element shows which catalogue
    // the house came from.
    double Kv;
    TPerformanceDB DB;
    TVOQDBHouse* House = nullptr;
    TVOQValve* Station = nullptr;
  };
  TSide Sides[2];
  Sides[0].Kv = 10;
  Sides[1].Kv = 40;
  for (TSide& Side : Sides) {
    Add(Side.DB, "VOQ 25", "VOQ House", "0501").SetKv_100(Side.Kv);
    Side.House = &AddHouse(Side.DB, "VOQ 25", 6);
    Side.DB.ConnectVOQ();
    Side.Station = &Add<TVOQValve>(Side.DB, "Station", "VOQ", "0500");
  }
  // A second loop, so both catalogues are complete before either station builds its line. Setting
  // the type code is what triggers the building.
  for (TSide& Side : Sides) {
    SCOPED_TRACE(Side.Kv);
    EXPECT_EQ(Side.Station->Catalogue(), &Side.DB);
    Side.Station->SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
    EXPECT_EQ(Side.Station->VOQHouse(), Side.House);
    // Stops here on an empty line, since First below needs an element. The cast to a reference
    // throws if that element is not a TBasicValve.
    ASSERT_FALSE(Side.Station->Line().Empty());
    EXPECT_DOUBLE_EQ(dynamic_cast<const TBasicValve&>(Side.Station->Line().First()).Kv_100(), Side.Kv);
  }
}

// ---- safety valves ------------------------------------------------------------------------------

TEST(PerformanceDB, ConnectSafetyPairsTheCombinationsAndCanRunAgain)
{
  TPerformanceDB DB;
  TSafetyValve& Valve = Add<TSafetyValve>(DB, "SFV 15", "SFV", "5001");
  TSVChangeoverValve& Changeover = Add<TSVChangeoverValve>(DB, "DSV 25", "DSV", "5101");
  TSVSafetyAndChangeover& Combo = Add<TSVSafetyAndChangeover>(DB, "DSV 25 + SFV 15", "Combo", "5200");
  Combo.SafetyValve = "sfv 15";
  // No changeover valve has this ID. The combination is still listed, with a null pointer on that
  // side, so users of ComboValves have to check both sides.
  Combo.ChangeoverValve = "DSV 40";
  for (int Run = 1; Run <= 2; ++Run) {
    DB.ConnectSafety();
    // The second run rebuilds the lists instead of appending, so the counts stay at 1.
    ASSERT_EQ(DB.SafetyValves().Count(), 1) << "run " << Run;
    EXPECT_EQ(&DB.SafetyValves().Items(0), &Valve);
    EXPECT_EQ(DB.ChangeOverValves(), std::vector<TSVChangeoverValve*>{&Changeover});
    ASSERT_EQ(DB.ComboValves().Count(), 1) << "run " << Run;
    EXPECT_EQ(DB.ComboValves().Items(0).SafetyAndChangeover, &Combo);
    EXPECT_EQ(DB.ComboValves().Items(0).SafetyValve, &Valve);
    EXPECT_EQ(DB.ComboValves().Items(0).ChangeOver, nullptr);
  }
  // An ID in one pair of brackets finds the product named inside.
  const struct
  {
    const char* ID;
    // Expected positions in the safety-valve and the combination list, with -1 for not found.
    // Brackets count as a pair of the same kind and come off once: "((SFV 15))" leaves "(SFV 15)",
    // which no product is called.
    int Valve;
    int Combination;
  } Cases[] = {
    {"SFV 15", 0, -1},    {"(sfv 15)", 0, -1}, {"[SFV 15]", 0, -1}, {"((SFV 15))", -1, -1},
    {"(SFV 15]", -1, -1}, {"()", -1, -1},      {"", -1, -1},        {"[dsv 25 + sfv 15]", -1, 0},
  };
  for (const auto& Case : Cases) {
    EXPECT_EQ(DB.SafetyValves().IndexOfProductID(Case.ID), Case.Valve) << Case.ID;
    EXPECT_EQ(DB.ComboValves().IndexOfProductID(Case.ID), Case.Combination) << Case.ID;
  }
  // The lists point to products that Clear frees, so they have to be emptied along with them.
  DB.Clear();
  EXPECT_EQ(DB.SafetyValves().Count(), 0);
  EXPECT_EQ(DB.ComboValves().Count(), 0);
}

// The linear rule the safety-valve list's ID index keeps: brackets stripped once, then the first
// valve whose ID equals the rest under SameText.
int FirstSafetyValve(const std::vector<std::string>& AIDs, const std::string& AProductID)
{
  const std::string ID = StripProductIDBrackets(AProductID);
  for (std::size_t I = 0; I < AIDs.size(); ++I)
    if (SameText(AIDs[I], ID))
      return static_cast<int>(I);
  return -1;
}

// Each probe asked in several rounds: the first lookups search the list, later ones use its index;
// the expected positions are worked out by hand and checked against the linear rule as well.
TEST(PerformanceDB, SafetyValveLookupKeepsTheLinearRule)
{
  // The IDs include pairs that differ in case, a stored pair of brackets, a double blank, accented
  // letters and an empty ID.
  std::vector<std::string> IDs = {"SFV 15", "sfv 15", "SFV 20", "(SFV 25)", "SFV  15", "Säker 10", "SÄKER 10", ""};
  // Declared before List, which holds bare pointers to these valves and is therefore destroyed
  // first.
  std::vector<std::unique_ptr<TSafetyValve>> Valves;
  TDBSafetyValveList List;
  for (const std::string& ID : IDs) {
    Valves.push_back(std::make_unique<TSafetyValve>());
    Valves.back()->SetProductID(ID);
    List.Add(Valves.back().get());
  }
  struct TCase
  {
    std::string Probe;
    int Expected;
  };
  // Captures IDs by reference, so the changes made to it further down apply to later calls without
  // passing it again.
  const auto Expect = [&](const std::vector<TCase>& ACases) {
    for (int Round = 0; Round < 4; ++Round)
      for (const TCase& Case : ACases) {
        ASSERT_EQ(FirstSafetyValve(IDs, Case.Probe), Case.Expected) << "the table itself: " << Case.Probe;
        EXPECT_EQ(List.IndexOfProductID(Case.Probe), Case.Expected) << "round " << Round << ": " << Case.Probe;
      }
  };
  // "(SFV 25)" is stripped to "SFV 25" and misses the stored ID at 3, which needs doubled
  // brackets. "()" finds nothing although an empty ID stands at 7, so an empty pair is not
  // stripped. "Säker" and "SÄKER" stay apart because only ASCII letters ignore case.
  Expect({{"SFV 15", 0},
          {"sfv 15", 0},
          {"[Sfv 15]", 0},
          {"(SFV 20)", 2},
          {"SFV 25", -1},
          {"((SFV 25))", 3},
          {"(SFV 25)", -1},
          {"sfv  15", 4},
          {"SFV 1", -1},
          {"säker 10", 5},
          {"SäKER 10", 5},
          {"SÄKER 10", 6},
          {"()", -1},
          {"", 7},
          {"(SFV 15]", -1}});

  // A valve renamed after the index was built: its old ID goes to the next valve that has it.
  Valves[0]->SetProductID("SFV 16");
  // The reference list has to follow the rename, or the check of the table itself fails first.
  IDs[0] = "SFV 16";
  Expect({{"SFV 15", 1}, {"(sfv 16)", 0}, {"SFV 20", 2}});

  // Emptied and filled again in another order.
  List.Clear();
  EXPECT_EQ(List.IndexOfProductID("SFV 16"), -1);
  std::vector<std::string> Reversed(IDs.rbegin(), IDs.rend());
  for (auto Valve = Valves.rbegin(); Valve != Valves.rend(); ++Valve)
    List.Add(Valve->get());
  IDs = Reversed;
  Expect({{"SFV 15", 6}, {"sfv 16", 7}, {"[SÄKER 10]", 1}, {"", 0}});
}

TEST(PerformanceDB, ConnectSafetyRefusesAnotherClassAndNamesIt)
{
  TPerformanceDB DB;
  // The code belongs to the safety valves, but Add creates a TBasicValve. The message has to name
  // the product so that the bad record can be found.
  Add(DB, "Odd 1", "Odd", "5002");
  try {
    DB.ConnectSafety();
    FAIL();
  } catch (const EPerformanceDBError& E) {
    EXPECT_NE(std::string(E.what()).find("Odd 1"), std::string::npos) << E.what();
  }
}

TEST(PerformanceDB, SafetyValveApplicationsAreCheckedMembers)
{
  // Starts at a value other than the first expected one, so the assignment is visible. Numbers
  // outside 0 to 2 return false and do not touch the variable.
  TSVApplication Application = svaExternal;
  EXPECT_TRUE(IntToSVApplication(2, Application));
  EXPECT_EQ(Application, svaInternal);
  EXPECT_TRUE(IntToSVApplication(0, Application));
  EXPECT_EQ(Application, svaBoth);
  for (const int Stored : {-1, 3, 255}) {
    EXPECT_FALSE(IntToSVApplication(Stored, Application)) << Stored;
    EXPECT_EQ(Application, svaBoth) << "left as it was";
  }
}

// ---- connections --------------------------------------------------------------------------------

class Connections : public testing::Test
{
protected:
  void SetUp() override
  {
    // Family IDs and sort order differ on purpose: ID 2 has sort order 1 and ID 1 has sort order
    // 2, so a mix-up of the two would show.
    FDB.ConnectionFamilies().AddToList(2, "Butt weld, large", "2001", 1);
    FDB.ConnectionFamilies().AddToList(1, "Butt weld", "2001", 2);
    FDB.ConnectionFamilies().AddToList(3, "Solder", "3001", 3);
    FWeld25 = &AddConnector(FDB, "Weld 25", 25, "1");
    FWeld32 = &AddConnector(FDB, "Weld 32", 32, "2");
    FValve = &Add(FDB, "Solo 3", "Solo", "0101");
    // Three connections. The first names inlet and outlet separately; the second gives a single
    // entry that serves for both sides; the third asks for a size that no connector has.
    FValve->SetConnectionCode("(2001::25;2001::32);(2001::25);(2001::40)");
  }

  TPerformanceDB FDB;
  TConnector* FWeld25 = nullptr;
  TConnector* FWeld32 = nullptr;
  TBasicValve* FValve = nullptr;
};

TEST_F(Connections, SidesReferToTheirConnectorAndMarkItsFamilies)
{
  // Has to run after the connectors and the valve are in the catalogue, as it resolves the sides
  // against the connectors present.
  FDB.SortOutConnections();
  const TComponentConnectionList& List = FValve->ComponentConnections();
  EXPECT_EQ(List.Items(0).Inlet().Reference(), FWeld25);
  EXPECT_EQ(List.Items(0).Outlet().Reference(), FWeld32);
  EXPECT_EQ(List.Items(1).Outlet().Reference(), FWeld25);
  EXPECT_EQ(List.Items(2).Inlet().Reference(), nullptr) << "no connector of that size";
  // Sorted back by sort order; families 1 and 2 have members, 3 has none.
  const TConnectionFamilyList& Families = FDB.ConnectionFamilies();
  // The family with ID 2 comes first because of its sort order 1.
  EXPECT_EQ(Families.Items(0).FamilyID(), 2);
  EXPECT_TRUE(Families.Items(0).HasMembers());
  EXPECT_TRUE(Families.Items(1).HasMembers());
  EXPECT_FALSE(Families.Items(2).HasMembers());
}

TEST_F(Connections, AFamilyIDOutsideTheFamiliesNamesTheConnector)
{
  // Leaves just the families 1 and 2, so the 3 given to the connector lies one past the end; the 0
  // tried later lies one before the start.
  FDB.ConnectionFamilies().Clear();
  FDB.ConnectionFamilies().AddToList(1, "Butt weld", "2001", 1);
  FDB.ConnectionFamilies().AddToList(2, "Solder", "3001", 2);
  FWeld32->ConnectionFamilyIDs().SetDelimitedText("3");
  try {
    FDB.SortOutConnections();
    FAIL();
  } catch (const EConnectionFamilyError& E) {
    const std::string Message = E.what();
    // rfind with position 0 tests whether the message begins with this text. The connector and the
    // valve being processed must both be named in it.
    EXPECT_EQ(Message.rfind("Error in connection family for 2001", 0), 0u) << Message;
    EXPECT_NE(Message.find("Weld 32"), std::string::npos) << Message;
    EXPECT_NE(Message.find("Solo 3"), std::string::npos) << Message;
  }
  FWeld32->ConnectionFamilyIDs().SetDelimitedText("0");
  EXPECT_THROW(FDB.SortOutConnections(), EConnectionFamilyError);
}

TEST_F(Connections, AConnectorWithoutConnectionIsNamed)
{
  // Removes the connection from a connector that was added with one, so the failure appears in
  // SortOutConnections and not while filling.
  FWeld25->SetConnectionCode("");
  try {
    FDB.SortOutConnections();
    FAIL();
  } catch (const EPerformanceDBError& E) {
    EXPECT_NE(std::string(E.what()).find("Weld 25"), std::string::npos) << E.what();
  }
}

// ---- ejectors -----------------------------------------------------------------------------------

TMultiEjector& AddEjector(TPerformanceDB& DB, const std::string& ID, const std::string& Codes, int Points)
{
  // The envelope is filled in Setup, before the ejector is added. The pressures start at 80e5 and
  // so stay above both saturation limits, which makes the closing points easy to recognise.
  return Add<TMultiEjector>(DB, ID, "Ejecta", Codes, [Points](TMultiEjector& Ejector) {
    TMultiEjectorEnvelope& Envelope = Ejector.Envelope();
    Envelope.SetPsat_motive_min(50e5);
    Envelope.SetPsat_motive_max(70e5);
    for (int I = 0; I < Points; ++I)
      Envelope.AddPtToMotiveEnvelope(80e5 + I * 1e5, 300 + I);
  });
}

TEST(PerformanceDB, PrepareEjectorDataClosesEachEnvelopeOnce)
{
  TPerformanceDB DB;
  TMultiEjector& Small = AddEjector(DB, "ME 3", "4301", 3);
  // Listed under two ejector codes, so twice in its family of main code 4300.
  TMultiEjector& Large = AddEjector(DB, "ME 5", "4301;4302", 5);
  for (int Run = 1; Run <= 2; ++Run) {
    DB.PrepareEjectorData(false);
    // The catalogue's maximum counts the points before closing, 5. Closing adds two points to each
    // envelope: 3 becomes 5 and 5 becomes 7, also after the second run and for the ejector listed
    // twice.
    EXPECT_EQ(DB.MaxPtsInEjectorMotiveEnvelope(), 5) << "run " << Run;
    EXPECT_EQ(Small.Envelope().MaxMotivePoints(), 5) << "run " << Run;
    EXPECT_EQ(Large.Envelope().MaxMotivePoints(), 7) << "run " << Run;
  }
  double P = 0;
  double T = 0;
  // Its pressure is the upper saturation limit, not one of the 80e5 to 82e5 points put in.
  Small.Envelope().GetMotivePt(4, P, T);
  EXPECT_EQ(P, 70e5) << "closed with the saturation points";

  TPerformanceDB Empty;
  // A value set beforehand shows that the maximum is worked out anew, down to 0 when there are no
  // ejectors.
  Empty.SetMaxPtsInEjectorMotiveEnvelope(9);
  Empty.PrepareEjectorData(false);
  EXPECT_EQ(Empty.MaxPtsInEjectorMotiveEnvelope(), 0);
}

TEST(PerformanceDB, PrepareEjectorDataLoadsTheModelsOnRequest)
{
  TPerformanceDB DB;
  AddEjector(DB, "ME 3", "4301", 3).SetModule(1, "HP 1");
  // No folder of module files has been handed to the block.
  EXPECT_THROW(DB.PrepareEjectorData(true), EEjectorModuleFile);
  Add(DB, "Odd", "Odd", "4303");
  // The class check applies even when no models are requested.
  EXPECT_THROW(DB.PrepareEjectorData(false), EPerformanceDBError);
}

// ---- the catalogue of the process ---------------------------------------------------------------

TEST(PerformanceDB, TheProcessCatalogueCanBeReplacedAndReset)
{
  // Starts from a fresh catalogue whatever earlier tests left behind.
  ResetPerformanceDB();
  TPerformanceDB& First = GetPerformanceDB();
  EXPECT_EQ(&GetPerformanceDB(), &First);

  auto Fresh = std::make_unique<TPerformanceDB>();
  TPerformanceDB* FreshAddress = Fresh.get();
  // Ownership of the previous catalogue comes back to the caller, so First stays valid until Old
  // is released.
  std::unique_ptr<TPerformanceDB> Old = InstallPerformanceDB(std::move(Fresh));
  EXPECT_EQ(Old.get(), &First);
  EXPECT_EQ(&GetPerformanceDB(), FreshAddress);
  Old.reset();
  EXPECT_EQ(&GetPerformanceDB(), FreshAddress) << "freeing the old one leaves the new one installed";

  ResetPerformanceDB();

  // After a reset the next access supplies an empty catalogue. The reset that follows keeps it
  // from reaching other tests.
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 0);
  ResetPerformanceDB();
}

TEST_F(Catalogue, ClearKeepsTheSideTablesTheFileSetDoesNotReload)
{
  FDB.RefrigerantExceptions().AddValue("RV 10", "Rhea", "R744");
  FDB.NorveltLanguages().Add("English");
  FDB.SetMaxPtsInEjectorMotiveEnvelope(4);
  FDB.Clear();
  EXPECT_EQ(FDB.AllComponents().Count(), 0);
  EXPECT_EQ(FDB.MultiFunctionComponents().Count(), 0);
  EXPECT_EQ(FDB.MainFunctionCodes().Count(), 0);
  EXPECT_EQ(FDB.MultiFunctionCodes().Count(), 0);
  EXPECT_EQ(FDB.NorveltLanguages().Count(), 0);
  // The exceptions and the ejector maximum survive Clear, while products, indexes and languages
  // go. Code that clears and refills the catalogue has to expect these old values.
  EXPECT_EQ(FDB.RefrigerantExceptions().Count(), 1);
  EXPECT_EQ(FDB.MaxPtsInEjectorMotiveEnvelope(), 4);
}

}  // namespace

}  // namespace trellisor
