#include "hierarchy/ui/ProgramMain.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/startup/ProgramStartup.h"
#include "hierarchy/ui/DlgSplash.h"
#include "hierarchy/ui/tests/UiFixtures.h"
#include "hierarchy/tests/TestDatabase.h"

#include "hierarchy/intake/PerformanceDBFamilyCatalogue.h"
#include "hierarchy/intake/ProductIntake.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "productdb/database/PerformanceDB.h"
#include "platform/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

int TopLevelWindows(const char* ClassName)
{
  int Count = 0;
  for (const QWidget* Widget : QApplication::topLevelWidgets())
    Count += Widget->inherits(ClassName) ? 1 : 0;
  return Count;
}

class TAnsweringLoaders : public TCatalogueLoaders
{
public:
  bool Answer = true;
  bool LoadPerformanceDatabase(const std::string&) override { return Answer; }
  bool LoadCCPerformanceDatabase(const std::string&) override { return Answer; }
};

// The program's folder with the valve catalogue and the three product databases beside it (the
// catalogues are empty files, the loaders being scripted; the others databases without tables).
class ProgramMainTest : public ::testing::Test
{
protected:
  ProgramMainTest()
  {
    for (const char* Name : {"PerformanceDB.db3", "CCPerformanceDB.db3"})
      WriteFileBytes(FApp.File(Name), "");
    for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"})
      MakeTestDatabase(FApp.File(Name), "PRAGMA user_version = 1;");
    InitDatabaseAccessSettings("");
  }
  ~ProgramMainTest() override { InitDatabaseAccessSettings(""); }

  TTempFolder FApp;
  TTempFolder FUser;
  TScopedEnv FDataHome{"XDG_DATA_HOME", FUser.Path().string()};
  const std::string FAppDir = FApp.Path().string() + "/";
  TAnsweringLoaders FLoaders;
  TScriptedDialogs FDialogs;
  TProgramRun FRun{FLoaders, [](TFunctionHierarchy&, bool, TProgressSink*) {}, FDialogs};
};

TEST_F(ProgramMainTest, AStartThatLoadsCreatesTheWindowAndFreesTheSplash)
{
  ASSERT_TRUE(FRun.Start(FAppDir));
  ASSERT_NE(FRun.FormMain(), nullptr);
  EXPECT_FALSE(FRun.FormMain()->isVisible());
  EXPECT_EQ(FRun.FormMain()->Hierarchy().ELProductsDBFile(), FAppDir + "ELDataDB.db3");
  EXPECT_EQ(TopLevelWindows("TDlgSplash"), 0);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(ProgramMainTest, AMissingDatabaseGivesTheOneMessageAndNoWindow)
{
  std::filesystem::remove(FApp.File("SSDataDB.db3"));
  EXPECT_FALSE(FRun.Start(FAppDir));
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{"Error loading Frigonta database. Please reinstall Frigonta"});
  EXPECT_EQ(FRun.FormMain(), nullptr);
  EXPECT_EQ(TopLevelWindows("TFormMain"), 0);
  EXPECT_EQ(TopLevelWindows("TDlgSplash"), 0);
}

TEST_F(ProgramMainTest, AFailedLoadGivesTheSameMessage)
{
  FLoaders.Answer = false;
  EXPECT_FALSE(FRun.Start(FAppDir));
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun.FormMain(), nullptr);
}

// Loaders that, from wherever they run, ask the program's thread to look at the splash and wait until
// it has: a start-up that served no events while the databases load would keep them waiting.
class TLookingLoaders : public TCatalogueLoaders
{
public:
  struct TSeen
  {
    bool OnProgramThread = true;
    bool Served = false;
    std::string Stage;
    int Done = -1;
  };
  TSeen Valves, Compressors;

  bool LoadPerformanceDatabase(const std::string&) override { return Look(Valves); }
  bool LoadCCPerformanceDatabase(const std::string&) override { return Look(Compressors); }

private:
  bool Look(TSeen& Seen)
  {
    Seen.OnProgramThread = QThread::currentThread() == qApp->thread();
    auto Looked = std::make_shared<std::promise<void>>();
    std::future<void> Done = Looked->get_future();
    QMetaObject::invokeMethod(
      qApp,
      [&Seen, Looked] {
        for (QWidget* Widget : QApplication::topLevelWidgets())
          if (Widget->objectName() == "DlgSplash" && Widget->isVisible()) {
            Seen.Stage = Widget->findChild<QLabel*>("LblStage")->text().toStdString();
            Seen.Done = Widget->findChild<QProgressBar*>("PBLoading")->value();
          }
        Seen.Served = true;
        Looked->set_value();
      },
      Qt::QueuedConnection);
    // Not a timing: only that a start-up which never serves the splash fails instead of hanging.
    Done.wait_for(std::chrono::seconds(30));
    return true;
  }
};

