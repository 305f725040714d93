/*
 * Tests how complete products turn table rows into three parts programs, register programs and
 * parts in the context's registries, merge with earlier products and shorten their display text.
 * Most tests make a hierarchy over a database file, add products to one of its functions and
 * compare a one-line description of the result. With "Missing.db3" no rows come from a database,
 * so a test can pass its own to BuildPartsPrograms. The registries belong to the fixture's
 * context: counts add up over all products of one test and start again at zero in the next.
 */
#include "hierarchy/model/CompleteProduct.h"

#include "compressors/products/CompressorModel.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/HierarchyFixtures.h"
#include "hierarchy/tests/TestDatabase.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace trellisor {

namespace {

// "Name:[Part@Sort{code,code},...]" for one program.
std::string Describe(const TPartsProgram& Program)
{
  std::string Text = Program.ProgramName() + ":[";
  for (int I = 0; I < Program.Parts().Count(); ++I) {
    const TPart& Part = Program.Parts().Items(I);
    Text += (I > 0 ? "," : "") + Part.Name() + "@" + IntToStr(Part.SortOrder()) + "{";
    // Code numbers are written without quotes, so the two numbers "G 2" and "G,3" read as {G
    // 2,G,3}.
    for (int J = 0; J < Part.CodeNums().Count(); ++J)
      Text += (J > 0 ? "," : "") + Part.CodeNums()[J];
    Text += "}";
  }
  return Text + "]";
}

// The order is fixed: complete program, program of single positions, program of combined
// positions. The expected texts below rely on it.
std::string Describe(const TCompleteProduct& Product)
{
  return Describe(Product.CompletePrg()) + " | " + Describe(Product.NumberPrg()) + " | " +
         Describe(Product.SpecificPrg());
}

class CompleteProductTest : public ::testing::Test
{
protected:
  CompleteProductTest() { FContext.SetNotifier(&FNotifier); }

  // Has to run before ACFunction or Place, which reach into FHierarchy. A test that needs database
  // rows writes the file first; no test here creates the other three files.
  void MakeHierarchy(const std::string& ACFile = "ACDataDB.db3")
  {
    FHierarchy = std::make_unique<TFunctionHierarchy>(FContext, FFolder.File(ACFile), FFolder.File("EL.db3"),
                                                      FFolder.File("SSP.db3"), FFolder.File("SSD.db3"));
  }

  TFunction& ACFunction(int Code)
  {
    return FHierarchy->ACFunctions().Items(FHierarchy->ACFunctions().IndexOfFunction(Code));
  }

  // A complete product in the filter function. Under code 0 no parts programs are read, but
  // products of one display text share a complete product; under 1400 each product has its own,
  // and a missing database gives it no rows.
  TCompleteProduct& Place(const std::string& ProductID, TACComponentFunction Code = 0,
                          const std::string& Family = "Fam")
  {
    // The fixture keeps the product, because a complete product holds on to the component it was
    // made from.
    FProducts.push_back(MakeProduct(ProductID, Family));
    // The function is always that of 1400, whatever Code says; Code only tells AddComponent how to
    // treat the product.
    TFunction& F = ACFunction(1400);
    F.AddComponent(*FProducts.back(), Code);
    TFamily& Fam = F.Families().Items(F.Families().IndexOfFamilyName(Family));
    // This is the complete product just made, unless the product joined an earlier one; then it is
    // simply the last of the family.
    return Fam.CompleteProducts().Items(Fam.CompleteProducts().Count() - 1);
  }

