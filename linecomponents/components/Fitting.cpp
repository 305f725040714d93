/*
 * Computes the pressure drop of bends, reducers and expanders from a loss coefficient referred to
 * the velocity in a reference diameter. CalcPout and CalcPin step through the identical fittings
 * in series, and FittingDrop picks the one-phase or two-phase law for each; both laws take
 * RefDiameter and Zeta from the derived class. Drops are in Pa, while the pressures of the
 * component state are in bar. Failed arithmetic inside a calculation ends as an error message on
 * the component.
 */
#include "linecomponents/components/Fitting.h"

#include "foundation/components/ComponentConnection.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/FlowCorrelations.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/MessageCodes.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace trellisor {

namespace {

// Mass flux (kg/(m2 s)) of m_dot (kg/h) through a diameter D (m).
double MassFlux(double m_dot, double D) { return CheckedDivide(m_dot / 3600, std::numbers::pi / 4 * D * D); }

// The expander a catalogue reducer is offered as, and whether its sizes are written in inches.
struct TExpanderCode
{
  int Reducer;
  int Expander;
  bool Inch;
};

// Searched by ChangeToExpander only; a reducer whose code is not listed is still turned round but
// keeps its code and product ID.
constexpr TExpanderCode ExpanderCodes[] = {
  {2203, 2298, false}, {2204, 2299, true},  {2703, 2748, false},
  {2704, 2749, true},  {3203, 3248, false}, {3204, 3249, true},
};

}  // namespace

// N is the length over the inlet radius, AR the outlet area over the inlet area. For N = 6 and AR
// = 2 the polynomial gives 0.044, which the lower bound raises to 0.06.
double ConicalDiffuserLoss(double N, double AR)
{
  // The fit was made for length ratios up to 20 and area ratios up to 4; longer diffusers count as
  // length ratio 10.
  if (N > 20)
    N = 10;
  if (AR > 4)
    AR = 4;
  const double zeta = -0.935864588 + N * (0.065453454 + N * (-0.011151516 + N * (0.004600365 - 0.000222187 * N))) +
                      AR * (1.586567093 + AR * (-0.898457946 + AR * (0.250475353 - 0.025183879 * AR))) +
                      N * AR * (-0.07083016 - 0.006736131 * N + 0.014680249 * AR + 0.000592718 * N * AR);
  // TReducer::Zeta compares the result with exactly 0.55 to see that the upper bound was hit, so
  // the two numbers must change together.
  return std::clamp(zeta, 0.06, 0.55);
}

// ---- TFitting ----------------------------------------------------------------------------------

std::unique_ptr<TFitting> TFitting::Create() { return std::make_unique<TFitting>(); }

template <class V>
void TFitting::Fields(V&& Field)
{
  Field("MaxOperatingTemp", &TFitting::FMaxOperatingTemp, 1000.0);
  Field("MinOperatingTemp", &TFitting::FMinOperatingTemp, -273.15);
  Field("MaxOperatingGaugePres", &TFitting::FMaxWorkingPressureGauge, 1000.0);
  Field("NumFittings", &TFitting::FNumFittings);
}

template class TStored<TFitting, TLineComponent>;

// A stored count of 0 or less means one.
void TFitting::AfterLoad() { SetNumFittings(FNumFittings); }

int TFitting::Compare(const TFrigontaComponent& Right, bool AAscending) const
{
  return CompareByLargerID(*this, Right, AAscending);
}

// Derived fittings must override this and Zeta. A plain TFitting can be created and stored, but
// asking for its drop raises a logic_error, which the EMathError handlers of CalcPout and CalcPin
// let through.
double TFitting::RefDiameter() const
{
  throw std::logic_error("Abstract error: " + ClassName() + " has no reference diameter");
}

double TFitting::Zeta(double, double) const
{
  throw std::logic_error("Abstract error: " + ClassName() + " has no loss coefficient");
}

// For 3600 kg/h through 0.05 m the flux is 509 kg/(m2 s); at 1000 kg/m3 that is 0.509 m/s, and a
// zeta of 0.5 gives about 65 Pa. Exceeding the speed of sound Ac only adds a warning.
double TFitting::DP_OnePhase(double Am_dot, double ARho, double Amu, double Ac)
{
  ClearWarnings();
  const double d = RefDiameter();
  const double g = MassFlux(Am_dot, d);
  const double v = CheckedDivide(g, ARho);
  if (v > Ac)
    AddWarning(AboveSpeedOfSoundWarning, v, Ac);
  const double zeta = Zeta(Amu, g);
  // The equivalent length belongs to the two-phase law; a value from an earlier two-phase
  // calculation must not remain.
  FL_eq = 0;
  return ARho * zeta * v * v / 2;
}

