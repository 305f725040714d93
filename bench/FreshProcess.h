#pragma once
// A measurement taken the way the program pays for it: once, in a process of its own, started afresh,
// so a load does not reuse the memory an earlier one freed and its peak memory is its own.
//
// A benchmark program that measures this way runs itself again as a child with arguments of its own
// (RunFresh), and its main answers them first (AnswerFresh) before anything else starts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

inline double WallSeconds()
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double CPUSeconds()
{
  timespec T{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &T);
  return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

// What one child measured, and its peak memory.
struct TChildResult
{
  // The words of the child's last line of output.
  std::vector<std::string> Words;
  long MaxRSSKB = 0;
};

// Runs this program with Args; a child that fails raises std::runtime_error.
inline TChildResult RunChild(const std::vector<std::string>& Args)
{
  std::string Self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> Copy = Args;
  std::vector<char*> Argv{Self.data()};
  for (std::string& Arg : Copy)
    Argv.push_back(Arg.data());
  Argv.push_back(nullptr);

  int Pipe[2];
  if (::pipe(Pipe) != 0)
    throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t Actions;
  posix_spawn_file_actions_init(&Actions);
  posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
  pid_t Child = 0;
  const int Spawned = posix_spawn(&Child, Self.c_str(), &Actions, nullptr, Argv.data(), environ);
  posix_spawn_file_actions_destroy(&Actions);
  ::close(Pipe[1]);
  if (Spawned != 0) {
    ::close(Pipe[0]);
    throw std::runtime_error("cannot start " + Self);
  }
  std::string Output;
  char Buffer[4096];
  for (ssize_t N; (N = ::read(Pipe[0], Buffer, sizeof Buffer)) > 0;)
    Output.append(Buffer, static_cast<std::size_t>(N));
  ::close(Pipe[0]);
  int Status = 0;
  rusage Usage{};
  ::wait4(Child, &Status, 0, &Usage);
  if (!WIFEXITED(Status) || WEXITSTATUS(Status) != 0)
    throw std::runtime_error("a run failed: " + (Args.empty() ? std::string() : Args[0]));

  TChildResult Result;
  Result.MaxRSSKB = Usage.ru_maxrss;
  std::istringstream Lines(Output);
  std::string Line, Last;
  while (std::getline(Lines, Line))
    if (!Line.empty())
      Last = Line;
  std::istringstream Words(Last);
  for (std::string Word; Words >> Word;)
    Result.Words.push_back(Word);
  return Result;
}

inline double Median(std::vector<double> Values)
{
  if (Values.empty())
    return 0;
  std::sort(Values.begin(), Values.end());
  const std::size_t N = Values.size();
  return N % 2 == 1 ? Values[N / 2] : (Values[N / 2 - 1] + Values[N / 2]) / 2;
}

// One measured piece of work done once in a fresh process: its wall and CPU seconds and the
// process's peak memory.
struct TFreshFigures
{
  double Wall = 0;
  double CPU = 0;
  double PeakMB = 0;
};

// The work a child does once, named by its first argument ("--load"), given the rest.
using TFreshWork = std::function<void(const std::vector<std::string>& Args)>;

// Runs Work (a name of FreshWorks()) once in a fresh process with Args.
inline TFreshFigures RunFresh(const std::string& Work, const std::vector<std::string>& Args)
{
  std::vector<std::string> ChildArgs{"--fresh", Work};
  ChildArgs.insert(ChildArgs.end(), Args.begin(), Args.end());
  const TChildResult Child = RunChild(ChildArgs);
  if (Child.Words.size() != 3 || Child.Words[0] != "fresh")
    throw std::runtime_error("unexpected output of " + Work);
  return {std::stod(Child.Words[1]), std::stod(Child.Words[2]), static_cast<double>(Child.MaxRSSKB) / 1024};
}

// The child's side: when argv asks for a piece of work of Works, does it once, prints
// "fresh <wall> <cpu>" and answers the exit code; otherwise -1, and main goes on as the parent.
inline int AnswerFresh(int argc, char** argv, const std::map<std::string, TFreshWork>& Works)
{
  if (argc < 3 || std::string(argv[1]) != "--fresh")
    return -1;
  const auto Found = Works.find(argv[2]);
  if (Found == Works.end())
    return 2;
  const std::vector<std::string> Args(argv + 3, argv + argc);
  try {
    const double CPU0 = CPUSeconds();
    const double T0 = WallSeconds();
    Found->second(Args);
    const double Wall = WallSeconds() - T0;
    const double CPU = CPUSeconds() - CPU0;
    std::printf("fresh %.6f %.6f\n", Wall, CPU);
    std::fflush(stdout);
    return 0;
  } catch (const std::exception& E) {
    std::fprintf(stderr, "%s: %s\n", argv[2], E.what());
    return 1;
  }
}

// Work and its baseline in turn, each once in a fresh process per iteration, on the same Args. The
// iteration time is Work's wall time; the counters give the medians of both, their ratios (wall and
// CPU) and Work's peak memory.
inline void MeasureFreshBeside(benchmark::State& State, const std::string& Work, const std::string& Baseline,
                               const std::vector<std::string>& Args)
{
  std::vector<double> Wall, CPU, Peak, BaseWall, BaseCPU;
  for (auto _ : State) {
    const TFreshFigures Measured = RunFresh(Work, Args);
    const TFreshFigures Base = RunFresh(Baseline, Args);
    State.SetIterationTime(Measured.Wall);
    Wall.push_back(Measured.Wall);
    CPU.push_back(Measured.CPU);
    Peak.push_back(Measured.PeakMB);
    BaseWall.push_back(Base.Wall);
    BaseCPU.push_back(Base.CPU);
  }
  State.counters["ms"] = 1e3 * Median(Wall);
  State.counters["cpu_ms"] = 1e3 * Median(CPU);
  State.counters["base_ms"] = 1e3 * Median(BaseWall);
  State.counters["base_cpu_ms"] = 1e3 * Median(BaseCPU);
  State.counters["ratio"] = Median(Wall) / Median(BaseWall);
  State.counters["cpu_ratio"] = Median(CPU) / Median(BaseCPU);
  State.counters["peak_MB"] = Median(Peak);
}

// The main of a benchmark program that measures in fresh processes: a child does its work, the
// parent runs the benchmarks.
inline int FreshBenchmarkMain(int argc, char** argv, const std::map<std::string, TFreshWork>& Works)
{
  if (const int Child = AnswerFresh(argc, argv, Works); Child >= 0)
    return Child;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
