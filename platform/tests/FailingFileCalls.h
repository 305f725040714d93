#pragma once
// Faults of the writers' system calls (platform/FileCalls.h) for tests: while a TFailingFileCall
// lives, one call fails at its N-th use, or from its N-th use on, with the error number given. And a
// check that a set writer's message tells the truth about the files it left.
// Test files of every folder may include it as "platform/tests/FailingFileCalls.h".

#include "platform/FileBytes.h"
#include "platform/FileCalls.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace trellisor {

enum class TFileCall
{
  Write,
  Fsync,
  Close,
  Rename,
  Link
};

class TFailingFileCall
{
public:
  // Uses are counted from 1 while the object lives.
  TFailingFileCall(TFileCall Which, int N, int Errno = EIO, bool Repeating = false) : FSaved(FileCalls())
  {
    State() = {0, N, Errno, Repeating};
    TFileCalls& Calls = FileCalls();
    switch (Which) {
      case TFileCall::Write:
        Calls.Write = [](int Handle, const void* Bytes, std::size_t Count) -> ssize_t {
          return Fails() ? -1 : ::write(Handle, Bytes, Count);
        };
        break;
      case TFileCall::Fsync: Calls.Fsync = [](int Handle) { return Fails() ? -1 : ::fsync(Handle); }; break;
      case TFileCall::Close:
        // The handle goes also when the close fails, as the system's close does.
        Calls.Close = [](int Handle) {
          const bool Fail = Fails();
          const int Error = errno;
          const int Result = ::close(Handle);
          errno = Error;
          return Fail ? -1 : Result;
        };
        break;
      case TFileCall::Rename:
        Calls.Rename = [](const char* From, const char* To) { return Fails() ? -1 : ::rename(From, To); };
        break;
      case TFileCall::Link:
        Calls.Link = [](const char* From, const char* To) { return Fails() ? -1 : ::link(From, To); };
        break;
    }
  }
  TFailingFileCall(const TFailingFileCall&) = delete;
  TFailingFileCall& operator=(const TFailingFileCall&) = delete;
  ~TFailingFileCall() { FileCalls() = FSaved; }

  // The uses so far.
  int Uses() const { return State().Uses; }

private:
  struct TState
  {
    int Uses;
    int FailAt;
    int Errno;
    bool Repeating;
  };
  static TState& State()
  {
    static TState Current{};
    return Current;
  }
  static bool Fails()
  {
    TState& S = State();
    ++S.Uses;
    if (S.Uses == S.FailAt || (S.Repeating && S.Uses > S.FailAt)) {
      errno = S.Errno;
      return true;
    }
    return false;
  }

  TFileCalls FSaved;
};

// A file of a set, with its content before the write (none when it was absent) and what the write
// was to put there.
struct TSetFile
{
  std::string Path;
  std::optional<std::string> Old;
  std::string New;
};

// Checks what a failed set write left against its message (platform/FileSetWriter.h): "left as it
// was" or "No file was made" means every file holds its old content or is absent as before; else each
// file listed as new holds its new content, each listed as old its old content, each "The old "X" is
// in "K"" names a file K with X's old content (X itself is gone when it is in neither list), and every
// other file was and is absent.
inline void ExpectTheMessageTellsTheTruth(const std::string& Message, const std::vector<TSetFile>& Files)
{
  const auto Holds = [](const std::string& Path) -> std::optional<std::string> {
    if (!FileExists(Path))
      return std::nullopt;
    return ReadFileBytes(Path);
  };
  const auto Quoted = [](const std::string& Path) { return "\"" + Path + "\""; };
  const bool Whole =
    Message.find(" left as it was.") != std::string::npos || Message.find(" No file was made.") != std::string::npos;
  const std::size_t NewList = Message.find(" New: ");
  const std::size_t OldList = Message.find(" Old: ");
  const auto Listed = [&](std::size_t At, const std::string& Path) {
    if (At == std::string::npos)
      return false;
    const std::size_t End = Message.find(". ", At) == std::string::npos ? Message.size() : Message.find(". ", At);
    const std::size_t Found = Message.find(Quoted(Path), At);
    return Found != std::string::npos && Found < End;
  };
  for (const TSetFile& File : Files) {
    const std::optional<std::string> Now = Holds(File.Path);
    if (Whole) {
      EXPECT_EQ(Now, File.Old) << File.Path << " changed, but the message says: " << Message;
      continue;
    }
    const std::string Kept = "The old " + Quoted(File.Path) + " is in \"";
    const std::size_t KeptAt = Message.find(Kept);
    if (Listed(NewList, File.Path))
      EXPECT_EQ(Now, File.New) << File.Path << " is said to be new: " << Message;
    else if (Listed(OldList, File.Path))
      EXPECT_EQ(Now, File.Old) << File.Path << " is said to be old: " << Message;
    else if (KeptAt != std::string::npos)
      EXPECT_FALSE(Now) << File.Path << " is said to be elsewhere: " << Message;
    else
      EXPECT_TRUE(!Now && !File.Old) << File.Path << " is not named: " << Message;
    if (KeptAt != std::string::npos) {
      const std::size_t Start = KeptAt + Kept.size();
      const std::string Keep = Message.substr(Start, Message.find('"', Start) - Start);
      EXPECT_EQ(Holds(Keep), File.Old) << Keep << " should hold the old " << File.Path;
    } else if (Listed(NewList, File.Path) && File.Old)
      ADD_FAILURE() << "the message does not say where the old " << File.Path << " is: " << Message;
  }
}

}  // namespace trellisor
