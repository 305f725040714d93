#include "foundation/components/CommonTypes.h"
#include "refrigerant/RefrigR744.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trellisor {

namespace {

constexpr std::uint8_t Gas = 1;

class RefrigR744Test : public ::testing::Test
{
protected:
  TRefrigR744 CO2;
};

TEST_F(RefrigR744Test, VapourPressure)
{
  EXPECT_NEAR(CO2.PDewT(273.15), 3.4857e6, 100);
  EXPECT_NEAR(CO2.PDewT(216.58), 0.518e6, 500);
  EXPECT_EQ(CO2.PDewT(304.21), 7383400.0);
  EXPECT_EQ(CO2.PDewT(305), NoValue);
  EXPECT_EQ(CO2.PMin(), CO2.PDewT(216.58));
}

TEST_F(RefrigR744Test, SaturatedLiquidVolume)
{
  EXPECT_NEAR(CO2.VBubT(273.15) * 928.81, 1, 1e-7);
  EXPECT_DOUBLE_EQ(CO2.VBubT(304.21), 1 / 464.00009);
  // Above the critical temperature there is no saturated liquid.
  EXPECT_EQ(CO2.VBubT(304.22), NoValue);
  EXPECT_EQ(CO2.VBubT(320), NoValue);
}

TEST_F(RefrigR744Test, VapourPressureSlopeIsTheDerivativeAndZeroAtTheCriticalPoint)
{
  for (double t : {220.0, 250.0, 273.15, 300.0}) {
    const double numeric = (CO2.PDewT(t + 1e-3) - CO2.PDewT(t - 1e-3)) / 2e-3;
    EXPECT_NEAR(CO2.DPDewDT(t) / numeric, 1, 1e-6) << t;
  }
  EXPECT_EQ(CO2.DPDewDT(304.21 * 0.9999995), 0);
  EXPECT_EQ(CO2.DPDewDT(310), 0);
}

TEST_F(RefrigR744Test, SurfaceTensionEndsAtZeroBelowTheCriticalPoint)
{
  EXPECT_EQ(CO2.SigmaBubT(273.15), 0.00432960701);
  // The fit falls through zero near 30.6 degC; from there on the tension is zero, never negative.
  double zeroFrom = 0;
  for (double t = 290; t <= 320; t += 0.01) {
    const double sigma = CO2.SigmaBubT(t);
    ASSERT_GE(sigma, 0) << t;
    if (sigma == 0 && zeroFrom == 0)
      zeroFrom = t;
    if (zeroFrom > 0) {
      EXPECT_EQ(sigma, 0) << t;
    }
  }
  EXPECT_GT(zeroFrom, 302.5);
  EXPECT_LT(zeroFrom, 303.5);
  EXPECT_LT(CO2.SigmaBubT(zeroFrom - 0.01), 1e-6);
  EXPECT_EQ(CO2.SigmaBubT(304.21), 0);
  EXPECT_EQ(CO2.SigmaBubT(400), 0);  // the cubic turns positive again far above: still zero
}

TEST_F(RefrigR744Test, BuiltInReferenceStateIsIIR)
{
  EXPECT_NEAR(CO2.HBubT(273.15) / 200000, 1, 1e-6);
  EXPECT_NEAR(CO2.SBubT(273.15) / 1000, 1, 1e-6);
}

TEST_F(RefrigR744Test, ReferenceStates)
{
  THSReferenceInfo info;
  info.HSReference = hsIIR;
  CO2.SetHSReferenceInfo(info);
  EXPECT_NEAR(CO2.HBubT(273.15), 200000, 1e-6);
  EXPECT_NEAR(CO2.SBubT(273.15), 1000, 1e-9);

  info.HSReference = hsASHRAE;
  CO2.SetHSReferenceInfo(info);
  EXPECT_NEAR(CO2.HBubT(233.15), 0, 1e-6);
  EXPECT_NEAR(CO2.SBubT(233.15), 0, 1e-9);

  info = {hsSatLiq, 1234, 5, 260, 0};
  CO2.SetHSReferenceInfo(info);
  EXPECT_NEAR(CO2.HBubT(260), 1234, 1e-6);
  EXPECT_NEAR(CO2.SBubT(260), 5, 1e-9);

  info = {hsTP, 500000, 2000, 320, 2e6};
  CO2.SetHSReferenceInfo(info);
  EXPECT_NEAR(CO2.HTP(320, 2e6, Gas), 500000, 1e-6);
  EXPECT_NEAR(CO2.STP(320, 2e6, Gas), 2000, 1e-9);

  info.HSReference = hsDefault;
  CO2.SetHSReferenceInfo(info);
  EXPECT_EQ(CO2.H0(), 0);
  EXPECT_EQ(CO2.S0(), 0);
}

TEST_F(RefrigR744Test, ReferenceStateAboveTheCriticalPointLeavesNoOffset)
{
  CO2.SetHSReferenceInfo({hsSatLiq, 1234, 5, 310, 0});
  EXPECT_EQ(CO2.H0(), 0);
  EXPECT_EQ(CO2.S0(), 0);
}

// Saturation at 0 degC against the public reference values (a Helmholtz-energy equation of state).
TEST_F(RefrigR744Test, SaturationAgreesWithPublicReferenceData)
{
  std::ifstream in(std::string(SHARED_REFERENCE_DIR) + "saturation-checks.tsv");
  ASSERT_TRUE(in) << "missing shared reference data";
  std::string line;
  bool found = false;
  while (std::getline(in, line)) {
    if (line.rfind("R744\t", 0) != 0)
      continue;
    std::istringstream fields(line.substr(5));
    double t, pBub, pDew, rhoLiq, rhoVap, hLiq, hVap, sLiq, sVap;
    fields >> t >> pBub >> pDew >> rhoLiq >> rhoVap >> hLiq >> hVap >> sLiq >> sVap;
    EXPECT_NEAR(CO2.PDewT(t) / pDew, 1, 1e-3);
    EXPECT_NEAR(1 / CO2.VBubT(t) / rhoLiq, 1, 5e-3);
    EXPECT_NEAR(1 / CO2.VDewT(t) / rhoVap, 1, 5e-3);
    EXPECT_NEAR(CO2.HDewT(t) / hVap, 1, 1e-3);
    EXPECT_NEAR(CO2.SDewT(t) / sVap, 1, 1e-3);
    found = true;
  }
  EXPECT_TRUE(found);
}

struct TStateCase
{
  const char* Region;
  double T;
  double P;
};

const TStateCase StateCases[] = {
  {"vapour", 250, 1e6},          {"vapour", 273.15, 2e6},     {"vapour", 400, 2e6},
  {"vapour", 220, 4e5},          {"liquid", 230, 3e6},        {"liquid", 260, 5e6},
  {"liquid", 280, 6e6},          {"liquid", 290, 1.5e7},      {"supercritical", 310, 8e6},
  {"supercritical", 320, 1.5e7}, {"supercritical", 350, 1e7}, {"supercritical", 305, 7.5e6},
};

TEST_F(RefrigR744Test, FlashFromPressureAndEnthalpyGivesBackTheTemperature)
{
  for (const auto& c : StateCases) {
    const double h = CO2.HTP(c.T, c.P, Gas);
    double t, v;
    CO2.TVHP(h, c.P, t, v, Gas);
    EXPECT_NEAR(t, c.T, 1e-6) << c.Region << " " << c.T << " K " << c.P << " Pa";
    EXPECT_NEAR(CO2.PTV(t, v, Gas) / c.P, 1, 1e-9) << c.Region;
  }
}

TEST_F(RefrigR744Test, FlashFromPressureAndEntropyGivesBackTheTemperature)
{
  for (const auto& c : StateCases) {
    const double s = CO2.STP(c.T, c.P, Gas);
    double t, v;
    CO2.TVSP(s, c.P, t, v, Gas);
    EXPECT_NEAR(t, c.T, 1e-6) << c.Region << " " << c.T << " K " << c.P << " Pa";
  }
}

// Compressed liquid from the triple line up to 200 bar, above and below the critical pressure, flashed as
// the property backend does (gas root requested, no guesses). Among these, (242.2 K, 99.9 bar) and
// (220 K, 20.4 bar) defeat the gas start of TVHP, and (243 K, 43.9 bar) and (263.8 K, 37.9 bar) lead
// TVSP from the gas start to an entropy match near 5300 K, far above TMax.
TEST_F(RefrigR744Test, FlashesInvertTheCompressedLiquid)
{
  std::vector<std::array<double, 2>> states = {
    {242.2, 9.98942e6}, {220, 2.03948e6}, {243, 4.39069e6}, {263.8, 3.79284e6}, {220.9, 7.50957e6}};
  for (double t = 217; t < 300; t += 2.6)
    for (double p = 1e6; p < 2e7; p *= 1.1)
      if (p > 1.01 * CO2.PDewT(t))
        states.push_back({t, p});
  for (const auto& [t, p] : states) {
    const double h = CO2.HTP(t, p, 0);
    const double s = CO2.STP(t, p, 0);
    double tH, vH, tS, vS;
    CO2.TVHP(h, p, tH, vH, Gas);
    CO2.TVSP(s, p, tS, vS, Gas);
    EXPECT_NEAR(tH, t, 1e-6) << t << " K " << p << " Pa";
    EXPECT_NEAR(tS, t, 1e-6) << t << " K " << p << " Pa";
  }
}

TEST_F(RefrigR744Test, AshraeReferenceNeedsACriticalPointAboveMinus40)
{
  class TColdFluid : public TRefrigR744
  {
  public:
    TColdFluid() { FTCK = 230; }
  } cold;
  cold.SetHSReferenceInfo({hsASHRAE, 0, 0, 0, 0});
  EXPECT_EQ(cold.H0(), 0);
  EXPECT_EQ(cold.S0(), 0);
}

TEST_F(RefrigR744Test, OneVariableSearchesOfTheEquationOfState)
{
  for (const auto& c : StateCases) {
    const double v = CO2.VTP(c.T, c.P, Gas);
    EXPECT_NEAR(CO2.TVP(v, c.P, Gas), c.T, 0.01) << c.Region << " " << c.T;
    EXPECT_NEAR(CO2.THV(CO2.HTV(c.T, v, Gas), v, Gas), c.T, 0.01) << c.Region << " " << c.T;
    EXPECT_NEAR(CO2.TSV(CO2.STV(c.T, v, Gas), v, Gas), c.T, 0.01) << c.Region << " " << c.T;
    const std::uint8_t root = std::string(c.Region) == "liquid" ? 0 : Gas;
    EXPECT_NEAR(CO2.VTS(c.T, CO2.STV(c.T, v, Gas), root) / v, 1, 1e-3) << c.Region << " " << c.T;
    // Enthalpy along an isotherm jumps at saturation and turns up again at very high pressure: PHT finds
    // the state from a start on its side, and never answers with a pressure at or below zero.
    const double h = CO2.HTP(c.T, c.P, Gas);
    if (c.T != 305) {
      EXPECT_NEAR(CO2.PHT(h, c.T, Gas, 0.9 * c.P) / c.P, 1, 1e-3) << c.Region << " " << c.T;
    }
    const double p = CO2.PHT(h, c.T, Gas);
    EXPECT_TRUE(p == NoValue || p > 0) << c.Region << " " << c.T;
  }
}

TEST_F(RefrigR744Test, VolumeRootsOfTheIsotherm)
{
  // Dense supercritical state: the search starts at half the critical volume and finds the liquid-like root.
  const double v = CO2.VTP(310, 1e7, Gas);
  EXPECT_LT(v, CO2.VCK());
  EXPECT_NEAR(CO2.PTV(310, v, Gas) / 1e7, 1, 1e-10);
  // Gas root below saturation is close to the ideal gas at low pressure.
  const double vGas = CO2.VTP(300, 1e5, Gas);
  EXPECT_NEAR(vGas / (8314.3 / 44.01 * 300 / 1e5), 1, 0.01);
  // Liquid root.
  const double vLiq = CO2.VTP(260, 5e6, 0);
  EXPECT_NEAR(CO2.PTV(260, vLiq, Gas) / 5e6, 1, 1e-10);
  EXPECT_LT(vLiq, CO2.VBubT(260));
}

// Above the vapour pressure the isotherm also has a metastable vapour root; the state is the liquid, whichever
// root the caller asks for (the property backend always asks for the gas root).
TEST_F(RefrigR744Test, GasRootOfACompressedLiquidIsTheLiquid)
{
  // Liquid CO2 at 250 K and 30 bar: about 148 kJ/kg on the IIR scale (saturated liquid at 250 K: 147.6).
  EXPECT_NEAR(CO2.HTP(250, 3e6, Gas), 148e3, 2e3);
  for (double t = 218; t < 304; t += 1.7)
    for (double p = 1.003 * CO2.PDewT(t); p < 2e7; p *= 1.07) {
      const double v = CO2.VTP(t, p, Gas);
      EXPECT_LT(v, CO2.VCK()) << t << " K " << p << " Pa";
      EXPECT_NEAR(v / CO2.VTP(t, p, 0), 1, 1e-6) << t << " K " << p << " Pa";
    }
  // The dew states keep their vapour root.
  for (double p = 6e5; p < 7.3e6; p *= 1.1)
    EXPECT_GT(CO2.VDewP(p), CO2.VCK()) << p;
}

TEST_F(RefrigR744Test, LiquidRootAboveTheCriticalTemperatureNeedsLiquidEquations)
{
  class TGasOnly : public TRefrigR744
  {
  public:
    TGasOnly() { FSupportLiq = false; }
  } gasOnly;
  EXPECT_EQ(gasOnly.VLiqTP(310, 1e7), NoValue);
  EXPECT_NE(CO2.VLiqTP(310, 1e7), NoValue);
}

TEST_F(RefrigR744Test, ClapeyronRelationOnTheSaturationLines)
{
  for (double t : {220.0, 240.0, 260.0, 273.15, 290.0, 300.0}) {
    const double latent = CO2.HDewT(t) - CO2.HBubT(t);
    const double clapeyron = t * CO2.DPDewDT(t) * (CO2.VDewT(t) - CO2.VBubT(t));
    EXPECT_NEAR(latent / clapeyron, 1, 1e-9) << t;
    EXPECT_NEAR((CO2.SDewT(t) - CO2.SBubT(t)) * t / latent, 1, 1e-9) << t;
    // The equation of state's own liquid at the vapour pressure: its enthalpy differs from the
    // Clapeyron bubble enthalpy by less than 0.1 % of the latent heat (0.25 % close to the critical point).
    const double vLiq = CO2.VLiqTP(t, CO2.PDewT(t));
    EXPECT_NEAR((CO2.HDewT(t) - CO2.HTV(t, vLiq, Gas)) / latent, 1, t < 295 ? 1e-3 : 2.5e-3) << t;
  }
}

TEST_F(RefrigR744Test, SaturationSearchesInvertTheLines)
{
  // The dew-volume bisection holds up to about 290 K: closer to the critical point the isochore crosses
  // the vapour-pressure curve a second time inside the two-phase region.
  for (double t : {225.0, 250.0, 273.15, 290.0}) {
    EXPECT_NEAR(CO2.TDewP(CO2.PDewT(t)), t, 1e-3) << t;
    EXPECT_NEAR(CO2.TDewV(CO2.VDewT(t)), t, 0.01) << t;
    EXPECT_NEAR(CO2.TBubH(CO2.HBubT(t)), t, 0.05) << t;
    EXPECT_NEAR(CO2.TBubV(CO2.VBubT(t)), t, 0.01) << t;
    double tDew, p, v;
    CO2.TPVDewS(CO2.SDewT(t), tDew, p, v);
    EXPECT_NEAR(tDew, t, 0.05) << t;
  }
}

// Just below the critical pressure the saturation temperature lies within 0.05 K of TCK, where the
// forward slope point has no vapour pressure; the search must still meet its own test (|f / P| < 0.001).
TEST_F(RefrigR744Test, SaturationTemperatureUpToTheCriticalPressure)
{
  for (double p = 7.0e6; p <= 7383400; p += 2000) {
    const double t = CO2.TDewP(p);
    ASSERT_NE(t, NoValue) << p;
    EXPECT_LE(t, 304.21) << p;
    EXPECT_NEAR(CO2.PDewT(t) / p, 1, 1e-3) << p;
  }
  EXPECT_NEAR(CO2.TBubP(7.3e6), CO2.TDewP(7.3e6), 0);
  EXPECT_NE(CO2.HBubP(7.3e6), NoValue);
}

TEST_F(RefrigR744Test, TwoPhaseStatesByQuality)
{
  const double p = CO2.PDewT(263.15);
  const double h = CO2.HPX(p, 0.3);
  double t, x;
  CO2.TXPH(p, h, t, x);
  EXPECT_NEAR(t, 263.15, 1e-3);
  EXPECT_NEAR(x, 0.3, 1e-4);
  double pSat;
  CO2.PXTH(263.15, h, pSat, x);
  EXPECT_EQ(pSat, p);
  EXPECT_NEAR(x, 0.3, 1e-4);
  EXPECT_EQ(CO2.XTP(263.15, p), NoValue);
}

TEST_F(RefrigR744Test, CaloricPropertiesOfTheDiluteGas)
{
  // At 300 K and 1 bar CO2 is nearly ideal: cp about 850 J/(kg K), speed of sound about 270 m/s.
  EXPECT_NEAR(CO2.CpGasTP(300, 1e5), 853, 15);
  const double v = CO2.VTP(300, 1e5, Gas);
  EXPECT_NEAR(CO2.SoundVelocityTVP(300, v, 1e5), 269, 5);
  EXPECT_NEAR(CO2.IsentExpTV(300, v), 1.29, 0.02);
}

TEST_F(RefrigR744Test, SaturatedLiquidTransport)
{
  // At 0 degC the conductivity polynomial is its constant term.
  EXPECT_DOUBLE_EQ(CO2.CondBubT(273.15), 0.10882225995023136);
  // At -10 degC (x = 0) the Chebyshev series is c0 - c2 + c4 - ...
  const double c[] = {0.00013149731388690497, 7.381497660378406e-06,   -4.990974078428995e-07,  -2.1257186192631262e-07,
                      -6.472410039864584e-08, -2.3658233794111616e-08, -1.1694177337120927e-08, -1.0654875098786119e-08,
                      -9.861644898186124e-09, -8.344510572792278e-09,  -7.826925537789424e-10};
  double alternating = 0;
  for (int k = 0; k < 11; ++k)
    alternating += (k % 2 == 0 ? 1 : -1) * c[k];
  EXPECT_NEAR(CO2.MuBubT(263.15), alternating, 1e-18);
  // Literature: about 1.0e-4 Pa s at 0 degC.
  EXPECT_NEAR(CO2.MuBubT(273.15), 1.0e-4, 0.06e-4);
}

// The vapour fits against the reference grid: viscosity within 2 % everywhere, conductivity within 2 %
// except in the near-critical corner (25 ... 33 degC, 64 ... 70 bar), where its critical enhancement rises
// faster than a degree-10 series can follow.
TEST_F(RefrigR744Test, VapourTransportFitsReproduceTheReferenceGrid)
{
  std::ifstream in(std::string(SHARED_REFERENCE_DIR) + "co2-vapour-transport.tsv");
  ASSERT_TRUE(in) << "missing shared reference data";
  std::string line;
  int points = 0;
  double worstMu = 0, worstCondOutside = 0, worstCondCorner = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#' || line.rfind("t_C", 0) == 0)
      continue;
    std::istringstream fields(line);
    double tC, pBar, mu, cond;
    fields >> tC >> pBar >> mu >> cond;
    const double t = tC + 273.15, p = pBar * 1e5;
    worstMu = std::max(worstMu, std::fabs(CO2.MuGasTP(t, p) / mu - 1));
    const double condDeviation = std::fabs(CO2.CondGasTP(t, p) / cond - 1);
    const bool corner = tC >= 25 && tC <= 33 && pBar >= 64;
    (corner ? worstCondCorner : worstCondOutside) =
      std::max(corner ? worstCondCorner : worstCondOutside, condDeviation);
    ++points;
  }
  EXPECT_GT(points, 2800);
  EXPECT_LT(worstMu, 0.02);
  EXPECT_LT(worstCondOutside, 0.02);
  EXPECT_LT(worstCondCorner, 0.105);
}

