#pragma once
// The performance data of one compressor at one speed and supply frequency for one refrigerant: six
// ten-coefficient polynomials of the EN 12900 / ARI 540 form in the evaporating and condensing
// temperatures (°C), with the rating suction and liquid state the coefficients were fitted at.

#include "compressors/performance/CompressorCycle.h"
#include "foundation/system/MadeOnUse.h"
#include "foundation/storage/StoredFields.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace trellisor {

class TCompressorCycle;
class TDataStorage;
class TStringList;

// C1 to C10 of X = C1 + C2 Te + C3 Tc + C4 Te² + C5 Te Tc + C6 Tc² + C7 Te³ + C8 Tc Te² + C9 Te Tc²
// + C10 Tc³.
using TPolyCoefficients = std::array<double, 10>;

// The field order is the stored byte layout of the block "poly": 60 little-endian IEEE doubles.
struct TPolynomials
{
  TPolyCoefficients Current{};  // A
  TPolyCoefficients T_int{};    // intermediate (injection) saturation temperature, °C
  TPolyCoefficients m_dot{};    // refrigerant mass flow
  TPolyCoefficients W{};        // power input, W
  TPolyCoefficients Q{};        // cooling capacity, W (heating capacity for a heating polynomial)
  TPolyCoefficients T_disc{};   // discharge temperature, °C
};
inline constexpr std::size_t PolynomialsByteSize = 480;
static_assert(sizeof(TPolynomials) == PolynomialsByteSize);

// The polynomial at Te and Tc (°C), summed from three groups (Te alone, Tc alone, mixed terms) in a
// fixed order; the library is compiled without floating-point contraction so the value does not
// depend on the machine's fused multiply-add.
double PolyValue(const TPolyCoefficients& C, double Te, double Tc);
// At least one coefficient above 1e-12 in magnitude.
bool HasCoefficients(const TPolyCoefficients& C);

// The stored form of the block.
std::vector<std::uint8_t> PolynomialsToBytes(const TPolynomials& APolynomials);
// Reads the first 480 bytes; false, leaving APolynomials unchanged, when fewer are given.
bool PolynomialsFromBytes(std::span<const std::uint8_t> ABytes, TPolynomials& APolynomials);

class TCapacityPolynomials : public TStored<TCapacityPolynomials>
{
public:
  TCapacityPolynomials() = default;
  // Copies go through Assign, which leaves the sequence number and the cached rating cycle alone.
  TCapacityPolynomials(const TCapacityPolynomials&) = delete;
  TCapacityPolynomials& operator=(const TCapacityPolynomials&) = delete;
  virtual ~TCapacityPolynomials() = default;

  // LoadFromStorage (TStored) reports a stored block shorter than 480 bytes in AStorage's LoadErrors
  // and leaves the polynomials as they were.

  // Computes the rating cycle into CyclePoints (the actual conditions with the rating superheat and
  // subcooling), then evaluates the six polynomials at the cycle's Te and at the TcDew of its own
  // points, which the caller has computed. T_disc (°C) is the polynomial plus the excess of the actual
  // over the rating superheat, 0 without discharge-temperature polynomial. Every value is written;
  // false when Q or W is zero or the rating cycle could not be computed (RatingCycleValid tells which).
  bool EvaulatePoly(TCompressorCycle& ACycle, double& Q, double& W, double& Current, double& T_int, double& m_dot,
                    double& T_disc);
  // Whether the last EvaulatePoly could compute its rating cycle.
  bool RatingCycleValid() const { return FRatingCycleValid; }

  // Appends the EES procedure "CompPolyCalc" that reproduces the capacity and power polynomials with
  // their rating state. HR (heat recovery ratio) of 0 or less writes 1; IsCondUnit changes nothing.
  void GetEESCode(TStringList& AList, bool IsCondUnit, double HR, bool IncEtaIs) const;

