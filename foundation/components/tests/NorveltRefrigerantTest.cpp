/*
 * Checks a refrigerant record and the lists that hold it: creation, copying, comparing, sorting,
 * look-up and the export of names. Two helpers carry most tests: one builds a record, the other
 * flattens a list to its R numbers so that a whole order is compared at once. The allowed flag
 * runs through the file: a new record has it set, copying does not carry it over, and it filters
 * the name lists but not the look-ups. The last test covers a second kind of list that refers to
 * records owned elsewhere.
 */
#include "foundation/components/NorveltRefrigerant.h"

#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace trellisor {

namespace {

// The caller owns the result and usually moves it straight into a list. With the defaults the
// record is allowed and has blank names, so a test states only what it depends on.
std::unique_ptr<TNorveltRefrigerant> Refrigerant(const std::string& ARNum, const std::string& APopularName = "",
                                                 const std::string& ARefType = "", bool AAllowed = true)
{
  auto result = TNorveltRefrigerant::Create(ARNum);
  result->SetPopularName(APopularName);
  result->SetRefType(ARefType);
  result->SetAllowed(AAllowed);
  return result;
}

std::vector<std::string> RNumbers(const TNorveltRefrigerantList& AList)
{
  std::vector<std::string> result;
  for (const auto& item : AList)
    result.push_back(item->RNumber());
  return result;
}

TEST(NorveltRefrigerant, CreatedAllowedAndEmpty)
{
  const auto plain = TNorveltRefrigerant::Create();
  EXPECT_TRUE(plain->Allowed());
  EXPECT_EQ(plain->RNumber(), "");
  EXPECT_EQ(plain->GWP(), 0);
  EXPECT_EQ(TNorveltRefrigerant::Create("R744")->RNumber(), "R744");
}

TEST(NorveltRefrigerant, TotalNameAddsANonBlankPopularName)
{
  EXPECT_EQ(Refrigerant("R290")->TotalName(), "R290");
  // A name of spaces only counts as blank, so no empty pair of brackets follows the R number.
  EXPECT_EQ(Refrigerant("R290", "   ")->TotalName(), "R290");
  EXPECT_EQ(Refrigerant("R290", "Propane")->TotalName(), "R290 (Propane)");
}

TEST(NorveltRefrigerant, AssignAndCopyLeaveAllowedAlone)
{
  auto source = Refrigerant("R404A", "", "HFC", false);
  source->SetGWP(3922);
  source->SetAdsorbedPPMARI(12.5);
  source->SetComposition("R125/R143a/R134a");

  auto target = TNorveltRefrigerant::Create();
  // The source is denied and the fresh target allowed, so a flag that is still true shows it was
  // not copied. The denied record below checks the other direction, which an Assign that simply
  // set the flag to true would fail.
  target->Assign(*source);
  EXPECT_TRUE(target->Allowed());
  EXPECT_EQ(target->RNumber(), "R404A");
  EXPECT_EQ(target->RefType(), "HFC");
  EXPECT_EQ(target->GWP(), 3922);
  EXPECT_EQ(target->AdsorbedPPMARI(), 12.5);
  EXPECT_EQ(target->Composition(), "R125/R143a/R134a");

  auto denied = Refrigerant("R22", "", "", false);
  denied->Assign(*target);
  EXPECT_FALSE(denied->Allowed());

  // The copy constructor does not take the flag either: the copy of a denied record starts out
  // allowed.
  EXPECT_TRUE(TNorveltRefrigerant::Create(*source)->Allowed());
}

TEST(NorveltRefrigerant, WaterSolubilityDataNeedsAllSevenAboveOneHundredth)
{
  // Returns a new record with all seven values at 1, well above the limit, so each case below
  // changes one value and nothing else can decide the result.
  const auto filled = [] {
    auto r = TNorveltRefrigerant::Create("R134a");
    r->Setk1_drying(1);
    r->Setk2_drying(1);
    r->SetMaxPPMWater1(1);
    r->SetMaxPPMWater2(1);
    r->SetInitialPPMARI(1);
    r->SetFinalPPMARI(1);
    r->SetAdsorbedPPMARI(1);
    return r;
  };
  EXPECT_TRUE(filled()->HasWaterSolubiltyData());
  auto atLimit = filled();
  // The limit itself does not count as data: 0.01 fails and 0.0101 passes.
  atLimit->SetAdsorbedPPMARI(0.01);
  EXPECT_FALSE(atLimit->HasWaterSolubiltyData());
  auto justAbove = filled();
  justAbove->SetAdsorbedPPMARI(0.0101);
  EXPECT_TRUE(justAbove->HasWaterSolubiltyData());
  auto notANumber = filled();
  // NaN passes. A check written as "greater than 0.01" would reject it, because comparisons with
  // NaN are false; refusing values at or below the limit lets it through. Turning the condition
  // round would change this result.
  notANumber->Setk2_drying(std::numeric_limits<double>::quiet_NaN());
  EXPECT_TRUE(notANumber->HasWaterSolubiltyData());
  // The temperatures are not part of the test.
  auto noTemperatures = filled();
  noTemperatures->SetTMaxPPMWater1(0);
  EXPECT_TRUE(noTemperatures->HasWaterSolubiltyData());
  EXPECT_FALSE(TNorveltRefrigerant::Create()->HasWaterSolubiltyData());
}

TEST(NorveltRefrigerant, CompareRNumbersByDigitsThenText)
{
  // As text "R134a" comes before "R22"; as numbers 22 is below 134.
  EXPECT_LT(CompareRNumbers("R22", "R134a"), 0);
  EXPECT_GT(CompareRNumbers("R1234yf", "R744"), 0);
  // Both numbers are 1234, so the text decides, and "yf" comes before "ze(E)".
  EXPECT_LT(CompareRNumbers("R1234yf", "R1234ze(E)"), 0);
  EXPECT_EQ(CompareRNumbers("r404a", "R404A"), 0);
  EXPECT_LT(CompareRNumbers("Air", "R22"), 0);  // no digits counts as 0
  // More digits than any integer holds still compare as numbers.
  EXPECT_LT(CompareRNumbers("R99999999999999999999", "R100000000000000000000"), 0);
}

TEST(NorveltRefrigerantList, SortOrdersByDesignationNumber)
{
  TNorveltRefrigerantList list;
  for (const char* name : {"R1234yf", "R134a", "R22", "R744", "R1234ze(E)"})
    list.Add(Refrigerant(name));
  list.Sort();
  EXPECT_EQ(RNumbers(list), (std::vector<std::string>{"R22", "R134a", "R744", "R1234yf", "R1234ze(E)"}));
}

TEST(NorveltRefrigerantList, SortRefTypePutsOtherTypesFirstThenHcHfoHfcHcfc)
{
  TNorveltRefrigerantList list;
  list.Add(Refrigerant("R22", "", "HCFC"));
  list.Add(Refrigerant("R404A", "", "HFC"));
  // The lower-case type still ranks as HFC: R134a ends up beside R404A, and ahead of it because
  // 134 is below 404, although it was added later.
  list.Add(Refrigerant("R134a", "", "hfc"));
  list.Add(Refrigerant("R1234yf", "", "HFO"));
  list.Add(Refrigerant("R290", "", "HC"));
  list.Add(Refrigerant("R744", "", "Natural"));
  list.SortRefType();
  EXPECT_EQ(RNumbers(list), (std::vector<std::string>{"R744", "R290", "R1234yf", "R134a", "R404A", "R22"}));
}

// Two different type texts outside the four known ones count as equal to the comparer, while one text
// orders by designation. A long catalogue list of such records still sorts by type, then by designation,
// keeping every record.
TEST(NorveltRefrigerantList, SortRefTypeOfManyUnknownTypesKeepsEveryRecord)
{
  // Six of the ten slots hold a type outside the four known ones, which makes 240 of the 400
  // records.
  const char* const types[] = {"", "Natural", "Blend", "HFC", "", "HC", "Blend", "HCFC", "Natural", "HFO"};
  TNorveltRefrigerantList list;
  std::vector<std::string> expected;
  for (int i = 0; i < 400; ++i) {
    // Designation numbers that run against the list order within each type text.
    const std::string rNumber = "R" + std::to_string((i * 7919) % 997 + 1);
    // 7919 leaves 940 modulo 997, so the numbers start R1, R941, R884 and fall by 57 until they
    // wrap. As 997 is prime, the 400 numbers are all different.
    list.Add(Refrigerant(rNumber, "", types[i % 10]));
    expected.push_back(rNumber);
  }
  list.SortRefType();
  ASSERT_EQ(list.Count(), 400);
  // Both sides are sorted as plain text, so this comparison only shows that no record was lost or
  // doubled. The loop below checks the order.
  std::vector<std::string> sorted = RNumbers(list);
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  // Comparing neighbours is enough: the type rank may not fall, and within one rank the
  // designation may not fall, even where the type texts differ.
  for (int i = 1; i < list.Count(); ++i) {
    const TNorveltRefrigerant& before = list.Items(i - 1);
    const TNorveltRefrigerant& after = list.Items(i);
    ASSERT_LE(RefTypeOrder(before.RefType()), RefTypeOrder(after.RefType())) << "at " << i;
    if (RefTypeOrder(before.RefType()) == RefTypeOrder(after.RefType()))
      EXPECT_LE(CompareRNumbers(before.RNumber(), after.RNumber()), 0) << "at " << i;
  }
}

TEST(NorveltRefrigerantList, LookUpsIgnoreCaseAndAllowed)
{
  TNorveltRefrigerantList list;
  list.Add(Refrigerant("R290", "Propane", "HC", false));
  list.Add(Refrigerant("R744", "Carbon dioxide"));
  EXPECT_EQ(list.IndexOfRNum("r290"), 0);
  EXPECT_EQ(list.IndexOfPopularName("CARBON DIOXIDE"), 1);
  EXPECT_EQ(list.IndexOfTotalName("r290 (propane)"), 0);
  EXPECT_EQ(list.IndexOfRNum("R22"), -1);
  EXPECT_EQ(list.RNumFromPopularName("propane"), "R290");
  EXPECT_EQ(list.RNumFromTotalName("R744 (Carbon dioxide)"), "R744");
  EXPECT_EQ(list.TotalNameFromRNum("R744"), "R744 (Carbon dioxide)");
  EXPECT_EQ(list.PopularNameFromIndex(1), "Carbon dioxide");
  EXPECT_EQ(list.TotalNameFromIndex(0), "R290 (Propane)");
}

TEST(NorveltRefrigerantList, MissingNamesGiveR134a)
{
  TNorveltRefrigerantList list;
  list.Add(Refrigerant("R744", "Carbon dioxide"));
  // The fallback is returned although this list holds no R134a, so the result alone does not tell
  // a miss from a hit. IndexOfRNum does, with -1.
  EXPECT_EQ(list.TotalNameFromRNum("R22"), "R134a");
  EXPECT_EQ(list.RNumFromPopularName("Butane"), "R134a");
  EXPECT_EQ(list.RNumFromTotalName("R22"), "R134a");
}

TEST(NorveltRefrigerantList, IndexOutsideRaises)
{
  TNorveltRefrigerantList list;
  list.Add(Refrigerant("R744"));
  // Access by index has no R134a fallback. With one record only index 0 is valid, and both sides
  // of it raise.
  EXPECT_THROW(list.RNumFromIndex(1), std::out_of_range);
  EXPECT_THROW(list.TotalNameFromIndex(-1), std::out_of_range);
}

TEST(NorveltRefrigerantList, NameListsTakeOnlyAllowedRecords)
{
  TNorveltRefrigerantList list;
  list.Add(Refrigerant("R290", "Propane", "HC", false));
  list.Add(Refrigerant("R744", "Carbon dioxide"));
  list.Add(Refrigerant("R134a"));
  TStringList rNumbers, popularNames, totalNames;
  list.AddRNumsToList(rNumbers);
  list.AddPopularNamesToList(popularNames);
  list.AddTotalNameToList(totalNames);
  EXPECT_EQ(rNumbers.Text(), "R744\r\nR134a\r\n");
  // R134a has no popular name and still adds an empty line, so the three exports stay in step line
  // by line.
  EXPECT_EQ(popularNames.Text(), "Carbon dioxide\r\n\r\n");
  EXPECT_EQ(totalNames.Text(), "R744 (Carbon dioxide)\r\nR134a\r\n");
}

TEST(NorveltRefrigerantList, AddCopyAppendsAnAllowedCopy)
{
  TNorveltRefrigerantList list;
  const auto source = Refrigerant("R410A", "", "HFC", false);
  // The result is the index of the new record. The same source is accepted twice, so AddCopy does
  // not look for duplicates.
  EXPECT_EQ(list.AddCopy(*source), 0);
  EXPECT_EQ(list.AddCopy(*source), 1);
  EXPECT_TRUE(list.Items(1).Allowed());
  EXPECT_NE(&list.Items(0), source.get());
}

// The second list only refers to the first list's records: both lists go out of scope without a
// second release (the sanitizer build checks this).
TEST(NorveltRefrigerantList, AddTotalNameToListRefersWithoutOwning)
{
  TNorveltRefrigerantList owner;
  owner.Add(Refrigerant("R744"));
  owner.Add(Refrigerant("R290", "", "", false));
  owner.Add(Refrigerant("R134a"));

  TNorveltRefrigerantList other;
  other.Add(Refrigerant("r134A"));
  // Declared last and so destroyed first, while the records it refers to still exist.
  TNorveltRefrigerantRefList combined;
  // The order of these calls decides which record stands for R134a: this list's "r134A" goes in
  // first, and the owner's "R134a" is then a duplicate, as case is ignored. R290 is denied, which
  // leaves two entries.
  other.AddTotalNameToList(combined);
  owner.AddTotalNameToList(combined);
  owner.AddTotalNameToList(combined);  // nothing new the second time

  ASSERT_EQ(combined.Count(), 2);
  EXPECT_EQ(&combined.Items(0), &other.Items(0));
  EXPECT_EQ(&combined.Items(1), &owner.Items(0));
  combined.Sort();
  EXPECT_EQ(combined.Items(0).RNumber(), "r134A");
  EXPECT_EQ(owner.Count(), 3);
}

}  // namespace

}  // namespace trellisor
