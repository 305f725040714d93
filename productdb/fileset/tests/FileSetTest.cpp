#include "productdb/fileset/FileSet.h"

#include "productdb/tests/PerformanceDBFixture.h"

#include "foundation/components/FunctionCodes.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/tests/FailingFileCalls.h"
#include "platform/tests/TempFolder.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/database/PerformanceDBSQLiteLoader.h"
#include "productdb/fileset/ScrambledText.h"
#include "valves/passive/Filter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

namespace trellisor {

namespace fs = std::filesystem;

namespace {

const std::string FixtureFolder = std::string(TEST_DATA_DIR) + "FileSet/";

// The five default-selection files: one row per main function code, the same cells for every code
// (codes share columns, so differing rows would overwrite each other), distinct per line column.
void WriteDefaultSelectionFiles(const std::string& Folder)
{
  const std::string Header =
    "FunctionCode,FriendlyName,Discharge,Liquid,Suction,LiquidFeed,WetReturn,HotgasBypass,TCDischarge,"
    "TCGascooler,TCBypass,TCCommonLiquid,TCLiquidMT,TCSuctionMT,TCLiquidLT,TCSuctionLT,TCDischargeLT,"
    "CommonHotGasDefrost,HotGasDefrost,HotGasDefrostDrain,LiquidExpValveOut,HGDefDrainValveOut,Economizer";
  const auto Cells = [](int AFile, int ALine) -> std::string {
    switch (AFile) {
      case 0: return std::string(1, "SVPCT"[ALine % 5]);
      case 1: return std::to_string(ALine + 1);
      case 2: return std::to_string(ALine + 2);
      case 3: return "0.5";
      default: return "0.25";
    }
  };
  const char* Names[] = {"Selection_criteria", "Default_velocities_EU", "Default_velocities_US", "Default_DTSat_EU",
                         "Default_DTSat_US"};
  for (int File = 0; File < 5; ++File) {
    std::string Text = Header + "\r\n";
    const TComponentFunctionList& Codes = AllCompFuncs();
    for (int I = 1; I < Codes.Count(); ++I) {
      const TACComponentFunction Code = Codes.GetCompFunc(I);
      if (!IsMainCompFunc(Code))
        continue;
      std::string Name = CompFuncToStr(Code);
      if (Name.find(',') != std::string::npos)
        Name = "\"" + Name + "\"";
      Text += std::to_string(static_cast<int>(Code)) + "," + Name;
      for (int Line = 0; Line < 21; ++Line)
        Text += "," + Cells(File, Line);
      Text += "\r\n";
    }
    WriteFileBytes(Folder + Names[File] + ".csv", Text);
  }
}

// A complete canonical file set in Folder.
void MakeCanonicalSet(const std::string& Folder)
{
  for (const auto& Entry : fs::directory_iterator(FixtureFolder))
    fs::copy_file(Entry.path(), Folder + Entry.path().filename().string());
  WriteDefaultSelectionFiles(Folder);
}

std::set<std::string> FileNamesIn(const std::string& Folder)
{
  std::set<std::string> Result;
  for (const auto& Entry : fs::directory_iterator(Folder))
    Result.insert(Entry.path().filename().string());
  return Result;
}

// Every file of A is in B with the same bytes, and B holds no other file.
void ExpectSameFiles(const std::string& A, const std::string& B)
{
  ASSERT_EQ(FileNamesIn(A), FileNamesIn(B));
  for (const std::string& Name : FileNamesIn(A))
    EXPECT_EQ(ReadFileBytes(A + Name), ReadFileBytes(B + Name)) << Name;
}

class FileSet : public ::testing::Test
{
protected:
  TTempFolder Temp;
  std::string Folder(const std::string& AName)
  {
    const std::string Path = Temp.File(AName) + "/";
    fs::create_directories(Path);
    return Path;
  }
};

TEST_F(FileSet, TheCanonicalSetSavesBackUnchanged)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  ASSERT_EQ(FileNamesIn(Source).size(), 55u);

