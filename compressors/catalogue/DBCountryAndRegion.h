#pragma once
// The country-to-region table of the product databases: the sales region of a country for valve and
// line components and for compressors and condensing units. The tool fills no entries, so every
// look-up finds nothing; the table is kept for the readers that ask.

#include "platform/StringList.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

struct TDBCountryAndRegion
{
  std::string CountryName;
  std::string CountryAbbreviation;
  std::string RegionAC;
  std::string RegionCC;
};

class TDBCountryAndRegionList
{
public:
  explicit TDBCountryAndRegionList(bool AOwnsObjects);
  TDBCountryAndRegionList(const TDBCountryAndRegionList&) = delete;
  TDBCountryAndRegionList& operator=(const TDBCountryAndRegionList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TDBCountryAndRegion& Items(int Index) const;
  // Only an owning list takes an entry over (std::logic_error otherwise).
  int Add(std::unique_ptr<TDBCountryAndRegion> AEntry);
  // An owning list takes the entry over; any other list refers to it.
  int Add(TDBCountryAndRegion* AEntry);
  bool OwnsObjects() const { return FOwnsObjects; }

  // The region of the first entry of that country abbreviation (letter case ignored); empty when none.
  std::string RegionAC(const std::string& Abbreviation) const;
  std::string RegionCC(const std::string& Abbreviation) const;
  // The position of the country's compressor region in CCRegions; -1 when either is absent.
  int RegionCCInt(const std::string& Abbreviation) const;
  // Replaces Regions by the decimal positions of the countries' compressor regions, in country order
  // (a region met twice is listed twice); countries without one are left out.
  void CountriesToRegions(const TStringList& Countries, TStringList& Regions) const;

  // Region names by position.
  TStringList& ACRegions() { return FACRegions; }
  const TStringList& ACRegions() const { return FACRegions; }
  TStringList& CCRegions() { return FCCRegions; }
  const TStringList& CCRegions() const { return FCCRegions; }

private:
  const TDBCountryAndRegion* Find(const std::string& Abbreviation) const;

  bool FOwnsObjects;
  // Every entry in order; the owned ones are also held by FOwned.
  std::vector<TDBCountryAndRegion*> FItems;
  std::vector<std::unique_ptr<TDBCountryAndRegion>> FOwned;
  TStringList FACRegions;
  TStringList FCCRegions;
};

// The process-wide table, owning its entries; made on first use.
TDBCountryAndRegionList& CountryAndRegions();

}  // namespace trellisor
