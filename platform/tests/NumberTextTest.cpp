#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace trellisor {

namespace {
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(NumberText, StrToIntIsStrictDecimal)
{
  struct Case
  {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {
    {"0100", true, 100},
    {"12abc", false, 0},
    {"", false, 0},
    {"+5", true, 5},
    {"-0", true, 0},
    {"-17", true, -17},
    {" 5", true, 5},
    {"\t5", true, 5},
    {"5 ", false, 0},
    {"1e5", false, 0},
    {"1.0", false, 0},
    {"$10", false, 0},
    {"0x10", false, 0},
    {"- 5", false, 0},
    {"+-5", false, 0},
    {"-", false, 0},
    {" ", false, 0},
    {"2147483647", true, 2147483647},
    {"2147483648", false, 0},
    {"-2147483648", true, -2147483647 - 1},
    {"-2147483649", false, 0},
    {"000000000000000000000042", true, 42},
    {"99999999999999999999", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int value = -99;
    EXPECT_EQ(TryStrToInt(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(StrToInt(c.text), c.value);
    } else {
      EXPECT_EQ(value, -99);  // untouched on failure
      EXPECT_THROW(StrToInt(c.text), EConvertError);
      EXPECT_EQ(StrToIntDef(c.text, 7), 7);
    }
  }
}

TEST(NumberText, ConversionErrorNamesTheText)
{
  try {
    StrToInt("12abc");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12abc' is not a valid integer value");
  }
  try {
    StrToFloat("x");
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x' is not a valid floating point value");
  }
}

TEST(NumberText, StrToInt64CoversTheFullRange)
{
  EXPECT_EQ(StrToInt64("9223372036854775807"), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(StrToInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_THROW(StrToInt64("9223372036854775808"), EConvertError);
  EXPECT_EQ(StrToInt64("0100"), 100);
  EXPECT_EQ(StrToInt64Def("12abc", -1), -1);
  std::int64_t v = 0;
  EXPECT_TRUE(TryStrToInt64(" 3000000000", v));
  EXPECT_EQ(v, 3000000000LL);
}

TEST(NumberText, StrToFloatIsStrictDecimal)
{
  struct Case
  {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
    {"1.5", true, 1.5},
    {" 1.5 ", true, 1.5},
    {"\t1.5\t", true, 1.5},
    {"+5", true, 5},
    {"-0", true, 0},
    {"1e5", true, 1e5},
    {"1E+05", true, 1e5},
    {"2.5e-3", true, 0.0025},
    {".5", true, 0.5},
    {"5.", true, 5},
    {"-.25", true, -0.25},
    {"0100", true, 100},
    {"12abc", false, 0},
    {"", false, 0},
    {" ", false, 0},
    {"1,5", false, 0},
    {"1e", false, 0},
    {"e5", false, 0},
    {"-", false, 0},
    {".", false, 0},
    {"1e400", false, 0},
    {"-1e400", false, 0},
    {"NAN", false, 0},
    {"inf", false, 0},
    {"INF", false, 0},
    {"0x10", false, 0},
    {"1 5", false, 0},
    {"++5", false, 0},
    {"1.5.", false, 0},
    {"1e5.0", false, 0},
    {"1e-400", true, 0},
    {"-1e-400", true, 0},
    {"0.1000000000000000000000000000001", true, 0.1},
    {"1.7976931348623157e308", true, 1.7976931348623157e308},
    {"4.9e-324", true, 4.9e-324},
    {"0.0000000000000000000000000000000000000000001e-300", true, 0},
    {"100000000000000000000000000000000000000000000000e300", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -99;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.ok);
    if (c.ok) {
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(StrToFloat(c.text), c.value);
    } else {
      EXPECT_EQ(value, -99);
      EXPECT_THROW(StrToFloat(c.text), EConvertError);
      EXPECT_EQ(StrToFloatDef(c.text, 7.5), 7.5);
    }
  }
  EXPECT_TRUE(std::signbit(StrToFloat("-0")));
}

TEST(NumberText, TextRoundedUpFromTheLargestDoubleReadsAsIt)
{
  constexpr double Max = std::numeric_limits<double>::max();  // 1.7976931348623157081e308
  struct Case
  {
    const char* text;
    bool ok;
    double value;
  };
  const Case cases[] = {
    {"1.79769313486232E308", true, Max},
    {"-1.79769313486232E308", true, -Max},
    {" 1.79769313486232e+308 ", true, Max},
    {"179769313486232E294", true, Max},
    {"1.797693134862316E308", true, Max},
    {"1.8E308", true, Max},
    {"2E308", true, Max},
    // More than one unit of the last digit above it.
    {"1.79769313486233E308", false, 0},
    {"1.7976931348623159E308", false, 0},
    {"1.797693134862320000E308", false, 0},
    {"3E308", false, 0},
    {"1E309", false, 0},
    {"-1E309", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    double value = -99;
    EXPECT_EQ(TryStrToFloat(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : -99);
  }
  EXPECT_EQ(StrToFloat(FloatToStr(Max)), Max);
  EXPECT_EQ(StrToFloat(FloatToStr(-Max)), -Max);
}

TEST(NumberText, StrToFloatTakesTheSettingsSeparator)
{
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  EXPECT_EQ(StrToFloat("1,5", comma), 1.5);
  EXPECT_THROW(StrToFloat("1.5", comma), EConvertError);
  EXPECT_THROW(StrToFloat("1.000,5", comma), EConvertError);  // no thousands separators
  EXPECT_EQ(StrToFloatDef("x", 2, comma), 2);
}

TEST(NumberText, ProcessSettingsDefaultToPointAndComma)
{
  EXPECT_EQ(FormatSettings().DecimalSeparator, '.');
  EXPECT_EQ(FormatSettings().ListSeparator, ',');
  EXPECT_EQ(StrToFloat("2.25"), 2.25);
}

TEST(NumberText, IntAndBoolToText)
{
  EXPECT_EQ(IntToStr(0), "0");
  EXPECT_EQ(IntToStr(-42), "-42");
  EXPECT_EQ(IntToStr(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(BoolToStr(true), "-1");
  EXPECT_EQ(BoolToStr(false), "0");
  EXPECT_EQ(BoolToStr(true, true), "True");
  EXPECT_EQ(BoolToStr(false, true), "False");
}

TEST(NumberText, StrToBool)
{
  struct Case
  {
    const char* text;
    bool ok;
    bool value;
  };
  const Case cases[] = {{"0", true, false},     {"1", true, true},     {"-1", true, true}, {"true", true, true},
                        {"FALSE", true, false}, {"yes", false, false}, {"", false, false}, {"1.0", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool value = false;
    EXPECT_EQ(TryStrToBool(c.text, value), c.ok);
    if (c.ok)
      EXPECT_EQ(StrToBool(c.text), c.value);
    else
      EXPECT_THROW(StrToBool(c.text), EConvertError);
  }
  EXPECT_TRUE(StrToBoolDef("maybe", true));
}

TEST(NumberText, FloatToStrGeneralForm)
{
  struct Case
  {
    double value;
    const char* text;
  };
  const Case cases[] = {
    {0, "0"},
    {-0.0, "0"},
    {1, "1"},
    {0.1, "0.1"},
    {0.3, "0.3"},
    {-2.5, "-2.5"},
    {100, "100"},
    {123.456, "123.456"},
    {1.0 / 3, "0.333333333333333"},
    {2.0 / 3, "0.666666666666667"},
    {1e14, "100000000000000"},
    {1e15, "1E15"},
    {1e20, "1E20"},
    {123456789012345678.0, "1.23456789012346E17"},
    {999999999999999.9, "1E15"},  // 15 nines and a 9 round up past the fixed range
    {0.0001, "0.0001"},
    {0.000123456, "0.000123456"},
    {0.00001, "1E-5"},
    {1.5e-7, "1.5E-7"},
    {-1.5e-7, "-1.5E-7"},
    {1e-300, "1E-300"},
    {1.7976931348623157e308, "1.79769313486232E308"},
    {4.9e-324, "4.94065645841247E-324"},
    {NaN, "NAN"},
    {Inf, "INF"},
    {-Inf, "-INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStr(c.value), c.text);
  }
}

TEST(NumberText, FloatToStrFFormats)
{
  struct Case
  {
    double value;
    TFloatFormat format;
    int precision, digits;
    const char* text;
  };
  const Case cases[] = {
    {1.5, ffExponent, 3, 2, "1.50E+00"},
    {0, ffExponent, 3, 2, "0.00E+00"},
    {0.00123, ffExponent, 4, 3, "1.230E-003"},
    {123.456, ffExponent, 15, 0, "1.23456000000000E+2"},
    {-1234.5, ffExponent, 2, 0, "-1.2E+3"},
    {9.99, ffExponent, 2, 2, "1.0E+01"},
    {1234.5, ffNumber, 15, 2, "1,234.50"},
    {1234567.891, ffNumber, 15, 2, "1,234,567.89"},
    {-1234567.891, ffNumber, 15, 0, "-1,234,568"},
    {123456, ffNumber, 15, 0, "123,456"},
    {123, ffNumber, 15, 0, "123"},
    {1234.5, ffCurrency, 15, 2, "1,234.50"},
    {1, ffFixed, 15, 2, "1.00"},
    {-2, ffFixed, 15, 2, "-2.00"},
    {0, ffFixed, 15, 2, "0.00"},
    {0.05, ffFixed, 15, 2, "0.05"},
    {0.001, ffFixed, 15, 2, "0.00"},
    {-0.001, ffFixed, 15, 2, "0.00"},
    {0.005, ffFixed, 15, 2, "0.01"},
    {0.5, ffFixed, 15, 0, "1"},  // halves round away from zero
    {2.5, ffFixed, 15, 0, "3"},
    {-2.5, ffFixed, 15, 0, "-3"},
    {0.125, ffFixed, 15, 2, "0.13"},
    {-0.125, ffFixed, 15, 2, "-0.13"},
    {1.3, ffFixed, 10, 3, "1.300"},
    {1234.5678, ffFixed, 5, 2, "1234.60"},  // 5 significant digits, padded to 2 decimals
    {99.996, ffFixed, 15, 2, "100.00"},
    {1e20, ffFixed, 15, 2, "1E20"},  // integer part longer than the precision
    {1234.5, ffGeneral, 3, 0, "1.23E3"},
    {1e5, ffGeneral, 3, 2, "1E05"},
    {1e5, ffGeneral, 6, 0, "100000"},
    {0.1, ffGeneral, 18, 0, "0.100000000000000006"},
    {1.5, ffGeneral, 0, 0, "2"},                      // precision below 1 counts as 1
    {0.1, ffGeneral, 25, 0, "0.100000000000000006"},  // above 18 counts as 18
    {1e20, ffGeneral, 15, 9, "1E0020"},               // at most 4 exponent digits asked for
    {1.5, ffExponent, 1, 0, "2E+0"},
    {1.0 / 3, ffFixed, 15, 25, "0.333333333333333000"},  // at most 18 decimals
    {1e15, ffNumber, 15, 2, "1E15"},
    {1e15, ffNumber, 18, 2, "1,000,000,000,000,000.00"},
    {-5e-5, ffGeneral, 15, 0, "-5E-5"},
    {NaN, ffFixed, 15, 2, "NAN"},
    {-Inf, ffNumber, 15, 2, "-INF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FloatToStrF(c.value, c.format, c.precision, c.digits), c.text);
  }
}

TEST(NumberText, FormattingHonoursTheSettings)
{
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  EXPECT_EQ(FloatToStr(2.5, comma), "2,5");
  EXPECT_EQ(FloatToStr(1.5e-7, comma), "1,5E-7");
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2, comma), "1.234,50");
  EXPECT_EQ(FloatToStrF(1.5, ffExponent, 3, 2, comma), "1,50E+00");
  TFormatSettings noGroups;
  noGroups.ThousandSeparator = '\0';
  EXPECT_EQ(FloatToStrF(1234567, ffNumber, 15, 1, noGroups), "1234567.0");
}

TEST(NumberText, GeneralFormRoundTripsFifteenDigits)
{
  const double values[] = {0.1, 2.0 / 3, 1e-3, 273.15, 101325, 6.02214076e23, -1.602176634e-19, 12345.6789};
  for (double v : values) {
    const double back = StrToFloat(FloatToStr(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 1e-14) << FloatToStr(v);
  }
}
TEST(NumberText, EighteenDigitsRoundTripEveryDouble)
{
  // 18 significant digits identify every double, so the general form with precision 18 must
  // read back exactly, in both separator settings, across the whole range.
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  std::uint64_t state = 88172645463325252ull;  // xorshift: a fixed sequence of bit patterns
  int checked = 0;
  while (checked < 20000) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    double v;
    std::memcpy(&v, &state, sizeof v);
    if (!std::isfinite(v))
      continue;
    ++checked;
    const std::string text = FloatToStrF(v, ffGeneral, 18, 0);
    ASSERT_EQ(StrToFloat(text), v) << text;
    ASSERT_EQ(StrToFloat(FloatToStrF(v, ffGeneral, 18, 0, comma), comma), v);
    ASSERT_EQ(StrToFloat(FloatToStrF(v, ffExponent, 18, 0)), v);
  }
}
}  // namespace

}  // namespace trellisor
