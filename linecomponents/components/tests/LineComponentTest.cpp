/*
 * Pins down how a line component takes its states from a solved refrigeration cycle or from a
 * neighbouring component, and what it derives from them. A start fills the inlet, and for a line
 * such as the liquid line also the outlet, from the cycle's state points. Hand-on calls pass
 * states between neighbours, and the pressure and property steps complete the other side. A table
 * with one row per line type drives a parameterised test of the flow model chosen. Side 1 is the
 * inlet and side 2 the outlet; components hold pressures in bar, the cycle in Pa.
 */
#include "linecomponents/components/LineComponent.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// The states opened up, as the kinds of the catalogue see them.
class TProbeComponent : public TLineComponent
{
public:
  using TLineComponent::Calc;
  using TLineComponent::FFluidFlow;
  using TLineComponent::FID;
};

// A solved CO2 dry system, Te -35 degC, Tc -5 degC, 10 kW, for the suction line.
class LineComponentTest : public ::testing::Test
{
protected:
  // GoogleTest skips the test body when SetUp fails fatally, so the ASSERT keeps the tests from
  // dereferencing a null system.
  void SetUp() override
  {
    FSystem = SolvedCarbonDioxideSystem(ltSuctionLine);
    ASSERT_NE(FSystem, nullptr);
  }
  // Dereferences the system without a check, so it may be called only once SetUp has succeeded.
  TRefrigWrapper& W() { return *FSystem->OpCond().Refrig(); }

  // Each test gets its own fixture object and with it a newly solved system, so nothing one test
  // does to the system reaches the next.
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

TEST_F(LineComponentTest, NewComponentIsEmptyAndHasNoPressureLaw)
{
  TLineComponent component;
  EXPECT_EQ(component.ClassName(), "TLineComponent");
  EXPECT_EQ(component.CalcIdx(), 1);
  EXPECT_DOUBLE_EQ(component.P()[1], 0);
  EXPECT_DOUBLE_EQ(component.ID_1(), 0);
  EXPECT_EQ(component.RefSystem(), nullptr);
  // The base component has no pressure law of its own: asking it for one is a logic_error, while
  // the fixed pressure drop calculation below fails with a runtime_error whose text is checked
  // too.
  EXPECT_THROW(component.CalcPout(), std::logic_error);
  EXPECT_THROW(component.CalcPin(), std::logic_error);
  // EXPECT_THROW cannot look at the message, hence the explicit try; FAIL reports the case where
  // nothing is thrown.
  try {
    component.CalcMdot(100);
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Component does not support calculation between fixed DP");
  }
  // The state arrays are indexed by side, 1 and 2. Index 0 and index 3 are the nearest wrong
  // values on either end and must throw instead of reading a neighbouring value.
  EXPECT_THROW(component.T()[0], std::out_of_range);
  EXPECT_THROW(component.T()[3], std::out_of_range);
  EXPECT_DOUBLE_EQ(component.CoolingCapacity(), NoValue);
}

TEST_F(LineComponentTest, OutletSizesFallBackToTheInlet)
{
  TProbeComponent component;
  // Diameters go in and out in millimetres but are held in metres, so 22 is stored as 0.022.
  component.SetID_1(22);
  EXPECT_NEAR(component.FID[1], 0.022, 1e-18);
  EXPECT_DOUBLE_EQ(component.ID_2(), component.ID_1());
  component.SetNS_mm_1(20);
  // An outlet size that is practically zero counts as not given and the inlet size is returned:
  // 0.005 mm reads as 20, whereas 0.01 mm is already taken as a real size. The inch size behaves
  // alike, 0.0003 reading as 0.75.
  component.SetNS_mm_2(0.005);
  EXPECT_DOUBLE_EQ(component.NS_mm_2(), 20);
  component.SetNS_mm_2(0.01);
  EXPECT_DOUBLE_EQ(component.NS_mm_2(), 0.01);
  component.SetNS_inch_1(0.75);
  component.SetNS_inch_2(0.0003);
  EXPECT_DOUBLE_EQ(component.NS_inch_2(), 0.75);

  // The outlet velocity takes the inlet diameter into the field.
  component.m_dot()[2] = 3600;
  component.Rho()[2] = 1000;
  // 3600 kg/h is 1 kg/s, so the velocity is 1 / (density * area) with the inlet's 22 mm: about 1 /
  // (1000 * 0.00038), or 2.6 m/s.
  const double expected = 1.0 / (1000 * M_PI / 4 * 0.022 * 0.022);
  EXPECT_NEAR(component.Velocity_2(), expected, 1e-12);
  // Reading the velocity has a side effect: the outlet diameter field, unset until then, now holds
  // the inlet diameter.
  EXPECT_DOUBLE_EQ(component.FID[2], component.FID[1]);
  // No density, no velocity.
  component.m_dot()[1] = 3600;
  // The flow is set but the inlet density is still zero; the result has to be 0, not the infinity
  // a plain division would give.
  EXPECT_DOUBLE_EQ(component.Velocity_1(), 0);
}

TEST_F(LineComponentTest, SizesRoundTripInMetres)
{
  TLineComponent component;
  component.SetID_1(17.3);
  component.SetID_2(13.9);
  component.SetNS_mm_1(18);
  component.SetNS_inch_2(0.5);
  component.SetModuleSize(3);
  TDataStorage storage(false, "");
  component.SaveToStorage(storage, "S", "K");
  // The storage holds metres, unlike the accessors, so a reader of the raw key gets 0.0173 for
  // 17.3 mm.
  EXPECT_DOUBLE_EQ(storage.ReadDouble("S", "KID_1", 0), 17.3 / 1000);
  TStringList names;
  storage.ReadSection("S", names);
  // Checks only the last seven keys, so other keys may come before them, but these must keep their
  // exact order.
  const std::vector<std::string> tail(names.end() - 7, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"KNS_mm_1", "KNS_inch_1", "KID_1", "KNS_mm_2", "KNS_inch_2", "KID_2",
                                            "KModuleSize"}));
  TLineComponent loaded;
  loaded.LoadFromStorage(storage, "S", "K");
  // Compared exactly, not within a tolerance: going from millimetres to metres, into the storage
  // and back must not change the last digit of 17.3 or 13.9.
  EXPECT_EQ(loaded.ID_1(), component.ID_1());
  EXPECT_EQ(loaded.ID_2(), component.ID_2());
  EXPECT_DOUBLE_EQ(loaded.NS_mm_1(), 18);
  EXPECT_DOUBLE_EQ(loaded.NS_inch_2(), 0.5);
  EXPECT_DOUBLE_EQ(loaded.ModuleSize(), 3);
}

