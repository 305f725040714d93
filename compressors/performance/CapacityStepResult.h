#pragma once
// The result of one compressor capacity step at one operating point. Results of several compressors
// are combined by accumulating them into an initialised result with AddResult and finishing with
// CalcMean: totals are summed, state values are weighted by the mass flow (economizer values by the
// injection flow), the product's correction factors are applied and the derived heat flows and COP
// recomputed. SI units: W, A, kg/s, K, Pa, J/kg, rpm, Hz.

#include "foundation/components/PolyCorrectionFactors.h"
#include "foundation/storage/StoredFields.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDebugStrings;

// Assign copies every field.
class TCapacityStepResult : public TCopied<TCapacityStepResult>
{
public:
  TCapacityStepResult() = default;
  TCapacityStepResult(const TCapacityStepResult&) = delete;
  TCapacityStepResult& operator=(const TCapacityStepResult&) = delete;
  virtual ~TCapacityStepResult() = default;

  // Every number to 0 except Speed and Frequency; UseTDisc stays.
  void Init();
  using TCopied::CreateCopy;
  // The copy as the products ask for it, naming the operating point: Te and Tc are not used.
  std::unique_ptr<TCapacityStepResult> CreateCopy(double /*Te*/, double /*Tc*/) const { return CreateCopy(); }

  // Adds AResult's totals and its mass-flow (injection-flow) weighted state values; takes over its
  // UseTDisc, and with UpdateSpeed its speed and frequency.
  void AddResult(const TCapacityStepResult& AResult, bool UpdateSpeed);
  // Turns accumulated sums into the combined result. Without mass flow there is nothing to weigh
  // by: the result is initialised and the answer is false.
  bool CalcMean(double W_additional, const TPolyCorrectionFactors& CorrectionFactors);
  // COP and COPH with W_additional (power outside the compressor, such as a condensing unit's fans);
  // 0 and 1 without power.
  void UpdateCOP(double W_additional);

  void ToDebugText(TDebugStrings& AStrings, const std::string& Key) const;
  // Every number is finite and none is the no-value marker: what a finished calculation leaves.
  bool ValuesFound() const;

  // rad/s
  double SpeedSI() const;

