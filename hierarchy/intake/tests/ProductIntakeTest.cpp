/*
 * Runs the product intake over small SQLite databases in a temporary folder and over catalogues
 * built in memory, then compares what each function of the hierarchy holds with lists written out
 * by hand. The fixtures build on each other: the first supplies context, notifier and hierarchy,
 * the next adds the valve parts-program database, the third fills every source at once. Placed
 * flattens a function into comparable rows, and a recording progress sink shows which runs were
 * started and how far they got. When a sample database folder is configured, further tests take in
 * the whole sample and derive the expected numbers from its manifest or from the catalogue itself.
 * The last tests check the listing rule and the text functions alone.
 */
#include "hierarchy/intake/ProductIntake.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/exports/JsonExport.h"
#include "hierarchy/tests/HierarchyFixtures.h"
#include "hierarchy/tests/TestDatabase.h"

#include "CatalogueGenerator.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "compressors/products/CCProductList.h"
#include "compressors/products/CompressorModel.h"
#include "compressors/products/CondensingUnitModel.h"
#include "linecomponents/components/MultiEjector.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"
#include "platform/TextCase.h"
#include "hierarchy/model/CompleteProduct.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Start resets the position but appends to Maxima, so Maximum and Position describe the last run
// while Maxima keeps the sequence of runs.
class TRecordingProgress : public TProgressSink
{
public:
  void Start(int AMaximum) override
  {
    Maximum = AMaximum;
    Position = 0;
    Maxima.push_back(AMaximum);
  }
  void StepIt() override { ++Position; }
  // A position reported again overwrites the count instead of adding to it, so an intake that
  // repeats the position last reached leaves Position unchanged.
  void SetPosition(int APosition) override { Position = APosition; }
  // The start value of -1 tells a sink that was never started from one started with a maximum of
  // 0, which is what an intake without types gives.
  int Maximum = -1;
  int Position = -1;
  // One entry per run started.
  std::vector<int> Maxima;
};

// What a function holds: per family, per complete product, its display ID and code numbers.
struct TPlacedProduct
{
  std::string Family;
  std::string Product;
  std::vector<std::string> CodeNumbers;
  // Lets whole vectors of placed products be compared in one expectation. Family, product and code
  // numbers must all agree, including letter case and the order of the code numbers.
  bool operator==(const TPlacedProduct&) const = default;
};

// Families and products are taken in the order the hierarchy holds them, so a comparison with the
// result also checks the sorting of families and the order of products inside a family.
std::vector<TPlacedProduct> Placed(const TFunction& Function)
{
  std::vector<TPlacedProduct> Result;
  for (int F = 0; F < Function.Families().Count(); ++F) {
    const TFamily& Family = Function.Families().Items(F);
    for (int P = 0; P < Family.CompleteProducts().Count(); ++P) {
      const TCompleteProduct& Product = Family.CompleteProducts().Items(P);
      std::vector<std::string> CodeNumbers(Product.AllCodeNumbers().begin(), Product.AllCodeNumbers().end());
      Result.push_back({Family.FamilyName(), Product.DisplayProductID(), CodeNumbers});
    }
  }
  return Result;
}

// Returns plain integers in the function's own order. An empty result means that the function was
// given no code at all, which differs from a code of 0.
std::vector<int> Codes(const TFunction& Function)
{
  std::vector<int> Result;
  for (int I = 0; I < Function.FunctionCodes().Count(); ++I)
    Result.push_back(Function.FunctionCodes().GetCompFunc(I));
  return Result;
}

// Both rows name the same controller and are inserted with the higher code number first. One
// complete product with the numbers in ascending order is therefore proof of both merging and
// sorting.
const char* ELSmallSQL = R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers', 2);
CREATE TABLE CaseController_CodeNumbers (Controller TEXT, "Code Number" TEXT);
INSERT INTO CaseController_CodeNumbers VALUES ('KC 210', '2000002');
INSERT INTO CaseController_CodeNumbers VALUES ('KC 210', '2000001');
)";

// ProductFamilyStr holds a column name, not a family: "Sensor" is the column the intake looks for
// in the type's code-number table, so the data table below must have it.
const char* SSProductsSmallSQL = R"(
CREATE TABLE SSProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ProductFamilyStr TEXT, ButtonOrder INTEGER);
INSERT INTO SSProductTypes VALUES ('TemperatureSensorNTC', 'NTC temperature sensors', 'Sensor', 1);
)";

// The table name is the type name plus "_CodeNumbers", and the table lives in a different database
// from the type row. "TS12" has no blank, so its family TS can only come from cutting at the
// digit.
const char* SSDataSmallSQL = R"(
CREATE TABLE TemperatureSensorNTC_CodeNumbers (Sensor TEXT, "Code Number" TEXT);
INSERT INTO TemperatureSensorNTC_CodeNumbers VALUES ('TS12', '3000001');
)";

// The hierarchy is declared last and so destroyed first: it refers to the context and to the
// catalogue's products, and its databases lie in the folder, so these have to outlive it.
class ProductIntakeTest : public ::testing::Test
{
protected:
  ProductIntakeTest() { FContext.SetNotifier(&FNotifier); }

  // Builds the databases that are given (others stay missing) and a hierarchy over them.
  TFunctionHierarchy& MakeHierarchy(const std::string& ELSQL, const std::string& SSProductsSQL,
                                    const std::string& SSDataSQL, const std::string& GDDataSQL = "")
  {
    const std::pair<const char*, const std::string*> Files[] = {{"ELDataDB.db3", &ELSQL},
                                                                {"SSProductsDB.db3", &SSProductsSQL},
                                                                {"SSDataDB.db3", &SSDataSQL},
                                                                {"GDDataDB.db3", &GDDataSQL}};
    // An empty text writes no file, so a test chooses which databases are missing. A file made by
    // an earlier call or by a derived fixture stays where it is.
    for (const auto& [Name, SQL] : Files)
      if (!SQL->empty())
        MakeTestDatabase(FFolder.File(Name), *SQL);
    // The hierarchy is given the paths whether or not the files exist. The gas-detector file has
    // no argument of its own; the intake finds it by name beside the sensor data.
    FHierarchy =
      std::make_unique<TFunctionHierarchy>(FContext, FFolder.File("ACDataDB.db3"), FFolder.File("ELDataDB.db3"),
                                           FFolder.File("SSProductsDB.db3"), FFolder.File("SSDataDB.db3"));
    return *FHierarchy;
  }

  TTempFolder FFolder;
  TRecordingNotifier FNotifier;
  TPerformanceDB FCatalogue;
  THierarchyContext FContext;
  std::unique_ptr<TFunctionHierarchy> FHierarchy;
};