TEST_F(LineComponentTest, AssignCopiesSizesAndSettingsNotStates)
{
  TProbeComponent source;
  source.SetCompID(4);
  source.SetID_1(10);
  source.SetNS_mm_1(12);
  source.SetP_sat(20);
  source.SetSpecHeatRatio(1.3);
  source.SetFixedDP(true);
  source.SetFixedDPValueSI(5000);
  source.SetFixedDPSetting(cvsFixedPressureDrop);
  // The pressure is a state, not a setting, so the copy must still read 0 here while the values
  // set above arrive.
  source.Calc().FP[1] = 30;
  TProbeComponent copy;
  copy.Assign(source);
  EXPECT_EQ(copy.CompID(), 4);
  EXPECT_DOUBLE_EQ(copy.ID_1(), 10);
  EXPECT_DOUBLE_EQ(copy.ID_2(), 10);  // the effective outlet diameter
  EXPECT_DOUBLE_EQ(copy.NS_mm_2(), 12);
  EXPECT_DOUBLE_EQ(copy.P_sat(), 20);
  EXPECT_DOUBLE_EQ(copy.SpecHeatRatio(), 1.3);
  EXPECT_TRUE(copy.FixedDP());
  EXPECT_DOUBLE_EQ(copy.FixedDPValueSI(), 5000);
  EXPECT_EQ(copy.FixedDPSetting(), cvsFixedPressureDrop);
  EXPECT_DOUBLE_EQ(copy.P()[1], 0);
  // Checks that the copy made through CreateCopy is a line component again, since callers get it
  // back through a pointer that needs a cast.
  auto clone = source.CreateCopy();
  EXPECT_NE(dynamic_cast<TLineComponent*>(clone.get()), nullptr);

  // Smaller inlets sort first; equal sizes by product ID.
  TLineComponent small, large;
  small.SetNS_mm_1(10);
  large.SetNS_mm_1(22);
  // Compare returns a signed order: 10 mm against 22 mm is negative, and swapping the two must
  // flip the sign.
  EXPECT_LT(small.Compare(large), 0);
  EXPECT_GT(large.Compare(small), 0);
}

