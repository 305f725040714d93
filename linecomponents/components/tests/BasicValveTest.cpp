#include "linecomponents/components/BasicValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// The factors and states opened up for the tests.
class TProbeValve : public TBasicValve
{
public:
  using TBasicValve::Calc;
  using TBasicValve::CalcTwoPhaseCorrection;
  using TBasicValve::ExpansionFactorIsentropic;
  using TBasicValve::OpeningDegreeFromRatio;
  using TBasicValve::ValveCalc;
};

// A liquid valve: FL 0.9, P_sat 5 bar, P_crit 50 bar.
std::unique_ptr<TProbeValve> LiquidValve(double Kv)
{
  auto valve = std::make_unique<TProbeValve>();
  valve->SetKv_100(Kv);
  valve->SetP_sat(5);
  valve->SetP_crit(50);
  valve->SetSpecHeatRatio(1.3);
  return valve;
}

std::vector<int> Codes(const TWarnList& AList)
{
  std::vector<int> codes;
  for (const TWarnErrorValue& entry : AList)
    codes.push_back(entry.Code);
  return codes;
}

TEST(BasicValve, NewValve)
{
  TBasicValve valve;
  EXPECT_EQ(valve.ClassName(), "TBasicValve");
  EXPECT_DOUBLE_EQ(valve.LiqPresRecoveryFac(), 0.9);
  EXPECT_DOUBLE_EQ(valve.DiffPresRatioFac(), 0.65);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);
  EXPECT_TRUE(valve.CheckPartlyOpen());
  EXPECT_EQ(valve.NetExpansionFactorType(), nftEN60534);
  EXPECT_DOUBLE_EQ(valve.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(valve.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(valve.MaxWorkingPressureGauge(), 1000);
  EXPECT_DOUBLE_EQ(valve.Kv_100(), 0);
  EXPECT_EQ(valve.ValveState(), vsOpen);
  // Non-positive factors give the defaults.
  valve.SetLiqPresRecoveryFac(0);
  valve.SetDiffPresRatioFac(-1);
  EXPECT_DOUBLE_EQ(valve.LiqPresRecoveryFac(), 0.9);
  EXPECT_DOUBLE_EQ(valve.DiffPresRatioFac(), 0.65);
  valve.SetD_valve(12);
  EXPECT_DOUBLE_EQ(valve.ID_1(), 12);
  EXPECT_DOUBLE_EQ(valve.ID_2(), 12);
}

TEST(BasicValve, LiquidChokeExample)
{
  auto valve = LiquidValve(1);
  const double flow = valve->MassFlow(ffIncompressible, 1, 1000, 10, 4);
  // FF = 0.96 - 0.28 sqrt(0.1); choke ratio 0.81 (1 - FF 5/10); the flow at that pressure drop.
  const double ff = 0.96 - 0.28 * std::sqrt(0.1);
  const double ratio = 0.81 * (1 - ff * 0.5);
  EXPECT_NEAR(valve->DPr_choked(), ratio, 1e-12);
  EXPECT_NEAR(valve->P_2_choked(), 5.429398, 1e-6);
  EXPECT_NEAR(flow, 2136.357, 1e-3);
  EXPECT_NEAR(flow, 31.6 * std::sqrt(1000 * ratio * 10), 1e-9);
  EXPECT_DOUBLE_EQ(valve->NetExpansionFactor(), 1);
  EXPECT_TRUE(valve->Choked());
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{ChokedWarning});
  EXPECT_NEAR(valve->mDot_choked(), flow, 1e-9);

  // With a fixed pressure drop the choke is warning 17.
  valve->SetFixedDP(true);
  valve->MassFlow(ffIncompressible, 1, 1000, 10, 4);
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{FixedDPChokedWarning});
}

