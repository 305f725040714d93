/*
 * Evaluates compressor performance from polynomials in Te and Tc, stores them, and writes them out
 * as EES procedure text. EvaulatePoly takes both temperatures from the given cycle, converts them
 * to degrees Celsius and passes them to PolyValue, while the rating superheat and subcooling go
 * into a separate rating cycle. Fields drives storing and copying of one set, with the
 * coefficients packed into a single byte block. The list class keeps the sets in order, saves them
 * under numbered keys and finds them by capacity or sequence number.
 */
#include "compressors/performance/CapacityPolynomials.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"

#include <bit>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace trellisor {

namespace {

// The six polynomials in their stored order.
std::array<TPolyCoefficients*, 6> Blocks(TPolynomials& P)
{
  // This order is the byte layout of the stored block. The const overload serves writing and this
  // one reading, so both must list the same order or stored values land in the wrong polynomial.
  return {&P.Current, &P.T_int, &P.m_dot, &P.W, &P.Q, &P.T_disc};
}
std::array<const TPolyCoefficients*, 6> Blocks(const TPolynomials& P)
{
  return {&P.Current, &P.T_int, &P.m_dot, &P.W, &P.Q, &P.T_disc};
}

// C_1 here is index 0 in the array, and the terms must stay in step with PolyValue so that the
// exported procedure gives the same results.
const char* const PolyFormula =
  " = (C_1 + C_2*Te + C_3*Tc + C_4*Te^2 + C_5*Te*Tc + C_6*Tc^2 + C_7*Te^3 + C_8*Tc*Te^2 + C_9*Te*Tc^2 + "
  "C_10*Tc^3)";

void AddCoefficientLines(TStringList& AList, const TPolyCoefficients& C)
{
  // Two coefficients go on each line: N = 1, 3, 5, 7, 9 covers C_1 to C_10, with C[N - 1] and C[N]
  // correcting for the zero-based index.
  for (int N = 1; N <= 9; N += 2) {
    AList.Add("C_" + IntToStr(N) + " = " + FloatToStrF(C[N - 1], ffFixed, 15, 10) + ";  C_" + IntToStr(N + 1) + " = " +
              FloatToStrF(C[N], ffFixed, 15, 10));
  }
}

}  // namespace

// Groups the pure Te terms, the pure Tc terms and the mixed terms in nested form, which avoids
// computing powers. With only C[1] = 2 and C[4] = 0.5 set, Te = -10 and Tc = 40 give -20 from the
// first group and -200 from the mixed one, so -220.
double PolyValue(const TPolyCoefficients& C, double Te, double Tc)
{
  const double TeGroup = ((C[6] * Te + C[3]) * Te + C[1]) * Te;
  const double TcGroup = ((C[9] * Tc + C[5]) * Tc + C[2]) * Tc;
  const double MixedGroup = (C[7] * Te + C[4] + C[8] * Tc) * Te * Tc;
  return C[0] + TeGroup + TcGroup + MixedGroup;
}

// One value beyond the tolerance is enough. A NaN fails the comparison and so does not count as a
// coefficient.
bool HasCoefficients(const TPolyCoefficients& C)
{
  for (double Value : C)
    if (std::fabs(Value) > ZeroTolerance)
      return true;
  return false;
}

std::vector<std::uint8_t> PolynomialsToBytes(const TPolynomials& APolynomials)
{
  std::vector<std::uint8_t> Bytes;
  Bytes.reserve(PolynomialsByteSize);
  for (const TPolyCoefficients* Block : Blocks(APolynomials))
    for (double Value : *Block) {
      // Shifting the bit pattern out from the low end writes the least significant byte first
      // whatever the byte order of the machine.
      const auto Bits = std::bit_cast<std::uint64_t>(Value);
      for (int Shift = 0; Shift < 64; Shift += 8)
        Bytes.push_back(static_cast<std::uint8_t>(Bits >> Shift));
    }
  return Bytes;
}

