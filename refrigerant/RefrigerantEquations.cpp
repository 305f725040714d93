#include "refrigerant/RefrigerantEquations.h"

#include "refrigerant/RefrigDesignation.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace {

// Clears the "do not limit X" switch however the pressure search ends.
class TUnlimitedQuality {
public:
  explicit TUnlimitedQuality(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TUnlimitedQuality() { FFlag = false; }
  TUnlimitedQuality(const TUnlimitedQuality&) = delete;
  TUnlimitedQuality& operator=(const TUnlimitedQuality&) = delete;

private:
  bool& FFlag;
};

double Interpolate(double X, double ZDew, double ZBub) { return X * ZDew + (1 - X) * ZBub; }

} // namespace

TRefrigerantEquations::TRefrigerantEquations() = default;

// --- Error state, identity and library information ---

bool TRefrigerantEquations::GetErr()
{
  const bool result = FErr;
  FErr = false;
  return result;
}

void TRefrigerantEquations::SetErr(bool Value) { FErr = Value; }
std::string TRefrigerantEquations::GetLastErrStr() { return {}; }
bool TRefrigerantEquations::HasGlide() { return RefrigHasGlide(RNumber()); }
bool TRefrigerantEquations::ASEREPVersion4OrLater() { return false; }
bool TRefrigerantEquations::ASEREPVersion5OrLater() { return false; }
bool TRefrigerantEquations::SupportsTwoPhaseDetails() { return false; }
bool TRefrigerantEquations::SupportsLiquid() { return false; }
std::string TRefrigerantEquations::LibraryInfo() { return {}; }
std::string TRefrigerantEquations::LibraryVersion() { return {}; }
std::string TRefrigerantEquations::FluidFileAuthor() { return {}; }
std::string TRefrigerantEquations::FluidFileDate() { return {}; }
std::string TRefrigerantEquations::FluidFileGuiVersion() { return {}; }
std::string TRefrigerantEquations::FluidFileDataSourceEOS() { return {}; }
std::string TRefrigerantEquations::FluidFileDataVersionEOS() { return {}; }
std::string TRefrigerantEquations::FluidFileDataSourceTRS() { return {}; }
std::string TRefrigerantEquations::FluidFileDataVersionTRS() { return {}; }
std::string TRefrigerantEquations::FluidFileFluidName() { return {}; }
std::string TRefrigerantEquations::FluidFileDescription() { return {}; }

TFluidEquationType TRefrigerantEquations::FluidEquationType(TPhaseID, TPropertyType) { return fetUnknown; }

std::string TRefrigerantEquations::GetRNumber() { return FRNumber; }

void TRefrigerantEquations::SetRNumber(const std::string&, const TOnRefrigerantChanged&, const TOnRefrigerantChanged&) {}

// --- Limits helper for the backends ---

bool TRefrigerantEquations::FindLowestSaturationTemperature(double TStart, double TStep, double& TMin, double& PMin,
                                                            const std::function<bool(double)>& Accepted)
{
  auto accepted = [&](double P) { return Accepted ? Accepted(P) : P >= 0; };
  const double tck = TCK();
  double t = TStart;
  double p = PDewT(t);
  while (!accepted(p)) {
    // Without a bound a fluid whose every dew-pressure call fails would step upward for ever.
    if (!(TStep > 0) || !(t + TStep <= tck)) {
      TMin = NoValue;
      PMin = NoValue;
      return false;
    }
    t += TStep;
    p = PDewT(t);
  }
  TMin = t;
  PMin = p;
  return true;
}

// --- One-variable searches ---

double TRefrigerantEquations::BubbleSearch(double Tol, double& Field, double Target,
                                           double (TRefrigerantEquations::*Line)(double))
{
  Field = Target;
  const double lower = TMin() + 1;
  const double upper = TCK() - 1;
  if (!((this->*Line)(lower) < Target && Target < (this->*Line)(upper)))
    return NoValue;
  double t = (lower + upper) / 2;
  if (!NewtonRaphson(t, 100, true, Tol, [this, &Field, Line](double u) { return Field - (this->*Line)(u); }, lower,
                     upper))
    return NoValue;
  return t;
}