TEST_F(ProgramMainTest, TheSplashSaysWhatIsLoadingAndIsServedMeanwhile)
{
  TLookingLoaders Loaders;
  TProgramRun Run{Loaders, [](TFunctionHierarchy&, bool, TProgressSink*) {}, FDialogs};
  ASSERT_TRUE(Run.Start(FAppDir));
  // The catalogues load on workers while the program's thread serves the splash.
  for (const TLookingLoaders::TSeen* Seen : {&Loaders.Valves, &Loaders.Compressors}) {
    EXPECT_FALSE(Seen->OnProgramThread);
    EXPECT_TRUE(Seen->Served);
  }
  EXPECT_EQ(Loaders.Valves.Stage, "Valves and line components; compressors and condensing units");
  EXPECT_EQ(Loaders.Valves.Done, 0);
  EXPECT_EQ(Loaders.Compressors.Stage, "Compressors and condensing units");
  EXPECT_EQ(Loaders.Compressors.Done, 1);
}

TEST_F(ProgramMainTest, IdentifierFilesThatCannotBeLoadedAreShownOnceTheWindowExists)
{
  WriteFileBytes(FApp.File("Trellisor.ini"), "[Hierarchy]\r\nPartIDsFile=gone.csv\r\n");
  InitDatabaseAccessSettings(FApp.File("Trellisor.ini"));
  ASSERT_TRUE(FRun.Start(FAppDir));
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_NE(FDialogs.Messages[0].find("gone.csv"), std::string::npos) << FDialogs.Messages[0];
}

// ---- the program on the sample data set ---------------------------------------------------------------

// Lines of an export file; each must end with CR LF.
std::vector<std::string> FileLines(const std::string& FileName)
{
  const std::string Bytes = ReadFileBytes(FileName);
  std::vector<std::string> Lines;
  std::size_t Start = 0;
  while (Start < Bytes.size()) {
    const std::size_t End = Bytes.find("\r\n", Start);
    if (End == std::string::npos) {
      ADD_FAILURE() << FileName << ": the last line has no CR LF";
      break;
    }
    Lines.push_back(Bytes.substr(Start, End - Start));
    Start = End + 2;
  }
  return Lines;
}

std::pair<std::string, std::string> SplitRecord(const std::string& Line)
{
  const std::size_t Semicolon = Line.find(';');
  return {Line.substr(0, Semicolon), Semicolon == std::string::npos ? "" : Line.substr(Semicolon + 1)};
}

// The sample databases in the program's folder, run through the loaders and the intake of the
// program itself.
class SampleProgramTest : public ::testing::Test
{
protected:
  SampleProgramTest()
  {
    for (const auto& Entry : std::filesystem::directory_iterator(SAMPLE_DATABASE_DIR))
      std::filesystem::copy_file(Entry.path(), FApp.Path() / Entry.path().filename());
    InitDatabaseAccessSettings("");
    FRun = std::make_unique<TProgramRun>(
      FLoaders,
      [this](TFunctionHierarchy& Hierarchy, bool IncludeCC, TProgressSink* Progress) {
        AddProducts(Hierarchy, FValves, FCompressors, IncludeCC, Progress);
      },
      FDialogs, &FFamilies);
  }
  ~SampleProgramTest() override { FRun.reset(); }

  TFormMain& StartAndCreateHierarchy()
  {
    EXPECT_TRUE(FRun->Start(FAppDir));
    TFormMain* Form = FRun->FormMain();
    if (Form == nullptr)
      throw std::runtime_error("no main window: " + (FDialogs.Messages.empty() ? "" : FDialogs.Messages[0]));
    QTest::mouseClick(Form->CreateHierarchyButton, Qt::LeftButton);
    return *Form;
  }

  static std::vector<std::string> Captions(const QAbstractItemModel& Model, const QModelIndex& Parent)
  {
    std::vector<std::string> Result;
    for (int Row = 0; Row < Model.rowCount(Parent); ++Row)
      Result.push_back(Model.index(Row, 0, Parent).data().toString().toStdString());
    return Result;
  }

