/*
 * Checks a heat exchanger that warms the suction gas with heat from the liquid of the same
 * refrigeration cycle. The calculation takes mass flow, temperatures, pressures and specific
 * volumes from a solved system and leaves effectiveness, temperature changes, heat and pressure
 * drops in the exchanger. The tests work out the same figures by hand from the system's state
 * points, with 1 for the gas and 6 for the liquid. Further cases cover overloaded passages, a
 * missing Kv, a system without flow, storage, copies and ordering.
 */
#include "valves/passive/InternalHX.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/ValveMessageCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace trellisor {

namespace {

TEST(InternalHX, CounterFlowEffectiveness)
{
  // (1 - E) / (1 - Cr E), E = exp(-NTU (1 - Cr)), as tabulated for counter flow.
  EXPECT_NEAR(CounterFlowEffectiveness(1, 0.5), 0.564733, 1e-6);
  // Cr = 2 makes the exponent positive: E = e, and (1 - 2.71828) / (1 - 5.43656) = 0.3873. Both
  // parts of the fraction are negative, so the result stays positive.
  EXPECT_NEAR(CounterFlowEffectiveness(1, 2), 0.387300, 1e-6);
  // With Cr = 0 the denominator is 1 and only 1 - exp(-NTU) is left.
  EXPECT_NEAR(CounterFlowEffectiveness(2, 0), 1 - std::exp(-2.0), 1e-15);
  EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(0, 0.7), 0);
  // Balanced streams: the limit NTU / (1 + NTU), met continuously from both sides.
  EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(3, 1), 0.75);
  // At Cr = 1 the formula is 0 / 0. This close to it, numerator and denominator are only about
  // 1e-9, and plain subtraction can lose more digits than the tolerance allows.
  EXPECT_NEAR(CounterFlowEffectiveness(1, 1 - 1e-9), 0.5, 1e-9);
  EXPECT_NEAR(CounterFlowEffectiveness(1, 1 + 1e-9), 0.5, 1e-9);
  // A very long exchanger heats the smaller stream fully: 1, or 1 / Cr when the gas is the larger.
  EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(1e6, 0.5), 1);
  // E = exp(1e6) overflows to infinity here, so the formula taken literally would give inf / inf,
  // which is not a number.
  EXPECT_DOUBLE_EQ(CounterFlowEffectiveness(1e6, 2), 0.5);
}

// A heat exchanger that ignores repeated warnings, as a caller may ask.
class TIgnoringHX : public TInternalHX
{
public:
  void IgnoreWarnings() { FWarnIgnore = true; }
};

// The suction gas and the liquid of a solved CO2 dry system (Te -35 degC, Tc -5 degC, 10 kW).
class InternalHXTest : public ::testing::Test
{
protected:
  // A fatal failure in SetUp keeps the test body from running, so the tests can use FSystem
  // without checking it for null.
  void SetUp() override
  {
    FSystem = SolvedCarbonDioxideSystem(ltSuctionLine);
    ASSERT_NE(FSystem, nullptr);
  }
  std::unique_ptr<TRefrigerationSystem> FSystem;
};

// A solved dry system of Refrigerant at Te and Tc (degC), 10 kW.
std::unique_ptr<TRefrigerationSystem> SolvedSystem(const char* Refrigerant, double Te, double Tc)
{
  UseStandinProperties();
  auto system = std::make_unique<TRefrigerationSystem>();
  system->OpCond().SetRefrigerant(Refrigerant);
  // The system takes kelvin: -35 degC goes in as 238.15.
  system->OpCond().EvapOpCond().SetTe(Te + 273.15);
  system->OpCond().CondOpCond().SetTc(Tc + 273.15);
  // Null tells the caller that the cycle could not be solved; the test asserts on it before using
  // the system.
  if (!system->CycleCalculation(ltSuctionLine, nullptr, 0.7))
    return nullptr;
  return system;
}

