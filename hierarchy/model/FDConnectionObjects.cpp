/*
 * Reads the tables of an SQLite database row by row and hands out column values as UTF-8 text. The
 * constructor keeps a failure to open, and OpenTable throws it; otherwise OpenTable steps onto the
 * first row, Next moves on and FieldAsString reads the current one. Both this reader and the
 * separate check that scans the tables for damage set a work limit that grows with the file size.
 */
#include "hierarchy/model/FDConnectionObjects.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

namespace trellisor {

namespace {

// Length of the well-formed UTF-8 sequence at the start of Text, 0 when there is none.
std::size_t SequenceLength(std::string_view Text)
{
  const auto Byte = [&](std::size_t I) { return static_cast<unsigned char>(Text[I]); };
  // Text must hold at least one byte, as this read is unchecked; ValidUtf8Text calls in only while
  // bytes remain.
  const unsigned char Lead = Byte(0);
  if (Lead < 0x80)
    return 1;
  std::size_t Length;
  unsigned char Low = 0x80, High = 0xBF;  // allowed range of the second byte
  if (Lead >= 0xC2 && Lead <= 0xDF)
    Length = 2;
  else if (Lead >= 0xE0 && Lead <= 0xEF) {
    Length = 3;
    if (Lead == 0xE0)
      Low = 0xA0;  // overlong
    else if (Lead == 0xED)
      High = 0x9F;  // surrogates
  } else if (Lead >= 0xF0 && Lead <= 0xF4) {
    Length = 4;
    if (Lead == 0xF0)
      Low = 0x90;  // overlong
    else if (Lead == 0xF4)
      High = 0x8F;  // above U+10FFFF
  } else
    return 0;
  // The size test comes first, so that a sequence cut off at the end of Text is refused before its
  // second byte is read.
  if (Text.size() < Length || Byte(1) < Low || Byte(1) > High)
    return 0;
  for (std::size_t I = 2; I < Length; ++I)
    if (Byte(I) < 0x80 || Byte(I) > 0xBF)
      return 0;
  return Length;
}

}  // namespace

// Bytes that form no UTF-8 sequence are taken as Windows-1252. In 41 E9 42 the E9 announces three
// bytes but 42 cannot follow it, so the result is "AéB".
std::string ValidUtf8Text(std::string_view Text)
{
  std::string Result;
  Result.reserve(Text.size());
  while (!Text.empty()) {
    // Nearly every text is valid throughout: the valid stretch is copied in one piece.
    std::size_t Valid = 0;
    for (std::size_t Length = 0; Valid < Text.size(); Valid += Length) {
      Length = static_cast<unsigned char>(Text[Valid]) < 0x80 ? 1 : SequenceLength(Text.substr(Valid));
      if (Length == 0)
        break;
    }
    Result.append(Text.substr(0, Valid));
    Text.remove_prefix(Valid);
    if (!Text.empty()) {
      // One byte is converted at a time, which keeps the loop moving and lets a valid sequence
      // right after a bad byte be recognised.
      Result += Win1252ToUtf8(Text.substr(0, 1));
      Text.remove_prefix(1);
    }
  }
  return Result;
}

std::string UnreadableDatabaseReason(const std::string& DBFileName)
{
  if (std::string Problem = ReadAccessProblem(DBFileName); !Problem.empty())
    return Problem;
  std::error_code Error;
  const std::uintmax_t Bytes = std::filesystem::file_size(DBFileName, Error);
  // SQLite opens a file of zero bytes as a database without tables, so the scan below would find
  // nothing wrong with it.
  if (!Error && Bytes == 0)
    return "the file is empty";
  const std::uint64_t WorkLimit = ReadWorkBase + (Error ? 0 : ReadWorkPerByte * static_cast<std::uint64_t>(Bytes));
  try {
    TSQLiteDatabase Database(DBFileName, SQLITE_OPEN_READONLY);
    // The engine reads the file only with the first statement that needs it.
    std::vector<std::string> Tables;
    for (TSQLiteStatement Schema(Database.Handle(), "SELECT name FROM sqlite_master WHERE type = 'table';");
         Schema.Step();)
      Tables.emplace_back(Schema.ColumnText(0));
    for (const std::string& Table : Tables) {
      try {
        Database.LimitWork(WorkLimit);
        // Each step reads every column of its row, overflow pages included.
        TSQLiteStatement Rows(Database.Handle(), "SELECT * FROM " + QuoteIdentifier(Table) + ";");
        while (Rows.Step()) {
        }
      } catch (const ESQLiteError& E) {
        // Other errors pass this table over and the scan goes on; a failure to open the file or
        // list its tables is reported whatever its kind.
        if (IsDamagedDatabaseError(E))
          return "table \"" + ValidUtf8Text(Table) + "\": " + E.what();
      }
    }
  } catch (const ESQLiteError& E) {
    return E.what();
  }
  return std::string();
}

TFDConnectionObjects::TFDConnectionObjects(const std::string& DBFileName) : FDatabaseFileName(DBFileName)
{
  try {
    FDatabase.emplace(DBFileName, SQLITE_OPEN_READONLY);
  } catch (const ESQLiteError& E) {
    FOpenError = E;
  }
  std::error_code Error;
  const std::uintmax_t Bytes = std::filesystem::file_size(DBFileName, Error);
  if (!Error)
    FWorkLimit = ReadWorkBase + ReadWorkPerByte * static_cast<std::uint64_t>(Bytes);
}

void TFDConnectionObjects::ReleaseMemory()
{
  // The statement is dropped first, because SQLite cannot give back memory still in use. The
  // current row and the field names are gone afterwards.
  CloseTable();
  if (FDatabase)
    sqlite3_db_release_memory(FDatabase->Handle());
}

void TFDConnectionObjects::CloseTable()
{
  FQuery = TSQLiteStatement();
  FHasRow = false;
  FFieldNames.clear();
  FFieldIndex.clear();
}

bool TFDConnectionObjects::Step()
{
  try {
    return FQuery.Step();
  } catch (const ESQLiteError& E) {
    FHasRow = false;
    // An interrupt caused by the work limit gets a message naming the file but keeps its error
    // code; other errors pass through unchanged.
    if (E.ErrorCode() == SQLITE_INTERRUPT && FDatabase->WorkLimitReached())
      throw ESQLiteError("Reading \"" + FDatabaseFileName +
                           "\" was stopped: a table took more work than "
                           "a database of this size can need",
                         SQLITE_INTERRUPT);
    throw;
  }
}

void TFDConnectionObjects::OpenTable(const std::string& TableName)
{
  CloseTable();
  if (FOpenError)
    throw *FOpenError;
  FDatabase->LimitWork(FWorkLimit);
  FQuery = TSQLiteStatement(FDatabase->Handle(), "SELECT * FROM " + QuoteIdentifier(TableName) + ";");
  const int Count = FQuery.ColumnCount();
  for (int I = 0; I < Count; ++I) {
    FFieldNames.push_back(ValidUtf8Text(FQuery.ColumnName(I)));
    FFieldIndex.emplace(FFieldNames.back(), I);
  }
  // An empty table leaves FHasRow false while its field names stay available.
  FHasRow = Step();
}

void TFDConnectionObjects::Next()
{
  // Stepping an SQLite statement that has already finished would run it again from the first row.
  if (FHasRow)
    FHasRow = Step();
}

const std::string& TFDConnectionObjects::FieldName(int Index) const
{
  if (Index < 0 || Index >= FieldCount())
    throw ESQLiteError("Field index " + IntToStr(Index) + " out of range", SQLITE_RANGE);
  return FFieldNames[Index];
}

int TFDConnectionObjects::IndexOfField(std::string_view FieldName) const
{
  const auto It = FFieldIndex.find(FieldName);
  return It != FFieldIndex.end() ? It->second : -1;
}

std::string TFDConnectionObjects::FieldAsString(std::string_view FieldName) const
{
  const int Index = IndexOfField(FieldName);
  if (Index < 0)
    throw ESQLiteError("Field '" + std::string(FieldName) + "' not found", SQLITE_ERROR);
  return FieldAsString(Index);
}

std::string TFDConnectionObjects::FieldAsString(int Index) const
{
  // This also checks the range, so the -1 IndexOfField gives for a missing column raises here
  // before the statement is touched.
  const std::string& Name = FieldName(Index);
  if (!FHasRow)
    throw ESQLiteError("Field '" + Name + "' read without a current row", SQLITE_MISUSE);
  const TSQLiteValue Value = FQuery.Column(Index);
  // SQLite types each value, not the column, so the choice is made per row. NULL and an empty text
  // both come out as an empty string.
  switch (Value.Type()) {
    case SQLITE_NULL: return std::string();
    case SQLITE_INTEGER: return IntToStr(Value.Int64());
    case SQLITE_FLOAT: return FloatToStr(Value.Double());
    case SQLITE_BLOB: return ValidUtf8Text(Value.Blob());
    default: return ValidUtf8Text(Value.Text());
  }
}

}  // namespace trellisor
