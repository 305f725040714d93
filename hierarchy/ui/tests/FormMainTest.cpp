/*
 * Drives a real, shown main window over a fixture hierarchy by mouse clicks and direct calls, and
 * checks its texts, tree, files and dialogs. The fixture's Intake runs inside the window's
 * CreateHierarchy, where a test can hook in through FDuringIntake or make the run throw through
 * FIntakeFailure. The dialogs are scripted: a test queues file names beforehand and reads the
 * recorded questions, messages and errors afterwards. Tests of responsiveness post queued events
 * and check when, and in which state of the window, these are served.
 */
#include "hierarchy/ui/FormMain.h"

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/ExportFixtures.h"
#include "hierarchy/ui/HierarchyTreeModel.h"
#include "hierarchy/ui/ListingView.h"
#include "hierarchy/ui/tests/UiFixtures.h"

#include "platform/FileBytes.h"
#include "platform/FileCalls.h"
#include "platform/tests/FailingFileCalls.h"
#include "platform/tests/TempFolder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QTreeView>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace trellisor {

namespace {

// Where the window's saves go: a folder of its own inside the test's folder.
class TOutFolder
{
public:
  // The folder starts empty and apart from the test's databases, so that a test can show that
  // nothing was written by finding it empty.
  explicit TOutFolder(const TTempFolder& Folder) : FPath(Folder.Path() / "out")
  {
    std::filesystem::create_directory(FPath);
  }
  const std::filesystem::path& Path() const { return FPath; }
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

private:
  std::filesystem::path FPath;
};

// The window over the export fixture's hierarchy: its intake places the fixture's products, reports
// one message, one product with issues and one long identifier, and records what it was given.
class FormMainTest : public ::testing::Test
{
protected:
  // Makes the first of the four databases that the hierarchy is given, builds the hierarchy on it
  // and hands its ownership to the window. The intake does not run here: the tree stays empty
  // until a test creates the hierarchy.
  FormMainTest()
  {
    MakeTestDatabase(FFolder.File("ACDataDB.db3"), ExportPartsProgramSQL);
    auto Hierarchy =
      std::make_unique<TFunctionHierarchy>(FContext, FFolder.File("ACDataDB.db3"), FFolder.File("ELDataDB.db3"),
                                           FFolder.File("SSProductsDB.db3"), FFolder.File("SSDataDB.db3"));
    FForm = std::make_unique<TFormMain>(
      FContext, std::move(Hierarchy),
      [this](TFunctionHierarchy& H, bool IncludeCC, TProgressSink* Progress) { Intake(H, IncludeCC, Progress); },
      FDialogs);
    FForm->show();
  }

  void Intake(TFunctionHierarchy& H, bool IncludeCC, TProgressSink* Progress)
  {
    // Counted before anything can throw, so that a failed run counts as well.
    ++FIntakeRuns;
    FIntakeIncludeCC = IncludeCC;
    if (FIntakeFailure)
      throw std::runtime_error(FIntakeFailure);
    // A failed ASSERT returns from this method only; the test that started the intake goes on.
    ASSERT_NE(Progress, nullptr);
    if (FDuringIntake)
      FDuringIntake(*Progress);
    // Four steps are announced and two taken, so the bar must stand at 2 when it is read. That
    // differs both from an untouched bar at 0 and from the -1 that FProgressSeen starts with.
    Progress->Start(4);
    Progress->StepIt();
    Progress->StepIt();
    FProgressSeen = FForm->IntakeProgress->value();
    FillExportHierarchy(H);
    H.Context().HierarchyMessages().Add("No parts-program table cfBypass");
    // The list gets a plain pointer; the fixture goes on owning the product.
    H.ProductsWithIssues().push_back(FProductWithIssues.get());
    H.Context().LongIDs().Add("ComplProd_AVeryLongCompleteProductNameForTheList");
  }

  // Finds a child of the window by its Qt object name, at any depth. A miss is recorded as a
  // failure and null is returned, so callers must pass a name and a type that exist together.
  template <typename T>
  T* Control(const char* Name) const
  {
    T* Widget = FForm->findChild<T*>(Name);
    EXPECT_NE(Widget, nullptr) << Name;
    return Widget;
  }

  // The text a memo or a listing shows.
  std::string MemoText(const char* Name) const
  {
    // Listings are tried first, since they are no text edits; any other name is taken for a plain
    // text memo.
    if (const auto* Listing = FForm->findChild<TListingView*>(Name))
      return Listing->toPlainText().toStdString();
    return Control<QPlainTextEdit>(Name)->toPlainText().toStdString();
  }

  // The tree node of that caption, first in pre-order.
  QModelIndex FindNode(const std::string& Caption) const
  {
    const auto* Model = static_cast<const THierarchyTreeModel*>(FForm->HierarchyView->model());
    // The position of a node in Tree() is also what the model takes to make its index, so one walk
    // finds the caption and gives the row to click.
    for (int I = 0; I < FForm->Tree().Count(); ++I)
      if (FForm->Tree().Items(I).Caption() == Caption)
        return Model->IndexOfNode(I);
    ADD_FAILURE() << "no node " << Caption;
    return QModelIndex();
  }

  void ClickNode(const QModelIndex& Index)
  {
    QTreeView* View = FForm->HierarchyView;
    // A row outside the viewport cannot be clicked, so it is scrolled into sight before visualRect
    // is asked for its place.
    View->scrollTo(Index);
    QTest::mouseClick(View->viewport(), Qt::LeftButton, {}, View->visualRect(Index).center());
  }

  // Sets the switch before the click, because the intake gets its state as the click finds it. The
  // click is delivered synchronously, so the whole run has ended when this returns.
  void CreateHierarchy(bool IncludeCC)
  {
    FForm->IncludeCCCheck->setChecked(IncludeCC);
    QTest::mouseClick(FForm->CreateHierarchyButton, Qt::LeftButton);
  }

