// The fluid core on the Helmholtz-energy equations of state, against the shared reference tables and
// against its own thermodynamic identities; and the readers of the equation and pair lines.
#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/tests/SaturationChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace trellisor {

namespace {

const std::string BuiltFluids = std::string(ASEREP_STANDIN_DIR) + "AserepFluids/";

double Rel(double A, double B) { return std::fabs(A / B - 1); }

// Whether the pair file gives parameters for every pair of a blend (a pair it lacks is only estimated).
bool EveryPairListed(const TStandinFluidData& D)
{
  const size_t N = D.Components.size();
  return D.Pairs.size() == N * (N - 1) / 2;
}

struct TTableCase
{
  std::string Table;
  TSaturationCheck Check;
};

std::vector<TTableCase> AllTableCases()
{
  std::vector<TTableCase> Out;
  for (const TSaturationTable& T : SaturationTables)
    for (const TSaturationCheck& C : ReadSaturationChecks(SHARED_REFERENCE_DIR, T.File))
      Out.push_back({T.Name, C});
  return Out;
}

const TStandinFluid& Fluid(const std::string& Name)
{
  static std::map<std::string, std::unique_ptr<TStandinFluid>> All;
  auto& Slot = All[Name];
  if (!Slot)
    Slot = std::make_unique<TStandinFluid>(ReadStandinFluidFile(BuiltFluids, Name));
  return *Slot;
}

class EquationOfStateTable : public ::testing::TestWithParam<TTableCase>
{
};

INSTANTIATE_TEST_SUITE_P(ReferenceTables, EquationOfStateTable, ::testing::ValuesIn(AllTableCases()),
                         [](const ::testing::TestParamInfo<TTableCase>& Info) {
                           std::string Name = Info.param.Table + "_" + Info.param.Check.Name;
                           for (char& C : Name)
                             if (!std::isalnum(static_cast<unsigned char>(C)))
                               C = '_';
                           return Name;
                         });

// Pure fluids: saturation pressure within 0.05 %, saturated-liquid density within 0.1 %, latent heat
// within 0.2 % (CO2 0.5 %, its table temperatures being below 300 K). Blends: bubble and dew pressure and
// bubble-point liquid density within 0.5 %.
TEST_P(EquationOfStateTable, SaturationStatesWithinTheGoals)
{
  const TSaturationCheck& C = GetParam().Check;
  // The goals hold for the blends the pair file covers: every shipped blend.
  ASSERT_TRUE(EveryPairListed(ReadStandinFluidFile(BuiltFluids, C.Name))) << C.Name;
  const TStandinFluid& F = Fluid(C.Name);
  double PB = 0, PD = 0;
  TStandinState L, V;
  ASSERT_TRUE(F.BubbleP(C.T, PB) && F.DewP(C.T, PD));
  ASSERT_TRUE(F.StateTX(C.T, 0, L) && F.StateTX(C.T, 1, V));
  if (F.IsBlend()) {
    EXPECT_LT(Rel(PB, C.PBubble), 0.005) << PB;
    EXPECT_LT(Rel(PD, C.PDew), 0.005) << PD;
    EXPECT_LT(Rel(1 / L.V, C.RhoLiq), 0.005) << 1 / L.V;
    return;
  }
  EXPECT_LT(Rel(PB, C.PBubble), 5e-4) << PB;
  EXPECT_LT(Rel(1 / L.V, C.RhoLiq), 1e-3) << 1 / L.V;
  EXPECT_LT(Rel(V.H - L.H, C.HVap - C.HLiq), C.Name == "R744" ? 5e-3 : 2e-3) << V.H - L.H;
  // The IIR reference puts the absolute values on the table's too.
  EXPECT_NEAR(L.H, C.HLiq, 2e-3 * (C.HVap - C.HLiq));
  EXPECT_NEAR(V.S - L.S, C.SVap - C.SLiq, 2e-3 * (C.SVap - C.SLiq));
}

// The largest deviation of each fluid from the tables over their temperatures (bubble and dew pressure,
// saturated-liquid density, latent heat between the bubble-point liquid and the dew-point vapour), held
// to the goals and printed, one line per fluid, for the accuracy docs/refrigerant-properties.md
// states: pure fluids 0.05 %, 0.1 % and 0.2 % (CO2's latent heat 0.5 %), blends 0.5 % in each.
TEST(EquationOfState, LargestDeviationPerFluid)
{
  struct TWorst
  {
    double PBubble = 0, PDew = 0, RhoLiq = 0, Latent = 0;
    std::string Temperatures;
  };
  std::vector<std::pair<std::string, TWorst>> Rows;
  for (const TTableCase& Case : AllTableCases()) {
    const TSaturationCheck& C = Case.Check;
    auto It = std::find_if(Rows.begin(), Rows.end(), [&](const auto& R) { return R.first == C.Name; });
    if (It == Rows.end())
      It = Rows.insert(Rows.end(), {C.Name, TWorst()});
    TWorst& W = It->second;
    const TStandinFluid& F = Fluid(C.Name);
    double PB = 0, PD = 0;
    TStandinState L, V;
    ASSERT_TRUE(F.BubbleP(C.T, PB) && F.DewP(C.T, PD) && F.StateTX(C.T, 0, L) && F.StateTX(C.T, 1, V)) << C.Name;
    W.PBubble = std::max(W.PBubble, Rel(PB, C.PBubble));
    W.PDew = std::max(W.PDew, Rel(PD, C.PDew));
    W.RhoLiq = std::max(W.RhoLiq, Rel(1 / L.V, C.RhoLiq));
    W.Latent = std::max(W.Latent, Rel(V.H - L.H, C.HVap - C.HLiq));
    W.Temperatures += (W.Temperatures.empty() ? "" : " ") + std::to_string(static_cast<int>(std::lround(C.T)));
  }
  ASSERT_EQ(Rows.size(), 19u);
  std::printf("%-11s %-13s %12s %12s %12s %12s\n", "fluid", "T (K)", "p bubble %", "p dew %", "rho liq %", "latent %");
  for (const auto& [Name, W] : Rows) {
    std::printf("%-11s %-13s %12.2e %12.2e %12.2e %12.2e\n", Name.c_str(), W.Temperatures.c_str(), 100 * W.PBubble,
                100 * W.PDew, 100 * W.RhoLiq, 100 * W.Latent);
    const bool Blend = Fluid(Name).IsBlend();
    EXPECT_LT(std::max(W.PBubble, W.PDew), Blend ? 5e-3 : 5e-4) << Name;
    EXPECT_LT(W.RhoLiq, Blend ? 5e-3 : 1e-3) << Name;
    EXPECT_LT(W.Latent, Blend ? 5e-3 : Name == "R744" ? 5e-3 : 2e-3) << Name;
  }
}

// The pure fluids of the reference table, for the identity checks.
std::vector<std::string> PureFluidsOnEquations()
{
  std::vector<std::string> Out;
  for (const TSaturationCheck& C : ReadSaturationChecks(SHARED_REFERENCE_DIR))
    if (ReadStandinFluidFile(BuiltFluids, C.Name).Components.size() == 1)
      Out.push_back(C.Name);
  return Out;
}

// Single-phase states in the liquid, the vapour and (above the critical temperature) the dense fluid:
// cp is the slope of h along the isobar, cv that of the internal energy along the isochore, the speed
// of sound follows from the isentropic slope of p, and (P, H), (P, S) and (H, S) lead back to T and P.
TEST(EquationOfState, SinglePhaseIdentities)
{
  const std::vector<std::string> Names = PureFluidsOnEquations();
  ASSERT_FALSE(Names.empty());
  for (const std::string& Name : Names) {
    const TStandinFluid& F = Fluid(Name);
    const double Tc = F.TCrit(), Pc = F.PCrit();
    struct TPoint
    {
      double T, P;
      TStandinRoot Root;
    };
    for (const TPoint& Pt :
         {TPoint{0.75 * Tc, 0.5 * Pc, TStandinRoot::Liquid}, TPoint{1.1 * Tc, 0.2 * Pc, TStandinRoot::Vapour},
          TPoint{1.05 * Tc, 2 * Pc, TStandinRoot::Stable}}) {
      SCOPED_TRACE(Name + " at T " + std::to_string(Pt.T));
      const double D = 2e-4 * Pt.T;
      double V, V1, V2;
      ASSERT_TRUE(F.VolumeTP(Pt.T, Pt.P, Pt.Root, V));
      ASSERT_TRUE(F.VolumeTP(Pt.T - D, Pt.P, Pt.Root, V1) && F.VolumeTP(Pt.T + D, Pt.P, Pt.Root, V2));
      TStandinProps Pr, Pr1, Pr2;
      ASSERT_TRUE(F.PropsTV(Pt.T, V, Pr) && F.PropsTV(Pt.T - D, V1, Pr1) && F.PropsTV(Pt.T + D, V2, Pr2));
      EXPECT_LT(Rel(Pr.P, Pt.P), 1e-9);
      EXPECT_LT(Rel(Pr.Cp, (Pr2.H - Pr1.H) / (2 * D)), 1e-5);
      TStandinProps C1, C2;
      ASSERT_TRUE(F.PropsTV(Pt.T - D, V, C1) && F.PropsTV(Pt.T + D, V, C2));
      const double U1 = C1.H - C1.P * V, U2 = C2.H - C2.P * V;
      EXPECT_LT(Rel(Pr.Cv, (U2 - U1) / (2 * D)), 1e-5);
      // w^2 = -v^2 (dp/dv) at constant s: follow the isentrope by a small volume step.
      const double Dv = 1e-5 * V;
      double TA, TB;
      ASSERT_TRUE(F.TemperatureVY(V - Dv, 'S', Pr.S, TA) && F.TemperatureVY(V + Dv, 'S', Pr.S, TB));
      TStandinProps SA, SB;
      ASSERT_TRUE(F.PropsTV(TA, V - Dv, SA) && F.PropsTV(TB, V + Dv, SB));
      EXPECT_LT(Rel(Pr.SoundSpeed, std::sqrt(-V * V * (SB.P - SA.P) / (2 * Dv))), 1e-4);
      TStandinState S, Back;
      ASSERT_TRUE(F.StateTP(Pt.T, Pt.P, S));
      ASSERT_TRUE(F.StatePH(Pt.P, S.H, Back));
      EXPECT_NEAR(Back.T, Pt.T, 1e-6 * Pt.T);
      ASSERT_TRUE(F.StatePS(Pt.P, S.S, Back));
      EXPECT_NEAR(Back.T, Pt.T, 1e-6 * Pt.T);
      ASSERT_TRUE(F.StateHS(S.H, S.S, Back));
      EXPECT_NEAR(Back.P, Pt.P, 1e-5 * Pt.P);
    }
  }
}

// Near zero density the equation is the ideal gas of the fluid-constants table: cp there equals the
// table's ideal-gas heat capacity, which checks the integration of the ideal-gas part.
TEST(EquationOfState, IdealGasLimitMatchesTheConstantsTable)
{
  const std::vector<std::string> Names = PureFluidsOnEquations();
  ASSERT_FALSE(Names.empty());
  std::ifstream In(std::string(SHARED_REFERENCE_DIR) + "fluid-constants.tsv");
  std::string Line;
  int Checked = 0;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("designation", 0) == 0)
      continue;
    std::istringstream S(Line);
    std::string Name, Skip;
    S >> Name;
    if (std::find(Names.begin(), Names.end(), Name) == Names.end())
      continue;
    for (int K = 0; K < 7; ++K)
      S >> Skip;
    const TStandinFluid& F = Fluid(Name);
    for (double T = 200; T <= 500; T += 50) {
      double Cp0;
      S >> Cp0;
      double V;
      ASSERT_TRUE(F.VolumeTP(T, 1, TStandinRoot::Vapour, V)) << Name;
      TStandinProps Pr;
      ASSERT_TRUE(F.PropsTV(T, V, Pr));
      EXPECT_LT(Rel(Pr.Cp, Cp0), 2e-5) << Name << " at " << T;
      ++Checked;
    }
  }
  EXPECT_GT(Checked, 0);
}