TEST(BasicValve, GasExpansionFactors)
{
  TProbeValve valve;
  valve.SetKv_100(2);
  valve.SetSpecHeatRatio(1.4);
  valve.MassFlow(ffCompressible, 2, 30, 10, 6.75);
  EXPECT_NEAR(valve.DPr_choked(), 0.65, 1e-15);
  EXPECT_NEAR(valve.NetExpansionFactor(), 1 - 0.325 / 1.95, 1e-12);
  EXPECT_FALSE(valve.Choked());
  const double chokedFlow = valve.MassFlow(ffCompressible, 2, 30, 10, 3);
  EXPECT_NEAR(valve.NetExpansionFactor(), 2.0 / 3.0, 1e-15);
  EXPECT_NEAR(chokedFlow, 31.6 * 2 * 2.0 / 3.0 * std::sqrt(30 * 6.5), 1e-9);
  EXPECT_TRUE(valve.Choked());

  valve.SetNetExpansionFactorType(nftIsothermal);
  valve.MassFlow(ffCompressible, 2, 30, 10, 5);
  EXPECT_NEAR(valve.DPr_choked(), 1 - std::exp(-0.5), 1e-15);
  EXPECT_NEAR(valve.DPr_choked(), 0.3935, 1e-4);
  EXPECT_DOUBLE_EQ(valve.NetExpansionFactor(), 0.6837);
  valve.MassFlow(ffCompressible, 2, 30, 10, 8);
  EXPECT_NEAR(valve.NetExpansionFactor(), 0.8 * std::sqrt(std::log(1 / 0.8) / 0.2), 1e-12);

  valve.SetNetExpansionFactorType(nftNorvelt);
  valve.MassFlow(ffCompressible, 2, 30, 10, 8);
  EXPECT_NEAR(valve.NetExpansionFactor(), 1 / (1 + 1.23 * 0.04), 1e-12);

  valve.SetNetExpansionFactorType(nftNone);
  valve.MassFlow(ffCompressible, 2, 30, 10, 1);
  EXPECT_DOUBLE_EQ(valve.NetExpansionFactor(), 1);
  EXPECT_DOUBLE_EQ(valve.P_2_choked(), 0);
  EXPECT_FALSE(valve.Choked());
  EXPECT_EQ(valve.WarnValue().Count(), 0);
}

TEST(BasicValve, IsentropicFactorMeetsItsChokedValueAtTheCriticalRatio)
{
  TProbeValve valve;
  for (double k : {1.1, 1.3, 1.4, 1.65}) {
    valve.SetSpecHeatRatio(k);
    const double critical = std::pow(2 / (k + 1), k / (k - 1));
    valve.ValveCalc().FLocalChoked = false;
    const double free = valve.ExpansionFactorIsentropic(10, 10 * critical);
    valve.ValveCalc().FLocalChoked = true;
    EXPECT_NEAR(valve.ExpansionFactorIsentropic(10, 10 * critical), free, 1e-12) << k;
  }
  // Little expansion, almost no correction.
  valve.ValveCalc().FLocalChoked = false;
  EXPECT_NEAR(valve.ExpansionFactorIsentropic(10, 9.999), 1, 1e-4);
}

TEST(BasicValve, WetReturnCorrectionIsContinuousAtFiveCircuits)
{
  TProbeValve valve;
  valve.MassFlow(ffTwoPhaseWet, 0, 500, 10, 9);  // sets the flow model and the inlet density
  valve.SetRho_G(500);
  valve.Setn_circ(5);
  const double atFive = valve.CalcTwoPhaseCorrection(10);
  // F2ph = n / sqrt(b) with equal densities; b = 9^0.631 = 4.0006 at five circuits.
  EXPECT_NEAR(25 / (atFive * atFive), 4.0006, 5e-5);
  EXPECT_NEAR(25 / (atFive * atFive), std::pow(9.0, 0.631), 1e-12);
  valve.Setn_circ(5.0001);
  EXPECT_NEAR(valve.CalcTwoPhaseCorrection(10), atFive, 1e-4);
  valve.SetRho_G(125);
  EXPECT_NEAR(valve.CalcTwoPhaseCorrection(10), atFive * 0.5, 1e-4);
  // Other flow models are not corrected.
  valve.MassFlow(ffTwoPhaseHomogeneous, 0, 500, 10, 9);
  EXPECT_DOUBLE_EQ(valve.CalcTwoPhaseCorrection(10), 1);
}

