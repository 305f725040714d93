#include "platform/FileSetWriter.h"

#include "platform/tests/FailingFileCalls.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// Every file under Folder, hidden ones included, by its path below Folder, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& Folder)
{
  std::map<std::string, std::string> Files;
  for (const auto& Entry : fs::recursive_directory_iterator(Folder))
    Files[fs::relative(Entry.path(), Folder).string()] =
      Entry.is_regular_file() ? ReadFileBytes(Entry.path().string()) : "(folder)";
  return Files;
}

// A folder with the old files "a" and "c" of a set of three; "b" is new to it.
class FileSetWriterTest : public ::testing::Test
{
protected:
  FileSetWriterTest()
  {
    WriteFileBytes(FFolder.File("a"), "old a");
    WriteFileBytes(FFolder.File("c"), "old c");
  }

  std::vector<TFileContent> NewSet() const
  {
    return {{FFolder.File("a"), "new a"}, {FFolder.File("b"), "new b"}, {FFolder.File("c"), "new c"}};
  }
  std::vector<TSetFile> SetFiles() const
  {
    return {{FFolder.File("a"), "old a", "new a"},
            {FFolder.File("b"), std::nullopt, "new b"},
            {FFolder.File("c"), "old c", "new c"}};
  }
  // The message of a WriteFileSet that must fail.
  std::string FailedWrite()
  {
    try {
      WriteFileSet(NewSet());
    } catch (const EFCreateError& E) {
      return E.what();
    }
    ADD_FAILURE() << "no error";
    return std::string();
  }

  TTempFolder FFolder;
};

TEST_F(FileSetWriterTest, ReplacesEveryFileAndLeavesNothingBeside)
{
  WriteFileSet(NewSet());
  EXPECT_EQ(FilesUnder(FFolder.Path()),
            (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}));
}

// One rename fails, wherever it falls: the files already replaced are put back.
TEST_F(FileSetWriterTest, AFailedRenameLeavesTheOldSet)
{
  const auto Before = FilesUnder(FFolder.Path());
  for (int N = 1; N <= 3; ++N) {
    std::string Message;
    {
      const TFailingFileCall Fault(TFileCall::Rename, N);
      Message = FailedWrite();
    }
    const std::string Failed = FFolder.File(std::string(1, "abc"[N - 1]));
    EXPECT_EQ(Message, "Cannot rename the new file to \"" + Failed +
                         "\". Input/output error. Every file of the set is left as it was.");
    EXPECT_EQ(FilesUnder(FFolder.Path()), Before) << N;
  }
}

// Renames keep failing: what was replaced cannot be put back, and the message says which file is
// which and where the old content went.
TEST_F(FileSetWriterTest, RenamesThatKeepFailingAreToldAsTheyLeaveTheFolder)
{
  for (int N = 1; N <= 3; ++N) {
    WriteFileBytes(FFolder.File("a"), "old a");
    WriteFileBytes(FFolder.File("c"), "old c");
    fs::remove(FFolder.File("b"));
    std::string Message;
    {
      const TFailingFileCall Fault(TFileCall::Rename, N, EIO, true);
      Message = FailedWrite();
    }
    ExpectTheMessageTellsTheTruth(Message, SetFiles());
    // Besides the set only the old content the message names stays.
    std::size_t Named = 0;
    for (const auto& [Name, Bytes] : FilesUnder(FFolder.Path()))
      if (Name != "a" && Name != "b" && Name != "c") {
        EXPECT_NE(Message.find("\"" + FFolder.File(Name) + "\""), std::string::npos) << Name << ": " << Message;
        fs::remove(FFolder.File(Name));
        ++Named;
      }
    // Only "a" had an old file kept for it ("c" is renamed last, "b" was absent and is removed again).
    EXPECT_EQ(Named, N >= 2 ? 1u : 0u) << Message;
    if (N >= 2) {
      EXPECT_NE(Message.find(" Only part of the old set could be put back. New: \"" + FFolder.File("a") +
                             "\". Old: \"" + FFolder.File("c") + "\". The old \"" + FFolder.File("a") + "\" is in "),
                std::string::npos)
        << Message;
    }
  }
}

