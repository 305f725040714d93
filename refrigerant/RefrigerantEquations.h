#pragma once
// The property-equation object of one current refrigerant.
//
// TRefrigerantEquations declares every property operation. About half of them are primitives that a
// backend (a property library binding) must supply; the rest are generic algorithms implemented once
// here over the virtual primitives: inverse functions by root search, two-phase states by quality, glide
// temperatures, density by region, the evaporator mean temperature and phase detection. A backend may
// override a generic algorithm when it can do better, but never copies one.
//
// Units: mass basis, SI. T in K, P in Pa, V in m3/kg, H in J/kg, S in J/(kg K), quality X as vapour
// mass fraction (0 bubble line, 1 dew line), cp and cv in J/(kg K), speed of sound in m/s, viscosity in
// Pa s, conductivity in W/(m K), surface tension in N/m, DCK in kg/m3, MolarMass in g/mol.
//
// Failure of an operation is the no-value marker NoValue (-1e301, in the result or in every out-parameter),
// never an exception. Any value at or below -1e30 counts as a failed call (IsValidRefrigValue).
//
// All calls on one object must come from one thread: the inverse operations keep their targets in the
// iteration fields of the object.

#include "foundation/CommonTypes.h"
#include "refrigerant/RootFinders.h"

#include <functional>
#include <string>
#include <vector>

// The property layer's earlier name of the foundation's NoValue, kept for the backends that use it.
inline constexpr double RefrigNoValue = NoValue;

// A property result counts as valid when it is above -1e30 (a NaN is not valid).
inline bool IsValidRefrigValue(double Value) { return Value > -1e30; }

enum TRefrigPhase { rpUnknown, rpLiquid, rpGas, rpVapour, rpTwoPhase, rpTransGas, rpTransLiq };
enum TPhaseID { phUnknown, phLiquid, phTwophase, phGas, phDew, phBub, phCritIsochor };
enum TPropertyType { ptUnknown, ptT, ptP, ptV, ptH, ptS, ptCp, ptVisc, ptCond, ptSoundSpeed, ptSigma };
enum TFluidEquationType { fetPoly, fetChebyshev, fetMartinHou, fetChebyshevEOS, fetUnknown };

class TRefrigerantEquations;

// Called around a change of refrigerant with the object and the designation (the old one before, the
// new one after the change).
using TOnRefrigerantChanged = std::function<void(TRefrigerantEquations* Sender, const std::string& CurrentRNumber)>;

class TRefrigerantEquations {
public:
  TRefrigerantEquations();
  virtual ~TRefrigerantEquations() = default;
  TRefrigerantEquations(const TRefrigerantEquations&) = delete;
  TRefrigerantEquations& operator=(const TRefrigerantEquations&) = delete;

  // Properties. Reading Err returns the flag and clears it.
  bool Err() { return GetErr(); }
  bool Loaded() const { return FLoaded; }
  bool ValidRNumber() const { return !FInvalidRNum; }
  const std::string& DllFileName() const { return FDllFileName; }
  std::string LastErrStr() { return GetLastErrStr(); }
  const std::string& RNumber() const { return FRNumber; }

