/*
 * Converts the catalogue's side tables to and from CSV lines, one settings file per call. Two
 * dispatchers at the end switch on the file and either handle it in place or pass it to a reader
 * or writer above them. Readers share the caller's row reader, which holds one split line at a
 * time, so the cells of a row must be used before the next split. Writers build each row with
 * TSettingsRow and add it to the caller's list. Since both directions address columns by position,
 * a reader, its writer and the header text have to change together. Selection_criteria has to be
 * read before the US velocity and DTSat files, because it overwrites the US values.
 */
#include "productdb/fileset/SettingsFiles.h"

#include "foundation/components/FunctionCodes.h"
#include "foundation/components/LineTypeDefaults.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQDBPredefined.h"

#include <array>
#include <initializer_list>
#include <vector>

namespace trellisor {

namespace {

// Indexed by the ordinal of TSettingsFile, so the order must follow that enum: sfProductLineRefrig
// is 6 and finds the seventh name. A name missing at the end would leave a null pointer here, not
// a compile error.
const std::array<const char*, SettingsFileCount> FileNames = {
  "TXVRNumbers",      "Selection_criteria",   "Default_velocities_EU", "Default_velocities_US", "Default_DTSat_EU",
  "Default_DTSat_US", "ProductLineRefrig",    "Refrigerants",          "RefrigExceptions",      "NorveltLanguages",
  "VOQHouses",        "VOQModules",           "VOQApplicationCodes",   "VOQPredefined",         "VOQQuickSelect",
  "SVApplications",   "SVConnectionDiagrams", "ProductFamilySorting",  "ConnectionFamilies"};

// Two leading columns and 21 line columns, which must stand in the order of
// DefaultSelectionSettingsLineTypes, as reader and writer both walk that list.
const char* const DefaultSelectionHeader =
  "FunctionCode,FriendlyName,Discharge,Liquid,Suction,LiquidFeed,WetReturn,HotgasBypass,TCDischarge,TCGascooler,"
  "TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,TCLiquidLT,TCSuctionLT,TCDischargeLT,CommonHotGasDefrost,"
  "HotGasDefrost,HotGasDefrostDrain,LiquidExpValveOut,HGDefDrainValveOut,Economizer";
// Six leading columns (0 to 5), the 19 of UsageLines (6 to 24) and two derived ones (25 and 26).
// The names of the refrigerants are appended behind them when the file is written. Economizer
// stands before the two derived columns here, unlike in the header above.
const char* const ProductLineRefrigHeader =
  "ProductFamily,FamilyFunctionCode,Commercial,Industrial,HasCodeNumber,BuildInDesign,Discharge,Liquid,Suction,"
  "LiquidFeed,WetReturn,HotGasBypass,TCDischarge,TCGascooler,TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,"
  "TCLiquidLT,TCSuctionLT,TCDischargeLT,CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain,Economizer,"
  "LiquidExpValveOut,HGDefDrainValveOut";
// 2 + 21 columns of DefaultSelectionHeader; a row with any other count is rejected whole.
constexpr int DefaultSelectionCells = 23;
// Index of the first refrigerant cell: 6 + 19 + 2 = 27. It must grow with every column added to
// ProductLineRefrigHeader.
constexpr int UsageRefrigerantColumn = 27;

// The 19 line columns of the usage file, in column order.
const std::array<TLineType, 19> UsageLines = {
  ltDischargeLine,       ltLiquidLine,      ltSuctionLine,        ltLiquidFeedLine,  ltWetReturnLine,
  ltHotgasBypassLine,    ltTCDischargeLine, ltTCReceiverInLine,   ltTCBypassLine,    ltTCCommonLiquidLine,
  ltTCLiquidLineMT,      ltTCSuctionLineMT, ltTCLiquidLineLT,     ltTCSuctionLineLT, ltTCDischargeLineLT,
  ltCommonHGDefrostLine, ltHGDefrostLine,   ltHGDefrostDrainLine, ltEconomizerLine};

// The eight lines of a station application code, in column order.
const std::array<TLineType, 8> ApplicationLines = {ltDischargeLine,  ltLiquidLine,        ltSuctionLine,
                                                   ltLiquidFeedLine, ltWetReturnLine,     ltCommonHGDefrostLine,
                                                   ltHGDefrostLine,  ltHGDefrostDrainLine};

// Cells joined by ","; a text holding "," or a double quote is quoted so that the row splits back
// into the same cells (the stored rows never hold one, and then this is the plain join).
class TSettingsRow
{
public:
  TSettingsRow& Text(const std::string& AText)
  {
    if (AText.find_first_of(",\"") == std::string::npos)
      FCells.push_back(AText);
    else {
      // A separate writer for this one cell yields just its quoted form, so Line can join it like
      // the others.
      TCSVRowWriter Quoting;
      Quoting.AddText(AText);
      FCells.push_back(Quoting.Text());
    }
    return *this;
  }
  // A cell already in its stored form (quoted on purpose, or a list the reader splits itself).
  TSettingsRow& Raw(const std::string& AText)
  {
    FCells.push_back(AText);
    return *this;
  }
  std::string Line() const
  {
    std::string Result;
    for (std::size_t I = 0; I < FCells.size(); ++I)
      Result += (I > 0 ? "," : "") + FCells[I];
    return Result;
  }

private:
  std::vector<std::string> FCells;
};

// Ignores case and surrounding blanks, so " p " gives the pressure drop. An empty or unknown cell
// counts as velocity, which is why "V" needs no test of its own.
TSelectionCriteria LetterToCriteria(const std::string& ACell)
{
  const std::string Letter = Trim(ACell);
  if (SameText(Letter, "S"))
    return scSize;
  if (SameText(Letter, "P"))
    return scPressureDrop;
  if (SameText(Letter, "C"))
    return scCapacity;
  if (SameText(Letter, "T"))
    return scSatTempDrop;
  return scVelocity;
}

// Inverse of LetterToCriteria. The default branch writes "V", matching the value that the reader
// falls back to.
std::string CriteriaToLetter(TSelectionCriteria ACriteria)
{
  switch (ACriteria) {
    case scSize: return "S";
    case scPressureDrop: return "P";
    case scCapacity: return "C";
    case scSatTempDrop: return "T";
    default: return "V";
  }
}

// Fills one aspect (criteria, velocity or DTSat) of the European or US default values. The other
// aspects keep what they hold, so the five files build up the two sets together.
void ReadDefaultSelection(TSettingsFile AFile, const TStringList& L, TCSVRowReader& R, TPerformanceDB& DB,
                          TStringList& Messages)
{
  const bool US = AFile == sfDefaultVelocitiesUS || AFile == sfDefaultDTSatUS;
  // Selection_criteria has no regional variant and goes to the European set first; the end of the
  // function copies it to the US set.
  TDefaultSelectionValues& Values = US ? DB.DefaultSelectionValuesUS() : DB.DefaultSelectionValuesEU();
  const char* What = AFile == sfSelectionCriteria ? "LoadDefaultSelectionCriteria"
                     : (AFile == sfDefaultVelocitiesEU || AFile == sfDefaultVelocitiesUS)
                       ? "LoadDefaultSelectionVelocities"
                       : "LoadDefaultSelectionDTSat";
  const auto& Lines = DefaultSelectionSettingsLineTypes();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    // The count is checked before any cell is used, so a row of 22 cells changes nothing and the
    // load goes on with the next row.
    if (R.Count() != DefaultSelectionCells) {
      Messages.Add(std::string("Number of columns in \"") + What + "\" not correct");
      continue;
    }
    // A row of the right width without a function code is skipped without a message.
    if (Trim(R.Cell(0)).empty())
      continue;
    const TACComponentFunction Code = ValidCompFunc(CellToInt(R.Cell(0)));
    // Line column 0 is cell 2, behind the code and the friendly name; with 21 lines the last one
    // is cell 22. The friendly name in cell 1 is not read.
    for (int Col = 0; Col < static_cast<int>(Lines.size()); ++Col) {
      const TLineType Line = Lines[static_cast<std::size_t>(Col)];
      // An empty velocity or drop cell is the line's default; text that is no number stops the load
      // (taken as some number, it would go on into every selection of the code in silence).
      const std::string& Cell = R.Cell(2 + Col);
      if (AFile == sfSelectionCriteria)
        Values.SetDefaultSelectionCriteria(Line, Code, LetterToCriteria(Cell));
      else if (AFile == sfDefaultVelocitiesEU || AFile == sfDefaultVelocitiesUS)
        Values.SetDefaultVelocity(Line, Code, CellToFloat(Cell, DefaultVelocities[Line]));
      else
        Values.SetDefaultDTSat(Line, Code, CellToFloat(Cell, DefaultDTSats[Line]));
    }
  }
  // The whole set is copied, velocities and drops included, not just the criteria. US values
  // loaded earlier are lost here, hence the required order of the files.
  if (AFile == sfSelectionCriteria)
    DB.DefaultSelectionValuesUS().Assign(DB.DefaultSelectionValuesEU());
}

// Writes one row per main component function with the aspect that the file carries. For
// Selection_criteria only the European set is written, as reading makes the US set a copy of it.
void WriteDefaultSelection(TSettingsFile AFile, TPerformanceDB& DB, TStringList& L)
{
  const bool US = AFile == sfDefaultVelocitiesUS || AFile == sfDefaultDTSatUS;
  const TDefaultSelectionValues& Values = US ? DB.DefaultSelectionValuesUS() : DB.DefaultSelectionValuesEU();
  L.Add(DefaultSelectionHeader);
  const TComponentFunctionList& Codes = AllCompFuncs();
  // The entry at index 0 gets no row, nor does a code that is not a main function.
  for (int I = 1; I < Codes.Count(); ++I) {
    const TACComponentFunction Code = Codes.GetCompFunc(I);
    if (!IsMainCompFunc(Code))
      continue;
    TSettingsRow Row;
    Row.Text(std::to_string(static_cast<int>(Code))).Text(CompFuncToStr(Code));
    for (const TLineType Line : DefaultSelectionSettingsLineTypes()) {
      const TDefaultSelectionSet Cell = Values.GetDefaultSelectionSet(Line, Code);
      if (AFile == sfSelectionCriteria)
        Row.Text(CriteriaToLetter(Cell.SelectionCriteria));
      else if (AFile == sfDefaultVelocitiesEU || AFile == sfDefaultVelocitiesUS)
        Row.Text(FloatToCell(Cell.Velocity, 0));
      else
        Row.Text(FloatToCell(Cell.DTSat, 0));
    }
    L.Add(Row.Line());
  }
}

// Rebuilds the usage table and the list of refrigerant names together. The names come from the
// header row and tie each refrigerant cell to its key, so they must be complete before the first
// record is read.
void ReadProductLineRefrig(const TStringList& L, TCSVRowReader& R, TPerformanceDB& DB)
{
  TStringList& Names = DB.CompUsageRefrigList();
  TComponentUsageDictionary& Usage = DB.ComponentUsage();
  Names.Clear();
  Usage.Clear();
  // Both tables are already empty at this point, so a file without lines leaves no old usage
  // behind.
  if (L.Count() == 0)
    return;
  R.Split(L, 0);
  for (int I = UsageRefrigerantColumn; I < R.Count(); ++I)
    Names.Add(R.Cell(I));
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    auto Record = std::make_unique<TComponentUsage>();
    // The Next calls walk the cells from left to right, so the statements from here to the
    // UsageLines loop must stay in column order; one left out would shift every later value.
    Record->SetProductFamily(R.NextText());
    bool Multi = false;
    // The parse also reports through Multi whether the family is multi-function, which is stored
    // apart from the functions and decides what the writer puts into this cell.
    Record->ComponentFunctions().FuncsFromString(R.NextText(), Multi);
    Record->SetMultiFunction(Multi);
    const bool Commercial = R.NextFlag();
    const bool Industrial = R.NextFlag();
    // Both flags give ciBoth and the first alone ciCommercial. Everything else is ciIndustrial,
    // including a row with neither flag set.
    Record->SetCommercialIndustrial(Commercial ? (Industrial ? ciBoth : ciCommercial) : ciIndustrial);
    const std::string HasCode = Trim(R.NextText());
    // True only for an integer other than zero: "1" counts as yes, while "NA", an empty cell, "0"
    // and other text count as no.
    Record->SetHasCodeNumber(!SameText(HasCode, "NA") && StrToIntDef(HasCode, 0) != 0);
    // Not a member of the design list: not relevant.
    const int Design = StrToIntDef(Trim(R.NextText()), 0);
    // The range is tested on the integer before the cast, so no value outside the enum reaches the
    // record.
    Record->SetBuildInDesign(Design >= bidNotRelevant && Design <= bid4Way ? static_cast<TBuildInDesign>(Design)
                                                                           : bidNotRelevant);
    // Takes cells 6 to 24, one flag for each entry of UsageLines.
    for (const TLineType Line : UsageLines)
      Record->SetAllowedLines(Line, R.NextFlag());
    // Cells 25 and 26 are not read: these two lines follow the liquid line and the defrost drain
    // line just set, whatever the file says. The loop above must therefore run first.
    Record->SetAllowedLines(ltIntTwoPhaseLine, Record->GetAllowedLines(ltLiquidLine));
    Record->SetAllowedLines(ltHGDefIntDrainOutLine, Record->GetAllowedLines(ltHGDefrostDrainLine));
    if (R.Count() > UsageRefrigerantColumn)
      for (int K = 0; K < Names.Count() && UsageRefrigerantColumn + K < R.Count(); ++K) {
        const std::string Cell = Trim(R.Cell(UsageRefrigerantColumn + K));
        // Empty means not allowed and "1" or "x" in either case means allowed. Other text, such as
        // the "2" that the writer uses, means maybe.
        const TRefrigerantUsage Use = Cell.empty()                                  ? ruNotAllowed
                                      : (Cell == "1" || Cell == "x" || Cell == "X") ? ruAllowed
                                                                                    : ruMaybe;
        Record->RefUsage()[Names[K]] = Use;
      }
    // The family is copied first because the order in which call arguments are evaluated is not
    // fixed: reading it from Record inside the call could come after the move has emptied the
    // pointer.
    const std::string Family = Record->ProductFamily();
    Usage.Add(Family, std::move(Record));
  }
}

