/*
 * Checks how one list of fields per class drives saving, loading and copying. The sample types
 * hand a visitor their entries through a static Fields template: a key, a way to reach the value
 * and often a default. TFieldList walks that list in order, so an entry may depend on those before
 * it. Tests typically fill an object, save it to section "S" of a new TDataStorage, compare the
 * keys, then load or assign into a fresh object. The later classes derive from TStored or
 * TStoredRoot, which add the parent's list, hooks around load and copy, and cloning.
 */
#include "foundation/storage/StoredFields.h"

#include "foundation/components/CommonTypes.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

namespace {

// A block another class holds as one member.
struct TLimits
{
  double Low = 0;
  double High = 0;

  template <class V>
  static void Fields(V&& Field)
  {
    // These defaults differ from the initial zeros, so a load from an empty storage shows that the
    // nested list's own defaults were applied.
    Field("Low", &TLimits::Low, -1.0);
    Field("High", &TLimits::High, 1.0);
  }
};

class TSample
{
public:
  // From Length to Curve the initial values differ from the defaults in Fields (3 against 10, 2
  // against 5), so a test can tell a value that was kept from one filled in by a load.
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

  // Serves as the default of Follower. It reads the object while it is being loaded, so Length
  // must stand before Follower in the list.
  double TwiceLength() const { return 2 * Length; }

private:
  // Fields is private, so the field walker needs this friendship to call it.
  friend class trellisor::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    // The order of these calls is the order of the keys in the storage and the order in which a
    // load fills the members.
    Field("Length", &TSample::Length, 10.0);
    Field("Count", &TSample::Count, 5);
    Field("Active", &TSample::Active, true);
    Field("Name", &TSample::Name, "none");
    // An enumeration is saved by name under the key with "_str" added, while a load also accepts a
    // number under the plain key.
    Field("Supply", &TSample::Supply, ps60Hz);
    // Expands to one key per element, Curve_0 and Curve_1, and the default fills each missing
    // element by itself.
    Field("Curve", &TSample::Curve, 0.5);
    // An accessor reaches what a member pointer cannot, here one element of a plain array. With
    // auto& for both parameter and result it works on a const object when saving and on a mutable
    // one when loading. Second[0] has no entry, so the list does not carry it.
    Field(
      "Second_1", [](auto& S) -> auto& { return S.Second[1]; }, 0.0);
    Field(NotStored, &TSample::Cache);
    Field("Kept", &TSample::Kept);
    // The nested list is walked with this key added to the prefix: "P_", "L_" and "Low" give
    // P_L_Low. No default is given here because the block's own entries bring theirs.
    Field("L_", &TSample::Limits);
    Field("Follower", &TSample::Follower, &TSample::TwiceLength);
    // The first function is applied to the source's value and the second to that result before it
    // reaches the target. Save and load bypass both.
    Field("Rounded", TCopiedThrough{&TSample::Rounded, Thousandfold, Thousandth}, 0.0);
  }
};

