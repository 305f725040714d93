/*
 * Checks the folder helpers against real folders: path and mask texts, the folder of the program
 * and of a loaded library, the order of a file walk, and the fallbacks for product, writable and
 * special folders. The fixture gives each of its tests a temporary root, which Touch fills. Walk
 * records the callbacks of EnumFiles as one list, so that order, kind and path are compared
 * together. The fallback tests steer the lookup through environment variables set by scoped
 * objects.
 */
#include "foundation/system/Folders.h"

#include <gtest/gtest.h>

#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

class FoldersTest : public ::testing::Test
{
protected:
  std::string Root() const { return FRoot.string() + "/"; }
  // Creates the parent folders first, because an output stream creates the file but no folder. The
  // content is a single byte.
  void Touch(const std::string& Relative) const
  {
    fs::create_directories((FRoot / Relative).parent_path());
    std::ofstream(FRoot / Relative) << "x";
  }
  // A path that can never become a folder: it lies below a regular file.
  std::string Impossible() const
  {
    // The regular file must exist: creating a folder below it then fails whatever rights the test
    // runs with, which a folder without write permission would not ensure for root.
    Touch("plainfile");
    return Root() + "plainfile/sub";
  }

  // Declared before FRoot, whose initialiser reads it; members are initialised in the order of
  // their declaration.
  TTempFolder FTemp;
  const fs::path FRoot = FTemp.Path();
};

using TCalls = std::vector<std::pair<char, std::string>>;  // 'D' folder or 'F' file, path relative to Root

TCalls Walk(const std::string& Root, const std::string& Mask, bool Recursive)
{
  TCalls Calls;
  // Cuts as many characters as Root has, so the results are free of a leading "/" only when Root
  // ends with one.
  auto Relative = [&Root](const std::string& Path) { return Path.substr(Root.size()); };
  EnumFiles(
    Root, Mask, Recursive,
    [&](const std::string& Path, const TSearchRec& Rec) {
      EXPECT_NE(Rec.Attr & faDirectory, 0);
      Calls.emplace_back('D', Relative(Path));
    },
    [&](const std::string& Path, const TSearchRec& Rec) {
      EXPECT_EQ(Rec.Attr & faDirectory, 0);
      EXPECT_EQ(Path.substr(Path.size() - Rec.Name.size()), Rec.Name);
      Calls.emplace_back('F', Relative(Path));
    });
  return Calls;
}

}  // namespace

TEST(FolderTexts, TrailingDelimiter)
{
  EXPECT_EQ(IncludeTrailingPathDelimiter(""), "/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a"), "/a/");
  EXPECT_EQ(IncludeTrailingPathDelimiter("/a/"), "/a/");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a/"), "/a");
  EXPECT_EQ(ExcludeTrailingPathDelimiter("/a"), "/a");
}

