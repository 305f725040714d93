#include "compressors/CompressorCycle.h"

#include "foundation/CommonTypes.h"
#include "platform/NumberText.h"

void CyclePointsToDebugText(const TCompressorCyclePoints& Points, TDebugStrings& AStrings) {
  const auto Line = [&AStrings](const char* Label, double Value) {
    AStrings.Add(std::string(Label) + " = " + FloatToStr(Value));
  };
  Line("Pe", Points.Pe);
  Line("Pc", Points.Pc);
  Line("Te", Points.Te);
  Line("T_suc", Points.T_suc);
  Line("V_suc", Points.V_suc);
  Line("H_suc", Points.H_suc);
  Line("S_suc", Points.S_suc);
  Line("D_suc", Points.D_suc);
  Line("T_evap_out", Points.T_evap_out);
  Line("V_evap_out", Points.V_evap_out);
  Line("H_evap_out", Points.H_evap_out);
  Line("S_evap_out", Points.S_evap_out);
  Line("D_evap_out", Points.D_evap_out);
  Line("T_liq", Points.T_liq);
  Line("H_liq", Points.H_liq);
  Line("T_cond_out", Points.T_cond_out);
  Line("H_cond_out", Points.H_cond_out);
  Line("TcDew", Points.TcDew);
  Line("TcBub", Points.TcBub);
  Line("T_disc_is", Points.T_disc_is);
  Line("V_disc_is", Points.V_disc_is);
  Line("H_disc_is", Points.H_disc_is);
  Line("Qe", Points.Qe);
}
