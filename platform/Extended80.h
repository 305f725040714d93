#pragma once
// Frigonta's stored files may hold 80-bit x87 extended floats (10 bytes, little-endian: a
// 64-bit significand with an explicit integer bit, then 15 exponent bits and the sign bit). They
// are decoded here bit by bit, without relying on long double being that format.

#include <cstdint>

namespace trellisor {

// The nearest double (ties to even): zero and infinity keep their sign, values beyond the double
// range become infinity, values below it become denormals or zero. Denormals and pseudo-denormals
// (exponent 0 with the integer bit set) decode by their value. NaNs, and the encodings the x87
// refuses as operands (pseudo-NaN, pseudo-infinity, unnormals: a non-zero exponent without the
// integer bit), give a quiet NaN.
double ExtendedToDouble(const std::uint8_t* TenBytes);

// The exact extended encoding of Value (every double is an extended value); for tests and fixtures.
void DoubleToExtended(double Value, std::uint8_t* TenBytes);

}  // namespace trellisor
