/*
 * Runs the hierarchy's JSON export end to end and compares the bytes it leaves on disk with golden
 * documents, with a document built in memory and with literal text. SaveHierarchy is driven
 * through a fixture whose Save returns the raw file, so line ends and escapes stay visible;
 * parsing those bytes then gives the structural checks. TJSONFileWriter is also driven directly,
 * in the order Begin, Member, End, Commit, and the file is read only after Commit. The fixture's
 * exports share one hierarchy and one context, whose list of long identifiers grows from save to
 * save, so the tests that look at it clear it first.
 */
#include "hierarchy/exports/JsonExport.h"

#include "hierarchy/tests/ExportFixtures.h"

#include "platform/FileBytes.h"
#include "platform/tests/FailingFileCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

#include <map>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using nlohmann::ordered_json;

// The keys each kind of object may hold, in the order they must appear; an object's kind is the
// key of the array it stands in.
const std::map<std::string, std::vector<std::string>> KeyOrders = {
  {"", {"FunctionGroups", "Families", "FunctionCategories"}},
  {"FunctionGroups", {"ID", "Name", "Functions"}},
  {"Functions", {"ID", "Name", "FunctionCode", "FunctionCategory", "Families", "CompleteProducts"}},
  {"Families", {"ID", "Name", "CompleteProducts"}},
  {"CompleteProducts", {"ID", "Name", "FamilyID", "Products", "PartsPrograms"}},
  {"PartsPrograms", {"ID", "Name", "Parts"}},
  {"Parts", {"ID", "Name", "Products"}},
  {"Products", {"CodeNumber"}},
  {"FunctionCategories", {"ID", "Name"}},
};

// Every object's keys in its kind's order, every array of objects, every leaf a string.
void ExpectDocumentShape(const ordered_json& Value, const std::string& Kind, const std::string& Path)
{
  if (Value.is_object()) {
    // A kind without an entry makes at() throw, so a new array of objects in the export needs its
    // own line in KeyOrders.
    const std::vector<std::string>& Order = KeyOrders.at(Kind);
    // Next only moves forward, so keys may be missing but not swapped. A complete product with ID,
    // Name, Products passes, skipping FamilyID; with Name before ID, the search for ID starts at
    // Name, runs off the end and fails.
    std::size_t Next = 0;
    for (const auto& [Key, Item] : Value.items()) {
      while (Next < Order.size() && Order[Next] != Key)
        ++Next;
      // A failed ASSERT returns from this call only: the callers go on with the siblings, so one
      // run can report several bad objects.
      ASSERT_LT(Next, Order.size()) << Path << ": key " << Key << " unknown or out of order";
      if (Item.is_array())
        for (std::size_t I = 0; I < Item.size(); ++I) {
          // Checked before descending, so only the root can reach the failure at the end of the
          // function.
          ASSERT_TRUE(Item[I].is_object()) << Path << "." << Key;
          ExpectDocumentShape(Item[I], Key, Path + "." + Key + "[" + std::to_string(I) + "]");
        }
      else
        EXPECT_TRUE(Item.is_string()) << Path << "." << Key << " is " << Item.type_name();
    }
    return;
  }
  ADD_FAILURE() << Path << " is not an object";
}

class JsonExportTest : public ::testing::Test
{
protected:
  std::string Save(bool IncludeCC, bool FamilyInTree)
  {
    // Each call writes to the same path, so a test that saves twice must keep the returned bytes
    // if it needs both.
    SaveHierarchy(FData.Hierarchy(), FOut.File("out.json"), IncludeCC, FamilyInTree);
    return ReadFileBytes(FOut.File("out.json"));
  }

  static ordered_json Golden(const std::string& Name) { return ordered_json::parse(GoldenBytes(Name)); }

  // The order of the members matters: FData is built from FFolder, so FFolder must come first. The
  // exports go to a folder of their own, apart from the data.
  TTempFolder FFolder;
  TExportHierarchy FData{FFolder};
  TTempFolder FOut;
};

