// The electronic-control, sensor, switch and gas-detector databases as whatever file lies in the data
// folder: one file serves as all four. Whatever it holds, the intake ends without raising, steps its
// progress at most once per type, and makes valid products whose families hold no blank.

#include "DatabaseSeed.h"
#include "FuzzSupport.h"

#include "hierarchy/FDConnectionObjects.h"
#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/HierarchyContext.h"
#include "hierarchy/HierarchyNotifier.h"
#include "hierarchy/ProductIntake.h"

#include "foundation/FrigontaComponent.h"
#include "productdb/PerformanceDB.h"
#include "foundation/SQLiteConnectionHandler.h"
#include "platform/FileBytes.h"

#include <string>

namespace {

class TSilentNotifier : public THierarchyNotifier
{
public:
  void ShowMessage(const std::string&) override {}
};

class TCountingProgress : public TProgressSink
{
public:
  void Start(int AMaximum) override { Maximum = AMaximum; }
  void StepIt() override { ++Steps; }
  void SetPosition(int) override {}
  int Maximum = 0;
  int Steps = 0;
};

// Code numbers of all complete products of a group: one per product the intake made.
std::size_t PlacedCodeNumbers(const TFunctionGroup& Group)
{
  std::size_t Count = 0;
  for (int F = 0; F < Group.Count(); ++F) {
    const TFunction& Function = Group.Items(F);
    for (int I = 0; I < Function.Families().Count(); ++I) {
      const TCompleteProductList& Products = Function.Families().Items(I).CompleteProducts();
      for (int P = 0; P < Products.Count(); ++P)
        Count += Products.Items(P).AllCodeNumbers().Count();
    }
  }
  return Count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  // The gas detectors are read from "GDDataDB.db3" beside the sensor data.
  const std::string File = FuzzFolder() + "GDDataDB.db3";
  WriteFuzzFile(File, FuzzText(Data, Size));
  THierarchyContext Context;
  TSilentNotifier Notifier;
  Context.SetNotifier(&Notifier);
  TFunctionHierarchy Hierarchy(Context, "", File, File, File);
  TPerformanceDB Catalogue;
  TProductIntake Intake(Hierarchy, Catalogue);
  TCountingProgress Progress;
  Intake.AddELProducts(&Progress);
  FUZZ_CHECK(Progress.Steps <= Progress.Maximum);
  FUZZ_CHECK(Progress.Steps <= Hierarchy.ELFunctions().Count());
  Intake.AddSSProducts();
  for (const auto& Product : Hierarchy.SimpleComponents()) {
    FUZZ_CHECK(ValidUtf8Text(Product->ProductID()) == Product->ProductID());
    FUZZ_CHECK(Product->ProductFamily().find(' ') == std::string::npos);
    FUZZ_CHECK(Product->SelectedCodeNumbers().Count() == 1);
  }
  // Code numbers are collected case-insensitively without duplicates, so at most one per product.
  FUZZ_CHECK(PlacedCodeNumbers(Hierarchy.ELFunctions()) + PlacedCodeNumbers(Hierarchy.SSFunctions()) <=
             Hierarchy.SimpleComponents().size());
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const auto Write = [&](const std::string& Name, const std::string& SQL) { WriteDatabaseSeed(Folder, Name, SQL); };
  Write("controls-and-sensors", R"(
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
)");
  Write("quoted-type-name", R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('a"b', 'Odd', 1);
CREATE TABLE "a""b_CodeNumbers" (Controller TEXT, "Code Number" TEXT);
INSERT INTO "a""b_CodeNumbers" VALUES (CAST(X'4B43FE2031' AS TEXT), 7);
)");
  Write("empty", "");
}
