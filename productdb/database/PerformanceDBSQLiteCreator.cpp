// The writer of "PerformanceDB.db3": a catalogue turned back into the 32 tables the
// loader reads. Every row is built by column name against the table's descriptor and bound in the
// descriptor's column order, so a writer cannot put a value into its neighbour's column; a column
// the product kind does not have stays NULL.

#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include "foundation/FunctionCodes.h"
#include "foundation/PipeConnector.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/passive/InternalHX.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/safety/SVLossElement.h"
#include "valves/safety/SafetyValve.h"
#include "valves/passive/SightGlass.h"
#include "valves/regulating/TXV.h"
#include "valves/station/VOQDBPredefined.h"
#include "valves/regulating/WaterValve.h"
#include "valves/regulating/ZJValve.h"

#include <cmath>
#include <exception>
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace
{

// Envelope pressures are held in pascal and stored in bar by dividing by this: 2,500,000 Pa
// becomes 25.
constexpr double PaPerBar = 100000;
// Subtracted from the motive temperatures on their way out: 303.15 K is stored as 30 degrees
// Celsius.
constexpr double KelvinOffset = 273.15;
// Stored limits at or beyond these stand for no limit and are written as NULL.
constexpr double NoUpperLimitFrom = 999;
constexpr double NoLowerLimitFrom = -272.15;

// For message texts only. A quote inside the text is not escaped, so table names in SQL go through
// QuoteIdentifier instead.
std::string Quoted(const std::string& Text)
{
  return "\"" + Text + "\"";
}

// One value of a row; NULL until set.
struct TCellValue
{
  // Write picks the binding call by Kind alone, and only the value field that belongs to Kind is
  // read.
  enum TKind : std::uint8_t { cvNull, cvInt, cvReal, cvText };
  TKind Kind = cvNull;
  int IntValue = 0;
  double RealValue = 0;
  std::string TextValue;
};

// The rows of one table, each set by column name and bound in the descriptor's order.
class TTableRows
{
public:
  // The order of AColumns becomes the order of the insert's parameters, so it has to be the column
  // order of the table the script created.
  TTableRows(TPerformanceDBTable ATable, std::vector<TSchemaColumn> AColumns)
      : FTable(ATable), FColumns(std::move(AColumns))
  {
    // Maps each name to its position. emplace keeps the first position when a name comes twice, so
    // a second column of the same name, letter case ignored, could not be reached by the setters
    // and would stay NULL.
    for (std::size_t I = 0; I < FColumns.size(); ++I)
      FIndex.emplace(FColumns[I].Name, I);
  }

  // The new row gets one default cell per column, each of kind cvNull. The setters below reach
  // only this last row, so a row has to be complete before the next NewRow.
  void NewRow() { FRows.emplace_back(FColumns.size()); }
  int RowCount() const { return static_cast<int>(FRows.size()); }

  // An empty text is still of kind cvText and is bound as a text; only a cell that no setter
  // touched takes the NULL branch of Write.
  void Text(std::string_view AColumn, const std::string& AValue)
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvText;
    Cell.TextValue = AValue;
  }
  void Int(std::string_view AColumn, int AValue)
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvInt;
    Cell.IntValue = AValue;
  }
  // Stored as the integer 1 or 0, so a flag that is set to false differs from a column that was
  // never written (NULL).
  void Flag(std::string_view AColumn, bool AValue) { Int(AColumn, AValue ? 1 : 0); }
  void Real(std::string_view AColumn, double AValue)
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvReal;
    Cell.RealValue = AValue;
  }
  // An upper limit of 999 or more is no limit; a value that is no number is written as it is.
  void UpperLimit(std::string_view AColumn, double AValue)
  {
    // A NaN fails every comparison, so without the isnan test it would fall into the no-limit
    // branch and vanish as NULL. 998.9 is written, 999 is not. The else branch calls Set only for
    // its check of the column name: a misspelt column raises even when the value is no limit.
    if (std::isnan(AValue) || AValue < NoUpperLimitFrom)
      Real(AColumn, AValue);
    else
      Set(AColumn);
  }
  // The mirror of UpperLimit: -60 is written, while -272.15 and anything below it leaves the cell
  // NULL, again with the column name checked.
  void LowerLimit(std::string_view AColumn, double AValue)
  {
    if (std::isnan(AValue) || AValue > NoLowerLimitFrom)
      Real(AColumn, AValue);
    else
      Set(AColumn);
  }
  // Column names are the prefix and a count from 0, so prefix "A" with an array of four fills A0
  // to A3. The array's size sets the count; a table with fewer such columns raises in Set.
  template <std::size_t N>
  void Reals(const std::string& APrefix, const std::array<double, N>& AValues)
  {
    for (std::size_t I = 0; I < N; ++I)
      Real(APrefix + IntToStr(static_cast<int>(I)), AValues[I]);
  }

  // One insert with a parameter per column, run over every row in one transaction. A product table
  // without rows is left as the script made it.
  void Write(TSQLiteConnectionHandler& ADb, bool AProductTable) const
  {
    // Only product tables are skipped. A side table without rows still runs through its
    // transaction, with a row count of 0.
    if (AProductTable && FRows.empty())
      return;
    // The insert names no columns, so SQLite assigns the values by position. For three columns the
    // text ends in "values (:P1, :P2, :P3)". This holds only while TableColumns and the script
    // describe the table in the same order.
    std::string Insert = "insert into " + QuoteIdentifier(TableName(FTable)) + " values (";
    for (std::size_t I = 0; I < FColumns.size(); ++I)
      Insert += (I == 0 ? ":P" : ", :P") + IntToStr(static_cast<int>(I + 1));
    Insert += ")";
    ADb.StartTransaction(RowCount(), Insert);
    for (std::size_t R = 0; R < FRows.size(); ++R)
    {
      const std::vector<TCellValue>& Row = FRows[R];
      // The row's values and the statement's parameters are both the table's columns.
      if (Row.size() != FColumns.size())
        throw std::logic_error("A row of " + std::string(TableName(FTable)) + " does not hold one value per column");
      // The record number passed with each value is the row's position in the table, counted from
      // 0.
      const int RecordNum = static_cast<int>(R);
      // The Add calls below carry no column position; it follows from their order since this
      // reset. Each cell must therefore make exactly one call, the NULL ones included, or every
      // later value of the row would move to another column.
      ADb.InitParamCnt();
      for (const TCellValue& Cell : Row)
        switch (Cell.Kind)
        {
        // One call serves unset cells of every column type, since a NULL in SQLite has no type of
        // its own.
        case TCellValue::cvNull:
          ADb.AddEmptyFloatValues(1);
          break;
        case TCellValue::cvInt:
          ADb.AddIntValue(Cell.IntValue, RecordNum);
          break;
        case TCellValue::cvReal:
          ADb.AddFloatValue(Cell.RealValue, RecordNum);
          break;
        case TCellValue::cvText:
          ADb.AddTextValue(Cell.TextValue, RecordNum);
          break;
        }
    }
    // Reached only when every row went through. An exception in the loop leaves the transaction
    // uncommitted, and CreatePerformanceDB then frees the connection.
    ADb.CommitTransaction();
  }