TEST_F(ProductIntakeTest, SmallDatabasesGiveOneControllerAndOneSensor)
{
  TFunctionHierarchy& H = MakeHierarchy(ELSmallSQL, SSProductsSmallSQL, SSDataSmallSQL);
  TProductIntake Intake(H, FCatalogue);
  TRecordingProgress Progress;
  // A step run alone writes into whichever names are current, so they are switched before each
  // step. Without the second switch the sensor names would land among those of the controls.
  FContext.SetCurrentNames(FContext.ELFamilyNames(), FContext.ELProductNames());
  Intake.AddELProducts(&Progress);
  FContext.SetCurrentNames(FContext.SSFamilyNames(), FContext.SSProductNames());
  Intake.AddSSProducts();

  ASSERT_EQ(H.ELFunctions().Count(), 1);
  const TFunction& Controllers = H.ELFunctions().Items(0);
  EXPECT_EQ(Controllers.FunctionName(), "Case controllers");
  EXPECT_EQ(Codes(Controllers), std::vector<int>{6502});
  EXPECT_EQ(Controllers.SelType(), "FuncCat_CaseControllers");
  // The two rows for "KC 210" become one complete product; the family is the text before the
  // blank.
  EXPECT_EQ(Placed(Controllers), (std::vector<TPlacedProduct>{{"KC", "KC 210", {"2000001", "2000002"}}}));
  // The control intake counts types, not rows: one type with two rows makes one step.
  EXPECT_EQ(Progress.Maximum, 1);
  EXPECT_EQ(Progress.Position, 1);

  ASSERT_EQ(H.SSFunctions().Count(), 1);
  const TFunction& Sensors = H.SSFunctions().Items(0);
  EXPECT_EQ(Sensors.FunctionName(), "NTC temperature sensors");
  EXPECT_EQ(Codes(Sensors), std::vector<int>{6201});
  EXPECT_EQ(Placed(Sensors), (std::vector<TPlacedProduct>{{"TS", "TS12", {"3000001"}}}));

  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_CaseControllers"), "Case controllers");
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_NTCTemperatureSensors"), "NTC temperature sensors");
  // The 16 fixed categories plus one for the controllers and one for the sensors.
  EXPECT_EQ(FContext.CategoryNames().Count(), 18);
  EXPECT_EQ(FContext.ELFamilyNames().Text(), "KC\r\n");
  EXPECT_EQ(FContext.ELProductNames().Text(), "KC 210\r\n");
  EXPECT_EQ(FContext.SSProductNames().Text(), "TS12\r\n");
  // Three code-number rows, three products the hierarchy owns.
  EXPECT_EQ(H.SimpleComponents().size(), 3u);
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(ProductIntakeTest, ElectronicControlsEdgeCases)
{
  // A type without a code of its own, a type whose table is missing, one whose table lacks the code
  // number, and a type name that is not a plain identifier.
  TFunctionHierarchy& H = MakeHierarchy(R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('Thermostat', 'Electronic thermostats', 1);
INSERT INTO ELProductTypes VALUES ('PackController', 'Pack controllers', 2);
INSERT INTO ELProductTypes VALUES ('SystemManager', 'System managers', 3);
INSERT INTO ELProductTypes VALUES ('x" ; DROP TABLE ELProductTypes; --', 'Odd controllers', 4);
INSERT INTO ELProductTypes VALUES ('superheatcontroller', 'Superheat controllers', 5);
CREATE TABLE Thermostat_CodeNumbers (Controller TEXT, "Code Number" TEXT);
INSERT INTO Thermostat_CodeNumbers VALUES ('TH 10', '2000401');
CREATE TABLE SystemManager_CodeNumbers (Controller TEXT, Code TEXT);
INSERT INTO SystemManager_CodeNumbers VALUES ('Sysma 5', '2000101');
CREATE TABLE "x"" ; DROP TABLE ELProductTypes; --_CodeNumbers" (Controller TEXT, "Code Number" TEXT);
INSERT INTO "x"" ; DROP TABLE ELProductTypes; --_CodeNumbers" VALUES ('Odd 1', '2000901');
CREATE TABLE SuperheatController_CodeNumbers (Controller TEXT, "Code Number" TEXT);
)",
                                        SSProductsSmallSQL, SSDataSmallSQL);
  TProductIntake Intake(H, FCatalogue);
  // The sink is needed here because the number of steps tells which types were read to their end.
  TRecordingProgress Progress;
  Intake.AddELProducts(&Progress);

  // The pack controllers' table is missing: no function. The system managers' table has no code
  // numbers: a function without products.
  ASSERT_EQ(H.ELFunctions().Count(), 4);
  // The type name has no function code, yet its function is made. The category is formed from the
  // display name with the blank removed: "Electronic thermostats" gives
  // "FuncCat_ElectronicThermostats".
  const TFunction& Thermostats = H.ELFunctions().Items(0);
  EXPECT_EQ(Thermostats.FunctionName(), "Electronic thermostats");
  EXPECT_TRUE(Codes(Thermostats).empty());
  EXPECT_EQ(Thermostats.SelType(), "FuncCat_ElectronicThermostats");
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_ElectronicThermostats"), "Electronic thermostats");
  EXPECT_EQ(Placed(Thermostats), (std::vector<TPlacedProduct>{{"TH", "TH 10", {"2000401"}}}));

  EXPECT_EQ(H.ELFunctions().Items(1).FunctionName(), "System managers");
  // The table opens but has "Code" where "Code Number" is needed. By then the function and its
  // code 6501 are in place, and they stay.
  EXPECT_EQ(Codes(H.ELFunctions().Items(1)), std::vector<int>{6501});
  EXPECT_TRUE(Placed(H.ELFunctions().Items(1)).empty());

  // The type name names its table and nothing else.
  EXPECT_EQ(Placed(H.ELFunctions().Items(2)), (std::vector<TPlacedProduct>{{"Odd", "Odd 1", {"2000901"}}}));
  // An unknown type name gives no code, but its rows are read and placed like those of the others.
  EXPECT_TRUE(Codes(H.ELFunctions().Items(2)).empty());
  // Type names choose their code without regard to case.
  EXPECT_EQ(Codes(H.ELFunctions().Items(3)), std::vector<int>{6504});

  // Five types; the missing table and the missing column are not stepped.
  EXPECT_EQ(Progress.Maximum, 5);
  // The steps are those of Thermostat, the oddly named type and "superheatcontroller". The last
  // has a table without rows, which counts as read, while "PackController" and "SystemManager"
  // stop before their step.
  EXPECT_EQ(Progress.Position, 3);
  EXPECT_TRUE(FNotifier.Messages.empty());
  // A fresh connection reads the type table again. All five rows are still there, so the SQL text
  // inside the fourth type name was not executed.
  TFDConnectionObjects Check(FFolder.File("ELDataDB.db3"));
  EXPECT_EQ(TProductIntake::ReadELProductTypes(Check).size(), 5u);
}

TEST_F(ProductIntakeTest, TypeTablesThatFailGiveTheRowsReadBefore)
{
  // Without "ButtonOrder" no row is read whole; a database without the type table gives none.
  MakeTestDatabase(FFolder.File("NoOrder.db3"), R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers');
)");
  // The type and display columns could be read, but the row is kept only once it is complete, so
  // the failure at the missing third column leaves an empty list.
  TFDConnectionObjects NoOrder(FFolder.File("NoOrder.db3"));
  EXPECT_TRUE(TProductIntake::ReadELProductTypes(NoOrder).empty());
  TFDConnectionObjects Missing(FFolder.File("Missing.db3"));
  EXPECT_TRUE(TProductIntake::ReadELProductTypes(Missing).empty());
  // SQLite creates a missing file when it opens one with its default flags. The check shows that
  // asking for types leaves no empty database behind.
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("Missing.db3")));
  EXPECT_TRUE(TProductIntake::ReadSSProductTypes(FFolder.File("Missing.db3")).empty());

  MakeTestDatabase(FFolder.File("SS.db3"), R"(
CREATE TABLE SSProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ProductFamilyStr TEXT, ButtonOrder INTEGER);
INSERT INTO SSProductTypes VALUES ('LevelSwitch', 'Level switches', 'Switch', 8);
INSERT INTO SSProductTypes VALUES (NULL, NULL, NULL, NULL);
)");
  // The second row is NULL throughout. It is kept with empty texts, which is why two rows are
  // expected and the second table name is the bare suffix "_CodeNumbers".
  const std::vector<TProductTypeRow> Types = TProductIntake::ReadSSProductTypes(FFolder.File("SS.db3"));
  ASSERT_EQ(Types.size(), 2u);
  EXPECT_EQ(Types[0].TypeName, "LevelSwitch");
  EXPECT_EQ(Types[0].TableName, "LevelSwitch_CodeNumbers");
  EXPECT_EQ(Types[0].DisplayName, "Level switches");
  EXPECT_EQ(Types[0].ProductIDColumn, "Switch");
  // The column is an integer in the database and is kept as text.
  EXPECT_EQ(Types[0].ButtonOrder, "8");
  EXPECT_EQ(Types[1].TableName, "_CodeNumbers");
}

// Five types cover the different outcomes in one run: variants that are cut, a table present only
// in the wrong database, a type name in other letter case, a NULL code number and a missing
// product column.
TEST_F(ProductIntakeTest, SensorsSwitchesAndGasDetectors)
{
  TFunctionHierarchy& H = MakeHierarchy(ELSmallSQL, R"(
CREATE TABLE SSProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ProductFamilyStr TEXT, ButtonOrder INTEGER);
INSERT INTO SSProductTypes VALUES ('PressureSensorRatiometric', 'Ratiometric transmitters', 'Transmitter', 1);
INSERT INTO SSProductTypes VALUES ('GasDetector', 'Gas detectors', 'Detector', 2);
INSERT INTO SSProductTypes VALUES ('frgasdetector', 'Flammable gas detectors', 'Detector', 3);
INSERT INTO SSProductTypes VALUES ('LevelSwitch', 'Level switches', 'Switch', 4);
INSERT INTO SSProductTypes VALUES ('Hygrostat', 'Hygrostats', 'Unit', 5);
)",
                                        R"(
CREATE TABLE PressureSensorRatiometric_CodeNumbers (Transmitter TEXT, "Code Number" TEXT);
INSERT INTO PressureSensorRatiometric_CodeNumbers VALUES ('ABC_##_12', '3000201');
INSERT INTO PressureSensorRatiometric_CodeNumbers VALUES ('ABC', '3000202');
INSERT INTO PressureSensorRatiometric_CodeNumbers VALUES ('PR 5_##_-1 to 34 bar_##_x', '3000211');
CREATE TABLE GasDetector_CodeNumbers (Detector TEXT, "Code Number" TEXT);
INSERT INTO GasDetector_CodeNumbers VALUES ('Wrong 1', '9999999');
CREATE TABLE LevelSwitch_CodeNumbers (Switch TEXT, "Code Number" TEXT);
INSERT INTO LevelSwitch_CodeNumbers VALUES ('LS2', '3000601');
INSERT INTO LevelSwitch_CodeNumbers VALUES ('LS3', NULL);
CREATE TABLE Hygrostat_CodeNumbers (Other TEXT, "Code Number" TEXT);
INSERT INTO Hygrostat_CodeNumbers VALUES ('HY 1', '3000701');
)",
                                        R"(
CREATE TABLE FRGasDetector_CodeNumbers (Detector TEXT, "Code Number" TEXT);
INSERT INTO FRGasDetector_CodeNumbers VALUES ('GDF 10_##_R290', '3100101');
INSERT INTO FRGasDetector_CodeNumbers VALUES ('GDF 10_##_R32', '3100102');
)");
  TProductIntake Intake(H, FCatalogue);
  // No sink is passed, so this also runs the intake with its default of null.
  Intake.AddSSProducts();

  ASSERT_EQ(H.SSFunctions().Count(), 5);
  // "ABC_##_12" becomes "ABC" and so meets the plain "ABC" of the next row. "PR 5_##_-1 to 34
  // bar_##_x" holds the marker twice and is cut at the first one, which leaves "PR 5" and the
  // family PR.
  const TFunction& Transmitters = H.SSFunctions().Items(0);
  EXPECT_EQ(Codes(Transmitters), std::vector<int>{6309});
  // The variant after "_##_" is cut; equal products share a complete product.
  EXPECT_EQ(Placed(Transmitters),
            (std::vector<TPlacedProduct>{{"ABC", "ABC", {"3000201", "3000202"}}, {"PR", "PR 5", {"3000211"}}}));
  // The gas detectors come from their own database only: the table in the sensor database is not
  // read, and the missing table leaves the function empty but present.
  const TFunction& GasDetectors = H.SSFunctions().Items(1);
  EXPECT_EQ(GasDetectors.FunctionName(), "Gas detectors");
  // The function keeps its code 6402 even though its table was not found.
  EXPECT_EQ(Codes(GasDetectors), std::vector<int>{6402});
  EXPECT_TRUE(Placed(GasDetectors).empty());
  // "frgasdetector" gets the code of the flammable detectors and opens
  // "FRGasDetector_CodeNumbers", since both the code lookup and SQLite's table names ignore letter
  // case. The two refrigerant variants are cut to the same "GDF 10" and share one product.
  EXPECT_EQ(Codes(H.SSFunctions().Items(2)), std::vector<int>{6403});
  EXPECT_EQ(Placed(H.SSFunctions().Items(2)), (std::vector<TPlacedProduct>{{"GDF", "GDF 10", {"3100101", "3100102"}}}));
  // A NULL code number is an empty one.
  EXPECT_EQ(Placed(H.SSFunctions().Items(3)),
            (std::vector<TPlacedProduct>{{"LS", "LS2", {"3000601"}}, {"LS", "LS3", {""}}}));
  // A product-ID column the table lacks: the function stays, without products or code.
  EXPECT_EQ(H.SSFunctions().Items(4).FunctionName(), "Hygrostats");
  EXPECT_TRUE(Codes(H.SSFunctions().Items(4)).empty());
  EXPECT_TRUE(Placed(H.SSFunctions().Items(4)).empty());
  // The category is named from the display name even for a type that has neither a code nor a
  // product.
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_Hygrostats"), "Hygrostats");
}

