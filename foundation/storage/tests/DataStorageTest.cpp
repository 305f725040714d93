/*
 * Pins down how a TDataStorage behaves: the exact bytes it saves, what a load accepts or refuses,
 * how values read back, and when a file on disk is touched. Byte-level tests build the expected
 * content with U32, Str and Concat, compare it with Saved, and often load it into a second storage
 * to close the circle. FillAllTypes supplies the shared sample for the truncation, damage,
 * round-trip and text export tests, so a change to it reaches all of them. Tests on real files use
 * the DataStorageFiles fixture, and many put a storage in an inner block because its destructor
 * may write the file.
 */
#include "foundation/storage/DataStorage.h"

#include "platform/Extended80.h"
#include "platform/FileBytes.h"
#include "platform/IniFile.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<std::uint8_t>;

// SaveToStream appends to the vector it is given, so the fresh one here makes the result exactly
// the storage's own bytes, ready to compare from index 0.
TBytes Saved(const TDataStorage& Storage)
{
  TBytes Bytes;
  Storage.SaveToStream(Bytes);
  return Bytes;
}

// Takes byte lists as well as helper results, so a bare {0x01} for a type byte can stand between
// U32 and Str parts.
TBytes Concat(std::initializer_list<TBytes> Parts)
{
  TBytes All;
  for (const TBytes& P : Parts)
    All.insert(All.end(), P.begin(), P.end());
  return All;
}

// Low byte first, as counts and sizes are stored: 100001 is 0x000186A1 and becomes A1 86 01 00.
TBytes U32(std::uint32_t V)
{
  return {static_cast<std::uint8_t>(V), static_cast<std::uint8_t>(V >> 8), static_cast<std::uint8_t>(V >> 16),
          static_cast<std::uint8_t>(V >> 24)};
}

// The prefix counts bytes, not characters. From 128 on, a length needs a second prefix byte (see
// StringLengthPrefix), which the single cast here cannot give.
TBytes Str(const std::string& S)
{  // for names below 128 bytes
  TBytes B = {static_cast<std::uint8_t>(S.size())};
  B.insert(B.end(), S.begin(), S.end());
  return B;
}

TBytes FileContent(const std::string& Name)
{
  const std::string Bytes = ReadFileBytes(Name);
  return TBytes(Bytes.begin(), Bytes.end());
}

void MakeFile(const std::string& Name, const TBytes& B) { WriteFileBytes(Name, std::string(B.begin(), B.end())); }

// GoogleTest builds a new fixture object for each test, so each gets its own FTemp. Some tests
// count the entries of Dir() or expect it to be empty, so a helper that puts further files there
// would break them.
class DataStorageFiles : public ::testing::Test
{
protected:
  std::string File(const std::string& Name) const { return FTemp.File(Name); }
  const fs::path& Dir() const { return FTemp.Path(); }
  TTempFolder FTemp;
};

// A storage holding every item type the class writes, plus an extended and a single from older files.
void FillAllTypes(TDataStorage& S)
{
  // The calls below create four sections in the order Main, Dates, Blobs, Arrays.
  // BytesAfterTheLastSectionFailTheLoad and SaveToText rely on that number and order, so a further
  // section here means changing them too.
  S.WriteString("Main", "Name", "Vanne é €");
  S.WriteInteger("Main", "Count", -7);
  S.WriteBool("Main", "Active", true);
  S.WriteDouble("Main", "Kv", 0.1);
  S.WriteDate("Dates", "Day", 45352);
  S.WriteTime("Dates", "Hour", 0.5);
  S.WriteDateTime("Dates", "Stamp", 45352.75);
  // The zero in the middle would cut the value short if it were handled as a C string, and 255
  // would show a sign error.
  const TBytes Raw = {1, 2, 3, 0, 255};
  S.WriteBinaryStream("Blobs", "Raw", Raw, itBinary);
  std::uint8_t Ext[10];
  DoubleToExtended(1.5, Ext);
  S.WriteBinaryStream("Blobs", "Ext", TBytes(Ext, Ext + 10), itExtended);
  S.WriteBinaryStream("Blobs", "Single", TBytes{0, 0, 0, 0x3F}, itSingle);  // 0.5f
  TStringList L;
  L.Add("a b");
  L.Add("c,d");
  L.Add("e");
  S.WriteStringList("Blobs", "List", L);
  const double Arr[] = {1, 2.5};
  // Stored as one item per element, named Coef_0 and Coef_1, not as a single block.
  S.WriteArray("Arrays", "Coef", Arr);
}

// ---- file format ------------------------------------------------------------------------------------

TEST(DataStorage, EmptyStorageIsFourZeroBytes)
{
  // With no sections, only the four-byte section count is left, and it is zero.
  TDataStorage S(false, "");
  EXPECT_EQ(Saved(S), (TBytes{0, 0, 0, 0}));
  TDataStorage Back(false, "");
  EXPECT_TRUE(Back.LoadFromStream(TBytes{0, 0, 0, 0}));
  TStringList Sections;
  Back.ReadSections(Sections);
  EXPECT_EQ(Sections.Count(), 0);
}

TEST(DataStorage, OneIntegerItemByteForByte)
{
  TDataStorage S(false, "");
  S.WriteInteger("S", "K", 1);
  // Read in order: section count 1, name length 1 and 'S', item count 1, name length 1 and 'K',
  // type 0x01, value size 4, value 1. That is 4 + 2 + 4 + 2 + 1 + 4 + 4 = 21 bytes.
  const TBytes Expected = {0x01, 0x00, 0x00, 0x00, 0x01, 0x53, 0x01, 0x00, 0x00, 0x00, 0x01,
                           0x4B, 0x01, 0x04, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00};
  EXPECT_EQ(Saved(S), Expected);
  TDataStorage Back(false, "");
  ASSERT_TRUE(Back.LoadFromStream(Expected));
  EXPECT_EQ(Back.ReadInteger("S", "K", 0), 1);
  EXPECT_EQ(Saved(Back), Expected);
}

