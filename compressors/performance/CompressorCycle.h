#pragma once
// The operating point a compressor is evaluated at: a set of operating conditions and the state
// points of a simple vapour-compression cycle around the compressor (suction, evaporator outlet,
// liquid line, condenser outlet, isentropic discharge). Temperatures K, pressures Pa, specific volumes
// m³/kg, enthalpies J/kg, entropies J/(kg K), densities kg/m³.

#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TDebugStrings;
class TOperatingConditions;

struct TCompressorCyclePoints
{
  double Pe = 0;
  double Pc = 0;
  double Te = 0;     // dew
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

// Fills Points from the operating conditions. DTsh and DTsc (K) give the total and useful superheat and
// subcooling explicitly; below -0.5 (or NaN) they come from the operating conditions. False when the
// condensing conditions give no dew and bubble temperatures (the points are then left as they were),
// and when a property the points need could not be computed (the points then hold what was found).
// With ForceMeanUpdate, an evaporator given by its mean temperature first takes its dew point from
// the liquid enthalpy.
bool CalcCyclePoints(TCompressorCyclePoints& Points, TOperatingConditions& OpCond, bool ForceMeanUpdate, double DTsh,
                     double DTsc);

class TCompressorCycle
{
public:
  TCompressorCycle();
  // Owns operating conditions, which own a refrigerant wrapper: copies go through Assign.
  TCompressorCycle(const TCompressorCycle&) = delete;
  TCompressorCycle& operator=(const TCompressorCycle&) = delete;
  virtual ~TCompressorCycle();

  // Only the operating conditions under Key + "OpCond_".
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  // Copies the operating conditions; the state points and ForceMeanUpdate stay.
  void Assign(const TCompressorCycle& ACycle);
  // The state points with the superheat and subcooling of the operating conditions.
  bool CycleCalculation();
  void ToDebugText(TDebugStrings& AStrings, const std::string& Key) const;

  TOperatingConditions& OperatingConditions() const { return *FOpCond; }
  const TCompressorCyclePoints& CyclePoints() const { return FCyclePoints; }
  bool ForceMeanUpdate() const { return FForceMeanUpdate; }
  void SetForceMeanUpdate(bool Value) { FForceMeanUpdate = Value; }

private:
  std::unique_ptr<TOperatingConditions> FOpCond;
  TCompressorCyclePoints FCyclePoints;
  bool FForceMeanUpdate = false;
};

}  // namespace trellisor
