// A user's whole run on a maker's catalogue, through the program's own start-up and window: the
// start-up of the program (splash, identifier files, both catalogue loads with their linking, the
// hierarchy), "Create hierarchy" with "Include CC" clicked in the main window (offscreen), then every
// export through the window's buttons: the three tree files, the node export of each top node, the
// JSON document with families in the tree and beside it. Last the window and its hierarchy are
// freed, as the program frees them when it closes. "Expand All" on the whole tree is clicked between
// Create hierarchy and the exports and timed apart from the road. Throughout, a timer that would tick
// every millisecond measures the longest stretch the window goes unserved in each stage.
//
// Beside it, in the same run, the baseline: every value of every row of every table of the seven
// databases read once through the SQLite C API (RawScan.h), then the same number of bytes written
// plainly in as many files, each synced once as the exports sync theirs.
//
// The data is the sample data set made N times larger by `productdb_tool generate --scale N`, once
// per scale into a temporary folder. Every run is a process of its own, started afresh, so its peak
// memory (maxrss) is its own; the figures are medians over the runs.
//
//   bench_endtoend [SCALES] [RUNS]          SCALES like 1,10,100,1000 (default, or TRELLISOR_BENCH_SCALES)
//                                           RUNS per scale (default 3, or TRELLISOR_BENCH_RUNS)
//
// Goals: the road within 3 times its baseline at 100x and 1000x, in wall and in CPU time; CPU time
// per tree node at 3000x no more than 1.1 times that at 100x; peak memory at most 1 KB per tree node
// at 1000x and 3000x (`bench_endtoend 100,1000,3000`); the window never unserved for more than 0.1 s.
//
//   bench_endtoend --road FOLDER            one run on the databases of FOLDER, its figures on one line

#include "FreshProcess.h"
#include "RawScan.h"
#include "SampleSet.h"

#include "hierarchy/exports/HierarchyExport.h"
#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/intake/PerformanceDBFamilyCatalogue.h"
#include "hierarchy/intake/ProductIntake.h"
#include "hierarchy/startup/ProgramStartup.h"
#include "hierarchy/ui/FormMain.h"
#include "hierarchy/ui/HierarchyTreeModel.h"
#include "hierarchy/ui/ProgramMain.h"
#include "hierarchy/ui/UserDialogs.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "productdb/database/PerformanceDB.h"

#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <iostream>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace trellisor;

namespace {

namespace fs = std::filesystem;

const char* const Databases[] = {"PerformanceDB.db3", "CCPerformanceDB.db3", "ACDataDB.db3", "ELDataDB.db3",
                                 "SSProductsDB.db3",  "SSDataDB.db3",        "GDDataDB.db3"};

// The process's memory high-water mark so far, in MB.
double PeakMB()
{
  std::FILE* Status = std::fopen("/proc/self/status", "r");
  char Line[256];
  long KB = 0;
  while (Status != nullptr && std::fgets(Line, sizeof Line, Status) != nullptr)
    if (std::sscanf(Line, "VmHWM: %ld kB", &KB) == 1)
      break;
  if (Status != nullptr)
    std::fclose(Status);
  return static_cast<double>(KB) / 1024;
}

// The process's minor page faults so far: fresh memory touched for the first time.
long MinorFaults()
{
  rusage Usage{};
  ::getrusage(RUSAGE_SELF, &Usage);
  return Usage.ru_minflt;
}

// The dialogs of a user who names the next file of the list and replaces what is there.
class TBenchDialogs : public TUserDialogs
{
public:
  std::deque<std::string> FileNames;
  std::vector<std::string> Said;

