#include "refrigerant/RefpropEquations.h"

#include "foundation/system/Folders.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/tests/TempFolder.h"
#include "refrigerant/standin/FluidCore.h"
#include "refrigerant/standin/tests/SaturationChecks.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

namespace trellisor {

namespace {

// Must end with a path delimiter, since tests append relative names to it directly, as in
// StandinDir + "Mixtures/R404A.mix".
const std::string StandinDir = REFPROP_STANDIN_DIR;

// The stand-in and its fluid folders copied into a test's own folder.
void CopyStandin(const std::filesystem::path& To)
{
  namespace fs = std::filesystem;
  fs::copy(StandinDir, To, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

std::unique_ptr<TRefpropEquations> Loaded(const std::string& RNumber)
{
  auto eq = std::make_unique<TRefpropEquations>(StandinDir);
  // EXPECT rather than ASSERT, because the ASSERT macros return without a value and so cannot
  // stand in a function that returns one. The test goes on after a failure here and reports its
  // own errors too.
  EXPECT_TRUE(eq->Loaded()) << "the stand-in did not load from " << StandinDir;
  eq->SetRNumber(RNumber);
  EXPECT_TRUE(eq->ValidRNumber()) << RNumber << ": " << eq->LastErrStr();
  return eq;
}

// The same fluid straight from the fluid core, by its ASEREP stand-in file name.
const TStandinFluid& CoreFluid(const std::string& Name)
{
  // Static, so the fluid returned by reference outlives the call and later tests share the cache.
  // The folder is set just once, on the first call.
  static TStandinFluidCache cache;
  if (cache.Folder().empty())
    cache.SetFolder(STANDIN_CORE_FLUIDS);
  const TStandinFluid* fluid = cache.Find(Name);
  if (!fluid)
    throw std::runtime_error("no core fluid " + Name);
  return *fluid;
}

void ExpectRelative(double Expected, double Actual, double Tolerance, const std::string& What)
{
  // The tolerance scales with the expected value: 1e-12 on a pressure of 200000 allows 2e-7. An
  // expected value of 0 would demand an exact match, so checks around zero use EXPECT_NEAR
  // directly.
  EXPECT_NEAR(Actual, Expected, Tolerance * std::fabs(Expected)) << What;
}

}  // namespace

TEST(RefpropDesignations, DesignationsMapToTheirFileNames)
{
  // Upper and lower case are treated alike (R290 and r290, R744A and R744a), but the suffix
  // counts: R744 is CO2 while R744A is N2O. A designation without a special file name, such as
  // R134a, passes through, and an empty one stays empty.
  const std::pair<const char*, const char*> cases[] = {
    {"R290", "Propane"},
    {"r290", "Propane"},
    {"C318", "RC318"},
    {"R744A", "N2O"},
    {"R744a", "N2O"},
    {"R744", "CO2"},
    {"R507", "R507A"},
    {"R507A", "R507A"},
    {"E170", "DME"},
    {"RE170", "DME"},
    {"R600a", "Isobutan"},
    {"R1234ze(E)", "R1234zee"},
    {"R1336MZZ(Z)", "R1336mzzz"},
    {"R134a", "R134a"},
    {"R404A", "R404A"},
    {"", ""},
  };
  for (const auto& [designation, file] : cases)
    EXPECT_EQ(file, RefrigNameToRefpropFluid(designation)) << designation;
}

TEST(RefpropDesignations, FilesAreOfferedUnderTheirDesignations)
{
  // This direction also restores the usual letter case, so R404a becomes R404A while R134A becomes
  // R134a. Several files can share a designation: R1234ze and R1234zee both give R1234ze(E).
  const std::pair<const char*, const char*> offered[] = {
    {"RC318", "RC318"},
    {"N2O", "R744a"},
    {"n2o", "R744a"},
    {"R1234ze", "R1234ze(E)"},
    {"R1234zee", "R1234ze(E)"},
    {"Propane", "R290"},
    {"R507A", "R507"},
    {"R134A", "R134a"},
    {"R404a", "R404A"},
    {"R1234YF", "R1234yf"},
    {"R32", "R32"},
    {"R5", "R5"},
    {"R12B1", "R12b1"},
    {"R22", "R22"},
    {"R1233zd", "R1233zd(E)"},
  };
  for (const auto& [file, designation] : offered) {
    std::string result;
    EXPECT_TRUE(RefpropFluidToRefrigName(file, result)) << file;
    EXPECT_EQ(designation, result) << file;
  }
  // Names that yield no designation: no R with a number after it, a lower-case r, or a digit in
  // front. Case is thus not ignored throughout, since n2o is accepted above and r134a is not.
  for (const char* file : {"Methanol", "r134a", "RX1", "R", "", "1R2"}) {
    std::string result = "unchanged";
    EXPECT_FALSE(RefpropFluidToRefrigName(file, result)) << file;
  }
}

TEST(RefpropEquations, WithoutLibraryNothingIsValid)
{
  TTempFolder empty;
  TRefpropEquations eq(empty.Path().string());
  EXPECT_FALSE(eq.Loaded());
  EXPECT_EQ(empty.File("libREFPROP.so"), eq.DllFileName());
  EXPECT_EQ("Refprop, library not loaded", eq.ReferenceStr());

  int events = 0;
  auto count = [&](TRefrigerantEquations* Sender, const std::string&) {
    EXPECT_EQ(&eq, Sender);
    ++events;
  };
  // The same counter serves as the before and the after event, so one call that raises both counts
  // 2.
  eq.SetRNumber("R134a", count, count);
  EXPECT_EQ(2, events) << "the events are raised also for a designation that cannot be installed";
  EXPECT_FALSE(eq.ValidRNumber());
  EXPECT_TRUE(eq.Err());
  EXPECT_FALSE(eq.Err()) << "reading Err clears it";
  // Err and the text are cleared separately: the text is still there after Err has been read
  // twice, and goes only when it is itself read.
  EXPECT_EQ("RefProp fluid file not found", eq.LastErrStr());
  EXPECT_EQ("", eq.LastErrStr()) << "reading the text empties it";
  for (double value : {eq.PCK(), eq.TCK(), eq.VCK(), eq.DCK(), eq.MolarMass(), eq.PDewT(273.15), eq.HTP(300, 1e5),
                       eq.PTV(300, 0.1), eq.CpGasTV(300, 0.1), eq.PHX(4e5, 0.5)})
    EXPECT_EQ(NoValue, value);
  // Starts non-empty, so the empty result proves that the call overwrote it.
  std::string list = "x";
  eq.GetRefrigerantList(list);
  EXPECT_EQ("", list);
}

TEST(RefpropEquations, LibraryWithoutTheEntryPointsIsNotUsed)
{
  // A library of another kind under the REFPROP file name: loaded, but lacking every entry point.
  TTempFolder folder;
  CopyStandin(folder.Path());
  std::filesystem::copy_file(ASEREP_STANDIN_LIBRARY, folder.File("libREFPROP.so"),
                             std::filesystem::copy_options::overwrite_existing);
  TRefpropEquations eq(folder.Path().string());
  EXPECT_FALSE(eq.Loaded());
  eq.SetRNumber("R134a");
  EXPECT_FALSE(eq.ValidRNumber());
  EXPECT_EQ(NoValue, eq.PDewT(273.15));
}

TEST(RefpropEquations, LoadsFromTheFolderWithOrWithoutDelimiter)
{
  // Both spellings of the folder must lead to the same paths, without a doubled or a lacking
  // delimiter.
  const std::string folder = ExcludeTrailingPathDelimiter(StandinDir);
  for (const std::string& path : {folder, folder + "/"}) {
    TRefpropEquations eq(path);
    EXPECT_TRUE(eq.Loaded()) << path;
    EXPECT_EQ(folder + "/libREFPROP.so", eq.DllFileName());
    EXPECT_EQ(folder + "/Fluids/", eq.FluidPath());
    EXPECT_EQ(folder + "/Mixtures/", eq.MixturePath());
    EXPECT_EQ(folder + "/Fluids/hmx.bnc", eq.MixtureCoefFile());
    EXPECT_EQ("Refprop, Version 10", eq.ReferenceStr());
  }
}

TEST(RefpropEquations, InstallsFluidsWhoseFileNamesDifferInLetterCase)
{
  TRefpropEquations eq(StandinDir);
  // The files are "R134A.fld", "R1234ZEE.fld" and "Propane.fld".
  const std::pair<const char*, const char*> cases[] = {
    {"R134a", "Fluids/R134A.fld"}, {"R1234ze(E)", "Fluids/R1234ZEE.fld"}, {"R290", "Fluids/Propane.fld"}};
  for (const auto& [designation, file] : cases) {
    eq.SetRNumber(designation);
    EXPECT_TRUE(eq.ValidRNumber()) << designation;
    // The path reported is the one found on disk, not the one built from the designation: R134a is
    // answered with R134A.fld. This matters on file systems that distinguish letter case.
    EXPECT_EQ(StandinDir + file, eq.FluidFilesStr());
  }
  eq.SetRNumber("R404A");
  EXPECT_TRUE(eq.ValidRNumber());
  // A blend is reported through MixtureFileStr and from the Mixtures folder, whereas a pure fluid
  // comes from Fluids.
  EXPECT_EQ(StandinDir + "Mixtures/R404A.mix", eq.MixtureFileStr());
  EXPECT_TRUE(eq.HasGlide());

  eq.SetRNumber("R744A");  // N2O: no file
  EXPECT_FALSE(eq.ValidRNumber());
  EXPECT_TRUE(eq.Err());
  EXPECT_EQ(NoValue, eq.PCK());
}

TEST(RefpropEquations, SameDesignationInOtherCaseInstallsNothing)
{
  auto eq = Loaded("R134a");
  int events = 0;
  auto count = [&](TRefrigerantEquations*, const std::string&) { ++events; };
  // Designations are compared without regard to case, so r134A is the fluid already installed: no
  // event is raised and the first spelling stays.
  eq->SetRNumber("r134A", count, count);
  EXPECT_EQ(0, events);
  EXPECT_EQ("R134a", eq->RNumber());

  std::vector<std::string> seen;
  auto before = [&](TRefrigerantEquations*, const std::string& R) { seen.push_back("before " + R); };
  auto after = [&](TRefrigerantEquations*, const std::string& R) { seen.push_back("after " + R); };
  eq->SetRNumber("R32", before, after);
  // The before event carries the designation being left and the after event the new one, so a
  // listener can tell both sides of the change.
  EXPECT_EQ((std::vector<std::string>{"before R134a", "after R32"}), seen);
}

TEST(RefpropEquations, FailedInstallationKeepsTheOtherLimits)
{
  auto eq = Loaded("R134a");
  // Kept from the valid fluid, because a failed installation treats the two groups differently:
  // the critical constants and molar mass become NoValue, while the limits keep the values of
  // R134a.
  const double tMin = eq->TMin(), pMax = eq->PMax();
  eq->SetRNumber("R999");
  EXPECT_FALSE(eq->ValidRNumber());
  for (double value : {eq->PCK(), eq->TCK(), eq->VCK(), eq->DCK(), eq->MolarMass()})
    EXPECT_EQ(NoValue, value);
  EXPECT_EQ(tMin, eq->TMin());
  EXPECT_EQ(pMax, eq->PMax());
}

TEST(RefpropEquations, ConstantsAndLimitsInInterfaceUnits)
{
  auto eq = Loaded("R134a");
  const TStandinFluid& core = CoreFluid("R134a");
  // The core holds kg/mol, hence the factor 1000. The other constants pass unscaled, and the
  // critical density is checked as the reciprocal of the critical volume.
  ExpectRelative(core.MolarMass() * 1000, eq->MolarMass(), 1e-12, "molar mass in g/mol");
  ExpectRelative(core.TCrit(), eq->TCK(), 1e-12, "TCK");
  ExpectRelative(core.PCrit(), eq->PCK(), 1e-12, "PCK in Pa");
  ExpectRelative(core.VCrit(), eq->VCK(), 1e-12, "VCK in m3/kg");
  ExpectRelative(1 / core.VCrit(), eq->DCK(), 1e-12, "DCK in kg/m3");
  ExpectRelative(core.PHigh(), eq->PMax(), 1e-12, "PMax in Pa");
  // TMin is never below the triple point, and PMin is the dew pressure there.
  EXPECT_GE(eq->TMin(), core.TTriple());
  EXPECT_GE(eq->TMin(), core.TLow());
  double p = 0;
  // ASSERT, since p would otherwise stay 0 and the PMin check below would fail for a misleading
  // reason.
  ASSERT_TRUE(core.DewP(eq->TMin(), p));
  ExpectRelative(p, eq->PMin(), 1e-12, "PMin");
  EXPECT_EQ(eq->TMin(), eq->TMin_dew());
  EXPECT_EQ(eq->TMin(), eq->TMin_liq());
  EXPECT_TRUE(eq->SupportsLiquid());
  EXPECT_TRUE(eq->SupportsTwoPhaseDetails());
}

// Every unit conversion of the saturation lookups, against the core's own numbers.
TEST(RefpropEquations, SaturationMatchesTheFluidCore)
{
  for (const char* name : {"R134a", "R290", "R744", "R717", "R404A", "R407C"}) {
    SCOPED_TRACE(name);
    auto eq = Loaded(name);
    const TStandinFluid& core = CoreFluid(name);
    const double t = 263.15;
    double pb = 0, pd = 0;
    TStandinState liq, vap;
    // Quality 0 gives the saturated liquid and 1 the saturated vapour. For the blends the bubble
    // and dew pressures differ at the same temperature, so each line has its own expected value.
    ASSERT_TRUE(core.BubbleP(t, pb) && core.DewP(t, pd) && core.StateTX(t, 0, liq) && core.StateTX(t, 1, vap));
    TStandinProps liqProps, vapProps;
    ASSERT_TRUE(core.PropsTV(t, liq.V, liqProps) && core.PropsTV(t, vap.V, vapProps));
    ExpectRelative(pb, eq->PBubT(t), 1e-12, "PBubT");
    ExpectRelative(pd, eq->PDewT(t), 1e-12, "PDewT");
    ExpectRelative(liq.V, eq->VBubT(t), 1e-12, "VBubT");
    ExpectRelative(vap.V, eq->VDewT(t), 1e-12, "VDewT");
    ExpectRelative(liqProps.H, eq->HBubT(t), 1e-12, "HBubT");
    ExpectRelative(vapProps.H, eq->HDewT(t), 1e-12, "HDewT");
    ExpectRelative(liqProps.S, eq->SBubT(t), 1e-12, "SBubT");
    ExpectRelative(vapProps.S, eq->SDewT(t), 1e-12, "SDewT");
    // Inverse lookups come back to the temperature.
    EXPECT_NEAR(t, eq->TBubP(pb), 1e-6);
    EXPECT_NEAR(t, eq->TDewV(vap.V), 1e-6);
    EXPECT_NEAR(t, eq->TBubH(liqProps.H), 1e-6);
    EXPECT_NEAR(t, eq->TDewS(vapProps.S), 1e-6);
  }
}

TEST(RefpropEquations, SaturationPressuresOfTheReferenceTables)
{
  TRefpropEquations eq(StandinDir);
  // One object runs through every table. Consecutive checks of the same fluid install nothing
  // again, because SetRNumber skips a designation it already holds.
  for (const TSaturationTable& table : SaturationTables) {
    for (const TSaturationCheck& check : ReadSaturationChecks(SHARED_REFERENCE_DIR, table.File)) {
      SCOPED_TRACE(check.Name + " " + table.File);
      eq.SetRNumber(check.Name);
      ASSERT_TRUE(eq.ValidRNumber());
      const double tolerance = SaturationPressureTolerance(check.Name);
      ExpectRelative(check.PBubble, eq.PBubT(check.T), tolerance, "PBubT");
      ExpectRelative(check.PDew, eq.PDewT(check.T), tolerance, "PDewT");
    }
  }
}

TEST(RefpropEquations, IirReferenceStateOfEveryPureFluid)
{
  for (const char* name :
       {"R22", "R32", "R125", "R134a", "R143a", "R290", "R600a", "R717", "R744", "R1234yf", "R1234ze(E)", "R1270"}) {
    auto eq = Loaded(name);
    // The IIR reference sets saturated liquid at 0 °C to h = 200 kJ/kg and s = 1 kJ/(kg K), here
    // in J. The tolerance of 1e-6 relative comes to 0.2 J/kg.
    EXPECT_NEAR(200000, eq->HBubT(273.15), 1e-6 * 200000) << name;
    EXPECT_NEAR(1000, eq->SBubT(273.15), 1e-6 * 1000) << name;
  }
}

TEST(RefpropEquations, NormalBoilingPointReferenceAndZeroEnthalpy)
{
  // On the NBP reference the saturated liquid at 1 atm has h = 0 and s = 0: a request for H = 0 or
  // S = 0 is a real one and must not be answered from a cleared cache.
  TRefpropEquations eq(StandinDir);
  // Set before a fluid is installed, so that all enthalpies and entropies read below are on this
  // reference.
  eq.SetReferenceState(rsNBP);
  eq.SetRNumber("R134a");
  ASSERT_TRUE(eq.ValidRNumber());
  const double tnbp = eq.TBubP(101325);
  EXPECT_NEAR(247.08, tnbp, 0.05);
  EXPECT_NEAR(0, eq.HBubT(tnbp), 1e-6);
  // Clears the remembered inputs and results, so the lookup that follows has to be calculated.
  // Without it the HBubT call above could supply the answer, and a zero request mistaken for an
  // empty cache would go unnoticed.
  eq.InitInput();
  EXPECT_NEAR(tnbp, eq.TBubH(0), 1e-6);
  eq.InitInput();
  EXPECT_NEAR(tnbp, eq.TBubS(0), 1e-6);
  eq.InitInput();
  double t = 0, v = 0;
  eq.TVHS(0, 0, t, v);
  EXPECT_NEAR(tnbp, t, 1e-3);
}

TEST(RefpropEquations, RepeatedLookupsAreAnsweredFromTheCache)
{
  auto eq = Loaded("R134a");
  const double p = eq->PDewT(273.15);
  // A fresh lookup by pressure would come back within its own tolerance; the cache gives T exactly.
  EXPECT_EQ(273.15, eq->TDewP(p));
  const double h = eq->HBubT(250);
  // Exact equality is intended: an iterative search would return 250 only to within its tolerance.
  EXPECT_EQ(250, eq->TBubH(h));
  // A flash answers a later flash of another kind whose two inputs it holds.
  double t = 0, v = 0;
  // The flash by enthalpy and pressure stores T and V next to its inputs. Asking for H or V at
  // that same t and 3e5 must then give back exactly 420000 and v, although the input pair is
  // another one.
  eq->TVHP(420000, 3e5, t, v);
  EXPECT_EQ(420000, eq->HTP(t, 3e5));
  EXPECT_EQ(v, eq->VTP(t, 3e5));
}

TEST(RefpropEquations, CachesNeverCrossFluids)
{
  auto eq = Loaded("R134a");
  const double h134a = eq->HDewT(273.15);
  const double v134a = eq->VTP(300, 2e5);
  eq->SetRNumber("R290");
  // The inputs are the same as for R134a, so a value left in the cache would come back unchanged
  // and fail the inequality.
  EXPECT_NE(h134a, eq->HDewT(273.15));
  EXPECT_NE(v134a, eq->VTP(300, 2e5));
  eq->SetRNumber("R134a");
  ExpectRelative(h134a, eq->HDewT(273.15), 1e-12, "back on R134a");
}

TEST(RefpropEquations, SinglePhaseQualityIsNotReusedAsTwoPhase)
{
  auto eq = Loaded("R134a");
  const double p = 5e5;
  // Subcooled liquid: its quality reads 0, but it is no state on the bubble line.
  EXPECT_EQ(0, eq->XTP(260, p));
  // At 5 bar R134a boils near 289 K. If the quality 0 stored for the liquid at 260 K were taken
  // for a bubble point, TPX(p, 0) would answer 260.
  EXPECT_NEAR(eq->TBubP(p), eq->TPX(p, 0), 1e-6);
}

TEST(RefpropEquations, FlashesInvertEachOther)
{
  auto eq = Loaded("R407C");
  const double t = 300, p = 8e5;  // superheated vapour
  const double h = eq->HTP(t, p), s = eq->STP(t, p), v = eq->VTP(t, p);
  EXPECT_EQ(1, eq->XTP(t, p));
  // InitInput before each inverse is what gives the checks their worth: otherwise the cached state
  // at (t, p) could hand back t without any flash being run.
  eq->InitInput();
  EXPECT_NEAR(t, eq->TPH(p, h), 1e-6);
  eq->InitInput();
  EXPECT_NEAR(t, eq->TPS(p, s), 1e-6);
  eq->InitInput();
  EXPECT_NEAR(t, eq->TPV(p, v), 1e-6);
  eq->InitInput();
  // An absolute tolerance in Pa: 1e-3 on 8e5 is about 1e-9 relative.
  EXPECT_NEAR(p, eq->PHT(h, t), 1e-3);
  eq->InitInput();
  EXPECT_NEAR(v, eq->VTS(t, s), 1e-9);
  eq->InitInput();
  EXPECT_NEAR(t, eq->THV(h, v), 1e-6);
  eq->InitInput();
  EXPECT_NEAR(t, eq->TVS(v, s), 1e-6);
  double t2 = 0, v2 = 0;
  eq->TVHS(h, s, t2, v2);
  EXPECT_NEAR(t, t2, 1e-4);
  // The direct calls at (T, V) agree with the flashes.
  ExpectRelative(p, eq->PTV(t, v), 1e-9, "PTV");
  ExpectRelative(h, eq->HTV(t, v), 1e-9, "HTV");
  ExpectRelative(s, eq->STV(t, v), 1e-9, "STV");
}

TEST(RefpropEquations, TwoPhaseByQuality)
{
  auto eq = Loaded("R407C");
  const double p = 5e5;
  const double tb = eq->TBubP(p), td = eq->TDewP(p);
  EXPECT_GT(td - tb, 3) << "R407C glides";
  EXPECT_NEAR(tb, eq->TPX(p, 0), 1e-6);
  EXPECT_NEAR(td, eq->TPX(p, 1), 1e-6);
  const double h = eq->HPX(p, 0.4);
  EXPECT_NEAR(0.4, eq->XPH(p, h), 1e-6);
  EXPECT_NEAR(p, eq->PTX(eq->TPX(p, 0.4), 0.4), 1e-3);
  // With glide the given dew and bubble values are not used.
  EXPECT_NEAR(eq->TPX(p, 0.5), eq->TPXDB(p, 0.5, 0, 0), 1e-9);

  auto pure = Loaded("R134a");
  // Halfway between 270 and 280 gives 275. The result follows the values handed in, not the
  // fluid's own saturation temperature at this pressure, which is near 289 K.
  EXPECT_DOUBLE_EQ(275, pure->TPXDB(p, 0.5, 280, 270)) << "without glide: interpolated";
  // The pressure searches over the quality flash.
  EXPECT_NEAR(p, pure->PHX(pure->HPX(p, 0.4), 0.4), 1e-3);
  EXPECT_NEAR(p, pure->PVX(pure->VPX(p, 0.4), 0.4), 1e-3);
  // PHX takes the enthalpy first. A search that finds no pressure reports NoValue instead of the
  // last pressure tried.
  EXPECT_EQ(NoValue, pure->PHX(5e7, 0.5)) << "no pressure reaches this enthalpy";
}

TEST(RefpropEquations, RootChoiceIsNotUsed)
{
  auto eq = Loaded("R134a");
  // The third argument would select a root. Values 0 and 1 and leaving it out must all give the
  // same volume.
  const double v = eq->VTP(250, 5e5, 0);
  EXPECT_EQ(v, eq->VTP(250, 5e5, 1));
  EXPECT_EQ(v, eq->VTP(250, 5e5));
}

TEST(RefpropEquations, TransportInInterfaceUnits)
{
  auto eq = Loaded("R134a");
  const TStandinFluid& core = CoreFluid("R134a");
  // The volume from the flash is fed to both sides, so the comparison is made at one identical
  // state and only the conversions can differ.
  const double t = 320, v = eq->VTP(t, 2e5);
  double mu = 0, lambda = 0, sigma = 0;
  ASSERT_TRUE(core.Viscosity(t, v, mu) && core.Conductivity(t, v, lambda));
  ExpectRelative(mu, eq->MuGasTV(t, v), 1e-12, "viscosity in Pa s");
  ExpectRelative(lambda, eq->CondGasTV(t, v), 1e-12, "conductivity");
  // The liquid properties depend on temperature alone, so no volume is passed.
  ASSERT_TRUE(core.LiquidViscosity(260, mu) && core.SurfaceTension(260, sigma));
  ExpectRelative(mu, eq->MuLiqT(260), 1e-12, "liquid viscosity");
  ExpectRelative(sigma, eq->SigmaLiqT(260), 1e-12, "surface tension");
  TStandinProps props;
  ASSERT_TRUE(core.PropsTV(t, v, props));
  ExpectRelative(props.Cp, eq->CpGasTV(t, v), 1e-9, "cp");
  ExpectRelative(props.Cv, eq->CvGasTV(t, v), 1e-9, "cv");
  ExpectRelative(props.SoundSpeed, eq->SpeedOfSoundTV(t, v), 1e-9, "speed of sound");
  ExpectRelative(props.Cp / props.Cv, eq->SpecHeatRatioTV(t, v), 1e-9, "cp / cv");
  ExpectRelative(props.Kappa, eq->IsentExpTV(t, v), 1e-9, "isentropic exponent");
  ExpectRelative(props.Cp, eq->CpGasTP(t, 2e5), 1e-9, "cp by the TP flash");
}

TEST(RefpropEquations, FluidListIsReadOnceUntilTheFolderChanges)
{
  TTempFolder folder;
  CopyStandin(folder.Path());
  TRefpropEquations eq(folder.Path().string());
  ASSERT_TRUE(eq.Loaded());
  std::string list;
  eq.GetRefrigerantList(list);
  TStringList items;
  items.SetDelimiter(FormatSettings().ListSeparator);
  // Strict, so that only the list separator splits the text and not spaces as well.
  items.SetStrictDelimiter(true);
  items.SetDelimitedText(list);
  for (const char* designation : {"R134a", "R290", "R744", "R1234yf", "R1234ze(E)", "R717", "R404A", "R410A", "R507"})
    EXPECT_GE(items.IndexOf(designation), 0) << designation << " in " << list;
  EXPECT_EQ(19, items.Count()) << list;

  std::ofstream(folder.File("Fluids/R152A.fld")) << "# not read by the list\n";
  std::string again;
  eq.GetRefrigerantList(again);
  EXPECT_EQ(list, again) << "the folder is listed once";
  // Setting the path to its present value is enough to discard the stored list. The new file then
  // appears as R152a although it holds no fluid data, because listing goes by file names alone.
  eq.SetFluidPath(eq.FluidPath());
  eq.GetRefrigerantList(again);
  EXPECT_NE(std::string::npos, again.find("R152a")) << "a folder setting lists anew: " << again;
}

TEST(RefpropEquations, PpfFilesAreInstalledButNotOffered)
{
  TTempFolder folder;
  CopyStandin(folder.Path());
  // A readable fluid under the .ppf extension, so that its absence from the list can only be due
  // to the extension.
  std::filesystem::copy_file(folder.File("Fluids/R32.fld"), folder.File("Fluids/R32X.ppf"));
  TRefpropEquations eq(folder.Path().string());
  eq.SetRNumber("R32X");
  EXPECT_TRUE(eq.ValidRNumber());
  std::string list;
  eq.GetRefrigerantList(list);
  EXPECT_EQ(std::string::npos, list.find("R32X"));
}

TEST(RefpropEquations, SetUpFailureCarriesTheLibraryText)
{
  TTempFolder folder;
  CopyStandin(folder.Path());
  std::ofstream(folder.File("Fluids/R999.fld")) << "Tc\tnot-a-number\n";
  TRefpropEquations eq(folder.Path().string());
  eq.SetRNumber("R999");
  EXPECT_FALSE(eq.ValidRNumber());
  EXPECT_TRUE(eq.Err());
  // Kept in a variable because reading the text empties it: a second call for the failure message
  // would print nothing.
  const std::string text = eq.LastErrStr();
  EXPECT_NE(std::string::npos, text.find("not a number")) << text;
  EXPECT_EQ(NoValue, eq.PDewT(273.15));
}

// The component files a mixture file names stay in the fluid folder, as the designations do: a name that
// leads elsewhere is refused even where a readable fluid file lies.
TEST(RefpropEquations, MixtureComponentsOutsideTheFluidFolderAreRefused)
{
  TTempFolder folder;
  CopyStandin(folder.Path());
  // Puts a readable fluid file where ../R134A.fld leads from the fluid folder. The refusal
  // therefore cannot be put down to a missing file.
  std::filesystem::copy_file(folder.File("Fluids/R134A.fld"), folder.File("R134A.fld"));
  std::ofstream(folder.File("Mixtures/R499Z.mix")) << "component\t../R134A.fld\t50\ncomponent\tR32.fld\t50\n";
  // Differs from R499Z only in the path of its first component, which makes it the control case:
  // the blend itself is valid.
  std::ofstream(folder.File("Mixtures/R499Y.mix")) << "component\tR134A.fld\t50\ncomponent\tR32.fld\t50\n";
  TRefpropEquations eq(folder.Path().string());
  eq.SetRNumber("R499Z");
  EXPECT_FALSE(eq.ValidRNumber());
  const std::string text = eq.LastErrStr();
  EXPECT_NE(std::string::npos, text.find("outside the fluid folder")) << text;
  eq.SetRNumber("R499Y");
  EXPECT_TRUE(eq.ValidRNumber()) << "the same blend from inside the folder";
}

TEST(RefpropEquations, ReloadKeepsTheFluid)
{
  auto eq = Loaded("R32");
  const double p = eq->PDewT(273.15);
  eq->ReLoadEquations();
  EXPECT_TRUE(eq->Loaded());
  EXPECT_EQ("R32", eq->RNumber());
  // Equal to the last bit, since the same fluid is calculated anew from the same data.
  EXPECT_EQ(p, eq->PDewT(273.15));
}

namespace {

// The stand-in's count of spline requests, from its instance loaded from Folder; -1 when none is.
int SplineRequests(const std::string& Folder)
{
  // RTLD_NOLOAD gives a handle only if the library is already in memory, so asking for the count
  // never loads an instance of its own. A successful call still adds a reference, which the
  // dlclose below releases.
  void* handle = dlopen((IncludeTrailingPathDelimiter(Folder) + "libREFPROP.so").c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (!handle)
    return -1;
  const auto count = reinterpret_cast<int (*)()>(dlsym(handle, "StandinSplineRequests"));
  const int result = count ? count() : -1;
  dlclose(handle);
  return result;
}

}  // namespace

// Two objects made with different folders and spline settings, alive together: each loads again
// from its own folder, and only the one with splines asks for them, for blends alone.
TEST(RefpropEquations, SettingsAreEachObjectsOwn)
{
  TTempFolder copy;
  // A second file on disk is loaded as a separate instance with its own spline count, so requests
  // of the two objects can be told apart.
  CopyStandin(copy.Path());
  const std::string copyDir = IncludeTrailingPathDelimiter(copy.Path().string());
  TRefpropEquations withSplines(TRefpropSettings{StandinDir, true});
  TRefpropEquations withoutSplines(TRefpropSettings{copyDir, false});
  ASSERT_TRUE(withSplines.Loaded());
  ASSERT_TRUE(withoutSplines.Loaded());
  struct TCase
  {
    TRefpropEquations& Eq;
    std::string Folder;
    const char* RNumber;
    int Requests;
  };
  // The two objects take turns, so a setting shared between them would show up at once. Blends
  // count 1 with splines on and 0 with them off, and R32 counts 0 as a pure fluid. Each object's
  // designation differs from its previous one, also from the last of a round to the first of the
  // next, because a repeated designation would install nothing.
  const TCase cases[] = {
    {withSplines, StandinDir, "R404A", 1}, {withoutSplines, copyDir, "R404A", 0}, {withSplines, StandinDir, "R32", 0},
    {withoutSplines, copyDir, "R410A", 0}, {withSplines, StandinDir, "R410A", 1}, {withoutSplines, copyDir, "R32", 0},
  };
  for (const char* round : {"as made", "loaded again"}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(std::string(round) + " " + c.Folder + " " + c.RNumber);
      EXPECT_EQ(c.Folder + "libREFPROP.so", c.Eq.DllFileName());
      // Read anew for each case, so that requests made while loading again, or a count restarted
      // by it, do not enter the difference.
      const int before = SplineRequests(c.Folder);
      ASSERT_GE(before, 0) << "no stand-in loaded from the folder";
      c.Eq.SetRNumber(c.RNumber);
      EXPECT_TRUE(c.Eq.ValidRNumber()) << c.Eq.LastErrStr();
      EXPECT_EQ(c.Requests, SplineRequests(c.Folder) - before);
    }
    // Both are loaded again before the second round, which shows that folder and spline setting
    // survive in each object while the other is alive.
    withSplines.ReLoadEquations();
    withoutSplines.ReLoadEquations();
  }
}

}  // namespace trellisor