// Lists the keys of section "S" as the storage returns them, so one comparison checks which keys
// were written and in what order.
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
  // Set so that a key for Cache would show up in the list below if a save wrote one.
  sample.Cache = 99;
  sample.Limits.High = 12;
  TDataStorage storage(false, "");
  TFieldList::Save(sample, storage, "S", "P_");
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
  // Just one of the two elements is stored, so the load has to mix a stored value with a default:
  // {4, 0.5}.
  storage.WriteDouble("S", "P_Curve_0", 4);
  TSample sample;
  sample.Cache = 3;
  TFieldList::Load(sample, storage, "S", "P_");
  // The key is missing, so the initial 3 gives way to the listed 10, and Follower below becomes 2
  // * 10 = 20.
  EXPECT_EQ(sample.Length, 10);
  EXPECT_EQ(sample.Count, 7);
  EXPECT_TRUE(sample.Active);
  EXPECT_EQ(sample.Name, "none");
  EXPECT_EQ(sample.Supply, ps50Hz);
  EXPECT_EQ(sample.Curve, (std::array<double, 2>{4, 0.5}));
  EXPECT_EQ(sample.Cache, 3);
  EXPECT_EQ(sample.Kept, 4);
  EXPECT_EQ(sample.Limits.Low, -1);
  EXPECT_EQ(sample.Limits.High, 1);
  EXPECT_EQ(sample.Follower, 20);
  // The function sees the stored length when there is one.
  storage.WriteDouble("S", "P_Length", 1.5);
  // Loading again into the same object works the default out afresh: 2 * 1.5 = 3 replaces the 20
  // left by the first load.
  TFieldList::Load(sample, storage, "S", "P_");
  EXPECT_EQ(sample.Follower, 3);
  // A stored value wins over the function, which would again give 3.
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
  // The target comes first. Cache has to arrive as well, although it has no key.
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
  // If the round trip gave the same double, the test could not tell a converted copy from a plain
  // one, so it stops here.
  ASSERT_NE(value * 1000 / 1000, value);
  TSample source;
  source.Rounded = value;
  TSample target;
  TFieldList::Assign(target, source);
  // The comparison is exact on purpose, since the two results differ by rounding alone.
  EXPECT_EQ(target.Rounded, value * 1000 / 1000);
  // Save and load take the value as it is.
  TDataStorage storage(false, "");
  TFieldList::Save(source, storage, "S", "P_");
  EXPECT_EQ(storage.ReadDouble("S", "P_Rounded", 0), value);
  // The target still holds the rounded copy, so getting the exact value back proves that the load
  // wrote it.
  TFieldList::Load(target, storage, "S", "P_");
  EXPECT_EQ(target.Rounded, value);
}

// A flag set held as letters and stored as their number: "ab" is 3.
class TLetters
{
public:
  std::string Letters;

private:
  friend class trellisor::TFieldList;
  // Sets bit 0 for 'a', bit 1 for 'b' and so on, so "ab" gives 1 | 2 = 3. Letters must lie between
  // 'a' and 'h' to come back through FromNumber. Order and repeats are lost: "ba" and "aab" also
  // give 3.
  static int ToNumber(const std::string& Value)
  {
    int number = 0;
    for (const char c : Value)
      number |= 1 << (c - 'a');
    return number;
  }
  // Tests the bits from the lowest up, so the letters come out in alphabetical order: 5 = 1 + 4
  // gives "ac". Bits above the eighth are ignored.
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
    // The default is written in the stored form, not the member's: 4 is bit 2, so a missing key
    // loads as "c".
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
  storage.WriteInteger("S", "Letters", 5);
  TLetters loaded;
  TFieldList::Load(loaded, storage, "S", "");
  EXPECT_EQ(loaded.Letters, "ac");
  // With the key gone, the load must replace the "ac" from before with the converted default.
  storage.DeleteKey("S", "Letters");
  TFieldList::Load(loaded, storage, "S", "");
  EXPECT_EQ(loaded.Letters, "c");
  TLetters copy;
  TFieldList::Assign(copy, letters);
  EXPECT_EQ(copy.Letters, "ab");
}

// A list that stores itself under a prefix and copies through its Assign, which counts the copies.
class TTags
{
public:
  std::vector<std::string> Items;
  int Copies = 0;

  // Key acts as a prefix here, not as a full key: "P_Tags_" gives P_Tags_Count, P_Tags_0 and so
  // on. The count goes first, and LoadFromStorage relies on it to know how many items to read.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
  {
    AStorage.WriteInteger(Section, Key + "Count", static_cast<int>(Items.size()));
    for (std::size_t i = 0; i < Items.size(); ++i)
      AStorage.WriteString(Section, Key + std::to_string(i), Items[i]);
  }
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    // Without this a second load would append to the old items. A missing count reads as 0 and
    // leaves the list empty.
    Items.clear();
    const int count = AStorage.ReadInteger(Section, Key + "Count", 0);
    for (int i = 0; i < count; ++i)
      Items.push_back(AStorage.ReadString(Section, Key + std::to_string(i), ""));
  }
  // Makes the path of a copy visible: from a fresh source Copies becomes 1, while a plain member
  // copy would leave it at 0.
  void Assign(const TTags& Source)
  {
    Items = Source.Items;
    Copies = Source.Copies + 1;
  }
};

