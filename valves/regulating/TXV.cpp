/*
 * Rates an expansion valve by carrying the wanted capacity into the valve's standard refrigerant,
 * comparing it there with the catalogue equation, and carrying the available capacity back. In a
 * system run CalculationStart collects the conditions, CalculationInit derives the standard states
 * and CalcCap works out the load; CalculateCapacity takes the same path with conditions given as
 * arguments. The steps hand their values on through TXVCalc() and the line state in Calc(), so
 * CalcCap needs PrepareStandardConditions to have run.
 */
#include "platform/Error.h"
#include "valves/regulating/TXV.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace trellisor {

namespace {

constexpr double Kelvin = 273.15;

// A property the library could not give ends the conversion.
double Known(double Value)
{
  if (!IsValueSet(Value) || !std::isfinite(Value))
    throw EInvalidOp();
  return Value;
}

// The condensing pressure (Pa) that the temperature TcK means for the reference.
double CondensingPressure(TRefrigWrapper& W, double TcK, TSaturatedTemperatureReference TcRef)
{
  switch (TcRef) {
    case tcrDew: return Known(W.PDewT(TcK));
    // The mid reference averages the two pressures at one temperature: 10 bar dew and 12 bar
    // bubble give 11 bar.
    case tcrMid: return (Known(W.PDewT(TcK)) + Known(W.PBubT(TcK))) / 2;
    case tcrBub: break;
  }
  return Known(W.PBubT(TcK));
}

// A wrapper of the shared list for the conversion, given back however the conversion ends.
class TBorrowedWrapper
{
public:
  explicit TBorrowedWrapper(const std::string& RNumber) : FWrapper(GetRefrigWrapperList().CreateRefrigerantWrapper())
  {
    // A destructor does not run for an object whose constructor throws, so a refused refrigerant
    // must give the wrapper back here.
    try {
      FWrapper->SetRNumber(RNumber);
    } catch (...) {
      GetRefrigWrapperList().Delete(FWrapper->RefID());
      throw;
    }
  }
  ~TBorrowedWrapper() { GetRefrigWrapperList().Delete(FWrapper->RefID()); }
  // A copy would give the same wrapper back twice.
  TBorrowedWrapper(const TBorrowedWrapper&) = delete;
  TBorrowedWrapper& operator=(const TBorrowedWrapper&) = delete;
  TRefrigWrapper& operator*() const { return *FWrapper; }

private:
  TRefrigWrapper* FWrapper;
};

// The orifice size as a number; -1 for a text that is none.
double OrificeNumber(const std::string& Text)
{
  double value = 0;
  return TryStrToFloat(Text, value, TFormatSettings{}) ? value : -1;
}

}  // namespace

// ---- data --------------------------------------------------------------------------------------

std::string TTXV::GetDisplayProductID() const { return FSubTypeID + " - " + FOrificeSize; }

std::unique_ptr<TTXV> TTXV::Create() { return std::make_unique<TTXV>(); }

template <class V>
void TTXV::Fields(V&& Field)
{
  Field("SubTypeID", &TTXV::FSubTypeID, "");
  Field("OrificeSize", &TTXV::FOrificeSize, "");
  Field("Range", &TTXV::FRange, "");
  Field("OrificeType", &TTXV::FOrificeType, "");
  Field("BalancedPort", &TTXV::FBalancedPort, "");
  Field("BiflowOption", &TTXV::FBiflowOption, "");
  Field("StdRefrigerant", &TTXV::FStdRefrigerant, "");
  Field("Coeff", &TTXV::FCoeff, 0.0);
  Field("EqnType", &TTXV::FEqnType, 0);
  Field("NominalSubCooling", &TTXV::FNominalSubCooling, 0.0);
  Field("OpeningSuperheat", &TTXV::FOpeningSuperheat, 0.0);
}

template class TStored<TTXV, TExpansionValve>;

int TTXV::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  if (const auto* right = dynamic_cast<const TTXV*>(&Right)) {
    // Equal sizes, and two texts that are both no number (-1 each), leave the decision to the base
    // class.
    const double own = OrificeNumber(FOrificeSize);
    const double other = OrificeNumber(right->FOrificeSize);
    if (own < other)
      return -1;
    if (own > other)
      return 1;
  }
  return TExpansionValve::Compare(Right, AAscending);
}

// ---- calculation -------------------------------------------------------------------------------

