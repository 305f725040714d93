#pragma once
// The sample data set as the tests see it: every database built once from its script into a
// temporary folder, and small read helpers over plain SQL.

#include "sampledb/SampleDatabase.h"

#include "foundation/database/SQLiteConnectionHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <unistd.h>

namespace trellisor {

inline const std::vector<std::string>& SampleDatabaseNames()
{
  static const std::vector<std::string> Names = {"PerformanceDB", "CCPerformanceDB", "ACDataDB", "ELDataDB",
                                                 "SSProductsDB",  "SSDataDB",        "GDDataDB"};
  return Names;
}

inline std::string SampleScript(const std::string& Name) { return std::string(SAMPLE_DATA_DIR) + Name + ".sql"; }

// The folder holding "<Name>.db3" for every sample database, built on first use and removed when
// the test program ends.
inline const std::string& SampleFolder()
{
  struct TFolder
  {
    std::filesystem::path Path;
    TFolder()
    {
      Path = std::filesystem::temp_directory_path() / ("trellisor_sample_" + std::to_string(::getpid()));
      std::filesystem::remove_all(Path);
      std::filesystem::create_directories(Path);
      for (const std::string& Name : SampleDatabaseNames())
        MakeSampleDatabaseFromFile(SampleScript(Name), (Path / (Name + ".db3")).string());
    }
    ~TFolder()
    {
      std::error_code Ignored;
      std::filesystem::remove_all(Path, Ignored);
    }
  };
  static const TFolder Folder;
  static const std::string Text = Folder.Path.string() + "/";
  return Text;
}

inline std::string SampleFile(const std::string& Name) { return SampleFolder() + Name + ".db3"; }

using TRow = std::vector<std::string>;

// Every row of SQL on the sample database Name, each value as text (NULL as the empty text).
inline std::vector<TRow> QueryRows(const std::string& Name, const std::string& SQL)
{
  TSQLiteDatabase Database(SampleFile(Name), SQLITE_OPEN_READONLY);
  TSQLiteStatement Statement(Database.Handle(), SQL);
  std::vector<TRow> Rows;
  while (Statement.Step()) {
    TRow Row;
    for (int I = 0; I < Statement.ColumnCount(); ++I) {
      const unsigned char* Text = sqlite3_column_text(Statement.Handle(), I);
      Row.emplace_back(Text != nullptr ? reinterpret_cast<const char*>(Text) : "");
    }
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

// The rows of a table as maps from column name to text, in the order a plain select returns them.
inline std::vector<std::map<std::string, std::string>> TableRows(const std::string& Name, const std::string& Table)
{
  TSQLiteDatabase Database(SampleFile(Name), SQLITE_OPEN_READONLY);
  TSQLiteStatement Statement(Database.Handle(), "select * from " + QuoteIdentifier(Table));
  std::vector<std::map<std::string, std::string>> Rows;
  while (Statement.Step()) {
    std::map<std::string, std::string> Row;
    for (int I = 0; I < Statement.ColumnCount(); ++I) {
      const unsigned char* Text = sqlite3_column_text(Statement.Handle(), I);
      Row[sqlite3_column_name(Statement.Handle(), I)] = Text != nullptr ? reinterpret_cast<const char*>(Text) : "";
    }
    Rows.push_back(std::move(Row));
  }
  return Rows;
}

inline std::vector<std::string> TableNames(const std::string& Name)
{
  std::vector<std::string> Names;
  for (const TRow& Row : QueryRows(Name, "select name from sqlite_master where type = 'table' order by rowid"))
    Names.push_back(Row[0]);
  return Names;
}

struct TColumnInfo
{
  std::string Name;
  std::string Type;
};

inline std::vector<TColumnInfo> TableColumnInfo(const std::string& Name, const std::string& Table)
{
  std::vector<TColumnInfo> Columns;
  std::string Literal = "'";
  for (const char C : Table)
    Literal += C == '\'' ? std::string("''") : std::string(1, C);
  Literal += "'";
  for (const TRow& Row : QueryRows(Name, "select name, type from pragma_table_info(" + Literal + ")"))
    Columns.push_back({Row[0], Row[1]});
  return Columns;
}

inline int RowCount(const std::string& Name, const std::string& Table)
{
  return std::stoi(QueryRows(Name, "select count(*) from " + QuoteIdentifier(Table)).at(0).at(0));
}

}  // namespace trellisor
