#include "valves/safety/SafetyValve.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"
#include "refrigerant/CO2DryIce.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/ValveMessageCodes.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

namespace trellisor {

namespace {

constexpr double Kelvin = 273.15;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// Atmospheric pressure, bar: the back pressure a valve independent of back pressure is sized at.
constexpr double AtmosphericPressure = 1.0135;
// The relieving saturation temperature stays this far below the critical temperature, K.
constexpr double CriticalMargin = 5;

// sqrt(kappa (2 / (kappa + 1))^((kappa + 1) / (kappa - 1))), the ideal-gas flow function.
double FlowFunction(double Kappa) { return std::sqrt(Kappa * std::pow(2 / (Kappa + 1), (Kappa + 1) / (Kappa - 1))); }

double CircleArea(double D) { return std::numbers::pi / 4 * D * D; }

// Numerator / Denominator, NaN when the denominator is zero or not a number: a quantity the
// calculation cannot give.
double Quotient(double Numerator, double Denominator)
{
  if (std::isnan(Denominator) || IsZero(Denominator))
    return NaN;
  return Numerator / Denominator;
}

// The keys of the catalogue product's part of the stored data: its sizes, limits and set-pressure
// range, flow area and discharge coefficients, which AssignDB takes over.
constexpr std::array<std::string_view, 13> CatalogueKeys = {"NS_mm",
                                                            "NS_inch",
                                                            "D_valve",
                                                            "MaxOpeningDP",
                                                            "MaxOperatingGaugePres",
                                                            "MaxOperatingTemp",
                                                            "MinOperatingTemp",
                                                            "DPSetMin",
                                                            "DPSetMax",
                                                            "PBackIndependent",
                                                            "A_valve",
                                                            "Cd_valve",
                                                            "Cd_valveArr"};

}  // namespace

// ---- life --------------------------------------------------------------------------------------

void TSafetyValve::TWrapperReturn::operator()(TRefrigWrapper* AWrapper) const
{
  GetRefrigWrapperList().Delete(AWrapper->RefID());
}

TSafetyValve::TSafetyValve() : FRefrig(GetRefrigWrapperList().CreateRefrigerantWrapper())
{
  // The relieving pressure is plain arithmetic and belongs to the new valve's results at once.
  RefreshRelievingPressure();
  FCreationEquationSet = FRefrig->EquationSet();
}

TSafetyValve::~TSafetyValve() = default;

std::unique_ptr<TSafetyValve> TSafetyValve::Create() { return std::make_unique<TSafetyValve>(); }

// ---- stored data --------------------------------------------------------------------------------

template <class V>
void TSafetyValve::Fields(V&& Field)
{
  Field("NS_mm", &TSafetyValve::FNS_mm, 0.0);
  Field("NS_inch", &TSafetyValve::FNS_inch, 0.0);
  Field("D_valve", &TSafetyValve::FD_valve, 0.0);
  Field("MaxOpeningDP", &TSafetyValve::FMaxOpeningDP, 0.0);
  Field("MaxOperatingGaugePres", &TSafetyValve::FMaxWorkingPressureGauge, 1000.0);
  Field("MaxOperatingTemp", &TSafetyValve::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TSafetyValve::FMinOperatingTemp, -273.15);
  Field("DPSetMin", &TSafetyValve::FDPSetMin, 0.0);
  Field("DPSetMax", &TSafetyValve::FDPSetMax, 0.0);
  Field("PBackIndependent", &TSafetyValve::FPBackIndependent, false);
  // Custom: set through SetRefrigerant, which also sets the wrapper. Stored valves without a
  // refrigerant come from ammonia plants; one the library rejects is listed in the storage's
  // RefrigErrors and replaced by R134a.
  Field(
    "Refrigerant",
    TCustomField{[](const TSafetyValve& Valve, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                   S.WriteString(Sec, Id, Valve.FRefrigerant);
                 },
                 [](TSafetyValve& Valve, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                   Valve.SetRefrigerant(S.ReadString(Sec, Id, "R717"));
                   if (!Valve.FRefrig->ValidRNumber()) {
                     S.RefrigErrors().Add(Valve.FRefrigerant);
                     Valve.SetRefrigerant("R134a");
                   }
                 },
                 [](TSafetyValve& Valve, const TSafetyValve& Source) { Valve.SetRefrigerant(Source.FRefrigerant); }});
  Field("ReleaseCalcBase", &TSafetyValve::FReleaseCalcBase, rcbMassFlow);
  Field("P_set", &TSafetyValve::FP_set);
  Field("P_back", &TSafetyValve::FP_back);
  // Custom: the starting T_inlet is computed when first needed (see the constructor).
  Field("T_inlet",
        TCustomField{[](const TSafetyValve& Valve, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       S.WriteDouble(Sec, Id, Valve.T_inlet());
                     },
                     // A missing item leaves the value as it is (still to be computed on a new valve); an
                     // item too short for a double reads as the value the valve holds.
                     [](TSafetyValve& Valve, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       if (S.ValueExists(Sec, Id))
                         Valve.SetT_inlet(S.ReadDouble(Sec, Id, Valve.T_inlet()));
                     },
                     // A starting T_inlet not yet computed stays so: the copy computes the same value when asked.
                     [](TSafetyValve& Valve, const TSafetyValve& Source) {
                       if (Source.FT_inletPending && Source.FCreationEquationSet == Valve.FCreationEquationSet) {
                         Valve.FT_inlet = 0;
                         Valve.FT_inletPending = true;
                       } else
                         Valve.SetT_inlet(Source.T_inlet());
                     }});
  Field("A_valve", &TSafetyValve::FA_valve, 0.0);
  Field("Cd_valve", &TSafetyValve::FCd_valve, 0.0);
  Field("Cd_valveArr", &TSafetyValve::FCd_valveArr, 0.0);
  Field("QheatFlux", &TSafetyValve::FQheatFlux, 0.0);
  Field("A_surface", &TSafetyValve::FA_surface);
  Field("InsulationThickness", &TSafetyValve::FInsulationThickness);
  Field("IncludeReduction", &TSafetyValve::FIncludeReduction, false);
  Field("VolumeFlow", &TSafetyValve::FVolumeFlow);
  Field("Qheat", &TSafetyValve::FQheat, 0.0);
  Field("VesselDiameter", &TSafetyValve::FVesselDiameter);
  Field("VesselLength", &TSafetyValve::FVesselLength);
  Field("VesselWidth", &TSafetyValve::FVesselWidth);
  Field("VesselHeight", &TSafetyValve::FVesselHeight);
  Field("VesselDepth", &TSafetyValve::FVesselDepth);
  Field("VDispComp", &TSafetyValve::FVDispComp);
  Field("nRpmComp", &TSafetyValve::FnRpmComp);
  Field("EtaVolComp", &TSafetyValve::FEtaVolComp);
  Field("SurfaceKind", &TSafetyValve::FSurfaceKind);
  Field("CompressorKind", &TSafetyValve::FCompressorKind);
  // Custom: an input of the mass-flow case only; in the other cases the required flow is a result of
  // the relief case, neither stored nor copied. ReleaseCalcBase comes before it in the list.
  Field("m_dot_min",
        TCustomField{[](const TSafetyValve& Valve, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       if (Valve.FReleaseCalcBase == rcbMassFlow)
                         S.WriteDouble(Sec, Id, Valve.Fm_dot_min);
                     },
                     [](TSafetyValve& Valve, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                       if (Valve.FReleaseCalcBase == rcbMassFlow)
                         Valve.Fm_dot_min = S.ReadDouble(Sec, Id, 100);
                     },
                     [](TSafetyValve& Valve, const TSafetyValve& Source) {
                       if (Valve.FReleaseCalcBase == rcbMassFlow)
                         Valve.Fm_dot_min = Source.Fm_dot_min;
                     }});
  Field("InletElements_", &TSafetyValve::FInletLossElements);
  Field("OutletElements_", &TSafetyValve::FOutletLossElements);
  Field("CalcStd", &TSafetyValve::FCalculationStandard, csEN13136);
  Field("CombustibleMaterials", &TSafetyValve::FCombustibleMaterials);
  Field("PL_Comp", &TSafetyValve::FPL_Comp);
  Field("CompSucTemp", &TSafetyValve::FCompSucTemp);
}

template class TStored<TSafetyValve, TACComponent>;

void TSafetyValve::AssignDB(const TFrigontaComponent& AComponent)
{
  TACComponent::AssignDB(AComponent);
  const auto* source = dynamic_cast<const TSafetyValve*>(&AComponent);
  if (source && source != this)
    TFieldList::AssignOnly(*this, *source, CatalogueKeys);
}

// ---- inputs with side effects -------------------------------------------------------------------

void TSafetyValve::SetRefrigerant(const std::string& Value)
{
  FRefrigerant = Value;
  FRefrig->SetRNumber(Value);
}

void TSafetyValve::SetA_surface(double Value)
{
  FA_surface = Value;
  FSurfaceKind = skArea;
}

void TSafetyValve::SetVolumeFlow(double Value)
{
  FVolumeFlow = Value;
  FCompressorKind = ckVolumeFlow;
}

void TSafetyValve::CompVolFlow(double AVDisp, double AnRpm, double AEtaVol)
{
  FVolumeFlow = AVDisp * 60 * AnRpm * AEtaVol;
  FVDispComp = AVDisp;
  FnRpmComp = AnRpm;
  FEtaVolComp = AEtaVol;
  FCompressorKind = ckSize;
}

void TSafetyValve::PHEArea(double AWidth, double AHeight, double ADepth)
{
  FA_surface = 2 * (AWidth * AHeight + AWidth * ADepth + AHeight * ADepth);
  FVesselWidth = AWidth;
  FVesselHeight = AHeight;
  FVesselDepth = ADepth;
  FSurfaceKind = skBox;
}

void TSafetyValve::PSHEArea(double ADiameter, double ALength)
{
  FA_surface = std::numbers::pi / 2 * ADiameter * ADiameter + std::numbers::pi * ADiameter * ALength;
  FVesselDiameter = ADiameter;
  FVesselLength = ALength;
  FSurfaceKind = skCylinder;
}

// ---- relief lines -------------------------------------------------------------------------------

void TSafetyValve::ClearInlet() { FInletLossElements.Clear(); }

void TSafetyValve::ClearOutlet() { FOutletLossElements.Clear(); }

void TSafetyValve::ClearInOut()
{
  ClearInlet();
  ClearOutlet();
}

int TSafetyValve::AddConnection(double ALossCoeff) { return -FInletLossElements.AddConnection(ALossCoeff); }

int TSafetyValve::AddAngledFlushConnection(double Angle) { return -FInletLossElements.AddAngledFlushConnection(Angle); }

int TSafetyValve::AddChangeOverValve(double DR, double KVS) { return -FInletLossElements.AddChangeOverValve(DR, KVS); }

int TSafetyValve::AddBend(TSVInletOutlet InletOutlet, double ALossCoeff)
{
  if (InletOutlet == svioInlet)
    return -FInletLossElements.AddBend(ALossCoeff);
  return FOutletLossElements.AddBend(ALossCoeff);
}

int TSafetyValve::AddCustomElement(TSVInletOutlet InletOutlet, double CustomLossCoef)
{
  if (InletOutlet == svioInlet)
    return -FInletLossElements.AddCustomLoss(CustomLossCoef);
  return FOutletLossElements.AddCustomLoss(CustomLossCoef);
}

int TSafetyValve::AddPipe(TSVInletOutlet InletOutlet, double L, double D, double Lambda)
{
  if (InletOutlet == svioInlet)
    return -FInletLossElements.AddPipe(L, D, Lambda);
  return FOutletLossElements.AddPipe(L, D, Lambda);
}

TSVLossElement* TSafetyValve::GetElement(int AElementID) const
{
  const TSVLossElementList& line = AElementID < 0 ? FInletLossElements : FOutletLossElements;
  const int index = line.IndexOfElementID(std::abs(AElementID));
  return index < 0 ? nullptr : &line.Items(index);
}

double TSafetyValve::ConnectionLossCoeff() const
{
  for (int i = 0; i < FInletLossElements.Count(); ++i)
    if (auto* connection = dynamic_cast<TSVPipeConnection*>(&FInletLossElements.Items(i)))
      return connection->LossCoeff(-1);
  return 0;
}

bool TSafetyValve::HasAngledFlushConnction() const
{
  for (int i = 0; i < FInletLossElements.Count(); ++i)
    if (dynamic_cast<const TSVAngeledFlushConnection*>(&FInletLossElements.Items(i)))
      return true;
  return false;
}

double TSafetyValve::AngledFlushConnectionAngle() const
{
  for (int i = 0; i < FInletLossElements.Count(); ++i)
    if (const auto* connection = dynamic_cast<const TSVAngeledFlushConnection*>(&FInletLossElements.Items(i)))
      return connection->Angle;
  return 45;
}

// ---- relieving state ----------------------------------------------------------------------------

double TSafetyValve::P_relieving() const { return RelievingPressure(FP_set, FP_back, FPBackIndependent); }

double TSafetyValve::RelievingPressure(double AP_set, double AP_back, bool APBackIndependent)
{
  return 1.1 * AP_set + (APBackIndependent ? AtmosphericPressure : AP_back);
}

void TSafetyValve::RefreshRelievingPressure()
{
  FP_rel = P_relieving();
  FP_relSI = FP_rel * 1e5;
}

double TSafetyValve::RelievingTemperature(bool AtCriticalToo, bool& Limited)
{
  return RelievingTemperature(*FRefrig, FP_relSI, AtCriticalToo, Limited);
}

double TSafetyValve::RelievingTemperature(TRefrigWrapper& ARefrig, double AP_relSI, bool AtCriticalToo, bool& Limited)
{
  const double tLimit = ARefrig.TCK() - CriticalMargin;
  const double pCrit = ARefrig.PCK();
  const double tDew = ARefrig.TDewP(AP_relSI);
  Limited = pCrit < AP_relSI || (AtCriticalToo && pCrit == AP_relSI) || tDew > tLimit;
  return Limited ? tLimit : tDew;
}

double TSafetyValve::T_inlet() const
{
  EnsureT_inlet();
  return FT_inlet;
}

void TSafetyValve::SetT_inlet(double Value)
{
  FT_inlet = Value;
  FT_inletPending = false;
}

void TSafetyValve::EnsureT_inlet() const
{
  if (!FT_inletPending)
    return;
  FT_inlet = InitialT_inlet();
  FT_inletPending = false;
}

// What a new valve's T_inlet_min gives: its wrapper then holds R134a on the equation set of its
// creation, and the set and back pressures are the defaults. A wrapper that holds another fluid by
// now is not changed (that would fire its refrigerant events); a new wrapper, which starts with
// R134a, answers instead.
double TSafetyValve::InitialT_inlet() const
{
  const double PSI = RelievingPressure(DefaultP_set, DefaultP_back, false) * 1e5;
  bool limited = false;
  if (FRefrig->EquationSet() == FCreationEquationSet && SameText(FRefrig->RNumber(), "R134a"))
    return RelievingTemperature(*FRefrig, PSI, false, limited) - Kelvin;
  const std::unique_ptr<TRefrigWrapper, TWrapperReturn> fresh(GetRefrigWrapperList().CreateRefrigerantWrapper());
  if (fresh->EquationSet() != FCreationEquationSet)
    fresh->SetEquationSet(static_cast<TRefrigerantEquationSet>(FCreationEquationSet));
  return RelievingTemperature(*fresh, PSI, false, limited) - Kelvin;
}

double TSafetyValve::T_inlet_min()
{
  RefreshRelievingPressure();
  bool limited = false;
  return RelievingTemperature(false, limited) - Kelvin;
}

double TSafetyValve::T_comp_disc()
{
  RefreshRelievingPressure();
  bool limited = false;
  const double tRel = RelievingTemperature(false, limited);
  // A compressor discharges about 25 K above the saturation temperature it works against.
  const double tDisc = tRel + 25;
  if (!limited)
    return tDisc - Kelvin;
  const double entropy = FRefrig->STP(tDisc, FRefrig->PDewT(tRel));
  return FRefrig->TPS(FP_relSI, entropy) - Kelvin;
}

double TSafetyValve::LatentHeat()
{
  bool limited = false;
  const double tRel = RelievingTemperature(true, limited);
  return (FRefrig->HDewT(tRel) - FRefrig->HBubP(FRefrig->PDewT(tRel))) / 1000;
}

// ---- calculation ------------------------------------------------------------------------------

void TSafetyValve::CalculateSafetyValve(double AdditionalDPOut)
{
  TResults& R = Results();
  EnsureT_inlet();
  ClearWarnings();
  FRefrig->SetRNumber(FRefrigerant);
  RefreshRelievingPressure();
  if (IsZero(FCd_valve))
    R.FK_dr = PolyHorner(static_cast<int>(FCd_valveArr.size()) - 1, FCd_valveArr.data(), FP_back / FP_rel);
  else
    R.FK_dr = FCd_valve;
  CalcRequiredFlow();
  if (GreaterOrNaN(FP_relSI, FRefrig->PMax())) {
    AddError(PressureOutOfRangeError, NoValue, NoValue);
    ClearResults();
    return;
  }
  if (FCalculationStandard == csEN13136)
    CalcCapacityEN13136();
  else
    CalcCapacityAir();
  R.FDP_in = InletLineLoss();
  R.FDP_out = AdditionalDPOut + OutletLineLoss(AdditionalDPOut);
  R.FDP_inRel = R.FDP_in / FP_rel;
  R.FDP_outRel = R.FDP_out / FP_rel;
  CheckSafetyValve();
}

void TSafetyValve::ClearResults()
{
  // The discharge coefficient stays: it comes from the valve's data, not from the failed calculation.
  // A shock pressure drop of -1 says none was found.
  TResults& Cleared = Results();
  Cleared = TResults{.FK_dr = Cleared.FK_dr, .FDP_shock = -1};
}

void TSafetyValve::CalcRequiredFlow()
{
  switch (FReleaseCalcBase) {
    case rcbExternalHeatSource: ExternalHeatFlow(); break;
    case rcbCompressor: CompressorFlow(); break;
    case rcbInternalHeatSource: InternalHeatFlow(); break;
    case rcbMassFlow: break;
  }
}

void TSafetyValve::ExternalHeatFlow()
{
  if (FCalculationStandard == csEN13136) {
    double q = FQheatFlux;
    // Insulation of the reference thickness of 40 mm keeps the flux as it is; without insulation
    // there is nothing to reduce it.
    if (FIncludeReduction && FInsulationThickness > 0)
      q = FQheatFlux * 0.04 / FInsulationThickness;
    // kW / (kJ/kg) is kg/s.
    Fm_dot_min = Quotient(3600 * q * FA_surface, LatentHeat());
    return;
  }
  // The standards' relief factor f (kg/(s m²)) applies to the vessel's diameter times length;
  // without a cylinder a third of the whole surface stands in for it.
  const double area = FSurfaceKind == skCylinder ? FVesselDiameter * FVesselLength : FA_surface / 3;
  const TASHRAE15RefrigerantProp* prop = FASHRAERefrigProps.FindProp(FRefrigerant);
  double factor = prop ? prop->RefFac : 0;
  if (FCombustibleMaterials)
    factor *= 2.5;
  Fm_dot_min = factor * 3600 * area;
}

void TSafetyValve::CompressorFlow()
{
  const double tSuction = FCompSucTemp + Kelvin;
  const double rho = 1 / FRefrig->VDewT(tSuction);
  Fm_dot_min = rho * FVolumeFlow;
  if (FCalculationStandard == csEN13136)
    return;
  Fm_dot_min *= FPL_Comp;
  // The compressor's flow expressed as the equivalent air flow at 289 K.
  double kappa = FRefrig->IsentExpTP(283.16, FRefrig->PDewT(283.15));
  LimitSpecHeatRatio(kappa);
  const double c = 520 * FlowFunction(kappa);
  Fm_dot_min *= std::sqrt(tSuction / 289) * (356 / c) * std::sqrt(28.97 / FRefrig->MolarMass());
}

void TSafetyValve::InternalHeatFlow()
{
  // Qheat is a heat flow in kW like the external heat flux's kW/m²: kW / (kJ/kg) is kg/s.
  Fm_dot_min = Quotient(3600 * FQheat, LatentHeat());
}

void TSafetyValve::FlowFunctions(double Kappa)
{
  TResults& R = Results();
  R.FC_b = 3.948 * FlowFunction(Kappa);
  const double r = FP_back / FP_rel;
  const double criticalRatio = std::pow(2 / (Kappa + 1), Kappa / (Kappa - 1));
  if (criticalRatio >= r) {
    R.FK_b = 1;
    return;
  }
  const double x = 2 * Kappa / (Kappa - 1) * (std::pow(r, 2 / Kappa) - std::pow(r, (Kappa + 1) / Kappa));
  R.FK_b = x < 0 ? 1 : std::sqrt(x) / (R.FC_b / 3.948);
}

void TSafetyValve::CalcCapacityEN13136()
{
  TResults& R = Results();
  double kappa;
  if (const TEN13136RefrigerantProp* prop = FENRefrigProps.FindProp(FRefrigerant))
    kappa = prop->Kappa;
  else {
    kappa = FRefrig->IsentExpTP(298.15, 1.013e5);
    LimitSpecHeatRatio(kappa);
  }
  FlowFunctions(kappa);

  bool limited = false;
  const double tRel = RelievingTemperature(false, limited);
  if (FP_relSI < FRefrig->PCK() && T_inlet() <= tRel - Kelvin + 0.1)
    R.Fv_rel = FRefrig->VDewT(tRel);
  else
    R.Fv_rel = FRefrig->VTP(T_inlet() + Kelvin, FP_relSI, 1);

  R.Fm_dot_safety = 0.2883 * R.FC_b * FA_valve * R.FK_dr * R.FK_b * std::sqrt(FP_rel / R.Fv_rel);
  R.Fm_dot_adjusted = Fm_dot_min;
  // The valve is credited with at most 80 % of its capacity beyond what is needed.
  if (R.Fm_dot_safety >= 1.25 * Fm_dot_min)
    R.Fm_dot_adjusted = R.Fm_dot_safety / 1.25;
  R.FA_flow = Quotient(3.469 * R.Fm_dot_adjusted * std::sqrt(R.Fv_rel / FP_rel), R.FC_b * R.FK_dr * R.FK_b);
}

void TSafetyValve::CalcCapacityAir()
{
  TResults& R = Results();
  // Both standards rate the valve with air (kappa 1.4) at the relieving pressure.
  FlowFunctions(1.4);
  R.Fv_rel = 1 / (1.20562335 * FP_rel - 0.14034892);
  R.Fm_dot_safety = 0.2883 * R.FC_b * FA_valve * R.FK_dr * R.FK_b * std::sqrt(FP_rel / R.Fv_rel);
  R.Fm_dot_adjusted = R.Fm_dot_safety;
  R.FA_flow = FA_valve;
}

double TSafetyValve::InletLineLoss()
{
  TResults& R = Results();
  if (FCalculationStandard != csEN13136)
    return 0;
  R.FZeta_in = FInletLossElements.LossCoeff(R.FD_in);
  R.FWarningCodeIn = FInletLossElements.WarningCode();
  if (IsZero(R.FD_in))
    return 0;
  R.FA_in = CircleArea(R.FD_in);
  const double ratio = R.FA_flow / R.FA_in * R.FC_b * R.FK_dr * R.FK_b;
  return 0.032 * R.FZeta_in * FP_rel * ratio * ratio;
}

double TSafetyValve::OutletLineLoss(double AdditionalDPOut)
{
  TResults& R = Results();
  if (FCalculationStandard != csEN13136)
    return 0;
  R.FZeta_out = FOutletLossElements.LossCoeff(R.FD_out);
  R.FWarningCodeOut = FOutletLossElements.WarningCode();
  R.FP_common = FP_back + AdditionalDPOut;
  if (IsZero(R.FD_out))
    return 0;
  R.FA_out = CircleArea(R.FD_out);
  const double b = R.FA_flow / R.FA_out * R.FC_b * R.FK_dr * R.FK_b * FP_rel;
  return std::sqrt(0.064 * R.FZeta_out * b * b + R.FP_common * R.FP_common) - R.FP_common;
}

double TSafetyValve::SpeedOfSoundFallback(double Speed)
{
  if (!LessOrNaN(Speed, 0))
    return Speed;
  Speed = FRefrig->SpeedOfSoundTP(T_inlet() + Kelvin, FP_set * 1e5);
  if (!LessOrNaN(Speed, 0))
    return Speed;
  Speed = FRefrig->SpeedOfSoundTP(293.25, FRefrig->PDewT(293.15));
  if (!LessOrNaN(Speed, 0))
    return Speed;
  return 200;
}

double TSafetyValve::SpeedOfSound(double T, double V) { return SpeedOfSoundFallback(FRefrig->SpeedOfSoundTV(T, V)); }

double TSafetyValve::SpeedOfSoundTP(double T, double P) { return SpeedOfSoundFallback(FRefrig->SpeedOfSoundTP(T, P)); }

void TSafetyValve::CheckSafetyValve()
{
  TResults& R = Results();
  R.FVelocity_in = 0;
  R.FVelocity_out = 0;
  R.FDP_shock = -1;
  if (GreaterOrNaN(Fm_dot_min, R.Fm_dot_safety))
    AddError(SafetyCapacityError, R.Fm_dot_safety, Fm_dot_min);
  if (GreaterEqualOrNaN(R.FDP_inRel, 0.03))
    AddError(SafetyInletLossError, R.FDP_inRel, 0.03);
  const double outletLimit = FPBackIndependent ? 0.2 : 0.1;
  if (GreaterEqualOrNaN(R.FDP_outRel, outletLimit))
    AddError(SafetyOutletLossError, R.FDP_outRel, outletLimit);
  if (T_inlet() > FMaxOperatingTemp)
    AddWarning(SafetyTemperatureWarning, T_inlet() + Kelvin, FMaxOperatingTemp + Kelvin);

  if (!IsZero(R.FD_in)) {
    if (FA_valve > R.FA_in)
      AddError(SafetyInletAreaError, R.FA_in, FA_valve);
    R.FVelocity_in = R.Fm_dot_adjusted / 3600 * R.Fv_rel / R.FA_in * 1e6;
    const double speed = SpeedOfSound(T_inlet() + Kelvin, R.Fv_rel);
    if (R.FVelocity_in > speed)
      AddError(SafetyInletVelocityError, R.FVelocity_in, speed);
  }
  if (!IsZero(R.FD_out))
    OutletState();
}

void TSafetyValve::OutletState()
{
  TResults& R = Results();
  if (FA_valve > R.FA_out)
    AddError(SafetyOutletAreaError, R.FA_out, FA_valve);
  double h = FRefrig->HTV(T_inlet() + Kelvin, R.Fv_rel);
  const double p = R.FP_common * 1e5;
  const double massFlow = R.Fm_dot_adjusted / 3600;
  if (SameText(FRefrigerant, "R744"))
    CalcDryIceAndVapour(R.Fm_dot_dryice, R.Fm_dot_co2vap, R.FV_dot_dryice, p, massFlow, h, R.FV_dot_co2vap,
                        R.FM_pct_dryice, R.FV_pct_dryice);
  else {
    R.Fm_dot_dryice = 0;
    R.Fm_dot_co2vap = 0;
    R.FV_dot_dryice = 0;
    R.FV_dot_co2vap = 0;
    R.FM_pct_dryice = 0;
    R.FV_pct_dryice = 0;
  }

  const double pMin = FRefrig->PMin();
  if (p >= pMin) {
    // The line ends in vapour: a throttled state inside the dome is taken just beyond the dew line.
    if (p < FRefrig->PCK()) {
      const double hDew = FRefrig->HDewP(p);
      if (hDew > h)
        h = 1.001 * hDew;
    }
    FRefrig->TVHP(h, p, R.FT_out, R.Fv_out);
    R.FVelocity_out = massFlow * R.Fv_out / R.FA_out * 1e6;
    R.Fc_out = SpeedOfSoundTP(R.FT_out, p);
  } else {
    // Below the equations' range the vapour is expanded isothermally from their lowest pressure.
    const double hDew = FRefrig->HDewP(pMin);
    if (h < hDew)
      h = 1.001 * hDew;
    double v = 0;
    FRefrig->TVHP(h, pMin, R.FT_out, v);
    const double kappa = FRefrig->IsentExpTV(R.FT_out, v);
    R.Fv_out = pMin * v / p;
    R.FVelocity_out = massFlow * R.Fv_out / R.FA_out * 1e6;
    R.Fc_out = std::sqrt(kappa * p * R.Fv_out);
  }
  if (R.FVelocity_out > R.Fc_out) {
    AddError(SafetyOutletVelocityError, R.FVelocity_out, R.Fc_out);
    R.FDP_shock = ShockPressureDrop(h);
  }
}

double TSafetyValve::ShockPressureDrop(double Enthalpy)
{
  TResults& R = Results();
  const double area = R.FA_out / 1e6;
  const double massFlow = R.Fm_dot_adjusted / 3600;
  const double p = R.FP_common * 1e5;
  const double pMin = FRefrig->PMin();
  // The density at which the flow would pass the line end at the speed of sound.
  const double rhoStar = massFlow / (R.Fc_out * area);
  const double vStar = 1 / rhoStar;
  double P;
  if (FRefrig->VDewP(pMin) > vStar) {
    if (FRefrig->PhaseVH(vStar, Enthalpy) == rpTwoPhase)
      P = FRefrig->PDewT(FRefrig->TDewV(vStar));
    else
      P = FRefrig->PTV(FRefrig->THV(Enthalpy, vStar), vStar);
  } else if (Enthalpy < FRefrig->HDewP(pMin))
    P = SameText(FRefrigerant, "R744") ? PSublimationRho(rhoStar) : -1;
  else {
    double T = 0;
    double V = 0;
    FRefrig->TVHP(Enthalpy, pMin, T, V);
    if (V >= vStar)
      P = FRefrig->PTV(FRefrig->THV(Enthalpy, vStar), vStar);
    else
      P = pMin * V / vStar;
  }
  return GreaterOrNaN(P, 0) ? P - p + 1000 : 0;
}

// ---- safety valve with change-over valve ----------------------------------------------------------

std::unique_ptr<TSVSafetyAndChangeover> TSVSafetyAndChangeover::Create()
{
  return std::make_unique<TSVSafetyAndChangeover>();
}

// Copied, not stored.
template <class V>
void TSVSafetyAndChangeover::Fields(V&& Field)
{
  Field(NotStored, &TSVSafetyAndChangeover::ID_1);
  Field(NotStored, &TSVSafetyAndChangeover::ID_2);
  Field(NotStored, &TSVSafetyAndChangeover::NS_mm_2);
  Field(NotStored, &TSVSafetyAndChangeover::NS_inch_2);
  Field(NotStored, &TSVSafetyAndChangeover::NS_mm_1);
  Field(NotStored, &TSVSafetyAndChangeover::NS_inch_1);
  Field(NotStored, &TSVSafetyAndChangeover::SafetyValve);
  Field(NotStored, &TSVSafetyAndChangeover::ChangeoverValve);
}

template class TStored<TSVSafetyAndChangeover, TACComponent>;

}  // namespace trellisor
