/*
 * Checks that a junction turns its percentage change into a share of the whole line's mass flow
 * and cooling capacity, passes pressure through unchanged in both directions, and keeps its
 * setting through storage and copying. The flow test needs a solved refrigeration system, because
 * the share refers to the system's line flow; the other tests drive a junction alone.
 */
#include "linecomponents/components/Junction.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/MessageCodes.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/tests/StandinProperties.h"

#include <gtest/gtest.h>

#include <memory>

namespace trellisor {

namespace {

// The pressures opened up.
class TProbeJunction : public TJunction
{
public:
  using TJunction::Calc;
};

TEST(Junction, FlowShareOfTheSystemLine)
{
  UseStandinProperties();
  TRefrigerationSystem system;
  system.OpCond().SetRefrigerant("R744");
  system.OpCond().EvapOpCond().SetTe(238.15);
  system.OpCond().CondOpCond().SetTc(268.15);
  system.OpCond().OneStage().SetCapacityGivenAs(citMdotLine);
  system.OpCond().OneStage().SetCapacity(0.5);  // kg/s in the line
  ASSERT_TRUE(system.CycleCalculation(ltSuctionLine, nullptr, 0.7));
  ASSERT_DOUBLE_EQ(system.MdotLine(), 0.5);

  TJunction junction;
  // The change is a percentage of the line flow, not of the entering 1000 kg/h: 0.5 kg/s is 1800
  // kg/h, so 20 % adds 360 and -10 % takes 180 away.
  junction.Setm_dot_change(20);
  junction.UpdateMassFlow(&system, 1000);
  EXPECT_DOUBLE_EQ(junction.m_dot()[1], 1000);
  EXPECT_DOUBLE_EQ(junction.m_dot()[2], 1360);
  EXPECT_DOUBLE_EQ(junction.QeJunction(), 0.2 * system.Qe());
  junction.Setm_dot_change(-10);
  junction.UpdateMassFlow(&system, 1000);
  EXPECT_DOUBLE_EQ(junction.m_dot()[2], 820);

  // Without a system nothing joins.
  junction.UpdateMassFlow(nullptr, 700);
  EXPECT_DOUBLE_EQ(junction.m_dot()[2], 700);
  EXPECT_DOUBLE_EQ(junction.QeJunction(), 0);
}

TEST(Junction, NoPressureDropAndNoVelocity)
{
  TProbeJunction junction;
  junction.Calc().FP[1] = 12.5;
  junction.CalcPout();
  EXPECT_DOUBLE_EQ(junction.P()[2], 12.5);
  junction.Calc().FP[2] = 8;
  junction.CalcPin();
  EXPECT_DOUBLE_EQ(junction.P()[1], 8);
  EXPECT_EQ(junction.ErrValue().Count(), 0);
  // A negative inlet pressure: error 30 and the smallest outlet pressure.
  junction.Calc().FP[1] = -2;
  junction.CalcPout();
  EXPECT_DOUBLE_EQ(junction.P()[2], 1e-5);
  ASSERT_EQ(junction.ErrValue().Count(), 1);
  EXPECT_EQ(junction.ErrValue().Items(0).Code, PressureOutOfRangeError);
  EXPECT_DOUBLE_EQ(junction.Velocity_1(), -10000);
  EXPECT_DOUBLE_EQ(junction.Velocity_2(), -10000);
}

TEST(Junction, StorageCopiesAndOrder)
{
  TJunction junction;
  junction.Setm_dot_change(35);
  junction.SetQeJunction(99);
  junction.SetNS_mm_1(16);
  TDataStorage storage(false, "");
  junction.SaveToStorage(storage, "S", "J");
  TStringList names;
  storage.ReadSection("S", names);
  // The prefix J is joined to the field name, and the share has to be the last key written to the
  // section.
  EXPECT_EQ(names[names.Count() - 1], "Jm_dot_change");
  TJunction loaded;
  loaded.LoadFromStorage(storage, "S", "J");
  EXPECT_DOUBLE_EQ(loaded.m_dot_change(), 35);

  auto copy = junction.CreateCopy();
  const auto* junctionCopy = dynamic_cast<const TJunction*>(copy.get());
  ASSERT_NE(junctionCopy, nullptr);
  EXPECT_DOUBLE_EQ(junctionCopy->m_dot_change(), 35);
  // The capacity is a result, so the 99 set above stays behind, while the share and the nominal
  // size are copied.
  EXPECT_DOUBLE_EQ(junctionCopy->QeJunction(), 0);
  EXPECT_DOUBLE_EQ(junctionCopy->NS_mm_1(), 16);

  // Larger shares first, as pressure drops sort.
  TJunction smaller;
  smaller.Setm_dot_change(10);
  // A negative result places 35 % ahead of 10 %.
  EXPECT_LT(junction.Compare(smaller), 0);
  EXPECT_GT(smaller.Compare(junction), 0);
}

}  // namespace

}  // namespace trellisor
