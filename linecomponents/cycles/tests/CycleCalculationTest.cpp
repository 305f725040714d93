/*
 * Checks the building blocks that the cycle solvers share: the table from line type to cycle
 * points, the wrapper that turns failures of a trial calculation into "no solution", and the
 * state-point operations of the base class. The latter are protected, so a probe subclass exposes
 * them together with the result arrays. A test writes pressures, temperatures or enthalpies into
 * those arrays, calls one operation and reads the derived values back from the same arrays. The
 * base calculation must run first, because it hands the operating conditions to the object and
 * clears its failure mark.
 */
#include "linecomponents/cycles/CycleCalculation.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/EnumStorage.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

struct TPointsCase
{
  TLineType LineType;
  TLineTypePoints Points;
};

// Every line type with its state, bubble and dew point, by name so that a shifted table shows.
const std::vector<TPointsCase>& PointsCases()
{
  // Each row lists the state, bubble and dew point in that order, and the rows must stay in the
  // numeric order of the enum, which the coverage test below checks by index. Being a local
  // static, the table is built on the first call, whichever user comes first.
  static const std::vector<TPointsCase> cases = {
    {ltNone, {2, 4, 3}},
    {ltDischargeLine, {2, 4, 3}},
    {ltIntSinglePhaseLiquidLine, {6, 4, 3}},
    {ltLiquidLine, {6, 4, 3}},
    {ltIntTwoPhaseLine, {7, 8, 9}},
    {ltLiquidFeedLine, {11, 12, 13}},
    {ltWetReturnLine, {16, 8, 9}},
    {ltSuctionLine, {1, 8, 9}},
    {ltIntHotgasBypassInLine, {2, 4, 3}},
    {ltHotgasBypassLine, {2, 4, 3}},
    {ltIntHotgasBypassOutLine, {18, 8, 9}},
    {ltTCDischargeLine, {3, 5, 4}},
    {ltTCGascoolerOutLine, {7, 5, 4}},
    {ltTCIntHPValveInLine, {8, 5, 4}},
    {ltTCReceiverInLine, {8, 5, 4}},
    {ltTCIntHPValveOutLine, {9, 10, 11}},
    {ltTCIntBPValveInLine, {11, 10, 11}},
    {ltTCBypassLine, {11, 10, 11}},
    {ltTCIntBPValveOutLine, {28, 14, 15}},
    {ltTCCommonLiquidLine, {12, 10, 11}},
    {ltTCLiquidLineMT, {12, 10, 11}},
    {ltTCIntTwoPhaseLineMT, {13, 14, 15}},
    {ltTCSuctionLineMT, {17, 14, 15}},
    {ltTCSuctionIHXInLine, {29, 14, 15}},
    {ltTCIntLiquidIHXInLineLT, {12, 10, 11}},
    {ltTCIntLiquidIHXOutLineLT, {18, 10, 11}},
    {ltTCLiquidLineLT, {12, 10, 11}},
    {ltTCIntTwoPhaseLineLT, {19, 20, 21}},
    {ltTCEvaporatorOutLineLT, {22, 20, 21}},
    {ltTCSuctionLineLT, {24, 20, 21}},
    {ltTCDischargeLineLT, {25, 14, 15}},
    {ltTCIntEvapTotalLine, {26, 14, 15}},
    {ltCommonHGDefrostIntInLine, {30, 4, 3}},
    {ltCommonHGDefrostLine, {30, 4, 3}},
    {ltCommonHGDefrostIntOutLine, {31, 33, 32}},
    {ltHGDefrostLine, {31, 33, 32}},
    {ltHGDefIntDrainInLine, {39, 37, 35}},
    {ltHGDefrostDrainLine, {39, 37, 35}},
    {ltHGDefIntDrainOutLine, {40, 38, 36}},
    {ltEconomizerLine, {1, 8, 9}},
  };
  return cases;
}

class LineTypePointsTest : public ::testing::TestWithParam<TPointsCase>
{
};

TEST_P(LineTypePointsTest, MapsTheLineToItsPoints)
{
  const TPointsCase& c = GetParam();
  const TLineTypePoints points = LineTypeCyclePoints(c.LineType);
  EXPECT_EQ(points.StatePoint, c.Points.StatePoint);
  EXPECT_EQ(points.BubPoint, c.Points.BubPoint);
  EXPECT_EQ(points.DewPoint, c.Points.DewPoint);
}

