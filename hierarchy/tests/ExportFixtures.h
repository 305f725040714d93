#pragma once
// The small hierarchy the tree and export tests share, and the golden files written for it under
// tests/data/exports/. Every name is fictional.
//
// Valves and line components, function 100: "Duo 5" (number and specific program), "JOQ 15 + QOZ"
// (family "JOQ + QOZ", only complete rows), "Solo 3" (complete part and a number program); function
// 1100: "Uno 1" (only complete rows). Compressors: "CX 10". Electronic controls: "Case controllers"
// with `KC "Pro";X`, "KC 210" and "Kühler Ω 3", and "Thermostats" without products. Sensors and
// switches: "TS12".

#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/tests/HierarchyFixtures.h"
#include "hierarchy/tests/TestDatabase.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

inline const char* ExportPartsProgramSQL = R"(
CREATE TABLE cfSolenoidValve ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
                              "A807_339621" TEXT);
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Solo', '1000101', '', 'Solo complete');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Body', '1000201', '1', 'Valve body');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Coil', '1000302', '2', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Coil', '1000301', '2', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Duo 5', 'Body', '2000201', '1', 'Body');
INSERT INTO cfSolenoidValve VALUES ('Duo 5', 'Coil', '2000301', '2', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Duo 5', 'Kit', '2000401', '1;2', 'Body, kit');
INSERT INTO cfSolenoidValve VALUES ('JOQ 15 + QOZ', 'JOQ', '4000101', '', 'JOQ complete');
CREATE TABLE cfSightGlass ("_ProductID_" TEXT, "Type" TEXT, "Code Number" TEXT, "_PartsProgSortOrder_" TEXT,
                           "A807_339621" TEXT);
INSERT INTO cfSightGlass VALUES ('Uno 1', 'Uno', '3000102', '', 'Uno complete');
INSERT INTO cfSightGlass VALUES ('Uno 1', 'Uno', '3000101', '', 'Uno complete');
)";

// The fixture's products placed into H, which must have been made over a parts-program database
// built from ExportPartsProgramSQL (the window's tests run this as their intake). The products are
// kept by H.
inline void FillExportHierarchy(TFunctionHierarchy& H)
{
  const auto Keep = [&H](std::unique_ptr<TFrigontaComponent> Product) -> TFrigontaComponent& {
    H.SimpleComponents().push_back(std::move(Product));
    return *H.SimpleComponents().back();
  };
  // An electronic-control or sensor function as the intake makes it; code 0 for none.
  const auto AddFunction = [&H](TFunctionGroup& Group, const std::string& Name, int Code,
                                const std::string& Category) -> TFunction& {
    auto Function = std::make_unique<TFunction>(H, Name);
    if (Code != 0)
      Function->FunctionCodes().Add(Code);
    Function->SetSelTypeString(Category);
    H.Context().CategoryNames().TryAdd(Category, Name);
    return Group.Add(std::move(Function));
  };

  TFunction& Solenoid = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(100));
  Solenoid.AddComponent(Keep(MakeProduct("Solo 3", "Solo")), 100);
  Solenoid.AddComponent(Keep(MakeProduct("Duo 5", "Duo")), 100);
  Solenoid.AddComponent(Keep(MakeProduct("JOQ 15 + QOZ", "JOQ + QOZ")), 100);
  TFunction& SightGlass = H.ACFunctions().Items(H.ACFunctions().IndexOfFunction(1100));
  SightGlass.AddComponent(Keep(MakeProduct("Uno 1", "Uno")), 1100);

  H.CCFunctions().Items(0).AddComponent(Keep(MakeProduct("CX 10", "CX", {"7000001"})), 0);

  TFunction& Case = AddFunction(H.ELFunctions(), "Case controllers", 6502, "FuncCat_CaseControllers");
  Case.AddComponent(Keep(MakeProduct("KC \"Pro\";X", "KC", {"5000003"})), 0);
  Case.AddComponent(Keep(MakeProduct("KC 210", "KC", {"5000002", "5000001"})), 0);
  Case.AddComponent(Keep(MakeProduct("K\u00fchler \u03a9 3", "K\u00fchler", {"5000010"})), 0);
  AddFunction(H.ELFunctions(), "Thermostats", 0, "FuncCat_Thermostats");

  TFunction& NTC = AddFunction(H.SSFunctions(), "Temperature sensors, NTC", 6201, "FuncCat_TemperatureSensorsNTC");
  NTC.AddComponent(Keep(MakeProduct("TS12", "TS", {"6000001"})), 0);

  for (TFunctionGroup* Group : {&H.ACFunctions(), &H.CCFunctions(), &H.ELFunctions(), &H.SSFunctions()})
    Group->SortFamilies();
}