struct TRoundTripCase
{
  TFluidFlow Flow;
  TNetExpansionFactorType Method;
};

class RoundTripTest : public ::testing::TestWithParam<TRoundTripCase>
{
};

TEST_P(RoundTripTest, OutletPressureInletPressureAndKvInvertTheFlow)
{
  const TRoundTripCase& c = GetParam();
  const bool liquid = c.Flow == ffIncompressible || c.Flow == ffTwoPhaseHomogeneous;
  const double rho = liquid ? 1000 : 30;
  for (auto [p1, p2] : {std::pair{10.0, 9.0}, std::pair{20.0, 16.5}}) {
    auto valve = LiquidValve(2.5);
    valve->SetNetExpansionFactorType(c.Method);
    valve->Setn_circ(3);
    valve->SetRho_G(30);
    valve->Calc().FX[1] = 0.3;
    const double flow = valve->MassFlow(c.Flow, 2.5, rho, p1, p2);
    ASSERT_GT(flow, 0);
    ASSERT_FALSE(valve->Choked()) << p1 << " " << p2;
    EXPECT_NEAR(valve->Pout(c.Flow, 2.5, flow, rho, p1), p2, 1e-4);
    EXPECT_EQ(valve->ErrValue().Count(), 0);
    EXPECT_NEAR(valve->Kv(c.Flow, flow, rho, p1, p2), 2.5, 1e-4);
    EXPECT_NEAR(valve->DP(c.Flow, 2.5, flow, rho, p1), p1 - p2, 1e-4);
    valve->Calc().FX[1] = 0.3;
    EXPECT_NEAR(valve->Pin(c.Flow, 2.5, flow, rho, p2), p1, 1e-4);
    EXPECT_DOUBLE_EQ(valve->m_dot()[2], flow);
    // At Kv_100 with the opening characteristic of a valve that has none.
    valve->Calc().FX[1] = 0.3;
    EXPECT_NEAR(valve->Pout(c.Flow, flow, rho, p1), p2, 1e-4);
    EXPECT_NEAR(valve->Pin(c.Flow, flow, rho, p2), p1, 1e-4);
  }
}

std::vector<TRoundTripCase> RoundTripCases()
{
  std::vector<TRoundTripCase> cases;
  for (TFluidFlow flow : {ffIncompressible, ffCompressible, ffExpansion, ffTwoPhaseHomogeneous, ffTwoPhaseWet})
    for (TNetExpansionFactorType method : {nftEN60534, nftIsentropic, nftIsothermal, nftNorvelt, nftNone})
      cases.push_back({flow, method});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryFlowAndMethod, RoundTripTest, ::testing::ValuesIn(RoundTripCases()),
                         [](const ::testing::TestParamInfo<TRoundTripCase>& Info) {
                           return EnumToString(Info.param.Flow) + "_" + EnumToString(Info.param.Method);
                         });

TEST(BasicValve, OutletSearchLimits)
{
  auto valve = LiquidValve(1);
  // More than the choked flow: the choke point, warning 10.
  const double chokedOutlet = valve->Pout(ffIncompressible, 1, 2500, 1000, 10);
  EXPECT_NEAR(chokedOutlet, 5.429398, 1e-6);
  EXPECT_DOUBLE_EQ(chokedOutlet, valve->P_2_choked());
  EXPECT_TRUE(valve->Choked());
  EXPECT_TRUE(valve->WarnValue().HasWarning(ChokedWarning));
  // Without a choke limit, more than the flow at zero outlet pressure: warning 16.
  valve->SetNetExpansionFactorType(nftNone);
  EXPECT_DOUBLE_EQ(valve->Pout(ffIncompressible, 1, 4000, 1000, 10), 2.22044604926e-16);
  EXPECT_TRUE(valve->WarnValue().HasWarning(FlowAboveMaximumWarning));
  EXPECT_NEAR(valve->m_dot_max(), 31.6 * std::sqrt(1000 * 10), 1e-6);
}

