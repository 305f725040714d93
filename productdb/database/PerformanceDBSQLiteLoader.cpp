/*
 * Fills a TPerformanceDB catalogue from a SQLite database file. LoadPerformanceDB resets what the
 * previous load left, opens the file, checks that the expected tables are there, then sends one
 * batch with a select per table and walks its result sets in the order of TPerformanceDBTable.
 * ReadTable picks the reader for the current set, and the reader gives ForEachRow a lambda that
 * reads the columns and passes the row to the TRecordHandler. FTable, FRow and the subject follow
 * the reading position, so that notes and errors can say where they arose. A row the handler does
 * not take leaves a note and the load goes on; an exception raised while rows are read ends the
 * load as EPerformanceDBLoadError.
 */
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include "foundation/system/DatabaseAccessSettings.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/RecordHandler.h"
#include "refrigerant/RefrigDesignation.h"
#include "valves/station/TypeCode.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sqlite3.h>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

// The value a column reads as when it is missing or NULL. MaxP, MaxT and MinT stand for no limit
// wherever they occur.
double RealDefault(std::string_view AColumn)
{
  // Every real of every row asks, and nearly all are of another length.
  if (AColumn.size() != 4)
    return 0.0;
  // Zero would be a real and very strict limit here, so a missing maximum reads as a number high
  // enough to stand for none. Other four-letter columns, such as Mesh or MOPD, pass these tests
  // and read as 0.
  if (SameText(AColumn, "MaxP") || SameText(AColumn, "MaxT"))
    return 1000.0;
  // Absolute zero in degrees Celsius: no temperature can fall below it, so it never limits.
  if (SameText(AColumn, "MinT"))
    return -273.15;
  return 0.0;
}

// Why the file cannot be opened, said after its name. The engine answers a wrong password as it answers
// a file that is no database, so where the two cannot be told apart both are said.
std::string OpenFailure(const TSQLiteConnectionHandler& Handler, const std::string& File, bool WithPassword)
{
  // Each text starts with a space because the caller puts it straight after the quoted file name.
  switch (Handler.OpenErrorCode()) {
    case SQLITE_NOTADB:
      // A readable plain header shows that the file is not enciphered as a whole, so a missing
      // password cannot be the reason. With a password given, the password itself may be what made
      // a sound file unreadable, hence the longer text.
      if (PlainDatabaseHeader(File))
        return WithPassword ? " is damaged, or is not enciphered and opens without a password" : " is damaged";
      return WithPassword ? " is damaged or needs another password" : " is damaged or needs a password";
    case SQLITE_CORRUPT: return " is damaged";
    default:
      // Trouble with reading the file at all is looked for first, as it tells the user more than
      // the engine's general message, which is used only when ReadAccessProblem finds nothing.
      if (const std::string Problem = ReadAccessProblem(File); !Problem.empty())
        return " cannot be read: " + Problem;
      return " cannot be opened: " + Handler.OpenError();
  }
}

// Why reading failed, from what the engine or the record handler raised.
std::string ReadFailure(const std::exception& E)
{
  // The pointer form of the cast gives null for an exception of another type, so errors from the
  // record handler fall through to their own text. Only the two codes that mean a damaged file are
  // reworded.
  const auto* Engine = dynamic_cast<const ESQLiteError*>(&E);
  if (Engine != nullptr && (Engine->ErrorCode() == SQLITE_CORRUPT || Engine->ErrorCode() == SQLITE_NOTADB))
    return "the file is damaged";
  return E.what();
}

// A three-orifice valve's areas (mm2) and discharge coefficients, one column per orifice (TValveArray).
constexpr std::array<std::string_view, 3> ExpansionAreaColumns = {"AF", "AH", "AE"};
constexpr std::array<std::string_view, 3> ExpansionCdColumns = {"CDF", "CDH", "CDE"};

// Any value above zero counts as set. Commercial 1 with Industrial 1 gives ciBoth, and Commercial
// 1 with Industrial 0 gives ciCommercial. Without Commercial the result is ciIndustrial whatever
// the second value is.
TCommercialIndustrial MarketOf(int Commercial, int Industrial)
{
  if (Commercial > 0)
    return Industrial > 0 ? ciBoth : ciCommercial;
  return ciIndustrial;
}

}  // namespace

// Answers false as well for a file that cannot be opened or that holds fewer than 16 bytes, so
// false does not prove that the file is enciphered.
bool PlainDatabaseHeader(const std::string& File)
{
  // The array has 15 characters and the closing zero, so sizeof gives exactly the 16 bytes to
  // compare; a std::string's size would leave the zero out.
  static constexpr char Header[] = "SQLite format 3";  // with its closing zero, the file's first 16 bytes
  char Start[sizeof Header] = {};
  std::ifstream In(File, std::ios::binary);
  // A short read sets the stream's fail state, which ends the test before the comparison looks at
  // a partly filled buffer.
  return In.read(Start, sizeof Start) && std::equal(Start, Start + sizeof Start, Header);
}

TPerformanceDBSQLiteLoader::TPerformanceDBSQLiteLoader() = default;

TPerformanceDBSQLiteLoader::~TPerformanceDBSQLiteLoader() = default;

// ---- the load ------------------------------------------------------------------------------------------

