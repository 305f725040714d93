/*
 * Takes the process from its crash handlers to the exit code of the event loop. ProgramMain makes
 * the application object, the dialogs, the loaders and the family catalogue as locals and hands
 * them by reference to a TProgramRun declared after them, so that the run is destroyed before what
 * it refers to. The run loads the databases behind a splash, moves the resulting hierarchy into
 * the main window, and only then shows that window and enters the loop. A failure on the way ends
 * as a message and exit code 1.
 */
#include "hierarchy/ui/ProgramMain.h"

#include "hierarchy/startup/CrashHandler.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/startup/ProgramStartup.h"
#include "hierarchy/ui/DlgSplash.h"
#include "hierarchy/ui/UserDialogs.h"

#include "hierarchy/intake/PerformanceDBFamilyCatalogue.h"
#include "hierarchy/intake/ProductIntake.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "foundation/system/Folders.h"
#include "productdb/catalogue/HeaderTexts.h"
#include "productdb/database/PerformanceDB.h"

#include <QApplication>
#include <QLabel>

#include <exception>
#include <iostream>

namespace trellisor {

namespace {

// Catches what an event handler lets out, so that no exception unwinds through Qt's event loop.
class TTrellisorApplication : public QApplication
{
public:
  using QApplication::QApplication;

  bool notify(QObject* Receiver, QEvent* Event) override
  {
    try {
      return QApplication::notify(Receiver, Event);
    } catch (const std::exception& E) {
      std::cerr << "Trellisor: " << E.what() << std::endl;
    } catch (...) {
      std::cerr << "Trellisor: an unknown error occurred" << std::endl;
    }
    // False tells the sender that the event was not handled; the loop goes on with the next one.
    return false;
  }
};

// Start-up's progress on the splash, which is served while the databases load.
class TSplashProgress : public TStartupProgress
{
public:
  explicit TSplashProgress(TDlgSplash& Splash) : FSplash(Splash) {}

  void ShowStep(int Done, int Steps, std::string_view Text) override
  {
    FSplash.ShowStep(Done, Steps, QString::fromStdString(TranslateText(Text)));
    // The loading that reports the step holds this thread, so without serving events here the new
    // text and bar would not be painted until it returned.
    Serve();
  }
  // The splash takes no input: what a user does meanwhile waits for the main window.
  void Serve() override { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

private:
  TDlgSplash& FSplash;
};

}  // namespace

TProgramRun::TProgramRun(TCatalogueLoaders& Loaders, TProductIntakeRun Intake, TUserDialogs& Dialogs,
                         const TACFamilyCatalogue* Catalogue)
  : FLoaders(Loaders), FIntake(std::move(Intake)), FDialogs(Dialogs), FContext(Catalogue)
{}

TProgramRun::~TProgramRun() = default;

bool TProgramRun::Start(const std::string& AppDir)
{
  TDlgSplash Splash;
  Splash.WelcomeText->setText(QString::fromStdString(TranslateText("Loading databases")));
  Splash.ShowNow();
  TSplashProgress Progress(Splash);

  TStringList Problems;
  // Declared outside the try so that the handler can pass it to the note; it is still empty when
  // GetDatabaseFolder itself threw.
  std::string Folder;
  try {
    Folder = GetDatabaseFolder(AppDir);
    Problems = LoadIdentifierFiles(FContext, *DatabaseAccessSettings(), Folder);
    std::unique_ptr<TFunctionHierarchy> Hierarchy = LoadDatabases(FContext, Folder, FLoaders, &Progress);
    // The window is made last: an exception from a step before it leaves FFormMain null.
    FFormMain = std::make_unique<TFormMain>(FContext, std::move(Hierarchy), FIntake, FDialogs);
  } catch (const EStartupError& E) {
    if (const std::string Note = DatabaseFolderNote(AppDir, Folder); !Note.empty())
      std::cerr << Note << std::endl;
    // The splash stays on top of other windows and could cover the message, so it is hidden first.
    Splash.hide();
    FDialogs.ShowMessage(E.what());
    return false;
  } catch (const std::exception& E) {
    // The settings could not be read: no database can be opened as configured.
    std::cerr << "Trellisor: " << E.what() << std::endl;
    Splash.hide();
    FDialogs.ShowMessage(DatabaseLoadErrorText);
    return false;
  }
  Splash.hide();
  if (Problems.Count() > 0) {
    std::string Text;
    // Problems do not stop the start. They become one message, "a" and "b" giving "a\nb", so that
    // the user acknowledges a single box.
    for (const std::string& Line : Problems)
      Text += (Text.empty() ? "" : "\n") + Line;
    FDialogs.ShowMessage(Text);
  }
  return true;
}

int TProgramRun::Exec(const std::string& AppDir)
{
  if (!Start(AppDir))
    return 1;
  FFormMain->show();
  return QApplication::exec();
}

int ProgramMain(int argc, char** argv)
{
  InstallCrashHandlers();
  try {
    const std::string Warning = SettingsFileWarning(ToolSettingsFile());
    if (!Warning.empty())
      std::cerr << Warning << std::endl;
    // Qt needs the application object before any widget exists, and it must outlive them, hence
    // its place before the dialogs and the run.
    TTrellisorApplication Application(argc, argv);
    TQtUserDialogs Dialogs;
    // The two catalogues of the process are fetched here only and handed to what reads them.
    TPerformanceDB& Valves = GetPerformanceDB();
    TCCPerformanceDB& Compressors = GetCCPerformanceDB();
    TProgramCatalogueLoaders Loaders(Valves, Compressors);
    const TPerformanceDBFamilyCatalogue Families(Valves);
    TProgramRun Run(
      Loaders,
      [&](TFunctionHierarchy& Hierarchy, bool IncludeCC, TProgressSink* Progress) {
        // Start hands this function on to the window, which calls it from inside the event loop,
        // so the catalogues it refers to must last until Exec returns.
        AddProducts(Hierarchy, Valves, Compressors, IncludeCC, Progress);
      },
      Dialogs, &Families);
    return Run.Exec(GetAppDir());
  } catch (const std::exception& E) {
    std::cerr << "Trellisor: " << E.what() << std::endl;
  } catch (...) {
    std::cerr << "Trellisor: an unknown error occurred" << std::endl;
  }
  return 1;
}

}  // namespace trellisor
