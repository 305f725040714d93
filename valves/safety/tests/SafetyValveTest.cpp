/*
 * Checks the sizing of a safety valve from its inputs to its results. A test sets pressures,
 * refrigerant, valve size and relief lines, calls CalculateSafetyValve and then reads flows,
 * pressure losses, velocities and the lists of errors and warnings; results are tied to the last
 * calculation, not to the last setter. Expected values are worked out here from the formulas, with
 * properties asked from the valve's own refrigerant wrapper. The other tests cover the start
 * values, copying and the stored form, including byte images kept in files. Valves draw their
 * wrappers from one shared list, whose library path one fixture changes and puts back.
 */
#include "valves/safety/SafetyValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/tests/StoredImageSupport.h"
#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"
#include "refrigerant/AserepEquations.h"
#include "refrigerant/CO2DryIce.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/tests/ValveTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numbers>
#include <vector>

namespace trellisor {

namespace {

// The valve gives its inlet temperature in °C while the refrigerant wrapper works in K, so
// comparisons between them need this offset.
constexpr double Kelvin = 273.15;

// The flow function of EN 13136 for an exponent kappa, written out from the standard.
double FlowFunctionC(double Kappa)
{
  // A kappa of 1.12 gives 2.497 and air with 1.4 gives 2.703. The exponent divides by kappa - 1,
  // so kappa must differ from 1.
  return 3.948 * std::sqrt(Kappa * std::pow(2 / (Kappa + 1), (Kappa + 1) / (Kappa - 1)));
}

bool HasCode(const TWarnList& AList, int ACode) { return AList.HasWarning(ACode); }

// Returns the first entry with the code, or null. The pointer leads into the valve's own list, so
// it has to be used before the next calculation fills that list again.
const TWarnErrorValue* Entry(const TWarnList& AList, int ACode)
{
  for (const TWarnErrorValue& entry : AList)
    if (entry.Code == ACode)
      return &entry;
  return nullptr;
}

// The EN 13136 case: R134a set at 15 bar against 1 bar, a valve of 100 mm² with a discharge
// coefficient of 0.8; an inlet line of zeta 1 at 20 mm (a connection of 0.5 and a pipe of
// 0.02 × 500 / 20) and an outlet pipe of zeta 2 at 32 mm (0.02 × 3200 / 32).
void SetENCase(TSafetyValve& AValve)
{
  // Only the valve size and the lines are set; refrigerant and pressures stay as the caller left
  // them, so other tests can use this with their own. The elements are appended, so a second call
  // would double the losses. The friction of 0 makes the pipes use 0.02.
  AValve.SetA_valve(100);
  AValve.SetCd_valve(0.8);
  AValve.AddConnection(0.5);
  AValve.AddPipe(svioInlet, 500, 20, 0);
  AValve.AddPipe(svioOutlet, 3200, 32, 0);
}

TEST(SafetyValve, NewValveHasTheDefaultsAndTheRelievingTemperature)
{
  TSafetyValve valve;
  EXPECT_EQ(valve.Refrigerant(), "R134a");
  EXPECT_EQ(valve.Refrig().RNumber(), "R134a");
  EXPECT_EQ(valve.ReleaseCalcBase(), rcbMassFlow);
  EXPECT_EQ(valve.P_back(), 1);
  EXPECT_EQ(valve.P_set(), 15);
  EXPECT_EQ(valve.m_dot_min(), 100);
  EXPECT_EQ(valve.QheatFlux(), 10);
  EXPECT_EQ(valve.A_surface(), 1);
  EXPECT_EQ(valve.InsulationThickness(), 0.04);
  EXPECT_EQ(valve.VolumeFlow(), 1);
  EXPECT_EQ(valve.MaxOperatingTemp(), 1000);
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15);
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 1000);
  EXPECT_EQ(valve.VesselDiameter(), 0.6);
  EXPECT_EQ(valve.VesselLength(), 3);
  EXPECT_EQ(valve.VesselDepth(), 1);
  EXPECT_EQ(valve.VDispComp(), 0.01);
  EXPECT_EQ(valve.nRpmComp(), 1500);
  EXPECT_EQ(valve.EtaVolComp(), 0.85);
  EXPECT_EQ(valve.SurfaceKind(), skCylinder);
  EXPECT_EQ(valve.CompressorKind(), ckVolumeFlow);
  EXPECT_EQ(valve.CalculationStandard(), csEN13136);
  EXPECT_EQ(valve.PL_Comp(), 1);
  EXPECT_EQ(valve.CompSucTemp(), 10);
  EXPECT_EQ(valve.InletLossElements().Count(), 0);
  // R134a saturates at 62.9 °C at the relieving pressure of 17.5 bar; the stand-in library is within
  // a few percent of the reference saturation pressures.
  EXPECT_EQ(valve.P_rel(), 17.5);
  EXPECT_NEAR(valve.T_inlet(), 62.9, 2);
  EXPECT_DOUBLE_EQ(valve.T_inlet(), valve.Refrig().TDewP(17.5e5) - Kelvin);
}

TEST(SafetyValve, AThousandValvesAskTheLibraryAndGiveTheirWrappersBack)
{
  // Other owners may already hold wrappers in the shared list, so the test compares with the count
  // at its start instead of with zero.
  const int before = GetRefrigWrapperList().Count();
  {
    std::vector<std::unique_ptr<TSafetyValve>> catalogue;
    for (int i = 0; i < 1000; ++i)
      catalogue.push_back(TSafetyValve::Create());
    // A valve holds exactly one wrapper for as long as it lives. The inner block destroys the
    // valves before the count is taken again.
    EXPECT_EQ(GetRefrigWrapperList().Count(), before + 1000);
    for (const auto& valve : catalogue) {
      ASSERT_TRUE(IsValueSet(valve->T_inlet()));
      ASSERT_EQ(valve->T_inlet(), catalogue.front()->T_inlet());
    }
    EXPECT_TRUE(catalogue.back()->Refrig().ValidRNumber());
  }
  EXPECT_EQ(GetRefrigWrapperList().Count(), before);
}

// A new valve's T_inlet is the relieving temperature of R134a at the default pressures, as if computed
// when the valve was made, whatever the valve was given before T_inlet was first needed.
TEST(SafetyValve, TheStartingInletTemperatureIsTheNewValvesWhenEverAsked)
{
  TSafetyValve reference;
  const double expected = reference.Refrig().TDewP(17.5e5) - Kelvin;
  // Without this check an unset value on both sides would compare equal and the test would prove
  // nothing.
  ASSERT_TRUE(IsValueSet(expected));
  const auto image = [](const TSafetyValve& AValve) {
    TDataStorage storage(false, "");
    AValve.SaveToStorage(storage, "Valves", "SV_");
    std::vector<std::uint8_t> bytes;
    storage.SaveToStream(bytes);
    return bytes;
  };
  struct TCase
  {
    const char* Name;
    std::function<void(TSafetyValve&)> Before;
  };
  // The cases change what the temperature would depend on if it were worked out at the first read,
  // such as the refrigerant or the pressures. The result must still be that of R134a at 17.5 bar,
  // also after a calculation with R717.
  const std::vector<TCase> cases = {
    {"nothing", [](TSafetyValve&) {}},
    {"another refrigerant", [](TSafetyValve& V) { V.SetRefrigerant("R717"); }},
    {"other pressures",
     [](TSafetyValve& V) {
       V.SetP_set(30);
       V.SetP_back(3);
       V.SetPBackIndependent(true);
     }},
    {"assigned from a new valve",
     [](TSafetyValve& V) {
       V.SetRefrigerant("R744");
       V.Assign(TSafetyValve());
     }},
    {"loaded without T_inlet", [](TSafetyValve& V) { V.LoadFromStorage(TDataStorage(false, ""), "Valves", "SV_"); }},
    {"calculated",
     [](TSafetyValve& V) {
       V.SetRefrigerant("R717");
       V.CalculateSafetyValve(0);
     }},
  };
  for (const TCase& c : cases) {
    TSafetyValve valve;
    c.Before(valve);
    // The copy is made before T_inlet is read, so it has to carry over the state of a value not
    // yet asked for. Reading first would leave that path untested.
    const auto copy = valve.CreateCopy();
    EXPECT_EQ(valve.T_inlet(), expected) << c.Name;
    EXPECT_EQ(dynamic_cast<const TSafetyValve&>(*copy).T_inlet(), expected) << c.Name << ", the copy";
    // The stored image is that of a valve given the value outright.
    TSafetyValve given;
    // Comparing the stored bytes shows that a value worked out late and a value set by hand cannot
    // be told apart in storage.
    given.Assign(valve);
    given.SetT_inlet(expected);
    EXPECT_EQ(image(valve), image(given)) << c.Name;
  }

  // A value given, stored or copied before the first read is kept.
  TSafetyValve set;
  set.SetT_inlet(40);
  EXPECT_EQ(dynamic_cast<const TSafetyValve&>(*set.CreateCopy()).T_inlet(), 40);
  TDataStorage storage(false, "");
  set.SaveToStorage(storage, "Valves", "SV_");
  TSafetyValve loaded;
  loaded.LoadFromStorage(storage, "Valves", "SV_");
  EXPECT_EQ(loaded.T_inlet(), 40);
}