TEST(BasicValve, KvBelowTheMinimum)
{
  auto valve = LiquidValve(1);
  valve->SetKv_min(0.2);
  EXPECT_DOUBLE_EQ(valve->MassFlow(ffIncompressible, 0, 1000, 10, 9), 0);
  EXPECT_EQ(valve->ErrValue().Count(), 0);
  EXPECT_DOUBLE_EQ(valve->MassFlow(ffIncompressible, 0.9998 * 0.2, 1000, 10, 9), 0);
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{KvBelowMinimumError});
  // A given Kv below the minimum leaves the outlet at the inlet pressure.
  EXPECT_DOUBLE_EQ(valve->Pout(ffIncompressible, 0.1, 100, 1000, 10), 10);
}

TEST(BasicValve, OpeningCharacteristic)
{
  auto valve = LiquidValve(1);
  EXPECT_DOUBLE_EQ(valve->OpeningDegreeFromRatio(0.9995), 1);
  EXPECT_EQ(valve->ValveState(), vsOpen);  // no search

  valve->SetDP_0(0.2);
  valve->SetDP_100(0.5);
  valve->SetOpeningCurve({0, 1, 0, 0, 0, 0});  // linear
  // Below the opening pressure difference: closed without flow.
  EXPECT_DOUBLE_EQ(valve->MassFlow(ffIncompressible, 1, 1000, 10, 9.9), 0);
  EXPECT_DOUBLE_EQ(valve->OpeningDegree(), 0);
  EXPECT_DOUBLE_EQ(valve->KvCalculated(), 0);
  EXPECT_FALSE(valve->WarnValue().HasWarning(ValveClosedWarning));
  // Half way between DP_0 and DP_100: half open, half the flow at DP_100.
  const double flow = valve->MassFlow(ffIncompressible, 1, 1000, 10, 9.65);
  EXPECT_NEAR(valve->OpeningDegree(), 0.5, 1e-5);
  EXPECT_EQ(valve->ValveState(), vsPartlyopen);
  EXPECT_NEAR(flow, 0.5 * 31.6 * std::sqrt(1000 * 0.5), 1e-3);
  EXPECT_NEAR(valve->m_dot_max(), 31.6 * std::sqrt(1000 * 0.5), 1e-9);
  // The Kv that passes this flow at 0.35 bar.
  EXPECT_NEAR(valve->KvCalculated(), flow / (31.6 * std::sqrt(1000 * 0.35)), 1e-4);
  // Fully open above DP_100.
  valve->MassFlow(ffIncompressible, 1, 1000, 10, 9);
  EXPECT_DOUBLE_EQ(valve->OpeningDegree(), 1);

  // The outlet pressure of a partly open valve follows the curve.
  const double p2 = valve->Pout(ffIncompressible, flow, 1000, 10);
  EXPECT_NEAR(p2, 9.65, 1e-4);
  EXPECT_NEAR(valve->Pin(ffIncompressible, flow, 1000, 9.65), 10, 1e-4);
  EXPECT_NEAR(valve->OpeningDegree(), 0.5, 1e-5);

  // A solenoid valve serving as one reports itself closed.
  valve->SetFunctionCode("0102");
  valve->SetComponentFunction(100);
  EXPECT_DOUBLE_EQ(valve->MassFlow(ffIncompressible, 1, 1000, 10, 9.9), 0);
  EXPECT_EQ(valve->ValveState(), vsClosed);
  ASSERT_EQ(valve->WarnValue().Count(), 1);
  EXPECT_EQ(valve->WarnValue().Items(0).Code, ValveClosedWarning);
  EXPECT_NEAR(valve->WarnValue().Items(0).Value, 0.1e5, 1e-6);
  EXPECT_NEAR(valve->WarnValue().Items(0).Limit, 0.2e5, 1e-6);
  // Its outlet pressure for a flow that a fully open valve passes below DP_0 stays there: closed.
  EXPECT_NEAR(valve->Pout(ffIncompressible, flow, 1000, 10), 9.875, 1e-4);
  EXPECT_EQ(valve->ValveState(), vsClosed);
}

