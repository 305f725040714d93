/*
 * Tests the filter classes by comparing their results with values worked out by hand. The drier
 * has two ways to relate flow and pressure drop, a law with coefficients k1 and k2 and the valve
 * law, and the size of Kv_100 selects between them; the tests cover both and the switch. Further
 * tests cover drying capacities, the charge in the net volume, and which fields are stored or
 * copied. Several tests reuse one object, so later expectations can depend on the state left by
 * earlier calls.
 */
#include "valves/passive/Filter.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "linecomponents/numeric/MathErrors.h"
#include "valves/ValveMessageCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace trellisor {

namespace {

// A drier whose flow model and viscosity a test sets directly.
class TTestDrier : public TFilterDrier
{
public:
  // DP, Pout and Pin take no viscosity argument, so a test has to place it in the calculation
  // state.
  void SetMu(double Value) { Calc().Fmu = Value; }
  void SetFlow(TFluidFlow Value) { FFluidFlow = Value; }
};

// The coefficient drier of the examples: k1 1, no k2, 10 mm inner diameter.
std::unique_ptr<TTestDrier> CoefficientDrier()
{
  auto drier = std::make_unique<TTestDrier>();
  drier->Setk1(1);
  drier->SetID_1(10);
  drier->SetMu(2e-4);
  return drier;
}

TEST(FilterDrier, CoefficientLawByHand)
{
  auto drier = CoefficientDrier();
  // 1 kg/s of a liquid of 1000 kg/m3: (8 ms / (pi D))^2 / (8 rho D^2) Pa.
  EXPECT_NEAR(drier->FilterDrierDP(2e-4, 1000, 3600), 0.810569, 1e-6);
  // The Kv that would give the same drop: 3600 / (31.6 sqrt(1000 * 0.810569)) = 4.00148.
  EXPECT_NEAR(drier->KvCalculated(), 4.00148, 1e-5);

  // With k2 the viscous term counts: k1 2, k2 1000 at 2e-4 Pa s.
  drier->Setk1(2);
  drier->Setk2(1000);
  // The expected value corresponds to k1 + k2 / Re with Re = 4 m / (pi D mu) = 636620, so 2.00157
  // times the drop above.
  EXPECT_NEAR(drier->FilterDrierDP(2e-4, 1000, 3600), 1.622412, 1e-6);
  // Kv falls with the root of the drop: 4.00148 / sqrt(2.00157).
  EXPECT_NEAR(drier->KvCalculated(), 2.82836, 1e-5);

  // No flow, no drop and no Kv.
  EXPECT_DOUBLE_EQ(drier->FilterDrierDP(2e-4, 1000, 0), 0);
  EXPECT_DOUBLE_EQ(drier->KvCalculated(), 0);
}

TEST(FilterDrier, FlowOperationsWithoutKvUseTheCoefficientLaw)
{
  auto drier = CoefficientDrier();
  EXPECT_FALSE(drier->UsesKv());
  EXPECT_NEAR(drier->DP(ffIncompressible, 3600, 1000, 10), 0.810569, 1e-6);
  // The overload with a Kv argument must give the same drop, so the 7 has no influence under the
  // coefficient law.
  EXPECT_NEAR(drier->DP(ffIncompressible, 7, 3600, 1000, 10), 0.810569, 1e-6);
  // The pressures 10 and 9 are not used for the result: a difference of 1 bar would give a Kv of
  // 3.60, while the law's own drop gives 4.00.
  EXPECT_NEAR(drier->Kv(ffIncompressible, 3600, 1000, 10, 9), 4.00148, 1e-5);

  EXPECT_NEAR(drier->Pout(ffIncompressible, 3600, 1000, 10), 10 - 0.810569, 1e-6);
  // Pout also leaves its inputs in the state of the inlet side; Pin below does so for the outlet
  // side.
  EXPECT_DOUBLE_EQ(drier->P()[1], 10);
  EXPECT_DOUBLE_EQ(drier->m_dot()[1], 3600);
  EXPECT_DOUBLE_EQ(drier->Rho()[1], 1000);
  EXPECT_NEAR(drier->Pout(ffIncompressible, 7, 3600, 1000, 10), 10 - 0.810569, 1e-6);

  EXPECT_NEAR(drier->Pin(ffIncompressible, 3600, 1000, 5), 5 + 0.810569, 1e-6);
  EXPECT_DOUBLE_EQ(drier->P()[2], 5);
  EXPECT_DOUBLE_EQ(drier->Rho()[2], 1000);
  EXPECT_NEAR(drier->Pin(ffIncompressible, 7, 3600, 1000, 5), 5 + 0.810569, 1e-6);

  // From the component's own state: the inlet density downstream, the outlet density upstream.
  drier->Rho()[1] = 1000;
  // The two densities differ by a factor of 4 so that the test can tell which one is read. The
  // flow of 3600 kg/h and the inlet pressure of 5.810569 bar remain from the Pin calls.
  drier->Rho()[2] = 250;
  drier->CalcPout();
  // The inlet density gives the usual drop, which leads back to 5 bar.
  EXPECT_NEAR(drier->P()[2], 5 + 0.810569 - 0.810569, 1e-6);
  drier->CalcPin();
  // The drop goes with 1 / density, so 250 instead of 1000 kg/m3 makes it four times as large:
  // 3.24 bar.
  EXPECT_NEAR(drier->P()[1], 5 + 4 * 0.810569, 1e-5);

  // A drop beyond the inlet pressure: error 30 and the smallest outlet pressure.
  drier->Pout(ffIncompressible, 3600, 1000, 0.5);
  EXPECT_TRUE(drier->ErrValue().HasWarning(PressureOutOfRangeError));
  EXPECT_DOUBLE_EQ(drier->P()[2], 1e-5);

  // The coefficient law gives drops, not flows.
  try {
    // Written as try and catch because the message text is compared as well, not only the
    // exception type.
    drier->MassFlow(ffIncompressible, 1000, 10, 9);
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), "TFilterDrier.MassFlow");
  }
  EXPECT_THROW(drier->MassFlow(ffIncompressible, 1, 1000, 10, 9), std::runtime_error);
}

