/*
 * Carries a refrigerant line component from a solved cycle to states at its inlet and outlet, and
 * holds the sizes, connections and fixed-drop settings around that calculation. A start from the
 * system or a hand-over from a neighbour fills one side, picks the flow model and loads the
 * saturation data; a pressure law then sets the other side's pressure, and an isenthalpic step
 * completes that side. The sides, the known-side index and the system pointer sit in one shared
 * calculation state, so these steps must run in that order. The pressure laws here only throw, and
 * the flow search calls whatever outlet law a descendant supplies.
 */
#include "linecomponents/components/LineComponent.h"
#include "platform/Error.h"

#include "foundation/components/ComponentConnection.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/components/PipeConnector.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/FlowCorrelations.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/components/SystemReadings.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"
#include "refrigerant/RefrigDesignation.h"
#include "refrigerant/RefrigWrapper.h"
#include "refrigerant/RootFinders.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trellisor {

namespace {

// 1/Value (a density from a specific volume or back), or Fallback when Value is not a positive number.
double Reciprocal(double Value, double Fallback) { return std::isfinite(Value) && Value > 0 ? 1 / Value : Fallback; }

// The qualities at which a drain point counts as liquid or as vapour.
bool IsQualityZero(double X) { return std::fabs(X) <= 1e-16; }
// Doubles next to 1 lie about 1e-16 apart, so a quality computed as 1 can miss it by a few
// rounding steps. The margin is therefore wider than the one at zero, where much smaller values
// can be represented.
bool IsQualityOne(double X) { return std::fabs(X - 1) <= 1e-12; }

}  // namespace

std::unique_ptr<TLineComponent> TLineComponent::Create() { return std::make_unique<TLineComponent>(); }

// ---- persistence and copies --------------------------------------------------------------------

template <class V>
void TLineComponent::Fields(V&& Field)
{
  // The keys name the stored values, so renaming one cuts the link to data already written under
  // it.
  Field("NS_mm_1", &TLineComponent::FNS_mm_1, 0.0);
  Field("NS_inch_1", &TLineComponent::FNS_inch_1, 0.0);
  // A copy takes the diameters through mm and the outlet sizes as shown (the inlet's where none is
  // stored).
  const auto inletID = [](auto& C) -> auto& { return C.FID[1]; };
  // The diameters are elements of a side pair, which a member pointer cannot address, so generic
  // lambdas reach them. They return a reference and accept both a const and a changeable
  // component.
  const auto outletID = [](auto& C) -> auto& { return C.FID[2]; };
  Field("ID_1", TCopiedThrough{inletID, MetresToMillimetres, MillimetresToMetres}, 0.0);
  // A copy of a component with a 22 mm inlet and no outlet size gets 22 mm as its own outlet size.
  // From then on the copy's outlet no longer follows changes to its inlet.
  Field("NS_mm_2", TCopiedThrough{&TLineComponent::FNS_mm_2, &TLineComponent::NS_mm_2, std::identity{}}, 0.0);
  Field("NS_inch_2", TCopiedThrough{&TLineComponent::FNS_inch_2, &TLineComponent::NS_inch_2, std::identity{}}, 0.0);
  Field("ID_2", TCopiedThrough{outletID, &TLineComponent::ID_2, MillimetresToMetres}, 0.0);
  Field("ModuleSize", &TLineComponent::FModuleSize, 0.0);
  // These three travel with a copy but are kept out of the stored data. The calculation state and
  // the values kept aside are not listed, so a copy does not take them over.
  Field(NotStored, &TLineComponent::FCompID);
  Field(NotStored, &TLineComponent::FSaturation);
  Field(NotStored, &TLineComponent::FFixedDPSetting);
}

// The body of Fields exists only in this source, so the instantiation has to stand here, after it.
// The extern declaration in the header keeps other sources from attempting their own.
template class TStored<TLineComponent, TACComponent>;

// The fixed drop goes through the setters a kind may override.
void TLineComponent::AfterAssign(const TLineComponent& Source)
{
  // The values are also read through the virtual getters, so a kind that derives its fixed drop
  // hands over the effective value and not the raw field. The setting itself was already copied as
  // a listed field.
  SetFixedDP(Source.FixedDP());
  SetFixedDPValueSI(Source.FixedDPValueSI());
}

int TLineComponent::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  // Only the inlet's nominal size in mm counts here. Equal sizes, or a right side that is no line
  // component, fall through to the product order.
  if (const auto* right = dynamic_cast<const TLineComponent*>(&Right)) {
    const int result = CompareSize(FNS_mm_1, right->FNS_mm_1, AAscending);
    if (result != 0)
      return result;
  }
  return TACComponent::Compare(Right, AAscending);
}

// ---- sizes and derived values ------------------------------------------------------------------

double TLineComponent::ID_2() const { return FID[2] < 1e-5 ? ID_1() : FID[2] * 1000; }
double TLineComponent::NS_mm_2() const { return FNS_mm_2 < 0.01 ? FNS_mm_1 : FNS_mm_2; }
// The limit is the same 0.01 mm expressed in inches, about 0.0004, so both units switch to the
// inlet size at the same physical size.
double TLineComponent::NS_inch_2() const { return FNS_inch_2 < 0.01 / 25.4 ? FNS_inch_1 : FNS_inch_2; }

void TLineComponent::SetSpecHeatRatio(double Value)
{
  // The limit works on the local Value before it is stored, so the flow laws do not meet a ratio
  // outside the permitted range, even when the property call gave an unusable result.
  LimitSpecHeatRatio(Value);
  Saturation().FSpecHeatRatio = Value;
}

double TLineComponent::CalcVelocity(double D, double Density, int InOut) const
{
  if (IsZero(D) || IsZero(Density))
    return 0;
  // Dividing by 3600 turns kg/h into kg/s. With 3600 kg/h, 10 kg/m3 and D = 0.1 m the area is
  // 0.00785 m2 and the velocity 1 / (10 * 0.00785), about 12.7 m/s.
  return Calc().Fm_dot[InOut] / 3600 / (Density * std::numbers::pi / 4 * D * D);
}

