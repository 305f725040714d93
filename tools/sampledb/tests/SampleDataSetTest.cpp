// The sample data set: every database builds from its script, holds the tables and columns its
// reader takes, keeps the rules the catalogue loaders and their linking steps rely on, and has the
// row counts its manifest promises.

#include "SampleData.h"

#include "productdb/database/PerformanceDBSchema.h"
#include "valves/station/TypeCode.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/components/FunctionCodes.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// The comparison goes through SameText, so a column spelled in another letter case than the
// reader's name still counts as present.
bool HasColumn(const std::vector<TColumnInfo>& Columns, const std::string& Name)
{
  return std::any_of(Columns.begin(), Columns.end(), [&](const TColumnInfo& C) { return SameText(C.Name, Name); });
}

// Both bounds are inclusive: prefix "A" with 0 and 9 gives the ten names A0 to A9. A Last below
// First gives an empty list.
std::vector<std::string> Numbered(const std::string& Prefix, int First, int Last, const std::string& Suffix = "")
{
  std::vector<std::string> Names;
  for (int I = First; I <= Last; ++I)
    Names.push_back(Prefix + IntToStr(I) + Suffix);
  return Names;
}

// Appends the parts in the order given and keeps duplicates. It lets fixed names and generated
// ones stand side by side in one column list.
std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> Parts)
{
  std::vector<std::string> All;
  for (const auto& Part : Parts)
    All.insert(All.end(), Part.begin(), Part.end());
  return All;
}

// A list of the compressor catalogue's comma-text rule: quotes group, blanks outside quotes separate.
std::vector<std::string> CommaItems(const std::string& Text)
{
  TStringList List;
  List.SetCommaText(Text);
  return std::vector<std::string>(List.begin(), List.end());
}

// Splits at Delimiter alone, so a blank stays part of its item, unlike in CommaItems. The
// delimiter and the strict flag are set before the text because the text is parsed under them. An
// empty text gives an empty list, which callers treat as "nothing named".
std::vector<std::string> StrictItems(const std::string& Text, char Delimiter)
{
  TStringList List;
  List.SetDelimiter(Delimiter);
  List.SetStrictDelimiter(true);
  List.SetDelimitedText(Text);
  return std::vector<std::string>(List.begin(), List.end());
}

// Whichever test first asks for a sample file sets off the build of all the databases, so a script
// that fails to run surfaces there as an exception. This test adds that a script which runs must
// also create at least one table.
TEST(SampleDataSetTest, EveryDatabaseBuildsFromItsScriptAndHasTables)
{
  for (const std::string& Name : SampleDatabaseNames())
    EXPECT_FALSE(TableNames(Name).empty()) << Name;
}

// ---- valve and line-component catalogue ------------------------------------------------------------

TStringList SampleRefrigerants()
{
  // Read in rowid order and not sorted by name, because the list goes into the generated creation
  // script, which is then compared line by line.
  TStringList Names;
  for (const TRow& Row : QueryRows("PerformanceDB", "select Refrigerant from Refrigerants order by rowid"))
    Names.Add(Row[0]);
  return Names;
}

// Works the number of motive points back from the width of TableEjector in the built database, so
// the tests follow the data when the table gets wider or narrower.
int SampleMotivePoints()
{
  return MotivePointsOfColumnCount(static_cast<int>(TableColumnInfo("PerformanceDB", "TableEjector").size()));
}

