#include "foundation/components/DefaultOperatingConditions.h"

#include <type_traits>

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"

namespace trellisor {

namespace {

// Storages written by builds up to this number lack the two keys below; their stored values, if
// any, are not to be trusted.
constexpr int LastOldFormatBuild = 172;
constexpr const char* ValveDimensioningQualityKey = "DefaultValveDimensioningQuality";
constexpr const char* HotGasMassFlowFacKey = "DefaultHotGasMassFlowFac";
constexpr double OldFormatValveDimensioningQuality = 0.05;
constexpr double OldFormatHotGasMassFlowFac = 2.0;

}  // namespace

bool IsOldStorageFormat(const TDataStorage& AStorage) {
  int Major = 0, Minor = 0, Release = 0, Build = 0;
  SplitVersionText(AStorage.CreateVersion(), Major, Minor, Release, Build);
  return Build <= LastOldFormatBuild;
}

void LimitMinDT(double& Value) {
  if (LessOrNaN(Value, MinDT)) Value = MinDT;
}

void LimitSpecHeatRatio(double& Value) {
  if (LessOrNaN(Value, MinSpecHeatRatio)) Value = MinSpecHeatRatio;
  if (Value > MaxSpecHeatRatio) Value = MaxSpecHeatRatio;
}

// ---- the three shared instances ------------------------------------------------------------------

struct TDefaultOpCondInstances {
  TDefaultOperatingConditions Standard;
  TDefaultOperatingConditions Copy;
  TDefaultOperatingConditions Ammonia;

