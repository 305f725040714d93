#include "refrigerant/Refrigerant.h"

#include <cmath>

namespace trellisor {

namespace {

constexpr std::uint8_t Gas = 1;

double Sign(double X) { return X > 0 ? 1.0 : (X < 0 ? -1.0 : 0.0); }

// Weight of the damped steps: W in the first five iterations, then 1.
double FirstFiveWeight(int Iteration, double W) { return Iteration < 5 ? W : 1.0; }

}  // namespace

TRefrigerant::TRefrigerant() { FConcentrations[1] = 1; }

double TRefrigerant::HCK() { return HTV(FTCK, FVCK, Gas); }
double TRefrigerant::SCK() { return STV(FTCK, FVCK, Gas); }
double TRefrigerant::Power(double X, double Y) { return std::exp(Y * std::log(X)); }
double TRefrigerant::Log10(double X) { return std::log(X) * 0.434294481903; }

std::string TRefrigerant::GetFullName() { return FRNumber + ", " + FFormula + ", " + FChemicalName; }
void TRefrigerant::SetHRef(double Value) { FHRef = Value; }
void TRefrigerant::SetSRef(double Value) { FSRef = Value; }
void TRefrigerant::SetTRef(double Value) { FTRef = Value; }
double TRefrigerant::GetHRef() { return FHRef; }
double TRefrigerant::GetSRef() { return FSRef; }
double TRefrigerant::GetTRef() { return FTRef; }
void TRefrigerant::SetH0(double Value) { FH0 = Value; }
void TRefrigerant::SetS0(double Value) { FS0 = Value; }
double TRefrigerant::GetH0() { return FH0; }
double TRefrigerant::GetS0() { return FS0; }
TConcentrationVector TRefrigerant::ConcentrationsWeight() { return FConcentrations; }

void TRefrigerant::SetHSReferenceInfo(const THSReferenceInfo& Value)
{
  FHSReferenceInfo = Value;
  FH0 = 0;
  FS0 = 0;
  // Each offset is computed with both offsets still 0 where it matters: enthalpies do not depend on FS0
  // and entropies not on FH0.
  switch (Value.HSReference) {
    case hsDefault:
    case hsNBP: break;
    case hsASHRAE:  // saturated liquid at -40 degC has h = 0 and s = 0
      if (FTCK > 233.15) {
        FH0 = -HBubT(233.15);
        FS0 = -SBubT(233.15);
      }
      break;
    case hsIIR:  // saturated liquid at 0 degC has h = 200 kJ/kg and s = 1 kJ/(kg K)
      FH0 = 200000 - HBubT(273.15);
      FS0 = 1000 - SBubT(273.15);
      break;
    case hsSatLiq:
      if (FTCK > Value.T) {
        FH0 = Value.H - HBubT(Value.T);
        FS0 = Value.S - SBubT(Value.T);
      }
      break;
    case hsTP:
      FH0 = Value.H - HTP(Value.T, Value.P, Gas);
      FS0 = Value.S - STP(Value.T, Value.P, Gas);
      break;
  }
  // A failed evaluation (marker or not a number) leaves no offset.
  if (!(std::fabs(FH0) <= 1e20))
    FH0 = 0;
  if (!(std::fabs(FS0) <= 1e20))
    FS0 = 0;
}

// --- Saturation ---

double TRefrigerant::RT(double T)
{
  const double vDew = VDewT(T);
  const double vBub = VBubT(T);
  if (!IsValueSet(vDew) || !IsValueSet(vBub))
    return NoValue;
  return T * DPDewDT(T) * (vDew - vBub);
}

double TRefrigerant::TDewP(double P, double TGuess)
{
  double t = TGuess > 0 ? TGuess : 0.7 * FTCK;
  double f = PDewT(t) - P;
  for (int i = 0; i <= FMaxIter; ++i) {
    // Within 0.05 K of TCK the forward point has no vapour pressure, and its marker would shrink every step
    // to nothing: pressures in the last bar or so below the critical one (CO2: 72.7 ... 73.8 bar) would
    // find no temperature. The slope is taken backward there.
    const double d = t + 0.05 <= FTCK ? (PDewT(t + 0.05) - P - f) / 0.05 : (f - (PDewT(t - 0.05) - P)) / 0.05;
    double step;
    if (d != 0) {
      step = f / d;
      t -= FirstFiveWeight(i, 0.2) * step;
    } else {
      step = 0.02;
      t += step;
    }
    // Above TCK the vapour pressure has no value.
    if (t > FTCK)
      t = FTCK - 0.01;
    f = PDewT(t) - P;
    if (std::fabs(step) < 0.01 && std::fabs(f / P) < 0.001)
      return t;
  }
  return NoValue;
}

double TRefrigerant::AtDewPressure(double T, TStateTP F, double VGuess)
{
  const double p = PDewT(T);
  return IsValueSet(p) ? (this->*F)(T, p, Gas, VGuess) : NoValue;
}

double TRefrigerant::AtDewTemperature(double P, TStateTP F, double TGuess, double VGuess)
{
  const double t = TDewP(P, TGuess);
  return IsValueSet(t) ? (this->*F)(t, P, Gas, VGuess) : NoValue;
}

double TRefrigerant::VDewT(double T, double VGuess) { return AtDewPressure(T, &TRefrigerant::VTP, VGuess); }
double TRefrigerant::VDewP(double P, double TGuess, double VGuess)
{
  return AtDewTemperature(P, &TRefrigerant::VTP, TGuess, VGuess);
}
double TRefrigerant::HDewT(double T, double VGuess) { return AtDewPressure(T, &TRefrigerant::HTP, VGuess); }
double TRefrigerant::HDewP(double P, double TGuess, double VGuess)
{
  return AtDewTemperature(P, &TRefrigerant::HTP, TGuess, VGuess);
}
double TRefrigerant::SDewT(double T, double VGuess) { return AtDewPressure(T, &TRefrigerant::STP, VGuess); }
double TRefrigerant::SDewP(double P, double TGuess, double VGuess)
{
  return AtDewTemperature(P, &TRefrigerant::STP, TGuess, VGuess);
}

double TRefrigerant::TDewV(double V, double)
{
  auto f = [this, V](double T) { return PDewT(T) - PTV(T, V, Gas); };
  double lower = FTMIN;
  double upper = FTCK;
  double fLower = f(lower);
  for (int i = 0; i <= FMaxIter; ++i) {
    const double mid = (lower + upper) / 2;
    const double fMid = f(mid);
    if (std::fabs(fMid) < 0.1)
      return mid;
    if (fMid * fLower <= 0) {
      upper = mid;
    } else {
      lower = mid;
      fLower = fMid;
    }
  }
  return NoValue;
}

double TRefrigerant::CpDewT(double T)
{
  const double p = PDewT(T);
  return IsValueSet(p) ? CpGasTP(T, p) : NoValue;
}

double TRefrigerant::MuDewT(double T)
{
  const double p = PDewT(T);
  return IsValueSet(p) ? MuGasTP(T, p) : NoValue;
}

double TRefrigerant::CondDewT(double T)
{
  const double p = PDewT(T);
  return IsValueSet(p) ? CondGasTP(T, p) : NoValue;
}

void TRefrigerant::TPVDewS(double S, double& T, double& P, double& V, double TGuess)
{
  double t = TGuess > 0 ? TGuess : 0.8 * FTCK;
  for (int i = 0; i < FMaxIter; ++i) {
    const double p = PDewT(t);
    const double v = VDewT(t);
    const double s = SDewT(t);
    const double slope = (SDewT(t + 0.1) - s) / 0.1;
    const double step = FirstFiveWeight(i, 0.2) * (S - s) / slope;
    if (!std::isfinite(step))
      break;
    t += step;
    if (!(std::fabs(step) > 0.05 || std::fabs(S - s) > 1)) {
      // P and V belong to the temperature before this last step.
      T = t;
      P = p;
      V = v;
      return;
    }
  }
  T = NoValue;
  P = NoValue;
  V = NoValue;
}

double TRefrigerant::HBubT(double T, double VGuess)
{
  const double hDew = HDewT(T, VGuess);
  const double r = RT(T);
  return IsValueSet(hDew) && IsValueSet(r) ? hDew - r : NoValue;
}

double TRefrigerant::SBubT(double T, double VGuess)
{
  const double sDew = SDewT(T, VGuess);
  const double r = RT(T);
  return IsValueSet(sDew) && IsValueSet(r) ? sDew - r / T : NoValue;
}

double TRefrigerant::TBubP(double P, double TGuess) { return TDewP(P, TGuess); }

double TRefrigerant::HBubP(double P, double TGuess, double VGuess)
{
  const double t = TBubP(P, TGuess);
  return IsValueSet(t) ? HBubT(t, VGuess) : NoValue;
}

double TRefrigerant::SBubP(double P, double TGuess, double VGuess)
{
  const double t = TBubP(P, TGuess);
  return IsValueSet(t) ? SBubT(t, VGuess) : NoValue;
}

double TRefrigerant::VBubP(double P, double TGuess)
{
  const double t = TBubP(P, TGuess);
  return IsValueSet(t) ? VBubT(t) : NoValue;
}

double TRefrigerant::PBubT(double T) { return PDewT(T); }

double TRefrigerant::BisectBubbleLine(double Target, double Tol, const std::function<double(double)>& Line)
{
  double lower = FTMIN;
  double upper = FTCK;
  for (int i = 0; i <= FMaxIter; ++i) {
    const double mid = (lower + upper) / 2;
    const double value = Line(mid);
    if (std::fabs(value - Target) < Tol)
      return mid;
    if (Target >= value)
      lower = mid;
    else
      upper = mid;
  }
  return NoValue;
}

double TRefrigerant::TBubV(double V, double)
{
  return BisectBubbleLine(V, std::fabs(V) / 100000, [this](double T) { return VBubT(T); });
}

double TRefrigerant::TBubH(double H, double)
{
  return BisectBubbleLine(H, H >= 0.1 ? std::fabs(H) / 10000 : 1e-5, [this](double T) { return HBubT(T); });
}

double TRefrigerant::TBubS(double S, double)
{
  return BisectBubbleLine(S, S >= 0.01 ? std::fabs(S) / 10000 : 1e-6, [this](double T) { return SBubT(T); });
}

double TRefrigerant::CpBubT(double T, double VGuess)
{
  const double h = HBubT(T, VGuess);
  const double hBelow = HBubT(T - 0.05, VGuess);
  return IsValueSet(h) && IsValueSet(hBelow) ? (h - hBelow) / 0.05 : NoValue;
}

// --- Volume from temperature and pressure ---

double TRefrigerant::VolumeOnIsotherm(double T, double P, double VStart, double V0, double H, double K, double Weight,
                                      int WeightLimit, double Clamp)
{
  auto residual = [this, T, P](double V) { return PTV(T, V, Gas) - P; };
  auto slope = [this, T, P, H](double V, double F) { return ((PTV(T, V * (1 + H), Gas) - P) - F) / H / V; };
  double v = VStart;
  for (int i = 0; i <= FMaxIter; ++i) {
    const double w = i <= WeightLimit ? Weight : 1.0;
    const double f = residual(v);
    const double d = slope(v, f);
    if (std::fabs(d) < 1e-6) {
      // Flat isotherm: done when the pressure fits, otherwise nudge the volume.
      if (std::fabs(f) / P < 1e-4)
        return v;
      v = v * (1 + K * Sign(d));
    } else {
      const double vNext = v - w * f / d;
      if (std::fabs(vNext - v) / V0 < 1e-4 && std::fabs(f) / P < 1e-4)
        return PolishVolume(v, f, residual, slope);
      v = vNext;
    }
    if (!std::isfinite(v))
      return NoValue;
    if (v < 0.1 * Clamp)
      v = 0.2 * Clamp;
  }
  return NoValue;
}

double TRefrigerant::PolishVolume(double V, double F, const std::function<double(double)>& Residual,
                                  const std::function<double(double, double)>& Slope)
{
  // The model's tests accept a volume whose pressure is up to 1e-4 off, which leaves enthalpies a few J/kg
  // and flashes a millikelvin away from their forward functions. Full Newton steps from the accepted root
  // remove that; the best point seen is kept, so a step that does not improve ends the polishing.
  double best = V, bestF = std::fabs(F);
  double v = V, f = F;
  for (int i = 0; i < 8 && bestF > 0; ++i) {
    const double d = Slope(v, f);
    if (!(std::fabs(d) >= 1e-6))
      break;
    const double vNext = v - f / d;
    const double fNext = Residual(vNext);
    if (!(std::fabs(fNext) < bestF))
      break;
    best = vNext;
    bestF = std::fabs(fNext);
    if (std::fabs(vNext - v) <= 1e-13 * std::fabs(v))
      break;
    v = vNext;
    f = fNext;
  }
  return best;
}

double TRefrigerant::VTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
  if (xLiqGas == 0)
    return VLiqTP(T, P, VGuess);
  double vStart = VGuess > 0 ? VGuess : GasConstant() * T / P;
  double weight = 0.2;
  int weightLimit = 10;
  // Dense supercritical states: the ideal-gas start lies far from the root.
  if (P > 1.05 * FPCK && T < 1.1 * FTCK) {
    vStart = 0.5 * FVCK;
    weight = 0.1;
    weightLimit = 20;
  }
  const double v = VolumeOnIsotherm(T, P, vStart, vStart, 0.001 * FVCK, 0.0005 * FVCK, weight, weightLimit, FVCK);
  // Above the vapour pressure the isotherm keeps a metastable vapour root up to its spinodal, and the
  // ideal-gas start finds it: the compressed liquid at 250 K and 30 bar would get a vapour's enthalpy. The
  // state there is the liquid. The margin exceeds TDewP's pressure tolerance (0.1 %), so the dew states at
  // TDewP(P) keep their vapour root.
  if ((!IsValueSet(v) || v > FVCK) && T < FTCK) {
    const double pSat = PDewT(T);
    if (IsValueSet(pSat) && P > 1.002 * pSat)
      return VLiqTP(T, P);
  }
  return v;
}

