/*
 * Checks how a product list finds, orders, copies and hands over its products. The tests fill a
 * TCCProductList from products the fixture makes and compare positions, ID sequences or addresses
 * with expected ones. For lookup by ID, a plain vector of IDs is changed in step with the list,
 * and both must give the same first match. Other tests cover lookup by code number, ties in the
 * sorts, and lists that own their products or only refer to them.
 */
#include "compressors/products/CCProductList.h"

#include "compressors/products/CondensingUnitModel.h"
#include "compressors/tests/CCProductTestSupport.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

class CCProductListTest : public testing::Test
{
protected:
  // A product whose active result has these values (a product without values has no result).
  std::unique_ptr<TCCComponent> Product(const std::string& ID, std::vector<double> QeQcCOP = {})
  {
    auto P = std::make_unique<TCCComponent>();
    P->SetProductID(ID);
    P->SetRefrigerant("R404A");
    if (!QeQcCOP.empty()) {
      // Fill has to run first, because without it there is no CapResults(0). QeQcCOP must then
      // hold three values, as the indexing below is unchecked.
      Data.Fill(*P, {2900}, {50});
      P->CapResults(0).SetQe(QeQcCOP[0]);
      P->CapResults(0).SetQc(QeQcCOP[1]);
      P->CapResults(0).SetCOP(QeQcCOP[2]);
    }
    return P;
  }
  static std::vector<std::string> IDs(const TCCProductList& List)
  {
    std::vector<std::string> Result;
    for (int I = 0; I < List.Count(); ++I)
      Result.push_back(List.Items(I).ProductID());
    return Result;
  }

  TProductData Data;
};

TEST_F(CCProductListTest, CodeNumberAtAFrequency)
{
  TCCProductList List;
  auto Variable = Product("Spira 30 VS");
  Variable->SetRefrigerant("R410A");
  Variable->SetCapacityControl(ccVariableSpeed);
  Variable->CodeNumbers().Add("4200101");
  Data.Fill(*Variable, {1800, 3000, 4200}, {30, 50, 70});
  auto Fixed = Product("Pumo 20");
  Fixed->SetFrequency(50);
  Fixed->CodeNumbers().Add("4100101");
  auto Stepless = Product("Spira 12");
  Stepless->SetRefrigerant("R410A");
  Stepless->SetCapacityControl(ccVariableSpeed);
  Stepless->CodeNumbers().Add("4200101");
  // Filled without speeds or frequencies, this product covers no frequency. It goes in at index 0
  // with the same code number and refrigerant as Variable, so the lookups must pass over it and
  // give 1.
  Data.Fill(*Stepless, {}, {});
  List.Add(std::move(Stepless));
  List.Add(std::move(Variable));
  List.Add(std::move(Fixed));

  // Both ends of the range count: 30 and 70 Hz are found, 29 and 75 Hz are not.
  for (const auto& [Frequency, Index] : std::vector<std::pair<int, int>>{{30, 1}, {50, 1}, {70, 1}, {75, -1}, {29, -1}})
    EXPECT_EQ(List.IndexOfCodeNumber("4200101", "r410a", Frequency), Index) << Frequency << " Hz";
  EXPECT_EQ(List.IndexOfCodeNumber("4200101", "R404A", 50), -1);
  EXPECT_EQ(List.IndexOfCodeNumber("4100101", "R404A", 50), 2);
  EXPECT_EQ(List.IndexOfCodeNumber("4100101", "R404A", 60), -1);
  EXPECT_EQ(List.IndexOfCodeNumber("4100102", "R404A", 50), -1);
}

TEST_F(CCProductListTest, ProductIDsJoined)
{
  TCCProductList List;
  EXPECT_EQ(List.ProductList(), "");
  List.Add(Product("Pumo 20"));
  EXPECT_EQ(List.ProductList(), "Pumo 20");
  List.Add(Product("Pumo 40 E"));
  EXPECT_EQ(List.ProductList(), "Pumo 20,Pumo 40 E");
  EXPECT_EQ(List.IndexOfProductID("PUMO 40 e"), 1);
  EXPECT_EQ(List.IndexOfProductID("Pumo 45"), -1);
}

