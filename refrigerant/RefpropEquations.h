#pragma once
// The REFPROP backend: refrigerant properties from the REFPROP library, loaded at run time from the
// library folder ("libREFPROP.so", the Linux form of "REFPROP.DLL"), with its fluid files in the
// sub-folders "Fluids" (".fld", ".ppf" and the mixture coefficients "hmx.bnc") and "Mixtures"
// (".mix").
//
// The library works in molar units (K, kPa, mol/L, J/mol, J/(mol K)); every operation here takes and
// answers the interface's SI mass units. Saturation lookups and flashes keep their last inputs and
// results, so a repeated request costs no library call; the caches never cross a change of fluid.

#include "refrigerant/PropertyLibrarySettings.h"
#include "refrigerant/RefpropApi.h"
#include "refrigerant/RefrigerantEquations.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace trellisor {

enum TrpReferenceState : unsigned char
{
  rsDEF,
  rsNBP,
  rsASH,
  rsIIR
};

using TrpChar255 = std::array<char, REFPROP_FILE_BUFFER>;
using TrpChar10000 = std::array<char, REFPROP_FILES_BUFFER>;
using TCompositionArray = std::array<double, REFPROP_NC_MAX>;
using TrpOutputArray = std::array<double, REFPROP_OUTPUT_ARRAY>;

// The base name of the fluid or mixture file of a designation ("R290" -> "Propane"); any designation
// outside the table is its own file name.
std::string RefrigNameToRefpropFluid(const std::string& RNumber);
// The designation a fluid or mixture file (base name without folder and extension) is offered as;
// false when the file is not offered.
bool RefpropFluidToRefrigName(const std::string& FileName, std::string& RNumber);

class TRefpropEquations : public TRefrigerantEquations
{
public:
  TRefpropEquations();
  explicit TRefpropEquations(const TRefpropSettings& Settings);
  // The default settings with the library in RefpropPath.
  explicit TRefpropEquations(const std::string& RefpropPath);
  ~TRefpropEquations() override;

  // "REFPROP.DLL" in the platform's shared-library form.
  static std::string RefpropFileName();

  const TRefpropSettings& Settings() const { return FSettings; }
  // From the settings' folder, or the program folder when that is empty.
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

protected:
  void LoadFluid() override;
  std::vector<std::string> CalcRefrigerantNames() override;
  std::string CalcReferenceStr() override;
  // The library's last error text, trimmed; reading empties the buffer.
  std::string CalcLastErrStr() override;
  void CalcInitInput() override;
  // Without a library handle, the library is loaded again and the designation installed in it.
  bool CalcReloadForInvalidDesignation() override;
  REFRIG_PRIMITIVES(REFRIG_OVERRIDE)
  REFRIG_UNWRAPPED_PRIMITIVES(REFRIG_OVERRIDE)
  // The saturation lookups and flashes of the library; HvckP and SvckP are the generic ones.
  REFRIG_SEARCHES(REFRIG_OVERRIDE)
  double CalcTvckP(double P) override;
  void CalcTPVDewS(double S, double& TDew, double& PDew, double& VDew) override;
  REFRIG_QUALITY_FLASHES(REFRIG_OVERRIDE)
  REFRIG_QUALITY_SEARCHES(REFRIG_OVERRIDE)
  // Flashes for a blend; a pure fluid's two-phase states mix its saturated states.
  REFRIG_TWO_PHASE_REGION(REFRIG_OVERRIDE)

private:
  enum TSatSide
  {
    ssBubble = 1,
    ssDew = 2
  };  // the library's phase flags
  enum TFlashKind
  {
    fkTP,
    fkTD,
    fkTH,
    fkTS,
    fkPD,
    fkPH,
    fkPS,
    fkDH,
    fkDS,
    fkHS,
    fkTQ,
    fkPQ
  };
  // The files of one folder, read once and kept until the folder changes.
  struct TFolderFiles
  {
    std::string Folder;
    bool Read = false;
    std::vector<std::string> Names;  // in the order of the folder walk
  };

  void ClearEntryPoints();
  void UnloadLibrary();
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
  // The pressure at which the quality flash at X gives Value in Result.
  double PressureSearchPQ(double Value, double X, double Tol, double TRefpropEquations::*Result);

  // The entry points, one field each, in lookup order.
#define REFPROP_DECLARE_FIELD(Name, Required, Params) T##Name F##Name = nullptr;
  REFPROP_ENTRY_POINTS(REFPROP_DECLARE_FIELD)
#undef REFPROP_DECLARE_FIELD

  TRefpropSettings FSettings;
  std::string FFluidPath;
  std::string FMixturePath;
  std::string FMixtureCoefFile;
  void* FDLLHandle = nullptr;
  TrpReferenceState FReferenceState = rsDEF;
  TrpInt FLastErr = 0;
  TrpChar255 FLastErrStr{};
  TrpInt FNumComponents = 0;
  TCompositionArray FMoleFractions{};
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

}  // namespace trellisor