// Saturation on the equations: Clausius-Clapeyron relates the slope of the vapour pressure to the
// latent heat, both phases have one pressure and one Gibbs energy, and the states of the two-phase
// region come back through every pair of inputs.
TEST(EquationOfState, PhaseEquilibriumIdentities)
{
  const std::vector<std::string> Names = PureFluidsOnEquations();
  ASSERT_FALSE(Names.empty());
  for (const std::string& Name : Names) {
    const TStandinFluid& F = Fluid(Name);
    for (double Tr : {0.75, 0.85, 0.99}) {
      const double T = Tr * F.TCrit(), D = 1e-3;
      SCOPED_TRACE(Name + " at T " + std::to_string(T));
      double P1, P2, P;
      TStandinState L, V, SolvedL, SolvedV;
      ASSERT_TRUE(F.BubbleP(T - D, P1) && F.BubbleP(T + D, P2) && F.BubbleP(T, P));
      ASSERT_TRUE(F.StateTX(T, 0, L) && F.StateTX(T, 1, V));
      EXPECT_LT(Rel(V.H - L.H, T * (V.V - L.V) * (P2 - P1) / (2 * D)), 2e-5);
      // The saturated states come from the stored curve, within 1e-7 of the full solution.
      ASSERT_TRUE(F.SaturationSolved(T, SolvedL, SolvedV));
      EXPECT_LT(Rel(L.P, P), 1e-7);
      for (const auto& [Curve, Solved] : {std::pair{&L, &SolvedL}, std::pair{&V, &SolvedV}}) {
        EXPECT_LT(Rel(Curve->P, Solved->P), 1e-7);
        EXPECT_LT(Rel(Curve->V, Solved->V), 1e-7);
        EXPECT_NEAR(Curve->H, Solved->H, 1e-7 * (V.H - L.H));
        EXPECT_NEAR(Curve->S, Solved->S, 1e-7 * (V.S - L.S));
      }
      // The full solution: one pressure and one Gibbs energy in both phases.
      TStandinProps PL, PV;
      ASSERT_TRUE(F.PropsTV(T, SolvedL.V, PL) && F.PropsTV(T, SolvedV.V, PV));
      EXPECT_LT(Rel(PL.P, PV.P), 1e-9);
      EXPECT_NEAR(PL.H - T * PL.S, PV.H - T * PV.S, 1e-8 * (V.H - L.H));
      double TBack;
      ASSERT_TRUE(F.BubbleT(P, TBack));
      EXPECT_NEAR(TBack, T, 1e-6);
      TStandinState Mid, Back;
      ASSERT_TRUE(F.StateTX(T, 0.3, Mid));
      ASSERT_TRUE(F.StatePH(Mid.P, Mid.H, Back));
      EXPECT_NEAR(Back.X, 0.3, 1e-6);
      ASSERT_TRUE(F.StateHS(Mid.H, Mid.S, Back));
      EXPECT_NEAR(Back.T, T, 1e-4);
      ASSERT_TRUE(F.StateTV(T, Mid.V, Back));
      EXPECT_NEAR(Back.X, 0.3, 1e-6);
    }
  }
}

class EquationOfStateFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Folder = std::filesystem::temp_directory_path() /
             ("standin-eos-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
    for (const char* Name : {"R32.ref", "R125.ref", "R410A.ref"})
      std::filesystem::copy_file(BuiltFluids + Name, Folder / Name);
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  void Write(const std::string& Name, const std::string& Text) { std::ofstream(Folder / Name) << Text; }
  std::string Dir() const { return Folder.string() + "/"; }
  bool HasEquations() const
  {
    return ReadStandinFluidFile(Dir(), "R32").Components[0].Eos.Present() &&
           ReadStandinFluidFile(Dir(), "R125").Components[0].Eos.Present();
  }
  std::filesystem::path Folder;
};

TEST_F(EquationOfStateFiles, MalformedEquationLinesAreRefused)
{
  const std::string Base = "Tc\t300\nPc\t5e6\nrhoc\t500\nM\t0.05\ncp0\t300\t800\n";
  for (const char* Bad : {"ar_poly\t1\t2\n", "ar_wave\t1\t2\t3\n", "ar_exp\t1\t-1\t0.5\t1\n", "cp0_pe\t1\t0\n",
                          "eos_Tred\t-5\n", "eos_color\tred\n", "ar_gauss\t1\t1\t1\t1\t1\t1\tnan\n"}) {
    Write("Bad.ref", Base + Bad);
    EXPECT_THROW(ReadStandinFluidFile(Dir(), "Bad"), std::runtime_error) << Bad;
  }
  // An equation without its reducing density or gas constant gives no fluid.
  Write("Half.ref", Base + "eos_Tred\t300\nar_poly\t0.1\t1\t0.5\n");
  EXPECT_THROW(TStandinFluid(ReadStandinFluidFile(Dir(), "Half")), std::runtime_error);
}