// Generates the creation script for the sample's own refrigerants and motive points, then looks
// for it in the script file as one unbroken run of lines. The inserts may follow it freely.
TEST(SampleDataSetTest, PerformanceDBScriptOpensWithTheCatalogueCreationScript)
{
  TStringList Expected;
  AddPerformanceDBScript(Expected, SampleRefrigerants(), SampleMotivePoints());
  TStringList Script;
  Script.SetText(ReadFileBytes(SampleScript("PerformanceDB")));
  // The script's own comment block comes first.
  int Start = 0;
  // The bound is tested before the line is read. If the first expected line never turns up, Start
  // ends equal to Count and the assertion below reports it.
  while (Start < Script.Count() && Script[Start] != Expected[0])
    ++Start;
  ASSERT_LT(Start, Script.Count()) << "the creation script is missing";
  ASSERT_LE(Start + Expected.Count(), Script.Count());
  for (int I = 0; I < Expected.Count(); ++I)
    ASSERT_EQ(Script[Start + I], Expected[I]) << "script line " << Start + I + 1;
}

// Checks the schema twice over: the list of tables in creation order, then the columns of each
// table by position, name and declared type.
TEST(SampleDataSetTest, PerformanceDBTablesAreTheDescriptorsInReadingOrder)
{
  const TStringList Refrigerants = SampleRefrigerants();
  const int Points = SampleMotivePoints();
  EXPECT_GE(Refrigerants.Count(), 1);
  EXPECT_GE(Points, 3);
  std::vector<std::string> Expected;
  // TableNames returns the tables in the order they were created, so this comparison fails on a
  // swapped or an additional table as well as on a missing one.
  for (const TPerformanceDBTable Table : ScriptTableOrder())
    Expected.emplace_back(TableName(Table));
  EXPECT_EQ(TableNames("PerformanceDB"), Expected);
  // Walks the enumeration by number, which needs its values to run from 0 to
  // PerformanceDBTableCount - 1 without a gap.
  for (int I = 0; I < PerformanceDBTableCount; ++I) {
    const auto Table = static_cast<TPerformanceDBTable>(I);
    const std::vector<TColumnInfo> Actual = TableColumnInfo("PerformanceDB", std::string(TableName(Table)));
    const std::vector<TSchemaColumn> Columns = TableColumns(Table, Refrigerants, Points);
    // Has to stop the test when the sizes differ, because the loop below uses one index for both
    // lists.
    ASSERT_EQ(Actual.size(), Columns.size()) << TableName(Table);
    for (std::size_t C = 0; C < Columns.size(); ++C) {
      EXPECT_EQ(Actual[C].Name, Columns[C].Name) << TableName(Table);
      // The declared type is compared as plain text, so INT in place of INTEGER would fail even
      // though SQLite gives both the same affinity.
      EXPECT_EQ(Actual[C].Type, SQLColumnTypeName(Columns[C].ColumnType)) << TableName(Table) << "." << Actual[C].Name;
    }
  }
}

// The tables ProductRows collects. A product table left out of this list would escape the code
// checks, and links to its products would count as broken.
const char* const ProductTables[] = {"TableDistributor", "TableYUZ",        "TableFilters", "TableVOQ",
                                     "TableInternalHX",  "TableEjector",    "TablePiping",  "TableConnections",
                                     "TableSafetyValve", "TableSightGlass", "TableTXV",     "TableValves",
                                     "TableWaterValves"};

// One product together with its decoded function codes, so that the tests can check codes and
// follow links without parsing the text again.
struct TProductRow
{
  // Kept because product IDs are looked up across all product tables, while some codes are allowed
  // in one table only.
  std::string Table;
  // Keys are the column names in their exact spelling, and the lookup minds letter case: product
  // tables have ProductId, the side tables ProductID.
  std::map<std::string, std::string> Values;
  TComponentFunctionList Codes;
  // Set by FuncsFromString. A row with this flag may have an empty code list; a row without it
  // needs at least one code.
  bool MultiFunction = false;
};

// Gathers the rows of all product tables into one list, table by table, and decodes each row's
// function codes on the way.
std::vector<TProductRow> ProductRows()
{
  std::vector<TProductRow> Rows;
  for (const char* Table : ProductTables)
    for (auto& Values : TableRows("PerformanceDB", Table)) {
      // The map is moved out of the loop's temporary row, so from here on the values are found in
      // Row.Values only.
      TProductRow Row{Table, std::move(Values), {}, false};
      Row.Codes.FuncsFromString(Row.Values["FunctionCode"], Row.MultiFunction);
      Rows.push_back(std::move(Row));
    }
  return Rows;
}

