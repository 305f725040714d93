#pragma once
// The codes of the calculation messages that only the valves of this library raise; the codes every
// line component shares are in linecomponents/MessageCodes.h. Errors and warnings are numbered apart.

#include "linecomponents/MessageCodes.h"

namespace trellisor {

// ---- errors ------------------------------------------------------------------------------------
// Control valves and regulators: no opening found (the opening becomes 0).
inline constexpr int NoOpeningError = 4;
// An orifice valve's replacement search of the orifice flow found no solution.
inline constexpr int NoOrificeFlowError = 5;
// Control valves and regulators: the outlet pressure cannot be reached at full opening.
inline constexpr int OutletPressureUnreachableError = 20;
// Safety valves: required flow above the valve's capacity, inlet line loss of 3 % or more, outlet
// line loss above its limit, inlet and outlet line narrower than the valve, inlet velocity above the
// speed of sound, outlet velocity above the speed of sound.
inline constexpr int SafetyCapacityError = 70;
inline constexpr int SafetyInletLossError = 71;
inline constexpr int SafetyOutletLossError = 72;
inline constexpr int SafetyInletAreaError = 73;
inline constexpr int SafetyOutletAreaError = 74;
inline constexpr int SafetyInletVelocityError = 75;
inline constexpr int SafetyOutletVelocityError = 76;

// ---- warnings ----------------------------------------------------------------------------------
// Opening (or capacity) below the valve's lowest stable one.
inline constexpr int OpeningBelowMinimumWarning = 4;
// Offset below OffsetMin.
inline constexpr int OffsetBelowMinimumWarning = 5;
// A valve-station module: outlet velocity above VOQValveLimit.
inline constexpr int StationModuleVelocityWarning = 13;
// A pipe: two-phase velocity above MaxVelocity at the inlet, else at the outlet.
inline constexpr int PipeInletVelocityWarning = 14;
inline constexpr int PipeOutletVelocityWarning = 15;
// A valve-station module: saturation-temperature drop to the expansion module above what the
// subcooling allows.
inline constexpr int StationSubcoolingWarning = 26;
// An expansion valve with a two-phase inlet.
inline constexpr int TwoPhaseInletWarning = 28;
// A valve station in the liquid line of a transcritical cycle without a liquid inlet.
inline constexpr int StationTranscriticalLiquidWarning = 29;
// A valve station: no expansion module for a capacity calculation, more than one.
inline constexpr int StationNoExpansionModuleWarning = 50;
inline constexpr int StationSeveralExpansionModulesWarning = 51;
// A pressure drop above the pressure available to it (a heat-exchanger passage, a station or one of
// its modules).
inline constexpr int DropAboveAvailableWarning = 53;
// A safety valve's inlet temperature above its highest operating temperature.
inline constexpr int SafetyTemperatureWarning = 71;
// A water valve's pressure difference above MaxOpeningDP.
inline constexpr int WaterValvePressureDifferenceWarning = 80;
// A float valve's inlet density below MinRho.
inline constexpr int InletDensityBelowMinimumWarning = 85;

}  // namespace trellisor
