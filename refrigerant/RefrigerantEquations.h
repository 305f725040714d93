#pragma once
// The property-equation object of one current refrigerant.
//
// TRefrigerantEquations offers every property operation as a public, non-virtual function. A backend (a
// property library binding) supplies protected primitives, Calc + the operation's name, and may replace
// the generic searches and two-phase algorithms that this class implements over them. The checks that
// every operation shares live here once: an invalid designation answers NoValue without asking the
// backend, a result that is no number (or a library's failure value at or below -1e30) becomes NoValue,
// and the two-phase operations go to the backend's own flashes only where it has them for the current
// fluid. The operations are listed once, in RefrigerantOperations.h.
//
// Units: mass basis, SI. T in K, P in Pa, V in m3/kg, H in J/kg, S in J/(kg K), quality X as vapour
// mass fraction (0 bubble line, 1 dew line), cp and cv in J/(kg K), speed of sound in m/s, viscosity in
// Pa s, conductivity in W/(m K), surface tension in N/m, DCK in kg/m3, MolarMass in g/mol.
//
// Failure of an operation is the no-value marker NoValue (in the result or in every out-parameter), never
// an exception; IsValueSet tells a result from it. The searches keep their inputs in their own closures,
// so a residual may start another search; the object itself still holds one current fluid, so all calls
// on one object come from one thread.

#include "foundation/components/CommonTypes.h"
#include "refrigerant/RefrigerantOperations.h"
#include "refrigerant/RootFinders.h"

#include <functional>
#include <string>
#include <vector>

namespace trellisor {

enum TRefrigPhase
{
  rpUnknown,
  rpLiquid,
  rpGas,
  rpVapour,
  rpTwoPhase,
  rpTransGas,
  rpTransLiq
};
enum TPhaseID
{
  phUnknown,
  phLiquid,
  phTwophase,
  phGas,
  phDew,
  phBub,
  phCritIsochor
};
enum TPropertyType
{
  ptUnknown,
  ptT,
  ptP,
  ptV,
  ptH,
  ptS,
  ptCp,
  ptVisc,
  ptCond,
  ptSoundSpeed,
  ptSigma
};
enum TFluidEquationType
{
  fetPoly,
  fetChebyshev,
  fetMartinHou,
  fetChebyshevEOS,
  fetUnknown
};

// The descriptive texts a library may keep about itself and the current fluid's file.
enum TLibraryText
{
  ltxLibraryInfo,
  ltxLibraryVersion,
  ltxFluidFileAuthor,
  ltxFluidFileDate,
  ltxFluidFileGuiVersion,
  ltxFluidFileDataSourceEOS,
  ltxFluidFileDataVersionEOS,
  ltxFluidFileDataSourceTRS,
  ltxFluidFileDataVersionTRS,
  ltxFluidFileFluidName,
  ltxFluidFileDescription
};

class TRefrigerantEquations;

// Called around a change of refrigerant with the object and the designation (the old one before, the
// new one after the change).
using TOnRefrigerantChanged = std::function<void(TRefrigerantEquations* Sender, const std::string& CurrentRNumber)>;

class TRefrigerantEquations
{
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
  bool GetErr();
  void SetErr(bool Value);
  // The text of the library's last error; empty where the backend keeps none.
  std::string GetLastErrStr();
  std::string GetRNumber() const { return FRNumber; }
  std::string LibraryInfo() { return CalcLibraryText(ltxLibraryInfo); }
  std::string LibraryVersion() { return CalcLibraryText(ltxLibraryVersion); }
  std::string FluidFileAuthor() { return CalcLibraryText(ltxFluidFileAuthor); }
  std::string FluidFileDate() { return CalcLibraryText(ltxFluidFileDate); }
  std::string FluidFileGuiVersion() { return CalcLibraryText(ltxFluidFileGuiVersion); }
  std::string FluidFileDataSourceEOS() { return CalcLibraryText(ltxFluidFileDataSourceEOS); }
  std::string FluidFileDataVersionEOS() { return CalcLibraryText(ltxFluidFileDataVersionEOS); }
  std::string FluidFileDataSourceTRS() { return CalcLibraryText(ltxFluidFileDataSourceTRS); }
  std::string FluidFileDataVersionTRS() { return CalcLibraryText(ltxFluidFileDataVersionTRS); }
  std::string FluidFileFluidName() { return CalcLibraryText(ltxFluidFileFluidName); }
  std::string FluidFileDescription() { return CalcLibraryText(ltxFluidFileDescription); }
  TFluidEquationType FluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType);
  // ReferenceStr, ASEREPVersion4OrLater, ASEREPVersion5OrLater, SupportsTwoPhaseDetails (the backend
  // has its own equations for two-phase states), SupportsLiquid (it has equations for the compressed
  // liquid, PTVLiq ... TVHSLiq) and HasGlide (the designation names a zeotropic blend).
  REFRIG_QUERIES(REFRIG_DECLARE_TYPED)

