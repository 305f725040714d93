/*
 * Checks that CSV rows and single cells keep their content when split, written and converted, and
 * that malformed cells raise an error. Most tests walk a table of inputs and expected results and
 * print the input on a failure. The reader is fed by Split and then emptied by index or through
 * its cursor, while the writer gathers cells until its text is taken. Some tests join both
 * directions: written rows must split into the same cells, and written numbers must read back
 * within fifteen digits.
 */
#include "productdb/fileset/CSVRow.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace trellisor {

namespace {

using V = std::vector<std::string>;

V Cells(const TCSVRowReader& ARow)
{
  V Result;
  for (int I = 0; I < ARow.Count(); ++I)
    Result.push_back(ARow.Cell(I));
  return Result;
}

TEST(CSVRow, SplitCases)
{
  // The empty row has no cells, but a lone pair of quotes is one empty cell, and a single comma
  // separates two of them.
  const struct
  {
    const char* Row;
    V Cells;
  } Cases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a,", {"a", ""}},
    {",", {"", ""}},
    {",a", {"", "a"}},
    {"a,,b", {"a", "", "b"}},
    {" a , b ", {" a ", " b "}},
    {"\ta\t,x", {"\ta\t", "x"}},
    {"\"a,b\",c", {"a,b", "c"}},
    {"\"a\"\"b\"", {"a\"b"}},
    {"\"\"", {""}},
    {"a,\"\"", {"a", ""}},
    {"\"a\",", {"a", ""}},
    // Text after a closing quote starts a new cell.
    {"\"a\"b,c", {"a", "b", "c"}},
    {"\"a\" ,c", {"a", " ", "c"}},
    // Quotes inside a cell that does not begin with one are plain characters.
    {"x\"y\",z", {"x\"y\"", "z"}},
    {" \"a\",b", {" \"a\"", "b"}},
    // An unclosed quote runs to the end of the row.
    {"\"open,x", {"open,x"}},
    {"ProductId,ProductFamily,,1.5,", {"ProductId", "ProductFamily", "", "1.5", ""}},
  };
  // One reader serves all cases, so Split must drop the cells of the row before: "a,,b" leaves
  // three, and the next row has two.
  TCSVRowReader Row;
  for (const auto& Case : Cases) {
    Row.Split(Case.Row);
    EXPECT_EQ(Cells(Row), Case.Cells) << Case.Row;
  }
}

TEST(CSVRow, CursorTakesCellsLeftToRightAndStopsAtTheEnd)
{
  TCSVRowReader Row;
  Row.Split(" VX 12 , 2.5 ,7,1,x");
  EXPECT_EQ(Row.NextText(), " VX 12 ");
  EXPECT_EQ(Row.NextFloat(0), 2.5);
  EXPECT_EQ(Row.NextInt(), 7);
  EXPECT_TRUE(Row.NextBool());
  EXPECT_TRUE(Row.NextFlag());
  // Five reads of cells 0 to 4 leave the cursor at 5, which is the index the next read must name
  // in its error.
  EXPECT_EQ(Row.Position(), 5);
  try {
    Row.NextText();
    FAIL() << "read past the last cell";
  } catch (const EStringListError& E) {
    EXPECT_STREQ(E.what(), "List index out of bounds (5)");
  }
  // A new split starts again at the first cell.
  Row.Split("a");
  EXPECT_EQ(Row.Position(), 0);
  EXPECT_EQ(Row.NextText(), "a");
  EXPECT_THROW(Row.Cell(1), EStringListError);
}

TEST(CSVRow, WrittenRowsSplitBackIntoTheirCells)
{
  // A row of one empty cell is the delicate case: written as an empty line it would split into no
  // cells at all.
  const V Rows[] = {
    {"a", "b,c", "d\"e", "", " f ", "\"g\""}, {"", ""}, {""}, {"x", ""}, {",", "\"", "a\"\"b"},
  };
  TCSVRowWriter Writer;
  TCSVRowReader Reader;
  for (const V& Cells : Rows) {
    Writer.Clear();
    for (const std::string& Cell : Cells)
      Writer.AddText(Cell);
    Reader.Split(Writer.Text());
    // The loop variable hides the Cells function, hence the qualified name.
    EXPECT_EQ(trellisor::Cells(Reader), Cells) << Writer.Text();
  }
  Writer.Clear();
  Writer.AddText("a");
  Writer.AddText("b,c");
  Writer.AddText("d\"e");
  Writer.AddEmpty(2);
  Writer.AddText(" f ");
  // The cells holding a comma or a quote are quoted, with inner quotes doubled. Blanks around f
  // need no quotes, since splitting keeps them.
  EXPECT_EQ(Writer.Text(), "a,\"b,c\",\"d\"\"e\",,, f ");
}