// Uses the context's names as they are, since nothing is expected to be written to them.
TEST_F(ProductIntakeTest, MissingDatabasesGiveNoFunctionsAndNoFiles)
{
  TFunctionHierarchy& H = MakeHierarchy("", "", "");
  TProductIntake Intake(H, FCatalogue);
  TRecordingProgress Progress;
  Intake.AddELProducts(&Progress);
  Intake.AddSSProducts();
  EXPECT_EQ(H.ELFunctions().Count(), 0);
  EXPECT_EQ(H.SSFunctions().Count(), 0);
  // The run is started with a maximum of 0; a sink that had not been started would still show -1.
  EXPECT_EQ(Progress.Maximum, 0);
  // Neither the intake nor the hierarchy may create a database by trying to open it.
  EXPECT_TRUE(std::filesystem::is_empty(FFolder.Path()));
}

// "kc 2" and "KC 3" fall into one family, which keeps the spelling met first. Sorting ignores
// letter case, so "kc" stands between "AC" and "MC"; an ordering by byte value would put it last.
TEST_F(ProductIntakeTest, FamiliesOfAGroupAreSorted)
{
  TFunctionHierarchy& H = MakeHierarchy(R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers', 2);
CREATE TABLE CaseController_CodeNumbers (Controller TEXT, "Code Number" TEXT);
INSERT INTO CaseController_CodeNumbers VALUES ('MC 1', '1');
INSERT INTO CaseController_CodeNumbers VALUES ('kc 2', '2');
INSERT INTO CaseController_CodeNumbers VALUES ('KC 3', '3');
INSERT INTO CaseController_CodeNumbers VALUES ('AC 4', '4');
)",
                                        "", "");
  // A null progress sink has to be accepted by the step.
  TProductIntake(H, FCatalogue).AddELProducts(nullptr);
  EXPECT_EQ(Placed(H.ELFunctions().Items(0)),
            (std::vector<TPlacedProduct>{
              {"AC", "AC 4", {"4"}}, {"kc", "kc 2", {"2"}}, {"kc", "KC 3", {"3"}}, {"MC", "MC 1", {"1"}}}));
}

// Code numbers come as comma text so that one argument can give a product several of them. The
// list takes ownership of the product, so it has to outlive a hierarchy filled from it.
template <class TProduct>
void AddCCProduct(TCCProductList& List, const std::string& ProductID, const std::string& Family,
                  const std::string& CodeNumbers, bool NeedPassword = false)
{
  auto Product = TProduct::Create();
  Product->SetProductID(ProductID);
  Product->SetProductFamily(Family);
  Product->CodeNumbers().SetCommaText(CodeNumbers);
  Product->SetNeedPassword(NeedPassword);
  List.Add(std::move(Product));
}

TEST_F(ProductIntakeTest, CompressorsAndCondensingUnitsThatNeedNoPassword)
{
  TFunctionHierarchy& H = MakeHierarchy("", "", "");
  TCCProductList Compressors, CondUnits;
  AddCCProduct<TCompressorModel>(Compressors, "Kompa 20", "Kompa", "4000201");
  // The numbers are given in descending order and are expected ascending after a further one has
  // been merged in.
  AddCCProduct<TCompressorModel>(Compressors, "Kompa 10", "Kompa", "4000102,4000101");
  AddCCProduct<TCompressorModel>(Compressors, "Kompa 30", "Kompa", "4000301", true);
  // Differs from "Kompa 10" in letter case only, in the ID and in the family. It joins the
  // existing product and adds 4000103 to its numbers, and the earlier spelling stays.
  AddCCProduct<TCompressorModel>(Compressors, "KOMPA 10", "kompa", "4000103");
  // Added last but expected first, which shows that families are sorted. Products inside a family
  // are not: "Kompa 20" stays ahead of "Kompa 10".
  AddCCProduct<TCompressorModel>(Compressors, "Able 5", "Able", "4000501");
  AddCCProduct<TCondensingUnitModel>(CondUnits, "Kondo 1", "Kondo", "4100001");
  AddCCProduct<TCondensingUnitModel>(CondUnits, "Kondo 2", "Kondo", "4100002", true);
  FContext.SetCurrentNames(FContext.CCFamilyNames(), FContext.CCProductNames());
  TRecordingProgress Progress;
  TProductIntake(H, FCatalogue).AddCCProducts(&Progress, Compressors, CondUnits);

  // Products that need a password are left out; equal product IDs share a complete product; the
  // families are sorted.
  EXPECT_EQ(Placed(H.CCFunctions().Items(0)),
            (std::vector<TPlacedProduct>{{"Able", "Able 5", {"4000501"}},
                                         {"Kompa", "Kompa 20", {"4000201"}},
                                         {"Kompa", "Kompa 10", {"4000101", "4000102", "4000103"}}}));
  EXPECT_EQ(Placed(H.CCFunctions().Items(1)), (std::vector<TPlacedProduct>{{"Kondo", "Kondo 1", {"4100001"}}}));
  // Every product is stepped, listed or not.
  EXPECT_EQ(Progress.Maximum, 7);
  // Five compressors and two condensing units make seven steps, with the two that need a password
  // among them.
  EXPECT_EQ(Progress.Position, 7);
  // Both functions collect into the same pair of names, so compressor and condensing-unit families
  // appear in one sorted list.
  EXPECT_EQ(FContext.CCFamilyNames().CommaText(), "Able,Kompa,Kondo");
  // The products belong to the two lists and are referred to, so the hierarchy makes none of its
  // own.
  EXPECT_TRUE(H.SimpleComponents().empty());
  EXPECT_TRUE(H.ProductsWithIssues().empty());
}

// Info codes: "levels - customers - regions - countries - status - design - sales countries".
const char* OpenToAll = "0 - \"\" - 0 - \"\" - 0 - 0 - \"\"";

// TProduct chooses the class made, which lets the ejector tests add TMultiEjector through the same
// helper. The catalogue takes the product over, and the returned reference is good for as long as
// it keeps it.
template <class TProduct = TACComponent>
TACComponent& AddACProduct(TPerformanceDB& Catalogue, const std::string& ProductID, const std::string& Family,
                           const std::string& FunctionCode, const std::string& InfoCode = OpenToAll,
                           const std::vector<std::string>& CodeNumbers = {})
{
  auto Product = TProduct::Create();
  Product->SetProductID(ProductID);
  Product->SetProductFamily(Family);
  Product->SetFunctionCode(FunctionCode);
  Product->InfoCode().SetInfoCodeStr(InfoCode);
  for (const std::string& CodeNumber : CodeNumbers)
    Product->SelectedCodeNumbers().AddCodenumber(CodeNumber);
  TACComponent& Added = *Product;
  Catalogue.AddComponent(std::move(Product));
  return Added;
}

// TypeString is the text a station is shown by, so stations added with equal type strings end up
// as one complete product, whatever their code numbers.
void AddStation(TPerformanceDB& Catalogue, const std::string& CodeNumber, const std::string& TypeCode,
                const std::string& TypeString)
{
  auto Station = std::make_unique<TVOQDBPredefined>();
  Station->SetCodeNumber(CodeNumber);
  Station->SetTypeCodeStr(TypeCode);
  Station->SetTypeString(TypeString);
  Catalogue.VOQPredefined().Add(std::move(Station));
}

// Order and repetition are kept on purpose: a product is recorded once for every code without a
// function, and a set would hide that.
std::vector<std::string> ProductIDs(const std::vector<TFrigontaComponent*>& Products)
{
  std::vector<std::string> Result;
  for (const TFrigontaComponent* Product : Products)
    Result.push_back(Product->ProductID());
  return Result;
}

// The constructor writes the parts-program database before any hierarchy exists. MakeHierarchy
// passes on this path but never writes the file itself.
class ProductIntakeACTest : public ProductIntakeTest
{
protected:
  ProductIntakeACTest() { MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL); }

  // Code must belong to one of the functions and the hierarchy must have been made: the index
  // found is passed on unchecked.
  TFunction& ACFunction(int Code)
  {
    TFunctionGroup& Group = FHierarchy->ACFunctions();
    return Group.Items(Group.IndexOfFunction(Code));
  }

  // Reads the catalogue as it stands, so products and stations have to be added before the call.
  // It replaces the fixture's hierarchy, and references into an earlier one end with it.
  void RunACIntake()
  {
    MakeHierarchy("", "", "");
    TProductIntake(*FHierarchy, FCatalogue).AddACProducts(&FProgress);
  }

  TRecordingProgress FProgress;
};