TEST(DataStorage, EveryWrittenTypeByteForByte)
{
  struct TCase
  {
    const char* What;
    // A plain function pointer, so the lambdas in the table must not capture anything.
    void (*Write)(TDataStorage&);
    TBytes Body;  // type byte and value
  };
  // After the type byte, a string has the short variable length prefix, while the other types have
  // a four-byte size. Dates, times and doubles share the same eight-byte value form and differ
  // only in the type byte.
  const TCase Cases[] = {
    {"negative integer",
     [](TDataStorage& S) { S.WriteInteger("S", "K", -2); },
     {0x01, 4, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}},
    {"true", [](TDataStorage& S) { S.WriteBool("S", "K", true); }, {0x02, 1, 0, 0, 0, 0x01}},
    {"false", [](TDataStorage& S) { S.WriteBool("S", "K", false); }, {0x02, 1, 0, 0, 0, 0x00}},
    {"double", [](TDataStorage& S) { S.WriteDouble("S", "K", 1.5); }, {0x08, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8, 0x3F}},
    {"date", [](TDataStorage& S) { S.WriteDate("S", "K", 2.0); }, {0x04, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40}},
    {"time", [](TDataStorage& S) { S.WriteTime("S", "K", 0.5); }, {0x05, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F}},
    {"date-time",
     [](TDataStorage& S) { S.WriteDateTime("S", "K", -1.0); },
     {0x06, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0xBF}},
    {"string", [](TDataStorage& S) { S.WriteString("S", "K", "é"); }, {0x00, 0x02, 0xC3, 0xA9}},
    {"empty string", [](TDataStorage& S) { S.WriteString("S", "K", ""); }, {0x00, 0x00}},
    {"binary",
     [](TDataStorage& S) {
       S.WriteBinaryStream("S", "K", TBytes{7, 0, 9}, itBinary);
     },
     {0x03, 3, 0, 0, 0, 7, 0, 9}},
    {"string list",
     [](TDataStorage& S) {
       // A list is stored in Windows-1252 with CR LF after each line, the last included: "é€"
       // shrinks to E9 80, so the size is 1 + 2 + 2 + 2 = 7. A plain string item keeps its UTF-8
       // bytes, as the "string" case shows.
       TStringList L;
       L.Add("a");
       L.Add("é€");
       S.WriteStringList("S", "K", L);
     },
     {0x0A, 7, 0, 0, 0, 'a', 0x0D, 0x0A, 0xE9, 0x80, 0x0D, 0x0A}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.What);
    TDataStorage S(false, "");
    C.Write(S);
    // The frame is the same for each case: one section "S" with one item "K". A mismatch therefore
    // points to the type byte or the value.
    const TBytes Expected = Concat({U32(1), Str("S"), U32(1), Str("K"), C.Body});
    EXPECT_EQ(Saved(S), Expected);
    TDataStorage Back(false, "");
    ASSERT_TRUE(Back.LoadFromStream(Expected));
    EXPECT_EQ(Saved(Back), Expected);
  }
}

TEST(DataStorage, StringLengthPrefix)
{
  // A length is stored in groups of seven bits, lowest first, and a set high bit says that another
  // byte follows. 300 is 2 * 128 + 44, so it gives 0x2C with the high bit, 0xAC, and then 0x02.
  // 127 is the last length that fits in one byte.
  struct
  {
    std::size_t Length;
    TBytes Prefix;
  } const Cases[] = {{0, {0x00}},
                     {1, {0x01}},
                     {127, {0x7F}},
                     {128, {0x80, 0x01}},
                     {200, {0xC8, 0x01}},
                     {300, {0xAC, 0x02}},
                     {16384, {0x80, 0x80, 0x01}}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Length);
    TDataStorage S(false, "");
    const std::string Value(C.Length, 'x');
    S.WriteString("S", "K", Value);
    TBytes Expected = Concat({U32(1), Str("S"), U32(1), Str("K"), {0x00}, C.Prefix});
    Expected.insert(Expected.end(), Value.begin(), Value.end());
    EXPECT_EQ(Saved(S), Expected);
    TDataStorage Back(false, "");
    ASSERT_TRUE(Back.LoadFromStream(Expected));
    EXPECT_EQ(Back.ReadString("S", "K", "?"), Value);
  }
  // 200 bytes of UTF-8 in 100 characters.
  std::string Accents;
  // Each "é" is two bytes in UTF-8, so the prefix has to say 200 and not 100.
  for (int I = 0; I < 100; ++I)
    Accents += "é";
  TDataStorage S(false, "");
  S.WriteString("S", "K", Accents);
  const TBytes Bytes = Saved(S);
  // The prefix starts at 13: section count 4, "S" with its length 2, item count 4, "K" with its
  // length 2, type byte 1. The text itself follows from 15.
  EXPECT_EQ(Bytes[13], 0xC8);
  EXPECT_EQ(Bytes[14], 0x01);
  EXPECT_EQ(Bytes.size(), 15u + 200u);
}

TEST(DataStorage, OrderOfFirstWriteIsKept)
{
  TDataStorage S(false, "");
  S.WriteInteger("B", "y", 1);
  S.WriteInteger("A", "z", 2);
  S.WriteInteger("B", "x", 3);
  // Replaces the 1 under "B"/"y" with 4. The item keeps its place and the spelling of its first
  // write, so neither "b" nor "Y" appears in the saved bytes.
  S.WriteInteger("b", "Y", 4);  // same section and item, other case
  const TBytes Expected = Concat({U32(2),
                                  Str("B"),
                                  U32(2),
                                  Str("y"),
                                  {0x01},
                                  U32(4),
                                  U32(4),
                                  Str("x"),
                                  {0x01},
                                  U32(4),
                                  U32(3),
                                  Str("A"),
                                  U32(1),
                                  Str("z"),
                                  {0x01},
                                  U32(4),
                                  U32(2)});
  EXPECT_EQ(Saved(S), Expected);
}

