#include "productdb/fileset/FileSet.h"

#include "foundation/system/Folders.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/FileBytes.h"
#include "platform/FileSetWriter.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/catalogue/ComponentUsage.h"
#include "productdb/database/PerformanceDB.h"
#include "productdb/fileset/ScrambledText.h"

#include <algorithm>
#include <vector>

namespace trellisor {

namespace {

// One file of a save: its path, its lines and whether it is scrambled.
struct TFileImage
{
  std::string FileName;
  TStringList Lines;
  bool Scrambled = false;
};

// Writes the files as one set (WriteFileSet): a failure leaves the old files, and FileList then
// gets nothing; else it gets the paths in order.
void WriteFileImages(const std::vector<TFileImage>& AFiles, TStringList& FileList)
{
  std::vector<TFileContent> Files;
  for (const TFileImage& File : AFiles)
    Files.push_back({File.FileName, ScrambledTextBytes(File.Lines, File.Scrambled)});
  WriteFileSet(Files);
  for (const TFileImage& File : AFiles)
    FileList.Add(File.FileName);
}

bool HasFirstCell(const TCSVRowReader& ARow) { return ARow.Count() > 0 && !Trim(ARow.Cell(0)).empty(); }

// The line the reader stands on and, for a cell that is missing or does not convert, its column by
// number and by the name the file's own header gives it.
std::string RowPlace(const TStringList& ALines, const TCSVRowReader& ARow, bool WithColumn)
{
  std::string Place;
  if (ARow.Line() > 0)
    Place += ", line " + std::to_string(ARow.Line());
  if (WithColumn && ARow.LastCell() >= 0) {
    Place += ", column " + std::to_string(ARow.LastCell() + 1);
    TCSVRowReader Header;
    if (ALines.Count() > 0)
      Header.Split(ALines[0]);
    if (ARow.LastCell() < Header.Count() && !Trim(Header.Cell(ARow.LastCell())).empty())
      Place += " (\"" + Header.Cell(ARow.LastCell()) + "\")";
  }
  return Place;
}

// Runs a reader of AFile (its lines ALines, read through ARow); its error passes out as the same
// kind, the message led by the file, the line and, where a cell is at fault, the column, so that
// the cell is found.
template <class TRead>
void NamingTheFile(const std::string& AFile, const TStringList& ALines, const TCSVRowReader& ARow, TRead&& ARead)
{
  const auto Where = [&](bool WithColumn) { return AFile + RowPlace(ALines, ARow, WithColumn) + ": "; };
  try {
    ARead();
  } catch (const EConvertError& E) {
    throw EConvertError(Where(true) + E.what());
  } catch (const EStringListError& E) {
    throw EStringListError(Where(true) + E.what());
  } catch (const ESettingsFileError& E) {
    throw ESettingsFileError(Where(false) + E.what());
  } catch (const EDuplicateUsageError& E) {
    throw EDuplicateUsageError(Where(false) + E.what());
  } catch (const EEjectorModuleFile& E) {
    throw EEjectorModuleFile(Where(false) + E.what());
  }
}

// Every file of the set is written with its header line; one without any line was emptied or cut
// short, and reading it as a file without rows would drop its whole table in silence.
void CheckNotEmpty(const std::string& AFile, const TStringList& ALines)
{
  if (ALines.Count() == 0)
    throw EEmptySetFileError(AFile + ": the file is empty, without even its header line");
}

}  // namespace

std::string FileSetFolder(const std::string& DataPath)
{
  if (DataPath.empty())
    return GetAppDir() + "ComponentData/";
  return IncludeTrailingPathDelimiter(DataPath);
}

std::string FileSetExtension(bool Scrambled) { return Scrambled ? ".bin" : ".csv"; }

bool TFileSetText::HasComponents() const
{
  return std::any_of(Components.begin(), Components.end(), [](const auto& AFile) { return AFile.has_value(); });
}

TFileSetText ReadFileSetText(const std::string& DataPath, bool Scrambled)
{
  TFileSetText Result;
  const std::string Folder = FileSetFolder(DataPath);
  const std::string Extension = FileSetExtension(Scrambled);
  bool Any = false;
  for (int Kind = 0; Kind < ComponentFileCount && !Any; ++Kind)
    Any = FileExists(Folder + ComponentFileName(static_cast<TComponentFileKind>(Kind)) + Extension);
  if (!Any)
    return Result;
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind) {
    const std::string Name = Folder + ComponentFileName(static_cast<TComponentFileKind>(Kind)) + Extension;
    if (!FileExists(Name))
      continue;
    ReadScrambledText(Name, Result.Components[static_cast<std::size_t>(Kind)].emplace(), Scrambled);
  }
  for (int File = 0; File < SettingsFileCount; ++File) {
    const auto Which = static_cast<TSettingsFile>(File);
    const std::string Name = Folder + SettingsFileName(Which) + Extension;
    if (!FileExists(Name))
      continue;
    TStringList& Lines = Result.Settings[static_cast<std::size_t>(File)].emplace();
    if (Which == sfNorveltLanguages)
      Lines.LoadFromFile(Name);
    else
      ReadScrambledText(Name, Lines, Scrambled);
  }
  return Result;
}