// The inlet pressure mirrors the outlet pressure: a given Kv below the minimum leaves both sides at
// the given pressure, and partly open the limits are the flows 31.6 Kv sqrt(rho dp) at DP_100 (Kv_100)
// and at DP_min (Kv_min) across the valve, whichever side is given.
TEST(BasicValve, BothSidesGiveTheSameLimits)
{
  auto valve = LiquidValve(1);
  valve->SetKv_min(0.2);
  EXPECT_DOUBLE_EQ(valve->Pin(ffIncompressible, 0.1, 100, 1000, 5), 5);
  EXPECT_EQ(Codes(valve->ErrValue()), std::vector<int>{KvBelowMinimumError});

  valve->SetDP_min(0.3);
  valve->SetDP_0(0.2);
  valve->SetDP_100(0.5);
  valve->SetOpeningCurve({0, 1, 0, 0, 0, 0});  // linear
  const double maxFlow = 31.6 * std::sqrt(1000 * 0.5);
  const double minFlow = 31.6 * 0.2 * std::sqrt(1000 * 0.3);
  const double flow = 0.5 * maxFlow;
  const auto expectLimits = [&](const char* Side) {
    EXPECT_NEAR(valve->m_dot_max(), maxFlow, 1e-9) << Side;
    EXPECT_NEAR(valve->m_dot_min(), minFlow, 1e-9) << Side;
    EXPECT_NEAR(valve->PossiblePL(), minFlow / flow * 100, 1e-9) << Side;
    EXPECT_NEAR(valve->OpeningDegree(), 0.5, 1e-12) << Side;
    EXPECT_EQ(valve->ValveState(), vsPartlyopen) << Side;
  };
  EXPECT_NEAR(valve->Pout(ffIncompressible, flow, 1000, 10), 9.65, 1e-12);
  expectLimits("outlet");
  EXPECT_NEAR(valve->Pin(ffIncompressible, flow, 1000, 9.65), 10, 1e-12);
  expectLimits("inlet");
}

TEST(BasicValve, ReversePressureDifference)
{
  auto valve = LiquidValve(1);
  // Without an opening characteristic a valve below its opening difference passes nothing.
  EXPECT_DOUBLE_EQ(valve->MassFlow(ffIncompressible, 1, 1000, 9, 10), 0);
  EXPECT_DOUBLE_EQ(valve->OpeningDegree(), 0);
  // Without the partly-open rule the flow law cannot take a flow against the pressure difference.
  valve->SetCheckPartlyOpen(false);
  EXPECT_THROW(valve->MassFlow(ffIncompressible, 1, 1000, 9, 10), EInvalidOp);
  // The flag set for the auxiliary evaluations did not survive the error.
  valve->MassFlow(ffIncompressible, 1, 1000, 10, 4);
  EXPECT_TRUE(valve->WarnValue().HasWarning(ChokedWarning));
  valve->ClearWarnings();
  EXPECT_EQ(valve->WarnValue().Count(), 0);
}

TEST(BasicValve, SizingKeepsTheFirstMessagesAndAddsTheCapacityOnes)
{
  auto valve = LiquidValve(1);
  valve->Calc().FP[1] = 10;
  valve->Calc().FP[2] = 4;
  valve->Rho()[1] = 1000;
  valve->SetFunctionCode("0403");
  valve->CalcMdot(3000);
  // The choke of the full-flow evaluation, then capacity above 100 %.
  EXPECT_EQ(Codes(valve->WarnValue()), (std::vector<int>{ChokedWarning, CapacityAboveMaximumWarning}));
  EXPECT_NEAR(valve->CapacityPct(), 3000 * 100 / 2136.357, 1e-3);
  EXPECT_DOUBLE_EQ(valve->KvCalculated(), 1);
  EXPECT_DOUBLE_EQ(valve->m_dot()[1], 3000);
  EXPECT_EQ(valve->InfoValue().Count(), 0);

  valve->CalcMdot(1000);
  EXPECT_EQ(Codes(valve->WarnValue()), std::vector<int>{ChokedWarning});
  EXPECT_EQ(Codes(valve->InfoValue()), std::vector<int>{LowCapacityInfo});  // below 95 %
  // The Kv for 1000 kg/h, choked as well: the flow scales with Kv.
  EXPECT_NEAR(valve->KvCalculated(), 1000 / 2136.357, 1e-4);
  valve->SetMinCapacityPct(60);
  valve->CalcMdot(1000);
  EXPECT_TRUE(valve->WarnValue().HasWarning(CapacityBelowMinimumWarning));
}

