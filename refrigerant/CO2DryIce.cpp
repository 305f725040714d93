/*
 * Evaluates fits for saturated carbon dioxide vapour on the sublimation line and uses them to
 * split an expanded flow into dry ice and vapour. The split takes the vapour enthalpy and density
 * at the outlet pressure first, then compares that enthalpy with the flow's own to decide whether
 * solid forms. The functions keep no state between calls, so their order is free.
 */
#include "refrigerant/CO2DryIce.h"

#include <cmath>

namespace trellisor {

// Works from the highest coefficient down, so C must hold N + 1 entries: the enthalpy fit passes 5
// with six numbers and 4 with five. A negative N skips the loop and gives 0.
double PolyHorner(int N, const double* C, double x)
{
  double sum = 0;
  for (int k = N; k >= 0; --k)
    sum = sum * x + C[k];
  return sum;
}

double HSublimationP(double P)
{
  static const double numerator[6] = {387.80062365409975, 166.46355886751093, -951.249693452761,
                                      939.084829290611,   -398.5508710835673, 62.121337310342234};
  static const double denominator[5] = {0.1757161699419861, -2.01366133938932, 2.0829788745228757, -0.8997033948802297,
                                        0.14145193680532803};
  // The fit's variable is the square root of the pressure in bar, so a negative P would give NaN
  // here.
  const double x = std::sqrt(P / 100000);
  // The denominator's constant term is fixed at 1, which is why its array starts with the
  // coefficient of x. At 100000 Pa, x is 1 and the quotient is about 205.67 / 0.48678 = 422.5
  // kJ/kg; the factor 1000 turns it into J/kg.
  return 1000 * PolyHorner(5, numerator, x) / (1 + x * PolyHorner(4, denominator, x));
}

double RhoSublimationP(double P) { return 0.13848028813559307 + 2.6250838399555434 * (P / 100000); }

// A straight line fitted separately, not the algebraic inverse: 100000 Pa gives 2.7636 kg/m3,
// which comes back as about 100004.5 Pa. Densities below about 0.1383 kg/m3 give a negative
// pressure.
double PSublimationRho(double Rho) { return 100000 * (-0.05268433907514151 + 0.38093181978153695 * Rho); }

void CalcDryIceAndVapour(double& DryIceMassFlow, double& VapourMassFlow, double& DryIceVolumeFlow, double P,
                         double MassFlow, double H, double& VapourVolumeFlow, double& DryIceMassPercent,
                         double& DryIceVolumePercent)
{
  const double hs = HSublimationP(P);
  const double rhoVapour = RhoSublimationP(P);
  // Solid forms only when the flow has less enthalpy than saturated vapour at P; equality counts
  // as vapour alone. Both branches set all six results, so the caller need not preset them.
  if (hs > H) {
    // Each kilogram of solid accounts for one sublimation heat of missing enthalpy. At 1 bar with
    // H = 300000 J/kg the fraction is (422508 - 300000) / 591000, about 0.207, so 1 kg/s gives
    // 0.207 kg/s of dry ice and 0.793 kg/s of vapour.
    const double solidFraction = (hs - H) / CO2SublimationHeat;
    DryIceMassFlow = solidFraction * MassFlow;
    // Taken as the remainder so that the two mass flows add up to MassFlow; a fraction above 1
    // therefore makes the vapour flow negative.
    VapourMassFlow = MassFlow - DryIceMassFlow;
    DryIceVolumeFlow = DryIceMassFlow / DryIceDensity;
    VapourVolumeFlow = VapourMassFlow / rhoVapour;
    // The volume share is far below the mass share because the solid is so dense: the 20.7 percent
    // by mass at 1 bar is only about 0.05 percent by volume.
    DryIceVolumePercent = 100 * DryIceVolumeFlow / (DryIceVolumeFlow + VapourVolumeFlow);
    DryIceMassPercent = 100 * solidFraction;
  } else {
    DryIceMassFlow = 0;
    DryIceVolumeFlow = 0;
    DryIceMassPercent = 0;
    DryIceVolumePercent = 0;
    VapourMassFlow = MassFlow;
    VapourVolumeFlow = MassFlow / rhoVapour;
  }
}

}  // namespace trellisor