  // The only way to change the refrigerant. Nothing happens when Value equals the current designation
  // ignoring case; otherwise OnBeforeChange (old designation; an exception from it stops the change), clear
  // Err, take Value, let the backend load the fluid (validity, critical data and limits, NoValue for the
  // critical data when invalid), then OnAfterChange (new designation). An exception from OnAfterChange is
  // dropped: a listener's failure does not undo the change.
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange = {},
                  const TOnRefrigerantChanged& OnAfterChange = {});
  // Every designation the backend can load.
  std::vector<std::string> RefrigerantNames() { return CalcRefrigerantNames(); }
  // The same, joined by the list separator of the number format settings at the time of the call.
  void GetRefrigerantList(std::string& AStr);
  // Clears the backend's cached inputs.
  void InitInput() { CalcInitInput(); }

  // --- Properties of the current fluid (the operation lists, RefrigerantOperations.h) ---
  REFRIG_LIMITS(REFRIG_DECLARE_LIMIT)
  REFRIG_OFFERED_SHAPED(REFRIG_DECLARE_SHAPED)
  REFRIG_UNWRAPPED_PRIMITIVES(REFRIG_DECLARE_SHAPED)
  REFRIG_GENERIC(REFRIG_DECLARE_TYPED)
  // The dew state whose entropy is S.
  void TPVDewS(double S, double& TDew, double& PDew, double& VDew);
  // Quality from the temperature or the entropy between given dew and bubble values (the pressure is not
  // used); NoValue for equal values, as for a pure fluid's temperatures.
  double XTPDB(double T, double P, double TDew, double TBub);
  double XPSDB(double P, double S, double SDew, double SBub);
  // Pressure and quality of the two-phase state with the two given properties. The quality is not
  // limited to 0 ... 1: a value outside tells that the state lies outside the two-phase region.
  void PXTV(double T, double V, double& P, double& X);
  void PXTH(double T, double H, double& P, double& X);
  void PXTS(double T, double S, double& P, double& X);
  void PXVH(double V, double H, double& P, double& X);
  void PXVS(double V, double S, double& P, double& X);
  void PXHS(double H, double S, double& P, double& X);

protected:
  // --- What a backend supplies ---
  // Loads the fluid of FRNumber: sets FInvalidRNum, the critical data (NoValue when invalid), the limits,
  // FSupportsTwoPhaseDetails, FSupportsLiquid and FOwnMixtureStates. Err is clear and FHasGlide set.
  virtual void LoadFluid() = 0;
  virtual std::vector<std::string> CalcRefrigerantNames() = 0;
  virtual std::string CalcReferenceStr() = 0;
  REFRIG_PRIMITIVES(REFRIG_DECLARE_PRIMITIVE)
  REFRIG_UNWRAPPED_PRIMITIVES(REFRIG_DECLARE_PRIMITIVE)

  // --- What a backend may replace (by default the generic algorithms) ---
  REFRIG_SEARCHES(REFRIG_DECLARE_REPLACEABLE)
  REFRIG_ISOCHORE_SEARCHES(REFRIG_DECLARE_REPLACEABLE)
  // Called only while FSupportsTwoPhaseDetails is set.
  REFRIG_QUALITY_FLASHES(REFRIG_DECLARE_REPLACEABLE)
  REFRIG_QUALITY_SEARCHES(REFRIG_DECLARE_REPLACEABLE)
  // Called only while FOwnMixtureStates is set.
  REFRIG_TWO_PHASE_REGION(REFRIG_DECLARE_REPLACEABLE)
  virtual void CalcTPVDewS(double S, double& TDew, double& PDew, double& VDew);
  virtual std::string CalcLastErrStr();
  virtual std::string CalcLibraryText(TLibraryText Kind);
  virtual TFluidEquationType CalcFluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType);
  virtual bool CalcASEREPVersion4OrLater();
  virtual bool CalcASEREPVersion5OrLater();
  virtual void CalcInitInput();
  // Asked before a property call while the designation is invalid: a backend that can still load its
  // library does so here and installs the designation again. True when the designation is usable now.
  virtual bool CalcReloadForInvalidDesignation();

  // --- Helpers for the backends ---
  // A result of a library or an equation: NoValue for anything that is no finite number or lies at or
  // below -1e30 (the failure values some libraries write, larger than NoValue), else the value itself.
  static double Checked(double Value) { return IsValueSet(Value) && Value > -1e30 ? Value : NoValue; }
  // Lowest temperature of the equations for a backend's limits: from TStart upward in steps of TStep
  // until Accepted(PDewT(T)) holds (by default: a dew pressure that is a number and not negative). The
  // search is bounded: it gives up once T would pass TCK (or TCK is not a number), answers false and sets
  // TMin and PMin to NoValue. Backends call this instead of stepping on their own.
  bool FindLowestSaturationTemperature(double TStart, double TStep, double& TMin, double& PMin,
                                       const std::function<bool(double P)>& Accepted = {});
  // The pressure searches of PTX ... PSX and PXTV ... PXHS: NewtonRaphson from 0.9 x min(PCK, PMax),
  // retried from 2 x PMin, accepted inside [PMin, PCK - 10000 (or PMax)]; Tol is the residual
  // NewtonRaphson must reach. NoValue when both tries fail.
  double PressureSearch(const TResidualFunction& Residual, double Tol = 1e-5);

  std::string FRNumber;
  bool FErr = false;
  bool FLoaded = false;
  std::string FDllFileName;
  // The current designation is not usable: true from construction until a backend loads a refrigerant.
  bool FInvalidRNum = true;
  // The designation names a zeotropic blend; recorded at every change of refrigerant.
  bool FHasGlide = false;
  // Critical data and limits of the current fluid, recorded by LoadFluid (molar mass in g/mol).
  double FPCK = 0, FTCK = 0, FVCK = 0, FDCK = 0, FMolarMass = 0, FTriplePoint = 0;
  double FPMin = 0, FPMax = 0, FTMin = 0, FTMax = 0, FTMin_dew = 0, FTMin_liq = 0, FVMin = 0, FVMax = 0;
  // The backend answers the two-phase states by quality (TPX ... XVS) with its own flashes.
  bool FSupportsTwoPhaseDetails = false;
  // The backend answers the compressed-liquid operations with its own equations.
  bool FSupportsLiquid = false;
  // The backend also answers the forms with given dew and bubble values (TPXDB ...) and the two-phase
  // region (PTV_TP ...) itself; otherwise they mix the saturated states linearly in the quality, which is
  // exact for a pure fluid.
  bool FOwnMixtureStates = false;