  // The process's number format does not reach the files: "." whatever it says.
  struct TSeparator
  {
    char Old = FormatSettings().DecimalSeparator;
    TSeparator() { FormatSettings().DecimalSeparator = ','; }
    ~TSeparator() { FormatSettings().DecimalSeparator = Old; }
  } CommaSeparator;
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  EXPECT_EQ(DB.FileSetMessages().Count(), 0);
  EXPECT_EQ(FormatSettings().DecimalSeparator, ',');
  const std::string Plain = Folder("plain");
  TStringList Written;
  ASSERT_TRUE(DB.SaveDatabaseToCSV(Plain, Written));
  EXPECT_EQ(Written.Count(), 55);
  EXPECT_EQ(Written[0], Plain + "Solenoid.csv");
  ExpectSameFiles(Source, Plain);
}

TEST_F(FileSet, TheScrambledSetIsTheCanonicalTextScrambled)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  const std::string Bin = Folder("bin");
  TStringList Written;
  ASSERT_TRUE(DB.SaveDatabaseToBin(Bin, Written));
  ASSERT_EQ(Written.Count(), 55);
  for (const std::string& Name : FileNamesIn(Source)) {
    const std::string Stem = Name.substr(0, Name.size() - 4);
    const std::string Plain = ReadFileBytes(Source + Name);
    // The languages keep the set's extension but stay plain.
    EXPECT_EQ(ReadFileBytes(Bin + Stem + ".bin"), Stem == "NorveltLanguages" ? Plain : ScrambleBytes(Plain)) << Name;
  }

  TPerformanceDB FromBin;
  ASSERT_TRUE(FromBin.LoadDatabaseFromBin(Bin));
  EXPECT_EQ(FromBin.AllComponents().Count(), DB.AllComponents().Count());
  EXPECT_EQ(FromBin.ComponentUsage().Count(), 2);
  EXPECT_EQ(FromBin.NorveltLanguages().Count(), 3);
}

TEST_F(FileSet, LoadedProductsAreIndexedAndTheSideTablesFilled)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  // The reducers' expanders are in AllComponents but in no index.
  EXPECT_NE(DB.AllComponents().IndexOfProductID("Redu 20 x 25"), -1);
  EXPECT_EQ(DB.GetComponent(2298, "Redu 20 x 25"), nullptr);
  EXPECT_NE(DB.GetComponent(2203, "Redu 25 x 20"), nullptr);
  // A "Control" row of code 300 alone is a plain valve; 301 makes a direct-operated one.
  EXPECT_EQ(typeid(*DB.GetComponent(300, "RV 10")), typeid(TBasicValve));
  EXPECT_NE(dynamic_cast<TBasicValve*>(DB.GetComponent(301, "RV 20")), nullptr);
  EXPECT_EQ(DB.NorveltLanguages().Count(), 3);
  EXPECT_EQ(DB.WantStdList().Values("R449A"), "R404A");
  EXPECT_EQ(DB.VOQHouses().Count(), 2);
  EXPECT_EQ(DB.SVApplications().at("SFV 20"), svaInternal);
  EXPECT_EQ(DB.SVApplications().at("SFV 15"), svaBoth);
  EXPECT_DOUBLE_EQ(DB.DefaultSelectionValuesUS().GetDefaultVelocity(ltLiquidLine, 100), 3);
  EXPECT_EQ(DB.DefaultSelectionValuesUS().GetDefaultSelectionCriteria(ltLiquidLine, 100), scVelocity);
}

TEST_F(FileSet, AFolderWithoutComponentFilesIsNoFileSet)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind)
    fs::remove(Source + ComponentFileName(static_cast<TComponentFileKind>(Kind)) + ".csv");
  TPerformanceDB DB;
  DB.NorveltLanguages().Add("Kept");
  EXPECT_FALSE(DB.LoadDatabaseFromCSV(Source));
  // Not even the settings files are read.
  EXPECT_EQ(DB.NorveltLanguages().Count(), 1);
  // A plain set is no scrambled set.
  MakeCanonicalSet(Folder("plain"));
  EXPECT_FALSE(DB.LoadDatabaseFromBin(Temp.File("plain")));
}

TEST_F(FileSet, OneComponentFileLoadsWithTheSettingsPresent)
{
  const std::string Source = Folder("source");
  fs::copy_file(FixtureFolder + "Stop.csv", Source + "Stop.csv");
  fs::copy_file(FixtureFolder + "VOQHouses.csv", Source + "VOQHouses.csv");
  TPerformanceDB DB;
  DB.NorveltLanguages().Add("Gone");
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  EXPECT_EQ(DB.AllComponents().Count(), 1);
  EXPECT_EQ(DB.VOQHouses().Count(), 2);
  EXPECT_EQ(DB.NorveltLanguages().Count(), 0);
}

