#include "linecomponents/components/FlowCorrelations.h"

#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace trellisor {

namespace {

// Colebrook-White, 1/sqrt(f) = -2 log10(eps/3.7 + 2.51/(Re sqrt(f))), solved by fixed-point iteration
// on 1/sqrt(f) until it no longer changes.
double IteratedColebrook(double Re, double eps)
{
  double x = 8.0;
  for (int i = 0; i < 500; ++i) {
    const double next = -2.0 * std::log10(eps / 3.7 + 2.51 * x / Re);
    if (next == x)
      break;
    x = next;
  }
  return 1.0 / (x * x);
}

// The transition weight: 1 at Re 2000, 0 at Re 3000.
double TransitionWeight(double Re)
{
  const double theta = std::numbers::pi * (Re - 2500.0) / 1000.0;
  return 0.5 - 0.75 * (std::sin(theta) * std::cos(theta) * std::cos(theta) / 3.0 + 2.0 / 3.0 * std::sin(theta));
}

// A liquid line worked in a textbook, with the property values it states: White, F.M., Fluid Mechanics
// (McGraw-Hill), Example 6.6: 200 ft of horizontal 6-in asphalted cast-iron pipe (roughness 0.0004 ft)
// carrying water at 20 degC with a mean velocity of 6 ft/s, where the example takes rho = 1.94 slug/ft3
// and mu = 2.09e-5 slug/(ft s) and finds a head loss of about 4.4 ft, a pressure drop of about
// 275 lbf/ft2. Here the water comes from the property library (the ASEREP stand-in, R718) at 20 degC and
// 1 atm, and the drop from the Darcy friction factor of the line components.
TEST(FlowCorrelations, LiquidLineDropOfAPublishedExample)
{
  TRefrigWrapperList list;
  list.AserepSettings().LibPath = ASEREP_STANDIN_DIR;
  TRefrigWrapper* water = list.CreateRefrigerantWrapper();
  water->SetRNumber("R718");
  const double T = 293.15, P = 101325;
  const double rho = 1 / water->VTP(T, P, 0), mu = water->MuGasTP(T, P);
  const double slugPerFt3 = 515.378818, slugPerFtS = 47.880259;  // kg/m3, Pa s
  // The example's properties, printed to three digits.
  EXPECT_NEAR(rho, 1.94 * slugPerFt3, 0.005 * slugPerFt3);
  EXPECT_NEAR(mu, 2.09e-5 * slugPerFtS, 0.005e-5 * slugPerFtS);
  const double ft = 0.3048, d = 0.5 * ft, L = 200 * ft, v = 6 * ft, roughness = 0.0004 * ft;
  double Re = 0;
  const double f = CalcFrictionFactor(0, Re, d, roughness, v, rho, mu);
  EXPECT_NEAR(Re, 1.94 * 6 * 0.5 / 2.09e-5, 0.01 * 2.78e5);
  const double drop = f * L / d * rho * v * v / 2;
  // The example reads its friction factor off the Moody chart: two per cent.
  const double lbfPerFt2 = 47.880259;  // Pa
  EXPECT_NEAR(drop, 275 * lbfPerFt2, 0.02 * 275 * lbfPerFt2);
  EXPECT_NEAR(drop / (rho * 9.80665), 4.4 * ft, 0.02 * 4.4 * ft);
}

TEST(FlowCorrelations, ReynoldsNumbers)
{
  EXPECT_DOUBLE_EQ(ReynoldsNumber(1e-3, 1000.0, 2.0, 0.05), 100000.0);
  EXPECT_DOUBLE_EQ(ReynoldsFromMassFlux(1e-3, 2000.0, 0.05), 100000.0);
}

TEST(FlowCorrelations, ColebrookTypeAgreesWithTheIteratedEquationWhenTurbulent)
{
  for (double Re : {3000.1, 4000.0, 1e4, 3e4, 1e5, 1e6, 1e7, 1e8})
    for (double eps : {0.0, 1e-6, 1e-5, 1e-4, 1e-3, 0.01, 0.05}) {
      const double expected = IteratedColebrook(Re, eps);
      EXPECT_NEAR(FrictionFactorByType(0, Re, eps), expected, 1e-10) << "Re " << Re << " eps " << eps;
      // Types above 4 are Colebrook as well.
      EXPECT_NEAR(FrictionFactorByType(7, Re, eps), expected, 1e-10) << "Re " << Re << " eps " << eps;
    }
}

TEST(FlowCorrelations, TransitionBlendsLaminarAndColebrook)
{
  const double eps = 1e-4;
  for (double Re : {2000.0, 2100.0, 2250.0, 2500.0, 2750.0, 2999.0, 3000.0}) {
    const double w = TransitionWeight(Re);
    const double expected = w * 64.0 / Re + (1.0 - w) * IteratedColebrook(Re, eps);
    EXPECT_NEAR(FrictionFactorByType(0, Re, eps), expected, 1e-10) << "Re " << Re;
  }
  // Hand values of the weight: 0.5 + 0.3125 sqrt 2 a quarter of the way in, 0.5 half way.
  EXPECT_NEAR(TransitionWeight(2250.0), 0.5 + 0.3125 * std::sqrt(2.0), 1e-15);
  EXPECT_NEAR(FrictionFactorByType(0, 2500.0, eps), (64.0 / 2500.0 + IteratedColebrook(2500.0, eps)) / 2.0, 1e-10);
}

TEST(FlowCorrelations, LaminarBelowAndTurbulentAboveTheLimits)
{
  EXPECT_DOUBLE_EQ(FrictionFactorByType(0, 1999.9, 1e-4), 64.0 / 1999.9);
  EXPECT_DOUBLE_EQ(FrictionFactorByType(3, 500.0, 1e-4), 64.0 / 500.0);
  EXPECT_NEAR(FrictionFactorByType(0, 3000.1, 1e-4), IteratedColebrook(3000.1, 1e-4), 1e-10);
  // The blend is continuous at both limits.
  EXPECT_NEAR(FrictionFactorByType(0, 2000.0, 1e-4), 64.0 / 2000.0, 1e-12);
  EXPECT_NEAR(FrictionFactorByType(0, 3000.0, 1e-4), FrictionFactorByType(0, 3000.0 + 1e-9, 1e-4), 1e-10);
  // Not a number takes the laminar branch.
  EXPECT_TRUE(std::isnan(FrictionFactorByType(0, std::numeric_limits<double>::quiet_NaN(), 1e-4)));
}

TEST(FlowCorrelations, OtherTurbulentFormulas)
{
  struct Case
  {
    std::uint8_t Type;
    double Re, eps, expected;
  };
  // Hand calculations of each formula at Re 1e5.
  const Case cases[] = {
    {1, 1e5, 1e-3, 0.018006760428046976},                                       // smooth pipe, roughness ignored
    {2, 1e5, 1e-3, 0.017769985876015033},                                       // 0.316 Re^-0.25
    {3, 1e5, 1e-3, 0.02244951082637275},  {4, 1e5, 1e-3, 0.01962257144440472},  // fully rough, Re ignored
    {4, 1e7, 1e-3, 0.01962257144440472},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(FrictionFactorByType(c.Type, c.Re, c.eps), c.expected, 1e-14) << "type " << int(c.Type);
  // Type 2 at 2000 lies on the laminar side: 64/2000.
  EXPECT_DOUBLE_EQ(FrictionFactorByType(2, 2000.0, 0.0), 0.032);
}

TEST(FlowCorrelations, CalcFrictionFactorReturnsReynoldsAndUsesRelativeRoughness)
{
  double Re = 0.0;
  const double f = CalcFrictionFactor(0, Re, 0.05, 5e-5, 2.0, 1000.0, 1e-3);
  EXPECT_DOUBLE_EQ(Re, 100000.0);
  EXPECT_NEAR(f, IteratedColebrook(100000.0, 1e-3), 1e-10);
}

// A two-phase state of CO2 at about -10 degC.
struct TState
{
  double D = 0.02, G = 300.0, x = 0.3, rho_L = 982.9, rho_G = 71.5, mu_L = 1.22e-4, mu_G = 1.4e-5, sigma = 0.0082;
  double P_sat = 26.49e5, P_crit = 73.77e5, Void_facC = 0.8;
};

TEST(FlowCorrelations, FriedelWithEqualPhasesIsTheSinglePhaseGradientTimesE)
{
  // Equal densities and viscosities: the Friedel term vanishes and E = (1 - x)^2 + x^2.
  const double D = 0.02, G = 500.0, rho = 800.0, mu = 1e-4, x = 0.5;
  const double f = IteratedColebrook(G * D / mu, 1e-5 / D);
  const double expected = 0.5 * f * G * G / (2.0 * D * rho);
  for (double dz : {0.0, 1.0})
    EXPECT_NEAR(TwoPhaseFrictionGradient(D, dz, 1e-5, G, x, rho, rho, mu, mu, 0.01), expected, 1e-9);
}

TEST(FlowCorrelations, FriedelSwitchesToTheFallingFormAbove1cm)
{
  const TState s;
  // Hand calculations of the two forms for the same state.
  EXPECT_NEAR(FriedelFrictionGradient(s.D, 0.011, 1.5e-6, s.G, s.x, s.rho_L, s.rho_G, s.mu_L, s.mu_G, s.sigma),
              353.93519484999075, 1e-9);
  EXPECT_NEAR(FriedelFrictionGradient(s.D, 0.01, 1.5e-6, s.G, s.x, s.rho_L, s.rho_G, s.mu_L, s.mu_G, s.sigma),
              328.51815423322233, 1e-9);
}

TEST(FlowCorrelations, NamedSectionFieldsReachTheirArguments)
{
  const TState s;
  TTwoPhaseSection section;
  section.D = s.D;
  section.HeightDrop = 0.011;
  section.Roughness = 1.5e-6;
  section.G = s.G;
  section.Quality = s.x;
  section.rho_L = s.rho_L;
  section.rho_G = s.rho_G;
  section.mu_L = s.mu_L;
  section.mu_G = s.mu_G;
  section.sigma = s.sigma;
  EXPECT_NEAR(TwoPhaseFrictionGradient(section), 353.93519484999075, 1e-9);
  section.HeightDrop = 0;
  EXPECT_NEAR(TwoPhaseFrictionGradient(section), 328.51815423322233, 1e-9);
}

TEST(FlowCorrelations, EveryVoidFractionModel)
{
  const TState s;
  // Hand calculations for the state above, model by model.
  const double expected[VoidFractionModelCount] = {
    0.8548938884378986,  0.71093075314109699, 0.78860332684513856, 0.74930325598508529, 0.72843651754873295,
    0.70373226389228061, 0.68751550472429868, 0.72769318727836918, 0.7523090725045205,  0.77931134891780596,
    0.70108924564296682, 0.66302733655031065, 0.65690853110894376, 0.85457156831314285, 0.61697368101004402,
    0.71241157369824892, 0.66821151328959105, 0.65494480884760797, 0.65881064190079963, 0.65764047251757796,
    0.6800366756013122,  0.74674302916568025, 0.12691592364113954, 0.76412758462326891, 0.71837382856956467,
    0.69617986232969997, 0.78759422560633707, 0.82092678190365831, 0.77021101850220541,
  };
  for (int model = 0; model < VoidFractionModelCount; ++model)
    EXPECT_NEAR(
      VoidFraction(model, s.D, s.G, s.x, s.rho_L, s.rho_G, s.mu_L, s.mu_G, s.sigma, s.P_sat, s.P_crit, s.Void_facC),
      expected[model], 1e-13)
      << "model " << model;
}

TEST(FlowCorrelations, VoidFractionBranches)
{
  const TState s;
  auto alpha = [&](int model, double D, double G, double x, double P_sat) {
    return VoidFraction(model, D, G, x, s.rho_L, s.rho_G, s.mu_L, s.mu_G, s.sigma, P_sat, s.P_crit, s.Void_facC);
  };
  const double jG = s.x * s.G / s.rho_G;
  const double jL = (1.0 - s.x) * s.G / s.rho_L;
  const double Vgj0 = std::pow(s.sigma * 9.81 * (s.rho_L - s.rho_G) / (s.rho_L * s.rho_L), 0.25);
  auto driftFlux = [&](double C0, double Vgj, double G) {
    const double g = G / s.G;  // the fluxes scale with G
    return jG * g / (C0 * (jG + jL) * g + Vgj);
  };
  // Model 7: C0 1.54 up to G = 200, 1.1 above.
  EXPECT_NEAR(alpha(7, s.D, 200.0, s.x, s.P_sat), driftFlux(1.54, 1.18 * Vgj0, 200.0), 1e-14);
  EXPECT_NEAR(alpha(7, s.D, 200.1, s.x, s.P_sat), driftFlux(1.1, 1.18 * Vgj0, 200.1), 1e-14);
  // Model 11 at a reduced pressure of 0.6: the C0 depends on the diameter.
  const double P06 = 0.6 * s.P_crit;
  EXPECT_NEAR(alpha(11, 0.06, s.G, s.x, P06), driftFlux(1.0 - 0.3, 1.41 * Vgj0, s.G), 1e-14);
  EXPECT_NEAR(alpha(11, 0.05, s.G, s.x, P06), driftFlux(1.2 - 0.04, 1.41 * Vgj0, s.G), 1e-14);
  // Model 16: the drift velocity changes its form at 12.7 MPa.
  EXPECT_NEAR(alpha(16, 0.063, s.G, s.x, 12.7e6), driftFlux(1.0, 0.33 - 0.00133 * 12.7, s.G), 1e-14);
  EXPECT_NEAR(alpha(16, 0.063, s.G, s.x, 10e6), driftFlux(1.0, 0.65 - 0.385, s.G), 1e-14);
  // Model 23 with pure vapour: the slip fails to compute and the result is 1.
  EXPECT_DOUBLE_EQ(alpha(23, s.D, s.G, 1.0, s.P_sat), 1.0);
  // Model 25 limits the quality to 0.96.
  EXPECT_DOUBLE_EQ(alpha(25, s.D, s.G, 0.99, s.P_sat), alpha(25, s.D, s.G, 0.96, s.P_sat));
  EXPECT_NE(alpha(23, s.D, s.G, 0.99, s.P_sat), alpha(23, s.D, s.G, 0.96, s.P_sat));
  // Models outside 0..28 are Yashar's.
  for (int model : {-1, 29, 1000})
    EXPECT_EQ(alpha(model, s.D, s.G, s.x, s.P_sat), alpha(28, s.D, s.G, s.x, s.P_sat));
}

class StaticHead : public ::testing::Test
{
protected:
  TTwoPhaseStaticHead Head(double dz, double x, int Model = VoidFractionModel)
  {
    return TwoPhaseStaticHead(s.D, dz, s.G, x, s.rho_L, s.rho_G, s.mu_L, s.mu_G, s.sigma, s.P_sat, s.P_crit,
                              s.Void_facC, Model);
  }
  TState s;
};

TEST_F(StaticHead, FallingAndLevelSectionsAreHomogeneous)
{
  const double alphaH = 0.8548938884378986;
  const TTwoPhaseStaticHead level = Head(0.0, s.x);
  EXPECT_EQ(level.Head, 0.0);
  EXPECT_NEAR(level.VoidFraction, alphaH, 1e-14);
  EXPECT_NEAR(level.MixtureDensity, s.rho_G * alphaH + s.rho_L * (1.0 - alphaH), 1e-10);
  EXPECT_NEAR(Head(1.5, s.x).Head, 2998.1769837933439, 1e-9);
}

TEST_F(StaticHead, LiquidWithoutVapourFallsAtLiquidDensity)
{
  const TTwoPhaseStaticHead liquid = Head(2.0, 0.0);
  EXPECT_DOUBLE_EQ(liquid.Head, 2.0 * s.rho_L * 9.81);
  EXPECT_EQ(liquid.VoidFraction, 0.0);
  EXPECT_EQ(liquid.MixtureDensity, s.rho_L);
}

TEST_F(StaticHead, RisingSectionsUseTheChosenModel)
{
  // The shipped -1 and any index outside 0..28 mean Yashar's model.
  EXPECT_EQ(VoidFractionModel, -1);
  for (int model : {-1, 29, 1000}) {
    const TTwoPhaseStaticHead rising = Head(-2.0, s.x, model);
    EXPECT_NEAR(rising.Head, -5511.8402772017062, 1e-9) << model;
    EXPECT_NEAR(rising.VoidFraction, 0.77021101850220541, 1e-14);
  }
  EXPECT_NEAR(Head(-2.0, s.x).VoidFraction, 0.77021101850220541, 1e-14);
  EXPECT_NEAR(Head(-2.0, s.x, 1).VoidFraction, 0.71093075314109699, 1e-14);
}

TEST(FlowCorrelations, BendAngleLoss)
{
  struct Case
  {
    double RD, loss90, loss45;
  };
  // Hand calculations of both polynomials on each side of their switching points.
  const Case cases[] = {
    {0.4, 1.8151449518022653, 0.3},
    {0.7, 0.5001365430271334, 0.15000000009908479},
    {1.0, 0.2383, 0.10095399},
    {1.5, 0.18906335294973847, 0.095973385125},
    {2.0, 0.16424183680476134, 0.093007532},
    {5.0, 0.18488025913938655, 0.10499969},
    {12.0, 0.24548019484996297, 0.14},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(BendAngleLoss(ba90deg, c.RD), c.loss90, 1e-15) << c.RD;
    EXPECT_NEAR(BendAngleLoss(ba45deg, c.RD), c.loss45, 1e-15) << c.RD;
  }
}

TEST(FlowCorrelations, BendReynoldsFactorStaysWithinItsLimits)
{
  // Unclamped hand values 1.2039 (RD 1, Re 1e5) and 2.2688 (RD 2, Re 1e4).
  EXPECT_NEAR(BendReynoldsFactor(1.0, 1e5), 1.2039062058197434, 1e-13);
  EXPECT_NEAR(BendReynoldsFactor(2.0, 1e4), 2.2687729318265868, 1e-13);
  EXPECT_EQ(BendReynoldsFactor(1.0, 1e3), 2.6);   // 3.70 unclamped
  EXPECT_EQ(BendReynoldsFactor(1.0, 1e6), 1.0);   // 0.70 unclamped
  EXPECT_EQ(BendReynoldsFactor(10.0, 1e5), 1.0);  // -12.3 unclamped
  for (double RD = 0.5; RD <= 20.0; RD += 0.25)
    for (double Re = 100.0; Re <= 1e8; Re *= 1.7) {
      const double k = BendReynoldsFactor(RD, Re);
      EXPECT_GE(k, 1.0);
      EXPECT_LE(k, 2.6);
    }
}

TEST(FlowCorrelations, BendFrictionLoss)
{
  EXPECT_NEAR(BendFrictionLoss(1e4), 0.063619335174326275, 1e-15);
  EXPECT_NEAR(BendFrictionLoss(1e5), 0.010343862053643543, 1e-15);
  EXPECT_NEAR(BendFrictionLoss(1e6), 0.0041591772339591992, 1e-15);
}

}  // namespace

}  // namespace trellisor
