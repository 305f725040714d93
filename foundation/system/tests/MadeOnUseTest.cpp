#include "foundation/system/MadeOnUse.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

struct TPair
{
  int A = 0;
  double B = 0;
};

TEST(MadeOnUse, ReadsAsANewValueUntilWritten)
{
  TMadeOnUse<TPair> Value;
  EXPECT_FALSE(Value.Made());
  EXPECT_EQ(Value.Get().A, 0);
  EXPECT_EQ(Value.Get().B, 0);
  Value.Use().A = 7;
  EXPECT_TRUE(Value.Made());
  EXPECT_EQ(Value.Get().A, 7);
  // A read of another unwritten value still finds zeros.
  EXPECT_EQ(TMadeOnUse<TPair>().Get().A, 0);
}

// A copy takes the source's value; a reference handed out before keeps reading the target.
TEST(MadeOnUse, AssignKeepsAValueHandedOutBefore)
{
  TMadeOnUse<TPair> Target;
  TPair& Handed = Target.Use();
  Handed.A = 3;

  TMadeOnUse<TPair> Written;
  Written.Use().B = 2.5;
  Target.Assign(Written);
  EXPECT_EQ(&Target.Get(), &Handed);
  EXPECT_EQ(Handed.A, 0);
  EXPECT_EQ(Handed.B, 2.5);

  TMadeOnUse<TPair> Unwritten;
  Target.Assign(Unwritten);
  EXPECT_EQ(&Target.Get(), &Handed);
  EXPECT_EQ(Handed.B, 0);
  EXPECT_FALSE(Unwritten.Made());

  Unwritten.Assign(Unwritten);
  EXPECT_FALSE(Unwritten.Made());
}

}  // namespace

}  // namespace trellisor