  // The order of the members matters: they are destroyed from the last to the first, so the
  // hierarchy goes before the products and the context it uses, and the context before the
  // notifier it was given.
  TTempFolder FFolder;
  TRecordingNotifier FNotifier;
  THierarchyContext FContext;
  std::vector<std::unique_ptr<TFrigontaComponent>> FProducts;
  std::unique_ptr<TFunctionHierarchy> FHierarchy;
};

// Each tuple holds code number, position text and part name. AddCodeNum gives the list its own
// rows, so the result does not depend on Items, and the rows keep their addresses when the list is
// moved out.
TPartsProgInfoList Rows(const std::vector<std::tuple<std::string, std::string, std::string>>& Items)
{
  TPartsProgInfoList List;
  for (const auto& [CodeNum, SortOrder, Name] : Items)
    List.AddCodeNum(CodeNum, SortOrder, Name);
  return List;
}

TEST_F(CompleteProductTest, PlainComponentGetsItsProgramsAndRegistrations)
{
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL);
  MakeHierarchy();
  auto Solo = MakeProduct("Solo 3", "Solo");
  ACFunction(100).AddComponent(*Solo, 100);

  TFamily& Family = ACFunction(100).Families().Items(0);
  EXPECT_EQ(Family.FamilyName(), "Solo");
  ASSERT_EQ(Family.CompleteProducts().Count(), 1);
  const TCompleteProduct& Product = Family.CompleteProducts().Items(0);
  EXPECT_EQ(Product.DisplayProductID(), "Solo 3");
  EXPECT_EQ(Product.CompFunction(), 100);
  EXPECT_EQ(Describe(Product), "Complete product:[Complete product@0{1000101}] | "
                               "Parts program:[Valve body@1{1000201},Coil@2{1000301,1000302}] | "
                               "Parts program 2:[]");
  // Gathered over all programs: 1000101 comes from the complete product, the other three from the
  // numbered parts.
  EXPECT_EQ(Product.AllCodeNumbers().CommaText(), "1000101,1000201,1000301,1000302");

  // One program although two have parts: the complete product's own program and its part are not
  // registered, and neither is the empty third program.
  ASSERT_EQ(FContext.AllPartsPrograms().Count(), 1);
  EXPECT_EQ(FContext.AllPartsPrograms().Items(0).UniqueID(), "Solo 3.Parts program");
  ASSERT_EQ(FContext.AllParts().Count(), 2);
  EXPECT_EQ(FContext.AllParts().Items(0).UniqueID(), "Solo 3.Valve body");
  EXPECT_EQ(FContext.AllParts().Items(1).UniqueID(), "Solo 3.Coil");
  EXPECT_EQ(FContext.ACFamilyNames().CommaText(), "Solo");
  // CommaText quotes an entry that contains a blank, which is why "Solo" above has no quotes.
  EXPECT_EQ(FContext.ACProductNames().CommaText(), "\"Solo 3\"");
  EXPECT_TRUE(FNotifier.Messages.empty());
  EXPECT_EQ(FContext.HierarchyMessages().Count(), 0);
}

// A column missing from the table stops only the products that have rows in it: the others read
// the table to its end without meeting the column, while a product with rows is reported and keeps
// nothing of them, wherever in the table its rows stand.
TEST_F(CompleteProductTest, MissingColumnStopsOnlyProductsWithRows)
{
  // The table has no column for the part name. Its second row names two products in one field, so
  // it belongs to both Sola 2 and Sola 1.
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), R"(
CREATE TABLE cfSolenoidValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT);
INSERT INTO cfSolenoidValve VALUES ('Sola 1', 'Sola', '2000101', '');
INSERT INTO cfSolenoidValve VALUES ('Sola 2;sola 1', 'Sola', '2000201', '1');
)");
  MakeHierarchy();
  auto Unlisted = MakeProduct("Sola 9", "Sola");
  // Written in capitals to show that the product is matched to its rows without regard to letter
  // case.
  auto Listed = MakeProduct("SOLA 1", "Sola");
  auto Last = MakeProduct("Sola 2", "Sola");
  ACFunction(100).AddComponent(*Unlisted, 100);
  EXPECT_TRUE(FNotifier.Messages.empty());
  ACFunction(100).AddComponent(*Listed, 100);
  ACFunction(100).AddComponent(*Last, 100);
  // Two products ran into the missing column, but the table is named only once.
  EXPECT_EQ(FNotifier.Messages, std::vector<std::string>{"cfSolenoidValve"});

  const TFamily& Family = ACFunction(100).Families().Items(0);
  ASSERT_EQ(Family.CompleteProducts().Count(), 3);
  for (int I = 0; I < 3; ++I) {
    // The products stay in the hierarchy, with empty programs and no code numbers.
    EXPECT_EQ(Describe(Family.CompleteProducts().Items(I)),
              "Complete product:[] | Parts program:[] | Parts program:[]");
    EXPECT_EQ(Family.CompleteProducts().Items(I).AllCodeNumbers().Count(), 0);
  }
}

