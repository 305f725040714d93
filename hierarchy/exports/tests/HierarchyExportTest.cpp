/*
 * These tests save the hierarchy tree and single nodes as CSV files in temporary folders and
 * compare the bytes with golden files, hand-made text or lists built whole in memory. A tree gives
 * three files that belong together, and a node gives one. Many tests make a write or a rename
 * fail, through a folder in the way, a file size limit or an injected error, and then check that
 * the old files and the error message agree. After such a save the folder is listed as well, so
 * that a forgotten temporary file fails the test.
 */
#include "hierarchy/exports/HierarchyExport.h"

#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/tests/ExportFixtures.h"

#include "platform/FileBytes.h"
#include "platform/tests/FailingFileCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// Lists one level of the folder, subfolders and names with a leading dot included, so a leftover
// temporary file shows up. The names are copied into a set, so the comparison does not depend on
// directory order and a caller may delete files while it loops over the result.
std::set<std::string> FolderContent(const fs::path& Folder)
{
  std::set<std::string> Names;
  for (const auto& Entry : fs::directory_iterator(Folder))
    Names.insert(Entry.path().filename().string());
  return Names;
}

// FData is built from FFolder and must be declared after it. FTree comes after FData and so is
// destroyed first, because its nodes refer to texts of the hierarchy. FOut is a second folder,
// which keeps the database file out of the folder listings.
class HierarchyExportTest : public ::testing::Test
{
protected:
  // Runs after the members are made. With both switches on, the tree has compressor nodes and
  // parts programs, the form the golden files hold.
  HierarchyExportTest() { FTree.BuildTree(FData.Hierarchy(), {.IncludeCC = true, .ShowPartsProgram = true}); }

  // Gives the first node in index order with that caption, whatever its type. A missing caption
  // marks the test as failed but does not stop it; index 0 lets the caller go on with an existing
  // node.
  int FindNode(const std::string& Caption) const
  {
    for (int I = 0; I < FTree.Count(); ++I)
      if (FTree.Items(I).Caption() == Caption)
        return I;
    ADD_FAILURE() << "no node " << Caption;
    return 0;
  }

  TTempFolder FFolder;
  TExportHierarchy FData{FFolder};
  THierarchyTree FTree;
  TTempFolder FOut;
};

TEST_F(HierarchyExportTest, TreeFilesMatchTheGoldenFiles)
{
  SaveTreeFiles(FTree, FOut.File("out.csv"));
  for (const char* Suffix : {"_CodeNumRelations.csv", "_NodeRelations.csv", "_Nodes.csv"}) {
    const std::string Bytes = ReadFileBytes(FOut.File(std::string("out") + Suffix));
    EXPECT_EQ(Bytes, GoldenBytes(std::string("tree") + Suffix)) << Suffix;
    ExpectExportFileShape(Bytes);
  }
  // The chosen name itself is not written.
  EXPECT_EQ(FolderContent(FOut.Path()),
            (std::set<std::string>{"out_CodeNumRelations.csv", "out_NodeRelations.csv", "out_Nodes.csv"}));
}

TEST_F(HierarchyExportTest, CodeNumberLeavesGoOnlyToTheCodeNumberRelations)
{
  // The 54 nodes of this tree split into 17 code-number leaves and 37 numbered nodes. The line
  // counts equal these numbers, so none of the three files has a header line.
  const TTreeExportLines Lines = TreeExportLines(FTree);
  EXPECT_EQ(Lines.CodeNumRelations.Count(), 17);
  EXPECT_EQ(Lines.NodeRelations.Count(), 37);
  EXPECT_EQ(Lines.Nodes.Count(), 37);
  // Leaves have the node number -1, so that text in a relation line would mean that a leaf got in.
  for (const std::string& Line : Lines.NodeRelations)
    EXPECT_EQ(Line.find("-1"), std::string::npos) << Line;
  // The first node is a root: its own number is 1 and its parent is written as 0.
  EXPECT_EQ(Lines.NodeRelations[0], "1;0");
}

