#pragma once
// Sizing of a refrigeration pressure-relief valve to EN 13136, ISO 5149 or ASHRAE 15: the relieving
// pressure, the mass flow the valve must discharge, the valve's discharge capacity and the flow area
// it needs, the losses of its inlet and outlet lines (EN 13136), the state and velocity at the line
// ends with the CO2 dry-ice split, and the checks against the standard's limits.
//
// Units: pressures in bar absolute unless named SI (Pa); user temperatures (T_inlet, the operating
// limits, CompSucTemp, T_inlet_min, T_comp_disc) in °C, T_out in K; mass flows in kg/h; valve and line
// areas in mm², line diameters in mm; velocities and speeds of sound in m/s; latent heat in kJ/kg;
// QheatFlux in kW/m², Qheat in kW; surfaces in m², vessel dimensions in m; VolumeFlow in m³/h,
// VDispComp in m³, nRpmComp in 1/min. The CO2 split is in kg/s, m³/s and percent.
//
// A value the calculation cannot give (no latent heat, no discharge coefficient, a line element
// without a loss coefficient) is NaN, which the checks report as errors 70 to 72.

#include "foundation/components/ACComponent.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"
#include "linecomponents/components/BasicValve.h"
#include "valves/safety/ASHRAE15RefrigerantProp.h"
#include "valves/safety/EN13136RefrigerantProp.h"
#include "valves/safety/SVLossElement.h"

#include <array>
#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TRefrigWrapper;

class TSafetyValve : public TStored<TSafetyValve, TACComponent>
{
public:
  // T_inlet starts at T_inlet_min of a new valve: the relieving saturation temperature of R134a at
  // the default set and back pressures. The property library is asked for it only when T_inlet is
  // first needed (read, copied, stored or calculated with), so a catalogue of valves that nobody
  // calculates loads without it.
  TSafetyValve();
  // Gives the property wrapper back to the process-wide list.
  ~TSafetyValve() override;

  static std::unique_ptr<TSafetyValve> Create();
  // The catalogue data of another safety valve, with its flow area and discharge coefficients.
  void AssignDB(const TFrigontaComponent& AComponent) override;

  // AdditionalDPOut: a further loss on the outlet side, bar.
  void CalculateSafetyValve(double AdditionalDPOut);

  // 1.1 × P_set + P_back, with 1.0135 bar for P_back when the capacity does not depend on it.
  double P_relieving() const;
  // The saturation temperature at the relieving pressure (at most 5 K below the critical
  // temperature), °C. Both refresh P_rel and P_relSI.
  double T_inlet_min();
  // The discharge temperature of a compressor working against the relieving pressure, °C.
  double T_comp_disc();
  // (Dew - bubble enthalpy) at the relieving saturation temperature, kJ/kg; uses P_relSI as it is.
  double LatentHeat();

  // ---- relief lines -----------------------------------------------------------------------
  void ClearInlet();
  void ClearOutlet();
  void ClearInOut();
  // Each adds to the inlet line, or to the line InletOutlet names, and answers the new element's
  // identifier: its number in the line, negative for the inlet line.
  int AddConnection(double ALossCoeff);
  int AddAngledFlushConnection(double Angle);
  int AddChangeOverValve(double DR, double KVS);
  int AddBend(TSVInletOutlet InletOutlet, double ALossCoeff);
  int AddCustomElement(TSVInletOutlet InletOutlet, double CustomLossCoef);
  int AddPipe(TSVInletOutlet InletOutlet, double L, double D, double Lambda);
  // The element of an identifier Add... answered; null when there is none.
  TSVLossElement* GetElement(int AElementID) const;
  // zeta of the first pipe connection, angled flush connection or bend of the inlet line; 0 when none.
  double ConnectionLossCoeff() const;
  bool HasAngledFlushConnction() const;
  // The angle of the first angled flush connection of the inlet line; 45 when there is none.
  double AngledFlushConnectionAngle() const;

