/*
 * Checks start-up from the choice of the data folder to the finished hierarchy, then the
 * identifier files and the warning about the settings file. The load tests work on small databases
 * in temporary folders and replace the two catalogue loads by scripted answers, so that order,
 * failures and threads can be set from the test. LoadDatabases calls those loaders, which record
 * the calls, and its outcome is read from the hierarchy, the EStartupError text and the captured
 * standard error stream. Two further tests run the real loaders, one of them only when a sample
 * folder is configured.
 */
#include "hierarchy/startup/ProgramStartup.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/HierarchyFixtures.h"
#include "hierarchy/tests/TestDatabase.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "productdb/database/PerformanceDB.h"
#include "platform/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// ---- the data folder ---------------------------------------------------------------------------------

class DatabaseFolderTest : public ::testing::Test
{
protected:
  // Every test begins with the valve catalogue in the per-user folder and an empty program folder.
  // Zero-byte files are enough, because the choice of folder rests on the file being there and not
  // on its content.
  DatabaseFolderTest()
  {
    fs::create_directories(FUserFolder);
    WriteFileBytes(FUserFolder + "PerformanceDB.db3", "");
  }

  TTempFolder FApp;
  TTempFolder FData;
  // Members are made in the order they are declared: FData must exist before its path goes into
  // the variable, and the variable is set before a test body asks for the folder.
  TScopedEnv FDataHome{"XDG_DATA_HOME", FData.Path().string()};
  const std::string FAppDir = FApp.Path().string() + "/";
  const std::string FUserFolder = FData.Path().string() + "/Norvelt/Frigonta2/";
};

TEST_F(DatabaseFolderTest, TheProgramFolderWinsWhenItHoldsTheValveCatalogue)
{
  WriteFileBytes(FAppDir + "PerformanceDB.db3", "");
  EXPECT_EQ(GetDatabaseFolder(FAppDir), FAppDir);
  // The folder is given with its delimiter also when the caller left it off.
  EXPECT_EQ(GetDatabaseFolder(FApp.Path().string()), FAppDir);
}

TEST_F(DatabaseFolderTest, OtherwiseThePerUserFolderEvenWhenTheOtherDatabasesAreBesideTheProgram)
{
  // These files are all beside the program and none of them is in the per-user folder, yet the
  // per-user folder is still expected: only "PerformanceDB.db3" decides.
  for (const char* Name : {"CCPerformanceDB.db3", "ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"})
    WriteFileBytes(FAppDir + Name, "");
  EXPECT_EQ(GetDatabaseFolder(FAppDir), FUserFolder);
}

TEST_F(DatabaseFolderTest, ALinkCountsOnlyWhenItsTargetExists)
{
  fs::create_symlink(FUserFolder + "PerformanceDB.db3", FAppDir + "PerformanceDB.db3");
  EXPECT_EQ(GetDatabaseFolder(FAppDir), FAppDir);
  // The link stays but now points at nothing, so it no longer counts. The per-user folder is
  // answered although its own "PerformanceDB.db3" has just gone: the fallback is not tested for
  // the file.
  fs::remove(FUserFolder + "PerformanceDB.db3");
  EXPECT_EQ(GetDatabaseFolder(FAppDir), FUserFolder);
}

TEST_F(DatabaseFolderTest, AFailedStartNamesTheProgramFolderTooWhenThePerUserFolderWasTaken)
{
  // The program folder is empty here, so the folder handed to the note is the per-user one, and
  // the note has to quote both places and the file that decided between them.
  const std::string Note = DatabaseFolderNote(FAppDir, GetDatabaseFolder(FAppDir));
  EXPECT_NE(Note.find("\"" + FAppDir + "\""), std::string::npos) << Note;
  EXPECT_NE(Note.find("\"" + FUserFolder + "\""), std::string::npos) << Note;
  EXPECT_NE(Note.find("\"PerformanceDB.db3\""), std::string::npos) << Note;
  // The program's folder alone was looked in: the failure's own message names it.
  WriteFileBytes(FAppDir + "PerformanceDB.db3", "");
  // The program folder is passed without its "/" while the chosen folder has one. The two must
  // still count as the same folder, otherwise a note would appear.
  EXPECT_EQ(DatabaseFolderNote(FApp.Path().string(), GetDatabaseFolder(FAppDir)), "");
}

