/*
 * Checks the rules that turn product texts into export identifiers. NormalizeIDText closes up the
 * runs of word characters, capitalises the later ones and shortens known words; TIDMaker and the
 * Append functions put a prefix before the result. The maker also records identifiers that are too
 * long in a list the caller passes. Two tables drive most checks, one for the body and one for the
 * parts-program suffix.
 */
#include "hierarchy/model/IdentifierRules.h"

#include <gtest/gtest.h>

#include <string>

namespace trellisor {

namespace {

// One row of the table: Name becomes the name of the test, so it must be unique and hold only
// characters that GoogleTest allows there.
struct TNormalizeCase
{
  const char* Name;
  std::string Text;
  std::string Expected;
};

// 254 letters, an accented letter, then two more: 257 Windows-1252 characters but 258 UTF-8 bytes.
const std::string AccentAtTheCut = std::string(254, 'a') + "\xC3\xA9" + "xy";

// A character of several UTF-8 bytes counts once: 255 euro signs (three bytes each, one non-word
// character) and a letter are 256 characters; 256 characters outside the code page (four bytes
// each) leave the letter after them beyond the cut.
std::string Repeated(const std::string& Character, int Count)
{
  std::string Text;
  for (int I = 0; I < Count; ++I)
    Text += Character;
  return Text;
}
const std::string LetterAfterEuroSigns = Repeated("\xE2\x82\xAC", 255) + "b";
const std::string LetterAfterFourByteCharacters = Repeated("\xF0\x9F\x98\x80", 256) + "b";

// The strings defined above must stay above: objects of one source file are initialised in order,
// and these rows copy them. For the cut, 254 letters, the accent and "x" make 256 characters, so
// "y" is lost and "x" begins a new run as "X".
const TNormalizeCase NormalizeCases[] = {
  {"PluralWords", "Condensing units", "CondensingUnits"},
  {"FirstRunKeepsItsCase", "solenoid valve", "solenoidValve"},
  {"LeadingNonWordCharacter", "(abc) x", "AbcX"},
  {"AbbreviationAfterCamelCase", "Pressure sensor, voltage output", "PressureSensorVoltOut"},
  {"OneWord", "Compressors", "Compressors"},
  {"Empty", "", ""},
  {"OnlyNonWordCharacters", " ,;-() ", ""},
  {"AllWordCharactersUnchanged", "abc_DEF_09", "abc_DEF_09"},
  {"DigitsAndUnderscoreStartRunsUnchanged", "a 1b _c", "a1b_c"},
  {"AccentedLetterEndsTheRun", "Caf\xC3\xA9 au lait", "CafAuLait"},
  {"CharacterOutsideTheCodePage", "x\xCE\xB1y", "xY"},
  {"MalformedUtf8IsANonWordCharacter", "x\xFFy", "xY"},
  {"AbbreviationOnlyOnce", "Temperature switches Temperature switches", "TempSwitchesTemperatureSwitches"},
  {"AbbreviationsAreCaseSensitive", "pressurecontrolled", "pressurecontrolled"},
  {"AbbreviationsChain", "Mechanical standard pressure switches", "MechStdPresSwitches"},
  {"LongestAbbreviation", "Superheat controllers and valve drivers", "SHCtrlAndValveDrivers"},
  {"ValveBody", "Multifunction valve body", "MFuncValvBody"},
  {"WaterValve", "Water valve, temperature controlled", "WaterValveTempCtrl"},
  {"Ratiometric", "Sensor ratiometric output", "SensorRatioOut"},
  {"CutAt256Characters", std::string(255, 'a') + " b", std::string(255, 'a')},
  {"AccentCountsAsOneCharacterAtTheCut", AccentAtTheCut, std::string(254, 'a') + "X"},
  {"ThreeByteCharactersCountOnce", LetterAfterEuroSigns, "B"},
  {"FourByteCharactersCountOnce", LetterAfterFourByteCharacters, ""},
  {"LongTextCut", std::string(1100, 'a'), std::string(256, 'a')},
};

class NormalizeIDTextTest : public ::testing::TestWithParam<TNormalizeCase>
{
};

TEST_P(NormalizeIDTextTest, Body)
{
  EXPECT_EQ(NormalizeIDText(GetParam().Text), GetParam().Expected);
  // Appended, the body alone is abbreviated: what stands before it stays.
  std::string Appended = "TemperatureControlled ";
  // The prefix holds words the rules would shorten to TempCtrl. It also ends in a blank, yet
  // "solenoid valve" must still begin in lower case, as if nothing stood before it.
  AppendNormalizedIDText(Appended, GetParam().Text);
  EXPECT_EQ(Appended, std::string("TemperatureControlled ") + GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeIDTextTest, ::testing::ValuesIn(NormalizeCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The rules are not one-to-one: texts that differ only in blanks, punctuation or the case of a
// run's first letter give one identifier. Products so named share an export key.
TEST(IdentifierRulesTest, CollisionsTheRulesCause)
{
  // Both sides give "abcDef"; the two below give "Solo3" and "Caf".
  EXPECT_EQ(NormalizeIDText("abc def"), NormalizeIDText("abcDef"));
  EXPECT_EQ(NormalizeIDText("Solo-3"), NormalizeIDText("Solo 3"));
  EXPECT_EQ(NormalizeIDText("Caf\xC3\xA9"), NormalizeIDText("Caf"));
}

TEST(IdentifierRulesTest, MakersAddTheirPrefix)
{
  TStringList LongIDs;
  // One maker serves the different kinds of identifier in turn, so nothing of one result may show
  // in the next.
  TIDMaker IDs;
  EXPECT_EQ(IDs.FunctionGroupID("ValvesAndLineComp", LongIDs), "FuncGroup_ValvesAndLineComp");
  EXPECT_EQ(IDs.FunctionID("Solenoid valve", LongIDs), "Func_SolenoidValve");
  EXPECT_EQ(IDs.PartID("Solo 3.Valve body", LongIDs), "Part_Solo3ValveBody");
  std::string Family = "x";
  // The Append functions add to the end of the string and leave what is there; an empty name still
  // gives the bare prefix.
  AppendFamilyID(Family, "Solo 3");
  EXPECT_EQ(Family, "xFamily_Solo3");
  std::string EmptyFamily;
  AppendFamilyID(EmptyFamily, "");
  EXPECT_EQ(EmptyFamily, "Family_");
  std::string Product = "x";
  AppendCompleteProductID(Product, "Solo 3");
  EXPECT_EQ(Product, "xComplProd_Solo3");
  EXPECT_EQ(LongIDs.Count(), 0);
}

// Stripped is the text after the suffix is taken out, ID the whole identifier made from it.
struct TStripCase
{
  const char* Name;
  const char* Text;
  const char* Stripped;
  const char* ID;
};

// Taking out ".Parts program" turns a blank after it into an underscore: "Unit X.Parts program 1"
// becomes "Unit X_1". The underscore is a word character, so it outlives the normalising that
// removes blanks and gives UnitX_1.
const TStripCase StripCases[] = {
  {"NumberOne", "Unit X.Parts program 1", "Unit X_1", "PartsProg_UnitX_1"},
  {"NumberTwo", "Unit X.Parts program 2", "Unit X_2", "PartsProg_UnitX_2"},
  {"Alone", "Unit X.Parts program", "Unit X", "PartsProg_UnitX"},
  {"OnlyTheFirstOccurrence", "A.Parts program.Parts program", "A.Parts program", "PartsProg_APartsProgram"},
  {"CaseSensitive", "Unit X.parts program", "Unit X.parts program", "PartsProg_UnitXPartsProgram"},
  {"FixedIdentifierUnchanged", "PP-0042", "PP-0042", "PartsProg_PP0042"},
};

class StripPartsProgramSuffixTest : public ::testing::TestWithParam<TStripCase>
{
};

TEST_P(StripPartsProgramSuffixTest, SuffixAndIdentifier)
{
  TStringList LongIDs;
  EXPECT_EQ(StripPartsProgramSuffix(GetParam().Text), GetParam().Stripped);
  // Also when the maker made another identifier before.
  TIDMaker IDs;
  EXPECT_EQ(IDs.PartsProgramID(GetParam().Text, LongIDs), GetParam().ID);
  // A longer identifier between two equal requests: if the maker kept its tail, the shorter one
  // after it would come out wrong.
  EXPECT_EQ(IDs.PartsProgramID("A much longer text.Parts program 2 than most", LongIDs),
            "PartsProg_AMuchLongerText_2ThanMost");
  EXPECT_EQ(IDs.PartsProgramID(GetParam().Text, LongIDs), GetParam().ID);
}

INSTANTIATE_TEST_SUITE_P(Table, StripPartsProgramSuffixTest, ::testing::ValuesIn(StripCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(IdentifierRulesTest, FortyCharactersAreNotRecordedFortyOneAreEachTime)
{
  TStringList LongIDs;
  TIDMaker IDs;
  // "Func_" has 5 characters, so 35 letters give exactly 40. The result is copied into a string of
  // its own because the maker is used again before the comparison.
  const std::string Forty(IDs.FunctionID(std::string(35, 'x'), LongIDs));
  ASSERT_EQ(Forty.size(), 40u);
  EXPECT_EQ(LongIDs.Count(), 0);

  const std::string FortyOne(IDs.FunctionID(std::string(36, 'x'), LongIDs));
  ASSERT_EQ(FortyOne.size(), 41u);
  IDs.FunctionID(std::string(36, 'x'), LongIDs);
  EXPECT_EQ(IDs.FunctionID(std::string(35, 'x'), LongIDs), Forty);
  EXPECT_EQ(IDs.FunctionID(std::string(36, 'x'), LongIDs), FortyOne);
  // The calls with 36 letters were three, one of them inside the last comparison, and each added
  // an entry; the calls with 35 letters added none.
  ASSERT_EQ(LongIDs.Count(), 3);
  EXPECT_EQ(LongIDs[0], FortyOne);
  EXPECT_EQ(LongIDs[1], FortyOne);
  EXPECT_EQ(LongIDs[2], FortyOne);
}

TEST(IdentifierRulesTest, LengthIsThatOfTheIdentifierNotOfTheText)
{
  TStringList LongIDs;
  std::string Spaced;
  for (int I = 0; I < 30; ++I)
    Spaced += "x ";
  // 60 characters of text give "Func_" and 30 letters.
  TIDMaker IDs;
  // The blanks are gone before the length is taken: 5 + 30 = 35, under the limit of 40.
  EXPECT_EQ(IDs.FunctionID(Spaced, LongIDs).size(), 35u);
  EXPECT_EQ(LongIDs.Count(), 0);
}

}  // namespace

}  // namespace trellisor
