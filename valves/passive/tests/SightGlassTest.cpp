/*
 * Checks that a sight glass computes an unchoked liquid flow from its Kv, and that a copy made
 * through the base interface keeps its class, product ID and Kv.
 */
#include "valves/passive/SightGlass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace trellisor {

namespace {

TEST(SightGlass, PassesTheKvValvesFlowAndCopiesAsItsOwnClass)
{
  TSightGlass glass;
  glass.SetProductID("SG 16");
  glass.SetKv_100(3.5);
  glass.SetP_sat(5);
  glass.SetP_crit(73.8);
  // Unchoked liquid at full opening: 31.6 Kv sqrt(rho dp).
  EXPECT_NEAR(glass.MassFlow(ffIncompressible, 1000, 10, 9.8), 31.6 * 3.5 * std::sqrt(1000 * 0.2), 1e-9);

  const auto copy = glass.CreateCopy();
  // Bound as a reference to the polymorphic base, so typeid reports the dynamic type.
  const TFrigontaComponent& copied = *copy;
  EXPECT_EQ(typeid(copied), typeid(TSightGlass));
  EXPECT_EQ(copied.ProductID(), "SG 16");
  EXPECT_DOUBLE_EQ(dynamic_cast<const TBasicValve&>(copied).Kv_100(), 3.5);
}

}  // namespace

}  // namespace trellisor
