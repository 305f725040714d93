// The whole intake over whatever file lies in the data folder: one file serves as the parts-program,
// electronic-control, sensor, switch and gas-detector databases and as the compressor catalogue,
// beside a small fixed valve catalogue. Whatever it holds, the intake ends without raising, starts
// and steps each progress run within its maximum, places only compressors and condensing units that
// need no password, gives parts programs only code numbers of their own complete product, and makes
// valid products whose families hold no blank.
//
// Time per input: inputs above MaxInputBytes are skipped (libFuzzer's -max_len keeps them away
// anyway). Below it every record set the readers open may make the engine do only the work
// ReadWorkBase and ReadWorkPerByte allow for the file's size, so a schema that never ends (an
// endless view named as a table) stops with the readers' error, and the rows a file of that size
// can hold bound the rest.

#include "DatabaseSeed.h"
#include "FuzzSupport.h"

#include "hierarchy/model/CompleteProduct.h"
#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/HierarchyNotifier.h"
#include "hierarchy/intake/ProductIntake.h"

#include "compressors/catalogue/CCPerformanceDB.h"
#include "foundation/components/ACComponent.h"
#include "foundation/components/FrigontaComponent.h"
#include "productdb/database/PerformanceDB.h"
#include "foundation/database/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"

#include <set>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

constexpr std::size_t MaxInputBytes = 1 << 16;

class TSilentNotifier : public THierarchyNotifier
{
public:
  void ShowMessage(const std::string&) override {}
};

// Each run's maximum and the steps taken in it.
class TCountingProgress : public TProgressSink
{
public:
  struct TRun
  {
    int Maximum = 0;
    int Steps = 0;
  };
  void Start(int AMaximum) override { Runs.push_back({AMaximum, 0}); }
  void StepIt() override
  {
    FUZZ_CHECK(!Runs.empty());
    ++Runs.back().Steps;
  }
  void SetPosition(int) override {}
  std::vector<TRun> Runs;
};

// The valve catalogue: solenoid valves and a thermostatic expansion valve, whose complete products
// take their parts programs from the input's "cfSolenoidValve" and "cfExpansionThermostatic".
void FillValveCatalogue(TPerformanceDB& Catalogue)
{
  const struct
  {
    const char* ProductID;
    const char* Family;
    const char* FunctionCode;
    const char* CodeNumber;
  } Products[] = {
    {"Solo 3", "Solo", "0100", "1000101"}, {"Solo 4", "Solo", "0100", ""}, {"Thermo 2", "Thermo", "0402", "4020001"}};
  for (const auto& Row : Products) {
    auto Product = TACComponent::Create();
    Product->SetProductID(Row.ProductID);
    Product->SetProductFamily(Row.Family);
    Product->SetFunctionCode(Row.FunctionCode);
    Product->InfoCode().SetInfoCodeStr("0 - \"\" - 0 - \"\" - 0 - 0 - \"\"");
    if (*Row.CodeNumber != '\0')
      Product->SelectedCodeNumbers().AddCodenumber(Row.CodeNumber);
    Catalogue.AddComponent(std::move(Product));
  }
}

// Code numbers of all complete products of a group: one per product the intake made. Every parts
// program holds only code numbers of its own complete product.
std::size_t PlacedCodeNumbers(const TFunctionGroup& Group)
{
  std::size_t Count = 0;
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    for (int I = 0; I < Function.Families().Count(); ++I) {
      const TCompleteProductList& Products = Function.Families().Items(I).CompleteProducts();
      for (int P = 0; P < Products.Count(); ++P) {
        const TCompleteProduct& Product = Products.Items(P);
        Count += Product.AllCodeNumbers().Count();
        for (const TPartsProgram* Program : {&Product.CompletePrg(), &Product.NumberPrg(), &Product.SpecificPrg()})
          for (int Part = 0; Part < Program->Parts().Count(); ++Part)
            for (const std::string& CodeNumber : Program->Parts().Items(Part).CodeNums()) {
              FUZZ_CHECK(ValidUtf8Text(CodeNumber) == CodeNumber);
              FUZZ_CHECK(Product.AllCodeNumbers().IndexOf(CodeNumber) >= 0);
            }
      }
    }
  }
  return Count;
}

std::set<std::string> Listed(const TCCProductList& Products)
{
  std::set<std::string> IDs;
  for (int I = 0; I < Products.Count(); ++I)
    if (TProductIntake::IsListedCCProduct(Products.Items(I)))
      IDs.insert(Products.Items(I).ProductID());
  return IDs;
}

