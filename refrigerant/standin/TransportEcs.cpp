// Extended corresponding states (Huber, Laesecke and Perkins, Ind. Eng. Chem. Res. 42 (2003) 3163;
// McLinden, Klein and Perkins, Int. J. Refrig. 23 (2000) 43): a fluid without a correlation of its own
// takes the density-dependent part of a reference fluid's correlation at the conformal state,
//   eta = eta0(T) + Delta eta_0(T0, rho0 psi) F_eta,        F_eta = sqrt(f) h^(-2/3) sqrt(M / M0)
//   lambda = lambda_int + lambda* + Delta lambda_0(T0, rho0 chi) F_lambda + lambda_c,
//                                                           F_lambda = sqrt(f) h^(-2/3) sqrt(M0 / M)
// with lambda_int = f_int eta0 (cp0 - 5/2 R) and lambda* = 15/4 R eta0 (mass basis), eta0 of Chapman
// and Enskog. f = T / T0 and h = rho0 / rho (molar) come from the exact conformal mapping: the
// reference at (T0, rho0) has the fluid's reduced residual Helmholtz energy and compressibility factor.
// Lines: ecs_reference NAME (a fluid file of the same folder with correlations of its own), visc_lj
// sigma(nm) eps/k(K), ecs_psi_red rhored(mol/m3) with ecs_psi c i (psi = sum c (rho/rhored)^i),
// ecs_chi_red with ecs_chi c i, ecs_fint a t (f_int = sum a T^t), cond_crit as for the correlations.
#include <cmath>

#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/TransportModels.h"

namespace trellisor {

double TEcsParameters::Correction(const std::vector<std::pair<double, double>>& C, double RhoRed, double RhoMolar) const
{
  if (C.empty())
    return 1;
  return TPowers(RhoMolar / RhoRed).Sum(C);
}

TEcsParameters TEcsParameters::Read(const TTransportLines& L)
{
  TEcsParameters P;
  const std::vector<double> Lj = L.One("visc_lj", 2);
  P.SigmaNm = Lj[0];
  P.EpsK = Lj[1];
  if (!(P.SigmaNm > 0 && P.EpsK > 0))
    L.Fail("visc_lj must be positive");
  P.Psi = L.Pairs("ecs_psi");
  if (!P.Psi.empty())
    P.PsiRhoRed = L.One("ecs_psi_red", 1)[0];
  P.Chi = L.Pairs("ecs_chi");
  if (!P.Chi.empty())
    P.ChiRhoRed = L.One("ecs_chi_red", 1)[0];
  P.FInt = L.Pairs("ecs_fint");
  if ((!P.Psi.empty() && !(P.PsiRhoRed > 0)) || (!P.Chi.empty() && !(P.ChiRhoRed > 0)))
    L.Fail("ecs_psi_red and ecs_chi_red must be positive");
  return P;
}

bool ConformalState(const TStandinFluid& F, const TStandinFluid& Ref, double T, double RhoMolar, TConformalState& Out)
{
  // The conductivity maps the state its viscosity has just mapped: the last answer is kept (one per
  // thread, so no call waits for another); a new state always starts from the same guess, so the
  // answer never depends on what was asked before.
  struct TLast
  {
    unsigned long long F = 0, Ref = 0;
    double T = 0, RhoMolar = 0;
    TConformalState State;
  };
  thread_local TLast Last;
  if (Last.F == F.Serial() && Last.Ref == Ref.Serial() && Last.T == T && Last.RhoMolar == RhoMolar) {
    Out = Last.State;
    return true;
  }
  const double RhoC = 1 / (F.VCrit() * F.MolarMass()), RhoC0 = 1 / (Ref.VCrit() * Ref.MolarMass());
  // In the dilute gas the residual parts vanish with the density and the mapping loses its hold; at
  // low temperature the vapour's states can even lie where the reference has none. Below a thousandth
  // of the critical density, and where no mapping is found below 5 % of it, the ratios of the critical
  // constants stand for the mapping: the part they scale is there a small share of the whole (the
  // viscosity moves by up to 0.2 % and 1.6 % against the exact mapping at those densities).
  const auto CriticalRatios = [&] {
    Out.F = F.TCrit() / Ref.TCrit();
    Out.H = RhoC0 / RhoC;
    Out.T0 = T / Out.F;
    Out.RhoMolar0 = RhoMolar * Out.H;
    return true;
  };
  if (RhoMolar < 1e-3 * RhoC)
    return CriticalRatios();
  const double RhoMap = RhoMolar;
  TStandinEosPoint P;
  if (!F.EosPoint(T, RhoMap, P, false))
    return false;
  // Matching Ar and Z - 1 - Ar, each relative to its value: both vanish together at low density,
  // their difference carries the second virial order that fixes f.
  const double A = P.Ar, B = P.D - P.Ar;
  if (A == 0 || B == 0)
    return false;
  double T0 = T * Ref.TCrit() / F.TCrit(), R0 = RhoMap * RhoC0 / RhoC;
  for (int Iter = 0; Iter < 60; ++Iter) {
    TStandinEosPoint Q;
    if (!Ref.EosPoint(T0, R0, Q, false))
      break;
    const double E0 = (Q.Ar - A) / std::fabs(A), E1 = (Q.D - Q.Ar - B) / std::fabs(B);
    // Newton's steps converge quadratically (the residuals fall to some 4 times their square): from
    // residuals below 1e-5 the next step leaves them near 1e-9, far below what moves a transport
    // property, so it is taken without a further evaluation.
    const bool Final = std::fabs(E0) < 1e-5 && std::fabs(E1) < 1e-5;
    const double J00 = -Q.Tau / T0 / std::fabs(A), J01 = Q.D / R0 / std::fabs(A);
    const double J10 = (Q.Tau - Q.DT) / T0 / std::fabs(B), J11 = Q.DD / R0 / std::fabs(B);
    const double Det = J00 * J11 - J01 * J10;
    if (!(std::fabs(Det) > 0) || !std::isfinite(Det))
      break;
    double DT = -(E0 * J11 - E1 * J01) / Det, DR = -(J00 * E1 - J10 * E0) / Det;
    // Steps kept within a fifth of the temperature and half of the density.
    double Scale = 1;
    while (std::fabs(DT) * Scale > 0.2 * T0 || std::fabs(DR) * Scale > 0.5 * R0)
      Scale /= 2;
    T0 += Scale * DT;
    R0 += Scale * DR;
    if (!(T0 > 0) || !(R0 > 0))
      break;
    if (Final && Scale == 1) {
      Out.T0 = T0;
      Out.F = T / T0;
      Out.H = R0 / RhoMap;
      Out.RhoMolar0 = RhoMolar * Out.H;
      Last = {F.Serial(), Ref.Serial(), T, RhoMolar, Out};
      return true;
    }
  }
  return RhoMolar < 0.05 * RhoC && CriticalRatios();
}

bool MappedBackground(const TStandinFluid& F, const TEcsReference& Ref, double T, double RhoMolar, double Shape,
                      bool Viscosity, double& Out)
{
  TConformalState C;
  if (!ConformalState(F, *Ref.Fluid, T, RhoMolar, C))
    return false;
  const double M = F.MolarMass(), M0 = Ref.Fluid->MolarMass(), Rho0 = C.RhoMolar0 * Shape * M0;
  double D0;
  const bool Ok = Viscosity ? Ref.Viscosity->Background(*Ref.Fluid, C.T0, Rho0, D0)
                            : Ref.Conductivity->Background(*Ref.Fluid, C.T0, Rho0, D0);
  if (!Ok)
    return false;
  Out = D0 * std::sqrt(C.F) * std::pow(C.H, -2.0 / 3) * std::sqrt(Viscosity ? M / M0 : M0 / M);
  return std::isfinite(Out);
}

namespace {

class TEcsViscosity : public TViscosityModel
{
public:
  TEcsViscosity(const TTransportLines& L, double MolarMass, std::shared_ptr<const TEcsReference> Ref)
    : FM(MolarMass), FP(TEcsParameters::Read(L)), FRef(std::move(Ref))
  {}

