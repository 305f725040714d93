/*
 * Loads SQLite performance databases, built in a temporary folder, into a catalogue and checks
 * what arrives there, what the loader counts and notes, and which failures it raises. A typical
 * test builds the fixture, with extra SQL that alters the finished tables where the case needs it,
 * loads it and looks products up by ID. Loads that must fail go through LoadError, which hands
 * back the message; NobodyHolds then tries to lock the same file to show that the load let go of
 * it. The catalogue of the process and the database access settings outlive a single test, so the
 * tests that use them directly reset them.
 */
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include "productdb/tests/PerformanceDBFixture.h"

#include "foundation/system/DatabaseAccessSettings.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"
#include "valves/safety/SafetyValve.h"
#include "valves/passive/SightGlass.h"
#include "valves/safety/SVLossElement.h"
#include "valves/station/VOQDBPredefined.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <string>

namespace trellisor {

namespace {

// The search is exact, so an expected fragment has to match the message's quotes, spaces and
// letter case. An empty Part is found in any text, which is why callers must not test for an empty
// key this way.
bool Contains(const std::string& Text, const std::string& Part) { return Text.find(Part) != std::string::npos; }

// The message of the load's failure; fails the test when the load does not raise.
std::string LoadError(TPerformanceDB& ACatalogue, const std::string& File, const std::string& Key = "")
{
  // The loader is local: when this function returns it is destroyed, so a NobodyHolds check after
  // the call sees the file as the failed load and its loader left it.
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([Key] { return Key; });
  try {
    Loader.LoadPerformanceDB(ACatalogue, File);
  } catch (const EPerformanceDBLoadError& E) {
    return E.what();
  }
  // ADD_FAILURE marks the test as failed but does not leave the function, so the empty string is
  // still returned and the caller's checks on the message fail as well. An exception of another
  // type is not caught here and ends the test.
  ADD_FAILURE() << "the load of " << File << " did not raise";
  return std::string();
}

// Looks the product up by its ID and answers null when the catalogue lacks it, so a test can check
// for absence too. The pointer refers to the catalogue's own item and must not outlive the
// catalogue or be freed.
TACComponent* FindProduct(const TPerformanceDB& ACatalogue, const std::string& ProductID)
{
  const TACProductList& All = ACatalogue.AllComponents();
  const int Index = All.IndexOfProductID(ProductID);
  return Index < 0 ? nullptr : &All.Items(Index);
}

// True when another connection can take the database over at once: no connection of the load holds
// it any more.
bool NobodyHolds(const std::string& File, const std::string& Key = "")
{
  // Opened for writing but without the create flag, so a wrong path is an error instead of a new,
  // empty database that nobody holds.
  TSQLiteDatabase Other(File, SQLITE_OPEN_READWRITE);
  // The key has to be set before the first statement touches the file. A plain database gets none.
  if (!Key.empty())
    Other.Key(Key);
  // With no busy timeout a lock held elsewhere fails the statement at once instead of waiting for
  // it to be released.
  sqlite3_busy_timeout(Other.Handle(), 0);
  try {
    // An exclusive transaction cannot start while another connection still has a read or write
    // transaction open on the file. The commit follows directly, so the probe itself leaves no
    // lock behind.
    Other.Exec("begin exclusive; commit;");
    return true;
  } catch (const ESQLiteError&) {
    // Any SQLite error from the statement answers false, not just a busy one, so the caller has to
    // pass the key that really opens the file.
    return false;
  }
}

// The parameter is the database key, and the empty string stands for a plain file.
class FixtureLoad : public ::testing::TestWithParam<std::string>
{
};

}  // namespace

// Runs once per key and expects the same figures both times, so encryption may change nothing in
// what is read.
TEST_P(FixtureLoad, ReadsEveryRowOfEveryTableAndTheCatalogueLinks)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, GetParam());
  TPerformanceDBSQLiteLoader Loader;
  const std::string Key = GetParam();
  Loader.SetPasswordSource([Key] { return Key; });
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));

  const std::map<std::string, int> Expected = FixtureTableRows();
  // Comparing the sizes first shows that the expected map has neither too few nor too many tables;
  // the loop below then walks the table enumeration and would not notice a surplus entry.
  ASSERT_EQ(Expected.size(), static_cast<std::size_t>(PerformanceDBTableCount));
  for (int I = 0; I < PerformanceDBTableCount; ++I) {
    const auto Table = static_cast<TPerformanceDBTable>(I);
    EXPECT_EQ(Loader.RowCount(Table), Expected.at(std::string(TableName(Table)))) << TableName(Table);
  }
  // The fixture sets no user_version here, and SQLite reports 0 for a database that never had one
  // set.
  EXPECT_EQ(Loader.Version(), 0);
  EXPECT_EQ(Loader.Notes().Count(), 0) << Loader.Notes().Text();
  // 48 product rows and the expander of the one reducer.
  EXPECT_EQ(Catalogue->AllComponents().Count(), 49);
  EXPECT_EQ(Catalogue->MultiFunctionComponents().Count(), 10);
  EXPECT_EQ(Catalogue->NorveltLanguages().DelimitedText(), "en,de");
  EXPECT_EQ(Catalogue->WantStdList().Text(), "R404A=R507A\r\nR1234ze(E)=R134a\r\n");

  // The checks that follow compare pointers: a house, a module or a combination must refer to the
  // very object the product list holds under that ID, not to an equal copy.
  Catalogue->Link();
  EXPECT_EQ(Catalogue->VOQHouses().Items(1).Component(), FindProduct(*Catalogue, "VOQ 32"));
  EXPECT_EQ(Catalogue->VOQModules().Items(2).ModuleComponent(), FindProduct(*Catalogue, "VOQ-EH 32"));
  EXPECT_EQ(Catalogue->VOQPredefined().Items(0).QuickSelect().size(), 2u);
  // Asserted, not just expected, because the next lines read item 0.
  ASSERT_EQ(Catalogue->ComboValves().Count(), 1);
  EXPECT_EQ(Catalogue->ComboValves().Items(0).SafetyValve, FindProduct(*Catalogue, "Vento 15"));
  EXPECT_EQ(Catalogue->ComboValves().Items(0).ChangeOver, FindProduct(*Catalogue, "Swap 32"));
  // The products' connectors name the two families.
  EXPECT_TRUE(Catalogue->ConnectionFamilies().Items(0).HasMembers());
  EXPECT_TRUE(Catalogue->ConnectionFamilies().Items(1).HasMembers());
}