TEST_F(JsonExportTest, BothLayoutsMatchTheirGoldenDocumentsKeyOrderIncluded)
{
  const std::pair<bool, std::string> Cases[] = {{true, "hierarchy_FamiliesInTree.json"},
                                                {false, "hierarchy_FamiliesBeside.json"}};
  for (const auto& [FamilyInTree, Name] : Cases) {
    // Parsing drops blanks and line ends, so this test is blind to the layout, which the next one
    // checks.
    const ordered_json Written = ordered_json::parse(Save(true, FamilyInTree));
    // ordered_json compares objects key by key in order, so a reordered key fails here.
    EXPECT_EQ(Written, Golden(Name)) << Name << "\n" << Written.dump(2);
  }
}

TEST_F(JsonExportTest, TheFileIsIndentedAsciiWithCRLFAndEveryLeafAString)
{
  for (const bool FamilyInTree : {true, false}) {
    const std::string Bytes = Save(true, FamilyInTree);
    ExpectExportFileShape(Bytes);
    for (const char C : Bytes)
      ASSERT_LT(static_cast<unsigned char>(C), 0x80u) << "a character outside ASCII reached the file";
    // The 25 bytes are the brace, CR and LF, four blanks, the quoted key of 16 characters, the
    // colon and a blank.
    EXPECT_EQ(Bytes.substr(0, 25), "{\r\n    \"FunctionGroups\": ");
    // Four blanks per level: an object in the top array stands at 8, its members at 12.
    EXPECT_NE(Bytes.find("\r\n        {\r\n            \"ID\": \"FuncGroup_ValvesAndLineComp\""), std::string::npos);
    // The doubled backslashes look for the escape as text in the file: lower-case hex digits, not
    // the characters themselves.
    EXPECT_NE(Bytes.find("\"K\\u00fchler \\u03a9 3\""), std::string::npos);
    ExpectDocumentShape(ordered_json::parse(Bytes), "", "root");
  }
}

TEST_F(JsonExportTest, TheCompressorGroupOnlyWithIncludeCC)
{
  const ordered_json Doc = ordered_json::parse(Save(false, true));
  std::vector<std::string> Groups;
  for (const auto& Group : Doc["FunctionGroups"])
    Groups.push_back(Group["ID"]);
  EXPECT_EQ(Groups, (std::vector<std::string>{"FuncGroup_ValvesAndLineComp", "FuncGroup_ElectronicControls",
                                              "FuncGroup_SensorsAndSwitches"}));
}

TEST_F(JsonExportTest, ACompleteProgramBesideANumberProgramGivesProductsThenOneProgram)
{
  // "Solo 3" has a complete part and a number program: its complete code numbers, then the program
  // without counter. "Uno 1" has only complete rows: all its code numbers and no programs.
  const ordered_json Doc = ordered_json::parse(Save(false, true));
  // The path needs FamilyInTree true, which puts the families inside their function. Products are
  // picked by position, so a change to the fixture's functions or families can move them.
  const ordered_json& Families = Doc["FunctionGroups"][0]["Functions"][0]["Families"];
  const ordered_json& Solo = Families[2]["CompleteProducts"][0];
  EXPECT_EQ(Solo["Products"], ordered_json::parse(R"([{"CodeNumber": "1000101"}])"));
  // Asserted, not expected, because the next line reads element 0.
  ASSERT_EQ(Solo["PartsPrograms"].size(), 1u);
  EXPECT_EQ(Solo["PartsPrograms"][0]["Name"], "Solo 3.Parts program");
  const ordered_json& Uno = Doc["FunctionGroups"][0]["Functions"][1]["Families"][0]["CompleteProducts"][0];
  EXPECT_FALSE(Uno.contains("PartsPrograms"));
  EXPECT_EQ(Uno["Products"].size(), 2u);
}

