/*
 * Checks that equal texts share one stored value, both when made directly and when taken from a
 * pool, and that the value stays readable while a holder is left. Sharing is tested through
 * SharesWith, or by comparing the addresses Str returns, because equal contents alone would also
 * pass for two separate copies.
 */
#include "foundation/components/SharedText.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace trellisor {

namespace {

TEST(SharedText, TheSameTextMadeTwiceIsKeptOnce)
{
  const TSharedText first("Solo");
  // Put together at run time, so the text cannot come from the same literal as first.
  const TSharedText second(std::string("Sol") + "o");
  EXPECT_EQ(second.Str(), "Solo");
  EXPECT_TRUE(first.SharesWith(second));
  EXPECT_EQ(&first.Str(), &second.Str());

  const TSharedText other("Pilo");
  EXPECT_FALSE(other.SharesWith(first));
  EXPECT_FALSE(other == first);
  EXPECT_TRUE(TSharedText("Solo") == first);
}

TEST(SharedText, TheEmptyTextHoldsNothing)
{
  const TSharedText empty("");
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.Str(), "");
  EXPECT_TRUE(empty == TSharedText());
  EXPECT_FALSE(TSharedText("x").empty());
}

TEST(SharedText, AValueLivesAsLongAsItsLastHolder)
{
  std::vector<TSharedText> holders;
  {
    const TSharedText made("held by the copies only");
    holders.assign(3, made);
  }
  for (const TSharedText& holder : holders)
    EXPECT_EQ(holder.Str(), "held by the copies only");
  // The moved-from element is popped at once, which leaves moved and two copies in the vector as
  // holders.
  TSharedText moved = std::move(holders.back());
  holders.pop_back();
  EXPECT_EQ(moved.Str(), "held by the copies only");
  EXPECT_TRUE(moved.SharesWith(holders.front()));
}

TEST(SharedText, TextsMadeOnAnotherThreadAreReadAndFreedHere)
{
  std::vector<TSharedText> made;
  std::thread worker([&made] {
    for (int i = 0; i < 100; ++i)
      made.emplace_back("family " + std::to_string(i % 10));
  });
  // Joining first keeps the reads below from racing with the worker, and its thread has ended
  // while its texts live on.
  worker.join();
  ASSERT_EQ(made.size(), 100u);
  // Both indexes give 3 modulo 10, so both hold "family 3".
  EXPECT_TRUE(made[3].SharesWith(made[13]));
  EXPECT_EQ(made[47].Str(), "family 7");
  const TSharedText here("family 7");
  EXPECT_TRUE(here == made[47]);
  made.clear();
  EXPECT_EQ(here.Str(), "family 7");
}

TEST(SharedText, APoolKeepsEveryTextOnceHoweverManyItMeets)
{
  // More texts than the thread remembers by itself: the pool still gives each one value.
  TSharedTextPool pool;
  std::vector<TSharedText> first;
  for (int i = 0; i < 5000; ++i)
    first.push_back(pool.Of("family " + std::to_string(i)));
  for (int i = 0; i < 5000; ++i) {
    const TSharedText& again = pool.Of("family " + std::to_string(i));
    ASSERT_EQ(again.Str(), "family " + std::to_string(i));
    ASSERT_TRUE(again.SharesWith(first[i])) << i;
  }
  // Letter case counts: a capital F makes another text.
  EXPECT_FALSE(pool.Of("Family 1").SharesWith(first[1]));
  EXPECT_TRUE(pool.Of("").empty());
}

}  // namespace

}  // namespace trellisor
