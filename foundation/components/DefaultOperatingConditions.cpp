/*
 * Keeps three shared sets of operating-condition defaults and describes in one field list how such
 * a set is stored, loaded and copied. The three are built together on first use: literal values
 * fill the standard set, and the other two are assigned from it. The standard set then also
 * supplies resets and keys absent from a storage, so changing it at run time alters later resets
 * and loads. Comparison names its fields itself instead of using the field list, so a new field
 * has to be considered in both places.
 */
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

bool IsOldStorageFormat(const TDataStorage& AStorage)
{
  int Major = 0, Minor = 0, Release = 0, Build = 0;
  SplitVersionText(AStorage.CreateVersion(), Major, Minor, Release, Build);
  // The build number decides alone, whatever the major, minor and release parts say: 172 is old,
  // 173 is not.
  return Build <= LastOldFormatBuild;
}

void LimitMinDT(double& Value)
{
  // A plain less-than is false for NaN and would let it through. Here both 0.004 and NaN become
  // 0.01.
  if (LessOrNaN(Value, MinDT))
    Value = MinDT;
}

void LimitSpecHeatRatio(double& Value)
{
  // The lower bound goes first because it also turns NaN into 1.08, so the upper check below
  // compares a real number.
  if (LessOrNaN(Value, MinSpecHeatRatio))
    Value = MinSpecHeatRatio;
  // A value of 1.7 comes out as 1.65; values from 1.08 to 1.65 pass unchanged.
  if (Value > MaxSpecHeatRatio)
    Value = MaxSpecHeatRatio;
}

// ---- the three shared instances ------------------------------------------------------------------

struct TDefaultOpCondInstances
{
  TDefaultOperatingConditions Standard;
  TDefaultOperatingConditions Copy;
  TDefaultOperatingConditions Ammonia;

  TDefaultOpCondInstances()
  {
    // Has to run before the two Assign calls, which would otherwise copy zeros and an empty
    // refrigerant list.
    Standard.FillStandardValues();
    // The copies run while the static holder in Instances() is still being constructed. Calling
    // DefaultOpCond() from here would enter that construction again, which the language leaves
    // undefined, so nothing on the copy path may ask for it.
    Copy.Assign(Standard);
    Ammonia.Assign(Standard);
    // The assigned list already holds R134a. Without Clear, R717 would come second and
    // DefaultRefrigerant would still return R134a.
    Ammonia.FRefrigerants.Clear();
    Ammonia.FRefrigerants.Add("R717");
    Ammonia.FCapacity = 100000;
  }
};

namespace {

TDefaultOpCondInstances& Instances()
{
  // Constructed on the first call, once even with several threads, so code that runs during static
  // initialization elsewhere can already ask for the defaults.
  static TDefaultOpCondInstances Holder;
  return Holder;
}

}  // namespace

// The three accessors hand out writable references to separate objects. A change made through one
// does not reach the other two, which were filled once at construction.
TDefaultOperatingConditions& DefaultOpCond() { return Instances().Standard; }
TDefaultOperatingConditions& DefaultOpCondCopy() { return Instances().Copy; }
TDefaultOperatingConditions& DefaultOpCondAmmonia() { return Instances().Ammonia; }

// ---- TDefaultOperatingConditions -----------------------------------------------------------------