private:
  // The cell of the current row; a column the table does not have is a fault of the writer, never of
  // the data.
  TCellValue& Set(std::string_view AColumn)
  {
    // The lookup takes the string_view as it is, which works only because both the hash and the
    // comparison of FIndex accept other text types than std::string. Letter case is ignored.
    const auto Found = FIndex.find(AColumn);
    if (Found == FIndex.end())
      throw std::logic_error(std::string(TableName(FTable)) + " has no column " + std::string(AColumn));
    if (FRows.empty())
      throw std::logic_error("No row of " + std::string(TableName(FTable)) + " has been started");
    // Setting a column twice in one row overwrites the first value; earlier rows can no longer be
    // reached.
    return FRows.back()[Found->second];
  }

  TPerformanceDBTable FTable;
  std::vector<TSchemaColumn> FColumns;
  // From column name to position in FColumns, and so also to the position of the cell in each row.
  std::unordered_map<std::string, std::size_t, TCaseInsensitiveHash, TCaseInsensitiveEqual> FIndex;
  // Rows outside, cells inside; each inner vector is as long as FColumns, which Write checks again
  // before binding.
  std::vector<std::vector<TCellValue>> FRows;
};

// ---- column groups -------------------------------------------------------------------------------

void WriteStdFields(TTableRows& R, const TACComponent& C)
{
  // These five columns have to exist in every product table, since each product writer calls this
  // directly or through the size helpers below; a table without one of them raises in Set.
  R.Text("ProductId", C.ProductID());
  R.Text("ProductFamily", C.ProductFamily());
  R.Text("FunctionCode", C.FunctionCode());
  R.Text("ConnectionCode", C.ConnectionCode());
  R.Text("InfoCode", C.InfoCode().InfoCodeStr());
}

// The suffix is joined with an underscore: "1" fills NS_mm_1, NS_inch_1 and ID_1. An empty suffix
// fills NS_mm, NS_inch and ID, for tables that store a single size.
void WriteSize(TTableRows& R, const std::string& ASuffix, double NS_mm, double NS_inch, double ID)
{
  const std::string End = ASuffix.empty() ? std::string() : "_" + ASuffix;
  R.Real("NS_mm" + End, NS_mm);
  R.Real("NS_inch" + End, NS_inch);
  R.Real("ID" + End, ID);
}

// Writes the standard fields too, so callers do not call WriteStdFields themselves. Tables with
// one unnumbered size, such as filters and sight glasses, pass an empty suffix.
void WriteInletSize(TTableRows& R, const TLineComponent& C, const std::string& ASuffix = "1")
{
  WriteStdFields(R, C);
  WriteSize(R, ASuffix, C.NS_mm_1(), C.NS_inch_1(), C.ID_1());
}

// Standard fields and side 1 come from WriteInletSize with its default suffix; only side 2 is
// added here.
void WriteBothSizes(TTableRows& R, const TLineComponent& C)
{
  WriteInletSize(R, C);
  WriteSize(R, "2", C.NS_mm_2(), C.NS_inch_2(), C.ID_2());
}

// The operating limits of anything that has the four.
template <class T>
void WriteLimits(TTableRows& R, const T& C)
{
  // The threshold of 999 applies to the pressure as well as to the temperature, so a stored MaxP
  // of 999 or more also ends up as NULL.
  R.UpperLimit("MaxP", C.MaxWorkingPressureGauge());
  R.UpperLimit("MaxT", C.MaxOperatingTemp());
  R.LowerLimit("MinT", C.MinOperatingTemp());
}

// The part that valves of all three valve tables and the station modules share. The YUZ and TXV
// writers stop here and add their own curve columns; the others go on through WriteValveParams.
void WriteValveLimits(TTableRows& R, const TBasicValve& V)
{
  WriteBothSizes(R, V);
  R.Real("MaxOpeningDP", V.MaxOpeningDP());
  WriteLimits(R, V);
  R.Real("LPR_fac", V.LiqPresRecoveryFac());
  R.Real("DPR_fac", V.DiffPresRatioFac());
}

// A regulator's and a hot-gas bypass valve's DPMin and DP100 hold their setpoint offsets.
void WriteValveParams(TTableRows& R, const TBasicValve& V)
{
  // Sizes, limits and recovery factors come first; the Kv and pressure-drop parameters and the
  // opening curve follow. Valve and ModuleProduct both start with this, so both tables need all
  // these columns.
  WriteValveLimits(R, V);
  R.Real("KvMin", V.Kv_minDB());
  R.Real("Kv100", V.Kv_100());
  R.Real("DP0", V.DP_0());
  if (const auto* Regulator = dynamic_cast<const TZJValve*>(&V))
  {
    R.Real("DPMin", Regulator->OffsetMin());
    R.Real("DP100", Regulator->OffsetMax());
  }
  else if (const auto* Bypass = dynamic_cast<const THotGasBypassValve*>(&V))
  {
    R.Real("DPMin", Bypass->OffsetMin());
    R.Real("DP100", Bypass->OffsetMax());
  }
  else
  {
    R.Real("DPMin", V.DP_minDB());
    R.Real("DP100", V.DP_100());
  }
  R.Reals("A", V.OpeningCurve());
  R.Real("DPDefault", V.DPDefault());
}

void WriteExpansionArrays(TTableRows& R, const T3OrificeExpansionValve& V)
{
  // The position in the array decides the letter: AExp()[0] and CdExp()[0] go to AF and CDF,
  // position 1 to AH and CDH, position 2 to AE and CDE. Reordering the letters would swap the
  // stored orifice values.
  static constexpr const char* Letters[] = {"F", "H", "E"};
  for (std::size_t I = 0; I < 3; ++I)
  {
    R.Real(std::string("A") + Letters[I], V.AExp()[I]);
    R.Real(std::string("CD") + Letters[I], V.CdExp()[I]);
  }
}

// ---- which products a table takes ------------------------------------------------------------------

[[noreturn]] void WrongClass(const TACComponent& C, TPerformanceDBTable ATable, const char* AExpected)
{
  // CreatePerformanceDB lets this error type through unwrapped, so the text has to name the
  // product, its code and the table by itself.
  throw EPerformanceDBCreateError("Product " + Quoted(C.ProductID()) + " (" + C.FunctionCode() +
                                  ") cannot be written to " + std::string(TableName(ATable)) + ": it is no " +
                                  AExpected);
}

// The checked cast for tables where the class is not settled by the choice of table. The one for
// pdbTableVOQ is needed: TableOfProduct picks that table by MultiFunction() alone, so a product
// that is no valve can arrive there and has to raise.
template <class T>
const T& As(const TACComponent& C, TPerformanceDBTable ATable, const char* AExpected)
{
  const auto* Typed = dynamic_cast<const T*>(&C);
  if (!Typed)
    WrongClass(C, ATable, AExpected);
  return *Typed;
}

template <class T>
bool Is(const TACComponent& C)
{
  // Also true for derived classes, which is why the order of the tests in TableOfProduct matters.
  return dynamic_cast<const T*>(&C) != nullptr;
}

