#include "productdb/catalogue/ACProductList.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/tests/ConstantEjectorModule.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/InternalHX.h"
#include "valves/regulating/WaterValve.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using Names = std::vector<std::string>;
const double NaN = std::numeric_limits<double>::quiet_NaN();

Names IDs(const TACProductList& AList)
{
  Names Result;
  for (const TACComponent* Product : AList)
    Result.push_back(Product->ProductID());
  return Result;
}

// One comparison of a comparer made for the direction.
template <class TComparer>
int CompareWith(const TACComponent& Left, const TACComponent& Right, bool Ascending)
{
  return TComparer(Ascending).Compare(Left, Right);
}

// Products of several classes, owned by the fixture; Refs refers to them in the order made.
class ProductFixture : public testing::Test
{
protected:
  template <class TClass>
  TClass& Make(const std::string& ID)
  {
    auto Product = std::make_unique<TClass>();
    Product->SetProductID(ID);
    TClass& Result = *Product;
    FProducts.Add(std::move(Product));
    return Result;
  }
  // A valve of inlet size NS (mm) and pressure drop DP (bar) at 50 bar inlet pressure.
  TBasicValve& Valve(const std::string& ID, double NS, double DP, double Kv = 1)
  {
    TBasicValve& Result = Make<TBasicValve>(ID);
    Result.SetNS_mm_1(NS);
    Result.SetKv_100(Kv);
    Result.SetPinFromDP(50e5);
    Result.SetPoutFromDP(DP * 1e5);
    return Result;
  }
  TConnector& Connector(const std::string& ID, double NS)
  {
    TConnector& Result = Make<TConnector>(ID);
    Result.SetNS_mm(NS);
    return Result;
  }
  // A list referring to the products in the order given.
  TACProductList& ListOf(const Names& AIDs)
  {
    FList.Clear();
    for (const std::string& ID : AIDs)
      FList.Add(&FProducts.Items(FProducts.IndexOfProductID(ID)));
    return FList;
  }

  TACProductList FProducts{true};
  TACProductList FList{false};
};

TEST(ACProductList, FindsAndPrintsProductIDs)
{
  TACProductList List(true, 7);
  EXPECT_EQ(List.SelectionID(), 7);
  EXPECT_EQ(List.IndexOfProductID("KV 15"), -1);
  EXPECT_EQ(List.ProductList(), "");
  for (const char* ID : {"Solo 3", "KV 15", "Tara 8"}) {
    auto Product = std::make_unique<TACComponent>();
    Product->SetProductID(ID);
    List.Add(std::move(Product));
  }
  EXPECT_EQ(List.IndexOfProductID("kv 15"), 1);
  EXPECT_EQ(List.IndexOfProductID("KV 1"), -1);
  const char OldSeparator = FormatSettings().ListSeparator;
  FormatSettings().ListSeparator = ';';
  const std::string Printed = List.ProductList();
  FormatSettings().ListSeparator = OldSeparator;
  EXPECT_EQ(Printed, "Solo 3;KV 15;Tara 8");
  EXPECT_EQ(List.ProductList(), "Solo 3,KV 15,Tara 8");
}

// The linear rule the ID index must keep: the first product whose ID equals the text after ASCII
// letters are folded; every other byte (blanks, UTF-8 sequences of accented letters) as it is.
int FirstSameText(const Names& AIDs, const std::string& AProductID)
{
  for (std::size_t I = 0; I < AIDs.size(); ++I)
    if (SameText(AIDs[I], AProductID))
      return static_cast<int>(I);
  return -1;
}

// IDs that the rule keeps apart or takes as one; the answer of each probe is worked out by hand.
const Names TrickyIDs = {
  "KV 15",      // 0
  "kv 15",      // 1: the same ID under the rule, so never found
  " KV 15",     // 2: a blank in front counts
  "KV 15 ",     // 3: so does one at the end
  "KV  15",     // 4: and two blanks are not one
  "Café 10",    // 5
  "CAFÉ 10",    // 6: É is not folded to é
  "éclair",     // 7
  "ÉCLAIR",     // 8
  "Straße 2",   // 9
  "STRASSE 2",  // 10: ß is not SS
  "",           // 11: a product without ID
  "KV_15",      // 12
  "Kv 15\t",    // 13: a tab at the end counts
};

struct TLookupCase
{
  std::string Probe;
  int Expected;
};

