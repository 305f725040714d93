#include "platform/IniFile.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <vector>

namespace trellisor {

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

bool IsBlank(char C) { return C == ' ' || C == '\t'; }

std::string_view TrimBlanks(std::string_view S)
{
  while (!S.empty() && IsBlank(S.front()))
    S.remove_prefix(1);
  while (!S.empty() && IsBlank(S.back()))
    S.remove_suffix(1);
  return S;
}

bool IsQuote(char C) { return C == '"' || C == '\''; }

std::string DecodeValue(std::string_view Raw)
{
  std::string_view value = TrimBlanks(Raw);
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::string(value);
}

std::string OneLine(std::string_view S)
{
  std::string result(S);
  std::replace_if(
    result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return result;
}

std::string EncodeValue(std::string_view Value)
{
  std::string value = OneLine(Value);
  const bool needsQuotes =
    !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) ||
                       (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front()));
  return needsQuotes ? "\"" + value + "\"" : value;
}

}  // namespace

struct TIniFile::TContent
{
  struct TLine
  {
    std::string Raw;  // the line as read or last written
    bool IsEntry = false;
    std::string Key;    // entries only: trimmed key
    std::string Value;  // entries only: decoded value
  };
  struct TSection
  {
    std::string Name;
    std::string Header;  // the "[Name]" line as read or written
    std::vector<TLine> Lines;
  };

  std::vector<TLine> Preamble;  // lines before the first section: kept, never read as keys
  std::vector<TSection> Sections;
  bool Utf8 = false;  // the file had a UTF-8 byte-order mark and is written back so

  TSection* FindSection(std::string_view Name)
  {
    for (TSection& s : Sections)
      if (SameText(s.Name, Name))
        return &s;
    return nullptr;
  }
  const TSection* FindSection(std::string_view Name) const { return const_cast<TContent*>(this)->FindSection(Name); }
  static TLine* FindKey(TSection& Section, std::string_view Key)
  {
    for (TLine& line : Section.Lines)
      if (line.IsEntry && SameText(line.Key, Key))
        return &line;
    return nullptr;
  }
  const TLine* Find(std::string_view Section, std::string_view Key) const
  {
    TSection* section = const_cast<TContent*>(this)->FindSection(Section);
    return section ? FindKey(*section, Key) : nullptr;
  }

  void Parse(const std::string& Text)
  {
    TStringList lines;
    lines.SetText(Text);
    std::vector<TLine>* target = &Preamble;
    for (const std::string& raw : lines) {
      const std::string_view trimmed = TrimBlanks(raw);
      if (!trimmed.empty() && trimmed.front() == '[') {
        const std::size_t close = trimmed.find(']');
        TSection section;
        section.Name = std::string(
          TrimBlanks(trimmed.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1)));
        section.Header = raw;
        Sections.push_back(std::move(section));
        target = &Sections.back().Lines;
        continue;
      }
      TLine line;
      line.Raw = raw;
      const std::size_t eq = trimmed.find('=');
      if (target != &Preamble && eq != std::string_view::npos && trimmed.front() != ';' && trimmed.front() != '#') {
        line.Key = std::string(TrimBlanks(trimmed.substr(0, eq)));
        line.IsEntry = !line.Key.empty();
        if (line.IsEntry)
          line.Value = DecodeValue(trimmed.substr(eq + 1));
      }
      target->push_back(std::move(line));
    }
  }

  std::string Compose() const
  {
    std::string text;
    auto put = [&text](const std::string& line) {
      text += line;
      text += "\r\n";
    };
    for (const TLine& line : Preamble)
      put(line.Raw);
    for (const TSection& section : Sections) {
      put(section.Header);
      for (const TLine& line : section.Lines)
        put(line.Raw);
    }
    return text;
  }
};

TIniFile::TIniFile(const std::string& FileName) : FFileName(FileName), FContent(std::make_unique<TContent>())
{
  if (!FileExists(FileName))
    return;
  const std::string bytes = ReadFileBytes(FileName);
  if (std::string_view(bytes).substr(0, Utf8Bom.size()) == Utf8Bom) {
    FContent->Utf8 = true;
    FContent->Parse(bytes.substr(Utf8Bom.size()));
  } else
    FContent->Parse(Win1252ToUtf8(bytes));
}

