#pragma once
// Fluid core of the stand-in property libraries: real, self-consistent properties of pure fluids
// and fixed-composition blends, for libraries that replace the closed ones on this system.
//
// Model: each pure fluid on its published multiparameter equation of state, explicit in the reduced
// Helmholtz energy (ideal-gas part from the isobaric heat capacity, integrated analytically; residual
// part as the fluid file lists its terms). Blends on the multi-fluid mixture model: the components'
// residual parts at common reduced variables, Kunz-Wagner or Lemmon-Jacobsen reducing functions and
// departure functions from the pair file; bubble and dew points from equal fugacities. A pair the
// pair file lacks takes unit reducing parameters and no departure function. A fluid file without
// equation-of-state lines is refused when it loads.
// Transport: each pure fluid on the published correlations its file names (Transport.h), as functions
// of temperature and the equation's density; blends on corresponding states.
//
// Units at this interface are SI on a mass basis: K, Pa, m3/kg, J/kg, J/(kg K), m/s, Pa s, W/(m K),
// N/m, molar mass in kg/mol, vapour quality in kg/kg. Enthalpy and entropy are on the IIR reference
// (saturated liquid at 0 degC: 200 kJ/kg and 1 kJ/(kg K); bubble point for blends).
// Every operation answers false when it has no answer; it never throws (loading does).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "refrigerant/standin/Transport.h"

namespace trellisor {

// One term of a residual Helmholtz energy, of a pure fluid or of a pair's departure function.
//   Poly:        N delta^D tau^T
//   Exp:         N delta^D tau^T exp(-G delta^L - tau^M)        (M 0: no tau part)
//   Gauss:       N delta^D tau^T exp(-Eta (delta-Epsilon)^2 - Beta (tau-Gamma)^2)
//   GaussAssoc:  N delta^D tau^T exp(-Eta (delta-Epsilon)^2 + 1 / (Beta (tau-Gamma)^2 + B))
//   NonAnalytic: N Delta^B delta psi with the constants NaA (a), B (b), NaBeta, NaCapA, NaCapB, NaC, NaD
struct TStandinEosTerm
{
  enum class TKind
  {
    Poly,
    Exp,
    Gauss,
    GaussAssoc,
    NonAnalytic
  };
  TKind Kind = TKind::Poly;
  double N = 0, D = 0, T = 0;
  double L = 0, G = 0, M = 0;
  double Eta = 0, Epsilon = 0, Beta = 0, Gamma = 0;
  double NaA = 0, B = 0, NaBeta = 0, NaCapA = 0, NaCapB = 0, NaC = 0, NaD = 0;
};

// A pure fluid's equation of state as its file gives it (absent when TRed is 0).
struct TStandinEos
{
  std::string Source;
  double TRed = 0;    // K
  double RhoRed = 0;  // mol/m3
  double R = 0;       // J/(mol K)
  double TMin = 0, TMax = 0, PMax = 0;
  // Ideal-gas isobaric heat capacity over R: Cp0Const + sum c T^t + Planck-Einstein, cosh and sinh terms
  // (value, characteristic temperature in K).
  double Cp0Const = 0;
  std::vector<std::pair<double, double>> Cp0Power, Cp0PlanckEinstein, Cp0Cosh, Cp0Sinh;
  std::vector<TStandinEosTerm> Terms;
  bool Present() const { return TRed > 0; }
};

// Parameters of one pair of a blend's components, named by their designations.
struct TStandinMixturePair
{
  std::string A, B, Source;
  bool LemmonJacobsen = false;
  double BetaT = 1, GammaT = 1, BetaV = 1, GammaV = 1;  // Kunz-Wagner; BetaT is also Lemmon-Jacobsen's exponent
  double Zeta = 0, Xi = 0;                              // Lemmon-Jacobsen: K and m3/mol
  double F = 0;
  std::vector<TStandinEosTerm> Departure;
};

// Pure-fluid constants as the fluid files carry them.
struct TStandinComponent
{
  std::string Name;
  double Tc = 0;         // K
  double Pc = 0;         // Pa
  double RhoC = 0;       // kg/m3
  double MolarMass = 0;  // kg/mol
  double Acentric = 0;
  double TTriple = -1;      // K, negative when unknown
  double TNbp = -1;         // K, negative when the fluid sublimes at 1 atm
  std::string Designation;  // the name pair files use ("fluid_name"; the file name where absent)
  TStandinEos Eos;
  TStandinTransportData Transport;
};

struct TStandinFluidData
{
  std::string Name;
  std::vector<TStandinComponent> Components;
  std::vector<double> MassFractions;         // sum 1; one entry of 1 for a pure fluid
  std::vector<TStandinMixturePair> Pairs;    // pair parameters of the mixture model (a pair not listed is estimated)
  std::map<std::string, std::string> Texts;  // descriptive texts of the fluid file, by key
};

enum class TStandinRoot
{
  Liquid,
  Vapour,
  Stable
};
enum class TStandinPhase
{
  Liquid,
  Vapour,
  TwoPhase,
  Supercritical
};

// Homogeneous single-phase properties at one (T, V).
struct TStandinProps
{
  double P = 0, H = 0, S = 0, Cp = 0, Cv = 0, SoundSpeed = 0, Kappa = 0;
};

// A state in phase equilibrium; X is the mass vapour fraction (0 for liquid, 1 for vapour and for
// supercritical states on the gas side of the critical volume).
struct TStandinState
{
  double T = 0, P = 0, V = 0, H = 0, S = 0, X = 0;
  TStandinPhase Phase = TStandinPhase::Liquid;
};

class TStandinFluid
{
public:
  // Throws std::runtime_error on inconsistent data.
  explicit TStandinFluid(TStandinFluidData AData);
  ~TStandinFluid();
  TStandinFluid(const TStandinFluid&) = delete;
  TStandinFluid& operator=(const TStandinFluid&) = delete;