double TFitting::DP_TwoPhase(double Am_dot, double Quality, double Arho_L, double Arho_G, double Amu_L, double Amu_G,
                             double Asigma, double)
{
  ClearWarnings();
  const double d = RefDiameter();
  const double g = MassFlux(Am_dot, d);
  // A reducer's outlet is no place for the homogeneous velocity limit.
  if (!dynamic_cast<const TReducer*>(this)) {
    // Flux at the outlet bore times the specific volume of the mixture. Quality 0.5 with 50 and
    // 1000 kg/m3 gives 0.0105 m3/kg, so 1000 kg/(m2 s) flows at 10.5 m/s.
    const double vh = MassFlux(Am_dot, ID_2() / 1000) * (Quality / Arho_G + (1 - Quality) / Arho_L);
    if (vh > MaxVelocity)
      AddWarning(FittingTwoPhaseVelocityWarning, vh, MaxVelocity);
  }
  // The whole flow counts as liquid here, matching the liquid-only friction factor that zeta is
  // divided by below.
  const double zeta = Zeta(Amu_L, g);
  // The loss as an equivalent length of straight pipe in liquid-only flow (Blasius, or a fit above
  // Re 1e5), over which the two-phase friction gradient acts.
  const double re = CheckedDivide(g * d, Amu_L);
  // The two branches nearly meet at Re 1e5, with 0.0178 and 0.0176; above Re 3e6 the factor stays
  // constant.
  const double f = re < 1e5 ? 0.3164 * CheckedPower(re, -0.25) : 0.0032 + 0.221 * std::pow(std::min(re, 3e6), -0.237);
  // A zeta of 0.5 at d = 0.05 m and f = 0.0178 counts as 1.4 m of pipe.
  FL_eq = d * zeta / f;
  // A fitting is a level, smooth section.
  const TTwoPhaseSection section{.D = d,
                                 .G = g,
                                 .Quality = Quality,
                                 .rho_L = Arho_L,
                                 .rho_G = Arho_G,
                                 .mu_L = Amu_L,
                                 .mu_G = Amu_G,
                                 .sigma = Asigma};
  return TwoPhaseFrictionGradient(section) * FL_eq;
}

// Side names the end whose state is known, 1 for CalcPout and 2 for CalcPin; density and quality
// come from there, the mass flow from the inlet entry in both cases. Flow kinds other than the two
// single-phase ones take the two-phase law.
double TFitting::FittingDrop(int Side)
{
  if (FFluidFlow == ffIncompressible || FFluidFlow == ffCompressible)
    return DP_OnePhase(Calc().Fm_dot[1], Calc().FRho[Side], Calc().Fmu, Calc().Fc);
  const TSaturationData& Sat = Saturation();
  return DP_TwoPhase(Calc().Fm_dot[1], Calc().FX[Side], Sat.FRho_L, Sat.FRho_G, Sat.Fmu_L, Sat.Fmu_G, Sat.FSigma,
                     Calc().Fc);
}

void TFitting::CalcPout()
{
  try {
    SaveOldState(1);
    // From the second fitting on, the outlet just found becomes the inlet, so each drop uses the
    // density and quality reached at that point instead of multiplying the first drop.
    for (int i = 1; i <= FNumFittings; ++i) {
      if (i > 1)
        InletFromComponentOutlet(Calc().FRefSystem, *this, ltNone);
      SetPoutFromDP(FittingDrop(1));
      UpdateInOutProperties(Calc().FRefSystem);
    }
    const double inletPressure = OldState().P;
    const double lastOutlet = Calc().FP[2];
    // The component has to show the whole row, so the first inlet comes back and the total drop is
    // applied to it. From 10 bar over 9.9 to 9.79 bar the total is 0.21 bar, passed on as 21000
    // Pa.
    RestoreOldState(1);
    SetPoutFromDP((inletPressure - lastOutlet) * 1e5);
  } catch (const EMathError&) {
    AddError(CalculationFailedError, NoValue, NoValue);
  }
}

// Mirror of CalcPout: starts at the known outlet and works upstream, each fitting's drop taken
// from its outlet state because its inlet is still unknown.
void TFitting::CalcPin()
{
  try {
    SaveOldState(2);
    for (int i = 1; i <= FNumFittings; ++i) {
      if (i > 1)
        OutletFromComponentInlet(Calc().FRefSystem, *this, ltNone);
      SetPinFromDP(FittingDrop(2));
      UpdateInOutProperties(Calc().FRefSystem);
    }
    const double firstInlet = Calc().FP[1];
    RestoreOldState(2);
    SetPinFromDP((firstInlet - OldState().P) * 1e5);
  } catch (const EMathError&) {
    AddError(CalculationFailedError, NoValue, NoValue);
  }
}

// ---- TBend -------------------------------------------------------------------------------------

std::unique_ptr<TBend> TBend::Create() { return std::make_unique<TBend>(); }

