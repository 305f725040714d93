/*
 * Round trips a performance catalogue through SQLite: a catalogue is filled in memory, from the
 * fixture database or by rows handed to the record handler, then written to a file in a temporary
 * folder. The file is checked directly with SQL, which shows what was stored, and in most tests it
 * is also loaded into a fresh catalogue, which shows what the loader makes of it. Writing and
 * reloading use separate catalogues, so a reloaded value can come only from the file. The last
 * test covers catalogues the writer must refuse.
 */
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include "productdb/tests/PerformanceDBFixture.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/NumberText.h"
#include "platform/tests/TempFolder.h"
#include "productdb/database/RecordHandler.h"
#include "valves/passive/Filter.h"
#include "valves/regulating/ZJValve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace trellisor {

namespace {
// The rows go into the test's catalogue, which the checks read.
TRecordHandler Handler(TPerformanceDB& ACatalogue) { return TRecordHandler(ACatalogue); }

// The ASSERT needs a function returning void, and it leaves only this helper: after a failed write
// the calling test runs on and its own checks fail too.
void Create(TPerformanceDB& ACatalogue, const std::string& File)
{
  TPerformanceDBSQLiteLoader Creator;
  ASSERT_TRUE(Creator.CreatePerformanceDB(ACatalogue, File));
}

// The rows of a table as text, NULLs marked, in stored order.
std::string TableText(const std::string& File, const std::string& Table)
{
  // Opened read-only, SQLite reports a missing file as an error instead of creating an empty
  // database.
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  // There is no "order by", so two files holding the same rows in a different order compare as
  // different.
  TSQLiteStatement Select(Db.Handle(), "select * from " + QuoteIdentifier(Table));
  std::string Text;
  while (Select.Step()) {
    // The type is tested before the text is taken, which keeps NULL apart from an empty text: a
    // row of NULL and 5 gives "<null>|5|", one of an empty text and 5 gives "|5|".
    for (int C = 0; C < Select.ColumnCount(); ++C)
      Text += (Select.ColumnType(C) == SQLITE_NULL ? std::string("<null>") : std::string(Select.ColumnText(C))) + "|";
    Text += "\n";
  }
  return Text;
}

// One value of the first row where Where holds.
std::string Cell(const std::string& File, const std::string& Sql)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  TSQLiteStatement Select(Db.Handle(), Sql);
  // Three outcomes stay distinct for the caller: no matching row, a NULL and a value. Numbers
  // arrive as SQLite's own text, so a real 150 reads "150.0" while a count reads "30".
  if (!Select.Step())
    return "<no row>";
  return Select.ColumnType(0) == SQLITE_NULL ? "<null>" : std::string(Select.ColumnText(0));
}

// Throws instead of returning nothing, so a product lost on the way ends the test with its ID in
// the message. Callers cast the result by reference, which throws as well when the product came
// back as another class.
TACComponent& Product(const TPerformanceDB& ACatalogue, const std::string& ProductID)
{
  const TACProductList& All = ACatalogue.AllComponents();
  const int Index = All.IndexOfProductID(ProductID);
  if (Index < 0)
    throw std::runtime_error("no product " + ProductID);
  return All.Items(Index);
}

}  // namespace