double TLineComponent::Velocity_1() { return CalcVelocity(FID[1], Calc().FRho[1], 1); }

double TLineComponent::Velocity_2()
{
  // The replacement is written to the field and stays there: after this call a changed inlet
  // diameter no longer shows up at the outlet. This is also why the method cannot be const.
  if (FID[2] < 1e-5)
    FID[2] = FID[1];
  return CalcVelocity(FID[2], Calc().FRho[2], 2);
}

double TLineComponent::CoolingCapacity() const
{
  // Both conditions guard the division below; the pointer test has to come first because the
  // second test reads through it.
  if (!Calc().FRefSystem || IsZero(Calc().FRefSystem->MdotLine()))
    return NoValue;
  // The system's line flow is in kg/s and is brought to kg/h first. An outflow of 360 kg/h in a
  // system with 0.2 kg/s (720 kg/h) and a Qe of 10000 W carries 5000 W.
  return Calc().Fm_dot[2] / (Calc().FRefSystem->MdotLine() * 3600) * Calc().FRefSystem->Qe();
}

double TLineComponent::DT_sat(TLineType ALineType) const
{
  // A new line type lands in the default and is judged by dew points, so a new liquid line must be
  // added to this list.
  switch (ALineType) {
    case ltLiquidLine:
    case ltLiquidFeedLine:
    case ltWetReturnLine:
    case ltTCCommonLiquidLine:
    case ltTCLiquidLineMT:
    case ltTCLiquidLineLT: return DT_Bub();
    default: return DT_Dew();
  }
}

// ---- connections -------------------------------------------------------------------------------

const TComponentConnection* TLineComponent::CurrentValidConnection() const
{
  const TComponentConnectionList& connections = ComponentConnections();
  const int index = CurrentConnection();
  // The range test must come before Items is called, because the current index may lie outside the
  // list. Callers take nullptr as the signal to use the component's own sizes.
  if (index < 0 || index >= connections.Count() || !connections.Items(index).Valid())
    return nullptr;
  return &connections.Items(index);
}

int TLineComponent::CurrentNominalInletConnectionSize() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  // Connection sizes are whole numbers, so the component's own size is rounded to the nearest one:
  // 22.2 becomes 22.
  return connection ? connection->Inlet().NS() : static_cast<int>(std::lround(FNS_mm_1));
}

int TLineComponent::CurrentNominalOutletConnectionSize() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  return connection ? connection->Outlet().NS() : static_cast<int>(std::lround(NS_mm_2()));
}

double TLineComponent::CurrentInletConnectionID() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  // A valid connection may refer to something other than a connector, which has no inner diameter
  // to offer here. The cast filters that case and the component's own diameter is used.
  if (connection)
    if (const auto* connector = dynamic_cast<const TConnector*>(connection->Inlet().Reference()))
      return connector->ID();
  return ID_1();
}

double TLineComponent::CurrentOutletConnectionID() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  if (connection)
    if (const auto* connector = dynamic_cast<const TConnector*>(connection->Outlet().Reference()))
      return connector->ID();
  return ID_2();
}

bool TLineComponent::HasInletConnector() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  return connection && dynamic_cast<const TConnector*>(connection->Inlet().Reference());
}

bool TLineComponent::HasOutletConnector() const
{
  const TComponentConnection* connection = CurrentValidConnection();
  return connection && dynamic_cast<const TConnector*>(connection->Outlet().Reference());
}

void TLineComponent::SelectClosestConnectionSize(double ID)
{
  const TConnectionFamilyList anyFamily;  // an empty list holds every code
  SelectClosestConnectionSize(ID, anyFamily);
}

void TLineComponent::SelectClosestConnectionSize(double ID, const TConnectionFamilyList& ConnFams)
{
  const TComponentConnectionList& connections = ComponentConnections();
  // Starting at 0 means that connection 0 is made current even if nothing qualifies or the list is
  // empty. CurrentValidConnection checks the range later, so an empty list does no harm there.
  int best = 0;
  double bestDifference = 1e100;
  for (int i = 0; i < connections.Count(); ++i) {
    const TConnectionData& inlet = connections.Items(i).Inlet();
    const auto* connector = dynamic_cast<const TConnector*>(inlet.Reference());
    if (!connector || !ConnFams.ValidConnectionCode(inlet.Code()))
      continue;
    const double difference = std::fabs(connector->ID() - ID);
    // The strict comparison keeps the earlier entry on a tie: for ID 12, connectors of 10 and 14
    // mm both differ by 2, and the one listed first wins.
    if (difference < bestDifference) {
      bestDifference = difference;
      best = i;
    }
  }
  SetCurrentConnection(best);
}

// ---- helpers -----------------------------------------------------------------------------------

TRefrigWrapper& TLineComponent::Refrig(TSystemReadings& RefSystem) const { return *RefSystem.OpCond().Refrig(); }

double TLineComponent::SpeedOfSound(TRefrigWrapper& Refrig, double T, double P) const
{
  const double c = Refrig.SpeedOfSoundTP(T, P);
  // Written as c >= 0 and not as c < 0 because a comparison with a not-a-number result is false,
  // which leads that case to the replacement as well.
  return c >= 0 ? c : 500;
}

double TLineComponent::GetDensity(double P)
{
  // The side index starts at the inlet, so the event is asked only after a calculation has
  // switched the index to 2. Otherwise the stored density is returned and P is ignored.
  if (Calc().FRhoIdx == 2 && OnGetDensity())
    return OnGetDensity()(this, P);
  return Calc().FRho[Calc().FRhoIdx];
}

bool TLineComponent::IsSubcritical(TSystemReadings* RefSystem, double P) const
{
  TRefrigWrapper& w = Refrig(*RefSystem);
  // P is in bar while the critical pressure and the margin are in Pa. A pressure exactly at the
  // reduced limit already counts as supercritical, so saturation properties are not requested
  // there.
  return P * 1e5 < w.PCK() - w.NearCriticalMargin();
}