template <class V>
void TBend::Fields(V&& Field)
{
  // Copies pass the radius through mm, as they always have.
  Field("Radius", TCopiedThrough{&TBend::FRadius, MetresToMillimetres, MillimetresToMetres}, 0.0);
  Field("Angle", &TBend::FAngle, ba45deg);
  Field("OD", &TBend::FOD, 0.0);
}

template class TStored<TBend, TFitting>;

// Both ends must agree, since the loss uses the first diameter and the two-phase velocity check
// the second.
void TBend::SetID(double Value)
{
  SetID_1(Value);
  SetID_2(Value);
}

double TBend::RefDiameter() const { return FID[1]; }

// The angle loss is corrected for the Reynolds number and wall friction is added. Radius and bore
// share one unit, so 0.075 over 0.05 gives a radius ratio of 1.5.
double TBend::Zeta(double mu, double G) const
{
  const double rd = CheckedDivide(FRadius, FID[1]);
  const double re = CheckedDivide(G * FID[1], mu);
  return BendAngleLoss(FAngle, rd) * BendReynoldsFactor(rd, re) + BendFrictionLoss(re);
}

// ---- TReducer ----------------------------------------------------------------------------------

std::unique_ptr<TReducer> TReducer::Create() { return std::make_unique<TReducer>(); }

template <class V>
void TReducer::Fields(V&& Field)
{
  // Copies pass the length through mm, as they always have.
  Field("Length", TCopiedThrough{&TReducer::FLength, MetresToMillimetres, MillimetresToMetres}, 0.0);
  Field("OD_1", &TReducer::FOD_1, 0.0);
  Field("OD_2", &TReducer::FOD_2, 0.0);
}

template class TStored<TReducer, TFitting>;

// The narrower end has the higher velocity, and both branches of Zeta are referred to it,
// whichever way the flow goes.
double TReducer::RefDiameter() const { return std::min(FID[1], FID[2]); }

// Depends on geometry alone, so viscosity and flux are ignored.
double TReducer::Zeta(double, double) const
{
  const double d1 = FID[1];
  const double d2 = FID[2];
  double zeta = 0;
  if (d1 >= d2) {
    // Area ratio, outlet over inlet: from 50 to 25 mm it is 0.25 and zeta becomes 0.54. With a
    // length given, the cap of 0.6 takes effect only at ratios below about 0.1.
    const double a = std::pow(CheckedDivide(d2, d1), 2);
    zeta = ((0.750764 * a - 1.371936) * a + 0.0001225582) * a + 0.614452;
    if (FLength > 0 && d1 > d2)
      zeta = std::min(zeta, 0.6);
  } else {
    // Here the ratio is inlet over outlet; from 25 to 50 mm it is 0.25 and the sudden expansion
    // gives 0.58.
    const double a = std::pow(d1 / d2, 2);
    zeta = ((1.292681 - 0.274762 * a) * a - 2.01762) * a + 1.00957;
    // Keeps the area ratio 1 / a within the diffuser fit's limit of 4; the small margin lets an
    // exact doubling of the diameter pass despite rounding.
    if (FLength > 0 && a > 0.2499) {
      const double diffuser = ConicalDiffuserLoss(CheckedDivide(FLength, d1 / 2), 1 / a);
      // At the fit's upper bound the diffuser tells nothing: the sudden expansion stands.
      if (diffuser != 0.55)
        zeta = std::min(zeta, diffuser);
    }
  }
  return zeta;
}

// Turns the reducer round in place by swapping the data of its two ends. Call it once per reducer,
// since each call swaps again.
void TReducer::ChangeToExpander()
{
  // The code is converted before anything changes, so a code that is no number leaves the reducer.
  const int reducerCode = StrToInt(FunctionCode());
  const TExpanderCode* code = nullptr;
  for (const TExpanderCode& candidate : ExpanderCodes)
    if (candidate.Reducer == reducerCode)
      code = &candidate;

  FIsExpander = true;
  std::swap(FNS_mm_1, FNS_mm_2);
  std::swap(FNS_inch_1, FNS_inch_2);
  std::swap(FID[1], FID[2]);
  std::swap(FOD_1, FOD_2);
  TComponentConnectionList& connections = ComponentConnections();
  for (int i = 0; i < connections.Count(); ++i)
    connections.Items(i).ExchangeInOut();
  // Taken after the exchange, so that the code lists the connections in their new direction.
  SetConnectionCode(connections.ConnectionCode());
  if (!code)
    return;
  SetFunctionCode(IntToStr(code->Expander));
  // Read after the swap, so the smaller end now comes first: a 50 x 25 reducer is named 25 x 50.
  const std::string size1 = code->Inch ? InchSizeToStr(NS_inch_1()) : IntToStr(std::lround(NS_mm_1()));
  const std::string size2 = code->Inch ? InchSizeToStr(NS_inch_2()) : IntToStr(std::lround(NS_mm_2()));
  SetProductID(ProductFamily() + " " + size1 + " x " + size2);
}

}  // namespace trellisor
