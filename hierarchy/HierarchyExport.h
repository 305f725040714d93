#pragma once
// The ";"-separated files a product-information system imports from the tree: three files that
// together carry the whole tree (nodes, node relations, code-number relations) and the listing of
// one node with everything under it.
//
// Every file is Windows-1252 without byte-order mark, each line ended by CR LF (the importer's
// format). A field holding ";" or a double quote is enclosed in double quotes with inner quotes
// doubled; CR and LF inside a caption become one blank each, so a record always stays one line.

#include "platform/StringList.h"

#include <initializer_list>
#include <string>
#include <vector>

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

// Writes the files as one set: every file goes to a temporary file beside its target first, and
// only when all are complete do they replace their targets. When anything fails, every target keeps
// its old content (or stays absent), no temporary file is left, and EFCreateError (FileBytes.h)
// names the file that failed.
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

// Writes the three files named after FileName as one set (see WriteExportFiles). An empty tree
// writes three empty files.
void SaveTreeFiles(const THierarchyTree& Tree, const std::string& FileName);

// ---- the node export ------------------------------------------------------------------------------

// "Type;ID;Name" of one node; identifiers of more than 40 characters are appended to LongIDs.
std::string ExportNodeLine(const TNodeHolder& Node, TStringList& LongIDs);
// The header "Type;ID;Name", then the line of node Index and of everything under it, in pre-order.
TStringList ExportNodeLines(const THierarchyTree& Tree, int Index, TStringList& LongIDs);
// Writes the lines to exactly FileName, replacing it only after a complete write.
void SaveNodeExport(const TStringList& Lines, const std::string& FileName);

// One ";" record of the fields, quoted and cleaned as described at the top.
std::string CSVRecord(std::initializer_list<std::string> Fields);
