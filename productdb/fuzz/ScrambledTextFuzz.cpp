// Component data files from outside, plain and scrambled. Whatever a file holds, it reads as lines
// without line breaks and without trailing blank or comma lines, and those lines written in the same
// form read back unchanged; unscrambling undoes scrambling for every byte string.

#include "FuzzSupport.h"

#include "platform/Codepage1252.h"
#include "productdb/fileset/ScrambledText.h"

#include <string>

using namespace trellisor;

namespace {

void CheckForm(const std::string& File, bool Scrambled)
{
  TStringList lines;
  ReadScrambledText(File, lines, Scrambled);
  for (const std::string& line : lines)
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  if (lines.Count() > 0) {
    TStringList last;
    last.Add(lines[lines.Count() - 1]);
    TrimTrailingLines(last);
    FUZZ_CHECK(last.Count() == 1);
  }

  const std::string copy = FuzzFolder() + "copy";
  TStringList written;
  WriteScrambledText(copy, lines, Scrambled, written);
  FUZZ_CHECK(written.Count() == 1 && written[0] == copy);
  // A plain file with a byte-order mark is read as UTF-8; what Windows-1252 lacks is written as "?".
  TStringList expected;
  for (const std::string& line : lines)
    expected.Add(Win1252ToUtf8(Utf8ToWin1252(line)));
  TStringList back;
  ReadScrambledText(copy, back, Scrambled);
  FUZZ_CHECK(back == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string_view bytes = FuzzText(Data, Size);
  const std::string scrambled = ScrambleBytes(bytes);
  FUZZ_CHECK(scrambled.size() == bytes.size());
  FUZZ_CHECK(UnscrambleBytes(scrambled) == bytes);

  const std::string file = FuzzFolder() + "input";
  WriteFuzzFile(file, bytes);
  CheckForm(file, true);
  CheckForm(file, false);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TStringList lines;
  lines.Add("ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1");
  lines.Add("Velora VX 12,Velora,0100;1000,,\"0 - \"\"\"\" - 0 - \"\"\"\" - 0 - 0 - \"\"\"\"\",10,3/8,9.5");
  lines.Add("Tarnic T\xC3\xBC 4,\"Tarnic, coated\",0200,,,6,1/4,");
  lines.Add("");
  lines.Add(",,,,");
  TStringList files;
  WriteScrambledText(Folder + "component-file.bin", lines, true, files);
  WriteScrambledText(Folder + "component-file.csv", lines, false, files);
  WriteScrambledText(Folder + "empty.bin", TStringList(), true, files);
  TStringList long_;
  for (int i = 0; i < 40; ++i)
    long_.Add("Row " + std::to_string(i) + ",\xE2\x82\xAC,1.5");
  WriteScrambledText(Folder + "over-256-bytes.bin", long_, true, files);
}
