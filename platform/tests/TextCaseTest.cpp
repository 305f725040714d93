#include "platform/TextCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

namespace trellisor {

namespace {

TEST(TextCase, CompareTextFoldsAsciiOnly)
{
  struct Case
  {
    const char* a;
    const char* b;
    int sign;
  };
  const Case cases[] = {
    {"abc", "ABC", 0},     {"abc", "abd", -1},          {"ABD", "abc", 1}, {"", "", 0}, {"", "a", -1}, {"ab", "a", 1},
    {"a_", "aa", 1},                                     // "_" sorts after letters folded up
    {"Z", "a", 1},         {"\xC3\xA9", "\xC3\x89", 1},  // é vs É: bytes differ, no folding
    {"R134a", "r134A", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " / " + c.b);
    const int r = CompareText(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign);
    EXPECT_EQ(SameText(c.a, c.b), c.sign == 0);
  }
}

TEST(TextCase, UpperAndLowerCaseLeaveNonAsciiAlone)
{
  EXPECT_EQ(UpperCase("abc xyz 09_\xC3\xA9"), "ABC XYZ 09_\xC3\xA9");
  EXPECT_EQ(LowerCase("ABC XYZ @[\xC3\x89"), "abc xyz @[\xC3\x89");
}

TEST(TextCase, TrimRemovesBlanksAndControlCharacters)
{
  struct Case
  {
    const char* text;
    const char* both;
    const char* left;
    const char* right;
  };
  const Case cases[] = {
    {"  a b  ", "a b", "a b  ", "  a b"},
    {"\t\r\na\x01", "a", "a\x01", "\t\r\na"},
    {"   ", "", "", ""},
    {"", "", "", ""},
    {"x", "x", "x", "x"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Trim(c.text), c.both);
    EXPECT_EQ(TrimmedView(c.text), c.both);
    EXPECT_EQ(TrimLeft(c.text), c.left);
    EXPECT_EQ(TrimRight(c.text), c.right);
  }
}

TEST(TextCase, StartsEndsContains)
{
  EXPECT_TRUE(StartsText("ab", "ABC"));
  EXPECT_FALSE(StartsText("abcd", "ABC"));
  EXPECT_TRUE(StartsText("", "x"));
  EXPECT_TRUE(EndsText("BC", "abc"));
  EXPECT_FALSE(EndsText("ab", "abc"));
  EXPECT_TRUE(ContainsText("Hello World", "O w"));
  EXPECT_FALSE(ContainsText("Hello", "xyz"));
  EXPECT_TRUE(ContainsText("Hello", ""));
  EXPECT_EQ(PosText("LL", "hello hello"), 2u);
  EXPECT_EQ(PosText("LL", "hello hello", 3), 8u);
  EXPECT_EQ(PosText("x", "abc"), std::string::npos);
}

TEST(TextCase, StringReplace)
{
  struct Case
  {
    const char* s;
    const char* from;
    const char* to;
    TReplaceFlags flags;
    const char* result;
  };
  const Case cases[] = {
    {"a-b-c", "-", "+", TReplaceFlags{}, "a+b-c"},
    {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
    {"aXbxc", "x", "", rfReplaceAll, "aXbc"},
    {"aXbxc", "x", "", rfReplaceAll | rfIgnoreCase, "abc"},
    {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},  // replaced text is not rescanned
    {"abc", "", "x", rfReplaceAll, "abc"},
    {"abc", "abc", "", TReplaceFlags{}, ""},
    {"", "a", "b", rfReplaceAll, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.s);
    EXPECT_EQ(StringReplace(c.s, c.from, c.to, c.flags), c.result);
    std::string appended = "x-";
    AppendReplaced(appended, c.s, c.from, c.to, c.flags);
    EXPECT_EQ(appended, std::string("x-") + c.result);  // what was there stays as it was
  }
}

// Messages quote names as they are: a quote inside a name is not doubled or escaped.
TEST(TextCase, QuotedPutsTheTextBetweenDoubleQuotes)
{
  EXPECT_EQ(Quoted("PerformanceDB.db3"), "\"PerformanceDB.db3\"");
  EXPECT_EQ(Quoted(""), "\"\"");
  EXPECT_EQ(Quoted("a \"b\" c"), "\"a \"b\" c\"");
}

TEST(TextCase, ContainersKeyedWithoutCase)
{
  std::map<std::string, int, TCaseInsensitiveLess> ordered{{"Beta", 2}, {"alpha", 1}, {"GAMMA", 3}};
  EXPECT_EQ(ordered.count("ALPHA"), 1u);
  EXPECT_EQ(ordered.begin()->first, "alpha");
  EXPECT_EQ(ordered.find(std::string_view("gamma"))->second, 3);

  std::unordered_map<std::string, int, TCaseInsensitiveHash, TCaseInsensitiveEqual> hashed;
  hashed["Key"] = 1;
  hashed["KEY"] = 2;
  EXPECT_EQ(hashed.size(), 1u);
  EXPECT_EQ(hashed.at("key"), 2);
  EXPECT_EQ(TCaseInsensitiveHash{}("AbC"), TCaseInsensitiveHash{}("aBc"));

  std::vector<std::string> names{"b", "A", "c", "B"};
  std::stable_sort(names.begin(), names.end(), TCaseInsensitiveLess{});
  EXPECT_EQ(names, (std::vector<std::string>{"A", "b", "B", "c"}));
}

TEST(TextCase, AKeyOfTwoTextsHashesOnFromTheFirst)
{
  // FNV-1a goes byte by byte: hashing on from "ab" is hashing "abcd".
  EXPECT_EQ(CaseInsensitiveHash("Cd", CaseInsensitiveHash("aB")), CaseInsensitiveHash("abcd"));
  EXPECT_EQ(CaseInsensitiveHash(""), CaseInsensitiveHashStart);
  // 64-bit FNV-1a of the one byte "A" ((offset basis XOR 0x41) times the FNV prime), which "a" folds to.
  EXPECT_EQ(CaseInsensitiveHash("a"), 0xaf63fc4c860222ecull);
}

TEST(TextCase, BlanksAndControlCharactersAreThoseUpToTheBlank)
{
  for (const char C : {' ', '\t', '\n', '\r', '\0', '\x1f'})
    EXPECT_TRUE(IsBlankOrControl(C)) << static_cast<int>(C);
  for (const char C : {'!', 'a', '~', '\x7f', '\x80', '\xa0'})
    EXPECT_FALSE(IsBlankOrControl(C)) << static_cast<int>(C);
}
}  // namespace

}  // namespace trellisor
