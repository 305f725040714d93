#include "linecomponents/cycles/StandardCycleCalculation.h"

#include "linecomponents/conditions/OperatingConditions.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace trellisor {

namespace {

class StandardCycleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    UseStandinProperties();
    FOpCond = std::make_unique<TOperatingConditions>();
  }
  // Te and Tc in K; the evaporator's Te is the dew point, Tc as the condenser's reference says.
  TOperatingConditions& Conditions(const std::string& Refrigerant, TSystemType SystemType, double Te, double Tc)
  {
    FOpCond->SetRefrigerant(Refrigerant);
    FOpCond->SetSystemType(SystemType);
    FOpCond->EvapOpCond().SetTe(Te);
    FOpCond->CondOpCond().SetTc(Tc);
    return *FOpCond;
  }
  bool Run(TLineType LineType, double etaIs = 0.7)
  {
    TStandardCycleCalculation solver;
    const bool ok = solver.CycleCalculation(*FOpCond, LineType, nullptr, etaIs, FRes);
    return ok;
  }
  TRefrigWrapper& W() { return *FOpCond->Refrig(); }

  std::unique_ptr<TOperatingConditions> FOpCond;
  TCycleResults FRes;
};

struct TEnergyCase
{
  std::string Refrigerant;
  double Te;
  double Tc;
};

class EnergyBalanceTest : public StandardCycleTest, public ::testing::WithParamInterface<TEnergyCase>
{
};

TEST_P(EnergyBalanceTest, DrySystemClosesAndInvertsItsCapacity)
{
  const TEnergyCase& c = GetParam();
  TOperatingConditions& opCond = Conditions(c.Refrigerant, stDry, c.Te, c.Tc);
  opCond.OneStage().SetCapacity(10000);
  opCond.OneStage().SetCapacityGivenAs(citQe);
  ASSERT_TRUE(Run(ltSuctionLine, 0.7));
  const TCycleResults& r = FRes;

  // The points the balance rests on.
  EXPECT_DOUBLE_EQ(r.T[9], c.Te);
  EXPECT_DOUBLE_EQ(r.P[1], opCond.EvapOpCond().Pe());
  EXPECT_DOUBLE_EQ(r.T[1], c.Te + 8);  // the default evaporator superheat
  EXPECT_DOUBLE_EQ(r.H[7], r.H[6]);
  EXPECT_DOUBLE_EQ(r.H[5], r.H[6]);   // no liquid-line subcooling
  EXPECT_DOUBLE_EQ(r.H[10], r.H[1]);  // no suction-line superheat
  EXPECT_GT(r.X[7], 0);
  EXPECT_LT(r.X[7], 1);
  EXPECT_GE(r.T[2], opCond.CondOpCond().Tc() + 5);
  EXPECT_DOUBLE_EQ(opCond.OneStage().Tdisc(), r.T[2]);
  // The isentropic rise divided by 0.7, less 3 % heat loss.
  const double hs = W().HTP(W().TPS(r.P[2], r.S[1]), r.P[2]);
  EXPECT_NEAR(r.H[2] - r.H[1], (hs - r.H[1]) / 0.7 * 0.97, 1e-6 * (r.H[2] - r.H[1]));

  EXPECT_DOUBLE_EQ(r.Qe, 10000);
  EXPECT_DOUBLE_EQ(r.m_comp, 10000 / (r.H[10] - r.H[7]));
  EXPECT_DOUBLE_EQ(r.m_evap, r.m_comp);
  EXPECT_DOUBLE_EQ(r.MdotLine, r.m_comp);
  EXPECT_DOUBLE_EQ(r.VdotLine, r.V[1] * r.m_comp);
  EXPECT_DOUBLE_EQ(r.Qc, r.m_comp * (r.H[2] - r.H[5]));
  EXPECT_NEAR(r.Qc - r.Qe - r.m_comp * (r.H[2] - r.H[1]), 0, 1e-9 * r.Qe);
  EXPECT_DOUBLE_EQ(r.D[1], 1 / r.V[1]);

  // The condenser capacity found, given as the capacity, gives back the evaporator's.
  const double qc = r.Qc;
  opCond.OneStage().SetCapacity(qc);
  opCond.OneStage().SetCapacityGivenAs(citQc);
  ASSERT_TRUE(Run(ltSuctionLine, 0.7));
  EXPECT_NEAR(FRes.Qe, 10000, 1e-9 * 10000);
  EXPECT_DOUBLE_EQ(FRes.Qc, qc);
}

