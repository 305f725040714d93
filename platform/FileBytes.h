#pragma once
// Whole-file reading and writing; a file that cannot be opened or created raises EFOpenError or
// EFCreateError, which the readers of stored files report by kind. Writing never truncates the old
// file first: the bytes go to a temporary file in the same folder, which replaces the old file by
// a rename only after a complete write, so a failure leaves the old file as it was. Every message
// says which step failed (create, write, sync, close, rename) and the system's reason.

#include "platform/Error.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

class EFileStreamError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// "Cannot open file "<name>". <reason>"
class EFOpenError : public EFileStreamError
{
public:
  using EFileStreamError::EFileStreamError;
};

// "Cannot create file "<name>". <reason>", or a failure to put new content in place
// (FileSetWriter.h).
class EFCreateError : public EFileStreamError
{
public:
  using EFileStreamError::EFileStreamError;
};

// The step of writing a file that failed.
enum class TWriteStep
{
  Create,
  Write,
  Sync,
  Close
};

// A file that could not be made, written, synced to the disk or closed: "Cannot write file
// "<name>". <reason>" and so on, with the system's error number (ENOSPC: the disk is full).
class EFWriteError : public EFCreateError
{
public:
  EFWriteError(TWriteStep Step, const std::string& FileName, int Errno);

  TWriteStep Step() const { return FStep; }
  const std::string& FileName() const { return FFileName; }
  int Errno() const { return FErrno; }

private:
  TWriteStep FStep;
  std::string FFileName;
  int FErrno;
};

// True when FileName names an existing file (not a folder).
bool FileExists(const std::string& FileName);

// Why FileName cannot be opened for reading ("Permission denied", ...); empty when it can.
std::string ReadAccessProblem(const std::string& FileName);

// The whole file; EFOpenError when it is missing or cannot be read.
std::string ReadFileBytes(const std::string& FileName);

// Creates or replaces FileName with Bytes (see above). A replaced file keeps its permission bits;
// a new one gets 0666 less the umask. EFCreateError on failure.
void WriteFileBytes(const std::string& FileName, std::string_view Bytes);

// A complete file made for Target under another name in Target's folder, or in a folder on the same
// file system, waiting to be put in its place (FileSetWriter.h).
struct TMadeFile
{
  std::string Target;
  std::string Made;
};

// The same write in pieces, for content too large to hold whole: the pieces go to the temporary
// file as they come, and Commit makes it the file (one fsync, then the rename). Finish instead leaves
// the complete file under its temporary name, for ReplaceFileSet to put in place with others.
// Destroyed without Commit, the writer removes the temporary file and the old file stays.
// EFWriteError when a step fails, EFCreateError (FileSetWriter.h) when the rename fails.
class TFileWriter
{
public:
  explicit TFileWriter(std::string FileName);
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;
  ~TFileWriter();

  void Write(std::string_view Bytes);
  // Syncs the file to the disk and closes it.
  TMadeFile Finish();
  void Commit();

private:
  std::string FFileName;
  std::string FTempName;
  int FFd = -1;
  bool FCommitted = false;
};

// A hidden name in Target's folder that no other writer uses: "." + Target's name + Kind, the process
// and a counter.
std::string HiddenNameBeside(const std::string& Target, std::string_view Kind);

// Copies the file From to the new file To and syncs it to the disk. EFOpenError when From cannot be
// read, EFWriteError naming To when To exists already or cannot be written; a To it made is then
// removed.
void CopyWholeFile(const std::string& From, const std::string& To);

// Syncs the complete file FileName, which another writer made and closed, to the disk and closes it
// again, so that a write-back failure shows. EFWriteError (Sync or Close) on failure.
void SyncFile(const std::string& FileName);

}  // namespace trellisor