INSTANTIATE_TEST_SUITE_P(AllLineTypes, LineTypePointsTest, ::testing::ValuesIn(PointsCases()),
                         [](const ::testing::TestParamInfo<TPointsCase>& Info) {
                           // GoogleTest accepts only unique names made of letters, digits and
                           // underscores here, which the enumerator names satisfy. A failing case
                           // is then reported by its line type instead of a bare index.
                           return EnumToString(Info.param.LineType);
                         });

TEST(LineTypePoints, TableCoversEveryLineTypeAndOthersGiveTheDischargePoints)
{
  // The size check is an ASSERT because the loop below indexes 40 rows and would run past the end
  // of a shorter table.
  ASSERT_EQ(PointsCases().size(), 40u);
  // Row i must hold the enumerator with value i, so a duplicate, a gap or a swapped pair shows
  // here even though each row might pass on its own.
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(PointsCases()[i].LineType, static_cast<TLineType>(i));
  const TLineTypePoints discharge{2, 4, 3};
  // 40 is one past the last line type and -1 one before the first. Both fall back to the discharge
  // points 2, 4, 3 instead of failing.
  EXPECT_EQ(LineTypeCyclePoints(static_cast<TLineType>(40)), discharge);
  EXPECT_EQ(LineTypeCyclePoints(static_cast<TLineType>(-1)), discharge);
}

// An inner search of a cycle path: a failure of the model at a trial point is "no solution", a
// programming error is not swallowed.
TEST(SolvedOrNoSolution, RunTimeFailuresOfTheModelAreNoSolution)
{
  EXPECT_TRUE(SolvedOrNoSolution([] { return true; }));
  EXPECT_FALSE(SolvedOrNoSolution([] { return false; }));
  // The explicit bool return type is needed because a lambda whose body only throws would deduce
  // void.
  EXPECT_FALSE(SolvedOrNoSolution([]() -> bool { throw EZeroDivide(); }));
  EXPECT_FALSE(SolvedOrNoSolution([]() -> bool { throw EInvalidOp(); }));
  EXPECT_FALSE(SolvedOrNoSolution([]() -> bool { throw EArgumentOutOfRangeException(); }));
}

TEST(SolvedOrNoSolution, ProgrammingErrorsPassThrough)
{
  EXPECT_THROW(SolvedOrNoSolution([]() -> bool { throw std::logic_error("broken invariant"); }), std::logic_error);
  // std::out_of_range derives from std::logic_error and so passes through, while
  // EArgumentOutOfRangeException above counts as a failure of the model and gives false.
  EXPECT_THROW(SolvedOrNoSolution([]() -> bool { throw std::out_of_range("index"); }), std::out_of_range);
}

// The state-point operations, opened up for the tests.
class TProbeCycle : public TCycleCalculation
{
public:
  using TCycleCalculation::CheckCompressorPower;
  using TCycleCalculation::CompressorOutlet;
  using TCycleCalculation::Divide;
  using TCycleCalculation::Failed;
  using TCycleCalculation::FCycRes;
  using TCycleCalculation::HotGasDefrostPoints;
  using TCycleCalculation::PointFromPH;
  using TCycleCalculation::PointFromTP;
  using TCycleCalculation::SatLiquidPoint;
  using TCycleCalculation::SatVapourPoint;
};

class CycleCalculationTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    UseStandinProperties();
    FOpCond = std::make_unique<TOperatingConditions>();
    FOpCond->SetRefrigerant("R744");
    TCycleResults start;
    // This run ties FCycle to the same conditions that W() reads, so expected and computed values
    // come from one refrigerant object. ltNone and a zeroed result set leave nothing behind that
    // could influence a test.
    FCycle.CycleCalculation(*FOpCond, ltNone, nullptr, 0, start);
  }
  TRefrigWrapper& W() { return *FOpCond->Refrig(); }
  // Gives write access to the solver's own arrays, so a test can place the inputs of an operation
  // and read its outputs without running a whole cycle.
  TCycleResults& R() { return FCycle.FCycRes; }

  std::unique_ptr<TOperatingConditions> FOpCond;
  TProbeCycle FCycle;
};

