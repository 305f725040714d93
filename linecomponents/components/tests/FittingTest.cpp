/*
 * These tests check pressure losses, unit handling, storage and copying of bends and reducers
 * against values worked out in the test itself or against the shared correlation functions.
 * Dimensions are set in millimetres, while reference diameters and stored lengths are in metres.
 * The line tests start from a solved refrigeration system: a bend takes its inlet state and mass
 * flow from it, then finds the outlet pressure or works back to the inlet. Index 1 of a state
 * array is the inlet and index 2 the outlet. Calculation failures and exceeded limits are read
 * from the fitting's error and warning lists, while programming faults arrive as exceptions.
 */
#include "linecomponents/components/Fitting.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/components/FlowCorrelations.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// Sudden expansion coefficient for the area ratio a = (d1/d2)^2 < 1, by hand from its fit.
double SuddenExpansion(double a) { return ((1.292681 - 0.274762 * a) * a - 2.01762) * a + 1.00957; }

// D1 is the inlet and D2 the outlet, both in millimetres. The sizes alone decide the loss formula:
// D1 > D2 is a contraction, D1 < D2 an expansion, with no call to ChangeToExpander. A Length of 0
// means a sudden change of section.
std::unique_ptr<TReducer> Reducer(double D1, double D2, double Length)
{
  auto reducer = std::make_unique<TReducer>();
  reducer->SetID_1(D1);
  reducer->SetID_2(D2);
  reducer->SetLength(Length);
  return reducer;
}