double TRefrigerant::VLiqTP(double T, double P, double VGuess)
{
  if (!FSupportLiq && T > FTCK)
    return NoValue;
  const double vs = T > FTCK ? FVCK : VBubT(T);
  if (!IsValueSet(vs))
    return NoValue;
  // The iteration always starts at the saturated volume; a guess only sets the reference of the tests.
  const double v0 = VGuess > 0 ? VGuess : vs;
  return VolumeOnIsotherm(T, P, vs, v0, 0.001 * vs, 1e-4 * vs, 0.2, 10, v0);
}

// --- One-variable searches ---

double TRefrigerant::TVP(double V, double P, std::uint8_t xLiqGas, double TGuess)
{
  double t;
  if (TGuess > 0)
    t = TGuess;
  else if (xLiqGas == 0)
    t = TBubV(V);
  else if (V >= 1.5 * FVCK)
    t = P * V / GasConstant();
  else
    t = FTCK;
  if (!IsValueSet(t))
    return NoValue;
  for (int i = 0; i <= FMaxIter; ++i) {
    const double p = PTV(t, V, xLiqGas);
    const double d = (PTV(t + 0.1, V, xLiqGas) - p) / 0.1;
    const double tNext = std::fabs(d) < 1e-6 ? t + 0.1 * Sign(d) : t - (p - P) / d;
    if (std::fabs(p - P) / P < 1e-4 && std::fabs(tNext - t) < 0.1)
      return tNext;
    if (!std::isfinite(tNext))
      return NoValue;
    t = tNext;
  }
  return NoValue;
}