  TTempFolder FFolder;
  // Made from FFolder, which must therefore be declared before it: members are initialised in the
  // order of their declaration.
  TOutFolder FOut{FFolder};
  THierarchyContext FContext;
  TScriptedDialogs FDialogs;
  std::unique_ptr<TFrigontaComponent> FProductWithIssues = MakeProduct("Byp 10", "Byp");
  int FIntakeRuns = 0;
  bool FIntakeIncludeCC = false;
  // -1 is no position the bar takes here, so it shows that the intake never got as far as reading
  // it.
  int FProgressSeen = -1;
  // Null for an intake that succeeds, otherwise the text of the exception it throws.
  const char* FIntakeFailure = nullptr;
  // What the test does inside the intake's run, before the intake's own progress.
  std::function<void(TProgressSink&)> FDuringIntake;
  // Declared last, so that the window is destroyed first, while the context, the dialogs and the
  // product its hierarchy points to still exist.
  std::unique_ptr<TFormMain> FForm;
};

TEST_F(FormMainTest, ControlsCarryTheirNamesCaptionsAndStartingStates)
{
  EXPECT_EQ(FForm->windowTitle().toStdString(), "Trellisor");
  EXPECT_EQ(FForm->size(), QSize(1066, 669));

  struct TCase
  {
    const char* Name;
    const char* Text;
  };
  // Two buttons share the caption "Save", so the controls are looked up by object name and not by
  // text.
  const TCase Buttons[] = {{"BtnCreateHierarchy", "Create hierarchy"},
                           {"BtnUpdateHierarchy", "Update"},
                           {"BtnExpand", "Expand All"},
                           {"BtnCollapse", "Collapse All"},
                           {"Button1", "Export node to csv"},
                           {"BtnSaveJSON", "Save"},
                           {"BtnSaveHierarchy", "Save"}};
  for (const TCase& Case : Buttons)
    EXPECT_EQ(Control<QPushButton>(Case.Name)->text().toStdString(), Case.Text) << Case.Name;
  EXPECT_FALSE(Control<QPushButton>("BtnExpand")->icon().isNull());
  EXPECT_FALSE(Control<QPushButton>("BtnCollapse")->icon().isNull());

  const TCase Boxes[] = {
    {"CBIncludeCC", "Include CC"}, {"CBPartsProgram", "Show parts program"}, {"CBFamiliesInTree", "Families in tree"}};
  for (const TCase& Case : Boxes)
    EXPECT_EQ(Control<QCheckBox>(Case.Name)->text().toStdString(), Case.Text) << Case.Name;
  EXPECT_FALSE(FForm->IncludeCCCheck->isChecked());
  EXPECT_TRUE(FForm->ShowPartsProgramsCheck->isChecked());
  EXPECT_TRUE(FForm->FamiliesInTreeCheck->isChecked());

  EXPECT_EQ(FForm->JsonExportGroup->title().toStdString(), "Save to JSON");
  EXPECT_EQ(FForm->TreeFilesGroup->title().toStdString(), "Save to CSV");
  EXPECT_EQ(FForm->ExportJsonButton->parent(), FForm->JsonExportGroup);
  EXPECT_EQ(FForm->ExportTreeFilesButton->parent(), FForm->TreeFilesGroup);
  std::vector<std::string> CSVLabels;
  for (const QLabel* Label : FForm->TreeFilesGroup->findChildren<QLabel*>())
    CSVLabels.push_back(Label->text().toStdString());
  // The comparison covers the order of the labels as well as their texts, since the numbered lines
  // make sense only in sequence.
  EXPECT_EQ(CSVLabels, (std::vector<std::string>{"Creates 3 csv files:", "1: FileName_Nodes",
                                                 "2: FileName_NodeRelations", "3: FileName_CodeNumRelations"}));
  EXPECT_EQ(Control<QWidget>("PanelTop")->height(), 116);

  QTabWidget* Pages = Control<QTabWidget>("PCMain");
  ASSERT_EQ(Pages->count(), 3);
  EXPECT_EQ(Pages->tabText(0).toStdString(), "Function hierarchy");
  EXPECT_EQ(Pages->tabText(1).toStdString(), "Messages");
  EXPECT_EQ(Pages->tabText(2).toStdString(), "AC Families and Complete Products");
  // Assistive technologies name the messages page and its memo by the tab's caption.
  for (QWidget* Widget : {Pages->widget(1), static_cast<QWidget*>(FForm->MessagesText)}) {
    QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Widget);
    ASSERT_NE(Accessible, nullptr);
    EXPECT_EQ(Accessible->text(QAccessible::Name).toStdString(), "Messages") << Widget->objectName().toStdString();
  }
  EXPECT_EQ(Pages->currentIndex(), 0);
  EXPECT_TRUE(Control<QTreeView>("VSTHierarchy")->isHeaderHidden());
  EXPECT_EQ(Control<QWidget>("PanelInfo")->width(), 495);
  for (const char* Memo : {"MemoInfo", "MemoResult", "MemoFamilies", "MemoProducts", "MemoPartsPrograms", "MemoParts"})
    EXPECT_TRUE(MemoText(Memo).empty()) << Memo;
  EXPECT_TRUE(FForm->NodeInfoText->font().fixedPitch());

  // Before "Create hierarchy" the tree is empty.
  EXPECT_EQ(FForm->HierarchyView->model()->rowCount(), 0);
  EXPECT_EQ(FForm->Tree().Count(), 0);
}