TEST_F(ProductIntakeACTest, ListedProductsGoUnderTheFirstFunctionOfEachCode)
{
  // Code 100 has a function and 9999 has none, so the product is placed and also recorded as
  // having an issue. It is added without code numbers; the four expected further down come from
  // the parts programs in ACDataDB.db3.
  AddACProduct(FCatalogue, "Solo 3", "Solo", "0100;9999");
  AddACProduct(FCatalogue, "Solo 10 K", "Solo", "0100", "1;2 - \"\" - 0 - \"\" - 0 - 0 - \"\"");
  // Level 0 stands beside level 2, and one open level is enough for the product to be listed.
  AddACProduct(FCatalogue, "Solo 22", "Solo", "0100", "0;2 - \"\" - 0 - \"\" - 0 - 0 - \"\"");
  AddACProduct(FCatalogue, "Solo 4", "Solo", "0100", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"");
  AddACProduct(FCatalogue, "Solo 5", "Solo", "0100", "0 - \"\" - 0 - \"\" - 3 - 0 - \"\"");
  // Three codes put the product under three functions. Under 100 it comes before Solo although it
  // was added later, because families are sorted.
  AddACProduct(FCatalogue, "Cova 1", "Cova", "0302;0100;0101", "");
  // A station house (multi-function: never listed) and a hot-gas bypass valve (no function).
  AddACProduct(FCatalogue, "VOQ 25", "VOQ House", "0501");
  AddACProduct(FCatalogue, "Byp 10", "Byp", "0600");
  // A message is left behind to show that the intake empties the list before it starts.
  FContext.HierarchyMessages().Add("from an earlier run");
  RunACIntake();

  // Access levels 1 and 2 only, discontinued and on-request products are left out; an empty info
  // code is open to all.
  EXPECT_EQ(Placed(ACFunction(100)), (std::vector<TPlacedProduct>{
                                       {"Cova", "Cova 1", {}},
                                       {"Solo", "Solo 3", {"1000101", "1000201", "1000301", "1000302"}},
                                       {"Solo", "Solo 22", {}},
                                     }));
  EXPECT_EQ(Placed(ACFunction(302)), (std::vector<TPlacedProduct>{{"Cova", "Cova 1", {}}}));
  EXPECT_EQ(Placed(ACFunction(101)), (std::vector<TPlacedProduct>{{"Cova", "Cova 1", {}}}));
  // "VOQ 25" is absent because an unlisted product is passed over before its codes are looked up,
  // so it cannot become an issue.
  EXPECT_EQ(ProductIDs(FHierarchy->ProductsWithIssues()), (std::vector<std::string>{"Solo 3", "Byp 10"}));
  EXPECT_EQ(FProgress.Maximum, 8);
  // Unlisted products and those with issues are stepped as well; otherwise the bar would stop
  // short of 8.
  EXPECT_EQ(FProgress.Position, 8);
  EXPECT_EQ(FContext.HierarchyMessages().Count(), 0);
  // The order is that of text, not of numbers: "Solo 22" comes before "Solo 3" because 2 sorts
  // before 3.
  EXPECT_EQ(FContext.ACProductNames().CommaText(), "\"Cova 1\",\"Solo 22\",\"Solo 3\"");
}

TEST_F(ProductIntakeACTest, AProductThatRaisesIsReportedByItsIDAndTheIntakeGoesOn)
{
  // "Solo 3" has a parts-program position that is no integer in the thermostatic-valve table.
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), R"(
CREATE TABLE cfExpansionThermostatic ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT,
                                      "_PartsProgSortOrder_" TEXT, "A807_339621" TEXT);
INSERT INTO cfExpansionThermostatic VALUES ('Solo 3', 'Solo', '4020001', 'x', 'Element');
)");
  // The three codes are placed in this order and the bad row is met at 402, so one code lies
  // before the failure and one behind it.
  AddACProduct(FCatalogue, "Solo 3", "Solo", "0100;0402;0101");
  AddACProduct(FCatalogue, "Solo 6", "Solo", "0100");
  RunACIntake();
  // The notifier gets the bare product ID, without the text of the exception.
  EXPECT_EQ(FNotifier.Messages, std::vector<std::string>{"Solo 3"});
  // Codes placed before the failure stay; the codes after it are not placed.
  EXPECT_EQ(Placed(ACFunction(100)).size(), 2u);
  // The product is already under 402 when reading its parts program fails, and it is not taken out
  // again.
  EXPECT_EQ(Placed(ACFunction(402)).size(), 1u);
  EXPECT_TRUE(Placed(ACFunction(101)).empty());
  EXPECT_EQ(FProgress.Maximum, 2);
  // A product that raises is left before its step, so only "Solo 6" moves the bar and it ends one
  // short of the maximum.
  EXPECT_EQ(FProgress.Position, 1);
}

TEST_F(ProductIntakeACTest, ValveStationsOfOneNameShareACompleteProduct)
{
  // This station and the third share a type string and differ in code number; the second has a
  // string of its own. Three stations therefore give two complete products.
  AddStation(FCatalogue, "1200103", "VOQ-25-4-25DSXFXEXSXXXXX49XX", "VOQ 25-4 S-F-EX-S 25D");
  AddStation(FCatalogue, "1200101", "VOQ-25-6-25DSXFXEHBXRASX61XX", "VOQ 25-6 S-F-EH-B-RA-S 25D");
  AddStation(FCatalogue, "1200104", "VOQ-25-4-25DSXFXEXSXXXXX49XX", "VOQ 25-4 S-F-EX-S 25D");
  RunACIntake();
  const TFunctionGroup& Group = FHierarchy->ACFunctions();
  const int Index = Group.IndexOfFunction(500);
  // The 32 fixed functions take indexes 0 to 31, so the station function made by the intake is the
  // next one. The test stops here if it is missing, since the index is used below.
  ASSERT_EQ(Index, 32);
  const TFunction& Stations = Group.Items(Index);
  EXPECT_EQ(Stations.FunctionName(), "VOQ valve station");
  // One function carries the whole range from 500 to 506, so a lookup of any of these codes leads
  // to it.
  EXPECT_EQ(Codes(Stations), (std::vector<int>{500, 501, 502, 503, 504, 505, 506}));
  EXPECT_EQ(Stations.SelType(), "FuncCat_Multifunction");
  EXPECT_EQ(Placed(Stations),
            (std::vector<TPlacedProduct>{{"VOQ-25-4", "VOQ 25-4 S-F-EX-S 25D", {"1200103", "1200104"}},
                                         {"VOQ-25-6", "VOQ 25-6 S-F-EH-B-RA-S 25D", {"1200101"}}}));
  // A plain product is made per station before equal names are joined, hence three products behind
  // two complete ones.
  EXPECT_EQ(FHierarchy->SimpleComponents().size(), 3u);
  // No parts programs are read for them.
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(ProductIntakeACTest, EjectorsAreCopiedUnderTheFirstOfTheirKinds)
{
  AddACProduct<TMultiEjector>(FCatalogue, "Ejo LP 2", "Ejo", "4300;4302", OpenToAll, {"4300021"});
  // The kind is chosen by the order of the ejector functions, not by the order in the product:
  // with "4303;4301" it goes under 4301, because that one is tried first.
  AddACProduct<TMultiEjector>(FCatalogue, "Ejo 9", "Ejo", "4303;4301", OpenToAll, {"4300091", "4300092"});
  // Code 4300 alone names no kind, so the copy is made and owned but not placed.
  AddACProduct<TMultiEjector>(FCatalogue, "Ejo 0", "Ejo", "4300", OpenToAll, {"4300001"});
  // Discontinued: copied all the same, as the ejector functions take every ejector.
  AddACProduct<TMultiEjector>(FCatalogue, "Ejo HP 1", "Ejo", "4300;4301", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"",
                              {"4300011"});
  // The listed ejectors pass through twice. The catalogue's own pass comes first and records an
  // issue per code, so "Ejo LP 2" and "Ejo 9" with two codes appear twice and "Ejo 0" once; "Ejo
  // HP 1" is unlisted and does not appear.
  RunACIntake();

  const TFunctionGroup& Group = FHierarchy->ACFunctions();
  // 32 fixed functions, one for the valve stations and three for the ejector kinds.
  ASSERT_EQ(Group.Count(), 36);
  for (int K = 0; K < 3; ++K) {
    // Index 33 + K belongs to code 4301 + K: 33 is 4301, 34 is 4302 and 35 is 4303.
    const TFunction& Function = Group.Items(33 + K);
    EXPECT_EQ(Codes(Function), std::vector<int>{4301 + K});
    EXPECT_EQ(Function.FunctionName(), CompFuncToStr(static_cast<TACComponentFunction>(4301 + K)));
    EXPECT_EQ(Function.SelType(), "FuncCat_TCEjector");
  }
  EXPECT_EQ(Placed(Group.Items(33)),
            (std::vector<TPlacedProduct>{{"Ejo", "Ejo 9", {"4300091", "4300092"}}, {"Ejo", "Ejo HP 1", {"4300011"}}}));
  // "4300;4302" lands under 4302 only, once.
  EXPECT_EQ(Placed(Group.Items(34)), (std::vector<TPlacedProduct>{{"Ejo", "Ejo LP 2", {"4300021"}}}));
  // "Ejo 9" lists 4303 too but was already taken by 4301, so the third kind has a function and no
  // product.
  EXPECT_TRUE(Placed(Group.Items(35)).empty());
  // Every ejector is copied, also the one of no kind.
  EXPECT_EQ(FHierarchy->SimpleComponents().size(), 4u);
  // In the catalogue's own pass the listed ejectors find no function for any of their codes.
  EXPECT_EQ(ProductIDs(FHierarchy->ProductsWithIssues()),
            (std::vector<std::string>{"Ejo LP 2", "Ejo LP 2", "Ejo 9", "Ejo 9", "Ejo 0"}));
  // The category gets its name from the header of the ejector selection type rather than from the
  // name of a function, as three functions share it.
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_TCEjector"),
            FContext.SelectedFamilies().GetItems(stEjector).Header());
}

