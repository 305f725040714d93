#pragma once
// The one object through which the program reads and writes SQLite database files, and the small
// RAII layer over the SQLite C API it stands on.
//
// The engine is SQLCipher: a database opened with a password is enciphered page by page in
// SQLCipher's own format. The engine runs in multi-thread mode, so a connection (and the handler
// that owns it) must be used by one thread at a time; separate handlers may run on separate threads.

#include "foundation/database/EncodedImage.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The engine's own types, known here by name only: its header, with every one of its names, stays
// with the files that use the C API themselves. The SQLITE_ codes named below are the engine's.
struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace trellisor {

// An error of the engine or of the handler's use of it. ErrorCode is SQLite's primary result code
// (SQLITE_MISUSE for a handler used in a state that does not allow the call, SQLITE_RANGE for an
// index outside its list); the message is the engine's own where it has one.
class ESQLiteError : public ETrellisorError
{
public:
  ESQLiteError(const std::string& Message, int ErrorCode, int ExtendedErrorCode = -1);
  // Takes the message and extended code from the connection's last error.
  ESQLiteError(sqlite3* Db, int ErrorCode);

  int ErrorCode() const { return FErrorCode; }
  int ExtendedErrorCode() const { return FExtendedErrorCode; }

private:
  int FErrorCode;
  int FExtendedErrorCode;
};

// True when the engine failed because the file is damaged or could not be read from its disk
// (SQLITE_CORRUPT, SQLITE_NOTADB, SQLITE_IOERR), not because of what a statement asked for.
bool IsDamagedDatabaseError(const ESQLiteError& Error);

// Double quotes around Name, inner double quotes doubled: Name can only ever be read as one name.
std::string QuoteIdentifier(std::string_view Name);

// How long a connection waits for a lock that another connection (another process, say) holds,
// before the statement fails with SQLITE_BUSY: a reader meeting a writer's short transaction waits
// for it instead of failing at once.
inline constexpr int SQLiteBusyTimeoutMs = 5000;

// One open connection; closed when destroyed.
class TSQLiteDatabase
{
public:
  // Opens FileName with sqlite3_open_v2 Flags (the handle is always made multi-thread, without a
  // connection mutex) and the busy timeout SQLiteBusyTimeoutMs. Raises ESQLiteError when the engine
  // refuses. SQLite reads the file lazily: whether it really is a readable database shows only with
  // the first statement.
  TSQLiteDatabase(const std::string& FileName, int Flags);

  // How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
  void SetBusyTimeout(int Milliseconds);
  // Sets the cipher key; must come before the first statement.
  void Key(std::string_view Password);
  // Runs every statement of a batch to its end; raises at the first failing statement.
  void Exec(std::string_view SQL);
  bool InTransaction() const;
  // Rolls back the open transaction, if any; a failure goes unreported (nothing is left to undo).
  void Rollback() noexcept;

  // Bounds the engine's work: once the statements of the connection have run Steps virtual-machine
  // steps since this call, the running statement stops with SQLITE_INTERRUPT, and so does every
  // later one until the limit is set again. 0 lifts the limit (the state after opening). A reader of
  // a file from outside sets it, so that a damaged or hostile schema (an endless recursive view, a
  // join that never ends) cannot hang the program.
  void LimitWork(std::uint64_t Steps);
  // True once the work since the last LimitWork has gone beyond its limit: a statement that then
  // failed with SQLITE_INTERRUPT was stopped by it.
  bool WorkLimitReached() const;

  sqlite3* Handle() const { return FHandle.get(); }

private:
  struct TCloser
  {
    void operator()(sqlite3* Db) const noexcept;
  };
  // Kept apart from the object: the engine's progress callback holds its address, which a move of
  // the database must not change.
  struct TWorkMeter
  {
    std::uint64_t Limit = 0;
    std::uint64_t Done = 0;
  };
  static int CountWork(void* Meter);
  std::unique_ptr<sqlite3, TCloser> FHandle;
  std::unique_ptr<TWorkMeter> FWork;
};

// The value of one column of the current row, read without copying: the views of Text and Blob
// stay valid until the statement steps, resets or is destroyed, or another conversion of the same
// column is asked for.
class TSQLiteValue
{
public:
  explicit TSQLiteValue(sqlite3_value* Value = nullptr) : FValue(Value) {}
  // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT, SQLITE_BLOB or SQLITE_NULL; no value is NULL.
  int Type() const;
  bool IsNull() const;
  std::int64_t Int64() const;
  double Double() const;
  // The value as UTF-8 text (numbers in the engine's own form).
  std::string_view Text() const;
  // The value's bytes as they are stored.
  std::string_view Blob() const;

private:
  sqlite3_value* FValue;
};

// One prepared statement; finalized when destroyed. Non-copyable, movable.
// Parameters are numbered from 1 and columns from 0, as the engine numbers them.
class TSQLiteStatement
{
public:
  TSQLiteStatement() = default;
  // Prepares the first statement of SQL. When Tail is given it receives where the rest of SQL
  // starts. SQL holding only blanks or comments gives a statement without handle (IsValid false).
  TSQLiteStatement(sqlite3* Db, std::string_view SQL, const char** Tail = nullptr);

  bool IsValid() const { return FHandle != nullptr; }
  // True when the step produced a row, false when the statement is done; raises on an error.
  bool Step();
  void Reset();
  // The statement's SQL text as prepared.
  std::string SQL() const;

  // ---- parameters (raise ESQLiteError for an index the statement does not have) --------------
  int BindParameterCount() const;
  void BindNull(int Index);
  void BindInt64(int Index, std::int64_t Value);
  void BindDouble(int Index, double Value);
  // By default a text is bound without a copy: the engine reads Value when the statement steps, so
  // its bytes must stay unchanged until the statement is reset, bound anew or destroyed. A caller
  // whose buffer goes before that asks for bmCopy, and the engine keeps a copy of its own.
  enum TBindMode
  {
    bmBorrow,
    bmCopy
  };
  void BindText(int Index, std::string_view Value, TBindMode Mode = bmBorrow);

  // ---- columns of the current row ------------------------------------------------------------
  int ColumnCount() const;
  std::string ColumnName(int Index) const;
  // Off a row, or outside 0..ColumnCount-1, the value reads as NULL.
  TSQLiteValue Column(int Index) const;
  int ColumnType(int Index) const;
  std::int64_t ColumnInt64(int Index) const;
  double ColumnDouble(int Index) const;
  std::string_view ColumnText(int Index) const;
  std::string_view ColumnBlob(int Index) const;

  sqlite3_stmt* Handle() const { return FHandle.get(); }

private:
  void CheckBind(int Rc) const;

  struct TFinalizer
  {
    void operator()(sqlite3_stmt* Stmt) const noexcept;
  };
  std::unique_ptr<sqlite3_stmt, TFinalizer> FHandle;
  sqlite3* FDb = nullptr;
};

// A write transaction begun on construction and rolled back on destruction unless committed. It
// takes the database's write lock as it begins, so a writer meeting another one fails (once the busy
// timeout has passed) before it has written anything, never half-way through its changes.
class TSQLiteTransaction
{
public:
  explicit TSQLiteTransaction(TSQLiteDatabase& Database);
  TSQLiteTransaction(TSQLiteTransaction&& Other) noexcept;
  TSQLiteTransaction& operator=(TSQLiteTransaction&&) = delete;
  TSQLiteTransaction(const TSQLiteTransaction&) = delete;
  TSQLiteTransaction& operator=(const TSQLiteTransaction&) = delete;
  ~TSQLiteTransaction();

  // Raises ESQLiteError when the engine cannot commit; the destructor then rolls back.
  void Commit();
  void Rollback() noexcept;

private:
  TSQLiteDatabase* FDatabase;
};

// One column of a table to create: its name and its SQL type text, which goes into the CREATE
// TABLE statement unchanged.
struct TFieldDefinition
{
  std::string FieldName;
  std::string FieldType;
};

class TFieldDefinitionList
{
public:
  void AddField(const std::string& AName, const std::string& AType);
  // Appends one column line of the CREATE TABLE statement per definition: two blanks, the quoted
  // name, a blank, the type, then "," or, after the last one, ");".
  void AddToStrings(TStringList& SQLScript) const;

  int Count() const { return static_cast<int>(FItems.size()); }
  const TFieldDefinition& operator[](int Index) const { return FItems.at(Index); }

private:
  std::vector<TFieldDefinition> FItems;
};

// Fills the column definitions of a table to be created.
using TSQLFieldGenerator = std::function<void(TFieldDefinitionList& FieldDef)>;

// The work one query may make the engine do, in virtual-machine steps: ReadWorkBase plus
// ReadWorkPerByte for every byte of the database file (about 0.01 s and 0.001 ms of work).
// Reading every row of every table takes well under one step per byte, so only a schema that never
// ends (an endless recursive view, say) or a query far beyond the loaders' reaches it.
inline constexpr std::uint64_t ReadWorkBase = 1000000;
inline constexpr std::uint64_t ReadWorkPerByte = 100;

class TSQLiteConnectionHandler
{
public:
  // Opens at once and never raises: a missing file without CreateDB, a wrong password, a file that
  // is not a database or one that cannot be read leave the handler unopened, and OpenError tells
  // why. CreateDB creates a missing file as a new UTF-8 database. An empty password opens an
  // unenciphered file; a non-empty one keys the connection, and a database created with it is
  // enciphered.
  TSQLiteConnectionHandler(const std::string& ADatabaseFileName, bool CreateDB, const std::string& APassword);
  ~TSQLiteConnectionHandler();
  TSQLiteConnectionHandler(const TSQLiteConnectionHandler&) = delete;
  TSQLiteConnectionHandler& operator=(const TSQLiteConnectionHandler&) = delete;

  // True when AFileName names an existing file (symbolic links followed; a folder is no file).
  static bool DatabaseExists(const std::string& AFileName);
  bool Initialized() const { return FInitialized; }
  // Why the handler is unopened (the engine's message where it has one); empty when it is open.
  const std::string& OpenError() const { return FOpenError; }
  // The engine's primary result code for it (SQLITE_NOTADB for a file that is no database or is
  // enciphered with another password, SQLITE_CORRUPT for a damaged one); SQLITE_OK when it is open,
  // SQLITE_CANTOPEN for a missing file.
  int OpenErrorCode() const { return FOpenErrorCode; }

  // The database's "user_version"; -1 when the handler is unopened or the value cannot be read.
  int DatabaseVersion() const;
  // Does nothing on an unopened handler; errors reach the caller.
  void SetDatabaseVersion(int Value);
  // How long a statement waits for another connection's lock (SQLiteBusyTimeoutMs after opening);
  // does nothing on an unopened handler.
  void SetBusyTimeout(int Milliseconds);

  // ---- SQL text ------------------------------------------------------------------------------
  // The query's lines, one statement or more per line; callers may append to it directly.
  TStringList& SQL() { return FSQL; }
  std::string SQLText() const { return FSQL.Text(); }
  void SetSQLText(const std::string& Value);
  void AddSQL(const std::string& AStr);
  void ClearSQL();

  // Replaces the SQL by a select of every column of TableName and opens it.
  bool GetTable(const std::string& TableName);
  // Opens the first record set of the SQL text; false on any error, which is not passed on.
  // Statements of the text that give no record set are run as they are reached. The query, with all
  // its record sets and record counts, may do the work ReadWorkBase and ReadWorkPerByte allow;
  // beyond it, the reading operations raise ESQLiteError with SQLITE_INTERRUPT.
  bool OpenQuery();
  // Runs the whole SQL text without record sets; errors reach the caller. A failing batch that
  // began a transaction of its own leaves it rolled back, not open.
  void ExecSQL();

  // ---- reading the current record set -------------------------------------------------------
  // These raise ESQLiteError on an unopened handler.
  bool HasData() const;
  void NextData();
  // Moves to the record set of the next statement of the SQL text; after the last one no record
  // set is open and HasData is false.
  void NextRecordSet();
  // Rows of the current record set (counted by a second run of its statement, within the query's
  // work limit).
  int RecordCount() const;
  int FieldCount() const;
  // Name and text value of the field at FieldNum (from 0) of the current record set.
  std::string FieldFullName(int FieldNum) const;
  std::string FieldStrValue(int FieldNum) const;

  // Field readers: fields are found by name without regard to case; a field the record set lacks
  // or a NULL value gives the default. A value that cannot be converted raises EConvertError.
  int IntField(std::string_view FieldName, int Default) const;
  // IntField(FieldName, 0) taken as a flag: non-zero is true.
  bool BoolField(std::string_view FieldName) const;
  // True when the field's text, trimmed of blanks, is "x" or "X".
  bool xField(std::string_view FieldName) const;
  std::string TextField(std::string_view FieldName, const std::string& DefaultValue) const;
  double FloatField(std::string_view FieldName, double DefaultValue) const;
  bool FieldIsNull(std::string_view FieldName) const;
  // The field's binary content (empty for NULL); raises ESQLiteError "Field '...' not found" when
  // the record set lacks the field.
  std::vector<std::uint8_t> StreamField(std::string_view FieldName) const;
  // When the field is not NULL, AImage takes its bytes as a JPEG (PNG) picture; otherwise AImage is
  // left as it was. Bytes without the format's signature raise EInvalidGraphic.
  void GetJPEGImage(TEncodedImage& AImage, std::string_view FieldName) const;
  void GetPNGImage(TEncodedImage& AImage, std::string_view FieldName) const;
  // The same readers by the field's position (from 0) in the current record set, for a reader of
  // many rows that finds its fields once (FieldIndex); -1 reads as a field the record set lacks.
  int IntField(int FieldNum, int Default) const;
  double FloatField(int FieldNum, double DefaultValue) const;
  std::string TextField(int FieldNum, const std::string& DefaultValue) const;
  // The position of FieldName in the current record set, found without regard to case; -1 when the
  // record set lacks it.
  int FieldIndex(std::string_view FieldName) const { return FindField(FieldName); }
  // Clear AList and add the text value (the name) of every field, in field order.
  void FieldsToStringList(TStringList& AList) const;
  void FieldNamesToStringList(TStringList& AList) const;

  // ---- bulk insert ---------------------------------------------------------------------------
  // Begins a write transaction (TSQLiteTransaction) and prepares SQLText, whose parameters (":Name", in order of first
  // appearance) each get an array of NumParams rows, all NULL until set. Errors reach the caller and
  // leave no transaction open.
  void StartTransaction(int NumParams, const std::string& SQLText);
  // Starts a row at the first parameter.
  void InitParamCnt() { FIndex = 0; }
  // The adding operations below set row RecordNum of the parameter at the running index and move
  // the index on by one, also when they leave the value NULL; the overloads with ParamNum set that
  // parameter and leave the running index alone.
  // A text that is empty after trimming blanks stays NULL; any other is stored untrimmed.
  void AddTextValue(const std::string& AStr, int RecordNum);
  void AddTextValue(const std::string& AStr, int ParamNum, int RecordNum);
  void AddIntValue(int AValue, int RecordNum);
  void AddIntValue(int AValue, int ParamNum, int RecordNum);
  // NaN is bound as given (SQLite stores it as NULL).
  void AddFloatValue(double AValue, int RecordNum);
  // Stores AValue when AValue < MaxCheck or either is NaN, else leaves NULL.
  void AddLimMaxValue(double AValue, double MaxCheck, int RecordNum);
  // Stores AValue when AValue > MinCheck or either is NaN, else leaves NULL.
  void AddLimMinValue(double AValue, double MinCheck, int RecordNum);
  // Leave the next Cnt parameters NULL.
  void AddEmptyFloatValues(int Cnt);
  void AddEmptyIntValues(int Cnt);
  // Inserts every row, 0 first, with the one prepared statement, then commits. On any error the
  // transaction is rolled back, so none of the rows stays stored, and the error is raised again.
  void CommitTransaction();

  // ---- table creation ------------------------------------------------------------------------
  // Drops and creates table TableName with the columns FieldGen defines, then starts the bulk
  // insert of ItemCount rows into it with one parameter ":P0", ":P1", ... per column. A new
  // unenciphered database gets pages of 1024 bytes; an enciphered one keeps the cipher's page size.
  void PrepareTableCreation(const std::string& TableName, const TSQLFieldGenerator& FieldGen, int ItemCount);
  void DoCreateTable() { CommitTransaction(); }

private:
  // One parameter value of one row of the bulk insert; texts live in FTextArena.
  struct TBulkValue
  {
    enum TKind : std::uint8_t
    {
      bvNull,
      bvInt,
      bvFloat,
      bvText
    };
    union
    {
      std::int64_t Int;
      double Float;
      std::size_t Offset;
    };
    std::uint32_t Length;
    TKind Kind;
  };

  void RequireOpened() const;
  void CloseRecordSet();
  // Closes the record set and forgets the SQL text being walked.
  void CloseQuery();
  // Makes the next statement of FQueryText that gives a record set the current one; false when
  // the text holds no further statement.
  bool OpenNextRecordSet();
  // One step of a reading statement; a stop at the work limit raises the handler's own message.
  bool StepRead(TSQLiteStatement& Statement) const;
  // Column index of FieldName in the current record set, or -1.
  int FindField(std::string_view FieldName) const;
  // FindField without the guess.
  [[gnu::noinline]] int LookUpField(std::string_view FieldName) const;
  // The value of column Index in the current row; no value, read as NULL, when there is no row.
  TSQLiteValue ColumnValue(int Index) const;
  // The value of field FieldName in the current row; no value when the record set lacks the field.
  TSQLiteValue FieldValue(std::string_view FieldName) const;
  // The value of the field at FieldNum (-1 for a field the record set lacks: no value).
  TSQLiteValue PositionValue(int FieldNum) const;
  // What the field readers make of a value; no value, or NULL, gives the default.
  static int IntOf(const TSQLiteValue& Value, int Default);
  static double FloatOf(const TSQLiteValue& Value, double DefaultValue);
  static std::string TextOf(const TSQLiteValue& Value, const std::string& DefaultValue);
  // The text form of a value of the given type; numbers in the program's number format.
  static std::string ValueText(const TSQLiteValue& Value, int Type);
  // A value of another type than the reader's read as text and converted; raise EConvertError.
  [[gnu::noinline]] static int TextToInt(const TSQLiteValue& Value, int Type);
  [[gnu::noinline]] static double TextToFloat(const TSQLiteValue& Value, int Type);
  std::string ColumnText(int Index) const;
  TBulkValue& BulkValue(int ParamNum, int RecordNum);
  void SetNull(int ParamNum, int RecordNum);
  void SetText(const std::string& AStr, int ParamNum, int RecordNum);
  void SetInt(int AValue, int ParamNum, int RecordNum);
  void SetFloat(double AValue, int ParamNum, int RecordNum);
  // Sets the parameter at the running index to AValue or, when Store is false, NULL; moves on.
  void AddFloatOrNull(bool Store, double AValue, int RecordNum);
  void GetImage(TEncodedImage& AImage, std::string_view FieldName, TImageFormat Format) const;
  void DropBulkInsert();

  std::optional<TSQLiteDatabase> FFDConnection;
  std::string FDatabaseFileName;
  int FIndex = 0;
  bool FInitialized = false;
  // The connection is opened with a password, so its file is enciphered.
  bool FKeyed = false;
  std::string FOpenError;
  int FOpenErrorCode = 0;  // SQLITE_OK
  std::uint64_t FReadWorkLimit = ReadWorkBase;

  TStringList FSQL;
  // The record set walk: the SQL text being walked, where its next statement starts, the current
  // statement and whether it stands on a row.
  std::string FQueryText;
  const char* FNextStatement = nullptr;
  TSQLiteStatement FCursor;
  bool FHasRow = false;
  // Column names of the current record set and their positions. Readers usually ask for the fields
  // of a row in the same order every row, so the position after the last hit is tried first.
  std::vector<std::string> FColumnNames;
  std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> FColumnIndex;
  mutable int FNextGuess = 0;
  // Off when two columns share a name.
  bool FGuessing = false;

  // The bulk insert under way: its transaction, statement and row-major parameter arrays.
  std::optional<TSQLiteTransaction> FTransaction;
  TSQLiteStatement FInsert;
  int FParamCount = 0;
  int FArraySize = 0;
  std::vector<TBulkValue> FValues;
  std::string FTextArena;
};

}  // namespace trellisor