// A single set of IDs spans all the product tables, so an ID has to be unique across the catalogue
// and not just within its table.
TEST(SampleDataSetTest, PerformanceDBProductsCarryValidCodesInTheirTables)
{
  std::set<std::string> IDs;
  for (const TProductRow& Row : ProductRows()) {
    const std::string& ID = Row.Values.at("ProductId");
    EXPECT_TRUE(IDs.insert(ID).second) << "product ID used twice: " << ID;
    EXPECT_FALSE(Row.Values.at("ProductFamily").empty()) << ID;
    // A row with neither codes nor the multi-function flag ends the test, as the code checks below
    // would pass over it in silence.
    ASSERT_TRUE(Row.MultiFunction || Row.Codes.Count() > 0) << ID;
    for (const int Code : Row.Codes) {
      EXPECT_NE(ValidCompFunc(Code), 0) << ID << " has code " << Code;
      const int Main = MainCompFunc(Code);
      // The record handler and the catalogue's linking steps cast rows of these codes to one class.
      if (Main == 5000 || Main == 5100 || Main == 5200) {
        EXPECT_EQ(Row.Table, "TableSafetyValve") << ID;
      }
      // Matched by the exact code, where the checks around it go by main code. Another code such
      // as 2205 is not held to TablePiping here.
      if (Code == 2203 || Code == 2204 || Code == 2703 || Code == 2704 || Code == 3203 || Code == 3204) {
        EXPECT_EQ(Row.Table, "TablePiping") << ID;
      }
      if (Main == 4300) {
        EXPECT_EQ(Row.Table, "TableEjector") << ID;
      }
    }
    const auto Connections = StrictItems(Row.Values.at("ConnectionCode"), ';');
    // The first code decides whether the row is a connector. A multi-function row can have no
    // codes; 0 then stands in, so that begin() of an empty list is not dereferenced.
    if (IsConnectorCompFunc(Row.Codes.Count() > 0 ? *Row.Codes.begin() : 0)) {
      EXPECT_FALSE(Connections.empty()) << "a connector needs its connection: " << ID;
    }
  }
}

TEST(SampleDataSetTest, PerformanceDBSideTablesHaveOneRowPerKey)
{
  // The catalogue files these by key and refuses a second row of the same key.
  for (const auto& [Table, Key] : {std::pair<std::string, std::string>{"SVApplications", "ProductID"},
                                   {"SVConnectionDiagrams", "ProductID"},
                                   {"ProductLineRefrig", "ProductFamily"}}) {
    // A fresh set for each table: the same product may have one row in SVApplications and another
    // in SVConnectionDiagrams.
    std::set<std::string> Keys;
    for (const auto& Row : TableRows("PerformanceDB", Table))
      EXPECT_TRUE(Keys.insert(Row.at(Key)).second) << Table << ": " << Row.at(Key);
  }
  for (const auto& Row : TableRows("PerformanceDB", "ProductFamilySorting")) {
    // The check leans on the order of the enumeration: types up to and including stMiscComponents
    // have a sorting list, those after it have none.
    const auto Type = EnumFromString<TACComponentSelectionType>(Row.at("SelectionType"), stFixedCover);
    EXPECT_LE(Type, stMiscComponents) << "no sorting list for " << Row.at("SelectionType");
  }
}