// Mirrors ReadProductLineRefrig column by column. If a record lacks a refrigerant the exception
// leaves the header and the rows before it in L, so the caller must not use the list then.
void WriteProductLineRefrig(TPerformanceDB& DB, TStringList& L)
{
  const TStringList& Names = DB.CompUsageRefrigList();
  TSettingsRow Header;
  // Raw, because this text already holds the commas between its columns; Text would quote it into
  // a single cell.
  Header.Raw(ProductLineRefrigHeader);
  for (const std::string& Name : Names)
    Header.Text(Name);
  L.Add(Header.Line());
  for (const auto& [Key, Record] : DB.ComponentUsage()) {
    TSettingsRow Row;
    Row.Text(Record->ProductFamily());
    // A multi-function family is written as the fixed code "0500" in place of its list of
    // functions. Raw keeps the text of FuncsToString from being quoted again.
    Row.Raw(Record->MultiFunction() ? std::string("0500") : Record->ComponentFunctions().FuncsToString(true));
    const TCommercialIndustrial CI = Record->CommercialIndustrial();
    Row.Text(FlagToCell(CI == ciCommercial || CI == ciBoth));
    Row.Text(FlagToCell(CI == ciIndustrial || CI == ciBoth));
    Row.Text(Record->HasCodeNumber() ? "1" : "");
    Row.Text(std::to_string(static_cast<int>(Record->BuildInDesign())));
    for (const TLineType Line : UsageLines)
      Row.Text(FlagToCell(Record->GetAllowedLines(Line)));
    // Cells 25 and 26 repeat the liquid and drain flags, the same derivation that the reader
    // applies, so that the refrigerants start at cell 27.
    Row.Text(FlagToCell(Record->GetAllowedLines(ltLiquidLine)));
    Row.Text(FlagToCell(Record->GetAllowedLines(ltHGDefrostDrainLine)));
    TSettingsRow Refrigerants;
    // The loop runs over Names and not over the record's own map, so that the cells line up with
    // the header. A missing entry is an error because a blank cell would read back as "not
    // allowed".
    for (const std::string& Name : Names) {
      const auto Found = Record->RefUsage().find(Name);
      if (Found == Record->RefUsage().end())
        throw ESettingsFileError("The usage of \"" + Record->ProductFamily() + "\" has no entry for refrigerant \"" +
                                 Name + "\"");
      Refrigerants.Text(Found->second == ruAllowed ? "1" : Found->second == ruMaybe ? "2" : "");
    }
    // Without refrigerant names the row still ends in a comma. The reader ignores that extra cell,
    // as its loop is bounded by Names.
    L.Add(Row.Line() + "," + Refrigerants.Line());
  }
}