// One click has to run the intake, empty the message list into the memo, build the tree and fill
// the listings, in this order, since the later steps read what the intake placed.
TEST_F(FormMainTest, CreateHierarchyRunsOnceFillsTreeAndPagesAndDisablesItsButton)
{
  CreateHierarchy(true);
  EXPECT_EQ(FIntakeRuns, 1);
  EXPECT_TRUE(FIntakeIncludeCC);
  EXPECT_EQ(FProgressSeen, 2);
  // The 2 above was read in the middle of the run; once it has ended the bar is back at 0.
  EXPECT_EQ(FForm->IntakeProgress->value(), 0);
  EXPECT_FALSE(FForm->CreateHierarchyButton->isEnabled());
  EXPECT_TRUE(FDialogs.Errors.empty());

  // Messages, products with issues, two lines of 62 asterisks, long identifiers.
  const std::string Stars(62, '*');
  EXPECT_EQ(MemoText("MemoResult"), "No parts-program table cfBypass\nByp 10\n" + Stars + "\n" + Stars +
                                      "\nComplProd_AVeryLongCompleteProductNameForTheList");
  // Showing the messages also takes them out of the context: the memo has the text and the list is
  // empty.
  EXPECT_EQ(FContext.HierarchyMessages().Count(), 0);

  // 37 numbered nodes and 17 code-number leaves; the four groups at the top.
  EXPECT_EQ(FForm->Tree().Count(), 54);
  QAbstractItemModel* Model = FForm->HierarchyView->model();
  ASSERT_EQ(Model->rowCount(), 4);
  EXPECT_EQ(Model->index(0, 0).data().toString().toStdString(), "Valves and line components");
  EXPECT_EQ(Model->index(1, 0).data().toString().toStdString(), "Compressors and condensing units");

  // The listing page: the registries as they stand after the intake.
  EXPECT_EQ(MemoText("MemoFamilies"), "CX\nDuo\nJOQ + QOZ\nKC\nK\u00fchler\nSolo\nTS\nUno");
  // The quotes and the semicolon of KC "Pro";X appear as they are: a listing needs no escaping as
  // a CSV field would.
  EXPECT_EQ(MemoText("MemoProducts"),
            "CX 10\nDuo 5\nJOQ 15\nKC \"Pro\";X\nKC 210\nK\u00fchler \u03a9 3\nSolo 3\nTS12\nUno 1");

  // A second click does nothing.
  QTest::mouseClick(FForm->CreateHierarchyButton, Qt::LeftButton);
  // The disabled button takes no click, so the intake still counts one run.
  EXPECT_EQ(FIntakeRuns, 1);
}

// Counts the paint events of one widget.
class TPaintCounter : public QObject
{
public:
  int Paints = 0;

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override
  {
    if (Event->type() == QEvent::Paint)
      ++Paints;
    // The event is passed on and not swallowed, so that the watched widget still paints as usual.
    return QObject::eventFilter(Watched, Event);
  }
};

TEST_F(FormMainTest, DuringTheIntakeTheWindowIsServedAndShowsTheProgress)
{
  // The window's own area is all its children's: the progress bar stands for its painting.
  TPaintCounter Counter;
  FForm->IntakeProgress->installEventFilter(&Counter);
  bool Served = false;
  std::vector<int> Shown;
  int PaintsBefore = -1;
  // The hook refers to locals of the test, which is sound because CreateHierarchy returns only
  // after the intake that calls it.
  FDuringIntake = [&](TProgressSink& Progress) {
    // A queued call waits until the window's thread processes events. As the intake holds that
    // thread, the call can run before its end only if reporting progress serves the window.
    QMetaObject::invokeMethod(
      FForm.get(), [&] { Served = true; }, Qt::QueuedConnection);
    // update() also only asks for a paint at the next serving, so the count taken right after it
    // is the one before that paint.
    FForm->IntakeProgress->update();
    PaintsBefore = Counter.Paints;
    Progress.Start(3);
    for (int I = 0; I < 3; ++I) {
      Progress.StepIt();
      Shown.push_back(FForm->IntakeProgress->value());
    }
    // Position 7 lies beyond the three announced steps and must show as the maximum, which gives
    // the second 3 in the expected values.
    Progress.SetPosition(7);
    Shown.push_back(FForm->IntakeProgress->value());
  };
  CreateHierarchy(true);
  EXPECT_TRUE(Served) << "posted events waited for the end of the intake";
  EXPECT_GT(Counter.Paints, PaintsBefore) << "the window was not painted during the intake";
  EXPECT_EQ(Shown, (std::vector<int>{1, 2, 3, 3}));
  // The fixture's intake announces its own four steps after the hook's three, so the last Start
  // decides the range.
  EXPECT_EQ(FForm->IntakeProgress->maximum(), 4);
  EXPECT_EQ(FIntakeRuns, 1);
}

TEST_F(FormMainTest, ALongIntakeMovesTheBarOncePerThousandthOfItsSteps)
{
  constexpr int Steps = 100000;
  int Moves = 0;
  int StepMoves = -1;
  int Last = -1;
  FDuringIntake = [&](TProgressSink& Progress) {
    QObject::connect(FForm->IntakeProgress, &QProgressBar::valueChanged, [&] { ++Moves; });
    Progress.Start(Steps);
    // Start can move the bar by itself, so the moves up to here are subtracted from those of the
    // steps.
    const int MovesBefore = Moves;
    for (int I = 0; I < Steps; ++I)
      Progress.StepIt();
    StepMoves = Moves - MovesBefore;
    Last = FForm->IntakeProgress->value();
  };
  CreateHierarchy(true);
  // -1 means that the hook never ran and 0 that the bar never moved; both would pass the upper
  // limit below, so they are ruled out first.
  ASSERT_GT(StepMoves, 0);
  EXPECT_LE(StepMoves, 1000);
  // A thousandth of 100000 steps is 100, so at most 1000 moves are allowed and the bar may lag by
  // up to 100: it has to show at least 99900.
  EXPECT_GE(Last, Steps - Steps / 1000);
}

TEST_F(FormMainTest, AfterTheIntakeTheWindowIsServedBeforeTheTreeAndListingsAreBuilt)
{
  bool Served = false;
  // -1 tells a call that was never served from one that found the tree empty.
  int NodesWhenServed = -1;
  FDuringIntake = [&](TProgressSink& Progress) {
    Progress.Start(1);
    // Posted after the intake's first report, which was served at once: the next serving comes later.
    QMetaObject::invokeMethod(
      FForm.get(),
      [&] {
        Served = true;
        NodesWhenServed = FForm->Tree().Count();
      },
      Qt::QueuedConnection);
  };
  CreateHierarchy(true);
  EXPECT_TRUE(Served);
  // No nodes when served and 54 at the end place the serving between the intake and the building
  // of the tree.
  EXPECT_EQ(NodesWhenServed, 0);
  EXPECT_EQ(FForm->Tree().Count(), 54);
}

