/*
 * Runs the SQLite connection handler and the database, statement and transaction classes beneath
 * it against real files in a temporary folder. A test makes a file, then sets SQL text, opens a
 * query and walks rows and record sets, or collects rows for a bulk insert and commits them. A
 * handler keeps one SQL text and one current record set, so helpers that query also replace what
 * the test was reading. The tests fix which failures are answered by false, -1 or a default and
 * which by an exception, and that a failed bulk insert leaves neither rows nor an open
 * transaction.
 */
#include "foundation/database/SQLiteConnectionHandler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sqlite3.h>
#include <thread>
#include <unistd.h>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

class SQLiteHandlerTest : public ::testing::Test
{
protected:
  // mkdtemp writes the unique name over the X characters in place, which is why it gets the
  // string's own buffer. A failed assertion here skips the test body.
  void SetUp() override
  {
    std::string Template = (fs::temp_directory_path() / "trellisor-sqlite-XXXXXX").string();
    ASSERT_NE(mkdtemp(Template.data()), nullptr);
    FDir = Template;
  }
  // The handlers of derived fixtures are members and still open at this point; Linux and other
  // POSIX systems let an open file be removed.
  void TearDown() override { fs::remove_all(FDir); }

  std::string Path(const std::string& Name) const { return FDir + "/" + Name; }

  // Creates File and runs Script in it through a handler of its own.
  static void MakeDatabase(const std::string& File, const std::string& Script, const std::string& Password = "")
  {
    // The handler goes out of scope at the end, so the file is closed before the test opens it
    // again. A failed assertion leaves this helper but not the test that called it.
    TSQLiteConnectionHandler Handler(File, true, Password);
    ASSERT_TRUE(Handler.Initialized());
    Handler.SetSQLText(Script);
    Handler.ExecSQL();
  }

  // Gives fewer than Count bytes when the file is shorter, and none when it cannot be read, so
  // comparing with a full header then fails instead of reading padding.
  static std::string FirstBytes(const std::string& File, std::size_t Count)
  {
    std::ifstream In(File, std::ios::binary);
    std::string Bytes(Count, '\0');
    In.read(Bytes.data(), static_cast<std::streamsize>(Count));
    Bytes.resize(static_cast<std::size_t>(In.gcount()));
    return Bytes;
  }

  // Replaces the SQL and the current record set of the handler. The count query gives exactly one
  // row, even for an empty table, so it is read without a check for data.
  static int RowCount(TSQLiteConnectionHandler& Handler, const std::string& Table)
  {
    Handler.ClearSQL();
    Handler.AddSQL("SELECT count(*) AS N FROM " + QuoteIdentifier(Table) + ";");
    EXPECT_TRUE(Handler.OpenQuery());
    return Handler.IntField("N", -1);
  }

  std::string FDir;
};

// A small table with every storage class and NULLs in every column.
const char* const ItemsScript =
  "CREATE TABLE Items (ID INTEGER, Name TEXT, Value REAL, Flag INTEGER, Mark TEXT, Picture BLOB);\n"
  "INSERT INTO Items VALUES (1, 'Valve', 2.5, 1, ' X ', X'FFD8FFE000104A464946');\n"
  "INSERT INTO Items VALUES (2, NULL, NULL, 0, 'y', NULL);\n"
  "INSERT INTO Items VALUES (3, '12', 3.5, NULL, '', X'89504E470D0A1A0A0000');\n"
  "INSERT INTO Items VALUES (4, 'abc', -2.5, 2, NULL, X'00');\n";

// ---- opening --------------------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, MissingFileWithoutCreateStaysUnopenedAndCreatesNothing)
{
  const std::string File = Path("missing.db3");
  TSQLiteConnectionHandler Handler(File, false, "");
  EXPECT_FALSE(Handler.Initialized());
  EXPECT_EQ(Handler.OpenError(), "There is no database file \"" + File + "\"");
  EXPECT_FALSE(fs::exists(File));
  // Minus one tells an unopened handler from a new database, whose version is 0.
  EXPECT_EQ(Handler.DatabaseVersion(), -1);
  Handler.AddSQL("SELECT 1;");
  // A query on an unopened handler answers false; it does not raise as the reading calls do.
  EXPECT_FALSE(Handler.OpenQuery());
  Handler.SetDatabaseVersion(7);  // does nothing
  EXPECT_FALSE(fs::exists(File));
}

TEST_F(SQLiteHandlerTest, ReadsOnAnUnopenedHandlerRaiseAClearError)
{
  TSQLiteConnectionHandler Handler(Path("missing.db3"), false, "");
  // The error must carry the reason kept from opening, so that a caller who ignored Initialized
  // still learns that the file was missing.
  try {
    Handler.HasData();
    FAIL() << "HasData raised nothing";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_MISUSE);
    EXPECT_NE(std::string(Error.what()).find("is not open: There is no database file"), std::string::npos)
      << Error.what();
  }
  EXPECT_THROW(Handler.IntField("ID", 0), ESQLiteError);
  EXPECT_THROW(Handler.TextField("ID", ""), ESQLiteError);
  EXPECT_THROW(Handler.FloatField(0, 0.0), ESQLiteError);
  EXPECT_THROW(Handler.NextData(), ESQLiteError);
  EXPECT_THROW(Handler.FieldCount(), ESQLiteError);
  EXPECT_THROW(Handler.ExecSQL(), ESQLiteError);
  EXPECT_THROW(Handler.StartTransaction(1, "INSERT INTO T VALUES (:A)"), ESQLiteError);
}

TEST_F(SQLiteHandlerTest, MissingFileWithCreateMakesANewDatabaseOfVersionZero)
{
  const std::string File = Path("new.db3");
  {
    // Closed at the end of the block, so the version read by Reopened comes from the file.
    TSQLiteConnectionHandler Handler(File, true, "");
    EXPECT_TRUE(Handler.Initialized());
    EXPECT_EQ(Handler.OpenError(), "");
    EXPECT_TRUE(fs::exists(File));
    EXPECT_EQ(Handler.DatabaseVersion(), 0);
    Handler.SetDatabaseVersion(34);
    EXPECT_EQ(Handler.DatabaseVersion(), 34);
  }
  TSQLiteConnectionHandler Reopened(File, false, "");
  EXPECT_TRUE(Reopened.Initialized());
  EXPECT_EQ(Reopened.DatabaseVersion(), 34);
}

TEST_F(SQLiteHandlerTest, FilesThatAreNoReadableDatabaseLeaveTheHandlerUnopened)
{
  const std::string Text = Path("notes.db3");
  std::ofstream(Text) << "These are notes, not a database, and long enough to fill a header.\n";
  const std::string Garbage = Path("garbage.db3");
  {
    std::ofstream Out(Garbage, std::ios::binary);
    // A fixed pattern of bytes: 11, 48, 85 and so on, repeating after 256, so the first bytes are
    // no SQLite header.
    for (int I = 0; I < 4096; ++I)
      Out.put(static_cast<char>((I * 37 + 11) & 0xFF));
  }
  const std::string Folder = Path("folder.db3");
  fs::create_directory(Folder);

  struct TCase
  {
    std::string File;
    bool CreateDB;
    std::string Reason;
  };
  // A folder is refused in two ways: without create the handler finds no database file there, with
  // create the engine itself fails to open it. The other files exist, so both modes reach the same
  // engine error.
  const TCase Cases[] = {{Text, false, "file is not a database"},
                         {Text, true, "file is not a database"},
                         {Garbage, false, "file is not a database"},
                         {Garbage, true, "file is not a database"},
                         {Folder, false, "There is no database file \"" + Folder + "\""},
                         {Folder, true, "unable to open database file"}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.File + (Case.CreateDB ? " with create" : " without create"));
    TSQLiteConnectionHandler Handler(Case.File, Case.CreateDB, "");
    EXPECT_FALSE(Handler.Initialized());
    EXPECT_EQ(Handler.OpenError(), Case.Reason);
    EXPECT_EQ(Handler.DatabaseVersion(), -1);
    Handler.AddSQL("SELECT count(*) FROM sqlite_master;");
    EXPECT_FALSE(Handler.OpenQuery());
  }
  // Opening with create must not have turned the text into a database.
  EXPECT_EQ(FirstBytes(Text, 5), "These");
}