  // --- Error state, identity and library information ---
  virtual bool GetErr();
  virtual void SetErr(bool Value);
  virtual std::string GetLastErrStr();
  virtual std::string ReferenceStr() = 0;
  virtual bool HasGlide();
  virtual bool ASEREPVersion4OrLater();
  virtual bool ASEREPVersion5OrLater();
  // The backend has its own equations for two-phase states.
  virtual bool SupportsTwoPhaseDetails();
  // The backend has equations for the compressed-liquid region (PTVLiq ... TVHSLiq).
  virtual bool SupportsLiquid();
  virtual std::string LibraryInfo();
  virtual std::string LibraryVersion();
  virtual std::string FluidFileAuthor();
  virtual std::string FluidFileDate();
  virtual std::string FluidFileGuiVersion();
  virtual std::string FluidFileDataSourceEOS();
  virtual std::string FluidFileDataVersionEOS();
  virtual std::string FluidFileDataSourceTRS();
  virtual std::string FluidFileDataVersionTRS();
  virtual std::string FluidFileFluidName();
  virtual std::string FluidFileDescription();
  virtual TFluidEquationType FluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType);
  virtual std::string GetRNumber();
  // The only way to change the refrigerant. Contract for every backend: nothing happens when Value equals
  // the current designation ignoring case; otherwise OnBeforeChange (old designation), clear Err, take
  // Value, load the fluid, set FInvalidRNum, refresh critical data and limits (NoValue when
  // invalid), then OnAfterChange (new designation). The base does nothing. An override repeats the
  // default arguments (C++ takes them from the static type).
  virtual void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange = {},
                          const TOnRefrigerantChanged& OnAfterChange = {});

  // --- Critical point and limits (primitives) ---
  virtual double PCK() = 0;
  virtual double TCK() = 0;
  virtual double VCK() = 0;
  virtual double DCK() = 0;
  virtual double TriplePoint() = 0;
  virtual double PMin() = 0;
  virtual double PMax() = 0;
  virtual double TMin() = 0;
  virtual double TMax() = 0;
  virtual double TMin_dew() = 0;
  virtual double TMin_liq() = 0;
  virtual double VMin() = 0;
  virtual double VMax() = 0;
  virtual double MolarMass() = 0;

  // --- Dew line ---
  virtual double TDewP(double P) = 0;
  virtual double PDewT(double T) = 0;
  virtual double VDewT(double T) = 0;
  virtual double VDewP(double P) = 0;
  virtual double HDewT(double T) = 0;
  virtual double HDewP(double P) = 0;
  virtual double SDewT(double T) = 0;
  virtual double SDewP(double P) = 0;
  virtual double TDewV(double V);
  virtual double TDewS(double S);
  virtual double TDewH(double H);
  virtual void TPVDewS(double S, double& TDew, double& PDew, double& VDew);

  // --- Bubble line ---
  virtual double TBubP(double P) = 0;
  virtual double PBubT(double T) = 0;
  virtual double VBubT(double T) = 0;
  virtual double VBubP(double P) = 0;
  virtual double HBubT(double T) = 0;
  virtual double HBubP(double P) = 0;
  virtual double SBubT(double T) = 0;
  virtual double SBubP(double P) = 0;
  virtual double TBubV(double V);
  virtual double TBubH(double H);
  virtual double TBubS(double S);

  // --- Critical isochore (V = VCK) ---
  virtual double PvckT(double T) = 0;
  virtual double HvckT(double T) = 0;
  virtual double SvckT(double T) = 0;
  virtual double TvckP(double P);
  virtual double HvckP(double P);
  virtual double SvckP(double P);

  // --- Glide temperatures ---
  virtual double TBubTDew(double TDew);
  virtual double TBubTMiddle(double TMiddle);
  virtual double TDewTBub(double TBub);
  virtual double TDewTMiddle(double TMiddle);
  virtual double TMiddleTBub(double TBub);
  virtual double TMiddleTDew(double TDew);
  virtual double TMiddleP(double P);
  virtual double PTMiddle(double TMiddle);

  // --- Single-phase state functions and inverses ---
  virtual double TPV(double P, double V) = 0;
  virtual double TPH(double P, double H) = 0;
  virtual double TPS(double P, double S) = 0;
  virtual double PTV(double T, double V) = 0;
  // xLiqGas 0 chooses the liquid root, any other value the gas root.
  virtual double VTP(double T, double P, unsigned char xLiqGas) = 0;
  virtual double VTP(double T, double P) = 0;
  virtual double HTV(double T, double V) = 0;
  virtual double HTP(double T, double P) = 0;
  virtual double STV(double T, double V) = 0;
  virtual double STP(double T, double P) = 0;
  virtual double PHT(double H, double T);
  virtual double THV(double H, double V);
  virtual double VTS(double T, double S);
  virtual double TVS(double V, double S);

  // --- Two-phase states by quality (DB forms take the dew and bubble values from the caller) ---
  virtual double TPXDB(double P, double X, double TDew, double TBub);
  virtual double TPX(double P, double X);
  virtual double PTXDB(double T, double X, double PDew, double PBub);
  virtual double VPXDB(double P, double X, double VDew, double VBub);
  virtual double VPX(double P, double X);
  virtual double HPXDB(double P, double X, double HDew, double HBub);
  virtual double HPX(double P, double X);
  virtual double SPXDB(double P, double X, double SDew, double SBub);
  virtual double SPX(double P, double X);
  virtual double XTPDB(double T, double P, double TDew, double TBub);
  virtual double XTP(double T, double P);
  virtual double XPVDB(double P, double V, double VDew, double VBub);
  virtual double XPV(double P, double V);
  virtual double XPHDB(double P, double H, double HDew, double HBub);
  virtual double XPH(double P, double H);
  virtual double XPSDB(double P, double S, double SDew, double SBub);
  virtual double XPS(double P, double S);
  virtual double PTX(double T, double X);
  virtual double PVX(double V, double X);
  virtual double PHX(double H, double X);
  virtual double PSX(double S, double X);
  virtual void PXTV(double T, double V, double& P, double& X);
  virtual void PXTH(double T, double H, double& P, double& X);
  virtual void PXTS(double T, double S, double& P, double& X);
  virtual void PXVH(double V, double H, double& P, double& X);
  virtual void PXVS(double V, double S, double& P, double& X);
  virtual void PXHS(double H, double S, double& P, double& X);
  virtual double XTV(double T, double V);
  virtual double XTH(double T, double H);
  virtual double XTS(double T, double S);
  virtual double XVH(double V, double H);
  virtual double XVS(double V, double S);
  virtual double XHS(double H, double S);
  virtual double PTV_TP(double T, double V);
  virtual double HTV_TP(double T, double V);
  virtual double STV_TP(double T, double V);
  virtual double TPV_TP(double P, double V);
  virtual double VTP_TP(double T, double P);
  virtual void TVPS_TP(double P, double S, double& T, double& V);
  virtual void TVHP_TP(double H, double P, double& T, double& V);
  virtual void TVHS_TP(double H, double S, double& T, double& V);

  // --- Density and general inverses ---
  virtual double RhoPH(double P, double H);
  virtual void TVSP(double S, double P, double& T, double& V) = 0;
  virtual void TVHP(double H, double P, double& T, double& V) = 0;
  virtual void TVHS(double H, double S, double& T, double& V);

  // --- Compressed-liquid region (primitives) ---
  virtual double PTVLiq(double T, double V) = 0;
  virtual double HTVLiq(double T, double V) = 0;
  virtual double STVLiq(double T, double V) = 0;
  virtual double CpLiqTV(double T, double V) = 0;
  virtual double CvLiqTV(double T, double V) = 0;
  virtual double SpeedOfSoundLiqTV(double T, double V) = 0;
  virtual double MuLiqTV(double T, double V) = 0;
  virtual double CondLiqTV(double T, double V) = 0;
  virtual double SigmaLiqTV(double T, double V) = 0;
  virtual double TPVLiq(double P, double V) = 0;
  virtual double VTPLiq(double T, double P) = 0;
  virtual void TVPSLiq(double P, double S, double& T, double& V) = 0;
  virtual void TVHPLiq(double H, double P, double& T, double& V) = 0;
  virtual void TVHSLiq(double H, double S, double& T, double& V) = 0;

  // --- Caloric and transport properties (primitives; Dew/Liq: on the saturation line at T) ---
  virtual double CpDewT(double T) = 0;
  virtual double CpGasTV(double T, double V) = 0;
  virtual double CpGasTP(double T, double P) = 0;
  virtual double CpLiqT(double T) = 0;
  virtual double CvDewT(double T) = 0;
  virtual double CvGasTV(double T, double V) = 0;
  virtual double CvGasTP(double T, double P) = 0;
  virtual double CvLiqT(double T) = 0;
  virtual double SpeedOfSoundTP(double T, double P) = 0;
  virtual double SpeedOfSoundTV(double T, double V) = 0;
  virtual double SpeedOfSoundDewT(double T) = 0;
  virtual double SpeedOfSoundLiqT(double T) = 0;
  virtual double IsentExpTV(double T, double V) = 0;
  virtual double IsentExpTP(double T, double P) = 0;
  virtual double SpecHeatRatioTV(double T, double V) = 0;
  virtual double SpecHeatRatioTP(double T, double P) = 0;
  virtual double MuDewT(double T) = 0;
  virtual double MuGasTV(double T, double V) = 0;
  virtual double MuGasTP(double T, double P) = 0;
  virtual double MuLiqT(double T) = 0;
  virtual double CondDewT(double T) = 0;
  virtual double CondGasTV(double T, double V) = 0;
  virtual double CondGasTP(double T, double P) = 0;
  virtual double CondLiqT(double T) = 0;
  virtual double SigmaLiqT(double T) = 0;

  // --- Evaporator mean temperature, refrigerant list, phase ---
  virtual bool EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew);
  virtual bool EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean);
  virtual bool EvapTMeanPeHEvapIn(double Pe, double HEvapIn, double& TMean);
  // Every designation the backend can load.
  virtual std::vector<std::string> RefrigerantNames() = 0;
  // The same, joined by the list separator of the number format settings at the time of the call.
  void GetRefrigerantList(std::string& AStr);
  virtual void InitInput();
  virtual TRefrigPhase PhaseTP(double T, double P);
  virtual TRefrigPhase PhaseTV(double T, double V);
  virtual TRefrigPhase PhaseTH(double T, double H);
  virtual TRefrigPhase PhaseTS(double T, double S);
  virtual TRefrigPhase PhasePV(double P, double V);
  virtual TRefrigPhase PhasePH(double P, double H);
  virtual TRefrigPhase PhasePS(double P, double S);
  virtual TRefrigPhase PhaseVH(double V, double H);
  virtual TRefrigPhase PhaseVS(double V, double S);
  virtual TRefrigPhase PhaseHS(double H, double S);

