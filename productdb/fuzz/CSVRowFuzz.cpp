// Rows of the component data files from outside. Whatever a row holds, its cells written by the row
// writer split back into the same cells, and every cell that converts as a number, an integer, a
// Boolean or a mark writes back to a cell that converts to the same value.

#include "FuzzSupport.h"

#include "platform/NumberText.h"
#include "productdb/fileset/CSVRow.h"

#include <cmath>
#include <string>

using namespace trellisor;

namespace {

void CheckCell(const std::string& Cell)
{
  for (const double fallback : {0.0, 1000.0, -273.15}) {
    double value = 0;
    try {
      value = CellToFloat(Cell, fallback);
    } catch (const EConvertError&) {
      continue;
    }
    FUZZ_CHECK(std::isfinite(value));
    const double back = CellToFloat(FloatToCell(value, fallback), fallback);
    FUZZ_CHECK(back == value || std::fabs(back - value) <= std::fabs(value) * 1e-14);
  }
  try {
    const int value = CellToInt(Cell);
    FUZZ_CHECK(CellToInt(IntToCell(value)) == value);
  } catch (const EConvertError&) {
  }
  try {
    const bool value = CellToBool(Cell);
    FUZZ_CHECK(CellToBool(BoolToCell(value)) == value);
  } catch (const EConvertError&) {
  }
  FUZZ_CHECK(CellToFlag(FlagToCell(CellToFlag(Cell))) == CellToFlag(Cell));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string row(FuzzText(Data, Size));
  TCSVRowReader reader;
  reader.Split(row);
  FUZZ_CHECK(row.empty() == (reader.Count() == 0));

  TCSVRowWriter writer;
  for (int i = 0; i < reader.Count(); ++i) {
    FUZZ_CHECK(reader.Position() == i);
    const std::string cell = reader.NextText();
    writer.AddText(cell);
    CheckCell(cell);
  }
  try {
    reader.NextText();
    FUZZ_CHECK(false);
  } catch (const EStringListError&) {
  }

  TCSVRowReader back;
  back.Split(writer.Text());
  FUZZ_CHECK(back.Count() == reader.Count());
  for (int i = 0; i < reader.Count(); ++i)
    FUZZ_CHECK(back.Cell(i) == reader.Cell(i));
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TCSVRowWriter writer;
  writer.AddText("Velora VX 12");
  writer.AddText("Velora, coated");
  writer.AddText("0100;1000");
  writer.AddText("");
  writer.AddText("0 - \"user:pw\" - 0");
  writer.AddFloat(9.5, 0);
  writer.AddFloat(1000, 1000);
  writer.AddFloat(-273.15, -273.15);
  writer.AddFloat(2.5e-7, 0);
  writer.AddInt(90);
  writer.AddBool(true);
  writer.AddFlag(true);
  writer.AddEmpty(2);
  WriteFuzzFile(Folder + "component-row", writer.Text());
  writer.Clear();
  for (const char* cell : {"ProductId", "ProductFamily", "FunctionCode", "NS_mm_1", "env_m_P1"})
    writer.AddText(cell);
  WriteFuzzFile(Folder + "header-row", writer.Text());
  writer.Clear();
  writer.AddText("");
  WriteFuzzFile(Folder + "one-empty-cell", writer.Text());
  WriteFuzzFile(Folder + "quoted-then-text", "\"a\"b, 1.5 ,\"1,5\",\"open");
}