// ---- loading -----------------------------------------------------------------------------------------

// Loaders that answer as told and record what they were asked.
class TScriptedLoaders : public TCatalogueLoaders
{
public:
  // Both loads succeed unless a test replaces the answer. A replacement may also throw, which
  // stands for a loader that lets an exception out.
  std::function<bool()> ValveLoad = [] { return true; };
  std::function<bool()> CompressorLoad = [] { return true; };
  std::vector<std::string> Calls;

  bool LoadPerformanceDatabase(const std::string& Folder) override
  {
    // The call is recorded before the scripted answer runs, so a load that throws still leaves its
    // entry in Calls.
    Calls.push_back("PerformanceDB " + Folder);
    return ValveLoad();
  }
  bool LoadCCPerformanceDatabase(const std::string& Folder) override
  {
    Calls.push_back("CCPerformanceDB " + Folder);
    return CompressorLoad();
  }
  void StartCCPerformanceDatabase(const std::string& Folder) override
  {
    // Only the request is recorded; CompressorLoad runs in LoadCCPerformanceDatabase, as with
    // loaders that have no worker.
    Calls.push_back("start CCPerformanceDB " + Folder);
  }
};

class LoadDatabasesTest : public ::testing::Test
{
protected:
  // The three databases that must exist are made here; "PerformanceDB.db3", "ACDataDB.db3" and
  // "GDDataDB.db3" are left out, and a test that needs one makes it. Setting user_version gives
  // each file a real first page, since a zero-byte file would be refused.
  LoadDatabasesTest()
  {
    // Databases without tables: the loaders are scripted and the intake does not run.
    for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"})
      MakeTestDatabase(FFolder.File(Name), "PRAGMA user_version = 1;");
  }

  // The text of the start-up error, or "no error" with the hierarchy made.
  std::string Failure()
  {
    try {
      // When LoadDatabases raises, the assignment does not happen and FHierarchy keeps what it
      // held. A check for nullptr after a failure therefore means something only if no earlier
      // call in the same test succeeded. Exceptions of other types are not caught and fail the
      // test.
      FHierarchy = LoadDatabases(FContext, FDir, FLoaders);
      return "no error";
    } catch (const EStartupError& E) {
      return E.what();
    }
  }

  TTempFolder FFolder;
  const std::string FDir = FFolder.Path().string() + "/";
  TScriptedLoaders FLoaders;
  // The order of these members matters at the end of a test: the hierarchy goes first, then the
  // context it was made over, then the notifier the context may point to.
  TRecordingNotifier FNotifier;
  THierarchyContext FContext;
  std::unique_ptr<TFunctionHierarchy> FHierarchy;
};

TEST_F(LoadDatabasesTest, BothCataloguesInOrderThenTheHierarchyWithItsFixedFunctionsOnly)
{
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL);
  ASSERT_EQ(Failure(), "no error");
  // There is no "start" entry, because this folder holds no "PerformanceDB.db3" and the early
  // start of the compressor catalogue depends on that file.
  EXPECT_EQ(FLoaders.Calls, (std::vector<std::string>{"PerformanceDB " + FDir, "CCPerformanceDB " + FDir}));
  ASSERT_NE(FHierarchy, nullptr);
  // These counts are the fixed functions the hierarchy is made with, so a change to the fixed set
  // has to be followed here.
  EXPECT_EQ(FHierarchy->ACFunctions().Count(), 32);
  EXPECT_EQ(FHierarchy->CCFunctions().Count(), 2);
  EXPECT_EQ(FHierarchy->ELFunctions().Count(), 0);
  EXPECT_EQ(FHierarchy->SSDataDBFile(), FDir + "SSDataDB.db3");
  EXPECT_EQ(FHierarchy->ELProductsDBFile(), FDir + "ELDataDB.db3");
  for (int I = 0; I < FHierarchy->ACFunctions().Count(); ++I)
    EXPECT_EQ(FHierarchy->ACFunctions().Items(I).Families().Count(), 0);
}