double TRefrigerantEquations::TBubH(double H) { return BubbleSearch(1e-5, FHLiq, H, &TRefrigerantEquations::HBubT); }
double TRefrigerantEquations::TBubS(double S) { return BubbleSearch(1e-5, FSIter, S, &TRefrigerantEquations::SBubT); }
double TRefrigerantEquations::TBubV(double V) { return BubbleSearch(1e-10, FVLiq, V, &TRefrigerantEquations::VBubT); }

double TRefrigerantEquations::TDewV(double V)
{
  FVDewIter = V;
  double t = (TCK() + TMin()) / 2;
  if (!NewtonRaphson(t, 100, true, 1e-5, [this](double u) { return VDewT(u) - FVDewIter; }, TMin(), TCK() - 1))
    return NoValue;
  return t;
}

double TRefrigerantEquations::TDewS(double S)
{
  FSIter = S;
  double t = 0.9 * TCK();
  if (!NewtonRaphson(t, 100, true, 1e-5, [this](double u) { return SDewT(u) - FSIter; }, TMin(), TCK()))
    return NoValue;
  return t;
}

double TRefrigerantEquations::TDewH(double H)
{
  FHIter = H;
  double t = 0.9 * TCK();
  if (!NewtonRaphson(t, 100, true, 1e-5, [this](double u) { return HDewT(u) - FHIter; }, TMin(), TCK()))
    return NoValue;
  return t;
}

void TRefrigerantEquations::TPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  TDew = TDewS(S);
  if (IsValidRefrigValue(TDew)) {
    PDew = PDewT(TDew);
    VDew = VDewT(TDew);
  } else {
    PDew = NoValue;
    VDew = NoValue;
  }
}

double TRefrigerantEquations::TvckP(double P)
{
  FPIter = P;
  const double lower = TCK() + 0.1;
  const double upper = TMax() - 1;
  double t = (lower + upper) / 2;
  if (!NewtonRaphson(t, 100, true, 1e-10, [this](double u) { return FPIter - PvckT(u); }, lower, upper))
    return NoValue;
  return t;
}

double TRefrigerantEquations::HvckP(double P)
{
  const double t = TvckP(P);
  return IsValidRefrigValue(t) ? HvckT(t) : NoValue;
}

double TRefrigerantEquations::SvckP(double P)
{
  const double t = TvckP(P);
  return IsValidRefrigValue(t) ? SvckT(t) : NoValue;
}

double TRefrigerantEquations::PHT(double H, double T)
{
  FTIter = T;
  FHIter = H;
  auto residual = [this](double u) { return HTP(FTIter, u) - FHIter; };
  const double lower = PMin();
  const double upper = PMax() - 10000;
  double p = 0.9 * PCK();
  if (NewtonRaphson(p, 50, true, 0.01, residual, lower, upper))
    return p;
  p = 2 * PMin();
  if (NewtonRaphson(p, 50, true, 0.01, residual, lower, upper))
    return p;
  return NoValue;
}

double TRefrigerantEquations::THV(double H, double V)
{
  FHIter = H;
  FVIter = V;
  double t = 0.9 * TCK();
  if (!NewtonRaphson(t, 100, true, 1e-5, [this](double u) { return HTV(u, FVIter) - FHIter; }, TMin(), TMax() - 1))
    return NoValue;
  return t;
}

double TRefrigerantEquations::VTS(double T, double S)
{
  FTIter = T;
  FSIter = S;
  double v = 1.1 * VCK();
  if (!NewtonRaphson(v, 100, true, 1e-5, [this](double u) { return STV(FTIter, u) - FSIter; }))
    return NoValue;
  return v;
}

double TRefrigerantEquations::TVS(double V, double S)
{
  FVIter = V;
  FSIter = S;
  double t = 0.9 * TCK();
  if (!NewtonRaphson(t, 100, true, 1e-5, [this](double u) { return STV(u, FVIter) - FSIter; }))
    return NoValue;
  return t;
}

// --- Glide temperatures ---

double TRefrigerantEquations::TBubTDew(double TDew)
{
  if (FInvalidRNum)
    return NoValue;
  return TBubP(PDewT(TDew));
}

double TRefrigerantEquations::TMiddleTDew(double TDew)
{
  if (FInvalidRNum)
    return NoValue;
  return (TDew + TBubP(PDewT(TDew))) / 2;
}

double TRefrigerantEquations::TDewTBub(double TBub)
{
  if (FInvalidRNum)
    return NoValue;
  return TDewP(PBubT(TBub));
}