TEST_F(SQLiteHandlerTest, AFileWithoutReadPermissionLeavesTheHandlerUnopened)
{
  if (geteuid() == 0)
    GTEST_SKIP() << "file permissions do not bind the super-user";
  const std::string File = Path("locked.db3");
  MakeDatabase(File, "CREATE TABLE T (A INTEGER);");
  // The folder keeps its rights, so TearDown can still remove the file.
  fs::permissions(File, fs::perms::none);
  TSQLiteConnectionHandler Handler(File, false, "");
  EXPECT_FALSE(Handler.Initialized());
  EXPECT_EQ(Handler.DatabaseVersion(), -1);
}

TEST_F(SQLiteHandlerTest, DatabaseExistsWantsAFileAndFollowsLinks)
{
  const std::string File = Path("plain.db3");
  std::ofstream(File) << "x";
  fs::create_symlink(File, Path("link.db3"));
  // A link counts by its target: this one leads nowhere and is no database, while the one above
  // leads to a plain file and is one, although that file holds just "x". The content is not looked
  // at.
  fs::create_symlink(Path("nowhere.db3"), Path("dangling.db3"));
  fs::create_directory(Path("dir.db3"));
  EXPECT_TRUE(TSQLiteConnectionHandler::DatabaseExists(File));
  EXPECT_TRUE(TSQLiteConnectionHandler::DatabaseExists(Path("link.db3")));
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(Path("dangling.db3")));
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(Path("dir.db3")));
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(Path("nowhere.db3")));
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(""));
}

// ---- passwords ------------------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, APasswordEnciphersTheFileAndIsNeededToOpenIt)
{
  const std::string File = Path("secret.db3");
  MakeDatabase(File, "CREATE TABLE Secrets (Name TEXT); INSERT INTO Secrets VALUES ('plain words');", "Correct horse");

  // The length is given because the header ends in a NUL, which a plain C string would drop;
  // against 15 characters the check would pass even for a clear file.
  EXPECT_NE(FirstBytes(File, 16), std::string("SQLite format 3\0", 16));
  std::ifstream In(File, std::ios::binary);
  const std::string Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  EXPECT_EQ(Content.find("plain words"), std::string::npos);

  // No password, one that differs in case alone and a wrong one. A wrong key leaves pages that do
  // not decipher, so the engine reports the same error as for a file that is no database.
  for (const std::string& Wrong : {std::string(), std::string("correct horse"), std::string("x")}) {
    SCOPED_TRACE("password '" + Wrong + "'");
    TSQLiteConnectionHandler Handler(File, false, Wrong);
    EXPECT_FALSE(Handler.Initialized());
    EXPECT_EQ(Handler.OpenError(), "file is not a database");
    EXPECT_EQ(Handler.DatabaseVersion(), -1);
    EXPECT_FALSE(Handler.GetTable("Secrets"));
  }

  TSQLiteConnectionHandler Handler(File, false, "Correct horse");
  ASSERT_TRUE(Handler.Initialized());
  EXPECT_EQ(Handler.DatabaseVersion(), 0);
  ASSERT_TRUE(Handler.GetTable("Secrets"));
  ASSERT_TRUE(Handler.HasData());
  EXPECT_EQ(Handler.TextField("Name", ""), "plain words");
}

TEST_F(SQLiteHandlerTest, ADatabaseWithoutPasswordOpensOnlyWithAnEmptyOne)
{
  const std::string File = Path("open.db3");
  MakeDatabase(File, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (5);");
  EXPECT_EQ(FirstBytes(File, 16), std::string("SQLite format 3\0", 16));

  TSQLiteConnectionHandler Plain(File, false, "");
  ASSERT_TRUE(Plain.Initialized());
  EXPECT_EQ(RowCount(Plain, "T"), 1);

  // A password keys the connection, and the unenciphered pages do not decipher with it.
  TSQLiteConnectionHandler Keyed(File, false, "secret");
  EXPECT_FALSE(Keyed.Initialized());
}

// ---- locks and work limits ------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, ConnectionsWaitForALockHeldElsewhereBeforeTheyFail)
{
  const std::string File = Path("busy.db3");
  MakeDatabase(File, "CREATE TABLE T (A INTEGER);");
  TSQLiteConnectionHandler Handler(File, false, "");
  Handler.SetSQLText("PRAGMA busy_timeout;");
  ASSERT_TRUE(Handler.OpenQuery());
  EXPECT_EQ(Handler.FieldStrValue(0), "5000");
  EXPECT_EQ(SQLiteBusyTimeoutMs, 5000);
}

// A database that defines the table a reader asks for as a view without end: counting its rows,
// and walking them, stop at the work a database of that size can need.
TEST_F(SQLiteHandlerTest, AnEndlessViewStopsAtTheWorkLimit)
{
  const std::string File = Path("endless.db3");
  // The view carries the name a reader asks for and has no condition to stop its recursion. Small
  // is an ordinary table with which the handler is tried after the limit has struck.
  MakeDatabase(File, "CREATE TABLE Small (A INTEGER); INSERT INTO Small VALUES (1), (2);"
                     "CREATE VIEW Items AS WITH RECURSIVE N(ID) AS (SELECT 1 UNION ALL SELECT ID + 1 FROM N) "
                     "SELECT ID FROM N;");
  TSQLiteConnectionHandler Handler(File, false, "");
  // Opening succeeds because the recursion hands out its rows one at a time; the count is what has
  // to run to an end that does not exist.
  ASSERT_TRUE(Handler.GetTable("Items"));
  try {
    Handler.RecordCount();
    FAIL() << "no error";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_INTERRUPT);
    EXPECT_NE(std::string(Error.what()).find("took more work than reading a database of this size can need"),
              std::string::npos)
      << Error.what();
  }

  // Each query starts with the whole allowance; the walk ends with the error, not with the rows.
  ASSERT_TRUE(Handler.GetTable("Items"));
  int Rows = 0;
  EXPECT_THROW(
    {
      for (; Handler.HasData(); Handler.NextData())
        ++Rows;
    },
    ESQLiteError);
  // A good number of rows comes before the stop, which an allowance already used up by the count
  // above would not give.
  EXPECT_GT(Rows, 1000);
  // The error closed the record set: asking again answers false and does not raise again.
  EXPECT_FALSE(Handler.HasData());

  ASSERT_TRUE(Handler.GetTable("Small"));
  EXPECT_EQ(Handler.RecordCount(), 2);
}

TEST_F(SQLiteHandlerTest, TheWorkLimitStopsAStatementAndCanBeLifted)
{
  TSQLiteDatabase Database(Path("limit.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  const char* const Endless = "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N) SELECT count(*) FROM N;";
  Database.LimitWork(100000);
  TSQLiteStatement Statement(Database.Handle(), Endless);
  try {
    Statement.Step();
    FAIL() << "no error";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_INTERRUPT);
  }
  EXPECT_TRUE(Database.WorkLimitReached());

  // Zero lifts the limit and also clears the mark that it was reached.
  Database.LimitWork(0);
  EXPECT_FALSE(Database.WorkLimitReached());
  // The same recursion with an end: 99999 still adds 100000, which adds nothing more, so the count
  // is 100000.
  TSQLiteStatement Finite(Database.Handle(), "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                                             "WHERE I < 100000) SELECT count(*) FROM N;");
  ASSERT_TRUE(Finite.Step());
  EXPECT_EQ(Finite.ColumnInt64(0), 100000);
}

