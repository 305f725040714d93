/*
 * Builds one in-memory descriptor of the catalogue tables on first use and derives from it the
 * column lists and the SQL creation script. BuildTables composes the tables from shared column
 * groups and literal lists, and Tables keeps the result for the life of the program, so
 * SchemaTable can hand out references. TableColumns copies a table's fixed columns and appends
 * those that depend on the catalogue, after checking the names or the point count.
 * AddPerformanceDBScript collects these lists in script order, then writes header, tables and
 * footer. The order of the Add calls is the column order, so moving one changes the database
 * layout.
 */
#include "productdb/database/PerformanceDBSchema.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <initializer_list>
#include <set>

namespace trellisor {

namespace {

using TColumns = std::vector<TSchemaColumn>;

// Appends columns of one type.
void Add(TColumns& AColumns, TSQLColumnType AType, std::initializer_list<std::string_view> ANames)
{
  // The columns go behind those already in AColumns, in the order of ANames, so a table is built
  // with one call per run of columns of the same type.
  for (const std::string_view Name : ANames)
    AColumns.push_back({std::string(Name), AType});
}

// Appends Prefix + First .. Prefix + Last.
void AddNumbered(TColumns& AColumns, TSQLColumnType AType, std::string_view APrefix, int AFirst, int ALast,
                 std::string_view ASuffix = {})
{
  // Both ends are included: "A", 0, 5 gives the six columns A0 to A5, and "M", 1, 6 with the
  // suffix "Fixed" gives M1Fixed to M6Fixed. Nothing is appended when AFirst is above ALast.
  for (int I = AFirst; I <= ALast; ++I)
    AColumns.push_back({std::string(APrefix) + IntToStr(I) + std::string(ASuffix), AType});
}

// ---- column groups of the product tables -------------------------------------------------------

void AddStandard(TColumns& C)
{
  Add(C, sctText, {"ProductId", "ProductFamily", "FunctionCode", "ConnectionCode", "InfoCode"});
}
void AddInletSize(TColumns& C) { Add(C, sctReal, {"NS_mm_1", "NS_inch_1", "ID_1"}); }
void AddOutletSize(TColumns& C) { Add(C, sctReal, {"NS_mm_2", "NS_inch_2", "ID_2"}); }
void AddSingleSize(TColumns& C) { Add(C, sctReal, {"NS_mm", "NS_inch", "ID"}); }
// The filter, piping and sight glass tables have no MaxOpeningDP column, so they list MaxP, MaxT
// and MinT themselves instead of calling this.
void AddLimits(TColumns& C) { Add(C, sctReal, {"MaxOpeningDP", "MaxP", "MaxT", "MinT"}); }
void AddFactors(TColumns& C) { Add(C, sctReal, {"LPR_fac", "DPR_fac"}); }
void AddKvParameters(TColumns& C) { Add(C, sctReal, {"KvMin", "Kv100", "DP0", "DPMin", "DP100"}); }
void AddOpeningCurve(TColumns& C) { AddNumbered(C, sctReal, "A", 0, 5); }
void AddExpansionArrays(TColumns& C) { Add(C, sctReal, {"AF", "AH", "AE", "CDF", "CDH", "CDE"}); }

void AddLineColumns(TColumns& C, TSQLColumnType AType)
{
  // One column per entry of LineColumns(), in its order. The record handler walks the same list by
  // index, so a value and its column meet only through this order.
  for (const TLineColumn& Line : LineColumns())
    C.push_back({std::string(Line.Name), AType});
}

// Standard, inlet and outlet: the start of every two-sided product table.
TColumns TwoSidedProduct()
{
  // Gives 5 + 3 + 3 = 11 columns. The vector is returned by value, so each table extends its own
  // copy.
  TColumns C;
  AddStandard(C);
  AddInletSize(C);
  AddOutletSize(C);
  return C;
}

// The shared start of the valve tables "TableValves" and "TableVOQ".
TColumns ValveProduct()
{
  // Gives 11 + 4 + 2 + 5 + 6 + 1 + 6 + 4 = 39 columns. Whatever is added here moves the later
  // columns of both valve tables; columns of one table alone belong in its block in BuildTables.
  TColumns C = TwoSidedProduct();
  AddLimits(C);
  AddFactors(C);
  AddKvParameters(C);
  AddOpeningCurve(C);
  Add(C, sctReal, {"DPDefault"});
  AddExpansionArrays(C);
  Add(C, sctReal, {"Hmin", "MaxTurn", "InitialTurn", "MinCapPct"});
  return C;
}

// The velocity and DTSat tables hold numbers per line and pass sctReal; Selection_criteria holds a
// letter code per line and passes sctText. The layout is otherwise the same.
TColumns DefaultSelectionTable(TSQLColumnType ALineType)
{
  TColumns C;
  Add(C, sctText, {"FunctionCode", "FriendlyName"});
  AddLineColumns(C, ALineType);
  return C;
}

// Entries are placed by enumerator, so the order of the blocks does not matter. An enumerator
// without an assignment would keep an empty name and no columns, and its CREATE TABLE statement
// would never be closed.
std::array<TSchemaTable, PerformanceDBTableCount> BuildTables()
{
  std::array<TSchemaTable, PerformanceDBTableCount> T;

  T[pdbNorveltLanguages] = {"NorveltLanguages", {{"LanguageCode", sctText}}};
  T[pdbDefault_DTSat_EU] = {"Default_DTSat_EU", DefaultSelectionTable(sctReal)};
  T[pdbDefault_DTSat_US] = {"Default_DTSat_US", DefaultSelectionTable(sctReal)};
  T[pdbDefault_velocities_EU] = {"Default_velocities_EU", DefaultSelectionTable(sctReal)};
  T[pdbDefault_velocities_US] = {"Default_velocities_US", DefaultSelectionTable(sctReal)};

  {
    TColumns C;
    Add(C, sctText, {"ApplicationCode"});
    // The eight names from "Discharge" on stand in the same order as FlagLines in
    // TRecordHandler::PerformanceDBAddVOQApplicationCodes, which pairs flags and line types by
    // index.
    Add(C, sctInteger,
        {"ApplicationNumber", "NumModules", "Discharge", "Liquid", "Suction", "LiquidFeed", "WetReturn",
         "CommonHotGasDefrost", "HotGasDefrost", "HotGasDefrostDrain"});
    T[pdbVOQApplicationCodes] = {"VOQApplicationCodes", C};
  }
  {
    TColumns C;
    Add(C, sctText, {"HouseName"});
    Add(C, sctInteger, {"NumPorts", "FixedPorts"});
    AddNumbered(C, sctText, "M", 1, 6, "Fixed");
    T[pdbVOQHouses] = {"VOQHouses", C};
  }
  {
    TColumns C;
    Add(C, sctText, {"ProductID", "ProductFamily", "ModuleCode", "DiagramTop", "DiagramBottom"});
    AddNumbered(C, sctInteger, "M", 1, 6);
    Add(C, sctText, {"Housing", "TypeStringModifier", "CodeNumber"});
    T[pdbVOQModules] = {"VOQModules", C};
  }
  T[pdbVOQPredefined] = {"VOQPredefined", {{"CodeNumber", sctText}, {"TypeCode", sctText}, {"TypeString", sctText}}};
  T[pdbVOQQuickSelect] = {"VOQQuickSelect", {{"CodeNumber", sctText}, {"QuickSelect", sctText}}};
  {
    TColumns C;
    Add(C, sctText, {"ProductFamily", "FamilyFunctionCode"});
    Add(C, sctInteger, {"Commercial", "Industrial", "HasCodeNumber", "BuildInDesign"});
    // With 2 text and 4 integer columns before them, the line columns must number 21 to reach
    // ProductLineRefrigFixedColumnCount (27). A change to either side has to be made in both
    // places, as nothing here compares them.
    AddLineColumns(C, sctInteger);
    T[pdbProductLineRefrig] = {"ProductLineRefrig", C, svcRefrigerants};
  }
  {
    TColumns C;
    Add(C, sctText, {"Refrigerant", "PopularName", "Flammable", "Type", "SafetyClass"});
    Add(C, sctReal,
        {"k1_drying", "k2_drying", "Max_ppm_Water_1", "Temperature_1", "Max_ppm_Water_2", "Temperature_2",
         "Initial_ppm_ARI", "Final_ppm_ARI", "Adsorbed_ppm_ARI", "GWP"});
    Add(C, sctText, {"Composition"});
    T[pdbRefrigerants] = {"Refrigerants", C};
  }
  T[pdbRefrigExceptions] = {"RefrigExceptions",
                            {{"ProductId", sctText}, {"ProductFamily", sctText}, {"RefrigsNotAllowed", sctText}}};
  T[pdbSelection_criteria] = {"Selection_criteria", DefaultSelectionTable(sctText)};
  T[pdbSVApplications] = {"SVApplications", {{"ProductID", sctText}, {"Application", sctInteger}}};
  T[pdbSVConnectionDiagrams] = {"SVConnectionDiagrams", {{"ProductID", sctText}, {"Diagram", sctInteger}}};
  {
    TColumns C = TwoSidedProduct();
    Add(C, sctReal, {"DP"});
    T[pdbTableDistributor] = {"TableDistributor", C};
  }
  {
    TColumns C = TwoSidedProduct();
    AddLimits(C);
    AddFactors(C);
    // This table has no DP0, DPMin or DP100, so it names its two Kv columns itself rather than
    // using AddKvParameters.
    Add(C, sctReal, {"KvMin", "Kv100", "Hmin"});
    Add(C, sctInteger, {"Equation"});
    AddNumbered(C, sctReal, "A", 0, 20);
    T[pdbTableYUZ] = {"TableYUZ", C};
  }
  {
    TColumns C;
    AddStandard(C);
    AddSingleSize(C);
    Add(C, sctReal, {"MaxP", "MaxT", "MinT"});
    AddKvParameters(C);
    Add(C, sctReal, {"Mesh", "k1", "k2"});
    AddOpeningCurve(C);
    Add(C, sctReal, {"DPDefault", "CoreWeight", "DryingFactor", "AcidCapacity", "NetVolume"});
    Add(C, sctInteger, {"NoOfCore"});
    Add(C, sctText, {"CoreType"});
    T[pdbTableFilters] = {"TableFilters", C};
  }
  {
    TColumns C = ValveProduct();
    Add(C, sctReal, {"ModuleSize", "Mesh"});
    Add(C, sctInteger, {"PressureControl"});
    Add(C, sctReal, {"A_bleed", "Kv_bleed", "MinRho"});
    T[pdbTableVOQ] = {"TableVOQ", C};
  }
  {
    TColumns C = TwoSidedProduct();
    Add(C, sctReal, {"Kv_100_gas", "Kv_100_liq", "UA_value"});
    T[pdbTableInternalHX] = {"TableInternalHX", C};
  }
  {
    TColumns C = TwoSidedProduct();
    AddLimits(C);
    AddNumbered(C, sctText, "Module", 1, 6);
    Add(C, sctText, {"CodeNumber"});
    // These eight bring the total to 11 + 4 + 6 + 1 + 8 = 30, which must equal
    // EjectorFixedColumnCount, because MotivePointsOfColumnCount takes every column beyond that as
    // part of a motive point.
    Add(C, sctReal,
        {"env_suc_Pmin", "env_suc_Pmax", "env_suc_xmin", "env_suc_DT_sh", "DP_lift_min", "DP_lift_max",
         "env_mot_Psat_min", "env_mot_Psat_max"});
    T[pdbTableEjector] = {"TableEjector", C, svcMotivePoints};
  }
  {
    TColumns C;
    AddStandard(C);
    // Each outside diameter stands directly after its inside diameter, so the size groups, which
    // have no place for it, cannot be used here.
    Add(C, sctReal,
        {"NS_mm_1", "NS_inch_1", "ID_1", "OD_1", "NS_mm_2", "NS_inch_2", "ID_2", "OD_2", "Roughness", "Rad", "Angle",
         "Length", "MaxP", "MaxT", "MinT"});
    T[pdbTablePiping] = {"TablePiping", C};
  }
  {
    TColumns C;
    AddStandard(C);
    AddSingleSize(C);
    Add(C, sctReal, {"OD"});
    Add(C, sctText, {"ConnectionType", "ConnectionMethod", "ConnectionFamilyID"});
    T[pdbTableConnections] = {"TableConnections", C};
  }
  {
    TColumns C = TwoSidedProduct();
    AddLimits(C);
    Add(C, sctReal, {"DPSetMin", "DPSetMax"});
    AddOpeningCurve(C);
    // Of the six expansion columns this table carries only these two, hence no AddExpansionArrays.
    Add(C, sctReal, {"AH", "CDH"});
    Add(C, sctInteger, {"PBackIndependent"});
    Add(C, sctReal, {"Kv100"});
    Add(C, sctText, {"SafetyValve", "ChangeoverValve"});
    Add(C, sctReal, {"LossCoeff", "FrictionCoeff"});
    T[pdbTableSafetyValve] = {"TableSafetyValve", C};
  }
  {
    TColumns C;
    AddStandard(C);
    AddSingleSize(C);
    Add(C, sctReal, {"MaxP", "MaxT", "MinT", "Kv100", "DPDefault"});
    T[pdbTableSightGlass] = {"TableSightGlass", C};
  }
  {
    TColumns C = TwoSidedProduct();
    AddLimits(C);
    AddFactors(C);
    Add(C, sctText,
        {"SubTypeID", "Refrigerant", "OrificeSize", "Range", "OrificeType", "BalancedPort", "BiflowOption"});
    Add(C, sctReal, {"OpeningSuperheat", "NominalSubCooling", "MinCapPct"});
    Add(C, sctInteger, {"Equation"});
    AddNumbered(C, sctReal, "A", 0, 10);
    T[pdbTableTXV] = {"TableTXV", C};
  }
  {
    TColumns C = ValveProduct();
    Add(C, sctReal, {"DefaultOffset", "MinSet", "MaxSet"});
    Add(C, sctInteger, {"PressureControl", "AllowPODisc"});
    Add(C, sctReal, {"MinDPDisc", "MinRho"});
    T[pdbTableValves] = {"TableValves", C};
  }
  {
    TColumns C;
    AddStandard(C);
    Add(C, sctReal, {"MaxT", "MinT", "MWP", "MOPD", "MinSetPoint", "MaxSetPoint", "KvMin", "Kv100", "DPMin", "DP100"});
    AddOpeningCurve(C);
    T[pdbTableWaterValves] = {"TableWaterValves", C};
  }
  T[pdbTXVRNumber] = {"TXVRNumber", {{"Wanted", sctText}, {"Standard", sctText}}};
  T[pdbProductFamilySorting] = {"ProductFamilySorting",
                                {{"SelectionType", sctText},
                                 {"FamilyName", sctText},
                                 {"ComponentFunction", sctInteger},
                                 {"SortOrder", sctInteger}}};
  T[pdbConnectionFamilies] = {
    "ConnectionFamilies",
    {{"FamilyID", sctInteger}, {"FamilyName", sctText}, {"SortOrder", sctInteger}, {"ConnectionCodes", sctText}}};
  return T;
}

const std::array<TSchemaTable, PerformanceDBTableCount>& Tables()
{
  // Built once, on the first call, and never changed afterwards. References to its entries
  // therefore stay valid until the program ends, and the language makes the first initialisation
  // safe between threads.
  static const std::array<TSchemaTable, PerformanceDBTableCount> Instance = BuildTables();
  return Instance;
}

bool IsColumnNameChar(char C)
{
  // The tests are spelled out for ASCII so that the locale has no say. Bytes of a multi-byte UTF-8
  // character fail them all, as do a blank, an underscore and the "]" that would end a bracketed
  // name.
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= '0' && C <= '9') || C == '(' || C == ')' ||
         C == '-' || C == '.';
}

void CheckEnvelopePoints(int EnvelopePoints)
{
  // Zero is accepted and means an ejector table with its fixed columns only.
  if (EnvelopePoints < 0)
    throw EPerformanceDBSchemaError("The number of ejector motive-envelope points cannot be negative (" +
                                    IntToStr(EnvelopePoints) + ")");
}

// Adds six lines plus one per column. Names go into the SQL unescaped, so they must already
// satisfy the column-name rules. AColumns must not be empty, since the last column's line is what
// closes the statement.
void AddTable(TStringList& Lines, const TSchemaTable& ATable, const std::vector<TSchemaColumn>& AColumns)
{
  const std::string Name(ATable.Name);
  Lines.Add("/* Drop table [main].[" + Name + "] */");
  Lines.Add("drop table if exists [main].[" + Name + "];");
  Lines.Add("");
  Lines.Add("/* Table structure [main].[" + Name + "] */");
  Lines.Add("CREATE TABLE [main].[" + Name + "] (");
  for (std::size_t I = 0; I < AColumns.size(); ++I) {
    // A table with the single text column LanguageCode ends with "  [LanguageCode] TEXT);", while
    // a column that is not the last ends with a comma.
    const bool Last = I + 1 == AColumns.size();
    Lines.Add("  [" + AColumns[I].Name + "] " + std::string(SQLColumnTypeName(AColumns[I].ColumnType)) +
              (Last ? ");" : ","));
  }
  Lines.Add("");
}

}  // namespace

