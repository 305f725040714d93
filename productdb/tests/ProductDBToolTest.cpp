#include "ProductDBTool.h"

#include "PerformanceDBFixture.h"
#include "StagedSet.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/tests/FailingFileCalls.h"
#include "platform/tests/OrdinaryUser.h"
#include "platform/tests/TempFolder.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"
#include "productdb/database/RecordHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <map>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trellisor {

namespace {
// The rows go into the test's catalogue, which the checks read.
TRecordHandler Handler(TPerformanceDB& ACatalogue) { return TRecordHandler(ACatalogue); }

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
  // The tool loads into catalogues of its own: the program's catalogue gets nothing.
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 0);
  return Run;
}

// The lines of one section of the dump: those after Heading up to the next line without indent.
std::vector<std::string> Section(const std::string& Dump, const std::string& Heading)
{
  std::vector<std::string> Lines;
  std::istringstream Text(Dump);
  bool Inside = false;
  for (std::string Line; std::getline(Text, Line);) {
    if (Line == Heading)
      Inside = true;
    else if (Inside && Line.compare(0, 2, "  ") == 0)
      Lines.push_back(Line.substr(2));
    else
      Inside = false;
  }
  return Lines;
}

// A disk that is full for the files whose names start with NameStart: the engine's writes to them fail
// as they fail on a full disk. The file layer it stands on is the engine's default while the object
// lives. Tests fill the disk for a journal, where a growing database first needs room: after a failed
// write to the database itself the engine keeps the file's lock within the process (no matter to the
// tool, which ends), and a later test given a file of the same inode would find it locked.
class TFullDisk
{
public:
  explicit TFullDisk(std::string NameStart) : FNameStart(std::move(NameStart)), FReal(sqlite3_vfs_find(nullptr))
  {
    FLayer = *FReal;
    FLayer.zName = "trellisor-full-disk";
    FLayer.pAppData = this;
    FLayer.xOpen = &Open;
    sqlite3_vfs_register(&FLayer, 1);
  }
  ~TFullDisk()
  {
    sqlite3_vfs_unregister(&FLayer);
    sqlite3_vfs_register(FReal, 1);
  }
  TFullDisk(const TFullDisk&) = delete;
  TFullDisk& operator=(const TFullDisk&) = delete;

private:
  static int Open(sqlite3_vfs* Layer, const char* Name, sqlite3_file* File, int Flags, int* OutFlags)
  {
    auto* Self = static_cast<TFullDisk*>(Layer->pAppData);
    const int Rc = Self->FReal->xOpen(Self->FReal, Name, File, Flags, OutFlags);
    if (Rc == SQLITE_OK && Name != nullptr && File->pMethods != nullptr &&
        std::filesystem::path(Name).filename().string().rfind(Self->FNameStart, 0) == 0) {
      Self->FMethods = *File->pMethods;
      Self->FMethods.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
      File->pMethods = &Self->FMethods;
    }
    return Rc;
  }

  std::string FNameStart;
  sqlite3_vfs* FReal;
  sqlite3_vfs FLayer;
  sqlite3_io_methods FMethods = {};
};

// A database of another content at File, as a user's old file: its bytes.
std::string OldDatabase(const std::string& File)
{
  BuildDatabase(File, "create table Old (Id integer); insert into Old values (1);");
  return ReadFileBytes(File);
}

// Every file under Folder, hidden ones included, by its path below Folder, with its bytes.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& Folder)
{
  std::map<std::string, std::string> Files;
  for (const auto& Entry : std::filesystem::recursive_directory_iterator(Folder))
    Files[std::filesystem::relative(Entry.path(), Folder).string()] =
      Entry.is_regular_file() ? ReadFileBytes(Entry.path().string()) : "(folder)";
  return Files;
}

}  // namespace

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

