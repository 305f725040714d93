// Writing the valve catalogue: the sample catalogue made ten times its size by the catalogue
// generator, loaded once, then written into a new database by the catalogue's writer, beside a raw
// SQLite copy of the same rows from the loaded file into a database of the same schema (each table in
// one transaction with one prepared insert, the file synced once, as the writer does). The writer
// builds every row from the objects; the copy only moves stored values, so it is the floor.

#include "CatalogueGenerator.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sqlite3.h>
#include <string>

#include <unistd.h>

using namespace trellisor;

namespace {

constexpr int Scale = 10;

std::string TempName(const std::string& Stem)
{
  return (std::filesystem::temp_directory_path() /
          ("trellisor-bench-create-" + Stem + "-" + std::to_string(getpid()) + ".db3"))
    .string();
}

// The scaled sample catalogue, in a file and loaded.
struct TSource
{
  std::string File = TempName("source");
  TPerformanceDB Catalogue;
  int Products = 0;
  TSource()
  {
    std::filesystem::remove(File);
    {
      TSQLiteConnectionHandler Db(File, true, "");
      Db.SetSQLText(ReadFileBytes(SAMPLE_PERFORMANCEDB_SQL));
      Db.ExecSQL();
    }
    ScalePerformanceDB(File, Scale, 1);
    TPerformanceDBSQLiteLoader Loader;
    Loader.SetPasswordSource([] { return std::string(); });
    Loader.LoadPerformanceDB(Catalogue, File);
    Catalogue.Link();
    Catalogue.PrepareEjectorData(false);
    Products = Catalogue.AllComponents().Count();
  }
  ~TSource() { std::filesystem::remove(File); }
};

TSource& Source()
{
  static TSource Made;
  return Made;
}

void BM_CreatePerformanceDB(benchmark::State& State)
{
  TSource& From = Source();
  const std::string Target = TempName("written");
  for (auto _ : State) {
    State.PauseTiming();
    std::filesystem::remove(Target);
    State.ResumeTiming();
    TPerformanceDBSQLiteLoader Creator;
    Creator.CreatePerformanceDB(From.Catalogue, Target);
  }
  std::filesystem::remove(Target);
  State.counters["products"] = From.Products;
}
BENCHMARK(BM_CreatePerformanceDB)->Unit(benchmark::kMillisecond);

// The loaded file's schema, then its rows, table by table in reading order.
void BM_RawSQLiteCopy(benchmark::State& State)
{
  const TSource& From = Source();
  const std::string Target = TempName("copied");
  for (auto _ : State) {
    State.PauseTiming();
    std::filesystem::remove(Target);
    State.ResumeTiming();
    TSQLiteDatabase In(From.File, SQLITE_OPEN_READONLY);
    TSQLiteDatabase Out(Target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    Out.Exec("pragma synchronous = OFF;");
    {
      TSQLiteTransaction Schema(Out);
      TSQLiteStatement Tables(In.Handle(), "select sql from sqlite_master where type = 'table'");
      while (Tables.Step())
        Out.Exec(Tables.ColumnText(0));
      Schema.Commit();
    }
    for (int I = 0; I < PerformanceDBTableCount; ++I) {
      if (I + 1 == PerformanceDBTableCount)
        Out.Exec("pragma synchronous = FULL;");
      const std::string Name = QuoteIdentifier(TableName(static_cast<TPerformanceDBTable>(I)));
      TSQLiteStatement Select(In.Handle(), "select * from " + Name);
      std::string Insert = "insert into " + Name + " values (";
      for (int C = 0; C < Select.ColumnCount(); ++C)
        Insert += C == 0 ? "?" : ", ?";
      Insert += ")";
      TSQLiteTransaction Table(Out);
      TSQLiteStatement Row(Out.Handle(), Insert);
      while (Select.Step()) {
        for (int C = 0; C < Select.ColumnCount(); ++C)
          sqlite3_bind_value(Row.Handle(), C + 1, sqlite3_column_value(Select.Handle(), C));
        Row.Step();
        Row.Reset();
      }
      Table.Commit();
    }
  }
  std::filesystem::remove(Target);
  State.counters["products"] = From.Products;
}
BENCHMARK(BM_RawSQLiteCopy)->Unit(benchmark::kMillisecond);

}  // namespace
