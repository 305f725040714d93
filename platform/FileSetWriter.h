#pragma once
// Files put in place as one set: the tree export's three files, the component data file set, the
// databases productdb_tool makes, and every single file written whole (a set of one).
//
// The new files are made complete under other names first (TFileWriter, or a hidden folder of the
// caller's) and then renamed over their targets one by one. A rename replaces a file in one step, so
// every target holds at every moment a whole file, its old one or its new one. Before the first
// rename the old files get a second name (a hard link, or a copy where the file system has none),
// so that when a later rename fails the files already replaced can be put back: the folder then
// holds the old set again. Only where putting back fails too (renames keep failing) does the folder
// hold a mix; the message then lists which files are new, which old, and where the old content of
// each new one was put, and those copies stay.

#include "platform/FileBytes.h"

#include <string>
#include <vector>

namespace trellisor {

// A set that could not be put in place: what failed, then what the folder holds now, in one of these
// forms (a set of one says "The old file is left as it was." or "No file was made." instead):
//   "... Every file of the set is left as it was."
//   "... Only part of the old set could be put back. New: "a", "b". Old: "c". The old "a" is in "k"."
class EFileSetError : public EFCreateError
{
public:
  EFileSetError(const std::string& Message, std::vector<std::string> KeptFiles)
    : EFCreateError(Message), FKeptFiles(std::move(KeptFiles))
  {}
  // Where old content stays because it could not be put back; empty when the old set is whole.
  const std::vector<std::string>& KeptFiles() const { return FKeptFiles; }

private:
  std::vector<std::string> FKeptFiles;
};

struct TReplaceOptions
{
  // Where the old files wait until the set is in place: empty for hidden names beside them;
  // else a folder on the same file system that the caller made and removes.
  std::string KeepFolder;
  // Files beside a target that belong to its old content alone (a database engine's "-journal"):
  // they are moved aside with the old file and removed with it.
  std::vector<std::string> CompanionEnds;
};

// Puts every Made file in the place of its Target, in the order given (see above). A target that is
// a folder or another thing that is no file is never replaced: the set is refused before anything
// changes. Raises EFileSetError; the Made files not put in place stay for their owner to remove.
void ReplaceFileSet(const std::vector<TMadeFile>& Files, const TReplaceOptions& Options = {});

// One file of a set written whole.
struct TFileContent
{
  std::string FileName;
  std::string Bytes;
};

// Writes every file under a temporary name beside it and puts them in place as one set; when
// anything fails, nothing made is left behind. EFWriteError or EFileSetError.
void WriteFileSet(const std::vector<TFileContent>& Files);

}  // namespace trellisor