bool TLineComponent::IsGasCoolerSubcritical(TSystemReadings* RefSystem) const
{
  TRefrigWrapper& w = Refrig(*RefSystem);
  // The gas cooler pressure comes from the operating conditions in Pa, so unlike in IsSubcritical
  // no factor of 1e5 is applied.
  return RefSystem->OpCond().TCHPOpCond().Pgc() < w.PCK() - w.NearCriticalMargin();
}

void TLineComponent::UpdateSpecHeatRatio(TSystemReadings* RefSystem, double T, double V)
{
  SetSpecHeatRatio(Refrig(*RefSystem).IsentExpTV(T, V));
}

double TLineComponent::ApplyMinSuperheat(double TDewRef, double T) { return T - TDewRef >= MinDT ? T : T + MinDT; }

void TLineComponent::SetPinFromDP(double DP)
{
  // A drop that is not a number fails this comparison and takes the error branch too. In range, an
  // outlet of 10 bar and a drop of 250000 Pa give an inlet of 12.5 bar.
  if (DP / 1e5 <= 1000) {
    Calc().FP[1] = Calc().FP[2] + DP / 1e5;
  } else {
    AddError(PressureOutOfRangeError, NoValue, NoValue);
    Calc().FP[1] = Calc().FP[2] + 100;
  }
}

void TLineComponent::SetPoutFromDP(double DP)
{
  // An inlet of 2 bar with a drop of 300000 Pa would give -1 bar; the error is recorded and a tiny
  // positive pressure takes its place, so later steps can go on.
  Calc().FP[2] = Calc().FP[1] - DP / 1e5;
  if (Calc().FP[2] < 0) {
    AddError(PressureOutOfRangeError, NoValue, NoValue);
    Calc().FP[2] = 1e-5;
  }
}

void TLineComponent::ValidatePin()
{
  // For laws that write the inlet pressure directly. Only a negative value is replaced; the 1000
  // bar limit of SetPinFromDP is not applied here.
  if (Calc().FP[1] < 0) {
    AddError(PressureOutOfRangeError, NoValue, NoValue);
    Calc().FP[1] = Calc().FP[2] + 100;
  }
}

void TLineComponent::ValidatePout()
{
  if (Calc().FP[2] < 0) {
    AddError(PressureOutOfRangeError, NoValue, NoValue);
    Calc().FP[2] = 1e-5;
  }
}

void TLineComponent::AssignCalcSettings(const TLineComponent& Source, bool KeepLineType)
{
  // The flow model and the known side must agree with the state that is handed on right after
  // this, so both come from the same source.
  FFluidFlow = Source.FFluidFlow;
  Calc().FCalcIdx = Source.KnownSide();
  if (!KeepLineType)
    Calc().FLineType = Source.LineType();
  Calc().FDTBase = Source.DTBase();
  // Only the values that do not depend on the handed-on side are taken. Densities, viscosities and
  // the specific heat ratio are worked out afterwards by HandOnSaturationData.
  TSaturationData& Sat = Saturation();
  Sat.Fn_circ = Source.Saturation().Fn_circ;
  Sat.FVoid_facC = Source.Saturation().FVoid_facC;
  Sat.FP_crit = Source.Saturation().FP_crit;
  Sat.FP_sat = Source.Saturation().FP_sat;
}

void TLineComponent::TakeSideState(int Side, const TLineState& From, int FromSide)
{
  // Mass flows, viscosity and speed of sound are left alone; the hand-over methods set the last
  // two from the new state where the line type needs them.
  TLineState& To = Calc();
  To.FP[Side] = From.FP[FromSide];
  To.FT[Side] = From.FT[FromSide];
  To.FH[Side] = From.FH[FromSide];
  To.FX[Side] = From.FX[FromSide];
  To.FRho[Side] = From.FRho[FromSide];
  To.FTBub[Side] = From.FTBub[FromSide];
  To.FTDew[Side] = From.FTDew[FromSide];
  To.FFluidState[Side] = From.FFluidState[FromSide];
}

const TOldState& TLineComponent::OldState() const { return FAside.Get().OldState; }

const TGetDensityFunction& TLineComponent::OnGetDensity() const { return FAside.Get().OnGetDensity; }

void TLineComponent::SaveOldState(int Side)
{
  const TLineState& C = Calc();
  // The list is positional and must keep the member order of TOldState. There is a single slot, so
  // a second save overwrites the first. Mass flow and phase are not part of it.
  FAside.Use().OldState = {C.FT[Side], C.FP[Side], C.FH[Side], C.FX[Side], C.FRho[Side], C.FTDew[Side], C.FTBub[Side]};
}

void TLineComponent::RestoreOldState(int Side)
{
  // Side need not be the side that was saved. The phase keeps its current value, so it has to be
  // updated separately if it could have changed.
  const TOldState& Old = OldState();
  TLineState& C = Calc();
  C.FT[Side] = Old.T;
  C.FP[Side] = Old.P;
  C.FH[Side] = Old.H;
  C.FX[Side] = Old.X;
  C.FRho[Side] = Old.Rho;
  C.FTDew[Side] = Old.TDew;
  C.FTBub[Side] = Old.TBub;
}

// ---- fixed drops -------------------------------------------------------------------------------

void TLineComponent::CalcP1FromFixedDP() { Calc().FP[1] = Calc().FP[2] + FixedDPValueSI() / 1e5; }
// The fixed value is in Pa here: 50000 lowers the inlet pressure by 0.5 bar. With a temperature
// drop as the setting, the FixedDT pair applies instead.
void TLineComponent::CalcP2FromFixedDP() { Calc().FP[2] = Calc().FP[1] - FixedDPValueSI() / 1e5; }
// The argument names the known side the temperature is taken from, not the side being solved: the
// outlet pressure starts from side 1, the inlet pressure from side 2.
void TLineComponent::CalcP2FromFixedDT() { Calc().FP[2] = FixedDTPressure(1) / 1e5; }
void TLineComponent::CalcP1FromFixedDT() { Calc().FP[1] = FixedDTPressure(2) / 1e5; }

