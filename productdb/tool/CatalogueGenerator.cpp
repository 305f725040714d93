#include "CatalogueGenerator.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDBSchema.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <sqlite3.h>
#include <string_view>
#include <vector>

namespace trellisor {

namespace {

// What a copy does with the value of a column.
enum TCopyRule
{
  crKeep,
  crName,         // a name or a code number
  crNameList,     // names separated by ";"
  crCommaList,    // a comma list (items with blanks in double quotes)
  crVariantName,  // "<product>_##_<variant>" or a name
  crFlow,         // a flow coefficient
  crCorrection    // a correction factor, NULL for 1
};

using TRuleOf = std::function<TCopyRule(const std::string& Column)>;

constexpr std::string_view VariantMark = "_##_";

std::string WithSuffix(const std::string& Name, const std::string& Suffix)
{
  return Trim(Name).empty() ? Name : Name + Suffix;
}

std::string CopyName(const std::string& Value, TCopyRule Rule, const std::string& Suffix)
{
  switch (Rule) {
    case crNameList:
    case crCommaList: {
      // Split and joined as the readers split them, so quoting survives.
      auto Items = CreateStringList(false, ';', dupAccept);
      if (Rule == crNameList)
        Items->SetDelimitedText(Value);
      else
        Items->SetCommaText(Value);
      for (int I = 0; I < Items->Count(); ++I)
        Items->SetStrings(I, WithSuffix((*Items)[I], Suffix));
      return Rule == crNameList ? Items->DelimitedText() : Items->CommaText();
    }
    case crVariantName: {
      const std::size_t Mark = std::min(Value.find(VariantMark), Value.size());
      if (Trim(std::string_view(Value).substr(0, Mark)).empty())
        return Value;
      return Value.substr(0, Mark) + Suffix + Value.substr(Mark);
    }
    default: return WithSuffix(Value, Suffix);
  }
}

// The SQL function generated_name(value, rule, suffix): the name of value in the copy suffix stands
// for. NULL stays NULL.
void GeneratedName(sqlite3_context* Context, int, sqlite3_value** Args)
{
  if (sqlite3_value_type(Args[0]) == SQLITE_NULL) {
    sqlite3_result_null(Context);
    return;
  }
  const auto Text = [](sqlite3_value* Arg) {
    const unsigned char* Chars = sqlite3_value_text(Arg);
    return Chars == nullptr ? std::string()
                            : std::string(reinterpret_cast<const char*>(Chars), sqlite3_value_bytes(Arg));
  };
  try {
    const std::string Name = CopyName(Text(Args[0]), static_cast<TCopyRule>(sqlite3_value_int(Args[1])), Text(Args[2]));
    sqlite3_result_text(Context, Name.data(), static_cast<int>(Name.size()), SQLITE_TRANSIENT);
  } catch (const std::exception& E) {
    sqlite3_result_error(Context, E.what(), -1);
  }
}

void CheckScale(int Scale)
{
  if (Scale < 1)
    throw ECatalogueGeneratorError("The scale must be 1 or more, not " + IntToStr(Scale));
}

// A factor between 0.8 and 1.2 from the engine's raw output, which the standard fixes for every
// platform (the distributions it leaves open).
double Factor(std::mt19937& AEngine) { return 0.8 + 0.4 * static_cast<double>(AEngine() % 1000001u) / 1000000.0; }

std::vector<std::string> ColumnNames(TSQLiteDatabase& ADb, const std::string& ATable)
{
  TSQLiteStatement Select(ADb.Handle(), "select * from " + QuoteIdentifier(ATable) + " limit 0");
  std::vector<std::string> Names;
  for (int I = 0; I < Select.ColumnCount(); ++I)
    Names.push_back(Select.ColumnName(I));
  return Names;
}

std::vector<std::string> AllTables(TSQLiteDatabase& ADb)
{
  TSQLiteStatement Select(
    ADb.Handle(), "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name");
  std::vector<std::string> Names;
  while (Select.Step())
    Names.emplace_back(Select.ColumnText(0));
  return Names;
}

bool HasTable(TSQLiteDatabase& ADb, const std::string& ATable)
{
  TSQLiteStatement Exists(ADb.Handle(), "select 1 from sqlite_master where type = 'table' and name = ?1");
  Exists.BindText(1, ATable);
  return Exists.Step();
}

// One database opened for scaling: every table given to Copy grows by Scale - 1 copies of its rows,
// and the file changes only when Commit is reached.
class TScaledDatabase
{
public:
  TScaledDatabase(const std::string& File, int Scale, std::uint32_t Seed, const TScalingProgress& Progress)
    : FScale(Scale), FEngine(Seed), FDb(Open(File, Scale)), FTransaction(FDb), FProgress(Progress)
  {
    const int Rc = sqlite3_create_function_v2(FDb.Handle(), "generated_name", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                              nullptr, &GeneratedName, nullptr, nullptr, nullptr);
    if (Rc != SQLITE_OK)
      throw ECatalogueGeneratorError("The generator's SQL function cannot be made: " + std::string(sqlite3_errstr(Rc)));
  }

