/*
 * Computes the state at one end of a pipe from the state at the other by stepping along it in
 * short segments. CalcPout and CalcPin both run March, which asks SegmentDrop for the drop of one
 * segment; the flow model decides between the one-phase and the two-phase law. Both laws read the
 * length from FLength, so March lends this member to the current segment and puts the full length
 * back after the loop or a math error. Finally the start state is restored and the total drop is
 * applied once over the whole pipe.
 */
#include "valves/passive/Pipe.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/FlowCorrelations.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/FloatCompare.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace trellisor {

namespace {

constexpr double Gravity = 9.81;  // m/s2
// Colebrook-White.
constexpr std::uint8_t PipeFrictionFactorType = 0;
constexpr double ShortestSegment = 1;  // m
constexpr double LongestSegment = 100;

// A zero (or undefined) diameter, density, viscosity or velocity leaves the segment laws without a
// value.
void RequireNonZero(double Value)
{
  // NaN is tested first because it would pass a comparison with zero unnoticed. March turns either
  // exception into error 51.
  if (std::isnan(Value))
    throw EInvalidOp();
  if (IsZero(Value))
    throw EZeroDivide();
}

// Stops an overflow or NaN before it is stored as a pressure or density.
double RequireFinite(double Value)
{
  if (!std::isfinite(Value))
    throw EInvalidOp();
  return Value;
}

}  // namespace

std::unique_ptr<TPipe> TPipe::Create() { return std::make_unique<TPipe>(); }

// ---- persistence and copies --------------------------------------------------------------------

template <class V>
void TPipe::Fields(V&& Field)
{
  // Copies pass the roughness through mm, as they always have.
  Field("Roughness", TCopiedThrough{&TPipe::FRoughness, MetresToMillimetres, MillimetresToMetres}, 0.0);
  Field("Length", &TPipe::FLength, 0.0);
  Field("Angle", &TPipe::FAngle, 0.0);
  Field("OD", &TPipe::FOD, 0.0);
  // The defaults of the two temperatures and the gauge pressure repeat the member initialisers;
  // change them together.
  Field("MaxOperatingTemp", &TPipe::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TPipe::FMinOperatingTemp, -273.15);
  Field("MaxOperatingGaugePres", &TPipe::FMaxWorkingPressureGauge, 1000.0);
}

template class TStored<TPipe, TLineComponent>;

int TPipe::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  return CompareByLargerID(*this, Right, AAscending);
}

void TPipe::SetID(double Value)
{
  SetID_1(Value);
  SetID_2(Value);
}

// ---- segment laws ------------------------------------------------------------------------------

double TPipe::HeightChange() const { return -FLength * std::sin(FAngle * std::numbers::pi / 180); }

double TPipe::DP_OnePhase(double Am_dot, double ARho, double Amu, double Ac)
{
  ClearWarnings();
  // Flow and density go into the state before Velocity_1 is asked, since it takes no arguments.
  // The inlet slot is used even in an upstream march, where ARho is the outlet density.
  Calc().Fm_dot[1] = Am_dot;
  const double dz = HeightChange();
  Calc().FRho[1] = ARho;
  const double v = Velocity_1();
  FSpeedOfSound = Ac;
  if (v > Ac)
    AddWarning(AboveSpeedOfSoundWarning, v, Ac);
  const double d = FID[1];
  RequireNonZero(d);
  RequireNonZero(ARho);
  RequireNonZero(Amu);
  RequireNonZero(v);
  double re = 0;
  const double f = CalcFrictionFactor(PipeFrictionFactorType, re, d, FRoughness, v, ARho, Amu);
  // Friction plus static head, in Pa. At 1000 kg/m3, f 0.02, 10 m, 0.05 m and 1 m/s friction is
  // 2000 Pa; a vertical rise of 10 m has dz = -10 and adds 98100 Pa.
  const double dp = RequireFinite(ARho * f * FLength / d * v * v / 2 - ARho * Gravity * dz);
  // Stored only once the drop is known to be finite, so a throw leaves the previous values.
  FRe = re;
  FfFriction = f;
  return dp;
}

double TPipe::DP_TwoPhase(double Am_dot, double Quality, double Arho_L, double Arho_G, double Amu_L, double Amu_G,
                          double Asigma, double AP_sat, double AP_crit, double AVoid_facC, double)
{
  ClearWarnings();
  FRe = -1;
  FfFriction = -1;
  Calc().Fm_dot[1] = Am_dot;
  RequireNonZero(Arho_L);
  RequireNonZero(Arho_G);
  // Homogeneous density from the specific volumes weighted by quality: 0.2 with 20 and 1200 kg/m3
  // gives 1 / (0.01 + 0.00067) = 93.75 kg/m3.
  Calc().FRho[1] = RequireFinite(1 / (Quality / Arho_G + (1 - Quality) / Arho_L));
  const double d = FID[1];
  RequireNonZero(d);
  RequireNonZero(Am_dot);
  // Mass flux in kg/(s m2), hence the division of kg/h by 3600: 3600 kg/h through 0.1 m gives
  // about 127.
  const double g = Am_dot / 3600 / (std::numbers::pi / 4 * d * d);
  const double dz = HeightChange();
  const TTwoPhaseSection section{.D = d,
                                 .HeightDrop = dz,
                                 .Roughness = FRoughness,
                                 .G = g,
                                 .Quality = Quality,
                                 .rho_L = Arho_L,
                                 .rho_G = Arho_G,
                                 .mu_L = Amu_L,
                                 .mu_G = Amu_G,
                                 .sigma = Asigma};
  const double gradient = TwoPhaseFrictionGradient(section);
  double head = 0;
  // A level segment has no static head, so the void fraction model is not needed for it.
  if (!IsZero(dz))
    head =
      TwoPhaseStaticHead(d, dz, g, Quality, Arho_L, Arho_G, Amu_L, Amu_G, Asigma, AP_sat, AP_crit, AVoid_facC).Head;
  return RequireFinite(gradient * FLength - head);
}

