// Blends on the extended corresponding-states model for mixtures (Klein, McLinden and Laesecke, Int. J.
// Refrig. 20 (1997) 208, viscosity; McLinden, Klein and Perkins, Int. J. Refrig. 23 (2000) 43,
// conductivity): the blend is mapped as one fluid onto a reference fluid,
//   eta = eta0_mix(T) + Delta eta_0(T0, rho0 psi_mix) F_eta,    F_eta = sqrt(f) h^(-2/3) sqrt(M / M0)
//   lambda = lambda0_mix(T) + Delta lambda_0(T0, rho0 chi_mix) F_lambda,  F_lambda = sqrt(f) h^(-2/3) sqrt(M0 / M)
// where f and h are the exact conformal mapping of the blend's own mixture equation of state onto the
// reference, psi_mix and chi_mix the mole-fraction averages of the components' shape corrections
// (their ecs_psi and ecs_chi lines; 1 where a component has none), and the dilute-gas parts the
// components' own zero-density correlations combined with Wilke's rule (viscosity) and with the
// Wassiljewa equation with the Mason-Saxena coefficients (conductivity). The reference fluid is the
// one the components' ecs_reference lines name (the first that does). The surface tension is the
// mole-fraction average of the components' at the same temperature. No binary interaction parameter
// enters: the pairs of the shipped blends have none published in this model's form.
#include <cmath>
#include <stdexcept>

#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/TransportModels.h"

namespace trellisor {

namespace {

struct TComponentModels
{
  TPureModels Models;
  TEcsParameters Ecs;
  bool HasEcs = false;
  double M = 0;
};

class TBlendTransport : public TStandinTransport
{
public:
  TBlendTransport(const std::vector<TStandinComponent>& Components, const std::vector<double>& MassFractions,
                  const std::string& Where);

  bool Viscosity(const TStandinFluid& F, double T, double Rho, double& Mu) const override;
  bool Conductivity(const TStandinFluid& F, double T, double Rho, double& Lambda) const override;
  bool SurfaceTension(const TStandinFluid& F, double T, double& Sigma) const override;

private:
  // Values combined with Wilke's factors phi_ij of the dilute-gas viscosities Eta (one per component).
  double Wilke(const double* Values, const double* Eta) const;
  // The mole-fraction average of the components' shape corrections at the blend's molar density.
  double Shape(double RhoMolar, bool Viscosity) const;