// The engine answers a wrong password as it answers bytes that are no database; a file that starts as
// a plain database does is damaged, or given a password it does not need.
TEST(ProductDBTool, ADamagedFileIsSaidToBeDamagedAndAPasswordBlamedOnlyBesideIt)
{
  TTempFolder Folder;
  const std::string Plain = Folder.File("Plain.db3");
  const std::string Enciphered = Folder.File("Enciphered.db3");
  const std::string Truncated = Folder.File("Truncated.db3");
  const std::string Noise = Folder.File("Noise.db3");
  BuildFixture(Plain);
  BuildFixture(Enciphered, RawKeyA);
  const std::string Whole = ReadFileBytes(Plain);
  WriteFileBytes(Truncated, Whole.substr(0, Whole.size() / 3));
  WriteFileBytes(Noise, std::string(Whole.size(), '\x5A'));

  struct TCase
  {
    std::string File;
    std::string Key;
    std::string Said;
  };
  for (const TCase& Case :
       std::vector<TCase>{{Truncated, "", " is damaged"},
                          {Noise, "", " is damaged or needs a password"},
                          {Noise, RawKeyA, " is damaged or needs another password"},
                          {Enciphered, "", " is damaged or needs a password"},
                          {Enciphered, RawKeyB, " is damaged or needs another password"},
                          {Plain, RawKeyA, " is damaged, or is not enciphered and opens without a password"}}) {
    for (const std::string Command : {"dump", "create"}) {
      const std::vector<std::string> Args =
        Command == "dump" ? std::vector<std::string>{"dump", Case.File, "--key", Case.Key}
                          : std::vector<std::string>{"create", "--from-db", Case.File, "--out", Folder.File("Out.db3"),
                                                     "--key",  Case.Key};
      const TToolRun Run = RunTool(Args);
      EXPECT_EQ(Run.ExitCode, 1);
      EXPECT_EQ(Run.Err, "productdb_tool: \"" + Case.File + "\"" + Case.Said + "\n") << Command;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(Folder.File("Out.db3")));
}

// An empty file reads as a database without tables: it is said to be empty.
TEST(ProductDBTool, AnEmptyDatabaseIsSaidToBeEmpty)
{
  TTempFolder Folder;
  const std::string Empty = Folder.File("Empty.db3");
  const std::string NoTables = Folder.File("NoTables.db3");
  WriteFileBytes(Empty, "");
  BuildDatabase(NoTables, "pragma user_version = 3;");
  for (const std::string& File : {Empty, NoTables})
    for (const std::string Command : {"dump", "create"}) {
      const TToolRun Run = RunTool(
        Command == "dump" ? std::vector<std::string>{"dump", File}
                          : std::vector<std::string>{"create", "--from-db", File, "--out", Folder.File("Out.db3")});
      EXPECT_EQ(Run.ExitCode, 1);
      EXPECT_EQ(Run.Err, "productdb_tool: \"" + File + "\" is empty: it holds no tables\n") << Command;
    }
}

TEST(ProductDBTool, AWrongCommandLineShowsTheUsage)
{
  for (const std::vector<std::string>& Args : {std::vector<std::string>{},
                                               {"list"},
                                               {"dump"},
                                               {"dump", "a.db3", "b.db3"},
                                               {"dump", "a.db3", "--key"},
                                               {"dump", "a.db3", "--password", "x"}}) {
    const TToolRun Run = RunTool(Args);
    EXPECT_EQ(Run.ExitCode, 2);
    EXPECT_NE(Run.Err.find("productdb_tool dump FILE [--key KEY]"), std::string::npos) << Run.Err;
  }
}

namespace {

// Table name to rows, from the dump's section.
std::map<std::string, std::string> RowsShown(const std::string& Dump)
{
  std::map<std::string, std::string> Rows;
  for (const std::string& Line : Section(Dump, "Rows per table:"))
    Rows[Line.substr(0, Line.find(' '))] = Line.substr(Line.find(' ') + 1);
  return Rows;
}

std::string Count(const std::string& File, const std::string& Sql)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  TSQLiteStatement Select(Db.Handle(), Sql);
  return Select.Step() ? std::string(Select.ColumnText(0)) : std::string();
}

}  // namespace