TEST_F(CompleteProductTest, IdentifierFilesGiveTheProgramAndPartIDs)
{
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL);
  // The key is what the program would otherwise get as its identifier: display text, dot, program
  // name.
  WriteFileBytes(FFolder.File("Parts programs.csv"), "Key,Comment,ID,Aliases\r\n"
                                                     "Solo 3.Parts program,x,PP-1000,\r\n");
  // The two parts are found in different ways: the valve body by its key, with the blanks around
  // its ID removed, and the coil by the first of two aliases separated by a semicolon.
  WriteFileBytes(FFolder.File("Parts.csv"), "Key,Comment,ID,Aliases\r\n"
                                            "Solo 3.Valve body,x, PT-0001 ,\r\n"
                                            "Elsewhere,x,PT-0002,Solo 3.Coil;Solo 4.Coil\r\n");
  // Must come before the product is added, because identifiers are looked up when a program or
  // part is registered.
  EXPECT_EQ(FContext.LoadIdentifierFiles(FFolder.File("Parts programs.csv"), FFolder.File("Parts.csv")).Count(), 0);
  MakeHierarchy();
  auto Solo = MakeProduct("Solo 3", "Solo");
  ACFunction(100).AddComponent(*Solo, 100);

  EXPECT_EQ(FContext.AllPartsPrograms().Items(0).UniqueID(), "PP-1000");
  EXPECT_EQ(FContext.AllParts().Items(0).UniqueID(), "PT-0001");
  EXPECT_EQ(FContext.AllParts().Items(1).UniqueID(), "PT-0002");
}

struct TRowSetCase
{
  // Becomes part of the test name, so it may hold only letters, digits and underscores.
  const char* Name;
  std::vector<std::tuple<std::string, std::string, std::string>> Rows;
  const char* Expected;
  // The numbers of registered programs and registered parts after the rows are built, not the
  // numbers of parts shown in Expected.
  int Programs;
  int Parts;
  std::vector<std::string> Messages;
};

// Rows with one position build the second program, rows with several the third. In
// NumberAndSpecificProgram, C3 at "1;2" goes into part 1 and leaves part 2 empty, which is then
// filled with Coil{C2} from the numbered parts; Coil is registered once for both programs, so
// there are 3 parts and not 4. The names depend on what is filled: numbered parts alone give
// "Parts program" and "Parts program 2", both filled give 1 and 2, and without numbered parts both
// are called "Parts program".
const TRowSetCase RowSetCases[] = {
  {"OnlyEmptySortOrdersMakeTheCompleteProduct",
   {{"A2", "", "x"}, {"A1", "  ", "y"}},
   "Complete product:[Complete product@0{A1,A2}] | Parts program:[] | Parts program:[]",
   0,
   0,
   {}},
  {"OneSinglePositionMovesToTheCompleteProduct",
   {{"B1", "3", "Body"}, {"B2", "3", "Body"}},
   "Complete product:[Complete product@0{B1,B2}] | Parts program:[] | Parts program:[]",
   0,
   0,
   {}},
  {"SingleNumberedPartBesideACompleteRowIsDropped",
   {{"D1", "", "x"}, {"D2", "4", "Body"}},
   "Complete product:[Complete product@0{D1}] | Parts program:[] | Parts program:[]",
   0,
   0,
   {}},
  {"NumberAndSpecificProgram",
   {{"C1", "1", "Body"}, {"C2", "2", "Coil"}, {"C3", "1;2", "Kit"}},
   "Complete product:[] | Parts program 1:[Body@1{C1},Coil@2{C2}] | Parts program 2:[Kit@1{C3},Coil@2{C2}]",
   2,
   3,
   {}},
  {"NumberedPartsSortedFirstRowNamesThePart",
   {{"F1", "3", "C"}, {"F2", "1", "A"}, {"F4", " 1 ", "Later"}, {"F3", "2", "B"}},
   "Complete product:[] | Parts program:[A@1{F2,F4},B@2{F3},C@3{F1}] | Parts program 2:[]",
   1,
   3,
   {}},
  {"SpecificPositionWithoutNumberedPart",
   {{"E1", "1", "Body"}, {"E2", "1;5", "Kit"}},
   "Complete product:[] | Parts program:[] | Parts program:[Kit@1{E2},@5{}]",
   1,
   2,
   {"Error in parts program: E2"}},
  {"ErrorLineQuotesCodeNumbers",
   {{"G1", "1", "A"}, {"G 2", "1;7", "K"}, {"G,3", "1;7", "K"}},
   "Complete product:[] | Parts program:[] | Parts program:[K@1{G 2,G,3},@7{}]",
   1,
   2,
   {"Error in parts program: \"G 2\",\"G,3\""}},
};

