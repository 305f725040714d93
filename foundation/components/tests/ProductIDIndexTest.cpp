#include "foundation/components/ProductIDIndex.h"

#include "foundation/components/FrigontaComponent.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace trellisor {

namespace {

using TIDs = std::vector<std::optional<std::string>>;

int Lookup(const TProductIDIndex& AIndex, const TIDs& AIDs, const std::string& AProbe)
{
  return AIndex.IndexOf(AProbe, AIDs.size(), [&AIDs](std::size_t I) { return AIDs[I] ? &*AIDs[I] : nullptr; });
}

struct TProbe
{
  const char* ID;
  int Expected;
};

// Positions 1, 5 and 6 repeat earlier IDs under the rule; position 2 has no ID.
const TIDs IDs = {"NSV 25", "nsv 25", std::nullopt, "Kv_10", "NSV 25 ", "nsv 25 ", "KV_10"};
// Worked out by hand: the first position whose ID is the probe with ASCII letters folded.
const std::vector<TProbe> Probes = {
  {"NSV 25", 0}, {"Nsv 25", 0}, {"nsv 25 ", 4}, {"KV_10", 3}, {"kv_10", 3}, {"KV 10", -1}, {"", -1}, {"NSV", -1},
};

}  // namespace

// The first lookups of a fresh index answer as every later one does (each probe asked five times,
// the first probe first and last).
TEST(ProductIDIndex, EveryLookupAnswersTheFirstPositionOfTheID)
{
  const TProductIDIndex Index;
  for (int Round = 0; Round < 5; ++Round)
    for (const TProbe& Probe : Probes)
      EXPECT_EQ(Lookup(Index, IDs, Probe.ID), Probe.Expected) << "round " << Round << ": '" << Probe.ID << "'";
}

// Positions appended after a lookup are found; one that repeats an earlier ID does not hide it.
TEST(ProductIDIndex, AppendedPositionsAreFound)
{
  const TProductIDIndex Index;
  TIDs Grown(IDs.begin(), IDs.begin() + 2);
  EXPECT_EQ(Lookup(Index, Grown, "kv_10"), -1);
  EXPECT_EQ(Lookup(Index, Grown, "nsv 25"), 0);
  Grown = IDs;
  for (const TProbe& Probe : Probes)
    EXPECT_EQ(Lookup(Index, Grown, Probe.ID), Probe.Expected) << Probe.ID;
  Grown.push_back("kv 10");
  Grown.push_back("nsv 25");
  EXPECT_EQ(Lookup(Index, Grown, "KV 10"), 7);
  EXPECT_EQ(Lookup(Index, Grown, "NSV 25"), 0);
}

// After the positions change (a sort, a removal), Drop makes the index answer for the new order.
TEST(ProductIDIndex, DropForgetsTheOldPositions)
{
  TProductIDIndex Index;
  TIDs Reordered = IDs;
  EXPECT_EQ(Lookup(Index, Reordered, "kv_10"), 3);
  Reordered.erase(Reordered.begin());
  Index.Drop();
  EXPECT_EQ(Lookup(Index, Reordered, "kv_10"), 2);
  EXPECT_EQ(Lookup(Index, Reordered, "NSV 25"), 0);
  Reordered.clear();
  Index.Drop();
  EXPECT_EQ(Lookup(Index, Reordered, "NSV 25"), -1);
}

// A listed product renamed after the index was built is found under its new ID only.
TEST(ProductIDIndex, ARenamedListedProductIsFoundUnderItsNewID)
{
  std::vector<TFrigontaComponent> Products(3);
  const char* Names[] = {"A 1", "B 2", "C 3"};
  for (std::size_t I = 0; I < Products.size(); ++I) {
    Products[I].SetProductID(Names[I]);
    Products[I].MarkListed();
  }
  const auto IDOf = [&Products](std::size_t I) { return &Products[I].ProductID(); };
  const TProductIDIndex Index;
  EXPECT_EQ(Index.IndexOf("b 2", Products.size(), IDOf), 1);
  Products[1].SetProductID("D 4");
  EXPECT_EQ(Index.IndexOf("b 2", Products.size(), IDOf), -1);
  EXPECT_EQ(Index.IndexOf("d 4", Products.size(), IDOf), 1);
  Products[2].SetProductID("a 1");
  EXPECT_EQ(Index.IndexOf("A 1", Products.size(), IDOf), 0);
  Products[0].SetProductID("E 5");
  EXPECT_EQ(Index.IndexOf("A 1", Products.size(), IDOf), 2);
}

}  // namespace trellisor