TEST_F(FormMainTest, WhileTheIntakeRunsNothingElseStarts)
{
  std::vector<std::pair<std::string, bool>> EnabledDuring;
  FDuringIntake = [&](TProgressSink&) {
    // The states are recorded inside the intake and checked after it, when the controls are on
    // again.
    for (QWidget* Control : std::initializer_list<QWidget*>{
           FForm->CreateHierarchyButton, FForm->IncludeCCCheck, FForm->UpdateTreeButton, FForm->ExportNodeButton,
           FForm->ExportJsonButton, FForm->ExportTreeFilesButton, FForm->HierarchyView})
      EnabledDuring.emplace_back(Control->objectName().toStdString(), Control->isEnabled());
    // Triggers that bypass the switched-off buttons are refused too.
    FDialogs.FileNames = {FOut.File("during.json"), FOut.File("during.csv")};
    // The two names just queued would let a save go through, so only the window's own refusal
    // keeps these calls from writing.
    FForm->CreateHierarchy();
    QTest::mouseClick(FForm->CreateHierarchyButton, Qt::LeftButton);
    FForm->ExportJson();
    FForm->ExportTreeFiles();
  };
  CreateHierarchy(true);

  EXPECT_EQ(FIntakeRuns, 1);
  for (const auto& [Name, Enabled] : EnabledDuring)
    EXPECT_FALSE(Enabled) << Name << " was on during the intake";
  // If the hook had not run, the loop above would have checked nothing and passed; the count rules
  // that out.
  EXPECT_EQ(EnabledDuring.size(), 7u);
  EXPECT_TRUE(FForm->isVisible());
  // A save that got as far as its dialog would have used up a name.
  EXPECT_EQ(FDialogs.FileNames.size(), 2u) << "a save asked for its file during the intake";
  EXPECT_FALSE(std::filesystem::exists(FOut.File("during.json")));
  EXPECT_TRUE(FDialogs.Errors.empty());

  // After the run: everything but "Create hierarchy" is on again and the saves work.
  EXPECT_FALSE(FForm->CreateHierarchyButton->isEnabled());
  for (QWidget* Control :
       std::initializer_list<QWidget*>{FForm->IncludeCCCheck, FForm->UpdateTreeButton, FForm->ExportNodeButton,
                                       FForm->ExportJsonButton, FForm->ExportTreeFilesButton, FForm->HierarchyView})
    EXPECT_TRUE(Control->isEnabled()) << Control->objectName().toStdString();
  // The names refused during the intake are still queued, so this click takes the first of them,
  // during.json, and shows that the refusal ended with the run.
  QTest::mouseClick(FForm->ExportJsonButton, Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(FOut.File("during.json")));
}

// Each export serves the window while it writes: an event waiting when it starts is served before its
// file is in place, with the controls off, and what the event asks is refused; a close waits for the end.
TEST_F(FormMainTest, TheExportsServeTheWindowWithTheControlsOff)
{
  CreateHierarchy(true);
  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  // The node export works on the selected node, and the row can be clicked once the groups above
  // it are expanded.
  ClickNode(FindNode("Duo 5"));
  struct TCase
  {
    QPushButton* Button;
    std::string File;
    std::string Made;
  };
  // The tree export does not write the chosen name but derives its files from it: tree.csv leads
  // to tree_Nodes.csv. File and Made therefore differ for that case only.
  const TCase Cases[] = {{FForm->ExportTreeFilesButton, FOut.File("tree.csv"), FOut.File("tree_Nodes.csv")},
                         {FForm->ExportJsonButton, FOut.File("tree.json"), FOut.File("tree.json")},
                         {FForm->ExportNodeButton, FOut.File("node.csv"), FOut.File("node.csv")}};
  for (const TCase& Case : Cases) {
    bool Served = false;
    // Starts with the value that fails, so that a call that is never served cannot pass for one
    // that came early enough.
    bool MadeWhenServed = true;
    std::vector<std::string> EnabledDuring;
    // Posted before the click, so the call is waiting when the export starts, and runs at the
    // first moment the export serves the window.
    QMetaObject::invokeMethod(
      FForm.get(),
      [&] {
        Served = true;
        MadeWhenServed = std::filesystem::exists(Case.Made);
        for (QWidget* Control : std::initializer_list<QWidget*>{
               FForm->IncludeCCCheck, FForm->ShowPartsProgramsCheck, FForm->UpdateTreeButton, FForm->ExportNodeButton,
               FForm->ExportJsonButton, FForm->ExportTreeFilesButton, FForm->HierarchyView})
          if (Control->isEnabled())
            EnabledDuring.push_back(Control->objectName().toStdString());
        // With a name at hand only the window's refusal stops this save; during.json must not
        // exist afterwards.
        FDialogs.FileNames.push_back(FOut.File("during.json"));
        FForm->ExportJson();
        FForm->close();
      },
      Qt::QueuedConnection);
    // The assignment replaces the whole queue and so drops the during.json that the refused save
    // of the round before left in it.
    FDialogs.FileNames = {Case.File};
    QTest::mouseClick(Case.Button, Qt::LeftButton);
    EXPECT_TRUE(Served) << Case.File;
    EXPECT_FALSE(MadeWhenServed) << Case.File;
    // front() is evaluated only when the expectation fails, and then the list has an element.
    EXPECT_TRUE(EnabledDuring.empty()) << Case.File << ": " << EnabledDuring.front();
    EXPECT_TRUE(std::filesystem::exists(Case.Made)) << Case.File;
    EXPECT_FALSE(std::filesystem::exists(FOut.File("during.json"))) << Case.File;
    // The close asked for during the export came at its end.
    EXPECT_FALSE(FForm->isVisible()) << Case.File;
    EXPECT_TRUE(FDialogs.Errors.empty());
    // The close asked for during the export has hidden the window, so it is shown again for the
    // next case.
    FForm->show();
  }
}

