// The stand-in libraries as the backend sees them: loaded with dlopen, entry points found with dlsym.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "refrigerant/AserepApi.h"

namespace trellisor {

namespace {

// Owns one dlopen handle for the life of a test. Function pointers from Get and texts the library
// returns by pointer may be used only while the object lives, since the destructor gives the
// handle back.
class TLibrary
{
public:
  // Folder must end in a slash because the file name is appended directly. RTLD_NOW makes an
  // unresolved function fail here, where Loaded() shows it, instead of at its first call.
  explicit TLibrary(const std::string& Folder)
    : FHandle(dlopen((Folder + "libASEREP32.so").c_str(), RTLD_NOW | RTLD_LOCAL))
  {}
  ~TLibrary()
  {
    // dlopen leaves a null handle on failure, and that must not reach dlclose.
    if (FHandle)
      dlclose(FHandle);
  }
  // A copy would close the same handle a second time.
  TLibrary(const TLibrary&) = delete;
  TLibrary& operator=(const TLibrary&) = delete;
  bool Loaded() const { return FHandle != nullptr; }
  // T is taken on trust: the cast checks nothing against the real signature. Check Loaded() first,
  // as dlsym takes a null handle on Linux for a search of the whole process. A missing name gives
  // null.
  template <class T>
  T Get(const char* Name) const
  {
    return reinterpret_cast<T>(dlsym(FHandle, Name));
  }

private:
  void* FHandle;
};

// Keeps an entry's name as a string and drops its other arguments; the trailing comma turns each
// list macro into an initializer list.
#define NAME_ONLY(Name, ...) #Name,
const std::vector<const char*> IlkNames = {ASEREP_ILK_ENTRY_POINTS(NAME_ONLY)};
const std::vector<const char*> Version4Names = {ASEREP_VERSION4_ENTRY_POINTS(NAME_ONLY)};
const std::vector<const char*> Version5Names = {ASEREP_VERSION5_ENTRY_POINTS(NAME_ONLY)};
#undef NAME_ONLY

TEST(AserepStandin, EntryPointListsHaveTheirSizes)
{
  // The export tests loop over these lists, so an entry lost from a macro would otherwise just go
  // unchecked.
  EXPECT_EQ(IlkNames.size(), 44u);
  EXPECT_EQ(Version4Names.size(), 90u);
  EXPECT_EQ(Version5Names.size(), 43u);
}

TEST(AserepStandin, FullVariantExportsAllThreeSets)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded()) << dlerror();
  for (const auto* List : {&IlkNames, &Version4Names, &Version5Names})
    for (const char* Name : *List)
      EXPECT_NE(Lib.Get<void*>(Name), nullptr) << Name;
}

TEST(AserepStandin, IlkVariantExportsTheIlkSetAlone)
{
  TLibrary Lib(ASEREP_STANDIN_ILK_DIR);
  ASSERT_TRUE(Lib.Loaded()) << dlerror();
  for (const char* Name : IlkNames)
    EXPECT_NE(Lib.Get<void*>(Name), nullptr) << Name;
  // Here null is the expected answer: the names of the other two sets must not resolve.
  for (const auto* List : {&Version4Names, &Version5Names})
    for (const char* Name : *List)
      EXPECT_EQ(Lib.Get<void*>(Name), nullptr) << Name;
}

TEST(AserepStandin, RevisionFillsABufferOrPointsAtItsOwnText)
{
  for (const char* Folder : {ASEREP_STANDIN_DIR, ASEREP_STANDIN_ILK_DIR}) {
    TLibrary Lib(Folder);
    ASSERT_TRUE(Lib.Loaded());
    auto Revision = Lib.Get<TILK_Revision>("ILK_Revision");
    // The pointer is both input and output: null asks for the library's own text, anything else is
    // a buffer to fill.
    char* Text = nullptr;
    ASSERT_EQ(Revision(&Text), 0);
    ASSERT_NE(Text, nullptr);
    EXPECT_NE(std::strstr(Text, " - "), nullptr);
    // Filled with 'x' and without a terminator, so the string comparison below also depends on the
    // call writing the closing zero.
    std::vector<char> Buffer(ASEREP_REVISION_BUFFER, 'x');
    char* Own = Buffer.data();
    ASSERT_EQ(Revision(&Own), 0);
    EXPECT_EQ(Own, Buffer.data());
    EXPECT_STREQ(Own, Text);
  }
}

