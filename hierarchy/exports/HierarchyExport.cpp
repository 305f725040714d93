#include "hierarchy/exports/HierarchyExport.h"

#include "hierarchy/exports/HierarchyTree.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/FileSetWriter.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <filesystem>
#include <utility>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// Lines wait in memory until this many bytes are ready, then go to the file in one write.
constexpr std::size_t FlushSize = std::size_t{1} << 16;
constexpr std::string_view LineEnd = "\r\n";

// The three tree files' records, in file order, handed to Add of the three line lists as they are
// made: a TStringList or a TExportFileWriter.
template <typename TLines>
void TreeRecords(const THierarchyTree& Tree, TLines& CodeNumRelations, TLines& NodeRelations, TLines& Nodes)
{
  for (int I = 0; I < Tree.Count(); ++I) {
    const TNodeHolder& Node = Tree.Items(I);
    const std::string ParentID = IntToStr(Node.ParentNodeID());
    if (Node.NodeID() < 0)
      CodeNumRelations.Add(CSVRecord({Node.Caption(), ParentID}));
    else {
      const std::string NodeID = IntToStr(Node.NodeID());
      NodeRelations.Add(CSVRecord({NodeID, ParentID}));
      Nodes.Add(CSVRecord({NodeID, Node.Caption()}));
    }
  }
}

// The listing lines of Node and everything under it, depth first.
template <typename TLines>
void ExportSubtree(const THierarchyTree& Tree, int Index, TLines& Lines, TStringList& LongIDs)
{
  const TNodeHolder& Node = Tree.Items(Index);
  Lines.Add(ExportNodeLine(Node, LongIDs));
  for (const int Child : Node.Children())
    ExportSubtree(Tree, Child, Lines, LongIDs);
}

template <typename TLines>
void NodeExportRecords(const THierarchyTree& Tree, int Index, TLines& Lines, TStringList& LongIDs)
{
  Lines.Add("Type;ID;Name");
  ExportSubtree(Tree, Index, Lines, LongIDs);
}

}  // namespace

// ---- writing --------------------------------------------------------------------------------------

std::string ExportFileBytes(const TStringList& Lines) { return Utf8ToWin1252(Lines.Text()); }

TExportFileWriter::TExportFileWriter(const std::string& FileName, std::function<void()> Served)
  : FFile(FileName), FServed(std::move(Served))
{
  FBuffer.reserve(FlushSize + 4096);
}

void TExportFileWriter::Add(std::string_view Line)
{
  FBuffer += Utf8ToWin1252(Line);
  FBuffer += LineEnd;
  if (FBuffer.size() >= FlushSize) {
    Flush();
    if (FServed)
      FServed();
  }
}

void TExportFileWriter::AddBytes(std::string_view Bytes)
{
  Flush();
  FFile.Write(Bytes);
}

void TExportFileWriter::Flush()
{
  FFile.Write(FBuffer);
  FBuffer.clear();
}

TMadeFile TExportFileWriter::Finish()
{
  Flush();
  return FFile.Finish();
}

void TExportFileWriter::Commit()
{
  Flush();
  FFile.Commit();
}

TExportFileSet::TExportFileSet(const std::vector<std::string>& FileNames, const std::function<void()>& Served)
{
  FFiles.reserve(FileNames.size());
  for (const std::string& FileName : FileNames)
    FFiles.push_back(std::make_unique<TExportFileWriter>(FileName, Served));
}

// The files not put in place remove their temporary files.
TExportFileSet::~TExportFileSet() = default;

void TExportFileSet::Commit()
{
  // A full disk shows in the last writes and syncs: all of them before any file is replaced.
  std::vector<TMadeFile> Made;
  for (const std::unique_ptr<TExportFileWriter>& File : FFiles)
    Made.push_back(File->Finish());
  ReplaceFileSet(Made);
}

void WriteExportFiles(const std::vector<TExportFile>& Files)
{
  std::vector<std::string> FileNames;
  for (const TExportFile& File : Files)
    FileNames.push_back(File.FileName);
  TExportFileSet Set(FileNames);
  for (std::size_t I = 0; I < Files.size(); ++I)
    Set.File(I).AddBytes(Files[I].Bytes);
  Set.Commit();
}

std::vector<std::string> FilesToOverwrite(const std::vector<std::string>& FileNames)
{
  std::vector<std::string> Result;
  for (const std::string& FileName : FileNames)
    if (fs::exists(FileName))
      Result.push_back(FileName);
  return Result;
}

// ---- the three tree files ---------------------------------------------------------------------------

std::vector<std::string> TreeExportFileNames(const std::string& FileName)
{
  // The extension is what follows the last "." of the name itself, never of a folder.
  const std::size_t NameStart = FileName.rfind('/') == std::string::npos ? 0 : FileName.rfind('/') + 1;
  const std::size_t Dot = FileName.rfind('.');
  const std::string Base = Dot != std::string::npos && Dot >= NameStart ? FileName.substr(0, Dot) : FileName;
  return {Base + "_CodeNumRelations.csv", Base + "_NodeRelations.csv", Base + "_Nodes.csv"};
}

TTreeExportLines TreeExportLines(const THierarchyTree& Tree)
{
  TTreeExportLines Lines;
  TreeRecords(Tree, Lines.CodeNumRelations, Lines.NodeRelations, Lines.Nodes);
  return Lines;
}

void SaveTreeFiles(const THierarchyTree& Tree, const std::string& FileName, const std::function<void()>& Served)
{
  TExportFileSet Files(TreeExportFileNames(FileName), Served);
  TreeRecords(Tree, Files.File(0), Files.File(1), Files.File(2));
  Files.Commit();
}

// ---- the node export ------------------------------------------------------------------------------

std::string ExportNodeLine(const TNodeHolder& Node, TStringList& LongIDs)
{
  const TNodeIdentity Identity = NodeIdentity(Node, LongIDs);
  return CSVRecord({Identity.NodeType, Identity.ID, Identity.Name});
}

TStringList ExportNodeLines(const THierarchyTree& Tree, int Index, TStringList& LongIDs)
{
  TStringList Lines;
  NodeExportRecords(Tree, Index, Lines, LongIDs);
  return Lines;
}

void SaveNodeExport(const TStringList& Lines, const std::string& FileName)
{
  TExportFileWriter File(FileName);
  for (const std::string& Line : Lines)
    File.Add(Line);
  File.Commit();
}

void SaveNodeExport(const THierarchyTree& Tree, int Index, TStringList& LongIDs, const std::string& FileName,
                    const std::function<void()>& Served)
{
  TExportFileWriter File(FileName, Served);
  NodeExportRecords(Tree, Index, File, LongIDs);
  File.Commit();
}

std::string CSVRecord(std::initializer_list<std::string_view> Fields)
{
  // A record of one empty field is a pair of quotes, as a delimited string list writes it.
  if (Fields.size() == 1 && Fields.begin()->empty())
    return "\"\"";
  std::size_t Size = Fields.size() + 2;
  for (const std::string_view Field : Fields)
    Size += Field.size();
  std::string Record;
  Record.reserve(Size);
  for (const std::string_view& Field : Fields) {
    if (&Field != Fields.begin())
      Record += ';';
    const bool Quoted = Field.find_first_of(";\"") != std::string_view::npos;
    if (Quoted)
      Record += '"';
    for (const char C : Field) {
      if (C == '"')
        Record += '"';
      Record += C == '\r' || C == '\n' ? ' ' : C;
    }
    if (Quoted)
      Record += '"';
  }
  return Record;
}

}  // namespace trellisor
