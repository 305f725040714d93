/*
 * Runs a forward-only table reader and two helpers against small SQLite files in temporary
 * folders. The reader tests open a table by name, walk it with Eof and Next, and read fields as
 * text by name or position; a failed open or walk raises ESQLiteError and leaves the reader at
 * Eof. The later tests ask why a file cannot be read as a database, where an empty answer means it
 * can, and turn byte strings into valid UTF-8.
 */
#include "hierarchy/model/FDConnectionObjects.h"

#include "hierarchy/tests/TestDatabase.h"
#include "platform/FileBytes.h"
#include "platform/tests/OrdinaryUser.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace trellisor {

namespace {

// The rows hold values whose text form is easy to get wrong: NULL in a text and in a real column,
// a text with a leading zero, a negative integer and a large real. The cast of X'4361FE2041'
// stores Ca, the byte 0xFE, a space and A as text, which is not valid UTF-8.
const char* ELSQL = R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER, Weight REAL);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers', 3, 1.5);
INSERT INTO ELProductTypes VALUES ('Thermostat', 'Thermostats', 10, NULL);
INSERT INTO ELProductTypes VALUES ('0100', NULL, -2, 1e20);
CREATE TABLE KeepMe (A TEXT);
INSERT INTO KeepMe VALUES ('kept');
CREATE TABLE "Odd ""quoted"" name" (A TEXT);
INSERT INTO "Odd ""quoted"" name" VALUES ('odd');
CREATE TABLE Texts (A TEXT, B BLOB);
INSERT INTO Texts VALUES (CAST(X'4361FE2041' AS TEXT), X'C3A9E9');
)";

class FDConnectionObjectsTest : public ::testing::Test
{
protected:
  void SetUp() override { MakeTestDatabase(FFile, ELSQL); }

  // FFolder must stay declared before FFile, whose initializer calls it: members are built in
  // declaration order.
  TTempFolder FFolder;
  std::string FFile = FFolder.File("ELDataDB.db3");
};

TEST_F(FDConnectionObjectsTest, RowsInOrderEveryValueAsText)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("ELProductTypes");
  std::vector<std::vector<std::string>> Rows;
  for (; !DB.Eof(); DB.Next())
    Rows.push_back({DB.FieldAsString("ProductTypeName"), DB.FieldAsString("DisplayNamePlural"),
                    DB.FieldAsString("ButtonOrder"), DB.FieldAsString("Weight")});
  // NULL reads as an empty string, the text 0100 keeps its zero, and 1e20 comes back as 1E20,
  // without a plus sign.
  const std::vector<std::vector<std::string>> Expected = {
    {"CaseController", "Case controllers", "3", "1.5"},
    {"Thermostat", "Thermostats", "10", ""},
    {"0100", "", "-2", "1E20"},
  };
  EXPECT_EQ(Rows, Expected);
  EXPECT_EQ(DB.FieldCount(), 4);
  EXPECT_EQ(DB.FieldName(2), "ButtonOrder");
}

TEST_F(FDConnectionObjectsTest, ReleasingTheMemoryClosesTheRecordSetAndTheNextTableReadsAgain)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("ELProductTypes");
  ASSERT_FALSE(DB.Eof());
  DB.ReleaseMemory();
  EXPECT_TRUE(DB.Eof());
  EXPECT_THROW(DB.FieldAsString("ProductTypeName"), ESQLiteError);
  DB.OpenTable("ELProductTypes");
  ASSERT_FALSE(DB.Eof());
  EXPECT_EQ(DB.FieldAsString("ProductTypeName"), "CaseController");
  TFDConnectionObjects Missing(FFolder.File("Missing.db3"));
  // Releasing with nothing open does not raise; the missing file shows up when a table is opened.
  Missing.ReleaseMemory();
  EXPECT_THROW(Missing.OpenTable("ELProductTypes"), ESQLiteError);
}

TEST_F(FDConnectionObjectsTest, FieldsByNameIgnoringCase)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("elproducttypes");
  EXPECT_EQ(DB.FieldAsString("PRODUCTTYPENAME"), "CaseController");
  EXPECT_EQ(DB.FieldAsString("buttonorder"), "3");
  EXPECT_EQ(DB.IndexOfField("buttonorder"), 2);
  EXPECT_EQ(DB.FieldAsString(DB.IndexOfField("DISPLAYNAMEPLURAL")), "Case controllers");
}

TEST_F(FDConnectionObjectsTest, MissingFieldAndReadingPastTheEndRaise)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("ELProductTypes");
  EXPECT_THROW(DB.FieldAsString("Controller"), ESQLiteError);
  // A reader that finds its fields once reads a missing one at -1, which raises the same way.
  EXPECT_EQ(DB.IndexOfField("Controller"), -1);
  EXPECT_THROW(DB.FieldAsString(-1), ESQLiteError);
  while (!DB.Eof())
    DB.Next();
  EXPECT_THROW(DB.FieldAsString("ProductTypeName"), ESQLiteError);
  // Next at the end does not raise and stays at the end.
  DB.Next();
  EXPECT_TRUE(DB.Eof());
}

