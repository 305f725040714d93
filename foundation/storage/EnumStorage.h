#pragma once
// Enumeration fields are stored by member name, not by number, so that files survive reordered
// enumerations. Each enumeration carries its member identifiers in TEnumTypeInfo (its "type
// information"); the functions below turn a value into its identifier and back, store it in a
// TDataStorage and add it to a debug listing.
//
// Key conventions: a field is saved under Key + field name + "_str" by name; the plain integer key
// Key + field name is only read, as the fallback for files that stored the ordinal.
//
// Another enumeration joins by specialising TEnumTypeInfo with its identifiers in ordinal order.

#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/FunctionCodes.h"
#include "platform/TextCase.h"

#include <string>
#include <string_view>
#include <type_traits>

namespace trellisor {

template <class E>
struct TEnumTypeInfo;

template <class E>
concept StoredEnumeration = std::is_enum_v<E> && requires { TEnumTypeInfo<E>::Names; };

// The member identifier of Value; the empty text for a value outside the members.
template <StoredEnumeration E>
std::string EnumToString(E Value) {
  const auto& Names = TEnumTypeInfo<E>::Names;
  const auto Ordinal = static_cast<long long>(Value);
  if (Ordinal < 0 || Ordinal >= static_cast<long long>(std::size(Names))) return std::string();
  return std::string(Names[Ordinal]);
}

// The member whose identifier equals Name without regard to case; Default (the first member unless
// given) for any other text, so the result is always a member.
template <StoredEnumeration E>
E EnumFromString(std::string_view Name, std::type_identity_t<E> Default = static_cast<E>(0)) {
  const auto& Names = TEnumTypeInfo<E>::Names;
  for (std::size_t I = 0; I < std::size(Names); ++I)
    if (SameText(Name, Names[I])) return static_cast<E>(I);
  return Default;
}

// Value from the text item Ident + "_str" when it is not empty, else from the integer item Ident,
// else Default. An unknown name or an integer outside the members gives Default.
template <StoredEnumeration E>
void LoadEnumFromStorage(E& Value, const TDataStorage& Storage, const std::string& Section,
                         const std::string& Ident, std::type_identity_t<E> Default) {
  const std::string Text = Storage.ReadString(Section, Ident + "_str", "");
  if (!Text.empty()) {
    Value = EnumFromString<E>(Text, Default);
    return;
  }
  const int Ordinal = Storage.ReadInteger(Section, Ident, static_cast<int>(Default));
  const bool IsMember = Ordinal >= 0 && Ordinal < static_cast<int>(std::size(TEnumTypeInfo<E>::Names));
  Value = IsMember ? static_cast<E>(Ordinal) : Default;
}

// Writes only the text item Ident + "_str".
template <StoredEnumeration E>
void SaveEnumToStorage(E Value, TDataStorage& Storage, const std::string& Section, const std::string& Ident) {
  Storage.WriteString(Section, Ident + "_str", EnumToString(Value));
}

// Appends "Name = identifier".
template <StoredEnumeration E>
void AddEnumToDebug(E Value, TDebugStrings& Strings, const std::string& Name) {
  Strings.Add(Name + " = " + EnumToString(Value));
}

// A function code is stored as a plain integer under Ident, read back as its low 16 bits.
void LoadEnumFromStorage(TACComponentFunction& Value, const TDataStorage& Storage, const std::string& Section,
                         const std::string& Ident, TACComponentFunction Default);
void SaveEnumToStorage(TACComponentFunction Value, TDataStorage& Storage, const std::string& Section,
                       const std::string& Ident);

// ---- member identifiers, as stored ---------------------------------------------------------------

template <>
struct TEnumTypeInfo<TPowerSupply> {
  static constexpr std::string_view Names[] = {"psUndefined", "psVSD", "ps50Hz", "ps60Hz", "psDC"};
};
template <>
struct TEnumTypeInfo<TCommercialIndustrial> {
  static constexpr std::string_view Names[] = {"ciBoth", "ciCommercial", "ciIndustrial"};
};
template <>
struct TEnumTypeInfo<TPerformanceDataStatus> {
  static constexpr std::string_view Names[] = {"pdsFinal", "pdsPreliminary"};
};
template <>
struct TEnumTypeInfo<TFluidFlow> {
  static constexpr std::string_view Names[] = {"ffIncompressible", "ffCompressible", "ffExpansion", "ffTwoPhaseHomogeneous", "ffTwoPhaseWet"};
};
template <>
struct TEnumTypeInfo<TValveState> {
  static constexpr std::string_view Names[] = {"vsOpen", "vsPartlyopen", "vsUnstable", "vsClosed"};
};
template <>
struct TEnumTypeInfo<TDTBase> {
  static constexpr std::string_view Names[] = {"dtBub", "dtDew", "dtTwophase"};
};
template <>
struct TEnumTypeInfo<TSortBy> {
  static constexpr std::string_view Names[] = {"sbDefault", "sbKV100Value", "sbPressureDrop", "sbInletSize", "sbCapPct"};
};
template <>
struct TEnumTypeInfo<TSVInletOutlet> {
  static constexpr std::string_view Names[] = {"svioInlet", "svioOutlet"};
};
template <>
struct TEnumTypeInfo<TEconomizerStatePoints> {
  static constexpr std::string_view Names[] = {"pt1", "pt2", "pt2s", "pt3s", "pt3a", "pt3", "pt3e", "pt4", "pt4s", "pt1s", "pt1a", "pt5", "pt5s", "pt6", "pt6s", "Pt7", "Pt8"};
};
template <>
struct TEnumTypeInfo<TEconomizerConfiguration> {
  static constexpr std::string_view Names[] = {"ecoUpstream", "ecoDownstream"};
};
template <>
struct TEnumTypeInfo<TEcoDesignCompliance> {
  static constexpr std::string_view Names[] = {"edcNone", "edc2016", "edc2018"};
};
template <>
struct TEnumTypeInfo<TApplication_EcoDesign> {
  static constexpr std::string_view Names[] = {"edaLow", "edaMed"};
};
template <>
struct TEnumTypeInfo<TRatedCapacityType_EcoDesign> {
  static constexpr std::string_view Names[] = {"rctLow", "rctHigh"};
};
template <>
struct TEnumTypeInfo<TEcodesignCondition> {
  static constexpr std::string_view Names[] = {"ecSH10", "ecRGT20"};
};
template <>
struct TEnumTypeInfo<TCompApplication> {
  static constexpr std::string_view Names[] = {"caRefrigerationMT", "caRefrigerationLT", "caHeating", "caAirConditioning", "caRefrigerationHT"};
};
template <>
struct TEnumTypeInfo<TCondApplication> {
  static constexpr std::string_view Names[] = {"caCondUnitMT", "caCondUnitLT", "caCondUnitUniversal", "caCondUnitHT"};
};
template <>
struct TEnumTypeInfo<TCompressorType> {
  static constexpr std::string_view Names[] = {"ctRecip", "ctScroll"};
};
template <>
struct TEnumTypeInfo<TCapacityControl> {
  static constexpr std::string_view Names[] = {"ccFixedSpeed", "ccVariableSpeed", "ccSelectableSpeed", "ccVariableSpeed50HzOnly", "ccVariableSpeed60HzOnly"};
};
template <>
struct TEnumTypeInfo<TCapacityControlResult> {
  static constexpr std::string_view Names[] = {"ccrOnOff", "ccrMatch", "ccrMax", "ccrStep"};
};
template <>
struct TEnumTypeInfo<TCompressorConfiguration> {
  static constexpr std::string_view Names[] = {"ccUnknown", "ccSingle", "ccTandem", "ccTrio", "ccQuadro", "ccHybrid"};
};
template <>
struct TEnumTypeInfo<TAWEFApplication> {
  static constexpr std::string_view Names[] = {"awefUnknown", "awefIndoor", "awefOutdoor"};
};
template <>
struct TEnumTypeInfo<TSystemType> {
  static constexpr std::string_view Names[] = {"stNone", "stDry", "stPump", "stPumpDefrost", "stGravity", "stGravityDefrost", "stTranscritical"};
};
template <>
struct TEnumTypeInfo<TLineType> {
  static constexpr std::string_view Names[] = {"ltNone", "ltDischargeLine", "ltIntSinglePhaseLiquidLine", "ltLiquidLine", "ltIntTwoPhaseLine", "ltLiquidFeedLine", "ltWetReturnLine", "ltSuctionLine", "ltIntHotgasBypassInLine", "ltHotgasBypassLine", "ltIntHotgasBypassOutLine", "ltTCDischargeLine", "ltTCGascoolerOutLine", "ltTCIntHPValveInLine", "ltTCReceiverInLine", "ltTCIntHPValveOutLine", "ltTCIntBPValveInLine", "ltTCBypassLine", "ltTCIntBPValveOutLine", "ltTCCommonLiquidLine", "ltTCLiquidLineMT", "ltTCIntTwoPhaseLineMT", "ltTCSuctionLineMT", "ltTCSuctionIHXInLine", "ltTCIntLiquidIHXInLineLT", "ltTCIntLiquidIHXOutLineLT", "ltTCLiquidLineLT", "ltTCIntTwoPhaseLineLT", "ltTCEvaporatorOutLineLT", "ltTCSuctionLineLT", "ltTCDischargeLineLT", "ltTCIntEvapTotalLine", "ltCommonHGDefrostIntInLine", "ltCommonHGDefrostLine", "ltCommonHGDefrostIntOutLine", "ltHGDefrostLine", "ltHGDefIntDrainInLine", "ltHGDefrostDrainLine", "ltHGDefIntDrainOutLine", "ltEconomizerLine"};
};
template <>
struct TEnumTypeInfo<TSaturatedTemperatureReference> {
  static constexpr std::string_view Names[] = {"tcrDew", "tcrMid", "tcrBub"};
};
template <>
struct TEnumTypeInfo<TCapacityInputType> {
  static constexpr std::string_view Names[] = {"citQe", "citQc", "citMdotLine"};
};
template <>
struct TEnumTypeInfo<TSelectionCriteria> {
  static constexpr std::string_view Names[] = {"scDefault", "scSize", "scVelocity", "scPressureDrop", "scCapacity", "scSatTempDrop"};
};
template <>
struct TEnumTypeInfo<TReleaseCalcBase> {
  static constexpr std::string_view Names[] = {"rcbMassFlow", "rcbExternalHeatSource", "rcbCompressor", "rcbInternalHeatSource"};
};
template <>
struct TEnumTypeInfo<TSVSurfaceKind> {
  static constexpr std::string_view Names[] = {"skCylinder", "skBox", "skArea"};
};
template <>
struct TEnumTypeInfo<TSVCompressorKind> {
  static constexpr std::string_view Names[] = {"ckVolumeFlow", "ckSize"};
};
template <>
struct TEnumTypeInfo<TNetExpansionFactorType> {
  static constexpr std::string_view Names[] = {"nftEN60534", "nftIsentropic", "nftIsothermal", "nftNorvelt", "nftNone"};
};
template <>
struct TEnumTypeInfo<TBendAngle> {
  static constexpr std::string_view Names[] = {"ba45deg", "ba90deg"};
};
template <>
struct TEnumTypeInfo<TACComponentSelectionType> {
  static constexpr std::string_view Names[] = {"stControlValve", "stSolenoidValve", "stCheckValve", "stStopValve", "stMultifunction", "stWaterValve", "stSafetyValve", "stExpansionElectronic", "stExpansionThermostatic", "stExpansionManual", "stExpansionFloat", "stFilterStrainer", "stFilterDrier", "stBurnOutFilter", "stSightGlass", "stPiping", "stInternalHX", "stDistributer", "stTCHighPressure", "stTCGasBypass", "stCstInletPressure", "stCstOutletPressure", "stCstDiffPressure", "stConstantDP", "stEjector", "stMiscComponents", "stBlindCover", "stWeldingModule", "stManualOpening", "stVOQHouse", "stFixedCover"};
};
template <>
struct TEnumTypeInfo<TVOQModuleCategory> {
  static constexpr std::string_view Names[] = {"mcControlValve", "mcSolenoidValve", "mcCheckValve", "mcStopValve", "mcExpansionElectronic", "mcExpansionManual", "mcExpansionFloat", "mcFilterStrainer", "mcBlindCover", "mcWeldingModule", "mcManualOpening", "mcFixedCover"};
};
template <>
struct TEnumTypeInfo<TConstantPressureControl> {
  static constexpr std::string_view Names[] = {"cpcInlet", "cpcOutlet", "cpcDifference"};
};
template <>
struct TEnumTypeInfo<TConnectionType> {
  static constexpr std::string_view Names[] = {"ctUndefined", "ctDirect", "ctExternal", "ctInternal"};
};
template <>
struct TEnumTypeInfo<TConnectionMethod> {
  static constexpr std::string_view Names[] = {"cmUndefined", "cmWeld", "cmSolder", "cmFlare", "cmThread", "cmFlange"};
};
template <>
struct TEnumTypeInfo<TTCSystemVariant> {
  static constexpr std::string_view Names[] = {"svBooster", "svHPEjector", "svLPEjector", "svLEEjector", "svCombined"};
};
template <>
struct TEnumTypeInfo<TControlValveSelectionType> {
  static constexpr std::string_view Names[] = {"cvsNone", "cvsFixedSatTempDrop", "cvsFixedPressureDrop", "cvsFixedOpening", "cvsFixedTurns", "cvsFixedOffset"};
};
template <>
struct TEnumTypeInfo<TCalculationStandard> {
  static constexpr std::string_view Names[] = {"csEN13136", "csISO5149", "csASHRAE15"};
};
template <>
struct TEnumTypeInfo<THPEjectorSelectionMode> {
  static constexpr std::string_view Names[] = {"esmLimited", "esmUnlimited", "esmNone"};
};

}  // namespace trellisor