// Loads the products once and then follows the references from the other tables back to them:
// connection families, safety valves, valve stations and quick selections. The ejector points at
// the end are a check within one table.
TEST(SampleDataSetTest, PerformanceDBLinksResolve)
{
  const std::vector<TProductRow> Products = ProductRows();
  // Finds a product by ID in any table, ignoring letter case, and gives nullptr when there is
  // none. The pointer leads into Products, which stays unchanged for the whole test, so results
  // may be kept; callers assert on it before they use it.
  auto Find = [&](const std::string& ID) -> const TProductRow* {
    for (const TProductRow& Row : Products)
      if (SameText(Row.Values.at("ProductId"), ID))
        return &Row;
    return nullptr;
  };

  // Connection families are named by their position in ID order; a connector naming any other
  // family stops the catalogue's linking.
  const int Families = RowCount("PerformanceDB", "ConnectionFamilies");
  std::vector<int> FamilyIDs;
  for (const TRow& Row : QueryRows("PerformanceDB", "select FamilyID from ConnectionFamilies order by FamilyID"))
    FamilyIDs.push_back(std::stoi(Row[0]));
  // Three families must have the IDs 1, 2, 3. With 1, 2, 4 or with 1, 2, 2 the third comparison
  // fails, since position and ID then part ways.
  for (int I = 0; I < Families; ++I)
    EXPECT_EQ(FamilyIDs[I], I + 1);
  // One connector can name several families: with three families "1;3" passes and "4" fails. A row
  // that names none has nothing to check.
  for (const auto& Row : TableRows("PerformanceDB", "TableConnections"))
    for (const std::string& ID : StrictItems(Row.at("ConnectionFamilyID"), ';'))
      EXPECT_TRUE(StrToInt(ID) >= 1 && StrToInt(ID) <= Families) << Row.at("ProductId");

  // Safety valves paired with a change-over valve.
  for (const TProductRow& Row : Products)
    if (Row.Codes.SupportsCompFunc(5200)) {
      // Rows with code 5200 stand in TableSafetyValve, as the code test above requires, and that
      // is where these two columns are looked up.
      const TProductRow* Safety = Find(Row.Values.at("SafetyValve"));
      const TProductRow* ChangeOver = Find(Row.Values.at("ChangeoverValve"));
      ASSERT_NE(Safety, nullptr) << Row.Values.at("ProductId");
      ASSERT_NE(ChangeOver, nullptr) << Row.Values.at("ProductId");
      // The partner may be any valve of main code 5000, while the change-over valve must support
      // 5101 itself.
      EXPECT_TRUE(Safety->Codes.SupportsMainCompFunc(5000));
      EXPECT_TRUE(ChangeOver->Codes.SupportsCompFunc(5101));
    }
  for (const auto& Table : {"SVApplications", "SVConnectionDiagrams"})
    for (const auto& Row : TableRows("PerformanceDB", Table)) {
      const TProductRow* Safety = Find(Row.at("ProductID"));
      ASSERT_NE(Safety, nullptr) << Table << ": " << Row.at("ProductID");
      EXPECT_TRUE(Safety->Codes.SupportsMainCompFunc(5000)) << Row.at("ProductID");
    }

  // Valve stations: houses and modules are multi-function products of TableVOQ, every predefined
  // station parses and has its house, every quick selection names a station and a line.
  std::set<std::string> Houses;
  for (const auto& Row : TableRows("PerformanceDB", "VOQHouses")) {
    const TProductRow* House = Find(Row.at("HouseName"));
    ASSERT_NE(House, nullptr) << Row.at("HouseName");
    EXPECT_EQ(House->Table, "TableVOQ");
    EXPECT_EQ(House->Values.at("ProductFamily"), "VOQ House");
    EXPECT_TRUE(House->MultiFunction && House->Codes.SupportsCompFunc(501));
    // The key is put together in the form HouseNameAndNumModules returns: a house X with 4 ports
    // is filed as "X-4". The predefined stations below are looked up by it, so both forms must
    // stay the same.
    Houses.insert(Row.at("HouseName") + "-" + Row.at("NumPorts"));
  }
  for (const auto& Row : TableRows("PerformanceDB", "VOQModules")) {
    const TProductRow* Module = Find(Row.at("ProductID"));
    ASSERT_NE(Module, nullptr) << Row.at("ProductID");
    EXPECT_EQ(Module->Table, "TableVOQ");
    EXPECT_TRUE(Module->MultiFunction) << Row.at("ProductID");
    TModuleCode Code;
    // Only the success of the parse matters here; the parsed code itself is not used.
    EXPECT_TRUE(StrToModuleCode(Row.at("ModuleCode"), Code)) << Row.at("ProductID");
  }
  std::set<std::string> Stations;
  for (const auto& Row : TableRows("PerformanceDB", "VOQPredefined")) {
    TTypeCode TypeCode;
    // The type code is parsed and then written out again. A valid code in a spelling that
    // TypeCode() would not produce still fails the comparison.
    TypeCode.SetTypeCode(Row.at("TypeCode"));
    EXPECT_TRUE(TypeCode.ValidTypeCode()) << Row.at("TypeCode");
    EXPECT_EQ(TypeCode.TypeCode(), Row.at("TypeCode"));
    // The station's number of modules has to match a house with just that many ports; the right
    // house name with another port count is not enough.
    EXPECT_TRUE(Houses.count(TypeCode.HouseNameAndNumModules())) << Row.at("TypeCode");
    Stations.insert(Row.at("CodeNumber"));
  }
  // Runs after the predefined stations because it needs their code numbers: a quick selection
  // refers to its station by CodeNumber, not by type code.
  for (const auto& Row : TableRows("PerformanceDB", "VOQQuickSelect")) {
    EXPECT_TRUE(Stations.count(Row.at("CodeNumber"))) << Row.at("CodeNumber");
    EXPECT_NE(StrToLineType(Row.at("QuickSelect")), ltNone) << Row.at("QuickSelect");
  }

  // Ejectors: complete motive points, and the widest ejector uses every point column, so the
  // catalogue's creator writes the table back with the same columns.
  const int Points = SampleMotivePoints();
  int MostPoints = 0;
  for (const auto& Row : TableRows("PerformanceDB", "TableEjector")) {
    int Used = 0;
    // Point columns are numbered from 1. A NULL cell arrives as empty text and counts as unused,
    // and a point with a pressure but no temperature, or the reverse, fails.
    for (int I = 1; I <= Points; ++I) {
      const bool HasP = !Row.at(MotivePressureColumn(I)).empty();
      EXPECT_EQ(HasP, !Row.at(MotiveTemperatureColumn(I)).empty()) << Row.at("ProductId") << " point " << I;
      Used += HasP ? 1 : 0;
    }
    MostPoints = std::max(MostPoints, Used);
  }
  // If the table has columns for 5 points and the widest ejector fills 4, this fails: the last
  // pair of columns would be lost when the table is written back.
  EXPECT_EQ(MostPoints, Points);
}