double TRefrigerant::TemperatureOnIsochore(double Target, double V, std::uint8_t xLiqGas, double TGuess, TStateTV F)
{
  double t = TGuess > 0 ? TGuess : 0.95 * FTCK;
  for (int i = 0; i <= FMaxIter; ++i) {
    const double r = Target - (this->*F)(t, V, xLiqGas);
    const double d = ((Target - (this->*F)(t + 0.001, V, xLiqGas)) - r) / 0.001;
    const double c = std::fabs(d) > 1e-8 ? -r / d : 0.02;
    t += FirstFiveWeight(i, 0.1) * c;
    if (std::fabs(c) <= 0.01)
      return t;
    if (!std::isfinite(t))
      break;
  }
  return NoValue;
}

double TRefrigerant::THV(double H, double V, std::uint8_t xLiqGas, double TGuess)
{
  return TemperatureOnIsochore(H, V, xLiqGas, TGuess, &TRefrigerant::HTV);
}

double TRefrigerant::TSV(double S, double V, std::uint8_t xLiqGas, double TGuess)
{
  return TemperatureOnIsochore(S, V, xLiqGas, TGuess, &TRefrigerant::STV);
}

double TRefrigerant::PHT(double H, double T, std::uint8_t xLiqGas, double PGuess)
{
  double p = PGuess > 0 ? PGuess : 0.9 * FPCK;
  for (int i = 0; i < FMaxIter; ++i) {
    const double f = HTP(T, p, xLiqGas) - H;
    // Past the vapour-liquid jump the steps can reach the equation's unphysical states at negative
    // pressure, where the enthalpy may match too: that is no result.
    if (std::fabs(f) <= 0.1)
      return p > 0 ? p : NoValue;
    const double slope = (HTP(T, p + 0.1, xLiqGas) - H - f) / 0.1;
    p -= f / slope;
    if (!std::isfinite(p))
      break;
  }
  return NoValue;
}