// Each row of the table runs in a fixture of its own, so its registry counts start at zero.
class RowSetTest : public CompleteProductTest, public ::testing::WithParamInterface<TRowSetCase>
{
};

TEST_P(RowSetTest, Programs)
{
  MakeHierarchy("Missing.db3");
  // Placed under code 0, where no table is read: the rows of the test case are the only source of
  // parts. A position missing among the numbered parts, as 5 in "1;5", leaves an empty part that
  // is registered all the same, and one message.
  TCompleteProduct& Product = Place("P 1");
  Product.BuildPartsPrograms(Rows(GetParam().Rows));
  EXPECT_EQ(Describe(Product), GetParam().Expected);
  EXPECT_EQ(FContext.AllPartsPrograms().Count(), GetParam().Programs);
  EXPECT_EQ(FContext.AllParts().Count(), GetParam().Parts);
  // Copied into a vector so that the messages can be compared with the expected ones in number,
  // order and text.
  EXPECT_EQ(std::vector<std::string>(FContext.HierarchyMessages().begin(), FContext.HierarchyMessages().end()),
            GetParam().Messages);
}

INSTANTIATE_TEST_SUITE_P(Table, RowSetTest, ::testing::ValuesIn(RowSetCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(CompleteProductTest, PositionThatIsNoIntegerRaises)
{
  MakeHierarchy("Missing.db3");
  // Three ways to fail: no digits, an empty position after the last semicolon, and a blank after a
  // later position. A single position with blanks around it, such as " 1 " in the table above, is
  // accepted.
  EXPECT_THROW(Place("P 1").BuildPartsPrograms(Rows({{"H1", "x", "A"}})), EConvertError);
  EXPECT_THROW(Place("P 2").BuildPartsPrograms(Rows({{"H2", "1;", "A"}})), EConvertError);
  EXPECT_THROW(Place("P 3").BuildPartsPrograms(Rows({{"H3", "1;2 ;3", "A"}})), EConvertError);
}

TEST_F(CompleteProductTest, EqualProgramsShareTheFirstIdentifier)
{
  MakeHierarchy("Missing.db3");
  TCompleteProduct& First = Place("Alfa 1");
  TCompleteProduct& Second = Place("Alfa 2");
  First.BuildPartsPrograms(Rows({{"K1", "1", "Body"}, {"K2", "2", "Coil"}}));
  // The rows come in reverse order and one name is in capitals. The programs are still equal,
  // because parts are sorted by position and names are compared without regard to case.
  Second.BuildPartsPrograms(Rows({{"K2", "2", "COIL"}, {"K1", "1", "Body"}}));

  ASSERT_EQ(FContext.AllPartsPrograms().Count(), 1);
  EXPECT_EQ(Second.NumberPrg().UniqueID(), "Alfa 1.Parts program");
  // The further use is counted at the registered program, with the key of the second as its equal.
  // The second program only takes over the identifier and keeps its own count of 1.
  EXPECT_EQ(First.NumberPrg().UseCount(), 2);
  EXPECT_EQ(First.NumberPrg().EqualProgs().CommaText(), "\"Alfa 2.Parts program\"");
  EXPECT_EQ(Second.NumberPrg().UseCount(), 1);

  ASSERT_EQ(FContext.AllParts().Count(), 2);
  EXPECT_EQ(Second.NumberPrg().Parts().Items(1).UniqueID(), "Alfa 1.Coil");
  EXPECT_EQ(First.NumberPrg().Parts().Items(1).UseCount(), 2);
  // The key keeps the spelling of the second product's part, although the identifier comes from
  // the first.
  EXPECT_EQ(First.NumberPrg().Parts().Items(1).EqualParts().CommaText(), "\"Alfa 2.COIL\"");
}

TEST_F(CompleteProductTest, PartsDifferingInACodeNumberAreNotEqual)
{
  MakeHierarchy("Missing.db3");
  Place("Beta 1").BuildPartsPrograms(Rows({{"K1", "1", "Body"}, {"K2", "2", "Coil"}}));
  // Only the letter case of K2 differs. Code numbers are compared exactly, so the second coil is a
  // part of its own, while Body is shared: three parts in two programs.
  Place("Beta 2").BuildPartsPrograms(Rows({{"K1", "1", "Body"}, {"k2", "2", "Coil"}}));
  EXPECT_EQ(FContext.AllPartsPrograms().Count(), 2);
  EXPECT_EQ(FContext.AllParts().Count(), 3);
  EXPECT_EQ(FContext.AllParts().Items(0).UseCount(), 2);
}

// The cut of " ext" gives two different complete products one display text, so their programs are
// registered under one key: two different programs export with one identifier.
TEST_F(CompleteProductTest, ExtCutGivesTwoDifferentProgramsOneIdentifier)
{
  MakeHierarchy("Missing.db3");
  // Code 1400 gives each product its own complete product. Under code 0 the second would join the
  // first, as both display as "Gamma 2".
  TCompleteProduct& Plain = Place("Gamma 2", 1400);
  TCompleteProduct& Ext = Place("Gamma 2 ext", 1400);
  EXPECT_EQ(Ext.DisplayProductID(), "Gamma 2");
  Plain.BuildPartsPrograms(Rows({{"M1", "1", "Body"}, {"M2", "2", "Coil"}}));
  Ext.BuildPartsPrograms(Rows({{"M1", "1", "Body"}, {"M3", "2", "Coil"}}));
  ASSERT_EQ(FContext.AllPartsPrograms().Count(), 2);
  EXPECT_EQ(FContext.AllPartsPrograms().Items(0).UniqueID(), FContext.AllPartsPrograms().Items(1).UniqueID());
}

// A product merged into an existing complete product rebuilds and registers the whole programs
// again: the program meets itself in the registry and counts one more use under its own key.
TEST_F(CompleteProductTest, MergedProductRegistersAgainInflatingUseCount)
{
  // The first row belongs to both products, the second only to the plain one and the third only to
  // the piloted one, so the second product brings in exactly one new code number.
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), R"(
CREATE TABLE cfExpansionThermostatic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621");
INSERT INTO cfExpansionThermostatic VALUES ('Texa 2;Texa 2 + QOZ 1', 'Texa', '4020001', '1', 'Body');
INSERT INTO cfExpansionThermostatic VALUES ('Texa 2', 'ZQB', '4020002', '2', 'Element');
INSERT INTO cfExpansionThermostatic VALUES ('Texa 2 + QOZ 1', 'Texa', '4020003', '2', 'Element');
)");
  MakeHierarchy();
  auto Plain = MakeProduct("Texa 2", "Texa");
  auto Piloted = MakeProduct("Texa 2 + QOZ 1", "Texa");
  ACFunction(402).AddComponent(*Plain, 402);
  ACFunction(402).AddComponent(*Piloted, 402);

  TFamily& Family = ACFunction(402).Families().Items(0);
  ASSERT_EQ(Family.CompleteProducts().Count(), 1);
  const TCompleteProduct& Product = Family.CompleteProducts().Items(0);
  // The complete product still belongs to the component that made it; the piloted one only adds
  // its rows. Position 2 collects 4020002 and then 4020003, while 4020001, read for both products,
  // appears once because the list ignores duplicates.
  EXPECT_EQ(Product.Component(), Plain.get());
  EXPECT_EQ(Describe(Product), "Complete product:[] | "
                               "Parts program:[Body@1{4020001},Element housing@2{4020002,4020003}] | "
                               "Parts program 2:[]");
  ASSERT_EQ(FContext.AllPartsPrograms().Count(), 1);
  // The first registration gives a count of 1 and the one after the merge makes it 2, without a
  // second entry in the registry.
  EXPECT_EQ(Product.NumberPrg().UseCount(), 2);
  EXPECT_EQ(Product.NumberPrg().EqualProgs().CommaText(), "\"Texa 2.Parts program\"");
  EXPECT_EQ(FContext.AllParts().Count(), 2);
  EXPECT_EQ(FContext.ACProductNames().CommaText(), "\"Texa 2\"");
}

