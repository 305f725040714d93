#pragma once
// Condensing units: compressors with an air-cooled condenser and its fans. The capacity at an
// ambient temperature follows from the condenser heat balance Qc = UA dT, solved for the condensing
// temperature. The CO2 (transcritical) unit is evaluated straight from polynomials in the evaporating
// and the effective ambient temperature.

#include "compressors/products/CCComponent.h"
#include "foundation/storage/StoredFields.h"

#include <array>
#include <memory>
#include <string>

namespace trellisor {

// K of effective ambient temperature per m of altitude.
inline constexpr double AltitudeTemperatureRise = 0.002;

// Condenser UA coefficients c0..c9; which are used depends on the UA equation (0..6).
using TUA_polynomial = std::array<double, 10>;

struct TEcoDesignBasicResult
{
  double SEPR = 0;
  double COPA = 0;
  bool Included = false;
  double SumDemand = 0;
  double SumPower = 0;
  TRatedCapacityType_EcoDesign RatedCapType = rctLow;
  TApplication_EcoDesign OpTemp = edaLow;
  TEcoDesignCompliance EcoDesignCompliance = edcNone;
};
// Indexed by TApplication_EcoDesign.
using TEcoDesignBasicResults = std::array<TEcoDesignBasicResult, 2>;

class TCondensingUnitModel : public TStored<TCondensingUnitModel, TCCComponent>
{
public:
  TCondensingUnitModel();
  static std::unique_ptr<TCondensingUnitModel> Create() { return std::make_unique<TCondensingUnitModel>(); }

  // The superheat check, then the condensing-unit envelope test of the step being calculated.
  bool CheckOperatingPoint(TCompressorCycle& ACycle) override;
  // Compressor plus fans.
  double GetI_tot() const override;
  double GetW_tot() const override;
  using TCCComponent::CalculateCapacity;
  // Solves the condenser balance for the condensing temperature at the cycle's ambient temperature
  // and altitude. False with error -50 when no condensing temperature at or above the effective
  // ambient temperature balances the condenser; the result is then reset (Tc 0).
  bool CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                         bool IgnoreEnvelopeErrors, bool& NumericalError) override;
  // A; 0 without power code. Single-phase fans on a three-phase supply draw the current of one fan
  // for up to three fans and of two for more.
  virtual double GetI_fan() const;
  // W
  virtual double GetW_fan() const;

  double I_fan() const { return GetI_fan(); }
  double W_fan() const { return GetW_fan(); }
  double CapI_tot(int Idx) const { return CapResults(Idx).I_comp() + GetI_fan(); }
  double CapW_tot(int Idx) const { return CapResults(Idx).W_comp() + GetW_fan(); }
  // Tamb + 0.002 K/m x altitude of the cycle's condenser conditions (K).
  static double AmbientTemperature(const TCompressorCycle& ACycle);
  // The residual Qc - UA dT (W) at the saturated condensing temperature Tc (K) of the calculation in
  // progress; not a number when the cycle or the step cannot be calculated there.
  double CondenserBalance(double Tc);
  // "ID | R404A | range number | DLLP | applications".
  std::string TavrondID() const;
  bool TranscriticalCondensingUnit() const { return Refrigerant() == "R744"; }
  // The DLLR of the envelope of main step 0; -2 without main step.
  int DLLR() const;
  void SetDLLR(int Value);