  std::vector<TComponentModels> FComps;
  std::vector<double> FX;  // mole fractions
  // Wilke's factors' parts of the molar masses alone: (M_j / M_i)^(1/4) and 1 / sqrt(8 (1 + M_i / M_j)),
  // row i.
  std::vector<double> FWilkeMass, FWilkeScale;
  std::shared_ptr<const TEcsReference> FRef;
  std::string FRefName;
};

TBlendTransport::TBlendTransport(const std::vector<TStandinComponent>& Components,
                                 const std::vector<double>& MassFractions, const std::string& Where)
{
  double Sum = 0;
  TEcsReferences References;
  for (size_t I = 0; I < Components.size(); ++I) {
    const TStandinComponent& C = Components[I];
    const std::string At = Where + " (component " + C.Name + ")";
    TComponentModels M;
    M.M = C.MolarMass;
    M.Models = MakePureModels(C, At, References);
    if (!FRef && !C.Transport.Text("ecs_reference").empty()) {
      FRef = References.Of(C, At);
      FRefName = C.Transport.Text("ecs_reference");
    }
    FX.push_back(MassFractions[I] / C.MolarMass);
    Sum += FX.back();
    FComps.push_back(std::move(M));
  }
  for (double& X : FX)
    X /= Sum;
  if (FComps.size() > 8)
    throw std::runtime_error(Where + ": more than eight components");
  for (const TComponentModels& I : FComps)
    for (const TComponentModels& J : FComps) {
      FWilkeMass.push_back(std::pow(J.M / I.M, 0.25));
      FWilkeScale.push_back(1 / std::sqrt(8 * (1 + I.M / J.M)));
    }
  if (!FRef)
    throw std::runtime_error(Where + ": no component names a reference fluid (ecs_reference)");
  // A component's shape corrections hold for the reference fluid they were fitted on only.
  for (size_t I = 0; I < Components.size(); ++I) {
    const TTransportLines L(Components[I].Transport, Where + " (component " + Components[I].Name + ")");
    if (Components[I].Transport.Text("ecs_reference") == FRefName && L.Has("visc_lj")) {
      FComps[I].Ecs = TEcsParameters::Read(L);
      FComps[I].HasEcs = true;
    }
  }
}

double TBlendTransport::Wilke(const double* Values, const double* Eta) const
{
  const size_t N = FComps.size();
  // sqrt(eta_i / eta_j) from the components' square roots, one root per component.
  double Root[8];
  for (size_t I = 0; I < N; ++I)
    Root[I] = std::sqrt(Eta[I]);
  double Out = 0;
  for (size_t I = 0; I < N; ++I) {
    double Den = 0;
    for (size_t J = 0; J < N; ++J) {
      const double Num = 1 + Root[I] / Root[J] * FWilkeMass[I * N + J];
      Den += FX[J] * Num * Num * FWilkeScale[I * N + J];
    }
    Out += FX[I] * Values[I] / Den;
  }
  return Out;
}

double TBlendTransport::Shape(double RhoMolar, bool Viscosity) const
{
  double Sum = 0;
  for (size_t I = 0; I < FComps.size(); ++I) {
    const TComponentModels& C = FComps[I];
    const double Own = !C.HasEcs   ? 1.0
                       : Viscosity ? C.Ecs.Correction(C.Ecs.Psi, C.Ecs.PsiRhoRed, RhoMolar)
                                   : C.Ecs.Correction(C.Ecs.Chi, C.Ecs.ChiRhoRed, RhoMolar);
    Sum += FX[I] * Own;
  }
  return Sum;
}

bool TBlendTransport::Viscosity(const TStandinFluid& F, double T, double Rho, double& Mu) const
{
  if (!(T > 0) || !(Rho > 0))
    return false;
  double Eta0[8];
  for (size_t I = 0; I < FComps.size(); ++I)
    Eta0[I] = FComps[I].Models.Viscosity->Dilute(T);
  const double RhoMolar = Rho / F.MolarMass();
  double D;
  if (!MappedBackground(F, *FRef, T, RhoMolar, Shape(RhoMolar, true), true, D))
    return false;
  Mu = Wilke(Eta0, Eta0) + D;
  return std::isfinite(Mu) && Mu > 0;
}

bool TBlendTransport::Conductivity(const TStandinFluid& F, double T, double Rho, double& Lambda) const
{
  if (!(T > 0) || !(Rho > 0))
    return false;
  double Eta0[8], Lambda0[8];
  for (size_t I = 0; I < FComps.size(); ++I) {
    const TComponentModels& C = FComps[I];
    if (!C.Models.Conductivity->Dilute(F, I, T, Lambda0[I]))
      return false;
    Eta0[I] = C.Models.Viscosity->Dilute(T);
  }
  const double RhoMolar = Rho / F.MolarMass();
  double D;
  if (!MappedBackground(F, *FRef, T, RhoMolar, Shape(RhoMolar, false), false, D))
    return false;
  // Wassiljewa's equation with the Mason-Saxena coefficients: Wilke's factors on the viscosities.
  Lambda = Wilke(Lambda0, Eta0) + D;
  return std::isfinite(Lambda) && Lambda > 0;
}

bool TBlendTransport::SurfaceTension(const TStandinFluid&, double T, double& Sigma) const
{
  Sigma = 0;
  for (size_t I = 0; I < FComps.size(); ++I) {
    double S;
    if (!FComps[I].Models.Sigma.Eval(T, S))
      return false;
    Sigma += FX[I] * S;
  }
  return true;
}

}  // namespace

std::unique_ptr<TStandinTransport> MakeBlendTransport(const std::vector<TStandinComponent>& Components,
                                                      const std::vector<double>& MassFractions,
                                                      const std::string& Where)
{
  return std::make_unique<TBlendTransport>(Components, MassFractions, Where);
}

}  // namespace trellisor
