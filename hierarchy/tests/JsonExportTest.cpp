/*
 * Runs the JSON export over the shared fixture hierarchy and checks the file it leaves, both as
 * raw bytes and as a parsed document. In the fixture class Save writes out.json and hands back its
 * bytes, replacing what the previous call wrote. The tests then compare with golden documents,
 * walk the whole tree against the table of permitted keys, or pick single products by position.
 * The tests outside that class export a hierarchy without an intake, or format a document
 * directly, for empty, badly encoded and failing cases.
 */
#include "hierarchy/JsonExport.h"

#include "hierarchy/tests/ExportFixtures.h"

#include "platform/FileBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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
    // The lookup throws for a kind the table lacks, so objects in an array under a leaf key such
    // as "Name" end the test instead of passing.
    const std::vector<std::string>& Order = KeyOrders.at(Kind);
    // Next only moves forward, which lets keys be absent but not swapped. A complete product with
    // ID, Name and Products stops it at 0, 1 and 3, passing over FamilyID; a Name after Products
    // would run it to 5, the end of the list, and fail.
    std::size_t Next = 0;
    for (const auto& [Key, Item] : Value.items()) {
      while (Next < Order.size() && Order[Next] != Key)
        ++Next;
      // A failed ASSERT leaves only this call of the recursion, so the siblings of a faulty object
      // are still checked.
      ASSERT_LT(Next, Order.size()) << Path << ": key " << Key << " unknown or out of order";
      if (Item.is_array())
        for (std::size_t I = 0; I < Item.size(); ++I) {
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

class JsonExportTest : public ::testing::Test {
protected:
  std::string Save(bool IncludeCC, bool FamilyInTree)
  {
    SaveHierarchy(FData.Hierarchy(), FOut.File("out.json"), IncludeCC, FamilyInTree);
    return ReadFileBytes(FOut.File("out.json"));
  }

  // Golden files are compared after parsing, so their own indentation and line ends do not count;
  // the byte layout has a test of its own.
  static ordered_json Golden(const std::string& Name) { return ordered_json::parse(GoldenBytes(Name)); }

  TTempFolder FFolder;
  // Must stay declared after FFolder: members are made in this order and FData builds its database
  // in that folder. Destruction runs in reverse, so the hierarchy goes before its folder.
  TExportHierarchy FData{FFolder};
  TTempFolder FOut;
};

TEST_F(JsonExportTest, BothLayoutsMatchTheirGoldenDocumentsKeyOrderIncluded)
{
  const std::pair<bool, std::string> Cases[] = {{true, "hierarchy_FamiliesInTree.json"},
                                                {false, "hierarchy_FamiliesBeside.json"}};
  for (const auto& [FamilyInTree, Name] : Cases) {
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
    // One brace, CR LF, four blanks, the quoted key of 16 characters, a colon and a blank make the
    // 25 bytes.
    EXPECT_EQ(Bytes.substr(0, 25), "{\r\n    \"FunctionGroups\": ");
    // Four blanks a level: a group stands at eight, its keys at twelve.
    EXPECT_NE(Bytes.find("\r\n        {\r\n            \"ID\": \"FuncGroup_ValvesAndLineComp\""), std::string::npos);
    // Characters beyond ASCII are written as escapes with lower-case hex digits.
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
  // Families stand sorted by name, not as the fixture added them: Duo, "JOQ + QOZ", Solo, hence
  // index 2 below.
  const ordered_json& Families = Doc["FunctionGroups"][0]["Functions"][0]["Families"];
  const ordered_json& Solo = Families[2]["CompleteProducts"][0];
  EXPECT_EQ(Solo["Products"], ordered_json::parse(R"([{"CodeNumber": "1000101"}])"));
  ASSERT_EQ(Solo["PartsPrograms"].size(), 1u);
  EXPECT_EQ(Solo["PartsPrograms"][0]["Name"], "Solo 3.Parts program");
  const ordered_json& Uno = Doc["FunctionGroups"][0]["Functions"][1]["Families"][0]["CompleteProducts"][0];
  // Absence is asked with contains, because [] on a const document requires the key to exist.
  EXPECT_FALSE(Uno.contains("PartsPrograms"));
  EXPECT_EQ(Uno["Products"].size(), 2u);
}

TEST_F(JsonExportTest, EachExportRecordsItsLongIdentifiersAgainButNotTheFamilyReference)
{
  TFunctionHierarchy& H = FData.Hierarchy();
  TFunction& Solenoid = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(100));
  auto Product = MakeProduct("Solo 3 sold under a name that is long enough", "Solo family with a name long enough to count",
                             {"9"});
  // The function is given a reference, which stays good when the pointer moves into the list
  // below: the product itself does not move.
  Solenoid.AddComponent(*Product, 0);
  H.SimpleComponents().push_back(std::move(Product));
  TStringList& LongIDs = FData.Context().LongIDs();
  // Drops what was recorded before, so the counts below come from the exports alone.
  LongIDs.Clear();

  Save(false, false);
  // One entry for the family and one for the product; the product's reference to its family adds
  // no third.
  const std::vector<std::string> Once = {"Family_SoloFamilyWithANameLongEnoughToCount",
                                         "ComplProd_Solo3SoldUnderANameThatIsLongEnough"};
  EXPECT_EQ(std::vector<std::string>(LongIDs.begin(), LongIDs.end()), Once);
  Save(false, false);
  // The list is neither cleared nor freed of duplicates by an export: two entries from each of two
  // runs.
  EXPECT_EQ(LongIDs.Count(), 4);
}

TEST(JsonExportEmpty, BeforeTheIntakeGroupsHaveNoFunctionsAndTheCategoriesAreThere)
{
  TTempFolder Folder;
  THierarchyContext Context;
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  SaveHierarchy(Hierarchy, Folder.File("empty.json"), true, false);
  const ordered_json Doc = ordered_json::parse(ReadFileBytes(Folder.File("empty.json")));
  // Four groups because IncludeCC is true; with false the compressor group would be left out.
  ASSERT_EQ(Doc["FunctionGroups"].size(), 4u);
  for (const auto& Group : Doc["FunctionGroups"])
    EXPECT_EQ(Group["Functions"], ordered_json::array());
  // The layout with families beside the tree keeps its key even when there is nothing to list.
  EXPECT_EQ(Doc["Families"], ordered_json::array());
  ASSERT_EQ(Doc["FunctionCategories"].size(), 16u);
  EXPECT_EQ(Doc["FunctionCategories"][0], ordered_json::parse(R"({"ID": "FuncCat_ControlValve",
                                                                   "Name": "Control and regulating valves"})"));
}

TEST(JsonExportText, TextThatIsNotUtf8IsReplacedNotFatal)
{
  ordered_json Doc = ordered_json::object();
  // The byte FC cannot occur in UTF-8, so it alone is replaced by U+FFFD, which is then escaped
  // like other non-ASCII text. The literal is split because B is a hex digit and would otherwise
  // be read into the escape.
  Doc["Name"] = std::string("A\xFC" "B");
  EXPECT_EQ(FormatHierarchyDocument(Doc), "{\r\n    \"Name\": \"A\\ufffdB\"\r\n}\r\n");
}

TEST(JsonExportFile, AFailedSaveIsReportedAndASaveReplacesTheFile)
{
  TTempFolder Folder;
  THierarchyContext Context;
  TFunctionHierarchy Hierarchy(Context, Folder.File("ACDataDB.db3"), "", "", "");
  // The export does not create a missing folder; the failure reaches the caller as an exception.
  EXPECT_THROW(SaveHierarchy(Hierarchy, Folder.File("missing/out.json"), false, true), EFCreateError);
  WriteFileBytes(Folder.File("out.json"), "old");
  SaveHierarchy(Hierarchy, Folder.File("out.json"), false, true);
  EXPECT_NE(ReadFileBytes(Folder.File("out.json")), "old");
}

} // namespace