// A mode, a value stored only in one mode (an entry of the class's own functions), a self-stored list.
class TModal
{
public:
  bool Manual = false;
  double Flow = 5;
  TTags Tags;
  double Size = 0;

private:
  friend class trellisor::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    // Must stay ahead of Flow, whose load and copy functions test Manual on the object being
    // filled and so need its new value.
    Field("Manual", &TModal::Manual, false);
    // The three functions save, load and copy. Id arrives with the prefix already added (P_Flow),
    // so they use it as it is. When Manual is off, a load or copy leaves the Flow of the target
    // untouched.
    Field("Flow", TCustomField{[](const TModal& M, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                 if (M.Manual)
                                   S.WriteDouble(Sec, Id, M.Flow);
                               },
                               [](TModal& M, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                                 if (M.Manual)
                                   M.Flow = S.ReadDouble(Sec, Id, 7);
                               },
                               [](TModal& M, const TModal& Source) {
                                 if (M.Manual)
                                   M.Flow = Source.Flow;
                               }});
    Field("Tags_", &TModal::Tags);
    // Stands last to show that the walk goes on after a custom entry and a self-stored one.
    Field("Size", &TModal::Size, 0.0);
  }
};

TEST(StoredFields, ACustomEntryKeepsItsPlaceAndSeesTheFieldsBeforeIt)
{
  struct TCase
  {
    bool Manual;
    std::vector<std::string> Keys;
    double LoadedFlow;  // into a new object, from a storage holding a Flow of 2
    double CopiedFlow;  // into a new object, from a source holding a Flow of 2
  };
  // In the second case Flow stays at its initial 5: neither the stored 2 nor the source's 2 may
  // get through while Manual is off.
  const std::vector<TCase> cases = {
    {true, {"P_Manual", "P_Flow", "P_Tags_Count", "P_Tags_0", "P_Size"}, 2, 2},
    {false, {"P_Manual", "P_Tags_Count", "P_Tags_0", "P_Size"}, 5, 5},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Manual);
    TModal source;
    source.Manual = c.Manual;
    source.Flow = 2;
    source.Tags.Items = {"red"};
    source.Size = 3;
    TDataStorage storage(false, "");
    TFieldList::Save(source, storage, "S", "P_");
    EXPECT_EQ(Keys(storage), c.Keys);
    // Writes the key in both cases, so with Manual off the load has to ignore a value that is
    // really there.
    storage.WriteDouble("S", "P_Flow", 2);
    TModal loaded;
    TFieldList::Load(loaded, storage, "S", "P_");
    EXPECT_EQ(loaded.Manual, c.Manual);
    EXPECT_EQ(loaded.Flow, c.LoadedFlow);
    EXPECT_EQ(loaded.Tags.Items, source.Tags.Items);
    EXPECT_EQ(loaded.Size, 3);
    TModal copy;
    TFieldList::Assign(copy, source);
    EXPECT_EQ(copy.Flow, c.CopiedFlow);
    EXPECT_EQ(copy.Tags.Items, source.Tags.Items);
    // Copied through the list's own Assign.
    EXPECT_EQ(copy.Tags.Copies, 1);
  }
  // The custom load takes its own default when the key is missing.
  TDataStorage storage(false, "");
  storage.WriteBool("S", "P_Manual", true);
  TModal loaded;
  TFieldList::Load(loaded, storage, "S", "P_");
  // 7 comes from the custom load function; 5 would mean that the initial value was kept.
  EXPECT_EQ(loaded.Flow, 7);
}

TEST(StoredFields, AssignOnlyCopiesTheNamedEntries)
{
  TSample source;
  source.Length = 2.5;
  source.Count = 8;
  source.Name = "second";
  source.Cache = 11;
  source.Limits = {1, 2};
  TSample target;
  // Names are matched against the entries' own keys, without a prefix. "L_" brings the whole
  // nested block, and "Missing" matches no entry and is passed over without an error.
  const std::vector<std::string> keys = {"Count", "L_", "Missing"};
  TFieldList::AssignOnly(target, source, keys);
  EXPECT_EQ(target.Count, 8);
  EXPECT_EQ(target.Limits.High, 2);
  EXPECT_EQ(target.Length, 3);
  EXPECT_EQ(target.Name, "first");
  // Fields the storage leaves out have no key to be named by.
  EXPECT_EQ(target.Cache, 0);

  TModal modal;
  modal.Manual = true;
  modal.Flow = 9;
  TModal modalTarget;
  // The custom copy asks the target for its mode. Manual is not among the named entries, so it has
  // to be set here for Flow to be taken.
  modalTarget.Manual = true;
  TFieldList::AssignOnly(modalTarget, modal, std::vector<std::string>{"Flow"});
  EXPECT_EQ(modalTarget.Flow, 9);
  // The count would be 1 if the unnamed Tags entry had been copied too.
  EXPECT_EQ(modalTarget.Tags.Copies, 0);
}