TEST_F(FileSet, AFailedLoadLeavesTheCatalogueAsItWas)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  const int Products = DB.AllComponents().Count();

  // A bad number in a late component file, and a short row in a settings file.
  WriteFileBytes(Source + "MiscComponents.csv", "ProductId\r\nMISC 1,Misca,4201\r\nMISC 9,Misca,4201,,,ten\r\n");
  try {
    DB.LoadDatabaseFromCSV(Source);
    ADD_FAILURE() << "no error";
  } catch (const EStringListError& E) {
    // The row ends before the column the reader takes next; the file's header names no such column.
    EXPECT_EQ(std::string(E.what()).rfind("Component file \"MiscComponents\", line 2, column 4: ", 0), 0u) << E.what();
  }
  EXPECT_EQ(DB.AllComponents().Count(), Products);
  EXPECT_NE(DB.GetComponent(1000, "SVA 25"), nullptr);

  MakeCanonicalSet(Folder("second"));
  WriteFileBytes(Temp.File("second") + "/ConnectionFamilies.csv", "FamilyID\r\n1,DIN weld\r\n");
  EXPECT_THROW(DB.LoadDatabaseFromCSV(Temp.File("second")), EStringListError);
  EXPECT_EQ(DB.AllComponents().Count(), Products);
  EXPECT_EQ(DB.ConnectionFamilies().Count(), 2);

  // A reducer code on a product that is no reducer, which only indexing the products finds.
  MakeCanonicalSet(Folder("third"));
  WriteFileBytes(Temp.File("third") + "/MiscComponents.csv",
                 "ProductId\r\nMISC 1,Misca,3203,,,10,0.375,9,,,,,,,,0.9,0.7,2,0.1\r\n");
  EXPECT_THROW(DB.LoadDatabaseFromCSV(Temp.File("third")), EPerformanceDBError);
  EXPECT_EQ(DB.AllComponents().Count(), Products);
  const int Misc = DB.AllComponents().IndexOfProductID("MISC 1");
  ASSERT_GE(Misc, 0);
  EXPECT_EQ(DB.AllComponents().Items(Misc).FunctionCode(), "4201");
}

// A load refused for one cell: the message names the file, the line and the column by number and by
// the header's name, and the catalogue stays as it was.
struct TBadCellCase
{
  const char* File;
  const char* Lines;  // after the header, which the case keeps
  const char* Place;
};

TEST_F(FileSet, ARefusedCellIsNamedByFileLineAndColumn)
{
  const TBadCellCase Cases[] = {
    {"Default_velocities_EU", "100,Solenoid valve,12,0.8x,10,0.8,6,12,10,1.5,8,1,1,8,1,8,10,12,12,1,6,6,8",
     "Settings file \"Default_velocities_EU\", line 2, column 4 (\"Liquid\"): "},
    {"Default_DTSat_US", "100,Solenoid valve,,,,,,,,,,,,,,,,,,,,,\r\n200,Check valve,,,,,,,,,,,,,,,,,,,,,-",
     "Settings file \"Default_DTSat_US\", line 3, column 23 (\"Economizer\"): "},
    {"Refrigerants", "R744,Carbon dioxide,No,Natural,A1,,,,,,,,,,one,R744",
     "Settings file \"Refrigerants\", line 2, column 15 (\"GWP\"): "},
    {"ConnectionFamilies", "1,DIN weld", "Settings file \"ConnectionFamilies\", line 2, column 3 (\"SortOrder\"): "},
    {"Stop", "SVA 25,Stena,1000,,,25,1,26.6,,,,,40,,,0.9,0.7,eighteen,0.01",
     "Component file \"Stop\", line 2, column 18 (\"Kv100\"): "},
    {"Stop", "SVA 25,Stena,1000,,,25,1,26.6,,,,,40,,,0.9,0.7,18",
     "Component file \"Stop\", line 2, column 19 (\"DPDefault\"): "},
  };
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  const int Products = DB.AllComponents().Count();
  const double Liquid = DB.DefaultSelectionValuesEU().GetDefaultSelectionSet(ltLiquidLine, 100).Velocity;
  for (const TBadCellCase& Case : Cases) {
    const std::string File = Source + Case.File + ".csv";
    const std::string Before = ReadFileBytes(File);
    WriteFileBytes(File, Before.substr(0, Before.find("\r\n") + 2) + Case.Lines + "\r\n");
    try {
      DB.LoadDatabaseFromCSV(Source);
      ADD_FAILURE() << Case.Place << "no error";
    } catch (const std::exception& E) {
      EXPECT_EQ(std::string(E.what()).rfind(Case.Place, 0), 0u) << E.what();
    }
    WriteFileBytes(File, Before);
    EXPECT_EQ(DB.AllComponents().Count(), Products);
    EXPECT_EQ(DB.DefaultSelectionValuesEU().GetDefaultSelectionSet(ltLiquidLine, 100).Velocity, Liquid);
  }
}