TEST(PerformanceDBSQLiteCreator, ALoadedCatalogueWrittenAndLoadedAgainIsTheSame)
{
  TTempFolder Folder;
  const std::string Source = Folder.File("Source.db3");
  const std::string First = Folder.File("First.db3");
  const std::string Second = Folder.File("Second.db3");
  BuildFixture(Source);

  // Declared outside the blocks because the stored bytes must outlive the catalogue they were
  // taken from.
  std::map<std::string, std::vector<std::uint8_t>> Original;
  {
    TFreshCatalogue Catalogue;
    LoadLinked(*Catalogue, Source);
    Original = ProductsStored(*Catalogue);
    Create(*Catalogue, First);
  }
  {
    TFreshCatalogue Catalogue;
    LoadLinked(*Catalogue, First);
    const auto Reloaded = ProductsStored(*Catalogue);
    // The loop below looks only for the original products; the equal size is what rules out
    // additional ones.
    EXPECT_EQ(Reloaded.size(), Original.size());
    for (const auto& [ProductID, Stored] : Original)
      EXPECT_TRUE(Reloaded.count(ProductID) && Reloaded.at(ProductID) == Stored) << ProductID << " changed";
    // The second file is written from the reloaded catalogue, not from the first one, so it
    // carries whatever the first write and load changed.
    Create(*Catalogue, Second);
  }
  // Written once more, the file is the same table by table: nothing drifts from write to write, and
  // since every side table is written from the catalogue, the reloaded catalogue's side tables are
  // those of the first file. (Against the source the tables differ only where the load normalizes: trimmed
  // texts, flags and usages read as 1 or 2, NULL numbers as 0, usages in family order.)
  for (int I = 0; I < PerformanceDBTableCount; ++I) {
    const std::string Table(TableName(static_cast<TPerformanceDBTable>(I)));
    EXPECT_EQ(TableText(First, Table), TableText(Second, Table)) << Table;
  }
  // Every product row comes back, and no expander is written as a product of its own.
  const std::map<std::string, int> Rows = FixtureTableRows();
  // Comparing the two files cannot reveal a row lost before the first one was written, since both
  // would lack it. The counts are therefore held against the fixture's own.
  for (const char* Table : {"TableValves", "TableFilters", "TablePiping", "TableEjector", "TableSafetyValve",
                            "TableVOQ", "ProductLineRefrig", "SVApplications", "RefrigExceptions"})
    EXPECT_EQ(Cell(First, std::string("select count(*) from ") + Table), IntToStr(Rows.at(Table))) << Table;
  // The default tables hold every column code of the selection defaults.
  EXPECT_EQ(Cell(First, "select count(*) from Default_velocities_US"), "30");
  // SQLite reports 0 for a database whose user_version was never set.
  EXPECT_EQ(Cell(First, "pragma user_version"), "0");
}

TEST(PerformanceDBSQLiteCreator, FilterAndDrierValuesKeepTheirColumns)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Filters.db3");
  {
    TFreshCatalogue Catalogue;
    AddFilterAndDrier(*Catalogue);
    Create(*Catalogue, File);
  }
  // In the file, by column name.
  EXPECT_EQ(Cell(File, "select Mesh from TableFilters where ProductId = 'Sift 16'"), "150.0");
  // The sieve has no DP0, which is stored as NULL and comes back as 0 in the last check of this
  // test.
  EXPECT_EQ(Cell(File, "select DP0 from TableFilters where ProductId = 'Sift 16'"), "<null>");
  // Joining with || gives NULL as soon as one part is NULL, so a single missing value turns the
  // whole cell into "<null>".
  EXPECT_EQ(Cell(File, "select k1 || ' ' || k2 from TableFilters where ProductId = 'Dry 16'"), "41.0 1700.0");
  EXPECT_EQ(Cell(File, "select DPMin || ' ' || DP100 from TableFilters where ProductId = 'Dry 16'"), "0.022 0.33");

  TFreshCatalogue Catalogue;
  LoadLinked(*Catalogue, File);
  const auto& Drier = dynamic_cast<const TFilterDrier&>(Product(*Catalogue, "Dry 16"));
  EXPECT_EQ(Drier.k1(), 41);
  EXPECT_EQ(Drier.k2(), 1700);
  // The three pressure drops differ, so swapped columns would show. The comparison is exact: each
  // decimal must survive writing and loading as the same double.
  EXPECT_EQ(Drier.DP_0(), 0.011);
  EXPECT_EQ(Drier.DP_minDB(), 0.022);
  EXPECT_EQ(Drier.DP_100(), 0.33);
  EXPECT_EQ(Drier.CoreWeight(), 0.2);
  const auto& Filter = dynamic_cast<const TFilter&>(Product(*Catalogue, "Sift 16"));
  EXPECT_EQ(Filter.Mesh(), 150);
  EXPECT_EQ(Filter.Kv_100(), 12);
  EXPECT_EQ(Filter.DP_0(), 0);
}

