#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/tests/SaturationChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace trellisor {

namespace {

// The built fluid folder: the fluid files with the pair file of the mixture model beside them.
const std::string Fluids = std::string(ASEREP_STANDIN_DIR) + "AserepFluids/";

using TCheck = TSaturationCheck;

std::vector<TCheck> ReadChecks() { return ReadSaturationChecks(SHARED_REFERENCE_DIR); }

// Every fluid of the reference table, loaded once for the whole test program.
const TStandinFluid& Fluid(const std::string& Name)
{
  static const std::map<std::string, std::unique_ptr<TStandinFluid>> All = [] {
    std::map<std::string, std::unique_ptr<TStandinFluid>> M;
    for (const TCheck& C : ReadChecks())
      M[C.Name] = std::make_unique<TStandinFluid>(ReadStandinFluidFile(Fluids, C.Name));
    return M;
  }();
  return *All.at(Name);
}

double Rel(double A, double B) { return std::fabs(A / B - 1); }

TEST(StandinFluidCore, ReferenceTableCoversTheCatalogueFluids)
{
  const std::vector<TCheck> Checks = ReadChecks();
  for (const char* Name : {"R22", "R32", "R134a", "R290", "R404A", "R407C", "R410A", "R448A", "R449A", "R507A", "R717",
                           "R744", "R1234yf", "R1234ze(E)"}) {
    bool Found = false;
    for (const TCheck& C : Checks)
      Found = Found || C.Name == Name;
    EXPECT_TRUE(Found) << Name;
  }
}

class StandinSaturationTable : public ::testing::TestWithParam<TSaturationTable>
{
};

INSTANTIATE_TEST_SUITE_P(ReferenceTables, StandinSaturationTable, ::testing::ValuesIn(SaturationTables),
                         [](const ::testing::TestParamInfo<TSaturationTable>& Info) {
                           return std::string(Info.param.Name);
                         });

// Pure fluids from their own constants, blends with the published interaction constants of their files.
TEST_P(StandinSaturationTable, BubbleAndDewPressures)
{
  const std::vector<TCheck> Checks = ReadSaturationChecks(SHARED_REFERENCE_DIR, GetParam().File);
  ASSERT_GE(Checks.size(), 17u);
  for (const TCheck& C : Checks) {
    const TStandinFluid F(ReadStandinFluidFile(Fluids, C.Name));
    const double Tol = SaturationPressureTolerance(C.Name);
    double PB = 0, PD = 0;
    ASSERT_TRUE(F.BubbleP(C.T, PB)) << C.Name;
    ASSERT_TRUE(F.DewP(C.T, PD)) << C.Name;
    EXPECT_LT(Rel(PB, C.PBubble), Tol) << C.Name << " bubble " << PB;
    EXPECT_LT(Rel(PD, C.PDew), Tol) << C.Name << " dew " << PD;
  }
}

TEST(StandinFluidCore, SaturatedDensitiesAndLatentHeatAtZeroCelsius)
{
  for (const TCheck& C : ReadChecks()) {
    const TStandinFluid& F = Fluid(C.Name);
    TStandinState L, V;
    ASSERT_TRUE(F.StateTX(C.T, 0, L)) << C.Name;
    ASSERT_TRUE(F.StateTX(C.T, 1, V)) << C.Name;
    // Loose bounds on every fluid alike (CO2 at 0 degC is close to its critical point); the goals of the
    // equations of state are checked in EquationOfStateTests.
    EXPECT_LT(Rel(1 / L.V, C.RhoLiq), C.Name == "R744" ? 0.08 : 0.03) << C.Name;
    EXPECT_LT(Rel(1 / V.V, C.RhoVap), 0.08) << C.Name;
    EXPECT_LT(Rel(V.H - L.H, C.HVap - C.HLiq), 0.05) << C.Name;
    EXPECT_LT(Rel(V.S - L.S, C.SVap - C.SLiq), 0.06) << C.Name;
  }
}

TEST(StandinFluidCore, IIRReferenceStateForEveryFluid)
{
  for (const TCheck& C : ReadChecks()) {
    TStandinState L;
    ASSERT_TRUE(Fluid(C.Name).StateTX(273.15, 0, L)) << C.Name;
    EXPECT_NEAR(L.H, 200000, 1e-6) << C.Name;
    EXPECT_NEAR(L.S, 1000, 1e-9) << C.Name;
  }
}

TEST(StandinFluidCore, ZeotropicBlendsShowTheirGlide)
{
  for (const TCheck& C : ReadChecks()) {
    const TStandinFluid& F = Fluid(C.Name);
    if (!F.IsBlend())
      continue;
    double PB, PD;
    ASSERT_TRUE(F.BubbleP(C.T, PB) && F.DewP(C.T, PD));
    // The ratio of bubble to dew pressure (the glide seen in pressure) as the reference has it.
    EXPECT_NEAR(PB / PD, C.PBubble / C.PDew, 0.03) << C.Name;
    double TB, TD;
    ASSERT_TRUE(F.BubbleT(400000, TB) && F.DewT(400000, TD));
    EXPECT_LE(TB, TD) << C.Name;
    if (C.PBubble / C.PDew > 1.1) {
      EXPECT_GT(TD - TB, 3) << C.Name;
    }
  }
}

TEST(StandinFluidCore, PureFluidsObeyClausiusClapeyron)
{
  for (const char* Name : {"R22", "R32", "R134a", "R290", "R717", "R744", "R1234yf", "R1234ze(E)"}) {
    const TStandinFluid& F = Fluid(Name);
    const double T = 260, D = 0.01;
    double P1, P2;
    TStandinState L, V;
    ASSERT_TRUE(F.BubbleP(T - D, P1) && F.BubbleP(T + D, P2) && F.StateTX(T, 0, L) && F.StateTX(T, 1, V));
    const double Latent = T * (V.V - L.V) * (P2 - P1) / (2 * D);
    EXPECT_LT(Rel(V.H - L.H, Latent), 1e-4) << Name;
    EXPECT_NEAR(V.S - L.S, (V.H - L.H) / T, 1e-6 * V.S) << Name;
  }
}

TEST(StandinFluidCore, HeatCapacityAndSoundSpeedAreConsistent)
{
  for (const char* Name : {"R134a", "R407C", "R744", "R717"}) {
    const TStandinFluid& F = Fluid(Name);
    const double T = 320, P = 300000, D = 0.01;
    double V, V1, V2;
    ASSERT_TRUE(F.VolumeTP(T, P, TStandinRoot::Vapour, V));
    ASSERT_TRUE(F.VolumeTP(T - D, P, TStandinRoot::Vapour, V1) && F.VolumeTP(T + D, P, TStandinRoot::Vapour, V2));
    TStandinProps Pr, Pr1, Pr2;
    ASSERT_TRUE(F.PropsTV(T, V, Pr) && F.PropsTV(T - D, V1, Pr1) && F.PropsTV(T + D, V2, Pr2));
    EXPECT_NEAR(Pr.P, P, 1e-6 * P) << Name;
    EXPECT_LT(Rel(Pr.Cp, (Pr2.H - Pr1.H) / (2 * D)), 1e-5) << Name;
    EXPECT_NEAR((Pr2.S - Pr1.S) / (2 * D), Pr.Cp / T, 1e-5 * Pr.Cp / T) << Name;
    // Near the ideal-gas limit the speed of sound approaches sqrt(gamma R T / M).
    double VLow;
    ASSERT_TRUE(F.VolumeTP(T, 100, TStandinRoot::Vapour, VLow));
    TStandinProps Low;
    ASSERT_TRUE(F.PropsTV(T, VLow, Low));
    EXPECT_LT(Rel(Low.SoundSpeed, std::sqrt(Low.Cp / Low.Cv * 8.314462618 * T / F.MolarMass())), 1e-3) << Name;
    EXPECT_LT(Rel(Low.Kappa, Low.Cp / Low.Cv), 1e-3) << Name;
  }
}

TEST(StandinFluidCore, EquilibriumStatesRoundTrip)
{
  struct TCase
  {
    const char* Name;
    double P, X;
  };
  for (const TCase& C : {TCase{"R134a", 300000, 0.4}, TCase{"R407C", 500000, 0.3}, TCase{"R448A", 400000, 0.7},
                         TCase{"R744", 2000000, 0.5}, TCase{"R717", 400000, 0.1}}) {
    const TStandinFluid& F = Fluid(C.Name);
    TStandinState S;
    ASSERT_TRUE(F.StatePX(C.P, C.X, S)) << C.Name;
    EXPECT_EQ(S.Phase, TStandinPhase::TwoPhase);
    TStandinState A, B, D, E, G;
    ASSERT_TRUE(F.StatePH(C.P, S.H, A)) << C.Name;
    ASSERT_TRUE(F.StatePS(C.P, S.S, B)) << C.Name;
    ASSERT_TRUE(F.StateTV(S.T, S.V, D)) << C.Name;
    ASSERT_TRUE(F.StateHS(S.H, S.S, E)) << C.Name;
    ASSERT_TRUE(F.StateTX(S.T, C.X, G)) << C.Name;
    for (const TStandinState* R : {&A, &B, &D, &E, &G}) {
      EXPECT_NEAR(R->T, S.T, 1e-4) << C.Name;
      EXPECT_NEAR(R->P, C.P, 1e-5 * C.P) << C.Name;
      EXPECT_NEAR(R->X, C.X, 1e-5) << C.Name;
    }
    // Superheated and subcooled states from (P, H) land on the temperature they came from.
    for (double T : {S.T - 15, S.T + 25}) {
      TStandinState Single, Back;
      ASSERT_TRUE(F.StateTP(T, C.P, Single)) << C.Name;
      EXPECT_EQ(Single.Phase, T < S.T ? TStandinPhase::Liquid : TStandinPhase::Vapour);
      ASSERT_TRUE(F.StatePH(C.P, Single.H, Back)) << C.Name;
      EXPECT_NEAR(Back.T, T, 1e-5) << C.Name;
      ASSERT_TRUE(F.StateHS(Single.H, Single.S, Back)) << C.Name;
      EXPECT_NEAR(Back.P, C.P, 1e-5 * C.P) << C.Name;
    }
  }
}

TEST(StandinFluidCore, BlendFlashSitsBetweenBubbleAndDew)
{
  const TStandinFluid& F = Fluid("R407C");
  double PB, PD;
  ASSERT_TRUE(F.BubbleP(273.15, PB) && F.DewP(273.15, PD));
  TStandinState S;
  ASSERT_TRUE(F.StateTP(273.15, 0.5 * (PB + PD), S));
  EXPECT_EQ(S.Phase, TStandinPhase::TwoPhase);
  EXPECT_GT(S.X, 0.05);
  EXPECT_LT(S.X, 0.95);
  TStandinState L, V;
  ASSERT_TRUE(F.StateTX(273.15, 0, L) && F.StateTX(273.15, 1, V));
  EXPECT_GT(S.H, L.H);
  EXPECT_LT(S.H, V.H);
}

TEST(StandinFluidCore, TransportNearR32Reference)
{
  std::ifstream In(std::string(SHARED_REFERENCE_DIR) + "r32-transport.tsv");
  const TStandinFluid& F = Fluid("R32");
  std::string Line, Section;
  int Rows = 0;
  double WorstGasMu = 0, WorstGasLambda = 0, WorstLiqMu = 0, WorstLiqLambda = 0, WorstSigma = 0;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("T_K", 0) == 0)
      continue;
    if (Line[0] == '[') {
      Section = Line;
      continue;
    }
    std::istringstream S(Line);
    double T, A, B, C;
    S >> T >> A >> B >> C;
    double Mu, Lambda, Sigma;
    if (Section == "[liquid]") {
      if (T < 230 || T > 320)
        continue;  // the range of the liquid lines where corresponding states hold best
      ASSERT_TRUE(F.LiquidViscosity(T, Mu) && F.LiquidConductivity(T, Lambda) && F.SurfaceTension(T, Sigma));
      WorstLiqMu = std::max(WorstLiqMu, Rel(Mu, A));
      WorstLiqLambda = std::max(WorstLiqLambda, Rel(Lambda, B));
      WorstSigma = std::max(WorstSigma, Rel(Sigma, C));
    } else {
      ASSERT_TRUE(F.Viscosity(T, A, Mu) && F.Conductivity(T, A, Lambda));
      WorstGasMu = std::max(WorstGasMu, Rel(Mu, B));
      WorstGasLambda = std::max(WorstGasLambda, Rel(Lambda, C));
    }
    ++Rows;
  }
  ASSERT_GT(Rows, 100);
  // R32 has no published fluid-specific correlation at hand: corresponding states on propane with the
  // published parameters, within their stated few per cent of the table (and the same published
  // surface tension).
  EXPECT_LT(WorstGasMu, 0.07);
  EXPECT_LT(WorstGasLambda, 0.06);
  EXPECT_LT(WorstLiqMu, 0.075);
  EXPECT_LT(WorstLiqLambda, 0.01);
  EXPECT_LT(WorstSigma, 1e-3);
}