// A stored T_inlet is taken bit for bit; an item too short for a double (an integer) keeps the value
// the valve holds, the starting value of a new valve.
TEST(SafetyValve, StoredInletTemperature)
{
  const double starting = TSafetyValve().Refrig().TDewP(17.5e5) - Kelvin;
  const double quietNaN = std::numeric_limits<double>::quiet_NaN();
  struct TCase
  {
    const char* Name;
    std::function<void(TDataStorage&)> Store;
    double Held;  // 0: a new valve
    double Expected;
  };
  // Zero and not-a-number are stored over a held 40, which shows that they count as real values
  // and not as missing. The cases without the item write P_set instead, so the section exists and
  // just the one key is lacking.
  const std::vector<TCase> cases = {
    {"a value", [](TDataStorage& S) { S.WriteDouble("V", "SV_T_inlet", 12.5); }, 0, 12.5},
    {"zero", [](TDataStorage& S) { S.WriteDouble("V", "SV_T_inlet", 0); }, 40, 0},
    {"one", [](TDataStorage& S) { S.WriteDouble("V", "SV_T_inlet", 1); }, 0, 1},
    {"not a number", [&](TDataStorage& S) { S.WriteDouble("V", "SV_T_inlet", quietNaN); }, 40, quietNaN},
    {"an integer, new valve", [](TDataStorage& S) { S.WriteInteger("V", "SV_T_inlet", 7); }, 0, starting},
    {"an integer, value given", [](TDataStorage& S) { S.WriteInteger("V", "SV_T_inlet", 7); }, 40, 40},
    {"missing, new valve", [](TDataStorage& S) { S.WriteDouble("V", "SV_P_set", 15); }, 0, starting},
    {"missing, value given", [](TDataStorage& S) { S.WriteDouble("V", "SV_P_set", 15); }, 40, 40},
  };
  for (const TCase& c : cases) {
    TDataStorage storage(false, "");
    c.Store(storage);
    TSafetyValve valve;
    if (c.Held != 0)
      valve.SetT_inlet(c.Held);
    valve.LoadFromStorage(storage, "V", "SV_");
    // The bit patterns are compared because not-a-number is unequal even to itself under a
    // floating-point comparison.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(valve.T_inlet()), std::bit_cast<std::uint64_t>(c.Expected))
      << c.Name << ": " << valve.T_inlet();
  }
}

TEST(SafetyValve, RelievingPressure)
{
  TSafetyValve valve;
  EXPECT_DOUBLE_EQ(valve.P_relieving(), 17.5);
  // A valve independent of back pressure uses a fixed 1.0135 bar in place of P_back, giving 16.5 +
  // 1.0135 = 17.5135 bar; a later change of P_back therefore has no effect.
  valve.SetPBackIndependent(true);
  EXPECT_DOUBLE_EQ(valve.P_relieving(), 17.5135);
  valve.SetP_back(3);
  EXPECT_DOUBLE_EQ(valve.P_relieving(), 17.5135);
}

TEST(SafetyValve, RelievingTemperatureStaysFiveKelvinBelowCritical)
{
  TSafetyValve valve;
  const double tc = valve.Refrig().TCK();
  const double tSaturation = valve.T_inlet_min();
  EXPECT_DOUBLE_EQ(valve.T_comp_disc(), tSaturation + 25);
  // 45 bar is above the critical pressure of R134a.
  valve.SetP_set(40);
  // The relieving pressure is now 1.1 × 40 + 1 = 45 bar, where no saturation temperature exists.
  // The temperature is held 5 K below the critical one instead.
  EXPECT_DOUBLE_EQ(valve.T_inlet_min(), tc - 5 - Kelvin);
  EXPECT_DOUBLE_EQ(valve.P_relSI(), 45e5);
  // Compressing the state 25 K above Tc - 5 K further to 45 bar heats it beyond those 25 K.
  EXPECT_GT(valve.T_comp_disc(), tc + 20 - Kelvin);
}

TEST(SafetyValve, EN13136Case)
{
  TSafetyValve valve;
  SetENCase(valve);
  valve.CalculateSafetyValve(0);

  const double cb = FlowFunctionC(1.12);
  EXPECT_NEAR(valve.C_b(), cb, 1e-12);
  EXPECT_EQ(valve.K_b(), 1);
  EXPECT_EQ(valve.K_dr(), 0.8);
  const double vRel = valve.Refrig().VDewT(valve.Refrig().TDewP(17.5e5));
  EXPECT_DOUBLE_EQ(valve.v_rel(), vRel);
  // Pressure is in bar, specific volume in m³/kg and area in mm², and the flow comes out in kg/h.
  // With C = 2.497 and 90.9 kg/m³ this is 0.2883 × 2.497 × 100 × 0.8 × √(17.5 × 90.9), about 2297.
  EXPECT_NEAR(valve.m_dot_safety(), 0.2883 * cb * 100 * 0.8 * std::sqrt(17.5 / vRel), 1e-9);
  // With the reference saturated-vapour density of R134a at 17.5 bar (90.9 kg/m³) the valve passes
  // 2297.25 kg/h; the stand-in's density is within half a percent of it.
  EXPECT_NEAR(valve.m_dot_safety(), 2297.25, 2297.25 * 0.005);
  // The required flow is just 100 kg/h, so the lines are calculated with the capacity divided by
  // 1.25, about 1838 kg/h. The flow area shrinks in the same way, to about 100 / 1.25 = 80 mm².
  EXPECT_DOUBLE_EQ(valve.m_dot_adjusted(), valve.m_dot_safety() / 1.25);
  EXPECT_NEAR(valve.A_flow(), 80.009, 0.0005);
  // The inlet loss follows from 0.032 × zeta × (80.009 / 314.16 × 2.497 × 0.8)² × 17.5 = 0.145
  // bar, where 314.16 mm² is the area of the 20 mm pipe.
  EXPECT_NEAR(valve.DP_in(), 0.14496, 0.000005);
  EXPECT_NEAR(valve.DP_out(), 0.59635, 0.000005);
  EXPECT_NEAR(valve.Zeta_in(), 1, 1e-12);
  EXPECT_NEAR(valve.Zeta_out(), 2, 1e-12);
  EXPECT_EQ(valve.D_in(), 20);
  EXPECT_EQ(valve.D_out(), 32);
  // Code 10 means that a line has a pipe but no change-over valve. It is information about the
  // line and does not enter the error list.
  EXPECT_EQ(valve.WarningCodeIn(), 10);
  EXPECT_EQ(valve.WarningCodeOut(), 10);
  EXPECT_EQ(valve.P_common(), 1);
  EXPECT_DOUBLE_EQ(valve.DP_inRel(), valve.DP_in() / 17.5);
  // The flow in kg/h is divided by 3600 and the area in mm² by a million, which gives m/s; π × 100
  // is the area of the 20 mm pipe.
  EXPECT_NEAR(valve.Velocity_in(), valve.m_dot_adjusted() / 3600 * vRel / (std::numbers::pi * 100) * 1e6, 1e-9);
  EXPECT_EQ(valve.ErrValue().Count(), 0) << valve.ErrValue().AsString();
  // The value -1 marks that no shock pressure drop was calculated, since zero or more would look
  // like a result.
  EXPECT_EQ(valve.DP_shock(), -1);
  EXPECT_EQ(valve.m_dot_dryice(), 0);

  // An extra outlet loss raises the line's end pressure and adds to the outlet loss.
  valve.CalculateSafetyValve(0.5);
  EXPECT_EQ(valve.P_common(), 1.5);
  // At zero extra loss the same expression gives b = 3.478 and √(0.128 × 3.478² + 1) - 1 = 0.596
  // bar, the outlet loss found above. Here 1.5 bar takes the place of 1 bar at the line's end, and
  // the extra 0.5 bar is added on top.
  const double b = valve.A_flow() / (std::numbers::pi * 256) * valve.C_b() * 0.8 * 17.5;
  EXPECT_NEAR(valve.DP_out(), 0.5 + std::sqrt(0.064 * 2 * b * b + 1.5 * 1.5) - 1.5, 1e-12);
}

