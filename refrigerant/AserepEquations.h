#pragma once
// The default property backend: the closed ASEREP library ("libASEREP32.so" on Linux), loaded at run
// time with dlopen and called through its ILK entry points and, when the library has them, its
// version 4 and version 5 entry points (signatures in AserepApi.h). "R744" is computed by the built-in
// CO2 equations whenever the library lacks the version 4 set, and by them alone when no library
// loaded; the transport properties of "R32" come from built-in correlations on the ILK route.
//
// Units as in TRefrigerantEquations (SI, mass basis); the library is fed and read in the same units,
// except the molar mass, which it gives in kg/mol.

#include "refrigerant/AserepApi.h"
#include "refrigerant/RefrigR744.h"
#include "refrigerant/RefrigerantEquations.h"

#include <memory>
#include <string>
#include <vector>

// Folder of the library; empty means the program folder. Set only by the wrapper list.
extern std::string AserepLibPath;
// Without a library, "R744" is computed by the built-in CO2 equations (the wrapper list falls back
// to them).
extern bool FallbackToInternalCO2;

// The fluid name and the fluid folder travel to the library in buffers of this many ANSI
// characters, the terminating NUL included.
using TAnsiStr = char[ASEREP_NAME_BUFFER];
using TCompArray = double[ASEREP_COMP_ARRAY];

class TAserepEquations : public TRefrigerantEquations {
public:
  TAserepEquations();
  explicit TAserepEquations(const std::string& AserepPath);
  ~TAserepEquations() override;

  // Library: from AserepLibPath (else the program folder); from a folder; from a file and fluid folder.
  bool LoadEquations();
  bool LoadEquations(const std::string& AserepPath);
  bool LoadEquations(const std::string& DLLFile, const std::string& FldPath);
  static std::string AserepFileName();
  bool SetFluidPath(const std::string& APath);

