// The program's whole road on the sample databases, as one user run goes: start-up (the valve
// catalogue with its linking, the compressor catalogue, the product databases and the hierarchy
// with its fixed functions), then Create hierarchy (the intake of every group and the tree), then
// every export (the three tree files, the node export of each group and the JSON document in both
// layouts). Beside it a raw SQLite scan of the same seven databases that reads every value of every
// row once: the floor for what the program builds from them.
//
// The sample data set is small (a few dozen products per group), so the figures are dominated by
// the fixed costs of opening databases and linking the catalogue. A generated catalogue ten times
// that size would show the growth; the tree and export benchmarks (bench_exports) show it for that
// part.

#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/HierarchyContext.h"
#include "hierarchy/HierarchyExport.h"
#include "hierarchy/HierarchyTree.h"
#include "hierarchy/JsonExport.h"
#include "hierarchy/ProductIntake.h"
#include "hierarchy/ProgramStartup.h"

#include "compressors/CCPerformanceDB.h"
#include "compressors/DatabaseAccessSettings.h"
#include "foundation/SQLiteConnectionHandler.h"
#include "productdb/PerformanceDB.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

const char* const SampleDatabases[] = {"PerformanceDB.db3", "CCPerformanceDB.db3", "ACDataDB.db3", "ELDataDB.db3",
                                       "SSProductsDB.db3",  "SSDataDB.db3",        "GDDataDB.db3"};

// A folder of its own for the exports.
struct TBenchFolder
{
  fs::path Path = fs::temp_directory_path() / ("trellisor-bench-startup-" + std::to_string(getpid()));
  TBenchFolder() { fs::create_directories(Path); }
  ~TBenchFolder() { fs::remove_all(Path); }
};

// The program's loaders, each run on a fresh pair of catalogues: a load adds to what a catalogue
// holds, and the compressor catalogue of the process cannot be emptied.
class TFreshLoaders : public TProgramCatalogueLoaders
{
public:
  bool LoadPerformanceDatabase(const std::string& Folder) override
  {
    InstallPerformanceDB(std::make_unique<TPerformanceDB>());
    return TProgramCatalogueLoaders::LoadPerformanceDatabase(Folder);
  }
  bool LoadCCPerformanceDatabase(const std::string& Folder) override
  {
    FCompressors = std::make_unique<TCCPerformanceDB>();
    return FCompressors->LoadCCPerformanceDB(Folder + CCPerformanceDBFileName) && FCompressors->CompressorsLoaded();
  }
  const TCCPerformanceDB& Compressors() const { return *FCompressors; }

private:
  std::unique_ptr<TCCPerformanceDB> FCompressors;
};

void BM_StartCreateAndExport(benchmark::State& State)
{
  InitDatabaseAccessSettings("");
  const TBenchFolder Out;
  TFreshLoaders Loaders;
  int Nodes = 0;
  for (auto _ : State) {
    THierarchyContext Context;
    std::unique_ptr<TFunctionHierarchy> Hierarchy = LoadDatabases(Context, SAMPLE_DATABASE_DIR, Loaders);
    TProductIntake(*Hierarchy, GetPerformanceDB())
      .AddProducts(true, nullptr, Loaders.Compressors().AllCompressors(), Loaders.Compressors().AllCondunits());
    THierarchyTree Tree;
    Tree.BuildTree(*Hierarchy, {.IncludeCC = true, .ShowPartsProgram = true});
    SaveTreeFiles(Tree, (Out.Path / "tree.csv").string());
    for (const int Root : Tree.Roots())
      SaveNodeExport(ExportNodeLines(Tree, Root, Context.LongIDs()), (Out.Path / "node.csv").string());
    SaveHierarchy(*Hierarchy, (Out.Path / "tree.json").string(), true, true);
    SaveHierarchy(*Hierarchy, (Out.Path / "beside.json").string(), true, false);
    Nodes = Tree.Count();
    // The tree refers into the hierarchy, and the hierarchy into the catalogues.
    Tree.Clear();
    Hierarchy.reset();
  }
  ResetPerformanceDB();
  State.counters["nodes"] = Nodes;
}
BENCHMARK(BM_StartCreateAndExport)->Unit(benchmark::kMillisecond);

// Start-up alone: the two catalogues and the hierarchy with its fixed functions.
void BM_StartUp(benchmark::State& State)
{
  InitDatabaseAccessSettings("");
  TFreshLoaders Loaders;
  for (auto _ : State) {
    THierarchyContext Context;
    benchmark::DoNotOptimize(LoadDatabases(Context, SAMPLE_DATABASE_DIR, Loaders));
  }
  ResetPerformanceDB();
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// Create hierarchy alone: the intake of every group and the tree, after one start-up.
void BM_CreateHierarchy(benchmark::State& State)
{
  InitDatabaseAccessSettings("");
  TFreshLoaders Loaders;
  THierarchyContext StartContext;
  const std::unique_ptr<TFunctionHierarchy> Loaded = LoadDatabases(StartContext, SAMPLE_DATABASE_DIR, Loaders);
  const std::string Folder = SAMPLE_DATABASE_DIR;
  for (auto _ : State) {
    THierarchyContext Context;
    TFunctionHierarchy Hierarchy(Context, Folder + "ACDataDB.db3", Folder + "ELDataDB.db3", Folder + "SSProductsDB.db3",
                                 Folder + "SSDataDB.db3");
    TProductIntake(Hierarchy, GetPerformanceDB())
      .AddProducts(true, nullptr, Loaders.Compressors().AllCompressors(), Loaders.Compressors().AllCondunits());
    THierarchyTree Tree;
    Tree.BuildTree(Hierarchy, {.IncludeCC = true, .ShowPartsProgram = true});
    benchmark::DoNotOptimize(Tree.Count());
  }
}
BENCHMARK(BM_CreateHierarchy)->Unit(benchmark::kMillisecond);

// Every value of every row of every table of the seven databases, read once through the C API in
// its stored type.
void BM_RawSQLiteScan(benchmark::State& State)
{
  for (auto _ : State) {
    double Sum = 0;
    std::size_t Bytes = 0;
    for (const char* Name : SampleDatabases) {
      TSQLiteDatabase Db(std::string(SAMPLE_DATABASE_DIR) + Name, SQLITE_OPEN_READONLY);
      std::vector<std::string> Tables;
      TSQLiteStatement List(Db.Handle(), "select name from sqlite_master where type = 'table'");
      while (List.Step())
        Tables.push_back(std::string(List.Column(0).Text()));
      for (const std::string& Table : Tables) {
        TSQLiteStatement Statement(Db.Handle(), "select * from " + QuoteIdentifier(Table));
        const int Columns = Statement.ColumnCount();
        while (Statement.Step())
          for (int C = 0; C < Columns; ++C)
            switch (Statement.ColumnType(C)) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
              Sum += Statement.ColumnDouble(C);
              break;
            case SQLITE_TEXT:
              Bytes += Statement.ColumnText(C).size();
              break;
            default:
              break;
            }
      }
    }
    benchmark::DoNotOptimize(Sum);
    benchmark::DoNotOptimize(Bytes);
  }
}
BENCHMARK(BM_RawSQLiteScan)->Unit(benchmark::kMillisecond);

} // namespace
