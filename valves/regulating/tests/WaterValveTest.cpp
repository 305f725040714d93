/*
 * Checks how TWaterValve turns a heat load into a water flow and then into the opening that passes
 * it. Calculate takes the capacity, both water temperatures, density, heat capacity and pressure
 * difference; results, warnings and errors are then read from the valve. Most cases start from one
 * linear valve and change only the limit under test. The remaining cases cover the opening curve,
 * the offset, storage, copying and ordering.
 */
#include "valves/regulating/WaterValve.h"

#include "foundation/storage/DataStorage.h"
#include "valves/ValveMessageCodes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

namespace trellisor {

namespace {

// Kv 2 m3/h opening in proportion, offsets 0.5 to 1 bar, open up to 2 bar.
std::unique_ptr<TWaterValve> LinearValve()
{
  auto valve = std::make_unique<TWaterValve>();
  valve->SetKv_100(2);
  // Only c1 is set, so Kv is simply 2 times the opening and expected openings can be worked out by
  // hand.
  valve->SetOpeningCurve({0, 1, 0, 0, 0, 0});
  valve->SetOffsetMax(1);
  valve->SetOffsetMin(0.5);
  valve->SetMaxOpeningDP(2);
  return valve;
}

// Demands exactly one warning, so an unexpected second one fails the test too. The count is
// checked first because Items(0) needs an entry.
bool OnlyWarning(const TWaterValve& AValve, int ACode)
{
  return AValve.WarnValue().Count() == 1 && AValve.WarnValue().Items(0).Code == ACode;
}

TEST(WaterValve, WaterFlowAndOpening)
{
  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  // 10 kW into water heated from 20 to 30 degC: 10000 / (4186 * 10) kg/s.
  valve.Calculate(10000, 20, 30, 1000, 4186, 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  // 10000 / 41860 = 0.23889 kg/s, times 3600 gives 860.01 kg/h; at 1000 kg/m3 that is 0.86001
  // m3/h.
  EXPECT_NEAR(valve.m_dot(), 860.01, 5e-3);
  EXPECT_NEAR(valve.V_dot(), 0.86001, 5e-6);
  EXPECT_NEAR(valve.T()[1], 293.15, 1e-12);
  EXPECT_NEAR(valve.T()[2], 303.15, 1e-12);
  // 31.6 Kv sqrt(1 bar * 1000 kg/m3) passes it at Kv 0.86063, which the linear valve has at 0.43031.
  EXPECT_NEAR(valve.OpeningDegree(), 0.43031, 2e-5);
  EXPECT_NEAR(valve.KvCalculated(), 0.86063, 4e-5);
  EXPECT_DOUBLE_EQ(valve.DP(), 1);
  EXPECT_DOUBLE_EQ(valve.Rho(), 1000);
  // An offset of 0.43 bar is below the lowest 0.5 bar.
  ASSERT_TRUE(OnlyWarning(valve, 5));
  // The offset is the opening times OffsetMax of 1 bar, and the warning carries it in Pa: about
  // 43031 against a limit of 50000.
  EXPECT_NEAR(valve.WarnValue().Items(0).Value, valve.OpeningDegree() * 1e5, 1e-6);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 0.5 * 1e5);

  // Cooling water the other way round gives the same flow.
  valve.Calculate(10000, 30, 20, 1000, 4186, 1);
  EXPECT_NEAR(valve.m_dot(), 860.01, 5e-3);
}

TEST(WaterValve, FlowBeyondFullOpening)
{
  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  valve.SetKv_100(0.5);
  // With no lowest offset the only warning left is the one for exceeding full opening.
  valve.SetOffsetMin(0);
  valve.Calculate(10000, 20, 30, 1000, 4186, 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  // Above full opening the Kv grows with the opening: 0.86063 / 0.5.
  EXPECT_NEAR(valve.OpeningDegree(), 1.72126, 5e-5);
  EXPECT_TRUE(OnlyWarning(valve, 16));
}

// A zero temperature difference would divide the heat by zero; the valve is expected to report no
// flow and stay closed, without error or warning.
TEST(WaterValve, EqualTemperaturesNeedNoWater)
{
  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  valve.SetOffsetMin(0);
  valve.Calculate(10000, 25, 25, 1000, 4186, 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  EXPECT_DOUBLE_EQ(valve.m_dot(), 0);
  EXPECT_DOUBLE_EQ(valve.V_dot(), 0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0);
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 0);
  EXPECT_EQ(valve.WarnValue().Count(), 0);
  // No heat to remove either.
  valve.Calculate(0, 20, 30, 1000, 4186, 1);
  EXPECT_EQ(valve.ErrValue().Count(), 0);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0);
}

TEST(WaterValve, WaterWithoutDensityOrHeatCapacityIsError4)
{
  struct TCase
  {
    double Rho;
    double Cp;
  };
  // The flow is divided by heat capacity and density, so zero or negative values have to end in an
  // error and zero flows.
  for (const TCase c : {TCase{0, 4186}, TCase{-1, 4186}, TCase{1000, 0}}) {
    SCOPED_TRACE(testing::Message() << c.Rho << " " << c.Cp);
    const auto owned = LinearValve();
    TWaterValve& valve = *owned;
    valve.Calculate(10000, 20, 30, c.Rho, c.Cp, 1);
    ASSERT_EQ(valve.ErrValue().Count(), 1);
    EXPECT_EQ(valve.ErrValue().Items(0).Code, NoOpeningError);
    EXPECT_DOUBLE_EQ(valve.m_dot(), 0);
    EXPECT_DOUBLE_EQ(valve.V_dot(), 0);
    // The opening must remain a number even after the error, so that readers of the result never
    // meet infinity or NaN.
    EXPECT_TRUE(std::isfinite(valve.OpeningDegree()));
  }
  // No pressure difference passes no water.
  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  valve.Calculate(10000, 20, 30, 1000, 4186, 0);
  EXPECT_TRUE(valve.ErrValue().HasWarning(NoOpeningError));
  // After this error the opening reads 0.5, not 0 or 1, so it must not be taken for a calculated
  // result.
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.5);
}

TEST(WaterValve, PressureDifferenceAboveTheOpeningMaximum)
{
  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  valve.SetOffsetMin(0);
  valve.SetMaxOpeningDP(1);
  // The two calls bracket the tolerance on the maximum of 1 bar: 1.0001 bar still passes, 1.00011
  // bar warns. The warning names the plain maximum as its limit, without the tolerance.
  valve.Calculate(10000, 20, 30, 1000, 4186, 1.0001);
  EXPECT_EQ(valve.WarnValue().Count(), 0);
  valve.Calculate(10000, 20, 30, 1000, 4186, 1.00011);
  ASSERT_TRUE(OnlyWarning(valve, 80));
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Value, 1.00011);
  EXPECT_DOUBLE_EQ(valve.WarnValue().Items(0).Limit, 1);
}

