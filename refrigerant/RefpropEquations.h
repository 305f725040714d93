#pragma once
// The REFPROP backend: refrigerant properties from the REFPROP library, loaded at run time from the
// library folder ("libREFPROP.so", the Linux form of "REFPROP.DLL"), with its fluid files in the
// sub-folders "Fluids" (".fld", ".ppf" and the mixture coefficients "hmx.bnc") and "Mixtures"
// (".mix").
//
// The library works in molar units (K, kPa, mol/L, J/mol, J/(mol K)); every operation here takes and
// answers the interface's SI mass units. Saturation lookups and flashes keep their last inputs and
// results, so a repeated request costs no library call; the caches never cross a change of fluid.

#include "refrigerant/RefpropApi.h"
#include "refrigerant/RefrigerantEquations.h"

#include <array>
#include <map>
#include <string>
#include <vector>

enum TrpReferenceState : unsigned char { rsDEF, rsNBP, rsASH, rsIIR };

using TrpChar255 = std::array<char, REFPROP_FILE_BUFFER>;
using TrpChar10000 = std::array<char, REFPROP_FILES_BUFFER>;
using TCompositionArray = std::array<double, REFPROP_NC_MAX>;
using TrpOutputArray = std::array<double, REFPROP_OUTPUT_ARRAY>;

// The library folder; empty means the program folder. Written only through the wrapper list's
// SetRefrigerantLibEqsAndPath.
inline std::string RefpropLibPath;
// Mixtures get the library's saturation splines where it offers them.
inline bool UseSaturationSplines = true;

// The base name of the fluid or mixture file of a designation ("R290" -> "Propane"); any designation
// outside the table is its own file name.
std::string RefrigNameToRefpropFluid(const std::string& RNumber);
// The designation a fluid or mixture file (base name without folder and extension) is offered as;
// false when the file is not offered.
bool RefpropFluidToRefrigName(const std::string& FileName, std::string& RNumber);

class TRefpropEquations : public TRefrigerantEquations {
public:
  TRefpropEquations();
  explicit TRefpropEquations(const std::string& RefpropPath);
  ~TRefpropEquations() override;

  // "REFPROP.DLL" in the platform's shared-library form.
  static std::string RefpropFileName();

  // From RefpropLibPath, or the program folder when that is empty.
  bool LoadEquations();
  bool LoadEquations(const std::string& RefpropPath);
  // Loads the library again and installs the current designation in it, without events.
  void ReLoadEquations();

  TrpReferenceState ReferenceState() const { return FReferenceState; }
  void SetReferenceState(TrpReferenceState Value) { FReferenceState = Value; }
  const std::string& FluidPath() const { return FFluidPath; }
  void SetFluidPath(const std::string& Value);
  const std::string& MixturePath() const { return FMixturePath; }
  void SetMixturePath(const std::string& Value);
  const std::string& MixtureCoefFile() const { return FMixtureCoefFile; }
  void SetMixtureCoefFile(const std::string& Value) { FMixtureCoefFile = Value; }
  std::string FluidFilesStr() const { return FFluidFilesStr.data(); }
  std::string MixtureFileStr() const { return FMixtureFileStr.data(); }

  // --- Identity, library and fluid ---
  std::string GetLastErrStr() override;
  std::string ReferenceStr() override;
  bool SupportsTwoPhaseDetails() override { return true; }
  bool SupportsLiquid() override { return true; }
  void SetRNumber(const std::string& Value, const TOnRefrigerantChanged& OnBeforeChange = {},
                  const TOnRefrigerantChanged& OnAfterChange = {}) override;
  std::vector<std::string> RefrigerantNames() override;
  void InitInput() override;

  // --- Critical point and limits ---
  double PCK() override { return FPCK; }
  double TCK() override { return FTCK; }
  double VCK() override { return FVCK; }
  double DCK() override { return FDCK; }
  double TriplePoint() override { return FTriplePoint; }
  double PMin() override { return FPMin; }
  double PMax() override { return FPMax; }
  double TMin() override { return FTMin; }
  double TMax() override { return FTMax; }
  double TMin_dew() override { return FTMin_dew; }
  double TMin_liq() override { return FTMin_liq; }
  double VMin() override { return FVMin; }
  double VMax() override { return FVMax; }
  double MolarMass() override { return FMolarMass; }

  // --- Saturation lookups ---
  double TDewP(double P) override;
  double PDewT(double T) override;
  double VDewT(double T) override;
  double VDewP(double P) override;
  double HDewT(double T) override;
  double HDewP(double P) override;
  double SDewT(double T) override;
  double SDewP(double P) override;
  double TDewV(double V) override;
  double TDewS(double S) override;
  double TDewH(double H) override;
  void TPVDewS(double S, double& TDew, double& PDew, double& VDew) override;
  double TBubP(double P) override;
  double PBubT(double T) override;
  double VBubT(double T) override;
  double VBubP(double P) override;
  double HBubT(double T) override;
  double HBubP(double P) override;
  double SBubT(double T) override;
  double SBubP(double P) override;
  double TBubV(double V) override;
  double TBubH(double H) override;
  double TBubS(double S) override;

  // --- Critical isochore ---
  double PvckT(double T) override;
  double HvckT(double T) override;
  double SvckT(double T) override;
  // HvckP and SvckP are the interface's: HvckT and SvckT at TvckP.
  double TvckP(double P) override;

