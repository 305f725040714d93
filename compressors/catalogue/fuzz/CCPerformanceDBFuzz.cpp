// The compressor catalogue database as whatever file lies in the data folder: the load either
// completes or raises ECCPerformanceDBError, never anything else. A completed catalogue holds each
// product in exactly one owning list, files every product of the per-supply lists under its own
// supply, its steps and code-number lists refer only to the catalogue's own objects, and every
// product answers its identity texts, with steps or without.

#include "FuzzSupport.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "compressors/products/CompressorModel.h"
#include "compressors/products/CondensingUnitModel.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"

#include <set>
#include <sqlite3.h>
#include <string>

using namespace trellisor;

namespace {

// Collects addresses, so later checks compare object identity: an equal copy of a product held
// elsewhere would not count as a member.
std::set<const TCCComponent*> Members(const TCCProductList& List)
{
  std::set<const TCCComponent*> Result;
  for (int I = 0; I < List.Count(); ++I)
    Result.insert(&List.Items(I));
  return Result;
}

// Checks that the steps of a product borrow their coefficient sets and envelopes from the
// catalogue's own lists. The addresses of both lists are gathered first and each step is then
// looked up in them.
void CheckSteps(const TCCPerformanceDB& DB, const TCCComponent& Product)
{
  std::set<const TCapacityPolynomials*> Sets;
  for (int I = 0; I < DB.Polynomials().Count(); ++I)
    Sets.insert(&DB.Polynomials().Items(I));
  std::set<const TCompressorEnvelope*> Envelopes;
  for (int I = 0; I < DB.Envelopes().Count(); ++I)
    Envelopes.insert(&DB.Envelopes().Items(I));
  const TCompressorPack& Pack = Product.Pack();
  // All three kinds are asked of each compressor in the pack; a kind without steps just gives no
  // rounds of the inner loop.
  for (int C = 0; C < Pack.NumCompressors(); ++C)
    for (TCapacityStepKind Kind : {cskMain, cskEconomizer, cskLiquidInjection}) {
      const TCapacityStepList& Steps = Pack.Compressor(C).CapacitySteps(Kind);
      for (int S = 0; S < Steps.Count(); ++S) {
        // A null pointer fails here as well, since the set holds only addresses of list items.
        FUZZ_CHECK(Sets.count(Steps.Items(S).CoeffLimit().Coeff()) == 1);
        FUZZ_CHECK(Envelopes.count(Steps.Items(S).CoeffLimit().Limit()) == 1);
        // The kind is stored in the step and also implied by the list it lies in; the two must
        // agree.
        FUZZ_CHECK(Steps.Items(S).StepKind() == Kind);
      }
    }
}

// Cross-checks a finished load. It first collects the four owning lists, then tests the classes in
// them, and last compares the per-supply and code-number lists with those sets.
void CheckCatalogue(const TCCPerformanceDB& DB)
{
  const auto Compressors = Members(DB.AllCompressors());
  const auto Units = Members(DB.AllCondunits());
  const auto CO2Units = Members(DB.AllCO2Condunits());
  const auto Aside = Members(DB.CompNoCoef());
  std::set<const TCCComponent*> All;
  for (const auto* List : {&Compressors, &Units, &CO2Units, &Aside})
    All.insert(List->begin(), List->end());
  // The union is as large as the sum only if the four sets share no product. With sizes 2, 1, 1
  // and 1 the sum is 5, and a product filed in two lists would make the union 4.
  FUZZ_CHECK(All.size() == Compressors.size() + Units.size() + CO2Units.size() + Aside.size());

  for (const TCCComponent* P : Compressors) {
    FUZZ_CHECK(dynamic_cast<const TCompressorModel*>(P) != nullptr);
    CheckSteps(DB, *P);
  }
  for (const TCCComponent* P : Units) {
    FUZZ_CHECK(dynamic_cast<const TCondensingUnitModel*>(P) != nullptr);
    // The CO2 class has to be excluded by its own cast, in case it passes the cast to the plain
    // unit class above.
    FUZZ_CHECK(dynamic_cast<const TCO2CondensingUnitModel*>(P) == nullptr);
    CheckSteps(DB, *P);
  }
  for (const TCCComponent* P : CO2Units) {
    FUZZ_CHECK(dynamic_cast<const TCO2CondensingUnitModel*>(P) != nullptr);
    // CO2 units must come out as selectable speed whatever the file put into their capacity
    // control column.
    FUZZ_CHECK(P->CapacityControl() == ccSelectableSpeed);
  }
  // A product is put aside when a step names an unknown set or envelope, and it must then have no
  // power code.
  for (const TCCComponent* P : Aside)
    FUZZ_CHECK(P->PowerCode() == nullptr);
  for (const TCCComponent* P : All) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The three texts must be built even for a product without steps.
    FUZZ_CHECK(P->ProductIDRefrigerant().rfind(P->ProductID(), 0) == 0);
    FUZZ_CHECK(P->ProductIDRefrigerantFreq().rfind(P->ProductID(), 0) == 0);
    FUZZ_CHECK(P->UniqueSelectionID().rfind(P->ProductID(), 0) == 0);
  }

