#pragma once
// The system calls with which the program's writers change files, in one table. Every writer calls
// through it, so that a test can make a write, a sync, a close, a rename or a link fail at its N-th
// call, as a full disk, a failing device or a file system without hard links would, with no root
// rights and no special file system (platform/tests/FailingFileCalls.h). The program itself never
// changes the table.

#include <cstddef>

#include <sys/types.h>

namespace trellisor {

struct TFileCalls
{
  ssize_t (*Write)(int Handle, const void* Bytes, std::size_t Count);
  int (*Fsync)(int Handle);
  int (*Close)(int Handle);
  int (*Rename)(const char* From, const char* To);
  int (*Link)(const char* From, const char* To);
};

// The table in use; the system's own calls unless a test replaced one.
TFileCalls& FileCalls();

}  // namespace trellisor