TEST(Fitting, CountOfFittingsIsAtLeastOne)
{
  TFitting fitting;
  EXPECT_EQ(fitting.NumFittings(), 1);
  // Zero and negative counts both end up as 1, so a loss multiplied by the count cannot vanish or
  // change sign.
  fitting.SetNumFittings(0);
  EXPECT_EQ(fitting.NumFittings(), 1);
  fitting.SetNumFittings(-3);
  EXPECT_EQ(fitting.NumFittings(), 1);
  fitting.SetNumFittings(4);
  EXPECT_EQ(fitting.NumFittings(), 4);
  EXPECT_DOUBLE_EQ(fitting.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(fitting.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(fitting.MaxWorkingPressureGauge(), 1000);
  // The base class has no diameter of its own to refer a loss to; bends and reducers supply one.
  EXPECT_THROW(fitting.RefDiameter(), std::logic_error);
}

TEST(Fitting, ReducerAndExpanderCoefficients)
{
  // 22 to 16 mm: a = (16/22)^2 in the contraction fit.
  EXPECT_NEAR(Reducer(22, 16, 0)->Zeta(0, 0), 0.341794, 5e-7);
  EXPECT_NEAR(Reducer(22, 16, 30)->Zeta(0, 0), 0.341794, 5e-7);  // below the 0.6 cap
  EXPECT_DOUBLE_EQ(Reducer(22, 16, 0)->RefDiameter(), 0.016);

  // An expander of area ratio 1.5 and a length of four inlet radii: the diffuser fit gives less than
  // the sudden expansion (its value falls below the fit's floor of 0.06).
  const double d1 = 16;
  // The diameter grows with the square root of the area ratio: 16 mm becomes about 19.6 mm for
  // 1.5. SuddenExpansion takes the inverse ratio, here 1/1.5 = 0.667.
  const double d2 = 16 * std::sqrt(1.5);
  EXPECT_NEAR(Reducer(d1, d2, 0)->Zeta(0, 0), SuddenExpansion(1 / 1.5), 1e-12);
  EXPECT_NEAR(SuddenExpansion(1 / 1.5), 0.157604, 1e-6);
  EXPECT_DOUBLE_EQ(ConicalDiffuserLoss(4, 1.5), 0.06);
  // The length is 4 * 16 / 2 = 32 mm, which is four inlet radii of 8 mm and so the first argument
  // 4 of the diffuser fit.
  EXPECT_DOUBLE_EQ(Reducer(d1, d2, 4 * d1 / 2)->Zeta(0, 0), 0.06);
  // Two inlet radii at area ratio 3: the fit itself, 0.36.
  const double d3 = 16 * std::sqrt(3.0);
  EXPECT_NEAR(Reducer(d1, d3, d1)->Zeta(0, 0), ConicalDiffuserLoss(2, 3), 1e-12);
  EXPECT_NEAR(ConicalDiffuserLoss(2, 3), 0.36, 0.005);
  // At the fit's upper bound the sudden expansion stands, even above 0.55.
  const double d4 = 16 * std::sqrt(3.99);
  EXPECT_DOUBLE_EQ(ConicalDiffuserLoss(1, 3.99), 0.55);
  // The sudden expansion gives about 0.581 here. The diffuser's 0.55 is its upper bound and not a
  // fitted result, so it must not replace the larger value although it is the smaller of the two.
  EXPECT_NEAR(Reducer(d1, d4, d1 / 2)->Zeta(0, 0), SuddenExpansion(1 / 3.99), 1e-12);
  EXPECT_GT(SuddenExpansion(1 / 3.99), 0.55);
  // Area ratios of 4 and less take no diffuser.
  const double d5 = 16 * std::sqrt(4.5);
  // At an area ratio of 4.5 the 16 mm length makes no difference: the result is the sudden
  // expansion, about 0.622.
  EXPECT_NEAR(Reducer(d1, d5, d1)->Zeta(0, 0), SuddenExpansion(1 / 4.5), 1e-12);
  // A contraction with a length is capped at 0.6.
  EXPECT_GT(Reducer(30, 5, 0)->Zeta(0, 0), 0.6);
  EXPECT_DOUBLE_EQ(Reducer(30, 5, 10)->Zeta(0, 0), 0.6);
}

TEST(Fitting, DiffuserFitLimits)
{
  // Arguments beyond the fitted range give the value at its edge: at area ratio 2 a length of 25
  // radii counts as 10, and at 3 radii an area ratio of 6 counts as 4.
  EXPECT_DOUBLE_EQ(ConicalDiffuserLoss(25, 2), ConicalDiffuserLoss(10, 2));
  EXPECT_DOUBLE_EQ(ConicalDiffuserLoss(3, 6), ConicalDiffuserLoss(3, 4));
  for (double n : {0.5, 2.0, 8.0, 12.0, 18.0})
    for (double ar : {1.05, 2.0, 3.99}) {
      EXPECT_GE(ConicalDiffuserLoss(n, ar), 0.06);
      EXPECT_LE(ConicalDiffuserLoss(n, ar), 0.55);
    }
}

TEST(Fitting, ExpanderConversion)
{
  TReducer reducer;
  reducer.SetProductFamily("RDX");
  reducer.SetFunctionCode("2203");
  reducer.SetNS_mm_1(22);
  reducer.SetNS_mm_2(16);
  reducer.SetID_1(20);
  reducer.SetID_2(14);
  reducer.SetOD_1(22.2);
  reducer.SetOD_2(16.1);
  reducer.SetConnectionCode("(10:S:22;10:S:16)");
  // One call swaps the nominal, inner and outer sizes and the ends of the connection, maps the
  // function code, and builds a new product ID from the family and the swapped sizes. The family
  // and code therefore have to be set beforehand.
  reducer.ChangeToExpander();
  EXPECT_TRUE(reducer.IsExpander());
  EXPECT_EQ(reducer.FunctionCode(), "2298");
  EXPECT_TRUE(reducer.SupportsFunction(2298));
  EXPECT_EQ(reducer.ProductID(), "RDX 16 x 22");
  EXPECT_DOUBLE_EQ(reducer.NS_mm_1(), 16);
  EXPECT_DOUBLE_EQ(reducer.ID_1(), 14);
  EXPECT_DOUBLE_EQ(reducer.ID_2(), 20);
  EXPECT_DOUBLE_EQ(reducer.OD_1(), 16.1);
  // The connection string was set with 22 at the inlet and 16 at the outlet; it must turn round
  // together with the sizes, or the part would no longer match its neighbours.
  ASSERT_EQ(reducer.ComponentConnections().Count(), 1);
  EXPECT_EQ(reducer.ComponentConnections().Items(0).Inlet().NS(), 16);
  EXPECT_EQ(reducer.ComponentConnections().Items(0).Outlet().NS(), 22);

  TReducer inch;
  inch.SetProductFamily("RDX");
  inch.SetFunctionCode("3204");
  inch.SetNS_inch_1(0.875);
  inch.SetNS_inch_2(0.625);
  inch.ChangeToExpander();
  EXPECT_EQ(inch.FunctionCode(), "3249");
  EXPECT_EQ(inch.ProductID(), "RDX " + InchSizeToStr(0.625) + " x " + InchSizeToStr(0.875));

  // Another code: sizes swap, code and product ID stay.
  TReducer other;
  other.SetProductID("Keep");
  other.SetFunctionCode("2205");
  other.SetNS_mm_1(28);
  other.SetNS_mm_2(22);
  other.ChangeToExpander();
  EXPECT_EQ(other.FunctionCode(), "2205");
  EXPECT_EQ(other.ProductID(), "Keep");
  EXPECT_DOUBLE_EQ(other.NS_mm_1(), 22);
}

TEST(Fitting, ExpanderConversionOfACodeThatIsNoNumberChangesNothing)
{
  TReducer reducer;
  reducer.SetFunctionCode("2203;2204");
  reducer.SetNS_mm_1(22);
  reducer.SetNS_mm_2(16);
  reducer.SetID_1(20);
  // The code has to be converted to a number before the first size is swapped. Otherwise the
  // exception would leave a reducer with only some of its values exchanged.
  EXPECT_THROW(reducer.ChangeToExpander(), EConvertError);
  EXPECT_FALSE(reducer.IsExpander());
  EXPECT_DOUBLE_EQ(reducer.NS_mm_1(), 22);
  EXPECT_DOUBLE_EQ(reducer.NS_mm_2(), 16);
  EXPECT_DOUBLE_EQ(reducer.ID_1(), 20);
}

TEST(Fitting, StorageCopiesAndOrder)
{
  TBend bend;
  bend.SetID(17.5);
  bend.SetRadius(35);
  bend.SetAngle(ba90deg);
  bend.SetOD(22);
  bend.SetNumFittings(3);
  bend.SetMaxWorkingPressureGauge(52);
  TDataStorage storage(false, "");
  bend.SaveToStorage(storage, "S", "B");
  TStringList names;
  storage.ReadSection("S", names);
  // Only the last seven names are compared, in the order they were written, so entries ahead of
  // them may differ. The section must hold at least seven names for this range to be valid.
  const std::vector<std::string> tail(names.end() - 7, names.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"BMaxOperatingTemp", "BMinOperatingTemp", "BMaxOperatingGaugePres",
                                            "BNumFittings", "BRadius", "BAngle_str", "BOD"}));
  EXPECT_DOUBLE_EQ(storage.ReadDouble("S", "BRadius", 0), 0.035);
  TBend loaded;
  loaded.LoadFromStorage(storage, "S", "B");
  EXPECT_DOUBLE_EQ(loaded.Radius(), 35);
  EXPECT_EQ(loaded.Angle(), ba90deg);
  EXPECT_EQ(loaded.NumFittings(), 3);
  EXPECT_DOUBLE_EQ(loaded.MaxWorkingPressureGauge(), 52);
  EXPECT_DOUBLE_EQ(loaded.ID(), 17.5);

  auto reducer = Reducer(22, 16, 40);
  reducer->SetOD_2(18);
  reducer->SaveToStorage(storage, "R", "");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("R", "Length", 0), 0.04);
  TReducer reducerLoaded;
  reducerLoaded.LoadFromStorage(storage, "R", "");
  EXPECT_DOUBLE_EQ(reducerLoaded.Length(), 40);
  EXPECT_DOUBLE_EQ(reducerLoaded.OD_2(), 18);

  auto copy = bend.CreateCopy();
  // The cast shows that a copy made through the base interface keeps its real type, and with it
  // the radius that only the bend knows.
  const auto* bendCopy = dynamic_cast<const TBend*>(copy.get());
  ASSERT_NE(bendCopy, nullptr);
  EXPECT_DOUBLE_EQ(bendCopy->Radius(), 35);
  EXPECT_EQ(bendCopy->NumFittings(), 3);
  auto reducerCopy = reducer->CreateCopy();
  EXPECT_NE(dynamic_cast<const TReducer*>(reducerCopy.get()), nullptr);
  EXPECT_DOUBLE_EQ(dynamic_cast<const TReducer*>(reducerCopy.get())->Length(), 40);

  // By the larger diameter: the reducer's 22 mm against the bend's 17.5 mm.
  EXPECT_GT(reducer->Compare(bend), 0);
  EXPECT_LT(bend.Compare(*reducer), 0);
}

