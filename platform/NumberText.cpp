#include "platform/NumberText.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace trellisor {

TFormatSettings& FormatSettings()
{
  static TFormatSettings settings;
  return settings;
}

namespace {

bool IsBlank(char C) { return C == ' ' || C == '\t'; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Optional leading blanks, optional sign, one or more decimal digits, nothing after them.
bool ParseInt64(std::string_view S, std::int64_t& Value)
{
  std::size_t i = 0;
  while (i < S.size() && IsBlank(S[i]))
    ++i;
  bool negative = false;
  if (i < S.size() && (S[i] == '+' || S[i] == '-')) {
    negative = S[i] == '-';
    ++i;
  }
  if (i >= S.size() || !IsDigit(S[i]))
    return false;
  // from_chars takes the "-" itself so that the most negative value parses.
  const char* first = S.data() + i - (negative ? 1 : 0);
  const char* last = S.data() + S.size();
  std::int64_t result = 0;
  const auto [ptr, ec] = std::from_chars(first, last, result, 10);
  if (ec != std::errc() || ptr != last)
    return false;
  Value = result;
  return true;
}

// True when the decimal number 0.Digits x 10^Magnitude exceeds the largest double by less than one
// unit of its last digit: the text is the largest double rounded to that many digits ("no limit"
// is commonly stored as the largest double, and 15 digits of it round up past it).
bool RoundsFromMaxDouble(std::string Digits, long long Magnitude)
{
  static const std::string MaxDigits = [] {
    char buffer[400];
    const auto [end, ec] =
      std::to_chars(buffer, buffer + sizeof buffer, std::numeric_limits<double>::max(), std::chars_format::fixed, 0);
    return std::string(buffer, end);
  }();
  if (Digits.empty() || Magnitude != static_cast<long long>(MaxDigits.size()))
    return false;
  // One unit less in the last digit, then compared digit by digit with the largest double.
  std::size_t i = Digits.size();
  while (Digits[i - 1] == '0')
    Digits[--i] = '9';
  --Digits[i - 1];
  const std::size_t length = std::max(Digits.size(), MaxDigits.size());
  Digits.resize(length, '0');
  return Digits < MaxDigits + std::string(length - MaxDigits.size(), '0');
}

bool ParseFloat(std::string_view S, double& Value, char DecimalSeparator)
{
  std::size_t first = 0;
  std::size_t last = S.size();
  while (first < last && IsBlank(S[first]))
    ++first;
  while (last > first && IsBlank(S[last - 1]))
    --last;
  std::size_t i = first;
  bool negative = false;
  if (i < last && (S[i] == '+' || S[i] == '-')) {
    negative = S[i] == '-';
    ++i;
  }
  // Rebuild the number in from_chars' own syntax: "-", digits, ".", digits, "e", exponent.
  std::string text;
  text.reserve(last - first + 2);
  if (negative)
    text += '-';
  const std::size_t intStart = i;
  while (i < last && IsDigit(S[i]))
    ++i;
  std::string_view intDigits = S.substr(intStart, i - intStart);
  std::string_view fracDigits;
  if (i < last && S[i] == DecimalSeparator) {
    ++i;
    const std::size_t fracStart = i;
    while (i < last && IsDigit(S[i]))
      ++i;
    fracDigits = S.substr(fracStart, i - fracStart);
  }
  if (intDigits.empty() && fracDigits.empty())
    return false;
  text += intDigits.empty() ? std::string_view("0") : intDigits;
  if (!fracDigits.empty()) {
    text += '.';
    text += fracDigits;
  }
  long long exponent = 0;
  if (i < last && (S[i] == 'e' || S[i] == 'E')) {
    ++i;
    text += 'e';
    bool expNegative = false;
    if (i < last && (S[i] == '+' || S[i] == '-')) {
      expNegative = S[i] == '-';
      text += S[i];
      ++i;
    }
    if (i >= last || !IsDigit(S[i]))
      return false;
    while (i < last && IsDigit(S[i])) {
      exponent = std::min(exponent * 10 + (S[i] - '0'), 1000000000LL);
      text += S[i];
      ++i;
    }
    if (expNegative)
      exponent = -exponent;
  }
  if (i != last)
    return false;

  double result = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Tell overflow from underflow by the decimal position of the first significant digit.
    const std::size_t intNonZero = intDigits.find_first_not_of('0');
    long long magnitude;
    if (intNonZero != std::string_view::npos)
      magnitude = static_cast<long long>(intDigits.size() - intNonZero) + exponent;
    else {
      const std::size_t fracNonZero = fracDigits.find_first_not_of('0');
      if (fracNonZero == std::string_view::npos)
        magnitude = std::numeric_limits<long long>::min();  // all zeros: no overflow possible
      else
        magnitude = exponent - static_cast<long long>(fracNonZero);
    }
    if (magnitude > 0) {
      std::string digits(intDigits);
      digits += fracDigits;
      digits.erase(0, digits.find_first_not_of('0'));
      if (!RoundsFromMaxDouble(digits, magnitude))
        return false;
      result = negative ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
    } else
      result = negative ? -0.0 : 0.0;
  } else if (ec != std::errc() || ptr != text.data() + text.size())
    return false;
  Value = result;
  return true;
}

[[noreturn]] void RaiseConvertError(std::string_view S, const char* What)
{
  throw EConvertError("'" + std::string(S) + "' is not a valid " + What + " value");
}

}  // namespace

