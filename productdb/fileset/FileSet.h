#pragma once
// The component data file set: the valve catalogue as a folder of comma-separated files, 36 component
// files (ComponentFiles.h) and 19 settings files (SettingsFiles.h), each plain (".csv") or scrambled
// (".bin", ScrambledText.h: obfuscation only, not encryption). A folder holding none of the component
// files is no file set: nothing of it is read.
//
// Loading reads every file first and builds the products before anything of the catalogue changes
// (TPerformanceDB::LoadDatabaseFromCSV swaps the result in only when all of it succeeded). Saving makes
// every line of every file first, writes the files under temporary names and renames them only when
// all are written, putting the old files back when a rename fails (FileSetWriter.h), so a failed save
// leaves the old set as it was. Nothing here touches the process's
// number settings: numbers are read and written with "." whatever the locale.

#include "productdb/fileset/ComponentFiles.h"
#include "productdb/fileset/SettingsFiles.h"

#include <array>
#include <optional>
#include <string>

namespace trellisor {

class TACProductList;
class TPerformanceDB;

// A file of the set that holds no line at all, not even its header: it was emptied or cut short.
class EEmptySetFileError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// DataPath with a trailing "/"; for an empty DataPath the program's folder + "ComponentData/".
std::string FileSetFolder(const std::string& DataPath);
// ".bin" or ".csv".
std::string FileSetExtension(bool Scrambled);

// The lines of the files of one set that are present (trailing blank and comma-only lines dropped).
struct TFileSetText
{
  std::array<std::optional<TStringList>, ComponentFileCount> Components;
  std::array<std::optional<TStringList>, SettingsFileCount> Settings;

  bool HasComponents() const;
};

// Reads the files of the set. When no component file is present nothing is read and the result has
// no components. The languages file is plain in both forms. Raises EFOpenError for a file that is
// present but cannot be read.
TFileSetText ReadFileSetText(const std::string& DataPath, bool Scrambled);
// Appends the product of every row of the component files, file by file, to AList (an owning list).
// A row whose first cell is blank is skipped. Errors of a row (ComponentFiles.h) pass out with the
// file and line leading their message, and for a cell that is missing or no number, its column (by
// number and header name); the products of the rows before it stay in AList. A file without any line
// raises EEmptySetFileError naming it.
void LoadComponentFiles(const TFileSetText& AText, TACProductList& AList);
// Fills the catalogue's side tables from the settings files present, in the order of the settings
// list; the languages are emptied when their file is missing. Errors name the file and the line, and
// the column as above; a file without any line (the languages file aside) raises EEmptySetFileError. Then every
// product of ADB takes its refrigerant exceptions from the exception list, as a database load gives them.
void LoadSettingsFiles(const TFileSetText& AText, TPerformanceDB& ADB, TStringList& Messages);
// The three steps above into ADB's AllComponents and side tables; false, with nothing read, when no
// component file is present.
bool LoadComponentDatabase(TPerformanceDB& ADB, const std::string& DataPath, bool Scrambled, TStringList& Messages);

// The lines of the 36 component files, header first (the ejector header with as many point columns
// as the ejector with the most written points), every product of AllComponents in the file its codes
// and class choose. Raises EComponentFileError for a product its file cannot hold.
std::array<TStringList, ComponentFileCount> ComponentFileLines(TPerformanceDB& ADB);

// Writes all 36 component files and the 19 settings files; FileList gets every path written. Raises
// before any file is replaced when a product or table cannot be written, EFCreateError when a file
// cannot be written or put in place (the old set then stays, or, where renames keep failing, the
// message says which files are new and where the old ones are) and FileList gets nothing.
bool SaveComponentDatabase(TPerformanceDB& ADB, const std::string& DataPath, bool Scrambled, TStringList& FileList);

// The product tables in the layout of the catalogue database: seven files of one kind each and four
// combined files whose rows are widened by fixed insertions of empty cells (PadTableRows). Always
// plain ".csv", into DataPath (no default folder). Ejectors and miscellaneous components are left out.
bool SaveComponentTables(TPerformanceDB& ADB, const std::string& DataPath, TStringList& FileList);

// For every line of Source from the second on: its cells, Append empty cells added at the end, then
// Insert times one empty cell inserted in front of the last InsertOffset cells, then More times one
// empty cell appended (MoreOffset < 0) or inserted in front of the last MoreOffset cells; the row
// joined again is appended to Target.
void PadTableRows(const TStringList& Source, TStringList& Target, int Append, int Insert, int InsertOffset, int More,
                  int MoreOffset);

}  // namespace trellisor