  std::string SaveFileName(const TSaveDialogOptions&) override
  {
    if (FileNames.empty())
      return std::string();
    std::string Name = FileNames.front();
    FileNames.pop_front();
    return Name;
  }
  bool ConfirmOverwrite(const std::vector<std::string>&) override { return true; }
  void ShowMessage(const std::string& Text) override { Said.push_back(Text); }
  void ShowError(const std::string& Text) override { Said.push_back("error: " + Text); }
};

// ---- one run of the program, in a child process ----------------------------------------------------

// How long the window goes unserved: the longest gap between two ticks of a timer that would tick
// every millisecond, each stage on its own. A tick comes only when the event loop is served.
class TServeProbe
{
public:
  TServeProbe()
  {
    FTicker.setInterval(1);
    QObject::connect(&FTicker, &QTimer::timeout, [this] {
      const double Now = WallSeconds();
      FLongest = std::max(FLongest, Now - FLast);
      FLast = Now;
    });
    FLast = WallSeconds();
    FTicker.start();
  }
  // The longest gap since the last call (up to now), and a new stage begins.
  double Take()
  {
    const double Now = WallSeconds();
    const double Longest = std::max(FLongest, Now - FLast);
    FLongest = 0;
    FLast = Now;
    return Longest;
  }

private:
  QTimer FTicker;
  double FLast = 0;
  double FLongest = 0;
};

// Prints "road <startup> <create> <exports> <free> <cpu> <nodes> <expand> <expand cpu>", the longest
// unserved stretch of start-up, Create hierarchy, Expand All and the exports, then the bytes of each
// file. Expand All is timed on its own and left out of the road's wall and CPU time.
int RunRoad(const std::string& Dir, int argc, char** argv)
{
  if (std::getenv("QT_QPA_PLATFORM") == nullptr)
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication Application(argc, argv);
  InitDatabaseAccessSettings("");
  const std::string Out = Dir + "out/";
  fs::create_directories(Out);

  TServeProbe Probe;
  // CPU time and page faults per stage, for the reader of the run.
  std::vector<std::pair<double, long>> Usage{{CPUSeconds(), MinorFaults()}};
  const auto StageDone = [&] { Usage.emplace_back(CPUSeconds(), MinorFaults()); };
  const double CPU0 = CPUSeconds();
  const double T0 = WallSeconds();
  TPerformanceDB& Valves = GetPerformanceDB();
  TCCPerformanceDB& Compressors = GetCCPerformanceDB();
  TProgramCatalogueLoaders Loaders(Valves, Compressors);
  auto Families = std::make_unique<TPerformanceDBFamilyCatalogue>(Valves);
  TBenchDialogs Dialogs;
  auto Run = std::make_unique<TProgramRun>(
    Loaders,
    [&](TFunctionHierarchy& Hierarchy, bool IncludeCC, TProgressSink* Progress) {
      AddProducts(Hierarchy, Valves, Compressors, IncludeCC, Progress);
    },
    Dialogs, Families.get());
  if (!Run->Start(Dir)) {
    std::cerr << "start-up failed: " << (Dialogs.Said.empty() ? "" : Dialogs.Said[0]) << "\n";
    return 1;
  }
  TFormMain& Form = *Run->FormMain();
  Form.show();
  QCoreApplication::processEvents();
  const double T1 = WallSeconds();
  StageDone();
  const double PeakStartUp = PeakMB();
  const double GapStartUp = Probe.Take();

  Form.IncludeCCCheck->setChecked(true);
  Form.CreateHierarchyButton->click();
  QCoreApplication::processEvents();
  const double T2 = WallSeconds();
  StageDone();
  const double PeakCreate = PeakMB();
  const double GapCreate = Probe.Take();

  const double ExpandCPU0 = CPUSeconds();
  Form.ExpandAllButton->click();
  QCoreApplication::processEvents();
  const double ExpandCPU = CPUSeconds() - ExpandCPU0;
  const double ExpandWall = WallSeconds() - T2;
  const double GapExpand = Probe.Take();
  const double T2X = WallSeconds();
  StageDone();

  std::vector<std::string> Files;
  Dialogs.FileNames.push_back(Out + "tree.csv");
  Form.ExportTreeFilesButton->click();
  for (const std::string& Name : TreeExportFileNames(Out + "tree.csv"))
    Files.push_back(Name);
  const QAbstractItemModel& Model = *Form.HierarchyView->model();
  for (int Row = 0; Row < Model.rowCount(); ++Row) {
    Form.HierarchyView->selectionModel()->select(Model.index(Row, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Files.push_back(Out + "node" + std::to_string(Row) + ".csv");
    Dialogs.FileNames.push_back(Files.back());
    Form.ExportNodeButton->click();
  }
  for (const bool FamiliesInTree : {true, false}) {
    Form.FamiliesInTreeCheck->setChecked(FamiliesInTree);
    Files.push_back(Out + (FamiliesInTree ? "tree.json" : "beside.json"));
    Dialogs.FileNames.push_back(Files.back());
    Form.ExportJsonButton->click();
  }
  QCoreApplication::processEvents();
  const double T3 = WallSeconds();
  StageDone();
  const double GapExports = Probe.Take();
  const int Nodes = Form.Tree().Count();
  // Where the memory goes, for the reader of the run (the table takes the whole run's peak).
  std::cerr << "peak memory after start-up " << PeakStartUp << " MB, after Create hierarchy " << PeakCreate
            << " MB, after the exports " << PeakMB() << " MB\n";

  // What the program frees when its window closes: the window with its tree and hierarchy, then the
  // catalogues of the process.
  Run.reset();
  Families.reset();
  ResetPerformanceDB();
  const double T4 = WallSeconds();
  StageDone();
  const double CPU = CPUSeconds() - CPU0 - ExpandCPU;
  std::cerr << "CPU seconds and page faults: ";
  const char* const Stages[] = {"start-up", "create", "expand", "exports", "free"};
  for (std::size_t I = 0; I + 1 < Usage.size(); ++I)
    std::cerr << Stages[I] << ' ' << Usage[I + 1].first - Usage[I].first << ' ' << Usage[I + 1].second - Usage[I].second
              << (I + 2 < Usage.size() ? ", " : "\n");

  if (!Dialogs.Said.empty()) {
    std::cerr << "the program said: " << Dialogs.Said[0] << "\n";
    return 1;
  }
  std::cout << "road " << T1 - T0 << ' ' << T2 - T1 << ' ' << T3 - T2X << ' ' << T4 - T3 << ' ' << CPU << ' ' << Nodes
            << ' ' << ExpandWall << ' ' << ExpandCPU << ' ' << GapStartUp << ' ' << GapCreate << ' ' << GapExpand << ' '
            << GapExports;
  for (const std::string& File : Files)
    std::cout << ' ' << fs::file_size(File);
  std::cout << std::endl;
  return 0;
}

// Prints "baseline <scan> <write> <cpu>": the raw read, then a file of each size written and synced.
int RunBaseline(const std::string& Dir, const std::vector<std::uintmax_t>& Sizes)
{
  const std::string Out = Dir + "plain/";
  fs::create_directories(Out);
  const double CPU0 = CPUSeconds();
  const double T0 = WallSeconds();
  TScanTotals Totals;
  for (const char* Name : Databases)
    ScanDatabase(Dir + Name, Totals);
  KeepTotals(Totals);
  const double T1 = WallSeconds();

  const std::string Block(1 << 16, 'x');
  for (std::size_t I = 0; I < Sizes.size(); ++I) {
    const std::string Name = Out + std::to_string(I);
    const int Fd = ::open(Name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    for (std::uintmax_t Left = Sizes[I]; Left > 0;) {
      const std::size_t Piece = static_cast<std::size_t>(std::min<std::uintmax_t>(Left, Block.size()));
      if (::write(Fd, Block.data(), Piece) != static_cast<ssize_t>(Piece))
        return 1;
      Left -= Piece;
    }
    ::fsync(Fd);
    ::close(Fd);
  }
  const double T2 = WallSeconds();
  std::cout << "baseline " << T1 - T0 << ' ' << T2 - T1 << ' ' << CPUSeconds() - CPU0 << std::endl;
  fs::remove_all(Out);
  return 0;
}

// ---- the driver ---------------------------------------------------------------------------------------

std::vector<int> ParseScales(const std::string& Text)
{
  std::vector<int> Scales;
  std::stringstream Stream(Text);
  for (std::string Item; std::getline(Stream, Item, ',');)
    if (!Item.empty())
      Scales.push_back(std::stoi(Item));
  return Scales;
}

int Drive(const std::vector<int>& Scales, int Runs)
{
  // Wall times in seconds; "cpu" is the process's CPU time, which a busy machine changes less.
  // The window's longest unserved stretch ("unserved ms") per stage: start-up, Create hierarchy, Expand All
  // (timed apart from the road) and the exports; the largest over the runs.
  std::printf("%6s %9s %10s %8s %8s %8s %8s %8s %8s | %8s %8s %8s %8s | %6s %6s | %8s %8s %9s %7s %8s | %8s | %27s\n",
              "scale", "nodes", "export MB", "road", "startup", "create", "exports", "free", "road cpu", "base", "scan",
              "write", "base cpu", "ratio", "cpu r.", "us/node", "cpu us/n", "peak MB", "B/node", "gen s", "expand",
              "unserved ms: st cr ex out");
  for (const int Scale : Scales) {
    const double G0 = WallSeconds();
    const TSampleSet Set("bench-endtoend", Scale);
    const double GenerateSeconds = WallSeconds() - G0;
    // The generated files on disk first, so the first synced export does not pay for them.
    ::sync();
    const std::string Dir = Set.Dir();

    std::vector<double> Road, StartUp, Create, Exports, Free, RoadCPU, Base, Scan, Write, BaseCPU, Expand;
    double Unserved[4] = {0, 0, 0, 0};
    long PeakKB = 0;
    int Nodes = 0;
    std::uintmax_t ExportBytes = 0;
    for (int R = 0; R < Runs; ++R) {
      const TChildResult Program = RunChild({"--road", Dir});
      const std::vector<std::string>& W = Program.Words;
      if (W.size() < 13 || W[0] != "road")
        throw std::runtime_error("unexpected output of a run");
      StartUp.push_back(std::stod(W[1]));
      Create.push_back(std::stod(W[2]));
      Exports.push_back(std::stod(W[3]));
      Free.push_back(std::stod(W[4]));
      Road.push_back(StartUp.back() + Create.back() + Exports.back() + Free.back());
      RoadCPU.push_back(std::stod(W[5]));
      Nodes = std::stoi(W[6]);
      Expand.push_back(std::stod(W[7]));
      for (int Stage = 0; Stage < 4; ++Stage)
        Unserved[Stage] = std::max(Unserved[Stage], std::stod(W[9 + Stage]));
      std::vector<std::string> BaselineArgs{"--baseline", Dir};
      ExportBytes = 0;
      for (std::size_t I = 13; I < W.size(); ++I) {
        BaselineArgs.push_back(W[I]);
        ExportBytes += std::stoull(W[I]);
      }
      PeakKB = std::max(PeakKB, Program.MaxRSSKB);

      const TChildResult Baseline = RunChild(BaselineArgs);
      Scan.push_back(std::stod(Baseline.Words.at(1)));
      Write.push_back(std::stod(Baseline.Words.at(2)));
      Base.push_back(Scan.back() + Write.back());
      BaseCPU.push_back(std::stod(Baseline.Words.at(3)));
    }
    const double RoadMedian = Median(Road);
    const double BaseMedian = Median(Base);
    std::printf("%5dx %9d %10.1f %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f | %8.3f %8.3f %8.3f %8.3f | %6.1f %6.1f | %8.2f "
                "%8.2f %9.1f %7.0f %8.1f | %8.3f | %6.0f %6.0f %6.0f %6.0f\n",
                Scale, Nodes, static_cast<double>(ExportBytes) / 1e6, RoadMedian, Median(StartUp), Median(Create),
                Median(Exports), Median(Free), Median(RoadCPU), BaseMedian, Median(Scan), Median(Write),
                Median(BaseCPU), RoadMedian / BaseMedian, Median(RoadCPU) / Median(BaseCPU), RoadMedian / Nodes * 1e6,
                Median(RoadCPU) / Nodes * 1e6, static_cast<double>(PeakKB) / 1024,
                static_cast<double>(PeakKB) * 1024 / Nodes, GenerateSeconds, Median(Expand), 1e3 * Unserved[0],
                1e3 * Unserved[1], 1e3 * Unserved[2], 1e3 * Unserved[3]);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv)
{
  try {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    if (Args.size() >= 2 && Args[0] == "--road")
      return RunRoad(Args[1], argc, argv);
    if (Args.size() >= 2 && Args[0] == "--baseline") {
      std::vector<std::uintmax_t> Sizes;
      for (std::size_t I = 2; I < Args.size(); ++I)
        Sizes.push_back(std::stoull(Args[I]));
      return RunBaseline(Args[1], Sizes);
    }
    const char* ScalesText = std::getenv("TRELLISOR_BENCH_SCALES");
    const char* RunsText = std::getenv("TRELLISOR_BENCH_RUNS");
    const std::vector<int> Scales = ParseScales(Args.size() >= 1        ? Args[0]
                                                : ScalesText != nullptr ? ScalesText
                                                                        : "1,10,100,1000");
    const int Runs = Args.size() >= 2 ? std::stoi(Args[1]) : RunsText != nullptr ? std::atoi(RunsText) : 3;
    return Drive(Scales, std::max(Runs, 1));
  } catch (const std::exception& E) {
    std::cerr << "bench_endtoend: " << E.what() << "\n";
    return 1;
  }
}