// A catalogue product that was never calculated holds no saturation data and reads zero: a copy of
// it leaves the target none of the data a calculation had set.
TEST_F(LineComponentTest, CopyOfAnUncalculatedComponentEmptiesTheTargetsSaturationData)
{
  TProbeComponent target;
  target.SetP_sat(20);
  target.SetP_crit(45);
  target.SetRho_L(1200);
  target.SetSigma(0.01);
  target.Setn_circ(3);
  target.Assign(TLineComponent());
  // Reading through a const reference allows only const accessors, so the checks cannot alter the
  // target.
  const TLineComponent& copied = target;
  for (const double value :
       {copied.P_sat(), copied.P_crit(), copied.Rho_L(), copied.Rho_G(), copied.mu_L(), copied.mu_G(), copied.Sigma(),
        copied.n_circ(), copied.Void_facC(), copied.SpecHeatRatio()})
    EXPECT_EQ(value, 0);
}

TEST_F(LineComponentTest, PressureReplacementsReportError30)
{
  TProbeComponent component;
  component.Calc().FP[2] = 10;
  // 1.5e8 Pa is 1500 bar and would put the inlet at 1510 bar. That is replaced by the outlet
  // pressure plus 100 bar, 10 + 100 = 110, and reported.
  component.SetPinFromDP(1.5e8);
  EXPECT_DOUBLE_EQ(component.P()[1], 110);
  ASSERT_EQ(component.ErrValue().Count(), 1);
  EXPECT_EQ(component.ErrValue().Items(0).Code, PressureOutOfRangeError);
  // The error entry carries NoValue, not the pressure that was rejected.
  EXPECT_DOUBLE_EQ(component.ErrValue().Items(0).Value, NoValue);
  // ClearWarnings empties the error list as well, so the count of 0 below shows that an ordinary
  // drop of 2 bar, 10 + 2 = 12, reports nothing.
  component.ClearWarnings();
  component.SetPinFromDP(2e5);
  EXPECT_DOUBLE_EQ(component.P()[1], 12);
  EXPECT_EQ(component.ErrValue().Count(), 0);

  // The inlet stands at 12 bar, so a drop of 13 bar would leave -1; the outlet gets the smallest
  // pressure, 1e-5 bar, instead.
  component.SetPoutFromDP(13e5);
  EXPECT_DOUBLE_EQ(component.P()[2], 1e-5);
  EXPECT_EQ(component.ErrValue().Count(), 1);
  // The outlet still holds 1e-5 bar from the step before, which is why the replaced inlet is 100 +
  // 1e-5. The list is not cleared again, so the three replacements add up to three errors.
  component.Calc().FP[1] = -1;
  component.ValidatePin();
  EXPECT_DOUBLE_EQ(component.P()[1], 100 + 1e-5);
  component.Calc().FP[2] = -3;
  component.ValidatePout();
  EXPECT_DOUBLE_EQ(component.P()[2], 1e-5);
  EXPECT_EQ(component.ErrValue().Count(), 3);
}

TEST_F(LineComponentTest, VapourIsNeverEvaluatedOnTheDewLine)
{
  // The first argument is the floor: 260 lies above 250 and passes unchanged, while a value equal
  // to the floor is lifted by 0.01 K. With NaN as the floor, the 0.01 K is added to the second
  // argument, so the result is still a number.
  EXPECT_DOUBLE_EQ(TLineComponent::ApplyMinSuperheat(250, 250), 250.01);
  EXPECT_DOUBLE_EQ(TLineComponent::ApplyMinSuperheat(250, 260), 260);
  EXPECT_DOUBLE_EQ(TLineComponent::ApplyMinSuperheat(std::nan(""), 260), 260.01);
  TLineComponent component;
  // The ratio is held between 1.08 and 1.65. NaN needs its own handling, because ordered
  // comparisons with it are false and a plain clamp would let it through; it ends at the lower
  // limit. A component that was never given a ratio still reads 0, as the copy test above expects.
  component.SetSpecHeatRatio(3);
  EXPECT_DOUBLE_EQ(component.SpecHeatRatio(), 1.65);
  component.SetSpecHeatRatio(std::nan(""));
  EXPECT_DOUBLE_EQ(component.SpecHeatRatio(), 1.08);
}