TEST(WaterValve, KvOverTheOpening)
{
  TWaterValve valve;
  valve.SetKv_100(4);
  valve.SetOpeningCurve({0.1, 0.2, 0.3, 0.4, 0, 0});
  EXPECT_DOUBLE_EQ(valve.KvFromOpening(-0.5), 0.4);  // counts as closed: c0
  // The curve is a polynomial in the opening, scaled by Kv_100: 0.1 + 0.2 * 0.5 + 0.3 * 0.25 + 0.4
  // * 0.125 = 0.325, times 4 gives 1.3. KvCalculated keeps this last result.
  EXPECT_DOUBLE_EQ(valve.KvFromOpening(0.5), 4 * (0.1 + 0.1 + 0.075 + 0.05));
  EXPECT_DOUBLE_EQ(valve.KvCalculated(), 1.3);
  EXPECT_DOUBLE_EQ(valve.KvFromOpening(1), 4);
  // Above full opening the curve is left and Kv grows in proportion: 4 * 1.5.
  EXPECT_DOUBLE_EQ(valve.KvFromOpening(1.5), 6);
  valve.SetOpeningCurve({-0.2, 0.1, 0, 0, 0, 0});
  // The curve gives -0.2 + 0.05 = -0.15 here; a negative Kv counts as 0.
  EXPECT_DOUBLE_EQ(valve.KvFromOpening(0.5), 0);
}

TEST(WaterValve, OffsetSetsTheOpening)
{
  TWaterValve valve;
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.85);
  valve.SetOffset(0.3);
  // There is no full-opening offset to divide by, so the opening a new valve starts with stays.
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.85);  // without OffsetMax
  valve.SetOffsetMax(2);
  valve.SetOffset(0.5);
  // 0.5 of 2 bar opens a quarter; the 3 bar below would give 1.5 and is capped at 1.
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 0.25);
  EXPECT_DOUBLE_EQ(valve.Offset(), 0.5);
  valve.SetOffset(3);
  EXPECT_DOUBLE_EQ(valve.OpeningDegree(), 1);
}

