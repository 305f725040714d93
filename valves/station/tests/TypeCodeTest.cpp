/*
 * Checks how TTypeCode splits a station text of 28 characters into fields, builds it again, and
 * derives side ports and application code from size, module count and modules. Parsing runs from
 * left to right and changes the object in place, so several tests parse twice on one object to
 * show which older fields a stopped or shorter parse leaves behind. The conversion functions are
 * tested apart from the class; on failure they overwrite their output with a fallback value.
 */
#include "valves/station/TypeCode.h"

#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace trellisor {

namespace {

// By position: 1-3 house, 5-6 size 25, 8 module count, 10-11 connection size 25, 12 connection
// type D, 13-24 six modules of two characters, 25 side ports 6, 26-27 application code 1X, 28
// reserved X. Many expectations below repeat these values.
constexpr const char* SixModuleStation = "VOQ-25-6-25DSXFXEHBXRASX61XX";

TEST(TypeCode, NewCodeHasTheDefaults)
{
  const TTypeCode code;
  EXPECT_EQ(code.SidePorts(), 'X');
  EXPECT_EQ(code.Reserved1(), 'X');
  EXPECT_EQ(code.NumModules(), 0);
  EXPECT_EQ(code.Size(), 0);
  EXPECT_EQ(code.HouseStr(), "");
  EXPECT_EQ(code.ConnectionType(), ctD);
  EXPECT_EQ(code.ApplicationCode(), ac1);
  EXPECT_FALSE(code.ValidTypeCode());
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(code.GetModuleCode(i), mcXX);
  EXPECT_TRUE(code.BlankTypeCode());
}

TEST(TypeCode, SixModuleStationParsesAndRebuildsByteForByte)
{
  TTypeCode code;
  code.SetTypeCode(SixModuleStation);
  EXPECT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.HouseStr(), "VOQ");
  EXPECT_EQ(code.Size(), 25);
  EXPECT_EQ(code.NumModules(), 6);
  EXPECT_EQ(code.ConnectionSize(), 25);
  EXPECT_EQ(code.ConnectionType(), ctD);
  EXPECT_EQ(code.ModuleCodeStr(), "SX FX EH BX RA SX");
  EXPECT_EQ(code.SidePorts(), '6');
  EXPECT_EQ(code.ApplicationCode(), ac1);
  EXPECT_EQ(code.Reserved1(), 'X');

  EXPECT_EQ(code.TypeCode(), SixModuleStation);
  EXPECT_EQ(code.ShortCode(), "VOQ-25-6-25D");
  EXPECT_EQ(code.HouseCode(), "VOQ-25-6");
  EXPECT_EQ(code.HouseName(), "VOQ 25");
  EXPECT_EQ(code.ConnCode(), "25D");
  EXPECT_EQ(code.BaseTypeString(), "VOQ 25-6-1");
  EXPECT_EQ(code.HouseNameAndNumModules(), "VOQ 25-6");

  // Both derived fields get other values first, so the update has to work them out again: size 25
  // with six modules gives side ports 6, and this line-up gives ac1.
  code.SetApplicationCode(acY);
  code.SetSidePorts('X');
  code.UpdateAppCodeAndSideports(ltSuctionLine);
  EXPECT_EQ(code.ApplicationCode(), ac1);
  EXPECT_EQ(code.SidePorts(), '6');
}

TEST(TypeCode, TextOfTwentySevenCharactersChangesNothing)
{
  TTypeCode code;
  code.SetTypeCode(SixModuleStation);
  const std::string before = code.TypeCode();
  // One character short of 28, so no field is written and the size stays 25, not 32. ValidTypeCode
  // still turns false: it reports on the last text, not on the fields held.
  code.SetTypeCode("VOQ-32-4-32DSXFXEXSXXXXX49X");
  EXPECT_FALSE(code.ValidTypeCode());
  EXPECT_EQ(code.TypeCode(), before);
}