// ---- compressor catalogue ---------------------------------------------------------------------------

const std::vector<std::string> SharedProductColumns = {"Manufacturer",
                                                       "Model_Number",
                                                       "Type",
                                                       "Descriptive_text",
                                                       "CompressorType",
                                                       "BrandName",
                                                       "Refrigerant",
                                                       "Freq",
                                                       "DLLP",
                                                       "CapacityControl",
                                                       "Economizer",
                                                       "LiquidInjection",
                                                       "Configuration",
                                                       "Approval_standard",
                                                       "MainCoefficient",
                                                       "AddCoefficient",
                                                       "EcoCoefficient",
                                                       "LICoefficient",
                                                       "RatingConditions",
                                                       "HeatingPoly",
                                                       "Eco_Inj_Coef",
                                                       "A_corr",
                                                       "I_corr",
                                                       "M_corr",
                                                       "P_corr",
                                                       "Q_corr",
                                                       "T_corr",
                                                       "Status",
                                                       "Frigonta_filter",
                                                       "Countries",
                                                       "CodeNumbers",
                                                       "NeedPassword",
                                                       "User",
                                                       "Password"};

// What one record set must offer: a table name and the columns its reader asks for.
struct TReadTable
{
  std::string Table;
  // A minimum, not the full list. An empty list, as for CUVersions, asks only that the table
  // exists.
  std::vector<std::string> Columns;
};