TEST_F(JsonExportTest, EachExportRecordsItsLongIdentifiersAgainButNotTheFamilyReference)
{
  TFunctionHierarchy& H = FData.Hierarchy();
  TFunction& Solenoid = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(100));
  auto Product =
    MakeProduct("Solo 3 sold under a name that is long enough", "Solo family with a name long enough to count", {"9"});
  // The product goes to the function before the move below, which gives it to the hierarchy and
  // leaves Product unusable.
  Solenoid.AddComponent(*Product, 0);
  H.SimpleComponents().push_back(std::move(Product));
  TStringList& LongIDs = FData.Context().LongIDs();
  LongIDs.Clear();

  Save(false, false);
  // An identifier is a prefix and the words of the name, capitalised and joined without blanks.
  // The order counts too: the family stands before the product. A reference that was recorded as
  // well would add a third entry.
  const std::vector<std::string> Once = {"Family_SoloFamilyWithANameLongEnoughToCount",
                                         "ComplProd_Solo3SoldUnderANameThatIsLongEnough"};
  EXPECT_EQ(std::vector<std::string>(LongIDs.begin(), LongIDs.end()), Once);
  // Not cleared in between: an export neither empties the list nor drops duplicates, so 2 and 2
  // make 4.
  Save(false, false);
  EXPECT_EQ(LongIDs.Count(), 4);
}

TEST(JsonExportEmpty, BeforeTheIntakeGroupsHaveNoFunctionsAndTheCategoriesAreThere)
{
  TTempFolder Folder;
  THierarchyContext Context;
  // No intake runs on this hierarchy, so whatever the document holds comes from its construction
  // alone.
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  SaveHierarchy(Hierarchy, Folder.File("empty.json"), true, false);
  const ordered_json Doc = ordered_json::parse(ReadFileBytes(Folder.File("empty.json")));
  ASSERT_EQ(Doc["FunctionGroups"].size(), 4u);
  for (const auto& Group : Doc["FunctionGroups"])
    EXPECT_EQ(Group["Functions"], ordered_json::array());
  // With FamilyInTree false the families have an array at the root, which is written even when it
  // is empty.
  EXPECT_EQ(Doc["Families"], ordered_json::array());
  ASSERT_EQ(Doc["FunctionCategories"].size(), 16u);
  EXPECT_EQ(Doc["FunctionCategories"][0], ordered_json::parse(R"({"ID": "FuncCat_ControlValve",
                                                                   "Name": "Control and regulating valves"})"));
}

TEST(JsonExportText, TextThatIsNotUtf8IsReplacedNotFatal)
{
  ordered_json Doc = ordered_json::object();
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the B
  // would become part of the number. The byte FC is never valid in UTF-8, and the library's
  // default dump would throw on it.
  Doc["Name"] = std::string("A\xFC"
                            "B");
  EXPECT_EQ(FormatHierarchyDocument(Doc), "{\r\n    \"Name\": \"A\\ufffdB\"\r\n}\r\n");
}

// The texts the escaping must get right: quotes and backslashes, every kind of control character,
// DEL, characters of two, three and four bytes, and bytes that are not well-formed UTF-8.
const std::string TrickyTexts[] = {
  "",
  "plain /slash",
  "\"quoted\" \\back\\",
  std::string("\b\t\n\f\r\x01\x1F\x7F", 8),
  std::string("nul\0inside", 10),
  "K\u00fchler \u03a9 \u20ac \U0001F600",
  "\xFC lone Windows-1252 byte",
  "cut short \xE2\x82",
  "\xE0\x80 overlong, \xED\xA0\x80 surrogate, \xF4\x90\x80\x80 too high, \xC0\xAF, \xFF\xFE",
  "\xE2\x82"
  "A \xF0\x9F\x98",
};

