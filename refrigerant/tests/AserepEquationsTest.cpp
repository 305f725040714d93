#include "foundation/components/CommonTypes.h"
#include "refrigerant/AserepEquations.h"

#include "foundation/system/Folders.h"
#include "platform/tests/TempFolder.h"
#include "refrigerant/standin/tests/SaturationChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace trellisor {

namespace {

bool Valid(double Value) { return IsValueSet(Value); }
double Rel(double A, double B) { return std::fabs(A / B - 1); }

using TCheck = TSaturationCheck;

const char* const CatalogueFluids[] = {"R22",   "R32",   "R134a", "R290", "R404A", "R407C",   "R410A",
                                       "R448A", "R449A", "R507A", "R717", "R744",  "R1234yf", "R1234ze(E)"};

// A fluid folder of its own in the temporary folder, removed again.
class TFluidFolder : public TTempFolder
{
public:
  std::string Dir() const { return Path().string() + "/"; }
  void Write(const std::string& Name, const std::string& Text) const { std::ofstream(Path() / Name) << Text; }
  void CopyFluid(const std::string& Name, const std::string& As) const
  {
    std::filesystem::copy_file(std::string(ASEREP_STANDIN_FLUIDS) + Name + ".ref", Path() / As);
  }
};

// --- loading ----------------------------------------------------------------------------------

TEST(AserepBinding, LoadsFromTheProgramFolderByDefault)
{
  TAserepEquations E;
  ASSERT_TRUE(E.Loaded());
  EXPECT_EQ(E.DllFileName(), GetAppDir() + "libASEREP32.so");
  EXPECT_TRUE(E.ASEREPVersion4OrLater());
  EXPECT_TRUE(E.ASEREPVersion5OrLater());
  E.SetRNumber("R134a");
  EXPECT_TRUE(E.ValidRNumber());
}

TEST(AserepBinding, LibPathWithOrWithoutDelimiterGivesTheSameFiles)
{
  std::string Folder = ASEREP_STANDIN_DIR;
  TAserepEquations A(TAserepSettings{ExcludeTrailingPathDelimiter(Folder)});
  TAserepEquations B(TAserepSettings{Folder});
  ASSERT_TRUE(A.Loaded());
  ASSERT_TRUE(B.Loaded());
  EXPECT_EQ(A.DllFileName(), Folder + "libASEREP32.so");
  EXPECT_EQ(A.DllFileName(), B.DllFileName());
  std::string ListA, ListB;
  A.GetRefrigerantList(ListA);
  B.GetRefrigerantList(ListB);
  EXPECT_EQ(ListA, ListB);
  EXPECT_NE(ListA.find("R134a"), std::string::npos);
}

TEST(AserepBinding, VersionSetsOfTheVariants)
{
  struct TCase
  {
    std::string Folder;
    bool Loaded, V4, V5, HasInfo;
  };
  const std::string V = ASEREP_VARIANTS_DIR;
  for (const TCase& C :
       {TCase{ASEREP_STANDIN_DIR, true, true, true, true}, TCase{ASEREP_STANDIN_ILK_DIR, true, false, false, false},
        // Without "Tmin" nothing else of the version 4 set is looked up.
        TCase{V + "no-tmin/", true, true, true, false}, TCase{V + "no-vmax/", true, true, true, true},
        TCase{V + "no-refversion/", false, false, false, false}, TCase{"/nonexistent/", false, false, false, false}}) {
    TAserepEquations E(C.Folder);
    EXPECT_EQ(E.Loaded(), C.Loaded) << C.Folder;
    EXPECT_EQ(E.ASEREPVersion4OrLater(), C.V4) << C.Folder;
    EXPECT_EQ(E.ASEREPVersion5OrLater(), C.V5) << C.Folder;
    EXPECT_EQ(!E.LibraryInfo().empty(), C.HasInfo) << C.Folder;
  }
}

TEST(AserepBinding, IncompleteVersion4SetRoutesThroughIlk)
{
  // "Tmin" missing: the version 4 set is absent, so R744 goes to the built-in equations.
  TAserepEquations E(std::string(ASEREP_VARIANTS_DIR) + "no-tmin/");
  ASSERT_TRUE(E.Loaded());
  E.SetRNumber("R744");
  EXPECT_DOUBLE_EQ(E.PCK(), 7383400);
  EXPECT_DOUBLE_EQ(E.TriplePoint(), 216.58);
  // "vmax" missing: the same, although the library still answers its texts.
  TAserepEquations F(std::string(ASEREP_VARIANTS_DIR) + "no-vmax/");
  ASSERT_TRUE(F.Loaded());
  F.SetRNumber("R134a");
  EXPECT_EQ(F.FluidFileDescription(), "1,1,1,2-tetrafluoroethane");
  EXPECT_DOUBLE_EQ(F.TMax(), 773.15);  // the ILK route's own limits
}

TEST(AserepBinding, LoadingAgainReleasesTheFirstLibrary)
{
  TAserepEquations E(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(E.Loaded());
  EXPECT_TRUE(E.LoadEquations(ASEREP_STANDIN_ILK_DIR));
  EXPECT_FALSE(E.ASEREPVersion4OrLater());
  EXPECT_FALSE(E.LoadEquations("/nonexistent/"));
  EXPECT_FALSE(E.Loaded());
  E.SetRNumber("R134a");
  EXPECT_FALSE(E.ValidRNumber());
}

TEST(AserepBinding, FluidListIsReadOncePerFolder)
{
  // Every wrapper made during a catalogue load asks for the list: the folder is walked once.
  TFluidFolder Folder;
  Folder.CopyFluid("R134a", "R134a.ref");
  const std::string Library = std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so";
  TAserepEquations E;
  ASSERT_TRUE(E.LoadEquations(Library, Folder.Dir()));
  std::string List;
  E.GetRefrigerantList(List);
  EXPECT_EQ("R134a", List);
  Folder.CopyFluid("R32", "R32.ref");
  E.GetRefrigerantList(List);
  EXPECT_EQ("R134a", List);
  // Loading again reads the folder anew.
  ASSERT_TRUE(E.LoadEquations(Library, Folder.Dir()));
  E.GetRefrigerantList(List);
  EXPECT_EQ("R134a,R32", List);
}

TEST(AserepBinding, OverlongFluidFolderIsRefused)
{
  TAserepEquations E(ASEREP_STANDIN_DIR);
  EXPECT_FALSE(E.LoadEquations(std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so", "/" + std::string(300, 'f')));
  EXPECT_FALSE(E.Loaded());
  EXPECT_TRUE(E.LoadEquations(std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so", std::string(ASEREP_STANDIN_FLUIDS)));
}

// --- properties through both variants ---------------------------------------------------------

class AserepVariant : public ::testing::TestWithParam<const char*>
{
protected:
  void SetUp() override { ASSERT_TRUE(E.Loaded()) << "stand-in library not loaded from " << GetParam(); }
  TAserepEquations E{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(FullAndIlk, AserepVariant, ::testing::Values(ASEREP_STANDIN_DIR, ASEREP_STANDIN_ILK_DIR),
                         [](const ::testing::TestParamInfo<const char*>& Info) {
                           return std::string(Info.param) == ASEREP_STANDIN_DIR ? "Full" : "IlkOnly";
                         });

// On the ILK-only variant "R744" comes from the built-in equations.
TEST_P(AserepVariant, SaturationPressuresOfTheReferenceTables)
{
  for (const TSaturationTable& Table : SaturationTables) {
    for (const TCheck& C : ReadSaturationChecks(SHARED_REFERENCE_DIR, Table.File)) {
      E.SetRNumber(C.Name);
      ASSERT_TRUE(E.ValidRNumber()) << C.Name;
      const double Tol = SaturationPressureTolerance(C.Name);
      EXPECT_LT(Rel(E.PBubT(C.T), C.PBubble), Tol) << C.Name << " " << Table.File;
      EXPECT_LT(Rel(E.PDewT(C.T), C.PDew), Tol) << C.Name << " " << Table.File;
    }
  }
}

TEST_P(AserepVariant, IIRReferenceStateForEachFluid)
{
  for (const char* Name : CatalogueFluids) {
    E.SetRNumber(Name);
    // The built-in CO2 equations reach their reference state through an iteration.
    EXPECT_NEAR(E.HBubT(273.15), 200000, 0.05) << Name;
    EXPECT_NEAR(E.SBubT(273.15), 1000, 1e-4) << Name;
  }
}

TEST_P(AserepVariant, BlendsShowGlide)
{
  for (const char* Name : {"R407C", "R448A", "R449A"}) {
    E.SetRNumber(Name);
    const double P = 400000;
    EXPECT_GT(E.TDewP(P) - E.TBubP(P), 3) << Name;
    EXPECT_GT(E.PBubT(263.15), E.PDewT(263.15) * 1.1) << Name;
    EXPECT_GT(E.TMiddleP(P), E.TBubP(P)) << Name;
  }
}

TEST_P(AserepVariant, StateFunctionsRoundTrip)
{
  for (const char* Name : {"R134a", "R407C", "R290", "R717"}) {
    E.SetRNumber(Name);
    const double P = 300000, T = E.TDewP(P) + 20;
    const double H = E.HTP(T, P), S = E.STP(T, P), V = E.VTP(T, P);
    ASSERT_TRUE(Valid(H) && Valid(S) && Valid(V)) << Name;
    EXPECT_NEAR(E.TPH(P, H), T, 1e-3) << Name;
    EXPECT_NEAR(E.TPS(P, S), T, 1e-3) << Name;
    EXPECT_NEAR(E.TPV(P, V), T, 1e-3) << Name;
    EXPECT_NEAR(E.PTV(T, V), P, 1e-3 * P) << Name;
    EXPECT_NEAR(E.HTV(T, V), H, 1e-3) << Name;
    double T2, V2;
    E.TVHP(H, P, T2, V2);
    EXPECT_NEAR(T2, T, 1e-3) << Name;
    EXPECT_NEAR(V2, V, 1e-6 * V) << Name;
    E.TVSP(S, P, T2, V2);
    EXPECT_NEAR(T2, T, 1e-3) << Name;
    const double Cp = E.CpGasTP(T, P), Cv = E.CvGasTP(T, P);
    EXPECT_GT(Cp, Cv) << Name;
    EXPECT_NEAR(E.SpecHeatRatioTP(T, P), Cp / Cv, 1e-9) << Name;
    EXPECT_GT(E.SpeedOfSoundTP(T, P), 100) << Name;
    EXPECT_GT(E.MuGasTP(T, P), 5e-6) << Name;
    EXPECT_GT(E.CondGasTP(T, P), 0.005) << Name;
    EXPECT_GT(E.MuLiqT(263.15), E.MuDewT(263.15)) << Name;
    EXPECT_GT(E.SigmaLiqT(263.15), 0.001) << Name;
    EXPECT_FALSE(E.Err()) << Name;
  }
}

TEST_P(AserepVariant, TwoPhaseStatesByQuality)
{
  for (const char* Name : {"R134a", "R407C"}) {
    E.SetRNumber(Name);
    const double P = 400000;
    const double TB = E.TBubP(P), TD = E.TDewP(P);
    const double T = E.TPX(P, 0.5);
    EXPECT_GE(T, TB - 1e-6) << Name;
    EXPECT_LE(T, TD + 1e-6) << Name;
    const double H = E.HPX(P, 0.3);
    EXPECT_NEAR(E.XPH(P, H), 0.3, 1e-4) << Name;
    if (!E.HasGlide()) {
      EXPECT_NEAR(H, E.HBubP(P) + 0.3 * (E.HDewP(P) - E.HBubP(P)), 1e-3 * H) << Name;
    }
  }
}

TEST_P(AserepVariant, UnknownDesignationIsInvalidWithoutLibraryCalls)
{
  E.SetRNumber("R999");
  EXPECT_FALSE(E.ValidRNumber());
  for (double V : {E.PCK(), E.TCK(), E.VCK(), E.DCK(), E.MolarMass(), E.HBubT(273.15)})
    EXPECT_EQ(V, NoValue);
  EXPECT_FALSE(E.Err());
}

TEST_P(AserepVariant, TriplePointsFromLibraryOrTable)
{
  E.SetRNumber("R134a");
  EXPECT_DOUBLE_EQ(E.TriplePoint(), 169.85);
  E.SetRNumber("R404A");  // the library has none for the blend
  EXPECT_DOUBLE_EQ(E.TriplePoint(), 172.52);
  E.SetRNumber("R410A");
  EXPECT_DOUBLE_EQ(E.TriplePoint(), 136.34);
}

TEST_P(AserepVariant, CriticalDataAndMolarMass)
{
  E.SetRNumber("R32");
  EXPECT_DOUBLE_EQ(E.TCK(), 351.255);
  EXPECT_DOUBLE_EQ(E.PCK(), 5782645);
  EXPECT_NEAR(E.DCK(), 424, 1e-9);
  EXPECT_NEAR(E.MolarMass(), 52.024, 1e-9);
}

TEST_P(AserepVariant, SameDesignationInOtherCaseRaisesNoEvent)
{
  int Before = 0, After = 0;
  std::string Reported;
  auto OnBefore = [&](TRefrigerantEquations*, const std::string&) { ++Before; };
  auto OnAfter = [&](TRefrigerantEquations*, const std::string& R) {
    ++After;
    Reported = R;
  };
  E.SetRNumber("r134a", OnBefore, OnAfter);
  EXPECT_TRUE(E.ValidRNumber());  // the library finds its fluid whatever the letter case
  E.SetRNumber("R134A", OnBefore, OnAfter);
  EXPECT_EQ(Before, 1);
  EXPECT_EQ(After, 1);
  EXPECT_EQ(Reported, "r134a");
}

TEST_P(AserepVariant, OverlongDesignationIsRefused)
{
  E.SetRNumber("R134a");
  E.SetRNumber(std::string(300, 'R'));
  EXPECT_FALSE(E.ValidRNumber());
  EXPECT_EQ(E.HBubT(273.15), NoValue);
}

TEST_P(AserepVariant, ReferenceTextIsTheRevisionBeforeItsDash)
{
  const std::string Ref = E.ReferenceStr();
  EXPECT_EQ(Ref.rfind("Trellisor stand-in ", 0), 0u) << Ref;
  EXPECT_EQ(Ref.find(" - "), std::string::npos);
  EXPECT_EQ(Ref, E.ASEREPVersion4OrLater() ? "Trellisor stand-in 5.1.0" : "Trellisor stand-in 2.4.1");
}

// --- the ILK route in particular -------------------------------------------------------------------

class AserepIlk : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(E.Loaded()); }
  TAserepEquations E{ASEREP_STANDIN_ILK_DIR};
};

TEST_F(AserepIlk, R744GoesToTheBuiltInEquations)
{
  E.SetRNumber("R744");
  EXPECT_DOUBLE_EQ(E.PCK(), 7383400);
  EXPECT_DOUBLE_EQ(E.MolarMass(), 44.01);
  EXPECT_DOUBLE_EQ(E.TriplePoint(), 216.58);
  EXPECT_DOUBLE_EQ(E.TMax(), 1100);
  EXPECT_DOUBLE_EQ(E.PMax(), 800000000);
  EXPECT_NEAR(E.TMin(), 216.58 + 5, 1e-9);
  EXPECT_NEAR(E.PDewT(273.15), 3.4857e6, 0.001e6);
}

TEST_F(AserepIlk, OneFailedCO2CallDoesNotPoisonTheNext)
{
  E.SetRNumber("R744");
  EXPECT_EQ(E.SpeedOfSoundLiqT(273.15), NoValue);
  EXPECT_TRUE(Valid(E.HBubT(273.15)));
  EXPECT_FALSE(E.Err());
  EXPECT_EQ(E.SpeedOfSoundLiqT(273.15), NoValue);
  EXPECT_TRUE(E.Err());
  EXPECT_FALSE(E.Err());
}

TEST_F(AserepIlk, LimitsOfTheIlkRoute)
{
  E.SetRNumber("R290");
  // Half the critical temperature is above the triple point + 5 K.
  EXPECT_NEAR(E.TMin(), 0.5 * 369.89, 1e-9);
  EXPECT_GT(E.PMin(), 0);
  EXPECT_DOUBLE_EQ(E.TMax(), 773.15);
  EXPECT_DOUBLE_EQ(E.PMax(), 5 * E.PCK());
  EXPECT_DOUBLE_EQ(E.TMin_dew(), E.TMin());
  EXPECT_NEAR(E.VMin(), E.VBubT(E.TMin()), 1e-12);
  EXPECT_GT(E.VMax(), 1);
}

TEST_F(AserepIlk, DewVolumeIsTheVapourJustAboveSaturation)
{
  E.SetRNumber("R134a");
  const double T = 263.15;
  EXPECT_DOUBLE_EQ(E.VDewT(T), E.VTP(T + 0.01, E.PDewT(T)));
  EXPECT_DOUBLE_EQ(E.VDewP(200000), E.VTP(E.TDewP(200000) + 0.01, 200000));
}

TEST_F(AserepIlk, R32TransportFromTheBuiltInCorrelations)
{
  E.SetRNumber("R32");
  double Mu;
  E.R32MuLiqT(Mu, 273.15);
  EXPECT_DOUBLE_EQ(E.MuLiqT(273.15), Mu);
  EXPECT_NEAR(E.MuLiqT(273.15), 1.50488e-4, 0.02 * 1.50488e-4);
  EXPECT_NEAR(E.HBubT(273.15), 200000, 1e-3);  // from the library
  double Mu2;
  E.R32MuGasTV(Mu2, 300, E.VTP(300, 500000));
  EXPECT_DOUBLE_EQ(E.MuGasTP(300, 500000), Mu2);
  EXPECT_FALSE(E.Err());
  EXPECT_FALSE(E.SupportsTwoPhaseDetails());
  EXPECT_FALSE(E.SupportsLiquid());
}

// The composite rows of the ILK route, each against the operations it is made of.
TEST_F(AserepIlk, CompositeRowsCallTheirParts)
{
  E.SetRNumber("R134a");
  const double T = 263.15, P = 200000, Tg = 300, Pg = 150000;
  const double PDew = E.PDewT(T), TDew = E.TDewP(P), VDew = E.VDewT(T);
  ASSERT_TRUE(Valid(PDew) && Valid(TDew) && Valid(VDew));
  EXPECT_DOUBLE_EQ(E.HDewT(T), E.HTP(T + 0.01, PDew));
  EXPECT_DOUBLE_EQ(E.SDewT(T), E.STP(T + 0.01, PDew));
  EXPECT_DOUBLE_EQ(E.HDewP(P), E.HTP(TDew + 0.01, P));
  EXPECT_DOUBLE_EQ(E.SDewP(P), E.STP(TDew + 0.01, P));
  EXPECT_DOUBLE_EQ(E.CpDewT(T), E.CpGasTV(T, VDew));
  EXPECT_DOUBLE_EQ(E.CvDewT(T), E.CvGasTV(T, VDew));
  EXPECT_DOUBLE_EQ(E.MuDewT(T), E.MuGasTV(T, VDew));
  EXPECT_DOUBLE_EQ(E.CondDewT(T), E.CondGasTV(T, VDew));
  EXPECT_DOUBLE_EQ(E.SpeedOfSoundDewT(T), E.SpeedOfSoundTP(T, PDew));
  EXPECT_DOUBLE_EQ(E.PvckT(Tg), E.PTV(Tg, E.VCK()));
  EXPECT_DOUBLE_EQ(E.HvckT(Tg), E.HTV(Tg, E.VCK()));
  EXPECT_DOUBLE_EQ(E.SvckT(Tg), E.STV(Tg, E.VCK()));
  const double Tvck = E.TvckP(5e6);
  EXPECT_DOUBLE_EQ(Tvck, E.TPV(5e6, E.VCK()));
  EXPECT_DOUBLE_EQ(E.HvckP(5e6), E.HTV(Tvck, E.VCK()));
  EXPECT_DOUBLE_EQ(E.VBubP(P), E.VBubT(E.TBubP(P)));
  EXPECT_DOUBLE_EQ(E.HBubP(P), E.HBubT(E.TBubP(P)));
  EXPECT_DOUBLE_EQ(E.SBubP(P), E.SBubT(E.TBubP(P)));
  const double S = E.STP(Tg, Pg), H = E.HTP(Tg, Pg);
  double Ts, Vs, Th, Vh;
  E.TVSP(S, Pg, Ts, Vs);
  EXPECT_DOUBLE_EQ(Ts, E.TPS(Pg, S));
  EXPECT_DOUBLE_EQ(Vs, E.VTP(Ts, Pg));
  E.TVHP(H, Pg, Th, Vh);
  EXPECT_DOUBLE_EQ(Th, E.TPH(Pg, H));
  EXPECT_DOUBLE_EQ(Vh, E.VTP(Th, Pg));
  EXPECT_NEAR(Th, Tg, 1e-3);
  EXPECT_DOUBLE_EQ(E.SpecHeatRatioTP(Tg, Pg), E.CpGasTP(Tg, Pg) / E.CvGasTP(Tg, Pg));
  EXPECT_FALSE(E.Err());
  // No ILK counterpart: the no-value marker with the error flag.
  EXPECT_EQ(E.SpeedOfSoundLiqT(T), NoValue);
  EXPECT_TRUE(E.Err());
}

TEST_F(AserepIlk, LiquidOperationsAnswerWithTheSaturatedLiquid)
{
  E.SetRNumber("R134a");
  EXPECT_DOUBLE_EQ(E.HTVLiq(263.15, 0.0007), E.HBubT(263.15));
  EXPECT_DOUBLE_EQ(E.VTPLiq(263.15, 2e6), E.VBubT(263.15));
  EXPECT_EQ(E.CvLiqT(263.15), NoValue);
  EXPECT_TRUE(E.Err());
}

TEST_F(AserepIlk, WaterStartsFiveKelvinAboveItsTriplePoint)
{
  E.SetRNumber("R718");  // although half its critical temperature (323.5 K) is higher
  EXPECT_NEAR(E.TMin(), 273.16 + 5, 1e-9);
}

// Every row of the built-in triple-point table, reached the way the fluid switch reaches it: the
// library knows the designation but has no triple point for it (each file here is a blend).
TEST(AserepTriplePoints, TableAnswersWhereTheLibraryHasNone)
{
  struct TRow
  {
    const char* Name;
    double T;
  };
  const TRow Rows[] = {{"R11", 162.68},
                       {"R113", 236.93},
                       {"R114", 180.63},
                       {"R1150", 103.986},
                       {"R12", 116.099},
                       {"R123", 166},
                       {"R1233zdE", 195.15},
                       {"R1234yf", 220},
                       {"R1234zeE", 168.62},
                       {"R1234ze", 168.62},
                       {"R1270", 87.953},
                       {"R13", 92},
                       {"R134a", 169.85},
                       {"R13b1", 105.37},
                       {"R14", 89.54},
                       {"R152a", 154.56},
                       {"R22", 115.73},
                       {"R227ea", 146.35},
                       {"R23", 118.02},
                       {"R236fa", 179.6},
                       {"R245fa", 170},
                       {"R290", 85.525},
                       {"R404A", 172.52},
                       {"R407A", 136.34},
                       {"R407B", 136.34},
                       {"R407C", 136.34},
                       {"R407F", 200},
                       {"R410A", 136.34},
                       {"R417A", 172.52},
                       {"R422A", 172.52},
                       {"R422D", 172.52},
                       {"R427A", 136.34},
                       {"R448A", 203.15},
                       {"R449A", 203.15},
                       {"R449B", 203.15},
                       {"R450A", 203.15},
                       {"R452A", 203.15},
                       {"R452B", 203.15},
                       {"R452C", 203.15},
                       {"R457A", 203.15},
                       {"R502", 115.73},
                       {"R503", 118.02},
                       {"R507", 172.52},
                       {"R507A", 172.52},
                       {"R513A", 203.15},
                       {"R600", 134.895},
                       {"R600a", 113.73},
                       {"R717", 195.495},
                       {"R718", 273.16},
                       {"R723", 183.15},
                       {"R744", 216.592},
                       {"RE170", 131.65},
                       // The designation is compared without regard to letter case.
                       {"r134A", 169.85},
                       {"r1234ZE", 168.62},
                       {"R1234ZEE", 168.62}};
  TFluidFolder Folder;
  Folder.CopyFluid("R125", "R125.ref");
  Folder.CopyFluid("R143a", "R143a.ref");
  for (const TRow& Row : Rows)
    Folder.Write(std::string(Row.Name) + ".ref", "component\tR125\t50\ncomponent\tR143a\t50\n");
  Folder.Write("R999.ref", "component\tR125\t50\ncomponent\tR143a\t50\n");
  // One library answers a failed call with a negative value, the other leaves the field alone.
  for (const std::string& Dir : {std::string(ASEREP_STANDIN_DIR), std::string(ASEREP_VARIANTS_DIR) + "quiet-tfreez/"}) {
    TAserepEquations E;
    ASSERT_TRUE(E.LoadEquations(Dir + "libASEREP32.so", Folder.Dir())) << Dir;
    for (const TRow& Row : Rows) {
      E.SetRNumber(Row.Name);
      ASSERT_TRUE(E.ValidRNumber()) << Row.Name;
      EXPECT_DOUBLE_EQ(E.TriplePoint(), Row.T) << Row.Name << " " << Dir;
    }
    // A designation in no row: no triple point, never the previous fluid's.
    E.SetRNumber("R999");
    ASSERT_TRUE(E.ValidRNumber());
    EXPECT_FALSE(E.TriplePoint() > 0) << Dir;
    // R125 itself: the library's own value.
    E.SetRNumber("R125");
    EXPECT_DOUBLE_EQ(E.TriplePoint(), 172.52) << Dir;
  }
}

// --- the version 4 and 5 routes -------------------------------------------------------------------

class AserepFull : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(E.Loaded()); }
  TAserepEquations E{ASEREP_STANDIN_DIR};
};

TEST_F(AserepFull, LimitsAndTextsComeFromTheLibrary)
{
  E.SetRNumber("R134a");
  EXPECT_DOUBLE_EQ(E.TMin(), 169.85);
  EXPECT_DOUBLE_EQ(E.TMin_dew(), 169.85);
  EXPECT_GT(E.PMax(), E.PCK());
  EXPECT_TRUE(E.SupportsTwoPhaseDetails());
  EXPECT_TRUE(E.SupportsLiquid());
  EXPECT_EQ(E.FluidFileFluidName(), "R134a");
  EXPECT_EQ(E.FluidEquationType(phLiquid, ptH), fetChebyshevEOS);
  EXPECT_FALSE(E.LibraryVersion().empty());
}

TEST_F(AserepFull, CompressedLiquidGoesToTheLiquidEntryPoints)
{
  E.SetRNumber("R134a");
  const double T = 263.15, P = 3e6;
  const double V = E.VTP(T, P);
  EXPECT_LT(V, E.VBubT(T));
  EXPECT_NEAR(E.VTPLiq(T, P), V, 1e-12);
  EXPECT_NEAR(E.PTV(T, V), P, 1e-3 * P);
  const double H = E.HTP(T, P);
  EXPECT_NEAR(E.TPH(P, H), T, 1e-3);
  EXPECT_NEAR(E.TPS(P, E.STP(T, P)), T, 1e-3);
  EXPECT_GT(E.SpeedOfSoundTP(T, P), 300);
}

// The version 4 rows made of two calls: v from "v_V_Tp" (or the liquid volume), then the property at
// (T, v); the dew rows by pressure through the dew temperature.
TEST_F(AserepFull, CompositeRowsCallTheirParts)
{
  E.SetRNumber("R134a");
  const double P = 200000;
  const double TDew = E.TDewP(P);
  ASSERT_TRUE(Valid(TDew));
  EXPECT_DOUBLE_EQ(E.VDewP(P), E.VDewT(TDew));
  EXPECT_DOUBLE_EQ(E.HDewP(P), E.HDewT(TDew));
  EXPECT_DOUBLE_EQ(E.SDewP(P), E.SDewT(TDew));
  {
    const double T = 300, Pg = 150000;  // gas
    const double V = E.VTP(T, Pg);
    ASSERT_GT(V, E.VCK());
    EXPECT_DOUBLE_EQ(E.HTP(T, Pg), E.HTV(T, V));
    EXPECT_DOUBLE_EQ(E.STP(T, Pg), E.STV(T, V));
    EXPECT_DOUBLE_EQ(E.CpGasTP(T, Pg), E.CpGasTV(T, V));
    EXPECT_DOUBLE_EQ(E.CvGasTP(T, Pg), E.CvGasTV(T, V));
    EXPECT_DOUBLE_EQ(E.MuGasTP(T, Pg), E.MuGasTV(T, V));
    EXPECT_DOUBLE_EQ(E.CondGasTP(T, Pg), E.CondGasTV(T, V));
    EXPECT_DOUBLE_EQ(E.IsentExpTP(T, Pg), E.IsentExpTV(T, V));
    EXPECT_DOUBLE_EQ(E.SpeedOfSoundTP(T, Pg), E.SpeedOfSoundTV(T, V));
  }
  {
    const double T = 263.15, Pl = 3e6;  // compressed liquid
    const double V = E.VTPLiq(T, Pl);
    ASSERT_LT(V, E.VCK());
    EXPECT_DOUBLE_EQ(E.HTP(T, Pl), E.HTVLiq(T, V));
    EXPECT_DOUBLE_EQ(E.STP(T, Pl), E.STVLiq(T, V));
    EXPECT_DOUBLE_EQ(E.CpGasTP(T, Pl), E.CpLiqTV(T, V));
    EXPECT_DOUBLE_EQ(E.MuGasTP(T, Pl), E.MuLiqTV(T, V));
    EXPECT_DOUBLE_EQ(E.CondGasTP(T, Pl), E.CondLiqTV(T, V));
    EXPECT_DOUBLE_EQ(E.CpGasTV(T, V), E.CpLiqTV(T, V));
  }
  // The two-phase family: "Tv_TP_px" first, then the property at its T and v.
  const double X = 0.3;
  const double T = E.TPX(P, X), V = E.VPX(P, X);
  ASSERT_TRUE(Valid(T) && Valid(V));
  EXPECT_DOUBLE_EQ(E.HPX(P, X), E.HTV_TP(T, V));
  EXPECT_DOUBLE_EQ(E.SPX(P, X), E.STV_TP(T, V));
  EXPECT_NEAR(E.XTV(T, V), X, 1e-6);
  EXPECT_NEAR(E.XPH(P, E.HPX(P, X)), X, 1e-6);
  EXPECT_NEAR(E.PTX(T, X), P, 1e-4 * P);
  EXPECT_FALSE(E.Err());
}

TEST_F(AserepFull, DbFormsIgnoreTheGivenSaturationValues)
{
  E.SetRNumber("R407C");
  EXPECT_DOUBLE_EQ(E.TPXDB(400000, 0.4, 1, 2), E.TPX(400000, 0.4));
  EXPECT_DOUBLE_EQ(E.HPXDB(400000, 0.4, 1, 2), E.HPX(400000, 0.4));
}

TEST(AserepCO2, SameThroughTheBuiltInAndTheLibraryRoutes)
{
  TAserepEquations Builtin(ASEREP_STANDIN_ILK_DIR), Library(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Builtin.Loaded() && Library.Loaded());
  Builtin.SetRNumber("R744");
  Library.SetRNumber("R744");
  // Two different equations of state: they agree to within their accuracy away from the critical point.
  for (double T : {223.15, 233.15, 253.15, 273.15, 283.15}) {
    EXPECT_LT(Rel(Library.PDewT(T), Builtin.PDewT(T)), 0.01) << T;
    EXPECT_LT(Rel(Library.HDewT(T) - Library.HBubT(T), Builtin.HDewT(T) - Builtin.HBubT(T)), 0.02) << T;
    EXPECT_NEAR(Library.HBubT(T), Builtin.HBubT(T), 4000) << T;
    EXPECT_LT(Rel(Library.VDewT(T), Builtin.VDewT(T)), 0.02) << T;
    EXPECT_LT(Rel(Library.VBubT(T), Builtin.VBubT(T)), 0.10) << T;
  }
  EXPECT_NEAR(Library.TCK(), Builtin.TCK(), 0.1);
  EXPECT_LT(Rel(Library.PCK(), Builtin.PCK()), 0.001);
  EXPECT_NEAR(Library.MolarMass(), Builtin.MolarMass(), 0.01);
  EXPECT_LT(Rel(Library.CpGasTP(300, 1e6), Builtin.CpGasTP(300, 1e6)), 0.03);
}

// --- every route of the backend --------------------------------------------------------------------

struct TRoute
{
  const char* Name;
  const char* Dir;
};

// Without a library "R744" has the built-in equations alone; the ILK-only stand-in also computes it
// with them; the full stand-in computes it through its version 4 and 5 entry points.
void PrintTo(const TRoute& Route, std::ostream* Out) { *Out << Route.Name; }

const TRoute Routes[] = {
  {"NoLibrary", "/nonexistent/"}, {"IlkOnly", ASEREP_STANDIN_ILK_DIR}, {"Full", ASEREP_STANDIN_DIR}};

class AserepRoute : public ::testing::TestWithParam<TRoute>
{
protected:
  TAserepEquations E{GetParam().Dir};
  bool Library() const { return E.Loaded(); }
};

INSTANTIATE_TEST_SUITE_P(Routes, AserepRoute, ::testing::ValuesIn(Routes),
                         [](const ::testing::TestParamInfo<TRoute>& Info) { return std::string(Info.param.Name); });

// Reference data for liquid CO2 at 250 K and 5 MPa: about 1.53e-4 Pa s and 0.145 W/(m K). The vapour fit
// answered 1.74 W/(m K) there. The built-in routes take the saturated liquid at the state's temperature;
// the stand-in's liquid correlations are coarser than the built-in fits.
TEST_P(AserepRoute, CompressedLiquidCO2TakesTheLiquidTransport)
{
  E.SetRNumber("R744");
  const double T = 250, P = 5e6;
  const double Tolerance = E.ASEREPVersion4OrLater() ? 0.25 : 0.08;
  EXPECT_NEAR(E.CondGasTP(T, P), 0.145, Tolerance * 0.145);
  EXPECT_NEAR(E.MuGasTP(T, P), 1.53e-4, 0.1 * 1.53e-4);
  const double V = E.VTP(T, P, 0);
  ASSERT_LT(V, E.VCK());
  EXPECT_NEAR(E.CondGasTV(T, V), 0.145, Tolerance * 0.145);
  EXPECT_NEAR(E.MuGasTV(T, V), 1.53e-4, 0.1 * 1.53e-4);
  if (!E.ASEREPVersion4OrLater()) {
    EXPECT_EQ(E.CondGasTP(T, P), E.CondLiqT(T));
    EXPECT_EQ(E.MuGasTV(T, V), E.MuLiqT(T));
  }
  // The vapour side of the same isotherm still takes the vapour fit.
  EXPECT_NEAR(E.CondGasTP(T, 1e6), 0.0133, 0.1 * 0.0133);
}

// A (P, h) or (P, s) inside the two-phase region answers the temperature of the mixture at its quality;
// a single-phase search there found a metastable root or nothing. R744 at 6 bar and h = 242.869 kJ/kg
// (quality 0.45 by the reference equation of state) is at 220.03 K.
TEST_P(AserepRoute, TwoPhaseStatesAnswerTheirSaturationTemperature)
{
  std::vector<const char*> Fluids = {"R744"};
  if (Library())
    Fluids.insert(Fluids.end(), {"R134a", "R407C"});
  for (const char* Name : Fluids) {
    E.SetRNumber(Name);
    ASSERT_TRUE(E.ValidRNumber()) << Name;
    int States = 0;
    for (double Share : {0.05, 0.3, 0.6, 0.85}) {
      const double P = Share * E.PCK();
      for (double X : {0.05, 0.5, 0.95}) {
        const double H = E.HPX(P, X), S = E.SPX(P, X);
        if (!Valid(H) || !Valid(S))
          continue;
        ++States;
        const double T = E.TPX(P, X);
        EXPECT_NEAR(E.TPH(P, H), T, 0.01) << Name << " " << P << " " << X;
        EXPECT_NEAR(E.TPS(P, S), T, 0.01) << Name << " " << P << " " << X;
        double T2, V2;
        E.TVHP(H, P, T2, V2);
        EXPECT_NEAR(T2, T, 0.01) << Name << " " << P << " " << X;
        EXPECT_NEAR(V2, E.VPX(P, X), 1e-3 * V2) << Name << " " << P << " " << X;
        E.TVSP(S, P, T2, V2);
        EXPECT_NEAR(T2, T, 0.01) << Name << " " << P << " " << X;
      }
    }
    EXPECT_EQ(States, 12) << Name;
  }
  E.SetRNumber("R744");
  EXPECT_NEAR(E.TPH(6e5, 242869), 220.03, 0.1);
}

// The built-in R32 vapour correlations have no liquid side either.
TEST(AserepR32, CompressedLiquidTakesTheLiquidCorrelations)
{
  TAserepEquations E(ASEREP_STANDIN_ILK_DIR);
  ASSERT_TRUE(E.Loaded());
  E.SetRNumber("R32");
  const double T = 250, P = 1e6;
  EXPECT_EQ(E.MuGasTP(T, P), E.MuLiqT(T));
  EXPECT_EQ(E.CondGasTP(T, P), E.CondLiqT(T));
  const double V = 0.98 * E.VBubT(T);
  EXPECT_EQ(E.MuGasTV(T, V), E.MuLiqT(T));
  EXPECT_EQ(E.CondGasTV(T, V), E.CondLiqT(T));
}

// --- damaged libraries -----------------------------------------------------------------------------

TEST(AserepDamaged, MissingEntryPointsOfPresentSetsAreNeverCalled)
{
  TAserepEquations E(std::string(ASEREP_VARIANTS_DIR) + "gaps/");
  ASSERT_TRUE(E.Loaded());
  ASSERT_TRUE(E.ASEREPVersion5OrLater());
  E.SetRNumber("R134a");
  ASSERT_TRUE(E.ValidRNumber());
  EXPECT_EQ(E.HBubT(263.15), NoValue);  // "h_B_T" missing
  EXPECT_TRUE(E.Err());
  EXPECT_EQ(E.TPX(400000, 0.5), NoValue);  // "Tv_TP_px" missing
  EXPECT_TRUE(Valid(E.PDewT(263.15)));
  EXPECT_TRUE(Valid(E.VTP(300, 1e7)));  // above the critical pressure, without "T_C_p"
}

TEST(AserepDamaged, ValuesTheLibraryCannotGiveAreUnknownNotThePreviousFluids)
{
  TAserepEquations E(std::string(ASEREP_VARIANTS_DIR) + "no-tmin-dew/");
  ASSERT_TRUE(E.Loaded());
  ASSERT_TRUE(E.ASEREPVersion4OrLater());
  E.SetRNumber("R134a");
  ASSERT_TRUE(E.ValidRNumber());
  EXPECT_EQ(E.TMin_dew(), NoValue);  // "Tmin_dew" missing
  EXPECT_EQ(E.TCK(), NoValue);       // "T_crit" missing
  EXPECT_DOUBLE_EQ(E.TMin(), 169.85);
  EXPECT_GT(E.PCK(), 4e6);
  E.SetRNumber("R32");
  EXPECT_EQ(E.TMin_dew(), NoValue);
  EXPECT_EQ(E.TCK(), NoValue);
}

TEST(AserepDamaged, NullRevisionTextIsNotRead)
{
  TAserepEquations E(std::string(ASEREP_VARIANTS_DIR) + "null-revision/");
  ASSERT_TRUE(E.Loaded());
  std::string Rev = "x";
  E.GetRevision(Rev);
  EXPECT_EQ(Rev, "");
  EXPECT_EQ(E.ReferenceStr(), "");
}

TEST(AserepDamaged, OldReleaseIsNamedByItsVersion)
{
  TAserepEquations E(std::string(ASEREP_VARIANTS_DIR) + "release-350/");
  ASSERT_TRUE(E.Loaded());
  EXPECT_EQ(E.ReferenceStr(), "Aserep, Version 3.5.0");
}

TEST(AserepDamaged, EquationTypeOutsideTheKnownKindsIsUnknown)
{
  TFluidFolder Folder;
  Folder.CopyFluid("R134a", "R134a.ref");
  std::ofstream(Folder.Dir() + "R134a.ref", std::ios::app) << "equation_type_2\t7\n";
  TAserepEquations E;
  ASSERT_TRUE(E.LoadEquations(std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so", Folder.Dir()));
  E.SetRNumber("R134a");
  EXPECT_EQ(E.FluidEquationType(phTwophase, ptH), fetUnknown);
  EXPECT_FALSE(E.SupportsTwoPhaseDetails());
  EXPECT_TRUE(E.SupportsLiquid());
}

// --- without a library -------------------------------------------------------------------------

TEST(AserepMissing, OnlyR744IsComputedWithoutALibrary)
{
  TAserepEquations E("/nonexistent/");
  ASSERT_FALSE(E.Loaded());
  std::vector<std::string> Events;
  auto Record = [&](TRefrigerantEquations*, const std::string& R) { Events.push_back(R); };
  E.SetRNumber("R134a", Record, Record);
  EXPECT_FALSE(E.ValidRNumber());
  EXPECT_EQ(E.RNumber(), "R134a");
  EXPECT_EQ(E.HBubT(273.15), NoValue);
  E.SetRNumber("R744", Record, Record);
  EXPECT_TRUE(E.ValidRNumber());
  EXPECT_DOUBLE_EQ(E.PCK(), 7383400);
  EXPECT_NEAR(E.PDewT(273.15), 3.4857e6, 0.001e6);
  EXPECT_EQ(Events, (std::vector<std::string>{"", "R134a", "R134a", "R744"}));
  EXPECT_EQ(E.ReferenceStr(), "Error calling ILK_Revision");
  std::string List = "x";
  E.GetRefrigerantList(List);
  EXPECT_EQ(List, "");
}

TEST(AserepMissing, WithoutTheFallbackNothingIsComputed)
{
  TAserepEquations E(TAserepSettings{"/nonexistent/", false});
  E.SetRNumber("R744");
  EXPECT_FALSE(E.ValidRNumber());
  EXPECT_EQ(E.PDewT(273.15), NoValue);
}

// Objects made with different settings keep them side by side: each loads again from its own folder
// and falls back to the built-in CO2 by its own switch.
TEST(AserepMissing, SettingsAreEachObjectsOwn)
{
  TAserepEquations Full(TAserepSettings{ASEREP_STANDIN_DIR}), Ilk(TAserepSettings{ASEREP_STANDIN_ILK_DIR});
  for (const char* Round : {"as made", "loaded again"}) {
    SCOPED_TRACE(Round);
    EXPECT_EQ(Full.DllFileName(), std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so");
    EXPECT_EQ(Ilk.DllFileName(), std::string(ASEREP_STANDIN_ILK_DIR) + "libASEREP32.so");
    EXPECT_TRUE(Full.ASEREPVersion4OrLater());
    EXPECT_FALSE(Ilk.ASEREPVersion4OrLater());
    EXPECT_TRUE(Ilk.LoadEquations());
    EXPECT_TRUE(Full.LoadEquations());
  }
  TAserepEquations Lenient(TAserepSettings{"/nonexistent/"}), Strict(TAserepSettings{"/nonexistent/", false});
  Lenient.SetRNumber("R744");
  Strict.SetRNumber("R744");
  EXPECT_TRUE(Lenient.ValidRNumber());
  EXPECT_FALSE(Strict.ValidRNumber());
  EXPECT_NEAR(Lenient.PDewT(273.15), 3.4857e6, 0.001e6);
  EXPECT_EQ(Strict.PDewT(273.15), NoValue);
}

// --- fluid list -------------------------------------------------------------------------------------

TEST(AserepFluidList, DesignationsFromFileNames)
{
  TFluidFolder Folder;
  for (const char* Name : {"R404a.ref", "R134A.ref", "R1234YF.ref", "R13b1.ref", "R-mix.ref", "notes.txt"})
    Folder.Write(Name, "");
  TAserepEquations E;
  ASSERT_TRUE(E.LoadEquations(std::string(ASEREP_STANDIN_DIR) + "libASEREP32.so", Folder.Dir()));
  std::string List;
  E.GetRefrigerantList(List);
  // Listing order of the folder walk (ordinal by name), joined by the list separator.
  EXPECT_EQ(List, "R1234yf,R134a,R13b1,R404A");
}

// --- R32 correlations ---------------------------------------------------------------------------------

TEST(AserepR32, CorrelationsReproduceTheReferenceTable)
{
  TAserepEquations E("/nonexistent/");
  std::ifstream In(std::string(SHARED_REFERENCE_DIR) + "r32-transport.tsv");
  std::string Line, Section;
  int Rows = 0;
  while (std::getline(In, Line)) {
    if (Line.empty() || Line[0] == '#' || Line.rfind("T_K", 0) == 0)
      continue;
    if (Line[0] == '[') {
      Section = Line;
      continue;
    }
    std::istringstream S(Line);
    double T, A, B, C, Value;
    S >> T >> A >> B >> C;
    if (Section == "[liquid]") {
      E.R32MuLiqT(Value, T);
      EXPECT_LT(Rel(Value, A), 0.02) << T;
      E.R32CondLiqT(Value, T);
      EXPECT_LT(Rel(Value, B), 0.02) << T;
      E.R32SigmaLiqT(Value, T);
      EXPECT_LT(Rel(Value, C), 0.02) << T;
    } else {
      EXPECT_FALSE(E.R32MuGasTV(Value, T, A));
      EXPECT_LT(Rel(Value, B), 0.02) << T << " " << A;
      EXPECT_FALSE(E.R32CondGasTV(Value, T, A));
      EXPECT_LT(Rel(Value, C), 0.02) << T << " " << A;
    }
    ++Rows;
  }
  EXPECT_GT(Rows, 400);
}

TEST(AserepR32, CheckValuesAtZeroCelsius)
{
  TAserepEquations E("/nonexistent/");
  double Value;
  E.R32SigmaLiqT(Value, 273.15);
  EXPECT_NEAR(Value, 0.0109788, 1e-4 * 0.0109788);
  E.R32MuLiqT(Value, 273.15);
  EXPECT_LT(Rel(Value, 1.50488e-4), 0.02);
  // Here the reference table and the values the correlations were once fitted to part by about 6 %;
  // the correlations follow the table.
  E.R32CondLiqT(Value, 273.15);
  EXPECT_LT(Rel(Value, 0.145254), 0.07);
  E.R32MuGasTV(Value, 273.15, 0.04);
  EXPECT_LT(Rel(Value, 1.15189e-5), 0.08);
  E.R32CondGasTV(Value, 273.15, 0.04);
  EXPECT_LT(Rel(Value, 0.0119362), 0.08);
}

// Beyond the range of their data the fits diverge (liquid viscosity at or below zero under about 170 K,
// 4.18 W/(m K) for vapour at low pressure): they answer no value there.
TEST(AserepR32, CorrelationsAnswerNoValueOutsideTheirData)
{
  TAserepEquations E("/nonexistent/");
  double Value = 0;
  for (double T : {160.0, 186.0, 347.0}) {
    E.R32MuLiqT(Value, T);
    EXPECT_FALSE(IsValueSet(Value)) << T;
    E.R32CondLiqT(Value, T);
    EXPECT_FALSE(IsValueSet(Value)) << T;
    E.R32SigmaLiqT(Value, T);
    EXPECT_FALSE(IsValueSet(Value)) << T;
  }
  E.R32MuLiqT(Value, 188);
  EXPECT_GT(Value, 0);
  // Vapour at 1 bar and 300 K: about 0.48 m3/kg.
  E.R32CondGasTV(Value, 300, 0.48);
  EXPECT_FALSE(IsValueSet(Value));
  E.R32MuGasTV(Value, 229, 0.2);
  EXPECT_FALSE(IsValueSet(Value));
  E.R32MuGasTV(Value, 451, 0.2);
  EXPECT_FALSE(IsValueSet(Value));
  E.R32CondGasTV(Value, 300, 0.2);
  EXPECT_GT(Value, 0.005);
}

// The vapour basis x = ln(V) / ln(0.0023584905591936636), evaluated by hand with the fitted grids at a
// state where a slip in that constant shows (near the critical temperature, small volume).
TEST(AserepR32, VapourBasisVolumeIsExact)
{
  TAserepEquations E("/nonexistent/");
  double Mu, Lambda;
  E.R32MuGasTV(Mu, 340, 0.005);
  E.R32CondGasTV(Lambda, 340, 0.005);
  EXPECT_LT(Rel(Mu, 2.022314327975961e-05), 1e-6);
  EXPECT_LT(Rel(Lambda, 0.05049145582721546), 1e-6);
}

TEST(AserepR32, VapourWithoutVolumeUsesTheFallbackVolume)
{
  TAserepEquations E("/nonexistent/");
  double A, B;
  EXPECT_FALSE(E.R32MuGasTV(A, 300, 0));
  E.R32MuGasTV(B, 300, 0.06499);
  EXPECT_DOUBLE_EQ(A, B);
  EXPECT_GT(A, 1e-5);
}

}  // namespace

}  // namespace trellisor