// Takes 16 cells per row, 0 to 15. The list is emptied first and filled row by row, so an
// exception leaves the rows before the bad one loaded.
void ReadRefrigerants(const TStringList& L, TCSVRowReader& R, TNorveltRefrigerantList& List)
{
  List.Clear();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    auto Refrig = TNorveltRefrigerant::Create();
    // The file has no column for this flag; every refrigerant listed in it starts as allowed.
    Refrig->SetAllowed(true);
    Refrig->SetRNumber(R.Cell(0));
    Refrig->SetPopularName(R.Cell(1));
    Refrig->SetFlammable(R.Cell(2));
    Refrig->SetRefType(R.Cell(3));
    Refrig->SetSafetyClass(R.Cell(4));
    // Cells 5 to 14 are numbers, and an empty one is taken as 0.
    Refrig->Setk1_drying(CellToFloat(R.Cell(5), 0));
    Refrig->Setk2_drying(CellToFloat(R.Cell(6), 0));
    Refrig->SetMaxPPMWater1(CellToFloat(R.Cell(7), 0));
    Refrig->SetTMaxPPMWater1(CellToFloat(R.Cell(8), 0));
    Refrig->SetMaxPPMWater2(CellToFloat(R.Cell(9), 0));
    Refrig->SetTMaxPPMWater2(CellToFloat(R.Cell(10), 0));
    Refrig->SetInitialPPMARI(CellToFloat(R.Cell(11), 0));
    Refrig->SetFinalPPMARI(CellToFloat(R.Cell(12), 0));
    Refrig->SetAdsorbedPPMARI(CellToFloat(R.Cell(13), 0));
    Refrig->SetGWP(CellToFloat(R.Cell(14), 0));
    Refrig->SetComposition(R.Cell(15));
    List.Add(std::move(Refrig));
  }
}

