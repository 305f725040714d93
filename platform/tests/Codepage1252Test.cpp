#include "platform/Codepage1252.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(Codepage1252, CharactersAndTheirBytes)
{
  struct Case
  {
    const char* utf8;
    const char* bytes;
  };
  const Case cases[] = {
    {"abc", "abc"},
    {"\xC3\xA9", "\xE9"},      // é
    {"\xE2\x82\xAC", "\x80"},  // €
    {"\xE2\x80\x9E", "\x84"},  // „
    {"\xC5\xB8", "\x9F"},      // Ÿ
    {"\xCB\x9C", "\x98"},      // ˜
    {"\xC2\xA0", "\xA0"},      // no-break space
    {"\xC3\xBF", "\xFF"},      // ÿ
    {"\xC2\xB0"
     "C",
     "\xB0"
     "C"},                 // °C
    {"\xC2\x81", "\x81"},  // undefined byte keeps its control character
    {"\xC2\x9D", "\x9D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes);
    EXPECT_EQ(Win1252ToUtf8(c.bytes), c.utf8);
  }
}

TEST(Codepage1252, EveryByteRoundTrips)
{
  std::string all;
  for (int b = 1; b < 256; ++b)
    all += static_cast<char>(b);
  all += '\0';
  EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(all)), all);
}

TEST(Codepage1252, UnmappableAndMalformedBecomeQuestionMarks)
{
  struct Case
  {
    std::string utf8;
    std::string bytes;
  };
  const Case cases[] = {
    {"\xE2\x84\xA6", "?"},  // Ω (U+2126) is not in Windows-1252
    {"\xCE\xB1"
     "b",
     "?b"},                     // Greek alpha
    {"\xF0\x9F\x98\x80", "?"},  // emoji
    {"\x80"
     "a",
     "?a"},         // stray continuation byte
    {"\xC3", "?"},  // truncated at the end
    {"\xC3"
     "a",
     "?a"},                        // truncated before ASCII
    {"\xE2\x82", "?"},             // truncated three-byte sequence is one "?"
    {"\xC0\xAF", "??"},            // overlong "/"
    {"\xE0\x80\xAF", "???"},       // overlong three-byte form
    {"\xED\xA0\x80", "???"},       // surrogate
    {"\xF4\x90\x80\x80", "????"},  // above U+10FFFF
    {"\xFF\xFE", "??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(Utf8ToWin1252(c.utf8), c.bytes);
    // Appended after a text that is already in place, and converted in place behind one.
    std::string appended = "\xC3\xA9;";
    AppendWin1252(appended, c.utf8);
    EXPECT_EQ(appended, "\xC3\xA9;" + c.bytes);
    std::string inPlace = "\xC3\xA9;" + c.utf8;
    Utf8ToWin1252InPlace(inPlace, 3);
    EXPECT_EQ(inPlace, "\xC3\xA9;" + c.bytes);
  }
}
}  // namespace

}  // namespace trellisor
