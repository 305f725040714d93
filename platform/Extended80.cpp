#include "platform/Extended80.h"

#include <bit>
#include <cmath>
#include <limits>

namespace trellisor {

namespace {

constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;

// Shifts right by Shift bits, rounding to nearest with ties to even.
std::uint64_t ShiftRightRounded(std::uint64_t Value, int Shift)
{
  if (Shift <= 0)
    return Value;
  if (Shift > 64)
    return 0;
  const std::uint64_t kept = Shift == 64 ? 0 : Value >> Shift;
  const std::uint64_t rest = Shift == 64 ? Value : Value & ((std::uint64_t{1} << Shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (Shift - 1);
  if (rest > half || (rest == half && (kept & 1) != 0))
    return kept + 1;
  return kept;
}

}  // namespace

double ExtendedToDouble(const std::uint8_t* TenBytes)
{
  std::uint64_t mantissa = 0;
  for (int i = 7; i >= 0; --i)
    mantissa = (mantissa << 8) | TenBytes[i];
  const unsigned signExp = static_cast<unsigned>(TenBytes[8]) | (static_cast<unsigned>(TenBytes[9]) << 8);
  const bool negative = (signExp & 0x8000) != 0;
  const int exponent = static_cast<int>(signExp & 0x7FFF);
  const bool integerBit = (mantissa >> 63) != 0;
  const std::uint64_t signBit = negative ? std::uint64_t{1} << 63 : 0;

  if (exponent == 0x7FFF) {
    if (integerBit && (mantissa << 1) == 0)
      return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return std::numeric_limits<double>::quiet_NaN();  // NaN, pseudo-NaN or pseudo-infinity
  }
  if (exponent != 0 && !integerBit)
    return std::numeric_limits<double>::quiet_NaN();  // unnormal
  if (mantissa == 0)
    return std::bit_cast<double>(signBit);

  // Value = mantissa * 2^(e - bias - 63); denormals and pseudo-denormals use e = 1.
  const int e = exponent == 0 ? 1 : exponent;
  const int top = 63 - std::countl_zero(mantissa);  // index of the leading one
  int binaryExp = e - ExtendedBias - 63 + top;      // value = 1.xxx * 2^binaryExp
  if (binaryExp > DoubleBias)
    return std::bit_cast<double>(signBit | 0x7FF0000000000000ull);

  std::uint64_t bits;
  if (binaryExp >= 1 - DoubleBias) {
    std::uint64_t significand = ShiftRightRounded(mantissa, top - 52);  // 53 bits, leading one at bit 52
    if (significand >> 53) {
      significand >>= 1;
      ++binaryExp;
      if (binaryExp > DoubleBias)
        return std::bit_cast<double>(signBit | 0x7FF0000000000000ull);
    }
    bits = (static_cast<std::uint64_t>(binaryExp + DoubleBias) << 52) | (significand & ((std::uint64_t{1} << 52) - 1));
  } else {
    // Double denormal: value = f * 2^-1074. A carry to 2^52 lands in the exponent field as the
    // smallest normal, which is the right encoding.
    const int shift = -(e - ExtendedBias - 63 + 1074);
    bits = ShiftRightRounded(mantissa, shift);
  }
  return std::bit_cast<double>(signBit | bits);
}

void DoubleToExtended(double Value, std::uint8_t* TenBytes)
{
  const auto bits = std::bit_cast<std::uint64_t>(Value);
  const bool negative = (bits >> 63) != 0;
  const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  std::uint64_t mantissa = 0;
  int extExponent = 0;
  if (exponent == 0x7FF) {
    extExponent = 0x7FFF;
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
    if (fraction != 0)
      mantissa |= std::uint64_t{1} << 62;  // quiet NaN
  } else if (exponent != 0) {
    extExponent = exponent - DoubleBias + ExtendedBias;
    mantissa = (std::uint64_t{1} << 63) | (fraction << 11);
  } else if (fraction != 0) {
    // Double denormals are normal numbers in the wider exponent range.
    const int top = 63 - std::countl_zero(fraction);
    extExponent = (top - 1074) + ExtendedBias;
    mantissa = fraction << (63 - top);
  }
  for (int i = 0; i < 8; ++i)
    TenBytes[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  const unsigned signExp = static_cast<unsigned>(extExponent) | (negative ? 0x8000u : 0u);
  TenBytes[8] = static_cast<std::uint8_t>(signExp & 0xFF);
  TenBytes[9] = static_cast<std::uint8_t>(signExp >> 8);
}

}  // namespace trellisor
