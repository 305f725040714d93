#pragma once
// A set of databases made aside and put in place together, so that a run that fails half-way (a full
// disk, a damaged source) leaves the target folder as it was: never a set of old and new files, and
// no half-made file beside them.
//
// The files are made in a hidden folder ".productdb_tool-<pid>" inside the target folder, on the same
// file system, so that putting them in place is renaming (ReplaceFileSet, platform/FileSetWriter.h).
// The target folder and the folders above it are made as needed; whatever the set made is removed
// again unless PutInPlace succeeded.
//
// One set at a time is made in a folder: the set holds a lock on the target folder while it lives,
// and a second set there is refused (ETargetBusy). The hidden folders that runs whose process is gone
// left behind (a run killed outright) are removed when a set is made there, except one holding old
// files a failed PutInPlace could not put back, which its message named. A SIGINT or SIGTERM while
// the set lives says that nothing was changed, removes the hidden folder and the folders made for it,
// and the process ends as the signal says; during PutInPlace they wait until it is done.

#include "platform/Error.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace trellisor {

// Another set is being made in the target folder.
class ETargetBusy : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

class TStagedSet
{
public:
  // Makes Target (and the folders above it that are missing), locks it, removes what runs that are
  // gone left there and makes the hidden folder; raises std::filesystem::filesystem_error when it
  // cannot, ETargetBusy when another set holds the lock.
  explicit TStagedSet(const std::filesystem::path& Target);
  // Removes the hidden folder with everything in it, and the folders the set made when they are
  // empty; after a PutInPlace that could not put every old file back, the old files stay in the
  // hidden folder, where its message said they are.
  ~TStagedSet();
  TStagedSet(const TStagedSet&) = delete;
  TStagedSet& operator=(const TStagedSet&) = delete;

  // Where the file Name of the set is made.
  std::filesystem::path Staged(const std::string& Name) const { return FFolder / Name; }

  // Syncs every file of Names to the disk and closes it (EFWriteError: the engine closes its files
  // without looking whether the close succeeded), then puts them in place as one set. The old files
  // of the same names go, with the engine's files beside them ("-journal", "-wal", "-shm", which
  // belong to the old file alone). EFileSetError when the set cannot be put in place.
  void PutInPlace(const std::vector<std::string>& Names);

private:
  void Arm();
  void Disarm();

  std::filesystem::path FTarget;
  std::filesystem::path FFolder;
  // The folders the set made, outermost first.
  std::vector<std::filesystem::path> FMadeFolders;
  int FLock = -1;
  bool FKept = false;
  bool FPlaced = false;
  bool FArmed = false;
};

// Bytes free to an ordinary user in the file system that holds Path, or the nearest folder above it
// that exists; raises std::filesystem::filesystem_error when none can be asked.
std::uintmax_t FreeSpace(const std::filesystem::path& Path);

}  // namespace trellisor