INSTANTIATE_TEST_SUITE_P(Keys, FixtureLoad, ::testing::Values(std::string(), std::string("Fixture key 7")),
                         [](const ::testing::TestParamInfo<std::string>& Info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the key itself, which contains spaces, cannot serve as one.
                           return Info.param.empty() ? "Plain" : "Enciphered";
                         });

// A load fills the catalogue it is given: one loader run twice fills two catalogues side by side,
// each once, and the catalogue of the process gets nothing.
TEST(PerformanceDBSQLiteLoader, FillsTheCatalogueItIsGivenAndNoOther)
{
  TTempFolder Folder;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, "");
  // Empties the catalogue of the process first, so the zero counts at the end cannot be upset by
  // what an earlier test left in it.
  ResetPerformanceDB();
  TPerformanceDB First;
  TPerformanceDB Second;
  TPerformanceDBSQLiteLoader Loader;
  Loader.SetPasswordSource([] { return std::string(); });
  ASSERT_TRUE(Loader.LoadPerformanceDB(First, File));
  EXPECT_EQ(First.AllComponents().Count(), 49);
  // Checked between the two loads: after the second one, a row that had strayed into this
  // catalogue during the first could no longer be told apart as easily.
  EXPECT_EQ(Second.AllComponents().Count(), 0);
  ASSERT_TRUE(Loader.LoadPerformanceDB(Second, File));
  EXPECT_EQ(Second.AllComponents().Count(), 49);
  EXPECT_EQ(Second.NorveltLanguages().DelimitedText(), "en,de");
  EXPECT_EQ(First.AllComponents().Count(), 49) << "the second load went into the first catalogue";
  EXPECT_EQ(First.NorveltLanguages().DelimitedText(), "en,de");
  EXPECT_EQ(GetPerformanceDB().AllComponents().Count(), 0);
  EXPECT_EQ(GetPerformanceDB().NorveltLanguages().Count(), 0);
  ResetPerformanceDB();
}