protected:
  // Lowest temperature of the equations for a backend's limits: from TStart upward in steps of TStep
  // until Accepted(PDewT(T)) holds (by default: a dew pressure that is a number and not negative). The
  // search is bounded: it gives up once T would pass TCK (or TCK is not a number), answers false and sets
  // TMin and PMin to NoValue. Backends call this instead of stepping on their own.
  bool FindLowestSaturationTemperature(double TStart, double TStep, double& TMin, double& PMin,
                                       const std::function<bool(double P)>& Accepted = {});

  // The pressure searches of PTX ... PSX and PXTV ... PXHS: NewtonRaphson from 0.9 x min(PCK, PMax),
  // retried from 2 x PMin, accepted inside [PMin, PCK - 10000 (or PMax)]; FDoNotLimitX is true while it
  // runs; Tol is the residual NewtonRaphson must reach. NoValue when both tries fail.
  double PressureSearch(const TResidualFunction& Residual, double Tol = 1e-5);

  // Iteration fields: each inverse stores its fixed inputs here before its search; the residual reads them.
  double FHLiq = 0;
  double FVLiq = 0;
  double FMeanIter = 0;
  double FHEvapInIter = 0;
  double FVDewIter = 0;
  double FTIter = 0;
  double FPIter = 0;
  double FHIter = 0;
  double FSIter = 0;
  double FVIter = 0;
  double FXIter = 0;
  double FZIter = 0;
  double FIter1 = 0;
  double FIter2 = 0;

  std::string FRNumber;
  bool FErr = false;
  bool FLoaded = false;
  double FPCK = 0;
  double FTCK = 0;
  double FVCK = 0;
  double FDCK = 0;
  double FMolarMass = 0;
  std::string FDllFileName;
  // The current designation is not usable: true from construction until a backend loads a refrigerant.
  bool FInvalidRNum = true;
  // While true the quality functions do not clamp X to 0 ... 1 (set during the pressure searches).
  bool FDoNotLimitX = false;