TEST(CSVRow, NumberCells)
{
  // The default replaces blank cells, not zeros: "0" with default 1000 stays 0. As -0.0 equals 0
  // in the comparison, the "-0" case shows that the default 7 is not taken, not that the sign
  // survives.
  const struct
  {
    const char* Cell;
    double Default, Value;
  } Reads[] = {
    {"", 1000, 1000}, {"   ", -273.15, -273.15}, {" \t", 0, 0},     {" 1.5 ", 0, 1.5},
    {"\t2\t", 0, 2},  {"1e3", 0, 1000},          {".5", 0, 0.5},    {"-0", 7, -0.0},
    {"0", 1000, 0},   {"26.85", 0, 26.85},       {"1E-5", 0, 1e-5},
  };
  for (const auto& Case : Reads)
    EXPECT_EQ(CellToFloat(Case.Cell, Case.Default), Case.Value) << Case.Cell;
  for (const char* Bad : {"1,5", "abc", "1.5x", "x1", "1 5", "NAN", "INF", "0x10", "1e400"})
    EXPECT_THROW(CellToFloat(Bad, 0), EConvertError) << Bad;

  // A quoted number with a decimal comma is no number either.
  TCSVRowReader Row;
  // The quotes keep 1,5 in one cell; without them the row would split in two and the read would
  // find a valid 1.
  Row.Split("\"1,5\"");
  EXPECT_THROW(Row.NextFloat(0), EConvertError);
}

TEST(CSVRow, NumbersWrittenWithFifteenDigitsAndDefaultsEmpty)
{
  // A value equal to its default becomes an empty cell. The comparison precedes rounding:
  // 999.9999999999999 differs from 1000, so it is written as "1000" and not left empty.
  const struct
  {
    double Value, Default;
    const char* Cell;
  } Writes[] = {
    {1000, 1000, ""},
    {-273.15, -273.15, ""},
    {0, 0, ""},
    {0, 1000, "0"},
    {1.5, 0, "1.5"},
    {-2.5, 0, "-2.5"},
    {0.1 + 0.2, 0, "0.3"},
    {1234567.891, 0, "1234567.891"},
    {1.2345678901234567, 0, "1.23456789012346"},
    {1e20, 0, "1E20"},
    {2.5e-7, 0, "2.5E-7"},
    {999.9999999999999, 1000, "1000"},
  };
  for (const auto& Case : Writes)
    EXPECT_EQ(FloatToCell(Case.Value, Case.Default), Case.Cell) << Case.Value;
  for (const double Bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    EXPECT_THROW(FloatToCell(Bad, 0), EConvertError);
}

TEST(CSVRow, WrittenNumbersReadBackToFifteenDigits)
{
  std::mt19937_64 Random(20240611);
  std::uniform_real_distribution<double> Mantissa(-10, 10);
  std::uniform_int_distribution<int> Exponent(-12, 12);
  for (int I = 0; I < 2000; ++I) {
    const double Value = Mantissa(Random) * std::pow(10.0, Exponent(Random));
    const double Back = CellToFloat(FloatToCell(Value, 1000), 1000);
    // Rounding to fifteen digits errs by at most half a unit in the last one, which for a mantissa
    // near 1 is 5e-15 of the value.
    EXPECT_LE(std::fabs(Back - Value), std::fabs(Value) * 5e-15) << Value;
  }
}

// Nothing depends on the process's number settings.
TEST(CSVRow, NumbersIgnoreTheProcessSettings)
{
  // The settings are shared by the process, so the destructor puts them back however the test
  // ends.
  struct TRestore
  {
    TFormatSettings Saved = FormatSettings();
    ~TRestore() { FormatSettings() = Saved; }
  } Restore;
  FormatSettings().DecimalSeparator = ',';
  FormatSettings().ListSeparator = ';';
  EXPECT_EQ(FloatToCell(1.5, 0), "1.5");
  EXPECT_EQ(CellToFloat("2.25", 0), 2.25);
  EXPECT_THROW(CellToFloat("2,25", 0), EConvertError);
  TCSVRowReader Row;
  Row.Split("a;b,c");
  EXPECT_EQ(Cells(Row), (V{"a;b", "c"}));
}

TEST(CSVRow, IntegerBooleanAndMarkCells)
{
  const struct
  {
    const char* Cell;
    int Value;
  } Ints[] = {{"", 0}, {"  ", 0}, {" 90 ", 90}, {"-3", -3}, {"0100", 100}};
  for (const auto& Case : Ints)
    EXPECT_EQ(CellToInt(Case.Cell), Case.Value) << Case.Cell;
  // The last value is one above the largest 32-bit int, so overflow must raise an error instead of
  // wrapping.
  for (const char* Bad : {"90deg", "1.0", "1e2", "x", "2147483648"})
    EXPECT_THROW(CellToInt(Bad), EConvertError) << Bad;
  EXPECT_EQ(IntToCell(0), "");
  EXPECT_EQ(IntToCell(-45), "-45");

  const struct
  {
    const char* Cell;
    bool Value;
  } Bools[] = {{"", false}, {"0", false}, {"0.5", false}, {"0.51", true}, {" 1 ", true}, {"2", true}, {"-1", false}};
  for (const auto& Case : Bools)
    EXPECT_EQ(CellToBool(Case.Cell), Case.Value) << Case.Cell;
  EXPECT_THROW(CellToBool("yes"), EConvertError);
  EXPECT_EQ(BoolToCell(true), "1");
  EXPECT_EQ(BoolToCell(false), "0");

  // Unlike a boolean cell, a flag cell is not read as a number: "0" is true because it is not
  // blank.
  const struct
  {
    const char* Cell;
    bool Value;
  } Flags[] = {{"", false}, {" \t", false}, {"x", true}, {"0", true}};
  for (const auto& Case : Flags)
    EXPECT_EQ(CellToFlag(Case.Cell), Case.Value) << Case.Cell;
  EXPECT_EQ(FlagToCell(true), "x");
  EXPECT_EQ(FlagToCell(false), "");
}

}  // namespace

}  // namespace trellisor
