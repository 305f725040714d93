#pragma once
// The defaults every new set of operating conditions starts from, and the model-wide calculation
// settings. Temperatures in K, capacities in W, pressures in Pa.

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/StoredFields.h"
#include "platform/StringList.h"

namespace trellisor {

class TDataStorage;

// ---- model-wide settings -----------------------------------------------------------------------
// Fixed at build time.

// Load the compressor catalogue on a worker thread.
inline constexpr bool BackgroundCatalogueLoad = true;
// Per TPowerSupply member; part of compressor selection identifiers.
inline constexpr std::string_view PowerSupplyFrequencyText[] = {"0", "0", "50", "60", "0"};
inline constexpr double DefaultEtaIs = 0.7;    // isentropic efficiency of compressors
inline constexpr double DefaultfQ = 0.03;      // heat-loss fraction of compressors
inline constexpr double MaxTDisc = 413.15;     // K, highest discharge temperature of a limited cycle
inline constexpr double DTDiscMinAboveTc = 5;  // K, least excess of the discharge temperature over Tc
// Pa; saturation states are only evaluated below the critical pressure minus this margin. Each
// refrigerant wrapper starts with it (TRefrigWrapper::NearCriticalMargin).
inline constexpr double NearCriticalMargin = 10000;
inline constexpr double MinDT = 0.01;                     // K, smallest temperature difference
inline constexpr double DefaultLiqPresRecoveryFac = 0.9;  // FL of Kv-based valves
inline constexpr double DefaultDiffPresRatioFac = 0.65;   // xT of Kv-based valves
inline constexpr TNetExpansionFactorType DefaultNetExpansionFactorType = nftEN60534;
inline constexpr double MinSpecHeatRatio = 1.08;
inline constexpr double MaxSpecHeatRatio = 1.65;
// Reynolds numbers bounding the laminar-turbulent transition of the friction factor.
inline constexpr double ReLaminarLimit = 2000;
inline constexpr double ReTurbulentLimit = 3000;
inline constexpr double DefaultVOQModuleFactor = 0.7;
inline constexpr double DefaultWaterValveFactor = 0.85;
inline constexpr double MaxVelocity = 75;  // m/s; two-phase fittings and pipes warn above it
inline constexpr double VOQValveLimit = 150;
inline constexpr double VOQValveOffset = 1.0;
inline constexpr double VOQValveFactor = 0.1;
inline constexpr double DefaultOrificeFactor = 0.72;
inline constexpr double DefaultOrificeEpsPower = 15;
// Parameters, in this order, of the optimum gas-cooler pressure correlation.
inline constexpr std::array<double, 5> OptPgcParams = {24.0, 1.0, 29.0, 2.6, 0.0};
// Percent; below it a Kv-based valve reports its information message.
inline constexpr double MinCapacityPctInfo = 95;
inline constexpr double DefaultFacLiqEjectorSuc = 0.03;
inline constexpr double MinCompressorSuperheat = 5;  // K; a compressor warns below this total superheat
// Selects the alternative inlet and outlet pressure calculation of pipes.
inline constexpr bool PipeAlternativeCalc = false;

// A storage written by a build numbered 172 or lower, or by one that names no build (its
// CreateVersion). Such storages lack the defaults' two dimensioning values for hot-gas defrost, and
// what they hold under the defrost part's items of the same meaning is not to be trusted.
bool IsOldStorageFormat(const TDataStorage& AStorage);

// Raises Value to MinDT when it is smaller or NaN.
void LimitMinDT(double& Value);
// Raises Value to MinSpecHeatRatio when it is smaller or NaN, lowers it to MaxSpecHeatRatio when
// it is larger.
void LimitSpecHeatRatio(double& Value);

// ---- default operating conditions --------------------------------------------------------------

enum TEvaporatorTemperatureLevel : int
{
  etlUndef,
  etlLT,
  etlMT
};

struct TDefOpCondEvap
{
  double EvaporatingTemperature = 0;  // K
  double EvaporatorSuperheat = 0;     // K
  double SuctionLineSuperheat = 0;    // K
  double EtaHX = 0;                   // suction-line heat exchanger efficiency, 0..1
};

// One row per TEvaporatorTemperatureLevel.
using TEvapCond = std::array<TDefOpCondEvap, 3>;

class TDefaultOperatingConditions : public TStored<TDefaultOperatingConditions>
{
public:
  // Empty Refrigerants, every value zero or false; SetDefaultValues gives the standard defaults.
  TDefaultOperatingConditions() = default;
  TDefaultOperatingConditions(const TDefaultOperatingConditions&) = delete;
  TDefaultOperatingConditions& operator=(const TDefaultOperatingConditions&) = delete;
  virtual ~TDefaultOperatingConditions() = default;