TEST(TypeCode, Size65HasFourPositionsButIsWrittenAsThree)
{
  TTypeCode code;
  // Character 8 is not read for size 65.
  code.SetTypeCode("VOQ-65-Q-50DSXF1IXSXXXXX2JXX");
  EXPECT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.NumModules(), 4);
  EXPECT_EQ(code.ApplicationCode(), acJ);
  // The digit 3 appears in the texts that carry a type code, while NumModules and
  // HouseNameAndNumModules give 4. Code that needs the number of positions has to ask NumModules.
  // The 41 further down is the number of acJ.
  EXPECT_EQ(code.TypeCode(), "VOQ-65-3-50DSXF1IXSXXXXX2JXX");
  EXPECT_EQ(code.ShortCode(), "VOQ-65-3-50D");
  EXPECT_EQ(code.HouseCode(), "VOQ-65-3");
  EXPECT_EQ(code.BaseTypeString(), "VOQ 65-3-41");
  EXPECT_EQ(code.HouseNameAndNumModules(), "VOQ 65-4");
}

TEST(TypeCode, FourModuleTextKeepsPositionsFiveAndSix)
{
  TTypeCode code;
  code.SetTypeCode(SixModuleStation);
  // With a module count of 4 the CX CX at positions 5 and 6 is not read, so RA SX from the first
  // parse stays and is written out again. A new object would have XX XX there.
  code.SetTypeCode("VOQ-32-4-32KSYFYAXNXCXCX4DXX");
  EXPECT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.ModuleCodeStr(), "SY FY AX NX RA SX");
  EXPECT_EQ(code.TypeCode(), "VOQ-32-4-32KSYFYAXNXRASX4DXX");
  EXPECT_EQ(code.HouseName(), "VOQ SS 32");
  EXPECT_EQ(code.ApplicationCode(), acD);
}

TEST(TypeCode, AStopKeepsTheFieldsReadBeforeIt)
{
  TTypeCode code;
  code.SetTypeCode(SixModuleStation);

  // Module 3 is lower case: the parse stops there, the position itself reading XX.
  code.SetTypeCode("VOQ-40-6-40ASXF7ehCXRBNX93YQ");
  // Size, connection and the modules SX F7 were taken before the stop. BX RA SX, side ports 6 and
  // ac1 come from the first parse, although this text has CX RB NX, 9 and 3Y in those places.
  EXPECT_FALSE(code.ValidTypeCode());
  EXPECT_EQ(code.Size(), 40);
  EXPECT_EQ(code.ConnectionSize(), 40);
  EXPECT_EQ(code.ConnectionType(), ctA);
  EXPECT_EQ(code.ModuleCodeStr(), "SX F7 XX BX RA SX");
  EXPECT_EQ(code.SidePorts(), '6');
  EXPECT_EQ(code.ApplicationCode(), ac1);

  // The size is not a number: only the house is read.
  code.SetTypeCode("ABC-x5-6-25DBXBXBXBXBXBX6AXQ");
  EXPECT_EQ(code.HouseStr(), "ABC");
  EXPECT_EQ(code.Size(), 40);

  // An unknown connection letter.
  code.SetTypeCode("VOQ-25-6-32QSXFXEHBXRASX61XX");
  EXPECT_EQ(code.ConnectionSize(), 32);
  EXPECT_EQ(code.ConnectionType(), ctX);
  EXPECT_FALSE(code.ValidTypeCode());

  // No house has more than six positions.
  code.SetTypeCode("VOQ-25-8-25DSXFXEHBXRASXSXSX");
  // The count is stored before the text is refused, so after a failed parse NumModules can be
  // larger than the six positions there are. Position 2 still reads F7, not this text's FX.
  EXPECT_EQ(code.NumModules(), 8);
  EXPECT_EQ(code.ConnectionSize(), 25);
  EXPECT_FALSE(code.ValidTypeCode());
  EXPECT_EQ(code.ModuleCodeStr(), "SX F7 XX BX RA SX");
}

