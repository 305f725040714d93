#include "platform/FileBytes.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellisor {

namespace {

std::string Reason(int Error) { return std::strerror(Error); }

[[noreturn]] void RaiseOpen(const std::string& FileName, int Error)
{
  throw EFOpenError("Cannot open file \"" + FileName + "\". " + Reason(Error));
}

[[noreturn]] void RaiseCreate(const std::string& FileName, int Error)
{
  throw EFCreateError("Cannot create file \"" + FileName + "\". " + Reason(Error));
}

}  // namespace

bool FileExists(const std::string& FileName)
{
  std::error_code ec;
  return std::filesystem::is_regular_file(FileName, ec);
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

TFileWriter::TFileWriter(std::string FileName) : FFileName(std::move(FileName))
{
  namespace fs = std::filesystem;
  const fs::path target(FFileName);
  if (target.filename().empty())
    RaiseCreate(FFileName, EISDIR);

  struct stat old {};
  const bool replacing = ::stat(FFileName.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode))
    RaiseCreate(FFileName, EISDIR);

  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
    FTempName = (target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                         "_" + std::to_string(counter++)))
                    .string();
    FFd = ::open(FTempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (FFd < 0 && errno != EEXIST)
      RaiseCreate(FFileName, errno);
  }
  if (FFd < 0)
    RaiseCreate(FFileName, EEXIST);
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

void TFileWriter::Write(std::string_view Bytes)
{
  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(FFd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      RaiseCreate(FFileName, errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void TFileWriter::Commit()
{
  if (::fsync(FFd) != 0)
    RaiseCreate(FFileName, errno);
  const int rc = ::close(FFd);
  FFd = -1;
  if (rc != 0)
    RaiseCreate(FFileName, errno);
  if (::rename(FTempName.c_str(), FFileName.c_str()) != 0)
    RaiseCreate(FFileName, errno);
  FCommitted = true;
}

}  // namespace trellisor
