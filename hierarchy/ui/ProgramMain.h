#pragma once
// The program: the splash while the databases load, the start-up road of ProgramStartup.h, and the
// main window over the hierarchy it made. A failed start-up shows its one message and ends the
// program without a window.

#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/ui/FormMain.h"

#include <memory>
#include <string>

namespace trellisor {

class TACFamilyCatalogue;
class TCatalogueLoaders;
class TUserDialogs;

// One run of the program: the registries of the hierarchy application and the window over them.
class TProgramRun
{
public:
  // Loaders, Dialogs, Catalogue and whatever Intake refers to must outlive the run. Catalogue (may
  // be null) is the valve catalogue as the selection types read it.
  TProgramRun(TCatalogueLoaders& Loaders, TProductIntakeRun Intake, TUserDialogs& Dialogs,
              const TACFamilyCatalogue* Catalogue = nullptr);
  TProgramRun(const TProgramRun&) = delete;
  TProgramRun& operator=(const TProgramRun&) = delete;
  ~TProgramRun();

  // With the splash shown: finds the data folder of a program in AppDir, loads the databases and
  // creates the main window (not shown yet). False, with no window, after the start-up message was
  // shown.
  bool Start(const std::string& AppDir);
  // Start, then the main window shown and the application's event loop run until it closes: the
  // loop's exit code. 1 after a failed start, without a window and without running the loop.
  int Exec(const std::string& AppDir);
  // The main window after a successful start; null before or after a failed one.
  TFormMain* FormMain() const { return FFormMain.get(); }
  THierarchyContext& Context() { return FContext; }

private:
  TCatalogueLoaders& FLoaders;
  TProductIntakeRun FIntake;
  TUserDialogs& FDialogs;
  THierarchyContext FContext;
  std::unique_ptr<TFormMain> FFormMain;
};

// The program: the crash handlers, the application object, the catalogues of the process and one
// run on the data folder of the program's folder. Answers the program's exit code; no exception
// leaves it.
int ProgramMain(int argc, char** argv);

}  // namespace trellisor