// Bends on the suction line of a solved CO2 dry system (Te -35 degC, Tc -5 degC, 10 kW).
class BendInLineTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    FSystem = SolvedCarbonDioxideSystem(ltSuctionLine);
    // A fatal failure in SetUp keeps the test body from running, so the tests may use FSystem
    // without checking it.
    ASSERT_NE(FSystem, nullptr);
  }
  // Returns a bend ready for CalcPout or CalcPin. CalculationStart ties it to the suction line,
  // then UpdateMassFlow sets the flow; MdotLine is in kg/s and the fitting takes kg/h, hence the
  // factor 3600.
  std::unique_ptr<TBend> Bend(int Count)
  {
    auto bend = std::make_unique<TBend>();
    bend->SetID(10);
    bend->SetRadius(20);
    bend->SetAngle(ba90deg);
    bend->SetNumFittings(Count);
    bend->CalculationStart(FSystem.get(), ltSuctionLine);
    bend->UpdateMassFlow(FSystem.get(), FSystem->MdotLine() * 3600);
    return bend;
  }
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

TEST_F(BendInLineTest, OneBendByHandAndTwoAreTwiceOne)
{
  auto one = Bend(1);
  const double p1 = one->P()[1];
  one->CalcPout();
  EXPECT_EQ(one->ErrValue().Count(), 0);
  // rho zeta v^2 / 2 with the bend's coefficient at radius over diameter 2.
  const double d = 0.010;
  // Mass flux in kg/(m2 s). Dividing it by the density gives the velocity, so g / rho stands for v
  // in the drop below.
  const double g = FSystem->MdotLine() / (std::numbers::pi / 4 * d * d);
  const double rho = one->Rho()[1];
  const double re = g * d / one->mu();
  const double zeta = BendAngleLoss(ba90deg, 2) * BendReynoldsFactor(2, re) + BendFrictionLoss(re);
  const double drop = rho * zeta * (g / rho) * (g / rho) / 2;
  // Pressures are held in bar, and 1e5 turns the difference into Pa.
  EXPECT_NEAR((p1 - one->P()[2]) * 1e5, drop, 1e-6 * drop);
  // The equivalent length belongs to the two-phase calculation and stays 0 for single-phase flow.
  EXPECT_DOUBLE_EQ(one->L_eq(), 0);

  auto two = Bend(2);
  // Read before CalcPout, so that the later comparison can reveal a calculation that alters its
  // own inlet.
  const double t1 = two->T()[1];
  const double h1 = two->H()[1];
  two->CalcPout();
  EXPECT_EQ(two->ErrValue().Count(), 0);
  EXPECT_NEAR((p1 - two->P()[2]) / (p1 - one->P()[2]), 2, 0.02);
  // The inlet is the inlet it was.
  EXPECT_DOUBLE_EQ(two->P()[1], p1);
  EXPECT_DOUBLE_EQ(two->T()[1], t1);
  EXPECT_DOUBLE_EQ(two->H()[1], h1);

  // Upstream: the inlet pressure for the outlet found.
  auto back = Bend(1);
  back->CalcPout();
  const double outlet = back->P()[2];
  // CalcPin keeps the outlet fixed and solves for the inlet. The result may differ from the
  // original inlet by a thousandth of the pressure drop.
  back->CalcPin();
  EXPECT_DOUBLE_EQ(back->P()[2], outlet);
  EXPECT_NEAR(back->P()[1], p1, 1e-3 * (p1 - outlet));
}