void CheckCompressors(const TFunctionGroup& Group, const TCCProductList& Compressors, const TCCProductList& Units)
{
  const std::set<std::string> IDs[] = {Listed(Compressors), Listed(Units)};
  for (int F = 0; F < 2; ++F) {
    const TFunction& Function = Group.Items(F);
    for (int I = 0; I < Function.Families().Count(); ++I) {
      const TCompleteProductList& Products = Function.Families().Items(I).CompleteProducts();
      for (int P = 0; P < Products.Count(); ++P)
        FUZZ_CHECK(IDs[F].count(Products.Items(P).DisplayProductID()) == 1);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  if (Size > MaxInputBytes)
    return 0;
  // The gas detectors are read from "GDDataDB.db3" beside the sensor data.
  const std::string File = FuzzFolder() + "GDDataDB.db3";
  WriteFuzzFile(File, FuzzText(Data, Size));

  TCCPerformanceDB Compressors;
  Compressors.SetPasswordSource([] { return std::string(); });
  FUZZ_CHECK(Compressors.LoadCCPerformanceDB(File));
  bool CompressorsRead = true;
  try {
    Compressors.CompressorsLoaded();
  } catch (const ECCPerformanceDBError&) {
    // Start-up ends on such a catalogue; the intake then has no compressors to place.
    CompressorsRead = false;
  }
  const TCCProductList NoProducts;
  const TCCProductList& AllCompressors = CompressorsRead ? Compressors.AllCompressors() : NoProducts;
  const TCCProductList& AllCondunits = CompressorsRead ? Compressors.AllCondunits() : NoProducts;

  THierarchyContext Context;
  TSilentNotifier Notifier;
  Context.SetNotifier(&Notifier);
  TFunctionHierarchy Hierarchy(Context, File, File, File, File);
  TPerformanceDB Catalogue;
  FillValveCatalogue(Catalogue);
  TProductIntake Intake(Hierarchy, Catalogue);
  TCountingProgress Progress;
  Intake.AddProducts(true, &Progress, AllCompressors, AllCondunits);

  for (const TCountingProgress::TRun& Run : Progress.Runs)
    FUZZ_CHECK(Run.Steps <= Run.Maximum);
  // The valve products, the compressors and condensing units, then the control types.
  FUZZ_CHECK(Progress.Runs.size() == 3);
  FUZZ_CHECK(Progress.Runs[2].Steps <= Hierarchy.ELFunctions().Count());
  for (const auto& Product : Hierarchy.SimpleComponents()) {
    FUZZ_CHECK(ValidUtf8Text(Product->ProductID()) == Product->ProductID());
    FUZZ_CHECK(Product->ProductFamily().find(' ') == std::string::npos);
    FUZZ_CHECK(Product->SelectedCodeNumbers().Count() == 1);
  }
  // Code numbers are collected case-insensitively without duplicates, so at most one per product.
  FUZZ_CHECK(PlacedCodeNumbers(Hierarchy.ELFunctions()) + PlacedCodeNumbers(Hierarchy.SSFunctions()) <=
             Hierarchy.SimpleComponents().size());
  PlacedCodeNumbers(Hierarchy.ACFunctions());
  PlacedCodeNumbers(Hierarchy.CCFunctions());
  CheckCompressors(Hierarchy.CCFunctions(), AllCompressors, AllCondunits);
  return 0;
}

namespace {

// The parts programs of the fixed valve catalogue's products.
const char* PartsProgramSQL = R"(
CREATE TABLE cfSolenoidValve ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621");
INSERT INTO cfSolenoidValve VALUES ('Solo 3;Solo 4', 'Solo', '1000101', '', 'Complete');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Body', '1000201', '1', 'Valve body');
INSERT INTO cfSolenoidValve VALUES ('SOLO 4;Solo 3', 'Coil', 1000301, ' 2 ', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Kit', '1000401', '1;2', 'Kit');
CREATE TABLE cfExpansionThermostatic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621");
INSERT INTO cfExpansionThermostatic VALUES ('Thermo 2', 'ZQB', '4020001', '1;x', 'Element');
)";

// A compressor catalogue: a fixed-speed and a direct-current compressor (one needing a password)
// and a condensing unit.
const char* CompressorSQL = R"(
create table PowerCodes (Frequency, Dual, MinVoltage, MaxVoltage, DualVoltage, Phases, DLLP);
insert into PowerCodes values (50, 0, 380, 415, 0, 3, '3;4'), (0, 0, 300, 600, 0, 3, '20');
create table Coefficients (Coefficient, Refrigerant, Frequency, Speed, Asercom, Rgt_base, Sh_base,
  Q0, Q1, Q2, P0, P1, P2, A0, FV, Mdm_coef_sequence);
insert into Coefficients values
  ('PU20', 'R404A', 50, 2900, 'ACR', 20, 0, 12000, 450, -110, 2500, -10, 45, 5, NULL, 21),
  ('SP30-30', 'R410A', 30, 1800, NULL, 0, 10, 6000, 200, -40, 1200, -12, 40, 4, 0.9, 11);
create table CompRatings (Category, Name, Te, Tc, SH, RGT, SC);
create table Compressors (Manufacturer, Descriptive_text, Refrigerant, Freq, DLLP, CapacityControl,
  Economizer, MainCoefficient, AddCoefficient, EcoCoefficient, RatingConditions, Countries,
  CodeNumbers, NeedPassword, User, Password, Applications);
insert into Compressors values
  ('Norvelt', 'Pumo 20', 'R404A', 50, 3, 0, 0, '"21;R404A,MT"', NULL, NULL, NULL, 'All', '4100101, 4100102',
   0, NULL, NULL, 3),
  ('Norvelt', 'Spira 30 VS', 'R410A', 0, 20, 1, 0, '"11;R410A,AC"', NULL, NULL, NULL, 'All', '4200101', 0,
   NULL, NULL, 8),
  ('Norvelt', 'Spira 40 VS', 'R410A', 0, 20, 1, 0, '"11;R410A,AC"', NULL, NULL, NULL, 'All', '4200201', 1,
   'alpha', 'Pass-1', 8);
create table CUFamilies (Name, SortOrder);
insert into CUFamilies values ('Frisk', 1);
create table CondensingUnits (Descriptive_text, Refrigerant, Freq, DLLP, CapacityControl,
  MainCoefficient, CodeNumbers, User, Password, ProductRange, ProductVersion, NumFans, FanPhases,
  FanCurrent, UAValue, UAMidPoint, Regions);
insert into CondensingUnits values
  ('Frisk 10', 'R404A', 50, 3, 0, '"21;R404A,CU"', '5100101', NULL, NULL, 'Frisk', 'A', 2, 1, 0.6, 1500,
   'TRUE', 'EU');
create table CondRatings (Category, Name, Te, Ta, SH, RGT, SC);
create table FamilyCodes (Code, Description);
create table Envelopes (EnvelopeID, EnvelopeType, EnvelopeValue, TX_0, TY_0, TX_1, TY_1, TX_2, TY_2);
create table Limits (Refrigerant, Application, ScMax, ShMax, TxLow, TyLow, TxHigh, TyHigh, UseEnvelopes,
  K1e, K1c, K2e, K2c, F0e, F0c, H0e, H0c, DLLF, Envelopes);
insert into Limits values
  ('R404A', 'MT', NULL, 30, -20, 20, 10, 60, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R404A', 'CU', 5, 20, -30, 25, 5, 45, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  ('R410A', 'AC', 10, 0, -10, 25, 15, 65, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL);
create table RefrigerantCodes (Refrigerant, Application_comp, Application_cond);
insert into RefrigerantCodes values ('R404A', 3, 3), ('R410A', 8, 0);
create table DLLPValues (DLLP, "50Hz", "60Hz", UNLDC, UNHDC, UNL50, UNH50, UNL60, UNH60, Phase);
create table CUVersions (ProductRange, ProductVersion);
)";

const char* ControlsAndSensorsSQL = R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers', 1);
INSERT INTO ELProductTypes VALUES ('Thermostat', 'Thermostats', 2);
CREATE TABLE CaseController_CodeNumbers (Controller TEXT, "Code Number" TEXT);
INSERT INTO CaseController_CodeNumbers VALUES ('KC 210', '2000001');
INSERT INTO CaseController_CodeNumbers VALUES ('KC 210', '2000002');
CREATE TABLE SSProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ProductFamilyStr TEXT, ButtonOrder INTEGER);
INSERT INTO SSProductTypes VALUES ('TemperatureSensorNTC', 'NTC sensors', 'Sensor', 1);
INSERT INTO SSProductTypes VALUES ('GasDetector', 'Gas detectors', 'Detector', 2);
CREATE TABLE TemperatureSensorNTC_CodeNumbers (Sensor TEXT, "Code Number" TEXT);
INSERT INTO TemperatureSensorNTC_CodeNumbers VALUES ('TS12_##_6 m', '3000001');
CREATE TABLE GasDetector_CodeNumbers (Detector TEXT, "Code Number" TEXT);
INSERT INTO GasDetector_CodeNumbers VALUES ('GD 100_##_R744', '3100001');
)";

}  // namespace

