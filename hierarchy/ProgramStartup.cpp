#include "hierarchy/ProgramStartup.h"

#include "hierarchy/FunctionHierarchy.h"

#include "foundation/Folders.h"
#include "platform/FileBytes.h"

#include <exception>
#include <iostream>

namespace {

const char* const PerformanceDBName = "PerformanceDB.db3";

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

} // namespace

std::string GetDatabaseFolder(const std::string& AppDir)
{
  const std::string Folder = IncludeTrailingPathDelimiter(AppDir);
  if (FileExists(Folder + PerformanceDBName))
    return Folder;
  return GetLocalAppDataProductDir(Folder);
}

std::string GetDatabaseFolder()
{
  return GetDatabaseFolder(GetAppDir());
}

std::unique_ptr<TFunctionHierarchy> LoadDatabases(THierarchyContext& Context, const std::string& Folder,
                                                  TCatalogueLoaders& Loaders)
{
  const std::string Dir = IncludeTrailingPathDelimiter(Folder);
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