TEST_F(CompleteProductTest, MergingByCodeAndDisplayText)
{
  MakeHierarchy("Missing.db3");
  auto A = MakeProduct("Texa 5 + QOZ 1", "Texa", {"T1"});
  auto B = MakeProduct("texa 5 + QOZ 2", "Texa", {"T2"});
  auto C = MakeProduct("ZQB + QOZ 3", "Texa", {"T3"});
  auto D = MakeProduct("ZQB", "Texa", {"T4"});
  auto E = MakeProduct("Solo 7", "Solo", {"S1"});
  auto F = MakeProduct("Solo 7", "Solo", {"S2"});
  for (TFrigontaComponent* P : {A.get(), B.get(), C.get(), D.get()})
    ACFunction(402).AddComponent(*P, 402);
  ACFunction(100).AddComponent(*E, 100);
  ACFunction(100).AddComponent(*F, 100);

  const TCompleteProductList& Texa = ACFunction(402).Families().Items(0).CompleteProducts();
  // Four products give three entries: the first two both shorten to "Texa 5" apart from letter
  // case and merge, while "ZQB + QOZ 3" keeps its suffix and so differs from "ZQB".
  ASSERT_EQ(Texa.Count(), 3);
  EXPECT_EQ(Texa.Items(0).DisplayProductID(), "Texa 5");
  EXPECT_EQ(Texa.Items(1).DisplayProductID(), "ZQB + QOZ 3");
  EXPECT_EQ(Texa.Items(2).DisplayProductID(), "ZQB");
  // Under code 100 the same display text does not merge.
  EXPECT_EQ(ACFunction(100).Families().Items(0).CompleteProducts().Count(), 2);
}