TEST_F(FileSet, AFileWithoutEvenItsHeaderLineIsRefusedByName)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  const int Families = DB.ConnectionFamilies().Count();
  ASSERT_GT(Families, 0);
  for (const char* Name : {"ConnectionFamilies", "VOQHouses", "Solenoid"}) {
    const std::string Before = ReadFileBytes(Source + Name + ".csv");
    // Emptied, or left with blank and comma-only lines, which reading drops.
    for (const char* Bytes : {"", "\r\n,,\r\n  \r\n"}) {
      WriteFileBytes(Source + Name + ".csv", Bytes);
      try {
        DB.LoadDatabaseFromCSV(Source);
        ADD_FAILURE() << Name << " loaded";
      } catch (const EEmptySetFileError& E) {
        EXPECT_NE(std::string(E.what()).find("file \"" + std::string(Name) + "\""), std::string::npos) << E.what();
      }
    }
    WriteFileBytes(Source + Name + ".csv", Before);
  }
  EXPECT_EQ(DB.ConnectionFamilies().Count(), Families);
  // The languages file has no header: without languages it is empty, and that loads.
  WriteFileBytes(Source + "NorveltLanguages.csv", "");
  EXPECT_TRUE(DB.LoadDatabaseFromCSV(Source));
}

TEST_F(FileSet, TrailingBlankAndCommaLinesAndBlankFirstCellsAreNoRows)
{
  const std::string Source = Folder("source");
  WriteFileBytes(Source + "Stop.csv", "ProductId\r\n"
                                      "SVA 25,Stena,1000,,,25,1,26.6,,,,,40,,,0.9,0.7,18,0.01\r\n"
                                      ",,,,\r\n"
                                      "  ,Stena,1000\r\n"
                                      "SVA 32,Stena,1000,,,32,1.25,35,,,,,40,,,0.9,0.7,28,0.01\r\n"
                                      ",,,\r\n"
                                      "   \r\n");
  WriteFileBytes(Source + "Check.csv", "ProductId\r\n\r\n");
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  EXPECT_EQ(DB.AllComponents().Count(), 2);
}

TEST_F(FileSet, AnEmptyCatalogueWritesEveryFileWithItsHeader)
{
  TPerformanceDB DB;
  TStringList Written;
  const std::string Target = Folder("target");
  ASSERT_TRUE(DB.SaveDatabaseToCSV(Target, Written));
  EXPECT_EQ(Written.Count(), 55);
  TStringList Lines;
  Lines.LoadFromFile(Target + "SVLossElement.csv");
  ASSERT_EQ(Lines.Count(), 1);
  EXPECT_EQ(Lines[0], "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,LossCoeff,FrictionCoeff");
}

TEST_F(FileSet, AFailedSaveLeavesTheOldSet)
{
  const std::string Target = Folder("target");
  MakeCanonicalSet(Target);
  const std::string Before = ReadFileBytes(Target + "Solenoid.csv");

  TPerformanceDB DB;
  // A plain valve that its codes send to the filter-drier file, which holds only filter driers.
  auto Valve = TBasicValve::Create();
  Valve->SetProductID("Odd 1");
  Valve->SetFunctionCode("1201");
  DB.AddComponent(std::move(Valve));
  TStringList Written;
  EXPECT_THROW(DB.SaveDatabaseToCSV(Target, Written), EComponentFileError);
  EXPECT_EQ(Written.Count(), 0);
  EXPECT_EQ(ReadFileBytes(Target + "Solenoid.csv"), Before);
  EXPECT_EQ(FileNamesIn(Target).size(), 55u);
}

