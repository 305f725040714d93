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

}  // namespace trellisor
