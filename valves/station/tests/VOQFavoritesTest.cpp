/*
 * Tests the settings a favourite station carries and the category lists from which its module
 * positions are filled. The first half follows TVOQPersistent and TVOQFavorite from code through
 * storage and back, down to a byte comparison with image files among the test data. The second
 * half fills TVOQCategoriesInModule from a small catalogue and selects modules by code or
 * category. A position has to be given its house with UpdateHouse() before a selection can find
 * anything, and a selection without a match ends at the blind cover.
 */
#include "valves/station/VOQFavorites.h"

#include "foundation/components/FunctionCodes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/tests/StoredImageSupport.h"
#include "linecomponents/components/BasicValve.h"
#include "platform/FileBytes.h"
#include "platform/StringList.h"
#include "valves/tests/VOQTestCatalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// One row of the table below. CodeAfter is there because ModuleCodeToCategory() takes the code by
// reference and can replace it, so the code left behind is checked as well as the category.
struct TCategoryCase
{
  TModuleCode Code;
  bool IsControl;
  bool IsExpansion;
  TVOQModuleCategory Category;
  TModuleCode CodeAfter;
};

TEST(VOQModuleCodeToCategory, RolesDecideTheCategoryOfTheRegulatingCodes)
{
  // The MB rows show the rank of the roles: with both flags set expansion wins over control, and
  // with neither the module is a solenoid valve. AX stays a solenoid valve even as control module,
  // and G3 stays a control valve even when flagged as expansion module.
  const std::vector<TCategoryCase> cases = {
    {mcMB, true, false, mcControlValve, mcMB},
    {mcMB, true, true, mcExpansionElectronic, mcMB},
    {mcMB, false, false, mcSolenoidValve, mcMB},
    {mcAX, false, true, mcExpansionElectronic, mcAX},
    {mcAX, true, false, mcSolenoidValve, mcAX},
    {mcRA, false, true, mcExpansionManual, mcRA},
    {mcRB, false, false, mcControlValve, mcRB},
    {mcG3, false, true, mcControlValve, mcG3},
    {mcD2, false, false, mcExpansionFloat, mcD2},
    {mcN1, false, false, mcCheckValve, mcN1},
    {mcI4, false, false, mcSolenoidValve, mcI4},
    {mcF6, false, false, mcFilterStrainer, mcF6},
    {mcOX, false, false, mcManualOpening, mcOX},
    {mcSY, false, false, mcStopValve, mcSY},
    {mcW2, false, false, mcWeldingModule, mcW2},
    {mcXB, false, false, mcFixedCover, mcXB},
    // The empty position and every value outside the codes are blind covers, and say so.
    {mcXX, false, false, mcBlindCover, mcBX},
    {mcBX, true, true, mcBlindCover, mcBX},
    {static_cast<TModuleCode>(99), false, false, mcBlindCover, mcBX},
  };
  for (const TCategoryCase& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.Code)) + " " + std::to_string(c.IsControl) +
                 std::to_string(c.IsExpansion));
    // The rows are const and the call writes to its argument, turning mcXX or 99 into mcBX, so it
    // needs a local copy.
    TModuleCode code = c.Code;
    EXPECT_EQ(ModuleCodeToCategory(code, c.IsControl, c.IsExpansion), c.Category);
    EXPECT_EQ(code, c.CodeAfter);
  }
}

TEST(VOQModuleCategories, ExpansionLinesAreTheTwentyFiveOfTheStations)
{
  // Walks the ordinals up to ltEconomizerLine; a line type declared after that one would go
  // uncounted until the bound is moved.
  int count = 0;
  for (int t = ltNone; t <= ltEconomizerLine; ++t)
    count += IsExpansionLineType(static_cast<TLineType>(t)) ? 1 : 0;
  EXPECT_EQ(count, 25);
  EXPECT_TRUE(IsExpansionLineType(ltLiquidLine));
  EXPECT_TRUE(IsExpansionLineType(ltHGDefIntDrainOutLine));
  EXPECT_FALSE(IsExpansionLineType(ltSuctionLine));
  EXPECT_FALSE(IsExpansionLineType(ltNone));
  EXPECT_TRUE(IsExpansionLineType(ltTCLiquidLineMT));
}