// A blend's load builds each reference fluid its components map onto once, however many of them name
// it, and no fluid of its own per component (it holds their ideal-gas parts). Fluids take consecutive
// serials as they are made, so the serials between the blend's and the next fluid's count the fluids
// its load built. The references by hand from the files: R32 and R125 name R290, R143a names R134a,
// R1234yf names R1234ze(E), the others have correlations of their own.
TEST(StandinFluidCore, ABlendLoadBuildsEachReferenceFluidOnce)
{
  const std::pair<const char*, unsigned long long> Cases[] = {{"R410A", 1}, {"R407C", 1}, {"R448A", 2}, {"R404A", 2}};
  for (const auto& [Name, References] : Cases) {
    const TStandinFluid Blend(ReadStandinFluidFile(Fluids, Name));
    ASSERT_TRUE(Blend.HasTransport()) << Name;
    const TStandinFluid Next(ReadStandinFluidFile(Fluids, "R134a"));
    EXPECT_EQ(Next.Serial() - Blend.Serial() - 1, References) << Name;
  }
}

TEST(StandinFluidCore, CriticalDataComeFromTheFiles)
{
  const TStandinFluid& F = Fluid("R134a");
  EXPECT_DOUBLE_EQ(F.TCrit(), 374.212);
  EXPECT_DOUBLE_EQ(F.PCrit(), 4059276);
  EXPECT_DOUBLE_EQ(F.VCrit(), 1 / 511.945);
  EXPECT_DOUBLE_EQ(F.MolarMass(), 0.102032);
  EXPECT_DOUBLE_EQ(F.TTriple(), 169.85);
  // A blend's molar mass is the mole-weighted mean: 1 / sum(w_i / M_i) for the mass fractions.
  const TStandinFluid& B = Fluid("R410A");
  EXPECT_NEAR(B.MolarMass(), 1 / (0.5 / 0.052024 + 0.5 / 0.1200214), 1e-12);
  EXPECT_LT(B.TTriple(), 0);
}

