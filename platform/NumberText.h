#pragma once
// Number <-> text conversion with the rules the stored files and their texts were written with,
// independent of the C locale and std::locale: the only settings are the explicit TFormatSettings.
//
// Parsing is strict: the whole text must be a decimal number ("0100" is 100, never octal; "12abc",
// "", "0x10", "$10", "1,5" with a "." separator, "NAN" and "INF" are errors). As in the stored texts,
// integers may have leading blanks (not trailing ones) and floats may have blanks on both sides;
// a blank here is a space or a tab. A leading "+" or "-" is allowed. Floats take an optional
// exponent ("1e5", "2.5E-3") and may omit the digits on one side of the separator (".5", "5.").
// A float too large for a double is an error, except a text that exceeds the largest double by less
// than one unit of its last digit, which reads as the largest double (so that the largest double,
// written with 15 digits as "1.79769313486232E308", reads back); one too small becomes zero.
//
// Formatting follows the float-to-text rules of the files' writer, so that a value written here
// reads back as the same text: the value is first taken to 18 significant digits (what a conversion
// of an 80-bit float yields) and then rounded half away from zero to the requested precision or
// decimals.

#include "platform/Error.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trellisor {

struct TFormatSettings
{
  char DecimalSeparator = '.';
  // '\0' writes no thousands separators in ffNumber and ffCurrency.
  char ThousandSeparator = ',';
  char ListSeparator = ',';
};

// The process-wide settings that "the number format of the process's locale settings" means: "."
// as decimal and "," as list separator unless the program changes them. Not synchronised: change
// them only at start-up.
TFormatSettings& FormatSettings();

// The conversion error: "'12abc' is not a valid integer value",
// "'12abc' is not a valid floating point value".
class EConvertError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// ---- text to number ---------------------------------------------------------------------------
// Integer is 32 bits wide, as in the stored files: values outside its range are errors.
int StrToInt(std::string_view S);
bool TryStrToInt(std::string_view S, int& Value);
int StrToIntDef(std::string_view S, int Default);

std::int64_t StrToInt64(std::string_view S);
bool TryStrToInt64(std::string_view S, std::int64_t& Value);
std::int64_t StrToInt64Def(std::string_view S, std::int64_t Default);

double StrToFloat(std::string_view S);
double StrToFloat(std::string_view S, const TFormatSettings& Settings);
bool TryStrToFloat(std::string_view S, double& Value);
bool TryStrToFloat(std::string_view S, double& Value, const TFormatSettings& Settings);
double StrToFloatDef(std::string_view S, double Default);
double StrToFloatDef(std::string_view S, double Default, const TFormatSettings& Settings);

// "0" is false; any other integer (by StrToInt64's rules) is true; "True" and "False" in any
// letter case are accepted as well. Anything else is an error
// ("'x' is not a valid boolean value").
bool StrToBool(std::string_view S);
bool TryStrToBool(std::string_view S, bool& Value);
bool StrToBoolDef(std::string_view S, bool Default);

// ---- number to text ---------------------------------------------------------------------------
std::string IntToStr(std::int64_t Value);

// UseBoolStrs false: "-1" / "0" (the ordinal spelling stored texts hold); true: "True" / "False".
std::string BoolToStr(bool B, bool UseBoolStrs = false);

enum TFloatFormat
{
  ffGeneral,
  ffExponent,
  ffFixed,
  ffNumber,
  ffCurrency
};

// Precision is the number of significant digits (1..18, clamped), Digits:
// - ffGeneral: shortest form with at most Precision significant digits, trailing zeros dropped,
//   no separator when there is no fraction. Fixed notation unless the decimal exponent (the
//   position of the first digit, 1 for 1..9.99) is above Precision or below -3; then scientific
//   "d.dddE[-]x" with at least Digits (0..4) exponent digits and no "+" ("1E20", "1E-5").
// - ffExponent: "d.ddd...E+xx" with exactly Precision digits (trailing zeros kept) and an exponent
//   of at least Digits (0..4) digits that always carries its sign ("1.50E+00").
// - ffFixed: "ddd.dd" with exactly Digits (0..18) decimals, rounded to at most Precision significant
//   digits and padded with zeros. When the integer part needs more than Precision digits the
//   ffGeneral scientific form is used instead.
// - ffNumber: as ffFixed with ThousandSeparator between groups of three integer digits.
// - ffCurrency: as ffNumber; the program keeps no currency symbol, so none is written.
// NaN gives "NAN", infinities "INF" and "-INF". A value that rounds to zero has no minus sign.
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits);
std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings);

// FloatToStrF(Value, ffGeneral, 15, 0): "0.1", "1E20", "1.23456789012346E17", "-2.5".
std::string FloatToStr(double Value);
std::string FloatToStr(double Value, const TFormatSettings& Settings);

}  // namespace trellisor