double TRefrigerant::VTS(double T, double S, std::uint8_t xLiqGas, double VGuess)
{
  double v;
  if (VGuess > 0)
    v = VGuess;
  else if (xLiqGas == 0)
    v = VBubT(T);
  else
    v = T < 0.95 * FTCK ? VDewT(T) : FVCK;
  if (!IsValueSet(v))
    return NoValue;
  const double tau = 0.001 * FVCK;
  for (int i = 0; i <= FMaxIter; ++i) {
    const double r = S - STV(T, v, xLiqGas);
    const double slope = ((S - STV(T, v + tau, xLiqGas)) - r) / tau;
    const double step = std::fabs(slope) > 1e-8 ? -r / slope : 5 * tau;
    v += FirstFiveWeight(i, 0.1) * step;
    if (std::fabs(step) <= tau || std::fabs(r) <= 0.1)
      return v;
    if (!std::isfinite(v))
      break;
  }
  return NoValue;
}

// --- Two-variable searches ---

void TRefrigerant::SolvePair(TPair Kind, double A, double B, double& T, double& V, double TStart, double VStart,
                             double VTol, double FirstWeight, bool ClampAfterStep)
{
  double t = TStart;
  double v = VStart;
  bool accepted = false;
  for (int i = 0; i <= FMaxIter && IsValueSet(t) && IsValueSet(v); ++i) {
    double a, b, daT, daV, dbT, dbV;
    bool converged;
    switch (Kind) {
      case TPair::SP:
        a = STV(t, v, Gas) - A;
        b = PTV(t, v, Gas) - B;
        daT = DSDT(t, v);
        daV = DSDV(t, v);
        dbT = DPDT(t, v);
        dbV = DPDV(t, v);
        break;
      case TPair::HP:
        a = HTV(t, v, Gas) - A;
        b = PTV(t, v, Gas) - B;
        daT = DHDT(t, v);
        daV = DHDV(t, v);
        dbT = DPDT(t, v);
        dbV = DPDV(t, v);
        break;
      case TPair::HS:
      default:
        a = HTV(t, v, Gas) - A;
        b = STV(t, v, Gas) - B;
        daT = DHDT(t, v);
        daV = DHDV(t, v);
        dbT = DSDT(t, v);
        dbV = DSDV(t, v);
        break;
    }
    const double det = daT * dbV - daV * dbT;
    const double w = FirstFiveWeight(i, FirstWeight);
    const double dT = -(a * dbV - b * daV) / det * w;
    const double dV = -(b * daT - a * dbT) / det * w;
    switch (Kind) {
      case TPair::SP: converged = std::fabs(b) / B < 1e-4 && std::fabs(a) < 1; break;
      case TPair::HP: converged = std::fabs(a) < 100 && std::fabs(b) / B < 1e-4; break;
      case TPair::HS:
      default: converged = std::fabs(a) < 100 && std::fabs(b) < 1; break;
    }
    t += dT;
    v += dV;
    if (!std::isfinite(t) || !std::isfinite(v))
      break;
    if (converged && std::fabs(dT) < 0.01 && std::fabs(dV) < VTol) {
      // Converged by the model's tests, whose enthalpy and pressure tolerances still leave the state up to a
      // millikelvin off. A few more steps make a flash invert its forward functions; they end once the steps
      // vanish, or with this state when the iterations run out.
      T = t;
      V = v;
      accepted = true;
      if (std::fabs(dT) < 1e-8 && std::fabs(dV) <= 1e-10 * std::fabs(v))
        return;
    }
    if (ClampAfterStep) {
      if (t < FTMIN || t > FTMax)
        t = (FTMIN + FTMax) / 2;
      if (v < 0)
        v = 0.5 * FVCK;
    }
  }
  if (accepted)
    return;
  T = NoValue;
  V = NoValue;
}