std::string_view SQLColumnTypeName(TSQLColumnType AType)
{
  switch (AType) {
    case sctInteger: return "INTEGER";
    case sctReal: return "REAL";
    // Text shares the final return with any value outside the enumeration, so the function gives a
    // usable type name on every path.
    case sctText: break;
  }
  return "TEXT";
}

// A value outside the enumeration raises std::out_of_range through at(); a negative one becomes a
// huge index in the cast and is caught the same way.
const TSchemaTable& SchemaTable(TPerformanceDBTable ATable) { return Tables().at(static_cast<std::size_t>(ATable)); }

std::string_view TableName(TPerformanceDBTable ATable) { return SchemaTable(ATable).Name; }

const std::array<TPerformanceDBTable, PerformanceDBTableCount>& ScriptTableOrder()
{
  // Derived from the enumeration instead of listed, so a new table joins the script without a
  // second edit. TableSafetyValve moves from index 24 to 16, the tables from 16 to 23 shift back
  // by one, and the others keep their index.
  static const std::array<TPerformanceDBTable, PerformanceDBTableCount> Order = [] {
    std::array<TPerformanceDBTable, PerformanceDBTableCount> Result{};
    std::size_t N = 0;
    for (int I = 0; I < PerformanceDBTableCount; ++I) {
      const auto Table = static_cast<TPerformanceDBTable>(I);
      // Skipped at its own place because it is put in after SVConnectionDiagrams. Without this it
      // would be listed twice and N would run past the end of Result.
      if (Table == pdbTableSafetyValve)
        continue;
      Result[N++] = Table;
      if (Table == pdbSVConnectionDiagrams)
        Result[N++] = pdbTableSafetyValve;
    }
    return Result;
  }();
  return Order;
}

