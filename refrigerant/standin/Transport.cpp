/*
 * Turns the transport lines of a fluid file into functions for viscosity, thermal conductivity and
 * surface tension. MakePureTransport has MakePureModels check and read the lines, choose for
 * viscosity and for conductivity between the fluid's own correlation and corresponding states on a
 * reference fluid, and wraps the result in one evaluator. Errors in the lines throw while the
 * models are built; evaluation answers false instead. Conductivity is evaluated after viscosity,
 * because its models and the critical enhancement take the viscosity as an input.
 */
#include "refrigerant/standin/Transport.h"

#include <cmath>
#include <stdexcept>

#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/TransportModels.h"

namespace trellisor {

namespace {

bool StartsWith(const std::string& S, const char* Prefix) { return S.rfind(Prefix, 0) == 0; }

}  // namespace

// Only the prefix decides, so a misspelt key such as "visc_foo" still counts as a transport key
// here.
bool IsTransportKey(const std::string& Key)
{
  return StartsWith(Key, "visc_") || StartsWith(Key, "cond_") || StartsWith(Key, "sigma_") || StartsWith(Key, "ecs_");
}

bool IsTransportTextKey(const std::string& Key)
{
  const auto EndsWith = [&](const char* Suffix) {
    const std::string S(Suffix);
    // The size test must come first: for a key shorter than the suffix the subtraction would wrap
    // round and compare would throw.
    return Key.size() >= S.size() && Key.compare(Key.size() - S.size(), S.size(), S) == 0;
  };
  return EndsWith("_source") || EndsWith("_model") || Key == "ecs_reference";
}

std::vector<std::string> TransportReferenceNames(const TStandinTransportData& Data)
{
  const std::string Name = Data.Text("ecs_reference");
  if (Name.empty())
    return {};
  return {Name};
}

// --- reading the lines ----------------------------------------------------------------------------

void TTransportLines::Fail(const std::string& Message) const { throw std::runtime_error(FWhere + ": " + Message); }

// A missing key gives no rows and is no error; a row of the wrong length throws, so callers may
// index up to Count without checks.
std::vector<std::vector<double>> TTransportLines::Rows(const std::string& Key, size_t Count) const
{
  const auto It = FData.Rows.find(Key);
  if (It == FData.Rows.end())
    return {};
  for (const std::vector<double>& R : It->second)
    if (R.size() != Count)
      Fail(Key + " expects " + std::to_string(Count) + " values");
  return It->second;
}

// For keys that must occur exactly once: a repeated line is refused rather than one of the two
// silently winning.
std::vector<double> TTransportLines::One(const std::string& Key, size_t Count) const
{
  const std::vector<std::vector<double>> R = Rows(Key, Count);
  if (R.size() != 1)
    Fail(R.empty() ? "missing " + Key : Key + " given more than once");
  return R.front();
}

std::vector<std::pair<double, double>> TTransportLines::Pairs(const std::string& Key) const
{
  std::vector<std::pair<double, double>> Out;
  for (const std::vector<double>& R : Rows(Key, 2))
    Out.emplace_back(R[0], R[1]);
  return Out;
}

// --- shared pieces --------------------------------------------------------------------------------

double NeufeldDilute(double T, double MolarMass, double SigmaNm, double EpsK)
{
  const double TStar = T / EpsK;
  const double Omega =
    1.16145 * std::pow(TStar, -0.14874) + 0.52487 * std::exp(-0.77320 * TStar) + 2.16178 * std::exp(-2.43787 * TStar);
  // The factor takes g/mol, K and nm and gives Pa s, hence the 1000 on kg/mol. With 0.04 kg/mol at
  // 250 K the root is sqrt(40 * 250) = 100, so the result is 2.6692e-6 / (SigmaNm^2 Omega).
  return 26.692e-9 * std::sqrt(MolarMass * 1000 * T) / (SigmaNm * SigmaNm * Omega);
}

// Without a cond_crit line the default object is returned.
TCriticalEnhancement TCriticalEnhancement::Read(const TTransportLines& L)
{
  TCriticalEnhancement C;
  if (!L.Has("cond_crit"))
    return C;
  const std::vector<double> R = L.One("cond_crit", 10);
  C.QD = R[0];
  C.Xi0 = R[1];
  C.Gamma = R[2];
  C.RD = R[3];
  C.Nu = R[4];
  C.GammaExp = R[5];
  C.Tc = R[7];
  C.Pc = R[8];
  C.RhoC = R[9];
  // A reference temperature of zero or less in the line selects 1.5 Tc, for example 600 K for a Tc
  // of 400 K.
  C.TRef = R[6] > 0 ? R[6] : 1.5 * C.Tc;
  // Written as a negated conjunction so that a NaN fails too. TRef needs no test, being positive
  // once Tc is.
  if (!(C.QD > 0 && C.Xi0 > 0 && C.Gamma > 0 && C.RD > 0 && C.Nu > 0 && C.GammaExp > 0 && C.Tc > 0 && C.Pc > 0 &&
        C.RhoC > 0))
    L.Fail("cond_crit: the parameters must be positive");
  return C;
}

bool TCriticalEnhancement::CorrelationLength(const TStandinFluid& F, const TStandinEosPoint& At, double T, double Rho,
                                             double& Xi) const
{
  const double M = F.MolarMass();
  TStandinEosPoint Ref;
  if (!F.EosPoint(TRef, Rho / M, Ref, false))
    return false;
  // Both slopes are divisors below, and a slope that is not positive marks a mechanically unstable
  // state, which has no correlation length.
  if (!(At.DPDRho > 0) || !(Ref.DPDRho > 0))
    return false;
  // The reduced susceptibility pc rho / rhoc^2 (drho/dp)_T, less its value at the reference temperature.
  const double Scale = Pc * Rho / (RhoC * RhoC) * M;
  const double Chi = Scale / At.DPDRho - Scale / Ref.DPDRho * TRef / T;
  // Far from the critical point the difference can turn negative, and a fractional power of it
  // would be NaN; length zero then means no enhancement and still counts as success.
  Xi = Chi > 1e-14 ? Xi0 * std::pow(Chi / Gamma, Nu / GammaExp) : 0;
  return std::isfinite(Xi);
}

bool TCriticalEnhancement::Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const
{
  Lambda = 0;
  TStandinEosPoint At;
  double Xi;
  // The order matters: EosPoint fills At, which CorrelationLength then reads.
  if (!F.EosPoint(T, Rho / F.MolarMass(), At) || !CorrelationLength(F, At, T, Rho, Xi))
    return false;
  const double Y = QD * Xi;
  // Leaves with Lambda 0 before Xi, possibly zero, is used as a divisor.
  if (Y < 1.2e-7)
    return true;
  if (!(At.Cp > 0) || !(At.Cv > 0))
    return false;
  const double Pi = 3.14159265358979323846;
  const double Omega = 2 / Pi * ((At.Cp - At.Cv) / At.Cp * std::atan(Y) + At.Cv / At.Cp * Y);
  const double R = RhoC / Rho;
  const double Omega0 = 2 / Pi * (1 - std::exp(-1 / (1 / Y + Y * Y * R * R / 3)));
  const double RhoCp = Rho / F.MolarMass() * At.Cp;  // J/(m3 K)
  Lambda = RhoCp * RD * Boltzmann * T / (6 * Pi * Mu * Xi) * (Omega - Omega0);
  return std::isfinite(Lambda);
}

bool TSurfaceTension::Eval(double T, double& Sigma) const
{
  if (!(T > 0) || Terms.empty())
    return false;
  // Also keeps X positive below, since a negative X to a fractional power would be NaN.
  if (T >= Tc) {
    Sigma = 0;
    return true;
  }
  const double X = 1 - T / Tc;
  Sigma = 0;
  for (const auto& [S, N] : Terms)
    Sigma += S * std::pow(X, N);
  return std::isfinite(Sigma) && Sigma >= 0;
}

// --- pure fluids ----------------------------------------------------------------------------------

namespace {

class TPureTransport : public TStandinTransport
{
public:
  explicit TPureTransport(TPureModels AModels) : FModels(std::move(AModels)) {}