const std::vector<TLookupCase> TrickyLookups = {
  {"KV 15", 0},  {"kv 15", 0},   {"Kv 15", 0},    {" kv 15", 2},  {"kv 15 ", 3},   {" KV 15 ", -1}, {"kv  15", 4},
  {"KV 1", -1},  {"KV 150", -1}, {"CAFé 10", 5},  {"café 10", 5}, {"CAFÉ 10", 6},  {"cafÉ 10", 6},  {"Cafe 10", -1},
  {"ÉCLAIR", 8}, {"éCLAIR", 7},  {"Éclair", 8},   {"eclair", -1}, {"straße 2", 9}, {"STRAßE 2", 9}, {"strasse 2", 10},
  {"", 11},      {"kv_15", 12},  {"KV 15\t", 13}, {"KV-15", -1},
};

TACProductList& FillTricky(TACProductList& AList)
{
  for (const std::string& ID : TrickyIDs) {
    auto Product = std::make_unique<TACComponent>();
    Product->SetProductID(ID);
    AList.Add(std::move(Product));
  }
  return AList;
}

// Each probe asked several times: the first lookup of a list builds its index, later ones reuse it.
void ExpectLookups(const TACProductList& AList, const Names& AIDs, const std::vector<TLookupCase>& ACases)
{
  for (int Round = 0; Round < 3; ++Round)
    for (const TLookupCase& Case : ACases) {
      ASSERT_EQ(FirstSameText(AIDs, Case.Probe), Case.Expected) << "the table itself: " << Case.Probe;
      EXPECT_EQ(AList.IndexOfProductID(Case.Probe), Case.Expected) << "round " << Round << ": '" << Case.Probe << "'";
    }
}

TEST(ACProductList, IDLookupKeepsTheLinearRuleOnTrickyNames)
{
  TACProductList List(true);
  ExpectLookups(FillTricky(List), TrickyIDs, TrickyLookups);
}

// Every change of a list or of a listed product's ID reaches the lookups of a list whose index is
// built already.
TEST(ACProductList, IDLookupFollowsChangesOfTheListAndItsProducts)
{
  TACProductList List(true);
  Names IDs = TrickyIDs;
  ExpectLookups(FillTricky(List), IDs, TrickyLookups);

  // Renamed: the first "KV 15" leaves, so the second one answers; a new name is found.
  List.Items(0).SetProductID("KV 16");
  IDs[0] = "KV 16";
  ExpectLookups(List, IDs, {{"KV 15", 1}, {"kv 16", 0}, {"KV 150", -1}});

  // Renamed through Assign and through a stored image.
  TACComponent Source;
  Source.SetProductID("Café 10 ");
  List.Items(6).Assign(Source);
  IDs[6] = "Café 10 ";
  TDataStorage Storage(false, "");
  Source.SetProductID("kv 15");
  Source.SaveToStorage(Storage, "Product", "");
  List.Items(3).LoadFromStorage(Storage, "Product", "");
  IDs[3] = "kv 15";
  ExpectLookups(List, IDs, {{"CAFÉ 10", -1}, {"café 10 ", 6}, {"KV 15 ", -1}, {"Kv 15", 1}});

  // A product renamed to the ID of a later one, which it now hides.
  List.Items(4).SetProductID("éclair");
  IDs[4] = "éclair";
  ExpectLookups(List, IDs, {{"éclair", 4}, {"kv  15", -1}});

  // Added after the index was built: found, and a later duplicate stays hidden.
  for (const char* ID : {"Nova 1", "NOVA 1", "kv 16"}) {
    auto Product = std::make_unique<TACComponent>();
    Product->SetProductID(ID);
    List.Add(std::move(Product));
    IDs.push_back(ID);
  }
  ExpectLookups(List, IDs, {{"nova 1", 14}, {"KV 16", 0}});

  // A referring list of the same products in another order, and its changes.
  TACProductList Reversed(false);
  for (int I = List.Count() - 1; I >= 0; --I)
    Reversed.Add(&List.Items(I));
  const Names ReversedIDs(IDs.rbegin(), IDs.rend());
  ExpectLookups(Reversed, ReversedIDs, {{"nova 1", 1}, {"KV 16", 0}, {"kv 15", 13}});
  Reversed.Sort();
  Names SortedIDs;
  for (const TACComponent* Product : Reversed)
    SortedIDs.push_back(Product->ProductID());
  ExpectLookups(Reversed, SortedIDs, {{"nova 1", FirstSameText(SortedIDs, "NOVA 1")}, {"", 0}});

  TACProductList Other(false);
  Other.Add(&List.Items(5));
  Reversed.Swap(Other);
  ExpectLookups(Reversed, {"Café 10"}, {{"café 10", 0}, {"nova 1", -1}});
  ExpectLookups(Other, SortedIDs, {{"KV 16", FirstSameText(SortedIDs, "kv 16")}});

  List.Clear();
  ExpectLookups(List, {}, {{"KV 16", -1}, {"", -1}});
}