TEST(TypeCode, UnparsableApplicationCodeSetsAc1AndLeavesReservedAlone)
{
  TTypeCode code;
  code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX6AXQ");
  EXPECT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.ApplicationCode(), acA);
  EXPECT_EQ(code.Reserved1(), 'Q');
  code.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX4ZZR");
  // ZZ is no application code, so acA from the first parse gives way to ac1. Side ports 4 had been
  // read by then, and the R at position 28 is not reached.
  EXPECT_FALSE(code.ValidTypeCode());
  EXPECT_EQ(code.ApplicationCode(), ac1);
  EXPECT_EQ(code.SidePorts(), '4');
  EXPECT_EQ(code.Reserved1(), 'Q');
}

TEST(TypeCode, CharactersAfterPosition28AreIgnored)
{
  TTypeCode code;
  code.SetTypeCode(std::string(SixModuleStation) + "trailing");
  EXPECT_TRUE(code.ValidTypeCode());
  EXPECT_EQ(code.TypeCode(), SixModuleStation);
}

TEST(TypeCode, SizesOfOneDigitAreWrittenUnpaddedAndNoLongerParse)
{
  TTypeCode code;
  code.SetTypeCode(SixModuleStation);
  code.SetSize(5);
  // Size 5 takes one character instead of two, so the text has 27 characters and all that follows
  // the size moves one place to the left.
  EXPECT_EQ(code.TypeCode(), "VOQ-5-6-25DSXFXEHBXRASX61XX");
  TTypeCode reparsed;
  reparsed.SetTypeCode(code.TypeCode());
  EXPECT_FALSE(reparsed.ValidTypeCode());
}

// What parses is written back at the same positions; a text whose house or numbers would be written
// shorter is refused instead.
TEST(TypeCode, WhatParsesIsWrittenBackToItself)
{
  // The house fills positions 1 to 4, with a dash after three letters. Blanks at its edge would be
  // lost on writing, and 05 would come back as 5, which would shift the rest of the text.
  const struct
  {
    const char* Text;
    bool Parses;
  } cases[] = {
    {"VOQ 25-6-25DSXFXEHBXRASX61XX", false},  // blank at position 4
    {" VQ-25-6-25DSXFXEHBXRASX61XX", false},  // blank at position 1
    {" VQ 25-6-25DSXFXEHBXRASX61XX", false},
    {"VOQ-05-6-25DSXFXEHBXRASX61XX", false},  // sizes not written in two characters
    {"VOQ- 5-6-25DSXFXEHBXRASX61XX", false},
    {"VOQ-+5-6-25DSXFXEHBXRASX61XX", false},
    {"VOQ-25-6-05DSXFXEHBXRASX61XX", false},
    {"VOQ-25-6- 5DSXFXEHBXRASX61XX", false},
    {"VOQ-25-6-25DSXFXEHBXRASX61XX", true},
    {"V Q-25-6-25DSXFXEHBXRASX61XX", true},  // a blank inside the house is kept
    {"VOQX25-6-25DSXFXEHBXRASX61XX", true},  // a house of four letters has no "-"
    {"VOQ-65-3-50DSXF1IXSXXXXX2JXX", true},
  };
  for (const auto& c : cases) {
    TTypeCode code;
    code.SetTypeCode(c.Text);
    EXPECT_EQ(code.ValidTypeCode(), c.Parses) << c.Text;
    if (c.Parses)
      EXPECT_EQ(code.TypeCode(), c.Text);
  }
}

struct TAppTextCase
{
  const char* Text;
  bool Parses;
  TVOQApplicationCode Code;
};

