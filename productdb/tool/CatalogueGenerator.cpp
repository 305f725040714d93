#include "CatalogueGenerator.h"

#include "foundation/SQLiteConnectionHandler.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/PerformanceDBSchema.h"

#include <random>
#include <vector>

namespace
{

// The tables whose rows are copied.
constexpr TPerformanceDBTable ScaledTables[] = {
  pdbVOQHouses,        pdbVOQModules,      pdbVOQPredefined,  pdbVOQQuickSelect,      pdbProductLineRefrig,
  pdbRefrigExceptions, pdbSVApplications,  pdbSVConnectionDiagrams, pdbTableDistributor, pdbTableYUZ,
  pdbTableFilters,     pdbTableVOQ,        pdbTableInternalHX, pdbTableEjector,       pdbTablePiping,
  pdbTableConnections, pdbTableSafetyValve, pdbTableSightGlass, pdbTableTXV,          pdbTableValves,
  pdbTableWaterValves, pdbProductFamilySorting};

// The text columns that name a product, a family, a house or a station, and those that refer to one.
// The station products keep their families, which the catalogue looks their houses up by.
bool IsIdentity(TPerformanceDBTable ATable, const std::string& Column)
{
  if ((ATable == pdbTableVOQ || ATable == pdbVOQModules) && SameText(Column, "ProductFamily"))
    return false;
  for (const char* Name : {"ProductId", "ProductFamily", "FamilyName", "HouseName", "CodeNumber", "SafetyValve",
                           "ChangeoverValve", "M1Fixed", "M2Fixed", "M3Fixed", "M4Fixed", "M5Fixed", "M6Fixed"})
    if (SameText(Column, Name))
      return true;
  return false;
}

bool IsFlowCoefficient(const std::string& Column)
{
  for (const char* Name : {"Kv100", "Kv_100_gas", "Kv_100_liq"})
    if (SameText(Column, Name))
      return true;
  return false;
}

std::vector<std::string> ColumnNames(TSQLiteDatabase& ADb, const std::string& ATable)
{
  TSQLiteStatement Select(ADb.Handle(), "select * from " + QuoteIdentifier(ATable) + " limit 0");
  std::vector<std::string> Names;
  for (int I = 0; I < Select.ColumnCount(); ++I)
    Names.push_back(Select.ColumnName(I));
  return Names;
}

// A factor between 0.8 and 1.2 from the engine's raw output, which the standard fixes for every
// platform (the distributions it leaves open).
double Factor(std::mt19937& AEngine)
{
  return 0.8 + 0.4 * static_cast<double>(AEngine() % 1000001u) / 1000000.0;
}

} // namespace

void ScalePerformanceDB(const std::string& File, int Scale, std::uint32_t Seed)
{
  if (Scale < 1)
    throw ECatalogueGeneratorError("The scale must be 1 or more, not " + IntToStr(Scale));
  if (!TSQLiteConnectionHandler::DatabaseExists(File))
    throw ECatalogueGeneratorError("There is no file \"" + File + "\"");
  std::mt19937 Engine(Seed);
  TSQLiteDatabase Db(File, SQLITE_OPEN_READWRITE);
  TSQLiteTransaction Transaction(Db);
  for (const TPerformanceDBTable Table : ScaledTables)
  {
    const std::string Name(TableName(Table));
    const std::vector<std::string> Columns = ColumnNames(Db, Name);
    TSQLiteStatement Count(Db.Handle(), "select count(*) from " + QuoteIdentifier(Name));
    Count.Step();
    const std::int64_t Rows = Count.ColumnInt64(0);
    for (int Copy = 2; Copy <= Scale && Rows > 0; ++Copy)
    {
      const std::string Suffix = " #" + IntToStr(Copy);
      const std::string Factored = FloatToStr(Factor(Engine));
      std::string Targets;
      std::string Values;
      for (const std::string& Column : Columns)
      {
        const std::string Quoted = QuoteIdentifier(Column);
        std::string Value = Quoted;
        if (IsIdentity(Table, Column))
          Value = "case when trim(coalesce(" + Quoted + ", '')) = '' then " + Quoted + " else " + Quoted + " || '" +
                  Suffix + "' end";
        else if (IsFlowCoefficient(Column))
          Value = Quoted + " * " + Factored;
        Targets += (Targets.empty() ? "" : ", ") + Quoted;
        Values += (Values.empty() ? "" : ", ") + Value;
      }
      // Each copy reads the first Rows rows (the source's own) and appends after them.
      Db.Exec("insert into " + QuoteIdentifier(Name) + " (" + Targets + ") select " + Values + " from " +
              QuoteIdentifier(Name) + " order by rowid limit " + std::to_string(Rows) + ";");
    }
  }
  Transaction.Commit();
}
