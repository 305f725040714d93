// The product-data databases of the sample data set read through the hierarchy's own readers, with
// no table or column missing, and their parts programs fit the sample catalogue's products.

#include "SampleData.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/HierarchyFixtures.h"

#include "foundation/components/FunctionCodes.h"
#include "foundation/components/InfoCode.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

namespace {

struct TProductType
{
  std::string Name;
  std::string DisplayName;
  // The column of the type's code-number table that holds the product, needed because it differs
  // from type to type.
  std::string ProductColumn;
};

// Without a product column ProductFamilyStr is not read at all, and each type gets "Controller" as
// the column to look in.
std::vector<TProductType> ReadTypes(const std::string& Database, const std::string& Table, bool WithProductColumn)
{
  TFDConnectionObjects Query(SampleFile(Database));
  Query.OpenTable(Table);
  std::vector<TProductType> Types;
  for (; !Query.Eof(); Query.Next()) {
    // The value is dropped; the read is there so that a missing ButtonOrder column shows up.
    Query.FieldAsString("ButtonOrder");
    Types.push_back({Query.FieldAsString("ProductTypeName"), Query.FieldAsString("DisplayNamePlural"),
                     WithProductColumn ? Query.FieldAsString("ProductFamilyStr") : "Controller"});
  }
  return Types;
}

// Every row of the type's code-number table with a product and a code number.
int ReadCodeNumbers(const std::string& Database, const TProductType& Type)
{
  TFDConnectionObjects Query(SampleFile(Database));
  Query.OpenTable(Type.Name + "_CodeNumbers");
  int Rows = 0;
  // The row count advances together with the query, so the result is the number of rows read.
  // Callers demand more than 0, as an empty table would pass the checks inside the loop.
  for (; !Query.Eof(); Query.Next(), ++Rows) {
    EXPECT_FALSE(Query.FieldAsString(Type.ProductColumn).empty()) << Type.Name;
    EXPECT_FALSE(Query.FieldAsString("Code Number").empty()) << Type.Name;
  }
  return Rows;
}

TEST(SampleHierarchyDataTest, ElectronicControlsReadTypeByType)
{
  const auto Types = ReadTypes("ELDataDB", "ELProductTypes", false);
  ASSERT_FALSE(Types.empty());
  for (const TProductType& Type : Types) {
    EXPECT_FALSE(Type.DisplayName.empty()) << Type.Name;
    EXPECT_GT(ReadCodeNumbers("ELDataDB", Type), 0) << Type.Name;
  }
}

// The types are listed in one database and their code numbers are spread over two others, so each
// type is sent to the database that holds its table.
TEST(SampleHierarchyDataTest, SensorsSwitchesAndGasDetectorsReadTypeByType)
{
  const auto Types = ReadTypes("SSProductsDB", "SSProductTypes", true);
  ASSERT_FALSE(Types.empty());
  int GasDetectorTypes = 0;
  for (const TProductType& Type : Types) {
    EXPECT_FALSE(Type.DisplayName.empty()) << Type.Name;
    // The two gas-detector tables live in their own database beside the sensor data.
    const std::string Table = Type.Name + "_CodeNumbers";
    const bool GasDetector = SameText(Table, "GasDetector_CodeNumbers") || SameText(Table, "FRGasDetector_CodeNumbers");
    GasDetectorTypes += GasDetector ? 1 : 0;
    EXPECT_GT(ReadCodeNumbers(GasDetector ? "GDDataDB" : "SSDataDB", Type), 0) << Type.Name;
  }
  // Both gas-detector types must turn up, or the branch to GDDataDB would go partly untested
  // without notice.
  EXPECT_EQ(GasDetectorTypes, 2);
}

// A hierarchy on the sample's product-data databases whose messages are recorded.
class SampleHierarchyTest : public ::testing::Test
{
protected:
  // Runs after all members are constructed, so the notifier records what happens from then on, not
  // the construction of Hierarchy.
  SampleHierarchyTest() { Context.SetNotifier(&Notifier); }

