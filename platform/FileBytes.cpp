#include "platform/FileBytes.h"

#include "platform/FileCalls.h"
#include "platform/FileSetWriter.h"
#include "platform/TextCase.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellisor {

namespace {

std::string Reason(int Error) { return std::strerror(Error); }

[[noreturn]] void RaiseOpen(const std::string& FileName, int Error)
{
  throw EFOpenError("Cannot open file " + Quoted(FileName) + ". " + Reason(Error));
}

std::string StepText(TWriteStep Step, const std::string& FileName)
{
  switch (Step) {
    case TWriteStep::Create: return "Cannot create file " + Quoted(FileName) + ".";
    case TWriteStep::Write: return "Cannot write file " + Quoted(FileName) + ".";
    case TWriteStep::Sync: return "Cannot sync file " + Quoted(FileName) + " to the disk.";
    case TWriteStep::Close: return "Cannot close file " + Quoted(FileName) + ".";
  }
  return std::string();
}

// Writes all of Bytes, through the writers' call table.
void WriteAll(int Fd, std::string_view Bytes, const std::string& FileName)
{
  std::size_t Done = 0;
  while (Done < Bytes.size()) {
    const ssize_t N = FileCalls().Write(Fd, Bytes.data() + Done, Bytes.size() - Done);
    if (N < 0) {
      if (errno == EINTR)
        continue;
      throw EFWriteError(TWriteStep::Write, FileName, errno);
    }
    Done += static_cast<std::size_t>(N);
  }
}

// Syncs Fd and closes it, also when the sync fails.
void SyncAndClose(int Fd, const std::string& FileName)
{
  if (FileCalls().Fsync(Fd) != 0) {
    const int Error = errno;
    ::close(Fd);
    throw EFWriteError(TWriteStep::Sync, FileName, Error);
  }
  // A failed close may be a write-back the sync did not see (a network file system): the file is
  // then not known to be complete.
  if (FileCalls().Close(Fd) != 0)
    throw EFWriteError(TWriteStep::Close, FileName, errno);
}

}  // namespace

EFWriteError::EFWriteError(TWriteStep Step, const std::string& FileName, int Errno)
  : EFCreateError(StepText(Step, FileName) + " " + Reason(Errno)), FStep(Step), FFileName(FileName), FErrno(Errno)
{}

bool FileExists(const std::string& FileName)
{
  std::error_code ec;
  return std::filesystem::is_regular_file(FileName, ec);
}

std::string ReadAccessProblem(const std::string& FileName)
{
  // Without waiting for a writer where the name is a pipe.
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0)
    return Reason(errno);
  ::close(Fd);
  return std::string();
}

std::string ReadFileBytes(const std::string& FileName)
{
  const int fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    RaiseOpen(FileName, errno);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      const int error = errno;
      ::close(fd);
      RaiseOpen(FileName, error);
    }
    if (n == 0)
      break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void WriteFileBytes(const std::string& FileName, std::string_view Bytes)
{
  TFileWriter Writer(FileName);
  Writer.Write(Bytes);
  Writer.Commit();
}

std::string HiddenNameBeside(const std::string& Target, std::string_view Kind)
{
  static std::atomic<unsigned> Counter{0};
  const std::filesystem::path Path(Target);
  return (Path.parent_path() / ("." + Path.filename().string() + std::string(Kind) + std::to_string(::getpid()) + "_" +
                                std::to_string(Counter++)))
    .string();
}

TFileWriter::TFileWriter(std::string FileName) : FFileName(std::move(FileName))
{
  if (std::filesystem::path(FFileName).filename().empty())
    throw EFWriteError(TWriteStep::Create, FFileName, EISDIR);

  struct stat old
  {
  };
  const bool replacing = ::stat(FFileName.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode))
    throw EFWriteError(TWriteStep::Create, FFileName, EISDIR);

  for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
    FTempName = HiddenNameBeside(FFileName, ".tmp");
    FFd = ::open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FFd < 0 && errno != EEXIST)
      throw EFWriteError(TWriteStep::Create, FFileName, errno);
  }
  if (FFd < 0)
    throw EFWriteError(TWriteStep::Create, FFileName, EEXIST);
  if (replacing)
    ::fchmod(FFd, old.st_mode & 07777);
}

TFileWriter::~TFileWriter()
{
  if (FFd >= 0)
    ::close(FFd);
  if (!FCommitted)
    ::unlink(FTempName.c_str());
}

void TFileWriter::Write(std::string_view Bytes) { WriteAll(FFd, Bytes, FFileName); }

TMadeFile TFileWriter::Finish()
{
  SyncAndClose(std::exchange(FFd, -1), FFileName);
  return {FFileName, FTempName};
}

void TFileWriter::Commit()
{
  ReplaceFileSet({Finish()});
  FCommitted = true;
}

void CopyWholeFile(const std::string& From, const std::string& To)
{
  const int Source = ::open(From.c_str(), O_RDONLY | O_CLOEXEC);
  if (Source < 0)
    RaiseOpen(From, errno);
  const int Copy = ::open(To.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (Copy < 0) {
    const int Error = errno;
    ::close(Source);
    throw EFWriteError(TWriteStep::Create, To, Error);
  }
  try {
    char Buffer[1 << 16];
    for (;;) {
      const ssize_t Read = ::read(Source, Buffer, sizeof Buffer);
      if (Read < 0 && errno == EINTR)
        continue;
      if (Read < 0)
        RaiseOpen(From, errno);
      if (Read == 0)
        break;
      WriteAll(Copy, std::string_view(Buffer, static_cast<std::size_t>(Read)), To);
    }
  } catch (...) {
    ::close(Source);
    ::close(Copy);
    ::unlink(To.c_str());
    throw;
  }
  ::close(Source);
  try {
    // A file system that reserves space only when it writes back reports a full disk here.
    SyncAndClose(Copy, To);
  } catch (...) {
    ::unlink(To.c_str());
    throw;
  }
}

void SyncFile(const std::string& FileName)
{
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC);
  if (Fd < 0)
    throw EFWriteError(TWriteStep::Sync, FileName, errno);
  SyncAndClose(Fd, FileName);
}

}  // namespace trellisor