// A rename of the 55 that fails once (the second: one file to put back; the last: 54) leaves the old
// set and no file beside it; renames that keep failing leave what the message says.
TEST_F(FileSet, ASaveUnderFailingRenamesLeavesTheOldSetOrSaysWhatItLeft)
{
  // The new set: every file a header line alone, unlike the canonical set's.
  TPerformanceDB DB;
  const std::string Fresh = Folder("fresh");
  TStringList Written;
  ASSERT_TRUE(DB.SaveDatabaseToCSV(Fresh, Written));
  ASSERT_EQ(Written.Count(), 55);
  const std::string Target = Temp.File("target") + "/";
  for (const bool Repeating : {false, true})
    for (const int N : {2, 55}) {
      fs::remove_all(Target);
      fs::create_directories(Target);
      MakeCanonicalSet(Target);
      const std::set<std::string> OldNames = FileNamesIn(Target);
      std::vector<TSetFile> Files;
      for (const std::string& Name : FileNamesIn(Fresh))
        Files.push_back({Target + Name, ReadFileBytes(Target + Name), ReadFileBytes(Fresh + Name)});
      TStringList List;
      std::string Message;
      try {
        const TFailingFileCall Fault(TFileCall::Rename, N, EIO, Repeating);
        DB.SaveDatabaseToCSV(Target, List);
        ADD_FAILURE() << "no error";
      } catch (const EFCreateError& E) {
        Message = E.what();
      }
      EXPECT_EQ(List.Count(), 0);
      ExpectTheMessageTellsTheTruth(Message, Files);
      if (!Repeating) {
        EXPECT_NE(Message.find(" Every file of the set is left as it was."), std::string::npos) << Message;
        EXPECT_EQ(FileNamesIn(Target), OldNames);
      }
    }
}

TEST_F(FileSet, EjectorsKeepTheirPointsUnlessTheCatalogueClosedTheEnvelope)
{
  TPerformanceDB DB;
  auto Ejector = TMultiEjector::Create();
  Ejector->SetProductID("MEJ 5");
  Ejector->SetFunctionCode("4301");
  Ejector->Envelope().AddPtToMotiveEnvelope(80e5, 300);
  TMultiEjector& Added = *Ejector;
  DB.AddComponent(std::move(Ejector));
  std::array<TStringList, ComponentFileCount> Lines = ComponentFileLines(DB);
  EXPECT_EQ(Lines[cfEjector][0].substr(Lines[cfEjector][0].rfind(",env_m_P")), ",env_m_P1,env_m_T1");
  EXPECT_NE(Lines[cfEjector][1].find(",80,26.85"), std::string::npos) << Lines[cfEjector][1];

  // Closing adds two points, which are not the ejector's own.
  Added.Envelope().SetPsat_motive_min(40e5);
  Added.Envelope().SetPsat_motive_max(60e5);
  DB.PrepareEjectorData(false);
  EXPECT_EQ(Added.Envelope().MaxMotivePoints(), 3);
  Lines = ComponentFileLines(DB);
  EXPECT_EQ(Lines[cfEjector][0].substr(Lines[cfEjector][0].rfind(",env_m_P")), ",env_m_P1,env_m_T1");
}

TEST_F(FileSet, TableExportWidensTheKindsToTheCombinedHeaders)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  TPerformanceDB DB;
  ASSERT_TRUE(DB.LoadDatabaseFromCSV(Source));
  const std::string Target = Folder("tables");
  TStringList Written;
  ASSERT_TRUE(DB.SaveDatabaseToCSVTables(Target, Written));
  EXPECT_EQ(Written.Count(), 11);
  EXPECT_EQ(FileNamesIn(Target).size(), 11u);

  TCSVRowReader Row;
  const auto CellsOf = [&](const std::string& File, const std::string& ProductID) {
    TStringList Lines;
    Lines.LoadFromFile(Target + File);
    for (const std::string& Line : Lines) {
      Row.Split(Line);
      if (Row.Cell(0) == ProductID)
        return Row.Count();
    }
    return -1;
  };
  // Check valve 31 cells to 45, stop valve 19 to 45, loss element 7 to 30, strainer 14 to 16.
  EXPECT_EQ(CellsOf("TableValves.csv", "NRV 15"), 45);
  EXPECT_EQ(CellsOf("TableValves.csv", "SVA 25"), 45);
  EXPECT_EQ(CellsOf("TableSafetyValve.csv", "Tee 25"), 30);
  EXPECT_EQ(CellsOf("TableFilters.csv", "FIA 15"), 16);
  EXPECT_EQ(CellsOf("TableTXV.csv", "TE 2"), 39);
  // Ejectors and miscellaneous components are in no table.
  for (const std::string& Name : FileNamesIn(Target)) {
    const std::string Bytes = ReadFileBytes(Target + Name);
    EXPECT_EQ(Bytes.find("MEJ 1"), std::string::npos) << Name;
    EXPECT_EQ(Bytes.find("MISC 1"), std::string::npos) << Name;
  }
}

