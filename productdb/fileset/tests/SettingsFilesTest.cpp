/*
 * Feeds short CSV texts to ReadSettingsFile, looks at what arrives in a TPerformanceDB, and in
 * several tests compares the rows WriteSettingsFile makes of it. The TSettingsFile value chooses
 * the table and with it the rules for headers, empty cells and keys. Faults show in two ways: some
 * add a text to Messages and let the read finish, others raise EConvertError or
 * ESettingsFileError.
 */
#include "productdb/fileset/SettingsFiles.h"

#include "foundation/components/FunctionCodes.h"
#include "platform/NumberText.h"
#include "productdb/database/PerformanceDB.h"

#include <gtest/gtest.h>

#include <string>

namespace trellisor {

namespace {

// The row reader lives only for this call, so a test that asks where a read stopped has to call
// ReadSettingsFile with a reader of its own.
void Read(TSettingsFile AFile, TPerformanceDB& DB, const std::string& AText, TStringList& Messages)
{
  TStringList Lines;
  Lines.SetText(AText);
  TCSVRowReader Row;
  ReadSettingsFile(AFile, Lines, Row, DB, Messages);
}

TStringList Written(TSettingsFile AFile, TPerformanceDB& DB)
{
  TStringList Lines;
  WriteSettingsFile(AFile, DB, Lines);
  return Lines;
}

// The comma comes before each cell, so the result extends a row already begun: "100,x" + Cells(2,
// "S") is "100,x,S,S".
std::string Cells(int ACount, const std::string& ACell)
{
  std::string Result;
  for (int I = 0; I < ACount; ++I)
    Result += "," + ACell;
  return Result;
}

// The first row has 1 + 1 + 21 = 23 cells and is taken, its code 0100 found as 100. The second has
// 22: it is reported without an exception, and code 200 stays at scDefault.
TEST(SettingsFiles, CriteriaRowsNeedTwentyThreeCells)
{
  TPerformanceDB DB;
  TStringList Messages;
  const std::string Name = "," + CompFuncToStr(100);
  Read(sfSelectionCriteria, DB, "header\n0100" + Name + Cells(21, "S") + "\n0200" + Name + Cells(20, "P") + "\n",
       Messages);
  EXPECT_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionCriteria(ltSuctionLine, 100), scSize);
  EXPECT_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionCriteria(ltSuctionLine, 200), scDefault);
  ASSERT_EQ(Messages.Count(), 1);
  EXPECT_EQ(Messages[0], "Number of columns in \"LoadDefaultSelectionCriteria\" not correct");
  // The criteria are shared by both regions.
  EXPECT_EQ(DB.DefaultSelectionValuesUS().GetDefaultSelectionCriteria(ltSuctionLine, 100), scSize);
  // Letters in any case; anything else is velocity.
  Read(sfSelectionCriteria, DB, "header\n100,x" + Cells(20, " t ") + ",?\n", Messages);
  // Blanks around a letter do not matter either, and the name "x" is not held against the code.
  // The "?" in the 23rd cell is the economizer line's.
  EXPECT_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionCriteria(ltDischargeLine, 100), scSatTempDrop);
  EXPECT_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionCriteria(ltEconomizerLine, 100), scVelocity);
}

// An empty cell does not mean zero: the line type supplies the value, such as velocity 15 for
// discharge and 1 for liquid.
TEST(SettingsFiles, EmptyVelocityAndDropCellsAreTheLineDefaults)
{
  TPerformanceDB DB;
  TStringList Messages;
  Read(sfDefaultVelocitiesEU, DB, "header\n100,x" + Cells(21, "") + "\n", Messages);
  EXPECT_DOUBLE_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionSet(ltDischargeLine, 100).Velocity, 15);
  EXPECT_DOUBLE_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionSet(ltLiquidLine, 100).Velocity, 1);
  Read(sfDefaultDTSatUS, DB, "header\n100,x" + Cells(21, "") + "\n", Messages);
  EXPECT_DOUBLE_EQ(DB.DefaultSelectionValuesUS().GetDefaultSelectionSet(ltTCDischargeLine, 100).DTSat, -1);
  EXPECT_EQ(Messages.Count(), 0);
}