void TDefaultOperatingConditions::FillStandardValues()
{
  // Cleared first so that filling a set again does not lengthen its list.
  FRefrigerants.Clear();
  FRefrigerants.Add("R134a");
  FCapacity = 10000;
  FCapacityGivenAs = citQe;
  // Absolute temperatures are in kelvin, so 303.15 is 30 °C; subcoolings and other differences are
  // plain kelvin steps.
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
  // The braces follow the member order of TDefOpCondEvap: evaporating temperature, evaporator
  // superheat, suction line superheat, EtaHX. The etlLT row thus means 243.15 K (-30 °C), 8 K, 0 K
  // and an efficiency of 0.3.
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
template <class V>
void TDefaultOperatingConditions::Fields(V&& Field)
{
  using T = TDefaultOperatingConditions;
  // A missing key loads the standard default's value.
  const auto Standard = [&Field](const std::string& Key, auto Member) {
    // The default is passed as a callable, so describing the fields does not itself call
    // DefaultOpCond(), which matters while the shared sets are being built. std::invoke lets one
    // lambda serve both plain member pointers and the row accessors used for the evaporator
    // levels.
    Field(Key, Member, [Member] { return std::invoke(Member, DefaultOpCond()); });
  };
  // The two dimensioning values of a storage of the old format are those of that time.
  const auto SinceOldFormat = [](double T::*Member, double OldFormatValue) {
    // The three callables write, read and copy the member, in that order. Only reading depends on
    // the storage's age.
    return TCustomField{
      [Member](const T& C, TDataStorage& S, const std::string& Sec, const std::string& Id) {
        S.WriteDouble(Sec, Id, C.*Member);
      },
      [Member, OldFormatValue](T& C, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
        // For an old storage the key is not even looked up. Build 172 yields OldFormatValue
        // whatever it holds, while build 173 without the key yields the current value of
        // DefaultOpCond().
        C.*Member = IsOldStorageFormat(S) ? OldFormatValue : S.ReadDouble(Sec, Id, DefaultOpCond().*Member);
      },
      [Member](T& C, const T& Source) { C.*Member = Source.*Member; }};
  };
  // A missing item leaves the list as it is.
  Field("Refrigerants", &T::FRefrigerants);

  Standard("DefaultCapacity", &T::FCapacity);
  Standard("DefaultCapacityGivenAs", &T::FCapacityGivenAs);
  Standard("DefaultCondensingTemperature", &T::FCondensingTemperature);
  Standard("DefaultTcReference", &T::FTcReference);
  Standard("DefaultAmbientTemperature", &T::FAmbientTemperature);
  Standard("DefaultCirculationRate", &T::FCirculationRate);
  Standard("DefaultPressureRisePump", &T::FPressureRisePump);
  Standard("DefaultPressureRiseGravity", &T::FPressureRiseGravity);
  Standard("DefaultDischargeTemperature", &T::FDischargeTemperature);
  Standard("DefaultCondenserSubcooling", &T::FCondenserSubcooling);
  Standard("DefaultCondUnitSubcooling", &T::FCondUnitSubcooling);
  Standard("DefaultLiquidLineSubcooling", &T::FLiquidLineSubcooling);

  // This flag, the next two fields and DefaultCCAllRefrig are stored and copied, although IsEqual
  // leaves them out.
  Standard("DefaultAllUsefulSH", &T::FAllUsefulSH);
  Standard("DefaultFixedRGT", &T::FFixedRGT);
  Standard("DefaultRGT", &T::FRGT);
  Standard("DefaultCCAllRefrig", &T::FCCAllRefrig);
  Standard("DefaultOptimalGascoolerPressure", &T::FOptimalGascoolerPressure);
  Standard("DefaultOptimalReceiverPressure", &T::FOptimalReceiverPressure);

  Standard("DefaultGasCoolerOut", &T::FGasCoolerOut);
  Standard("DefaultGasCoolerOutMin", &T::FGasCoolerOutMin);
  Standard("DefaultGasCoolerOutMax", &T::FGasCoolerOutMax);
  Standard("EtaHX_GC", &T::FEtaHX_GC);
  Standard("DefaultTIntermediate", &T::FTIntermediate);
  Standard("DefaultTIntermediateMin", &T::FTIntermediateMin);
  Standard("DefaultTIntermediateMax", &T::FTIntermediateMax);
  Standard("DefaultDTscIntermediate", &T::FDTscIntermediate);
  Standard("DefaultCapacity_LT", &T::FCapacity_LT);
  Standard("DefaultDischargeTemperature_LT", &T::FDischargeTemperature_LT);
  Standard("DefaultCapacity_MT", &T::FCapacity_MT);
  Standard("DefaultDischargeTemperature_MT", &T::FDischargeTemperature_MT);
  Standard("DTGasCoolerOut", &T::FDTGasCoolerOut);
  Standard("DefaultTMainHotgasSupply", &T::FTMainHotGasSupply);
  Standard("DefaultTReducedHotgasSupply", &T::FTReducedHotgasSupply);
  Standard("DefaultDefrostTemperature", &T::FDefrostTemperature);
  Standard("DefaultDrainTemperature", &T::FDrainTemperature);

  Field(ValveDimensioningQualityKey, SinceOldFormat(&T::FValveDimensioningQuality, OldFormatValveDimensioningQuality));
  Field(HotGasMassFlowFacKey, SinceOldFormat(&T::FHotGasMassFlowFac, OldFormatHotGasMassFlowFac));

  // Indexed by the enumeration value, so the order must stay that of TEvaporatorTemperatureLevel.
  // Level etlMT gives keys such as "DefaultEtaHX_MT", and etlUndef gives the bare "DefaultEtaHX".
  static const char* const LevelSuffix[] = {"", "_LT", "_MT"};
  for (int Level = etlUndef; Level <= etlMT; ++Level) {
    const std::string Suffix = LevelSuffix[Level];
    const auto row = [Level](auto Member) {
      // Returning a reference from a generic parameter lets the same accessor read from a const
      // object and write to a mutable one. Level is captured by value, so each accessor keeps its
      // own row after the loop moves on.
      return [ Level, Member ](auto& C) -> auto& { return C.FEvapCond[Level].*Member; };
    };
    Standard("DefaultEvaporatingTemperature" + Suffix, row(&TDefOpCondEvap::EvaporatingTemperature));
    Standard("DefaultEvaporatorSuperheat" + Suffix, row(&TDefOpCondEvap::EvaporatorSuperheat));
    Standard("DefaultSuctionLineSuperheat" + Suffix, row(&TDefOpCondEvap::SuctionLineSuperheat));
    Standard("DefaultEtaHX" + Suffix, row(&TDefOpCondEvap::EtaHX));
  }
}

// The header declares both instantiations extern and the body of Fields stands only here, so other
// units link against the code generated by these two lines.
template class TCopied<TDefaultOperatingConditions>;
template class TStored<TDefaultOperatingConditions>;

void TDefaultOperatingConditions::SetDefaultValues() { Assign(DefaultOpCond()); }

bool TDefaultOperatingConditions::IsEqual(const TDefaultOperatingConditions& ADefCond) const
{
  // The lists are compared as one text, so order counts: R134a before R717 differs from R717
  // before R134a.
  if (!SameText(FRefrigerants.CommaText(), ADefCond.FRefrigerants.CommaText()))
    return false;
  // A double missing from this table never makes two sets differ. FRGT is absent, so sets with
  // 271.15 and 275.15 there can still be equal.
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
    if (!SameValue(this->*Field, ADefCond.*Field))
      return false;
  // The rows are compared member by member, so a member added to TDefOpCondEvap needs its own test
  // here.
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

std::string TDefaultOperatingConditions::DefaultRefrigerant() const
{
  // The fallback is a literal and not the first entry of DefaultOpCond(), so changing the shared
  // defaults does not change it.
  return FRefrigerants.Count() > 0 ? FRefrigerants[0] : std::string("R134a");
}

void TDefaultOperatingConditions::SetDefaultRefrigerant(const std::string& Value)
{
  // Other preferences in the list are dropped. Value is not checked, so an empty text is added
  // like any other.
  FRefrigerants.Clear();
  FRefrigerants.Add(Value);
}

}  // namespace trellisor