  TTempFolder FApp;
  TTempFolder FOut;
  TTempFolder FUser;
  TScopedEnv FDataHome{"XDG_DATA_HOME", FUser.Path().string()};
  const std::string FAppDir = FApp.Path().string() + "/";
  // Fresh catalogues for each case, as the program's: a load adds to what a catalogue holds.
  TPerformanceDB FValves;
  TCCPerformanceDB FCompressors;
  TProgramCatalogueLoaders FLoaders{FValves, FCompressors};
  TScriptedDialogs FDialogs;
  TPerformanceDBFamilyCatalogue FFamilies{FValves};
  std::unique_ptr<TProgramRun> FRun;
};

TEST_F(SampleProgramTest, CreateHierarchyShowsTheGroupsAndTheirFunctionsAndRunsOnce)
{
  TFormMain& Form = StartAndCreateHierarchy();
  EXPECT_TRUE(FDialogs.Messages.empty()) << FDialogs.Messages[0];
  EXPECT_TRUE(FDialogs.Errors.empty()) << FDialogs.Errors[0];
  EXPECT_FALSE(Form.CreateHierarchyButton->isEnabled());
  EXPECT_EQ(Form.IntakeProgress->value(), 0);

  const QAbstractItemModel& Model = *Form.HierarchyView->model();
  EXPECT_EQ(Captions(Model, QModelIndex()),
            (std::vector<std::string>{"Valves and line components", "Electronic controls", "Sensors and switches"}));
  // Every electronic-control and sensor type gets its function (5 and 10 type rows in the sample),
  // shown also when it has no products.
  EXPECT_EQ(Model.rowCount(Model.index(1, 0)), 5);
  EXPECT_EQ(Model.rowCount(Model.index(2, 0)), 10);
  // Only valve functions with families are shown, and the sample has valves.
  const QModelIndex Valves = Model.index(0, 0);
  ASSERT_GT(Model.rowCount(Valves), 0);
  for (int Row = 0; Row < Model.rowCount(Valves); ++Row)
    EXPECT_GT(Model.rowCount(Model.index(Row, 0, Valves)), 0)
      << Model.index(Row, 0, Valves).data().toString().toStdString();

  // The messages page ends the intake's lines and the products with issues with two rows of stars.
  const QString Messages = Form.MessagesText->toPlainText();
  EXPECT_TRUE(Messages.contains(QString(62, '*') + '\n' + QString(62, '*'))) << Messages.toStdString();
  EXPECT_FALSE(Form.FamiliesText->toPlainText().isEmpty());

  // Expand All opens every node: the view then lists the whole tree.
  QTest::mouseClick(Form.ExpandAllButton, Qt::LeftButton);
  int Visible = 0;
  for (QModelIndex Index = Model.index(0, 0); Index.isValid(); Index = Form.HierarchyView->indexBelow(Index))
    ++Visible;
  EXPECT_EQ(Visible, Form.Tree().Count());

  // Include CC and Update put the compressor group second.
  Form.IncludeCCCheck->setChecked(true);
  QTest::mouseClick(Form.UpdateTreeButton, Qt::LeftButton);
  EXPECT_EQ(Captions(Model, QModelIndex())[1], "Compressors and condensing units");

  std::filesystem::create_directories(SCREENSHOT_DIR);
  EXPECT_TRUE(Form.grab().save(QString(SCREENSHOT_DIR) + "FormMainSample.png", "PNG"));
}