// A gas so dilute that its volume would overflow has no state; a merely very low pressure has one.
TEST(StandinFluidCore, NoVolumeWhereItWouldOverflow)
{
  for (const char* Name : {"R134a", "R410A"}) {
    const TStandinFluid& F = Fluid(Name);
    double V = 0;
    ASSERT_TRUE(F.VolumeTP(300, 1e-3, TStandinRoot::Vapour, V)) << Name;
    // The ideal gas (each equation carries its own gas constant, within some 1e-6 of today's).
    EXPECT_NEAR(V * 1e-3 * F.MolarMass() / (8.314462618 * 300), 1, 1e-5) << Name;
    for (double P : {1e-305, 1e-310}) {
      EXPECT_FALSE(F.VolumeTP(300, P, TStandinRoot::Vapour, V)) << Name << " " << P;
      EXPECT_FALSE(F.VolumeTP(300, P, TStandinRoot::Stable, V)) << Name << " " << P;
    }
  }
}

TEST(StandinFluidCore, LimitsAtTheEndsOfTheRangeAreTheSaturationAnswers)
{
  for (const char* Name : {"R134a", "R410A"}) {
    const TStandinFluid& F = Fluid(Name);
    double PLow = 0, VLow = 0, VHigh = 0, P = 0, V = 0;
    TStandinState Liquid;
    ASSERT_TRUE(F.DewP(F.TLow(), P)) << Name;
    ASSERT_TRUE(F.StateTX(F.TLow(), 0, Liquid)) << Name;
    ASSERT_TRUE(F.VolumeTP(F.THigh(), P, TStandinRoot::Vapour, V)) << Name;
    // Asked twice: the second answer comes from the stored limits and equals the first.
    for (int Pass = 0; Pass < 2; ++Pass) {
      ASSERT_TRUE(F.LowestPressure(PLow)) << Name;
      ASSERT_TRUE(F.LowestVolume(VLow)) << Name;
      ASSERT_TRUE(F.HighestVolume(VHigh)) << Name;
      EXPECT_EQ(PLow, P) << Name;
      EXPECT_EQ(VLow, Liquid.V) << Name;
      EXPECT_EQ(VHigh, V) << Name;
    }
  }
}