TEST_F(EquationOfStateFiles, PairFileLinesAreReadAndChecked)
{
  Write("MixturePairs.tsv", "# test\npair_source\tR32\tR125\testimated for the test\n"
                            "pair_kw\tR32\tR125\t1.0\t0.981\t1.0\t1.015\t0.5\tD\n"
                            "pair_lj\tR125\tR134a\t-2.5\t-1e-6\t1\t1.0\n"
                            "departure_poly\tD\t0.01\t1\t2\ndeparture_gauss\tD\t0.02\t2\t1\t1\t0.5\t1\t0.9\n");
  const std::vector<TStandinMixturePair> Pairs = ReadStandinMixturePairs(Dir() + "MixturePairs.tsv");
  ASSERT_EQ(Pairs.size(), 2u);
  EXPECT_EQ(Pairs[0].A, "R32");
  EXPECT_DOUBLE_EQ(Pairs[0].GammaV, 1.015);
  EXPECT_EQ(Pairs[0].Departure.size(), 2u);
  EXPECT_NE(Pairs[0].Source.find("estimated"), std::string::npos);
  EXPECT_TRUE(Pairs[1].LemmonJacobsen);
  EXPECT_DOUBLE_EQ(Pairs[1].Zeta, -2.5);
  EXPECT_TRUE(Pairs[1].Departure.empty());
  // The blend finds its own pair; the other pair is not among its components.
  EXPECT_EQ(ReadStandinFluidFile(Dir(), "R410A").Pairs.size(), 1u);
  for (const char* Bad : {"pair_kw\tR32\tR125\t1\t1\t1\n", "pair_kw\tR32\tR125\t1\t1\t1\t1\t0\tNone\n",
                          "pair_kw\tR32\tR32\t1\t1\t1\t1\t0\n", "mix_rule\tR32\n", "departure_poly\tD\t1\t1\n"}) {
    Write("MixturePairs.tsv", Bad);
    EXPECT_THROW(ReadStandinMixturePairs(Dir() + "MixturePairs.tsv"), std::runtime_error) << Bad;
  }
  EXPECT_TRUE(ReadStandinMixturePairs(Dir() + "Missing.tsv").empty());
}