TEST(SafetyValve, AdjustedFlowIsTheRequiredFlowUntilTheValveHasAQuarterMore)
{
  TSafetyValve valve;
  SetENCase(valve);
  valve.CalculateSafetyValve(0);
  const double safety = valve.m_dot_safety();
  // The capacity is 1.2 times the required flow, less than the quarter of reserve. Dividing it by
  // 1.25 would fall below the requirement, so the lines are calculated with the required flow
  // itself.
  valve.Setm_dot_min(safety / 1.2);
  valve.CalculateSafetyValve(0);
  EXPECT_EQ(valve.m_dot_adjusted(), safety / 1.2);
  EXPECT_FALSE(HasCode(valve.ErrValue(), 70));
  valve.Setm_dot_min(safety * 1.01);
  valve.CalculateSafetyValve(0);
  // Code 70 reports a valve that is too small: Value holds its capacity and Limit the required
  // flow, here one percent more.
  const TWarnErrorValue* error = Entry(valve.ErrValue(), 70);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Value, safety);
  EXPECT_EQ(error->Limit, safety * 1.01);
}

TEST(SafetyValve, DischargeCoefficientFromTheCurve)
{
  TSafetyValve valve;
  SetENCase(valve);
  // A fixed coefficient of zero makes the valve use the polynomial; otherwise the six array values
  // would have no say.
  valve.SetCd_valve(0);
  valve.SetCd_valveArr({0.8, 0, 0, 0, 0, 0});
  valve.CalculateSafetyValve(0);
  EXPECT_DOUBLE_EQ(valve.K_dr(), 0.8);
  valve.SetCd_valveArr({0.9, -0.7, 0.5, 0, 0, 0.25});
  valve.CalculateSafetyValve(0);
  // The polynomial runs over the ratio of back pressure to relieving pressure. With x = 0.0571 the
  // terms are 0.9 - 0.04 + 0.00163 and a tiny fifth power, about 0.8616.
  const double x = 1 / 17.5;
  EXPECT_NEAR(valve.K_dr(), 0.9 - 0.7 * x + 0.5 * x * x + 0.25 * std::pow(x, 5), 1e-15);
  // No coefficient at all: the valve has no capacity and its flow area cannot be given.
  valve.SetCd_valveArr({});
  valve.CalculateSafetyValve(0);
  EXPECT_EQ(valve.m_dot_safety(), 0);
  EXPECT_TRUE(std::isnan(valve.A_flow()));
  // The undefined flow area carries on into both line losses, and a loss that is not a number
  // counts as exceeding its limit. That adds 71 and 72 to the missing capacity of 70.
  EXPECT_EQ(valve.ErrValue().AsString(), "70;71;72");
}

TEST(SafetyValve, BackPressureFactorBeyondTheCriticalRatio)
{
  TSafetyValve valve;
  SetENCase(valve);
  valve.SetP_set(1);
  valve.SetP_back(3);
  valve.CalculateSafetyValve(0);
  const double k = 1.12;
  // The relieving pressure is 1.1 × 1 + 3 = 4.1 bar, so the ratio is 0.732. It lies above the
  // critical ratio of 0.58 for kappa 1.12, and the flow is no longer choked; the factor comes to
  // about 0.938. In the EN case the ratio is 0.057 and the factor stays 1.
  const double r = 3 / 4.1;
  const double x = 2 * k / (k - 1) * (std::pow(r, 2 / k) - std::pow(r, (k + 1) / k));
  EXPECT_NEAR(valve.K_b(), std::sqrt(x) / (FlowFunctionC(k) / 3.948), 1e-12);
  EXPECT_LT(valve.K_b(), 1);
}

TEST(SafetyValve, ISO5149Case)
{
  TSafetyValve valve;
  valve.SetCalculationStandard(csISO5149);
  valve.SetReleaseCalcBase(rcbExternalHeatSource);
  valve.SetA_valve(100);
  valve.SetCd_valve(0.8);
  valve.CalculateSafetyValve(0);
  // f = 0.131 kg/(s m²) for R134a on a cylinder of 0.6 m × 3 m.
  EXPECT_NEAR(valve.m_dot_min(), 848.88, 1e-9);
  // Rated with air at 17.5 bar.
  const double safety = 0.2883 * FlowFunctionC(1.4) * 100 * 0.8 * std::sqrt(17.5 * (1.20562335 * 17.5 - 0.14034892));
  EXPECT_NEAR(safety, 1194.06, 0.005);
  EXPECT_NEAR(valve.m_dot_safety(), safety, 1e-9);
  // Unlike the EN case, the capacity is not divided by 1.25 and the whole valve area counts as
  // flow area.
  EXPECT_EQ(valve.m_dot_adjusted(), valve.m_dot_safety());
  EXPECT_EQ(valve.A_flow(), 100);
  EXPECT_EQ(valve.DP_in(), 0);
  EXPECT_EQ(valve.DP_out(), 0);
  EXPECT_EQ(valve.ErrValue().Count(), 0);

  valve.SetCombustibleMaterials(true);
  valve.CalculateSafetyValve(0);
  // Combustible materials multiply the requirement by 2.5, to 2122.2 kg/h. That is more than the
  // 1194 kg/h the valve can pass, hence code 70.
  EXPECT_NEAR(valve.m_dot_min(), 2122.2, 1e-9);
  EXPECT_EQ(valve.ErrValue().AsString(), "70");
}

TEST(SafetyValve, ASHRAE15SurfaceAndMissingFactor)
{
  TSafetyValve valve;
  valve.SetCalculationStandard(csASHRAE15);
  valve.SetReleaseCalcBase(rcbExternalHeatSource);
  valve.SetRefrigerant("R717");
  valve.PHEArea(1, 2, 3);
  // The box has the surface 2 × (1 × 2 + 1 × 3 + 2 × 3) = 22 m². Calling PHEArea also switches the
  // surface kind to box.
  EXPECT_EQ(valve.A_surface(), 22);
  EXPECT_EQ(valve.SurfaceKind(), skBox);
  valve.CalculateSafetyValve(0);
  // This is 0.041 × 3600 × 22 / 3 = 1082.4 kg/h for ammonia.
  EXPECT_NEAR(valve.m_dot_min(), 0.041 * 3600 * 22 / 3, 1e-9);
  valve.SetRefrigerant("R1234yf");
  valve.CalculateSafetyValve(0);
  // A refrigerant without a factor must give zero, not the 1082.4 kg/h left from the previous
  // calculation.
  EXPECT_EQ(valve.m_dot_min(), 0);
}

