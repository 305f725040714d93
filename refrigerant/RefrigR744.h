#pragma once
// Built-in carbon dioxide: the Reynolds-form equation of state with CO2's coefficients, its own ideal-gas
// heat capacity, fitted transport properties and the surface tension.

#include "refrigerant/ReynoldsEquationPTV3.h"

namespace trellisor {

class TRefrigR744 : public TReynoldsEquationPTV3
{
public:
  TRefrigR744();

  double IdealGasIntegral(std::uint8_t Kind, double T) override;
  // Vapour and supercritical viscosity (Pa s) and conductivity (W/(m K)): fits over -49.4 ... 87.7 degC and
  // 7 ... 70 bar, within 2 % of the reference data there (the conductivity within 10 % at 25 ... 33 degC
  // above 64 bar). States outside take the values at the edge of that range, where the series would
  // diverge: above 70 bar the answer is the 70 bar value, at gas-cooler states (320 K 90 bar, 350 K 100
  // bar, 400 K 150 bar) 12 ... 24 % below the reference viscosity and 20 ... 37 % below the reference
  // conductivity. Liquid states do not belong here: the fits know no liquid side.
  double MuGasTP(double T, double P) override;
  double CondGasTP(double T, double P) override;
  // Saturated liquid viscosity (Pa s) and conductivity (W/(m K)).
  double MuBubT(double T) override;
  double CondBubT(double T) override;
  // Surface tension of the saturated liquid, N/m; 0 from where the fit reaches 0 (about 29.9 degC) upward.
  double SigmaBubT(double T);
};

}  // namespace trellisor
