/*
 * Turns one capacity step's polynomial values into heat flows, power, mass flow and discharge
 * temperature at the actual cycle, and prepares and runs a compressor's list of steps. A plain or
 * liquid-injection step scales the polynomial capacity by suction density and enthalpy difference.
 * An economizer step first rebuilds the rating balance, then searches for the injection flow at
 * which pressure law and heat balance agree, and derives its results and finally its state points
 * from that solution. The stages hand values on through FEcoSearch and FCapResult, so their order
 * matters. In a list, UpdateCapacitySteps comes before calculation, because it sorts the steps and
 * gives them the speed and frequency that the results carry.
 */
#include "compressors/performance/CapacityStep.h"

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorCycle.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/RootFinders.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace trellisor {

namespace {

// The polynomials give temperatures in °C, while the refrigerant calls and step results here work
// in K.
constexpr double KelvinOffset = 273.15;
// Isentropic efficiency assumed where the step's own cannot be formed.
constexpr double FallbackEtaIs = 0.5;
// Search for the economizer's injection flow.
constexpr int EcoMaxIterations = 50;
constexpr double EcoResidualTolerance = 1e-6;
// The search runs from 0 to this multiple of the rating injection flow: a rating flow of 0.02 kg/s
// gives an upper bound of 0.2 kg/s.
constexpr double EcoUpperBoundFactor = 10;

bool Found(double Value) { return std::isfinite(Value) && IsValueSet(Value); }

// A vanishing denominator gives 0 instead of an infinity, and callers rely on that: a rating
// injection flow of 0 fails the "> 0" test in CalcEconomizerStep, and an efficiency of 0 selects
// the fallback in CalcMainStep.
double Quotient(double Numerator, double Denominator) { return IsZero(Denominator) ? 0 : Numerator / Denominator; }

}  // namespace

// ---- TCapacityStep --------------------------------------------------------------------------------

TCapacityStep::TCapacityStep() = default;

TCapacityStep::~TCapacityStep() = default;

// The iteration values and the cycle of a running iteration are not copied.
template <class V>
void TCapacityStep::Fields(V&& Field)
{
  // A new member has to be added here to reach the copies. FEcoSearch stays out because it holds
  // an unowned pointer to the caller's cycle.
  Field(NotStored, &TCapacityStep::FCapResult);
  Field(NotStored, &TCapacityStep::FCoeffLimit);
  Field(NotStored, &TCapacityStep::FStepKind);
  Field(NotStored, &TCapacityStep::FSpeed);
  Field(NotStored, &TCapacityStep::FFrequency);
  Field(NotStored, &TCapacityStep::FCapacity);
  Field(NotStored, &TCapacityStep::FHeatingPoly);
  Field(NotStored, &TCapacityStep::FEco_Inj_Coef);
  Field(NotStored, &TCapacityStep::FEcoConfig);
  Field(NotStored, &TCapacityStep::FEcoResults);
}

// Matches the extern template declaration in the header; it stands after Fields because the
// template's body is only visible in this file.
template class TCopied<TCapacityStep>;

// Liquid injection takes the plain path. CalcTDisc matters only to the economizer path, which in
// turn uses nothing of Options but EcoConfig.
void TCapacityStep::CalculateStep(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError,
                                  const TCapacityStepOptions& Options)
{
  NumError = false;
  if (FStepKind == cskEconomizer)
    CalcEconomizerStep(CompCycle, CalcTDisc, NumError, Options.EcoConfig);
  else
    CalcMainStep(CompCycle, NumError, Options);
}

// The part not recovered, 1 - HR, becomes the heat loss fraction fQ: an HR of 0.9 gives 0.1, and
// the default of 1 means that the compressor loses no heat.
double TCapacityStep::HeatRecoveryRatio() const
{
  const TCompressorEnvelope* Limit = FCoeffLimit.Limit();
  const double HR = Limit != nullptr ? Limit->HR() : 0;
  return IsZero(HR) ? 1 : HR;
}

// Has to run after the result's Init and before Res.Pc() is read, since both calculation paths
// take the condensing pressure from the result.
void TCapacityStep::SetOperatingPoint(TCompressorCycle& CompCycle)
{
  const TOperatingConditions& OpCond = CompCycle.OperatingConditions();
  TCapacityStepResult& Res = FCapResult.Use();
  Res.SetTe(OpCond.EvapOpCond().Te());
  Res.SetPe(OpCond.EvapOpCond().Pe());
  Res.SetTc(OpCond.CondOpCond().Tc());
  Res.SetPc(OpCond.CondOpCond().Pc());
  Res.SetTamb(OpCond.CondOpCond().Tamb());
  Res.SetTSuc(OpCond.CompOpCond().RGT());
}

bool TCapacityStep::ResultFinite()
{
  if (FCapResult.Get().ValuesFound())
    return true;
  FCapResult.Use().Init();
  return false;
}

void TCapacityStep::CalcMainStep(TCompressorCycle& CompCycle, bool& NumError, const TCapacityStepOptions& Options)
{
  TCapacityStepResult& Res = FCapResult.Use();
  // Cleared before anything can return early, so that no values of an earlier operating point
  // survive.
  Res.Init();
  TCapacityPolynomials* Coeff = FCoeffLimit.Coeff();
  if (Coeff == nullptr) {
    NumError = true;
    return;
  }
  const double HR = HeatRecoveryRatio();
  // A factor of 0 is treated as not given and applies the density correction in full.
  const double FV = IsZero(Coeff->VolumetricFactor()) ? 1 : Coeff->VolumetricFactor();

  double Q = 0, W = 0, Current = 0, T_int = 0, m_dot = 0, T_disc = 0;
  const bool OK = Coeff->EvaulatePoly(CompCycle, Q, W, Current, T_int, m_dot, T_disc);
  // A heating polynomial includes the recovered power, which is taken off to get the evaporator's
  // share: 12000 W heating, 3000 W power and an HR of 0.9 leave 9300 W.
  const double Qp = FHeatingPoly ? Q - HR * W : Q;
  Res.SetfQ(1 - HR);

  const TCompressorCyclePoints& Act = CompCycle.CyclePoints();
  const TCompressorCyclePoints& Rat = Coeff->CyclePoints();
  // Tested before OK because EvaulatePoly answers false in both cases: an uncomputable rating
  // cycle is an error, a zero capacity or power is not.
  if (!Coeff->RatingCycleValid() || IsZero(Rat.D_suc)) {
    NumError = true;
    return;
  }
  if (!OK)
    return;

  const double r = Act.D_suc / Rat.D_suc;
  // FV weights the deviation of the density ratio from 1: a ratio of 1.1 with FV 0.75 gives 1.075,
  // and with FV 1 the ratio itself.
  const double fD = (r - 1) * FV + 1;
  const double Dh = Act.H_evap_out - Act.H_liq;
  const double DhRating = Rat.H_evap_out - Rat.H_liq;
  if (IsZero(Dh) || IsZero(DhRating)) {
    NumError = true;
    Res.Init();
    return;
  }
  // The enthalpy ratio first: at the rating state itself it is exactly 1, and Qe exactly Qp.
  Res.SetQe(Qp * fD * (Dh / DhRating));

  // The optional correction scales power with the suction density and the isentropic enthalpy
  // rise: 3000 W with a density ratio of 1.1 and rises of 44 against 40 kJ/kg becomes 3630 W.
  double WComp = W;
  const double Rise = Act.H_disc_is - Act.H_suc;
  const double RiseRating = Rat.H_disc_is - Rat.H_suc;
  if (Options.CorrectPowerAndCurrent && !IsZero(Rise) && !IsZero(RiseRating))
    WComp = W * r * Rise / RiseRating;
  Res.SetW_comp(WComp);
  Res.SetH2_is(Rat.H_disc_is);
  SetOperatingPoint(CompCycle);

  // The polynomial mass flow belongs to the rating suction density and is scaled to the actual
  // one. Otherwise the flow follows from the corrected capacity: 9000 W over 150 kJ/kg is 0.06
  // kg/s.
  const double m = Options.UseMassFlowPolynomial ? m_dot * r : Res.Qe() / Dh;
  Res.Setm_comp(m);
  Res.SetQ_suc((Act.H_suc - Act.H_evap_out) * m);
  Res.SetQe_star(Res.Q_suc() + Res.Qe());
  Res.SetEtaIs(Quotient(Rise * m, WComp));
  Res.SetT_liq(Act.T_liq);
  Res.SetUseTDisc(HasCoefficients(Coeff->Polynomials().T_disc));

  // h2 is the discharge enthalpy if all the power stayed in the gas. A zero efficiency is turned
  // into a NaN on purpose, so that the finiteness test below catches it together with an overflow
  // and uses the fallback efficiency.
  double h2 = IsZero(Res.EtaIs()) ? std::numeric_limits<double>::quiet_NaN() : Act.H_suc + Rise / Res.EtaIs();
  if (!std::isfinite(h2))
    h2 = Act.H_suc + Rise / FallbackEtaIs;

  TRefrigWrapper& R = *CompCycle.OperatingConditions().Refrig();
  const double Pc = Res.Pc();
  double hDisc = 0;
  // The two branches solve the same relation in opposite directions. With a discharge polynomial
  // the temperature is given and fQ follows from it; without one, fQ is given and the temperature
  // follows. With H_suc 400, h2 460 and fQ 0.1, hDisc is 454 kJ/kg.
  if (Res.UseTDisc()) {
    Res.SetT_disc(T_disc + KelvinOffset);
    hDisc = R.HTP(Res.T_disc(), Pc);
    // A polynomial discharge temperature above the isentropic-efficiency estimate loses no heat.
    const double fQ = (h2 - hDisc) / (h2 - Act.H_suc);
    Res.SetfQ(fQ < 0 ? 0 : fQ);
  } else {
    hDisc = h2 - (h2 - Act.H_suc) * Res.fQ();
    double TDisc = 0;
    double VDisc = 0;
    R.TVHP(hDisc, Pc, TDisc, VDisc);
    Res.SetT_disc(TDisc);
  }
  Res.SetQ_comp((h2 - hDisc) * m);
  // Current is scaled in proportion to power. W is not zero here, since EvaulatePoly answers false
  // for zero power.
  Res.SetI_comp(Options.CorrectPowerAndCurrent ? Current * WComp / W : Current);
  Res.SetQ_liq((Act.H_cond_out - Act.H_liq) * m);
  // Counts from discharge down to the liquid state, so it equals Qc plus Q_liq; the economizer
  // path keeps the same relation.
  Res.SetQc_star((hDisc - Act.H_liq) * m);
  Res.SetQc((hDisc - Act.H_cond_out) * m);
  Res.UpdateCOP(0);
  Res.SetSpeed(FSpeed);
  Res.SetFrequency(FFrequency);
  // hDisc is tested on its own because the result holds only values derived from it.
  if (!Found(hDisc) || !ResultFinite()) {
    Res.Init();
    NumError = true;
  }
}

// Rebuilds the flows at the rating state from the polynomials for capacity, power and intermediate
// temperature. The injection flow fixes the slope of the pressure law, and the efficiency is
// carried over to the actual state.
bool TCapacityStep::CalcEcoPolynomials(TCompressorCycle& CompCycle, TEcoRating& Rating)
{
  TCapacityPolynomials& Coeff = *FCoeffLimit.Coeff();
  double T_int = 0;
  double m_dot = 0;
  // A zero capacity or power polynomial leaves the economizer without flows to balance.
  if (!Coeff.EvaulatePoly(CompCycle, Rating.Q, Rating.W, Rating.Current, T_int, m_dot, Rating.T_disc))
    return false;

  TRefrigWrapper& R = *CompCycle.OperatingConditions().Refrig();
  const TCompressorCyclePoints& Rat = Coeff.CyclePoints();
  const double T_int_K = T_int + KelvinOffset;
  Rating.P_int = R.PDewT(T_int_K);
  // The liquid leaves the economizer EcoDT above the bubble temperature at the intermediate
  // pressure; its enthalpy is taken on the bubble line at that temperature.
  const double h_eco = R.HBubT(R.TBubP(Rating.P_int) + EcoDT);
  Rating.m_evap_r = Quotient(Rating.Q, Rat.H_evap_out - h_eco);
  const double T_inj = T_int_K + EcoDT;
  const double h_inj = R.HTP(T_inj, Rating.P_int);
  const double s_inj = R.STP(T_inj, Rating.P_int);
  // The heat taken from the evaporator's liquid evaporates and superheats the injected flow.
  // Upstream, with 0.1 kg/s, H_liq 240, h_eco 200 and h_inj 420 kJ/kg, 4 kW over 180 kJ/kg gives
  // about 0.022 kg/s.
  const double Q_eco_r = (Rat.H_liq - h_eco) * Rating.m_evap_r;
  const double Base = FEcoConfig == ecoDownstream ? h_eco : Rat.H_liq;
  Rating.m_inj_r = Quotient(Q_eco_r, h_inj - Base);
  const double Pc = CompCycle.OperatingConditions().CondOpCond().Pc();
  // Sums the ideal work of two streams, the evaporator flow from suction to Pc and the injected
  // flow from the intermediate pressure to Pc. Dividing by the polynomial power gives one
  // efficiency for both.
  const double W_is =
    (Rat.H_disc_is - Rat.H_suc) * Rating.m_evap_r + (R.HTP(R.TPS(Pc, s_inj), Pc) - h_inj) * Rating.m_inj_r;
  Rating.EtaIs_r = Quotient(W_is, Rating.W);
  for (double Value : {Rating.P_int, h_eco, h_inj, s_inj, Rating.m_inj_r, Rating.EtaIs_r})
    if (!Found(Value))
      return false;
  return true;
}

void TCapacityStep::CalcEconomizerStep(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError,
                                       TEconomizerConfiguration EcoConfig)
{
  // Set before CalcEcoPolynomials, which already reads it for the rating balance; the search and
  // the state points use the same value.
  FEcoConfig = EcoConfig;
  FCapResult.Use().Init();
  TEcoRating Rating;
  if (FCoeffLimit.Coeff() == nullptr || !CalcEcoPolynomials(CompCycle, Rating)) {
    NumError = true;
    return;
  }
  const TCompressorCyclePoints& Act = CompCycle.CyclePoints();
  const TCompressorCyclePoints& Rat = FCoeffLimit.Coeff()->CyclePoints();
  TEcoSearch& Search = FEcoSearch.Use();
  // The injection flow is taken proportional to the pressure difference P_inj - Eco_Inj_Coef Pe.
  Search.InjecFac_DP = Quotient(Rating.m_inj_r, Rating.P_int - FEco_Inj_Coef * Act.Pe);
  // The suction volume flow is held constant, so the mass flow changes inversely with specific
  // volume: 0.05 m³/kg at rating against 0.04 actual gives 1.25 times the rating flow.
  Search.mDot_evap_usr = IsZero(Act.V_suc) ? Rating.m_evap_r : Rat.V_suc / Act.V_suc * Rating.m_evap_r;
  // Without injection at the rating state the search has no interval and the pressure law no slope.
  if (!(Rating.m_inj_r > 0) || IsZero(Search.InjecFac_DP) || !std::isfinite(Search.InjecFac_DP)) {
    NumError = true;
    return;
  }

  // The residual reaches the cycle only through this pointer, so it has to be set before the
  // search starts.
  Search.CompCycle = &CompCycle;
  double x = Rating.m_inj_r;
  const bool Converged = NewtonRaphson(
    x, EcoMaxIterations, true, EcoResidualTolerance, [this](double X) { return EcoInjectionResidual(X); }, 0,
    EcoUpperBoundFactor * Rating.m_inj_r);
  NumError = !Converged;
  // The search may have probed other flows last; the results belong to x.
  EcoInjectionResidual(x);
  // The results come first, because the state points read the economizer temperatures from them.
  SetEcoResults(x, Rating, CalcTDisc);
  SetEcoStatePoints();
  if (!ResultFinite())
    NumError = true;
}

// Takes a trial injection flow, finds the pressure it needs, and returns the flow that the
// economizer's heat balance supports at that pressure minus the trial flow. The root is where both
// agree. Each call overwrites Search.Iteration.
double TCapacityStep::EcoInjectionResidual(double x)
{
  TEcoSearch& Search = FEcoSearch.Use();
  const TCompressorCyclePoints& Act = Search.CompCycle->CyclePoints();
  TRefrigWrapper& R = *Search.CompCycle->OperatingConditions().Refrig();
  TEcoIterationResults& It = Search.Iteration;
  // Inverts the pressure law. With a rating flow of 0.02 kg/s at 8 bar, Pe 3 bar and a coefficient
  // of 1, a trial of 0.01 kg/s gives 5.5 bar; the rating flow itself leads back to 8 bar.
  It.P_injection = x / Search.InjecFac_DP + FEco_Inj_Coef * Act.Pe;
  It.T_injection_dew = R.TDewP(It.P_injection);
  It.T_injection_bub = R.TBubP(It.P_injection);
  It.T_liq_eco_out = It.T_injection_bub + EcoDT;
  It.H_liq_eco_out = R.HBubT(It.T_liq_eco_out);
  It.Q_eco = (Act.H_liq - It.H_liq_eco_out) * Search.mDot_evap_usr;
  It.T_injection = It.T_injection_dew + EcoDT;
  It.H_injection = R.HTP(It.T_injection, It.P_injection);
  const double Base = FEcoConfig == ecoDownstream ? It.H_liq_eco_out : Act.H_liq;
  // A failed property lookup makes the residual NaN, so that it cannot pass for a real balance.
  for (double Value : {It.T_injection_dew, It.T_injection_bub, It.H_liq_eco_out, It.H_injection})
    if (!Found(Value))
      return std::numeric_limits<double>::quiet_NaN();
  return Quotient(It.Q_eco, It.H_injection - Base) - x;
}

// Expects Search.Iteration to belong to x, which the caller ensures by evaluating the residual
// once more after the search.
void TCapacityStep::SetEcoResults(double x, const TEcoRating& Rating, bool CalcTDisc)
{
  const TEcoSearch& Search = FEcoSearch.Get();
  const double mEvap = Search.mDot_evap_usr;
  const TCompressorCyclePoints& Act = Search.CompCycle->CyclePoints();
  TRefrigWrapper& R = *Search.CompCycle->OperatingConditions().Refrig();
  const TEcoIterationResults& It = Search.Iteration;
  TCapacityStepResult& Res = FCapResult.Use();
  SetOperatingPoint(*Search.CompCycle);
  const double Pc = Res.Pc();

  const double InjectionRise = R.HTP(R.TPS(Pc, R.STP(It.T_injection, It.P_injection)), Pc) - It.H_injection;
  // Adds the ideal work of both streams at the actual state and divides by the rating efficiency:
  // 50 kJ/kg at 0.1 kg/s plus 20 kJ/kg at 0.02 kg/s is 5.4 kW, and at 0.68 about 7.9 kW.
  const double W = Quotient((Act.H_disc_is - Act.H_suc) * mEvap + InjectionRise * x, Rating.EtaIs_r);
  Res.SetQe((Act.H_evap_out - It.H_liq_eco_out) * mEvap);
  Res.SetQ_suc((Act.H_suc - Act.H_evap_out) * mEvap);
  Res.SetQe_star(Res.Qe() + Res.Q_suc());
  Res.SetW_comp(W);
  Res.SetI_comp(Rating.Current);
  Res.Setm_comp(mEvap + x);
  Res.SetH2_is(Act.H_disc_is);
  Res.SetfQ(1 - HeatRecoveryRatio());
  Res.SetQ_comp(Res.fQ() * W);
  // Uses the total flow, because the injected part passes through the condenser too.
  Res.SetQ_liq((Act.H_cond_out - Act.H_liq) * Res.m_comp());
  // Closes the energy balance: evaporator and suction heat plus power, less the heat given off by
  // the liquid and the compressor.
  Res.SetQc(Res.Qe() + Res.Q_suc() + W - Res.Q_liq() - Res.Q_comp());
  Res.SetQc_star(Res.Qc() + Res.Q_liq());
  Res.UpdateCOP(0);
  Res.SetTIntermediate(It.T_injection_dew);
  // Charges the total flow with the full rise from suction, so it generally differs from
  // Rating.EtaIs_r, which gave W. The discharge temperature calculation uses this value.
  Res.SetEtaIs(Quotient((Act.H_disc_is - Act.H_suc) * Res.m_comp(), W));
  Res.SetT_liq(Act.T_liq);
  Res.SetPIntermediate(It.P_injection);
  Res.SetEconomizerLoad(It.Q_eco);
  Res.SetTEcoLiquid(It.T_liq_eco_out);
  Res.SetInjectionMassFlow(x);
  Res.SetTEcoCompIn(It.T_injection);
  Res.SetSpeed(FSpeed);
  Res.SetFrequency(FFrequency);
  Res.SetUseTDisc(HasCoefficients(FCoeffLimit.Coeff()->Polynomials().T_disc));
  // Stays last, because CalcEcoDischargeTemperature reads efficiency, heat loss, flows and
  // intermediate state back from the result. Unlike in a plain step, a discharge polynomial leaves
  // fQ as it is.
  if (Res.UseTDisc())
    Res.SetT_disc(Rating.T_disc + KelvinOffset);
  else
    Res.SetT_disc(CalcTDisc ? CalcEcoDischargeTemperature() : 0);
}

double TCapacityStep::CalcEcoDischargeTemperature()
{
  TCompressorCycle& Cycle = *FEcoSearch.Get().CompCycle;
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  TRefrigWrapper& R = *Cycle.OperatingConditions().Refrig();
  const TCapacityStepResult& Res = FCapResult.Get();
  const double Eta = Res.EtaIs();
  if (IsZero(Eta))
    return std::numeric_limits<double>::quiet_NaN();
  // The share of the compression work that stays in the gas, applied to both stages: an fQ of 0.1
  // keeps 0.9.
  const double Retained = 1 - Res.fQ();
  const double PInt = Res.PIntermediate();

  // Compression to the intermediate pressure, then mixing with the injected vapour, then on to Pc.
  double Tm = 0;
  double Vm = 0;
  R.TVSP(Act.S_suc, PInt, Tm, Vm);
  // The ideal rise is divided by the efficiency and reduced by the heat loss: 400 kJ/kg at
  // suction, an ideal rise of 20, efficiency 0.75 and 0.9 retained give 424 kJ/kg.
  const double hm = Act.H_suc + (R.HTV(Tm, Vm) - Act.H_suc) / Eta * Retained;
  const double hInj = R.HTP(Res.TEcoCompIn(), PInt);
  // A mass-weighted mean: with 0.02 of 0.12 kg/s injected, hm 424 and hInj 412 mix to 422 kJ/kg.
  const double hMix = hm - Res.InjectionMassFlow() / Res.m_comp() * (hm - hInj);
  // The second stage is isentropic from the mixture, so the mixture's entropy is needed, found by
  // way of its temperature.
  const double TMix = R.TPH(PInt, hMix);
  const double sMix = R.STP(TMix, PInt);
  double T2 = 0;
  double V2 = 0;
  R.TVSP(sMix, Res.Pc(), T2, V2);
  const double h2 = hMix + (R.HTV(T2, V2) - hMix) / Eta * Retained;
  double TDisc = 0;
  double VDisc = 0;
  R.TVHP(h2, Res.Pc(), TDisc, VDisc);
  return TDisc;
}

void TCapacityStep::SetEcoStatePoints()
{
  TCompressorCycle& Cycle = *FEcoSearch.Get().CompCycle;
  const TCompressorCyclePoints& Act = Cycle.CyclePoints();
  const TEcoIterationResults& It = FEcoSearch.Get().Iteration;
  const TCapacityStepResult& Res = FCapResult.Get();
  TEconomizerResults& E = EcoResults();
  // Properties not assigned below stay 0, and clearing first keeps an earlier calculation from
  // showing through; pt2, for example, gets only its pressure.
  for (auto* Array : {&E.T, &E.P, &E.D, &E.H, &E.S})
    Array->fill(0);

  E.T[pt1] = Act.T_suc;
  E.P[pt1] = Act.Pe;
  E.D[pt1] = 1 / Act.V_suc;
  E.H[pt1] = Act.H_suc;
  E.S[pt1] = Act.S_suc;
  E.P[pt2] = Act.Pc;
  E.T[pt2s] = Act.TcDew;
  E.P[pt2s] = Act.Pc;
  E.T[pt3s] = Act.TcBub;
  E.P[pt3s] = Act.Pc;
  E.T[pt3a] = Act.T_cond_out;
  E.P[pt3a] = Act.Pc;
  E.H[pt3a] = Act.H_cond_out;
  E.T[pt3] = Act.T_liq;
  E.P[pt3] = Act.Pc;
  E.H[pt3] = Act.H_liq;
  E.T[pt3e] = Res.TEcoLiquid();
  E.P[pt3e] = Act.Pc;
  E.H[pt3e] = It.H_liq_eco_out;
  // Expansion to the evaporating pressure keeps the enthalpy, so pt4 takes that of the liquid
  // leaving the economizer.
  E.P[pt4] = Act.Pe;
  E.H[pt4] = It.H_liq_eco_out;
  E.P[pt4s] = Act.Pe;
  E.T[pt1s] = Cycle.OperatingConditions().EvapOpCond().Te();
  E.P[pt1s] = Act.Pe;
  E.T[pt1a] = Act.T_evap_out;
  E.P[pt1a] = Act.Pe;
  E.D[pt1a] = 1 / Act.V_evap_out;
  E.H[pt1a] = Act.H_evap_out;
  E.S[pt1a] = Act.S_evap_out;
  E.P[pt5] = It.P_injection;
  // The injection branch also expands at constant enthalpy; the choice of liquid has to match Base
  // in EcoInjectionResidual.
  E.H[pt5] = FEcoConfig == ecoDownstream ? It.H_liq_eco_out : Act.H_liq;
  E.P[pt5s] = It.P_injection;
  E.T[pt6] = Res.TEcoCompIn();
  E.P[pt6] = It.P_injection;
  E.T[pt6s] = Res.TIntermediate();
  E.P[pt6s] = It.P_injection;
  E.P[Pt7] = It.P_injection;
  E.P[Pt8] = It.P_injection;
}

// ---- TCapacityComparer ----------------------------------------------------------------------------

int TCapacityComparer::Compare(const TCapacityStep& Left, const TCapacityStep& Right)
{
  const TCapacityPolynomials* A = Left.CoeffLimit().Coeff();
  const TCapacityPolynomials* B = Right.CoeffLimit().Coeff();
  const double Values[2][2] = {{A ? A->Speed() : 0, A ? A->Frequency() : 0},
                               {B ? B->Speed() : 0, B ? B->Frequency() : 0}};
  // Frequency decides only between equal speeds: 2900 rpm at 50 Hz sorts before 2900 rpm at 60 Hz,
  // but after 1450 rpm at any frequency.
  for (int I = 0; I < 2; ++I) {
    if (SameValue(Values[0][I], Values[1][I]))
      continue;
    return Values[0][I] < Values[1][I] ? -1 : 1;
  }
  return 0;
}

// ---- TCapacityStepList ----------------------------------------------------------------------------

namespace {

// Reads the speed of the step's polynomial set and changes nothing, unlike
// TCapacityStep::SetSpeed, which writes the step's own speed.
double SetSpeed(const TCapacityStep& AStep)
{
  const TCapacityPolynomials* Coeff = AStep.CoeffLimit().Coeff();
  return Coeff != nullptr ? Coeff->Speed() : 0;
}

double SetFrequency(const TCapacityStep& AStep)
{
  const TCapacityPolynomials* Coeff = AStep.CoeffLimit().Coeff();
  return Coeff != nullptr ? Coeff->Frequency() : 0;
}

double DefaultSpeed(TPowerSupply PowerSupply)
{
  switch (PowerSupply) {
    case ps50Hz: return 2900;
    case ps60Hz: return 3500;
    default: return 0;
  }
}

}  // namespace

TCapacityStep& TCapacityStepList::Items(int Index) const
{
  // Checked as a signed value before the cast. MinStep, MaxStep and MaxCapacity on an empty list
  // end here as well.
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Capacity step list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// The answered index holds only until the steps are sorted or cleared.
int TCapacityStepList::Add(std::unique_ptr<TCapacityStep> AStep)
{
  FItems.push_back(std::move(AStep));
  return Count() - 1;
}

void TCapacityStepList::Assign(const TCapacityStepList& AList)
{
  // Without this test, Clear would destroy the steps about to be copied.
  if (&AList == this)
    return;
  Clear();
  FRange = AList.FRange;
  for (const auto& Step : AList.FItems)
    Add(Step->CreateCopy());
}

bool TCapacityStepList::ASERCOMCertified() const
{
  return std::all_of(FItems.begin(), FItems.end(),
                     [](const auto& Step) { return Step->CoeffLimit().ASERCOMCertified(); });
}

void TCapacityStepList::SortSteps()
{
  // The stable sort keeps steps with equal speed and frequency in the order they were added.
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const auto& A, const auto& B) { return TCapacityComparer::Compare(*A, *B) < 0; });
  // A single step is its own largest, so it gets 1 even when its set has no speed to divide by.
  if (Count() == 1) {
    FItems[0]->SetCapacity(1);
    return;
  }
  // After sorting, the last step has the largest speed: 1450 rpm beside 2900 rpm gets a relative
  // capacity of 0.5.
  const double Largest = SetSpeed(*FItems.back());
  if (IsZero(Largest) || !std::isfinite(Largest))
    throw ECapacityStepError("Capacity steps: the largest of " + IntToStr(Count()) +
                             " steps has no speed to relate the others to");
  for (const auto& Step : FItems)
    Step->SetCapacity(SetSpeed(*Step) / Largest);
}