bool TPerformanceDBSQLiteLoader::LoadPerformanceDB(TPerformanceDB& ACatalogue, const std::string& DBFileName)
{
  // The handler is made anew for each load and bound to this catalogue. All of this state is reset
  // before the file is looked for, so that after a false result the counts and notes do not still
  // describe an earlier load.
  FHandler.emplace(ACatalogue);
  FVersion = 0;
  FRowCounts.fill(0);
  FNotes.Clear();
  FFileName = DBFileName;
  FTable = pdbNorveltLanguages;
  FRow = 0;
  ClearSubject();
  // A file that does not exist is the one case answered with false; the failures tested for below
  // throw instead.
  if (!TSQLiteConnectionHandler::DatabaseExists(DBFileName))
    return false;

  // The connection goes with the load, whichever way the load ends.
  struct TRelease
  {
    // Holds a reference to the member, not the connection itself, so it can be set up before the
    // connection is made. It then also covers the throw for a failed opening and every later one.
    std::unique_ptr<TSQLiteConnectionHandler>& Handler;
    ~TRelease() { Handler.reset(); }
  } Release{FSQLite};

  // A password source set on the loader takes precedence, even when it returns an empty password;
  // the general setting is asked only when there is no source.
  const std::string Password = FPasswordSource ? FPasswordSource() : ACPerformanceDBPassword();
  FSQLite = std::make_unique<TSQLiteConnectionHandler>(DBFileName, false, Password);
  // The message is put together while the handler still exists, since OpenFailure asks it for the
  // error code; the release comes afterwards, as the exception leaves the method.
  if (!FSQLite->Initialized())
    throw EPerformanceDBLoadError(Quoted(DBFileName) + OpenFailure(*FSQLite, DBFileName, !Password.empty()));
  FVersion = FSQLite->DatabaseVersion();

  // A table missing from the batch would stop it at that table; naming it here says what is wrong.
  FSQLite->SetSQLText("select name from sqlite_master where type in ('table', 'view');");
  // Views are listed along with tables, so a view with an expected name satisfies the check below
  // and is read like a table.
  if (!FSQLite->OpenQuery())
    throw EPerformanceDBLoadError(Quoted(DBFileName) + " cannot be read");
  TStringList Names;
  // Opening the query reports failure by its result, stepping through the rows by an exception, so
  // both have to be handled.
  try {
    for (; FSQLite->HasData(); FSQLite->NextData())
      Names.Add(FSQLite->FieldStrValue(0));
  } catch (const std::exception& E) {
    throw EPerformanceDBLoadError(Quoted(DBFileName) + " cannot be read: " + ReadFailure(E));
  }
  // Tested apart from the missing tables: otherwise a database with nothing in it would be
  // reported as lacking just the first table.
  if (Names.Count() == 0)
    throw EPerformanceDBLoadError(Quoted(DBFileName) + " is empty: it holds no tables");
  // The enum values are taken to run from 0 to PerformanceDBTableCount - 1 without gaps, here and
  // in the loops below. Additional tables in the file are ignored.
  for (int I = 0; I < PerformanceDBTableCount; ++I)
    if (Names.IndexOf(std::string(TableName(static_cast<TPerformanceDBTable>(I)))) < 0)
      throw EPerformanceDBLoadError(Quoted(DBFileName) + " has no table " +
                                    Quoted(TableName(static_cast<TPerformanceDBTable>(I))));

  // AddSQL appends, so the query for the names has to be removed first; left in place, it would
  // supply the first result set and shift every table by one.
  FSQLite->ClearSQL();
  // The statements go in by enum order, and that order is the only link between a result set and
  // its table. The loop that reads the sets must therefore count in the same way.
  for (int I = 0; I < PerformanceDBTableCount; ++I)
    FSQLite->AddSQL("select * from " + QuoteIdentifier(TableName(static_cast<TPerformanceDBTable>(I))) + ";");
  // FTable still names the first table and FRow is 0, so a failure here is reported against the
  // first statement of the batch.
  if (!FSQLite->OpenQuery())
    throw EPerformanceDBLoadError(Location() + " cannot be read");
  for (int I = 0; I < PerformanceDBTableCount; ++I) {
    FTable = static_cast<TPerformanceDBTable>(I);
    FRow = 0;
    ClearSubject();
    // A select gives columns even when its table has no rows, so a count of zero means that there
    // is no result set to read, not that the table is empty.
    if (FSQLite->FieldCount() == 0)
      throw EPerformanceDBLoadError(Location() + " cannot be read");
    ReadTable(FTable);
    // The last table has no set after it, so the step is left out there.
    if (I + 1 < PerformanceDBTableCount) {
      // Moved on before the step, because an error in NextRecordSet comes from the next statement
      // and must be reported under that table, not under the one just finished. FRow 0 keeps a row
      // number out of the message.
      FTable = static_cast<TPerformanceDBTable>(I + 1);
      FRow = 0;
      try {
        FSQLite->NextRecordSet();
      } catch (const std::exception& E) {
        throw EPerformanceDBLoadError(Location() + " cannot be read: " + ReadFailure(E));
      }
    }
  }
  return true;
}