TEST(VOQPersistent, AssignTurnsUnusableOpeningsIntoClosedOnes)
{
  TVOQPersistent source;
  source.SetModuleCategory(2, mcFilterStrainer);
  source.SetModuleOD(1, std::nan(""));
  source.SetModuleOD(2, -0.5);
  source.SetModuleOD(3, 0.4);
  source.SetFixedDP(true);
  source.SetFixedDPValueSI(0.5);
  source.SetFixedDPSetting(cvsFixedSatTempDrop);
  TVOQPersistent target;
  // With 0.9 in the target beforehand, the 0 expected at position 1 proves that the NaN was turned
  // into 0 and not just skipped.
  target.SetModuleOD(1, 0.9);
  target.Assign(source);
  EXPECT_EQ(target.GetModuleOD(1), 0);
  EXPECT_EQ(target.GetModuleOD(2), 0);
  EXPECT_EQ(target.GetModuleOD(3), 0.4);
  EXPECT_EQ(target.GetModuleCategory(2), mcFilterStrainer);
  EXPECT_EQ(target.GetModuleCategory(1), mcControlValve);
  EXPECT_TRUE(target.FixedDP());
  EXPECT_EQ(target.FixedDPValueSI(), 0.5);
  EXPECT_EQ(target.FixedDPSetting(), cvsFixedSatTempDrop);
  EXPECT_THROW(target.GetModuleOD(0), std::out_of_range);
  EXPECT_THROW(target.SetModuleCategory(7, mcStopValve), std::out_of_range);
}

TEST(VOQPersistent, LoadingWithoutKeysOpensWhatANewOneKeepsClosed)
{
  const TVOQPersistent fresh;
  TVOQPersistent loaded;
  // With no keys in the storage the reads end at their load defaults, which differ from the
  // constructor's values: opening 1.0 against 0, and a fixed drop of 20000 against 0. Changing one
  // set of defaults does not change the other.
  loaded.LoadFromStorage(TDataStorage(false, ""), "S", "P");
  for (int i = 1; i <= MaxModuleIndex; ++i) {
    EXPECT_EQ(fresh.GetModuleOD(i), 0);
    EXPECT_EQ(loaded.GetModuleOD(i), 1.0);
    EXPECT_EQ(loaded.GetModuleCategory(i), mcControlValve);
  }
  EXPECT_EQ(fresh.FixedDPValueSI(), 0);
  EXPECT_EQ(loaded.FixedDPValueSI(), 20000);
  EXPECT_FALSE(loaded.FixedDP());
  EXPECT_EQ(loaded.FixedDPSetting(), cvsNone);
}

