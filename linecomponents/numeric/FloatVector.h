#pragma once
// Dense vector of doubles with 1-based indexes, shared by reference (the matrix hands out its rows and
// columns as such vectors, the ejector model keeps its scaling vectors in them).

#include "platform/Error.h"
#include "platform/NumberText.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TStringList;
class TQyFloatVector;

using IQyFloatVector = std::shared_ptr<TQyFloatVector>;
using PQyFloatArray = double*;

// Dimensions and indexes run from 1 to 2^28 - 1.
using TQyFloatVectorBounds = int;
inline constexpr int QyFloatVectorMaxBound = 268435455;

class EQyFloatVector : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

using TVElementFunc = double (*)(TQyFloatVectorBounds n);
using TVElementPFunc = double (*)(TQyFloatVectorBounds n, void* p);

class TQyFloatVector
{
public:
  // n zero elements; n must lie in 1..2^28 - 1.
  explicit TQyFloatVector(TQyFloatVectorBounds n);

  // New zero-filled storage of n elements keeping the first min(n, old dimension) ones.
  void SetDim(TQyFloatVectorBounds n);
  TQyFloatVectorBounds GetDim() const { return FDim; }
  double GetElement(TQyFloatVectorBounds n) const;
  void SetElement(TQyFloatVectorBounds n, double r);
  PQyFloatArray Data() { return FData.data(); }
  const double* Data() const { return FData.data(); }

  // "{ 1, 2.5, -3 }" in the general number format of the process-wide format settings.
  std::string AsString() const;
  // The same frame; elements above 0 get one blank in front so that signs line up.
  std::string AsStringF(TFloatFormat Format, int Precision, int Digits) const;
  // Exponent format with every "E" written as "*10^".
  std::string AsStringMathematica(int Precision, int Digits) const;
  void GetFromString(const std::string& s);
  // Appends the dimension, then one line per element.
  void SaveToStrings(TStringList& L) const;
  void SaveToStringsF(TStringList& L, TFloatFormat Format, int Precision, int Digits) const;
  // Reads the form of SaveToStrings starting at line Position (0-based).
  void LoadFromStrings(const TStringList& L, int Position);
  // Stream form: Int32 dimension, then the elements as little-endian IEEE doubles; no other header.
  void SaveToStream(std::ostream& strm) const;
  // A dimension the stream cannot hold is a load error; the vector is then unchanged.
  void LoadFromStream(std::istream& strm);
  // Reads dimension-many doubles into the present storage; what does not arrive stays as it was.
  void LoadFromStreamKeepSize(std::istream& strm);

  IQyFloatVector SumWithFloat(double x) const;
  IQyFloatVector ProdWithFloat(double x) const;
  // Element 1 is the constant term.
  double AsPolynomeAt(double x) const;
  double Mean() const;
  double StdDev() const;
  double Variance() const;  // divisor n - 1
  IQyFloatVector Sorted() const;
  IQyFloatVector SortedByMag() const;
  double Norm() const;  // sum of squares, no square root
  void AddWithFloat(double x);
  void MultWithFloat(double x);
  void Copy(const TQyFloatVector& v);
  void Sort();
  void SortByMag();
  void SetToGaussian(double xMean, double stdDev);
  void SetElements(TVElementFunc f);
  void SetElementsP(TVElementPFunc f, void* P);
  void SetToUniform(double x);
  void SetToNull();

private:
  TQyFloatVectorBounds FDim = 0;
  std::vector<double> FData;
};

IQyFloatVector CreateFloatVector(TQyFloatVectorBounds n);
IQyFloatVector CopyFloatVector(const TQyFloatVector& v);

// Normally distributed pseudo-random number from the process-wide generator that SetToGaussian of
// vectors and matrices draws from (a fixed seed, so runs repeat).
double RandomGaussian(double xMean, double stdDev);

// Helpers the vector and matrix share for their binary forms. ReadDoubles reads Count doubles into
// Values, growing it only as data arrives, so a count taken from a header never allocates more than
// the stream holds; it returns false when the stream ends first.
bool ReadDoubles(std::istream& strm, std::int64_t Count, std::vector<double>& Values);
bool ReadInt32(std::istream& strm, std::int32_t& Value);
void WriteInt32(std::ostream& strm, std::int32_t Value);
void WriteDoubles(std::ostream& strm, const double* Values, std::int64_t Count);

}  // namespace trellisor