TEST(SafetyValve, SurfacesAndCompressorVolume)
{
  TSafetyValve valve;
  valve.PSHEArea(0.5, 2);
  // Two round ends give 2 × π/4 × 0.5² = 0.125 π and the shell gives π × 0.5 × 2 = π, together
  // 3.534 m².
  EXPECT_DOUBLE_EQ(valve.A_surface(), std::numbers::pi * (0.125 + 1));
  EXPECT_EQ(valve.SurfaceKind(), skCylinder);
  EXPECT_EQ(valve.VesselDiameter(), 0.5);
  // The kind remembers how the surface was given last: setting the area directly turns the
  // cylinder into a plain area. The volume flow and the compressor kind behave the same way.
  valve.SetA_surface(4);
  EXPECT_EQ(valve.SurfaceKind(), skArea);
  valve.CompVolFlow(0.01, 1500, 0.85);
  // Displacement per turn times turns per minute times 60 times efficiency gives m³/h: 0.01 × 1500
  // × 60 × 0.85 = 765.
  EXPECT_DOUBLE_EQ(valve.VolumeFlow(), 765);
  EXPECT_EQ(valve.CompressorKind(), ckSize);
  valve.SetVolumeFlow(50);
  EXPECT_EQ(valve.CompressorKind(), ckVolumeFlow);
}

TEST(SafetyValve, HeatFlowsInKilowattGiveKilogramsPerHour)
{
  TSafetyValve valve;
  TRefrigWrapper& refrig = valve.Refrig();
  const double tRel = refrig.TDewP(17.5e5);
  // The wrapper gives enthalpies in J/kg. Dividing by 1000 lets heat flows in kW be used directly,
  // and the factor 3600 then leads to kg/h.
  const double latent = (refrig.HDewT(tRel) - refrig.HBubP(refrig.PDewT(tRel))) / 1000;
  EXPECT_NEAR(valve.LatentHeat(), latent, 1e-9);

  valve.SetReleaseCalcBase(rcbExternalHeatSource);
  valve.SetA_surface(2);
  valve.CalculateSafetyValve(0);
  EXPECT_NEAR(valve.m_dot_min(), 3600 * 10 * 2 / latent, 1e-9);
  // Twice the reference insulation halves the heat flux.
  valve.SetIncludeReduction(true);
  valve.SetInsulationThickness(0.08);
  valve.CalculateSafetyValve(0);
  EXPECT_NEAR(valve.m_dot_min(), 3600 * 5 * 2 / latent, 1e-9);
  // No insulation reduces nothing.
  valve.SetInsulationThickness(0);
  valve.CalculateSafetyValve(0);
  EXPECT_NEAR(valve.m_dot_min(), 3600 * 10 * 2 / latent, 1e-9);

  // 10 kW of internal heat evaporate 36000 / latent kg/h.
  valve.SetReleaseCalcBase(rcbInternalHeatSource);
  valve.SetQheat(10);
  valve.CalculateSafetyValve(0);
  EXPECT_NEAR(valve.m_dot_min(), 36000 / latent, 1e-9);
}

TEST(SafetyValve, CompressorFlow)
{
  TSafetyValve valve;
  TRefrigWrapper& refrig = valve.Refrig();
  valve.SetReleaseCalcBase(rcbCompressor);
  valve.SetVolumeFlow(50);
  valve.CalculateSafetyValve(0);
  // 283.15 K is the default suction temperature of 10 °C. The vapour density there times the
  // volume flow in m³/h gives kg/h.
  const double rho = 1 / refrig.VDewT(283.15);
  EXPECT_NEAR(valve.m_dot_min(), rho * 50, 1e-9);

  valve.SetCalculationStandard(csISO5149);
  valve.SetPL_Comp(0.5);
  valve.CalculateSafetyValve(0);
  // The exponent is asked 0.01 K above saturation, so that the state lies in the vapour and not on
  // the phase boundary. It is then kept between 1.08 and 1.65, the range the expected value must
  // share with the valve.
  double k = refrig.IsentExpTP(283.16, refrig.PDewT(283.15));
  k = std::min(std::max(k, 1.08), 1.65);
  const double c = 520 * std::sqrt(k * std::pow(2 / (k + 1), (k + 1) / (k - 1)));
  // The part load of 0.5 leaves 25 of the 50 m³/h, and the remaining factors convert the
  // refrigerant flow into an equivalent flow of air. For an exponent of 1.4 the value c is 356.06,
  // so that factor becomes practically 1.
  const double expected = rho * 25 * std::sqrt(283.15 / 289) * (356 / c) * std::sqrt(28.97 / refrig.MolarMass());
  EXPECT_NEAR(valve.m_dot_min(), expected, 1e-9);
}

TEST(SafetyValve, PressureAboveTheEquationsStopsAndClearsTheResults)
{
  TSafetyValve valve;
  SetENCase(valve);
  valve.CalculateSafetyValve(0);
  // The first calculation must have produced results, or the zeros below would not show that they
  // were cleared.
  ASSERT_GT(valve.m_dot_safety(), 0);
  valve.SetP_set(1e6);
  valve.CalculateSafetyValve(0);
  // The calculation ends with this one error and adds no later checks. Its Value is NoValue, as
  // there is no number to report.
  ASSERT_EQ(valve.ErrValue().AsString(), "30");
  EXPECT_EQ(valve.ErrValue().Items(0).Value, NoValue);
  EXPECT_EQ(valve.m_dot_safety(), 0);
  EXPECT_EQ(valve.m_dot_adjusted(), 0);
  EXPECT_EQ(valve.A_flow(), 0);
  EXPECT_EQ(valve.DP_in(), 0);
  EXPECT_EQ(valve.DP_out(), 0);
  EXPECT_EQ(valve.Velocity_in(), 0);
  EXPECT_EQ(valve.Zeta_in(), 0);
  EXPECT_EQ(valve.DP_shock(), -1);
}

TEST(SafetyValve, LineChecks)
{
  TSafetyValve valve;
  valve.SetA_valve(100);
  valve.SetCd_valve(0.8);
  // No lines: no losses, no area or velocity checks.
  valve.CalculateSafetyValve(0);
  // Without elements the diameter is zero, so the velocity is set to zero instead of dividing by
  // an area of zero.
  EXPECT_EQ(valve.DP_in(), 0);
  EXPECT_EQ(valve.D_in(), 0);
  EXPECT_EQ(valve.WarningCodeIn(), 11);
  EXPECT_EQ(valve.Velocity_in(), 0);
  EXPECT_EQ(valve.ErrValue().Count(), 0);

  // A narrow, long inlet: too much loss, too small, faster than sound.
  valve.AddPipe(svioInlet, 1000, 5, 0);
  valve.CalculateSafetyValve(0);
  EXPECT_TRUE(HasCode(valve.ErrValue(), 71));
  const TWarnErrorValue* area = Entry(valve.ErrValue(), 73);
  ASSERT_NE(area, nullptr);
  EXPECT_NEAR(area->Value, std::numbers::pi * 6.25, 1e-12);
  EXPECT_EQ(area->Limit, 100);
  const TWarnErrorValue* sonic = Entry(valve.ErrValue(), 75);
  ASSERT_NE(sonic, nullptr);
  // The speed of sound of the relieved vapour, asked in K and m³/kg.
  EXPECT_NEAR(sonic->Limit, valve.Refrig().SpeedOfSoundTV(valve.T_inlet() + Kelvin, valve.v_rel()), 1e-9);
  // A speed of sound asked with the temperature in °C or with a wrong volume unit could still
  // agree on both sides; a lower bound in m/s catches an implausible value.
  EXPECT_GT(sonic->Limit, 100);
  EXPECT_EQ(sonic->Value, valve.Velocity_in());

  // The outlet limit is 10 %, or 20 % for a valve independent of back pressure.
  valve.ClearInOut();
  // The zeta of 0.145 × 3200 / 32 = 14.5 is chosen to fall between both limits: the outlet loss is
  // about 2.5 bar, 0.143 of the relieving pressure. It fails the limit of 0.1 and passes 0.2.
  valve.AddPipe(svioOutlet, 3200, 32, 0.145);
  valve.CalculateSafetyValve(0);
  const TWarnErrorValue* outlet = Entry(valve.ErrValue(), 72);
  ASSERT_NE(outlet, nullptr);
  EXPECT_GT(outlet->Value, 0.1);
  EXPECT_LT(outlet->Value, 0.2);
  EXPECT_EQ(outlet->Limit, 0.1);
  valve.SetPBackIndependent(true);
  valve.CalculateSafetyValve(0);
  EXPECT_FALSE(HasCode(valve.ErrValue(), 72));

  valve.SetMaxOperatingTemp(50);
  valve.CalculateSafetyValve(0);
  // Warnings are kept in a list of their own with their own numbering: 71 here concerns the
  // temperature, while 71 among the errors is the inlet loss. Value and Limit are in K although
  // the limit is set in °C.
  const TWarnErrorValue* hot = Entry(valve.WarnValue(), 71);
  ASSERT_NE(hot, nullptr);
  EXPECT_DOUBLE_EQ(hot->Value, valve.T_inlet() + Kelvin);
  EXPECT_DOUBLE_EQ(hot->Limit, 50 + Kelvin);
}

