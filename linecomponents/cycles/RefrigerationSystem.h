#pragma once
// One refrigeration system: its operating conditions (owned) and the results of its last cycle
// calculation, which the line components read through TSystemReadings. SI units as in the cycle
// results (K, Pa, J/kg, kg/s, W).

#include "foundation/components/CommonTypes.h"
#include "linecomponents/components/SystemReadings.h"
#include "linecomponents/cycles/CycleCalculation.h"
#include "linecomponents/conditions/OperatingConditions.h"

#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TLineComponent;

class TRefrigerationSystem : public TSystemReadings
{
public:
  TRefrigerationSystem();
  TRefrigerationSystem(const TRefrigerationSystem&) = delete;
  TRefrigerationSystem& operator=(const TRefrigerationSystem&) = delete;

  // The operating conditions only: SysID, LimitTDisc and the results stay.
  void Assign(const TRefrigerationSystem& ARefSystem);
  // The operating conditions under Key + "OpCond_".
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  // Runs the solver of the conditions' system type on them into CycleRes, starting from the previous
  // results; values a solver path does not write keep them. False reports a failed calculation. The
  // solver may change the conditions (discharge temperatures, Te through the mean temperature).
  // AnEjector is the multi-ejector block of the transcritical ejector variants (none when absent);
  // etaIs above 0.01 is the compressor efficiency of the subcritical solver.
  bool CycleCalculation(TLineType LineType, TLineComponent* AnEjector, double etaIs);

  // State point Index (0..40) of the last results; another Index raises std::out_of_range.
  double GetT(int Index) const override;
  double GetP(int Index) const override;
  double GetH(int Index) const override;
  double GetS(int Index) const;
  double GetX(int Index) const override;
  double GetV(int Index) const override;
  double GetD(int Index) const override;

  TOperatingConditions& OpCond() const override { return *FOpCond; }
  TOperatingConditions& OperatingConditions() const { return *FOpCond; }
  const TCycleResults& CycleRes() const { return FCycleRes; }
  int SysID() const { return FSysID; }
  void SetSysID(int Value) { FSysID = Value; }
  bool LimitTDisc() const { return FLimitTDisc; }
  void SetLimitTDisc(bool Value) { FLimitTDisc = Value; }
  bool LiquidTCWarning() const override { return FCycleRes.LiquidTCWarning; }
  void SetLiquidTCWarning(bool Value) { FCycleRes.LiquidTCWarning = Value; }
  bool EjectorSuctionWarning_LTandMT() const { return FCycleRes.EjectorSuctionWarning_LTandMT; }
  bool EjectorSuctionWarning_MT() const { return FCycleRes.EjectorSuctionWarning_MT; }

  double Qe() const override { return FCycleRes.Qe; }
  double Qe_star() const { return FCycleRes.Qe_star; }
  double Qc() const { return FCycleRes.Qc; }
  double Qc_star() const { return FCycleRes.Qc_star; }
  double MdotLine() const override { return FCycleRes.MdotLine; }
  double VdotLine() const { return FCycleRes.VdotLine; }
  double m_evap() const { return FCycleRes.m_evap; }
  double m_comp() const override { return FCycleRes.m_comp; }
  double m_hpv() const { return FCycleRes.m_hpv; }
  double m_bp() const { return FCycleRes.m_bp; }
  double m_cond() const { return FCycleRes.m_cond; }
  double m_suction() const { return FCycleRes.m_suction; }
  double m_suction_required() const { return FCycleRes.m_suction_required; }
  double m_motive() const { return FCycleRes.m_motive; }
  double m_motive_needed() const { return FCycleRes.m_motive_needed; }
  double EntrainmentRatio() const { return FCycleRes.EntrainmentRatio; }
  double DH_evap() const { return FCycleRes.DH_evap; }
  double DH_evap_star() const { return FCycleRes.DH_evap_star; }
  double DH_cond() const { return FCycleRes.DH_cond; }
  double DH_cond_star() const { return FCycleRes.DH_cond_star; }
  double MaxDPLiquid() const { return FCycleRes.MaxDPLiquid; }
  double MinTLiq() const { return FCycleRes.MinTLiq; }
  double MinPLiq() const { return FCycleRes.MinPLiq; }
  double Qe_LT_star() const { return FCycleRes.Qe_LT_star; }
  double m_LT() const { return FCycleRes.m_LT; }
  double DH_evap_LT() const { return FCycleRes.DH_evap_LT; }
  double DH_evap_LT_star() const { return FCycleRes.DH_evap_LT_star; }
  double QePL() const override { return FCycleRes.QePL; }
  double QcPL() const { return FCycleRes.QcPL; }
  double DH_evapPL() const { return FCycleRes.DH_evapPL; }
  double DH_condPL() const { return FCycleRes.DH_condPL; }
  double MdotLinePL() const { return FCycleRes.MdotLinePL; }
  double VdotLinePL() const { return FCycleRes.VdotLinePL; }
  double m_evapPL() const { return FCycleRes.m_evapPL; }
  double m_compPL() const { return FCycleRes.m_compPL; }
  double m_condPL() const { return FCycleRes.m_condPL; }
  double m_hotgas() const { return FCycleRes.m_hotgas; }

  // Saturation temperatures of the last results at the condenser (gas cooler) and the evaporator
  // (MT evaporator), chosen by the current system type.
  double TDew_c() const;
  double TBub_c() const;
  double TDew_e() const;
  double TBub_e() const;
  double TDew_e_LT() const { return FCycleRes.T[21]; }
  double TBub_e_LT() const { return FCycleRes.T[20]; }
  double Tmean_c() const { return (TBub_c() + TDew_c()) / 2; }
  // Subcritical: the mean evaporating temperature for the dew point and the liquid entering the
  // expansion device.
  double Tmean_e() const;
  // Inputs of the two-stage capacity part, not results.
  double Qe_LT() const override;
  double Qe_AC() const;

private:
  bool Transcritical() const { return FOpCond->SystemType() == stTranscritical; }
  static int CheckedIndex(int Index);

  int FSysID = 0;
  std::unique_ptr<TOperatingConditions> FOpCond;
  bool FLimitTDisc = true;
  TCycleResults FCycleRes;
};

}  // namespace trellisor
