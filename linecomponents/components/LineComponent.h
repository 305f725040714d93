#pragma once
// The base of every component that sits in a refrigerant line and computes its own pressure drop:
// valves, fittings, pipes, junctions, fixed-pressure-drop components and the multi-ejector.
//
// Units inside the family differ from the cycle layer: pressures of the states, P_sat, P_crit and
// pressure limits in bar absolute, mass flows in kg/h, diameters stored in m and shown in mm, nominal
// sizes in mm and inch, temperatures in K, densities kg/m3, viscosities Pa s, surface tension N/m,
// velocities m/s. Property calls and the cycle results take Pa, K and kg/s: the conversions by 1e5 and
// 3600 happen where a component talks to them.
//
// A calculation prepares a component from a solved refrigeration system (CalculationStart), or hands
// states on along a line (InletFromComponentOutlet, OutletFromComponentInlet), sets the mass flow
// (UpdateMassFlow) and solves for the outlet or inlet pressure (CalcPout, CalcPin), or for the flow
// (mDotDP, CalcMdot). Calculation messages are numbered entries in the error and warning lists.
//
// Descendants: a kind that overrides one form of an overloaded operation brings the others back with
// a using-declaration.

#include "foundation/components/ACComponent.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace trellisor {

// Lengths held in metres and given in millimetres.
inline double MetresToMillimetres(double Metres) { return Metres * 1000; }
inline double MillimetresToMetres(double Millimetres) { return Millimetres / 1000; }

class TConnectionFamilyList;
class TDataStorage;
class TLineComponent;
class TSystemReadings;
class TRefrigWrapper;

// Discharge lines take their known state from the outlet side (off: from the inlet side).
inline constexpr bool DischargeFromOutlet = false;

// A value per side: index 1 is the inlet, 2 the outlet. Any other index raises std::out_of_range.
template <class T>
class TSidePair
{
public:
  T& operator[](int Side) { return FValues[Index(Side)]; }
  const T& operator[](int Side) const { return FValues[Index(Side)]; }

private:
  static std::size_t Index(int Side)
  {
    if (Side != 1 && Side != 2)
      throw std::out_of_range("A line component has sides 1 and 2 only");
    return static_cast<std::size_t>(Side - 1);
  }
  std::array<T, 2> FValues{};
};

using TComponentProperties = TSidePair<double>;

// Phase of a side: 0 vapour or supercritical, 1 subcooled liquid, 2 two-phase.
inline constexpr std::uint8_t fsVapour = 0;
inline constexpr std::uint8_t fsLiquid = 1;
inline constexpr std::uint8_t fsTwoPhase = 2;

// One side's state, saved and restored around multi-step calculations.
struct TOldState
{
  double T = 0;
  double P = 0;
  double H = 0;
  double X = 0;
  double Rho = 0;
  double TDew = 0;
  double TBub = 0;
};

// Outlet density for an outlet pressure P1 (bar), asked for by GetDensity when it reads the outlet.
using TGetDensityFunction = std::function<double(TLineComponent* Sender, double P1)>;

class TLineComponent : public TStored<TLineComponent, TACComponent>
{
public:
  // Every value zero, empty or false; the known side is the inlet.
  TLineComponent() = default;

  static std::unique_ptr<TLineComponent> Create();
  // The class name the registry files the class under.
  virtual std::string ClassName() const { return "TLineComponent"; }
  // By inlet nominal size (CompareSize), then as a product.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;

  virtual double Velocity_1();
  // A stored outlet diameter below 1e-5 m is first replaced by the inlet diameter.
  virtual double Velocity_2();
  virtual bool FixedDP() const { return FFixedDP; }
  virtual TControlValveSelectionType FixedDPSetting() const { return FFixedDPSetting; }
  // Pa for cvsFixedPressureDrop, K of saturation temperature for cvsFixedSatTempDrop.
  virtual double FixedDPValueSI() const { return FFixedDPValueSI; }
  virtual void SetFixedDP(bool Value) { FFixedDP = Value; }
  virtual void SetFixedDPSetting(TControlValveSelectionType Value) { FFixedDPSetting = Value; }
  virtual void SetFixedDPValueSI(double Value) { FFixedDPValueSI = Value; }

