#include "refrigerant/RootFinders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace trellisor {

namespace {

// Records every point at which the residual is evaluated.
struct TRecorder
{
  std::vector<double> Points;
  TResidualFunction Wrap(std::function<double(double)> F)
  {
    return [this, F](double x) {
      Points.push_back(x);
      return F(x);
    };
  }
};

TEST(NewtonRaphson, StartValueAlreadyARootNeedsNoFurtherEvaluation)
{
  TRecorder rec;
  double x = 3.0000001;
  EXPECT_TRUE(NewtonRaphson(x, 50, true, 1e-6, rec.Wrap([](double u) { return u - 3; })));
  EXPECT_EQ(x, 3.0000001);
  EXPECT_EQ(rec.Points.size(), 1u);
}

TEST(NewtonRaphson, LinearFunctionConvergesInTheFirstSecantStep)
{
  TRecorder rec;
  double x = 0;
  EXPECT_TRUE(NewtonRaphson(x, 50, false, 1e-9, rec.Wrap([](double u) { return u - 3; })));
  EXPECT_NEAR(x, 3, 1e-9);
  ASSERT_EQ(rec.Points.size(), 3u);
  EXPECT_EQ(rec.Points[0], 0.0);
  EXPECT_DOUBLE_EQ(rec.Points[1], 0.001);  // first probe: X0 * 1.01 + 0.001
}

TEST(NewtonRaphson, FlatFunctionWithoutFallbackFailsAfterElevenProbes)
{
  TRecorder rec;
  double x = 2;
  EXPECT_FALSE(NewtonRaphson(x, 50, false, 1e-6, rec.Wrap([](double) { return 5.0; })));
  EXPECT_EQ(x, 2.0);
  ASSERT_EQ(rec.Points.size(), 12u);
  for (int k = 0; k <= 10; ++k)
    EXPECT_DOUBLE_EQ(rec.Points[k + 1], 2 * (1.01 + 0.01 * k) + 0.001 * (k + 1) * (k + 1)) << k;
}

TEST(NewtonRaphson, StepLeavingTheBracketGoesToItsMidpoint)
{
  // From 2 the probe lies above both the root 1.7 and the upper bound, so the bracket stays [0, 1]
  // and the secant step to 1.7 is replaced by 0.5.
  TRecorder rec;
  double x = 2;
  NewtonRaphson(x, 5, false, 1e-9, rec.Wrap([](double u) { return u - 1.7; }), 0, 1);
  ASSERT_GE(rec.Points.size(), 3u);
  EXPECT_DOUBLE_EQ(rec.Points[1], 2.021);
  EXPECT_EQ(rec.Points[2], 0.5);
}

TEST(NewtonRaphson, WorseStepIsCutToAFifthOnceEvenIfStillWorse)
{
  TRecorder rec;
  auto f = [](double u) { return std::atan(u - 1); };
  double x = 10;
  EXPECT_TRUE(NewtonRaphson(x, 100, false, 1e-10, rec.Wrap(f)));
  EXPECT_NEAR(x, 1, 1e-9);
  ASSERT_GE(rec.Points.size(), 5u);
  const double x1 = rec.Points[1], step = rec.Points[2];
  ASSERT_GT(std::fabs(f(step)), std::fabs(f(x1)));
  EXPECT_DOUBLE_EQ(rec.Points[3], x1 + 0.2 * (step - x1));
  ASSERT_GT(std::fabs(f(rec.Points[3])), std::fabs(f(x1)));  // still worse, yet kept
  // The next point is a fresh secant step from the damped point, not a second cut.
  const double x3 = rec.Points[3];
  const double secant = x3 - f(x3) * (x3 - x1) / (f(x3) - f(x1));
  const double expected = secant;  // both points now bracket the root and the secant lies inside
  EXPECT_DOUBLE_EQ(rec.Points[4], expected);
}

TEST(NewtonRaphson, BracketedSearchOutOfStepsFailsWithoutFallbackAndKeepsStart)
{
  TRecorder rec;
  double x = 10;
  const int maxIter = 2;
  EXPECT_FALSE(NewtonRaphson(x, maxIter, true, 1e-15, rec.Wrap([](double u) { return std::atan(u - 1); })));
  EXPECT_EQ(x, 10.0);
  // Start, one probe and at most two evaluations per secant step: no fallback evaluations.
  EXPECT_LE(rec.Points.size(), static_cast<size_t>(1 + 1 + 2 * (maxIter + 1)));
}

TEST(NewtonRaphson, FlatStartFallsBackToFixedPointIteration)
{
  // Flat for every probe from 0, root at 1 further right.
  double x = 0;
  auto f = [](double u) { return u > 0.5 ? u - 1 : -0.5; };
  EXPECT_TRUE(NewtonRaphson(x, 100, true, 1e-8, f));
  EXPECT_NEAR(x, 1, 1e-7);
}

TEST(NewtonRaphson, ResidualThatIsNotANumberNeverConverges)
{
  double x = 1;
  EXPECT_FALSE(NewtonRaphson(x, 20, false, 1e-6, [](double) { return std::numeric_limits<double>::quiet_NaN(); }));
  EXPECT_EQ(x, 1.0);
}

TEST(FixedPointIteration, FindsTheFixedPointOfCosine)
{
  double x = 1;
  EXPECT_TRUE(FixedPointIteration(x, 50, 1e-10, [](double u) { return std::cos(u); }));
  EXPECT_NEAR(x, 0.7390851332151607, 1e-9);
}

TEST(FixedPointIteration, FirstTwoIterationsAreWeightedPointFour)
{
  // G(x) = 2: slope 0, so x := 0.4 * 2 + 0.6 * x in the first iteration.
  double x = 0;
  EXPECT_FALSE(FixedPointIteration(x, 0, 1e-12, [](double) { return 2.0; }));
  EXPECT_DOUBLE_EQ(x, 0.8);
}

TEST(NewtonRaphson2D, SingularJacobianMovesBothUnknownsByOneEMinus5)
{
  TDouble2 x{3, -7};
  EXPECT_FALSE(NewtonRaphson2D(x, 0, 1e-20, [](TDouble2& r, const TDouble2&) { r = {1, 1}; }));
  EXPECT_DOUBLE_EQ(x[0], 3 + 1e-5);
  EXPECT_DOUBLE_EQ(x[1], -7 + 1e-5);
}

TEST(NewtonRaphson2D, DampedStepsReachTheLinearSolution)
{
  auto f = [](TDouble2& r, const TDouble2& x) {
    r[0] = x[0] + x[1] - 3;
    r[1] = x[0] - x[1] - 1;
  };
  // Each step removes a tenth of the error, so the squared residual falls by 0.81 per iteration.
  TDouble2 x{0, 0};
  int used = 0;
  for (int maxIter = 1; maxIter < 400; ++maxIter) {
    TDouble2 trial{0, 0};
    if (NewtonRaphson2D(trial, maxIter, 1e-10, f)) {
      used = maxIter;
      x = trial;
      break;
    }
  }
  ASSERT_GT(used, 0);
  EXPECT_NEAR(x[0], 2, 1e-4);
  EXPECT_NEAR(x[1], 1, 1e-4);
  // 10 * 0.81^n < 1e-10 first holds for n = 121; reached only in iteration MaxIter + 1, it reports false.
  EXPECT_EQ(used, 121);
  TDouble2 late{0, 0};
  EXPECT_FALSE(NewtonRaphson2D(late, used - 1, 1e-10, f));
  EXPECT_NEAR(late[0], 2, 1e-4);
}

}  // namespace

}  // namespace trellisor
