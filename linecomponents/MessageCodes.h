#pragma once

namespace trellisor {
// The codes of the calculation messages that the line components of this library raise (TWarnList
// entries; the values shown to the user and stored with a project). Errors, warnings and infos are
// numbered apart, so one number may name one error and another warning. The valve library adds its
// own in valves/ValveMessageCodes.h.

// ---- errors ------------------------------------------------------------------------------------
// A Kv-based valve found no outlet pressure, no Kv, no inlet pressure or no opening degree.
inline constexpr int NoOutletPressureError = 1;
inline constexpr int NoKvError = 2;
inline constexpr int NoInletPressureError = 3;
inline constexpr int NoOpeningDegreeError = 6;
// The Kv found lies below the valve's Kv_min.
inline constexpr int KvBelowMinimumError = 10;
// A pressure drop would give a negative outlet or an inlet more than 1000 bar above the outlet.
inline constexpr int PressureOutOfRangeError = 30;
// The calculation failed on arithmetic it could not carry out (EMathError).
inline constexpr int CalculationFailedError = 51;

// ---- warnings ----------------------------------------------------------------------------------
// Kv-based valves: closed, or unstable, at the pressure difference found (value and limit in Pa).
inline constexpr int ValveClosedWarning = 1;
inline constexpr int ValveUnstableWarning = 2;
// Kv-based valves: choked flow, and choked flow with a fixed pressure drop.
inline constexpr int ChokedWarning = 10;
inline constexpr int FixedDPChokedWarning = 17;
// Single-phase velocity above the speed of sound (value and limit in m/s).
inline constexpr int AboveSpeedOfSoundWarning = 11;
// Homogeneous two-phase velocity of a fitting above MaxVelocity.
inline constexpr int FittingTwoPhaseVelocityWarning = 12;
// A flow above the valve's flow at zero outlet pressure, or above its full opening.
inline constexpr int FlowAboveMaximumWarning = 16;
// Flash gas at the outlet of a liquid line.
inline constexpr int FlashGasInLiquidLineWarning = 20;
// An expansion ends without flash gas.
inline constexpr int NoFlashGasAfterExpansionWarning = 21;
// A two-phase flow leaves single-phase.
inline constexpr int SinglePhaseOutletWarning = 22;
// Capacity above 100 % or below the minimum; 32 and 33 the same with a fixed pressure drop (33 also
// a flow below m_dot_min).
inline constexpr int CapacityAboveMaximumWarning = 23;
inline constexpr int CapacityBelowMinimumWarning = 24;
inline constexpr int FixedDPCapacityAboveMaximumWarning = 32;
inline constexpr int FixedDPCapacityBelowMinimumWarning = 33;
// Less than 5 % flash gas after an expansion from a supercritical or well subcooled inlet (value in
// percent, 5).
inline constexpr int LittleFlashGasWarning = 34;

// ---- infos -------------------------------------------------------------------------------------
// Capacity below MinCapacityPctInfo.
inline constexpr int LowCapacityInfo = 1;

}  // namespace trellisor
