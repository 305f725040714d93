#pragma once
// The running product's identity (version, copyright, company and product names) and its folder
// scheme, and the install description file that records both.
//
// Program files on Linux carry no version resource, so the running program's resource is compiled
// in: its file version is the build's (the project version set once in CMake, see BuildVersion.h),
// the other strings are fixed below in VersionInfo.cpp. Any other file reads as one without version
// information.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/TextCase.h"

namespace trellisor {

class TStringList;

struct TTransRec
{
  std::uint16_t Lang = 0;
  std::uint16_t CharSet = 0;
};

// The fixed file-information block of a version resource, 52 bytes.
struct TVSFixedFileInfo
{
  std::uint32_t dwSignature = 0;
  std::uint32_t dwStrucVersion = 0;
  std::uint32_t dwFileVersionMS = 0;
  std::uint32_t dwFileVersionLS = 0;
  std::uint32_t dwProductVersionMS = 0;
  std::uint32_t dwProductVersionLS = 0;
  std::uint32_t dwFileFlagsMask = 0;
  std::uint32_t dwFileFlags = 0;
  std::uint32_t dwFileOS = 0;
  std::uint32_t dwFileType = 0;
  std::uint32_t dwFileSubtype = 0;
  std::uint32_t dwFileDateMS = 0;
  std::uint32_t dwFileDateLS = 0;
};
static_assert(sizeof(TVSFixedFileInfo) == 52);

// A version resource block: the fixed block, the translation table and the string values, keyed
// by "\StringFileInfo\<translation>\<name>" (looked up without regard to case).
struct TVersionResource
{
  TVSFixedFileInfo FixedFileInfo;
  std::vector<TTransRec> Translations;
  std::map<std::string, std::string, TCaseInsensitiveLess> Strings;

  // Sets the value Name of translation Trans ("040904E4").
  void SetString(const std::string& Trans, const std::string& Name, const std::string& Value);
};

// The resource compiled into this program.
const TVersionResource& BuiltInVersionResource();

class TVersionInfo
{
public:
  // Reads the version resource of FileName: the built-in one when FileName is the running
  // program's file, none otherwise.
  explicit TVersionInfo(const std::string& FileName);
  // A version resource given as it is (another module's, or a test's).
  explicit TVersionInfo(const TVersionResource& AVerInfo);

  bool HasVerInfo() const { return FHasVerInfo; }
  const TVSFixedFileInfo& FixedFileInfo() const { return FFixedFileInfo; }
  int TranslationCount() const { return static_cast<int>(FTransTable.size()); }
  std::string Translations(int Idx) const { return GetTranslation(Idx); }
  std::string Strings(const std::string& Trans, const std::string& Name) const { return GetString(Trans, Name); }

  // Language then character set, four upper-case hexadecimal digits each ("040904E4"); empty
  // without version information or for an Idx out of range.
  std::string GetTranslation(int Idx) const;
  std::string GetString(const std::string& Trans, const std::string& Name) const;
  // Clears AStrings, then per translation the twelve standard names as lines
  // "  Name = "value"".
  void FillInStrings(TStringList& AStrings) const;
  // "FileVersion" of translation 0 split at "."; a missing part or one that is no number gives 0.
  void GetVerNumbers(int& Major, int& Minor, int& Release, int& Build) const;

private:
  void ReadBlock(const TVersionResource& AVerInfo);

  TVSFixedFileInfo FFixedFileInfo;
  std::vector<TTransRec> FTransTable;
  bool FHasVerInfo = false;
  std::unique_ptr<TVersionResource> FVerInfo;
};

class TProductVersionInfo
{
public:
  // From the running program's own version resource.
  TProductVersionInfo();
  // From a given version resource.
  explicit TProductVersionInfo(const TVersionInfo& AVerInfo);
  virtual ~TProductVersionInfo() = default;