TEST(VOQFavorite, StoresItsSettingsUnderOnePrefix)
{
  TVOQFavorite favorite(ltLiquidLine);
  favorite.SetName("Cold room 4");
  favorite.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  // Position 5 alone gets other values, so the untouched positions show how defaults are written
  // and read back.
  favorite.SetModuleCategory(5, mcExpansionManual);
  favorite.SetModuleOD(5, 0.35);
  favorite.SetFixedDP(true);
  favorite.SetFixedDPValueSI(30000);
  favorite.SetFixedDPSetting(cvsFixedPressureDrop);

  TDataStorage storage(false, "");
  favorite.SaveToStorage(storage, "Favorites", "Fav1");
  TStringList keys;
  // The key names are compared as a list, so a key that is renamed, added, dropped or moved makes
  // the test fail.
  storage.ReadSection("Favorites", keys);
  std::vector<std::string> names;
  for (int i = 0; i < keys.Count(); ++i)
    names.push_back(keys.Strings(i));
  const std::vector<std::string> expected = {"Fav1_Name",           "Fav1_TypeCode",       "Fav1_LineType_str",
                                             "Fav1_Category_1_str", "Fav1_Opening_1",      "Fav1_Category_2_str",
                                             "Fav1_Opening_2",      "Fav1_Category_3_str", "Fav1_Opening_3",
                                             "Fav1_Category_4_str", "Fav1_Opening_4",      "Fav1_Category_5_str",
                                             "Fav1_Opening_5",      "Fav1_Category_6_str", "Fav1_Opening_6",
                                             "Fav1_FixedDP",        "Fav1_FixedDPValueSI", "Fav1_FixedDPSetting_str"};
  EXPECT_EQ(names, expected);
  // Enumerations are stored under the name of the enumerator, so the stored value does not hang on
  // the order of declaration.
  EXPECT_EQ(storage.ReadString("Favorites", "Fav1_Category_5_str", ""), "mcExpansionManual");
  EXPECT_EQ(storage.ReadString("Favorites", "Fav1_LineType_str", ""), "ltLiquidLine");

  TVOQFavorite loaded;
  loaded.LoadFromStorage(storage, "Favorites", "Fav1");
  EXPECT_EQ(loaded.Name(), "Cold room 4");
  EXPECT_EQ(loaded.TypeCode(), "VOQ-25-6-25DSXFXEHBXRASX61XX");
  EXPECT_EQ(loaded.LineType(), ltLiquidLine);
  EXPECT_EQ(loaded.ModuleCategory(5), mcExpansionManual);
  EXPECT_EQ(loaded.ModuleCategory(4), mcControlValve);
  EXPECT_EQ(loaded.ModuleOD(5), 0.35);
  // The 0 was written under its own key and comes back as 0; the load default of 1.0 is for a
  // missing key.
  EXPECT_EQ(loaded.ModuleOD(1), 0);
  EXPECT_TRUE(loaded.FixedDP());
  EXPECT_EQ(loaded.FixedDPValueSI(), 30000);
  EXPECT_EQ(loaded.FixedDPSetting(), cvsFixedPressureDrop);

  // An older storage that holds the line as its ordinal.
  TDataStorage old(false, "");
  old.WriteInteger("Favorites", "F_LineType", ltSuctionLine);
  // Loading into the object used above shows that old values do not survive a load: the name
  // becomes empty and position 5 goes from 0.35 to 1.0, as this storage has a single key.
  loaded.LoadFromStorage(old, "Favorites", "F");
  EXPECT_EQ(loaded.LineType(), ltSuctionLine);
  EXPECT_EQ(loaded.Name(), "");
  EXPECT_EQ(loaded.ModuleOD(5), 1.0);
}

// ---- stored image of a favourite ---------------------------------------------------------------

std::string FavoriteImageFile(const std::string& AName) { return std::string(TEST_DATA_DIR) + "storage/" + AName; }

// A favourite with a value of its own in every stored item.
TVOQFavorite VariedFavorite()
{
  TVOQFavorite favorite(ltLiquidLine);
  favorite.SetName("Cold room 4");
  favorite.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  for (int i = 1; i <= MaxModuleIndex; ++i) {
    // Positions 1 to 6 take the enumerators with ordinals 1 to 6, and the openings run from 0.15
    // in steps of 0.1 to 0.65. None equals 0 or 1.0, the two defaults of an opening, so a lost or
    // swapped item shows.
    favorite.SetModuleCategory(i, static_cast<TVOQModuleCategory>(i));
    favorite.SetModuleOD(i, 0.1 * i + 0.05);
  }
  favorite.SetFixedDP(true);
  favorite.SetFixedDPValueSI(31000);
  favorite.SetFixedDPSetting(cvsFixedSatTempDrop);
  return favorite;
}

std::vector<std::uint8_t> SavedBytes(const TDataStorage& AStorage)
{
  std::vector<std::uint8_t> bytes;
  AStorage.SaveToStream(bytes);
  return bytes;
}

// Section and prefix are part of the image. They must match those in LoadedFavorite() and in the
// image files, or the bytes differ although the settings are equal.
std::vector<std::uint8_t> FavoriteImage(const TVOQFavorite& AFavorite)
{
  TDataStorage storage(false, "");
  AFavorite.SaveToStorage(storage, "Favorites", "F");
  return SavedBytes(storage);
}

std::vector<std::uint8_t> FileImage(const std::string& AName) { return ReadImageFile(FavoriteImageFile(AName)); }