TEST(AserepStandin, FluidFolderBesideTheLibraryByDefault)
{
  TLibrary Lib(ASEREP_STANDIN_ILK_DIR);
  ASSERT_TRUE(Lib.Loaded());
  // A value no property takes, so an output still equal to it was never written. This first call
  // must come before any ILK_Set_Fluids to test the default folder.
  double P = -1e301;
  ASSERT_EQ(Lib.Get<TILK_p_D>("ILK_p_D")("R134a", 273.15, &P), 0);
  EXPECT_NEAR(P, 292803.2, 0.03 * 292803.2);
  // Another folder without fluid files: nothing is found there, and the output stays untouched.
  ASSERT_EQ(Lib.Get<TILK_Set_Fluids>("ILK_Set_Fluids")("/nonexistent/"), 0);
  // R134a was already found above, so a failure now shows that changing the folder also drops
  // earlier results.
  P = -1e301;
  EXPECT_NE(Lib.Get<TILK_p_D>("ILK_p_D")("R134a", 273.15, &P), 0);
  EXPECT_EQ(P, -1e301);
  ASSERT_EQ(Lib.Get<TILK_Set_Fluids>("ILK_Set_Fluids")(ASEREP_STANDIN_FLUIDS), 0);
  EXPECT_EQ(Lib.Get<TILK_p_D>("ILK_p_D")("R134a", 273.15, &P), 0);
}

TEST(AserepStandin, UnknownFluidFailsWithoutWriting)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded());
  // One variable serves all three failing calls, the null name included; the last check covers
  // them together.
  double V = -1e301;
  EXPECT_NE(Lib.Get<TILK_pc>("ILK_pc")("R999", &V), 0);
  EXPECT_NE(Lib.Get<TASEREP_p_crit>("p_crit")("R999", &V), 0);
  EXPECT_NE(Lib.Get<TASEREP_p_crit>("p_crit")(nullptr, &V), 0);
  EXPECT_EQ(V, -1e301);
}

TEST(AserepStandin, IlkAndVersion4AnswerAlike)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded());
  struct TPair
  {
    const char* Ilk;
    const char* V4;
  };
  // A pure fluid and a blend.
  for (const char* Fluid : {"R134a", "R407C"}) {
    for (const TPair& P :
         {TPair{"ILK_p_B", "p_B_T"}, TPair{"ILK_p_D", "p_D_T"}, TPair{"ILK_V_L", "v_B_T"}, TPair{"ILK_h_L", "h_B_T"},
          TPair{"ILK_s_L", "s_B_T"}, TPair{"ILK_cp_L", "cp_B_T"}, TPair{"ILK_Visc_L", "visc_B_T"},
          TPair{"ILK_lambda_L", "cond_B_T"}, TPair{"ILK_sigma_L", "surf_B_T"}}) {
      double A = -1e301, B = -1e301;
      // Every name in the table is called through the h_L type, and its partner through the h_B_T
      // type, so a new pair must share those signatures.
      ASSERT_EQ(Lib.Get<TILK_h_L>(P.Ilk)(Fluid, 260, &A), 0) << P.Ilk;
      ASSERT_EQ(Lib.Get<TASEREP_h_B_T>(P.V4)(Fluid, 260, &B), 0) << P.V4;
      EXPECT_DOUBLE_EQ(A, B) << Fluid << " " << P.Ilk;
    }
  }
}

TEST(AserepStandin, DewStateThroughBothInterfaces)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded());
  double P, VIlk, VV4, H, T;
  ASSERT_EQ(Lib.Get<TILK_p_D>("ILK_p_D")("R32", 273.15, &P), 0);
  // Just below the dew pressure, to stay on the vapour side. The 0.01 % step moves the volume by
  // about as much, well within the 1e-3 allowed.
  ASSERT_EQ(Lib.Get<TILK_V_V>("ILK_V_V")("R32", 273.15, P * 0.9999, &VIlk), 0);
  ASSERT_EQ(Lib.Get<TASEREP_v_D_T>("v_D_T")("R32", 273.15, &VV4), 0);
  EXPECT_NEAR(VIlk, VV4, 1e-3 * VV4);
  ASSERT_EQ(Lib.Get<TASEREP_h_D_T>("h_D_T")("R32", 273.15, &H), 0);
  // Enthalpy above the dew value at the same pressure means superheated vapour, hence a higher
  // temperature. This call takes p before h, Tv_V_hp h before p; both are doubles, so a swap would
  // compile.
  ASSERT_EQ(Lib.Get<TILK_F_Entha>("ILK_F_Entha")("R32", P, H + 20000, &T), 0);
  EXPECT_GT(T, 273.15);
  double V5T, V5V;
  ASSERT_EQ(Lib.Get<TASEREP_Tv_V_hp>("Tv_V_hp")("R32", H + 20000, P, &V5T, &V5V), 0);
  EXPECT_NEAR(V5T, T, 1e-6);
}

