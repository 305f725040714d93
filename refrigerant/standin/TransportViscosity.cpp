// Fluid-specific viscosity correlations. The published reference correlations share one frame,
//   eta = eta0(T) (1 + B_eta(T) rho) E(T, rho) eta2(T, rho) + Delta eta(T, rho),
// and differ in the pieces they use, each named by its lines in the fluid file:
//   zero density   visc_ce C + visc_omega a i     Chapman-Enskog, ln S* = sum a (ln T*)^i
//                  visc_ce C + visc_neufeld       the same with the collision integral of Neufeld et al.
//                  visc_dilute_ratio Tred scale + visc_dilute_num a t + visc_dilute_den b t
//                                                 scale * sum a Tr^t / sum b Tr^t (IAPWS form)
//                  visc_dilute_co2 C a0 .. a6     C sqrt(T) / (a0 + a1 T^1/6 + a2 exp(a3 T^1/3)
//                                                 + (a4 + a5 T^1/3) / exp(T^1/3) + a6 sqrt(T)) (Laesecke-Muzny)
//   Lennard-Jones  visc_lj sigma(nm) eps/k(K)     for the collision integral and Rainwater-Friend
//   initial density visc_rf b t                   B_eta = N_A sigma^3 sum b T*^t (Rainwater-Friend)
//   residual       visc_bh_red Tred rhored(mol/m3) with visc_bh a d t g l, visc_bh_f f d t,
//                  visc_bh_g g h and visc_bh_p p q: the modified Batschinski-Hildebrand form
//                  sum a delta^d tau^t exp(g delta^l) + F (1 / (delta0 - delta) - 1 / delta0),
//                  F = sum f delta^d tau^t, delta0 = sum g tau^h / sum p tau^q, tau = Tred / T
//                  visc_tl c1 c2 gamma Ttriple rho_tL(kg/m3)   eta_tL (c1 Tr rhor^3 + (rhor^2 +
//                                                 rhor^gamma) / (Tr - c2)) on the triple-point liquid
//                  visc_ha Tred rhored(kg/m3) scale c0 .. c8   scale delta^2/3 Tr^1/2 [c0 + c1 delta
//                                                 + c2 delta^2 + (c3 delta + c4 delta^6 + c5 delta Tr^2
//                                                 + c6 delta^5 Tr) / (c7 Tr + c8 delta Tr)] (Huber-Assael)
//                  visc_exp_red Tred rhored(kg/m3) with visc_exp i j H: the multiplier
//                                                 E = exp(rhobar sum H (1/Tbar - 1)^i (rhobar - 1)^j)
//   critical       visc_crit_water x 1/qC(nm) 1/qD(nm) nu gamma xi0(nm) Gamma0 TRbar Tc pc rhoc: the
//                  critical term of the IAPWS 2008 formulation
// Every coefficient is as its publication prints it; a residual is in Pa s.
#include <cmath>

#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/TransportModels.h"

namespace trellisor {

namespace {

struct TBhTerm
{
  double A, D, T, G, L;
};
struct TExpTerm
{
  int I, J;
  double H;
};

class TFluidViscosity : public TViscosityModel
{
public:
  TFluidViscosity(const TTransportLines& L, double MolarMass);

  double Dilute(double T) const override;
  bool Eval(const TStandinFluid& F, double T, double Rho, double& Mu) const override;
  bool Background(const TStandinFluid& F, double T, double Rho, double& DMu) const override;

private:
  enum class TDilute
  {
    CollisionIntegral,
    Neufeld,
    Ratio,
    CarbonDioxide
  };
  bool Parts(const TStandinFluid& F, double T, double Rho, double& Eta0, double& Rest, double& Mult) const;
  bool WaterCritical(const TStandinFluid& F, double T, double Rho, double& Eta2) const;