INSTANTIATE_TEST_SUITE_P(Refrigerants, EnergyBalanceTest,
                         ::testing::Values(TEnergyCase{"R744", 238.15, 268.15}, TEnergyCase{"R134a", 263.15, 313.15},
                                           TEnergyCase{"R407C", 263.15, 313.15}),
                         [](const ::testing::TestParamInfo<TEnergyCase>& Info) { return Info.param.Refrigerant; });

TEST_F(StandardCycleTest, BlendCondenserPointsLieOnTheDewAndBubbleLines)
{
  TOperatingConditions& opCond = Conditions("R407C", stDry, 263.15, 313.15);
  opCond.CondOpCond().SetTcReference(tcrMid);
  ASSERT_TRUE(Run(ltLiquidLine));
  const double pc = opCond.CondOpCond().Pc();
  EXPECT_DOUBLE_EQ(FRes.T[3], W().TDewP(pc));
  EXPECT_DOUBLE_EQ(FRes.T[4], W().TBubP(pc));
  EXPECT_NEAR((FRes.T[3] + FRes.T[4]) / 2, W().TMiddleP(pc), 0.5);
  EXPECT_DOUBLE_EQ(FRes.T[6], FRes.T[4] - 2);  // the default condenser subcooling
  EXPECT_DOUBLE_EQ(FRes.MdotLine * FRes.V[6], FRes.VdotLine);
  // The liquid line can lose the pressure down to saturation at its temperature.
  EXPECT_DOUBLE_EQ(FRes.MaxDPLiquid, FRes.P[6] - W().PBubT(FRes.T[6]));
}

TEST_F(StandardCycleTest, MeanEvaporatingTemperatureSetsTe)
{
  TOperatingConditions& opCond = Conditions("R407C", stDry, 263.15, 313.15);
  opCond.EvapOpCond().SetTMean(258);
  ASSERT_TRUE(Run(ltSuctionLine));
  double tDew = 0;
  ASSERT_TRUE(W().EvapTDewTMeanHEvapIn(258, FRes.H[6], tDew));
  EXPECT_DOUBLE_EQ(opCond.EvapOpCond().Te(), tDew);
  EXPECT_DOUBLE_EQ(FRes.T[9], tDew);
}

TEST_F(StandardCycleTest, PumpCirculationAndSeparatorBalance)
{
  TOperatingConditions& opCond = Conditions("R744", stPump, 238.15, 268.15);
  opCond.FloodedOpCond().SetCirculationRate(4);
  opCond.FloodedOpCond().SetDP_pump(1.5e5);
  opCond.OneStage().SetCapacity(10000);
  ASSERT_TRUE(Run(ltWetReturnLine));
  const TCycleResults& r = FRes;
  EXPECT_DOUBLE_EQ(r.X[16], 0.25);
  EXPECT_NEAR(r.H[16], 0.25 * r.H[9] + 0.75 * r.H[8], 1e-9 * std::abs(r.H[9]));
  EXPECT_DOUBLE_EQ(r.DH_evap, r.H[16] - r.H[8]);
  EXPECT_DOUBLE_EQ(r.m_evap, 10000 / r.DH_evap);
  EXPECT_DOUBLE_EQ(r.MdotLine, r.m_evap);
  // The separator passes on the vapour of the return less the flash gas of the expansion.
  EXPECT_DOUBLE_EQ(r.m_comp, r.m_evap * 0.25 / (1 - r.X[7]));
  EXPECT_DOUBLE_EQ(r.m_cond, r.m_comp);
  EXPECT_DOUBLE_EQ(r.Qc, r.m_comp * (r.H[2] - r.H[5]));
  // The pump head: saturation states at the raised pressure; the evaporator outlet is the dew point.
  EXPECT_DOUBLE_EQ(r.P[11], r.P[8] + 1.5e5);
  EXPECT_DOUBLE_EQ(r.T[12], W().TBubP(r.P[11]));
  EXPECT_DOUBLE_EQ(r.T[13], W().TDewP(r.P[11]));
  EXPECT_DOUBLE_EQ(r.P[14], r.P[8]);
  EXPECT_DOUBLE_EQ(r.H[10], r.H[9]);

  opCond.FloodedOpCond().SetDP_pump(0);
  ASSERT_TRUE(Run(ltWetReturnLine));
  EXPECT_DOUBLE_EQ(FRes.H[12], FRes.H[11]);
  EXPECT_DOUBLE_EQ(FRes.P[12], FRes.P[11]);
  EXPECT_DOUBLE_EQ(FRes.H[13], FRes.H[9]);
  EXPECT_DOUBLE_EQ(FRes.T[13], FRes.T[9]);

  // Below one the circulation rate is not used: a dry return.
  opCond.FloodedOpCond().SetCirculationRate(0.5);
  ASSERT_TRUE(Run(ltWetReturnLine));
  EXPECT_DOUBLE_EQ(FRes.X[16], 1);
  EXPECT_DOUBLE_EQ(FRes.H[16], FRes.H[9]);
  EXPECT_DOUBLE_EQ(FRes.S[16], FRes.S[9]);
  EXPECT_DOUBLE_EQ(FRes.V[16], FRes.V[9]);
}