double TRefrigerantEquations::TMiddleTBub(double TBub)
{
  if (FInvalidRNum)
    return NoValue;
  return (TDewP(PBubT(TBub)) + TBub) / 2;
}

double TRefrigerantEquations::TBubTMiddle(double TMiddle)
{
  if (FInvalidRNum)
    return NoValue;
  return TBubP((PDewT(TMiddle) + PBubT(TMiddle)) / 2);
}

double TRefrigerantEquations::TDewTMiddle(double TMiddle)
{
  if (FInvalidRNum)
    return NoValue;
  return TDewP((PDewT(TMiddle) + PBubT(TMiddle)) / 2);
}

double TRefrigerantEquations::TMiddleP(double P) { return (TBubP(P) + TDewP(P)) / 2; }
double TRefrigerantEquations::PTMiddle(double TMiddle) { return (PDewT(TMiddle) + PBubT(TMiddle)) / 2; }

// --- Two-phase states by quality ---

double TRefrigerantEquations::TPXDB(double, double X, double TDew, double TBub)
{
  return FInvalidRNum ? NoValue : Interpolate(X, TDew, TBub);
}

double TRefrigerantEquations::TPX(double P, double X) { return TPXDB(P, X, TDewP(P), TBubP(P)); }

double TRefrigerantEquations::PTXDB(double, double X, double PDew, double PBub)
{
  return FInvalidRNum ? NoValue : Interpolate(X, PDew, PBub);
}

double TRefrigerantEquations::VPXDB(double, double X, double VDew, double VBub)
{
  return FInvalidRNum ? NoValue : Interpolate(X, VDew, VBub);
}

double TRefrigerantEquations::VPX(double P, double X) { return VPXDB(P, X, VDewP(P), VBubP(P)); }

double TRefrigerantEquations::HPXDB(double, double X, double HDew, double HBub)
{
  return FInvalidRNum ? NoValue : Interpolate(X, HDew, HBub);
}

double TRefrigerantEquations::HPX(double P, double X) { return HPXDB(P, X, HDewP(P), HBubP(P)); }

double TRefrigerantEquations::SPXDB(double, double X, double SDew, double SBub)
{
  return FInvalidRNum ? NoValue : Interpolate(X, SDew, SBub);
}

double TRefrigerantEquations::SPX(double P, double X) { return SPXDB(P, X, SDewP(P), SBubP(P)); }

double TRefrigerantEquations::QualityFromValue(double Z, double ZDew, double ZBub) const
{
  if (FInvalidRNum || std::fabs(ZDew - ZBub) <= 1e-16)
    return NoValue;
  double x = (Z - ZBub) / (ZDew - ZBub);
  if (!FDoNotLimitX) {
    if (x > 1)
      x = 1;
    else if (x < 0)
      x = 0;
  }
  return x;
}

double TRefrigerantEquations::XTPDB(double T, double, double TDew, double TBub) { return QualityFromValue(T, TDew, TBub); }
double TRefrigerantEquations::XTP(double T, double P) { return XTPDB(T, P, TDewP(P), TBubP(P)); }
double TRefrigerantEquations::XPVDB(double, double V, double VDew, double VBub) { return QualityFromValue(V, VDew, VBub); }
double TRefrigerantEquations::XPV(double P, double V) { return XPVDB(P, V, VDewP(P), VBubP(P)); }
double TRefrigerantEquations::XPHDB(double, double H, double HDew, double HBub) { return QualityFromValue(H, HDew, HBub); }
double TRefrigerantEquations::XPH(double P, double H) { return XPHDB(P, H, HDewP(P), HBubP(P)); }
double TRefrigerantEquations::XPSDB(double, double S, double SDew, double SBub) { return QualityFromValue(S, SDew, SBub); }
double TRefrigerantEquations::XPS(double P, double S) { return XPSDB(P, S, SDewP(P), SBubP(P)); }

// --- Pressure searches at fixed quality ---

double TRefrigerantEquations::PressureSearch(const TResidualFunction& Residual, double Tol)
{
  const TUnlimitedQuality unlimited(FDoNotLimitX);
  const double pck = PCK();
  const double pMax = PMax();
  const double pMin = PMin();
  const double pUp = pMax > pck ? pck - 10000 : pMax;
  auto search = [&](double Start) {
    double p = Start;
    if (NewtonRaphson(p, 50, true, Tol, Residual, pMin, pUp) && pMin <= p && p <= pUp)
      return p;
    return NoValue;
  };
  const double p = search(0.9 * std::min(pck, pMax));
  return IsValidRefrigValue(p) ? p : search(2 * pMin);
}