  bool Viscosity(const TStandinFluid& F, double T, double Rho, double& Mu) const override
  {
    if (!(T > 0) || !(Rho > 0))
      return false;
    return FModels.Viscosity->Eval(F, T, Rho, Mu) && std::isfinite(Mu) && Mu > 0;
  }
  bool Conductivity(const TStandinFluid& F, double T, double Rho, double& Lambda) const override
  {
    double Mu;
    // A state without a valid viscosity therefore has no conductivity either, even if its
    // conductivity model would not use Mu.
    if (!Viscosity(F, T, Rho, Mu))
      return false;
    return FModels.Conductivity->Eval(F, T, Rho, Mu, Lambda) && std::isfinite(Lambda) && Lambda > 0;
  }
  bool SurfaceTension(const TStandinFluid&, double T, double& Sigma) const override
  {
    return FModels.Sigma.Eval(T, Sigma);
  }

private:
  TPureModels FModels;
};

}  // namespace

// Builds each reference once per name and shares it, so viscosity and conductivity on the same
// reference use one object.
std::shared_ptr<const TEcsReference> TEcsReferences::Of(const TStandinComponent& C, const std::string& Where)
{
  const std::string Name = C.Transport.Text("ecs_reference");
  if (Name.empty())
    throw std::runtime_error(Where + ": a corresponding-states model needs ecs_reference");
  const auto It = C.Transport.References.find(Name);
  if (It == C.Transport.References.end() || !It->second)
    throw TStandinMissingReference(Where + ": reference fluid " + Name + " not found");
  // The lookup inserts an empty pointer; if building throws, it stays empty and a later call tries
  // again.
  std::shared_ptr<const TEcsReference>& Built = FBuilt[Name];
  if (!Built)
    Built = MakeEcsReference(*It->second, Where + " (reference " + Name + ")");
  return Built;
}

TSurfaceTension ReadSurfaceTension(const TTransportLines& L)
{
  TSurfaceTension S;
  S.Tc = L.One("sigma_tc", 1)[0];
  S.Terms = L.Pairs("sigma_term");
  // Pairs accepts a missing key, so the empty list has to be caught here.
  if (!(S.Tc > 0) || S.Terms.empty())
    L.Fail("the surface tension needs sigma_tc and sigma_term lines");
  return S;
}

TPureModels MakePureModels(const TStandinComponent& C, const std::string& Where, TEcsReferences& References)
{
  const TTransportLines L(C.Transport, Where);
  std::shared_ptr<const TEcsReference> Ref;
  const bool EcsVisc = L.Text("visc_model") == "ecs", EcsCond = L.Text("cond_model") == "ecs";
  // Ref stays null when neither property uses corresponding states, so such a fluid needs no
  // ecs_reference.
  if (EcsVisc || EcsCond)
    Ref = References.Of(C, Where);
  TPureModels M;
  M.Viscosity = EcsVisc ? MakeEcsViscosity(L, C.MolarMass, Ref) : MakeFluidViscosity(L, C.MolarMass);
  M.Conductivity = EcsCond ? MakeEcsConductivity(L, C.MolarMass, Ref) : MakeFluidConductivity(L, C.MolarMass);
  M.Sigma = ReadSurfaceTension(L);
  return M;
}

std::unique_ptr<TStandinTransport> MakePureTransport(const TStandinComponent& C, const std::string& Where)
{
  TEcsReferences References;
  return std::make_unique<TPureTransport>(MakePureModels(C, Where, References));
}

std::shared_ptr<const TEcsReference> MakeEcsReference(const TStandinComponent& C, const std::string& Where)
{
  const TTransportLines L(C.Transport, Where);
  // Keeps references one level deep: a reference never depends on a further one.
  if (L.Text("visc_model") == "ecs" || L.Text("cond_model") == "ecs")
    L.Fail("a reference fluid needs correlations of its own");
  auto Ref = std::make_shared<TEcsReference>();
  TStandinFluidData Data;
  Data.Name = C.Name;
  Data.Components = {C};
  // One component with share 1 makes this a pure fluid, on whose equation of state the reference
  // is evaluated.
  Data.MassFractions = {1.0};
  Ref->Fluid = std::make_unique<TStandinFluid>(std::move(Data));
  Ref->Viscosity = MakeFluidViscosity(L, C.MolarMass);
  Ref->Conductivity = MakeFluidConductivity(L, C.MolarMass);
  return Ref;
}

}  // namespace trellisor