  const TUA_polynomial& UA_poly() const { return FUA_poly; }
  void SetUA_poly(const TUA_polynomial& Value) { FUA_poly = Value; }
  int UAEquation() const { return FUAEquation; }
  void SetUAEquation(int Value) { FUAEquation = Value; }
  // The temperature difference is taken at the middle of the refrigerant's glide.
  bool UA_CondMiddle() const { return FUA_CondMiddle; }
  void SetUA_CondMiddle(bool Value) { FUA_CondMiddle = Value; }
  int NumFans() const { return FNumFans; }
  void SetNumFans(int Value) { FNumFans = Value; }
  int FanPhases() const { return FFanPhases; }
  void SetFanPhases(int Value) { FFanPhases = Value; }
  // W per fan
  double FanPower() const { return FFanPower; }
  void SetFanPower(double Value) { FFanPower = Value; }
  // A per fan
  double FanCurrent() const { return FFanCurrent; }
  void SetFanCurrent(double Value) { FFanCurrent = Value; }
  const std::string& CompressorModel() const { return FCompressorModel; }
  void SetCompressorModel(const std::string& Value) { FCompressorModel = Value; }
  TCondApplicationSet Applications() const { return FApplications; }
  void SetApplications(TCondApplicationSet Value) { FApplications = Value; }
  TEcodesignCondition EcodesignCondition() const { return FEcodesignCondition; }
  void SetEcodesignCondition(TEcodesignCondition Value) { FEcodesignCondition = Value; }
  const std::string& Range() const { return FRange; }
  void SetRange(const std::string& Value) { FRange = Value; }
  const std::string& Version() const { return FVersion; }
  void SetVersion(const std::string& Value) { FVersion = Value; }
  // The position of the range in the catalogue's range list when the unit was read.
  int RangeIdx() const { return FRangeIdx; }
  void SetRangeIdx(int Value) { FRangeIdx = Value; }
  // All zero until set.
  TEcoDesignBasicResults& EcoDesignBasicResults() { return FEcoDesignBasicResults.Use(); }
  const TEcoDesignBasicResults& EcoDesignBasicResults() const { return FEcoDesignBasicResults.Get(); }
  bool CalcAWEF() const { return FCalcAWEF; }
  void SetCalcAWEF(bool Value) { FCalcAWEF = Value; }
  TAWEFApplication AWEFAppl() const { return FAWEFAppl; }
  void SetAWEFAppl(TAWEFApplication Value) { FAWEFAppl = Value; }
  // Sorted, duplicates ignored.
  TStringList& Regions() { return FRegions; }
  const TStringList& Regions() const { return FRegions; }

protected:
  // Keeps the calculation in progress and makes the step's coefficient limit the current one.
  void StartCalculation(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc);
  TCompressorCycle* CompCycle() const { return FCompCycle; }

private:
  // The envelope of main step 0; null without main step or envelope.
  TCompressorEnvelope* FirstEnvelope() const;

  int FNumFans = 0;
  int FFanPhases = 0;
  double FFanPower = 0;
  double FFanCurrent = 0;
  std::string FCompressorModel;
  TCondApplicationSet FApplications;
  std::string FRange;
  std::string FVersion;
  bool FCalcAWEF = false;
  TStringList FRegions;
  // The calculation in progress; not owned.
  TCompressorCycle* FCompCycle = nullptr;
  bool FCheckPoint = false;
  int FCapacityIdx = 0;
  int FRangeIdx = 0;
  bool FCalcTDisc = false;
  TUA_polynomial FUA_poly{};
  TMadeOnUse<TEcoDesignBasicResults> FEcoDesignBasicResults;
  int FUAEquation = 0;
  TAWEFApplication FAWEFAppl = awefUnknown;
  bool FUA_CondMiddle = false;
  TEcodesignCondition FEcodesignCondition = ecSH10;
  // The condensing temperature (K) the last balance was evaluated at.
  double FLastBalanceTc = 0;

  friend class TFieldList;
  // Copies the unit data as well, but not RangeIdx, the Ecodesign results or the calculation in
  // progress.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TCondensingUnitModel, TCCComponent>;

class TCO2CondensingUnitModel : public TStored<TCO2CondensingUnitModel, TCondensingUnitModel>
{
public:
  TCO2CondensingUnitModel();
  static std::unique_ptr<TCO2CondensingUnitModel> Create() { return std::make_unique<TCO2CondensingUnitModel>(); }

  // The condensing-unit envelope test alone.
  bool CheckOperatingPoint(TCompressorCycle& ACycle) override;
  using TCondensingUnitModel::CalculateCapacity;
  // Capacity, power and current from the step's polynomials at the evaporating and the effective
  // ambient temperature (°C). With CheckPoint the answer is the envelope test's (true again with
  // IgnoreEnvelopeErrors); false with NumericalError when the step has no polynomial set.
  bool CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                         bool IgnoreEnvelopeErrors, bool& NumericalError) override;
  double GetI_fan() const override { return 0; }
  double GetW_fan() const override { return 0; }
};

extern template class TStored<TCO2CondensingUnitModel, TCondensingUnitModel>;

}  // namespace trellisor