TEST(DataStorage, CountLimits)
{
  // 100000 sections, each empty: accepted.
  TBytes Many = U32(100000);
  // Each round adds five bytes: a name length of zero and an item count of zero. The repeated
  // empty name is no obstacle to the load, and ReadSections lists each one.
  for (int I = 0; I < 100000; ++I) {
    Many.push_back(0);  // empty name
    const TBytes Zero = U32(0);
    Many.insert(Many.end(), Zero.begin(), Zero.end());
  }
  TDataStorage S(false, "");
  EXPECT_TRUE(S.LoadFromStream(Many));
  TStringList Names;
  S.ReadSections(Names);
  EXPECT_EQ(Names.Count(), 100000);

  TDataStorage TooMany(false, "");
  EXPECT_FALSE(TooMany.LoadFromStream(Concat({U32(100001)})));

  // 100000 items in one section: accepted; 100001: refused.
  TBytes Items = Concat({U32(1), Str("S"), U32(100000)});
  // Four bytes per item: name length 1, 'k', the string type 0x00 and an empty text. They share
  // one name, yet ReadSection reports 100000 keys, because a load does not merge duplicates.
  for (int I = 0; I < 100000; ++I)
    Items.insert(Items.end(), {0x01, 'k', 0x00, 0x00});
  TDataStorage WithItems(false, "");
  EXPECT_TRUE(WithItems.LoadFromStream(Items));
  TStringList Keys;
  WithItems.ReadSection("S", Keys);
  EXPECT_EQ(Keys.Count(), 100000);

  TDataStorage TooManyItems(false, "");
  EXPECT_FALSE(TooManyItems.LoadFromStream(Concat({U32(1), Str("S"), U32(100001)})));
}

TEST(DataStorage, BytesAfterTheLastSectionFailTheLoad)
{
  TDataStorage Full(false, "");
  FillAllTypes(Full);
  const TBytes Bytes = Saved(Full);
  TDataStorage WithTail(false, "");
  EXPECT_FALSE(WithTail.LoadFromStream(Concat({Bytes, {0x00}})));
  // A section count damaged from 4 to 3: the last section is left over, not silently dropped.
  TBytes Damaged = Bytes;
  // Guards the sample: byte 0 is the low byte of the section count, and lowering it only leaves a
  // section over if the count really was 4.
  ASSERT_EQ(Damaged[0], 4);
  Damaged[0] = 3;
  TDataStorage Short(false, "");
  EXPECT_FALSE(Short.LoadFromStream(Damaged));
}

TEST(DataStorage, TheWriterRefusesWhatTheLoaderWouldRefuse)
{
  TDataStorage Items(false, "");
  // The loop includes MaxStoredCount itself, which makes one item more than the limit.
  for (int I = 0; I <= MaxStoredCount; ++I)
    Items.WriteBool("S", "K" + std::to_string(I), true);
  // The 7 stands for content that is already in the vector. It shows both that a refused save adds
  // nothing and that a successful one appends behind it.
  TBytes Out = {7};
  EXPECT_THROW(Items.SaveToStream(Out), EDataStorageError);
  EXPECT_EQ(Out, TBytes{7});  // nothing appended
  // One item fewer brings the section exactly to the limit, which both the writer and the loader
  // accept.
  Items.DeleteKey("S", "K0");
  Items.SaveToStream(Out);
  TDataStorage Back(false, "");
  // Skips the leading 7, which is not part of the storage's bytes.
  EXPECT_TRUE(Back.LoadFromStream(TBytes(Out.begin() + 1, Out.end())));
}

TEST(DataStorage, ListCountsAreHeldToTheItemsOfTheirSection)
{
  TDataStorage S(false, "");
  // No count is stored yet, so the answer is 0.
  EXPECT_EQ(S.ReadListCount("S", "Count"), 0);
  S.WriteString("S", "Entry_0", "a");
  S.WriteString("S", "Entry_1", "b");
  // The cap is 3 although there are two entries, because the "Count" item lies in the same section
  // and is counted too. A stored 4 therefore answers 3, and a negative count answers 0. The first
  // round adds "Count" and later ones only overwrite it, so the cap stays the same.
  const std::pair<int, int> Cases[] = {{-5, 0}, {0, 0}, {2, 2}, {3, 3}, {4, 3}, {300000, 3}, {2147483647, 3}};
  for (const auto& [Stored, Expected] : Cases) {
    S.WriteInteger("S", "Count", Stored);
    EXPECT_EQ(S.ReadListCount("S", "Count"), Expected) << Stored;
  }
  EXPECT_EQ(S.ReadListCount("Other", "Count"), 0);
}

TEST(DataStorage, EveryTruncationFailsTheLoad)
{
  TDataStorage Full(false, "");
  FillAllTypes(Full);
  const TBytes Bytes = Saved(Full);
  {
    // The uncut bytes must load first; otherwise the failures below could come from the sample and
    // not from the cut.
    TDataStorage Back(false, "");
    ASSERT_TRUE(Back.LoadFromStream(Bytes));
    EXPECT_EQ(Saved(Back), Bytes);
  }
  // Length 0 is included, where even the section count is missing. The full length is left out, as
  // it loads.
  for (std::size_t Len = 0; Len < Bytes.size(); ++Len) {
    // A copy of exactly Len bytes, so that a read past its end is caught by the address sanitizer.
    const TBytes Prefix(Bytes.begin(), Bytes.begin() + Len);
    TDataStorage Back(false, "");
    EXPECT_FALSE(Back.LoadFromStream(Prefix)) << "truncated at " << Len;
  }
}