// Expects the connection to stand on this table's result set, since the readers take whatever set
// is current and do not check whose it is. A new table needs a case here as well as its enum
// value.
void TPerformanceDBSQLiteLoader::ReadTable(TPerformanceDBTable ATable)
{
  switch (ATable) {
    case pdbNorveltLanguages: return ReadNorveltLanguages();
    case pdbDefault_DTSat_EU:
    case pdbDefault_DTSat_US:
    case pdbDefault_velocities_EU:
    case pdbDefault_velocities_US: return ReadDefaultLineValues(ATable);
    case pdbVOQApplicationCodes: return ReadVOQApplicationCodes();
    case pdbVOQHouses: return ReadVOQHouses();
    case pdbVOQModules: return ReadVOQModules();
    case pdbVOQPredefined: return ReadVOQPredefined();
    case pdbVOQQuickSelect: return ReadVOQQuickSelect();
    case pdbProductLineRefrig: return ReadProductLineRefrig();
    case pdbRefrigerants: return ReadRefrigerants();
    case pdbRefrigExceptions: return ReadRefrigExceptions();
    case pdbSelection_criteria: return ReadSelectionCriteria();
    case pdbSVApplications: return ReadSVApplications();
    case pdbSVConnectionDiagrams: return ReadSVConnectionDiagrams();
    case pdbTableDistributor: return ReadTableDistributor();
    case pdbTableYUZ: return ReadTableYUZ();
    case pdbTableFilters: return ReadTableFilters();
    case pdbTableVOQ: return ReadTableVOQ();
    case pdbTableInternalHX: return ReadTableInternalHX();
    case pdbTableEjector: return ReadTableEjector();
    case pdbTablePiping: return ReadTablePiping();
    case pdbTableConnections: return ReadTableConnections();
    case pdbTableSafetyValve: return ReadTableSafetyValve();
    case pdbTableSightGlass: return ReadTableSightGlass();
    case pdbTableTXV: return ReadTableTXV();
    case pdbTableValves: return ReadTableValves();
    case pdbTableWaterValves: return ReadTableWaterValves();
    case pdbTXVRNumber: return ReadTXVRNumber();
    case pdbProductFamilySorting: return ReadProductFamilySorting();
    case pdbConnectionFamilies: return ReadConnectionFamilies();
  }
}

// Runs ARow once for each row of the current result set. The callback reads the columns, returns
// the handler's status and must not advance the query itself, as the loop does that. With an empty
// table it is not called at all, and the count stays 0.
template <class TReadRow>
void TPerformanceDBSQLiteLoader::ForEachRow(TReadRow ARow)
{
  try {
    // Rows are numbered from 1 because Location takes 0 to mean that no row is being read.
    FRow = 1;
    while (FSQLite->HasData()) {
      ClearSubject();
      // A status other than rhTaken costs only this row. The note is written before the subject is
      // cleared, so it can still name the product or family that was left out.
      const int Status = ARow();
      if (Status != rhTaken)
        Note(Location() + ": left out: " + RecordStatusText(Status));
      // Counts rows read, not rows taken: of 10 rows with 2 left out, the count is 10.
      ++FRowCounts[static_cast<std::size_t>(FTable)];
      ++FRow;
      // The number is already that of the next row, so the old subject has to go before the step.
      // If NextData fails after row 7, the error then says row 8 and does not name the product of
      // row 7.
      ClearSubject();
      FSQLite->NextData();
    }
  } catch (const EPerformanceDBLoadError&) {
    // These errors already carry their text; passing through the handler below would put a second
    // location in front.
    throw;
  } catch (const std::exception& E) {
    // Everything else, from the engine or the record handler, gets the table, row and subject
    // added here, so the readers need no error handling of their own.
    throw EPerformanceDBLoadError(Location() + ": " + ReadFailure(E));
  }
}

// Valid only once LoadPerformanceDB has made the handler; before that the optional is empty and
// must not be dereferenced.
TRecordHandler& TPerformanceDBSQLiteLoader::Handler() { return *FHandler; }

void TPerformanceDBSQLiteLoader::Note(const std::string& AText) { FNotes.Add(AText); }

// Builds the text from the most general part to the most exact: file and table are given every
// time, the row only while one is being read, the subject only once a reader has set it. Row 3 of
// a product table thus ends in ", row 3 (product ...)".
std::string TPerformanceDBSQLiteLoader::Location() const
{
  std::string Text = Quoted(FFileName) + ": table " + Quoted(TableName(FTable));
  if (FRow > 0)
    Text += ", row " + IntToStr(FRow);
  if (FSubjectKind != nullptr)
    Text += std::string(" (") + FSubjectKind + " " + Quoted(FSubjectName) + ")";
  return Text;
}

// Called by a reader as soon as it has the row's identifying column, so that a failure in a later
// column can name the record.
void TPerformanceDBSQLiteLoader::SetSubject(const char* AKind, const std::string& AName)
{
  // Only the pointer is kept, so AKind must outlive the row; the readers pass string literals. The
  // name is copied.
  FSubjectKind = AKind;
  FSubjectName = AName;
}

void TPerformanceDBSQLiteLoader::ClearSubject()
{
  FSubjectKind = nullptr;
  FSubjectName.clear();
}

// ---- column and field-group readers ----------------------------------------------------------------------

double TPerformanceDBSQLiteLoader::Real(std::string_view AColumn) const
{
  // The default depends on the column's name, so a limit gets its no-limit value wherever it is
  // read, without the reader having to ask for it.
  return FSQLite->FloatField(AColumn, RealDefault(AColumn));
}

// Missing and NULL read as 0, which cannot be told from a stored 0.
int TPerformanceDBSQLiteLoader::Integer(std::string_view AColumn) const { return FSQLite->IntField(AColumn, 0); }

std::string TPerformanceDBSQLiteLoader::Text(std::string_view AColumn) const
{
  return FSQLite->TextField(AColumn, std::string());
}

// Only values above zero are true: 1 and 2 give true, while 0, -1 and a missing column give false.
bool TPerformanceDBSQLiteLoader::Flag(std::string_view AColumn) const { return Integer(AColumn) > 0; }