class StandinFluidFiles : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Folder = std::filesystem::temp_directory_path() /
             ("standin-fluids-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(Folder);
    std::filesystem::copy_file(Fluids + "R134a.ref", Folder / "R134a.ref");
    std::filesystem::copy_file(Fluids + "R32.ref", Folder / "R32.ref");
  }
  void TearDown() override { std::filesystem::remove_all(Folder); }
  void Write(const std::string& Name, const std::string& Text) { std::ofstream(Folder / Name) << Text; }
  std::string Dir() const { return Folder.string() + "/"; }
  std::filesystem::path Folder;
};

TEST_F(StandinFluidFiles, MissingAndMalformedFilesAreRefused)
{
  EXPECT_THROW(ReadStandinFluidFile(Dir(), "R999"), std::runtime_error);
  Write("Bad.ref", "Tc 12abc\n");
  EXPECT_THROW(ReadStandinFluidFile(Dir(), "Bad"), std::runtime_error);
  Write("Short.ref", "cp0 200\n");
  EXPECT_THROW(ReadStandinFluidFile(Dir(), "Short"), std::runtime_error);
  Write("Empty.ref", "# nothing\n");
  EXPECT_THROW(TStandinFluid(ReadStandinFluidFile(Dir(), "Empty")), std::runtime_error);
  Write("Nested.ref", "component R134a 50\ncomponent Mix 50\n");
  Write("Mix.ref", "component R32 50\ncomponent R134a 50\n");
  EXPECT_THROW(ReadStandinFluidFile(Dir(), "Nested"), std::runtime_error);
}