TEST_F(LoadDatabasesTest, AMissingPartsProgramDatabaseIsNoFailureAndLeavesNoFileBehind)
{
  FContext.SetNotifier(&FNotifier);
  ASSERT_EQ(Failure(), "no error");
  // SQLite creates a file that it opens for writing when none is there, so opening the absent
  // database in the ordinary way would leave an empty one behind. The next start would then refuse
  // that file as unreadable.
  EXPECT_FALSE(fs::exists(FFolder.File("ACDataDB.db3")));
  EXPECT_TRUE(FNotifier.Messages.empty());
}

TEST_F(LoadDatabasesTest, AFailedValveCatalogueNeverStartsTheCompressorCatalogue)
{
  // A load may fail by answering false or by throwing; both must give the same message and stop
  // before the compressor catalogue.
  const std::function<bool()> Failures[] = {[] { return false; },
                                            []() -> bool { throw std::runtime_error("no such table: ValveData"); }};
  for (const auto& Failure : Failures) {
    FLoaders.Calls.clear();
    FLoaders.ValveLoad = Failure;
    testing::internal::CaptureStderr();
    // The loop variable hides the fixture's method of the same name, hence this->.
    EXPECT_EQ(this->Failure(), DatabaseLoadErrorText);
    testing::internal::GetCapturedStderr();
    // One entry proves that the compressor catalogue was neither started nor waited for.
    EXPECT_EQ(FLoaders.Calls, std::vector<std::string>{"PerformanceDB " + FDir});
    EXPECT_EQ(FHierarchy, nullptr);
  }
}

TEST_F(LoadDatabasesTest, AFailedOrRaisingCompressorCatalogueGivesTheMessage)
{
  // A database present but corrupt or keyed wrongly raises from the wait for its load.
  const struct
  {
    std::function<bool()> Load;
    const char* Logged;
  } Cases[] = {{[] { return false; }, ""},
               {[]() -> bool { throw std::runtime_error("file is not a database"); }, "file is not a database"}};
  for (const auto& Case : Cases) {
    FLoaders.CompressorLoad = Case.Load;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Failure(), DatabaseLoadErrorText);
    const std::string Log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(FHierarchy, nullptr);
    // The reason goes to the standard error stream for whoever looks into it.
    EXPECT_NE(Log.find(Case.Logged), std::string::npos) << Log;
  }
}

TEST_F(LoadDatabasesTest, EachOfTheThreeProductDatabasesMustExist)
{
  for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"}) {
    // The file is moved away and put back, so that exactly one of the three is absent in each
    // pass.
    fs::rename(FFolder.File(Name), FFolder.File("away"));
    EXPECT_EQ(Failure(), DatabaseLoadErrorText) << Name;
    fs::rename(FFolder.File("away"), FFolder.File(Name));
  }
  // A folder in the place of a file is no database either.
  fs::remove(FFolder.File("SSDataDB.db3"));
  // The name exists again, but as a folder, so a bare test for existence would let it through.
  fs::create_directory(FFolder.File("SSDataDB.db3"));
  EXPECT_EQ(Failure(), DatabaseLoadErrorText);
}

// What start-up makes of one hierarchy database: the text of its failure and what went to the
// standard error stream.
struct TDatabaseFileCase
{
  const char* Name;
  // Writes the file into the folder, or takes it away.
  std::function<void(const std::string& File)> Make;
  // Whether LoadDatabases must raise for this state of the file; false stands only for the two
  // databases that may be absent.
  bool Fails;
};

// A database whose header counts more pages than the file holds: a copy cut short.
void WriteCutShortDatabase(const std::string& File)
{
  // Each row text has 21 characters, so 200 rows need at least 4200 bytes, more than eight pages
  // of 512. Cutting the file to 1024 bytes keeps just the first two pages, while the header still
  // counts them all.
  MakeTestDatabase(File, "PRAGMA page_size = 512; CREATE TABLE T (A TEXT);"
                         "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 200) "
                         "INSERT INTO T SELECT printf('row %04d of the table', I) FROM N;");
  fs::resize_file(File, 1024);
}