  // ---- inputs ------------------------------------------------------------------------------
  TRefrigWrapper& Refrig() const { return *FRefrig; }
  const std::string& Refrigerant() const { return FRefrigerant; }
  // Also sets the wrapper's refrigerant.
  void SetRefrigerant(const std::string& Value);
  TReleaseCalcBase ReleaseCalcBase() const { return FReleaseCalcBase; }
  void SetReleaseCalcBase(TReleaseCalcBase Value) { FReleaseCalcBase = Value; }
  double P_back() const { return FP_back; }
  void SetP_back(double Value) { FP_back = Value; }
  double P_set() const { return FP_set; }
  void SetP_set(double Value) { FP_set = Value; }
  // An input for rcbMassFlow, the result of the relief case otherwise.
  double m_dot_min() const { return Fm_dot_min; }
  void Setm_dot_min(double Value) { Fm_dot_min = Value; }
  double QheatFlux() const { return FQheatFlux; }
  void SetQheatFlux(double Value) { FQheatFlux = Value; }
  double A_surface() const { return FA_surface; }
  // Also makes the surface a given area (skArea).
  void SetA_surface(double Value);
  // Insulation thickness, m.
  double InsulationThickness() const { return FInsulationThickness; }
  void SetInsulationThickness(double Value) { FInsulationThickness = Value; }
  bool IncludeReduction() const { return FIncludeReduction; }
  void SetIncludeReduction(bool Value) { FIncludeReduction = Value; }
  double VolumeFlow() const { return FVolumeFlow; }
  // Also makes the volume flow a given one (ckVolumeFlow).
  void SetVolumeFlow(double Value);
  double Qheat() const { return FQheat; }
  void SetQheat(double Value) { FQheat = Value; }
  double T_inlet() const;
  void SetT_inlet(double Value);
  double A_valve() const { return FA_valve; }
  void SetA_valve(double Value) { FA_valve = Value; }
  // A fixed discharge coefficient; 0 takes it from Cd_valveArr over P_back / P_rel.
  double Cd_valve() const { return FCd_valve; }
  void SetCd_valve(double Value) { FCd_valve = Value; }
  const TOpeningCurve& Cd_valveArr() const { return FCd_valveArr; }
  void SetCd_valveArr(const TOpeningCurve& Value) { FCd_valveArr = Value; }
  int CompID() const { return FCompID; }
  void SetCompID(int Value) { FCompID = Value; }
  double DPSetMin() const { return FDPSetMin; }
  void SetDPSetMin(double Value) { FDPSetMin = Value; }
  double DPSetMax() const { return FDPSetMax; }
  void SetDPSetMax(double Value) { FDPSetMax = Value; }
  double MaxOpeningDP() const { return FMaxOpeningDP; }
  void SetMaxOpeningDP(double Value) { FMaxOpeningDP = Value; }
  double D_valve() const { return FD_valve; }
  void SetD_valve(double Value) { FD_valve = Value; }
  double NS_mm() const { return FNS_mm; }
  void SetNS_mm(double Value) { FNS_mm = Value; }
  double NS_inch() const { return FNS_inch; }
  void SetNS_inch(double Value) { FNS_inch = Value; }
  double MaxOperatingTemp() const { return FMaxOperatingTemp; }
  void SetMaxOperatingTemp(double Value) { FMaxOperatingTemp = Value; }
  double MinOperatingTemp() const { return FMinOperatingTemp; }
  void SetMinOperatingTemp(double Value) { FMinOperatingTemp = Value; }
  double MaxWorkingPressureGauge() const { return FMaxWorkingPressureGauge; }
  void SetMaxWorkingPressureGauge(double Value) { FMaxWorkingPressureGauge = Value; }
  double VesselDiameter() const { return FVesselDiameter; }
  void SetVesselDiameter(double Value) { FVesselDiameter = Value; }
  double VesselLength() const { return FVesselLength; }
  void SetVesselLength(double Value) { FVesselLength = Value; }
  double VesselWidth() const { return FVesselWidth; }
  void SetVesselWidth(double Value) { FVesselWidth = Value; }
  double VesselHeight() const { return FVesselHeight; }
  void SetVesselHeight(double Value) { FVesselHeight = Value; }
  double VesselDepth() const { return FVesselDepth; }
  void SetVesselDepth(double Value) { FVesselDepth = Value; }
  double VDispComp() const { return FVDispComp; }
  void SetVDispComp(double Value) { FVDispComp = Value; }
  double nRpmComp() const { return FnRpmComp; }
  void SetnRpmComp(double Value) { FnRpmComp = Value; }
  double EtaVolComp() const { return FEtaVolComp; }
  void SetEtaVolComp(double Value) { FEtaVolComp = Value; }
  TSVSurfaceKind SurfaceKind() const { return FSurfaceKind; }
  void SetSurfaceKind(TSVSurfaceKind Value) { FSurfaceKind = Value; }
  TSVCompressorKind CompressorKind() const { return FCompressorKind; }
  void SetCompressorKind(TSVCompressorKind Value) { FCompressorKind = Value; }
  bool PBackIndependent() const { return FPBackIndependent; }
  void SetPBackIndependent(bool Value) { FPBackIndependent = Value; }
  TCalculationStandard CalculationStandard() const { return FCalculationStandard; }
  void SetCalculationStandard(TCalculationStandard Value) { FCalculationStandard = Value; }
  bool CombustibleMaterials() const { return FCombustibleMaterials; }
  void SetCombustibleMaterials(bool Value) { FCombustibleMaterials = Value; }
  double PL_Comp() const { return FPL_Comp; }
  void SetPL_Comp(double Value) { FPL_Comp = Value; }
  double CompSucTemp() const { return FCompSucTemp; }
  void SetCompSucTemp(double Value) { FCompSucTemp = Value; }

