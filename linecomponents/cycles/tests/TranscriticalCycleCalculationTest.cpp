/*
 * Checks the transcritical CO2 cycle as a booster and with high-pressure, low-pressure, liquid and
 * combined ejectors. Each run sets the variant in the conditions, uses a fresh solver and leaves
 * its results in the fixture, where mass and energy balances are recomputed from the point
 * enthalpies and flows. Ejectors are built from module files with constant flows, so the expected
 * entrainment ratio is known in advance. Runs may change the conditions, such as the variant, the
 * gas cooler outlet temperature or the intermediate pressure, so the order of runs within a test
 * matters.
 */
#include "linecomponents/cycles/TranscriticalCycleCalculation.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "linecomponents/tests/ConstantEjectorModule.h"
#include "linecomponents/tests/StandinProperties.h"
#include "platform/tests/TempFolder.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <typeinfo>

namespace trellisor {

namespace {

// A CO2 booster at the default conditions (MT -10 degC, LT -30 degC, gas cooler 35 degC at its
// optimum pressure, receiver 3 degC, no suction-line superheat, no temperature drop after the gas
// cooler) with 20 kW MT and 5 kW LT.
class TranscriticalCycleTest : public ::testing::Test
{
protected:
  // The property model is selected before the conditions are built and the refrigerant is set, so
  // that the wrapper behind W() and the solver work with the same properties.
  void SetUp() override
  {
    UseStandinProperties();
    FOpCond = std::make_unique<TOperatingConditions>();
    FOpCond->SetRefrigerant("R744");
    FOpCond->SetSystemType(stTranscritical);
    TwoStage().SetQe_MT(20000);
    TwoStage().SetQe_LT(5000);
  }

  TTwoStageCapacity& TwoStage() { return FOpCond->TwoStage(); }
  TTCHighPressureOpCond& HP() { return FOpCond->TCHPOpCond(); }
  TRefrigWrapper& W() { return *FOpCond->Refrig(); }

  // Sets the variant on each call because a run may replace it. FRes goes into the solver and is
  // not cleared here, so values from an earlier run can remain in it. The ejector state is copied
  // out since the solver ends with this function; if the calculation throws, FState keeps its old
  // value.
  bool Run(TTCSystemVariant Variant, TLineType LineType = ltTCDischargeLine, TLineComponent* AnEjector = nullptr)
  {
    HP().SetSystemVariant(Variant);
    TTranscriticalCycleCalculation solver;
    solver.SetLimitTDisc(true);
    const bool ok = solver.CycleCalculation(*FOpCond, LineType, AnEjector, 0, FRes);
    FState = solver.EjectorState();
    return ok;
  }

  // A block of Slots modules of one type passing Motive and Suction kg/s each.
  TMultiEjector& Ejector(double Motive, double Suction, int Slots = 1)
  {
    // The module file must exist before LoadEjectorData reads it. Since a new block replaces the
    // one in FEjector, a reference returned by an earlier call is no longer valid afterwards.
    WriteConstantEjectorModule(FFolder.File("M.dat"), Motive, Suction);
    FEjector = std::make_unique<TMultiEjector>();
    FEjector->SetEjectorDataFolder(FFolder.Path().string());
    // The six slots are all named: those beyond Slots get "Dummy" and add no flow. With Slots = 2,
    // Motive 0.1 and Suction 0.03 the block passes 0.2 and 0.06 kg/s.
    for (int i = 1; i <= 6; ++i)
      FEjector->SetModule(i, i <= Slots ? "M" : "Dummy");
    FEjector->LoadEjectorData();
    return *FEjector;
  }

  // Evaporator and AC capacities, the compressor work of the path and the heat of the gas cooler.
  double HeatIn() const
  {
    return FOpCond->TwoStage().Qe_MT() + FOpCond->TwoStage().Qe_LT() + FOpCond->TwoStage().Qe_AC();
  }
  // Points 24 and 25 are the suction and the discharge of the LT compressors, which carry the
  // whole LT evaporator flow.
  double WorkLT() const { return FRes.m_LT * (FRes.H[25] - FRes.H[24]); }