TEST_F(HierarchyExportTest, NodeExportsMatchTheGoldenFiles)
{
  // The second string serves twice, as the name of the golden file and as the name of the file
  // written to FOut.
  const std::pair<std::string, std::string> Cases[] = {{"Duo 5", "node_Duo5.csv"},
                                                       {"Electronic controls", "node_ElectronicControls.csv"}};
  for (const auto& [Caption, Golden] : Cases) {
    TStringList LongIDs;
    // This overload takes lines that are already built. The overload that walks the tree while it
    // writes is compared with it in a later test.
    SaveNodeExport(ExportNodeLines(FTree, FindNode(Caption), LongIDs), FOut.File(Golden));
    const std::string Bytes = ReadFileBytes(FOut.File(Golden));
    EXPECT_EQ(Bytes, GoldenBytes(Golden)) << Caption;
    ExpectExportFileShape(Bytes);
  }
}

TEST_F(HierarchyExportTest, NodeExportOfACodeNumberIsTheHeaderAndOneProductLine)
{
  // A code number has no name of its own, so its caption fills both the ID and the Name column.
  // Unlike the tree files, a node export starts with a header.
  TStringList LongIDs;
  const TStringList Lines = ExportNodeLines(FTree, FindNode("4000101"), LongIDs);
  EXPECT_EQ(std::vector<std::string>(Lines.begin(), Lines.end()),
            (std::vector<std::string>{"Type;ID;Name", "Product;4000101;4000101"}));
}

TEST_F(HierarchyExportTest, EmptyTreeWritesThreeEmptyFiles)
{
  // With no header in the tree files, a tree without nodes has nothing to write, not even a line
  // end.
  SaveTreeFiles(THierarchyTree(), FOut.File("empty"));
  for (const char* Name : {"empty_CodeNumRelations.csv", "empty_NodeRelations.csv", "empty_Nodes.csv"})
    EXPECT_EQ(ReadFileBytes(FOut.File(Name)), "") << Name;
}

TEST(TreeExportFileNames, TheExtensionOfTheNameIsReplaced)
{
  // A dot in a folder name is not an extension, and of two extensions the last one goes. A name
  // that is nothing but an extension leaves an empty base, where std::filesystem would take ".csv"
  // as the stem.
  const std::pair<std::string, std::string> Cases[] = {
    {"out.csv", "out"},
    {"out", "out"},
    {"/data/run.2/out", "/data/run.2/out"},
    {"/data/run.2/out.tar.csv", "/data/run.2/out.tar"},
    {"/data/.csv", "/data/"},
  };
  for (const auto& [Name, Base] : Cases)
    EXPECT_EQ(TreeExportFileNames(Name), (std::vector<std::string>{Base + "_CodeNumRelations.csv",
                                                                   Base + "_NodeRelations.csv", Base + "_Nodes.csv"}))
      << Name;
}

TEST(FilesToOverwrite, ListsTheFilesASaveWouldReplace)
{
  // First no file exists and the list is empty. Then out.csv and the node file exist, and only the
  // node file is listed, because the chosen name is just the base of the three real names.
  TTempFolder Folder;
  const std::vector<std::string> Names = TreeExportFileNames(Folder.File("out.csv"));
  EXPECT_TRUE(FilesToOverwrite(Names).empty());
  WriteFileBytes(Folder.File("out.csv"), "chosen, never written");
  WriteFileBytes(Names[2], "old nodes");
  EXPECT_EQ(FilesToOverwrite(Names), std::vector<std::string>{Names[2]});
}

TEST(CSVRecord, SeparatorsQuotesAndLineBreaksCannotBreakARecord)
{
  struct TCase
  {
    std::vector<std::string> Fields;
    std::string Record;
  };
  // A semicolon or a quote puts the field in quotes, and quotes inside are doubled. A comma needs
  // none, as it is not the separator. CR and LF each become one space, so "two\r\nlines" gets two
  // spaces and the record stays on one line.
  const TCase Cases[] = {
    {{"12", "Solo 3"}, "12;Solo 3"},
    {{"12", ""}, "12;"},
    {{"12", "A;B"}, "12;\"A;B\""},
    {{"12", "KC \"Pro\""}, "12;\"KC \"\"Pro\"\"\""},
    {{"12", "two\r\nlines"}, "12;two  lines"},
    {{"12", "a\nb\rc"}, "12;a b c"},
    {{"Product", "x;y", "x;y"}, "Product;\"x;y\";\"x;y\""},
    {{"12", "K\u00fchler, 3"}, "12;K\u00fchler, 3"},
    // A lone empty field is two quotes, so that it reads back as one field.
    {{""}, "\"\""},
    {{"Solo 3"}, "Solo 3"},
  };
  for (const TCase& Case : Cases) {
    // The length of a braced list is fixed where it is written, so each field count needs its own
    // call. The last branch reads exactly three fields; a case with four would need another
    // branch.
    std::string Record;
    if (Case.Fields.size() == 1)
      Record = CSVRecord({Case.Fields[0]});
    else if (Case.Fields.size() == 2)
      Record = CSVRecord({Case.Fields[0], Case.Fields[1]});
    else
      Record = CSVRecord({Case.Fields[0], Case.Fields[1], Case.Fields[2]});
    EXPECT_EQ(Record, Case.Record);
  }
}

