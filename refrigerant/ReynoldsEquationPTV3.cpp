#include "refrigerant/ReynoldsEquationPTV3.h"

#include <cmath>

namespace trellisor {

namespace {

// Reduced-temperature limit above which the saturation equations answer with their critical values.
constexpr double NearCritical = 0.999999;

}  // namespace

TReynoldsEquationPTV3::TReynoldsEquationPTV3() { FSupportLiq = true; }

double TReynoldsEquationPTV3::VapourPressureSum(double X) const
{
  double sum = 0;
  for (int i = 8; i >= 1; --i)
    sum = sum * X + FS[i];
  return sum;
}

double TReynoldsEquationPTV3::VapourPressureSlopeSum(double X) const
{
  double sum = 0;
  for (int i = 8; i >= 2; --i)
    sum = sum * X + (i - 1) * FS[i];
  return sum;
}

double TReynoldsEquationPTV3::PDewT(double T)
{
  if (T > FTCK)
    return NoValue;
  if (T / FTCK > NearCritical)
    return FPCK;
  return FPCK * std::exp((FTCK / T - 1) * VapourPressureSum(T / Tp - 1));
}

double TReynoldsEquationPTV3::DPDewDT(double T)
{
  if (T / FTCK > NearCritical)
    return 0;
  const double x = T / Tp - 1;
  return PDewT(T) * (-(FTCK / (T * T)) * VapourPressureSum(x) + (FTCK / T - 1) / Tp * VapourPressureSlopeSum(x));
}

double TReynoldsEquationPTV3::PTV(double T, double V, std::uint8_t)
{
  const double rho = 1 / V;
  const double tau = 1 / T;
  const double rho2 = rho * rho;
  const double e = std::exp(-Gamma * rho2);
  return rho * RGas * T + rho2 * (A[1] * T + A[2] + A[3] * tau + A[4] * tau * tau + A[5] * tau * tau * tau) +
         rho2 * rho * (A[6] * T + A[7] + A[8] * tau) + rho2 * rho2 * (A[9] * T + A[10]) +
         rho2 * rho2 * rho * (A[11] * T + A[12]) + rho2 * rho2 * rho2 * A[13] +
         e * (rho2 * rho * (A[14] * tau * tau + A[15] * tau * tau * tau + A[16] * tau * tau * tau * tau) +
              rho2 * rho2 * rho * (A[17] * tau * tau + A[18] * tau * tau * tau + A[19] * tau * tau * tau * tau));
}

double TReynoldsEquationPTV3::HTV(double T, double V, std::uint8_t xLiqGas)
{
  const double rho = 1 / V;
  const double tau = 1 / T;
  const double t2 = tau * tau, t3 = t2 * tau, t4 = t3 * tau;
  const double rho2 = rho * rho;
  const double e = std::exp(-Gamma * rho2);
  const double expFirst = (1 - e) / (2 * Gamma);
  const double expSecond = (1 - e) / (2 * Gamma * Gamma) - rho2 * e / (2 * Gamma);
  // Residual internal energy: integral of (P - T dP/dT) / rho^2 from rho = 0.
  const double uResidual = rho * (A[2] + 2 * A[3] * tau + 3 * A[4] * t2 + 4 * A[5] * t3) +
                           rho2 / 2 * (A[7] + 2 * A[8] * tau) + rho2 * rho / 3 * A[10] + rho2 * rho2 / 4 * A[12] +
                           rho2 * rho2 * rho / 5 * A[13] +
                           expFirst * (3 * A[14] * t2 + 4 * A[15] * t3 + 5 * A[16] * t4) +
                           expSecond * (3 * A[17] * t2 + 4 * A[18] * t3 + 5 * A[19] * t4);
  return IdealGasIntegral(1, T) + uResidual + PTV(T, V, xLiqGas) * V + FHRef + FH0;
}

double TReynoldsEquationPTV3::STV(double T, double V, std::uint8_t)
{
  const double rho = 1 / V;
  const double tau = 1 / T;
  const double t2 = tau * tau, t3 = t2 * tau, t4 = t3 * tau, t5 = t4 * tau;
  const double rho2 = rho * rho;
  const double e = std::exp(-Gamma * rho2);
  const double expFirst = (1 - e) / (2 * Gamma);
  const double expSecond = (1 - e) / (2 * Gamma * Gamma) - rho2 * e / (2 * Gamma);
  // Residual entropy: minus the integral of (dP/dT - rho R) / rho^2 from rho = 0.
  const double sResidual = -rho * (A[1] - A[3] * t2 - 2 * A[4] * t3 - 3 * A[5] * t4) - rho2 / 2 * (A[6] - A[8] * t2) -
                           rho2 * rho / 3 * A[9] - rho2 * rho2 / 4 * A[11] +
                           expFirst * (2 * A[14] * t3 + 3 * A[15] * t4 + 4 * A[16] * t5) +
                           expSecond * (2 * A[17] * t3 + 3 * A[18] * t4 + 4 * A[19] * t5);
  return IdealGasIntegral(2, T) - RGas * std::log(rho) + sResidual + FSRef + FS0;
}

double TReynoldsEquationPTV3::VBubT(double T)
{
  // No liquid above the critical point (as PDewT); just below it the critical density.
  if (T > FTCK)
    return NoValue;
  if (T / FTCK > NearCritical)
    return 1 / DL[1];
  const double x = Power(1 - T / FTCK, 1.0 / 3.0);
  double density = 0;
  for (int i = 6; i >= 1; --i)
    density = density * x + DL[i];
  return 1 / density;
}

double TReynoldsEquationPTV3::IdealGasIntegral(std::uint8_t Kind, double T)
{
  const double t0 = FTRef;
  if (Kind == 1) {
    double sum = 0;
    for (int i = 1; i <= 8; ++i)
      sum += G[i] * (std::pow(T, i) - std::pow(t0, i)) / i;
    return sum;
  }
  double sum = G[1] * std::log(T / t0);
  for (int i = 2; i <= 8; ++i)
    sum += G[i] * (std::pow(T, i - 1) - std::pow(t0, i - 1)) / (i - 1);
  return sum;
}

}  // namespace trellisor