// Beyond their data the series diverge: the fits answer no value there rather than a wrong one (the
// edge value was 12-24 % low in viscosity and 20-37 % low in conductivity at gas-cooler states).
TEST_F(RefrigR744Test, TransportOutsideTheFitRangeAnswersNoValue)
{
  const double tEdge = 273.15 + 19.165 + 68.525;
  EXPECT_TRUE(IsValueSet(CO2.MuGasTP(tEdge - 0.01, 5e6)));
  EXPECT_FALSE(IsValueSet(CO2.MuGasTP(tEdge + 0.1, 5e6)));
  EXPECT_FALSE(IsValueSet(CO2.MuGasTP(500, 5e6)));
  EXPECT_FALSE(IsValueSet(CO2.CondGasTP(300, 1e5)));
  EXPECT_FALSE(IsValueSet(CO2.CondGasTP(320, 9e6)));
  EXPECT_FALSE(IsValueSet(CO2.MuGasTP(350, 1e7)));
  EXPECT_TRUE(IsValueSet(CO2.CondGasTP(300, 7e6)));
  EXPECT_NEAR(CO2.MuGasTP(300, 5e6), 1.67e-5, 0.02 * 1.67e-5);
  // The saturated liquid from -50 to 30 degC.
  EXPECT_TRUE(IsValueSet(CO2.MuBubT(223.15)) && IsValueSet(CO2.CondBubT(303.15)));
  EXPECT_FALSE(IsValueSet(CO2.MuBubT(218.15)));
  EXPECT_FALSE(IsValueSet(CO2.CondBubT(218.15)));
  EXPECT_FALSE(IsValueSet(CO2.MuBubT(303.65)));
  EXPECT_FALSE(IsValueSet(CO2.CondBubT(303.65)));
}

TEST_F(RefrigR744Test, Identity)
{
  EXPECT_EQ(CO2.RNumber(), "R744");
  EXPECT_EQ(CO2.FullName(), "R744, CO2, Carbon dioxide");
  EXPECT_EQ(CO2.InternalNumber(), 11);
  EXPECT_TRUE(CO2.Category().Contains(TCategories::Natural));
  EXPECT_FALSE(CO2.Category().Contains(TCategories::Synthetic));
  EXPECT_TRUE(CO2.SupportLiq());
  EXPECT_EQ(CO2.Concentrations()[1], 1);
  EXPECT_EQ(CO2.MaxIter(), 100);
}

}  // namespace

}  // namespace trellisor
