#pragma once
// Builds a small SQLite database file from SQL text for a hierarchy test.

#include "foundation/database/SQLiteConnectionHandler.h"

#include <sqlite3.h>
#include <string>

namespace trellisor {

// One transaction: a statement of its own would wait for the disk each time.
inline void MakeTestDatabase(const std::string& FileName, const std::string& SQL)
{
  TSQLiteDatabase Database(FileName, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  TSQLiteTransaction Transaction(Database);
  Database.Exec(SQL);
  Transaction.Commit();
}

}  // namespace trellisor