TEST_F(CycleCalculationTest, BaseClearsTheWarningFlagsAndKeepsTheRest)
{
  TCycleResults given;
  // 123 is only a marker: it shows that start values pass through the base calculation while the
  // three warning flags are reset.
  given.Qe = 123;
  given.LiquidTCWarning = true;
  given.EjectorSuctionWarning_MT = true;
  given.EjectorSuctionWarning_LTandMT = true;
  EXPECT_TRUE(FCycle.CycleCalculation(*FOpCond, ltSuctionLine, nullptr, 0, given));
  EXPECT_EQ(FCycle.OpCond(), FOpCond.get());
  EXPECT_DOUBLE_EQ(FCycle.CycRes().Qe, 123);
  EXPECT_FALSE(FCycle.CycRes().LiquidTCWarning);
  EXPECT_FALSE(FCycle.CycRes().EjectorSuctionWarning_MT);
  EXPECT_FALSE(FCycle.CycRes().EjectorSuctionWarning_LTandMT);
}

TEST_F(CycleCalculationTest, PointFromPHFindsThePhase)
{
  const double p = 20e5;
  // Pressure and temperature have to be in place before SatLiquidPoint and SatVapourPoint are
  // called. Their enthalpies then serve as the two ends for the cases at point 7.
  R().P[8] = p;
  R().T[8] = W().TBubP(p);
  FCycle.SatLiquidPoint(8);
  R().P[9] = p;
  R().T[9] = W().TDewP(p);
  FCycle.SatVapourPoint(9);

  // Between the saturated enthalpies: two-phase, with and without reference points.
  R().P[7] = p;
  // The enthalpy is mixed from 30 % dew and 70 % bubble enthalpy, so the quality (H7 - H8) / (H9 -
  // H8) must come out as 0.3. The reference indices are passed as dew point first, then bubble
  // point.
  R().H[7] = 0.3 * R().H[9] + 0.7 * R().H[8];
  FCycle.PointFromPH(7, 9, 8);
  EXPECT_NEAR(R().X[7], 0.3, 1e-9);
  EXPECT_NEAR(R().T[7], R().T[9], 1e-6);
  const double v7 = R().V[7];
  // Index 0 means that no reference points are given. The result must agree with the one above,
  // though the quality is held only to 1e-6 here instead of 1e-9.
  FCycle.PointFromPH(7, 0, 0);
  EXPECT_NEAR(R().X[7], 0.3, 1e-6);
  EXPECT_NEAR(R().V[7], v7, 1e-6 * v7);

  // At or below the bubble enthalpy: liquid on the bubble line.
  R().H[7] = R().H[8] - 5000;
  FCycle.PointFromPH(7, 9, 8);
  EXPECT_DOUBLE_EQ(R().X[7], 0);
  // The liquid temperature is looked up from the enthalpy on the bubble line, not from the
  // pressure of the point.
  EXPECT_DOUBLE_EQ(R().T[7], W().TBubH(R().H[7]));
  // Above the dew enthalpy: gas.
  R().H[7] = R().H[9] + 20000;
  FCycle.PointFromPH(7, 9, 8);
  EXPECT_DOUBLE_EQ(R().X[7], 1);
  EXPECT_GT(R().T[7], R().T[9]);
  // Above PCK - 10000 Pa always gas, whatever the enthalpy.
  R().P[7] = W().PCK() - 5000;
  // The bubble enthalpy at 20 bar would mean liquid at that pressure. At 5000 Pa below PCK the
  // pressure rule decides before the enthalpy is looked at, so the quality is still 1.
  R().H[7] = R().H[8];
  FCycle.PointFromPH(7, 9, 8);
  EXPECT_DOUBLE_EQ(R().X[7], 1);
}