  bool ASEREPVersion4OrLater() override;
  bool ASEREPVersion5OrLater() override;
  std::string LibraryInfo() override;
  std::string LibraryVersion() override;
  std::string FluidFileAuthor() override;
  std::string FluidFileDate() override;
  std::string FluidFileGuiVersion() override;
  std::string FluidFileDataSourceEOS() override;
  std::string FluidFileDataVersionEOS() override;
  std::string FluidFileDataSourceTRS() override;
  std::string FluidFileDataVersionTRS() override;
  std::string FluidFileFluidName() override;
  std::string FluidFileDescription() override;
  TFluidEquationType FluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType) override;

  // Fluid list, revision and reference text.
  std::vector<std::string> RefrigerantNames() override;
  void GetRevision(std::string& RevStr);
  std::string ReferenceStr() override;

  bool SupportsTwoPhaseDetails() override;
  bool SupportsLiquid() override;
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange = {},
                  const TOnRefrigerantChanged& OnAfterChange = {}) override;

  double PCK() override;
  double TCK() override;
  double VCK() override;
  double DCK() override;
  double TriplePoint() override;
  double PMin() override;
  double PMax() override;
  double TMin() override;
  double TMax() override;
  double TMin_dew() override;
  double TMin_liq() override;
  double VMin() override;
  double VMax() override;
  double MolarMass() override;

  double TDewP(double P) override;
  double PDewT(double T) override;
  double VDewT(double T) override;
  double VDewP(double P) override;
  double HDewT(double T) override;
  double HDewP(double P) override;
  double SDewT(double T) override;
  double SDewP(double P) override;
  double TBubP(double P) override;
  double PBubT(double T) override;
  double VBubT(double T) override;
  double VBubP(double P) override;
  double HBubT(double T) override;
  double HBubP(double P) override;
  double SBubT(double T) override;
  double SBubP(double P) override;

  double PvckT(double T) override;
  double HvckT(double T) override;
  double SvckT(double T) override;
  double TvckP(double P) override;
  double HvckP(double P) override;
  double SvckP(double P) override;

  double TPV(double P, double V) override;
  double TPH(double P, double H) override;
  double TPS(double P, double S) override;
  double PTV(double T, double V) override;
  double VTP(double T, double P, unsigned char xLiqGas) override;
  double VTP(double T, double P) override;
  double HTV(double T, double V) override;
  double HTP(double T, double P) override;
  double STV(double T, double V) override;
  double STP(double T, double P) override;

  double TPXDB(double P, double X, double TDew, double TBub) override;
  double TPX(double P, double X) override;
  double PTXDB(double T, double X, double PDew, double PBub) override;
  double VPXDB(double P, double X, double VDew, double VBub) override;
  double VPX(double P, double X) override;
  double HPXDB(double P, double X, double HDew, double HBub) override;
  double HPX(double P, double X) override;
  double SPXDB(double P, double X, double SDew, double SBub) override;
  double SPX(double P, double X) override;
  double XTP(double T, double P) override;
  double XPVDB(double P, double V, double VDew, double VBub) override;
  double XPV(double P, double V) override;
  double XPHDB(double P, double H, double HDew, double HBub) override;
  double XPH(double P, double H) override;
  double XPS(double P, double S) override;
  double PTX(double T, double X) override;
  double PVX(double V, double X) override;
  double PHX(double H, double X) override;
  double PSX(double S, double X) override;
  double XTV(double T, double V) override;
  double XHS(double H, double S) override;
  double PTV_TP(double T, double V) override;
  double HTV_TP(double T, double V) override;
  double STV_TP(double T, double V) override;
  double TPV_TP(double P, double V) override;
  double VTP_TP(double T, double P) override;
  void TVPS_TP(double P, double S, double& T, double& V) override;
  void TVHP_TP(double H, double P, double& T, double& V) override;
  void TVHS_TP(double H, double S, double& T, double& V) override;

  void TVSP(double S, double P, double& T, double& V) override;
  void TVHP(double H, double P, double& T, double& V) override;

  double PTVLiq(double T, double V) override;
  double HTVLiq(double T, double V) override;
  double STVLiq(double T, double V) override;
  double CpLiqTV(double T, double V) override;
  double CvLiqTV(double T, double V) override;
  double SpeedOfSoundLiqTV(double T, double V) override;
  double MuLiqTV(double T, double V) override;
  double CondLiqTV(double T, double V) override;
  double SigmaLiqTV(double T, double V) override;
  double TPVLiq(double P, double V) override;
  double VTPLiq(double T, double P) override;
  void TVPSLiq(double P, double S, double& T, double& V) override;
  void TVHPLiq(double H, double P, double& T, double& V) override;
  void TVHSLiq(double H, double S, double& T, double& V) override;

  double CpDewT(double T) override;
  double CpGasTV(double T, double V) override;
  double CpGasTP(double T, double P) override;
  double CpLiqT(double T) override;
  double CvDewT(double T) override;
  double CvGasTV(double T, double V) override;
  double CvGasTP(double T, double P) override;
  double CvLiqT(double T) override;
  double SpeedOfSoundTP(double T, double P) override;
  double SpeedOfSoundTV(double T, double V) override;
  double SpeedOfSoundDewT(double T) override;
  double SpeedOfSoundLiqT(double T) override;
  double IsentExpTV(double T, double V) override;
  double IsentExpTP(double T, double P) override;
  double SpecHeatRatioTV(double T, double V) override;
  double SpecHeatRatioTP(double T, double P) override;
  double MuDewT(double T) override;
  double MuGasTV(double T, double V) override;
  double MuGasTP(double T, double P) override;
  double MuLiqT(double T) override;
  double CondDewT(double T) override;
  double CondGasTV(double T, double V) override;
  double CondGasTP(double T, double P) override;
  double CondLiqT(double T) override;
  double SigmaLiqT(double T) override;

  // Built-in R32 transport (T in K, V in m3/kg, P in Pa): vapour viscosity (Pa s) and conductivity
  // (W/(m K)), saturated-liquid viscosity, conductivity and surface tension (N/m). The answer is the
  // error flag, always false.
  bool R32MuGasTV(double& Value, double T, double V);
  bool R32CondGasTV(double& Value, double T, double V);
  bool R32MuGasTP(double& Value, double T, double P);
  bool R32CondGasTP(double& Value, double T, double P);
  bool R32MuLiqT(double& Value, double T);
  bool R32CondLiqT(double& Value, double T);
  bool R32SigmaLiqT(double& Value, double T);

private:
  // One field per entry point, in lookup order; null when the library lacks it.
