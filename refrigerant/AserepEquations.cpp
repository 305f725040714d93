/*
 * Computes thermodynamic and transport properties of refrigerants by passing each request to a
 * shared library loaded at run time, to built-in carbon dioxide equations, or, for R32 transport
 * properties on the older function set, to fitted series. Loading looks up the entry points and
 * sets FASEREP4 and FASEREP5. LoadFluid must then run for the chosen designation before properties
 * are asked, because it fills the library name FRNum, the critical data, the limits and the
 * capability flags that the Calc methods branch on. A typical request goes through Route, then on
 * version 4 through a liquid or vapour test, and ends in Call, which passes FRNum to the library
 * and leaves success or failure in the shared flag FErr. A missing result travels as the NoValue
 * marker, so intermediate values are tested with IsValueSet or FErr before many follow-up calls.
 */
#include "refrigerant/AserepEquations.h"

#include "platform/Codepage1252.h"
#include "platform/FloatCompare.h"
#include "foundation/system/Folders.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "refrigerant/RefrigDesignation.h"
#include "refrigerant/RootFinders.h"

#include <dlfcn.h>

#include <cfenv>
#include <cmath>
#include <cstring>
#include <vector>

namespace trellisor {

namespace {

// Fluids whose library data lack a triple point, searched from the top (K).
struct TTriplePointRow
{
  // Compared through SameText with FRNum, the file-name form of the designation, so a row must
  // spell the fluid as the library's file does.
  const char* Designation;
  double T;
};
// The lookup compares whole designations, so each spelling needs its own row: R1234zeE and R1234ze
// both stand here with 168.62. The values are a last resort, read when the library's own answer is
// negative or NaN.
const TTriplePointRow TriplePointTable[] = {
  {"R11", 162.68},   {"R113", 236.93},     {"R114", 180.63},  {"R1150", 103.986},   {"R12", 116.099},
  {"R123", 166},     {"R1233zdE", 195.15}, {"R1234yf", 220},  {"R1234zeE", 168.62}, {"R1234ze", 168.62},
  {"R125", 172.52},  {"R1270", 87.953},    {"R13", 92},       {"R134a", 169.85},    {"R13b1", 105.37},
  {"R14", 89.54},    {"R152a", 154.56},    {"R22", 115.73},   {"R227ea", 146.35},   {"R23", 118.02},
  {"R236fa", 179.6}, {"R245fa", 170},      {"R290", 85.525},  {"R404A", 172.52},    {"R407A", 136.34},
  {"R407B", 136.34}, {"R407C", 136.34},    {"R407F", 200},    {"R410A", 136.34},    {"R417A", 172.52},
  {"R422A", 172.52}, {"R422D", 172.52},    {"R427A", 136.34}, {"R448A", 203.15},    {"R449A", 203.15},
  {"R449B", 203.15}, {"R450A", 203.15},    {"R452A", 203.15}, {"R452B", 203.15},    {"R452C", 203.15},
  {"R457A", 203.15}, {"R502", 115.73},     {"R503", 118.02},  {"R507", 172.52},     {"R507A", 172.52},
  {"R513A", 203.15}, {"R600", 134.895},    {"R600a", 113.73}, {"R717", 195.495},    {"R718", 273.16},
  {"R723", 183.15},  {"R744", 216.592},    {"RE170", 131.65},
};

// Built-in R32 transport correlations, fitted by tools/fit_r32_transport.py to the reference
// correlations of the public literature. Vapour: ln(value) = sum_i tau^i sum_j c[i][j] x^j with
// x = ln(V) / ln(0.0023584905591936636) and tau = T / 351.255. Liquid: Chebyshev series in
// y = (T - 186.65075125208682 - 79.77352879799665) / 79.77352879799665.
// BEGIN fitted R32 coefficients (tools/fit_r32_transport.py)
const double R32MuGasGrid[11][11] = {
  {-14.4765106796121, -10.2903153075822, -20.6061345633049, 1351.56419472723, 3642.41906367188, -41068.8992322709,
   -3974.20489451196, 266954.985937568, -285688.737108299, -121596.408948979, 221450.179318137},
  {-35791.65437811971, 612189.110499032, -4248951.4874265455, 15657201.914434068, -34091624.016117975,
   46843638.523917355, -41308882.88952498, 20258651.574255906, -2928162.8858197415, 1327617.8687716688,
   -2417844.553524683},
  {317542.4736906917, -5467746.050468853, 38264628.70335043, -142219280.5892618, 310756004.7528697, -422252973.40289754,
   363783950.39501595, -181021935.3083009, 33969556.746411264, -6481663.684677209, 11804341.901691305},
  {-1218164.9588034349, 21117468.231244974, -148995149.62141418, 558717965.28586, -1228758903.6806393,
   1664987829.7631276, -1409709185.2166505, 688164448.7107655, -133283470.84468609, 18634227.67349917,
   -33936471.44203786},
  {2639250.001456866, -46049057.9234911, 327453416.4653346, -1238839770.8882825, 2745923542.4106116,
   -3727281478.0028543, 3122215006.567896, -1491847407.9118555, 285800792.1740284, -34936085.104152605,
   63625253.22795112},
  {-3532413.9275759887, 62008617.55404698, -444195794.66141737, 1694882064.79214, -3788136338.4281845,
   5164650037.830713, -4302583098.6751995, 2017785847.853059, -376388751.0360913, 44634285.50527855,
   -81287520.03711087},
  {2991382.917913513, -52811134.510329165, 380895764.65378547, -1465029747.461405, 3301727887.2159853,
   -4528113257.098057, 3765243909.3112783, -1737635405.1816676, 312000411.0531888, -39356317.81778849,
   71675337.4000362},
  {-1565719.075679393, 27790910.491517093, -201696147.2762424, 781536196.8695195, -1775554370.297247, 2451493215.108253,
   -2039218649.5331745, 926213097.3091252, -156966199.69380534, 23650961.825584132, -43072898.14388879},
  {463223.94465771446, -8265618.167516012, 60331298.42209088, -235352422.20963496, 538820081.6452804,
   -749448165.3386551, 624228218.4031707, -277244659.2897193, 41872744.79083197, -9271159.912799213,
   16884544.888475902},
  {-59280.31504784416, 1064406.863138396, -7809060.489395215, 30644219.4653079, -70697180.68407363, 99237966.26805395,
   -82641099.51264063, 34575394.75963652, -3271707.4897063198, 2140907.8798586945, -3899000.291178428},
  {-26.332053212030686, -18.717571951191275, -37.481534316095875, 2458.428075845308, 6625.37919031832,
   -74702.28592216675, -7228.881121552547, 485577.84748674673, -519653.60949916067, -221177.8225913038,
   402806.8665629009},
};
// Row i belongs to tau^i and column j to x^j, as PolyGrid11 reads them. Entries reach about 6e10
// while the whole sum is just the logarithm of a small number, so the terms cancel almost
// completely. Shortening the digits would therefore shift the result visibly.
const double R32CondGasGrid[11][11] = {
  {-4.64997620103106, 333.877451318863, 1610.06657793426, -19021.7651626627, -61400.1900574099, 167319.962507627,
   208458.282243594, 1405782.94891253, -3619965.62503633, 748860.1918755, 719403.51989931},
  {5326.870185136137, -1635811.5168035333, 25338030.658800066, -159308585.45369914, 511153558.97112596,
   -877391163.2996224, 772346367.1183451, -319942288.1529187, 75242323.05062535, -8176229.713846679,
   -7854614.919395432},
  {285252.9931717389, 7715621.134202081, -169239542.10657844, 1180488097.803483, -4008498305.9167967, 7212857347.87193,
   -6732418859.088539, 2988607483.7474074, -615222955.5597336, 39917789.94572513, 38347610.01467443},
  {-2283170.4930521995, -5067183.710218911, 444816835.7529113, -3645717999.463488, 13285543000.543375,
   -25104752273.20306, 24635967867.337708, -11647567101.08855, 2431959752.553458, -114760225.50043827,
   -110246092.74888454},
  {7326805.861656685, -38512358.992662944, -545737581.575781, 6054378604.261303, -24254501974.99397, 48387721307.70828,
   -49751400643.47356, 24828748158.690205, -5407763611.998591, 215156381.84226322, 206693131.91621414},
  {-12735501.506840298, 112782582.8636347, 208170660.42582244, -5762186474.757564, 26559178768.381565,
   -56517471566.70659, 60883419953.150826, -31900482116.86007, 7313069785.718886, -274883443.4883153,
   -264070809.14833015},
  {13061733.218641147, -143267307.5646954, 233866685.0986425, 3019311495.5727706, -17707689411.44017, 40926808076.05303,
   -46338369059.68952, 25444405139.978935, -6191474025.625113, 242378701.53639692, 232844652.34719992},
  {-7931410.975951695, 97985045.8187686, -320869767.49623615, -672318039.0274613, 6900057724.810318, -17893912452.11635,
   21439521588.372375, -12361765760.378378, 3244535073.7206335, -145656142.0179652, -139926707.81477302},
  {2645239.9425952574, -35259046.426743716, 149206508.58988723, -50958128.736336865, -1383781589.3090193,
   4295067118.25857, -5509695224.411633, 3363059435.650616, -989240327.901772, 57097102.21886909, 54851168.159215085},
  {-374268.1139027282, 5257542.006459527, -25556567.05583812, 36365529.40952939, 98708983.91443074, -429394246.3522235,
   600036604.6551173, -399023721.7433518, 149098013.12143245, -13184934.485782884, -12666300.574688526},
  {-8.458075531465505, 607.3064848981315, 2928.6310591947913, -34599.64514483452, -111683.89314266974,
   304346.6933223628, 379175.25168944313, 2557049.294168865, -6584537.501735377, 1362139.4586893332,
   1308559.2368325042},
};
// Fourteen terms carry data; the twelve zeros pad the series to the fixed length of 26 that
// ChebyshevSum takes. They cost nothing in accuracy, because the recurrence stays at zero until it
// reaches term 13.
const double R32MuLiqSeries[26] = {0.0002226429329830686,
                                   -0.00021469080551898915,
                                   6.13197837212905e-05,
                                   -1.8985087294338582e-05,
                                   4.747184597681791e-06,
                                   -1.7462244063759633e-06,
                                   3.0989360921340883e-07,
                                   -1.8456889877064166e-07,
                                   -6.1569567185016575e-09,
                                   -3.170515789768052e-08,
                                   -1.1223373715767799e-08,
                                   -9.85604667281553e-09,
                                   -4.5776530946711155e-09,
                                   -3.7160736401222437e-09,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0};
const double R32CondLiqSeries[26] = {0.1567960943141666,
                                     -0.06293642132469472,
                                     -0.0032310498980701505,
                                     -6.517227568625017e-05,
                                     -7.737110186157823e-05,
                                     7.736635711789148e-05,
                                     0.00010527018640116225,
                                     0.00010246894751741561,
                                     7.789981517689e-05,
                                     6.054740803295447e-05,
                                     3.916957123894725e-05,
                                     2.9251156001411104e-05,
                                     1.5246028451445804e-05,
                                     1.1592665480709894e-05,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0,
                                     0.0};
// The value falls from about 0.0278 at the lower end of the range (y = -1, where the terms
// alternate in sign) to about 0.00036 at the upper end (y = 1, where they add up), as surface
// tension vanishes towards the critical point.
const double R32SigmaSeries[26] = {0.0130813924505404,
                                   -0.0138805327464991,
                                   0.000948203866169672,
                                   0.00014570481230677585,
                                   4.092103059186401e-05,
                                   1.4825454002619558e-05,
                                   6.194797048922462e-06,
                                   2.846745576724642e-06,
                                   1.3866000946004156e-06,
                                   7.160495875196094e-07,
                                   3.711505411451778e-07,
                                   2.064486517739583e-07,
                                   1.0039690371284918e-07,
                                   5.96043460825085e-08,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0,
                                   0.0};
// END fitted R32 coefficients

// The volume of the correlations' basis: close to 1/424 m3/kg but not equal to it.
const double R32LnV0 = std::log(0.0023584905591936636);
// It lies inside the allowed volume range of the vapour fits, so once it is put in, the
// temperature alone decides whether a value is answered.
constexpr double R32FallbackVolume = 0.06499;  // m3/kg, when ln(V) cannot be taken
// Divisor for tau in the vapour grids; the permitted 230 to 450 K give tau from about 0.655 to
// 1.281.
constexpr double R32TCrit = 351.255;           // K
// R32A is the lower end of the liquid range and R32B half its width, so the upper end is 186.65 +
// 2 * 79.77 = 346.20 K. Both belong to the fitted coefficients and must change together with them.
constexpr double R32A = 186.65075125208682, R32B = 79.77352879799665;

// Rows by Horner's rule in x, then the rows as coefficients of a polynomial in tau.
double PolyGrid11(const double (&C)[11][11], double X, double Tau)
{
  // Holds the eleven polynomials in X, already evaluated, which become the coefficients of the
  // polynomial in Tau.
  double Rows[11];
  for (int I = 0; I < 11; ++I) {
    double A = 0;
    // Runs from the highest power down: the first pass leaves c10, the second c10 * X + c9, and
    // after the last one c0 has been added without a factor. Counting upwards would reverse the
    // powers.
    for (int J = 10; J >= 0; --J)
      A = A * X + C[I][J];
    Rows[I] = A;
  }
  double L = 0;
  // Same scheme as above with the row values: Rows[10] ends up multiplied by Tau ten times and
  // Rows[0] not at all.
  for (int I = 10; I >= 0; --I)
    L = L * Tau + Rows[I];
  return L;
}

// Clenshaw's recurrence for sum c_k T_k(y), c0 taken in full. The series holds where its data lie
// (y from -1 to 1, 186.65 to 346.20 K); beyond, it diverges (to values at or below zero under about
// 170 K), so no value is answered there.
double ChebyshevSum(const double (&C)[26], double T)
{
  // Maps the temperature range linearly to -1 to 1: 186.65 K gives -1, 266.42 K gives 0 and 346.20
  // K gives 1.
  const double Y = (T - R32A - R32B) / R32B;
  // Written as a negated range test so that a NaN temperature, which fails each comparison, is
  // refused as well.
  if (!(Y >= -1 && Y <= 1))
    return NoValue;
  // A holds the newest term b(k) of the recurrence, and B holds the next coefficient less the term
  // before it. Starting with c25 and c24 works because the terms beyond c25 are zero.
  double A = C[25], B = C[24];
  for (int K = 23; K >= 0; --K) {
    // NewA needs the old A and B, and B then needs the old A, so A may be replaced only at the end
    // of the pass.
    const double NewA = 2 * Y * A + B;
    B = C[K] - A;
    A = NewA;
  }
  // After the loop A is b1 and B is c0 - b2, so this is y * b1 + c0 - b2. For a series of just c0
  // and c1 it reduces to c1 * y + c0.
  return Y * A + B;
}

// The range of the vapour fits' data: 230 to 450 K and 0.0025 to 0.3 m3/kg. Beyond it the grids
// diverge (4.18 W/(m K) for low-pressure vapour), so no value is answered there.
constexpr double R32VapourTLow = 230, R32VapourTHigh = 450, R32VapourVLow = 0.0025, R32VapourVHigh = 0.3;

// Evaluates one vapour grid at a temperature and volume. The grids give the natural logarithm of
// the property, so the result is positive by construction or else the marker.
double R32Vapour(const double (&C)[11][11], double T, double V)
{
  // Zero, negative and NaN volumes all fail V > 0 and take the fallback, so the logarithm below is
  // defined for them too.
  const double VFit = V > 0 ? V : R32FallbackVolume;
  // The negation also catches a NaN temperature. The limits themselves are accepted.
  if (!(T >= R32VapourTLow && T <= R32VapourTHigh && VFit >= R32VapourVLow && VFit <= R32VapourVHigh))
    return NoValue;
  // Both logarithms are negative, so X is positive: 0.06499 m3/kg gives -2.7335 / -6.0497 = 0.452,
  // and the permitted volumes span about 0.20 to 0.99.
  const double X = std::log(VFit) / R32LnV0;
  const double Value = std::exp(PolyGrid11(C, X, T / R32TCrit));
  // Guards against an exponent large enough to overflow, which would otherwise hand infinity on as
  // a property.
  return std::isfinite(Value) ? Value : NoValue;
}

// The test is negated so that NaN counts as bad; zero passes.
bool NegativeOrNaN(double Value) { return !(Value >= 0); }

// ANSI text of Value in a fixed buffer; false (and an empty buffer) when it does not fit.
bool ToAnsiBuffer(const std::string& Value, TAnsiStr& Buffer)
{
  const std::string Ansi = Utf8ToWin1252(Value);
  // The size test uses >= because the terminator needs a byte of its own. An embedded null is
  // refused because a C reader would stop there and see a shorter, different name.
  if (Ansi.size() >= sizeof(TAnsiStr) || Ansi.find('\0') != std::string::npos) {
    Buffer[0] = '\0';
    return false;
  }
  // The extra byte copies the terminator along with the text.
  std::memcpy(Buffer, Ansi.c_str(), Ansi.size() + 1);
  return true;
}

}  // namespace

// --- construction and loading -------------------------------------------------------------------

TAserepEquations::TAserepEquations() : TAserepEquations(TAserepSettings{}) {}

// Creates the built-in carbon dioxide equations first, so they exist even if the library cannot be
// loaded. A failed load throws nothing here and shows in FLoaded.
TAserepEquations::TAserepEquations(const TAserepSettings& Settings)
  : FSettings(Settings), FR744(std::make_unique<TRefrigR744>())
{
  FR32 = false;
  FLoaded = LoadEquations();
}

// Loads from the given path directly, without the choice between LibPath and the program's folder
// that the settings constructor makes.
TAserepEquations::TAserepEquations(const std::string& AserepPath)
  : FSettings{AserepPath}, FR744(std::make_unique<TRefrigR744>())
{
  FR32 = false;
  FLoaded = LoadEquations(AserepPath);
}

// Needs no test for a loaded library, because UnloadLibrary does nothing when the handle is null.
TAserepEquations::~TAserepEquations() { UnloadLibrary(); }

// An empty LibPath means the folder of the program itself.
bool TAserepEquations::LoadEquations()
{
  FLoaded = LoadEquations(!FSettings.LibPath.empty() ? FSettings.LibPath : GetAppDir());
  return FLoaded;
}

bool TAserepEquations::LoadEquations(const std::string& AserepPath)
{
  // The old library goes first, so a failed load leaves the object with none instead of the
  // previous one.
  UnloadLibrary();
  const std::string Folder = IncludeTrailingPathDelimiter(AserepPath);
  // One folder supplies both parts: for "lib" these are lib/libASEREP32.so and the fluid folder
  // lib/AserepFluids.
  FLoaded = LoadLibraryFiles(Folder + AserepFileName(), Folder + "AserepFluids");
  return FLoaded;
}

// Takes both locations as they are given, for installations where the library and its fluid files
// do not share a folder or use other names.
bool TAserepEquations::LoadEquations(const std::string& DLLFile, const std::string& FldPath)
{
  UnloadLibrary();
  FLoaded = LoadLibraryFiles(DLLFile, FldPath);
  return FLoaded;
}

// The platform's shared-library form of "ASEREP32.DLL".
std::string TAserepEquations::AserepFileName() { return "libASEREP32.so"; }

bool TAserepEquations::SetFluidPath(const std::string& APath)
{
  // Without a loaded library the path is refused. Otherwise the new path makes
  // CalcRefrigerantNames read the folder again, since that method compares it with the folder
  // listed last.
  if (!FLoaded)
    return false;
  FFluidPath = APath;
  return true;
}

// Safe to repeat, as the handle is reset to null. The entry pointers are not touched, so they
// dangle until ClearEntryPoints runs; LoadLibraryFiles does that at its start and after each
// failure that follows a lookup.
void TAserepEquations::UnloadLibrary()
{
  if (FDLLHandle) {
    dlclose(FDLLHandle);
    FDLLHandle = nullptr;
  }
}

// Pointers and version flags are reset together, because a set flag sends the Calc methods to the
// version 4 or 5 functions.
void TAserepEquations::ClearEntryPoints()
{
// The entry point lists are macros that apply the macro handed to them to each entry, so one list
// serves clearing here and lookup below. A new entry point is added to the list and needs no
// change here.
#define ASEREP_CLEAR_ILK(Name, Params) F##Name = nullptr;
#define ASEREP_CLEAR(Name, Field, Params) FASEREP_##Field = nullptr;
  ASEREP_ILK_ENTRY_POINTS(ASEREP_CLEAR_ILK)
  ASEREP_VERSION4_ENTRY_POINTS(ASEREP_CLEAR)
  ASEREP_VERSION5_ENTRY_POINTS(ASEREP_CLEAR)
#undef ASEREP_CLEAR_ILK
#undef ASEREP_CLEAR
  FASEREP4 = false;
  FASEREP5 = false;
}

// Expects the previous library to be unloaded already, since the handle is overwritten below. It
// succeeds when the whole ILK set is found and the fluid folder fits the library's buffer; the
// version 4 and 5 sets are optional extras.
bool TAserepEquations::LoadLibraryFiles(const std::string& LibraryFile, const std::string& FluidFolder)
{
  FDllFileName = LibraryFile;
  // Forces a new folder scan even if the new library uses the same fluid folder as the old one.
  FFluidListRead = false;
  ClearEntryPoints();
  // A library's start-up code may change the floating-point state; the model relies on the default.
  std::fenv_t Environment;
  // The state must be saved before dlopen, as a library's initialisers run inside that call.
  std::fegetenv(&Environment);
  // RTLD_NOW resolves the library's function references here, so an unresolved one fails the load
  // instead of a later property call. RTLD_LOCAL keeps its symbols out of the lookup of other
  // libraries.
  FDLLHandle = dlopen(LibraryFile.c_str(), RTLD_NOW | RTLD_LOCAL);
  // Stands before the handle test so that the state is restored after a failed load too.
  std::fesetenv(&Environment);
  if (!FDLLHandle)
    return false;
  // One missing ILK function rejects the library, which is why later code may call the FILK
  // pointers without a null test once FLoaded is true.
  if (!LoadILKEntryPoints()) {
    UnloadLibrary();
    ClearEntryPoints();
    return false;
  }
  FFluidPath = FluidFolder;
  TAnsiStr Folder;
  if (!ToAnsiBuffer(FluidFolder, Folder)) {
    // The library cannot be told a folder that long; cutting it would point it elsewhere.
    UnloadLibrary();
    // The lookup above succeeded, so the pointers now refer to a library that is no longer mapped
    // and must not survive.
    ClearEntryPoints();
    return false;
  }
  // Must come before the folder is passed on, because the version decides which function receives
  // it.
  FASEREP4 = LoadASEREP4EntryPoints();
  FASEREP5 = LoadASEREP5EntryPoints();
  if (FASEREP4 && FASEREP_set_fluid_path)
    FASEREP_set_fluid_path(Folder);
  else
    FILK_Set_Fluids(Folder);
  return true;
}

bool TAserepEquations::LoadILKEntryPoints()
{
  // Becomes false at the first missing function, yet the lookup goes through the whole list.
  bool All = true;
// The list name serves three times: ILK_pc yields the member FILK_pc, its type TILK_pc and,
// through #Name, the exported symbol "ILK_pc".
#define ASEREP_LOOKUP_ILK(Name, Params)                          \
  F##Name = reinterpret_cast<T##Name>(dlsym(FDLLHandle, #Name)); \
  All = All && F##Name != nullptr;
  ASEREP_ILK_ENTRY_POINTS(ASEREP_LOOKUP_ILK)
#undef ASEREP_LOOKUP_ILK
  return All;
}

// Tells a version 4 library by its exported "Tmin" and then fetches the rest of the set. Just the
// six limit functions decide the answer; other entries may stay null, so they are called through
// helpers or after a test.
bool TAserepEquations::LoadASEREP4EntryPoints()
{
  FASEREP_Tmin = reinterpret_cast<TASEREP_Tmin>(dlsym(FDLLHandle, "Tmin"));
  if (!FASEREP_Tmin)
    return false;
// Name is the exported symbol and function type, Field the suffix of the member. They are separate
// so that a member may be named differently from its symbol. The macro stays defined for the
// version 5 lookup that follows.
#define ASEREP_LOOKUP(Name, Field, Params) FASEREP_##Field = reinterpret_cast<TASEREP_##Name>(dlsym(FDLLHandle, #Name));
  ASEREP_VERSION4_ENTRY_POINTS(ASEREP_LOOKUP)
  return FASEREP_Tmin && FASEREP_Tmax && FASEREP_Pmin && FASEREP_Pmax && FASEREP_Vmin && FASEREP_Vmax;
}

// The presence of "p_TP_Tv" alone marks version 5. Other version 5 entries may be null, and Call
// and Call2 report such a function as an error.
bool TAserepEquations::LoadASEREP5EntryPoints()
{
  FASEREP_p_TP_Tv = reinterpret_cast<TASEREP_p_TP_Tv>(dlsym(FDLLHandle, "p_TP_Tv"));
  if (!FASEREP_p_TP_Tv)
    return false;
  ASEREP_VERSION5_ENTRY_POINTS(ASEREP_LOOKUP)
#undef ASEREP_LOOKUP
  return true;
}

// The two sets are looked up independently, so either flag is enough.
bool TAserepEquations::CalcASEREPVersion4OrLater() { return FASEREP4 || FASEREP5; }
bool TAserepEquations::CalcASEREPVersion5OrLater() { return FASEREP5; }

std::string TAserepEquations::Text(TASEREP_library_info Fn)
{
  if (!Fn)
    return std::string();
  // Zeroed because the function's status is not looked at: if nothing is written, the text comes
  // out empty.
  char Buffer[ASEREP_TEXT_BUFFER] = {};
  Fn(Buffer);
  // strnlen keeps the read inside the buffer even if the library fills it without a terminator.
  return Win1252ToUtf8(std::string(Buffer, strnlen(Buffer, sizeof(Buffer))));
}

std::string TAserepEquations::Text(TASEREP_fluid_file_author Fn)
{
  if (!Fn)
    return std::string();
  char Buffer[ASEREP_TEXT_BUFFER] = {};
  // Passes the designation FRNumber in the ANSI code page, not the file-name form FRNum. The
  // converted temporary lives until the call has returned, so its c_str stays valid throughout.
  Fn(Utf8ToWin1252(FRNumber).c_str(), Buffer);
  return Win1252ToUtf8(std::string(Buffer, strnlen(Buffer, sizeof(Buffer))));
}

std::string TAserepEquations::CalcLibraryText(TLibraryText Kind)
{
  // Each kind maps to one optional entry point. A function the library lacks is null, and Text
  // answers it with an empty string, the same as for an unlisted kind.
  switch (Kind) {
    case ltxLibraryInfo: return Text(FASEREP_library_info);
    case ltxLibraryVersion: return Text(FASEREP_library_version);
    case ltxFluidFileAuthor: return Text(FASEREP_fluid_file_author);
    case ltxFluidFileDate: return Text(FASEREP_fluid_file_date);
    case ltxFluidFileGuiVersion: return Text(FASEREP_fluid_file_gui_version);
    case ltxFluidFileDataSourceEOS: return Text(FASEREP_fluid_file_data_source_eos);
    case ltxFluidFileDataVersionEOS: return Text(FASEREP_fluid_file_data_version_eos);
    case ltxFluidFileDataSourceTRS: return Text(FASEREP_fluid_file_data_source_trs);
    case ltxFluidFileDataVersionTRS: return Text(FASEREP_fluid_file_data_version_trs);
    case ltxFluidFileFluidName: return Text(FASEREP_fluid_file_fluid_name);
    case ltxFluidFileDescription: return Text(FASEREP_fluid_file_description);
  }
  return std::string();
}

TFluidEquationType TAserepEquations::CalcFluidEquationType(TPhaseID APhaseID, TPropertyType APropertyType)
{
  if (!FASEREP_fluid_equation_type)
    return fetUnknown;
  // Starts outside the valid range, so a call that reports success without writing still ends as
  // fetUnknown.
  int32_t Kind = -1;
  if (FASEREP_fluid_equation_type(Utf8ToWin1252(FRNumber).c_str(), static_cast<int32_t>(APhaseID),
                                  static_cast<int32_t>(APropertyType), &Kind) != 0)
    return fetUnknown;
  // The number comes from the library, so it is checked against the first and last enumerators
  // before the cast.
  return Kind >= fetPoly && Kind <= fetUnknown ? static_cast<TFluidEquationType>(Kind) : fetUnknown;
}

// --- fluid list, revision, reference text ---------------------------------------------------------

std::vector<std::string> TAserepEquations::CalcRefrigerantNames()
{
  // The folder is read once per path: again after a new library was loaded (FFluidListRead is
  // reset) or when the path differs from the one listed last. Files added to an unchanged folder
  // in between do not appear.
  if (!FFluidListRead || FListedFluidPath != FFluidPath) {
    FFluidFilesFound.clear();
    // An empty path gives an empty list, which is then remembered like any other.
    if (!FFluidPath.empty())
      EnumFiles(FFluidPath, "*.ref", false, {},
                [this](const std::string& Path, const TSearchRec&) { AddFluidFile(Path); });
    FListedFluidPath = FFluidPath;
    FFluidListRead = true;
  }
  return FFluidFilesFound;
}

void TAserepEquations::AddFluidFile(const std::string& FileName)
{
  // Without a delimiter rfind returns npos, and npos + 1 wraps to 0, so the whole string is kept.
  std::string Name = FileName.substr(FileName.rfind(PathDelim) + 1);
  // Cuts at the last dot: "R134a.ref" becomes "R134a".
  const size_t Dot = Name.rfind('.');
  if (Dot != std::string::npos)
    Name.erase(Dot);
  // May rewrite Name to its proper spelling, so the list receives the corrected form and not the
  // file name.
  if (!CheckFluidName(Name))
    return;
  FFluidFilesFound.push_back(Name);
}

// Decides whether a file name denotes a refrigerant and normalises Name in place. On false the
// name is to be discarded.
bool TAserepEquations::CheckFluidName(std::string& Name)
{
  const std::string Designation = FileNameToRefrigName(Name);
  // If the conversion yields a really different name, that name is taken as it stands and the
  // checks below are skipped.
  if (!SameText(Designation, Name)) {
    Name = Designation;
    return true;
  }
  auto IsDigit = [](char C) { return C >= '0' && C <= '9'; };
  // Needs an R with a digit in second or third place: "R134a" passes by its second character,
  // "RE170" by its third, and "Readme" is refused.
  if (Name.size() < 2 || Name[0] != 'R' || !(IsDigit(Name[1]) || (Name.size() > 2 && IsDigit(Name[2]))))
    return false;
  // These names keep the case they came with, as the rule for letters below would spoil them.
  if (Name.find('(') != std::string::npos || SameText(Name, "R13B1"))
    return true;
  // Blends (R4xx, R5xx) carry an upper-case letter, pure fluids lower-case ones (R134a, R1234yf).
  const bool Upper = Name[1] == '4' || Name[1] == '5';
  // Starts at index 2, so the R and the character after it (the E in "RE170") stay untouched.
  // "R410a" becomes "R410A" and "R1234YF" becomes "R1234yf".
  for (size_t I = 2; I < Name.size(); ++I)
    if (!IsDigit(Name[I]))
      Name[I] = Upper ? UpCaseChar(Name[I]) : LowCaseChar(Name[I]);
  return true;
}

void TAserepEquations::GetRevision(std::string& RevStr)
{
  std::vector<char> Buffer;
  char* Text = nullptr;
  // A version 4 library is handed a buffer to write into. An older one gets a null pointer and is
  // expected to set it to a text of its own.
  if (FASEREP4) {
    Buffer.assign(ASEREP_REVISION_BUFFER, '\0');
    Text = Buffer.data();
  }
  if (!FILK_Revision) {
    RevStr = "Error calling ILK_Revision";
    return;
  }
  // Passes the address of the pointer, so the library can either fill the buffer or redirect Text;
  // the branches below tell the cases apart.
  FILK_Revision(&Text);
  if (!Text) {
    RevStr.clear();  // the library gave no text at all
  } else if (Text == Buffer.data()) {
    // The text lies in our own buffer, so its length is bounded by the buffer's size in case the
    // terminator is missing.
    RevStr = Win1252ToUtf8(std::string(Text, strnlen(Text, Buffer.size())));
  } else {
    // The pointer leads to text held by the library, whose size is unknown here, so this relies on
    // a terminating null.
    RevStr = Win1252ToUtf8(Text);
  }
}

std::string TAserepEquations::CalcReferenceStr()
{
  std::string Rev;
  GetRevision(Rev);
  if (Rev.find("3.5.0") != std::string::npos)
    return "Aserep, Version 3.5.0";
  // Keeps the part before the first " - ", so "A 4 - B" gives "A 4"; text without that separator
  // is kept whole.
  const size_t Dash = Rev.find(" - ");
  if (Dash != std::string::npos)
    Rev.erase(Dash);
  return Trim(Rev);
}

// --- calling helpers --------------------------------------------------------------------------

template <class TFn, class... TArgs>
double TAserepEquations::Call(TFn Fn, TArgs... Args)
{
  // Preset so that a call that fails without writing yields the marker. The library's convention
  // is the fluid name first, then the arguments, then the address of the result, with a nonzero
  // return for failure.
  double Value = NoValue;
  // A null entry point counts as a failed call and is never invoked. Each Call overwrites FErr, so
  // the flag describes the latest call alone and must be read before the next one.
  FErr = !Fn || Fn(FRNum, Args..., &Value) != 0;
  return Checked(Value);
}

// The two-result form of Call, with one status for both values. The arguments are taken by value,
// so presetting A and B cannot disturb them.
template <class TFn, class... TArgs>
void TAserepEquations::Call2(TFn Fn, double& A, double& B, TArgs... Args)
{
  A = NoValue;
  B = NoValue;
  FErr = !Fn || Fn(FRNum, Args..., &A, &B) != 0;
  A = Checked(A);
  B = Checked(B);
}

// Asks the library without touching FErr. The liquid tests use it, so a failed test call does not
// mark the actual property call as failed; a missing function gives the marker.
template <class TFn, class... TArgs>
double TAserepEquations::Probe(TFn Fn, TArgs... Args)
{
  double Value = NoValue;
  if (Fn)
    Fn(FRNum, Args..., &Value);
  return Value;
}

// Picks the equations for one property: the built-in ones when FInternalCO2 is set, otherwise the
// library. Just the chosen callable runs, so the other may refer to functions that are absent.
template <class TCO2, class TLibrary>
double TAserepEquations::Route(TCO2 CO2, TLibrary Library)
{
  if (!FInternalCO2)
    return Result(Library());
  // A flag left by an earlier call would turn this result into the no-value marker.
  FErr = false;
  // An exception from the built-in equations ends here as the marker, so callers see the same sign
  // of failure on both routes.
  try {
    return CO2(*FR744);
  } catch (...) {
    return NoValue;
  }
}

template <class TFn, class TOtherwise>
double TAserepEquations::Liquid(TFn Fn, double A, double B, TOtherwise Otherwise)
{
  // A fluid without liquid equations gets the saturated-liquid value instead. Otherwise is a
  // callable so that this value is computed only when needed.
  if (!FSupportsLiquid)
    return Otherwise();
  return Result(Call(Fn, A, B));
}

// The form of Liquid for temperature and volume together. Otherwise must set both T and V itself,
// since nothing is written after it.
template <class TFn, class TOtherwise>
void TAserepEquations::Liquid2(TFn Fn, double A, double B, double& T, double& V, TOtherwise Otherwise)
{
  if (!FSupportsLiquid) {
    Otherwise();
    return;
  }
  Call2(Fn, T, V, A, B);
  T = Result(T);
  V = Result(V);
}

// --- fluid switch --------------------------------------------------------------------------------

void TAserepEquations::LoadFluid()
{
  // Cleared first so that nothing below runs with the previous fluid's capabilities; the library
  // is asked for the new ones at the end.
  FSupportsTwoPhaseDetails = false;
  FSupportsLiquid = false;
  FOwnMixtureStates = false;
  // Without a library only "R744" has equations (the built-in ones); any other designation is
  // reported invalid rather than silently computed as carbon dioxide.
  const bool NoLibrary = !FLoaded;
  // A version 4 library serves R744 itself. An older one leaves R744 to the built-in equations,
  // and with no library at all they step in if FallbackToInternalCO2 allows it.
  FInternalCO2 = !FASEREP4 && SameText(FRNumber, "R744") && (!NoLibrary || FSettings.FallbackToInternalCO2);
  // Matters on the older function set alone, where the transport properties of R32 come from the
  // fitted series.
  FR32 = !FASEREP4 && SameText(FRNumber, "R32");
  // FRNum is the name that Call and its relatives pass to the library. It is left empty when the
  // text does not fit, and that case is refused below.
  const bool NameFits = ToAnsiBuffer(RefrigNameToFileName(FRNumber), FRNum);
  SetFluidPath(FFluidPath);
  if (FInternalCO2) {
    FPCK = FR744->PCK();
    FTCK = FR744->TCK();
    FVCK = FR744->VCK();
    FMolarMass = FR744->RMOL();
    FInvalidRNum = false;
  } else if (!NameFits) {
    FInvalidRNum = true;  // longer than the library's name buffer: refused, never cut
  } else if (FASEREP4) {
    // The critical pressure doubles as the test whether the library knows the fluid, so it is
    // fetched ahead of the other critical data.
    FInvalidRNum = !FASEREP_p_crit || FASEREP_p_crit(FRNum, &FPCK) != 0;
  } else if (FLoaded) {
    FInvalidRNum = FILK_pc(FRNum, &FPCK) != 0;
  } else {
    FInvalidRNum = true;
  }
  if (FInvalidRNum) {
    // Clears the data of the previous fluid, so an invalid designation cannot answer with old
    // values.
    FPCK = FTCK = FVCK = FDCK = FMolarMass = NoValue;
  } else {
    if (!FInternalCO2) {
      // A call that fails (or an entry point the library lacks) writes nothing: the field then says
      // "unknown" instead of keeping the previous fluid's value. The library gives kg/mol.
      FTCK = FVCK = FMolarMass = NoValue;
      if (FASEREP4) {
        if (FASEREP_T_crit)
          FASEREP_T_crit(FRNum, &FTCK);
        if (FASEREP_v_crit)
          FASEREP_v_crit(FRNum, &FVCK);
        if (FASEREP_m_mass)
          FASEREP_m_mass(FRNum, &FMolarMass);
      } else {
        FILK_tc(FRNum, &FTCK);
        FILK_vc(FRNum, &FVCK);
        FILK_Molmas(FRNum, &FMolarMass);
      }
      // Turns kg/mol into g/mol, for instance 0.052 into 52 for R32. The test keeps the marker
      // from being scaled.
      FMolarMass = IsValueSet(FMolarMass) ? FMolarMass * 1000 : NoValue;
    }
    FDCK = 1 / FVCK;
    // Needs the critical temperature and pressure, so it must follow their assignment.
    SetTriplePointAndLimits();
  }
  // The equation type for enthalpy stands for the whole two-phase family: if it is known, the
  // fluid counts as having two-phase functions.
  if (FASEREP5)
    FSupportsTwoPhaseDetails = FluidEquationType(phTwophase, ptH) != fetUnknown;
  if (FASEREP4)
    FSupportsLiquid = FluidEquationType(phLiquid, ptH) != fetUnknown;
  // The given dew and bubble values of the DB forms are ignored wherever the two-phase entry points
  // answer.
  FOwnMixtureStates = FSupportsTwoPhaseDetails;
}

void TAserepEquations::SetTriplePointFromTable(const std::string& Designation)
{
  // The first match ends the search. Without a match the field keeps its value, so the marker
  // stays and the triple point remains unknown.
  for (const TTriplePointRow& Row : TriplePointTable)
    if (SameText(Row.Designation, Designation)) {
      FTriplePoint = Row.T;
      return;
    }
}

void TAserepEquations::SetTriplePointAndLimits()
{
  if (FInternalCO2) {
    FTriplePoint = FR744->TMIN();
  } else {
    // A failed call may write nothing: without the marker the previous fluid's triple point would
    // pass for this one's and the table would never be asked.
    FTriplePoint = NoValue;
    FILK_tfreez(FRNum, &FTriplePoint);
  }
  // Catches both the marker from a failed call and an unusable answer, after which the built-in
  // table is tried.
  if (NegativeOrNaN(FTriplePoint))
    SetTriplePointFromTable(FRNum);

  // A version 4 library knows its limits, so no search is needed. A missing or failing function
  // leaves its field at the marker.
  if (FASEREP4) {
    // Pairs each limit function with the field it fills; the eight share one signature and so one
    // loop.
    const std::pair<TASEREP_Tmin, double*> Limits[] = {
      {FASEREP_Tmin_dew, &FTMin_dew}, {FASEREP_Tmin_liq, &FTMin_liq}, {FASEREP_Tmin, &FTMin}, {FASEREP_Tmax, &FTMax},
      {FASEREP_Pmin, &FPMin},         {FASEREP_Pmax, &FPMax},         {FASEREP_Vmin, &FVMin}, {FASEREP_Vmax, &FVMax}};
    for (const auto& [Fn, Field] : Limits) {
      *Field = NoValue;
      if (Fn)
        Fn(FRNum, Field);
    }
    return;
  }
  // The search starts at the higher of triple point + 5 K and half the critical temperature. With
  // 169.85 K and 374.2 K that is 187.1 and not 174.85. Water is exempt, as half its critical
  // temperature (about 323.5 K) would cut off ordinary cold water; it starts at 278.16 K.
  double TLow;
  if (SameText(FRNum, "R718"))
    TLow = FTriplePoint + 5;
  else
    TLow = FTriplePoint + 5 >= 0.5 * TCK() ? FTriplePoint + 5 : 0.5 * TCK();
  // The search stops at the critical temperature; the limits are then the no-value marker.
  FindLowestSaturationTemperature(TLow, 0.1, FTMin, FPMin);
  // Saturated liquid at the lowest temperature is taken as the densest state, so FTMin has to be
  // found first.
  FVMin = VBubT(FTMin);
  if (FInternalCO2) {
    FTMax = 1100;
    FPMax = 800000000;
  } else {
    // 773.15 K is 500 degrees Celsius; the pressure limit scales with the fluid's critical
    // pressure.
    FTMax = 773.15;
    FPMax = 5 * FPCK;
  }
  // The largest volume belongs to the hottest state at the lowest pressure, so both limits must be
  // set before this line.
  FVMax = VTP(FTMax, FPMin);
  // This route knows a single lower temperature, which therefore holds for the dew and the liquid
  // side alike.
  FTMin_dew = FTMin;
  FTMin_liq = FTMin;
}

// --- saturation ------------------------------------------------------------------------------------

double TAserepEquations::CalcTDewP(double P)
{
  return Route([&](TRefrigR744& C) { return C.TDewP(P); },
               [&] { return FASEREP4 ? Call(FASEREP_T_D_p, P) : Call(FILK_t_D, P); });
}

double TAserepEquations::CalcPDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.PDewT(T); },
               [&] { return FASEREP4 ? Call(FASEREP_p_D_T, T) : Call(FILK_p_D, T); });
}

