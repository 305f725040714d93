/*
 * Checks the byte shifts against sums worked by hand, then over many lengths, and trims trailing
 * lines on lists of their own. The file tests run twice, plain and scrambled: they send a string
 * list through WriteScrambledText into a temporary folder, look at the raw bytes and bring the
 * list back with ReadScrambledText.
 */
#include "productdb/fileset/ScrambledText.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace trellisor {

namespace {

const TScrambleKeyTable SimpleKeys = {0, 1, 2, 3};

std::vector<std::string> Items(const TStringList& AList) { return {AList.begin(), AList.end()}; }

TStringList Make(std::initializer_list<const char*> ALines)
{
  TStringList List;
  for (const char* Line : ALines)
    List.Add(Line);
  return List;
}

TEST(ScrambledText, ShiftIsLengthPlusCyclingKey)
{
  // L = 4: 41+4+1, 42+4+2, 0D+4+3, 0A+4+1.
  EXPECT_EQ(ScrambleBytes("AB\r\n", SimpleKeys), "\x46\x48\x14\x0F");
  EXPECT_EQ(UnscrambleBytes("\x46\x48\x14\x0F", SimpleKeys), "AB\r\n");
  EXPECT_EQ(ScrambleBytes("", SimpleKeys), "");
  // Only the low byte of an entry counts, and entry 0 is never used.
  EXPECT_EQ(ScrambleBytes("AB\r\n", {0x7777, 0x101, 0x7702, 0x12345603}), "\x46\x48\x14\x0F");
  // Bytes wrap past 255: FF + 1 + 1 = 01.
  EXPECT_EQ(ScrambleBytes("\xFF", SimpleKeys), std::string("\x01", 1));
}

TEST(ScrambledText, LengthIsTakenModulo256)
{
  // 256 mod 256 is 0, so zero bytes come out as the bare key cycle 1, 2, 3, 1. With 257 bytes the
  // length adds 1, and the same positions give 2, 3, 4, 2.
  const std::string Zeros256(256, '\0');
  const std::string Scrambled256 = ScrambleBytes(Zeros256, SimpleKeys);
  EXPECT_EQ(Scrambled256.substr(0, 4), std::string("\x01\x02\x03\x01", 4));
  EXPECT_EQ(static_cast<unsigned char>(Scrambled256[255]), 1);  // position 256: entry 1
  const std::string Scrambled257 = ScrambleBytes(std::string(257, '\0'), SimpleKeys);
  EXPECT_EQ(Scrambled257.substr(0, 4), std::string("\x02\x03\x04\x02", 4));
}

// Lengths up to 600 pass the wrap of the length at 256 and 512. As 37 is odd, a text of 256 bytes
// or more holds every byte value. The third table adds a negative entry and entries above 127.
TEST(ScrambledText, UnscrambleUndoesScrambleForEveryLengthAndByte)
{
  for (const TScrambleKeyTable& Keys : {ScrambleKeyTable(), SimpleKeys, TScrambleKeyTable{0, -1, 255, 128}}) {
    for (std::size_t Length = 0; Length <= 600; ++Length) {
      std::string Text(Length, '\0');
      for (std::size_t I = 0; I < Length; ++I)
        Text[I] = static_cast<char>((I * 37 + Length) % 256);
      const std::string Scrambled = ScrambleBytes(Text, Keys);
      ASSERT_EQ(Scrambled.size(), Length);
      ASSERT_EQ(UnscrambleBytes(Scrambled, Keys), Text) << Length;
    }
  }
  // The built-in table shifts every position.
  const std::string Zeros(3 * 256, '\0');
  // The length 768 adds nothing modulo 256, so a zero in the output could only come from a table
  // entry whose low byte is 0.
  const std::string Scrambled = ScrambleBytes(Zeros);
  EXPECT_EQ(Scrambled.find('\0'), std::string::npos);
}

// The texts have 10 and 20 bytes, so the shifts of their common start differ by 10. A scrambled
// file therefore cannot grow by appending; the whole text must be scrambled again.
TEST(ScrambledText, OneMoreLineChangesTheFirstLinesBytes)
{
  const std::string Short = ScrambleBytes("Velora,1\r\n");
  const std::string Long = ScrambleBytes("Velora,1\r\nTarnic,2\r\n");
  EXPECT_NE(Short.substr(0, 8), Long.substr(0, 8));
}

// Trimming works back from the end and stops at the first line with more than blanks before its
// first comma. So "  ,x" and ",a" go despite their later text, while "a," and empty lines above a
// kept line stay.
TEST(ScrambledText, TrailingBlankAndCommaLinesAreDropped)
{
  const struct
  {
    std::vector<std::string> Lines, Kept;
  } Cases[] = {
    {{}, {}},
    {{"a"}, {"a"}},
    {{"a", "", " \t", ",,,", "  ,x"}, {"a"}},
    {{"a", "", ",,", "b", ""}, {"a", "", ",,", "b"}},
    {{",a", ""}, {}},
    {{"", "  "}, {}},
    {{"a,", " "}, {"a,"}},
  };
  for (const auto& Case : Cases) {
    TStringList Lines;
    for (const auto& Line : Case.Lines)
      Lines.Add(Line);
    TrimTrailingLines(Lines);
    EXPECT_EQ(Items(Lines), Case.Kept);
  }
}

class ScrambledTextFile : public ::testing::TestWithParam<bool>
{
};

TEST_P(ScrambledTextFile, WriteAndReadBack)
{
  const bool Scrambled = GetParam();
  TTempFolder Folder;
  const std::string File = Folder.File(Scrambled ? "Solenoid.bin" : "Solenoid.csv");
  TStringList FileList;
  FileList.Add("earlier");
  WriteScrambledText(File,
                     Make({"ProductId,ProductFamily", "Velora \xE2\x82\xAC 10,Gef\xC3\xA4\xC3\x9F", "",
                           "Tarnic,\xE4\xB8\xAD", ",,,", ""}),
                     Scrambled, FileList);
  EXPECT_EQ(Items(FileList), (std::vector<std::string>{"earlier", File}));

  // The file has one byte per character and CR LF after each line: the euro sign E2 82 AC becomes
  // 80, and a character without a byte of its own becomes "?", which reading cannot undo.
  const std::string Plain = "ProductId,ProductFamily\r\nVelora \x80 10,Gef\xE4\xDF\r\n\r\nTarnic,?\r\n,,,\r\n\r\n";
  EXPECT_EQ(ReadFileBytes(File), Scrambled ? ScrambleBytes(Plain) : Plain);

  TStringList Lines;
  Lines.Add("old");
  // Reading replaces the old lines and does the trimming; the writer has left the ",,," and empty
  // lines at the end of the file.
  ReadScrambledText(File, Lines, Scrambled);
  EXPECT_EQ(Items(Lines), (std::vector<std::string>{"ProductId,ProductFamily",
                                                    "Velora \xE2\x82\xAC 10,Gef\xC3\xA4\xC3\x9F", "", "Tarnic,?"}));
}

TEST_P(ScrambledTextFile, EmptyListIsAnEmptyFile)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Check.x");
  TStringList FileList;
  WriteScrambledText(File, TStringList(), GetParam(), FileList);
  EXPECT_EQ(ReadFileBytes(File), "");
  TStringList Lines;
  Lines.Add("old");
  ReadScrambledText(File, Lines, GetParam());
  EXPECT_EQ(Lines.Count(), 0);
}