// The syncs of the writers, watched: the thread each ran on, and whether the window's thread served an
// event posted while it ran. A sync off the window's thread waits for that event before it goes on.
class TSyncWatch
{
public:
  // Replaces the sync in the process-wide table of file calls and keeps a copy of the table for
  // the destructor to put back. The replacement captures nothing and works through the static
  // members, so one watch can be active at a time. It has to be made on the window's thread, whose
  // id it records.
  explicit TSyncWatch(QObject& Window) : FSaved(FileCalls())
  {
    WatchedWindow = &Window;
    WindowThread = std::this_thread::get_id();
    OnWindowThread.clear();
    FileCalls().Fsync = [](int Handle) {
      const bool OnWindow = std::this_thread::get_id() == WindowThread;
      OnWindowThread.push_back(OnWindow);
      // On the window's own thread the wait could never end, since that thread would have to serve
      // the event it is waiting for. Such a sync is only recorded.
      if (!OnWindow) {
        std::promise<void> Served;
        QMetaObject::invokeMethod(
          WatchedWindow, [&Served] { Served.set_value(); }, Qt::QueuedConnection);
        // Returns once the window's thread has run the posted call, which also keeps Served alive
        // for as long as the call refers to it. If the window's thread blocked on the writer
        // without serving events, the test would hang here.
        Served.get_future().wait();
      }
      // The real sync is still made, so the export gets a true result and goes on as usual.
      return ::fsync(Handle);
    };
  }
  TSyncWatch(const TSyncWatch&) = delete;
  TSyncWatch& operator=(const TSyncWatch&) = delete;
  // Puts the whole table back, also when the test leaves its scope early, so that later tests sync
  // without the hook.
  ~TSyncWatch() { FileCalls() = FSaved; }

  // Static, so that the test can read it after the watch has gone; the next watch clears it.
  static inline std::vector<bool> OnWindowThread;

private:
  static inline QObject* WatchedWindow = nullptr;
  static inline std::thread::id WindowThread;
  TFileCalls FSaved;
};

// The exports write, sync and put their files in place on a thread of their own: the window is served
// while a sync waits for the disk.
TEST_F(FormMainTest, TheExportsSyncOffTheWindowsThreadWhileTheWindowIsServed)
{
  CreateHierarchy(true);
  FForm->HierarchyView->setCurrentIndex(FForm->HierarchyView->model()->index(0, 0));
  FDialogs.FileNames = {FOut.File("out.csv"), FOut.File("out.json"), FOut.File("node.csv")};
  {
    // The watch covers the three clicks only. Each click returns after its export has ended, so no
    // sync of these exports is left to run when the watch goes.
    const TSyncWatch Watch(*FForm);
    for (QPushButton* Button : {FForm->ExportTreeFilesButton, FForm->ExportJsonButton, FForm->ExportNodeButton})
      QTest::mouseClick(Button, Qt::LeftButton);
  }
  // The three tree files, the document and the node's file.
  EXPECT_EQ(TSyncWatch::OnWindowThread, std::vector<bool>(5, false));
  EXPECT_TRUE(FDialogs.Errors.empty());
  // One of the watched files is compared byte for byte, to show that waiting in the sync changed
  // nothing in what is written.
  EXPECT_EQ(ReadFileBytes(FOut.File("out_Nodes.csv")), GoldenBytes("tree_Nodes.csv"));
}

// "Expand All" serves the window between its slices with the controls off; a close asked for meanwhile
// ends the expansion there and closes the window, and what else is asked is refused.
TEST_F(FormMainTest, ACloseDuringExpandAllEndsItAndClosesTheWindow)
{
  CreateHierarchy(true);
  // With no time for a slice the expansion pauses after each node, so the posted call is served
  // after the first one and the point where it stops is known exactly.
  FForm->HierarchyView->SetSliceTime(0);
  int Served = 0;
  std::vector<std::string> EnabledDuring;
  QMetaObject::invokeMethod(
    FForm.get(),
    [&] {
      ++Served;
      for (QWidget* Control :
           std::initializer_list<QWidget*>{FForm->ExpandAllButton, FForm->CollapseAllButton, FForm->UpdateTreeButton,
                                           FForm->ExportJsonButton, FForm->HierarchyView})
        if (Control->isEnabled())
          EnabledDuring.push_back(Control->objectName().toStdString());
      FDialogs.FileNames.push_back(FOut.File("during.json"));
      FForm->ExportJson();
      FForm->CollapseAll();
      // The close cannot happen inside the expansion; it is remembered, stops the expansion after
      // the current slice and takes effect then.
      FForm->close();
    },
    Qt::QueuedConnection);
  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  EXPECT_EQ(Served, 1);
  EXPECT_TRUE(EnabledDuring.empty()) << EnabledDuring.front();
  EXPECT_FALSE(FForm->isVisible());
  EXPECT_FALSE(std::filesystem::exists(FOut.File("during.json")));
  // One slice of one node, the first group, before the close.
  QAbstractItemModel* Model = FForm->HierarchyView->model();
  // The first group is still expanded, so the CollapseAll asked for meanwhile was refused. Its
  // first child is not, so the expansion went no further.
  EXPECT_TRUE(FForm->HierarchyView->isExpanded(Model->index(0, 0)));
  EXPECT_FALSE(FForm->HierarchyView->isExpanded(Model->index(0, 0, Model->index(0, 0))));
  // An expansion that was cut short has to switch the controls on again just as a complete one
  // does.
  EXPECT_TRUE(FForm->ExpandAllButton->isEnabled());
  EXPECT_TRUE(FDialogs.Errors.empty());
}