// ILK has no dew-line functions: the vapour functions of T and P are asked 0.01 K above the
// saturation temperature, at the dew pressure, so that they land on the vapour side.
#define ASEREP_DEW_T(Name, CO2Call, V4Fn, IlkFn)                              \
  double TAserepEquations::Calc##Name(double T)                               \
  {                                                                           \
    return Route([&](TRefrigR744& C) { return C.CO2Call; },                   \
                 [&] {                                                        \
                   if (FASEREP4)                                              \
                     return Call(V4Fn, T);                                    \
                   const double P = PDewT(T);                                 \
                   return IsValueSet(P) ? Call(IlkFn, T + 0.01, P) : NoValue; \
                 });                                                          \
  }
// The pressure form reuses the functions of the temperature form. Version 4 has its dew functions
// in T, so the dew temperature at P is found first; the ILK functions take that temperature,
// raised by 0.01 K, together with P.
#define ASEREP_DEW_P(Name, CO2Call, V4Fn, IlkFn)                       \
  double TAserepEquations::Calc##Name(double P)                        \
  {                                                                    \
    return Route([&](TRefrigR744& C) { return C.CO2Call; },            \
                 [&] {                                                 \
                   if (FASEREP4) {                                     \
                     const double T = TDewP(P);                        \
                     return IsValueSet(T) ? Call(V4Fn, T) : NoValue;   \
                   }                                                   \
                   const double T = TDewP(P) + 0.01;                   \
                   return IsValueSet(T) ? Call(IlkFn, T, P) : NoValue; \
                 });                                                   \
  }
