/*
 * Scales small sample databases in place and checks what the enlarged files hold, either by
 * loading them into a catalogue or by querying them with SQL. Each test builds its own databases
 * from SQL text in a temporary folder, so what one test scales is not seen by another. The scaling
 * factor counts the source rows too: a factor of 10 leaves the source and nine copies, marked "
 * #2" to " #10". Since scaling overwrites the file, whatever is needed from the source is loaded
 * or counted before it.
 */
#include "CatalogueGenerator.h"

#include "PerformanceDBFixture.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "compressors/products/CondensingUnitModel.h"
#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

// Returns the first column of each row followed by a newline, so a query for several columns has
// to join them with ||. No rows give an empty text, whereas a count of zero gives "0" and a
// newline. The file is opened afresh for each call and therefore shows what has been scaled by
// then.
std::string Query(const std::string& File, const std::string& Sql)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  TSQLiteStatement Select(Db.Handle(), Sql);
  std::string Text;
  while (Select.Step())
    Text += std::string(Select.ColumnText(0)) + "\n";
  return Text;
}

// Name is the file to create in the folder, Database the sample whose SQL text fills it. The two
// are independent, so one sample can be built several times side by side.
std::string SampleCopy(const TTempFolder& Folder, const std::string& Name,
                       const std::string& Database = "PerformanceDB")
{
  const std::string File = Folder.File(Name);
  BuildDatabase(File, ReadFileBytes(SAMPLE_DATA_DIR + Database + ".sql"));
  return File;
}

// Looks among the compressors first, then among the condensing units, and takes the first index
// where the code number leads to exactly one product. A number shared by several products is
// passed over like an absent one, and if neither index fits the exception fails the test. The
// reference points into the catalogue and must not outlive it.
const TCCComponent& OnlyProductOf(const TCCPerformanceDB& Catalogue, const std::string& CodeNumber)
{
  for (const TCodeNumberIndex* Index : {&Catalogue.CodeNumCompressors(), &Catalogue.CodeNumCondUnits()})
    if (const auto Found = Index->find(CodeNumber); Found != Index->end() && Found->second.Count() == 1)
      return Found->second.Items(0);
  throw std::runtime_error("no single product has the code number " + CodeNumber);
}

}  // namespace

TEST(CatalogueGenerator, TenTimesTheSampleLoadsAndLinks)
{
  TTempFolder Folder;
  const std::string File = SampleCopy(Folder, "Ten.db3");
  // The source is counted through a catalogue of its own, in a block that ends before the file is
  // scaled.
  int Products = 0;
  {
    TFreshCatalogue Catalogue;
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
    Products = Catalogue->AllComponents().Count();
  }
  ScalePerformanceDB(File, 10, 7);

  TFreshCatalogue Catalogue;
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
  EXPECT_EQ(Loader.Notes().Count(), 0) << Loader.Notes().Text();
  Catalogue->Link();
  Catalogue->PrepareEjectorData(false);
  EXPECT_EQ(Catalogue->AllComponents().Count(), 10 * Products);
  // This number and the two below are fixed by the sample data and need changing when the sample's
  // rows do.
  EXPECT_EQ(Loader.RowCount(pdbProductLineRefrig), 400);
  // Shared tables stay as they are.
  EXPECT_EQ(Loader.RowCount(pdbRefrigerants), 12);
  EXPECT_EQ(Loader.RowCount(pdbDefault_DTSat_EU), 30);
  // A copy links within itself: each copied house finds its own house product.
  for (int I = 0; I < Catalogue->VOQHouses().Count(); ++I)
    EXPECT_NE(Catalogue->VOQHouses().Items(I).Component(), nullptr) << Catalogue->VOQHouses().Items(I).HouseName();
}

// Two files scaled with seed 11 must agree, and a third with seed 12 must differ. Three files are
// needed because each scaling changes its file.
TEST(CatalogueGenerator, TheSeedAloneDecidesTheValues)
{
  TTempFolder Folder;
  const std::string A = SampleCopy(Folder, "A.db3");
  const std::string B = SampleCopy(Folder, "B.db3");
  const std::string C = SampleCopy(Folder, "C.db3");
  ScalePerformanceDB(A, 3, 11);
  ScalePerformanceDB(B, 3, 11);
  ScalePerformanceDB(C, 3, 12);
  // Ordering by rowid makes the texts comparable row by row, and the ID beside the value shows
  // that the copies are also named and ordered alike.
  const std::string Select = "select ProductId || ' ' || Kv100 from TableValves order by rowid";
  EXPECT_EQ(Query(A, Select), Query(B, Select));
  EXPECT_NE(Query(A, Select), Query(C, Select));
  // Copy k of a product is named by its ID with " #k" appended; the source row keeps its ID.
  EXPECT_EQ(Query(A, "select count(*) from TableValves where ProductId like '% #3'"),
            Query(A, "select count(*) / 3 from TableValves"));
  EXPECT_THROW(ScalePerformanceDB(A, 0, 1), ECatalogueGeneratorError);
}

