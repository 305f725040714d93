#include "compressors/CCProductList.h"

#include "compressors/CondensingUnitModel.h"
#include "compressors/tests/CCProductTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class CCProductListTest : public testing::Test {
protected:
  // A product whose active result has these values (a product without values has no result).
  std::unique_ptr<TCCComponent> Product(const std::string& ID, std::vector<double> QeQcCOP = {}) {
    auto P = std::make_unique<TCCComponent>();
    P->SetProductID(ID);
    P->SetRefrigerant("R404A");
    if (!QeQcCOP.empty()) {
      Data.Fill(*P, {2900}, {50});
      P->CapResults(0).SetQe(QeQcCOP[0]);
      P->CapResults(0).SetQc(QeQcCOP[1]);
      P->CapResults(0).SetCOP(QeQcCOP[2]);
    }
    return P;
  }
  static std::vector<std::string> IDs(const TCCProductList& List) {
    std::vector<std::string> Result;
    for (int I = 0; I < List.Count(); ++I) Result.push_back(List.Items(I).ProductID());
    return Result;
  }

  TProductData Data;
};

TEST_F(CCProductListTest, CodeNumberAtAFrequency) {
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
  Data.Fill(*Stepless, {}, {});
  List.Add(std::move(Stepless));
  List.Add(std::move(Variable));
  List.Add(std::move(Fixed));

  for (const auto& [Frequency, Index] : std::vector<std::pair<int, int>>{{30, 1}, {50, 1}, {70, 1}, {75, -1}, {29, -1}})
    EXPECT_EQ(List.IndexOfCodeNumber("4200101", "r410a", Frequency), Index) << Frequency << " Hz";
  EXPECT_EQ(List.IndexOfCodeNumber("4200101", "R404A", 50), -1);
  EXPECT_EQ(List.IndexOfCodeNumber("4100101", "R404A", 50), 2);
  EXPECT_EQ(List.IndexOfCodeNumber("4100101", "R404A", 60), -1);
  EXPECT_EQ(List.IndexOfCodeNumber("4100102", "R404A", 50), -1);
}

TEST_F(CCProductListTest, ProductIDsJoined) {
  TCCProductList List;
  EXPECT_EQ(List.ProductList(), "");
  List.Add(Product("Pumo 20"));
  EXPECT_EQ(List.ProductList(), "Pumo 20");
  List.Add(Product("Pumo 40 E"));
  EXPECT_EQ(List.ProductList(), "Pumo 20,Pumo 40 E");
  EXPECT_EQ(List.IndexOfProductID("PUMO 40 e"), 1);
  EXPECT_EQ(List.IndexOfProductID("Pumo 45"), -1);
}

TEST_F(CCProductListTest, SortOrders) {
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
  List.SortCoolingCap();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  List.SortHeatingCap();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"C", "D", "E", "b"}));
  List.SortProductID();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  List.Items(0).SetRefrigerant("R744");
  List.SortCompName();
  EXPECT_EQ(IDs(List), (std::vector<std::string>{"b", "C", "D", "E"}));
  List.Items(1).SetProductID("b");
  List.SortCompName();
  EXPECT_EQ(List.Items(0).Refrigerant(), "R404A");
}

TEST_F(CCProductListTest, AssignCopiesEachProductOfItsOwnClass) {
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
  auto* Copied = dynamic_cast<TCondensingUnitModel*>(&Copy.Items(0));
  ASSERT_NE(Copied, nullptr);
  EXPECT_NE(Copied, &Units.Items(0));
  EXPECT_EQ(Copied->NumFans(), 2);
}

TEST_F(CCProductListTest, ReferringListsDoNotOwn) {
  TCCProductList Owner;
  Owner.Add(Product("Pumo 20"));
  Owner.Add(Product("Pumo 40 E"));
  {
    TCCProductList Refers(false);
    Refers.Add(&Owner.Items(1));
    EXPECT_EQ(&Refers.Items(0), &Owner.Items(1));
    EXPECT_EQ(Refers.Extract(0), nullptr);
    EXPECT_THROW(Refers.Add(Product("x")), std::logic_error);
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
