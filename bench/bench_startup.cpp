// The program's whole road, as one user run goes: start-up (the valve catalogue with its linking,
// the compressor catalogue, the product databases and the hierarchy with its fixed functions), then
// Create hierarchy (the intake of every group and the tree), then every export (the three tree
// files, the node export of each group and the JSON document in both layouts). The databases are the
// sample data set generated at 1, 3 and 10 times its size.
//
// Beside it a raw SQLite scan of the same seven databases that reads every value of every row once:
// the floor for what the program builds from them. Start-up is timed as the program pays for it: once,
// in a fresh process, beside the scan in a fresh process of its own. Target: start-up and Create hierarchy within
// twice the scan, and time per tree node flat from 1x to 10x (linear growth). The exports write
// every file through a temporary file that is synced before it replaces its target, so their time
// is mostly the disk's.

#include "FreshProcess.h"
#include "RawScan.h"

#include "CatalogueGenerator.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/exports/HierarchyExport.h"
#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/exports/JsonExport.h"
#include "hierarchy/intake/ProductIntake.h"
#include "hierarchy/startup/ProgramStartup.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "productdb/database/PerformanceDB.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <unistd.h>

using namespace trellisor;

namespace {

namespace fs = std::filesystem;

const char* const SampleDatabases[] = {"PerformanceDB.db3", "CCPerformanceDB.db3", "ACDataDB.db3", "ELDataDB.db3",
                                       "SSProductsDB.db3",  "SSDataDB.db3",        "GDDataDB.db3"};

// The sample databases of one scale, in a folder of their own that also takes the exports.
struct TScaleFolder
{
  fs::path Path;
  std::string Dir;
  explicit TScaleFolder(int Scale)
    : Path(fs::temp_directory_path() /
           ("trellisor-bench-startup-" + std::to_string(getpid()) + "-" + std::to_string(Scale))),
      Dir(Path.string() + "/")
  {
    fs::create_directories(Path);
    for (const char* Name : SampleDatabases) {
      fs::copy_file(fs::path(SAMPLE_DATABASE_DIR) / Name, Path / Name, fs::copy_options::overwrite_existing);
      ScaleCatalogueDatabase(Dir + Name, Name, Scale, 1);
    }
  }
  ~TScaleFolder() { fs::remove_all(Path); }
};

const TScaleFolder& Folder(int Scale)
{
  static std::map<int, std::unique_ptr<TScaleFolder>> Made;
  auto& Entry = Made[Scale];
  if (!Entry)
    Entry = std::make_unique<TScaleFolder>(Scale);
  return *Entry;
}

// The program's loaders, each run on a fresh pair of catalogues: a load adds to what a catalogue
// holds, and the compressor catalogue of the process cannot be emptied.
class TFreshLoaders : public TCatalogueLoaders
{
public:
  void StartCCPerformanceDatabase(const std::string& Dir) override
  {
    Fresh();
    FStarted = true;
    FLoaders->StartCCPerformanceDatabase(Dir);
  }
  bool LoadPerformanceDatabase(const std::string& Dir) override
  {
    if (!FStarted)
      Fresh();
    FStarted = false;
    return FLoaders->LoadPerformanceDatabase(Dir);
  }
  bool LoadCCPerformanceDatabase(const std::string& Dir) override { return FLoaders->LoadCCPerformanceDatabase(Dir); }
  // The catalogues of the last load, freed: the program loads once and frees them when it closes.
  void Free()
  {
    FLoaders.reset();
    FValves.reset();
    FCompressors.reset();
  }
  void CreateHierarchy(TFunctionHierarchy& Hierarchy) const
  {
    AddProducts(Hierarchy, *FValves, *FCompressors, true, nullptr);
  }

private:
  void Fresh()
  {
    Free();
    FValves = std::make_unique<TPerformanceDB>();
    FCompressors = std::make_unique<TCCPerformanceDB>();
    FLoaders = std::make_unique<TProgramCatalogueLoaders>(*FValves, *FCompressors);
  }