  // Major.minor with the minor cut or padded to two digits: 2.3 for 2.3.x, 2.12 for 2.123.x.
  double Version() const { return FVersion; }
  // With AddCurrentYearToCopyRight, a text holding a "," but no "-" gains " - " and the current
  // year before its first ",".
  std::string Copyright() const;
  const std::string& ApplicationTitle() const { return FApplicationTitle; }
  const std::string& CompanyName() const { return FCompanyName; }
  const std::string& ProductName() const { return FProductName; }
  const std::string& ProductFileName() const { return FProductFileName; }
  const std::string& Comments() const { return FComments; }
  const std::string& Package() const { return FPackage; }
  const std::string& BuildVersion() const { return FBuildVersion; }
  // Major, minor and release joined by the decimal separator of FormatSettings().
  const std::string& DisplayVersion() const { return FDisplayVersion; }
  const std::string& RegistryKey() const { return FRegistryKey; }
  int VerMajor() const { return FVerMajor; }
  void SetVerMajor(int Value) { FVerMajor = Value; }
  int VerMinor() const { return FVerMinor; }
  void SetVerMinor(int Value) { FVerMinor = Value; }
  int VerRelease() const { return FVerRelease; }
  void SetVerRelease(int Value) { FVerRelease = Value; }
  int VerBuild() const { return FVerBuild; }
  void SetVerBuild(int Value) { FVerBuild = Value; }
  bool AddCurrentYearToCopyRight() const { return FAddCurrentYearToCopyright; }
  void SetAddCurrentYearToCopyRight(bool Value) { FAddCurrentYearToCopyright = Value; }

protected:
  // The copyright as stored, without the added year.
  const std::string& StoredCopyright() const { return FCopyright; }

private:
  void ReadFrom(const TVersionInfo& AVerInfo);

  bool FAddCurrentYearToCopyright = true;
  std::string FDisplayVersion;
  int FVerMajor = 0;
  int FVerMinor = 0;
  int FVerRelease = 0;
  int FVerBuild = 0;
  double FVersion = 0;
  std::string FCopyright;
  std::string FApplicationTitle;
  std::string FCompanyName;
  std::string FProductName;
  std::string FProductFileName;
  std::string FComments;
  std::string FPackage;
  std::string FBuildVersion;
  std::string FRegistryKey;
};

// Kinds of product folders; the odd members 1 to 15 are the all-users kinds.
enum TProductDirKind
{
  pdkAppDataDir = 0,
  pdkAllUserAppDataDir = 1,
  pdkCompanyAppDataDir = 2,
  pdkAllUserCompanyAppDataDir = 3,
  pdkPackageAppDataDir = 4,
  pdkAllUserPackageAppDataDir = 5,
  pdkProductAppDataDir = 6,
  pdkAllUserProductAppDataDir = 7,
  pdkDocDir = 8,
  pdkAllUserDocDir = 9,
  pdkCompanyDocDir = 10,
  pdkAllUserCompanyDocDir = 11,
  pdkPackageDocDir = 12,
  pdkAllUserPackageDocDir = 13,
  pdkProductDocDir = 14,
  pdkAllUserProductDocDir = 15,
  pdkPFDir = 16,
  pdkCompanyPFDir = 17,
  pdkPackagePFDir = 18,
  pdkProductPFDir = 19,
  pdkExeDir = 20,
};

// The remembered folder of the all-users and of the current-user variant.
struct TDirMemory
{
  bool FoundAll = false;
  bool FoundCur = false;
  std::string ValueAll;
  std::string ValueCur;
};

class TSettingsFileDir
{
public:
  explicit TSettingsFileDir(TProductDirKind ARelativeTo) : RelativeTo(ARelativeTo) {}

  TProductDirKind RelativeTo;
  TDirMemory DirMemory;
};

// Folder getters answer a folder ending with "/". With CreateDirs (the default) a getter creates
// the folder with its parents and remembers it, per variant, so later calls answer the same folder
// without looking again. No getter raises for a folder that cannot be found or made.
//
// Folders on Linux: application data is the per-user config folder ($XDG_CONFIG_HOME or ~/.config)
// and, for all users, the first shared data folder ($XDG_DATA_DIRS or /usr/local/share); local
// application data is $XDG_DATA_HOME or ~/.local/share; documents are $XDG_DOCUMENTS_DIR or
// ~/Documents (there is no shared documents folder: the all-users variant falls back to the
// program folder when writable, else the temporary folder); program files is /opt.
class TProductVersionHandler : public TProductVersionInfo
{
public:
  TProductVersionHandler();
  explicit TProductVersionHandler(const TVersionInfo& AVerInfo);
  TProductVersionHandler(const TProductVersionHandler&) = delete;
  TProductVersionHandler& operator=(const TProductVersionHandler&) = delete;

  virtual std::string GetAppDataDir();
  virtual std::string GetDocDir();

  // Adds Name unless it is listed already (letter case ignored); the first entry and its kind stay.
  void AddSettingsFolder(TProductDirKind RelativeTo, const std::string& Name);
  void AddSettingsFile(TProductDirKind RelativeTo, const std::string& Name);
  // The folder of the entry's kind + AName + "/"; an unlisted name raises EStringListError.
  std::string GetSettingsFolder(const std::string& AName);
  // The folder of the entry's kind + AName, without trailing delimiter.
  std::string GetSettingsFile(const std::string& AName);
  bool IniFileExits();
  bool InstallTextFileExits();
  // Writes the identity, the remembered folders and the settings entries into the install
  // description file, keeping every other section of it. Raises EIniFileException when the file
  // cannot be written.
  void SaveToInstall();

