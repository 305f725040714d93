// Valve catalogue databases from outside, loaded as the program loads "PerformanceDB.db3": whatever
// the file holds, the load either reads it to the end or raises its own error naming the file, never
// anything else; and it lets go of the file, so another connection can take it over at once. A
// loaded catalogue holds no more products than the rows read (plus the expander of each reducer).
// What loads is written (CreatePerformanceDB) and loads again as the same catalogue: every product
// stores the same, and the file written from the reloaded catalogue holds the same tables. The one
// refusal the writer may make is a usage that says nothing of a refrigerant of the master list. A
// file set saved from the loaded catalogue loads with the refrigerants in the same order.

#include "FuzzSupport.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/StringList.h"
#include "productdb/catalogue/ComponentUsage.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <utility>
#include <vector>

using namespace trellisor;

namespace {

constexpr int ProductTables[] = {pdbTableDistributor, pdbTableYUZ,        pdbTableFilters, pdbTableVOQ,
                                 pdbTableInternalHX,  pdbTableEjector,    pdbTablePiping,  pdbTableConnections,
                                 pdbTableSafetyValve, pdbTableSightGlass, pdbTableTXV,     pdbTableValves,
                                 pdbTableWaterValves};

bool NobodyHolds(const std::string& File)
{
  try {
    TSQLiteDatabase other(File, SQLITE_OPEN_READWRITE);
    sqlite3_busy_timeout(other.Handle(), 0);
    other.Exec("begin exclusive; rollback;");
  } catch (const ESQLiteError& E) {
    return E.ErrorCode() != SQLITE_BUSY && E.ErrorCode() != SQLITE_LOCKED;
  }
  return true;
}

// Every product of the catalogue as its model stores it, by product ID. Sorted: the writer puts each
// product in the table of its class, which need not be the table it came from.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> ProductsStored(const TPerformanceDB& ACatalogue)
{
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> products;
  const TACProductList& all = ACatalogue.AllComponents();
  for (int i = 0; i < all.Count(); ++i) {
    TDataStorage storage(false, "fuzz");
    all.Items(i).SaveToStorage(storage, "Product", "P");
    products.emplace_back(all.Items(i).ProductID(), std::vector<std::uint8_t>());
    storage.SaveToStream(products.back().second);
  }
  std::sort(products.begin(), products.end());
  return products;
}

// Every table of the file as text, NULLs marked.
std::string TablesText(const std::string& File)
{
  TSQLiteDatabase db(File, SQLITE_OPEN_READONLY);
  std::string text;
  for (int table = 0; table < PerformanceDBTableCount; ++table) {
    TSQLiteStatement select(db.Handle(),
                            "select * from " + QuoteIdentifier(TableName(static_cast<TPerformanceDBTable>(table))));
    for (int c = 0; c < select.ColumnCount(); ++c)
      text += select.ColumnName(c) + "|";
    text += "\n";
    while (select.Step()) {
      for (int c = 0; c < select.ColumnCount(); ++c)
        text += (select.ColumnType(c) == SQLITE_NULL ? std::string("<null>") : std::string(select.ColumnText(c))) + "|";
      text += "\n";
    }
  }
  return text;
}

// Whether a usage of the catalogue says nothing of a refrigerant of the master list: a usage column
// for every refrigerant is the one thing the writer asks beyond what the load checks.
bool AUsageLacksARefrigerant(TPerformanceDB& catalogue)
{
  for (const auto& [family, usage] : catalogue.ComponentUsage())
    for (const auto& refrigerant : catalogue.NorveltRefrigerants())
      if (usage->RefUsage().count(refrigerant->RNumber()) == 0)
        return true;
  return false;
}

// Writes ACatalogue into File and loads File into a new catalogue, which replaces it. False when the
// writer refuses a usage that lacks a refrigerant; raises when the load fails.
bool WriteAndLoad(std::unique_ptr<TPerformanceDB>& ACatalogue, const std::string& File)
{
  RemoveFuzzFile(File);
  TPerformanceDBSQLiteLoader creator;
  try {
    FUZZ_CHECK(creator.CreatePerformanceDB(*ACatalogue, File));
  } catch (const EPerformanceDBCreateError&) {
    FUZZ_CHECK(AUsageLacksARefrigerant(*ACatalogue));
    return false;
  }
  ACatalogue = std::make_unique<TPerformanceDB>();
  TPerformanceDBSQLiteLoader loader;
  loader.SetPasswordSource([] { return std::string(); });
  FUZZ_CHECK(loader.LoadPerformanceDB(*ACatalogue, File));
  return true;
}

std::vector<std::string> RefrigerantOrder(TPerformanceDB& ACatalogue)
{
  std::vector<std::string> order;
  for (const auto& refrigerant : ACatalogue.NorveltRefrigerants())
    order.push_back(refrigerant->RNumber());
  return order;
}

// The catalogue saved as a file set and loaded from it has its refrigerants in the same order.
// (Whether every catalogue saves as a file set is the file-set target's business.)
void CheckFileSetOrder(TPerformanceDB& ACatalogue)
{
  const std::string folder = FuzzFolder() + "set/";
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder);
  TPerformanceDB fromSet;
  try {
    TStringList written;
    ACatalogue.SaveDatabaseToCSV(folder, written);
    fromSet.LoadDatabaseFromCSV(folder);
  } catch (const std::exception&) {
    return;
  }
  FUZZ_CHECK(RefrigerantOrder(fromSet) == RefrigerantOrder(ACatalogue));
}