TEST(WaterValve, StorageCopiesAndOrder)
{
  TWaterValve fresh;
  EXPECT_DOUBLE_EQ(fresh.MaxOperatingTemp(), 1000);
  EXPECT_DOUBLE_EQ(fresh.MinOperatingTemp(), -273.15);
  EXPECT_DOUBLE_EQ(fresh.MaxWorkingPressureGauge(), 0);

  const auto owned = LinearValve();
  TWaterValve& valve = *owned;
  valve.SetProductID("WV 15");
  valve.SetMaxOperatingTemp(90);
  valve.SetMinOperatingTemp(-5);
  valve.SetMaxWorkingPressureGauge(16);
  valve.SetMinSetPoint(3);
  valve.SetMaxSetPoint(12);
  valve.SetKv_min(0.1);
  valve.SetOpeningCurve({0, 0.5, 0.5, 0, 0, 0});
  // Differs from the initial 0.85, so the checks on the loaded valve and on the copy show that
  // neither takes over the current opening.
  valve.SetOpeningDegree(0.3);
  TDataStorage storage(false, "");
  valve.SaveToStorage(storage, "W", "V");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("W", "VOpeningCurve_2", 0), 0.5);
  EXPECT_DOUBLE_EQ(storage.ReadDouble("W", "VMaxWorkingPressureGauge", 0), 16);

  TWaterValve loaded;
  loaded.LoadFromStorage(storage, "W", "V");
  EXPECT_EQ(loaded.ProductID(), "WV 15");
  EXPECT_DOUBLE_EQ(loaded.MaxOperatingTemp(), 90);
  EXPECT_DOUBLE_EQ(loaded.MinOperatingTemp(), -5);
  EXPECT_DOUBLE_EQ(loaded.MaxWorkingPressureGauge(), 16);
  EXPECT_DOUBLE_EQ(loaded.MaxOpeningDP(), 2);
  EXPECT_DOUBLE_EQ(loaded.MinSetPoint(), 3);
  EXPECT_DOUBLE_EQ(loaded.MaxSetPoint(), 12);
  EXPECT_DOUBLE_EQ(loaded.Kv_min(), 0.1);
  EXPECT_DOUBLE_EQ(loaded.Kv_100(), 2);
  EXPECT_DOUBLE_EQ(loaded.OffsetMax(), 1);
  EXPECT_DOUBLE_EQ(loaded.OffsetMin(), 0.5);
  EXPECT_DOUBLE_EQ(loaded.OpeningCurve()[1], 0.5);
  EXPECT_DOUBLE_EQ(loaded.OpeningDegree(), 0.85);  // not stored

  TWaterValve empty;
  empty.LoadFromStorage(TDataStorage(false, ""), "W", "V");
  // A missing key reads 1000, whereas a newly constructed valve has 0.
  EXPECT_DOUBLE_EQ(empty.MaxWorkingPressureGauge(), 1000);
  EXPECT_DOUBLE_EQ(empty.MaxOperatingTemp(), 1000);

  const auto copy = valve.CreateCopy();
  const TFrigontaComponent& copied = *copy;
  // Compares the exact dynamic type; the cast below would also accept a derived class.
  ASSERT_EQ(typeid(copied), typeid(TWaterValve));
  const auto& valveCopy = dynamic_cast<const TWaterValve&>(copied);
  EXPECT_DOUBLE_EQ(valveCopy.Kv_100(), 2);
  EXPECT_DOUBLE_EQ(valveCopy.MaxSetPoint(), 12);
  EXPECT_DOUBLE_EQ(valveCopy.OpeningCurve()[2], 0.5);
  EXPECT_DOUBLE_EQ(valveCopy.OpeningDegree(), 0.85);

  // By Kv, then by product ID.
  TWaterValve bigger;
  bigger.SetKv_100(4);
  bigger.SetProductID("WV 10");
  // Kv decides first, 2 before 4, although "WV 15" sorts after "WV 10". With equal Kv the IDs
  // decide and the sign turns.
  EXPECT_LT(valve.Compare(bigger), 0);
  bigger.SetKv_100(2);
  EXPECT_GT(valve.Compare(bigger), 0);
}

}  // namespace

}  // namespace trellisor
