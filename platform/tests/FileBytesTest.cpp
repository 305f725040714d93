#include "platform/FileBytes.h"

#include "platform/tests/FailingFileCalls.h"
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
  struct stat st
  {
  };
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
  rlimit old{};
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

// Each step of a write that fails says which step it was, keeps the old file and leaves nothing.
TEST_F(FileBytesTest, AFailedStepIsNamedAndTheOldFileStays)
{
  struct TCase
  {
    TFileCall Call;
    std::string Said;
  };
  const std::string File = "\"" + Path("f.txt") + "\"";
  for (const TCase& Case :
       {TCase{TFileCall::Write, "Cannot write file " + File + ". No space left on device"},
        TCase{TFileCall::Fsync, "Cannot sync file " + File + " to the disk. No space left on device"},
        TCase{TFileCall::Close, "Cannot close file " + File + ". No space left on device"},
        TCase{TFileCall::Rename, "Cannot rename the new file to " + File +
                                   ". No space left on device. The old file is left as it was."}}) {
    WriteFileBytes(Path("f.txt"), "old");
    try {
      const TFailingFileCall Fault(Case.Call, 1, ENOSPC);
      WriteFileBytes(Path("f.txt"), "new");
      ADD_FAILURE() << Case.Said << ": no error";
    } catch (const EFCreateError& E) {
      EXPECT_EQ(E.what(), Case.Said);
    }
    EXPECT_EQ(ReadFileBytes(Path("f.txt")), "old") << Case.Said;
    EXPECT_EQ(FileCount(), 1) << Case.Said;
  }
  // Where there was no file, none is made.
  try {
    const TFailingFileCall Fault(TFileCall::Rename, 1);
    WriteFileBytes(Path("g.txt"), "new");
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(std::string(E.what()),
              "Cannot rename the new file to \"" + Path("g.txt") + "\". Input/output error. No file was made.");
  }
  EXPECT_EQ(FileCount(), 1);
}

TEST_F(FileBytesTest, ACopyTellsAFullDiskFromAnUnreadableOriginal)
{
  WriteFileBytes(Path("A.db3"), std::string(100000, 'a'));
  CopyWholeFile(Path("A.db3"), Path("Copy.db3"));
  EXPECT_EQ(ReadFileBytes(Path("Copy.db3")), std::string(100000, 'a'));

  try {
    const TFailingFileCall Fault(TFileCall::Write, 1, ENOSPC);
    CopyWholeFile(Path("A.db3"), Path("Full.db3"));
    ADD_FAILURE() << "copied to a full disk";
  } catch (const EFWriteError& E) {
    EXPECT_EQ(E.Errno(), ENOSPC);
    EXPECT_EQ(E.Step(), TWriteStep::Write);
  }
  EXPECT_FALSE(fs::exists(Path("Full.db3")));
  // A file that is there already is not the copy's to replace or remove.
  EXPECT_THROW(CopyWholeFile(Path("A.db3"), Path("Copy.db3")), EFWriteError);
  EXPECT_EQ(ReadFileBytes(Path("Copy.db3")), std::string(100000, 'a'));
  EXPECT_THROW(CopyWholeFile(Path("None.db3"), Path("Other.db3")), EFOpenError);

  // A copy whose sync or close fails is not left half-made.
  for (const TFileCall Call : {TFileCall::Fsync, TFileCall::Close}) {
    const TFailingFileCall Fault(Call, 1);
    EXPECT_THROW(CopyWholeFile(Path("A.db3"), Path("Other.db3")), EFWriteError);
    EXPECT_FALSE(fs::exists(Path("Other.db3")));
  }
}

TEST_F(FileBytesTest, SyncingAFileReportsAFailedSyncOrClose)
{
  WriteFileBytes(Path("f.txt"), "made elsewhere");
  SyncFile(Path("f.txt"));
  for (const auto& [Call, Step] :
       {std::pair{TFileCall::Fsync, TWriteStep::Sync}, std::pair{TFileCall::Close, TWriteStep::Close}}) {
    const TFailingFileCall Fault(Call, 1);
    try {
      SyncFile(Path("f.txt"));
      ADD_FAILURE() << "no error";
    } catch (const EFWriteError& E) {
      EXPECT_EQ(E.Step(), Step);
      EXPECT_EQ(E.FileName(), Path("f.txt"));
    }
  }
}

TEST_F(FileBytesTest, AFileThatCannotBeReadSaysWhy)
{
  EXPECT_EQ(ReadAccessProblem(Path("none")), "No such file or directory");
  WriteFileBytes(Path("f.txt"), "x");
  EXPECT_EQ(ReadAccessProblem(Path("f.txt")), "");
}
}  // namespace

}  // namespace trellisor
