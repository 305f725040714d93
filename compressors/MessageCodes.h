#pragma once

namespace trellisor {
// The codes of the calculation messages that the compressor and condensing-unit products raise
// (entries of a product's warning and error lists, with the value and the limit each names). Errors
// and warnings are numbered apart; the errors of this library are negative.

// ---- errors ------------------------------------------------------------------------------------
// Condensing units: no condensing temperature balances the condenser (none found, or one below the
// effective ambient temperature); no value, no value.
inline constexpr int CondenserBalanceError = -50;
// Capacity matching on a product without main steps (wanted capacity W, no value).
inline constexpr int NoMainStepsError = -51;
// Capacity interpolation without a base: equal capacities of the two steps, a largest step without
// capacity or without frequency (wanted capacity W, the failing base).
inline constexpr int CapacityInterpolationError = -52;

// ---- warnings ----------------------------------------------------------------------------------
// Total superheat below LowSuperheatLimit (superheat K, the limit).
inline constexpr int LowSuperheatWarning = 7;

}  // namespace trellisor