bool TryStrToInt64(std::string_view S, std::int64_t& Value) { return ParseInt64(S, Value); }

std::int64_t StrToInt64(std::string_view S)
{
  std::int64_t value = 0;
  if (!ParseInt64(S, value))
    RaiseConvertError(S, "integer");
  return value;
}

std::int64_t StrToInt64Def(std::string_view S, std::int64_t Default)
{
  std::int64_t value = 0;
  return ParseInt64(S, value) ? value : Default;
}

bool TryStrToInt(std::string_view S, int& Value)
{
  std::int64_t value = 0;
  if (!ParseInt64(S, value) || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return false;
  Value = static_cast<int>(value);
  return true;
}

int StrToInt(std::string_view S)
{
  int value = 0;
  if (!TryStrToInt(S, value))
    RaiseConvertError(S, "integer");
  return value;
}

int StrToIntDef(std::string_view S, int Default)
{
  int value = 0;
  return TryStrToInt(S, value) ? value : Default;
}

bool TryStrToFloat(std::string_view S, double& Value, const TFormatSettings& Settings)
{
  return ParseFloat(S, Value, Settings.DecimalSeparator);
}

bool TryStrToFloat(std::string_view S, double& Value) { return TryStrToFloat(S, Value, FormatSettings()); }

double StrToFloat(std::string_view S, const TFormatSettings& Settings)
{
  double value = 0;
  if (!ParseFloat(S, value, Settings.DecimalSeparator))
    RaiseConvertError(S, "floating point");
  return value;
}

double StrToFloat(std::string_view S) { return StrToFloat(S, FormatSettings()); }

double StrToFloatDef(std::string_view S, double Default, const TFormatSettings& Settings)
{
  double value = 0;
  return ParseFloat(S, value, Settings.DecimalSeparator) ? value : Default;
}

double StrToFloatDef(std::string_view S, double Default) { return StrToFloatDef(S, Default, FormatSettings()); }

bool TryStrToBool(std::string_view S, bool& Value)
{
  std::int64_t number = 0;
  if (ParseInt64(S, number)) {
    Value = number != 0;
    return true;
  }
  if (SameText(S, "True")) {
    Value = true;
    return true;
  }
  if (SameText(S, "False")) {
    Value = false;
    return true;
  }
  return false;
}

bool StrToBool(std::string_view S)
{
  bool value = false;
  if (!TryStrToBool(S, value))
    RaiseConvertError(S, "boolean");
  return value;
}

bool StrToBoolDef(std::string_view S, bool Default)
{
  bool value = false;
  return TryStrToBool(S, value) ? value : Default;
}

std::string IntToStr(std::int64_t Value)
{
  char buffer[24];
  const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
  return std::string(buffer, ptr);
}

std::string BoolToStr(bool B, bool UseBoolStrs)
{
  if (UseBoolStrs)
    return B ? "True" : "False";
  return B ? "-1" : "0";
}

// ---- float formatting ------------------------------------------------------------------------
namespace {

// A finite value as 0.Digits x 10^Exponent, Digits without trailing zeros (empty for zero).
struct TFloatDecimal
{
  bool Negative = false;
  int Exponent = 0;
  std::string Digits;
};

constexpr int MaxPrecision = 18;

// Rounds to at most Precision significant digits and at most Decimals digits after the point.
TFloatDecimal FloatToDecimal(double Value, int Precision, int Decimals)
{
  TFloatDecimal result;
  if (Value == 0)
    return result;
  // The 18 significant digits an 80-bit float conversion works from, correctly rounded.
  char buffer[40];
  const auto [ptr, ec] =
    std::to_chars(buffer, buffer + sizeof buffer, std::fabs(Value), std::chars_format::scientific, MaxPrecision - 1);
  std::string digits;
  const char* p = buffer;
  for (; p < ptr && *p != 'e'; ++p)
    if (IsDigit(*p))
      digits += *p;
  int exp10 = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), ptr, exp10);
  int exponent = exp10 + 1;

  const long long keep = std::min<long long>(Precision, static_cast<long long>(exponent) + Decimals);
  if (keep < 0)
    return result;
  if (keep < static_cast<long long>(digits.size())) {
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') {
        digits[i - 1] = '0';
        --i;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        if (digits.empty())
          digits = "1";
        ++exponent;
      } else
        ++digits[i - 1];
    }
  }
  while (!digits.empty() && digits.back() == '0')
    digits.pop_back();
  if (digits.empty())
    return result;
  result.Negative = Value < 0;
  result.Exponent = exponent;
  result.Digits = std::move(digits);
  return result;
}