TEST(CatalogueGenerator, TenTimesTheCompressorCatalogueLoadsWithItsCopiesApart)
{
  TTempFolder Folder;
  const std::string File = SampleCopy(Folder, "CC.db3", "CCPerformanceDB");
  // Used for the file before and after scaling. A failed ASSERT_TRUE leaves only the lambda, not
  // the test that called it.
  const auto Load = [&File](TCCPerformanceDB& Catalogue) {
    Catalogue.SetPasswordSource([] { return std::string(); });
    ASSERT_TRUE(Catalogue.LoadCCPerformanceDB(File));
    ASSERT_TRUE(Catalogue.CompressorsLoaded());
  };
  // Loaded before the scaling and kept, so that the counts of both states can be compared below.
  TCCPerformanceDB Source;
  Load(Source);
  ScaleCCPerformanceDB(File, 10, 7);
  TCCPerformanceDB Scaled;
  Load(Scaled);

  EXPECT_EQ(Scaled.AllCompressors().Count(), 10 * Source.AllCompressors().Count());
  EXPECT_EQ(Scaled.AllCondunits().Count(), 10 * Source.AllCondunits().Count());
  EXPECT_EQ(Scaled.AllCO2Condunits().Count(), 10 * Source.AllCO2Condunits().Count());
  // The index has one entry per code number. Copies that kept the number of their source would
  // gather under the old entries and leave the size as it was, so ten times the size shows that
  // they were renumbered.
  EXPECT_EQ(Scaled.CodeNumCondUnits().size(), 10 * Source.CodeNumCondUnits().size());
  // Shared: the polynomial sets.
  EXPECT_EQ(Scaled.Polynomials().Count(), Source.Polynomials().Count());

  // Copy 3 of the unit with two code numbers: both renamed, its compressor named as copy 3 names it,
  // its size one factor away from the source's, whose factors are all 1.
  const auto& Unit = dynamic_cast<const TCondensingUnitModel&>(OnlyProductOf(Scaled, "1500131 #3"));
  // Taken from the scaled catalogue, not from Source, so the comparison also shows that the source
  // row kept its code number and its factors.
  const auto& Original = dynamic_cast<const TCondensingUnitModel&>(OnlyProductOf(Scaled, "1500131"));
  // Compares addresses: both code numbers must lead to one and the same object, not to two equal
  // units.
  EXPECT_EQ(&OnlyProductOf(Scaled, "1500132 #3"), &Unit);
  EXPECT_EQ(Unit.ProductID(), Original.ProductID() + " #3");
  EXPECT_EQ(Unit.Model_Number(), Original.Model_Number() + " #3");
  EXPECT_EQ(Unit.CompressorModel(), Original.CompressorModel() + " #3");
  EXPECT_EQ(Unit.ProductFamily(), Original.ProductFamily());
  EXPECT_EQ(Original.CorrectionFactors().Q_corr, 1.0);
  // As the source's factors are 1, the copy's factors are the drawn factor itself. It lies between
  // 0.8 and 1.2 and is shared by Q, P, M and A, while T stays at 1. Exact comparison works because
  // all four come from the same multiplication of 1.
  const TPolyCorrectionFactors Factors = Unit.CorrectionFactors();
  EXPECT_GE(Factors.Q_corr, 0.8);
  EXPECT_LE(Factors.Q_corr, 1.2);
  EXPECT_NE(Factors.Q_corr, 1.0);
  EXPECT_EQ(Factors.P_corr, Factors.Q_corr);
  EXPECT_EQ(Factors.M_corr, Factors.Q_corr);
  EXPECT_EQ(Factors.A_corr, Factors.Q_corr);
  EXPECT_EQ(Factors.T_corr, 1.0);
  // A product listed under its model number takes the model number's copy.
  EXPECT_EQ(OnlyProductOf(Scaled, "1400202 #10").ProductID(), "SC38-4S #10");
}