TEST(PerformanceDBSQLiteLoader, TakesThePasswordFromTheSettings)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, RawKeyA);
  WriteFileBytes(Folder.File("Trellisor.ini"), "[Databases]\r\nACPerformanceDBPassword=" + RawKeyA + "\r\n");
  InitDatabaseAccessSettings(Folder.File("Trellisor.ini"));
  // No password source is set on this loader, so the key can come only from the settings file
  // initialised above.
  TPerformanceDBSQLiteLoader Loader;
  // The result is kept and checked after the settings are reset. An ASSERT here would return early
  // on false and leave this test's settings in force for later tests.
  const bool Loaded = Loader.LoadPerformanceDB(*Catalogue, File);
  InitDatabaseAccessSettings(std::string());
  EXPECT_TRUE(Loaded);
  EXPECT_EQ(Catalogue->AllComponents().Count(), 49);
}

TEST(PerformanceDBSQLiteLoader, AMissingFileAnswersFalseAndTouchesNothing)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  // A marker entry: a count of 1 after the load shows that the catalogue was neither cleared nor
  // added to.
  Catalogue->NorveltLanguages().Add("en");
  TPerformanceDBSQLiteLoader Loader;
  EXPECT_FALSE(Loader.LoadPerformanceDB(*Catalogue, Folder.File("PerformanceDB.db3")));
  EXPECT_EQ(Loader.Version(), 0);
  EXPECT_EQ(Catalogue->NorveltLanguages().Count(), 1);
  // SQLite can create a missing file when it opens one, so this checks that the refused load left
  // no empty database behind.
  EXPECT_FALSE(TSQLiteConnectionHandler::DatabaseExists(Folder.File("PerformanceDB.db3")));
}

TEST(PerformanceDBSQLiteLoader, AWrongKeyRaisesNamingTheFileNeverAnEmptySuccess)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string Enciphered = Folder.File("Enciphered.db3");
  const std::string Plain = Folder.File("Plain.db3");
  BuildFixture(Enciphered, RawKeyA);
  BuildFixture(Plain);
  // Key is what the load is given, and RightKey is what the lock probe needs to open the same file
  // afterwards.
  struct TCase
  {
    std::string File;
    std::string Key;
    std::string RightKey;
  };
  // Three mismatches: a wrong key, no key for an enciphered file, and a key for a plain one.
  for (const TCase& Case :
       {TCase{Enciphered, RawKeyB, RawKeyA}, TCase{Enciphered, "", RawKeyA}, TCase{Plain, RawKeyB, ""}}) {
    const std::string Message = LoadError(*Catalogue, Case.File, Case.Key);
    EXPECT_TRUE(Contains(Message, "\"" + Case.File + "\"")) << Message;
    // The message must not reveal the key that was tried. The empty key is left out because an
    // empty text is found in every message.
    EXPECT_FALSE(!Case.Key.empty() && Contains(Message, Case.Key)) << Message;
    EXPECT_TRUE(NobodyHolds(Case.File, Case.RightKey));
  }
  // All three loads share this catalogue, so a single row slipping in from any of them would show
  // here.
  EXPECT_EQ(Catalogue->AllComponents().Count(), 0);
}

TEST(PerformanceDBSQLiteLoader, AMissingTableRaisesNamingTheFileAndTheTable)
{
  for (const char* Table : {"NorveltLanguages", "TableVOQ", "ConnectionFamilies"}) {
    TTempFolder Folder;
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("PerformanceDB.db3");
    // The SQL runs on the finished fixture, so the file is sound apart from the one table taken
    // out.
    BuildFixture(File, "", std::string("drop table ") + Table + ";");
    const std::string Message = LoadError(*Catalogue, File);
    EXPECT_TRUE(Contains(Message, "\"" + File + "\"")) << Message;
    EXPECT_TRUE(Contains(Message, std::string("\"") + Table + "\"")) << Message;
    EXPECT_TRUE(NobodyHolds(File));
  }
}

TEST(PerformanceDBSQLiteLoader, ABadValueRaisesNamingTheRowAndKeepsTheRowsBeforeIt)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  // An ordinary SQLite column stores text even where its declared type is a number, so the update
  // succeeds and the bad value surfaces only when the loader reads it.
  BuildFixture(File, "", "update TableValves set AllowPODisc = 'yes' where ProductId = 'Tarn N 20';");
  const std::string Message = LoadError(*Catalogue, File);
  EXPECT_TRUE(Contains(Message, "table \"TableValves\", row 13 (product \"Tarn N 20\")")) << Message;
  EXPECT_TRUE(Contains(Message, "'yes'")) << Message;
  // Rows taken before the failure stay in the catalogue, as the load does not roll them back. The
  // bad row and those after it are absent.
  EXPECT_NE(FindProduct(*Catalogue, "Tarn N 15"), nullptr);
  EXPECT_EQ(FindProduct(*Catalogue, "Tarn N 20"), nullptr);
  EXPECT_EQ(FindProduct(*Catalogue, "Tarn H 25"), nullptr);
  EXPECT_TRUE(NobodyHolds(File));
}