void WriteRefrigerants(const TNorveltRefrigerantList& List, TStringList& L)
{
  L.Add("Refrigerant,PopularName,Flammable,Type,SafetyClass,k1_drying,k2_drying,Max_ppm_Water_1,Temperature_1,"
        "Max_ppm_Water_2,Temperature_2,Initial_ppm_ARI,Final_ppm_ARI,Adsorbed_ppm_ARI,GWP,Composition");
  for (const auto& Refrig : List) {
    TSettingsRow Row;
    Row.Text(Refrig->RNumber()).Text(Refrig->PopularName()).Text(Refrig->Flammable()).Text(Refrig->RefType());
    Row.Text(Refrig->SafetyClass());
    // The order of this list is the order of cells 5 to 14 in ReadRefrigerants; swapping two
    // values would load them into each other's fields without an error.
    for (const double V : {Refrig->k1_drying(), Refrig->k2_drying(), Refrig->MaxPPMWater1(), Refrig->TMaxPPMWater1(),
                           Refrig->MaxPPMWater2(), Refrig->TMaxPPMWater2(), Refrig->InitialPPMARI(),
                           Refrig->FinalPPMARI(), Refrig->AdsorbedPPMARI(), Refrig->GWP()})
      Row.Text(FloatToCell(V, 0));
    Row.Text(Refrig->Composition());
    L.Add(Row.Line());
  }
}