TEST_F(DataStorageFiles, EveryTruncatedFileFailsConstruction)
{
  TDataStorage Full(false, "");
  FillAllTypes(Full);
  const TBytes Bytes = Saved(Full);
  const std::string Name = File("cut.bin");
  // Tries each seventh length, starting with an empty file. Both constructors are checked: one
  // reports through its flag, the other raises.
  for (std::size_t Len = 0; Len < Bytes.size(); Len += 7) {
    MakeFile(Name, TBytes(Bytes.begin(), Bytes.begin() + Len));
    // Set to the opposite of the expected answer, so a constructor that left the flag alone would
    // fail the check. Other file tests preset their flag in the same way.
    bool Success = true;
    TDataStorage Flagged(Name, false, "", Success);
    EXPECT_FALSE(Success) << Len;
    try {
      TDataStorage Raising(Name, false, "");
      // Reached only if the constructor did not raise.
      ADD_FAILURE() << "no error at " << Len;
    } catch (const EDataStorageError& E) {
      EXPECT_STREQ(E.what(), "Not Binary IniFile");
    }
  }
}

TEST(DataStorage, CorruptSizesAllocateNothing)
{
  // Valid up to the point where the item's type byte belongs, so the cases that start with it go
  // wrong in the type, size or value that follows.
  const TBytes Head = Concat({U32(1), Str("S"), U32(1), Str("K")});
  // Four length bytes carry 28 bits, which leaves three for the fifth in a 31-bit length: 0x07
  // just fits, while 0x0F also sets bit 31. In the item name case, 0x85 followed by zero groups
  // spells a length of 5, but no name bytes come after it.
  const TBytes Cases[] = {
    Concat({Head, {0x03}, U32(0xFFFFFFFF), {1, 2, 3}}),                  // item size far beyond the data
    Concat({Head, {0x01}, U32(5), {1, 2, 3, 4}}),                        // one byte short
    Concat({Head, {0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0x07}}),              // string length 2^31 - 1
    Concat({Head, {0x00}, {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}),              // string length above 2^31 - 1
    Concat({Head, {0x00}, {0x80, 0x80, 0x80, 0x80, 0x80, 0x01}}),        // six length groups
    Concat({Head, {0x00}, {0x80}}),                                      // length ends inside
    Concat({U32(1), {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}}),                    // section name
    Concat({U32(1), Str("S"), U32(1), {0x85, 0x80, 0x80, 0x80, 0x00}}),  // item name
    Concat({U32(0xFFFFFFFF)}),
    Concat({U32(1), Str("S"), U32(0xFFFFFFFF)}),
    TBytes{0x01, 0x00, 0x00},
  };
  for (std::size_t I = 0; I < std::size(Cases); ++I) {
    TDataStorage S(false, "");
    EXPECT_FALSE(S.LoadFromStream(Cases[I])) << I;
  }
}

TEST(DataStorage, MangledFilesNeverCrash)
{
  TDataStorage Full(false, "");
  FillAllTypes(Full);
  const TBytes Bytes = Saved(Full);
  // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
  std::mt19937 Random(12345);
  for (int Round = 0; Round < 3000; ++Round) {
    TBytes Mangled = Bytes;
    // One to four bytes per round. A change may hit the same place twice or write the value
    // already there, so a load that succeeds is no error.
    const int Changes = 1 + Round % 4;
    for (int C = 0; C < Changes; ++C)
      Mangled[Random() % Mangled.size()] = static_cast<std::uint8_t>(Random());
    TDataStorage S(false, "");
    // A refused load is an accepted result too; that round then only shows that the loader came
    // through it.
    if (S.LoadFromStream(Mangled)) {
      // Whatever loaded saves again and reads back the same.
      const TBytes Again = Saved(S);
      TDataStorage Back(false, "");
      EXPECT_TRUE(Back.LoadFromStream(Again));
      EXPECT_EQ(Saved(Back), Again);
    }
  }
}

TEST(DataStorage, WhatWasReadBeforeAFailureStays)
{
  // Section A is complete. B announces two items: L is whole, but M promises four value bytes and
  // only two follow, so the load fails in the middle of B.
  const TBytes Bytes = Concat({U32(2),
                               Str("A"),
                               U32(1),
                               Str("K"),
                               {0x01},
                               U32(4),
                               U32(9),
                               Str("B"),
                               U32(2),
                               Str("L"),
                               {0x01},
                               U32(4),
                               U32(8),
                               Str("M"),
                               {0x01},
                               U32(4),
                               {1, 2}});
  TDataStorage S(false, "");
  EXPECT_FALSE(S.LoadFromStream(Bytes));
  EXPECT_EQ(S.ReadInteger("A", "K", 0), 9);
  EXPECT_EQ(S.ReadInteger("B", "L", 0), 8);
  EXPECT_FALSE(S.ValueExists("B", "M"));  // the item cut short is not kept
}

TEST(DataStorage, LoadingAddsToTheContent)
{
  TDataStorage S(false, "");
  S.WriteInteger("S", "Old", 1);
  TDataStorage Other(false, "");
  Other.WriteInteger("S", "New", 2);
  // The loaded section is added behind the existing one even though both are called "S"; their
  // items are not merged.
  ASSERT_TRUE(S.LoadFromStream(Saved(Other)));
  EXPECT_EQ(S.ReadInteger("S", "Old", 0), 1);
  EXPECT_EQ(S.ReadInteger("S", "New", 0), 0);  // second section "S": the first one counts
  TStringList Sections;
  S.ReadSections(Sections);
  EXPECT_EQ(Sections.Count(), 2);
}

TEST(DataStorage, RepeatedNamesInAFile)
{
  // Holds two clashes that differ only in case: "K" and "k" in one section, and the sections "S"
  // and "s". Lookups by name stop at the first match, so 2 and 3 cannot be reached.
  const TBytes Bytes = Concat({U32(2),
                               Str("S"),
                               U32(2),
                               Str("K"),
                               {0x01},
                               U32(4),
                               U32(1),
                               Str("k"),
                               {0x01},
                               U32(4),
                               U32(2),
                               Str("s"),
                               U32(1),
                               Str("J"),
                               {0x01},
                               U32(4),
                               U32(3)});
  TDataStorage S(false, "");
  ASSERT_TRUE(S.LoadFromStream(Bytes));
  EXPECT_EQ(S.ReadInteger("S", "K", 0), 1);
  EXPECT_EQ(S.ReadInteger("s", "k", 0), 1);
  EXPECT_FALSE(S.ValueExists("S", "J"));
  // Items hidden behind a duplicate name are still kept and saved, so loading and saving such a
  // file loses nothing.
  EXPECT_EQ(Saved(S), Bytes);
}

// ---- values -------------------------------------------------------------------------------------------

TEST(DataStorage, ReadsAnswerDefaults)
{
  TDataStorage S(false, "");
  EXPECT_EQ(S.ReadInteger("S", "K", 42), 42);
  EXPECT_EQ(S.ReadString("S", "K", "dflt"), "dflt");
  EXPECT_EQ(S.ReadBool("S", "K", true), true);
  EXPECT_EQ(S.ReadDouble("S", "K", 2.5), 2.5);
  EXPECT_EQ(S.ReadDate("S", "K", 3), 3);
  EXPECT_EQ(S.ReadTime("S", "K", 0.25), 0.25);
  EXPECT_EQ(S.ReadDateTime("S", "K", 4.5), 4.5);
  // Until here the storage had no section at all. Now the two other misses can be told apart: a
  // missing key in an existing section, and an existing key asked for in the wrong section.
  S.WriteInteger("S", "Other", 1);
  EXPECT_EQ(S.ReadInteger("S", "K", 42), 42);
  EXPECT_EQ(S.ReadInteger("T", "Other", 42), 42);
}

TEST(DataStorage, ReadsDoNotLookAtTheType)
{
  // A read goes by the bytes an item holds, not by its type. Too few bytes for the wanted value
  // answer the default, and surplus bytes are ignored. A string read differs: an existing item
  // without a string answers "" and not the default.
  TDataStorage S(false, "");
  S.WriteInteger("S", "Int", 5);
  S.WriteString("S", "Str", "5");
  S.WriteDouble("S", "Dbl", 1.5);
  S.WriteBool("S", "Bool", true);
  EXPECT_EQ(S.ReadString("S", "Int", "dflt"), "");  // an integer item holds no string
  EXPECT_EQ(S.ReadInteger("S", "Str", 9), 9);       // a string item holds no value bytes
  EXPECT_EQ(S.ReadDouble("S", "Int", 9), 9);        // 4 bytes are too few for a double
  EXPECT_EQ(S.ReadInteger("S", "Dbl", 9), 0);       // the first 4 bytes of 1.5
  // A date and a double are both eight bytes in the same form, so the value comes through
  // unchanged.
  EXPECT_EQ(S.ReadDate("S", "Dbl", 0), 1.5);
  EXPECT_EQ(S.ReadBool("S", "Int", false), true);  // first byte 5
  EXPECT_EQ(S.ReadInteger("S", "Bool", 9), 9);
}

TEST(DataStorage, RewritingChangesTheType)
{
  TDataStorage S(false, "");
  S.WriteInteger("S", "K", 1);
  // Replaces the item in place: the section still has one key, and the old four value bytes must
  // go, or the integer read below would still find 1.
  S.WriteString("S", "K", "text");
  TStringList Keys;
  S.ReadSection("S", Keys);
  EXPECT_EQ(Keys.Count(), 1);
  EXPECT_EQ(S.ReadString("S", "K", ""), "text");
  EXPECT_EQ(S.ReadInteger("S", "K", -1), -1);
  EXPECT_EQ(Saved(S), Concat({U32(1), Str("S"), U32(1), Str("K"), {0x00}, Str("text")}));
  S.WriteBool("S", "K", false);
  // The item exists, so the answer is its now empty text and not the default "?".
  EXPECT_EQ(S.ReadString("S", "K", "?"), "");
  EXPECT_EQ(Saved(S), Concat({U32(1), Str("S"), U32(1), Str("K"), {0x02}, U32(1), {0x00}}));
}

TEST(DataStorage, ValuesRoundTrip)
{
  TDataStorage S(false, "");
  FillAllTypes(S);
  TDataStorage Back(false, "");
  ASSERT_TRUE(Back.LoadFromStream(Saved(S)));
  EXPECT_EQ(Back.ReadString("Main", "Name", ""), "Vanne é €");
  // Section and item names match in any case.
  EXPECT_EQ(Back.ReadInteger("main", "COUNT", 0), -7);
  EXPECT_TRUE(Back.ReadBool("Main", "Active", false));
  // An exact comparison is right here, because the eight bytes of the double are stored as they
  // are and not turned into text.
  EXPECT_EQ(Back.ReadDouble("Main", "Kv", 0), 0.1);
  EXPECT_EQ(Back.ReadDate("Dates", "Day", 0), 45352);
  EXPECT_EQ(Back.ReadTime("Dates", "Hour", 0), 0.5);
  EXPECT_EQ(Back.ReadDateTime("Dates", "Stamp", 0), 45352.75);
  // The array is preset to -1 to show that each element is written. Only Coef_0 and Coef_1 are
  // stored, so the third element gets the default 9.
  double Arr[3] = {-1, -1, -1};
  Back.ReadArray("Arrays", "Coef", Arr, 9);
  EXPECT_EQ(Arr[0], 1);
  EXPECT_EQ(Arr[1], 2.5);
  EXPECT_EQ(Arr[2], 9);
  EXPECT_TRUE(Back.ValueExists("Arrays", "Coef_0"));
  EXPECT_TRUE(Back.ValueExists("Arrays", "Coef_1"));
  TStringList L;
  Back.ReadStringList("Blobs", "List", L);
  ASSERT_EQ(L.Count(), 3);
  EXPECT_EQ(L[1], "c,d");
}

TEST(DataStorage, BinaryStreams)
{
  TDataStorage S(false, "");
  TBytes Out = {9, 9};
  EXPECT_EQ(S.ReadBinaryStream("S", "K", Out), 0);
  EXPECT_EQ(Out, (TBytes{9, 9}));  // untouched when missing
  S.WriteBinaryStream("S", "K", TBytes{1, 2, 3}, itBinary);
  // The value replaces what Out held: three bytes, not five.
  EXPECT_EQ(S.ReadBinaryStream("S", "K", Out), 3);
  EXPECT_EQ(Out, (TBytes{1, 2, 3}));
  S.WriteBinaryStream("S", "Empty", TBytes{}, itBinary);
  // A missing item and an empty one both answer 0. Only the vector tells them apart: the empty
  // item clears it, the missing one leaves it alone.
  EXPECT_EQ(S.ReadBinaryStream("S", "Empty", Out), 0);
  EXPECT_TRUE(Out.empty());
  // Bytes stored as a string item become its string.
  S.WriteBinaryStream("S", "AsText", TBytes{'h', 'i'}, itString);
  EXPECT_EQ(S.ReadString("S", "AsText", ""), "hi");
}

TEST(DataStorage, StringLists)
{
  TDataStorage S(false, "");
  TStringList L;
  // Marks the list, so that a read which clears it without finding any lines would show.
  L.Add("keep");
  S.ReadStringList("S", "Missing", L);
  EXPECT_EQ(L.Count(), 1);
  S.WriteBinaryStream("S", "Empty", TBytes{}, itStrList);
  S.ReadStringList("S", "Empty", L);
  EXPECT_EQ(L.Count(), 1);  // no bytes: unchanged

  TStringList W;
  W.Add("Rücklauf");
  // The empty line in the middle must survive, since lines are told apart by their line breaks
  // alone.
  W.Add("");
  W.Add("x");
  S.WriteStringList("S", "List", W);
  // Once there are bytes to read, the old content is replaced, so "keep" must be gone.
  S.ReadStringList("S", "List", L);
  EXPECT_EQ(L, W);

  // Stored by an older program: Windows-1252 bytes, last line without line break.
  S.WriteBinaryStream("S", "Old", TBytes{'R', 0xFC, 0x0D, 0x0A, 'z'}, itStrList);
  S.ReadStringList("S", "Old", L);
  ASSERT_EQ(L.Count(), 2);
  // The stored byte 0xFC is "ü" in Windows-1252 and comes back as UTF-8, the encoding strings have
  // in memory.
  EXPECT_EQ(L[0], "Rü");
  EXPECT_EQ(L[1], "z");
}

TEST(DataStorage, SectionsAndKeys)
{
  TDataStorage S(false, "");
  S.WriteInteger("Alpha", "One", 1);
  S.WriteInteger("Alpha", "Two", 2);
  S.WriteInteger("Beta", "Three", 3);
  EXPECT_TRUE(S.SectionExists("ALPHA"));
  EXPECT_FALSE(S.SectionExists("Gamma"));
  EXPECT_TRUE(S.ValueExists("alpha", "two"));
  EXPECT_FALSE(S.ValueExists("Beta", "One"));

  TStringList Keys;
  // ReadSection adds to the list it is given and does not clear it; ReadSections below does the
  // same. A caller that reuses a list has to clear it first.
  Keys.Add("already");
  S.ReadSection("Alpha", Keys);
  ASSERT_EQ(Keys.Count(), 3);
  EXPECT_EQ(Keys[0], "already");
  EXPECT_EQ(Keys[1], "One");
  EXPECT_EQ(Keys[2], "Two");
  S.ReadSection("Gamma", Keys);
  EXPECT_EQ(Keys.Count(), 3);

  TStringList Sections;
  Sections.Add("x");
  S.ReadSections(Sections);
  ASSERT_EQ(Sections.Count(), 3);
  EXPECT_EQ(Sections[1], "Alpha");
  EXPECT_EQ(Sections[2], "Beta");

  S.DeleteKey("Alpha", "one");
  EXPECT_FALSE(S.ValueExists("Alpha", "One"));
  EXPECT_EQ(S.ReadInteger("Alpha", "Two", 0), 2);
  // Deleting a missing item, or from a missing section, does nothing and raises nothing.
  S.DeleteKey("Alpha", "Missing");
  S.DeleteKey("Missing", "Two");

  EXPECT_EQ(S.ReadInteger("Beta", "Three", 0), 3);  // remembered lookup points into Beta
  // Must also forget the remembered lookup, or the read below would reach into the erased section
  // instead of answering the default 0.
  S.EraseSection("beta");
  EXPECT_FALSE(S.SectionExists("Beta"));
  EXPECT_EQ(S.ReadInteger("Beta", "Three", 0), 0);
  S.WriteInteger("Beta", "Three", 33);
  EXPECT_EQ(S.ReadInteger("Beta", "Three", 0), 33);
  EXPECT_EQ(S.ReadInteger("Alpha", "Two", 0), 2);

  S.Clear();
  EXPECT_FALSE(S.SectionExists("Alpha"));
  EXPECT_EQ(Saved(S), (TBytes{0, 0, 0, 0}));
  // Uses the names from before Clear with a new value: reading 22 shows that the lookup finds the
  // new item and nothing left from the old content.
  S.WriteInteger("Alpha", "Two", 22);
  EXPECT_EQ(S.ReadInteger("Alpha", "Two", 0), 22);
}

TEST(DataStorage, AlternatingSectionsKeepTheirItems)
{
  TDataStorage S(false, "");
  // Each call goes to the other section, so a remembered section is wrong every time. Both use the
  // same item names with opposite values, so from index 1 on a lookup in the wrong section shows.
  for (int I = 0; I < 50; ++I) {
    S.WriteInteger("A", "K" + std::to_string(I), I);
    S.WriteInteger("B", "K" + std::to_string(I), -I);
  }
  // Reads backwards and in another case, so the lookups cannot simply follow the order of writing.
  for (int I = 49; I >= 0; --I) {
    EXPECT_EQ(S.ReadInteger("A", "k" + std::to_string(I), 999), I);
    EXPECT_EQ(S.ReadInteger("b", "K" + std::to_string(I), 999), -I);
  }
}

// ---- files --------------------------------------------------------------------------------------------

TEST_F(DataStorageFiles, MissingFileLoadsEmpty)
{
  bool Success = false;
  TDataStorage S(File("none.bin"), false, "", Success);
  EXPECT_TRUE(Success);
  EXPECT_EQ(S.FileName(), File("none.bin"));
  // Both versions come from the items of a loaded file. Without one they stay at 0 and empty.
  EXPECT_EQ(S.DataStorageVersion(), 0);
  EXPECT_EQ(S.CreateVersion(), "");
  TDataStorage Raising(File("none.bin"), false, "");
  // Storages opened with false as the second argument do not create the missing file.
  EXPECT_FALSE(fs::exists(File("none.bin")));
}

TEST_F(DataStorageFiles, EmptyFileFailsTheLoad)
{
  // An empty file is not treated like a missing one: it lacks the four-byte section count, so the
  // load fails.
  MakeFile(File("empty.bin"), {});
  bool Success = true;
  TDataStorage S(File("empty.bin"), false, "", Success);
  EXPECT_FALSE(Success);
  EXPECT_THROW(TDataStorage(File("empty.bin"), false, ""), EDataStorageError);
}

TEST_F(DataStorageFiles, UpdateFileWritesTheVersionItems)
{
  const std::string Name = File("store.bin");
  {
    // There is no call to UpdateFile: with true as the second argument, the destructor at the end
    // of the block writes the file.
    TDataStorage S(Name, true, "2.3.1.200");
    S.WriteInteger("Data", "Value", 5);
  }
  const TBytes Bytes = FileContent(Name);
  // The version section comes after the data because it is added only when the file is written.
  // Its integer is the storage format's version, 2, and its text is the version passed to the
  // constructor.
  const TBytes Expected = Concat({U32(2),
                                  Str("Data"),
                                  U32(1),
                                  Str("Value"),
                                  {0x01},
                                  U32(4),
                                  U32(5),
                                  Str("InternalFileVersion"),
                                  U32(2),
                                  Str("Version"),
                                  {0x01},
                                  U32(4),
                                  U32(2),
                                  Str("CreateVersion"),
                                  {0x00},
                                  Str("2.3.1.200")});
  EXPECT_EQ(Bytes, Expected);

  // For a loaded file, CreateVersion answers what the file says, not the constructor's argument.
  TDataStorage Reader(Name, false, "ignored");
  EXPECT_EQ(Reader.DataStorageVersion(), 2);
  EXPECT_EQ(Reader.CreateVersion(), "2.3.1.200");
  EXPECT_EQ(Reader.ReadInteger("Data", "Value", 0), 5);
}

TEST_F(DataStorageFiles, WriterDoesNotReadTheOldFile)
{
  const std::string Name = File("store.bin");
  {
    TDataStorage S(Name, true, "1");
    S.WriteInteger("Old", "Value", 1);
  }
  {
    bool Success = false;
    TDataStorage S(Name, true, "2", Success);
    EXPECT_TRUE(Success);
    EXPECT_FALSE(S.SectionExists("Old"));
    // Still 0, although the file on disk has version items: a storage opened for writing starts
    // empty, and its save replaces the old content completely.
    EXPECT_EQ(S.DataStorageVersion(), 0);
    S.WriteInteger("New", "Value", 2);
  }
  TDataStorage Reader(Name, false, "");
  EXPECT_FALSE(Reader.SectionExists("Old"));
  EXPECT_EQ(Reader.ReadInteger("New", "Value", 0), 2);
  EXPECT_EQ(Reader.CreateVersion(), "2");
}

TEST_F(DataStorageFiles, ReaderWritesOnlyOnRequest)
{
  const std::string Name = File("store.bin");
  {
    TDataStorage S(Name, true, "1");
    S.WriteInteger("A", "V", 1);
  }
  const TBytes Before = FileContent(Name);
  {
    TDataStorage Reader(Name, false, "9");
    // Changes memory only. With false as the second argument the destructor does not save, so the
    // file must stay the same byte for byte.
    Reader.WriteInteger("A", "V", 2);
  }
  EXPECT_EQ(FileContent(Name), Before);
  {
    TDataStorage Reader(Name, false, "9");
    Reader.WriteInteger("A", "V", 3);
    Reader.UpdateFile();
  }
  TDataStorage Check(Name, false, "");
  EXPECT_EQ(Check.ReadInteger("A", "V", 0), 3);
  // The update stamps the file with the version of the storage that wrote it, so the "1" from the
  // first writer is replaced.
  EXPECT_EQ(Check.CreateVersion(), "9");
}

TEST_F(DataStorageFiles, UpdateFileWithoutFileNameOnlyAddsTheVersionItems)
{
  TDataStorage S(false, "7.0");
  S.UpdateFile();
  EXPECT_EQ(S.ReadInteger("InternalFileVersion", "Version", 0), 2);
  EXPECT_EQ(S.ReadString("InternalFileVersion", "CreateVersion", ""), "7.0");
  EXPECT_TRUE(fs::is_empty(Dir()));
}

TEST_F(DataStorageFiles, FailedUpdateLeavesTheOldFile)
{
  // A name of 250 characters exists, but the temporary name beside it is too long for the folder.
  const std::string Name = File(std::string(250, 'n'));
  // Four zero bytes are a valid empty storage, so the constructor below loads it. The stream is a
  // temporary, closed at the end of this statement and thus before the file is read.
  std::ofstream(Name, std::ios::binary).write("\0\0\0\0", 4);
  TDataStorage S(Name, false, "1");
  S.WriteInteger("A", "V", 1);
  EXPECT_THROW(S.UpdateFile(), EFCreateError);
  EXPECT_EQ(FileContent(Name), (TBytes{0, 0, 0, 0}));
  // Only the old file is in the folder: the failed update left no temporary file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
}

TEST_F(DataStorageFiles, AnUpdateTooLargeToLoadLeavesTheOldFile)
{
  const std::string Name = File("store.bin");
  MakeFile(Name, {0, 0, 0, 0});
  TDataStorage S(Name, true, "test");
  // With the version section written by the update, one section more than a load takes.
  for (int I = 0; I < MaxStoredCount; ++I)
    S.WriteBool("S" + std::to_string(I), "K", true);
  // The loop fills the storage up to the limit, and the version section is the one too many. The
  // save is refused before the old file is replaced.
  EXPECT_THROW(S.UpdateFile(), EDataStorageError);
  EXPECT_EQ(FileContent(Name), (TBytes{0, 0, 0, 0}));
  // This storage was opened for writing, so its destructor saves once more. Emptied, it is within
  // the limit again. The check of the old file has to come before that, as the final save replaces
  // it.
  S.Clear();
}

TEST_F(DataStorageFiles, UpdateLeavesNoTemporaryFiles)
{
  const std::string Name = File("store.bin");
  for (int I = 0; I < 3; ++I) {
    // The first round starts without a file; the later ones load and replace the one written
    // before, so replacing an existing file is covered too.
    TDataStorage S(Name, false, "1");
    S.WriteInteger("A", "V", I);
    S.UpdateFile();
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir()), fs::directory_iterator()), 1);
  TDataStorage Check(Name, false, "");
  EXPECT_EQ(Check.ReadInteger("A", "V", -1), 2);
}

