/*
 * Supplies the program's version data and derives from it the names, version numbers and folders
 * of the product. A TVersionInfo copies a version resource, TProductVersionInfo::ReadFrom turns
 * its strings into product fields, and TProductVersionHandler joins those fields with the system
 * folders. Nearly every folder goes through RememberedDir, which builds on the parent folder's
 * method and keeps one value for all users and one for the current user. The flags FAllUsers and
 * FCreateDirs steer the whole chain, and small scope objects change them for a single call.
 */
#include "foundation/system/VersionInfo.h"

#include <filesystem>
#include <system_error>

#include "foundation/BuildVersion.h"
#include "platform/DateTime.h"
#include "foundation/system/Folders.h"
#include "platform/IniFile.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"

namespace trellisor {

namespace fs = std::filesystem;

namespace {

const char* const StringFileInfoPrefix = "\\StringFileInfo\\";

// US English, Windows-1252: the translation the product's strings are written in.
constexpr TTransRec ProductTranslation{0x0409, 0x04E4};

const char* const StandardNames[] = {"Comments",     "CompanyName",    "FileDescription", "FileVersion",
                                     "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
                                     "PrivateBuild", "ProductName",    "ProductVersion",  "SpecialBuild"};

// Fills from the last digit backwards, so short values keep leading zeros: 0x4E4 gives "04E4".
// Bits above the lowest 16 are dropped.
std::string HexWord(unsigned Value)
{
  static const char Digits[] = "0123456789ABCDEF";
  std::string Result(4, '0');
  for (int I = 3; I >= 0; --I, Value >>= 4)
    Result[I] = Digits[Value & 0xF];
  return Result;
}

TVersionResource MakeBuiltInResource()
{
  TVersionResource Res;
  TVSFixedFileInfo& Fixed = Res.FixedFileInfo;
  Fixed.dwSignature = 0xFEEF04BD;
  Fixed.dwStrucVersion = 0x00010000;
  // Each half takes 16 bits: version 2.5 is stored as 0x00020005. The readers below take their
  // numbers from the "FileVersion" text instead.
  Fixed.dwFileVersionMS = (TRELLISOR_VERSION_MAJOR << 16) | TRELLISOR_VERSION_MINOR;
  Fixed.dwFileVersionLS = (TRELLISOR_VERSION_RELEASE << 16) | TRELLISOR_VERSION_BUILD;
  Fixed.dwProductVersionMS = Fixed.dwFileVersionMS;
  Fixed.dwProductVersionLS = Fixed.dwFileVersionLS;
  Fixed.dwFileFlagsMask = 0x3F;
  Fixed.dwFileType = 1;  // an application
  Res.Translations.push_back(ProductTranslation);
  // Language and character set together give "040904E4", the same text GetTranslation builds, so
  // strings stored under it are found again.
  const std::string Trans = HexWord(ProductTranslation.Lang) + HexWord(ProductTranslation.CharSet);
  Res.SetString(Trans, "CompanyName", "Norvelt");
  Res.SetString(Trans, "FileDescription", "Trellisor function hierarchy");
  Res.SetString(Trans, "FileVersion", TRELLISOR_VERSION_TEXT);
  Res.SetString(Trans, "InternalName", "Trellisor");
  Res.SetString(Trans, "LegalCopyright", "Copyright \u00A9 2019, Norvelt");
  Res.SetString(Trans, "OriginalFilename", "Trellisor");
  Res.SetString(Trans, "ProductName", "Trellisor");
  Res.SetString(Trans, "ProductVersion", TRELLISOR_VERSION_TEXT);
  return Res;
}

// The all-users kinds are the odd ones from 1 to 15, each right after its current-user kind.
bool IsAllUserKind(TProductDirKind Kind)
{
  return Kind >= pdkAllUserAppDataDir && Kind <= pdkAllUserProductDocDir && (Kind % 2) == 1;
}

bool IsRunningProgramFile(const std::string& FileName)
{
  std::error_code Ec;
  // equivalent compares the files themselves and not their names, so a link or a relative path to
  // the running program also counts. A missing file sets Ec and gives false.
  return !FileName.empty() && fs::equivalent(FileName, "/proc/self/exe", Ec) && !Ec;
}

}  // namespace

// ---- TVersionResource / TVersionInfo -------------------------------------------------------------

void TVersionResource::SetString(const std::string& Trans, const std::string& Name, const std::string& Value)
{
  // A full key looks like "\StringFileInfo\040904E4\CompanyName". GetString must build it in
  // exactly the same way to find the value.
  Strings[StringFileInfoPrefix + Trans + "\\" + Name] = Value;
}

const TVersionResource& BuiltInVersionResource()
{
  static const TVersionResource Resource = MakeBuiltInResource();
  return Resource;
}

TVersionInfo::TVersionInfo(const std::string& FileName)
{
  // The built-in resource describes the running program, so for another file no block is read.
  if (IsRunningProgramFile(FileName))
    ReadBlock(BuiltInVersionResource());
}

TVersionInfo::TVersionInfo(const TVersionResource& AVerInfo) { ReadBlock(AVerInfo); }

void TVersionInfo::ReadBlock(const TVersionResource& AVerInfo)
{
  FHasVerInfo = true;
  // The object keeps its own copy, so the caller's resource may change or go away afterwards.
  FVerInfo = std::make_unique<TVersionResource>(AVerInfo);
  FFixedFileInfo = FVerInfo->FixedFileInfo;
  FTransTable = FVerInfo->Translations;
}

std::string TVersionInfo::GetTranslation(int Idx) const
{
  if (!FHasVerInfo || Idx < 0 || Idx >= TranslationCount())
    return std::string();
  return HexWord(FTransTable[Idx].Lang) + HexWord(FTransTable[Idx].CharSet);
}

std::string TVersionInfo::GetString(const std::string& Trans, const std::string& Name) const
{
  if (!FHasVerInfo || !FVerInfo)
    return std::string();
  const auto It = FVerInfo->Strings.find(StringFileInfoPrefix + Trans + "\\" + Name);
  return It == FVerInfo->Strings.end() ? std::string() : It->second;
}

void TVersionInfo::FillInStrings(TStringList& AStrings) const
{
  AStrings.Clear();
  for (int I = 0; I < TranslationCount(); ++I) {
    const std::string Trans = GetTranslation(I);
    // Each translation gets a line for every standard name; one without a value, such as Comments
    // in the built-in resource, shows as an empty pair of quotes.
    for (const char* Name : StandardNames)
      AStrings.Add(std::string("  ") + Name + " = \"" + GetString(Trans, Name) + "\"");
  }
}

void TVersionInfo::GetVerNumbers(int& Major, int& Minor, int& Release, int& Build) const
{
  TStringList Parts;
  Parts.SetDelimiter('.');
  Parts.SetStrictDelimiter(true);
  Parts.SetDelimitedText(GetString(GetTranslation(0), "FileVersion"));
  int* const Numbers[] = {&Major, &Minor, &Release, &Build};
  // Missing parts become 0, so "1.2" gives 1, 2, 0, 0. Unlike ReadFrom, parts after the fourth are
  // ignored and not joined to the build number.
  for (int I = 0; I < 4; ++I)
    *Numbers[I] = I < Parts.Count() ? StrToIntDef(Parts[I], 0) : 0;
}

// ---- TProductVersionInfo -------------------------------------------------------------------------

TProductVersionInfo::TProductVersionInfo() : TProductVersionInfo(TVersionInfo("/proc/self/exe")) {}

TProductVersionInfo::TProductVersionInfo(const TVersionInfo& AVerInfo) { ReadFrom(AVerInfo); }

void TProductVersionInfo::ReadFrom(const TVersionInfo& AVerInfo)
{
  const std::string Trans = AVerInfo.GetTranslation(0);
  FBuildVersion = AVerInfo.GetString(Trans, "FileVersion");

  // Digits build the current part; any other character ends it. Everything after the third part
  // goes to the build number, so "1.2.3.4.5" has the build 45.
  std::string Parts[4];
  // Every non-digit moves on one part, also when several follow each other: "1.2 b3" leaves the
  // release empty and puts 3 into the build.
  int Part = 0;
  for (const char C : FBuildVersion) {
    if (C >= '0' && C <= '9')
      Parts[Part] += C;
    else if (Part < 3)
      ++Part;
  }
  FVerMajor = StrToIntDef(Parts[0], 0);
  FVerMinor = StrToIntDef(Parts[1], 0);
  FVerRelease = StrToIntDef(Parts[2], 0);
  FVerBuild = StrToIntDef(Parts[3], 0);

  const char Separator = FormatSettings().DecimalSeparator;
  FDisplayVersion = Parts[0] + Separator + Parts[1] + Separator + Parts[2];
  // The minor part is brought to exactly two digits: "7" becomes "70" and "125" becomes "12", so
  // "3.7.2" gives 3.70 and "3.125.0" gives 3.12. An empty part becomes "00".
  std::string Minor = Parts[1].substr(0, 2);
  Minor.resize(2, '0');
  // The text is joined with the separator of the current format settings because StrToFloatDef has
  // to read it back; a fixed dot would fail where a comma is set.
  FVersion = StrToFloatDef((Parts[0].empty() ? std::string("0") : Parts[0]) + Separator + Minor, 0);

  FCopyright = AVerInfo.GetString(Trans, "LegalCopyright");
  FCompanyName = AVerInfo.GetString(Trans, "CompanyName");
  FProductName = AVerInfo.GetString(Trans, "ProductName");
  FComments = AVerInfo.GetString(Trans, "Comments");
  // The built-in resource has no "Package" string, so this is empty for the running program and
  // Init then uses "Common" as the folder name.
  FPackage = AVerInfo.GetString(Trans, "Package");
  FProductFileName.clear();
  // Blanks and tabs are dropped because this name becomes the base of the ini and help file names
  // and the section name in the install file.
  for (const char C : FProductName)
    if (C != ' ' && C != '\t')
      FProductFileName += C;
  FApplicationTitle = FCompanyName + " " + FProductName;
  FRegistryKey = FCompanyName + "\\" + FProductName;
  FAddCurrentYearToCopyright = true;
}

std::string TProductVersionInfo::Copyright() const
{
  std::string Result = FCopyright;
  // A hyphen anywhere in the text counts as an existing range of years and leaves it unchanged.
  // Otherwise the current year goes before the first comma: read in 2030, "2019, Norvelt" becomes
  // "2019 - 2030, Norvelt".
  if (FAddCurrentYearToCopyright && Result.find('-') == std::string::npos) {
    const std::string::size_type Comma = Result.find(',');
    if (Comma != std::string::npos) {
      int Year = 0, Month = 0, Day = 0;
      DecodeDate(Date(), Year, Month, Day);
      Result.insert(Comma, " - " + IntToStr(Year));
    }
  }
  return Result;
}

// ---- TProductVersionHandler ----------------------------------------------------------------------

// Serves one call in the all-users (or current-user) variant and restores the previous variant,
// also when calls nest.
class TProductVersionHandler::TAllUsersScope
{
public:
  // The old value is saved in the initializer list, before the body overwrites it; that is what
  // lets nested scopes unwind in order. The handler has to outlive the scope.
  TAllUsersScope(TProductVersionHandler& Handler, bool AllUsers) : FHandler(Handler), FSaved(Handler.FAllUsers)
  {
    Handler.FAllUsers = AllUsers;
  }
  ~TAllUsersScope() { FHandler.FAllUsers = FSaved; }

private:
  TProductVersionHandler& FHandler;
  bool FSaved;
};

// Turns folder creation off for a while and restores the caller's setting afterwards.
class TProductVersionHandler::TCreateDirsScope
{
public:
  explicit TCreateDirsScope(TProductVersionHandler& Handler) : FHandler(Handler), FSaved(Handler.FCreateDirs)
  {
    Handler.FCreateDirs = false;
  }
  ~TCreateDirsScope() { FHandler.FCreateDirs = FSaved; }

private:
  TProductVersionHandler& FHandler;
  bool FSaved;
};

TProductVersionHandler::TProductVersionHandler() { Init(); }

TProductVersionHandler::TProductVersionHandler(const TVersionInfo& AVerInfo) : TProductVersionInfo(AVerInfo) { Init(); }

void TProductVersionHandler::Init()
{
  FCreateDirs = true;
  FAllUsers = false;
  // Package() is already filled here, because the base class constructor has run ReadFrom before
  // Init is called.
  FPackageStr = Package().empty() ? std::string("Common") : Package();
  FHelpExt = "pdf";
  FIniExt = "ini";
}

// Answers the remembered folder of the current variant, or builds it, adds the delimiter and
// remembers it. With creation off the result is not kept, so that a later call with creation on
// still gets to make the folder. ProgramFiles reverses this for its folder: it is remembered at
// once and never created here.
std::string TProductVersionHandler::RememberedDir(TDirMemory& Memory, const std::function<std::string()>& Build,
                                                  bool ProgramFiles)
{
  if (FAllUsers ? Memory.FoundAll : Memory.FoundCur)
    return FAllUsers ? Memory.ValueAll : Memory.ValueCur;
  // Build may enter further scopes that switch FAllUsers, but they restore it before returning, so
  // the value is stored in the same slot that was checked above.
  const std::string Dir = IncludeTrailingPathDelimiter(Build());
  if (FCreateDirs || ProgramFiles) {
    if (!ProgramFiles)
      ForceDirectories(Dir);
    (FAllUsers ? Memory.FoundAll : Memory.FoundCur) = true;
    (FAllUsers ? Memory.ValueAll : Memory.ValueCur) = Dir;
  }
  return Dir;
}

// Without a shell folder: the program folder when writable, else the temporary folder.
std::string TProductVersionHandler::ShellFolder(int FolderId)
{
  // The answer may lack its trailing delimiter when the program folder serves as fallback;
  // RememberedDir adds it.
  return GetSpecialFolderDir(FolderId, GetAppDir(), std::string(), FCreateDirs);
}

std::string TProductVersionHandler::GetAppDataDir()
{
  return RememberedDir(FAppDataDir, [this] { return ShellFolder(FAllUsers ? CSIDL_COMMON_APPDATA : CSIDL_APPDATA); });
}

std::string TProductVersionHandler::LocalAppDataDir()
{
  // For all users this is the same shared data folder as in GetAppDataDir; the two differ only for
  // the current user.
  return RememberedDir(FLocalAppDataDir,
                       [this] { return ShellFolder(FAllUsers ? CSIDL_COMMON_APPDATA : CSIDL_LOCAL_APPDATA); });
}

std::string TProductVersionHandler::CompanyAppDataDir()
{
  // Asking for the parent through its own method creates and remembers that one first, in the same
  // variant. The other company, package and product folders work the same way.
  return RememberedDir(FCompanyAppDataDir, [this] { return GetAppDataDir() + CompanyName(); });
}

std::string TProductVersionHandler::PackageAppDataDir()
{
  return RememberedDir(FPackageAppDataDir, [this] { return CompanyAppDataDir() + PackageStr(); });
}

std::string TProductVersionHandler::ProductAppDataDir()
{
  return RememberedDir(FProductAppDataDir, [this] { return CompanyAppDataDir() + ProductName(); });
}

std::string TProductVersionHandler::LocalCompanyAppDataDir()
{
  return RememberedDir(FLocalCompanyAppDataDir, [this] { return LocalAppDataDir() + CompanyName(); });
}

std::string TProductVersionHandler::LocalPackageAppDataDir()
{
  return RememberedDir(FLocalPackageAppDataDir, [this] { return LocalCompanyAppDataDir() + PackageStr(); });
}

std::string TProductVersionHandler::LocalProductAppDataDir()
{
  return RememberedDir(FLocalProductAppDataDir, [this] { return LocalCompanyAppDataDir() + ProductName(); });
}

std::string TProductVersionHandler::GetDocDir()
{
  // ShellFolderPath knows no path for CSIDL_COMMON_DOCUMENTS, so for all users this ends at the
  // program folder if it is writable, else at the temporary folder.
  return RememberedDir(FDocDir, [this] { return ShellFolder(FAllUsers ? CSIDL_COMMON_DOCUMENTS : CSIDL_PERSONAL); });
}

std::string TProductVersionHandler::CompanyDocDir()
{
  return RememberedDir(FCompanyDocDir, [this] { return GetDocDir() + CompanyName(); });
}

std::string TProductVersionHandler::PackageDocDir()
{
  return RememberedDir(FPackageDocDir, [this] { return CompanyDocDir() + PackageStr(); });
}

std::string TProductVersionHandler::ProductDocDir()
{
  return RememberedDir(FProductDocDir, [this] { return CompanyDocDir() + ProductName(); });
}

std::string TProductVersionHandler::PFDir()
{
  // The program files folder is never created here: only an installer may do that.
  return RememberedDir(
    FPFDir, [] { return GetSpecialFolderDir(CSIDL_PROGRAM_FILES, GetAppDir(), std::string(), false); }, true);
}

std::string TProductVersionHandler::CompanyPFDir()
{
  return RememberedDir(FCompanyPFDir, [this] { return PFDir() + CompanyName(); });
}

std::string TProductVersionHandler::PackagePFDir()
{
  return RememberedDir(FPackagePFDir, [this] { return CompanyPFDir() + PackageStr(); });
}

std::string TProductVersionHandler::ProductPFDir()
{
  return RememberedDir(FProductPFDir, [this] { return CompanyPFDir() + ProductName(); });
}

std::string TProductVersionHandler::PathToExeFile() { return GetModuleDir(nullptr); }

std::string TProductVersionHandler::DirOfKind(TProductDirKind Kind)
{
  const bool AllUserKind = IsAllUserKind(Kind);
  // An all-users kind forces the variant on, while a current-user kind keeps whatever the caller
  // has set. The scope lasts until the answer has been built.
  const TAllUsersScope Scope(*this, AllUserKind ? true : FAllUsers);
  // Kind - 1 maps an all-users kind to its current-user neighbour, so one case serves both and
  // FAllUsers makes the difference.
  switch (AllUserKind ? static_cast<TProductDirKind>(Kind - 1) : Kind) {
    case pdkAppDataDir: return GetAppDataDir();
    case pdkCompanyAppDataDir: return CompanyAppDataDir();
    case pdkPackageAppDataDir: return PackageAppDataDir();
    case pdkProductAppDataDir: return ProductAppDataDir();
    case pdkDocDir: return GetDocDir();
    case pdkCompanyDocDir: return CompanyDocDir();
    case pdkPackageDocDir: return PackageDocDir();
    case pdkProductDocDir: return ProductDocDir();
    case pdkPFDir: return PFDir();
    case pdkCompanyPFDir: return CompanyPFDir();
    case pdkPackagePFDir: return PackagePFDir();
    case pdkProductPFDir: return ProductPFDir();
    case pdkExeDir: return PathToExeFile();
    default: return std::string();
  }
}

void TProductVersionHandler::AddSettingsEntry(TSettingsList& List, TProductDirKind RelativeTo, const std::string& Name)
{
  // The first registration wins: the same name in other letter case is ignored, even when it comes
  // with a different RelativeTo.
  for (const auto& Entry : List)
    if (SameText(Entry.first, Name))
      return;
  List.emplace_back(Name, std::make_unique<TSettingsFileDir>(RelativeTo));
}

void TProductVersionHandler::AddSettingsFolder(TProductDirKind RelativeTo, const std::string& Name)
{
  AddSettingsEntry(FSettingsFolders, RelativeTo, Name);
}

void TProductVersionHandler::AddSettingsFile(TProductDirKind RelativeTo, const std::string& Name)
{
  AddSettingsEntry(FSettingsFiles, RelativeTo, Name);
}

// The entry is returned by reference so that callers can fill its folder memory. An unlisted name
// raises instead of giving an empty path.
TProductVersionHandler::TSettingsList::value_type& TProductVersionHandler::ListedEntry(TSettingsList& List,
                                                                                       const std::string& AName)
{
  for (auto& Entry : List)
    if (SameText(Entry.first, AName))
      return Entry;
  throw EStringListError("List index out of bounds (-1)");
}

std::string TProductVersionHandler::GetSettingsFolder(const std::string& AName)
{
  // Names are looked up without regard to case, but the folder is the one listed: Linux file
  // names do not ignore case.
  // Plain references, not a structured binding: the lambda below captures the name, and clang 14
  // does not capture structured bindings.
  auto& Listed = ListedEntry(FSettingsFolders, AName);
  const std::string& Name = Listed.first;
  TSettingsFileDir& Entry = *Listed.second;
  // The entry's own kind sets the variant in both directions, so the handler's current FAllUsers
  // has no influence on a listed folder.
  const TAllUsersScope Scope(*this, IsAllUserKind(Entry.RelativeTo));
  return RememberedDir(Entry.DirMemory, [&] { return DirOfKind(Entry.RelativeTo) + Name; });
}

std::string TProductVersionHandler::GetSettingsFile(const std::string& AName)
{
  auto& [Name, EntryPtr] = ListedEntry(FSettingsFiles, AName);
  TSettingsFileDir& Entry = *EntryPtr;
  const TAllUsersScope Scope(*this, IsAllUserKind(Entry.RelativeTo));
  TDirMemory& Memory = Entry.DirMemory;
  // Follows the steps of RememberedDir, which cannot be used here because it would add a delimiter
  // to the file name and create a folder of that name.
  if (FAllUsers ? Memory.FoundAll : Memory.FoundCur)
    return FAllUsers ? Memory.ValueAll : Memory.ValueCur;
  const std::string FileName = DirOfKind(Entry.RelativeTo) + Name;
  if (FCreateDirs) {
    // Name may itself contain folders, so the parent is taken from the complete path: for
    // "sub/a.ini" the folder "sub" is created as well.
    ForceDirectories(fs::path(FileName).parent_path().string());
    (FAllUsers ? Memory.FoundAll : Memory.FoundCur) = true;
    (FAllUsers ? Memory.ValueAll : Memory.ValueCur) = FileName;
  }
  return FileName;
}

std::string TProductVersionHandler::IniFileName()
{
  // With the built-in names the file is "Norvelt/Trellisor/Trellisor.ini" under the application
  // data folder, or "Norvelt/Common/Trellisor.ini" when FIniInPackageDir is set.
  return (FIniInPackageDir ? PackageAppDataDir() : ProductAppDataDir()) + ProductFileName() + "." + FIniExt;
}

std::string TProductVersionHandler::InstallTextFileName()
{
  // Without a package the company name takes its place, which gives "NorveltInstall.txt" in the
  // "Common" folder.
  return PackageAppDataDir() + (Package().empty() ? CompanyName() : Package()) + "Install.txt";
}

std::string TProductVersionHandler::HelpFileName() { return PathToExeFile() + ProductFileName() + "." + FHelpExt; }

bool TProductVersionHandler::IniFileExits()
{
  std::string Name;
  {
    // Asking whether the file exists must not create its folders. The inner block gives the
    // caller's setting back before the file is tested.
    const TCreateDirsScope Scope(*this);
    Name = IniFileName();
  }
  std::error_code Ec;
  return fs::is_regular_file(Name, Ec);
}

bool TProductVersionHandler::InstallTextFileExits()
{
  std::string Name;
  {
    // As in IniFileExits, a folder not yet in use is neither created nor remembered by the
    // question.
    const TCreateDirsScope Scope(*this);
    Name = InstallTextFileName();
  }
  std::error_code Ec;
  return fs::is_regular_file(Name, Ec);
}

void TProductVersionHandler::SaveToInstall()
{
  // The file's own folder is made (and remembered) before anything else, so the file can be written.
  TIniFile Ini(InstallTextFileName());
  // From here on paths are worked out without creating folders, so that writing the report does
  // not make folders the product has not used.
  const TCreateDirsScope Scope(*this);

  const std::string S = ProductFileName();
  // Erasing the section first removes keys of an earlier save, such as folders that are no longer
  // remembered.
  Ini.EraseSection(S);
  const std::pair<const char*, std::string> Identity[] = {
    {"Copyright", StoredCopyright()},
    {"ApplicationTitle", ApplicationTitle()},
    {"CompanyName", CompanyName()},
    {"ProductName", ProductName()},
    {"ProductFileName", ProductFileName()},
    {"Comments", Comments()},
    {"Package", Package()},
    {"BuildVersion", BuildVersion()},
    {"RegistryKey", RegistryKey()},
    {"HelpExt", HelpExt()},
    {"IniExt", IniExt()},
    {"PackageStr", PackageStr()},
    {"IniFileName", IniFileName()},
    {"InstallTextFileName", InstallTextFileName()},
    {"HelpFileName", HelpFileName()},
  };
  for (const auto& [Key, Value] : Identity)
    Ini.WriteString(S, Key, Value);

  const std::pair<const char*, const TDirMemory*> Folders[] = {
    {"AppDataDir", &FAppDataDir},
    {"CompanyAppDataDir", &FCompanyAppDataDir},
    {"PackageAppDataDir", &FPackageAppDataDir},
    {"ProductAppDataDir", &FProductAppDataDir},
    {"LocalAppDataDir", &FLocalAppDataDir},
    {"LocalCompanyAppDataDir", &FLocalCompanyAppDataDir},
    {"LocalPackageAppDataDir", &FLocalPackageAppDataDir},
    {"LocalProductAppDataDir", &FLocalProductAppDataDir},
    {"DocDir", &FDocDir},
    {"CompanyDocDir", &FCompanyDocDir},
    {"PackageDocDir", &FPackageDocDir},
    {"ProductDocDir", &FProductDocDir},
    {"PFDir", &FPFDir},
    {"CompanyPFDir", &FCompanyPFDir},
    {"PackagePFDir", &FPackagePFDir},
    {"ProductPFDir", &FProductPFDir},
  };
  // Only remembered variants are written, so one folder can give two lines, one, or none. The
  // paths worked out above with creation off leave no new entries here.
  for (const auto& [Name, Memory] : Folders) {
    if (Memory->FoundAll)
      Ini.WriteString(S, std::string(Name) + "_AllUser", Memory->ValueAll);
    if (Memory->FoundCur)
      Ini.WriteString(S, std::string(Name) + "_CurUser", Memory->ValueCur);
  }

  Ini.EraseSection(S + "_AppDataDirEx");
  // The listed names are resolved now if they were not before; with creation off their folders are
  // only named, not made.
  for (const auto& Entry : FSettingsFolders)
    Ini.WriteString(S + "_AppDataDirEx", Entry.first, GetSettingsFolder(Entry.first));
  Ini.EraseSection(S + "_DocDirEx");
  for (const auto& Entry : FSettingsFiles)
    Ini.WriteString(S + "_DocDirEx", Entry.first, GetSettingsFile(Entry.first));
  Ini.UpdateFile();
}

TProductVersionHandler& ProductVersionHandler()
{
  // Made on the first call and shared afterwards, so a folder remembered through one caller is
  // answered to the others as well.
  static TProductVersionHandler Handler;
  return Handler;
}

}  // namespace trellisor