// The linear rule the ID index keeps: the first product whose ID equals the text under SameText.
int FirstSameText(const std::vector<std::string>& AIDs, const std::string& AProductID)
{
  // Stopping at the first hit settles duplicates: with "Pumo 20" at 0 and "PUMO 20" at 1, either
  // spelling gives 0.
  for (std::size_t I = 0; I < AIDs.size(); ++I)
    if (SameText(AIDs[I], AProductID))
      return static_cast<int>(I);
  return -1;
}

struct TIDCase
{
  std::string Probe;
  int Expected;
};

// Each probe asked in several rounds, so that the later ones go through the index; the expected
// positions are worked out by hand and checked against the linear rule too.
void ExpectIDLookups(const TCCProductList& AList, const std::vector<std::string>& AIDs,
                     const std::vector<TIDCase>& ACases)
{
  for (int Round = 0; Round < 4; ++Round)
    for (const TIDCase& Case : ACases) {
      // Checks the expectation before the list is asked, so a wrong table is not taken for a wrong
      // lookup. A failure here leaves only this helper; the calling test goes on.
      ASSERT_EQ(FirstSameText(AIDs, Case.Probe), Case.Expected) << "the table itself: " << Case.Probe;
      EXPECT_EQ(AList.IndexOfProductID(Case.Probe), Case.Expected) << "round " << Round << ": " << Case.Probe;
    }
}

TEST_F(CCProductListTest, IDLookupKeepsTheLinearRule)
{
  // Spaces count, and only ASCII letters fold: "KüHL 7" finds 5, while "kÜhl 7" finds 6. This
  // local vector hides the fixture's IDs function within the test.
  std::vector<std::string> IDs = {"Pumo 20", "PUMO 20", "Pumo 20 ", "Pumo  20", "Spira 30 VS", "Kühl 7", "KÜHL 7", ""};
  TCCProductList List;
  for (const std::string& ID : IDs)
    List.Add(Product(ID));
  ExpectIDLookups(List, IDs,
                  {{"pumo 20", 0},
                   {"PUMO 20", 0},
                   {"pumo 20 ", 2},
                   {"PUMO  20", 3},
                   {"Pumo 2", -1},
                   {"spira 30 vs", 4},
                   {"kühl 7", 5},
                   {"KüHL 7", 5},
                   {"KÜHL 7", 6},
                   {"kÜhl 7", 6},
                   {"", 7}});

  // Renamed after the index was built, directly and through Assign.
  List.Items(0).SetProductID("Pumo 21");
  // Each change to the list is repeated in IDs, or the linear rule would work on outdated text.
  // With position 0 renamed, "pumo 20" must now give 1, the duplicate that the first entry had
  // hidden.
  IDs[0] = "Pumo 21";
  TCCComponent Source;
  Source.SetProductID("Spira 31 VS");
  List.Items(4).Assign(Source);
  IDs[4] = "Spira 31 VS";
  ExpectIDLookups(List, IDs, {{"pumo 20", 1}, {"PUMO 21", 0}, {"spira 30 vs", -1}, {"Spira 31 vs", 4}});

  // Appended: found, a later duplicate stays hidden.
  List.Add(Product("Nova 1"));
  // Eight IDs were there before, so "Nova 1" stands at 8 and this duplicate at 9.
  List.Add(Product("NOVA 1"));
  IDs.insert(IDs.end(), {"Nova 1", "NOVA 1"});
  ExpectIDLookups(List, IDs, {{"nova 1", 8}, {"pumo 21", 0}});

  // Reordered, shortened, emptied.
  List.SortProductID();
  // The new order is read back from the list, as this test does not fix where the sort puts equal
  // IDs.
  IDs.clear();
  for (int I = 0; I < List.Count(); ++I)
    IDs.push_back(List.Items(I).ProductID());
  ExpectIDLookups(List, IDs, {{"nova 1", FirstSameText(IDs, "nova 1")}, {"pumo 20", FirstSameText(IDs, "pumo 20")}});
  // The empty ID has sorted to the front, so this deletes it and a lookup of the empty text must
  // then fail.
  List.Delete(0);
  IDs.erase(IDs.begin());
  ExpectIDLookups(List, IDs, {{"", -1}, {"pumo 21", FirstSameText(IDs, "pumo 21")}});
  auto Taken = List.Extract(List.IndexOfProductID("Pumo 21"));
  IDs.erase(IDs.begin() + FirstSameText(IDs, "Pumo 21"));
  ExpectIDLookups(List, IDs, {{"pumo 21", -1}, {"kühl 7", FirstSameText(IDs, "kühl 7")}});
  TCCProductList Copy(false);
  Copy.Assign(List);
  ExpectIDLookups(Copy, IDs, {{"KÜHL 7", FirstSameText(IDs, "KÜHL 7")}});
  Copy.Items(0).SetProductID("Zeta 9");
  IDs[0] = "Zeta 9";
  ExpectIDLookups(Copy, IDs, {{"zeta 9", 0}});
  List.Clear();
  ExpectIDLookups(List, {}, {{"nova 1", -1}});
}

