#include "refrigerant/RefrigR744.h"

#include <cmath>

#include "foundation/components/CommonTypes.h"

namespace trellisor {

namespace {

// Saturated liquid viscosity, Pa s: Chebyshev series in x = (t + 10) / 40, t in degC (c0 taken in full).
const double MuBubCoefficients[21] = {
  0.00013149731388690497,  -8.966944294644077e-05, 7.381497660378406e-06,   -3.630561707093863e-06,
  -4.990974078428995e-07,  -4.573629337565072e-07, -2.1257186192631262e-07, -1.1849628470376548e-07,
  -6.472410039864584e-08,  -3.65810237098637e-08,  -2.3658233794111616e-08, -1.6058384961552957e-08,
  -1.1694177337120927e-08, -8.009212922268198e-09, -1.0654875098786119e-08, -1.0996484034936997e-08,
  -9.861644898186124e-09,  -7.460973930043185e-09, -8.344510572792278e-09,  -6.3411044010662736e-09,
  -7.826925537789424e-10,
};

// Saturated liquid thermal conductivity, W/(m K): polynomial in t, degC.
const double CondBubCoefficients[21] = {
  0.10882225995023136,     -0.0012926979924338998, -1.4788090807871188e-05, -1.9372584386030128e-07,
  2.791702861631854e-07,   9.306811914614236e-09,  -2.3822320700701187e-09, -1.1415028490976847e-10,
  8.584499078035045e-12,   5.560252964376969e-13,  -1.2031654336438213e-14, -1.3079869529515007e-15,
  -2.6340503189624785e-18, 1.5417296259450635e-18, 2.5750222014990325e-20,  -7.627214883945305e-22,
  -2.5671055636537415e-23, -3.375247366389065e-26, 7.626767858863222e-27,   1.1250135880044683e-28,
  5.156935109494088e-31,
};

// Vapour transport: two-variable Chebyshev series of total degree 10 in
// tn = (t - 19.165) / 68.525 and pn = (p / 1e5 - 38.5) / 31.5, both limited to -1 ... 1; the terms run by
// total degree j = 0 ... 10 and within a degree through T_k(tn) T_(j-k)(pn) for k = j, j - 1, ..., 0.
// BEGIN fitted vapour transport coefficients (tools/fit_co2_vapour_transport.py)
const double MuGasCoefficients[66] = {
  0.0007813178100846002,   -0.0013886088646114692,  0.0013156906871571016,   0.0010419950574313093,
  -0.0023866355733807828,  0.0008289968635607036,   -0.0006372946473979732,  0.0017798268546375963,
  -0.0014988486227198133,  0.0003803159530801914,   0.0003130844651043275,   -0.001080864026176234,
  0.001104339346365179,    -0.0006829181036274082,  0.0001251335145197374,   -0.00012012059895164714,
  0.0005250095719745531,   -0.0006558672181210361,  0.0004921085439197814,   -0.0002221632570089683,
  2.8917536199671792e-05,  3.438287768670126e-05,   -0.00019788783980652805, 0.0003072492954302199,
  -0.0002804121565514721,  0.00015438655268051893,  -5.0439168863429075e-05, 4.57812375919632e-06,
  -6.804821419724497e-06,  5.505078073111556e-05,   -0.00010932373471538468, 0.00012263457297318327,
  -8.212154250919186e-05,  3.3088947589843234e-05,  -7.76204114502772e-06,   4.861745162827373e-07,
  8.159276175223174e-07,   -1.0372983264053625e-05, 2.7648583858884614e-05,  -3.894016017113564e-05,
  3.188496619811727e-05,   -1.571640011136458e-05,  4.638691464848209e-06,   -7.880072985423092e-07,
  3.6484506865022385e-08,  -4.6371628225647156e-08, 1.1268193421380272e-06,  -4.372911083215679e-06,
  8.034929964925277e-06,   -8.173036488933267e-06,  4.931609891170396e-06,   -1.804273357855568e-06,
  3.9778173867763473e-07,  -5.353037088082261e-08,  2.5186078119635525e-09,  8.924969133172368e-10,
  -5.018154471121634e-08,  3.178598451761369e-07,   -8.130695559667554e-07,  1.0622624377604797e-06,
  -7.966016810038756e-07,  3.624264804032651e-07,   -1.0273354838128045e-07, 1.957274831635057e-08,
  -3.4357148609196673e-09, 3.844187292837663e-10,
};
const double CondGasCoefficients[66] = {
  7.511331458796194,       -13.606333453474129,    12.831235178070475,     10.174528838095904,
  -23.278736084756254,     8.020060169780093,      -6.202057082169574,     17.336114318366338,
  -14.498607834169007,     3.6186203990894796,     3.029444682291409,      -10.495517337397175,
  10.670967997018101,      -6.496947022299868,     1.15454817486482,       -1.1516092433569938,
  5.070242748143698,       -6.321473395222188,     4.67840662767591,       -2.0497277660575723,
  0.25269952600910756,     0.3248962480827489,     -1.894180905839027,     2.9476257785883124,
  -2.6612087376129954,     1.4239999841951783,     -0.4407508066780272,    0.03643852392484668,
  -0.0628625672828484,     0.5195912611761754,     -1.0406404153485886,    1.159876073473829,
  -0.7567713142826722,     0.2890715651210659,     -0.06175278997227558,   0.0033098866798330234,
  0.007274266161352196,    -0.09574537053433904,   0.25983675764549224,    -0.36605310382713263,
  0.2932151102035304,      -0.13719277303862285,   0.036842579098167134,   -0.005351381332663053,
  0.00019619548455173896,  -0.0003923982495149,    0.010038263553950242,   -0.04023495624505381,
  0.07473250748245079,     -0.07485114034940805,   0.04297176593346883,    -0.014283137976754113,
  0.0026829156614100328,   -0.0002864387810160095, 1.1831402581825572e-05, 7.062650534693768e-06,
  -0.00042345993845186364, 0.0028200620305722144,  -0.0074138072624772705, 0.009645941567244326,
  -0.006911285439491489,   0.0028476670759210575,  -0.000680606370057108,  0.00010125893951875205,
  -1.571965341134764e-05,  1.8727287224657579e-06,
};
// END fitted vapour transport coefficients

constexpr int VapourDegree = 10;

// The fits hold on the range of their data only: the series diverge beyond it, so a state outside
// answers no value (the vapour from -49.36 to 87.69 degC and 7 to 70 bar, the saturated liquid from
// -50 to 30 degC).
bool InFitRange(double X) { return X >= -1 && X <= 1; }

double VapourSeries(const double (&C)[66], double T, double P)
{
  const double tn = (T - 273.15 - 19.165) / 68.525;
  const double pn = (P / 100000 - 38.5) / 31.5;
  if (!InFitRange(tn) || !InFitRange(pn))
    return NoValue;
  double chebT[VapourDegree + 1], chebP[VapourDegree + 1];
  chebT[0] = chebP[0] = 1;
  chebT[1] = tn;
  chebP[1] = pn;
  for (int k = 2; k <= VapourDegree; ++k) {
    chebT[k] = 2 * tn * chebT[k - 1] - chebT[k - 2];
    chebP[k] = 2 * pn * chebP[k - 1] - chebP[k - 2];
  }
  double sum = 0;
  int n = 0;
  for (int j = 0; j <= VapourDegree; ++j)
    for (int k = j; k >= 0; --k)
      sum += C[n++] * chebT[k] * chebP[j - k];
  return sum;
}

// Surface tension fit, N/m, t in degC.
double SigmaFit(double t)
{
  return 0.00432960701 - 0.000172716603 * t + 7.84492264e-7 * t * t + 4.81837027e-9 * t * t * t;
}

// Where the surface-tension fit reaches zero below the critical point (about 29.9 degC). Past it the
// cubic turns negative and, far above, positive again; the surface tension is zero there.
double SigmaZeroCelsius()
{
  double lower = 0, upper = 31.06;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lower + upper) / 2;
    (SigmaFit(mid) > 0 ? lower : upper) = mid;
  }
  return lower;
}

}  // namespace