TEST(ExportFileBytes, WindowsCodePageWithCRLFAfterEveryLine)
{
  TStringList Lines;
  Lines.Add("K\u00fchler \u03a9");
  Lines.Add("");
  Lines.Add("end");
  // The u-umlaut becomes the single byte FC, and the omega, which Windows-1252 lacks, becomes a
  // question mark. The hex escape ends at "h" because that is no hex digit; a letter from a to f
  // there would be read as part of it. The empty line still gets its CRLF.
  EXPECT_EQ(ExportFileBytes(Lines), "K\xFChler ?\r\n\r\nend\r\n");
  EXPECT_EQ(ExportFileBytes(TStringList()), "");
}

TEST(WriteExportFiles, AFailureOnTheLastFileLeavesEveryOldFile)
{
  TTempFolder Folder;
  const std::vector<std::string> Names = TreeExportFileNames(Folder.File("out.csv"));
  WriteFileBytes(Names[0], "old code numbers\r\n");
  WriteFileBytes(Names[1], "old relations\r\n");
  // A folder in the place of the third file makes its replacement fail after the others were done.
  fs::create_directory(Names[2]);
  // A folder with an entry cannot be deleted by a plain remove, so it stays in the way even if the
  // target is deleted before the rename.
  fs::create_directory(fs::path(Names[2]) / "keep");

  // By the time the third file fails, the first two already have their new content, so the checks
  // below hold only if the old content is put back.
  EXPECT_THROW(WriteExportFiles({{Names[0], "new 1\r\n"}, {Names[1], "new 2\r\n"}, {Names[2], "new 3\r\n"}}),
               EFCreateError);
  EXPECT_EQ(ReadFileBytes(Names[0]), "old code numbers\r\n");
  EXPECT_EQ(ReadFileBytes(Names[1]), "old relations\r\n");
  EXPECT_TRUE(fs::is_directory(Names[2]));
  // The listing equals the names from before the call: no temporary file and no saved old content
  // is left.
  EXPECT_EQ(FolderContent(Folder.Path()),
            (std::set<std::string>{"out_CodeNumRelations.csv", "out_NodeRelations.csv", "out_Nodes.csv"}));
}

TEST(WriteExportFiles, AFailureNamesTheChosenFileAndCreatesNothing)
{
  TTempFolder Folder;
  // The parent folder does not exist, so not even a temporary file can be made beside the target.
  const std::string Missing = Folder.File("no such folder/out_Nodes.csv");
  WriteFileBytes(Folder.File("a.csv"), "old a\r\n");
  try {
    WriteExportFiles({{Folder.File("a.csv"), "new a\r\n"}, {Missing, "new b\r\n"}});
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    // rfind with start 0 can match only at the front, which makes this a starts-with test. The
    // system's reason follows the checked part and is left open. The name must be the one the
    // caller chose, not that of a temporary file.
    EXPECT_EQ(std::string(E.what()).rfind("Cannot create file \"" + Missing + "\".", 0), 0u) << E.what();
  }
  EXPECT_EQ(ReadFileBytes(Folder.File("a.csv")), "old a\r\n");
  EXPECT_EQ(FolderContent(Folder.Path()), std::set<std::string>{"a.csv"});
}