TEST_F(FDConnectionObjectsTest, MissingTableRaisesAndClosesThePreviousRecordSet)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("ELProductTypes");
  EXPECT_THROW(DB.OpenTable("CaseController_CodeNumbers"), ESQLiteError);
  // No row or column of ELProductTypes may survive the failed open, or a caller that goes on would
  // read the wrong table.
  EXPECT_TRUE(DB.Eof());
  EXPECT_EQ(DB.FieldCount(), 0);
}

TEST_F(FDConnectionObjectsTest, TableNamesFromContentAreOneQuotedName)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("Odd \"quoted\" name");
  EXPECT_EQ(DB.FieldAsString("A"), "odd");

  // A name that would end the statement and start another one names no table.
  EXPECT_THROW(DB.OpenTable("KeepMe; DROP TABLE KeepMe; --"), ESQLiteError);
  // The quote in this name would close a quoted identifier if it were not escaped. Reading KeepMe
  // afterwards shows that the DROP did not run.
  EXPECT_THROW(DB.OpenTable("KeepMe\"; DROP TABLE KeepMe; --"), ESQLiteError);
  DB.OpenTable("KeepMe");
  EXPECT_EQ(DB.FieldAsString("A"), "kept");
}

TEST_F(FDConnectionObjectsTest, InvalidUtf8IsReadAsWindows1252)
{
  TFDConnectionObjects DB(FFile);
  DB.OpenTable("Texts");
  // 0xFE is "þ" in Windows-1252; the valid "é" stays, the lone 0xE9 becomes "é".
  EXPECT_EQ(DB.FieldAsString("A"), "Ca\xC3\xBE A");
  EXPECT_EQ(DB.FieldAsString("B"), "\xC3\xA9\xC3\xA9");
}

TEST(FDConnectionObjectsFileTest, MissingFileRaisesFromEveryQueryAndIsNotCreated)
{
  TTempFolder Folder;
  const std::string File = Folder.File("ACDataDB.db3");
  TFDConnectionObjects DB(File);
  EXPECT_THROW(DB.OpenTable("cfSolenoidValve"), ESQLiteError);
  EXPECT_THROW(DB.OpenTable("cfSolenoidValve"), ESQLiteError);
  EXPECT_TRUE(DB.Eof());
  EXPECT_FALSE(std::filesystem::exists(File));
  EXPECT_TRUE(std::filesystem::is_empty(Folder.Path()));
}

TEST(FDConnectionObjectsFileTest, FileThatIsNoDatabaseRaisesOnQuery)
{
  TTempFolder Folder;
  const std::string File = Folder.File("SSDataDB.db3");
  WriteFileBytes(File, "not a database, only text that is long enough to fill a header.........");
  TFDConnectionObjects DB(File);
  // Any SQLite database has sqlite_master, so the error comes from the file's content and not from
  // an unknown table name.
  EXPECT_THROW(DB.OpenTable("sqlite_master"), ESQLiteError);
}

// A type table defined as a view without end: walking it stops at the work a database of this size
// can need, with an error naming the file, and the next table reads whole again.
TEST_F(FDConnectionObjectsTest, AnEndlessViewStopsAtTheWorkLimit)
{
  // This adds the view to the tables made by SetUp, which the last walk still reads. The recursion
  // has no end condition: N yields 1, 2, 3 and so on.
  MakeTestDatabase(FFile, "CREATE VIEW Endless AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N) "
                          "SELECT I FROM N;");
  TFDConnectionObjects DB(FFile);
  int Rows = 0;
  try {
    for (DB.OpenTable("Endless"); !DB.Eof(); DB.Next())
      ++Rows;
    FAIL() << "the view ended after " << Rows << " rows";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_INTERRUPT);
    EXPECT_NE(std::string(Error.what()).find("\"" + FFile + "\""), std::string::npos) << Error.what();
  }
  // Rows are handed out while the view is still running, so the limit strikes during the walk and
  // not in OpenTable.
  EXPECT_GT(Rows, 1000);
  EXPECT_TRUE(DB.Eof());
  Rows = 0;
  for (DB.OpenTable("ELProductTypes"); !DB.Eof(); DB.Next())
    ++Rows;
  EXPECT_EQ(Rows, 3);
}

TEST(UnreadableDatabaseReasonTest, OnlyADatabaseWithAReadableSchemaPasses)
{
  TTempFolder Folder;
  const std::string File = Folder.File("ELDataDB.db3");
  MakeTestDatabase(File, ELSQL);
  EXPECT_EQ(UnreadableDatabaseReason(File), "");
  // A database without tables is still a database.
  const std::string Bare = Folder.File("Bare.db3");
  MakeTestDatabase(Bare, "PRAGMA user_version = 1;");
  EXPECT_EQ(UnreadableDatabaseReason(Bare), "");

  WriteFileBytes(File, "");
  EXPECT_EQ(UnreadableDatabaseReason(File), "the file is empty");
  WriteFileBytes(File, std::string(2048, 'x'));
  EXPECT_NE(UnreadableDatabaseReason(File), "");
  // Nothing is created or changed by the check.
  EXPECT_EQ(ReadFileBytes(File), std::string(2048, 'x'));
}