struct TCopyable
{
  int Value = 0;
  void Assign(const TCopyable& Source) { Value = Source.Value + 1; }
};

TEST(StoredFields, CloneOfMakesANewObjectFilledByAssign)
{
  TCopyable source;
  source.Value = 4;
  const auto copy = CloneOf(source);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), &source);
  // 4 + 1 = 5 shows that the new object was filled by Assign; a copy constructor would have given
  // 4.
  EXPECT_EQ(copy->Value, 5);
}

// A part that stores itself under a key, and a member copied by its own Assign (TCopyable above adds
// 1, so a copy through it shows).
struct TSelfStoredPart
{
  int Points = 0;
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
  {
    AStorage.WriteInteger(Section, Key + "NumPts", Points);
  }
  // Reads the key that SaveToStorage builds from the same prefix; the suffix must stay the same in
  // both. A missing key resets Points to 0 instead of keeping the old value.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
  {
    Points = AStorage.ReadInteger(Section, Key + "NumPts", 0);
  }
};

struct TWithParts
{
  double Before = 0;
  TSelfStoredPart Curve;
  double After = 0;
  TCopyable Counter;

  template <class V>
  static void Fields(V&& Field)
  {
    Field("Before", &TWithParts::Before, 0.0);
    // Placed between two plain values to show that the part writes its key at its own place in the
    // list, not before or after the rest.
    Field("K_", &TWithParts::Curve);
    Field("After", &TWithParts::After, 0.0);
    // The member has no list and no storage functions, which is enough for an entry that is merely
    // copied.
    Field(NotStored, &TWithParts::Counter);
  }
};

TEST(StoredFields, APartStoresItselfInListOrderAndAMemberCopiesThroughItsAssign)
{
  TWithParts parts;
  parts.Before = 1.5;
  parts.Curve.Points = 3;
  parts.After = 2.5;
  parts.Counter.Value = 7;
  TDataStorage storage(false, "");
  TFieldList::Save(parts, storage, "S", "P_");
  EXPECT_EQ(Keys(storage), (std::vector<std::string>{"P_Before", "P_K_NumPts", "P_After"}));
  TWithParts loaded;
  TFieldList::Load(loaded, storage, "S", "P_");
  EXPECT_EQ(loaded.Curve.Points, 3);
  EXPECT_EQ(loaded.After, 2.5);
  TWithParts copy;
  TFieldList::Assign(copy, parts);
  EXPECT_EQ(copy.Curve.Points, 3);
  // 7 + 1 = 8, so the copy went through the member's Assign and ran it once.
  EXPECT_EQ(copy.Counter.Value, 8);
}

// A list of codes and a list of points, each stored as its count and element by element.
struct TPoint
{
  double P = 0;
  double T = 0;
};

struct TWithLists
{
  std::vector<int> Codes;
  std::vector<TPoint> Points;

  template <class V>
  static void Fields(V&& Field)
  {
    // The first name is the key of the count and the last is the start of each element's key,
    // followed by its index from 0. The enclosing prefix goes before both: L_CodeCnt, L_Code_0.
    Field("CodeCnt", CountedList(&TWithLists::Codes, TMissingElement::EndsTheList, "Code_"));
    // A structured element names one value per member. All values of one point are written before
    // the next point's, giving P_0, T_0, P_1, T_1.
    Field("NPts", CountedList(&TWithLists::Points, TMissingElement::IsSkipped, TElementValue{"P_", &TPoint::P},
                              TElementValue{"T_", &TPoint::T}));
  }
};

