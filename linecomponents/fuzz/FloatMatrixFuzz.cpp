// Float matrices from outside, in the strings form (Rows, Cols, then the elements, one per line)
// and the binary stream form. Each form the matrix writes reads back to the same matrix; a failed
// read of a form whose counts the input cannot hold changes nothing.

#include "FuzzSupport.h"

#include "linecomponents/numeric/FloatMatrix.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/StringList.h"

#include <sstream>
#include <string>

using namespace trellisor;

namespace {

class TNoGrid : public IStringGrid
{
public:
  void SetColCount(int) override {}
  void SetRowCount(int) override {}
  void SetCell(int, int, const std::string&) override {}
  int TextWidth(const std::string& Text) const override { return static_cast<int>(Text.size()); }
  void SetColWidth(int, int) override {}
};

void Exercise(const TMatrix& A)
{
  const IQyFloatMatrix transposed = A.Transposed();
  FUZZ_CHECK(transposed->GetRowCount() == A.GetColCount() && transposed->GetColCount() == A.GetRowCount());
  (void)A.Norm();
  (void)A.AsString();
  (void)MultiplyMatrices(A, *transposed);
  // The determinant's cost grows as n!, the inversion's as n^3.
  if (A.GetRowCount() == A.GetColCount() && A.GetRowCount() <= 6) {
    (void)A.Det();
    try {
      (void)A.Inverted();
    } catch (const EQyFloatMatrix&) {
    }
  }
  if (A.GetRowCount() <= 100 && A.GetColCount() <= 100) {
    TNoGrid grid;
    A.ShowInStringGrid(grid);
  }
}

void CheckLines(const std::string& Text)
{
  TStringList lines;
  lines.SetText(Text);
  TMatrix matrix(1, 1);
  try {
    matrix.LoadFromStrings(lines, 0);
  } catch (const EQyFloatMatrix&) {
    return;
  }
  TStringList written;
  matrix.SaveToStrings(written);
  TMatrix back(1, 1);
  back.LoadFromStrings(written, 0);
  TStringList again;
  back.SaveToStrings(again);
  FUZZ_CHECK(again == written);
  Exercise(matrix);
}

void CheckStream(const std::string& Bytes)
{
  TMatrix matrix(2, 3);
  std::istringstream in(Bytes);
  try {
    matrix.LoadFromStream(in);
  } catch (const EQyFloatMatrix&) {
    FUZZ_CHECK(matrix.GetRowCount() == 2 && matrix.GetColCount() == 3 && matrix.Norm() == 0);
    return;
  }
  std::ostringstream out;
  matrix.SaveToStream(out);
  FUZZ_CHECK(out.str() == Bytes.substr(0, out.str().size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string input(FuzzText(Data, Size));
  CheckLines(input);
  CheckStream(input);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TMatrix matrix(2, 3);
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 3; ++c)
      matrix.SetValue(r, c, r * 10.0 - c / 3.0);
  // The largest double: its 15-digit text once did not read back.
  matrix.SetValue(2, 3, -1.7976931348623157e308);
  TStringList lines;
  matrix.SaveToStrings(lines);
  WriteFuzzFile(Folder + "fault-strings-form-largest-double", lines.Text());
  std::ostringstream stream;
  matrix.SaveToStream(stream);
  WriteFuzzFile(Folder + "stream-form", stream.str());
  TMatrix square(3, 3);
  square.SetToOne();
  square.SetValue(1, 3, 2);
  TStringList squareLines;
  square.SaveToStrings(squareLines);
  WriteFuzzFile(Folder + "square", squareLines.Text());
}
