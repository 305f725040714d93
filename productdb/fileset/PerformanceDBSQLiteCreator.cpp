// The writer of "PerformanceDB.db3": a catalogue turned back into the 32 tables the
// loader reads. Every row is built by column name against the table's descriptor and bound in the
// descriptor's column order, so a writer cannot put a value into its neighbour's column; a column
// the product kind does not have stays NULL.

#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include "foundation/components/FunctionCodes.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/fileset/ComponentFiles.h"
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

namespace trellisor {

namespace {

// Stored limits at or beyond these stand for no limit and are written as NULL.
constexpr double NoUpperLimitFrom = 999;
constexpr double NoLowerLimitFrom = -272.15;

// One value of a row; NULL until set.
struct TCellValue
{
  // Tells Write which one of the value fields to bind; the other fields keep their defaults and
  // are not read.
  enum TKind : std::uint8_t
  {
    cvNull,
    cvInt,
    cvReal,
    cvText
  };
  // Starting as cvNull is what leaves a column NULL when no writer sets it.
  TKind Kind = cvNull;
  int IntValue = 0;
  double RealValue = 0;
  std::string TextValue;
};

// The rows of one table, each set by column name and bound in the descriptor's order.
class TTableRows : public TProductRowBinder
{
public:
  // The index is built from FColumns, since AColumns has been moved from by then. Positions in
  // FIndex and FColumns therefore agree, and they are also the positions of the cells in every
  // row. If two columns had the same name apart from case, emplace would keep the first and the
  // second could not be reached by name.
  TTableRows(TPerformanceDBTable ATable, std::vector<TSchemaColumn> AColumns)
    : FTable(ATable), FColumns(std::move(AColumns))
  {
    for (std::size_t I = 0; I < FColumns.size(); ++I)
      FIndex.emplace(FColumns[I].Name, I);
  }

  // Starts a row with one NULL cell per column. It has to be called before the first value of each
  // row, because the setters write into the newest row.
  void NewRow() { FRows.emplace_back(FColumns.size()); }
  int RowCount() const { return static_cast<int>(FRows.size()); }