  double FM;  // kg/mol
  TDilute FKind = TDilute::CollisionIntegral;
  double FCe = 0;
  std::vector<std::pair<double, double>> FOmega;
  double FRatioTRed = 0, FRatioScale = 0;
  std::vector<std::pair<double, double>> FNum, FDen;
  std::vector<double> FCo2;
  double FSigma = 0, FEpsK = 0;
  std::vector<std::pair<double, double>> FRf;
  double FBhTRed = 0, FBhRhoRed = 0;
  std::vector<TBhTerm> FBh;
  std::vector<std::array<double, 3>> FBhF;
  std::vector<std::pair<double, double>> FBhG, FBhP;
  std::vector<double> FHa;
  bool FHasTl = false;
  double FC1 = 0, FC2 = 0, FTlGamma = 0, FTt = 0, FRhoTl = 0;
  double FEtaTl = 0;  // Pa s, the viscosity scale of the triple-point liquid
  double FExpTRed = 0, FExpRhoRed = 0;
  std::vector<TExpTerm> FExp;
  std::vector<double> FWaterCrit;
};

TFluidViscosity::TFluidViscosity(const TTransportLines& L, double MolarMass) : FM(MolarMass)
{
  if (L.Has("visc_lj")) {
    const std::vector<double> Lj = L.One("visc_lj", 2);
    FSigma = Lj[0];
    FEpsK = Lj[1];
    if (!(FSigma > 0 && FEpsK > 0))
      L.Fail("visc_lj must be positive");
  }
  if (L.Has("visc_ce")) {
    FCe = L.One("visc_ce", 1)[0];
    if (!(FSigma > 0))
      L.Fail("visc_ce needs visc_lj");
    if (L.Has("visc_neufeld"))
      FKind = TDilute::Neufeld;
    else {
      FOmega = L.Pairs("visc_omega");
      if (FOmega.empty())
        L.Fail("visc_ce needs visc_omega or visc_neufeld");
    }
  } else if (L.Has("visc_dilute_ratio")) {
    FKind = TDilute::Ratio;
    const std::vector<double> R = L.One("visc_dilute_ratio", 2);
    FRatioTRed = R[0];
    FRatioScale = R[1];
    FNum = L.Pairs("visc_dilute_num");
    FDen = L.Pairs("visc_dilute_den");
    if (FNum.empty() || !(FRatioTRed > 0))
      L.Fail("visc_dilute_ratio needs visc_dilute_num lines");
  } else if (L.Has("visc_dilute_co2")) {
    FKind = TDilute::CarbonDioxide;
    FCo2 = L.One("visc_dilute_co2", 8);
  } else {
    L.Fail("no zero-density viscosity (visc_ce, visc_dilute_ratio or visc_dilute_co2)");
  }
  FRf = L.Pairs("visc_rf");
  if (!FRf.empty() && !(FSigma > 0))
    L.Fail("visc_rf needs visc_lj");
  for (const std::vector<double>& R : L.Rows("visc_bh", 5))
    FBh.push_back({R[0], R[1], R[2], R[3], R[4]});
  for (const std::vector<double>& R : L.Rows("visc_bh_f", 3))
    FBhF.push_back({R[0], R[1], R[2]});
  FBhG = L.Pairs("visc_bh_g");
  FBhP = L.Pairs("visc_bh_p");
  if (!FBh.empty() || !FBhF.empty()) {
    const std::vector<double> R = L.One("visc_bh_red", 2);
    FBhTRed = R[0];
    FBhRhoRed = R[1];
    if (!(FBhTRed > 0 && FBhRhoRed > 0))
      L.Fail("visc_bh_red must be positive");
    if (!FBhF.empty() && (FBhG.empty() || FBhP.empty()))
      L.Fail("visc_bh_f needs visc_bh_g and visc_bh_p");
  }
  if (L.Has("visc_ha"))
    FHa = L.One("visc_ha", 12);
  if (L.Has("visc_tl")) {
    const std::vector<double> R = L.One("visc_tl", 5);
    FHasTl = true;
    FC1 = R[0];
    FC2 = R[1];
    FTlGamma = R[2];
    FTt = R[3];
    FRhoTl = R[4];
    if (!(FTt > 0 && FRhoTl > 0))
      L.Fail("visc_tl needs a positive triple point");
    const double Gas = 8.31446261815324;
    FEtaTl = std::pow(FRhoTl, 2.0 / 3) * std::sqrt(Gas * FTt) / (std::pow(FM, 1.0 / 6) * std::cbrt(Avogadro));
  }
  for (const std::vector<double>& R : L.Rows("visc_exp", 3))
    FExp.push_back({static_cast<int>(R[0]), static_cast<int>(R[1]), R[2]});
  if (!FExp.empty()) {
    const std::vector<double> R = L.One("visc_exp_red", 2);
    FExpTRed = R[0];
    FExpRhoRed = R[1];
  }
  if (L.Has("visc_crit_water"))
    FWaterCrit = L.One("visc_crit_water", 11);
}

double TFluidViscosity::Dilute(double T) const
{
  switch (FKind) {
    case TDilute::CollisionIntegral: {
      const double Sum = TPowers(std::log(T / FEpsK)).Sum(FOmega);
      return FCe * std::sqrt(FM * 1000 * T) / (FSigma * FSigma * std::exp(Sum));
    }
    case TDilute::Neufeld: return NeufeldDilute(T, FM, FSigma, FEpsK) * FCe / 26.692e-9;
    case TDilute::Ratio: {
      TPowers Tr(T / FRatioTRed);
      const double Num = Tr.Sum(FNum), Den = FDen.empty() ? 1 : Tr.Sum(FDen);
      return FRatioScale * Num / Den;
    }
    case TDilute::CarbonDioxide: {
      const std::vector<double>& A = FCo2;
      const double T3 = std::cbrt(T);
      return A[0] * std::sqrt(T) /
             (A[1] + A[2] * std::pow(T, 1.0 / 6) + A[3] * std::exp(A[4] * T3) + (A[5] + A[6] * T3) / std::exp(T3) +
              A[7] * std::sqrt(T));
    }
  }
  return 0;
}

bool TFluidViscosity::Parts(const TStandinFluid& F, double T, double Rho, double& Eta0, double& Rest,
                            double& Mult) const
{
  const double RhoMolar = Rho / FM;
  Eta0 = Dilute(T);
  Mult = 1;
  if (!FRf.empty()) {
    const double B = TPowers(T / FEpsK).Sum(FRf);
    const double S = FSigma * 1e-9;
    Mult += B * Avogadro * S * S * S * RhoMolar;
  }
  if (!FExp.empty()) {
    const double Tb = T / FExpTRed, Rb = Rho / FExpRhoRed;
    TPowers X(1 / Tb - 1), Y(Rb - 1);
    double Sum = 0;
    for (const TExpTerm& E : FExp)
      Sum += E.H * X(E.I) * Y(E.J);
    Mult *= std::exp(Rb * Sum);
  }
  Rest = 0;
  if (!FBh.empty() || !FBhF.empty()) {
    const double Delta = RhoMolar / FBhRhoRed;
    TPowers D(Delta), Tau(FBhTRed / T);
    for (const TBhTerm& B : FBh)
      Rest += B.A * D(B.D) * Tau(B.T) * (B.G == 0 ? 1 : std::exp(B.G * D(B.L)));
    if (!FBhF.empty()) {
      double Fs = 0;
      for (const auto& Fi : FBhF)
        Fs += Fi[0] * D(Fi[1]) * Tau(Fi[2]);
      const double Delta0 = Tau.Sum(FBhG) / Tau.Sum(FBhP);
      // The free-volume term grows without bound at the close-packed density delta0.
      if (!(Delta < Delta0))
        return false;
      Rest += Fs * (1 / (Delta0 - Delta) - 1 / Delta0);
    }
  }
  if (!FHa.empty()) {
    const std::vector<double>& H = FHa;
    const double D = Rho / H[1], Tr = T / H[0];
    const double* C = H.data() + 3;
    Rest += H[2] * std::pow(D, 2.0 / 3) * std::sqrt(Tr) *
            (C[0] + C[1] * D + C[2] * D * D +
             (C[3] * D + C[4] * std::pow(D, 6) + C[5] * D * Tr * Tr + C[6] * std::pow(D, 5) * Tr) /
               (C[7] * Tr + C[8] * D * Tr));
  }
  if (FHasTl) {
    const double Tr = T / FTt, Rr = Rho / FRhoTl;
    Rest += FEtaTl * (FC1 * Tr * Rr * Rr * Rr + (Rr * Rr + std::pow(Rr, FTlGamma)) / (Tr - FC2));
  }
  return std::isfinite(Eta0) && std::isfinite(Rest) && std::isfinite(Mult);
}

bool TFluidViscosity::Eval(const TStandinFluid& F, double T, double Rho, double& Mu) const
{
  double Eta0, Rest, Mult, Eta2 = 1;
  if (!Parts(F, T, Rho, Eta0, Rest, Mult))
    return false;
  if (!FWaterCrit.empty() && !WaterCritical(F, T, Rho, Eta2))
    return false;
  Mu = Eta0 * Mult * Eta2 + Rest;
  return std::isfinite(Mu);
}

bool TFluidViscosity::Background(const TStandinFluid& F, double T, double Rho, double& DMu) const
{
  double Eta0, Rest, Mult;
  if (!Parts(F, T, Rho, Eta0, Rest, Mult))
    return false;
  DMu = Eta0 * (Mult - 1) + Rest;
  return true;
}

// The critical enhancement of the IAPWS 2008 formulation: exp(x_mu Y(qC xi, qD xi)) with the
// correlation length xi (nm) from the susceptibilities at T and at TRbar Tc.
bool TFluidViscosity::WaterCritical(const TStandinFluid& F, double T, double Rho, double& Eta2) const
{
  const std::vector<double>& P = FWaterCrit;
  const double XMu = P[0], Qc = 1 / P[1], Qd = 1 / P[2], Nu = P[3], Gamma = P[4], Xi0 = P[5], Gamma0 = P[6], TRb = P[7];
  const double Tc = P[8], Pc = P[9], RhoC = P[10];
  const double RhoMolar = Rho / FM;
  TStandinEosPoint At, Ref;
  if (!F.EosPoint(T, RhoMolar, At, false) || !F.EosPoint(TRb * Tc, RhoMolar, Ref, false))
    return false;
  // zeta = (drhobar/dpbar)_T with (drho/dp)_T = M / (dp/drho_molar)_T.
  const double Zeta = Pc / RhoC * FM / At.DPDRho, ZetaR = Pc / RhoC * FM / Ref.DPDRho;
  const double Rb = Rho / RhoC;
  double DChi = Rb * (Zeta - ZetaR * TRb * Tc / T);
  if (!(DChi > 0))
    DChi = 0;
  const double Xi = Xi0 * std::pow(DChi / Gamma0, Nu / Gamma);
  double Y;
  const double QcX = Qc * Xi, QdX = Qd * Xi;
  if (Xi < 0.3817016416) {
    Y = 0.2 * QcX * std::pow(QdX, 5) * (1 - QcX + QcX * QcX - 765.0 / 504 * QdX * QdX);
  } else {
    const double PsiD = std::acos(1 / std::sqrt(1 + QdX * QdX));
    const double W = std::sqrt(std::fabs((QcX - 1) / (QcX + 1))) * std::tan(PsiD / 2);
    const double Lw = QcX > 1 ? std::log((1 + W) / (1 - W)) : 2 * std::atan(std::fabs(W));
    Y = std::sin(3 * PsiD) / 12 - std::sin(2 * PsiD) / (4 * QcX) +
        (1 - 1.25 * QcX * QcX) * std::sin(PsiD) / (QcX * QcX) -
        ((1 - 1.5 * QcX * QcX) * PsiD - std::pow(std::fabs(QcX * QcX - 1), 1.5) * Lw) / (QcX * QcX * QcX);
  }
  Eta2 = std::exp(XMu * Y);
  return std::isfinite(Eta2);
}

}  // namespace

std::unique_ptr<TViscosityModel> MakeFluidViscosity(const TTransportLines& L, double MolarMass)
{
  return std::make_unique<TFluidViscosity>(L, MolarMass);
}

}  // namespace trellisor
