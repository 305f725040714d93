#pragma once
// The 19 settings files of the component data file set, which carry the catalogue's side tables:
// the thermostatic-valve refrigerant map, the default selection values of both regions, the usage
// per family, the refrigerants and their exceptions per product, the languages, the valve-station
// tables, the safety-valve applications and connection diagrams, the family sorting and the
// connection families.
//
// Readers address cells by position and start at the second line (the first is the header; only the
// usage file reads its header, for the names of its refrigerant columns). The languages file has no
// header and is always plain text.

#include "platform/Error.h"
#include "productdb/fileset/CSVRow.h"

#include <stdexcept>
#include <string>

namespace trellisor {

class TPerformanceDB;

// A settings row whose values cannot be taken (a repeated key, a value that names no member).
class ESettingsFileError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

enum TSettingsFile : int
{
  sfTXVRNumbers,
  sfSelectionCriteria,
  sfDefaultVelocitiesEU,
  sfDefaultVelocitiesUS,
  sfDefaultDTSatEU,
  sfDefaultDTSatUS,
  sfProductLineRefrig,
  sfRefrigerants,
  sfRefrigExceptions,
  sfNorveltLanguages,
  sfVOQHouses,
  sfVOQModules,
  sfVOQApplicationCodes,
  sfVOQPredefined,
  sfVOQQuickSelect,
  sfSVApplications,
  sfSVConnectionDiagrams,
  sfProductFamilySorting,
  sfConnectionFamilies
};
inline constexpr int SettingsFileCount = sfConnectionFamilies + 1;

// The file's name without folder and extension ("TXVRNumbers", ...).
std::string SettingsFileName(TSettingsFile AFile);

// Fills the catalogue's table of the file from its lines (header first; for the languages file every
// line is an entry). Empties the table first, except the default-selection files, which set the cells
// they carry; "Selection_criteria" then makes the American set a copy of the European one. A line of
// the default-selection files that has not 23 cells is skipped, and Messages gets
// 'Number of columns in "LoadDefaultSelection..." not correct'; a station type code that does not
// parse is kept as its text (TVOQDBPredefined), and Messages names it. Other short lines raise
// EStringListError, bad numbers (a velocity or drop too) and integers EConvertError, repeated keys and
// stored ordinals that name no member ESettingsFileError or the dictionary's duplicate-key error. ARow
// is left on the line and cell at fault (TCSVRowReader::Line, LastCell).
void ReadSettingsFile(TSettingsFile AFile, const TStringList& ALines, TCSVRowReader& ARow, TPerformanceDB& ADB,
                      TStringList& Messages);

// The file's lines, header first. Raises ESettingsFileError for a usage record that lacks a
// refrigerant of the usage table's refrigerant columns.
void WriteSettingsFile(TSettingsFile AFile, TPerformanceDB& ADB, TStringList& ALines);

}  // namespace trellisor