TEST(ProductDBTool, CreateWritesTheSampleCatalogueSoThatItDumpsAlike)
{
  TTempFolder Folder;
  const std::string Sample = Folder.File("Sample.db3");
  const std::string Made = Folder.File("Made.db3");
  const std::string Again = Folder.File("Again.db3");
  BuildDatabase(Sample, ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql"));
  // An old database at the target is replaced.
  OldDatabase(Made);

  const TToolRun Create = RunTool({"create", "--from-db", Sample, "--out", Made});
  ASSERT_EQ(Create.ExitCode, 0) << Create.Err;
  EXPECT_EQ(Create.Out, "Written: " + Made + "\n");
  ASSERT_EQ(RunTool({"create", "--from-db", Made, "--out", Again}).ExitCode, 0);

  // The dumps differ in the file's name alone.
  const TToolRun Before = RunTool({"dump", Sample});
  const TToolRun After = RunTool({"dump", Made});
  ASSERT_EQ(After.ExitCode, 0) << After.Err;
  const auto WithoutFileLine = [](const std::string& Dump) { return Dump.substr(Dump.find('\n')); };
  EXPECT_EQ(WithoutFileLine(After.Out), WithoutFileLine(Before.Out));
  EXPECT_TRUE(Section(After.Out, "Notes:").empty());
  EXPECT_EQ(RowsShown(After.Out).at("Default_DTSat_EU"), "30");
  // Written again, the catalogue dumps the same.
  const TToolRun Last = RunTool({"dump", Again});
  EXPECT_EQ(Section(Last.Out, "Rows per table:"), Section(After.Out, "Rows per table:"));
  EXPECT_EQ(Section(Last.Out, "Classes per function code:"), Section(After.Out, "Classes per function code:"));

  EXPECT_EQ(Count(Made, "pragma user_version"), "0");
  // A function without selection defaults of its own gets the built-in ones written.
  const std::string Fewer = Folder.File("Fewer.db3");
  BuildDatabase(Fewer, ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql") +
                         "delete from Default_velocities_EU where FunctionCode <> '100';");
  ASSERT_EQ(RunTool({"create", "--from-db", Fewer, "--out", Again}).ExitCode, 0);
  EXPECT_EQ(Count(Again, "select count(*) from Default_velocities_EU"), "30");
  EXPECT_EQ(Count(Again, "select Suction from Default_velocities_EU where FunctionCode = '2000'"),
            Count(Made, "select Suction from Default_velocities_EU where FunctionCode = '2000'"));
  // An upper temperature limit that reads as 1000 (none) is written as NULL again.
  for (const char* Table : {"TableValves", "TableFilters", "TableSightGlass", "TableSafetyValve"}) {
    const std::string Nulls = std::string("select count(*) from ") + Table + " where MaxT is null";
    EXPECT_EQ(Count(Made, Nulls), Count(Sample, Nulls)) << Table;
  }
}

TEST(ProductDBTool, CreateFailsWithoutTouchingTheTarget)
{
  TTempFolder Folder;
  const std::string Enciphered = Folder.File("Enciphered.db3");
  const std::string Target = Folder.File("Target.db3");
  BuildFixture(Enciphered, RawKeyA);
  const std::string Old = OldDatabase(Target);

  TToolRun Run = RunTool({"create", "--from-db", Enciphered, "--out", Target, "--key", RawKeyB});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(ReadFileBytes(Target), Old);
  Run = RunTool({"create", "--from-db", Folder.File("None.db3"), "--out", Target});
  EXPECT_EQ(Run.ExitCode, 1);
  Run = RunTool({"create", "--out", Target});
  EXPECT_EQ(Run.ExitCode, 2);
  // Only the target is left in the folder: no temporary file stays behind.
  int Files = 0;
  for ([[maybe_unused]] const auto& Entry : std::filesystem::directory_iterator(Folder.File("")))
    ++Files;
  EXPECT_EQ(Files, 2);

  // With the key, the enciphered catalogue is written out plain.
  Run = RunTool({"create", "--from-db", Enciphered, "--out", Target, "--key", RawKeyA});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  EXPECT_EQ(Count(Target, "select count(*) from TableValves"), IntToStr(FixtureTableRows().at("TableValves")));
}

TEST(ProductDBTool, GenerateScalesEveryDatabaseButTheSharedTypes)
{
  TTempFolder Folder;
  std::filesystem::create_directories(Folder.File("from"));
  const char* const Databases[] = {"ACDataDB",      "CCPerformanceDB", "ELDataDB",    "GDDataDB",
                                   "PerformanceDB", "SSDataDB",        "SSProductsDB"};
  for (const std::string Name : Databases)
    BuildDatabase(Folder.File("from/" + Name + ".db3"), ReadFileBytes(SAMPLE_DATA_DIR + Name + ".sql"));
  const std::string Out = Folder.File("out");

  const TToolRun Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", Folder.File("from")});
  ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
  std::string Expected;
  for (const std::string Name : Databases)
    Expected += (Name == "SSProductsDB" ? "Copied: " : "Scaled: ") + Out + "/" + Name + ".db3\n";
  EXPECT_EQ(Run.Out, Expected);
  const auto Twice = [&](const std::string& Name, const std::string& Table) {
    const std::string Select = "select count(*) from " + Table;
    EXPECT_EQ(Count(Out + "/" + Name, Select), IntToStr(2 * std::stoi(Count(Folder.File("from/" + Name), Select))))
      << Name << " " << Table;
  };
  Twice("PerformanceDB.db3", "TableValves");
  Twice("CCPerformanceDB.db3", "Compressors");
  Twice("ACDataDB.db3", "cfSolenoidDiaphragm");
  Twice("ELDataDB.db3", "CaseController_CodeNumbers");
  Twice("SSDataDB.db3", "TemperatureSensorNTC_CodeNumbers");
  Twice("GDDataDB.db3", "GasDetector_CodeNumbers");
  EXPECT_EQ(Count(Out + "/SSProductsDB.db3", "select count(*) from SSProductTypes"), "10");
  EXPECT_EQ(RunTool({"dump", Out + "/PerformanceDB.db3"}).ExitCode, 0);
  // Nothing half-made is left beside the databases.
  int Files = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(Out))
    Files += Entry.path().extension() == ".db3" ? 1 : 100;
  EXPECT_EQ(Files, 7);

  EXPECT_EQ(RunTool({"generate", "--scale", "0", "--out", Out}).ExitCode, 2);
  EXPECT_EQ(RunTool({"generate", "--scale", "2", "--out", Out, "--from", Folder.File("none")}).ExitCode, 1);
}

TEST(ProductDBTool, CreateOnAFullDiskNamesTheUsersFileAndLeavesItAsItWas)
{
  TTempFolder Folder;
  const std::string Source = Folder.File("Source.db3");
  const std::string Target = Folder.File("Target.db3");
  BuildFixture(Source);
  OldDatabase(Target);
  const auto Before = FilesUnder(Folder.Path());

  TToolRun Run;
  {
    TFullDisk Disk("Target.db3-journal");
    Run = RunTool({"create", "--from-db", Source, "--out", Target});
  }
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err,
            "productdb_tool: \"" + Target + "\" cannot be written: the disk is full; the file is left as it was\n");
  // Nothing made aside (the new file, its journal) stays.
  EXPECT_EQ(FilesUnder(Folder.Path()), Before);
}

