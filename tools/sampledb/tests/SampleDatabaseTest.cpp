/*
 * Builds small databases from inline scripts in a temporary folder and checks what is on disk
 * afterwards. A script that runs must yield a complete database in place of an earlier one. A
 * script that fails must raise ESampleDatabaseError with a message that places the failure, and
 * the old file must stay the same byte for byte. After either outcome no ".part" file may remain
 * beside the target. The line numbering of statements is also tested on its own.
 */
#include "sampledb/SampleDatabase.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>

namespace trellisor {

namespace {

// Opens the file afresh for each count, so it sees what reached the disk. A missing table throws
// ESQLiteError, which the replacement test relies on.
int RowCount(const std::string& DatabaseFile, const std::string& Table)
{
  TSQLiteDatabase Database(DatabaseFile, SQLITE_OPEN_READONLY);
  TSQLiteStatement Count(Database.Handle(), "select count(*) from " + QuoteIdentifier(Table));
  EXPECT_TRUE(Count.Step());
  return sqlite3_column_int(Count.Handle(), 0);
}

// The script mixes cases that splitting at semicolons would get wrong: two statements on one line,
// a semicolon inside a text, and comments at both ends.
TEST(SampleDatabaseTest, RunsEveryStatementIntoANewDatabase)
{
  TTempFolder Folder;
  const std::string Target = Folder.File("Out.db3");
  MakeSampleDatabase("-- two tables\n"
                     "begin transaction;\n"
                     "create table A (X INTEGER); insert into A values (1), (2);\n"
                     "create table \"B C\" (Y TEXT);\n"
                     "insert into \"B C\" values ('semicolon; inside');\n"
                     "commit transaction;\n"
                     "/* trailing comment */\n",
                     "two.sql", Target);
  EXPECT_EQ(RowCount(Target, "A"), 2);
  EXPECT_EQ(RowCount(Target, "B C"), 1);
  EXPECT_FALSE(FileExists(Target + ".part"));
}

TEST(SampleDatabaseTest, ABuildReplacesTheOldDatabaseWhole)
{
  TTempFolder Folder;
  const std::string Target = Folder.File("Out.db3");
  MakeSampleDatabase("create table Old (X INTEGER);", "old.sql", Target);
  MakeSampleDatabase("create table New (X INTEGER); insert into New values (7);", "new.sql", Target);
  EXPECT_EQ(RowCount(Target, "New"), 1);
  // The old table must be gone: had the second script run into the existing file, Old would still
  // be there.
  EXPECT_THROW(RowCount(Target, "Old"), ESQLiteError);
}

struct TFailingScript
{
  const char* Name;
  const char* Script;
  // Looked for as a part of the exception's text, so wording around it may change.
  const char* Message;
};

const TFailingScript FailingScripts[] = {
  {"UnknownTable", "create table A (X INTEGER);\n\n-- the third statement fails\n  insert into B values (1);\n",
   "bad.sql:4: no such table: B"},
  {"SyntaxErrorAfterBlockComment", "create table A (X);\n/* two\n   lines */ insert into A valuez (1);",
   "bad.sql:3: near \"valuez\": syntax error"},
  {"OpenTransaction", "begin transaction;\ncreate table A (X);\n", "bad.sql: the script leaves a transaction open"},
};

class SampleDatabaseFailureTest : public ::testing::TestWithParam<TFailingScript>
{
};

TEST_P(SampleDatabaseFailureTest, NamesScriptAndLineAndKeepsTheOldDatabase)
{
  TTempFolder Folder;
  const std::string Target = Folder.File("Out.db3");
  MakeSampleDatabase("create table Old (X INTEGER);", "old.sql", Target);
  // Taken before the failing build, as the comparison below is on raw bytes.
  const std::string Before = ReadFileBytes(Target);
  try {
    MakeSampleDatabase(GetParam().Script, "bad.sql", Target);
    FAIL() << "the script ran";
  } catch (const ESampleDatabaseError& E) {
    EXPECT_NE(std::string(E.what()).find(GetParam().Message), std::string::npos) << E.what();
  }
  EXPECT_EQ(ReadFileBytes(Target), Before);
  EXPECT_FALSE(FileExists(Target + ".part"));
}

INSTANTIATE_TEST_SUITE_P(Scripts, SampleDatabaseFailureTest, ::testing::ValuesIn(FailingScripts),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(SampleDatabaseTest, AMissingScriptIsNamed)
{
  TTempFolder Folder;
  try {
    MakeSampleDatabaseFromFile(Folder.File("missing.sql"), Folder.File("Out.db3"));
    FAIL() << "a missing script built a database";
  } catch (const ESampleDatabaseError& E) {
    EXPECT_NE(std::string(E.what()).find("missing.sql"), std::string::npos) << E.what();
  }
  EXPECT_FALSE(std::filesystem::exists(Folder.File("Out.db3")));
}

TEST(SampleDatabaseTest, StatementLineSkipsBlanksAndComments)
{
  const std::string Text = "a;\n\n  -- note; still a comment\n/* block\n*/ b;\n-- only a comment";
  struct TCase
  {
    std::size_t Offset;
    int Line;
  };
  const TCase Cases[] = {{0, 1}, {2, 5}, {Text.find("b;") + 2, 6}, {Text.size(), 6}};
  for (const TCase& Case : Cases)
    EXPECT_EQ(StatementLine(Text, Case.Offset), Case.Line) << "offset " << Case.Offset;
}

}  // namespace

}  // namespace trellisor