#define ASEREP_ILK_FIELD(Name, Params) T##Name F##Name = nullptr;
#define ASEREP_FIELD(Name, Field, Params) TASEREP_##Name FASEREP_##Field = nullptr;
  ASEREP_ILK_ENTRY_POINTS(ASEREP_ILK_FIELD)
  ASEREP_VERSION4_ENTRY_POINTS(ASEREP_FIELD)
  ASEREP_VERSION5_ENTRY_POINTS(ASEREP_FIELD)
#undef ASEREP_ILK_FIELD
#undef ASEREP_FIELD
  bool FASEREP4 = false;
  bool FASEREP5 = false;
  std::string FFluidPath;
  void* FDLLHandle = nullptr;
  bool FInternalCO2 = false;
  TAnsiStr FRNum = {};
  double FPMin = 0, FPMax = 0;
  double FTmin_dew = 0, FTmin_liq = 0, FTMin = 0, FTMax = 0;
  double FVMin = 0, FVMax = 0;
  double FTriplePoint = 0;
  std::vector<std::string> FFluidFilesFound;
  // The folder FFluidFilesFound was read from: the list is read once per folder setting, not once per
  // wrapper made during a catalogue load.
  std::string FListedFluidPath;
  bool FFluidListRead = false;
  bool FHasGlide = false;
  bool FR32 = false;
  std::unique_ptr<TRefrigR744> FR744;
  // Targets of the liquid iteration of TPS; distinct from the interface's fields of these names.
  double FPIter = 0, FSIter = 0;
  bool FSupportsTwoPhaseDetails = false;
  bool FSupportsLiquid = false;

  void UnloadLibrary();
  bool LoadLibraryFiles(const std::string& LibraryFile, const std::string& FluidFolder);
  bool LoadILKEntryPoints();
  bool LoadASEREP4EntryPoints();
  bool LoadASEREP5EntryPoints();
  void ClearEntryPoints();

  // Library calls: the fluid name first, the output preset to the no-value marker, FErr from the
  // answer. A missing entry point counts as a failed call and is never called.
  template <class TFn, class... TArgs> double Call(TFn Fn, TArgs... Args);
  template <class TFn, class... TArgs> void Call2(TFn Fn, double& A, double& B, TArgs... Args);
  // Liquid tests and probes: the answer is not examined and no error flag is set.
  template <class TFn, class... TArgs> double Probe(TFn Fn, TArgs... Args);
  // The invalid-designation, built-in CO2 and library routes of one operation.
  template <class TCO2, class TLibrary> double Route(TCO2 CO2, TLibrary Library);
  template <class TSupported, class TOtherwise> double TwoPhase(TSupported Supported, TOtherwise Otherwise);
  template <class TFn, class TOtherwise> double Liquid(TFn Fn, double A, double B, TOtherwise Otherwise);
  template <class TFn, class TOtherwise>
  void Liquid2(TFn Fn, double A, double B, double& T, double& V, TOtherwise Otherwise);
  std::string Text(TASEREP_fluid_file_author Fn);

  void CheckResult(double& Value);
  bool IsLiquidTV(double V);
  bool IsLiquidTP(double T, double P);
  bool IsLiquidHP(double H, double P);
  bool IsLiquidSP(double S, double P);
  // Liquid states on the routes without liquid entry points (built-in CO2 and ILK): below the
  // critical temperature and above the bubble pressure, or below the critical volume. Above the
  // critical temperature the vapour functions answer: the built-in fits have no liquid side there.
  bool IsCompressedLiquidTP(double T, double P);
  bool IsCompressedLiquidTV(double T, double V);
  // A (P, H) or (P, S) strictly between the bubble and the dew value below the critical pressure is
  // two-phase: T and V are those of the mixture at its quality. False for any other state.
  bool TwoPhaseState(double P, double Z, bool Entropy, double& T, double& V);
  double TPSLiquidIteration(double P, double S);
  double STPResidual(double T);
  // Version 4 gas state from T and P: v from "v_V_Tp", then the property at (T, v).
  double GasTP(TASEREP_cp_V_Tv Fn, double T, double P);

  bool CheckFluidName(std::string& Name);
  void AddFluidFile(const std::string& FileName);
  void SetTriplePointFromTable(const std::string& Designation);
  void SetTriplePointAndLimits();
};
