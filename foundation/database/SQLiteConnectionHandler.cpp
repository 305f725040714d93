/*
 * Wraps the SQLite engine: classes own its handles and turn failing return codes into
 * ESQLiteError, and a connection handler runs SQL kept as lines in FSQL. To read, OpenQuery copies
 * those lines and runs the statements in turn until one has columns; that one becomes FCursor,
 * whose current row the field readers convert, and NextData or NextRecordSet moves on. To write,
 * ExecSQL runs a script, while StartTransaction sets up a table of values in memory that
 * CommitTransaction inserts. Both kinds of write close an open query first, and reads run under a
 * work limit that closing removes.
 */
#include "foundation/database/SQLiteConnectionHandler.h"

#include "platform/FloatCompare.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <utility>

namespace trellisor {

namespace {

// The handle's message describes its latest failed call, so it must be fetched before another call
// replaces it. Without a handle only the general text for the code is left.
std::string ErrorMessage(sqlite3* Db, int ErrorCode)
{
  return Db != nullptr ? sqlite3_errmsg(Db) : sqlite3_errstr(ErrorCode);
}

// Kept out of the readers, which stay small on the way every row takes.
[[noreturn, gnu::noinline, gnu::cold]] void RaiseNotAnInteger(const std::string& Text)
{
  throw EConvertError("'" + Text + "' is not a valid integer value");
}

// The leading bytes every file of the format starts with.
bool HasSignature(const std::vector<std::uint8_t>& Bytes, TImageFormat Format)
{
  static const std::uint8_t JPEGSignature[] = {0xFF, 0xD8, 0xFF};
  static const std::uint8_t PNGSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // Every format other than ifJPEG is held against the PNG signature; the callers in this file
  // pass ifJPEG or ifPNG.
  const std::uint8_t* Signature = Format == ifJPEG ? JPEGSignature : PNGSignature;
  const std::size_t Size = Format == ifJPEG ? sizeof(JPEGSignature) : sizeof(PNGSignature);
  // The size is tested first because std::equal reads Size bytes from Bytes, which may be shorter
  // or empty.
  return Bytes.size() >= Size && std::equal(Signature, Signature + Size, Bytes.begin());
}

// Whether two texts of equal length hold the same bytes. Column names are short, so they are
// compared as two overlapping words of the widest size that fits, never reading past either text.
template <class TWord>
TWord WordAt(const char* Text)
{
  // Copied with memcpy because a text may start at any address; reading through a cast pointer
  // would break the alignment and aliasing rules.
  TWord Word;
  std::memcpy(&Word, Text, sizeof Word);
  return Word;
}

// Compares the first and the last word of each text. Size must lie between one and two words:
// below that the reads leave the text, above it the middle goes unchecked.
template <class TWord>
bool SameWords(const char* A, const char* B, std::size_t Size)
{
  return WordAt<TWord>(A) == WordAt<TWord>(B) &&
         WordAt<TWord>(A + Size - sizeof(TWord)) == WordAt<TWord>(B + Size - sizeof(TWord));
}

bool SameBytes(std::string_view A, std::string_view B)
{
  const std::size_t Size = A.size();
  if (Size > 16)
    return std::memcmp(A.data(), B.data(), Size) == 0;
  // From 8 to 16 bytes two words cover the text, 11 bytes as 0 to 7 and 3 to 10. The narrower
  // words below work alike, down to 3 bytes as 0 to 1 and 1 to 2.
  if (Size >= 8)
    return SameWords<std::uint64_t>(A.data(), B.data(), Size);
  if (Size >= 4)
    return SameWords<std::uint32_t>(A.data(), B.data(), Size);
  if (Size >= 2)
    return SameWords<std::uint16_t>(A.data(), B.data(), Size);
  // Size 0 is settled first, since an empty text has no byte to look at.
  return Size == 0 || A[0] == B[0];
}

// A name written inside a /* */ comment of a script must not be able to end the comment.
std::string CommentSafe(const std::string& Name) { return StringReplace(Name, "*/", "* /", rfReplaceAll); }

}  // namespace

// ---- ESQLiteError ---------------------------------------------------------------------------------

ESQLiteError::ESQLiteError(const std::string& Message, int ErrorCode, int ExtendedErrorCode)
  : ETrellisorError(Message), FErrorCode(ErrorCode),
    FExtendedErrorCode(ExtendedErrorCode < 0 ? ErrorCode : ExtendedErrorCode)
{}

// The low byte of a result code is the primary code: the extended code 266 gives 266 & 0xFF = 10,
// which is SQLITE_IOERR. The extended code is taken from the handle when there is one.
ESQLiteError::ESQLiteError(sqlite3* Db, int ErrorCode)
  : ESQLiteError(ErrorMessage(Db, ErrorCode), ErrorCode & 0xFF,
                 Db != nullptr ? sqlite3_extended_errcode(Db) : ErrorCode)
{}

bool IsDamagedDatabaseError(const ESQLiteError& Error)
{
  // Masked again because the constructor that takes a message stores its code as given, possibly
  // an extended one.
  const int Code = Error.ErrorCode() & 0xFF;
  return Code == SQLITE_CORRUPT || Code == SQLITE_NOTADB || Code == SQLITE_IOERR;
}

// Doubling each quote inside the name keeps it from ending the identifier: a"b becomes "a""b".
std::string QuoteIdentifier(std::string_view Name)
{
  return "\"" + StringReplace(Name, "\"", "\"\"", rfReplaceAll) + "\"";
}

// ---- TSQLiteDatabase ------------------------------------------------------------------------------

void TSQLiteDatabase::TCloser::operator()(sqlite3* Db) const noexcept { sqlite3_close_v2(Db); }

TSQLiteDatabase::TSQLiteDatabase(const std::string& FileName, int Flags)
{
  sqlite3* Db = nullptr;
  // NOMUTEX is forced on and FULLMUTEX off whatever the caller passes, so the engine does not
  // serialise calls and one thread at a time may use the connection.
  const int Rc =
    sqlite3_open_v2(FileName.c_str(), &Db, (Flags | SQLITE_OPEN_NOMUTEX) & ~SQLITE_OPEN_FULLMUTEX, nullptr);
  // The engine hands out a handle even when opening fails; it carries the message and must be closed.
  FHandle.reset(Db);
  if (Rc != SQLITE_OK)
    throw ESQLiteError(Db, Rc);
  SetBusyTimeout(SQLiteBusyTimeoutMs);
  // Kept on the heap because LimitWork hands its address to the engine, and that address must
  // still hold after the database object has been moved.
  FWork = std::make_unique<TWorkMeter>();
}

void TSQLiteDatabase::SetBusyTimeout(int Milliseconds) { sqlite3_busy_timeout(Handle(), Milliseconds); }

// The key must be set before the first statement reads the file. A return of SQLITE_OK does not
// prove that the password fits; only a read shows that.
void TSQLiteDatabase::Key(std::string_view Password)
{
  const int Rc = sqlite3_key(Handle(), Password.data(), static_cast<int>(Password.size()));
  if (Rc != SQLITE_OK)
    throw ESQLiteError(Handle(), Rc);
}

// Runs the statements one after another and throws their rows away. Each is prepared only after
// the one before has run, so a statement can use a table created earlier in the same text. A
// failure raises and leaves the rest unrun.
void TSQLiteDatabase::Exec(std::string_view SQL)
{
  const char* Next = SQL.data();
  const char* const End = SQL.data() + SQL.size();
  while (Next < End) {
    const char* const Start = Next;
    // Preparing moves Next behind the statement just compiled. Blanks or a comment alone give no
    // statement, which the loop below passes over.
    TSQLiteStatement Statement(Handle(), std::string_view(Start, End - Start), &Next);
    while (Statement.IsValid() && Statement.Step()) {
    }
    // Without progress the same text would be prepared for ever.
    if (Next == Start)
      break;
  }
}

// The engine switches autocommit off at BEGIN and on again when the transaction ends.
bool TSQLiteDatabase::InTransaction() const { return sqlite3_get_autocommit(Handle()) == 0; }

void TSQLiteDatabase::Rollback() noexcept
{
  // Asked first because the engine ends a transaction by itself after some errors, and a second
  // rollback would only fail. The result is dropped, since this also runs from destructors.
  if (InTransaction())
    sqlite3_exec(Handle(), "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
}

namespace {
// Steps between two calls of the progress callback: rare enough to cost nothing measurable.
constexpr int WorkMeterInterval = 10000;
}  // namespace

// Called by the engine every WorkMeterInterval steps; a result other than 0 makes the running
// statement fail with SQLITE_INTERRUPT. The count moves in whole intervals: with a limit of 25000
// the calls see 10000, 20000 and 30000, and the third one stops the statement.
int TSQLiteDatabase::CountWork(void* Meter)
{
  auto* Work = static_cast<TWorkMeter*>(Meter);
  Work->Done += WorkMeterInterval;
  return Work->Limit != 0 && Work->Done > Work->Limit ? 1 : 0;
}

// Starts a new count for everything that runs on this connection from now on, not for a single
// statement. Steps of 0 takes the callback away and lifts the limit.
void TSQLiteDatabase::LimitWork(std::uint64_t Steps)
{
  FWork->Limit = Steps;
  FWork->Done = 0;
  if (Steps == 0)
    sqlite3_progress_handler(Handle(), 0, nullptr, nullptr);
  else
    sqlite3_progress_handler(Handle(), WorkMeterInterval, &CountWork, FWork.get());
}

// The same test as in CountWork, so that a stop by the limit can be told from an interrupt of
// another origin.
bool TSQLiteDatabase::WorkLimitReached() const { return FWork->Limit != 0 && FWork->Done > FWork->Limit; }

// ---- TSQLiteValue ---------------------------------------------------------------------------------

int TSQLiteValue::Type() const { return FValue != nullptr ? sqlite3_value_type(FValue) : SQLITE_NULL; }

bool TSQLiteValue::IsNull() const { return Type() == SQLITE_NULL; }

// An object without an engine value reads as NULL, that is 0, 0.0 or empty text, so a missing
// field or a cursor without a row needs no branch in the readers.
std::int64_t TSQLiteValue::Int64() const { return FValue != nullptr ? sqlite3_value_int64(FValue) : 0; }

double TSQLiteValue::Double() const { return FValue != nullptr ? sqlite3_value_double(FValue) : 0.0; }

std::string_view TSQLiteValue::Text() const
{
  if (FValue == nullptr)
    return {};
  // The text must be asked for before its length: the call may convert the value, and
  // sqlite3_value_bytes then counts the converted form. The view points into the engine's memory
  // and ends with the next step, reset or finalize at the latest.
  const auto* Data = reinterpret_cast<const char*>(sqlite3_value_text(FValue));
  return Data != nullptr ? std::string_view(Data, static_cast<std::size_t>(sqlite3_value_bytes(FValue)))
                         : std::string_view();
}

std::string_view TSQLiteValue::Blob() const
{
  if (FValue == nullptr)
    return {};
  // The engine gives a null pointer for a blob of no bytes, so that case ends as an empty view.
  const auto* Data = static_cast<const char*>(sqlite3_value_blob(FValue));
  return Data != nullptr ? std::string_view(Data, static_cast<std::size_t>(sqlite3_value_bytes(FValue)))
                         : std::string_view();
}

// ---- TSQLiteStatement -----------------------------------------------------------------------------

void TSQLiteStatement::TFinalizer::operator()(sqlite3_stmt* Stmt) const noexcept { sqlite3_finalize(Stmt); }

// Compiles the first statement of SQL and, through Tail, tells where the next one starts. A text
// of blanks or comments alone is no error: the code is SQLITE_OK, the handle stays null and
// IsValid tells the caller.
TSQLiteStatement::TSQLiteStatement(sqlite3* Db, std::string_view SQL, const char** Tail) : FDb(Db)
{
  sqlite3_stmt* Stmt = nullptr;
  const int Rc = sqlite3_prepare_v2(Db, SQL.data(), static_cast<int>(SQL.size()), &Stmt, Tail);
  FHandle.reset(Stmt);
  if (Rc != SQLITE_OK)
    throw ESQLiteError(Db, Rc);
}

// True means that a row can be read, false that the statement has finished; every other result
// raises, so callers need not look at codes.
bool TSQLiteStatement::Step()
{
  const int Rc = sqlite3_step(FHandle.get());
  if (Rc == SQLITE_ROW)
    return true;
  if (Rc == SQLITE_DONE)
    return false;
  throw ESQLiteError(FDb, Rc);
}

void TSQLiteStatement::Reset()
{
  // A failed step has raised already; reset only repeats its code.
  sqlite3_reset(FHandle.get());
}

// Gives the text of this one statement, not of the script it was cut from; RecordCount relies on
// that.
std::string TSQLiteStatement::SQL() const
{
  const char* Text = FHandle ? sqlite3_sql(FHandle.get()) : nullptr;
  return Text != nullptr ? Text : "";
}

void TSQLiteStatement::CheckBind(int Rc) const
{
  if (Rc != SQLITE_OK)
    throw ESQLiteError(FDb, Rc);
}

int TSQLiteStatement::BindParameterCount() const { return FHandle ? sqlite3_bind_parameter_count(FHandle.get()) : 0; }

void TSQLiteStatement::BindNull(int Index) { CheckBind(sqlite3_bind_null(FHandle.get(), Index)); }

void TSQLiteStatement::BindInt64(int Index, std::int64_t Value)
{
  CheckBind(sqlite3_bind_int64(FHandle.get(), Index, Value));
}

void TSQLiteStatement::BindDouble(int Index, double Value)
{
  CheckBind(sqlite3_bind_double(FHandle.get(), Index, Value));
}

// With a mode other than bmCopy the engine keeps only the pointer, so the text must stay in place
// and unchanged until the parameter is bound anew or the statement is gone.
void TSQLiteStatement::BindText(int Index, std::string_view Value, TBindMode Mode)
{
  // The 64-bit length form: the engine itself refuses a text above its limit with SQLITE_TOOBIG.
  // An empty view may have no data at all, which the engine would bind as NULL.
  CheckBind(sqlite3_bind_text64(FHandle.get(), Index, Value.empty() ? "" : Value.data(), Value.size(),
                                Mode == bmCopy ? SQLITE_TRANSIENT : SQLITE_STATIC, SQLITE_UTF8));
}

int TSQLiteStatement::ColumnCount() const { return FHandle ? sqlite3_column_count(FHandle.get()) : 0; }

std::string TSQLiteStatement::ColumnName(int Index) const
{
  const char* Name = FHandle ? sqlite3_column_name(FHandle.get(), Index) : nullptr;
  return Name != nullptr ? Name : "";
}

TSQLiteValue TSQLiteStatement::Column(int Index) const
{
  // The engine documents values taken this way as unsafe to share between threads; a connection
  // is used by one thread at a time, and one look-up serves type and content alike.
  return TSQLiteValue(FHandle ? sqlite3_column_value(FHandle.get(), Index) : nullptr);
}

int TSQLiteStatement::ColumnType(int Index) const { return Column(Index).Type(); }

std::int64_t TSQLiteStatement::ColumnInt64(int Index) const { return Column(Index).Int64(); }

double TSQLiteStatement::ColumnDouble(int Index) const { return Column(Index).Double(); }

std::string_view TSQLiteStatement::ColumnText(int Index) const { return Column(Index).Text(); }

std::string_view TSQLiteStatement::ColumnBlob(int Index) const { return Column(Index).Blob(); }

// ---- TSQLiteTransaction ---------------------------------------------------------------------------

TSQLiteTransaction::TSQLiteTransaction(TSQLiteDatabase& Database) : FDatabase(&Database)
{
  // IMMEDIATE: the write lock is taken now, not at the first write, when changes may have gone before.
  Database.Exec("BEGIN IMMEDIATE TRANSACTION;");
}

// The source loses its database, so its destructor ends nothing. Otherwise leaving
// StartTransaction would roll back the transaction just handed to the handler.
TSQLiteTransaction::TSQLiteTransaction(TSQLiteTransaction&& Other) noexcept
  : FDatabase(std::exchange(Other.FDatabase, nullptr))
{}

// Does nothing after a successful Commit, because that clears FDatabase; every other way out rolls
// the changes back.
TSQLiteTransaction::~TSQLiteTransaction() { Rollback(); }

void TSQLiteTransaction::Commit()
{
  if (FDatabase == nullptr)
    throw ESQLiteError("The transaction has ended already", SQLITE_MISUSE);
  FDatabase->Exec("COMMIT TRANSACTION;");
  // Cleared only once COMMIT has succeeded. When it raises, the object still owns the transaction
  // and the destructor rolls it back.
  FDatabase = nullptr;
}

void TSQLiteTransaction::Rollback() noexcept
{
  if (FDatabase != nullptr)
    FDatabase->Rollback();
  FDatabase = nullptr;
}

// ---- TFieldDefinitionList -------------------------------------------------------------------------

void TFieldDefinitionList::AddField(const std::string& AName, const std::string& AType)
{
  FItems.push_back({AName, AType});
}

void TFieldDefinitionList::AddToStrings(TStringList& SQLScript) const
{
  // The last field closes the parenthesis that the caller's CREATE TABLE line opened: fields A
  // INTEGER and B TEXT give "A" INTEGER, and then "B" TEXT);. Names are quoted, types go in as
  // they stand.
  for (std::size_t I = 0; I < FItems.size(); ++I)
    SQLScript.Add("  " + QuoteIdentifier(FItems[I].FieldName) + " " + FItems[I].FieldType +
                  (I + 1 < FItems.size() ? "," : ");"));
}

// ---- TSQLiteConnectionHandler: opening ------------------------------------------------------------

TSQLiteConnectionHandler::TSQLiteConnectionHandler(const std::string& ADatabaseFileName, bool CreateDB,
                                                   const std::string& APassword)
  : FDatabaseFileName(ADatabaseFileName)
{
  // Looked at beforehand, so that a missing file gets a message of its own; no exception leaves
  // the constructor either way.
  if (!CreateDB && !DatabaseExists(FDatabaseFileName)) {
    FOpenError = "There is no database file \"" + FDatabaseFileName + "\"";
    FOpenErrorCode = SQLITE_CANTOPEN;
    return;
  }
  try {
    TSQLiteDatabase Database(FDatabaseFileName, SQLITE_OPEN_READWRITE | (CreateDB ? SQLITE_OPEN_CREATE : 0));
    if (!APassword.empty())
      Database.Key(APassword);
    // Remembered for PrepareTableCreation, which must leave the page size of an enciphered file
    // alone.
    FKeyed = !APassword.empty();
    // The engine reads the file only with the first statement. Without this read a wrong password
    // or a file that is no database would pass for an opened, empty database.
    Database.Exec("SELECT count(*) FROM sqlite_master;");
    // Only takes effect on a new, still empty database.
    if (CreateDB)
      Database.Exec("PRAGMA encoding = 'UTF-8';");
    // Reached only after the test read has succeeded, so FInitialized stands for a file that could
    // really be read.
    FFDConnection.emplace(std::move(Database));
    FInitialized = true;
    std::error_code Error;
    // The work a query may take grows with the file's size at opening. When the size cannot be
    // had, FReadWorkLimit keeps its earlier value.
    const std::uintmax_t Bytes = std::filesystem::file_size(FDatabaseFileName, Error);
    if (!Error)
      FReadWorkLimit = ReadWorkBase + ReadWorkPerByte * static_cast<std::uint64_t>(Bytes);
  } catch (const std::exception& E) {
    // Unopened is the answer; the caller asks DatabaseVersion or OpenQuery and sees the failure,
    // and OpenError tells why.
    FOpenError = E.what();
    // An engine error keeps its own code, so the caller can tell a locked file from a damaged one;
    // other exceptions are filed as SQLITE_ERROR.
    const auto* Engine = dynamic_cast<const ESQLiteError*>(&E);
    FOpenErrorCode = Engine != nullptr ? Engine->ErrorCode() : SQLITE_ERROR;
  }
}

TSQLiteConnectionHandler::~TSQLiteConnectionHandler() = default;

// Tells only that something other than a folder has this name, not that it is a database. The
// error_code forms are used so that an unreadable path answers false and does not raise.
bool TSQLiteConnectionHandler::DatabaseExists(const std::string& AFileName)
{
  std::error_code Error;
  const auto Status = std::filesystem::status(AFileName, Error);
  return !Error && std::filesystem::exists(Status) && !std::filesystem::is_directory(Status);
}

void TSQLiteConnectionHandler::RequireOpened() const
{
  if (!FInitialized)
    throw ESQLiteError("The database \"" + FDatabaseFileName + "\" is not open: " + FOpenError, SQLITE_MISUSE);
}

// -1 stands for an unopened or unreadable database; 0 is a real answer, the engine's value for a
// file whose version was never set.
int TSQLiteConnectionHandler::DatabaseVersion() const
{
  if (!FInitialized)
    return -1;
  try {
    // A statement of its own, so that asking leaves the SQL lines and an open record set alone.
    TSQLiteStatement Statement(FFDConnection->Handle(), "PRAGMA user_version;");
    if (!Statement.Step() || Statement.ColumnType(0) == SQLITE_NULL)
      return -1;
    return static_cast<int>(Statement.ColumnInt64(0));
  } catch (const std::exception&) {
    return -1;
  }
}

void TSQLiteConnectionHandler::SetDatabaseVersion(int Value)
{
  if (FInitialized)
    FFDConnection->Exec("PRAGMA user_version = " + IntToStr(Value) + ";");
}

void TSQLiteConnectionHandler::SetBusyTimeout(int Milliseconds)
{
  if (FInitialized)
    FFDConnection->SetBusyTimeout(Milliseconds);
}

// ---- SQL text -------------------------------------------------------------------------------------

void TSQLiteConnectionHandler::SetSQLText(const std::string& Value)
{
  // Closed first, since the record set belongs to the SQL text that is now replaced.
  CloseQuery();
  FSQL.SetText(Value);
}

// An open query is left alone: it reads from its own copy in FQueryText, and the new line counts
// from the next OpenQuery or ExecSQL.
void TSQLiteConnectionHandler::AddSQL(const std::string& AStr) { FSQL.Add(AStr); }

void TSQLiteConnectionHandler::ClearSQL()
{
  CloseQuery();
  FSQL.Clear();
}

bool TSQLiteConnectionHandler::GetTable(const std::string& TableName)
{
  ClearSQL();
  FSQL.Add("SELECT * FROM " + QuoteIdentifier(TableName) + ";");
  return OpenQuery();
}

void TSQLiteConnectionHandler::CloseRecordSet()
{
  // Assigning an empty statement finalizes the old one. FQueryText and FNextStatement are kept,
  // because OpenNextRecordSet calls this and then goes on from there.
  FCursor = TSQLiteStatement();
  FHasRow = false;
  FColumnNames.clear();
  FColumnIndex.clear();
  FNextGuess = 0;
  FGuessing = false;
}

void TSQLiteConnectionHandler::CloseQuery()
{
  CloseRecordSet();
  FQueryText.clear();
  // Points into FQueryText, so the two must be dropped together.
  FNextStatement = nullptr;
  if (FFDConnection)
    FFDConnection->LimitWork(0);
}

// False can mean an unopened database, a failed statement or a script in which no statement has
// columns; the error itself is not passed on. True does not promise a row: HasData tells that.
bool TSQLiteConnectionHandler::OpenQuery()
{
  if (!FInitialized)
    return false;
  try {
    CloseQuery();
    // The script is copied because FNextStatement keeps pointing into it between calls of
    // NextRecordSet; FQueryText must not change while a query is open.
    FQueryText = FSQL.Text();
    FNextStatement = FQueryText.c_str();
    FFDConnection->LimitWork(FReadWorkLimit);
    return OpenNextRecordSet();
  } catch (const std::exception&) {
    CloseQuery();
    return false;
  }
}

// Steps a reading statement and gives a stop by the work limit a message that says so. Every other
// error, an interrupt from elsewhere included, goes on unchanged.
bool TSQLiteConnectionHandler::StepRead(TSQLiteStatement& Statement) const
{
  try {
    return Statement.Step();
  } catch (const ESQLiteError& E) {
    if (E.ErrorCode() == SQLITE_INTERRUPT && FFDConnection->WorkLimitReached())
      throw ESQLiteError("The query on \"" + FDatabaseFileName +
                           "\" was stopped: it took more work than "
                           "reading a database of this size can need",
                         SQLITE_INTERRUPT);
    throw;
  }
}

// Runs on from FNextStatement to the next statement with columns. In "CREATE TEMP TABLE t(a);
// SELECT 1; SELECT 2;" the first call runs the CREATE and opens SELECT 1, the second opens SELECT
// 2, and the third returns false.
bool TSQLiteConnectionHandler::OpenNextRecordSet()
{
  CloseRecordSet();

  const char* const End = FQueryText.c_str() + FQueryText.size();
  while (FNextStatement != nullptr && FNextStatement < End) {
    const char* const Start = FNextStatement;
    // Each statement is prepared from the tail of the one before, when its turn comes.
    TSQLiteStatement Statement(FFDConnection->Handle(), std::string_view(Start, End - Start), &FNextStatement);
    if (!Statement.IsValid()) {
      // Blanks or a comment move the pointer and are skipped; when it stays in place the script is
      // given up, as the loop would not end.
      if (FNextStatement == Start)
        break;
      continue;
    }
    const int Columns = Statement.ColumnCount();
    // A statement without columns has nothing to show, so it is run to its end on the way.
    if (Columns == 0) {
      while (StepRead(Statement)) {
      }
      continue;
    }
    // The first row is fetched at once, so HasData can answer right after opening. When the step
    // raises, FCursor is still empty and the local statement is finalized.
    FHasRow = StepRead(Statement);
    FCursor = std::move(Statement);
    FColumnNames.reserve(Columns);
    FGuessing = true;
    for (int I = 0; I < Columns; ++I) {
      FColumnNames.push_back(FCursor.ColumnName(I));
      // The first of equally named columns answers to the name; guessing by position could pick a
      // later one, so it is left to the map.
      if (!FColumnIndex.emplace(FColumnNames.back(), I).second)
        FGuessing = false;
    }
    return true;
  }
  // Marks the script as used up, so further calls return false without preparing anything.
  FNextStatement = nullptr;
  return false;
}

void TSQLiteConnectionHandler::ExecSQL()
{
  RequireOpened();
  CloseQuery();
  // A transaction the caller had open before stays the caller's to end, even when the script
  // fails.
  const bool WasInTransaction = FFDConnection->InTransaction();
  try {
    FFDConnection->Exec(FSQL.Text());
  } catch (const std::exception&) {
    // A script that began its own transaction and failed half-way must not leave it open, holding
    // the changes made before the failure.
    if (!WasInTransaction)
      FFDConnection->Rollback();
    throw;
  }
}

// ---- reading --------------------------------------------------------------------------------------

bool TSQLiteConnectionHandler::HasData() const
{
  RequireOpened();
  return FHasRow;
}

// Moves to the next row; HasData turns false after the last one.
void TSQLiteConnectionHandler::NextData()
{
  RequireOpened();
  if (!FCursor.IsValid())
    throw ESQLiteError("The query is not open", SQLITE_MISUSE);
  // A finished statement must not be stepped again, because the engine would start it over from
  // the first row.
  if (!FHasRow)
    return;
  try {
    FHasRow = StepRead(FCursor);
  } catch (...) {
    // After a failed step the readers must not touch the old row; without a row they see NULL.
    FHasRow = false;
    throw;
  }
}

void TSQLiteConnectionHandler::NextRecordSet()
{
  RequireOpened();
  // When no further record set exists, the cursor ends up empty: HasData is then false, FieldCount
  // is 0 and NextData raises.
  if (FCursor.IsValid())
    OpenNextRecordSet();
}

// Runs the current statement a second time from the start and counts its rows, so the open cursor
// keeps its place. The cost is that of the whole query, and its steps count towards the same work
// limit.
int TSQLiteConnectionHandler::RecordCount() const
{
  RequireOpened();
  if (!FCursor.IsValid())
    return 0;
  TSQLiteStatement Counter(FFDConnection->Handle(), FCursor.SQL());
  int Count = 0;
  while (StepRead(Counter))
    ++Count;
  return Count;
}

int TSQLiteConnectionHandler::FieldCount() const
{
  RequireOpened();
  return static_cast<int>(FColumnNames.size());
}

std::string TSQLiteConnectionHandler::FieldFullName(int FieldNum) const
{
  if (FieldNum < 0 || FieldNum >= FieldCount())
    throw ESQLiteError("Field index out of range (" + IntToStr(FieldNum) + ")", SQLITE_RANGE);
  return FColumnNames[FieldNum];
}

std::string TSQLiteConnectionHandler::FieldStrValue(int FieldNum) const
{
  // Unlike TextField by position, which gives its default for a negative number, this raises for a
  // position outside the columns.
  if (FieldNum < 0 || FieldNum >= FieldCount())
    throw ESQLiteError("Field index out of range (" + IntToStr(FieldNum) + ")", SQLITE_RANGE);
  return ColumnText(FieldNum);
}

// Returns the column's position or -1. It bets that fields are read in column order: with columns
// A, B, C, reading A sets the guess to 1, B then matches without a map search, and after C the
// guess 3 wraps to 0. A wrong guess only costs the search in LookUpField.
int TSQLiteConnectionHandler::FindField(std::string_view FieldName) const
{
  // A guess exists only while a record set with columns is open.
  if (FGuessing) {
    // After the last field of a row the reader starts the next row at the first one.
    if (FNextGuess >= static_cast<int>(FColumnNames.size()))
      FNextGuess = 0;
    // Callers mostly spell a name as the column does, so the plain comparison usually decides.
    const std::string& Guess = FColumnNames[FNextGuess];
    // SameBytes needs texts of equal length, so the sizes are compared first.
    if (Guess.size() == FieldName.size() && (SameBytes(Guess, FieldName) || SameText(Guess, FieldName)))
      return FNextGuess++;
  }
  return LookUpField(FieldName);
}

int TSQLiteConnectionHandler::LookUpField(std::string_view FieldName) const
{
  RequireOpened();
  const auto Found = FColumnIndex.find(FieldName);
  if (Found == FColumnIndex.end())
    return -1;
  // The guess goes on behind the field just found, so a reader that skips columns is back on the
  // quick way with the next one. An unknown name leaves the guess as it was.
  FNextGuess = Found->second + 1;
  return Found->second;
}

TSQLiteValue TSQLiteConnectionHandler::ColumnValue(int Index) const
{
  // The engine's column readers may be used only while the statement stands on a row, hence the
  // test.
  return FHasRow ? FCursor.Column(Index) : TSQLiteValue();
}

// Type is asked for once, before the value is read, and passed along: reading may convert the
// value, and the engine does not define its type after that.
std::string TSQLiteConnectionHandler::ValueText(const TSQLiteValue& Value, int Type)
{
  switch (Type) {
    case SQLITE_NULL: return std::string();
    case SQLITE_INTEGER: return IntToStr(Value.Int64());
    case SQLITE_FLOAT: return FloatToStr(Value.Double());
    case SQLITE_BLOB: return std::string(Value.Blob());
    default: return std::string(Value.Text());
  }
}

int TSQLiteConnectionHandler::TextToInt(const TSQLiteValue& Value, int Type)
{
  // Reached for text and blob values only; numbers are converted in IntOf without the way through
  // text.
  return StrToInt(ValueText(Value, Type));
}

double TSQLiteConnectionHandler::TextToFloat(const TSQLiteValue& Value, int Type)
{
  return StrToFloat(ValueText(Value, Type));
}

TSQLiteValue TSQLiteConnectionHandler::FieldValue(std::string_view FieldName) const
{
  const int Index = FindField(FieldName);
  // A name that is not among the columns reads as NULL, so the typed readers answer with their
  // default and a misspelt name raises nothing.
  return Index < 0 ? TSQLiteValue() : ColumnValue(Index);
}

TSQLiteValue TSQLiteConnectionHandler::PositionValue(int FieldNum) const
{
  RequireOpened();
  return FieldNum < 0 ? TSQLiteValue() : ColumnValue(FieldNum);
}

std::string TSQLiteConnectionHandler::ColumnText(int Index) const
{
  const TSQLiteValue Value = ColumnValue(Index);
  return ValueText(Value, Value.Type());
}

int TSQLiteConnectionHandler::IntField(std::string_view FieldName, int Default) const
{
  return IntOf(FieldValue(FieldName), Default);
}

int TSQLiteConnectionHandler::IntField(int FieldNum, int Default) const
{
  return IntOf(PositionValue(FieldNum), Default);
}

int TSQLiteConnectionHandler::IntOf(const TSQLiteValue& Value, int Default)
{
  switch (const int Type = Value.Type()) {
    case SQLITE_NULL: return Default;
    case SQLITE_INTEGER: {
      const std::int64_t Int = Value.Int64();
      // Refused, not cut off: 2147483648 raises, since it does not fit an int.
      if (Int < INT_MIN || Int > INT_MAX)
        RaiseNotAnInteger(IntToStr(Int));
      return static_cast<int>(Int);
    }
    case SQLITE_FLOAT: {
      // A real read as integer is rounded half to even (2.5 reads as 2, 3.5 as 4): the catalogue
      // readers count on that rounding for integer columns stored as reals.
      const double Float = Value.Double();
      const double Rounded = std::nearbyint(Float);
      // Tested after rounding, so 2147483647.4 still fits. The negated form also refuses NaN, for
      // which both comparisons are false.
      if (!(Rounded >= INT_MIN && Rounded <= INT_MAX))
        RaiseNotAnInteger(FloatToStr(Float));
      return static_cast<int>(Rounded);
    }
    default: return TextToInt(Value, Type);
  }
}

bool TSQLiteConnectionHandler::BoolField(std::string_view FieldName) const { return IntField(FieldName, 0) != 0; }

bool TSQLiteConnectionHandler::xField(std::string_view FieldName) const
{
  // Blanks around the letter and its case do not matter, so " X " is true; NULL and a missing
  // field are false.
  return SameText(Trim(TextField(FieldName, std::string())), "x");
}

std::string TSQLiteConnectionHandler::TextField(std::string_view FieldName, const std::string& DefaultValue) const
{
  return TextOf(FieldValue(FieldName), DefaultValue);
}

std::string TSQLiteConnectionHandler::TextField(int FieldNum, const std::string& DefaultValue) const
{
  return TextOf(PositionValue(FieldNum), DefaultValue);
}

std::string TSQLiteConnectionHandler::TextOf(const TSQLiteValue& Value, const std::string& DefaultValue)
{
  switch (const int Type = Value.Type()) {
    case SQLITE_TEXT:
      // Most text fields hold text: made straight from the engine's bytes.
      return std::string(Value.Text());
    case SQLITE_NULL: return DefaultValue;
    default: return ValueText(Value, Type);
  }
}

double TSQLiteConnectionHandler::FloatField(std::string_view FieldName, double DefaultValue) const
{
  return FloatOf(FieldValue(FieldName), DefaultValue);
}

double TSQLiteConnectionHandler::FloatField(int FieldNum, double DefaultValue) const
{
  return FloatOf(PositionValue(FieldNum), DefaultValue);
}

double TSQLiteConnectionHandler::FloatOf(const TSQLiteValue& Value, double DefaultValue)
{
  switch (const int Type = Value.Type()) {
    case SQLITE_NULL: return DefaultValue;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return Value.Double();
    default: return TextToFloat(Value, Type);
  }
}

// Also true when the field does not exist or there is no current row.
bool TSQLiteConnectionHandler::FieldIsNull(std::string_view FieldName) const { return FieldValue(FieldName).IsNull(); }

std::vector<std::uint8_t> TSQLiteConnectionHandler::StreamField(std::string_view FieldName) const
{
  const int Index = FindField(FieldName);
  // Here a missing field raises, unlike in the typed readers; NULL or no current row gives no
  // bytes.
  if (Index < 0)
    throw ESQLiteError("Field '" + std::string(FieldName) + "' not found", SQLITE_ERROR);
  const std::string Bytes = ColumnText(Index);
  return std::vector<std::uint8_t>(Bytes.begin(), Bytes.end());
}

void TSQLiteConnectionHandler::GetImage(TEncodedImage& AImage, std::string_view FieldName, TImageFormat Format) const
{
  // NULL leaves AImage untouched, so a caller using one object for several rows still holds the
  // earlier picture. An empty blob is not NULL and fails the signature test.
  if (FieldIsNull(FieldName))
    return;
  std::vector<std::uint8_t> Bytes = StreamField(FieldName);
  if (!HasSignature(Bytes, Format))
    throw EInvalidGraphic("The field '" + std::string(FieldName) + "' holds no " + (Format == ifJPEG ? "JPEG" : "PNG") +
                          " image");
  AImage = TEncodedImage(Format, std::move(Bytes));
}

void TSQLiteConnectionHandler::GetJPEGImage(TEncodedImage& AImage, std::string_view FieldName) const
{
  GetImage(AImage, FieldName, ifJPEG);
}

void TSQLiteConnectionHandler::GetPNGImage(TEncodedImage& AImage, std::string_view FieldName) const
{
  GetImage(AImage, FieldName, ifPNG);
}

void TSQLiteConnectionHandler::FieldsToStringList(TStringList& AList) const
{
  AList.Clear();
  // Every column adds a line, NULL an empty one, so line numbers match column positions.
  for (int I = 0; I < FieldCount(); ++I)
    AList.Add(FieldStrValue(I));
}

void TSQLiteConnectionHandler::FieldNamesToStringList(TStringList& AList) const
{
  AList.Clear();
  for (int I = 0; I < FieldCount(); ++I)
    AList.Add(FieldFullName(I));
}

// ---- bulk insert ----------------------------------------------------------------------------------

void TSQLiteConnectionHandler::StartTransaction(int NumParams, const std::string& SQLText)
{
  RequireOpened();
  if (FTransaction)
    throw ESQLiteError("A bulk insert is under way already", SQLITE_MISUSE);
  if (NumParams < 0)
    throw ESQLiteError("Negative row count (" + IntToStr(NumParams) + ")", SQLITE_RANGE);
  CloseQuery();
  DropBulkInsert();
  // Held in a local until everything below has succeeded: when a later line raises, its destructor
  // rolls back and FTransaction stays empty, which keeps BulkValue closed. Insert is declared
  // after it and so goes first.
  TSQLiteTransaction Transaction(*FFDConnection);
  FSQL.SetText(SQLText);
  TSQLiteStatement Insert(FFDConnection->Handle(), SQLText);
  if (!Insert.IsValid())
    throw ESQLiteError("The insert statement is empty", SQLITE_MISUSE);
  FParamCount = Insert.BindParameterCount();
  FArraySize = NumParams;
  TBulkValue Null{};
  Null.Kind = TBulkValue::bvNull;
  // One cell for each parameter of each row, all NULL at first: 3 parameters and 4 rows make 12
  // cells. Cells the caller never sets are therefore stored as NULL.
  FValues.assign(static_cast<std::size_t>(FParamCount) * static_cast<std::size_t>(NumParams), Null);
  FInsert = std::move(Insert);
  FTransaction.emplace(std::move(Transaction));
  FIndex = 0;
}

void TSQLiteConnectionHandler::DropBulkInsert()
{
  // The statement goes before the transaction, so that the rollback meets no statement in progress.
  FInsert = TSQLiteStatement();
  FTransaction.reset();
  FParamCount = 0;
  FArraySize = 0;
  // Swapped with an empty vector because clear would keep the memory of a large insert.
  std::vector<TBulkValue>().swap(FValues);
  std::string().swap(FTextArena);
}

TSQLiteConnectionHandler::TBulkValue& TSQLiteConnectionHandler::BulkValue(int ParamNum, int RecordNum)
{
  if (!FTransaction)
    throw ESQLiteError("No bulk insert has been started", SQLITE_MISUSE);
  if (ParamNum < 0 || ParamNum >= FParamCount)
    throw ESQLiteError("Parameter index out of range (" + IntToStr(ParamNum) + ")", SQLITE_RANGE);
  if (RecordNum < 0 || RecordNum >= FArraySize)
    throw ESQLiteError("Record index out of range (" + IntToStr(RecordNum) + ")", SQLITE_RANGE);
  // Rows lie one behind the other: with 3 parameters, parameter 1 of record 2 is cell 2 * 3 + 1 =
  // 7.
  return FValues[static_cast<std::size_t>(RecordNum) * FParamCount + ParamNum];
}

void TSQLiteConnectionHandler::SetNull(int ParamNum, int RecordNum)
{
  BulkValue(ParamNum, RecordNum).Kind = TBulkValue::bvNull;
}

void TSQLiteConnectionHandler::SetText(const std::string& AStr, int ParamNum, int RecordNum)
{
  TBulkValue& Value = BulkValue(ParamNum, RecordNum);
  // Text of blanks alone is stored as NULL; other text goes in untrimmed, as Trim serves only for
  // the test.
  if (Trim(AStr).empty()) {
    Value.Kind = TBulkValue::bvNull;
    return;
  }
  if (AStr.size() > UINT32_MAX)
    throw ESQLiteError("Text too long for a parameter", SQLITE_TOOBIG);
  Value.Kind = TBulkValue::bvText;
  // An offset and not a pointer, because the arena may move as it grows. "Solo" and then "Pilo"
  // get offsets 0 and 4, both of length 4. Setting a cell again appends the new text and leaves
  // the old bytes until the arena is dropped.
  Value.Offset = FTextArena.size();
  Value.Length = static_cast<std::uint32_t>(AStr.size());
  FTextArena.append(AStr);
}

void TSQLiteConnectionHandler::SetInt(int AValue, int ParamNum, int RecordNum)
{
  TBulkValue& Value = BulkValue(ParamNum, RecordNum);
  Value.Kind = TBulkValue::bvInt;
  Value.Int = AValue;
}

void TSQLiteConnectionHandler::SetFloat(double AValue, int ParamNum, int RecordNum)
{
  TBulkValue& Value = BulkValue(ParamNum, RecordNum);
  Value.Kind = TBulkValue::bvFloat;
  Value.Float = AValue;
}

void TSQLiteConnectionHandler::AddTextValue(const std::string& AStr, int RecordNum)
{
  SetText(AStr, FIndex, RecordNum);
  // Moves on only when the value was accepted; an index out of range raises before it.
  ++FIndex;
}

void TSQLiteConnectionHandler::AddTextValue(const std::string& AStr, int ParamNum, int RecordNum)
{
  SetText(AStr, ParamNum, RecordNum);
}

void TSQLiteConnectionHandler::AddIntValue(int AValue, int RecordNum)
{
  SetInt(AValue, FIndex, RecordNum);
  ++FIndex;
}

void TSQLiteConnectionHandler::AddIntValue(int AValue, int ParamNum, int RecordNum)
{
  SetInt(AValue, ParamNum, RecordNum);
}

void TSQLiteConnectionHandler::AddFloatOrNull(bool Store, double AValue, int RecordNum)
{
  if (Store)
    SetFloat(AValue, FIndex, RecordNum);
  else
    SetNull(FIndex, RecordNum);
  // The index moves whether a number or NULL was set, so the next value still meets its own
  // parameter.
  ++FIndex;
}

void TSQLiteConnectionHandler::AddFloatValue(double AValue, int RecordNum) { AddFloatOrNull(true, AValue, RecordNum); }

void TSQLiteConnectionHandler::AddLimMaxValue(double AValue, double MaxCheck, int RecordNum)
{
  // A value that fails the comparison goes in as NULL instead of being left out.
  AddFloatOrNull(LessOrNaN(AValue, MaxCheck), AValue, RecordNum);
}

void TSQLiteConnectionHandler::AddLimMinValue(double AValue, double MinCheck, int RecordNum)
{
  AddFloatOrNull(GreaterOrNaN(AValue, MinCheck), AValue, RecordNum);
}

void TSQLiteConnectionHandler::AddEmptyFloatValues(int Cnt)
{
  // Every value starts NULL and the engine keeps no type for a NULL, so only the index moves.
  if (!FTransaction)
    throw ESQLiteError("No bulk insert has been started", SQLITE_MISUSE);
  // With 5 parameters and FIndex at 3, a Cnt of 2 is the most allowed; 3 would raise and name
  // index 5.
  if (Cnt < 0 || FIndex + Cnt > FParamCount)
    throw ESQLiteError("Parameter index out of range (" + IntToStr(FIndex + Cnt - 1) + ")", SQLITE_RANGE);
  FIndex += Cnt;
}

void TSQLiteConnectionHandler::AddEmptyIntValues(int Cnt) { AddEmptyFloatValues(Cnt); }

// Binds and runs the insert once for each record, then commits. Records come from FArraySize, so
// one that was never filled is inserted with all its parameters NULL. Success and failure alike
// end the bulk insert, and a new StartTransaction is needed afterwards.
void TSQLiteConnectionHandler::CommitTransaction()
{
  if (!FTransaction)
    throw ESQLiteError("No bulk insert has been started", SQLITE_MISUSE);
  try {
    for (int Row = 0; Row < FArraySize; ++Row) {
      const TBulkValue* Values = &FValues[static_cast<std::size_t>(Row) * FParamCount];
      for (int Param = 0; Param < FParamCount; ++Param) {
        const TBulkValue& Value = Values[Param];
        // Parameters count from 1 in the engine.
        switch (Value.Kind) {
          case TBulkValue::bvNull: FInsert.BindNull(Param + 1); break;
          case TBulkValue::bvInt: FInsert.BindInt64(Param + 1, Value.Int); break;
          case TBulkValue::bvFloat: FInsert.BindDouble(Param + 1, Value.Float); break;
          case TBulkValue::bvText:
            // The arena does not change while the rows are inserted.
            FInsert.BindText(Param + 1, std::string_view(FTextArena).substr(Value.Offset, Value.Length));
            break;
        }
      }
      while (FInsert.Step()) {
      }
      // Without the reset the engine would refuse the bindings of the next row.
      FInsert.Reset();
    }
    FInsert = TSQLiteStatement();
    FTransaction->Commit();
  } catch (...) {
    // One failed row undoes all of them: dropping the transaction before its commit rolls it back.
    DropBulkInsert();
    throw;
  }
  // The commit has already released the transaction, so this rolls nothing back and only frees the
  // statement and the memory.
  DropBulkInsert();
}

// ---- table creation -------------------------------------------------------------------------------

void TSQLiteConnectionHandler::PrepareTableCreation(const std::string& TableName, const TSQLFieldGenerator& FieldGen,
                                                    int ItemCount)
{
  // Two spellings of one name: the quoted one goes into the statements, the other only into the
  // script's comments.
  const std::string Table = "[main]." + QuoteIdentifier(TableName);
  const std::string Shown = "[main].[" + CommentSafe(TableName) + "]";
  TStringList Script;
  Script.Add("/* Disable Foreign Keys */");
  Script.Add("pragma foreign_keys = off;");
  Script.Add("/* Begin Transaction */");
  Script.Add("begin transaction;");
  Script.Add("");
  Script.Add("/* Database */");
  Script.Add("pragma auto_vacuum=0;");
  Script.Add("pragma encoding='UTF-8';");
  // An enciphered file's page size is the cipher's, which every reader assumes when it opens the
  // file with its password: another one would make the new file unreadable.
  if (!FKeyed)
    Script.Add("pragma page_size=1024;");
  Script.Add("");
  Script.Add("/* Drop table " + Shown + " */");
  Script.Add("drop table if exists " + Table + ";");
  Script.Add("");
  Script.Add("/* Table structure " + Shown + " */");
  Script.Add("CREATE TABLE " + Table + " (");

  TFieldDefinitionList Definitions;
  if (FieldGen)
    FieldGen(Definitions);
  // Ends the CREATE TABLE statement opened above, so no line may come between the two.
  Definitions.AddToStrings(Script);

  Script.Add("");
  Script.Add("/* Commit Transaction */");
  Script.Add("commit transaction;");
  Script.Add("");
  Script.Add("/* Enable Foreign Keys */");
  Script.Add("pragma foreign_keys = on;");

  // The script replaces the SQL: lines left from earlier work (the last table's insert) would run
  // again in front of it.
  SetSQLText(Script.Text());
  // The new table is committed here, apart from its rows: if the bulk insert is given up later,
  // the table stays and is empty.
  ExecSQL();

  std::string Insert;
  if (Definitions.Count() > 0) {
    // One parameter for each field: 3 fields give values (:P0, :P1, :P2). The engine numbers them
    // from 1 in this order, so :P0 is parameter number 0 for the setters and 1 when bound.
    Insert = "insert into " + QuoteIdentifier(TableName) + " values (:P0";
    for (int I = 1; I < Definitions.Count(); ++I)
      Insert += ", :P" + IntToStr(I);
    Insert += ")\n";
  }
  // Leaves the bulk insert open: the caller fills in ItemCount records and ends it with
  // CommitTransaction.
  StartTransaction(ItemCount, Insert);
}

}  // namespace trellisor