TEST_F(FormMainTest, AWindowClosedWhileTheIntakeRunsClosesWhenTheRunEnds)
{
  // Both flags start with the value that fails, so that a hook that never ran cannot pass the
  // test.
  bool ClosedDuring = true;
  bool VisibleDuring = false;
  FDuringIntake = [&](TProgressSink&) {
    // close() answers false when the window refuses its close event, as it has to while the intake
    // still works on its hierarchy.
    ClosedDuring = FForm->close();
    VisibleDuring = FForm->isVisible();
  };
  CreateHierarchy(true);
  // The window outlived the run, which went to its end, and then closed.
  EXPECT_FALSE(ClosedDuring);
  EXPECT_TRUE(VisibleDuring);
  // All 54 nodes are there: the close asked for early cut off neither the intake nor the building
  // of the tree.
  EXPECT_EQ(FForm->Tree().Count(), 54);
  EXPECT_FALSE(FForm->isVisible());
}

TEST_F(FormMainTest, TheWindowFitsTheRoomItsScreenLeaves)
{
  // The frame around the window is known only once the window system has shown it, so
  // frameGeometry is read after this wait.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
  const QRect Room = FForm->screen()->availableGeometry();
  const QRect Frame = FForm->frameGeometry();
  EXPECT_TRUE(Room.contains(Frame)) << "frame " << Frame.width() << "x" << Frame.height() << " at " << Frame.x() << ","
                                    << Frame.y() << " on " << Room.width() << "x" << Room.height();
  // With room for it, the layout's own size; without, what does not fit scrolls and keeps its size.
  if (Room.width() >= 1066 + 16 && Room.height() >= 669 + 40) {
    // The fixed size is required only where the screen leaves at least 1082 by 709 pixels, the
    // layout's 1066 by 669 and the slack for a frame. On a smaller screen the window may shrink.
    EXPECT_EQ(FForm->size(), QSize(1066, 669));
  }
  const QWidget* Content = Control<QScrollArea>("ScrollMain")->widget();
  // Checked on any screen: a smaller window must not squeeze its content below the minimum size,
  // and the panels keep the height and width they have on a large one.
  EXPECT_GE(Content->width(), Content->minimumSizeHint().width());
  EXPECT_GE(Content->height(), Content->minimumSizeHint().height());
  EXPECT_EQ(Control<QWidget>("PanelTop")->height(), 116);
  EXPECT_EQ(Control<QWidget>("PanelInfo")->width(), 495);
}

TEST_F(FormMainTest, AFailingIntakeLeavesTheControlsOn)
{
  FIntakeFailure = "catalogue went away";
  CreateHierarchy(false);
  EXPECT_TRUE(FForm->ExportJsonButton->isEnabled());
  EXPECT_TRUE(FForm->IncludeCCCheck->isEnabled());
  // A run that ended by an exception must no longer count as running, or the window would go on
  // refusing to close.
  EXPECT_TRUE(FForm->close());
}

TEST_F(FormMainTest, PartsProgramsAndPartsAreListedWithUseCountsAndTheirKeys)
{
  CreateHierarchy(false);
  // Unique ID, use count and the keys that share it, separated by tabs, in registration order. The
  // coil of "Duo 5" is in both its programs: registered twice under one key.
  EXPECT_EQ(MemoText("MemoPartsPrograms"), "Solo 3.Parts program\t1\t\n"
                                           "Duo 5.Parts program 1\t1\t\n"
                                           "Duo 5.Parts program 2\t1\t");
  // The third field lists keys only where a part was registered more than once. "Duo 5.Coil" has
  // the count 2 and its key, while a line with the count 1 ends in a tab with nothing after it.
  EXPECT_EQ(MemoText("MemoParts"), "Solo 3.Valve body\t1\t\n"
                                   "Solo 3.Coil\t1\t\n"
                                   "Duo 5.Body\t1\t\n"
                                   "Duo 5.Coil\t2\tDuo 5.Coil\n"
                                   "Duo 5.Body, kit\t1\t");
}

TEST_F(FormMainTest, ExpandAndCollapseReachEveryNode)
{
  CreateHierarchy(true);
  QTreeView* View = FForm->HierarchyView;
  QAbstractItemModel* Model = View->model();
  // Counts the nodes with children, below Parent at any depth, whose state equals Expanded. It
  // walks the model and not the visible rows, so it also reaches nodes inside collapsed ones. The
  // std::function gives the lambda a name by which it can call itself.
  const std::function<int(const QModelIndex&, bool)> CountExpanded = [&](const QModelIndex& Parent, bool Expanded) {
    int Count = 0;
    for (int Row = 0; Row < Model->rowCount(Parent); ++Row) {
      const QModelIndex Child = Model->index(Row, 0, Parent);
      // A leaf has nothing to expand and would falsify the count of collapsed nodes, so it is left
      // out.
      if (Model->rowCount(Child) > 0)
        Count += (View->isExpanded(Child) == Expanded ? 1 : 0) + CountExpanded(Child, Expanded);
    }
    return Count;
  };
  // Nodes with children: 37 numbered nodes less the 2 empty functions and the 11 products and parts
  // holding only leaves... counted by the model itself.
  int WithChildren = 0;
  for (int I = 0; I < FForm->Tree().Count(); ++I)
    WithChildren += FForm->Tree().Items(I).Children().empty() ? 0 : 1;
  // With an empty tree the comparisons below would agree at 0 and prove nothing.
  ASSERT_GT(WithChildren, 20);

  EXPECT_EQ(CountExpanded(QModelIndex(), true), 0);
  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  EXPECT_EQ(CountExpanded(QModelIndex(), true), WithChildren);
  QTest::mouseClick(FForm->CollapseAllButton, Qt::LeftButton);
  // Counting the collapsed nodes down to the lowest level shows that each was collapsed itself,
  // and not merely hidden by a collapsed group above it.
  EXPECT_EQ(CountExpanded(QModelIndex(), false), WithChildren);
}

TEST_F(FormMainTest, NodeClickShowsTheNodesIdentity)
{
  CreateHierarchy(true);
  // The rows clicked below lie under the top groups, so everything is expanded before they are
  // looked for.
  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  ClickNode(FindNode("Duo 5"));
  EXPECT_EQ(MemoText("MemoInfo"),
            "Node_type = CompleteProduct\n  Node_ID = ComplProd_Duo5\n  Name = Duo 5\n  Family_ID = Family_Duo");
  ClickNode(FindNode("2000401"));
  // A code number serves as both ID and name, and its text has no Family_ID line, unlike that of
  // the complete product above.
  EXPECT_EQ(MemoText("MemoInfo"), "Node_type = Product\n  Node_ID = 2000401\n  Name = 2000401");
}

