#include "hierarchy/startup/CrashHandler.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include <execinfo.h>
#include <unistd.h>

namespace trellisor {

namespace {

constexpr int FatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int MaxFrames = 64;

// Set once a report is written, so the abort that ends a terminate does not report again.
std::atomic<bool> Reported{false};

void WriteText(const char* Text)
{
  // Only write(2) here: the signal handler may run with the heap in any state.
  std::size_t Left = std::strlen(Text);
  while (Left > 0) {
    const ssize_t Written = ::write(STDERR_FILENO, Text, Left);
    if (Written <= 0)
      return;
    Text += Written;
    Left -= static_cast<std::size_t>(Written);
  }
}

void WriteBacktrace()
{
  void* Frames[MaxFrames];
  const int Count = ::backtrace(Frames, MaxFrames);
  WriteText("Backtrace:\n");
  ::backtrace_symbols_fd(Frames, Count, STDERR_FILENO);
}

const char* SignalName(int Signal)
{
  switch (Signal) {
    case SIGSEGV: return "SIGSEGV (invalid memory access)";
    case SIGBUS: return "SIGBUS (bus error)";
    case SIGFPE: return "SIGFPE (arithmetic error)";
    case SIGILL: return "SIGILL (illegal instruction)";
    case SIGABRT: return "SIGABRT (abort)";
    default: return "fatal signal";
  }
}

void OnFatalSignal(int Signal)
{
  if (!Reported.exchange(true)) {
    WriteText("Trellisor: fatal signal ");
    WriteText(SignalName(Signal));
    WriteText("\n");
    WriteBacktrace();
  }
  std::signal(Signal, SIG_DFL);
  std::raise(Signal);
}

[[noreturn]] void OnTerminate()
{
  if (!Reported.exchange(true)) {
    WriteText("Trellisor: ");
    if (const std::exception_ptr Current = std::current_exception()) {
      try {
        std::rethrow_exception(Current);
      } catch (const std::exception& E) {
        WriteText("unhandled exception: ");
        WriteText(E.what());
      } catch (...) {
        WriteText("unhandled exception of an unknown type");
      }
    } else {
      WriteText("terminate called without an active exception");
    }
    WriteText("\n");
    WriteBacktrace();
  }
  std::signal(SIGABRT, SIG_DFL);
  std::abort();
}

}  // namespace

void InstallCrashHandlers()
{
  static const bool Installed = [] {
    // The first backtrace loads the unwinder, which allocates: do it now, not in a signal handler.
    void* Frames[1];
    ::backtrace(Frames, 1);
    std::set_terminate(OnTerminate);
    struct sigaction Action;
    std::memset(&Action, 0, sizeof Action);
    Action.sa_handler = OnFatalSignal;
    sigemptyset(&Action.sa_mask);
    for (const int Signal : FatalSignals)
      ::sigaction(Signal, &Action, nullptr);
    return true;
  }();
  (void)Installed;
}

}  // namespace trellisor