void CheckWrittenAndLoadedAgain(std::unique_ptr<TPerformanceDB> ACatalogue)
{
  CheckFileSetOrder(*ACatalogue);
  const auto products = ProductsStored(*ACatalogue);
  const std::string first = FuzzFolder() + "First.db3";
  if (!WriteAndLoad(ACatalogue, first))
    return;
  FUZZ_CHECK(ProductsStored(*ACatalogue) == products);
  const std::string second = FuzzFolder() + "Second.db3";
  FUZZ_CHECK(WriteAndLoad(ACatalogue, second));
  FUZZ_CHECK(TablesText(first) == TablesText(second));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string file = FuzzFolder() + "PerformanceDB.db3";
  WriteFuzzFile(file, FuzzText(Data, Size));
  RemoveFuzzFile(file + "-journal");
  auto catalogue = std::make_unique<TPerformanceDB>();

  TPerformanceDBSQLiteLoader loader;
  loader.SetPasswordSource([] { return std::string(); });
  bool loaded = false;
  try {
    FUZZ_CHECK(loader.LoadPerformanceDB(*catalogue, file));
    int rows = 0;
    for (const int table : ProductTables)
      rows += loader.RowCount(static_cast<TPerformanceDBTable>(table));
    const int products = catalogue->AllComponents().Count();
    FUZZ_CHECK(products >= rows && products <= 2 * rows);
    loaded = true;
  } catch (const EPerformanceDBLoadError& E) {
    const std::string message = E.what();
    FUZZ_CHECK(message.find("\"" + file + "\"") == 0);
    // A damaged file is said to be damaged, in the program's words: never blamed on the password
    // alone, never in the engine's.
    FUZZ_CHECK(message.find("password") == std::string::npos || message.find("damaged") != std::string::npos);
    FUZZ_CHECK(message.find(sqlite3_errstr(SQLITE_CORRUPT)) == std::string::npos);
    FUZZ_CHECK(message.find(sqlite3_errstr(SQLITE_NOTADB)) == std::string::npos);
  }
  FUZZ_CHECK(NobodyHolds(file));
  if (loaded)
    CheckWrittenAndLoadedAgain(std::move(catalogue));
  return 0;
}