void LoadComponentFiles(const TFileSetText& AText, TACProductList& AList)
{
  TCSVRowReader Row;
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind) {
    const auto& Lines = AText.Components[static_cast<std::size_t>(Kind)];
    if (!Lines)
      continue;
    const auto Which = static_cast<TComponentFileKind>(Kind);
    const std::string File = "Component file \"" + ComponentFileName(Which) + "\"";
    CheckNotEmpty(File, *Lines);
    for (int I = 1; I < Lines->Count(); ++I) {
      Row.Split(*Lines, I);
      if (HasFirstCell(Row))
        NamingTheFile(File, *Lines, Row, [&] { AList.Add(ReadComponentRow(Which, Row)); });
    }
  }
}

void LoadSettingsFiles(const TFileSetText& AText, TPerformanceDB& ADB, TStringList& Messages)
{
  TCSVRowReader Row;
  ADB.NorveltLanguages().Clear();
  for (int File = 0; File < SettingsFileCount; ++File)
    if (const auto& Lines = AText.Settings[static_cast<std::size_t>(File)]) {
      const auto Which = static_cast<TSettingsFile>(File);
      const std::string Name = "Settings file \"" + SettingsFileName(Which) + "\"";
      // The languages file has no header; without languages it has no line at all.
      if (Which != sfNorveltLanguages)
        CheckNotEmpty(Name, *Lines);
      Row.Split(std::string());
      NamingTheFile(Name, *Lines, Row, [&] { ReadSettingsFile(Which, *Lines, Row, ADB, Messages); });
    }
  // The products are read before the exception list; each takes its exceptions as a database load
  // gives them.
  for (TACComponent* Comp : ADB.AllComponents())
    ADB.RefrigerantExceptions().CopyExceptionsToComponent(*Comp);
}

bool LoadComponentDatabase(TPerformanceDB& ADB, const std::string& DataPath, bool Scrambled, TStringList& Messages)
{
  const TFileSetText Text = ReadFileSetText(DataPath, Scrambled);
  if (!Text.HasComponents())
    return false;
  LoadComponentFiles(Text, ADB.AllComponents());
  LoadSettingsFiles(Text, ADB, Messages);
  return true;
}

std::array<TStringList, ComponentFileCount> ComponentFileLines(TPerformanceDB& ADB)
{
  std::array<TStringList, ComponentFileCount> Result;
  TCSVRowWriter Row;
  int EjectorPoints = 0;
  for (const TACComponent* Comp : ADB.AllComponents()) {
    const int Kind = ComponentFileOf(*Comp);
    if (Kind < 0)
      continue;
    const bool Closed = ADB.EnvelopeClosed(*Comp);
    Row.Clear();
    WriteComponentRow(static_cast<TComponentFileKind>(Kind), *Comp, Row, Closed);
    Result[static_cast<std::size_t>(Kind)].Add(Row.Text());
    if (Kind == cfEjector)
      EjectorPoints = std::max(EjectorPoints, WrittenMotivePoints(dynamic_cast<const TMultiEjector&>(*Comp), Closed));
  }
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind)
    Result[static_cast<std::size_t>(Kind)].Insert(
      0, ComponentFileHeader(static_cast<TComponentFileKind>(Kind), EjectorPoints));
  return Result;
}