// Each line names the built-in call, the version 4 dew function and the ILK vapour function. The T
// and P forms of one property must name the same library functions, or they would disagree on the
// same dew point.
ASEREP_DEW_T(VDewT, VDewT(T, -1), FASEREP_v_D_T, FILK_V_V)
ASEREP_DEW_P(VDewP, VDewP(P, -1, -1), FASEREP_v_D_T, FILK_V_V)
ASEREP_DEW_T(HDewT, HDewT(T, -1), FASEREP_h_D_T, FILK_h_V)
ASEREP_DEW_P(HDewP, HDewP(P, -1, -1), FASEREP_h_D_T, FILK_h_V)
ASEREP_DEW_T(SDewT, SDewT(T, -1), FASEREP_s_D_T, FILK_s_V)
ASEREP_DEW_P(SDewP, SDewP(P, -1, -1), FASEREP_s_D_T, FILK_s_V)
#undef ASEREP_DEW_T
#undef ASEREP_DEW_P

#define ASEREP_SATURATION(Name, Arg, CO2Call, V4Fn, IlkFn)                       \
  double TAserepEquations::Calc##Name(double Arg)                                \
  {                                                                              \
    return Route([&](TRefrigR744& C) { return C.CO2Call; },                      \
                 [&] { return FASEREP4 ? Call(V4Fn, Arg) : Call(IlkFn, Arg); }); \
  }