TEST(CatalogueGenerator, PartsProgramsControlsAndSensorsNameTheProductsOfTheirCopy)
{
  TTempFolder Folder;
  const std::string AC = SampleCopy(Folder, "AC.db3", "ACDataDB");
  const std::string EL = SampleCopy(Folder, "EL.db3", "ELDataDB");
  const std::string SS = SampleCopy(Folder, "SS.db3", "SSDataDB");
  const std::string GD = SampleCopy(Folder, "GD.db3", "GDDataDB");
  const std::string Types = SampleCopy(Folder, "Types.db3", "SSProductsDB");
  // The second argument names the kind of database, since the files here have short names of their
  // own. The result tells whether that kind is scaled at all: the product types are not, and their
  // ten rows are counted again below.
  EXPECT_TRUE(ScaleCatalogueDatabase(AC, "ACDataDB.db3", 3, 1));
  EXPECT_TRUE(ScaleCatalogueDatabase(EL, "ELDataDB.db3", 3, 1));
  EXPECT_TRUE(ScaleCatalogueDatabase(SS, "SSDataDB.db3", 3, 1));
  EXPECT_TRUE(ScaleCatalogueDatabase(GD, "GDDataDB.db3", 3, 1));
  EXPECT_FALSE(ScaleCatalogueDatabase(Types, "SSProductsDB.db3", 3, 1));

  struct TCase
  {
    // Refers to one of the file names above, which have to outlive the cases.
    const std::string& File;
    const char* Sql;
    const char* Expected;
  };
  // Each expected text ends with a newline because Query puts one after every row, a single count
  // included.
  const TCase Cases[] = {
    // Each product of a shared part's list, the code number, not the part's position.
    {AC,
     "select \"_ProductID_\" || '|' || \"Code Number\" || '|' || \"_PartsProgSortOrder_\" from cfSolenoidDiaphragm "
     "where \"Code Number\" = '1100901 #3'",
     "Solo 6 #3;Solo 10 #3;Solo 16 #3;Solo 22 #3|1100901 #3|2\n"},
    {AC, "select count(*) from cfExpansionThermostatic", "45\n"},
    {AC, "select count(*) from cfControlValve", "0\n"},
    {EL, "select Controller || '|' || \"Code Number\" from CaseController_CodeNumbers where rowid = 6",
     "KC 210 #2|2000001 #2\n"},
    // The types stay as they are.
    {EL, "select count(*) from ELProductTypes", "5\n"},
    // The product before a variant mark, the variant as it is.
    {SS, "select Sensor from TemperatureSensorNTC_CodeNumbers where \"Code Number\" = '3000002 #3'",
     "TS12 #3_##_6 m cable\n"},
    {SS, "select count(*) from LevelSwitch_CodeNumbers", "3\n"},
    {GD, "select Detector from GasDetector_CodeNumbers where \"Code Number\" = '3100011 #2'", "GD 200 #2\n"},
    {Types, "select count(*) from SSProductTypes", "10\n"},
  };
  for (const TCase& Case : Cases)
    EXPECT_EQ(Query(Case.File, Case.Sql), Case.Expected) << Case.Sql;
}

// Each copy of a table's rows is told as it is made, counting up to every row the scaling adds: the
// rows the database gained.
TEST(CatalogueGenerator, TellsTheRowsMadeAfterEachCopyUpToAllItAdds)
{
  TTempFolder Folder;
  const std::string File = SampleCopy(Folder, "Told.db3");
  // Adds up the rows of all tables by listing their names and counting each. A table name cannot
  // be bound as a parameter, so it is put into the statement in double quotes.
  const auto AllRows = [&File] {
    long long Rows = 0;
    TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
    TSQLiteStatement Tables(Db.Handle(), "select name from sqlite_master where type = 'table'");
    while (Tables.Step()) {
      TSQLiteStatement Count(Db.Handle(), "select count(*) from \"" + std::string(Tables.ColumnText(0)) + "\"");
      Count.Step();
      Rows += Count.ColumnInt64(0);
    }
    return Rows;
  };
  const long long Before = AllRows();
  std::vector<std::pair<std::int64_t, std::int64_t>> Told;
  // The callback gets the rows made so far and the total to make. Factor 4 means three copies of
  // each row.
  EXPECT_TRUE(ScaleCatalogueDatabase(File, "PerformanceDB.db3", 4, 3, [&Told](std::int64_t Made, std::int64_t ToMake) {
    Told.emplace_back(Made, ToMake);
  }));
  const long long Added = AllRows() - Before;
  // With nothing added the checks below would prove nothing, and back() needs at least one entry,
  // so both conditions stop the test here.
  ASSERT_GT(Added, 0);
  ASSERT_FALSE(Told.empty());
  // The total must be right from the first call on and never change. The rows made must grow with
  // every call, so a table without rows may not be reported: it would repeat the previous number.
  for (std::size_t I = 0; I < Told.size(); ++I) {
    EXPECT_EQ(Told[I].second, Added) << I;
    if (I > 0)
      EXPECT_GT(Told[I].first, Told[I - 1].first) << I;
  }
  EXPECT_EQ(Told.back().first, Added);
  // Three copies of every table that has rows.
  EXPECT_EQ(Told.size() % 3, 0u);
}

}  // namespace trellisor