TEST(PerformanceDBSQLiteLoader, ASecondRowOfASafetyValveOrAFamilyRaisesNamingTheRow)
{
  // Row numbers count from 1 within the table. The fixture has two rows in each safety-valve table
  // and four usage families, so the inserted rows are number 3 and number 5.
  const std::pair<const char*, const char*> Cases[] = {
    {"insert into SVApplications values ('Vento 10', 1);", "table \"SVApplications\", row 3 (product \"Vento 10\")"},
    {"insert into SVConnectionDiagrams values ('Vento 15', 4);",
     "table \"SVConnectionDiagrams\", row 3 (product \"Vento 15\")"},
    {"insert into ProductLineRefrig (ProductFamily, FamilyFunctionCode) values ('Tarn N', '0200');",
     "table \"ProductLineRefrig\", row 5 (family \"Tarn N\")"},
  };
  for (const auto& [SQL, Location] : Cases) {
    TTempFolder Folder;
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("PerformanceDB.db3");
    BuildFixture(File, "", SQL);
    // LoadError catches only EPerformanceDBLoadError, so this also shows that the handler's own
    // exceptions reach the caller as that type, with table and row added.
    const std::string Message = LoadError(*Catalogue, File);
    EXPECT_TRUE(Contains(Message, Location)) << Message;
    EXPECT_TRUE(NobodyHolds(File));
  }
}

TEST(PerformanceDBSQLiteLoader, MissingColumnsAndNullsReadTheirDefaults)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  BuildFixture(File, "", "alter table TableSightGlass drop column DPDefault;");
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));

  // The cast to a reference throws when the object has another class, so each such line also
  // checks which class the row became.
  const auto& Glass = dynamic_cast<const TSightGlass&>(*FindProduct(*Catalogue, "Glimt 10"));
  EXPECT_EQ(Glass.DPDefault(), 0);
  EXPECT_EQ(Glass.Kv_100(), 3.1);
  // MaxT NULL: no upper limit.
  EXPECT_EQ(Glass.MaxOperatingTemp(), 1000);
  EXPECT_EQ(Glass.MinOperatingTemp(), -40);
  const auto& Burnout = dynamic_cast<const TBasicValve&>(*FindProduct(*Catalogue, "Cinder 22"));
  EXPECT_EQ(Burnout.MaxWorkingPressureGauge(), 1000);
  EXPECT_EQ(Burnout.MinOperatingTemp(), -273.15);
  const auto& Element = dynamic_cast<const TSVSimpleLossElement&>(*FindProduct(*Catalogue, "Outlet bend"));
  EXPECT_EQ(Element.FrictionCoefficient, 0.02);
  // A NULL quick-select line is no line.
  EXPECT_EQ(Catalogue->VOQQuickSelect().Items(2).QuickSelect(), ltNone);
  // " 9x " is application code 9.
  EXPECT_EQ(Catalogue->VOQApplicationCodes().Items(1).ApplCode(), ac9);
  EXPECT_TRUE(Catalogue->VOQApplicationCodes().Items(1).GetStrictLineSupported(ltHGDefrostDrainLine));
  EXPECT_FALSE(Catalogue->VOQApplicationCodes().Items(1).GetStrictLineSupported(ltLiquidLine));
}

TEST(PerformanceDBSQLiteLoader, TheColumnsAfterTheFixedOnesOfTheUsageTableAreRefrigerants)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  // The second name needs its quotes because of the parentheses. Two refrigerant columns remain,
  // and both the designation list and the usage map must shrink to them.
  BuildFixture(File, "",
               "alter table ProductLineRefrig drop column R744;"
               "alter table ProductLineRefrig drop column \"R1234ze(E)\";");
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
  EXPECT_EQ(Catalogue->CompUsageRefrigList().DelimitedText(), "R134a,R404A");
  const TComponentUsage* Usage = Catalogue->ComponentUsage().Find("Tarn N");
  ASSERT_NE(Usage, nullptr);
  EXPECT_EQ(Usage->RefUsage().size(), 2u);
  EXPECT_EQ(Usage->RefUsage().at("R134a"), ruAllowed);
  EXPECT_EQ(Usage->RefUsage().at("R404A"), ruNotAllowed);
  EXPECT_EQ(Usage->BuildInDesign(), bidAngleWay);
  EXPECT_EQ(Usage->CommercialIndustrial(), ciBoth);
  // Commercial 0 and Industrial 0 read as industrial.
  EXPECT_EQ(Catalogue->ComponentUsage().Find("CopperPipeAndFitting")->CommercialIndustrial(), ciIndustrial);
}