TEST(PadTableRows, InsertionsLandInFrontOfTheLastCells)
{
  TStringList Source;
  Source.Add("header");
  Source.Add("a,b,c,d");
  TStringList Target;
  PadTableRows(Source, Target, 1, 2, 2, 1, 5);
  // a,b,c,d + 1 at the end = a,b,c,d,_ ; 2 in front of the last two = a,b,c,_,_,d,_ ;
  // 1 in front of the last five = a,b,_,c,_,_,d,_.
  ASSERT_EQ(Target.Count(), 1);
  EXPECT_EQ(Target[0], "a,b,,c,,,d,");
  Target.Clear();
  PadTableRows(Source, Target, 0, 0, 0, 2, -1);
  EXPECT_EQ(Target[0], "a,b,c,d,,");
}

// The file set through the catalogue database and back: the same files, but for the order of the
// usage table's refrigerant columns, which the database keeps in the order of the refrigerant list.
TEST_F(FileSet, TheDatabaseRouteGivesTheSameFiles)
{
  const std::string Source = Folder("source");
  MakeCanonicalSet(Source);
  const auto FromCSV = std::make_unique<TPerformanceDB>();
  ASSERT_TRUE(FromCSV->LoadDatabaseFromCSV(Source));
  FromCSV->PrepareEjectorData(false);
  const std::string Database = Temp.File("PerformanceDB.db3");
  TPerformanceDBSQLiteLoader Creator;
  Creator.CreatePerformanceDB(*FromCSV, Database);

  const auto FromDB = std::make_unique<TPerformanceDB>();
  TPerformanceDBSQLiteLoader Loader;
  ASSERT_TRUE(Loader.LoadPerformanceDB(*FromDB, Database));
  const std::string Back = Folder("back");
  TStringList Written;
  ASSERT_TRUE(FromDB->SaveDatabaseToCSV(Back, Written));

  ASSERT_EQ(FileNamesIn(Source), FileNamesIn(Back));
  for (const std::string& Name : FileNamesIn(Source))
    if (Name != "ProductLineRefrig.csv")
      EXPECT_EQ(ReadFileBytes(Back + Name), ReadFileBytes(Source + Name)) << Name;
  ASSERT_EQ(FromDB->ComponentUsage().Count(), FromCSV->ComponentUsage().Count());
  for (const auto& [Family, Usage] : FromCSV->ComponentUsage())
    EXPECT_EQ(FromDB->ComponentUsage().Find(Family)->RefUsage(), Usage->RefUsage()) << Family;
}

// Both loads give the refrigerants in one order, by designation number, so the file set written from
// a database-loaded catalogue is loaded and written again unchanged.
TEST_F(FileSet, ADatabaseLoadedCatalogueSavesAFixedPoint)
{
  const std::string Database = Temp.File("PerformanceDB.db3");
  BuildFixture(Database, "", "insert into Refrigerants (Refrigerant) values ('R32');");
  const std::string First = Folder("first");
  const std::string Second = Folder("second");
  TStringList Written;
  {
    TFreshCatalogue Catalogue;
    TPerformanceDBSQLiteLoader Loader;
    ASSERT_TRUE(Loader.LoadPerformanceDB(*Catalogue, Database));
    TStringList Order;
    Catalogue->NorveltRefrigerants().AddRNumsToList(Order);
    EXPECT_EQ(Order.DelimitedText(), "R32,R134a,R404A,R744,R1234ze(E)");
    ASSERT_TRUE(Catalogue->SaveDatabaseToCSV(First, Written));
  }
  TPerformanceDB Reloaded;
  ASSERT_TRUE(Reloaded.LoadDatabaseFromCSV(First));
  ASSERT_TRUE(Reloaded.SaveDatabaseToCSV(Second, Written));
  ASSERT_EQ(FileNamesIn(First), FileNamesIn(Second));
  // An unset selection default is written as an empty cell, which reads as the line's default value:
  // those five files settle from the second save on.
  const std::set<std::string> Settling = {"Selection_criteria.csv", "Default_velocities_EU.csv",
                                          "Default_velocities_US.csv", "Default_DTSat_EU.csv", "Default_DTSat_US.csv"};
  for (const std::string& Name : FileNamesIn(First))
    if (!Settling.count(Name))
      EXPECT_TRUE(ReadFileBytes(First + Name) == ReadFileBytes(Second + Name)) << Name;
}

