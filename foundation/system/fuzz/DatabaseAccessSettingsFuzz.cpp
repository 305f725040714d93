// The settings file "Trellisor.ini" as whatever file lies in the program folder: it is read without
// raising, as the settings of the process too, and answers for every entry of the file (in any letter
// case of section and key) the value the profile reader finds, the two database passwords included.
// The values read, written again by the profile writer, read back the same.

#include "FuzzSupport.h"

#include "foundation/system/DatabaseAccessSettings.h"
#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <string>
#include <vector>

using namespace trellisor;

namespace {

struct TEntry
{
  std::string Section, Key, Value;
};

// Every entry the profile reader finds: the first of each section name, the first of each key in it.
std::vector<TEntry> Entries(const TIniFile& Ini)
{
  std::vector<TEntry> Result;
  TStringList Sections;
  Ini.ReadSections(Sections);
  for (const std::string& Section : Sections) {
    TStringList Keys;
    Ini.ReadSection(Section, Keys);
    for (const std::string& Key : Keys)
      Result.push_back({Section, Key, Ini.ReadString(Section, Key, "\x01missing")});
  }
  return Result;
}

const char* const Missing = "\x01missing";

void CheckSettings(const TDatabaseAccessSettings& Settings, const std::vector<TEntry>& Entries,
                   std::string (*Stored)(const std::string&))
{
  for (const TEntry& Entry : Entries) {
    const std::string Value = Stored(Entry.Value);
    FUZZ_CHECK(Settings.ReadString(Entry.Section, Entry.Key, Missing) == Value);
    FUZZ_CHECK(Settings.ReadString(UpperCase(Entry.Section), LowerCase(Entry.Key), Missing) == Value);
    FUZZ_CHECK(Settings.ValueExists(LowerCase(Entry.Section), UpperCase(Entry.Key)));
  }
  FUZZ_CHECK(Settings.ACPerformanceDBPassword() ==
             Settings.ReadString(DatabaseSettingsSection, ACPerformanceDBPasswordKey, ""));
  FUZZ_CHECK(Settings.CCPerformanceDBPassword() ==
             Settings.ReadString(DatabaseSettingsSection, CCPerformanceDBPasswordKey, ""));
}

std::string AsRead(const std::string& Value) { return Value; }

// A fresh file is written in Windows-1252: a character the code page lacks comes back as "?".
std::string AsWritten(const std::string& Value) { return Win1252ToUtf8(Utf8ToWin1252(Value)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string File = FuzzFolder() + ToolSettingsFileName;
  WriteFuzzFile(File, FuzzText(Data, Size));
  std::vector<TEntry> Read;
  {
    const TIniFile Ini(File);
    Read = Entries(Ini);
  }
  const TDatabaseAccessSettings Settings(File);
  FUZZ_CHECK(Settings.FileName() == File);
  CheckSettings(Settings, Read, AsRead);

  // The settings of the process, as start-up reads them.
  InitDatabaseAccessSettings(File);
  FUZZ_CHECK(ACPerformanceDBPassword() == Settings.ACPerformanceDBPassword());
  FUZZ_CHECK(CCPerformanceDBPassword() == Settings.CCPerformanceDBPassword());
  InitDatabaseAccessSettings("");

  // Names of a file with a byte-order mark that differ only where the fresh file has "?" would meet
  // in it, so only files without one are written again.
  if (FuzzText(Data, Size).substr(0, 3) != "\xEF\xBB\xBF") {
    const std::string Copy = FuzzFolder() + "copy.ini";
    RemoveFuzzFile(Copy);
    {
      TIniFile Ini(Copy);
      for (const TEntry& Entry : Read)
        Ini.WriteString(Entry.Section, Entry.Key, Entry.Value);
      Ini.UpdateFile();
    }
    CheckSettings(TDatabaseAccessSettings(Copy), Read, AsWritten);
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const std::string File = Folder + "settings";
  RemoveFuzzFile(File);
  {
    TIniFile Ini(File);
    Ini.WriteString(DatabaseSettingsSection, ACPerformanceDBPasswordKey, "Valve-Key 1");
    Ini.WriteString(DatabaseSettingsSection, CCPerformanceDBPasswordKey, "  blanks at both ends  ");
    Ini.WriteString(DatabaseSettingsSection, "StandAloneModulePassword", "Module;Key");
    Ini.WriteString("Hierarchy", "PartsProgramIDsFile", "ids/Parts programs.csv");
    Ini.WriteString("Hierarchy", "PartIDsFile", "/srv/maintenance/Parts.csv");
    Ini.UpdateFile();
  }
  WriteFuzzFile(Folder + "letter-case-and-quotes",
                "[databases]\r\nccperformancedbpassword = 'single quoted'\r\n[DATABASES]\r\n"
                "ACPERFORMANCEDBPASSWORD=\"\"\r\nACPerformanceDBPassword=second\r\n");
  WriteFuzzFile(Folder + "utf8-with-bom", "\xEF\xBB\xBF[Databases]\nCCPerformanceDBPassword=Schl\xC3\xBC"
                                          "ssel\n");
  WriteFuzzFile(Folder + "empty", "");
}