ASEREP_SATURATION(TBubP, P, TBubP(P, -1), FASEREP_T_B_p, FILK_t_B)
ASEREP_SATURATION(PBubT, T, PBubT(T), FASEREP_p_B_T, FILK_p_B)
ASEREP_SATURATION(VBubT, T, VBubT(T), FASEREP_v_B_T, FILK_V_L)
ASEREP_SATURATION(HBubT, T, HBubT(T, -1), FASEREP_h_B_T, FILK_h_L)
ASEREP_SATURATION(SBubT, T, SBubT(T, -1), FASEREP_s_B_T, FILK_s_L)
#undef ASEREP_SATURATION

double TAserepEquations::CalcVBubP(double P)
{
  // Goes through the bubble temperature, as the functions used for the bubble line take T. An
  // unset temperature ends the chain instead of being passed on; the enthalpy and entropy forms
  // below work alike.
  const double T = TBubP(P);
  return IsValueSet(T) ? VBubT(T) : NoValue;
}
double TAserepEquations::CalcHBubP(double P)
{
  const double T = TBubP(P);
  return IsValueSet(T) ? HBubT(T) : NoValue;
}
double TAserepEquations::CalcSBubP(double P)
{
  const double T = TBubP(P);
  return IsValueSet(T) ? SBubT(T) : NoValue;
}