void TCapacityStepList::UpdateCapacitySteps(TPowerSupply PowerSupply, double MinSpeedMain, double MaxSpeedMain,
                                            double MinFreqMain, double MaxFreqMain, bool HeatingPoly,
                                            double Eco_Inj_Coef)
{
  if (FItems.empty())
    return;
  SortSteps();
  const TCapacityStep& First = *FItems.front();
  const TCapacityStep& Last = *FItems.back();
  // Relies on the sorting above. The frequency limits are those of the slowest and fastest step,
  // not a search for the smallest and largest frequency.
  FRange.MaxSpeed = SetSpeed(Last) == 0 ? MaxSpeedMain : SetSpeed(Last);
  FRange.MinSpeed = SetSpeed(First) == 0 ? MinSpeedMain : SetSpeed(First);
  FRange.MaxFreq = SetFrequency(Last) == 0 ? MaxFreqMain : SetFrequency(Last);
  FRange.MinFreq = SetFrequency(First) == 0 ? MinFreqMain : SetFrequency(First);

  for (const auto& Step : FItems) {
    Step->SetHeatingPoly(HeatingPoly);
    Step->SetEco_Inj_Coef(Eco_Inj_Coef);
    // Set before the frequency, which is interpolated from the step's own speed.
    Step->SetSpeed(SetSpeed(*Step) == 0 ? DefaultSpeed(PowerSupply) : SetSpeed(*Step));
    double Frequency = SetFrequency(*Step);
    if (Frequency == 0 && PowerSupply != psDC) {
      // At 2175 rpm in a range of 1450 to 2900 rpm and 25 to 50 Hz, the ratio is 0.5 and the
      // frequency 37.5 Hz. Equal limits take the ratio 1, which avoids a division by zero and
      // gives the maximum frequency.
      const double Ratio = SameValue(FRange.MinSpeed, FRange.MaxSpeed)
                             ? 1
                             : (Step->Speed() - FRange.MinSpeed) / (FRange.MaxSpeed - FRange.MinSpeed);
      Frequency = FRange.MinFreq + (FRange.MaxFreq - FRange.MinFreq) * Ratio;
    }
    Step->SetFrequency(Frequency);
  }
}

TCapacityStep& TCapacityStepList::CalculateAllSteps(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  // Fetched first, so an empty list raises before NumError is touched. After an early stop, the
  // answered step may not have been calculated in this run.
  TCapacityStep& Last = MaxStep();
  NumError = false;
  for (const auto& Step : FItems) {
    Step->CalculateStep(CompCycle, CalcTDisc, NumError);
    if (NumError)
      break;
  }
  return Last;
}

TCapacityStep& TCapacityStepList::CalculateStep(int StepIndex, TCompressorCycle& CompCycle, bool CalcTDisc,
                                                bool& NumError)
{
  TCapacityStep& Step = Items(StepIndex);
  Step.CalculateStep(CompCycle, CalcTDisc, NumError);
  return Step;
}

TCapacityStep& TCapacityStepList::MaxCapacity(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError)
{
  // The last step is the largest only once UpdateCapacitySteps has sorted the list.
  return CalculateStep(Count() - 1, CompCycle, CalcTDisc, NumError);
}

}  // namespace trellisor