void WriteFuzzSeeds(const std::string& Folder)
{
  const auto Write = [&](const std::string& Name, const std::string& SQL) { WriteDatabaseSeed(Folder, Name, SQL); };
  Write("controls-and-sensors", ControlsAndSensorsSQL);
  Write("quoted-type-name", R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('a"b', 'Odd', 1);
CREATE TABLE "a""b_CodeNumbers" (Controller TEXT, "Code Number" TEXT);
INSERT INTO "a""b_CodeNumbers" VALUES (CAST(X'4B43FE2031' AS TEXT), 7);
)");
  Write("empty", "");
  Write("parts-programs", PartsProgramSQL);
  Write("compressors", CompressorSQL);
  Write("every-intake", std::string(PartsProgramSQL) + CompressorSQL + ControlsAndSensorsSQL);
  // The type tables as views without end: reading them ran on for ever.
  Write("fault-endless-type-view", R"(
CREATE VIEW ELProductTypes AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N)
  SELECT 'CaseController' AS ProductTypeName, 'Case controllers' AS DisplayNamePlural, I AS ButtonOrder FROM N;
CREATE VIEW SSProductTypes AS WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N)
  SELECT 'Type' || I AS ProductTypeName, 'Types' AS DisplayNamePlural, 'Sensor' AS ProductFamilyStr,
  I AS ButtonOrder FROM N;
)");
}