TEST_F(SampleProgramTest, TheExportsAgreeWithTheTreeAndWithEachOther)
{
  TFormMain& Form = StartAndCreateHierarchy();
  const int Count = Form.Tree().Count();
  ASSERT_GT(Count, 0);

  FDialogs.FileNames = {FOut.File("sample.csv")};
  QTest::mouseClick(Form.ExportTreeFilesButton, Qt::LeftButton);
  const auto Nodes = FileLines(FOut.File("sample_Nodes.csv"));
  const auto Relations = FileLines(FOut.File("sample_NodeRelations.csv"));
  const auto CodeNumbers = FileLines(FOut.File("sample_CodeNumRelations.csv"));
  ASSERT_FALSE(Nodes.empty());
  EXPECT_EQ(Nodes[0], "1;Valves and line components");
  EXPECT_EQ(Relations[0], "1;0");
  // Numbered nodes count from 1 in file order; code-number leaves are the rest of the tree.
  EXPECT_EQ(Nodes.size(), Relations.size());
  EXPECT_EQ(static_cast<int>(Nodes.size() + CodeNumbers.size()), Count);
  std::set<std::string> IDs;
  for (std::size_t I = 0; I < Nodes.size(); ++I) {
    EXPECT_EQ(SplitRecord(Nodes[I]).first, std::to_string(I + 1));
    EXPECT_EQ(SplitRecord(Relations[I]).first, std::to_string(I + 1));
    IDs.insert(SplitRecord(Nodes[I]).first);
  }
  std::set<std::string> TreeCodeNumbers;
  for (const std::string& Line : CodeNumbers) {
    EXPECT_TRUE(IDs.count(SplitRecord(Line).second)) << Line;
    TreeCodeNumbers.insert(SplitRecord(Line).first);
  }

  // The JSON document carries the same code numbers (the tree shows them under the same products).
  FDialogs.FileNames = {FOut.File("sample.json")};
  QTest::mouseClick(Form.ExportJsonButton, Qt::LeftButton);
  const nlohmann::ordered_json Document = nlohmann::ordered_json::parse(ReadFileBytes(FOut.File("sample.json")));
  ASSERT_EQ(Document["FunctionGroups"].size(), 3u);
  EXPECT_EQ(Document["FunctionGroups"][0]["ID"], "FuncGroup_ValvesAndLineComp");
  EXPECT_EQ(Document["FunctionGroups"][0]["Name"], "Valves and line components");
  EXPECT_EQ(Document["FunctionGroups"][2]["Name"], "Sensors and switches");
  std::set<std::string> JsonCodeNumbers;
  const std::function<void(const nlohmann::ordered_json&)> Collect = [&](const nlohmann::ordered_json& Value) {
    if (Value.is_object() && Value.contains("CodeNumber"))
      JsonCodeNumbers.insert(Value["CodeNumber"].get<std::string>());
    if (Value.is_structured())
      for (const auto& Item : Value)
        Collect(Item);
  };
  Collect(Document);
  EXPECT_EQ(JsonCodeNumbers, TreeCodeNumbers);

  // The node export of the sensor group: its header, the group, then everything under it.
  const QAbstractItemModel& Model = *Form.HierarchyView->model();
  const QModelIndex Sensors = Model.index(2, 0);
  Form.HierarchyView->setCurrentIndex(Sensors);
  FDialogs.FileNames = {FOut.File("sensors.csv")};
  QTest::mouseClick(Form.ExportNodeButton, Qt::LeftButton);
  const auto Export = FileLines(FOut.File("sensors.csv"));
  ASSERT_GE(Export.size(), 2u);
  EXPECT_EQ(Export[0], "Type;ID;Name");
  EXPECT_EQ(Export[1], "Function group;FuncGroup_SensorsAndSwitches;Sensors and switches");
  int Under = 0;
  const std::function<void(const QModelIndex&)> CountUnder = [&](const QModelIndex& Parent) {
    for (int Row = 0; Row < Model.rowCount(Parent); ++Row) {
      ++Under;
      CountUnder(Model.index(Row, 0, Parent));
    }
  };
  CountUnder(Sensors);
  EXPECT_EQ(static_cast<int>(Export.size()), 2 + Under);
  EXPECT_TRUE(FDialogs.Errors.empty()) << FDialogs.Errors[0];
}

TEST_F(SampleProgramTest, WithoutTheSensorDataTheOneMessageAndNoWindow)
{
  std::filesystem::remove(FApp.File("SSDataDB.db3"));
  EXPECT_EQ(FRun->Exec(FAppDir), 1);
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun->FormMain(), nullptr);
  EXPECT_EQ(TopLevelWindows("TFormMain"), 0);
}

// One database of the sample set taken away, overwritten or damaged, and the file the reason must
// name (relative to the program's folder, or to the per-user data folder).
struct TDamagedDatabaseCase
{
  const char* Label;
  const char* Name;
  const char* Bytes;  // null: the file is taken away, unless Damage is given
  bool InUserFolder;
  void (*Damage)(const std::string& FileName) = nullptr;
};

class DamagedSampleProgramTest : public SampleProgramTest, public testing::WithParamInterface<TDamagedDatabaseCase>
{
};

