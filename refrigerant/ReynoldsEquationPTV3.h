#pragma once
// Built-in fluid on a pressure-explicit equation of state P(T, v) with 19 coefficients and an exponential
// density term, with its vapour-pressure equation, saturated-liquid density equation and an ideal-gas
// heat capacity polynomial. The coefficients are data of the subclass.

#include "refrigerant/Refrigerant.h"

#include <array>

namespace trellisor {

class TReynoldsEquationPTV3 : public TRefrigerant
{
public:
  TReynoldsEquationPTV3();

  double PDewT(double T) override;
  double DPDewDT(double T) override;
  // xLiqGas is ignored: the equation holds for gas and liquid alike.
  double PTV(double T, double V, std::uint8_t xLiqGas) override;
  double HTV(double T, double V, std::uint8_t xLiqGas) override;
  double STV(double T, double V, std::uint8_t xLiqGas) override;
  // No value above the critical temperature.
  double VBubT(double T) override;
  // Ideal-gas part of the internal energy (Kind 1) or of the entropy (any other Kind) between FTRef and T.
  virtual double IdealGasIntegral(std::uint8_t Kind, double T);

protected:
  // Index 1 ... n as the coefficients are numbered (index 0 unused).
  std::array<double, 20> A{};
  // Of the exponential term, m6/kg2.
  double Gamma = 0;
  // Specific gas constant, J/(kg K).
  double RGas = 0;
  // Vapour-pressure equation F1 ... F8 and its reference temperature, K.
  std::array<double, 9> FS{};
  double Tp = 0;
  // Saturated-liquid density D1 ... D6, kg/m3.
  std::array<double, 7> DL{};
  // Ideal-gas heat capacity G1 ... G8.
  std::array<double, 9> G{};

private:
  // The two temperature sums of the vapour-pressure equation at x = T / Tp - 1.
  double VapourPressureSum(double X) const;
  double VapourPressureSlopeSum(double X) const;
};

}  // namespace trellisor