  // The loop names the supplies one by one, so a supply added to the enumeration has to be added
  // here too.
  for (TPowerSupply Supply : {psUndefined, psVSD, ps50Hz, ps60Hz, psDC}) {
    for (int I = 0; I < DB.GetCompressors(Supply).Count(); ++I) {
      const TCCComponent& P = DB.GetCompressors(Supply).Items(I);
      FUZZ_CHECK(Compressors.count(&P) == 1 && P.PowerSupply() == Supply);
    }
    for (int I = 0; I < DB.GetCondUnits(Supply).Count(); ++I) {
      const TCCComponent& P = DB.GetCondUnits(Supply).Items(I);
      // Membership is tested against the plain units, so a CO2 unit filed by supply would fail.
      FUZZ_CHECK(Units.count(&P) == 1 && P.PowerSupply() == Supply);
    }
  }
  for (const auto* Index : {&DB.CodeNumCompressors(), &DB.CodeNumCondUnits()})
    for (const auto& [CodeNumber, List] : *Index)
      for (int I = 0; I < List.Count(); ++I) {
        // The set of all products is used because products put aside are indexed by code number as
        // well.
        FUZZ_CHECK(All.count(&List.Items(I)) == 1);
        // The index is checked in the other direction too: the product itself must carry the
        // number it is filed under.
        FUZZ_CHECK(List.Items(I).CodeNumbers().IndexOf(CodeNumber) >= 0);
      }
}

// A small catalogue that reaches every reader: a fixed-speed compressor, a variable-speed one with
// an economizer and a further compressor, a condensing unit, a CO2 unit and one with an unknown step.
const char* CatalogueSQL = R"(
create table PowerCodes (Frequency, Dual, MinVoltage, MaxVoltage, DualVoltage, Phases, DLLP);
insert into PowerCodes values (50, 0, 380, 415, 0, 3, '3;4'), (0, 0, 300, 600, 0, 3, '20');
create table Coefficients (Coefficient, Refrigerant, Frequency, Speed, Asercom, Rgt_base, Sh_base,
  Q0, Q1, Q2, P0, P1, P2, A0, FV, Mdm_coef_sequence);
insert into Coefficients values
  ('PU20', 'R404A', 50, 2900, 'ACR', 20, 0, 12000, 450, -110, 2500, -10, 45, 5, NULL, 21),
  ('SP30-30', 'R410A', 30, 1800, NULL, 0, 10, 6000, 200, -40, 1200, -12, 40, 4, 0.9, 11),
  ('SP30-70', 'R410A', 70, 4200, NULL, 0, 10, 14000, 460, -92, 2800, -28, 84, 8, 0.9, 13),
  ('GL5', 'R744', 0, 3600, NULL, 0, 10, 20000, 600, -150, 5000, -20, 80, 10, NULL, 41);
create table CompRatings (Category, Name, Te, Tc, SH, RGT, SC);
insert into CompRatings values ('EN 12900', 'EN 12900 | MT | RGT 20 degC', -10, 45, NULL, 20, 0);
create table Compressors (Manufacturer, Descriptive_text, Refrigerant, Freq, DLLP, CapacityControl,
  Economizer, MainCoefficient, AddCoefficient, EcoCoefficient, RatingConditions, Countries,
  CodeNumbers, NeedPassword, User, Password, Applications);
insert into Compressors values
  ('Norvelt', 'Pumo 20', 'R404A', 50, 3, 0, 0, '"21;R404A,MT"', NULL, NULL, '"EN 12900| MT | SH 10 K"',
   'All', '4100101, 4100102', 0, NULL, NULL, 3),
  ('Norvelt', 'Spira 30 VS', 'R410A', 0, 20, 1, 1, '"13;R410A,AC","11;r410a,ac"', '"""21;R404A,MT"""',
   '"13;R410A,AC"', NULL, 'DE, FR', '4200101', 1, 'alpha', 'Pass-1', 8),
  ('Norvelt', 'Pumo 60 Q', 'R404A', 50, 3, 0, 0, '"99;R404A,MT"', NULL, NULL, NULL, NULL, '4100601', 0,
   NULL, NULL, 1);
create table CUFamilies (Name, SortOrder);
insert into CUFamilies values ('Frisk', 2), ('Glacio', 1);
create table CondensingUnits (Descriptive_text, Refrigerant, Freq, DLLP, CapacityControl,
  MainCoefficient, CodeNumbers, User, Password, ProductRange, ProductVersion, NumFans, FanPhases,
  FanCurrent, UAValue, UAMidPoint, Regions);