TEST_F(JsonExportTest, TheStreamedFileEqualsTheDocumentFormattedWholeOnTrickyTexts)
{
  TFunctionHierarchy& H = FData.Hierarchy();
  TFunction& Solenoid = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(100));
  for (std::size_t I = 0; I < std::size(TrickyTexts); ++I) {
    // Code numbers of their own: without any, a product lists none ("Products": []).
    std::vector<std::string> CodeNumbers;
    // Products at even positions get two code numbers, the others none, so filled and empty lists
    // are both exported. The "#" keeps the first number from being empty and the index keeps the
    // second distinct: position 0 gives "#" and "80".
    if (I % 2 == 0)
      CodeNumbers = {TrickyTexts[I] + "#", "8" + std::to_string(I)};
    auto Product =
      MakeProduct("Tricky " + std::to_string(I) + " " + TrickyTexts[I], "Fam " + TrickyTexts[I], CodeNumbers);
    Solenoid.AddComponent(*Product, 100);
    H.SimpleComponents().push_back(std::move(Product));
  }
  // Sorted once before the loop, so both forms walk the same order in all four combinations.
  H.ACFunctions().SortFamilies();

  for (const bool IncludeCC : {true, false})
    for (const bool FamilyInTree : {true, false}) {
      // The whole form records into a list of its own and the streamed one into the context's, so
      // the two can be compared entry by entry.
      TStringList WholeLongIDs;
      const std::string Whole =
        FormatHierarchyDocument(THierarchyJSON(H, WholeLongIDs, FamilyInTree).Document(IncludeCC));
      TStringList& LongIDs = FData.Context().LongIDs();
      LongIDs.Clear();
      const std::string Streamed = Save(IncludeCC, FamilyInTree);
      EXPECT_EQ(Streamed, Whole) << "IncludeCC " << IncludeCC << ", FamilyInTree " << FamilyInTree;
      EXPECT_EQ(std::vector<std::string>(LongIDs.begin(), LongIDs.end()),
                std::vector<std::string>(WholeLongIDs.begin(), WholeLongIDs.end()));
      // Equality would also hold if both forms lost the non-ASCII text alike.
      EXPECT_NE(Streamed.find("\\u00fc"), std::string::npos);
    }
}

TEST(JsonExportWriter, EveryShortByteSequenceIsEscapedAsTheDocumentDumpEscapesIt)
{
  // Every string of up to three bytes drawn from the bytes where the escaping changes its rule.
  const unsigned char Bytes[] = {0x00, 0x01, 0x08, 0x09, 0x0A, 0x0C, 0x0D, 0x1F, 0x20, '"',  '/',  '\\',
                                 'A',  0x7E, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                 0xDF, 0xE0, 0xE1, 0xED, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xFF};
  std::vector<std::string> Texts(std::begin(TrickyTexts), std::end(TrickyTexts));
  // The loops below stop at three bytes, so complete four-byte characters have to be added here,
  // among them the lowest and the highest.
  Texts.push_back("\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\xF3\xBF\xBF\xBF");
  // 34 bytes give 34 + 1156 + 39304 = 40494 strings. Among them are the edges of the continuation
  // ranges, since UTF-8 narrows the second byte after E0, ED, F0 and F4.
  for (const unsigned char A : Bytes) {
    // The count constructor makes a string of one character even for the zero byte, which a C
    // string would lose.
    Texts.emplace_back(1, static_cast<char>(A));
    for (const unsigned char B : Bytes) {
      Texts.push_back({static_cast<char>(A), static_cast<char>(B)});
      for (const unsigned char C : Bytes)
        Texts.push_back({static_cast<char>(A), static_cast<char>(B), static_cast<char>(C)});
    }
  }

  TTempFolder Folder;
  ordered_json Whole = ordered_json::object();
  // Whole must get no further key while Items is in use: ordered_json keeps its members in a
  // vector, and growing it would leave the reference dangling.
  ordered_json& Items = Whole["Items"] = ordered_json::array();
  TJSONFileWriter Out(Folder.File("texts.json"));
  Out.BeginObject();
  Out.BeginArray("Items");
  for (const std::string& Text : Texts) {
    Items.push_back(ordered_json{{"Text", Text}});
    Out.BeginObject();
    Out.Member("Text", Text);
    Out.EndObject();
  }
  Out.EndArray();
  Out.EndObject();
  Out.Commit();

  const std::string Expected = FormatHierarchyDocument(Whole);
  const std::string Written = ReadFileBytes(Folder.File("texts.json"));
  // Must stop the test on a difference: std::mismatch below takes no end for the second range and
  // would read past a shorter one.
  ASSERT_EQ(Written.size(), Expected.size());
  // Compared as a bool so that a failure prints a position instead of both documents, which are
  // megabytes long.
  EXPECT_TRUE(Written == Expected) << "first difference at byte "
                                   << std::mismatch(Written.begin(), Written.end(), Expected.begin()).first -
                                        Written.begin();
}