double TLineComponent::FixedDTPressure(int Side)
{
  TLineState& C = Calc();
  // Reads the system pointer without a test, so a start or a hand-over with a system must have
  // come first.
  TRefrigWrapper& w = Refrig(*C.FRefSystem);
  double ts = 0;
  switch (C.FDTBase) {
    case dtBub: ts = C.FTBub[Side]; break;
    case dtDew: ts = C.FTDew[Side]; break;
    // The reference lies between bubble and dew point in proportion to quality: with X = 0.25,
    // bubble 280 K and dew 284 K it is 281 K.
    case dtTwophase: ts = (1 - C.FX[Side]) * C.FTBub[Side] + C.FX[Side] * C.FTDew[Side]; break;
  }
  // Saturation temperature falls along the flow. From the inlet the drop is subtracted, from the
  // outlet it is added: 281 K and a drop of 2 K give 279 K at the outlet.
  const double t = Side == 1 ? ts - FixedDPValueSI() : ts + FixedDPValueSI();
  switch (C.FDTBase) {
    case dtBub: return w.PBubT(t);
    case dtDew: return w.PDewT(t);
    case dtTwophase: break;
  }
  // A blend's two-phase state keeps its quality across the drop, read at the new temperature.
  const double h = C.FH[Side];
  // Without glide, bubble and dew pressure coincide at a temperature and the dew pressure below is
  // enough. With glide, h = 250 between 200 at the bubble and 400 at the dew point gives a quality
  // of 0.25 for the pressure.
  if (RefrigHasGlide(w.RNumber())) {
    const double hDew = w.HDewT(t);
    if (h < hDew) {
      const double hBub = w.HBubT(t);
      return h < hBub ? w.PBubT(t) : w.PTX(t, (h - hBub) / (hDew - hBub));
    }
  }
  return w.PDewT(t);
}

void TLineComponent::StoreFixedDP()
{
  TLineState& C = Calc();
  // The fields are saved directly, past the virtual getters, so that ReloadFixedDP puts back
  // exactly what was held. Reloading without an earlier store gives zero, false and cvsNone.
  C.FOrgFixedDPValueSI = FFixedDPValueSI;
  C.FOrgFixedDP = FFixedDP;
  C.FOrgFixedDPSetting = FFixedDPSetting;
}

void TLineComponent::ReloadFixedDP()
{
  TLineState& C = Calc();
  FFixedDPValueSI = C.FOrgFixedDPValueSI;
  FFixedDP = C.FOrgFixedDP;
  FFixedDPSetting = C.FOrgFixedDPSetting;
}

// ---- states ------------------------------------------------------------------------------------

void TLineComponent::UpdateFluidState(TSystemReadings* RefSystem, int Side)
{
  if (!RefSystem)
    return;
  TRefrigWrapper& w = Refrig(*RefSystem);
  TLineState& C = Calc();
  // Vapour is the starting value and remains for superheated gas and for every pressure at or
  // above the near-critical limit, where no bubble or dew enthalpy is looked up.
  C.FFluidState[Side] = fsVapour;
  if (IsSubcritical(RefSystem, C.FP[Side])) {
    // The outlet pressure can be as low as the 1e-5 bar replacement, so it is raised to the lowest
    // pressure the refrigerant data accept.
    const double p = std::max(C.FP[Side] * 1e5, w.PMin());
    if (C.FH[Side] < w.HBubP(p))
      C.FFluidState[Side] = fsLiquid;
    else if (C.FH[Side] <= w.HDewP(p))
      C.FFluidState[Side] = fsTwoPhase;
  }
  // The warnings below judge the result of a drop, which shows only at the outlet.
  if (Side != 2)
    return;
  switch (FFluidFlow) {
    case ffIncompressible:
      if (C.FFluidState[2] == fsTwoPhase && C.FLineType != ltHGDefIntDrainInLine)
        AddWarning(FlashGasInLiquidLineWarning, NoValue, NoValue);
      break;
    case ffExpansion:
      // Little flash gas after an expansion from a supercritical or well subcooled inlet.
      if (C.FX[2] < 0.05 && (C.FP[1] * 1e5 > w.PCK() || C.FTBub[1] - C.FT[1] > 10))
        AddWarning(LittleFlashGasWarning, C.FX[2] * 100, 5);
      // Tested independently of the check above, so a liquid outlet with X = 0 behind an inlet
      // subcooled by 12 K gives both warnings.
      if (C.FFluidState[2] != fsTwoPhase && C.FX[2] < 0.01)
        AddWarning(NoFlashGasAfterExpansionWarning, NoValue, NoValue);
      break;
    case ffTwoPhaseHomogeneous:
      if (C.FFluidState[2] != fsTwoPhase)
        AddWarning(SinglePhaseOutletWarning, NoValue, NoValue);
      break;
    default: break;
  }
}

void TLineComponent::StartVapour(TSystemReadings& System, int Side, int S, int B, int D)
{
  TLineState& C = Calc();
  TRefrigWrapper& w = Refrig(System);
  // Sets the model, the known side and the gas properties only. The state of the side itself is
  // filled at the end of CalculationStart, which relies on the known side chosen here.
  FFluidFlow = ffCompressible;
  C.FDTBase = dtDew;
  C.FCalcIdx = Side;
  C.FTBub[Side] = System.GetT(B);
  C.FTDew[Side] = System.GetT(D);
  const double t = ApplyMinSuperheat(C.FTDew[Side], System.GetT(S));
  C.Fmu = w.MuGasTP(t, System.GetP(S));
  C.Fc = SpeedOfSound(w, t, System.GetP(S));
}

