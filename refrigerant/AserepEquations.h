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
#include "refrigerant/PropertyLibrarySettings.h"
#include "refrigerant/RefrigR744.h"
#include "refrigerant/RefrigerantEquations.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace trellisor {

// The fluid name and the fluid folder travel to the library in buffers of this many ANSI
// characters, the terminating NUL included.
using TAnsiStr = char[ASEREP_NAME_BUFFER];
using TCompArray = double[ASEREP_COMP_ARRAY];

class TAserepEquations : public TRefrigerantEquations
{
public:
  TAserepEquations();
  explicit TAserepEquations(const TAserepSettings& Settings);
  // The default settings with the library in AserepPath.
  explicit TAserepEquations(const std::string& AserepPath);
  ~TAserepEquations() override;

  const TAserepSettings& Settings() const { return FSettings; }
  // Library: from the settings' folder (else the program folder); from a folder; from a file and
  // fluid folder.
  bool LoadEquations();
  bool LoadEquations(const std::string& AserepPath);
  bool LoadEquations(const std::string& DLLFile, const std::string& FldPath);
  static std::string AserepFileName();
  bool SetFluidPath(const std::string& APath);
  void GetRevision(std::string& RevStr);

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

protected:
  void LoadFluid() override;
  std::vector<std::string> CalcRefrigerantNames() override;
  std::string CalcReferenceStr() override;
  std::string CalcLibraryText(TLibraryText Kind) override;
  TFluidEquationType CalcFluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType) override;
  bool CalcASEREPVersion4OrLater() override;
  bool CalcASEREPVersion5OrLater() override;
  REFRIG_PRIMITIVES(REFRIG_OVERRIDE)
  REFRIG_UNWRAPPED_PRIMITIVES(REFRIG_OVERRIDE)
  REFRIG_ISOCHORE_SEARCHES(REFRIG_OVERRIDE)
  // The version 5 entry points, while the fluid file has two-phase equations.
  REFRIG_QUALITY_FLASHES(REFRIG_OVERRIDE)
  REFRIG_TWO_PHASE_REGION(REFRIG_OVERRIDE)

private:
  TAserepSettings FSettings;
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
  std::vector<std::string> FFluidFilesFound;
  // The folder FFluidFilesFound was read from: the list is read once per folder setting, not once per
  // wrapper made during a catalogue load.
  std::string FListedFluidPath;
  bool FFluidListRead = false;
  bool FR32 = false;
  std::unique_ptr<TRefrigR744> FR744;

  void UnloadLibrary();
  bool LoadLibraryFiles(const std::string& LibraryFile, const std::string& FluidFolder);
  bool LoadILKEntryPoints();
  bool LoadASEREP4EntryPoints();
  bool LoadASEREP5EntryPoints();
  void ClearEntryPoints();

  // Library calls: the fluid name first, the output preset to the no-value marker, FErr from the
  // answer. A missing entry point counts as a failed call and is never called.
  template <class TFn, class... TArgs>
  double Call(TFn Fn, TArgs... Args);
  template <class TFn, class... TArgs>
  void Call2(TFn Fn, double& A, double& B, TArgs... Args);
  // Liquid tests and probes: the answer is not examined and no error flag is set.
  template <class TFn, class... TArgs>
  double Probe(TFn Fn, TArgs... Args);
  // The built-in CO2 and the library routes of one operation.
  template <class TCO2, class TLibrary>
  double Route(TCO2 CO2, TLibrary Library);
  // The compressed-liquid family: the entry point where the fluid file has liquid equations, else the
  // saturated liquid.
  template <class TFn, class TOtherwise>
  double Liquid(TFn Fn, double A, double B, TOtherwise Otherwise);
  template <class TFn, class TOtherwise>
  void Liquid2(TFn Fn, double A, double B, double& T, double& V, TOtherwise Otherwise);
  template <class TTvFn, class TPropertyFn>
  double AtTwoPhaseState(TTvFn TvFn, double A, double B, TPropertyFn Property);
  std::string Text(TASEREP_fluid_file_author Fn);
  std::string Text(TASEREP_library_info Fn);

  // A library result after the call that gave it: no value once the call failed.
  double Result(double Value) const { return FErr ? NoValue : Value; }
  bool IsLiquidTV(double V);
  bool IsLiquidTP(double T, double P);
  // Below the critical pressure the bubble value is asked for unless the caller has it already.
  bool IsLiquidHP(double H, double P, std::optional<double> Bubble = {});
  bool IsLiquidSP(double S, double P, std::optional<double> Bubble = {});
  // Liquid states on the routes without liquid entry points (built-in CO2 and ILK): below the
  // critical temperature and above the bubble pressure, or below the critical volume. Above the
  // critical temperature the vapour functions answer: the built-in fits have no liquid side there.
  bool IsCompressedLiquidTP(double T, double P);
  bool IsCompressedLiquidTV(double T, double V);
  // A (P, H) or (P, S) strictly between the bubble and the dew value below the critical pressure is
  // two-phase: T and V are those of the mixture there (TVHP_TP, TVPS_TP). False for any other state;
  // Bubble then answers the bubble value when it was asked for.
  bool TwoPhaseState(double P, double Z, bool Entropy, double& T, double& V, std::optional<double>& Bubble);
  // TVSP (Entropy) and TVHP: the state at P whose entropy or enthalpy is Z, on every route.
  void StateAtPressure(double P, double Z, bool Entropy, double& T, double& V);
  double TPSLiquidIteration(double P, double S);
  // Version 4 gas state from T and P: v from "v_V_Tp", then the property at (T, v).
  double GasTP(TASEREP_cp_V_Tv Fn, double T, double P);

  bool CheckFluidName(std::string& Name);
  void AddFluidFile(const std::string& FileName);
  void SetTriplePointFromTable(const std::string& Designation);
  void SetTriplePointAndLimits();
};

}  // namespace trellisor