// Reads the columns that the product tables share. It also sets the subject, which is why it is
// not const and why the product readers call it before their other columns.
TStdFields TPerformanceDBSQLiteLoader::ReadStdFields()
{
  TStdFields Fields;
  Fields.ProductID = Text("ProductId");
  SetSubject("product", Fields.ProductID);
  Fields.ProductFamily = Text("ProductFamily");
  Fields.FunctionCode = Text("FunctionCode");
  Fields.ConnectionCode = Text("ConnectionCode");
  Fields.InfoCode = Text("InfoCode");
  return Fields;
}

TStdFieldsSize TPerformanceDBSQLiteLoader::ReadSizeFields(TSizeSide ASide) const
{
  // The names as they stand: every product row asks for them.
  static constexpr std::array<std::array<std::string_view, 3>, 3> Names = {{
    {"NS_mm", "NS_inch", "ID"},
    {"NS_mm_1", "NS_inch_1", "ID_1"},
    {"NS_mm_2", "NS_inch_2", "ID_2"},
  }};
  // The side is used directly as an index, so the rows of Names must stay in the order of the
  // TSizeSide values.
  const std::array<std::string_view, 3>& Side = Names[ASide];
  TStdFieldsSize Size;
  Size.NS_mm = Real(Side[0]);
  Size.NS_inch = Real(Side[1]);
  Size.ID = Real(Side[2]);
  return Size;
}

TStdFieldsValveLimits TPerformanceDBSQLiteLoader::ReadValveLimits() const
{
  TStdFieldsValveLimits Limits;
  // Unlike the three limits after it, this one has no special default: a missing MaxOpeningDP
  // reads as 0.
  Limits.MaxOpeningDP = Real("MaxOpeningDP");
  Limits.MaxOperatingGaugePres = Real("MaxP");
  Limits.MaxOperatingTemp = Real("MaxT");
  Limits.MinOperatingTemp = Real("MinT");
  return Limits;
}

TStdFieldsValveFac TPerformanceDBSQLiteLoader::ReadValveFac() const
{
  TStdFieldsValveFac Factors;
  Factors.LiqPresRecoveryFac = Real("LPR_fac");
  Factors.DiffPresRatioFac = Real("DPR_fac");
  return Factors;
}

TStdFieldsValveParam TPerformanceDBSQLiteLoader::ReadValveParam() const
{
  TStdFieldsValveParam Param;
  Param.Kv_min = Real("KvMin");
  Param.Kv_100 = Real("Kv100");
  Param.DP_0 = Real("DP0");
  Param.DP_min = Real("DPMin");
  Param.DP_100 = Real("DP100");
  return Param;
}

// Reads N numbered columns, counting from 0: N = 6 with prefix A reads A0 to A5, and N = 21 reads
// A0 to A20. A column that is missing leaves 0 in its place, and the others keep their index.
template <std::size_t N>
std::array<double, N> TPerformanceDBSQLiteLoader::ReadCoefficients(char Prefix) const
{
  std::array<double, N> Values{};
  // The names are made in place: a few thousand rows ask for these columns.
  char Name[24] = {Prefix};
  for (std::size_t I = 0; I < N; ++I) {
    // to_chars writes no closing zero, so the length comes from the returned end: for I = 12 the
    // buffer holds A12 and the view is 3 characters long. The 23 places after the prefix hold the
    // 20 digits of the largest 64-bit index.
    const char* const End = std::to_chars(Name + 1, Name + sizeof(Name), I).ptr;
    Values[I] = Real(std::string_view(Name, static_cast<std::size_t>(End - Name)));
  }
  return Values;
}

TValveArray TPerformanceDBSQLiteLoader::ReadExpansionArray(const std::array<std::string_view, 3>& AColumns) const
{
  // Values in braces are evaluated from left to right, so the columns are read in the order in
  // which they are given.
  return {Real(AColumns[0]), Real(AColumns[1]), Real(AColumns[2])};
}

// ---- side tables ---------------------------------------------------------------------------------------

void TPerformanceDBSQLiteLoader::ReadNorveltLanguages()
{
  ForEachRow([this] { return Handler().PerformanceDBAddNorveltLanguage(Text("LanguageCode")); });
}

void TPerformanceDBSQLiteLoader::ReadDefaultLineValues(TPerformanceDBTable ATable)
{
  ForEachRow([this, ATable] {
    const std::string FunctionCode = Text("FunctionCode");
    const std::string FriendlyName = Text("FriendlyName");
    TLineValues Values{};
    // The index ties each value to its line: Values[I] belongs to LineColumns()[I], and the
    // column's name comes from that same entry.
    for (std::size_t I = 0; I < Values.size(); ++I)
      Values[I] = Real(LineColumns()[I].Name);
    switch (ATable) {
      case pdbDefault_DTSat_EU:
        return Handler().PerformanceDBAddDefaultSelectionDTSatEU(FunctionCode, FriendlyName, Values);
      case pdbDefault_DTSat_US:
        return Handler().PerformanceDBAddDefaultSelectionDTSatUS(FunctionCode, FriendlyName, Values);
      case pdbDefault_velocities_EU:
        return Handler().PerformanceDBAddDefaultSelectionVelocitiesEU(FunctionCode, FriendlyName, Values);
      // Stands for pdbDefault_velocities_US, the only other table for which ReadTable calls this
      // reader.
      default: return Handler().PerformanceDBAddDefaultSelectionVelocitiesUS(FunctionCode, FriendlyName, Values);
    }
  });
}

