#include "platform/FileSetWriter.h"

#include "platform/FileCalls.h"
#include "platform/TextCase.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

namespace trellisor {

namespace {

std::string QuotedList(const std::vector<std::string>& Names)
{
  std::string Text;
  for (const std::string& Name : Names)
    Text += (Text.empty() ? "" : ", ") + Quoted(Name);
  return Text;
}

// A file that a later failure may have to put back: a target's old file (kept under a second name)
// or a companion of it (moved aside).
struct TOldFile
{
  std::string Path;
  std::string Keep;
  bool Kept = false;
};

struct TTarget
{
  const TMadeFile* File;
  bool HadOld = false;
  TOldFile Old;
  bool Placed = false;
};

// One replacement under way, and what undoing it leaves.
class TReplacement
{
public:
  TReplacement(const std::vector<TMadeFile>& Files, const TReplaceOptions& Options) : FOptions(Options)
  {
    for (const TMadeFile& File : Files)
      FTargets.push_back({&File, false, {}, false});
  }

  void Run()
  {
    CheckTargets();
    KeepOldFiles();
    MoveCompanionsAside();
    for (TTarget& Target : FTargets) {
      if (FileCalls().Rename(Target.File->Made.c_str(), Target.File->Target.c_str()) != 0)
        Fail("Cannot rename the new file to " + Quoted(Target.File->Target) + ". " + std::strerror(errno) + ".");
      Target.Placed = true;
    }
    // Done: the old content goes.
    for (TTarget& Target : FTargets)
      if (Target.Old.Kept)
        ::unlink(Target.Old.Keep.c_str());
    for (TOldFile& Companion : FCompanions)
      ::unlink(Companion.Keep.c_str());
  }

private:
  void CheckTargets()
  {
    for (TTarget& Target : FTargets) {
      struct stat Old = {};
      Target.HadOld = ::lstat(Target.File->Target.c_str(), &Old) == 0;
      if (!Target.HadOld)
        continue;
      if (S_ISDIR(Old.st_mode))
        Fail("Cannot replace " + Quoted(Target.File->Target) + ": it is a folder.");
      if (!S_ISREG(Old.st_mode) && !S_ISLNK(Old.st_mode))
        Fail("Cannot replace " + Quoted(Target.File->Target) + ": it is not a file.");
      Target.Old.Path = Target.File->Target;
      for (const std::string& End : FOptions.CompanionEnds) {
        const std::string Companion = Target.File->Target + End;
        struct stat Beside = {};
        if (::lstat(Companion.c_str(), &Beside) == 0 && !S_ISDIR(Beside.st_mode))
          FCompanions.push_back({Companion, KeepName(Companion)});
      }
    }
  }

  std::string KeepName(const std::string& Path) const
  {
    if (FOptions.KeepFolder.empty())
      return HiddenNameBeside(Path, ".old");
    return (std::filesystem::path(FOptions.KeepFolder) / std::filesystem::path(Path).filename()).string();
  }

  // Every old file but the last target's gets a second name: the last rename is the set's last step,
  // so nothing after it can fail.
  void KeepOldFiles()
  {
    for (std::size_t I = 0; I + 1 < FTargets.size(); ++I) {
      TOldFile& Old = FTargets[I].Old;
      if (!FTargets[I].HadOld)
        continue;
      Old.Keep = KeepName(Old.Path);
      if (FileCalls().Link(Old.Path.c_str(), Old.Keep.c_str()) != 0) {
        const int Error = errno;
        // A file system without hard links: a copy serves.
        if (Error != EPERM && Error != EXDEV && Error != EMLINK && Error != ENOTSUP && Error != ENOSYS)
          Fail("Cannot keep the old " + Quoted(Old.Path) + " while the set is replaced. " + std::strerror(Error) + ".");
        try {
          CopyWholeFile(Old.Path, Old.Keep);
        } catch (const EFileStreamError& E) {
          Fail("Cannot keep a copy of the old " + Quoted(Old.Path) + " while the set is replaced. " + E.what());
        }
      }
      Old.Kept = true;
    }
  }

  void MoveCompanionsAside()
  {
    for (TOldFile& Companion : FCompanions) {
      if (FileCalls().Rename(Companion.Path.c_str(), Companion.Keep.c_str()) != 0)
        Fail("Cannot move " + Quoted(Companion.Path) + " aside. " + std::strerror(errno) + ".");
      Companion.Kept = true;
    }
  }

  // Puts back what was changed, as far as the system lets it, and raises Cause with what the
  // folder holds now.
  [[noreturn]] void Fail(const std::string& Cause)
  {
    std::vector<std::string> New;
    std::vector<std::string> Old;
    std::vector<std::pair<std::string, std::string>> Stranded;
    for (TTarget& Target : FTargets) {
      const std::string& Name = Target.File->Target;
      if (Target.Placed) {
        const bool Back =
          Target.HadOld ? FileCalls().Rename(Target.Old.Keep.c_str(), Name.c_str()) == 0 : ::unlink(Name.c_str()) == 0;
        if (!Back) {
          New.push_back(Name);
          if (Target.HadOld)
            Stranded.emplace_back(Name, Target.Old.Keep);
          continue;
        }
      } else if (Target.Old.Kept)
        ::unlink(Target.Old.Keep.c_str());
      if (Target.HadOld)
        Old.push_back(Name);
    }
    for (TOldFile& Companion : FCompanions)
      if (Companion.Kept && FileCalls().Rename(Companion.Keep.c_str(), Companion.Path.c_str()) != 0)
        Stranded.emplace_back(Companion.Path, Companion.Keep);

    std::string Outcome;
    std::vector<std::string> KeptFiles;
    if (Stranded.empty() && New.empty()) {
      if (FTargets.size() != 1)
        Outcome = " Every file of the set is left as it was.";
      else
        Outcome = FTargets[0].HadOld ? " The old file is left as it was." : " No file was made.";
    } else {
      Outcome = " Only part of the old set could be put back.";
      if (!New.empty())
        Outcome += " New: " + QuotedList(New) + ".";
      if (!Old.empty())
        Outcome += " Old: " + QuotedList(Old) + ".";
      for (const auto& [Name, Keep] : Stranded) {
        Outcome += " The old " + Quoted(Name) + " is in " + Quoted(Keep) + ".";
        KeptFiles.push_back(Keep);
      }
    }
    throw EFileSetError(Cause + Outcome, KeptFiles);
  }

  const TReplaceOptions& FOptions;
  std::vector<TTarget> FTargets;
  std::vector<TOldFile> FCompanions;
};

}  // namespace

void ReplaceFileSet(const std::vector<TMadeFile>& Files, const TReplaceOptions& Options)
{
  TReplacement(Files, Options).Run();
}

void WriteFileSet(const std::vector<TFileContent>& Files)
{
  std::vector<std::unique_ptr<TFileWriter>> Writers;
  std::vector<TMadeFile> Made;
  for (const TFileContent& File : Files) {
    Writers.push_back(std::make_unique<TFileWriter>(File.FileName));
    Writers.back()->Write(File.Bytes);
    Made.push_back(Writers.back()->Finish());
  }
  ReplaceFileSet(Made, {});
}

}  // namespace trellisor