  // Takes the state of the line type's cycle point into the known side, the saturation data of its
  // pressure level and the flow model. Nothing but the line type without a system.
  virtual void CalculationStart(TSystemReadings* RefSystem, TLineType ALineType);
  // Completes the side opposite the known one after its pressure changed (isenthalpic).
  virtual void UpdateInOutProperties(TSystemReadings* RefSystem);
  // The upstream component's outlet becomes this inlet. ltNone takes the upstream line type, any
  // other line type keeps this component's own.
  virtual void InletFromComponentOutlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType);
  virtual void OutletFromComponentInlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType);
  // The pressure laws of the kinds; this class has none and raises std::logic_error.
  virtual void CalcPout();
  virtual void CalcPin();
  // Raises std::runtime_error "Component does not support calculation between fixed DP".
  virtual void CalcMdot(double mWanted);
  // kg/h on both sides.
  virtual void UpdateMassFlow(TSystemReadings* RefSystem, double m_in);
  // The mass flow (kg/h) that gives the pressure difference DP (bar), searched in [0, m_dot_max];
  // -5 when none is found.
  virtual double mDotDP(double DP, double m_dot_guess, double m_dot_max);

  // m_dot[InOut] / 3600 / (Density pi/4 D^2) in m/s; 0 when D or Density is zero.
  double CalcVelocity(double D, double Density, int InOut) const;
  // The saturation-temperature drop that counts on this line: bubble points on liquid lines, dew
  // points elsewhere.
  double DT_sat(TLineType ALineType) const;
  // Makes current the connection whose inlet connector's inner diameter (mm) is closest to ID (the
  // first of equals), among those with an inlet connector; with ConnFams only those whose inlet code
  // one of the families holds. Connection 0 when none qualifies.
  void SelectClosestConnectionSize(double ID);
  void SelectClosestConnectionSize(double ID, const TConnectionFamilyList& ConnFams);
  void CalcP1FromFixedDP();
  void CalcP2FromFixedDP();
  void CalcP1FromFixedDT();
  void CalcP2FromFixedDT();
  void StoreFixedDP();
  void ReloadFixedDP();
  // The density of side RhoIdx; for the outlet the OnGetDensity event with P (bar) when assigned.
  double GetDensity(double P);
  // Pressure differences in Pa. Out-of-range results give error 30 and a replacement: an inlet 100 bar
  // above the outlet, an outlet of 1e-5 bar.
  void SetPinFromDP(double DP);
  void SetPoutFromDP(double DP);
  void ValidatePin();
  void ValidatePout();
  // Flow model, known side, line type (unless KeepLineType), saturation base, circulation rate,
  // Void_facC, P_crit and P_sat of Source.
  void AssignCalcSettings(const TLineComponent& Source, bool KeepLineType);
  void SaveOldState(int Side);
  void RestoreOldState(int Side);
  // Phase of Side; for the outlet also the warnings of a state that does not fit the flow model.
  void UpdateFluidState(TSystemReadings* RefSystem, int Side);
  // P in bar below the critical pressure less the system wrapper's NearCriticalMargin().
  bool IsSubcritical(TSystemReadings* RefSystem, double P) const;
  bool IsGasCoolerSubcritical(TSystemReadings* RefSystem) const;
  void UpdateSpecHeatRatio(TSystemReadings* RefSystem, double T, double V);
  // T, or T + MinDT when T is less than MinDT above TDewRef (or the difference is not a number):
  // vapour properties are never evaluated on the dew line.
  static double ApplyMinSuperheat(double TDewRef, double T);
  // The saturation pressure (Pa) the fixed temperature drop gives from the known Side.
  double FixedDTPressure(int Side);

  int CompID() const { return FCompID; }
  void SetCompID(int Value) { FCompID = Value; }
  double NS_mm_1() const { return FNS_mm_1; }
  void SetNS_mm_1(double Value) { FNS_mm_1 = Value; }
  double NS_inch_1() const { return FNS_inch_1; }
  void SetNS_inch_1(double Value) { FNS_inch_1 = Value; }
  // The inner diameters in mm (held in m).
  double ID_1() const { return FID[1] * 1000; }
  void SetID_1(double Value) { FID[1] = Value / 1000; }
  // The inlet's while the stored outlet diameter is below 1e-5 m.
  double ID_2() const;
  void SetID_2(double Value) { FID[2] = Value / 1000; }
  // The inlet's while the stored value is below 0.01 (mm) or 0.01/25.4 (inch).
  double NS_mm_2() const;
  void SetNS_mm_2(double Value) { FNS_mm_2 = Value; }
  double NS_inch_2() const;
  void SetNS_inch_2(double Value) { FNS_inch_2 = Value; }
  double ModuleSize() const { return FModuleSize; }
  void SetModuleSize(double Value) { FModuleSize = Value; }
  double P_sat() const { return Saturation().FP_sat; }
  void SetP_sat(double Value) { Saturation().FP_sat = Value; }
  double P_crit() const { return Saturation().FP_crit; }
  void SetP_crit(double Value) { Saturation().FP_crit = Value; }
  // Always within [MinSpecHeatRatio, MaxSpecHeatRatio].
  double SpecHeatRatio() const { return Saturation().FSpecHeatRatio; }
  void SetSpecHeatRatio(double Value);
  double n_circ() const { return Saturation().Fn_circ; }
  void Setn_circ(double Value) { Saturation().Fn_circ = Value; }
  double Rho_G() const { return Saturation().FRho_G; }
  void SetRho_G(double Value) { Saturation().FRho_G = Value; }
  double Rho_L() const { return Saturation().FRho_L; }
  void SetRho_L(double Value) { Saturation().FRho_L = Value; }
  double mu_L() const { return Saturation().Fmu_L; }
  void Setmu_L(double Value) { Saturation().Fmu_L = Value; }
  double mu_G() const { return Saturation().Fmu_G; }
  void Setmu_G(double Value) { Saturation().Fmu_G = Value; }
  double Sigma() const { return Saturation().FSigma; }
  void SetSigma(double Value) { Saturation().FSigma = Value; }
  double Void_facC() const { return Saturation().FVoid_facC; }
  void SetVoid_facC(double Value) { Saturation().FVoid_facC = Value; }
  // Viscosity and speed of sound of the single-phase state in use.
  double mu() const { return Calc().Fmu; }
  double c() const { return Calc().Fc; }

  TComponentProperties& T() { return Calc().FT; }
  const TComponentProperties& T() const { return Calc().FT; }
  const TComponentProperties& P() const { return Calc().FP; }
  const TComponentProperties& H() const { return Calc().FH; }
  const TComponentProperties& X() const { return Calc().FX; }
  TComponentProperties& Rho() { return Calc().FRho; }
  const TComponentProperties& Rho() const { return Calc().FRho; }
  TComponentProperties& TDew() { return Calc().FTDew; }
  const TComponentProperties& TDew() const { return Calc().FTDew; }
  TComponentProperties& TBub() { return Calc().FTBub; }
  const TComponentProperties& TBub() const { return Calc().FTBub; }
  TComponentProperties& m_dot() { return Calc().Fm_dot; }
  const TComponentProperties& m_dot() const { return Calc().Fm_dot; }
  const TSidePair<std::uint8_t>& FluidState() const { return Calc().FFluidState; }

  TFluidFlow FluidFlow() const { return FFluidFlow; }
  TLineType LineType() const { return Calc().FLineType; }
  TDTBase DTBase() const { return Calc().FDTBase; }
  int CalcIdx() const { return Calc().FCalcIdx; }
  // Not owned.
  TSystemReadings* RefSystem() const { return Calc().FRefSystem; }
  // bar
  double PressureDrop() const { return Calc().FP[1] - Calc().FP[2]; }
  // The share (W) of the system capacity that this component's outlet flow carries; the no-value
  // marker without a system or without a line flow.
  double CoolingCapacity() const;
  double DT_Dew() const { return Calc().FTDew[1] - Calc().FTDew[2]; }
  double DT_Bub() const { return Calc().FTBub[1] - Calc().FTBub[2]; }
  const TGetDensityFunction& OnGetDensity() const;
  void SetOnGetDensity(TGetDensityFunction Value) { FAside.Use().OnGetDensity = std::move(Value); }

  // Nominal sizes (mm) and inner diameters (mm) of the current connection, or the component's own.
  int CurrentNominalInletConnectionSize() const;
  int CurrentNominalOutletConnectionSize() const;
  double CurrentInletConnectionID() const;
  double CurrentOutletConnectionID() const;
  bool HasInletConnector() const;
  bool HasOutletConnector() const;