  const std::string& HelpExt() const { return FHelpExt; }
  void SetHelpExt(const std::string& Value) { FHelpExt = Value; }
  const std::string& IniExt() const { return FIniExt; }
  void SetIniExt(const std::string& Value) { FIniExt = Value; }
  const std::string& PackageStr() const { return FPackageStr; }
  void SetPackageStr(const std::string& Value) { FPackageStr = Value; }
  bool CreateDirs() const { return FCreateDirs; }
  void SetCreateDirs(bool Value) { FCreateDirs = Value; }
  bool IniInPackageDir() const { return FIniInPackageDir; }
  void SetIniInPackageDir(bool Value) { FIniInPackageDir = Value; }

  std::string IniFileName();
  std::string InstallTextFileName();
  std::string HelpFileName();
  std::string PathToExeFile();

  std::string AppDataDir() { return GetAppDataDir(); }
  std::string LocalAppDataDir();
  std::string CompanyAppDataDir();
  std::string PackageAppDataDir();
  std::string ProductAppDataDir();
  std::string LocalCompanyAppDataDir();
  std::string LocalPackageAppDataDir();
  std::string LocalProductAppDataDir();
  std::string DocDir() { return GetDocDir(); }
  std::string CompanyDocDir();
  std::string PackageDocDir();
  std::string ProductDocDir();
  std::string PFDir();
  std::string CompanyPFDir();
  std::string PackagePFDir();
  std::string ProductPFDir();
  // The same folders for all users.
  std::string AllUserAppDataDir() { return DirOfKind(pdkAllUserAppDataDir); }
  std::string AllUserCompanyAppDataDir() { return DirOfKind(pdkAllUserCompanyAppDataDir); }
  std::string AllUserPackageAppDataDir() { return DirOfKind(pdkAllUserPackageAppDataDir); }
  std::string AllUserProductAppDataDir() { return DirOfKind(pdkAllUserProductAppDataDir); }
  std::string AllUserDocDir() { return DirOfKind(pdkAllUserDocDir); }
  std::string AllUserCompanyDocDir() { return DirOfKind(pdkAllUserCompanyDocDir); }
  std::string AllUserPackageDocDir() { return DirOfKind(pdkAllUserPackageDocDir); }
  std::string AllUserProductDocDir() { return DirOfKind(pdkAllUserProductDocDir); }

protected:
  bool AllUsers() const { return FAllUsers; }

private:
  using TSettingsList = std::vector<std::pair<std::string, std::unique_ptr<TSettingsFileDir>>>;

  class TAllUsersScope;
  class TCreateDirsScope;

  void Init();
  // The remembered folder of the current variant, else Build() with the delimiter, created and
  // remembered when CreateDirs is set. ProgramFiles: never created, always remembered.
  std::string RememberedDir(TDirMemory& Memory, const std::function<std::string()>& Build, bool ProgramFiles = false);
  std::string ShellFolder(int FolderId);
  // The folder of a kind; an all-users kind is served with AllUsers set for the call.
  std::string DirOfKind(TProductDirKind Kind);
  // The entry named AName (letter case ignored); EStringListError when there is none.
  static TSettingsList::value_type& ListedEntry(TSettingsList& List, const std::string& AName);
  static void AddSettingsEntry(TSettingsList& List, TProductDirKind RelativeTo, const std::string& Name);

  TSettingsList FSettingsFolders;
  TSettingsList FSettingsFiles;
  std::string FPackageStr;
  bool FAllUsers = false;
  std::string FHelpExt;
  std::string FIniExt;
  bool FCreateDirs = true;
  TDirMemory FAppDataDir;
  TDirMemory FLocalAppDataDir;
  TDirMemory FCompanyAppDataDir;
  TDirMemory FPackageAppDataDir;
  TDirMemory FProductAppDataDir;
  TDirMemory FLocalCompanyAppDataDir;
  TDirMemory FLocalPackageAppDataDir;
  TDirMemory FLocalProductAppDataDir;
  TDirMemory FDocDir;
  TDirMemory FCompanyDocDir;
  TDirMemory FPackageDocDir;
  TDirMemory FProductDocDir;
  TDirMemory FPFDir;
  TDirMemory FCompanyPFDir;
  TDirMemory FPackagePFDir;
  TDirMemory FProductPFDir;
  bool FIniInPackageDir = false;
};

// The program's handler, made on first use.
TProductVersionHandler& ProductVersionHandler();

}  // namespace trellisor
