/*
 * Checks the conversions between calendar fields, text and a day count held as a double, where the
 * whole part is the day and the fraction the time. Encoding is checked against known day numbers
 * first, then decoding is checked by feeding those values back, so the later round trip over the
 * whole range rests on fixed points. The accepted range is 0001-01-01 to 9999-12-31, that is
 * -693593 to 2958465. Outside it, encoding throws or returns false, while decoding gives zeros in
 * every field.
 */
#include "platform/DateTime.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trellisor {

namespace {

// 1900 has no leap day although 2000 has one: 1900-01-01 is 2, and 31 + 28 days later 1900-03-01
// is 61, while 2000-03-01 is 36526 + 31 + 29 = 36586.
TEST(DateTime, EncodeDateCountsDaysFrom18991230)
{
  struct Case
  {
    int y, m, d;
    double value;
  };
  const Case cases[] = {
    {1899, 12, 30, 0},    {1899, 12, 31, 1},   {1900, 1, 1, 2},         {1899, 12, 29, -1},
    {1900, 3, 1, 61},     {1970, 1, 1, 25569}, {2000, 1, 1, 36526},     {2000, 3, 1, 36586},
    {2024, 2, 29, 45351}, {1, 1, 1, -693593},  {9999, 12, 31, 2958465}, {1800, 1, 1, -36522},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(EncodeDate(c.y, c.m, c.d), c.value);
    int y = 0, m = 0, d = 0;
    DecodeDate(c.value, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

TEST(DateTime, InvalidDatesAndTimesAreConversionErrors)
{
  struct Case
  {
    int y, m, d;
  };
  const Case dates[] = {{2023, 2, 29}, {1900, 2, 29}, {0, 1, 1},    {10000, 1, 1},
                        {2000, 13, 1}, {2000, 0, 1},  {2000, 1, 0}, {2000, 4, 31}};
  for (const Case& c : dates) {
    // A value no date here gives, to show that a failed call leaves its output untouched.
    TDateTime value = 123;
    EXPECT_FALSE(TryEncodeDate(c.y, c.m, c.d, value));
    EXPECT_EQ(value, 123);
    EXPECT_THROW(EncodeDate(c.y, c.m, c.d), EConvertError);
  }
  EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
  struct TimeCase
  {
    int h, n, s, ms;
  };
  // 24:00:00.000 is accepted as a whole day, so the first time rejected at the upper end is one
  // millisecond later.
  const TimeCase times[] = {{24, 0, 0, 1}, {0, 60, 0, 0}, {0, 0, 60, 0}, {0, 0, 0, 1000}, {-1, 0, 0, 0}};
  for (const TimeCase& c : times)
    EXPECT_THROW(EncodeTime(c.h, c.n, c.s, c.ms), EConvertError);
}

TEST(DateTime, TimeIsTheFractionOfTheDay)
{
  EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
  EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
  EXPECT_EQ(EncodeTime(24, 0, 0, 0), 1.0);
  EXPECT_DOUBLE_EQ(EncodeTime(0, 0, 1, 0), 1.0 / 86400);
  EXPECT_EQ(EncodeDateTime(2000, 1, 1, 12, 0, 0, 0), 36526.5);
  EXPECT_EQ(EncodeDateTime(1899, 12, 29, 6, 0, 0, 0), -1.25);  // before 1899-12-30 the time is subtracted
  int h = 0, n = 0, s = 0, ms = 0;
  DecodeTime(EncodeTime(23, 59, 59, 999), h, n, s, ms);
  EXPECT_EQ(h, 23);
  EXPECT_EQ(n, 59);
  EXPECT_EQ(s, 59);
  EXPECT_EQ(ms, 999);
}

// The day is the value cut towards zero and the time is the size of the fraction, so -1.25 is day
// -1 at 06:00, and -0.5 and 0.5 are the same moment.
TEST(DateTime, DecodingFollowsTheSignRule)
{
  struct Case
  {
    double value;
    int y, m, d, h, n, s, ms;
  };
  const Case cases[] = {
    {-1.25, 1899, 12, 29, 6, 0, 0, 0},
    {-0.5, 1899, 12, 30, 12, 0, 0, 0},
    {0.5, 1899, 12, 30, 12, 0, 0, 0},
    {36526.75, 2000, 1, 1, 18, 0, 0, 0},
    {36526.999999999, 2000, 1, 2, 0, 0, 0, 0},  // to the nearest millisecond
    {-36522.5, 1800, 1, 1, 12, 0, 0, 0},
    {3e6, 0, 0, 0, 0, 0, 0, 0},   // beyond 9999-12-31
    {-7e5, 0, 0, 0, 0, 0, 0, 0},  // before 0001-01-01
    {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, 0, 0, 0, 0},
    {std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Starting from -1 shows that the zeros of an undecodable value were really written.
    int y = -1, m = -1, d = -1, h = -1, n = -1, s = -1, ms = -1;
    DecodeDateTime(c.value, y, m, d, h, n, s, ms);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
    EXPECT_EQ(h, c.h);
    EXPECT_EQ(n, c.n);
    EXPECT_EQ(s, c.s);
    EXPECT_EQ(ms, c.ms);
  }
}

TEST(DateTime, EveryDayRoundTrips)
{
  int previousDay = 0;
  for (int day = -693593; day <= 2958465; day += 1) {
    int y = 0, m = 0, d = 0;
    DecodeDate(day, y, m, d);
    // ASSERT ends the loop at the first bad day instead of reporting up to 3.6 million of them.
    ASSERT_EQ(EncodeDate(y, m, d), day) << y << "-" << m << "-" << d;
    if (day > -693593) {
      // Catches a skipped or repeated day, which the round trip alone would miss if both
      // directions shared the error.
      ASSERT_TRUE(d == previousDay + 1 || d == 1);
    }
    previousDay = d;
  }
}

TEST(DateTime, ShortTextForms)
{
  EXPECT_EQ(DateToStr(36526), "2000-01-01");
  EXPECT_EQ(DateToStr(36526.75), "2000-01-01");
  EXPECT_EQ(DateToStr(-1.25), "1899-12-29");
  EXPECT_EQ(DateToStr(-693593), "0001-01-01");
  EXPECT_EQ(TimeToStr(0.75), "18:00:00");
  EXPECT_EQ(TimeToStr(EncodeTime(9, 5, 7, 999)), "09:05:07");  // milliseconds are not shown, not rounded
  EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 2, 29, 13, 4, 5, 0)), "2024-02-29 13:04:05");
  EXPECT_EQ(DateTimeToStr(36526), "2000-01-01");  // midnight: no time part
  EXPECT_EQ(DateTimeToStr(0), "1899-12-30");
  EXPECT_EQ(DateToStr(std::numeric_limits<double>::quiet_NaN()), "0000-00-00");
}

TEST(DateTime, NowIsTodayAtSomeTime)
{
  // Today is read before now, so now cannot be the smaller; if midnight passes in between, the
  // difference goes just above 1, hence the limit of 2.
  const TDateTime today = Date();
  const TDateTime now = Now();
  EXPECT_EQ(today, std::trunc(today));
  EXPECT_GE(now, today);
  EXPECT_LT(now - today, 2);
  EXPECT_GT(today, EncodeDate(2020, 1, 1));
}
}  // namespace

}  // namespace trellisor
