/*
 * Keeps an ordered list of country entries and answers which sales region a country belongs to, by
 * a linear search on the abbreviation. Both text look-ups and the numeric one go through the same
 * private search, so the earliest entry decides when an abbreviation occurs twice. An owning list
 * holds an entry in two vectors, one of plain pointers for reading and one that frees it, and both
 * Add overloads keep them in step. The numeric look-ups also depend on the separate list of region
 * names, which has to be filled by its user.
 */
#include "compressors/catalogue/DBCountryAndRegion.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <stdexcept>

namespace trellisor {

TDBCountryAndRegionList::TDBCountryAndRegionList(bool AOwnsObjects) : FOwnsObjects(AOwnsObjects) {}

TDBCountryAndRegion& TDBCountryAndRegionList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Country list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TDBCountryAndRegionList::Add(std::unique_ptr<TDBCountryAndRegion> AEntry)
{
  // On refusal the entry is destroyed with the parameter, because the caller has already given it
  // up.
  if (!FOwnsObjects)
    throw std::logic_error("Country list: a list that only refers cannot take an entry over");
  // The plain pointer is taken first, since the move on the next line leaves AEntry null.
  FItems.push_back(AEntry.get());
  FOwned.push_back(std::move(AEntry));
  return Count() - 1;
}

int TDBCountryAndRegionList::Add(TDBCountryAndRegion* AEntry)
{
  if (FOwnsObjects)
    return Add(std::unique_ptr<TDBCountryAndRegion>(AEntry));
  // The caller keeps ownership here, so the entry must outlive its use through this list.
  FItems.push_back(AEntry);
  return Count() - 1;
}

const TDBCountryAndRegion* TDBCountryAndRegionList::Find(const std::string& Abbreviation) const
{
  for (const TDBCountryAndRegion* Entry : FItems)
    if (SameText(Entry->CountryAbbreviation, Abbreviation))
      return Entry;
  return nullptr;
}

std::string TDBCountryAndRegionList::RegionAC(const std::string& Abbreviation) const
{
  const TDBCountryAndRegion* Entry = Find(Abbreviation);
  return Entry == nullptr ? std::string() : Entry->RegionAC;
}

std::string TDBCountryAndRegionList::RegionCC(const std::string& Abbreviation) const
{
  const TDBCountryAndRegion* Entry = Find(Abbreviation);
  return Entry == nullptr ? std::string() : Entry->RegionCC;
}

int TDBCountryAndRegionList::RegionCCInt(const std::string& Abbreviation) const
{
  const TDBCountryAndRegion* Entry = Find(Abbreviation);
  // IndexOf also gives -1 for a region name missing from FCCRegions, so both kinds of absence look
  // alike to the caller.
  return Entry == nullptr ? -1 : FCCRegions.IndexOf(Entry->RegionCC);
}

void TDBCountryAndRegionList::CountriesToRegions(const TStringList& Countries, TStringList& Regions) const
{
  Regions.Clear();
  for (const std::string& Country : Countries) {
    const int Region = RegionCCInt(Country);
    // Position 0 is a valid region, hence the test against zero rather than for non-zero.
    if (Region >= 0)
      Regions.Add(IntToStr(Region));
  }
}

TDBCountryAndRegionList& CountryAndRegions()
{
  // The local static is constructed on the first call, and C++ makes that construction happen once
  // even with several threads calling.
  static TDBCountryAndRegionList List(true);
  return List;
}

}  // namespace trellisor