namespace {

// A small catalogue: the creation script for two refrigerants and two motive points, one row in each
// side table and a product of most tables. Pages of 512 bytes keep the seed small.
std::string SeedScript()
{
  TStringList refrigerants;
  refrigerants.Add("R134a");
  refrigerants.Add("R1234ze(E)");
  TStringList lines;
  lines.Add("pragma page_size=512;");
  AddPerformanceDBScript(lines, refrigerants, 2);
  const std::string info = "'0 - \"\" - 0 - \"\" - 0 - 0 - \"\"'";
  lines.Add("begin transaction;");
  lines.Add("insert into NorveltLanguages values ('en');");
  lines.Add("insert into Default_velocities_EU (FunctionCode, FriendlyName, Liquid) values ('100', 'Solenoid', 0.8);");
  lines.Add("insert into Selection_criteria (FunctionCode, Liquid, Suction) values ('100', 'C', ' t');");
  lines.Add("insert into VOQHouses (HouseName, NumPorts, FixedPorts) values ('VOQ 32', 4, 0);");
  lines.Add("insert into VOQModules (ProductID, ProductFamily, ModuleCode, M1, Housing) "
            "values ('VOQ-SX 32', 'VOQ Module', 'SX', 1, 'VOQ 32');");
  lines.Add("insert into VOQPredefined values ('7700001', 'VOQ-32-4-32DSXFXEHCXXXXX41XX', 'VOQ 32-4');");
  lines.Add("insert into VOQQuickSelect values ('7700001', 'Liquid');");
  lines.Add("insert into ProductLineRefrig (ProductFamily, FamilyFunctionCode, Commercial, BuildInDesign, Liquid, "
            "R134a, \"R1234ze(E)\") values ('Tarn S', '0100', 1, 2, 1, 1, 2);");
  lines.Add("insert into Refrigerants (Refrigerant, GWP) values ('R134a', 1430);");
  lines.Add("insert into RefrigExceptions values ('Tarn S 3', 'Tarn S', 'R744');");
  lines.Add("insert into SVApplications values ('Vento 10', 1);");
  lines.Add("insert into SVConnectionDiagrams values ('Vento 10', 2);");
  lines.Add("insert into TableFilters (ProductId, ProductFamily, FunctionCode, InfoCode, NS_mm, Kv100, CoreWeight) "
            "values ('Brim 10', 'Brim', '1200', " +
            info + ", 10, 2.4, 60);");
  lines.Add("insert into TableVOQ (ProductId, ProductFamily, FunctionCode, InfoCode, Kv100, ModuleSize) "
            "values ('VOQ-SX 32', 'VOQ Module', '0500;1000', " +
            info + ", 40, 32);");
  lines.Add("insert into TableEjector (ProductId, ProductFamily, FunctionCode, InfoCode, Module1, CodeNumber, "
            "env_suc_Pmin, env_m_P1, env_m_T1, env_m_P2, env_m_T2) values ('Gust 2', 'Gust', '4300;4302', " +
            info + ", 'GM-L1', '7720002', 26, 70, 20, 110, NULL);");
  lines.Add("insert into TablePiping (ProductId, ProductFamily, FunctionCode, InfoCode, NS_mm_1, NS_mm_2, Angle, "
            "Length) values ('Copper reducer 22 x 10', 'Copper reducer', '3203', " +
            info +
            ", 22, 10, NULL, 40), "
            "('Copper bend 22', 'Copper bend', '3201', " +
            info + ", 22, NULL, 89.6, NULL);");
  lines.Add("insert into TableConnections (ProductId, ProductFamily, FunctionCode, ConnectionCode, NS_mm, "
            "ConnectionType, ConnectionMethod, ConnectionFamilyID) values ('Solder 10', 'Solder end', '3001', "
            "'(3001::10)', 10, 'Direct', 'Soldering', '1');");
  lines.Add("insert into TableSafetyValve (ProductId, ProductFamily, FunctionCode, InfoCode, ID_1, PBackIndependent, "
            "SafetyValve) values ('Vento 10', 'Vento', '5001', " +
            info +
            ", 9, 1, NULL), "
            "('Vento 10 + Swap', 'Vento + Swap', '5200', " +
            info + ", 9, NULL, '(Vento 10)');");
  lines.Add("insert into TableValves (ProductId, ProductFamily, FunctionCode, ConnectionCode, InfoCode, Kv100, "
            "DPMin, DP100, AllowPODisc, PressureControl) values "
            "('Tarn S 3', 'Tarn S', '0100', '(3001::10)', " +
            info +
            ", 0.23, 0.07, 0.2, NULL, NULL), "
            "('Tarn R 25', 'Tarn R', '0302', NULL, " +
            info +
            ", 9, 0.5, 6, NULL, 1), "
            "('Tarn N 15', 'Tarn N', '0200', NULL, " +
            info + ", 4.5, NULL, NULL, 1, NULL);");
  lines.Add("insert into TXVRNumber values (' R404A ', 'R507A');");
  lines.Add("insert into ProductFamilySorting values ('stSolenoidValve', 'Tarn S', 100, 1);");
  lines.Add("insert into ConnectionFamilies values (1, 'Solder, DIN-EN', 1, '3001');");
  lines.Add("commit;");
  return lines.Text();
}

void WriteSeed(const std::string& Path, const std::string& Script)
{
  RemoveFuzzFile(Path);
  TSQLiteConnectionHandler handler(Path, true, "");
  handler.SetSQLText(Script);
  handler.ExecSQL();
}

std::string FileBytes(const std::string& Path)
{
  std::ifstream in(Path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

void WriteFuzzSeeds(const std::string& Folder)
{
  WriteSeed(Folder + "small-catalogue", SeedScript());
  // Dropping a table once loaded an empty catalogue as a success.
  WriteSeed(Folder + "fault-table-missing", SeedScript() + "\ndrop table TableSightGlass;");
  // A file cut short and one of bytes without meaning were both said to need a password.
  const std::string whole = FileBytes(Folder + "small-catalogue");
  WriteFuzzFile(Folder + "fault-truncated", std::string_view(whole).substr(0, whole.size() / 3));
  std::mt19937 engine(39);
  std::string noise(2048, '\0');
  for (char& byte : noise)
    byte = static_cast<char>(engine() & 0xFF);
  WriteFuzzFile(Folder + "fault-random-bytes", noise);
  // A station type code that does not parse was written as the fields read before the parse stopped.
  WriteSeed(Folder + "fault-type-code-not-parsed",
            SeedScript() + "\nupdate VOQPredefined set TypeCode = 'VOQ-100-6-25DSXFXEHBXRASX61XX';");
  // Designations the writer cannot make usage columns of loaded, and the write then failed.
  WriteSeed(Folder + "fault-refrigerant-blank-at-end",
            SeedScript() + "\ninsert into Refrigerants (Refrigerant) values ('R32 ');");
  WriteSeed(Folder + "fault-refrigerant-equal-but-for-case",
            SeedScript() + "\ninsert into Refrigerants (Refrigerant) values ('r134a');");
  // The database load kept the table's order of the refrigerants, the file-set load sorted them.
  WriteSeed(Folder + "fault-refrigerants-not-sorted", SeedScript() +
                                                        "\nalter table ProductLineRefrig add column R32 INTEGER;"
                                                        "\ninsert into Refrigerants (Refrigerant) values ('R32');");
}
