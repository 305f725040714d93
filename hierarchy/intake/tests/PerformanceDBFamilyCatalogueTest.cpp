/*
 * Fills a small in-memory valve catalogue and checks what the family adapter answers about it:
 * families per function code, the market of a family and the products of a family. The helper
 * functions add products and usage rows to a TPerformanceDB, and the adapter refers to that same
 * object, so later additions show in its answers. The fixture's tests start from five products and
 * three usage rows, while the last test begins with an empty catalogue and fills it in between.
 * Two tests put TACSelectedFamiliesList on top of the adapter to check the path the selection
 * types take.
 */
#include "hierarchy/intake/PerformanceDBFamilyCatalogue.h"

#include "linecomponents/components/BasicValve.h"
#include "productdb/database/PerformanceDB.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

using Pairs = std::vector<std::pair<std::string, TACComponentFunction>>;

// Codes is text of four digits that is read as a number, so "0101" is found again as 101. The
// reference is taken before the pointer is moved into the catalogue and stays usable as long as
// the catalogue keeps the product.
TACComponent& Add(TPerformanceDB& DB, const std::string& ID, const std::string& Family, const std::string& Codes)
{
  auto Product = std::make_unique<TBasicValve>();
  Product->SetProductID(ID);
  Product->SetProductFamily(Family);
  Product->SetFunctionCode(Codes);
  TACComponent& Result = *Product;
  DB.AddComponent(std::move(Product));
  return Result;
}

// The family name goes in twice, as the key of the usage list and as a field of the row. Products
// and usage rows are separate, so a family may have products and no market, as "VOQ Module" does
// in the fixture.
void AddUsage(TPerformanceDB& DB, const std::string& Family, TCommercialIndustrial Market)
{
  auto Usage = std::make_unique<TComponentUsage>();
  Usage->SetProductFamily(Family);
  Usage->SetCommercialIndustrial(Market);
  DB.ComponentUsage().Add(Family, std::move(Usage));
}

// FDB is declared before FCatalogue because the adapter is built from a reference to it and
// members are initialised in the order they are declared.
class FamilyCatalogue : public testing::Test
{
protected:
  void SetUp() override
  {
    // The order matters: "Solo 3" with 101 comes before "Solo 4" with 100, so the code reported
    // for the family shows which product was asked first.
    Add(FDB, "Solo 3", "Solo", "0101");
    Add(FDB, "Solo 4", "Solo", "0100");
    Add(FDB, "Tara 8", "Tara", "0102");
    Add(FDB, "KV 15", "Kerno", "0200");
    Add(FDB, "VM 25-S", "VOQ Module", "0502");
    AddUsage(FDB, "Solo", ciCommercial);
    AddUsage(FDB, "Tara", ciBoth);
    AddUsage(FDB, "Kerno", ciIndustrial);
  }

  TPerformanceDB FDB;
  TPerformanceDBFamilyCatalogue FCatalogue{FDB};
};

TEST_F(FamilyCatalogue, FamiliesComeFromTheIndexTheSelectionTypeAsksFor)
{
  TComponentFunctionList Codes;
  // These are main codes. The solenoid valves carry 101, 100 and 102, and all of them are found
  // through 100; Solo is reported with 101 because its first product has that code.
  Codes.Add(100);
  Codes.Add(200);
  // A family of a main code carries its first product's code of that main function.
  EXPECT_EQ(FCatalogue.FamiliesInFuncCodes(Codes, false), (Pairs{{"Solo", 101}, {"Tara", 102}, {"Kerno", 200}}));
  Codes.Clear();
  // Code 500 has a family only in the multi-function index, which the second argument selects. The
  // same list asked with false gives nothing instead of falling back to the other index.
  Codes.Add(500);
  EXPECT_EQ(FCatalogue.FamiliesInFuncCodes(Codes, true), (Pairs{{"VOQ Module", 502}}));
  EXPECT_EQ(FCatalogue.FamiliesInFuncCodes(Codes, false), Pairs{});
}