// --- critical isochore -------------------------------------------------------------------------------

double TAserepEquations::CalcPvckT(double T)
{
  // Version 4 has functions of its own for the critical isochore. The other two routes use their
  // ordinary functions of T and v with the critical volume put in.
  return Route([&](TRefrigR744& C) { return C.PTV(T, VCK(), 1); },
               [&] { return FASEREP4 ? Call(FASEREP_p_C_T, T) : Call(FILK_p_V_v, T, VCK()); });
}
double TAserepEquations::CalcHvckT(double T)
{
  return Route([&](TRefrigR744& C) { return C.HTV(T, VCK(), 1); },
               [&] { return FASEREP4 ? Call(FASEREP_h_C_T, T) : Call(FILK_h_V_v, T, VCK()); });
}
double TAserepEquations::CalcSvckT(double T)
{
  return Route([&](TRefrigR744& C) { return C.STV(T, VCK(), 1); },
               [&] { return FASEREP4 ? Call(FASEREP_s_C_T, T) : Call(FILK_s_V_v, T, VCK()); });
}
// The three pressure forms start from the temperature at which the critical volume has pressure P;
// enthalpy and entropy are then taken at that temperature and the same volume.
double TAserepEquations::CalcTvckP(double P) { return TPV(P, VCK()); }
double TAserepEquations::CalcHvckP(double P) { return HTV(TPV(P, VCK()), VCK()); }
double TAserepEquations::CalcSvckP(double P) { return STV(TPV(P, VCK()), VCK()); }

// --- liquid tests of the version 4 route ----------------------------------------------------------

bool TAserepEquations::IsLiquidTV(double V) { return LessOrNaN(V, FVCK); }

bool TAserepEquations::IsLiquidTP(double T, double P)
{
  // Above the critical pressure the liquid side lies below the temperature of the critical isochore at P.
  // The isochore's pressure rises with its temperature, so the isochore's pressure at T, above or below
  // P, tells the side without a search for that temperature.
  if (GreaterOrNaN(P, FPCK))
    return GreaterOrNaN(P, Probe(FASEREP_p_C_T, T));
  // Below the critical pressure there is no liquid at or above the critical temperature, and no
  // bubble pressure to compare with.
  if (T >= TCK())
    return false;
  // Below the critical point a state is liquid when its pressure exceeds the bubble pressure at T.
  return GreaterOrNaN(P, Probe(FASEREP_p_B_T, T));
}

bool TAserepEquations::IsLiquidHP(double H, double P, std::optional<double> Bubble)
{
  // Above the critical pressure the dividing enthalpy is that of the critical isochore at P, below
  // it that of the saturated liquid. Bubble carries the latter over from TwoPhaseState when it was
  // already computed, which saves two library calls.
  double Limit;
  if (GreaterOrNaN(P, FPCK))
    Limit = Probe(FASEREP_h_C_T, Probe(FASEREP_T_C_p, P));
  else
    Limit = Bubble ? *Bubble : Probe(FASEREP_h_B_T, Probe(FASEREP_T_B_p, P));
  return LessOrNaN(H, Limit);
}