// The record sets in reading order with the columns their readers take.
std::vector<TReadTable> CompressorCatalogueTables()
{
  // Six letters with ten digits each give the 60 coefficient columns A0 to A9, I0 to I9 and so on
  // to T9.
  std::vector<std::string> Polynomials;
  for (const char* Letter : {"A", "I", "M", "P", "Q", "T"})
    for (const std::string& Name : Numbered(Letter, 0, 9))
      Polynomials.push_back(Name);
  std::vector<std::string> Limits = {"Refrigerant",  "Application", "ScMax", "ShMax", "RgtMax", "ShTol",
                                     "ScTol",        "ShF",         "ShH",   "RgtH",  "TxLow",  "TyLow",
                                     "TxHigh",       "TyHigh",      "TxMin", "TyMin", "TxMax",  "TyMax",
                                     "UseEnvelopes", "K1e",         "K1c",   "K2e",   "K2c"};
  // Adds F0e, F0c, F1e and so on to F6c, 14 names; the next loop adds the ten from H0e to H4c in
  // the same way.
  for (int I = 0; I <= 6; ++I)
    for (const char* End : {"e", "c"})
      Limits.push_back("F" + IntToStr(I) + End);
  for (int I = 0; I <= 4; ++I)
    for (const char* End : {"e", "c"})
      Limits.push_back("H" + IntToStr(I) + End);
  for (const char* Name : {"DLLR", "DLLF", "Mode", "HR", "Envelopes"})
    Limits.push_back(Name);
  // The order of the entries counts, because the test below compares it with the order in which
  // the database created its tables. The order of columns within an entry does not.
  return {
    {"PowerCodes", {"Frequency", "Dual", "MinVoltage", "MaxVoltage", "DualVoltage", "Phases", "DLLP"}},
    {"Coefficients", Joined({{"Coefficient", "Coef_group", "Coef_name", "Drive", "Refrigerant", "Frequency", "Norm",
                              "Speed", "Asercom", "Rgt_base", "Sh_base", "Sc_base"},
                             Polynomials,
                             {"Version", "Sound1", "Sound2", "FV", "Mdm_coef_sequence"}})},
    {"CompRatings", {"Category", "Name", "Te", "Tc", "SH", "RGT", "SC"}},
    {"Compressors", Joined({SharedProductColumns, {"Applications", "DefaultHeaterPower"}})},
    {"CUFamilies", {"Name", "SortOrder"}},
    {"CondensingUnits",
     Joined({SharedProductColumns,
             {"CalcAWEF", "AWEFAppl", "ProductRange", "ProductVersion", "CompressorModel", "Applications",
              "EcodesignCond", "NumFans", "FanPhases", "FanPower", "FanCurrent", "UAValue", "UAMidPoint", "Regions"}})},
    {"CondRatings", {"Category", "Name", "Te", "Ta", "SH", "RGT", "SC"}},
    {"FamilyCodes", {"Code", "Description"}},
    {"Envelopes", {"EnvelopeID", "EnvelopeType", "EnvelopeValue", "TX_0", "TY_0"}},
    {"Limits", Limits},
    {"RefrigerantCodes", {"Refrigerant", "Application_comp", "Application_cond"}},
    {"DLLPValues", {"DLLP", "50Hz", "60Hz", "UNLDC", "UNHDC", "UNL50", "UNH50", "UNL60", "UNH60", "Phase"}},
    {"CUVersions", {}},
  };
}

