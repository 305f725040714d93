#include "StagedSet.h"

#include "platform/FileBytes.h"
#include "platform/FileSetWriter.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view HiddenFolderStart = ".productdb_tool-";

// Where the old files wait until the new ones are in place.
constexpr const char* ReplacedFolder = "replaced";

// The files the engine keeps beside a database while it writes it.
const std::vector<std::string> EngineFileEnds = {"-journal", "-wal", "-shm"};

constexpr int InterruptSignals[] = {SIGINT, SIGTERM};

// What the interrupt handler removes: made before the handler goes in and only read by it.
struct TInterruptCleanup
{
  // What the run says as it ends; empty once the set is in place.
  std::string Said;
  std::string Folder;
  // Innermost first.
  std::vector<std::string> MadeFolders;
  struct sigaction Previous[2] = {};
  bool Installed[2] = {};
};

TInterruptCleanup Cleanup;
std::atomic<const TInterruptCleanup*> Armed{nullptr};

// Removes every file in Folder, and the folders in it that are empty. Only system calls a signal
// handler may make.
void RemoveFilesIn(const char* Folder)
{
  const int Handle = ::open(Folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle < 0)
    return;
  alignas(struct dirent64) char Buffer[4096];
  // Removing entries while reading them may hide others: read again until nothing more goes.
  for (bool Removed = true; Removed;) {
    Removed = false;
    ::lseek(Handle, 0, SEEK_SET);
    for (ssize_t Got; (Got = ::getdents64(Handle, Buffer, sizeof Buffer)) > 0;)
      for (ssize_t At = 0; At < Got;) {
        const auto* Entry = reinterpret_cast<const struct dirent64*>(Buffer + At);
        At += Entry->d_reclen;
        const bool Dots = Entry->d_name[0] == '.' &&
                          (Entry->d_name[1] == '\0' || (Entry->d_name[1] == '.' && Entry->d_name[2] == '\0'));
        if (!Dots &&
            (::unlinkat(Handle, Entry->d_name, 0) == 0 || ::unlinkat(Handle, Entry->d_name, AT_REMOVEDIR) == 0))
          Removed = true;
      }
  }
  ::close(Handle);
}

void OnInterrupt(int Signal)
{
  const int Which = Signal == SIGINT ? 0 : 1;
  if (const TInterruptCleanup* Set = Armed.exchange(nullptr)) {
    for (std::size_t Done = 0; Done < Set->Said.size();) {
      const ssize_t Written = ::write(STDERR_FILENO, Set->Said.data() + Done, Set->Said.size() - Done);
      if (Written <= 0)
        break;
      Done += static_cast<std::size_t>(Written);
    }
    RemoveFilesIn(Set->Folder.c_str());
    ::rmdir(Set->Folder.c_str());
    for (const std::string& Folder : Set->MadeFolders)
      ::rmdir(Folder.c_str());
    ::sigaction(Signal, &Set->Previous[Which], nullptr);
  } else
    ::signal(Signal, SIG_DFL);
  // Delivered once this handler returns, as the process's own answer to the signal.
  ::raise(Signal);
}

// SIGINT and SIGTERM wait while it lives.
class TInterruptsHeld
{
public:
  TInterruptsHeld()
  {
    sigset_t Signals;
    sigemptyset(&Signals);
    for (const int Signal : InterruptSignals)
      sigaddset(&Signals, Signal);
    ::pthread_sigmask(SIG_BLOCK, &Signals, &FOld);
  }
  ~TInterruptsHeld() { ::pthread_sigmask(SIG_SETMASK, &FOld, nullptr); }
  TInterruptsHeld(const TInterruptsHeld&) = delete;
  TInterruptsHeld& operator=(const TInterruptsHeld&) = delete;

private:
  sigset_t FOld;
};

// Removes the hidden folders in Target of runs whose process is gone, but not one holding old files
// a failed put-in-place left (its message named them). Called with the lock held: no run is making a
// set there now, so a folder of this process's number is of a run gone before it.
void RemoveAbandonedFolders(const fs::path& Target)
{
  std::error_code Error;
  for (const auto& Entry : fs::directory_iterator(Target, Error)) {
    const std::string Name = Entry.path().filename().string();
    int Process = 0;
    const char* Digits = Name.data() + HiddenFolderStart.size();
    if (!Name.starts_with(HiddenFolderStart) ||
        std::from_chars(Digits, Name.data() + Name.size(), Process).ptr != Name.data() + Name.size() || Process <= 0 ||
        !fs::is_directory(Entry.symlink_status()))
      continue;
    if (Process != ::getpid() && (::kill(Process, 0) == 0 || errno != ESRCH))
      continue;
    std::error_code Ignored;
    if (fs::exists(Entry.path() / ReplacedFolder, Ignored) && !fs::is_empty(Entry.path() / ReplacedFolder, Ignored))
      continue;
    fs::remove_all(Entry.path(), Ignored);
  }
}

}  // namespace