TEST(FilterDrier, ZeroCoefficientDiameterOrDensityIsAnError)
{
  auto drier = CoefficientDrier();
  drier->Setk1(0);
  EXPECT_THROW(drier->FilterDrierDP(2e-4, 1000, 3600), EMathError);
  // A fresh drier for each case, so that just one input is zero at a time. Zero flow is different:
  // the test above expects a drop of 0 for it, not an exception.
  drier = CoefficientDrier();
  drier->SetID_1(0);
  EXPECT_THROW(drier->FilterDrierDP(2e-4, 1000, 3600), EMathError);
  drier = CoefficientDrier();
  EXPECT_THROW(drier->FilterDrierDP(2e-4, 0, 3600), EMathError);
  EXPECT_THROW(drier->Pout(ffIncompressible, 3600, 0, 10), EMathError);
}

TEST(FilterDrier, KvAboveTheThresholdSelectsTheValveLaw)
{
  auto drier = CoefficientDrier();
  // 1e-4 itself still counts as no Kv, so the drier stays with the coefficient law and cannot give
  // a flow; 2e-4 is above the threshold.
  drier->SetKv_100(1e-4);
  EXPECT_FALSE(drier->UsesKv());
  EXPECT_THROW(drier->MassFlow(ffIncompressible, 1000, 10, 9.9), std::runtime_error);

  drier->SetKv_100(2e-4);
  EXPECT_TRUE(drier->UsesKv());
  // The outlet pressure of 9.9 bar stays well above the saturation pressure of 5 bar, which keeps
  // the liquid unchoked.
  drier->SetP_sat(5);
  drier->SetP_crit(73.8);
  // Unchoked liquid at full opening: 31.6 Kv sqrt(rho dp), whatever Kv is asked for.
  const double expected = 31.6 * 2e-4 * std::sqrt(1000 * 0.1);
  EXPECT_NEAR(drier->MassFlow(ffIncompressible, 1000, 10, 9.9), expected, 1e-9);
  EXPECT_NEAR(drier->MassFlow(ffIncompressible, 5, 1000, 10, 9.9), expected, 1e-9);
  // The same flow put back in must return the 0.1 bar it came from, as a drop and from either end.
  EXPECT_NEAR(drier->DP(ffIncompressible, 5, expected, 1000, 10), 0.1, 1e-4);
  EXPECT_NEAR(drier->Pout(ffIncompressible, 5, expected, 1000, 10), 9.9, 1e-4);
  EXPECT_NEAR(drier->Pin(ffIncompressible, 5, expected, 1000, 9.9), 10, 1e-4);
}

