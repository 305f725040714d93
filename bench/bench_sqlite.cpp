// Bulk insert and read-back of a catalogue-sized table through TSQLiteConnectionHandler, with the
// same read done through the raw SQLite C API as the yardstick for the handler's overhead.

#include "foundation/database/SQLiteConnectionHandler.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <time.h>
#include <unistd.h>

using namespace trellisor;

namespace {

constexpr int Rows = 1000000;

// The database file of this run, removed when the run ends.
struct TBenchFile
{
  std::string Name =
    (std::filesystem::temp_directory_path() / ("trellisor-bench-sqlite-" + std::to_string(getpid()) + ".db3")).string();
  bool Filled = false;
  ~TBenchFile() { std::filesystem::remove(Name); }
};

TBenchFile& BenchFile()
{
  static TBenchFile File;
  return File;
}

// Where a reader puts the values of one row.
struct TRow
{
  int ID = 0;
  std::string Name;
  double Value = 0;
  bool Active = false;
  std::string Code;
};

std::string NameOf(int Row) { return "Item " + std::to_string(Row); }

// Five typed columns; every tenth Code is NULL.
void FillDatabase(const std::string& FileName)
{
  std::filesystem::remove(FileName);
  TSQLiteConnectionHandler Handler(FileName, true, "");
  Handler.PrepareTableCreation(
    "Items",
    [](TFieldDefinitionList& FieldDef) {
      FieldDef.AddField("ID", "INTEGER");
      FieldDef.AddField("Name", "TEXT");
      FieldDef.AddField("Value", "REAL");
      FieldDef.AddField("Active", "INTEGER");
      FieldDef.AddField("Code", "TEXT");
    },
    Rows);
  for (int Row = 0; Row < Rows; ++Row) {
    Handler.InitParamCnt();
    Handler.AddIntValue(Row, Row);
    Handler.AddTextValue(NameOf(Row), Row);
    Handler.AddFloatValue(Row * 0.5, Row);
    Handler.AddIntValue(Row % 2, Row);
    Handler.AddTextValue(Row % 10 == 0 ? std::string() : "C" + std::to_string(Row % 1000), Row);
  }
  Handler.DoCreateTable();
}

void EnsureDatabase()
{
  if (!BenchFile().Filled) {
    FillDatabase(BenchFile().Name);
    BenchFile().Filled = true;
  }
}

void BM_HandlerBulkInsert(benchmark::State& State)
{
  for (auto _ : State)
    FillDatabase(BenchFile().Name);
  BenchFile().Filled = true;
  State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK(BM_HandlerBulkInsert)->Unit(benchmark::kMillisecond)->Iterations(2);

int ReadThroughHandler(const std::string& FileName)
{
  TSQLiteConnectionHandler Handler(FileName, false, "");
  if (!Handler.GetTable("Items"))
    return -1;
  TRow Row;
  int Count = 0;
  for (; Handler.HasData(); Handler.NextData()) {
    Row.ID = Handler.IntField("ID", 0);
    Row.Name = Handler.TextField("Name", "");
    Row.Value = Handler.FloatField("Value", 0);
    Row.Active = Handler.BoolField("Active");
    Row.Code = Handler.TextField("Code", "");
    benchmark::DoNotOptimize(Row);
    ++Count;
  }
  return Count;
}

// The same reads by column position, texts copied into strings as the handler hands them out.
int ReadThroughCApi(const std::string& FileName)
{
  sqlite3* Db = nullptr;
  if (sqlite3_open_v2(FileName.c_str(), &Db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    sqlite3_close_v2(Db);
    return -1;
  }
  sqlite3_stmt* Stmt = nullptr;
  sqlite3_prepare_v2(Db, "SELECT * FROM \"Items\";", -1, &Stmt, nullptr);
  TRow Row;
  int Count = 0;
  while (sqlite3_step(Stmt) == SQLITE_ROW) {
    Row.ID = sqlite3_column_int(Stmt, 0);
    const auto* Name = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, 1));
    Row.Name.assign(Name, sqlite3_column_bytes(Stmt, 1));
    Row.Value = sqlite3_column_double(Stmt, 2);
    Row.Active = sqlite3_column_int(Stmt, 3) != 0;
    const auto* Code = reinterpret_cast<const char*>(sqlite3_column_text(Stmt, 4));
    if (Code != nullptr)
      Row.Code.assign(Code, sqlite3_column_bytes(Stmt, 4));
    else
      Row.Code.clear();
    benchmark::DoNotOptimize(Row);
    ++Count;
  }
  sqlite3_finalize(Stmt);
  sqlite3_close_v2(Db);
  return Count;
}

void BM_Read(benchmark::State& State, int (*Read)(const std::string& FileName))
{
  EnsureDatabase();
  for (auto _ : State)
    if (Read(BenchFile().Name) != Rows)
      State.SkipWithError("the table does not read back");
  State.SetItemsProcessed(State.iterations() * Rows);
}
BENCHMARK_CAPTURE(BM_Read, Handler, &ReadThroughHandler)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Read, CApi, &ReadThroughCApi)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double ThreadSeconds()
{
  timespec Now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &Now);
  return static_cast<double>(Now.tv_sec) + 1e-9 * static_cast<double>(Now.tv_nsec);
}

// Both reads in turn, each timed on the thread's CPU clock, so that a busy machine weighs on both
// alike; the counters give the two times per read and their ratio.
void BM_HandlerVersusCApiRead(benchmark::State& State)
{
  EnsureDatabase();
  double HandlerSeconds = 0;
  double CApiSeconds = 0;
  for (auto _ : State) {
    double Start = ThreadSeconds();
    const int HandlerRows = ReadThroughHandler(BenchFile().Name);
    HandlerSeconds += ThreadSeconds() - Start;
    Start = ThreadSeconds();
    const int CApiRows = ReadThroughCApi(BenchFile().Name);
    CApiSeconds += ThreadSeconds() - Start;
    if (HandlerRows != Rows || CApiRows != Rows)
      State.SkipWithError("the table does not read back");
  }
  const double Reads = static_cast<double>(State.iterations());
  State.counters["handler_ms"] = 1e3 * HandlerSeconds / Reads;
  State.counters["capi_ms"] = 1e3 * CApiSeconds / Reads;
  State.counters["ratio"] = CApiSeconds > 0 ? HandlerSeconds / CApiSeconds : 0;
}
BENCHMARK(BM_HandlerVersusCApiRead)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