// ---- statements -----------------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, StatementsBindAndReadTypedValues)
{
  TSQLiteDatabase Database(Path("typed.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // Parameters are numbered from 1 and columns from 0, so the value bound at 2 is read back at 1.
  TSQLiteStatement Statement(Database.Handle(), "SELECT ?1 AS N, ?2 AS I, ?3 AS F, ?4 AS E, ?5 AS T, x'00FF' AS B;");
  EXPECT_EQ(Statement.BindParameterCount(), 5);
  EXPECT_EQ(Statement.ColumnCount(), 6);
  Statement.BindNull(1);
  // One past 2 to the 53rd, negated: a double cannot hold it, so it would come back changed if a
  // step on the way went through floating point.
  Statement.BindInt64(2, -9007199254740993);
  Statement.BindDouble(3, 2.5);
  // A default string_view has a null pointer, which SQLite would bind as NULL if it were passed on
  // as it is; the column must still be an empty text.
  Statement.BindText(4, std::string_view());
  const std::string Text = "Grüße";
  Statement.BindText(5, Text);
  try {
    // The statement has five parameters, so 6 is out of range. The failure leaves the five
    // bindings in place for the step below.
    Statement.BindInt64(6, 1);
    FAIL() << "no error";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_RANGE);
  }
  ASSERT_TRUE(Statement.Step());
  EXPECT_EQ(Statement.ColumnName(0), "N");
  EXPECT_EQ(Statement.ColumnType(0), SQLITE_NULL);
  EXPECT_TRUE(Statement.Column(0).IsNull());
  EXPECT_EQ(Statement.ColumnType(1), SQLITE_INTEGER);
  EXPECT_EQ(Statement.ColumnInt64(1), -9007199254740993);
  EXPECT_EQ(Statement.ColumnDouble(2), 2.5);
  EXPECT_EQ(Statement.ColumnType(3), SQLITE_TEXT);  // an empty text is no NULL
  EXPECT_EQ(Statement.ColumnText(3), "");
  EXPECT_EQ(Statement.ColumnText(4), Text);
  EXPECT_EQ(Statement.ColumnType(5), SQLITE_BLOB);
  EXPECT_EQ(Statement.ColumnBlob(5), std::string_view("\x00\xFF", 2));
  EXPECT_FALSE(Statement.Step());
  EXPECT_EQ(Statement.SQL(), "SELECT ?1 AS N, ?2 AS I, ?3 AS F, ?4 AS E, ?5 AS T, x'00FF' AS B;");
  EXPECT_EQ(TSQLiteStatement().SQL(), "");
}

TEST_F(SQLiteHandlerTest, BoundTextIsReadAtTheStepUnlessCopied)
{
  TSQLiteDatabase Database(Path("bind.db3"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  TSQLiteStatement Statement(Database.Handle(), "SELECT ?1, ?2;");
  // Borrowed is bound by reference, so it must live and keep its buffer until the step. Replacing
  // one character changes that buffer without moving it.
  std::string Borrowed = "first";
  std::string Copied = "first";
  Statement.BindText(1, Borrowed);
  Statement.BindText(2, Copied, TSQLiteStatement::bmCopy);
  // Changed in place between bind and step: only the borrowed text shows the change.
  Borrowed[0] = 'F';
  Copied[0] = 'F';
  ASSERT_TRUE(Statement.Step());
  EXPECT_EQ(Statement.ColumnText(0), "First");
  EXPECT_EQ(Statement.ColumnText(1), "first");
}

// ---- threads --------------------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, EngineRunsInMultiThreadModeAndHandlersWorkOnWorkerThreads)
{
  // Mode 2 lets threads run at the same time as long as no connection is used by two of them at
  // once; hence each worker opens its own handler.
  EXPECT_EQ(sqlite3_threadsafe(), 2);
  // One element per worker, read after both have been joined, so no lock is needed.
  int Sums[2] = {0, 0};
  auto Work = [this, &Sums](int Which) {
    const std::string File = Path("thread" + std::to_string(Which) + ".db3");
    TSQLiteConnectionHandler Handler(File, true, Which == 0 ? "" : "pw");
    Handler.StartTransaction(100, "INSERT INTO T VALUES (:A)");
    for (int Row = 0; Row < 100; ++Row) {
      Handler.InitParamCnt();
      // Worker 0 stores 0 to 99, which add up to 4950; worker 1 stores 1 to 100, which add up to
      // 5050.
      Handler.AddIntValue(Row + Which, Row);
    }
    Handler.CommitTransaction();
    if (Handler.GetTable("T"))
      for (; Handler.HasData(); Handler.NextData())
        Sums[Which] += Handler.IntField("A", 0);
  };
  // The tables are there before the threads start; opening with create in the workers then finds
  // existing files.
  for (int Which = 0; Which < 2; ++Which)
    MakeDatabase(Path("thread" + std::to_string(Which) + ".db3"), "CREATE TABLE T (A INTEGER);",
                 Which == 0 ? "" : "pw");
  std::thread First(Work, 0);
  std::thread Second(Work, 1);
  First.join();
  Second.join();
  EXPECT_EQ(Sums[0], 4950);
  EXPECT_EQ(Sums[1], 5050);
}

// ---- reading fields -------------------------------------------------------------------------------

class SQLiteItemsTest : public SQLiteHandlerTest
{
protected:
  // The base makes the folder, so it comes first. The test starts with Items open at its first
  // row.
  void SetUp() override
  {
    SQLiteHandlerTest::SetUp();
    MakeDatabase(Path("items.db3"), ItemsScript);
    FHandler = std::make_unique<TSQLiteConnectionHandler>(Path("items.db3"), false, "");
    ASSERT_TRUE(FHandler->GetTable("Items"));
  }
  // Moves to the row with the given ID.
  void GoTo(int ID)
  {
    // The walk below goes forward, so the query is opened anew for each call and a row before the
    // current one can be reached too.
    ASSERT_TRUE(FHandler->GetTable("Items"));
    while (FHandler->HasData() && FHandler->IntField("ID", -1) != ID)
      FHandler->NextData();
    ASSERT_TRUE(FHandler->HasData()) << "no row " << ID;
  }
  std::unique_ptr<TSQLiteConnectionHandler> FHandler;
};

TEST_F(SQLiteItemsTest, ReadersGiveValuesAndDefaultsForNullAndMissingFields)
{
  struct TCase
  {
    int ID;
    std::string Field;
    int Int;
    double Float;
    std::string Text;
    bool IsNull;
  };
  // Defaults are -7, -7.5 and "none".
  const TCase Cases[] = {
    {1, "ID", 1, 1.0, "1", false},         {1, "Value", 2, 2.5, "2.5", false},
    {1, "Flag", 1, 1.0, "1", false},       {2, "Name", -7, -7.5, "none", true},
    {2, "Value", -7, -7.5, "none", true},  {3, "Flag", -7, -7.5, "none", true},
    {3, "Name", 12, 12.0, "12", false},    {3, "Value", 4, 3.5, "3.5", false},
    {4, "Value", -2, -2.5, "-2.5", false}, {1, "NoSuchField", -7, -7.5, "none", true},
    {4, "Mark", -7, -7.5, "none", true},
  };
  // Halves round to the even neighbour: 2.5 reads as 2, 3.5 as 4 and -2.5 as -2, while the float
  // and text readers keep the fraction. The text '12' converts to a number.
  for (const TCase& Case : Cases) {
    SCOPED_TRACE("row " + std::to_string(Case.ID) + " field " + Case.Field);
    GoTo(Case.ID);
    EXPECT_EQ(FHandler->IntField(Case.Field, -7), Case.Int);
    EXPECT_DOUBLE_EQ(FHandler->FloatField(Case.Field, -7.5), Case.Float);
    EXPECT_EQ(FHandler->TextField(Case.Field, "none"), Case.Text);
    EXPECT_EQ(FHandler->FieldIsNull(Case.Field), Case.IsNull);
    // The same read by position, as a reader of many rows does.
    const int Position = FHandler->FieldIndex(Case.Field);
    // For NoSuchField the position is -1, and these readers answer it with the default, unlike
    // FieldStrValue, which raises for it.
    EXPECT_EQ(FHandler->IntField(Position, -7), Case.Int);
    EXPECT_DOUBLE_EQ(FHandler->FloatField(Position, -7.5), Case.Float);
    EXPECT_EQ(FHandler->TextField(Position, "none"), Case.Text);
  }
}

TEST_F(SQLiteItemsTest, FieldNamesAreMatchedWithoutRegardToCase)
{
  GoTo(1);
  EXPECT_EQ(FHandler->IntField("id", 0), 1);
  EXPECT_EQ(FHandler->TextField("NAME", ""), "Valve");
  EXPECT_DOUBLE_EQ(FHandler->FloatField("vAlUe", 0), 2.5);
  // Out of column order and repeated, so the lookup cannot lean on the order of the last row.
  EXPECT_EQ(FHandler->TextField("name", ""), "Valve");
  EXPECT_EQ(FHandler->IntField("Id", 0), 1);
}

TEST_F(SQLiteItemsTest, NamesOfEqualLengthThatDifferInOneCharacterFindTheirOwnColumns)
{
  // For each length from 1 to 20, pairs of columns whose names differ in the first, a middle or the
  // last character only.
  struct TVariant
  {
    char Base;
    char Changed;
  };
  // Three letter pairs, so that the names of one length stay distinct even at length 1, where
  // first, middle and last are the same character.
  const TVariant Variants[] = {{'a', 'x'}, {'b', 'y'}, {'c', 'z'}};
  std::string Select;
  std::vector<std::string> Names;
  for (std::size_t Length = 1; Length <= 20; ++Length)
    for (std::size_t V = 0; V < 3; ++V) {
      // At length 5 the positions are 0, 2 and 4, giving aaaaa and xaaaa, bbbbb and bbybb, ccccc
      // and ccccz.
      const std::size_t Differs = V == 0 ? 0 : V == 1 ? Length / 2 : Length - 1;
      std::string First(Length, Variants[V].Base);
      std::string Second = First;
      Second[Differs] = Variants[V].Changed;
      for (const std::string& Name : {First, Second}) {
        // Each column holds its own number as its value, so a lookup that strays shows which
        // column it hit. Twenty lengths with three pairs make 120 columns.
        Select += (Names.empty() ? "SELECT " : ", ") + std::to_string(Names.size()) + " AS \"" + Name + "\"";
        Names.push_back(Name);
      }
    }
  FHandler->ClearSQL();
  FHandler->AddSQL(Select + ";");
  ASSERT_TRUE(FHandler->OpenQuery());
  // The second read of the first name meets the second name as the next column in order.
  for (std::size_t Pair = 0; Pair < Names.size(); Pair += 2)
    for (const std::size_t Column : {Pair, Pair, Pair + 1})
      EXPECT_EQ(FHandler->IntField(Names[Column], -1), static_cast<int>(Column)) << Names[Column];
}

TEST_F(SQLiteItemsTest, TextThatIsNoNumberRaisesAConversionError)
{
  GoTo(4);
  // The default is for NULL and missing fields; a text that is present but no number is an error
  // and is not replaced by it.
  EXPECT_THROW(FHandler->IntField("Name", 0), EConvertError);
  EXPECT_THROW(FHandler->FloatField("Name", 0), EConvertError);
  EXPECT_EQ(FHandler->TextField("Name", ""), "abc");
}

TEST_F(SQLiteItemsTest, BoolFieldIsTrueForNonZero)
{
  // Row 4 holds 2, so a value need not be 1 to count as true; the NULL in row 3 reads as false.
  const std::pair<int, bool> Cases[] = {{1, true}, {2, false}, {3, false}, {4, true}};
  for (const auto& [ID, Expected] : Cases) {
    SCOPED_TRACE("row " + std::to_string(ID));
    GoTo(ID);
    EXPECT_EQ(FHandler->BoolField("Flag"), Expected);
  }
  EXPECT_FALSE(FHandler->BoolField("NoSuchField"));
}

TEST_F(SQLiteItemsTest, XFieldIsTrueForATrimmedXOfEitherCase)
{
  // Row 1 holds " X ", row 2 "y", row 3 "", row 4 NULL.
  const std::pair<int, bool> Cases[] = {{1, true}, {2, false}, {3, false}, {4, false}};
  for (const auto& [ID, Expected] : Cases) {
    SCOPED_TRACE("row " + std::to_string(ID));
    GoTo(ID);
    EXPECT_EQ(FHandler->xField("Mark"), Expected);
  }
  FHandler->ClearSQL();
  // Trimming takes away control characters as well as blanks, here a tab and a line feed, and what
  // is left must be a single letter.
  FHandler->AddSQL("SELECT 'x' AS Lower, 'xx' AS Double, '\tX\n' AS Controls;");
  ASSERT_TRUE(FHandler->OpenQuery());
  EXPECT_TRUE(FHandler->xField("Lower"));
  EXPECT_FALSE(FHandler->xField("Double"));
  EXPECT_TRUE(FHandler->xField("Controls"));
}

TEST_F(SQLiteItemsTest, FieldListsAndPositions)
{
  GoTo(1);
  ASSERT_EQ(FHandler->FieldCount(), 6);
  EXPECT_EQ(FHandler->FieldFullName(0), "ID");
  EXPECT_EQ(FHandler->FieldFullName(5), "Picture");
  EXPECT_EQ(FHandler->FieldStrValue(2), "2.5");
  // Six fields have positions 0 to 5. Both calls raise outside that range, where FieldIndex
  // answers -1 for a name it does not find.
  EXPECT_THROW(FHandler->FieldFullName(6), ESQLiteError);
  EXPECT_THROW(FHandler->FieldStrValue(-1), ESQLiteError);
  EXPECT_EQ(FHandler->FieldIndex("value"), 2);
  EXPECT_EQ(FHandler->FieldIndex("Values"), -1);

  TStringList Names;
  Names.Add("left over");
  FHandler->FieldNamesToStringList(Names);
  EXPECT_EQ(Names.DelimitedText(), "ID,Name,Value,Flag,Mark,Picture");

  GoTo(2);
  TStringList Values;
  FHandler->FieldsToStringList(Values);
  ASSERT_EQ(Values.Count(), 6);
  EXPECT_EQ(Values[0], "2");
  // The NULL name of row 2 becomes an empty text, so the values keep their positions.
  EXPECT_EQ(Values[1], "");
  EXPECT_EQ(Values[3], "0");
  EXPECT_EQ(Values[4], "y");
  EXPECT_EQ(FHandler->RecordCount(), 4);
}

TEST_F(SQLiteItemsTest, StreamFieldGivesTheBytesAndWantsAnExistingField)
{
  GoTo(4);
  EXPECT_EQ(FHandler->StreamField("Picture"), std::vector<std::uint8_t>{0x00});
  GoTo(2);
  // A NULL gives no bytes, but a missing field raises, where the readers that take a default would
  // answer with it.
  EXPECT_TRUE(FHandler->StreamField("Picture").empty());
  try {
    FHandler->StreamField("Photo");
    FAIL() << "no error for a missing field";
  } catch (const ESQLiteError& Error) {
    EXPECT_STREQ(Error.what(), "Field 'Photo' not found");
  }
}

TEST_F(SQLiteItemsTest, ImagesTakeTheEncodedBytesAndTheirFormat)
{
  GoTo(1);
  TEncodedImage Image;
  FHandler->GetJPEGImage(Image, "Picture");
  EXPECT_EQ(Image.Format(), ifJPEG);
  EXPECT_EQ(Image.Bytes(), (std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'}));
  // Bytes of another format are no JPEG picture.
  TEncodedImage Png;
  // The field holds JPEG bytes; the refusal leaves the image empty, and the same object takes the
  // PNG picture of row 3 afterwards.
  EXPECT_THROW(FHandler->GetPNGImage(Png, "Picture"), EInvalidGraphic);
  EXPECT_TRUE(Png.Empty());

  GoTo(3);
  FHandler->GetPNGImage(Png, "Picture");
  EXPECT_EQ(Png.Format(), ifPNG);
  // Eight bytes of PNG signature and two more: the format is told from the start of the data, and
  // the rest need not be a picture that decodes.
  EXPECT_EQ(Png.Bytes().size(), 10u);

  // A NULL field leaves the image as it was.
  GoTo(2);
  FHandler->GetJPEGImage(Image, "Picture");
  // A missing field is treated like a NULL here; StreamField raises for one.
  FHandler->GetJPEGImage(Image, "NoSuchField");
  EXPECT_EQ(Image.Format(), ifJPEG);
  EXPECT_EQ(Image.Bytes().size(), 10u);
}

TEST_F(SQLiteItemsTest, TheFirstOfTwoEquallyNamedColumnsAnswers)
{
  FHandler->ClearSQL();
  FHandler->AddSQL("SELECT 1 AS A, 2 AS B, 3 AS a;");
  ASSERT_TRUE(FHandler->OpenQuery());
  // The second round begins after a read of the last name, so the answers must not depend on which
  // field was read before.
  for (int Round = 0; Round < 2; ++Round) {
    EXPECT_EQ(FHandler->IntField("A", 0), 1);
    EXPECT_EQ(FHandler->IntField("B", 0), 2);
    EXPECT_EQ(FHandler->IntField("a", 0), 1);
  }
}

TEST_F(SQLiteItemsTest, IntegersOutsideThe32BitRangeRaise)
{
  FHandler->ClearSQL();
  // The largest int is 2147483647, so Big and the real 1e10 do not fit, while Least is the
  // smallest value that does.
  FHandler->AddSQL("SELECT 3000000000 AS Big, -2147483648 AS Least, 1e10 AS Real;");
  ASSERT_TRUE(FHandler->OpenQuery());
  EXPECT_THROW(FHandler->IntField("Big", 0), EConvertError);
  EXPECT_EQ(FHandler->IntField("Least", 0), -2147483647 - 1);
  EXPECT_THROW(FHandler->IntField("Real", 0), EConvertError);
  EXPECT_DOUBLE_EQ(FHandler->FloatField("Big", 0), 3e9);
}

// ---- record sets ----------------------------------------------------------------------------------

TEST_F(SQLiteItemsTest, TwoSelectLinesAreReadAsTwoRecordSets)
{
  FHandler->ClearSQL();
  FHandler->AddSQL("SELECT ID FROM Items WHERE ID <= 2 ORDER BY ID;");
  FHandler->AddSQL("SELECT Name AS Label FROM Items WHERE ID >= 3 ORDER BY ID;");
  ASSERT_TRUE(FHandler->OpenQuery());
  std::vector<int> First;
  for (; FHandler->HasData(); FHandler->NextData())
    First.push_back(FHandler->IntField("ID", -1));
  // Each line is a statement with its own fields; this call drops the first record set and runs on
  // to the next.
  FHandler->NextRecordSet();
  std::vector<std::string> Second;
  for (; FHandler->HasData(); FHandler->NextData())
    Second.push_back(FHandler->TextField("Label", "?"));
  EXPECT_EQ(First, (std::vector<int>{1, 2}));
  EXPECT_EQ(Second, (std::vector<std::string>{"12", "abc"}));
  EXPECT_EQ(FHandler->FieldCount(), 1);
  // ID belongs to the first record set and is unknown in this one, so the default comes back.
  EXPECT_EQ(FHandler->IntField("ID", -1), -1);

  // Past the last statement no record set is open.
  FHandler->NextRecordSet();
  EXPECT_FALSE(FHandler->HasData());
  EXPECT_EQ(FHandler->FieldCount(), 0);
}

TEST_F(SQLiteItemsTest, StatementsWithoutRecordSetRunOnTheWay)
{
  FHandler->SetSQLText("SELECT count(*) AS N FROM Items;\r\n"
                       "UPDATE Items SET Name = 'changed' WHERE ID = 1;\r\n"
                       "SELECT Name FROM Items WHERE ID = 1;");
  ASSERT_TRUE(FHandler->OpenQuery());
  EXPECT_EQ(FHandler->IntField("N", 0), 4);
  // Runs the UPDATE, which has no record set, and stops at the SELECT after it; that one already
  // sees the new name.
  FHandler->NextRecordSet();
  ASSERT_TRUE(FHandler->HasData());
  EXPECT_EQ(FHandler->TextField("Name", ""), "changed");
}

TEST_F(SQLiteItemsTest, AnEmptyRecordSetHasFieldsButNoRows)
{
  FHandler->ClearSQL();
  FHandler->AddSQL("SELECT * FROM Items WHERE ID > 100;");
  FHandler->AddSQL("SELECT 5 AS Five;");
  ASSERT_TRUE(FHandler->OpenQuery());
  EXPECT_FALSE(FHandler->HasData());
  // The fields are known from the statement itself, so they are there without a row; reading one
  // gives the default and does not raise.
  EXPECT_EQ(FHandler->FieldCount(), 6);
  EXPECT_EQ(FHandler->RecordCount(), 0);
  EXPECT_EQ(FHandler->IntField("ID", -1), -1);
  EXPECT_TRUE(FHandler->FieldIsNull("ID"));
  FHandler->NextData();  // at the end: stays there
  EXPECT_FALSE(FHandler->HasData());
  FHandler->NextRecordSet();
  EXPECT_EQ(FHandler->IntField("Five", 0), 5);
}

TEST_F(SQLiteItemsTest, OpenQueryAnswersFalseOnErrorsAndLaterStatementsRaiseWhenReached)
{
  // An empty text, a misspelt word, an unknown table and a bare comment: none of them yields a
  // record set, and OpenQuery tells the caller by false alone.
  for (const std::string& Bad :
       {std::string(), std::string("SELEC 1;"), std::string("SELECT * FROM NoTable;"), std::string("-- nothing")}) {
    SCOPED_TRACE("'" + Bad + "'");
    FHandler->SetSQLText(Bad);
    EXPECT_FALSE(FHandler->OpenQuery());
    EXPECT_FALSE(FHandler->HasData());
  }
  // The first statement is opened without looking at the second, so the unknown table shows when
  // NextRecordSet gets there. After that no record set is open.
  FHandler->SetSQLText("SELECT 1 AS One;\nSELECT * FROM NoTable;");
  ASSERT_TRUE(FHandler->OpenQuery());
  EXPECT_EQ(FHandler->IntField("One", 0), 1);
  EXPECT_THROW(FHandler->NextRecordSet(), ESQLiteError);
  EXPECT_FALSE(FHandler->HasData());
}

TEST_F(SQLiteItemsTest, GetTableQuotesTheTableName)
{
  EXPECT_EQ(FHandler->SQLText(), "SELECT * FROM \"Items\";\r\n");
  // In quotes the whole argument is a single table name, which does not exist; the DROP inside it
  // is not run.
  EXPECT_FALSE(FHandler->GetTable("Items; DROP TABLE Items"));
  EXPECT_EQ(RowCount(*FHandler, "Items"), 4);
}

TEST_F(SQLiteItemsTest, DatabaseVersionLeavesTheQueryAlone)
{
  FHandler->ClearSQL();
  FHandler->AddSQL("SELECT ID FROM Items ORDER BY ID;");
  ASSERT_TRUE(FHandler->OpenQuery());
  FHandler->NextData();
  // Written while the query stands on its second row: setting the version must touch neither the
  // record set nor the SQL lines.
  FHandler->SetDatabaseVersion(12);
  EXPECT_EQ(FHandler->DatabaseVersion(), 12);
  EXPECT_EQ(FHandler->IntField("ID", 0), 2);
  EXPECT_EQ(FHandler->SQL().Count(), 1);
}

// ---- executing ------------------------------------------------------------------------------------

TEST_F(SQLiteHandlerTest, ExecSQLRunsABatchAndPassesErrorsOn)
{
  TSQLiteConnectionHandler Handler(Path("exec.db3"), true, "");
  Handler.AddSQL("CREATE TABLE T (A INTEGER);");
  Handler.AddSQL("INSERT INTO T VALUES (1); INSERT INTO T VALUES (2);");
  Handler.ExecSQL();
  EXPECT_EQ(RowCount(Handler, "T"), 2);

  Handler.SetSQLText("INSERT INTO T VALUES (3);\nINSERT INTO Missing VALUES (4);");
  try {
    Handler.ExecSQL();
    FAIL() << "no error";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_ERROR);
    EXPECT_NE(std::string(Error.what()).find("no such table: Missing"), std::string::npos);
  }
  // Outside a transaction each statement stands on its own.
  EXPECT_EQ(RowCount(Handler, "T"), 3);
}

TEST_F(SQLiteHandlerTest, AWriterMeetingAnotherWritersLockFailsAsItBeginsAndWritesNothing)
{
  const std::string File = Path("locked.db3");
  MakeDatabase(File, "CREATE TABLE T (A INTEGER); INSERT INTO T VALUES (1);");
  TSQLiteDatabase Holder(File, SQLITE_OPEN_READWRITE);
  // IMMEDIATE takes the write lock at once, so the other connections meet it without Holder having
  // written anything.
  Holder.Exec("BEGIN IMMEDIATE;");

  // A short wait instead of the default keeps the test quick; the failure after the wait is the same.
  TSQLiteDatabase Writer(File, SQLITE_OPEN_READWRITE);
  Writer.SetBusyTimeout(20);
  try {
    TSQLiteTransaction Transaction(Writer);
    FAIL() << "the transaction began under another writer's lock";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_BUSY);
  }
  EXPECT_FALSE(Writer.InTransaction());

  // The bulk insert fails as it starts, not when its rows are inserted.
  TSQLiteConnectionHandler Handler(File, false, "");
  ASSERT_TRUE(Handler.Initialized()) << Handler.OpenError();
  Handler.SetBusyTimeout(20);
  try {
    Handler.StartTransaction(1, "INSERT INTO T VALUES (:A);");
    FAIL() << "the bulk insert began under another writer's lock";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_BUSY);
  }
  EXPECT_THROW(Handler.CommitTransaction(), ESQLiteError);

  Holder.Exec("ROLLBACK;");
  EXPECT_EQ(RowCount(Handler, "T"), 1);
  Handler.StartTransaction(1, "INSERT INTO T VALUES (:A);");
  // Without InitParamCnt the running index starts at the first parameter after StartTransaction.
  Handler.AddIntValue(2, 0);
  Handler.CommitTransaction();
  EXPECT_EQ(RowCount(Handler, "T"), 2);
}

TEST_F(SQLiteHandlerTest, AFailingScriptLeavesNoTransactionOfItsOwnOpen)
{
  TSQLiteConnectionHandler Handler(Path("script.db3"), true, "");
  Handler.SetSQLText("CREATE TABLE T (A INTEGER);");
  Handler.ExecSQL();
  Handler.SetSQLText("begin transaction;\nINSERT INTO T VALUES (1);\nINSERT INTO Nope VALUES (2);\n"
                     "commit transaction;");
  // The third statement fails before the commit is reached, so the handler has to roll back the
  // transaction that the script began; the insert goes with it, while T was made earlier and
  // stays.
  EXPECT_THROW(Handler.ExecSQL(), ESQLiteError);
  EXPECT_EQ(RowCount(Handler, "T"), 0);
  // With a transaction still open this would fail: transactions do not nest.
  Handler.SetSQLText("begin transaction; commit transaction;");
  EXPECT_NO_THROW(Handler.ExecSQL());
}

// ---- bulk insert ----------------------------------------------------------------------------------

class SQLiteBulkTest : public SQLiteHandlerTest
{
protected:
  void SetUp() override
  {
    SQLiteHandlerTest::SetUp();
    FHandler = std::make_unique<TSQLiteConnectionHandler>(Path("bulk.db3"), true, "");
    ASSERT_TRUE(FHandler->Initialized());
    // The columns have no types, so SQLite converts nothing on storing and the tests see a value
    // in the type it was added with.
    FHandler->SetSQLText("CREATE TABLE T (C0, C1, C2, C3, C4, C5);");
    FHandler->ExecSQL();
  }
  // Column values of row Row in the order of the table, "NULL" for NULL.
  std::vector<std::string> Row(int RowID)
  {
    // In a table whose rows were only added, rowid counts from 1, so the first row stored is row
    // 1.
    FHandler->SetSQLText("SELECT * FROM T WHERE rowid = " + std::to_string(RowID) + ";");
    EXPECT_TRUE(FHandler->OpenQuery());
    std::vector<std::string> Values;
    for (int I = 0; I < FHandler->FieldCount(); ++I) {
      const std::string Name = FHandler->FieldFullName(I);
      // NULL is asked for first, because TextField with an empty default would show it like an
      // empty text.
      Values.push_back(FHandler->FieldIsNull(Name) ? "NULL" : FHandler->TextField(Name, ""));
    }
    return Values;
  }
  static constexpr const char* InsertSix = "INSERT INTO T VALUES (:C0, :C1, :C2, :C3, :C4, :C5)";
  std::unique_ptr<TSQLiteConnectionHandler> FHandler;
};

TEST_F(SQLiteBulkTest, RowsRoundTripWithTheirTypes)
{
  // The number of rows is fixed here; values are then given row by row with a row index from 0,
  // and nothing is stored for good until the commit.
  FHandler->StartTransaction(2, InsertSix);
  for (int R = 0; R < 2; ++R) {
    // Sets the running index back to the first parameter. Without it the second row would go on at
    // the seventh parameter and raise.
    FHandler->InitParamCnt();
    FHandler->AddIntValue(10 + R, R);
    FHandler->AddTextValue("Row " + std::to_string(R), R);
    FHandler->AddFloatValue(0.25 * (R + 1), R);
    FHandler->AddIntValue(-R, R);
    FHandler->AddTextValue("äöü", R);
    FHandler->AddFloatValue(1e20, R);
  }
  FHandler->CommitTransaction();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"10", "Row 0", "0.25", "0", "äöü", "1E20"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"11", "Row 1", "0.5", "-1", "äöü", "1E20"}));
  EXPECT_EQ(FHandler->DatabaseVersion(), 0);
}