TEST(FolderTexts, MaskMatching)
{
  struct TCase
  {
    const char* Name;
    const char* Mask;
    bool Matches;
  };
  // The "*.*" mask also takes names without a dot, while "*.ref" needs the dot and so refuses
  // "ref". A "?" stands for exactly one character: "a?.txt" takes "ab.txt" but not "abc.txt".
  const TCase Cases[] = {
    {"R134a.ref", "*.ref", true}, {"R134A.REF", "*.ref", true}, {"R134a.refx", "*.ref", false},
    {"ref", "*.ref", false},      {"noext", "*.*", true},       {".hidden", "*.*", true},
    {"a.b.c", "*.*", true},       {"ab.txt", "a?.txt", true},   {"abc.txt", "a?.txt", false},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(MatchesMask(Case.Name, Case.Mask), Case.Matches) << Case.Name << " / " << Case.Mask;
}

TEST(FolderTexts, AppDirIsTheFolderOfTheRunningProgram)
{
  const std::string AppDir = GetAppDir();
  ASSERT_FALSE(AppDir.empty());
  EXPECT_EQ(AppDir.back(), '/');
  // Holds only while the test program is named foundation_tests; the link in /proc gives its
  // actual path.
  EXPECT_EQ(fs::path(AppDir + "foundation_tests"), fs::read_symlink("/proc/self/exe"));
  EXPECT_EQ(GetModuleDir(nullptr), AppDir);
  // A null name gives a handle for the main program, so this checks a real handle beside the null
  // one above.
  void* Self = ::dlopen(nullptr, RTLD_NOW);
  EXPECT_EQ(GetModuleDir(Self), AppDir);
  ::dlclose(Self);
}

TEST(FolderTexts, ModuleDirOfALoadedLibrary)
{
  void* Library = ::dlopen("libm.so.6", RTLD_NOW);
  ASSERT_NE(Library, nullptr);
  // Asked while the library is still open, since the handle is not valid after dlclose.
  const std::string Dir = GetModuleDir(Library);
  ::dlclose(Library);
  ASSERT_FALSE(Dir.empty());
  EXPECT_EQ(Dir.back(), '/');
  EXPECT_TRUE(fs::exists(Dir + "libm.so.6")) << Dir;
}

TEST_F(FoldersTest, NonRecursiveWalkReportsMatchingFilesOnly)
{
  Touch("b.ref");
  Touch("a.ref");
  Touch("c.txt");
  Touch("sub/d.ref");
  fs::create_directories(FRoot / "dir.ref");  // a folder matching the mask is no file
  const TCalls Expected = {{'F', "a.ref"}, {'F', "b.ref"}};
  EXPECT_EQ(Walk(Root(), "*.ref", false), Expected);
  // Without the trailing delimiter the same.
  EXPECT_EQ(Walk(FRoot.string(), "*.ref", false).size(), 2u);
}

TEST_F(FoldersTest, RecursiveWalkIsDepthFirstWithFoldersBeforeTheirFiles)
{
  Touch("z.ref");
  Touch("sub2/b.ref");
  Touch("sub1/deeper/c.ref");
  Touch("sub1/a.ref");
  Touch("sub1/skip.txt");
  Touch(".hidden/x.ref");
  Touch("sub1/.git/y.ref");
  // The files of a folder come before its subfolders, so "z.ref" leads although "sub1" sorts
  // before it. Each folder is reported ahead of its content, even "sub1/deeper/" after
  // "sub1/a.ref". The folders whose names start with a dot are neither reported nor entered, and
  // "skip.txt" fails the mask.
  const TCalls Expected = {
    {'F', "z.ref"}, {'D', "sub1/"},      {'F', "sub1/a.ref"}, {'D', "sub1/deeper/"}, {'F', "sub1/deeper/c.ref"},
    {'D', "sub2/"}, {'F', "sub2/b.ref"},
  };
  EXPECT_EQ(Walk(Root(), "*.ref", true), Expected);
}

TEST_F(FoldersTest, WalkOrderIsTheSameOnEveryRun)
{
  // Created in an order unlike the sorted one, so that a walk in creation or hash order shows.
  for (const char* Name : {"m.ref", "B.ref", "a.ref", "Z.ref", "k.ref", "_x.ref", "1.ref"})
    Touch(Name);
  const TCalls First = Walk(Root(), "*.*", false);
  // Sorted by byte value, not by alphabet: digits, upper case, "_", then lower case, so "Z.ref"
  // precedes "a.ref".
  const TCalls Expected = {{'F', "1.ref"}, {'F', "B.ref"}, {'F', "Z.ref"}, {'F', "_x.ref"},
                           {'F', "a.ref"}, {'F', "k.ref"}, {'F', "m.ref"}};
  EXPECT_EQ(First, Expected);
  for (int Run = 0; Run < 3; ++Run)
    EXPECT_EQ(Walk(Root(), "*.*", false), First);
}

TEST_F(FoldersTest, MissingFolderAndAbsentCallbacksReportNothing)
{
  EXPECT_TRUE(Walk(Root() + "missing/", "*.*", true).empty());
  Touch("sub/a.ref");
  EnumFiles(Root(), "*.*", true, nullptr, nullptr);  // must simply walk without calling anything
  int Files = 0;
  EnumFiles(Root(), "*.ref", true, nullptr, [&Files](const std::string&, const TSearchRec&) { ++Files; });
  EXPECT_EQ(Files, 1);
}

TEST_F(FoldersTest, SearchRecordCarriesSize)
{
  std::ofstream(FRoot / "five.dat") << "12345";
  // Starts at a value no file size has, so the check fails if the callback is not called.
  std::int64_t Size = -1;
  std::string Name;
  EnumFiles(Root(), "*.dat", false, nullptr, [&](const std::string&, const TSearchRec& Rec) {
    Size = Rec.Size;
    Name = Rec.Name;
  });
  EXPECT_EQ(Size, 5);
  EXPECT_EQ(Name, "five.dat");
}

TEST_F(FoldersTest, LinkBackToAnAncestorIsNotWalkedAgain)
{
  Touch("sub/a.ref");
  fs::create_directory_symlink(FRoot, FRoot / "sub" / "loop");
  const TCalls Calls = Walk(Root(), "*.ref", true);
  // The link is reported as a folder but not entered. Following it would lead back to the root and
  // list "sub/a.ref" again below "sub/loop/".
  const TCalls Expected = {{'D', "sub/"}, {'F', "sub/a.ref"}, {'D', "sub/loop/"}};
  EXPECT_EQ(Calls, Expected);
}

TEST_F(FoldersTest, ProductDirFollowsXdgDataHome)
{
  const TScopedEnv Env("XDG_DATA_HOME", Root() + "data");
  EXPECT_EQ(GetLocalAppDataProductDir("/nowhere"), Root() + "data/Norvelt/Frigonta2/");
  // Only the local application data folder itself is created.
  EXPECT_TRUE(fs::is_directory(FRoot / "data"));
  EXPECT_FALSE(fs::exists(FRoot / "data" / "Norvelt"));
}

TEST_F(FoldersTest, ProductDirWithoutXdgDataHomeIsUnderHome)
{
  // The XDG rules accept only absolute paths, so a relative value counts as unset and the folder
  // under HOME is used.
  const TScopedEnv Data("XDG_DATA_HOME", "relative/is/ignored");
  const TScopedEnv Home("HOME", Root() + "home");
  EXPECT_EQ(GetLocalAppDataProductDir(""), Root() + "home/.local/share/Norvelt/Frigonta2/");
}

TEST_F(FoldersTest, ProductDirFallsBackToWritableFallbackDir)
{
  const TScopedEnv Env("XDG_DATA_HOME", Impossible());
  fs::create_directories(FRoot / "fallback");
  // The product folder is only named here, not created, which is why the fallback folder must
  // still be empty afterwards.
  EXPECT_EQ(GetLocalAppDataProductDir(Root() + "fallback/"), Root() + "fallback/Norvelt/Frigonta2/");
  EXPECT_TRUE(fs::is_empty(FRoot / "fallback"));  // the probe file is gone
}

TEST_F(FoldersTest, ProductDirFallsBackToTemporaryFolder)
{
  const TScopedEnv Env("XDG_DATA_HOME", Impossible());
  // The temporary folder is made beforehand, while the fallback passed below does not exist; that
  // leaves the temporary folder as the remaining choice.
  fs::create_directories(FRoot / "tmp");
  const TScopedEnv Tmp("TMPDIR", Root() + "tmp");
  EXPECT_EQ(GetLocalAppDataProductDir(Root() + "missing"), Root() + "tmp/Norvelt/Frigonta2/");
}

TEST_F(FoldersTest, ProductDirWhenNothingIsAvailable)
{
  const TScopedEnv Env("XDG_DATA_HOME", Impossible());
  const TScopedEnv Tmp("TMPDIR", Impossible());
  // With no usable folder the answer is still a product path, placed directly under "/", and not
  // an empty string.
  EXPECT_EQ(GetLocalAppDataProductDir(Root() + "missing"), "/Norvelt/Frigonta2/");
}

TEST_F(FoldersTest, WritableDirAnswersDirWithoutDelimiterOrTemporarySubFolder)
{
  // When the folder itself is writable, "Sub" is not added and the trailing delimiter is dropped.
  // The temporary fallback below differs in both: it gains "Sub" and ends with "/".
  EXPECT_EQ(GetWritableDir(Root(), "Sub", true), FRoot.string());
  fs::create_directories(FRoot / "tmp");
  const TScopedEnv Tmp("TMPDIR", Root() + "tmp");
  // The last argument decides whether the subfolder is created; the path answered is the same
  // either way, as the second call shows.
  EXPECT_EQ(GetWritableDir(Root() + "missing/", "Sub", false), Root() + "tmp/Sub/");
  EXPECT_FALSE(fs::exists(FRoot / "tmp" / "Sub"));
  EXPECT_EQ(GetWritableDir(Root() + "missing/", "Sub", true), Root() + "tmp/Sub/");
  EXPECT_TRUE(fs::is_directory(FRoot / "tmp" / "Sub"));
}

TEST_F(FoldersTest, SpecialFolderAddsSubFolder)
{
  const TScopedEnv Env("XDG_CONFIG_HOME", Root() + "config");
  // Without creation even the configuration folder stays absent. The later call with an empty
  // subfolder creates it and must not add a second delimiter.
  EXPECT_EQ(GetSpecialFolderDir(CSIDL_APPDATA, "", "Sub", false), Root() + "config/Sub/");
  EXPECT_FALSE(fs::exists(FRoot / "config"));
  EXPECT_EQ(GetSpecialFolderDir(CSIDL_APPDATA, "", "", true), Root() + "config/");
  EXPECT_TRUE(fs::is_directory(FRoot / "config"));
}

}  // namespace trellisor