TEST_F(LineComponentTest, StartWithoutLineTypeFillsTheInletAndTheSaturationData)
{
  TLineComponent component;
  component.CalculationStart(FSystem.get(), ltNone);
  // (2, 4, 3): the discharge point, with the condenser's saturation level.
  EXPECT_EQ(component.CalcIdx(), 1);
  // The cycle delivers Pa and the component holds bar, hence the division wherever a pressure is
  // compared.
  EXPECT_DOUBLE_EQ(component.P()[1], FSystem->GetP(2) / 1e5);
  EXPECT_DOUBLE_EQ(component.T()[1], FSystem->GetT(2));
  EXPECT_DOUBLE_EQ(component.H()[1], FSystem->GetH(2));
  EXPECT_DOUBLE_EQ(component.Rho_L(), FSystem->GetD(4));
  EXPECT_DOUBLE_EQ(component.Rho_G(), FSystem->GetD(3));
  EXPECT_DOUBLE_EQ(component.P_sat(), FSystem->GetP(3) / 1e5);
  EXPECT_DOUBLE_EQ(component.P_crit(), W().PCK() / 1e5);
  EXPECT_DOUBLE_EQ(component.Void_facC(), 0.8);
  EXPECT_DOUBLE_EQ(component.n_circ(), FSystem->OpCond().FloodedOpCond().CirculationRate());
  EXPECT_EQ(component.FluidState()[1], fsVapour);
  EXPECT_DOUBLE_EQ(component.P()[2], 0);
  EXPECT_EQ(component.FluidFlow(), ffIncompressible);  // no flow model for no line
  // Without a system only the line type is taken.
  TLineComponent alone;
  // This is the way to give a component its line type before a hand-on: the type is kept and the
  // pressures stay zero. The line type tests below rely on it.
  alone.CalculationStart(nullptr, ltSuctionLine);
  EXPECT_EQ(alone.LineType(), ltSuctionLine);
  EXPECT_DOUBLE_EQ(alone.P()[1], 0);
}

TEST_F(LineComponentTest, LiquidLineStartsFromTheLiquidAndTheEvaporatorPressure)
{
  TLineComponent component;
  component.CalculationStart(FSystem.get(), ltLiquidLine);
  const TRefrigerationSystem& s = *FSystem;
  // The line is treated as an expansion from liquid at point 6 to the mixture at point 7, so both
  // sides are filled and the saturation base is two-phase.
  EXPECT_EQ(component.FluidFlow(), ffExpansion);
  EXPECT_EQ(component.DTBase(), dtTwophase);
  EXPECT_EQ(component.CalcIdx(), 1);
  EXPECT_DOUBLE_EQ(component.T()[1], s.GetT(6));
  EXPECT_DOUBLE_EQ(component.P()[1], s.GetP(6) / 1e5);
  EXPECT_DOUBLE_EQ(component.H()[1], s.GetH(6));
  EXPECT_DOUBLE_EQ(component.Rho()[1], s.GetD(6));
  EXPECT_DOUBLE_EQ(component.X()[1], 0);
  // The inlet saturation temperatures come from points 4 and 3, not from the subcooled point 6; on
  // the outlet side points 8 and 9 give bubble and dew.
  EXPECT_DOUBLE_EQ(component.TBub()[1], s.GetT(4));
  EXPECT_DOUBLE_EQ(component.TDew()[1], s.GetT(3));
  EXPECT_DOUBLE_EQ(component.P()[2], s.OpCond().EvapOpCond().Pe() / 1e5);
  EXPECT_DOUBLE_EQ(component.T()[2], s.GetT(7));
  EXPECT_DOUBLE_EQ(component.Rho()[2], s.GetD(7));
  EXPECT_DOUBLE_EQ(component.X()[2], s.GetX(7));
  EXPECT_DOUBLE_EQ(component.TDew()[2], s.GetT(9));
  EXPECT_DOUBLE_EQ(component.TBub()[2], s.GetT(8));
  // The speed of sound is taken 0.01 K above the dew temperature, the same minimum superheat as
  // ApplyMinSuperheat, so that the property call lies on the vapour side.
  EXPECT_DOUBLE_EQ(component.c(), W().SpeedOfSoundTP(s.GetT(9) + 0.01, s.GetP(9)));
  EXPECT_EQ(component.FluidState()[1], fsLiquid);
  // The expected ratio goes through the same limits, 1.08 to 1.65, that SetSpecHeatRatio applies.
  EXPECT_DOUBLE_EQ(component.SpecHeatRatio(), std::clamp(W().IsentExpTV(s.GetT(6), s.GetV(6)), 1.08, 1.65));
}

// After CalculationStart, InletFromComponentOutlet and OutletFromComponentInlet: flow model, known
// side and saturation base.
struct TSetup
{
  TFluidFlow Flow;
  int Side;
  TDTBase Base;
};

// One row for one line type. For example, ltLiquidFeedLine starts from the cycle as incompressible
// with side 1. Fed by an outlet of quality 0.5 it turns to the homogeneous two-phase model, and
// seen from a downstream inlet it takes over the neighbour's setup as it is.
struct TLineTypeCase
{
  TLineType LineType;
  TSetup Start;   // on the solved suction-line system of the fixture
  TSetup Inlet;   // from an upstream outlet of quality 0.5, model ffIncompressible, side 2, dtBub
  TSetup Outlet;  // from a downstream inlet of the same state
};

