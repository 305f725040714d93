/*
 * Checks the SQL script that creates the product database, first as text and then on a real SQLite
 * engine. Script and CreateStatement turn the generated lines into vectors that can be compared
 * whole with a golden file or with the wording for one table. The column tests cover the fixed
 * columns and those that depend on the refrigerant list and the number of motive points. The
 * parameterised test at the end runs the script and reads the columns back from the engine, so
 * text and schema description are checked against each other.
 */
#include "productdb/database/PerformanceDBSchema.h"

#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

namespace {

TStringList Names(std::initializer_list<const char*> AItems)
{
  TStringList List;
  for (const char* Item : AItems)
    List.Add(Item);
  return List;
}

// A vector of strings lets a failed EXPECT_EQ print the lines of both sides.
std::vector<std::string> Lines(const TStringList& AList) { return {AList.begin(), AList.end()}; }

std::vector<std::string> Script(const TStringList& ARefrigerants, int APoints)
{
  TStringList Script;
  AddPerformanceDBScript(Script, ARefrigerants, APoints);
  return Lines(Script);
}

// The CREATE TABLE statement of one table: from its opening line to the line that closes it.
std::vector<std::string> CreateStatement(const std::vector<std::string>& AScript, const std::string& ATable)
{
  // The whole line has to match, so a table whose name merely begins with ATable is not picked up.
  // An unknown table gives an empty result.
  const std::string Opening = "CREATE TABLE [main].[" + ATable + "] (";
  std::vector<std::string> Result;
  bool Inside = false;
  for (const std::string& Line : AScript) {
    if (Line == Opening)
      Inside = true;
    if (!Inside)
      continue;
    Result.push_back(Line);
    // The size test keeps Size - 2 from wrapping around on short lines. The closing line is
    // already in Result at this point, so the last column is part of the statement.
    if (Line.size() >= 2 && Line.compare(Line.size() - 2, 2, ");") == 0)
      break;
  }
  return Result;
}

TEST(PerformanceDBSchema, ScriptEqualsTheGoldenText)
{
  TStringList Golden;
  Golden.LoadFromFile(std::string(TEST_DATA_DIR) + "PerformanceDBScript_R134a_R1234zeE_3points.sql");
  EXPECT_EQ(Script(Names({"R134a", "R1234ze(E)"}), 3), Lines(Golden));
}

TEST(PerformanceDBSchema, ThirtyTwoTablesInReadingAndScriptOrder)
{
  EXPECT_EQ(TableName(pdbNorveltLanguages), "NorveltLanguages");
  EXPECT_EQ(TableName(pdbTableSafetyValve), "TableSafetyValve");
  EXPECT_EQ(TableName(pdbConnectionFamilies), "ConnectionFamilies");

  const auto& Order = ScriptTableOrder();
  EXPECT_EQ(Order[15], pdbSVConnectionDiagrams);
  EXPECT_EQ(Order[16], pdbTableSafetyValve);
  EXPECT_EQ(Order[17], pdbTableDistributor);
  EXPECT_EQ(Order[24], pdbTableConnections);
  EXPECT_EQ(Order[25], pdbTableSightGlass);
  // Indexed by enum value. A table left out of the order stays false and makes the count fall
  // short.
  std::vector<bool> Seen(PerformanceDBTableCount, false);
  for (const TPerformanceDBTable Table : Order)
    Seen[Table] = true;
  EXPECT_EQ(std::count(Seen.begin(), Seen.end(), true), PerformanceDBTableCount);
}

TEST(PerformanceDBSchema, FixedColumnCountsOfTheVariableTables)
{
  EXPECT_EQ(SchemaTable(pdbProductLineRefrig).FixedColumns.size(), std::size_t(ProductLineRefrigFixedColumnCount));
  EXPECT_EQ(SchemaTable(pdbTableEjector).FixedColumns.size(), std::size_t(EjectorFixedColumnCount));
  EXPECT_EQ(SchemaTable(pdbProductLineRefrig).FixedColumns[6].Name, "Discharge");
  EXPECT_EQ(SchemaTable(pdbTableEjector).FixedColumns.back().Name, "env_mot_Psat_max");
}

TEST(PerformanceDBSchema, TableColumnsAddTheCatalogueDependentColumns)
{
  const TStringList Refrigerants = Names({"R744", "R1234ze(E)"});
  const auto Usage = TableColumns(pdbProductLineRefrig, Refrigerants, 0);
  // 27 fixed columns plus one per refrigerant gives 29, so the refrigerants sit at 27 and 28 in
  // the order of the list.
  ASSERT_EQ(Usage.size(), 29u);
  EXPECT_EQ(Usage[27], (TSchemaColumn{"R744", sctInteger}));
  EXPECT_EQ(Usage[28], (TSchemaColumn{"R1234ze(E)", sctInteger}));

  const auto Ejector = TableColumns(pdbTableEjector, Refrigerants, 2);
  // 30 fixed columns plus two for each of the 2 points gives 34.
  ASSERT_EQ(Ejector.size(), 34u);
  EXPECT_EQ(Ejector[30], (TSchemaColumn{"env_m_P1", sctReal}));
  EXPECT_EQ(Ejector[33], (TSchemaColumn{"env_m_T2", sctReal}));

  // Tables without such columns ignore both arguments.
  EXPECT_EQ(TableColumns(pdbTXVRNumber, Refrigerants, 5).size(), 2u);
}

TEST(PerformanceDBSchema, NoRefrigerantsOrNoPointsCloseAfterTheLastFixedColumn)
{
  const auto Script0 = Script(TStringList(), 0);
  const auto Usage = CreateStatement(Script0, "ProductLineRefrig");
  // The opening line plus 27 columns. With nothing appended, the last fixed column has to carry
  // the closing bracket instead of a comma.
  ASSERT_EQ(Usage.size(), 28u);
  EXPECT_EQ(Usage.back(), "  [Economizer] INTEGER);");
  const auto Ejector = CreateStatement(Script0, "TableEjector");
  ASSERT_EQ(Ejector.size(), 31u);
  EXPECT_EQ(Ejector.back(), "  [env_mot_Psat_max] REAL);");
}

TEST(PerformanceDBSchema, MotivePointsOfAColumnCount)
{
  const struct
  {
    // Two columns make one point after the 30 fixed ones, and an odd column is dropped: 33 gives
    // (33 - 30) / 2 = 1, 36 gives 3. Counts up to 30 give 0.
    int Columns, Points;
  } Cases[] = {{0, 0}, {29, 0}, {30, 0}, {31, 0}, {32, 1}, {33, 1}, {36, 3}};
  for (const auto& Case : Cases)
    EXPECT_EQ(MotivePointsOfColumnCount(Case.Columns), Case.Points) << Case.Columns;
}

TEST(PerformanceDBSchema, RefrigerantNamesThatCannotBeColumnsAreRefused)
{
  const struct
  {
    const char* Name;
    const char* Reason;
  } Refused[] = {
    {"R134a]; drop table [Refrigerants", "letters, digits"},
    {"R 404A", "letters, digits"},
    {"R404A\"", "letters, digits"},
    {"R-12;", "letters, digits"},
    {"R\xC3\xA9", "letters, digits"},
    {"", "without designation"},
    {"Commercial", "already has a column"},
    {"economizer", "already has a column"},
  };
  for (const auto& Case : Refused) {
    SCOPED_TRACE(Case.Name);
    TStringList Lines;
    try {
      // The refused name comes second, after a good one, so an empty list afterwards shows that
      // the names are checked before the first line is written.
      AddPerformanceDBScript(Lines, Names({"R744", Case.Name}), 1);
      ADD_FAILURE() << "accepted";
    } catch (const EPerformanceDBSchemaError& E) {
      EXPECT_NE(std::string(E.what()).find(Case.Reason), std::string::npos) << E.what();
    }
    EXPECT_EQ(Lines.Count(), 0);
  }
  // The names differ in letter case alone, which SQLite treats as the same column. The temporary
  // list lives until the call has returned.
  EXPECT_THROW(AddPerformanceDBScript(*std::make_unique<TStringList>(), Names({"R134a", "r134A"}), 1),
               EPerformanceDBSchemaError);
  EXPECT_THROW(TableColumns(pdbTableEjector, TStringList(), -1), EPerformanceDBSchemaError);
  EXPECT_NO_THROW(CheckRefrigerantColumnNames(Names({"R1234ze(E)", "R-600a", "R513A", "RE170.1"})));
}

class PerformanceDBSchemaDatabase : public ::testing::TestWithParam<std::string>
{
};

// The script runs on the engine as one batch and creates the 32 tables with the declared columns,
// plain and with a key.
TEST_P(PerformanceDBSchemaDatabase, ScriptCreatesEveryTable)
{
  TTempFolder Folder;
  const std::string File = Folder.File("PerformanceDB.db3");
  const TStringList Refrigerants = Names({"R134a", "R1234ze(E)"});
  // Both passes open the same path. The second has neither refrigerants nor points, so a column
  // surviving from the first would show up in the comparison.
  for (const int Points : {3, 0}) {
    SCOPED_TRACE(Points);
    TSQLiteConnectionHandler Handler(File, true, GetParam());
    ASSERT_TRUE(Handler.Initialized());
    AddPerformanceDBScript(Handler.SQL(), Points == 0 ? TStringList() : Refrigerants, Points);
    Handler.ExecSQL();

    Handler.SetSQLText("select count(*) as N from sqlite_master where type = 'table';");
    ASSERT_TRUE(Handler.OpenQuery());
    EXPECT_EQ(Handler.IntField("N", -1), PerformanceDBTableCount);

    for (int I = 0; I < PerformanceDBTableCount; ++I) {
      const auto Table = static_cast<TPerformanceDBTable>(I);
      SCOPED_TRACE(std::string(TableName(Table)));
      const auto Expected = TableColumns(Table, Points == 0 ? TStringList() : Refrigerants, Points);
      Handler.SetSQLText("select name, type from pragma_table_info('" + std::string(TableName(Table)) + "');");
      ASSERT_TRUE(Handler.OpenQuery());
      std::vector<TSchemaColumn> Actual;
      for (; Handler.HasData(); Handler.NextData()) {
        const std::string Type = Handler.TextField("type", "");
        // Anything other than INTEGER or REAL is taken as text here; the check of the type name
        // below then fails for a type that is not the text type either.
        const TSQLColumnType ColumnType = Type == "INTEGER" ? sctInteger : Type == "REAL" ? sctReal : sctText;
        Actual.push_back({Handler.TextField("name", ""), ColumnType});
        EXPECT_EQ(Type, SQLColumnTypeName(ColumnType));
      }
      // Compares names, types and column order at once.
      EXPECT_EQ(Actual, Expected);
    }
  }
}

// The generator supplies readable test names, since GoogleTest accepts just letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Keys, PerformanceDBSchemaDatabase, ::testing::Values(std::string(), std::string("k3y")),
                         [](const auto& Info) {
                           return Info.param.empty() ? std::string("Plain") : std::string("Keyed");
                         });

}  // namespace

}  // namespace trellisor
