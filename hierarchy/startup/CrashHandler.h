#pragma once

namespace trellisor {
// The program's last word when it fails where nothing can catch the failure: an exception that
// reaches std::terminate, or a fatal signal (a bad memory access, an arithmetic trap, an illegal
// instruction, an abort). Either prints what happened and a backtrace of the failing thread to the
// standard error stream, then ends the program the way it would have ended without the handler (so
// a core file is still written where the system keeps them).

// Installs the terminate handler and the fatal-signal handlers; a second call changes nothing.
void InstallCrashHandlers();

}  // namespace trellisor