void TLineComponent::StartLiquid(TSystemReadings& System, int S, int B, int D)
{
  TLineState& C = Calc();
  TRefrigWrapper& w = Refrig(System);
  C.FCalcIdx = 1;
  C.FTDew[1] = System.GetT(D);
  C.FTBub[1] = System.GetT(B);
  C.FX[1] = System.GetX(S);
  // A little vapour is tolerated as liquid: X = 0.005 stays incompressible, while X = 0.05 is
  // calculated as a two-phase mixture and needs surface tension instead of a single viscosity.
  if (C.FX[1] > 0.01) {
    FFluidFlow = ffTwoPhaseHomogeneous;
    C.FDTBase = dtTwophase;
    Saturation().FSigma = w.SigmaLiqT(System.GetT(S));
  } else {
    FFluidFlow = ffIncompressible;
    C.FDTBase = dtBub;
    C.Fmu = w.MuLiqT(System.GetT(S));
    C.Fc = SpeedOfSound(w, System.GetT(S), System.GetP(S));
  }
}

void TLineComponent::StartTwoPhase(TSystemReadings& System, TFluidFlow AFlow, int Side, int S, int B, int D)
{
  FFluidFlow = AFlow;
  Calc().FDTBase = dtTwophase;
  Calc().FCalcIdx = Side;
  Calc().FTDew[Side] = System.GetT(D);
  Calc().FTBub[Side] = System.GetT(B);
  Saturation().FSigma = Refrig(System).SigmaLiqT(System.GetT(S));
}

void TLineComponent::StartExpansion(TSystemReadings& System, TDTBase Base, int B, int D, int K, int K2, int K3,
                                    double Pout)
{
  // The saturation temperatures set here belong to the inlet; the outlet follows from separate
  // cycle points because it lies at another pressure level.
  Calc().FDTBase = Base;
  TLineState& C = Calc();
  C.FTBub[1] = System.GetT(B);
  C.FTDew[1] = System.GetT(D);
  TakeExpansionOutlet(System, K, K2, K3, Pout);
}

void TLineComponent::TakeExpansionOutlet(TSystemReadings& System, int K, int K2, int K3, double Pout)
{
  // No enthalpy is set for the outlet; UpdateInOutProperties takes it from the inlet. That method
  // leaves the quality, temperature and density given here untouched for an expansion.
  TLineState& C = Calc();
  FFluidFlow = ffExpansion;
  C.FCalcIdx = 1;
  C.FP[2] = Pout / 1e5;
  C.FRho[2] = System.GetD(K);
  C.FT[2] = System.GetT(K);
  C.FX[2] = System.GetX(K);
  C.FTDew[2] = System.GetT(K2);
  C.FTBub[2] = System.GetT(K3);
}