TEST_F(CycleCalculationTest, CompressorOutletCapsAndFloors)
{
  // Suction at 12 bar superheated; discharge at 90 bar.
  R().T[1] = 260;
  R().P[1] = 12e5;
  FCycle.PointFromTP(1, 1);
  // The isentropic reference: the suction entropy carried to 90 bar gives the temperature ts, and
  // ts at 90 bar gives the enthalpy hs. PointFromTP must have filled S[1] before this.
  const double ts = W().TPS(90e5, R().S[1]);
  const double hs = W().HTP(ts, 90e5);

  // Efficiency 1 and no heat loss: the isentropic discharge.
  FCycle.CompressorOutlet(false, 1, 2, 1, 0, 90e5, 0, 0);
  EXPECT_NEAR(R().H[2], hs, 1e-6 * std::abs(hs));
  EXPECT_NEAR(R().T[2], ts, 1e-3);
  EXPECT_DOUBLE_EQ(R().X[2], 1);
  const double uncapped = FCycle.CompressorOutlet(false, 1, 2, 0.5, 0, 90e5, 0, 0);
  // The limit of 413.15 K can only be seen to act if the free result lies above it, hence the
  // ASSERT. At an efficiency of 0.5 the enthalpy rise is twice the isentropic one.
  ASSERT_GT(uncapped, 413.15);
  EXPECT_NEAR(R().H[2], R().H[1] + (hs - R().H[1]) / 0.5, 1e-6 * std::abs(hs));

  FCycle.SetLimitTDisc(true);
  EXPECT_DOUBLE_EQ(FCycle.CompressorOutlet(false, 1, 2, 0.5, 0, 90e5, 0, 0), 413.15);
  // After the cap the enthalpy is taken anew from the limited temperature, so T[2] and H[2] stay
  // one consistent state.
  EXPECT_DOUBLE_EQ(R().H[2], W().HTP(413.15, 90e5));
  // A floor above the result wins.
  EXPECT_DOUBLE_EQ(FCycle.CompressorOutlet(false, 1, 2, 1, 0, 90e5, ts + 10, 0), ts + 10);
  // A given discharge temperature is neither capped nor floored.
  EXPECT_DOUBLE_EQ(FCycle.CompressorOutlet(true, 1, 2, 0.5, 0, 90e5, 500, 450), 450);
  EXPECT_DOUBLE_EQ(R().H[2], W().HTP(450, 90e5));
  EXPECT_FALSE(FCycle.Failed());

  // A zero efficiency cannot give a discharge state.
  FCycle.CompressorOutlet(false, 1, 2, 0, 0, 90e5, 0, 0);
  // The failure is recorded as a mark on the object; no exception leaves the call.
  EXPECT_TRUE(FCycle.Failed());
}

TEST_F(CycleCalculationTest, DivideMarksAZeroOrInvalidDenominator)
{
  EXPECT_DOUBLE_EQ(FCycle.Divide(1, 4), 0.25);
  EXPECT_FALSE(FCycle.Failed());
  // A denominator as small as 1e-13 counts as zero. The caller gets NoValue back and has to ask
  // Failed() to learn that the result is unusable.
  EXPECT_DOUBLE_EQ(FCycle.Divide(1, 1e-13), NoValue);
  EXPECT_TRUE(FCycle.Failed());
  TCycleResults start;
  // A new run clears the mark, so the NaN case below is judged on its own.
  FCycle.CycleCalculation(*FOpCond, ltNone, nullptr, 0, start);
  EXPECT_FALSE(FCycle.Failed());
  FCycle.Divide(1, std::nan(""));
  EXPECT_TRUE(FCycle.Failed());
}

// Power is flow times enthalpy rise; the COP is the cooling over the summed power.
TEST_F(CycleCalculationTest, NegativeCompressorPowerOrCOPMarksTheCalculationFailed)
{
  struct TCase
  {
    double H1, H2, H24, H25, MdotMT, Cooling;
    bool Fails;
  };
  // In the first row the stages take 0.1 * 50e3 = 5000 W and 0.05 * 40e3 = 2000 W, a COP of 10000
  // / 7000 = 1.43. In the fifth, the MT stage yields -1000 W while the LT stage still takes 2000
  // W: the sum and the COP stay positive, so each stage must be judged separately.
  const TCase cases[] = {
    {400e3, 450e3, 380e3, 420e3, 0.1, 10000, false},
    {400e3, 450e3, 380e3, 420e3, 0.1, 0, false},      // no cooling, no COP to judge
    {400e3, 400e3, 380e3, 380e3, 0.1, 0, false},      // no power either
    {400e3, 450e3, 380e3, 420e3, 0, 10000, false},    // the MT stage stands still
    {400e3, 390e3, 380e3, 420e3, 0.1, 10000, true},   // the MT stage gives power back
    {400e3, 450e3, 380e3, 420e3, -0.1, 10000, true},  // a negative flow against the rise
    {400e3, 450e3, 380e3, 420e3, 0.1, -10000, true},  // heating on positive power: COP < 0
    {400e3, 450e3, 380e3, 420e3, 0.1, std::nan(""), true},
  };
  for (const TCase& c : cases) {
    TCycleResults start;
    // Clears the mark and the results of the previous row; otherwise one failing row would make
    // the following ones look failed too.
    FCycle.CycleCalculation(*FOpCond, ltNone, nullptr, 0, start);
    R().H[1] = c.H1;
    R().H[2] = c.H2;
    R().H[24] = c.H24;
    R().H[25] = c.H25;
    // Each entry holds the mass flow, the suction point and the discharge point of a stage. The
    // flow of the second stage is fixed at 0.05 kg/s in all rows.
    FCycle.CheckCompressorPower({{c.MdotMT, 1, 2}, {0.05, 24, 25}}, c.Cooling);
    EXPECT_EQ(FCycle.Failed(), c.Fails) << c.H2 << " " << c.MdotMT << " " << c.Cooling;
  }
}

