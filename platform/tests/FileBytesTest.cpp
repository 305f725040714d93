#include "platform/FileBytes.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

class FileBytesTest : public ::testing::Test
{
protected:
  std::string Path(const std::string& Name) const { return FTemp.File(Name); }
  int FileCount() const
  {
    return static_cast<int>(std::distance(fs::directory_iterator(FTemp.Path()), fs::directory_iterator()));
  }

  TTempFolder FTemp;
};

TEST_F(FileBytesTest, WritesAndReadsBytesExactly)
{
  const std::string bytes("a\0b\r\n\xFF", 6);
  WriteFileBytes(Path("f.bin"), bytes);
  EXPECT_TRUE(FileExists(Path("f.bin")));
  EXPECT_EQ(ReadFileBytes(Path("f.bin")), bytes);
  WriteFileBytes(Path("f.bin"), "");
  EXPECT_EQ(ReadFileBytes(Path("f.bin")), "");
  EXPECT_EQ(FileCount(), 1);  // no temporary file left behind
}

TEST_F(FileBytesTest, ReplacingKeepsThePermissions)
{
  WriteFileBytes(Path("f.txt"), "old");
  ::chmod(Path("f.txt").c_str(), 0640);
  WriteFileBytes(Path("f.txt"), "new");
  struct stat st {};
  ASSERT_EQ(::stat(Path("f.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  EXPECT_EQ(ReadFileBytes(Path("f.txt")), "new");
}

TEST_F(FileBytesTest, MissingFilesAndFolders)
{
  EXPECT_FALSE(FileExists(Path("missing")));
  EXPECT_FALSE(FileExists(FTemp.Path().string()));  // a folder is not a file
  EXPECT_THROW(ReadFileBytes(Path("missing")), EFOpenError);
  EXPECT_THROW(WriteFileBytes(Path("no/such/folder.txt"), "x"), EFCreateError);
  EXPECT_THROW(WriteFileBytes(FTemp.Path().string(), "x"), EFCreateError);
  try {
    ReadFileBytes(Path("missing"));
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Cannot open file \"" + Path("missing") + "\".", 0), 0u);
  }
}

TEST_F(FileBytesTest, AFailedWriteLeavesTheOldFile)
{
  WriteFileBytes(Path("keep.txt"), "old content");
  // Limit the file size so that the write fails half-way (this works for root too).
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  EXPECT_THROW(WriteFileBytes(Path("keep.txt"), std::string(100000, 'x')), EFCreateError);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(ReadFileBytes(Path("keep.txt")), "old content");
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileBytesTest, AWriterInPiecesReplacesTheFileOnlyOnCommit)
{
  WriteFileBytes(Path("f.txt"), "old");
  {
    TFileWriter Abandoned(Path("f.txt"));
    Abandoned.Write("never");
  }
  EXPECT_EQ(ReadFileBytes(Path("f.txt")), "old");
  EXPECT_EQ(FileCount(), 1);

  TFileWriter Writer(Path("f.txt"));
  Writer.Write("ab");
  Writer.Write("");
  Writer.Write(std::string("c\0d", 3));
  EXPECT_EQ(ReadFileBytes(Path("f.txt")), "old");
  Writer.Commit();
  EXPECT_EQ(ReadFileBytes(Path("f.txt")), std::string("abc\0d", 5));
  EXPECT_EQ(FileCount(), 1);
}
}  // namespace

}  // namespace trellisor