TEST_F(LoadDatabasesTest, AHierarchyDatabaseThatIsThereMustReadAsADatabase)
{
  const auto Missing = [](const std::string& File) { fs::remove(File); };
  const auto Empty = [](const std::string& File) { WriteFileBytes(File, ""); };
  const auto Text = [](const std::string& File) { WriteFileBytes(File, std::string(4096, 'x')); };
  // The length 16 is given because the magic text ends with a zero byte, which a plain literal
  // would lose. With 4080 bytes of garbage the file has 4096 bytes, and only its content is wrong.
  const auto Header = [](const std::string& File) {
    // The engine's own magic text and then garbage: a first page that is damaged.
    WriteFileBytes(File, std::string("SQLite format 3\0", 16) + std::string(4080, '\xFF'));
  };
  // Absence fails for three files and is accepted for "ACDataDB.db3" and "GDDataDB.db3". A
  // zero-byte file fails for all five: an optional database may be absent, but once there it must
  // be readable.
  const TDatabaseFileCase Cases[] = {{"ELDataDB.db3", Missing, true},
                                     {"SSProductsDB.db3", Missing, true},
                                     {"SSDataDB.db3", Missing, true},
                                     {"ACDataDB.db3", Missing, false},
                                     {"GDDataDB.db3", Missing, false},
                                     {"ELDataDB.db3", Empty, true},
                                     {"SSProductsDB.db3", Empty, true},
                                     {"SSDataDB.db3", Empty, true},
                                     {"ACDataDB.db3", Empty, true},
                                     {"GDDataDB.db3", Empty, true},
                                     {"ELDataDB.db3", Text, true},
                                     {"ACDataDB.db3", Text, true},
                                     {"GDDataDB.db3", Text, true},
                                     {"SSDataDB.db3", Header, true},
                                     {"SSProductsDB.db3", WriteCutShortDatabase, true}};
  for (const TDatabaseFileCase& Case : Cases) {
    // A new folder for each case keeps the damage of one case out of the next.
    TTempFolder Folder;
    const std::string Dir = Folder.Path().string() + "/";
    for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3", "GDDataDB.db3"})
      MakeTestDatabase(Folder.File(Name), "PRAGMA user_version = 1;");
    MakeTestDatabase(Folder.File("ACDataDB.db3"), SoloPartsProgramSQL);
    Case.Make(Folder.File(Case.Name));
    // Remembered before the load, to be compared with the state after it.
    const bool Exists = fs::exists(Folder.File(Case.Name));
    // Labels the case in failure messages: the text case of the first file reads "ELDataDB.db3,
    // 4096 bytes", an absent file "ELDataDB.db3, missing".
    const std::string Which =
      std::string(Case.Name) +
      (Exists ? ", " + std::to_string(fs::file_size(Folder.File(Case.Name))) + " bytes" : ", missing");

    // The two cases with an absent optional file succeed and leave a hierarchy. Without this reset
    // the next failing case would find it and break the nullptr check.
    FHierarchy.reset();
    testing::internal::CaptureStderr();
    std::string Failure = "no error";
    try {
      FHierarchy = LoadDatabases(FContext, Dir, FLoaders);
    } catch (const EStartupError& E) {
      Failure = E.what();
    }
    const std::string Log = testing::internal::GetCapturedStderr();
    if (Case.Fails) {
      EXPECT_EQ(Failure, DatabaseLoadErrorText) << Which;
      EXPECT_EQ(FHierarchy, nullptr) << Which;
      // The reason names the file; the message shown does not.
      EXPECT_NE(Log.find("\"" + Dir + Case.Name + "\""), std::string::npos) << Which << ": " << Log;
    } else {
      EXPECT_EQ(Failure, "no error") << Which;
      // An absent optional database must not even be mentioned on the standard error stream.
      EXPECT_EQ(Log, "") << Which;
    }
    // A missing file is never created.
    EXPECT_EQ(fs::exists(Folder.File(Case.Name)), Exists) << Which;
  }
}

TEST(CatalogueLoadersTest, AMissingCatalogueIsReportedByName)
{
  TTempFolder Folder;
  const std::string Dir = Folder.Path().string() + "/";
  TPerformanceDB Valves;
  TCCPerformanceDB Compressors;
  TProgramCatalogueLoaders Loaders(Valves, Compressors);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Loaders.LoadPerformanceDatabase(Dir));
  EXPECT_FALSE(Loaders.LoadCCPerformanceDatabase(Dir));
  const std::string Log = testing::internal::GetCapturedStderr();
  // The folder and the opening quote are part of the search text. "PerformanceDB.db3" alone would
  // also be found inside "CCPerformanceDB.db3", and one report could then pass for both.
  EXPECT_NE(Log.find("\"" + Dir + "PerformanceDB.db3\""), std::string::npos) << Log;
  EXPECT_NE(Log.find("\"" + Dir + "CCPerformanceDB.db3\""), std::string::npos) << Log;
}

