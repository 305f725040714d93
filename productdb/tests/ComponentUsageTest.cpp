#include "productdb/ComponentUsage.h"

#include <gtest/gtest.h>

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
  const struct { TCommercialIndustrial Market; bool Commercial, Industrial; } Cases[] = {
      {ciBoth, true, true}, {ciCommercial, true, false}, {ciIndustrial, false, true}};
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

}  // namespace