// Equal to the neighbour's own setup, so a row with this value says that the hand-on copies the
// neighbour and the line type changes nothing.
constexpr TSetup Unchanged{ffIncompressible, 2, dtBub};
constexpr TSetup Vap1{ffCompressible, 1, dtDew};
constexpr TSetup Vap2{ffCompressible, 2, dtDew};
constexpr TSetup Liq{ffIncompressible, 1, dtBub};
constexpr TSetup ExpTwo{ffExpansion, 1, dtTwophase};
constexpr TSetup ExpDew{ffExpansion, 1, dtDew};
constexpr TSetup Homog2{ffTwoPhaseHomogeneous, 2, dtTwophase};
// Only the flow model changes on this hand-on; side 2 and dtBub still come from the neighbour.
// That is the difference from Homog2, whose base is dtTwophase.
constexpr TSetup HandOnHomog{ffTwoPhaseHomogeneous, 2, dtBub};
constexpr TSetup HandOnWet{ffTwoPhaseWet, 2, dtBub};

const std::vector<TLineTypeCase>& LineTypeCases()
{
  // A function-local static is built on the first call, so the table is ready whenever GoogleTest
  // asks for the parameters, whatever the order of static initialisation. New rows must go in at
  // the place of their enumerator, as the table test below compares index and value.
  static const std::vector<TLineTypeCase> cases = {
    {ltNone, {ffIncompressible, 1, dtBub}, Unchanged, Unchanged},
    {ltDischargeLine, Vap1, Unchanged, Unchanged},
    {ltIntSinglePhaseLiquidLine, Liq, HandOnHomog, Unchanged},
    {ltLiquidLine, ExpTwo, ExpTwo, ExpTwo},
    {ltIntTwoPhaseLine, Homog2, Unchanged, Unchanged},
    {ltLiquidFeedLine, Liq, HandOnHomog, Unchanged},
    {ltWetReturnLine, {ffTwoPhaseWet, 1, dtTwophase}, HandOnWet, Unchanged},
    {ltSuctionLine, Vap1, Unchanged, Unchanged},
    {ltIntHotgasBypassInLine, Vap1, Unchanged, Unchanged},
    {ltHotgasBypassLine, ExpDew, Unchanged, ExpDew},
    {ltIntHotgasBypassOutLine, Vap2, Unchanged, Unchanged},
    {ltTCDischargeLine, Vap1, Unchanged, Unchanged},
    {ltTCGascoolerOutLine, Vap1, Unchanged, Unchanged},  // the optimum gas-cooler pressure is supercritical
    {ltTCIntHPValveInLine, Vap1, Unchanged, Unchanged},
    {ltTCReceiverInLine, ExpTwo, ExpTwo, ExpTwo},
    {ltTCIntHPValveOutLine, Homog2, Unchanged, Unchanged},
    {ltTCIntBPValveInLine, Vap1, Unchanged, Unchanged},
    {ltTCBypassLine, ExpTwo, ExpTwo, ExpTwo},
    {ltTCIntBPValveOutLine, Homog2, Unchanged, Unchanged},  // point 28 holds the liquid of point 6
    {ltTCCommonLiquidLine, Liq, HandOnHomog, Unchanged},
    {ltTCLiquidLineMT, ExpTwo, ExpTwo, ExpTwo},
    {ltTCIntTwoPhaseLineMT, Homog2, Unchanged, Unchanged},
    {ltTCSuctionLineMT, Vap1, Unchanged, Unchanged},
    {ltTCSuctionIHXInLine, Vap1, Unchanged, Unchanged},
    {ltTCIntLiquidIHXInLineLT, Liq, HandOnHomog, Unchanged},
    // Point 18 holds the suction gas of point 1: quality above 0.01.
    {ltTCIntLiquidIHXOutLineLT, {ffTwoPhaseHomogeneous, 1, dtTwophase}, HandOnHomog, Unchanged},
    {ltTCLiquidLineLT, ExpTwo, ExpTwo, ExpTwo},
    {ltTCIntTwoPhaseLineLT, Homog2, Unchanged, Unchanged},
    {ltTCEvaporatorOutLineLT, Vap1, Unchanged, Unchanged},
    {ltTCSuctionLineLT, Vap1, Unchanged, Unchanged},
    {ltTCDischargeLineLT, Vap1, Unchanged, Unchanged},
    {ltTCIntEvapTotalLine, Vap1, Unchanged, Unchanged},
    {ltCommonHGDefrostIntInLine, Vap1, Unchanged, Unchanged},
    {ltCommonHGDefrostLine, ExpDew, ExpTwo, ExpTwo},
    {ltCommonHGDefrostIntOutLine, Vap2, Unchanged, Unchanged},
    {ltHGDefrostLine, Vap1, Unchanged, Unchanged},
    // Point 39 holds the evaporator dew point (quality 1) when no defrost line was solved.
    {ltHGDefIntDrainInLine, Vap1, HandOnHomog, Unchanged},
    {ltHGDefrostDrainLine, ExpDew, ExpTwo, ExpTwo},
    {ltHGDefIntDrainOutLine, Vap2, Unchanged, Unchanged},
    {ltEconomizerLine, Vap1, Unchanged, Unchanged},
  };
  return cases;
}