  // Assign(DefaultOpCond()).
  void SetDefaultValues();
  // Refrigerants (letter case ignored), the doubles within the model's tolerance, the two
  // enumerations and the two optimum-pressure flags. CCAllRefrig, AllUsefulSH, FixedRGT and RGT
  // take no part.
  bool IsEqual(const TDefaultOperatingConditions& ADefCond) const;

  // The keys stand without prefix in Section, a section of the settings file of their own. Loading
  // reads every key with the value of DefaultOpCond() as default; a missing "Refrigerants" leaves the
  // list as it is; a storage of the old format (IsOldStorageFormat) gives the two dimensioning values
  // of that time, 0.05 and 2. Never raises: an unknown enumeration value reads as the default.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section) const
  {
    TStored::SaveToStorage(AStorage, Section, "");
  }
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section)
  {
    TStored::LoadFromStorage(AStorage, Section, "");
  }

  // The first refrigerant, or "R134a" for an empty list; setting it leaves it the only entry.
  std::string DefaultRefrigerant() const;
  void SetDefaultRefrigerant(const std::string& Value);

  // In order of preference.
  TStringList& Refrigerants() { return FRefrigerants; }
  const TStringList& Refrigerants() const { return FRefrigerants; }
  double Capacity() const { return FCapacity; }
  void SetCapacity(double Value) { FCapacity = Value; }
  TCapacityInputType CapacityGivenAs() const { return FCapacityGivenAs; }
  void SetCapacityGivenAs(TCapacityInputType Value) { FCapacityGivenAs = Value; }
  double CondensingTemperature() const { return FCondensingTemperature; }
  void SetCondensingTemperature(double Value) { FCondensingTemperature = Value; }
  TSaturatedTemperatureReference TcReference() const { return FTcReference; }
  void SetTcReference(TSaturatedTemperatureReference Value) { FTcReference = Value; }
  double CirculationRate() const { return FCirculationRate; }
  void SetCirculationRate(double Value) { FCirculationRate = Value; }
  double PressureRisePump() const { return FPressureRisePump; }
  void SetPressureRisePump(double Value) { FPressureRisePump = Value; }
  double PressureRiseGravity() const { return FPressureRiseGravity; }
  void SetPressureRiseGravity(double Value) { FPressureRiseGravity = Value; }
  double DischargeTemperature() const { return FDischargeTemperature; }
  void SetDischargeTemperature(double Value) { FDischargeTemperature = Value; }
  double CondenserSubcooling() const { return FCondenserSubcooling; }
  void SetCondenserSubcooling(double Value) { FCondenserSubcooling = Value; }
  double CondUnitSubcooling() const { return FCondUnitSubcooling; }
  void SetCondUnitSubcooling(double Value) { FCondUnitSubcooling = Value; }
  double LiquidLineSubcooling() const { return FLiquidLineSubcooling; }
  void SetLiquidLineSubcooling(double Value) { FLiquidLineSubcooling = Value; }
  bool CCAllRefrig() const { return FCCAllRefrig; }
  void SetCCAllRefrig(bool Value) { FCCAllRefrig = Value; }
  bool AllUsefulSH() const { return FAllUsefulSH; }
  void SetAllUsefulSH(bool Value) { FAllUsefulSH = Value; }
  bool FixedRGT() const { return FFixedRGT; }
  void SetFixedRGT(bool Value) { FFixedRGT = Value; }
  double RGT() const { return FRGT; }
  void SetRGT(double Value) { FRGT = Value; }
  double AmbientTemperature() const { return FAmbientTemperature; }
  void SetAmbientTemperature(double Value) { FAmbientTemperature = Value; }
  double GasCoolerOut() const { return FGasCoolerOut; }
  void SetGasCoolerOut(double Value) { FGasCoolerOut = Value; }
  double GasCoolerOutMin() const { return FGasCoolerOutMin; }
  void SetGasCoolerOutMin(double Value) { FGasCoolerOutMin = Value; }
  double GasCoolerOutMax() const { return FGasCoolerOutMax; }
  void SetGasCoolerOutMax(double Value) { FGasCoolerOutMax = Value; }
  double EtaHX_GC() const { return FEtaHX_GC; }
  void SetEtaHX_GC(double Value) { FEtaHX_GC = Value; }
  double TIntermediate() const { return FTIntermediate; }
  void SetTIntermediate(double Value) { FTIntermediate = Value; }
  double Capacity_LT() const { return FCapacity_LT; }
  void SetCapacity_LT(double Value) { FCapacity_LT = Value; }
  double DischargeTemperature_LT() const { return FDischargeTemperature_LT; }
  void SetDischargeTemperature_LT(double Value) { FDischargeTemperature_LT = Value; }
  bool OptimalGascoolerPressure() const { return FOptimalGascoolerPressure; }
  void SetOptimalGascoolerPressure(bool Value) { FOptimalGascoolerPressure = Value; }
  bool OptimalReceiverPressure() const { return FOptimalReceiverPressure; }
  void SetOptimalReceiverPressure(bool Value) { FOptimalReceiverPressure = Value; }
  double DTscIntermediate() const { return FDTscIntermediate; }
  void SetDTscIntermediate(double Value) { FDTscIntermediate = Value; }
  const TEvapCond& EvapCond() const { return FEvapCond; }
  const TDefOpCondEvap& EvapCond(TEvaporatorTemperatureLevel Level) const { return FEvapCond[Level]; }
  void SetEvapCond(const TEvapCond& Value) { FEvapCond = Value; }
  void SetEvapCond(TEvaporatorTemperatureLevel Level, const TDefOpCondEvap& Value) { FEvapCond[Level] = Value; }
  double Capacity_MT() const { return FCapacity_MT; }
  void SetCapacity_MT(double Value) { FCapacity_MT = Value; }
  double DischargeTemperature_MT() const { return FDischargeTemperature_MT; }
  void SetDischargeTemperature_MT(double Value) { FDischargeTemperature_MT = Value; }
  double TReducedHotgasSupply() const { return FTReducedHotgasSupply; }
  void SetTReducedHotgasSupply(double Value) { FTReducedHotgasSupply = Value; }
  double TMainHotGasSupply() const { return FTMainHotGasSupply; }
  void SetTMainHotGasSupply(double Value) { FTMainHotGasSupply = Value; }
  double HotGasMassFlowFac() const { return FHotGasMassFlowFac; }
  void SetHotGasMassFlowFac(double Value) { FHotGasMassFlowFac = Value; }
  double DefrostTemperature() const { return FDefrostTemperature; }
  void SetDefrostTemperature(double Value) { FDefrostTemperature = Value; }
  double DrainTemperature() const { return FDrainTemperature; }
  void SetDrainTemperature(double Value) { FDrainTemperature = Value; }
  double ValveDimensioningQuality() const { return FValveDimensioningQuality; }
  void SetValveDimensioningQuality(double Value) { FValveDimensioningQuality = Value; }
  double DTGasCoolerOut() const { return FDTGasCoolerOut; }
  void SetDTGasCoolerOut(double Value) { FDTGasCoolerOut = Value; }
  double TIntermediateMin() const { return FTIntermediateMin; }
  void SetTIntermediateMin(double Value) { FTIntermediateMin = Value; }
  double TIntermediateMax() const { return FTIntermediateMax; }
  void SetTIntermediateMax(double Value) { FTIntermediateMax = Value; }

private:
  friend struct TDefaultOpCondInstances;

