#pragma once
// One capacity step of a compressor (a speed or an unloading stage): a plain step, a liquid-injection
// step or an economizer step (vapour injection at an intermediate pressure, fed by a subcooling heat
// exchanger). A step evaluates its polynomial set at the operating point, corrects the result from the
// rating suction and liquid state to the actual one and fills its step result; an economizer step
// also solves the economizer energy balance for the injection mass flow. SI units throughout.

#include "compressors/performance/CapacityStepResult.h"
#include "compressors/performance/CompressorEnvelope.h"
#include "foundation/system/MadeOnUse.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/StoredFields.h"
#include "platform/Error.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TCompressorCycle;

enum TCapacityStepKind : int
{
  cskMain,
  cskEconomizer,
  cskLiquidInjection
};
inline constexpr int CapacityStepKindCount = cskLiquidInjection + 1;

// Switches of the capacity-step calculation: correct power and current from the rating to the actual
// suction state; take the mass flow from the mass-flow polynomial; where the economizer's injection
// branch takes its liquid. Products are calculated with the defaults.
struct TCapacityStepOptions
{
  bool CorrectPowerAndCurrent = false;
  bool UseMassFlowPolynomial = false;
  TEconomizerConfiguration EcoConfig = ecoUpstream;
};
inline constexpr TCapacityStepOptions DefaultCapacityStepOptions{};
// K; the economizer's temperature difference.
inline constexpr double EcoDT = 5;

// The capacity steps of a list cannot be prepared (the largest step has no speed to relate the others'
// speeds to).
class ECapacityStepError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// The values of the last economizer iteration.
struct TEcoIterationResults
{
  double P_injection = 0;      // Pa
  double T_injection_dew = 0;  // K
  double T_injection_bub = 0;  // K
  double T_liq_eco_out = 0;    // K
  double H_liq_eco_out = 0;    // J/kg
  double Q_eco = 0;            // W
  double T_injection = 0;      // K
  double H_injection = 0;      // J/kg
};

class TCapacityStep : public TCopied<TCapacityStep>
{
public:
  TCapacityStep();
  TCapacityStep(const TCapacityStep&) = delete;
  TCapacityStep& operator=(const TCapacityStep&) = delete;
  virtual ~TCapacityStep();

  // The caller has computed CompCycle's state points (CycleCalculation). NumError is set when the step
  // could not be calculated; the result is then at its initial values. A zero capacity or power
  // polynomial stops a plain step quietly (no NumError, result at its initial values).
  void CalculateStep(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError,
                     const TCapacityStepOptions& Options = DefaultCapacityStepOptions);

  // All zero until a calculation has filled it.
  const TCapacityStepResult& CapResult() const { return FCapResult.Get(); }
  TCoeffLimit& CoeffLimit() { return FCoeffLimit; }
  const TCoeffLimit& CoeffLimit() const { return FCoeffLimit; }
  TCapacityStepKind StepKind() const { return FStepKind; }
  void SetStepKind(TCapacityStepKind Value) { FStepKind = Value; }
  // rpm
  double Speed() const { return FSpeed; }
  void SetSpeed(double Value) { FSpeed = Value; }
  // Hz
  double Frequency() const { return FFrequency; }
  void SetFrequency(double Value) { FFrequency = Value; }
  // The step's speed relative to the largest step of its list. Kept with the step: polynomial sets
  // are shared by every product that uses them.
  double Capacity() const { return FCapacity; }
  void SetCapacity(double Value) { FCapacity = Value; }
  // The Q polynomial gives heating capacity.
  bool HeatingPoly() const { return FHeatingPoly; }
  void SetHeatingPoly(bool Value) { FHeatingPoly = Value; }
  // Fraction of the evaporating pressure in the injection pressure law.
  double Eco_Inj_Coef() const { return FEco_Inj_Coef; }
  void SetEco_Inj_Coef(double Value) { FEco_Inj_Coef = Value; }
  // All zero until an economizer calculation has filled them.
  const TEconomizerResults& EcoResults() const { return FEcoResults.Get(); }
  // For restoring stored state points.
  TEconomizerResults& EcoResults() { return FEcoResults.Use(); }
  TEconomizerConfiguration EcoConfig() const { return FEcoConfig; }
  const TEcoIterationResults& EcoIter() const { return FEcoSearch.Get().Iteration; }
  // kg/(s Pa)
  double InjecFac_DP() const { return FEcoSearch.Get().InjecFac_DP; }
  // Evaporator mass flow of the economizer step at the actual suction state, kg/s.
  double mDot_evap_usr() const { return FEcoSearch.Get().mDot_evap_usr; }

private:
  // The rating-state values of an economizer step.
  struct TEcoRating
  {
    double Q = 0;
    double W = 0;
    double Current = 0;
    double T_disc = 0;
    double P_int = 0;
    double m_evap_r = 0;
    double m_inj_r = 0;
    double EtaIs_r = 0;
  };

