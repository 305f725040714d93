#pragma once
// Date-time values as Frigonta's files and databases store them: days since 1899-12-30 00:00 as a
// double, the fraction being the time of day. 1899-12-30 is 0, 1900-01-01 is 2, 2000-01-01 is 36526.
//
// Before 1899-12-30 the integer part still counts days (towards the past) but the fraction is
// the time of day in the positive sense: -1.25 is 1899-12-29 06:00. So -0.5 and 0.5 both mean
// 1899-12-30 12:00. Supported dates run from 0001-01-01 (-693593) to 9999-12-31 (2958465);
// decoding is done to the nearest millisecond.

#include <stdexcept>
#include <string>

namespace trellisor {

using TDateTime = double;

inline constexpr double HoursPerDay = 24;
inline constexpr double MinsPerDay = 24 * 60;
inline constexpr double SecsPerDay = 24 * 60 * 60;
inline constexpr double MSecsPerDay = 24.0 * 60 * 60 * 1000;

// EncodeDate / EncodeTime raise EConvertError ("Invalid argument to date encode",
// "Invalid argument to time encode") for a value out of range: year 1..9999, a month's days,
// hour 0..23 (24:00:00.000 is accepted as the end of the day), minute and second 0..59,
// millisecond 0..999.
TDateTime EncodeDate(int Year, int Month, int Day);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& Date);
TDateTime EncodeTime(int Hour, int Min, int Sec, int MSec);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& Time);
// Date plus time of day; before 1899-12-30 the time is subtracted, as the sign rule above needs.
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);

// A value outside the supported range, NaN or infinite decodes to all zeros.
void DecodeDate(TDateTime Date, int& Year, int& Month, int& Day);
void DecodeTime(TDateTime Time, int& Hour, int& Min, int& Sec, int& MSec);
void DecodeDateTime(TDateTime Value, int& Year, int& Month, int& Day, int& Hour, int& Min, int& Sec, int& MSec);

bool IsLeapYear(int Year);
int DaysInAMonth(int Year, int Month);

// The local date and time of the machine; Date is its day (time 00:00).
TDateTime Now();
TDateTime Date();

// The program's short text forms, fixed and locale-free:
// DateToStr "yyyy-mm-dd", TimeToStr "hh:nn:ss" (24-hour), DateTimeToStr "yyyy-mm-dd hh:nn:ss", where
// DateTimeToStr leaves the time out when it is exactly 00:00:00.000, as the texts in Frigonta's files do.
std::string DateToStr(TDateTime Date);
std::string TimeToStr(TDateTime Time);
std::string DateTimeToStr(TDateTime Value);

}  // namespace trellisor
