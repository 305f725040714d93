/*
 * Checks how CalcDryIceAndVapour splits a CO2 flow into dry ice and vapour, with expected values
 * built from the sublimation-line fits HSublimationP and RhoSublimationP. Split gathers the six
 * results of one call into a struct, and the tests differ mainly in how far the enthalpy lies
 * below the line.
 */
#include "refrigerant/CO2DryIce.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

struct TSplit
{
  double DryIceMassFlow, VapourMassFlow, DryIceVolumeFlow, VapourVolumeFlow, DryIceMassPercent, DryIceVolumePercent;
};

TSplit Split(double P, double MassFlow, double H)
{
  TSplit s{};
  CalcDryIceAndVapour(s.DryIceMassFlow, s.VapourMassFlow, s.DryIceVolumeFlow, P, MassFlow, H, s.VapourVolumeFlow,
                      s.DryIceMassPercent, s.DryIceVolumePercent);
  return s;
}

TEST(CO2DryIce, SublimationLineAtOneBar)
{
  EXPECT_NEAR(HSublimationP(100000), 422509, 1);
  EXPECT_NEAR(RhoSublimationP(100000), 2.7636, 1e-4);
  // The pressure fit is the near inverse of the density fit.
  EXPECT_NEAR(PSublimationRho(RhoSublimationP(100000)) / 100000, 1, 0.01);
}

TEST(CO2DryIce, TenPercentDryIceAtOneBar)
{
  const double hs = HSublimationP(100000);
  // 59100 is a tenth of the 591000 that makes up a whole solid fraction, so 10 % of the flow of
  // 2.0 is ice: 0.2 solid and 1.8 vapour.
  const TSplit s = Split(100000, 2.0, hs - 59100);
  EXPECT_NEAR(s.DryIceMassPercent, 10, 1e-9);
  EXPECT_NEAR(s.DryIceMassFlow, 0.2, 1e-12);
  EXPECT_NEAR(s.VapourMassFlow, 1.8, 1e-12);
  EXPECT_NEAR(s.DryIceVolumeFlow, 0.2 / 1562, 1e-15);
  const double rhoVapour = RhoSublimationP(100000);
  EXPECT_NEAR(s.VapourVolumeFlow, 1.8 / rhoVapour, 1e-12);
  EXPECT_NEAR(s.DryIceVolumePercent, 100 * (0.2 / 1562) / (0.2 / 1562 + 1.8 / rhoVapour), 1e-9);
}

TEST(CO2DryIce, EnthalpyAtTheSublimationLineIsAllVapour)
{
  const double hs = HSublimationP(100000);
  const TSplit s = Split(100000, 2.0, hs);
  EXPECT_EQ(s.DryIceMassFlow, 0);
  EXPECT_EQ(s.DryIceVolumeFlow, 0);
  EXPECT_EQ(s.DryIceMassPercent, 0);
  EXPECT_EQ(s.DryIceVolumePercent, 0);
  EXPECT_EQ(s.VapourMassFlow, 2.0);
  EXPECT_NEAR(s.VapourVolumeFlow, 2.0 / RhoSublimationP(100000), 1e-12);
}

TEST(CO2DryIce, SolidFractionIsNotLimited)
{
  const double hs = HSublimationP(100000);
  const TSplit s = Split(100000, 1.0, hs - 2 * 591000);
  // Twice 591000 below the line gives 200 % ice, and the vapour is the remainder, 1 - 2 = -1.
  // Neither result is clamped.
  EXPECT_NEAR(s.DryIceMassPercent, 200, 1e-9);
  EXPECT_NEAR(s.VapourMassFlow, -1, 1e-12);
}

TEST(CO2DryIce, PolyHornerSumsThePowers)
{
  const double c[] = {1, -2, 3};
  EXPECT_DOUBLE_EQ(PolyHorner(2, c, 2), 1 - 4 + 12);
}

}  // namespace

}  // namespace trellisor