TEST_F(SQLiteBulkTest, NullRulesOfTheAddingOperations)
{
  struct TCase
  {
    std::string Name;
    std::function<void(TSQLiteConnectionHandler&)> Add;
    std::string Stored;
  };
  // AddLimMaxValue keeps a value below its limit and AddLimMinValue one above it; a value equal to
  // the limit becomes NULL. A NaN limit switches the rule off, so 7 and -3 are stored. Blank text
  // becomes NULL, but blanks around other text are kept.
  const TCase Cases[] = {
    {"blank text", [](TSQLiteConnectionHandler& H) { H.AddTextValue("   ", 0); }, "NULL"},
    {"empty text", [](TSQLiteConnectionHandler& H) { H.AddTextValue("", 0); }, "NULL"},
    {"control text", [](TSQLiteConnectionHandler& H) { H.AddTextValue(" \t\r\n", 0); }, "NULL"},
    {"padded text", [](TSQLiteConnectionHandler& H) { H.AddTextValue("  a  ", 0); }, "  a  "},
    {"max equal", [](TSQLiteConnectionHandler& H) { H.AddLimMaxValue(5, 5, 0); }, "NULL"},
    {"max above", [](TSQLiteConnectionHandler& H) { H.AddLimMaxValue(6, 5, 0); }, "NULL"},
    {"max below", [](TSQLiteConnectionHandler& H) { H.AddLimMaxValue(4.9, 5, 0); }, "4.9"},
    {"max NaN limit", [](TSQLiteConnectionHandler& H) { H.AddLimMaxValue(7, NaN, 0); }, "7"},
    {"min equal", [](TSQLiteConnectionHandler& H) { H.AddLimMinValue(0, 0, 0); }, "NULL"},
    {"min below", [](TSQLiteConnectionHandler& H) { H.AddLimMinValue(-1, 0, 0); }, "NULL"},
    {"min above", [](TSQLiteConnectionHandler& H) { H.AddLimMinValue(0.1, 0, 0); }, "0.1"},
    {"min NaN limit", [](TSQLiteConnectionHandler& H) { H.AddLimMinValue(-3, NaN, 0); }, "-3"},
    // The engine stores a NaN as NULL.
    {"float NaN", [](TSQLiteConnectionHandler& H) { H.AddFloatValue(NaN, 0); }, "NULL"},
    {"max NaN value", [](TSQLiteConnectionHandler& H) { H.AddLimMaxValue(NaN, 5, 0); }, "NULL"},
  };
  // Each case commits one row, so the number of the case is also the rowid to read back.
  int RowID = 0;
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    FHandler->StartTransaction(1, InsertSix);
    FHandler->InitParamCnt();
    FHandler->AddIntValue(1, 0);
    Case.Add(*FHandler);
    // The operation took exactly one position: the next value lands in C2.
    FHandler->AddIntValue(3, 0);
    FHandler->CommitTransaction();
    EXPECT_EQ(Row(++RowID), (std::vector<std::string>{"1", Case.Stored, "3", "NULL", "NULL", "NULL"}));
  }
}