std::string MotivePressureColumn(int APoint) { return "env_m_P" + IntToStr(APoint); }

std::string MotiveTemperatureColumn(int APoint) { return "env_m_T" + IntToStr(APoint); }

int MotivePointsOfColumnCount(int AColumnCount)
{
  // An ejector table of 35 columns gives (35 - 30) / 2 = 2 points. The comparison keeps a table
  // with fewer than the fixed columns at 0, where the division could turn negative: 28 columns
  // would give -1.
  return AColumnCount <= EjectorFixedColumnCount ? 0 : (AColumnCount - EjectorFixedColumnCount) / 2;
}

void CheckRefrigerantColumnNames(const TStringList& RefrigerantNames)
{
  // A fresh set for each check, so names taken in an earlier call do not count as duplicates.
  // Stops at the first refusal.
  TRefrigerantColumnNames Names;
  for (const std::string& Name : RefrigerantNames)
    Names.Take(Name);
}

TRefrigerantColumnNames::TRefrigerantColumnNames()
{
  // Refrigerants share the table with these columns, so a refrigerant called "commercial" is
  // refused just like a repeated one.
  for (const TSchemaColumn& Column : SchemaTable(pdbProductLineRefrig).FixedColumns)
    FTaken.insert(Column.Name);
}

// Tests run from empty to characters to duplicates, and the name is recorded only by the last one.
// A refused name thus leaves the set as it was, and the caller may go on with the next.
void TRefrigerantColumnNames::Take(const std::string& Name)
{
  if (Name.empty())
    throw EPerformanceDBSchemaError("A refrigerant without designation cannot be a column of ProductLineRefrig");
  for (const char C : Name)
    if (!IsColumnNameChar(C))
      throw EPerformanceDBSchemaError("Refrigerant \"" + Name +
                                      "\" cannot be a column of ProductLineRefrig: a designation may hold only "
                                      "letters, digits, \"(\", \")\", \"-\" and \".\"");
  // Insertion and duplicate test are one step. As the set ignores case, "R134A" is refused once
  // "R134a" has been taken.
  if (!FTaken.insert(Name).second)
    throw EPerformanceDBSchemaError("Refrigerant \"" + Name +
                                    "\" cannot be a column of ProductLineRefrig: the table already has a column "
                                    "of that name");
}

