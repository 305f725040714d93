#pragma once
// The road from the start of the program to its window: where the product databases are, the two
// catalogues loaded side by side, the presence check of the other product databases and the function
// hierarchy made over them. All of it runs once, before the user can act. No window appears here: the
// program's entry drives these steps and shows what they answer.
//
// Threads: the compressor catalogue loads on its worker, started before the valve catalogue, and is
// handed over through its future once the valve catalogue is in. When start-up has a window to keep
// served (TStartupProgress), the valve catalogue and the check of the product databases run on a
// worker too, and the calling thread only serves the window until each is done; it reads nothing the
// workers make before their results are handed over.

#include "platform/Error.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

class TCCPerformanceDB;
class TDatabaseAccessSettings;
class TFunctionHierarchy;
class THierarchyContext;
class TPerformanceDB;
class TStringList;

// The one message of every failed load or missing database; it does not say which file failed.
inline constexpr const char* DatabaseLoadErrorText = "Error loading Frigonta database. Please reinstall Frigonta";

// The folder all product databases are looked up in, ending with "/": AppDir (a folder ending with
// "/") when it holds "PerformanceDB.db3" (a link counts when its target exists), else the per-user
// data folder "Norvelt/Frigonta2/". No other file decides it: the other databases are always taken
// from beside the chosen "PerformanceDB.db3" location, even when they exist only in the other folder.
std::string GetDatabaseFolder(const std::string& AppDir);
// The same for the running program's folder.
std::string GetDatabaseFolder();
// For the standard error stream when start-up fails on the databases of Folder (GetDatabaseFolder
// (AppDir)): the places looked in, when they were more than the one folder the failure names (the
// program's folder holds no "PerformanceDB.db3"); else the empty text.
std::string DatabaseFolderNote(const std::string& AppDir, const std::string& Folder);

// The two catalogue loads of start-up. Each answers false for a missing file and for any failure of
// the load; neither lets an exception out.
class TCatalogueLoaders
{
public:
  virtual ~TCatalogueLoaders() = default;
  // Loads "PerformanceDB.db3" from Folder into the valve and line-component catalogue and links it
  // (valve stations, safety valves, connection families).
  virtual bool LoadPerformanceDatabase(const std::string& Folder) = 0;
  // Loads "CCPerformanceDB.db3" from Folder into the compressor catalogue and waits for the load.
  virtual bool LoadCCPerformanceDatabase(const std::string& Folder) = 0;
  // Starts loading "CCPerformanceDB.db3" from Folder on the compressor catalogue's worker, so that it
  // loads while the valve catalogue does; LoadCCPerformanceDatabase then waits for that load. Loaders
  // without a worker of their own start nothing and load in LoadCCPerformanceDatabase.
  virtual void StartCCPerformanceDatabase(const std::string& Folder) {}
};

// The two catalogues the program hands in, loaded from their files; they are not owned and must
// outlive the loaders. The valve kinds are registered when the loaders are made, before any catalogue
// row can name one.
class TProgramCatalogueLoaders : public TCatalogueLoaders
{
public:
  TProgramCatalogueLoaders(TPerformanceDB& Valves, TCCPerformanceDB& Compressors);
  // False for a missing file and for a load that failed or raised (either reason, naming the file,
  // goes to the standard error stream). After a load the catalogue is linked; what the linking raises is let out.
  bool LoadPerformanceDatabase(const std::string& Folder) override;
  // False for a missing file (reported on the standard error stream); otherwise waits for the
  // background load (the one started, or one it starts), and what that load raised is raised here.
  bool LoadCCPerformanceDatabase(const std::string& Folder) override;
  // Starts the background load when the file is there.
  void StartCCPerformanceDatabase(const std::string& Folder) override;

private:
  TPerformanceDB& FValves;
  TCCPerformanceDB& FCompressors;
  // The folder whose compressor catalogue is loading; empty when none was started.
  std::string FStartedFolder;
};

// What start-up shows while it loads: the step that runs, of how many, and what it loads (a text to
// translate). Meanwhile Serve is called every StartupServeInterval, so that the window showing it is
// served.
class TStartupProgress
{
public:
  virtual ~TStartupProgress() = default;
  virtual void ShowStep(int Done, int Steps, std::string_view Text) = 0;
  virtual void Serve() = 0;
};

inline constexpr int StartupServeInterval = 20;  // ms

// Start-up cannot go on; what() is the text to show before the program ends without a window.
class EStartupError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// The loading of the main window's creation: the compressor catalogue starts loading on its worker
// when "PerformanceDB.db3" is there; the valve catalogue loads; only when it loaded, the compressor
// catalogue is waited for; then "ELDataDB.db3", "SSProductsDB.db3" and "SSDataDB.db3" must exist,
// tested in this order up to the first one missing; then each of these three, "ACDataDB.db3" and
// "GDDataDB.db3" that exists must read as a database (UnreadableDatabaseReason). Any failure raises
// EStartupError with DatabaseLoadErrorText, the reason naming the file having gone to the standard
// error stream. Then the hierarchy is made over "ACDataDB.db3" (a missing file reads as one without
// tables) and the three files; when that raises, EStartupError carries its message. The hierarchy
// holds the fixed functions and no products yet; Context must outlive it. With Progress the loads
// run on workers while this thread serves it (see above); without, on this thread.
std::unique_ptr<TFunctionHierarchy> LoadDatabases(THierarchyContext& Context, const std::string& Folder,
                                                  TCatalogueLoaders& Loaders, TStartupProgress* Progress = nullptr);

// The steps of LoadDatabases as its progress names them.
inline constexpr int StartupSteps = 4;
inline constexpr const char* BothCataloguesText = "Valves and line components; compressors and condensing units";
inline constexpr const char* CompressorCatalogueText = "Compressors and condensing units";
inline constexpr const char* ProductDatabasesText = "Product databases";
inline constexpr const char* HierarchyText = "Function hierarchy";

// The settings that name the identifier files of parts programs and parts. A relative name is taken
// from the data folder. Without a setting the maintenance project's file name is looked for there
// (IDHolderList.h) and loaded when it exists.
inline constexpr const char* IdentifierFilesSection = "Hierarchy";
inline constexpr const char* PartsProgramIDsFileKey = "PartsProgramIDsFile";
inline constexpr const char* PartIDsFileKey = "PartIDsFile";

// Loads the fixed identifiers into the context's registries. Answers what could not be loaded (a
// file the settings name that is missing or unreadable, lines with too few fields), for start-up to
// show; a default file that is absent is no problem.
TStringList LoadIdentifierFiles(THierarchyContext& Context, const TDatabaseAccessSettings& Settings,
                                const std::string& Folder);

// The settings file holds database keys: a warning for the standard error stream when other users
// may read it (its mode should be 0600), else the empty text. A missing file gives no warning.
std::string SettingsFileWarning(const std::string& FileName);

}  // namespace trellisor
