/*
 * Looks up condensing unit types in a list, and stores a picture in one type. Each list is built
 * from pairs of type name and region index, where the index is a position in the list of region
 * names and -1 means no region.
 */
#include "hierarchy/model/CondensingUnitType.h"

#include "platform/StringList.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TDBCondensingUnitTypeList MakeList(const std::vector<std::pair<std::string, int>>& Types)
{
  TDBCondensingUnitTypeList List;
  for (const auto& [Type, Region] : Types) {
    TDBCondensingUnitType& T = List.Add();
    T.FCUType = Type;
    T.FRegion = Region;
  }
  return List;
}

TEST(CondensingUnitTypeListTest, IndexOfAll)
{
  EXPECT_EQ(TDBCondensingUnitTypeList().IndexOfAll(), -1);
  EXPECT_EQ(MakeList({{"Box", -1}, {"Open", -1}}).IndexOfAll(), 0);
  EXPECT_EQ(MakeList({{"Box", -1}, {"aLL", -1}, {"All", -1}}).IndexOfAll(), 1);
}

TEST(CondensingUnitTypeListTest, IndexOfRangeRegion)
{
  TStringList Regions;
  Regions.SetCommaText("Europe,Asia");
  const TDBCondensingUnitTypeList List =
    MakeList({{"Box", 1}, {"All", -1}, {"Box", 0}, {"Box", -1}, {"Open", 7}, {"Open", 0}});
  // A blank type finds the All entry, even with a region given.
  EXPECT_EQ(List.IndexOfRangeRegion("  ", "Asia", Regions), 1);
  EXPECT_EQ(List.IndexOfRangeRegion("box", "", Regions), 3);
  EXPECT_EQ(List.IndexOfRangeRegion("Box", "asia", Regions), 0);
  EXPECT_EQ(List.IndexOfRangeRegion("Box", "Europe", Regions), 2);
  // Africa is not in Regions, so the Box without a region, entry 3, stands in.
  EXPECT_EQ(List.IndexOfRangeRegion("Box", "Africa", Regions), 3);
  // Region 7 has no name: it never matches, and the search goes on.
  EXPECT_EQ(List.IndexOfRangeRegion("Open", "Europe", Regions), 5);
  // No Open entry has region -1, so All is taken rather than an Open bound to some region.
  EXPECT_EQ(List.IndexOfRangeRegion("Open", "", Regions), 1);
  EXPECT_EQ(List.IndexOfRangeRegion("Chest", "Europe", Regions), 1);

  const TDBCondensingUnitTypeList NoAll = MakeList({{"Box", 1}});
  // With no All entry either, the first entry is the last resort.
  EXPECT_EQ(NoAll.IndexOfRangeRegion("", "", Regions), 0);
  EXPECT_EQ(TDBCondensingUnitTypeList().IndexOfRangeRegion("Box", "", Regions), -1);
}

TEST(CondensingUnitTypeTest, SetBitmapCopiesThePicture)
{
  TDBCondensingUnitType Type;
  TEncodedImage Picture(ifPNG, {0x89, 'P', 'N', 'G'});
  Type.SetBitmap(Picture);
  EXPECT_EQ(Type.Bitmap().Format(), ifPNG);
  EXPECT_EQ(Type.Bitmap().Bytes(), Picture.Bytes());
}

}  // namespace

}  // namespace trellisor
