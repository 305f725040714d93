// Transport properties of the fluid core against the check values the publications print for their
// correlations (temperature and density given, so the values test the correlation, not the equation
// of state; the critical enhancement of the conductivity takes the equation's derivatives).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "refrigerant/standin/FluidCore.h"

using namespace trellisor;

namespace {

const TStandinFluid& Fluid(const std::string& Name)
{
  static std::map<std::string, std::unique_ptr<TStandinFluid>> Fluids;
  auto& F = Fluids[Name];
  if (!F)
    F = std::make_unique<TStandinFluid>(ReadStandinFluidFile(ASEREP_STANDIN_FLUIDS, Name));
  return *F;
}

struct TCheckValue
{
  const char* Fluid;
  char Property;  // 'V' viscosity (Pa s), 'L' thermal conductivity (W/(m K))
  double T;       // K
  double Rho;     // kg/m3
  double Expected;
  const char* Source;
  // Half a unit of the last digit of the density as the publication prints it (kg/m3), where the
  // value is that sensitive to it: the check value then lies between the values at either end.
  double DensityRounding = 0;
};

// Each publication's own table of values for checking an implementation.
const TCheckValue CheckValues[] = {
  // IAPWS 2008 viscosity (Huber et al., J. Phys. Chem. Ref. Data 38 (2009) 101), Tables 4 and 5.
  {"R718", 'V', 298.15, 998, 889.735100e-6, "IAPWS 2008"},
  {"R718", 'V', 298.15, 1200, 1437.649467e-6, "IAPWS 2008"},
  {"R718", 'V', 373.15, 1000, 307.883622e-6, "IAPWS 2008"},
  {"R718", 'V', 433.15, 1, 14.538324e-6, "IAPWS 2008"},
  {"R718", 'V', 433.15, 1000, 217.685358e-6, "IAPWS 2008"},
  {"R718", 'V', 873.15, 1, 32.619287e-6, "IAPWS 2008"},
  {"R718", 'V', 873.15, 100, 35.802262e-6, "IAPWS 2008"},
  {"R718", 'V', 873.15, 600, 77.430195e-6, "IAPWS 2008"},
  {"R718", 'V', 1173.15, 1, 44.217245e-6, "IAPWS 2008"},
  {"R718", 'V', 1173.15, 100, 47.640433e-6, "IAPWS 2008"},
  {"R718", 'V', 1173.15, 400, 64.154608e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 122, 25.520677e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 222, 31.337589e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 272, 36.228143e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 322, 42.961579e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 372, 45.688204e-6, "IAPWS 2008"},
  {"R718", 'V', 647.35, 422, 49.436256e-6, "IAPWS 2008"},
  // IAPWS 2011 thermal conductivity (Huber et al., J. Phys. Chem. Ref. Data 41 (2012) 033102),
  // Tables 4 and 5.
  {"R718", 'L', 298.15, 1e-9, 18.4341883e-3, "IAPWS 2011"},
  {"R718", 'L', 298.15, 998, 607.712868e-3, "IAPWS 2011"},
  {"R718", 'L', 298.15, 1200, 799.038144e-3, "IAPWS 2011"},
  {"R718", 'L', 873.15, 1e-9, 79.1034659e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 1, 51.9298924e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 122, 130.922885e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 222, 367.787459e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 272, 757.959776e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 322, 1443.75556e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 372, 650.319402e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 422, 448.883487e-3, "IAPWS 2011"},
  {"R718", 'L', 647.35, 750, 600.961346e-3, "IAPWS 2011"},
  // Laesecke and Muzny, J. Phys. Chem. Ref. Data 46 (2017) 013107, Table 8 (without critical
  // enhancement).
  {"R744", 'V', 100, 1e-5, 0.0053757e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 2000, 1e-5, 0.066079e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 220, 3, 0.011104e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 225, 1150, 0.22218e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 300, 65, 0.015563e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 300, 1400, 0.50594e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 700, 100, 0.033112e-3, "Laesecke-Muzny 2017"},
  {"R744", 'V', 700, 1200, 0.22980e-3, "Laesecke-Muzny 2017"},
  // Huber et al., J. Phys. Chem. Ref. Data 45 (2016) 013102, section 5.
  {"R744", 'L', 250, 1e-9, 12.99e-3, "Huber et al. 2016"},
  {"R744", 'L', 250, 2, 13.05e-3, "Huber et al. 2016"},
  {"R744", 'L', 250, 1058, 140.00e-3, "Huber et al. 2016"},
  {"R744", 'L', 310, 400, 73.04e-3, "Huber et al. 2016"},
  // Huber and Laesecke, Ind. Eng. Chem. Res. 45 (2006) 4447, Table 5 (densities in mol/L there).
  {"R125", 'V', 300, 10.5969998 * 120.0214, 177.37e-6, "Huber-Laesecke 2006"},
  {"R125", 'V', 400, 0.030631 * 120.0214, 17.070e-6, "Huber-Laesecke 2006"},
  // Vogel et al., J. Phys. Chem. Ref. Data 27 (1998) 947, Table 11 (densities in mol/L there).
  {"R290", 'V', 90, 16.52 * 44.09562, 7388e-6, "Vogel et al. 1998", 0.005 * 44.09562},
  {"R290", 'V', 150, 15.14 * 44.09562, 656.9e-6, "Vogel et al. 1998", 0.005 * 44.09562},
  {"R290", 'V', 600, 10.03 * 44.09562, 73.92e-6, "Vogel et al. 1998", 0.005 * 44.09562},
  {"R290", 'V', 280, 11.78 * 44.09562, 117.4e-6, "Vogel et al. 1998", 0.005 * 44.09562},
  // Monogenidou et al., J. Phys. Chem. Ref. Data 47 (2018) 023102, section 3, and 47 (2018)
  // 043101, section 3.
  {"R717", 'V', 300, 1e-9, 10.1812e-6, "Monogenidou et al. 2018"},
  {"R717", 'V', 300, 8.0, 9.9219e-6, "Monogenidou et al. 2018"},
  {"R717", 'V', 300, 609.0, 133.3937e-6, "Monogenidou et al. 2018"},
  {"R717", 'L', 390, 415.0, 264.129743e-3, "Monogenidou et al. 2018"},
  // Perkins and Huber, J. Chem. Eng. Data 56 (2011) 4868, Table 2.
  {"R1234yf", 'L', 250, 2.80006, 0.0098481, "Perkins-Huber 2011"},
  {"R1234yf", 'L', 300, 4.671556, 0.013996, "Perkins-Huber 2011"},
  {"R1234yf", 'L', 250, 1299.50, 0.088574, "Perkins-Huber 2011"},
  {"R1234yf", 'L', 300, 1182.05, 0.075245, "Perkins-Huber 2011"},
  {"R1234ze(E)", 'L', 250, 2.80451, 0.0098503, "Perkins-Huber 2011"},
  {"R1234ze(E)", 'L', 300, 4.67948, 0.013933, "Perkins-Huber 2011"},
  {"R1234ze(E)", 'L', 250, 1349.37, 0.10066, "Perkins-Huber 2011"},
  {"R1234ze(E)", 'L', 300, 1233.82, 0.085389, "Perkins-Huber 2011"},
};

// The goal for every correlation: within 0.1 % of its publication's values.
constexpr double Allowed = 1e-3;

TEST(StandinTransport, PublishedCheckValues)
{
  std::map<std::string, double> Worst;
  for (const TCheckValue& C : CheckValues) {
    const TStandinFluid& F = Fluid(C.Fluid);
    const auto At = [&](double Rho) {
      double Value = NAN;
      const bool Ok = C.Property == 'V' ? F.Viscosity(C.T, 1 / Rho, Value) : F.Conductivity(C.T, 1 / Rho, Value);
      return Ok ? Value : NAN;
    };
    const double Value = At(C.Rho);
    ASSERT_TRUE(std::isfinite(Value)) << C.Fluid << " " << C.Property << " at " << C.T << " K, " << C.Rho << " kg/m3";
    double Deviation = Value / C.Expected - 1;
    if (C.DensityRounding > 0) {
      // Within the values at the ends of the printed density's rounding interval: no deviation.
      const double Low = At(C.Rho - C.DensityRounding), High = At(C.Rho + C.DensityRounding);
      const double Below = std::min(Low, High) / C.Expected - 1, Above = std::max(Low, High) / C.Expected - 1;
      Deviation = Below > 0 ? Below : (Above < 0 ? Above : 0);
    }
    EXPECT_LT(std::fabs(Deviation), Allowed) << C.Fluid << " " << C.Property << " at " << C.T << " K, " << C.Rho
                                             << " kg/m3 (" << C.Source << "): " << Value << " against " << C.Expected;
    double& W = Worst[std::string(C.Fluid) + " " + C.Property + " (" + C.Source + ")"];
    W = std::max(W, std::fabs(Deviation));
  }
  for (const auto& [Name, W] : Worst)
    std::printf("%-50s largest deviation %.2e\n", Name.c_str(), W);
}

// The IAPWS 2014 release on the surface tension of water prints its values to 0.01 mN/m.
TEST(StandinTransport, WaterSurfaceTensionOfTheRelease)
{
  const TStandinFluid& F = Fluid("R718");
  for (const auto& [T, Expected] : {std::pair{273.16, 75.65e-3}, {298.15, 71.97e-3}, {373.15, 58.91e-3}}) {
    double Sigma = NAN;
    ASSERT_TRUE(F.SurfaceTension(T, Sigma)) << T;
    EXPECT_NEAR(Sigma, Expected, 0.005e-3) << T;
  }
}

}  // namespace
