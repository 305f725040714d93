#include "platform/FileBytes.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Closes the descriptor and removes the temporary file unless the write was committed.
class TTempFile
{
public:
  TTempFile(int Fd, std::string Name) : FFd(Fd), FName(std::move(Name)) {}
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;
  ~TTempFile()
  {
    if (FFd >= 0)
      ::close(FFd);
    if (!FCommitted)
      ::unlink(FName.c_str());
  }
  int Fd() const { return FFd; }
  const std::string& Name() const { return FName; }
  // Closes the descriptor; answers 0 or the error.
  int Close()
  {
    const int rc = ::close(FFd);
    FFd = -1;
    return rc == 0 ? 0 : errno;
  }
  void Commit() { FCommitted = true; }

private:
  int FFd;
  std::string FName;
  bool FCommitted = false;
};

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
  namespace fs = std::filesystem;
  const fs::path target(FileName);
  if (target.filename().empty())
    RaiseCreate(FileName, EISDIR);

  struct stat old {};
  const bool replacing = ::stat(FileName.c_str(), &old) == 0;
  if (replacing && S_ISDIR(old.st_mode))
    RaiseCreate(FileName, EISDIR);

  static std::atomic<unsigned> counter{0};
  int fd = -1;
  std::string tempName;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tempName = (target.parent_path() / ("." + target.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                        "_" + std::to_string(counter++)))
                   .string();
    fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      RaiseCreate(FileName, errno);
  }
  if (fd < 0)
    RaiseCreate(FileName, EEXIST);
  TTempFile temp(fd, tempName);

  if (replacing)
    ::fchmod(fd, old.st_mode & 07777);
  std::size_t done = 0;
  while (done < Bytes.size()) {
    const ssize_t n = ::write(fd, Bytes.data() + done, Bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      RaiseCreate(FileName, errno);
    }
    done += static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0)
    RaiseCreate(FileName, errno);
  if (const int error = temp.Close(); error != 0)
    RaiseCreate(FileName, error);
  if (::rename(temp.Name().c_str(), FileName.c_str()) != 0)
    RaiseCreate(FileName, errno);
  temp.Commit();
}
