/*
 * Checks how TIDHolderList turns comma-separated text into a map from keys to identifiers. Bytes
 * are first brought to UTF-8, then each line after the header gives one identifier to its key and
 * to the aliases in its fourth field. Lines and files that cannot be read are added to a list of
 * problems instead of being thrown.
 */
#include "hierarchy/model/IDHolderList.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace trellisor {

namespace {

// Loads from memory; "Parts.csv" is only the name that problem texts begin with.
TIDHolderList Load(const std::string& Bytes, TStringList& Problems)
{
  TIDHolderList IDs;
  IDs.LoadNewIDsFromBytes(Bytes, "Parts.csv", Problems);
  return IDs;
}

TEST(IDHolderListTest, KeysAliasesAndTheFirstMappingWins)
{
  TStringList Problems;
  const TIDHolderList IDs = Load("K,x,NEW,A;B\r\n"  // the header line is never read
                                 "K,x,NEW,A;B\r\n"
                                 "A,x,LATER,C\r\n"
                                 "\r\n"
                                 "   \r\n"
                                 "L,x, SPACED , A2\n"
                                 "M,x,   ,Z\n"
                                 "\"Q,1\",\"x,y\",QID,\"R;S\"\n",
                                 Problems);
  EXPECT_EQ(IDs.IDOf("K"), "NEW");
  EXPECT_EQ(IDs.IDOf("A"), "NEW");
  EXPECT_EQ(IDs.IDOf("B"), "NEW");
  EXPECT_EQ(IDs.IDOf("C"), "LATER");
  // The identifier is trimmed but the alias is not, so " A2" is a key and "A2" is none. A blank
  // identifier, as in line M, drops the key and its alias together.
  EXPECT_EQ(IDs.IDOf("L"), "SPACED");
  EXPECT_EQ(IDs.IDOf(" A2"), "SPACED");
  EXPECT_FALSE(IDs.ContainsKey("A2"));
  EXPECT_FALSE(IDs.ContainsKey("M"));
  EXPECT_FALSE(IDs.ContainsKey("Z"));
  EXPECT_EQ(IDs.IDOf("Q,1"), "QID");
  EXPECT_EQ(IDs.IDOf("S"), "QID");
  // A key that is not found comes back as its own identifier.
  EXPECT_EQ(IDs.IDOf("k"), "k");  // keys compare exactly
  // K, A, B, C, L, " A2", "Q,1", R and S: the second line for A adds only its alias C.
  EXPECT_EQ(IDs.Count(), 9);
  EXPECT_EQ(Problems.Count(), 0);
}

TEST(IDHolderListTest, LinesWithFewerThanFourFieldsAreReported)
{
  TStringList Problems;
  const TIDHolderList IDs = Load("Key,Comment,ID,Aliases\r\nK,x,NEW\r\nL,x,OLD,\r\n", Problems);
  EXPECT_FALSE(IDs.ContainsKey("K"));
  EXPECT_EQ(IDs.IDOf("L"), "OLD");
  EXPECT_EQ(Problems.Text(), "Parts.csv, line 2: fewer than four fields, not read\r\n");
}

TEST(IDHolderListTest, ByteOrderMarksAndTheCodePage)
{
  const std::string Header = "Key,Comment,ID,Aliases\n";
  // "Cafe" with an acute accent as key, in four encodings.
  const std::string Expected = "Caf\xC3\xA9";
  // The length is given because the text holds zero bytes, at which a plain literal would end: 10
  // characters of two bytes make 20.
  const std::string Utf16LE = std::string("\xFF\xFE", 2) + std::string("H\0\n\0C\0a\0f\0\xE9\0,\0,\0I\0,\0", 20);
  const std::string Utf16BE = std::string("\xFE\xFF", 2) + std::string("\0H\0\n\0C\0a\0f\0\xE9\0,\0,\0I\0,", 20);
  const std::string Cases[] = {
    Header + "Caf\xE9,,I,",
    "\xEF\xBB\xBF" + Header + "Caf\xC3\xA9,,I,",
    Utf16LE,
    Utf16BE,
  };
  for (const std::string& Bytes : Cases) {
    TStringList Problems;
    EXPECT_EQ(Load(Bytes, Problems).IDOf(Expected), "I");
    EXPECT_EQ(Problems.Count(), 0);
  }
}

TEST(IDHolderListTest, Utf16SurrogatesAndBrokenUnits)
{
  // U+1F600 as a surrogate pair, an unpaired high surrogate, and an odd last byte.
  EXPECT_EQ(TextFileBytesToUtf8(std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6)), "\xF0\x9F\x98\x80");
  // The unpaired half becomes U+FFFD and the letter after it survives. The literal is split
  // because A is a hexadecimal digit and would otherwise be taken into the escape before it.
  EXPECT_EQ(TextFileBytesToUtf8(std::string("\xFF\xFE\x3D\xD8"
                                            "A\0",
                                            6)),
            "\xEF\xBF\xBD"
            "A");
  EXPECT_EQ(TextFileBytesToUtf8(std::string("\xFE\xFF\0A\0", 5)), "A\xEF\xBF\xBD");
  // Even after a UTF-8 mark, a byte that is not valid UTF-8 is read as Windows-1252: FF gives
  // U+00FF.
  EXPECT_EQ(TextFileBytesToUtf8("\xEF\xBB\xBF"
                                "a\xFF"),
            "a\xC3\xBF");
}

TEST(IDHolderListTest, MissingFileIsReportedAndLoadsNothing)
{
  TTempFolder Folder;
  TIDHolderList IDs;
  TStringList Problems;
  IDs.LoadNewIDs(Folder.File("Parts programs.csv"), Problems);
  EXPECT_EQ(IDs.Count(), 0);
  ASSERT_EQ(Problems.Count(), 1);
  EXPECT_NE(Problems[0].find("Parts programs.csv"), std::string::npos);

  WriteFileBytes(Folder.File("Parts.csv"), "h\r\nP,x,ID,\r\n");
  // Problems is not cleared by a load: the one entry left is that of the missing file.
  IDs.LoadNewIDs(Folder.File("Parts.csv"), Problems);
  EXPECT_EQ(IDs.IDOf("P"), "ID");
  EXPECT_EQ(Problems.Count(), 1);
}

}  // namespace

}  // namespace trellisor