TEST_F(FamilyCatalogue, MarketsAndProductsOfAFamily)
{
  // Family names are matched without regard to letter case, here and in the product query below.
  EXPECT_TRUE(FCatalogue.IsCommercial("solo"));
  EXPECT_FALSE(FCatalogue.IsIndustrial("Solo"));
  // Tara is entered as ciBoth, which has to count as industrial although the value differs from
  // ciIndustrial.
  EXPECT_TRUE(FCatalogue.IsIndustrial("TARA"));
  EXPECT_FALSE(FCatalogue.IsCommercial("Kerno"));
  // A family without a usage row is in no market; asking for it is not an error.
  EXPECT_FALSE(FCatalogue.IsCommercial("Unlisted"));

  // A main code takes in its sub-codes: 100 returns "Solo 3" (101) as well as "Solo 4" (100), in
  // the order they were added.
  const std::vector<const TACComponent*> Products = FCatalogue.Components(100, "SOLO");
  ASSERT_EQ(Products.size(), 2u);
  EXPECT_EQ(Products[0]->ProductID(), "Solo 3");
  EXPECT_EQ(Products[1]->ProductID(), "Solo 4");
  // A sub-code is matched exactly. Tara's one product has 102, so 101 finds nothing although both
  // belong to main function 100.
  EXPECT_TRUE(FCatalogue.Components(101, "Tara").empty());
}

// The selection types built over the catalogue list its families and their markets.
TEST_F(FamilyCatalogue, SelectionTypesReadTheCatalogue)
{
  const TACSelectedFamiliesList Selection(&FCatalogue);
  // Solo and Tara both fall under the solenoid valves through main code 100, which makes the count
  // two; Kerno's 200 belongs to the check valves asked for below.
  const TACSelectedFamilies& Solenoids = Selection.GetItems(stSolenoidValve);
  ASSERT_EQ(Solenoids.Count(), 2);
  EXPECT_EQ(Solenoids.Items(0).FamilyName, "Solo");
  EXPECT_EQ(Solenoids.Items(0).FuncCode, 101);
  EXPECT_EQ(Selection.GetItems(stMultifunction).Items(0).FamilyName, "VOQ Module");
  // The start value differs from the expected result, so the last check proves that HasComponents
  // wrote the market of the families it found.
  TCommercialIndustrial Market = ciBoth;
  EXPECT_TRUE(Selection.HasComponents(stCheckValve, Market));
  EXPECT_EQ(Market, ciIndustrial);
}

// The program makes its selection types before start-up loads the catalogue it hands them: the
// adapter answers from what that catalogue holds when it is asked.
TEST(HandedFamilyCatalogue, AnswersWhatTheCatalogueHoldsWhenAsked)
{
  TPerformanceDB Catalogue;
  // The adapter is made while the catalogue is empty and is not told of the additions below, so a
  // copy or an index taken at construction would make the later checks fail.
  const TPerformanceDBFamilyCatalogue Families(Catalogue);
  EXPECT_TRUE(Families.Components(101, "Solo").empty());
  EXPECT_FALSE(Families.IsCommercial("Solo"));

  Add(Catalogue, "Solo 3", "Solo", "0101");
  AddUsage(Catalogue, "Solo", ciCommercial);
  ASSERT_EQ(Families.Components(101, "Solo").size(), 1u);
  EXPECT_EQ(Families.Components(101, "Solo")[0]->ProductID(), "Solo 3");
  EXPECT_TRUE(Families.IsCommercial("solo"));
  TComponentFunctionList Codes;
  Codes.Add(100);
  EXPECT_EQ(Families.FamiliesInFuncCodes(Codes, false), (Pairs{{"Solo", 101}}));
  // The selection list is built after the products are in. It reads through the same adapter that
  // gave empty answers above.
  const TACSelectedFamiliesList Selection(&Families);
  EXPECT_EQ(Selection.GetItems(stSolenoidValve).Count(), 1);
}

}  // namespace

}  // namespace trellisor
