/*
 * Computes friction factors, two-phase friction gradients, void fractions, static heads and bend
 * losses in free functions that keep no state, so they can be called in any order. Friction starts
 * from a Reynolds number and goes through FrictionFactorByType, which picks a laminar, blended or
 * turbulent value; the Friedel gradient takes two such factors and scales the liquid one by a
 * two-phase multiplier. The static head follows from a void fraction, which sets the mixture
 * density. Inputs are hardly checked: a zero diameter or density runs through as infinity or NaN.
 */
#include "linecomponents/components/FlowCorrelations.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "platform/FloatCompare.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trellisor {

namespace {

constexpr double Gravity = 9.81;  // m/s2, as the correlations were fitted with

// Colebrook-White solved explicitly (Goudar-Sonnad); agrees with the iterated equation to rounding.
double ColebrookGoudarSonnad(double Re, double eps)
{
  const double a = 2.0 / std::numbers::ln10;
  const double b = eps / 3.7;
  const double d = std::numbers::ln10 * Re / 5.02;
  const double s = b * d + std::log(d);
  // With y = ln(10) / (2 sqrt(f)) the equation reads y = ln(d / (b d + y)). q is a first guess of
  // b d + y and g is one substitution step from it.
  const double q = std::pow(s, s / (s + 1.0));
  const double g = b * d + std::log(d / q);
  const double z = std::log(q / g);
  // z measures how far q and g disagree, and delta is the correction for it, zero when they agree.
  // For Re 100000 and eps 0, q is 8.768, g 8.562 and delta 0.021, which gives a factor of 0.0180.
  const double delta = z * g / (g + 1.0) * (1.0 + (z / 2.0) / ((g + 1.0) * (g + 1.0) + (z / 3.0) * (2.0 * g - 1.0)));
  const double invSqrtF = a * (std::log(d / q) + delta);
  return 1.0 / (invSqrtF * invSqrtF);
}

double TurbulentFrictionFactor(std::uint8_t Type, double Re, double eps)
{
  switch (Type) {
    case 1: {
      const double invSqrtF = 0.86859 * std::log(Re / (1.964 * std::log(Re) - 3.8215));
      return 1.0 / (invSqrtF * invSqrtF);
    }
    case 2:
      // Blasius; its own laminar cut at 2000 is what the transition blend meets at the lower limit.
      return Re <= 2000.0 ? 64.0 / Re : 0.316 * std::pow(Re, -0.25);
    case 3: {
      // The logarithm is negative for small arguments; squaring it below drops the sign.
      const double l =
        std::log(0.234 * std::pow(eps, 1.1007) - 60.525 / std::pow(Re, 1.1105) + 59.291 / std::pow(Re, 1.0712));
      return 1.613 / (l * l);
    }
    // Re plays no part here. An eps of 0.001 gives 0.0196, and an eps of 0 gives a factor of 0
    // because the logarithm is infinite.
    case 4: {
      const double invSqrtF = 2.0 * std::log10(3.71 / eps);
      return 1.0 / (invSqrtF * invSqrtF);
    }
    default: return ColebrookGoudarSonnad(Re, eps);
  }
}

// Drift-flux void fraction: jG / (C0 (jG + jL) + Vgj), written in densities and quality.
double DriftFlux(double x, double G, double rho_L, double rho_G, double C0, double Vgj)
{
  // G cancels out of both superficial velocities and stays only under Vgj, so drift matters less
  // as the flux grows. With C0 1 and Vgj 0 the result is homogeneous: x 0.2 at 1000 and 50 kg/m3
  // gives 0.2 / (50 * 0.0048) = 0.833.
  return x / (rho_G * (C0 * (x / rho_G + (1.0 - x) / rho_L) + Vgj / G));
}

// The Premoli slip-ratio form behind models 23 and 25. An arithmetic failure while computing the slip
// gives no slip (S = 1); a failure of the final expression gives a void fraction of 1.
double PremoliVoidFraction(double x, double D, double G, double rho_L, double rho_G, double mu_L, double sigma,
                           double e1ReExp, double e1RhoExp, double e2ReExp, double e2RhoExp, double bracketExp)
{
  const double f = (1.0 - x) / x;
  const double r = rho_G / rho_L;
  const double ReLO = G * D / mu_L;
  const double We = G * G * D / (sigma * rho_L);
  const double E1 = 1.578 * std::pow(ReLO, e1ReExp) * std::pow(rho_L / rho_G, e1RhoExp);
  const double E2 = 0.0273 * We * std::pow(ReLO, e2ReExp) * std::pow(rho_L / rho_G, e2RhoExp);
  // Homogeneous volume ratio of vapour to liquid. It is infinite at x = 1, where the finiteness
  // test below sets S to 1 and alpha becomes 1.
  const double y = x * rho_L / ((1.0 - x) * rho_G);
  // A negative bracket is clamped to 0 for both forms, which gives no slip (S = 1), as a failed slip does.
  const double bracket = std::max(y / (1.0 + y * E2) - y * E2, 0.0);
  double S = 1.0 + E1 * std::pow(bracket, bracketExp);
  if (!std::isfinite(E1) || !std::isfinite(E2) || !std::isfinite(y) || !std::isfinite(S))
    S = 1.0;
  const double alpha = 1.0 / (1.0 + r * f * S);
  return std::isfinite(alpha) ? alpha : 1.0;
}

}  // namespace

