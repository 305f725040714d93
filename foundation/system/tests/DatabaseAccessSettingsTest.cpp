/*
 * Checks that the tool settings are read from an ini file, shared across the process and looked up
 * in the right folder. The first two tests write their files into a temporary folder and compare
 * the passwords read back; the third checks only the path that is chosen. The process-wide
 * settings outlive a test, so the test that replaces them ends by initialising with an empty name,
 * which leaves the passwords empty.
 */
#include "foundation/system/DatabaseAccessSettings.h"

#include "foundation/system/Folders.h"
#include "platform/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace trellisor {

namespace {

TEST(DatabaseAccessSettings, PasswordsFromTheFile)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Trellisor.ini");
  // The key also stands in an unrelated section that comes first, so a lookup ignoring sections
  // would answer "not this one". The quotes around the first password are dropped but the blanks
  // inside them stay.
  WriteFileBytes(File,
                 "[Other]\r\nCCPerformanceDBPassword=not this one\r\n"
                 "[databases]\r\nacperformancedbpassword = \" spaced key \"\r\nCCPerformanceDBPassword=cc-key\r\n");
  const TDatabaseAccessSettings Settings(File);
  EXPECT_EQ(Settings.ACPerformanceDBPassword(), " spaced key ");
  EXPECT_EQ(Settings.CCPerformanceDBPassword(), "cc-key");
  EXPECT_EQ(Settings.ReadString("OTHER", "ccperformancedbpassword", ""), "not this one");
  EXPECT_TRUE(Settings.ValueExists("Databases", "CCPerformanceDBPassword"));
  EXPECT_FALSE(Settings.ValueExists("Databases", "Missing"));
  EXPECT_EQ(Settings.FileName(), File);

  const TDatabaseAccessSettings None(Folder.File("missing.ini"));
  EXPECT_EQ(None.CCPerformanceDBPassword(), "");
}

TEST(DatabaseAccessSettings, ProcessSettingsAreReplacedWhole)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Trellisor.ini");
  WriteFileBytes(File, "[Databases]\r\nCCPerformanceDBPassword=first\r\n");
  InitDatabaseAccessSettings(File);
  const auto Held = DatabaseAccessSettings();
  EXPECT_EQ(CCPerformanceDBPassword(), "first");
  WriteFileBytes(File, "[Databases]\r\nCCPerformanceDBPassword=second\r\n");
  InitDatabaseAccessSettings(File);
  EXPECT_EQ(CCPerformanceDBPassword(), "second");
  // A reader that took the earlier settings keeps them unchanged.
  EXPECT_EQ(Held->CCPerformanceDBPassword(), "first");

  // Readers on other threads while the settings are replaced.
  std::vector<std::thread> Readers;
  // Sized before the threads start, and each thread writes only its own element, so no lock is
  // needed; the elements are read after the joins.
  std::vector<std::string> Seen(4);
  for (std::size_t I = 0; I < Seen.size(); ++I)
    Readers.emplace_back([&Seen, I] {
      for (int K = 0; K < 200; ++K)
        Seen[I] = CCPerformanceDBPassword();
    });
  // The file still holds "second", so a reader must see that value whichever settings object it
  // meets.
  for (int K = 0; K < 20; ++K)
    InitDatabaseAccessSettings(File);
  for (auto& T : Readers)
    T.join();
  for (const std::string& S : Seen)
    EXPECT_EQ(S, "second");
  InitDatabaseAccessSettings("");
  EXPECT_EQ(ACPerformanceDBPassword(), "");
}

TEST(DatabaseAccessSettings, FileBesideTheProgramElseInTheUserConfigFolder)
{
  TTempFolder Folder;
  const TScopedEnv Config("XDG_CONFIG_HOME", Folder.Path().string());
  const std::string Beside = GetAppDir() + ToolSettingsFileName;
  ASSERT_FALSE(std::filesystem::exists(Beside));
  EXPECT_EQ(ToolSettingsFile(), Folder.Path().string() + "/Norvelt/Frigonta2/Trellisor.ini");
}

}  // namespace

}  // namespace trellisor