// Display texts a complete product is found by: ASCII letter case is ignored; accented letters
// (UTF-8 and Windows-1252 bytes) and blanks at the ends are not; what DisplayProductText cuts off is.
struct TDisplayTextCase
{
  std::string ProductID;
  // With 0 the product joins the last complete product of equal display text; with 1400 it always
  // gets its own, which puts equal texts into one list.
  TACComponentFunction Code;
};

const TDisplayTextCase DisplayTextCases[] = {
  {"Valve A", 0},      {"VALVE a", 0},  {"Valve A ", 0},        {" Valve A", 0},     {"Valve A ext", 0},
  {"Valve A", 1400},   {"valve a", 0},  {"Valve A + QOZ 2", 0}, {"V\xC3\xA5lve", 0}, {"V\xC3\x85LVE", 0},
  {"v\xC3\xA5LVE", 0}, {"V\xE5lve", 0}, {"V\xC5lve", 0},        {"V\xE5LVE", 0},     {"Valve B", 1400},
  {"Valve B", 1400},   {"VALVE B", 0},  {"Valve  A", 0},
};

TEST_F(CompleteProductTest, DisplayTextIndexFindsTheLastEqualTextAsTheLinearSearch)
{
  MakeHierarchy("Missing.db3");
  TFunction& Filters = ACFunction(1400);
  // A family of few complete products and one of many, each product of its own before the cases;
  // also with the lookups released after placing now and then, which the next use makes again.
  for (const int Fillers : {0, 20, -20}) {
    // The sign carries a second setting: -20 means 20 fillers and lookups released along the way.
    const bool Release = Fillers < 0;
    // "Fam20" and "Fam-20" are different families, so each round starts with an empty list.
    const std::string Family = "Fam" + IntToStr(Fillers);
    std::vector<TDisplayTextCase> Cases;
    for (int I = 0; I < std::abs(Fillers); ++I)
      Cases.push_back({"Filler " + IntToStr(I), 0});
    Cases.insert(Cases.end(), std::begin(DisplayTextCases), std::end(DisplayTextCases));
    for (const TDisplayTextCase& Case : Cases) {
      FProducts.push_back(MakeProduct(Case.ProductID, Family));
      // The family appears with its first product, so there is nothing to search before that.
      if (const int F = Filters.Families().IndexOfFamilyName(Family); F >= 0) {
        const TCompleteProductList& List = Filters.Families().Items(F).CompleteProducts();
        int Expected = -1;
        const std::string Name = DisplayProductText(FProducts.back()->DisplayProductID());
        // Searches from the end, so the last of several equal texts wins. For a code other than 0
        // the loop does not run and -1 stays the expected answer.
        for (int I = List.Count() - 1; Case.Code == 0 && I >= 0 && Expected < 0; --I)
          if (SameText(List.Items(I).DisplayProductID(), Name))
            Expected = I;
        // Asked before the product is added, since adding it could change the list being searched.
        EXPECT_EQ(List.IndexOfComponent(*FProducts.back(), Case.Code), Expected) << Case.ProductID;
      }
      Filters.AddComponent(*FProducts.back(), Case.Code);
      // FProducts counts over all rounds; after every third product the lookups are dropped and
      // the next search has to work without them.
      if (Release && FProducts.size() % 3 == 0)
        FHierarchy->ReleasePlacingLookups();
    }
    const TFamily& Placed = Filters.Families().Items(Filters.Families().IndexOfFamilyName(Family));
    // Every filler makes an entry, and so do 11 of the 18 cases. The other seven join one: "VALVE
    // a", "Valve A ext", "valve a", "Valve A + QOZ 2", the two accented texts that differ only in
    // ASCII case, and "VALVE B".
    EXPECT_EQ(Placed.CompleteProducts().Count(), std::abs(Fillers) + 11);
  }
}

