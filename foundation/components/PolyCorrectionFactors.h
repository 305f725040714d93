#pragma once

namespace trellisor {
// Correction factors applied to the results of the compressor capacity polynomials.

struct TPolyCorrectionFactors
{
  double A_corr = 0;  // current
  double I_corr = 0;  // intermediate temperature
  double M_corr = 0;  // mass flow
  double P_corr = 0;  // power
  double Q_corr = 0;  // capacity
  double T_corr = 0;  // discharge temperature
};

}  // namespace trellisor
