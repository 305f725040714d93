/*
 * Checks version data at three levels: the raw resource reader, the product information derived
 * from its strings, and the handler that turns company, product and package names into folders and
 * file names. Most cases build a resource in memory, wrap it in TVersionInfo and pass that on,
 * while a few read the running program itself. The handler tests redirect the per-user folders
 * through environment variables, which must be set before the handler is first asked for a path,
 * because it remembers folders it has created.
 */
#include "foundation/system/VersionInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/BuildVersion.h"
#include "platform/DateTime.h"
#include "foundation/system/Folders.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

namespace trellisor {

namespace fs = std::filesystem;

namespace {

// The pair 0x0409, 0x04E4 written as two four-digit hex numbers. Strings are filed under this
// text, so it must match the translation that MakeResource adds.
const std::string Trans = "040904E4";

// Fills strings only and leaves the numeric version fields alone, so version numbers read from
// such a resource come from the FileVersion text. Names not set here, such as Package or
// SpecialBuild, read as empty.
TVersionResource MakeResource(const std::string& FileVersion, const std::string& ProductName = "Cool Tool",
                              const std::string& Copyright = "Copyright 2019, Maker")
{
  TVersionResource Res;
  Res.Translations.push_back({0x0409, 0x04E4});
  Res.SetString(Trans, "FileVersion", FileVersion);
  Res.SetString(Trans, "CompanyName", "Maker");
  Res.SetString(Trans, "ProductName", ProductName);
  Res.SetString(Trans, "LegalCopyright", Copyright);
  Res.SetString(Trans, "Comments", "A comment");
  return Res;
}

int CurrentYear()
{
  int Year = 0, Month = 0, Day = 0;
  DecodeDate(Date(), Year, Month, Day);
  return Year;
}

// Points every per-user folder into a fresh temporary folder.
class VersionHandlerTest : public ::testing::Test
{
protected:
  std::string Root() const { return FRoot.string() + "/"; }