double TRefrigerantEquations::PTX(double T, double X)
{
  if (!HasGlide())
    return PDewT(T);
  if (FInvalidRNum)
    return NoValue;
  FZIter = T;
  FXIter = X;
  return PressureSearch([this](double p) { return XTP(FZIter, p) - FXIter; });
}

double TRefrigerantEquations::PVX(double V, double X)
{
  if (FInvalidRNum)
    return NoValue;
  FZIter = V;
  FXIter = X;
  return PressureSearch([this](double p) { return XPV(p, FZIter) - FXIter; });
}

double TRefrigerantEquations::PHX(double H, double X)
{
  if (FInvalidRNum)
    return NoValue;
  FZIter = H;
  FXIter = X;
  return PressureSearch([this](double p) { return XPH(p, FZIter) - FXIter; });
}

double TRefrigerantEquations::PSX(double S, double X)
{
  if (FInvalidRNum)
    return NoValue;
  FZIter = S;
  FXIter = X;
  return PressureSearch([this](double p) { return XPS(p, FZIter) - FXIter; });
}

// --- Pressure and quality searches ---

void TRefrigerantEquations::PXSearch(double A, double B, double& P, double& X,
                                     const std::function<double(double)>& Quality,
                                     const std::function<double(double, double)>& Residual)
{
  P = NoValue;
  X = NoValue;
  if (FInvalidRNum)
    return;
  FIter1 = A;
  FIter2 = B;
  const double p = PressureSearch([&](double u) {
    FXIter = Quality(u);
    return Residual(u, FXIter);
  });
  if (IsValidRefrigValue(p)) {
    P = p;
    X = FXIter;
  }
}

void TRefrigerantEquations::PXTV(double T, double V, double& P, double& X)
{
  PXSearch(T, V, P, X, [this](double p) { return XPV(p, FIter2); }, [this](double p, double x) { return TPX(p, x) - FIter1; });
}

void TRefrigerantEquations::PXTH(double T, double H, double& P, double& X)
{
  PXSearch(T, H, P, X, [this](double p) { return XPH(p, FIter2); }, [this](double p, double x) { return TPX(p, x) - FIter1; });
}

void TRefrigerantEquations::PXTS(double T, double S, double& P, double& X)
{
  PXSearch(T, S, P, X, [this](double p) { return XPS(p, FIter2); }, [this](double p, double x) { return TPX(p, x) - FIter1; });
}

void TRefrigerantEquations::PXVH(double V, double H, double& P, double& X)
{
  PXSearch(V, H, P, X, [this](double p) { return XPV(p, FIter1); }, [this](double p, double x) { return HPX(p, x) - FIter2; });
}

void TRefrigerantEquations::PXVS(double V, double S, double& P, double& X)
{
  PXSearch(V, S, P, X, [this](double p) { return XPV(p, FIter1); }, [this](double p, double x) { return SPX(p, x) - FIter2; });
}

void TRefrigerantEquations::PXHS(double H, double S, double& P, double& X)
{
  PXSearch(H, S, P, X, [this](double p) { return XPS(p, FIter2); }, [this](double p, double x) { return HPX(p, x) - FIter1; });
}

double TRefrigerantEquations::XTV(double T, double V) { return QualityOfSearch(&TRefrigerantEquations::PXTV, T, V); }
double TRefrigerantEquations::XTH(double T, double H) { return QualityOfSearch(&TRefrigerantEquations::PXTH, T, H); }
double TRefrigerantEquations::XTS(double T, double S) { return QualityOfSearch(&TRefrigerantEquations::PXTS, T, S); }
double TRefrigerantEquations::XVH(double V, double H) { return QualityOfSearch(&TRefrigerantEquations::PXVH, V, H); }
double TRefrigerantEquations::XVS(double V, double S) { return QualityOfSearch(&TRefrigerantEquations::PXVS, V, S); }
double TRefrigerantEquations::XHS(double H, double S) { return QualityOfSearch(&TRefrigerantEquations::PXHS, H, S); }

double TRefrigerantEquations::QualityOfSearch(void (TRefrigerantEquations::*Search)(double, double, double&, double&),
                                              double A, double B)
{
  double p, x;
  (this->*Search)(A, B, p, x);
  return x;
}

