/*
 * Builds folder texts, probes and creates folders, and walks folder trees. A lookup runs from
 * GetSpecialFolderDir to ShellFolderPath, which consults the environment and the home folder; when
 * that gives nothing usable, GetWritableDir tries the fallback folder with a real test file and
 * then the temporary folder. The walker reads one folder completely through ListFolder, and
 * WalkFolder then reports and descends from that list. File system failures are taken as error
 * codes or return values and turn into empty or false results.
 */
#include "foundation/system/Folders.h"

#include <dlfcn.h>
#include <fnmatch.h>
#include <link.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

namespace trellisor {

namespace fs = std::filesystem;

std::string IncludeTrailingPathDelimiter(const std::string& Path)
{
  if (!Path.empty() && Path.back() == PathDelim)
    return Path;
  // An empty Path becomes "/", so a caller that must keep "no folder" apart, as UnderHome does,
  // has to test for empty first.
  return Path + PathDelim;
}

std::string ExcludeTrailingPathDelimiter(const std::string& Path)
{
  // One delimiter at most is cut: "/a//" gives "/a/", and "/" gives an empty text, which
  // ForceDirectories turns back into "/".
  if (!Path.empty() && Path.back() == PathDelim)
    return Path.substr(0, Path.size() - 1);
  return Path;
}

bool ForceDirectories(const std::string& Dir)
{
  if (Dir.empty())
    return false;
  std::string Folder = ExcludeTrailingPathDelimiter(Dir);
  if (Folder.empty())
    Folder = "/";
  std::error_code Ec;
  fs::create_directories(Folder, Ec);
  // The folder's state decides, not the result of create_directories, which is also false when the
  // folder was already there.
  return fs::is_directory(Folder, Ec);
}

bool MatchesMask(const std::string& Name, const std::string& Mask)
{
  // "*.*" is the everything mask of the stored callers, also for names without a dot.
  const std::string Pattern = (Mask == "*.*") ? std::string("*") : Mask;
  // Without FNM_PERIOD a "*" also matches a leading dot, so the walker reports hidden files too.
  return fnmatch(Pattern.c_str(), Name.c_str(), FNM_CASEFOLD) == 0;
}

namespace {

struct TDirEntry
{
  TSearchRec Rec;
  std::string Name;
};

TSearchRec MakeSearchRec(const fs::directory_entry& Entry)
{
  TSearchRec Rec;
  Rec.Name = Entry.path().filename().string();
  std::error_code Ec;
  const fs::file_status Status = Entry.status(Ec);  // follows links, as the listing would
  // Status describes the target, so a link to a folder carries both faSymLink and faDirectory and
  // is walked like a folder.
  if (Entry.is_symlink(Ec))
    Rec.Attr |= faSymLink;
  if (fs::is_directory(Status)) {
    Rec.Attr |= faDirectory;
  } else {
    // An entry whose size cannot be read, such as a dangling link, stays in the listing with Size
    // 0.
    const auto Size = Entry.file_size(Ec);
    if (!Ec)
      Rec.Size = static_cast<std::int64_t>(Size);
  }
  if (!Rec.Name.empty() && Rec.Name[0] == '.')
    Rec.Attr |= faHidden;
  // A status that could not be read has perms::unknown, which includes this bit, so such an entry
  // is not marked read-only.
  if ((Status.permissions() & fs::perms::owner_write) == fs::perms::none)
    Rec.Attr |= faReadOnly;
  struct stat St
  {
  };
  if (::stat(Entry.path().c_str(), &St) == 0)
    Rec.Time = static_cast<std::int64_t>(St.st_mtime);
  return Rec;
}

// The whole listing is read and closed before any callback runs, and sorted so that the order
// does not depend on the file system.
std::vector<TSearchRec> ListFolder(const std::string& Folder)
{
  std::vector<TSearchRec> Result;
  std::error_code Ec;
  fs::directory_iterator It(Folder, Ec);
  if (Ec)
    return Result;
  // The stepping uses increment with an error code because ++ would raise; entries read before a
  // failure are kept.
  for (const fs::directory_iterator End; It != End; It.increment(Ec)) {
    if (Ec)
      break;
    Result.push_back(MakeSearchRec(*It));
  }
  std::sort(Result.begin(), Result.end(), [](const TSearchRec& A, const TSearchRec& B) { return A.Name < B.Name; });
  return Result;
}

// Folder must end with PathDelim, since entry names are appended to it directly. Walking holds the
// canonical paths from the start folder down to the current one.
void WalkFolder(const std::string& Folder, const std::string& Mask, bool Recursive,
                const TEnumFilesCallback& FolderCallback, const TEnumFilesCallback& FileCallback,
                std::set<std::string>& Walking)
{
  // Guards against a link that leads back into a folder being walked, which would never end.
  std::error_code Ec;
  const std::string Canonical = fs::canonical(Folder, Ec).string();
  if (Ec || !Walking.insert(Canonical).second)
    return;

  const std::vector<TSearchRec> Entries = ListFolder(Folder);
  if (FileCallback) {
    for (const TSearchRec& Rec : Entries) {
      if ((Rec.Attr & (faDirectory | faVolumeID)) != 0)
        continue;
      if (MatchesMask(Rec.Name, Mask))
        FileCallback(Folder + Rec.Name, Rec);
    }
  }
  if (Recursive) {
    for (const TSearchRec& Rec : Entries) {
      if ((Rec.Attr & faDirectory) == 0 || Rec.Name.empty() || Rec.Name[0] == '.')
        continue;
      const std::string SubFolder = Folder + Rec.Name + PathDelim;
      // The callback comes before the descent, so a link back into a folder being walked is still
      // reported, although the call below then returns at once.
      if (FolderCallback)
        FolderCallback(SubFolder, Rec);
      WalkFolder(SubFolder, Mask, Recursive, FolderCallback, FileCallback, Walking);
    }
  }
  // Taking the path out again lets a second link elsewhere in the tree walk the same folder; only
  // loops are cut.
  Walking.erase(Canonical);
}

// Keeps the delimiter: "/opt/a/b.so" gives "/opt/a/", and a name without a folder gives an empty
// text.
std::string FolderOfFile(const std::string& FileName)
{
  const std::string::size_type Pos = FileName.rfind(PathDelim);
  if (Pos == std::string::npos)
    return std::string();
  return FileName.substr(0, Pos + 1);
}

std::string EnvValue(const char* Name)
{
  const char* Value = std::getenv(Name);
  return Value ? std::string(Value) : std::string();
}

// XDG rules: a relative value is invalid and is ignored.
std::string AbsoluteEnvFolder(const char* Name)
{
  std::string Value = EnvValue(Name);
  return (!Value.empty() && Value[0] == PathDelim) ? Value : std::string();
}

std::string HomeFolder()
{
  std::string Home = AbsoluteEnvFolder("HOME");
  if (!Home.empty())
    return Home;
  // Without an absolute HOME the user database is asked. The text is copied into the result at
  // once, because a later getpwuid call may overwrite its storage.
  if (const passwd* Pw = ::getpwuid(::getuid()); Pw && Pw->pw_dir && Pw->pw_dir[0] == PathDelim)
    return Pw->pw_dir;
  return std::string();
}

std::string UnderHome(const char* Relative)
{
  const std::string Home = HomeFolder();
  return Home.empty() ? std::string() : IncludeTrailingPathDelimiter(Home) + Relative;
}

// The Linux equivalent of a shell folder, or empty when there is none.
std::string ShellFolderPath(int FolderId)
{
  std::string Path;
  switch (FolderId) {
    case CSIDL_LOCAL_APPDATA:
      Path = AbsoluteEnvFolder("XDG_DATA_HOME");
      if (Path.empty())
        Path = UnderHome(".local/share");
      break;
    case CSIDL_APPDATA:
      Path = AbsoluteEnvFolder("XDG_CONFIG_HOME");
      if (Path.empty())
        Path = UnderHome(".config");
      break;
    case CSIDL_PERSONAL:
      Path = AbsoluteEnvFolder("XDG_DOCUMENTS_DIR");
      if (Path.empty())
        Path = UnderHome("Documents");
      break;
    case CSIDL_COMMON_APPDATA: {
      const std::string Dirs = EnvValue("XDG_DATA_DIRS");
      // For "/data/a:/data/b" the colon is at 7 and First is "/data/a"; without a colon, npos
      // keeps the whole text.
      const std::string First = Dirs.substr(0, Dirs.find(':'));
      Path = (!First.empty() && First[0] == PathDelim) ? First : std::string("/usr/local/share");
      break;
    }
    case CSIDL_PROGRAM_FILES: Path = "/opt"; break;
    default: break;
  }
  return Path;
}

// Writes, closes and deletes a uniquely named file "test..." in Dir.
bool CanWriteFileIn(const std::string& Dir)
{
  if (Dir.empty())
    return false;
  // mkstemp replaces the six X in place, so Template afterwards holds the real file name that
  // unlink needs.
  std::string Template = Dir + PathDelim + "testXXXXXX";
  const int Fd = ::mkstemp(Template.data());
  if (Fd < 0)
    return false;
  FILE* File = ::fdopen(Fd, "w");
  bool Ok = File != nullptr;
  if (Ok) {
    // fputs may only fill the buffer, so a full disk can show up first in fclose. fclose and
    // unlink stand to the left of && so that they run even after an earlier step failed.
    Ok = std::fputs("test\n", File) >= 0;
    Ok = (std::fclose(File) == 0) && Ok;
  } else {
    ::close(Fd);
  }
  Ok = (::unlink(Template.c_str()) == 0) && Ok;
  return Ok;
}

}  // namespace

void EnumFiles(const std::string& Folder, const std::string& Mask, bool Recursive,
               const TEnumFilesCallback& FolderCallback, const TEnumFilesCallback& FileCallback)
{
  std::set<std::string> Walking;
  WalkFolder(IncludeTrailingPathDelimiter(Folder), Mask, Recursive, FolderCallback, FileCallback, Walking);
}

std::string GetModuleDir(void* Module)
{
  std::string FileName;
  if (Module != nullptr) {
    link_map* Map = nullptr;
    // dlinfo answers 0 on success, whereas dladdr in GetAppDir answers 0 on failure.
    if (::dlinfo(Module, RTLD_DI_LINKMAP, &Map) == 0 && Map && Map->l_name)
      FileName = Map->l_name;
  }
  // The running program's own entry has no file name in the link map.
  if (FileName.empty()) {
    std::error_code Ec;
    FileName = fs::read_symlink("/proc/self/exe", Ec).string();
  }
  return IncludeTrailingPathDelimiter(FolderOfFile(FileName));
}

std::string GetAppDir()
{
  if constexpr (ModuleBuild) {
    Dl_info Info{};
    if (::dladdr(reinterpret_cast<void*>(&GetAppDir), &Info) != 0 && Info.dli_fname)
      return IncludeTrailingPathDelimiter(FolderOfFile(Info.dli_fname));
  }
  return GetModuleDir(nullptr);
}

std::string GetSpecialFolderDir(int FolderId, const std::string& FallbackDir, const std::string& SubDir, bool Create)
{
  std::string Result;
  if (Create)
    FolderId |= CSIDL_FLAG_CREATE;
  // The flag is masked off because ShellFolderPath compares plain identifiers: 0x801C has to
  // arrive as 0x1C.
  std::string Path = ShellFolderPath(FolderId & ~CSIDL_FLAG_CREATE);
  if (!Path.empty() && (FolderId & CSIDL_FLAG_CREATE) != 0 && !ForceDirectories(Path))
    Path.clear();
  // Only Path itself was created above; SubDir is appended as text and left for the caller to
  // create.
  if (!Path.empty())
    Result = IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(Path) + SubDir);
  if (Result.empty())
    Result = GetWritableDir(FallbackDir, SubDir, Create);
  return Result;
}

std::string GetWritableDir(const std::string& Dir, const std::string& SubDir, bool Create)
{
  std::string Result;
  const std::string Folder = ExcludeTrailingPathDelimiter(Dir);
  if (CanWriteFileIn(Folder))
    Result = Folder;
  if (Result.empty()) {
    std::error_code Ec;
    const fs::path Temp = fs::temp_directory_path(Ec);
    if (!Ec && !Temp.empty()) {
      Result = IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(Temp.string()) + SubDir);
      if (Create && !ForceDirectories(Result))
        Result.clear();
    }
  }
  return Result;
}

std::string GetLocalAppDataProductDir(const std::string& FallbackDir)
{
  const std::string Base =
    IncludeTrailingPathDelimiter(GetSpecialFolderDir(CSIDL_LOCAL_APPDATA, FallbackDir, std::string(), true));
  return Base + MakerFolderName + PathDelim + ProductFolderName + PathDelim;
}

}  // namespace trellisor
