#include "platform/IniFile.h"

#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

using V = std::vector<std::string>;
V Items(const TStringList& List) { return {List.begin(), List.end()}; }

class IniFileTest : public ::testing::Test
{
protected:
  TTempFolder FTemp;
  std::string FName = FTemp.File("test.ini");
};

const char* const Sample = "; written by hand\r\n"
                           "[General]\r\n"
                           "Name = Value with spaces \r\n"
                           "; a comment\r\n"
                           "Number=42\r\n"
                           "Quoted=\"  padded  \"\r\n"
                           "Single='x'\r\n"
                           "\r\n"
                           "[Other]\n"
                           "odd line without separator\n"
                           "Key=caf\xE9\n";

TEST_F(IniFileTest, ReadsKeysWithoutRegardToCase)
{
  WriteFileBytes(FName, Sample);
  TIniFile ini(FName);
  EXPECT_EQ(ini.ReadString("general", "NAME", "?"), "Value with spaces");
  EXPECT_EQ(ini.ReadString("General", "Quoted", "?"), "  padded  ");
  EXPECT_EQ(ini.ReadString("General", "Single", "?"), "x");
  EXPECT_EQ(ini.ReadString("Other", "key", "?"), "caf\xC3\xA9");  // Windows-1252 in the file
  EXPECT_EQ(ini.ReadString("General", "Missing", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("Missing", "Name", "dflt"), "dflt");
  EXPECT_EQ(ini.ReadString("General", "; a comment", "none"), "none");
  EXPECT_TRUE(ini.SectionExists("OTHER"));
  EXPECT_FALSE(ini.SectionExists("Third"));
  EXPECT_TRUE(ini.ValueExists("General", "number"));
  EXPECT_FALSE(ini.ValueExists("Other", "odd line without separator"));
}

TEST_F(IniFileTest, TypedValues)
{
  WriteFileBytes(FName, "[S]\r\nI=0100\r\nBad=12abc\r\nB0=0\r\nB1=-1\r\nF=2.5\r\nFBad=2,5\r\n");
  TIniFile ini(FName);
  EXPECT_EQ(ini.ReadInteger("S", "I", -1), 100);
  EXPECT_EQ(ini.ReadInteger("S", "Bad", -1), -1);
  EXPECT_EQ(ini.ReadInteger("S", "Missing", 7), 7);
  EXPECT_FALSE(ini.ReadBool("S", "B0", true));
  EXPECT_TRUE(ini.ReadBool("S", "B1", false));
  EXPECT_TRUE(ini.ReadBool("S", "Bad", true));
  EXPECT_EQ(ini.ReadFloat("S", "F", 0), 2.5);
  EXPECT_EQ(ini.ReadFloat("S", "FBad", 9), 9);

  ini.WriteInteger("S", "I", -5);
  ini.WriteBool("S", "B0", true);
  ini.WriteFloat("S", "F", 0.1);
  EXPECT_EQ(ini.ReadString("S", "I", ""), "-5");
  EXPECT_EQ(ini.ReadString("S", "B0", ""), "1");
  EXPECT_EQ(ini.ReadString("S", "F", ""), "0.1");
}

TEST_F(IniFileTest, RewriteKeepsEverythingElse)
{
  WriteFileBytes(FName, Sample);
  {
    TIniFile ini(FName);
    ini.WriteString("GENERAL", "number", "43");  // existing key: replaced in place, its spelling kept
    ini.WriteString("General", "Added", "new");  // new key: after the last line of the section
    ini.WriteString("Third", "A", "1");          // new section at the end
    ini.UpdateFile();
  }
  EXPECT_EQ(ReadFileBytes(FName), "; written by hand\r\n"
                                  "[General]\r\n"
                                  "Name = Value with spaces \r\n"
                                  "; a comment\r\n"
                                  "Number=43\r\n"
                                  "Quoted=\"  padded  \"\r\n"
                                  "Single='x'\r\n"
                                  "Added=new\r\n"
                                  "\r\n"
                                  "[Other]\r\n"
                                  "odd line without separator\r\n"
                                  "Key=caf\xE9\r\n"
                                  "[Third]\r\n"
                                  "A=1\r\n");
}

TEST_F(IniFileTest, ValuesRoundTripThroughTheFile)
{
  const V values = {"", "plain", "  lead", "trail  ", "\"quoted\"", "'single'", "a=b", "caf\xC3\xA9 \xE2\x82\xAC"};
  {
    TIniFile ini(FName);
    for (std::size_t i = 0; i < values.size(); ++i)
      ini.WriteString("Values", "K" + std::to_string(i), values[i]);
    ini.WriteString("Values", "Lines", "one\r\ntwo");
    ini.UpdateFile();
  }
  TIniFile ini(FName);
  for (std::size_t i = 0; i < values.size(); ++i)
    EXPECT_EQ(ini.ReadString("Values", "K" + std::to_string(i), "?"), values[i]);
  EXPECT_EQ(ini.ReadString("Values", "Lines", "?"), "one  two");  // a value is one line
  const std::string bytes = ReadFileBytes(FName);
  EXPECT_NE(bytes.find("K7=caf\xE9 \x80\r\n"), std::string::npos);
}

TEST_F(IniFileTest, SectionListsAndRemoval)
{
  WriteFileBytes(FName, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[a]\r\nw=4\r\n");
  TIniFile ini(FName);
  TStringList list;
  list.Add("stale");
  ini.ReadSections(list);
  EXPECT_EQ(Items(list), (V{"A", "B"}));  // the repeated section counts once
  ini.ReadSection("a", list);
  EXPECT_EQ(Items(list), (V{"x", "y"}));
  ini.ReadSectionValues("A", list);
  EXPECT_EQ(Items(list), (V{"x=1", "y=2"}));
  ini.ReadSection("Missing", list);
  EXPECT_EQ(list.Count(), 0);

  ini.DeleteKey("A", "X");
  EXPECT_FALSE(ini.ValueExists("A", "x"));
  EXPECT_TRUE(ini.ValueExists("A", "y"));
  ini.EraseSection("a");
  EXPECT_FALSE(ini.SectionExists("A"));
  ini.UpdateFile();
  EXPECT_EQ(ReadFileBytes(FName), "[B]\r\nz=3\r\n");
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndDestructorWritesPendingChanges)
{
  {
    TIniFile ini(FName);
    EXPECT_FALSE(ini.SectionExists("S"));
    EXPECT_EQ(ini.ReadInteger("S", "I", 3), 3);
    ini.WriteString("S", "I", "4");
  }
  EXPECT_EQ(ReadFileBytes(FName), "[S]\r\nI=4\r\n");
  {
    TIniFile unchanged(FName);  // nothing changed: the file is not touched
    fs::remove(FName);
  }
  EXPECT_FALSE(FileExists(FName));
}

TEST_F(IniFileTest, DestructorSwallowsWriteFailures)
{
  const std::string unreachable = FTemp.File("no/such.ini");
  auto ini = std::make_unique<TIniFile>(unreachable);
  ini->WriteString("S", "K", "V");
  EXPECT_THROW(ini->UpdateFile(), EFCreateError);
  EXPECT_NO_THROW(ini.reset());
}

TEST_F(IniFileTest, Utf8FilesWithByteOrderMarkStayUtf8)
{
  WriteFileBytes(FName, "\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\n");
  TIniFile ini(FName);
  EXPECT_EQ(ini.ReadString("S", "K", ""), "caf\xC3\xA9");
  ini.WriteString("S", "L", "\xE2\x82\xAC");
  ini.UpdateFile();
  EXPECT_EQ(ReadFileBytes(FName), "\xEF\xBB\xBF[S]\r\nK=caf\xC3\xA9\r\nL=\xE2\x82\xAC\r\n");
}
}  // namespace

}  // namespace trellisor