TEST(BasicValve, SizingWithoutKvOrWantedFlowRaises)
{
  auto valve = LiquidValve(0);
  valve->Calc().FP[1] = 10;
  valve->Calc().FP[2] = 9;
  valve->Rho()[1] = 1000;
  EXPECT_THROW(valve->CalcMdot(500), EZeroDivide);
  valve->SetKv_100(1);
  EXPECT_THROW(valve->CalcMdot(0), EInvalidOp);
  valve->CalcMdot(500);
  EXPECT_GT(valve->CapacityPct(), 0);
  // Without a system the capacity is zero in the unit held.
  EXPECT_DOUBLE_EQ(valve->MaxCapacity(), 0);
}

TEST(BasicValve, StorageRoutesTheFactorsThroughTheirRules)
{
  TBasicValve valve;
  valve.SetKv_100(4.5);
  valve.SetKv_min(0.1);
  valve.SetDP_100(0.7);
  valve.SetOpeningCurve({0.1, 0.2, 0.3, 0.4, 0.5, 0.6});
  valve.SetLiqPresRecoveryFac(0.8);
  valve.SetNetExpansionFactorType(nftIsothermal);
  valve.SetReducerExpander(true);
  valve.SetD_reducer(22);
  valve.SetMinCapacityPct(15);
  valve.SetMaxWorkingPressureGauge(45);
  TDataStorage storage(false, "");
  valve.SaveToStorage(storage, "S", "V");
  TStringList names;
  storage.ReadSection("S", names);
  const std::vector<std::string> tail(names.end() - 25, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"VMaxOpeningDP",
                                            "VMaxOperatingGaugePres",
                                            "VMaxOperatingTemp",
                                            "VMinOperatingTemp",
                                            "VDPDefault",
                                            "VKv_min",
                                            "VKv_100",
                                            "VDP_0",
                                            "VDP_min",
                                            "VDP_100",
                                            "VOpeningCurve_0",
                                            "VOpeningCurve_1",
                                            "VOpeningCurve_2",
                                            "VOpeningCurve_3",
                                            "VOpeningCurve_4",
                                            "VOpeningCurve_5",
                                            "VOpeningDegree",
                                            "VCanBeExpansionValve",
                                            "VNetExpansionFactorType_str",
                                            "VLiqPresRecoveryFac",
                                            "VDiffPresRatioFac",
                                            "VReducerExpander",
                                            "VD_reducer",
                                            "VD_expander",
                                            "VMinCapacityPct"}));

  TBasicValve loaded;
  loaded.LoadFromStorage(storage, "S", "V");
  EXPECT_DOUBLE_EQ(loaded.Kv_100(), 4.5);
  EXPECT_DOUBLE_EQ(loaded.Kv_minDB(), 0.1);
  EXPECT_DOUBLE_EQ(loaded.OpeningCurve()[5], 0.6);
  EXPECT_DOUBLE_EQ(loaded.LiqPresRecoveryFac(), 0.8);
  EXPECT_EQ(loaded.NetExpansionFactorType(), nftIsothermal);
  EXPECT_TRUE(loaded.ReducerExpander());
  EXPECT_DOUBLE_EQ(loaded.MinCapacityPct(), 15);
  EXPECT_DOUBLE_EQ(loaded.MaxWorkingPressureGauge(), 45);

  // A storage without the factors, or with zeros, gives the defaults: a zero factor would choke
  // every evaluation at zero flow.
  storage.DeleteKey("S", "VLiqPresRecoveryFac");
  storage.WriteDouble("S", "VDiffPresRatioFac", 0);
  loaded.LoadFromStorage(storage, "S", "V");
  EXPECT_DOUBLE_EQ(loaded.LiqPresRecoveryFac(), 0.9);
  EXPECT_DOUBLE_EQ(loaded.DiffPresRatioFac(), 0.65);
  loaded.SetKv_100(1);
  loaded.SetReducerExpander(false);
  loaded.SetSpecHeatRatio(1.4);
  EXPECT_GT(loaded.MassFlow(ffCompressible, 1, 30, 10, 9), 0);
}