TStagedSet::TStagedSet(const fs::path& Target) : FTarget(Target)
{
  // An interrupt before the handlers are in waits for them, so that it removes what was made.
  const TInterruptsHeld Held;
  // The folders to make, from the innermost up to the first that exists.
  for (fs::path Folder = fs::absolute(Target); !Folder.empty() && !fs::exists(Folder); Folder = Folder.parent_path())
    FMadeFolders.insert(FMadeFolders.begin(), Folder);
  try {
    for (const fs::path& Folder : FMadeFolders)
      fs::create_directory(Folder);
    FLock = ::open(FTarget.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (FLock < 0)
      throw fs::filesystem_error("lock", FTarget, std::error_code(errno, std::generic_category()));
    if (::flock(FLock, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EWOULDBLOCK)
        throw ETargetBusy("another run of productdb_tool is writing into \"" + FTarget.string() + "\"");
      throw fs::filesystem_error("lock", FTarget, std::error_code(errno, std::generic_category()));
    }
    RemoveAbandonedFolders(FTarget);
    FFolder = FTarget / (std::string(HiddenFolderStart) + std::to_string(::getpid()));
    // Still there, it keeps old files of an earlier run: never reused.
    if (!fs::create_directory(FFolder))
      throw fs::filesystem_error("make", FFolder, std::error_code(EEXIST, std::generic_category()));
  } catch (...) {
    if (FLock >= 0)
      ::close(FLock);
    std::error_code Ignored;
    for (auto Folder = FMadeFolders.rbegin(); Folder != FMadeFolders.rend(); ++Folder)
      fs::remove(*Folder, Ignored);
    throw;
  }
  Arm();
}

TStagedSet::~TStagedSet()
{
  Disarm();
  std::error_code Ignored;
  if (!FKept)
    fs::remove_all(FFolder, Ignored);
  else
    for (const auto& Entry : fs::directory_iterator(FFolder, Ignored))
      if (!Entry.is_directory(Ignored))
        fs::remove(Entry.path(), Ignored);
  if (!FPlaced)
    for (auto Folder = FMadeFolders.rbegin(); Folder != FMadeFolders.rend(); ++Folder)
      fs::remove(*Folder, Ignored);
  ::close(FLock);
}

void TStagedSet::Arm()
{
  // One set of a process is cleaned up on an interrupt: the tool makes one at a time.
  if (Armed.load() != nullptr)
    return;
  Cleanup.Said = "productdb_tool: stopped; nothing was changed in \"" + FTarget.string() + "\"\n";
  Cleanup.Folder = fs::absolute(FFolder).string();
  Cleanup.MadeFolders.clear();
  for (auto Folder = FMadeFolders.rbegin(); Folder != FMadeFolders.rend(); ++Folder)
    Cleanup.MadeFolders.push_back(Folder->string());
  struct sigaction Action = {};
  Action.sa_handler = &OnInterrupt;
  sigemptyset(&Action.sa_mask);
  for (int I = 0; I < 2; ++I) {
    ::sigaction(InterruptSignals[I], nullptr, &Cleanup.Previous[I]);
    // A run started with the signal ignored (in the background) keeps ignoring it.
    Cleanup.Installed[I] = Cleanup.Previous[I].sa_handler != SIG_IGN;
  }
  Armed.store(&Cleanup);
  for (int I = 0; I < 2; ++I)
    if (Cleanup.Installed[I])
      ::sigaction(InterruptSignals[I], &Action, nullptr);
  FArmed = true;
}

void TStagedSet::Disarm()
{
  if (!FArmed)
    return;
  const TInterruptsHeld Held;
  Armed.store(nullptr);
  for (int I = 0; I < 2; ++I)
    if (Cleanup.Installed[I])
      ::sigaction(InterruptSignals[I], &Cleanup.Previous[I], nullptr);
  FArmed = false;
}

void TStagedSet::PutInPlace(const std::vector<std::string>& Names)
{
  std::vector<TMadeFile> Files;
  for (const std::string& Name : Names) {
    SyncFile(Staged(Name).string());
    Files.push_back({(FTarget / Name).string(), Staged(Name).string()});
  }
  const fs::path Replaced = FFolder / ReplacedFolder;
  fs::create_directory(Replaced);
  // An interrupt between two renames would leave a mix of old and new files.
  const TInterruptsHeld Held;
  try {
    ReplaceFileSet(Files, {Replaced.string(), EngineFileEnds});
  } catch (const EFileSetError& E) {
    FKept = !E.KeptFiles().empty();
    // Its message says what changed.
    if (FArmed && FKept)
      Cleanup.Said.clear();
    throw;
  }
  FPlaced = true;
  if (FArmed)
    Cleanup.Said.clear();
}

std::uintmax_t FreeSpace(const fs::path& Path)
{
  fs::path Folder = fs::absolute(Path);
  while (!fs::exists(Folder) && Folder.has_relative_path())
    Folder = Folder.parent_path();
  struct statvfs Stat = {};
  if (::statvfs(Folder.c_str(), &Stat) != 0)
    throw fs::filesystem_error("free space", Folder, std::error_code(errno, std::generic_category()));
  return static_cast<std::uintmax_t>(Stat.f_bavail) * Stat.f_frsize;
}

}  // namespace trellisor