TEST(AserepStandin, TwoPhaseInterfaceIsSelfConsistent)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded());
  for (const char* Fluid : {"R134a", "R407C"}) {
    double T = 0, V = 0, X = 0, P = 0, H = 0;
    // T and v from this call feed the following ones, which must lead back to the quality, the
    // pressure and, through h, the temperature. A pure fluid's T fixes p here, so only v carries
    // its quality.
    ASSERT_EQ(Lib.Get<TASEREP_Tv_TP_px>("Tv_TP_px")(Fluid, 400000, 0.25, &T, &V), 0) << Fluid;
    ASSERT_EQ(Lib.Get<TASEREP_x_TP_Tv>("x_TP_Tv")(Fluid, T, V, &X), 0);
    EXPECT_NEAR(X, 0.25, 1e-6);
    ASSERT_EQ(Lib.Get<TASEREP_p_TP_Tv>("p_TP_Tv")(Fluid, T, V, &P), 0);
    EXPECT_NEAR(P, 400000, 1);
    ASSERT_EQ(Lib.Get<TASEREP_h_TP_Tv>("h_TP_Tv")(Fluid, T, V, &H), 0);
    double T2, V2;
    ASSERT_EQ(Lib.Get<TASEREP_Tv_TP_hp>("Tv_TP_hp")(Fluid, H, 400000, &T2, &V2), 0);
    EXPECT_NEAR(T2, T, 1e-5);
    int16_t Phase = 0;
    ASSERT_EQ(Lib.Get<TASEREP_phase_Tv>("phase_Tv")(Fluid, T, V, &Phase), 0);
    EXPECT_EQ(Phase, 4);
    double Cp = -1e301;
    EXPECT_NE(Lib.Get<TASEREP_cp_Tv>("cp_Tv")(Fluid, T, V, &Cp), 0);  // no heat capacity inside the dome
  }
}

TEST(AserepStandin, LimitsTextsAndEquationTypes)
{
  TLibrary Lib(ASEREP_STANDIN_DIR);
  ASSERT_TRUE(Lib.Loaded());
  double TMin, TMax, PMin, PMax, VMin, VMax, Tc, Pc;
  ASSERT_EQ(Lib.Get<TASEREP_Tmin>("Tmin")("R134a", &TMin), 0);
  ASSERT_EQ(Lib.Get<TASEREP_Tmax>("Tmax")("R134a", &TMax), 0);
  ASSERT_EQ(Lib.Get<TASEREP_pmin>("pmin")("R134a", &PMin), 0);
  ASSERT_EQ(Lib.Get<TASEREP_pmax>("pmax")("R134a", &PMax), 0);
  ASSERT_EQ(Lib.Get<TASEREP_vmin>("vmin")("R134a", &VMin), 0);
  ASSERT_EQ(Lib.Get<TASEREP_vmax>("vmax")("R134a", &VMax), 0);
  ASSERT_EQ(Lib.Get<TASEREP_T_crit>("T_crit")("R134a", &Tc), 0);
  ASSERT_EQ(Lib.Get<TASEREP_p_crit>("p_crit")("R134a", &Pc), 0);
  EXPECT_DOUBLE_EQ(TMin, 169.85);
  EXPECT_GT(TMax, Tc);
  EXPECT_GT(PMin, 0);
  EXPECT_LT(PMin, 1000);
  EXPECT_GT(PMax, Pc);
  // The liquid must reach densities above 1300 kg/m3, a volume below about 0.00077 m3/kg.
  EXPECT_LT(VMin, 1 / 1300.0);
  EXPECT_GT(VMax, 10.0);
  char Text[ASEREP_TEXT_BUFFER];
  ASSERT_EQ(Lib.Get<TASEREP_fluid_file_description>("fluid_file_description")("R134a", Text), 0);
  EXPECT_STREQ(Text, "1,1,1,2-tetrafluoroethane");
  ASSERT_EQ(Lib.Get<TASEREP_library_version>("library_version")(Text), 0);
  EXPECT_GT(std::strlen(Text), 0u);
  int32_t Kind = -1;
  ASSERT_EQ(Lib.Get<TASEREP_fluid_equation_type>("fluid_equation_type")("R134a", 2, 4, &Kind), 0);
  EXPECT_EQ(Kind, 3);
  // Starts at 0 so that the negative value checked below must come from the failing call, which
  // writes its output here, unlike the unknown-fluid calls.
  double Triple = 0;
  EXPECT_NE(Lib.Get<TILK_tfreez>("ILK_tfreez")("R404A", &Triple), 0);
  EXPECT_LT(Triple, 0);
}

}  // namespace

}  // namespace trellisor