double ReynoldsNumber(double mu, double rho, double w, double D) { return rho * w * D / mu; }

// Equals ReynoldsNumber with G in place of rho * w, so no density is needed.
double ReynoldsFromMassFlux(double mu, double G, double D) { return G * D / mu; }

double FrictionFactorByType(std::uint8_t Type, double Re, double eps)
{
  const double L = ReLaminarLimit;
  const double T = ReTurbulentLimit;
  if (LessOrNaN(Re, L))
    return 64.0 / Re;
  if (Re > T)
    return TurbulentFrictionFactor(Type, Re, eps);
  // Weight runs smoothly from 1 at the laminar limit to 0 at the turbulent limit.
  const double theta = std::numbers::pi * (Re - (L + (T - L) / 2.0)) / (T - L);
  const double sinTheta = std::sin(theta);
  const double cosTheta = std::cos(theta);
  // The slope of w over theta is -0.75 cos(theta)^3, zero at both limits, so the weight joins
  // without a kink. Halfway between the limits theta is 0 and both formulas count half.
  const double w = 0.5 - 0.75 * (sinTheta * cosTheta * cosTheta / 3.0 + 2.0 / 3.0 * sinTheta);
  return w * 64.0 / Re + (1.0 - w) * TurbulentFrictionFactor(Type, Re, eps);
}

// Re is an output: the value passed in is overwritten. Roughness is an absolute length here and
// becomes relative only in the call below.
double CalcFrictionFactor(std::uint8_t Type, double& Re, double D, double Roughness, double w, double rho, double mu)
{
  Re = ReynoldsNumber(mu, rho, w, D);
  return FrictionFactorByType(Type, Re, Roughness / D);
}

