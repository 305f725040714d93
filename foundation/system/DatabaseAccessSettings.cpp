/*
 * Reads a settings file into a map and shares one such object across the process.
 * DatabaseAccessSettings loads it on the first call from the path that ToolSettingsFile picks, and
 * InitDatabaseAccessSettings can swap in another. Callers get a shared pointer to a const object,
 * so lookups need no lock; the mutex covers the pointer alone.
 */
#include "foundation/system/DatabaseAccessSettings.h"

#include "foundation/system/Folders.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <filesystem>
#include <mutex>

namespace trellisor {

TDatabaseAccessSettings::TDatabaseAccessSettings(const std::string& FileName) : FFileName(FileName)
{
  const TIniFile Ini(FileName);
  TStringList Sections;
  Ini.ReadSections(Sections);
  TStringList Keys;
  for (const std::string& Section : Sections) {
    Ini.ReadSection(Section, Keys);
    // Both names are folded to upper case, as the lookups do. emplace leaves an existing entry
    // alone, so of names differing just in letter case the first one read stays.
    for (const std::string& Key : Keys)
      FValues.emplace(std::make_pair(UpperCase(Section), UpperCase(Key)), Ini.ReadString(Section, Key, ""));
  }
}

std::string TDatabaseAccessSettings::ReadString(const std::string& Section, const std::string& Ident,
                                                const std::string& Default) const
{
  const auto Found = FValues.find(std::make_pair(UpperCase(Section), UpperCase(Ident)));
  return Found == FValues.end() ? Default : Found->second;
}

bool TDatabaseAccessSettings::ValueExists(const std::string& Section, const std::string& Ident) const
{
  // Tells a key with an empty value from a missing one, which ReadString with an empty default
  // cannot.
  return FValues.count(std::make_pair(UpperCase(Section), UpperCase(Ident))) != 0;
}

std::string TDatabaseAccessSettings::ACPerformanceDBPassword() const
{
  return ReadString(DatabaseSettingsSection, ACPerformanceDBPasswordKey, "");
}

std::string TDatabaseAccessSettings::CCPerformanceDBPassword() const
{
  return ReadString(DatabaseSettingsSection, CCPerformanceDBPasswordKey, "");
}

// ---- the settings of the process --------------------------------------------------------------------

namespace {

std::mutex SettingsMutex;
// Null until the first use or an explicit initialisation.
std::shared_ptr<const TDatabaseAccessSettings> Settings;

std::shared_ptr<const TDatabaseAccessSettings> ReadSettings(const std::string& FileName)
{
  // An empty name gives an object without values, not null, so the file search is not repeated on
  // each call.
  return FileName.empty() ? std::make_shared<const TDatabaseAccessSettings>()
                          : std::make_shared<const TDatabaseAccessSettings>(FileName);
}

}  // namespace

std::string ToolSettingsFile()
{
  // The name is appended directly, so the folder must end in a separator.
  const std::string Beside = GetAppDir() + ToolSettingsFileName;
  // With an error code the check does not throw; a failure counts as no file there.
  std::error_code Error;
  if (std::filesystem::is_regular_file(Beside, Error))
    return Beside;
  const std::string SubDir = std::string(MakerFolderName) + PathDelim + ProductFolderName;
  // The fallback is recognised by asking for the writable folder with the same subfolder and
  // comparing. The empty test must come first, because front() needs a character.
  const std::string UserFolder = GetSpecialFolderDir(CSIDL_APPDATA, std::string(), SubDir, false);
  // Without a config folder the lookup falls back to the temporary folder, where anyone could place
  // a settings file: then there is none.
  if (UserFolder.empty() || UserFolder.front() != PathDelim || UserFolder == GetWritableDir("", SubDir, false))
    return std::string();
  return UserFolder + ToolSettingsFileName;
}

std::shared_ptr<const TDatabaseAccessSettings> DatabaseAccessSettings()
{
  // Held during the read, so threads arriving together wait and share one object. If the read
  // throws, the pointer stays null and the next call tries again.
  const std::lock_guard<std::mutex> Lock(SettingsMutex);
  if (!Settings)
    Settings = ReadSettings(ToolSettingsFile());
  return Settings;
}

void InitDatabaseAccessSettings(const std::string& FileName)
{
  // Reads before locking: readers are not held up, and a failed read leaves the current settings
  // in place.
  auto Loaded = ReadSettings(FileName);
  const std::lock_guard<std::mutex> Lock(SettingsMutex);
  Settings = std::move(Loaded);
}

std::string ACPerformanceDBPassword() { return DatabaseAccessSettings()->ACPerformanceDBPassword(); }

std::string CCPerformanceDBPassword() { return DatabaseAccessSettings()->CCPerformanceDBPassword(); }

}  // namespace trellisor