// A blend file names its components with their shares. Interaction constants of the former cubic
// equation (kij lines) still load, checked as numbers but no text of the fluid; the pair a folder's pair
// file lacks computes with unit reducing parameters and no departure function, exactly as that pair
// written out with beta and gamma 1 and no departure.
TEST_F(StandinFluidFiles, BlendFilesNameTheirComponentsAndInteraction)
{
  Write("Mix.ref", "component R32 30\ncomponent R134a 70\nkij R32 R134a 0.02\ndescription test blend\n");
  const TStandinFluidData D = ReadStandinFluidFile(Dir(), "Mix");
  ASSERT_EQ(D.Components.size(), 2u);
  EXPECT_EQ(D.Components[0].Name, "R32");
  EXPECT_DOUBLE_EQ(D.MassFractions[0], 0.3);
  EXPECT_TRUE(D.Pairs.empty());
  EXPECT_EQ(D.Texts.count("kij"), 0u);
  EXPECT_EQ(D.Texts.at("description"), "test blend");
  TStandinFluid F(D);
  double PB, PD;
  ASSERT_TRUE(F.BubbleP(273.15, PB) && F.DewP(273.15, PD));
  EXPECT_GT(PB, PD * 1.2);
  Write("MixturePairs.tsv", "pair_kw\tR32\tR134a\t1\t1\t1\t1\t0\n");
  const TStandinFluid G(ReadStandinFluidFile(Dir(), "Mix"));
  double PB2, PD2;
  ASSERT_TRUE(G.BubbleP(273.15, PB2) && G.DewP(273.15, PD2));
  EXPECT_LT(std::fabs(PB2 / PB - 1), 1e-12);
  EXPECT_LT(std::fabs(PD2 / PD - 1), 1e-12);
  Write("Mix.ref", "component R32 30\ncomponent R134a 70\nkij R32 R134a many\n");
  EXPECT_THROW(ReadStandinFluidFile(Dir(), "Mix"), std::runtime_error);
}