TEST_F(SQLiteBulkTest, RunningIndexAndExplicitParameters)
{
  FHandler->StartTransaction(2, InsertSix);
  for (int R = 0; R < 2; ++R) {
    FHandler->InitParamCnt();
    FHandler->AddIntValue(R, R);
    // The running index goes from 1 to 3 here; the text below names parameter 5 itself; one more
    // empty value takes the index to 4, where the last call stores 4.
    FHandler->AddEmptyFloatValues(2);
    FHandler->AddTextValue("x", 5, R);  // explicit: the running index stays at 3
    FHandler->AddEmptyIntValues(1);
    FHandler->AddIntValue(4, R);
  }
  // Row 1 gets C2 afterwards; unset parameters of a row stay NULL.
  FHandler->AddIntValue(22, 2, 1);
  FHandler->CommitTransaction();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"0", "NULL", "NULL", "NULL", "4", "x"}));
  EXPECT_EQ(Row(2), (std::vector<std::string>{"1", "NULL", "22", "NULL", "4", "x"}));
}

TEST_F(SQLiteBulkTest, OutOfRangeParametersAndRowsRaise)
{
  // Two parameters and one row. The calls below miss in turn: a third parameter, row 1 and
  // parameter -1.
  FHandler->StartTransaction(1, "INSERT INTO T (C0, C1) VALUES (:A, :B)");
  FHandler->InitParamCnt();
  FHandler->AddIntValue(1, 0);
  FHandler->AddIntValue(2, 0);
  EXPECT_THROW(FHandler->AddIntValue(3, 0), ESQLiteError);
  EXPECT_THROW(FHandler->AddIntValue(3, 0, 1), ESQLiteError);
  EXPECT_THROW(FHandler->AddTextValue("a", -1, 0), ESQLiteError);
  FHandler->InitParamCnt();
  // Three empty values do not fit two parameters. As the commit shows, the failed calls left the
  // values 1 and 2 in place.
  EXPECT_THROW(FHandler->AddEmptyFloatValues(3), ESQLiteError);
  FHandler->CommitTransaction();
  EXPECT_EQ(Row(1), (std::vector<std::string>{"1", "2", "NULL", "NULL", "NULL", "NULL"}));
  // Without a bulk insert under way there is nothing to add to or commit.
  EXPECT_THROW(FHandler->AddIntValue(1, 0), ESQLiteError);
  EXPECT_THROW(FHandler->CommitTransaction(), ESQLiteError);
}