TEST_F(CCProductListTest, SortOrders)
{
  // COP sorts from high to low, the two capacities from low to high. Equal values go by ID
  // regardless of case, which puts "b" before "C".
  TCCProductList List;
  List.Add(Product("D", {3000, 4000, 2.0}));
  List.Add(Product("b", {1000, 5000, 3.0}));
  List.Add(Product("C", {2000, 3000, 3.0}));
  List.Add(Product("A"));
  List.SortCOP();
  // The product without a result goes by its ID.
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"A", "b", "C", "D"}));
  List.Add(Product("E", {3000, 4000, 3.5}));
  List.SortCOP();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"A", "E", "b", "C", "D"}));
  List.Delete(0);
  // E stands ahead of D after the COP sort and both have a Qe of 3000, so D coming out first shows
  // that the ID settles the tie, not the earlier order.
  List.SortCoolingCap();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  List.SortHeatingCap();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"C", "D", "E", "b"}));
  List.SortProductID();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  // "b" stays first with R744 because the refrigerant counts only between equal IDs. Once "C" is
  // renamed to "b", R404A goes ahead of R744.
  List.Items(0).SetRefrigerant("R744");
  List.SortCompName();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  List.Items(1).SetProductID("b");
  List.SortCompName();
  EXPECT_EQ(List.Items(0).Refrigerant(), "R404A");
}

TEST_F(CCProductListTest, AssignCopiesEachProductOfItsOwnClass)
{
  TCCProductList Units;
  auto Unit = std::make_unique<TCondensingUnitModel>();
  Unit->SetProductID("Frisk 10");
  Unit->SetNumFans(2);
  Units.Add(std::move(Unit));
  TCCProductList Copy(7);
  EXPECT_EQ(Copy.SelectionID(), 7);
  Copy.Add(Product("old"));
  Copy.Assign(Units);
  ASSERT_EQ(Copy.Count(), 1);
  // The cast succeeds only if the copy was made as the product's own class, which is also what
  // carries NumFans over.
  auto* Copied = dynamic_cast<TCondensingUnitModel*>(&Copy.Items(0));
  ASSERT_NE(Copied, nullptr);
  EXPECT_NE(Copied, &Units.Items(0));
  EXPECT_EQ(Copied->NumFans(), 2);
}

TEST_F(CCProductListTest, ReferringListsDoNotOwn)
{
  TCCProductList Owner;
  Owner.Add(Product("Pumo 20"));
  Owner.Add(Product("Pumo 40 E"));
  {
    TCCProductList Refers(false);
    Refers.Add(&Owner.Items(1));
    EXPECT_EQ(&Refers.Items(0), &Owner.Items(1));
    // A referring list has no ownership to give away, so Extract returns null. It also refuses a
    // unique_ptr, which it could not own.
    EXPECT_EQ(Refers.Extract(0), nullptr);
    EXPECT_THROW(Refers.Add(Product("x")), std::logic_error);
    // Leaves an entry in the list at the end of the scope, so its destruction has a product it
    // must not delete.
    Refers.Add(&Owner.Items(0));
  }
  EXPECT_EQ(Owner.Items(0).ProductID(), "Pumo 20");
  auto Taken = Owner.Extract(1);
  ASSERT_NE(Taken, nullptr);
  EXPECT_EQ(Taken->ProductID(), "Pumo 40 E");
  EXPECT_EQ(Owner.Count(), 1);
  EXPECT_THROW(Owner.Items(1), std::out_of_range);
}

}  // namespace

}  // namespace trellisor
