// The load of the valve catalogue as the program pays for it: once, into a fresh process, from the
// sample data set's "PerformanceDB.db3" made 10, 100 and 1000 times larger by `productdb_tool
// generate`. Beside it, in the same run and also each in a fresh process, the yardstick: a raw SQLite
// scan of the same 32 tables that reads every value of every row once and builds nothing. The runs
// alternate, and the counters give the medians and their ratio. Goal: the load within twice the scan.
//
// A second figure adds what start-up does after the load (the linking) and what the program's close
// frees.

#include "FreshProcess.h"
#include "RawScan.h"
#include "SampleSet.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

const std::string& CatalogueFile(int Scale)
{
  static std::map<int, std::unique_ptr<TSampleSet>> Sets;
  static std::map<int, std::string> Files;
  if (!Sets[Scale]) {
    Sets[Scale] = std::make_unique<TSampleSet>("bench-performancedb", Scale);
    Files[Scale] = Sets[Scale]->Dir() + "PerformanceDB.db3";
  }
  return Files[Scale];
}

std::unique_ptr<TPerformanceDB> Load(const std::string& File)
{
  auto Catalogue = std::make_unique<TPerformanceDB>();
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([] { return std::string(); });
  if (!Loader.LoadPerformanceDB(*Catalogue, File))
    throw std::runtime_error("no database " + File);
  return Catalogue;
}

// The work of one child; the catalogue is left to the process's end, as the program leaves it until
// its window closes.
const std::map<std::string, TFreshWork>& Works()
{
  static const std::map<std::string, TFreshWork> Made{
    {"load",
     [](const std::vector<std::string>& Args) {
       static std::unique_ptr<TPerformanceDB> Kept = Load(Args.at(0));
       benchmark::DoNotOptimize(Kept->AllComponents().Count());
     }},
    {"load-link-free",
     [](const std::vector<std::string>& Args) {
       std::unique_ptr<TPerformanceDB> Catalogue = Load(Args.at(0));
       Catalogue->Link();
       benchmark::DoNotOptimize(Catalogue->AllComponents().Count());
     }},
    {"scan",
     [](const std::vector<std::string>& Args) {
       TSQLiteDatabase Db(Args.at(0), SQLITE_OPEN_READONLY);
       TScanTotals Totals;
       for (int I = 0; I < PerformanceDBTableCount; ++I)
         ScanTable(Db, TableName(static_cast<TPerformanceDBTable>(I)), Totals);
       KeepTotals(Totals);
     }},
  };
  return Made;
}

void BM_FirstLoad(benchmark::State& State)
{
  MeasureFreshBeside(State, "load", "scan", {CatalogueFile(static_cast<int>(State.range(0)))});
}
BENCHMARK(BM_FirstLoad)->Arg(10)->Arg(100)->Arg(1000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the program pays for the catalogue over a run: the load, the linking start-up does after it
// (valve stations, safety valves, connection families) and the freeing when the program closes.
void BM_FirstLoadLinkAndFree(benchmark::State& State)
{
  MeasureFreshBeside(State, "load-link-free", "scan", {CatalogueFile(static_cast<int>(State.range(0)))});
}
BENCHMARK(BM_FirstLoadLinkAndFree)
  ->Arg(10)
  ->Arg(100)
  ->Arg(1000)
  ->Iterations(5)
  ->UseManualTime()
  ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return FreshBenchmarkMain(argc, argv, Works()); }