void TPerformanceDBSQLiteLoader::ReadVOQApplicationCodes()
{
  ForEachRow([this] {
    const std::string Code = Text("ApplicationCode");
    const int Number = Integer("ApplicationNumber");
    const int NumModules = Integer("NumModules");
    // The handler gets the flags by position, so their order here is part of the call and must not
    // be changed on its own.
    const std::array<bool, 8> Flags = {Flag("Discharge"),     Flag("Liquid"),
                                       Flag("Suction"),       Flag("LiquidFeed"),
                                       Flag("WetReturn"),     Flag("CommonHotGasDefrost"),
                                       Flag("HotGasDefrost"), Flag("HotGasDefrostDrain")};
    return Handler().PerformanceDBAddVOQApplicationCodes(Code, Number, NumModules, Flags);
  });
}

void TPerformanceDBSQLiteLoader::ReadVOQHouses()
{
  ForEachRow([this] {
    const std::string HouseName = Text("HouseName");
    SetSubject("house", HouseName);
    const int NumPorts = Integer("NumPorts");
    const int FixedPorts = Integer("FixedPorts");
    std::array<std::string, 6> Fixed;
    // The columns count from 1 and the array from 0: Fixed[0] comes from M1Fixed and Fixed[5] from
    // M6Fixed.
    for (std::size_t I = 0; I < Fixed.size(); ++I)
      Fixed[I] = Text("M" + IntToStr(static_cast<int>(I + 1)) + "Fixed");
    return Handler().PerformanceDBAddVOQHouses(HouseName, NumPorts, FixedPorts, Fixed);
  });
}

void TPerformanceDBSQLiteLoader::ReadVOQModules()
{
  ForEachRow([this] {
    const std::string ProductID = Text("ProductID");
    SetSubject("product", ProductID);
    const std::string Family = Text("ProductFamily");
    const std::string ModuleCode = Text("ModuleCode");
    const std::string Top = Text("DiagramTop");
    const std::string Bottom = Text("DiagramBottom");
    std::array<bool, 6> Allowed{};
    // Reads M1 to M6 into Allowed[0] to Allowed[5].
    for (std::size_t I = 0; I < Allowed.size(); ++I)
      Allowed[I] = Flag("M" + IntToStr(static_cast<int>(I + 1)));
    const std::string Housing = Text("Housing");
    const std::string Modifier = Text("TypeStringModifier");
    // Arguments of a call may be evaluated in any order, so the earlier columns are read into
    // locals first; a single read left in the call cannot change their sequence.
    return Handler().PerformanceDBAddVOQModules(ProductID, Family, ModuleCode, Top, Bottom, Allowed, Housing, Modifier,
                                                Text("CodeNumber"));
  });
}

void TPerformanceDBSQLiteLoader::ReadVOQPredefined()
{
  ForEachRow([this] {
    const std::string CodeNumber = Text("CodeNumber");
    SetSubject("code number", CodeNumber);
    const std::string TypeCode = Text("TypeCode");
    const std::string TypeString = Text("TypeString");
    // The record is handed over before its type code is tried, and the outcome of the parse does
    // not alter the status. A code that does not parse therefore costs a note, not the row.
    const int Status = Handler().PerformanceDBAddVOQPredefined(CodeNumber, TypeCode, TypeString);
    TTypeCode Parsed;
    Parsed.SetTypeCode(TypeCode);
    if (!Parsed.ValidTypeCode())
      Note(Location() + ": type code " + Quoted(TypeCode) + " does not parse; kept as stored");
    return Status;
  });
}

void TPerformanceDBSQLiteLoader::ReadVOQQuickSelect()
{
  ForEachRow([this] {
    const std::string CodeNumber = Text("CodeNumber");
    return Handler().PerformanceDBAddVOQQuickSelect(CodeNumber, Text("QuickSelect"));
  });
}

void TPerformanceDBSQLiteLoader::ReadProductLineRefrig()
{
  // The columns after the fixed ones name the refrigerants; the raw names find the values, the
  // designations go into the catalogue.
  TStringList RawNames;
  TStringList Designations;
  // Taken from the result set's description, not from a row, so the refrigerants are known even
  // when the table holds no rows. The fixed columns must come first in the table, as this loop
  // tells the two kinds apart by position alone.
  for (int I = ProductLineRefrigFixedColumnCount; I < FSQLite->FieldCount(); ++I) {
    RawNames.Add(FSQLite->FieldFullName(I));
    // The raw name must stay as it is in the file for the lookup below, so the converted form goes
    // into a list of its own.
    Designations.Add(FileNameToRefrigName(RawNames[RawNames.Count() - 1]));
  }
  // Handed over once, ahead of the rows that refer to these designations.
  Handler().PerformanceDBAddCompUsageRefrigerants(Designations);
  TIntegerArray Usages(static_cast<std::size_t>(RawNames.Count()), 0);
  // Every row reads each of them: found by name once (a name given twice finds its first column),
  // then read by position.
  std::vector<int> UsagePositions;
  for (const std::string& Name : RawNames)
    UsagePositions.push_back(FSQLite->FieldIndex(Name));

  // The lists are captured by reference, which is enough because ForEachRow has finished with the
  // lambda when it returns.
  ForEachRow([&, this] {
    const std::string Family = Text("ProductFamily");
    SetSubject("family", Family);
    const std::string FamilyFunctionCode = Text("FamilyFunctionCode");
    // Read in column order, as every column below: the handler finds the next column first.
    const int Commercial = Integer("Commercial");
    // Commercial is read in a statement of its own because two reads within one call could happen
    // in either order.
    const TCommercialIndustrial Market = MarketOf(Commercial, Integer("Industrial"));
    const bool HasCodeNumber = Flag("HasCodeNumber");
    const int StoredDesign = Integer("BuildInDesign");
    TBuildInDesign Design;
    // An unknown number does not cost the row. The note gives the stored value, which is lost once
    // only Design is passed on.
    if (!IntToBuildInDesign(StoredDesign, Design))
      Note(Location() + ": build-in design " + IntToStr(StoredDesign) + " is none of 0 to 4; read as 0 (not relevant)");
    TLineBoolean Lines{};
    for (std::size_t I = 0; I < Lines.size(); ++I)
      Lines[I] = Flag(LineColumns()[I].Name);
    for (std::size_t I = 0; I < UsagePositions.size(); ++I)
      Usages[I] = FSQLite->IntField(UsagePositions[I], 0);
    return Handler().PerformanceDBAddCompUsageProductLineRefrig(Family, FamilyFunctionCode, Market, HasCodeNumber,
                                                                Design, Lines, Designations, Usages);
  });
}