TEST(SafetyValve, ALineElementWithoutLossCoefficientFailsTheCheck)
{
  TSafetyValve valve;
  SetENCase(valve);
  // A Kv of 0 gives the change-over valve a loss coefficient that is not a number, which spreads
  // through the sum to the inlet loss. A plain greater-than comparison with the limit would be
  // false for it and let the line pass.
  valve.AddChangeOverValve(25, 0);
  valve.CalculateSafetyValve(0);
  EXPECT_TRUE(std::isnan(valve.DP_in()));
  EXPECT_TRUE(HasCode(valve.ErrValue(), 71));
}

TEST(SafetyValve, OutletFasterThanSoundGivesTheShockPressureDrop)
{
  TSafetyValve valve;
  SetENCase(valve);
  valve.ClearOutlet();
  valve.AddPipe(svioOutlet, 1000, 12, 0);
  valve.CalculateSafetyValve(0);
  TRefrigWrapper& refrig = valve.Refrig();
  // The vapour throttled to 1 bar.
  const double h = refrig.HTV(valve.T_inlet() + Kelvin, valve.v_rel());
  double T = 0, v = 0;
  refrig.TVHP(h, 1e5, T, v);
  EXPECT_DOUBLE_EQ(valve.T_out(), T);
  EXPECT_DOUBLE_EQ(valve.v_out(), v);
  const double area = std::numbers::pi * 36;
  EXPECT_NEAR(valve.Velocity_out(), valve.m_dot_adjusted() / 3600 * v / area * 1e6, 1e-9);
  EXPECT_NEAR(valve.c_out(), refrig.SpeedOfSoundTP(T, 1e5), 1e-9);
  ASSERT_GT(valve.Velocity_out(), valve.c_out());
  const TWarnErrorValue* error = Entry(valve.ErrValue(), 76);
  ASSERT_NE(error, nullptr);
  EXPECT_EQ(error->Value, valve.Velocity_out());
  EXPECT_EQ(error->Limit, valve.c_out());
  // The pressure at which the vapour of that enthalpy passes the line's end at the speed of sound.
  const double vStar = valve.c_out() * area / 1e6 / (valve.m_dot_adjusted() / 3600);
  // DP_shock is in Pa and contains an addition of 1000 Pa, which has to be taken off again to get
  // back to the pressure itself.
  const double pShock = valve.DP_shock() + 1e5 - 1000;
  refrig.TVHP(h, pShock, T, v);
  EXPECT_NEAR(v, vStar, vStar * 1e-4);

  // A wide line stays below the speed of sound.
  valve.ClearOutlet();
  // Going from 12 mm to 50 mm makes the area about 17 times larger and lowers the velocity
  // accordingly. The marker of -1 must return, although the previous calculation had left a shock
  // value.
  valve.AddPipe(svioOutlet, 1000, 50, 0);
  valve.CalculateSafetyValve(0);
  EXPECT_LT(valve.Velocity_out(), valve.c_out());
  EXPECT_EQ(valve.DP_shock(), -1);
  EXPECT_FALSE(HasCode(valve.ErrValue(), 76));
}

TEST(SafetyValve, LineElementIdentifiers)
{
  TSafetyValve valve;
  EXPECT_EQ(valve.ConnectionLossCoeff(), 0);
  EXPECT_FALSE(valve.HasAngledFlushConnction());
  EXPECT_EQ(valve.AngledFlushConnectionAngle(), 45);
  // The sign tells the line: inlet elements get negative identifiers and outlet elements positive
  // ones. The two lines count separately, so the outlet pipe gets 1 although three elements were
  // added before it.
  EXPECT_EQ(valve.AddConnection(0.5), -1);
  EXPECT_EQ(valve.AddAngledFlushConnection(60), -2);
  const int pipe = valve.AddPipe(svioInlet, 300, 25, 0);
  EXPECT_EQ(pipe, -3);
  EXPECT_EQ(valve.AddPipe(svioOutlet, 1000, 40, 0), 1);
  EXPECT_EQ(valve.AddBend(svioOutlet, 0.3), 2);
  EXPECT_EQ(valve.AddCustomElement(svioInlet, 0.1), -4);
  EXPECT_EQ(valve.AddChangeOverValve(25, 10), -5);
  EXPECT_EQ(valve.GetElement(pipe)->ClassName(), "TSVPipe");
  EXPECT_EQ(dynamic_cast<TSVPipe*>(valve.GetElement(pipe))->Length, 300);
  EXPECT_EQ(valve.GetElement(2)->ClassName(), "TSVPipeBend");
  // An identifier beyond the end of its line gives null on either side; callers have to check
  // before using the element.
  EXPECT_EQ(valve.GetElement(3), nullptr);
  EXPECT_EQ(valve.GetElement(-6), nullptr);
  EXPECT_EQ(valve.ConnectionLossCoeff(), 0.5);
  EXPECT_TRUE(valve.HasAngledFlushConnction());
  EXPECT_EQ(valve.AngledFlushConnectionAngle(), 60);
  // Clearing the inlet leaves the two outlet elements in place.
  valve.ClearInlet();
  EXPECT_EQ(valve.InletLossElements().Count(), 0);
  EXPECT_EQ(valve.OutletLossElements().Count(), 2);
  valve.ClearInOut();
  EXPECT_EQ(valve.OutletLossElements().Count(), 0);
}

// A valve with every stored field set away from its default.
void SetEveryField(TSafetyValve& AValve)
{
  AValve.SetProductID("Relief 20");
  AValve.SetNS_mm(20);
  AValve.SetNS_inch(0.75);
  AValve.SetD_valve(11.3);
  AValve.SetMaxOpeningDP(25);
  AValve.SetMaxWorkingPressureGauge(40);
  AValve.SetMaxOperatingTemp(120);
  AValve.SetMinOperatingTemp(-40);
  AValve.SetDPSetMin(10);
  AValve.SetDPSetMax(30);
  AValve.SetPBackIndependent(true);
  AValve.SetRefrigerant("R717");
  // The mass flow case is the one in which m_dot_min is an input. With another case the 321 below
  // would be neither stored nor copied.
  AValve.SetReleaseCalcBase(rcbMassFlow);
  AValve.SetP_set(18);
  AValve.SetP_back(1.2);
  AValve.SetT_inlet(55);
  AValve.SetA_valve(78.5);
  AValve.SetCd_valve(0.62);
  AValve.SetCd_valveArr({0.7, 0.1, -0.2, 0.03, 0.004, -0.0005});
  AValve.SetQheatFlux(12);
  // The box dimensions are set first and the cylinder later, so that the sizes of both shapes
  // differ from their defaults. The order matters: the last call decides the surface and its kind,
  // which the storage test expects to be skCylinder.
  AValve.PHEArea(1.5, 2, 0.5);
  AValve.SetInsulationThickness(0.06);
  AValve.SetIncludeReduction(true);
  AValve.CompVolFlow(0.02, 1450, 0.8);
  AValve.SetQheat(7.5);
  AValve.PSHEArea(0.8, 4);
  AValve.Setm_dot_min(321);
  AValve.AddConnection(0.5);
  AValve.AddPipe(svioInlet, 400, 25, 0.018);
  AValve.AddPipe(svioOutlet, 2500, 40, 0.022);
  AValve.SetCalculationStandard(csISO5149);
  AValve.SetCombustibleMaterials(true);
  AValve.SetPL_Comp(0.75);
  AValve.SetCompSucTemp(-5);
}

