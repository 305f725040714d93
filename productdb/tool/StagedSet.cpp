#include "StagedSet.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace trellisor {

namespace fs = std::filesystem;

namespace
{

// The files the engine keeps beside a database while it writes it.
constexpr const char* EngineFileEnds[] = {"", "-journal", "-wal", "-shm"};

// Where the old files wait until the new ones are in place.
constexpr const char* ReplacedFolder = "replaced";

// A file descriptor closed when it goes.
class TFileHandle
{
public:
  explicit TFileHandle(int Handle) : FHandle(Handle) {}
  ~TFileHandle()
  {
    if (FHandle >= 0)
      ::close(FHandle);
  }
  TFileHandle(const TFileHandle&) = delete;
  TFileHandle& operator=(const TFileHandle&) = delete;

  int Get() const { return FHandle; }
  // Closes now, so that a failing close (a full disk on some file systems) is seen; the error number
  // or 0.
  int Close()
  {
    const int Result = ::close(std::exchange(FHandle, -1));
    return Result == 0 ? 0 : errno;
  }

private:
  int FHandle;
};

} // namespace

TStagedSet::TStagedSet(const fs::path& Target) : FTarget(Target)
{
  // The folders to make, from the innermost up to the first that exists.
  for (fs::path Folder = fs::absolute(Target); !Folder.empty() && !fs::exists(Folder); Folder = Folder.parent_path())
    FMadeFolders.insert(FMadeFolders.begin(), Folder);
  for (const fs::path& Folder : FMadeFolders)
    fs::create_directory(Folder);
  FFolder = FTarget / (".productdb_tool-" + std::to_string(::getpid()));
  fs::remove_all(FFolder);
  fs::create_directory(FFolder);
}

TStagedSet::~TStagedSet()
{
  std::error_code Ignored;
  if (FKept.empty())
    fs::remove_all(FFolder, Ignored);
  if (!FPlaced)
    for (auto Folder = FMadeFolders.rbegin(); Folder != FMadeFolders.rend(); ++Folder)
      fs::remove(*Folder, Ignored);
}

void TStagedSet::PutInPlace(const std::vector<std::string>& Names)
{
  const fs::path Replaced = FFolder / ReplacedFolder;
  fs::create_directory(Replaced);
  // The old files moved aside and the new ones moved in, to be undone when a rename fails.
  std::vector<std::string> MovedAside;
  std::vector<std::string> MovedIn;
  try
  {
    for (const std::string& Name : Names)
      for (const char* End : EngineFileEnds)
        if (const std::string Old = Name + End; fs::exists(fs::symlink_status(FTarget / Old)))
        {
          fs::rename(FTarget / Old, Replaced / Old);
          MovedAside.push_back(Old);
        }
    for (const std::string& Name : Names)
    {
      fs::rename(Staged(Name), FTarget / Name);
      MovedIn.push_back(Name);
    }
  }
  catch (const fs::filesystem_error&)
  {
    std::error_code Failed;
    for (const std::string& Name : MovedIn)
    {
      std::error_code Error;
      fs::remove(FTarget / Name, Error);
      if (Error)
        Failed = Error;
    }
    for (const std::string& Old : MovedAside)
    {
      std::error_code Error;
      fs::rename(Replaced / Old, FTarget / Old, Error);
      if (Error)
        Failed = Error;
    }
    if (Failed)
      FKept = Replaced;
    throw;
  }
  FPlaced = true;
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

void CopyWholeFile(const fs::path& From, const fs::path& To)
{
  const auto Fail = [&](int Errno, bool Writing) {
    throw EFileCopyError(Errno, Writing, (Writing ? To : From).string());
  };
  TFileHandle Source(::open(From.c_str(), O_RDONLY | O_CLOEXEC));
  if (Source.Get() < 0)
    Fail(errno, false);
  TFileHandle Copy(::open(To.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (Copy.Get() < 0)
    Fail(errno, true);
  char Buffer[1 << 16];
  for (;;)
  {
    const ssize_t Read = ::read(Source.Get(), Buffer, sizeof Buffer);
    if (Read < 0 && errno == EINTR)
      continue;
    if (Read < 0)
      Fail(errno, false);
    if (Read == 0)
      break;
    for (ssize_t Done = 0; Done < Read;)
    {
      const ssize_t Written = ::write(Copy.Get(), Buffer + Done, static_cast<std::size_t>(Read - Done));
      if (Written < 0 && errno == EINTR)
        continue;
      if (Written < 0)
        Fail(errno, true);
      Done += Written;
    }
  }
  // A file system that reserves space only when it writes back reports a full disk here.
  if (::fsync(Copy.Get()) != 0)
    Fail(errno, true);
  if (const int Error = Copy.Close(); Error != 0)
    Fail(Error, true);
}

}  // namespace trellisor