  TTempFolder FFolder;
  std::unique_ptr<TOperatingConditions> FOpCond;
  std::unique_ptr<TMultiEjector> FEjector;
  TCycleResults FRes;
  TEjectorSuctionState FState = essNone;
};

// ---- booster -----------------------------------------------------------------------------------

struct TBoosterCase
{
  // The exchanger efficiencies choose the branch of the checks: 0 means no high-pressure
  // exchanger, and an LT value below 0.01 is treated as none, which is why the last case uses
  // 0.005 and not 0.
  const char* Name;
  double Qe_AC;
  double EtaHX_HP;
  double EtaHX_LT;
};

class BoosterBalanceTest : public TranscriticalCycleTest, public ::testing::WithParamInterface<TBoosterCase>
{
};

TEST_P(BoosterBalanceTest, EnergyAndMassClose)
{
  const TBoosterCase& c = GetParam();
  TwoStage().SetQe_AC(c.Qe_AC);
  HP().SetEtaHX(c.EtaHX_HP);
  FOpCond->TCEvapOpCond_LT().SetEtaHX(c.EtaHX_LT);
  ASSERT_TRUE(Run(svBooster));
  const TCycleResults& r = FRes;

  // The gas cooler rejects what the evaporators take up plus the work of both compressor stages.
  const double wMT = r.m_comp * (r.H[2] - r.H[1]);
  // In the case with 10000 W of air conditioning the heat taken up is 20000 + 5000 + 10000 = 35000
  // W; the work of the two stages comes on top.
  EXPECT_NEAR(r.Qc, HeatIn() + wMT + WorkLT(), 1e-9 * r.Qc);
  // One flow through the gas cooler, the valve, the receiver and the MT compressors.
  EXPECT_DOUBLE_EQ(r.m_cond, r.m_int);
  EXPECT_DOUBLE_EQ(r.m_comp, r.m_int);
  EXPECT_DOUBLE_EQ(r.m_hpv, r.m_int);
  // Receiver: liquid to the evaporators and the AC load, flash gas plus the AC return to the suction.
  EXPECT_NEAR((1 - r.X[9]) * r.m_int, r.m_evap + r.m_LT + r.m_ac, 1e-12);
  // The AC flow appears in both receiver balances: it leaves as liquid, evaporates in the AC load
  // and comes back as gas, so it adds to the bypass flow.
  EXPECT_NEAR(r.m_bp, r.X[9] * r.m_int + r.m_ac, 1e-12);
  // The tolerance is tied to the MT capacity because the AC capacity is 0 in some cases, and a
  // tolerance relative to it would then be zero.
  EXPECT_NEAR(r.m_ac * (r.H[11] - r.H[10]), c.Qe_AC, 1e-9 * 20000);
  EXPECT_DOUBLE_EQ(r.m_evap, 20000 / (r.H[16] - r.H[13]));
  EXPECT_DOUBLE_EQ(r.m_LT, 5000 / (r.H[22] - r.H[19]));
  EXPECT_DOUBLE_EQ(r.Qe, 20000);
  EXPECT_DOUBLE_EQ(r.m_motive, 0);
  EXPECT_DOUBLE_EQ(r.D[9], 1 / r.V[9]);
  if (c.EtaHX_HP == 0) {
    EXPECT_DOUBLE_EQ(r.H[29], r.H[28]);
    EXPECT_DOUBLE_EQ(r.H[8], r.H[7]);
  } else {
    // The heat the flash gas takes up is what the high-pressure stream gives off.
    EXPECT_NEAR(r.m_bp * (r.H[29] - r.H[28]), r.m_int * (r.H[7] - r.H[8]), 1e-9 * r.Qc);
    EXPECT_LT(r.H[8], r.H[7]);
  }
  if (c.EtaHX_LT < 0.01) {
    EXPECT_DOUBLE_EQ(r.H[23], r.H[22]);
    EXPECT_DOUBLE_EQ(r.H[18], r.H[12]);
  } else {
    EXPECT_GT(r.H[23], r.H[22]);
    // The same LT flow passes both sides of this exchanger, so the enthalpies alone must balance;
    // for the high-pressure exchanger above, the two flows differ and have to be included.
    EXPECT_NEAR(r.H[12] - r.H[18], r.H[23] - r.H[22], 1e-9 * r.H[12]);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoosterBalanceTest,
                         ::testing::Values(TBoosterCase{"Plain", 0, 0, 0.3},
                                           TBoosterCase{"AirConditioning", 10000, 0, 0.3},
                                           TBoosterCase{"HighPressureExchanger", 10000, 0.4, 0.3},
                                           TBoosterCase{"NoLTExchanger", 0, 0, 0.005}),
                         [](const ::testing::TestParamInfo<TBoosterCase>& Info) { return Info.param.Name; });

TEST_F(TranscriticalCycleTest, BoosterLineFlows)
{
  TwoStage().SetQe_AC(3000);
  struct TLineFlow
  {
    TLineType LineType;
    double TCycleResults::*Flow;
  };
  // Each line type is paired with the result field that must supply its mass flow. The volume flow
  // then uses the specific volume at the line's own state point, for instance point 11 for the
  // bypass line.
  for (const TLineFlow& c :
       {TLineFlow{ltTCBypassLine, &TCycleResults::m_bp}, TLineFlow{ltTCLiquidLineMT, &TCycleResults::m_evap},
        TLineFlow{ltTCSuctionLineMT, &TCycleResults::m_evap}, TLineFlow{ltTCLiquidLineLT, &TCycleResults::m_LT},
        TLineFlow{ltTCDischargeLineLT, &TCycleResults::m_LT}, TLineFlow{ltTCDischargeLine, &TCycleResults::m_comp},
        TLineFlow{ltTCGascoolerOutLine, &TCycleResults::m_comp}}) {
    ASSERT_TRUE(Run(svBooster, c.LineType));
    EXPECT_DOUBLE_EQ(FRes.MdotLine, FRes.*c.Flow) << c.LineType;
    EXPECT_DOUBLE_EQ(FRes.VdotLine, FRes.V[LineTypeCyclePoints(c.LineType).StatePoint] * FRes.MdotLine);
  }
  ASSERT_TRUE(Run(svBooster, ltTCCommonLiquidLine));
  // The common liquid line carries the MT and LT flows only. The AC flow is not part of it,
  // although an AC capacity of 3000 W is set here.
  EXPECT_DOUBLE_EQ(FRes.MdotLine, FRes.m_evap + FRes.m_LT);
}

TEST_F(TranscriticalCycleTest, CondensingGasCoolerLowersItsOutletTemperature)
{
  // At 60 bar CO2 is below its critical pressure, so the gas cooler condenses. The requested
  // outlet of 308.15 K is above saturation and would not be liquid; it is lowered to 0.01 K below
  // the dew temperature, also in the conditions.
  HP().SetPgc(60e5);
  HP().SetTgco(308.15);
  ASSERT_TRUE(Run(svBooster));
  const double tSat = W().TDewP(60e5);
  EXPECT_DOUBLE_EQ(HP().Tgco(), tSat - 0.01);
  EXPECT_DOUBLE_EQ(FRes.T[6], tSat - 0.01);
  EXPECT_EQ(FRes.X[6], 0);
  EXPECT_DOUBLE_EQ(FRes.T[4], tSat);
  EXPECT_DOUBLE_EQ(FRes.T[5], W().TBubP(60e5));
  EXPECT_DOUBLE_EQ(FRes.H[5], W().HBubT(FRes.T[5]));
}

TEST_F(TranscriticalCycleTest, RunRaisesTheNearCriticalMargin)
{
  // 50 kPa below the critical pressure: a condenser under the usual 10 kPa margin, a gas cooler under
  // the run's 100 kPa.
  ASSERT_EQ(W().NearCriticalMargin(), 10000);
  HP().SetPgc(W().PCK() - 50000);
  HP().SetTgco(308.15);
  ASSERT_TRUE(Run(svBooster));
  EXPECT_DOUBLE_EQ(HP().Tgco(), 308.15);
  EXPECT_EQ(FRes.X[6], 1);
  // Treated as a gas cooler, the high side has no bubble line to give point 5 its enthalpy, so it
  // takes that of the outlet. The requested outlet temperature stays untouched.
  EXPECT_DOUBLE_EQ(FRes.H[5], FRes.H[6]);
  EXPECT_EQ(W().NearCriticalMargin(), 10000);
}

TEST_F(TranscriticalCycleTest, NearCriticalMarginIsRestoredOnEveryPath)
{
  TLineComponent notAnEjector;
  struct TRunCase
  {
    const char* Name;
    TTCSystemVariant Variant;
    double Qe;
    TLineComponent* Ejector;
  };
  // The three rows leave the calculation by returning true, by returning false and by an
  // exception. The margin belongs to the refrigerant object, which outlives the solver, so a
  // raised value left behind would alter later phase decisions.
  for (const TRunCase& c : {TRunCase{"success", svBooster, 20000, nullptr}, TRunCase{"failure", svCombined, 0, nullptr},
                            TRunCase{"exception", svHPEjector, 20000, &notAnEjector}}) {
    TwoStage().SetQe_MT(c.Qe);
    TwoStage().SetQe_LT(c.Qe);
    if (c.Ejector) {
      EXPECT_THROW(Run(c.Variant, ltTCDischargeLine, c.Ejector), std::bad_cast) << c.Name;
    } else {
      Run(c.Variant);
    }
    EXPECT_EQ(W().NearCriticalMargin(), 10000) << c.Name;
  }
}

TEST_F(TranscriticalCycleTest, BoosterWithoutCapacitiesComputesOnlyTheEvaporatorPoints)
{
  TwoStage().SetQe_MT(0);
  TwoStage().SetQe_LT(0);
  // The markers 123 and 4 show which results the shortened path leaves alone. It still returns
  // true, so these fields then hold what the caller passed in, not values of this run.
  FRes.Qc = 123;
  FRes.m_comp = 4;
  ASSERT_TRUE(Run(svBooster));
  EXPECT_DOUBLE_EQ(FRes.Qc, 123);
  EXPECT_DOUBLE_EQ(FRes.m_comp, 4);
  EXPECT_DOUBLE_EQ(FRes.m_evap, 0);
  EXPECT_DOUBLE_EQ(FRes.T[15], FOpCond->TCEvapOpCond_MT().Te());
  // Points that only the rest of the path writes hold the copy of point 15.
  EXPECT_DOUBLE_EQ(FRes.H[2], FRes.H[15]);
  EXPECT_DOUBLE_EQ(FRes.H[33], FRes.H[15]);
}

struct TSuctionStateCase
{
  const char* Name;
  double EntrainmentRatio;
  double m_suction;
  TEjectorSuctionState State;
};

class EjectorSuctionStateTest : public ::testing::TestWithParam<TSuctionStateCase>
{
};

TEST_P(EjectorSuctionStateTest, FromTheFlows)
{
  const TSuctionStateCase& c = GetParam();
  // The last two arguments are the MT flow 0.2 and the LT flow 0.05. A suction of up to and
  // including 0.2 is met from MT gas, 0.22 needs LT gas as well, and 0.3 exceeds the total of
  // 0.25. A negative or NaN ratio gives essNone whatever the suction is.
  EXPECT_EQ(TTranscriticalCycleCalculation::EjectorSuctionStateOf(c.EntrainmentRatio, c.m_suction, 0.2, 0.05), c.State);
}

INSTANTIATE_TEST_SUITE_P(Cases, EjectorSuctionStateTest,
                         ::testing::Values(TSuctionStateCase{"PartOfMT", 0.5, 0.1, essMT},
                                           TSuctionStateCase{"AllMT", 0.5, 0.2, essMT},
                                           TSuctionStateCase{"MTAndLT", 0.5, 0.22, essMTLT},
                                           TSuctionStateCase{"All", 0.5, 0.3, essAll},
                                           TSuctionStateCase{"NegativeRatio", -0.1, 0.1, essNone},
                                           TSuctionStateCase{"NegativeSuction", 0.5, -0.1, essNone},
                                           TSuctionStateCase{"RatioNotANumber", NAN, 0.1, essNone}),
                         [](const ::testing::TestParamInfo<TSuctionStateCase>& Info) { return Info.param.Name; });

// ---- HP ejector --------------------------------------------------------------------------------

TEST_F(TranscriticalCycleTest, HPEjectorWithoutEjectorIsTheBooster)
{
  ASSERT_TRUE(Run(svBooster, ltTCSuctionLineMT));
  const TCycleResults booster = FRes;
  // Cleared so that the equal values below come from the second run and are not left over from the
  // first.
  FRes = TCycleResults();
  ASSERT_TRUE(Run(svHPEjector, ltTCSuctionLineMT));
  EXPECT_EQ(HP().SystemVariant(), svBooster);
  // Index 0 is not a cycle point. The comparison is exact, without tolerance, because both runs
  // must go through the same arithmetic.
  for (int i = 1; i < CyclePointCount; ++i) {
    EXPECT_EQ(FRes.H[i], booster.H[i]) << i;
    EXPECT_EQ(FRes.P[i], booster.P[i]) << i;
  }
  EXPECT_EQ(FRes.Qc, booster.Qc);
  EXPECT_EQ(FRes.m_comp, booster.m_comp);
  EXPECT_EQ(FRes.MdotLine, booster.MdotLine);
}

TEST_F(TranscriticalCycleTest, HPEjectorBalancesTheReceiverAtTheModelsRatio)
{
  TMultiEjector& ejector = Ejector(0.1, 0.03, 2);  // ratio 0.3
  TwoStage().SetQe_AC(4000);
  ASSERT_TRUE(Run(svHPEjector, ltTCReceiverInLine, &ejector));
  const TCycleResults& r = FRes;
  EXPECT_NEAR(r.EntrainmentRatio, 0.3, 1e-12);
  // The 0.2 kg/s are what the two modules can pass at this state, and this value stays on the
  // ejector. The flows in the results follow from the receiver balance; only the ratio of 0.3 is
  // taken over from the model.
  EXPECT_NEAR(ejector.m_motive(), 0.2, 1e-12);
  EXPECT_NEAR(r.m_suction / r.m_motive, 0.3, 1e-12);
  // The ejector passes everything the receiver takes in; the receiver gives it out as liquid to the
  // evaporators and the AC load and as flash gas.
  EXPECT_NEAR(r.m_motive + r.m_suction, r.m_int, 1e-12);
  EXPECT_NEAR((1 - r.X[9]) * r.m_int, r.m_evap + r.m_LT + r.m_ac, 1e-12);
  EXPECT_NEAR(r.m_bp, r.X[9] * r.m_int + r.m_ac, 1e-12);
  EXPECT_NEAR(r.m_int * r.H[9], r.m_motive * r.H[8] + r.m_suction * r.H[27], 1e-9 * r.m_int * r.H[9]);
  // All gas-cooler flow is motive flow: MT and parallel compressors together.
  EXPECT_DOUBLE_EQ(r.m_cond, r.m_motive);
  EXPECT_NEAR(r.m_comp + r.m_bp, r.m_motive, 1e-12);
  // Three compressor groups contribute here: MT from 1 to 2, parallel from 30 to 31 for the bypass
  // flow, and LT from 24 to 25.
  const double work = r.m_comp * (r.H[2] - r.H[1]) + r.m_bp * (r.H[31] - r.H[30]) + WorkLT();
  EXPECT_NEAR(r.Qc, HeatIn() + work, 1e-9 * r.Qc);
  EXPECT_DOUBLE_EQ(r.MdotLine, r.m_int);
  EXPECT_DOUBLE_EQ(ejector.P_receiver(), HP().PIntermediate());
  EXPECT_FALSE(r.EjectorSuctionWarning_LTandMT);
}

TEST_F(TranscriticalCycleTest, HPEjectorTakingMoreThanTheMTGasMixesInLTDischarge)
{
  // The ratio of 0.45 is high enough for the suction to exceed the MT evaporator flow, yet some
  // gas is left for the MT compressors. The two ASSERTs make sure that the test really is in this
  // range.
  TMultiEjector& ejector = Ejector(0.1, 0.045);
  ASSERT_TRUE(Run(svHPEjector, ltTCReceiverInLine, &ejector));
  const TCycleResults& r = FRes;
  ASSERT_GT(r.m_suction, r.m_evap);
  ASSERT_GT(r.m_comp, 0);
  // The MT compressors take only LT discharge gas; the ejector the rest of it with all MT gas.
  EXPECT_DOUBLE_EQ(r.H[1], r.H[25]);
  EXPECT_NEAR(r.m_suction * r.H[27], (r.m_suction - r.m_evap) * r.H[25] + r.m_evap * r.H[17], 1e-9 * r.H[27]);
  EXPECT_NEAR(r.m_comp, r.m_evap + r.m_LT - r.m_suction, 1e-12);
  // The energy balance must close with the changed suction state of the MT compressors too, since
  // H[1] is now the LT discharge enthalpy.
  const double work = r.m_comp * (r.H[2] - r.H[1]) + r.m_bp * (r.H[31] - r.H[30]) + WorkLT();
  EXPECT_NEAR(r.Qc, HeatIn() + work, 1e-9 * r.Qc);
}

TEST_F(TranscriticalCycleTest, HPEjectorTakingMoreThanAllGasWarns)
{
  // At a ratio of 1 the ejector would draw more gas than both evaporators supply. The suction is
  // limited to m_evap + m_LT, which leaves nothing for the MT compressors; the run still succeeds
  // and reports the shortage by the warning flag.
  TMultiEjector& ejector = Ejector(0.1, 0.1);
  ASSERT_TRUE(Run(svHPEjector, ltTCReceiverInLine, &ejector));
  EXPECT_TRUE(FRes.EjectorSuctionWarning_LTandMT);
  EXPECT_EQ(FRes.m_comp, 0);
  EXPECT_DOUBLE_EQ(FRes.m_suction, FRes.m_evap + FRes.m_LT);
  EXPECT_DOUBLE_EQ(FRes.H[1], FRes.H[25]);
}

TEST_F(TranscriticalCycleTest, HPEjectorWithoutCapacitiesFails)
{
  TMultiEjector& ejector = Ejector(0.1, 0.03);
  TwoStage().SetQe_MT(0);
  TwoStage().SetQe_LT(0);
  // Unlike the booster, which returns true without capacities, this path has no flow to balance
  // and reports failure.
  EXPECT_FALSE(Run(svHPEjector, ltTCReceiverInLine, &ejector));
}

// ---- LP ejector --------------------------------------------------------------------------------

TEST_F(TranscriticalCycleTest, LPEjectorFindsTheReceiverPressureWithinItsLift)
{
  // At the ratio 0.45 the compressors' flow crosses the motive flow between 30 and 45 bar.
  TMultiEjector& ejector = Ejector(0.1, 0.045);
  // The two lift limits span the range that is searched for the receiver pressure: from 3 to 20
  // bar above the MT evaporating pressure.
  ejector.Envelope().SetDP_lift_min(3e5);
  ejector.Envelope().SetDP_lift_max(20e5);
  const double peMT = FOpCond->TCEvapOpCond_MT().Pe();
  ASSERT_TRUE(Run(svLPEjector, ltTCReceiverInLine, &ejector));
  const TCycleResults& r = FRes;
  const double pInt = HP().PIntermediate();
  EXPECT_GE(pInt, peMT + 3e5);
  EXPECT_LE(pInt, peMT + 20e5);
  // The pressure found is written into the conditions with PIntOpt false, and it is also handed to
  // the ejector, so all three hold the same value after the run.
  EXPECT_FALSE(HP().PIntOpt());
  EXPECT_DOUBLE_EQ(r.P[10], pInt);
  EXPECT_DOUBLE_EQ(ejector.P_receiver(), pInt);
  // The compressors take what the ejector needs as motive flow.
  EXPECT_NEAR(r.m_motive, r.m_comp, 1e-5);
  EXPECT_NEAR(r.m_suction / r.m_motive, 0.45, 1e-12);
  EXPECT_NEAR((1 - r.X[9]) * r.m_int, r.m_evap + r.m_LT, 1e-12);
  EXPECT_DOUBLE_EQ(r.m_cond, r.m_motive);
}

TEST_F(TranscriticalCycleTest, LPEjectorWithUnsetLiftLimitsFails)
{
  TMultiEjector& ejector = Ejector(0.1, 0.06);
  const double pInt = HP().PIntermediate();
  EXPECT_FALSE(Run(svLPEjector, ltTCReceiverInLine, &ejector));
  // Without a range to search, the run must leave the receiver pressure as it was before and not
  // keep a trial value.
  EXPECT_DOUBLE_EQ(HP().PIntermediate(), pInt);
}

TEST_F(TranscriticalCycleTest, ModelErrorsFailTheLPSearchAndPassOutOfTheHPPath)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(FFolder.Path().string());
  ejector.SetModule(1, "Missing");
  // The load fails, but the slot keeps its name, so the ejector calculation meets the same error
  // again in the two runs below.
  EXPECT_THROW(ejector.LoadEjectorData(), EEjectorModuleFile);
  ejector.Envelope().SetDP_lift_min(3e5);
  ejector.Envelope().SetDP_lift_max(20e5);
  EXPECT_FALSE(Run(svLPEjector, ltTCReceiverInLine, &ejector));
  // The LP path evaluates the ejector at trial pressures and takes an error there as no solution.
  // The HP path does not search in this way, so the error reaches the caller.
  EXPECT_THROW(Run(svHPEjector, ltTCReceiverInLine, &ejector), EEjectorModuleFile);
  EXPECT_EQ(W().NearCriticalMargin(), 10000);
}

// ---- LE ejector --------------------------------------------------------------------------------

TEST_F(TranscriticalCycleTest, LEEjectorIsSizedOnTheBooster)
{
  // Three modules pass 3 * 0.05 = 0.15 kg/s motive and 3 * 0.01 = 0.03 kg/s suction. The factor of
  // 0.03 set below is something else: the share of the MT flow that has to be drawn off as liquid.
  TMultiEjector& ejector = Ejector(0.05, 0.01, 3);  // ratio 0.2
  TwoStage().SetFacLiqEjectorSuc(0.03);
  ASSERT_TRUE(Run(svBooster, ltTCDischargeLine));
  const TCycleResults booster = FRes;
  ASSERT_TRUE(Run(svLEEjector, ltNone, &ejector));
  // The liquid ejector is sized after the booster cycle and does not feed back into it, so heat
  // and line flow stay exactly equal. ltNone gives the same line flow as the discharge line.
  EXPECT_EQ(FRes.Qc, booster.Qc);
  EXPECT_EQ(FRes.MdotLine, booster.MdotLine);
  EXPECT_NEAR(FRes.m_motive, 0.15, 1e-12);
  EXPECT_NEAR(FRes.m_suction, 0.03, 1e-12);
  EXPECT_DOUBLE_EQ(FRes.m_suction_required, 0.03 * FRes.m_evap);
  // The motive flow needed is the required suction divided by the ratio of 0.2, so five times that
  // suction. It may differ from what the block can pass, which is m_motive.
  EXPECT_NEAR(FRes.m_motive_needed, FRes.m_suction_required / 0.2, 1e-12);
  EXPECT_EQ(HP().SystemVariant(), svLEEjector);
}

TEST_F(TranscriticalCycleTest, LiquidEjectorMustBeAMultiEjector)
{
  ASSERT_TRUE(Run(svBooster));
  TTranscriticalCycleCalculation solver;
  TLineComponent valve;
  double motive = 0, suction = 0, required = 0, needed = 0;
  // A null pointer and a component of another type are both refused with std::bad_cast, so a
  // caller has to make sure that an ejector is present before it asks for the sizing.
  EXPECT_THROW(solver.SizeLEEjector(nullptr, motive, suction, required, needed), std::bad_cast);
  EXPECT_THROW(solver.SizeLEEjector(&valve, motive, suction, required, needed), std::bad_cast);
}

TEST_F(TranscriticalCycleTest, LEEjectorWithoutSuction)
{
  // A negative suction from the model is taken as none. The needed motive flow then becomes 0
  // instead of the result of a division by a useless ratio, and the run still succeeds.
  TMultiEjector& ejector = Ejector(0.05, -0.01);
  ASSERT_TRUE(Run(svLEEjector, ltNone, &ejector));
  EXPECT_EQ(FRes.m_suction, 0);
  EXPECT_EQ(FRes.m_motive_needed, 0);
}

// ---- combined ----------------------------------------------------------------------------------

TEST_F(TranscriticalCycleTest, CombinedWithoutExchangerTakesTheEjectorSuction)
{
  TMultiEjector& ejector = Ejector(0.1, 0.03);
  // With up to ten blocks allowed, the ejectors can take the whole gas cooler flow, so nothing is
  // left for the high-pressure valve.
  TwoStage().SetMaxNumEjectors(10);
  ASSERT_TRUE(Run(svCombined, ltTCReceiverInLine, &ejector));
  const TCycleResults& r = FRes;
  EXPECT_EQ(FState, essMT);
  EXPECT_NEAR(r.EntrainmentRatio, 0.3, 1e-12);
  EXPECT_EQ(r.m_hpv, 0);
  EXPECT_NEAR(r.m_motive + r.m_suction, r.m_int, 1e-12);
  EXPECT_NEAR((1 - r.X[9]) * r.m_int, r.m_evap + r.m_LT, 1e-12);
  EXPECT_DOUBLE_EQ(r.H[8], r.H[7]);
  // In the state essMT the ejector draws only MT gas, so its suction enthalpy is that of point 17
  // without any LT discharge gas mixed in.
  EXPECT_DOUBLE_EQ(r.H[27], r.H[17]);
  EXPECT_DOUBLE_EQ(r.Qc, (r.H[3] - r.H[6]) * r.m_cond);
}

TEST_F(TranscriticalCycleTest, CombinedWithExchangerAndLimitedEjectors)
{
  // One block passing less than the gas cooler: the high-pressure valve takes the rest.
  TMultiEjector& ejector = Ejector(0.05, 0.015);
  // With a single block the motive flow ends at the 0.05 kg/s of its module and the suction at
  // 0.015 kg/s. The remaining gas cooler flow goes through the valve as m_hpv.
  TwoStage().SetMaxNumEjectors(1);
  TwoStage().SetQe_AC(2000);
  HP().SetEtaHX(0.3);
  ASSERT_TRUE(Run(svCombined, ltTCReceiverInLine, &ejector));
  const TCycleResults& r = FRes;
  EXPECT_NEAR(r.m_motive, 0.05, 1e-12);
  EXPECT_NEAR(r.m_suction, 0.015, 1e-12);
  EXPECT_GT(r.m_hpv, 0);
  EXPECT_LT(r.H[8], r.H[7]);
  // The exchanger balance the outer search found.
  EXPECT_NEAR((r.H[30] - r.H[11]) * r.m_bp, (r.H[7] - r.H[8]) * r.m_cond, 1e-4);
  // Receiver: ejector outlet and valve flow in, liquid and flash gas out.
  EXPECT_NEAR(r.m_int, r.m_motive + r.m_suction + r.m_hpv, 1e-12);
  // With flow through the valve the share of liquid is taken at point 33, not at point 9 as in the
  // test without valve flow. The AC flow belongs to the liquid taken out.
  EXPECT_NEAR((1 - r.X[33]) * r.m_int, r.m_evap + r.m_LT + r.m_ac, 1e-12);
  EXPECT_NEAR(r.m_cond, r.m_motive + r.m_hpv, 1e-12);
}

TEST_F(TranscriticalCycleTest, CombinedFailsWhenTheExchangerBalanceIsNotFound)
{
  // A negative efficiency leaves no heat balance between the outlet and the receiver temperature.
  HP().SetEtaHX(-5);
  EXPECT_FALSE(Run(svCombined));
}

TEST_F(TranscriticalCycleTest, CombinedWithoutCapacitiesFails)
{
  TwoStage().SetQe_MT(0);
  TwoStage().SetQe_LT(0);
  // Both capacities are zero, so there is no flow to build the balances on; as with the HP ejector
  // this is a failure, not an empty result.
  EXPECT_FALSE(Run(svCombined));
}

// A compressor that would give power back fails the run.
TEST_F(TranscriticalCycleTest, NegativeCompressorPowerFails)
{
  ASSERT_TRUE(Run(svBooster));
  TwoStage().SetUseTdisc_LT(true);
  // The first run supplies the LT suction temperature T[24]. A discharge set 5 K below it puts the
  // enthalpy of point 25 under that of point 24.
  TwoStage().SetTdisc_LT(FRes.T[24] - 5);
  EXPECT_FALSE(Run(svBooster));
  EXPECT_LT(FRes.H[25], FRes.H[24]);
  TwoStage().SetUseTdisc_LT(false);
  TwoStage().SetUseTdisc_MT(true);
  // A discharge warmer than the suction is not enough: at the much higher gas cooler pressure, gas
  // only 5 K warmer has less enthalpy than the suction gas. The LT setting is released first, so
  // this failure comes from the MT stage.
  TwoStage().SetTdisc_MT(FRes.T[1] + 5);
  EXPECT_FALSE(Run(svCombined));
  EXPECT_LT(FRes.H[2], FRes.H[1]);
  TwoStage().SetUseTdisc_MT(false);
  // With both given temperatures released the same conditions work again, so nothing of the failed
  // runs stays behind.
  EXPECT_TRUE(Run(svCombined));
}

TEST_F(TranscriticalCycleTest, ZeroMotiveFlowFails)
{
  // The block passes no motive flow but would take all evaporator gas.
  TMultiEjector& ejector = Ejector(0, 1);
  TwoStage().SetMaxNumEjectors(1);
  EXPECT_FALSE(Run(svCombined, ltTCReceiverInLine, &ejector));
  // The suction of 1 kg/s is more than all the evaporator gas, so the state is essAll. It can be
  // read even though the run failed, because without motive flow no balance is possible.
  EXPECT_EQ(FState, essAll);
}

}  // namespace

}  // namespace trellisor