TEST(StoredFields, ACountedListStoresItsCountThenEachElement)
{
  TWithLists lists;
  lists.Codes = {7, 9};
  lists.Points = {{1.5, 2.5}, {3.5, 4.5}};
  TDataStorage storage(false, "");
  TFieldList::Save(lists, storage, "S", "L_");
  EXPECT_EQ(Keys(storage), (std::vector<std::string>{"L_CodeCnt", "L_Code_0", "L_Code_1", "L_NPts", "L_P_0", "L_T_0",
                                                     "L_P_1", "L_T_1"}));
  EXPECT_EQ(storage.ReadInteger("S", "L_CodeCnt", 0), 2);
  EXPECT_EQ(storage.ReadDouble("S", "L_T_1", 0), 4.5);

  // A load replaces what the lists held.
  TWithLists loaded;
  // One list starts longer than the stored one and the other shorter, so leftovers and appended
  // elements would both show.
  loaded.Codes = {1, 2, 3};
  loaded.Points = {{9, 9}};
  TFieldList::Load(loaded, storage, "S", "L_");
  EXPECT_EQ(loaded.Codes, (std::vector<int>{7, 9}));
  ASSERT_EQ(loaded.Points.size(), 2u);
  EXPECT_EQ(loaded.Points[1].P, 3.5);
  EXPECT_EQ(loaded.Points[1].T, 4.5);

  TWithLists copy;
  TFieldList::Assign(copy, lists);
  EXPECT_EQ(copy.Codes, lists.Codes);
  EXPECT_EQ(copy.Points.size(), 2u);
}

TEST(StoredFields, AnElementNotStoredEndsTheListOrIsSkipped)
{
  TDataStorage storage(false, "");
  // The count promises three codes, but Code_1 is missing. Reading stops there, so the list is {4}
  // and the 6 at Code_2 is not taken.
  storage.WriteInteger("S", "CodeCnt", 3);
  storage.WriteInteger("S", "Code_0", 4);
  storage.WriteInteger("S", "Code_2", 6);  // the code before it is missing
  storage.WriteInteger("S", "NPts", 4);
  storage.WriteDouble("S", "P_0", 1);
  storage.WriteDouble("S", "T_0", 2);
  storage.WriteDouble("S", "P_1", 3);  // its temperature is missing
  storage.WriteDouble("S", "P_2", 5);
  // A value that is not a number counts as missing, so this point is skipped just like the one
  // before it.
  storage.WriteDouble("S", "T_2", std::numeric_limits<double>::quiet_NaN());
  storage.WriteDouble("S", "P_3", 7);
  storage.WriteDouble("S", "T_3", 8);
  TWithLists loaded;
  TFieldList::Load(loaded, storage, "S", "");
  EXPECT_EQ(loaded.Codes, (std::vector<int>{4}));
  ASSERT_EQ(loaded.Points.size(), 2u);
  EXPECT_EQ(loaded.Points[0].T, 2);
  // Of the four points, 1 and 2 are dropped and the rest close up, so stored point 3 lands at
  // position 1.
  EXPECT_EQ(loaded.Points[1].P, 7);
}

// A stored class held as a member loads through its own load, so its hooks run there too.
class TStoredPart : public TStored<TStoredPart>
{
public:
  double Value = 0;
  int Loads = 0;

private:
  friend class trellisor::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    Field("Value", &TStoredPart::Value, 0.0);
  }
  // Counts its calls, so a test can tell whether the part was loaded through its own load or
  // merely had its fields filled.
  void AfterLoad() { ++Loads; }
};

struct TWithStoredPart
{
  TStoredPart Part;

  template <class V>
  static void Fields(V&& Field)
  {
    Field("Part_", &TWithStoredPart::Part);
  }
};

TEST(StoredFields, AStoredMemberRunsItsHooksOnLoad)
{
  TDataStorage storage(false, "");
  storage.WriteDouble("S", "Part_Value", 2.5);
  TWithStoredPart holder;
  // The holder is a plain struct with a list, so the hook can run just because the walker hands
  // the member to its own load.
  TFieldList::Load(holder, storage, "S", "");
  EXPECT_EQ(holder.Part.Value, 2.5);
  EXPECT_EQ(holder.Part.Loads, 1);
}