void TPerformanceDBSQLiteLoader::ReadRefrigerants()
{
  // Every designation becomes a column of the usage table when the catalogue is written: one that
  // cannot is refused here, not when the catalogue is written.
  TRefrigerantColumnNames Columns;
  ForEachRow([this, &Columns] {
    const std::string RNumber = Text("Refrigerant");
    SetSubject("refrigerant", RNumber);
    // Runs after SetSubject and before the row is added, so an exception raised here names the
    // refrigerant and the refused row does not reach the catalogue. Columns is declared outside
    // the lambda and so lives through all the rows.
    Columns.Take(RNumber);
    return Handler().PerformanceDBAddNorveltRefrigerants(
      RNumber, Text("PopularName"), Text("Flammable"), Text("Type"), Text("SafetyClass"), Text("Composition"),
      Real("k1_drying"), Real("k2_drying"), Real("Max_ppm_Water_1"), Real("Temperature_1"), Real("Max_ppm_Water_2"),
      Real("Temperature_2"), Real("Initial_ppm_ARI"), Real("Final_ppm_ARI"), Real("Adsorbed_ppm_ARI"), Real("GWP"));
  });
  // In the order a file-set load gives (TPerformanceDB::RebuildIndex), so the catalogue is the same
  // whichever form it was read from.
  Handler().Catalogue().NorveltRefrigerants().Sort();
}

void TPerformanceDBSQLiteLoader::ReadRefrigExceptions()
{
  ForEachRow([this] {
    const std::string ProductID = Text("ProductId");
    const std::string Family = Text("ProductFamily");
    return Handler().PerformanceDBAddRefrigerantExceptions(ProductID, Family, Text("RefrigsNotAllowed"));
  });
}

void TPerformanceDBSQLiteLoader::ReadSelectionCriteria()
{
  ForEachRow([this] {
    const std::string FunctionCode = Text("FunctionCode");
    const std::string FriendlyName = Text("FriendlyName");
    TLineCriterias Criterias;
    // The same line columns as in the default value tables, but kept as text: a missing criterion
    // becomes an empty string, not 0.
    for (std::size_t I = 0; I < Criterias.size(); ++I)
      Criterias[I] = Text(LineColumns()[I].Name);
    return Handler().PerformanceDBAddDefaultSelectionCriteria(FunctionCode, FriendlyName, Criterias);
  });
}

void TPerformanceDBSQLiteLoader::ReadSVApplications()
{
  ForEachRow([this] {
    const std::string ProductID = Text("ProductID");
    SetSubject("product", ProductID);
    return Handler().PerformanceDBAddSVApplications(ProductID, Integer("Application"));
  });
}

void TPerformanceDBSQLiteLoader::ReadSVConnectionDiagrams()
{
  ForEachRow([this] {
    const std::string ProductID = Text("ProductID");
    SetSubject("product", ProductID);
    return Handler().PerformanceDBAddSVConnectionDiagrams(ProductID, Integer("Diagram"));
  });
}

void TPerformanceDBSQLiteLoader::ReadTXVRNumber()
{
  ForEachRow([this] { return Handler().PerformanceDBAddTXVRNumber(Text("Wanted"), Text("Standard")); });
}

void TPerformanceDBSQLiteLoader::ReadProductFamilySorting()
{
  ForEachRow([this] {
    const std::string SelectionType = Text("SelectionType");
    const std::string FamilyName = Text("FamilyName");
    const int ComponentFunction = Integer("ComponentFunction");
    return Handler().PerformanceDBAddProductFamilySorting(SelectionType, FamilyName, ComponentFunction,
                                                          Integer("SortOrder"));
  });
}

void TPerformanceDBSQLiteLoader::ReadConnectionFamilies()
{
  ForEachRow([this] {
    // The reads stand directly in the call, so their order is up to the compiler. The values are
    // the same either way, because each column is found by its name.
    return Handler().PerformanceDBAddConnectionFamily(Integer("FamilyID"), Text("FamilyName"), Integer("SortOrder"),
                                                      Text("ConnectionCodes"));
  });
}

// ---- product tables ------------------------------------------------------------------------------------

