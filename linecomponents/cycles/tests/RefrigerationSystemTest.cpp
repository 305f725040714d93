/*
 * Exercises the system object that owns the operating conditions, runs the calculation matching
 * the system type and keeps its results. Most tests set the conditions, run the calculation for a
 * line type and compare the accessors with the stored result arrays or with the conditions. The
 * accessors choose their cycle points by the current system type, so the same results read
 * differently after the type is changed. A calculation also writes back into the conditions, for
 * example the discharge temperature or the system variant.
 */
#include "linecomponents/cycles/RefrigerationSystem.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace trellisor {

namespace {

class RefrigerationSystemTest : public ::testing::Test
{
protected:
  void SetUp() override { UseStandinProperties(); }
};

// A CO2 dry system at Te -35 degC, Tc -5 degC.
void CarbonDioxideDry(TRefrigerationSystem& System)
{
  // OpCond() returns a reference, so these calls change the conditions of the system itself. The
  // temperatures are in kelvin: 238.15 K is -35 degC.
  TOperatingConditions& opCond = System.OpCond();
  opCond.SetRefrigerant("R744");
  opCond.EvapOpCond().SetTe(238.15);
  opCond.CondOpCond().SetTc(268.15);
}

TEST_F(RefrigerationSystemTest, NewSystem)
{
  TRefrigerationSystem system;
  EXPECT_TRUE(system.LimitTDisc());
  EXPECT_EQ(system.SysID(), 0);
  EXPECT_DOUBLE_EQ(system.Qe(), 0);
  // Index 40 is the last valid cycle point. Before the first calculation it reads as zero and does
  // not throw.
  EXPECT_DOUBLE_EQ(system.GetT(40), 0);
  EXPECT_EQ(&system.OperatingConditions(), &system.OpCond());
  EXPECT_EQ(system.OpCond().SystemType(), stDry);
}

TEST_F(RefrigerationSystemTest, StatePointAccessorsRejectIndicesOutsideTheCycle)
{
  TRefrigerationSystem system;
  CarbonDioxideDry(system);
  ASSERT_TRUE(system.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  EXPECT_DOUBLE_EQ(system.GetT(1), system.CycleRes().T[1]);
  EXPECT_DOUBLE_EQ(system.GetP(6), system.CycleRes().P[6]);
  EXPECT_DOUBLE_EQ(system.GetH(2), system.CycleRes().H[2]);
  EXPECT_DOUBLE_EQ(system.GetS(9), system.CycleRes().S[9]);
  EXPECT_DOUBLE_EQ(system.GetX(7), system.CycleRes().X[7]);
  EXPECT_DOUBLE_EQ(system.GetV(1), system.CycleRes().V[1]);
  // No separate density is compared here: GetD must equal the reciprocal of the specific volume at
  // the same point.
  EXPECT_DOUBLE_EQ(system.GetD(1), 1 / system.CycleRes().V[1]);
  // -1 and 41 are the nearest indices outside the range 0 to 40. GetD is tried as well because it
  // has to reject the index before it divides.
  for (int index : {-1, 41, 1000}) {
    EXPECT_THROW(system.GetT(index), std::out_of_range) << index;
    EXPECT_THROW(system.GetD(index), std::out_of_range) << index;
  }
}

TEST_F(RefrigerationSystemTest, SaturationTemperaturesBySystemType)
{
  TRefrigerationSystem system;
  // A blend with a temperature glide is used because its bubble and dew temperatures differ; with
  // a pure refrigerant a swapped pair of points would go unnoticed.
  system.OpCond().SetRefrigerant("R407C");
  ASSERT_TRUE(system.CycleCalculation(ltLiquidLine, nullptr, 0));
  EXPECT_DOUBLE_EQ(system.TDew_c(), system.GetT(3));
  EXPECT_DOUBLE_EQ(system.TBub_c(), system.GetT(4));
  EXPECT_DOUBLE_EQ(system.TDew_e(), system.GetT(9));
  EXPECT_DOUBLE_EQ(system.TBub_e(), system.GetT(8));
  EXPECT_DOUBLE_EQ(system.Tmean_c(), (system.GetT(3) + system.GetT(4)) / 2);
  // The blend's mean evaporating temperature lies between its bubble and dew points.
  EXPECT_GT(system.Tmean_e(), system.TBub_e());
  EXPECT_LT(system.Tmean_e(), system.TDew_e());

  // No calculation follows the change of type. Only the choice of points is tested, for example
  // the condenser's dew temperature moving from point 3 to point 4, whatever values those points
  // hold.
  system.OpCond().SetSystemType(stTranscritical);
  EXPECT_DOUBLE_EQ(system.TDew_c(), system.GetT(4));
  EXPECT_DOUBLE_EQ(system.TBub_c(), system.GetT(5));
  EXPECT_DOUBLE_EQ(system.TDew_e(), system.GetT(15));
  EXPECT_DOUBLE_EQ(system.TBub_e(), system.GetT(14));
  EXPECT_DOUBLE_EQ(system.Tmean_e(), (system.GetT(13) + system.GetT(15)) / 2);
  EXPECT_DOUBLE_EQ(system.TDew_e_LT(), system.GetT(21));
  EXPECT_DOUBLE_EQ(system.TBub_e_LT(), system.GetT(20));
}

TEST_F(RefrigerationSystemTest, DischargeLimit)
{
  TRefrigerationSystem system;
  CarbonDioxideDry(system);
  // The wide span from 223.15 K to 293.15 K together with the low efficiency of 0.5 drives the
  // free discharge temperature above the limit of 413.15 K (140 degC), which the second run
  // confirms.
  system.OpCond().EvapOpCond().SetTe(223.15);
  system.OpCond().CondOpCond().SetTc(293.15);
  ASSERT_TRUE(system.CycleCalculation(ltDischargeLine, nullptr, 0.5));
  EXPECT_DOUBLE_EQ(system.GetT(2), 413.15);
  system.SetLimitTDisc(false);
  ASSERT_TRUE(system.CycleCalculation(ltDischargeLine, nullptr, 0.5));
  EXPECT_GT(system.GetT(2), 413.15);
  // The calculated discharge temperature is also stored in the conditions, so reading Tdisc()
  // after a run gives the result and not an earlier input.
  EXPECT_DOUBLE_EQ(system.OpCond().OneStage().Tdisc(), system.GetT(2));
}

TEST_F(RefrigerationSystemTest, ResultsAndInputs)
{
  TRefrigerationSystem system;
  CarbonDioxideDry(system);
  system.OpCond().TwoStage().SetQe_LT(3000);
  system.OpCond().TwoStage().SetQe_AC(1500);
  ASSERT_TRUE(system.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  // No capacity was set, so 10000 W is the default. Without hot gas bypass the part-load value
  // QePL below is the same.
  EXPECT_DOUBLE_EQ(system.Qe(), 10000);
  EXPECT_DOUBLE_EQ(system.MdotLine(), system.CycleRes().m_comp);
  EXPECT_DOUBLE_EQ(system.Qc(), system.CycleRes().Qc);
  EXPECT_DOUBLE_EQ(system.QePL(), 10000);
  // The LT and AC capacities are read from the two-stage inputs; the dry cycle that was run does
  // not use them up or reset them.
  EXPECT_DOUBLE_EQ(system.Qe_LT(), 3000);
  EXPECT_DOUBLE_EQ(system.Qe_AC(), 1500);
  system.SetLiquidTCWarning(true);
  EXPECT_TRUE(system.LiquidTCWarning());
  // Every calculation starts with the warning flags cleared.
  ASSERT_TRUE(system.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  EXPECT_FALSE(system.LiquidTCWarning());
}

TEST_F(RefrigerationSystemTest, AssignCopiesTheConditionsOnly)
{
  TRefrigerationSystem source;
  CarbonDioxideDry(source);
  source.SetSysID(7);
  source.SetLimitTDisc(false);
  ASSERT_TRUE(source.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  TRefrigerationSystem target;
  target.SetSysID(3);
  target.Assign(source);
  EXPECT_EQ(target.OpCond().Refrigerant(), "R744");
  EXPECT_DOUBLE_EQ(target.OpCond().EvapOpCond().Te(), 238.15);
  // The target keeps its own ID 3 and its own limit setting, although the source has 7 and false.
  // Its capacity stays 0 because results are not copied, so it needs a calculation of its own.
  EXPECT_EQ(target.SysID(), 3);
  EXPECT_TRUE(target.LimitTDisc());
  EXPECT_DOUBLE_EQ(target.Qe(), 0);
}

TEST_F(RefrigerationSystemTest, StorageUsesTheOpCondPrefix)
{
  TRefrigerationSystem system;
  CarbonDioxideDry(system);
  system.OpCond().SetSystemType(stGravity);
  TDataStorage storage(false, "");
  system.SaveToStorage(storage, "S", "Sys1_");
  // The key is built from the caller's prefix, then OpCond_, then the item name. The system type
  // is stored as its enumerator name, so stored data does not depend on the numeric order of the
  // enum.
  EXPECT_EQ(storage.ReadString("S", "Sys1_OpCond_SystemType_str", ""), "stGravity");
  EXPECT_EQ(storage.ReadString("S", "Sys1_OpCond_Refrigerant", ""), "R744");
  TRefrigerationSystem loaded;
  loaded.LoadFromStorage(storage, "S", "Sys1_");
  EXPECT_EQ(loaded.OpCond().SystemType(), stGravity);
  EXPECT_DOUBLE_EQ(loaded.OpCond().CondOpCond().Tc(), 268.15);
}

TEST_F(RefrigerationSystemTest, TranscriticalEjectorVariantWithoutEjectorRunsAsBooster)
{
  TRefrigerationSystem system;
  TOperatingConditions& opCond = system.OpCond();
  opCond.SetSystemType(stTranscritical);
  opCond.TwoStage().SetQe_MT(20000);
  opCond.TwoStage().SetQe_LT(5000);
  opCond.TCHPOpCond().SetSystemVariant(svHPEjector);
  ASSERT_TRUE(system.CycleCalculation(ltTCSuctionLineMT, nullptr, 0));
  // The fallback is written into the conditions: after the run they say svBooster, and a caller
  // that wants the ejector variant again has to set it again.
  EXPECT_EQ(opCond.TCHPOpCond().SystemVariant(), svBooster);
  EXPECT_DOUBLE_EQ(system.Qe(), 20000);
  EXPECT_DOUBLE_EQ(system.MdotLine(), system.m_evap());
  // The gas cooler rejects at least the 20000 + 5000 W taken up by the evaporators; the compressor
  // work comes on top.
  EXPECT_GT(system.Qc(), 25000);
  EXPECT_DOUBLE_EQ(system.TDew_e(), opCond.TCEvapOpCond_MT().Te());
}

}  // namespace

}  // namespace trellisor