  TSQLiteDatabase& Db() { return FDb; }

  // The tables that Copy will be given, for the rows the progress counts to.
  void Expect(const std::vector<std::string>& Tables)
  {
    for (const std::string& Table : Tables)
      if (HasTable(FDb, Table))
        FToMake += SourceRows(Table) * (FScale - 1);
  }

  void Copy(const std::string& Table, const TRuleOf& RuleOf)
  {
    // Said here, as the engine would only say "no such table".
    if (!HasTable(FDb, Table))
      throw ECatalogueGeneratorError("There is no table \"" + Table + "\"");
    const std::string Quoted = QuoteIdentifier(Table);
    const std::int64_t Rows = SourceRows(Table);
    if (Rows == 0)
      return;
    const std::vector<std::string> Columns = ColumnNames(FDb, Table);
    for (int Copy = 2; Copy <= FScale; ++Copy) {
      // A literal of digits and "#" alone.
      const std::string Suffix = "' #" + IntToStr(Copy) + "'";
      const std::string Factored = FloatToStr(Factor(FEngine));
      std::string Targets;
      std::string Values;
      for (const std::string& Column : Columns) {
        const std::string Name = QuoteIdentifier(Column);
        std::string Value = Name;
        switch (const TCopyRule Rule = RuleOf(Column)) {
          case crKeep: break;
          case crFlow: Value = Name + " * " + Factored; break;
          case crCorrection: Value = "coalesce(" + Name + ", 1) * " + Factored; break;
          default: Value = "generated_name(" + Name + ", " + IntToStr(Rule) + ", " + Suffix + ")";
        }
        Targets += (Targets.empty() ? "" : ", ") + Name;
        Values += (Values.empty() ? "" : ", ") + Value;
      }
      // Each copy reads the first Rows rows (the source's own) and appends after them.
      FDb.Exec("insert into " + Quoted + " (" + Targets + ") select " + Values + " from " + Quoted +
               " order by rowid limit " + std::to_string(Rows) + ";");
      FMade += Rows;
      if (FProgress)
        FProgress(FMade, FToMake);
    }
  }

  void Commit() { FTransaction.Commit(); }

private:
  static TSQLiteDatabase Open(const std::string& File, int Scale)
  {
    CheckScale(Scale);
    if (!TSQLiteConnectionHandler::DatabaseExists(File))
      throw ECatalogueGeneratorError("There is no file \"" + File + "\"");
    return TSQLiteDatabase(File, SQLITE_OPEN_READWRITE);
  }

  // The rows a table held before any copy, counted once: Copy appends to the table it counts.
  std::int64_t SourceRows(const std::string& Table)
  {
    const auto Known = FSourceRows.find(Table);
    if (Known != FSourceRows.end())
      return Known->second;
    TSQLiteStatement Count(FDb.Handle(), "select count(*) from " + QuoteIdentifier(Table));
    Count.Step();
    return FSourceRows[Table] = Count.ColumnInt64(0);
  }