namespace {

const char* const SampleDatabases[] = {"ACDataDB",      "CCPerformanceDB", "ELDataDB",    "GDDataDB",
                                       "PerformanceDB", "SSDataDB",        "SSProductsDB"};

// The sample data set in Folder/from, built from its scripts; ExtraSQL runs on the database it names.
std::string SampleSet(const TTempFolder& Folder, const std::map<std::string, std::string>& ExtraSQL = {})
{
  std::filesystem::create_directories(Folder.File("from"));
  for (const std::string Name : SampleDatabases) {
    const auto Extra = ExtraSQL.find(Name);
    BuildDatabase(Folder.File("from/" + Name + ".db3"),
                  ReadFileBytes(SAMPLE_DATA_DIR + Name + ".sql") + (Extra != ExtraSQL.end() ? Extra->second : ""));
  }
  return Folder.File("from");
}

// Folder/out holding what generate makes of From at scale 1, as a user's old set.
std::string OldSet(const TTempFolder& Folder, const std::string& From)
{
  const std::string Out = Folder.File("out");
  EXPECT_EQ(RunTool({"generate", "--scale", "1", "--out", Out, "--from", From}).ExitCode, 0);
  return Out;
}

std::uintmax_t SetBytes(const std::string& From)
{
  std::uintmax_t Bytes = 0;
  for (const std::string Name : SampleDatabases)
    Bytes += std::filesystem::file_size(From + "/" + Name + ".db3");
  return Bytes;
}

}  // namespace

// A full disk half-way through: the folder keeps the set it held, and nothing made aside stays.
TEST(ProductDBTool, GenerateOnAFullDiskLeavesTheOldSetWhole)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = OldSet(Folder, From);
  const auto Before = FilesUnder(Folder.Path());

  TToolRun Run;
  {
    // After "ACDataDB.db3" to "GDDataDB.db3", which are scaled first.
    TFullDisk Disk("PerformanceDB.db3-journal");
    Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
  }
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "productdb_tool: \"" + Out + "/PerformanceDB.db3\" cannot be written: the disk is full; \"" + Out +
                       "\" is left as it was\n");
  EXPECT_EQ(Run.Out, "");
  EXPECT_EQ(FilesUnder(Folder.Path()), Before);

  // Where there was no folder, none is left.
  const std::string New = Folder.File("new/out");
  {
    TFullDisk Disk("ACDataDB.db3-journal");
    EXPECT_EQ(RunTool({"generate", "--scale", "2", "--out", New, "--from", From}).ExitCode, 1);
  }
  EXPECT_FALSE(std::filesystem::exists(Folder.File("new")));
}

// A set that cannot fit into the free space is refused before anything is written.
TEST(ProductDBTool, GenerateRefusesAScaleTheFreeSpaceCannotHold)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out/set");
  const std::uintmax_t Bytes = SetBytes(From);
  struct TCase
  {
    int Scale;
    std::uintmax_t Free;
    bool Refused;
  };
  // The sample set made 100 times its size takes about 7.8 times its bytes.
  for (const TCase& Case : {TCase{2, Bytes, true}, TCase{100, 5 * Bytes, true}, TCase{2, 4 * Bytes, false}}) {
    std::istringstream In;
    std::ostringstream Said;
    std::ostringstream Err;
    std::string Asked;
    const TToolSystem System{[&](const std::string& Path) {
      Asked = Path;
      return Case.Free;
    }};
    const int ExitCode = RunProductDBTool({"generate", "--scale", IntToStr(Case.Scale), "--out", Out, "--from", From},
                                          In, Said, Err, System);
    EXPECT_EQ(Asked, Out);
    EXPECT_EQ(ExitCode, Case.Refused ? 1 : 0) << Case.Scale << " " << Err.str();
    EXPECT_EQ(std::filesystem::exists(Folder.File("out")), !Case.Refused) << Case.Scale;
    if (Case.Refused) {
      EXPECT_EQ(Err.str().rfind("productdb_tool: scale " + IntToStr(Case.Scale) + " needs about ", 0), 0u) << Err.str();
      EXPECT_NE(Err.str().find(" are free: nothing was written\n"), std::string::npos) << Err.str();
    }
    std::filesystem::remove_all(Folder.File("out"));
  }
}

// The free space asked for is at least what the set takes, the engine's journal included, and at most
// twice that.
TEST(ProductDBTool, GenerateAsksForAtMostTwiceTheSpaceTheSetTakes)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out");
  for (const int Scale : {2, 10, 50}) {
    ASSERT_EQ(RunTool({"generate", "--scale", IntToStr(Scale), "--out", Out, "--from", From}).ExitCode, 0);
    const std::uintmax_t Taken = SetBytes(Out);
    std::filesystem::remove_all(Out);
    for (const auto& [Free, Refused] : {std::pair{Taken - 1, true}, std::pair{2 * Taken, false}}) {
      std::istringstream In;
      std::ostringstream Said;
      std::ostringstream Err;
      const TToolSystem System{[Free = Free](const std::string&) { return Free; }};
      EXPECT_EQ(
        RunProductDBTool({"generate", "--scale", IntToStr(Scale), "--out", Out, "--from", From}, In, Said, Err, System),
        Refused ? 1 : 0)
        << "scale " << Scale << ", " << Free << " bytes free, " << Taken << " taken: " << Err.str();
      std::filesystem::remove_all(Out);
    }
  }
}

