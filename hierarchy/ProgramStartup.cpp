/*
 * Finds the database folder, fills the product and compressor catalogues and builds the function
 * hierarchy from the remaining database files. LoadDatabases drives the loaders it is given in a
 * fixed order and turns a failed load, a missing file or a failed construction into EStartupError.
 * TProgramCatalogueLoaders fills the catalogues reached through GetPerformanceDB and
 * GetCCPerformanceDB. Separate helpers locate the identifier files and check who may access the
 * settings file.
 */
#include "hierarchy/ProgramStartup.h"

#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/HierarchyContext.h"
#include "hierarchy/IDHolderList.h"

#include "compressors/CCPerformanceDB.h"
#include "compressors/DatabaseAccessSettings.h"
#include "productdb/PerformanceDB.h"
#include "productdb/PerformanceDBSQLiteLoader.h"
#include "valves/ValveClassRegistry.h"

#include "foundation/Folders.h"
#include "platform/FileBytes.h"

#include <exception>
#include <iostream>

#include <sys/stat.h>

namespace {

// A loader that raises although it should not still means a failed load.
template <typename TLoad>
bool Loaded(TLoad Load)
{
  // A std::exception is reported on std::cerr; anything else thrown ends in false without a
  // message.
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
  // Folder must already end in a delimiter, since names are simply appended: "ids.txt" in "/data/"
  // gives "/data/ids.txt". A name from the settings is returned without checking that the file
  // exists; that check is made for the default name alone.
  const std::string Name = Settings.ReadString(IdentifierFilesSection, Key, "");
  if (Name.empty())
    return FileExists(Folder + DefaultName) ? Folder + DefaultName : std::string();
  return Name.front() == PathDelim ? Name : Folder + Name;
}

} // namespace

// The application folder wins when the performance database lies in it; otherwise the local data
// folder is returned, without a look at what it contains.
std::string GetDatabaseFolder(const std::string& AppDir)
{
  const std::string Folder = IncludeTrailingPathDelimiter(AppDir);
  if (FileExists(Folder + PerformanceDBFileName))
    return Folder;
  return GetLocalAppDataProductDir(Folder);
}

std::string GetDatabaseFolder()
{
  return GetDatabaseFolder(GetAppDir());
}

// Registering in the constructor puts the valve classes in place before either load method can be
// called.
TProgramCatalogueLoaders::TProgramCatalogueLoaders()
{
  RegisterValveClasses();
}

bool TProgramCatalogueLoaders::LoadPerformanceDatabase(const std::string& Folder)
{
  const std::string Path = IncludeTrailingPathDelimiter(Folder) + PerformanceDBFileName;
  if (!FileExists(Path))
    return false;
  // The connecting steps below run just on a catalogue that loaded. An exception from them is not
  // caught here; LoadDatabases wraps the whole call in Loaded and counts it as a failed load.
  const bool Result = Loaded([&] { return TPerformanceDBSQLiteLoader().LoadPerformanceDB(Path); });
  if (Result) {
    TPerformanceDB& Catalogue = GetPerformanceDB();
    Catalogue.ConnectVOQ();
    Catalogue.ConnectSafety();
    Catalogue.SortOutConnections();
  }
  return Result;
}

bool TProgramCatalogueLoaders::LoadCCPerformanceDatabase(const std::string& Folder)
{
  const std::string Path = IncludeTrailingPathDelimiter(Folder) + CCPerformanceDBFileName;
  if (!FileExists(Path))
    return false;
  TCCPerformanceDB& Catalogue = GetCCPerformanceDB();
  // CompressorsLoaded is asked only after a successful read, and a database that reads well but
  // answers false there still counts as failed.
  return Catalogue.LoadCCPerformanceDB(Path) && Catalogue.CompressorsLoaded();
}

std::unique_ptr<TFunctionHierarchy> LoadDatabases(THierarchyContext& Context, const std::string& Folder,
                                                  TCatalogueLoaders& Loaders)
{
  const std::string Dir = IncludeTrailingPathDelimiter(Folder);
  // The compressor database is not tried once the first load has failed, and all failures up to
  // the file check share one error text. Errors from building the hierarchy keep their own text.
  bool Ok = Loaded([&] { return Loaders.LoadPerformanceDatabase(Dir); });
  if (Ok)
    Ok = Loaded([&] { return Loaders.LoadCCPerformanceDatabase(Dir); });

  const std::string ELFile = Dir + "ELDataDB.db3";
  const std::string SSProductsFile = Dir + "SSProductsDB.db3";
  const std::string SSDataFile = Dir + "SSDataDB.db3";
  const std::string ACFile = Dir + "ACDataDB.db3";
  Ok = Ok && FileExists(ELFile) && FileExists(SSProductsFile) && FileExists(SSDataFile);
  if (!Ok)
    throw EStartupError(DatabaseLoadErrorText);

  try {
    return std::make_unique<TFunctionHierarchy>(Context, ACFile, ELFile, SSProductsFile, SSDataFile);
  } catch (const std::exception& E) {
    throw EStartupError(E.what());
  }
}

// An empty path is passed for a file that the settings do not name and that is not in the folder
// under its default name.
TStringList LoadIdentifierFiles(THierarchyContext& Context, const TDatabaseAccessSettings& Settings,
                                const std::string& Folder)
{
  const std::string Dir = IncludeTrailingPathDelimiter(Folder);
  return Context.LoadIdentifierFiles(
    IdentifierFile(Settings, PartsProgramIDsFileKey, DefaultPartsProgramIDsFileName, Dir),
    IdentifierFile(Settings, PartIDsFileKey, DefaultPartIDsFileName, Dir));
}

// An empty result means there is nothing to warn about, which includes a file that stat cannot
// reach. Mode 0600 has no group or other bits and passes; 0640 leaves 040 and gives the warning.
// stat follows symbolic links, so the mode of the target counts.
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