TEST(PerformanceDBSQLiteLoader, MotivePointsFollowTheColumnPairs)
{
  TTempFolder Folder;
  {
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("Three.db3");
    BuildFixture(File);
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
    EXPECT_EQ(dynamic_cast<const TMultiEjector&>(*FindProduct(*Catalogue, "Gust 3")).Envelope().MaxMotivePoints(), 3);
    // The NULL third pair of "Gust 2" is no point.
    EXPECT_EQ(dynamic_cast<const TMultiEjector&>(*FindProduct(*Catalogue, "Gust 2")).Envelope().MaxMotivePoints(), 2);
    // The catalogue-wide maximum is read after this call. With 3 points in one ejector and 2 in
    // the other, it must be 3.
    Catalogue->PrepareEjectorData(false);
    EXPECT_EQ(Catalogue->MaxPtsInEjectorMotiveEnvelope(), 3);
  }
  {
    // 31 columns: half of the one column after the 30 fixed ones is no point.
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("One.db3");
    std::string Drop;
    // Five of the six motive columns go and the first pressure stays: the full table gives (36 -
    // 30) / 2 = 3 pairs, this one (31 - 30) / 2 = 0 in whole numbers.
    for (const char* Column : {"env_m_T1", "env_m_P2", "env_m_T2", "env_m_P3", "env_m_T3"})
      Drop += std::string("alter table TableEjector drop column ") + Column + ";";
    BuildFixture(File, "", Drop);
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
    EXPECT_EQ(dynamic_cast<const TMultiEjector&>(*FindProduct(*Catalogue, "Gust 3")).Envelope().MaxMotivePoints(), 0);
  }
}

TEST(PerformanceDBSQLiteLoader, AnyVersionLoadsAlike)
{
  // SQLite keeps user_version as a signed number, so a negative one is a legal value and must come
  // back unchanged.
  for (const int Version : {5, 0, -1}) {
    TTempFolder Folder;
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("PerformanceDB.db3");
    BuildFixture(File, "", "pragma user_version = " + std::to_string(Version) + ";");
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File)) << Version;
    EXPECT_EQ(Loader.Version(), Version);
    EXPECT_EQ(Catalogue->AllComponents().Count(), 49);
  }
}

TEST(PerformanceDBSQLiteLoader, RowsLeftOutOrReadOtherwiseAreNoted)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  // One row is read with a changed value and two are left out: a sorting type without a list and
  // an application number that is no kind. None of them may make the load raise.
  BuildFixture(File, "",
               "update ProductLineRefrig set BuildInDesign = 260 where ProductFamily = 'Tarn S';"
               "insert into ProductFamilySorting values ('stNoSuchType', 'Tarn S', 100, 2);"
               "insert into SVApplications values ('Vento 20', 7);");
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
  ASSERT_EQ(Loader.Notes().Count(), 3) << Loader.Notes().Text();
  EXPECT_TRUE(Contains(Loader.Notes()[0], "table \"ProductLineRefrig\", row 1 (family \"Tarn S\")"))
    << Loader.Notes()[0];
  EXPECT_TRUE(Contains(Loader.Notes()[0], "build-in design 260")) << Loader.Notes()[0];
  // The notes follow the order in which the load reads the tables, not that of the SQL above: the
  // application row was inserted last but is noted before the sorting row.
  EXPECT_TRUE(Contains(Loader.Notes()[1], "table \"SVApplications\", row 3")) << Loader.Notes()[1];
  EXPECT_TRUE(Contains(Loader.Notes()[2], "table \"ProductFamilySorting\", row 3")) << Loader.Notes()[2];
  // 260 is 4 in its low byte, which is a member: never cast, not even through the byte.
  EXPECT_EQ(Catalogue->ComponentUsage().Find("Tarn S")->BuildInDesign(), bidNotRelevant);
  EXPECT_EQ(Catalogue->SVApplications().count("Vento 20"), 0u);
  // The count covers rows read, not rows taken: two from the fixture and the one left out make 3.
  EXPECT_EQ(Loader.RowCount(pdbProductFamilySorting), 3);
}

