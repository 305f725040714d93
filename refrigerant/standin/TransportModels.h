#pragma once
// The model families behind Transport.h, shared by its sources. Densities are mass densities (kg/m3)
// unless a name says molar; viscosity in Pa s, conductivity in W/(m K).
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "refrigerant/standin/Transport.h"

namespace trellisor {

inline constexpr double Avogadro = 6.02214076e23;  // 1/mol
inline constexpr double Boltzmann = 1.380649e-23;  // J/K

// Powers of one base at many exponents, as the correlations' sums take them: an integer exponent up
// to 16 by multiplication, any other from the base's logarithm, taken once.
class TPowers
{
public:
  explicit TPowers(double X) : FX(X) {}
  double operator()(double E)
  {
    if (E == 0)
      return 1;
    // An integer exponent told by a conversion rather than by rounding (a call to the library).
    if (std::fabs(E) <= 16 && static_cast<double>(static_cast<int>(E)) == E) {
      const double B = E > 0 ? FX : 1 / FX;
      double P = B;
      for (int K = static_cast<int>(std::fabs(E)); K > 1; --K)
        P *= B;
      return P;
    }
    if (!FHasLn) {
      FLn = std::log(FX);
      FHasLn = true;
    }
    return std::exp(E * FLn);
  }
  // The sum of a x^e over the pairs (a, e).
  double Sum(const std::vector<std::pair<double, double>>& Terms)
  {
    double S = 0;
    for (const auto& [A, E] : Terms)
      S += A * (*this)(E);
    return S;
  }

private:
  double FX, FLn = 0;
  bool FHasLn = false;
};

// Reading the transport lines of one file; Where names the file in every message.
class TTransportLines
{
public:
  TTransportLines(const TStandinTransportData& AData, std::string AWhere) : FData(AData), FWhere(std::move(AWhere)) {}
  bool Has(const std::string& Key) const { return FData.Has(Key); }
  // Every row of Key, each with Count values (none when the key is absent).
  std::vector<std::vector<double>> Rows(const std::string& Key, size_t Count) const;
  // The one row of Key with Count values; throws when it is missing or repeated.
  std::vector<double> One(const std::string& Key, size_t Count) const;
  std::vector<std::pair<double, double>> Pairs(const std::string& Key) const;
  std::string Text(const std::string& Key) const { return FData.Text(Key); }
  [[noreturn]] void Fail(const std::string& Message) const;
  const std::string& Where() const { return FWhere; }
  const TStandinTransportData& Data() const { return FData; }

private:
  const TStandinTransportData& FData;
  std::string FWhere;
};

// One viscosity correlation of a pure fluid.
class TViscosityModel
{
public:
  virtual ~TViscosityModel() = default;
  virtual bool Eval(const TStandinFluid& F, double T, double Rho, double& Mu) const = 0;
  // The zero-density viscosity at T.
  virtual double Dilute(double T) const = 0;
  // The viscosity less its zero-density part and any critical enhancement: what a corresponding-states
  // model takes of its reference fluid.
  virtual bool Background(const TStandinFluid& F, double T, double Rho, double& DMu) const = 0;
};

// One conductivity correlation of a pure fluid; Mu is the viscosity at the same state (for the
// critical enhancement).
class TConductivityModel
{
public:
  virtual ~TConductivityModel() = default;
  virtual bool Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const = 0;
  // The conductivity less its zero-density part and critical enhancement.
  virtual bool Background(const TStandinFluid& F, double T, double Rho, double& DLambda) const = 0;
  // The zero-density conductivity at T of component K of F (0 for a pure fluid): a blend holds its
  // components' ideal-gas parts.
  virtual bool Dilute(const TStandinFluid& F, size_t K, double T, double& Lambda0) const = 0;
};

// The critical enhancement of the conductivity in the simplified crossover form of Olchowy and
// Sengers: lambda_c = rho cp R_D k T / (6 pi eta xi) (Omega - Omega_0).
struct TCriticalEnhancement
{
  double QD = 0;     // 1/m, inverse of the cut-off wavelength
  double Xi0 = 0;    // m, amplitude of the correlation length
  double Gamma = 0;  // amplitude of the susceptibility
  double RD = 0;     // universal constant R_D
  double Nu = 0.63, GammaExp = 1.239;
  double TRef = 0;                  // K, reference temperature far above the critical point
  double Tc = 0, Pc = 0, RhoC = 0;  // K, Pa, kg/m3: the correlation's critical parameters
  bool Present() const { return QD > 0; }
  // From the cond_crit line: qD xi0 Gamma R_D nu gamma Tref Tc pc rhoc (Tref 0: 1.5 Tc); none (not
  // Present) where the file has no such line.
  static TCriticalEnhancement Read(const TTransportLines& L);
  // The correlation length (m) at T, Rho (the equation's point At there); 0 where the susceptibility
  // difference is not positive.
  bool CorrelationLength(const TStandinFluid& F, const TStandinEosPoint& At, double T, double Rho, double& Xi) const;
  bool Eval(const TStandinFluid& F, double T, double Rho, double Mu, double& Lambda) const;
};

// The Chapman-Enskog viscosity of a dilute gas with the Lennard-Jones collision integral of Neufeld
// et al.: eta0 = 26.692e-9 sqrt(M T) / (sigma^2 Omega) with M in g/mol and sigma in nm.
double NeufeldDilute(double T, double MolarMass, double SigmaNm, double EpsK);

std::unique_ptr<TViscosityModel> MakeFluidViscosity(const TTransportLines& L, double MolarMass);
std::unique_ptr<TConductivityModel> MakeFluidConductivity(const TTransportLines& L, double MolarMass);

// A corresponding-states model maps a state of a fluid onto the reference fluid: T0 = T / f and
// rho0 = rho h (molar) where the reference has the fluid's reduced residual Helmholtz energy and
// compressibility factor.
struct TConformalState
{
  double T0 = 0, RhoMolar0 = 0, F = 0, H = 0;
};
// Solves for the conformal state of a state of F (T, molar density) on the reference Ref.
bool ConformalState(const TStandinFluid& F, const TStandinFluid& Ref, double T, double RhoMolar, TConformalState& Out);

// The reference fluid of a corresponding-states model with its own correlations.
struct TEcsReference
{
  std::unique_ptr<TStandinFluid> Fluid;
  std::unique_ptr<TViscosityModel> Viscosity;
  std::unique_ptr<TConductivityModel> Conductivity;
};
std::shared_ptr<const TEcsReference> MakeEcsReference(const TStandinComponent& C, const std::string& Where);
// The reference fluids of one load, each built once (a fluid with its saturation curve) however many of
// the load's components name it.
class TEcsReferences
{
public:
  // The reference fluid C's ecs_reference line names; Where names C in messages.
  std::shared_ptr<const TEcsReference> Of(const TStandinComponent& C, const std::string& Where);

private:
  std::map<std::string, std::shared_ptr<const TEcsReference>> FBuilt;  // by name
};

// The reference's density-dependent part (Background) at the conformal state of a state of F (T, molar
// density), its density times Shape, scaled to F: sqrt(f) h^(-2/3) (M / M0)^(1/2) for the viscosity,
// (M0 / M)^(1/2) in place of the last factor for the conductivity.
bool MappedBackground(const TStandinFluid& F, const TEcsReference& Ref, double T, double RhoMolar, double Shape,
                      bool Viscosity, double& Out);

// The corresponding-states parameters of one fluid.
struct TEcsParameters
{
  double SigmaNm = 0, EpsK = 0;                // Lennard-Jones parameters of the dilute gas
  double PsiRhoRed = 0;                        // mol/m3
  std::vector<std::pair<double, double>> Psi;  // viscosity shape correction: sum c (rho/rhored)^i
  double ChiRhoRed = 0;
  std::vector<std::pair<double, double>> Chi;   // conductivity shape correction
  std::vector<std::pair<double, double>> FInt;  // f_int = sum a T^t
  double Correction(const std::vector<std::pair<double, double>>& C, double RhoRed, double RhoMolar) const;
  static TEcsParameters Read(const TTransportLines& L);
};

std::unique_ptr<TViscosityModel> MakeEcsViscosity(const TTransportLines& L, double MolarMass,
                                                  std::shared_ptr<const TEcsReference> Ref);
std::unique_ptr<TConductivityModel> MakeEcsConductivity(const TTransportLines& L, double MolarMass,
                                                        std::shared_ptr<const TEcsReference> Ref);

// The surface tension sum s_i (1 - T/Tc)^n_i of the sigma_ lines (Tc of the correlation).
struct TSurfaceTension
{
  double Tc = 0;
  std::vector<std::pair<double, double>> Terms;
  bool Eval(double T, double& Sigma) const;
};
TSurfaceTension ReadSurfaceTension(const TTransportLines& L);

// The correlations of one pure fluid as a blend's component or a fluid of its own.
struct TPureModels
{
  std::unique_ptr<TViscosityModel> Viscosity;
  std::unique_ptr<TConductivityModel> Conductivity;
  TSurfaceTension Sigma;
};
TPureModels MakePureModels(const TStandinComponent& C, const std::string& Where, TEcsReferences& References);

}  // namespace trellisor
