// Fluid-specific thermal conductivity correlations, in the frame the published reference correlations
// share:
//   lambda = lambda0(T) E(T, rho) + Delta lambda(T, rho) + lambda_c(T, rho)
//   zero density   cond_dilute_ratio Tred scale + cond_dilute_num a t + cond_dilute_den b t
//                                           scale * sum a Tr^t / sum b Tr^t
//   residual       cond_res_red Tred rhored(kg/m3) scale + cond_res B t d: scale * sum B tau^t delta^d,
//                  tau = Tred / T, delta = rho / rhored
//                  cond_exp_red Tred rhored(kg/m3) + cond_exp i j L: the multiplier of lambda0
//                  E = exp(rhobar sum L (1/Tbar - 1)^i (rhobar - 1)^j) (IAPWS form)
//   critical       cond_crit qD xi0 Gamma R_D nu gamma Tref Tc pc rhoc (SI units; Tref 0: 1.5 Tc)
#include <cmath>

#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/TransportModels.h"

namespace trellisor {

namespace {

struct TResTerm
{
  double B, T, D;
};
struct TExpTerm
{
  int I, J;
  double L;
};

class TFluidConductivity : public TConductivityModel
{
public:
  TFluidConductivity(const TTransportLines& L, double MolarMass);
  bool Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const override;
  bool Background(const TStandinFluid& F, double T, double Rho, double& DLambda) const override;
  bool Dilute(const TStandinFluid&, size_t, double T, double& Lambda0) const override
  {
    Lambda0 = DiluteAt(T);
    return std::isfinite(Lambda0);
  }

private:
  double DiluteAt(double T) const;
  void Parts(double T, double Rho, double& Lambda0, double& Mult, double& Res) const;

  double FDiluteTRed = 0, FDiluteScale = 0;
  std::vector<std::pair<double, double>> FNum, FDen;
  double FResTRed = 0, FResRhoRed = 0, FResScale = 0;
  std::vector<TResTerm> FRes;
  double FExpTRed = 0, FExpRhoRed = 0;
  std::vector<TExpTerm> FExp;
  TCriticalEnhancement FCrit;
};

TFluidConductivity::TFluidConductivity(const TTransportLines& L, double)
{
  const std::vector<double> D = L.One("cond_dilute_ratio", 2);
  FDiluteTRed = D[0];
  FDiluteScale = D[1];
  FNum = L.Pairs("cond_dilute_num");
  FDen = L.Pairs("cond_dilute_den");
  if (!(FDiluteTRed > 0) || FNum.empty())
    L.Fail("cond_dilute_ratio needs cond_dilute_num lines");
  for (const std::vector<double>& R : L.Rows("cond_res", 3))
    FRes.push_back({R[0], R[1], R[2]});
  if (!FRes.empty()) {
    const std::vector<double> R = L.One("cond_res_red", 3);
    FResTRed = R[0];
    FResRhoRed = R[1];
    FResScale = R[2];
    if (!(FResTRed > 0 && FResRhoRed > 0))
      L.Fail("cond_res_red must be positive");
  }
  for (const std::vector<double>& R : L.Rows("cond_exp", 3))
    FExp.push_back({static_cast<int>(R[0]), static_cast<int>(R[1]), R[2]});
  if (!FExp.empty()) {
    const std::vector<double> R = L.One("cond_exp_red", 2);
    FExpTRed = R[0];
    FExpRhoRed = R[1];
  }
  FCrit = TCriticalEnhancement::Read(L);
}

double TFluidConductivity::DiluteAt(double T) const
{
  TPowers Tr(T / FDiluteTRed);
  const double Num = Tr.Sum(FNum), Den = FDen.empty() ? 1 : Tr.Sum(FDen);
  return FDiluteScale * Num / Den;
}

void TFluidConductivity::Parts(double T, double Rho, double& Lambda0, double& Mult, double& Res) const
{
  Lambda0 = DiluteAt(T);
  Mult = 1;
  if (!FExp.empty()) {
    const double Tb = T / FExpTRed, Rb = Rho / FExpRhoRed;
    TPowers X(1 / Tb - 1), Y(Rb - 1);
    double Sum = 0;
    for (const TExpTerm& E : FExp)
      Sum += E.L * X(E.I) * Y(E.J);
    Mult = std::exp(Rb * Sum);
  }
  Res = 0;
  if (!FRes.empty()) {
    TPowers Tau(FResTRed / T), Delta(Rho / FResRhoRed);
    for (const TResTerm& R : FRes)
      Res += R.B * Tau(R.T) * Delta(R.D);
    Res *= FResScale;
  }
}

bool TFluidConductivity::Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const
{
  double Lambda0, Mult, Res, Crit = 0;
  Parts(T, Rho, Lambda0, Mult, Res);
  if (FCrit.Present() && !FCrit.Eval(F, T, Rho, Mu, Crit))
    return false;
  Lambda = Lambda0 * Mult + Res + Crit;
  return std::isfinite(Lambda);
}

bool TFluidConductivity::Background(const TStandinFluid&, double T, double Rho, double& DLambda) const
{
  double Lambda0, Mult, Res;
  Parts(T, Rho, Lambda0, Mult, Res);
  DLambda = Lambda0 * (Mult - 1) + Res;
  return std::isfinite(DLambda);
}

}  // namespace

std::unique_ptr<TConductivityModel> MakeFluidConductivity(const TTransportLines& L, double MolarMass)
{
  return std::make_unique<TFluidConductivity>(L, MolarMass);
}

}  // namespace trellisor