TVOQFavorite LoadedFavorite(const std::string& AName)
{
  TDataStorage storage(false, "");
  // EXPECT and not ASSERT, because an ASSERT macro returns without a value and cannot be used in a
  // function that returns one. After a failed load the function still goes on.
  EXPECT_TRUE(storage.LoadFromStream(FileImage(AName)));
  TVOQFavorite favorite;
  favorite.LoadFromStorage(storage, "Favorites", "F");
  return favorite;
}

// Writes the image files when TRELLISOR_WRITE_STORAGE_IMAGES is set; for a deliberate change of the
// stored format only. The older form holds each enumeration as its ordinal under the bare key.
TEST(VOQFavorite, WritesItsImageFilesOnRequest)
{
  // The variable just has to exist; its value is not looked at, so even 0 counts as a request.
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  const TVOQFavorite favorite = VariedFavorite();
  const std::vector<std::uint8_t> image = FavoriteImage(favorite);
  WriteImageFile(FavoriteImageFile("TVOQFavorite.dat"), image);
  // SaveToStorage() writes enumerations as text, so this form is put together key by key, in the
  // key order of the present form. The keys that differ are the line type, the six categories and
  // the fixed-drop setting.
  TDataStorage old(false, "");
  old.WriteString("Favorites", "F_Name", favorite.Name());
  old.WriteString("Favorites", "F_TypeCode", favorite.TypeCode());
  old.WriteInteger("Favorites", "F_LineType", favorite.LineType());
  for (int i = 1; i <= MaxModuleIndex; ++i) {
    old.WriteInteger("Favorites", "F_Category_" + std::to_string(i), favorite.ModuleCategory(i));
    old.WriteDouble("Favorites", "F_Opening_" + std::to_string(i), favorite.ModuleOD(i));
  }
  old.WriteBool("Favorites", "F_FixedDP", favorite.FixedDP());
  old.WriteDouble("Favorites", "F_FixedDPValueSI", favorite.FixedDPValueSI());
  old.WriteInteger("Favorites", "F_FixedDPSetting", favorite.FixedDPSetting());
  const std::vector<std::uint8_t> oldImage = SavedBytes(old);
  WriteImageFile(FavoriteImageFile("TVOQFavorite.ordinals.dat"), oldImage);
}

// Both forms load every setting and save the image byte for byte; settings copied from the loaded
// favourite save the same items.
TEST(VOQFavorite, ItsStoredImagesLoadAndSaveByteForByte)
{
  const TVOQFavorite expected = VariedFavorite();
  for (const std::string name : {"TVOQFavorite.dat", "TVOQFavorite.ordinals.dat"}) {
    SCOPED_TRACE(name);
    const TVOQFavorite loaded = LoadedFavorite(name);
    // The right side is the present form for both files, so a favourite loaded from ordinals must
    // be saved with names: one load and save converts an older storage.
    EXPECT_EQ(FavoriteImage(loaded), FileImage("TVOQFavorite.dat"));
    EXPECT_EQ(loaded.Name(), expected.Name());
    EXPECT_EQ(loaded.TypeCode(), expected.TypeCode());
    EXPECT_EQ(loaded.LineType(), expected.LineType());
    for (int i = 1; i <= MaxModuleIndex; ++i) {
      EXPECT_EQ(loaded.ModuleCategory(i), expected.ModuleCategory(i)) << i;
      EXPECT_EQ(loaded.ModuleOD(i), expected.ModuleOD(i)) << i;
    }
    EXPECT_TRUE(loaded.FixedDP());
    EXPECT_EQ(loaded.FixedDPValueSI(), expected.FixedDPValueSI());
    EXPECT_EQ(loaded.FixedDPSetting(), expected.FixedDPSetting());

    // Line type, name and type code lie outside VOQPersistent() and are copied one by one;
    // Assign() brings categories, openings and fixed-drop settings.
    TVOQFavorite copy(loaded.LineType());
    copy.SetName(loaded.Name());
    copy.SetTypeCode(loaded.TypeCode());
    copy.VOQPersistent().Assign(loaded.VOQPersistent());
    EXPECT_EQ(FavoriteImage(copy), FileImage("TVOQFavorite.dat"));
  }
  // Guards the comparisons above, which would prove nothing if different favourites gave the same
  // image.
  EXPECT_NE(FavoriteImage(TVOQFavorite()), FileImage("TVOQFavorite.dat"));
}