TEST_F(ProductIntakeACTest, ARestrictedEjectorIsCopiedWithoutItsCustomers)
{
  // Only the named customer may see this ejector; its copy is exported all the same, but the copy is
  // a plain product: no info code, so neither the customer nor the password can reach an export.
  TACComponent& Original =
    AddACProduct<TMultiEjector>(FCatalogue, "Ejo C 1", "Ejo", "4300;4301",
                                "99 - \"Pellworm Kälte:Xq7-secret\" - 0 - \"\" - 0 - 0 - \"\"", {"4300101"});
  // Confirms that the customer was parsed from the info code; otherwise the searches at the end
  // would succeed with nothing to find.
  ASSERT_EQ(Original.InfoCode().SpecificCustomers().Count(), 1);
  RunACIntake();
  ASSERT_EQ(FHierarchy->SimpleComponents().size(), 1u);
  // The cast gives null because the copy is not a TACComponent, and the info code is a member of
  // that class.
  EXPECT_EQ(dynamic_cast<const TACComponent*>(FHierarchy->SimpleComponents().front().get()), nullptr);
  EXPECT_EQ(Placed(ACFunction(4301)), (std::vector<TPlacedProduct>{{"Ejo", "Ejo C 1", {"4300101"}}}));
  TStringList LongIDs;
  const std::string Document = FormatHierarchyDocument(THierarchyJSON(*FHierarchy, LongIDs, true).Document(false));
  // The product itself must be in the text, or the two searches that expect nothing would also
  // pass on an empty document.
  EXPECT_NE(Document.find("Ejo C 1"), std::string::npos);
  EXPECT_EQ(Document.find("Xq7-secret"), std::string::npos);
  EXPECT_EQ(Document.find("Pellworm"), std::string::npos);
}

// The functions of a group that hold families.
std::vector<std::string> FunctionsWithFamilies(const TFunctionGroup& Group)
{
  // A function that exists but holds no family is left out, so the fixed functions without
  // products do not have to be listed in the expectations.
  std::vector<std::string> Names;
  for (int I = 0; I < Group.Count(); ++I)
    if (Group.Items(I).Families().Count() > 0)
      Names.push_back(Group.Items(I).FunctionName());
  return Names;
}

// The hierarchy is made in the constructor, after the catalogue products and lists are filled, so
// the tests start the intake directly. The three valve products stand for the three outcomes:
// placed, without a function, and unlisted.
class ProductIntakeAllTest : public ProductIntakeACTest
{
protected:
  ProductIntakeAllTest()
  {
    AddACProduct(FCatalogue, "Solo 3", "Solo", "0100");
    AddACProduct(FCatalogue, "Byp 10", "Byp", "0600");
    AddACProduct(FCatalogue, "Solo 4", "Solo", "0100", "0 - \"\" - 0 - \"\" - 1 - 0 - \"\"");
    AddCCProduct<TCompressorModel>(FCompressors, "Kompa 10", "Kompa", "4000101");
    AddCCProduct<TCondensingUnitModel>(FCondUnits, "Kondo 1", "Kondo", "4100001");
    // GDDataDB.db3 holds a detector, but the sensor type table names no gas-detector type, so its
    // row must not turn up in the hierarchy.
    MakeHierarchy(ELSmallSQL, SSProductsSmallSQL, SSDataSmallSQL, R"(
CREATE TABLE GasDetector_CodeNumbers (Detector TEXT, "Code Number" TEXT);
INSERT INTO GasDetector_CodeNumbers VALUES ('GD 1', '3100001');
)");
  }

  TCCProductList FCompressors, FCondUnits;
};