  std::unique_ptr<TPerformanceDB> FValves;
  std::unique_ptr<TCCPerformanceDB> FCompressors;
  std::unique_ptr<TProgramCatalogueLoaders> FLoaders;
  bool FStarted = false;
};

constexpr TTreeSwitches Switches{.IncludeCC = true, .ShowPartsProgram = true};

void Report(benchmark::State& State, int Nodes)
{
  State.SetComplexityN(Nodes);
  State.counters["nodes"] = Nodes;
  State.counters["per_node"] =
    benchmark::Counter(Nodes, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Every value of every row of every table of the seven databases in Dir, read once.
void ScanDatabases(const std::string& Dir)
{
  TScanTotals Totals;
  for (const char* Name : SampleDatabases)
    ScanDatabase(Dir + Name, Totals);
  KeepTotals(Totals);
}

// The work of one child, on the folder of one scale. What the start-up loads is left to the
// process's end, as the program keeps it until its window closes.
const std::map<std::string, TFreshWork>& Works()
{
  static const std::map<std::string, TFreshWork> Made{
    {"startup",
     [](const std::vector<std::string>& Args) {
       InitDatabaseAccessSettings("");
       static TFreshLoaders Loaders;
       static THierarchyContext Context;
       static std::unique_ptr<TFunctionHierarchy> Hierarchy = LoadDatabases(Context, Args.at(0), Loaders);
       benchmark::DoNotOptimize(Hierarchy.get());
     }},
    {"scan", [](const std::vector<std::string>& Args) { ScanDatabases(Args.at(0)); }},
  };
  return Made;
}

// The tree nodes that one start-up and Create hierarchy make at a scale.
int TreeNodes(const TScaleFolder& Dir)
{
  InitDatabaseAccessSettings("");
  TFreshLoaders Loaders;
  THierarchyContext Context;
  std::unique_ptr<TFunctionHierarchy> Hierarchy = LoadDatabases(Context, Dir.Dir, Loaders);
  Loaders.CreateHierarchy(*Hierarchy);
  THierarchyTree Tree;
  Tree.BuildTree(*Hierarchy, Switches);
  const int Nodes = Tree.Count();
  Tree.Clear();
  Hierarchy.reset();
  Loaders.Free();
  ResetPerformanceDB();
  return Nodes;
}

// Start-up alone, once in a fresh process as the program pays for it, beside the raw scan of the
// same databases.
void BM_StartUp(benchmark::State& State)
{
  const TScaleFolder& Dir = Folder(static_cast<int>(State.range(0)));
  const int Nodes = TreeNodes(Dir);
  MeasureFreshBeside(State, "startup", "scan", {Dir.Dir});
  State.SetComplexityN(Nodes);
  State.counters["nodes"] = Nodes;
  State.counters["us_per_node"] = 1e3 * State.counters["ms"] / Nodes;
}

// Create hierarchy alone, after one start-up: the intake of every group and the tree.
void BM_CreateHierarchy(benchmark::State& State)
{
  const TScaleFolder& Dir = Folder(static_cast<int>(State.range(0)));
  InitDatabaseAccessSettings("");
  TFreshLoaders Loaders;
  THierarchyContext StartContext;
  LoadDatabases(StartContext, Dir.Dir, Loaders);
  int Nodes = 0;
  for (auto _ : State) {
    THierarchyContext Context;
    TFunctionHierarchy Hierarchy(Context, Dir.Dir + "ACDataDB.db3", Dir.Dir + "ELDataDB.db3",
                                 Dir.Dir + "SSProductsDB.db3", Dir.Dir + "SSDataDB.db3");
    Loaders.CreateHierarchy(Hierarchy);
    THierarchyTree Tree;
    Tree.BuildTree(Hierarchy, Switches);
    Nodes = Tree.Count();
  }
  ResetPerformanceDB();
  Report(State, Nodes);
}

// The whole run: start-up, Create hierarchy, every export.
void BM_StartCreateAndExport(benchmark::State& State)
{
  const TScaleFolder& Dir = Folder(static_cast<int>(State.range(0)));
  InitDatabaseAccessSettings("");
  TFreshLoaders Loaders;
  int Nodes = 0;
  for (auto _ : State) {
    THierarchyContext Context;
    std::unique_ptr<TFunctionHierarchy> Hierarchy = LoadDatabases(Context, Dir.Dir, Loaders);
    Loaders.CreateHierarchy(*Hierarchy);
    THierarchyTree Tree;
    Tree.BuildTree(*Hierarchy, Switches);
    SaveTreeFiles(Tree, Dir.Dir + "tree.csv");
    for (const int Root : Tree.Roots())
      SaveNodeExport(Tree, Root, Context.LongIDs(), Dir.Dir + "node.csv");
    SaveHierarchy(*Hierarchy, Dir.Dir + "tree.json", true, true);
    SaveHierarchy(*Hierarchy, Dir.Dir + "beside.json", true, false);
    Nodes = Tree.Count();
    // What the program frees when it closes: the tree refers into the hierarchy, and the hierarchy
    // into the catalogues.
    Tree.Clear();
    Hierarchy.reset();
    Loaders.Free();
  }
  ResetPerformanceDB();
  Report(State, Nodes);
}

// Every value of every row of every table of the seven databases, read once.
void BM_RawSQLiteScan(benchmark::State& State)
{
  const TScaleFolder& Dir = Folder(static_cast<int>(State.range(0)));
  for (auto _ : State)
    ScanDatabases(Dir.Dir);
}

BENCHMARK(BM_StartUp)
  ->Arg(1)
  ->Arg(3)
  ->Arg(10)
  ->Iterations(5)
  ->UseManualTime()
  ->Unit(benchmark::kMillisecond)
  ->Complexity();
BENCHMARK(BM_CreateHierarchy)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_StartCreateAndExport)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_RawSQLiteScan)->Arg(1)->Arg(3)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return FreshBenchmarkMain(argc, argv, Works()); }