  const TStandinFluidData& Data() const { return FData; }
  bool IsBlend() const;
  double MolarMass() const;  // kg/mol
  // The critical point: a blend's is where its two-phase region ends (its bubble and dew lines meet),
  // up to which the saturation operations answer.
  double TCrit() const;    // K
  double PCrit() const;    // Pa
  double VCrit() const;    // m3/kg
  double TTriple() const;  // K; negative for a blend
  double TLow() const;     // lowest temperature of the equations, K
  double THigh() const;    // highest temperature, K
  double PHigh() const;    // highest pressure, Pa
  // The limits a library reports at every change of fluid, found once per fluid: the dew pressure at
  // TLow (Pa), the saturated-liquid volume at TLow and the vapour volume at THigh and that pressure
  // (m3/kg). Each is false when it has no answer.
  bool LowestPressure(double& P) const;
  bool LowestVolume(double& V) const;
  bool HighestVolume(double& V) const;

  // Saturation: bubble and dew pressure at T, and temperature at P (equal for a pure fluid). These and
  // the saturated states come from a curve of the equation's saturation states stored when the fluid
  // loads.
  bool BubbleP(double T, double& P) const;
  bool DewP(double T, double& P) const;
  bool BubbleT(double P, double& T) const;
  bool DewT(double P, double& T) const;

  // The saturated liquid (bubble point) and vapour (dew point) at T by the full phase-equilibrium
  // solution, without the stored curve: what the curve's answers are checked and timed against.
  bool SaturationSolved(double T, TStandinState& Bubble, TStandinState& Dew) const;
  // A blend's two-phase state at (T, P) by the full flash, on its own (successive substitution from
  // the K-values of the saturation curve's nodes): what the blend's two-phase states, which start each
  // flash from a neighbouring one, are checked and timed against. False for a pure fluid.
  bool FlashSolved(double T, double P, TStandinState& Out) const;

  // Homogeneous states at the overall composition.
  bool VolumeTP(double T, double P, TStandinRoot Root, double& V) const;
  // P, H and S always; Cp, Cv, SoundSpeed and Kappa are NaN where the state is mechanically unstable.
  bool PropsTV(double T, double V, TStandinProps& Out) const;
  // The pressure alone, as PropsTV answers it.
  bool PressureTV(double T, double V, double& P) const;
  // T at fixed V where property Kind ('P', 'H' or 'S') of the homogeneous fluid equals Value.
  bool TemperatureVY(double V, char Kind, double Value, double& T) const;
  // T (and V) at P where the property Kind ('H' or 'S') of the chosen root equals Value.
  bool SinglePhasePY(double P, char Kind, double Value, TStandinRoot Root, double& T, double& V) const;
  // T and V where enthalpy and entropy of the chosen root take the given values.
  bool SinglePhaseHS(double H, double S, TStandinRoot Root, double& T, double& V) const;

  // Transport at any single-phase state (T, V) the equation of state gives, and of the saturated
  // liquid at T; false for a fluid whose file names no transport correlations.
  bool Viscosity(double T, double V, double& Mu) const;
  bool Conductivity(double T, double V, double& Lambda) const;
  bool LiquidViscosity(double T, double& Mu) const;
  bool LiquidConductivity(double T, double& Lambda) const;
  bool SurfaceTension(double T, double& Sigma) const;
  bool HasTransport() const { return FTransport != nullptr; }

