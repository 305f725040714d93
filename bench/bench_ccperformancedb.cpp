// Loading the compressor catalogue: a generated "CCPerformanceDB.db3" of 5,000 products (3,500
// compressors, 1,500 condensing units, 10,000 polynomial sets) read by TCCPerformanceDB, beside a raw
// SQLite scan of the same twelve tables that reads every value of every row and builds nothing.
// Each is measured once in a fresh process, as the program loads the catalogue once at start-up, the
// two alternating; the loader's goal is at most twice the raw scan.

#include "FreshProcess.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/database/SQLiteConnectionHandler.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <string>
#include <vector>

#include <unistd.h>

using namespace trellisor;

namespace {

// Builds a synthetic catalogue database in the temporary folder and times child processes that
// load it or merely scan it. The parent generates the file on the first call of BenchFile and
// hands its path to the children as an argument, so a child opens the finished file and generates
// nothing. In a child, main finds the named entry of Works, runs it once and prints its times; the
// parent collects them through MeasureFreshBeside. Generate ties its tables together by computed
// numbers and names, so a change to one formula usually needs the same change elsewhere.
constexpr int Compressors = 3500;
constexpr int CondensingUnits = 1500;
// Steps and Generate both number the sets with this factor, so the links in a product's step list
// keep pointing at its own rows: 5,000 products give sets 1 to 10,000.
constexpr int SetsPerProduct = 2;

// Scan and TableRows paste these names into their SQL, so each must be a table that Generate
// creates. CUVersions is created too but stays out of the list, and so out of the scan and the row
// count.
constexpr const char* Tables[] = {"PowerCodes", "Coefficients",    "CompRatings",      "Compressors",
                                  "CUFamilies", "CondensingUnits", "CondRatings",      "FamilyCodes",
                                  "Envelopes",  "Limits",          "RefrigerantCodes", "DLLPValues"};
// Indexed by product number modulo 5. The same names appear in the RefrigerantCodes rows, so a new
// entry needs a row there and a wider modulus.
constexpr const char* Refrigerants[] = {"R404A", "R448A", "R134a", "R410A", "R407C"};
// Compressors use the first three by product number modulo 3; condensing units use only the last.
constexpr const char* Applications[] = {"MT", "LT", "AC", "CU"};

// Binds the values in order and runs the insert once.
class TInsert
{
public:
  // Prepares the statement once for all its rows, so the table must already exist at this point.
  TInsert(TSQLiteDatabase& Db, const std::string& SQL) : FStatement(Db.Handle(), SQL) {}
  TInsert& Int(long long V)
  {
    // SQLite numbers parameters from 1, so the index is raised before use: the first value after
    // construction or Run goes to parameter 1.
    sqlite3_bind_int64(FStatement.Handle(), ++FIndex, V);
    return *this;
  }
  TInsert& Real(double V)
  {
    sqlite3_bind_double(FStatement.Handle(), ++FIndex, V);
    return *this;
  }
  TInsert& Text(const std::string& V)
  {
    // SQLITE_TRANSIENT makes SQLite take its own copy. Callers pass temporaries such as
    // std::to_string results, which are gone before Run steps the statement.
    sqlite3_bind_text(FStatement.Handle(), ++FIndex, V.c_str(), static_cast<int>(V.size()), SQLITE_TRANSIENT);
    return *this;
  }
  void Run()
  {
    FStatement.Step();
    // SQLite refuses new bindings on a statement that was stepped and not reset. A reset keeps the
    // old values, so they are cleared apart, and a parameter left unbound in the next row is NULL
    // instead of the previous row's value.
    FStatement.Reset();
    sqlite3_clear_bindings(FStatement.Handle());
    FIndex = 0;
  }

private:
  TSQLiteStatement FStatement;
  int FIndex = 0;
};

// Forms the refrigerant and application pair that also keys a row of Limits: Link(1, 2) gives
// "R448A,AC".
std::string Link(int Refrigerant, int Application)
{
  return std::string(Refrigerants[Refrigerant]) + "," + Applications[Application];
}

// The step list of a product: its two sets, each named with an envelope link in quotes.
std::string Steps(int Product, int Refrigerant, int Application)
{
  // Product 3 with refrigerant 3 and application 0 gives "7;R410A,MT","8;R410A,MT", quotes
  // included. The numbers follow the same formula as Sequence in Generate.
  std::string Text;
  for (int S = 0; S < SetsPerProduct; ++S)
    Text += (S == 0 ? "\"" : ",\"") + std::to_string(Product * SetsPerProduct + S + 1) + ";" +
            Link(Refrigerant, Application) + "\"";
  return Text;
}

// Writes the whole database with values computed from the product number alone, so every run
// measures the same data.
void Generate(const std::string& File)
{
  // A file left under this name would make the create table statements fail; removing one that
  // does not exist is no error.
  std::filesystem::remove(File);
  TSQLiteDatabase Db(File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  // One transaction spans all the inserts; otherwise SQLite would commit each of the roughly
  // 15,000 rows on its own.
  TSQLiteTransaction Transaction(Db);
  Db.Exec("create table PowerCodes (Frequency INTEGER, Dual INTEGER, MinVoltage INTEGER, MaxVoltage INTEGER, "
          "DualVoltage INTEGER, Phases INTEGER, DLLP TEXT);"
          "insert into PowerCodes values (50, 0, 380, 415, 0, 3, '3;4'), (60, 0, 440, 480, 0, 3, '3'), "
          "(0, 0, 300, 600, 0, 3, '20'), (50, 0, 220, 240, 0, 1, '1'), (60, 0, 265, 0, 0, 1, '1');"
          "create table CompRatings (Category TEXT, Name TEXT, Te REAL, Tc REAL, SH REAL, RGT REAL, SC REAL);"
          "insert into CompRatings values ('EN 12900', 'EN 12900 | MT | RGT 20 degC', -10, 45, -1, 20, 0), "
          "('EN 12900', 'EN 12900 | LT | SH 10 K', -35, 40, 10, NULL, 0), "
          "('EN 12900', 'EN 12900 | AC | SH 10 K', 5, 50, 10, NULL, 0);"
          "create table CondRatings (Category TEXT, Name TEXT, Te REAL, Ta REAL, SH REAL, RGT REAL, SC REAL);"
          "insert into CondRatings values ('EN 13215', 'EN 13215 | MT | Ta 32 degC', -10, 32, 10, NULL, 0);"
          "create table FamilyCodes (Code INTEGER, Description TEXT);"
          "insert into FamilyCodes values (1, 'Pumo'), (2, 'Spira'), (3, 'Frisk');"
          "create table Envelopes (EnvelopeID INTEGER, EnvelopeType TEXT, EnvelopeValue REAL, TX_0 REAL, TY_0 REAL, "
          "TX_1 REAL, TY_1 REAL, TX_2 REAL, TY_2 REAL, TX_3 REAL, TY_3 REAL);"
          "insert into Envelopes values (1, 'SH', 10, -20, 20, 15, 20, 15, 65, -20, 60), "
          "(2, 'RGT', 20, -30, 25, 10, 25, 10, 60, -30, 55);"
          "create table RefrigerantCodes (Refrigerant TEXT, Application_comp INTEGER, Application_cond INTEGER);"
          "insert into RefrigerantCodes values ('R404A', 3, 3), ('R448A', 3, 3), ('R134a', 1, 5), ('R410A', 8, 0), "
          "('R407C', 9, 1);"
          "create table DLLPValues (DLLP INTEGER, \"50Hz\" TEXT, \"60Hz\" TEXT, UNLDC INTEGER, UNHDC INTEGER, "
          "UNL50 INTEGER, UNH50 INTEGER, UNL60 INTEGER, UNH60 INTEGER, Phase INTEGER);"
          "insert into DLLPValues values (3, 'x', 'x', NULL, NULL, 380, 415, 440, 480, 3), "
          "(20, NULL, NULL, 300, 600, NULL, NULL, NULL, NULL, 3), (1, 'x', 'x', NULL, NULL, 220, 240, 265, 265, 1);"
          "create table CUVersions (ProductRange TEXT, ProductVersion TEXT);"
          "create table CUFamilies (Name TEXT, SortOrder INTEGER);");

  Db.Exec("create table Limits (Refrigerant TEXT, Application TEXT, ScMax REAL, ShMax REAL, RgtMax REAL, ShTol REAL, "
          "ScTol REAL, ShF REAL, ShH REAL, RgtH REAL, TxLow REAL, TyLow REAL, TxHigh REAL, TyHigh REAL, TxMin REAL, "
          "TyMin REAL, TxMax REAL, TyMax REAL, UseEnvelopes INTEGER, K1e REAL, K1c REAL, K2e REAL, K2c REAL, F0e REAL, "
          "F0c REAL, F1e REAL, F1c REAL, H0e REAL, H0c REAL, DLLR INTEGER, DLLF INTEGER, Mode INTEGER, HR REAL, "
          "Envelopes TEXT);");
  // Four values stay open: refrigerant, application, UseEnvelopes and the envelope list. The loop
  // below fills 5 x 4 = 20 rows, one for each pair Link can form, and only the AC rows name
  // envelopes 1 and 2 of the Envelopes table.
  TInsert Limit(Db, "insert into Limits values (?, ?, 10, 30, 0, 2, 1, 20, 0, 0, -40, 20, 15, 65, -45, 15, 20, 70, "
                    "?, -5, 30, -20, 25, -20, 55, 10, 60, -20, 50, NULL, NULL, NULL, 1.0, ?);");
  for (int R = 0; R < 5; ++R)
    for (int A = 0; A < 4; ++A)
      Limit.Text(Refrigerants[R]).Text(Applications[A]).Int(A == 2 ? 1 : 0).Text(A == 2 ? "1, 2" : "").Run();

  std::string Columns = "Coefficient TEXT, Coef_group TEXT, Coef_name TEXT, Drive TEXT, Refrigerant TEXT, "
                        "Frequency INTEGER, Norm TEXT, Speed REAL, Asercom TEXT, Rgt_base REAL, Sh_base REAL, "
                        "Sc_base REAL";
  std::string Marks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";
  // Adds A0 to A9, then I0 to I9 and so on, 60 columns in all. Columns and Marks grow together,
  // because the insert names no columns and needs exactly one mark for each: 12 + 60 + 5 = 77.
  for (const char Letter : {'A', 'I', 'M', 'P', 'Q', 'T'})
    for (int I = 0; I < 10; ++I) {
      Columns += std::string(", ") + Letter + std::to_string(I) + " REAL";
      Marks += ", ?";
    }
  Columns += ", Version TEXT, Sound1 REAL, Sound2 REAL, FV REAL, Mdm_coef_sequence INTEGER";
  Marks += ", ?, ?, ?, ?, ?";
  Db.Exec("create table Coefficients (" + Columns + ");");
  TInsert Set(Db, "insert into Coefficients values (" + Marks + ");");
  const int Products = Compressors + CondensingUnits;
  for (int P = 0; P < Products; ++P)
    for (int S = 0; S < SetsPerProduct; ++S) {
      // Runs on without gaps across products: product 0 has sets 1 and 2, product 4999 has 9999
      // and 10000.
      const int Sequence = P * SetsPerProduct + S + 1;
      Set.Text("SET-" + std::to_string(Sequence)).Text("Pumo").Text("Pumo " + std::to_string(P)).Text("Inverter");
      Set.Text(Refrigerants[P % 5]).Int(S == 0 ? 30 : 70).Text("EN 12900").Real(S == 0 ? 1800 : 4200);
      Set.Text(S == 0 ? "ACR" : "").Real(20).Real(0).Real(0);
      // K walks the 60 columns in the order they were created, so K = 13 is I3. For product 2 and
      // its second set that is 4 * 2 * 0.5 + 0.0002 = 4.0002; the small term makes the values
      // differ between products.
      for (int K = 0; K < 60; ++K)
        Set.Real((K % 10 + 1) * (S + 1) * 0.5 + P * 1e-4);
      Set.Text("2024-01").Real(60).Real(55).Real(1.0).Int(Sequence).Run();
    }

  const std::string Shared =
    "Manufacturer TEXT, Model_Number TEXT, Type TEXT, Descriptive_text TEXT, CompressorType INTEGER, "
    "BrandName TEXT, Refrigerant TEXT, Freq INTEGER, DLLP INTEGER, CapacityControl INTEGER, Economizer INTEGER, "
    "LiquidInjection INTEGER, Configuration INTEGER, Approval_standard TEXT, MainCoefficient TEXT, "
    "AddCoefficient TEXT, EcoCoefficient TEXT, LICoefficient TEXT, RatingConditions TEXT, HeatingPoly INTEGER, "
    "Eco_Inj_Coef REAL, A_corr REAL, I_corr REAL, M_corr REAL, P_corr REAL, Q_corr REAL, T_corr REAL, "
    "Status INTEGER, Frigonta_filter INTEGER, Countries TEXT, CodeNumbers TEXT, NeedPassword INTEGER, "
    "User TEXT, Password TEXT";
  const std::string SharedMarks = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?, ?, ?";
  // Binds the 34 shared columns in the order Shared declares them and does not run the row. The
  // caller must bind the table's own columns next and then call Run.
  const auto BindShared = [](TInsert& Row, int P, const char* Family, int Application) {
    const int Refrigerant = P % 5;
    // Every third product gets frequency 0 with DLLP 20, the others 50 with DLLP 3; both pairs
    // have matching rows in PowerCodes and DLLPValues.
    const bool Variable = P % 3 == 0;
    const bool Locked = P % 10 == 0;
    Row.Text("Norvelt").Text(std::string(Family) + "-" + std::to_string(P)).Text(Family);
    Row.Text(std::string(Family) + " " + std::to_string(P)).Int(P % 2).Text("Norvelt").Text(Refrigerants[Refrigerant]);
    Row.Int(Variable ? 0 : 50).Int(Variable ? 20 : 3).Int(Variable ? 1 : 0).Int(0).Int(0).Int(1);
    Row.Text("EN 60335-2-34").Text(Steps(P, Refrigerant, Application)).Text("").Text("").Text("");
    Row.Text("\"EN 12900 | MT | RGT 20 °C\",\"EN 12900 | MT | RGT 20 °C\"").Int(0).Real(1.45);
    for (int K = 0; K < 6; ++K)
      Row.Real(1.0);
    Row.Int(0).Int(1).Text(P % 7 == 0 ? "DE, FR" : "All");
    // Two consecutive numbers per product that no other product shares: product 3 gets 4000006 and
    // 4000007.
    Row.Text(std::to_string(4000000 + 2 * P) + ", " + std::to_string(4000001 + 2 * P)).Int(Locked ? 1 : 0);
    Row.Text(Locked ? "user-" + std::to_string(P) : "").Text(Locked ? "pass-" + std::to_string(P) : "");
  };
  Db.Exec("create table Compressors (" + Shared + ", Applications INTEGER, DefaultHeaterPower REAL);");
  TInsert Compressor(Db, "insert into Compressors values (" + SharedMarks + ", ?, ?);");
  for (int P = 0; P < Compressors; ++P) {
    BindShared(Compressor, P, "Pumo", P % 3);
    Compressor.Int(1 << (P % 4)).Real(40).Run();
  }
  Db.Exec("create table CondensingUnits (" + Shared +
          ", CalcAWEF INTEGER, AWEFAppl INTEGER, ProductRange TEXT, ProductVersion TEXT, CompressorModel TEXT, "
          "Applications INTEGER, EcodesignCond TEXT, NumFans INTEGER, FanPhases INTEGER, FanPower REAL, "
          "FanCurrent REAL, UAValue REAL, UAMidPoint TEXT, Regions TEXT);");
  TInsert Unit(Db,
               "insert into CondensingUnits values (" + SharedMarks + ", ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);");
  TInsert Family(Db, "insert into CUFamilies values (?, ?);");
  for (int F = 0; F < 20; ++F)
    Family.Text("Frisk " + std::to_string(F)).Int(F % 5).Run();
  // Product numbers continue after the compressors, so model numbers, code numbers and set links
  // never overlap: the first unit, 3500, owns sets 7001 and 7002.
  for (int P = Compressors; P < Compressors + CondensingUnits; ++P) {
    BindShared(Unit, P, "Frisk", 3);
    // The remainder by 20 selects one of the 20 CUFamilies names inserted above, so each unit's
    // ProductRange has its family row.
    Unit.Int(1).Int(2).Text("Frisk " + std::to_string(P % 20)).Text(P % 2 == 0 ? "A" : "B").Text("Pumo 20");
    Unit.Int(1).Text("SH10K").Int(2).Int(1).Real(150).Real(0.6).Real(1500).Text("TRUE").Text("EU, NA").Run();
  }
  Transaction.Commit();
}

// Ties the file's life to the object. Name holds the process id, so benchmark processes running
// side by side use different files, and it is initialised before the constructor body passes it to
// Generate.
struct TBenchFile
{
  std::string Name =
    (std::filesystem::temp_directory_path() / ("trellisor-bench-cc-" + std::to_string(getpid()) + ".db3")).string();
  TBenchFile() { Generate(Name); }
  ~TBenchFile() { std::filesystem::remove(Name); }
};

const std::string& BenchFile()
{
  // Built on the first call and removed when the parent exits, so both benchmarks share one file.
  static TBenchFile File;
  return File.Name;
}

// The rows of the twelve tables the catalogue reads.
long long TableRows(const std::string& File)
{
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  long long Rows = 0;
  for (const char* Table : Tables) {
    TSQLiteStatement Count(Db.Handle(), std::string("select count(*) from ") + Table);
    // count(*) without grouping yields exactly one row, so a single step is enough. The total is
    // 15,062: 15,000 products and sets plus 62 rows in the small tables.
    Count.Step();
    Rows += sqlite3_column_int64(Count.Handle(), 0);
  }
  return Rows;
}

std::unique_ptr<TCCPerformanceDB> Load(const std::string& File)
{
  auto DB = std::make_unique<TCCPerformanceDB>();
  DB->SetPasswordSource([] { return std::string(); });
  DB->LoadCCPerformanceDB(File);
  DB->CompressorsLoaded();
  // Guards against timing an incomplete load. The exception makes the child exit with 1, which
  // RunChild turns into an error in the parent.
  if (DB->AllCompressors().Count() + DB->AllCondunits().Count() != Compressors + CondensingUnits)
    throw std::runtime_error("the catalogue lost products");
  return DB;
}

// The same rows read with the SQLite C API: every column of every row by its type. Answers the rows.
long long Scan(const std::string& File)
{
  long long Rows = 0;
  TSQLiteDatabase Db(File, SQLITE_OPEN_READONLY);
  for (const char* Table : Tables) {
    TSQLiteStatement Scan(Db.Handle(), std::string("select * from ") + Table + ";");
    const int Columns = Scan.ColumnCount();
    while (Scan.Step()) {
      ++Rows;
      for (int C = 0; C < Columns; ++C) {
        // Asks for the stored type first so that each value is read without conversion; NULL cells
        // fall to the default and cost only this check. Text is copied into a temporary string, so
        // the baseline includes that copy.
        switch (sqlite3_column_type(Scan.Handle(), C)) {
          case SQLITE_INTEGER: benchmark::DoNotOptimize(sqlite3_column_int64(Scan.Handle(), C)); break;
          case SQLITE_FLOAT: benchmark::DoNotOptimize(sqlite3_column_double(Scan.Handle(), C)); break;
          case SQLITE_TEXT:
            benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(sqlite3_column_text(Scan.Handle(), C)),
                                                 sqlite3_column_bytes(Scan.Handle(), C)));
            break;
          default: break;
        }
      }
    }
  }
  return Rows;
}