  // An empty string still makes the cell text; a column has to be left unset to stay cvNull.
  void Text(std::string_view AColumn, const std::string& AValue) override
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvText;
    Cell.TextValue = AValue;
  }
  void Int(std::string_view AColumn, int AValue) override
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvInt;
    Cell.IntValue = AValue;
  }
  void Flag(std::string_view AColumn, bool AValue) { Int(AColumn, AValue ? 1 : 0); }
  void Real(std::string_view AColumn, double AValue) override
  {
    TCellValue& Cell = Set(AColumn);
    Cell.Kind = TCellValue::cvReal;
    Cell.RealValue = AValue;
  }
  // An upper limit of 999 or more is no limit; a value that is no number is written as it is.
  void UpperLimit(std::string_view AColumn, double AValue) override
  {
    // The test for NaN comes first because NaN fails every comparison and would otherwise be
    // dropped as no limit. In the other branch Set is called for its check alone: a column name
    // the table does not have throws even when the value would stay NULL.
    if (std::isnan(AValue) || AValue < NoUpperLimitFrom)
      Real(AColumn, AValue);
    else
      Set(AColumn);
  }
  void LowerLimit(std::string_view AColumn, double AValue) override
  {
    // Mirrors UpperLimit: -50 is written, -272.15 and anything lower leaves the cell as NewRow
    // made it, and NaN is written.
    if (std::isnan(AValue) || AValue > NoLowerLimitFrom)
      Real(AColumn, AValue);
    else
      Set(AColumn);
  }
  // One insert with a parameter per column, run over every row in one transaction. A product table
  // without rows is left as the script made it.
  void Write(TSQLiteConnectionHandler& ADb, bool AProductTable) const
  {
    if (AProductTable && FRows.empty())
      return;
    // The statement names no columns, so values go in by position and FColumns must be in the
    // order in which the table was created. Three columns give "values (:P1, :P2, :P3)".
    std::string Insert = "insert into " + QuoteIdentifier(TableName(FTable)) + " values (";
    for (std::size_t I = 0; I < FColumns.size(); ++I)
      Insert += (I == 0 ? ":P" : ", :P") + IntToStr(static_cast<int>(I + 1));
    Insert += ")";
    ADb.StartTransaction(RowCount(), Insert);
    for (std::size_t R = 0; R < FRows.size(); ++R) {
      const std::vector<TCellValue>& Row = FRows[R];
      // The row's values and the statement's parameters are both the table's columns.
      if (Row.size() != FColumns.size())
        throw std::logic_error("A row of " + std::string(TableName(FTable)) + " does not hold one value per column");
      const int RecordNum = static_cast<int>(R);
      // The calls below carry no column position, so each cell must make exactly one of them, in
      // column order. That is why a NULL cell also makes a call: leaving it out would move every
      // later value of the row one column to the left.
      ADb.InitParamCnt();
      for (const TCellValue& Cell : Row)
        switch (Cell.Kind) {
          case TCellValue::cvNull: ADb.AddEmptyFloatValues(1); break;
          case TCellValue::cvInt: ADb.AddIntValue(Cell.IntValue, RecordNum); break;
          case TCellValue::cvReal: ADb.AddFloatValue(Cell.RealValue, RecordNum); break;
          case TCellValue::cvText: ADb.AddTextValue(Cell.TextValue, RecordNum); break;
        }
    }
    // Reached when every row went in; an exception in the loop leaves the method before the
    // commit.
    ADb.CommitTransaction();
  }

private:
  // The cell of the current row; a column the table does not have is a fault of the writer, never of
  // the data.
  TCellValue& Set(std::string_view AColumn)
  {
    // The search takes a string_view although the keys are strings, which works because the hash
    // and the comparison are transparent; both must stay so. The case of AColumn does not matter.
    const auto Found = FIndex.find(AColumn);
    if (Found == FIndex.end())
      throw std::logic_error(std::string(TableName(FTable)) + " has no column " + std::string(AColumn));
    if (FRows.empty())
      throw std::logic_error("No row of " + std::string(TableName(FTable)) + " has been started");
    // Gives access to the newest row alone, so a finished row cannot be changed once NewRow has
    // run again. Setting a column twice in one row keeps the later value.
    return FRows.back()[Found->second];
  }

  TPerformanceDBTable FTable;
  std::vector<TSchemaColumn> FColumns;
  // Column name to its position in FColumns.
  std::unordered_map<std::string, std::size_t, TCaseInsensitiveHash, TCaseInsensitiveEqual> FIndex;
  // All rows stay in memory until Write, so a row that cannot be built stops the work before
  // anything of its table is inserted.
  std::vector<std::vector<TCellValue>> FRows;
};

// ---- which products a table takes ------------------------------------------------------------------

[[noreturn]] void WrongClass(const TACComponent& C, TPerformanceDBTable ATable, const char* AExpected)
{
  // Does not return, so As can dereference its pointer after the check without another branch.
  throw EPerformanceDBCreateError("Product " + Quoted(C.ProductID()) + " (" + C.FunctionCode() +
                                  ") cannot be written to " + std::string(TableName(ATable)) + ": it is no " +
                                  AExpected);
}

// Checked cast for a product that has to be of class T: it throws instead of giving null. The
// result refers to the same object as C and lives no longer than it.
template <class T>
const T& As(const TACComponent& C, TPerformanceDBTable ATable, const char* AExpected)
{
  const auto* Typed = dynamic_cast<const T*>(&C);
  if (!Typed)
    WrongClass(C, ATable, AExpected);
  return *Typed;
}

// Also true for classes derived from T, so wherever several of these tests follow each other their
// order decides the answer.
template <class T>
bool Is(const TACComponent& C)
{
  return dynamic_cast<const T*>(&C) != nullptr;
}