TEST(TypeCode, ApplicationCodeTexts)
{
  // An X in second place is a filler, so 1 and 1X mean the same. Case and outer blanks do not
  // count. Z reads as X alone or before X, but ZZ fails.
  const TAppTextCase cases[] = {
    {"1X", true, ac1}, {"1", true, ac1},   {"XX", true, acX},   {"X", true, acX},   {"Z", true, acX},
    {"ZX", true, acX}, {"ZZ", false, ac1}, {" ax ", true, acA}, {"1A", true, ac1A}, {"aa", true, acAA},
    {"Y", true, acY},  {"QX", true, acQ},  {"", false, ac1},    {"10", false, ac1},
  };
  for (const TAppTextCase& c : cases) {
    // Starting from acY shows that a failed conversion writes ac1 and does not leave the output as
    // it was.
    TVOQApplicationCode code = acY;
    EXPECT_EQ(StrToApplicationCode(c.Text, code), c.Parses) << c.Text;
    EXPECT_EQ(code, c.Code) << c.Text;
  }
  EXPECT_EQ(ApplicationCodeToStr(ac1), "1X");
  EXPECT_EQ(ApplicationCodeToStr(acA), "AX");
  EXPECT_EQ(ApplicationCodeToStr(acX), "XX");
  EXPECT_EQ(ApplicationCodeToStr(ac1A), "1A");
  EXPECT_EQ(ApplicationCodeToStr(acAA), "AA");
  // Every code survives its own text.
  for (int i = 0; i < ApplicationCodeCount; ++i) {
    TVOQApplicationCode code = acY;
    EXPECT_TRUE(StrToApplicationCode(ApplicationCodeToStr(static_cast<TVOQApplicationCode>(i)), code));
    EXPECT_EQ(code, i);
  }
}

TEST(TypeCode, ApplicationNumbers)
{
  // The numbers jump between blocks: 1 to 9 for the digits, 10 for A up to 18 for I, 41 for J up
  // to 48 for Q, then 90, 99 and from 101 for codes of two characters.
  const std::pair<TVOQApplicationCode, int> cases[] = {{ac1, 1},    {ac9, 9},    {acA, 10},  {acI, 18},
                                                       {acJ, 41},   {acQ, 48},   {acX, 90},  {acY, 99},
                                                       {ac1A, 101}, {ac9A, 109}, {acAA, 110}};
  for (const auto& [code, number] : cases)
    EXPECT_EQ(ApplicationCodeToNumber(code), number) << code;
}

TEST(TypeCode, ModuleAndConnectionTexts)
{
  TModuleCode module = mcSX;
  // Module texts are case-sensitive, while the connection letter d below is accepted as D. A
  // failure replaces the mcSX held before with mcXX.
  EXPECT_FALSE(StrToModuleCode("sx", module));
  EXPECT_EQ(module, mcXX);
  EXPECT_TRUE(StrToModuleCode("SX", module));
  EXPECT_EQ(module, mcSX);
  EXPECT_TRUE(StrToModuleCode("XB", module));
  EXPECT_EQ(module, mcXB);
  EXPECT_EQ(ModuleCodeToStr(mcF7), "F7");
  EXPECT_EQ(ModuleCodeToStr(mcI4), "I4");

  TVOQConnectionType connection = ctM;
  EXPECT_TRUE(CharToConnectionType('d', connection));
  EXPECT_EQ(connection, ctD);
  EXPECT_TRUE(CharToConnectionType('M', connection));
  EXPECT_EQ(connection, ctM);
  EXPECT_FALSE(CharToConnectionType('Q', connection));
  EXPECT_EQ(connection, ctX);
  EXPECT_EQ(ConnectionTypeToChar(ctX), 'X');
  EXPECT_EQ(ConnectionTypeToChar(ctK), 'K');
}

TEST(TypeCode, ModuleCodeText)
{
  TTypeCode code;
  // The module count has to be set first, as it decides how many entries SetModuleCodeStr reads
  // and how many it demands.
  code.SetNumModules(4);
  code.SetModuleCodeStr("SX FX ZZ  RA SX");
  // The unknown "ZZ" and the empty entry between two blanks give XX; only four positions are read.
  EXPECT_EQ(code.ModuleCodeStr(), "SX FX XX XX XX XX");
  code.SetModuleCodeStr("SY F7 EX BX");
  EXPECT_EQ(code.ModuleCodeStr(), "SY F7 EX BX XX XX");
  // Too few entries: the data is refused as a whole.
  EXPECT_THROW(code.SetModuleCodeStr("SX FX EH"), EStringListError);
  EXPECT_EQ(code.ModuleCodeStr(), "SY F7 EX BX XX XX");
  // Positions count from 1, and the upper limit is six whatever the module count, which is 4 here.
  EXPECT_THROW(code.GetModuleCode(0), std::out_of_range);
  EXPECT_THROW(code.SetModuleCode(7, mcSX), std::out_of_range);
}

