/*
 * Checks the rows and lists that hold predefined stations, houses, modules and application codes,
 * and the searches over them. Two builders make rows from text and hand them to lists that own
 * them; searches answer with an index, with -1 when nothing fits, or by filling a second list that
 * refers to the same stations. Grouping, matching and sorting work on the parsed type code of a
 * station. Tests that read groups, quick-select lists or solutions call PrepareFiltering first,
 * because it builds them from the stations added so far.
 */
#include "valves/station/VOQDBPredefined.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

namespace {

std::unique_ptr<TVOQDBModule> Module(const std::string& AID, TModuleCode ACode, const std::string& AHousing,
                                     const std::string& ACodeNumber)
{
  auto module = std::make_unique<TVOQDBModule>();
  module->SetProductID(AID);
  module->SetModuleCode(ACode);
  module->AddHousing(AHousing);
  module->SetCodeNumber(ACodeNumber);
  return module;
}

std::unique_ptr<TVOQDBPredefined> Station(const std::string& ACodeNumber, const std::string& ATypeCode,
                                          std::vector<TLineType> AQuickSelect = {}, double AKvTot = 0)
{
  auto station = std::make_unique<TVOQDBPredefined>();
  station->SetCodeNumber(ACodeNumber);
  station->SetTypeCodeStr(ATypeCode);
  // A mistyped text fails the running test, but the station is still returned, since EXPECT does
  // not leave the function. Texts meant not to parse are therefore set on a station directly.
  EXPECT_TRUE(station->TypeCode().ValidTypeCode()) << ATypeCode;
  station->QuickSelect() = AQuickSelect;
  station->SetKvTot(AKvTot);
  return station;
}

// Takes the base list, so it serves owning lists, groups and results alike. The list order is
// kept, so comparisons check order as well as content.
std::vector<std::string> CodeNumbers(const TCustomVOQDBPredefinedList& AList)
{
  std::vector<std::string> numbers;
  for (int i = 0; i < AList.Count(); ++i)
    numbers.push_back(AList.Items(i).CodeNumber());
  return numbers;
}

using Names = std::vector<std::string>;

TEST(VOQDBPredefined, DiagramLetters)
{
  // B, R, S and W exist at top and bottom as separate image types with the same letter. The letter
  // survives the round trip, but getting the type back needs the function for the right side.
  for (const char* letter : {"A", "B", "E1", "E2", "R", "S", "W", "M", "P"})
    EXPECT_EQ(ImageTypeToStr(StrToImageTypeTop(letter)), letter);
  for (const char* letter : {"B", "C", "F", "N", "O", "R", "S", "W", "D1", "D2"})
    EXPECT_EQ(ImageTypeToStr(StrToImageTypeBottom(letter)), letter);
  EXPECT_EQ(StrToImageTypeTop("e1"), voqE1);
  EXPECT_EQ(StrToImageTypeBottom("r"), voqRBottom);
  EXPECT_EQ(StrToImageTypeTop("C"), voqNone);
  EXPECT_EQ(StrToImageTypeBottom("A"), voqNone);
  EXPECT_EQ(ImageTypeToStr(voqHouse6), "None");
  EXPECT_EQ(ImageTypeToStr(voqNone), "None");
}

TEST(VOQDBPredefined, ModuleImageOffsets)
{
  const struct
  {
    TVOQImageType Type;
    int YCoord, DX;
  } cases[] = {{voqNone, 7, 8}, {voqM, 28, -1},  {voqBBottom, 1, 8}, {voqN, 13, -4},    {voqE1, 29, -1},
               {voqE2, 34, -1}, {voqF, 10, -1},  {voqO, 9, 8},       {voqSTop, 32, -1}, {voqRBottom, 15, -1},
               {voqP, 9, -1},   {voqWTop, 9, 8}, {voqWBottom, 2, 8}, {voqD2, 14, -1}};
  for (const auto& c : cases) {
    TVOQModuleImage image;
    image.SetImageType(c.Type);
    EXPECT_EQ(image.YCoord(), c.YCoord) << c.Type;
    EXPECT_EQ(image.DX(), c.DX) << c.Type;
  }
  // A house picture keeps the offsets it had.
  TVOQModuleImage image;
  // The 13 expected below is the offset of voqC; setting voqHouse4 afterwards changes the type and
  // leaves YCoord alone.
  image.SetImageType(voqC);
  image.SetImageType(voqHouse4);
  EXPECT_EQ(image.ImageType(), voqHouse4);
  EXPECT_EQ(image.YCoord(), 13);
}

TEST(VOQDBPredefined, HouseRows)
{
  TVOQDBHouseList houses;
  auto& house = houses.Add(std::make_unique<TVOQDBHouse>());
  house.SetHouseName("VOQ 25");
  // The port count picks the picture: 4 gives voqHouse4, while 5 further down already gives
  // voqHouse6.
  house.SetNumPorts(4);
  EXPECT_EQ(house.HouseImage().ImageType, voqHouse4);
  EXPECT_EQ(house.HouseImage().YCoordBottom, 95);
  EXPECT_EQ(house.HouseImage().X3, 163);
  EXPECT_EQ(houses.IndexOfHouse("voq 25", 4), 0);
  EXPECT_EQ(houses.IndexOfHouse("VOQ 25", 6), -1);
  house.SetNumPorts(5);
  EXPECT_EQ(house.HouseImage().ImageType, voqHouse6);

  house.SetFixedModule(6, "Blind cover 25");
  EXPECT_EQ(house.GetFixedModule(6), "Blind cover 25");
  EXPECT_THROW(house.SetFixedModule(7, "x"), std::out_of_range);
  EXPECT_EQ(house.HouseStr(), "VOQ");
}

TEST(VOQDBPredefined, HouseSizeIsTheNameEndingOrZero)
{
  // The name has to end in two digits once trailing blanks are gone. VOQ 5 ends in a blank and a
  // digit, VOQ-2 in a dash and a digit, so both give 0, while 05 gives 5.
  const std::pair<const char*, int> cases[] = {{"VOQ SS 50", 50}, {"VOQ 25 ", 25}, {"VOQ 05", 5}, {"VOQ X", 0},
                                               {"VOQ 5", 0},      {"VOQ-2", 0},    {"", 0}};
  for (const auto& [name, size] : cases) {
    TVOQDBHouse house;
    house.SetHouseName(name);
    EXPECT_EQ(house.HouseSize(), size) << name;
  }
}

TEST(VOQDBPredefined, ModuleRowsAndLookUps)
{
  TVOQDBModuleList modules;
  // The reference is used again after two more rows are added, so the list must not move its rows
  // when it grows. The housing text is split at the semicolon and trimmed.
  auto& filter = modules.Add(Module("Strainer 50 F1", mcF1, "VOQ 40; VOQ 50 ", "NV50-0001"));
  filter.SetProductDescription("strainer insert");
  modules.Add(Module("Strainer 25", mcFX, "VOQ 20; VOQ 25 ", "NV25-0200"));
  modules.Add(Module("Strainer 50 F1 SS", mcF1, "VOQ SS 50", "NV50-0002"));

  EXPECT_EQ(modules.Items(0).Housing().Count(), 2);
  EXPECT_EQ(modules.Items(0).Housing()[1], "VOQ 50");
  EXPECT_TRUE(modules.Items(1).AllowedInHouse("voq 25"));
  EXPECT_FALSE(modules.Items(1).AllowedInHouse("VOQ 32"));
  EXPECT_EQ(filter.IDAndDescription(), "Strainer 50 F1 strainer insert");

  EXPECT_EQ(modules.IndexOfModule("strainer 25"), 1);
  EXPECT_EQ(modules.IndexOfModule("Strainer 32"), -1);
  EXPECT_EQ(modules.IndexOfIDAndDescription("STRAINER 50 F1 STRAINER INSERT"), 0);
  EXPECT_EQ(modules.IndexOfModuleCode(mcFX), 1);
  EXPECT_EQ(modules.IndexOfModuleCode(mcEX), -1);
  EXPECT_EQ(modules.IndexOfModuleCodeInHouse(mcF1, "VOQ SS 50"), 2);
  EXPECT_EQ(modules.IndexOfModuleCodeInHouse(mcF1, "VOQ 25"), -1);

  filter.SetAllowedInPos(2, true);
  EXPECT_TRUE(filter.GetAllowedInPos(2));
  EXPECT_FALSE(filter.GetAllowedInPos(1));
  EXPECT_THROW(filter.GetAllowedInPos(0), std::out_of_range);

  TTypeCode code;
  code.SetTypeCode("VOQ-50-4-50DSXF1IXSXXXXX2JXX");
  // Position 2 holds F1 and the house is VOQ 50, which leads to row 0. Connection type K turns the
  // house name into VOQ SS 50, so the same module then leads to row 2.
  EXPECT_EQ(modules.ModuleCodeNumber(code), "NV50-0001");
  code.SetConnectionType(ctK);
  EXPECT_EQ(modules.ModuleCodeNumber(code), "NV50-0002");
  code.SetModuleCode(2, mcBX);
  EXPECT_EQ(modules.ModuleCodeNumber(code), "");
  code.SetModuleCode(2, mcF2);
  EXPECT_EQ(modules.ModuleCodeNumber(code), "");
  code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  // Row 1 has mcFX and is allowed in VOQ 25, yet the answer is empty: a fitting row alone is not
  // enough at size 25.
  EXPECT_EQ(modules.ModuleCodeNumber(code), "");
}

TEST(VOQDBPredefined, ApplicationCodeRows)
{
  TVOQDBApplicationCodeList codes;
  auto& row = codes.Add(std::make_unique<TVOQDBApplicationCode>());
  row.SetApplCode(acJ);
  row.SetLineSupported(ltSuctionLine, true);
  // The strict question gives back the flag as set. The other one says yes to the liquid line as
  // well, although it was not set.
  EXPECT_TRUE(row.GetStrictLineSupported(ltSuctionLine));
  EXPECT_FALSE(row.GetStrictLineSupported(ltLiquidLine));
  EXPECT_TRUE(row.GetLineSupported(ltLiquidLine));
  EXPECT_EQ(codes.IndexOfApplCode(acJ), 0);
  EXPECT_EQ(codes.IndexOfApplCode(ac1), -1);
}

TEST(VOQDBPredefined, AssignCopiesTheStation)
{
  TVOQDBApplicationCode app;
  auto source = Station("NV25-0100", "VOQ-25-6-25DSXFXEHBXRASX61XX", {ltLiquidLine}, 4.5);
  source->SetTypeString("VOQ 25-6-1 liquid");
  // The station holds a pointer to this row and its copy gets the same pointer, so the row must
  // outlive both. Being declared first, it is destroyed last.
  source->SetAppCode(&app);
  source->SetImageIndex(3);
  auto copy = source->CreateCopy();
  EXPECT_EQ(copy->CodeNumber(), "NV25-0100");
  EXPECT_EQ(copy->TypeString(), "VOQ 25-6-1 liquid");
  EXPECT_EQ(copy->TypeCodeStr(), "VOQ-25-6-25DSXFXEHBXRASX61XX");
  EXPECT_TRUE(copy->TypeCode().ValidTypeCode());
  EXPECT_EQ(copy->AppCode(), &app);
  EXPECT_EQ(copy->ImageIndex(), 3);
  EXPECT_EQ(copy->QuickSelect(), std::vector<TLineType>{ltLiquidLine});
  EXPECT_EQ(copy->KvTot(), 4.5);
}

TEST(VOQDBPredefined, ATypeCodeThatDoesNotParseIsKeptAsGiven)
{
  // A size of three digits, a blank at position 4, a text cut short and an empty one. Fields could
  // not give these back, so the text itself is kept, and a copy has to carry it too.
  for (const char* text : {"VOQ-100-6-25DSXFXEHBXRASX61XX", "VOQ 25-6-25DSXFXEHBXRASX61XX", "VOQ-25", ""}) {
    TVOQDBPredefined station;
    station.SetTypeCodeStr(text);
    EXPECT_FALSE(station.TypeCode().ValidTypeCode()) << text;
    EXPECT_EQ(station.TypeCodeStr(), text);
    EXPECT_EQ(station.CreateCopy()->TypeCodeStr(), text);
    // A text that parses is written from its fields again.
    station.SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
    station.TypeCode().SetSize(40);
    EXPECT_EQ(station.TypeCodeStr(), "VOQ-40-6-25DSXFXEHBXRASX61XX");
  }
}

// Four stations in three groups: two VOQ 25-6 of different connections, one VOQ 25-4, one VOQ 50-4.
class PredefinedStations : public testing::Test
{
protected:
  void SetUp() override
  {
    // The type codes of A and B differ in connection size alone, 25 against 32. C ends in 49XX,
    // which means side ports 4 and ac9, and is in no quick-select list. D has acJ, the one code
    // listed in FAppCodes.
    FList.Add(Station("A", "VOQ-25-6-25DSXFXEHBXRASX61XX", {ltLiquidLine, ltSuctionLine}));
    FList.Add(Station("B", "VOQ-25-6-32DSXFXEHBXRASX61XX", {ltSuctionLine}));
    FList.Add(Station("C", "VOQ-25-4-25DSXFXEXSXXXXX49XX"));
    FList.Add(Station("D", "VOQ-50-4-50DSXF1IXSXXXXX2JXX", {ltLiquidLine}));
    FAppCodes.Add(std::make_unique<TVOQDBApplicationCode>()).SetApplCode(acJ);
  }