bool PolynomialsFromBytes(std::span<const std::uint8_t> ABytes, TPolynomials& APolynomials)
{
  // The size is checked before anything is written, so a short block leaves APolynomials
  // unchanged. Bytes beyond the expected size are ignored.
  if (ABytes.size() < PolynomialsByteSize)
    return false;
  std::size_t Pos = 0;
  for (TPolyCoefficients* Block : Blocks(APolynomials))
    for (double& Value : *Block) {
      std::uint64_t Bits = 0;
      // The cast has to come before the shift: an uint8_t would be promoted to int, which is too
      // narrow for shifts up to 56.
      for (int Shift = 0; Shift < 64; Shift += 8)
        Bits |= static_cast<std::uint64_t>(ABytes[Pos++]) << Shift;
      Value = std::bit_cast<double>(Bits);
    }
  return true;
}

// ---- TCapacityPolynomials -----------------------------------------------------------------------

double TCapacityPolynomials::SpeedSI() const { return FSpeed / 60 * 2 * std::numbers::pi; }

// In stored order; the sequence number and the rating cycle are neither stored nor copied.
template <class V>
void TCapacityPolynomials::Fields(V&& Field)
{
  // The six polynomials as one binary block, ahead of the fields.
  Field("poly",
        TCustomField{
          [](const TCapacityPolynomials& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
            S.WriteBinaryStream(Sec, Id, PolynomialsToBytes(C.FPolynomials), itBinary);
          },
          [](TCapacityPolynomials& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
            // A missing entry keeps the present polynomials without an error, whereas a block that
            // is too short keeps them and adds a load error.
            if (!S.ValueExists(Sec, Id))
              return;
            std::vector<std::uint8_t> Bytes;
            S.ReadBinaryStream(Sec, Id, Bytes);
            if (!PolynomialsFromBytes(Bytes, C.FPolynomials))
              S.LoadErrors().Add("Capacity polynomials \"" + Id + "\" in section \"" + Sec + "\" hold " +
                                 IntToStr(static_cast<std::int64_t>(Bytes.size())) + " bytes, " +
                                 IntToStr(PolynomialsByteSize) + " expected");
          },
          [](TCapacityPolynomials& C, const TCapacityPolynomials& Source) { C.FPolynomials = Source.FPolynomials; }});
  Field("Coefficient", &TCapacityPolynomials::FCoefficient, "");
  Field("CoefGroup", &TCapacityPolynomials::FCoefGroup, "");
  Field("CoefName", &TCapacityPolynomials::FCoefName, "");
  Field("Drive", &TCapacityPolynomials::FDrive, "");
  Field("Refrigerant", &TCapacityPolynomials::FRefrigerant, "");
  Field("Frequency", &TCapacityPolynomials::FFrequency, 0.0);
  Field("Norm", &TCapacityPolynomials::FNorm, "");
  Field("Speed", &TCapacityPolynomials::FSpeed, 0.0);
  Field("Asercom", &TCapacityPolynomials::FAsercom, false);
  Field("TSucC", &TCapacityPolynomials::FTSucC, 0.0);
  Field("DTsh", &TCapacityPolynomials::FDTsh, 0.0);
  Field("DTsc", &TCapacityPolynomials::FDTsc, 0.0);
  Field("DTshSpecified", &TCapacityPolynomials::FDTshSpecified, true);
  Field("Version", &TCapacityPolynomials::FVersion, "");
  Field("Sound1", &TCapacityPolynomials::FSound1, 0.0);
  Field("Sound2", &TCapacityPolynomials::FSound2, 0.0);
  Field("TLiq", &TCapacityPolynomials::FTLiq, 0.0);
  Field("TAmb", &TCapacityPolynomials::FTAmb, 0.0);
  Field("Capacity", &TCapacityPolynomials::FCapacity, 0.0);
  Field("FV", &TCapacityPolynomials::FVolumetricFactor, 1.0);
}

// Fields is a template defined in this source file, so the bases that use it are instantiated
// here, after its definition.
template class TCopied<TCapacityPolynomials>;
template class TStored<TCapacityPolynomials>;