// A family of stored classes: a root, a class with a list of its own, and one without.
class TStoredBase : public TStoredRoot<TStoredBase>
{
public:
  double A = 0;
  int Loads = 0;  // AfterLoad runs, not stored

private:
  friend class trellisor::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    Field("A", &TStoredBase::A, 1.0);
  }
  // Runs once for a whole load, even when the object is of a class further down the family.
  void AfterLoad() { ++Loads; }
};

class TStoredKind : public TStored<TStoredKind, TStoredBase>
{
public:
  double B = 0;
  double Shown = 0;  // a copy takes what ShownValue answers
  bool Copied = false;

  // While Shown is below 1 it counts as not held, and B answers instead.
  double ShownValue() const { return Shown < 1 ? B : Shown; }

private:
  friend class trellisor::TFieldList;
  template <class V>
  static void Fields(V&& Field)
  {
    Field("B", &TStoredKind::B, 2.0);
    // Copies read the source through ShownValue and write the result unchanged. Save and load use
    // Shown itself, so a stored 0 remains 0.
    Field("Shown", TCopiedThrough{&TStoredKind::Shown, &TStoredKind::ShownValue, std::identity{}}, 0.0);
  }
  void AfterAssign(const TStoredKind&) { Copied = true; }
  // A negative stored B refuses the load.
  void BeforeLoad(const TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
  {
    // Key is the prefix, so the entry's name is added by hand and must match the one in Fields. A
    // missing B reads as 0 and passes.
    if (AStorage.ReadDouble(Section, Key + "B", 0) < 0)
      throw std::invalid_argument("B");
  }
};

// Has no list or hooks of its own. Looking up Fields in this class finds the parent's, which the
// walk must not take for a second list, or B and Shown would be visited twice.
class TStoredLeaf : public TStored<TStoredLeaf, TStoredKind>
{
};

TEST(StoredFields, AStoredClassWalksItsParentsListThenItsOwnOnce)
{
  TStoredLeaf leaf;
  leaf.A = 3;
  leaf.B = 4;
  TDataStorage storage(false, "");
  leaf.SaveToStorage(storage, "S", "P_");
  EXPECT_EQ(Keys(storage), (std::vector<std::string>{"P_A", "P_B", "P_Shown"}));

  TStoredLeaf loaded;
  loaded.LoadFromStorage(storage, "S", "P_");
  EXPECT_EQ(loaded.A, 3);
  EXPECT_EQ(loaded.B, 4);
  EXPECT_EQ(loaded.Loads, 1);
}

TEST(StoredFields, AStoredClassChecksBeforeItsParentLoadsAnything)
{
  TDataStorage storage(false, "");
  storage.WriteDouble("S", "P_A", 9);
  storage.WriteDouble("S", "P_B", -1);
  TStoredLeaf leaf;
  leaf.A = 3;
  EXPECT_THROW(leaf.LoadFromStorage(storage, "S", "P_"), std::invalid_argument);
  // The storage holds 9 for A, so the 3 shows that the check in TStoredKind ran before the root
  // class loaded its field.
  EXPECT_EQ(leaf.A, 3);
  EXPECT_EQ(leaf.Loads, 0);
}

TEST(StoredFields, AStoredClassCopiesItsOwnFieldsOnlyFromItsOwnClass)
{
  TStoredBase base;
  base.A = 5;
  TStoredKind kind;
  kind.B = 6;
  // The source is just a TStoredBase, so A is copied while B keeps its 6 and the AfterAssign of
  // TStoredKind does not run.
  kind.Assign(base);
  EXPECT_EQ(kind.A, 5);
  EXPECT_EQ(kind.B, 6);
  EXPECT_FALSE(kind.Copied);

  TStoredLeaf leaf;
  leaf.A = 7;
  leaf.B = 8;
  const std::unique_ptr<TStoredBase> copy = leaf.CreateCopy();
  // The copy is returned as a pointer to the root class; the cast confirms that the object behind
  // it is of the leaf's class.
  const auto* copied = dynamic_cast<const TStoredLeaf*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->A, 7);
  EXPECT_EQ(copied->B, 8);
  // The shown value (B while none is held) is what the copy takes.
  EXPECT_EQ(copied->Shown, 8);
  EXPECT_TRUE(copied->Copied);
}

}  // namespace

}  // namespace trellisor