// A long run announces each database as it begins it, on the error stream; a short one says nothing
// there. The output stream gives the results alone either way.
TEST(ProductDBTool, GenerateAnnouncesEachDatabaseOnLongRuns)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out");
  for (const int Scale : {2, 100}) {
    const TToolRun Run = RunTool({"generate", "--scale", IntToStr(Scale), "--out", Out, "--from", From});
    ASSERT_EQ(Run.ExitCode, 0) << Run.Err;
    std::string Announced;
    std::string Results;
    const std::size_t Count = std::size(SampleDatabases);
    for (std::size_t I = 0; I < Count; ++I) {
      const std::string Made = Out + "/" + SampleDatabases[I] + ".db3";
      Announced += "productdb_tool generate: making \"" + Made + "\" (" + std::to_string(I + 1) + " of " +
                   std::to_string(Count) + ")\n";
      Results += (std::string(SampleDatabases[I]) == "SSProductsDB" ? "Copied: " : "Scaled: ") + Made + "\n";
    }
    EXPECT_EQ(Run.Err, Scale >= 100 ? Announced : "") << Scale;
    EXPECT_EQ(Run.Out, Results) << Scale;
    std::filesystem::remove_all(Out);
  }
}

// Within a database of many rows, generate tells each tenth made, once, as the scaling reaches it; a
// database of fewer rows says nothing.
TEST(ProductDBTool, GenerateTellsEachTenthOfALargeDatabaseMade)
{
  std::ostringstream Err;
  const auto Progress = GenerateProgress(Err, "/out/PerformanceDB.db3");
  const std::int64_t ToMake = 3 * GenerateProgressRows;
  for (std::int64_t Made = 0; Made <= ToMake; Made += ToMake / 40)
    Progress(Made, ToMake);
  std::string Expected;
  for (int Percent = 10; Percent <= 90; Percent += 10)
    Expected += "productdb_tool generate: \"/out/PerformanceDB.db3\" " + std::to_string(Percent) + " % made\n";
  EXPECT_EQ(Err.str(), Expected);

  // A copy that makes more than a tenth at once tells every tenth it passed.
  std::ostringstream Jumped;
  GenerateProgress(Jumped, "x")(ToMake / 2, ToMake);
  const std::string JumpedLines = Jumped.str();
  EXPECT_EQ(std::count(JumpedLines.begin(), JumpedLines.end(), '\n'), 5);

  std::ostringstream Small;
  const auto Quiet = GenerateProgress(Small, "/out/ACDataDB.db3");
  for (std::int64_t Made = 0; Made < GenerateProgressRows; Made += 1000)
    Quiet(Made, GenerateProgressRows - 1);
  EXPECT_EQ(Small.str(), "");
}

// A source the generator cannot read is named, and the folder is left as it was.
TEST(ProductDBTool, GenerateNamesTheSourceItCannotRead)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder, {{"CCPerformanceDB", "drop table Compressors;"}});
  const std::string Out = Folder.File("out");
  WriteFileBytes(From + "/ELDataDB.db3", std::string(4096, '\x5A'));

  TToolRun Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "productdb_tool: \"" + From +
                       "/CCPerformanceDB.db3\": There is no table "
                       "\"Compressors\"; \"" +
                       Out + "\" is left as it was\n");
  EXPECT_FALSE(std::filesystem::exists(Out));

  std::filesystem::remove(From + "/CCPerformanceDB.db3");
  Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "productdb_tool: \"" + From +
                       "/ELDataDB.db3\" is damaged, or enciphered: generate reads "
                       "databases without a password; \"" +
                       Out + "\" is left as it was\n");
  EXPECT_FALSE(std::filesystem::exists(Out));
}

TEST(ProductDBTool, CreateFromTheFileSetWritesItsProducts)
{
  TTempFolder Folder;
  const std::string Made = Folder.File("Made.db3");
  const std::string FileSet = Folder.File("ComponentData");
  {
    // A file set of a solenoid valve, a filter drier and a filter, written by the file set's writer.
    TFreshCatalogue Catalogue;
    TValveRow Valve;
    Valve.StdFields = {"Snap 6", "Snap", "0100", "", ""};
    Valve.ValveParam = {0, 0.9, 0, 0, 0};
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Valve), rhTaken);
    AddFilterAndDrier(*Catalogue);
    std::filesystem::create_directories(FileSet);
    TStringList Written;
    ASSERT_TRUE(Catalogue->SaveDatabaseToCSV(FileSet, Written));
  }

  const TToolRun Create = RunTool({"create", "--from-csv", FileSet, "--out", Made});
  ASSERT_EQ(Create.ExitCode, 0) << Create.Err;
  EXPECT_EQ(Count(Made, "select count(*) from TableValves"), "1");
  EXPECT_EQ(Count(Made, "select k1 || ' ' || k2 || ' ' || DPMin from TableFilters where ProductId = 'Dry 16'"),
            "41.0 1700.0 0.022");
  EXPECT_EQ(Count(Made, "select Mesh from TableFilters where ProductId = 'Sift 16'"), "150.0");
  const TToolRun After = RunTool({"dump", Made});
  ASSERT_EQ(After.ExitCode, 0) << After.Err;
  const std::vector<std::string> Classes = Section(After.Out, "Classes per function code:");
  EXPECT_EQ(Classes.size(), 3u) << After.Out;

  EXPECT_EQ(RunTool({"create", "--from-csv", Folder.File("Empty"), "--out", Made}).ExitCode, 1);
  EXPECT_EQ(RunTool({"create", "--from-csv", FileSet, "--from-db", Made, "--out", Made}).ExitCode, 2);
}

