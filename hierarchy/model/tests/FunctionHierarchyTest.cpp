/*
 * Checks how a TFunctionHierarchy is built, filled and emptied. A test makes the hierarchy through
 * the fixture, places products into its functions with AddComponent, then looks at the families
 * and programs that came of it, the name lists and registries in the shared THierarchyContext, and
 * the table names the recording notifier collected. Parts-program rows come from small databases
 * in a temporary folder. Because the registries belong to the context, a test must let one
 * hierarchy go before it makes the next.
 */
#include "hierarchy/model/FunctionHierarchy.h"

#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/HierarchyFixtures.h"
#include "hierarchy/tests/TestDatabase.h"
#include "platform/TextCase.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// GoogleTest makes a new fixture object for each test, so folder, messages, category names and
// registries start fresh and no test sees what another one placed.
class FunctionHierarchyTest : public ::testing::Test
{
protected:
  FunctionHierarchyTest()
  {
    MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL);
    FContext.SetNotifier(&FNotifier);
  }

  // A test that wants other tables makes its own database in FFolder and passes the file name; a
  // name that was not created stands for a missing database.
  std::unique_ptr<TFunctionHierarchy> MakeHierarchy(const std::string& ACFile = "ACDataDB.db3")
  {
    return std::make_unique<TFunctionHierarchy>(FContext, FFolder.File(ACFile), FFolder.File("ELDataDB.db3"),
                                                FFolder.File("SSProductsDB.db3"), FFolder.File("SSDataDB.db3"));
  }

  // IndexOfFunction answers -1 for an unknown code and the result goes to Items unchecked, so Code
  // must belong to a function that is there, such as one of FixedCodes.
  TFunction& ACFunction(TFunctionHierarchy& H, int Code)
  {
    return H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(Code));
  }

  // Members are destroyed in reverse order: the context goes before the notifier it points to, and
  // the folder goes last. A hierarchy is a local of its test and is gone before all three.
  TTempFolder FFolder;
  TRecordingNotifier FNotifier;
  THierarchyContext FContext;
};

const int FixedCodes[] = {300, 301, 302, 303, 304, 100, 101,  102,  103,  200,  201,  1000, 6000, 6001, 6002, 6003,
                          400, 404, 403, 402, 401, 405, 1501, 1502, 1400, 1200, 1201, 1202, 1203, 1300, 1100, 4000};