// The table list has to match exactly and in order, while a table may hold more columns than its
// reader takes.
TEST(SampleDataSetTest, CCPerformanceDBHoldsEveryRecordSetWithItsColumns)
{
  std::vector<std::string> Expected;
  for (const TReadTable& Table : CompressorCatalogueTables()) {
    Expected.push_back(Table.Table);
    const std::vector<TColumnInfo> Columns = TableColumnInfo("CCPerformanceDB", Table.Table);
    EXPECT_FALSE(Columns.empty()) << Table.Table << " is missing";
    for (const std::string& Column : Table.Columns)
      EXPECT_TRUE(HasColumn(Columns, Column)) << Table.Table << "." << Column;
  }
  EXPECT_EQ(TableNames("CCPerformanceDB"), Expected);
  // The envelope polygons come in column pairs after the three fixed columns.
  EXPECT_EQ((TableColumnInfo("CCPerformanceDB", "Envelopes").size() - 3) % 2, 0u);
}

// First collects all that a product can refer to, namely coefficient sequences, limits, envelopes,
// power supplies and ratings, and then resolves each product's references against those sets.
TEST(SampleDataSetTest, CCPerformanceDBStepsAndSuppliesResolve)
{
  // Steps name a coefficient row by its sequence number, so two rows sharing a number would make a
  // step ambiguous.
  std::set<int> Sequences;
  for (const auto& Row : TableRows("CCPerformanceDB", "Coefficients"))
    EXPECT_TRUE(Sequences.insert(StrToInt(Row.at("Mdm_coef_sequence"))).second) << Row.at("Coefficient");
  // Ordered without regard to letter case, so a step still finds its limits when its spelling
  // differs from the Limits row in case only.
  std::set<std::string, TCaseInsensitiveLess> Links;
  std::set<int> EnvelopeIDs;
  for (const auto& Row : TableRows("CCPerformanceDB", "Envelopes"))
    EnvelopeIDs.insert(StrToInt(Row.at("EnvelopeID")));
  for (const auto& Row : TableRows("CCPerformanceDB", "Limits")) {
    // The key has the same form as the second half of a step, so that CheckSteps can look that
    // half up as it stands.
    Links.insert(Row.at("Refrigerant") + "," + Row.at("Application"));
    // The empty text is ruled out first, so StrToInt is not handed one. Rows with 0 or no value
    // here need no envelopes.
    if (!Row.at("UseEnvelopes").empty() && StrToInt(Row.at("UseEnvelopes")) != 0) {
      const auto IDs = CommaItems(Row.at("Envelopes"));
      EXPECT_FALSE(IDs.empty()) << Row.at("Refrigerant") << "," << Row.at("Application");
      for (const std::string& ID : IDs)
        EXPECT_TRUE(EnvelopeIDs.count(StrToInt(ID))) << "envelope " << ID;
    }
  }
  // A power-code row can serve several values: "1;2" enters both 1 and 2.
  std::set<int> DLLPs;
  for (const auto& Row : TableRows("CCPerformanceDB", "PowerCodes"))
    for (const std::string& DLLP : StrictItems(Row.at("DLLP"), ';'))
      DLLPs.insert(StrToInt(DLLP));

  // A step that does not resolve would move its product out of the catalogue's lists.
  auto CheckSteps = [&](const std::string& Product, const std::vector<std::string>& Items) {
    // A step reads sequence;refrigerant,application. It contains a comma and so is quoted within
    // its list: "12;R134a,X" in quotes is one item, which splits at the semicolon into 12 and
    // R134a,X. An empty list passes.
    for (const std::string& Item : Items) {
      const auto Parts = StrictItems(Item, ';');
      // The assertion leaves only this lambda, so a malformed step skips the rest of its own list
      // while the product's other lists are still checked.
      ASSERT_EQ(Parts.size(), 2u) << Product << ": " << Item;
      EXPECT_TRUE(Sequences.count(StrToInt(Parts[0]))) << Product << ": " << Item;
      EXPECT_TRUE(Links.count(Parts[1])) << Product << ": " << Item;
    }
  };
  for (const auto& [Table, Ratings] :
       {std::pair<std::string, std::string>{"Compressors", "CompRatings"}, {"CondensingUnits", "CondRatings"}}) {
    // Compressors and condensing units have separate rating tables, so a rating name of one kind
    // does not satisfy a product of the other.
    std::set<std::string, TCaseInsensitiveLess> RatingNames;
    for (const auto& Row : TableRows("CCPerformanceDB", Ratings))
      RatingNames.insert(Row.at("Name"));
    for (const auto& Row : TableRows("CCPerformanceDB", Table)) {
      const std::string Product = Row.at("Model_Number") + " " + Row.at("Refrigerant");
      const auto Main = CommaItems(Row.at("MainCoefficient"));
      EXPECT_FALSE(Main.empty()) << Product;
      CheckSteps(Product, Main);
      // The economizer and liquid-injection steps are optional; the main steps above are not.
      CheckSteps(Product, CommaItems(Row.at("EcoCoefficient")));
      CheckSteps(Product, CommaItems(Row.at("LICoefficient")));
      // This column is comma text within comma text: each outer item is the whole step list of one
      // further compressor. The first split takes off the outer quotes, the second yields the
      // steps.
      for (const std::string& Compressor : CommaItems(Row.at("AddCoefficient")))
        CheckSteps(Product, CommaItems(Compressor));
      const auto RatingItems = CommaItems(Row.at("RatingConditions"));
      // There is one rating for each main step, so a product with three main steps needs three
      // ratings, repeated names included.
      EXPECT_EQ(RatingItems.size(), Main.size()) << Product;
      for (const std::string& Rating : RatingItems)
        EXPECT_TRUE(RatingNames.count(Rating)) << Product << ": " << Rating;
      EXPECT_TRUE(DLLPs.count(StrToInt(Row.at("DLLP")))) << Product;
      // Each user needs a password; more passwords than users are accepted.
      EXPECT_LE(CommaItems(Row.at("User")).size(), CommaItems(Row.at("Password")).size()) << Product;
    }
  }
}