class TFloatWriter
{
public:
  TFloatWriter(const TFloatDecimal& Rec, const TFormatSettings& Settings) : FRec(Rec), FSettings(Settings)
  {
    if (FRec.Negative)
      FText += '-';
  }

  // Digits as "d[.ddd]E[sign]x": PadTo pads the digits with zeros to that count (ffExponent),
  // ForcePlus writes "+" for a positive exponent, MinExpDigits pads the exponent.
  void Exponent(int PadTo, bool ForcePlus, int MinExpDigits)
  {
    const int count = std::max<int>(static_cast<int>(FRec.Digits.size()), std::max(PadTo, 1));
    FText += Digit();
    if (count > 1) {
      FText += FSettings.DecimalSeparator;
      for (int i = 1; i < count; ++i)
        FText += Digit();
    }
    int exp = FRec.Digits.empty() ? 0 : FRec.Exponent - 1;
    FText += 'E';
    if (exp < 0) {
      FText += '-';
      exp = -exp;
    } else if (ForcePlus)
      FText += '+';
    std::string expText = IntToStr(exp);
    if (static_cast<int>(expText.size()) < MinExpDigits)
      expText.insert(0, static_cast<std::size_t>(MinExpDigits) - expText.size(), '0');
    FText += expText;
  }

  // Fixed notation with all significant digits (trailing zeros were dropped already).
  void General()
  {
    int count = FRec.Exponent;
    if (count > 0)
      for (; count > 0; --count)
        FText += Digit();
    else
      FText += '0';
    if (FIndex < FRec.Digits.size()) {
      FText += FSettings.DecimalSeparator;
      for (; count < 0; ++count)
        FText += '0';
      while (FIndex < FRec.Digits.size())
        FText += Digit();
    }
  }

  // Fixed notation with exactly Decimals decimals, optionally grouped by thousands.
  void Fixed(int Decimals, bool Thousands)
  {
    int count = FRec.Exponent;
    if (count > 0) {
      do {
        FText += Digit();
        --count;
        if (Thousands && FSettings.ThousandSeparator != '\0' && count > 0 && count % 3 == 0)
          FText += FSettings.ThousandSeparator;
      } while (count > 0);
    } else
      FText += '0';
    if (Decimals > 0) {
      FText += FSettings.DecimalSeparator;
      for (; count < 0 && Decimals > 0; ++count, --Decimals)
        FText += '0';
      for (; Decimals > 0; --Decimals)
        FText += Digit();
    }
  }

  std::string Result() { return std::move(FText); }

private:
  char Digit() { return FIndex < FRec.Digits.size() ? FRec.Digits[FIndex++] : '0'; }

  const TFloatDecimal& FRec;
  const TFormatSettings& FSettings;
  std::string FText;
  std::size_t FIndex = 0;
};

}  // namespace

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits, const TFormatSettings& Settings)
{
  if (std::isnan(Value))
    return "NAN";
  if (std::isinf(Value))
    return Value < 0 ? "-INF" : "INF";
  Precision = std::clamp(Precision, 1, MaxPrecision);
  switch (Format) {
    case ffGeneral:
    case ffExponent: {
      Digits = std::clamp(Digits, 0, 4);
      const TFloatDecimal rec = FloatToDecimal(Value, Precision, 9999);
      TFloatWriter writer(rec, Settings);
      if (Format == ffExponent)
        writer.Exponent(Precision, true, Digits);
      else if (rec.Exponent > Precision || rec.Exponent < -3)
        writer.Exponent(0, false, Digits);
      else
        writer.General();
      return writer.Result();
    }
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      Digits = std::clamp(Digits, 0, MaxPrecision);
      const TFloatDecimal rec = FloatToDecimal(Value, Precision, Digits);
      TFloatWriter writer(rec, Settings);
      if (rec.Exponent > Precision)
        writer.Exponent(0, false, 0);
      else
        writer.Fixed(Digits, Format != ffFixed);
      return writer.Result();
    }
  }
  return {};
}

std::string FloatToStrF(double Value, TFloatFormat Format, int Precision, int Digits)
{
  return FloatToStrF(Value, Format, Precision, Digits, FormatSettings());
}

std::string FloatToStr(double Value, const TFormatSettings& Settings)
{
  return FloatToStrF(Value, ffGeneral, 15, 0, Settings);
}

std::string FloatToStr(double Value) { return FloatToStr(Value, FormatSettings()); }

}  // namespace trellisor
