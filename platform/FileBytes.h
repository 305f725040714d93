#pragma once
// Whole-file reading and writing; a file that cannot be opened or created raises EFOpenError or
// EFCreateError, which the readers of stored files report by kind. Writing never truncates the old
// file first: the bytes go to a temporary file in the same folder, which replaces the old file by
// a rename only after a complete write, so a failure leaves the old file as it was.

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

// "Cannot create file "<name>". <reason>"
class EFCreateError : public EFileStreamError
{
public:
  using EFileStreamError::EFileStreamError;
};

// True when FileName names an existing file (not a folder).
bool FileExists(const std::string& FileName);

// The whole file; EFOpenError when it is missing or cannot be read.
std::string ReadFileBytes(const std::string& FileName);

// Creates or replaces FileName with Bytes (see above). A replaced file keeps its permission bits;
// a new one gets 0666 less the umask. EFCreateError on failure.
void WriteFileBytes(const std::string& FileName, std::string_view Bytes);

// The same write in pieces, for content too large to hold whole: the pieces go to the temporary
// file as they come, and Commit makes it the file (one fsync, then the rename). Destroyed without
// Commit, the writer removes the temporary file and the old file stays. EFCreateError on failure.
class TFileWriter
{
public:
  explicit TFileWriter(std::string FileName);
  TFileWriter(const TFileWriter&) = delete;
  TFileWriter& operator=(const TFileWriter&) = delete;
  ~TFileWriter();

  void Write(std::string_view Bytes);
  void Commit();

private:
  std::string FFileName;
  std::string FTempName;
  int FFd = -1;
  bool FCommitted = false;
};

}  // namespace trellisor