void ExpectSameInputs(const TSafetyValve& A, const TSafetyValve& B)
{
  EXPECT_EQ(A.ProductID(), B.ProductID());
  EXPECT_EQ(A.NS_mm(), B.NS_mm());
  EXPECT_EQ(A.NS_inch(), B.NS_inch());
  EXPECT_EQ(A.D_valve(), B.D_valve());
  EXPECT_EQ(A.MaxOpeningDP(), B.MaxOpeningDP());
  EXPECT_EQ(A.MaxWorkingPressureGauge(), B.MaxWorkingPressureGauge());
  EXPECT_EQ(A.MaxOperatingTemp(), B.MaxOperatingTemp());
  EXPECT_EQ(A.MinOperatingTemp(), B.MinOperatingTemp());
  EXPECT_EQ(A.DPSetMin(), B.DPSetMin());
  EXPECT_EQ(A.DPSetMax(), B.DPSetMax());
  EXPECT_EQ(A.PBackIndependent(), B.PBackIndependent());
  EXPECT_EQ(A.Refrigerant(), B.Refrigerant());
  // The wrapper is compared with the stored name as well, since a name copied without renewing the
  // wrapper would calculate with the properties of another refrigerant.
  EXPECT_EQ(A.Refrig().RNumber(), B.Refrigerant());
  EXPECT_EQ(A.ReleaseCalcBase(), B.ReleaseCalcBase());
  EXPECT_EQ(A.P_set(), B.P_set());
  EXPECT_EQ(A.P_back(), B.P_back());
  EXPECT_EQ(A.T_inlet(), B.T_inlet());
  EXPECT_EQ(A.A_valve(), B.A_valve());
  EXPECT_EQ(A.Cd_valve(), B.Cd_valve());
  EXPECT_EQ(A.Cd_valveArr(), B.Cd_valveArr());
  EXPECT_EQ(A.QheatFlux(), B.QheatFlux());
  EXPECT_EQ(A.A_surface(), B.A_surface());
  EXPECT_EQ(A.InsulationThickness(), B.InsulationThickness());
  EXPECT_EQ(A.IncludeReduction(), B.IncludeReduction());
  EXPECT_EQ(A.VolumeFlow(), B.VolumeFlow());
  EXPECT_EQ(A.Qheat(), B.Qheat());
  EXPECT_EQ(A.VesselDiameter(), B.VesselDiameter());
  EXPECT_EQ(A.VesselLength(), B.VesselLength());
  EXPECT_EQ(A.VesselWidth(), B.VesselWidth());
  EXPECT_EQ(A.VesselHeight(), B.VesselHeight());
  EXPECT_EQ(A.VesselDepth(), B.VesselDepth());
  EXPECT_EQ(A.VDispComp(), B.VDispComp());
  EXPECT_EQ(A.nRpmComp(), B.nRpmComp());
  EXPECT_EQ(A.EtaVolComp(), B.EtaVolComp());
  EXPECT_EQ(A.SurfaceKind(), B.SurfaceKind());
  EXPECT_EQ(A.CompressorKind(), B.CompressorKind());
  EXPECT_EQ(A.m_dot_min(), B.m_dot_min());
  EXPECT_EQ(A.CalculationStandard(), B.CalculationStandard());
  EXPECT_EQ(A.CombustibleMaterials(), B.CombustibleMaterials());
  EXPECT_EQ(A.PL_Comp(), B.PL_Comp());
  EXPECT_EQ(A.CompSucTemp(), B.CompSucTemp());
  // The counts are asserted before the loop, so that a shorter list ends the comparison instead of
  // being read past its end.
  ASSERT_EQ(A.InletLossElements().Count(), B.InletLossElements().Count());
  for (int i = 0; i < A.InletLossElements().Count(); ++i) {
    EXPECT_EQ(A.InletLossElements().Items(i).ClassName(), B.InletLossElements().Items(i).ClassName());
    EXPECT_EQ(A.InletLossElements().Items(i).ElementID, B.InletLossElements().Items(i).ElementID);
  }
  ASSERT_EQ(A.OutletLossElements().Count(), B.OutletLossElements().Count());
  // Both valves need a pipe as their first outlet element; the cast throws for another class.
  // SetEveryField provides that.
  const auto& pipeA = dynamic_cast<const TSVPipe&>(A.OutletLossElements().Items(0));
  const auto& pipeB = dynamic_cast<const TSVPipe&>(B.OutletLossElements().Items(0));
  EXPECT_EQ(pipeA.Length, pipeB.Length);
  EXPECT_EQ(pipeA.Diameter, pipeB.Diameter);
  EXPECT_EQ(pipeA.FrictionCoefficient, pipeB.FrictionCoefficient);
}

TEST(SafetyValve, StorageRoundTripFieldByField)
{
  TSafetyValve source;
  SetEveryField(source);
  TDataStorage storage(false, "");
  source.SaveToStorage(storage, "Valves", "SV_");
  EXPECT_EQ(storage.ReadDouble("Valves", "SV_MaxOperatingGaugePres", 0), 40);
  // Enumerations are stored by name, so renaming a constant would make existing stored valves
  // unreadable in that item, while reordering the constants does no harm.
  EXPECT_EQ(storage.ReadString("Valves", "SV_CalcStd_str", ""), "csISO5149");
  EXPECT_EQ(storage.ReadString("Valves", "SV_SurfaceKind_str", ""), "skCylinder");
  EXPECT_EQ(storage.ReadDouble("Valves", "SV_Cd_valveArr_5", 0), -0.0005);
  EXPECT_EQ(storage.ReadString("Valves", "SV_InletElements_ClassName_1", ""), "TSVPipe");

  TSafetyValve loaded;
  loaded.LoadFromStorage(storage, "Valves", "SV_");
  ExpectSameInputs(loaded, source);
  EXPECT_EQ(storage.LoadErrors().Count(), 0);
  EXPECT_EQ(storage.RefrigErrors().Count(), 0);
}

TEST(SafetyValve, LoadDefaults)
{
  TDataStorage storage(false, "");
  TSafetyValve valve;
  // These values differ from those of a new valve, which separates the keys that keep the current
  // value from those that fall back on a default.
  valve.SetP_set(21);
  valve.SetVesselLength(5);
  valve.SetCombustibleMaterials(true);
  valve.SetQheatFlux(33);
  valve.SetCalculationStandard(csASHRAE15);
  valve.SetSurfaceKind(skBox);
  valve.LoadFromStorage(storage, "Valves", "SV_");
  // Stored valves without a refrigerant are ammonia valves.
  EXPECT_EQ(valve.Refrigerant(), "R717");
  EXPECT_EQ(valve.Refrig().RNumber(), "R717");
  // Keys that keep the current value ...
  EXPECT_EQ(valve.P_set(), 21);
  EXPECT_EQ(valve.VesselLength(), 5);
  EXPECT_TRUE(valve.CombustibleMaterials());
  EXPECT_EQ(valve.SurfaceKind(), skBox);
  // ... and keys with defaults of their own.
  EXPECT_EQ(valve.QheatFlux(), 0);
  EXPECT_EQ(valve.CalculationStandard(), csEN13136);
  EXPECT_EQ(valve.m_dot_min(), 100);
  EXPECT_EQ(valve.MaxWorkingPressureGauge(), 1000);
  EXPECT_EQ(valve.MinOperatingTemp(), -273.15);
}

