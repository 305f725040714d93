/*
 * Checks a pipe that is calculated segment by segment from one end to the other, downstream with
 * CalcPout and upstream with CalcPin. During the march the pipe's own length holds the length of
 * the current segment, and friction, static head and charge add up over the segments. Afterwards
 * the full length must be back, and after an arithmetic failure the starting state too. Most cases
 * use a liquid of constant density without a refrigeration system, so the expected drop can be
 * worked out by hand; the last ones run in a solved system.
 */
#include "valves/passive/Pipe.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "valves/ValveMessageCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace trellisor {

namespace {

// Darcy friction factor of the implicit Colebrook-White equation, iterated to convergence.
double Colebrook(double Re, double RelativeRoughness)
{
  double f = 0.02;
  for (int i = 0; i < 200; ++i) {
    // The equation has f on both sides, so each pass puts the last f on the right and gets a
    // better one on the left. 200 passes are far more than it needs to settle.
    const double invSqrt = -2 * std::log10(RelativeRoughness / 3.7 + 2.51 / (Re * std::sqrt(f)));
    f = 1 / (invSqrt * invSqrt);
  }
  return f;
}

// A pipe whose flow data a test sets directly, which records the length of every segment marched and
// can fail in the segment ThrowInSegment (counted from 1): on arithmetic, or with a fault of the
// program when ThrowFault is set.
class TTestPipe : public TPipe
{
public:
  void SetMu(double Value) { Calc().Fmu = Value; }
  void SetC(double Value) { Calc().Fc = Value; }
  void SetFlow(TFluidFlow Value) { FFluidFlow = Value; }
  void SetSide(int Side, double P, double Rho)
  {
    Calc().FP[Side] = P;
    Calc().FRho[Side] = Rho;
  }
  // The march calls this once for each segment it gets through, and Length() then gives the
  // segment and not the whole pipe.
  void UpdateInOutProperties(TSystemReadings* RefSystem) override
  {
    Segments.push_back(Length());
    // The segment is recorded before the comparison, so the count starts at 1 and the default
    // ThrowInSegment of 0 matches none. A segment that fails here is still in the list.
    if (static_cast<int>(Segments.size()) == ThrowInSegment) {
      if (ThrowFault)
        throw std::out_of_range("segment failed");
      throw EInvalidOp();
    }
    TPipe::UpdateInOutProperties(RefSystem);
  }
  std::vector<double> Segments;
  int ThrowInSegment = 0;
  bool ThrowFault = false;
};

// Water-like liquid without a refrigeration system: 1000 kg/m3 on both sides, 1e-3 Pa s, 1 kg/s at
// 10 bar through 20 mm with a roughness of 0.0015 mm.
std::unique_ptr<TTestPipe> LiquidPipe(double Length)
{
  auto pipe = std::make_unique<TTestPipe>();
  pipe->SetID(20);
  pipe->SetRoughness(0.0015);
  pipe->SetLength(Length);
  pipe->SetMu(1e-3);
  pipe->SetC(1500);
  // The flow is given in kg/h, so 3600 is 1 kg/s.
  pipe->UpdateMassFlow(nullptr, 3600);
  pipe->SetSide(1, 10, 1000);
  // The outlet needs a density as well: without a system nothing recalculates it, and the next
  // segment starts from it.
  pipe->SetSide(2, 10, 1000);
  return pipe;
}

// rho f L / D v^2 / 2 of the liquid pipe, by hand.
double LiquidDarcyDrop(double Length)
{
  const double d = 0.020;
  // 1 kg/s through 20 mm gives about 3.18 m/s, and from that a Reynolds number of about 63 700.
  const double v = 1 / (1000 * std::numbers::pi / 4 * d * d);
  const double re = 1000 * v * d / 1e-3;
  return 1000 * Colebrook(re, 0.0015e-3 / d) * Length / d * v * v / 2;
}

TEST(Pipe, SegmentsFollowTheLength)
{
  struct TCase
  {
    double Length;
    std::size_t Count;
    double First;
    double Last;
  };
  // The number of segments grows more slowly than the length: steps of 1 m for 10 m, 4 m for 100 m
  // and 100 m for 5000 m. A length that does not divide evenly ends in a shorter segment, here ten
  // of 1 m and one of 0.5 m.
  const TCase cases[] = {{10, 10, 1, 1}, {100, 25, 4, 4}, {5000, 50, 100, 100}, {10.5, 11, 1, 0.5}};
  for (const TCase& c : cases) {
    for (const int side : {1, 2}) {
      SCOPED_TRACE(testing::Message() << c.Length << " m, side " << side);
      auto pipe = LiquidPipe(c.Length);
      // At 20 mm the 5000 m pipe would lose about 250 bar, far more than the 10 bar at its inlet.
      // At 100 mm it loses well under 1 bar and the march can finish.
      pipe->SetID(100);
      if (side == 1)
        pipe->CalcPout();
      else
        pipe->CalcPin();
      EXPECT_EQ(pipe->ErrValue().Count(), 0);
      ASSERT_EQ(pipe->Segments.size(), c.Count);
      EXPECT_NEAR(pipe->Segments.front(), c.First, 1e-12);
      EXPECT_NEAR(pipe->Segments.back(), c.Last, 1e-9);
      double total = 0;
      for (const double segment : pipe->Segments)
        total += segment;
      EXPECT_NEAR(total, c.Length, 1e-9);
      // The march has been using the length for its segments, so the full value must be back at
      // the end.
      EXPECT_DOUBLE_EQ(pipe->Length(), c.Length);
    }
  }
}

TEST(Pipe, IncompressibleDropIsTheDarcyDropOfTheWholeLength)
{
  auto pipe = LiquidPipe(100);
  pipe->CalcPout();
  EXPECT_EQ(pipe->ErrValue().Count(), 0);
  const double drop = LiquidDarcyDrop(100);
  // With constant density the 25 segments must add up to one drop over 100 m, about 5 bar.
  // Pressures are in bar and the drop in Pa.
  EXPECT_NEAR((10 - pipe->P()[2]) * 1e5, drop, 1e-8 * drop);
  EXPECT_DOUBLE_EQ(pipe->P()[1], 10);
  EXPECT_NEAR(pipe->fFriction(), Colebrook(pipe->Re(), 0.0015e-3 / 0.020), 1e-10);
  EXPECT_NEAR(pipe->Re(), 1000 * (1 / (1000 * std::numbers::pi / 4 * 4e-4)) * 0.020 / 1e-3, 1e-6);
  // 100 m of 20 mm full of liquid.
  EXPECT_NEAR(pipe->Charge(), std::numbers::pi / 4 * 4e-4 * 100 * 1000, 1e-9);

  // Upstream from 5 bar at the outlet: the same drop.
  auto back = LiquidPipe(100);
  back->SetSide(2, 5, 1000);
  // The march now starts at the outlet and adds the drop, so the inlet ends up at about 10 bar.
  back->CalcPin();
  EXPECT_NEAR((back->P()[1] - 5) * 1e5, drop, 1e-8 * drop);
  EXPECT_DOUBLE_EQ(back->P()[2], 5);
}

TEST(Pipe, StaticHeadOfAnInclinedPipe)
{
  auto level = LiquidPipe(5);
  level->CalcPout();
  const double flat = (10 - level->P()[2]) * 1e5;
  EXPECT_NEAR(flat, LiquidDarcyDrop(5), 1e-8 * flat);

  auto rising = LiquidPipe(5);
  rising->SetAngle(90);
  // The height change is negative for a rising pipe: -5 m for 5 m straight up.
  EXPECT_NEAR(rising->HeightChange(), -5, 1e-12);
  rising->CalcPout();
  // The static head adds 1000 * 9.81 * 5 = 49 050 Pa to the friction of the level pipe.
  EXPECT_NEAR((10 - rising->P()[2]) * 1e5 - flat, 1000 * 9.81 * 5, 1e-6);

  auto falling = LiquidPipe(5);
  falling->SetAngle(-90);
  falling->CalcPout();
  // Friction is only about 25 000 Pa, so the outlet of the falling pipe ends at a higher pressure
  // than its inlet.
  EXPECT_NEAR((10 - falling->P()[2]) * 1e5 - flat, -1000 * 9.81 * 5, 1e-6);

  auto slope = LiquidPipe(10);
  slope->SetAngle(30);
  // sin 30 degrees is 0.5, so 10 m along the slope rise by 5 m.
  EXPECT_NEAR(slope->HeightChange(), -5, 1e-12);
}

TEST(Pipe, SinglePhaseVelocityAboveTheSpeedOfSound)
{
  auto pipe = LiquidPipe(1);
  const double v = 1 / (1000 * std::numbers::pi / 4 * 4e-4);
  // The last argument is the speed of sound. 2 m/s is set below the flow's 3.18 m/s to force the
  // warning.
  pipe->DP_OnePhase(3600, 1000, 1e-3, 2);
  ASSERT_TRUE(pipe->WarnValue().HasWarning(AboveSpeedOfSoundWarning));
  EXPECT_NEAR(pipe->WarnValue().Items(0).Value, v, 1e-9);
  EXPECT_DOUBLE_EQ(pipe->WarnValue().Items(0).Limit, 2);
  EXPECT_DOUBLE_EQ(pipe->SpeedOfSound(), 2);
  pipe->DP_OnePhase(3600, 1000, 1e-3, 1500);
  // The warning of the first call is gone, so each of these calls reports only its own result.
  EXPECT_EQ(pipe->WarnValue().Count(), 0);
}

TEST(Pipe, TwoPhaseVelocityWarnings)
{
  TTestPipe pipe;
  pipe.SetID(10);
  const double area = std::numbers::pi / 4 * 1e-4;
  // 80 m/s at the inlet, 160 m/s at the outlet: only the inlet is reported.
  pipe.UpdateMassFlow(nullptr, 80 * 100 * area * 3600);
  // The mass flow was chosen for this density: 80 m/s at 100 kg/m3, and twice that at the outlet's
  // 50 kg/m3.
  pipe.SetSide(1, 10, 100);
  pipe.SetSide(2, 9, 50);
  pipe.SetFlow(ffTwoPhaseHomogeneous);
  pipe.CheckVelocity();
  ASSERT_EQ(pipe.WarnValue().Count(), 1);
  EXPECT_EQ(pipe.WarnValue().Items(0).Code, PipeInletVelocityWarning);
  EXPECT_NEAR(pipe.WarnValue().Items(0).Value, 80, 1e-9);
  EXPECT_DOUBLE_EQ(pipe.WarnValue().Items(0).Limit, 75);

  pipe.ClearWarnings();
  // Doubling the inlet density halves its velocity to 40 m/s, below the limit of 75, so now the
  // outlet is the one reported.
  pipe.SetSide(1, 10, 200);
  pipe.SetFlow(ffTwoPhaseWet);
  pipe.CheckVelocity();
  ASSERT_EQ(pipe.WarnValue().Count(), 1);
  EXPECT_EQ(pipe.WarnValue().Items(0).Code, PipeOutletVelocityWarning);
  EXPECT_NEAR(pipe.WarnValue().Items(0).Value, 160, 1e-9);

  // Single-phase and expanding flows are not checked here.
  pipe.ClearWarnings();
  // The outlet is still at 160 m/s, so only the kind of flow keeps the list empty.
  for (const TFluidFlow flow : {ffIncompressible, ffCompressible, ffExpansion}) {
    pipe.SetFlow(flow);
    pipe.CheckVelocity();
  }
  EXPECT_EQ(pipe.WarnValue().Count(), 0);
}

TEST(Pipe, FailedMarchPutsBackLengthAndStartState)
{
  // The outlet of a pipe without a system keeps no density: the second segment starts from none.
  auto pipe = LiquidPipe(3);
  pipe->SetSide(2, 10, 0);
  pipe->T()[1] = 290;
  pipe->CalcPout();
  // Only the first segment is recorded: the second fails on the missing density before it reaches
  // UpdateInOutProperties.
  ASSERT_EQ(pipe->Segments.size(), 1u);
  ASSERT_EQ(pipe->ErrValue().Count(), 1);
  EXPECT_EQ(pipe->ErrValue().Items(0).Code, CalculationFailedError);
  EXPECT_FALSE(IsValueSet(pipe->ErrValue().Items(0).Value));
  // The pipe must look as it did before the march, with its full length and the given inlet state.
  // The charge of the finished segment is dropped as well.
  EXPECT_DOUBLE_EQ(pipe->Length(), 3);
  EXPECT_DOUBLE_EQ(pipe->P()[1], 10);
  EXPECT_DOUBLE_EQ(pipe->Rho()[1], 1000);
  EXPECT_DOUBLE_EQ(pipe->T()[1], 290);
  EXPECT_DOUBLE_EQ(pipe->Charge(), 0);

  // Upstream, failing in the third segment after two have moved the outlet on.
  auto back = LiquidPipe(5);
  back->SetSide(2, 4, 1000);
  back->T()[2] = 280;
  // By then two segments have overwritten the outlet, so the checks below fail unless the starting
  // values were kept aside.
  back->ThrowInSegment = 3;
  back->CalcPin();
  ASSERT_EQ(back->Segments.size(), 3u);
  EXPECT_TRUE(back->ErrValue().HasWarning(CalculationFailedError));
  EXPECT_DOUBLE_EQ(back->Length(), 5);
  EXPECT_DOUBLE_EQ(back->P()[2], 4);
  EXPECT_DOUBLE_EQ(back->Rho()[2], 1000);
  EXPECT_DOUBLE_EQ(back->T()[2], 280);
}

TEST(Pipe, AFaultOtherThanArithmeticPassesOutOfTheMarch)
{
  auto pipe = LiquidPipe(5);
  pipe->SetSide(2, 4, 1000);
  pipe->ThrowInSegment = 2;
  pipe->ThrowFault = true;
  // An arithmetic error becomes an entry in the error list, but a program fault must reach the
  // caller. Catching everything in the march would hide it.
  EXPECT_THROW(pipe->CalcPin(), std::out_of_range);
  EXPECT_EQ(pipe->Segments.size(), 2u);
  EXPECT_EQ(pipe->ErrValue().Count(), 0);
}

TEST(Pipe, ZeroDiameterDensityViscosityOrFlowIsError51)
{
  struct TCase
  {
    const char* Name;
    void (*Spoil)(TTestPipe&);
  };
  const TCase cases[] = {
    {"diameter", [](TTestPipe& p) { p.SetID(0); }},
    {"density", [](TTestPipe& p) { p.SetSide(1, 10, 0); }},
    {"viscosity", [](TTestPipe& p) { p.SetMu(0); }},
    {"flow", [](TTestPipe& p) { p.UpdateMassFlow(nullptr, 0); }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto pipe = LiquidPipe(2);
    // Each case spoils one quantity of an otherwise good pipe, so the error can only come from
    // that one.
    c.Spoil(*pipe);
    pipe->CalcPout();
    EXPECT_TRUE(pipe->ErrValue().HasWarning(CalculationFailedError));
    // Dividing a double by zero gives infinity or NaN without any exception, so the results are
    // checked as well as the error entry.
    EXPECT_TRUE(std::isfinite(pipe->P()[1]) && std::isfinite(pipe->P()[2]));
    EXPECT_TRUE(std::isfinite(pipe->Re()) && std::isfinite(pipe->fFriction()));
    EXPECT_DOUBLE_EQ(pipe->Length(), 2);
  }
  // Two-phase: no diameter, no flow.
  TTestPipe twoPhase;
  twoPhase.SetLength(1);
  // Called directly, the two-phase drop throws, and there is no march around it to turn the
  // exception into an error entry. The first argument is the mass flow.
  EXPECT_THROW(twoPhase.DP_TwoPhase(100, 0.5, 1000, 50, 1e-4, 1e-5, 0.01, 3e6, 7e6, 0.8, 100), EMathError);
  twoPhase.SetID(10);
  EXPECT_THROW(twoPhase.DP_TwoPhase(0, 0.5, 1000, 50, 1e-4, 1e-5, 0.01, 3e6, 7e6, 0.8, 100), EMathError);
}

TEST(Pipe, PipeWithoutLengthHasNoDrop)
{
  auto pipe = LiquidPipe(0);
  // An outlet pressure different from the inlet shows that the calculation really writes the
  // outlet: it ends at 10, not 3.
  pipe->SetSide(2, 3, 1000);
  pipe->CalcPout();
  EXPECT_EQ(pipe->ErrValue().Count(), 0);
  EXPECT_TRUE(pipe->Segments.empty());
  EXPECT_DOUBLE_EQ(pipe->P()[2], 10);
  EXPECT_DOUBLE_EQ(pipe->Charge(), 0);
}

TEST(Pipe, RoughnessStorageCopiesAndOrder)
{
  TPipe pipe;
  EXPECT_DOUBLE_EQ(pipe.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(pipe.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(pipe.MaxWorkingPressureGauge(), 1000);
  pipe.SetProductID("CU 22");
  pipe.SetRoughness(0.0015);
  EXPECT_DOUBLE_EQ(pipe.Roughness(), 0.0015);
  pipe.SetID(19.9);
  // SetID sets both ends of the pipe; SetID_1 and SetID_2 set them one by one.
  EXPECT_DOUBLE_EQ(pipe.ID_2(), 19.9);
  pipe.SetLength(12);
  pipe.SetAngle(15);
  pipe.SetOD(22);
  pipe.SetMaxOperatingTemp(150);
  pipe.SetMinOperatingTemp(-60);
  pipe.SetMaxWorkingPressureGauge(46);

  TDataStorage storage(false, "");
  pipe.SaveToStorage(storage, "P", "Pipe_");
  // Roughness is set and read in mm but stored in m, so 0.0015 becomes 1.5e-6. Loading has to
  // convert it back.
  EXPECT_DOUBLE_EQ(storage.ReadDouble("P", "Pipe_Roughness", 0), 1.5e-6);
  EXPECT_DOUBLE_EQ(storage.ReadDouble("P", "Pipe_MaxOperatingGaugePres", 0), 46);
  TPipe loaded;
  loaded.LoadFromStorage(storage, "P", "Pipe_");
  EXPECT_EQ(loaded.ProductID(), "CU 22");
  EXPECT_DOUBLE_EQ(loaded.Roughness(), 0.0015);
  EXPECT_DOUBLE_EQ(loaded.ID(), 19.9);
  EXPECT_DOUBLE_EQ(loaded.Length(), 12);
  EXPECT_DOUBLE_EQ(loaded.Angle(), 15);
  EXPECT_DOUBLE_EQ(loaded.OD(), 22);
  EXPECT_DOUBLE_EQ(loaded.MaxOperatingTemp(), 150);
  EXPECT_DOUBLE_EQ(loaded.MinOperatingTemp(), -60);
  EXPECT_DOUBLE_EQ(loaded.MaxWorkingPressureGauge(), 46);

  TPipe empty;
  empty.SetMaxOperatingTemp(1);
  // Keys missing from the storage bring back the defaults; the 1 set just before must not survive.
  empty.LoadFromStorage(TDataStorage(false, ""), "P", "Pipe_");
  EXPECT_DOUBLE_EQ(empty.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(empty.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(empty.MaxWorkingPressureGauge(), 1000);

  const auto copy = pipe.CreateCopy();
  const auto* pipeCopy = dynamic_cast<const TPipe*>(copy.get());
  ASSERT_NE(pipeCopy, nullptr);
  EXPECT_DOUBLE_EQ(pipeCopy->Roughness(), 0.0015);
  EXPECT_DOUBLE_EQ(pipeCopy->Length(), 12);
  EXPECT_DOUBLE_EQ(pipeCopy->MaxWorkingPressureGauge(), 46);
  EXPECT_DOUBLE_EQ(pipeCopy->Charge(), 0);

  // By the larger inner diameter: an outlet of 25 mm beats 19.9 mm.
  TPipe wider;
  wider.SetID_1(16);
  wider.SetID_2(25);
  // The wider pipe has the narrower inlet, 16 against 19.9 mm, so comparing inlets alone would
  // give the opposite order.
  EXPECT_GT(wider.Compare(pipe), 0);
  EXPECT_LT(pipe.Compare(wider), 0);
}

// Pipes in a solved CO2 dry system (Te -35 degC, Tc -5 degC, 10 kW).
class PipeInLineTest : public ::testing::Test
{
protected:
  // Solves a system for the line type and returns a pipe started in it with the line's mass flow,
  // or null if there is no solution. Each call replaces FSystem and so destroys the system given
  // to an earlier pipe; after that, read only the earlier pipe's results.
  std::unique_ptr<TPipe> Pipe(TLineType LineType, double ID, double Length, double Angle)
  {
    FSystem = SolvedCarbonDioxideSystem(LineType);
    if (!FSystem)
      return nullptr;
    auto pipe = std::make_unique<TPipe>();
    pipe->SetID(ID);
    pipe->SetLength(Length);
    pipe->SetAngle(Angle);
    pipe->SetRoughness(0.0015);
    pipe->CalculationStart(FSystem.get(), LineType);
    // MdotLine is in kg/s and the pipe takes kg/h.
    pipe->UpdateMassFlow(FSystem.get(), FSystem->MdotLine() * 3600);
    return pipe;
  }
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

TEST_F(PipeInLineTest, LiquidLineDropIsTheDarcyDrop)
{
  auto pipe = Pipe(ltIntSinglePhaseLiquidLine, 10, 30, 0);
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(pipe->FluidFlow(), ffIncompressible);
  // The starting state is read before the march, so the hand calculation does not rest on values
  // the march has changed.
  const double p1 = pipe->P()[1];
  const double h1 = pipe->H()[1];
  const double rho = pipe->Rho()[1];
  const double mu = pipe->mu();
  pipe->CalcPout();
  EXPECT_EQ(pipe->ErrValue().Count(), 0);
  // The liquid stays liquid, so one Darcy drop over the whole length.
  ASSERT_DOUBLE_EQ(pipe->Rho()[2], rho);
  const double d = 0.010;
  const double v = FSystem->MdotLine() / (rho * std::numbers::pi / 4 * d * d);
  const double drop = rho * Colebrook(rho * v * d / mu, 0.0015e-3 / d) * 30 / d * v * v / 2;
  EXPECT_NEAR((p1 - pipe->P()[2]) * 1e5, drop, 1e-7 * drop);
  EXPECT_DOUBLE_EQ(pipe->P()[1], p1);
  EXPECT_DOUBLE_EQ(pipe->H()[1], h1);
  EXPECT_DOUBLE_EQ(pipe->Length(), 30);
  EXPECT_NEAR(pipe->Charge(), std::numbers::pi / 4 * d * d * 30 * rho, 1e-9);
}

TEST_F(PipeInLineTest, TwoPhaseMarchesGiveNumbers)
{
  // Upstream from the outlet of the two-phase line after the expansion valve, rising by 30 degrees.
  auto pipe = Pipe(ltIntTwoPhaseLine, 10, 20, 30);
  ASSERT_NE(pipe, nullptr);
  ASSERT_EQ(pipe->FluidFlow(), ffTwoPhaseHomogeneous);
  // CalcPin starts from the outlet state, so this is the end that must come back unchanged.
  const double p2 = pipe->P()[2];
  const double h2 = pipe->H()[2];
  pipe->CalcPin();
  EXPECT_FALSE(pipe->ErrValue().HasWarning(CalculationFailedError));
  EXPECT_FALSE(pipe->ErrValue().HasWarning(PressureOutOfRangeError));
  EXPECT_TRUE(std::isfinite(pipe->P()[1]));
  EXPECT_GT(pipe->P()[1], p2);
  EXPECT_TRUE(std::isfinite(pipe->T()[1]) && std::isfinite(pipe->Rho()[1]) && std::isfinite(pipe->X()[1]));
  EXPECT_DOUBLE_EQ(pipe->P()[2], p2);
  EXPECT_DOUBLE_EQ(pipe->H()[2], h2);
  // One Reynolds number and one friction factor do not describe a two-phase flow; -1 marks them as
  // not given.
  EXPECT_DOUBLE_EQ(pipe->Re(), -1);
  EXPECT_DOUBLE_EQ(pipe->fFriction(), -1);
  EXPECT_TRUE(std::isfinite(pipe->Charge()));
  EXPECT_GT(pipe->Charge(), 0);
  // A falling pipe gains static pressure: less drop than the rising one.
  auto falling = Pipe(ltIntTwoPhaseLine, 10, 20, -30);
  ASSERT_NE(falling, nullptr);
  falling->CalcPin();
  EXPECT_FALSE(falling->ErrValue().HasWarning(CalculationFailedError));
  // Both marches start from the same kind of outlet, so the lower inlet pressure comes from the
  // sign of the static head.
  EXPECT_LT(falling->P()[1], pipe->P()[1]);

  // Downstream on the liquid line into the expansion valve.
  auto liquid = Pipe(ltLiquidLine, 10, 15, 0);
  ASSERT_NE(liquid, nullptr);
  const double p1 = liquid->P()[1];
  liquid->CalcPout();
  EXPECT_FALSE(liquid->ErrValue().HasWarning(CalculationFailedError));
  EXPECT_TRUE(std::isfinite(liquid->P()[2]));
  EXPECT_LT(liquid->P()[2], p1);
  EXPECT_DOUBLE_EQ(liquid->P()[1], p1);
}

}  // namespace

}  // namespace trellisor