void TTXV::CalculationStart(TSystemReadings* RefSystem, TLineType ALineType)
{
  TExpansionValve::CalculationStart(RefSystem, ALineType);
  if (!RefSystem)
    return;
  const TOperatingConditions& opCond = RefSystem->OpCond();
  const TEvaporatorOpCond& evap = opCond.EvapOpCond();
  const TCondenserOpCond& cond = opCond.CondOpCond();
  TTXVCalc& C = TXVCalc();
  FQe_wanted = RefSystem->Qe();
  C.FTe = evap.Te() - Kelvin;
  C.FTc = cond.Tc() - Kelvin;
  C.FDT_sc = cond.DT_sc_cond() + cond.DT_sc_liq();
  C.FPe_cust = evap.Pe() / 1e5;
  C.FPc_cust = cond.Pc() / 1e5;
  if (opCond.SystemType() == stTranscritical)
    throw ETrellisorError("Transcritical systems not preparred for TXV");
  C.FH1Dew_cust = RefSystem->GetH(9);
  C.FTcReference = cond.TcReference();
}

void TTXV::CalculationInit()
{
  // The arguments are passed by value, so the stored conditions stay as they are while
  // PrepareStandardConditions limits its own copy of the subcooling.
  const TTXVCalc& C = TXVCalc();
  PrepareStandardConditions(C.FTcReference, C.FH1Dew_cust, C.FPc_cust, C.FPe_cust, C.FDT_sc, C.FTc);
}

void TTXV::PrepareStandardConditions(TSaturatedTemperatureReference TcRef, double H1Dew, double Pc, double Pe,
                                     double ADT_sc, double ATc)
{
  LimitMinDT(ADT_sc);
  TTXVCalc& C = TXVCalc();
  // Losses outside the valve; an outlet below the evaporating pressure or an inlet above the
  // condensing pressure loses nothing.
  const double dPout = std::max(Calc().FP[2] - Pe, 0.0);
  // With Pc 15 bar and 14.5 bar at the inlet, 0.5 bar is lost before the valve; with 4.2 bar at
  // the outlet and Pe 4 bar, 0.2 bar after it. A standard pressure difference of 12 bar then
  // leaves 11.3 bar over the valve.
  const double dPin = std::max(Pc - Calc().FP[1], 0.0);
  C.FdP_cust_cust_incDP = Calc().FP[1] - Calc().FP[2];
  C.FdH_cust_cust = H1Dew - Calc().FH[1];
  C.Frho_cust_cust = Calc().FRho[1];

  const TBorrowedWrapper standard(FStdRefrigerant);
  TRefrigWrapper& w = *standard;
  const double teK = C.FTe + Kelvin;
  const double tcK = ATc + Kelvin;
  const double peStd = Known(w.PDewT(teK));
  const double pcStd = CondensingPressure(w, tcK, TcRef);
  // The subcooling counts from the bubble point. With a dew or mid reference tcK is not the bubble
  // temperature, so it is found back from the pressure.
  const double tBub = TcRef == tcrBub ? tcK : Known(w.TBubP(pcStd));
  C.FdP_std_cust = (pcStd - peStd) / 1e5;
  C.FdP_std_cust_incDP = C.FdP_std_cust - dPout - dPin;

  const double hDew = Known(w.HDewT(teK));
  // The subcooled liquid is taken as saturated liquid at its own temperature: a bubble point of
  // 313.15 K and 5 K of subcooling read the volume and enthalpy at 308.15 K. The density is the
  // reciprocal of the volume.
  const double t1 = tBub - ADT_sc;
  C.Frho_std_cust = 1 / Known(w.VBubT(t1));
  C.FdH_std_cust = hDew - Known(w.HBubT(t1));
  // The same liquid state at the subcooling the catalogue capacity is based on, needed for the
  // subcooling factor.
  const double t2 = tBub - FNominalSubCooling;
  C.Frho_std_nom = 1 / Known(w.VBubT(t2));
  C.FdH_std_nom = hDew - Known(w.HBubT(t2));
}

double TTXV::NominalCapacity(double x, double y) const
{
  const TTXVCoeffArray& c = FCoeff;
  // Form 1 is a full cubic in x and y. Form 2 is a quotient with the even coefficients above and
  // the odd ones below, and alone uses c10. Every other number, 0 included, takes the third form.
  switch (FEqnType) {
    case 1:
      return c[0] + c[1] * x + c[2] * y + c[3] * x * x + c[4] * y * y + c[5] * x * y + c[6] * x * x * x +
             c[7] * y * y * y + c[8] * x * y * y + c[9] * x * x * y;
    case 2:
      return CheckedDivide(c[0] + c[2] * x + c[4] * y + c[6] * x * x + c[8] * y * y + c[10] * x * y,
                           1 + c[1] * x + c[3] * y + c[5] * x * x + c[7] * y * y + c[9] * x * y);
    default:
      return CheckedDivide(c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x + c[4] * y + c[5] * y * y,
                           1 + c[6] * x + c[7] * y + c[8] * y * y + c[9] * y * y * y);
  }
}

