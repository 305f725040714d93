#pragma once

namespace trellisor {
// Carbon dioxide expanded below its triple point: no liquid forms, the flow splits into dry ice and
// vapour on the sublimation line. Pressures in Pa (the fits work in bar), enthalpies in J/kg on the scale
// of the sublimation fit (saturated vapour at 1 bar about 422.5 kJ/kg), densities in kg/m3, mass flows in
// kg/s, volume flows in m3/s, shares in percent. Inputs are not checked: pressures must be above zero.

// Latent heat of sublimation, J/kg, and density of dry ice, kg/m3.
inline constexpr double CO2SublimationHeat = 591000;
inline constexpr double DryIceDensity = 1562;

// Sum of C[k] x^k, k = 0 ... N, by Horner's rule.
double PolyHorner(int N, const double* C, double x);

// Saturated vapour on the sublimation line at P: enthalpy and density.
double HSublimationP(double P);
double RhoSublimationP(double P);
// Pressure at which saturated vapour on the sublimation line has the density Rho (the near inverse of
// RhoSublimationP).
double PSublimationRho(double Rho);

// Splits a flow of enthalpy H expanded to P into dry ice and vapour. The solid fraction is not limited:
// an enthalpy more than the sublimation heat below the vapour's gives a fraction above 1.
void CalcDryIceAndVapour(double& DryIceMassFlow, double& VapourMassFlow, double& DryIceVolumeFlow, double P,
                         double MassFlow, double H, double& VapourVolumeFlow, double& DryIceMassPercent,
                         double& DryIceVolumePercent);

}  // namespace trellisor