// --- Two-phase states through the quality ---

double TRefrigerantEquations::PTV_TP(double T, double V)
{
  double p, x;
  PXTV(T, V, p, x);
  return p;
}

double TRefrigerantEquations::HTV_TP(double T, double V)
{
  if (FInvalidRNum)
    return NoValue;
  double p, x;
  PXTV(T, V, p, x);
  return HPX(p, x);
}

double TRefrigerantEquations::STV_TP(double T, double V)
{
  if (FInvalidRNum)
    return NoValue;
  double p, x;
  PXTV(T, V, p, x);
  return SPX(p, x);
}

double TRefrigerantEquations::TPV_TP(double P, double V)
{
  if (FInvalidRNum)
    return NoValue;
  return TPX(P, XPV(P, V));
}

double TRefrigerantEquations::VTP_TP(double T, double P)
{
  if (FInvalidRNum)
    return NoValue;
  return VPX(P, XTP(T, P));
}

void TRefrigerantEquations::TVPS_TP(double P, double S, double& T, double& V)
{
  T = NoValue;
  V = NoValue;
  if (FInvalidRNum)
    return;
  const double x = XPS(P, S);
  T = TPX(P, x);
  V = VPX(P, x);
}

void TRefrigerantEquations::TVHP_TP(double H, double P, double& T, double& V)
{
  T = NoValue;
  V = NoValue;
  if (FInvalidRNum)
    return;
  const double x = XPH(P, H);
  T = TPX(P, x);
  V = VPX(P, x);
}

void TRefrigerantEquations::TVHS_TP(double H, double S, double& T, double& V)
{
  T = NoValue;
  V = NoValue;
  if (FInvalidRNum)
    return;
  double p, x;
  PXHS(H, S, p, x);
  T = TPX(p, x);
  V = VPX(p, x);
}

// --- Density and general inverses ---

double TRefrigerantEquations::RhoPH(double P, double H)
{
  if (FInvalidRNum)
    return NoValue;
  double t = NoValue;
  double v = NoValue;
  if (P >= PCK()) {
    TVHP(H, P, t, v);
  } else if (H <= HBubP(P)) {
    // A subcooled liquid takes the saturated density at its own enthalpy.
    v = VBubT(TBubH(H));
  } else if (H < HDewP(P)) {
    v = VPX(P, XPH(P, H));
  } else {
    TVHP(H, P, t, v);
  }
  // The reciprocal of a failed volume would look like a valid (tiny or negative) density.
  if (!IsValidRefrigValue(v) || !(v > 0))
    return NoValue;
  return 1 / v;
}

void TRefrigerantEquations::TVHS(double H, double S, double& T, double& V)
{
  const double tMin = TMin();
  const double tMax = TMax();
  const double vck = VCK();
  const double vTol = vck / 1000;
  double t = TCK();
  double v = 2 * vck;
  for (int iteration = 0; iteration < 101; ++iteration) {
    const double h = HTV(t, v);
    const double s = STV(t, v);
    const double dV = 0.001 * v;
    const double dHdT = (HTV(t + 0.05, v) - h) / 0.05;
    const double dSdT = (STV(t + 0.05, v) - s) / 0.05;
    const double dHdV = (HTV(t, v + dV) - h) / dV;
    const double dSdV = (STV(t, v + dV) - s) / dV;
    const double rH = h - H;
    const double rS = s - S;
    const double det = dHdT * dSdV - dHdV * dSdT;
    const double tNext = t - (rH * dSdV - rS * dHdV) / det;
    const double vNext = v - (rS * dHdT - rH * dSdT) / det;
    if (std::fabs(tNext - t) < 0.01 && std::fabs(vNext - v) < vTol && std::fabs(rH) < 100 && std::fabs(rS) < 1) {
      T = tNext;
      V = vNext;
      return;
    }
    t = tNext;
    v = vNext;
    if (t < tMin || t > tMax)
      t = (tMin + tMax) / 2;
    if (v < 0)
      v = 0.5 * vck;
  }
  T = NoValue;
  V = NoValue;
}

// --- Evaporator mean temperature ---

