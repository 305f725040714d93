/*
 * Implements a dense matrix held in one row-by-row vector, where the 1-based element (r, c) sits
 * at (r - 1) * FCols + (c - 1). Each change of shape has to keep FData.size() equal to FRows *
 * FCols, because At indexes without any check; methods therefore test indexes or dimensions first
 * and then loop through At or raw pointers. Methods that return a matrix leave their own object
 * alone, often by copying it and running the in-place variant on the copy. The in-place forms of
 * products and transposition go the other way: they build the result separately and then take it
 * over. Saving writes the two counts ahead of the elements, and both loaders check those counts
 * before they size any storage.
 */
#include "linecomponents/numeric/FloatMatrix.h"

#include "platform/StringList.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

namespace trellisor {

namespace {

// Shared by the constructor and LoadFromStream, so counts read from a stream meet the same limits
// as counts given in code. Zero has its own message; a negative count shares the one for counts
// that are too large.
void CheckShape(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c)
{
  if (r == 0)
    throw EQyFloatMatrix("RowCount < 1 not allowed");
  if (r < 0 || r > QyFloatMatrixMaxBound)
    throw EQyFloatMatrix("RowCount > TQyFloatMatrixBounds not allowed");
  if (c == 0)
    throw EQyFloatMatrix("ColCount < 1 not allowed");
  if (c < 0 || c > QyFloatMatrixMaxBound)
    throw EQyFloatMatrix("ColCount > TQyFloatMatrixBounds not allowed");
}

// Both ends are included. It serves for 1-based indexes and, with QyFloatMatrixMaxBound as Count,
// for the row and column counts in LoadFromStrings.
bool InBounds(int Index, int Count) { return Index >= 1 && Index <= Count; }

// Dimension mismatches between a matrix and a vector raise the base exception, not EQyFloatMatrix,
// which stays for bounds and indices, so that a caller can tell the two apart.
[[noreturn]] void RaiseBase(const char* Message) { throw ETrellisorError(Message); }

constexpr int MaxGridSize = 100;
constexpr int GridColumnPadding = 30;  // pixels beside the widest text of a column

}  // namespace

TMatrix::TMatrix(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c)
{
  CheckShape(r, c);
  FRows = r;
  FCols = c;
  FData.assign(static_cast<std::size_t>(r) * static_cast<std::size_t>(c), 0.0);
}

// Rows that remain keep their values and new rows are zero: 2 x 3 to 3 x 3 keeps the six stored
// values and appends three zeros. Pointers obtained from Data or GetRowPtr may no longer be valid
// afterwards.
void TMatrix::SetRowCount(TQyFloatMatrixBounds r)
{
  if (r == FRows)
    return;
  if (r < 1 || r > QyFloatMatrixMaxBound)
    throw EQyFloatMatrix("Cannot create matrix with " + IntToStr(r) + " rows");
  // Stored row by row, so rows are kept or appended at the end.
  FData.resize(static_cast<std::size_t>(r) * static_cast<std::size_t>(FCols), 0.0);
  FData.shrink_to_fit();
  // Set only after the resize, so a failed allocation leaves the count in step with the storage.
  FRows = r;
}

// A new column count moves the start of every row after the first, so the rows are copied one by
// one into a new block. Going from 3 to 2 columns turns 1 2 3 / 4 5 6 into 1 2 / 4 5; cutting the
// vector short would give 1 2 / 3 4.
void TMatrix::SetColCount(TQyFloatMatrixBounds c)
{
  if (c == FCols)
    return;
  if (c < 1 || c > QyFloatMatrixMaxBound)
    throw EQyFloatMatrix("Cannot create matrix with " + IntToStr(c) + " columns");
  std::vector<double> data(static_cast<std::size_t>(FRows) * static_cast<std::size_t>(c), 0.0);
  const int kept = std::min(FCols, c);
  for (int r = 0; r < FRows; ++r)
    std::copy_n(FData.begin() + static_cast<std::ptrdiff_t>(r) * FCols, kept,
                data.begin() + static_cast<std::ptrdiff_t>(r) * c);
  FData = std::move(data);
  FCols = c;
}

// Elements inside both the old and the new shape keep their row and column. The rows change first,
// so 2 x 3 to 4 x 2 passes through 4 x 3.
void TMatrix::Redim(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c)
{
  if (r != FRows || c != FCols) {
    SetRowCount(r);
    SetColCount(c);
  }
}

void TMatrix::CheckIndex(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c) const
{
  // The high checks come first, so (0, 5) on a 2 x 2 matrix reports the column.
  if (r > FRows || r < 0)
    throw EQyFloatMatrix("Row " + IntToStr(r) + " out of bounds");
  if (c > FCols || c < 0)
    throw EQyFloatMatrix("Column " + IntToStr(c) + " out of bounds");
  // Reached only when both indexes lie between 0 and their count, so (0, 0) reports the row.
  if (r == 0)
    throw EQyFloatMatrix("Row 0 out of bounds");
  if (c == 0)
    throw EQyFloatMatrix("Column 0 out of bounds");
}

double TMatrix::GetValue(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c) const
{
  CheckIndex(r, c);
  return At(r, c);
}

void TMatrix::SetValue(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x)
{
  CheckIndex(r, c);
  At(r, c) = x;
}

// The vector is a copy; changing it does not change the matrix.
IQyFloatVector TMatrix::GetRow(TQyFloatMatrixBounds r) const
{
  if (!InBounds(r, FRows))
    throw EQyFloatMatrix("Row " + IntToStr(r) + " out of bounds");
  IQyFloatVector v = CreateFloatVector(FCols);
  std::copy_n(FData.begin() + static_cast<std::ptrdiff_t>(r - 1) * FCols, FCols, v->Data());
  return v;
}

void TMatrix::SetRow(TQyFloatMatrixBounds r, const TQyFloatVector& v)
{
  if (v.GetDim() != FCols)
    throw EQyFloatMatrix("SetRow failed: Dimension of v must be " + IntToStr(FCols));
  if (!InBounds(r, FRows))
    throw EQyFloatMatrix("Row " + IntToStr(r) + " out of bounds");
  std::copy_n(v.Data(), FCols, FData.begin() + static_cast<std::ptrdiff_t>(r - 1) * FCols);
}

// Neighbours in a column lie FCols elements apart, so they are gathered one at a time and not
// copied as a block as in GetRow.
IQyFloatVector TMatrix::GetCol(TQyFloatMatrixBounds c) const
{
  if (!InBounds(c, FCols))
    throw EQyFloatMatrix("Col " + IntToStr(c) + " out of bounds");
  IQyFloatVector v = CreateFloatVector(FRows);
  for (int r = 1; r <= FRows; ++r)
    v->Data()[r - 1] = At(r, c);
  return v;
}

void TMatrix::SetCol(TQyFloatMatrixBounds c, const TQyFloatVector& v)
{
  if (v.GetDim() != FRows)
    throw EQyFloatMatrix("SetCol failed: Dimension of v must be " + IntToStr(FRows));
  if (!InBounds(c, FCols))
    throw EQyFloatMatrix("Col " + IntToStr(c) + " out of bounds");
  for (int r = 1; r <= FRows; ++r)
    At(r, c) = v.Data()[r - 1];
}

std::string TMatrix::AsString() const
{
  std::string text = "{ ";
  for (int r = 1; r <= FRows; ++r) {
    if (r > 1)
      text += ", ";
    text += GetRow(r)->AsString();
  }
  return text + " }";
}

std::string TMatrix::AsStringF(TFloatFormat Format, int Precision, int Digits) const
{
  std::string text = "{ ";
  for (int r = 1; r <= FRows; ++r) {
    if (r > 1)
      text += ", ";
    text += GetRow(r)->AsStringF(Format, Precision, Digits);
  }
  return text + " }";
}

void TMatrix::GetFromString(const std::string& s) {}

// The elements are written with the same FormatSettings() that LoadFromStrings uses to parse them;
// the two must stay in step for the text to load again.
void TMatrix::SaveToStrings(TStringList& L) const
{
  L.Add(IntToStr(FRows));
  L.Add(IntToStr(FCols));
  for (double value : FData)
    L.Add(FloatToStr(value, FormatSettings()));
}

// Has the layout of SaveToStrings, but LoadFromStrings can read it only if the chosen format
// yields text that TryStrToFloat accepts.
void TMatrix::SaveToStringsF(TStringList& L, TFloatFormat Format, int Precision, int Digits) const
{
  L.Add(IntToStr(FRows));
  L.Add(IntToStr(FCols));
  for (double value : FData)
    L.Add(FloatToStrF(value, Format, Precision, Digits, FormatSettings()));
}

void TMatrix::WriteTextFile(const std::string& FileName, const std::vector<std::string>& Lines) const
{
  TStringList list;
  for (const std::string& line : Lines)
    list.Add(line);
  list.SaveToFile(FileName);
}

// This is not the layout LoadFromStrings reads: a 2 x 2 matrix gives four lines here, while that
// method needs six, one for each element after the counts.
void TMatrix::SaveToFile(const std::string& FileName) const
{
  std::vector<std::string> lines{IntToStr(FRows), IntToStr(FCols)};
  for (int r = 1; r <= FRows; ++r)
    lines.push_back(GetRow(r)->AsString());
  WriteTextFile(FileName, lines);
}

void TMatrix::SaveToFileF(const std::string& FileName, TFloatFormat Format, int Precision, int Digits) const
{
  std::vector<std::string> lines{IntToStr(FRows), IntToStr(FCols)};
  for (int r = 1; r <= FRows; ++r)
    lines.push_back(GetRow(r)->AsStringF(Format, Precision, Digits));
  WriteTextFile(FileName, lines);
}

// Writes an assignment of a nested list. With MatrixName "M" and two rows the lines are "M=", "{",
// the first row with a comma, the second without one, and "}".
void TMatrix::SaveToFileMathematica(const std::string& FileName, int Precision, int Digits,
                                    const std::string& MatrixName) const
{
  std::vector<std::string> lines{MatrixName + "=", "{"};
  for (int r = 1; r <= FRows; ++r)
    lines.push_back(GetRow(r)->AsStringMathematica(Precision, Digits) + (r < FRows ? "," : ""));
  lines.push_back("}");
  WriteTextFile(FileName, lines);
}

void TMatrix::LoadFromStrings(const TStringList& L, int Position)
{
  auto fail = []() { throw EQyFloatMatrix("Can't get matrix from strings."); };
  // Widened before the addition, since a Position near the largest int would overflow when 2 is
  // added.
  if (Position < 0 || static_cast<std::int64_t>(Position) + 2 > L.Count())
    fail();
  int rows = 0;
  int cols = 0;
  if (!TryStrToInt(L[Position], rows) || !TryStrToInt(L[Position + 1], cols))
    fail();
  if (!InBounds(rows, QyFloatMatrixMaxBound) || !InBounds(cols, QyFloatMatrixMaxBound))
    fail();
  // The counts are believed only when the list holds that many elements.
  const std::int64_t count = static_cast<std::int64_t>(rows) * cols;
  if (static_cast<std::int64_t>(Position) + 2 + count > L.Count())
    fail();
  // Only the total matters for the storage: loading a 3 x 2 matrix over a 2 x 3 one reuses the six
  // elements, and the counts set below give them their new meaning.
  if (static_cast<std::size_t>(count) != FData.size())
    FData.assign(static_cast<std::size_t>(count), 0.0);
  FRows = rows;
  FCols = cols;
  for (std::int64_t i = 0; i < count; ++i) {
    double value = 0.0;
    if (!TryStrToFloat(L[static_cast<int>(Position + 2 + i)], value, FormatSettings()))
      fail();
    FData[static_cast<std::size_t>(i)] = value;
  }
}

void TMatrix::SaveToStream(std::ostream& strm) const
{
  WriteInt32(strm, FRows);
  WriteInt32(strm, FCols);
  WriteDoubles(strm, FData.data(), static_cast<std::int64_t>(FData.size()));
}

void TMatrix::LoadFromStream(std::istream& strm)
{
  std::int32_t rows = 0;
  std::int32_t cols = 0;
  if (!ReadInt32(strm, rows) || !ReadInt32(strm, cols))
    throw EQyFloatMatrix("Matrix stream holds no row and column counts");
  CheckShape(rows, cols);
  // The elements go into a local vector and are taken over only once all have been read. The
  // stream itself has moved on even when the load fails.
  std::vector<double> values;
  if (!ReadDoubles(strm, static_cast<std::int64_t>(rows) * cols, values))
    throw EQyFloatMatrix("Matrix stream ends before its " + IntToStr(rows) + " x " + IntToStr(cols) + " elements");
  FData = std::move(values);
  FRows = rows;
  FCols = cols;
}

// Expects the stream to stand at the first element, past the two counts that SaveToStream writes.
// The bytes go straight into the doubles, so they are taken in the byte order of the machine.
void TMatrix::LoadFromStreamKeepSize(std::istream& strm)
{
  strm.read(reinterpret_cast<char*>(FData.data()), static_cast<std::streamsize>(FData.size() * 8));
}

void TMatrix::ShowInStringGrid(IStringGrid& SG) const
{
  // The limit holds for each direction separately: 100 rows pass and 101 do not, whatever the
  // number of columns.
  if (FRows > MaxGridSize || FCols > MaxGridSize)
    RaiseBase("Matrix too large to display in Stringgrid");
  // One more column and row than the matrix has, for the numbers: a 2 x 3 matrix takes 4 grid
  // columns and 3 grid rows. The corner cell (0, 0) is not written.
  SG.SetColCount(FCols + 1);
  SG.SetRowCount(FRows + 1);
  std::vector<int> widths(static_cast<std::size_t>(FCols) + 1, 0);
  // Takes the column before the row, as the grid does and unlike At. It also records the widest
  // text of each column, so the widths can be set only after all cells are filled.
  auto put = [&](int col, int row, const std::string& text) {
    SG.SetCell(col, row, text);
    widths[static_cast<std::size_t>(col)] = std::max(widths[static_cast<std::size_t>(col)], SG.TextWidth(text));
  };
  for (int r = 1; r <= FRows; ++r)
    put(0, r, IntToStr(r));
  for (int c = 1; c <= FCols; ++c)
    put(c, 0, IntToStr(c));
  for (int r = 1; r <= FRows; ++r)
    for (int c = 1; c <= FCols; ++c)
      put(c, r, FloatToStr(At(r, c), FormatSettings()));
  for (int c = 0; c <= FCols; ++c)
    SG.SetColWidth(c, widths[static_cast<std::size_t>(c)] + GridColumnPadding);
}

void TMatrix::AddToElement(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x)
{
  CheckIndex(r, c);
  At(r, c) += x;
}

void TMatrix::MultWithElement(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x)
{
  CheckIndex(r, c);
  At(r, c) *= x;
}

void TMatrix::SwapElements(TQyFloatMatrixBounds r1, TQyFloatMatrixBounds c1, TQyFloatMatrixBounds r2,
                           TQyFloatMatrixBounds c2)
{
  // Both positions are checked before anything moves, so a bad second index leaves the matrix as
  // it was.
  CheckIndex(r1, c1);
  CheckIndex(r2, c2);
  std::swap(At(r1, c1), At(r2, c2));
}

IQyFloatVector TMatrix::SumWithRow(TQyFloatMatrixBounds r, const TQyFloatVector& v) const
{
  if (v.GetDim() != FCols)
    RaiseBase("Dimension of v does not match ColCount");
  IQyFloatVector result = CreateFloatVector(FCols);
  for (int c = 1; c <= FCols; ++c)
    result->Data()[c - 1] = GetValue(r, c) + v.Data()[c - 1];
  return result;
}

// The row index is checked by AddToElement. A bad r fails on the first column, before any element
// has changed.
void TMatrix::AddToRow(TQyFloatMatrixBounds r, const TQyFloatVector& v)
{
  if (v.GetDim() != FCols)
    RaiseBase("Dimension of v does not match ColCount");
  for (int c = 1; c <= FCols; ++c)
    AddToElement(r, c, v.Data()[c - 1]);
}

double TMatrix::ProdWithRow(TQyFloatMatrixBounds r, const TQyFloatVector& v) const
{
  if (v.GetDim() != FCols)
    RaiseBase("Dimension of v does not match ColCount");
  double sum = 0.0;
  for (int c = 1; c <= FCols; ++c)
    sum += GetValue(r, c) * v.Data()[c - 1];
  return sum;
}

IQyFloatVector TMatrix::SumWithCol(TQyFloatMatrixBounds c, const TQyFloatVector& v) const
{
  if (v.GetDim() != FRows)
    RaiseBase("Dimension of v does not match RowCount");
  IQyFloatVector result = CreateFloatVector(FRows);
  for (int r = 1; r <= FRows; ++r)
    result->Data()[r - 1] = GetValue(r, c) + v.Data()[r - 1];
  return result;
}

void TMatrix::AddToCol(TQyFloatMatrixBounds c, const TQyFloatVector& v)
{
  if (v.GetDim() != FRows)
    RaiseBase("Dimension of v does not match RowCount");
  for (int r = 1; r <= FRows; ++r)
    AddToElement(r, c, v.Data()[r - 1]);
}

double TMatrix::ProdWithCol(TQyFloatMatrixBounds c, const TQyFloatVector& v) const
{
  if (v.GetDim() != FRows)
    RaiseBase("Dimension of v does not match RowCount");
  double sum = 0.0;
  for (int r = 1; r <= FRows; ++r)
    sum += GetValue(r, c) * v.Data()[r - 1];
  return sum;
}

// An index outside the matrix raises ETrellisorError here, where GetRow raises EQyFloatMatrix. As
// that class derives from ETrellisorError, a handler for the base catches both. Equal indexes
// change nothing.
void TMatrix::SwapRows(TQyFloatMatrixBounds r1, TQyFloatMatrixBounds r2)
{
  if (!InBounds(r1, FRows))
    RaiseBase("r1 is out of bounds");
  if (!InBounds(r2, FRows))
    RaiseBase("r2 is out of bounds");
  for (int c = 1; c <= FCols; ++c)
    std::swap(At(r1, c), At(r2, c));
}

void TMatrix::SwapCols(TQyFloatMatrixBounds c1, TQyFloatMatrixBounds c2)
{
  if (!InBounds(c1, FCols))
    RaiseBase("c1 is out of bounds");
  if (!InBounds(c2, FCols))
    RaiseBase("c2 is out of bounds");
  for (int r = 1; r <= FRows; ++r)
    std::swap(At(r, c1), At(r, c2));
}

// Row r1 stays as it is unless r1 equals r2; then the row is scaled by 1 + Factor, so a Factor of
// 0.5 turns 4 into 6.
void TMatrix::AddProdOfRow1ToRow2(TQyFloatMatrixBounds r1, double Factor, TQyFloatMatrixBounds r2)
{
  if (!InBounds(r1, FRows))
    RaiseBase("r1 is out of bounds");
  if (!InBounds(r2, FRows))
    RaiseBase("r2 is out of bounds");
  for (int c = 1; c <= FCols; ++c)
    At(r2, c) += Factor * At(r1, c);
}

void TMatrix::AddProdOfCol1ToCol2(TQyFloatMatrixBounds c1, double Factor, TQyFloatMatrixBounds c2)
{
  if (!InBounds(c1, FCols))
    RaiseBase("c1 is out of bounds");
  if (!InBounds(c2, FCols))
    RaiseBase("c2 is out of bounds");
  for (int r = 1; r <= FRows; ++r)
    At(r, c2) += Factor * At(r, c1);
}

// A 1 x 2 matrix of 3 and 4 gives 25, not 5. Elements beyond about 1.3e154 in magnitude make the
// sum infinite.
double TMatrix::Norm() const
{
  double sum = 0.0;
  for (double value : FData)
    sum += value * value;
  return sum;
}

IQyFloatMatrix TMatrix::ProdWithFloat(double x) const
{
  IQyFloatMatrix result = CopyFloatMatrix(*this);
  result->MultWithFloat(x);
  return result;
}

void TMatrix::MultWithFloat(double x)
{
  for (double& value : FData)
    value *= x;
}

IQyFloatVector TMatrix::ProdWithVector(const TQyFloatVector& v) const
{
  if (v.GetDim() != FCols)
    RaiseBase("Dimension of v does not match ColCount");
  IQyFloatVector result = CreateFloatVector(FRows);
  ProdWithVector(v, *result);
  return result;
}

// Writes into a vector the caller supplies, which must already have one element per row; it is not
// resized.
void TMatrix::ProdWithVector(const TQyFloatVector& v, TQyFloatVector& result) const
{
  if (v.GetDim() != FCols)
    RaiseBase("Dimension of v does not match ColCount");
  if (result.GetDim() != FRows)
    RaiseBase("Dimension of result does not match RowCount");
  std::vector<double> product(static_cast<std::size_t>(FRows), 0.0);
  for (int r = 1; r <= FRows; ++r) {
    double sum = 0.0;
    for (int c = 1; c <= FCols; ++c)
      sum += At(r, c) * v.Data()[c - 1];
    product[static_cast<std::size_t>(r - 1)] = sum;
  }
  // Written at the end so that result may be v itself.
  std::copy(product.begin(), product.end(), result.Data());
}

// The product is complete before FData is replaced, because it needs the old elements. FRows keeps
// its value, and FCols becomes 1 to match the FRows elements now stored.
void TMatrix::MultWithVector(const TQyFloatVector& v)
{
  IQyFloatVector product = ProdWithVector(v);
  FData.assign(product->Data(), product->Data() + FRows);
  FCols = 1;
}

// Takes over the shape as well as the values. The elements stay separate, so later changes to A do
// not show here.
void TMatrix::Copy(const TMatrix& A)
{
  if (&A == this)
    return;
  Redim(A.FRows, A.FCols);
  FData = A.FData;
}

// The size check is the one in AddMatrix, which raises on the copy and leaves this matrix
// untouched.
IQyFloatMatrix TMatrix::SumWithMatrix(const TMatrix& A) const
{
  IQyFloatMatrix result = CopyFloatMatrix(*this);
  result->AddMatrix(A);
  return result;
}

void TMatrix::AddMatrix(const TMatrix& A)
{
  if (A.FRows != FRows || A.FCols != FCols)
    throw EQyFloatMatrix("Cannot add matrices of different sizes");
  for (std::size_t i = 0; i < FData.size(); ++i)
    FData[i] += A.FData[i];
}

void TMatrix::SubMatrix(const TMatrix& A)
{
  if (A.FRows != FRows || A.FCols != FCols)
    throw EQyFloatMatrix("Cannot add matrices of different sizes");
  for (std::size_t i = 0; i < FData.size(); ++i)
    FData[i] -= A.FData[i];
}

IQyFloatMatrix TMatrix::ProdWithMatrix(const TMatrix& A) const
{
  if (A.FRows != FCols)
    throw EQyFloatMatrix("Dimension of matrices does not match for multiplication");
  return MultiplyMatrices(*this, A);
}

// The matrix takes the column count of A. The product is formed apart from both operands, so A may
// be this matrix itself, which squares it.
void TMatrix::MultWithMatrix(const TMatrix& A)
{
  IQyFloatMatrix product = ProdWithMatrix(A);
  Copy(*product);
}

IQyFloatMatrix TMatrix::Transposed() const
{
  IQyFloatMatrix result = CreateFloatMatrix(FCols, FRows);
  for (int r = 1; r <= FRows; ++r)
    for (int c = 1; c <= FCols; ++c)
      result->At(c, r) = At(r, c);
  return result;
}

void TMatrix::Transpose()
{
  IQyFloatMatrix t = Transposed();
  // The storage moves over from the temporary, and swapping the counts then makes it readable
  // again: a 2 x 3 matrix becomes 3 x 2.
  FData = std::move(t->FData);
  std::swap(FRows, FCols);
}

void TMatrix::SetToGaussian(double xMean, double stdDev)
{
  for (double& value : FData)
    value = RandomGaussian(xMean, stdDev);
}

// Calls f once per element, row by row, with 1-based indexes. A matrix has at least one element,
// so f must not be null.
void TMatrix::SetElements(TMElementFunc f)
{
  for (int r = 1; r <= FRows; ++r)
    for (int c = 1; c <= FCols; ++c)
      At(r, c) = f(r, c);
}

void TMatrix::SetElementsP(TMElementPFunc f, void* P)
{
  for (int r = 1; r <= FRows; ++r)
    for (int c = 1; c <= FCols; ++c)
      At(r, c) = f(r, c, P);
}

void TMatrix::SetToUniformMatrix(double x) { std::fill(FData.begin(), FData.end(), x); }

void TMatrix::SetToZero() { std::fill(FData.begin(), FData.end(), 0.0); }

// On a matrix that is not square the ones stop at the shorter side: 2 x 3 gives 1 0 0 / 0 1 0.
void TMatrix::SetToOne()
{
  SetToZero();
  for (int i = 1; i <= std::min(FRows, FCols); ++i)
    At(i, i) = 1.0;
}

IQyFloatMatrix TMatrix::Inverted() const
{
  IQyFloatMatrix result = CopyFloatMatrix(*this);
  result->Invert();
  return result;
}

// W, a copy, is reduced to the identity while every row operation is repeated on this matrix,
// which starts as the identity and ends as the inverse. For 0 2 / 4 0 the first pivot is 4 in row
// 2; the rows are swapped and row 1 here becomes 0 0.25. The second pivot is 2 and row 2 becomes
// 0.5 0.
void TMatrix::Invert()
{
  if (FRows != FCols)
    throw EQyFloatMatrix("Invert called on non square matrix");
  const int n = FRows;
  TMatrix W(*this);
  SetToOne();
  for (int i = 1; i <= n; ++i) {
    double pivot = 0.0;
    int p = i;
    // Rows above i are finished and not searched. The element of largest magnitude is taken; a NaN
    // never wins the comparison, so a column with nothing but NaN from row i down leaves the pivot
    // at 0 and counts as singular.
    for (int r = i; r <= n; ++r) {
      if (std::fabs(W.At(r, i)) > std::fabs(pivot)) {
        pivot = W.At(r, i);
        p = r;
      }
    }
    // The limit is absolute, about 6.7e-16, and does not scale with the size of the elements.
    if (!(std::fabs(pivot) >= MachineEpsilon3))
      throw EQyFloatMatrix("Invert: Singular matrix");
    if (p != i) {
      W.SwapRows(i, p);
      SwapRows(i, p);
    }
    for (int c = 1; c <= n; ++c) {
      // The divisor must be the saved pivot: W.At(i, i) itself turns into 1 when c reaches i, and
      // the columns after it would then go undivided.
      W.At(i, c) /= pivot;
      At(i, c) /= pivot;
    }
    for (int r = 1; r <= n; ++r) {
      if (r == i)
        continue;
      // Kept in a local because the loop sets W.At(r, i) to zero or close to it at c = i, while
      // the later columns and this matrix still need the factor.
      const double f = W.At(r, i);
      for (int c = 1; c <= n; ++c) {
        W.At(r, c) -= f * W.At(i, c);
        At(r, c) -= f * At(i, c);
      }
    }
  }
}

void TMatrix::SetToRowEschelonForm(IQyFloatMatrix& T) {}

IQyFloatMatrix TMatrix::GetToRowEschelonForm(IQyFloatMatrix& T) { return nullptr; }

// Adds the elements of row 1 times their minors with alternating signs, calling itself on each
// minor. For 1 2 / 3 4 that is 1 * 4 - 2 * 3 = -2.
double TMatrix::Det() const
{
  if (FRows != FCols)
    throw EQyFloatMatrix("Det called on non square matrix");
  const int n = FRows;
  // Ends the recursion; a 0 x 0 minor could not be built, since the constructor refuses a count of
  // zero.
  if (n == 1)
    return FData[0];
  double det = 0.0;
  // One minor serves all columns p, since the loops below rewrite every element of it for each p.
  TMatrix minor(n - 1, n - 1);
  for (int p = 1; p <= n; ++p) {
    for (int r = 2; r <= n; ++r)
      for (int q = 1; q <= n; ++q) {
        // Row 1 and column p are left out, and the columns right of p move one to the left: for n
        // = 3 and p = 2, column 1 stays and column 3 becomes column 2.
        if (q < p)
          minor.At(r - 1, q) = At(r, q);
        else if (q > p)
          minor.At(r - 1, q - 1) = At(r, q);
      }
    const double term = At(1, p) * minor.Det();
    det += p % 2 == 1 ? term : -term;
  }
  return det;
}

IQyFloatMatrix CreateFloatMatrix(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c)
{
  return std::make_shared<TMatrix>(r, c);
}

// Makes an independent set of elements, whereas copying an IQyFloatMatrix handle only shares the
// same matrix.
IQyFloatMatrix CopyFloatMatrix(const TMatrix& A) { return std::make_shared<TMatrix>(A); }

// Works on the raw 0-based arrays: element k of row i of M1 is at i * inner + k, and element k of
// column j of M2 at k * cols + j. The result has its own storage, so M1 and M2 may be the same
// matrix.
IQyFloatMatrix MultiplyMatrices(const TMatrix& M1, const TMatrix& M2)
{
  if (M1.GetColCount() != M2.GetRowCount())
    throw EQyFloatMatrix("ColCount of M1 must be equal to RowCount of M2");
  const int rows = M1.GetRowCount();
  const int inner = M1.GetColCount();
  const int cols = M2.GetColCount();
  IQyFloatMatrix result = CreateFloatMatrix(rows, cols);
  const double* a = M1.Data();
  const double* b = M2.Data();
  double* out = result->Data();
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) {
      double sum = 0.0;
      for (int k = 0; k < inner; ++k)  // k ascending, as the sums were always formed
        sum += a[static_cast<std::size_t>(i) * inner + k] * b[static_cast<std::size_t>(k) * cols + j];
      out[static_cast<std::size_t>(i) * cols + j] = sum;
    }
  return result;
}

}  // namespace trellisor
