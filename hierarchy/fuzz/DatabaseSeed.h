#pragma once
// Seeds of the hierarchy's database readers: a database built from SQL text, its bytes written to
// the corpus. Small pages keep the seeds small.

#include "FuzzSupport.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"

#include <sqlite3.h>
#include <string>

namespace trellisor {

inline void WriteDatabaseSeed(const std::string& Folder, const std::string& Name, const std::string& SQL)
{
  const std::string File = FuzzFolder() + Name;
  {
    TSQLiteDatabase Database(File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Database.Exec("PRAGMA page_size = 512;" + SQL);
  }
  WriteFuzzFile(Folder + Name, ReadFileBytes(File));
}

}  // namespace trellisor