TEST_F(ProductIntakeAllTest, EveryGroupIsFilledIntoItsOwnNames)
{
  // The lists are not empty, so the flag alone is what keeps the compressors out.
  TProductIntake(*FHierarchy, FCatalogue).AddProducts(false, &FProgress, FCompressors, FCondUnits);

  // The station and ejector functions are made as well but hold nothing, as the catalogue has
  // neither stations nor ejectors.
  EXPECT_EQ(FunctionsWithFamilies(FHierarchy->ACFunctions()), std::vector<std::string>{CompFuncToStr(100)});
  EXPECT_EQ(Placed(ACFunction(100)),
            (std::vector<TPlacedProduct>{{"Solo", "Solo 3", {"1000101", "1000201", "1000301", "1000302"}}}));
  EXPECT_EQ(ProductIDs(FHierarchy->ProductsWithIssues()), std::vector<std::string>{"Byp 10"});

  ASSERT_EQ(FHierarchy->ELFunctions().Count(), 1);
  EXPECT_EQ(FHierarchy->ELFunctions().Items(0).FunctionName(), "Case controllers");
  EXPECT_EQ(Codes(FHierarchy->ELFunctions().Items(0)), std::vector<int>{6502});
  EXPECT_EQ(Placed(FHierarchy->ELFunctions().Items(0)),
            (std::vector<TPlacedProduct>{{"KC", "KC 210", {"2000001", "2000002"}}}));
  ASSERT_EQ(FHierarchy->SSFunctions().Count(), 1);
  EXPECT_EQ(Codes(FHierarchy->SSFunctions().Items(0)), std::vector<int>{6201});
  EXPECT_EQ(Placed(FHierarchy->SSFunctions().Items(0)), (std::vector<TPlacedProduct>{{"TS", "TS12", {"3000001"}}}));

  // Without the compressors their functions stay empty and their names untouched.
  EXPECT_TRUE(FunctionsWithFamilies(FHierarchy->CCFunctions()).empty());
  EXPECT_EQ(FContext.CCFamilyNames().Count(), 0);
  EXPECT_EQ(FContext.CCProductNames().Count(), 0);

  // 16 fixed categories, the valve stations, the ejectors, one of controls and one of sensors.
  EXPECT_EQ(FContext.CategoryNames().Count(), 20);
  // The catalogue's three products, then the one controller type.
  EXPECT_EQ(FProgress.Maxima, (std::vector<int>{3, 1}));
  EXPECT_EQ(FContext.ACFamilyNames().CommaText(), "Solo");
  EXPECT_EQ(FContext.ACProductNames().CommaText(), "\"Solo 3\"");
  EXPECT_EQ(FContext.ELFamilyNames().CommaText(), "KC");
  EXPECT_EQ(FContext.ELProductNames().CommaText(), "\"KC 210\"");
  EXPECT_EQ(FContext.SSFamilyNames().CommaText(), "TS");
  EXPECT_EQ(FContext.SSProductNames().CommaText(), "TS12");
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(ProductIntakeAllTest, CompressorsComeBetweenValvesAndControls)
{
  TProductIntake(*FHierarchy, FCatalogue).AddProducts(true, &FProgress, FCompressors, FCondUnits);
  EXPECT_EQ(Placed(FHierarchy->CCFunctions().Items(0)),
            (std::vector<TPlacedProduct>{{"Kompa", "Kompa 10", {"4000101"}}}));
  EXPECT_EQ(Placed(FHierarchy->CCFunctions().Items(1)),
            (std::vector<TPlacedProduct>{{"Kondo", "Kondo 1", {"4100001"}}}));
  // Three valve products, then one compressor and one condensing unit, then one controller type.
  // The sensor intake adds no entry because it starts no run.
  EXPECT_EQ(FProgress.Maxima, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(FContext.CCFamilyNames().CommaText(), "Kompa,Kondo");
  EXPECT_EQ(FContext.CCProductNames().CommaText(), "\"Kompa 10\",\"Kondo 1\"");
  EXPECT_EQ(FContext.ACFamilyNames().CommaText(), "Solo");
  EXPECT_EQ(FContext.ELFamilyNames().CommaText(), "KC");
  // Compressors are catalogue products: the hierarchy makes only the controller and sensor rows.
  EXPECT_EQ(FHierarchy->SimpleComponents().size(), 3u);
}

// A family's name is collected once per product placed into it; the sorted names keep the first
// spelling met, and a spelling the list held before the run.
TEST_F(ProductIntakeAllTest, FamilyNamesKeepTheFirstSpellingMet)
{
  AddCCProduct<TCompressorModel>(FCompressors, "kompa 11", "kompa", "4000102");
  AddCCProduct<TCompressorModel>(FCompressors, "KOMPA 12", "KOMPA", "4000103");
  AddCCProduct<TCondensingUnitModel>(FCondUnits, "Kondo 2", "Kondo", "4100002");
  // This spelling is in the list before the run and has to win over the "Kondo" of the two
  // products added later.
  FContext.CCFamilyNames().Add("KONDO");
  TProductIntake(*FHierarchy, FCatalogue).AddProducts(true, &FProgress, FCompressors, FCondUnits);
  // "Kompa", "kompa" and "KOMPA" are one name, kept as first met.
  EXPECT_EQ(FContext.CCFamilyNames().CommaText(), "Kompa,KONDO");
  // These products have different IDs, so all of them stay, each in its own spelling, and are
  // sorted without regard to letter case.
  EXPECT_EQ(FContext.CCProductNames().CommaText(), "\"Kompa 10\",\"kompa 11\",\"KOMPA 12\",\"Kondo 1\",\"Kondo 2\"");
}

TEST_F(ProductIntakeAllTest, ASecondRunIsRefusedAndChangesNothing)
{
  TProductIntake Intake(*FHierarchy, FCatalogue);
  Intake.AddProducts(false, nullptr, FCompressors, FCondUnits);
  // The address is remembered to show that the refused run leaves the same object in place instead
  // of making an equal one.
  const TFrigontaComponent* First = FHierarchy->SimpleComponents().front().get();
  // The refusal has to come before anything is touched: the expectations below find no further
  // function, no progress run and no compressor.
  EXPECT_THROW(Intake.AddProducts(true, &FProgress, FCompressors, FCondUnits), std::logic_error);
  EXPECT_EQ(FHierarchy->SimpleComponents().size(), 3u);
  EXPECT_EQ(FHierarchy->SimpleComponents().front().get(), First);
  // A second pass through the valves would have added another station function and three more
  // ejector functions.
  EXPECT_EQ(FHierarchy->ACFunctions().Count(), 36);
  EXPECT_TRUE(FProgress.Maxima.empty());
  EXPECT_TRUE(FunctionsWithFamilies(FHierarchy->CCFunctions()).empty());

  // Products an intake step made alone count as well.
  FHierarchy.reset();
  // The empty texts write nothing, but the files the fixture's constructor made are still in the
  // folder. That is why the control intake below finds products for the new hierarchy.
  MakeHierarchy("", "", "");
  TProductIntake Again(*FHierarchy, FCatalogue);
  Again.AddELProducts(nullptr);
  EXPECT_THROW(Again.AddProducts(false, nullptr, FCompressors, FCondUnits), std::logic_error);
  // Only the fixed functions are there: the run is refused before the station and ejector
  // functions are added.
  EXPECT_EQ(FHierarchy->ACFunctions().Count(), 32);
}

#ifdef SAMPLE_DATABASE_DIR

// Rows per table of one sample database, as the sample's manifest gives them.
std::map<std::string, int> ManifestRows(const std::string& Database)
{
  TStringList Lines;
  Lines.LoadFromFile(SAMPLE_MANIFEST);
  std::map<std::string, int> Rows;
  // The first line is passed over. Of the others, a line counts when it has exactly three fields
  // (database, table and number of rows) and names the wanted database, so a blank line drops out.
  for (int I = 1; I < Lines.Count(); ++I) {
    TStringList Fields;
    Fields.SetStrictDelimiter(true);
    Fields.SetCommaText(Lines[I]);
    if (Fields.Count() == 3 && Fields[0] == Database)
      Rows[Fields[1]] = StrToInt(Fields[2]);
  }
  return Rows;
}

// Except is used to leave out the type table, whose rows are types and not products.
int SumOfRows(const std::map<std::string, int>& Rows, const std::string& Except = "")
{
  int Sum = 0;
  for (const auto& [Table, Count] : Rows)
    Sum += Table == Except ? 0 : Count;
  return Sum;
}

// Adds up the numbers product by product. A code number that stands under two products counts
// twice, so the total equals the number of rows only when the rows' numbers differ.
int PlacedCodeNumbers(const TFunctionGroup& Group)
{
  int Count = 0;
  for (int F = 0; F < Group.Count(); ++F)
    for (const TPlacedProduct& Product : Placed(Group.Items(F)))
      Count += static_cast<int>(Product.CodeNumbers.size());
  return Count;
}

class ProductIntakeSampleTest : public ::testing::Test
{
protected:
  ProductIntakeSampleTest() { FContext.SetNotifier(&FNotifier); }

  // The folder and the name are joined without a separator, so the configured folder has to end
  // with one.
  static std::string SampleFile(const std::string& Name) { return std::string(SAMPLE_DATABASE_DIR) + Name; }

  TRecordingNotifier FNotifier;
  THierarchyContext FContext;
  TFunctionHierarchy FHierarchy{FContext, SampleFile("ACDataDB.db3"), SampleFile("ELDataDB.db3"),
                                SampleFile("SSProductsDB.db3"), SampleFile("SSDataDB.db3")};
};

TEST_F(ProductIntakeSampleTest, EveryControlSensorSwitchAndGasDetectorRowIsPlaced)
{
  const std::map<std::string, int> EL = ManifestRows("ELDataDB.db3");
  const std::map<std::string, int> SSTypes = ManifestRows("SSProductsDB.db3");
  const std::map<std::string, int> SS = ManifestRows("SSDataDB.db3");
  const std::map<std::string, int> GD = ManifestRows("GDDataDB.db3");
  // Stops the test with a clear failure when the manifest lacks the table; the at() calls below
  // would throw instead.
  ASSERT_EQ(EL.count("ELProductTypes"), 1u);
  ASSERT_EQ(SSTypes.count("SSProductTypes"), 1u);

  TPerformanceDB Catalogue;
  TCCProductList NoCompressors, NoCondUnits;
  TRecordingProgress Progress;
  TProductIntake(FHierarchy, Catalogue).AddProducts(false, &Progress, NoCompressors, NoCondUnits);

  // One function per type, each table read whole; one product per code-number row.
  const int ELTypes = EL.at("ELProductTypes");
  EXPECT_EQ(FHierarchy.ELFunctions().Count(), ELTypes);
  EXPECT_EQ(FHierarchy.SSFunctions().Count(), SSTypes.at("SSProductTypes"));
  // The valve intake starts a run even for an empty catalogue, which gives the leading 0. The
  // compressors are left out and the sensors start none.
  EXPECT_EQ(Progress.Maxima, (std::vector<int>{0, ELTypes}));
  EXPECT_EQ(Progress.Position, ELTypes);
  const int ELRows = SumOfRows(EL, "ELProductTypes");
  // Sensors, switches and gas detectors lie in two databases but fill one group, so their rows are
  // added together.
  const int SSRows = SumOfRows(SS) + SumOfRows(GD);
  EXPECT_EQ(static_cast<int>(FHierarchy.SimpleComponents().size()), ELRows + SSRows);
  // The sample's code numbers are all different, so each row adds one.
  EXPECT_EQ(PlacedCodeNumbers(FHierarchy.ELFunctions()), ELRows);
  EXPECT_EQ(PlacedCodeNumbers(FHierarchy.SSFunctions()), SSRows);
  for (const TFunctionGroup* Group : {&FHierarchy.ELFunctions(), &FHierarchy.SSFunctions()})
    for (int F = 0; F < Group->Count(); ++F)
      EXPECT_GT(Group->Items(F).Families().Count(), 0) << Group->Items(F).FunctionName();
  // The gas detectors come from their own database, their variants cut.
  const TFunctionGroup& SSGroup = FHierarchy.SSFunctions();
  const TFunction& GasDetectors = SSGroup.Items(SSGroup.IndexOfFunction(6402));
  // Ordinary and flammable gas detectors have a function each, 6402 and 6403. Their numbers
  // together must match the detector database.
  int GasDetectorCodes = 0;
  for (const TPlacedProduct& Product : Placed(GasDetectors))
    GasDetectorCodes += static_cast<int>(Product.CodeNumbers.size());
  for (const TPlacedProduct& Product : Placed(SSGroup.Items(SSGroup.IndexOfFunction(6403))))
    GasDetectorCodes += static_cast<int>(Product.CodeNumbers.size());
  EXPECT_EQ(GasDetectorCodes, SumOfRows(GD));
  for (const auto& Product : FHierarchy.SimpleComponents())
    EXPECT_EQ(Product->ProductID().find("_##_"), std::string::npos) << Product->ProductID();
  EXPECT_TRUE(FNotifier.Messages.empty());
  EXPECT_EQ(FContext.HierarchyMessages().Count(), 0);
}

// The sample catalogue loaded into the process's catalogue, which is emptied again afterwards.
class ProductIntakeSampleCatalogueTest : public ProductIntakeSampleTest
{
protected:
  ProductIntakeSampleCatalogueTest() { InstallPerformanceDB(std::make_unique<TPerformanceDB>()); }
  ~ProductIntakeSampleCatalogueTest() override { ResetPerformanceDB(); }
};

TEST_F(ProductIntakeSampleCatalogueTest, EverySampleValveStationAndEjectorGoesWhereTheRulesSay)
{
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([] { return std::string(); });
  TPerformanceDB& Catalogue = GetPerformanceDB();
  ASSERT_TRUE(Loader.LoadPerformanceDB(Catalogue, SampleFile("PerformanceDB.db3")));
  Catalogue.Link();
  TRecordingProgress Progress;
  AddProducts(FHierarchy, Catalogue, GetCCPerformanceDB(), false, &Progress);

  // No product raised, no parts-program table or position failed.
  EXPECT_TRUE(FNotifier.Messages.empty()) << FNotifier.Messages.front();
  EXPECT_EQ(FContext.HierarchyMessages().Count(), 0) << FContext.HierarchyMessages().Text();
  ASSERT_FALSE(Progress.Maxima.empty());
  // The first run is that of the valve catalogue and counts all its products, unlisted ones
  // included.
  EXPECT_EQ(Progress.Maxima.front(), Catalogue.AllComponents().Count());

  // One product per predefined station and one copy per ejector row, beside the controls and sensors.
  const std::map<std::string, int> Manifest = ManifestRows("PerformanceDB.db3");
  const int Stations = Manifest.at("VOQPredefined");
  const int Ejectors = Manifest.at("TableEjector");
  const int Others = SumOfRows(ManifestRows("ELDataDB.db3"), "ELProductTypes") +
                     SumOfRows(ManifestRows("SSDataDB.db3")) + SumOfRows(ManifestRows("GDDataDB.db3"));
  // Catalogue products are referred to and do not count here. What the hierarchy owns are the
  // stations, the ejector copies and one product per row of the control, sensor and detector
  // databases.
  EXPECT_EQ(static_cast<int>(FHierarchy.SimpleComponents().size()), Stations + Ejectors + Others);
  const TFunctionGroup& AC = FHierarchy.ACFunctions();
  ASSERT_EQ(AC.Count(), 36);
  int StationCodes = 0;
  // Stations of one name share a product, so the code numbers are summed and not the products.
  for (const TPlacedProduct& Product : Placed(AC.Items(32)))
    StationCodes += static_cast<int>(Product.CodeNumbers.size());
  EXPECT_EQ(StationCodes, Stations);

  // Each product of the catalogue (the reversed reducers it makes among them) under each of its codes.
  int EjectorsOfAKind = 0, Unlisted = 0;
  std::map<std::string, int> ExpectedIssues;
  for (const TACComponent* Item : Catalogue.AllComponents()) {
    const TComponentFunctionList& Codes = Item->ComponentFunctions();
    // The ejectors are counted before the listing rule is applied, because the copies are made of
    // unlisted ones too. The product needs 4300 and at least one of 4301 to 4303; one that has
    // several kinds still counts once.
    if (Codes.IndexOf(4300) >= 0)
      EjectorsOfAKind += std::any_of(Codes.begin(), Codes.end(), [](int C) { return C >= 4301 && C <= 4303; });
    const bool Listed = TProductIntake::IsListedACProduct(*Item);
    Unlisted += Listed ? 0 : 1;
    if (!Listed)
      continue;
    for (int Code : Codes) {
      // Only the 32 fixed functions take catalogue products.
      int Index = -1;
      // Repeats the intake's rule independently: the search ends at the first function that lists
      // the code, so a code found in two functions is expected in the earlier one.
      for (int F = 0; F < 32 && Index < 0; ++F)
        Index = AC.Items(F).FunctionCodes().IndexOf(Code) >= 0 ? F : -1;
      if (Index < 0) {
        // Counted per code, not per product: a product with two codes that have no function is
        // expected twice.
        ++ExpectedIssues[Item->ProductID()];
        continue;
      }
      // The first product of a complete product, or a thermostatic valve merged into one of its
      // display text.
      bool Found = false;
      const TFamilyList& Families = AC.Items(Index).Families();
      for (int F = 0; F < Families.Count(); ++F) {
        const TCompleteProductList& Complete = Families.Items(F).CompleteProducts();
        // The address is compared, not the ID, so the hierarchy must refer to the catalogue's own
        // object. Code 402 may also match by display text without regard to letter case.
        for (int P = 0; P < Complete.Count(); ++P)
          Found = Found || Complete.Items(P).Component() == Item ||
                  (Code == 402 &&
                   SameText(Complete.Items(P).DisplayProductID(), DisplayProductText(Item->DisplayProductID())));
      }
      EXPECT_TRUE(Found) << Item->ProductID() << " under " << Code;
    }
  }
  // Both sides are counted into maps because the order in which issues are recorded does not
  // matter here.
  std::map<std::string, int> Issues;
  for (const TFrigontaComponent* Product : FHierarchy.ProductsWithIssues())
    ++Issues[Product->ProductID()];
  EXPECT_EQ(Issues, ExpectedIssues);
  // Without an unlisted product in the sample, the check that none reaches a fixed function would
  // prove nothing.
  EXPECT_GT(Unlisted, 0);

  // No unlisted product reaches a fixed function.
  for (int F = 0; F < 32; ++F)
    for (int I = 0; I < AC.Items(F).Families().Count(); ++I) {
      const TCompleteProductList& Complete = AC.Items(F).Families().Items(I).CompleteProducts();
      // The cast is to a reference and throws std::bad_cast if a fixed function holds a product
      // the intake made itself, since those are plain components.
      for (int P = 0; P < Complete.Count(); ++P)
        EXPECT_TRUE(
          TProductIntake::IsListedACProduct(dynamic_cast<const TACComponent&>(*Complete.Items(P).Component())));
    }
  // Code numbers are compared with a count of ejectors, so the check takes one code number per
  // placed ejector.
  int PlacedEjectors = 0;
  for (int F = 33; F < 36; ++F)
    for (const TPlacedProduct& Product : Placed(AC.Items(F)))
      PlacedEjectors += static_cast<int>(Product.CodeNumbers.size());
  EXPECT_EQ(PlacedEjectors, EjectorsOfAKind);
}

// The code numbers of a compressor function, and those the listed products of a catalogue list carry.
std::set<std::string> CodeNumbersOf(const TFunction& Function)
{
  // A set drops order and repetition, so the result can be compared with the catalogue's list,
  // where the numbers are not grouped into complete products.
  std::set<std::string> Result;
  for (const TPlacedProduct& Product : Placed(Function))
    Result.insert(Product.CodeNumbers.begin(), Product.CodeNumbers.end());
  return Result;
}

// Unlisted is added to and never reset, so one variable can count over several lists; the caller
// has to start it at 0.
std::set<std::string> ListedCodeNumbers(const TCCProductList& Products, int& Unlisted)
{
  std::set<std::string> Result;
  for (int I = 0; I < Products.Count(); ++I) {
    const TCCComponent& Product = Products.Items(I);
    if (!TProductIntake::IsListedCCProduct(Product)) {
      ++Unlisted;
      continue;
    }
    for (const std::string& CodeNumber : Product.CodeNumbers())
      Result.insert(CodeNumber);
  }
  return Result;
}

TEST_F(ProductIntakeSampleCatalogueTest, TheSampleCompressorsAndCondensingUnitsThatNeedNoPassword)
{
  TCCPerformanceDB CCCatalogue;
  CCCatalogue.SetPasswordSource([] { return std::string(); });
  ASSERT_TRUE(CCCatalogue.LoadCCPerformanceDB(SampleFile("CCPerformanceDB.db3")));
  TRecordingProgress Progress;
  // The intake waits for the load itself.
  AddProducts(FHierarchy, GetPerformanceDB(), CCCatalogue, true, &Progress);

  // The sizes are read after the intake, which has waited for the load by then; read earlier, they
  // could be those of a list still being filled.
  const int Compressors = CCCatalogue.AllCompressors().Count();
  const int CondUnits = CCCatalogue.AllCondunits().Count();
  EXPECT_GT(Compressors, 0);
  EXPECT_GT(CondUnits, 0);
  // The valve catalogue is empty in this test, so its run has a maximum of 0. The second run spans
  // both compressor lists together.
  EXPECT_EQ(Progress.Maxima,
            (std::vector<int>{0, Compressors + CondUnits, ManifestRows("ELDataDB.db3").at("ELProductTypes")}));
  // Runs through both calls below, so that the final check covers compressors and condensing units
  // together.
  int Unlisted = 0;
  EXPECT_EQ(CodeNumbersOf(FHierarchy.CCFunctions().Items(0)),
            ListedCodeNumbers(CCCatalogue.AllCompressors(), Unlisted));
  EXPECT_EQ(CodeNumbersOf(FHierarchy.CCFunctions().Items(1)), ListedCodeNumbers(CCCatalogue.AllCondunits(), Unlisted));
  EXPECT_FALSE(CodeNumbersOf(FHierarchy.CCFunctions().Items(0)).empty());
  // The sample holds a product that needs a password.
  EXPECT_GT(Unlisted, 0);
  EXPECT_TRUE(FNotifier.Messages.empty());
}

// What a group holds: complete products, their code numbers and the code numbers of their parts.
struct TGroupTally
{
  int Products = 0;
  int CodeNumbers = 0;
  int PartCodeNumbers = 0;
  // Gives the tally expected of N independent copies of the same data: {2, 5, 7} times 3 is {6,
  // 15, 21}.
  TGroupTally Times(int N) const { return {N * Products, N * CodeNumbers, N * PartCodeNumbers}; }
  bool operator==(const TGroupTally&) const = default;
};

// GoogleTest prints the compared values with this operator when an expectation fails; without it
// the output would show raw bytes.
std::ostream& operator<<(std::ostream& Out, const TGroupTally& T)
{
  return Out << T.Products << " products, " << T.CodeNumbers << " code numbers, " << T.PartCodeNumbers << " parts";
}

TGroupTally Tally(const TFunction& Function)
{
  TGroupTally Result;
  for (int I = 0; I < Function.Families().Count(); ++I) {
    const TCompleteProductList& Complete = Function.Families().Items(I).CompleteProducts();
    for (int P = 0; P < Complete.Count(); ++P) {
      const TCompleteProduct& Product = Complete.Items(P);
      ++Result.Products;
      Result.CodeNumbers += Product.AllCodeNumbers().Count();
      // The parts of a product are spread over three programs. Pointers are listed so that the
      // programs are visited in place and not copied.
      for (const TPartsProgram* Program : {&Product.CompletePrg(), &Product.NumberPrg(), &Product.SpecificPrg()})
        for (int Part = 0; Part < Program->Parts().Count(); ++Part)
          Result.PartCodeNumbers += Program->Parts().Items(Part).CodeNums().Count();
    }
  }
  return Result;
}

// A group's functions but the one at Except.
TGroupTally Tally(const TFunctionGroup& Group, int Except = -1)
{
  TGroupTally Result;
  // With the default of -1 no index matches Except and the whole group is summed.
  for (int F = 0; F < Group.Count(); ++F)
    if (F != Except) {
      const TGroupTally One = Tally(Group.Items(F));
      Result = {Result.Products + One.Products, Result.CodeNumbers + One.CodeNumbers,
                Result.PartCodeNumbers + One.PartCodeNumbers};
    }
  return Result;
}

// The sample data set generated at Scale, loaded and taken into a hierarchy: the tally of the valve
// group but its predefined stations, of those stations, of compressors, controls and sensors; then the
// number of messages and of products with issues.
constexpr int StationFunction = 32;

std::vector<int> GeneratedSampleTallies(int Scale, std::vector<TGroupTally>& Groups)
{
  // The sample is copied before it is enlarged, so the original files stay as they are for the
  // other tests.
  TTempFolder Folder;
  for (const char* Name : {"PerformanceDB.db3", "CCPerformanceDB.db3", "ACDataDB.db3", "ELDataDB.db3",
                           "SSProductsDB.db3", "SSDataDB.db3", "GDDataDB.db3"}) {
    std::filesystem::copy_file(std::string(SAMPLE_DATABASE_DIR) + Name, Folder.File(Name));
    // A scale of 1 goes through the generator as well, so both runs being compared take the same
    // path.
    ScaleCatalogueDatabase(Folder.File(Name), Name, Scale, 5);
  }
  TPerformanceDB Catalogue;
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([] { return std::string(); });
  // EXPECT is used because GoogleTest's ASSERT macros return without a value and cannot stand in a
  // function that returns one.
  EXPECT_TRUE(Loader.LoadPerformanceDB(Catalogue, Folder.File("PerformanceDB.db3")));
  Catalogue.Link();
  TCCPerformanceDB CCCatalogue;
  CCCatalogue.SetPasswordSource([] { return std::string(); });
  EXPECT_TRUE(CCCatalogue.LoadCCPerformanceDB(Folder.File("CCPerformanceDB.db3")));

  TRecordingNotifier Notifier;
  THierarchyContext Context;
  Context.SetNotifier(&Notifier);
  // Declared after both catalogues and the context, so it is destroyed before them; it refers to
  // their products and names.
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), Folder.File("ELDataDB.db3"),
                               Folder.File("SSProductsDB.db3"), Folder.File("SSDataDB.db3"));
  AddProducts(Hierarchy, Catalogue, CCCatalogue, true, nullptr);
  // The order is fixed for the caller: 0 valves without the stations, 1 stations, 2 compressors, 3
  // controls, 4 sensors. The stations stand apart because they grow differently when the data is
  // multiplied.
  Groups = {Tally(Hierarchy.ACFunctions(), StationFunction), Tally(Hierarchy.ACFunctions().Items(StationFunction)),
            Tally(Hierarchy.CCFunctions()), Tally(Hierarchy.ELFunctions()), Tally(Hierarchy.SSFunctions())};
  std::vector<int> Counts = {static_cast<int>(Notifier.Messages.size()), Context.HierarchyMessages().Count(),
                             static_cast<int>(Hierarchy.ProductsWithIssues().size())};
  return Counts;
}

