/*
 * Checks how pipe connections are read from text, written back, stored and matched with their
 * neighbours. A side is written as code:schedule:size, a connection as one or two sides in
 * brackets, and a list joins connections with ";". A connection keeps the text it was given beside
 * its parsed sides, and the two can differ, so many tests look at both. Later tests search lists
 * for a partner that fits before or after a given connection, and the last ones cover lists of
 * permitted codes and connection families. Each test builds its own objects.
 */
#include "foundation/components/ComponentConnection.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cctype>

#include <climits>

namespace trellisor {

namespace {

struct TSide
{
  int Code;
  std::string Schedule;
  int NS;
};

// The expectations are non-fatal, so one call reports all the fields that differ. AWhere names the
// input, because the reported line lies inside this helper.
void ExpectSide(const TConnectionData& ASide, const TSide& AExpected, const std::string& AWhere)
{
  EXPECT_EQ(ASide.Code(), AExpected.Code) << AWhere;
  EXPECT_EQ(ASide.Schedule(), AExpected.Schedule) << AWhere;
  EXPECT_EQ(ASide.NS(), AExpected.NS) << AWhere;
}

TEST(ConnectionData, TextReadsCodeScheduleAndSize)
{
  TConnectionData side;
  side.SetConnectionString("2001:40:25");
  ExpectSide(side, {2001, "40", 25}, "full");
  EXPECT_EQ(side.ConnectionString(), "2001:40:25");
  EXPECT_TRUE(side.Valid());

  side.SetConnectionString("3001:");  // no second ":": schedule and size stay
  ExpectSide(side, {3001, "40", 25}, "code only");
  // Without a ":" nothing is read and nothing is thrown; the side keeps its earlier values.
  side.SetConnectionString("no colon");
  ExpectSide(side, {3001, "40", 25}, "no colon");
  // With both separators present, schedule and size are replaced even when empty or unreadable. A
  // bad size becomes -1 and makes the side invalid, whereas a bad code, as in "x::25" below,
  // throws.
  side.SetConnectionString("2001::x");
  ExpectSide(side, {2001, "", -1}, "size not a number");
  EXPECT_FALSE(side.Valid());
  EXPECT_THROW(side.SetConnectionString("x::25"), EConvertError);
}

// Brackets, quotes, ";" and ":" structure the connection text, so a schedule holding one of them
// couldn't be read back. The setter throws and leaves the side unchanged; loading from storage
// puts an empty schedule in its place instead.
TEST(ConnectionData, ASchedulePartOfTheTextSyntaxIsRefused)
{
  for (const char* schedule : {"a(b", "a)b", "a\"b", "a;b", "a:b", "(", "\""}) {
    TConnectionData side;
    side.SetConnectionString("3001:40:22");
    EXPECT_FALSE(TConnectionData::ValidSchedule(schedule)) << schedule;
    EXPECT_THROW(side.SetSchedule(schedule), EConvertError) << schedule;
    ExpectSide(side, {3001, "40", 22}, schedule);

    TDataStorage storage(false, "test");
    storage.WriteString("S", "Schedule_in", schedule);
    side.LoadFromStorage(storage, "S", "", "in");
    EXPECT_EQ(side.Schedule(), "") << schedule;
  }
  for (const char* schedule : {"", "40", "Sch 80S", "10/20"})
    EXPECT_TRUE(TConnectionData::ValidSchedule(schedule)) << schedule;

  // Texts whose parts would give such a schedule: written back, they would read as another connection.
  for (const char* text :
       {"(2001::25;2001:a(b:32)", "(2001::25;2001:a\"b:32)", "(2001::25;2001:a;b:32)", "2001::2)5;2001:a)b:32"}) {
    // The object needs a name: TComponentConnection(text); would declare a new variable called
    // text instead of parsing the string.
    EXPECT_THROW(TComponentConnection connection(text), EConvertError) << text;
  }
  TComponentConnectionList list;
  // Unlike the constructor, the list doesn't pass the error on to its caller.
  list.SetConnectionCode("(3001::22);(2001:a\"b:32)");
  EXPECT_EQ(list.ConnectionCode(), "(3001::22);(2001:a\"b:32)");  // kept as the failed text
}

TEST(ConnectionData, EqualToIgnoresScheduleCaseAndReference)
{
  TConnectionData a, b;
  a.SetConnectionString("2002:Sch40:50");
  b.SetConnectionString("2002:sch40:50");
  TConnectionData other;
  b.SetReference(nullptr);
  // The cast just supplies a non-null address that differs from b's null. No TFrigontaComponent
  // lives there, so it must not be dereferenced.
  a.SetReference(reinterpret_cast<TFrigontaComponent*>(&other));
  EXPECT_TRUE(a.EqualTo(b));
  b.SetNS(51);
  EXPECT_FALSE(a.EqualTo(b));
}

// Text is what the connection is built from and should keep as its stored text; ReadBack is what
// it composes from its parsed sides.
struct TConnectionTextCase
{
  const char* Text;
  TSide Inlet;
  TSide Outlet;
  const char* ReadBack;
};

class ComponentConnectionText : public ::testing::TestWithParam<TConnectionTextCase>
{
};

TEST_P(ComponentConnectionText, ParsesAndReadsBack)
{
  const TConnectionTextCase& c = GetParam();
  const TComponentConnection connection(c.Text);
  ExpectSide(connection.Inlet(), c.Inlet, c.Text);
  ExpectSide(connection.Outlet(), c.Outlet, c.Text);
  // The composed text is normalised: missing brackets are added, and two equal sides shrink to
  // one, so "(3001::22;3001::22)" reads back as "(3001::22)". The stored text stays as given.
  EXPECT_EQ(connection.ConnectionCodeStr(), c.ReadBack);
  EXPECT_EQ(connection.StoredConnectionCodeStr(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(
  Cases, ComponentConnectionText,
  ::testing::Values(TConnectionTextCase{"(2001::25)", {2001, "", 25}, {2001, "", 25}, "(2001::25)"},
                    TConnectionTextCase{"2001::25", {2001, "", 25}, {2001, "", 25}, "(2001::25)"},
                    TConnectionTextCase{
                      "(2001:40:25;2001:40:32)", {2001, "40", 25}, {2001, "40", 32}, "(2001:40:25;2001:40:32)"},
                    TConnectionTextCase{"(3001::22;3001::22)", {3001, "", 22}, {3001, "", 22}, "(3001::22)"}),
  [](const ::testing::TestParamInfo<TConnectionTextCase>& Info) {
    // Test names must be unique and may not contain brackets or colons. The digits alone would
    // clash, since the first two cases both give 200125, so the index goes in front.
    std::string Name = "Case" + std::to_string(Info.index) + "_";
    for (const char* C = Info.param.Text; *C; ++C)
      if (std::isdigit(static_cast<unsigned char>(*C)))
        Name += *C;
    return Name;
  });

TEST(ComponentConnection, ExchangeInOutSwapsAndWritesBothSides)
{
  TComponentConnection connection("(2001::25;3001::22)");
  connection.ExchangeInOut();
  ExpectSide(connection.Inlet(), {3001, "", 22}, "inlet");
  ExpectSide(connection.Outlet(), {2001, "", 25}, "outlet");
  EXPECT_EQ(connection.StoredConnectionCodeStr(), "(3001::22;2001::25)");

  // Exchanging rewrites the stored text with both sides spelled out, even if they are equal; the
  // short form isn't used here.
  TComponentConnection equal("(2001::25)");
  equal.ExchangeInOut();
  EXPECT_EQ(equal.StoredConnectionCodeStr(), "(2001::25;2001::25)");
}

TEST(ComponentConnection, Comparisons)
{
  const TComponentConnection a("(2001::25;3001::22)");
  const TComponentConnection b("(2001::25;3001::22)");
  const TComponentConnection c("(3001::22;2001:80:25)");
  EXPECT_TRUE(a.EqualConnection(b));
  EXPECT_FALSE(a.EqualConnection(c));
  EXPECT_TRUE(c.EqualConnectionInOut(a));  // c's inlet is a's outlet
  EXPECT_TRUE(a.EqualConnectionInOut(c));  // schedules are not compared here
  EXPECT_FALSE(a.EqualInOut());
  EXPECT_TRUE(TComponentConnection("(2001::25)").EqualInOut());
  EXPECT_TRUE(a.Valid());
  // A readable code isn't enough: a size of 0 makes the connection invalid.
  EXPECT_FALSE(TComponentConnection("(2001::0)").Valid());
}

TEST(ComponentConnection, StorageKeepsTheStoredTextUnparsed)
{
  TDataStorage storage(false, "test");
  const TComponentConnection source("(2001:40:25;3001::22)");
  source.SaveToStorage(storage, "S", "C_");
  EXPECT_EQ(storage.ReadInteger("S", "C_Code_in", 0), 2001);
  EXPECT_EQ(storage.ReadInteger("S", "C_NS_out", 0), 22);
  EXPECT_EQ(storage.ReadString("S", "C_Schedule_in", ""), "40");

  // Replacing only the text entry shows that loading takes the sides from their own keys and the
  // text as it stands. The two no longer agree after this, and no error is raised.
  storage.WriteString("S", "C_ConnectionCodeStr", "(not parsed)");
  TComponentConnection loaded("");
  loaded.LoadFromStorage(storage, "S", "C_");
  EXPECT_TRUE(loaded.EqualConnection(source));
  EXPECT_EQ(loaded.StoredConnectionCodeStr(), "(not parsed)");
}

TEST(ComponentConnectionList, ParsesTheCatalogueText)
{
  // The second text has blanks around brackets, separators and numbers. They are dropped, and the
  // list's text comes back in the compact form for both inputs.
  for (const char* text : {"(2001::25;2001::32);(3001::22)", " ( 2001 : : 25 ; 2001::32 ) ; (3001::22 ) "}) {
    TComponentConnectionList list;
    list.SetConnectionCode(text);
    // Fatal on purpose, because the lines below access items 0 and 1.
    ASSERT_EQ(list.Count(), 2) << text;
    ExpectSide(list.Items(0).Inlet(), {2001, "", 25}, text);
    ExpectSide(list.Items(0).Outlet(), {2001, "", 32}, text);
    ExpectSide(list.Items(1).Inlet(), {3001, "", 22}, text);
    ExpectSide(list.Items(1).Outlet(), {3001, "", 22}, text);
    EXPECT_EQ(list.ConnectionCode(), "(2001::25;2001::32);(3001::22)");
  }
  TComponentConnectionList empty;
  empty.SetConnectionCode("");
  EXPECT_EQ(empty.Count(), 0);
  EXPECT_EQ(empty.ConnectionCode(), "");
}

TEST(ComponentConnectionList, AFailedTextIsKeptAsItWas)
{
  TComponentConnectionList list;
  // Reading stops at the bad second entry: the first item stays, the good third one is never
  // added, and the whole text is kept. Count() can therefore be smaller than the number of entries
  // in ConnectionCode().
  list.SetConnectionCode("(2001::25);(x::25);(3001::22)");
  EXPECT_EQ(list.ConnectionCode(), "(2001::25);(x::25);(3001::22)");
  ASSERT_EQ(list.Count(), 1);
  ExpectSide(list.Items(0).Inlet(), {2001, "", 25}, "before the failure");

  list.SetConnectionCode("(x::25)");
  EXPECT_EQ(list.ConnectionCode(), "(x::25)");
  EXPECT_EQ(list.Count(), 0);
  // A text that parses clears the failed one, so ConnectionCode() matches the items again.
  list.SetConnectionCode("(3001::22)");
  EXPECT_EQ(list.ConnectionCode(), "(3001::22)");
}

TEST(ComponentConnectionList, Lookups)
{
  TComponentConnectionList list;
  list.SetConnectionCode("(2001:sch40:25;3001::22);(3001::22)");
  EXPECT_EQ(list.IndexOfInletCode(3001), 1);
  // Both items have outlet code 3001; the first match is returned.
  EXPECT_EQ(list.IndexOfOutletCode(3001), 0);
  EXPECT_EQ(list.IndexOfInletCode(2002), -1);
  EXPECT_EQ(list.IndexOfConnectionStr("(2001:SCH40:25;3001::22)"), 0);
  EXPECT_EQ(list.IndexOfConnectionStr("(3001::22)"), 1);
  EXPECT_EQ(list.IndexOfConnection(TComponentConnection("(3001::22)")), 1);
  EXPECT_FALSE(list.HasConnection(TComponentConnection("(3001::28)")));
}

// The tests call ConnectAfter and ConnectBefore on the temporary returned here. It is gone after
// that statement, so only the result and idx may be used later.
TComponentConnectionList Candidates(const char* AText)
{
  TComponentConnectionList list;
  list.SetConnectionCode(AText);
  return list;
}

// The outlet of the given connection has to meet the inlet of a candidate. ccYes needs a fitting
// code and the same size; ccNo with an index points to the nearest size among fitting codes, and
// ccNo with -1 means no code fits. An empty list gives ccMaybe. Starting idx at 99 proves that -1
// is really written.
TEST(ComponentConnectionList, ConnectAfterFindsAnExactOrTheNearestFit)
{
  const TComponentConnection before("(2001::50;2003::50)");
  int idx = 99;
  EXPECT_EQ(TComponentConnectionList().ConnectAfter(before, idx), ccMaybe);
  EXPECT_EQ(idx, -1);

  EXPECT_EQ(Candidates("(2002::40);(2002::65)").ConnectAfter(before, idx), ccNo);
  EXPECT_EQ(idx, 0);  // distance 10 against 15
  // The search goes on past near fits: sizes 65 and 40 come first, but the exact 50 at index 2
  // wins.
  EXPECT_EQ(Candidates("(2002::65);(2002::40);(2002::50)").ConnectAfter(before, idx), ccYes);
  EXPECT_EQ(idx, 2);
  EXPECT_EQ(Candidates("(2002::45);(2002::55)").ConnectAfter(before, idx), ccNo);
  EXPECT_EQ(idx, 0);  // equal distances: the first wins
  EXPECT_EQ(Candidates("(3001::50);(2502::50)").ConnectAfter(before, idx), ccNo);
  EXPECT_EQ(idx, -1);  // no code fits

  const TComponentConnection stainless("(2503::50)");
  // Both candidates have size 50, so the code decides: after 2503 the 2502 fits and the 2002
  // doesn't.
  EXPECT_EQ(Candidates("(2002::50);(2502::50)").ConnectAfter(stainless, idx), ccYes);
  EXPECT_EQ(idx, 1);
}

TEST(ComponentConnectionList, ConnectBeforeNeedsTheSameCode)
{
  const TComponentConnection after("(2003::50;2001::50)");
  int idx = 99;
  // Here a candidate's outlet has to meet the inlet 2003::50. Outlet 2002::50 is refused despite
  // the equal size, although ConnectAfter accepts 2002 after 2003.
  EXPECT_EQ(Candidates("(2001::50;2002::50)").ConnectBefore(after, idx), ccNo);
  EXPECT_EQ(idx, -1);
  EXPECT_EQ(Candidates("(2001::50;2002::50);(2001::50;2003::32)").ConnectBefore(after, idx), ccNo);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(Candidates("(2003::40);(2003::50)").ConnectBefore(after, idx), ccYes);
  EXPECT_EQ(idx, 1);
}

TEST(ComponentConnectionList, SizeDistancesBeyondTheIntegerRangeStillOrder)
{
  // |INT_MAX - INT_MIN| does not fit a 32-bit integer.
  TComponentConnection before("(2001::0)");
  before.Outlet().SetNS(INT_MIN);
  TComponentConnectionList list;
  list.SetConnectionCode("(2001::0);(2001::0)");
  list.Items(0).Inlet().SetNS(INT_MAX);
  list.Items(1).Inlet().SetNS(0);
  int idx = 99;
  // The distances are 4294967295 for item 0 and 2147483648 for item 1, so item 1 is nearer.
  // Wrapped to 32 bits the first would become -1, and its magnitude of 1 would wrongly win.
  EXPECT_EQ(list.ConnectAfter(before, idx), ccNo);
  EXPECT_EQ(idx, 1);
}

TEST(ComponentConnectionList, AssignCopiesEvenAnUnparsedStoredText)
{
  TDataStorage storage(false, "test");
  storage.WriteInteger("S", "Code_in", 2001);
  storage.WriteInteger("S", "NS_in", 25);
  storage.WriteString("S", "ConnectionCodeStr", "(x::y)");
  TComponentConnectionList source;
  source.SetConnectionCode("(3001::22)");
  // Gives the item readable sides but a stored text that can't be parsed. A copy made by parsing
  // that text again would fail, so Assign has to carry over sides and text separately.
  source.Items(0).LoadFromStorage(storage, "S", "");

  TComponentConnectionList copy;
  copy.Assign(source);
  ASSERT_EQ(copy.Count(), 1);
  EXPECT_EQ(copy.Items(0).StoredConnectionCodeStr(), "(x::y)");
  EXPECT_EQ(copy.Items(0).Inlet().Code(), 2001);
  EXPECT_NE(&copy.Items(0), &source.Items(0));
}

TEST(ComponentConnectionList, AssignInOutCopiesOnlyTheReferences)
{
  TComponentConnectionList source, target;
  source.SetConnectionCode("(2001::25);(3001::22)");
  target.SetConnectionCode("(3001::28)");
  // The addresses of these two ints serve as distinct tags for the references and must not be
  // dereferenced as components.
  int marker1 = 0, marker2 = 0;
  source.Items(0).Inlet().SetReference(reinterpret_cast<TFrigontaComponent*>(&marker1));
  source.Items(0).Outlet().SetReference(reinterpret_cast<TFrigontaComponent*>(&marker2));
  target.AssignInOut(source);
  EXPECT_EQ(target.Items(0).Inlet().Reference(), reinterpret_cast<TFrigontaComponent*>(&marker1));
  EXPECT_EQ(target.Items(0).Outlet().Reference(), reinterpret_cast<TFrigontaComponent*>(&marker2));
  EXPECT_EQ(target.Items(0).Inlet().NS(), 28);
}

TEST(ConnectionCodeList, DelimitedTextSkipsNonNumbers)
{
  TConnectionCodeList codes;
  codes.SetDelimitedText("2001; 2002 ;x;;3001");
  EXPECT_EQ(codes.DelimitedText(), "2001;2002;3001");
  EXPECT_TRUE(codes.ValidConnectionCode(2002));
  EXPECT_TRUE(codes.ValidConnectionCode(static_cast<std::uint16_t>(3001)));
  EXPECT_FALSE(codes.ValidConnectionCode(3002));
  TConnectionCodeList test;
  // One shared code is enough: 9 is unknown, but 3001 is in both lists.
  test.SetDelimitedText("9;3001");
  EXPECT_TRUE(codes.OneOfConnectionsAreValid(test));
  test.SetDelimitedText("9");
  EXPECT_FALSE(codes.OneOfConnectionsAreValid(test));
}

TEST(ConnectionFamilyList, AddAssignCompareAndSort)
{
  TConnectionFamilyList list;
  // AddToList takes sort order and codes in either order: this call passes 2 before the codes, the
  // next passes 1 after them. Items are appended in call order, not sorted by id.
  list.AddToList(7, "Weld", 2, "2001;2002");
  list.AddToList(3, "Solder", "3001", 1);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(1).FamilyName(), "Solder");
  EXPECT_EQ(list.Items(1).SortOrder(), 1);
  EXPECT_EQ(list.Items(0).ConnectionCodesStr(), "2001;2002");
  EXPECT_FALSE(list.Items(0).HasMembers());

  EXPECT_TRUE(list.ValidConnectionCode(3001));
  EXPECT_FALSE(list.ValidConnectionCode(static_cast<std::uint16_t>(2500)));
  // A family list without entries restricts nothing, so it accepts this code.
  EXPECT_TRUE(TConnectionFamilyList().ValidConnectionCode(12345));

  TConnectionFamilyList copy;
  copy.Assign(list);
  EXPECT_TRUE(copy.EqualTo(list));
  copy.Items(0).SetFamilyName("WELD");
  copy.Items(0).SetVisible(true);
  copy.Items(0).SetConnectionCodesStr("2501;2502");
  EXPECT_TRUE(copy.EqualTo(list));  // name case, flags and the codes themselves are not compared
  // Going from two codes to one does break the equality, although different codes in the same
  // number didn't.
  copy.Items(0).SetConnectionCodesStr("2501");
  EXPECT_FALSE(copy.EqualTo(list));

  list.SortFamilyID();
  EXPECT_EQ(list.Items(0).FamilyID(), 3);
  list.SortSortOrder();
  EXPECT_EQ(list.Items(0).SortOrder(), 1);
  // Family 1 has the highest sort order, 5, so it ends up last, where a sort by id would put it
  // first.
  list.AddToList(1, "Flare", 5, "");
  list.SortSortOrder();
  EXPECT_EQ(list.Items(2).FamilyID(), 1);
}

}  // namespace

}  // namespace trellisor
