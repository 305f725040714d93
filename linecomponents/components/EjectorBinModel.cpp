/*
 * Evaluates a fitted model of ejector mass flows and loads its parameters from a binary file.
 * LoadParameters reads into local arrays and hands them to the members only after the checks and
 * transpositions, so a rejected file changes nothing. CalcMassFlows scales the five inputs, turns
 * their distances to the M centres into basis values, weights these into K mode coefficients and
 * expands them into N outputs, which it scales back and sums. It needs loaded or assigned arrays
 * and a Count, which starts at 0 and multiplies both flows.
 */
#include "linecomponents/components/EjectorBinModel.h"

#include "foundation/storage/StoredFields.h"

#include "linecomponents/numeric/MathErrors.h"

#include "platform/FileBytes.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>

namespace trellisor {

namespace {

constexpr std::int64_t HeaderSize = 20;  // five Int32
// Distance in scaled input space up to which a point counts as lying on a centre; there the
// logarithms of kinds 2 and 3 are avoided.
constexpr double CoincidentRadius = 1e-12;

// The upper bound also keeps the size sum in LoadParameters within 64 bits: three products below
// 2^56, times 8, stay below 2^61.
bool IsMatrixCount(std::int32_t Value) { return Value >= 1 && Value <= QyFloatMatrixMaxBound; }

// Fills Count doubles of fresh zero storage from the stream as far as the file goes; what does not
// arrive stays 0, a double cut in the middle included.
void ReadBlock(std::istream& strm, double* Values, std::size_t Count)
{
  // Once a read has come up short the stream is in a failed state, so the blocks after it return
  // here and keep their zeros.
  if (Count == 0 || !strm)
    return;
  strm.read(reinterpret_cast<char*>(Values), static_cast<std::streamsize>(Count * 8));
  // With 20 bytes left for three doubles, got / 8 is 2: two values are whole and the third, half
  // filled, is set back to 0.
  const auto got = static_cast<std::size_t>(strm.gcount());
  if (got % 8 != 0)
    Values[got / 8] = 0.0;
}

double Divide(double Numerator, double Denominator)
{
  // Raises instead of letting an infinity or NaN run on into the mass flows; 0/0 and NaN/0 count
  // as invalid, other numerators as division by zero.
  if (Denominator == 0.0) {
    if (Numerator == 0.0 || std::isnan(Numerator))
      throw EInvalidOp();
    throw EZeroDivide();
  }
  return Numerator / Denominator;
}

double Ln(double Value)
{
  // Written as a negation so that NaN is refused along with zero and negative values.
  if (!(Value > 0.0))
    throw EInvalidOp();
  return std::log(Value);
}

}  // namespace

void TEjectorBinModel::LoadParameters(const std::string& FileName)
{
  if (!FileExists(FileName))  // follows links
    return;
  // Module files are small: read whole, then the header is checked against the length in hand.
  std::istringstream file(ReadFileBytes(FileName));
  const auto fileSize = static_cast<std::int64_t>(file.str().size());
  auto fail = [&FileName](const std::string& What) {
    throw EEjectorBinModel("Ejector model file \"" + FileName + "\" " + What);
  };

  std::array<std::int32_t, 5> header{};
  for (std::int32_t& value : header)
    if (!ReadInt32(file, value))
      fail("is shorter than its header");
  const std::int32_t n = header[0], m = header[1], p = header[2], k = header[3], rbf = header[4];

  // Every count is checked, and the matrix blocks the header announces must be in the file, before
  // anything is allocated or the model changes; only the scaling vectors behind them may be missing.
  const std::pair<const char*, std::int32_t> counts[] = {{"N", n}, {"M", m}, {"P", p}, {"K", k}};
  for (const auto& [name, value] : counts)
    if (!IsMatrixCount(value))
      fail("announces " + std::string(name) + " = " + IntToStr(value) + ", outside 1.." +
           IntToStr(QyFloatMatrixMaxBound));
  // For N = 10, M = 5, P = 5, K = 2 this is 20 + 8 * (20 + 25 + 10) = 460 bytes. The products are
  // formed in 64 bits, since two valid counts can overflow 32.
  const std::int64_t needed = HeaderSize + 8 * (static_cast<std::int64_t>(k) * n + static_cast<std::int64_t>(m) * p +
                                                static_cast<std::int64_t>(m) * k);
  if (needed > fileSize)
    fail("holds " + IntToStr(fileSize) + " bytes, its header announces at least " + IntToStr(needed));

  // The matrices have the file's shape while they are filled, because each block goes straight
  // into their storage; they are transposed afterwards.
  IQyFloatMatrix phi = CreateFloatMatrix(k, n);
  IQyFloatMatrix un = CreateFloatMatrix(m, p);
  IQyFloatMatrix b = CreateFloatMatrix(m, k);
  IQyFloatVector uMin = CreateFloatVector(n);
  IQyFloatVector uMax = CreateFloatVector(n);
  IQyFloatVector uMean = CreateFloatVector(n);
  IQyFloatVector unMin = CreateFloatVector(p);
  IQyFloatVector unMax = CreateFloatVector(p);
  IQyFloatVector unMean = CreateFloatVector(p);

  auto readMatrix = [&file](TMatrix& A) {
    ReadBlock(file, A.Data(), static_cast<std::size_t>(A.GetRowCount()) * A.GetColCount());
  };
  auto readVector = [&file](TQyFloatVector& v) { ReadBlock(file, v.Data(), static_cast<std::size_t>(v.GetDim())); };
  // The blocks carry no markers, so the order of these reads is the file format and must not
  // change.
  readMatrix(*phi);
  readMatrix(*un);
  readMatrix(*b);
  readVector(*uMin);
  readVector(*uMax);
  readVector(*unMin);
  readVector(*unMax);
  // A file that ends before it keeps the shape parameter the model had.
  double smp = Fre_SMP;
  // A read cut short may already have overwritten some bytes of smp, hence the second assignment.
  if (!file.read(reinterpret_cast<char*>(&smp), sizeof smp))
    smp = Fre_SMP;
  readVector(*uMean);
  readVector(*unMean);
  IQyFloatMatrix phiK = phi->Transposed();
  IQyFloatMatrix unT = un->Transposed();
  IQyFloatMatrix bT = b->Transposed();

  // Nothing can fail from here on: the model takes the file whole.
  FFileName = FileName;
  Fim_N = n;
  Fim_M = m;
  Fim_P = p;
  Fim_K = k;
  Fim_RBF = rbf;
  Fre_PHI_K = std::move(phiK);
  Fre_UN = std::move(unT);
  Fre_B = std::move(bT);
  Fre_U_MIN = std::move(uMin);
  Fre_U_MAX = std::move(uMax);
  Fre_U_MEAN = std::move(uMean);
  Fre_UN_MIN = std::move(unMin);
  Fre_UN_MAX = std::move(unMax);
  Fre_UN_MEAN = std::move(unMean);
  Fre_SMP = smp;
}

void TEjectorBinModel::CalcMassFlows(double P_motive, double H_motive, double P_suction, double H_suction,
                                     double P_outlet, double& m_motive, double& m_suction) const
{
  // The basis row first: a model that never loaded a file has M = 0 and fails here.
  IQyFloatMatrix phi = CreateFloatMatrix(1, Fim_M);
  IQyFloatVector u = CreateFloatVector(Fim_P);
  if (!Fre_PHI_K || !Fre_UN || !Fre_B || !Fre_U_MIN || !Fre_U_MAX || !Fre_U_MEAN || !Fre_UN_MIN || !Fre_UN_MAX ||
      !Fre_UN_MEAN)
    throw EEjectorBinModel("Ejector model \"" + FFileName + "\" holds no parameters");

  // bar and kJ/kg, the units the model was fitted in
  const std::array<double, 5> x{P_motive / 1e5, H_motive / 1e3, P_suction / 1e5, H_suction / 1e3, P_outlet / 1e5};
  // The limits apply to the value after its mean is subtracted. With mean 80, lower -20 and upper
  // 30, a motive pressure of 90 bar becomes (90 - 80 + 20) / 50 = 0.6. Equal limits raise in
  // Divide; inputs outside the limits are not clamped and extrapolate.
  for (int j = 1; j <= 5; ++j) {
    const double mean = Fre_UN_MEAN->GetElement(j);
    const double lower = Fre_UN_MIN->GetElement(j);
    const double upper = Fre_UN_MAX->GetElement(j);
    u->SetElement(j, Divide((x[static_cast<std::size_t>(j - 1)] - mean) - lower, upper - lower));
  }

  const double c = Fre_SMP;
  for (int i = 1; i <= Fim_M; ++i) {
    // Squared distance from the scaled point to centre i, which is column i of Fre_UN.
    double r2 = 0.0;
    for (int j = 1; j <= Fim_P; ++j) {
      const double d = u->GetElement(j) - Fre_UN->GetValue(j, i);
      r2 += d * d;
    }
    const double r = std::sqrt(r2);
    double value = 0.0;
    // A kind outside 1 to 4 leaves the basis value at 0.
    switch (Fim_RBF) {
      case 1:  // inverse multiquadric
        value = Divide(1.0, std::sqrt(r2 + c * c));
        break;
      case 2:  // thin-plate spline
        value = r <= CoincidentRadius ? 0.0 : r2 * std::log(r);
        break;
      case 3:
        // Same form as kind 2 but with the radius scaled by c, so c must be positive: zero raises
        // in Divide, a negative one in Ln.
        if (r > CoincidentRadius) {
          const double s = Divide(r, c);
          value = s * s * Ln(s);
        }
        break;
      case 4:  // Gaussian; 0 at a centre, as the model was fitted
        value = r <= CoincidentRadius ? 0.0 : std::exp(-Divide(r2, c * c));
        break;
      default: break;
    }
    phi->SetValue(1, i, value);
  }

  // B (K x M) times the basis column (M x 1) gives the K mode coefficients; PHI_K (N x K) then
  // gives one scaled value per output.
  IQyFloatMatrix y = MultiplyMatrices(*Fre_B, *phi->Transposed());
  IQyFloatMatrix z = MultiplyMatrices(*Fre_PHI_K, *y);

  // Set only now, so an exception from the scaling or the basis functions leaves the caller's
  // variables as they were.
  m_motive = 0.0;
  m_suction = 0.0;
  for (int n = 1; n <= Fim_N; ++n) {
    const double lower = Fre_U_MIN->GetElement(n);
    // Reverses the same kind of scaling as for the inputs, the mean last: lower -0.01, upper 0.03,
    // mean 0.05 and z = 0.5 give 0.02 - 0.01 + 0.05 = 0.06 kg/s.
    double out = (Fre_U_MAX->GetElement(n) - lower) * z->GetValue(n, 1) + lower;
    out = out + Fre_U_MEAN->GetElement(n);
    if (n <= 9)
      m_motive += out;
    else
      m_suction += out;
  }
  m_motive = FCount * m_motive;
  m_suction = FCount * m_suction;
}

// A new scalar member has to be listed here and a new array in AfterAssign, otherwise Assign
// leaves it behind.
template <class V>
void TEjectorBinModel::Fields(V&& Field)
{
  Field(NotStored, &TEjectorBinModel::Fre_SMP);
  Field(NotStored, &TEjectorBinModel::Fim_N);
  Field(NotStored, &TEjectorBinModel::Fim_M);
  Field(NotStored, &TEjectorBinModel::Fim_P);
  Field(NotStored, &TEjectorBinModel::Fim_K);
  Field(NotStored, &TEjectorBinModel::Fim_RBF);
  Field(NotStored, &TEjectorBinModel::FCount);
}

// Must stay below the definition of Fields, which the instantiated copy code uses and which is
// defined in this source only.
template class TCopied<TEjectorBinModel>;

// Each model owns its arrays.
void TEjectorBinModel::AfterAssign(const TEjectorBinModel& ABinModel)
{
  // An array the source does not have becomes null here too, so nothing of an earlier model stays
  // beside the copied counts.
  for (const auto matrix : {&TEjectorBinModel::Fre_PHI_K, &TEjectorBinModel::Fre_UN, &TEjectorBinModel::Fre_B})
    this->*matrix = ABinModel.*matrix ? CopyFloatMatrix(*(ABinModel.*matrix)) : nullptr;
  for (const auto vector :
       {&TEjectorBinModel::Fre_U_MIN, &TEjectorBinModel::Fre_U_MAX, &TEjectorBinModel::Fre_U_MEAN,
        &TEjectorBinModel::Fre_UN_MIN, &TEjectorBinModel::Fre_UN_MAX, &TEjectorBinModel::Fre_UN_MEAN})
    this->*vector = ABinModel.*vector ? CopyFloatVector(*(ABinModel.*vector)) : nullptr;
}

void TEjectorBinModelList::Assign(const TEjectorBinModelList& ABinModelList)
{
  // Clearing the items below would otherwise destroy the source of the copy.
  if (&ABinModelList == this)
    return;
  FItems.clear();
  for (const auto& source : ABinModelList.FItems) {
    auto model = std::make_unique<TEjectorBinModel>();
    model->Assign(*source);
    FItems.push_back(std::move(model));
  }
}

// The returned pointer stays valid while the list grows, because the vector moves the owning
// pointers and not the models. It ends with Delete, Clear or Assign.
TEjectorBinModel* TEjectorBinModelList::Add(std::unique_ptr<TEjectorBinModel> Model)
{
  FItems.push_back(std::move(Model));
  return FItems.back().get();
}

// Destroys the model and moves the later ones down by one index.
void TEjectorBinModelList::Delete(int Index)
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Ejector model index " + IntToStr(Index) + " out of range");
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Index));
}

}  // namespace trellisor
