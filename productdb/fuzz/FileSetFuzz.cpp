// One file of the component data file set from outside: the first byte chooses the file (a component
// file, or a settings file after the 36 component files), the rest is its text. Whatever the text,
// reading fails only with the readers' own errors; what was read writes to rows that read back to
// the same rows.
//
// A first byte one past the settings files makes the input a whole folder: files one after the
// other, each a byte choosing it as above and its text up to the next zero byte. The folder loads as
// the program loads it, or fails leaving the catalogue as it was; what loaded is saved, and the set
// saved loads again and, from the second save on, saves to the same files.

#include "FuzzSupport.h"

#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "productdb/fileset/FileSet.h"
#include "productdb/database/PerformanceDB.h"
#include "valves/station/VOQDBPredefined.h"

#include <filesystem>
#include <map>
#include <string>

using namespace trellisor;

namespace {

// A written row or file read again and written again gives the same text.
void CheckComponentRows(TComponentFileKind AKind, const TStringList& ALines)
{
  TCSVRowReader Row;
  TCSVRowWriter Out;
  for (int I = 1; I < ALines.Count(); ++I) {
    Row.Split(ALines[I]);
    if (Row.Count() == 0)
      continue;
    std::unique_ptr<TACComponent> Comp;
    try {
      Comp = ReadComponentRow(AKind, Row);
    } catch (const std::exception&) {
      continue;
    }
    Out.Clear();
    try {
      WriteComponentRow(AKind, *Comp, Out);
    } catch (const EConvertError&) {
      // A value too large to be written as a finite number (a pressure in bar near the largest double).
      continue;
    }
    const std::string First = Out.Text();
    Row.Split(First);
    const std::unique_ptr<TACComponent> Again = ReadComponentRow(AKind, Row);
    Out.Clear();
    WriteComponentRow(AKind, *Again, Out);
    FUZZ_CHECK(Out.Text() == First);
  }
}

void CheckSettingsFile(TSettingsFile AFile, const TStringList& ALines)
{
  // The ";"-lists in a cell (refrigerant exceptions, module housings) are parsed by a string list that
  // takes quotes too, the exceptions twice (split, trim, join, split again): quotes inside a name lose
  // a level each time the file is read. Designations and house names hold no quotes.
  if ((AFile == sfRefrigExceptions || AFile == sfVOQModules) && ALines.Text().find('"') != std::string::npos)
    return;
  TPerformanceDB First;
  TStringList Messages;
  TCSVRowReader Row;
  try {
    ReadSettingsFile(AFile, ALines, Row, First, Messages);
  } catch (const std::exception&) {
    return;
  }
  // A station type code that does not parse is written back as it was read.
  if (AFile == sfVOQPredefined)
    for (int I = 1; I < ALines.Count(); ++I) {
      Row.Split(ALines[I]);
      const TVOQDBPredefined& Station = First.VOQPredefined().Items(I - 1);
      FUZZ_CHECK(Station.TypeCode().ValidTypeCode() || Station.TypeCodeStr() == Row.Cell(1));
    }
  TStringList Written;
  try {
    WriteSettingsFile(AFile, First, Written);
  } catch (const ESettingsFileError&) {
    // A usage row with fewer refrigerant cells than the header names.
    return;
  }
  // The first write may still change what a second read takes: an unset velocity or drop (0) is
  // written as an empty cell, which reads as the line's default (the same value for selection); a
  // refrigerant name holding "=" gives its tail to the value, which is trimmed when read; designations
  // with quotes and blanks at their ends lose them to the trimming. From the second write on the
  // text must stay.
  {
    TPerformanceDB Settled;
    ReadSettingsFile(AFile, Written, Row, Settled, Messages);
    Written.Clear();
    WriteSettingsFile(AFile, Settled, Written);
  }
  TPerformanceDB Second;
  ReadSettingsFile(AFile, Written, Row, Second, Messages);
  TStringList Again;
  WriteSettingsFile(AFile, Second, Again);
  FUZZ_CHECK(Again == Written);
}

constexpr int FileChoices = ComponentFileCount + SettingsFileCount;
constexpr char FolderChoice = static_cast<char>(FileChoices);

std::string FileNameOfChoice(int AChoice)
{
  const std::string Name = AChoice < ComponentFileCount
                             ? ComponentFileName(static_cast<TComponentFileKind>(AChoice))
                             : SettingsFileName(static_cast<TSettingsFile>(AChoice - ComponentFileCount));
  return Name + FileSetExtension(false);
}

// An empty folder of the process named AName, ending in "/".
std::string EmptyFolder(const std::string& AName)
{
  const std::string Folder = FuzzFolder() + AName + "/";
  std::error_code Error;
  std::filesystem::remove_all(Folder, Error);
  std::filesystem::create_directories(Folder);
  return Folder;
}

std::map<std::string, std::string> FilesIn(const std::string& AFolder)
{
  std::map<std::string, std::string> Files;
  for (const auto& Entry : std::filesystem::directory_iterator(AFolder))
    Files[Entry.path().filename().string()] = ReadFileBytes(Entry.path().string());
  return Files;
}

// Saves ADB into the folder AName and loads that folder into a new catalogue.
std::unique_ptr<TPerformanceDB> SavedAndLoaded(TPerformanceDB& ADB, const std::string& AName)
{
  const std::string Folder = EmptyFolder(AName);
  TStringList Written;
  FUZZ_CHECK(ADB.SaveDatabaseToCSV(Folder, Written));
  auto Loaded = std::make_unique<TPerformanceDB>();
  FUZZ_CHECK(Loaded->LoadDatabaseFromCSV(Folder));
  return Loaded;
}

void CheckFolder(std::string_view AText)
{
  const std::string Folder = EmptyFolder("set");
  std::map<std::string, std::string> Files;
  while (!AText.empty()) {
    const std::size_t End = std::min(AText.find('\0'), AText.size());
    Files[FileNameOfChoice(static_cast<unsigned char>(AText[0]) % FileChoices)] = std::string(AText.substr(1, End - 1));
    AText.remove_prefix(std::min(End + 1, AText.size()));
  }
  for (const auto& [Name, Text] : Files) {
    // As for the single files: quotes inside these ";"-lists lose a level at every read.
    if ((Name.rfind("RefrigExceptions.", 0) == 0 || Name.rfind("VOQModules.", 0) == 0) &&
        Text.find('"') != std::string::npos)
      return;
    WriteFuzzFile(Folder + Name, Text);
  }

  TPerformanceDB First;
  try {
    if (!First.LoadDatabaseFromCSV(Folder))
      return;
  } catch (const std::exception&) {
    FUZZ_CHECK(First.AllComponents().Count() == 0 && First.NorveltRefrigerants().Count() == 0);
    return;
  }
  const std::string FirstSet = EmptyFolder("first");
  try {
    TStringList Written;
    First.SaveDatabaseToCSV(FirstSet, Written);
  } catch (const EComponentFileError&) {
    // A product its file cannot hold.
    return;
  } catch (const EConvertError&) {
    // A value too large to be written as a finite number.
    return;
  } catch (const ESettingsFileError&) {
    // A usage row with fewer refrigerant cells than the header names.
    return;
  }
  TPerformanceDB Second;
  FUZZ_CHECK(Second.LoadDatabaseFromCSV(FirstSet));
  // A product whose function codes no file takes is not written (docs/limits.md): the first save
  // may hold fewer products, every later one the same.
  FUZZ_CHECK(Second.AllComponents().Count() <= First.AllComponents().Count());
  const std::unique_ptr<TPerformanceDB> Third = SavedAndLoaded(Second, "second");
  FUZZ_CHECK(Third->AllComponents().Count() == Second.AllComponents().Count());
  SavedAndLoaded(*Third, "third");
  FUZZ_CHECK(FilesIn(FuzzFolder() + "second/") == FilesIn(FuzzFolder() + "third/"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  if (Size == 0)
    return 0;
  if (Data[0] % (FileChoices + 1) == FileChoices) {
    CheckFolder(FuzzText(Data + 1, Size - 1));
    return 0;
  }
  const int Which = Data[0] % FileChoices;
  TStringList Lines;
  Lines.SetText(std::string(FuzzText(Data + 1, Size - 1)));
  if (Which < ComponentFileCount)
    CheckComponentRows(static_cast<TComponentFileKind>(Which), Lines);
  else
    CheckSettingsFile(static_cast<TSettingsFile>(Which - ComponentFileCount), Lines);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  // Rows of a few kinds, written by the writers after one read.
  const std::pair<TComponentFileKind, const char*> Rows[] = {
    {cfStop, "SVA 25,Stena,1000,,0 - 1,25,1,26.6,32,1.25,35,,40,,,0.9,0.7,18,0.01"},
    {cfVOQ, "VM 25-S,VOQ Module,0502;0100,(2001::25),,25,1,25,,,,22,52,,,0.9,0.7,,8.4,,,,,1,,,,,,30,,,0.75,,,,,,3,25,"
            ",,,,"},
    {cfControl, "RV 20,rhea,0301;0304,,,20,0.75,19,,,,15,50,120,-50,0.8,0.6,0.1,3.6,0.05,0.1,0.5,,0.5,0.5,,,,0.2,20,,,"
                "0.7,,,0.15,8,2.5"},
    {cfEjector, "MEJ 1,Ejecto,4301,,,20,0.75,18,25,1,23,40,140,,,HP1,HP2,,,,,NV-4301-01,25,50,0.1,20,2,15,70,120,85,30,"
                "110,37.5"},
    {cfSteelConnection, "Weld 25,DIN weld,2001,,,25,1,28.5,33.7,Direct,Weld,1;2"},
    {cfSteelBend, "Bend 25,\"Bendo, long\",2201,,,25,1,28.5,33.7,38,90,,,"},
    {cfCopperReducer, "Cu Redu 22 x 18,Cu Redu,3203,,,22,0.875,20,22,18,0.75,16,18,30,,,"},
  };
  // The same files together make a whole folder.
  std::string WholeFolder(1, FolderChoice);
  for (const auto& [Kind, Text] : Rows) {
    TCSVRowReader Row;
    Row.Split(Text);
    TCSVRowWriter Out;
    WriteComponentRow(Kind, *ReadComponentRow(Kind, Row), Out);
    const std::string File =
      std::string(1, static_cast<char>(Kind)) + ComponentFileHeader(Kind) + "\r\n" + Out.Text() + "\r\n";
    WriteFuzzFile(Folder + ComponentFileName(Kind), File);
    WholeFolder += File + '\0';
  }
  // Settings tables filled from short texts and written by their writers.
  const std::pair<TSettingsFile, const char*> Tables[] = {
    {sfProductLineRefrig, "ProductFamily,FamilyFunctionCode,Commercial,Industrial,HasCodeNumber,BuildInDesign,D,L,S,"
                          "LF,WR,HB,TD,TG,TB,TCL,TLM,TSM,TLL,TSL,TDL,CHD,HD,HDD,E,LEV,HDV,R744,R290\n"
                          "Rhea,\"0301;0304\",,x,1,2,x,x,,,,,,,,,,,,,,,,x,,x,x,x,?\n"},
    {sfVOQModules, "h\nVM 25-S,VOQ Module,C1,A,B,x,x,x,x,,,\"VOQ 25;VOQ 40\",S,NV-502-25\n"},
    {sfSVApplications, "h\nSFV 15,\nSFV 20,2\n"},
    {sfConnectionFamilies, "h\n1,DIN weld,2,2001;2002\n"},
    {sfProductFamilySorting, "h\nstCheckValve,Kerno Plus,200,2\n"},
    {sfRefrigExceptions, "h\nSV 10,\"Solo, direct\",R290;R600a\n"},
    {sfRefrigerants, "h\nR744,Carbon dioxide,No,Natural,A1,,,,,,,,,,1,R744\nR32,,Low,HFC,A2L,6.8,1.4,,,,,,,,675,R32\n"
                     "R290,Propane,Yes,HC,A3,,,,,,,,,,3,R290\n"},
  };
  for (const auto& [File, Text] : Tables) {
    TPerformanceDB DB;
    TStringList Lines;
    Lines.SetText(Text);
    TCSVRowReader Row;
    TStringList Messages;
    ReadSettingsFile(File, Lines, Row, DB, Messages);
    TStringList Written;
    WriteSettingsFile(File, DB, Written);
    const std::string FileText = std::string(1, static_cast<char>(ComponentFileCount + File)) + Written.Text();
    WriteFuzzFile(Folder + SettingsFileName(File), FileText);
    // The folder check passes over exception and housing lists with quotes.
    if (File != sfRefrigExceptions && File != sfVOQModules)
      WholeFolder += FileText + '\0';
  }
  WriteFuzzFile(Folder + "whole-folder", WholeFolder);
  // A reducer code on a product that is no reducer failed the load only after the catalogue had been
  // emptied and given the new products.
  WriteFuzzFile(Folder + "fault-reducer-code-on-no-reducer",
                std::string(1, FolderChoice) + static_cast<char>(cfMiscComponents) +
                  ComponentFileHeader(cfMiscComponents) +
                  "\r\nMISC 1,Misca,3203,,,10,0.375,9,,,,,,,,0.9,0.7,2,0.1\r\n");
  // A station type code that does not parse was written as the fields read before the parse stopped,
  // and those again as other fields.
  WriteFuzzFile(Folder + "fault-type-code-not-kept",
                std::string(1, static_cast<char>(ComponentFileCount + sfVOQPredefined)) +
                  "CodeNumber,TypeCode,TypeString\r\n7700001,VOQ-100-6-25DSXFXEHBXRASX61XX,VOQ 100-6\r\n");
}
