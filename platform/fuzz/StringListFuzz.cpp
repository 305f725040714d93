// String lists from outside text: line text, and delimited text in each mode the program reads
// (comma text, the catalogue's strict ";" lists, "user:password" pairs). Whatever a list reads, its
// own text form must read back as the same items.

#include "FuzzSupport.h"

#include "platform/StringList.h"

#include <string>

using namespace trellisor;

namespace {

TStringList Delimited(char Delimiter, bool Strict)
{
  TStringList list;
  list.SetDelimiter(Delimiter);
  list.SetStrictDelimiter(Strict);
  return list;
}

void CheckDelimited(const std::string& Text, char Delimiter, bool Strict)
{
  TStringList list = Delimited(Delimiter, Strict);
  list.SetDelimitedText(Text);
  TStringList back = Delimited(Delimiter, Strict);
  back.SetDelimitedText(list.DelimitedText());
  FUZZ_CHECK(back == list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string text(FuzzText(Data, Size));

  TStringList lines;
  lines.SetText(text);
  for (const std::string& line : lines)
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  TStringList linesBack;
  linesBack.SetText(lines.Text());
  FUZZ_CHECK(linesBack == lines);

  TStringList comma;
  comma.SetCommaText(text);
  TStringList commaBack;
  commaBack.SetCommaText(comma.CommaText());
  FUZZ_CHECK(commaBack == comma);

  CheckDelimited(text, ';', true);
  CheckDelimited(text, ';', false);
  CheckDelimited(text, ':', true);

  // Sorted look-ups over the same lines, letter case ignored.
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.SetDuplicates(dupAccept);
  sorted.AddStrings(lines);
  FUZZ_CHECK(sorted.Count() == lines.Count());
  for (int i = 1; i < sorted.Count(); ++i)
    FUZZ_CHECK(sorted.CompareStrings(sorted[i - 1], sorted[i]) <= 0);
  for (const std::string& line : lines) {
    const int at = sorted.IndexOf(line);
    FUZZ_CHECK(at >= 0 && sorted.CompareStrings(sorted[at], line) == 0);
    (void)lines.Values(lines.Names(lines.IndexOf(line)));
  }
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  using namespace std::string_literals;
  TStringList list;
  for (const char* s : {"R404A", "say \"hi\"", " padded ", "", "a;b", "user:secret", "Grüße"})
    list.Add(s);
  WriteFuzzFile(Folder + "lines", list.Text());
  WriteFuzzFile(Folder + "comma-text", list.CommaText());
  TStringList strict = Delimited(';', true);
  strict.Assign(list);
  WriteFuzzFile(Folder + "strict-semicolons", strict.DelimitedText());
  TStringList oneEmpty = Delimited(';', true);
  oneEmpty.Add("");
  WriteFuzzFile(Folder + "one-empty-item", oneEmpty.DelimitedText());
  // A NUL byte once made the non-strict reading loop for ever.
  WriteFuzzFile(Folder + "fault-nul-in-comma-text", "a,\0b"s);
  WriteFuzzFile(Folder + "fault-nul-alone", "\0"s);
}