TEST_F(CompleteProductTest, CodeZeroAndEjectorCodesCollectCodeNumbersOnly)
{
  MakeHierarchy("Missing.db3");
  auto First = MakeProduct("Vale 1", "Vale", {"S-2", "S-1"});
  auto Second = MakeProduct("VALE 1", "Vale", {"s-1", "S-3"});
  TFunction& Station = FHierarchy->AddACFunction("VOQ valve station", stMultifunction, {500});
  Station.AddComponent(*First, 0);
  Station.AddComponent(*Second, 0);
  const TCompleteProductList& Products = Station.Families().Items(0).CompleteProducts();
  ASSERT_EQ(Products.Count(), 1);
  // The two products merge under code 0. "s-1" equals "S-1" apart from case, so the spelling that
  // came first stays and only S-3 is new.
  EXPECT_EQ(Products.Items(0).AllCodeNumbers().CommaText(), "S-1,S-2,S-3");

  auto Ejector = MakeProduct("Ejo 1", "Ejo", {"E-1"});
  auto Twin = MakeProduct("Ejo 1", "Ejo", {"E-2"});
  TFunction& HP = FHierarchy->AddACFunction("High pressure ejector", stEjector, {4301});
  HP.AddComponent(*Ejector, 4301);
  HP.AddComponent(*Twin, 4301);
  // Under 4301 equal texts stay apart, and each product has just its own code numbers.
  EXPECT_EQ(HP.Families().Items(0).CompleteProducts().Count(), 2);
  EXPECT_EQ(HP.Families().Items(0).CompleteProducts().Items(1).AllCodeNumbers().CommaText(), "E-2");
  // No parts-program table was asked for.
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(CompleteProductTest, CompressorsGiveTheirOwnCodeNumberList)
{
  MakeHierarchy("Missing.db3");
  auto Compressor = TCompressorModel::Create();
  Compressor->SetProductID("Kompa 10");
  Compressor->SetProductFamily("Kompa");
  Compressor->CodeNumbers().SetCommaText("C-2,C-1,c-2");
  // Must not show up in the result: for a compressor CodeNumbers is read, not this list. "c-2"
  // above disappears as a duplicate of "C-2".
  Compressor->SelectedCodeNumbers().AddCodenumber("ignored");
  TFunction& Compressors = FHierarchy->CCFunctions().Items(0);
  Compressors.AddComponent(*Compressor, 0);
  EXPECT_EQ(Compressors.Families().Items(0).CompleteProducts().Items(0).AllCodeNumbers().CommaText(), "C-1,C-2");
}

struct TDisplayCase
{
  const char* Name;
  const char* Text;
  const char* Expected;
};

// The " + QOZ" suffix stays only when "ZQB" stands directly before it, so "ZQB 1 + QOZ 3" loses
// it. " ext" is found as plain text, not as a word, and therefore also cuts "JOQ extra". A range
// row replaces the whole text, including what stands around the match: "Big" and "DN40" are gone
// from the result.
const TDisplayCase DisplayCases[] = {
  {"Unchanged", "Solo 3", "Solo 3"},
  {"PilotSuffixCut", "Texa 5 + QOZ 1", "Texa 5"},
  {"PilotOnTheHousingStays", "ZQB + QOZ 3", "ZQB + QOZ 3"},
  {"HousingNotDirectlyBeforeThePilot", "ZQB 1 + QOZ 3", "ZQB 1"},
  {"PilotBeforeExt", "Texa + QOZ 1 ext", "Texa"},
  {"ExtAndAllAfterIt", "JOQ ext 10", "JOQ"},
  {"ExtInsideAWord", "JOQ extra", "JOQ"},
  {"ExtIsCaseSensitive", "JOQ Ext", "JOQ Ext"},
  {"RangeRowReplacesTheWholeText", "Big ZOK 40-B exp angle DN40", "ZOK 40-B angle"},
  {"RangeRowLongForm", "ZOK-65B 50-B exp straight", "ZOK-65B 50-B straight"},
  {"RangeRowsAreCaseSensitive", "zok 40-b exp angle", "zok 40-b exp angle"},
  {"EmptyText", "", ""},
};

class DisplayProductTextTest : public ::testing::TestWithParam<TDisplayCase>
{
};

TEST_P(DisplayProductTextTest, Text) { EXPECT_EQ(DisplayProductText(GetParam().Text), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Table, DisplayProductTextTest, ::testing::ValuesIn(DisplayCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(DisplayProductTextRowsTest, FirstMatchingRowWinsAndTheRangeTableHasTwelveRows)
{
  // Passed in place of the built-in rows. The second row would match the result of the first,
  // which shows whether a replaced text is looked up again.
  const TDisplayTextRow Rows[] = {{"Flo HP 1", "Flo 1"}, {"Flo 1", "Flo One"}, {"Flo LP 3", "Flo 3"}};
  // The answer is "Flo 1" and not "Flo One": one replacement ends the search.
  EXPECT_EQ(DisplayProductText("Flo HP 1 R", Rows), "Flo 1");
  EXPECT_EQ(DisplayProductText("Flo 1", Rows), "Flo One");
  // The cut of " ext" comes first and ends the work; otherwise the third row would turn this into
  // "Flo 3".
  EXPECT_EQ(DisplayProductText("Flo LP 3 ext", Rows), "Flo LP 3");
  // A row added to or removed from the built-in table needs this number changed too.
  EXPECT_EQ(DisplayTextRows().size(), 12u);
}

}  // namespace

}  // namespace trellisor