TEST(FilterDrier, MinimumsDependOnTheFlowModel)
{
  TTestDrier drier;
  drier.SetDP_0(0.05);
  drier.SetDP_min(0.2);
  drier.SetKv_min(3);
  drier.SetFlow(ffIncompressible);
  EXPECT_DOUBLE_EQ(drier.DP_min(), 0.05);
  // The liquid model reads the stored 3 in thousandths; the gas model below reads it unchanged.
  EXPECT_DOUBLE_EQ(drier.Kv_min(), 0.003);
  drier.SetFlow(ffCompressible);
  EXPECT_DOUBLE_EQ(drier.DP_min(), 0.2);
  EXPECT_DOUBLE_EQ(drier.Kv_min(), 3);
  EXPECT_DOUBLE_EQ(drier.Kv_minDB(), 3);
}

TEST(FilterDrier, DryingCapacities)
{
  TNorveltRefrigerant refrigerant("R134a");
  refrigerant.Setk1_drying(5);
  refrigerant.Setk2_drying(1);
  refrigerant.SetMaxPPMWater1(100);
  refrigerant.SetMaxPPMWater2(200);
  refrigerant.SetInitialPPMARI(150);
  refrigerant.SetFinalPPMARI(50);
  // With these values the divisor of the refrigerant capacity is 150 - 50 = 100 ppm, which makes
  // it ten times the water capacity.
  refrigerant.SetAdsorbedPPMARI(100);

  TFilterDrier drier;
  drier.SetCoreWeight(100);
  // Drying factor 1 and core weight 100: k1 + k2 ln r with r = 50 / 100 * 100.
  drier.UpdateDryingCapacity1(refrigerant);
  // 5 + ln 50 = 8.91202.
  EXPECT_NEAR(drier.WaterCap1(), 8.91202, 1e-5);
  EXPECT_NEAR(drier.RefrigCap1(), 89.1202, 1e-4);
  // Twice the factor on half the core weight, at r = 25.
  drier.SetDryingFactor(2);
  drier.SetCoreWeight(50);
  drier.UpdateDryingCapacity2(refrigerant);
  // The factor 2 and half the core weight cancel, so only r changes: 50 / 200 * 100 = 25 with the
  // second solubility, giving 8.219.
  EXPECT_NEAR(drier.WaterCap2(), 5 + std::log(25.0), 1e-12);
  EXPECT_NEAR(drier.RefrigCap2(), (5 + std::log(25.0)) * 10, 1e-10);

  // Without solubility data both capacities of a point are 0.
  refrigerant.SetAdsorbedPPMARI(0);
  drier.UpdateDryingCapacity1(refrigerant);
  EXPECT_DOUBLE_EQ(drier.WaterCap1(), 0);
  EXPECT_DOUBLE_EQ(drier.RefrigCap1(), 0);
  // Updating point 1 leaves the results of point 2 as they were.
  EXPECT_GT(drier.WaterCap2(), 0);

  // Equal initial and final water contents leave the refrigerant capacity without a value.
  refrigerant.SetAdsorbedPPMARI(100);
  // Initial and final content are now both 50, so the difference to divide by is 0.
  refrigerant.SetInitialPPMARI(50);
  EXPECT_THROW(drier.UpdateDryingCapacity1(refrigerant), EMathError);
  EXPECT_DOUBLE_EQ(drier.RefrigCap1(), 0);
}

TEST(Filter, ChargeOfTheNetVolume)
{
  TFilterBurnout burnout;
  burnout.SetNetVolume(2);
  burnout.Rho()[1] = 1100;
  burnout.Rho()[2] = 900;
  // Net volume times mean density over 1000: 2 * 1000 / 1000 = 2.
  EXPECT_DOUBLE_EQ(burnout.Charge(), 2);

  TFilterDrier drier;
  drier.SetNetVolume(0.5);
  drier.Rho()[1] = 1200;
  drier.Rho()[2] = 1000;
  // The same rule with a mean of 1100: 0.5 * 1100 / 1000 = 0.55.
  EXPECT_DOUBLE_EQ(drier.Charge(), 0.55);
}