// A product goes to the table whose reader makes its class, so every product the loader made finds
// its row again.
int TableOfProduct(const TACComponent& C)
{
  // Asked before any class: a multi-function product goes to the VOQ table even if it would pass
  // one of the tests below. Whether it really is a valve is checked later, in WriteProduct.
  if (C.MultiFunction())
    return pdbTableVOQ;
  if (Is<TYUZControlValve>(C))
    return pdbTableYUZ;
  if (Is<TTXV>(C))
    return pdbTableTXV;
  if (Is<TSightGlass>(C))
    return pdbTableSightGlass;
  if (Is<TFilter>(C) || Is<TFilterDrier>(C))
    return pdbTableFilters;
  // This broad test comes after the YUZ, TXV, sight glass and filter tests, since it accepts
  // everything derived from TBasicValve. Moved further up, it would take any of those products
  // that derive from it into the general valve table.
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
  if (Is<TSafetyValve>(C) || Is<TSVChangeoverValve>(C) || Is<TSVSimpleLossElement>(C) || Is<TSVSafetyAndChangeover>(C))
    return pdbTableSafetyValve;
  if (Is<TPipe>(C) || Is<TBend>(C))
    return pdbTablePiping;
  // The catalogue derives the expanders from their reducers; the reducer's row brings them back.
  if (const auto* Reducer = dynamic_cast<const TReducer*>(&C))
    return Reducer->IsExpander() ? -1 : pdbTablePiping;
  // -1 equals no table number, so FillProducts passes such a product over without an error.
  // CreatePerformanceDB uses the same result to note the products left out.
  return -1;
}

// ---- the writers ----------------------------------------------------------------------------------