TEST(ACProductList, OwningAndReferringListsKeepApart)
{
  TACProductList Owning(true);
  TACProductList Referring(false);
  TACComponent Product;
  EXPECT_THROW(Owning.Add(&Product), std::logic_error);
  EXPECT_THROW(Referring.Add(std::make_unique<TACComponent>()), std::logic_error);
  Referring.Add(&Product);
  EXPECT_EQ(&Referring.Items(0), &Product);
  EXPECT_THROW(Referring.Items(1), std::out_of_range);
}

// Counts the products freed.
class TCountedProduct : public TACComponent
{
public:
  explicit TCountedProduct(int& AFreed) : FFreed(AFreed) {}
  ~TCountedProduct() override { ++FFreed; }

private:
  int& FFreed;
};

TEST(ACProductList, AnOwningListFreesEachProductOnceWhereverItWasMoved)
{
  int Freed = 0;
  {
    TACProductList Owning(true);
    TACProductList Other(true);
    for (const char* ID : {"B", "A", "C"}) {
      auto Product = std::make_unique<TCountedProduct>(Freed);
      Product->SetProductID(ID);
      Owning.Add(std::move(Product));
    }
    Other.Add(std::make_unique<TCountedProduct>(Freed));
    Owning.Sort();
    Owning.Swap(Other);
    EXPECT_EQ(Other.Items(0).ProductID(), "A");
    Owning.Clear();
    EXPECT_EQ(Freed, 1);
    Owning.Add(std::unique_ptr<TACComponent>());
  }
  EXPECT_EQ(Freed, 4);
}

TEST_F(ProductFixture, SortKV100ValueOrdersAsTheProductsOwnCompare)
{
  Valve("A", 10, 1, 4);
  Valve("B", 10, 1, 1);
  Valve("C", 25, 1, 1);
  Valve("D", 10, 1, 2);
  for (const bool Ascending : {true, false}) {
    TACProductList& List = ListOf({"A", "B", "C", "D"});
    List.SortKV100Value(Ascending);
    EXPECT_EQ(IDs(List), Ascending ? (Names{"B", "C", "D", "A"}) : (Names{"A", "D", "C", "B"}));
    for (int I = 1; I < List.Count(); ++I)
      EXPECT_LE(List.Items(I - 1).Compare(List.Items(I), Ascending), 0);
    ListOf({"D", "C", "A", "B"}).Sort(Ascending);
    EXPECT_EQ(IDs(FList), IDs(List)) << "Sort uses the same comparison";
  }
}

// Larger drops first while sorting small to large; a drop that is not a number comes last either way;
// equal drops by the products' own Compare (Kv first).
TEST_F(ProductFixture, SortDPPutsLargeDropsFirstAndUndefinedLast)
{
  Valve("Low", 10, 0.2);
  Valve("High", 10, 0.8);
  Valve("Undefined", 10, NaN);
  Valve("Mid big Kv", 10, 0.5, 3);
  Valve("Mid small Kv", 10, 0.5, 2);
  Connector("Weld 25", 25);
  const Names All{"Weld 25", "Low", "Undefined", "Mid big Kv", "High", "Mid small Kv"};
  {
    ListOf(All).SortDP(true);
    EXPECT_EQ(IDs(FList), (Names{"High", "Mid small Kv", "Mid big Kv", "Low", "Undefined", "Weld 25"}));
  }
  {
    ListOf(All).SortDP(false);
    EXPECT_EQ(IDs(FList), (Names{"Low", "Mid big Kv", "Mid small Kv", "High", "Undefined", "Weld 25"}));
  }
}

TEST_F(ProductFixture, SortConnectorOrdersBySize)
{
  Connector("Weld 32", 32);
  Connector("Weld 15", 15);
  Connector("Weld 25", 25);
  Valve("Solo 3", 5, 0);
  ListOf({"Solo 3", "Weld 15", "Weld 32", "Weld 25"}).SortConnector(false);
  EXPECT_EQ(IDs(FList), (Names{"Weld 32", "Weld 25", "Weld 15", "Solo 3"}));
}