TEST(InternalHX, EffectivenessHeatAndPressureDrops)
{
  struct TCase
  {
    const char* Refrigerant;
    double Te;
    double Tc;
  };
  for (const TCase c : {TCase{"R744", -35, -5}, TCase{"R134a", -10, 40}}) {
    SCOPED_TRACE(c.Refrigerant);
    const auto system = SolvedSystem(c.Refrigerant, c.Te, c.Tc);
    ASSERT_NE(system, nullptr);
    TInternalHX hx;
    hx.SetUA_value(20);
    hx.SetKv_100_gas(40);
    hx.SetKv_100_liq(25);
    hx.CalculateIHX(*system);

    TRefrigWrapper& refrig = *system->OpCond().Refrig();
    const TRefrigerationSystem& s = *system;
    const double m = s.m_comp();
    // One mass flow serves both passages, so the capacity flows differ only by the specific heats.
    const double cGas = m * refrig.CpGasTP(s.GetT(1), s.GetP(1));
    const double cLiq = m * refrig.CpLiqT(s.GetT(6));
    // NTU and Cr are both based on the gas, whichever stream is the smaller. That is why eps times
    // the inlet temperature difference is directly the warming of the gas.
    const double ntu = 20 / cGas;
    const double cr = cGas / cLiq;
    const double e = std::exp(-ntu * (1 - cr));
    const double eps = (1 - e) / (1 - cr * e);
    ASSERT_GT(m, 0);
    // Heat flows to the gas only if the liquid is warmer; otherwise the checks below would not
    // test a real exchange.
    ASSERT_GT(s.GetT(6), s.GetT(1));
    EXPECT_NEAR(hx.eps(), eps, 1e-12);
    // Staying well between 0 and 1 keeps the case away from the limits, where a wrong NTU or Cr
    // could pass unnoticed.
    EXPECT_GT(hx.eps(), 0.1);
    EXPECT_LT(hx.eps(), 0.9);
    EXPECT_NEAR(hx.DT_gas(), eps * (s.GetT(6) - s.GetT(1)), 1e-9);
    EXPECT_NEAR(hx.Q_ihx(), cGas * hx.DT_gas(), 1e-9);
    // What the gas takes up, the liquid gives off.
    EXPECT_NEAR(cLiq * hx.DT_liq(), hx.Q_ihx(), 1e-9 * hx.Q_ihx());
    // (3600 m / (31.6 Kv))^2 / rho
    EXPECT_NEAR(hx.DP_gas(), std::pow(3600 * m / (31.6 * 40), 2) * s.GetV(1), 1e-12);
    // GetV is the specific volume, so multiplying by it is the division by rho.
    EXPECT_NEAR(hx.DP_liq(), std::pow(3600 * m / (31.6 * 25), 2) * s.GetV(6), 1e-12);
    EXPECT_EQ(hx.WarnValue().Count(), 0);
    EXPECT_EQ(hx.ErrValue().Count(), 0);

    // Without UA nothing is exchanged.
    hx.SetUA_value(0);
    // The exchanger already holds results, so the zeros also show that they are overwritten.
    hx.CalculateIHX(*system);
    EXPECT_DOUBLE_EQ(hx.eps(), 0);
    EXPECT_DOUBLE_EQ(hx.DT_gas(), 0);
    EXPECT_DOUBLE_EQ(hx.DT_liq(), 0);
    EXPECT_DOUBLE_EQ(hx.Q_ihx(), 0);
  }
}

TEST_F(InternalHXTest, BothPassagesOverloaded)
{
  TIgnoringHX hx;
  hx.IgnoreWarnings();
  hx.SetUA_value(20);
  // The drop goes with 1 / Kv squared: 0.01 in place of the 40 used above raises it 16 million
  // times.
  hx.SetKv_100_gas(0.01);
  hx.SetKv_100_liq(0.01);
  // Twice: the second calculation reports only its own messages.
  hx.CalculateIHX(*FSystem);
  hx.CalculateIHX(*FSystem);
  const TRefrigerationSystem& s = *FSystem;
  // Both passages report the same code, yet two entries are expected even with repeated warnings
  // ignored. The gas comes first.
  ASSERT_EQ(hx.WarnValue().Count(), 2);
  EXPECT_EQ(hx.WarnValue().Items(0).Code, DropAboveAvailableWarning);
  // The drop is in bar and the warning in Pa, hence 1e5. The tolerance is relative because the
  // drops are huge.
  EXPECT_NEAR(hx.WarnValue().Items(0).Value, hx.DP_gas() * 1e5, 1e-6 * hx.DP_gas() * 1e5);
  EXPECT_NEAR(hx.WarnValue().Items(0).Limit, s.GetP(9), 1e-6);
  EXPECT_EQ(hx.WarnValue().Items(1).Code, DropAboveAvailableWarning);
  EXPECT_NEAR(hx.WarnValue().Items(1).Value, hx.DP_liq() * 1e5, 1e-6 * hx.DP_liq() * 1e5);
  // The gas may lose at most the pressure at point 9, the liquid only the difference between
  // points 4 and 9.
  EXPECT_NEAR(hx.WarnValue().Items(1).Limit, s.GetP(4) - s.GetP(9), 1e-6);

  // Only the gas passage: one entry.
  hx.SetKv_100_liq(100);
  hx.CalculateIHX(*FSystem);
  ASSERT_EQ(hx.WarnValue().Count(), 1);
  // Both passages use one code, so the limit is what shows that the remaining entry is the gas
  // passage.
  EXPECT_NEAR(hx.WarnValue().Items(0).Limit, s.GetP(9), 1e-6);
}