void TLineComponent::CalculationStart(TSystemReadings* RefSystem, TLineType ALineType)
{
  TLineState& C = Calc();
  C.FLineType = ALineType;
  C.FRefSystem = RefSystem;
  // The line type and the empty system pointer are already stored, so CoolingCapacity reports no
  // value and no old system stays in use.
  if (!RefSystem)
    return;
  TSystemReadings& sys = *RefSystem;
  TOperatingConditions& opCond = sys.OpCond();
  TRefrigWrapper& w = Refrig(sys);
  const auto [s, b, d] = LineTypeCyclePoints(C.FLineType);

  TSaturationData& Sat = Saturation();
  Sat.Fn_circ = opCond.FloodedOpCond().CirculationRate();
  Sat.FVoid_facC = SameText(w.RNumber(), "R717") ? VoidFacCAmmonia : VoidFacCDefault;
  Sat.FRho_L = sys.GetD(b);
  Sat.FRho_G = sys.GetD(d);
  Sat.Fmu_L = w.MuLiqT(sys.GetT(b));
  // The small superheat keeps the vapour viscosity call off the dew line, where the phase would be
  // ambiguous.
  Sat.Fmu_G = w.MuGasTP(sys.GetT(d) + MinDT, sys.GetP(d));
  Sat.FP_crit = w.PCK() / 1e5;
  Sat.FP_sat = sys.GetP(d) / 1e5;
  UpdateSpecHeatRatio(RefSystem, sys.GetT(s), sys.GetV(s));

  const double pe = opCond.EvapOpCond().Pe();
  const double peMT = opCond.TCEvapOpCond_MT().Pe();
  // The branch decides the flow model, the saturation base and the known side. It must run before
  // the state is filled below, because that step asks for the known side.
  switch (C.FLineType) {
    case ltNone: break;
    case ltDischargeLine:
    case ltTCDischargeLine:
    case ltTCDischargeLineLT: StartVapour(sys, DischargeFromOutlet ? 2 : 1, s, b, d); break;
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidFeedLine:
    case ltTCCommonLiquidLine:
    case ltTCIntLiquidIHXInLineLT:
    case ltTCIntLiquidIHXOutLineLT: StartLiquid(sys, s, b, d); break;
    case ltLiquidLine:
      StartExpansion(sys, dtTwophase, b, d, 7, 9, 8, pe);
      C.FT[1] = sys.GetT(6);
      C.Fc = SpeedOfSound(w, sys.GetT(9) + MinDT, sys.GetP(9));
      break;
    case ltIntTwoPhaseLine:
    case ltTCIntHPValveOutLine:
    case ltTCIntTwoPhaseLineMT:
    case ltTCIntTwoPhaseLineLT: StartTwoPhase(sys, ffTwoPhaseHomogeneous, 2, s, b, d); break;
    case ltWetReturnLine: StartTwoPhase(sys, ffTwoPhaseWet, 1, s, b, d); break;
    case ltSuctionLine:
    case ltIntHotgasBypassInLine:
    case ltTCIntBPValveInLine:
    case ltTCSuctionLineMT:
    case ltTCSuctionIHXInLine:
    case ltTCEvaporatorOutLineLT:
    case ltTCSuctionLineLT:
    case ltTCIntEvapTotalLine:
    case ltCommonHGDefrostIntInLine:
    case ltHGDefrostLine:
    case ltEconomizerLine: StartVapour(sys, 1, s, b, d); break;
    case ltHotgasBypassLine: StartExpansion(sys, dtDew, b, d, 18, 9, 8, pe); break;
    case ltIntHotgasBypassOutLine:
    case ltCommonHGDefrostIntOutLine: StartVapour(sys, 2, s, b, d); break;
    case ltTCGascoolerOutLine:
    case ltTCIntHPValveInLine:
      // Below the critical region the gas cooler delivers liquid; above it there is no phase
      // change, and the fluid is treated as compressible.
      if (IsGasCoolerSubcritical(RefSystem))
        StartLiquid(sys, s, b, d);
      else
        StartVapour(sys, 1, s, b, d);
      break;
    case ltTCReceiverInLine:
      StartExpansion(sys, dtTwophase, b, d, 9, 11, 10, opCond.TCHPOpCond().PIntermediate());
      break;
    case ltTCBypassLine: StartExpansion(sys, dtTwophase, b, d, 28, 15, 14, peMT); break;
    case ltTCIntBPValveOutLine:
      // The quality at the bypass point decides whether the line carries wet or dry gas behind the
      // valve; only below 1 is a two-phase model needed.
      if (sys.GetX(28) < 1)
        StartTwoPhase(sys, ffTwoPhaseHomogeneous, 2, s, b, d);
      else
        StartVapour(sys, 2, s, b, d);
      break;
    case ltTCLiquidLineMT: StartExpansion(sys, dtTwophase, b, d, 13, 15, 14, peMT); break;
    case ltTCLiquidLineLT: StartExpansion(sys, dtTwophase, b, d, 19, 21, 20, opCond.TCEvapOpCond_LT().Pe()); break;
    case ltCommonHGDefrostLine:
      StartExpansion(sys, dtDew, b, d, 31, 32, 33, opCond.DefrostOpCond().PReducedHotgasSupply());
      break;
    case ltHGDefIntDrainInLine:
      if (IsQualityZero(sys.GetX(39)))
        StartLiquid(sys, s, b, d);
      else if (IsQualityOne(sys.GetX(39)))
        StartVapour(sys, 1, s, b, d);
      else
        StartTwoPhase(sys, ffTwoPhaseHomogeneous, 1, s, b, d);
      break;
    case ltHGDefrostDrainLine: {
      const double x39 = sys.GetX(39);
      const TDTBase base = IsQualityZero(x39) ? dtBub : IsQualityOne(x39) ? dtDew : dtTwophase;
      StartExpansion(sys, base, b, d, 40, 36, 38, opCond.DefrostOpCond().PDrain());
      break;
    }
    case ltHGDefIntDrainOutLine:
      if (sys.GetX(40) < 1)
        StartTwoPhase(sys, ffTwoPhaseHomogeneous, 2, s, b, d);
      else
        StartVapour(sys, 2, s, b, d);
      break;
  }

  // For ltNone no setup ran, so the side from earlier use, or the inlet for a new component,
  // receives the state.
  const int known = KnownSide();
  C.FCalcIdx = known;
  C.FT[known] = sys.GetT(s);
  C.FP[known] = sys.GetP(s) / 1e5;
  C.FH[known] = sys.GetH(s);
  C.FRho[known] = sys.GetD(s);
  C.FX[known] = sys.GetX(s);
  // Comes last because the phase is found from the pressure and enthalpy just stored.
  UpdateFluidState(RefSystem, known);
}

void TLineComponent::UpdateInOutProperties(TSystemReadings* RefSystem)
{
  TLineState& C = Calc();
  if (!RefSystem)
    return;
  C.FRefSystem = RefSystem;
  TRefrigWrapper& w = Refrig(*RefSystem);
  const int k = KnownSide();
  // Gives the opposite side: 3 - 1 = 2 and 3 - 2 = 1.
  const int u = 3 - k;
  const double p = std::max(C.FP[u] * 1e5, w.PMin());

  // The enthalpy has to be carried over before the phase update, which compares it with the bubble
  // and dew enthalpies at the new pressure.
  C.FH[u] = C.FH[k];
  UpdateFluidState(RefSystem, u);
  const bool subcritical = IsSubcritical(RefSystem, C.FP[u]);
  // An expansion keeps the outlet quality and saturation temperatures taken from the cycle points;
  // recomputing them here would replace those values.
  if (FFluidFlow != ffExpansion) {
    C.FX[u] = C.FX[k];
    if (subcritical) {
      C.FTBub[u] = w.TBubP(p);
      C.FTDew[u] = w.TDewP(p);
    } else {
      C.FTBub[u] = C.FT[u];
      C.FTDew[u] = C.FT[u];
    }
  }
  switch (FFluidFlow) {
    case ffIncompressible:
      C.FX[u] = subcritical ? w.XPH(p, C.FH[u]) : 0;
      // Liquid that flashes on the way takes the bubble temperature and the density of the
      // mixture. Without vapour, the temperature and density of the known side are kept.
      if (C.FX[u] > 0) {
        C.FT[u] = w.TBubP(p);
        C.FRho[u] = Reciprocal(w.VPX(p, C.FX[u]), C.FRho[k]);
      } else {
        C.FT[u] = C.FT[k];
        C.FRho[u] = C.FRho[k];
      }
      break;
    case ffCompressible: {
      C.FX[u] = subcritical ? w.XPH(p, C.FH[u]) : 1;
      double v = 0;
      // Gas can become wet when its enthalpy falls below the dew enthalpy at the new pressure. It
      // then gets the dew temperature and a mixture volume; otherwise temperature and volume both
      // come from enthalpy and pressure.
      if (C.FX[u] < 1) {
        C.FT[u] = w.TDewP(p);
        v = w.VPX(p, C.FX[u]);
      } else {
        w.TVHP(C.FH[u], p, C.FT[u], v);
      }
      C.FRho[u] = Reciprocal(v, C.FRho[k]);
      break;
    }
    case ffTwoPhaseHomogeneous:
    case ffTwoPhaseWet:
      C.FX[u] = w.XPH(p, C.FH[u]);
      C.FT[u] = w.TPX(p, C.FX[u]);
      // If the volume is not a positive number, the known side's density is used, so velocities
      // are not computed from an infinite or negative density.
      C.FRho[u] = Reciprocal(w.VPX(p, C.FX[u]), C.FRho[k]);
      break;
    case ffExpansion: break;
  }
}