TEST(VOQFavorite, MadeInCodeItHoldsClosedPositionsUntilOpened)
{
  TVOQFavorite favorite(ltSuctionLine);
  EXPECT_EQ(favorite.LineType(), ltSuctionLine);
  for (int i = 1; i <= MaxModuleIndex; ++i)
    EXPECT_EQ(favorite.ModuleOD(i), 0);
  favorite.OpenSolenoidValves();
  for (int i = 1; i <= MaxModuleIndex; ++i)
    EXPECT_EQ(favorite.ModuleOD(i), 1.0);
}

TEST(VOQCategory, TheTwelveCategoriesAndTheirCodes)
{
  // A new position already points at index 0 of the control valves, but that list is empty until
  // UpdateHouse(), hence the null module.
  const TVOQCategoriesInModule position(3);
  EXPECT_EQ(position.ModulePos(), 3);
  EXPECT_EQ(position.SelectedCategory(), mcControlValve);
  EXPECT_EQ(position.ItemIndex(), 0);
  EXPECT_EQ(position.SelectedModule(), nullptr);
  const TVOQCategory& electronic = position.CategoryList(mcExpansionElectronic);
  EXPECT_EQ(electronic.CompSelType(), stExpansionElectronic);
  // The listed functions decide which modules the category accepts; the header has a code of its
  // own, here 404, the second of the two.
  EXPECT_EQ(electronic.SupportsFuncArray(), (std::vector<int>{403, 404}));
  EXPECT_EQ(electronic.CategoryHeader(), CompFuncToStr(404));
  EXPECT_FALSE(electronic.CategoryHeader().empty());
  EXPECT_EQ(position.CategoryList(mcManualOpening).HeaderCode(), 502);
  EXPECT_EQ(position.CategoryList(mcFixedCover).CompSelType(), stFixedCover);
  EXPECT_EQ(position.CategoryList(mcFilterStrainer).SupportsFuncArray(), std::vector<int>{1400});
  EXPECT_THROW(TVOQCategoriesInModule(0), std::out_of_range);
  EXPECT_THROW(TVOQCategoriesInModule(7), std::out_of_range);
}

// A catalogue of a four-port and a six-port house and modules of several kinds.
class VOQCategoriesTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FCatalogue.AddHouse("VOQ 25", 6, VOQProduct<TBasicValve>("VOQ 25", "0501", 40));
    // The pointer leads into the catalogue, so it is usable as long as the catalogue holds this
    // house.
    FFourPorts = &FCatalogue.AddHouse("VOQ 25", 4, VOQProduct<TBasicValve>("VOQ 25/4", "0501", 40));
    // The function codes steer the tests: 1000 gives a stop valve, 0503 a blind cover, 0403 an
    // electronic expansion valve, and 0301 with 0401 puts RA among both the control and the manual
    // expansion valves.
    FCatalogue.AddModule(mcSX, VOQProduct<TBasicValve>("Stop", "0500;1000", 30));
    FCatalogue.AddModule(mcBX, VOQProduct<TBasicValve>("Blind", "0503", 60));
    FCatalogue.AddModule(mcRA, VOQProduct<TBasicValve>("Regulating", "0500;0301;0401", 10));
    FCatalogue.AddModule(mcMA, VOQProduct<TBasicValve>("Electronic", "0500;0403", 8));
    // A module the catalogue could not link to a product, and one for another house.
    FCatalogue.AddModule(mcEX, nullptr);
    // Its house does not match the VOQ 25 houses, so the solenoid list has to stay empty although
    // the module lists a solenoid function.
    FCatalogue.AddModule(mcEH, VOQProduct<TBasicValve>("Solenoid 50", "0500;0100", 20), "VOQ 50");
  }
  const TVOQDBHouse& SixPorts() const { return FCatalogue.VOQHouses().Items(0); }

  static std::vector<std::string> IDs(const TVOQCategory& ACategory)
  {
    std::vector<std::string> ids;
    for (const TVOQDBModule* module : ACategory.Modules())
      ids.push_back(module->ProductID());
    return ids;
  }

  TVOQTestCatalogue FCatalogue;
  TVOQDBHouse* FFourPorts = nullptr;
};