TEST_F(DataStorageFiles, DestructorDoesNotThrowWhenTheFileCannotBeWritten)
{
  // The folders in this name are not created, neither here nor by the storage, so each attempt to
  // write must fail.
  const std::string Name = File("missing/folder/store.bin");
  {
    TDataStorage S(Name, true, "1");
    S.WriteInteger("A", "V", 1);
    EXPECT_THROW(S.UpdateFile(), EFCreateError);
  }  // the destructor tries again and reports on stderr
  EXPECT_FALSE(fs::exists(Name));
}

TEST_F(DataStorageFiles, ErrorListsLiveWithTheStorage)
{
  TDataStorage S(false, "");
  S.RefrigErrors().Add("R22");
  S.RefrigErrors().Add("R12");
  S.RefrigErrors().Add("R22");
  // The list is sorted and drops duplicates: of three additions two entries remain, and R12 comes
  // before the R22 that was added first.
  ASSERT_EQ(S.RefrigErrors().Count(), 2);
  EXPECT_EQ(S.RefrigErrors()[0], "R12");
  // Code that is handed a const storage can still record load errors, and they arrive in the same
  // list that the owner sees.
  const TDataStorage& Reader = S;
  Reader.LoadErrors().Add("Key X not usable");
  EXPECT_EQ(S.LoadErrors().Count(), 1);
}