bool SaveComponentDatabase(TPerformanceDB& ADB, const std::string& DataPath, bool Scrambled, TStringList& FileList)
{
  const std::string Folder = FileSetFolder(DataPath);
  const std::string Extension = FileSetExtension(Scrambled);
  std::array<TStringList, ComponentFileCount> Components = ComponentFileLines(ADB);
  std::vector<TFileImage> Files;
  for (int Kind = 0; Kind < ComponentFileCount; ++Kind)
    Files.push_back({Folder + ComponentFileName(static_cast<TComponentFileKind>(Kind)) + Extension,
                     std::move(Components[static_cast<std::size_t>(Kind)]), Scrambled});
  for (int File = 0; File < SettingsFileCount; ++File) {
    const auto Which = static_cast<TSettingsFile>(File);
    TFileImage Image{Folder + SettingsFileName(Which) + Extension, {}, Scrambled && Which != sfNorveltLanguages};
    WriteSettingsFile(Which, ADB, Image.Lines);
    Files.push_back(std::move(Image));
  }
  WriteFileImages(Files, FileList);
  return true;
}

void PadTableRows(const TStringList& Source, TStringList& Target, int Append, int Insert, int InsertOffset, int More,
                  int MoreOffset)
{
  TCSVRowReader Row;
  for (int I = 1; I < Source.Count(); ++I) {
    Row.Split(Source[I]);
    std::vector<std::string> Cells;
    for (int C = 0; C < Row.Count(); ++C)
      Cells.push_back(Row.Cell(C));
    const auto InsertAt = [&Cells](int AOffset) {
      const auto Count = static_cast<int>(Cells.size());
      const int Position = std::clamp(Count - AOffset, 0, Count);
      Cells.insert(Cells.begin() + Position, std::string());
    };
    Cells.resize(Cells.size() + static_cast<std::size_t>(std::max(0, Append)));
    for (int K = 0; K < Insert; ++K)
      InsertAt(InsertOffset);
    for (int K = 0; K < More; ++K) {
      if (MoreOffset < 0)
        Cells.emplace_back();
      else
        InsertAt(MoreOffset);
    }
    TCSVRowWriter Out;
    for (const std::string& Cell : Cells)
      Out.AddText(Cell);
    Target.Add(Out.Text());
  }
}

namespace {

// One source kind of a combined table with its widening.
struct TPadding
{
  TComponentFileKind Kind;
  int Append = 0;
  int Insert = 0;
  int InsertOffset = 0;
  int More = 0;
  int MoreOffset = -1;
};

struct TCombinedTable
{
  const char* Name;
  const char* Header;
  std::vector<TPadding> Sources;
};

std::vector<TPadding> PipingSources()
{
  std::vector<TPadding> Result;
  for (const auto& Material :
       {std::array{cfSteelConnection, cfSteelPipe, cfSteelBend, cfSteelReducer},
        std::array{cfStainlessSteelConnection, cfStainlessSteelPipe, cfStainlessSteelBend, cfStainlessSteelReducer},
        std::array{cfCopperConnection, cfCopperPipe, cfCopperBend, cfCopperReducer}}) {
    Result.push_back({Material[0], 12});
    Result.push_back({Material[1], 0, 3, 3, 4, 7});
    Result.push_back({Material[2], 0, 1, 3, 5, 6});
    Result.push_back({Material[3], 0, 3, 4});
  }
  return Result;
}

}  // namespace

