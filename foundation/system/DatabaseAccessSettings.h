#pragma once
// The settings supplied to the tool: a profile file ToolSettingsFileName in the program folder, else
// in the per-user config folder "Norvelt/Frigonta2/". It holds the access passwords of the two
// performance databases (section DatabaseSettingsSection) and whatever further settings the program
// reads. An empty or missing password opens a database without one.
//
// The file is read once into an object that never changes afterwards, so every thread may read it
// (the compressor catalogue reads its password on the loading thread). Its values, the passwords
// above all, are never logged, shown or written anywhere by the tool.

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace trellisor {

inline constexpr const char* ToolSettingsFileName = "Trellisor.ini";
inline constexpr const char* DatabaseSettingsSection = "Databases";
inline constexpr const char* ACPerformanceDBPasswordKey = "ACPerformanceDBPassword";
inline constexpr const char* CCPerformanceDBPasswordKey = "CCPerformanceDBPassword";

class TDatabaseAccessSettings
{
public:
  // No settings at all.
  TDatabaseAccessSettings() = default;
  // Reads FileName; a missing file gives no settings. A file that exists but cannot be read raises
  // EFOpenError (platform/FileBytes.h), whose text names the file only.
  explicit TDatabaseAccessSettings(const std::string& FileName);
  TDatabaseAccessSettings(const TDatabaseAccessSettings&) = delete;
  TDatabaseAccessSettings& operator=(const TDatabaseAccessSettings&) = delete;

  // Section and key letter case ignored; a value in quotes is read without them.
  std::string ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const;
  bool ValueExists(const std::string& Section, const std::string& Ident) const;
  // The file read; empty for an object made without one.
  const std::string& FileName() const { return FFileName; }

  std::string ACPerformanceDBPassword() const;
  std::string CCPerformanceDBPassword() const;

private:
  std::string FFileName;
  // (section, key) in upper case to the value.
  std::map<std::pair<std::string, std::string>, std::string> FValues;
};

// The settings file of this process: ToolSettingsFileName in the program folder when it is there,
// else in the per-user config folder (also when it is not there either); empty when there is no
// per-user config folder.
std::string ToolSettingsFile();
// The settings of the process, read from ToolSettingsFile() on the first call. Safe on any thread.
std::shared_ptr<const TDatabaseAccessSettings> DatabaseAccessSettings();
// Replaces the settings of the process by those of FileName (start-up with another file, tests);
// readers holding the previous object keep it until they let go.
void InitDatabaseAccessSettings(const std::string& FileName);

// The access passwords of "PerformanceDB.db3" and of "CCPerformanceDB.db3".
std::string ACPerformanceDBPassword();
std::string CCPerformanceDBPassword();

}  // namespace trellisor