  // Sets VolumeFlow from displacement, speed and volumetric efficiency (ckSize).
  void CompVolFlow(double AVDisp, double AnRpm, double AEtaVol);
  // The surface of a box vessel (skBox).
  void PHEArea(double AWidth, double AHeight, double ADepth);
  // The surface of a cylindrical vessel with its two ends (skCylinder).
  void PSHEArea(double ADiameter, double ALength);

  TEN13136RefrigerantPropList& ENRefrigProps() { return FENRefrigProps; }
  TASHRAE15RefrigerantPropList& ASHRAERefrigProps() { return FASHRAERefrigProps; }
  TSVLossElementList& InletLossElements() { return FInletLossElements; }
  const TSVLossElementList& InletLossElements() const { return FInletLossElements; }
  TSVLossElementList& OutletLossElements() { return FOutletLossElements; }
  const TSVLossElementList& OutletLossElements() const { return FOutletLossElements; }

  // ---- results -----------------------------------------------------------------------------
  double m_dot_adjusted() const { return Results().Fm_dot_adjusted; }
  double m_dot_safety() const { return Results().Fm_dot_safety; }
  double P_rel() const { return FP_rel; }
  double v_rel() const { return Results().Fv_rel; }
  double P_relSI() const { return FP_relSI; }
  double K_dr() const { return Results().FK_dr; }
  double C_b() const { return Results().FC_b; }
  double K_b() const { return Results().FK_b; }
  double A_flow() const { return Results().FA_flow; }
  double DP_in() const { return Results().FDP_in; }
  double DP_out() const { return Results().FDP_out; }
  double DP_inRel() const { return Results().FDP_inRel; }
  double DP_outRel() const { return Results().FDP_outRel; }
  int WarningCodeIn() const { return Results().FWarningCodeIn; }
  int WarningCodeOut() const { return Results().FWarningCodeOut; }
  double Zeta_in() const { return Results().FZeta_in; }
  double Zeta_out() const { return Results().FZeta_out; }
  double D_in() const { return Results().FD_in; }
  double D_out() const { return Results().FD_out; }
  double A_in() const { return Results().FA_in; }
  double A_out() const { return Results().FA_out; }
  double Velocity_in() const { return Results().FVelocity_in; }
  double Velocity_out() const { return Results().FVelocity_out; }
  double P_common() const { return Results().FP_common; }
  double m_dot_dryice() const { return Results().Fm_dot_dryice; }
  double V_pct_dryice() const { return Results().FV_pct_dryice; }
  double V_dot_co2vap() const { return Results().FV_dot_co2vap; }
  double M_pct_dryice() const { return Results().FM_pct_dryice; }
  double m_dot_co2vap() const { return Results().Fm_dot_co2vap; }
  double V_dot_dryice() const { return Results().FV_dot_dryice; }
  // Pa; -1 when not computed.
  double DP_shock() const { return Results().FDP_shock; }
  void SetDP_shock(double Value) { Results().FDP_shock = Value; }
  double v_out() const { return Results().Fv_out; }
  double T_out() const { return Results().FT_out; }
  double c_out() const { return Results().Fc_out; }

private:
  // Gives the wrapper back to the list it came from, on every path out of the valve's life.
  struct TWrapperReturn
  {
    void operator()(TRefrigWrapper* AWrapper) const;
  };