double FriedelFrictionGradient(double D, double HeightDrop, double Roughness, double G, double Quality, double rho_L,
                               double rho_G, double mu_L, double mu_G, double sigma)
{
  const double x = Quality;
  double ReGO = 0.0;
  double ReLO = 0.0;
  // Each factor assumes that the whole flux G flows as one phase. The velocity is G / rho, so the
  // density cancels and Re is G D / mu.
  const double fGO = CalcFrictionFactor(FrictionFactorType, ReGO, D, Roughness, G / rho_G, rho_G, mu_G);
  const double fLO = CalcFrictionFactor(FrictionFactorType, ReLO, D, Roughness, G / rho_L, rho_L, mu_L);

  const double rhoH = 1.0 / (x / rho_G + (1.0 - x) / rho_L);
  const double Fr = G * G / (Gravity * D * rhoH * rhoH);
  const double We = D * G * G / (sigma * rhoH);
  // At x = 0 E is 1 and the added term below is 0, leaving the all-liquid gradient. At x = 1 the
  // ratios turn the result into the all-vapour gradient, fGO G^2 / (2 D rho_G).
  const double E = (1.0 - x) * (1.0 - x) + x * x * (rho_L / rho_G) * (fGO / fLO);
  const double muRatio = mu_G / mu_L;

  double phi2 = 0.0;
  // Level and rising sections, and drops up to 1 cm, use the second fit. Both need mu_G no larger
  // than mu_L, as a negative base under a fractional power gives NaN.
  if (HeightDrop > 0.01) {
    phi2 = E + 48.6 * std::pow(x, 0.8) * std::pow(1.0 - x, 0.29) * std::pow(rho_L / rho_G, 0.9) *
                 std::pow(muRatio, 0.73) * std::pow(1.0 - muRatio, 7.4) / (std::pow(Fr, 0.03) * std::pow(We, 0.12));
  } else {
    phi2 = E + 3.24 * std::pow(x, 0.78) * std::pow(1.0 - x, 0.224) * std::pow(rho_L / rho_G, 0.91) *
                 std::pow(muRatio, 0.19) * std::pow(1.0 - muRatio, 0.7) / (std::pow(Fr, 0.0454) * std::pow(We, 0.035));
  }
  return phi2 * fLO * G * G / (2.0 * D * rho_L);
}

// This overload and the next each call Friedel directly, so a change of correlation has to be made
// in both or they will disagree.
double TwoPhaseFrictionGradient(double D, double HeightDrop, double Roughness, double G, double Quality, double rho_L,
                                double rho_G, double mu_L, double mu_G, double sigma)
{
  return FriedelFrictionGradient(D, HeightDrop, Roughness, G, Quality, rho_L, rho_G, mu_L, mu_G, sigma);
}

double TwoPhaseFrictionGradient(const TTwoPhaseSection& Section)
{
  const TTwoPhaseSection& s = Section;
  return FriedelFrictionGradient(s.D, s.HeightDrop, s.Roughness, s.G, s.Quality, s.rho_L, s.rho_G, s.mu_L, s.mu_G,
                                 s.sigma);
}