TEST_F(BendInLineTest, ZeroDiameterIsError51)
{
  auto bend = Bend(1);
  // The diameter is cleared only after the bend has been prepared, so the failure arises in the
  // calculation itself. It is recorded as an error instead of thrown, and the inlet pressure stays
  // as it was.
  bend->SetID(0);
  const double p1 = bend->P()[1];
  bend->CalcPout();
  ASSERT_EQ(bend->ErrValue().Count(), 1);
  EXPECT_EQ(bend->ErrValue().Items(0).Code, CalculationFailedError);
  EXPECT_DOUBLE_EQ(bend->P()[1], p1);
  bend->CalcPin();
  EXPECT_TRUE(bend->ErrValue().HasWarning(CalculationFailedError));
}

TEST_F(BendInLineTest, AFaultOtherThanArithmeticPassesInsteadOfBecomingError51)
{
  // A plain fitting has no reference diameter or loss coefficient: a fault of the program, not a
  // calculation that cannot be carried out.
  TFitting plain;
  plain.CalculationStart(FSystem.get(), ltSuctionLine);
  plain.UpdateMassFlow(FSystem.get(), FSystem->MdotLine() * 3600);
  // The logic_error must get through both directions of the calculation, and neither may leave an
  // entry in the error list.
  EXPECT_THROW(plain.CalcPout(), std::logic_error);
  EXPECT_FALSE(plain.ErrValue().HasWarning(CalculationFailedError));
  EXPECT_THROW(plain.CalcPin(), std::logic_error);
  EXPECT_EQ(plain.ErrValue().Count(), 0);
}

