/*
 * Checks that one list of fields per class is enough to save, load and copy its objects. A class
 * names its members in a static Fields template, and TFieldList passes that template a visitor for
 * the operation at hand, so the order of the list is also the order of the stored keys. TSample
 * covers the kinds of entry, TLetters a field whose stored form differs from the one in memory.
 * Storage objects live in memory, and each test fills its own.
 */
#include "foundation/StoredFields.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// A block another class holds as one member.
struct TLimits {
  // The initial values differ from the defaults listed below, so a test can tell a default taken
  // on load from a member left alone.
  double Low = 0;
  double High = 0;

  template <class V>
  static void Fields(V&& Field)
  {
    Field("Low", &TLimits::Low, -1.0);
    Field("High", &TLimits::High, 1.0);
  }
};

class TSample {
public:
  double Length = 3;
  int Count = 2;
  bool Active = false;
  std::string Name = "first";
  TPowerSupply Supply = psVSD;
  std::array<double, 2> Curve{};
  double Second[2] = {0, 0};
  double Cache = 0;  // copied, not stored
  int Kept = 4;      // a missing key keeps the value
  TLimits Limits;
  double Follower = 0;  // a missing key takes twice the length as loaded
  double Rounded = 0;   // stored as it is, copied through a thousand times the value

  static double Thousandfold(double Value) { return Value * 1000; }
  static double Thousandth(double Value) { return Value / 1000; }

  double TwiceLength() const { return 2 * Length; }

private:
  // Fields is private, so the class must let TFieldList in.
  friend class ::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    // The third argument decides what a missing key does on load: a value is taken as the default,
    // a member function is called for it, and without one the member keeps what it has.
    Field("Length", &TSample::Length, 10.0);
    Field("Count", &TSample::Count, 5);
    Field("Active", &TSample::Active, true);
    Field("Name", &TSample::Name, "none");
    Field("Supply", &TSample::Supply, ps60Hz);
    Field("Curve", &TSample::Curve, 0.5);
    // A member pointer cannot name a single array element, so a function returns it. The auto&
    // types let it serve both a const source and a writable target.
    Field("Second_1", [](auto& S) -> auto& { return S.Second[1]; }, 0.0);
    Field(NotStored, &TSample::Cache);
    Field("Kept", &TSample::Kept);
    // The block's own list is walked with this text added to the prefix: "P_" and "L_" make
    // "P_L_Low".
    Field("L_", &TSample::Limits);
    // Must come after Length, whose loaded value the function reads. With no keys stored, Length
    // becomes 10 and this 20, not 6 from the initial 3.
    Field("Follower", &TSample::Follower, &TSample::TwiceLength);
    Field("Rounded", TCopiedThrough{&TSample::Rounded, Thousandfold, Thousandth}, 0.0);
  }
};

std::vector<std::string> Keys(const TDataStorage& AStorage)
{
  TStringList names;
  AStorage.ReadSection("S", names);
  std::vector<std::string> keys;
  for (int i = 0; i < names.Count(); ++i)
    keys.push_back(names.Strings(i));
  return keys;
}

TEST(StoredFields, SaveWritesTheListInOrderUnderThePrefix)
{
  TSample sample;
  sample.Length = 1.5;
  sample.Supply = ps50Hz;
  sample.Curve = {7, 8};
  sample.Second[1] = 9;
  sample.Cache = 99;
  sample.Limits.High = 12;
  TDataStorage storage(false, "");
  TFieldList::Save(sample, storage, "S", "P_");
  // The enumeration is stored by name under a key ending in "_str", and the array takes one
  // numbered key per element. Cache has no key at all.
  EXPECT_EQ(Keys(storage), (std::vector<std::string>{"P_Length", "P_Count", "P_Active", "P_Name", "P_Supply_str",
                                                     "P_Curve_0", "P_Curve_1", "P_Second_1", "P_Kept", "P_L_Low",
                                                     "P_L_High", "P_Follower", "P_Rounded"}));
  EXPECT_EQ(storage.ReadDouble("S", "P_Length", 0), 1.5);
  EXPECT_EQ(storage.ReadInteger("S", "P_Count", 0), 2);
  EXPECT_FALSE(storage.ReadBool("S", "P_Active", true));
  EXPECT_EQ(storage.ReadString("S", "P_Name", ""), "first");
  EXPECT_EQ(storage.ReadString("S", "P_Supply_str", ""), "ps50Hz");
  EXPECT_EQ(storage.ReadDouble("S", "P_Curve_1", 0), 8);
  EXPECT_EQ(storage.ReadDouble("S", "P_Second_1", 0), 9);
  EXPECT_EQ(storage.ReadDouble("S", "P_L_High", 0), 12);
}

