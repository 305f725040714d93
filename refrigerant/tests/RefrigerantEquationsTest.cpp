/*
 * Checks the search, phase and two-phase algorithms of TRefrigerantEquations on two backends: a
 * closed-form fluid whose answers can be worked out by hand, and the built-in carbon dioxide
 * equations. A backend supplies the Calc primitives and fills the critical data and limits in
 * LoadFluid; the tests call the public methods built on them. Many tests make a round trip: a
 * property is computed from a known state, and the search must lead back to that state within its
 * tolerance. A designation has to be set first, because an object without one answers NoValue. Two
 * short tests at the end cover the designation helpers.
 */
#include "refrigerant/RefrigerantEquations.h"
#include "refrigerant/RefrigDesignation.h"
#include "refrigerant/RefrigR744.h"

#include <gtest/gtest.h>

#include <cmath>

namespace trellisor {

namespace {

// A small analytic fluid: Clausius-Clapeyron saturation, ideal-gas vapour with a weak pressure term in
// the enthalpy, linear liquid. "R407C" gets a glide of 5 K (bubble 5 K below dew at one pressure).
class TFakeEquations : public TRefrigerantEquations
{
public:
  // R is a specific gas constant in J/(kg K), so a volume is R T / P: 350 K at 1 MPa gives 200 *
  // 350 / 1e6 = 0.07 m3/kg.
  static constexpr double Tc = 400, Pc = 4e6, Vc = 0.002, R = 200;
  // Counts evaluations of the bubble enthalpy, so that a test can tell a search that stopped at
  // its range test from one that went on to the root finder.
  int HBubTCalls = 0;

  void Fail() { FErr = true; }
  // Opens the protected search to the tests with a fixed step of 0.1 K; T and P receive the first
  // saturation state that can be computed from TStart upwards.
  bool LowestTemperature(double TStart, double& T, double& P)
  {
    return FindLowestSaturationTemperature(TStart, 0.1, T, P);
  }

protected:
  // Follows the designation through HasGlide, so one class serves as pure fluid and as blend. The
  // bubble functions shift by this amount in opposite directions: PBubT(275) is PDewT(280), and
  // TBubP of that pressure is 280 - 5 = 275 K again.
  double Glide() { return HasGlide() ? 5 : 0; }

  void LoadFluid() override
  {
    // Any designation but the empty one counts as valid, whether or not CalcRefrigerantNames lists
    // it; a test relies on this when it sets "R22".
    FInvalidRNum = FRNumber.empty();
    FPCK = Pc;
    FTCK = Tc;
    FVCK = Vc;
    FDCK = 1 / Vc;
    FTriplePoint = 150;
    FTMin = FTMin_dew = FTMin_liq = 200;
    FTMax = 600;
    // A virtual call: a derived backend that overrides CalcPDewT is asked here too. For this fluid
    // the result is 4e6 * exp(-5), about 26950 Pa.
    FPMin = CalcPDewT(200);
    FPMax = 2e7;
    FVMin = 0.0005;
    FVMax = 10;
    FMolarMass = 41.6;
  }
  std::vector<std::string> CalcRefrigerantNames() override { return {"R134a", "R407C"}; }
  std::string CalcReferenceStr() override { return "fake"; }

