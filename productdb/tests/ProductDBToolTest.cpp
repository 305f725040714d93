#include "ProductDBTool.h"

#include "PerformanceDBFixture.h"

#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace
{

struct TToolRun
{
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

TToolRun RunTool(const std::vector<std::string>& Args, const std::string& Input = "")
{
  std::istringstream In(Input);
  std::ostringstream Out;
  std::ostringstream Err;
  TToolRun Run;
  Run.ExitCode = RunProductDBTool(Args, In, Out, Err);
  Run.Out = Out.str();
  Run.Err = Err.str();
  ResetPerformanceDB();
  return Run;
}

// The lines of one section of the dump: those after Heading up to the next line without indent.
std::vector<std::string> Section(const std::string& Dump, const std::string& Heading)
{
  std::vector<std::string> Lines;
  std::istringstream Text(Dump);
  bool Inside = false;
  for (std::string Line; std::getline(Text, Line);)
  {
    if (Line == Heading)
      Inside = true;
    else if (Inside && Line.compare(0, 2, "  ") == 0)
      Lines.push_back(Line.substr(2));
    else
      Inside = false;
  }
  return Lines;
}

} // namespace

TEST(ProductDBTool, DumpShowsTheRowsPerTableAndTheClassesPerFunctionCode)
{
  TTempFolder Folder;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, RawKeyA);
  const TToolRun Run = RunTool({"dump", File, "--key", RawKeyA});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Run.Err, "");
  EXPECT_EQ(Run.Out.find(RawKeyA), std::string::npos);

  std::vector<std::string> Tables;
  for (const auto& [Table, Rows] : FixtureTableRows())
    Tables.push_back(Table + " " + std::to_string(Rows));
  std::vector<std::string> Shown = Section(Run.Out, "Rows per table:");
  std::sort(Shown.begin(), Shown.end());
  EXPECT_EQ(Shown, Tables);

  std::vector<std::string> Classes;
  for (const auto& Cells : ReadCSV(TEST_DATA_DIR "PerformanceDBFixtureClasses.csv"))
    Classes.push_back(Cells.at(0) + " " + Cells.at(1) + " made " + Cells.at(2) + " listed " + Cells.at(3));
  EXPECT_EQ(Section(Run.Out, "Classes per function code:"), Classes);
  EXPECT_TRUE(Section(Run.Out, "Notes:").empty());
}

TEST(ProductDBTool, DumpReadsAKeyFromStandardInput)
{
  TTempFolder Folder;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, RawKeyA);
  const TToolRun Run = RunTool({"dump", File, "--key", "-"}, RawKeyA + "\r\n");
  EXPECT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_NE(Run.Out.find("  0302 TZJValve made 1 listed 1\n"), std::string::npos) << Run.Out;
}

TEST(ProductDBTool, DumpFailsOnAWrongKeyAMissingFileOrAMissingTable)
{
  TTempFolder Folder;
  const std::string Enciphered = Folder.File("Enciphered.db3");
  const std::string Dropped = Folder.File("Dropped.db3");
  BuildFixture(Enciphered, RawKeyA);
  BuildFixture(Dropped, "", "drop table TableFilters;");

  TToolRun Run = RunTool({"dump", Enciphered, "--key", RawKeyB});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Out, "");
  EXPECT_NE(Run.Err.find(Enciphered), std::string::npos) << Run.Err;
  EXPECT_EQ(Run.Err.find(RawKeyB), std::string::npos) << Run.Err;

  Run = RunTool({"dump", Folder.File("None.db3")});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Err.find("None.db3"), std::string::npos) << Run.Err;

  Run = RunTool({"dump", Dropped});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_NE(Run.Err.find("\"TableFilters\""), std::string::npos) << Run.Err;
}

TEST(ProductDBTool, AWrongCommandLineShowsTheUsage)
{
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{}, {"list"}, {"dump"}, {"dump", "a.db3", "b.db3"}, {"dump", "a.db3", "--key"},
        {"dump", "a.db3", "--password", "x"}})
  {
    const TToolRun Run = RunTool(Args);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_NE(Run.Err.find("productdb_tool dump FILE [--key KEY]"), std::string::npos) << Run.Err;
  }
}
