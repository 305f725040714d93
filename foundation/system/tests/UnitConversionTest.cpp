/*
 * Drives the conversion registry through registration, lookup and removal, with a unit class that
 * multiplies by a factor as its sample type. Families are numbered from 0 in the order they
 * register, so the exact numbers in the first test hold only if nothing in the process has
 * registered a family before it. The later tests avoid that dependence: one asks for numbers no
 * test reaches, the other keeps the number it is given.
 */
#include "foundation/system/UnitConversion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace trellisor {

namespace {

// A unit whose common unit is scaled by Factor (for example mm against m).
class TScaledUnit : public TConvTypeInfo
{
public:
  TScaledUnit(TConvFamily AFamily, const std::string& ADescription, double AFactor)
    : TConvTypeInfo(AFamily, ADescription), FFactor(AFactor)
  {}
  double ToCommon(double AValue) const override { return AValue * FFactor; }
  double FromCommon(double AValue) const override { return AValue / FFactor; }

private:
  double FFactor;
};

// Building a unit is the probe: its base constructor throws when the family is not registered. If
// nothing is thrown, the returned text matches none of the expected messages, so a missing
// exception fails the comparison. Other exception types pass through to the test.
std::string MessageOfTypeFor(TConvFamily Family)
{
  try {
    TScaledUnit Unit(Family, "x", 1.0);
  } catch (const EConversionError& E) {
    return E.what();
  }
  return "no error";
}

}  // namespace

// The registry is process-wide, so the life of its lists is followed in one test, from empty on.
TEST(UnitConversion, RegistryFromEmptyThroughRegistrationAndRemoval)
{
  const TConvFamilyInfo Stale(7, "stale");
  const TConvFamilyInfo* Info = &Stale;  // a failed lookup must not leave an old entry behind
  for (TConvFamily Family : {0, 1, 10, 65535}) {
    EXPECT_FALSE(GetConvFamilyInfo(Family, Info)) << Family;
    EXPECT_EQ(Info, nullptr);
  }
  EXPECT_EQ(MessageOfTypeFor(0), "Unknown conversion family [$00000000]");

  EXPECT_EQ(RegisterConversionFamily("Distance"), 0);
  EXPECT_EQ(RegisterConversionFamily("Pressure"), 1);
  EXPECT_EQ(RegisterConversionFamily("Temperature"), 2);
  ASSERT_TRUE(GetConvFamilyInfo(1, Info));
  EXPECT_EQ(Info->Description(), "Pressure");
  EXPECT_EQ(Info->ConvFamily(), 1);
  EXPECT_FALSE(GetConvFamilyInfo(3, Info));

  // The unit can be built only now that family 1 is registered. 2.5 bar gives 2.5 * 1e5 = 250000,
  // and 150000 / 1e5 gives 1.5.
  auto Bar = std::make_unique<TScaledUnit>(1, "bar", 1e5);
  EXPECT_EQ(Bar->ConvFamily(), 1);
  EXPECT_EQ(Bar->Description(), "bar");
  EXPECT_DOUBLE_EQ(Bar->ToCommon(2.5), 250000.0);
  EXPECT_DOUBLE_EQ(Bar->FromCommon(150000.0), 1.5);
  // Taken before the move, which leaves Bar null. The registry then owns the unit.
  const TConvTypeInfo* BarRef = Bar.get();
  EXPECT_EQ(RegisterConversionType(std::move(Bar)), 0);
  // Types are counted across families: this one belongs to family 0 and still gets number 1, after
  // bar.
  EXPECT_EQ(RegisterConversionType(std::make_unique<TScaledUnit>(0, "mm", 1e-3)), 1);
  EXPECT_EQ(BarRef->ConvType(), 0);

  // An emptied place answers false and refuses new types, its neighbours stay.
  UnregisterConversionFamily(1);
  EXPECT_FALSE(GetConvFamilyInfo(1, Info));
  EXPECT_EQ(MessageOfTypeFor(1), "Unknown conversion family [$00000001]");
  ASSERT_TRUE(GetConvFamilyInfo(2, Info));
  EXPECT_EQ(Info->Description(), "Temperature");
  // The emptied place 1 is not given out again; numbering goes on after Temperature's 2.
  EXPECT_EQ(RegisterConversionFamily("Mass"), 3);

  RegisterConversionUnit("kg/s");
}

TEST(UnitConversion, UnknownFamilyMessageShowsEightHexDigits)
{
  struct TCase
  {
    TConvFamily Family;
    const char* Message;
  };
  // Numbers far beyond what any test registers.
  const TCase Cases[] = {
    {300, "Unknown conversion family [$0000012C]"},
    {0xABCD, "Unknown conversion family [$0000ABCD]"},
    {0xFFFF, "Unknown conversion family [$0000FFFF]"},
  };
  // 300 is 0x12C, padded to eight digits. The other tests register 4 and 201 families, so 204 is
  // the highest number in use.
  for (const TCase& Case : Cases)
    EXPECT_EQ(MessageOfTypeFor(Case.Family), Case.Message);
}

TEST(UnitConversion, LookupsRunBesideRegistration)
{
  // Registered before the readers start, so each lookup must find it while the main thread adds
  // 200 more families.
  const TConvFamily First = RegisterConversionFamily("Concurrent");
  std::atomic<int> Misses{0};
  std::vector<std::thread> Readers;
  for (int T = 0; T < 4; ++T)
    Readers.emplace_back([&] {
      // Each reader has its own result pointer; the threads share just the miss counter, which is
      // checked after all have joined.
      const TConvFamilyInfo* Info = nullptr;
      for (int I = 0; I < 2000; ++I)
        if (!GetConvFamilyInfo(First, Info) || Info->Description() != "Concurrent")
          ++Misses;
    });
  for (int I = 0; I < 200; ++I)
    RegisterConversionFamily("More");
  for (std::thread& Reader : Readers)
    Reader.join();
  EXPECT_EQ(Misses.load(), 0);
}

}  // namespace trellisor