// The whole sample catalogue saved as a file set and written into a database from it: the database
// loads with every product as the sample database gave it.
TEST(ProductDBTool, CreateFromTheSampleFileSetKeepsEveryProduct)
{
  TTempFolder Folder;
  const std::string Sample = Folder.File("Sample.db3");
  const std::string FileSet = Folder.File("ComponentData");
  const std::string Made = Folder.File("Made.db3");
  BuildDatabase(Sample, ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql"));
  std::map<std::string, std::vector<std::uint8_t>> Original;
  {
    TFreshCatalogue Catalogue;
    LoadLinked(*Catalogue, Sample);
    Original = ProductsStored(*Catalogue);
    std::filesystem::create_directories(FileSet);
    TStringList Written;
    ASSERT_TRUE(Catalogue->SaveDatabaseToCSV(FileSet, Written));
  }

  const TToolRun Create = RunTool({"create", "--from-csv", FileSet, "--out", Made});
  ASSERT_EQ(Create.ExitCode, 0) << Create.Err;
  EXPECT_EQ(Create.Out, "Written: " + Made + "\n");

  TFreshCatalogue Catalogue;
  LoadLinked(*Catalogue, Made);
  const auto Reloaded = ProductsStored(*Catalogue);
  EXPECT_EQ(Original.size(), 103u);
  EXPECT_EQ(Reloaded.size(), Original.size());
  for (const auto& [ProductID, Stored] : Original)
    EXPECT_TRUE(Reloaded.count(ProductID) && Reloaded.at(ProductID) == Stored) << ProductID << " changed";
}

// ---- what the tool may replace, and how it says a failure ------------------------------------------

TEST(ProductDBTool, HelpGoesToStandardOutput)
{
  for (const std::vector<std::string>& Args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"create", "--help"}, {"generate", "--scale", "2", "--help"}}) {
    const TToolRun Run = RunTool(Args);
    EXPECT_EQ(Run.ExitCode, 0) << Args.back();
    EXPECT_EQ(Run.Err, "");
    EXPECT_NE(Run.Out.find("productdb_tool generate --scale N --out FOLDER"), std::string::npos) << Run.Out;
  }
}

// What --out names is replaced only when it is a database: a folder or another file stays as it is.
TEST(ProductDBTool, CreateRefusesAnOutThatIsNoDatabase)
{
  TTempFolder Folder;
  const std::string Source = Folder.File("Source.db3");
  BuildFixture(Source);
  std::filesystem::create_directories(Folder.File("Empty"));
  std::filesystem::create_directories(Folder.File("Full/Inner"));
  WriteFileBytes(Folder.File("Full/Inner/Mine.txt"), "the user's");
  WriteFileBytes(Folder.File("Notes.txt"), "the user's notes");
  const auto Before = FilesUnder(Folder.Path());
  struct TCase
  {
    std::string Out;
    std::string Said;
  };
  for (const TCase& Case : {TCase{Folder.File("Empty"), " is a folder: --out names the database file to write"},
                            TCase{Folder.File("Full"), " is a folder: --out names the database file to write"},
                            TCase{Folder.File("Notes.txt"), " is no database, and create replaces nothing else"}}) {
    const TToolRun Run = RunTool({"create", "--from-db", Source, "--out", Case.Out});
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err, "productdb_tool: \"" + Case.Out + "\"" + Case.Said + "; nothing was written\n");
    EXPECT_EQ(Run.Out, "");
  }
  EXPECT_EQ(FilesUnder(Folder.Path()), Before);

  // An empty file and the source itself, which the load read as a database, are replaced.
  WriteFileBytes(Folder.File("Empty.db3"), "");
  EXPECT_EQ(RunTool({"create", "--from-db", Source, "--out", Folder.File("Empty.db3")}).ExitCode, 0);
  const TToolRun Again = RunTool({"create", "--from-db", Source, "--out", Source});
  EXPECT_EQ(Again.ExitCode, 0) << Again.Err;
}

// The tool never replaces a folder that stands where a database of the set goes.
TEST(ProductDBTool, GenerateLeavesAFolderInThePlaceOfADatabase)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out");
  std::filesystem::create_directories(Out + "/PerformanceDB.db3/Inner");
  WriteFileBytes(Out + "/PerformanceDB.db3/Inner/Mine.txt", "the user's");
  const auto Before = FilesUnder(Folder.Path());

  const TToolRun Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
  EXPECT_EQ(Run.ExitCode, 1);
  EXPECT_EQ(Run.Err, "productdb_tool: Cannot replace \"" + Out +
                       "/PerformanceDB.db3\": it is a folder. Every file of the set is left as it was.\n");
  EXPECT_EQ(FilesUnder(Folder.Path()), Before);
}