TIniFile::~TIniFile()
{
  if (!FModified)
    return;
  try {
    UpdateFile();
  } catch (...) {
    // A destructor cannot report; callers that need to know call UpdateFile themselves.
  }
}

bool TIniFile::SectionExists(const std::string& Section) const { return FContent->FindSection(Section) != nullptr; }

bool TIniFile::ValueExists(const std::string& Section, const std::string& Ident) const
{
  return FContent->Find(Section, Ident) != nullptr;
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Ident, const std::string& Default) const
{
  const TContent::TLine* line = FContent->Find(Section, Ident);
  return line ? line->Value : Default;
}

void TIniFile::WriteString(const std::string& Section, const std::string& Ident, const std::string& Value)
{
  TContent::TSection* section = FContent->FindSection(Section);
  if (!section) {
    TContent::TSection added;
    added.Name = Section;
    added.Header = "[" + OneLine(Section) + "]";
    FContent->Sections.push_back(std::move(added));
    section = &FContent->Sections.back();
  }
  TContent::TLine* line = TContent::FindKey(*section, Ident);
  if (!line) {
    // New keys go after the section's last non-blank line, before the blank lines that
    // separate it from the next section.
    auto& lines = section->Lines;
    auto at = lines.end();
    while (at != lines.begin() && TrimBlanks(std::prev(at)->Raw).empty())
      --at;
    TContent::TLine added;
    added.IsEntry = true;
    added.Key = std::string(TrimBlanks(OneLine(Ident)));
    line = &*lines.insert(at, std::move(added));
  }
  line->Value = OneLine(Value);
  line->Raw = line->Key + "=" + EncodeValue(Value);
  FModified = true;
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Ident, int Default) const
{
  const TContent::TLine* line = FContent->Find(Section, Ident);
  return line ? StrToIntDef(line->Value, Default) : Default;
}

void TIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value)
{
  WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Ident, bool Default) const
{
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value)
{
  WriteString(Section, Ident, Value ? "1" : "0");
}

double TIniFile::ReadFloat(const std::string& Section, const std::string& Ident, double Default) const
{
  const TContent::TLine* line = FContent->Find(Section, Ident);
  return line ? StrToFloatDef(line->Value, Default) : Default;
}

void TIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value)
{
  WriteString(Section, Ident, FloatToStr(Value));
}

void TIniFile::ReadSection(const std::string& Section, TStringList& Strings) const
{
  Strings.Clear();
  if (const TContent::TSection* section = FContent->FindSection(Section))
    for (const TContent::TLine& line : section->Lines)
      if (line.IsEntry)
        Strings.Add(line.Key);
}

void TIniFile::ReadSections(TStringList& Strings) const
{
  Strings.Clear();
  for (std::size_t i = 0; i < FContent->Sections.size(); ++i) {
    const std::string& name = FContent->Sections[i].Name;
    if (FContent->FindSection(name) == &FContent->Sections[i])  // each name once
      Strings.Add(name);
  }
}

void TIniFile::ReadSectionValues(const std::string& Section, TStringList& Strings) const
{
  Strings.Clear();
  if (const TContent::TSection* section = FContent->FindSection(Section))
    for (const TContent::TLine& line : section->Lines)
      if (line.IsEntry)
        Strings.Add(line.Key + "=" + line.Value);
}

void TIniFile::EraseSection(const std::string& Section)
{
  auto& sections = FContent->Sections;
  const auto removed = std::remove_if(sections.begin(), sections.end(),
                                      [&](const TContent::TSection& s) { return SameText(s.Name, Section); });
  if (removed != sections.end()) {
    sections.erase(removed, sections.end());
    FModified = true;
  }
}

void TIniFile::DeleteKey(const std::string& Section, const std::string& Ident)
{
  TContent::TSection* section = FContent->FindSection(Section);
  if (!section)
    return;
  auto& lines = section->Lines;
  const auto at = std::find_if(lines.begin(), lines.end(),
                               [&](const TContent::TLine& line) { return line.IsEntry && SameText(line.Key, Ident); });
  if (at != lines.end()) {
    lines.erase(at);
    FModified = true;
  }
}

void TIniFile::UpdateFile()
{
  const std::string text = FContent->Compose();
  if (FContent->Utf8)
    WriteFileBytes(FFileName, std::string(Utf8Bom) + text);
  else
    WriteFileBytes(FFileName, Utf8ToWin1252(text));
  FModified = false;
}

}  // namespace trellisor