// A product goes to the table whose reader makes its class, so every product the loader made finds
// its row again.
int TableOfProduct(const TACComponent& C)
{
  // Tested before any class, so a multi-function valve or filter goes to the station table and not
  // to the table of its class.
  if (C.MultiFunction())
    return pdbTableVOQ;
  // YUZ and TXV valves are TBasicValve objects too, so they have to be asked for before the
  // general valve test below; otherwise they would land in the valve table and lose their own
  // columns.
  if (Is<TYUZControlValve>(C))
    return pdbTableYUZ;
  if (Is<TTXV>(C))
    return pdbTableTXV;
  if (Is<TSightGlass>(C))
    return pdbTableSightGlass;
  if (Is<TFilter>(C) || Is<TFilterDrier>(C))
    return pdbTableFilters;
  // Takes every valve that none of the tests above has claimed. A new valve class with its own
  // table needs its test before this line.
  if (Is<TBasicValve>(C))
    return pdbTableValves;
  if (Is<TFixedDPComponent>(C))
    return pdbTableDistributor;
  if (Is<TInternalHX>(C))
    return pdbTableInternalHX;
  if (Is<TMultiEjector>(C))
    return pdbTableEjector;
  if (Is<TWaterValve>(C))
    return pdbTableWaterValves;
  if (Is<TConnector>(C))
    return pdbTableConnections;
  // Four unrelated kinds share this table; SafetyItem tells them apart again and fills a different
  // set of columns for each.
  if (Is<TSafetyValve>(C) || Is<TSVChangeoverValve>(C) || Is<TSVSimpleLossElement>(C) ||
      Is<TSVSafetyAndChangeover>(C))
    return pdbTableSafetyValve;
  if (Is<TPipe>(C) || Is<TBend>(C))
    return pdbTablePiping;
  // The catalogue derives the expanders from their reducers; the reducer's row brings them back.
  if (const auto* Reducer = dynamic_cast<const TReducer*>(&C))
    return Reducer->IsExpander() ? -1 : pdbTablePiping;
  // -1 equals no table number, so FillProducts never picks the product up. CreatePerformanceDB
  // leaves a note for it, except for an expander, which is left out on purpose.
  return -1;
}

// ---- the writers ----------------------------------------------------------------------------------

class TCatalogueWriter
{
public:
  // The catalogue, the connection and the refrigerant list are held by reference and must outlive
  // the writer. The refrigerants and the point count have to be the ones the script was made with,
  // as they decide the columns of the usage and ejector tables.
  TCatalogueWriter(TSQLiteConnectionHandler& ADb, TPerformanceDB& ACatalogue, const TStringList& ARefrigerants,
                   int AMotivePoints)
      : FDb(ADb), FCatalogue(ACatalogue), FRefrigerants(ARefrigerants), FMotivePoints(AMotivePoints)
  {
    // Each product is sorted to its table once, here, so that filling a product table compares
    // numbers instead of repeating the class tests. The positions match AllComponents only as long
    // as no product is added or removed during the writing.
    const TACProductList& All = FCatalogue.AllComponents();
    FTables.reserve(static_cast<std::size_t>(All.Count()));
    for (int I = 0; I < All.Count(); ++I)
      FTables.push_back(TableOfProduct(All.Items(I)));
  }

