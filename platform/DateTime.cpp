#include "platform/DateTime.h"

#include "platform/NumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>

namespace trellisor {

namespace {

constexpr std::int64_t MSecsPerDayInt = 86400000;
// Day numbers (0 = 1899-12-30) of 0001-01-01 and 9999-12-31.
constexpr std::int64_t MinDay = -693593;
constexpr std::int64_t MaxDay = 2958465;
// Days from 0001-01-01 (day 1) to 1899-12-30.
constexpr std::int64_t DateDelta = 693594;

constexpr int MonthDays[2][12] = {{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31},
                                  {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};

// Day number and milliseconds of the day, by the sign rule of the header; false when out of range.
bool SplitDateTime(TDateTime Value, std::int64_t& Day, std::int64_t& MSec)
{
  if (!std::isfinite(Value) || Value < MinDay - 1 || Value > MaxDay + 1)
    return false;
  // Round half to even: stored values were rounded so, and a value read back lands on the same millisecond.
  const auto total = static_cast<std::int64_t>(std::nearbyint(Value * static_cast<double>(MSecsPerDayInt)));
  Day = total / MSecsPerDayInt;  // truncates towards zero
  MSec = (total < 0 ? -total : total) % MSecsPerDayInt;
  return Day >= MinDay && Day <= MaxDay;
}

std::string TwoDigits(int Value)
{
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", Value);
  return buffer;
}

}  // namespace

bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInAMonth(int Year, int Month)
{
  if (Month < 1 || Month > 12)
    return 0;
  return MonthDays[IsLeapYear(Year) ? 1 : 0][Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date)
{
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInAMonth(Year, Month))
    return false;
  const int* days = MonthDays[IsLeapYear(Year) ? 1 : 0];
  std::int64_t dayOfYear = Day;
  for (int m = 0; m < Month - 1; ++m)
    dayOfYear += days[m];
  const std::int64_t y = Year - 1;
  Date = static_cast<double>(y * 365 + y / 4 - y / 100 + y / 400 + dayOfYear - DateDelta);
  return true;
}

TDateTime EncodeDate(int Year, int Month, int Day)
{
  TDateTime date = 0;
  if (!TryEncodeDate(Year, Month, Day, date))
    throw EConvertError("Invalid argument to date encode");
  return date;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time)
{
  const bool inDay = Hour >= 0 && Hour < 24 && Min >= 0 && Min < 60 && Sec >= 0 && Sec < 60 && MSec >= 0 && MSec < 1000;
  const bool endOfDay = Hour == 24 && Min == 0 && Sec == 0 && MSec == 0;
  if (!inDay && !endOfDay)
    return false;
  const std::int64_t ms = ((static_cast<std::int64_t>(Hour) * 60 + Min) * 60 + Sec) * 1000 + MSec;
  Time = static_cast<double>(ms) / static_cast<double>(MSecsPerDayInt);
  return true;
}

TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec)
{
  TDateTime time = 0;
  if (!TryEncodeTime(Hour, Min, Sec, MSec, time))
    throw EConvertError("Invalid argument to time encode");
  return time;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
  const TDateTime date = EncodeDate(Year, Month, Day);
  const TDateTime time = EncodeTime(Hour, Min, Sec, MSec);
  return date >= 0 ? date + time : date - time;
}

void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day)
{
  std::int64_t day = 0, ms = 0;
  if (!SplitDateTime(Date, day, ms)) {
    Year = Month = Day = 0;
    return;
  }
  // Civil date from a day count (days since 0000-03-01 based eras of 400 years).
  const std::int64_t z = day + DateDelta + 305;  // days since 0000-03-01
  const std::int64_t era = z / 146097;           // z >= 306 for supported dates
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  Day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  Month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  Year = static_cast<int>(yoe + era * 400 + (Month <= 2 ? 1 : 0));
}

void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec)
{
  std::int64_t day = 0, ms = 0;
  if (!SplitDateTime(Time, day, ms)) {
    Hour = Min = Sec = MSec = 0;
    return;
  }
  MSec = static_cast<int>(ms % 1000);
  Sec = static_cast<int>(ms / 1000 % 60);
  Min = static_cast<int>(ms / 60000 % 60);
  Hour = static_cast<int>(ms / 3600000);
}

void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec)
{
  DecodeDate(Value, Year, Month, Day);
  DecodeTime(Value, Hour, Min, Sec, MSec);
}

TDateTime Now()
{
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  std::tm local{};
  ::localtime_r(&ts.tv_sec, &local);
  return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                        local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ts.tv_nsec / 1000000));
}

TDateTime Date() { return std::trunc(Now()); }

std::string DateToStr(TDateTime Date)
{
  int year = 0, month = 0, day = 0;
  DecodeDate(Date, year, month, day);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

std::string TimeToStr(TDateTime Time)
{
  int hour = 0, min = 0, sec = 0, ms = 0;
  DecodeTime(Time, hour, min, sec, ms);
  return TwoDigits(hour) + ":" + TwoDigits(min) + ":" + TwoDigits(sec);
}

std::string DateTimeToStr(TDateTime Value)
{
  int hour = 0, min = 0, sec = 0, ms = 0;
  DecodeTime(Value, hour, min, sec, ms);
  if (hour == 0 && min == 0 && sec == 0 && ms == 0)
    return DateToStr(Value);
  return DateToStr(Value) + " " + TimeToStr(Value);
}

}  // namespace trellisor
