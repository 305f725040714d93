// Transport properties through the wrapper on both stand-in libraries: an answer at every state of the
// liquid, vapour and supercritical grids up to twice the critical pressure, and the pressure effect in
// the compressed liquid.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/components/CommonTypes.h"
#include "refrigerant/RefrigWrapper.h"

namespace trellisor {

namespace {

const char* const Designations[] = {"R22",   "R32",   "R125",  "R134a", "R143a", "R1234yf", "R1234ze(E)",
                                    "R290",  "R600a", "R1270", "R717",  "R718",  "R744",    "R404A",
                                    "R407C", "R410A", "R448A", "R449A", "R507A"};

struct TGridParam
{
  TRefrigerantEquationSet Set;
  const char* Designation;
};

std::string Name(const ::testing::TestParamInfo<TGridParam>& Info)
{
  std::string N = std::string(Info.param.Set == resASEREP ? "Aserep_" : "Refprop_") + Info.param.Designation;
  for (char& C : N)
    if (C == '(' || C == ')')
      C = '_';
  return N;
}

std::vector<TGridParam> Params()
{
  std::vector<TGridParam> Out;
  for (TRefrigerantEquationSet Set : {resASEREP, resREFPROP})
    for (const char* D : Designations)
      Out.push_back({Set, D});
  return Out;
}

class TransportGrid : public ::testing::TestWithParam<TGridParam>
{
protected:
  void SetUp() override
  {
    FList = std::make_unique<TRefrigWrapperList>();
    FList->RefpropSettings().LibPath = REFPROP_STANDIN_DIR;
    W = FList->CreateRefrigerantWrapper();
    W->SetEquationSet(GetParam().Set);
    W->SetRNumber(GetParam().Designation);
    ASSERT_TRUE(W->ValidRNumber()) << GetParam().Designation;
  }

  // Records a state whose viscosity or conductivity is missing.
  void Check(double T, double P, const char* Grid)
  {
    ++FStates;
    const double Mu = W->MuGasTP(T, P), Lambda = W->CondGasTP(T, P);
    if (!(IsValueSet(Mu) && Mu > 0 && std::isfinite(Mu)) ||
        !(IsValueSet(Lambda) && Lambda > 0 && std::isfinite(Lambda)))
      FMissing << " " << Grid << "(" << T << " K, " << P / 1e5 << " bar: " << Mu << ", " << Lambda << ")";
  }

  std::unique_ptr<TRefrigWrapperList> FList;
  TRefrigWrapper* W = nullptr;
  int FStates = 0;
  std::ostringstream FMissing;
};

TEST_P(TransportGrid, EveryStateUpToTwiceTheCriticalPressureAnswers)
{
  const double Tc = W->TCK(), Pc = W->PCK();
  const double TLow = std::max(W->TMin() + 1, 0.55 * Tc), THigh = std::min(1.5 * Tc, W->TMax() - 1);
  for (int I = 0; I < 5; ++I) {
    // Compressed liquid from just above the bubble pressure to twice the critical pressure.
    const double T = TLow + (0.95 * Tc - TLow) * I / 4;
    const double PBub = W->PBubT(T), PDew = W->PDewT(T);
    ASSERT_TRUE(IsValueSet(PBub) && IsValueSet(PDew)) << T;
    for (int J = 0; J < 5; ++J)
      Check(T, PBub * 1.02 + (2 * Pc - PBub * 1.02) * J / 4, "liquid");
    // Vapour below the dew pressure.
    for (int J = 0; J < 5; ++J)
      Check(T, PDew * (0.1 + 0.2 * J), "vapour");
    // Gas above the critical temperature, below and above the critical pressure.
    const double TGas = 1.01 * Tc + (THigh - 1.01 * Tc) * I / 4;
    for (int J = 0; J < 5; ++J)
      Check(TGas, Pc * (0.1 + 0.2 * J), "gas");
    for (int J = 0; J < 5; ++J)
      Check(TGas, Pc * (1.05 + 0.95 * J / 4), "supercritical");
    // The dense supercritical states on the liquid side, between the critical temperature and the
    // critical isochore.
    for (int J = 0; J < 5; ++J)
      Check(Tc + 0.5 + 4.0 * J, Pc * (1.2 + 0.2 * I), "dense");
    // The saturated liquid and its surface tension.
    const double MuL = W->MuLiqT(T), LambdaL = W->CondLiqT(T), Sigma = W->SigmaLiqT(T);
    if (!(MuL > 0 && LambdaL > 0 && Sigma > 0))
      FMissing << " saturated(" << T << " K)";
  }
  EXPECT_EQ(FStates, 125);
  EXPECT_EQ(FMissing.str(), "") << GetParam().Designation;
}

INSTANTIATE_TEST_SUITE_P(Fluids, TransportGrid, ::testing::ValuesIn(Params()), Name);

class TransportPressureEffect : public ::testing::TestWithParam<TRefrigerantEquationSet>
{
};

// Carbon dioxide compressed to 22 MPa at 270 K is about half as viscous again as the saturated
// liquid; a liquid that took the saturated liquid's value would miss that by a third.
TEST_P(TransportPressureEffect, CompressedLiquidFollowsItsPressure)
{
  TRefrigWrapperList List;
  List.RefpropSettings().LibPath = REFPROP_STANDIN_DIR;
  TRefrigWrapper* W = List.CreateRefrigerantWrapper();
  W->SetEquationSet(GetParam());
  W->SetRNumber("R744");
  const double T = 270, MuSat = W->MuLiqT(T), LambdaSat = W->CondLiqT(T);
  EXPECT_GT(W->MuGasTP(T, 22e6), 1.3 * MuSat);
  EXPECT_GT(W->CondGasTP(T, 22e6), 1.1 * LambdaSat);
  // Just above the bubble pressure the liquid is the saturated one.
  const double PBub = W->PBubT(T);
  EXPECT_NEAR(W->MuGasTP(T, PBub + 1000), MuSat, 1e-3 * MuSat);
  // The gas cooler's dense supercritical states answer.
  EXPECT_GT(W->MuGasTP(308.15, 9e6), 1e-5);
  EXPECT_GT(W->CondGasTP(308.15, 9e6), 0.02);
}

INSTANTIATE_TEST_SUITE_P(Libraries, TransportPressureEffect, ::testing::Values(resASEREP, resREFPROP));

}  // namespace

}  // namespace trellisor