TEST_F(FunctionHierarchyTest, NewHierarchyHasTheFixedFunctionsAndSixteenCategories)
{
  auto H = MakeHierarchy();
  EXPECT_EQ(H->ACFunctions().GroupName(), "Valves and line components");
  EXPECT_EQ(H->ACFunctions().GroupID(), "ValvesAndLineComp");
  EXPECT_EQ(H->CCFunctions().GroupID(), "CompAndCU");
  EXPECT_EQ(H->ELFunctions().GroupName(), "Electronic controls");
  EXPECT_EQ(H->SSFunctions().GroupID(), "SensorsAndSwitches");

  // ASSERT, not EXPECT: with fewer functions the loop would index past the end of the list.
  ASSERT_EQ(H->ACFunctions().Count(), 32);
  for (int I = 0; I < 32; ++I) {
    const TFunction& F = H->ACFunctions().Items(I);
    ASSERT_EQ(F.FunctionCodes().Count(), 1);
    EXPECT_EQ(F.FunctionCodes().GetCompFunc(0), FixedCodes[I]);
    EXPECT_EQ(F.FunctionName(), CompFuncToStr(static_cast<TACComponentFunction>(FixedCodes[I])));
    EXPECT_EQ(F.Families().Count(), 0);
  }
  ASSERT_EQ(H->CCFunctions().Count(), 2);
  EXPECT_EQ(H->CCFunctions().Items(0).FunctionName(), "Compressors");
  EXPECT_EQ(H->CCFunctions().Items(0).CCType(), 100);
  EXPECT_EQ(H->CCFunctions().Items(1).FunctionName(), "Condensing units");
  EXPECT_EQ(H->CCFunctions().Items(1).CCType(), 200);
  EXPECT_EQ(H->ELFunctions().Count(), 0);
  EXPECT_EQ(H->SSFunctions().Count(), 0);

  // The 32 functions share these 16 categories, listed in the order in which they were first
  // added, not by the alphabet.
  const std::vector<std::pair<std::string, std::string>> Expected = {
    {"FuncCat_ControlValve", "Control and regulating valves"},
    {"FuncCat_SolenoidValve", "Solenoid valves"},
    {"FuncCat_CheckValve", "Check valves"},
    {"FuncCat_StopValve", "Stop and shut off valves"},
    {"FuncCat_WaterValve", "Water valves"},
    {"FuncCat_ExpansionElectronic", "Electronic expansion valves"},
    {"FuncCat_ExpansionThermostatic", "Thermostatic expansion valves"},
    {"FuncCat_ExpansionManual", "Manual expansion valves"},
    {"FuncCat_ExpansionFloat", "Float expansion valves"},
    {"FuncCat_TCHighPressure", "Transcritical high pressure valves"},
    {"FuncCat_TCGasBypass", "Transcritical gas bypass valves"},
    {"FuncCat_FilterStrainer", "Filters and strainers"},
    {"FuncCat_FilterDrier", "Filter driers"},
    {"FuncCat_BurnOutFilter", "Burnout filters"},
    {"FuncCat_SightGlass", "Sight glasses"},
    {"FuncCat_InternalHX", "Internal heat exchangers"},
  };
  const std::vector<std::pair<std::string, std::string>> Categories(FContext.CategoryNames().begin(),
                                                                    FContext.CategoryNames().end());
  EXPECT_EQ(Categories, Expected);
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(FunctionHierarchyTest, MissingPartsProgramDatabaseStillCreatesTheHierarchy)
{
  auto H = MakeHierarchy("Missing.db3");
  EXPECT_EQ(H->ACFunctions().Count() + H->CCFunctions().Count(), 34);
  EXPECT_FALSE(std::filesystem::exists(FFolder.File("Missing.db3")));
}

TEST_F(FunctionHierarchyTest, CategoriesIDsAndExactCodeLookup)
{
  auto H = MakeHierarchy();
  // No fixed function has this category, so it becomes the seventeenth; stSolenoidValve further
  // down is known already and adds none.
  TFunction& Ejector = H->AddACFunction("High pressure ejector", stEjector, {4301});
  EXPECT_EQ(Ejector.SelType(), "FuncCat_TCEjector");
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_TCEjector"), "Multi ejectors");
  // A later function of a known category does not rename it.
  H->AddACFunction("Another", stSolenoidValve, {});
  EXPECT_EQ(FContext.CategoryNames().Name("FuncCat_SolenoidValve"), "Solenoid valves");
  EXPECT_EQ(FContext.CategoryNames().Count(), 17);

  // Compressor functions have no category, and their identifiers are closed up: "Condensing units"
  // gives CondensingUnits, whereas the thermostatic expansion valve below keeps its blanks and
  // comma.
  const TFunction& Compressors = H->CCFunctions().Items(0);
  EXPECT_EQ(Compressors.SelType(), "");
  EXPECT_EQ(Compressors.GetID(), "Compressors");
  EXPECT_EQ(H->CCFunctions().Items(1).GetID(), "CondensingUnits");
  EXPECT_EQ(ACFunction(*H, 402).GetID(), "Expansion valve, thermostatic");

  TFunction Plain(*H, "Case controllers");
  Plain.SetSelTypeString("FuncCat_CaseControllers");
  EXPECT_EQ(Plain.SelType(), "FuncCat_CaseControllers");

  EXPECT_EQ(H->ACFunctions().IndexOfFunction(100), 5);
  EXPECT_EQ(H->ACFunctions().IndexOfFunction(4000), 31);
  EXPECT_EQ(H->ACFunctions().IndexOfFunction(1500), -1);  // not through its variants 1501, 1502
  EXPECT_EQ(H->ACFunctions().IndexOfFunction(104), -1);   // not through its main code 100
  EXPECT_EQ(H->ACFunctions().IndexOfFunction(4301), 32);
}

TEST_F(FunctionHierarchyTest, FamiliesIgnoreLetterCaseAndAreRecordedOnce)
{
  auto H = MakeHierarchy();
  // "abc" and "ABC" make one family, which keeps the spelling that came first; "Aaa" makes the
  // second. The families stay in the order of placing until SortFamilies.
  auto A = MakeProduct("Pilo 1", "abc", {"X1"});
  auto B = MakeProduct("Pilo 2", "ABC", {"X2"});
  auto C = MakeProduct("Pilo 3", "Aaa", {"X3"});
  TFunction& Float = ACFunction(*H, 405);
  Float.AddComponent(*A, 405);
  Float.AddComponent(*B, 405);
  Float.AddComponent(*C, 405);
  ASSERT_EQ(Float.Families().Count(), 2);
  EXPECT_EQ(Float.Families().Items(0).FamilyName(), "abc");
  EXPECT_EQ(Float.Families().Items(0).CompleteProducts().Count(), 2);
  EXPECT_EQ(FContext.ACFamilyNames().Count(), 2);
  EXPECT_EQ(FContext.ACFamilyNames()[0], "Aaa");
  EXPECT_EQ(FContext.ACProductNames().Count(), 3);

  H->ACFunctions().SortFamilies();
  EXPECT_EQ(Float.Families().Items(0).FamilyName(), "Aaa");
  EXPECT_EQ(Float.Families().Items(1).GetID(), "abc");
}

TEST_F(FunctionHierarchyTest, FamilyIndexFindsTheFirstEqualNameAsTheLinearSearch)
{
  // ASCII letter case is ignored; accented letters (UTF-8 and Windows-1252 bytes) and blanks at the
  // ends are not.
  const std::string Names[] = {"Kilo",        "KILO",    "Kilo ",   " kilo",   "K\xC3\xA9lo", "K\xC3\x89LO",
                               "k\xC3\xA9LO", "K\xE9lo", "K\xC9lo", "k\xE9LO", "Ki lo",       "",
                               "kilo",        "Alpha",   "ALPHA"};
  auto H = MakeHierarchy();
  TFamilyList Families;
  // The reference to compare with: a plain walk from the front, so the first of several equal
  // names wins and -1 means none.
  const auto Linear = [&](const std::string& Name) {
    for (int I = 0; I < Families.Count(); ++I)
      if (SameText(Families.Items(I).FamilyName(), Name))
        return I;
    return -1;
  };
  for (const std::string& Name : Names) {
    // Looked up before it is added, a name is sought among the earlier ones only: "Kilo" gives -1,
    // then "KILO" gives 0, and "Kilo " with its blank gives -1 again.
    EXPECT_EQ(Families.IndexOfFamilyName(Name), Linear(Name)) << Name;
    Families.AddFamily(*H, Name);
  }
  EXPECT_EQ(Families.IndexOfFamilyName("kilo"), 0);  // the first of the equal names
  // Sorting moves the families, so an index that still held the old positions would now disagree
  // with the walk.
  Families.Sort();
  for (const std::string& Name : Names)
    EXPECT_EQ(Families.IndexOfFamilyName(Name), Linear(Name)) << Name;
  // Released after placing, the lookup is made again by the next lookup or family.
  Families.ReleaseLookups();
  for (const std::string& Name : Names)
    EXPECT_EQ(Families.IndexOfFamilyName(Name), Linear(Name)) << Name;
  Families.ReleaseLookups();
  // A family added, and a sort made, while the lookup is released must both show in the one built
  // afterwards.
  Families.AddFamily(*H, "Zulu");
  Families.ReleaseLookups();
  Families.Sort();
  for (const std::string& Name : {"ZULU", "KILO", "alpha"})
    EXPECT_EQ(Families.IndexOfFamilyName(Name), Linear(Name)) << Name;
}

TEST_F(FunctionHierarchyTest, FamilyTextJoinsNamedVariants)
{
  // The whole text must match, letter case aside, and the answer has a fixed spelling: lower-case
  // input still gives "YUZ 5 Mini". One blank at the end is enough to leave the text as it is.
  EXPECT_EQ(FamilyText("YUZ 5 Mini EEV (A->B)"), "YUZ 5 Mini");
  EXPECT_EQ(FamilyText("yuz 5 mini eev (b->a)"), "YUZ 5 Mini");
  EXPECT_EQ(FamilyText("YUZ 5 Mini EEV (A->B) "), "YUZ 5 Mini EEV (A->B) ");
  EXPECT_EQ(FamilyText("JOQ EXT"), "JOQ");
  EXPECT_EQ(FamilyText("JOQ"), "JOQ");

  auto H = MakeHierarchy();
  auto A = MakeProduct("YUZ 5-1", "YUZ 5 Mini EEV (A->B)", {"Y1"});
  auto B = MakeProduct("YUZ 5-2", "YUZ 5 Mini EEV (B->A)", {"Y2"});
  TFunction& Electronic = ACFunction(*H, 404);
  Electronic.AddComponent(*A, 0);
  Electronic.AddComponent(*B, 0);
  ASSERT_EQ(Electronic.Families().Count(), 1);
  EXPECT_EQ(Electronic.Families().Items(0).FamilyName(), "YUZ 5 Mini");
}

TEST_F(FunctionHierarchyTest, MissingTableIsReportedOncePerTable)
{
  auto H = MakeHierarchy();
  std::vector<std::unique_ptr<TFrigontaComponent>> Products;
  // 2000 placings meet two absent tables. One message for each table, in the order of first use,
  // shows that the failure is remembered; the products are placed all the same.
  for (int I = 0; I < 1000; ++I) {
    Products.push_back(MakeProduct("Stop " + std::to_string(I), "Stop"));
    ACFunction(*H, 1000).AddComponent(*Products.back(), 1000);
    ACFunction(*H, 200).AddComponent(*Products.back(), 200);
  }
  EXPECT_EQ(FNotifier.Messages, (std::vector<std::string>{"cfStopValve", "cfCheck"}));
  EXPECT_EQ(ACFunction(*H, 1000).Families().Items(0).CompleteProducts().Count(), 1000);
}

TEST_F(FunctionHierarchyTest, MissingDatabaseIsReportedOncePerTable)
{
  auto H = MakeHierarchy("Missing.db3");
  auto A = MakeProduct("Solo 3", "Solo");
  auto B = MakeProduct("Solo 4", "Solo");
  ACFunction(*H, 100).AddComponent(*A, 100);
  ACFunction(*H, 100).AddComponent(*B, 100);
  // The message names the table, just as when only the table is missing, and the second product
  // adds none.
  EXPECT_EQ(FNotifier.Messages, std::vector<std::string>{"cfSolenoidValve"});
  EXPECT_FALSE(ACFunction(*H, 100).Families().Items(0).CompleteProducts().Items(0).NumberPrg().HasParts());
}

// A large parts-program table is read in pieces, with the reader called between them: 10,000 rows
// make two calls, after rows 4096 and 8192, and every row is read.
TEST_F(FunctionHierarchyTest, ALargePartsProgramTableServesItsReaderWhileItIsRead)
{
  MakeTestDatabase(FFolder.File("Large.db3"), R"(
CREATE TABLE cfLarge ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
                      "A807_339621" TEXT);
WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 10000)
INSERT INTO cfLarge SELECT 'Big 1', 'Part', 'C' || I, '1', 'Part ' || I FROM N;)");
  auto H = MakeHierarchy("Large.db3");
  int Served = 0;
  H->SetPlacingServed([&Served] { ++Served; });
  TPartsProgInfoList Rows;
  TStringList CodeNumbers;
  EXPECT_TRUE(H->PartsProgramTable("cfLarge").AddRowsOf("Big 1", Rows, CodeNumbers));
  EXPECT_EQ(Served, 2);
  EXPECT_EQ(CodeNumbers.Count(), 10000);
}