TEST_F(DataStorageFiles, SaveToText)
{
  TDataStorage S(false, "");
  FillAllTypes(S);
  const std::string Name = File("dump.ini");
  // Old content in the target file: its section must be gone afterwards, so the export replaces
  // the file and does not merge into it.
  MakeFile(Name, TBytes{'[', 'O', 'l', 'd', ']', '\r', '\n'});
  S.SaveToText(Name);
  TIniFile Ini(Name);
  EXPECT_FALSE(Ini.SectionExists("Old"));
  // Dates count days from 1899-12-30, so 45352 is 2024-03-01, and the fraction .75 is 18:00. The
  // single's bytes 00 00 00 3F are 0x3F000000, which is 0.5. List entries with a space or comma
  // are quoted, and plain binary data has only a fixed text in its place.
  struct
  {
    const char* Section;
    const char* Key;
    const char* Text;
  } const Cases[] = {
    {"Main", "Name", "Vanne é €"},
    {"Main", "Count", "-7"},
    {"Main", "Active", "1"},
    {"Main", "Kv", "0.1"},
    {"Dates", "Day", "2024-03-01"},
    {"Dates", "Hour", "12:00:00"},
    {"Dates", "Stamp", "2024-03-01 18:00:00"},
    {"Blobs", "Raw", "Binary value"},
    {"Blobs", "Ext", "1.5"},
    {"Blobs", "Single", "0.5"},
    {"Blobs", "List", "\"a b\",\"c,d\",e"},
    {"Arrays", "Coef_0", "1"},
    {"Arrays", "Coef_1", "2.5"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(Ini.ReadString(C.Section, C.Key, "?"), C.Text) << C.Key;
  TStringList Sections;
  Ini.ReadSections(Sections);
  // The sections appear in the order of their first write, as in the binary form.
  ASSERT_EQ(Sections.Count(), 4);
  EXPECT_EQ(Sections[0], "Main");
  EXPECT_EQ(Sections[3], "Arrays");
}

}  // namespace

}  // namespace trellisor
