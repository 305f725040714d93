#include "compressors/products/ProductRange.h"

#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

// Accepts the one credential the viewer has.
TProductValidationFunc Viewer(const std::string& User, const std::string& Password)
{
  return [User, Password](const std::string& AUser, const std::string& APassword) {
    return AUser == User && APassword == Password;
  };
}

TEST(ProductVersion, FirstPasswordOfAUserStays)
{
  TProductRangeList Ranges;
  Ranges.Add("Frisk", "A", "gamma", "Pass-1");
  Ranges.Add("frisk", "a", "gamma", "Pass-2");
  ASSERT_EQ(Ranges.Count(), 1);
  const TProductVersion& Version = Ranges.Items(0).Versions().Items(0);
  EXPECT_EQ(Version.UserID().size(), 1u);
  EXPECT_TRUE(Version.ValidVersion(Viewer("gamma", "Pass-1")));
  EXPECT_FALSE(Version.ValidVersion(Viewer("gamma", "Pass-2")));
  EXPECT_FALSE(Version.ValidVersion(nullptr));
}

TEST(ProductVersion, FiledOnceWithoutUserItIsOpenToEverybody)
{
  TProductVersionList Versions;
  EXPECT_EQ(Versions.Add("B", "gamma", "Pass-1"), 0);
  EXPECT_FALSE(Versions.Items(0).ValidVersion(Viewer("omega", "x")));
  EXPECT_EQ(Versions.Add("b", "", ""), 0);
  EXPECT_TRUE(Versions.Items(0).NoIDRequired());
  EXPECT_TRUE(Versions.Items(0).ValidVersion(Viewer("omega", "x")));
  EXPECT_EQ(Versions.Items(0).UserID().size(), 1u);
}

TEST(ProductRange, ValidVersionsInListOrder)
{
  TProductRangeList Ranges;
  Ranges.Add("Frisk", "C", "", "");
  Ranges.Add("Frisk", "A", "gamma", "Pass-1");
  Ranges.Add("Frisk", "B", "delta", "Pass-2");
  const TProductRange& Frisk = Ranges.Items(0);
  TStringList Valid;
  Frisk.FillValidVersions(Valid, Viewer("gamma", "Pass-1"));
  EXPECT_EQ(std::vector<std::string>(Valid.begin(), Valid.end()), (std::vector<std::string>{"C", "A"}));
  EXPECT_TRUE(Frisk.ValidVersion(0, nullptr));
  EXPECT_EQ(Frisk.GetVersion(2), "B");
  EXPECT_THROW(Frisk.GetVersion(3), std::out_of_range);
  EXPECT_EQ(Frisk.VersionCount(), 3);
}

TEST(ProductRangeList, SortBySortOrderThenNameLength)
{
  TProductRangeList Ranges;
  const auto Add = [&Ranges](const std::string& Name, int SortOrder) {
    auto R = std::make_unique<TProductRange>();
    R->SetRange(Name);
    R->SetSortOrder(SortOrder);
    Ranges.Add(std::move(R));
  };
  Add("Kxx", 2);
  Add("Zy", 2);
  Add("Longer", 1);
  EXPECT_EQ(Ranges.Add("kxx", "B", "", ""), 0);
  EXPECT_EQ(Ranges.Add("Kxx", "a", "", ""), 0);
  EXPECT_EQ(Ranges.Add("New", "A", "", ""), 3);
  Ranges.SortRange();
  std::vector<std::string> Names;
  for (int I = 0; I < Ranges.Count(); ++I)
    Names.push_back(Ranges.Items(I).Range());
  // "New" has sort order 0.
  EXPECT_EQ(Names, (std::vector<std::string>{"New", "Longer", "Zy", "Kxx"}));
  EXPECT_EQ(Ranges.Items(3).GetVersion(0), "a");
  EXPECT_EQ(Ranges.Items(3).GetVersion(1), "B");
  EXPECT_EQ(Ranges.IndexOfRange("zy"), 2);
  EXPECT_EQ(Ranges.IndexOfRange("Frisk"), -1);
}

}  // namespace

}  // namespace trellisor