TEST(Filter, StorageCopiesAndDefaults)
{
  TFilterDrier fresh;
  EXPECT_DOUBLE_EQ(fresh.DryingFactor(), 1);
  EXPECT_DOUBLE_EQ(fresh.LiqPresRecoveryFac(), 0.9);

  TFilterDrier drier;
  drier.SetProductID("DRY 163");
  drier.Setk1(1.5);
  drier.Setk2(20);
  drier.SetDryingFactor(0.9);
  drier.SetCoreWeight(48);
  drier.SetAcidCapacity(3.2);
  drier.SetNetVolume(0.4);
  drier.SetNoOfCore(2);
  drier.SetCoreType("CA");
  drier.SetKv_100(2.5);
  // Computed values are set by hand here so that the checks below can show they are neither stored
  // nor copied.
  drier.SetWaterCap1(7);
  drier.SetRefrigCap2(70);

  TDataStorage storage(false, "");
  // The prefix is put before each field name, so k1 is found under D_k1; loading needs the same
  // section and prefix.
  drier.SaveToStorage(storage, "S", "D_");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("S", "D_k1", 0), 1.5);
  EXPECT_EQ(storage.ReadString("S", "D_CoreType", ""), "CA");
  EXPECT_EQ(storage.ReadInteger("S", "D_NoOfCore", 0), 2);
  EXPECT_DOUBLE_EQ(storage.ReadDouble("S", "D_WaterCap1", -1), -1);  // computed, not stored

  TFilterDrier loaded;
  loaded.LoadFromStorage(storage, "S", "D_");
  EXPECT_EQ(loaded.ProductID(), "DRY 163");
  EXPECT_DOUBLE_EQ(loaded.k2(), 20);
  EXPECT_DOUBLE_EQ(loaded.DryingFactor(), 0.9);
  EXPECT_DOUBLE_EQ(loaded.CoreWeight(), 48);
  EXPECT_DOUBLE_EQ(loaded.AcidCapacity(), 3.2);
  EXPECT_DOUBLE_EQ(loaded.NetVolume(), 0.4);
  EXPECT_EQ(loaded.NoOfCore(), 2);
  EXPECT_DOUBLE_EQ(loaded.Kv_100(), 2.5);

  // A key missing from the storage keeps the value the drier has.
  TFilterDrier keeps;
  keeps.Setk1(9);
  keeps.SetCoreType("XH");
  keeps.LoadFromStorage(TDataStorage(false, ""), "S", "D_");
  EXPECT_DOUBLE_EQ(keeps.k1(), 9);
  EXPECT_EQ(keeps.CoreType(), "XH");
  EXPECT_DOUBLE_EQ(keeps.DryingFactor(), 1);

  const auto copy = drier.CreateCopy();
  const auto* drierCopy = dynamic_cast<const TFilterDrier*>(copy.get());
  ASSERT_NE(drierCopy, nullptr);
  EXPECT_DOUBLE_EQ(drierCopy->k1(), 1.5);
  EXPECT_EQ(drierCopy->CoreType(), "CA");
  EXPECT_DOUBLE_EQ(drierCopy->Kv_100(), 2.5);
  // The source holds 7 and 70, yet the copy starts with 0: the capacities have to be updated again
  // after copying.
  EXPECT_DOUBLE_EQ(drierCopy->WaterCap1(), 0);
  EXPECT_DOUBLE_EQ(drierCopy->RefrigCap2(), 0);

  TFilterBurnout burnout;
  burnout.SetMesh(80);
  burnout.SetAcidCapacity(12);
  burnout.SetNetVolume(1.8);
  burnout.SetNoOfCore(3);
  burnout.SetCoreType("BO");
  TDataStorage burnoutStorage(false, "");
  burnout.SaveToStorage(burnoutStorage, "B", "");
  TFilterBurnout burnoutLoaded;
  burnoutLoaded.LoadFromStorage(burnoutStorage, "B", "");
  EXPECT_DOUBLE_EQ(burnoutLoaded.Mesh(), 80);
  EXPECT_DOUBLE_EQ(burnoutLoaded.AcidCapacity(), 12);
  EXPECT_DOUBLE_EQ(burnoutLoaded.NetVolume(), 1.8);
  EXPECT_EQ(burnoutLoaded.NoOfCore(), 3);
  EXPECT_EQ(burnoutLoaded.CoreType(), "BO");
  const auto burnoutCopy = burnout.CreateCopy();
  ASSERT_NE(dynamic_cast<const TFilterBurnout*>(burnoutCopy.get()), nullptr);
  EXPECT_EQ(dynamic_cast<const TFilterBurnout&>(*burnoutCopy).CoreType(), "BO");
  // Read through TFilter to show that the field of the base class is copied along with those of
  // the derived one.
  EXPECT_DOUBLE_EQ(dynamic_cast<const TFilter&>(*burnoutCopy).Mesh(), 80);

  TFilter strainer;
  strainer.SetMesh(150);
  const auto strainerCopy = strainer.CreateCopy();
  const TFrigontaComponent& strainerCopied = *strainerCopy;
  // Compares the exact dynamic type. A dynamic_cast alone would also accept a copy of a derived
  // filter class.
  EXPECT_EQ(typeid(strainerCopied), typeid(TFilter));
  EXPECT_DOUBLE_EQ(dynamic_cast<const TFilter&>(strainerCopied).Mesh(), 150);
}

}  // namespace

}  // namespace trellisor