bool TRefrigerantEquations::EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean)
{
  if (!HasGlide()) {
    TMean = TDew;
    return true;
  }
  const double pDew = PDewT(TDew);
  if (SupportsTwoPhaseDetails()) {
    double t, v;
    TVHP_TP(HEvapIn, pDew, t, v);
    const double sIn = STV_TP(t, v);
    // Thermodynamic mean temperature of the heat taken in.
    TMean = (HDewT(TDew) - HEvapIn) / (SDewT(TDew) - sIn);
  } else {
    const double xIn = XPH(pDew, HEvapIn);
    const double tIn = TPX(pDew, xIn);
    TMean = (TDew + tIn) / 2;
  }
  return true;
}

bool TRefrigerantEquations::EvapTMeanPeHEvapIn(double Pe, double HEvapIn, double& TMean)
{
  const double tDew = TDewP(Pe);
  if (!HasGlide()) {
    TMean = tDew;
    return true;
  }
  const double xIn = XPH(Pe, HEvapIn);
  if (SupportsTwoPhaseDetails()) {
    const double sIn = SPX(Pe, xIn);
    TMean = (HDewT(tDew) - HEvapIn) / (SDewT(tDew) - sIn);
  } else {
    TMean = (TPX(Pe, xIn) + tDew) / 2;
  }
  return true;
}

bool TRefrigerantEquations::EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew)
{
  TDew = TMean;
  if (!HasGlide())
    return true;
  FMeanIter = TMean;
  FHEvapInIter = HEvapIn;
  TDew = TMean + 4;
  return NewtonRaphson(TDew, 50, true, 1e-5,
                       [this](double u) {
                         double tMean = 0;
                         EvapTMeanTDewHEvapIn(u, FHEvapInIter, tMean);
                         return tMean - FMeanIter;
                       },
                       TMean, TCK() - 5);
}

void TRefrigerantEquations::InitInput() {}

void TRefrigerantEquations::GetRefrigerantList(std::string& AStr)
{
  AStr.clear();
  for (const std::string& name : RefrigerantNames()) {
    if (!AStr.empty())
      AStr += FormatSettings().ListSeparator;
    AStr += name;
  }
}

// --- Phase detection: each comparison exactly as the rule has it (strict or not) ---