// The stand-ins compute only on the equations of state: a pure fluid's file without them, and a blend
// with such a component, are refused when they load, the message naming the file.
TEST_F(StandinFluidFiles, FluidFilesWithoutEquationsAreRefused)
{
  Write("Plain.ref", "Tc\t300\nPc\t5e6\nrhoc\t500\nM\t0.05\nacentric\t0.2\ncp0\t300\t800\n");
  Write("PlainMix.ref", "component R32 50\ncomponent Plain 50\n");
  for (const char* Name : {"Plain", "PlainMix"}) {
    try {
      ReadStandinFluidFile(Dir(), Name);
      ADD_FAILURE() << Name << " loaded";
    } catch (const std::runtime_error& E) {
      EXPECT_NE(std::string(E.what()).find(Dir() + "Plain.ref"), std::string::npos) << E.what();
      EXPECT_NE(std::string(E.what()).find("equation of state"), std::string::npos) << E.what();
    }
  }
  TStandinFluidCache Cache;
  Cache.SetFolder(Folder.string());
  EXPECT_EQ(Cache.Find("Plain"), nullptr);
  EXPECT_EQ(Cache.Find("PlainMix"), nullptr);
  EXPECT_NE(Cache.Find("R32"), nullptr);
  // The same component handed over directly is refused by the fluid itself.
  TStandinFluidData Data = ReadStandinFluidFile(Dir(), "R32");
  Data.Components[0].Eos = TStandinEos();
  EXPECT_THROW(TStandinFluid{std::move(Data)}, std::runtime_error);
}

TEST_F(StandinFluidFiles, CacheFindsNamesIgnoringCaseAndStaysInItsFolder)
{
  TStandinFluidCache Cache;
  Cache.SetFolder(Folder.string());
  EXPECT_EQ(Cache.Folder(), Dir());
  const TStandinFluid* F = Cache.Find("r134A");
  ASSERT_NE(F, nullptr);
  EXPECT_DOUBLE_EQ(F->TCrit(), 374.212);
  EXPECT_EQ(Cache.Find("r134A"), F);
  EXPECT_EQ(Cache.Find("R999"), nullptr);
  EXPECT_EQ(Cache.Find("../R134a"), nullptr);
  EXPECT_EQ(Cache.Find(""), nullptr);
}

