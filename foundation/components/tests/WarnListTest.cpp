/*
 * Checks a list of warnings, each with a code, a value, a limit and a location name: building it,
 * searching it by code, reading it by index and copying it into another list. ListOf makes most of
 * the input, and many checks compare AsString, which shows codes, order and repeats in one text.
 */
#include "foundation/components/WarnList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace trellisor {

namespace {

// Values count up from 1 and limits are ten times as large, so entries can be told apart: {4, 28}
// stores 28 with value 2 and limit 20.
TWarnList ListOf(std::initializer_list<int> Codes)
{
  TWarnList L;
  double V = 1;
  for (int Code : Codes) {
    L.Add(MakeWarnErrorValue(Code, V, V * 10));
    V += 1;
  }
  return L;
}

TEST(WarnList, EmptyList)
{
  TWarnList L;
  EXPECT_EQ(L.Count(), 0);
  EXPECT_EQ(L.AsString(), "");
  for (int Code : {0, 1, -1, 28}) {
    EXPECT_FALSE(L.HasWarning(Code));
    EXPECT_FALSE(L.OnlyWarning(Code));
  }
  EXPECT_FALSE(L.HasWarnings({}));
  EXPECT_FALSE(L.HasWarnings({0, 1}));
}

TEST(WarnList, MakeWarnErrorValue)
{
  // Every field is filled beforehand, so the empty LocationName below proves that the assignment
  // replaced it.
  TWarnErrorValue V{7, 1, 2, "Module 3"};
  V = MakeWarnErrorValue(12, 3.5, -1e301);
  EXPECT_EQ(V.Code, 12);
  EXPECT_EQ(V.Value, 3.5);
  EXPECT_EQ(V.Limit, -1e301);
  EXPECT_EQ(V.LocationName, "");
}

TEST(WarnList, AsStringKeepsOrderAndDuplicates)
{
  EXPECT_EQ(ListOf({4, 28, 4}).AsString(), "4;28;4");
  EXPECT_EQ(ListOf({-3}).AsString(), "-3");
}

TEST(WarnList, HasAndOnlyWarning)
{
  TWarnList L = ListOf({4, 28});
  EXPECT_TRUE(L.HasWarning(28));
  EXPECT_FALSE(L.HasWarning(5));
  EXPECT_TRUE(L.HasWarnings({5, 28}));
  EXPECT_FALSE(L.HasWarnings({5, 6}));
  EXPECT_FALSE(L.OnlyWarning(4));
  EXPECT_TRUE(ListOf({4}).OnlyWarning(4));
  EXPECT_FALSE(ListOf({4}).OnlyWarning(5));
  // Two entries of one code do not count as a single warning, even though no other code is
  // present.
  EXPECT_FALSE(ListOf({4, 4}).OnlyWarning(4));
}

TEST(WarnList, IndexedReaders)
{
  TWarnList L = ListOf({4, 28});
  EXPECT_EQ(L.GetCode(1), 28);
  EXPECT_EQ(L.GetDataVal(1), 2.0);
  EXPECT_EQ(L.GetDataComp(1), 20.0);
  EXPECT_THROW(L.GetCode(2), std::out_of_range);
  EXPECT_THROW(L.GetDataVal(-1), std::out_of_range);
  EXPECT_THROW(L.GetDataComp(2), std::out_of_range);
}

TEST(WarnList, AssignAndAddWarnErrors)
{
  TWarnList Source = ListOf({4, 28, 4});
  TWarnErrorValue Located = MakeWarnErrorValue(9, 0, 0);
  Located.LocationName = "Module 2";
  Source.Add(Located);

  TWarnList Target = ListOf({1});
  Target.AddWarnErrors(Source);
  EXPECT_EQ(Target.AsString(), "1;4;28;4;9");
  EXPECT_EQ(Target.Items(4).LocationName, "Module 2");

  Target.Assign(Source);
  EXPECT_EQ(Target.AsString(), "4;28;4;9");
  EXPECT_EQ(Target.GetDataVal(2), 3.0);

  Target.Assign(TWarnList());
  EXPECT_EQ(Target.Count(), 0);

  Source.Assign(Source);
  EXPECT_EQ(Source.AsString(), "4;28;4;9");
  // The list is its own source here and must double once, from four entries to eight, not chase
  // its growing end.
  Source.AddWarnErrors(Source);
  EXPECT_EQ(Source.AsString(), "4;28;4;9;4;28;4;9");
}

}  // namespace

}  // namespace trellisor