TEST_F(CycleCalculationTest, DefrostPointsFromTheDefrostConditions)
{
  // The hot gas supply of 300 K lies above the condensing temperature of 290 K, so point 30 is
  // superheated gas at the condensing pressure.
  FOpCond->CondOpCond().SetTc(290);
  TDefrostOpCond& defrost = FOpCond->DefrostOpCond();
  defrost.SetTMainHotgasSupply(300);
  defrost.SetTReducedHotgasSupply(280);
  defrost.SetTDefrost(275);
  defrost.SetTDrain(263);
  defrost.SetValveDimX(0.2);
  FCycle.HotGasDefrostPoints(ltHGDefrostDrainLine);
  EXPECT_DOUBLE_EQ(R().P[30], FOpCond->CondOpCond().Pc());
  EXPECT_DOUBLE_EQ(R().T[30], 300);
  // The path is a chain of throttlings at constant enthalpy: 30 to 31 and 31 to 34 on the supply
  // side, 39 to 40 on the drain side. Only the pressure is set anew at each step.
  EXPECT_DOUBLE_EQ(R().H[31], R().H[30]);
  EXPECT_DOUBLE_EQ(R().P[31], defrost.PReducedHotgasSupply());
  EXPECT_DOUBLE_EQ(R().H[34], R().H[31]);
  EXPECT_DOUBLE_EQ(R().P[34], defrost.PDefrost());
  EXPECT_NEAR(R().X[39], 0.2, 1e-12);
  EXPECT_DOUBLE_EQ(R().H[39], 0.2 * R().H[35] + 0.8 * R().H[37]);
  EXPECT_DOUBLE_EQ(R().H[40], R().H[39]);
  EXPECT_DOUBLE_EQ(R().P[40], defrost.PDrain());
  EXPECT_GT(R().X[40], R().X[39]);  // flashes on to the drain pressure

  // This switch overrides the quality of 0.2 set above: the drain state becomes the bubble point
  // 37 in temperature, pressure, enthalpy and quality alike.
  defrost.SetValveDimXZero(true);
  FCycle.HotGasDefrostPoints(ltHGDefrostDrainLine);
  for (TCyclePointArray TCycleResults::*field :
       {&TCycleResults::T, &TCycleResults::P, &TCycleResults::H, &TCycleResults::X})
    EXPECT_DOUBLE_EQ((R().*field)[39], (R().*field)[37]);

  // Other line types copy the standard points.
  for (int i = 1; i <= 9; ++i)
    R().H[i] = 1000 * i;
  // With H[i] = 1000 * i each source can be told apart by its value: point 39 must read 9000, the
  // dew point of the evaporator side, where the drain line had its own state.
  FCycle.HotGasDefrostPoints(ltSuctionLine);
  const std::vector<std::pair<int, int>> copies = {{30, 2}, {31, 2}, {34, 2}, {32, 3}, {35, 3}, {33, 4},
                                                   {37, 4}, {36, 9}, {39, 9}, {40, 9}, {38, 8}};
  for (auto [dst, src] : copies)
    EXPECT_DOUBLE_EQ(R().H[dst], R().H[src]) << dst;
}

}  // namespace

}  // namespace trellisor
