/*
 * Exercises a line component whose pressure loss is a number the caller gives. The tests set the
 * pressure at one end, have the other end calculated downstream or upstream, and read back both
 * ends and the error list. They also cover pressures that cannot exist, saving and loading,
 * copying and ordering. Each test reuses its component, so later steps start from earlier
 * pressures and messages.
 */
#include "valves/passive/FixedDPComponent.h"

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "valves/ValveMessageCodes.h"

#include <gtest/gtest.h>

#include <typeinfo>

namespace trellisor {

namespace {

// A component whose pressures a test sets directly.
class TTestFixedDP : public TFixedDPComponent
{
public:
  void SetP(int Side, double Value) { Calc().FP[Side] = Value; }
};

TEST(FixedDPComponent, GivenDropBothWays)
{
  TTestFixedDP component;
  component.SetPressureDrop(0.35);
  component.SetP(1, 12);
  component.CalcPout();
  EXPECT_DOUBLE_EQ(component.P()[2], 11.65);
  EXPECT_DOUBLE_EQ(component.P()[1], 12);
  EXPECT_EQ(component.ErrValue().Count(), 0);
  // The state's drop is the given drop.
  EXPECT_NEAR(static_cast<const TLineComponent&>(component).PressureDrop(), 0.35, 1e-12);

  component.SetP(2, 3);
  // The given outlet now overrules the inlet of 12 left from above: 3 + 0.35 = 3.35.
  component.CalcPin();
  EXPECT_DOUBLE_EQ(component.P()[1], 3.35);
  EXPECT_DOUBLE_EQ(component.P()[2], 3);
}

TEST(FixedDPComponent, ImpossiblePressuresAreError30)
{
  TTestFixedDP component;
  component.SetPressureDrop(2);
  component.SetP(1, 1.5);
  component.CalcPout();
  // 1.5 - 2 would leave -0.5 at the outlet, so an error is entered and a tiny positive pressure
  // stands in its place.
  ASSERT_EQ(component.ErrValue().Count(), 1);
  EXPECT_EQ(component.ErrValue().Items(0).Code, PressureOutOfRangeError);
  EXPECT_DOUBLE_EQ(component.P()[2], 1e-5);

  // A negative drop larger than the outlet pressure leaves no inlet pressure.
  component.SetPressureDrop(-5);
  component.SetP(2, 3);
  component.CalcPin();
  // Still one entry, so the error from CalcPout above is not carried over.
  ASSERT_EQ(component.ErrValue().Count(), 1);
  EXPECT_EQ(component.ErrValue().Items(0).Code, PressureOutOfRangeError);
  EXPECT_DOUBLE_EQ(component.P()[1], 103);
}

TEST(FixedDPComponent, StorageCopiesAndOrder)
{
  TFixedDPComponent component;
  EXPECT_DOUBLE_EQ(component.PressureDrop(), 0);
  component.SetProductID("EVAP");
  component.SetPressureDrop(0.8);
  component.SetNS_mm_1(22);
  TDataStorage storage(false, "");
  component.SaveToStorage(storage, "F", "X");
  EXPECT_DOUBLE_EQ(storage.ReadDouble("F", "XPressureDrop", 0), 0.8);
  TFixedDPComponent loaded;
  loaded.LoadFromStorage(storage, "F", "X");
  EXPECT_DOUBLE_EQ(loaded.PressureDrop(), 0.8);
  EXPECT_DOUBLE_EQ(loaded.NS_mm_1(), 22);
  EXPECT_EQ(loaded.ProductID(), "EVAP");

  const auto copy = component.CreateCopy();
  // typeid of a reference gives the dynamic type, so a copy cut down to a base class would show
  // here.
  const TFrigontaComponent& copied = *copy;
  EXPECT_EQ(typeid(copied), typeid(TFixedDPComponent));
  EXPECT_DOUBLE_EQ(dynamic_cast<const TFixedDPComponent&>(copied).PressureDrop(), 0.8);

  // Pressure drops order the other way round from sizes: the larger drop first.
  TFixedDPComponent smaller;
  smaller.SetPressureDrop(0.2);
  // The same nominal size as component, so only the drop can decide.
  smaller.SetNS_mm_1(22);
  EXPECT_EQ(component.Compare(smaller), ComparePressureDrop(0.8, 0.2));
  EXPECT_LT(component.Compare(smaller), 0);
  // Equal drops: as line components, by nominal size.
  smaller.SetPressureDrop(0.8);
  smaller.SetNS_mm_1(16);
  EXPECT_GT(component.Compare(smaller), 0);
}

}  // namespace

}  // namespace trellisor
