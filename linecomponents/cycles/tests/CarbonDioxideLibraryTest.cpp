// The same CO2 cycles on the full ASEREP stand-in (CO2 on its reference equation of state) and on the
// built-in CO2 equations (an independent implementation, which answers "R744" with the ILK-only
// stand-in): a subcritical dry system and a transcritical booster, both through the pressures where
// the stand-in's vapour states once failed, agree within 1 % on COP and mass flows.
#include "linecomponents/cycles/RefrigerationSystem.h"

#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

// The figures compared: the COP (the evaporators' capacity over the compressors' power) and the mass
// flows of the compressors and the evaporators.
struct TCycleFigures
{
  double COP = 0;
  std::vector<double> Flows;
};

class CarbonDioxideLibraryTest : public ::testing::Test
{
protected:
  void SetUp() override { UseStandinProperties(); }
  // The ILK-only stand-in back in place for the other tests of the program.
  void TearDown() override { GetRefrigWrapperList().SetRefrigerantLibEqsAndPath(resASEREP, ASEREP_STANDIN_ILK_DIR); }

  // Runs Setup's system on the stand-in in Folder; the built-in equations answer CO2 only without the
  // library's version 4 set.
  TCycleFigures Run(const std::string& Folder, bool BuiltIn, void (*Setup)(TOperatingConditions&), bool Transcritical)
  {
    EXPECT_TRUE(GetRefrigWrapperList().SetRefrigerantLibEqsAndPath(resASEREP, Folder));
    EXPECT_EQ(GetRefrigWrapperList().AserepEquations()->ASEREPVersion4OrLater(), !BuiltIn);
    TRefrigerationSystem system;
    Setup(system.OpCond());
    EXPECT_TRUE(system.CycleCalculation(Transcritical ? ltTCDischargeLine : ltSuctionLine, nullptr, 0.7));
    const TCycleResults& r = system.CycleRes();
    TCycleFigures figures;
    if (Transcritical) {
      const TTwoStageCapacity& twoStage = system.OpCond().TwoStage();
      figures.COP =
        (twoStage.Qe_MT() + twoStage.Qe_LT()) / (r.m_LT * (r.H[25] - r.H[24]) + r.m_comp * (r.H[2] - r.H[1]));
      figures.Flows = {r.m_comp, r.m_evap, r.m_LT};
    } else {
      figures.COP = r.Qe / (r.m_comp * (r.H[2] - r.H[1]));
      figures.Flows = {r.m_comp, r.m_evap};
    }
    return figures;
  }
};

// Evaporating at -35 degC (12 bar), condensing at -5 degC (30 bar).
void Subcritical(TOperatingConditions& OpCond)
{
  OpCond.SetRefrigerant("R744");
  OpCond.EvapOpCond().SetTe(238.15);
  OpCond.CondOpCond().SetTc(268.15);
}

// The booster at its default conditions: MT -10 degC (26 bar), LT -30 degC, gas cooler 35 degC at its
// optimum pressure, receiver 3 degC (38 bar), 20 kW MT and 5 kW LT.
void Booster(TOperatingConditions& OpCond)
{
  OpCond.SetRefrigerant("R744");
  OpCond.SetSystemType(stTranscritical);
  OpCond.TCHPOpCond().SetSystemVariant(svBooster);
  OpCond.TwoStage().SetQe_MT(20000);
  OpCond.TwoStage().SetQe_LT(5000);
}

TEST_F(CarbonDioxideLibraryTest, CyclesAgreeWithTheBuiltInEquations)
{
  for (const bool transcritical : {false, true}) {
    SCOPED_TRACE(transcritical ? "transcritical booster" : "subcritical dry system");
    void (*setup)(TOperatingConditions&) = transcritical ? Booster : Subcritical;
    const TCycleFigures builtIn = Run(ASEREP_STANDIN_ILK_DIR, true, setup, transcritical);
    const TCycleFigures standin = Run(ASEREP_STANDIN_DIR, false, setup, transcritical);
    ASSERT_GT(builtIn.COP, 1);
    EXPECT_NEAR(standin.COP / builtIn.COP, 1, 0.01) << standin.COP << " " << builtIn.COP;
    ASSERT_EQ(standin.Flows.size(), builtIn.Flows.size());
    for (size_t i = 0; i < builtIn.Flows.size(); ++i) {
      ASSERT_GT(builtIn.Flows[i], 0) << i;
      EXPECT_NEAR(standin.Flows[i] / builtIn.Flows[i], 1, 0.01)
        << i << ": " << standin.Flows[i] << " " << builtIn.Flows[i];
    }
  }
}

}  // namespace

}  // namespace trellisor