  void WriteAll()
  {
    // One sync for the whole file instead of one per table: the last table's commit syncs the file
    // with every page the others wrote.
    FDb.SetSQLText("pragma synchronous = OFF;");
    // Has to run before the first StartTransaction: SQLite does not change this setting inside an
    // open transaction.
    FDb.ExecSQL();
    // Tables are filled in the order of the enum, each in a transaction of its own. TTableRows is
    // made anew in each round, so only one table's rows are in memory at a time.
    for (int I = 0; I < PerformanceDBTableCount; ++I)
    {
      const auto Table = static_cast<TPerformanceDBTable>(I);
      if (I + 1 == PerformanceDBTableCount)
      {
        // Switched back before the last table's transaction opens, so that its commit already runs
        // with full syncing.
        FDb.SetSQLText("pragma synchronous = FULL;");
        FDb.ExecSQL();
      }
      TTableRows Rows(Table, TableColumns(Table, FRefrigerants, FMotivePoints));
      // The product tables form one unbroken range of the enum. A product table added outside it
      // would be sent to FillSideTable, which raises for a table it does not know.
      const bool ProductTable = Table >= pdbTableDistributor && Table <= pdbTableWaterValves;
      if (ProductTable)
        FillProducts(Table, Rows);
      else
        FillSideTable(Table, Rows);
      Rows.Write(FDb, ProductTable);
    }
  }

private:
  void FillSideTable(TPerformanceDBTable ATable, TTableRows& R)
  {
    switch (ATable)
    {
    case pdbNorveltLanguages:
      for (const std::string& Language : FCatalogue.NorveltLanguages())
      {
        R.NewRow();
        R.Text("LanguageCode", Language);
      }
      return;
    case pdbDefault_DTSat_EU:
      // The last argument selects the quantity: false writes the DTSat defaults, true the
      // velocities. One method thus fills all four default tables.
      return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesEU(), false);
    case pdbDefault_DTSat_US:
      return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesUS(), false);
    case pdbDefault_velocities_EU:
      return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesEU(), true);
    case pdbDefault_velocities_US:
      return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesUS(), true);
    case pdbVOQApplicationCodes:
      return ApplicationCodes(R);
    case pdbVOQHouses:
      return Houses(R);
    case pdbVOQModules:
      return Modules(R);
    case pdbVOQPredefined:
      for (int I = 0; I < FCatalogue.VOQPredefined().Count(); ++I)
      {
        const TVOQDBPredefined& Station = FCatalogue.VOQPredefined().Items(I);
        R.NewRow();
        R.Text("CodeNumber", Station.CodeNumber());
        R.Text("TypeCode", Station.TypeCodeStr());
        R.Text("TypeString", Station.TypeString());
      }
      return;
    case pdbVOQQuickSelect:
      for (int I = 0; I < FCatalogue.VOQQuickSelect().Count(); ++I)
      {
        const TVOQDBQuickSelect& Line = FCatalogue.VOQQuickSelect().Items(I);
        R.NewRow();
        R.Text("CodeNumber", Line.CodeNumber());
        R.Text("QuickSelect", LineTypeToStr(Line.QuickSelect()));
      }
      return;
    case pdbProductLineRefrig:
      return Usages(R);
    case pdbRefrigerants:
      return Refrigerants(R);
    case pdbRefrigExceptions:
      for (int I = 0; I < FCatalogue.RefrigerantExceptions().Count(); ++I)
      {
        const TRefrigerantException& Exception = FCatalogue.RefrigerantExceptions()[I];
        R.NewRow();
        R.Text("ProductId", Exception.ProductID);
        R.Text("ProductFamily", Exception.ProductFamily);
        // The refrigerants of one exception share a single text column, joined by the list's
        // delimiter.
        R.Text("RefrigsNotAllowed", Exception.Exceptions.DelimitedText());
      }
      return;
    case pdbSelection_criteria:
      return Criteria(R);
    case pdbSVApplications:
      // A std::map is walked in key order, so the rows come out sorted by product ID whatever the
      // order in which they were loaded.
      for (const auto& [ProductID, Application] : FCatalogue.SVApplications())
      {
        R.NewRow();
        R.Text("ProductID", ProductID);
        // The ordinal is what is stored: svaBoth 0, svaExternal 1, svaInternal 2. Changing the
        // order of the enum would change the meaning of existing databases.
        R.Int("Application", static_cast<int>(Application));
      }
      return;
    case pdbSVConnectionDiagrams:
      for (const auto& [ProductID, Diagram] : FCatalogue.SVConnectionDiagrams())
      {
        R.NewRow();
        R.Text("ProductID", ProductID);
        R.Int("Diagram", Diagram);
      }
      return;
    case pdbTXVRNumber:
      for (const std::string& Pair : FCatalogue.WantStdList())
      {
        // Split at the first equal sign: "R22=R407C" gives Wanted R22 and Standard R407C. Without
        // one, find returns npos, substr(0, npos) yields the whole line as Wanted, and Standard is
        // an empty text.
        const std::size_t Equal = Pair.find('=');
        R.NewRow();
        R.Text("Wanted", Pair.substr(0, Equal));
        R.Text("Standard", Equal == std::string::npos ? std::string() : Pair.substr(Equal + 1));
      }
      return;
    case pdbProductFamilySorting:
      for (int Type = 0; Type < SortedSelectionTypeCount; ++Type)
      {
        const auto SelectionType = static_cast<TACComponentSelectionType>(Type);
        const TDBProductFamilySortinginfoList* List = FCatalogue.ProductFamilySorting().SortingInfo(SelectionType);
        // The list is null for a selection type without sorting data; the test in the loop
        // condition then gives no rows for it.
        for (int I = 0; List && I < List->Count(); ++I)
        {
          const TDBProductFamilySortinginfo& Info = (*List)[I];
          R.NewRow();
          R.Text("SelectionType", SelectionTypeToIdent(SelectionType));
          R.Text("FamilyName", Info.FamilyName);
          R.Int("ComponentFunction", Info.ComponentFunction);
          R.Int("SortOrder", Info.SortOrder);
        }
      }
      return;
    case pdbConnectionFamilies:
      for (int I = 0; I < FCatalogue.ConnectionFamilies().Count(); ++I)
      {
        const TConnectionFamily& Family = FCatalogue.ConnectionFamilies().Items(I);
        R.NewRow();
        // The family's own ID is stored, not its position in the list. Connector rows refer to
        // families by number in ConnectionFamilyID, so the two tables have to be kept in step.
        R.Int("FamilyID", Family.FamilyID());
        R.Text("FamilyName", Family.FamilyName());
        R.Int("SortOrder", Family.SortOrder());
        R.Text("ConnectionCodes", Family.ConnectionCodesStr());
      }
      return;
    default:
      throw std::logic_error(std::string(TableName(ATable)) + " is no side table");
    }
  }

  // One row per function code and one column per line type. LineColumns supplies both the column
  // name and the line type it is asked for, so name and value cannot drift apart.
  void DefaultLineValues(TTableRows& R, const TDefaultSelectionValues& AValues, bool AVelocities)
  {
    for (const TACComponentFunction Code : DefaultSelectionColumnCodes())
    {
      R.NewRow();
      R.Text("FunctionCode", IntToStr(Code));
      R.Text("FriendlyName", CompFuncToStr(Code));
      for (const TLineColumn& Line : LineColumns())
        R.Real(Line.Name, AVelocities ? AValues.GetDefaultVelocity(Line.LineType, Code)
                                      : AValues.GetDefaultDTSat(Line.LineType, Code));
    }
  }

  void Criteria(TTableRows& R)
  {
    // There is a single criteria table for both markets, and it takes its letters from the EU
    // values.
    const TDefaultSelectionValues& Values = FCatalogue.DefaultSelectionValuesEU();
    for (const TACComponentFunction Code : DefaultSelectionColumnCodes())
    {
      R.NewRow();
      R.Text("FunctionCode", IntToStr(Code));
      R.Text("FriendlyName", CompFuncToStr(Code));
      for (const TLineColumn& Line : LineColumns())
      {
        // Each cell holds one letter: scSize gives S, scPressureDrop P, scCapacity C and
        // scSatTempDrop T. Every other criterion keeps the V set here, so the column is never
        // NULL.
        const char* Letter = "V";
        switch (Values.GetDefaultSelectionCriteria(Line.LineType, Code))
        {
        case scSize:
          Letter = "S";
          break;
        case scPressureDrop:
          Letter = "P";
          break;
        case scCapacity:
          Letter = "C";
          break;
        case scSatTempDrop:
          Letter = "T";
          break;
        default:
          break;
        }
        R.Text(Line.Name, Letter);
      }
    }
  }

  void ApplicationCodes(TTableRows& R)
  {
    // Ties each flag column to its line type. A flag column added to the table needs a pair here,
    // or it stays NULL in every row.
    static constexpr std::pair<const char*, TLineType> FlagLines[] = {
      {"Discharge", ltDischargeLine},
      {"Liquid", ltLiquidLine},
      {"Suction", ltSuctionLine},
      {"LiquidFeed", ltLiquidFeedLine},
      {"WetReturn", ltWetReturnLine},
      {"CommonHotGasDefrost", ltCommonHGDefrostLine},
      {"HotGasDefrost", ltHGDefrostLine},
      {"HotGasDefrostDrain", ltHGDefrostDrainLine}};
    for (int I = 0; I < FCatalogue.VOQApplicationCodes().Count(); ++I)
    {
      const TVOQDBApplicationCode& Code = FCatalogue.VOQApplicationCodes().Items(I);
      R.NewRow();
      R.Text("ApplicationCode", ApplicationCodeToStr(Code.ApplCode()));
      R.Int("ApplicationNumber", Code.ApplNumber());
      R.Int("NumModules", Code.NumModules());
      for (const auto& [Column, LineType] : FlagLines)
        R.Flag(Column, Code.GetStrictLineSupported(LineType));
    }
  }

  void Houses(TTableRows& R)
  {
    for (int I = 0; I < FCatalogue.VOQHouses().Count(); ++I)
    {
      const TVOQDBHouse& House = FCatalogue.VOQHouses().Items(I);
      R.NewRow();
      R.Text("HouseName", House.HouseName());
      R.Int("NumPorts", House.NumPorts());
      R.Int("FixedPorts", House.FixedPorts());
      // All six port columns, M1Fixed to M6Fixed, are written for every house, also those beyond
      // its NumPorts.
      for (int Port = 1; Port <= 6; ++Port)
        R.Text("M" + IntToStr(Port) + "Fixed", House.GetFixedModule(Port));
    }
  }

  void Modules(TTableRows& R)
  {
    for (int I = 0; I < FCatalogue.VOQModules().Count(); ++I)
    {
      const TVOQDBModule& Module = FCatalogue.VOQModules().Items(I);
      R.NewRow();
      R.Text("ProductID", Module.ProductID());
      R.Text("ProductFamily", Module.ProductFamily());
      R.Text("ModuleCode", ModuleCodeToStr(Module.ModuleCode()));
      R.Text("DiagramTop", DiagramLetter(Module.ImageTop().ImageType()));
      R.Text("DiagramBottom", DiagramLetter(Module.ImageBottom().ImageType()));
      // Positions count from 1 and match the column names M1 to M6; each gets 1 or 0.
      for (int Position = 1; Position <= 6; ++Position)
        R.Flag("M" + IntToStr(Position), Module.GetAllowedInPos(Position));
      R.Text("Housing", Module.Housing().DelimitedText());
      R.Text("TypeStringModifier", Module.TypeStringModifier());
      R.Text("CodeNumber", Module.CodeNumber());
    }
  }

  // A module without a picture is stored without a letter.
  static std::string DiagramLetter(TVOQImageType AType)
  {
    // The picture type is tested here so that voqNone is stored as an empty text and never reaches
    // ImageTypeToStr.
    return AType == voqNone ? std::string() : ImageTypeToStr(AType);
  }

  void Usages(TTableRows& R)
  {
    for (const auto& [Key, Usage] : FCatalogue.ComponentUsage())
    {
      R.NewRow();
      R.Text("ProductFamily", Usage->ProductFamily());
      R.Text("FamilyFunctionCode", FamilyFunctionCodeText(*Usage));
      // One market value becomes two flags: ciCommercial gives 1 and 0, ciIndustrial 0 and 1,
      // ciBoth 1 and 1; any other value gives 0 and 0.
      const TCommercialIndustrial Market = Usage->CommercialIndustrial();
      R.Flag("Commercial", Market == ciCommercial || Market == ciBoth);
      R.Flag("Industrial", Market == ciIndustrial || Market == ciBoth);
      R.Flag("HasCodeNumber", Usage->HasCodeNumber());
      R.Int("BuildInDesign", static_cast<int>(Usage->BuildInDesign()));
      for (const TLineColumn& Line : LineColumns())
        R.Flag(Line.Name, Usage->GetAllowedLines(Line.LineType));
      // Every refrigerant of the catalogue is a column of this table. The loop follows that list,
      // not the usage's own entries, so an entry for a refrigerant outside the list is not
      // written.
      for (const std::string& Refrigerant : FRefrigerants)
      {
        const auto Found = Usage->RefUsage().find(Refrigerant);
        // A missing entry raises instead of leaving a NULL, because none of the three stored
        // numbers would state that the answer is unknown.
        if (Found == Usage->RefUsage().end())
          throw EPerformanceDBCreateError("The usage of family " + Quoted(Usage->ProductFamily()) +
                                          " says nothing of refrigerant " + Quoted(Refrigerant));
        // ruNotAllowed is stored as 0, ruMaybe as 2 and anything else as 1; the numbers are not
        // the enum's ordinals, so they are chosen here one by one.
        R.Int(Refrigerant, Found->second == ruNotAllowed ? 0 : (Found->second == ruMaybe ? 2 : 1));
      }
    }
  }

  // "0500" marks a family of multi-function products; the codes read back after it keep their own.
  static std::string FamilyFunctionCodeText(const TComponentUsage& AUsage)
  {
    const std::string Codes = AUsage.ComponentFunctions().FuncsToString(false);
    if (!AUsage.MultiFunction())
      return Codes;
    // One code from 500 to 506 already shows that the family is multi-function, so the text stays
    // as it is. Only a family whose codes all lie outside that range gets "0500" put in front, and
    // one without codes is stored as "0500" alone.
    for (int I = 0; I < AUsage.ComponentFunctions().Count(); ++I)
    {
      const int Code = AUsage.ComponentFunctions().GetCompFunc(I);
      if (Code >= 500 && Code <= 506)
        return Codes;
    }
    return Codes.empty() ? std::string("0500") : "0500;" + Codes;
  }

  void Refrigerants(TTableRows& R)
  {
    for (const auto& Refrigerant : FCatalogue.NorveltRefrigerants())
    {
      R.NewRow();
      // The same RNumber texts name the refrigerant columns of the usage table, since
      // CreatePerformanceDB collects them from this list.
      R.Text("Refrigerant", Refrigerant->RNumber());
      R.Text("PopularName", Refrigerant->PopularName());
      R.Text("Flammable", Refrigerant->Flammable());
      R.Text("Type", Refrigerant->RefType());
      R.Text("SafetyClass", Refrigerant->SafetyClass());
      R.Real("k1_drying", Refrigerant->k1_drying());
      R.Real("k2_drying", Refrigerant->k2_drying());
      R.Real("Max_ppm_Water_1", Refrigerant->MaxPPMWater1());
      R.Real("Temperature_1", Refrigerant->TMaxPPMWater1());
      R.Real("Max_ppm_Water_2", Refrigerant->MaxPPMWater2());
      R.Real("Temperature_2", Refrigerant->TMaxPPMWater2());
      R.Real("Initial_ppm_ARI", Refrigerant->InitialPPMARI());
      R.Real("Final_ppm_ARI", Refrigerant->FinalPPMARI());
      R.Real("Adsorbed_ppm_ARI", Refrigerant->AdsorbedPPMARI());
      R.Real("GWP", Refrigerant->GWP());
      R.Text("Composition", Refrigerant->Composition());
    }
  }

  // ---- product tables ----------------------------------------------------------------------------

  void FillProducts(TPerformanceDBTable ATable, TTableRows& R)
  {
    // Only AllComponents is walked. The stand-alone copies of station modules live in a list of
    // their own and get no row, so their info code with the password does not reach the file. Rows
    // keep the products' order of arrival within each table.
    const TACProductList& All = FCatalogue.AllComponents();
    for (int I = 0; I < All.Count(); ++I)
    {
      if (FTables[static_cast<std::size_t>(I)] != ATable)
        continue;
      const TACComponent& C = All.Items(I);
      // The row has to be started before WriteProduct, whose setters work on the last row.
      R.NewRow();
      WriteProduct(ATable, R, C);
    }
  }

  void WriteProduct(TPerformanceDBTable ATable, TTableRows& R, const TACComponent& C)
  {
    // The unchecked static_casts below rest on TableOfProduct, which chose these tables by exactly
    // that class. If a test there changes, the matching case here has to change with it. The other
    // cases cast with As and raise on a mismatch.
    switch (ATable)
    {
    case pdbTableDistributor:
    {
      const auto& Distributor = As<TFixedDPComponent>(C, ATable, "distributor");
      WriteBothSizes(R, Distributor);
      R.Real("DP", Distributor.PressureDrop());
      return;
    }
    case pdbTableYUZ:
    {
      const auto& Valve = static_cast<const TYUZControlValve&>(C);
      WriteValveLimits(R, Valve);
      R.Real("KvMin", Valve.Kv_minDB());
      R.Real("Kv100", Valve.Kv_100());
      R.Real("Hmin", Valve.H_min());
      R.Int("Equation", Valve.EqnType());
      // The YUZ curve takes the A columns in place of the general opening curve, which is why this
      // case stops at WriteValveLimits and sets KvMin and Kv100 itself.
      R.Reals("A", Valve.YUZOpeningCurve());
      return;
    }
    case pdbTableFilters:
      return Filter(R, C);
    case pdbTableVOQ:
      return ModuleProduct(R, As<TBasicValve>(C, ATable, "valve"));
    case pdbTableInternalHX:
    {
      const auto& Exchanger = static_cast<const TInternalHX&>(C);
      WriteStdFields(R, Exchanger);
      WriteSize(R, "1", Exchanger.NS_mm_1(), Exchanger.NS_inch_1(), Exchanger.ID_1());
      WriteSize(R, "2", Exchanger.NS_mm_2(), Exchanger.NS_inch_2(), Exchanger.ID_2());
      R.Real("Kv_100_gas", Exchanger.Kv_100_gas());
      R.Real("Kv_100_liq", Exchanger.Kv_100_liq());
      R.Real("UA_value", Exchanger.UA_value());
      return;
    }
    case pdbTableEjector:
      return Ejector(R, static_cast<const TMultiEjector&>(C));
    case pdbTablePiping:
      return Piping(R, C);
    case pdbTableConnections:
    {
      const auto& Connector = As<TConnector>(C, ATable, "connector");
      WriteStdFields(R, Connector);
      WriteSize(R, "", Connector.NS_mm(), Connector.NS_inch(), Connector.ID());
      R.Real("OD", Connector.OD());
      R.Text("ConnectionType", ConnectionTypeToStr(Connector.ConnectionType()));
      R.Text("ConnectionMethod", ConnectionMethodToStr(Connector.ConnectionMethod()));
      // A connector may name several connection families; their IDs are joined into one text.
      // SortOutConnections checks them against the family list only when the catalogue is linked.
      R.Text("ConnectionFamilyID", Connector.ConnectionFamilyIDs().DelimitedText());
      return;
    }
    case pdbTableSafetyValve:
      return SafetyItem(R, C);
    case pdbTableSightGlass:
    {
      const auto& Glass = static_cast<const TSightGlass&>(C);
      WriteInletSize(R, Glass, "");
      WriteLimits(R, Glass);
      R.Real("Kv100", Glass.Kv_100());
      R.Real("DPDefault", Glass.DPDefault());
      return;
    }
    case pdbTableTXV:
    {
      const auto& Valve = static_cast<const TTXV&>(C);
      WriteValveLimits(R, Valve);
      R.Text("SubTypeID", Valve.SubTypeID());
      R.Text("Refrigerant", Valve.StdRefrigerant());
      R.Text("OrificeSize", Valve.OrificeSize());
      R.Text("Range", Valve.Range());
      R.Text("OrificeType", Valve.OrificeType());
      R.Text("BalancedPort", Valve.BalancedPort());
      R.Text("BiflowOption", Valve.BiflowOption());
      R.Real("OpeningSuperheat", Valve.OpeningSuperheat());
      R.Real("NominalSubCooling", Valve.NominalSubCooling());
      R.Real("MinCapPct", Valve.MinCapacityPct());
      R.Int("Equation", Valve.EqnType());
      // In this table the A columns hold the TXV coefficients, not an opening curve, and Equation
      // goes along with them.
      R.Reals("A", Valve.Coeff());
      return;
    }
    case pdbTableValves:
      return Valve(R, As<TBasicValve>(C, ATable, "valve"));
    case pdbTableWaterValves:
    {
      const auto& Valve = static_cast<const TWaterValve&>(C);
      WriteStdFields(R, Valve);
      R.UpperLimit("MaxT", Valve.MaxOperatingTemp());
      R.LowerLimit("MinT", Valve.MinOperatingTemp());
      // The pressure is written as a plain number, without the no-limit rule that the two
      // temperatures above get.
      R.Real("MWP", Valve.MaxWorkingPressureGauge());
      R.Real("MOPD", Valve.MaxOpeningDP());
      R.Real("MinSetPoint", Valve.MinSetPoint());
      R.Real("MaxSetPoint", Valve.MaxSetPoint());
      R.Real("KvMin", Valve.Kv_min());
      R.Real("Kv100", Valve.Kv_100());
      // As for the pressure regulators, DPMin and DP100 hold the setpoint offsets.
      R.Real("DPMin", Valve.OffsetMin());
      R.Real("DP100", Valve.OffsetMax());
      R.Reals("A", Valve.OpeningCurve());
      return;
    }
    default:
      throw std::logic_error(std::string(TableName(ATable)) + " is no product table");
    }
  }

  static void Filter(TTableRows& R, const TACComponent& C)
  {
    // The drier has its own set of columns and returns early. Any other product has to be a
    // TFilter, or As raises.
    if (const auto* Drier = dynamic_cast<const TFilterDrier*>(&C))
    {
      WriteInletSize(R, *Drier, "");
      WriteLimits(R, *Drier);
      R.Real("KvMin", Drier->Kv_minDB());
      R.Real("Kv100", Drier->Kv_100());
      R.Real("DP0", Drier->DP_0());
      R.Real("DPMin", Drier->DP_minDB());
      R.Real("DP100", Drier->DP_100());
      R.Real("k1", Drier->k1());
      R.Real("k2", Drier->k2());
      R.Reals("A", Drier->OpeningCurve());
      R.Real("DPDefault", Drier->DPDefault());
      R.Real("CoreWeight", Drier->CoreWeight());
      R.Real("DryingFactor", Drier->DryingFactor());
      R.Real("AcidCapacity", Drier->AcidCapacity());
      R.Real("NetVolume", Drier->NetVolume());
      R.Int("NoOfCore", Drier->NoOfCore());
      R.Text("CoreType", Drier->CoreType());
      return;
    }
    const auto& Plain = As<TFilter>(C, pdbTableFilters, "filter");
    WriteInletSize(R, Plain, "");
    WriteLimits(R, Plain);
    R.Real("Kv100", Plain.Kv_100());
    R.Real("Mesh", Plain.Mesh());
    R.Real("DPDefault", Plain.DPDefault());
    // Adds to the plain filter columns already written; for an ordinary filter these four stay
    // NULL.
    if (const auto* Burnout = dynamic_cast<const TFilterBurnout*>(&C))
    {
      R.Real("AcidCapacity", Burnout->AcidCapacity());
      R.Real("NetVolume", Burnout->NetVolume());
      R.Int("NoOfCore", Burnout->NoOfCore());
      R.Text("CoreType", Burnout->CoreType());
    }
  }

  // The class the loader makes of the row's codes decides which of the columns after the Kv
  // parameters the row fills.
  static void Valve(TTableRows& R, const TBasicValve& V)
  {
    WriteValveParams(R, V);
    // The first matching class wins, and dynamic_cast also accepts derived classes. A new class
    // that derives from one in this chain has to be tested before it. A valve that matches none
    // keeps just the columns of WriteValveParams.
    if (const auto* Float = dynamic_cast<const TFloatExpansionValve*>(&V))
    {
      WriteExpansionArrays(R, *Float);
      R.Real("MinCapPct", Float->MinCapacityPct());
      R.Real("MinRho", Float->MinRho());
    }
    else if (const auto* Bypass = dynamic_cast<const THotGasBypassValve*>(&V))
    {
      R.Real("DefaultOffset", Bypass->DefaultOffset());
      R.Real("MinSet", Bypass->MinSetpoint());
      R.Real("MaxSet", Bypass->MaxSetpoint());
      R.Int("PressureControl", static_cast<int>(Bypass->PressureControl()));
    }
    else if (const auto* Direct = dynamic_cast<const TDirectOperatedControlValve*>(&V))
      DirectOperated(R, *Direct);
    else if (const auto* Regulator = dynamic_cast<const TZJValve*>(&V))
    {
      R.Real("DefaultOffset", Regulator->DefaultOffset());
      R.Real("MinSet", Regulator->MinSetpoint());
      R.Real("MaxSet", Regulator->MaxSetpoint());
      R.Int("PressureControl", static_cast<int>(Regulator->PressureControl()));
    }
    else if (const auto* Constant = dynamic_cast<const TConstantPressureValve*>(&V))
    {
      WriteExpansionArrays(R, *Constant);
      R.Int("PressureControl", static_cast<int>(Constant->PressureControl()));
    }
    else if (const auto* Solenoid = dynamic_cast<const TSolenoidValve*>(&V))
    {
      WriteExpansionArrays(R, *Solenoid);
      R.Real("MinCapPct", Solenoid->MinCapacityPct());
    }
    else if (const auto* Check = dynamic_cast<const TCheckValve*>(&V))
    {
      R.Flag("AllowPODisc", Check->AllowPODisc());
      R.Real("MinDPDisc", Check->MinDPDisc());
    }
  }

  // Used for the valve table and the station table alike, so both need these columns.
  static void DirectOperated(TTableRows& R, const TDirectOperatedControlValve& V)
  {
    WriteExpansionArrays(R, V);
    R.Real("Hmin", V.H_min());
    R.Real("MaxTurn", V.MaxSpindleTurns());
    R.Real("InitialTurn", V.InitialSpindleTurns());
  }

  // The counterpart of Valve for station products. The chain differs: a float valve also stores
  // its bleed values, and a valve that is also a TFilter stores its mesh. Classes without a branch
  // here, such as the regulators, get only the common parameters and the module size.
  static void ModuleProduct(TTableRows& R, const TBasicValve& V)
  {
    WriteValveParams(R, V);
    R.Real("ModuleSize", V.ModuleSize());
    if (const auto* Float = dynamic_cast<const TFloatExpansionValve*>(&V))
    {
      WriteExpansionArrays(R, *Float);
      R.Real("MinCapPct", Float->MinCapacityPct());
      R.Real("A_bleed", Float->A_bleed());
      R.Real("Kv_bleed", Float->Kv_bleed());
      R.Real("MinRho", Float->MinRho());
    }
    else if (const auto* Direct = dynamic_cast<const TDirectOperatedControlValve*>(&V))
      DirectOperated(R, *Direct);
    else if (const auto* Constant = dynamic_cast<const TConstantPressureValve*>(&V))
    {
      WriteExpansionArrays(R, *Constant);
      R.Int("PressureControl", static_cast<int>(Constant->PressureControl()));
    }
    else if (const auto* Filter = dynamic_cast<const TFilter*>(&V))
      R.Real("Mesh", Filter->Mesh());
    else if (const auto* Solenoid = dynamic_cast<const TSolenoidValve*>(&V))
    {
      WriteExpansionArrays(R, *Solenoid);
      R.Real("MinCapPct", Solenoid->MinCapacityPct());
    }
  }

  void Ejector(TTableRows& R, const TMultiEjector& E)
  {
    WriteBothSizes(R, E);
    R.Real("MaxOpeningDP", E.MaxOpeningDP());
    WriteLimits(R, E);
    for (int I = 1; I <= 6; ++I)
      R.Text("Module" + IntToStr(I), E.GetModule(I));
    // Only the first selected code number is stored; an ejector without any leaves the column
    // NULL, and the test keeps Items(0) from being asked on an empty list.
    if (E.SelectedCodeNumbers().Count() > 0)
      R.Text("CodeNumber", E.SelectedCodeNumbers().Items(0).CodeNumber());
    const TMultiEjectorEnvelope& Envelope = E.Envelope();
    // Pressures are divided down to bar, so 3,000,000 Pa is stored as 30. The suction quality and
    // superheat beside them go out unchanged.
    R.Real("env_suc_Pmin", Envelope.P_suction_min() / PaPerBar);
    R.Real("env_suc_Pmax", Envelope.P_suction_max() / PaPerBar);
    R.Real("env_suc_xmin", Envelope.X_suction_min());
    R.Real("env_suc_DT_sh", Envelope.DTsh_suction_max());
    R.Real("DP_lift_min", Envelope.DP_lift_min() / PaPerBar);
    R.Real("DP_lift_max", Envelope.DP_lift_max() / PaPerBar);
    R.Real("env_mot_Psat_min", Envelope.Psat_motive_min() / PaPerBar);
    R.Real("env_mot_Psat_max", Envelope.Psat_motive_max() / PaPerBar);
    // Leaves out the closing points PrepareEjectorData appended; otherwise they would be read back
    // as stored points and the next closing would add two more.
    const int Points = StoredMotivePoints(FCatalogue, E);
    for (int I = 0; I < Points; ++I)
    {
      double P = 0;
      double T = 0;
      Envelope.GetMotivePt(I, P, T);
      // Points count from 0 and columns from 1, so point 0 goes to the first pressure and
      // temperature columns. The table has as many pairs as the ejector with the most points
      // needs; an ejector with fewer leaves the rest NULL.
      R.Real(MotivePressureColumn(I + 1), P / PaPerBar);
      R.Real(MotiveTemperatureColumn(I + 1), T - KelvinOffset);
    }
  }

  static void Piping(TTableRows& R, const TACComponent& C)
  {
    if (const auto* Pipe = dynamic_cast<const TPipe*>(&C))
    {
      WriteInletSize(R, *Pipe);
      R.Real("OD_1", Pipe->OD());
      R.Real("Roughness", Pipe->Roughness());
      WriteLimits(R, *Pipe);
      return;
    }
    if (const auto* Bend = dynamic_cast<const TBend*>(&C))
    {
      WriteInletSize(R, *Bend);
      R.Real("OD_1", Bend->OD());
      R.Real("Rad", Bend->Radius());
      // The angle is stored in degrees: ba90deg gives 90 and any other member 45.
      R.Real("Angle", Bend->Angle() == ba90deg ? 90 : 45);
      WriteLimits(R, *Bend);
      return;
    }
    // Only true reducers arrive here, since TableOfProduct gives expanders no table. A reducer has
    // two ends, so both sizes and both outer diameters are written.
    const auto& Reducer = As<TReducer>(C, pdbTablePiping, "pipe, bend or reducer");
    WriteBothSizes(R, Reducer);
    R.Real("OD_1", Reducer.OD_1());
    R.Real("OD_2", Reducer.OD_2());
    R.Real("Length", Reducer.Length());
    WriteLimits(R, Reducer);
  }

  static void SafetyItem(TTableRows& R, const TACComponent& C)
  {
    if (const auto* Valve = dynamic_cast<const TSafetyValve*>(&C))
    {
      WriteStdFields(R, *Valve);
      // The valve's D_valve takes the ID_1 column, here and for the change-over valve below.
      WriteSize(R, "1", Valve->NS_mm(), Valve->NS_inch(), Valve->D_valve());
      R.Real("MaxOpeningDP", Valve->MaxOpeningDP());
      WriteLimits(R, *Valve);
      R.Real("DPSetMin", Valve->DPSetMin());
      R.Real("DPSetMax", Valve->DPSetMax());
      // The A columns carry the Cd values of the array, while AH and CDH hold the valve's single
      // area and coefficient.
      R.Reals("A", Valve->Cd_valveArr());
      R.Real("AH", Valve->A_valve());
      R.Real("CDH", Valve->Cd_valve());
      R.Flag("PBackIndependent", Valve->PBackIndependent());
      return;
    }
    if (const auto* ChangeOver = dynamic_cast<const TSVChangeoverValve*>(&C))
    {
      WriteStdFields(R, *ChangeOver);
      WriteSize(R, "1", ChangeOver->NS_mm, ChangeOver->NS_inch, ChangeOver->D_valve);
      R.Real("MaxOpeningDP", ChangeOver->MaxOpeningDP);
      // The limits of a change-over valve are data fields and not methods, so WriteLimits cannot
      // be used; the same no-limit rules are applied column by column.
      R.UpperLimit("MaxP", ChangeOver->MaxWorkingPressureGauge);
      R.UpperLimit("MaxT", ChangeOver->MaxOperatingTemp);
      R.LowerLimit("MinT", ChangeOver->MinOperatingTemp);
      R.Real("Kv100", ChangeOver->Kv_100);
      return;
    }
    if (const auto* Element = dynamic_cast<const TSVSimpleLossElement*>(&C))
    {
      WriteStdFields(R, *Element);
      // A loss element has no sizes or limits; those columns stay NULL in its row.
      R.Real("LossCoeff", Element->LossCoefficient);
      R.Real("FrictionCoeff", Element->FrictionCoefficient);
      return;
    }
    const auto& Combination = As<TSVSafetyAndChangeover>(C, pdbTableSafetyValve, "safety-valve item");
    WriteStdFields(R, Combination);
    WriteSize(R, "1", Combination.NS_mm_1, Combination.NS_inch_1, Combination.ID_1);
    WriteSize(R, "2", Combination.NS_mm_2, Combination.NS_inch_2, Combination.ID_2);
    // The two parts are stored as product IDs in text. ConnectSafety looks them up again after a
    // load, so both parts need rows of their own for the link to be found.
    R.Text("SafetyValve", Combination.SafetyValve);
    R.Text("ChangeoverValve", Combination.ChangeoverValve);
  }

  TSQLiteConnectionHandler& FDb;
  TPerformanceDB& FCatalogue;
  const TStringList& FRefrigerants;
  // The number of motive-point column pairs, passed to TableColumns so that it describes the same
  // ejector table as the script.
  int FMotivePoints;
  // The table of each product, by position in AllComponents.
  std::vector<int> FTables;
};

} // namespace