std::vector<TSchemaColumn> TableColumns(TPerformanceDBTable ATable, const TStringList& RefrigerantNames,
                                        int EnvelopePoints)
{
  const TSchemaTable& Table = SchemaTable(ATable);
  // A copy, because the descriptor is shared by all callers and must not grow.
  std::vector<TSchemaColumn> Columns = Table.FixedColumns;
  switch (Table.VariableColumns) {
    case svcRefrigerants:
      CheckRefrigerantColumnNames(RefrigerantNames);
      for (const std::string& Name : RefrigerantNames)
        Columns.push_back({Name, sctInteger});
      break;
    case svcMotivePoints:
      CheckEnvelopePoints(EnvelopePoints);
      // Points count from 1 and pressure comes before temperature. Two points add env_m_P1,
      // env_m_T1, env_m_P2 and env_m_T2, making 34 columns, from which MotivePointsOfColumnCount
      // gets 2 again.
      for (int I = 1; I <= EnvelopePoints; ++I) {
        Columns.push_back({MotivePressureColumn(I), sctReal});
        Columns.push_back({MotiveTemperatureColumn(I), sctReal});
      }
      break;
    case svcNone: break;
  }
  return Columns;
}

void AddScriptHeader(TStringList& Lines)
{
  // No page size is set: the engine reads an enciphered file with its own cipher page size, so a
  // keyed database created with another page size could never be opened again.
  for (const char* Line : {"/***********************/", "/*                     */", "/* SQLScriptTables.SQL */",
                           "/*                     */", "/***********************/", "", "/* Disable Foreign Keys */",
                           "pragma foreign_keys = off;", "/* Begin Transaction */", "begin transaction;", "",
                           "/* Database [PerformanceDB] */", "pragma auto_vacuum=0;", "pragma encoding='UTF-8';", ""})
    Lines.Add(Line);
}

void AddScriptFooter(TStringList& Lines)
{
  // The commit must come first: switching foreign keys back on inside the open transaction would
  // do nothing.
  for (const char* Line : {"/* Commit Transaction */", "commit transaction;", "", "/* Enable Foreign Keys */",
                           "pragma foreign_keys = on;"})
    Lines.Add(Line);
}

void AddPerformanceDBScript(TStringList& Lines, const TStringList& RefrigerantNames, int EnvelopePoints)
{
  // All column lists first, so that a refused name leaves Lines as it was.
  std::vector<std::vector<TSchemaColumn>> Columns;
  for (const TPerformanceDBTable Table : ScriptTableOrder())
    Columns.push_back(TableColumns(Table, RefrigerantNames, EnvelopePoints));

  AddScriptHeader(Lines);
  for (std::size_t I = 0; I < Columns.size(); ++I)
    AddTable(Lines, SchemaTable(ScriptTableOrder()[I]), Columns[I]);
  AddScriptFooter(Lines);
}

}  // namespace trellisor