// A malformed cond_crit line refuses the fluid, the message naming the file it is in once, whether the
// line belongs to a fluid's own conductivity correlation (R134a), to a corresponding-states one (R32
// on R290) or to a blend's component.
TEST_F(StandinFluidFiles, ABadCriticalEnhancementLineNamesItsFileOnce)
{
  std::filesystem::copy_file(Fluids + "R290.ref", Folder / "R290.ref");
  const auto WithCondCrit = [&](const std::string& Source, const std::string& Line) {
    std::ifstream In(Folder / (Source + ".ref"));
    std::string Text, Each;
    while (std::getline(In, Each))
      Text += (Each.rfind("cond_crit", 0) == 0 ? Line : Each) + "\n";
    return Text;
  };
  struct TCase
  {
    const char* Source;
    const char* Line;
    const char* Blend;  // a blend of the changed file with R32, or none
    const char* Says;
  };
  const TCase Cases[] = {
    {"R134a", "cond_crit\t1892020000.0\t1.94e-10\t0.0496", nullptr, "cond_crit expects 10 values"},
    {"R134a", "cond_crit\t0\t1.94e-10\t0.0496\t1.03\t0.63\t1.239\t0\t374.18\t4059280\t508", nullptr,
     "cond_crit: the parameters must be positive"},
    {"R32", "cond_crit\t2000000000.0\t1.94e-10", nullptr, "cond_crit expects 10 values"},
    {"R134a", "cond_crit\t1892020000.0\t1.94e-10\t0.0496", "Blend", "cond_crit expects 10 values"},
  };
  for (const TCase& Case : Cases) {
    Write("Faulty.ref", WithCondCrit(Case.Source, Case.Line));
    Write("Blend.ref", "component Faulty 50\ncomponent R32 50\n");
    const std::string Name = Case.Blend != nullptr ? Case.Blend : "Faulty";
    try {
      TStandinFluid Fluid(ReadStandinFluidFile(Dir(), Name));
      ADD_FAILURE() << Case.Source << " " << Case.Line << ": loaded";
    } catch (const std::runtime_error& E) {
      const std::string Message = E.what();
      EXPECT_NE(Message.find(Case.Says), std::string::npos) << Message;
      std::size_t Times = 0;
      for (std::size_t At = Message.find(Name); At != std::string::npos; At = Message.find(Name, At + 1))
        ++Times;
      EXPECT_EQ(Times, 1u) << Message;
    }
  }
}

// A blend's file names its components: those names are held to the folder as callers' names are, so a
// file cannot make the library read a fluid file from elsewhere.
TEST_F(StandinFluidFiles, BlendComponentsOutsideTheFolderAreRefused)
{
  std::filesystem::create_directories(Folder / "inner");
  std::filesystem::copy_file(Fluids + "R32.ref", Folder / "inner" / "R32.ref");
  std::ofstream(Folder / "inner" / "Escape.ref") << "component ../R134a 50\ncomponent R32 50\n";
  std::ofstream(Folder / "inner" / "Rooted.ref") << "component " << Dir() << "R134a 50\ncomponent R32 50\n";
  const std::string Inner = Dir() + "inner/";
  EXPECT_THROW(ReadStandinFluidFile(Inner, "Escape"), std::runtime_error);
  EXPECT_THROW(ReadStandinFluidFile(Inner, "Rooted"), std::runtime_error);
  TStandinFluidCache Cache;
  Cache.SetFolder(Inner);
  EXPECT_EQ(Cache.Find("Escape"), nullptr);
  EXPECT_NE(Cache.Find("R32"), nullptr);
  for (const char* Name : {"", ".", "..", "a/b", "/R134a"})
    EXPECT_FALSE(IsPlainFluidName(Name)) << Name;
  EXPECT_TRUE(IsPlainFluidName("R1234ze(E)"));
}

}  // namespace

}  // namespace trellisor