// A catalogue's worth of electronic controls placed into H under a function "Many controls": Families
// families of Products products each, every product with CodeNumbers code numbers. The window's tests
// take it where a run must take long enough to be served on the way.
inline void AddManyProducts(TFunctionHierarchy& H, int Families, int Products, int CodeNumbers)
{
  auto Function = std::make_unique<TFunction>(H, "Many controls");
  Function->SetSelTypeString("FuncCat_ManyControls");
  TFunction& Many = H.ELFunctions().Add(std::move(Function));
  for (int F = 0; F < Families; ++F)
    for (int P = 0; P < Products; ++P) {
      std::vector<std::string> Numbers;
      for (int C = 0; C < CodeNumbers; ++C)
        Numbers.push_back(std::to_string(80000000 + (F * Products + P) * CodeNumbers + C));
      const std::string Family = "MC" + std::to_string(F);
      H.SimpleComponents().push_back(MakeProduct(Family + " " + std::to_string(P), Family, Numbers));
      Many.AddComponent(*H.SimpleComponents().back(), 0);
    }
}

class TExportHierarchy
{
public:
  explicit TExportHierarchy(const TTempFolder& Folder)
  {
    MakeTestDatabase(Folder.File("ACDataDB.db3"), ExportPartsProgramSQL);
    FContext.SetNotifier(&FNotifier);
    FHierarchy =
      std::make_unique<TFunctionHierarchy>(FContext, Folder.File("ACDataDB.db3"), Folder.File("ELDataDB.db3"),
                                           Folder.File("SSProductsDB.db3"), Folder.File("SSDataDB.db3"));
    FillExportHierarchy(*FHierarchy);
  }

  TFunctionHierarchy& Hierarchy() { return *FHierarchy; }
  THierarchyContext& Context() { return FContext; }
  const std::vector<std::string>& Messages() const { return FNotifier.Messages; }

private:
  TRecordingNotifier FNotifier;
  THierarchyContext FContext;
  std::unique_ptr<TFunctionHierarchy> FHierarchy;
};

// The bytes of a golden file under tests/data/exports/.
inline std::string GoldenBytes(const std::string& Name)
{
  return ReadFileBytes(std::string(TEST_DATA_DIR) + "exports/" + Name);
}

// What every export file must be, checked on its bytes: no byte-order mark, and every line ended by
// CR LF (no lone CR or LF anywhere, nothing after the last line end).
inline void ExpectExportFileShape(const std::string& Bytes)
{
  EXPECT_NE(Bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "starts with a UTF-8 byte-order mark";
  EXPECT_NE(Bytes.rfind("\xFF\xFE", 0), 0u) << "starts with a UTF-16 byte-order mark";
  if (!Bytes.empty()) {
    EXPECT_GE(Bytes.size(), 2u);
    EXPECT_EQ(Bytes.substr(Bytes.size() - 2), "\r\n") << "the last line is not ended by CR LF";
  }
  for (std::size_t I = 0; I < Bytes.size(); ++I) {
    if (Bytes[I] == '\r') {
      ASSERT_TRUE(I + 1 < Bytes.size() && Bytes[I + 1] == '\n') << "lone CR at byte " << I;
    }
    if (Bytes[I] == '\n') {
      ASSERT_TRUE(I > 0 && Bytes[I - 1] == '\r') << "LF without CR at byte " << I;
    }
  }
}

}  // namespace trellisor