// A catalogue database made from a script, loaded and linked as start-up does, saved as a file set
// and loaded back from it: the stored form of every product before and after, the component files
// written, and the catalogue read back.
struct TRoundTrip
{
  int Products = 0;
  std::map<std::string, std::vector<std::uint8_t>> Original;
  std::map<std::string, std::vector<std::uint8_t>> Reloaded;
  std::map<std::string, std::string> Files;
  std::unique_ptr<TPerformanceDB> Catalogue;

  const TACComponent& Product(const std::string& ProductID) const
  {
    const int Index = Catalogue->AllComponents().IndexOfProductID(ProductID);
    if (Index < 0)
      throw std::runtime_error("no product " + ProductID);
    return Catalogue->AllComponents().Items(Index);
  }
  // Whether the component file holds a row of the product.
  bool Holds(TComponentFileKind AKind, const std::string& ProductID) const
  {
    return ("\r\n" + Files.at(ComponentFileName(AKind))).find("\r\n" + ProductID + ",") != std::string::npos;
  }
};

TRoundTrip MakeRoundTrip(const std::string& Script)
{
  TTempFolder Temp;
  const std::string Database = Temp.File("PerformanceDB.db3");
  const std::string Set = Temp.File("ComponentData") + "/";
  BuildDatabase(Database, Script);
  TRoundTrip Result;
  {
    TFreshCatalogue Catalogue;
    LoadLinked(*Catalogue, Database);
    Result.Products = Catalogue->AllComponents().Count();
    Result.Original = ProductsStored(*Catalogue);
    fs::create_directories(Set);
    TStringList Written;
    Catalogue->SaveDatabaseToCSV(Set, Written);
  }
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind) {
    const std::string Name = ComponentFileName(static_cast<TComponentFileKind>(Kind));
    Result.Files[Name] = ReadFileBytes(Set + Name + ".csv");
  }
  Result.Catalogue = std::make_unique<TPerformanceDB>();
  TPerformanceDB& Catalogue = *Result.Catalogue;
  if (Catalogue.LoadDatabaseFromCSV(Set)) {
    Catalogue.Link();
    Catalogue.PrepareEjectorData(false);
    Result.Reloaded = ProductsStored(Catalogue);
  }
  return Result;
}

// The two catalogues are made once for the tests of the suite: the sample data set's, and the test
// catalogue, which holds the drier coded as a strainer.
class FileSetRoundTrip : public ::testing::Test
{
protected:
  static const TRoundTrip& Sample()
  {
    if (!FSample)
      FSample = std::make_unique<TRoundTrip>(MakeRoundTrip(ReadFileBytes(SAMPLE_DATA_DIR "PerformanceDB.sql")));
    return *FSample;
  }
  static const TRoundTrip& TestCatalogue()
  {
    if (!FTestCatalogue)
      FTestCatalogue = std::make_unique<TRoundTrip>(MakeRoundTrip(FixtureScript() + "\ncommit;"));
    return *FTestCatalogue;
  }
  static void TearDownTestSuite()
  {
    FSample.reset();
    FTestCatalogue.reset();
  }

private:
  static inline std::unique_ptr<TRoundTrip> FSample;
  static inline std::unique_ptr<TRoundTrip> FTestCatalogue;
};