// Fills the six outputs from the polynomials and returns whether they can be used. The outputs are
// written even when the result is false, so the caller must test it first.
bool TCapacityPolynomials::EvaulatePoly(TCompressorCycle& ACycle, double& Q, double& W, double& Current, double& T_int,
                                        double& m_dot, double& T_disc)
{
  TOperatingConditions& OpCond = ACycle.OperatingConditions();
  const double Te = OpCond.EvapOpCond().Te() - 273.15;
  // Without a specified superheat it follows from the fixed suction temperature: FTSucC = 20 and
  // Te = -10 give 30 K. Both differences pass through LimitMinDT before the rating cycle uses
  // them.
  double DTshRating = FDTshSpecified ? FDTsh : FTSucC - Te;
  double DTscRating = FDTsc;
  LimitMinDT(DTshRating);
  LimitMinDT(DTscRating);
  // The rating points go into this object's FCyclePoints; Tc below is read from the points of
  // ACycle instead.
  FRatingCycleValid = CalcCyclePoints(FCyclePoints.Use(), OpCond, ACycle.ForceMeanUpdate(), DTshRating, DTscRating);

  const double Tc = ACycle.CyclePoints().TcDew - 273.15;
  Q = PolyValue(FPolynomials.Q, Te, Tc);
  W = PolyValue(FPolynomials.W, Te, Tc);
  Current = PolyValue(FPolynomials.Current, Te, Tc);
  T_int = PolyValue(FPolynomials.T_int, Te, Tc);
  m_dot = PolyValue(FPolynomials.m_dot, Te, Tc);
  if (HasCoefficients(FPolynomials.T_disc)) {
    const TEvaporatorOpCond& Evap = OpCond.EvapOpCond();
    const double DTshActual =
      OpCond.CompOpCond().FixedRGT() ? OpCond.CompOpCond().RGT() - Evap.Te() : Evap.DT_sh_evap() + Evap.DT_sh_suc();
    // The polynomial holds at the rating superheat, so the discharge temperature is shifted by the
    // difference to the actual one: 18 K actual against 10 K rated adds 8 K.
    T_disc = PolyValue(FPolynomials.T_disc, Te, Tc) + (DTshActual - DTshRating);
  } else {
    T_disc = 0;
  }
  // Only W and Q decide on validity besides the rating cycle. The test looks at the magnitude, so
  // the sign does not matter.
  const auto NonZero = [](double X) { return std::isfinite(X) && std::fabs(X) > ZeroTolerance; };
  return FRatingCycleValid && NonZero(W) && NonZero(Q);
}

// Appends the procedure to AList, keeping lines already there. With IncEtaIs the header names
// three more outputs, and the matching block near the end must assign them.
void TCapacityPolynomials::GetEESCode(TStringList& AList, bool IsCondUnit, double HR, bool IncEtaIs) const
{
  if (IncEtaIs)
    AList.Add("procedure CompPolyCalc(Te,Tc:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,H_disc_is_poly,"
              "H_suc_poly,HR_poly)");
  else
    AList.Add("procedure CompPolyCalc(Te,Tc:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,HR_poly)");
  AList.Add("{Calculation of cooling capacity and power consumption of compressor according to EN12900/ARI540}");
  // Marks where the body begins, so that the closing loop indents neither the header nor lines
  // that were in AList before.
  const int BodyStart = AList.Count();

  AList.Add("{Coefficients for cooling capacity:}");
  AddCoefficientLines(AList, FPolynomials.Q);
  AList.Add(std::string("Qe_poly") + PolyFormula);
  AList.Add("");
  AList.Add("{Coefficients for power consumption:}");
  AddCoefficientLines(AList, FPolynomials.W);
  AList.Add(std::string("W_poly") + PolyFormula);
  AList.Add("");

  AList.Add("Ref$    = '" + FRefrigerant + "'");
  AList.Add("{Suction condition where polynomials are defined:}");
  if (!FDTshSpecified)
    AList.Add("T_suc   = " + FloatToStr(FTSucC));
  else if (FDTsh >= 0.01)
    AList.Add("T_suc   = Te + " + FloatToStr(FDTsh));
  else
    AList.Add("T_suc   = Te + 0.01");
  AList.Add("{Subcooling condition where polynomials are defined:}");
  AList.Add(FDTsc >= 0.01 ? "DT_sc   = " + FloatToStr(FDTsc) : std::string("DT_sc   = 0.01"));
  AList.Add("{Heat recovery ratio (if HR_poly = 1 then no heat loss from compressor)}");
  // Zero or a negative HR is written as 1, meaning no heat loss.
  AList.Add("HR_poly = " + FloatToStr(HR > 0 ? HR : 1));
  AList.Add("");

  AList.Add("Pe              = Pressure(Ref$,T=Te,x=1)");
  AList.Add("Pc              = Pressure(Ref$,T=Tc,x=1)");
  // Pc comes from the dew point (x=1), but subcooling counts from the bubble point (x=0). The two
  // temperatures differ for mixtures with glide.
  AList.Add("TcBub           = Temperature(Ref$,P=Pc,x=0)");
  AList.Add("T_liq           = TcBub-DT_sc");
  AList.Add("D_suc_poly      = Density(Ref$,T=T_suc,P=Pe)");
  AList.Add("H_evap_out_poly = Enthalpy(Ref$,T=T_suc,P=Pe)");
  AList.Add("H_liq_poly      = Enthalpy(Ref$,T=T_liq,P=Pc)");
  if (IncEtaIs) {
    AList.Add("S_suc_poly      = Entropy(Ref$,T=T_suc,P=Pe)");
    AList.Add("H_suc_poly      = Enthalpy(Ref$,T=T_suc,P=Pe)");
    AList.Add("H_disc_is_poly  = Enthalpy(Ref$,S=S_suc_poly,P=Pc)");
  }

  for (int I = BodyStart; I < AList.Count(); ++I)
    AList.SetStrings(I, "  " + AList[I]);
  AList.Add("end");
}

