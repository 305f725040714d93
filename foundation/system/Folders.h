#pragma once
// Folders the program reads from and writes to, and a recursive file walker.
//
// Every folder text these functions answer ends with PathDelim, except where a fallback says
// otherwise (GetWritableDir answers a writable Dir without it). No function here raises: a
// failure leads to the next fallback and finally to an empty text.
//
// Linux stand-ins for the shell folders (see the CSIDL_* constants): the per-user local data
// folder is $XDG_DATA_HOME or ~/.local/share, the per-user roaming folder is $XDG_CONFIG_HOME
// or ~/.config, the shared data folder is the first entry of $XDG_DATA_DIRS or /usr/local/share,
// the documents folder is $XDG_DOCUMENTS_DIR or ~/Documents and the program files folder is
// /opt. There is no shared documents folder: asking for it falls back like a failed lookup.
// Relative XDG values are ignored, as the XDG rules ask.

#include <cstdint>
#include <functional>
#include <string>

namespace trellisor {

inline constexpr char PathDelim = '/';

// When true, GetAppDir answers the folder of the loadable module that holds this code instead of
// the running program's folder.
inline constexpr bool ModuleBuild = false;
inline constexpr const char* MakerFolderName = "Norvelt";
inline constexpr const char* ProductFolderName = "Frigonta2";

// Shell folder identifiers; the numbers are the ones stored callers and settings use.
inline constexpr int CSIDL_PERSONAL = 0x05;
inline constexpr int CSIDL_APPDATA = 0x1A;
inline constexpr int CSIDL_LOCAL_APPDATA = 0x1C;
inline constexpr int CSIDL_COMMON_APPDATA = 0x23;
inline constexpr int CSIDL_PROGRAM_FILES = 0x26;
inline constexpr int CSIDL_COMMON_DOCUMENTS = 0x2E;
// Added to a folder identifier: create the folder when it is missing.
inline constexpr int CSIDL_FLAG_CREATE = 0x8000;

// Attribute bits of a search record.
inline constexpr int faReadOnly = 0x01;
inline constexpr int faHidden = 0x02;
inline constexpr int faSysFile = 0x04;
inline constexpr int faVolumeID = 0x08;
inline constexpr int faDirectory = 0x10;
inline constexpr int faArchive = 0x20;
inline constexpr int faSymLink = 0x400;

struct TSearchRec
{
  std::string Name;       // entry name without folder
  int Attr = 0;           // fa* bits
  std::int64_t Size = 0;  // bytes; 0 for folders
  std::int64_t Time = 0;  // last write, seconds since 1970-01-01 UTC
};

// Receives the full path of the entry (folders end with PathDelim) and its search record.
// An empty function stands for an absent callback.
using TEnumFilesCallback = std::function<void(const std::string& Path, const TSearchRec& SearchRec)>;

std::string IncludeTrailingPathDelimiter(const std::string& Path);
std::string ExcludeTrailingPathDelimiter(const std::string& Path);

// Creates Dir with every missing parent; true when Dir is a folder afterwards.
bool ForceDirectories(const std::string& Dir);

// True when Name matches the file mask: "*" and "?" wildcards, letter case ignored; "*.*" matches
// every name, with or without a dot.
bool MatchesMask(const std::string& Name, const std::string& Mask);

// Walks Folder: first every non-folder entry matching Mask, then, only when Recursive, every
// sub-folder whose name does not begin with a dot, each reported to FolderCallback just before it
// is walked (depth first). Entries come in ordinal name order, so every run gives the same order.
// A folder that does not exist or cannot be listed reports nothing. A folder reached again
// through a symbolic link while it is being walked is not entered a second time.
void EnumFiles(const std::string& Folder, const std::string& Mask, bool Recursive,
               const TEnumFilesCallback& FolderCallback, const TEnumFilesCallback& FileCallback);

// Folder of a module's file; a null handle stands for the running program. Module is a handle
// from dlopen.
std::string GetModuleDir(void* Module);
std::string GetAppDir();

// The shell folder FolderId (CSIDL_*) + SubDir + PathDelim, or GetWritableDir(FallbackDir, SubDir,
// Create) when the folder cannot be found (or, with Create, cannot be made).
std::string GetSpecialFolderDir(int FolderId, const std::string& FallbackDir, const std::string& SubDir, bool Create);

// Dir without trailing delimiter when a file can be written there, else the system temporary
// folder + SubDir + PathDelim (created when Create is true; empty when that fails).
std::string GetWritableDir(const std::string& Dir, const std::string& SubDir, bool Create);

// Local application data folder + "Norvelt/Frigonta2/". Only the local application data folder
// itself is created; the maker and product folders are left to whoever writes into them.
std::string GetLocalAppDataProductDir(const std::string& FallbackDir);

}  // namespace trellisor