private:
  // The second property of a quality from pressure and one more property.
  enum class TQualityOf
  {
    T,
    V,
    H,
    S
  };

  // The designation may be computed (after the backend's reload for an invalid one).
  bool Usable() { return !FInvalidRNum || CalcReloadForInvalidDesignation(); }
  // The generic algorithms behind the dispatched two-phase operations.
  REFRIG_QUALITY_FLASHES(REFRIG_DECLARE_GENERIC)
  REFRIG_QUALITY_SEARCHES(REFRIG_DECLARE_GENERIC)
  REFRIG_TWO_PHASE_REGION(REFRIG_DECLARE_GENERIC)
  // A DB form: Own(A, X) where the backend answers the mixture states itself, else X ZDew + (1 - X) ZBub.
  double MixtureState(double (TRefrigerantEquations::*Own)(double, double), double A, double X, double ZDew,
                      double ZBub);
  // Quality from a value between the bubble and dew values; clamped to 0 ... 1 when Limit is set.
  double QualityFromValue(double Z, double ZDew, double ZBub, bool Limit) const;
  // Quality at P from the second property Z, as the pressure searches need it: the backend's own flash
  // where it has one, else the generic quality without the clamp to 0 ... 1.
  double SearchQuality(TQualityOf Of, double P, double Z);
  using TPressureQualitySearch = void (TRefrigerantEquations::*)(double, double, double&, double&);
  // The quality X of one of PXTV ... PXHS.
  double QualityOfSearch(TPressureQualitySearch Search, double A, double B);
  // The six pressure-and-quality searches: Quality(p) gives X, Residual(p, X) the mismatch.
  void PXSearch(double& P, double& X, const std::function<double(double)>& Quality,
                const std::function<double(double, double)>& Residual);
  // Root of Target - Line(T) between TMin + 1 and TCK - 1, only when Target lies strictly inside the
  // range of Line on those bounds.
  double BubbleSearch(double Tol, double Target, double (TRefrigerantEquations::*Line)(double));
  using TLine = double (TRefrigerantEquations::*)(double);
  using TStateFunction = double (TRefrigerantEquations::*)(double, double);
  using TStateInverse = void (TRefrigerantEquations::*)(double, double, double&, double&);
  // PhasePH and PhasePS: Inverse gives (T, V) from (Z, P); DewLine and BubLine are Z on the lines at P;
  // TOfPZ is T from (P, Z).
  TRefrigPhase PhaseOfPressureAnd(double P, double Z, TStateInverse Inverse, TLine DewLine, TLine BubLine,
                                  TStateFunction TOfPZ);
  // PhaseVH and PhaseVS: DewLine and BubLine are Z on the lines at T; TOfZV is T from (Z, V).
  TRefrigPhase PhaseOfVolumeAnd(double V, double Z, TLine DewLine, TLine BubLine, TStateFunction TOfZV);
  double TVSOfSV(double S, double V) { return TVS(V, S); }
};

}  // namespace trellisor