// Tables read ahead on a thread of their own give every product the rows, and the failures, a read on
// first use gives: a whole table, a table that lacks a column (its rows fail where they stand), a
// missing table. A table not asked for ahead is read on first use; one read ahead but never used is
// dropped with the tables.
TEST_F(FunctionHierarchyTest, TablesReadAheadGiveWhatAReadOnFirstUseGives)
{
  // cfCheck has no A807_339621 column, unlike cfLarge above, and cfMissing is created nowhere.
  MakeTestDatabase(FFolder.File("Ahead.db3"), std::string(SoloPartsProgramSQL) + R"(
CREATE TABLE cfCheck ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT);
INSERT INTO cfCheck VALUES ('Chek 1', 'Chek', '3000101', '');
INSERT INTO cfCheck VALUES ('Chek 2;chek 1', 'Chek', '3000201', '1');)");
  const std::vector<std::string> Tables = {"cfSolenoidValve", "cfCheck", "cfMissing"};
  // Read walks these six products inside each table, so entry 9 of its result is table 1, product
  // 3 (1 * 6 + 3: cfCheck, Chek 1) and entry 12 is table 2, product 0.
  const std::vector<std::string> ProductIDs = {"Solo 3", "solo 4", "Solo 30", "Chek 1", "Chek 2", "Nobody"};
  // "table/product: ok|failed codes" for every product of every table.
  const auto Read = [&](TFunctionHierarchy& H) {
    std::vector<std::string> Lines;
    for (const std::string& Table : Tables)
      for (const std::string& ProductID : ProductIDs) {
        TPartsProgInfoList Rows;
        TStringList CodeNumbers;
        const bool Complete = H.PartsProgramTable(Table).AddRowsOf(ProductID, Rows, CodeNumbers);
        std::string Line = Table + "/" + ProductID + ": " + (Complete ? "ok" : "failed");
        for (int I = 0; I < Rows.Count(); ++I)
          Line +=
            " " + Rows.Items(I).CodeNum + "@" + Rows.Items(I).PartsProgSortOrder + "=" + Rows.Items(I).ProductName;
        Lines.push_back(Line + " {" + CodeNumbers.CommaText() + "}");
      }
    return Lines;
  };
  // The inner block frees this hierarchy before the next is made: the context refuses a second one
  // while the first is alive.
  std::vector<std::string> OnFirstUse;
  {
    auto H = MakeHierarchy("Ahead.db3");
    OnFirstUse = Read(*H);
  }
  // Positions come back as stored, blanks included ("@ 2 ="), and 1000302 stands before 1000301,
  // so the code numbers are not put in numeric order.
  EXPECT_EQ(OnFirstUse[0], "cfSolenoidValve/Solo 3: ok 1000101@=Solo complete 1000201@1=Valve body "
                           "1000302@ 2 =Coil 1000301@2=Coil {1000101,1000201,1000302,1000301}");
  EXPECT_EQ(OnFirstUse[9], "cfCheck/Chek 1: failed {}");
  EXPECT_EQ(OnFirstUse[12], "cfMissing/Solo 3: failed {}");

  auto H = MakeHierarchy("Ahead.db3");
  // cfSolenoidValve is left out and so read on first use, cfUnused is asked for but not used, and
  // naming cfCheck twice must change nothing.
  H->ReadPartsProgramTablesAhead({"cfCheck", "cfMissing", "cfUnused", "cfCheck"});
  EXPECT_EQ(Read(*H), OnFirstUse);
  // Forgetting straight after the request may meet tables still being read; the reads that follow
  // must give the same rows again.
  H->ReadPartsProgramTablesAhead({"cfSightGlass", "cfFilterDrier"});
  H->ForgetPartsProgramTables();
  EXPECT_EQ(Read(*H), OnFirstUse);
}