TEST_F(StandardCycleTest, GravityHeadAddsTheLiquidColumn)
{
  TOperatingConditions& opCond = Conditions("R744", stGravity, 238.15, 268.15);
  opCond.FloodedOpCond().SetDP_height(2);
  ASSERT_TRUE(Run(ltLiquidFeedLine));
  EXPECT_NEAR(FRes.P[11] - FRes.P[8], 2 * 9.81 / FRes.V[8], 1e-9 * FRes.P[8]);
  EXPECT_GT(FRes.P[11] - FRes.P[8], 15000);  // about 2 m of liquid CO2
  // Evaporator flow for the liquid feed; the compressor flow from the separator balance.
  EXPECT_DOUBLE_EQ(FRes.MdotLine, FRes.m_evap);
  EXPECT_DOUBLE_EQ(FRes.VdotLine, FRes.V[11] * FRes.m_evap);
}

TEST_F(StandardCycleTest, FloodedSystemOnAnEvaporatorLineCountsTheCompressorFlow)
{
  TOperatingConditions& opCond = Conditions("R744", stPump, 238.15, 268.15);
  opCond.FloodedOpCond().SetCirculationRate(3);
  ASSERT_TRUE(Run(ltSuctionLine));
  EXPECT_DOUBLE_EQ(FRes.m_comp, 10000 / (FRes.H[10] - FRes.H[7]));
  EXPECT_DOUBLE_EQ(FRes.m_evap, (1 - FRes.X[7]) * FRes.m_comp / FRes.X[16]);
  EXPECT_DOUBLE_EQ(FRes.DH_evap, FRes.H[16] - FRes.H[8]);
}

TEST_F(StandardCycleTest, DischargeTemperatureRules)
{
  TOperatingConditions& opCond = Conditions("R134a", stDry, 263.15, 313.15);
  opCond.OneStage().SetEtaIs(0.55);
  ASSERT_TRUE(Run(ltSuctionLine, 0));
  const double h2 = FRes.H[2];
  ASSERT_TRUE(Run(ltSuctionLine, 0.55));
  EXPECT_DOUBLE_EQ(FRes.H[2], h2);
  ASSERT_TRUE(Run(ltSuctionLine, 0.011));
  EXPECT_NE(FRes.H[2], h2);  // above 0.01 the given efficiency counts

  opCond.OneStage().SetUseTdisc(true);
  opCond.OneStage().SetTdisc(361.5);
  ASSERT_TRUE(Run(ltSuctionLine));
  EXPECT_DOUBLE_EQ(FRes.T[2], 361.5);
  EXPECT_DOUBLE_EQ(FRes.H[2], W().HTP(361.5, opCond.CondOpCond().Pc()));
}

TEST_F(StandardCycleTest, HotGasBypassPartLoad)
{
  TOperatingConditions& opCond = Conditions("R134a", stDry, 263.15, 313.15);
  ASSERT_TRUE(Run(ltDischargeLine));
  // Without bypass every part-load value is the full-load one.
  EXPECT_DOUBLE_EQ(FRes.QePL, FRes.Qe);
  EXPECT_DOUBLE_EQ(FRes.QcPL, FRes.Qc);
  EXPECT_DOUBLE_EQ(FRes.DH_evapPL, FRes.DH_evap);
  EXPECT_DOUBLE_EQ(FRes.MdotLinePL, FRes.MdotLine);
  EXPECT_DOUBLE_EQ(FRes.m_condPL, FRes.m_cond);
  EXPECT_DOUBLE_EQ(FRes.H[18], FRes.H[1]);

  opCond.OneStage().SetHotGasByPass(true);
  opCond.OneStage().SetCapacityPct(60);
  ASSERT_TRUE(Run(ltDischargeLine));
  const TCycleResults& r = FRes;
  EXPECT_DOUBLE_EQ(r.H[18], r.H[2]);
  EXPECT_DOUBLE_EQ(r.P[18], opCond.EvapOpCond().Pe());
  EXPECT_DOUBLE_EQ(r.QePL, 0.6 * r.Qe);
  EXPECT_DOUBLE_EQ(r.m_bp, r.Qe / (r.H[18] - r.H[7]) * 0.4);
  EXPECT_DOUBLE_EQ(r.m_condPL, r.m_comp - r.m_bp);
  EXPECT_DOUBLE_EQ(r.MdotLinePL, r.m_condPL);
  EXPECT_DOUBLE_EQ(r.H[19], r.H[10] - r.QePL / r.m_evap);
  // The evaporator keeps its flow: the injected hot gas raises its inlet enthalpy instead.
  EXPECT_NEAR(r.m_evapPL, r.m_evap, 1e-9 * r.m_evap);

  ASSERT_TRUE(Run(ltHotgasBypassLine));
  EXPECT_DOUBLE_EQ(FRes.MdotLine, FRes.m_bp);
  EXPECT_DOUBLE_EQ(FRes.MdotLinePL, FRes.m_bp);
  EXPECT_DOUBLE_EQ(FRes.VdotLine, FRes.V[2] * FRes.m_bp);
}