TEST(ProductIntakeGenerated, ThreeTimesTheSampleFillsEveryGroupThreeTimes)
{
  std::vector<TGroupTally> Once, Thrice;
  const std::vector<int> OnceCounts = GeneratedSampleTallies(1, Once);
  const std::vector<int> ThriceCounts = GeneratedSampleTallies(3, Thrice);
  ASSERT_EQ(Once.size(), 5u);
  ASSERT_EQ(Thrice.size(), 5u);
  // An empty group would satisfy the comparison below trivially, as three times nothing is
  // nothing.
  for (std::size_t G = 0; G < Once.size(); ++G)
    EXPECT_GT(Once[G].CodeNumbers, 0) << G;
  // Copies of valve products stay separate products, so products, code numbers and part code
  // numbers all grow threefold.
  EXPECT_EQ(Thrice[0], Once[0].Times(3));
  // A predefined station is named by its type code, which its copies share: one product each, with
  // the code numbers of every copy.
  EXPECT_EQ(Thrice[1].Products, Once[1].Products);
  EXPECT_EQ(Thrice[1].CodeNumbers, 3 * Once[1].CodeNumbers);
  // Starts at 2 because the valves and the stations have been checked above, the stations by a
  // rule of their own.
  for (std::size_t G = 2; G < Once.size(); ++G)
    EXPECT_EQ(Thrice[G], Once[G].Times(3)) << "group " << G;
  // The sample's parts programs reach the hierarchy, and so do their copies.
  EXPECT_GT(Once[0].PartCodeNumbers, 0);
  EXPECT_EQ(OnceCounts[0], 0);
  EXPECT_EQ(OnceCounts[1], 0);
  // No notice and no hierarchy message appears at the larger size, and the products with issues
  // grow with the data.
  EXPECT_EQ(ThriceCounts, (std::vector<int>{0, 0, 3 * OnceCounts[2]}));
}