  // The saturation temperature at P_relSI, K, taken as Tc - 5 K when the critical pressure is below
  // P_relSI (also when equal, with AtCriticalToo) or the dew temperature is above Tc - 5 K.
  double RelievingTemperature(bool AtCriticalToo, bool& Limited);
  static double RelievingTemperature(TRefrigWrapper& ARefrig, double AP_relSI, bool AtCriticalToo, bool& Limited);
  void RefreshRelievingPressure();
  static double RelievingPressure(double AP_set, double AP_back, bool APBackIndependent);
  // Gives FT_inlet its starting value if nothing has set it yet (see the constructor).
  void EnsureT_inlet() const;
  double InitialT_inlet() const;
  // The speed of sound at (T, v), K and m³/kg, with the fallbacks of a library that cannot give it.
  double SpeedOfSound(double T, double V);
  double SpeedOfSoundTP(double T, double P);
  double SpeedOfSoundFallback(double Speed);
  void CalcRequiredFlow();
  void ExternalHeatFlow();
  void CompressorFlow();
  void InternalHeatFlow();
  void CalcCapacityEN13136();
  void CalcCapacityAir();
  // Back-pressure factor and flow function of an exponent kappa at the present P_back / P_rel.
  void FlowFunctions(double Kappa);
  double InletLineLoss();
  double OutletLineLoss(double AdditionalDPOut);
  void CheckSafetyValve();
  void OutletState();
  // Pa; Enthalpy is the outlet enthalpy of the checks, J/kg.
  double ShockPressureDrop(double Enthalpy);
  // Results of an earlier calculation no longer belong to the inputs.
  void ClearResults();

