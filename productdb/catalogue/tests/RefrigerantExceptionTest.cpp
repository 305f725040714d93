/*
 * Checks the list of refrigerants that a product does not support: how an entry's text is split
 * and cleaned, how a lookup by product ID and family is answered, and how an entry reaches a
 * component. Each test fills a list of its own through AddValue, so the tests share no state and
 * can run in any order.
 */
#include "productdb/catalogue/RefrigerantException.h"

#include "foundation/components/ACComponent.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

std::vector<std::string> Items(const TStringList& AList) { return {AList.begin(), AList.end()}; }

TEST(RefrigerantException, AddValueTrimsSortsAndDropsRepeats)
{
  TRefrigerantExceptionList List;
  EXPECT_EQ(List.AddValue("VX 12", "Velora", " R507A;R404A ; r404a"), 0);
  // The result is the position of the new entry: a second entry for the same product is appended
  // as number 1, not merged into number 0.
  EXPECT_EQ(List.AddValue("VX 12", "Velora", "R744"), 1);
  EXPECT_EQ(Items(List[0].Exceptions), (std::vector<std::string>{"R404A", "R507A"}));
  EXPECT_EQ(List[0].Exceptions.DelimitedText(), "R404A;R507A");
  EXPECT_EQ(List[0].ProductID, "VX 12");
  EXPECT_EQ(List[0].ProductFamily, "Velora");
  // Blanks inside a designation stay.
  List.AddValue("VX 13", "Velora", "R 22");
  // Position 2, because the two VX 12 entries come before it.
  EXPECT_EQ(Items(List[2].Exceptions), (std::vector<std::string>{"R 22"}));
}

// The product's first entry decides: a listed refrigerant is not allowed, any other is, and a product
// without entry allows all.
TEST(RefrigerantException, RefrigerantAllowedMeansNotListed)
{
  TRefrigerantExceptionList List;
  List.AddValue("VX 12", "Velora", "R744");
  // This second entry for the product has no effect on the answers, so R134a stays allowed below.
  List.AddValue("VX 12", "Velora", "R134a");
  const struct
  {
    const char *ProductID, *Family, *RNumber;
    bool Allowed;
  } Cases[] = {
    {"VX 12", "Velora", "R744", false}, {"vx 12", "VELORA", "r744", false}, {"VX 12", "Velora", "R134a", true},
    {"VX 12", "Tarnic", "R744", true},  {"VX 99", "Velora", "R744", true},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(List.RefrigerantAllowed(Case.ProductID, Case.Family, Case.RNumber), Case.Allowed)
      << Case.ProductID << "/" << Case.Family << "/" << Case.RNumber;

  // After Clear the old entries no longer count; a new first entry does.
  List.Clear();
  EXPECT_TRUE(List.RefrigerantAllowed("VX 12", "Velora", "R744"));
  List.AddValue("VX 12", "Velora", "R134a");
  // R744 was listed before Clear; the new first entry names R134a alone.
  EXPECT_TRUE(List.RefrigerantAllowed("VX 12", "Velora", "R744"));
  EXPECT_FALSE(List.RefrigerantAllowed("VX 12", "Velora", "R134a"));
}

TEST(RefrigerantException, CopyExceptionsToComponentNeedsIDAndFamily)
{
  TRefrigerantExceptionList List;
  List.AddValue("VX 12", "Velora", "R744;R290");

  TACComponent Matching;
  Matching.SetProductID("vx 12");
  Matching.SetProductFamily("velora");
  // The R22 set beforehand shows that a matching entry replaces the component's exceptions instead
  // of adding to them.
  Matching.RefrigExceptions().SetDelimitedText("R22");
  List.CopyExceptionsToComponent(Matching);
  EXPECT_EQ(Matching.RefrigExceptions().DelimitedText(), "R290;R744");
  EXPECT_FALSE(Matching.SupportsRefrigerant("r290"));

  TACComponent OtherFamily;
  OtherFamily.SetProductID("VX 12");
  OtherFamily.SetProductFamily("Tarnic");
  OtherFamily.RefrigExceptions().SetDelimitedText("R22");
  List.CopyExceptionsToComponent(OtherFamily);
  // The ID matches but the family does not, so the component keeps what it had.
  EXPECT_EQ(OtherFamily.RefrigExceptions().DelimitedText(), "R22");
}

}  // namespace

}  // namespace trellisor