TEST_F(SQLiteBulkTest, AFailingBulkInsertStoresNoRowAndRaises)
{
  FHandler->SetSQLText("CREATE TABLE Strict (ID INTEGER NOT NULL UNIQUE, Name TEXT);");
  FHandler->ExecSQL();
  FHandler->StartTransaction(4, "INSERT INTO Strict VALUES (:ID, :Name)");
  // The third row repeats the 2 and breaks the UNIQUE rule; the two good rows before it must go as
  // well, so the table ends up empty.
  const int IDs[] = {1, 2, 2, 4};
  for (int R = 0; R < 4; ++R) {
    FHandler->InitParamCnt();
    FHandler->AddIntValue(IDs[R], R);
    FHandler->AddTextValue("n", R);
  }
  try {
    FHandler->CommitTransaction();
    FAIL() << "no error";
  } catch (const ESQLiteError& Error) {
    EXPECT_EQ(Error.ErrorCode(), SQLITE_CONSTRAINT);
    EXPECT_NE(std::string(Error.what()).find("UNIQUE"), std::string::npos);
  }
  EXPECT_EQ(RowCount(*FHandler, "Strict"), 0);

  // The transaction is gone: the next bulk insert works.
  FHandler->StartTransaction(1, "INSERT INTO Strict VALUES (:ID, :Name)");
  FHandler->InitParamCnt();
  FHandler->AddIntValue(9, 0);
  FHandler->CommitTransaction();
  EXPECT_EQ(RowCount(*FHandler, "Strict"), 1);
}