TEST_F(StandardCycleTest, HotGasDefrostFlow)
{
  TOperatingConditions& opCond = Conditions("R744", stPumpDefrost, 238.15, 268.15);
  ASSERT_TRUE(Run(ltSuctionLine));
  EXPECT_DOUBLE_EQ(FRes.m_hotgas, 0);
  EXPECT_DOUBLE_EQ(FRes.H[39], FRes.H[9]);
  ASSERT_TRUE(Run(ltHGDefrostLine));
  const double fac = opCond.DefrostOpCond().mHotGasFac();
  EXPECT_DOUBLE_EQ(FRes.m_hotgas, fac * FRes.Qe / (FRes.H[30] - FRes.H[37]));
  EXPECT_DOUBLE_EQ(FRes.MdotLine, FRes.m_hotgas);
  EXPECT_DOUBLE_EQ(FRes.VdotLine, FRes.V[31] * FRes.m_hotgas);
  EXPECT_DOUBLE_EQ(FRes.T[30], opCond.DefrostOpCond().TMainHotgasSupply());
}

TEST_F(StandardCycleTest, ZeroEnthalpyDifferenceIsAFailedCalculation)
{
  // A circulation rate so high that the wet return holds no vapour: its enthalpy is that of the
  // liquid, and the evaporator takes up nothing.
  TOperatingConditions& opCond = Conditions("R744", stPump, 238.15, 268.15);
  opCond.FloodedOpCond().SetCirculationRate(1e300);
  EXPECT_FALSE(Run(ltWetReturnLine));
  EXPECT_DOUBLE_EQ(FRes.DH_evap, 0);
  opCond.FloodedOpCond().SetCirculationRate(3);
  EXPECT_TRUE(Run(ltWetReturnLine));
}

TEST_F(StandardCycleTest, ZeroEfficiencyIsAFailedCalculation)
{
  TOperatingConditions& opCond = Conditions("R744", stDry, 238.15, 268.15);
  opCond.OneStage().SetEtaIs(0);
  EXPECT_FALSE(Run(ltSuctionLine, 0));
  EXPECT_TRUE(Run(ltSuctionLine, 0.7));
}

// States that put the discharge below the suction enthalpy make the compressor give power back: a
// failed calculation, never a result.
TEST_F(StandardCycleTest, NegativeCompressorPowerIsAFailedCalculation)
{
  TOperatingConditions& opCond = Conditions("R134a", stDry, 263.15, 313.15);
  opCond.OneStage().SetUseTdisc(true);
  opCond.OneStage().SetTdisc(265);
  EXPECT_FALSE(Run(ltSuctionLine));
  EXPECT_LT(FRes.H[2], FRes.H[1]);
  opCond.OneStage().SetTdisc(361.5);
  EXPECT_TRUE(Run(ltSuctionLine));
  // Evaporating above the condensing pressure: the compressor would expand the gas.
  opCond.OneStage().SetUseTdisc(false);
  Conditions("R134a", stDry, 303.15, 263.15);
  EXPECT_FALSE(Run(ltSuctionLine));
  EXPECT_LT(FRes.H[2], FRes.H[1]);
}

TEST_F(StandardCycleTest, StatesThatCannotBeComputedAreAFailedCalculation)
{
  // Condensing above the critical temperature of CO2: no saturated liquid to expand.
  TOperatingConditions& opCond = Conditions("R744", stDry, 238.15, 268.15);
  opCond.CondOpCond().SetPc(80e5);
  EXPECT_FALSE(Run(ltSuctionLine));
}

}  // namespace

}  // namespace trellisor