// The engine closes its files without looking whether the close succeeded: the tool syncs and closes
// the new file once more and says what failed.
TEST(ProductDBTool, CreateReportsAFailedSyncOrClose)
{
  TTempFolder Folder;
  const std::string Source = Folder.File("Source.db3");
  const std::string Target = Folder.File("Target.db3");
  BuildFixture(Source);
  OldDatabase(Target);
  const auto Before = FilesUnder(Folder.Path());
  for (const auto& [Call, Said] : {std::pair{TFileCall::Fsync, "the sync to the disk failed (Input/output error)"},
                                   std::pair{TFileCall::Close, "closing it failed (Input/output error)"}}) {
    TToolRun Run;
    {
      const TFailingFileCall Fault(Call, 1);
      Run = RunTool({"create", "--from-db", Source, "--out", Target});
    }
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_EQ(Run.Err,
              "productdb_tool: \"" + Target + "\" cannot be written: " + Said + "; the file is left as it was\n");
    EXPECT_EQ(FilesUnder(Folder.Path()), Before);
  }
}

// Renames that fail once leave the old database with the journal the engine left beside it; renames
// that keep failing leave what the message says.
TEST(ProductDBTool, CreateUnderFailingRenamesKeepsTheOldFileOrSaysWhereItIs)
{
  TTempFolder Folder;
  const std::string Source = Folder.File("Source.db3");
  const std::string Target = Folder.File("Target.db3");
  BuildFixture(Source);
  const std::string Old = OldDatabase(Target);
  WriteFileBytes(Target + "-journal", "journal of the old file");
  const auto Before = FilesUnder(Folder.Path());
  // The journal is moved aside first (rename 1), then the new file renamed (rename 2).
  for (int N = 1; N <= 2; ++N) {
    TToolRun Run;
    {
      const TFailingFileCall Fault(TFileCall::Rename, N);
      Run = RunTool({"create", "--from-db", Source, "--out", Target});
    }
    EXPECT_EQ(Run.ExitCode, 1);
    EXPECT_NE(Run.Err.find(". The old file is left as it was.\n"), std::string::npos) << Run.Err;
    EXPECT_EQ(FilesUnder(Folder.Path()), Before) << N;
  }

  TToolRun Run;
  {
    const TFailingFileCall Fault(TFileCall::Rename, 2, EIO, true);
    Run = RunTool({"create", "--from-db", Source, "--out", Target});
  }
  EXPECT_EQ(Run.ExitCode, 1);
  ASSERT_EQ(Run.Err.rfind("productdb_tool: Cannot rename the new file to \"" + Target + "\". ", 0), 0u) << Run.Err;
  ExpectTheMessageTellsTheTruth(Run.Err.substr(16, Run.Err.size() - 17),
                                {{Target, Old, ""}, {Target + "-journal", "journal of the old file", ""}});
  EXPECT_EQ(ReadFileBytes(Target), Old);
}

// The second or the last rename of the seven, failing once or from then on: the folder holds the old
// set, or what the message says, and only the old files it names are left aside.
TEST(ProductDBTool, GenerateUnderFailingRenamesLeavesTheOldSetOrSaysWhatItLeft)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out");
  const std::string NewSet = Folder.File("new");
  const std::string OldSet = Folder.File("old");
  ASSERT_EQ(RunTool({"generate", "--scale", "1", "--out", OldSet, "--from", From}).ExitCode, 0);
  ASSERT_EQ(RunTool({"generate", "--scale", "2", "--out", NewSet, "--from", From}).ExitCode, 0);
  const auto NewFiles = FilesUnder(NewSet);
  for (const bool Repeating : {false, true})
    for (const int N : {2, 7}) {
      std::filesystem::remove_all(Out);
      std::filesystem::copy(OldSet, Out);
      std::vector<TSetFile> Files;
      for (const std::string Name : SampleDatabases)
        Files.push_back({Out + "/" + Name + ".db3", ReadFileBytes(OldSet + "/" + Name + ".db3"),
                         ReadFileBytes(NewSet + "/" + Name + ".db3")});
      TToolRun Run;
      {
        const TFailingFileCall Fault(TFileCall::Rename, N, EIO, Repeating);
        Run = RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
      }
      const std::string Case = std::to_string(N) + (Repeating ? " on" : " once");
      EXPECT_EQ(Run.ExitCode, 1) << Case;
      EXPECT_EQ(Run.Out, "");
      ASSERT_EQ(Run.Err.rfind("productdb_tool: Cannot rename the new file to \"", 0), 0u) << Run.Err;
      const std::string Message = Run.Err.substr(16, Run.Err.size() - 17);
      ExpectTheMessageTellsTheTruth(Message, Files);
      for (const auto& [Name, Bytes] : FilesUnder(Out))
        if (Name.front() == '.' && Bytes != "(folder)")
          EXPECT_NE(Message.find(Out + "/" + Name), std::string::npos) << Case << ": " << Name << " is not named";
      if (!Repeating)
        EXPECT_EQ(FilesUnder(Out), FilesUnder(OldSet)) << Case;
    }

  // Without faults, the set made is the one made where there was none.
  std::filesystem::remove_all(Out);
  std::filesystem::copy(OldSet, Out);
  ASSERT_EQ(RunTool({"generate", "--scale", "2", "--out", Out, "--from", From}).ExitCode, 0);
  EXPECT_EQ(FilesUnder(Out), NewFiles);
}