// Every product the database loader makes comes back from the file set of its class with every
// value it stores (the sample: 101 product rows and the expanders of its two reducers). The test
// catalogue's injection valve is the one product left out: no file takes its code (0800).
TEST_F(FileSetRoundTrip, EveryProductComesBackAsTheDatabaseMadeIt)
{
  struct TCase
  {
    const TRoundTrip& Trip;
    int Products;
    std::set<std::string> LeftOut;
  };
  const TCase Cases[] = {{Sample(), 103, {}}, {TestCatalogue(), 49, {"Tarn J 10"}}};
  for (const TCase& Case : Cases) {
    EXPECT_EQ(Case.Trip.Products, Case.Products);
    EXPECT_EQ(Case.Trip.Original.size(), static_cast<std::size_t>(Case.Products));
    EXPECT_EQ(Case.Trip.Reloaded.size(), Case.Trip.Original.size() - Case.LeftOut.size());
    for (const auto& [ProductID, Stored] : Case.Trip.Original)
      if (Case.LeftOut.count(ProductID) == 0)
        EXPECT_TRUE(Case.Trip.Reloaded.count(ProductID) && Case.Trip.Reloaded.at(ProductID) == Stored)
          << ProductID << " changed";
  }
  // Read before the exception list, the products still take their refrigerant exceptions.
  EXPECT_EQ(Sample().Product("Solo 3").RefrigExceptions().DelimitedText(), "R717;R744");
}

// The transcritical high-pressure and gas-bypass valves without a control-valve code are plain
// valves; the "Control" reader would make direct-operated valves of them, so they go to "VOQ".
TEST_F(FileSetRoundTrip, ATranscriticalValveWithoutControlCodeStaysAPlainValve)
{
  for (const char* ProductID : {"Trax HP 4", "Trax GB 6"}) {
    EXPECT_TRUE(Sample().Holds(cfVOQ, ProductID)) << ProductID;
    EXPECT_FALSE(Sample().Holds(cfControl, ProductID)) << ProductID;
    EXPECT_EQ(typeid(Sample().Product(ProductID)), typeid(TBasicValve)) << ProductID;
  }
  const auto& Valve = dynamic_cast<const TBasicValve&>(Sample().Product("Trax HP 4"));
  EXPECT_EQ(Valve.FunctionCode(), "1501");
  EXPECT_DOUBLE_EQ(Valve.NS_mm_2(), 15);
  EXPECT_DOUBLE_EQ(Valve.ID_2(), 13);
  EXPECT_DOUBLE_EQ(Valve.MaxOpeningDP(), 120);
  EXPECT_DOUBLE_EQ(Valve.MaxWorkingPressureGauge(), 140);
  EXPECT_DOUBLE_EQ(Valve.MinOperatingTemp(), -40);
  EXPECT_DOUBLE_EQ(Valve.Kv_100(), 0.4);
  EXPECT_DOUBLE_EQ(Valve.OpeningCurve()[1], 1);
}

// A core weight makes a drier of a filter row coded as a strainer; only the drier file makes it a
// drier again.
TEST_F(FileSetRoundTrip, AStrainerCodedDrierStaysADrier)
{
  EXPECT_TRUE(TestCatalogue().Holds(cfFilterDrier, "Brim 10"));
  EXPECT_FALSE(TestCatalogue().Holds(cfFilterStrainer, "Brim 10"));
  EXPECT_TRUE(TestCatalogue().Holds(cfFilterStrainer, "Mesh 22"));
  const auto* Drier = dynamic_cast<const TFilterDrier*>(&TestCatalogue().Product("Brim 10"));
  ASSERT_NE(Drier, nullptr);
  EXPECT_EQ(Drier->FunctionCode(), "1400");
  EXPECT_DOUBLE_EQ(Drier->Kv_minDB(), 0.1);
  EXPECT_DOUBLE_EQ(Drier->Kv_100(), 2.4);
  EXPECT_DOUBLE_EQ(Drier->DP_minDB(), 0.02);
  EXPECT_DOUBLE_EQ(Drier->DP_100(), 0.3);
  EXPECT_DOUBLE_EQ(Drier->k1(), 40);
  EXPECT_DOUBLE_EQ(Drier->k2(), 1800);
  EXPECT_DOUBLE_EQ(Drier->OpeningCurve()[1], 0.5);
  EXPECT_DOUBLE_EQ(Drier->CoreWeight(), 60);
  EXPECT_DOUBLE_EQ(Drier->NetVolume(), 0.15);
  EXPECT_EQ(Drier->NoOfCore(), 1);
  EXPECT_EQ(Drier->CoreType(), "Sieve");
}

}  // namespace

}  // namespace trellisor
