#pragma once
// The ";"-separated files a product-information system imports from the tree: three files that
// together carry the whole tree (nodes, node relations, code-number relations) and the listing of
// one node with everything under it.
//
// Every file is Windows-1252 without byte-order mark, each line ended by CR LF (the importer's
// format). A field holding ";" or a double quote is enclosed in double quotes with inner quotes
// doubled; CR and LF inside a caption become one blank each, so a record always stays one line.

#include "platform/FileBytes.h"
#include "platform/StringList.h"

#include <cstddef>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace trellisor {

class THierarchyTree;
class TNodeHolder;

// ---- writing --------------------------------------------------------------------------------------

// One file of a set that is written together.
struct TExportFile
{
  std::string FileName;
  std::string Bytes;
};

// The bytes of Lines as an export file: Windows-1252 (a character it lacks becomes "?"), CR LF after
// every line, no byte-order mark.
std::string ExportFileBytes(const TStringList& Lines);

// One export file on its way: its lines go to a temporary file beside it as they come, a block at a
// time, in the bytes ExportFileBytes gives, so a large tree's file is never held whole. Commit puts
// the file in place, Finish leaves it complete for a set to do so (see TFileWriter); destroyed
// without Commit, the writer leaves the old file as it was. EFCreateError names FileName and says
// which step failed. Served, when given, is called after each block has gone to the file: a window
// can be served there while a large export runs.
class TExportFileWriter
{
public:
  explicit TExportFileWriter(const std::string& FileName, std::function<void()> Served = {});

  // One line; the writer adds its CR LF.
  void Add(std::string_view Line);
  // The line CSVRecord makes of the fields, made in the writer's own buffer.
  void AddRecord(std::initializer_list<std::string_view> Fields);
  // Bytes already in the file's form.
  void AddBytes(std::string_view Bytes);
  // Writes what waits in memory, so that a full disk shows now.
  void Flush();
  TMadeFile Finish();
  void Commit();

private:
  // CR LF after the line in the buffer, and the buffer to the file once it is full.
  void EndLine();

  TFileWriter FFile;
  std::string FBuffer;
  std::function<void()> FServed;
};

// Files written as one set: all are written beside their targets, and only when all are complete
// do they replace their targets (ReplaceFileSet, FileSetWriter.h). When anything fails, no temporary
// file is left, and EFCreateError (FileBytes.h) names the file that failed and says what every target
// holds: its old content (or it stays absent), unless renames failed even while putting the old
// files back, when the message lists which files are new and where the old content of each is.
class TExportFileSet
{
public:
  // Creates every file's temporary file; nothing has been written yet when one cannot be created.
  explicit TExportFileSet(const std::vector<std::string>& FileNames);
  ~TExportFileSet();

  TExportFileWriter& File(std::size_t Index) { return *FFiles.at(Index); }
  void Commit();

private:
  std::vector<std::unique_ptr<TExportFileWriter>> FFiles;
};

// The files with their whole bytes as one set (see TExportFileSet).
void WriteExportFiles(const std::vector<TExportFile>& Files);

// Those of FileNames that exist now: what a save would overwrite, for the caller to ask about
// before it writes.
std::vector<std::string> FilesToOverwrite(const std::vector<std::string>& FileNames);

// ---- the three tree files ---------------------------------------------------------------------------

// The chosen name without its extension, followed by "_CodeNumRelations.csv", "_NodeRelations.csv"
// and "_Nodes.csv", in the order they are written. A name without extension gets the endings
// appended.
std::vector<std::string> TreeExportFileNames(const std::string& FileName);

// The three files' lines, in file order: "<code number>;<parent ID>" per code-number leaf,
// "<ID>;<parent ID>" and "<ID>;<caption>" per other node, all in node order.
struct TTreeExportLines
{
  TStringList CodeNumRelations;
  TStringList NodeRelations;
  TStringList Nodes;
};
TTreeExportLines TreeExportLines(const THierarchyTree& Tree);

// Writes the three files named after FileName as one set (see TExportFileSet), each line as the walk
// makes it. An empty tree writes three empty files.
void SaveTreeFiles(const THierarchyTree& Tree, const std::string& FileName);

// ---- the node export ------------------------------------------------------------------------------

// The header "Type;ID;Name", then the line of node Index and of everything under it, in pre-order.
TStringList ExportNodeLines(const THierarchyTree& Tree, int Index, TStringList& LongIDs);
// Writes the lines to exactly FileName, replacing it only after a complete write.
void SaveNodeExport(const TStringList& Lines, const std::string& FileName);
// Writes the lines of ExportNodeLines to exactly FileName as the walk makes them, replacing the file
// only after a complete write.
void SaveNodeExport(const THierarchyTree& Tree, int Index, TStringList& LongIDs, const std::string& FileName);

// One ";" record of the fields, quoted and cleaned as described at the top.
std::string CSVRecord(std::initializer_list<std::string_view> Fields);

}  // namespace trellisor