void TTXV::CalcTXVCapacities()
{
  TTXVCalc& C = TXVCalc();
  C.FQe_cust_cust = FQe_wanted;
  // The capacity a valve passes goes with sqrt(rho dP) dH in either refrigerant.
  const double stdTerm = CheckedSqrt(C.Frho_std_cust * C.FdP_std_cust_incDP) * C.FdH_std_cust;
  const double custTerm = CheckedSqrt(C.Frho_cust_cust * C.FdP_cust_cust_incDP) * C.FdH_cust_cust;
  // If stdTerm is 1.25 times custTerm, 10000 wanted becomes 12500 in the standard refrigerant;
  // line by line the way back below divides by the same 1.25.
  C.FQe_std_cust = C.FQe_cust_cust * CheckedDivide(stdTerm, custTerm);

  // Written as a negation so that a value that is not a number is refused too.
  if (!(C.FdP_std_cust > 0))
    throw EInvalidOp();  // the logarithm of the equation's pressure difference
  C.FQe_txv_std_nom = 1000 * NominalCapacity(std::log(C.FdP_std_cust), C.FTe);
  C.FFac_subcooling =
    CheckedSqrt(CheckedDivide(C.Frho_std_cust, C.Frho_std_nom)) * CheckedDivide(C.FdH_std_cust, C.FdH_std_nom);
  // The equation knows only the full pressure difference; if losses bring 12 bar down to 9.72 bar,
  // the factor is the root of 0.81, or 0.9.
  C.FFac_pressuredrop = CheckedSqrt(CheckedDivide(C.FdP_std_cust_incDP, C.FdP_std_cust));
  C.FQe_txv_std_cust = C.FFac_subcooling * C.FFac_pressuredrop * C.FQe_txv_std_nom;
  C.FQe_txv_cust_cust = C.FQe_txv_std_cust * CheckedDivide(custTerm, stdTerm);
}

void TTXV::CalcCap(bool /*CapAsMassFlow*/)
{
  ClearWarnings();
  CalcTXVCapacities();
  TTXVCalc& C = TXVCalc();
  // Load taken in the standard refrigerant: 12500 wanted of 15000 available is 83.3 %, the same as
  // 10000 of 12000 after conversion back.
  SetCapacityPct(IsZero(C.FQe_txv_std_cust) ? 0 : 100 * C.FQe_std_cust / C.FQe_txv_std_cust);
  ValveCalc().FMaxCapacity = C.FQe_txv_cust_cust;
  // The minimum is a share of the maximum just stored, so it has to follow it; both are in place
  // before CheckCapacity runs.
  SetMinCapacity(ValveCalc().FMaxCapacity * MinCapacityPct() / 100);
  CheckCapacity();
}

void TTXV::CalculateCapacity(TRefrigWrapper& ARefrig, double QeWanted, double ATe, double ATc, double ADT_sc,
                             double Rho_1, double P_1, double H_1, double P_2, TSaturatedTemperatureReference TcRef)
{
  ClearWarnings();
  FQe_wanted = QeWanted;
  // The inlet (index 1), the outlet pressure (index 2) and Te are read from the state by
  // PrepareStandardConditions, so they must be set before that call; the other conditions go as
  // arguments.
  TXVCalc().FTe = ATe;
  Calc().FRho[1] = Rho_1;
  Calc().FP[1] = P_1;
  Calc().FH[1] = H_1;
  Calc().FP[2] = P_2;
  const double teK = ATe + Kelvin;
  const double pe = Known(ARefrig.PDewT(teK));
  const double pc = CondensingPressure(ARefrig, ATc + Kelvin, TcRef);
  PrepareStandardConditions(TcRef, Known(ARefrig.HDewT(teK)), pc / 1e5, pe / 1e5, ADT_sc, ATc);
  CalcCap(false);
  // Throttling keeps the enthalpy, so the outlet density follows from the outlet pressure, turned
  // into Pa, and the inlet enthalpy.
  Calc().FRho[2] = ARefrig.RhoPH(Calc().FP[2] * 1e5, Calc().FH[1]);
  Calc().FH[2] = Calc().FH[1];
}

}  // namespace trellisor