// Joins the fixture with the table parameter, so each row runs as a test of its own on a newly
// solved system.
class LineTypeSetupTest : public LineComponentTest, public ::testing::WithParamInterface<TLineTypeCase>
{
protected:
  // Uses EXPECT so that model, side and base are all reported even if the first one differs; Step
  // tells which of the three calls went wrong.
  static void Expect(const TLineComponent& Component, const TSetup& Setup, const char* Step)
  {
    EXPECT_EQ(Component.FluidFlow(), Setup.Flow) << Step;
    EXPECT_EQ(Component.CalcIdx(), Setup.Side) << Step;
    EXPECT_EQ(Component.DTBase(), Setup.Base) << Step;
  }
  // A neighbour whose states stand on the evaporator level at quality 0.5.
  std::unique_ptr<TProbeComponent> Neighbour()
  {
    auto neighbour = std::make_unique<TProbeComponent>();
    // The default settings go in first, so that the flow model and side assigned below are the
    // ones that stand.
    neighbour->AssignCalcSettings(TLineComponent(), false);
    neighbour->FFluidFlow = ffIncompressible;
    neighbour->Calc().FCalcIdx = 2;
    // Both sides get the same state, so one neighbour can serve as upstream component, read at its
    // outlet, and as downstream component, read at its inlet.
    for (int side : {1, 2}) {
      neighbour->Calc().FP[side] = FSystem->GetP(9) / 1e5;
      neighbour->T()[side] = FSystem->GetT(9);
      neighbour->TDew()[side] = FSystem->GetT(9);
      neighbour->TBub()[side] = FSystem->GetT(8);
      neighbour->Calc().FX[side] = 0.5;
      // Enthalpy is linear in quality between bubble and dew point, so the mean of points 8 and 9
      // belongs to the quality 0.5 set above.
      neighbour->Calc().FH[side] = (FSystem->GetH(8) + FSystem->GetH(9)) / 2;
      neighbour->Rho()[side] = 100;
    }
    return neighbour;
  }
};

TEST_P(LineTypeSetupTest, FlowModelKnownSideAndBase)
{
  const TLineTypeCase& c = GetParam();
  TLineComponent started;
  started.CalculationStart(FSystem.get(), c.LineType);
  Expect(started, c.Start, "CalculationStart");
  EXPECT_EQ(started.LineType(), c.LineType);

  auto neighbour = Neighbour();
  TLineComponent inlet;
  // Started without a system, the component has its line type but no states, so what is checked
  // afterwards comes from the hand-on and not from the cycle.
  inlet.CalculationStart(nullptr, c.LineType);
  inlet.InletFromComponentOutlet(FSystem.get(), *neighbour, c.LineType);
  Expect(inlet, c.Inlet, "InletFromComponentOutlet");
  EXPECT_EQ(inlet.LineType(), c.LineType);
  EXPECT_DOUBLE_EQ(inlet.X()[1], 0.5);

  TLineComponent outlet;
  outlet.CalculationStart(nullptr, c.LineType);
  outlet.OutletFromComponentInlet(FSystem.get(), *neighbour, c.LineType);
  Expect(outlet, c.Outlet, "OutletFromComponentInlet");
  // The states cross over: the outlet on side 2 receives the neighbour's side 1.
  EXPECT_DOUBLE_EQ(outlet.H()[2], neighbour->H()[1]);
}

INSTANTIATE_TEST_SUITE_P(AllLineTypes, LineTypeSetupTest, ::testing::ValuesIn(LineTypeCases()),
                         [](const ::testing::TestParamInfo<TLineTypeCase>& Info) {
                           // Names each case after its line type. GoogleTest accepts only letters,
                           // digits and underscores here, and the names must be unique.
                           return EnumToString(Info.param.LineType);
                         });

