/*
 * Checks the conversion between doubles and ten-byte extended numbers: a 64-bit significand whose
 * top bit is the integer part, then a word with the sign and a 15-bit exponent biased by 16383.
 * Decoding is checked first on bytes built by hand, so that the encoder's round trip later relies
 * on a decoder already tested by itself. Decoding may round, overflow or underflow; encoding never
 * has to, because each double fits the wider format.
 */
#include "platform/Extended80.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

namespace trellisor {

namespace {

using Bytes = std::array<std::uint8_t, 10>;

// Bytes from the significand and the sign/exponent word, little-endian.
Bytes Ext(std::uint64_t Mantissa, std::uint16_t SignExp)
{
  // Ext(0xC000000000000000, 0x3FFE) puts 0xC0 in byte 7, 0xFE in byte 8 and 0x3F in byte 9: 1.5 *
  // 2^-1 = 0.75.
  Bytes b{};
  for (int i = 0; i < 8; ++i)
    b[i] = static_cast<std::uint8_t>(Mantissa >> (8 * i));
  b[8] = static_cast<std::uint8_t>(SignExp);
  b[9] = static_cast<std::uint8_t>(SignExp >> 8);
  return b;
}

TEST(Extended80, DecodesByHandEncodedValues)
{
  constexpr double Inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* what;
    Bytes bytes;
    double value;
  };
  // A normal double keeps 53 of the 64 significand bits, so the low 11 are rounded, ties going to
  // even. Above 1.0 one step is 0x800: 0x400 is half a step and falls back to 1.0, 0x401 rounds
  // up, and 0xC00 is one and a half steps and goes to two. With all bits set at exponent 1023 the
  // carry reaches 2^1024, which is infinity.
  const Case cases[] = {
    {"1.0", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}, 1.0},
    {"-2.5", {0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}, -2.5},
    {"0.75", Ext(0xC000000000000000, 0x3FFE), 0.75},
    {"zero", Ext(0, 0), 0.0},
    {"+inf", {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}, Inf},
    {"-inf", Ext(0x8000000000000000, 0xFFFF), -Inf},
    {"2^1024 overflows", Ext(0x8000000000000000, 16383 + 1024), Inf},
    {"largest extended", Ext(0xFFFFFFFFFFFFFFFF, 0x7FFE), Inf},
    {"carry past the largest double", Ext(0xFFFFFFFFFFFFFFFF, 16383 + 1023), Inf},
    {"largest double", Ext(0xFFFFFFFFFFFFF800, 16383 + 1023), std::numeric_limits<double>::max()},
    {"smallest normal double", Ext(0x8000000000000000, 16383 - 1022), std::numeric_limits<double>::min()},
    {"smallest denormal double", Ext(0x8000000000000000, 16383 - 1074), std::numeric_limits<double>::denorm_min()},
    {"half of it ties to zero", Ext(0x8000000000000000, 16383 - 1075), 0.0},
    {"1.5 times half rounds up", Ext(0xC000000000000000, 16383 - 1075), std::numeric_limits<double>::denorm_min()},
    {"3 denormal steps", Ext(0xC000000000000000, 16383 - 1073), 3 * std::numeric_limits<double>::denorm_min()},
    {"extended denormal underflows", Ext(1, 0), 0.0},
    {"pseudo-denormal", Ext(0x8000000000000000, 0), 0.0},
    {"1 + 2^-53 ties to even", Ext(0x8000000000000400, 0x3FFF), 1.0},
    {"1 + 2^-53 + 2^-63 rounds up", Ext(0x8000000000000401, 0x3FFF), 1.0 + std::ldexp(1.0, -52)},
    {"1 + 3 * 2^-53 ties to even upwards", Ext(0x8000000000000C00, 0x3FFF), 1.0 + std::ldexp(1.0, -51)},
    {"1/3", Ext(0xAAAAAAAAAAAAAAAB, 0x3FFD), 1.0 / 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double v = ExtendedToDouble(c.bytes.data());
    EXPECT_EQ(v, c.value);
    // -0.0 equals 0.0 under EXPECT_EQ, so the sign needs its own check.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value));
  }
  EXPECT_TRUE(std::signbit(ExtendedToDouble(Ext(0, 0x8000).data())));  // -0
}

TEST(Extended80, NaNsAndInvalidEncodingsGiveNaN)
{
  // With the exponent at 0x7FFF only the significand 0x8000000000000000 means infinity. A clear
  // integer bit under any nonzero exponent is an invalid encoding and must not be read as a
  // number.
  const Bytes cases[] = {
    Ext(0xC000000000000000, 0x7FFF),  // quiet NaN
    Ext(0x8000000000000001, 0x7FFF),  // signalling NaN
    Ext(0xC000000000000000, 0xFFFF),  // negative quiet NaN
    Ext(0, 0x7FFF),                   // pseudo-infinity
    Ext(0x4000000000000000, 0x7FFF),  // pseudo-NaN
    Ext(0x4000000000000000, 0x3FFF),  // unnormal
  };
  for (const Bytes& b : cases)
    EXPECT_TRUE(std::isnan(ExtendedToDouble(b.data())));
}

TEST(Extended80, EncodesDoublesExactly)
{
  Bytes b{};
  DoubleToExtended(1.0, b.data());
  // The extra parentheses keep the commas of the braces from splitting the macro's arguments.
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}));
  DoubleToExtended(-2.5, b.data());
  EXPECT_EQ(b, (Bytes{0, 0, 0, 0, 0, 0, 0, 0xA0, 0x00, 0xC0}));
  DoubleToExtended(std::numeric_limits<double>::denorm_min(), b.data());
  // A denormal double becomes a normal extended number: the integer bit is set and the exponent
  // goes down to -1074, which the wider range has room for.
  EXPECT_EQ(b, Ext(0x8000000000000000, 16383 - 1074));

  // -1e-308, 1e-310 and 5e-324 lie below the smallest normal double, about 2.2e-308, so they take
  // the denormal path both ways.
  const double values[] = {0.0,
                           -0.0,
                           1.0,
                           -2.5,
                           M_PI,
                           1e308,
                           -1e-308,
                           1e-310,
                           5e-324,
                           std::numeric_limits<double>::max(),
                           std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    DoubleToExtended(v, b.data());
    const double back = ExtendedToDouble(b.data());
    EXPECT_EQ(back, v);
    EXPECT_EQ(std::signbit(back), std::signbit(v));
  }
  DoubleToExtended(std::numeric_limits<double>::quiet_NaN(), b.data());
  // NaN is unequal even to itself, so it cannot join the values compared above.
  EXPECT_TRUE(std::isnan(ExtendedToDouble(b.data())));
}
}  // namespace

}  // namespace trellisor
