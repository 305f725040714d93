#include "platform/Codepage1252.h"

#include <cstdint>

namespace trellisor {

namespace {

// Code points of the bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1 (byte = code point).
constexpr std::uint16_t High1252[32] = {
  0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
  0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

char CodePointTo1252(std::uint32_t Cp)
{
  if (Cp < 0x80 || (Cp >= 0xA0 && Cp <= 0xFF))
    return static_cast<char>(Cp);
  for (int i = 0; i < 32; ++i)
    if (High1252[i] == Cp)
      return static_cast<char>(0x80 + i);
  return '?';
}

void AppendUtf8(std::string& Out, std::uint32_t Cp)
{
  if (Cp < 0x80)
    Out += static_cast<char>(Cp);
  else if (Cp < 0x800) {
    Out += static_cast<char>(0xC0 | (Cp >> 6));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  } else {
    Out += static_cast<char>(0xE0 | (Cp >> 12));
    Out += static_cast<char>(0x80 | ((Cp >> 6) & 0x3F));
    Out += static_cast<char>(0x80 | (Cp & 0x3F));
  }
}

}  // namespace

std::string Win1252ToUtf8(std::string_view Bytes)
{
  std::string result;
  result.reserve(Bytes.size() + Bytes.size() / 4);
  for (char c : Bytes) {
    const auto b = static_cast<unsigned char>(c);
    AppendUtf8(result, (b >= 0x80 && b < 0xA0) ? High1252[b - 0x80] : b);
  }
  return result;
}

std::string Utf8ToWin1252(std::string_view Utf8)
{
  std::string result(Utf8);
  Utf8ToWin1252InPlace(result);
  return result;
}

void Utf8ToWin1252InPlace(std::string& Text, std::size_t From)
{
  Text.resize(From + Utf8ToWin1252InPlace(Text.data() + From, Text.size() - From));
}

void AppendWin1252(std::string& Out, std::string_view Utf8)
{
  const std::size_t from = Out.size();
  Out.append(Utf8);
  Utf8ToWin1252InPlace(Out, from);
}

std::size_t Utf8ToWin1252InPlace(char* Text, std::size_t Size)
{
  const std::size_t n = Size;
  std::size_t i = 0;
  // Most text is ASCII, which stays as it is.
  while (i < n && static_cast<unsigned char>(Text[i]) < 0x80)
    ++i;
  if (i == n)
    return n;
  // Every character read is written as one byte, so the writing never overtakes the reading.
  std::size_t w = i;
  auto byteAt = [&](std::size_t k) { return static_cast<unsigned char>(Text[k]); };
  while (i < n) {
    const unsigned char b = byteAt(i);
    if (b < 0x80) {
      Text[w++] = static_cast<char>(b);
      ++i;
      continue;
    }
    int length;
    std::uint32_t cp;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0F;
      if (b == 0xE0)
        low = 0xA0;  // overlong
      if (b == 0xED)
        high = 0x9F;  // surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07;
      if (b == 0xF0)
        low = 0x90;  // overlong
      if (b == 0xF4)
        high = 0x8F;  // above U+10FFFF
    } else {
      // Continuation byte without a lead, or a lead byte that cannot start a valid sequence.
      Text[w++] = '?';
      ++i;
      continue;
    }
    // Take the longest valid prefix; a broken sequence becomes one "?" and decoding resumes at
    // the first byte that does not belong to it.
    std::size_t k = i + 1;
    bool valid = true;
    for (int j = 1; j < length; ++j, ++k) {
      const unsigned char lo = j == 1 ? low : 0x80;
      const unsigned char hi = j == 1 ? high : 0xBF;
      if (k >= n || byteAt(k) < lo || byteAt(k) > hi) {
        valid = false;
        break;
      }
      cp = (cp << 6) | (byteAt(k) & 0x3F);
    }
    Text[w++] = valid ? CodePointTo1252(cp) : '?';
    i = k;
  }
  return w;
}

}  // namespace trellisor