  double Dilute(double T) const override { return NeufeldDilute(T, FM, FP.SigmaNm, FP.EpsK); }
  bool Background(const TStandinFluid& F, double T, double Rho, double& DMu) const override
  {
    const double RhoMolar = Rho / FM;
    return MappedBackground(F, *FRef, T, RhoMolar, FP.Correction(FP.Psi, FP.PsiRhoRed, RhoMolar), true, DMu);
  }
  bool Eval(const TStandinFluid& F, double T, double Rho, double& Mu) const override
  {
    double D;
    if (!Background(F, T, Rho, D))
      return false;
    Mu = Dilute(T) + D;
    return true;
  }

private:
  double FM;
  TEcsParameters FP;
  std::shared_ptr<const TEcsReference> FRef;
};

class TEcsConductivity : public TConductivityModel
{
public:
  TEcsConductivity(const TTransportLines& L, double MolarMass, std::shared_ptr<const TEcsReference> Ref)
    : FM(MolarMass), FP(TEcsParameters::Read(L)), FRef(std::move(Ref))
  {
    if (FP.FInt.empty())
      L.Fail("a corresponding-states conductivity needs ecs_fint");
    FCrit = TCriticalEnhancement::Read(L);
  }

  bool Background(const TStandinFluid& F, double T, double Rho, double& DLambda) const override
  {
    const double RhoMolar = Rho / FM;
    return MappedBackground(F, *FRef, T, RhoMolar, FP.Correction(FP.Chi, FP.ChiRhoRed, RhoMolar), false, DLambda);
  }

  bool Dilute(const TStandinFluid& F, size_t K, double T, double& Lambda0) const override
  {
    double Cp0, R;
    F.IdealGas(K, T, Cp0, R);
    const double Eta0 = NeufeldDilute(T, FM, FP.SigmaNm, FP.EpsK);
    const double FInt = TPowers(T).Sum(FP.FInt);
    // f_int as published takes eta0 in uPa s and cp in kJ/(kg K).
    const double Internal = FInt * Eta0 * 1e3 * (Cp0 - 2.5 * R) / FM;
    const double Translational = 15.0 / 4 * R / FM * Eta0;
    Lambda0 = Internal + Translational;
    return std::isfinite(Lambda0);
  }
  bool Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const override
  {
    double Lambda0, D, Crit = 0;
    if (!Dilute(F, 0, T, Lambda0) || !Background(F, T, Rho, D))
      return false;
    if (FCrit.Present() && !FCrit.Eval(F, T, Rho, Mu, Crit))
      return false;
    Lambda = Lambda0 + D + Crit;
    return std::isfinite(Lambda);
  }

private:
  double FM;
  TEcsParameters FP;
  std::shared_ptr<const TEcsReference> FRef;
  TCriticalEnhancement FCrit;
};

}  // namespace

std::unique_ptr<TViscosityModel> MakeEcsViscosity(const TTransportLines& L, double MolarMass,
                                                  std::shared_ptr<const TEcsReference> Ref)
{
  return std::make_unique<TEcsViscosity>(L, MolarMass, std::move(Ref));
}

std::unique_ptr<TConductivityModel> MakeEcsConductivity(const TTransportLines& L, double MolarMass,
                                                        std::shared_ptr<const TEcsReference> Ref)
{
  return std::make_unique<TEcsConductivity>(L, MolarMass, std::move(Ref));
}

}  // namespace trellisor
