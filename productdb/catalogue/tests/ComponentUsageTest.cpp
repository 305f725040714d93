#include "productdb/catalogue/ComponentUsage.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

namespace {

std::unique_ptr<TComponentUsage> Usage(const std::string& AFamily, TCommercialIndustrial AMarket)
{
  auto Result = std::make_unique<TComponentUsage>();
  Result->SetProductFamily(AFamily);
  Result->SetCommercialIndustrial(AMarket);
  return Result;
}

TEST(ComponentUsage, EveryLineAllowedUntilSet)
{
  TComponentUsage Usage;
  for (int L = ltNone; L <= ltEconomizerLine; ++L)
    EXPECT_TRUE(Usage.GetAllowedLines(static_cast<TLineType>(L))) << L;
  Usage.SetAllowedLines(ltSuctionLine, false);
  EXPECT_FALSE(Usage.GetAllowedLines(ltSuctionLine));
  EXPECT_TRUE(Usage.GetAllowedLines(ltLiquidLine));
  // Not a line type: nothing to allow, nothing written out of bounds.
  Usage.SetAllowedLines(static_cast<TLineType>(40), true);
  EXPECT_FALSE(Usage.GetAllowedLines(static_cast<TLineType>(40)));
  EXPECT_FALSE(Usage.GetAllowedLines(static_cast<TLineType>(-1)));
}

TEST(ComponentUsage, MarketsFiledByFamilyIgnoringCase)
{
  const struct
  {
    TCommercialIndustrial Market;
    bool Commercial, Industrial;
  } Cases[] = {{ciBoth, true, true}, {ciCommercial, true, false}, {ciIndustrial, false, true}};
  for (const auto& Case : Cases) {
    SCOPED_TRACE(Case.Market);
    TComponentUsageDictionary Dictionary;
    // The record's family is filed, not the key.
    Dictionary.Add("key", Usage("Velora SV", Case.Market));
    EXPECT_EQ(Dictionary.IsCommercial("VELORA sv"), Case.Commercial);
    EXPECT_EQ(Dictionary.IsIndustrial("velora SV"), Case.Industrial);
    EXPECT_FALSE(Dictionary.IsCommercial("key"));
    EXPECT_EQ(Dictionary.Find("key")->ProductFamily(), "Velora SV");
    EXPECT_EQ(Dictionary.Find("Key"), nullptr);
  }
}

TEST(ComponentUsage, DuplicateKeyRaisesBeforeAnythingChanges)
{
  TComponentUsageDictionary Dictionary;
  Dictionary.Add("Velora", Usage("Velora", ciCommercial));
  try {
    Dictionary.Add("Velora", Usage("Tarnic", ciIndustrial));
    FAIL() << "accepted";
  } catch (const EDuplicateUsageError& E) {
    EXPECT_NE(std::string(E.what()).find("\"Velora\""), std::string::npos);
  }
  EXPECT_EQ(Dictionary.Count(), 1);
  EXPECT_FALSE(Dictionary.IsIndustrial("Tarnic"));
  EXPECT_EQ(Dictionary.Find("Velora")->CommercialIndustrial(), ciCommercial);
  // Keys compare exactly: another letter case is another family.
  Dictionary.Add("VELORA", Usage("VELORA", ciIndustrial));
  EXPECT_EQ(Dictionary.Count(), 2);
}

TEST(ComponentUsage, ClearForgetsTheMarkets)
{
  TComponentUsageDictionary Dictionary;
  Dictionary.Add("Velora", Usage("Velora", ciBoth));
  Dictionary.Clear();
  EXPECT_EQ(Dictionary.Count(), 0);
  EXPECT_FALSE(Dictionary.IsCommercial("Velora"));
  EXPECT_FALSE(Dictionary.IsIndustrial("Velora"));
  Dictionary.Add("Velora", Usage("Velora", ciCommercial));
  EXPECT_FALSE(Dictionary.IsIndustrial("Velora"));
}

// The usage map answers as the std::map it stands for: each step of the table is applied to both,
// in the order given (the loads fill in key order, the settings file in column order, which need
// not be sorted), and after each step both hold the same entries.
TEST(ComponentUsage, RefrigerantUsagesAnswerAsAMapWould)
{
  struct TStep
  {
    enum
    {
      Hint,
      Index
    } Kind;
    bool AtEnd;  // Hint: hint at the end, else at the beginning
    std::string Key;
    TRefrigerantUsage Value;
  };
  const std::vector<TStep> Steps = {
    {TStep::Hint, true, "R134a", ruAllowed},      // in order
    {TStep::Hint, true, "R404A", ruMaybe},        // in order
    {TStep::Hint, true, "R22", ruAllowed},        // "R22" < "R404A": the hint is wrong
    {TStep::Hint, false, "R744", ruMaybe},        // hint at the start, key at the end
    {TStep::Hint, true, "R404A", ruNotAllowed},   // present: kept as it was
    {TStep::Hint, false, "R1234ze(E)", ruMaybe},  // "R1234ze(E)" < "R134a"
    {TStep::Index, true, "r404a", ruAllowed},     // letter case counts: a new key
    {TStep::Index, true, "R22", ruMaybe},         // present: changed
    {TStep::Index, true, "", ruAllowed},          // the empty designation sorts first
    {TStep::Hint, false, "", ruMaybe},            // present
  };
  std::map<std::string, TRefrigerantUsage> Expected;
  TRefrigerantUsageMap Usages;
  for (const TStep& Step : Steps) {
    if (Step.Kind == TStep::Hint) {
      Expected.emplace_hint(Step.AtEnd ? Expected.end() : Expected.begin(), Step.Key, Step.Value);
      Usages.emplace_hint(Step.AtEnd ? Usages.end() : Usages.begin(), Step.Key, Step.Value);
    } else {
      Expected[Step.Key] = Step.Value;
      Usages[Step.Key] = Step.Value;
    }
    EXPECT_EQ(Usages, Expected) << "after " << Step.Key;
    EXPECT_EQ(Usages.size(), Expected.size()) << "after " << Step.Key;
  }
  for (const char* Key : {"R134a", "R404A", "r404a", "R22", "", "R744", "R1234ze(E)"}) {
    ASSERT_EQ(Usages.count(Key), 1u) << Key;
    EXPECT_EQ(Usages.at(Key), Expected.at(Key)) << Key;
    EXPECT_EQ(Usages.find(Key)->second, Expected.find(Key)->second) << Key;
  }
  for (const char* Key : {"R13", "R404", "R7440", " R22"}) {
    EXPECT_EQ(Usages.count(Key), 0u) << Key;
    EXPECT_TRUE(Usages.find(Key) == Usages.end()) << Key;
    EXPECT_THROW(Usages.at(Key), std::out_of_range) << Key;
  }
  // Unset refrigerants read as not allowed, as a map's new entry does.
  EXPECT_EQ(Usages["R290"], Expected["R290"]);
  EXPECT_EQ(Usages, Expected);
}

// Records of the same designations share one array of them; a change to either record, after
// sharing, leaves the other as the std::map it stands for. Each case changes the second record.
TEST(ComponentUsage, SharedDesignationsChangeOnlyTheirRecord)
{
  struct TCase
  {
    const char* Name;
    bool Index;  // operator[], else emplace_hint at the end
    std::string Key;
    TRefrigerantUsage Value;
    bool StillShared;
  };
  const std::vector<TCase> Cases = {
    {"ValueOfAPresentKey", true, "R404A", ruMaybe, true},
    {"NewKeyByIndex", true, "R290", ruAllowed, false},
    {"NewKeyAtTheEnd", false, "R744", ruAllowed, false},
    {"PresentKeyByHintIsKept", false, "R134a", ruMaybe, true},
  };
  const std::vector<std::pair<std::string, TRefrigerantUsage>> Rows = {
    {"R134a", ruAllowed}, {"R22", ruNotAllowed}, {"R404A", ruAllowed}};
  for (const TCase& Case : Cases) {
    std::map<std::string, TRefrigerantUsage> ExpectedFirst, ExpectedSecond;
    TRefrigerantUsageMap First, Second;
    for (const auto& [Key, Value] : Rows) {
      ExpectedFirst.emplace_hint(ExpectedFirst.end(), Key, Value);
      First.emplace_hint(First.end(), Key, Value);
      ExpectedSecond.emplace_hint(ExpectedSecond.end(), Key, ruMaybe);
      Second.emplace_hint(Second.end(), Key, ruMaybe);
    }
    std::shared_ptr<const std::vector<std::string>> Common;
    First.ShareDesignations(Common);
    Second.ShareDesignations(Common);
    ASSERT_TRUE(First.SharesDesignationsWith(Second)) << Case.Name;
    if (Case.Index) {
      ExpectedSecond[Case.Key] = Case.Value;
      Second[Case.Key] = Case.Value;
    } else {
      ExpectedSecond.emplace_hint(ExpectedSecond.end(), Case.Key, Case.Value);
      Second.emplace_hint(Second.end(), Case.Key, Case.Value);
    }
    EXPECT_EQ(First, ExpectedFirst) << Case.Name;
    EXPECT_EQ(Second, ExpectedSecond) << Case.Name;
    EXPECT_EQ(First.size(), ExpectedFirst.size()) << Case.Name;
    EXPECT_EQ(Second.size(), ExpectedSecond.size()) << Case.Name;
    EXPECT_EQ(First.SharesDesignationsWith(Second), Case.StillShared) << Case.Name;
    EXPECT_EQ(First.count(Case.Key), ExpectedFirst.count(Case.Key)) << Case.Name;
  }
}

// The dictionary shares the designations of records that have the same ones, and only those.
TEST(ComponentUsage, DictionarySharesEqualDesignations)
{
  const auto Record = [](const std::string& Family, const std::vector<std::string>& Keys) {
    auto Usage = std::make_unique<TComponentUsage>();
    Usage->SetProductFamily(Family);
    for (const std::string& Key : Keys)
      Usage->RefUsage().emplace_hint(Usage->RefUsage().end(), Key, ruAllowed);
    return Usage;
  };
  TComponentUsageDictionary Dictionary;
  Dictionary.Add("A", Record("A", {"R134a", "R404A"}));
  Dictionary.Add("B", Record("B", {"R134a", "R404A"}));
  Dictionary.Add("C", Record("C", {"R134a", "R407C"}));
  Dictionary.Add("D", Record("D", {"R134a", "R407C"}));
  const TRefrigerantUsageMap& A = Dictionary.Find("A")->RefUsage();
  const TRefrigerantUsageMap& B = Dictionary.Find("B")->RefUsage();
  const TRefrigerantUsageMap& C = Dictionary.Find("C")->RefUsage();
  const TRefrigerantUsageMap& D = Dictionary.Find("D")->RefUsage();
  EXPECT_TRUE(A.SharesDesignationsWith(B));
  EXPECT_FALSE(B.SharesDesignationsWith(C));
  EXPECT_TRUE(C.SharesDesignationsWith(D));
  EXPECT_EQ(B.at("R404A"), ruAllowed);
  EXPECT_EQ(D.count("R404A"), 0u);
  EXPECT_EQ(D.at("R407C"), ruAllowed);
}

// A walk gives the records in the order of their keys, compared exactly (as a std::map<std::string>
// orders them), whatever order they came in, also after a record is added between two walks.
TEST(ComponentUsage, RecordsWalkedInKeyOrder)
{
  TComponentUsageDictionary Dictionary;
  std::map<std::string, std::string> Expected;
  const auto AddRecord = [&](const std::string& Key) {
    Dictionary.Add(Key, Usage(Key + " family", ciBoth));
    Expected.emplace(Key, Key + " family");
  };
  using TWalk = std::vector<std::pair<std::string, std::string>>;
  const auto Walked = [&Dictionary] {
    TWalk Keys;
    for (const auto& [Key, Record] : Dictionary)
      Keys.emplace_back(Key, Record->ProductFamily());
    return Keys;
  };
  for (const char* Key : {"Tarn", "alba", "Alba", "_x", "Velora 2", "Velora 10", "B"})
    AddRecord(Key);
  EXPECT_EQ(Walked(), TWalk(Expected.begin(), Expected.end()));
  AddRecord("Mira");
  EXPECT_EQ(Walked(), TWalk(Expected.begin(), Expected.end()));
  Dictionary.Clear();
  EXPECT_TRUE(Walked().empty());
}

// Usages given in designation order take the designations as given, shared with whoever holds them,
// and answer as the std::map they stand for; a change afterwards leaves the other holders alone.
TEST(ComponentUsage, UsagesAssignedInOrderShareTheGivenDesignations)
{
  const auto Keys = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"R134a", "R22", "R404A"});
  TRefrigerantUsageMap First, Second;
  First.AssignInOrder(Keys, {ruAllowed, ruNotAllowed, ruMaybe});
  Second.AssignInOrder(Keys, {ruMaybe, ruAllowed, ruAllowed});
  EXPECT_TRUE(First.SharesDesignationsWith(Second));
  EXPECT_EQ(
    First, (std::map<std::string, TRefrigerantUsage>{{"R134a", ruAllowed}, {"R22", ruNotAllowed}, {"R404A", ruMaybe}}));
  Second["R290"] = ruAllowed;
  EXPECT_FALSE(First.SharesDesignationsWith(Second));
  EXPECT_EQ(Keys->size(), 3u);
  EXPECT_EQ(First.count("R290"), 0u);
  EXPECT_EQ(Second.at("R290"), ruAllowed);
  // No usages: no designations, as an empty map.
  TRefrigerantUsageMap None;
  None.AssignInOrder(Keys, {});
  EXPECT_TRUE(None.empty());
  EXPECT_FALSE(None.SharesDesignationsWith(First));
}

}  // namespace

}  // namespace trellisor
