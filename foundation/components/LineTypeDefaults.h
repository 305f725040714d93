#pragma once
// Per line type defaults of product selection, indexed by the TLineType ordinal: what an empty
// default-selection cell reads as.

#include "foundation/components/CommonTypes.h"

#include <array>

namespace trellisor {

inline constexpr int LineTypeCount = ltEconomizerLine + 1;

// Default gas velocity in m/s: 15 in discharge and hot-gas lines, 1 in liquid and two-phase lines,
// 12 in every other line.
inline constexpr std::array<double, LineTypeCount> DefaultVelocities = [] {
  std::array<double, LineTypeCount> result{};
  result.fill(12);
  for (const TLineType discharge :
       {ltDischargeLine, ltTCDischargeLine, ltTCDischargeLineLT, ltTCIntEvapTotalLine, ltCommonHGDefrostIntInLine,
        ltCommonHGDefrostLine, ltCommonHGDefrostIntOutLine, ltHGDefrostLine})
    result[discharge] = 15;
  for (const TLineType liquid :
       {ltIntSinglePhaseLiquidLine, ltLiquidLine, ltIntTwoPhaseLine, ltLiquidFeedLine, ltTCIntHPValveOutLine,
        ltTCCommonLiquidLine, ltTCLiquidLineMT, ltTCIntTwoPhaseLineMT, ltTCIntLiquidIHXInLineLT,
        ltTCIntLiquidIHXOutLineLT, ltTCLiquidLineLT, ltTCIntTwoPhaseLineLT})
    result[liquid] = 1;
  return result;
}();

// Default drop of the saturation temperature in K: 0.02, and -1 (no saturation temperature) in the
// transcritical high-pressure lines.
inline constexpr std::array<double, LineTypeCount> DefaultDTSats = [] {
  std::array<double, LineTypeCount> result{};
  result.fill(0.02);
  for (const TLineType highPressure :
       {ltTCDischargeLine, ltTCGascoolerOutLine, ltTCIntHPValveInLine, ltTCReceiverInLine, ltTCIntHPValveOutLine})
    result[highPressure] = -1;
  return result;
}();

}  // namespace trellisor
