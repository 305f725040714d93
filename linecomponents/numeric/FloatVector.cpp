/*
 * Keeps a vector of doubles behind 1-based indexes and gives it arithmetic, statistics, sorting,
 * random fills and text and binary forms. FDim and the length of FData must stay equal, so a new
 * size is checked by CheckDimension before either changes. Operations that return a vector work on
 * a fresh copy and apply their in-place counterpart to it. The text writers format the elements
 * and pass them to a common frame or list, while the stream methods go through the raw read and
 * write helpers. Random fills draw from one generator for the whole process, so their values
 * depend on what was drawn before.
 */
#include "linecomponents/numeric/FloatVector.h"

#include "platform/StringList.h"
#include "platform/TextCase.h"
#include "linecomponents/numeric/MathErrors.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <istream>
#include <numbers>
#include <ostream>
#include <utility>

namespace trellisor {

// The helpers below copy the bytes of integers and doubles unchanged, so on a big-endian host they
// would produce a different stream form.
static_assert(std::endian::native == std::endian::little, "the binary forms are written in host order");

namespace {

void CheckDimension(TQyFloatVectorBounds n)
{
  if (n == 0)
    throw EQyFloatVector("Dimension < 1 not allowed");
  // Negative counts share this message with counts that are too large; 0 alone gets the one above.
  if (n < 0 || n > QyFloatVectorMaxBound)
    throw EQyFloatVector("Dimension > TQyFloatVectorBounds not allowed");
}

// A small deterministic generator (splitmix64) so that random fills repeat from run to run.
class TGaussianGenerator
{
public:
  double Next()
  {
    // Box-Muller; the second value of each pair is kept for the next call.
    if (FHasSpare) {
      FHasSpare = false;
      return FSpare;
    }
    double u1 = 0.0;
    // A uniform value of 0 is drawn again, because log(0) would make the radius infinite.
    do
      u1 = Uniform();
    while (u1 <= 0.0);
    const double u2 = Uniform();
    const double radius = std::sqrt(-2.0 * std::log(u1));
    const double angle = 2.0 * std::numbers::pi * u2;
    // Both values use the same radius and angle, so every second call costs no uniform draws. The
    // sequence therefore depends on this spare as well as on FState.
    FSpare = radius * std::sin(angle);
    FHasSpare = true;
    return radius * std::cos(angle);
  }

private:
  double Uniform()
  {
    // Unsigned addition and multiplication wrap modulo 2^64, and the mixing relies on that.
    FState += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = FState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    // The upper 53 bits fit a double exactly, so the largest result is 1 - 2^-53 and rounding can
    // never produce 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
  }

