#pragma once
// Read-only access to the product-data databases that the hierarchy reads table by table (parts
// programs, electronic controls, sensors and switches, gas detectors): one connection with one
// record set, every value read as text.
//
// The file is opened read-only, so a missing file is never created. Opening never raises: a file
// that cannot be opened is remembered and every OpenTable raises its error, so a missing database
// behaves as one without the tables its readers ask for. Each record set may make the engine do the
// work ReadWorkBase and ReadWorkPerByte allow for the file's size (SQLiteConnectionHandler.h), so a
// table defined as a view without end stops with an error instead of running on.

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/TextCase.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TFDConnectionObjects
{
public:
  explicit TFDConnectionObjects(const std::string& DBFileName);
  TFDConnectionObjects(const TFDConnectionObjects&) = delete;
  TFDConnectionObjects& operator=(const TFDConnectionObjects&) = delete;

  const std::string& DatabaseFileName() const { return FDatabaseFileName; }

  // Makes every row of TableName, in the order the engine returns them, the current record set,
  // standing on its first row. The name is quoted, so database content used as a table name can
  // only ever name a table. Raises ESQLiteError when the file could not be opened, is not a
  // database or has no such table, or the work limit is reached; the previous record set is closed
  // either way.
  void OpenTable(const std::string& TableName);
  // True when no record set is open or it has no further row.
  bool Eof() const { return !FHasRow; }
  // Moves to the next row; raises ESQLiteError when the engine fails on the way or the record set
  // has used up its work, and then stands on no row.
  void Next();

  int FieldCount() const { return static_cast<int>(FFieldNames.size()); }
  const std::string& FieldName(int Index) const;
  // The value of the field in the current row as text: integers in decimal, floats as the
  // program's number text, NULL as the empty text. Text that is not valid UTF-8 is taken byte by
  // byte as Windows-1252 where it breaks, so every answer is valid UTF-8. Fields are found by name
  // without regard to case; a field the record set lacks raises ESQLiteError
  // "Field '<name>' not found"; reading with no current row raises too.
  std::string FieldAsString(std::string_view FieldName) const;
  // Raises ESQLiteError for an index outside the record set's fields, as for a name it lacks.
  std::string FieldAsString(int Index) const;
  // The position of the field of that name (letter case ignored) in the open record set, -1 when
  // it has none: a reader of many rows finds its fields once.
  int IndexOfField(std::string_view FieldName) const;
  // Closes the record set and gives back the memory the engine keeps for the file's pages, for a
  // connection that stays open but is not read for a while; the next OpenTable reads the pages again.
  void ReleaseMemory();

private:
  void CloseTable();
  // Steps the record set; the error of the work limit names the file.
  bool Step();

  std::string FDatabaseFileName;
  std::optional<TSQLiteDatabase> FDatabase;
  std::optional<ESQLiteError> FOpenError;
  TSQLiteStatement FQuery;
  bool FHasRow = false;
  std::uint64_t FWorkLimit = ReadWorkBase;
  std::vector<std::string> FFieldNames;
  // Position of each name; the first of two equal names wins.
  std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> FFieldIndex;
};

// Why the file DBFileName, which exists, cannot be read as a product-data database; the empty text
// when it can. A file of no bytes counts as unreadable, though the engine would take it for a
// database without tables: no product database is empty, so such a file was cut short or never
// written. Otherwise the engine must read the file's schema: bytes of another kind, an enciphered
// file, a damaged first page or a file shorter than its header says all fail there. Then every row
// of every table is read as OpenTable reads it, and a read that fails because the file is damaged
// (IsDamagedDatabaseError) makes the file unreadable, naming the table: the readers would otherwise
// take such a table for a missing one and leave its products out without a word. A table that
// fails for another reason (a module the engine lacks, the work limit) is left to the readers.
std::string UnreadableDatabaseReason(const std::string& DBFileName);

// Text as valid UTF-8: every byte that does not belong to a well-formed sequence is read as a
// Windows-1252 character, so older databases written in that code page keep their accents.
std::string ValidUtf8Text(std::string_view Text);

}  // namespace trellisor
