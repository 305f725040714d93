#pragma once
// The table layout of "PerformanceDB.db3", the valve and line-component catalogue database: one
// descriptor of the 32 tables with their columns, declared types and order, from which the creation
// script and the column lists of the reader and the writer are all made, so the three cannot drift
// apart.
//
// Two tables have columns that depend on the catalogue: "ProductLineRefrig" carries one INTEGER
// column per refrigerant after its 27 fixed columns, named by the refrigerant's designation, and
// "TableEjector" one REAL column pair per motive-envelope point after its 30 fixed columns.
//
// Absent values: a column that is missing or NULL reads as the empty text, 0 or 0.0, except MaxP and
// MaxT (1000, no upper limit) and MinT (-273.15, no lower limit).

#include "foundation/components/CommonTypes.h"
#include "productdb/catalogue/DefaultSelectionValues.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <array>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace trellisor {

// A refrigerant designation that cannot be a column name, or an envelope-point count below 0.
class EPerformanceDBSchemaError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

enum TSQLColumnType : int
{
  sctText,
  sctInteger,
  sctReal
};

// "TEXT", "INTEGER", "REAL": the declared types as the script writes them.
std::string_view SQLColumnTypeName(TSQLColumnType AType);

struct TSchemaColumn
{
  std::string Name;
  TSQLColumnType ColumnType;

  bool operator==(const TSchemaColumn&) const = default;
};

// The 32 tables in the order the reader reads them and the writer fills them.
enum TPerformanceDBTable : int
{
  pdbNorveltLanguages,
  pdbDefault_DTSat_EU,
  pdbDefault_DTSat_US,
  pdbDefault_velocities_EU,
  pdbDefault_velocities_US,
  pdbVOQApplicationCodes,
  pdbVOQHouses,
  pdbVOQModules,
  pdbVOQPredefined,
  pdbVOQQuickSelect,
  pdbProductLineRefrig,
  pdbRefrigerants,
  pdbRefrigExceptions,
  pdbSelection_criteria,
  pdbSVApplications,
  pdbSVConnectionDiagrams,
  pdbTableDistributor,
  pdbTableYUZ,
  pdbTableFilters,
  pdbTableVOQ,
  pdbTableInternalHX,
  pdbTableEjector,
  pdbTablePiping,
  pdbTableConnections,
  pdbTableSafetyValve,
  pdbTableSightGlass,
  pdbTableTXV,
  pdbTableValves,
  pdbTableWaterValves,
  pdbTXVRNumber,
  pdbProductFamilySorting,
  pdbConnectionFamilies
};
inline constexpr int PerformanceDBTableCount = pdbConnectionFamilies + 1;

// Which catalogue-dependent columns follow a table's fixed ones.
enum TSchemaVariableColumns : int
{
  svcNone,
  svcRefrigerants,
  svcMotivePoints
};

struct TSchemaTable
{
  std::string_view Name;
  std::vector<TSchemaColumn> FixedColumns;
  TSchemaVariableColumns VariableColumns = svcNone;
};

// Position (from 0) of the first refrigerant column of "ProductLineRefrig".
inline constexpr int ProductLineRefrigFixedColumnCount = 27;
// Fixed columns of "TableEjector"; the motive-point pairs follow.
inline constexpr int EjectorFixedColumnCount = 30;

const TSchemaTable& SchemaTable(TPerformanceDBTable ATable);
std::string_view TableName(TPerformanceDBTable ATable);
// The reading order is the enumeration's; the script creates "TableSafetyValve" right after
// "SVConnectionDiagrams" instead.
const std::array<TPerformanceDBTable, PerformanceDBTableCount>& ScriptTableOrder();

// Every column of the table in declared order: the fixed columns, then one INTEGER column per entry
// of RefrigerantNames ("ProductLineRefrig") or the REAL pairs "env_m_P"i, "env_m_T"i for i = 1 to
// EnvelopePoints ("TableEjector"). The two arguments are ignored by the other tables; they are
// checked as AddPerformanceDBScript checks them.
std::vector<TSchemaColumn> TableColumns(TPerformanceDBTable ATable, const TStringList& RefrigerantNames,
                                        int EnvelopePoints);

std::string MotivePressureColumn(int APoint);
std::string MotiveTemperatureColumn(int APoint);
// Number of motive-point pairs in an ejector table of AColumnCount columns: the columns after the
// 30 fixed ones, halved and rounded down; an unpaired last column is no point.
int MotivePointsOfColumnCount(int AColumnCount);

// Refrigerant designations become column names inside the creation script. Only ASCII letters,
// digits, "(", ")", "-" and "." are allowed, which keeps every name inside its square brackets;
// two names that SQLite would take as one column (letter case is ignored), or a name equal to a
// fixed column, would make the script fail. Raises EPerformanceDBSchemaError naming the first
// designation that breaks a rule.
void CheckRefrigerantColumnNames(const TStringList& RefrigerantNames);

// The same rules one designation at a time, for a reader that refuses what the writer could not
// write: starts with the fixed columns taken.
class TRefrigerantColumnNames
{
public:
  TRefrigerantColumnNames();
  // Takes Name as the next refrigerant column; raises EPerformanceDBSchemaError naming it when it
  // cannot be one.
  void Take(const std::string& Name);

private:
  // SQLite compares column names without regard to ASCII case.
  std::set<std::string, TCaseInsensitiveLess> FTaken;
};

// The script's framing lines.
void AddScriptHeader(TStringList& Lines);
void AddScriptFooter(TStringList& Lines);
// Appends the whole creation script to Lines, one line per item: header, every table in script
// order (dropped when present, then created), footer. With no refrigerants or no envelope points
// the table's last fixed column closes the statement. Raises EPerformanceDBSchemaError, before
// appending anything, for a refrigerant name that CheckRefrigerantColumnNames refuses or a negative
// point count.
void AddPerformanceDBScript(TStringList& Lines, const TStringList& RefrigerantNames, int EnvelopePoints);

}  // namespace trellisor