TEST_P(DamagedSampleProgramTest, EndsTheStartWithTheMessageAndNamesTheFile)
{
  const TDamagedDatabaseCase& Case = GetParam();
  if (Case.Damage != nullptr)
    Case.Damage(FApp.File(Case.Name));
  else if (Case.Bytes == nullptr)
    std::filesystem::remove(FApp.File(Case.Name));
  else
    WriteFileBytes(FApp.File(Case.Name), Case.Bytes);
  // Without "PerformanceDB.db3" beside the program the per-user folder is the data folder.
  const std::string Named = (Case.InUserFolder ? FUser.Path().string() + "/Norvelt/Frigonta2/" : FAppDir) + Case.Name;

  // Should the start go on, the window's event loop ends at once with another code.
  QTimer Quit;
  QObject::connect(&Quit, &QTimer::timeout, [&] {
    if (FRun->FormMain() != nullptr && FRun->FormMain()->isVisible())
      QApplication::exit(7);
  });
  Quit.start(0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(FRun->Exec(FAppDir), 1);
  const std::string Log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun->FormMain(), nullptr);
  EXPECT_EQ(TopLevelWindows("TFormMain"), 0);
  EXPECT_NE(Log.find("\"" + Named + "\""), std::string::npos) << Log;
  // Every place looked in is named: the program's folder the user filled, too.
  if (Case.InUserFolder) {
    EXPECT_NE(Log.find("\"" + FAppDir + "\""), std::string::npos) << Log;
  }
  if (Case.Damage != nullptr) {
    EXPECT_NE(Log.find(sqlite3_errstr(SQLITE_CORRUPT)), std::string::npos) << Log;
  }
}

INSTANTIATE_TEST_SUITE_P(
  Databases, DamagedSampleProgramTest,
  testing::Values(TDamagedDatabaseCase{"MissingValveCatalogue", "PerformanceDB.db3", nullptr, true},
                  TDamagedDatabaseCase{"MissingCompressorCatalogue", "CCPerformanceDB.db3", nullptr, false},
                  TDamagedDatabaseCase{"MissingSwitchProducts", "SSProductsDB.db3", nullptr, false},
                  TDamagedDatabaseCase{"EmptyControls", "ELDataDB.db3", "", false},
                  TDamagedDatabaseCase{"TextForPartsPrograms", "ACDataDB.db3", "no database at all", false},
                  TDamagedDatabaseCase{"EmptyGasDetectors", "GDDataDB.db3", "", false},
                  TDamagedDatabaseCase{"HeaderOnlySensors", "SSDataDB.db3", "SQLite format 3", false},
                  // The first page and with it the schema read; the tables' pages do not.
                  TDamagedDatabaseCase{"DamagedControls", "ELDataDB.db3", nullptr, false, DamageTablePages},
                  TDamagedDatabaseCase{"DamagedSwitchProducts", "SSProductsDB.db3", nullptr, false, DamageTablePages},
                  TDamagedDatabaseCase{"DamagedSensors", "SSDataDB.db3", nullptr, false, DamageTablePages},
                  TDamagedDatabaseCase{"DamagedGasDetectors", "GDDataDB.db3", nullptr, false, DamageTablePages},
                  TDamagedDatabaseCase{"DamagedPartsPrograms", "ACDataDB.db3", nullptr, false, DamageTablePages}),
  [](const testing::TestParamInfo<TDamagedDatabaseCase>& Info) { return Info.param.Label; });

TEST_F(SampleProgramTest, ACorruptCompressorCatalogueGivesTheMessageAndNoWindow)
{
  WriteFileBytes(FApp.File("CCPerformanceDB.db3"), std::string(4096, 'x'));
  testing::internal::CaptureStderr();
  EXPECT_EQ(FRun->Exec(FAppDir), 1);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun->FormMain(), nullptr);
}

TEST_F(SampleProgramTest, ACatalogueWhoseConnectorsNameMissingFamiliesGivesTheMessageAndNoWindow)
{
  // The catalogue loads, but linking it finds connectors of connection families that are not there.
  TSQLiteDatabase(FApp.File("PerformanceDB.db3"), SQLITE_OPEN_READWRITE).Exec("DELETE FROM ConnectionFamilies;");
  testing::internal::CaptureStderr();
  EXPECT_EQ(FRun->Exec(FAppDir), 1);
  const std::string Log = testing::internal::GetCapturedStderr();
  EXPECT_NE(Log.find("connection family"), std::string::npos) << Log;
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun->FormMain(), nullptr);
}

TEST_F(SampleProgramTest, AStartedProgramShowsItsWindowAndRunsTheEventLoop)
{
  // The loading lets the event queue run once for the splash: the loop is ended only once the window
  // is up.
  QTimer Quit;
  QObject::connect(&Quit, &QTimer::timeout, [&] {
    if (FRun->FormMain() != nullptr && FRun->FormMain()->isVisible())
      QApplication::exit(7);
  });
  Quit.start(0);
  EXPECT_EQ(FRun->Exec(FAppDir), 7);
  ASSERT_NE(FRun->FormMain(), nullptr);
  EXPECT_TRUE(FRun->FormMain()->isVisible());
  EXPECT_EQ(FRun->FormMain()->windowTitle(), "Trellisor");
}

}  // namespace

}  // namespace trellisor
