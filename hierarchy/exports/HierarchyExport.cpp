#include "hierarchy/exports/HierarchyExport.h"

#include "hierarchy/exports/HierarchyTree.h"
#include "hierarchy/model/IdentifierRules.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/FileSetWriter.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <future>
#include <iterator>
#include <utility>

namespace trellisor {

namespace {

namespace fs = std::filesystem;

// Lines wait in memory until this many bytes are ready, then go to the file in one write.
constexpr std::size_t FlushSize = std::size_t{1} << 16;
constexpr std::string_view LineEnd = "\r\n";

// Whether a byte stands in a record as it is: ASCII other than the separator, the quote and the line
// breaks, so that neither quoting, nor cleaning, nor the conversion to Windows-1252 changes it.
constexpr std::array<bool, 256> PlainBytes = [] {
  std::array<bool, 256> Plain{};
  for (int Byte = 0; Byte < 0x80; ++Byte)
    Plain[Byte] = Byte != ';' && Byte != '"' && Byte != '\r' && Byte != '\n';
  return Plain;
}();

bool IsPlainField(std::string_view Field)
{
  return std::all_of(Field.begin(), Field.end(), [](char C) { return PlainBytes[static_cast<unsigned char>(C)]; });
}

// Nearly every record of a catalogue holds plain fields only: joined by ";" as they stand, they are
// already the record's bytes in the file. Answers false, with Out unchanged, for any other record.
bool AppendPlainRecord(std::string& Out, std::initializer_list<std::string_view> Fields)
{
  // A lone empty field is written as two quotes, so that it reads back as one field.
  if (Fields.size() == 1 && Fields.begin()->empty())
    return false;
  if (!std::all_of(Fields.begin(), Fields.end(), IsPlainField))
    return false;
  bool First = true;
  for (const std::string_view Field : Fields) {
    if (!First)
      Out += ';';
    First = false;
    Out += Field;
  }
  return true;
}

// Any record, quoted and cleaned, still in UTF-8, appended to Out.
void AppendQuotedRecord(std::string& Out, std::initializer_list<std::string_view> Fields)
{
  const std::size_t Start = Out.size();
  AppendDelimitedText(Out, Fields, ';', '"', true);
  for (std::size_t I = Start; I < Out.size(); ++I)
    if (Out[I] == '\r' || Out[I] == '\n')
      Out[I] = ' ';
}

// A record into either kind of line list: a TStringList or a TExportFileWriter.
void AddRecord(TStringList& Lines, std::initializer_list<std::string_view> Fields) { Lines.Add(CSVRecord(Fields)); }
void AddRecord(TExportFileWriter& File, std::initializer_list<std::string_view> Fields) { File.AddRecord(Fields); }

// A node number in decimal, without a string of its own.
class TDecimal
{
public:
  explicit TDecimal(int Value)
    : FSize(static_cast<std::size_t>(std::to_chars(FDigits, std::end(FDigits), Value).ptr - FDigits))
  {}
  std::string_view View() const { return {FDigits, FSize}; }

private:
  char FDigits[12];
  std::size_t FSize;
};

// The records of the code-number relations: every code-number leaf with its parent's ID.
template <typename TLines>
void CodeNumberRecords(const THierarchyTree& Tree, TLines& CodeNumRelations)
{
  for (const TNodeHolder& Node : Tree.Nodes())
    if (Node.NodeID() < 0)
      AddRecord(CodeNumRelations, {Node.Caption(), TDecimal(Node.ParentNodeID()).View()});
}

// The records of the node relations and of the node file: every numbered node with its parent's ID,
// and with its caption.
template <typename TLines>
void NodeRecords(const THierarchyTree& Tree, TLines& NodeRelations, TLines& Nodes)
{
  for (const TNodeHolder& Node : Tree.Nodes()) {
    if (Node.NodeID() < 0)
      continue;
    const TDecimal NodeID(Node.NodeID());
    AddRecord(NodeRelations, {NodeID.View(), TDecimal(Node.ParentNodeID()).View()});
    AddRecord(Nodes, {NodeID.View(), Node.Caption()});
  }
}

template <typename TLines>
void NodeExportRecords(const THierarchyTree& Tree, int Index, TLines& Lines, TStringList& LongIDs)
{
  Lines.Add("Type;ID;Name");
  TIDMaker IDs;
  // Node Index and everything under it, depth first: the nodes that follow it in the list, walked
  // in the order they lie in memory.
  const int End = Tree.SubtreeEnd(Index);
  for (auto Node = Tree.Nodes().begin() + Index; Node != Tree.Nodes().begin() + End; ++Node) {
    const TNodeIdentityView Identity = NodeIdentityView(*Node, LongIDs, IDs);
    AddRecord(Lines, {Identity.NodeType, Identity.ID, Identity.Name});
  }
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
  AppendWin1252(FBuffer, Line);
  EndLine();
}

void TExportFileWriter::AddRecord(std::initializer_list<std::string_view> Fields)
{
  if (!AppendPlainRecord(FBuffer, Fields)) {
    const std::size_t Start = FBuffer.size();
    AppendQuotedRecord(FBuffer, Fields);
    Utf8ToWin1252InPlace(FBuffer, Start);
  }
  EndLine();
}

void TExportFileWriter::EndLine()
{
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

TExportFileSet::TExportFileSet(const std::vector<std::string>& FileNames)
{
  FFiles.reserve(FileNames.size());
  for (const std::string& FileName : FileNames)
    FFiles.push_back(std::make_unique<TExportFileWriter>(FileName));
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
  CodeNumberRecords(Tree, Lines.CodeNumRelations);
  NodeRecords(Tree, Lines.NodeRelations, Lines.Nodes);
  return Lines;
}

void SaveTreeFiles(const THierarchyTree& Tree, const std::string& FileName)
{
  TExportFileSet Files(TreeExportFileNames(FileName));
  // The numbered nodes' two files are made on a second core while this thread makes the code-number
  // relations: about the same work on each. Should this thread fail, the future waits for the other
  // before the set goes; should only the other fail, get() raises its error here. The set is then
  // finished and put in place on this thread.
  std::future<void> Nodes = std::async(std::launch::async, [&] { NodeRecords(Tree, Files.File(1), Files.File(2)); });
  CodeNumberRecords(Tree, Files.File(0));
  Nodes.get();
  Files.Commit();
}

// ---- the node export ------------------------------------------------------------------------------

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

void SaveNodeExport(const THierarchyTree& Tree, int Index, TStringList& LongIDs, const std::string& FileName)
{
  TExportFileWriter File(FileName);
  NodeExportRecords(Tree, Index, File, LongIDs);
  File.Commit();
}

std::string CSVRecord(std::initializer_list<std::string_view> Fields)
{
  std::string Record;
  if (!AppendPlainRecord(Record, Fields))
    AppendQuotedRecord(Record, Fields);
  return Record;
}

}  // namespace trellisor