class TCatalogueWriter
{
public:
  // Sorts every product into its table once, so the dynamic casts are not repeated for each table.
  // The writer keeps references to its arguments, which must outlive it, and the product list must
  // not change before WriteAll has finished, because FTables follows its positions.
  TCatalogueWriter(TSQLiteConnectionHandler& ADb, TPerformanceDB& ACatalogue, const TStringList& ARefrigerants,
                   int AMotivePoints)
    : FDb(ADb), FCatalogue(ACatalogue), FRefrigerants(ARefrigerants), FMotivePoints(AMotivePoints)
  {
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
    FDb.ExecSQL();
    for (int I = 0; I < PerformanceDBTableCount; ++I) {
      const auto Table = static_cast<TPerformanceDBTable>(I);
      // The level is switched back between two transactions, as SQLite refuses to change it inside
      // one. This works because Write has committed the previous table by the time it returns.
      if (I + 1 == PerformanceDBTableCount) {
        FDb.SetSQLText("pragma synchronous = FULL;");
        FDb.ExecSQL();
      }
      // The columns come from the same refrigerants and point count as the creation script, so the
      // number of parameters fits the table. The rows are released at the end of each pass, so one
      // table at a time is held in memory.
      TTableRows Rows(Table, TableColumns(Table, FRefrigerants, FMotivePoints));
      // Depends on the product tables standing side by side in the enumeration. A product table
      // placed outside this range would go to FillSideTable and end in its logic_error.
      const bool ProductTable = Table >= pdbTableDistributor && Table <= pdbTableWaterValves;
      if (ProductTable)
        FillProducts(Table, Rows);
      else
        FillSideTable(Table, Rows);
      Rows.Write(FDb, ProductTable);
    }
  }

private:
  // Turns each entry of a catalogue collection into one row; an empty collection gives no rows.
  // Collections that need more than plain copying have a method of their own.
  void FillSideTable(TPerformanceDBTable ATable, TTableRows& R)
  {
    switch (ATable) {
      case pdbNorveltLanguages:
        for (const std::string& Language : FCatalogue.NorveltLanguages()) {
          R.NewRow();
          R.Text("LanguageCode", Language);
        }
        return;
      // Each of the two value sets, EU and US, fills two tables: the last argument is false for
      // the temperature drops and true for the velocities.
      case pdbDefault_DTSat_EU: return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesEU(), false);
      case pdbDefault_DTSat_US: return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesUS(), false);
      case pdbDefault_velocities_EU: return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesEU(), true);
      case pdbDefault_velocities_US: return DefaultLineValues(R, FCatalogue.DefaultSelectionValuesUS(), true);
      case pdbVOQApplicationCodes: return ApplicationCodes(R);
      case pdbVOQHouses: return Houses(R);
      case pdbVOQModules: return Modules(R);
      case pdbVOQPredefined:
        for (int I = 0; I < FCatalogue.VOQPredefined().Count(); ++I) {
          const TVOQDBPredefined& Station = FCatalogue.VOQPredefined().Items(I);
          R.NewRow();
          R.Text("CodeNumber", Station.CodeNumber());
          R.Text("TypeCode", Station.TypeCodeStr());
          R.Text("TypeString", Station.TypeString());
        }
        return;
      case pdbVOQQuickSelect:
        for (int I = 0; I < FCatalogue.VOQQuickSelect().Count(); ++I) {
          const TVOQDBQuickSelect& Line = FCatalogue.VOQQuickSelect().Items(I);
          R.NewRow();
          R.Text("CodeNumber", Line.CodeNumber());
          R.Text("QuickSelect", LineTypeToStr(Line.QuickSelect()));
        }
        return;
      case pdbProductLineRefrig: return Usages(R);
      case pdbRefrigerants: return Refrigerants(R);
      case pdbRefrigExceptions:
        for (int I = 0; I < FCatalogue.RefrigerantExceptions().Count(); ++I) {
          const TRefrigerantException& Exception = FCatalogue.RefrigerantExceptions()[I];
          R.NewRow();
          R.Text("ProductId", Exception.ProductID);
          R.Text("ProductFamily", Exception.ProductFamily);
          // The whole list goes into one cell as delimited text, so an exception takes one row
          // however many refrigerants it names.
          R.Text("RefrigsNotAllowed", Exception.Exceptions.DelimitedText());
        }
        return;
      case pdbSelection_criteria: return Criteria(R);
      case pdbSVApplications:
        for (const auto& [ProductID, Application] : FCatalogue.SVApplications()) {
          R.NewRow();
          R.Text("ProductID", ProductID);
          // The number of the enumerator is stored, not a name, so reordering the enumeration
          // would change what existing databases mean.
          R.Int("Application", static_cast<int>(Application));
        }
        return;
      case pdbSVConnectionDiagrams:
        for (const auto& [ProductID, Diagram] : FCatalogue.SVConnectionDiagrams()) {
          R.NewRow();
          R.Text("ProductID", ProductID);
          R.Int("Diagram", Diagram);
        }
        return;
      case pdbTXVRNumber:
        for (const std::string& Pair : FCatalogue.WantStdList()) {
          // Splits at the first "=", so "A=B=C" gives Wanted "A" and Standard "B=C". Without "="
          // the position is npos, substr then takes the whole text as Wanted, and Standard is
          // written empty.
          const std::size_t Equal = Pair.find('=');
          R.NewRow();
          R.Text("Wanted", Pair.substr(0, Equal));
          R.Text("Standard", Equal == std::string::npos ? std::string() : Pair.substr(Equal + 1));
        }
        return;
      case pdbProductFamilySorting:
        for (int Type = 0; Type < SortedSelectionTypeCount; ++Type) {
          const auto SelectionType = static_cast<TACComponentSelectionType>(Type);
          // The list can be null for a selection type; the loop condition tests it before Count is
          // called, and that type then gives no rows.
          const TDBProductFamilySortinginfoList* List = FCatalogue.ProductFamilySorting().SortingInfo(SelectionType);
          for (int I = 0; List && I < List->Count(); ++I) {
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
        for (int I = 0; I < FCatalogue.ConnectionFamilies().Count(); ++I) {
          const TConnectionFamily& Family = FCatalogue.ConnectionFamilies().Items(I);
          R.NewRow();
          R.Int("FamilyID", Family.FamilyID());
          R.Text("FamilyName", Family.FamilyName());
          R.Int("SortOrder", Family.SortOrder());
          R.Text("ConnectionCodes", Family.ConnectionCodesStr());
        }
        return;
      // Catches a table that was added to the enumeration without a case here, so it fails loudly
      // instead of being left empty.
      default: throw std::logic_error(std::string(TableName(ATable)) + " is no side table");
    }
  }

  // One row per function code and one column per line type. AVelocities chooses which of the two
  // getters fills the line columns; the layout is the same for both.
  void DefaultLineValues(TTableRows& R, const TDefaultSelectionValues& AValues, bool AVelocities)
  {
    for (const TACComponentFunction Code : DefaultSelectionColumnCodes()) {
      R.NewRow();
      R.Text("FunctionCode", IntToStr(Code));
      R.Text("FriendlyName", CompFuncToStr(Code));
      for (const TLineColumn& Line : LineColumns())
        R.Real(Line.Name, AVelocities ? AValues.GetDefaultVelocity(Line.LineType, Code)
                                      : AValues.GetDefaultDTSat(Line.LineType, Code));
    }
  }

  // Laid out like the default values, but with a letter per line type, and taken from the EU
  // values alone.
  void Criteria(TTableRows& R)
  {
    const TDefaultSelectionValues& Values = FCatalogue.DefaultSelectionValuesEU();
    for (const TACComponentFunction Code : DefaultSelectionColumnCodes()) {
      R.NewRow();
      R.Text("FunctionCode", IntToStr(Code));
      R.Text("FriendlyName", CompFuncToStr(Code));
      for (const TLineColumn& Line : LineColumns()) {
        // "V" stands unless one of the four cases replaces it, so any criterion not listed below
        // is also written as "V".
        const char* Letter = "V";
        switch (Values.GetDefaultSelectionCriteria(Line.LineType, Code)) {
          case scSize: Letter = "S"; break;
          case scPressureDrop: Letter = "P"; break;
          case scCapacity: Letter = "C"; break;
          case scSatTempDrop: Letter = "T"; break;
          default: break;
        }
        R.Text(Line.Name, Letter);
      }
    }
  }

  void ApplicationCodes(TTableRows& R)
  {
    // Pairs each flag column with the line type it is asked for; a line type without an entry here
    // gets no column value.
    static constexpr std::pair<const char*, TLineType> FlagLines[] = {
      {"Discharge", ltDischargeLine},     {"Liquid", ltLiquidLine},
      {"Suction", ltSuctionLine},         {"LiquidFeed", ltLiquidFeedLine},
      {"WetReturn", ltWetReturnLine},     {"CommonHotGasDefrost", ltCommonHGDefrostLine},
      {"HotGasDefrost", ltHGDefrostLine}, {"HotGasDefrostDrain", ltHGDefrostDrainLine}};
    for (int I = 0; I < FCatalogue.VOQApplicationCodes().Count(); ++I) {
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
    for (int I = 0; I < FCatalogue.VOQHouses().Count(); ++I) {
      const TVOQDBHouse& House = FCatalogue.VOQHouses().Items(I);
      R.NewRow();
      R.Text("HouseName", House.HouseName());
      R.Int("NumPorts", House.NumPorts());
      R.Int("FixedPorts", House.FixedPorts());
      // Ports count from 1 and give the columns "M1Fixed" to "M6Fixed". All six are asked for and
      // written whatever NumPorts says.
      for (int Port = 1; Port <= 6; ++Port)
        R.Text("M" + IntToStr(Port) + "Fixed", House.GetFixedModule(Port));
    }
  }

  void Modules(TTableRows& R)
  {
    for (int I = 0; I < FCatalogue.VOQModules().Count(); ++I) {
      const TVOQDBModule& Module = FCatalogue.VOQModules().Items(I);
      R.NewRow();
      R.Text("ProductID", Module.ProductID());
      R.Text("ProductFamily", Module.ProductFamily());
      R.Text("ModuleCode", ModuleCodeToStr(Module.ModuleCode()));
      R.Text("DiagramTop", DiagramLetter(Module.ImageTop().ImageType()));
      R.Text("DiagramBottom", DiagramLetter(Module.ImageBottom().ImageType()));
      // The six flags "M1" to "M6" are written as 1 or 0, so a position that is not allowed is
      // stored as 0 and not as NULL.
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
    return AType == voqNone ? std::string() : ImageTypeToStr(AType);
  }

  void Usages(TTableRows& R)
  {
    for (const auto& [Key, Usage] : FCatalogue.ComponentUsage()) {
      R.NewRow();
      R.Text("ProductFamily", Usage->ProductFamily());
      R.Text("FamilyFunctionCode", FamilyFunctionCodeText(*Usage));
      const TCommercialIndustrial Market = Usage->CommercialIndustrial();
      // One market value becomes two flags: ciBoth sets both, ciCommercial and ciIndustrial set
      // one each, and any other value leaves both 0.
      R.Flag("Commercial", Market == ciCommercial || Market == ciBoth);
      R.Flag("Industrial", Market == ciIndustrial || Market == ciBoth);
      R.Flag("HasCodeNumber", Usage->HasCodeNumber());
      R.Int("BuildInDesign", static_cast<int>(Usage->BuildInDesign()));
      for (const TLineColumn& Line : LineColumns())
        R.Flag(Line.Name, Usage->GetAllowedLines(Line.LineType));
      // Each refrigerant is a column of its own, named by its number. A usage without an entry for
      // one of them stops the whole creation, since a guess or a NULL would hide the gap.
      for (const std::string& Refrigerant : FRefrigerants) {
        const auto Found = Usage->RefUsage().find(Refrigerant);
        if (Found == Usage->RefUsage().end())
          throw EPerformanceDBCreateError("The usage of family " + Quoted(Usage->ProductFamily()) +
                                          " says nothing of refrigerant " + Quoted(Refrigerant));
        // Not allowed is 0, maybe is 2, and everything else is 1.
        R.Int(Refrigerant, Found->second == ruNotAllowed ? 0 : (Found->second == ruMaybe ? 2 : 1));
      }
    }
  }

  // "0500" marks a family of multi-function products; the codes read back after it keep their own.
  static std::string FamilyFunctionCodeText(const TComponentUsage& AUsage)
  {
    // For a family that is not multi-function the codes are returned as they are.
    const std::string Codes = AUsage.ComponentFunctions().FuncsToString(false);
    if (!AUsage.MultiFunction())
      return Codes;
    for (int I = 0; I < AUsage.ComponentFunctions().Count(); ++I) {
      const int Code = AUsage.ComponentFunctions().GetCompFunc(I);
      // A code from 500 to 506 already in the list makes the marker unnecessary. A multi-function
      // family with the codes 100 and 503 is returned unchanged, one with 100 alone gets "0500;"
      // in front, and one without codes becomes "0500".
      if (Code >= 500 && Code <= 506)
        return Codes;
    }
    return Codes.empty() ? std::string("0500") : "0500;" + Codes;
  }

  void Refrigerants(TTableRows& R)
  {
    for (const auto& Refrigerant : FCatalogue.NorveltRefrigerants()) {
      R.NewRow();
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
    const TACProductList& All = FCatalogue.AllComponents();
    // Goes through the full product list for each table, so the rows keep the order of the
    // catalogue.
    for (int I = 0; I < All.Count(); ++I) {
      if (FTables[static_cast<std::size_t>(I)] != ATable)
        continue;
      const TACComponent& C = All.Items(I);
      R.NewRow();
      WriteProduct(ATable, R, C);
    }
  }

  // The row of a product binds the columns of its file's kind, by the class the loader makes of its
  // codes; the database's names and forms are those the kind's columns give.
  void WriteProduct(TPerformanceDBTable ATable, TTableRows& R, const TACComponent& C)
  {
    // The cast is made for its exception alone. TableOfProduct chose this table by the
    // multi-function flag without looking at the class, so this is where a product that is no
    // valve is refused.
    if (ATable == pdbTableVOQ)
      As<TBasicValve>(C, ATable, "valve");
    const auto* Ejector = dynamic_cast<const TMultiEjector*>(&C);
    // Asks the catalogue for ejectors alone; for other products the value is false.
    // StoredMotivePoints asks the same question when the columns are counted, so the points
    // counted and the points bound rest on the same answer.
    const bool EnvelopeClosed = Ejector && FCatalogue.EjectorEnvelopeClosed(*Ejector);
    // Every kind binds into the same row. Where two kinds set the same column, the later one
    // stays.
    for (const TComponentFileKind Kind : KindsOfRow(ATable, C))
      BindComponentRow(Kind, C, R, EnvelopeClosed);
  }

  // Each file kind of a table's products. Every row of "TableValves" has the valve head and Kv group,
  // which the float valves' file leaves out: a float valve binds "Control" (its head and Kv group) too.
  static std::vector<TComponentFileKind> KindsOfRow(TPerformanceDBTable ATable, const TACComponent& C)
  {
    // The kind of a table of several, by the class of the product; the last is the rest's.
    const auto ByClass = [&](std::initializer_list<std::pair<bool, TComponentFileKind>> AKinds) {
      // The first pair whose flag is true wins. Each call ends its list with a true entry, so the
      // exception below is reached only if a new list forgets it.
      for (const auto& [IsOf, Kind] : AKinds)
        if (IsOf)
          return std::vector<TComponentFileKind>{Kind};
      throw std::logic_error("no kind");
    };
    switch (ATable) {
      case pdbTableFilters:
        return ByClass(
          {{Is<TFilterDrier>(C), cfFilterDrier}, {Is<TFilterBurnout>(C), cfFilterBurnout}, {true, cfFilterStrainer}});
      case pdbTablePiping:
        return ByClass({{Is<TPipe>(C), cfSteelPipe}, {Is<TBend>(C), cfSteelBend}, {true, cfSteelReducer}});
      case pdbTableSafetyValve:
        return ByClass({{Is<TSafetyValve>(C), cfSafetyValve},
                        {Is<TSVChangeoverValve>(C), cfSVChangeOver},
                        {Is<TSVSimpleLossElement>(C), cfSVLossElement},
                        {true, cfSVSafetyAndChangeover}});
      case pdbTableValves:
        // Handled before the class list because it is the one case that gives two kinds, and
        // ByClass can return just one.
        if (Is<TFloatExpansionValve>(C))
          return {cfControl, cfExpFloat};
        // The order matters, since each test also accepts derived classes: a valve that passes two
        // of them gets the kind of the earlier one. A valve that passes none is bound as
        // cfControl.
        return ByClass({{Is<THotGasBypassValve>(C), cfHotgasBypass},
                        {Is<TDirectOperatedControlValve>(C), cfControl},
                        {Is<TZJValve>(C), cfZJValve},
                        {Is<TConstantPressureValve>(C), cfConstantPressure},
                        {Is<TSolenoidValve>(C), cfSolenoid},
                        {Is<TCheckValve>(C), cfCheck},
                        {true, cfControl}});
      default: break;
    }
    // For these tables the kind follows from the table alone; the class of the product is not
    // looked at.
    static constexpr std::pair<TPerformanceDBTable, TComponentFileKind> OneKind[] = {
      {pdbTableDistributor, cfDistributor}, {pdbTableYUZ, cfYUZ},         {pdbTableVOQ, cfVOQ},
      {pdbTableInternalHX, cfIHX},          {pdbTableEjector, cfEjector}, {pdbTableConnections, cfSteelConnection},
      {pdbTableSightGlass, cfSightGlass},   {pdbTableTXV, cfTXV},         {pdbTableWaterValves, cfWaterValve}};
    for (const auto& [Table, Kind] : OneKind)
      if (Table == ATable)
        return {Kind};
    throw std::logic_error(std::string(TableName(ATable)) + " is no product table");
  }

  TSQLiteConnectionHandler& FDb;
  TPerformanceDB& FCatalogue;
  // Sets the refrigerant columns of the usage table and the order in which Usages looks them up.
  const TStringList& FRefrigerants;
  int FMotivePoints;
  // The table of each product, by position in AllComponents.
  std::vector<int> FTables;
};

}  // namespace

// The number of points an ejector takes up in its row, which depends on whether the catalogue has
// its envelope closed.
int StoredMotivePoints(const TPerformanceDB& ACatalogue, const TMultiEjector& AEjector)
{
  return WrittenMotivePoints(AEjector, ACatalogue.EjectorEnvelopeClosed(AEjector));
}

// Collects what the layout depends on, makes the creation script, then opens the database, runs
// the script and writes the rows. Failure is reported by an exception; the result is true whenever
// the method returns.
bool TPerformanceDBSQLiteLoader::CreatePerformanceDB(TPerformanceDB& Catalogue, const std::string& DBFileName)
{
  TStringList Refrigerants;
  for (const auto& Refrigerant : Catalogue.NorveltRefrigerants())
    Refrigerants.Add(Refrigerant->RNumber());
  // The ejector table gets as many point columns as the ejectors have stored points, so the script
  // and the rows always agree.
  int MotivePoints = 0;
  // Drops the notes of an earlier run. Products left out are noted here and do not stop the
  // creation.
  FNotes.Clear();
  const TACProductList& All = Catalogue.AllComponents();
  for (int I = 0; I < All.Count(); ++I) {
    const TACComponent& Product = All.Items(I);
    // The largest count decides: ejectors with 4 and 7 stored points give 7 to the layout, and
    // columns the shorter one does not bind stay NULL. Without ejectors the count stays 0.
    if (const auto* Ejector = dynamic_cast<const TMultiEjector*>(&Product))
      MotivePoints = std::max(MotivePoints, StoredMotivePoints(Catalogue, *Ejector));
    const auto* Reducer = dynamic_cast<const TReducer*>(&Product);
    // An expander also has no table, but it is left out on purpose, so it gets no note.
    if (TableOfProduct(Product) < 0 && !(Reducer && Reducer->IsExpander()))
      FNotes.Add("Product " + Quoted(Product.ProductID()) + " (" + Product.FunctionCode() +
                 ") is of no kind a table holds: not written");
  }

  TStringList Script;
  try {
    // Made before the database is opened, so a layout that is not possible is reported before
    // DBFileName is touched.
    AddPerformanceDBScript(Script, Refrigerants, MotivePoints);
  } catch (const EPerformanceDBSchemaError& E) {
    throw EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be made: " + E.what());
  }

  // Closes the connection on every way out, exceptions included. It is declared before the handler
  // is made and refers to the member itself, so it releases whatever FSQLite holds at the end.
  struct TRelease
  {
    std::unique_ptr<TSQLiteConnectionHandler>& Handler;
    ~TRelease() { Handler.reset(); }
  } Release{FSQLite};
  FSQLite = std::make_unique<TSQLiteConnectionHandler>(DBFileName, true, "");
  // OpenError is read into the message while the handler still exists; Release destroys it as the
  // exception leaves.
  if (!FSQLite->Initialized())
    throw EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be made: " + FSQLite->OpenError());
  try {
    FSQLite->SetSQLText(Script.Text());
    FSQLite->ExecSQL();
    // The writer lives for this statement alone, well within the lifetime of the local list it
    // refers to.
    TCatalogueWriter(*FSQLite, Catalogue, Refrigerants, MotivePoints).WriteAll();
  } catch (const EPerformanceDBCreateError&) {
    // Passed on unchanged, because its message already names the product or family; the general
    // handler below would wrap it a second time.
    throw;
  } catch (const std::exception& E) {
    // Raised over the engine's error, so that a caller can tell a full disk (std::rethrow_if_nested).
    std::throw_with_nested(EPerformanceDBCreateError(Quoted(DBFileName) + " cannot be written: " + E.what()));
  }
  return true;
}

}  // namespace trellisor
