#include "platform/StringList.h"

#include "platform/FileBytes.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace trellisor {

namespace {

std::vector<std::string> Items(const TStringList& List) { return {List.begin(), List.end()}; }
using V = std::vector<std::string>;

TStringList Make(const V& Strings)
{
  TStringList list;
  for (const auto& s : Strings)
    list.Add(s);
  return list;
}

TEST(StringList, TextSplitsLines)
{
  struct Case
  {
    const char* text;
    V lines;
  };
  const Case cases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a\r\n", {"a"}},
    {"a\n", {"a"}},
    {"a\r\nb", {"a", "b"}},
    {"a\nb\n", {"a", "b"}},
    {"a\rb", {"a", "b"}},
    {"\r\n", {""}},
    {"a\r\n\r\nb", {"a", "", "b"}},
    {"a\n\n", {"a", ""}},
    {" x \t", {" x \t"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list;
    list.Add("old");
    list.SetText(c.text);
    EXPECT_EQ(Items(list), c.lines);
  }
}

TEST(StringList, TextEndsEveryLineWithCrLf)
{
  EXPECT_EQ(Make({}).Text(), "");
  EXPECT_EQ(Make({"a", "", "b"}).Text(), "a\r\n\r\nb\r\n");
  TStringList list;
  list.SetText("x\ny\n");
  EXPECT_EQ(list.Text(), "x\r\ny\r\n");
}

TStringList Delimited(char Delimiter, bool Strict)
{
  TStringList list;
  list.SetDelimiter(Delimiter);
  list.SetStrictDelimiter(Strict);
  return list;
}

TEST(StringList, StrictDelimitedTextReading)
{
  struct Case
  {
    const char* text;
    V items;
  };
  const Case cases[] = {
    {"", {}},
    {"a", {"a"}},
    {"a;", {"a", ""}},
    {";", {"", ""}},
    {";a", {"", "a"}},
    {"a;;b", {"a", "", "b"}},
    {"a b;c", {"a b", "c"}},
    {" a ; b ", {" a ", " b "}},
    {"\"a;b\";c", {"a;b", "c"}},
    {"\"say \"\"hi\"\"\";x", {"say \"hi\"", "x"}},
    {"\"\"", {""}},
    {"\"\";\"\"", {"", ""}},
    {"\"unclosed;rest", {"unclosed;rest"}},
    {"\"ab\"cd;e", {"ab", "cd", "e"}},  // text after a closing quote is a further item
    {"a\"b;c", {"a\"b", "c"}},          // a quote inside an item is plain text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list = Delimited(';', true);
    list.SetDelimitedText(c.text);
    EXPECT_EQ(Items(list), c.items);
    V each;
    ForEachDelimitedItem(c.text, ';', '"', true, [&](std::string_view item) { each.emplace_back(item); });
    EXPECT_EQ(each, c.items);
  }
}

TEST(StringList, NonStrictDelimitedTextAlsoSplitsAtBlanks)
{
  struct Case
  {
    const char* text;
    V items;
  };
  const Case cases[] = {
    {"", {}},
    {"   ", {}},
    {"a b", {"a", "b"}},
    {" a , b ", {"a", "b"}},
    {"a,", {"a", ""}},
    {"a, ", {"a"}},
    {"a,,b", {"a", "", "b"}},
    {"\"a b\",c", {"a b", "c"}},
    {"a\tb\r\nc", {"a", "b", "c"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list = Delimited(',', false);
    list.SetDelimitedText(c.text);
    EXPECT_EQ(Items(list), c.items);
    V each;
    ForEachDelimitedItem(c.text, ',', '"', false, [&](std::string_view item) { each.emplace_back(item); });
    EXPECT_EQ(each, c.items);
  }
}

TEST(StringList, NonStrictDelimitedTextTakesNulForAControlCharacter)
{
  using namespace std::string_literals;
  struct Case
  {
    std::string text;
    V items;
  };
  const Case cases[] = {
    {"\0"s, {}},
    {"a,\0b"s, {"a", "b"}},
    {"a\0b"s, {"a", "b"}},
    {"\"a\0b\""s, {"a\0b"s}},
  };
  for (const Case& c : cases) {
    TStringList list;
    list.SetCommaText(c.text);
    EXPECT_EQ(Items(list), c.items) << c.text.size();
  }
  // Written in quotes, so that it reads back as one item.
  const TStringList withNul = Make({"a\0b"s, "c"});
  EXPECT_EQ(withNul.CommaText(), "\"a\0b\",c"s);
  TStringList back;
  back.SetCommaText(withNul.CommaText());
  EXPECT_EQ(Items(back), Items(withNul));
}

TEST(StringList, DelimitedTextWritingQuotesWhatNeedsIt)
{
  struct Case
  {
    V items;
    bool strict;
    const char* text;
  };
  const Case cases[] = {
    {{}, true, ""},
    {{""}, true, "\"\""},
    {{"", ""}, true, ";"},
    {{"a", "b"}, true, "a;b"},
    {{"a;b", "c"}, true, "\"a;b\";c"},
    {{"say \"hi\""}, true, "\"say \"\"hi\"\"\""},
    {{"a b"}, true, "a b"},
    {{"a b"}, false, "\"a b\""},
    {{"a", "", "b"}, false, "a;;b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TStringList list = Delimited(';', c.strict);
    for (const auto& s : c.items)
      list.Add(s);
    EXPECT_EQ(list.DelimitedText(), c.text);
    // The same rule for a writer without a list, after what its line holds already.
    std::string line = "x;";
    AppendDelimitedText(line, c.items, ';', '"', c.strict);
    EXPECT_EQ(line, std::string("x;") + c.text);
    TStringList back = Delimited(';', c.strict);
    back.SetDelimitedText(list.DelimitedText());
    EXPECT_EQ(Items(back), c.items);  // what is written reads back
  }
}

TEST(StringList, CommaTextUsesCommaQuotesAndBlanks)
{
  TStringList list = Delimited(';', true);
  list.Add("plain");
  list.Add("two words");
  list.Add("a,b");
  list.Add("q\"q");
  EXPECT_EQ(list.CommaText(), "plain,\"two words\",\"a,b\",\"q\"\"q\"");
  TStringList back = Delimited(';', true);
  back.SetCommaText("x y,\"z, w\"");
  EXPECT_EQ(Items(back), (V{"x", "y", "z, w"}));
  EXPECT_EQ(back.Delimiter(), ';');  // own settings kept
  EXPECT_TRUE(back.StrictDelimiter());
}

TEST(StringList, IndexOfIgnoresAsciiCaseUnlessCaseSensitive)
{
  TStringList list = Make({"Alpha", "beta", "GAMMA"});
  EXPECT_EQ(list.IndexOf("ALPHA"), 0);
  EXPECT_EQ(list.IndexOf("gamma"), 2);
  EXPECT_EQ(list.IndexOf("delta"), -1);
  list.SetCaseSensitive(true);
  EXPECT_EQ(list.IndexOf("ALPHA"), -1);
  EXPECT_EQ(list.IndexOf("beta"), 1);
}

TEST(StringList, SortedListKeepsOrderAndHandlesDuplicates)
{
  TStringList list;
  list.SetSorted(true);
  EXPECT_EQ(list.Add("b"), 0);
  EXPECT_EQ(list.Add("D"), 1);
  EXPECT_EQ(list.Add("a"), 0);
  EXPECT_EQ(list.Add("c"), 2);
  EXPECT_EQ(Items(list), (V{"a", "b", "c", "D"}));
  EXPECT_EQ(list.Add("B"), 1);  // dupIgnore: the existing index, nothing added
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.IndexOf("d"), 3);

  list.SetDuplicates(dupError);
  EXPECT_THROW(list.Add("C"), EStringListError);
  EXPECT_EQ(list.Count(), 4);

  list.SetDuplicates(dupAccept);
  list.Add("b");
  EXPECT_EQ(list.Count(), 5);
  int index = -1;
  EXPECT_TRUE(list.Find("B", index));
  EXPECT_EQ(index, 1);  // the first of the equal strings
  EXPECT_FALSE(list.Find("bb", index));
  EXPECT_EQ(index, 3);  // where it would go

  EXPECT_THROW(list.Insert(0, "x"), EStringListError);
  EXPECT_THROW(list.SetStrings(0, "x"), EStringListError);
}

// AddStrings on a sorted list merges many strings at once; the list must end as adding them one by
// one leaves it: equal strings (ASCII case folded unless CaseSensitive; accented letters in UTF-8 and
// Windows-1252 bytes and blanks at the ends kept) ignored or placed as Add places them.
struct TAddStringsCase
{
  TDuplicates Duplicates;
  bool CaseSensitive;
};

const TAddStringsCase AddStringsCases[] = {
  {dupIgnore, false}, {dupAccept, false}, {dupIgnore, true}, {dupAccept, true}};

TEST(StringList, AddStringsToASortedListEndsAsAddingOneByOne)
{
  const V Existing = {"kilo", "Alpha", "ALPHA", "b\xC3\xA9ta", "z"};
  const V Added = {"Kilo", "alpha", "alpha ", " alpha", "B\xC3\x89TA", "b\xC3\xA9TA", "B\xE9ta", "b\xC9ta", "B\xE9TA",
                   "z",    "Z",     "",       "",       "_x",          "10",          "9",       "kilo",    "KILO",
                   "mike", "MIKE",  "mike"};
  for (const TAddStringsCase& Case : AddStringsCases) {
    TStringList OneByOne, AtOnce, Source = Make(Added);
    for (TStringList* List : {&OneByOne, &AtOnce}) {
      List->SetCaseSensitive(Case.CaseSensitive);
      List->SetSorted(true);
      List->SetDuplicates(dupAccept);
      for (const std::string& S : Existing)
        List->Add(S);
      List->SetDuplicates(Case.Duplicates);
    }
    for (const std::string& S : Added)
      OneByOne.Add(S);
    AtOnce.AddStrings(Source);
    EXPECT_EQ(Items(AtOnce), Items(OneByOne)) << Case.Duplicates << Case.CaseSensitive;
  }
}

TEST(StringList, SortingIsAsciiCaseInsensitiveAndStable)
{
  TStringList list = Make({"b", "_x", "B", "a", "A", "10", "9"});
  list.SetSorted(true);
  EXPECT_EQ(Items(list), (V{"10", "9", "a", "A", "b", "B", "_x"}));
  list.SetCaseSensitive(true);
  EXPECT_EQ(Items(list), (V{"10", "9", "A", "B", "_x", "a", "b"}));
}

TEST(StringList, EditingAndIndexErrors)
{
  TStringList list = Make({"a", "c"});
  list.Insert(1, "b");
  list.Insert(3, "d");
  EXPECT_EQ(Items(list), (V{"a", "b", "c", "d"}));
  list.Delete(0);
  list.SetStrings(0, "B");
  list.Exchange(0, 2);
  EXPECT_EQ(Items(list), (V{"d", "c", "B"}));
  EXPECT_EQ(list[1], "c");
  EXPECT_THROW(list.Strings(3), EStringListError);
  EXPECT_THROW(list.Strings(-1), EStringListError);
  EXPECT_THROW(list.Delete(3), EStringListError);
  EXPECT_THROW(list.Insert(5, "x"), EStringListError);
  try {
    list.Strings(7);
  } catch (const EStringListError& e) {
    EXPECT_STREQ(e.what(), "List index out of bounds (7)");
  }
  list.AddStrings(list);
  EXPECT_EQ(list.Count(), 6);
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, NameValueLines)
{
  TStringList list = Make({"Name=Value", "Empty=", "NoSeparator", "Expr=a=b"});
  EXPECT_EQ(list.Names(0), "Name");
  EXPECT_EQ(list.Names(2), "");
  EXPECT_EQ(list.ValueFromIndex(3), "a=b");
  EXPECT_EQ(list.ValueFromIndex(2), "");
  EXPECT_EQ(list.Values("NAME"), "Value");
  EXPECT_EQ(list.Values("Missing"), "");
  EXPECT_EQ(list.Values("NoSeparator"), "");
  EXPECT_EQ(list.IndexOfName("expr"), 3);

  list.SetValues("name", "New");
  EXPECT_EQ(list[0], "name=New");
  list.SetValues("Added", "1");
  EXPECT_EQ(list[4], "Added=1");
  list.SetValues("Expr", "");
  EXPECT_EQ(list.IndexOfName("Expr"), -1);
  EXPECT_EQ(list.Count(), 4);
}

// A derived list sees everything added through the bulk operations.
class TPrefixList : public TStringList
{
public:
  int Add(const std::string& S) override { return TStringList::Add("> " + S); }
};

TEST(StringList, TextAndDelimitedTextAddThroughTheVirtualAdd)
{
  TPrefixList list;
  list.SetText("a\r\nb");
  EXPECT_EQ(list[1], "> b");
  list.SetDelimitedText("x,y");
  EXPECT_EQ(list[0], "> x");
  TStringList& base = list;
  base.Add("z");
  EXPECT_EQ(list[2], "> z");
  list.SetValues("k", "v");
  EXPECT_EQ(list[3], "> k=v");
  // Copies take the lines as they are.
  list.AddStrings(Make({"copied"}));
  EXPECT_EQ(list[4], "copied");
  list.Assign(Make({"only"}));
  EXPECT_EQ(Items(list), (V{"only"}));
}

TEST(StringList, AssignKeepsTheTargetsSettings)
{
  TStringList sorted;
  sorted.SetSorted(true);
  sorted.Add("old");
  sorted.Assign(Make({"b", "a", "B"}));
  EXPECT_EQ(Items(sorted), (V{"a", "b"}));  // sorted, duplicate ignored
  TStringList copy;
  copy = sorted;
  EXPECT_TRUE(copy.Sorted());
  sorted.Assign(sorted);
  EXPECT_EQ(sorted.Count(), 2);
}

TEST(StringList, FilesAreWindows1252WithCrLf)
{
  TTempFolder temp;
  const std::filesystem::path path = temp.File("list.txt");
  TStringList list = Make({"caf\xC3\xA9", "\xE2\x82\xAC 5", "\xCE\xB1"});
  list.SaveToFile(path.string());
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "caf\xE9\r\n\x80 5\r\n?\r\n");

  TStringList back;
  back.LoadFromFile(path.string());
  EXPECT_EQ(Items(back), (V{"caf\xC3\xA9", "\xE2\x82\xAC 5", "?"}));

  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "\xEF\xBB\xBF"
           "caf\xC3\xA9\n";
  }
  back.LoadFromFile(path.string());
  EXPECT_EQ(Items(back), (V{"caf\xC3\xA9"}));
  std::filesystem::remove(path);
  EXPECT_THROW(back.LoadFromFile(path.string()), EFOpenError);
}
}  // namespace

}  // namespace trellisor
