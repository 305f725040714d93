#pragma once
// Dense matrix of doubles with 1-based row and column indexes, stored row by row and shared by
// reference. Used by the ejector model for its modes, centres and weights.

#include "linecomponents/numeric/FloatVector.h"
#include "platform/Error.h"

#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TStringList;
class TMatrix;

using IQyFloatMatrix = std::shared_ptr<TMatrix>;

// Row and column counts and indexes run from 1 to 2^28 - 1.
using TQyFloatMatrixBounds = int;
inline constexpr int QyFloatMatrixMaxBound = 268435455;

class EQyFloatMatrix : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

using TMElementFunc = double (*)(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c);
using TMElementPFunc = double (*)(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, void* p);

// Smallest eps with 1 + eps > 1 (2^-52), found by halving as the inversion's threshold was defined.
constexpr double ComputeMachineEpsilon()
{
  double eps = 1.0;
  while (1.0 + eps != 1.0)
    eps /= 2.0;
  return 2.0 * eps;
}
inline constexpr double MachineEpsilon = ComputeMachineEpsilon();
// A pivot below this magnitude makes a matrix singular for Invert.
inline constexpr double MachineEpsilon3 = 3.0 * MachineEpsilon;

// What ShowInStringGrid fills: a grid of text cells whose columns can be measured and sized. The
// window code supplies one over its grid control; the matrix itself never touches the interface.
class IStringGrid
{
public:
  virtual ~IStringGrid() = default;
  virtual void SetColCount(int Value) = 0;
  virtual void SetRowCount(int Value) = 0;
  virtual void SetCell(int ACol, int ARow, const std::string& Text) = 0;
  virtual int TextWidth(const std::string& Text) const = 0;  // pixels on the grid's canvas
  virtual void SetColWidth(int ACol, int Width) = 0;
};

class TMatrix
{
public:
  // r x c zero matrix; both counts must lie in 1..2^28 - 1.
  TMatrix(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c);

  void SetRowCount(TQyFloatMatrixBounds r);
  TQyFloatMatrixBounds GetRowCount() const { return FRows; }
  void SetColCount(TQyFloatMatrixBounds c);
  TQyFloatMatrixBounds GetColCount() const { return FCols; }
  void Redim(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c);
  PQyFloatArray Data() { return FData.data(); }
  const double* Data() const { return FData.data(); }
  // Pointer to element (r, 1); r is not checked.
  PQyFloatArray GetRowPtr(int r) { return FData.data() + static_cast<std::ptrdiff_t>(r - 1) * FCols; }
  double GetValue(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c) const;
  void SetValue(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x);
  IQyFloatVector GetRow(TQyFloatMatrixBounds r) const;
  void SetRow(TQyFloatMatrixBounds r, const TQyFloatVector& v);
  IQyFloatVector GetCol(TQyFloatMatrixBounds c) const;
  void SetCol(TQyFloatMatrixBounds c, const TQyFloatVector& v);

  // "{ { 1, 2 }, { 3, 4 } }": the rows' vector text forms in a frame.
  std::string AsString() const;
  std::string AsStringF(TFloatFormat Format, int Precision, int Digits) const;
  // Kept for the interface: reading a matrix from its text form was never supported; no effect.
  void GetFromString(const std::string& s);
  // Appends Rows, Cols, then every element row by row, one per line.
  void SaveToStrings(TStringList& L) const;
  void SaveToStringsF(TStringList& L, TFloatFormat Format, int Precision, int Digits) const;
  // Text file: Rows, Cols, then one line per row in the vector text form.
  void SaveToFile(const std::string& FileName) const;
  void SaveToFileF(const std::string& FileName, TFloatFormat Format, int Precision, int Digits) const;
  void SaveToFileMathematica(const std::string& FileName, int Precision, int Digits,
                             const std::string& MatrixName) const;
  // Reads the form of SaveToStrings from line Position (0-based) on. Errors reach the caller as
  // EQyFloatMatrix "Can't get matrix from strings."; counts the list cannot hold change nothing.
  void LoadFromStrings(const TStringList& L, int Position);
  // Stream form: Int32 Rows, Int32 Cols, then Rows * Cols little-endian doubles row by row.
  void SaveToStream(std::ostream& strm) const;
  // Counts the stream cannot hold are a load error; the matrix is then unchanged.
  void LoadFromStream(std::istream& strm);
  // Reads Rows * Cols doubles into the present storage; what does not arrive stays as it was.
  void LoadFromStreamKeepSize(std::istream& strm);
  // At most 100 x 100 elements; row and column numbers in the header cells.
  void ShowInStringGrid(IStringGrid& SG) const;