#endif

TEST(ProductIntakeLists, AccessLevelsAndStatus)
{
  struct TCase
  {
    const char* InfoCode;
    bool MultiFunction;
    bool Listed;
  };
  // An empty info code counts as open, and level 0 is enough wherever it stands, as in "2;0". A
  // status other than 0 (here 1, 2 and 4) excludes a product despite its open level, and so does
  // the multi-function flag.
  const TCase Cases[] = {
    {"0 - \"\" - 0 - \"\" - 0 - 0 - \"\"", false, true},
    {"", false, true},
    {"1;2 - \"\" - 0 - \"\" - 0 - 0 - \"\"", false, false},
    {"0;2 - \"\" - 0 - \"\" - 0 - 0 - \"\"", false, true},
    {"2;0 - \"\" - 0 - \"\" - 0 - 0 - \"\"", false, true},
    {"99 - \"cust:pw\" - 0 - \"\" - 0 - 0 - \"\"", false, false},
    {"0 - \"\" - 0 - \"\" - 1 - 0 - \"\"", false, false},
    {"0 - \"\" - 0 - \"\" - 2 - 0 - \"\"", false, false},
    {"0 - \"\" - 0 - \"\" - 4 - 0 - \"\"", false, false},
    {"0 - \"\" - 0 - \"\" - 0 - 0 - \"\"", true, false},
  };
  for (const TCase& C : Cases) {
    auto Product = TACComponent::Create();
    Product->InfoCode().SetInfoCodeStr(C.InfoCode);
    Product->SetMultiFunction(C.MultiFunction);
    EXPECT_EQ(TProductIntake::IsListedACProduct(*Product), C.Listed) << C.InfoCode << " " << C.MultiFunction;
  }
}

TEST(ProductIntakeTypeCodes, EveryTypeNameOfTheTables)
{
  // The last entries mark the limits of the match: letter case is ignored, but a trailing blank is
  // not trimmed, the beginning of a name is not enough, and a name of the control table has no
  // code here.
  const std::pair<const char*, int> SS[] = {
    {"GasDetector", 6402},
    {"StandardTemperatureSwitch", 6102},
    {"HeavyDutyTemperatureSwitch", 6101},
    {"MechanicalStandardPressureSwitch", 6121},
    {"MechanicalDifferentialPressureSwitch", 6124},
    {"MechanicalHeavyDutyPressureSwitch", 6120},
    {"MechanicalStandardDualPressureSwitch", 6125},
    {"MechanicalCartridgePressureSwitch", 6122},
    {"PressureSensorVoltageOutput", 6307},
    {"PressureSensorCurrentOutput", 6308},
    {"PressureSensorRatiometric", 6309},
    {"TemperatureSensorNTC", 6201},
    {"TemperatureSensorPTC", 6220},
    {"TemperatureSensorPT1000", 6232},
    {"FRGasDetector", 6403},
    {"OtherSensorLevelSensor", 6420},
    {"LevelSwitch", 6140},
    {"LEVELSWITCH", 6140},
    {"LevelSwitch ", 0},
    {"Level", 0},
    {"CaseController", 0},
  };
  for (const auto& [Name, Code] : SS)
    EXPECT_EQ(SSTypeFunctionCode(Name), Code) << Name;
  // The control names have a table of their own: "GasDetector" has a code among the sensors and
  // none here. An empty name also gives 0 rather than an error.
  const std::pair<const char*, int> EL[] = {
    {"SystemManager", 6501},
    {"CaseController", 6502},
    {"PackController", 6503},
    {"SuperheatController", 6504},
    {"casecontroller", 6502},
    {"Thermostat", 0},
    {"", 0},
    {"GasDetector", 0},
  };
  for (const auto& [Name, Code] : EL)
    EXPECT_EQ(ELTypeFunctionCode(Name), Code) << Name;
}

TEST(ProductIDToFamily, Cases)
{
  struct TCase
  {
    const char* ProductID;
    bool CutAtDigit;
    const char* Family;
  };
  // With the cut, "XYZ32R" ends before its fourth character, while in "A2B 10" the digit is the
  // second and is passed over, so the blank cuts. " AB" begins with its blank and gives an empty
  // family. A tab does not count as the blank: "AB\t3 x" keeps it without the cut, and with it the
  // text before the 3 is trimmed to "AB". Positions count UTF-16 units, so after a character
  // outside the basic plane the very next digit is the third.
  const TCase Cases[] = {
    {"AB 202", false, "AB"},
    {"AB 202", true, "AB"},
    {"XYZ32R", true, "XYZ"},
    {"XYZ32R", false, "XYZ32R"},
    {"A2B 10", true, "A2B"},
    {"12AB", true, "12AB"},
    {"TS12", true, "TS"},
    {"KC 210", false, "KC"},
    {"", true, ""},
    {" AB", false, ""},
    {"AB\t3 x", false, "AB\t3"},
    {"AB\t3 x", true, "AB"},
    {"\tAB", true, "AB"},
    // Other Unicode number characters cut too: superscript two, vulgar half, fullwidth one.
    {"AB\xC2\xB2x", true, "AB"},
    {"AB\xC2\xBD", true, "AB"},
    {"AB\xEF\xBC\x91", true, "AB"},
    // An accented letter is one character: the digit is the second, which is not scanned.
    {"\xC3\x84\x33\x42", true, "\xC3\x84\x33\x42"},
    {"\xC3\x84\xC3\x96\x33", true, "\xC3\x84\xC3\x96"},
    // A character outside the Basic Multilingual Plane counts as two.
    {"\xF0\x9F\x98\x80\x33", true, "\xF0\x9F\x98\x80"},
    {"A\xFF\x33", true, "A\xFF"},
  };
  for (const TCase& C : Cases)
    EXPECT_EQ(ProductIDToFamily(C.ProductID, C.CutAtDigit), C.Family) << C.ProductID << " " << C.CutAtDigit;
}

}  // namespace

}  // namespace trellisor