// The entropy counterpart of IsLiquidHP, with the same two limits.
bool TAserepEquations::IsLiquidSP(double S, double P, std::optional<double> Bubble)
{
  double Limit;
  if (GreaterOrNaN(P, FPCK))
    Limit = Probe(FASEREP_s_C_T, Probe(FASEREP_T_C_p, P));
  else
    Limit = Bubble ? *Bubble : Probe(FASEREP_s_B_T, Probe(FASEREP_T_B_p, P));
  return LessOrNaN(S, Limit);
}

// Used ahead of the routes without version 4 for viscosity and conductivity, which then answer
// with the saturated-liquid value. A NaN temperature or an unset bubble pressure counts as not
// liquid.
bool TAserepEquations::IsCompressedLiquidTP(double T, double P)
{
  if (!(T < TCK()))
    return false;
  const double PBub = PBubT(T);
  return IsValueSet(PBub) && P > PBub;
}

bool TAserepEquations::IsCompressedLiquidTV(double T, double V) { return T < TCK() && V < FVCK; }

// Answers true, with T and V set, when Z lies strictly between its bubble and dew values at P. On
// false T and V are untouched and the caller has to find a single-phase state. Z is entropy or
// enthalpy, as Entropy says.
bool TAserepEquations::TwoPhaseState(double P, double Z, bool Entropy, double& T, double& V,
                                     std::optional<double>& Bubble)
{
  if (!(P < FPCK))
    return false;
  const double ZBub = Entropy ? SBubP(P) : HBubP(P);
  // Stored before the tests, so that a caller receives the bubble value even on false and can pass
  // it to the liquid test.
  Bubble = ZBub;
  // Liquid states end here, before the dew value is computed.
  if (!IsValueSet(ZBub) || !(ZBub < Z))
    return false;
  const double ZDew = Entropy ? SDewP(P) : HDewP(P);
  if (!IsValueSet(ZDew) || !(Z < ZDew))
    return false;
  // The order of arguments differs: pressure comes first with entropy but second with enthalpy.
  if (Entropy)
    TVPS_TP(P, Z, T, V);
  else
    TVHP_TP(Z, P, T, V);
  return true;
}

double TAserepEquations::TPSLiquidIteration(double P, double S)
{
  // Starts below the critical temperature, on the liquid side, and looks for the temperature at
  // which the entropy at P equals S, kept between TMin() and TMax(). Without convergence the
  // marker is returned.
  double T = 0.9 * TCK();
  if (NewtonRaphson(
        T, 100, true, 0.01, [this, P, S](double U) { return STP(U, P) - S; }, TMin(), TMax()))
    return T;
  return NoValue;
}

// --- single-phase states ------------------------------------------------------------------------------

double TAserepEquations::CalcTPV(double P, double V)
{
  return Route([&](TRefrigR744& C) { return C.TVP(V, P, 1, -1); },
               [&] {
                 // The ILK function covers both sides, while version 4 has separate liquid and
                 // vapour functions that are split at the critical volume. The other functions of
                 // T and v follow the same pattern.
                 if (!FASEREP4)
                   return Call(FILK_T_V_v, P, V);
                 return IsLiquidTV(V) ? TPVLiq(P, V) : Call(FASEREP_T_V_pv, P, V);
               });
}

double TAserepEquations::CalcTPH(double P, double H)
{
  double T, V;
  std::optional<double> Bubble;
  // The two-phase region is ruled out first, because the routes below assume a single phase.
  if (TwoPhaseState(P, H, false, T, V, Bubble))
    return T;
  return Route(
    [&](TRefrigR744& C) {
      C.TVHP(H, P, T, V, 1, -1, -1);
      return T;
    },
    [&] {
      if (!FASEREP4)
        return Call(FILK_F_Entha, P, H);
      // Reuses the bubble enthalpy from TwoPhaseState, which is empty at or above the critical
      // pressure, where the test uses the isochore instead.
      if (IsLiquidHP(H, P, Bubble))
        TVHPLiq(H, P, T, V);
      else
        Call2(FASEREP_Tv_V_hp, T, V, H, P);
      return T;
    });
}

double TAserepEquations::CalcTPS(double P, double S)
{
  double T, V;
  std::optional<double> Bubble;
  if (TwoPhaseState(P, S, true, T, V, Bubble))
    return T;
  return Route(
    [&](TRefrigR744& C) {
      C.TVSP(S, P, T, V, 1, -1, -1);
      return T;
    },
    [&] {
      if (!FASEREP4)
        return Call(FILK_F_Entro, P, S);
      if (IsLiquidSP(S, P, Bubble)) {
        TVPSLiq(P, S, T, V);
        // FErr is the state of the last library call made inside TVPSLiq. If it failed, the
        // temperature is searched for with STP, a fallback the enthalpy method does not have.
        if (FErr)
          T = TPSLiquidIteration(P, S);
      } else {
        Call2(FASEREP_Tv_V_ps, T, V, P, S);
      }
      return T;
    });
}

double TAserepEquations::CalcPTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.PTV(T, V, 1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_p_V_v, T, V);
                 return IsLiquidTV(V) ? PTVLiq(T, V) : Call(FASEREP_p_V_Tv, T, V);
               });
}

double TAserepEquations::CalcVTP(double T, double P, unsigned char xLiqGas)
{
  return Route(
    [&](TRefrigR744& C) {
      double V = C.VTP(T, P, xLiqGas, -1);
      // If the built-in equations find no positive volume for a liquid request (xLiqGas 0), the
      // saturated liquid at T stands in. The library routes ignore xLiqGas and judge the phase
      // themselves.
      if (LessOrNaN(V, 0) && xLiqGas == 0)
        V = C.VBubT(T);
      return V;
    },
    [&] {
      if (!FASEREP4)
        return Call(FILK_V_V, T, P);
      return IsLiquidTP(T, P) ? VTPLiq(T, P) : Call(FASEREP_v_V_Tp, T, P);
    });
}

double TAserepEquations::CalcVTP(double T, double P)
{
  return Route(
    [&](TRefrigR744& C) {
      double V = C.VTP(T, P, 1, -1);
      // This overload asks with phase argument 1 and takes the saturated-liquid volume whenever no
      // positive volume comes back.
      if (LessOrNaN(V, 0))
        V = C.VBubT(T);
      return V;
    },
    [&] {
      if (!FASEREP4)
        return Call(FILK_V_V, T, P);
      return IsLiquidTP(T, P) ? VTPLiq(T, P) : Call(FASEREP_v_V_Tp, T, P);
    });
}

double TAserepEquations::CalcHTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.HTV(T, V, 1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_h_V_v, T, V);
                 return IsLiquidTV(V) ? HTVLiq(T, V) : Call(FASEREP_h_V_Tv, T, V);
               });
}

double TAserepEquations::CalcHTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.HTP(T, P, 1, -1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_h_V, T, P);
                 // The version 4 enthalpy functions take T and v, so the volume at P is found
                 // first, on the side the test chose.
                 if (IsLiquidTP(T, P))
                   return HTVLiq(T, VTPLiq(T, P));
                 const double V = Call(FASEREP_v_V_Tp, T, P);
                 // FErr still belongs to the volume call, so a failed volume is not passed on as
                 // an argument. CalcSTP follows the same order.
                 return FErr ? NoValue : Call(FASEREP_h_V_Tv, T, V);
               });
}

double TAserepEquations::CalcSTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.STV(T, V, 1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_s_V_v, T, V);
                 return IsLiquidTV(V) ? STVLiq(T, V) : Call(FASEREP_s_V_Tv, T, V);
               });
}

double TAserepEquations::CalcSTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.STP(T, P, 1, -1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_s_V, T, P);
                 if (IsLiquidTP(T, P))
                   return STVLiq(T, VTPLiq(T, P));
                 const double V = Call(FASEREP_v_V_Tp, T, P);
                 return FErr ? NoValue : Call(FASEREP_s_V_Tv, T, V);
               });
}

// Shared by CalcTVSP and CalcTVHP: finds temperature and volume from the pressure and either
// entropy or enthalpy, trying the two-phase region first.
void TAserepEquations::StateAtPressure(double P, double Z, bool Entropy, double& T, double& V)
{
  std::optional<double> Bubble;
  if (TwoPhaseState(P, Z, Entropy, T, V, Bubble))
    return;
  // Preset because the ILK branch leaves V unwritten when no temperature is found.
  T = NoValue;
  V = NoValue;
  if (FInternalCO2) {
    // This branch bypasses Route, so the flag of an earlier call has to be cleared here.
    FErr = false;
    if (Entropy)
      FR744->TVSP(Z, P, T, V, 1, -1, -1);
    else
      FR744->TVHP(Z, P, T, V, 1, -1, -1);
    return;
  }
  if (!FASEREP4) {
    // The ILK set yields just the temperature; the volume follows from it at the same pressure.
    T = Entropy ? TPS(P, Z) : TPH(P, Z);
    if (IsValueSet(T))
      V = VTP(T, P);
  } else if (Entropy) {
    if (IsLiquidSP(Z, P, Bubble))
      TVPSLiq(P, Z, T, V);
    else
      Call2(FASEREP_Tv_V_ps, T, V, P, Z);
  } else {
    if (IsLiquidHP(Z, P, Bubble))
      TVHPLiq(Z, P, T, V);
    else
      Call2(FASEREP_Tv_V_hp, T, V, Z, P);
  }
  T = Result(T);
  V = Result(V);
}

// The arguments change places: callers give the property first, StateAtPressure takes the pressure
// first.
void TAserepEquations::CalcTVSP(double S, double P, double& T, double& V) { StateAtPressure(P, S, true, T, V); }
void TAserepEquations::CalcTVHP(double H, double P, double& T, double& V) { StateAtPressure(P, H, false, T, V); }

// --- two-phase family (version 5) -----------------------------------------------------------------

// A property of the two-phase state that TvFn finds from (A, B): TvFn gives T and v, Property the value
// there.
template <class TTvFn, class TPropertyFn>
double TAserepEquations::AtTwoPhaseState(TTvFn TvFn, double A, double B, TPropertyFn Property)
{
  // May stay uninitialised, as Call2 sets both to the marker before the library is called.
  double T, V;
  Call2(TvFn, T, V, A, B);
  return Result(Call(Property, T, V));
}