// The work of one child. The catalogue is left to the process's end, as the program leaves it until
// its window closes.
const std::map<std::string, TFreshWork>& Works()
{
  static const std::map<std::string, TFreshWork> Made{
    {"load",
     [](const std::vector<std::string>& Args) {
       // A static outlives the timed call, so destroying the catalogue happens at process exit,
       // after AnswerFresh has taken its times.
       static std::unique_ptr<TCCPerformanceDB> Kept = Load(Args.at(0));
       benchmark::DoNotOptimize(Kept->AllCompressors().Count());
     }},
    {"load-free",
     [](const std::vector<std::string>& Args) {
       // The temporary pointer dies at the end of this statement, inside the timed work, so
       // freeing the catalogue is counted.
       benchmark::DoNotOptimize(Load(Args.at(0))->AllCompressors().Count());
     }},
    {"scan", [](const std::vector<std::string>& Args) { benchmark::DoNotOptimize(Scan(Args.at(0))); }},
  };
  return Made;
}

// The load runs on a worker thread: the process's CPU time counts it.
void BM_FirstLoad(benchmark::State& State)
{
  // The two names must be keys of Works; an unknown one makes the child exit with 2 and the
  // benchmark throw. BenchFile is evaluated before the measuring loop, so generation is not timed.
  MeasureFreshBeside(State, "load", "scan", {BenchFile()});
  State.counters["rows"] = static_cast<double>(TableRows(BenchFile()));
}
// Fixed at five iterations because each starts two processes. Manual time makes the library report
// the child's own wall time, leaving out process start and the baseline.
BENCHMARK(BM_FirstLoad)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// The load and the freeing the program pays when it closes.
void BM_FirstLoadAndFree(benchmark::State& State) { MeasureFreshBeside(State, "load-free", "scan", {BenchFile()}); }
BENCHMARK(BM_FirstLoadAndFree)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return FreshBenchmarkMain(argc, argv, Works()); }