bool SaveComponentTables(TPerformanceDB& ADB, const std::string& DataPath, TStringList& FileList)
{
  const std::string Folder = IncludeTrailingPathDelimiter(DataPath);
  const std::array<TStringList, ComponentFileCount> Kinds = ComponentFileLines(ADB);
  std::vector<TFileImage> Files;
  const std::pair<const char*, TComponentFileKind> Copied[] = {{"TableDistributor", cfDistributor},
                                                               {"TableInternalHX", cfIHX},
                                                               {"TableSightGlass", cfSightGlass},
                                                               {"TableWaterValves", cfWaterValve},
                                                               {"TableVOQ", cfVOQ},
                                                               {"TableYUZ", cfYUZ},
                                                               {"TableTXV", cfTXV}};
  for (const auto& [Name, Kind] : Copied)
    Files.push_back({Folder + Name + ".csv", Kinds[static_cast<std::size_t>(Kind)], false});

  const TCombinedTable Combined[] = {
    {"TableFilters",
     "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm,NS_inch,ID,MaxP,MaxT,MinT,Kv100,Mesh,k1,k2,"
     "DpDefault",
     {{cfFilterStrainer, 0, 2, 1}, {cfFilterDrier, 0, 2, 3}, {cfFilterBurnout, 0, 2, 1}}},
    {"TablePiping",
     "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,OD_1,NS_mm_2,NS_inch_2,"
     "ID_2,OD_2,Roughness,Rad,Angle,Length,MaxP,MaxT,MinT",
     PipingSources()},
    {"TableSafetyValve",
     "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,"
     "MaxOpeningDP,MaxP,MaxT,MinT,DPSetMin,DPSetMax,A0,A1,A2,A3,A4,A5,AH,CDH,Kv100,SafetyValve,ChangeoverValve,"
     "LossCoeff,FrictionCoeff",
     {{cfSafetyValve, 5, 3, 19},
      {cfSVChangeOver, 4, 10, 5, 3, 19},
      {cfSVLossElement, 0, 23, 2},
      {cfSVSafetyAndChangeover, 2, 15, 4}}},
    {"TableValves",
     "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode,NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2,"
     "MaxOpeningDP,MaxP,MaxT,MinT,LPR_fac,DPR_fac,KvMin,Kv100,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5,DPDefault,AF,AH,AE,"
     "CDF,CDH,CDE,Hmin,MaxTurn,InitialTurn,MinCapPct,DefaultOffset,AllowPODisc,MinDPDisc,MinSet,MaxSet,"
     "PressureControl",
     {{cfCheck, 3, 11, 5},
      {cfControl, 7},
      {cfExpFloat, 5, 3, 7, 12, 16},
      {cfHotgasBypass, 0, 2, 3, 10, 6},
      {cfConstantPressure, 0, 9, 1},
      {cfZJValve, 0, 2, 3, 10, 6},
      {cfSolenoid, 6, 3, 7},
      {cfStop, 16, 9, 17, 1, 27}}},
  };
  for (const TCombinedTable& Table : Combined) {
    TFileImage Image{Folder + Table.Name + ".csv", {}, false};
    Image.Lines.Add(Table.Header);
    for (const TPadding& P : Table.Sources)
      PadTableRows(Kinds[static_cast<std::size_t>(P.Kind)], Image.Lines, P.Append, P.Insert, P.InsertOffset, P.More,
                   P.MoreOffset);
    Files.push_back(std::move(Image));
  }
  WriteFileImages(Files, FileList);
  return true;
}

// ---- TPerformanceDB: the component data file set ------------------------------------------------
// The catalogue's file-set entry points (PerformanceDB.h) stand here, beside the file set they read
// and write, so that the catalogue's own room does not reach up into this one.

bool TPerformanceDB::LoadFileSet(const std::string& DataPath, bool Scrambled)
{
  const TFileSetText Text = ReadFileSetText(DataPath, Scrambled);
  if (!Text.HasComponents())
    return false;
  // Everything is built once aside, where a failure cannot touch this catalogue. The default
  // selection sets start from this catalogue's, since their files set only the cells they carry.
  TPerformanceDB Trial;
  Trial.FDefaultSelectionValuesEU.Assign(FDefaultSelectionValuesEU);
  Trial.FDefaultSelectionValuesUS.Assign(FDefaultSelectionValuesUS);
  TStringList Messages;
  LoadComponentFiles(Text, Trial.FAllComponents);
  LoadSettingsFiles(Text, Trial, Messages);
  // RebuildIndex refuses a product with a reducer code that is no reducer: refused here, before
  // anything of this catalogue changes.
  for (const TACComponent* Comp : Trial.FAllComponents)
    ReducerOf(*Comp);

  // The same tables read again into this catalogue cannot fail where the trial succeeded: every
  // reader empties its table first, and the selection sets start from the same cells.
  Clear();
  FAllComponents.Swap(Trial.FAllComponents);
  Messages.Clear();
  LoadSettingsFiles(Text, *this, Messages);
  FFileSetMessages = Messages;
  RebuildIndex();
  return true;
}

bool TPerformanceDB::LoadDatabaseFromCSV(const std::string& DataPath) { return LoadFileSet(DataPath, false); }

bool TPerformanceDB::LoadDatabaseFromBin(const std::string& DataPath) { return LoadFileSet(DataPath, true); }

bool TPerformanceDB::SaveDatabaseToCSV(const std::string& DataPath, TStringList& FileList)
{
  return SaveComponentDatabase(*this, DataPath, false, FileList);
}

bool TPerformanceDB::SaveDatabaseToBin(const std::string& DataPath, TStringList& FileList)
{
  return SaveComponentDatabase(*this, DataPath, true, FileList);
}

bool TPerformanceDB::SaveDatabaseToCSVTables(const std::string& DataPath, TStringList& FileList)
{
  return SaveComponentTables(*this, DataPath, FileList);
}

}  // namespace trellisor
