#pragma once
// Builds a small SQLite database file from SQL text for a hierarchy test.

#include "foundation/database/SQLiteConnectionHandler.h"

#include "platform/FileBytes.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trellisor {

// One transaction: a statement of its own would wait for the disk each time.
inline void MakeTestDatabase(const std::string& FileName, const std::string& SQL)
{
  TSQLiteDatabase Database(FileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  TSQLiteTransaction Transaction(Database);
  Database.Exec(SQL);
  Transaction.Commit();
}

// The page size a database file's header gives, stored big-endian at offset 16.
inline std::size_t DatabasePageSize(const std::string& Bytes)
{
  return static_cast<unsigned char>(Bytes[16]) * 256 + static_cast<unsigned char>(Bytes[17]);
}

// Overwrites the first page of every table but the schema's own with bytes no page holds: the file
// still opens and its schema reads, as when a copy was damaged after its first page.
inline void DamageTablePages(const std::string& FileName)
{
  std::vector<std::int64_t> Pages;
  {
    TSQLiteDatabase Database(FileName, SQLITE_OPEN_READONLY);
    for (TSQLiteStatement Roots(Database.Handle(), "SELECT rootpage FROM sqlite_master WHERE type = 'table';");
         Roots.Step();)
      Pages.push_back(Roots.ColumnInt64(0));
  }
  std::string Bytes = ReadFileBytes(FileName);
  const std::size_t PageSize = DatabasePageSize(Bytes);
  for (const std::int64_t Page : Pages)
    if (Page > 1)
      std::fill_n(Bytes.begin() + (Page - 1) * PageSize, PageSize, '\xA5');
  WriteFileBytes(FileName, Bytes);
}

}  // namespace trellisor