double TAserepEquations::CalcTPX(double P, double X)
{
  double T, V;
  // The library finds temperature and volume in one call; this method keeps the temperature and
  // CalcVPX the volume.
  Call2(FASEREP_Tv_TP_px, T, V, P, X);
  return Result(T);
}
double TAserepEquations::CalcVPX(double P, double X)
{
  double T, V;
  Call2(FASEREP_Tv_TP_px, T, V, P, X);
  return Result(V);
}
double TAserepEquations::CalcHPX(double P, double X)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_px, P, X, FASEREP_h_TP_Tv);
}
double TAserepEquations::CalcSPX(double P, double X)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_px, P, X, FASEREP_s_TP_Tv);
}
double TAserepEquations::CalcXTP(double T, double P)
{
  // The vapour fraction is available as a function of T and v, so the missing one of the two is
  // found first. CalcXPV does the same from the other side.
  const double V = Call(FASEREP_v_TP_Tp, T, P);
  return Result(Call(FASEREP_x_TP_Tv, T, V));
}
double TAserepEquations::CalcXPV(double P, double V)
{
  const double T = Call(FASEREP_T_TP_pv, P, V);
  return Result(Call(FASEREP_x_TP_Tv, T, V));
}
double TAserepEquations::CalcXPH(double P, double H)
{
  // The order of A and B follows the suffix of the library function: hp takes enthalpy first, ps
  // pressure first.
  return AtTwoPhaseState(FASEREP_Tv_TP_hp, H, P, FASEREP_x_TP_Tv);
}
double TAserepEquations::CalcXPS(double P, double S)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_ps, P, S, FASEREP_x_TP_Tv);
}
double TAserepEquations::CalcPTX(double T, double X)
{
  // The volume at T and X comes first, since the two-phase pressure is a function of T and v.
  const double V = Call(FASEREP_v_TP_Tx, T, X);
  return Result(Call(FASEREP_p_TP_Tv, T, V));
}
double TAserepEquations::CalcPVX(double V, double X)
{
  const double T = Call(FASEREP_T_TP_vx, V, X);
  return Result(Call(FASEREP_p_TP_Tv, T, V));
}
double TAserepEquations::CalcPHX(double H, double X)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_hx, H, X, FASEREP_p_TP_Tv);
}
double TAserepEquations::CalcPSX(double S, double X)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_sx, S, X, FASEREP_p_TP_Tv);
}
double TAserepEquations::CalcXTV(double T, double V) { return Result(Call(FASEREP_x_TP_Tv, T, V)); }
double TAserepEquations::CalcXHS(double H, double S)
{
  return AtTwoPhaseState(FASEREP_Tv_TP_hs, H, S, FASEREP_x_TP_Tv);
}
// The methods ending in _TP ask the two-phase functions directly, without testing that the state
// lies in the two-phase region.
double TAserepEquations::CalcPTV_TP(double T, double V) { return Result(Call(FASEREP_p_TP_Tv, T, V)); }
double TAserepEquations::CalcHTV_TP(double T, double V) { return Result(Call(FASEREP_h_TP_Tv, T, V)); }
double TAserepEquations::CalcSTV_TP(double T, double V) { return Result(Call(FASEREP_s_TP_Tv, T, V)); }
double TAserepEquations::CalcTPV_TP(double P, double V) { return Result(Call(FASEREP_T_TP_pv, P, V)); }
double TAserepEquations::CalcVTP_TP(double T, double P) { return Result(Call(FASEREP_v_TP_Tp, T, P)); }

// A and B become the parameter names and are passed on in that order, so each use must list them
// as the library function expects them.
#define ASEREP_TWO_PHASE_TV(Name, Fn, A, B)                                   \
  void TAserepEquations::Calc##Name(double A, double B, double& T, double& V) \
  {                                                                           \
    Call2(Fn, T, V, A, B);                                                    \
    T = Result(T);                                                            \
    V = Result(V);                                                            \
  }
ASEREP_TWO_PHASE_TV(TVPS_TP, FASEREP_Tv_TP_ps, P, S)
ASEREP_TWO_PHASE_TV(TVHP_TP, FASEREP_Tv_TP_hp, H, P)
ASEREP_TWO_PHASE_TV(TVHS_TP, FASEREP_Tv_TP_hs, H, S)
#undef ASEREP_TWO_PHASE_TV

// --- compressed-liquid family (version 4) ------------------------------------------------------

double TAserepEquations::CalcPTVLiq(double T, double V)
{
  // On fluids without liquid equations the volume is ignored and the saturation pressure at T is
  // returned. The methods below with T and V fall back in the same way to their saturated-liquid
  // property.
  return Liquid(FASEREP_p_L_Tv, T, V, [&] { return PBubT(T); });
}
double TAserepEquations::CalcHTVLiq(double T, double V)
{
  return Liquid(FASEREP_h_L_Tv, T, V, [&] { return HBubT(T); });
}
double TAserepEquations::CalcSTVLiq(double T, double V)
{
  return Liquid(FASEREP_s_L_Tv, T, V, [&] { return SBubT(T); });
}
double TAserepEquations::CalcCpLiqTV(double T, double V)
{
  return Liquid(FASEREP_cp_L_Tv, T, V, [&] { return CpLiqT(T); });
}
double TAserepEquations::CalcCvLiqTV(double T, double V)
{
  return Liquid(FASEREP_cv_L_Tv, T, V, [&] { return CvLiqT(T); });
}
double TAserepEquations::CalcSpeedOfSoundLiqTV(double T, double V)
{
  return Liquid(FASEREP_sn_L_Tv, T, V, [&] { return SpeedOfSoundLiqT(T); });
}
double TAserepEquations::CalcMuLiqTV(double T, double V)
{
  return Liquid(FASEREP_visc_L_Tv, T, V, [&] { return MuLiqT(T); });
}
double TAserepEquations::CalcCondLiqTV(double T, double V)
{
  return Liquid(FASEREP_cond_L_Tv, T, V, [&] { return CondLiqT(T); });
}
double TAserepEquations::CalcSigmaLiqTV(double T, double V)
{
  return Liquid(FASEREP_surf_L_Tv, T, V, [&] { return SigmaLiqT(T); });
}
double TAserepEquations::CalcTPVLiq(double P, double V)
{
  // No temperature is given here, so the fallback looks for the saturated liquid that has volume V
  // and ignores P.
  return Liquid(FASEREP_T_L_pv, P, V, [&] { return TBubV(V); });
}
double TAserepEquations::CalcVTPLiq(double T, double P)
{
  return Liquid(FASEREP_v_L_Tp, T, P, [&] { return VBubT(T); });
}

void TAserepEquations::CalcTVPSLiq(double P, double S, double& T, double& V)
{
  // The fallback keeps the pressure and drops the entropy: it returns the bubble point at P. T has
  // to be set before V, which is computed from it.
  Liquid2(FASEREP_Tv_L_ps, P, S, T, V, [&] {
    T = TBubP(P);
    V = VBubT(T);
  });
}
void TAserepEquations::CalcTVHPLiq(double H, double P, double& T, double& V)
{
  Liquid2(FASEREP_Tv_L_hp, H, P, T, V, [&] {
    T = TBubP(P);
    V = VBubT(T);
  });
}
void TAserepEquations::CalcTVHSLiq(double H, double S, double& T, double& V)
{
  // Without a pressure the fallback uses the saturated liquid of enthalpy H and ignores the
  // entropy.
  Liquid2(FASEREP_Tv_L_hs, H, S, T, V, [&] {
    T = TBubH(H);
    V = VBubT(T);
  });
}

// --- caloric and transport properties -------------------------------------------------------------

double TAserepEquations::GasTP(TASEREP_cp_V_Tv Fn, double T, double P)
{
  // The version 4 vapour functions take T and v, so the volume is found first. Cv, isentropic
  // exponent, viscosity and conductivity share the signature of Fn and pass through here as well.
  const double V = Call(FASEREP_v_V_Tp, T, P);
  return IsValueSet(V) ? Call(Fn, T, V) : NoValue;
}