TEST(Fitting, SinglePhaseVelocityAboveTheSpeedOfSound)
{
  TBend bend;
  bend.SetID(10);
  bend.SetRadius(15);
  const double d = 0.010;
  // 3600 kg/h is 1 kg/s, which gives about 12732 kg/(m2 s) in a 10 mm bore and 637 m/s at 20
  // kg/m3, well above the limit of 100 m/s.
  const double g = 3600.0 / 3600 / (std::numbers::pi / 4 * d * d);
  const double drop = bend.DP_OnePhase(3600, 20, 1.5e-5, 100);
  EXPECT_TRUE(bend.WarnValue().HasWarning(AboveSpeedOfSoundWarning));
  EXPECT_NEAR(bend.WarnValue().Items(0).Value, g / 20, 1e-9);
  EXPECT_DOUBLE_EQ(bend.WarnValue().Items(0).Limit, 100);
  // The warning does not cap the velocity: the drop is still computed with the full 637 m/s.
  EXPECT_NEAR(drop, 20 * bend.Zeta(1.5e-5, g) * (g / 20) * (g / 20) / 2, 1e-9 * drop);
  // A tenth of the flow gives about 64 m/s. The empty list also shows that the earlier warning is
  // not carried over to a new calculation.
  bend.DP_OnePhase(360, 20, 1.5e-5, 100);
  EXPECT_EQ(bend.WarnValue().Count(), 0);
}

TEST(Fitting, TwoPhaseDropOverTheEquivalentLength)
{
  TBend bend;
  bend.SetID(12);
  bend.SetRadius(24);
  bend.SetAngle(ba90deg);
  const double d = 0.012;
  const double m = 400;  // kg/h
  const double x = 0.3, rhoL = 1000, rhoG = 50, muL = 1.2e-4, muG = 1.4e-5, sigma = 0.01;
  const double drop = bend.DP_TwoPhase(m, x, rhoL, rhoG, muL, muG, sigma, 200);
  const double g = m / 3600 / (std::numbers::pi / 4 * d * d);
  const double re = g * d / muL;
  // Re is about 98240 here, just under 1e5, so the first formula applies and f is about 0.0179.
  const double f = re < 1e5 ? 0.3164 * std::pow(re, -0.25) : 0.0032 + 0.221 * std::pow(re, -0.237);
  // The length of straight pipe whose friction equals the bend's loss, from f * lEq / d = zeta.
  // The two-phase gradient times this length is the drop.
  const double lEq = d * bend.Zeta(muL, g) / f;
  EXPECT_NEAR(bend.L_eq(), lEq, 1e-12);
  EXPECT_NEAR(drop, FriedelFrictionGradient(d, 0, 0, g, x, rhoL, rhoG, muL, muG, sigma) * lEq, 1e-9 * drop);
  // Homogeneous velocity: about 6.5 m/s here, above 75 m/s at twelve times the flow.
  EXPECT_EQ(bend.WarnValue().Count(), 0);
  bend.DP_TwoPhase(12 * m, x, rhoL, rhoG, muL, muG, sigma, 200);
  EXPECT_TRUE(bend.WarnValue().HasWarning(FittingTwoPhaseVelocityWarning));
  // Not for reducers.
  auto reducer = Reducer(12, 12, 0);
  // With equal ends of 12 mm the velocity is the same 79 m/s that raised the warning for the bend,
  // so only the type of fitting makes the difference.
  reducer->DP_TwoPhase(12 * m, x, rhoL, rhoG, muL, muG, sigma, 200);
  EXPECT_FALSE(reducer->WarnValue().HasWarning(FittingTwoPhaseVelocityWarning));
}

}  // namespace

}  // namespace trellisor
