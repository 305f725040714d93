/*
 * Turns the node tree into delimited text and writes it to disk. For the three tree files, the
 * nodes are sorted into line lists, each list is converted to bytes, and WriteExportFiles replaces
 * the targets as a set: temporaries first, then backup and rename file by file, with RollBack
 * undoing the renames when something throws. The listing of one node takes a recursive walk and
 * goes through SaveToFile instead. Both kinds of line are built by CSVRecord.
 */
#include "hierarchy/HierarchyExport.h"

#include "hierarchy/HierarchyTree.h"

#include "platform/Codepage1252.h"
#include "platform/FileBytes.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include <unistd.h>

namespace
{

namespace fs = std::filesystem;

// A name beside Target that no other writer uses: hidden, with the process and a counter in it.
std::string SideName(const std::string& Target, const char* Kind)
{
  // Shared by all threads of the process, so two calls for the same target still get different
  // names. For target "out/a.csv", Kind ".new", process 812 and count 3 the result is
  // "out/.a.csv.new812_3".
  static std::atomic<unsigned> Counter{0};
  const fs::path Path(Target);
  const std::string Name =
      "." + Path.filename().string() + Kind + std::to_string(::getpid()) + "_" + std::to_string(Counter++);
  // The name stays in the target's folder because rename and link work only within one file
  // system.
  return (Path.parent_path() / Name).string();
}

[[noreturn]] void RaiseCreate(const std::string& FileName, int Error)
{
  throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(Error));
}

void RemoveQuietly(const std::string& FileName)
{
  if (!FileName.empty())
    ::unlink(FileName.c_str());
}

// One file of the set on its way: the complete new content in Temp, the old content kept in Backup
// (when there was an old file) until the whole set is in place.
struct TPendingFile
{
  std::string Target;
  // Empty before the temporary is written and again once it has been renamed onto Target.
  std::string Temp;
  // Empty when Target did not exist, which tells RollBack to delete rather than restore.
  std::string Backup;
  // True once the rename onto Target has succeeded.
  bool Replaced = false;
};

void WriteTemporary(TPendingFile& File, const std::string& Bytes)
{
  const std::string Temp = SideName(File.Target, ".new");
  try {
    WriteFileBytes(Temp, Bytes);
  }
  catch (const EFileStreamError& E) {
    // The user chose the target; the temporary name would only confuse.
    throw EFCreateError(StringReplace(E.what(), "\"" + Temp + "\"", "\"" + File.Target + "\""));
  }
  // Set only after the write has returned, so a non-empty Temp names complete content.
  File.Temp = Temp;
  // The rename gives Target the temporary's own mode, so the old file's permissions are copied
  // over first. An error in setting them is ignored and does not stop the save.
  std::error_code Ignored;
  if (FileExists(File.Target))
    fs::permissions(Temp, fs::status(File.Target).permissions(), Ignored);
}

// A second name for the old file, so it can come back if a later file of the set fails.
void KeepOldFile(TPendingFile& File)
{
  if (!FileExists(File.Target))
    return;
  const std::string Backup = SideName(File.Target, ".old");
  // A hard link keeps the old content reachable without copying it. Where the link cannot be made,
  // the bytes are copied instead.
  if (::link(File.Target.c_str(), Backup.c_str()) != 0)
    WriteFileBytes(Backup, ReadFileBytes(File.Target));
  File.Backup = Backup;
}

// A replaced file gets its backup renamed back, which also uses up the backup, or is deleted if
// there was no old file. A file not yet replaced still has its old content under Target, so only
// its side files go.
void RollBack(std::vector<TPendingFile>& Files)
{
  for (TPendingFile& File : Files) {
    if (File.Replaced) {
      if (!File.Backup.empty())
        ::rename(File.Backup.c_str(), File.Target.c_str());
      else
        ::unlink(File.Target.c_str());
    }
    else
      RemoveQuietly(File.Backup);
    RemoveQuietly(File.Temp);
  }
}