void ReadVOQHouses(const TStringList& L, TCSVRowReader& R, TVOQDBHouseList& List)
{
  List.Clear();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    auto House = std::make_unique<TVOQDBHouse>();
    House->SetHouseName(R.Cell(0));
    House->SetNumPorts(CellToInt(R.Cell(1)));
    House->SetFixedPorts(CellToInt(R.Cell(2)));
    // Ports count from 1, so port 1 is cell 3 and port 6 is cell 8.
    for (int Port = 1; Port <= 6; ++Port)
      House->SetFixedModule(Port, R.Cell(2 + Port));
    List.Add(std::move(House));
  }
}

void ReadVOQModules(const TStringList& L, TCSVRowReader& R, TVOQDBModuleList& List)
{
  List.Clear();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    auto Module = std::make_unique<TVOQDBModule>();
    Module->SetProductID(R.Cell(0));
    Module->SetProductFamily(R.Cell(1));
    TModuleCode Code = mcXX;
    // An unknown code does not reject the module; it is kept as mcXX. The value is assigned again
    // so that the result does not depend on what a failed conversion leaves in Code.
    if (!StrToModuleCode(R.Cell(2), Code))
      Code = mcXX;
    Module->SetModuleCode(Code);
    Module->ImageTop().SetImageType(StrToImageTypeTop(R.Cell(3)));
    Module->ImageBottom().SetImageType(StrToImageTypeBottom(R.Cell(4)));
    // Position 1 is cell 5 and position 6 is cell 10, which puts the housing at cell 11.
    for (int Pos = 1; Pos <= 6; ++Pos)
      Module->SetAllowedInPos(Pos, CellToFlag(R.Cell(4 + Pos)));
    Module->AddHousing(R.Cell(11));
    Module->SetTypeStringModifier(R.Cell(12));
    Module->SetCodeNumber(R.Cell(13));
    List.Add(std::move(Module));
  }
}