private:
  using TLine = double (TRefrigerantEquations::*)(double);
  using TStateFunction = double (TRefrigerantEquations::*)(double, double);
  using TStateInverse = void (TRefrigerantEquations::*)(double, double, double&, double&);

  // PhasePH and PhasePS: Inverse gives (T, V) from (Z, P); DewLine and BubLine are Z on the lines at P;
  // TOfPZ is T from (P, Z).
  TRefrigPhase PhaseOfPressureAnd(double P, double Z, TStateInverse Inverse, TLine DewLine, TLine BubLine,
                                  TStateFunction TOfPZ);
  // PhaseVH and PhaseVS: DewLine and BubLine are Z on the lines at T; TOfZV is T from (Z, V).
  TRefrigPhase PhaseOfVolumeAnd(double V, double Z, TLine DewLine, TLine BubLine, TStateFunction TOfZV);
  double TVSOfSV(double S, double V);
  // Quality from a value between the bubble and dew values; clamped to 0 ... 1 unless FDoNotLimitX.
  double QualityFromValue(double Z, double ZDew, double ZBub) const;
  // Root of Target - Line(T) between TMin + 1 and TCK - 1, only when Target lies strictly inside the
  // range of Line on those bounds.
  double BubbleSearch(double Tol, double& Field, double Target, double (TRefrigerantEquations::*Line)(double));
  // The six pressure-and-quality searches: Quality(p) gives X, Residual(p, X) the mismatch.
  double QualityOfSearch(void (TRefrigerantEquations::*Search)(double, double, double&, double&), double A, double B);
  void PXSearch(double A, double B, double& P, double& X, const std::function<double(double)>& Quality,
                const std::function<double(double, double)>& Residual);
};
