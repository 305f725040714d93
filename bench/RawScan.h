#pragma once
// The yardstick of the load benchmarks: every value of every row of a table read once through the
// SQLite C API in its stored type, with nothing built from it.

#include "foundation/database/SQLiteConnectionHandler.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

using namespace trellisor;

struct TScanTotals
{
  double Sum = 0;
  std::size_t Bytes = 0;
};

inline void ScanTable(const TSQLiteDatabase& Db, std::string_view Table, TScanTotals& Totals)
{
  TSQLiteStatement Statement(Db.Handle(), "select * from " + QuoteIdentifier(Table));
  const int Columns = Statement.ColumnCount();
  while (Statement.Step())
    for (int C = 0; C < Columns; ++C)
      switch (Statement.ColumnType(C)) {
        case SQLITE_INTEGER:
        case SQLITE_FLOAT: Totals.Sum += Statement.ColumnDouble(C); break;
        case SQLITE_TEXT: Totals.Bytes += Statement.ColumnText(C).size(); break;
        default: break;
      }
}

// Every table of the database File.
inline void ScanDatabase(const std::string& File, TScanTotals& Totals)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  std::vector<std::string> Tables;
  TSQLiteStatement List(Db.Handle(), "select name from sqlite_master where type = 'table'");
  while (List.Step())
    Tables.emplace_back(List.Column(0).Text());
  for (const std::string& Table : Tables)
    ScanTable(Db, Table, Totals);
}

// Keeps the totals alive so the scan is not optimised away.
inline void KeepTotals(const TScanTotals& Totals)
{
  benchmark::DoNotOptimize(Totals.Sum);
  benchmark::DoNotOptimize(Totals.Bytes);
}