void ReadVOQApplicationCodes(const TStringList& L, TCSVRowReader& R, TVOQDBApplicationCodeList& List)
{
  List.Clear();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    auto Code = std::make_unique<TVOQDBApplicationCode>();
    TVOQApplicationCode Appl = ac1;
    // As with the module codes, an unknown application code falls back to a fixed value, here ac1,
    // and the row is kept.
    if (!StrToApplicationCode(Trim(R.Cell(0)), Appl))
      Appl = ac1;
    Code->SetApplCode(Appl);
    Code->SetApplNumber(CellToInt(R.Cell(1)));
    Code->SetNumModules(CellToInt(R.Cell(2)));
    // The flags fill cells 3 to 10 in the order of ApplicationLines, so that array fixes the
    // file's columns too.
    for (std::size_t K = 0; K < ApplicationLines.size(); ++K)
      Code->SetLineSupported(ApplicationLines[K], CellToFlag(R.Cell(3 + static_cast<int>(K))));
    List.Add(std::move(Code));
  }
}

// Loads a two-column file into a map from product to number, or to TSVApplication when that is the
// map's value type. What is the file's name, used only in the error texts.
template <class TValue>
void ReadKeyedInts(const TStringList& L, TCSVRowReader& R, std::map<std::string, TValue>& Map, const char* What)
{
  Map.clear();
  for (int I = 1; I < L.Count(); ++I) {
    R.Split(L, I);
    const std::string Key = R.Cell(0);
    const int Value = CellToInt(R.Cell(1));
    // Tested explicitly because emplace would keep the first value and drop the second without a
    // sign.
    if (Map.count(Key) > 0)
      throw ESettingsFileError(std::string(What) + ": the product \"" + Key + "\" is listed twice");
    // Decided at compile time: an integer does not convert to the enum by itself, so the plain
    // emplace below must not be compiled for that map. The number first has to name a member;
    // svaBoth is just a start value and is not stored when the conversion fails.
    if constexpr (std::is_same_v<TValue, TSVApplication>) {
      TSVApplication Application = svaBoth;
      if (!IntToSVApplication(Value, Application))
        throw ESettingsFileError(std::string(What) + ": the product \"" + Key + "\" has no application " +
                                 std::to_string(Value));
      Map.emplace(Key, Application);
    } else
      Map.emplace(Key, Value);
  }
}

// Rows come out in the map's key order, not in the order in which they were read, so a rewritten
// file may be sorted differently.
template <class TValue>
void WriteKeyedInts(const std::map<std::string, TValue>& Map, const char* Header, TStringList& L)
{
  L.Add(Header);
  for (const auto& [Key, Value] : Map)
    L.Add(TSettingsRow().Text(Key).Text(IntToCell(static_cast<int>(Value))).Line());
}

}  // namespace

// The bounds check of at makes a value outside the enum throw std::out_of_range.
std::string SettingsFileName(TSettingsFile AFile) { return FileNames.at(static_cast<std::size_t>(AFile)); }

// Tables are emptied before their rows are read and nothing is rolled back: after an exception the
// table holds the rows up to the bad one. A caller that needs the old content must keep its own
// copy.
void ReadSettingsFile(TSettingsFile AFile, const TStringList& L, TCSVRowReader& R, TPerformanceDB& DB,
                      TStringList& Messages)
{
  switch (AFile) {
    case sfTXVRNumbers:
      DB.WantStdList().Clear();
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        // Stored as one "name=value" entry with both parts trimmed: the cells " A " and "B "
        // become "A=B". WriteSettingsFile takes the entry apart again.
        DB.WantStdList().Add(Trim(R.Cell(0)) + "=" + Trim(R.Cell(1)));
      }
      return;
    case sfSelectionCriteria:
    case sfDefaultVelocitiesEU:
    case sfDefaultVelocitiesUS:
    case sfDefaultDTSatEU:
    case sfDefaultDTSatUS: ReadDefaultSelection(AFile, L, R, DB, Messages); return;
    case sfProductLineRefrig: ReadProductLineRefrig(L, R, DB); return;
    case sfRefrigerants: ReadRefrigerants(L, R, DB.NorveltRefrigerants()); return;
    case sfRefrigExceptions:
      DB.RefrigerantExceptions().Clear();
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        DB.RefrigerantExceptions().AddValue(R.Cell(0), R.Cell(1), R.Cell(2));
      }
      return;
    // The lines are taken over whole, the first included, and the row reader is not used.
    case sfNorveltLanguages: DB.NorveltLanguages().Assign(L); return;
    case sfVOQHouses: ReadVOQHouses(L, R, DB.VOQHouses()); return;
    case sfVOQModules: ReadVOQModules(L, R, DB.VOQModules()); return;
    case sfVOQApplicationCodes: ReadVOQApplicationCodes(L, R, DB.VOQApplicationCodes()); return;
    case sfVOQPredefined:
      DB.VOQPredefined().Clear();
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        auto Station = std::make_unique<TVOQDBPredefined>();
        Station->SetCodeNumber(R.Cell(0));
        Station->SetTypeCodeStr(R.Cell(1));
        if (!Station->TypeCode().ValidTypeCode())
          Messages.Add("\"VOQPredefined\" line " + IntToStr(I + 1) + ": type code \"" + R.Cell(1) +
                       "\" does not parse; kept as stored");
        Station->SetTypeString(R.Cell(2));
        DB.VOQPredefined().Add(std::move(Station));
      }
      return;
    case sfVOQQuickSelect:
      DB.VOQQuickSelect().Clear();
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        auto Quick = std::make_unique<TVOQDBQuickSelect>();
        Quick->SetCodeNumber(R.Cell(0));
        Quick->SetQuickSelect(StrToLineType(R.Cell(1)));
        DB.VOQQuickSelect().Add(std::move(Quick));
      }
      return;
    case sfSVApplications: ReadKeyedInts(L, R, DB.SVApplications(), "SVApplications"); return;
    case sfSVConnectionDiagrams: ReadKeyedInts(L, R, DB.SVConnectionDiagrams(), "SVConnectionDiagrams"); return;
    case sfProductFamilySorting:
      DB.ProductFamilySorting().Clear();
      // A row whose category has no list is left out (AddToList stores nothing for it).
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        DB.ProductFamilySorting().AddToList(R.Cell(0), R.Cell(1), R.Cell(2), R.Cell(3));
      }
      return;
    case sfConnectionFamilies:
      DB.ConnectionFamilies().Clear();
      for (int I = 1; I < L.Count(); ++I) {
        R.Split(L, I);
        // In column order, so that an error names the first cell at fault.
        const int ID = CellToInt(R.Cell(0));
        const std::string& Name = R.Cell(1);
        const int SortOrder = CellToInt(R.Cell(2));
        // The arguments are not in column order: the reference is cell 3 but is passed before the
        // sort order from cell 2.
        DB.ConnectionFamilies().AddToList(ID, Name, R.Cell(3), SortOrder);
      }
      return;
  }
}

