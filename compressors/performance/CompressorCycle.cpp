/*
 * Turns a set of operating conditions into the state points of a vapour-compression cycle and
 * keeps the last result beside those conditions. The calculation goes from the condenser to the
 * evaporator and then to the isentropic discharge, because the liquid enthalpy may be needed to
 * settle the evaporating pressure, and the discharge state starts from the suction entropy.
 * Storage and assignment carry the conditions alone, so the points have to be calculated again
 * after either of them.
 */
#include "compressors/performance/CompressorCycle.h"

#include "foundation/components/CommonTypes.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"

#include <cmath>
#include <initializer_list>

namespace trellisor {

namespace {

// A property result the cycle can use: a number, and not the no-value marker.
bool Found(double Value) { return std::isfinite(Value) && IsValueSet(Value); }

}  // namespace

bool CalcCyclePoints(TCompressorCyclePoints& Points, TOperatingConditions& OpCond, bool ForceMeanUpdate, double DTsh,
                     double DTsc)
{
  TRefrigWrapper& R = *OpCond.Refrig();
  TCondenserOpCond& Cond = OpCond.CondOpCond();
  TEvaporatorOpCond& Evap = OpCond.EvapOpCond();

  // Local copies keep Points untouched until the condensing temperatures are known to exist.
  double TcDew = 0;
  double TcBub = 0;
  if (!Cond.GetTcDewBub(TcDew, TcBub))
    return false;
  Points.TcDew = TcDew;
  Points.TcBub = TcBub;

  // An explicit value serves as both total and useful subcooling. With TcBub at 313.15 K and DTsc
  // 5, T_cond_out and T_liq are both 308.15 K; the two differ only when GetSubcooling supplies
  // separate values.
  double DTscTot = DTsc;
  double DTscUse = DTsc;
  if (LessOrNaN(DTsc, -0.5))
    Cond.GetSubcooling(DTscTot, DTscUse);
  Points.Pc = Cond.Pc();
  Points.T_cond_out = Points.TcBub - DTscUse;
  Points.v_cond_out = R.VTPLiq(Points.T_cond_out, Points.Pc);
  Points.H_cond_out = R.HTVLiq(Points.T_cond_out, Points.v_cond_out);
  Points.T_liq = Points.TcBub - DTscTot;
  Points.v_Liq = R.VTPLiq(Points.T_liq, Points.Pc);
  Points.H_liq = R.HTVLiq(Points.T_liq, Points.v_Liq);

  // Has to follow the liquid state, which supplies H_liq, and precede the reads of Pe and Te, or
  // the evaporator points would rest on the dew point from before the update.
  if (ForceMeanUpdate && Evap.TMeanDefined())
    Evap.UpdateDewPoint(Points.H_liq, -1);
  Points.Pe = Evap.Pe();

  double DTshTot = DTsh;
  double DTshUse = DTsh;
  if (LessOrNaN(DTsh, -0.5))
    OpCond.GetSuperheat(Evap.Te(), DTshTot, DTshUse, nullptr);
  Points.Te = Evap.Te();

  // The evaporator outlet takes the useful superheat and the suction state the total, both at Pe.
  // With Te 263.15 K, 5 K useful and 20 K total, they lie at 268.15 K and 283.15 K.
  Points.T_evap_out = Points.Te + DTshUse;
  Points.V_evap_out = R.VTP(Points.T_evap_out, Points.Pe, 1);
  Points.H_evap_out = R.HTV(Points.T_evap_out, Points.V_evap_out);
  Points.S_evap_out = R.STV(Points.T_evap_out, Points.V_evap_out);
  Points.D_evap_out = 1 / Points.V_evap_out;

  Points.T_suc = Points.Te + DTshTot;
  Points.V_suc = R.VTP(Points.T_suc, Points.Pe, 1);
  Points.H_suc = R.HTV(Points.T_suc, Points.V_suc);
  Points.S_suc = R.STV(Points.T_suc, Points.V_suc);
  Points.D_suc = 1 / Points.V_suc;

  // Isentropic compression: the suction entropy is held while the pressure rises to Pc, which
  // gives temperature and volume; the enthalpy then follows from that temperature.
  R.TVSP(Points.S_suc, Points.Pc, Points.T_disc_is, Points.V_disc_is);
  Points.H_disc_is = R.HTP(Points.T_disc_is, Points.Pc);

  // A failed property call leaves the no-value marker (or NaN) in a point; the points must not pass
  // for a cycle then.
  for (double Value : {Points.Pc, Points.Pe, Points.Te, Points.T_cond_out, Points.H_cond_out, Points.T_liq,
                       Points.H_liq, Points.H_evap_out, Points.S_evap_out, Points.H_suc, Points.S_suc, Points.T_disc_is,
                       Points.V_disc_is, Points.H_disc_is})
    if (!Found(Value))
      return false;
  // The densities need no test of their own: they are reciprocals of volumes that must be positive
  // here.
  for (double Volume : {Points.v_cond_out, Points.v_Liq, Points.V_evap_out, Points.V_suc})
    if (!Found(Volume) || Volume <= 0)
      return false;
  return true;
}

// ---- TCompressorCycle -----------------------------------------------------------------------------

TCompressorCycle::TCompressorCycle() : FOpCond(std::make_unique<TOperatingConditions>()) {}

// Defined here, where TOperatingConditions is a complete type; the header only declares it, and
// unique_ptr cannot delete an incomplete type.
TCompressorCycle::~TCompressorCycle() = default;

void TCompressorCycle::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  FOpCond->SaveToStorage(AStorage, Section, Key + "OpCond_");
}

void TCompressorCycle::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  FOpCond->LoadFromStorage(AStorage, Section, Key + "OpCond_");
}

void TCompressorCycle::Assign(const TCompressorCycle& ACycle)
{
  if (&ACycle == this)
    return;
  FOpCond->Assign(*ACycle.FOpCond);
}

// Both -1 arguments lie below the -0.5 threshold, so superheat and subcooling come from the
// operating conditions. After false, CyclePoints may mix new values with old ones.
bool TCompressorCycle::CycleCalculation() { return CalcCyclePoints(FCyclePoints, *FOpCond, FForceMeanUpdate, -1, -1); }

// Prints the points as last calculated, without calculating them, so they may belong to earlier
// conditions than the ones printed above them.
void TCompressorCycle::ToDebugText(TDebugStrings& AStrings, const std::string& Key) const
{
  AStrings.H1(Key);
  AStrings.H2("OpCond");
  FOpCond->ToDebugText(AStrings);
  AStrings.H2("CyclePoints");
  CyclePointsToDebugText(FCyclePoints, AStrings);
}

void CyclePointsToDebugText(const TCompressorCyclePoints& Points, TDebugStrings& AStrings)
{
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

}  // namespace trellisor