  // --- Single-phase states (flashes and direct calls) ---
  double TPV(double P, double V) override;
  double TPH(double P, double H) override;
  double TPS(double P, double S) override;
  double PTV(double T, double V) override;
  // xLiqGas is not used: the TP flash finds the stable state.
  double VTP(double T, double P, unsigned char xLiqGas) override;
  double VTP(double T, double P) override;
  double HTV(double T, double V) override;
  double HTP(double T, double P) override;
  double STV(double T, double V) override;
  double STP(double T, double P) override;
  double PHT(double H, double T) override;
  double THV(double H, double V) override;
  double VTS(double T, double S) override;
  double TVS(double V, double S) override;
  void TVSP(double S, double P, double& T, double& V) override;
  void TVHP(double H, double P, double& T, double& V) override;
  void TVHS(double H, double S, double& T, double& V) override;

  // --- Two-phase states ---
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
  double XTH(double T, double H) override;
  double XTS(double T, double S) override;
  double XVH(double V, double H) override;
  double XVS(double V, double S) override;
  double XHS(double H, double S) override;
  double PTV_TP(double T, double V) override;
  double HTV_TP(double T, double V) override;
  double STV_TP(double T, double V) override;
  double TPV_TP(double P, double V) override;
  double VTP_TP(double T, double P) override;
  void TVPS_TP(double P, double S, double& T, double& V) override;
  void TVHP_TP(double H, double P, double& T, double& V) override;
  void TVHS_TP(double H, double S, double& T, double& V) override;

  // --- Compressed liquid ---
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

  // --- Caloric and transport ---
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

private:
  enum TSatSide { ssBubble = 1, ssDew = 2 };  // the library's phase flags
  enum TFlashKind { fkTP, fkTD, fkTH, fkTS, fkPD, fkPH, fkPS, fkDH, fkDS, fkHS, fkTQ, fkPQ };
  // The files of one folder, read once and kept until the folder changes.
  struct TFolderFiles {
    std::string Folder;
    bool Read = false;
    std::vector<std::string> Names;  // in the order of the folder walk
  };

  void ClearEntryPoints();
  void UnloadLibrary();
  // First step of every library call: loads the library when no handle is held; true when the
  // designation is invalid, so that the caller must not call the library.
  bool EnsureLibrary();
  const std::vector<std::string>& FilesOf(TFolderFiles& Files, const std::string& Folder);
  // The full path of Name in Folder, letter case ignored; empty when there is none.
  std::string FindFile(TFolderFiles& Files, const std::string& Folder, const std::string& Name);
  void SetFailedFluidConstants();
  char* ReferenceLetters();

  // Units (the library's on the left).
  double DensityOf(double V) const;
  double VolumeOf(double D) const;
  double ToMolar(double Z) const { return Z * FMolarMassKg; }
  double FromMolar(double Z) const { return Z / FMolarMassKg; }

  // Fills the side's cache for the lookup by By ('T', 'P', 'V', 'H' or 'S') at Value.
  void SatLookup(TSatSide Side, char By, double Value);
  // Fills the flash cache from the two given quantities (interface units).
  void Flash(TFlashKind Kind, double A, double B);
  // THERMdll at (T, V): P, E, H, S, Cv, Cp and W in interface units, false when not computed.
  bool Therm(double T, double V, double& Cp, double& Cv, double& W);
  double Transport(double T, double V, bool Viscosity);
  double Surface(double T, double D);
  double PressureSearchPQ(double& Target, double Value, double X, double Tol, double TRefpropEquations::*Result);

  // The entry points, one field each, in lookup order.
#define REFPROP_DECLARE_FIELD(Name, Required, Params) T##Name F##Name = nullptr;
  REFPROP_ENTRY_POINTS(REFPROP_DECLARE_FIELD)
#undef REFPROP_DECLARE_FIELD

  std::string FFluidPath;
  std::string FMixturePath;
  std::string FMixtureCoefFile;
  void* FDLLHandle = nullptr;
  double FPMin = 0;
  double FPMax = 0;
  double FTMin = 0;
  double FTMax = 0;
  double FTMin_dew = 0;
  double FTMin_liq = 0;
  double FVMin = 0;
  double FVMax = 0;
  double FTriplePoint = 0;
  TrpReferenceState FReferenceState = rsDEF;
  TrpInt FLastErr = 0;
  TrpChar255 FLastErrStr{};
  TrpInt FNumComponents = 0;
  TCompositionArray FMoleFractions{};
  bool FHasGlide = false;
  double FMolarMassKg = 0;
  // Flash cache, interface units.
  double FT = 0, FP = 0, FV = 0, FH = 0, FS = 0, FX = 0, FCv = 0, FCp = 0, FW = 0, FE = 0;
  TrpChar10000 FFluidFilesStr{};
  TrpChar255 FMixtureFileStr{};
  // Saturation caches, interface units.
  double FTBub = 0, FPBub = 0, FVBub = 0, FHBub = 0, FSBub = 0;
  double FTDew = 0, FPDew = 0, FVDew = 0, FHDew = 0, FSDew = 0;

  // A cache answers only once it holds a result: zeros from a clearing are no results.
  bool FFlashFilled = false;
  bool FBubFilled = false;
  bool FDewFilled = false;
  // The flash cache holds a saturated or two-phase state, so its FX is a real quality that a
  // quality flash may be answered with (a single-phase state's FX is only clamped to 0 or 1).
  bool FFlashSaturated = false;
  TFolderFiles FFluidFiles;
  TFolderFiles FMixtureFiles;
  char FReferenceLetters[REFPROP_CODE_BUFFER + 1] = {};
};