  // Declared before Hierarchy, which is constructed from it: members are set up in the order of
  // declaration and destroyed in reverse.
  THierarchyContext Context;
  TRecordingNotifier Notifier;
  TFunctionHierarchy Hierarchy{Context, SampleFile("ACDataDB"), SampleFile("ELDataDB"), SampleFile("SSProductsDB"),
                               SampleFile("SSDataDB")};
};

struct TCatalogueProduct
{
  std::string ID;
  std::string Family;
  TComponentFunctionList Codes;
  // True when the hierarchy would offer the product; the others stay in the list, since parts
  // programs are checked against them too.
  bool Listed = false;
};

// The valve and line-component products of the sample catalogue with the hierarchy's listing rule:
// single-function, active and open to all users.
std::vector<TCatalogueProduct> CatalogueProducts()
{
  std::vector<TCatalogueProduct> Products;
  // Takes the product tables by their name prefix, so any table starting with "Table" must have
  // the four columns selected below.
  for (const TRow& Table : QueryRows("PerformanceDB", "select name from sqlite_master where name like 'Table%'"))
    for (const TRow& Row : QueryRows("PerformanceDB", "select ProductId, ProductFamily, FunctionCode, InfoCode from " +
                                                        QuoteIdentifier(Table[0]))) {
      TCatalogueProduct Product{Row[0], Row[1], {}, false};
      bool MultiFunction = false;
      Product.Codes.FuncsFromString(Row[2], MultiFunction);
      TInfoCode Info;
      Info.SetInfoCodeStr(Row[3]);
      // All three conditions must hold. The multi-function flag is filled in by FuncsFromString
      // above, so the codes have to be read first.
      Product.Listed = !MultiFunction && Info.ProductStatus() == psActive && Info.UserAccessLevels().AllUsersIncluded();
      Products.push_back(std::move(Product));
    }
  return Products;
}

// Goes through the function codes the hierarchy knows, opens the table named after each and checks
// its columns row by row. A table without rows passes; a missing table ends the test.
TEST_F(SampleHierarchyTest, EveryValveFunctionHasItsPartsProgramTable)
{
  const std::vector<TCatalogueProduct> Products = CatalogueProducts();
  // The hierarchy's own connection, reused for each table in turn, so the products are read into
  // memory beforehand.
  TFDConnectionObjects& Query = Hierarchy.ACDataConnection();
  for (int F = 0; F < Hierarchy.ACFunctions().Count(); ++F)
    for (const int Code : Hierarchy.ACFunctions().Items(F).FunctionCodes()) {
      const std::string Table = CompFuncToIdent(static_cast<TACComponentFunction>(Code));
      ASSERT_NO_THROW(Query.OpenTable(Table)) << Table;
      for (; !Query.Eof(); Query.Next()) {
        for (const char* Column : {"Type", "Code Number", "_PartsProgSortOrder_", "A807_339621"})
          EXPECT_NO_THROW(Query.FieldAsString(Column)) << Table;
        // Every product a row names is a catalogue product of exactly this code.
        TStringList IDs;
        IDs.SetDelimiter(';');
        IDs.SetStrictDelimiter(true);
        IDs.SetDelimitedText(Query.FieldAsString("_ProductID_"));
        // A row can name several products separated by semicolons, or none. A product with the
        // right ID but without this code counts as not found.
        for (const std::string& ID : IDs) {
          const auto Found = std::find_if(Products.begin(), Products.end(), [&](const TCatalogueProduct& P) {
            return SameText(P.ID, ID) && P.Codes.IndexOf(Code) >= 0;
          });
          EXPECT_NE(Found, Products.end()) << Table << " names " << ID;
        }
      }
    }
  EXPECT_TRUE(Notifier.Messages.empty());
}

// Places each listed product under each of its codes that the hierarchy handles, and expects code
// numbers from its parts program and no message at all.
TEST_F(SampleHierarchyTest, ListedValvesFindTheirPartsPrograms)
{
  // Keeps the placed components alive to the end of the test, as AddComponent takes them by
  // reference. The pointers keep their addresses steady while the vector grows.
  std::vector<std::unique_ptr<TFrigontaComponent>> Placed;
  int Unlisted = 0;
  for (const TCatalogueProduct& Product : CatalogueProducts()) {
    if (!Product.Listed) {
      ++Unlisted;
      continue;
    }
    for (const int Code : Product.Codes) {
      // A negative index means the hierarchy has no function for this code, which is no error
      // here.
      const int Index = Hierarchy.ACFunctions().IndexOfFunction(Code);
      if (Index < 0)
        continue;
      // A new component for each code: a product with two handled codes is placed twice and counts
      // twice in the total below.
      Placed.push_back(MakeProduct(Product.ID, Product.Family));
      TFunction& Function = Hierarchy.ACFunctions().Items(Index);
      Function.AddComponent(*Placed.back(), static_cast<TACComponentFunction>(Code));
      const TFamily& Family = Function.Families().Items(Function.Families().IndexOfFamilyName(Product.Family));
      const TCompleteProductList& Complete = Family.CompleteProducts();
      // The entry just added is taken to be the last in its family's list.
      const TCompleteProduct& Last = Complete.Items(Complete.Count() - 1);
      EXPECT_GT(Last.AllCodeNumbers().Count(), 0) << Product.ID << " under " << Code << " has no code number";
    }
  }
  // Guards against a loop that checked next to nothing: enough placements must have been made, and
  // the listing rule must have held some product back.
  EXPECT_GT(Placed.size(), 40u);
  EXPECT_GT(Unlisted, 0);
  EXPECT_TRUE(Notifier.Messages.empty());
  // Messages are looked for in two places, the notifier and the context's own list, and both must
  // be empty.
  EXPECT_EQ(Context.HierarchyMessages().Count(), 0) << Context.HierarchyMessages().Text();
  // The sample shows the registries at work: a program that two products share and parts that
  // several programs use.
  int SharedPrograms = 0;
  // Counts entries, not uses: use counts of 1, 2 and 3 give 2 shared programs.
  for (int I = 0; I < Context.AllPartsPrograms().Count(); ++I)
    SharedPrograms += Context.AllPartsPrograms().Items(I).UseCount() > 1 ? 1 : 0;
  int SharedParts = 0;
  for (int I = 0; I < Context.AllParts().Count(); ++I)
    SharedParts += Context.AllParts().Items(I).UseCount() > 1 ? 1 : 0;
  EXPECT_GT(SharedPrograms, 0);
  EXPECT_GT(SharedParts, 0);
}

}  // namespace

}  // namespace trellisor