  void CalcMainStep(TCompressorCycle& CompCycle, bool& NumError, const TCapacityStepOptions& Options);
  void CalcEconomizerStep(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError,
                          TEconomizerConfiguration EcoConfig);
  bool CalcEcoPolynomials(TCompressorCycle& CompCycle, TEcoRating& Rating);
  double EcoInjectionResidual(double x);
  void SetEcoResults(double x, const TEcoRating& Rating, bool CalcTDisc);
  double CalcEcoDischargeTemperature();
  void SetEcoStatePoints();
  // HR of the envelope, 1 when it is zero or there is no envelope.
  double HeatRecoveryRatio() const;
  void SetOperatingPoint(TCompressorCycle& CompCycle);
  // True when the result is made of numbers; otherwise initialises it.
  bool ResultFinite();

  // What the search for an economizer step's injection flow works with and leaves.
  struct TEcoSearch
  {
    TEcoIterationResults Iteration;
    double InjecFac_DP = 0;
    double mDot_evap_usr = 0;
    // The cycle of the running search; not owned.
    TCompressorCycle* CompCycle = nullptr;
  };

  TMadeOnUse<TCapacityStepResult> FCapResult;
  TCoeffLimit FCoeffLimit;
  TCapacityStepKind FStepKind = cskMain;
  double FSpeed = 0;
  double FFrequency = 0;
  double FCapacity = 0;
  bool FHeatingPoly = false;
  double FEco_Inj_Coef = 0;
  // Made when first needed: most steps are no economizer steps, and a catalogue has thousands.
  TMadeOnUse<TEconomizerResults> FEcoResults;
  TEconomizerConfiguration FEcoConfig = ecoUpstream;
  TMadeOnUse<TEcoSearch> FEcoSearch;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  // Copies the result, the coefficient limit, kind, speed, frequency, relative capacity, heating flag,
  // injection coefficient, economizer position and economizer state points; not the iteration values.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TCapacityStep>;

// Orders steps by the speed of their polynomial set, then by its frequency (values within
// max(1e-12, 1e-12 * smaller magnitude) count as equal); a step without set counts as speed and
// frequency 0.
struct TCapacityComparer
{
  static int Compare(const TCapacityStep& Left, const TCapacityStep& Right);
  bool operator()(const TCapacityStep& Left, const TCapacityStep& Right) const { return Compare(Left, Right) < 0; }
};

// A compressor's steps of one kind, sorted by speed once prepared, with the speed and frequency range
// of the compressor; owns its steps. Indexed access, MinStep, MaxStep, MinCap and MaxCap raise
// std::out_of_range outside the list.
class TCapacityStepList
{
public:
  TCapacityStepList() = default;
  TCapacityStepList(const TCapacityStepList&) = delete;
  TCapacityStepList& operator=(const TCapacityStepList&) = delete;

  int Count() const { return static_cast<int>(FItems.size()); }
  TCapacityStep& Items(int Index) const;
  int Add(std::unique_ptr<TCapacityStep> AStep);
  void Clear() { FItems.clear(); }
  // Clears, copies the range and appends a copy of each of AList's steps.
  void Assign(const TCapacityStepList& AList);

  // Sorts the steps and gives each its relative capacity, then the list its speed and frequency range
  // (a set's speed or frequency of exactly 0 takes the given range's) and each step its speed and
  // frequency: a set's speed of 0 gives the supply's standard speed (2900 rpm at 50 Hz, 3500 rpm at
  // 60 Hz, else 0); a set's frequency of 0 follows from the speed within the range, except on a DC
  // supply. Raises ECapacityStepError when a list of several steps has no speed on its largest.
  void UpdateCapacitySteps(TPowerSupply PowerSupply, double MinSpeedMain, double MaxSpeedMain, double MinFreqMain,
                           double MaxFreqMain, bool HeatingPoly, double Eco_Inj_Coef);
  // Calculates the steps in order and stops after the first that sets NumError; answers the last
  // step in every case.
  TCapacityStep& CalculateAllSteps(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);
  TCapacityStep& CalculateStep(int StepIndex, TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);
  // Calculates and answers the last (largest) step.
  TCapacityStep& MaxCapacity(TCompressorCycle& CompCycle, bool CalcTDisc, bool& NumError);

  double MinSpeed() const { return FRange.MinSpeed; }
  void SetMinSpeed(double Value) { FRange.MinSpeed = Value; }
  double MaxSpeed() const { return FRange.MaxSpeed; }
  void SetMaxSpeed(double Value) { FRange.MaxSpeed = Value; }
  double MinFreq() const { return FRange.MinFreq; }
  void SetMinFreq(double Value) { FRange.MinFreq = Value; }
  double MaxFreq() const { return FRange.MaxFreq; }
  void SetMaxFreq(double Value) { FRange.MaxFreq = Value; }
  TCapacityStep& MinStep() const { return Items(0); }
  TCapacityStep& MaxStep() const { return Items(Count() - 1); }
  TCoeffLimit& MinCap() const { return MinStep().CoeffLimit(); }
  TCoeffLimit& MaxCap() const { return MaxStep().CoeffLimit(); }
  // Every step's polynomial set is certified; true for an empty list.
  bool ASERCOMCertified() const;

private:
  void SortSteps();

  // The speed and frequency range of the compressor, copied as one value.
  struct TRange
  {
    double MinSpeed = 0;
    double MaxSpeed = 0;
    double MinFreq = 0;
    double MaxFreq = 0;
  };

  std::vector<std::unique_ptr<TCapacityStep>> FItems;
  TRange FRange;
};

}  // namespace trellisor