TEST(LineTypeSetupTable, CoversEveryLineType)
{
  // Must stop the test on failure, because the loop below indexes 40 rows.
  ASSERT_EQ(LineTypeCases().size(), 40u);
  // The enumerators run from 0 without gaps, so index and line type must agree; a row that is
  // swapped or duplicated shows up here.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(LineTypeCases()[i].LineType, static_cast<TLineType>(i));
}

TEST_F(LineComponentTest, HandOnWithoutLineTypeTakesTheUpstreamOne)
{
  TLineComponent upstream;
  upstream.CalculationStart(FSystem.get(), ltSuctionLine);
  TLineComponent next;
  next.InletFromComponentOutlet(FSystem.get(), upstream, ltNone);
  EXPECT_EQ(next.LineType(), ltSuctionLine);
  TLineComponent own;
  // A line type already set wins: this component stays a discharge line although both the argument
  // and the upstream component say suction line.
  own.CalculationStart(nullptr, ltDischargeLine);
  own.InletFromComponentOutlet(FSystem.get(), upstream, ltSuctionLine);
  EXPECT_EQ(own.LineType(), ltDischargeLine);
}

TEST_F(LineComponentTest, OutletCompletedIsenthalpically)
{
  // A suction-line component whose outlet pressure drops 0.5 bar: superheated gas at the lower pressure.
  TProbeComponent component;
  component.CalculationStart(FSystem.get(), ltSuctionLine);
  // Only the outlet pressure is given; UpdateInOutProperties has to find the rest from it and the
  // unchanged enthalpy.
  component.Calc().FP[2] = component.P()[1] - 0.5;
  component.UpdateInOutProperties(FSystem.get());
  EXPECT_DOUBLE_EQ(component.H()[2], component.H()[1]);
  EXPECT_DOUBLE_EQ(component.X()[2], 1);
  EXPECT_LT(component.T()[2], component.T()[1]);
  EXPECT_DOUBLE_EQ(component.TDew()[2], W().TDewP(component.P()[2] * 1e5));
  // The wrapper returns specific volume, so the density is its reciprocal, compared within a
  // relative 1e-6.
  EXPECT_NEAR(component.Rho()[2], 1 / W().VTP(component.T()[2], component.P()[2] * 1e5, 1), 1e-6 * component.Rho()[2]);
  EXPECT_EQ(component.FluidState()[2], fsVapour);
  EXPECT_GT(component.DT_Dew(), 0);  // the dew point falls with the pressure
}

TEST_F(LineComponentTest, ExpansionWarningsOnTheOutlet)
{
  // A liquid-line expansion whose outlet stays liquid.
  TProbeComponent component;
  component.CalculationStart(FSystem.get(), ltLiquidLine);
  component.Calc().FP[2] = component.P()[1] - 0.5;
  // The start had put the outlet at the evaporator state, so quality and enthalpy are overwritten
  // along with the pressure; otherwise side 2 would not be judged as liquid.
  component.Calc().FX[2] = 0;
  component.Calc().FH[2] = component.H()[1];
  component.UpdateFluidState(FSystem.get(), 2);
  EXPECT_EQ(component.FluidState()[2], fsLiquid);
  EXPECT_TRUE(component.WarnValue().HasWarning(NoFlashGasAfterExpansionWarning));
  EXPECT_FALSE(component.WarnValue().HasWarning(LittleFlashGasWarning));  // the inlet is only 2 K subcooled
}

TEST_F(LineComponentTest, FixedDropsInPressureAndSaturationTemperature)
{
  TProbeComponent component;
  component.CalculationStart(FSystem.get(), ltSuctionLine);
  // 20000 Pa are 0.2 bar. The outlet is found from the inlet and then the inlet from the outlet,
  // so the two calls must undo each other.
  component.SetFixedDPValueSI(20000);
  component.CalcP2FromFixedDP();
  EXPECT_DOUBLE_EQ(component.P()[2], component.P()[1] - 0.2);
  component.CalcP1FromFixedDP();
  EXPECT_DOUBLE_EQ(component.P()[1], component.P()[2] + 0.2);

  // One kelvin of dew temperature.
  component.SetFixedDPValueSI(1);
  // The same field now counts in kelvin: the outlet pressure is the dew pressure at the inlet dew
  // temperature less 1 K.
  component.CalcP2FromFixedDT();
  EXPECT_NEAR(component.P()[2] * 1e5, W().PDewT(component.TDew()[1] - 1), 1e-6);
  // Puts the outlet dew point 1 K below the inlet's, so that going back by 1 K has to arrive at
  // the inlet's dew pressure.
  component.TDew()[2] = component.TDew()[1] - 1;
  component.CalcP1FromFixedDT();
  EXPECT_NEAR(component.P()[1] * 1e5, W().PDewT(component.TDew()[1]), 1e-3);

  // Stores the value 1 together with the flag, which is still off. Both are changed before the
  // reload, so the test fails if either one is not restored.
  component.StoreFixedDP();
  component.SetFixedDPValueSI(7);
  component.SetFixedDP(true);
  component.ReloadFixedDP();
  EXPECT_DOUBLE_EQ(component.FixedDPValueSI(), 1);
  EXPECT_FALSE(component.FixedDP());
}