TRefrigPhase TRefrigerantEquations::PhaseTP(double T, double P)
{
  if (P > PMax() || P < PMin())
    return rpUnknown;
  if (P >= PCK())
    return T > TvckP(P) ? rpTransGas : rpTransLiq;
  if (T >= TDewP(P))
    return T >= TCK() ? rpGas : rpVapour;
  if (T > TBubP(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhasePV(double P, double V)
{
  if (P < PMin() || P > PMax())
    return rpUnknown;
  if (P >= PCK())
    return V < VCK() ? rpTransLiq : rpTransGas;
  if (V >= VDewP(P))
    return TPV(P, V) >= TCK() ? rpGas : rpVapour;
  if (V > VBubP(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhasePH(double P, double H)
{
  return PhaseOfPressureAnd(P, H, &TRefrigerantEquations::TVHP, &TRefrigerantEquations::HDewP,
                            &TRefrigerantEquations::HBubP, &TRefrigerantEquations::TPH);
}

TRefrigPhase TRefrigerantEquations::PhasePS(double P, double S)
{
  return PhaseOfPressureAnd(P, S, &TRefrigerantEquations::TVSP, &TRefrigerantEquations::SDewP,
                            &TRefrigerantEquations::SBubP, &TRefrigerantEquations::TPS);
}

TRefrigPhase TRefrigerantEquations::PhaseOfPressureAnd(double P, double Z, TStateInverse Inverse, TLine DewLine,
                                                       TLine BubLine, TStateFunction TOfPZ)
{
  if (P < PMin() || P > PMax())
    return rpUnknown;
  if (P >= PCK()) {
    double t, v;
    (this->*Inverse)(Z, P, t, v);
    if (!IsValidRefrigValue(t) || !IsValidRefrigValue(v))
      return rpUnknown;
    return v <= VCK() ? rpTransLiq : rpTransGas;
  }
  if (Z >= (this->*DewLine)(P))
    return (this->*TOfPZ)(P, Z) >= TCK() ? rpGas : rpVapour;
  if (Z > (this->*BubLine)(P))
    return rpTwoPhase;
  return rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhaseTV(double T, double V)
{
  const double vck = VCK();
  const double tck = TCK();
  if (V >= vck && T < tck)
    return V >= VDewT(T) ? rpVapour : rpTwoPhase;
  if (V >= vck) {
    const double p = PTV(T, V);
    if (!IsValidRefrigValue(p))
      return rpUnknown;
    return p < PCK() ? rpGas : rpTransGas;
  }
  if (T > tck)
    return rpTransLiq;
  const double vBub = VBubT(T);
  if (!IsValidRefrigValue(vBub))
    return rpUnknown;
  if (V > vBub)
    return rpTwoPhase;
  if (!SupportsLiquid())
    return rpLiquid;
  const double p = PTV(T, V);
  if (!IsValidRefrigValue(p))
    return rpUnknown;
  return p < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseTH(double T, double H)
{
  if (T >= TCK()) {
    if (PMax() <= PCK())
      return rpGas;
    const double p = PHT(H, T);
    if (p < PCK())
      return rpGas;
    return VTP(T, p) > VCK() ? rpTransGas : rpTransLiq;
  }
  if (H >= HDewT(T))
    return rpVapour;
  if (H > 1.001 * HBubT(T))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  return PHT(H, T) < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseTS(double T, double S)
{
  if (T >= TCK()) {
    if (PMax() <= PCK())
      return rpGas;
    const double v = VTS(T, S);
    const double p = PTV(T, v);
    if (p < PCK())
      return rpGas;
    return v > VCK() ? rpTransGas : rpTransLiq;
  }
  if (S >= SDewT(T))
    return rpVapour;
  if (S > SBubT(T))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  const double v = VTS(T, S);
  return PTV(T, v) < PCK() ? rpLiquid : rpTransLiq;
}

TRefrigPhase TRefrigerantEquations::PhaseVH(double V, double H)
{
  return PhaseOfVolumeAnd(V, H, &TRefrigerantEquations::HDewT, &TRefrigerantEquations::HBubT,
                          &TRefrigerantEquations::THV);
}

TRefrigPhase TRefrigerantEquations::PhaseVS(double V, double S)
{
  return PhaseOfVolumeAnd(V, S, &TRefrigerantEquations::SDewT, &TRefrigerantEquations::SBubT,
                          &TRefrigerantEquations::TVSOfSV);
}

double TRefrigerantEquations::TVSOfSV(double S, double V) { return TVS(V, S); }

TRefrigPhase TRefrigerantEquations::PhaseOfVolumeAnd(double V, double Z, TLine DewLine, TLine BubLine,
                                                     TStateFunction TOfZV)
{
  if (V >= VCK()) {
    const double t = TDewV(V);
    if (!IsValidRefrigValue(t))
      return rpUnknown;
    if (Z < (this->*DewLine)(t))
      return rpTwoPhase;
    const double t2 = (this->*TOfZV)(Z, V);
    if (!IsValidRefrigValue(t2))
      return rpUnknown;
    return t2 >= TCK() ? rpGas : rpVapour;
  }
  const double t = TBubV(V);
  if (!IsValidRefrigValue(t))
    return rpUnknown;
  if (Z < (this->*BubLine)(t))
    return rpTwoPhase;
  if (PMax() <= PCK())
    return rpLiquid;
  const double t2 = (this->*TOfZV)(Z, V);
  if (!IsValidRefrigValue(t2))
    return rpLiquid;
  return PTV(t2, V) > PCK() ? rpTransLiq : rpLiquid;
}

TRefrigPhase TRefrigerantEquations::PhaseHS(double H, double S)
{
  const double pck = PCK();
  const double pr = PMax() > pck ? pck - 10000 : PMax() - 10000;
  const double hRef = HBubT(TBubP(pr));
  double t, v;
  if (H > hRef) {
    TVHS(H, S, t, v);
    if (!IsValidRefrigValue(t) || !IsValidRefrigValue(v))
      return rpTwoPhase;
    return PhaseTP(t, PTV(t, v));
  }
  const double tBub = TBubH(H);
  if (S <= SBubT(tBub)) {
    if (PMax() <= pck)
      return rpLiquid;
    TVHS(H, S, t, v);
    if (!IsValidRefrigValue(t) || !IsValidRefrigValue(v))
      return rpLiquid;
    return PTV(t, v) > pck ? rpTransLiq : rpLiquid;
  }
  const double tDew = TDewS(S);
  if (!IsValidRefrigValue(tDew))
    return rpTwoPhase;
  return HDewT(tDew) < H ? rpVapour : rpTwoPhase;
}
