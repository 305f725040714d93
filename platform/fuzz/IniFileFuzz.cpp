// INI files from outside: the input is the file. What a file holds reads back the same after the
// file is written again, a rewritten file stays as it is, and every value written through the
// writer reads back as written.

#include "FuzzSupport.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/IniFile.h"
#include "platform/StringList.h"

#include <string>
#include <utility>
#include <vector>

using namespace trellisor;

namespace {

struct TEntry
{
  std::string Section, Key, Value;
};

// Every entry a reader finds: the first of each section name, the first of each key in it.
std::vector<TEntry> Entries(const TIniFile& Ini)
{
  std::vector<TEntry> entries;
  TStringList sections;
  Ini.ReadSections(sections);
  for (const std::string& section : sections) {
    TStringList keys;
    Ini.ReadSection(section, keys);
    for (const std::string& key : keys)
      entries.push_back({section, key, Ini.ReadString(section, key, "\x01missing")});
  }
  return entries;
}

bool SameEntries(const std::vector<TEntry>& A, const std::vector<TEntry>& B)
{
  if (A.size() != B.size())
    return false;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i].Section != B[i].Section || A[i].Key != B[i].Key || A[i].Value != B[i].Value)
      return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string file = FuzzFolder() + "input.ini";
  WriteFuzzFile(file, FuzzText(Data, Size));

  std::vector<TEntry> entries;
  std::string written;
  {
    TIniFile ini(file);
    entries = Entries(ini);
    for (const TEntry& entry : entries) {
      (void)ini.ReadInteger(entry.Section, entry.Key, 0);
      (void)ini.ReadFloat(entry.Section, entry.Key, 0);
      (void)ini.ReadBool(entry.Section, entry.Key, false);
      FUZZ_CHECK(ini.ValueExists(entry.Section, entry.Key));
    }
    ini.UpdateFile();
    written = ReadFileBytes(file);
  }
  {
    TIniFile again(file);
    FUZZ_CHECK(SameEntries(Entries(again), entries));
    again.UpdateFile();
    FUZZ_CHECK(ReadFileBytes(file) == written);
  }

  // The writer, into fresh files in Windows-1252, where a character the code page lacks (and
  // malformed UTF-8 of a file with a byte-order mark) comes back as "?".
  auto stored = [](const std::string& Value) { return Win1252ToUtf8(Utf8ToWin1252(Value)); };
  // The values read. Names of a file with a byte-order mark that differ only where the new file has
  // "?" would meet in it, so only files without one take part.
  if (FuzzText(Data, Size).substr(0, 3) != "\xEF\xBB\xBF") {
    const std::string copy = FuzzFolder() + "copy.ini";
    RemoveFuzzFile(copy);
    {
      TIniFile ini(copy);
      for (const TEntry& entry : entries)
        ini.WriteString(entry.Section, entry.Key, entry.Value);
      ini.UpdateFile();
    }
    const TIniFile back(copy);
    for (const TEntry& entry : entries)
      FUZZ_CHECK(back.ReadString(entry.Section, entry.Key, "\x01missing") == stored(entry.Value));
  }
  // The raw lines of the input as values.
  TStringList lines;
  lines.SetText(std::string(FuzzText(Data, Size)));
  const std::string linesFile = FuzzFolder() + "lines.ini";
  RemoveFuzzFile(linesFile);
  {
    TIniFile ini(linesFile);
    for (int i = 0; i < lines.Count() && i < 8; ++i)
      ini.WriteString("Lines", "Line" + std::to_string(i), lines[i]);
    ini.UpdateFile();
  }
  const TIniFile back(linesFile);
  for (int i = 0; i < lines.Count() && i < 8; ++i)
    FUZZ_CHECK(back.ReadString("Lines", "Line" + std::to_string(i), "\x01missing") == stored(lines[i]));
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const std::string file = Folder + "settings";
  RemoveFuzzFile(file);
  {
    TIniFile ini(file);
    ini.WriteString("Database", "Catalogue", "/data/Norvelt Catalogue.db3");
    ini.WriteString("Database", "Padded", "  two blanks  ");
    ini.WriteString("Database", "Quoted", "\"already quoted\"");
    ini.WriteInteger("Window", "Width", -1200);
    ini.WriteBool("Window", "Maximised", true);
    ini.WriteFloat("Limits", "NoLimit", 1.7976931348623157e308);
    ini.WriteFloat("Limits", "Tiny", 5e-324);
    ini.WriteString("Grüße", "Schlüssel", "Wert €");
  }
  WriteFuzzFile(Folder + "comments-and-oddities",
                "; comment\r\nbefore=section\r\n[A]\r\n# also a comment\r\nkey = value \r\n[a]\r\nKEY=second\r\n"
                "no equals sign\r\n=no key\r\n[unclosed\r\nx='single'\r\n\r\n");
  WriteFuzzFile(Folder + "utf8-with-bom", "\xEF\xBB\xBF[Section]\nName=Gr\xC3\xBC\xC3\x9F"
                                          "e\n");
}