  // W
  double Qe() const { return FQe; }
  void SetQe(double Value) { FQe = Value; }
  // Qe + Q_suc, W
  double Qe_star() const { return FQe_star; }
  void SetQe_star(double Value) { FQe_star = Value; }
  // W
  double W_comp() const { return FW_comp; }
  void SetW_comp(double Value) { FW_comp = Value; }
  // A
  double I_comp() const { return FI_comp; }
  void SetI_comp(double Value) { FI_comp = Value; }
  // kg/s
  double m_comp() const { return Fm_comp; }
  void Setm_comp(double Value) { Fm_comp = Value; }
  // K
  double T_disc() const { return FT_disc; }
  void SetT_disc(double Value) { FT_disc = Value; }
  double COP() const { return FCOP; }
  void SetCOP(double Value) { FCOP = Value; }
  // Heat rejected in the condenser, W
  double Qc() const { return FQc; }
  void SetQc(double Value) { FQc = Value; }
  // Qc + Q_liq, W
  double Qc_star() const { return FQc_star; }
  void SetQc_star(double Value) { FQc_star = Value; }
  // Suction-line heat m (h_suc - h_evap_out), W
  double Q_suc() const { return FQ_suc; }
  void SetQ_suc(double Value) { FQ_suc = Value; }
  // Liquid subcooling heat m (h_cond_out - h_liq), W
  double Q_liq() const { return FQ_liq; }
  void SetQ_liq(double Value) { FQ_liq = Value; }
  double COPH() const { return FCOPH; }
  void SetCOPH(double Value) { FCOPH = Value; }
  // rpm
  double Speed() const { return FSpeed; }
  void SetSpeed(double Value) { FSpeed = Value; }
  // Hz
  double Frequency() const { return FFrequency; }
  void SetFrequency(double Value) { FFrequency = Value; }
  double EtaIs() const { return FEtaIs; }
  void SetEtaIs(double Value) { FEtaIs = Value; }
  // K
  double T_liq() const { return FT_liq; }
  void SetT_liq(double Value) { FT_liq = Value; }
  // Isentropic discharge enthalpy of the rating cycle, J/kg
  double H2_is() const { return FH2_is; }
  void SetH2_is(double Value) { FH2_is = Value; }
  // Intermediate (injection) saturation temperature, K
  double TIntermediate() const { return FTIntermediate; }
  void SetTIntermediate(double Value) { FTIntermediate = Value; }
  // Pa
  double PIntermediate() const { return FPIntermediate; }
  void SetPIntermediate(double Value) { FPIntermediate = Value; }
  // W
  double EconomizerLoad() const { return FEconomizerLoad; }
  void SetEconomizerLoad(double Value) { FEconomizerLoad = Value; }
  // Liquid temperature after the economizer, K
  double TEcoLiquid() const { return FTEcoLiquid; }
  void SetTEcoLiquid(double Value) { FTEcoLiquid = Value; }
  // Economizer or liquid-injection mass flow, kg/s
  double InjectionMassFlow() const { return FInjectionMassFlow; }
  void SetInjectionMassFlow(double Value) { FInjectionMassFlow = Value; }
  // Injection temperature at the compressor port, K
  double TEcoCompIn() const { return FTEcoCompIn; }
  void SetTEcoCompIn(double Value) { FTEcoCompIn = Value; }
  double Te() const { return FTe; }
  void SetTe(double Value) { FTe = Value; }
  double Pe() const { return FPe; }
  void SetPe(double Value) { FPe = Value; }
  double Pc() const { return FPc; }
  void SetPc(double Value) { FPc = Value; }
  double Tc() const { return FTc; }
  void SetTc(double Value) { FTc = Value; }
  // Suction (return) gas temperature, K
  double TSuc() const { return FTsuc; }
  void SetTSuc(double Value) { FTsuc = Value; }
  // The discharge temperature comes from a discharge-temperature polynomial.
  bool UseTDisc() const { return FUseTDisc; }
  void SetUseTDisc(bool Value) { FUseTDisc = Value; }
  // Fraction of the power lost as heat from the compressor body.
  double fQ() const { return FfQ; }
  void SetfQ(double Value) { FfQ = Value; }
  double Tamb() const { return FTamb; }
  void SetTamb(double Value) { FTamb = Value; }
  // Heat lost from the compressor body, W
  double Q_comp() const { return FQ_comp; }
  void SetQ_comp(double Value) { FQ_comp = Value; }

private:
  double FQe = 0;
  double FQe_star = 0;
  double FW_comp = 0;
  double FI_comp = 0;
  double Fm_comp = 0;
  double FT_disc = 0;
  double FCOP = 0;
  double FQc = 0;
  double FQc_star = 0;
  double FQ_suc = 0;
  double FQ_liq = 0;
  double FCOPH = 0;
  double FSpeed = 0;
  double FFrequency = 0;
  double FEtaIs = 0;
  double FT_liq = 0;
  double FH2_is = 0;
  double FTIntermediate = 0;
  double FPIntermediate = 0;
  double FEconomizerLoad = 0;
  double FTEcoLiquid = 0;
  double FInjectionMassFlow = 0;
  double FTEcoCompIn = 0;
  double FTe = 0;
  double FPe = 0;
  double FPc = 0;
  double FTc = 0;
  double FTsuc = 0;
  bool FUseTDisc = false;
  double FfQ = 0;
  double FTamb = 0;
  double FQ_comp = 0;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCapacityStepResult>;

// One result per capacity step, the smallest capacity first; owns its results. Every indexed
// operation raises std::out_of_range for an index outside 0..Count-1.
class TCapacityStepResultList
{
public:
  TCapacityStepResultList() = default;
  TCapacityStepResultList(const TCapacityStepResultList&) = delete;
  TCapacityStepResultList& operator=(const TCapacityStepResultList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TCapacityStepResult& Items(int Index) const;
  int Add(std::unique_ptr<TCapacityStepResult> AResult);
  void Clear() { FItems.clear(); }
  // The first and the last result.
  TCapacityStepResult& MinCapacity() const { return Items(0); }
  TCapacityStepResult& MaxCapacity() const { return Items(Count() - 1); }

  // Clears, then appends a copy of each of AList's results.
  void Assign(const TCapacityStepResultList& AList);

  void AddResult(int Index, const TCapacityStepResult& AResult, bool UpdateSpeed);
  void AddResultMax(const TCapacityStepResult& AResult, bool UpdateSpeed);
  void AddResultAll(const TCapacityStepResult& AResult, bool UpdateSpeed);
  // False when a result had no mass flow to weigh by (CalcMeanAll goes on with the others).
  bool CalcMean(int Index, double W_additional, const TPolyCorrectionFactors& CorrectionFactors);
  bool CalcMeanMax(double W_additional, const TPolyCorrectionFactors& CorrectionFactors);
  bool CalcMeanAll(double W_additional, const TPolyCorrectionFactors& CorrectionFactors);
  void Init(int Index);
  void InitMax();
  void InitAll();

private:
  std::vector<std::unique_ptr<TCapacityStepResult>> FItems;
};

}  // namespace trellisor