  friend class TFieldList;
  // The stored and copied fields in storage order (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
  void FillStandardValues();

  TStringList FRefrigerants;
  double FCapacity = 0;
  TCapacityInputType FCapacityGivenAs = citQe;
  double FCondensingTemperature = 0;
  TSaturatedTemperatureReference FTcReference = tcrDew;
  double FCirculationRate = 0;
  double FPressureRisePump = 0;
  double FPressureRiseGravity = 0;
  double FDischargeTemperature = 0;
  double FCondenserSubcooling = 0;
  double FCondUnitSubcooling = 0;
  double FLiquidLineSubcooling = 0;
  bool FCCAllRefrig = false;
  bool FAllUsefulSH = false;
  bool FFixedRGT = false;
  double FRGT = 0;
  double FAmbientTemperature = 0;
  double FGasCoolerOut = 0;
  double FGasCoolerOutMin = 0;
  double FGasCoolerOutMax = 0;
  double FEtaHX_GC = 0;
  double FTIntermediate = 0;
  double FCapacity_LT = 0;
  double FDischargeTemperature_LT = 0;
  bool FOptimalGascoolerPressure = false;
  bool FOptimalReceiverPressure = false;
  double FDTscIntermediate = 0;
  TEvapCond FEvapCond{};
  double FCapacity_MT = 0;
  double FDischargeTemperature_MT = 0;
  double FTReducedHotgasSupply = 0;
  double FTMainHotGasSupply = 0;
  double FHotGasMassFlowFac = 0;
  double FDefrostTemperature = 0;
  double FDrainTemperature = 0;
  double FValveDimensioningQuality = 0;
  double FDTGasCoolerOut = 0;
  double FTIntermediateMin = 0;
  double FTIntermediateMax = 0;
};

extern template class TCopied<TDefaultOperatingConditions>;
extern template class TStored<TDefaultOperatingConditions>;

// The standard defaults, the source of every default of the operating conditions.
TDefaultOperatingConditions& DefaultOpCond();
// A copy of DefaultOpCond as it was at start.
TDefaultOperatingConditions& DefaultOpCondCopy();
// DefaultOpCond for R717 alone, with a capacity of 100000 W.
TDefaultOperatingConditions& DefaultOpCondAmmonia();

}  // namespace trellisor