// A file its user may not read is said to be unreadable, and why.
TEST(ProductDBToolDeathTest, AFileThatCannotBeReadSaysWhy)
{
  TTempFolder Folder;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File);
  ::chmod(File.c_str(), 0);
  EXPECT_EXIT(TellAnOrdinaryUser([&] {
                return RunTool({"dump", File}).Err;
              }),
              testing::ExitedWithCode(1),
              "productdb_tool: \"[^\"]*PerformanceDB.db3\" cannot be read: Permission denied\n");

  const std::string From = SampleSet(Folder);
  ::chmod((From + "/SSProductsDB.db3").c_str(), 0);
  // A folder the user may write into.
  std::filesystem::create_directory(Folder.File("out"));
  std::filesystem::permissions(Folder.File("out"), std::filesystem::perms::all);
  EXPECT_EXIT(TellAnOrdinaryUser([&] {
                return RunTool({"generate", "--scale", "2", "--out", Folder.File("out"), "--from", From}).Err;
              }),
              testing::ExitedWithCode(1),
              "productdb_tool: \"[^\"]*/from/SSProductsDB.db3\" cannot be read: Permission denied; \"[^\"]*/out\" is "
              "left as it was\n");
}

// ---- runs at the same time, and runs that were stopped ------------------------------------------------

TEST(ProductDBTool, ASecondRunIntoTheSameFolderIsRefused)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = Folder.File("out");
  {
    const TStagedSet Running(Out);
    const auto Before = FilesUnder(Folder.Path());
    for (const std::vector<std::string>& Args :
         {std::vector<std::string>{"generate", "--scale", "2", "--out", Out, "--from", From},
          {"create", "--from-db", From + "/PerformanceDB.db3", "--out", Out + "/PerformanceDB.db3"}}) {
      const TToolRun Run = RunTool(Args);
      EXPECT_EQ(Run.ExitCode, 1);
      EXPECT_EQ(Run.Err,
                "productdb_tool: another run of productdb_tool is writing into \"" + Out + "\"; nothing was written\n");
      EXPECT_EQ(FilesUnder(Folder.Path()), Before);
    }
  }
  EXPECT_EQ(RunTool({"generate", "--scale", "2", "--out", Out, "--from", From}).ExitCode, 0);
}

namespace {

// The number of a process that has ended.
pid_t GoneProcess()
{
  const pid_t Child = ::fork();
  if (Child == 0)
    ::_exit(0);
  ::waitpid(Child, nullptr, 0);
  return Child;
}

}  // namespace

// What runs that were killed outright left aside goes with the next run, except the old files a failed
// run could not put back; a run still going keeps its folder.
TEST(ProductDBTool, ALaterRunRemovesWhatGoneRunsLeftAside)
{
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = OldSet(Folder, From);
  const std::string Killed = Out + "/.productdb_tool-" + std::to_string(GoneProcess());
  const std::string Failed = Out + "/.productdb_tool-" + std::to_string(GoneProcess());
  const std::string Running = Out + "/.productdb_tool-" + std::to_string(::getppid());
  for (const std::string& Aside : {Killed, Failed, Running})
    std::filesystem::create_directories(Aside + "/replaced");
  WriteFileBytes(Killed + "/PerformanceDB.db3", "half made");
  WriteFileBytes(Failed + "/replaced/PerformanceDB.db3", "an old file not put back");
  WriteFileBytes(Running + "/PerformanceDB.db3", "being made");

  ASSERT_EQ(RunTool({"generate", "--scale", "2", "--out", Out, "--from", From}).ExitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(Killed));
  EXPECT_EQ(ReadFileBytes(Failed + "/replaced/PerformanceDB.db3"), "an old file not put back");
  EXPECT_EQ(ReadFileBytes(Running + "/PerformanceDB.db3"), "being made");
}

namespace {

int InterruptAt = 0;
int InterruptSignal = 0;

// A write that raises the signal on its InterruptAt-th call, as a user's Ctrl-C or a kill would
// arrive half-way through the copies.
ssize_t InterruptingWrite(int Handle, const void* Bytes, std::size_t Count)
{
  if (--InterruptAt == 0)
    ::raise(InterruptSignal);
  return ::write(Handle, Bytes, Count);
}

void InterruptedGenerate(int Signal, const std::string& Out, const std::string& From)
{
  InterruptAt = 3;
  InterruptSignal = Signal;
  FileCalls().Write = &InterruptingWrite;
  RunTool({"generate", "--scale", "2", "--out", Out, "--from", From});
}

}  // namespace

TEST(ProductDBToolDeathTest, AnInterruptedRunRemovesWhatItMadeAside)
{
  GTEST_FLAG_SET(death_test_style, "fast");
  TTempFolder Folder;
  const std::string From = SampleSet(Folder);
  const std::string Out = OldSet(Folder, From);
  const auto Before = FilesUnder(Folder.Path());
  for (const int Signal : {SIGINT, SIGTERM}) {
    EXPECT_EXIT(InterruptedGenerate(Signal, Out, From), testing::KilledBySignal(Signal),
                "^productdb_tool: stopped; nothing was changed in \"" + Out + "\"\n$");
    EXPECT_EQ(FilesUnder(Folder.Path()), Before) << Signal;
    // Where the run made the folder, the folder goes too.
    EXPECT_EXIT(InterruptedGenerate(Signal, Folder.File("new/out"), From), testing::KilledBySignal(Signal), "");
    EXPECT_FALSE(std::filesystem::exists(Folder.File("new"))) << Signal;
  }
}

}  // namespace trellisor