TEST(StoredFields, LoadTakesTheListedDefaultOrKeepsTheValue)
{
  TDataStorage storage(false, "");
  storage.WriteInteger("S", "P_Count", 7);
  // An older file's enumeration ordinal.
  storage.WriteInteger("S", "P_Supply", ps50Hz);
  storage.WriteDouble("S", "P_Curve_0", 4);
  TSample sample;
  sample.Cache = 3;
  TFieldList::Load(sample, storage, "S", "P_");
  EXPECT_EQ(sample.Length, 10);
  EXPECT_EQ(sample.Count, 7);
  EXPECT_TRUE(sample.Active);
  EXPECT_EQ(sample.Name, "none");
  EXPECT_EQ(sample.Supply, ps50Hz);
  // Each element falls back by itself: the first was stored, the second takes 0.5.
  EXPECT_EQ(sample.Curve, (std::array<double, 2>{4, 0.5}));
  EXPECT_EQ(sample.Cache, 3);
  EXPECT_EQ(sample.Kept, 4);
  EXPECT_EQ(sample.Limits.Low, -1);
  EXPECT_EQ(sample.Limits.High, 1);
  EXPECT_EQ(sample.Follower, 20);
  // The function sees the stored length when there is one.
  storage.WriteDouble("S", "P_Length", 1.5);
  TFieldList::Load(sample, storage, "S", "P_");
  EXPECT_EQ(sample.Follower, 3);
  // A stored key wins over the function, which would give 3 here.
  storage.WriteDouble("S", "P_Follower", 7);
  TFieldList::Load(sample, storage, "S", "P_");
  EXPECT_EQ(sample.Follower, 7);
}

TEST(StoredFields, AssignCopiesStoredAndCopiedOnlyFields)
{
  TSample source;
  source.Length = 2.5;
  source.Name = "second";
  source.Supply = psDC;
  source.Second[1] = 6;
  source.Cache = 11;
  source.Kept = 9;
  source.Limits = {1, 2};
  TSample target;
  TFieldList::Assign(target, source);
  EXPECT_EQ(target.Length, 2.5);
  EXPECT_EQ(target.Name, "second");
  EXPECT_EQ(target.Supply, psDC);
  EXPECT_EQ(target.Second[1], 6);
  EXPECT_EQ(target.Cache, 11);
  EXPECT_EQ(target.Kept, 9);
  EXPECT_EQ(target.Limits.High, 2);
}

// This value times 1000 divided by 1000 is another double: the copy shows which way it went.
TEST(StoredFields, CopiedThroughPassesTheValueThereAndBack)
{
  const double value = 0.0038120423768821243;
  // A precondition: if both doubles were equal, the checks below could not tell a converted copy
  // from a plain one.
  ASSERT_NE(value * 1000 / 1000, value);
  TSample source;
  source.Rounded = value;
  TSample target;
  TFieldList::Assign(target, source);
  EXPECT_EQ(target.Rounded, value * 1000 / 1000);
  // Save and load take the value as it is.
  TDataStorage storage(false, "");
  TFieldList::Save(source, storage, "S", "P_");
  EXPECT_EQ(storage.ReadDouble("S", "P_Rounded", 0), value);
  TFieldList::Load(target, storage, "S", "P_");
  EXPECT_EQ(target.Rounded, value);
}

// A flag set held as letters and stored as their number: "ab" is 3.
class TLetters {
public:
  std::string Letters;

private:
  friend class ::TFieldList;
  // Each letter sets one bit counted from 'a': "ab" gives 1 | 2 = 3. Repeated letters change
  // nothing.
  static int ToNumber(const std::string& Value)
  {
    int number = 0;
    for (const char c : Value)
      number |= 1 << (c - 'a');
    return number;
  }
  // Reads eight bits, so 'a' to 'h' survive a round trip. Letters come back in alphabetical order:
  // "ba" returns as "ab".
  static std::string FromNumber(int Value)
  {
    std::string letters;
    for (int bit = 0; bit < 8; ++bit)
      if (Value & (1 << bit))
        letters += static_cast<char>('a' + bit);
    return letters;
  }
  template <class V>
  static void Fields(V&& Field)
  {
    // The default is given in the stored form: 4 is bit 2, so a missing key loads as "c".
    Field("Letters", Converted(&TLetters::Letters, ToNumber, FromNumber), 4);
  }
};

TEST(StoredFields, AConvertedFieldIsStoredInItsStoredForm)
{
  TLetters letters;
  letters.Letters = "ab";
  TDataStorage storage(false, "");
  TFieldList::Save(letters, storage, "S", "");
  EXPECT_EQ(storage.ReadInteger("S", "Letters", 0), 3);
  // 5 is 1 + 4, bits 0 and 2, hence "ac".
  storage.WriteInteger("S", "Letters", 5);
  TLetters loaded;
  TFieldList::Load(loaded, storage, "S", "");
  EXPECT_EQ(loaded.Letters, "ac");
  storage.DeleteKey("S", "Letters");
  TFieldList::Load(loaded, storage, "S", "");
  EXPECT_EQ(loaded.Letters, "c");
  TLetters copy;
  TFieldList::Assign(copy, letters);
  EXPECT_EQ(copy.Letters, "ab");
}

struct TCopyable {
  int Value = 0;
  // Adds one so that a clone filled by this method differs from a plain copy: 4 becomes 5.
  void Assign(const TCopyable& Source) { Value = Source.Value + 1; }
};

TEST(StoredFields, CloneOfMakesANewObjectFilledByAssign)
{
  TCopyable source;
  source.Value = 4;
  const auto copy = CloneOf(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), &source);
  EXPECT_EQ(copy->Value, 5);
}

}  // namespace