TEST_F(LineComponentTest, SaturationDropByLineType)
{
  TLineComponent component;
  // The dew drop is 1 K and the bubble drop 3 K, so the result alone tells which pair DT_sat used:
  // dew for the suction lines, bubble for the liquid lines.
  component.TDew()[1] = 260;
  component.TDew()[2] = 259;
  component.TBub()[1] = 250;
  component.TBub()[2] = 247;
  EXPECT_DOUBLE_EQ(component.DT_sat(ltSuctionLine), 1);
  EXPECT_DOUBLE_EQ(component.DT_sat(ltLiquidLine), 3);
  EXPECT_DOUBLE_EQ(component.DT_sat(ltTCLiquidLineLT), 3);
  EXPECT_DOUBLE_EQ(component.DT_sat(ltTCSuctionLineMT), 1);
}

TEST_F(LineComponentTest, CoolingCapacityIsTheShareOfTheLineFlow)
{
  TLineComponent component;
  component.CalculationStart(FSystem.get(), ltSuctionLine);
  // MdotLine is in kg/s and the component's flow in kg/h, hence the 3600; a quarter of the line
  // flow must give a quarter of the system's capacity.
  component.UpdateMassFlow(FSystem.get(), FSystem->MdotLine() * 3600 / 4);
  EXPECT_DOUBLE_EQ(component.m_dot()[1], component.m_dot()[2]);
  EXPECT_NEAR(component.CoolingCapacity(), FSystem->Qe() / 4, 1e-9 * FSystem->Qe());
}

TEST_F(LineComponentTest, ClosestConnectionByConnectorDiameter)
{
  // The connections are given the addresses of these two, which are declared before the component
  // and therefore outlive it.
  TConnector small, large;
  small.SetID(14);
  large.SetID(26);
  TLineComponent component;
  component.SetConnectionCode("10:A:16;20:A:28;30:A:22");
  ASSERT_EQ(component.ComponentConnections().Count(), 3);
  // The third connection gets no connector, and none of the selections below picks it, although
  // its nominal 22 is as near to 24 as the chosen diameter of 26.
  component.ComponentConnections().Items(0).Inlet().SetReference(&small);
  component.ComponentConnections().Items(1).Inlet().SetReference(&large);
  component.SelectClosestConnectionSize(24);
  // The index counts from 0. The diameter of 26 comes from the connector, while the nominal size
  // of 28 comes from the connection code.
  EXPECT_EQ(component.CurrentConnection(), 1);
  EXPECT_TRUE(component.HasInletConnector());
  EXPECT_FALSE(component.HasOutletConnector());
  EXPECT_DOUBLE_EQ(component.CurrentInletConnectionID(), 26);
  EXPECT_EQ(component.CurrentNominalInletConnectionSize(), 28);
  component.SelectClosestConnectionSize(15);
  EXPECT_EQ(component.CurrentConnection(), 0);

  TConnectionFamilyList families;
  // The list admits only the connection whose code starts with 20, so index 1 wins although the 14
  // mm connector is nearer to 15.
  families.AddToList(1, "Twenty", 1, "20");
  component.SelectClosestConnectionSize(15, families);
  EXPECT_EQ(component.CurrentConnection(), 1);
  TConnectionFamilyList none;
  none.AddToList(2, "Forty", 1, "40");
  // No connection belongs to 40; the choice then falls back to the nearest of them all, index 0.
  component.SelectClosestConnectionSize(15, none);
  EXPECT_EQ(component.CurrentConnection(), 0);

  // Without a valid current connection the component's own sizes.
  component.SetCurrentConnection(7);
  component.SetNS_mm_1(15.6);
  component.SetID_1(13.5);
  EXPECT_EQ(component.CurrentNominalInletConnectionSize(), 16);
  EXPECT_DOUBLE_EQ(component.CurrentInletConnectionID(), 13.5);
  EXPECT_FALSE(component.HasInletConnector());
}

}  // namespace

}  // namespace trellisor