double TRefrigerant::LiquidRetryVolume()
{
  // The saturated liquid 2 K below the critical point (the start of TVLiqSP): from there the Newton steps
  // reach the cold and the compressed liquid, also above the critical pressure, where VBubP has no value.
  return VBubT(FTCK - 2);
}

void TRefrigerant::TVSP(double S, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
  const double t = TGuess > 0 ? TGuess : FTCK;
  double v = VGuess;
  if (!(VGuess > 0))
    v = P >= FPCK || xLiqGas != 0 ? GasConstant() * t / P : VBubP(P);
  const double vTol = 1e-4 * GasConstant() * FTCK / P;
  // Far above TMax the ideal-gas heat capacity fit turns negative and the entropy falls again, down to
  // that of a cold liquid: a state found there is none of the equations. (TVHP keeps T inside its range.)
  auto found = [&]() { return IsValueSet(T) && T <= FTMax; };
  SolvePair(TPair::SP, S, P, T, V, t, v, vTol, 0.2, false);
  // From the gas start the damped iteration can miss a cold compressed liquid; the liquid start finds it.
  if (!found() && !(VGuess > 0) && xLiqGas != 0 && P < FPCK) {
    const double vLiquid = VBubP(P);
    if (IsValueSet(vLiquid))
      SolvePair(TPair::SP, S, P, T, V, t, vLiquid, vTol, 0.2, false);
  }
  if (!found() && !(VGuess > 0) && xLiqGas != 0)
    SolvePair(TPair::SP, S, P, T, V, t, LiquidRetryVolume(), vTol, 0.2, false);
  if (!found()) {
    T = NoValue;
    V = NoValue;
  }
}