// Expansion valves by CapacityPct, larger first while sorting small to large, equal ones by their own
// Compare (Kv first); then the ejectors by motive flow; the rest last.
TEST_F(ProductFixture, SortCapOrdersExpansionValvesThenEjectors)
{
  const auto Expansion = [this](const std::string& ID, double CapacityPct, double Kv) {
    TExpansionValve& Result = Make<TExpansionValve>(ID);
    Result.SetCapacityPct(CapacityPct);
    Result.SetKv_100(Kv);
  };
  Expansion("E 80", 80, 1);
  Expansion("E 120", 120, 1);
  Expansion("E 100 Kv 2", 100, 2);
  Expansion("E 100 Kv 1", 100, 1);
  const TTempFolder Folder;
  WriteConstantEjectorModule(Folder.File("HP 1.dat"), 0.2, 0.05);
  WriteConstantEjectorModule(Folder.File("HP 2.dat"), 0.3, 0.05);
  for (const auto& [ID, Module] :
       std::vector<std::pair<std::string, std::string>>{{"M small", "HP 1"}, {"M large", "HP 2"}}) {
    TMultiEjector& Ejector = Make<TMultiEjector>(ID);
    Ejector.SetEjectorDataFolder(Folder.Path().string());
    Ejector.SetModule(1, Module);
    for (int Slot = 2; Slot <= 6; ++Slot)
      Ejector.SetModule(Slot, "Dummy");
    Ejector.LoadEjectorData();
    Ejector.CalcMdot(100e5, 300, 300e3, 30e5, 5, 430e3, 35e5);
  }
  Valve("Solo 3", 10, 0);
  const Names All{"Solo 3", "M small", "E 100 Kv 2", "E 80", "M large", "E 120", "E 100 Kv 1"};
  {
    ListOf(All).SortCap(true);
    EXPECT_EQ(IDs(FList), (Names{"E 120", "E 100 Kv 1", "E 100 Kv 2", "E 80", "M large", "M small", "Solo 3"}));
  }
  {
    ListOf(All).SortCap(false);
    EXPECT_EQ(IDs(FList), (Names{"E 80", "E 100 Kv 2", "E 100 Kv 1", "E 120", "M small", "M large", "Solo 3"}));
  }
}

TEST_F(ProductFixture, SortInletSizePutsDriersWithMoreCoresAfterWhateverTheDirection)
{
  const auto Drier = [this](const std::string& ID, double NS, int Cores) {
    TFilterDrier& Result = Make<TFilterDrier>(ID);
    Result.SetNS_mm_1(NS);
    Result.SetNoOfCore(Cores);
  };
  Drier("Two cores 10", 10, 2);
  Drier("One core 40", 40, 1);
  Drier("One core 20", 20, 1);
  Drier("Two cores 30", 30, 2);
  const Names All{"Two cores 10", "One core 40", "One core 20", "Two cores 30"};
  {
    ListOf(All).SortInletSize(true);
    EXPECT_EQ(IDs(FList), (Names{"One core 20", "One core 40", "Two cores 10", "Two cores 30"}));
  }
  {
    ListOf(All).SortInletSize(false);
    EXPECT_EQ(IDs(FList), (Names{"One core 40", "One core 20", "Two cores 30", "Two cores 10"}));
  }
}

TEST_F(ProductFixture, SortDPWaterValveOrdersByTheValvesPressureDifference)
{
  for (const auto& [ID, DP] : std::vector<std::pair<std::string, double>>{{"W1", 0.3}, {"W2", 1.2}, {"W3", 0.7}})
    // No capacity and no water data: the valve keeps the pressure difference it was given.
    Make<TWaterValve>(ID).Calculate(0, 20, 20, 0, 0, DP);
  ListOf({"W1", "W2", "W3"}).SortDPWaterValve(true);
  EXPECT_EQ(IDs(FList), (Names{"W2", "W3", "W1"}));
}