#ifdef SAMPLE_DATABASE_DIR
// The loaders fill the catalogues they are handed, linked, and leave those of the process alone.
TEST(CatalogueLoadersTest, TheSampleLoadsIntoTheCataloguesHandedIn)
{
  InitDatabaseAccessSettings("");
  // Empties the catalogue of the process first, so that the count of 0 at the end shows that the
  // loaders filled the one they were handed and not this one.
  ResetPerformanceDB();
  TPerformanceDB Valves;
  TCCPerformanceDB Compressors;
  TProgramCatalogueLoaders Loaders(Valves, Compressors);
  // Same order as in start-up: the compressor load is started, the valve catalogue loads, and then
  // the started load is waited for.
  Loaders.StartCCPerformanceDatabase(SAMPLE_DATABASE_DIR);
  ASSERT_TRUE(Loaders.LoadPerformanceDatabase(SAMPLE_DATABASE_DIR));
  ASSERT_TRUE(Loaders.LoadCCPerformanceDatabase(SAMPLE_DATABASE_DIR));
  EXPECT_GT(Valves.AllComponents().Count(), 0);
  EXPECT_GT(Valves.SafetyValves().Count(), 0);
  EXPECT_GT(Compressors.AllCompressors().Count(), 0);
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 0);
}
#endif

TEST_F(LoadDatabasesTest, TheCompressorCatalogueStartsBeforeTheValveCatalogueAndIsWaitedForAfterIt)
{
  // Only where there is a valve catalogue to load beside it.
  WriteFileBytes(FFolder.File("PerformanceDB.db3"), "");
  ASSERT_EQ(Failure(), "no error");
  EXPECT_EQ(FLoaders.Calls, (std::vector<std::string>{"start CCPerformanceDB " + FDir, "PerformanceDB " + FDir,
                                                      "CCPerformanceDB " + FDir}));
  // A failed valve catalogue leaves the compressors unread.
  FLoaders.Calls.clear();
  FLoaders.ValveLoad = [] { return false; };
  EXPECT_EQ(Failure(), DatabaseLoadErrorText);
  // The start comes before the valve result is known and so is recorded even here; what the
  // failure prevents is the wait, the third entry of the successful run.
  EXPECT_EQ(FLoaders.Calls, (std::vector<std::string>{"start CCPerformanceDB " + FDir, "PerformanceDB " + FDir}));
}

// A window that start-up keeps served: what it was shown, on which thread the loads ran, and how often
// it was served while they did.
class TRecordingProgress : public TStartupProgress
{
public:
  std::vector<std::pair<int, std::string>> Steps;
  // Atomic because the serving thread raises it while a load on a worker reads it in AwaitServes.
  std::atomic<int> Serves{0};

  // The parameter's trailing underscore keeps it apart from the member Steps, which is filled
  // below.
  void ShowStep(int Done, int Steps_, std::string_view Text) override
  {
    EXPECT_EQ(Steps_, StartupSteps);
    Steps.emplace_back(Done, std::string(Text));
  }
  void Serve() override { ++Serves; }