void TRefrigerant::TVHP(double H, double P, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
  const double t = TGuess > 0 ? TGuess : FTCK;
  double v = VGuess;
  if (!(VGuess > 0))
    v = P >= FPCK || xLiqGas != 0 ? GasConstant() * t / P : VBubP(P);
  SolvePair(TPair::HP, H, P, T, V, t, v, 1e-4 * GasConstant() * FTCK / P, 1.0, true);
  // As in TVSP: from the gas start the iteration can miss a cold compressed liquid.
  if (!IsValueSet(T) && !(VGuess > 0) && xLiqGas != 0)
    SolvePair(TPair::HP, H, P, T, V, t, LiquidRetryVolume(), 1e-4 * GasConstant() * FTCK / P, 1.0, true);
}

void TRefrigerant::TVHS(double H, double S, double& T, double& V, std::uint8_t xLiqGas, double TGuess, double VGuess)
{
  const double t = TGuess > 0 ? TGuess : FTCK;
  const double pm = (FPCK + PMin()) / 2;
  double v = VGuess;
  if (!(VGuess > 0))
    v = xLiqGas != 0 ? GasConstant() * t / pm : VBubP(pm);
  SolvePair(TPair::HS, H, S, T, V, t, v, 1e-4 * GasConstant() * FTCK / pm, 1.0, true);
}

void TRefrigerant::TVLiqSP(double S, double P, double& T, double& V, double TGuess, double VGuess)
{
  const double t = TGuess > 0 ? TGuess : FTCK - 2;
  const double v = VGuess > 0 ? VGuess : VBubT(t);
  SolvePair(TPair::SP, S, P, T, V, t, v, 1e-4 * v, 0.2, false);
}

// --- Derivatives and caloric properties ---