  double CalcPDewT(double T) override { return Pc * std::exp(5 * (1 - Tc / T)); }
  // Exact inverse of CalcPDewT: ln(P / Pc) = 5 (1 - Tc / T) solved for T. The two must be changed
  // together, or the glide and phase tests lose their reference.
  double CalcTDewP(double P) override { return Tc / (1 - std::log(P / Pc) / 5); }
  double CalcVDewT(double T) override { return R * T / PDewT(T); }
  double CalcVDewP(double P) override { return VDewT(TDewP(P)); }
  double CalcHDewT(double T) override { return HTP(T, PDewT(T)); }
  double CalcHDewP(double P) override { return HDewT(TDewP(P)); }
  double CalcSDewT(double T) override { return STP(T, PDewT(T)); }
  double CalcSDewP(double P) override { return SDewT(TDewP(P)); }
  double CalcTBubP(double P) override { return TDewP(P) - Glide(); }
  double CalcPBubT(double T) override { return PDewT(T + Glide()); }
  double CalcVBubT(double T) override { return 0.001 + 1e-6 * (T - 200); }
  double CalcVBubP(double P) override { return VBubT(TBubP(P)); }
  double CalcHBubT(double T) override
  {
    ++HBubTCalls;
    return 200000 + 1000 * (T - 273.15);
  }
  double CalcHBubP(double P) override { return HBubT(TBubP(P)); }
  double CalcSBubT(double T) override { return 1000 + 1000 * std::log(T / 273.15); }
  double CalcSBubP(double P) override { return SBubT(TBubP(P)); }
  // A straight line of its own, not derived from CalcPTV: at 400 K it gives 4 MPa, whereas the
  // ideal-gas law at Vc gives 200 * 400 / 0.002 = 40 MPa. Expected values on the critical isochore
  // must therefore come from this line.
  double CalcPvckT(double T) override { return Pc + 1e5 * (T - Tc); }
  double CalcHvckT(double T) override { return HTV(T, Vc); }
  double CalcSvckT(double T) override { return STV(T, Vc); }
  double CalcTPV(double P, double V) override { return P * V / R; }
  // Solves CalcHTP for T. With H = 460480 J/kg at 1 MPa: 273.15 + (460480 - 400000 + 1000) / 800 =
  // 350 K.
  double CalcTPH(double P, double H) override { return 273.15 + (H - 400000 + 0.001 * P) / 800; }
  // Solves CalcSTP for T, so its constants 1800, 800 and the 1e5 Pa reference have to match those
  // of that function.
  double CalcTPS(double P, double S) override { return 273.15 * std::exp((S - 1800 + R * std::log(P / 1e5)) / 800); }
  double CalcPTV(double T, double V) override { return R * T / V; }
  double CalcVTP(double T, double P, unsigned char) override { return R * T / P; }
  double CalcVTP(double T, double P) override { return R * T / P; }
  double CalcHTV(double T, double V) override { return HTP(T, PTV(T, V)); }
  double CalcHTP(double T, double P) override { return 400000 + 800 * (T - 273.15) - 0.001 * P; }
  double CalcSTV(double T, double V) override { return STP(T, PTV(T, V)); }
  double CalcSTP(double T, double P) override { return 1800 + 800 * std::log(T / 273.15) - R * std::log(P / 1e5); }
  void CalcTVSP(double S, double P, double& T, double& V) override
  {
    T = TPS(P, S);
    V = VTP(T, P);
  }
  void CalcTVHP(double H, double P, double& T, double& V) override
  {
    T = TPH(P, H);
    V = VTP(T, P);
  }

// Generates the overrides for properties this fluid does not model. FAKE_NONE(CpDewT, double)
// becomes a CalcCpDewT(double) that returns NoValue; the variable arguments carry the parameter
// types.
#define FAKE_NONE(Name, ...) \
  double Calc##Name(__VA_ARGS__) override { return NoValue; }
  FAKE_NONE(PTVLiq, double, double)
  FAKE_NONE(HTVLiq, double, double)
  FAKE_NONE(STVLiq, double, double)
  FAKE_NONE(CpLiqTV, double, double)
  FAKE_NONE(CvLiqTV, double, double)
  FAKE_NONE(SpeedOfSoundLiqTV, double, double)
  FAKE_NONE(MuLiqTV, double, double)
  FAKE_NONE(CondLiqTV, double, double)
  FAKE_NONE(SigmaLiqTV, double, double)
  FAKE_NONE(TPVLiq, double, double)
  FAKE_NONE(VTPLiq, double, double)
  FAKE_NONE(CpDewT, double)
  FAKE_NONE(CpGasTV, double, double)
  FAKE_NONE(CpGasTP, double, double)
  FAKE_NONE(CpLiqT, double)
  FAKE_NONE(CvDewT, double)
  FAKE_NONE(CvGasTV, double, double)
  FAKE_NONE(CvGasTP, double, double)
  FAKE_NONE(CvLiqT, double)
  FAKE_NONE(SpeedOfSoundTP, double, double)
  FAKE_NONE(SpeedOfSoundTV, double, double)
  FAKE_NONE(SpeedOfSoundDewT, double)
  FAKE_NONE(SpeedOfSoundLiqT, double)
  FAKE_NONE(IsentExpTV, double, double)
  FAKE_NONE(IsentExpTP, double, double)
  FAKE_NONE(SpecHeatRatioTV, double, double)
  FAKE_NONE(SpecHeatRatioTP, double, double)
  FAKE_NONE(MuDewT, double)
  FAKE_NONE(MuGasTV, double, double)
  FAKE_NONE(MuGasTP, double, double)
  FAKE_NONE(MuLiqT, double)
  FAKE_NONE(CondDewT, double)
  FAKE_NONE(CondGasTV, double, double)
  FAKE_NONE(CondGasTP, double, double)
  FAKE_NONE(CondLiqT, double)
  FAKE_NONE(SigmaLiqT, double)
#undef FAKE_NONE
  void CalcTVPSLiq(double, double, double& T, double& V) override { T = V = NoValue; }
  void CalcTVHPLiq(double, double, double& T, double& V) override { T = V = NoValue; }
  void CalcTVHSLiq(double, double, double& T, double& V) override { T = V = NoValue; }
};

// Both objects are of the same class, and only the designation set in SetUp separates them: Pure
// has equal dew and bubble temperatures, Blend has them 5 K apart.
class RefrigerantEquationsTest : public ::testing::Test
{
protected:
  TFakeEquations Pure, Blend;
  void SetUp() override
  {
    Pure.SetRNumber("R134a");
    Blend.SetRNumber("R407C");
  }
};

// Even TPXDB, which gets both end temperatures and could interpolate 275 K without any fluid data,
// has to answer NoValue while no refrigerant is set.
TEST(RefrigerantEquations, FreshObjectHasNoRefrigerant)
{
  TFakeEquations fresh;
  EXPECT_FALSE(fresh.ValidRNumber());
  EXPECT_EQ(fresh.RNumber(), "");
  EXPECT_EQ(fresh.RhoPH(1e6, 300000), NoValue);
  EXPECT_EQ(fresh.TPXDB(1e6, 0.5, 280, 270), NoValue);
}

// The order of the two reads is the test: the first returns the flag and resets it, so the second
// finds nothing.
TEST_F(RefrigerantEquationsTest, ReadingErrClearsIt)
{
  Pure.Fail();
  EXPECT_TRUE(Pure.Err());
  EXPECT_FALSE(Pure.Err());
}

TEST_F(RefrigerantEquationsTest, HasGlideFollowsTheDesignation)
{
  EXPECT_FALSE(Pure.HasGlide());
  EXPECT_TRUE(Blend.HasGlide());
}

// Equal dew and bubble temperatures make the quality (T - TBub) / (TDew - TBub) a division of zero
// by zero; the answer must be NoValue and not NaN.
TEST_F(RefrigerantEquationsTest, QualityOfAPureFluidFromTemperatureIsUndefined)
{
  EXPECT_EQ(Pure.XTPDB(280, 1e6, 280, 280), NoValue);
}

TEST_F(RefrigerantEquationsTest, QualityFromEnthalpyIsClampedExceptDuringPressureSearches)
{
  const double p = Pure.PDewT(280);
  const double hBub = Pure.HBubP(p), hDew = Pure.HDewP(p);
  EXPECT_DOUBLE_EQ(Pure.XPHDB(p, hBub, hDew, hBub), 0);
  EXPECT_DOUBLE_EQ(Pure.XPHDB(p, hDew, hDew, hBub), 1);
  EXPECT_DOUBLE_EQ(Pure.XPHDB(p, (hDew + hBub) / 2, hDew, hBub), 0.5);
  // Without the clamp this would be about 1.05, as the two enthalpies lie some 198000 J/kg apart
  // at 280 K.
  EXPECT_EQ(Pure.XPHDB(p, hDew + 10000, hDew, hBub), 1);
  EXPECT_EQ(Pure.XPHDB(p, hBub - 10000, hDew, hBub), 0);
}

TEST_F(RefrigerantEquationsTest, TwoPhaseInterpolationIsLinearAndUnlimited)
{
  // The dew value comes before the bubble value in the arguments: 200000 + 0.25 * (400000 -
  // 200000) = 250000. Quality 1.5 runs on along the same line to 500000, as the interpolation has
  // no clamp.
  EXPECT_DOUBLE_EQ(Pure.HPXDB(1e6, 0.25, 400000, 200000), 250000);
  EXPECT_DOUBLE_EQ(Pure.HPXDB(1e6, 1.5, 400000, 200000), 500000);
  EXPECT_DOUBLE_EQ(Blend.TPX(1e6, 0.5), Blend.TDewP(1e6) - 2.5);
}

TEST_F(RefrigerantEquationsTest, BubbleSearchOutsideTheLineRangeSkipsTheRootFinder)
{
  // Reset just before the call, so the count takes in only the next statement, including the
  // evaluation made for its own argument.
  Pure.HBubTCalls = 0;
  EXPECT_EQ(Pure.TBubH(Pure.HBubT(Pure.TMin() + 1)), NoValue);
  // Only the range test ran: the target and the two bounds.
  EXPECT_EQ(Pure.HBubTCalls, 2);
  EXPECT_NEAR(Pure.TBubH(200000 + 1000 * 20), 293.15, 1e-6);
}

// Each line of the fake fluid is monotonic over the saturation range, so a search has a single
// root and the temperature itself can be compared. The dew entropy, for instance, falls up to Tc
// because 800 / T stays below 200 * 2000 / T^2 for T under 500 K.
TEST_F(RefrigerantEquationsTest, OneVariableSearchesInvertTheirLine)
{
  EXPECT_NEAR(Pure.TBubV(Pure.VBubT(250)), 250, 1e-6);
  EXPECT_NEAR(Pure.TBubS(Pure.SBubT(300)), 300, 1e-5);
  EXPECT_NEAR(Pure.TDewH(Pure.HDewT(300)), 300, 1e-4);
  EXPECT_NEAR(Pure.TDewS(Pure.SDewT(320)), 320, 1e-4);
  // The argument order follows the method name: THV takes enthalpy then volume, TVS volume then
  // entropy, VTS temperature then entropy. Swapped doubles would compile without a warning.
  EXPECT_NEAR(Pure.THV(Pure.HTV(350, 0.05), 0.05), 350, 1e-4);
  EXPECT_NEAR(Pure.TVS(0.05, Pure.STV(350, 0.05)), 350, 1e-4);
  EXPECT_NEAR(Pure.VTS(350, Pure.STV(350, 0.05)), 0.05, 1e-6);
  // PHT: tolerance 0.01 J/kg on an enthalpy that falls by 0.001 J/kg per Pa.
  EXPECT_NEAR(Pure.PHT(Pure.HTP(350, 2e6), 350), 2e6, 20);
}

TEST_F(RefrigerantEquationsTest, PressureAtQualityOfAPureFluidIsTheDewPressure)
{
  // Compared for exact equality: without glide the quality has no influence, and the pressure has
  // to be the dew pressure itself and not an iterated approximation.
  for (double x : {0.0, 0.3, 1.0})
    EXPECT_EQ(Pure.PTX(280, x), Pure.PDewT(280));
}

TEST_F(RefrigerantEquationsTest, PressureAtQualityOfABlendLiesBetweenBubbleAndDewPressure)
{
  // At 280 K the dew pressure is about 4.69 bar and the bubble pressure, PDewT(285), about 5.32
  // bar. Half quality means a dew temperature of 282.5 K, hence about 5.00 bar.
  const double p = Blend.PTX(280, 0.5);
  ASSERT_TRUE(IsValueSet(p));
  EXPECT_NEAR(Blend.XTP(280, p), 0.5, 1e-4);
  EXPECT_GT(p, Blend.PDewT(280));
  EXPECT_LT(p, Blend.PBubT(280));
}

TEST_F(RefrigerantEquationsTest, PressureAndQualityFromTemperatureAndEnthalpy)
{
  // The state is built forwards from pressure and quality, and PXTH then has to recover both from
  // temperature and enthalpy alone. The dew temperature at 1 MPa is about 313.17 K, so quality 0.4
  // lies at 313.17 - 5 + 0.4 * 5 = 310.17 K.
  const double p0 = 1e6;
  const double h = Blend.HPX(p0, 0.4);
  const double t = Blend.TPX(p0, 0.4);
  double p, x;
  Blend.PXTH(t, h, p, x);
  EXPECT_NEAR(p, p0, 50);
  EXPECT_NEAR(x, 0.4, 1e-3);
  EXPECT_NEAR(Blend.XTH(t, h), 0.4, 1e-3);
}

TEST_F(RefrigerantEquationsTest, GlideConversions)
{
  // The conversions go through the pressure: dew at 280 K and bubble at 275 K belong to the same
  // one, and the middle temperature is halfway, 277.5 K.
  EXPECT_NEAR(Blend.TBubTDew(280), 275, 1e-9);
  EXPECT_NEAR(Blend.TDewTBub(275), 280, 1e-9);
  EXPECT_NEAR(Blend.TMiddleTDew(280), 277.5, 1e-9);
  EXPECT_NEAR(Blend.TMiddleP(1e6), Blend.TDewP(1e6) - 2.5, 1e-9);
  EXPECT_NEAR(Pure.TBubTDew(280), 280, 1e-9);
}

TEST_F(RefrigerantEquationsTest, PhaseTPAtTheBoundaries)
{
  const double p = 1e6;
  // Exactly at the critical pressure only the use of the supercritical rules is fixed; either side
  // of the critical isochore is accepted.
  const TRefrigPhase atCritical = Pure.PhaseTP(300, Pure.PCK());  // critical pressure: supercritical rules
  EXPECT_TRUE(atCritical == rpTransLiq || atCritical == rpTransGas);
  // On the fake's critical isochore T = TCK + (P - PCK) / 1e5: 410 K at PCK + 1 MPa.
  EXPECT_EQ(Pure.PhaseTP(409, Pure.PCK() + 1e6), rpTransLiq);
  EXPECT_EQ(Pure.PhaseTP(411, Pure.PCK() + 1e6), rpTransGas);
  // Points exactly on a saturation line belong to the single phase: the dew temperature is vapour
  // and the bubble temperature liquid. Two-phase starts strictly between them, as 1 K into the 5 K
  // glide shows.
  EXPECT_EQ(Pure.PhaseTP(Pure.TDewP(p), p), rpVapour);
  EXPECT_EQ(Blend.PhaseTP(Blend.TBubP(p), p), rpLiquid);
  EXPECT_EQ(Blend.PhaseTP(Blend.TBubP(p) + 1, p), rpTwoPhase);
  // 1e9 Pa lies above the FPMax of 2e7 Pa that LoadFluid sets.
  EXPECT_EQ(Pure.PhaseTP(300, 1e9), rpUnknown);
}

TEST_F(RefrigerantEquationsTest, PhasePVAndPhasePHDifferAtTheCriticalVolume)
{
  const double p = 5e6;
  // A volume equal to VCK counts as gas. The ideal-gas temperature of this state is 5e6 * 0.002 /
  // 200 = 50 K, far below the 410 K of the CalcPvckT line at 5 MPa, so the enthalpy test puts the
  // same state on the liquid side.
  EXPECT_EQ(Pure.PhasePV(p, Pure.VCK()), rpTransGas);
  // Enthalpy of the state with V = VCK at 5 MPa: T = P V / R.
  const double h = Pure.HTP(p * Pure.VCK() / TFakeEquations::R, p);
  EXPECT_EQ(Pure.PhasePH(p, h), rpTransLiq);
}

TEST_F(RefrigerantEquationsTest, EvaporatorMeanTemperatureWithoutGlideIsTheDewTemperature)
{
  double tMean = 0;
  EXPECT_TRUE(Pure.EvapTMeanPeHEvapIn(1e6, 250000, tMean));
  // Exact equality again: without glide the inlet enthalpy must not enter the result.
  EXPECT_EQ(tMean, Pure.TDewP(1e6));
}

TEST_F(RefrigerantEquationsTest, EvaporatorDewTemperatureInvertsTheMeanTemperature)
{
  // The inlet is a wet mixture of quality 0.2 at the dew pressure of 270 K. The mean temperature
  // computed from it is fed back with the same inlet enthalpy, so the second method must return
  // the 270 K.
  const double hIn = Blend.HPX(Blend.PDewT(270), 0.2);
  double tMean = 0, tDew = 0;
  Blend.EvapTMeanTDewHEvapIn(270, hIn, tMean);
  EXPECT_TRUE(Blend.EvapTDewTMeanHEvapIn(tMean, hIn, tDew));
  EXPECT_NEAR(tDew, 270, 1e-3);
}

TEST_F(RefrigerantEquationsTest, DensityByRegion)
{
  const double p = 1e6;
  // 1e6 / (200 * 350) = 14.29 kg/m3 for the vapour. The two-phase case below must use the
  // reciprocal of the interpolated volume, which differs from an interpolated density.
  EXPECT_NEAR(Pure.RhoPH(p, Pure.HTP(350, p)), p / (TFakeEquations::R * 350), 1e-9);
  const double hMid = Pure.HPX(p, 0.5);
  EXPECT_NEAR(Pure.RhoPH(p, hMid), 1 / Pure.VPX(p, 0.5), 1e-9);
}

TEST_F(RefrigerantEquationsTest, DensityOfAFailedVolumeIsNoValue)
{
  // Below the bubble enthalpy of TMin + 1 the bubble search fails: no volume, no density.
  EXPECT_EQ(Pure.RhoPH(1e5, -1e6), NoValue);
}

TEST_F(RefrigerantEquationsTest, TemperatureAndVolumeFromEnthalpyAndEntropy)
{
  double t, v;
  Pure.TVHS(Pure.HTV(350, 0.05), Pure.STV(350, 0.05), t, v);
  EXPECT_NEAR(t, 350, 0.01);
  EXPECT_NEAR(v, 0.05, 5e-5);
  // Both outputs hold the previous solution at this point, so the checks below also prove that a
  // failed search overwrites them with NoValue.
  Pure.TVHS(1e12, -1e12, t, v);  // no state has these: no convergence in 101 iterations
  EXPECT_EQ(t, NoValue);
  EXPECT_EQ(v, NoValue);
}

TEST_F(RefrigerantEquationsTest, SetRNumberEventsSeeOldAndNewDesignation)
{
  std::string before, after;
  Pure.SetRNumber(
    "R22", [&](TRefrigerantEquations*, const std::string& s) { before = s; },
    [&](TRefrigerantEquations*, const std::string& s) { after = s; });
  // The first callback runs while the old designation is reported, the second after the change.
  EXPECT_EQ(before, "R134a");
  EXPECT_EQ(after, "R22");
}

TEST_F(RefrigerantEquationsTest, LowestSaturationTemperatureSearchIsBoundedAtTheCriticalTemperature)
{
  double t, p;
  EXPECT_TRUE(Pure.LowestTemperature(250, t, p));
  // The start already has a dew pressure, so it is returned unchanged, without a step of 0.1 K.
  EXPECT_EQ(t, 250);
  EXPECT_EQ(p, Pure.PDewT(250));

  // A fluid whose every dew-pressure call fails: the search stops at TCK and reports failure.
  class TBroken : public TFakeEquations
  {
  public:
    int Calls = 0;

  protected:
    double CalcPDewT(double) override
    {
      ++Calls;
      return NoValue;
    }
  } broken;
  // Loads the critical temperature of 400 K, which is the upper end of the search.
  broken.SetRNumber("R134a");
  EXPECT_FALSE(broken.LowestTemperature(200, t, p));
  EXPECT_EQ(t, NoValue);
  EXPECT_EQ(p, NoValue);
  EXPECT_LE(broken.Calls, 2001);  // (400 - 200) / 0.1 steps plus the start
}

// The generic algorithms over real carbon dioxide: a minimal backend whose primitives are the built-in
// CO2 equations, with the limits a library backend records for them (lowest temperature half the critical
// temperature or the triple point + 5 K, 1100 K, 800 MPa).
class TCO2Equations : public TFakeEquations
{
protected:
  TRefrigR744 CO2;
  // The root selector handed to the CO2 equations wherever the caller gives none. Only the CalcVTP
  // overload with xLiqGas passes on the caller's choice.
  static constexpr std::uint8_t GasRoot = 1;