  // Until Serve was called Count times more (or, should it never be, a long while).
  void AwaitServes(int Count)
  {
    // The target is relative to the count at the call. The wait gives up after 3000 sleeps of 10
    // ms, at least 30 seconds, without reporting anything; the caller sees from the count that the
    // serves did not come.
    const int Target = Serves + Count;
    for (int I = 0; I < 3000 && Serves < Target; ++I)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
};

TEST_F(LoadDatabasesTest, WithAWindowToServeTheLoadsRunOnWorkersWhileItIsServed)
{
  MakeTestDatabase(FFolder.File("ACDataDB.db3"), SoloPartsProgramSQL);
  TRecordingProgress Progress;
  const std::thread::id Caller = std::this_thread::get_id();
  // Filled from the workers without a lock: the compressor load is called only after the valve
  // load has answered, and the test reads the list after LoadDatabases has returned.
  std::vector<std::thread::id> LoadThreads;
  int ServesDuring = 0;
  const auto Load = [&] {
    LoadThreads.push_back(std::this_thread::get_id());
    const int Before = Progress.Serves;
    // Holds the load until the window was served twice more. If the load ran on the serving
    // thread, no serve could come, and the test would fail after the time limit instead of
    // hanging.
    Progress.AwaitServes(2);
    ServesDuring += Progress.Serves - Before;
    return true;
  };
  FLoaders.ValveLoad = Load;
  FLoaders.CompressorLoad = Load;
  FHierarchy = LoadDatabases(FContext, FDir, FLoaders, &Progress);
  ASSERT_NE(FHierarchy, nullptr);
  ASSERT_EQ(LoadThreads.size(), 2u);
  // The ids are compared with the caller's only, since a second worker may get the id of one that
  // has ended.
  for (const std::thread::id Thread : LoadThreads)
    EXPECT_NE(Thread, Caller);
  // Two loads that each wait for two serves give at least four.
  EXPECT_GE(ServesDuring, 4);
  // The number is the count of steps already finished, so it runs from 0 to 3 and the last text is
  // shown with one step still to do.
  EXPECT_EQ(Progress.Steps,
            (std::vector<std::pair<int, std::string>>{
              {0, BothCataloguesText}, {1, CompressorCatalogueText}, {2, ProductDatabasesText}, {3, HierarchyText}}));

  // Without one, everything runs on the calling thread.
  LoadThreads.clear();
  FLoaders.ValveLoad = FLoaders.CompressorLoad = [&] {
    LoadThreads.push_back(std::this_thread::get_id());
    return true;
  };
  FHierarchy.reset();
  FHierarchy = LoadDatabases(FContext, FDir, FLoaders);
  EXPECT_EQ(LoadThreads, (std::vector<std::thread::id>{Caller, Caller}));
}

TEST_F(LoadDatabasesTest, AFailureOnAWorkerGivesTheSameMessage)
{
  TRecordingProgress Progress;
  // Thrown on a worker, the exception has to cross to the calling thread and arrive there as
  // EStartupError, with its own text only in the log.
  FLoaders.CompressorLoad = []() -> bool { throw std::runtime_error("file is not a database"); };
  testing::internal::CaptureStderr();
  EXPECT_THROW(LoadDatabases(FContext, FDir, FLoaders, &Progress), EStartupError);
  const std::string Log = testing::internal::GetCapturedStderr();
  EXPECT_NE(Log.find("file is not a database"), std::string::npos) << Log;
  std::filesystem::remove(FFolder.File("SSDataDB.db3"));
  testing::internal::CaptureStderr();
  // The compressor load must succeed again, or start-up would stop there and never reach the check
  // for the file just removed.
  FLoaders.CompressorLoad = [] { return true; };
  try {
    LoadDatabases(FContext, FDir, FLoaders, &Progress);
    ADD_FAILURE() << "no error";
  } catch (const EStartupError& E) {
    EXPECT_STREQ(E.what(), DatabaseLoadErrorText);
  }
  EXPECT_NE(testing::internal::GetCapturedStderr().find("SSDataDB.db3\" is missing"), std::string::npos);
}

TEST_F(LoadDatabasesTest, TheFolderIsTakenWithItsDelimiterAddedWhenMissing)
{
  // The path goes in without its final "/". Joined as it is, the folder name and the file name
  // would run together.
  FHierarchy = LoadDatabases(FContext, FFolder.Path().string(), FLoaders);
  EXPECT_EQ(FLoaders.Calls[0], "PerformanceDB " + FDir);
  EXPECT_EQ(FHierarchy->SSProductsDBFile(), FDir + "SSProductsDB.db3");
}

// ---- identifier files and the settings file --------------------------------------------------------

class IdentifierFilesTest : public ::testing::Test
{
protected:
  // Settings whose [Hierarchy] section holds Lines.
  std::unique_ptr<TDatabaseAccessSettings> Settings(const std::string& Lines)
  {
    // Each call overwrites the same file, and Lines must bring their own line ends.
    WriteFileBytes(FFolder.File("Trellisor.ini"), "[Hierarchy]\r\n" + Lines);
    return std::make_unique<TDatabaseAccessSettings>(FFolder.File("Trellisor.ini"));
  }