TEST(SafetyValve, RejectedRefrigerantLoadsAsR134a)
{
  TDataStorage storage(false, "");
  // A name that is present but unknown is handled differently from a missing one: it is reported
  // and replaced by R134a, whereas a missing name means R717.
  storage.WriteString("Valves", "SV_Refrigerant", "R999x");
  storage.WriteString("Valves", "SV_ReleaseCalcBase_str", "rcbCompressor");
  // The stored 555 must be passed over, as the relief case written above is that of a compressor.
  storage.WriteDouble("Valves", "SV_m_dot_min", 555);
  TSafetyValve valve;
  valve.LoadFromStorage(storage, "Valves", "SV_");
  EXPECT_EQ(valve.Refrigerant(), "R134a");
  EXPECT_EQ(valve.Refrig().RNumber(), "R134a");
  ASSERT_EQ(storage.RefrigErrors().Count(), 1);
  EXPECT_EQ(storage.RefrigErrors()[0], "R999x");
  // The required flow of a compressor case is a result, not stored data.
  EXPECT_EQ(valve.ReleaseCalcBase(), rcbCompressor);
  EXPECT_EQ(valve.m_dot_min(), 100);
}

TEST(SafetyValve, AssignCopiesInputsAndLinesNotResults)
{
  TSafetyValve source;
  SetEveryField(source);
  source.SetCalculationStandard(csEN13136);
  source.CalculateSafetyValve(0);
  // There must be results in the source, or the zeros expected in the copy would show nothing.
  ASSERT_GT(source.m_dot_safety(), 0);
  auto copy = source.CreateCopy();
  auto& valve = dynamic_cast<TSafetyValve&>(*copy);
  ExpectSameInputs(valve, source);
  EXPECT_EQ(valve.m_dot_safety(), 0);
  EXPECT_EQ(valve.Zeta_in(), 0);
  // The copy needs a wrapper of its own; with a shared one, changing the refrigerant of one valve
  // would affect the other, and both would give back the same wrapper.
  EXPECT_NE(&valve.Refrig(), &source.Refrig());

  // The required flow of another relief case is not copied.
  source.SetReleaseCalcBase(rcbExternalHeatSource);
  source.Setm_dot_min(999);
  TSafetyValve other;
  other.Assign(source);
  EXPECT_EQ(other.m_dot_min(), 100);
}

TEST(SafetyValve, AssignDBCopiesTheCatalogueData)
{
  TSafetyValve source;
  SetEveryField(source);
  TSafetyValve valve;
  valve.AssignDB(source);
  EXPECT_EQ(valve.ProductID(), "Relief 20");
  EXPECT_EQ(valve.NS_inch(), 0.75);
  EXPECT_EQ(valve.DPSetMax(), 30);
  EXPECT_TRUE(valve.PBackIndependent());
  EXPECT_EQ(valve.A_valve(), 78.5);
  EXPECT_EQ(valve.Cd_valve(), 0.62);
  EXPECT_EQ(valve.Cd_valveArr(), source.Cd_valveArr());
  // Refrigerant, set pressure and lines describe the installation, not the product, and so keep
  // the values of the receiving valve.
  EXPECT_EQ(valve.Refrigerant(), "R134a");
  EXPECT_EQ(valve.P_set(), 15);
  EXPECT_EQ(valve.InletLossElements().Count(), 0);
}

// ---- stored images -------------------------------------------------------------------------------

std::string ImageFile(const std::string& AName) { return std::string(TEST_DATA_DIR) + "storage/" + AName; }

std::vector<std::uint8_t> FileImage(const std::string& AName) { return ReadImageFile(ImageFile(AName)); }

// The section and the prefix must be those the image was written with, or the valve would load
// with defaults. The load is checked with EXPECT because ASSERT cannot be used in a function that
// returns a value.
std::unique_ptr<TSafetyValve> LoadedValve(const std::string& AName)
{
  TDataStorage storage(false, "");
  EXPECT_TRUE(storage.LoadFromStream(FileImage(AName)));
  auto valve = TSafetyValve::Create();
  valve->LoadFromStorage(storage, "Valve", "V_");
  return valve;
}

// The image of a valve sized for a given mass flow, the one case that stores m_dot_min, with both
// relief lines holding elements; written when TRELLISOR_WRITE_STORAGE_IMAGES is set, for a deliberate
// change of the stored format only.
TEST(SafetyValve, WritesTheMassFlowImageOnRequest)
{
  if (!std::getenv("TRELLISOR_WRITE_STORAGE_IMAGES"))
    GTEST_SKIP() << "the image files are only written on request";
  // The file holds the inputs of SetEveryField. Changing one of them there makes the next test
  // disagree with the file until the image is written again.
  TSafetyValve valve;
  SetEveryField(valve);
  const std::vector<std::uint8_t> image = StoredImage(valve);
  WriteImageFile(ImageFile("TSafetyValve.massflow.dat"), image);
}

TEST(SafetyValve, TheMassFlowImageLoadsSavesAndCopiesByteForByte)
{
  const std::vector<std::uint8_t> image = FileImage("TSafetyValve.massflow.dat");
  const auto loaded = LoadedValve("TSafetyValve.massflow.dat");
  // Loading and saving must reproduce the bytes, which covers keys, order and number formats at
  // once. The comparison with SetEveryField below then shows that the values also reach the right
  // members.
  EXPECT_EQ(StoredImage(*loaded), image);
  TSafetyValve expected;
  SetEveryField(expected);
  ExpectSameInputs(*loaded, expected);
  EXPECT_EQ(loaded->m_dot_min(), 321);
  EXPECT_EQ(loaded->InletLossElements().Count(), 2);

  EXPECT_EQ(StoredImage(*loaded->CreateCopy()), image);
  // Into a valve of another relief case, with other lines and another refrigerant.
  TSafetyValve other;
  other.SetReleaseCalcBase(rcbCompressor);
  other.SetRefrigerant("R744");
  other.AddBend(svioOutlet, 0.3);
  other.AddCustomElement(svioOutlet, 1.1);
  other.Assign(*loaded);
  EXPECT_EQ(StoredImage(other), image);
  EXPECT_EQ(other.Refrig().RNumber(), "R717");
}

// AssignDB takes the catalogue product's sizes, limits, set-pressure range, flow area and discharge
// coefficients of the valve's own items, and none of its inputs.
TEST(SafetyValve, AssignDBTakesExactlyTheCatalogueItems)
{
  const auto source = LoadedValve("TSafetyValve.dat");
  const TSafetyValve fresh;
  TSafetyValve target;
  target.AssignDB(*source);
  // Items by key without the prefix; the source, of another relief case, stores no m_dot_min.
  const auto values = [](const TSafetyValve& AValve) {
    std::map<std::string, std::string> result;
    for (const TStoredItem& item : ImageItems(StoredImage(AValve)))
      result[item.Name.substr(2)] = item.Value;
    return result;
  };
  const std::map<std::string, std::string> sourceValues = values(*source);
  const std::map<std::string, std::string> freshValues = values(fresh);
  const std::map<std::string, std::string> targetValues = values(target);
  std::set<std::string> copied;
  for (const std::string& key : OwnKeys<TSafetyValve, TACComponent>()) {
    // A key that the source lacks, or for which it holds the same value as a new valve, cannot
    // show whether it was copied and is left out. The count is tested first because at would throw
    // for a missing key.
    if (sourceValues.count(key) == 0 || sourceValues.at(key) == freshValues.at(key))
      continue;
    // What was not taken from the source must still be as in a new valve, so a value that matches
    // neither is an error.
    if (targetValues.at(key) == sourceValues.at(key))
      copied.insert(key);
    else
      EXPECT_EQ(targetValues.at(key), freshValues.at(key)) << key;
  }
  // The sets must be equal, so a key copied in addition fails the test as much as one forgotten.
  // The stored source has to differ from a new valve in each of these items, or the item would
  // drop out of the comparison.
  const std::set<std::string> expected = {"NS_mm",
                                          "NS_inch",
                                          "D_valve",
                                          "MaxOpeningDP",
                                          "MaxOperatingGaugePres",
                                          "MaxOperatingTemp",
                                          "MinOperatingTemp",
                                          "DPSetMin",
                                          "DPSetMax",
                                          "PBackIndependent",
                                          "A_valve",
                                          "Cd_valve",
                                          "Cd_valveArr_0",
                                          "Cd_valveArr_1",
                                          "Cd_valveArr_2",
                                          "Cd_valveArr_3",
                                          "Cd_valveArr_4",
                                          "Cd_valveArr_5"};
  EXPECT_EQ(copied, expected);
}