  TVOQDBPredefinedList FList{true};
  TVOQDBApplicationCodeList FAppCodes;
};

TEST_F(PredefinedStations, PrepareFilteringGroupsByHouseSizeAndModules)
{
  FList.PrepareFiltering();
  // ASSERT ends the test on a wrong count, because the groups are read by index below. They stand
  // in the order in which their first station was added.
  ASSERT_EQ(FList.PredefinedHouseCount(), 3);
  EXPECT_EQ(CodeNumbers(FList.PredefinedHouses(0).Solutions()), (Names{"A", "B"}));
  EXPECT_EQ(CodeNumbers(FList.PredefinedHouses(1).Solutions()), (Names{"C"}));
  EXPECT_EQ(FList.PredefinedHouses(1).NumModules(), 4);
  EXPECT_EQ(FList.PredefinedHouses(2).HouseSize(), 50);
  EXPECT_EQ(CodeNumbers(FList.GetQuickSelectModules(ltLiquidLine)), (Names{"A", "D"}));
  EXPECT_EQ(CodeNumbers(FList.GetQuickSelectModules(ltSuctionLine)), (Names{"A", "B"}));
  EXPECT_EQ(FList.GetQuickSelectModules(ltDischargeLine).Count(), 0);

  // A second run makes the same groups and lists, not twice the stations.
  FList.PrepareFiltering();
  EXPECT_EQ(FList.PredefinedHouseCount(), 3);
  EXPECT_EQ(CodeNumbers(FList.PredefinedHouses(0).Solutions()), (Names{"A", "B"}));
  EXPECT_EQ(CodeNumbers(FList.GetQuickSelectModules(ltLiquidLine)), (Names{"A", "D"}));
}

TEST_F(PredefinedStations, GetSolutionsMatchesConnectionAndApplication)
{
  FList.PrepareFiltering();
  // This list refers to stations owned by FList. It is used for all calls, and the second one
  // gives A alone, not B and A, so GetSolutions drops the earlier results.
  TCustomVOQDBPredefinedList results;
  FList.GetSolutions("voq 25", 6, 32, ctD, ac1, results);
  EXPECT_EQ(CodeNumbers(results), (Names{"B"}));
  FList.GetSolutions("VOQ 25", 6, 25, ctD, ac1, results);
  EXPECT_EQ(CodeNumbers(results), (Names{"A"}));
  FList.GetSolutions("VOQ 25", 4, 25, ctD, ac9, results);
  EXPECT_EQ(CodeNumbers(results), (Names{"C"}));
  FList.GetSolutions("VOQ 25", 6, 25, ctD, acA, results);
  EXPECT_EQ(results.Count(), 0);
  FList.GetSolutions("VOQ 25", 5, 25, ctD, ac1, results);
  EXPECT_EQ(results.Count(), 0);
  // The groups are named without " SS ".
  FList.GetSolutions("VOQ SS 25", 6, 25, ctD, ac1, results);
  EXPECT_EQ(results.Count(), 0);
}

TEST_F(PredefinedStations, IndexOfTypeCodeComparesTheFilterOfSize50OnlyWhenStrict)
{
  TTypeCode code;
  // Differs from D in position 2, F2 against F1, and in the application code, XX against J. Strict
  // comparison finds nothing because of F2. Without it D is found, as the application code takes
  // no part in the match, and the answer is valid because D's acJ is listed in FAppCodes.
  code.SetTypeCode("VOQ-50-4-50DSXF2IXSXXXXX2XXX");
  bool valid = true;
  EXPECT_EQ(FList.IndexOfTypeCode(code, ltLiquidLine, FAppCodes, valid, true), -1);
  EXPECT_FALSE(valid);
  EXPECT_EQ(FList.IndexOfTypeCode(code, ltLiquidLine, FAppCodes, valid, false), 3);
  EXPECT_TRUE(valid);

  // A match whose application code is not listed is answered, but not as valid.
  const TVOQDBApplicationCodeList none;
  EXPECT_EQ(FList.IndexOfTypeCode(code, ltLiquidLine, none, valid, false), 3);
  EXPECT_FALSE(valid);

  // Position 2 counts for other sizes, and positions beyond the module count do not.
  code.SetTypeCode("VOQ-25-4-25DSXFXEXSXBXBX49XX");
  EXPECT_EQ(FList.IndexOfTypeCode(code, ltLiquidLine, none, valid, false), 2);
  // C has FX at position 2, so F7 finds nothing at size 25 even though the comparison is not
  // strict.
  code.SetModuleCode(2, mcF7);
  EXPECT_EQ(FList.IndexOfTypeCode(code, ltLiquidLine, none, valid, false), -1);
}

TEST(VOQDBPredefined, IndexOfTypeCodeAnswersTheFirstListedOrTheLastMatch)
{
  TVOQDBPredefinedList list(true);
  list.Add(Station("X", "VOQ-25-6-25DSXFXEHBXRASX6XXX"));
  list.Add(Station("Y", "VOQ-25-6-25DSXFXEHBXRASX61XX"));
  list.Add(Station("Z", "VOQ-25-6-25DSXFXEHBXRASX6AXX"));
  TVOQDBApplicationCodeList codes;
  codes.Add(std::make_unique<TVOQDBApplicationCode>()).SetApplCode(ac1);
  codes.Add(std::make_unique<TVOQDBApplicationCode>()).SetApplCode(acA);
  TTypeCode code;
  code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX6YXX");
  bool valid = false;
  // All three stations match apart from the application code. X is passed over because acX is not
  // listed, and Y is the first with a listed code, so Z is not taken. With no codes listed, the
  // last match, Z at index 2, is answered as not valid.
  EXPECT_EQ(list.IndexOfTypeCode(code, ltNone, codes, valid, true), 1);
  EXPECT_TRUE(valid);
  EXPECT_EQ(list.IndexOfTypeCode(code, ltNone, TVOQDBApplicationCodeList(), valid, true), 2);
  EXPECT_FALSE(valid);
}

TEST(VOQDBPredefined, SortByApplicationCodeThenKv)
{
  TVOQDBPredefinedList list(true);
  list.Add(Station("X1", "VOQ-25-6-25DSXFXEHBXRASX6XXX", {}, 1));
  list.Add(Station("A", "VOQ-25-6-25DSXFXEHBXRASX6AXX", {}, 2));
  list.Add(Station("1big", "VOQ-25-6-25DSXFXEHBXRASX61XX", {}, 9));
  list.Add(Station("1small", "VOQ-25-6-25DSXFXEHBXRASX61XX", {}, 3));
  list.SortAppCodeKv();
  // The application code leads, in the order 1, A, X, so X1 comes last despite the smallest Kv. Kv
  // decides between equal codes: 3 before 9. The index looked up next is the one after sorting.
  EXPECT_EQ(CodeNumbers(list), (Names{"1small", "1big", "A", "X1"}));
  EXPECT_EQ(list.IndexOfCodeNum("1BIG"), 1);
  EXPECT_EQ(list.IndexOfCodeNum("none"), -1);
}

TEST(VOQDBPredefined, ListsOwnOrReferAsCreated)
{
  TVOQDBPredefinedList owner(true);
  auto& station = owner.Add(Station("A", "VOQ-25-6-25DSXFXEHBXRASX61XX"));
  station.SetTypeString("VOQ 25 liquid");
  EXPECT_EQ(owner.IndexOfTypeString("voq 25 LIQUID"), 0);
  // An owning list takes a unique_ptr and refuses a plain pointer; a referring list does the
  // reverse. Otherwise a station could be deleted twice or not at all. Clearing the referring list
  // must leave the station with its owner.
  EXPECT_THROW(owner.Add(&station), std::logic_error);

  TCustomVOQDBPredefinedList refers;
  refers.Add(&station);
  EXPECT_THROW(refers.Add(std::make_unique<TVOQDBPredefined>()), std::logic_error);
  refers.Clear();
  EXPECT_EQ(owner.Count(), 1);
}

}  // namespace

}  // namespace trellisor