TEST(PerformanceDBSQLiteLoader, AStationTypeCodeThatDoesNotParseIsNotedAndWrittenAsStored)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  const std::string Wide = "VOQ-100-6-25DSXFXEHBXRASX61XX";
  BuildFixture(File, "", "insert into VOQPredefined values ('7700003', '" + Wide + "', 'VOQ 100-6');");
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));
  ASSERT_EQ(Loader.Notes().Count(), 1) << Loader.Notes().Text();
  EXPECT_TRUE(Contains(Loader.Notes()[0], "table \"VOQPredefined\", row 3 (code number \"7700003\")"))
    << Loader.Notes()[0];
  EXPECT_TRUE(Contains(Loader.Notes()[0], "\"" + Wide + "\"")) << Loader.Notes()[0];

  const std::string Written = Folder.File("Written.db3");
  ASSERT_TRUE(Loader.CreatePerformanceDB(*Catalogue, Written));
  // Reads the written file directly, without the loader, so the text compared is what the column
  // really holds.
  TSQLiteDatabase Db(Written, SQLITE_OPEN_READONLY);
  TSQLiteStatement Select(Db.Handle(), "select TypeCode from VOQPredefined where CodeNumber = '7700003'");
  ASSERT_TRUE(Select.Step());
  EXPECT_EQ(std::string(Select.ColumnText(0)), Wide);
}

// What the creator could not write as a column of the usage table is refused by the load, naming
// the table, the row and the designation.
TEST(PerformanceDBSQLiteLoader, ARefrigerantTheWriterCannotTakeRaisesNamingIt)
{
  // Blanks at either end, a double quote and an empty name are refused. So is a name that clashes
  // with an existing column: SQLite ignores letter case in column names, so \"r744\" meets R744,
  // and \"Commercial\" is already a fixed column.
  for (const char* Designation : {" R32", "R32 ", "R\"32", "", "r744", "Commercial"}) {
    TTempFolder Folder;
    TFreshCatalogue Catalogue;
    const std::string File = Folder.File("PerformanceDB.db3");
    BuildFixture(File, "", "insert into Refrigerants (Refrigerant) values ('" + std::string(Designation) + "');");
    const std::string Message = LoadError(*Catalogue, File);
    EXPECT_TRUE(Contains(Message, "table \"Refrigerants\", row 5 (refrigerant \"" + std::string(Designation) + "\")"))
      << Message;
    EXPECT_TRUE(NobodyHolds(File));
  }
}

// The sample data set's catalogue: 101 product rows (10 of them valve-station houses and modules)
// and the expanders of its two reducers.
TEST(PerformanceDBSQLiteLoader, TheSampleCatalogueLoadsWithTheManifestsFigures)
{
  TTempFolder Folder;
  TFreshCatalogue Catalogue;
  const std::string File = Folder.File("PerformanceDB.db3");
  // The macro must expand to a string literal that ends in a path separator, since the compiler
  // simply joins it to the file name.
  BuildDatabase(File, ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql"));
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, File));

  int Tables = 0;
  // The cells used are the database file, the table and its row count, in that order. Lines about
  // other databases are skipped.
  for (const auto& Cells : ReadCSV(SAMPLE_DATA_DIR "manifest.csv"))
    if (Cells.at(0) == PerformanceDBFileName) {
      ++Tables;
      int Index = -1;
      for (int I = 0; I < PerformanceDBTableCount; ++I)
        if (TableName(static_cast<TPerformanceDBTable>(I)) == Cells.at(1))
          Index = I;
      // A table name the schema does not know leaves the index at -1, and the test must stop
      // before that is cast to a table.
      ASSERT_GE(Index, 0) << Cells.at(1);
      EXPECT_EQ(Loader.RowCount(static_cast<TPerformanceDBTable>(Index)), std::stoi(Cells.at(2))) << Cells.at(1);
    }
  // The loop checks only tables the manifest lists, so this count catches one that is missing from
  // it.
  EXPECT_EQ(Tables, PerformanceDBTableCount);
  EXPECT_EQ(Loader.Notes().Count(), 0) << Loader.Notes().Text();
  EXPECT_EQ(Catalogue->AllComponents().Count(), 103);
  EXPECT_EQ(Catalogue->MultiFunctionComponents().Count(), 10);
  Catalogue->Link();
  Catalogue->PrepareEjectorData(false);
  EXPECT_EQ(Catalogue->MaxPtsInEjectorMotiveEnvelope(), 4);
}

}  // namespace trellisor