TEST_F(FileSetWriterTest, WithoutHardLinksTheOldFilesAreKeptAsCopies)
{
  {
    const TFailingFileCall Fault(TFileCall::Link, 1, EPERM, true);
    WriteFileSet(NewSet());
  }
  EXPECT_EQ(FilesUnder(FFolder.Path()),
            (std::map<std::string, std::string>{{"a", "new a"}, {"b", "new b"}, {"c", "new c"}}));

  // When the old file can be kept neither way, nothing is replaced.
  WriteFileBytes(FFolder.File("a"), "old a");
  const auto Before = FilesUnder(FFolder.Path());
  std::string Message;
  {
    const TFailingFileCall Fault(TFileCall::Link, 1, EIO, true);
    Message = FailedWrite();
  }
  EXPECT_EQ(Message, "Cannot keep the old \"" + FFolder.File("a") +
                       "\" while the set is replaced. Input/output error. Every file of the set is left as it was.");
  EXPECT_EQ(FilesUnder(FFolder.Path()), Before);
}

// Never replaced: what is no file, which the writer did not make.
TEST_F(FileSetWriterTest, AFolderInThePlaceOfATargetIsRefusedBeforeAnythingChanges)
{
  fs::create_directories(FFolder.Path() / "b" / "inside");
  WriteFileBytes(FFolder.File("b/inside/mine"), "the user's");
  const auto Before = FilesUnder(FFolder.Path());
  std::vector<TMadeFile> Made;
  for (const char* Name : {"a", "b", "c"}) {
    WriteFileBytes(FFolder.File(std::string(".new-") + Name), "new");
    Made.push_back({FFolder.File(Name), FFolder.File(std::string(".new-") + Name)});
  }
  try {
    ReplaceFileSet(Made);
    ADD_FAILURE() << "no error";
  } catch (const EFileSetError& E) {
    EXPECT_EQ(std::string(E.what()),
              "Cannot replace \"" + FFolder.File("b") + "\": it is a folder. Every file of the set is left as it was.");
    EXPECT_TRUE(E.KeptFiles().empty());
  }
  for (const char* Name : {".new-a", ".new-b", ".new-c"})
    fs::remove(FFolder.File(Name));
  EXPECT_EQ(FilesUnder(FFolder.Path()), Before);
}

// A database's journal belongs to its old content: it goes with it, and comes back with it.
TEST_F(FileSetWriterTest, CompanionsGoWithTheOldFileIntoTheKeepFolder)
{
  WriteFileBytes(FFolder.File("a-journal"), "journal of old a");
  fs::create_directory(FFolder.File(".keep"));
  const TReplaceOptions Options{FFolder.File(".keep"), {"-journal", "-wal"}};
  const auto Made = [&] {
    WriteFileBytes(FFolder.File(".keep-new-a"), "new a");
    WriteFileBytes(FFolder.File(".keep-new-c"), "new c");
    return std::vector<TMadeFile>{{FFolder.File("a"), FFolder.File(".keep-new-a")},
                                  {FFolder.File("c"), FFolder.File(".keep-new-c")}};
  };
  const auto Before = FilesUnder(FFolder.Path());
  {
    const std::vector<TMadeFile> Files = Made();
    const TFailingFileCall Fault(TFileCall::Rename, 3);
    EXPECT_THROW(ReplaceFileSet(Files, Options), EFileSetError);
  }
  fs::remove(FFolder.File(".keep-new-c"));
  EXPECT_EQ(FilesUnder(FFolder.Path()), Before);

  // Renames keep failing after the journal was moved aside: it stays in the keep folder, said so.
  try {
    const std::vector<TMadeFile> Files = Made();
    const TFailingFileCall Fault(TFileCall::Rename, 2, EIO, true);
    ReplaceFileSet(Files, Options);
    ADD_FAILURE() << "no error";
  } catch (const EFileSetError& E) {
    EXPECT_EQ(std::string(E.what()), "Cannot rename the new file to \"" + FFolder.File("a") +
                                       "\". Input/output error. Only part of the old set could be put back. Old: \"" +
                                       FFolder.File("a") + "\", \"" + FFolder.File("c") + "\". The old \"" +
                                       FFolder.File("a-journal") + "\" is in \"" + FFolder.File(".keep/a-journal") +
                                       "\".");
    EXPECT_EQ(E.KeptFiles(), std::vector<std::string>{FFolder.File(".keep/a-journal")});
  }
  fs::rename(FFolder.File(".keep/a-journal"), FFolder.File("a-journal"));
  fs::remove(FFolder.File(".keep/a"));
  fs::remove(FFolder.File(".keep-new-a"));
  fs::remove(FFolder.File(".keep-new-c"));
  EXPECT_EQ(FilesUnder(FFolder.Path()), Before);

  ReplaceFileSet(Made(), Options);
  EXPECT_EQ(FilesUnder(FFolder.Path()),
            (std::map<std::string, std::string>{{"a", "new a"}, {"c", "new c"}, {".keep", "(folder)"}}));
}

}  // namespace

}  // namespace trellisor
