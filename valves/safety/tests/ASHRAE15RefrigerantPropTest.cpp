/*
 * Pins the ASHRAE 15 refrigerant table as a default-constructed list holds it: its size, end rows
 * and distinct names first, then the factor and system type that a lookup by name returns.
 */
#include "valves/safety/ASHRAE15RefrigerantProp.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace trellisor {

namespace {

TEST(ASHRAE15RefrigerantProp, TableHas62DistinctRows)
{
  const TASHRAE15RefrigerantPropList table;
  // Stops the test on a wrong count, since Items(61) below needs all 62 rows.
  ASSERT_EQ(table.Count(), 62);
  EXPECT_EQ(table.Items(0).RNumber, "R23");
  EXPECT_EQ(table.Items(61).RNumber, "R509");
  std::set<std::string> names;
  int cascade = 0;
  for (int i = 0; i < table.Count(); ++i) {
    names.insert(table.Items(i).RNumber);
    // The comparison adds 1 for a cascade row and 0 otherwise.
    cascade += table.Items(i).SysType == astLimitedChargeCascade;
  }
  // A repeated name would collapse in the set and leave fewer than 62.
  EXPECT_EQ(names.size(), 62u);
  EXPECT_EQ(cascade, 11);
}

TEST(ASHRAE15RefrigerantProp, FactorsAndSystemTypes)
{
  const TASHRAE15RefrigerantPropList table;
  const struct
  {
    const char* RNumber;
    double RefFac;
    TASHRAE15SystemType SysType;
  } cases[] = {{"R744", 0.082, astLimitedChargeCascade},
               {"R13B1", 0.163, astLimitedChargeCascade},
               {"R14", 0.203, astLimitedChargeCascade},
               {"R717", 0.041, astOther},
               {"r290", 0.082, astOther},
               {"R134A", 0.131, astOther},
               {"R1270", 0.131, astOther},
               {"R413A", 0.163, astOther},
               {"R507", 0.203, astOther},
               {"R507A", 0.203, astOther},
               {"R508", 0.082, astLimitedChargeCascade},
               {"R508A", 0.082, astLimitedChargeCascade}};
  for (const auto& c : cases) {
    const TASHRAE15RefrigerantProp* row = table.FindProp(c.RNumber);
    // Ends the test before a null row is dereferenced.
    ASSERT_NE(row, nullptr) << c.RNumber;
    EXPECT_EQ(row->RefFac, c.RefFac) << c.RNumber;
    EXPECT_EQ(row->SysType, c.SysType) << c.RNumber;
  }
  EXPECT_EQ(table.FindProp("R1234yf"), nullptr);
  // The trailing space must make the lookup fail, so names are not trimmed.
  EXPECT_EQ(table.FindProp("R744 "), nullptr);
}

}  // namespace

}  // namespace trellisor