void TLineComponent::HandOnSaturationData(TRefrigWrapper& Refrig, int Side)
{
  TLineState& C = Calc();
  const double p = C.FP[Side] * 1e5;
  // Above the near-critical limit there are no separate phases. The saturation densities and the
  // liquid viscosity then keep their old values, and only the gas viscosity is taken at the actual
  // temperature.
  if (IsSubcritical(C.FRefSystem, C.FP[Side])) {
    TSaturationData& Sat = Saturation();
    Sat.FRho_L = Reciprocal(Refrig.VBubP(p), Sat.FRho_L);
    Sat.FRho_G = Reciprocal(Refrig.VDewP(p), Sat.FRho_G);
    Sat.Fmu_L = Refrig.MuLiqT(C.FTBub[Side]);
    Sat.Fmu_G = Refrig.MuGasTP(C.FTDew[Side] + MinDT, p);
  } else {
    Saturation().Fmu_G = Refrig.MuGasTP(C.FT[Side], p);
  }
  // Needs the temperature and density of Side, so TakeSideState must have run before this method.
  UpdateSpecHeatRatio(C.FRefSystem, C.FT[Side], Reciprocal(C.FRho[Side], NoValue));
}

void TLineComponent::InletFromComponentOutlet(TSystemReadings* RefSystem, TLineComponent& AComponent,
                                              TLineType ALineType)
{
  Calc().FRefSystem = RefSystem;
  // Passing any type but ltNone keeps the line type already set on this component; the argument
  // itself is not stored.
  AssignCalcSettings(AComponent, ALineType != ltNone);
  TakeSideState(1, AComponent.Calc(), 2);
  if (!RefSystem)
    return;
  TSystemReadings& sys = *RefSystem;
  TOperatingConditions& opCond = sys.OpCond();
  TRefrigWrapper& w = Refrig(sys);
  HandOnSaturationData(w, 1);

  TLineState& C = Calc();
  const double p1 = C.FP[1] * 1e5;
  auto vapour = [&] {
    // The dew temperature comes from the cycle point of the line type, while the temperature is
    // that of the handed-on inlet.
    const double t = ApplyMinSuperheat(sys.GetT(LineTypeCyclePoints(C.FLineType).DewPoint), C.FT[1]);
    C.Fmu = w.MuGasTP(t, p1);
    C.Fc = SpeedOfSound(w, t, p1);
  };
  auto liquid = [&] {
    // Any vapour at all switches the model here, unlike the 0.01 limit of StartLiquid, because the
    // upstream drop may have started flashing. X = 0.005 is already treated as homogeneous
    // two-phase flow.
    if (C.FX[1] > 0) {
      FFluidFlow = ffTwoPhaseHomogeneous;
      Saturation().FSigma = w.SigmaLiqT(C.FTBub[1]);
    } else {
      C.Fmu = w.MuLiqT(C.FT[1]);
      C.Fc = SpeedOfSound(w, C.FT[1], p1);
    }
  };
  auto twoPhase = [&] {
    Saturation().FSigma = w.SigmaLiqT(C.FT[1]);
    FFluidFlow = C.FLineType == ltWetReturnLine ? ffTwoPhaseWet : ffTwoPhaseHomogeneous;
  };
  // The inlet comes from the upstream component, but the outlet target is read again from the
  // cycle, so each component on the line expands to the same end point.
  auto expansion = [&](int K, int K2, int K3, double Pout) {
    C.FDTBase = dtTwophase;
    TakeExpansionOutlet(sys, K, K2, K3, Pout);
  };

  switch (C.FLineType) {
    case ltDischargeLine:
    case ltTCDischargeLine:
    case ltTCDischargeLineLT:
    case ltCommonHGDefrostIntInLine:
      if (!DischargeFromOutlet)
        vapour();
      break;
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidFeedLine:
    case ltTCCommonLiquidLine:
    case ltTCIntLiquidIHXInLineLT:
    case ltTCIntLiquidIHXOutLineLT: liquid(); break;
    case ltLiquidLine: expansion(7, 9, 8, opCond.EvapOpCond().Pe()); break;
    case ltTCLiquidLineMT: expansion(13, 15, 14, opCond.TCEvapOpCond_MT().Pe()); break;
    case ltTCBypassLine: expansion(28, 15, 14, opCond.TCEvapOpCond_MT().Pe()); break;
    case ltTCReceiverInLine: expansion(9, 11, 10, opCond.TCHPOpCond().PIntermediate()); break;
    case ltTCLiquidLineLT: expansion(19, 21, 20, opCond.TCEvapOpCond_LT().Pe()); break;
    case ltCommonHGDefrostLine: expansion(31, 32, 33, opCond.DefrostOpCond().PReducedHotgasSupply()); break;
    case ltHGDefrostDrainLine: expansion(40, 36, 38, opCond.DefrostOpCond().PDrain()); break;
    case ltWetReturnLine: twoPhase(); break;
    case ltSuctionLine:
    case ltIntHotgasBypassInLine:
    case ltHotgasBypassLine:
    case ltTCGascoolerOutLine:
    case ltTCIntHPValveInLine:
    case ltTCIntBPValveInLine:
    case ltTCSuctionLineMT:
    case ltTCSuctionIHXInLine:
    case ltTCEvaporatorOutLineLT:
    case ltTCSuctionLineLT:
    case ltTCIntEvapTotalLine:
    case ltHGDefrostLine:
    case ltEconomizerLine: vapour(); break;
    case ltHGDefIntDrainInLine:
      // The handed-on quality decides, not that of the cycle point, since earlier components may
      // have changed it. For 0 < X < 0.01 the liquid branch still turns to the two-phase model.
      if (C.FX[1] < 0.01)
        liquid();
      else if (C.FX[1] > 0.99)
        vapour();
      else
        twoPhase();
      break;
    // These types keep the settings and the viscosity and speed of sound they had; only the inlet
    // state and saturation data are new.
    case ltNone:
    case ltIntTwoPhaseLine:
    case ltIntHotgasBypassOutLine:
    case ltTCIntHPValveOutLine:
    case ltTCIntBPValveOutLine:
    case ltTCIntTwoPhaseLineMT:
    case ltTCIntTwoPhaseLineLT:
    case ltCommonHGDefrostIntOutLine:
    case ltHGDefIntDrainOutLine: break;
  }
}