TEST_F(FormMainTest, SavesGoThroughTheChooserAndMatchTheGoldenFiles)
{
  CreateHierarchy(true);
  const std::string CSV = FOut.File("out.csv");
  const std::string JSON = FOut.File("out.json");
  const std::string Node = FOut.File("node.csv");
  // The scripted dialogs hand out one name for each save, so the order here must be the order of
  // the clicks below.
  FDialogs.FileNames = {CSV, JSON, Node};

  QTest::mouseClick(FForm->ExportTreeFilesButton, Qt::LeftButton);
  for (const char* Suffix : {"_CodeNumRelations.csv", "_NodeRelations.csv", "_Nodes.csv"})
    EXPECT_EQ(ReadFileBytes(FOut.File(std::string("out") + Suffix)), GoldenBytes(std::string("tree") + Suffix))
      << Suffix;
  // The chosen name is only the stem of the three files; out.csv itself must not appear.
  EXPECT_FALSE(FileExists(CSV));

  QTest::mouseClick(FForm->ExportJsonButton, Qt::LeftButton);
  // Both sides are parsed, so spacing does not count, but ordered_json keeps the order of the
  // members, so a change of that order would still fail.
  EXPECT_EQ(nlohmann::ordered_json::parse(ReadFileBytes(JSON)),
            nlohmann::ordered_json::parse(GoldenBytes("hierarchy_FamiliesInTree.json")));

  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  // Selects the node whose export is compared; without a selection the button would write nothing.
  ClickNode(FindNode("Duo 5"));
  QTest::mouseClick(FForm->ExportNodeButton, Qt::LeftButton);
  EXPECT_EQ(ReadFileBytes(Node), GoldenBytes("node_Duo5.csv"));

  // The two save dialogs of the window; the tree save asks about its three files itself.
  ASSERT_EQ(FDialogs.SaveDialogs.size(), 3u);
  EXPECT_EQ(FDialogs.SaveDialogs[0].Title, "Save list of products");
  EXPECT_EQ(FDialogs.SaveDialogs[0].Filter, "CSV files (*.csv)|*.csv");
  EXPECT_EQ(FDialogs.SaveDialogs[0].DefaultExt, "csv");
  // The dialog could ask only about out.csv, which is never written, so its own question is off
  // for the tree save and on for the two saves that write the chosen file.
  EXPECT_FALSE(FDialogs.SaveDialogs[0].OverwritePrompt);
  EXPECT_EQ(FDialogs.SaveDialogs[1].Filter, "JSON files (*.json)|*.json");
  EXPECT_EQ(FDialogs.SaveDialogs[1].DefaultExt, "json");
  EXPECT_TRUE(FDialogs.SaveDialogs[1].OverwritePrompt);
  EXPECT_TRUE(FDialogs.SaveDialogs[2].OverwritePrompt);
  // The folder started empty, so the tree save found nothing to replace and must not have asked.
  EXPECT_TRUE(FDialogs.OverwriteQuestions.empty());
  EXPECT_TRUE(FDialogs.Errors.empty());
}

TEST_F(FormMainTest, TheTreeSaveAsksAboutTheFilesItWouldReplace)
{
  CreateHierarchy(true);
  // One of the three target files exists, so the question has to name that one and leave out the
  // other two.
  WriteFileBytes(FOut.File("out_NodeRelations.csv"), "old");
  FDialogs.FileNames = {FOut.File("out.csv"), FOut.File("out.csv")};
  FDialogs.ReplaceFiles = false;

  QTest::mouseClick(FForm->ExportTreeFilesButton, Qt::LeftButton);
  ASSERT_EQ(FDialogs.OverwriteQuestions.size(), 1u);
  EXPECT_EQ(FDialogs.OverwriteQuestions[0], std::vector<std::string>{FOut.File("out_NodeRelations.csv")});
  EXPECT_EQ(ReadFileBytes(FOut.File("out_NodeRelations.csv")), "old");
  // The refusal holds for the whole set: a file that did not exist before is not made either, so
  // no new file ends up beside an old one.
  EXPECT_FALSE(FileExists(FOut.File("out_Nodes.csv")));

  FDialogs.ReplaceFiles = true;
  QTest::mouseClick(FForm->ExportTreeFilesButton, Qt::LeftButton);
  // The second try takes the second queued name and, with the answer now yes, replaces the old
  // content completely.
  EXPECT_EQ(ReadFileBytes(FOut.File("out_NodeRelations.csv")), GoldenBytes("tree_NodeRelations.csv"));
}

TEST_F(FormMainTest, CancelledDialogsAndAMissingSelectionWriteNothing)
{
  CreateHierarchy(true);
  // No file name is queued, which the scripted dialogs answer like a user who cancels.
  for (QPushButton* Button : {FForm->ExportTreeFilesButton, FForm->ExportJsonButton})
    QTest::mouseClick(Button, Qt::LeftButton);
  EXPECT_EQ(FDialogs.SaveDialogs.size(), 2u);
  // Without a selected node the node export does not even ask for a name.
  QTest::mouseClick(FForm->ExportNodeButton, Qt::LeftButton);
  // The count is still 2, so the click without a selection never reached a dialog.
  EXPECT_EQ(FDialogs.SaveDialogs.size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(FOut.Path()));
  EXPECT_TRUE(FDialogs.Errors.empty());
}

