// The load of a valve catalogue database ten times the size of the tests' catalogue (every table
// holds ten times as many rows as the tests' largest table), beside a raw SQLite scan of the same 32
// tables that reads every value of every row once: the yardstick for what the loader adds by building
// the catalogue. Target: the load within twice the scan. A second figure adds what start-up does
// after the load (the linking) and what the program's close frees.

#include "RawScan.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/StringList.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>

#include <unistd.h>

using namespace trellisor;

namespace
{

constexpr int Scale = 10;

TStringList Refrigerants()
{
  TStringList Names;
  for (const char* Name : {"R134a", "R404A", "R744", "R1234ze(E)"})
    Names.Add(Name);
  return Names;
}
constexpr int MotivePoints = 3;

// The columns whose copies must differ so that the copied rows stay distinct products, families
// and safety valves.
bool IsIdentity(const std::string& Column)
{
  return Column == "ProductId" || Column == "ProductID" || Column == "ProductFamily" || Column == "HouseName";
}

struct TBenchFile
{
  std::string Name = (std::filesystem::temp_directory_path() /
                      ("trellisor-bench-performancedb-" + std::to_string(getpid()) + ".db3"))
                       .string();
  int RowsPerTable = 0;
  ~TBenchFile() { std::filesystem::remove(Name); }
};

// The tests' catalogue, each table then filled up with numbered copies of its rows to Scale times the
// largest table.
const TBenchFile& BenchFile()
{
  static TBenchFile File = []
  {
    TBenchFile Made;
    std::filesystem::remove(Made.Name);
    TSQLiteConnectionHandler Db(Made.Name, true, "");
    TStringList Script;
    AddPerformanceDBScript(Script, Refrigerants(), MotivePoints);
    Db.SetSQLText(Script.Text() + "\nbegin transaction;\n" + ReadFileBytes(PERFORMANCEDB_FIXTURE_SQL) + "\ncommit;");
    Db.ExecSQL();

    int Largest = 0;
    for (int I = 0; I < PerformanceDBTableCount; ++I)
    {
      Db.SetSQLText("select count(*) from " + QuoteIdentifier(TableName(static_cast<TPerformanceDBTable>(I))) + ";");
      Db.OpenQuery();
      Largest = std::max(Largest, std::stoi(Db.FieldStrValue(0)));
    }
    Made.RowsPerTable = Scale * Largest;

    Db.SetSQLText("begin transaction;");
    Db.ExecSQL();
    for (int I = 0; I < PerformanceDBTableCount; ++I)
    {
      const auto Table = static_cast<TPerformanceDBTable>(I);
      // Each refrigerant is a column of the usage table: a copy would name a column twice, which the
      // load refuses.
      if (Table == pdbRefrigerants)
        continue;
      const std::string Name = QuoteIdentifier(TableName(Table));
      Db.SetSQLText("select count(*) from " + Name + ";");
      Db.OpenQuery();
      int Rows = std::stoi(Db.FieldStrValue(0));
      // Each round copies the rows there are (up to the wanted size), the copies numbered by the round.
      for (int Round = 1; Rows > 0 && Rows < Made.RowsPerTable; ++Round)
      {
        std::string Columns;
        std::string Copied;
        for (const TSchemaColumn& Column : TableColumns(Table, Refrigerants(), MotivePoints))
        {
          const std::string Quoted = QuoteIdentifier(Column.Name);
          Columns += (Columns.empty() ? "" : ", ") + Quoted;
          Copied += (Copied.empty() ? "" : ", ") +
                    (IsIdentity(Column.Name) ? Quoted + " || ' #" + std::to_string(Round) + "'" : Quoted);
        }
        const int Added = std::min(Rows, Made.RowsPerTable - Rows);
        Db.SetSQLText("insert into " + Name + " (" + Columns + ") select " + Copied + " from " + Name + " limit " +
                      std::to_string(Added) + ";");
        Db.ExecSQL();
        Rows += Added;
      }
    }
    Db.SetSQLText("commit;");
    Db.ExecSQL();
    return Made;
  }();
  return File;
}

void BM_LoadPerformanceDB(benchmark::State& State)
{
  const TBenchFile& File = BenchFile();
  for (auto _ : State)
  {
    auto Catalogue = std::make_unique<TPerformanceDB>();
    TPerformanceDBSQLiteLoader Loader;
    Loader.SetPasswordSource([] { return std::string(); });
    if (!Loader.LoadPerformanceDB(*Catalogue, File.Name))
      State.SkipWithError("no database");
    benchmark::DoNotOptimize(Catalogue->AllComponents().Count());
    State.PauseTiming();
    Catalogue.reset();
    State.ResumeTiming();
  }
  State.counters["rows per table"] = File.RowsPerTable;
}
BENCHMARK(BM_LoadPerformanceDB)->Unit(benchmark::kMillisecond);

// What the program pays for the catalogue over a run: the load, the linking start-up does after it
// (valve stations, safety valves, connection families) and the freeing when the program closes.
void BM_LoadLinkAndFreePerformanceDB(benchmark::State& State)
{
  const TBenchFile& File = BenchFile();
  for (auto _ : State)
  {
    auto Catalogue = std::make_unique<TPerformanceDB>();
    TPerformanceDBSQLiteLoader Loader;
    Loader.SetPasswordSource([] { return std::string(); });
    if (!Loader.LoadPerformanceDB(*Catalogue, File.Name))
      State.SkipWithError("no database");
    Catalogue->ConnectVOQ();
    Catalogue->ConnectSafety();
    Catalogue->SortOutConnections();
    benchmark::DoNotOptimize(Catalogue->AllComponents().Count());
    Catalogue.reset();
  }
  State.counters["rows per table"] = File.RowsPerTable;
}
BENCHMARK(BM_LoadLinkAndFreePerformanceDB)->Unit(benchmark::kMillisecond);

// Every value of every row of the 32 tables, read once through the C API in its stored type.
void BM_RawSQLiteScan(benchmark::State& State)
{
  const TBenchFile& File = BenchFile();
  for (auto _ : State)
  {
    TSQLiteDatabase Db(File.Name, SQLITE_OPEN_READONLY);
    TScanTotals Totals;
    for (int I = 0; I < PerformanceDBTableCount; ++I)
      ScanTable(Db, TableName(static_cast<TPerformanceDBTable>(I)), Totals);
    KeepTotals(Totals);
  }
  State.counters["rows per table"] = File.RowsPerTable;
}
BENCHMARK(BM_RawSQLiteScan)->Unit(benchmark::kMillisecond);

} // namespace