insert into CondensingUnits values
  ('Frisk 10', 'R404A', 50, 3, 0, '"21;R404A,CU"', '5100101', 'gamma', 'Pass-2', 'Frisk', 'A', 2, 1,
   0.6, 1500, 'TRUE', 'EU, NA'),
  ('Glacio 5 CO2', 'R744', 0, 20, 1, '"41;R744,CO2"', '5100101', NULL, NULL, 'Glacio', 'A', 1, 1, 1, 2500,
   NULL, 'EU');
create table CondRatings (Category, Name, Te, Ta, SH, RGT, SC);
insert into CondRatings values ('EN 13215', 'EN 13215 | MT | Ta 32 degC', -10, 32, 10, NULL, 0);
create table FamilyCodes (Code, Description);
insert into FamilyCodes values (1, 'Pumo');
create table Envelopes (EnvelopeID, EnvelopeType, EnvelopeValue, TX_0, TY_0, TX_1, TY_1, TX_2, TY_2);
insert into Envelopes values (1, 'SH', 10, -20, 20, 15, 20, 15, 65), (2, 'RGT', 20, -25, 25, NULL, 30, 10, 60);
create table Limits (Refrigerant, Application, ScMax, ShMax, TxLow, TyLow, TxHigh, TyHigh, UseEnvelopes,
  K1e, K1c, K2e, K2c, F0e, F0c, H0e, H0c, DLLF, Envelopes);
insert into Limits values
  ('R404A', 'MT', NULL, 30, -20, 20, 10, 60, 0, -5, 30, -20, 25, -20, 55, -20, 50, NULL, NULL),
  ('R404A', 'CU', 5, 20, -30, 25, 5, 45, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R410A', 'AC', 10, 0, -10, 25, 15, 65, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3, '1, 2'),
  ('R744', 'CO2', 5, 20, -35, 20, 0, 43, 1, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2');
create table RefrigerantCodes (Refrigerant, Application_comp, Application_cond);
insert into RefrigerantCodes values ('R404A', 3, 3), ('R410A', 8, 0), ('R744', 0, 1);
create table DLLPValues (DLLP, "50Hz", "60Hz", UNLDC, UNHDC, UNL50, UNH50, UNL60, UNH60, Phase);
insert into DLLPValues values (3, 'x', NULL, NULL, NULL, 380, 415, NULL, NULL, 3);
create table CUVersions (ProductRange, ProductVersion);
)";

}  // namespace

// Writes the input as the catalogue file, loads it and checks the result. A load error of the
// expected class ends the run normally; another exception type is not caught and so counts as a
// finding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string File = FuzzFolder() + "CCPerformanceDB.db3";
  WriteFuzzFile(File, FuzzText(Data, Size));
  TCCPerformanceDB DB;
  // Gives the load its key directly, so that the run does not depend on the database settings of
  // the process.
  DB.SetPasswordSource([] { return std::string(); });
  // This only starts the load. It answers false for a missing file, which cannot be the case just
  // after the write.
  FUZZ_CHECK(DB.LoadCCPerformanceDB(File));
  try {
    // Waits for the loading thread and raises its error here, so the catalogue may be read only
    // after this line.
    FUZZ_CHECK(DB.CompressorsLoaded());
  } catch (const ECCPerformanceDBError&) {
    return 0;
  }
  CheckCatalogue(DB);
  return 0;
}

// Builds real database files from SQL, because random bytes would hardly get past SQLite's own
// file checks. Folder is joined to the names without a separator and so must end in one.
void WriteFuzzSeeds(const std::string& Folder)
{
  const auto Write = [&](const std::string& Name, const std::string& SQL) {
    const std::string File = FuzzFolder() + Name;
    // A file left by an earlier run would still hold the tables, and "create table" would then
    // fail.
    RemoveFuzzFile(File);
    {
      // The inner block closes the database before its bytes are read, so the file is complete by
      // then.
      TSQLiteDatabase Database(File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      Database.Exec("PRAGMA page_size = 512; begin transaction;" + SQL + "commit;");
    }
    WriteFuzzFile(Folder + Name, ReadFileBytes(File));
  };
  Write("catalogue", CatalogueSQL);
  // The step number "x" is no integer, which leads the mutations towards the error paths of the
  // step reader.
  Write("malformed-step",
        std::string(CatalogueSQL) + "update Compressors set MainCoefficient = '\"x;R404A,MT\"' where Freq = 50;");
  // The script defines envelopes 1 and 2, so the reference to 7 finds nothing.
  Write("unknown-envelope", std::string(CatalogueSQL) + "update Limits set Envelopes = '7' where UseEnvelopes = 1;");
  Write("missing-table", std::string(CatalogueSQL) + "drop table Limits;");
  // A direct-current compressor and a CO2 unit without main steps: their texts raised.
  Write("fault-empty-main-coefficient",
        std::string(CatalogueSQL) + "update Compressors set MainCoefficient = '' where DLLP = 20;"
                                    "update CondensingUnits set MainCoefficient = NULL where Refrigerant = 'R744';");
  // SQLite accepts a file of no bytes as a database without tables, so this seed reaches the check
  // for missing content.
  WriteFuzzFile(Folder + "empty", std::string());
}