double VoidFraction(int Model, double D, double G, double Quality, double rho_L, double rho_G, double mu_L, double mu_G,
                    double sigma, double P_sat, double P_crit, double Void_facC)
{
  const double g = Gravity;
  const double x = Quality;
  const double f = (1.0 - x) / x;
  const double r = rho_G / rho_L;
  const double pr = P_sat / P_crit;
  const double jG = x * G / rho_G;
  const double jL = (1.0 - x) * G / rho_L;
  // Needs rho_L of at least rho_G, otherwise the root is NaN and so is each model that uses it.
  const double Vgj0 = std::pow(sigma * g * (rho_L - rho_G) / (rho_L * rho_L), 0.25);
  const double alphaH = 1.0 / (1.0 + r * f);
  auto DF = [&](double C0, double Vgj) { return DriftFlux(x, G, rho_L, rho_G, C0, Vgj); };

  // Index 28 has no case of its own and is handled by the default branch.
  if (Model < 0 || Model >= VoidFractionModelCount)
    Model = VoidFractionModelCount - 1;

  switch (Model) {
    case 0: return alphaH;
    case 1: return 1.0 / (1.0 + f * std::pow(r, 2.0 / 3.0));
    case 2:
      return 1.0 /
             (1.0 + 0.4 * f * r + 0.6 * f * std::pow(r, 2.0 / 3.0) * std::cbrt((1.0 + 0.4 * f * r) / (1.0 + 0.4 * f)));
    case 3: return 1.0 / (1.0 + 0.79 * std::pow(f, 0.78) * std::pow(r, 0.58));
    case 4: return 1.0 / (1.0 + f * r * std::sqrt(1.0 - x * (1.0 - rho_L / rho_G)));
    case 5: return DF(1.0 + 0.2 * (1.0 - x), 1.18 * Vgj0);
    case 6: return DF(1.0 + 0.2 * (1.0 - x) * std::pow(g * D * rho_L * rho_L / (G * G), 0.25), 1.18 * Vgj0);
    case 7: return DF(G <= 200.0 ? 1.54 : 1.1, 1.18 * Vgj0);
    case 8: return DF(1.0 + 0.12 * (1.0 - x), 1.18 * (1.0 - x) * Vgj0);
    case 9: return DF(DriftFluxC0, DriftFluxVgjFactor * Vgj0);
    case 10: return DF(1.13, 1.41 * Vgj0);
    case 11: {
      double C0 = 1.2;
      if (!(pr < 0.5))
        C0 = D > 0.05 ? 1.0 - 0.5 * pr : 1.2 - 0.4 * (pr - 0.5);
      return DF(C0, 1.41 * Vgj0);
    }
    case 12: return DF(1.2, 0.35 * std::sqrt(g * D * (rho_L - rho_G) / rho_L));
    case 13: return DF(1.0, 23.0 * mu_L * (G / rho_L) / (rho_G * D) * (rho_L - rho_G) / rho_L);
    case 14: return DF(1.08, 0.45);
    case 15: return DF(1.2, 0.0);
    case 16: {
      const double p = P_sat / 1e6;  // MPa
      const double V = p >= 12.7 ? 0.33 - 0.00133 * p : 0.65 - 0.0385 * p;
      // The bore factor is 1 at 63 mm, where 1 MPa gives a drift velocity of 0.6115 m/s.
      return DF(1.0, std::pow(D / 0.063, 0.25) * V);
    }
    case 17: return DF(SlugFlowC0, 0.35 * std::sqrt(g * D));
    case 18: return DF(SlugFlowC0, 0.35 * std::sqrt(g * D) * (1.0 - rho_G / rho_L));
    case 19: return DF(SlugFlowC0, 0.345 * std::sqrt(g * D * (rho_L - rho_G) / rho_L));
    case 20: return jG / (jG * (1.0 + std::pow(jL / jG, std::pow(r, 0.1))) + 2.9 * Vgj0);
    case 21:
      return jG / (jG * (1.0 + std::pow(jL / jG, std::pow(r, 0.1))) +
                   2.9 * std::pow(D, 0.25) * Vgj0 * std::pow(2.44, 101350.0 / P_sat));
    case 22: {
      const double Fr = VoidFroudeFactor * G * G / (g * D * rho_L * rho_L);
      // The factor 1 - pr removes the correction at the critical pressure, leaving alphaH; model
      // 24 does the same.
      return alphaH * (1.0 - Void_facC * std::sqrt(1.0 - alphaH) * (1.0 - pr) / std::pow(VoidFroudeBase, Fr));
    }
    case 23: return PremoliVoidFraction(x, D, G, rho_L, rho_G, mu_L, sigma, -0.19, 0.22, -0.51, -0.08, 0.5);
    case 24: {
      const double Fr = G * G / (g * D * rho_L * rho_L);
      return 1.0 / (1.0 + f * r * (1.0 + (0.6 + 1.5 * alphaH * alphaH) / std::pow(Fr, 0.25) * (1.0 - pr)));
    }
    case 25:
      // Quality above 0.96 counts as 0.96 throughout, so the result stops depending on x there and
      // y stays finite.
      return PremoliVoidFraction(std::min(x, 0.96), D, G, rho_L, rho_G, mu_L, sigma, -0.125171, 0.183302, -2.030076,
                                 -2.108099, 0.489132);
    case 26: {
      // At x = 1 WeL and the exponents holding 1 - x are 0, so the product ends at exactly 1.
      const double WeL = (G * (1.0 - x)) * (G * (1.0 - x)) * D / (sigma * rho_L);
      const double WeV = (G * x) * (G * x) * D / (sigma * rho_G);
      const double ReV = x * G * D / mu_G;
      return std::pow(x, 0.0461596) * std::exp(-0.0669196 * WeL / (1.0 + WeV)) *
             std::exp(-2543.4785 * (1.0 - x) / (1.0 + ReV)) * std::pow(101325.0 / P_sat, 0.0625696 * (1.0 - x));
    }
    case 27: return 1.0 / (1.0 + 0.28 * std::pow(f, 0.64) * std::pow(r, 0.36) * std::pow(mu_L / mu_G, 0.07));
    default: {
      // Xtt and invFt both grow as quality falls, lowering the void fraction; at x = 1 both are 0
      // and the result is 1.
      const double Xtt = std::pow(f, 0.9) * std::sqrt(r) * std::pow(mu_L / mu_G, 0.1);
      const double invFt = rho_G * std::sqrt(f * g * D) / (x * G);
      return std::pow(1.0 + invFt + Xtt, -0.321);
    }
  }
}