void TLineComponent::OutletFromComponentInlet(TSystemReadings* RefSystem, TLineComponent& AComponent,
                                              TLineType ALineType)
{
  Calc().FRefSystem = RefSystem;
  AssignCalcSettings(AComponent, ALineType != ltNone);
  // Works against the flow: the downstream component's inlet becomes this outlet, so its state
  // must be complete before the call.
  TakeSideState(2, AComponent.Calc(), 1);
  if (!RefSystem)
    return;
  TRefrigWrapper& w = Refrig(*RefSystem);
  HandOnSaturationData(w, 2);

  TLineState& C = Calc();
  const double p2 = C.FP[2] * 1e5;
  auto vapourOut = [&] {
    C.Fmu = w.MuGasTP(C.FT[2], p2);
    C.Fc = SpeedOfSound(w, C.FT[2], p2);
  };
  auto liquidOut = [&] {
    C.Fmu = w.MuLiqT(C.FT[2]);
    C.Fc = SpeedOfSound(w, C.FT[2], p2);
  };
  // Surface tension belongs to the liquid phase, so it is read at the bubble temperature of the
  // outlet.
  auto twoPhaseOut = [&] { Saturation().FSigma = w.SigmaLiqT(C.FTBub[2]); };
  // The outlet state was already handed over from downstream, so no cycle points are read. The
  // inlet is named as the known side again, as in every expansion.
  auto expansionOut = [&](TDTBase Base) {
    FFluidFlow = ffExpansion;
    C.FDTBase = Base;
    C.FCalcIdx = 1;
  };

  switch (C.FLineType) {
    case ltDischargeLine:
    case ltTCDischargeLine:
    case ltTCDischargeLineLT:
      if (DischargeFromOutlet)
        vapourOut();
      break;
    case ltLiquidLine:
    case ltTCReceiverInLine:
    case ltTCBypassLine:
    case ltTCLiquidLineMT:
    case ltTCLiquidLineLT:
    case ltCommonHGDefrostLine:
    case ltHGDefrostDrainLine: expansionOut(dtTwophase); break;
    case ltIntTwoPhaseLine:
    case ltTCIntHPValveOutLine:
    case ltTCIntBPValveOutLine:
    case ltTCIntTwoPhaseLineMT:
    case ltTCIntTwoPhaseLineLT: twoPhaseOut(); break;
    case ltHotgasBypassLine:
      // Hot gas stays gas through the expansion, so the dew point is the base and the gas
      // viscosity and speed of sound are needed too.
      expansionOut(dtDew);
      vapourOut();
      break;
    case ltIntHotgasBypassOutLine:
    case ltCommonHGDefrostIntOutLine: vapourOut(); break;
    case ltHGDefIntDrainOutLine:
      if (C.FX[2] < 0.01)
        liquidOut();
      else if (C.FX[2] > 0.99)
        vapourOut();
      else
        twoPhaseOut();
      break;
    default: break;
  }
}

// ---- flow solutions ----------------------------------------------------------------------------

void TLineComponent::CalcPout()
{
  // Reached only when a kind has not supplied its own outlet law. The mDotDP search depends on
  // that override.
  throw std::logic_error("Abstract error: " + ClassName() + " has no outlet pressure");
}

void TLineComponent::CalcPin() { throw std::logic_error("Abstract error: " + ClassName() + " has no inlet pressure"); }

void TLineComponent::CalcMdot(double)
{
  throw ETrellisorError("Component does not support calculation between fixed DP");
}

void TLineComponent::UpdateMassFlow(TSystemReadings*, double m_in)
{
  TLineState& C = Calc();
  // The plain case without branching. A kind that adds or removes flow, such as the junction,
  // overrides this so that the two sides differ.
  C.Fm_dot[1] = m_in;
  C.Fm_dot[2] = m_in;
}

double TLineComponent::mDotDP(double DP, double m_dot_guess, double m_dot_max)
{
  TLineState& C = Calc();
  // DP is held in the state as the target in bar. The inlet pressure must be set beforehand, since
  // the search varies only the flow and the outlet pressure that follows from it.
  C.FDP_value = DP;
  double m = m_dot_guess;
  const bool found = NewtonRaphson(
    m, 50, true, 1e-7,
    [this, &C](double Mass) {
      // A flow the pressure law cannot take gives no residual: the search looks elsewhere.
      try {
        // Warnings of discarded trial flows would otherwise pile up; those of the latest trial
        // remain.
        ClearWarnings();
        C.Fm_dot[1] = Mass;
        CalcPout();
        // Positive while the flow is too small: a target of 0.5 bar with 10 bar in and 9.7 bar out
        // leaves 0.2 bar. The component keeps the flow and outlet pressure of the last trial.
        return C.FDP_value - (C.FP[1] - C.FP[2]);
      } catch (const EMathError&) {
        return std::nan("");
      }
    },
    0, m_dot_max);
  // The search range starts at 0, so a negative result cannot be mistaken for a flow. Callers must
  // test for it before using the value.
  return found ? m : -5;
}

}  // namespace trellisor
