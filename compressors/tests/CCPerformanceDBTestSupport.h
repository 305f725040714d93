#pragma once
// The test catalogue (tests/data/CCPerformanceDB.sql) built into a database file, with or without a
// key, and loaded the way the program loads it.

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trellisor {

inline std::string FixtureScript() { return ReadFileBytes(TEST_DATA_DIR "CCPerformanceDB.sql"); }

// Builds the test catalogue into File, then runs ExtraSQL on it (a variant of the catalogue).
inline void BuildFixture(const std::string& File, const std::string& Key = "", const std::string& ExtraSQL = "")
{
  TSQLiteConnectionHandler Db(File, true, Key);
  ASSERT_TRUE(Db.Initialized());
  // One transaction: a statement of its own would wait for the disk each time.
  Db.SetSQLText("begin transaction;\n" + FixtureScript() + "\n" + ExtraSQL + "\ncommit;");
  Db.ExecSQL();
}

// A catalogue loading File with Key; the load runs on its worker thread.
inline std::unique_ptr<TCCPerformanceDB> StartLoad(const std::string& File, const std::string& Key = "")
{
  auto DB = std::make_unique<TCCPerformanceDB>();
  DB->SetPasswordSource([Key] { return Key; });
  EXPECT_TRUE(DB->LoadCCPerformanceDB(File));
  return DB;
}

}  // namespace trellisor