TEST(SettingsFiles, AVelocityOrDropThatIsNoNumberStopsTheReadAtItsCell)
{
  for (const TSettingsFile File : {sfDefaultVelocitiesEU, sfDefaultVelocitiesUS, sfDefaultDTSatEU, sfDefaultDTSatUS}) {
    TPerformanceDB DB;
    TStringList Messages;
    TStringList Lines;
    // Both rows have 23 cells, so only the text "0.8x" can stop the read; it is refused whole, not
    // taken as 0.8.
    Lines.SetText("header\n100,x" + Cells(21, "") + "\n100,x,15,0.8x" + Cells(19, "") + "\n");
    TCSVRowReader Row;
    EXPECT_THROW(ReadSettingsFile(File, Lines, Row, DB, Messages), EConvertError) << SettingsFileName(File);
    // The reader stands on the line and the cell at fault: line 3, the Liquid column.
    EXPECT_EQ(Row.Line(), 3);
    // Cells count from 0 (100, x, 15, 0.8x), whereas lines count from 1 with the header included.
    EXPECT_EQ(Row.LastCell(), 3);
  }
}

// The codes differ only in 100 against 25. The one that does not parse costs a message but not its
// row, which must go out with the stored text and not with half-parsed fields.
TEST(SettingsFiles, AStationTypeCodeThatDoesNotParseIsNamedAndWrittenAsStored)
{
  TPerformanceDB DB;
  TStringList Messages;
  Read(sfVOQPredefined, DB,
       "CodeNumber,TypeCode,TypeString\n7700001,VOQ-100-6-25DSXFXEHBXRASX61XX,Wide\n"
       "7700002,VOQ-25-6-25DSXFXEHBXRASX61XX,Narrow\n",
       Messages);
  ASSERT_EQ(Messages.Count(), 1);
  EXPECT_EQ(Messages[0], "\"VOQPredefined\" line 2: type code \"VOQ-100-6-25DSXFXEHBXRASX61XX\" does not parse; "
                         "kept as stored");
  const TStringList Lines = Written(sfVOQPredefined, DB);
  ASSERT_EQ(Lines.Count(), 3);
  EXPECT_EQ(Lines[1], "7700001,VOQ-100-6-25DSXFXEHBXRASX61XX,Wide");
  EXPECT_EQ(Lines[2], "7700002,VOQ-25-6-25DSXFXEHBXRASX61XX,Narrow");
}

TEST(SettingsFiles, UsageRowsReadAndWriteTheirMarks)
{
  TPerformanceDB DB;
  TStringList Messages;
  // The refrigerant columns follow the fixed ones, and their header names become the keys of
  // RefUsage.
  const std::string Header = Written(sfProductLineRefrig, DB)[0] + ",R744,R290";
  // Neither market marked reads as industrial; "X" allowed, "?" maybe.
  Read(sfProductLineRefrig, DB, Header + "\nRhea,\"0301;0304\",,,NA,7" + Cells(21, "") + ",X,?\n", Messages);
  const TComponentUsage* Usage = DB.ComponentUsage().Find("Rhea");
  ASSERT_NE(Usage, nullptr);
  EXPECT_EQ(Usage->CommercialIndustrial(), ciIndustrial);
  EXPECT_FALSE(Usage->HasCodeNumber());
  // The cell held 7, which falls back to bidNotRelevant and is written as 0 below; "NA" goes out
  // as an empty cell.
  EXPECT_EQ(Usage->BuildInDesign(), bidNotRelevant);
  EXPECT_EQ(Usage->ComponentFunctions().Count(), 2);
  EXPECT_EQ(Usage->RefUsage().at("R744"), ruAllowed);
  EXPECT_EQ(Usage->RefUsage().at("R290"), ruMaybe);
  const TStringList Lines = Written(sfProductLineRefrig, DB);
  ASSERT_EQ(Lines.Count(), 2);
  EXPECT_EQ(Lines[1], "Rhea,\"0301;0304\",,x,,0" + Cells(21, "") + ",1,2");
  // A usage without an entry for a refrigerant of the table cannot be written.
  DB.CompUsageRefrigList().Add("R1234yf");
  EXPECT_THROW(Written(sfProductLineRefrig, DB), ESettingsFileError);
}