// Rows are added to L without clearing it, so the caller should pass an empty list; only the
// languages file replaces its content.
void WriteSettingsFile(TSettingsFile AFile, TPerformanceDB& DB, TStringList& L)
{
  switch (AFile) {
    case sfTXVRNumbers:
      L.Add("Wanted,Standard");
      // Name and value as two cells (the "=" becomes ","), quoted where a cell needs it.
      for (int I = 0; I < DB.WantStdList().Count(); ++I) {
        const std::string& Entry = DB.WantStdList()[I];
        // Only the first "=" separates: "A=B=C" gives the cells "A" and "B=C", which the reader
        // joins back into the same entry.
        const auto Pos = Entry.find('=');
        if (Pos == std::string::npos)
          L.Add(TSettingsRow().Text(Entry).Line());
        else
          L.Add(TSettingsRow().Text(Entry.substr(0, Pos)).Text(Entry.substr(Pos + 1)).Line());
      }
      return;
    case sfSelectionCriteria:
    case sfDefaultVelocitiesEU:
    case sfDefaultVelocitiesUS:
    case sfDefaultDTSatEU:
    case sfDefaultDTSatUS: WriteDefaultSelection(AFile, DB, L); return;
    case sfProductLineRefrig: WriteProductLineRefrig(DB, L); return;
    case sfRefrigerants: WriteRefrigerants(DB.NorveltRefrigerants(), L); return;
    case sfRefrigExceptions:
      L.Add("ProductId,ProductFamily,RefrigsNotAllowed");
      for (int I = 0; I < DB.RefrigerantExceptions().Count(); ++I) {
        const TRefrigerantException& E = DB.RefrigerantExceptions()[I];
        // The exceptions are one cell to the reader, so a list with commas must be quoted, which
        // Text does.
        L.Add(TSettingsRow().Text(E.ProductID).Text(E.ProductFamily).Text(E.Exceptions.DelimitedText()).Line());
      }
      return;
    case sfNorveltLanguages: L.Assign(DB.NorveltLanguages()); return;
    case sfVOQHouses:
      L.Add("House,NumPorts,FixedPorts,M1fixed,M2fixed,M3fixed,M4fixed,M5fixed,M6fixed");
      for (int I = 0; I < DB.VOQHouses().Count(); ++I) {
        const TVOQDBHouse& H = DB.VOQHouses().Items(I);
        TSettingsRow Row;
        Row.Text(H.HouseName()).Text(std::to_string(H.NumPorts())).Text(std::to_string(H.FixedPorts()));
        for (int Port = 1; Port <= 6; ++Port)
          Row.Text(H.GetFixedModule(Port));
        L.Add(Row.Line());
      }
      return;
    case sfVOQModules:
      L.Add("ProductID,ProductFamily,ModuleCode,DiagramTop,DiagramBottom,M1,M2,M3,M4,M5,M6,Housing,"
            "TypeStringModifier,CodeNumber");
      for (int I = 0; I < DB.VOQModules().Count(); ++I) {
        const TVOQDBModule& M = DB.VOQModules().Items(I);
        TSettingsRow Row;
        Row.Text(M.ProductID()).Text(M.ProductFamily()).Text(ModuleCodeToStr(M.ModuleCode()));
        Row.Text(ImageTypeToStr(M.ImageTop().ImageType())).Text(ImageTypeToStr(M.ImageBottom().ImageType()));
        for (int Pos = 1; Pos <= 6; ++Pos)
          Row.Text(FlagToCell(M.GetAllowedInPos(Pos)));
        // Always quoted, as the stored files have it; a quote inside is doubled.
        std::string Housing = "\"";
        // The housings are joined by ";" and each quote is doubled: A"1 and B become "A""1;B" with
        // the outer quotes. Raw then adds the cell as it is, since Text would quote it a second
        // time.
        for (int K = 0; K < M.Housing().Count(); ++K)
          for (const char Ch : (K > 0 ? ";" : "") + M.Housing()[K])
            Housing += Ch == '"' ? std::string(2, Ch) : std::string(1, Ch);
        Row.Raw(Housing + "\"").Text(M.TypeStringModifier()).Text(M.CodeNumber());
        L.Add(Row.Line());
      }
      return;
    case sfVOQApplicationCodes:
      L.Add("ApplicationCode,ApplicationNumber,NumModules,Discharge,Liquid,Suction,LiquidFeed,WetReturn");
      for (int I = 0; I < DB.VOQApplicationCodes().Count(); ++I) {
        const TVOQDBApplicationCode& A = DB.VOQApplicationCodes().Items(I);
        TSettingsRow Row;
        Row.Text(ApplicationCodeToStr(A.ApplCode())).Text(IntToCell(A.ApplNumber())).Text(IntToCell(A.NumModules()));
        for (const TLineType Line : ApplicationLines)
          Row.Text(FlagToCell(A.GetStrictLineSupported(Line)));
        L.Add(Row.Line());
      }
      return;
    case sfVOQPredefined:
      L.Add("CodeNumber,TypeCode,TypeString");
      for (int I = 0; I < DB.VOQPredefined().Count(); ++I) {
        const TVOQDBPredefined& P = DB.VOQPredefined().Items(I);
        // The code goes out as its stored text and is not rebuilt from the parsed form, so one
        // that did not parse survives a load and save unchanged.
        L.Add(TSettingsRow().Text(P.CodeNumber()).Text(P.TypeCodeStr()).Text(P.TypeString()).Line());
      }
      return;
    case sfVOQQuickSelect:
      L.Add("CodeNumber,QuickSelect");
      for (int I = 0; I < DB.VOQQuickSelect().Count(); ++I) {
        const TVOQDBQuickSelect& Q = DB.VOQQuickSelect().Items(I);
        L.Add(TSettingsRow().Text(Q.CodeNumber()).Text(LineTypeToStr(Q.QuickSelect())).Line());
      }
      return;
    case sfSVApplications: WriteKeyedInts(DB.SVApplications(), "ProductID,Application", L); return;
    case sfSVConnectionDiagrams: WriteKeyedInts(DB.SVConnectionDiagrams(), "ProductId,Diagram", L); return;
    case sfProductFamilySorting:
      L.Add("SelectionType,FamilyName,ComponentFunction,SortOrder");
      DB.ProductFamilySorting().FillToList(L);
      return;
    case sfConnectionFamilies:
      L.Add("FamilyID,FamilyName,SortOrder,Reference");
      for (int I = 0; I < DB.ConnectionFamilies().Count(); ++I) {
        const TConnectionFamily& F = DB.ConnectionFamilies().Items(I);
        // The reference goes through Raw, so ConnectionCodesStr has to deliver it in stored form:
        // a bare comma would spread it over several cells, of which the reader takes only cell 3.
        L.Add(TSettingsRow()
                .Text(std::to_string(F.FamilyID()))
                .Text(F.FamilyName())
                .Text(std::to_string(F.SortOrder()))
                .Raw(F.ConnectionCodesStr())
                .Line());
      }
      return;
  }
}

}  // namespace trellisor
