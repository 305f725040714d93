/*
 * Each death test installs the crash handlers in a child process, ends it by std::terminate or a
 * raised signal, and checks both the signal that killed it and the report on its standard error
 * stream.
 */
#include "hierarchy/startup/CrashHandler.h"

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

namespace trellisor {

namespace {

void Fail() noexcept(false) { throw std::runtime_error("catalogue went away"); }

// The exception cannot leave a noexcept function: the runtime calls std::terminate.
void FailInsideNoexcept() noexcept { Fail(); }

TEST(CrashHandlerDeathTest, AnExceptionReachingTerminateIsNamedWithABacktraceAndAborts)
{
  EXPECT_EXIT(
    {
      InstallCrashHandlers();
      FailInsideNoexcept();
    },
    ::testing::KilledBySignal(SIGABRT), "unhandled exception: catalogue went away\nBacktrace:\n");
}

TEST(CrashHandlerDeathTest, TerminateWithoutAnExceptionSaysSo)
{
  EXPECT_EXIT(
    {
      InstallCrashHandlers();
      std::terminate();
    },
    ::testing::KilledBySignal(SIGABRT), "terminate called without an active exception\nBacktrace:\n");
}

TEST(CrashHandlerDeathTest, FatalSignalsAreNamedAndStillEndTheProgram)
{
  for (const int Signal : {SIGSEGV, SIGFPE, SIGBUS, SIGILL}) {
    // Each signal needs a child of its own, since raising it ends the process. The handlers are
    // installed twice to show that a repeated call still gives the report and still lets the
    // original signal kill the program, not a normal exit.
    EXPECT_EXIT(
      {
        InstallCrashHandlers();
        InstallCrashHandlers();
        std::raise(Signal);
      },
      ::testing::KilledBySignal(Signal), "Trellisor: fatal signal SIG[A-Z]+ \\(.*\\)\nBacktrace:\n")
      << Signal;
  }
}

}  // namespace

}  // namespace trellisor