TEST(TypeCode, BlankCodeHasModuleAndTemplate)
{
  TTypeCode code;
  code.SetNumModules(4);
  code.SetModuleCodeStr("BX BX BX BX");
  // Position 5 lies beyond the four modules, so its SX counts neither for BlankTypeCode nor for
  // HasModule.
  code.SetModuleCode(5, mcSX);
  EXPECT_TRUE(code.BlankTypeCode());
  EXPECT_FALSE(code.HasModule({mcSX, mcFX}));
  code.SetTemplateCode("EX");
  EXPECT_EQ(code.ModuleCodeStr(), "SX FX BX BX SX XX");
  EXPECT_FALSE(code.BlankTypeCode());
  EXPECT_TRUE(code.HasModule({mcFX}));
  EXPECT_FALSE(code.HasModule({mcEX}));
}

TEST(TypeCode, SidePorts)
{
  const struct
  {
    int Size, NumModules;
    char SidePorts;
  } cases[] = {{15, 6, '2'}, {50, 4, '2'}, {65, 4, '2'}, {25, 4, '4'}, {25, 6, '6'}, {32, 5, '6'}};
  // Size goes before module count: 15 with six modules still gives 2. At sizes 25 and 32 four
  // modules give 4, and five or six give 6.
  for (const auto& c : cases) {
    TTypeCode code;
    code.SetSize(c.Size);
    code.SetNumModules(c.NumModules);
    code.UpdateSidePorts();
    EXPECT_EQ(code.SidePorts(), c.SidePorts) << c.Size << " " << c.NumModules;
  }
}

struct TAppRuleCase
{
  int Size;
  int NumModules;
  const char* Modules;
  TVOQApplicationCode Expected;
};

// Builds names such as Size50x4_SXBXIXSXXXXX. GoogleTest wants letters, digits and underscores, so
// blanks are dropped, and names must be unique, so one line-up cannot be listed twice for the same
// size and count.
std::string AppRuleName(const testing::TestParamInfo<TAppRuleCase>& Info)
{
  std::string name = "Size" + std::to_string(Info.param.Size) + "x" + std::to_string(Info.param.NumModules) + "_";
  for (const char* c = Info.param.Modules; *c; ++c)
    if (*c != ' ')
      name += *c;
  return name;
}

class ApplicationCodeRules : public testing::TestWithParam<TAppRuleCase>
{
};

TEST_P(ApplicationCodeRules, DeriveTheCodeFromTheLineUp)
{
  const TAppRuleCase& c = GetParam();
  TTypeCode code;
  code.SetSize(c.Size);
  // The count is 6 while the text is read, so that positions 5 and 6 are filled for smaller houses
  // too. With the real count set first, the 25 x 3 row would hold just SX FX EH.
  code.SetNumModules(6);
  code.SetModuleCodeStr(c.Modules);
  code.SetNumModules(c.NumModules);
  // No row expects acY, so a derivation that left the code alone would fail.
  code.SetApplicationCode(acY);
  code.UpdateAppCodeAndSideports(ltLiquidLine);
  EXPECT_EQ(ApplicationCodeToStr(code.ApplicationCode()), ApplicationCodeToStr(c.Expected));
}