protected:
  TRefrigWrapper& Refrig(TSystemReadings& RefSystem) const;
  // The speed of sound at (T, P Pa); 500 m/s for a result that is negative or not a number.
  double SpeedOfSound(TRefrigWrapper& Refrig, double T, double P) const;
  // The known side, as a valid side index.
  int KnownSide() const { return Calc().FCalcIdx == 2 ? 2 : 1; }
  // The state SaveOldState saved last; all zero before.
  const TOldState& OldState() const;

  // The state of a calculation: both sides' states and flows, the phases, the viscosity and speed
  // of sound in use, the target of mDotDP, the fixed drop kept aside, the line type, saturation base
  // and known side it runs with and the system it reads. A catalogue product that
  // is never calculated holds none of it: it is made when a calculation first writes it, and reads
  // as a new component's state (zero, the inlet known, no system) before.
  struct TLineState
  {
    TComponentProperties Fm_dot;
    TComponentProperties FT;
    TComponentProperties FP;
    TComponentProperties FH;
    TComponentProperties FX;
    TComponentProperties FRho;
    TComponentProperties FTDew;
    TComponentProperties FTBub;
    TSidePair<std::uint8_t> FFluidState;
    double Fmu = 0;
    double Fc = 0;
    double FDP_value = 0;  // bar, target of mDotDP
    double FOrgFixedDPValueSI = 0;
    bool FOrgFixedDP = false;
    TControlValveSelectionType FOrgFixedDPSetting = cvsNone;
    TLineType FLineType = ltNone;
    TDTBase FDTBase = dtBub;
    // The side known from the cycle. Starts at the inlet: a side index that is never 0 keeps every
    // state access inside the two sides.
    int FCalcIdx = 1;
    int FRhoIdx = 1;
    TSystemReadings* FRefSystem = nullptr;  // not owned
  };
  TLineState& Calc() { return FCalc.Use(); }
  const TLineState& Calc() const { return FCalc.Get(); }

  // The refrigerant data of the line's saturation level that the flow laws read: set when a
  // calculation starts (or by hand), copied with the component, never stored. A catalogue product
  // that is never calculated holds none of it: made on first use, all zero before.
  struct TSaturationData
  {
    double Fn_circ = 0;
    double FRho_L = 0;
    double FRho_G = 0;
    double Fmu_L = 0;
    double Fmu_G = 0;
    double FSigma = 0;
    double FSpecHeatRatio = 0;
    double FP_sat = 0;   // bar, dew point of the line's saturation level
    double FP_crit = 0;  // bar
    double FVoid_facC = 0;
  };
  TSaturationData& Saturation() { return FSaturation.Use(); }
  const TSaturationData& Saturation() const { return FSaturation.Get(); }

  double FFixedDPValueSI = 0;
  bool FFixedDP = false;
  TControlValveSelectionType FFixedDPSetting = cvsNone;
  int FCompID = 0;
  // A kind's own flow model when none was calculated (a check valve's is compressible).
  TFluidFlow FFluidFlow = ffIncompressible;
  TComponentProperties FID;  // m
  double FNS_mm_1 = 0;
  double FNS_inch_1 = 0;
  double FNS_mm_2 = 0;
  double FNS_inch_2 = 0;
  double FModuleSize = 0;