  const std::string& Coefficient() const { return FCoefficient; }
  void SetCoefficient(const std::string& Value) { FCoefficient = Value; }
  const std::string& CoefGroup() const { return FCoefGroup; }
  void SetCoefGroup(const std::string& Value) { FCoefGroup = Value; }
  const std::string& CoefName() const { return FCoefName; }
  void SetCoefName(const std::string& Value) { FCoefName = Value; }
  const std::string& Drive() const { return FDrive; }
  void SetDrive(const std::string& Value) { FDrive = Value; }
  const std::string& Refrigerant() const { return FRefrigerant; }
  void SetRefrigerant(const std::string& Value) { FRefrigerant = Value; }
  // Hz
  double Frequency() const { return FFrequency; }
  void SetFrequency(double Value) { FFrequency = Value; }
  const std::string& Norm() const { return FNorm; }
  void SetNorm(const std::string& Value) { FNorm = Value; }
  // rpm
  double Speed() const { return FSpeed; }
  void SetSpeed(double Value) { FSpeed = Value; }
  // rad/s
  double SpeedSI() const;
  bool Asercom() const { return FAsercom; }
  void SetAsercom(bool Value) { FAsercom = Value; }
  // Rating suction gas temperature, °C; applies when DTshSpecified is false.
  double TSucC() const { return FTSucC; }
  void SetTSucC(double Value) { FTSucC = Value; }
  // Rating superheat, K; applies when DTshSpecified is true.
  double DTsh() const { return FDTsh; }
  void SetDTsh(double Value) { FDTsh = Value; }
  // Rating liquid subcooling, K.
  double DTsc() const { return FDTsc; }
  void SetDTsc(double Value) { FDTsc = Value; }
  bool DTshSpecified() const { return FDTshSpecified; }
  void SetDTshSpecified(bool Value) { FDTshSpecified = Value; }
  const TPolynomials& Polynomials() const { return FPolynomials; }
  TPolynomials& Polynomials() { return FPolynomials; }
  void SetPolynomials(const TPolynomials& Value) { FPolynomials = Value; }
  // Relative capacity of the set as stored with it.
  double Capacity() const { return FCapacity; }
  void SetCapacity(double Value) { FCapacity = Value; }
  double Sound1() const { return FSound1; }
  void SetSound1(double Value) { FSound1 = Value; }
  double Sound2() const { return FSound2; }
  void SetSound2(double Value) { FSound2 = Value; }
  double TLiq() const { return FTLiq; }
  void SetTLiq(double Value) { FTLiq = Value; }
  double TAmb() const { return FTAmb; }
  void SetTAmb(double Value) { FTAmb = Value; }
  // The rating cycle of the last evaluation.
  const TCompressorCyclePoints& CyclePoints() const { return FCyclePoints.Get(); }
  // Capacity steps refer to sets by the catalogue's sequence number.
  int SequenceNumber() const { return FSequenceNumber; }
  void SetSequenceNumber(int Value) { FSequenceNumber = Value; }
  const std::string& Version() const { return FVersion; }
  void SetVersion(const std::string& Value) { FVersion = Value; }
  // Weight of the suction-density correction of the capacity; stored as "FV".
  double VolumetricFactor() const { return FVolumetricFactor; }
  void SetVolumetricFactor(double Value) { FVolumetricFactor = Value; }

private:
  std::string FCoefficient;
  std::string FCoefGroup;
  std::string FCoefName;
  std::string FDrive;
  std::string FRefrigerant;
  double FFrequency = 0;
  std::string FNorm;
  double FSpeed = 0;
  bool FAsercom = false;
  double FTSucC = 0;
  double FDTsh = 0;
  double FDTsc = 0;
  bool FDTshSpecified = false;
  TPolynomials FPolynomials;
  double FCapacity = 0;
  double FSound1 = 0;
  double FSound2 = 0;
  double FTLiq = 0;
  double FTAmb = 0;
  // Made by the first evaluation: most of a catalogue's sets are never evaluated.
  TMadeOnUse<TCompressorCyclePoints> FCyclePoints;
  bool FRatingCycleValid = false;
  int FSequenceNumber = 0;
  std::string FVersion;
  double FVolumetricFactor = 1;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h); the polynomials are stored as one block before them.
  // Every field except SequenceNumber and CyclePoints.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCapacityPolynomials>;
extern template class TStored<TCapacityPolynomials>;

// Owns its sets.
class TCapacityPolynomialsList
{
public:
  TCapacityPolynomialsList() = default;
  TCapacityPolynomialsList(const TCapacityPolynomialsList&) = delete;
  TCapacityPolynomialsList& operator=(const TCapacityPolynomialsList&) = delete;
  virtual ~TCapacityPolynomialsList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TCapacityPolynomials& Items(int Index) const;
  int Add(std::unique_ptr<TCapacityPolynomials> AItem);
  void Clear() { FItems.clear(); }

  // "Count", then each set under the prefix Key + "Poly_" + index. Loading stops at the first set not
  // stored, whatever the count says.
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  // The Coefficient texts as a comma text.
  std::string CommaText() const;
  // The set whose Capacity equals ACap, else the nearest one closer than 200 (the higher index on a
  // tie), else 0; -1 for an empty list, which has no index at all.
  int IndexOfCapacity(double ACap) const;
  // The first set with that sequence number, -1 when none.
  int IndexOfCoeff(int ASequenceNumber) const;

private:
  std::vector<std::unique_ptr<TCapacityPolynomials>> FItems;
};

}  // namespace trellisor