  std::uint64_t FState = 0x5DEECE66DULL;
  double FSpare = 0.0;
  bool FHasSpare = false;
};

TGaussianGenerator& Generator()
{
  static TGaussianGenerator generator;
  return generator;
}

std::string FrameElements(const std::vector<std::string>& Parts)
{
  std::string text = "{ ";
  for (std::size_t i = 0; i < Parts.size(); ++i) {
    if (i > 0)
      text += ", ";
    text += Parts[i];
  }
  return text + " }";
}

}  // namespace

bool ReadInt32(std::istream& strm, std::int32_t& Value)
{
  char bytes[4];
  // Reading into a local buffer leaves Value untouched when fewer than four bytes arrive.
  if (!strm.read(bytes, sizeof bytes))
    return false;
  std::memcpy(&Value, bytes, sizeof Value);
  return true;
}

void WriteInt32(std::ostream& strm, std::int32_t Value)
{
  char bytes[4];
  std::memcpy(bytes, &Value, sizeof bytes);
  strm.write(bytes, sizeof bytes);
}

bool ReadDoubles(std::istream& strm, std::int64_t Count, std::vector<double>& Values)
{
  constexpr std::int64_t ChunkSize = 65536;
  Values.clear();
  while (static_cast<std::int64_t>(Values.size()) < Count) {
    // A Count of 100000 is read as 65536 and then 34464 elements, so a false count costs at most
    // one chunk beyond the data received.
    const std::int64_t chunk = std::min(ChunkSize, Count - static_cast<std::int64_t>(Values.size()));
    const std::size_t start = Values.size();
    Values.resize(start + static_cast<std::size_t>(chunk));
    strm.read(reinterpret_cast<char*>(Values.data() + start), static_cast<std::streamsize>(chunk * 8));
    // On a short read Values keeps the partial data with zeros after it, so a caller must discard
    // it when the result is false.
    if (strm.gcount() != chunk * 8)
      return false;
  }
  return true;
}

void WriteDoubles(std::ostream& strm, const double* Values, std::int64_t Count)
{
  strm.write(reinterpret_cast<const char*>(Values), static_cast<std::streamsize>(Count * 8));
}

double RandomGaussian(double xMean, double stdDev) { return xMean + stdDev * Generator().Next(); }

TQyFloatVector::TQyFloatVector(TQyFloatVectorBounds n)
{
  CheckDimension(n);
  FDim = n;
  FData.assign(static_cast<std::size_t>(n), 0.0);
}

void TQyFloatVector::SetDim(TQyFloatVectorBounds n)
{
  if (n == FDim)
    return;
  // The check comes before the resize, so a rejected dimension leaves the vector as it was. Going
  // from 3 to 5 elements appends two zeros; going from 3 to 2 drops the last. Pointers obtained
  // from Data() must not be used after a change of size.
  CheckDimension(n);
  FData.resize(static_cast<std::size_t>(n), 0.0);
  FData.shrink_to_fit();
  FDim = n;
}

double TQyFloatVector::GetElement(TQyFloatVectorBounds n) const
{
  if (n < 1 || n > FDim)
    throw EQyFloatVector("Element " + IntToStr(n) + " out of bounds");
  return FData[static_cast<std::size_t>(n - 1)];
}

void TQyFloatVector::SetElement(TQyFloatVectorBounds n, double r)
{
  if (n < 1 || n > FDim)
    throw EQyFloatVector("Element " + IntToStr(n) + " out of bounds");
  FData[static_cast<std::size_t>(n - 1)] = r;
}

std::string TQyFloatVector::AsString() const
{
  std::vector<std::string> parts;
  parts.reserve(FData.size());
  for (double value : FData)
    parts.push_back(FloatToStr(value, FormatSettings()));
  return FrameElements(parts);
}

std::string TQyFloatVector::AsStringF(TFloatFormat Format, int Precision, int Digits) const
{
  std::vector<std::string> parts;
  parts.reserve(FData.size());
  for (double value : FData) {
    std::string text = FloatToStrF(value, Format, Precision, Digits, FormatSettings());
    // Zero gets no blank, since the test is for values strictly above 0.
    parts.push_back(value > 0.0 ? " " + text : text);
  }
  return FrameElements(parts);
}

std::string TQyFloatVector::AsStringMathematica(int Precision, int Digits) const
{
  std::vector<std::string> parts;
  parts.reserve(FData.size());
  for (double value : FData)
    parts.push_back(FloatToStrF(value, ffExponent, Precision, Digits, FormatSettings()));
  // The replacement runs over the finished text: with two digits, 1.5 goes from "1.50E+00" to
  // "1.50*10^+00".
  return StringReplace(FrameElements(parts), "E", "*10^", rfReplaceAll);
}

void TQyFloatVector::GetFromString(const std::string& s)
{
  std::string rest;
  rest.reserve(s.size());
  for (char c : s)
    if (c != '{' && c != '}')
      rest += c;
  // Braces are dropped wherever they stand, and the commas alone fix the dimension: "{1, 2, 3}"
  // has two commas and gives three elements.
  const auto commas = std::count(rest.begin(), rest.end(), ',');
  // The count is compared in its wide type, before the cast to the narrower bounds type could
  // change it.
  if (commas + 1 > QyFloatVectorMaxBound)
    throw EQyFloatVector("Dimension > TQyFloatVectorBounds not allowed");
  SetDim(static_cast<TQyFloatVectorBounds>(commas + 1));
  std::size_t start = 0;
  for (TQyFloatVectorBounds i = 1; i <= FDim; ++i) {
    std::size_t comma = rest.find(',', start);
    if (comma == std::string::npos)
      comma = rest.size();
    double value = 0.0;
    // A bad element stops the parse after the resize, so the new dimension and the elements
    // already converted remain.
    if (!TryStrToFloat(std::string_view(rest).substr(start, comma - start), value, FormatSettings()))
      throw EQyFloatVector("False string format");
    SetElement(i, value);
    start = comma + 1;
  }
}

void TQyFloatVector::SaveToStrings(TStringList& L) const
{
  L.Add(IntToStr(FDim));
  for (double value : FData)
    L.Add(FloatToStr(value, FormatSettings()));
}

void TQyFloatVector::SaveToStringsF(TStringList& L, TFloatFormat Format, int Precision, int Digits) const
{
  L.Add(IntToStr(FDim));
  for (double value : FData)
    L.Add(FloatToStrF(value, Format, Precision, Digits, FormatSettings()));
}

void TQyFloatVector::LoadFromStrings(const TStringList& L, int Position)
{
  // Any failure shrinks the vector to one element, which holds either its old value or the first
  // one just read. The throw also means that code after a call to fail() is not reached.
  auto fail = [this]() {
    SetDim(1);
    throw EQyFloatVector("Can't get vector from strings.");
  };
  if (Position < 0 || Position >= L.Count())
    fail();
  int n = 0;
  if (!TryStrToInt(L[Position], n) || n < 1 || n > QyFloatVectorMaxBound)
    fail();
  // The dimension is taken from the list only when the list holds that many lines.
  if (static_cast<std::int64_t>(Position) + 1 + n > L.Count())
    fail();
  SetDim(n);
  for (int i = 1; i <= n; ++i) {
    double value = 0.0;
    if (!TryStrToFloat(L[Position + i], value, FormatSettings()))
      fail();
    FData[static_cast<std::size_t>(i - 1)] = value;
  }
}

void TQyFloatVector::SaveToStream(std::ostream& strm) const
{
  WriteInt32(strm, FDim);
  WriteDoubles(strm, FData.data(), FDim);
}

void TQyFloatVector::LoadFromStream(std::istream& strm)
{
  std::int32_t n = 0;
  if (!ReadInt32(strm, n))
    throw EQyFloatVector("Vector stream holds no dimension");
  CheckDimension(n);
  // The elements go into a local vector and are moved in after a complete read, which is what
  // keeps the old contents on failure.
  std::vector<double> values;
  if (!ReadDoubles(strm, n, values))
    throw EQyFloatVector("Vector stream ends before its " + IntToStr(n) + " elements");
  FData = std::move(values);
  FDim = n;
}

void TQyFloatVector::LoadFromStreamKeepSize(std::istream& strm)
{
  // No dimension is expected in the stream here. A short read raises nothing itself but sets the
  // stream's fail state, which the caller can test.
  strm.read(reinterpret_cast<char*>(FData.data()), static_cast<std::streamsize>(FData.size() * 8));
}

IQyFloatVector TQyFloatVector::SumWithFloat(double x) const
{
  IQyFloatVector result = CopyFloatVector(*this);
  result->AddWithFloat(x);
  return result;
}

IQyFloatVector TQyFloatVector::ProdWithFloat(double x) const
{
  IQyFloatVector result = CopyFloatVector(*this);
  result->MultWithFloat(x);
  return result;
}

double TQyFloatVector::AsPolynomeAt(double x) const
{
  double sum = 0.0;
  double power = 1.0;  // x^0 = 1, also for x = 0
  // Powers are built up by multiplication: {1, 2, 3} at x = 2 gives 1 + 2*2 + 3*4 = 17.
  for (double value : FData) {
    sum += value * power;
    power *= x;
  }
  return sum;
}

double TQyFloatVector::Mean() const
{
  double sum = 0.0;
  for (double value : FData)
    sum += value;
  return sum / FDim;
}

double TQyFloatVector::StdDev() const { return std::sqrt(Variance()); }

double TQyFloatVector::Variance() const
{
  // StdDev goes through here and so raises the same error for a single element.
  if (FDim < 2)
    throw EInvalidOp();  // 0 / 0: one element has no spread around its mean
  const double mean = Mean();
  double sum = 0.0;
  // This second pass needs the finished mean: for {1, 3} the mean is 2, the squares add up to 2,
  // and dividing by 1 gives 2.
  for (double value : FData)
    sum += (value - mean) * (value - mean);
  return sum / (FDim - 1);
}

IQyFloatVector TQyFloatVector::Sorted() const
{
  IQyFloatVector result = CopyFloatVector(*this);
  result->Sort();
  return result;
}

IQyFloatVector TQyFloatVector::SortedByMag() const
{
  IQyFloatVector result = CopyFloatVector(*this);
  result->SortByMag();
  return result;
}

double TQyFloatVector::Norm() const
{
  double sum = 0.0;
  for (double value : FData)
    sum += value * value;
  return sum;
}

void TQyFloatVector::AddWithFloat(double x)
{
  for (double& value : FData)
    value += x;
}

void TQyFloatVector::MultWithFloat(double x)
{
  for (double& value : FData)
    value *= x;
}

void TQyFloatVector::Copy(const TQyFloatVector& v)
{
  if (&v == this)
    return;
  SetDim(v.FDim);
  FData = v.FData;
}

// Exchange sort: the order it leaves among equal keys (e.g. 2 and -2 by magnitude) is part of the
// behaviour, so it is not replaced by a library sort.
void TQyFloatVector::Sort()
{
  // After each outer pass, position s holds the smallest of the remaining elements: {3, 1, 2}
  // becomes {1, 3, 2}, then {1, 2, 3}. The negated >= also swaps when either value is NaN. The
  // running time grows with the square of the dimension.
  for (std::size_t s = 0; s + 1 < FData.size(); ++s)
    for (std::size_t i = s + 1; i < FData.size(); ++i)
      if (!(FData[i] >= FData[s]))
        std::swap(FData[i], FData[s]);
}

void TQyFloatVector::SortByMag()
{
  // Equal magnitudes are not swapped directly, yet a swap with a third element can reverse them:
  // {2, -2, 1} becomes {1, -2, 2}.
  for (std::size_t s = 0; s + 1 < FData.size(); ++s)
    for (std::size_t i = s + 1; i < FData.size(); ++i)
      if (!(std::fabs(FData[i]) >= std::fabs(FData[s])))
        std::swap(FData[i], FData[s]);
}

void TQyFloatVector::SetToGaussian(double xMean, double stdDev)
{
  for (double& value : FData)
    value = RandomGaussian(xMean, stdDev);
}

void TQyFloatVector::SetElements(TVElementFunc f)
{
  for (TQyFloatVectorBounds i = 1; i <= FDim; ++i)
    FData[static_cast<std::size_t>(i - 1)] = f(i);
}

void TQyFloatVector::SetElementsP(TVElementPFunc f, void* P)
{
  for (TQyFloatVectorBounds i = 1; i <= FDim; ++i)
    FData[static_cast<std::size_t>(i - 1)] = f(i, P);
}

void TQyFloatVector::SetToUniform(double x) { std::fill(FData.begin(), FData.end(), x); }

void TQyFloatVector::SetToNull() { std::fill(FData.begin(), FData.end(), 0.0); }

IQyFloatVector CreateFloatVector(TQyFloatVectorBounds n) { return std::make_shared<TQyFloatVector>(n); }

IQyFloatVector CopyFloatVector(const TQyFloatVector& v)
{
  // Matching the dimension at creation means Copy need not resize; the result shares no storage
  // with v.
  IQyFloatVector result = CreateFloatVector(v.GetDim());
  result->Copy(v);
  return result;
}

}  // namespace trellisor