  void LoadFluid() override
  {
    // Has to come first: the assignments below replace the fake fluid's critical data and limits.
    // Fields not set again, such as the volume range and the molar mass, keep the fake values.
    TFakeEquations::LoadFluid();
    FPCK = CO2.PCK();
    FTCK = CO2.TCK();
    FVCK = CO2.VCK();
    FDCK = 1 / CO2.VCK();
    FTMin = CO2.TMIN() + 5;
    FPMin = CO2.PDewT(FTMin);
    FPMax = 8e8;
    FTMax = 1100;
  }
  double CalcPDewT(double T) override { return CO2.PDewT(T); }
  double CalcTDewP(double P) override { return CO2.TDewP(P); }
  double CalcVDewT(double T) override { return CO2.VDewT(T); }
  double CalcVDewP(double P) override { return CO2.VDewP(P); }
  double CalcHDewT(double T) override { return CO2.HDewT(T); }
  double CalcHDewP(double P) override { return CO2.HDewP(P); }
  double CalcSDewT(double T) override { return CO2.SDewT(T); }
  double CalcSDewP(double P) override { return CO2.SDewP(P); }
  double CalcTBubP(double P) override { return CO2.TBubP(P); }
  double CalcPBubT(double T) override { return CO2.PBubT(T); }
  double CalcVBubT(double T) override { return CO2.VBubT(T); }
  double CalcVBubP(double P) override { return CO2.VBubP(P); }
  double CalcHBubT(double T) override { return CO2.HBubT(T); }
  double CalcHBubP(double P) override { return CO2.HBubP(P); }
  double CalcSBubT(double T) override { return CO2.SBubT(T); }
  double CalcSBubP(double P) override { return CO2.SBubP(P); }
  double CalcPvckT(double T) override { return CO2.PTV(T, CO2.VCK(), GasRoot); }
  double CalcHvckT(double T) override { return CO2.HTV(T, CO2.VCK(), GasRoot); }
  double CalcSvckT(double T) override { return CO2.STV(T, CO2.VCK(), GasRoot); }
  // The fake fluid leaves this inverse of the critical isochore to the base class; here it is the
  // temperature at the critical volume, taken from the CO2 equations.
  double CalcTvckP(double P) override { return TPV(P, CO2.VCK()); }
  // TVP takes the volume before the pressure, the reverse of this function's own order.
  double CalcTPV(double P, double V) override { return CO2.TVP(V, P, GasRoot); }
  double CalcTPH(double P, double H) override
  {
    double t, v;
    // Enthalpy goes before pressure here, unlike in CalcTPH. The volume is found along with the
    // temperature and dropped.
    TVHP(H, P, t, v);
    return t;
  }
  double CalcTPS(double P, double S) override
  {
    double t, v;
    TVSP(S, P, t, v);
    return t;
  }
  double CalcPTV(double T, double V) override { return CO2.PTV(T, V, GasRoot); }
  double CalcVTP(double T, double P, unsigned char xLiqGas) override { return CO2.VTP(T, P, xLiqGas); }
  double CalcVTP(double T, double P) override { return CO2.VTP(T, P, GasRoot); }
  double CalcHTV(double T, double V) override { return CO2.HTV(T, V, GasRoot); }
  double CalcHTP(double T, double P) override { return CO2.HTP(T, P, GasRoot); }
  double CalcSTV(double T, double V) override { return CO2.STV(T, V, GasRoot); }
  double CalcSTP(double T, double P) override { return CO2.STP(T, P, GasRoot); }
  void CalcTVSP(double S, double P, double& T, double& V) override { CO2.TVSP(S, P, T, V, GasRoot); }
  void CalcTVHP(double H, double P, double& T, double& V) override { CO2.TVHP(H, P, T, V, GasRoot); }
};

class RefrigerantEquationsCO2Test : public ::testing::Test
{
protected:
  TCO2Equations CO2;
  // The object has no limits or critical data before this call; "R744" has no glide, so the
  // pure-fluid branches are the ones tested.
  void SetUp() override { CO2.SetRNumber("R744"); }
};

TEST_F(RefrigerantEquationsCO2Test, SaturationSearchesInvertTheLines)
{
  // The dew enthalpy of CO2 peaks near 265 K: below that the search finds the warmer temperature of the
  // same enthalpy.
  EXPECT_NEAR(CO2.HDewT(CO2.TDewH(CO2.HDewT(230))), CO2.HDewT(230), 1e-4);
  EXPECT_GT(CO2.TDewH(CO2.HDewT(230)), 265);
  // Both temperatures lie on the warm side of the enthalpy peak, where the search returns the
  // starting temperature itself.
  for (double t : {273.15, 290.0})
    EXPECT_NEAR(CO2.TDewH(CO2.HDewT(t)), t, 1e-4) << t;
  for (double t : {230.0, 250.0, 273.15, 290.0}) {
    EXPECT_NEAR(CO2.TDewS(CO2.SDewT(t)), t, 1e-4) << t;
    EXPECT_NEAR(CO2.TBubH(CO2.HBubT(t)), t, 1e-4) << t;
    EXPECT_NEAR(CO2.TBubS(CO2.SBubT(t)), t, 1e-4) << t;
    EXPECT_NEAR(CO2.TBubV(CO2.VBubT(t)), t, 1e-4) << t;
    // Tolerance 1e-5 m3/kg on the volume: about 0.01 K.
    EXPECT_NEAR(CO2.TDewV(CO2.VDewT(t)), t, 0.01) << t;
  }
}

TEST_F(RefrigerantEquationsCO2Test, SinglePhaseSearchesInvertTheStateFunctions)
{
  // Vapour and supercritical states.
  const double states[][2] = {{260, 1e6}, {300, 3e6}, {350, 1e7}, {320, 1.5e7}};
  for (const auto& s : states) {
    const double t = s[0], p = s[1];
    const double v = CO2.VTP(t, p);
    EXPECT_NEAR(CO2.THV(CO2.HTV(t, v), v), t, 1e-4) << t;
    EXPECT_NEAR(CO2.TVS(v, CO2.STV(t, v)), t, 1e-4) << t;
    // Compared as a ratio, since the volumes are small and an absolute tolerance would mean
    // something different at each state.
    EXPECT_NEAR(CO2.VTS(t, CO2.STV(t, v)) / v, 1, 1e-6) << t;
    // PHT: 0.01 J/kg on the enthalpy.
    EXPECT_NEAR(CO2.PHT(CO2.HTP(t, p), t) / p, 1, 1e-4) << t;
    EXPECT_NEAR(CO2.TPH(p, CO2.HTP(t, p)), t, 1e-6) << t;
  }
}

TEST_F(RefrigerantEquationsCO2Test, PureFluidQualityAndPressure)
{
  EXPECT_FALSE(CO2.HasGlide());
  const double p = CO2.PDewT(263.15);
  // Dew and bubble pressure coincide, so any quality gives the dew pressure. The quality can then
  // be recovered from the enthalpy but not from the temperature.
  EXPECT_EQ(CO2.PTX(263.15, 0.4), p);
  const double h = CO2.HPX(p, 0.4);
  EXPECT_NEAR(CO2.XPH(p, h), 0.4, 1e-12);
  EXPECT_EQ(CO2.XTP(263.15, p), NoValue);  // equal dew and bubble temperatures
}

TEST_F(RefrigerantEquationsCO2Test, DensityByRegion)
{
  EXPECT_NEAR(CO2.RhoPH(2e6, CO2.HTP(300, 2e6)), 1 / CO2.VTP(300, 2e6), 1e-9);
  EXPECT_NEAR(CO2.RhoPH(1e7, CO2.HTP(330, 1e7)), 1 / CO2.VTP(330, 1e7), 1e-9);
  const double p = CO2.PDewT(263.15);
  EXPECT_NEAR(CO2.RhoPH(p, CO2.HPX(p, 0.5)), 1 / CO2.VPX(p, 0.5), 1e-9);
  // Subcooled liquid takes the saturated density at its own enthalpy.
  const double h = CO2.HBubT(250);
  EXPECT_NEAR(CO2.RhoPH(p, h), 1 / CO2.VBubT(250), 1e-3);
}

TEST_F(RefrigerantEquationsCO2Test, PhaseOfKnownStates)
{
  EXPECT_EQ(CO2.PhaseTP(300, 2e6), rpVapour);
  EXPECT_EQ(CO2.PhaseTP(250, 5e6), rpLiquid);
  // Above the critical pressure the critical isochore divides gas from liquid; at 10 MPa it has to
  // pass between 290 K and 320 K.
  EXPECT_EQ(CO2.PhaseTP(320, 1e7), rpTransGas);
  EXPECT_EQ(CO2.PhaseTP(290, 1e7), rpTransLiq);
  const double p = CO2.PDewT(263.15);
  EXPECT_EQ(CO2.PhasePH(p, CO2.HPX(p, 0.5)), rpTwoPhase);
  EXPECT_EQ(CO2.PhasePH(p, CO2.HTP(300, p)), rpVapour);
  EXPECT_EQ(CO2.PhasePH(1e7, CO2.HTP(350, 1e7)), rpTransGas);
  EXPECT_EQ(CO2.PhaseTH(263.15, CO2.HPX(p, 0.5)), rpTwoPhase);
  EXPECT_EQ(CO2.PhaseTV(263.15, CO2.VPX(p, 0.5)), rpTwoPhase);
}

TEST_F(RefrigerantEquationsCO2Test, TemperatureAndVolumeFromEnthalpyAndEntropy)
{
  const double t = 320, v = CO2.VTP(320, 3e6);
  double tOut, vOut;
  // The pair of enthalpy and entropy comes from one vapour state at 320 K and 3 MPa, so a solution
  // exists and both unknowns can be checked.
  CO2.TVHS(CO2.HTV(t, v), CO2.STV(t, v), tOut, vOut);
  EXPECT_NEAR(tOut, t, 0.01);
  EXPECT_NEAR(vOut / v, 1, 1e-3);
}

TEST(RefrigDesignation, GlideFluids)
{
  struct Case
  {
    const char* Name;
    bool Glide;
  };
  // The near misses matter as much as the hits: "R4" and "R410" are too short for a blend with its
  // letter, the empty name must be handled, and "r729" shows that the test is case-sensitive.
  const Case cases[] = {{"R729", true}, {"R744", false}, {"R134a", false}, {"R1234yf", false}, {"R448A", true},
                        {"R4", false},  {"", false},     {"r729", false},  {"R410", false},    {"R407C", true}};
  for (const auto& c : cases)
    EXPECT_EQ(RefrigHasGlide(c.Name), c.Glide) << c.Name;
}

TEST(RefrigDesignation, FileNameIsTheDesignation)
{
  // The parentheses have to survive in both directions; replacing them would break the lookup of
  // such a fluid by its file name.
  EXPECT_EQ(RefrigNameToFileName("R1234ze(E)"), "R1234ze(E)");
  EXPECT_EQ(FileNameToRefrigName("R1234ze(E)"), "R1234ze(E)");
}

}  // namespace

}  // namespace trellisor
