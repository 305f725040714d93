#pragma once
// The operating point a compressor is evaluated at: the state points of a simple vapour-compression
// cycle around the compressor. Temperatures K, pressures Pa, specific volumes m³/kg, enthalpies J/kg,
// entropies J/(kg K), densities kg/m³.

#include <string>

class TDebugStrings;

struct TCompressorCyclePoints {
  double Pe = 0;
  double Pc = 0;
  double Te = 0;  // dew
  double T_suc = 0;  // Te + total superheat
  double V_suc = 0;
  double H_suc = 0;
  double S_suc = 0;
  double D_suc = 0;
  double T_evap_out = 0;  // Te + useful superheat
  double V_evap_out = 0;
  double H_evap_out = 0;
  double S_evap_out = 0;
  double D_evap_out = 0;
  double T_liq = 0;  // at the expansion device: TcBub - total subcooling
  double v_Liq = 0;
  double H_liq = 0;
  double T_cond_out = 0;  // TcBub - useful subcooling
  double H_cond_out = 0;
  double v_cond_out = 0;
  double TcDew = 0;
  double TcBub = 0;
  double T_disc_is = 0;  // isentropic discharge state at Pc
  double V_disc_is = 0;
  double H_disc_is = 0;
  double Qe = 0;  // W; a slot for callers, never set by the cycle calculation
};

// One "label = value" line per point except the two liquid volumes.
void CyclePointsToDebugText(const TCompressorCyclePoints& Points, TDebugStrings& AStrings);