TEST(PerformanceDBSQLiteCreator, AbsentLimitsAndEmptyTextsAreNull)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Limits.db3");
  {
    TFreshCatalogue Catalogue;
    TValveRow Open;
    Open.StdFields = {"Free 10", "", "1000", "", ""};
    // The read defaults: no limit.
    Open.ValveLimits = {0, 1000, 1000, -273.15};
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Open), rhTaken);
    TValveRow Limited;
    Limited.StdFields = {"Held 10", "Held", "1000", "", ""};
    // The last three values end up in MaxP, MaxT and MinT. 998.9 and -272.1 lie close to the
    // defaults 1000 and -273.15, so a limit that is merely near "no limit" must still be written.
    Limited.ValveLimits = {0, 998.9, 120, -272.1};
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Limited), rhTaken);
    Create(*Catalogue, File);
  }
  // Each column has its own coalesce, as one NULL would otherwise swallow the joined text. Each
  // "n" stands for one NULL column, and a stored value would appear in its place.
  EXPECT_EQ(Cell(File, "select coalesce(MaxP, 'n') || coalesce(MaxT, 'n') || coalesce(MinT, 'n') || "
                       "coalesce(ProductFamily, 'n') from TableValves where ProductId = 'Free 10'"),
            "nnnn");
  EXPECT_EQ(Cell(File, "select MaxP || ' ' || MaxT || ' ' || MinT from TableValves where ProductId = 'Held 10'"),
            "998.9 120.0 -272.1");
  // No sight glass: the table is made and left empty.
  EXPECT_EQ(Cell(File, "select count(*) from TableSightGlass"), "0");

  TFreshCatalogue Catalogue;
  LoadLinked(*Catalogue, File);
  const auto& Free = dynamic_cast<const TBasicValve&>(Product(*Catalogue, "Free 10"));
  // The NULLs turn back into the defaults the row started with, so leaving them out of the file
  // loses nothing.
  EXPECT_EQ(Free.MaxOperatingTemp(), 1000.0);
  EXPECT_EQ(Free.MinOperatingTemp(), -273.15);
  EXPECT_EQ(Free.ProductFamily(), "");
}

TEST(PerformanceDBSQLiteCreator, RegulatorsKeepTheirOffsetsAndSetpoints)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Regulator.db3");
  {
    TFreshCatalogue Catalogue;
    TValveRow Row;
    Row.StdFields = {"Hold 20", "Hold", "0302", "", ""};
    // The fourth and fifth values are the offsets: 0.4 and 2.5 are stored in DPMin and DP100 and
    // come back as OffsetMin and OffsetMax.
    Row.ValveParam = {0.2, 4, 0.1, 0.4, 2.5};
    Row.DefaultOffset = 0.7;
    Row.MinSet = 1.5;
    Row.MaxSet = 12;
    Row.PressureControl = cpcOutlet;
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddValve(Row), rhTaken);
    Create(*Catalogue, File);
  }
  // No "where" is needed with a single valve in the table. The 1 is the stored form of cpcOutlet,
  // and the final "n" shows that AllowPODisc, which this row never sets, is NULL.
  EXPECT_EQ(Cell(File, "select DPMin || ' ' || DP100 || ' ' || DefaultOffset || ' ' || MinSet || ' ' || MaxSet || "
                       "' ' || PressureControl || ' ' || coalesce(AllowPODisc, 'n') from TableValves"),
            "0.4 2.5 0.7 1.5 12.0 1 n");
  TFreshCatalogue Catalogue;
  LoadLinked(*Catalogue, File);
  const auto& Regulator = dynamic_cast<const TZJValve&>(Product(*Catalogue, "Hold 20"));
  EXPECT_EQ(Regulator.OffsetMin(), 0.4);
  EXPECT_EQ(Regulator.OffsetMax(), 2.5);
  EXPECT_EQ(Regulator.MaxSetpoint(), 12);
  EXPECT_EQ(Regulator.PressureControl(), cpcOutlet);
}

TEST(PerformanceDBSQLiteCreator, EjectorsAreWrittenInBarAndDegreesWithoutTheClosingPoints)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Ejector.db3");
  {
    TFreshCatalogue Catalogue;
    TEjectorRow Row;
    Row.StdFields = {"Gust 9", "Gust", "4300", "", ""};
    Row.CodeNumber = "7720009";
    Row.StdStaticEnvFields = {20, 45, 0.9, 10, 2, 15, 50, 70};
    TStdFieldEjectorMotiveEnv Motive;
    // Pressure and temperature go into parallel lists, so both must be added in the same turn to
    // stay one motive point.
    for (const auto& [P, T] : {std::pair{"60", "26.85"}, std::pair{"120", "35"}}) {
      Motive.P.Add(P);
      Motive.T.Add(T);
    }
    ASSERT_EQ(Handler(*Catalogue).PerformanceDBAddEjector(Row, Motive), rhTaken);
    Catalogue->PrepareEjectorData(false);
    // Two points were added and the envelope now holds four. This must be true before the write,
    // or the test could not show that the closing points are left out.
    ASSERT_EQ(dynamic_cast<TMultiEjector&>(Product(*Catalogue, "Gust 9")).Envelope().MaxMotivePoints(), 4);
    Create(*Catalogue, File);
  }
  // 20e5 Pa is 20 bar, 300 K is 26.85 degC; two points, no closing point.
  EXPECT_EQ(Cell(File, "select env_suc_Pmin from TableEjector"), "20.0");
  // Compared as a number with a tolerance, because going from 26.85 degC to 300 K and back can
  // leave a rounding error that a text comparison would not forgive.
  const double T1 = std::stod(Cell(File, "select env_m_T1 from TableEjector"));
  EXPECT_NEAR(T1, 26.85, 1e-9);
  EXPECT_EQ(Cell(File, "select env_m_P2 || ' ' || CodeNumber from TableEjector"), "120.0 7720009");
  EXPECT_EQ(Cell(File, "select count(*) from pragma_table_info('TableEjector')"), "34");
}

