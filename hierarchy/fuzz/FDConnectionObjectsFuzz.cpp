// The product-data databases the hierarchy reads table by table, as whatever file lies in the data
// folder: every table and every value is read as text, and the parts programs of two products are
// built from it. Every text that comes out must be valid UTF-8, and every code number of a program
// must be one of the complete product's code numbers. The start-up check agrees with the reader: a
// file it passes has a readable schema and no table whose reading fails because the file is
// damaged, and a file of some bytes that it refuses has no schema it can read or names a table.

#include "DatabaseSeed.h"
#include "FuzzSupport.h"

#include "hierarchy/model/FDConnectionObjects.h"
#include "hierarchy/model/FunctionHierarchy.h"
#include "hierarchy/model/HierarchyContext.h"
#include "hierarchy/model/HierarchyNotifier.h"

#include "foundation/components/FrigontaComponent.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <sqlite3.h>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

class TSilentNotifier : public THierarchyNotifier
{
public:
  void ShowMessage(const std::string&) override {}
};

bool IsValidUtf8(const std::string& Text) { return ValidUtf8Text(Text) == Text; }

// Whether reading a table failed because the file is damaged.
bool ReadEveryTable(const std::string& File)
{
  TFDConnectionObjects Query(File);
  std::vector<std::string> Tables;
  try {
    for (Query.OpenTable("sqlite_master"); !Query.Eof(); Query.Next())
      if (Query.FieldAsString("type") == "table")
        Tables.push_back(Query.FieldAsString("name"));
  } catch (const ESQLiteError&) {
    return false;
  }
  bool Damaged = false;
  for (const std::string& Table : Tables) {
    try {
      for (Query.OpenTable(Table); !Query.Eof(); Query.Next())
        for (int I = 0; I < Query.FieldCount(); ++I) {
          FUZZ_CHECK(IsValidUtf8(Query.FieldName(I)));
          FUZZ_CHECK(IsValidUtf8(Query.FieldAsString(I)));
        }
    } catch (const ESQLiteError& E) {
      Damaged = Damaged || IsDamagedDatabaseError(E);
    }
  }
  return Damaged;
}

void CheckStartupVerdict(const std::string& File, bool Damaged)
{
  const std::string Reason = UnreadableDatabaseReason(File);
  TFDConnectionObjects Query(File);
  bool SchemaRead = true;
  try {
    Query.OpenTable("sqlite_master");
  } catch (const ESQLiteError&) {
    SchemaRead = false;
  }
  FUZZ_CHECK(!Reason.empty() || (SchemaRead && !Damaged));
  FUZZ_CHECK(Reason.empty() || ReadFileBytes(File).empty() || !SchemaRead || Reason.rfind("table \"", 0) == 0);
}

void CheckPrograms(TCompleteProduct& Product)
{
  for (const TPartsProgram* Program : {&Product.CompletePrg(), &Product.NumberPrg(), &Product.SpecificPrg()})
    for (int I = 0; I < Program->Parts().Count(); ++I)
      for (const std::string& CodeNumber : Program->Parts().Items(I).CodeNums()) {
        FUZZ_CHECK(IsValidUtf8(CodeNumber));
        FUZZ_CHECK(Product.AllCodeNumbers().IndexOf(CodeNumber) >= 0);
      }
}

void BuildPartsPrograms(const std::string& File)
{
  THierarchyContext Context;
  TSilentNotifier Notifier;
  Context.SetNotifier(&Notifier);
  TFunctionHierarchy Hierarchy(Context, File, "", "", "");
  auto Product = TFrigontaComponent::Create();
  Product->SetProductID("Solo 3");
  Product->SetProductFamily("Solo");
  for (int Code : {100, 402}) {
    TFunctionGroup& Group = Hierarchy.ACFunctions();
    TFunction& Function = Group.Items(Group.IndexOfFunction(Code));
    try {
      Function.AddComponent(*Product, static_cast<TACComponentFunction>(Code));
    } catch (const EConvertError&) {
      // A position that is no integer: the intake reports the product and goes on.
    }
    TCompleteProductList& Products = Function.Families().Items(0).CompleteProducts();
    for (int I = 0; I < Products.Count(); ++I)
      CheckPrograms(Products.Items(I));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string File = FuzzFolder() + "ProductData.db3";
  WriteFuzzFile(File, FuzzText(Data, Size));
  CheckStartupVerdict(File, ReadEveryTable(File));
  BuildPartsPrograms(File);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const auto Write = [&](const std::string& Name, const std::string& SQL) { WriteDatabaseSeed(Folder, Name, SQL); };
  Write("parts-programs", R"(
CREATE TABLE cfSolenoidValve ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621");
INSERT INTO cfSolenoidValve VALUES ('Solo 3;Solo 4', 'Solo', '1000101', '', 'Complete');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Body', '1000201', '1', 'Valve body');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Coil', 1000301, '2', 'Coil');
INSERT INTO cfSolenoidValve VALUES ('Solo 3', 'Kit', '1000401', '1;2', 'Kit');
CREATE TABLE cfExpansionThermostatic ("_ProductID_", "Type", "Code Number", "_PartsProgSortOrder_", "A807_339621");
INSERT INTO cfExpansionThermostatic VALUES ('Solo 3', 'ZQB', '4020001', '1;x', 'Element');
)");
  Write("product-types", R"(
CREATE TABLE ELProductTypes (ProductTypeName TEXT, DisplayNamePlural TEXT, ButtonOrder INTEGER);
INSERT INTO ELProductTypes VALUES ('CaseController', 'Case controllers', 1);
CREATE TABLE "CaseController_CodeNumbers" (Controller TEXT, "Code Number" TEXT, Weight REAL);
INSERT INTO "CaseController_CodeNumbers" VALUES ('KC 210', '2000001', 1.5);
)");
  Write("invalid-utf8", "CREATE TABLE cfSolenoidValve (\"_ProductID_\", \"Code Number\");"
                        "INSERT INTO cfSolenoidValve VALUES (CAST(X'536F6C6F2033FE' AS TEXT), X'C3E9');");
  Write("empty", "");
  // Files that are there but no database: they read as databases without tables, and the program
  // started on them without a word.
  WriteFuzzFile(Folder + "fault-not-a-database", std::string(1024, 'x'));
  {
    const std::string File = FuzzFolder() + "cut-short";
    RemoveFuzzFile(File);
    {
      TSQLiteDatabase Database(File, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      Database.Exec("PRAGMA page_size = 512; CREATE TABLE cfSolenoidValve (\"_ProductID_\", \"Code Number\");"
                    "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 40) "
                    "INSERT INTO cfSolenoidValve SELECT 'Solo ' || I, 1000000 + I FROM N;");
    }
    WriteFuzzFile(Folder + "fault-cut-short", ReadFileBytes(File).substr(0, 512));
    // Damaged after its first page, where the table is: its products were left out without a word.
    std::string Bytes = ReadFileBytes(File);
    std::fill_n(Bytes.begin() + 512, 512, '\xA5');
    WriteFuzzFile(Folder + "fault-damaged-table", Bytes);
  }
}