// ---- manifest ---------------------------------------------------------------------------------------

TEST(SampleDataSetTest, RowCountsAreTheManifests)
{
  // Compares the manifest and the databases in both directions: each table needs its line with the
  // right count, and no line may be left over.
  TStringList Lines;
  Lines.SetText(ReadFileBytes(std::string(SAMPLE_DATA_DIR) + "manifest.csv"));
  ASSERT_GT(Lines.Count(), 1);
  EXPECT_EQ(Lines[0], "Database,Table,Rows");
  std::map<std::pair<std::string, std::string>, int> Manifest;
  // Starts at 1 to pass over the heading line checked above.
  for (int I = 1; I < Lines.Count(); ++I) {
    const auto Fields = StrictItems(Lines[I], ',');
    ASSERT_EQ(Fields.size(), 3u) << Lines[I];
    // emplace does not overwrite, so a second line for the same database and table is reported
    // instead of hiding the first.
    EXPECT_TRUE(Manifest.emplace(std::pair(Fields[0], Fields[1]), StrToInt(Fields[2])).second) << Lines[I];
  }
  int Tables = 0;
  for (const std::string& Name : SampleDatabaseNames())
    for (const std::string& Table : TableNames(Name)) {
      ++Tables;
      // The manifest names the database file, so the extension is added before the lookup.
      const auto Entry = Manifest.find({Name + ".db3", Table});
      ASSERT_NE(Entry, Manifest.end()) << Name << ".db3 " << Table << " is not in the manifest";
      EXPECT_EQ(RowCount(Name, Table), Entry->second) << Name << ".db3 " << Table;
    }
  // Each table counted above has its own entry, so equal totals prove that nothing is left over:
  // 40 tables against 41 lines means one line without a table.
  EXPECT_EQ(Tables, static_cast<int>(Manifest.size())) << "the manifest lists tables the databases lack";
}

}  // namespace

}  // namespace trellisor
