// A blend's two-phase states from two properties (each found by flashes that start from a neighbouring
// one) against the full flash on its own, across the two-phase region of every shipped blend: the
// states agree within 1e-6.
#include "refrigerant/standin/FluidCore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

namespace trellisor {

namespace {

const std::string Fluids = std::string(ASEREP_STANDIN_DIR) + "AserepFluids/";

double Rel(double A, double B) { return std::fabs(A / B - 1); }

// The full solution of the two-phase state at P with mass quality X: bisection in T between the
// bubble and dew temperatures on the full flash.
bool SolvedAtQuality(const TStandinFluid& F, double P, double X, TStandinState& Out)
{
  double Lo, Hi;
  if (!F.BubbleT(P, Lo) || !F.DewT(P, Hi))
    return false;
  while (Hi - Lo > 1e-11 * Hi) {
    const double Mid = 0.5 * (Lo + Hi);
    if (!F.FlashSolved(Mid, P, Out))
      return false;
    (Out.X < X ? Lo : Hi) = Mid;
  }
  return F.FlashSolved(0.5 * (Lo + Hi), P, Out);
}

// Within 1e-6: temperature and pressure relative, the quality (a share of 1) absolute, enthalpy and
// entropy relative to their own size or the latent heat's. The full flash resolves the quality to
// some 1e-7 where its K-values lie close to 1 (a near-azeotrope, or any blend near the end of its
// two-phase region), and a low quality at low pressure turns that into 1e-6 of the volume: the volume
// is within 1e-6 of itself and what a quality change of 1e-7 makes.
void ExpectSame(const TStandinState& Got, const TStandinState& Expected, double Latent, double LatentS, double DV)
{
  EXPECT_LT(Rel(Got.T, Expected.T), 1e-6) << Got.T << " " << Expected.T;
  EXPECT_LT(Rel(Got.P, Expected.P), 1e-6) << Got.P << " " << Expected.P;
  EXPECT_NEAR(Got.V, Expected.V, 1e-6 * Expected.V + 1e-7 * DV);
  EXPECT_NEAR(Got.X, Expected.X, 1e-6);
  EXPECT_NEAR(Got.H, Expected.H, 1e-6 * std::max(std::fabs(Expected.H), Latent));
  EXPECT_NEAR(Got.S, Expected.S, 1e-6 * std::max(std::fabs(Expected.S), LatentS));
  EXPECT_EQ(Got.Phase, TStandinPhase::TwoPhase);
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& Info) { return Info.param; }

class BlendTwoPhase : public ::testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(ShippedBlends, BlendTwoPhase,
                         ::testing::Values("R404A", "R407C", "R410A", "R448A", "R449A", "R507A"), CaseName);

TEST_P(BlendTwoPhase, StatesFromTwoPropertiesAgreeWithTheFullFlash)
{
  const TStandinFluid F(ReadStandinFluidFile(Fluids, GetParam()));
  ASSERT_TRUE(F.IsBlend());
  // Bubble pressures from near the lowest temperature to close to the end of the two-phase region.
  const double TA = F.TLow() + 5, TB = F.TCrit() - 3;
  for (const double TSat : {TA, 0.5 * (TA + TB), TB}) {
    double P;
    ASSERT_TRUE(F.BubbleP(TSat, P));
    TStandinState L, V;
    ASSERT_TRUE(F.StateTX(TSat, 0, L) && F.StateTX(TSat, 1, V));
    const double Latent = V.H - L.H, LatentS = V.S - L.S, DV = V.V - L.V;
    for (const double X : {0.02, 0.3, 0.7, 0.98}) {
      SCOPED_TRACE(std::to_string(TSat) + " K, " + std::to_string(P) + " Pa, quality " + std::to_string(X));
      TStandinState Ref;
      ASSERT_TRUE(SolvedAtQuality(F, P, X, Ref));
      const std::pair<const char*, std::function<bool(TStandinState&)>> From[] = {
        {"p, x", [&](TStandinState& S) { return F.StatePX(P, Ref.X, S); }},
        {"p, h", [&](TStandinState& S) { return F.StatePH(P, Ref.H, S); }},
        {"p, s", [&](TStandinState& S) { return F.StatePS(P, Ref.S, S); }},
        {"p, v", [&](TStandinState& S) { return F.StatePV(P, Ref.V, S); }},
        {"T, x", [&](TStandinState& S) { return F.StateTX(Ref.T, Ref.X, S); }},
        {"T, v", [&](TStandinState& S) { return F.StateTV(Ref.T, Ref.V, S); }},
        {"T, p", [&](TStandinState& S) { return F.StateTP(Ref.T, P, S); }}};
      for (const auto& [Inputs, State] : From) {
        SCOPED_TRACE(Inputs);
        TStandinState S;
        ASSERT_TRUE(State(S));
        ExpectSame(S, Ref, Latent, LatentS, DV);
      }
    }
  }
}

}  // namespace

}  // namespace trellisor