double TAserepEquations::CalcCpDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.CpGasTP(T, C.PDewT(T), -1); },
               [&] { return FASEREP4 ? Call(FASEREP_cp_D_T, T) : Call(FILK_cp_v, T, VDewT(T)); });
}
double TAserepEquations::CalcCpGasTV(double T, double V)
{
  // The built-in heat capacity takes a pressure, so the volume is first turned into one.
  return Route([&](TRefrigR744& C) { return C.CpGasTP(T, C.PTV(T, V, 1), -1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_cp_v, T, V);
                 return IsLiquidTV(V) ? CpLiqTV(T, V) : Call(FASEREP_cp_V_Tv, T, V);
               });
}
double TAserepEquations::CalcCpGasTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.CpGasTP(T, P, -1); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_cp, T, P);
                 return IsLiquidTP(T, P) ? CpLiqTV(T, VTPLiq(T, P)) : GasTP(FASEREP_cp_V_Tv, T, P);
               });
}
double TAserepEquations::CalcCpLiqT(double T)
{
  return Route([&](TRefrigR744& C) { return C.CpBubT(T, -1); },
               [&] { return FASEREP4 ? Call(FASEREP_cp_B_T, T) : Call(FILK_cp_L, T); });
}
double TAserepEquations::CalcCvDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.CvGasTV(T, C.VDewT(T, -1)); },
               [&] { return FASEREP4 ? Call(FASEREP_cv_D_T, T) : Call(FILK_cv_v, T, VDewT(T)); });
}
double TAserepEquations::CalcCvGasTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.CvGasTV(T, V); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_cv_v, T, V);
                 return IsLiquidTV(V) ? CvLiqTV(T, V) : Call(FASEREP_cv_V_Tv, T, V);
               });
}
double TAserepEquations::CalcCvGasTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.CvGasTV(T, C.VTP(T, P, 1, -1)); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_cv, T, P);
                 return IsLiquidTP(T, P) ? CvLiqTV(T, VTPLiq(T, P)) : GasTP(FASEREP_cv_V_Tv, T, P);
               });
}
double TAserepEquations::CalcCvLiqT(double T)
{
  return Route([&](TRefrigR744&) { return NoValue; },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_cv_B_T, T);
                 // Set by hand because no Call runs on this path, so FErr would otherwise keep the
                 // outcome of some earlier call.
                 FErr = true;  // no ILK counterpart
                 return NoValue;
               });
}
double TAserepEquations::CalcSpeedOfSoundTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.SoundVelocityTVP(T, C.VTP(T, P, 1, -1), P); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_VS, T, P);
                 if (IsLiquidTP(T, P)) {
                   const double W = SpeedOfSoundLiqTV(T, VTPLiq(T, P));
                   // If the liquid function fails at this state, the speed of sound of the
                   // saturated liquid at T is answered instead.
                   return FErr ? SpeedOfSoundLiqT(T) : W;
                 }
                 const double V = Call(FASEREP_v_V_Tp, T, P);
                 // The vapour side falls back likewise, to the dew line at T, when no volume is
                 // found.
                 if (FErr)
                   return SpeedOfSoundDewT(T);
                 return IsValueSet(V) ? Call(FASEREP_sn_V_Tv, T, V) : NoValue;
               });
}
double TAserepEquations::CalcSpeedOfSoundTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.SoundVelocityTVP(T, V, C.PTV(T, V, 1)); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_VS_V_v, T, V);
                 if (IsLiquidTV(V)) {
                   const double W = SpeedOfSoundLiqTV(T, V);
                   return FErr ? SpeedOfSoundLiqT(T) : W;
                 }
                 return Call(FASEREP_sn_V_Tv, T, V);
               });
}
double TAserepEquations::CalcSpeedOfSoundDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.SoundVelocityTVP(T, C.VDewT(T, -1), C.PDewT(T)); },
               [&] { return FASEREP4 ? Call(FASEREP_sn_D_T, T) : Call(FILK_VS, T, PDewT(T)); });
}
double TAserepEquations::CalcSpeedOfSoundLiqT(double T)
{
  return Route(
    [&](TRefrigR744&) {
      // Route clears FErr before this callable runs, so the flag set here persists after it.
      FErr = true;  // the built-in equations have no liquid speed of sound
      return NoValue;
    },
    [&] {
      if (FASEREP4)
        return Call(FASEREP_sn_B_T, T);
      FErr = true;  // no ILK counterpart
      return NoValue;
    });
}
double TAserepEquations::CalcIsentExpTV(double T, double V)
{
  return Route([&](TRefrigR744& C) { return C.IsentExpTV(T, V); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_Kappa_v, T, V);
                 // Both sides call the library directly. There is no saturated-liquid fallback as
                 // in Liquid, so a missing liquid function shows as an error.
                 return IsLiquidTV(V) ? Call(FASEREP_ka_L_Tv, T, V) : Call(FASEREP_ka_V_Tv, T, V);
               });
}
double TAserepEquations::CalcIsentExpTP(double T, double P)
{
  return Route([&](TRefrigR744& C) { return C.IsentExpTV(T, C.VTP(T, P, 1, -1)); },
               [&] {
                 if (!FASEREP4)
                   return Call(FILK_Kappa, T, P);
                 if (IsLiquidTP(T, P)) {
                   const double V = VTPLiq(T, P);
                   // Stops at an unset volume, so the marker is not handed to the library as a
                   // state.
                   return IsValueSet(V) ? Call(FASEREP_ka_L_Tv, T, V) : NoValue;
                 }
                 return GasTP(FASEREP_ka_V_Tv, T, P);
               });
}
// Only the flag of the second call counts: a failed heat capacity with a good cv gives a ratio far below
// -1e30, which the equation object then reports as no value.
double TAserepEquations::CalcSpecHeatRatioTV(double T, double V)
{
  const double Cp = CpGasTV(T, V);
  const double Cv = CvGasTV(T, V);
  return FErr ? NoValue : Cp / Cv;
}
double TAserepEquations::CalcSpecHeatRatioTP(double T, double P)
{
  const double Cp = CpGasTP(T, P);
  const double Cv = CvGasTP(T, P);
  return FErr ? NoValue : Cp / Cv;
}

// The R32 routines answer false, which the ILK route stores as the error flag.
#define ASEREP_R32(Call32)  \
  [&] {                     \
    double Value = NoValue; \
    FErr = Call32;          \
    return Value;           \
  }()

double TAserepEquations::CalcMuDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.MuGasTP(T, C.PDewT(T)); },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_visc_D_T, T);
                 // Must be tested before the ILK call below. The false that R32MuGasTV returns
                 // replaces whatever the volume call left in FErr, so a state outside the fit
                 // shows through the marker value alone.
                 if (FR32)
                   return ASEREP_R32(R32MuGasTV(Value, T, VDewT(T)));
                 return Call(FILK_Visc_V_v, T, VDewT(T));
               });
}
double TAserepEquations::CalcMuGasTV(double T, double V)
{
  // Without version 4 the route below has vapour functions, so a state below the critical
  // temperature and denser than the critical volume gets the saturated-liquid viscosity at T. The
  // influence of pressure on the liquid is neglected.
  if (!FASEREP4 && IsCompressedLiquidTV(T, V))
    return MuLiqT(T);
  return Route([&](TRefrigR744& C) { return C.MuGasTP(T, C.PTV(T, V, 1)); },
               [&] {
                 if (FASEREP4)
                   return IsLiquidTV(V) ? MuLiqTV(T, V) : Call(FASEREP_visc_V_Tv, T, V);
                 if (FR32)
                   return ASEREP_R32(R32MuGasTV(Value, T, V));
                 return Call(FILK_Visc_V_v, T, V);
               });
}
double TAserepEquations::CalcMuGasTP(double T, double P)
{
  // Same substitution, decided here by comparing P with the bubble pressure. Version 4 is left out
  // because it makes its own split below.
  if (!FASEREP4 && IsCompressedLiquidTP(T, P))
    return MuLiqT(T);
  return Route([&](TRefrigR744& C) { return C.MuGasTP(T, P); },
               [&] {
                 if (FASEREP4)
                   return IsLiquidTP(T, P) ? MuLiqTV(T, VTPLiq(T, P)) : GasTP(FASEREP_visc_V_Tv, T, P);
                 if (FR32)
                   return ASEREP_R32(R32MuGasTP(Value, T, P));
                 return Call(FILK_Visc_V, T, P);
               });
}
double TAserepEquations::CalcMuLiqT(double T)
{
  return Route([&](TRefrigR744& C) { return C.MuBubT(T); },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_visc_B_T, T);
                 if (FR32)
                   return ASEREP_R32(R32MuLiqT(Value, T));
                 return Call(FILK_Visc_L, T);
               });
}
double TAserepEquations::CalcCondDewT(double T)
{
  return Route([&](TRefrigR744& C) { return C.CondGasTP(T, C.PDewT(T)); },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_cond_D_T, T);
                 if (FR32)
                   return ASEREP_R32(R32CondGasTV(Value, T, VDewT(T)));
                 return Call(FILK_lambda_V_v, T, VDewT(T));
               });
}
double TAserepEquations::CalcCondGasTV(double T, double V)
{
  // Conductivity follows the scheme of viscosity: compressed liquid outside version 4 is answered
  // with the saturated-liquid value at T.
  if (!FASEREP4 && IsCompressedLiquidTV(T, V))
    return CondLiqT(T);
  return Route([&](TRefrigR744& C) { return C.CondGasTP(T, C.PTV(T, V, 1)); },
               [&] {
                 if (FASEREP4)
                   return IsLiquidTV(V) ? CondLiqTV(T, V) : Call(FASEREP_cond_V_Tv, T, V);
                 if (FR32)
                   return ASEREP_R32(R32CondGasTV(Value, T, V));
                 return Call(FILK_lambda_V_v, T, V);
               });
}
double TAserepEquations::CalcCondGasTP(double T, double P)
{
  if (!FASEREP4 && IsCompressedLiquidTP(T, P))
    return CondLiqT(T);
  return Route([&](TRefrigR744& C) { return C.CondGasTP(T, P); },
               [&] {
                 if (FASEREP4)
                   return IsLiquidTP(T, P) ? CondLiqTV(T, VTPLiq(T, P)) : GasTP(FASEREP_cond_V_Tv, T, P);
                 if (FR32)
                   return ASEREP_R32(R32CondGasTP(Value, T, P));
                 return Call(FILK_lambda_V, T, P);
               });
}
double TAserepEquations::CalcCondLiqT(double T)
{
  return Route([&](TRefrigR744& C) { return C.CondBubT(T); },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_cond_B_T, T);
                 if (FR32)
                   return ASEREP_R32(R32CondLiqT(Value, T));
                 return Call(FILK_lambda_L, T);
               });
}
double TAserepEquations::CalcSigmaLiqT(double T)
{
  return Route([&](TRefrigR744& C) { return C.SigmaBubT(T); },
               [&] {
                 if (FASEREP4)
                   return Call(FASEREP_surf_B_T, T);
                 if (FR32)
                   return ASEREP_R32(R32SigmaLiqT(Value, T));
                 return Call(FILK_sigma_L, T);
               });
}
#undef ASEREP_R32

// --- built-in R32 transport ------------------------------------------------------------------------

bool TAserepEquations::R32MuGasTV(double& Value, double T, double V)
{
  // Returning false means no error; a temperature or volume outside the fit leaves NoValue in
  // Value.
  Value = R32Vapour(R32MuGasGrid, T, V);
  return false;
}
bool TAserepEquations::R32CondGasTV(double& Value, double T, double V)
{
  Value = R32Vapour(R32CondGasGrid, T, V);
  return false;
}
// The fit needs a volume, so P is converted through VTP first.
bool TAserepEquations::R32MuGasTP(double& Value, double T, double P) { return R32MuGasTV(Value, T, VTP(T, P)); }
bool TAserepEquations::R32CondGasTP(double& Value, double T, double P) { return R32CondGasTV(Value, T, VTP(T, P)); }
bool TAserepEquations::R32MuLiqT(double& Value, double T)
{
  // Answers between 186.65 and 346.20 K; elsewhere Value becomes the marker while the return stays
  // false.
  Value = ChebyshevSum(R32MuLiqSeries, T);
  return false;
}
bool TAserepEquations::R32CondLiqT(double& Value, double T)
{
  Value = ChebyshevSum(R32CondLiqSeries, T);
  return false;
}
bool TAserepEquations::R32SigmaLiqT(double& Value, double T)
{
  // The series ends about 5 K below the critical temperature of 351.255 K, so no surface tension
  // is answered in that last stretch.
  Value = ChebyshevSum(R32SigmaSeries, T);
  return false;
}

}  // namespace trellisor
