// Number text from outside (INI values, catalogue fields, vector and matrix text): integers,
// floats with either decimal separator and Booleans. A number read back from its own text form
// reads as the same number, and the general form is stable after one round.

#include "FuzzSupport.h"

#include "platform/NumberText.h"

#include <cmath>
#include <limits>
#include <string>

using namespace trellisor;

namespace {

void CheckFloat(std::string_view Text, const TFormatSettings& Settings)
{
  double value = 0;
  if (!TryStrToFloat(Text, value, Settings))
    return;
  FUZZ_CHECK(std::isfinite(value));
  // 18 significant digits give the double back exactly; 15 digits give a text that stays.
  FUZZ_CHECK(StrToFloat(FloatToStrF(value, ffExponent, 18, 0, Settings), Settings) == value);
  const std::string general = FloatToStr(value, Settings);
  double again = 0;
  FUZZ_CHECK(TryStrToFloat(general, again, Settings));
  FUZZ_CHECK(FloatToStr(again, Settings) == general);
  for (const TFloatFormat format : {ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency})
    for (const int precision : {1, 7, 15, 18})
      FUZZ_CHECK(!FloatToStrF(value, format, precision, 2, Settings).empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const std::string_view text = FuzzText(Data, Size);

  std::int64_t big = 0;
  if (TryStrToInt64(text, big))
    FUZZ_CHECK(StrToInt64(IntToStr(big)) == big);
  int small = 0;
  const bool isInt = TryStrToInt(text, small);
  FUZZ_CHECK(isInt == (TryStrToInt64(text, big) && big >= std::numeric_limits<int>::min() &&
                       big <= std::numeric_limits<int>::max()));
  if (isInt)
    FUZZ_CHECK(StrToInt(IntToStr(small)) == small);
  bool flag = false;
  (void)TryStrToBool(text, flag);

  CheckFloat(text, TFormatSettings{});
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  comma.ThousandSeparator = '.';
  CheckFloat(text, comma);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  constexpr double Max = std::numeric_limits<double>::max();
  const std::pair<const char*, double> floats[] = {
    {"zero", 0.0},
    {"tenth", 0.1},
    {"small", 1e-5},
    {"large", 1e20},
    {"negative", -2.5},
    {"denormal", 5e-324},
    {"no-value", -1e301},
    // The largest double: its 15-digit text once read back as an overflow.
    {"fault-largest-double", Max},
    {"fault-largest-double-negative", -Max}};
  for (const auto& [name, value] : floats)
    WriteFuzzFile(Folder + name, FloatToStr(value));
  WriteFuzzFile(Folder + "exponent-format", FloatToStrF(1.5, ffExponent, 3, 2));
  WriteFuzzFile(Folder + "number-format", FloatToStrF(1234567.891, ffNumber, 15, 2));
  WriteFuzzFile(Folder + "int64-min", IntToStr(std::numeric_limits<std::int64_t>::min()));
  WriteFuzzFile(Folder + "bool", BoolToStr(true, true));
}