  std::unique_ptr<TRefrigWrapper, TWrapperReturn> FRefrig;
  std::string FRefrigerant = "R134a";
  TReleaseCalcBase FReleaseCalcBase = rcbMassFlow;
  static constexpr double DefaultP_back = 1;
  static constexpr double DefaultP_set = 15;
  double FP_back = DefaultP_back;
  double FP_set = DefaultP_set;
  double Fm_dot_min = 100;
  double FQheatFlux = 10;
  double FA_surface = 1;
  double FInsulationThickness = 0.04;
  bool FIncludeReduction = false;
  double FVolumeFlow = 1;
  double FQheat = 0;
  // FT_inlet holds its value once FT_inletPending is false; the first reader computes it.
  mutable double FT_inlet = 0;
  mutable bool FT_inletPending = true;
  // The equation set the wrapper was made on, which the starting T_inlet belongs to.
  unsigned char FCreationEquationSet = 0;
  double FP_rel = 0;
  double FP_relSI = 0;
  TEN13136RefrigerantPropList FENRefrigProps;
  TASHRAE15RefrigerantPropList FASHRAERefrigProps;
  TSVLossElementList FInletLossElements;
  TSVLossElementList FOutletLossElements;
  double FA_valve = 0;
  double FCd_valve = 0;
  TOpeningCurve FCd_valveArr{};
  int FCompID = 0;
  double FDPSetMin = 0;
  double FDPSetMax = 0;
  double FMaxOpeningDP = 0;
  double FD_valve = 0;
  double FNS_mm = 0;
  double FNS_inch = 0;
  double FMaxOperatingTemp = 1000;
  double FMinOperatingTemp = -273.15;
  double FMaxWorkingPressureGauge = 1000;
  double FVesselDiameter = 0.6;
  double FVesselLength = 3;
  double FVesselWidth = 1;
  double FVesselHeight = 1;
  double FVesselDepth = 1;
  double FVDispComp = 0.01;
  double FnRpmComp = 1500;
  double FEtaVolComp = 0.85;
  TSVSurfaceKind FSurfaceKind = skCylinder;
  TSVCompressorKind FCompressorKind = ckVolumeFlow;
  bool FPBackIndependent = false;
  TCalculationStandard FCalculationStandard = csEN13136;
  bool FCombustibleMaterials = false;
  double FPL_Comp = 1;
  double FCompSucTemp = 10;

  friend class TFieldList;
  // A missing "Refrigerant" loads as R717; one the library rejects is listed in the storage's
  // RefrigErrors and replaced by R134a.
  // The inputs, catalogue data and both lines of another safety valve; no results.
  // The stored and copied fields in storage order (StoredFields.h); the refrigerant, T_inlet and
  // m_dot_min are entries of their own functions.
  template <class V>
  static void Fields(V&& Field);

  // The results of the last calculation. A catalogue valve that is never calculated holds none of
  // them: they are made when a calculation first writes them, and read as zero before.
  struct TResults
  {
    double Fm_dot_adjusted = 0;
    double Fm_dot_safety = 0;
    double Fv_rel = 0;
    double FK_dr = 0;
    double FC_b = 0;
    double FK_b = 0;
    double FA_flow = 0;
    double FDP_in = 0;
    double FDP_out = 0;
    double FDP_inRel = 0;
    double FDP_outRel = 0;
    int FWarningCodeIn = 0;
    int FWarningCodeOut = 0;
    double FZeta_in = 0;
    double FZeta_out = 0;
    double FD_in = 0;
    double FD_out = 0;
    double FA_in = 0;
    double FA_out = 0;
    double FVelocity_in = 0;
    double FVelocity_out = 0;
    double FP_common = 0;
    double Fm_dot_dryice = 0;
    double FV_pct_dryice = 0;
    double FV_dot_co2vap = 0;
    double FM_pct_dryice = 0;
    double Fm_dot_co2vap = 0;
    double FV_dot_dryice = 0;
    double FDP_shock = 0;
    double Fv_out = 0;
    double FT_out = 0;
    double Fc_out = 0;
  };
  TResults& Results() { return FResults.Use(); }
  const TResults& Results() const { return FResults.Get(); }
  TMadeOnUse<TResults> FResults;
};

extern template class TStored<TSafetyValve, TACComponent>;

// A safety valve sold together with a change-over valve: the catalogue pairing of two product IDs.
class TSVSafetyAndChangeover : public TStored<TSVSafetyAndChangeover, TACComponent>
{
public:
  static std::unique_ptr<TSVSafetyAndChangeover> Create();

  // Inner diameters and nominal sizes of the two connections, mm and inch.
  double ID_1 = 0;
  double ID_2 = 0;
  double NS_mm_2 = 0;
  double NS_inch_2 = 0;
  double NS_mm_1 = 0;
  double NS_inch_1 = 0;
  std::string SafetyValve;
  std::string ChangeoverValve;

private:
  friend class TFieldList;
  // The copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVSafetyAndChangeover, TACComponent>;

}  // namespace trellisor