TEST_F(VOQCategoriesTest, ModulesLandInEveryCategoryTheySupport)
{
  TVOQCategoriesInModule position(2);
  position.UpdateHouse(&FCatalogue, SixPorts(), ltLiquidLine);
  EXPECT_EQ(IDs(position.CategoryList(mcStopValve)), std::vector<std::string>{"Stop"});
  EXPECT_EQ(IDs(position.CategoryList(mcControlValve)), std::vector<std::string>{"Regulating"});
  EXPECT_EQ(IDs(position.CategoryList(mcExpansionManual)), std::vector<std::string>{"Regulating"});
  // 403 is listed by the electronic category, whose header is the function 404.
  EXPECT_EQ(IDs(position.CategoryList(mcExpansionElectronic)), std::vector<std::string>{"Electronic"});
  EXPECT_EQ(IDs(position.CategoryList(mcBlindCover)), std::vector<std::string>{"Blind"});
  EXPECT_TRUE(position.CategoryList(mcSolenoidValve).Modules().empty());
  EXPECT_FALSE(position.FixedModule());
  // Each qualifying module resets the selection.
  EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(position.ItemIndex(), 0);

  // The same position is refilled three times, and sizes of 1 show that UpdateHouse() does not add
  // to the old lists. ltNone offers the expansion categories like a liquid line; the suction line
  // leaves them empty but keeps RA as control valve.
  for (const TLineType lineType : {ltNone, ltLiquidLine, ltSuctionLine}) {
    position.UpdateHouse(&FCatalogue, SixPorts(), lineType);
    const bool offered = lineType != ltSuctionLine;
    EXPECT_EQ(position.CategoryList(mcExpansionManual).Modules().size(), offered ? 1u : 0u) << lineType;
    EXPECT_EQ(position.CategoryList(mcExpansionElectronic).Modules().size(), offered ? 1u : 0u) << lineType;
    EXPECT_EQ(position.CategoryList(mcControlValve).Modules().size(), 1u) << lineType;
  }

  // The validator sees the product's info code.
  int asked = 0;
  // The lambda refuses the first request alone. That one concerns the stop valve, so its list ends
  // up empty while the blind cover remains.
  position.UpdateHouse(&FCatalogue, SixPorts(), ltNone, [&asked](const TInfoCode&) { return ++asked != 1; });
  EXPECT_EQ(asked, 5);
  EXPECT_TRUE(position.CategoryList(mcStopValve).Modules().empty());
  EXPECT_EQ(IDs(position.CategoryList(mcBlindCover)), std::vector<std::string>{"Blind"});
}

TEST_F(VOQCategoriesTest, PositionsBeyondTheHouseHaveNothingToSelect)
{
  for (int pos = 1; pos <= MaxModuleIndex; ++pos) {
    SCOPED_TRACE(pos);
    TVOQCategoriesInModule position(pos);
    position.UpdateHouse(&FCatalogue, *FFourPorts, ltLiquidLine);
    const bool selected = position.SetSelectedModuleCode(mcSX, false, false, ltLiquidLine);
    EXPECT_EQ(selected, pos <= 4);
    if (pos <= 4) {
      EXPECT_EQ(position.SelectedCategory(), mcStopValve);
      ASSERT_NE(position.SelectedModule(), nullptr);
      EXPECT_EQ(position.SelectedModule()->ProductID(), "Stop");
    } else {
      // Index 0 is no proof of a module: beyond the ports the blind cover is chosen with nothing
      // behind it, so SelectedModule() has to be tested for null.
      EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
      EXPECT_EQ(position.ItemIndex(), 0);
      EXPECT_EQ(position.SelectedModule(), nullptr);
    }
  }
}

