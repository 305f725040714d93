#pragma once
// Transport properties of the stand-in fluid core: viscosity and thermal conductivity as functions of
// temperature and density from the equation of state, and the surface tension of the saturated
// liquid. Each pure fluid names its published correlations in its fluid file (the visc_, cond_ and
// sigma_ lines); the models are grouped by family:
//   TransportViscosity.cpp    the fluid-specific viscosity correlations
//   TransportConductivity.cpp the fluid-specific conductivity correlations with critical enhancement
//   TransportEcs.cpp          extended corresponding states on a reference fluid
//   TransportMixture.cpp      blends
//
// Units at this interface: K, kg/m3, Pa s, W/(m K), N/m. Every evaluation answers false when it has no
// answer; it never throws (building a model from bad lines does).
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

struct TStandinComponent;
class TStandinFluid;

// The transport lines of one fluid file: every numeric line by its key (a key may repeat, one row per
// line), the text lines (sources, model names) by key, and the fluid files a corresponding-states
// model maps onto, read with the file.
struct TStandinTransportData
{
  std::map<std::string, std::vector<std::vector<double>>> Rows;
  std::map<std::string, std::string> Texts;
  std::map<std::string, std::shared_ptr<const TStandinComponent>> References;  // by name

  bool Has(const std::string& Key) const { return Rows.count(Key) > 0; }
  std::string Text(const std::string& Key) const
  {
    const auto It = Texts.find(Key);
    return It == Texts.end() ? std::string() : It->second;
  }
};

// True for the keys of transport lines.
bool IsTransportKey(const std::string& Key);
// Keys whose value is text rather than numbers.
bool IsTransportTextKey(const std::string& Key);
// The reference fluids a file's transport lines name (ecs_reference).
std::vector<std::string> TransportReferenceNames(const TStandinTransportData& Data);

// What the correlations take of the equation of state at one state (T, molar density): the reduced
// residual Helmholtz energy with its scaled derivatives (as the equation's own reducing parameters
// make them: Ar, delta Ar_d, delta^2 Ar_dd, tau Ar_t, tau^2 Ar_tt, delta tau Ar_dt), the molar heat
// capacities and (dp/drho)_T. Molar basis: J/(mol K), Pa m3/mol.
struct TStandinEosPoint
{
  double Ar = 0, D = 0, DD = 0, Tau = 0, TT = 0, DT = 0;
  double R = 0;    // J/(mol K), the equation's gas constant
  double Cp0 = 0;  // ideal-gas isobaric heat capacity
  double Cp = 0, Cv = 0;
  double DPDRho = 0;            // (dp/drho)_T
  double TRed = 0, RhoRed = 0;  // reducing temperature (K) and molar density (mol/m3) of the equation
};

class TStandinTransport
{
public:
  virtual ~TStandinTransport() = default;
  // Viscosity and conductivity of the fluid F at T and mass density Rho, a single-phase state.
  virtual bool Viscosity(const TStandinFluid& F, double T, double Rho, double& Mu) const = 0;
  virtual bool Conductivity(const TStandinFluid& F, double T, double Rho, double& Lambda) const = 0;
  // Surface tension of the saturated liquid at T; 0 at and above the critical temperature.
  virtual bool SurfaceTension(const TStandinFluid& F, double T, double& Sigma) const = 0;
};

// A corresponding-states model whose reference fluid was not found beside the fluid's file.
class TStandinMissingReference : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// The transport model of a pure fluid from its file's lines; throws std::runtime_error naming Where
// on missing or malformed lines.
std::unique_ptr<TStandinTransport> MakePureTransport(const TStandinComponent& C, const std::string& Where);
// The transport model of a blend of the given components (mass fractions as the fluid has them).
std::unique_ptr<TStandinTransport> MakeBlendTransport(const std::vector<TStandinComponent>& Components,
                                                      const std::vector<double>& MassFractions,
                                                      const std::string& Where);

}  // namespace trellisor