// A closed envelope holds two points more than were stored: with 12 points this gives 10 when
// closed and 12 when not. The lower bound of 0 keeps a closed envelope with fewer than two points
// from giving a negative count.
int StoredMotivePoints(const TPerformanceDB& ACatalogue, const TMultiEjector& AEjector)
{
  const int Points = AEjector.Envelope().MaxMotivePoints();
  return ACatalogue.EjectorEnvelopeClosed(AEjector) ? std::max(0, Points - 2) : Points;
}

bool TPerformanceDBSQLiteLoader::CreatePerformanceDB(TPerformanceDB& Catalogue, const std::string& DBFileName)
{
  // These texts become columns of the usage table, so the script and the writer are both given
  // this one list.
  TStringList Refrigerants;
  for (const auto& Refrigerant : Catalogue.NorveltRefrigerants())
    Refrigerants.Add(Refrigerant->RNumber());
  // The ejector table gets as many point columns as the ejectors have stored points, so the script
  // and the rows always agree.
  int MotivePoints = 0;
  // The notes belong to the latest call only; those of an earlier run are dropped here.
  FNotes.Clear();
  const TACProductList& All = Catalogue.AllComponents();
  for (int I = 0; I < All.Count(); ++I)
  {
    const TACComponent& Product = All.Items(I);
    if (const auto* Ejector = dynamic_cast<const TMultiEjector*>(&Product))
      MotivePoints = std::max(MotivePoints, StoredMotivePoints(Catalogue, *Ejector));
    const auto* Reducer = dynamic_cast<const TReducer*>(&Product);
    // A product without a table is reported and skipped, and the rest is still written. Expanders
    // are expected here and raise no note, because their reducers bring them back on loading.
    if (TableOfProduct(Product) < 0 && !(Reducer && Reducer->IsExpander()))
      FNotes.Add("Product " + Quoted(Product.ProductID()) + " (" + Product.FunctionCode() +
                 ") is of no kind a table holds: not written");
  }

  TStringList Script;
  try
  {
    // The script is built before the file is opened, so a schema error leaves the file untouched.
    // It is raised again as the creator's own error type, with the file name added.
    AddPerformanceDBScript(Script, Refrigerants, MotivePoints);
  }
  catch (const EPerformanceDBSchemaError& E)
  {
    throw EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be made: " + E.what());
  }

  // Closes the connection on every way out, by return or by exception. It refers to the member
  // pointer itself and not to the handler, so it can be set up before the handler is made.
  struct TRelease
  {
    std::unique_ptr<TSQLiteConnectionHandler>& Handler;
    ~TRelease() { Handler.reset(); }
  } Release{FSQLite};
  FSQLite = std::make_unique<TSQLiteConnectionHandler>(DBFileName, true, "");
  if (!FSQLite->Initialized())
    throw EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be made: " + FSQLite->OpenError());
  try
  {
    // The script creates the tables in one go; it has to finish before the writer starts, whose
    // inserts rely on them.
    FSQLite->SetSQLText(Script.Text());
    FSQLite->ExecSQL();
    TCatalogueWriter(*FSQLite, Catalogue, Refrigerants, MotivePoints).WriteAll();
  }
  catch (const EPerformanceDBCreateError&)
  {
    // These errors already say which product or family cannot be written, so they pass as they
    // are. This handler has to stand before the general one, which would wrap them a second time.
    throw;
  }
  catch (const std::exception& E)
  {
    // Raised over the engine's error, so that a caller can tell a full disk (std::rethrow_if_nested).
    std::throw_with_nested(EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be written: " + E.what()));
  }
  return true;
}