  int FScale;
  std::mt19937 FEngine;
  TSQLiteDatabase FDb;
  TSQLiteTransaction FTransaction;
  const TScalingProgress& FProgress;
  std::int64_t FMade = 0;
  std::int64_t FToMake = 0;
  std::map<std::string, std::int64_t> FSourceRows;
};

bool IsOneOf(const std::string& Column, std::initializer_list<const char*> Names)
{
  for (const char* Name : Names)
    if (SameText(Column, Name))
      return true;
  return false;
}

// The valve catalogue's tables whose rows are copied.
constexpr TPerformanceDBTable ScaledTables[] = {pdbVOQHouses,         pdbVOQModules,
                                                pdbVOQPredefined,     pdbVOQQuickSelect,
                                                pdbProductLineRefrig, pdbRefrigExceptions,
                                                pdbSVApplications,    pdbSVConnectionDiagrams,
                                                pdbTableDistributor,  pdbTableYUZ,
                                                pdbTableFilters,      pdbTableVOQ,
                                                pdbTableInternalHX,   pdbTableEjector,
                                                pdbTablePiping,       pdbTableConnections,
                                                pdbTableSafetyValve,  pdbTableSightGlass,
                                                pdbTableTXV,          pdbTableValves,
                                                pdbTableWaterValves,  pdbProductFamilySorting};

constexpr const char* CodeNumberColumn = "Code Number";
constexpr const char* CodeNumberTableEnd = "_CodeNumbers";

// The databases of the set the generator scales.
enum class TScaledKind
{
  None,
  Valves,
  Compressors,
  PartsPrograms,
  CodeNumbers
};

TScaledKind KindOf(const std::string& DatabaseName)
{
  if (SameText(DatabaseName, PerformanceDBFileName))
    return TScaledKind::Valves;
  if (SameText(DatabaseName, CCPerformanceDBFileName))
    return TScaledKind::Compressors;
  if (SameText(DatabaseName, "ACDataDB.db3"))
    return TScaledKind::PartsPrograms;
  for (const char* CodeNumbers : {"ELDataDB.db3", "SSDataDB.db3", "GDDataDB.db3"})
    if (SameText(DatabaseName, CodeNumbers))
      return TScaledKind::CodeNumbers;
  return TScaledKind::None;
}

// The tables whose rows every copy repeats.
std::vector<std::string> CopiedTables(TSQLiteDatabase& ADb, TScaledKind AKind)
{
  std::vector<std::string> Tables;
  switch (AKind) {
    case TScaledKind::Valves:
      for (const TPerformanceDBTable Table : ScaledTables)
        Tables.emplace_back(TableName(Table));
      break;
    case TScaledKind::Compressors: Tables = {"Compressors", "CondensingUnits"}; break;
    case TScaledKind::PartsPrograms: Tables = AllTables(ADb); break;
    case TScaledKind::CodeNumbers:
      for (const std::string& Table : AllTables(ADb))
        if (EndsText(CodeNumberTableEnd, Table))
          Tables.push_back(Table);
      break;
    case TScaledKind::None: break;
  }
  return Tables;
}

// A copied row takes, besides the text of its values, a record header, a cell pointer, its rowid and
// the longer names of its copy: about this many bytes.
constexpr double RowOverhead = 16;
// Pages filled by appended rows take this many times the bytes of the rows they hold, with room to
// spare: on the sample set the estimate is 1.3 to 1.6 times the growth measured.
constexpr double PageSpace = 1.5;

}  // namespace

void ScalePerformanceDB(const std::string& File, int Scale, std::uint32_t Seed, const TScalingProgress& Progress)
{
  TScaledDatabase Target(File, Scale, Seed, Progress);
  const std::vector<std::string> Tables = CopiedTables(Target.Db(), TScaledKind::Valves);
  Target.Expect(Tables);
  for (const std::string& Table : Tables)
    Target.Copy(Table, [Table](const std::string& Column) {
      // The station products keep their families, which the catalogue looks their houses up by.
      if ((Table == TableName(pdbTableVOQ) || Table == TableName(pdbVOQModules)) && SameText(Column, "ProductFamily"))
        return crKeep;
      if (IsOneOf(Column, {"ProductId", "ProductFamily", "FamilyName", "HouseName", "CodeNumber", "SafetyValve",
                           "ChangeoverValve", "M1Fixed", "M2Fixed", "M3Fixed", "M4Fixed", "M5Fixed", "M6Fixed"}))
        return crName;
      return IsOneOf(Column, {"Kv100", "Kv_100_gas", "Kv_100_liq"}) ? crFlow : crKeep;
    });
  Target.Commit();
}

void ScaleCCPerformanceDB(const std::string& File, int Scale, std::uint32_t Seed, const TScalingProgress& Progress)
{
  TScaledDatabase Target(File, Scale, Seed, Progress);
  const std::vector<std::string> Tables = CopiedTables(Target.Db(), TScaledKind::Compressors);
  Target.Expect(Tables);
  for (const std::string& Table : Tables)
    Target.Copy(Table, [](const std::string& Column) {
      // A condensing unit names its compressor by the compressor's product ID.
      if (IsOneOf(Column, {"Model_Number", "Descriptive_text", "CompressorModel"}))
        return crName;
      if (SameText(Column, "CodeNumbers"))
        return crCommaList;
      // Temperatures (discharge, intermediate) stay; the size shows in the other four.
      return IsOneOf(Column, {"A_corr", "M_corr", "P_corr", "Q_corr"}) ? crCorrection : crKeep;
    });
  Target.Commit();
}

void ScalePartsProgramDB(const std::string& File, int Scale, const TScalingProgress& Progress)
{
  TScaledDatabase Target(File, Scale, 0, Progress);
  const std::vector<std::string> Tables = CopiedTables(Target.Db(), TScaledKind::PartsPrograms);
  Target.Expect(Tables);
  for (const std::string& Table : Tables)
    Target.Copy(Table, [](const std::string& Column) {
      if (SameText(Column, "_ProductID_"))
        return crNameList;
      return SameText(Column, CodeNumberColumn) ? crName : crKeep;
    });
  Target.Commit();
}

void ScaleCodeNumberDB(const std::string& File, int Scale, const TScalingProgress& Progress)
{
  TScaledDatabase Target(File, Scale, 0, Progress);
  const std::vector<std::string> Tables = CopiedTables(Target.Db(), TScaledKind::CodeNumbers);
  Target.Expect(Tables);
  for (const std::string& Table : Tables)
    Target.Copy(Table,
                [](const std::string& Column) { return SameText(Column, CodeNumberColumn) ? crName : crVariantName; });
  Target.Commit();
}

bool ScalesCatalogueDatabase(const std::string& Name) { return KindOf(Name) != TScaledKind::None; }

bool ScaleCatalogueDatabase(const std::string& File, const std::string& Name, int Scale, std::uint32_t Seed,
                            const TScalingProgress& Progress)
{
  // Also for a database the generator leaves as it is.
  CheckScale(Scale);
  switch (KindOf(Name)) {
    case TScaledKind::Valves: ScalePerformanceDB(File, Scale, Seed, Progress); return true;
    case TScaledKind::Compressors: ScaleCCPerformanceDB(File, Scale, Seed, Progress); return true;
    case TScaledKind::PartsPrograms: ScalePartsProgramDB(File, Scale, Progress); return true;
    case TScaledKind::CodeNumbers: ScaleCodeNumberDB(File, Scale, Progress); return true;
    case TScaledKind::None: break;
  }
  return false;
}

double ScaledDatabaseBytes(const std::string& File, double Size, const std::string& Name, int Scale)
{
  const TScaledKind Kind = KindOf(Name);
  if (Kind == TScaledKind::None || Scale <= 1)
    return Size;
  try {
    TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
    double RowBytes = 0;
    for (const std::string& Table : CopiedTables(Db, Kind)) {
      if (!HasTable(Db, Table))
        continue;
      std::string Sum;
      for (const std::string& Column : ColumnNames(Db, Table))
        Sum += "coalesce(length(" + QuoteIdentifier(Column) + "), 0) + 1 + ";
      TSQLiteStatement Select(Db.Handle(), "select count(*), total(" + Sum + "0) from " + QuoteIdentifier(Table));
      Select.Step();
      RowBytes += Select.ColumnDouble(1) + RowOverhead * static_cast<double>(Select.ColumnInt64(0));
    }
    return Size + (Scale - 1) * PageSpace * RowBytes;
  } catch (const ESQLiteError&) {
    // Scaling the database reports what is wrong with it; until then each copy counts as the whole file.
    return Size * Scale;
  }
}

}  // namespace trellisor
