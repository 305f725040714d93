// The saturation states the fluid core answers (from the curve it stores when a fluid loads) against
// the full solution, from 0.5 K above the triple point (a blend's lowest temperature) to 0.1 K below the
// critical point (a blend's: the end of its two-phase region), for every fluid the stand-ins ship.
#include "refrigerant/standin/FluidCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace trellisor {

namespace {

const std::string Fluids = std::string(ASEREP_STANDIN_DIR) + "AserepFluids/";

const char* const ShippedFluids[] = {"R22",   "R32",   "R125",  "R134a", "R143a", "R1234yf", "R1234ze(E)",
                                     "R290",  "R600a", "R1270", "R717",  "R718",  "R744",    "R404A",
                                     "R407C", "R410A", "R448A", "R449A", "R507A"};

double Rel(double A, double B) { return std::fabs(A / B - 1); }

// A pure fluid's saturation state at T on its equation, found here from the public single-phase
// operations alone: Newton's method on the pressure for equal Gibbs energy of the liquid and the vapour
// root (the difference rises with p by the difference of their volumes).
bool Equilibrium(const TStandinFluid& F, double T, double P, TStandinState& L, TStandinState& V)
{
  for (int Iter = 0; Iter < 50; ++Iter) {
    double VL, VV;
    TStandinProps PL, PV;
    if (!F.VolumeTP(T, P, TStandinRoot::Liquid, VL) || !F.VolumeTP(T, P, TStandinRoot::Vapour, VV) ||
        !F.PropsTV(T, VL, PL) || !F.PropsTV(T, VV, PV) || !(VV > VL * 1.001))
      return false;
    const double Step = ((PV.H - T * PV.S) - (PL.H - T * PL.S)) / (VV - VL);
    P -= Step;
    if (std::fabs(Step) <= 1e-12 * P) {
      L = {T, P, VL, PL.H, PL.S, 0, TStandinPhase::TwoPhase};
      V = {T, P, VV, PV.H, PV.S, 1, TStandinPhase::TwoPhase};
      return true;
    }
  }
  return false;
}

// Temperatures from TA to TB: evenly spread, with more close to both ends.
std::vector<double> Temperatures(double TA, double TB)
{
  std::vector<double> T = {TA, TA + 0.5, TA + 1.5, TA + 8, TB - 2, TB - 0.4, TB};
  for (int K = 1; K < 24; ++K)
    T.push_back(TA + (TB - TA) * K / 24);
  return T;
}

// The states that come back, within 1e-6 of the ones expected: the pressure and volume relative,
// enthalpy and entropy relative to their own size or the latent heat's, whichever is the larger.
void ExpectSameState(const TStandinState& Got, const TStandinState& Expected, double Latent, double LatentS)
{
  EXPECT_LT(Rel(Got.P, Expected.P), 1e-6) << Got.P << " " << Expected.P;
  EXPECT_LT(Rel(Got.V, Expected.V), 1e-6) << Got.V << " " << Expected.V;
  EXPECT_NEAR(Got.H, Expected.H, 1e-6 * std::max(std::fabs(Expected.H), Latent));
  EXPECT_NEAR(Got.S, Expected.S, 1e-6 * std::max(std::fabs(Expected.S), LatentS));
}

std::string CaseName(const ::testing::TestParamInfo<const char*>& Info)
{
  std::string Name = Info.param;
  for (char& C : Name)
    if (!std::isalnum(static_cast<unsigned char>(C)))
      C = '_';
  return Name;
}

class SaturationCurve : public ::testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(ShippedFluids, SaturationCurve, ::testing::ValuesIn(ShippedFluids), CaseName);

TEST_P(SaturationCurve, FromTheTriplePointToTheCriticalPoint)
{
  const TStandinFluid F(ReadStandinFluidFile(Fluids, GetParam()));
  const double TA = (F.IsBlend() ? F.TLow() : F.TTriple()) + 0.5, TB = F.TCrit() - 0.1;
  for (double T : Temperatures(TA, TB)) {
    SCOPED_TRACE("T " + std::to_string(T));
    double PB, PD, TBack;
    TStandinState L, V, SolvedL, SolvedV;
    ASSERT_TRUE(F.BubbleP(T, PB) && F.DewP(T, PD));
    ASSERT_TRUE(F.StateTX(T, 0, L) && F.StateTX(T, 1, V));
    const bool Solved = F.IsBlend() ? F.SaturationSolved(T, SolvedL, SolvedV) : Equilibrium(F, T, PB, SolvedL, SolvedV);
    ASSERT_TRUE(Solved);
    ExpectSameState(L, SolvedL, SolvedV.H - SolvedL.H, SolvedV.S - SolvedL.S);
    ExpectSameState(V, SolvedV, SolvedV.H - SolvedL.H, SolvedV.S - SolvedL.S);
    EXPECT_EQ(PB, L.P);
    EXPECT_EQ(PD, V.P);
    ASSERT_TRUE(F.BubbleT(PB, TBack));
    EXPECT_NEAR(TBack, T, 1e-9 * T);
    ASSERT_TRUE(F.DewT(PD, TBack));
    EXPECT_NEAR(TBack, T, 1e-9 * T);
  }
}

class BlendCriticalPoint : public ::testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(ShippedBlends, BlendCriticalPoint,
                         ::testing::Values("R404A", "R407C", "R410A", "R448A", "R449A", "R507A"), CaseName);

// A blend reports as its critical point where its bubble and dew lines meet, and answers up to it.
TEST_P(BlendCriticalPoint, EndsItsTwoPhaseRegion)
{
  const TStandinFluid F(ReadStandinFluidFile(Fluids, GetParam()));
  ASSERT_TRUE(F.IsBlend());
  double PB, PD;
  TStandinState L, V;
  ASSERT_TRUE(F.BubbleP(F.TCrit(), PB) && F.DewP(F.TCrit(), PD));
  ASSERT_TRUE(F.StateTX(F.TCrit(), 0, L) && F.StateTX(F.TCrit(), 1, V));
  EXPECT_LT(Rel(PB, PD), 0.01);
  EXPECT_GT(F.PCrit(), PD);
  EXPECT_LT(F.PCrit(), PB);
  // The liquid and the vapour are all but alike there.
  EXPECT_LT((V.V - L.V) / (V.V + L.V), 0.1);
  EXPECT_GT(F.VCrit(), L.V);
  EXPECT_LT(F.VCrit(), V.V);
  EXPECT_FALSE(F.BubbleP(F.TCrit() + 0.01, PB));
  EXPECT_FALSE(F.StateTX(F.TCrit() + 0.01, 0, L));
}

}  // namespace

}  // namespace trellisor