  void AddToElement(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x);
  void MultWithElement(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c, double x);
  void SwapElements(TQyFloatMatrixBounds r1, TQyFloatMatrixBounds c1, TQyFloatMatrixBounds r2, TQyFloatMatrixBounds c2);
  IQyFloatVector SumWithRow(TQyFloatMatrixBounds r, const TQyFloatVector& v) const;
  void AddToRow(TQyFloatMatrixBounds r, const TQyFloatVector& v);
  double ProdWithRow(TQyFloatMatrixBounds r, const TQyFloatVector& v) const;
  IQyFloatVector SumWithCol(TQyFloatMatrixBounds c, const TQyFloatVector& v) const;
  void AddToCol(TQyFloatMatrixBounds c, const TQyFloatVector& v);
  double ProdWithCol(TQyFloatMatrixBounds c, const TQyFloatVector& v) const;
  void SwapRows(TQyFloatMatrixBounds r1, TQyFloatMatrixBounds r2);
  void SwapCols(TQyFloatMatrixBounds c1, TQyFloatMatrixBounds c2);
  void AddProdOfRow1ToRow2(TQyFloatMatrixBounds r1, double Factor, TQyFloatMatrixBounds r2);
  void AddProdOfCol1ToCol2(TQyFloatMatrixBounds c1, double Factor, TQyFloatMatrixBounds c2);
  double Norm() const;  // sum of squares, no square root
  IQyFloatMatrix ProdWithFloat(double x) const;
  void MultWithFloat(double x);
  IQyFloatVector ProdWithVector(const TQyFloatVector& v) const;
  void ProdWithVector(const TQyFloatVector& v, TQyFloatVector& result) const;
  // The matrix becomes the Rows x 1 column A v.
  void MultWithVector(const TQyFloatVector& v);
  void Copy(const TMatrix& A);
  IQyFloatMatrix SumWithMatrix(const TMatrix& A) const;
  void AddMatrix(const TMatrix& A);
  void SubMatrix(const TMatrix& A);
  IQyFloatMatrix ProdWithMatrix(const TMatrix& A) const;
  void MultWithMatrix(const TMatrix& A);
  IQyFloatMatrix Transposed() const;
  void Transpose();
  void SetToGaussian(double xMean, double stdDev);
  void SetElements(TMElementFunc f);
  void SetElementsP(TMElementPFunc f, void* P);
  void SetToUniformMatrix(double x);
  void SetToZero();
  void SetToOne();
  IQyFloatMatrix Inverted() const;
  // Gauss-Jordan with partial pivoting; a pivot below MachineEpsilon3 raises "Invert: Singular matrix"
  // and leaves the matrix partly transformed.
  void Invert();
  // Kept for the interface: row echelon forms were never supported; no effect.
  void SetToRowEschelonForm(IQyFloatMatrix& T);
  IQyFloatMatrix GetToRowEschelonForm(IQyFloatMatrix& T);
  // Expansion by minors along row 1; the cost grows as n!.
  double Det() const;

private:
  double& At(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c)
  {
    return FData[static_cast<std::size_t>(r - 1) * FCols + (c - 1)];
  }
  double At(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c) const
  {
    return FData[static_cast<std::size_t>(r - 1) * FCols + (c - 1)];
  }
  void CheckIndex(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c) const;
  void WriteTextFile(const std::string& FileName, const std::vector<std::string>& Lines) const;

  TQyFloatMatrixBounds FCols = 0;
  TQyFloatMatrixBounds FRows = 0;
  std::vector<double> FData;
};

IQyFloatMatrix CreateFloatMatrix(TQyFloatMatrixBounds r, TQyFloatMatrixBounds c);
IQyFloatMatrix CopyFloatMatrix(const TMatrix& A);
// M1 * M2 as a new matrix.
IQyFloatMatrix MultiplyMatrices(const TMatrix& M1, const TMatrix& M2);

}  // namespace trellisor