private:
  // Side of this component takes the state (pressure, temperature, enthalpy, quality, density,
  // saturation temperatures, phase) of FromSide of From.
  void TakeSideState(int Side, const TLineState& From, int FromSide);
  TMadeOnUse<TLineState> FCalc;
  TMadeOnUse<TSaturationData> FSaturation;
  // What a calculation keeps aside: the saved state of a side and the outlet density event. A
  // catalogue product that is never calculated holds none of it: made on first use.
  struct TCalcAside
  {
    TGetDensityFunction OnGetDensity;
    TOldState OldState;
  };
  TMadeOnUse<TCalcAside> FAside;

  friend class TFieldList;
  // The inherited keys, then the sizes: "NS_mm_1", "NS_inch_1", "ID_1", "NS_mm_2", "NS_inch_2",
  // "ID_2", "ModuleSize" (diameters in m, as held).
  // Sizes, saturation data and the fixed-drop settings; not the states, the line type or the flow model.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void AfterAssign(const TLineComponent& Source);
  // The current connection when its index is in the list and both its sides are valid.
  const TComponentConnection* CurrentValidConnection() const;
  // The setups of CalculationStart; S, B, D are the line's state, bubble and dew points.
  void StartVapour(TSystemReadings& System, int Side, int S, int B, int D);
  void StartLiquid(TSystemReadings& System, int S, int B, int D);
  void StartTwoPhase(TSystemReadings& System, TFluidFlow AFlow, int Side, int S, int B, int D);
  void StartExpansion(TSystemReadings& System, TDTBase Base, int B, int D, int K, int K2, int K3, double Pout);
  // The outlet of an expansion to Pout (Pa): the state of cycle point K, the dew point K2 and the
  // bubble point K3; the inlet side stays the known one.
  void TakeExpansionOutlet(TSystemReadings& System, int K, int K2, int K3, double Pout);
  // Saturation data of the pressure level of Side after a state was handed on.
  void HandOnSaturationData(TRefrigWrapper& Refrig, int Side);
};

extern template class TStored<TLineComponent, TACComponent>;

// The order of fittings and pipes: components of class T by the larger of their two inner diameters
// (CompareSize); then, and against any other class, as line components.
template <class T>
int CompareByLargerID(const T& Left, const TFrigontaComponent& Right, bool AAscending)
{
  if (const auto* right = dynamic_cast<const T*>(&Right)) {
    const int result =
      CompareSize(std::max(Left.ID_1(), Left.ID_2()), std::max(right->ID_1(), right->ID_2()), AAscending);
    if (result != 0)
      return result;
  }
  return Left.TLineComponent::Compare(Right, AAscending);
}

}  // namespace trellisor
