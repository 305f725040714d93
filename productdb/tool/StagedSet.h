#pragma once
// A set of files made aside and put in place together, so that a run that fails half-way (a full
// disk, a damaged source) leaves the target folder as it was: never a set of old and new files, and
// no half-made file beside them.
//
// The files are made in a hidden folder inside the target folder, on the same file system, so that
// putting them in place is renaming. The target folder and the folders above it are made as needed;
// whatever the set made is removed again unless PutInPlace succeeded.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TStagedSet
{
public:
  // Makes Target (and the folders above it that are missing) and the hidden folder in it; raises
  // std::filesystem::filesystem_error when it cannot.
  explicit TStagedSet(const std::filesystem::path& Target);
  // Removes the hidden folder with everything in it, and the folders the set made when they are
  // empty; after a PutInPlace that could not put every old file back, the hidden folder stays, as it
  // holds them.
  ~TStagedSet();
  TStagedSet(const TStagedSet&) = delete;
  TStagedSet& operator=(const TStagedSet&) = delete;

  // Where the file Name of the set is made.
  std::filesystem::path Staged(const std::string& Name) const { return FFolder / Name; }

  // Renames every file of Names from the hidden folder into the target folder. The old files of the
  // same names, with the engine's files beside them ("-journal", "-wal", "-shm", which belong to the
  // old file alone), are first moved into the hidden folder, and go with it. When a rename fails, the
  // old files are put back and std::filesystem::filesystem_error is raised.
  void PutInPlace(const std::vector<std::string>& Names);
  // After a failed PutInPlace: where the old files are that could not be put back; empty when all were.
  const std::filesystem::path& KeptFolder() const { return FKept; }

private:
  std::filesystem::path FTarget;
  std::filesystem::path FFolder;
  // The folders the set made, outermost first.
  std::vector<std::filesystem::path> FMadeFolders;
  std::filesystem::path FKept;
  bool FPlaced = false;
};

// Bytes free to an ordinary user in the file system that holds Path, or the nearest folder above it
// that exists; raises std::filesystem::filesystem_error when none can be asked.
std::uintmax_t FreeSpace(const std::filesystem::path& Path);

}  // namespace trellisor