// The listing lines of Node and everything under it, depth first.
void ExportSubtree(const THierarchyTree& Tree, int Index, TStringList& Lines, TStringList& LongIDs)
{
  const TNodeHolder& Node = Tree.Items(Index);
  Lines.Add(ExportNodeLine(Node, LongIDs));
  for (const int Child : Node.Children())
    ExportSubtree(Tree, Child, Lines, LongIDs);
}

} // namespace

// ---- writing --------------------------------------------------------------------------------------

std::string ExportFileBytes(const TStringList& Lines)
{
  return Utf8ToWin1252(Lines.Text());
}

void WriteExportFiles(const std::vector<TExportFile>& Files)
{
  std::vector<TPendingFile> Pending(Files.size());
  for (std::size_t I = 0; I < Files.size(); ++I)
    Pending[I].Target = Files[I].FileName;
  // The first loop touches no target, so a failed write there leaves nothing to restore. Renaming
  // starts only when every temporary exists.
  try {
    for (std::size_t I = 0; I < Files.size(); ++I)
      WriteTemporary(Pending[I], Files[I].Bytes);
    for (TPendingFile& File : Pending) {
      KeepOldFile(File);
      if (::rename(File.Temp.c_str(), File.Target.c_str()) != 0)
        RaiseCreate(File.Target, errno);
      // The temporary name is gone after the rename. Both fields change together so that RollBack
      // restores the target and does not look for the temporary.
      File.Temp.clear();
      File.Replaced = true;
    }
  }
  catch (...) {
    RollBack(Pending);
    throw;
  }
  // Backups must survive until the last rename, since a late failure needs all of them.
  for (const TPendingFile& File : Pending)
    RemoveQuietly(File.Backup);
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
  // For "out.v2/tree" the last dot is at 3 but the name starts at 7, so the text is kept whole.
  // For "out/tree.csv" the base is "out/tree".
  const std::string Base = Dot != std::string::npos && Dot >= NameStart ? FileName.substr(0, Dot) : FileName;
  return {Base + "_CodeNumRelations.csv", Base + "_NodeRelations.csv", Base + "_Nodes.csv"};
}

TTreeExportLines TreeExportLines(const THierarchyTree& Tree)
{
  TTreeExportLines Lines;
  for (int I = 0; I < Tree.Count(); ++I) {
    const TNodeHolder& Node = Tree.Items(I);
    const std::string ParentID = IntToStr(Node.ParentNodeID());
    // Code-number leaves carry a negative ID that is not unique, so they are written by caption
    // and left out of the other two files.
    if (Node.NodeID() < 0)
      Lines.CodeNumRelations.Add(CSVRecord({Node.Caption(), ParentID}));
    else {
      const std::string NodeID = IntToStr(Node.NodeID());
      Lines.NodeRelations.Add(CSVRecord({NodeID, ParentID}));
      Lines.Nodes.Add(CSVRecord({NodeID, Node.Caption()}));
    }
  }
  return Lines;
}

void SaveTreeFiles(const THierarchyTree& Tree, const std::string& FileName)
{
  const std::vector<std::string> Names = TreeExportFileNames(FileName);
  const TTreeExportLines Lines = TreeExportLines(Tree);
  WriteExportFiles({{Names[0], ExportFileBytes(Lines.CodeNumRelations)},
                    {Names[1], ExportFileBytes(Lines.NodeRelations)},
                    {Names[2], ExportFileBytes(Lines.Nodes)}});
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
  Lines.Add("Type;ID;Name");
  ExportSubtree(Tree, Index, Lines, LongIDs);
  return Lines;
}

void SaveNodeExport(const TStringList& Lines, const std::string& FileName)
{
  Lines.SaveToFile(FileName);
}

std::string CSVRecord(std::initializer_list<std::string> Fields)
{
  TStringList Record;
  Record.SetDelimiter(';');
  Record.SetStrictDelimiter(true);
  // Taken by value because the line breaks are replaced in place. A CR LF pair becomes two blanks.
  for (std::string Field : Fields) {
    for (char& C : Field)
      if (C == '\r' || C == '\n')
        C = ' ';
    Record.Add(Field);
  }
  return Record.DelimitedText();
}
