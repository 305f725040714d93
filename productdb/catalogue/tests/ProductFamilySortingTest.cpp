/*
 * Checks the sort positions of product families, kept in one list per component category. Entries
 * are added with numbers or with text, and a lookup takes a category, a function code and a family
 * name in any letter case. When nothing matches, the answer is UnsortedFamilyOrder. Category names
 * without a list are refused on adding, and lookups for them find nothing.
 */
#include "productdb/catalogue/ProductFamilySorting.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

std::vector<std::string> Items(const TStringList& AList) { return {AList.begin(), AList.end()}; }

// A lookup matches on the main function, the code's hundreds, and takes the first entry added. For
// 302 the entry of 301 comes first, so the answer is 5 and not 7.
TEST(ProductFamilySorting, EarlierSiblingCodeWinsOverTheExactCode)
{
  TDBProductFamilySorting Sorting;
  ASSERT_TRUE(Sorting.AddToList("stControlValve", "A", 301, 5));
  ASSERT_TRUE(Sorting.AddToList("stControlValve", "A", 302, 7));
  ASSERT_TRUE(Sorting.AddToList("stControlValve", "B", 1000, 3));
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 302, "a"), 5);
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 300, "A"), 5);
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 1000, "B"), 3);
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 1001, "b"), 3);
  // Another family, another main function or another category: no entry.
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 302, "C"), UnsortedFamilyOrder);
  EXPECT_EQ(Sorting.GetSortOrder(stControlValve, 1100, "B"), UnsortedFamilyOrder);
  EXPECT_EQ(Sorting.GetSortOrder(stSolenoidValve, 301, "A"), UnsortedFamilyOrder);
  // The category of a code: 302 is a control valve.
  EXPECT_EQ(Sorting.GetSortOrder(TACComponentFunction(302), "A"), 5);
  // FillToList writes this number out as it stands, so changing the constant changes the written
  // lines.
  EXPECT_EQ(UnsortedFamilyOrder, 1073741823);
}

TEST(ProductFamilySorting, TextFormDefaultsAndLines)
{
  // Text that is no number falls back: an empty code becomes 0, and an empty order or "x" becomes
  // UnsortedFamilyOrder. Leading zeros are dropped, so "0201" is 201.
  TDBProductFamilySorting Sorting;
  ASSERT_TRUE(Sorting.AddToList("stCheckValve", "B", "", ""));
  ASSERT_TRUE(Sorting.AddToList("STCHECKVALVE", "Norvelt NRV", "0201", "x"));
  ASSERT_TRUE(Sorting.AddToList("stControlValve", "Say \"hi\",", "300", "2"));
  const TDBProductFamilySortinginfoList* Check = Sorting.SortingInfo(stCheckValve);
  ASSERT_NE(Check, nullptr);
  ASSERT_EQ(Check->Count(), 2);
  EXPECT_EQ((*Check)[0].ComponentFunction, 0);
  EXPECT_EQ((*Check)[0].SortOrder, UnsortedFamilyOrder);
  EXPECT_EQ((*Check)[1].ComponentFunction, 201);
  EXPECT_EQ(Check->IndexOfFamily("norvelt nrv"), 1);
  EXPECT_EQ(Check->IndexOfFamily("Velora"), -1);
  EXPECT_EQ(Sorting.Count(), 3);

  TStringList Lines;
  Lines.Add("header");
  Sorting.FillToList(Lines);
  // Lines are appended after what the list holds, grouped by category rather than by time of
  // adding: the control valve was added last but comes first. Names with a space, comma or quote
  // are quoted, with inner quotes doubled.
  EXPECT_EQ(Items(Lines),
            (std::vector<std::string>{"header", "stControlValve,\"Say \"\"hi\"\",\",300,2",
                                      "stCheckValve,B,0,1073741823", "stCheckValve,\"Norvelt NRV\",201,1073741823"}));
  Sorting.Clear();
  EXPECT_EQ(Sorting.Count(), 0);
}

// A category name from data that names no category with a list never reaches a list.
TEST(ProductFamilySorting, CategoryWithoutListIsRefused)
{
  TDBProductFamilySorting Sorting;
  // "26" shows that a category must be given by name, as digits are refused too.
  for (const char* Name : {"stBlindCover", "stFixedCover", "stVOQHouse", "stUnknown", "", "26"}) {
    EXPECT_FALSE(Sorting.AddToList(Name, "A", 100, 1)) << Name;
    EXPECT_FALSE(Sorting.AddToList(Name, "A", "100", "1")) << Name;
  }
  EXPECT_EQ(Sorting.Count(), 0);
  EXPECT_EQ(Sorting.SortingInfo(stBlindCover), nullptr);
  EXPECT_EQ(Sorting.SortingInfo(static_cast<TACComponentSelectionType>(-1)), nullptr);
  EXPECT_EQ(Sorting.GetSortOrder(stVOQHouse, 501, "A"), UnsortedFamilyOrder);
  EXPECT_TRUE(Sorting.AddToList("stMiscComponents", "A", 4200, 1));
}

}  // namespace

}  // namespace trellisor