  void WriteIDs(const std::string& FileName, const std::string& Key, const std::string& ID)
  {
    fs::create_directories(fs::path(FileName).parent_path());
    // Writes a heading and one row with comment and aliases left empty, for example "Solo
    // 3.Coil,,PT_0002,".
    WriteFileBytes(FileName, "Key,Comment,ID,Aliases\r\n" + Key + ",," + ID + ",\r\n");
  }

  TTempFolder FFolder;
  const std::string FDir = FFolder.Path().string() + "/";
  THierarchyContext FContext;
};

TEST_F(IdentifierFilesTest, NamedFilesLoadRelativeToTheDataFolderOrByTheirFullName)
{
  TTempFolder Elsewhere;
  WriteIDs(FDir + "ids/programs.csv", "Solo 3.Parts program", "PP_0001");
  WriteIDs(Elsewhere.File("parts.csv"), "Solo 3.Coil", "PT_0002");
  // One name is relative and must be joined to the data folder; the other is a full path to a
  // different folder and must be used unchanged.
  const auto Named =
    Settings("PartsProgramIDsFile=ids/programs.csv\r\nPartIDsFile=" + Elsewhere.File("parts.csv") + "\r\n");
  EXPECT_EQ(LoadIdentifierFiles(FContext, *Named, FDir).Count(), 0);
  EXPECT_EQ(FContext.PartsProgramIDs().IDOf("Solo 3.Parts program"), "PP_0001");
  EXPECT_EQ(FContext.PartIDs().IDOf("Solo 3.Coil"), "PT_0002");
}

TEST_F(IdentifierFilesTest, ANamedFileThatIsMissingIsReported)
{
  const auto Named = Settings("PartIDsFile=gone.csv\r\n");
  const TStringList Problems = LoadIdentifierFiles(FContext, *Named, FDir);
  // Exactly one problem: the parts program file is not set, and its absent default is not
  // reported.
  ASSERT_EQ(Problems.Count(), 1);
  EXPECT_NE(Problems[0].find("gone.csv"), std::string::npos) << Problems[0];
}

TEST_F(IdentifierFilesTest, WithoutSettingsTheMaintenanceFilesAreLoadedWhenTheyAreThere)
{
  const TDatabaseAccessSettings None;
  // Run before the default files are written, this shows that their absence is no problem and
  // leaves the registry empty for the second call.
  EXPECT_EQ(LoadIdentifierFiles(FContext, None, FDir).Count(), 0);
  EXPECT_EQ(FContext.PartIDs().Count(), 0);

  // These are the default names looked for in the data folder when the settings name no file.
  WriteIDs(FDir + "Parts programs.csv", "Solo 3.Parts program", "PP_0001");
  WriteIDs(FDir + "Parts.csv", "Solo 3.Coil", "PT_0002");
  EXPECT_EQ(LoadIdentifierFiles(FContext, None, FDir).Count(), 0);
  EXPECT_EQ(FContext.PartsProgramIDs().IDOf("Solo 3.Parts program"), "PP_0001");
  EXPECT_EQ(FContext.PartIDs().IDOf("Solo 3.Coil"), "PT_0002");
}

TEST(SettingsFileWarningTest, OnlyASettingsFileOthersMayReadIsWarnedAbout)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Trellisor.ini");
  // Neither a file that does not exist nor an empty name gives a warning.
  EXPECT_EQ(SettingsFileWarning(File), "");
  EXPECT_EQ(SettingsFileWarning(""), "");
  WriteFileBytes(File, "[Databases]\r\nCCPerformanceDBPassword=secret\r\n");
  ::chmod(File.c_str(), 0600);
  EXPECT_EQ(SettingsFileWarning(File), "");
  // Read access for the group (0640, 0660) or for others (0604) is enough to be warned about. The
  // mode is set explicitly because that of a new file depends on the umask. In a failure message
  // it appears in decimal, 0640 as 416.
  for (const mode_t Mode : {0640, 0604, 0660}) {
    ::chmod(File.c_str(), Mode);
    const std::string Warning = SettingsFileWarning(File);
    EXPECT_NE(Warning.find(File), std::string::npos) << Mode;
    EXPECT_NE(Warning.find("chmod 600"), std::string::npos) << Mode;
    // The warning may name the file but must not repeat its content, since it goes to the standard
    // error stream.
    EXPECT_EQ(Warning.find("secret"), std::string::npos);
  }
}

}  // namespace

}  // namespace trellisor