// A failed open leaves the caller's lines as they were, and a file that could not be created gets
// no entry in FileList.
TEST_P(ScrambledTextFile, FileErrorsReachTheCaller)
{
  TTempFolder Folder;
  TStringList Lines;
  Lines.Add("kept");
  EXPECT_THROW(ReadScrambledText(Folder.File("missing.bin"), Lines, GetParam()), EFOpenError);
  EXPECT_EQ(Items(Lines), std::vector<std::string>{"kept"});
  TStringList FileList;
  EXPECT_THROW(WriteScrambledText(Folder.File("no/such/folder.bin"), Lines, GetParam(), FileList), EFCreateError);
  EXPECT_EQ(FileList.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Forms, ScrambledTextFile, ::testing::Bool(),
                         [](const auto& Info) { return Info.param ? std::string("Scrambled") : std::string("Plain"); });

// Reading in the wrong form raises nothing; the rows are simply not the text.
TEST(ScrambledText, WrongFormGivesOtherText)
{
  TTempFolder Folder;
  TStringList FileList;
  const TStringList Text = Make({"ProductId,ProductFamily", "Velora 10,Velora"});
  WriteScrambledText(Folder.File("a.bin"), Text, true, FileList);
  WriteScrambledText(Folder.File("a.csv"), Text, false, FileList);
  TStringList Lines;
  ReadScrambledText(Folder.File("a.bin"), Lines, false);
  EXPECT_NE(Items(Lines), Items(Text));
  ReadScrambledText(Folder.File("a.csv"), Lines, true);
  EXPECT_NE(Items(Lines), Items(Text));
}

}  // namespace

}  // namespace trellisor