TEST(BasicValve, CopiesAndOrder)
{
  TBasicValve valve;
  valve.SetKv_100(2);
  valve.SetDP_0(0.1);
  valve.SetOpeningDegree(0.4);
  valve.SetFunctionCode("0402");
  EXPECT_TRUE(valve.CanBeExpansionValve());
  auto copy = valve.CreateCopy();
  auto* copyValve = dynamic_cast<TBasicValve*>(copy.get());
  ASSERT_NE(copyValve, nullptr);
  EXPECT_DOUBLE_EQ(copyValve->Kv_100(), 2);
  EXPECT_DOUBLE_EQ(copyValve->DP_0(), 0.1);
  EXPECT_DOUBLE_EQ(copyValve->OpeningDegree(), 0.4);
  TBasicValve larger;
  larger.SetKv_100(3);
  EXPECT_LT(valve.Compare(larger), 0);
  EXPECT_GT(larger.Compare(valve), 0);
  EXPECT_EQ(valve.Compare(*copyValve), 0);
}

// A valve on the liquid line of a solved CO2 dry system (Te -35 degC, Tc -5 degC, 10 kW).
class LiquidLineValveTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FSystem = SolvedCarbonDioxideSystem(ltLiquidLine);
    ASSERT_NE(FSystem, nullptr);
  }
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

TEST_F(LiquidLineValveTest, StartStateAndCapacityPercentage)
{
  TBasicValve valve;
  valve.SetKv_100(0.05);
  valve.CalculationStart(FSystem.get(), ltLiquidLine);
  EXPECT_EQ(valve.FluidFlow(), ffExpansion);
  EXPECT_DOUBLE_EQ(valve.P()[1], FSystem->GetP(6) / 1e5);
  EXPECT_DOUBLE_EQ(valve.P()[2], FSystem->OpCond().EvapOpCond().Pe() / 1e5);
  EXPECT_DOUBLE_EQ(valve.Rho()[1], FSystem->GetD(6));
  const double wanted = FSystem->MdotLine() * 3600;
  valve.UpdateMassFlow(FSystem.get(), wanted);
  valve.CalcMdot(wanted);

  // The full flow by hand: an expansion is a compressible model; EN choke ratio k/1.4 xT.
  const double p1 = valve.P()[1];
  const double p2 = valve.P()[2];
  const double xChoked = valve.SpecHeatRatio() / 1.4 * 0.65;
  const double x = (p1 - p2) / p1;
  const double y = x >= xChoked ? 2.0 / 3.0 : 1 - x / (3 * xChoked);
  const double dpe = x >= xChoked ? xChoked * p1 : p1 - p2;
  const double fullFlow = 31.6 * 0.05 * y * std::sqrt(valve.Rho()[1] * dpe);
  EXPECT_NEAR(valve.m_dot_max(), fullFlow, 1e-9 * fullFlow);
  EXPECT_NEAR(valve.CapacityPct(), wanted * 100 / fullFlow, 1e-9);
  EXPECT_EQ(valve.CapacityUnit(), citQe);
  EXPECT_NEAR(valve.MaxCapacity(), 10000 / valve.CapacityPct() * 100, 1e-6);
  EXPECT_NEAR(valve.CoolingCapacity(), 10000, 1e-6);
}

}  // namespace

}  // namespace trellisor
