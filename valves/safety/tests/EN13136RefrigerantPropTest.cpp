/*
 * Checks the refrigerant table for its size, order and distinct names, for agreement with the
 * ideal-gas formulas, and for lookup by name. Every test builds a table of its own and reads it by
 * index through Count and Items or by name through FindProp, which gives a pointer to the row or
 * null.
 */
#include "valves/safety/EN13136RefrigerantProp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace trellisor {

namespace {

TEST(EN13136RefrigerantProp, TableHas135DistinctRows)
{
  const TEN13136RefrigerantPropList table;
  ASSERT_EQ(table.Count(), 135);
  EXPECT_EQ(table.Items(0).RNumber, "R11");
  EXPECT_EQ(table.Items(44).RNumber, "R407F");
  EXPECT_EQ(table.Items(45).RNumber, "R408A");
  EXPECT_EQ(table.Items(134).RNumber, "RE170");
  std::set<std::string> names;
  for (int i = 0; i < table.Count(); ++i)
    names.insert(table.Items(i).RNumber);
  EXPECT_EQ(names.size(), 135u);
}

// The flow function and the critical pressure ratio of an ideal gas follow from kappa alone:
//   C = 3.948 sqrt(kappa (2 / (kappa + 1))^((kappa + 1) / (kappa - 1))),
//   Pb/Po = (2 / (kappa + 1))^(kappa / (kappa - 1)).
// The table prints them to two decimals.
TEST(EN13136RefrigerantProp, FlowFunctionAndPressureRatioFollowKappa)
{
  const TEN13136RefrigerantPropList table;
  for (int i = 0; i < table.Count(); ++i) {
    const TEN13136RefrigerantProp& row = table.Items(i);
    const double k = row.Kappa;
    // For kappa 1.12 the formulas give C = 2.497 and a pressure ratio of 0.5805. The tolerance of
    // 0.011 leaves room for one unit in the last printed decimal. The exponents divide by kappa -
    // 1, so they have no value for a kappa of exactly 1.
    const double c = 3.948 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
    const double ratio = std::pow(2 / (k + 1), k / (k - 1));
    EXPECT_NEAR(row.C, c, 0.011) << row.RNumber;
    EXPECT_NEAR(row.PbPo, ratio, 0.011) << row.RNumber;
  }
}

TEST(EN13136RefrigerantProp, FindPropIgnoresLetterCase)
{
  const TEN13136RefrigerantPropList table;
  const TEN13136RefrigerantProp* r134a = table.FindProp("r134a");
  ASSERT_NE(r134a, nullptr);
  EXPECT_EQ(r134a->RNumber, "R134a");
  EXPECT_EQ(r134a->Kappa, 1.12);
  EXPECT_EQ(table.FindProp("R744")->Kappa, 1.30);
  EXPECT_EQ(table.FindProp("R1234ZE(E)")->C, 2.48);
  for (const char* name : {"R507A", "R508A", "R508B"})
    EXPECT_NE(table.FindProp(name), nullptr) << name;
  // The whole name has to match: R507 does not find R507A, and an empty name finds nothing.
  for (const char* name : {"R507", "R508", "R1336mzz(Z)", ""})
    EXPECT_EQ(table.FindProp(name), nullptr) << name;
}

TEST(EN13136RefrigerantProp, OnlyR502HasAnExponentBelowOne)
{
  const TEN13136RefrigerantPropList table;
  for (int i = 0; i < table.Count(); ++i) {
    const TEN13136RefrigerantProp& row = table.Items(i);
    // Comparing the two truth values tests both directions: R502 must be below 1 and the other
    // rows must not be.
    EXPECT_EQ(row.Kappa < 1, row.RNumber == "R502") << row.RNumber;
  }
  EXPECT_EQ(table.FindProp("R502")->Kappa, 0.98);
}

}  // namespace

}  // namespace trellisor
