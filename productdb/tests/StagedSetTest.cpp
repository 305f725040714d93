#include "StagedSet.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>

namespace trellisor {

namespace {

// Every file under Folder, hidden ones included, by its path below Folder, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& Folder)
{
  std::map<std::string, std::string> Files;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
    Files[std::filesystem::relative(Entry.path(), Folder).string()] =
      Entry.is_regular_file() ? ReadFileBytes(Entry.path().string()) : "(folder)";
  return Files;
}

// A target folder holding an old set: a database with the journal the engine left beside it, another
// database and a file of the user's.
void WriteOldSet(const TTempFolder& Folder)
{
  WriteFileBytes(Folder.File("A.db3"), "old A");
  WriteFileBytes(Folder.File("A.db3-journal"), "journal of old A");
  WriteFileBytes(Folder.File("B.db3"), "old B");
  WriteFileBytes(Folder.File("Notes.txt"), "the user's");
}

}  // namespace

TEST(StagedSet, PutInPlaceReplacesTheOldFilesWithTheEngineFilesBesideThem)
{
  TTempFolder Folder;
  WriteOldSet(Folder);
  {
    TStagedSet Set(Folder.Path());
    WriteFileBytes(Set.Staged("A.db3").string(), "new A");
    WriteFileBytes(Set.Staged("C.db3").string(), "new C");
    Set.PutInPlace({"A.db3", "C.db3"});
  }
  const std::map<std::string, std::string> Expected = {
    {"A.db3", "new A"}, {"B.db3", "old B"}, {"C.db3", "new C"}, {"Notes.txt", "the user's"}};
  EXPECT_EQ(FilesUnder(Folder.Path()), Expected);
}

// A rename that fails half-way: the files already put in place go again and the old ones come back.
TEST(StagedSet, AFailedPutInPlaceLeavesTheOldSet)
{
  TTempFolder Folder;
  WriteOldSet(Folder);
  const auto Before = FilesUnder(Folder.Path());
  {
    TStagedSet Set(Folder.Path());
    WriteFileBytes(Set.Staged("A.db3").string(), "new A");
    WriteFileBytes(Set.Staged("B.db3").string(), "new B");
    // "C.db3" was never made.
    EXPECT_THROW(Set.PutInPlace({"A.db3", "C.db3", "B.db3"}), EFCreateError);
  }
  EXPECT_EQ(FilesUnder(Folder.Path()), Before);
}

TEST(StagedSet, ASetNotPutInPlaceLeavesNoFolderItMade)
{
  TTempFolder Folder;
  {
    TStagedSet Set(Folder.Path() / "a" / "b");
    WriteFileBytes(Set.Staged("A.db3").string(), "new A");
    EXPECT_TRUE(std::filesystem::is_directory(Folder.Path() / "a" / "b"));
  }
  EXPECT_TRUE(FilesUnder(Folder.Path()).empty());
}

TEST(StagedSet, FreeSpaceAsksTheFolderAboveOneStillToBeMade)
{
  TTempFolder Folder;
  EXPECT_GT(FreeSpace(Folder.Path() / "a" / "b"), 0u);
  EXPECT_FALSE(std::filesystem::exists(Folder.Path() / "a"));
}

}  // namespace trellisor