double TRefrigerant::DSDT(double T, double V) { return (STV(T + 0.05, V, Gas) - STV(T, V, Gas)) / 0.05; }
double TRefrigerant::DSDV(double T, double V) { return (STV(T, V * 1.001, Gas) - STV(T, V, Gas)) / (0.001 * V); }
double TRefrigerant::DPDT(double T, double V) { return (PTV(T + 0.05, V, Gas) - PTV(T, V, Gas)) / 0.05; }
double TRefrigerant::DPDV(double T, double V) { return (PTV(T, V * 1.001, Gas) - PTV(T, V, Gas)) / (0.001 * V); }
double TRefrigerant::DHDT(double T, double V) { return (HTV(T + 0.05, V, Gas) - HTV(T, V, Gas)) / 0.05; }
double TRefrigerant::DHDV(double T, double V) { return (HTV(T, V * 1.001, Gas) - HTV(T, V, Gas)) / (0.001 * V); }

double TRefrigerant::HTP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
  // A failed volume would give the ideal-gas enthalpy, a plausible but wrong value.
  const double v = VTP(T, P, xLiqGas, VGuess);
  return IsValueSet(v) ? HTV(T, v, xLiqGas) : NoValue;
}

double TRefrigerant::STP(double T, double P, std::uint8_t xLiqGas, double VGuess)
{
  const double v = VTP(T, P, xLiqGas, VGuess);
  return IsValueSet(v) ? STV(T, v, xLiqGas) : NoValue;
}

double TRefrigerant::CpGasTP(double T, double P, double VGuess)
{
  const double h = HTP(T, P, Gas, VGuess);
  const double hAbove = HTP(T + 0.05, P, Gas);
  return IsValueSet(h) && IsValueSet(hAbove) ? (hAbove - h) / 0.05 : NoValue;
}

double TRefrigerant::CvGasTV(double T, double V) { return DHDT(T, V) - V * DPDT(T, V); }

double TRefrigerant::SoundVelocityTVP(double T, double V, double P)
{
  const double cp = CpGasTP(T, P);
  if (!IsValueSet(cp))
    return NoValue;
  return std::sqrt(-V * V * (cp / CvGasTV(T, V)) * DPDV(T, V));
}

double TRefrigerant::IsentExpTV(double T, double V)
{
  const double p = PTV(T, V, Gas);
  const double cp = CpGasTP(T, p);
  if (!IsValueSet(cp))
    return NoValue;
  return -(V / p) * (cp / CvGasTV(T, V)) * DPDV(T, V);
}

// --- Two-phase states ---

namespace {

double QualityOrNoValue(double X) { return std::isfinite(X) ? X : NoValue; }

}  // namespace

void TRefrigerant::TXPH(double P, double H, double& T, double& X, double TGuess)
{
  T = TDewP(P, TGuess);
  const double hBub = HBubT(T);
  const double r = RT(T);
  X = IsValueSet(T) && IsValueSet(hBub) && IsValueSet(r) ? QualityOrNoValue((H - hBub) / r) : NoValue;
}

void TRefrigerant::TXPS(double P, double S, double& T, double& X, double TGuess)
{
  T = TDewP(P, TGuess);
  const double sBub = SBubT(T);
  const double r = RT(T);
  X = IsValueSet(T) && IsValueSet(sBub) && IsValueSet(r) ? QualityOrNoValue((S - sBub) * T / r) : NoValue;
}

void TRefrigerant::PXTH(double T, double H, double& P, double& X)
{
  P = PDewT(T);
  const double hBub = HBubT(T);
  const double r = RT(T);
  X = IsValueSet(P) && IsValueSet(hBub) && IsValueSet(r) ? QualityOrNoValue((H - hBub) / r) : NoValue;
}

double TRefrigerant::XTP(double, double) { return NoValue; }

double TRefrigerant::HPX(double P, double X, double)
{
  const double hDew = HDewP(P);
  const double hBub = HBubP(P);
  return IsValueSet(hDew) && IsValueSet(hBub) ? X * hDew + (1 - X) * hBub : NoValue;
}

double TRefrigerant::SPX(double P, double X, double)
{
  const double sDew = SDewP(P);
  const double sBub = SBubP(P);
  return IsValueSet(sDew) && IsValueSet(sBub) ? X * sDew + (1 - X) * sBub : NoValue;
}

double TRefrigerant::VPX(double P, double X, double)
{
  const double vDew = VDewP(P);
  const double vBub = VBubP(P);
  return IsValueSet(vDew) && IsValueSet(vBub) ? X * vDew + (1 - X) * vBub : NoValue;
}

}  // namespace trellisor