void TPerformanceDBSQLiteLoader::ReadTableDistributor()
{
  ForEachRow([this] {
    TDistributorRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.PressureDrop = Real("DP");
    return Handler().PerformanceDBAddDistributor(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableYUZ()
{
  ForEachRow([this] {
    TYUZRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.ValveLimits = ReadValveLimits();
    Row.ValveFac = ReadValveFac();
    Row.Kv_min = Real("KvMin");
    Row.Kv_100 = Real("Kv100");
    Row.H_min = Real("Hmin");
    Row.EqnType = Integer("Equation");
    // Reads A0 to A20, where most of the other product tables have fewer coefficients; the size
    // must match that of Row.OC.
    Row.OC = ReadCoefficients<21>('A');
    return Handler().PerformanceDBAddYUZ(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableFilters()
{
  ForEachRow([this] {
    TFilterRow Row;
    Row.StdFields = ReadStdFields();
    // A filter has one size, so the column names without a number are read, not an inlet and
    // outlet pair.
    Row.SizeIn = ReadSizeFields(ssOnly);
    Row.MaxOperatingGaugePres = Real("MaxP");
    Row.MaxOperatingTemp = Real("MaxT");
    Row.MinOperatingTemp = Real("MinT");
    Row.ValveParam = ReadValveParam();
    Row.Mesh = Real("Mesh");
    Row.k1 = Real("k1");
    Row.k2 = Real("k2");
    Row.OC = ReadCoefficients<6>('A');
    Row.DPDefault = Real("DPDefault");
    Row.CoreWeight = Real("CoreWeight");
    Row.DryingFactor = Real("DryingFactor");
    Row.AcidCapacity = Real("AcidCapacity");
    Row.NetVolume = Real("NetVolume");
    Row.NoOfCore = Integer("NoOfCore");
    Row.CoreType = Text("CoreType");
    return Handler().PerformanceDBAddFilter(Row);
  });
}

// Reads what the VOQ and valve tables have in common into the base part of the caller's row.
// Callers run it first, because ReadStdFields sets the subject for their notes and errors, and
// then add the columns of their own table.
void TPerformanceDBSQLiteLoader::ReadValveRowBase(TValveRowBase& ARow)
{
  ARow.StdFields = ReadStdFields();
  ARow.SizeIn = ReadSizeFields(ssInlet);
  ARow.SizeOut = ReadSizeFields(ssOutlet);
  ARow.ValveLimits = ReadValveLimits();
  ARow.ValveFac = ReadValveFac();
  ARow.ValveParam = ReadValveParam();
  // Reads A0 to A5. The areas AF, AH and AE start with the same letter but are separate columns,
  // read by ReadExpansionArray.
  ARow.OC = ReadCoefficients<6>('A');
  ARow.DPDefault = Real("DPDefault");
  ARow.AExp = ReadExpansionArray(ExpansionAreaColumns);
  ARow.CdExp = ReadExpansionArray(ExpansionCdColumns);
  ARow.HMin = Real("Hmin");
  ARow.MaxTurn = Real("MaxTurn");
  ARow.InitialTurn = Real("InitialTurn");
  ARow.MinCapacityPct = Real("MinCapPct");
}

void TPerformanceDBSQLiteLoader::ReadTableVOQ()
{
  ForEachRow([this] {
    TVOQRow Row;
    ReadValveRowBase(Row);
    Row.ModuleSize = Real("ModuleSize");
    Row.Mesh = Real("Mesh");
    // The table stores a number; the conversion turns it into the enum. A missing column is
    // converted as 0.
    Row.PressureControl = IntToConstantPressureControl(Integer("PressureControl"));
    Row.A_bleed = Real("A_bleed");
    Row.Kv_bleed = Real("Kv_bleed");
    Row.MinRho = Real("MinRho");
    return Handler().PerformanceDBAddVOQ(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableInternalHX()
{
  ForEachRow([this] {
    TIHXRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.Kv_100_gas = Real("Kv_100_gas");
    Row.Kv_100_liq = Real("Kv_100_liq");
    Row.UA_value = Real("UA_value");
    return Handler().PerformanceDBAddIHX(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableEjector()
{
  // The number of motive points follows from how many columns the table has, so it is worked out
  // once for the whole set. It needs the current result set but no row, and so can stand before
  // the loop.
  const int Points = MotivePointsOfColumnCount(FSQLite->FieldCount());
  ForEachRow([this, Points] {
    TEjectorRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.ValveLimits = ReadValveLimits();
    // Module columns count from 1, so Modules[0] is read from Module1.
    for (std::size_t I = 0; I < Row.EjectorModules.Modules.size(); ++I)
      Row.EjectorModules.Modules[I] = Text("Module" + IntToStr(static_cast<int>(I + 1)));
    Row.CodeNumber = Text("CodeNumber");
    TStdStaticEnvFields& Env = Row.StdStaticEnvFields;
    Env.env_suc_Pmin = Real("env_suc_Pmin");
    Env.env_suc_Pmax = Real("env_suc_Pmax");
    Env.env_suc_xmin = Real("env_suc_xmin");
    Env.env_suc_DT_sh = Real("env_suc_DT_sh");
    Env.DP_lift_min = Real("DP_lift_min");
    Env.DP_lift_max = Real("DP_lift_max");
    Env.env_mot_Psat_min = Real("env_mot_Psat_min");
    Env.env_mot_Psat_max = Real("env_mot_Psat_max");
    // Made anew for each row: the lists grow by Add, and a shared one would carry the points of
    // earlier ejectors into later ones.
    TStdFieldEjectorMotiveEnv Motive;
    // Pressure and temperature are added in pairs, so the two lists have equal length and the same
    // index means the same point. Both are passed on as text, and a missing value still adds an
    // empty entry that keeps the places aligned.
    for (int I = 1; I <= Points; ++I) {
      Motive.P.Add(Text(MotivePressureColumn(I)));
      Motive.T.Add(Text(MotiveTemperatureColumn(I)));
    }
    return Handler().PerformanceDBAddEjector(Row, Motive);
  });
}

void TPerformanceDBSQLiteLoader::ReadTablePiping()
{
  ForEachRow([this] {
    TPipingRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    // Each outside diameter is read next to the size of its own end: OD_1 goes with the inlet and
    // OD_2 with the outlet.
    Row.OD_1 = Real("OD_1");
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.OD_2 = Real("OD_2");
    Row.Roughness = Real("Roughness");
    Row.Radius = Real("Rad");
    Row.Angle = Real("Angle");
    Row.Length = Real("Length");
    Row.MaxOperatingGaugePres = Real("MaxP");
    Row.MaxOperatingTemp = Real("MaxT");
    Row.MinOperatingTemp = Real("MinT");
    return Handler().PerformanceDBAddPiping(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableConnections()
{
  ForEachRow([this] {
    TConnectionRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssOnly);
    Row.OD = Real("OD");
    Row.ConnType = Text("ConnectionType");
    Row.ConnMethod = Text("ConnectionMethod");
    Row.ConnectionFamilyIDs = Text("ConnectionFamilyID");
    return Handler().PerformanceDBAddConnection(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableSafetyValve()
{
  ForEachRow([this] {
    TSafetyValveRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.ValveLimits = ReadValveLimits();
    Row.DPSetMin = Real("DPSetMin");
    Row.DPSetMax = Real("DPSetMax");
    // Here A0 to A5 fill the array of discharge coefficients, while the single values for area and
    // coefficient come from AH and CDH, the middle columns of the three-orifice lists.
    Row.Cd_valveArr = ReadCoefficients<6>('A');
    Row.A_valve = Real("AH");
    Row.Cd_valve = Real("CDH");
    // Kept as the stored number and not reduced to true or false, as Flag would do.
    Row.PBackIndependent = Integer("PBackIndependent");
    Row.Kv_100 = Real("Kv100");
    Row.SafetyValve = Text("SafetyValve");
    Row.ChangeOverValve = Text("ChangeOverValve");
    Row.LossCoefficient = Real("LossCoeff");
    Row.FrictionCoefficient = Real("FrictionCoeff");
    return Handler().PerformanceDBAddSafetyValveItem(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableSightGlass()
{
  ForEachRow([this] {
    TSightGlassRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssOnly);
    Row.MaxOperatingGaugePres = Real("MaxP");
    Row.MaxOperatingTemp = Real("MaxT");
    Row.MinOperatingTemp = Real("MinT");
    Row.Kv_100 = Real("Kv100");
    Row.DPDefault = Real("DPDefault");
    return Handler().PerformanceDBAddSightGlass(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableTXV()
{
  ForEachRow([this] {
    TTXVRow Row;
    Row.StdFields = ReadStdFields();
    Row.SizeIn = ReadSizeFields(ssInlet);
    Row.SizeOut = ReadSizeFields(ssOutlet);
    Row.ValveLimits = ReadValveLimits();
    Row.ValveFac = ReadValveFac();
    Row.SubTypeID = Text("SubTypeID");
    Row.StdRefrigerant = Text("Refrigerant");
    Row.OrificeSize = Text("OrificeSize");
    Row.Range = Text("Range");
    Row.OrificeType = Text("OrificeType");
    Row.BalancedPort = Text("BalancedPort");
    Row.BiflowOption = Text("BiflowOption");
    Row.OpeningSuperheat = Real("OpeningSuperheat");
    Row.NominalSubCooling = Real("NominalSubCooling");
    Row.MinCapacityPct = Real("MinCapPct");
    Row.EqnType = Integer("Equation");
    // Reads A0 to A10. The equation number before it is passed on without being checked or
    // interpreted here.
    Row.Coeff = ReadCoefficients<11>('A');
    return Handler().PerformanceDBAddTXV(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableValves()
{
  ForEachRow([this] {
    TValveRow Row;
    ReadValveRowBase(Row);
    Row.DefaultOffset = Real("DefaultOffset");
    Row.MinSet = Real("MinSet");
    Row.MaxSet = Real("MaxSet");
    Row.PressureControl = IntToConstantPressureControl(Integer("PressureControl"));
    // Read with Integer, so the catalogue receives the stored number itself, including values
    // other than 0 and 1.
    Row.AllowPODisc = Integer("AllowPODisc");
    Row.MinDPDisc = Real("MinDPDisc");
    Row.MinRho = Real("MinRho");
    return Handler().PerformanceDBAddValve(Row);
  });
}

void TPerformanceDBSQLiteLoader::ReadTableWaterValves()
{
  ForEachRow([this] {
    TWaterValveRow Row;
    // Water valves have their own names for pressure limits, so ReadValveLimits is not used. The
    // defaults differ with them: a missing MaxT still reads as 1000, but a missing MWP or MOPD
    // reads as 0.
    Row.StdFields = ReadStdFields();
    Row.MaxOperatingTemp = Real("MaxT");
    Row.MinOperatingTemp = Real("MinT");
    Row.MaxWorkingPressureGauge = Real("MWP");
    Row.MaxOpeningDP = Real("MOPD");
    Row.MinSetPoint = Real("MinSetPoint");
    Row.MaxSetPoint = Real("MaxSetPoint");
    Row.Kv_min = Real("KvMin");
    Row.Kv_100 = Real("Kv100");
    // DPMin and DP100 are the columns that ReadValveParam reads as pressure drops; in this table
    // they hold the two ends of the offset.
    Row.OffsetMin = Real("DPMin");
    Row.OffsetMax = Real("DP100");
    Row.OpeningCurve = ReadCoefficients<6>('A');
    return Handler().PerformanceDBAddWaterValve(Row);
  });
}

}  // namespace trellisor