// ---- TCapacityPolynomialsList -------------------------------------------------------------------

TCapacityPolynomials& TCapacityPolynomialsList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Capacity polynomials list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// Takes ownership and returns the index of the new item, which is the last one.
int TCapacityPolynomialsList::Add(std::unique_ptr<TCapacityPolynomials> AItem)
{
  FItems.push_back(std::move(AItem));
  return Count() - 1;
}

void TCapacityPolynomialsList::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                             const std::string& Key) const
{
  // The keys share the prefix: with Key "A", two sets give "ACount", "APoly_0..." and
  // "APoly_1...". LoadFromStorage builds the same names.
  AStorage.WriteInteger(Section, Key + "Count", Count());
  for (int I = 0; I < Count(); ++I)
    FItems[I]->SaveToStorage(AStorage, Section, Key + "Poly_" + IntToStr(I));
}

void TCapacityPolynomialsList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                               const std::string& Key)
{
  // Loading replaces the present items rather than appending to them.
  Clear();
  const int N = AStorage.ReadListCount(Section, Key + "Count");
  for (int I = 0; I < N; ++I) {
    // A count beyond the stored sets is corrupt: every stored set has its coefficient name.
    if (!AStorage.ValueExists(Section, Key + "Poly_" + IntToStr(I) + "Coefficient"))
      break;
    auto Item = std::make_unique<TCapacityPolynomials>();
    Item->LoadFromStorage(AStorage, Section, Key + "Poly_" + IntToStr(I));
    Add(std::move(Item));
  }
}

std::string TCapacityPolynomialsList::CommaText() const
{
  TStringList Texts;
  for (const auto& Item : FItems)
    Texts.Add(Item->Coefficient());
  return Texts.CommaText();
}

// Returns an exact match at once, otherwise the nearest capacity, and -1 for an empty list. The
// search runs from the end and needs a strictly smaller distance, so the higher index wins a tie:
// capacities 50, 70, 100 and a request for 60 give index 1. If no capacity is closer than 200, the
// result is 0.
int TCapacityPolynomialsList::IndexOfCapacity(double ACap) const
{
  if (FItems.empty())
    return -1;
  int Best = 0;
  double BestDistance = 200;
  for (int I = Count() - 1; I >= 0; --I) {
    const double Cap = FItems[I]->Capacity();
    if (SameValue(Cap, ACap))
      return I;
    const double Distance = std::fabs(Cap - ACap);
    if (Distance < BestDistance) {
      BestDistance = Distance;
      Best = I;
    }
  }
  return Best;
}

// Translates a sequence number into a list position; the first match wins and -1 means none.
int TCapacityPolynomialsList::IndexOfCoeff(int ASequenceNumber) const
{
  for (int I = 0; I < Count(); ++I)
    if (FItems[I]->SequenceNumber() == ASequenceNumber)
      return I;
  return -1;
}

}  // namespace trellisor