// Served between the blocks of a large document, before the file is in place.
TEST(JsonExportWriter, ServedAfterEachBlockBeforeTheFileIsInPlace)
{
  TTempFolder Folder;
  const std::string Name = Folder.File("served.json");
  int Served = 0;
  // The callback holds Name and Served by reference, so both are declared before the writer and
  // outlive it.
  TJSONFileWriter Out(Name, [&] {
    EXPECT_FALSE(FileExists(Name));
    ++Served;
  });
  Out.BeginObject();
  Out.BeginArray("Items");
  for (int I = 0; I < 10000; ++I) {
    Out.BeginObject();
    Out.Member("Text", std::string(40, 'x'));
    Out.EndObject();
  }
  Out.EndArray();
  Out.EndObject();
  Out.Commit();
  // Once per whole block but the last, which Commit writes.
  const std::uintmax_t Size = std::filesystem::file_size(Name);
  // Makes sure the document spans many blocks; with a small one the bounds below would hold
  // without any call.
  EXPECT_GT(Size, 10000u * 70);
  // An item takes 11 + 64 + 12 = 87 bytes, the file 870028, and 870028 / 65536 gives 13, so 12 or
  // 13 calls pass.
  EXPECT_GE(Served, static_cast<int>(Size / 65536) - 1);
  EXPECT_LE(Served, static_cast<int>(Size / 65536));
}

TEST(JsonExportWriter, EmptyContainersNestingAndEscapesAsWritten)
{
  TTempFolder Folder;
  TJSONFileWriter Out(Folder.File("small.json"));
  Out.BeginObject();
  Out.Member("Name", "A\xFC"
                     "B");
  // Nothing is written between the two calls, so the brackets must close on the same line, as must
  // the braces of the empty object below.
  Out.BeginArray("Empty");
  Out.EndArray();
  Out.BeginArray("Items");
  Out.BeginObject();
  Out.EndObject();
  Out.BeginObject();
  // Eleven bytes. The four-byte character, U+1F600, becomes a surrogate pair: less 0x10000 it is
  // F600, whose upper ten bits give d83d and lower ten de00. DEL is escaped, the slash is not.
  Out.Member("K", std::string("\xC3\xA9\xF0\x9F\x98\x80\x7F\x01\t\"/", 11));
  Out.EndObject();
  Out.EndArray();
  Out.EndObject();
  Out.Commit();
  EXPECT_EQ(ReadFileBytes(Folder.File("small.json")),
            "{\r\n"
            "    \"Name\": \"A\\ufffdB\",\r\n"
            "    \"Empty\": [],\r\n"
            "    \"Items\": [\r\n"
            "        {},\r\n"
            "        {\r\n"
            "            \"K\": \"\\u00e9\\ud83d\\ude00\\u007f\\u0001\\t\\\"/\"\r\n"
            "        }\r\n"
            "    ]\r\n"
            "}\r\n");
}

TEST(JsonExportFile, AFailedSaveIsReportedAndASaveReplacesTheFile)
{
  TTempFolder Folder;
  THierarchyContext Context;
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  // The folder "missing" does not exist: a save does not create it but raises.
  EXPECT_THROW(SaveHierarchy(Hierarchy, Folder.File("missing/out.json"), false, true), EFCreateError);
  WriteFileBytes(Folder.File("out.json"), "old");
  SaveHierarchy(Hierarchy, Folder.File("out.json"), false, true);
  EXPECT_NE(ReadFileBytes(Folder.File("out.json")), "old");
}

TEST(JsonExportFile, ASaveWhoseRenameFailsLeavesTheOldFile)
{
  TTempFolder Folder;
  THierarchyContext Context;
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  // A folder for the output alone, so that the count of its entries at the end sees nothing else.
  TTempFolder Out;
  const std::string Name = Out.File("out.json");
  WriteFileBytes(Name, "old");
  try {
    // Declared inside the try block, so it is gone before the file is read back below. EACCES is
    // where "Permission denied" in the expected message comes from.
    const TFailingFileCall Fault(TFileCall::Rename, 1, EACCES, true);
    SaveHierarchy(Hierarchy, Name, false, true);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    EXPECT_EQ(std::string(E.what()),
              "Cannot rename the new file to \"" + Name + "\". Permission denied. The old file is left as it was.");
  }
  EXPECT_EQ(ReadFileBytes(Name), "old");
  // One entry, the old file: the new file that could not be renamed must not stay behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Out.Path()), std::filesystem::directory_iterator()), 1);
}

}  // namespace

}  // namespace trellisor