TEST_F(InternalHXTest, PassageWithoutKvHasNoDropValue)
{
  TInternalHX hx;
  hx.SetUA_value(20);
  hx.SetKv_100_liq(25);
  hx.CalculateIHX(*FSystem);
  // A passage without Kv has an unset drop, not a drop of zero, and raises no warning. The heat
  // below does not depend on it.
  EXPECT_FALSE(IsValueSet(hx.DP_gas()));
  EXPECT_TRUE(IsValueSet(hx.DP_liq()));
  EXPECT_EQ(hx.WarnValue().Count(), 0);
  EXPECT_GT(hx.Q_ihx(), 0);
}

TEST(InternalHX, NoCompressorFlowExchangesNothing)
{
  UseStandinProperties();
  TRefrigerationSystem unsolved;
  ASSERT_DOUBLE_EQ(unsolved.m_comp(), 0);
  TInternalHX hx;
  hx.SetUA_value(20);
  hx.SetKv_100_gas(40);
  hx.SetKv_100_liq(25);
  // NTU is UA divided by a capacity flow that is zero here, so the case needs its own answer. The
  // drops are real zeros, unlike those of a passage without Kv.
  hx.CalculateIHX(unsolved);
  for (const double result : {hx.eps(), hx.DT_gas(), hx.DT_liq(), hx.Q_ihx(), hx.DP_gas(), hx.DP_liq()})
    EXPECT_DOUBLE_EQ(result, 0);
  EXPECT_EQ(hx.WarnValue().Count(), 0);
}

TEST(InternalHX, StorageCopiesAndOrder)
{
  TInternalHX hx;
  hx.SetProductID("HX 22");
  hx.SetUA_value(35);
  hx.SetKv_100_gas(12);
  hx.SetKv_100_liq(4);
  // The sizes of the two passages all differ, so fields swapped in saving or loading would show.
  hx.SetNS_mm_1(22);
  hx.SetNS_inch_1(0.875);
  hx.SetID_1(19.9);
  hx.SetNS_mm_2(12);
  hx.SetNS_inch_2(0.5);
  hx.SetID_2(10.2);
  TDataStorage storage(false, "");
  hx.SaveToStorage(storage, "H", "");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("H", "ID_1", 0), 19.9);
  TInternalHX loaded;
  loaded.LoadFromStorage(storage, "H", "");
  EXPECT_EQ(loaded.ProductID(), "HX 22");
  EXPECT_DOUBLE_EQ(loaded.UA_value(), 35);
  EXPECT_DOUBLE_EQ(loaded.Kv_100_gas(), 12);
  EXPECT_DOUBLE_EQ(loaded.Kv_100_liq(), 4);
  EXPECT_DOUBLE_EQ(loaded.NS_mm_1(), 22);
  EXPECT_DOUBLE_EQ(loaded.NS_inch_1(), 0.875);
  EXPECT_DOUBLE_EQ(loaded.ID_1(), 19.9);
  EXPECT_DOUBLE_EQ(loaded.NS_mm_2(), 12);
  EXPECT_DOUBLE_EQ(loaded.NS_inch_2(), 0.5);
  EXPECT_DOUBLE_EQ(loaded.ID_2(), 10.2);

  const auto copy = hx.CreateCopy();
  const TFrigontaComponent& copied = *copy;
  ASSERT_EQ(typeid(copied), typeid(TInternalHX));
  EXPECT_DOUBLE_EQ(dynamic_cast<const TInternalHX&>(copied).UA_value(), 35);
  EXPECT_DOUBLE_EQ(dynamic_cast<const TInternalHX&>(copied).ID_2(), 10.2);

  // By UA, then by product ID.
  TInternalHX other;
  other.SetUA_value(50);
  other.SetProductID("HX 10");
  // 35 is below 50, so UA decides although the product IDs would order the other way.
  EXPECT_LT(hx.Compare(other), 0);
  other.SetUA_value(35);
  EXPECT_GT(hx.Compare(other), 0);
}

}  // namespace

}  // namespace trellisor