TEST(PerformanceDBSQLiteCreator, AMultiFunctionFamilyIsWrittenAs0500)
{
  TTempFolder Folder;
  const std::string File = Folder.File("Usage.db3");
  {
    TFreshCatalogue Catalogue;
    TStringList None;
    // This catalogue has no refrigerants at all, so usages with empty refrigerant lists can be
    // written; the last test shows the refusal once one exists.
    Handler(*Catalogue).PerformanceDBAddCompUsageRefrigerants(None);
    TLineBoolean Lines{};
    ASSERT_EQ(
      Handler(*Catalogue)
        .PerformanceDBAddCompUsageProductLineRefrig("Stack", "0500", ciBoth, false, bidNotRelevant, Lines, None, {}),
      rhTaken);
    ASSERT_EQ(
      Handler(*Catalogue)
        .PerformanceDBAddCompUsageProductLineRefrig("Stack Top", "0503", ciIndustrial, true, bid3Way, Lines, None, {}),
      rhTaken);
    Create(*Catalogue, File);
  }
  EXPECT_EQ(Cell(File, "select FamilyFunctionCode from ProductLineRefrig where ProductFamily = 'Stack'"), "0500");
  // The digits after the space are Commercial 0 and Industrial 1, from ciIndustrial, and
  // BuildInDesign 3, from bid3Way.
  EXPECT_EQ(Cell(File, "select FamilyFunctionCode || ' ' || Commercial || Industrial || BuildInDesign from "
                       "ProductLineRefrig where ProductFamily = 'Stack Top'"),
            "0503 013");
  TFreshCatalogue Catalogue;
  LoadLinked(*Catalogue, File);
  const TComponentUsage* Top = Catalogue->ComponentUsage().Find("Stack Top");
  // An ASSERT, because the following lines dereference the pointer.
  ASSERT_NE(Top, nullptr);
  EXPECT_TRUE(Top->MultiFunction());
  EXPECT_EQ(Top->ComponentFunctions().FuncsToString(false), "0503");
  EXPECT_TRUE(Catalogue->ComponentUsage().Find("Stack")->MultiFunction());
}

TEST(PerformanceDBSQLiteCreator, WhatTheFormatCannotHoldIsRefusedNamingIt)
{
  TTempFolder Folder;
  {
    // A usage that says nothing of a refrigerant of the master list.
    TFreshCatalogue Catalogue;
    Handler(*Catalogue).PerformanceDBAddNorveltRefrigerants("R744", "", "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    TStringList None;
    TLineBoolean Lines{};
    Handler(*Catalogue)
      .PerformanceDBAddCompUsageProductLineRefrig("Bare", "0100", ciBoth, false, bidNotRelevant, Lines, None, {});
    TPerformanceDBSQLiteLoader Creator;
    // Caught by hand because the message is checked as well. It must name both the usage and the
    // refrigerant in quotes; an exception of another type would escape and fail the test.
    try {
      Creator.CreatePerformanceDB(*Catalogue, Folder.File("Usage.db3"));
      ADD_FAILURE() << "a usage without R744 was written";
    } catch (const EPerformanceDBCreateError& E) {
      EXPECT_NE(std::string(E.what()).find("\"Bare\""), std::string::npos) << E.what();
      EXPECT_NE(std::string(E.what()).find("\"R744\""), std::string::npos) << E.what();
    }
  }
  {
    // A designation that cannot be a column name never reaches the script.
    TFreshCatalogue Catalogue;
    // The "]" would close a bracketed column name and the ";" would end the statement, so the name
    // has to be refused before any SQL is built from it.
    Handler(*Catalogue)
      .PerformanceDBAddNorveltRefrigerants("R7]; drop", "", "", "", "", "", 0, 0, 0, 0, 0, 0, 0, 0, 0, 1);
    TPerformanceDBSQLiteLoader Creator;
    EXPECT_THROW(Creator.CreatePerformanceDB(*Catalogue, Folder.File("Name.db3")), EPerformanceDBCreateError);
  }
}

}  // namespace trellisor