// Size picks the rules first, then the module count. SX FX EX SX gives ac9 with four modules but
// acX with six, and SX FX EH BX RA SX gives ac1 at size 25 but acX at size 65. At size 50, IX in
// position 3 gives acJ before SX and acM before RB. acX is the answer when no rule fits, so rows
// that expect it guard against rules that match too much.
INSTANTIATE_TEST_SUITE_P(
  TypeCode, ApplicationCodeRules,
  testing::Values(
    // Sizes 50 and 65 know only their own rules.
    TAppRuleCase{50, 4, "SX BX IX SX XX XX", acJ}, TAppRuleCase{50, 4, "SX F1 IX RB XX XX", acM},
    TAppRuleCase{50, 4, "SX F2 G1 SX XX XX", acK}, TAppRuleCase{50, 4, "SX F5 G4 RB XX XX", acN},
    TAppRuleCase{65, 4, "SX F6 H1 SX XX XX", acP}, TAppRuleCase{65, 4, "SX XB H3 RB XX XX", acQ},
    TAppRuleCase{50, 4, "SX BX MA SX XX XX", acL}, TAppRuleCase{50, 4, "SX BX MB RB XX XX", acO},
    TAppRuleCase{50, 4, "SX FX IX SX XX XX", acX}, TAppRuleCase{50, 4, "SX BX M1 SX XX XX", acX},
    TAppRuleCase{50, 4, "SX FX EX SX XX XX", acX}, TAppRuleCase{65, 4, "SX FX EH BX RA SX", acX},
    // Four-module houses.
    TAppRuleCase{25, 4, "SX FX EX SX XX XX", ac9}, TAppRuleCase{25, 4, "SY FY EH SX XX XX", ac9},
    TAppRuleCase{25, 4, "SX F7 EH BX XX XX", ac8}, TAppRuleCase{20, 4, "SX FE EX OX XX XX", ac8},
    TAppRuleCase{25, 4, "SX FX EX RA XX XX", acA}, TAppRuleCase{25, 4, "SX FX MC SX XX XX", acE},
    TAppRuleCase{25, 4, "SX FX AX SX XX XX", acC}, TAppRuleCase{25, 4, "SX FX AX NX XX XX", acD},
    TAppRuleCase{25, 4, "SX FX EH CX XX XX", acB}, TAppRuleCase{25, 4, "SX FX EX NX XX XX", acI},
    TAppRuleCase{25, 4, "SX FX EX D1 XX XX", ac4A}, TAppRuleCase{25, 4, "SX BX EX D2 XX XX", ac3A},
    TAppRuleCase{25, 4, "SX D1 BX C1 XX XX", ac1A}, TAppRuleCase{25, 4, "SX D2 EX SX XX XX", ac2A},
    TAppRuleCase{25, 4, "SX D1 EX BX XX XX", ac5A}, TAppRuleCase{25, 4, "SX D1 EX OX XX XX", ac6A},
    TAppRuleCase{25, 4, "SX D2 BX SX XX XX", ac8A}, TAppRuleCase{25, 4, "SX D1 EX NX XX XX", ac9A},
    TAppRuleCase{25, 4, "SX FX EH OX XX XX", acX}, TAppRuleCase{25, 4, "SY D1 EX SX XX XX", acX},
    // Six-module houses, and every other module count, read all six positions.
    TAppRuleCase{25, 6, "SX FX EH BX BX SX", ac4}, TAppRuleCase{25, 6, "SX FX EX OX MA SX", ac5},
    TAppRuleCase{25, 6, "SX FX EH BX RB SX", ac1}, TAppRuleCase{25, 6, "SX FX EH BX RA NX", ac2},
    TAppRuleCase{25, 6, "SX FX EX CX RA SX", ac3}, TAppRuleCase{25, 6, "SX FX EH CX W1 RB", acF},
    TAppRuleCase{25, 6, "SX D1 EX OX BX SX", ac7A}, TAppRuleCase{25, 6, "SX D2 BX C1 BX SX", acAA},
    TAppRuleCase{25, 6, "SX FY EH BX RA SX", acX}, TAppRuleCase{15, 6, "SX FX EH BX RA SX", ac1},
    TAppRuleCase{25, 3, "SX FX EH BX RA SX", ac1}, TAppRuleCase{25, 6, "SX FX EX SX XX XX", acX}),
  AppRuleName);

}  // namespace

}  // namespace trellisor
