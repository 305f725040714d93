/*
 * Checks the country lookups of TDBCountryAndRegionList on the shared table from
 * CountryAndRegions(), expected to be empty, and on tables filled by hand. A region's integer is
 * its position in CCRegions, so the order of those Add calls fixes the expected numbers.
 */
#include "compressors/catalogue/DBCountryAndRegion.h"

#include <gtest/gtest.h>

#include <memory>

namespace trellisor {

namespace {

TEST(DBCountryAndRegion, TheToolsTableFindsNothing)
{
  TDBCountryAndRegionList& Table = CountryAndRegions();
  EXPECT_TRUE(Table.OwnsObjects());
  EXPECT_EQ(Table.Count(), 0);
  EXPECT_EQ(Table.RegionCCInt("DE"), -1);
  EXPECT_EQ(Table.RegionAC("DE"), "");
  TStringList Countries;
  Countries.Add("DE");
  Countries.Add("FR");
  TStringList Regions;
  Regions.Add("left over");
  // The left-over entry shows that the call empties Regions even when no country matches.
  Table.CountriesToRegions(Countries, Regions);
  EXPECT_EQ(Regions.Count(), 0);
}

TEST(DBCountryAndRegion, RegionsOfAFilledTable)
{
  TDBCountryAndRegionList Table(true);
  Table.CCRegions().Add("Europe");
  Table.CCRegions().Add("Americas");
  Table.Add(std::make_unique<TDBCountryAndRegion>(TDBCountryAndRegion{"Germany", "DE", "EU-AC", "Europe"}));
  Table.Add(std::make_unique<TDBCountryAndRegion>(TDBCountryAndRegion{"Brazil", "BR", "SA-AC", "Americas"}));
  Table.Add(std::make_unique<TDBCountryAndRegion>(TDBCountryAndRegion{"Nowhere", "NW", "", "Moon"}));
  EXPECT_EQ(Table.RegionAC("de"), "EU-AC");
  EXPECT_EQ(Table.RegionCC("BR"), "Americas");
  EXPECT_EQ(Table.RegionCCInt("br"), 1);
  EXPECT_EQ(Table.RegionCCInt("NW"), -1);
  TStringList Countries;
  for (const char* C : {"BR", "XX", "DE", "NW", "BR"})
    Countries.Add(C);
  TStringList Regions;
  Table.CountriesToRegions(Countries, Regions);
  // BR gives 1 and DE gives 0; XX has no entry and NW's region is not in CCRegions, so both are
  // skipped, while the repeated BR is kept.
  EXPECT_EQ(std::vector<std::string>(Regions.begin(), Regions.end()), (std::vector<std::string>{"1", "0", "1"}));

  TDBCountryAndRegion Entry{"France", "FR", "EU-AC", "Europe"};
  // A list built with false only refers to Entry, so it refuses a unique_ptr.
  TDBCountryAndRegionList Refers(false);
  Refers.Add(&Entry);
  EXPECT_EQ(Refers.RegionAC("FR"), "EU-AC");
  EXPECT_THROW(Refers.Add(std::make_unique<TDBCountryAndRegion>()), std::logic_error);
}

}  // namespace

}  // namespace trellisor