// An empty application cell means svaBoth and is written empty again. The value 3 and a valve
// listed twice raise ESettingsFileError, but text that is no number raises EConvertError.
TEST(SettingsFiles, SafetyValveTablesCheckTheirKeysAndValues)
{
  TPerformanceDB DB;
  TStringList Messages;
  Read(sfSVApplications, DB, "header\nSFV 15,\nSFV 20,2\n", Messages);
  EXPECT_EQ(DB.SVApplications().at("SFV 15"), svaBoth);
  const TStringList Lines = Written(sfSVApplications, DB);
  EXPECT_EQ(Lines[1], "SFV 15,");
  EXPECT_THROW(Read(sfSVApplications, DB, "header\nSFV 15,3\n", Messages), ESettingsFileError);
  EXPECT_THROW(Read(sfSVConnectionDiagrams, DB, "header\nSFV 15,1\nSFV 15,2\n", Messages), ESettingsFileError);
  EXPECT_THROW(Read(sfSVConnectionDiagrams, DB, "header\nSFV 15,one\n", Messages), EConvertError);
}

TEST(SettingsFiles, LanguagesAreEveryLineAndTheTXVMapIsTrimmed)
{
  TPerformanceDB DB;
  TStringList Messages;
  Read(sfNorveltLanguages, DB, "English\nDeutsch\n", Messages);
  // This table has no header line, so the first line is already a language.
  EXPECT_EQ(DB.NorveltLanguages().Count(), 2);
  Read(sfTXVRNumbers, DB, "Wanted,Standard\n R449A , R404A\n", Messages);
  EXPECT_EQ(DB.WantStdList()[0], "R449A=R404A");
  EXPECT_EQ(Written(sfTXVRNumbers, DB)[1], "R449A,R404A");
}

// Only the stCheckValve row is kept. Its two empty cells read as 0 and 1073741823, and the writer
// puts these numbers out in full.
TEST(SettingsFiles, SortingRowsOfACategoryWithoutListAreLeftOut)
{
  TPerformanceDB DB;
  TStringList Messages;
  Read(sfProductFamilySorting, DB, "header\nstCheckValve,B,,\nstVOQHouse,H,501,1\nstNothing,N,1,1\n", Messages);
  EXPECT_EQ(DB.ProductFamilySorting().Count(), 1);
  EXPECT_EQ(Written(sfProductFamilySorting, DB)[1], "stCheckValve,B,0,1073741823");
}

// Texts with "," or quotes, which the stored files never hold, still come back as they went out.
TEST(SettingsFiles, TextsWithCommasReadBackUnchanged)
{
  TPerformanceDB DB;
  TStringList Messages;
  DB.WantStdList().Add("R1, old=R404A");
  DB.RefrigerantExceptions().AddValue("SV 10", "Solo, direct", "R290;R600a, blend");
  DB.CompUsageRefrigList().Add("R290, \"pure\"");
  auto Usage = std::make_unique<TComponentUsage>();
  Usage->SetProductFamily("Kerno, coated");
  // The key must match the name in CompUsageRefrigList exactly, or the usage lacks an entry for
  // that refrigerant and the write raises ESettingsFileError.
  Usage->RefUsage()["R290, \"pure\""] = ruAllowed;
  DB.ComponentUsage().Add("Kerno, coated", std::move(Usage));
  for (const TSettingsFile File : {sfTXVRNumbers, sfRefrigExceptions, sfProductLineRefrig}) {
    const TStringList Lines = Written(File, DB);
    TPerformanceDB Back;
    TCSVRowReader Row;
    ReadSettingsFile(File, Lines, Row, Back, Messages);
    EXPECT_EQ(Written(File, Back), Lines) << SettingsFileName(File);
  }
  // The loop would also pass if both writes lost the same part of a text, so two values are
  // compared with the originals here.
  TPerformanceDB Back;
  TCSVRowReader Row;
  ReadSettingsFile(sfTXVRNumbers, Written(sfTXVRNumbers, DB), Row, Back, Messages);
  EXPECT_EQ(Back.WantStdList()[0], "R1, old=R404A");
  ReadSettingsFile(sfProductLineRefrig, Written(sfProductLineRefrig, DB), Row, Back, Messages);
  EXPECT_EQ(Back.ComponentUsage().Find("Kerno, coated")->RefUsage().at("R290, \"pure\""), ruAllowed);
}

}  // namespace

}  // namespace trellisor