// Every term form enters the properties through the right derivatives: added to an equation, it keeps
// p = -(da/dv) at constant T, s = -(da/dT) at constant v and cp the slope of h along an isobar, with the
// Helmholtz energy a = h - p v - T s taken from the core's own answers.
TEST_F(EquationOfStateFiles, EveryTermFormKeepsTheIdentities)
{
  ASSERT_TRUE(HasEquations());
  std::ifstream In(Dir() + "R32.ref");
  const std::string Base((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  for (const char* Term :
       {"ar_gexp\t0.02\t2\t1.5\t2\t0.8\n", "ar_exptau\t-0.05\t2\t2.5\t2\t1.7\n",
        "ar_gauss\t0.03\t1\t1\t1.2\t1.1\t2.5\t1.05\n", "ar_gaob\t-0.02\t1\t1.2\t1.1\t0.9\t0.7\t1.2\t0.5\n",
        "ar_nonanalytic\t-0.05\t3.5\t0.875\t0.3\t0.7\t0.3\t10\t275\n"}) {
    SCOPED_TRACE(Term);
    Write("Extended.ref", Base + Term);
    const TStandinFluid F(ReadStandinFluidFile(Dir(), "Extended"));
    auto A = [&](double T, double V) {
      TStandinProps Pr;
      EXPECT_TRUE(F.PropsTV(T, V, Pr));
      return Pr.H - Pr.P * V - T * Pr.S;
    };
    for (const double Rho : {30.0, 500.0, 1000.0}) {
      const double T = 330, V = 1 / Rho, Dv = 1e-5 * V, Dt = 1e-3;
      TStandinProps Pr;
      ASSERT_TRUE(F.PropsTV(T, V, Pr));
      EXPECT_NEAR(Pr.P, -(A(T, V + Dv) - A(T, V - Dv)) / (2 * Dv), 1e-6 * std::fabs(Pr.P) + 10);
      EXPECT_NEAR(Pr.S, -(A(T + Dt, V) - A(T - Dt, V)) / (2 * Dt), 1e-6 * std::fabs(Pr.S) + 1e-3);
      if (!std::isfinite(Pr.Cp))
        continue;
      const double P = Pr.P, D = 0.02;
      double V1, V2;
      ASSERT_TRUE(F.VolumeTP(T - D, P, Rho > 400 ? TStandinRoot::Liquid : TStandinRoot::Vapour, V1));
      ASSERT_TRUE(F.VolumeTP(T + D, P, Rho > 400 ? TStandinRoot::Liquid : TStandinRoot::Vapour, V2));
      TStandinProps Pr1, Pr2;
      ASSERT_TRUE(F.PropsTV(T - D, V1, Pr1) && F.PropsTV(T + D, V2, Pr2));
      EXPECT_LT(Rel(Pr.Cp, (Pr2.H - Pr1.H) / (2 * D)), 1e-5) << Rho;
    }
  }
}

// The mixture model on a pair whose parameters are estimated here (Kunz-Wagner gamma_T and gamma_V set
// by hand near the reference bubble pressure and liquid density of R410A at 0 degC): the blend lands
// near the reference, its phases are in equilibrium, and the same parameters written in the other
// order of the pair (beta and gamma of the reversed pair) give the same blend.
TEST_F(EquationOfStateFiles, BlendOnTheMixtureModel)
{
  ASSERT_TRUE(HasEquations());
  Write("MixturePairs.tsv", "pair_kw\tR32\tR125\t1.0\t0.981\t1.05\t1.015\t0\n");
  const TStandinFluid F(ReadStandinFluidFile(Dir(), "R410A"));
  Write("MixturePairs.tsv", "pair_kw\tR125\tR32\t1.0\t0.981\t0.95238095238095233\t1.015\t0\n");
  const TStandinFluid G(ReadStandinFluidFile(Dir(), "R410A"));
  const TSaturationCheck* Ref = nullptr;
  const std::vector<TSaturationCheck> Checks = ReadSaturationChecks(SHARED_REFERENCE_DIR);
  for (const TSaturationCheck& C : Checks)
    if (C.Name == "R410A")
      Ref = &C;
  ASSERT_NE(Ref, nullptr);
  double PB, PD, PB2;
  ASSERT_TRUE(F.BubbleP(Ref->T, PB) && F.DewP(Ref->T, PD) && G.BubbleP(Ref->T, PB2));
  EXPECT_LT(Rel(PB, Ref->PBubble), 0.02);
  EXPECT_LT(Rel(PD, Ref->PDew), 0.02);
  EXPECT_GT(PB, PD);
  EXPECT_LT(Rel(PB2, PB), 1e-8);
  // A two-phase state between bubble and dew point: the flash's phases share T, P and fugacities, and
  // (P, H) finds it again.
  TStandinState S, Back;
  ASSERT_TRUE(F.StateTP(Ref->T, 0.5 * (PB + PD), S));
  EXPECT_EQ(S.Phase, TStandinPhase::TwoPhase);
  ASSERT_TRUE(F.StatePH(S.P, S.H, Back));
  EXPECT_NEAR(Back.T, S.T, 1e-5);
  EXPECT_NEAR(Back.X, S.X, 1e-5);
  // Cp from the slope of h in the single-phase vapour.
  double V1, V2, V;
  const double T = 320, P = 5e5, D = 0.01;
  ASSERT_TRUE(F.VolumeTP(T, P, TStandinRoot::Vapour, V) && F.VolumeTP(T - D, P, TStandinRoot::Vapour, V1) &&
              F.VolumeTP(T + D, P, TStandinRoot::Vapour, V2));
  TStandinProps Pr, Pr1, Pr2;
  ASSERT_TRUE(F.PropsTV(T, V, Pr) && F.PropsTV(T - D, V1, Pr1) && F.PropsTV(T + D, V2, Pr2));
  EXPECT_LT(Rel(Pr.Cp, (Pr2.H - Pr1.H) / (2 * D)), 1e-5);
}

}  // namespace

}  // namespace trellisor