double TPipe::SegmentDrop(int Side)
{
  // Flow models other than these two take the two-phase law. The saturation pressures are held in
  // bar and that law expects Pa.
  if (FFluidFlow == ffIncompressible || FFluidFlow == ffCompressible)
    return DP_OnePhase(Calc().Fm_dot[1], Calc().FRho[Side], Calc().Fmu, Calc().Fc);
  const TSaturationData& Sat = Saturation();
  return DP_TwoPhase(Calc().Fm_dot[1], Calc().FX[Side], Sat.FRho_L, Sat.FRho_G, Sat.Fmu_L, Sat.Fmu_G, Sat.FSigma,
                     1e5 * Sat.FP_sat, 1e5 * Sat.FP_crit, Sat.FVoid_facC, Calc().Fc);
}

void TPipe::CheckVelocity()
{
  if (FFluidFlow != ffTwoPhaseHomogeneous && FFluidFlow != ffTwoPhaseWet)
    return;
  const double inlet = Velocity_1();
  if (inlet > MaxVelocity) {
    // At most one of the two warnings is given; the outlet is looked at only when the inlet
    // passes.
    AddWarning(PipeInletVelocityWarning, inlet, MaxVelocity);
    return;
  }
  const double outlet = Velocity_2();
  if (outlet > MaxVelocity)
    AddWarning(PipeOutletVelocityWarning, outlet, MaxVelocity);
}

// ---- march -------------------------------------------------------------------------------------

void TPipe::March(int Side)
{
  // Maps side 1 to 2 and side 2 to 1.
  const int far = 3 - Side;
  const double fullLength = FLength;
  const double area = std::numbers::pi / 4 * std::pow(ID_1() / 1000, 2);
  FCharge = 0;
  SaveOldState(Side);
  try {
    // 10 m is marched in ten segments of 1 m, 60 m in 25 of 2.4 m and 5000 m in 50 of 100 m.
    const double segment = std::clamp(fullLength / 25, ShortestSegment, LongestSegment);
    double position = 0;
    bool marched = false;
    // The tolerance keeps rounding in the summed position from adding a sliver of a segment at the
    // end.
    while (position < fullLength - 1e-5) {
      const double previous = position;
      // The last segment takes only what is left: 10.5 m ends with one of 0.5 m.
      position = std::min(position + segment, fullLength);
      FLength = position - previous;
      // Each segment starts from the state the previous one reached.
      if (marched) {
        // The pipe acts as its own neighbour: the side just computed becomes the starting side of
        // the next segment.
        if (Side == 1)
          InletFromComponentOutlet(Calc().FRefSystem, *this, ltNone);
        else
          OutletFromComponentInlet(Calc().FRefSystem, *this, ltNone);
      }
      marched = true;
      const double dp = SegmentDrop(Side);
      if (Side == 1)
        SetPoutFromDP(dp);
      else
        SetPinFromDP(dp);
      // Must follow the new pressure, as the charge below needs the densities at both ends of this
      // segment.
      UpdateInOutProperties(Calc().FRefSystem);
      // Mean density times segment volume: 50 mm inner diameter, 1 m, 30 and 28 kg/m3 hold 0.057
      // kg.
      FCharge += area * FLength * (Calc().FRho[1] + Calc().FRho[2]) / 2;
    }
    // A pipe without length has no drop.
    const double reached = marched ? Calc().FP[far] : OldState().P;
    // The march has overwritten the starting side, so it is put back before the total drop is
    // applied. From 10 bar to a reached 9.7 bar the total is 30000 Pa.
    RestoreOldState(Side);
    FLength = fullLength;
    if (Side == 1)
      SetPoutFromDP(1e5 * (OldState().P - reached));
    else
      SetPinFromDP(1e5 * (reached - OldState().P));
    // Comes last because the segment laws clear the warnings, and because it should see the ends
    // of the whole pipe.
    CheckVelocity();
  } catch (const EMathError&) {
    AddError(CalculationFailedError, NoValue, NoValue);
    RestoreOldState(Side);
    FLength = fullLength;
    FCharge = 0;
  }
}

void TPipe::CalcPout() { March(1); }

void TPipe::CalcPin() { March(2); }

}  // namespace trellisor
