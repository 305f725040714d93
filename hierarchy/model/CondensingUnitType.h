#pragma once
// Condensing-unit types with their pictures, by range and region, as the selection view lists them.

#include "foundation/database/EncodedImage.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TStringList;

class TDBCondensingUnitType
{
public:
  void SetBitmap(const TEncodedImage& Value) { FBitmap = Value; }
  const TEncodedImage& Bitmap() const { return FBitmap; }

  std::string FCUType;
  // Index into the condensing-unit region names; negative for every region.
  int FRegion = -1;
  std::string FDescription;

private:
  TEncodedImage FBitmap;
};

class TDBCondensingUnitTypeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TDBCondensingUnitType& Items(int Index) const { return *FItems.at(Index); }
  TDBCondensingUnitType& Add();

  // The first type named "All" (letter case ignored); 0 when there is none; -1 for an empty list,
  // which has no type to answer.
  int IndexOfAll() const;
  // The first type of range ARange that serves every region or, when ARegion is given, the region
  // named ARegion in CURegionNames (the condensing-unit region names of the country and region
  // list); IndexOfAll when ARange is empty or no type fits. A region index outside CURegionNames
  // names no region.
  int IndexOfRangeRegion(const std::string& ARange, const std::string& ARegion, const TStringList& CURegionNames) const;

private:
  std::vector<std::unique_ptr<TDBCondensingUnitType>> FItems;
};

}  // namespace trellisor