TTwoPhaseStaticHead TwoPhaseStaticHead(double D, double HeightDrop, double G, double Quality, double rho_L,
                                       double rho_G, double mu_L, double mu_G, double sigma, double P_sat,
                                       double P_crit, double Void_facC, int Model)
{
  double alpha = 0.0;
  if (HeightDrop >= 0.0) {
    // Falling or level: homogeneous, with pure liquid taken as exactly no vapour.
    alpha = IsZero(Quality) ? 0.0 : 1.0 / (1.0 + rho_G / rho_L * (1.0 - Quality) / Quality);
  } else {
    alpha = VoidFraction(Model, D, G, Quality, rho_L, rho_G, mu_L, mu_G, sigma, P_sat, P_crit, Void_facC);
  }
  // A 2 m fall at x 0.2 with 1000 and 50 kg/m3 has alpha 0.833 and a density of 208.3, so the head
  // is 4087.5 Pa. A rise makes the head negative.
  const double rhoM = rho_G * alpha + rho_L * (1.0 - alpha);
  return {HeightDrop * rhoM * Gravity, alpha, rhoM};
}

double BendAngleLoss(TBendAngle Angle, double RD)
{
  if (Angle == ba90deg) {
    // Cubic in ln(RD), so RD must be positive. The two fits nearly meet at RD 2, with 0.162 from
    // the lower and 0.164 from the upper.
    const double c = std::log(RD);
    if (RD < 2.0)
      return 0.2383 + c * (-0.3424 + c * (0.8393 - 0.7259 * c));
    return 0.2933 + c * (-0.3226 + c * (0.2257 - 0.0417 * c));
  }
  if (RD < 0.5)
    return 0.3;
  if (RD <= 0.9)
    return 0.92 - 1.8 * RD + RD * RD + 2.88877e-10 * RD * RD * RD;
  // The cubic reaches 0.137 at RD 10, close to the constant used beyond.
  if (RD <= 10.0)
    return 0.11785392 - 0.021972976 * RD + 0.005371201 * RD * RD - 0.000298155 * RD * RD * RD;
  return 0.14;
}

double BendReynoldsFactor(double RD, double Re)
{
  const double c = std::log(Re);
  // d is the factor at RD 1; e and k are the factors at RD 1.5 and 2 divided by d.
  const double d = 11.1374 - 1.39915 * c + 0.0465857 * c * c;
  const double e = (9.91575 - 1.19321 * c + 0.0392471 * c * c) / d;
  const double k = (9.85094 - 1.19671 * c + 0.0405508 * c * c) / d;
  const double h = 2.25 - e;
  // E, C and 1 - E - C are the coefficients of the parabola in RD through 1, e and k at RD 1, 1.5
  // and 2. At RD 1 they sum to 1, so the result is d, about 1.204 for Re 100000.
  const double E = (2.0 * h - (4.0 * e - 2.25 * k)) / 0.75;
  const double C = (1.25 * (4.0 - k) - 3.0 * h) / 0.25;
  const double result = d * (E + RD * (C + RD * (1.0 - E - C)));
  // Outside RD 1 to 2 the parabola extrapolates, so the limits matter most there.
  return std::min(std::max(result, 1.0), 2.6);
}

double BendFrictionLoss(double Re)
{
  // Depends on Re alone, not on the bend's radius; Re 100000 gives about 0.0103.
  const double c = std::log(Re);
  return 0.675003 - 0.0957176 * c + 0.00272867 * c * c + 0.0000495752 * c * c * c;
}

}  // namespace trellisor
