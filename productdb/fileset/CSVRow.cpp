/*
 * Converts typed values to and from the text cells of a comma-separated row, and takes rows apart
 * or builds them cell by cell. Reader and writer set up their cell lists through one helper, so
 * both follow the same quoting and splitting. Split must come first; the typed Next calls then go
 * through NextText and a cell conversion.
 */
#include "productdb/fileset/CSVRow.h"

#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <cmath>

namespace trellisor {

namespace {

// The file format's own number settings, never the process's.
const TFormatSettings& FileNumberFormat()
{
  static const TFormatSettings Settings{'.', '\0', ','};
  return Settings;
}

void SetUpCells(TStringList& ACells)
{
  ACells.SetDelimiter(',');
  ACells.SetQuoteChar('"');
  ACells.SetStrictDelimiter(true);
}

}  // namespace

double CellToFloat(const std::string& ACell, double ADefault)
{
  const std::string Text = Trim(ACell);
  return Text.empty() ? ADefault : StrToFloat(Text, FileNumberFormat());
}

std::string FloatToCell(double AValue, double ADefault)
{
  if (!std::isfinite(AValue))
    throw EConvertError("'" + FloatToStr(AValue, FileNumberFormat()) + "' cannot be written as a number cell");
  // With a default of 1000, 1000 becomes an empty cell and 999.5 is written out; the reader must
  // pass the same default to get 1000 back.
  if (AValue == ADefault)
    return std::string();
  return FloatToStr(AValue, FileNumberFormat());
}

int CellToInt(const std::string& ACell)
{
  const std::string Text = Trim(ACell);
  return Text.empty() ? 0 : StrToInt(Text);
}

std::string IntToCell(int AValue) { return AValue == 0 ? std::string() : IntToStr(AValue); }

bool CellToBool(const std::string& ACell) { return CellToFloat(ACell, 0) > 0.5; }

std::string BoolToCell(bool AValue) { return AValue ? "1" : "0"; }

bool CellToFlag(const std::string& ACell) { return !Trim(ACell).empty(); }

std::string FlagToCell(bool AValue) { return AValue ? "x" : ""; }

// ---- TCSVRowReader ----------------------------------------------------------------------------------

TCSVRowReader::TCSVRowReader() { SetUpCells(FCells); }

void TCSVRowReader::Split(const std::string& ARow)
{
  FCells.SetDelimitedText(ARow);
  FPosition = 0;
  FLine = 0;
  FLastCell = -1;
}

void TCSVRowReader::Split(const TStringList& ALines, int AIndex)
{
  Split(ALines[AIndex]);
  // Set after the other Split, which resets the number to 0.
  FLine = AIndex + 1;
}

const std::string& TCSVRowReader::NextText()
{
  // Cell notes the index before its lookup, so LastCell also names a missing cell, and the cursor
  // then stays put. A cell that fails to convert has already been passed.
  const std::string& Result = Cell(FPosition);
  ++FPosition;
  return Result;
}

double TCSVRowReader::NextFloat(double ADefault) { return CellToFloat(NextText(), ADefault); }

int TCSVRowReader::NextInt() { return CellToInt(NextText()); }

bool TCSVRowReader::NextBool() { return CellToBool(NextText()); }

bool TCSVRowReader::NextFlag() { return CellToFlag(NextText()); }

// ---- TCSVRowWriter ----------------------------------------------------------------------------------

TCSVRowWriter::TCSVRowWriter() { SetUpCells(FCells); }

void TCSVRowWriter::AddEmpty(int ACount)
{
  // A count of zero or less adds nothing.
  for (int I = 0; I < ACount; ++I)
    FCells.Add(std::string());
}

}  // namespace trellisor