  // The equation of state at T and molar density (mol/m3) as the transport correlations take it;
  // without HeatCapacities Cp0, Cp and Cv are left NaN (the ideal-gas part is not taken).
  bool EosPoint(double T, double RhoMolar, TStandinEosPoint& Out, bool HeatCapacities = true) const;
  // The ideal-gas isobaric heat capacity (J/(mol K)) of component K alone at T and its equation's gas
  // constant: what K's own pure fluid answers in EosPoint (K 0 of a pure fluid: the fluid's), so that a
  // blend's transport takes them without building a fluid per component.
  void IdealGas(size_t K, double T, double& Cp0, double& R) const;
  // A number no other fluid of the process has, also after this one is gone (keys of answers kept).
  unsigned long long Serial() const { return FSerial; }

  // States in phase equilibrium from two properties; the letters name the inputs in order
  // (X is the mass vapour fraction, only inside the two-phase region).
  bool StateTP(double T, double P, TStandinState& Out) const;
  bool StateTV(double T, double V, TStandinState& Out) const;
  bool StatePV(double P, double V, TStandinState& Out) const;
  bool StatePH(double P, double H, TStandinState& Out) const;
  bool StatePS(double P, double S, TStandinState& Out) const;
  bool StateHS(double H, double S, TStandinState& Out) const;
  bool StateTX(double T, double X, TStandinState& Out) const;
  bool StatePX(double P, double X, TStandinState& Out) const;
  bool StateVX(double V, double X, TStandinState& Out) const;
  bool StateHX(double H, double X, TStandinState& Out) const;
  bool StateSX(double S, double X, TStandinState& Out) const;

private:
  struct TImpl;
  void FindLimits() const;
  TStandinFluidData FData;
  std::unique_ptr<TImpl> FImpl;
  std::unique_ptr<TStandinTransport> FTransport;
  unsigned long long FSerial;
};

// One fluid file as written, read by its full path: a pure fluid's constants (Pure.Name is the
// file name without folder and extension), or a blend's parts as the file names them, with their
// shares; the parts themselves are not read. Throws like ReadStandinFluidFile, but takes a pure fluid
// without equation-of-state lines (the fluid itself refuses it).
struct TStandinFileContent
{
  TStandinComponent Pure;
  std::vector<std::pair<std::string, double>> Parts;
  std::map<std::string, std::string> Texts;
};
TStandinFileContent ReadStandinFileContent(const std::string& Path);

// A pure fluid computes only on its equation of state: a file without one is refused, by its path,
// rather than answering from some cruder model.
void RequireEquationOfState(const TStandinComponent& Pure, const std::string& Path);

// The pair file of the mixture model ("MixturePairs.tsv"), read by its full path: every pair with its
// departure function resolved by name. Throws std::runtime_error with a readable message on a
// malformed file; a missing file gives no pairs.
std::vector<TStandinMixturePair> ReadStandinMixturePairs(const std::string& Path);

// The pairs of Pairs among the given components (by designation), each oriented as the file has it.
std::vector<TStandinMixturePair> PairsAmong(const std::vector<TStandinMixturePair>& Pairs,
                                            const std::vector<TStandinComponent>& Components);

// File name of the pair file in a fluid folder.
inline constexpr const char* StandinMixturePairsFile = "MixturePairs.tsv";

// A fluid or component name that stays inside its folder: not empty, no "/", not "." or "..". Names
// from callers and the component names that fluid and mixture files give are held to it alike.
bool IsPlainFluidName(const std::string& Name);

// Reads one fluid file of the stand-in format. Folder ends with "/"; Name is the file name
// without ".ref". Blends name their components, which are read from the same folder; a component
// name that would leave the folder is refused. A blend takes its pair parameters from the folder's
// pair file.
// Throws std::runtime_error with a readable message on a missing or malformed file, and naming the
// file of a pure fluid or component without equation-of-state lines.
TStandinFluidData ReadStandinFluidFile(const std::string& Folder, const std::string& Name);

// Fluids of one folder, loaded on first use and kept; a name the folder lacks is remembered too.
class TStandinFluidCache
{
public:
  void SetFolder(const std::string& AFolder);  // a delimiter is added when missing; clears the cache
  const std::string& Folder() const { return FFolder; }
  // The fluid or nullptr. Thread-safe.
  const TStandinFluid* Find(const std::string& Name);
  // The same, answered without the lock when the calling thread asked for this name last: a library
  // is asked about one fluid many times in a row. Thread-safe.
  const TStandinFluid* FindAgain(const char* Name);

private:
  std::mutex FLock;
  std::string FFolder;
  std::map<std::string, std::unique_ptr<TStandinFluid>> FFluids;
  // Unique in the process to this cache and its folder: a folder change frees the fluids.
  std::atomic<unsigned> FGeneration{NewGeneration()};
  static unsigned NewGeneration();
};

}  // namespace trellisor