// A file its user may not read: the reason says so, not that the engine could not open it.
TEST(UnreadableDatabaseReasonDeathTest, AFileThatCannotBeReadSaysWhy)
{
  TTempFolder Folder;
  const std::string File = Folder.File("ELDataDB.db3");
  MakeTestDatabase(File, ELSQL);
  ::chmod(File.c_str(), 0);
  // Mode 0 does not stop a superuser from reading, so the check has to run as an ordinary user. It
  // does so in a child process, which must exit with code 1 and give the reason on its error
  // output.
  EXPECT_EXIT(TellAnOrdinaryUser([&] { return UnreadableDatabaseReason(File); }), testing::ExitedWithCode(1),
              "^Permission denied$");
}

TEST(UnreadableDatabaseReasonTest, ATableTheEngineFindsDamagedMakesTheFileUnreadable)
{
  TTempFolder Folder;
  const std::string File = Folder.File("ELDataDB.db3");
  MakeTestDatabase(File, ELSQL);
  DamageTablePages(File);
  const std::string Reason = UnreadableDatabaseReason(File);
  EXPECT_NE(Reason.find("\"ELProductTypes\""), std::string::npos) << Reason;
  EXPECT_NE(Reason.find(sqlite3_errstr(SQLITE_CORRUPT)), std::string::npos) << Reason;

  // A long text goes on overflow pages, which only reading the value reaches: the table's own page
  // (page 2) is intact, the text's second page (page 4) points to a page beyond the file.
  MakeTestDatabase(Folder.File("Long.db3"), "CREATE TABLE T (A TEXT); INSERT INTO T VALUES (printf('%.20000c', 'x'));");
  std::string Bytes = ReadFileBytes(Folder.File("Long.db3"));
  const std::size_t PageSize = DatabasePageSize(Bytes);
  // More than five pages means that page 4 exists and has a successor in the chain, so the bytes
  // replaced below are a live link.
  ASSERT_GT(Bytes.size(), 5 * PageSize);
  // Pages count from 1, so page 4 starts at 3 * PageSize. An overflow page begins with the
  // four-byte number of the next one; four 0x7F bytes make it 2139062143, and the file keeps its
  // length.
  Bytes.replace(3 * PageSize, 4, 4, '\x7F');
  WriteFileBytes(Folder.File("Long.db3"), Bytes);
  EXPECT_NE(UnreadableDatabaseReason(Folder.File("Long.db3")).find("\"T\""), std::string::npos);

  // A table that fails for another reason is left to the readers, as a missing one is.
  MakeTestDatabase(
    Folder.File("Module.db3"),
    "CREATE TABLE A (B TEXT); PRAGMA writable_schema = ON;"
    "INSERT INTO sqlite_master VALUES ('table', 'V', 'V', 0, 'CREATE VIRTUAL TABLE V USING nowhere(x)');");
  // Writing the schema row directly gets past CREATE VIRTUAL TABLE, which would fail for an
  // unknown module. Reading V then fails, but not because of damage, so the file still counts as
  // readable.
  EXPECT_EQ(UnreadableDatabaseReason(Folder.File("Module.db3")), "");
}

struct TUtf8Case
{
  // Becomes the end of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* Name;
  std::string Text;
  std::string Expected;
};

// Valid sequences stay as they are, and each byte outside one is read as Windows-1252. In
// AboveUnicode, F4 becomes C3 B4, 90 has no character there and becomes U+0090 (C2 90), and each
// 80 becomes the euro sign, E2 82 AC. Literals are split before "cd" because c and d are hex
// digits and would be taken into the escape.
const TUtf8Case Utf8Cases[] = {
  {"Ascii", "abc", "abc"},
  {"ValidTwoThreeFourBytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
  {"LoneContinuationByte", "a\x80z",
   "a\xE2\x82\xAC"
   "z"},
  {"TruncatedSequenceAtTheEnd", "a\xE2\x82", "a\xC3\xA2\xE2\x80\x9A"},
  {"OverlongSlash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
  {"Surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},
  {"AboveUnicode", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xE2\x82\xAC\xE2\x82\xAC"},
  {"ValidStretchesAroundBrokenBytes",
   "ab\xFF\xC3\xA9\x80"
   "cd",
   "ab\xC3\xBF\xC3\xA9\xE2\x82\xAC"
   "cd"},
};

class ValidUtf8TextTest : public ::testing::TestWithParam<TUtf8Case>
{
};

TEST_P(ValidUtf8TextTest, Text) { EXPECT_EQ(ValidUtf8Text(GetParam().Text), GetParam().Expected); }

INSTANTIATE_TEST_SUITE_P(Table, ValidUtf8TextTest, ::testing::ValuesIn(Utf8Cases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace

}  // namespace trellisor
