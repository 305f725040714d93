#include "hierarchy/startup/ProgramStartup.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/IDHolderList.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/system/DatabaseAccessSettings.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"
#include "valves/ValveClassRegistry.h"

#include "foundation/system/Folders.h"
#include "platform/FileBytes.h"

#include <chrono>
#include <exception>
#include <future>
#include <iostream>

#include <sys/stat.h>

namespace trellisor {

namespace {

// A loader that raises although it should not still means a failed load.
template <typename TLoad>
bool Loaded(TLoad Load)
{
  try {
    return Load();
  } catch (const std::exception& E) {
    std::cerr << "Trellisor: " << E.what() << std::endl;
  } catch (...) {
  }
  return false;
}

// The file the setting Key names, relative names taken from Folder; the default name in Folder when
// the setting names none and that file exists; else none.
std::string IdentifierFile(const TDatabaseAccessSettings& Settings, const char* Key, const char* DefaultName,
                           const std::string& Folder)
{
  const std::string Name = Settings.ReadString(IdentifierFilesSection, Key, "");
  if (Name.empty())
    return FileExists(Folder + DefaultName) ? Folder + DefaultName : std::string();
  return Name.front() == PathDelim ? Name : Folder + Name;
}

// Work's result. With a progress to serve, Work runs on a worker while this thread serves the
// progress, and its result (or what it raised) is handed over when it is done.
template <typename TWork>
auto Served(TStartupProgress* Progress, TWork Work)
{
  if (Progress == nullptr)
    return Work();
  auto Result = std::async(std::launch::async, std::move(Work));
  while (Result.wait_for(std::chrono::milliseconds(StartupServeInterval)) != std::future_status::ready)
    Progress->Serve();
  return Result.get();
}

void ShowStep(TStartupProgress* Progress, int Done, const char* Text)
{
  if (Progress != nullptr)
    Progress->ShowStep(Done, StartupSteps, Text);
}

void ReportMissing(const std::string& FileName)
{
  std::cerr << "Trellisor: \"" << FileName << "\" is missing" << std::endl;
}

// Why start-up cannot go on with the hierarchy's databases in Dir, naming the file; empty when it
// can. The three required ones must exist; any of the five that exists must read as a database, or
// the hierarchy would come out empty without a word.
std::string HierarchyDatabaseProblem(const std::string& Dir)
{
  for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"})
    if (!FileExists(Dir + Name))
      return "\"" + Dir + Name + "\" is missing";
  for (const char* Name : {"ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3", "ACDataDB.db3", "GDDataDB.db3"}) {
    const std::string File = Dir + Name;
    if (!FileExists(File))
      continue;
    const std::string Reason = UnreadableDatabaseReason(File);
    if (!Reason.empty())
      return "\"" + File + "\" cannot be read as a database: " + Reason;
  }
  return std::string();
}

}  // namespace

std::string GetDatabaseFolder(const std::string& AppDir)
{
  const std::string Folder = IncludeTrailingPathDelimiter(AppDir);
  if (FileExists(Folder + PerformanceDBFileName))
    return Folder;
  return GetLocalAppDataProductDir(Folder);
}

std::string GetDatabaseFolder() { return GetDatabaseFolder(GetAppDir()); }

std::string DatabaseFolderNote(const std::string& AppDir, const std::string& Folder)
{
  const std::string ProgramFolder = IncludeTrailingPathDelimiter(AppDir);
  if (IncludeTrailingPathDelimiter(Folder) == ProgramFolder)
    return std::string();
  return "Trellisor: the databases were looked for in \"" + ProgramFolder + "\" (it holds no \"" +
         PerformanceDBFileName + "\"), then in \"" + IncludeTrailingPathDelimiter(Folder) + "\"";
}

TProgramCatalogueLoaders::TProgramCatalogueLoaders(TPerformanceDB& Valves, TCCPerformanceDB& Compressors)
  : FValves(Valves), FCompressors(Compressors)
{
  RegisterValveClasses();
}

// Each catalogue's loader looks for its file and answers false only where there is none; what else
// fails a load, it raises.
bool TProgramCatalogueLoaders::LoadPerformanceDatabase(const std::string& Folder)
{
  const std::string Path = IncludeTrailingPathDelimiter(Folder) + PerformanceDBFileName;
  bool Missing = false;
  const bool Result = Loaded([&] {
    Missing = !TPerformanceDBSQLiteLoader().LoadPerformanceDB(FValves, Path);
    return !Missing;
  });
  if (Missing)
    ReportMissing(Path);
  if (Result) {
    FValves.Link();
  }
  return Result;
}

bool TProgramCatalogueLoaders::LoadCCPerformanceDatabase(const std::string& Folder)
{
  if (!FStartedFolder.empty() && FStartedFolder == IncludeTrailingPathDelimiter(Folder)) {
    FStartedFolder.clear();
    return FCompressors.CompressorsLoaded();
  }
  const std::string Path = IncludeTrailingPathDelimiter(Folder) + CCPerformanceDBFileName;
  if (!FCompressors.LoadCCPerformanceDB(Path)) {
    ReportMissing(Path);
    return false;
  }
  return FCompressors.CompressorsLoaded();
}

void TProgramCatalogueLoaders::StartCCPerformanceDatabase(const std::string& Folder)
{
  const std::string Path = IncludeTrailingPathDelimiter(Folder) + CCPerformanceDBFileName;
  if (FCompressors.LoadCCPerformanceDB(Path))
    FStartedFolder = IncludeTrailingPathDelimiter(Folder);
}

std::unique_ptr<TFunctionHierarchy> LoadDatabases(THierarchyContext& Context, const std::string& Folder,
                                                  TCatalogueLoaders& Loaders, TStartupProgress* Progress)
{
  const std::string Dir = IncludeTrailingPathDelimiter(Folder);
  // Without a valve catalogue to load there is nothing for the compressors to load beside.
  if (FileExists(Dir + PerformanceDBFileName))
    Loaders.StartCCPerformanceDatabase(Dir);
  ShowStep(Progress, 0, BothCataloguesText);
  bool Ok = Served(Progress, [&] { return Loaded([&] { return Loaders.LoadPerformanceDatabase(Dir); }); });
  if (Ok) {
    ShowStep(Progress, 1, CompressorCatalogueText);
    Ok = Served(Progress, [&] { return Loaded([&] { return Loaders.LoadCCPerformanceDatabase(Dir); }); });
  }

  if (!Ok)
    throw EStartupError(DatabaseLoadErrorText);
  ShowStep(Progress, 2, ProductDatabasesText);
  const std::string Problem = Served(Progress, [&] { return HierarchyDatabaseProblem(Dir); });
  if (!Problem.empty()) {
    std::cerr << "Trellisor: " << Problem << std::endl;
    throw EStartupError(DatabaseLoadErrorText);
  }

  ShowStep(Progress, 3, HierarchyText);
  try {
    return std::make_unique<TFunctionHierarchy>(Context, Dir + "ACDataDB.db3", Dir + "ELDataDB.db3",
                                                Dir + "SSProductsDB.db3", Dir + "SSDataDB.db3");
  } catch (const std::exception& E) {
    throw EStartupError(E.what());
  }
}

TStringList LoadIdentifierFiles(THierarchyContext& Context, const TDatabaseAccessSettings& Settings,
                                const std::string& Folder)
{
  const std::string Dir = IncludeTrailingPathDelimiter(Folder);
  return Context.LoadIdentifierFiles(
    IdentifierFile(Settings, PartsProgramIDsFileKey, DefaultPartsProgramIDsFileName, Dir),
    IdentifierFile(Settings, PartIDsFileKey, DefaultPartIDsFileName, Dir));
}

std::string SettingsFileWarning(const std::string& FileName)
{
  struct stat Status;
  if (FileName.empty() || ::stat(FileName.c_str(), &Status) != 0)
    return std::string();
  if ((Status.st_mode & (S_IRWXG | S_IRWXO)) == 0)
    return std::string();
  return "Trellisor: the settings file " + FileName +
         " holds database keys and is open to other users; restrict it with chmod 600";
}

}  // namespace trellisor
