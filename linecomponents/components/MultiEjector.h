#pragma once
// A CO2 multi-ejector block: up to six ejector module slots, the operating envelope of the block and
// the reduced-order models of its module types. Slots with the same module name share one model,
// evaluated once and multiplied by the number of such slots.
//
// Pressures in Pa, temperatures in K, enthalpies in J/kg, mass flows in kg/s (the block is evaluated
// by the cycle solver, not along a line).

#include "linecomponents/components/EjectorBinModel.h"
#include "linecomponents/components/LineComponent.h"
#include "linecomponents/numeric/PlaneGeometry.h"
#include "platform/Error.h"

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace trellisor {

class TDataStorage;

// A module name or folder that cannot name a module file: a name with a path separator or "..", an
// unset folder, a file that does not exist.
class EEjectorModuleFile : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// Module names come from catalogue rows and stored files and become file names: raises
// EEjectorModuleFile for a name holding "/", "\", "..", or a NUL character.
void CheckEjectorModuleName(const std::string& Name);
// Folder + Name + ".dat", the folder's trailing "/" added when missing. Raises EEjectorModuleFile for
// an unset (empty) folder (the path would start at the root of the file system) and for a name
// CheckEjectorModuleName refuses.
std::string EjectorModuleFileName(const std::string& Folder, const std::string& Name);

// The operating envelope of a multi-ejector: suction pressure and superheat limits, lift limits and a
// motive-side polygon in the pressure-temperature plane (x pressure in Pa, y temperature in K).
//
// Stored as the limits, "NEnvPts" and every point the polygon holds, saturation points included. A
// load gives back exactly the polygon that was saved (points whose items are missing are skipped) and
// the test segment for it; missing limits keep their current values. A copy takes the eight limits,
// the end of the test segment and the polygon.
class TMultiEjectorEnvelope : public TStored<TMultiEjectorEnvelope>
{
public:
  // Every value 0, no points.
  TMultiEjectorEnvelope() = default;

  void AddPtToMotiveEnvelope(double P, double T);
  // Point Index (0-based); raises std::out_of_range outside 0..MaxMotivePoints() - 1.
  void GetMotivePt(int Index, double& P, double& T) const;
  int MaxMotivePoints() const { return static_cast<int>(FMotiveEnvelope.size()); }
  // Pe within [P_suction_min, P_suction_max] and DTsh strictly below DTsh_suction_max; a comparison
  // with a value that is not a number does not fail the test.
  bool PtInSuctionEnvelope(double Pe, double DTsh) const;
  // Inside when the segment from (P, T) to the test segment end crosses an odd number of edges.
  bool PtInMotiveEnvelope(double P, double T) const;
  // Closes the polygon with the CO2 bubble points at Psat_motive_min and Psat_motive_max (appended on
  // every call) and puts the test segment end 1e7 Pa right of the largest pressure, at the largest
  // temperature. Before it the test segment ends at (0, 0).
  void PreparePtInEnvelope();

  double P_suction_min() const { return FP_suction_min; }
  void SetP_suction_min(double Value) { FP_suction_min = Value; }
  double P_suction_max() const { return FP_suction_max; }
  void SetP_suction_max(double Value) { FP_suction_max = Value; }
  // Stored and copied only.
  double X_suction_min() const { return FX_suction_min; }
  void SetX_suction_min(double Value) { FX_suction_min = Value; }
  double DTsh_suction_max() const { return FDTsh_suction_max; }
  void SetDTsh_suction_max(double Value) { FDTsh_suction_max = Value; }
  // Outlet minus suction pressure.
  double DP_lift_min() const { return FDP_lift_min; }
  void SetDP_lift_min(double Value) { FDP_lift_min = Value; }
  double DP_lift_max() const { return FDP_lift_max; }
  void SetDP_lift_max(double Value) { FDP_lift_max = Value; }
  double Psat_motive_min() const { return FPsat_motive_min; }
  void SetPsat_motive_min(double Value) { FPsat_motive_min = Value; }
  double Psat_motive_max() const { return FPsat_motive_max; }
  void SetPsat_motive_max(double Value) { FPsat_motive_max = Value; }
  double FarRight_x() const { return FFarRight_x; }
  double FarRight_y() const { return FFarRight_y; }

private:
  void UpdateTestSegment();

  double FP_suction_min = 0;
  double FP_suction_max = 0;
  double FX_suction_min = 0;
  double FDTsh_suction_max = 0;
  double FDP_lift_min = 0;
  double FDP_lift_max = 0;
  double FPsat_motive_min = 0;
  double FPsat_motive_max = 0;
  double FFarRight_x = 0;
  double FFarRight_y = 0;
  TPolygon2D FMotiveEnvelope;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void AfterLoad() { UpdateTestSegment(); }
};

extern template class TCopied<TMultiEjectorEnvelope>;
extern template class TStored<TMultiEjectorEnvelope>;

// Numbers of open modules for the first four models of a block's model list, in list order.
using TEjectorOpenModules = std::array<std::int32_t, 4>;

// Module slots 1 to 6; "Dummy" (any letter case) marks an empty slot.
using TEjectorModuleList = std::array<std::string, 6>;

// The block as a line component. Its own seven-value CalcMdot is not the line component's flow
// solution, which keeps the base behaviour; CalcPout and CalcPin do nothing.
//
// Stored as the base keys, "MaxOpeningDP", "MaxOperatingGaugePres", "MaxOperatingTemp",
// "MinOperatingTemp", "Number", "Module_1".."Module_6", then the envelope under Key + "_Envelope_". A
// load checks the module names first (a name SetModule refuses raises EEjectorModuleFile before
// anything is loaded), then reads the block and the envelope as it was saved and rebuilds the models
// (LoadEjectorData). A folder or module file that LoadEjectorData cannot use does not stop the load:
// the block keeps no models, and its evaluations raise that error. A copy takes the base part; from a
// block also the limits, Number, the last flows and ratio, a deep copy of the models, the module
// names, the folder of the module files and the envelope. Receiver, system and target values are not
// copied.
class TMultiEjector : public TStored<TMultiEjector, TLineComponent>
{
public:
  // Number 1, no models, an empty envelope, every module slot empty.
  TMultiEjector() = default;

  static std::unique_ptr<TMultiEjector> Create();
  std::string ClassName() const override { return "TMultiEjector"; }
  void CalcPout() override {}
  void CalcPin() override {}
  using TLineComponent::CalcMdot;

  // Slot Index 1..6; another Index raises std::out_of_range. A name that cannot name a module file
  // raises EEjectorModuleFile and leaves the slot as it was.
  std::string GetModule(int Index) const;
  void SetModule(int Index, const std::string& Value);
  // One model per distinct module name (letter case ignored; "Dummy" skipped), in order of first
  // appearance, loaded from EjectorModuleFileName of EjectorDataFolder and the name as it first
  // appears, its Count the number of slots that carry it. Raises EEjectorModuleFile, with no models
  // left, for an unset folder or a module file that does not exist; errors of the model files pass
  // out likewise. Until the next successful call, every evaluation raises that error again.
  void LoadEjectorData();
  // The folder of the module files ("<module name>.dat") that LoadEjectorData and LoadFromStorage read:
  // a setting the host hands in, unset (empty) until then. Copied by Assign, not stored.
  const std::string& EjectorDataFolder() const { return FEjectorDataFolder; }
  void SetEjectorDataFolder(std::string Value) { FEjectorDataFolder = std::move(Value); }
  // Motive and suction flows of the block (kg/s) and the entrainment ratio (0..1) at an operating
  // point, with warnings 92 (suction envelope), 93 (motive envelope) and 94 (lift). Pressures in Pa,
  // T_motive in K, enthalpies in J/kg, ADT_sh_suction in K. Negative flows count as 0. Errors of the
  // models pass out.
  void CalcMdot(double P_motive, double T_motive, double H_motive, double P_suction, double ADT_sh_suction,
                double H_suction, double P_outlet);
  // As CalcMdot with OpenModules[i] of model i's Count modules open (models beyond the fourth stay
  // closed); negative flows stay. A model with Count 0 raises EZeroDivide.
  // Both raise the error that kept the last LoadEjectorData from loading the models, as
  // EEjectorModuleFile.
  void CalcPartialMdot(const TEjectorOpenModules& OpenModules, double P_motive, double T_motive, double H_motive,
                       double P_suction, double ADT_sh_suction, double H_suction, double P_outlet);

  const TEjectorBinModelList& BinModels() const { return FBinModels; }
  TMultiEjectorEnvelope& Envelope() { return FEnvelope; }
  const TMultiEjectorEnvelope& Envelope() const { return FEnvelope; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double m_motive() const { return Fm_motive; }
  double m_suction() const { return Fm_suction; }
  double EntrainmentRatio() const { return FEntrainmentRatio; }
  void SetEntrainmentRatio(double Value) { FEntrainmentRatio = Value; }
  std::int32_t Number() const { return FNumber; }
  void SetNumber(std::int32_t Value) { FNumber = Value; }
  double Target_m_motive() const { return FTarget_m_motive; }
  void SetTarget_m_motive(double Value) { FTarget_m_motive = Value; }
  // Cycle values the solver stores on the block; the block does not use them.
  double m_evap_LT() const { return Fm_evap_LT; }
  void Setm_evap_LT(double Value) { Fm_evap_LT = Value; }
  double m_evap_MT() const { return Fm_evap_MT; }
  void Setm_evap_MT(double Value) { Fm_evap_MT = Value; }
  double m_comp_MT() const { return Fm_comp_MT; }
  void Setm_comp_MT(double Value) { Fm_comp_MT = Value; }
  double m_comp_IT() const { return Fm_comp_IT; }
  void Setm_comp_IT(double Value) { Fm_comp_IT = Value; }
  double Qc() const { return FQc; }
  void SetQc(double Value) { FQc = Value; }
  double m_suction_sys() const { return Fm_suction_sys; }
  void Setm_suction_sys(double Value) { Fm_suction_sys = Value; }
  double m_motive_sys() const { return Fm_motive_sys; }
  void Setm_motive_sys(double Value) { Fm_motive_sys = Value; }
  double m_suction_required() const { return Fm_suction_required; }
  void Setm_suction_required(double Value) { Fm_suction_required = Value; }
  double P_receiver() const { return FP_receiver; }
  void SetP_receiver(double Value) { FP_receiver = Value; }
  double T_receiver() const { return FT_receiver; }
  void SetT_receiver(double Value) { FT_receiver = Value; }
  double DT_sh_suction() const { return FDT_sh_suction; }
  void SetDT_sh_suction(double Value) { FDT_sh_suction = Value; }
  // The largest flow (kg/s) of the liquid-ejector products, by exact ProductID; 0 for any other.
  double m_dot_LE_max();
  void Setm_dot_LE_max(double Value) { Fm_dot_LE_max = Value; }
  // Target_m_motive / (Number m_motive) in percent; 0 while that product is zero.
  double CapacityPct() const;

private:
  void BuildModels();
  // Steps shared by CalcMdot and CalcPartialMdot after the flows are summed.
  void FinishEvaluation(double P_motive, double T_motive, double P_suction, double ADT_sh_suction, double P_outlet);
  void AddEnvelopeWarning(int ACode);
  static std::size_t SlotIndex(int Index);

  TEjectorModuleList FModules;
  std::string FEjectorDataFolder;
  TEjectorBinModelList FBinModels;
  // Why the models of the last LoadFromStorage could not be loaded; empty when they were.
  std::string FModelError;
  double FMaxOperatingTemp = 0;
  double FMaxOpeningDP = 0;
  double FMaxWorkingPressureGauge = 0;
  double FMinOperatingTemp = 0;
  double Fm_motive = 0;
  double Fm_suction = 0;
  std::int32_t FNumber = 1;
  double FEntrainmentRatio = 0;
  double FTarget_m_motive = 0;
  double Fm_evap_LT = 0;
  double Fm_evap_MT = 0;
  double Fm_comp_MT = 0;
  double Fm_comp_IT = 0;
  double FQc = 0;
  double Fm_suction_sys = 0;
  double Fm_motive_sys = 0;
  TMultiEjectorEnvelope FEnvelope;
  double FP_receiver = 0;
  double FT_receiver = 0;
  double FDT_sh_suction = 0;
  double Fm_dot_LE_max = 0;
  double Fm_suction_required = 0;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  void AfterLoad();
};

extern template class TStored<TMultiEjector, TLineComponent>;

}  // namespace trellisor