  TDefaultOpCondInstances() {
    Standard.FillStandardValues();
    Copy.Assign(Standard);
    Ammonia.Assign(Standard);
    Ammonia.FRefrigerants.Clear();
    Ammonia.FRefrigerants.Add("R717");
    Ammonia.FCapacity = 100000;
  }
};

namespace {

TDefaultOpCondInstances& Instances() {
  static TDefaultOpCondInstances Holder;
  return Holder;
}

}  // namespace

TDefaultOperatingConditions& DefaultOpCond() { return Instances().Standard; }
TDefaultOperatingConditions& DefaultOpCondCopy() { return Instances().Copy; }
TDefaultOperatingConditions& DefaultOpCondAmmonia() { return Instances().Ammonia; }

// ---- TDefaultOperatingConditions -----------------------------------------------------------------

void TDefaultOperatingConditions::FillStandardValues() {
  FRefrigerants.Clear();
  FRefrigerants.Add("R134a");
  FCapacity = 10000;
  FCapacityGivenAs = citQe;
  FCondensingTemperature = 303.15;
  FTcReference = tcrBub;
  FCirculationRate = 3.0;
  FPressureRisePump = 200000;
  FPressureRiseGravity = 2.0;
  FDischargeTemperature = 413.15;
  FCondenserSubcooling = 2.0;
  FCondUnitSubcooling = 0;
  FLiquidLineSubcooling = 0;
  FCCAllRefrig = true;
  FAllUsefulSH = false;
  FFixedRGT = false;
  FRGT = 271.15;
  FAmbientTemperature = 305.15;
  FGasCoolerOut = 308.15;
  FGasCoolerOutMin = 288.15;
  FGasCoolerOutMax = 313.15;
  FEtaHX_GC = 0;
  FTIntermediate = 276.15;
  FCapacity_LT = 5000;
  FDischargeTemperature_LT = 413.15;
  FOptimalGascoolerPressure = true;
  FOptimalReceiverPressure = false;
  FDTscIntermediate = 0;
  FEvapCond[etlUndef] = {263.15, 8, 0, 0};
  FEvapCond[etlLT] = {243.15, 8, 0, 0.3};
  FEvapCond[etlMT] = {263.15, 8, 0, 0};
  FCapacity_MT = 10000;
  FDischargeTemperature_MT = 413.15;
  FTReducedHotgasSupply = 288.15;
  FTMainHotGasSupply = 313.15;
  FHotGasMassFlowFac = 2.0;
  FDefrostTemperature = 283.15;
  FDrainTemperature = 263.15;
  FValveDimensioningQuality = 0.05;
  FDTGasCoolerOut = 0;
  FTIntermediateMin = 274.15;
  // One kelvin below TIntermediateMin: it pairs with the minimum gas-cooler case.
  FTIntermediateMax = 273.15;
}

// The stored keys in storage order. "EtaHX_GC" and "DTGasCoolerOut" carry no "Default" prefix and
// "DefaultTMainHotgasSupply" spells "gas" in lower case: stored files use these spellings.
template <class TA, class TD, class F>
void TDefaultOperatingConditions::ForEachStored(TA& A, TD& D, F&& Fn) {
  Fn("Refrigerants", A.FRefrigerants, D.FRefrigerants);

  Fn("DefaultCapacity", A.FCapacity, D.FCapacity);
  Fn("DefaultCapacityGivenAs", A.FCapacityGivenAs, D.FCapacityGivenAs);
  Fn("DefaultCondensingTemperature", A.FCondensingTemperature, D.FCondensingTemperature);
  Fn("DefaultTcReference", A.FTcReference, D.FTcReference);
  Fn("DefaultAmbientTemperature", A.FAmbientTemperature, D.FAmbientTemperature);
  Fn("DefaultCirculationRate", A.FCirculationRate, D.FCirculationRate);
  Fn("DefaultPressureRisePump", A.FPressureRisePump, D.FPressureRisePump);
  Fn("DefaultPressureRiseGravity", A.FPressureRiseGravity, D.FPressureRiseGravity);
  Fn("DefaultDischargeTemperature", A.FDischargeTemperature, D.FDischargeTemperature);
  Fn("DefaultCondenserSubcooling", A.FCondenserSubcooling, D.FCondenserSubcooling);
  Fn("DefaultCondUnitSubcooling", A.FCondUnitSubcooling, D.FCondUnitSubcooling);
  Fn("DefaultLiquidLineSubcooling", A.FLiquidLineSubcooling, D.FLiquidLineSubcooling);

  Fn("DefaultAllUsefulSH", A.FAllUsefulSH, D.FAllUsefulSH);
  Fn("DefaultFixedRGT", A.FFixedRGT, D.FFixedRGT);
  Fn("DefaultRGT", A.FRGT, D.FRGT);
  Fn("DefaultCCAllRefrig", A.FCCAllRefrig, D.FCCAllRefrig);
  Fn("DefaultOptimalGascoolerPressure", A.FOptimalGascoolerPressure, D.FOptimalGascoolerPressure);
  Fn("DefaultOptimalReceiverPressure", A.FOptimalReceiverPressure, D.FOptimalReceiverPressure);

  Fn("DefaultGasCoolerOut", A.FGasCoolerOut, D.FGasCoolerOut);
  Fn("DefaultGasCoolerOutMin", A.FGasCoolerOutMin, D.FGasCoolerOutMin);
  Fn("DefaultGasCoolerOutMax", A.FGasCoolerOutMax, D.FGasCoolerOutMax);
  Fn("EtaHX_GC", A.FEtaHX_GC, D.FEtaHX_GC);
  Fn("DefaultTIntermediate", A.FTIntermediate, D.FTIntermediate);
  Fn("DefaultTIntermediateMin", A.FTIntermediateMin, D.FTIntermediateMin);
  Fn("DefaultTIntermediateMax", A.FTIntermediateMax, D.FTIntermediateMax);
  Fn("DefaultDTscIntermediate", A.FDTscIntermediate, D.FDTscIntermediate);
  Fn("DefaultCapacity_LT", A.FCapacity_LT, D.FCapacity_LT);
  Fn("DefaultDischargeTemperature_LT", A.FDischargeTemperature_LT, D.FDischargeTemperature_LT);
  Fn("DefaultCapacity_MT", A.FCapacity_MT, D.FCapacity_MT);
  Fn("DefaultDischargeTemperature_MT", A.FDischargeTemperature_MT, D.FDischargeTemperature_MT);
  Fn("DTGasCoolerOut", A.FDTGasCoolerOut, D.FDTGasCoolerOut);
  Fn("DefaultTMainHotgasSupply", A.FTMainHotGasSupply, D.FTMainHotGasSupply);
  Fn("DefaultTReducedHotgasSupply", A.FTReducedHotgasSupply, D.FTReducedHotgasSupply);
  Fn("DefaultDefrostTemperature", A.FDefrostTemperature, D.FDefrostTemperature);
  Fn("DefaultDrainTemperature", A.FDrainTemperature, D.FDrainTemperature);

  Fn(ValveDimensioningQualityKey, A.FValveDimensioningQuality, D.FValveDimensioningQuality);
  Fn(HotGasMassFlowFacKey, A.FHotGasMassFlowFac, D.FHotGasMassFlowFac);

  static const char* const LevelSuffix[] = {"", "_LT", "_MT"};
  for (int Level = etlUndef; Level <= etlMT; ++Level) {
    const std::string Suffix = LevelSuffix[Level];
    auto& Row = A.FEvapCond[Level];
    const auto& DefaultRow = D.FEvapCond[Level];
    Fn("DefaultEvaporatingTemperature" + Suffix, Row.EvaporatingTemperature, DefaultRow.EvaporatingTemperature);
    Fn("DefaultEvaporatorSuperheat" + Suffix, Row.EvaporatorSuperheat, DefaultRow.EvaporatorSuperheat);
    Fn("DefaultSuctionLineSuperheat" + Suffix, Row.SuctionLineSuperheat, DefaultRow.SuctionLineSuperheat);
    Fn("DefaultEtaHX" + Suffix, Row.EtaHX, DefaultRow.EtaHX);
  }
}

// Every field is stored, so the walk over the stored values copies them all.
void TDefaultOperatingConditions::Assign(const TDefaultOperatingConditions& ADefault) {
  if (&ADefault == this) return;
  ForEachStored(*this, ADefault, [](const std::string&, auto& Field, const auto& Source) {
    using T = std::decay_t<decltype(Field)>;
    if constexpr (std::is_same_v<T, TStringList>) Field.Assign(Source);
    else Field = Source;
  });
}

std::unique_ptr<TDefaultOperatingConditions> TDefaultOperatingConditions::CreateCopy() const {
  auto Result = std::make_unique<TDefaultOperatingConditions>();
  Result->Assign(*this);
  return Result;
}

void TDefaultOperatingConditions::SetDefaultValues() { Assign(DefaultOpCond()); }

bool TDefaultOperatingConditions::IsEqual(const TDefaultOperatingConditions& ADefCond) const {
  if (!SameText(FRefrigerants.CommaText(), ADefCond.FRefrigerants.CommaText())) return false;
  const double TDefaultOperatingConditions::*const Doubles[] = {
      &TDefaultOperatingConditions::FCapacity,
      &TDefaultOperatingConditions::FCondensingTemperature,
      &TDefaultOperatingConditions::FAmbientTemperature,
      &TDefaultOperatingConditions::FCirculationRate,
      &TDefaultOperatingConditions::FPressureRisePump,
      &TDefaultOperatingConditions::FPressureRiseGravity,
      &TDefaultOperatingConditions::FDischargeTemperature,
      &TDefaultOperatingConditions::FCondenserSubcooling,
      &TDefaultOperatingConditions::FCondUnitSubcooling,
      &TDefaultOperatingConditions::FLiquidLineSubcooling,
      &TDefaultOperatingConditions::FGasCoolerOut,
      &TDefaultOperatingConditions::FGasCoolerOutMin,
      &TDefaultOperatingConditions::FGasCoolerOutMax,
      &TDefaultOperatingConditions::FEtaHX_GC,
      &TDefaultOperatingConditions::FTIntermediate,
      &TDefaultOperatingConditions::FTIntermediateMin,
      &TDefaultOperatingConditions::FTIntermediateMax,
      &TDefaultOperatingConditions::FDTscIntermediate,
      &TDefaultOperatingConditions::FCapacity_LT,
      &TDefaultOperatingConditions::FDischargeTemperature_LT,
      &TDefaultOperatingConditions::FCapacity_MT,
      &TDefaultOperatingConditions::FDischargeTemperature_MT,
      &TDefaultOperatingConditions::FDTGasCoolerOut,
      &TDefaultOperatingConditions::FTReducedHotgasSupply,
      &TDefaultOperatingConditions::FTMainHotGasSupply,
      &TDefaultOperatingConditions::FHotGasMassFlowFac,
      &TDefaultOperatingConditions::FDefrostTemperature,
      &TDefaultOperatingConditions::FDrainTemperature,
      &TDefaultOperatingConditions::FValveDimensioningQuality,
  };
  for (const auto Field : Doubles)
    if (!SameValue(this->*Field, ADefCond.*Field)) return false;
  for (int Level = etlUndef; Level <= etlMT; ++Level) {
    const TDefOpCondEvap& A = FEvapCond[Level];
    const TDefOpCondEvap& B = ADefCond.FEvapCond[Level];
    if (!SameValue(A.EvaporatingTemperature, B.EvaporatingTemperature) ||
        !SameValue(A.EvaporatorSuperheat, B.EvaporatorSuperheat) ||
        !SameValue(A.SuctionLineSuperheat, B.SuctionLineSuperheat) || !SameValue(A.EtaHX, B.EtaHX))
      return false;
  }
  return FCapacityGivenAs == ADefCond.FCapacityGivenAs && FTcReference == ADefCond.FTcReference &&
         FOptimalGascoolerPressure == ADefCond.FOptimalGascoolerPressure &&
         FOptimalReceiverPressure == ADefCond.FOptimalReceiverPressure;
}

std::string TDefaultOperatingConditions::DefaultRefrigerant() const {
  return FRefrigerants.Count() > 0 ? FRefrigerants[0] : std::string("R134a");
}

void TDefaultOperatingConditions::SetDefaultRefrigerant(const std::string& Value) {
  FRefrigerants.Clear();
  FRefrigerants.Add(Value);
}

void TDefaultOperatingConditions::SaveToStorage(TDataStorage& AStorage, const std::string& Section) const {
  ForEachStored(*this, *this, [&](const std::string& Key, const auto& Field, const auto&) {
    using T = std::decay_t<decltype(Field)>;
    if constexpr (std::is_same_v<T, TStringList>) AStorage.WriteStringList(Section, Key, Field);
    else if constexpr (std::is_same_v<T, double>) AStorage.WriteDouble(Section, Key, Field);
    else if constexpr (std::is_same_v<T, bool>) AStorage.WriteBool(Section, Key, Field);
    else SaveEnumToStorage(Field, AStorage, Section, Key);
  });
}

void TDefaultOperatingConditions::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section) {
  const bool OldFormat = IsOldStorageFormat(AStorage);

  const TDefaultOperatingConditions& Defaults = DefaultOpCond();
  ForEachStored(*this, Defaults, [&](const std::string& Key, auto& Field, const auto& Default) {
    using T = std::decay_t<decltype(Field)>;
    if constexpr (std::is_same_v<T, TStringList>) {
      AStorage.ReadStringList(Section, Key, Field);
    } else if constexpr (std::is_same_v<T, double>) {
      if (OldFormat && Key == ValveDimensioningQualityKey) Field = OldFormatValveDimensioningQuality;
      else if (OldFormat && Key == HotGasMassFlowFacKey) Field = OldFormatHotGasMassFlowFac;
      else Field = AStorage.ReadDouble(Section, Key, Default);
    } else if constexpr (std::is_same_v<T, bool>) {
      Field = AStorage.ReadBool(Section, Key, Default);
    } else {
      LoadEnumFromStorage(Field, AStorage, Section, Key, Default);
    }
  });
}

}  // namespace trellisor