TRefrigR744::TRefrigR744()
{
  FInternalNumber = 11;
  FRNumber = "R744";
  FFormula = "CO2";
  FChemicalName = "Carbon dioxide";
  FRefTer = "Reynolds, W. C.: Thermodynamic Properties in SI. Stanford University, 1979.";
  FRefFys = "Thermophysical Properties of Refrigerants. ASHRAE 1976.";
  FGWP = 1;
  FCategory = TCategorySet{TCategories::Pure, TCategories::Natural};
  FTCK = 304.21;
  FTMIN = 216.58;
  FTMax = 1273.15;
  FPCK = 7383400;
  FPMax = 20000000;
  FVCK = 0.002155172;
  FRMOL = 44.01;
  FTRef = 216.54;
  FHRef = 400115.1058844;
  FSRef = 2653.2646875;
  Gamma = 5e-6;
  RGas = 8314.3 / FRMOL;
  Tp = 250;
  A = {0,          0.22488558, -137.17965,   -14430.214,     -2963049.1,    -206060390,   4.5554393e-5,
       0.07704284, 40.602371,  4.0029509e-7, -0.00039436077, 1.2115286e-10, 1.0783386e-7, 4.3962336e-11,
       -36505.545, 19490511,   -2918671800,  0.024358627,    -37.54653,     11898.141};
  FS = {0, -6.541261, -0.27914636, -3.4716202, -3.4989637, -19.770948, 139.22839, -276.70389, -7051.0251};
  DL = {0, 464.00009, 679.38129, 1477.6836, -3126.7676, 3639.7656, -1343.7098};
  G = {0, 8726.361, 184.004, 1.914025, -0.001667825, 7.30595e-7, -1.25529e-10, 0, 0};
}