// The heat flows of three exchangers in one solved CO2 system: the larger UA exchanges more.
TEST_F(ProductFixture, SortIHXPutsSmallHeatFlowsFirstWhateverTheDirection)
{
  TRefrigerationSystem System;
  System.OpCond().SetRefrigerant("R744");
  System.OpCond().EvapOpCond().SetTe(238.15);
  System.OpCond().CondOpCond().SetTc(268.15);
  ASSERT_TRUE(System.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  for (const auto& [ID, UA] : std::vector<std::pair<std::string, double>>{{"UA 50", 50}, {"UA 5", 5}, {"UA 20", 20}}) {
    TInternalHX& HX = Make<TInternalHX>(ID);
    HX.SetUA_value(UA);
    HX.CalculateIHX(System);
  }
  ASSERT_GT(dynamic_cast<const TInternalHX&>(FProducts.Items(0)).Q_ihx(), 0);
  for (const bool Ascending : {true, false}) {
    ListOf({"UA 50", "UA 5", "UA 20"}).SortIHX(Ascending);
    EXPECT_EQ(IDs(FList), (Names{"UA 5", "UA 20", "UA 50"}));
  }
}

// Every keyed comparer must be a strict weak ordering, for std::sort and for a stable sort alike:
// irreflexive, asymmetric, transitive, with transitive equivalence; checked over all triples of a
// list mixing classes, equal keys and keys that are not numbers, in both directions.
TEST_F(ProductFixture, ComparersAreStrictWeakOrderings)
{
  Valve("V1", 10, 0.5, 1);
  Valve("V2", 20, 0.5, 1);
  Valve("V3", 20, NaN, 2);
  Valve("V4", NaN, 0.1, 2);
  // The valves' own Compare (Kv, then size, then ID) is not an ordering for keys that are not
  // numbers; the keys the comparers fall back on it for stay numbers.
  Valve("V5", 15, NaN, 3);
  Valve("V6", 12, 0.9, 5);
  Connector("C1", 25);
  Connector("C2", NaN);
  Make<TACComponent>("Plain");
  TFilterDrier& Drier = Make<TFilterDrier>("D1");
  Drier.SetNS_mm_1(12);
  Drier.SetNoOfCore(2);
  Make<TWaterValve>("W1").Calculate(0, 20, 20, 0, 0, 0.5);
  Make<TWaterValve>("W2").Calculate(0, 20, 20, 0, 0, NaN);
  Make<TInternalHX>("HX");
  Make<TExpansionValve>("E1").SetCapacityPct(NaN);
  Make<TExpansionValve>("E2").SetCapacityPct(90);
  Make<TMultiEjector>("M1");
  using TCompare = int (*)(const TACComponent&, const TACComponent&, bool);
  const std::vector<std::pair<const char*, TCompare>> Comparers = {
    {"PressureDiff", CompareWith<TPressureDiffComparer>},
    {"InletSize", CompareWith<TInletSizeComparer>},
    {"Connector", CompareWith<TConnectorComparer>},
    {"Capacity", CompareWith<TProductCapacityComparer>},
    {"WaterValve", CompareWith<TPressureDiffWaterValveComparer>},
    {"IHX", CompareWith<TIHXComparer>},
    {"KV100", CompareWith<TKV100Comparer>},
    {"Product", CompareWith<TDBProductComparer>},
  };
  for (const bool Ascending : {true, false}) {
    for (const auto& Entry : Comparers) {
      const std::string Name = Entry.first;
      const TCompare Compare = Entry.second;
      const auto Less = [Compare, Ascending](const TACComponent* A, const TACComponent* B) {
        return Compare(*A, *B, Ascending) < 0;
      };
      const auto Equivalent = [&Less](const TACComponent* A, const TACComponent* B) {
        return !Less(A, B) && !Less(B, A);
      };
      for (const TACComponent* A : FProducts) {
        EXPECT_FALSE(Less(A, A)) << Name << " " << A->ProductID();
        for (const TACComponent* B : FProducts) {
          EXPECT_FALSE(Less(A, B) && Less(B, A)) << Name << " " << A->ProductID() << " " << B->ProductID();
          for (const TACComponent* C : FProducts) {
            EXPECT_FALSE(Less(A, B) && Less(B, C) && !Less(A, C))
              << Name << " " << A->ProductID() << " " << B->ProductID() << " " << C->ProductID();
            EXPECT_FALSE(Equivalent(A, B) && Equivalent(B, C) && !Equivalent(A, C))
              << Name << " " << A->ProductID() << " " << B->ProductID() << " " << C->ProductID();
          }
        }
      }
    }
  }
}

}  // namespace

}  // namespace trellisor