TEST_F(FormMainTest, AFailedSaveIsShownAndLeavesTheWindowWorking)
{
  CreateHierarchy(true);
  // The folder "missing" is not there, so neither save can make its files.
  FDialogs.FileNames = {FOut.File("missing/out.csv"), FOut.File("missing/out.json")};
  QTest::mouseClick(FForm->ExportTreeFilesButton, Qt::LeftButton);
  QTest::mouseClick(FForm->ExportJsonButton, Qt::LeftButton);
  ASSERT_EQ(FDialogs.Errors.size(), 2u);
  // Only the beginning that the three names share is looked for, so the test does not depend on
  // which of them failed first.
  EXPECT_NE(FDialogs.Errors[0].find("out_"), std::string::npos) << FDialogs.Errors[0];
  EXPECT_NE(FDialogs.Errors[1].find("out.json"), std::string::npos) << FDialogs.Errors[1];
  EXPECT_TRUE(FForm->UpdateTreeButton->isEnabled());
}

// What the user reads: the step that failed and what became of the files, never a class name.
TEST_F(FormMainTest, AFailedRenameIsShownAsItLeftTheFiles)
{
  CreateHierarchy(true);
  FDialogs.FileNames = {FOut.File("out.csv"), FOut.File("out.json"), FOut.File("node.csv")};
  // Gives the node export its node; without one it would end before it came to a rename.
  FForm->HierarchyView->setCurrentIndex(FForm->HierarchyView->model()->index(0, 0));
  {
    // While Fault lives, the renames of all three exports fail with EIO, whose text "Input/output
    // error" appears in each message. It ends with the block, before the results are checked.
    const TFailingFileCall Fault(TFileCall::Rename, 1, EIO, true);
    QTest::mouseClick(FForm->ExportTreeFilesButton, Qt::LeftButton);
    QTest::mouseClick(FForm->ExportJsonButton, Qt::LeftButton);
    QTest::mouseClick(FForm->ExportNodeButton, Qt::LeftButton);
  }
  EXPECT_EQ(
    FDialogs.Errors,
    (std::vector<std::string>{
      "Cannot rename the new file to \"" + FOut.File("out_CodeNumRelations.csv") +
        "\". Input/output error. Every file of the set is left as it was.",
      "Cannot rename the new file to \"" + FOut.File("out.json") + "\". Input/output error. No file was made.",
      "Cannot rename the new file to \"" + FOut.File("node.csv") + "\". Input/output error. No file was made."}));
  // The files had been written under other names before the renames failed, so an empty folder
  // shows that these were removed too.
  EXPECT_TRUE(std::filesystem::is_empty(FOut.Path()));
}

TEST_F(FormMainTest, AFailingIntakeIsShownAndTheHierarchyIsNotBuiltAgain)
{
  FIntakeFailure = "catalogue went away";
  CreateHierarchy(false);
  EXPECT_EQ(FDialogs.Errors, std::vector<std::string>{"catalogue went away"});
  // This button stays off even though the run failed, unlike the other controls, so the click
  // below starts nothing and the count stays at 1.
  EXPECT_FALSE(FForm->CreateHierarchyButton->isEnabled());
  QTest::mouseClick(FForm->CreateHierarchyButton, Qt::LeftButton);
  EXPECT_EQ(FIntakeRuns, 1);
}

TEST_F(FormMainTest, UpdateRebuildsWithTheSwitchesAsTheyStandNow)
{
  CreateHierarchy(false);
  // The view keeps the same model through the update, so this pointer serves for the checks before
  // and after it.
  QAbstractItemModel* Model = FForm->HierarchyView->model();
  EXPECT_EQ(Model->rowCount(), 3);
  const int WithPrograms = FForm->Tree().Count();

  // The fixture's intake places the same products whatever IncludeCC says, so the fourth group can
  // appear on an update without a second intake.
  FForm->IncludeCCCheck->setChecked(true);
  FForm->ShowPartsProgramsCheck->setChecked(false);
  QTest::mouseClick(FForm->UpdateTreeButton, Qt::LeftButton);
  EXPECT_EQ(Model->rowCount(), 4);
  // Without programs: "Duo 5" and "Solo 3" show their code numbers directly.
  const QModelIndex Duo = FindNode("Duo 5");
  std::vector<std::string> Leaves;
  for (int Row = 0; Row < Model->rowCount(Duo); ++Row)
    Leaves.push_back(Model->index(Row, 0, Duo).data().toString().toStdString());
  // "Duo 5" has three parts, one of them in both its programs. Without the programs between them
  // each code number appears once, not once for each program.
  EXPECT_EQ(Leaves, (std::vector<std::string>{"2000201", "2000301", "2000401"}));
  EXPECT_NE(FForm->Tree().Count(), WithPrograms);
  // The rebuilt tree is numbered from 1 again and does not go on from the numbers of the tree
  // before.
  EXPECT_EQ(FForm->Tree().Items(0).NodeID(), 1);
}

TEST_F(FormMainTest, ModelMessagesGoToTheDialogsWhileTheWindowLives)
{
  FContext.Notify("A parts-program table is missing");
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{"A parts-program table is missing"});
  // The context outlives the window, so the window has to withdraw its handler when it is
  // destroyed; otherwise the next Notify would call into an object that is gone.
  FForm.reset();
  // Without a window a message may go to standard error; it is captured and dropped, so that the
  // test depends only on the dialogs staying silent.
  testing::internal::CaptureStderr();
  FContext.Notify("after the window");
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(FDialogs.Messages.size(), 1u);
}

TEST_F(FormMainTest, AScreenshotOfTheFilledWindowIsWritten)
{
  CreateHierarchy(true);
  QTest::mouseClick(FForm->ExpandAllButton, Qt::LeftButton);
  ClickNode(FindNode("Duo 5"));
  std::filesystem::create_directories(SCREENSHOT_DIR);
  // The folder and the name are joined without a separator, so SCREENSHOT_DIR has to end in one.
  const QString File = QString(SCREENSHOT_DIR) + "FormMain.png";
  ASSERT_TRUE(FForm->grab().save(File, "PNG"));
  // The picture is read back from the file, so the check of its size also shows that a readable
  // PNG was written. grab() works in device pixels, so 1066 by 669 holds for a device pixel ratio
  // of 1.
  const QImage Image(File);
  EXPECT_EQ(Image.size(), QSize(1066, 669));
}

}  // namespace

}  // namespace trellisor
