/*
 * Checks that category names keep the order they were added in under exact keys, and that a newly
 * made context starts empty except for the family headers it already knows.
 */
#include "hierarchy/HierarchyContext.h"

#include <gtest/gtest.h>

namespace {

TEST(CategoryNamesTest, InsertionOrderFirstNameWinsKeysExact)
{
  TCategoryNames Names;
  EXPECT_TRUE(Names.TryAdd("FuncCat_SolenoidValve", "Solenoid valves"));
  EXPECT_TRUE(Names.TryAdd("FuncCat_CheckValve", "Check valves"));
  EXPECT_FALSE(Names.TryAdd("FuncCat_SolenoidValve", "Other"));
  // Differs from the first key only in case and is still taken as new.
  EXPECT_TRUE(Names.TryAdd("funccat_solenoidvalve", "Lower"));
  EXPECT_TRUE(Names.TryAdd("FuncCat_Aaa", "First in the alphabet"));
  ASSERT_EQ(Names.Count(), 4);
  std::vector<std::string> Keys;
  for (const auto& [Key, Name] : Names)
    Keys.push_back(Key);
  // Iteration does not sort: "FuncCat_Aaa" stays last although it comes first in the alphabet.
  EXPECT_EQ(Keys, (std::vector<std::string>{"FuncCat_SolenoidValve", "FuncCat_CheckValve", "funccat_solenoidvalve",
                                            "FuncCat_Aaa"}));
  EXPECT_EQ(Names.Name("FuncCat_SolenoidValve"), "Solenoid valves");
  // An unknown key gives empty text, not an exception.
  EXPECT_EQ(Names.Name("FuncCat_Missing"), "");
}

TEST(HierarchyContextTest, FreshContextIsEmpty)
{
  THierarchyContext Context;
  EXPECT_EQ(Context.CategoryNames().Count(), 0);
  EXPECT_EQ(Context.LongIDs().Count(), 0);
  EXPECT_FALSE(Context.LongIDs().Sorted());
  EXPECT_EQ(Context.CondensingUnitTypes().Count(), 0);
  EXPECT_EQ(Context.SelectedFamilies().GetItems(stEjector).Header(), "Multi ejectors");
}

} // namespace