TEST_F(SQLiteBulkTest, AnInsertThatDoesNotPrepareRaisesAndLeavesNoTransaction)
{
  EXPECT_THROW(FHandler->StartTransaction(1, "INSERT INTO Missing VALUES (:A)"), ESQLiteError);
  // One parameter for a table of six columns: the error comes when the insert is prepared, before
  // values are added.
  EXPECT_THROW(FHandler->StartTransaction(1, "INSERT INTO T VALUES (:A)"), ESQLiteError);
  EXPECT_THROW(FHandler->StartTransaction(1, "  "), ESQLiteError);
  FHandler->SetSQLText("begin transaction; commit transaction;");
  EXPECT_NO_THROW(FHandler->ExecSQL());
}

TEST_F(SQLiteBulkTest, AHandlerDestroyedMidInsertStoresNothing)
{
  FHandler->StartTransaction(1, InsertSix);
  FHandler->InitParamCnt();
  FHandler->AddIntValue(1, 0);
  // Destroying the handler drops the collected row and whatever transaction it had; there is no
  // commit on the way out.
  FHandler.reset();
  TSQLiteConnectionHandler Reader(Path("bulk.db3"), false, "");
  EXPECT_EQ(RowCount(Reader, "T"), 0);
}

// ---- table creation -------------------------------------------------------------------------------

TEST(SQLiteFieldDefinitions, ColumnLinesQuoteNamesAndEndTheStatement)
{
  TFieldDefinitionList Definitions;
  Definitions.AddField("ID", "INTEGER");
  Definitions.AddField("Name \"quoted\"", "TEXT");
  TStringList Lines;
  Definitions.AddToStrings(Lines);
  ASSERT_EQ(Lines.Count(), 2);
  // The comma or the closing bracket depends on the position in the list: the last column ends the
  // CREATE TABLE statement, so the lines are complete as they stand.
  EXPECT_EQ(Lines[0], "  \"ID\" INTEGER,");
  // A quote inside a name is doubled, which is how SQL writes it within a quoted name.
  EXPECT_EQ(Lines[1], "  \"Name \"\"quoted\"\"\" TEXT);");
  EXPECT_EQ(QuoteIdentifier("a\"b"), "\"a\"\"b\"");
}