  // The order of these members matters. They are initialised from top to bottom, and each variable
  // below calls Root(), which reads FRoot, which in turn needs FTemp. They are destroyed in
  // reverse, so the environment is restored before the folder object goes.
  TTempFolder FTemp;
  const fs::path FRoot = FTemp.Path();
  const TScopedEnv FConfig{"XDG_CONFIG_HOME", Root() + "config"};
  const TScopedEnv FData{"XDG_DATA_HOME", Root() + "data"};
  const TScopedEnv FDocs{"XDG_DOCUMENTS_DIR", Root() + "docs"};
  // A colon-separated list; the all-users paths expected in the tests lie under its first entry.
  const TScopedEnv FShared{"XDG_DATA_DIRS", Root() + "shared:/usr/share"};
};

}  // namespace

TEST(VersionInfo, RunningProgramCarriesTheBuildVersion)
{
  // On Linux this link leads to the running executable, so the test program reads its own version
  // data.
  const TVersionInfo Info("/proc/self/exe");
  ASSERT_TRUE(Info.HasVerInfo());
  ASSERT_EQ(Info.TranslationCount(), 1);
  EXPECT_EQ(Info.GetTranslation(0), "040904E4");
  EXPECT_EQ(Info.GetString(Info.GetTranslation(0), "FileVersion"), TRELLISOR_VERSION_TEXT);
  EXPECT_EQ(Info.Strings("040904e4", "companyname"), "Norvelt");  // resource look-ups ignore case
  EXPECT_EQ(Info.FixedFileInfo().dwSignature, 0xFEEF04BDu);
  // The low 16 bits hold the build and the high 16 bits the release: release 1, build 172 would be
  // 0x000100AC.
  EXPECT_EQ(Info.FixedFileInfo().dwFileVersionLS & 0xFFFF, static_cast<unsigned>(TRELLISOR_VERSION_BUILD));

  // Starting at -1 exposes an output that the call leaves unset, since 0 is a valid result.
  int Major = -1, Minor = -1, Release = -1, Build = -1;
  Info.GetVerNumbers(Major, Minor, Release, Build);
  EXPECT_EQ(Major, TRELLISOR_VERSION_MAJOR);
  EXPECT_EQ(Minor, TRELLISOR_VERSION_MINOR);
  EXPECT_EQ(Release, TRELLISOR_VERSION_RELEASE);
  EXPECT_EQ(Build, TRELLISOR_VERSION_BUILD);
  // Storages written by this build must not count as old (build 172 or less).
  EXPECT_GT(Build, 172);
}

TEST(VersionInfo, OtherFilesHaveNone)
{
  // An existing program without version data and, further down, a path that does not exist both
  // give empty texts and zeros instead of an exception.
  const TVersionInfo Info("/bin/sh");
  EXPECT_FALSE(Info.HasVerInfo());
  EXPECT_EQ(Info.TranslationCount(), 0);
  EXPECT_EQ(Info.GetTranslation(0), "");
  EXPECT_EQ(Info.GetString("040904E4", "FileVersion"), "");
  const TProductVersionInfo Product{TVersionInfo("/no/such/file")};
  EXPECT_EQ(Product.VerMajor(), 0);
  EXPECT_EQ(Product.VerBuild(), 0);
  EXPECT_EQ(Product.Version(), 0.0);
  EXPECT_EQ(Product.ProductName(), "");
}

TEST(VersionInfo, TranslationsAndStringLines)
{
  TVersionResource Res = MakeResource("1.0");
  Res.Translations.push_back({0x0407, 0x04B0});
  const TVersionInfo Info(Res);
  EXPECT_EQ(Info.GetTranslation(1), "040704B0");
  // An index past the end or below zero gives an empty text, so callers need not check the count
  // first.
  EXPECT_EQ(Info.GetTranslation(2), "");
  EXPECT_EQ(Info.GetTranslation(-1), "");

  TStringList Lines;
  // The line count below also proves that the list is cleared first: with this entry kept it would
  // be 25.
  Lines.Add("stale");
  Info.FillInStrings(Lines);
  // Two translations with twelve lines each. Index 13 is therefore the second line of the second
  // block, its CompanyName. Names without a value still get a line, with empty quotes.
  ASSERT_EQ(Lines.Count(), 24);
  EXPECT_EQ(Lines[0], "  Comments = \"A comment\"");
  EXPECT_EQ(Lines[1], "  CompanyName = \"Maker\"");
  EXPECT_EQ(Lines[3], "  FileVersion = \"1.0\"");
  EXPECT_EQ(Lines[11], "  SpecialBuild = \"\"");
  EXPECT_EQ(Lines[13], "  CompanyName = \"\"");  // the second translation has no strings
}

TEST(VersionInfo, VerNumbersOfOddFileVersions)
{
  struct TCase
  {
    const char* FileVersion;
    int Major, Minor, Release, Build;
  };
  // Missing parts count as 0, and so does a part that is not a number, without stopping the parts
  // after it: "2.x.1.5" still yields release 1 and build 5.
  const TCase Cases[] = {
    {"2.3.1.172", 2, 3, 1, 172},
    {"2.3", 2, 3, 0, 0},
    {"2.x.1.5", 2, 0, 1, 5},
    {"", 0, 0, 0, 0},
  };
  for (const TCase& Case : Cases) {
    const TVersionInfo Info(MakeResource(Case.FileVersion));
    int Major = -1, Minor = -1, Release = -1, Build = -1;
    Info.GetVerNumbers(Major, Minor, Release, Build);
    EXPECT_EQ(Major, Case.Major) << Case.FileVersion;
    EXPECT_EQ(Minor, Case.Minor) << Case.FileVersion;
    EXPECT_EQ(Release, Case.Release) << Case.FileVersion;
    EXPECT_EQ(Build, Case.Build) << Case.FileVersion;
  }
}

TEST(ProductVersionInfo, VersionTextIsSplitIntoNumbers)
{
  struct TCase
  {
    const char* FileVersion;
    int Major, Minor, Release, Build;
    double Version;
    const char* Display;
  };
  // Whatever follows the third dot becomes the build with further dots dropped, so "4.5" reads as
  // 45. Version is built from the major and minor texts, not from their numbers: "2.05" stays 2.05
  // although the minor number is 5, and "4.123" gives 4.12. The display text also keeps the
  // leading zero, and an empty version leaves just its two separators.
  const TCase Cases[] = {
    {"2.3.1.172", 2, 3, 1, 172, 2.3, "2.3.1"},
    {"1.2.3.4.5", 1, 2, 3, 45, 1.2, "1.2.3"},
    {"4.123.0.9", 4, 123, 0, 9, 4.12, "4.123.0"},
    {"2.05.1.1", 2, 5, 1, 1, 2.05, "2.05.1"},
    {"", 0, 0, 0, 0, 0.0, ".."},
  };
  for (const TCase& Case : Cases) {
    const TProductVersionInfo Info{TVersionInfo(MakeResource(Case.FileVersion))};
    EXPECT_EQ(Info.BuildVersion(), Case.FileVersion);
    EXPECT_EQ(Info.VerMajor(), Case.Major) << Case.FileVersion;
    EXPECT_EQ(Info.VerMinor(), Case.Minor) << Case.FileVersion;
    EXPECT_EQ(Info.VerRelease(), Case.Release) << Case.FileVersion;
    EXPECT_EQ(Info.VerBuild(), Case.Build) << Case.FileVersion;
    EXPECT_DOUBLE_EQ(Info.Version(), Case.Version) << Case.FileVersion;
    EXPECT_EQ(Info.DisplayVersion(), Case.Display) << Case.FileVersion;
  }
}

TEST(ProductVersionInfo, DisplayVersionUsesTheDecimalSeparator)
{
  // The separator is a process-wide setting, so it is put back for the tests that follow.
  const char Saved = FormatSettings().DecimalSeparator;
  FormatSettings().DecimalSeparator = ',';
  const TProductVersionInfo Info{TVersionInfo(MakeResource("2.3.1.172"))};
  FormatSettings().DecimalSeparator = Saved;
  // The comma appears although the point is already back in force, so the display text was
  // composed in the constructor. The numeric version does not depend on the separator.
  EXPECT_EQ(Info.DisplayVersion(), "2,3,1");
  EXPECT_DOUBLE_EQ(Info.Version(), 2.3);
}

TEST(ProductVersionInfo, NamesAndTitles)
{
  const TProductVersionInfo Info{TVersionInfo(MakeResource("1.0", "Cool \tTool 2"))};
  EXPECT_EQ(Info.CompanyName(), "Maker");
  EXPECT_EQ(Info.ProductName(), "Cool \tTool 2");
  // The file name drops spaces and tabs alike, while the title and the registry key below keep the
  // product name exactly as stored.
  EXPECT_EQ(Info.ProductFileName(), "CoolTool2");
  EXPECT_EQ(Info.ApplicationTitle(), "Maker Cool \tTool 2");
  EXPECT_EQ(Info.RegistryKey(), "Maker\\Cool \tTool 2");
  EXPECT_EQ(Info.Comments(), "A comment");
  EXPECT_EQ(Info.Package(), "");
}

TEST(ProductVersionInfo, CopyrightGainsTheCurrentYear)
{
  const std::string Year = IntToStr(CurrentYear());
  struct TCase
  {
    const char* Stored;
    std::string Shown;
  };
  // The year is added when a single year stands directly before a comma. A text that already has a
  // range, or has no comma after the year, stays as it is. Text after the comma is kept, including
  // later commas.
  const TCase Cases[] = {
    {"Copyright 2019, Maker", "Copyright 2019 - " + Year + ", Maker"},
    {"Copyright 2019-2020, Maker", "Copyright 2019-2020, Maker"},
    {"Copyright 2019 Maker", "Copyright 2019 Maker"},
    {"(c) 2019, Maker, all rights", "(c) 2019 - " + Year + ", Maker, all rights"},
  };
  for (const TCase& Case : Cases) {
    TProductVersionInfo Info{TVersionInfo(MakeResource("1.0", "P", Case.Stored))};
    EXPECT_TRUE(Info.AddCurrentYearToCopyRight());
    EXPECT_EQ(Info.Copyright(), Case.Shown);
    // The year is added on reading and the stored text is left alone, so switching the option off
    // brings the original back.
    Info.SetAddCurrentYearToCopyRight(false);
    EXPECT_EQ(Info.Copyright(), Case.Stored);
  }
}

TEST(ProductVersionInfo, RunningProgram)
{
  // Without an argument the information comes from the running program.
  const TProductVersionInfo Info;
  EXPECT_EQ(Info.BuildVersion(), TRELLISOR_VERSION_TEXT);
  EXPECT_EQ(Info.VerBuild(), TRELLISOR_VERSION_BUILD);
  EXPECT_EQ(Info.CompanyName(), "Norvelt");
  // Two calls return the same object, so settings made on the handler are shared by all its users.
  EXPECT_EQ(&ProductVersionHandler(), &ProductVersionHandler());
  EXPECT_EQ(ProductVersionHandler().PackageStr(), "Common");
}

TEST_F(VersionHandlerTest, DefaultsAndFolderComposition)
{
  TProductVersionHandler H{TVersionInfo(MakeResource("2.3.1.172"))};
  EXPECT_TRUE(H.CreateDirs());
  EXPECT_EQ(H.PackageStr(), "Common");
  EXPECT_EQ(H.HelpExt(), "pdf");
  EXPECT_EQ(H.IniExt(), "ini");
  EXPECT_FALSE(H.IniInPackageDir());

  // Paths end with a slash and grow by level: base folder, company, then either package or
  // product. The base comes from the matching variable of the fixture: config for application
  // data, data for the local variant, docs for documents and shared for all users.
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");
  EXPECT_EQ(H.CompanyAppDataDir(), Root() + "config/Maker/");
  EXPECT_EQ(H.PackageAppDataDir(), Root() + "config/Maker/Common/");
  EXPECT_EQ(H.ProductAppDataDir(), Root() + "config/Maker/Cool Tool/");
  EXPECT_EQ(H.LocalProductAppDataDir(), Root() + "data/Maker/Cool Tool/");
  EXPECT_EQ(H.ProductDocDir(), Root() + "docs/Maker/Cool Tool/");
  EXPECT_EQ(H.AllUserPackageAppDataDir(), Root() + "shared/Maker/Common/");
  EXPECT_EQ(H.PFDir(), "/opt/");
  EXPECT_EQ(H.PathToExeFile(), GetAppDir());
  // Nothing but the path queries above created these folders, because CreateDirs is on by default.
  EXPECT_TRUE(fs::is_directory(FRoot / "config" / "Maker" / "Cool Tool"));
  EXPECT_TRUE(fs::is_directory(FRoot / "shared" / "Maker" / "Common"));

  EXPECT_EQ(H.IniFileName(), Root() + "config/Maker/Cool Tool/CoolTool.ini");
  // This switch moves the settings file from the product folder to the package folder. Its name
  // still comes from the product name without spaces, and only the extension follows SetIniExt.
  H.SetIniInPackageDir(true);
  H.SetIniExt("cfg");
  EXPECT_EQ(H.IniFileName(), Root() + "config/Maker/Common/CoolTool.cfg");
  // Named after the company and placed in the package folder, so products with the same company
  // and package share one file.
  EXPECT_EQ(H.InstallTextFileName(), Root() + "config/Maker/Common/MakerInstall.txt");
  EXPECT_EQ(H.HelpFileName(), GetAppDir() + "CoolTool.pdf");
}

TEST_F(VersionHandlerTest, FoldersAreRememberedOnlyWhenCreated)
{
  TProductVersionHandler H{TVersionInfo(MakeResource("1.0"))};
  // With creation off a path is worked out anew on each call, so the result follows a change of
  // the variable.
  H.SetCreateDirs(false);
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");
  EXPECT_FALSE(fs::exists(FRoot / "config"));
  {
    const TScopedEnv Moved("XDG_CONFIG_HOME", Root() + "config2");
    EXPECT_EQ(H.AppDataDir(), Root() + "config2/");  // asked again
  }
  // The variable has its first value again, since the inner scope has ended. This call creates the
  // folder and remembers it.
  H.SetCreateDirs(true);
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");
  EXPECT_TRUE(fs::is_directory(FRoot / "config"));
  const TScopedEnv Moved("XDG_CONFIG_HOME", Root() + "config2");
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");  // remembered, not asked again
  // The all-users variant has its own memory.
  EXPECT_EQ(H.AllUserAppDataDir(), Root() + "shared/");
  // Asking for the all-users folder in between must not replace the remembered current-user path.
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");
}

TEST_F(VersionHandlerTest, SettingsFoldersAndFiles)
{
  TProductVersionHandler H{TVersionInfo(MakeResource("1.0"))};
  // An entry keeps a base folder kind and a relative name; the full path is worked out when it is
  // asked for.
  H.AddSettingsFolder(pdkProductAppDataDir, "Templates");
  H.AddSettingsFolder(pdkAllUserPackageAppDataDir, "templates");  // same name: the first entry stays
  H.AddSettingsFolder(pdkAllUserPackageAppDataDir, "Shared");
  H.AddSettingsFile(pdkDocDir, "state/last.json");
  // Names are compared without regard to case, but the path uses the spelling of the first
  // registration.
  EXPECT_EQ(H.GetSettingsFolder("TEMPLATES"), Root() + "config/Maker/Cool Tool/Templates/");
  EXPECT_TRUE(fs::is_directory(FRoot / "config" / "Maker" / "Cool Tool" / "Templates"));
  EXPECT_EQ(H.GetSettingsFolder("Shared"), Root() + "shared/Maker/Common/Shared/");
  // The all-users entry served in between leaves the current-user variant in force.
  EXPECT_EQ(H.AppDataDir(), Root() + "config/");
  // For a file, the folder that holds it is created but the file itself is not.
  EXPECT_EQ(H.GetSettingsFile("state/last.json"), Root() + "docs/state/last.json");
  EXPECT_TRUE(fs::is_directory(FRoot / "docs" / "state"));
  EXPECT_FALSE(fs::exists(FRoot / "docs" / "state" / "last.json"));
  // A name that was never registered throws instead of giving an empty path, which a caller could
  // take for a real folder.
  EXPECT_THROW(H.GetSettingsFolder("Unknown"), EStringListError);
  EXPECT_THROW(H.GetSettingsFile("Unknown"), EStringListError);
}

TEST_F(VersionHandlerTest, FileExistenceChecksCreateNothing)
{
  TProductVersionHandler H{TVersionInfo(MakeResource("1.0"))};
  H.SetCreateDirs(false);
  // With no folders in place, the checks must answer false and leave the disk as it was.
  EXPECT_FALSE(H.IniFileExits());
  EXPECT_FALSE(H.InstallTextFileExits());
  EXPECT_FALSE(fs::exists(FRoot / "config"));
  EXPECT_FALSE(H.CreateDirs());  // the caller's setting stays

  H.SetCreateDirs(true);
  fs::create_directories(FRoot / "config" / "Maker" / "Cool Tool");
  // The temporary stream is closed at the end of this statement, so the file is on disk before it
  // is looked for.
  std::ofstream(FRoot / "config" / "Maker" / "Cool Tool" / "CoolTool.ini") << "[x]\r\n";
  EXPECT_TRUE(H.IniFileExits());
  // The check leaves the setting on here, just as it left it off above.
  EXPECT_TRUE(H.CreateDirs());
}

TEST_F(VersionHandlerTest, InstallTextKeepsUnrelatedSections)
{
  TProductVersionHandler H{TVersionInfo(MakeResource("2.3.1.200"))};
  H.AddSettingsFolder(pdkProductAppDataDir, "Templates");
  H.AddSettingsFile(pdkDocDir, "Export.csv");
  const std::string FileName = H.InstallTextFileName();
  {
    // Prepares a file with foreign sections before and after the product's own ones, plus an
    // outdated key in each of those. Saving must replace the product's sections completely and
    // keep the others. UpdateFile writes the file out before the handler reads it.
    TIniFile Old(FileName);
    Old.WriteString("Other", "Keep", "yes");
    Old.WriteString("CoolTool", "Stale", "gone after rewrite");
    Old.WriteString("CoolTool_DocDirEx", "OldFile", "gone too");
    Old.WriteString("Later", "Keep2", "also");
    Old.UpdateFile();
  }
  // Asked for before saving, because the file lists folders already in use: the last four keys
  // expected below are the current-user application data folders. The local, document and
  // all-users folders, not asked for by this test, are absent from the list.
  H.ProductAppDataDir();
  H.SaveToInstall();
  H.SaveToInstall();  // a second rewrite changes nothing

  const TIniFile Ini(FileName);
  EXPECT_EQ(Ini.ReadString("Other", "Keep", ""), "yes");
  EXPECT_EQ(Ini.ReadString("Later", "Keep2", ""), "also");
  EXPECT_FALSE(Ini.ValueExists("CoolTool", "Stale"));
  EXPECT_FALSE(Ini.ValueExists("CoolTool_DocDirEx", "OldFile"));

  TStringList Keys;
  Ini.ReadSection("CoolTool", Keys);
  const char* const Expected[] = {"Copyright",
                                  "ApplicationTitle",
                                  "CompanyName",
                                  "ProductName",
                                  "ProductFileName",
                                  "Comments",
                                  "Package",
                                  "BuildVersion",
                                  "RegistryKey",
                                  "HelpExt",
                                  "IniExt",
                                  "PackageStr",
                                  "IniFileName",
                                  "InstallTextFileName",
                                  "HelpFileName",
                                  "AppDataDir_CurUser",
                                  "CompanyAppDataDir_CurUser",
                                  "PackageAppDataDir_CurUser",
                                  "ProductAppDataDir_CurUser"};
  // Has to stop the test on a mismatch, since the loop indexes Expected by the number of keys
  // found. The comparison by position also fixes the order in which the keys are written.
  ASSERT_EQ(Keys.Count(), static_cast<int>(std::size(Expected)));
  for (int I = 0; I < Keys.Count(); ++I)
    EXPECT_EQ(Keys[I], Expected[I]);

  EXPECT_EQ(Ini.ReadString("CoolTool", "Copyright", ""), "Copyright 2019, Maker");  // without the year
  EXPECT_EQ(Ini.ReadString("CoolTool", "BuildVersion", ""), "2.3.1.200");
  EXPECT_EQ(Ini.ReadString("CoolTool", "RegistryKey", ""), "Maker\\Cool Tool");
  EXPECT_EQ(Ini.ReadString("CoolTool", "InstallTextFileName", ""), FileName);
  EXPECT_EQ(Ini.ReadString("CoolTool", "ProductAppDataDir_CurUser", ""), Root() + "config/Maker/Cool Tool/");
  // Registered folders and files go into sections of their own, named after the product file name,
  // with the registered name as key and the full path as value.
  EXPECT_EQ(Ini.ReadString("CoolTool_AppDataDirEx", "Templates", ""), Root() + "config/Maker/Cool Tool/Templates/");
  EXPECT_EQ(Ini.ReadString("CoolTool_DocDirEx", "Export.csv", ""), Root() + "docs/Export.csv");
  // Writing created no settings folder: CreateDirs is off while the file is written.
  EXPECT_FALSE(fs::exists(FRoot / "config" / "Maker" / "Cool Tool" / "Templates"));
  // Saving switches creation off only for its own duration and then restores the caller's setting.
  EXPECT_TRUE(H.CreateDirs());
}

}  // namespace trellisor