double TRefrigR744::IdealGasIntegral(std::uint8_t Kind, double T)
{
  // cv0 = G1 / T + G2 + G3 T + G4 T^2 + G5 T^3 + G6 T^4
  const double t0 = FTRef;
  if (Kind == 1) {
    double sum = G[1] * std::log(T / t0);
    for (int i = 2; i <= 6; ++i)
      sum += G[i] * (std::pow(T, i - 1) - std::pow(t0, i - 1)) / (i - 1);
    return sum;
  }
  double sum = G[2] * std::log(T / t0) - G[1] * (1 / T - 1 / t0);
  for (int i = 3; i <= 6; ++i)
    sum += G[i] * (std::pow(T, i - 2) - std::pow(t0, i - 2)) / (i - 2);
  return sum;
}

double TRefrigR744::MuGasTP(double T, double P) { return VapourSeries(MuGasCoefficients, T, P); }
double TRefrigR744::CondGasTP(double T, double P) { return VapourSeries(CondGasCoefficients, T, P); }

double TRefrigR744::MuBubT(double T)
{
  // -50 ... 30 degC map to -1 ... 1.
  const double x = (T - 273.15 + 10) / 40;
  if (!InFitRange(x))
    return NoValue;
  double b1 = 0, b2 = 0;
  for (int k = 20; k >= 1; --k) {
    const double b = MuBubCoefficients[k] + 2 * x * b1 - b2;
    b2 = b1;
    b1 = b;
  }
  return MuBubCoefficients[0] + x * b1 - b2;
}

double TRefrigR744::CondBubT(double T)
{
  const double t = T - 273.15;
  if (!InFitRange((t + 10) / 40))
    return NoValue;
  double sum = 0;
  for (int k = 20; k >= 0; --k)
    sum = sum * t + CondBubCoefficients[k];
  return sum;
}

double TRefrigR744::SigmaBubT(double T)
{
  static const double zero = SigmaZeroCelsius();
  const double t = T - 273.15;
  // No surface tension from where the fit vanishes up to and beyond the critical point.
  if (!(t < zero))
    return 0;
  return SigmaFit(t);
}

}  // namespace trellisor
