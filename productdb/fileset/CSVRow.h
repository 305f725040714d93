#pragma once
// Rows and cells of the component data files: plain comma-separated text, one product or settings
// row per line.
//
// Splitting: cells are separated by "," only, and blanks and tabs belong to the cell. A cell that
// begins with a double quote runs to the next lone double quote (a doubled one inside stands for one)
// and loses its quotes; text after the closing quote up to the next "," is a cell of its own. A ","
// at the end of a row gives one more, empty, cell; an empty row has no cells.
//
// Numbers are read and written with "." as decimal separator whatever the process's or the machine's
// number settings; nothing here reads or changes shared state.

#include "platform/StringList.h"

#include <string>

namespace trellisor {

// The cell conversions. Text cells are taken as they are; number cells are trimmed of blanks first,
// and a cell that is then empty is the column's default (0 for integers). A number cell that is not
// empty and not a number, or an integer cell that is not an integer, raises EConvertError
// (NumberText.h). Written numbers have at most 15 significant digits; a value exactly equal to the
// column's default (exactly, so that no value near it is lost) is written as an empty cell, and a
// value that is not a finite number raises EConvertError, since no reader could take it back.
double CellToFloat(const std::string& ACell, double ADefault);
std::string FloatToCell(double AValue, double ADefault);
int CellToInt(const std::string& ACell);
std::string IntToCell(int AValue);
// A number (default 0) above 0.5 is true; written as "1" or "0".
bool CellToBool(const std::string& ACell);
std::string BoolToCell(bool AValue);
// A mark: any cell that is not blank is true; written as "x" or an empty cell.
bool CellToFlag(const std::string& ACell);
std::string FlagToCell(bool AValue);

// One row split into cells, read left to right through a cursor or by position.
class TCSVRowReader
{
public:
  TCSVRowReader();

  // Splits ARow and puts the cursor on the first cell.
  void Split(const std::string& ARow);
  // The same for line AIndex of ALines, whose number (AIndex + 1) Line then gives.
  void Split(const TStringList& ALines, int AIndex);
  int Count() const { return FCells.Count(); }
  // Raises EStringListError "List index out of bounds (i)" for a cell the row does not have.
  const std::string& Cell(int Index) const
  {
    FLastCell = Index;
    return FCells[Index];
  }
  // Index of the cell the cursor stands on.
  int Position() const { return FPosition; }
  // Where a reader's error stands, for its message: the number of the line split (from 1; 0 when the
  // row came alone), and the index of the cell taken last (by Cell or the cursor), also when the row
  // lacked it or it did not convert (-1 before the first).
  int Line() const { return FLine; }
  int LastCell() const { return FLastCell; }

  // The cell under the cursor, converted, and the cursor moved on; past the last cell they raise
  // EStringListError.
  const std::string& NextText();
  double NextFloat(double ADefault);
  int NextInt();
  bool NextBool();
  bool NextFlag();

private:
  TStringList FCells;
  int FPosition = 0;
  int FLine = 0;
  mutable int FLastCell = -1;
};

// One row built cell by cell in column order.
class TCSVRowWriter
{
public:
  TCSVRowWriter();

  void Clear() { FCells.Clear(); }
  int Count() const { return FCells.Count(); }
  void AddText(const std::string& AValue) { FCells.Add(AValue); }
  void AddFloat(double AValue, double ADefault) { FCells.Add(FloatToCell(AValue, ADefault)); }
  void AddInt(int AValue) { FCells.Add(IntToCell(AValue)); }
  void AddBool(bool AValue) { FCells.Add(BoolToCell(AValue)); }
  void AddFlag(bool AValue) { FCells.Add(FlagToCell(AValue)); }
  void AddEmpty(int ACount);

  // The cells joined by ","; a cell holding "," or a double quote is written in double quotes with
  // inner ones doubled, so that the row splits back into the same cells.
  std::string Text() const { return FCells.DelimitedText(); }

private:
  TStringList FCells;
};

}  // namespace trellisor
