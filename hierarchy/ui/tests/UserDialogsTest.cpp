#include "hierarchy/ui/UserDialogs.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(UserDialogsTest, FilterTextsBecomeQtNameFilters)
{
  const struct
  {
    const char* Filter;
    const char* Expected;
  } Cases[] = {
    {"CSV files (*.csv)|*.csv", "CSV files (*.csv)"},
    {"JSON files (*.json)|*.json", "JSON files (*.json)"},
    // A description without its pattern gets it; several patterns are separated by blanks in Qt.
    {"Text|*.txt;*.csv", "Text (*.txt *.csv)"},
    {"CSV files (*.csv)|*.csv|All files|*", "CSV files (*.csv);;All files (*)"},
    // A description without a pattern is no filter.
    {"CSV files", ""},
    {"", ""},
  };
  for (const auto& Case : Cases)
    EXPECT_EQ(QtNameFilter(Case.Filter), Case.Expected) << Case.Filter;
}

}  // namespace

}  // namespace trellisor