TEST(SafetyValve, SafetyAndChangeoverPairing)
{
  TSVSafetyAndChangeover pair;
  pair.SetProductID("Relief 25 with change-over");
  pair.ID_1 = 25;
  pair.ID_2 = 32;
  pair.NS_mm_1 = 25;
  pair.NS_inch_1 = 1;
  pair.NS_mm_2 = 32;
  pair.NS_inch_2 = 1.25;
  // The pairing refers to its two valves by product name and does not own them.
  pair.SafetyValve = "Relief 25";
  pair.ChangeoverValve = "Change-over 25";
  auto copy = pair.CreateCopy();
  const auto& same = dynamic_cast<const TSVSafetyAndChangeover&>(*copy);
  EXPECT_EQ(same.ProductID(), "Relief 25 with change-over");
  EXPECT_EQ(same.ID_2, 32);
  EXPECT_EQ(same.NS_inch_2, 1.25);
  EXPECT_EQ(same.NS_mm_1, 25);
  EXPECT_EQ(same.SafetyValve, "Relief 25");
  EXPECT_EQ(same.ChangeoverValve, "Change-over 25");
}

// Carbon dioxide on the built-in equations: the ASEREP library is looked for in an empty folder.
class SafetyValveBuiltInCO2 : public testing::Test
{
protected:
  void SetUp() override
  {
    // The settings belong to the shared wrapper list, so the old path is kept for TearDown;
    // otherwise later tests would run without the library. The path has to be set before
    // ReloadAserep, which then finds nothing to load.
    FPath = GetRefrigWrapperList().AserepSettings().LibPath;
    GetRefrigWrapperList().AserepSettings().LibPath = FEmpty.Path().string();
    GetRefrigWrapperList().ReloadAserep();
  }
  void TearDown() override
  {
    GetRefrigWrapperList().AserepSettings().LibPath = FPath;
    GetRefrigWrapperList().ReloadAserep();
  }

  // The folder is a member, so it still exists while TearDown switches back to the old path.
  TTempFolder FEmpty;
  std::string FPath;
};

TEST_F(SafetyValveBuiltInCO2, ReliefBelowTheTriplePointMakesDryIce)
{
  TSafetyValve valve;
  ASSERT_FALSE(GetRefrigWrapperList().AserepEquations()->Loaded());
  valve.SetRefrigerant("R744");
  ASSERT_TRUE(valve.Refrig().ValidRNumber());
  // Saturated vapour at 56 bar throttled to 1 bar lies below the sublimation line.
  valve.SetP_set(50);
  // The inlet temperature does not follow the refrigerant or the set pressure by itself. It has to
  // be set after both, or it would stay at the start value for R134a.
  valve.SetT_inlet(valve.T_inlet_min());
  SetENCase(valve);
  valve.CalculateSafetyValve(0);

  TRefrigWrapper& refrig = valve.Refrig();
  const double h = refrig.HTV(valve.T_inlet() + Kelvin, valve.v_rel());
  // The capacity is in kg/h, but the dry ice and vapour flows are given per second, hence the
  // division.
  const double massFlow = valve.m_dot_adjusted() / 3600;
  ASSERT_LT(h, HSublimationP(1e5));
  // The enthalpy missing up to saturated vapour on the sublimation line, divided by the heat of
  // sublimation, is the share of the mass that turns solid. A share of 0.02 would be reported as 2
  // percent.
  const double solid = (HSublimationP(1e5) - h) / CO2SublimationHeat;
  EXPECT_GT(solid, 0.005);
  EXPECT_NEAR(valve.M_pct_dryice(), 100 * solid, 1e-9);
  EXPECT_NEAR(valve.m_dot_dryice(), solid * massFlow, 1e-12);
  EXPECT_NEAR(valve.m_dot_co2vap(), (1 - solid) * massFlow, 1e-12);
  EXPECT_NEAR(valve.V_dot_dryice(), solid * massFlow / DryIceDensity, 1e-15);
  EXPECT_GT(valve.V_dot_co2vap(), 0);
  EXPECT_GT(valve.V_pct_dryice(), 0);
  // Dry ice is far denser than the vapour, so its share by volume has to be smaller than its share
  // by mass.
  EXPECT_LT(valve.V_pct_dryice(), valve.M_pct_dryice());

  // 1 bar lies below the equations: the vapour is expanded isothermally from their lowest pressure.
  const double pMin = refrig.PMin();
  ASSERT_GT(pMin, 1e5);
  double T = 0, v = 0;
  // The enthalpy is taken a thousandth above the dew line, so that the state lies in the vapour.
  refrig.TVHP(1.001 * refrig.HDewP(pMin), pMin, T, v);
  EXPECT_DOUBLE_EQ(valve.T_out(), T);
  // At constant temperature the product of pressure and volume is kept, so the volume at 1 bar is
  // larger by the factor pMin / 1 bar. The speed of sound then follows from √(kappa × p × v) with
  // these values.
  EXPECT_DOUBLE_EQ(valve.v_out(), pMin * v / 1e5);
  EXPECT_NEAR(valve.c_out(), std::sqrt(refrig.IsentExpTV(T, v) * 1e5 * valve.v_out()), 1e-9);
  // The 32 mm outlet of this case is too narrow for the flow: the shock pressure drop follows from
  // the density at which the flow reaches the speed of sound, isothermally from the lowest pressure.
  ASSERT_GT(valve.Velocity_out(), valve.c_out());
  EXPECT_TRUE(HasCode(valve.ErrValue(), 76));
  const double vStar = valve.c_out() * (std::numbers::pi * 256 / 1e6) / massFlow;
  // The volume at the shock is larger than that of the saturated vapour at the lowest pressure, so
  // the shock pressure lies below the range of the equations. That is why it is found as pMin × v
  // / vStar and not through the enthalpy.
  ASSERT_LT(refrig.VDewP(pMin), vStar);
  EXPECT_NEAR(valve.DP_shock(), pMin * v / vStar - 1e5 + 1000, 1e-6);

  // Without dry ice the relief into a wide line stays below the speed of sound.
  valve.SetP_set(15);
  // The relieving pressure is back at 17.5 bar, so the inlet temperature has to be set anew for
  // it.
  valve.SetT_inlet(valve.T_inlet_min());
  valve.ClearOutlet();
  valve.AddPipe(svioOutlet, 1000, 50, 0);
  valve.CalculateSafetyValve(0);
  EXPECT_EQ(valve.m_dot_dryice(), 0);
  EXPECT_EQ(valve.M_pct_dryice(), 0);
  // Without a solid part the vapour still carries the flow, so this value stays positive for
  // carbon dioxide.
  EXPECT_GT(valve.m_dot_co2vap(), 0);
  EXPECT_FALSE(HasCode(valve.ErrValue(), 76));
  EXPECT_EQ(valve.DP_shock(), -1);
}

TEST(SafetyValve, OtherRefrigerantsMakeNoDryIce)
{
  TSafetyValve valve;
  valve.SetRefrigerant("R717");
  valve.SetT_inlet(valve.T_inlet_min());
  SetENCase(valve);
  valve.CalculateSafetyValve(0);
  EXPECT_EQ(valve.m_dot_dryice(), 0);
  // The carbon dioxide flows stay zero for ammonia, even the vapour part, while the ordinary
  // outlet state is still calculated.
  EXPECT_EQ(valve.m_dot_co2vap(), 0);
  EXPECT_EQ(valve.V_dot_co2vap(), 0);
  EXPECT_GT(valve.T_out(), 0);
}

}  // namespace

}  // namespace trellisor