TEST(WriteExportFiles, ReplacesEveryFileKeepsItsPermissionsAndLeavesNothingBehind)
{
  TTempFolder Folder;
  const std::string A = Folder.File("a.csv");
  const std::string B = Folder.File("b.csv");
  WriteFileBytes(A, "old a\r\n");
  // Mode 0640 differs from the 0600 of a mkstemp file and from the 0644 that the usual umask
  // gives, so it survives only if it is carried over to the new file.
  fs::permissions(A, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  // One file exists and the other is new, so a single call covers both replacing and creating.
  WriteExportFiles({{A, "new a\r\n"}, {B, "new b\r\n"}});
  EXPECT_EQ(ReadFileBytes(A), "new a\r\n");
  EXPECT_EQ(ReadFileBytes(B), "new b\r\n");
  EXPECT_EQ(fs::status(A).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(FolderContent(Folder.Path()), (std::set<std::string>{"a.csv", "b.csv"}));
}

// ---- streamed writing against the lines built whole ---------------------------------------------------

TEST_F(HierarchyExportTest, StreamedTreeFilesAreTheBytesOfTheLinesBuiltWhole)
{
  const TTreeExportLines Lines = TreeExportLines(FTree);
  SaveTreeFiles(FTree, FOut.File("out.csv"));
  const std::vector<std::string> Names = TreeExportFileNames(FOut.File("out.csv"));
  // The order has to be that of TreeExportFileNames, since the loop pairs names and lists by
  // index.
  const TStringList* const Whole[] = {&Lines.CodeNumRelations, &Lines.NodeRelations, &Lines.Nodes};
  for (std::size_t I = 0; I < Names.size(); ++I)
    EXPECT_EQ(ReadFileBytes(Names[I]), ExportFileBytes(*Whole[I])) << Names[I];
}

TEST_F(HierarchyExportTest, StreamedNodeExportOfEveryNodeIsTheBytesOfItsLinesBuiltWhole)
{
  // Keeps the loop from passing on a tree that is nearly empty; the fixture gives 54 nodes.
  ASSERT_GT(FTree.Count(), 50);
  for (int Node = 0; Node < FTree.Count(); ++Node) {
    TStringList WholeIDs;
    // Each way of exporting fills its own list of long identifiers, so the streamed walk must
    // record the same ones in the same order, not just write the same bytes.
    TStringList StreamedIDs;
    const std::string Expected = ExportFileBytes(ExportNodeLines(FTree, Node, WholeIDs));
    // Every turn writes to the same name and so replaces the file of the node before; one file is
    // left at the end.
    SaveNodeExport(FTree, Node, StreamedIDs, FOut.File("node.csv"));
    EXPECT_EQ(ReadFileBytes(FOut.File("node.csv")), Expected) << FTree.Items(Node).Caption();
    EXPECT_EQ(StreamedIDs.Text(), WholeIDs.Text()) << FTree.Items(Node).Caption();
  }
  EXPECT_EQ(FolderContent(FOut.Path()), std::set<std::string>{"node.csv"});
}

TEST_F(HierarchyExportTest, ANodeExportThatFailsOnTheWayLeavesTheOldFile)
{
  const std::string Name = FOut.File("node.csv");
  WriteFileBytes(Name, "old listing\r\n");
  // Count is one past the last index. The std::out_of_range reaches the caller unchanged, and the
  // writer is destroyed on the way without a commit.
  TStringList LongIDs;
  // No such node: the walk fails after the header went to the writer.
  EXPECT_THROW(SaveNodeExport(FTree, FTree.Count(), LongIDs, Name), std::out_of_range);
  EXPECT_EQ(ReadFileBytes(Name), "old listing\r\n");
  EXPECT_EQ(FolderContent(FOut.Path()), std::set<std::string>{"node.csv"});
}

// The file size limit of the process for the test's lifetime; a write beyond it fails with EFBIG
// rather than ending the process.
class TFileSizeLimit
{
public:
  // The signal is ignored before the limit is lowered, because the default action of SIGXFSZ ends
  // the process.
  explicit TFileSizeLimit(rlim_t Bytes)
  {
    ::getrlimit(RLIMIT_FSIZE, &FOld);
    FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit Limit = FOld;
    // Only the soft limit changes. A lowered hard limit could not be raised again without
    // privileges, and the destructor would fail to restore it.
    Limit.rlim_cur = Bytes;
    ::setrlimit(RLIMIT_FSIZE, &Limit);
  }
  // A copy would restore the limit when it is destroyed, while the first object still counts on
  // it.
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;
  ~TFileSizeLimit()
  {
    ::setrlimit(RLIMIT_FSIZE, &FOld);
    // The handler comes back last, after the old limit, so no write meets the low limit with the
    // default action in force.
    std::signal(SIGXFSZ, FOldHandler);
  }

private:
  rlimit FOld{};
  void (*FOldHandler)(int) = SIG_DFL;
};

TEST_F(HierarchyExportTest, TreeFilesThatCannotBeWrittenWholeLeaveEveryOldFile)
{
  const std::vector<std::string> Names = TreeExportFileNames(FOut.File("out.csv"));
  for (const std::string& Name : Names)
    WriteFileBytes(Name, "old\r\n");
  // Only the node file is longer than the limit (540 bytes; the others 201 and 234).
  ASSERT_GT(GoldenBytes("tree_Nodes.csv").size(), 300u);
  // The limit of 300 must lie between the node file and the others. If the fixture grows past it,
  // these assertions stop the test before it checks the wrong file.
  ASSERT_LT(GoldenBytes("tree_NodeRelations.csv").size(), 300u);
  {
    // The limit ends with this block, before the old files are read back.
    const TFileSizeLimit Limit(300);
    try {
      SaveTreeFiles(FTree, FOut.File("out.csv"));
      ADD_FAILURE() << "no error";
    } catch (const EFCreateError& E) {
      // The two smaller files can be written in full, yet they must not replace their old
      // versions, because the set changes as a whole or not at all.
      EXPECT_EQ(std::string(E.what()).rfind("Cannot write file \"" + Names[2] + "\".", 0), 0u) << E.what();
    }
  }
  for (const std::string& Name : Names)
    EXPECT_EQ(ReadFileBytes(Name), "old\r\n") << Name;
  EXPECT_EQ(FolderContent(FOut.Path()),
            (std::set<std::string>{"out_CodeNumRelations.csv", "out_NodeRelations.csv", "out_Nodes.csv"}));
}

// A large file whose write fails while the walk runs: the relation files are made on this thread,
// the node file on a second one. Either way the error names the file and the old set stays.
TEST_F(HierarchyExportTest, ATreeFileThatFailsOnTheWayLeavesEveryOldFile)
{
  // Failing is the index into Names, and into Sizes, of the file that has to break the limit.
  struct TCase
  {
    const char* Name;
    int Products;
    int CodeNumbers;
    std::size_t Failing;
  };
  // Many code numbers make the code-number relations large; many products without them the node file.
  const TCase Cases[] = {{"code numbers", 100, 60, 0}, {"nodes", 6000, 0, 2}};
  const std::vector<std::string> Names = TreeExportFileNames(FOut.File("out.csv"));
  for (const TCase& Case : Cases) {
    // The fixture's folders are one folder: its database is made again for this hierarchy.
    fs::remove(FFolder.File("ACDataDB.db3"));
    TExportHierarchy Data(FFolder);
    // The products are handed over as 10 times a tenth of their number: 100 becomes 10 and 10,
    // 6000 becomes 10 and 600.
    AddManyProducts(Data.Hierarchy(), 10, Case.Products / 10, Case.CodeNumbers);
    THierarchyTree Tree;
    Tree.BuildTree(Data.Hierarchy(), {.IncludeCC = true, .ShowPartsProgram = true});
    const TTreeExportLines Lines = TreeExportLines(Tree);
    // The sizes come from the lists built whole, so the limit follows the data and no byte count
    // has to be kept here.
    const std::size_t Sizes[] = {ExportFileBytes(Lines.CodeNumRelations).size(),
                                 ExportFileBytes(Lines.NodeRelations).size(), ExportFileBytes(Lines.Nodes).size()};
    // The failing file fails at its first block (64 KiB), while the walk runs; the others fit.
    std::size_t Others = 0;
    for (std::size_t I = 0; I < Names.size(); ++I)
      if (I != Case.Failing)
        Others = std::max(Others, Sizes[I]);
    const std::size_t Block = std::size_t{1} << 16;
    // Together these two assertions give the order the test needs: largest other file, then the
    // limit 1000 bytes above it, then one block, then the failing file. With others of at most
    // 20000 bytes the limit would be 21000, and the first write of 65536 bytes breaks it.
    ASSERT_GT(Sizes[Case.Failing], Block) << Case.Name;
    ASSERT_LT(Others + 1000, Block) << Case.Name;
    for (const std::string& Name : Names)
      WriteFileBytes(Name, "old\r\n");
    {
      const TFileSizeLimit Limit(Others + 1000);
      try {
        SaveTreeFiles(Tree, FOut.File("out.csv"));
        ADD_FAILURE() << Case.Name << ": no error";
      } catch (const EFCreateError& E) {
        EXPECT_EQ(std::string(E.what()).rfind("Cannot write file \"" + Names[Case.Failing] + "\".", 0), 0u)
          << Case.Name << ": " << E.what();
      }
    }
    for (const std::string& Name : Names)
      EXPECT_EQ(ReadFileBytes(Name), "old\r\n") << Case.Name << ": " << Name;
    // A leading dot is how these tests recognise a temporary file.
    for (const std::string& Name : FolderContent(FOut.Path()))
      EXPECT_NE(Name.front(), '.') << Case.Name << ": " << Name << " is left";
  }
}

// Each rename of the three, failing once or from then on: the folder holds the old set, or what the
// message says.
TEST_F(HierarchyExportTest, TreeFilesUnderFailingRenamesLeaveTheOldSetOrSayWhatTheyLeft)
{
  const std::vector<std::string> Names = TreeExportFileNames(FOut.File("out.csv"));
  const char* const Suffixes[] = {"_CodeNumRelations.csv", "_NodeRelations.csv", "_Nodes.csv"};
  // Two times two times three gives twelve cases: old files or none, one failure or all from the
  // Nth on, and N from 1 to 3.
  for (const bool HadOld : {true, false})
    for (const bool Repeating : {false, true})
      for (int N = 1; N <= 3; ++N) {
        // Records for each file the content before the save, with nullopt for no file, and the
        // content a successful save would give. The message is judged against these.
        std::vector<TSetFile> Files;
        for (std::size_t I = 0; I < Names.size(); ++I) {
          Files.push_back({Names[I], std::nullopt, GoldenBytes(std::string("tree") + Suffixes[I])});
          // The inner assignment stores the old text in the record and hands the same text to the
          // writer, so both agree: file 1 holds "old 1" and a CRLF.
          if (HadOld)
            WriteFileBytes(Names[I], *(Files.back().Old = "old " + std::to_string(I) + "\r\n"));
        }
        std::string Message;
        try {
          // The fault lives inside the try block, so it is gone before the handler runs and the
          // checks and the cleaning below use working renames.
          const TFailingFileCall Fault(TFileCall::Rename, N, EIO, Repeating);
          SaveTreeFiles(FTree, FOut.File("out.csv"));
          ADD_FAILURE() << "no error";
        } catch (const EFCreateError& E) {
          Message = E.what();
        }
        const std::string Case = std::to_string(N) + (Repeating ? " on" : " once") + (HadOld ? "" : ", new");
        // N counts from 1 and Names from 0. The match also fixes the order: the Nth rename is the
        // one that puts the Nth file in place.
        EXPECT_EQ(Message.rfind("Cannot rename the new file to \"" + Names[static_cast<std::size_t>(N - 1)] + "\".", 0),
                  0u)
          << Case << ": " << Message;
        // After a single failure the way back works, and where no old files existed there is no
        // old content to restore. With old files and renames that keep failing, restoring may fail
        // too, so that case is left to the check of the message.
        if (!Repeating || !HadOld) {
          EXPECT_NE(Message.find(" Every file of the set is left as it was."), std::string::npos) << Case;
        }
        ExpectTheMessageTellsTheTruth(Message, Files);
        // Nothing is left beside the set but the old content the message names.
        for (const std::string& Name : FolderContent(FOut.Path()))
          if (Name.front() == '.') {
            EXPECT_NE(Message.find(FOut.File(Name)), std::string::npos) << Case << ": " << Name;
            // Removed at once, so that the next case does not find it and take it for its own
            // leftover.
            fs::remove(FOut.File(Name));
          }
        // The cases without old files depend on this, as they expect that none of the three names
        // exists.
        for (const std::string& Name : Names)
          fs::remove(Name);
      }
}

TEST_F(HierarchyExportTest, ANodeExportWhoseRenameFailsLeavesTheOldFile)
{
  const std::string Name = FOut.File("node.csv");
  WriteFileBytes(Name, "old listing\r\n");
  TStringList LongIDs;
  try {
    const TFailingFileCall Fault(TFileCall::Rename, 1, EIO, true);
    SaveNodeExport(FTree, 0, LongIDs, Name);
    ADD_FAILURE() << "no error";
  } catch (const EFCreateError& E) {
    // The whole text is compared here, with the system's wording for EIO in the middle. Only one
    // file is involved, so the ending speaks of the old file and not of a set.
    EXPECT_EQ(std::string(E.what()),
              "Cannot rename the new file to \"" + Name + "\". Input/output error. The old file is left as it was.");
  }
  EXPECT_EQ(ReadFileBytes(Name), "old listing\r\n");
  EXPECT_EQ(FolderContent(FOut.Path()), std::set<std::string>{"node.csv"});
}

TEST(TExportFileWriter, LinesSpreadOverManyWritesGiveTheBytesOfTheWholeList)
{
  // Enough lines for several blocks, with characters of two and three bytes that a block may cut.
  TStringList Lines;
  // The tail of 0 to 6 letters varies the line length, so block ends fall at different places
  // within the lines.
  for (int I = 0; I < 20000; ++I)
    Lines.Add(std::to_string(I) + ";K\u00fchler \u20ac" + std::string(static_cast<std::size_t>(I % 7), 'x'));
  TTempFolder Folder;
  TExportFileWriter File(Folder.File("lines.csv"));
  for (const std::string& Line : Lines)
    File.Add(Line);
  EXPECT_FALSE(FileExists(Folder.File("lines.csv"))) << "the file is in place before Commit";
  File.Commit();
  const std::string Bytes = ReadFileBytes(Folder.File("lines.csv"));
  // Three blocks are 196608 bytes, so a file above 200000 bytes needed more than three.
  EXPECT_GT(Bytes.size(), std::size_t{200000});
  EXPECT_EQ(Bytes, ExportFileBytes(Lines));
  // Hand-made: the first line in Windows-1252 (u-umlaut FC, euro sign 80).
  EXPECT_EQ(Bytes.substr(0, 12), "0;K\xFChler \x80\r\n");
}

// A window can be served between the blocks of a large export: once a block (64 KiB) has gone to the
// file, before the file is in place, and the bytes stay those of the whole list.
TEST(TExportFileWriter, ServedAfterEachBlockBeforeTheFileIsInPlace)
{
  TStringList Lines;
  for (int I = 0; I < 20000; ++I)
    Lines.Add(std::to_string(I) + ";" + std::string(40, 'x'));
  TTempFolder Folder;
  const std::string Name = Folder.File("served.csv");
  std::vector<std::uintmax_t> WrittenWhenServed;
  // The callback holds references to Name, Folder and WrittenWhenServed, so all three are declared
  // before the writer and outlive it.
  TExportFileWriter File(Name, [&] {
    EXPECT_FALSE(FileExists(Name));
    std::uintmax_t Written = 0;
    // The target does not exist yet, so the sum is the size of the temporary file alone.
    for (const auto& Entry : std::filesystem::directory_iterator(Folder.Path()))
      Written += Entry.file_size();
    WrittenWhenServed.push_back(Written);
  });
  for (const std::string& Line : Lines)
    File.Add(Line);
  File.Commit();
  const std::string Bytes = ReadFileBytes(Name);
  EXPECT_EQ(Bytes, ExportFileBytes(Lines));
  // About 940 KB: 14 whole blocks, each on the disk when served.
  ASSERT_EQ(WrittenWhenServed.size(), Bytes.size() / 65536);
  // At the first call at least 65536 bytes must be in the file, at the second 131072, and so on; a
  // callback that ran ahead of the write would fall short.
  for (std::size_t I = 0; I < WrittenWhenServed.size(); ++I)
    EXPECT_GE(WrittenWhenServed[I], (I + 1) * 65536) << I;
}

TEST(TExportFileWriter, WithoutCommitTheOldFileStaysAndNothingIsLeft)
{
  TTempFolder Folder;
  WriteFileBytes(Folder.File("a.csv"), "old a\r\n");
  {
    TExportFileWriter File(Folder.File("a.csv"));
    File.Add("new a");
    // Pushes the line out of the buffer, so the destructor at the end of this block has a file
    // with content to discard.
    File.Flush();
  }
  EXPECT_EQ(ReadFileBytes(Folder.File("a.csv")), "old a\r\n");
  EXPECT_EQ(FolderContent(Folder.Path()), std::set<std::string>{"a.csv"});
}

}  // namespace

}  // namespace trellisor