TEST_F(VOQCategoriesTest, SelectionFallsBackToTheBlindCover)
{
  TVOQCategoriesInModule position(5);
  position.UpdateHouse(&FCatalogue, SixPorts(), ltLiquidLine);
  // RA as the expansion module, as a control module, and MA in neither role (a solenoid valve, of
  // which the catalogue has none here).
  EXPECT_TRUE(position.SetSelectedModuleCode(mcRA, false, true, ltLiquidLine));
  EXPECT_EQ(position.SelectedCategory(), mcExpansionManual);
  EXPECT_EQ(position.SelectedCompSelType(), stExpansionManual);
  EXPECT_TRUE(position.SetSelectedModuleCode(mcRA, true, false, ltLiquidLine));
  EXPECT_EQ(position.SelectedCategory(), mcControlValve);
  // False tells that the wish was not met, yet the position is not left undecided, as the next
  // lines show.
  EXPECT_FALSE(position.SetSelectedModuleCode(mcMA, false, false, ltLiquidLine));
  EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
  ASSERT_NE(position.SelectedModule(), nullptr);
  EXPECT_EQ(position.SelectedModule()->ProductID(), "Blind");
  EXPECT_TRUE(position.SetSelectedModuleCode(mcXX, false, false, ltLiquidLine));
  EXPECT_EQ(position.SelectedModule()->ProductID(), "Blind");

  // The suction line passed in does not rule out the expansion module: the lists were filled for a
  // liquid line and still hold it.
  EXPECT_TRUE(position.SetSelectedModuleCategory(mcExpansionElectronic, mcMA, ltSuctionLine));
  EXPECT_EQ(position.SelectedModule()->ProductID(), "Electronic");
  EXPECT_FALSE(position.SetSelectedModuleCategory(mcStopValve, mcRA, ltLiquidLine));
  EXPECT_EQ(position.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(position.ItemIndex(), 0);
}

TEST_F(VOQCategoriesTest, AFixedModuleOfTheHouseIsSelected)
{
  TVOQDBHouse& house = const_cast<TVOQDBHouse&>(SixPorts());
  // Ports 1 and 2 get a set module. Names match without regard to case, as STOP finds Stop; the
  // second name matches nothing.
  house.SetFixedPorts(2);
  house.SetFixedModule(1, "STOP");
  house.SetFixedModule(2, "Missing");
  TVOQCategoriesInModule first(1);
  first.UpdateHouse(&FCatalogue, house, ltSuctionLine);
  EXPECT_TRUE(first.FixedModule());
  EXPECT_EQ(first.SelectedCategory(), mcStopValve);
  EXPECT_EQ(first.SelectedModule()->ProductID(), "Stop");
  TVOQCategoriesInModule second(2);
  second.UpdateHouse(&FCatalogue, house, ltSuctionLine);
  EXPECT_TRUE(second.FixedModule());
  // A set module that cannot be found gives -1, unlike the index 0 of an ordinary fallback, and no
  // other module takes its place.
  EXPECT_EQ(second.ItemIndex(), -1);
  EXPECT_EQ(second.SelectedCategory(), mcBlindCover);
  EXPECT_EQ(second.SelectedModule(), nullptr);
  TVOQCategoriesInModule third(3);
  third.UpdateHouse(&FCatalogue, house, ltSuctionLine);
  EXPECT_FALSE(third.FixedModule());
}

TEST(VOQCategoriesWithoutCatalogue, ListsStayEmpty)
{
  TVOQDBHouse house;
  house.SetHouseName("VOQ 25");
  house.SetNumPorts(6);
  TVOQCategoriesInModule position(1);
  // A null catalogue is accepted: the lists stay empty and a later selection returns false.
  position.UpdateHouse(nullptr, house, ltNone);
  for (int c = 0; c < VOQModuleCategoryCount; ++c)
    EXPECT_TRUE(position.CategoryList(static_cast<TVOQModuleCategory>(c)).Modules().empty());
  EXPECT_FALSE(position.SetSelectedModuleCode(mcSX, false, false, ltNone));
  EXPECT_EQ(position.SelectedModule(), nullptr);
}

}  // namespace

}  // namespace trellisor