TEST_F(SQLiteBulkTest, PrepareTableCreationCreatesTheTableAndPreparesItsInsert)
{
  // An existing table of the name is replaced.
  FHandler->SetSQLText("CREATE TABLE Products (Old INTEGER); INSERT INTO Products VALUES (1);");
  FHandler->ExecSQL();
  // Creates the table and starts the bulk insert of two rows in one go; the SQL then holds the
  // insert, with a parameter for each field in the order they were added.
  FHandler->PrepareTableCreation(
    "Products",
    [](TFieldDefinitionList& FieldDef) {
      FieldDef.AddField("ID", "INTEGER");
      FieldDef.AddField("Name", "TEXT");
    },
    2);
  EXPECT_EQ(FHandler->SQLText(), "insert into \"Products\" values (:P0, :P1)\r\n");
  for (int R = 0; R < 2; ++R) {
    FHandler->InitParamCnt();
    FHandler->AddIntValue(R + 1, R);
    FHandler->AddTextValue(R == 0 ? "First" : "Second", R);
  }
  // Commits the rows collected since PrepareTableCreation; the table itself exists already.
  FHandler->DoCreateTable();
  ASSERT_TRUE(FHandler->GetTable("Products"));
  TStringList Names;
  FHandler->FieldNamesToStringList(Names);
  EXPECT_EQ(Names.DelimitedText(), "ID,Name");
  EXPECT_EQ(FHandler->TextField("Name", ""), "First");
  FHandler->NextData();
  EXPECT_EQ(FHandler->IntField("ID", 0), 2);

  // The next table of a writer: the insert left in the SQL must not run again.
  FHandler->PrepareTableCreation(
    "Others", [](TFieldDefinitionList& FieldDef) { FieldDef.AddField("Code", "TEXT"); }, 1);
  FHandler->InitParamCnt();
  FHandler->AddTextValue("A1", 0);
  FHandler->DoCreateTable();
  EXPECT_EQ(RowCount(*FHandler, "Products"), 2);
  EXPECT_EQ(RowCount(*FHandler, "Others"), 1);
}

TEST_F(SQLiteHandlerTest, ATableCreatedInANewDatabaseReopensWithItsPassword)
{
  // The page size of an enciphered database is the cipher's: a table creation that set another one
  // made the new file unreadable with its own password.
  for (const std::string& Password : {std::string(), std::string("Correct horse")}) {
    SCOPED_TRACE("password '" + Password + "'");
    // A file for each round, so the second does not open the clear database of the first.
    const std::string File = Path(Password.empty() ? "plain.db3" : "keyed.db3");
    {
      TSQLiteConnectionHandler Writer(File, true, Password);
      ASSERT_TRUE(Writer.Initialized());
      Writer.PrepareTableCreation(
        "Products", [](TFieldDefinitionList& FieldDef) { FieldDef.AddField("Name", "TEXT"); }, 1);
      Writer.InitParamCnt();
      Writer.AddTextValue("plain words", 0);
      Writer.DoCreateTable();
    }
    const std::string Header = FirstBytes(File, 18);
    ASSERT_EQ(Header.size(), 18u);
    if (Password.empty()) {
      EXPECT_EQ(Header.substr(0, 16), std::string("SQLite format 3\0", 16));
      // The page size, stored big-endian at offset 16 of the header.
      EXPECT_EQ((static_cast<unsigned char>(Header[16]) << 8) | static_cast<unsigned char>(Header[17]), 1024);
    } else
      EXPECT_NE(Header.substr(0, 16), std::string("SQLite format 3\0", 16));

    TSQLiteConnectionHandler Reader(File, false, Password);
    ASSERT_TRUE(Reader.Initialized()) << Reader.OpenError();
    ASSERT_TRUE(Reader.GetTable("Products"));
    ASSERT_TRUE(Reader.HasData());
    EXPECT_EQ(Reader.TextField("Name", ""), "plain words");
  }
}

TEST_F(SQLiteBulkTest, ScriptTextWithoutDefinitionsFailsAndKeepsTheOldTable)
{
  FHandler->SetSQLText("CREATE TABLE Old (A INTEGER); INSERT INTO Old VALUES (1);");
  FHandler->ExecSQL();
  // The SQL still holds the lines above; they must not run again in front of the script.
  EXPECT_THROW(FHandler->PrepareTableCreation(
                 "Old", [](TFieldDefinitionList&) {}, 0),
               ESQLiteError);
  // The script stays in the SQL when it fails, which shows its exact text.
  const std::string Expected = "/* Disable Foreign Keys */\r\n"
                               "pragma foreign_keys = off;\r\n"
                               "/* Begin Transaction */\r\n"
                               "begin transaction;\r\n"
                               "\r\n"
                               "/* Database */\r\n"
                               "pragma auto_vacuum=0;\r\n"
                               "pragma encoding='UTF-8';\r\n"
                               "pragma page_size=1024;\r\n"
                               "\r\n"
                               "/* Drop table [main].[Old] */\r\n"
                               "drop table if exists [main].\"Old\";\r\n"
                               "\r\n"
                               "/* Table structure [main].[Old] */\r\n"
                               "CREATE TABLE [main].\"Old\" (\r\n"
                               "\r\n"
                               "/* Commit Transaction */\r\n"
                               "commit transaction;\r\n"
                               "\r\n"
                               "/* Enable Foreign Keys */\r\n"
                               "pragma foreign_keys = on;\r\n";
  // Without fields nothing closes the bracket after the table name, so the CREATE TABLE does not
  // parse and the script stops there.
  EXPECT_EQ(FHandler->SQLText(), Expected);
  // The drop ran inside the script's transaction, which was rolled back.
  EXPECT_EQ(RowCount(*FHandler, "Old"), 1);
}

TEST_F(SQLiteBulkTest, NamesCannotChangeWhatTheGeneratedSQLDoes)
{
  // The name holds what could end a quoted name, a bracketed name, a statement or a comment, with
  // a DROP behind it.
  const std::string Table = "Odd\"]; DROP TABLE T; -- */ drop table T; /*";
  FHandler->PrepareTableCreation(
    Table, [](TFieldDefinitionList& FieldDef) { FieldDef.AddField("Col\"; x", "INTEGER"); }, 1);
  FHandler->InitParamCnt();
  FHandler->AddIntValue(42, 0);
  FHandler->DoCreateTable();
  ASSERT_TRUE(FHandler->GetTable(Table));
  EXPECT_EQ(FHandler->FieldFullName(0), "Col\"; x");
  EXPECT_EQ(FHandler->IntField("Col\"; x", 0), 42);
  EXPECT_EQ(RowCount(*FHandler, "T"), 0);  // still there, and empty
}

TEST_F(SQLiteBulkTest, AFailingDoCreateTableLeavesTheNewTableEmpty)
{
  FHandler->PrepareTableCreation(
    "Checked", [](TFieldDefinitionList& FieldDef) { FieldDef.AddField("ID", "INTEGER NOT NULL"); }, 3);
  for (int R = 0; R < 3; ++R) {
    FHandler->InitParamCnt();
    // The last row leaves ID empty, which NOT NULL forbids.
    if (R == 2)
      FHandler->AddEmptyIntValues(1);
    else
      FHandler->AddIntValue(R, R);
  }
  EXPECT_THROW(FHandler->DoCreateTable(), ESQLiteError);
  // Zero rows and not an error: the table was created and committed by the preparation, and the
  // failed commit takes back the rows alone.
  EXPECT_EQ(RowCount(*FHandler, "Checked"), 0);
}

}  // namespace

}  // namespace trellisor