// Freeing the placing's lookups is millions of entries on a large catalogue: the reader is called
// after the tables, after each function's families and between the four pieces of the part and
// program registries, and a placing after it still finds what was registered.
TEST_F(FunctionHierarchyTest, FreeingThePlacingLookupsServesItsReaderBetweenThePieces)
{
  auto First = MakeProduct("Solo 3", "Solo");
  auto Second = MakeProduct("Solo 3", "Solo");
  auto H = MakeHierarchy();
  // Placed before the callback is set, so that Served counts the freeing alone.
  ACFunction(*H, 100).AddComponent(*First, 100);
  int Served = 0;
  H->SetPlacingServed([&Served] { ++Served; });
  H->ReleasePlacingLookups();
  int Functions = 0;
  for (const TFunctionGroup* Group : {&H->ACFunctions(), &H->CCFunctions(), &H->ELFunctions(), &H->SSFunctions()})
    Functions += Group->Count();
  // The groups hold 32 + 2 + 0 + 0 functions, so 1 + 34 + 4 = 39 calls are due.
  EXPECT_EQ(Served, 1 + Functions + 4);
  // A second product with the same rows: had the lookup lost the first program, another one would
  // be registered here.
  ACFunction(*H, 100).AddComponent(*Second, 100);
  EXPECT_EQ(FContext.AllPartsPrograms().Count(), 1);
}

TEST_F(FunctionHierarchyTest, RegistriesAreEmptiedWithTheirHierarchy)
{
  auto Product = MakeProduct("Solo 3", "Solo");
  auto H = MakeHierarchy();
  ACFunction(*H, 100).AddComponent(*Product, 100);
  // Solo 3 has one code number at position 1 and two at position 2, which share a part: one
  // program, two parts.
  EXPECT_EQ(FContext.AllPartsPrograms().Count(), 1);
  EXPECT_EQ(FContext.AllParts().Count(), 2);
  // One context serves one hierarchy at a time; the second is refused until the reset below has
  // emptied the registries.
  EXPECT_THROW(MakeHierarchy(), std::logic_error);

  H.reset();
  EXPECT_EQ(FContext.AllPartsPrograms().Count(), 0);
  EXPECT_EQ(FContext.AllParts().Count(), 0);
  // The names stay: they are texts, not references into the hierarchy.
  EXPECT_EQ(FContext.ACProductNames().Count(), 1);
  auto Next = MakeHierarchy();
  EXPECT_EQ(Next->ACFunctions().Count(), 32);
}

}  // namespace

}  // namespace trellisor
