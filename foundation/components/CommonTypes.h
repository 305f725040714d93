#pragma once
// Shared vocabulary of the component model: line positions in the circuit, constant-pressure control,
// connector types and methods, sort helpers, tolerant comparisons, inch sizes and string-list factories
// (catalogue side); application sets, economizer state points, power and ecodesign codes (compressor
// side); and the debug-string list that collects indented calculation reports.
//
// Texts produced and accepted here are read from and written to the catalogue databases: keep them exact.

#include "foundation/storage/EnumTypeInfo.h"
#include "platform/StringList.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>

namespace trellisor {

// ---- catalogue side ----------------------------------------------------------------------------

enum TSystemType : int
{
  stNone,
  stDry,
  stPump,
  stPumpDefrost,
  stGravity,
  stGravityDefrost,
  stTranscritical
};

// Line positions in the circuit. The "Int" members are positions inside a component chain that have no
// line name of their own.
enum TLineType : int
{
  ltNone,
  ltDischargeLine,
  ltIntSinglePhaseLiquidLine,
  ltLiquidLine,
  ltIntTwoPhaseLine,
  ltLiquidFeedLine,
  ltWetReturnLine,
  ltSuctionLine,
  ltIntHotgasBypassInLine,
  ltHotgasBypassLine,
  ltIntHotgasBypassOutLine,
  ltTCDischargeLine,
  ltTCGascoolerOutLine,
  ltTCIntHPValveInLine,
  ltTCReceiverInLine,
  ltTCIntHPValveOutLine,
  ltTCIntBPValveInLine,
  ltTCBypassLine,
  ltTCIntBPValveOutLine,
  ltTCCommonLiquidLine,
  ltTCLiquidLineMT,
  ltTCIntTwoPhaseLineMT,
  ltTCSuctionLineMT,
  ltTCSuctionIHXInLine,
  ltTCIntLiquidIHXInLineLT,
  ltTCIntLiquidIHXOutLineLT,
  ltTCLiquidLineLT,
  ltTCIntTwoPhaseLineLT,
  ltTCEvaporatorOutLineLT,
  ltTCSuctionLineLT,
  ltTCDischargeLineLT,
  ltTCIntEvapTotalLine,
  ltCommonHGDefrostIntInLine,
  ltCommonHGDefrostLine,
  ltCommonHGDefrostIntOutLine,
  ltHGDefrostLine,
  ltHGDefIntDrainInLine,
  ltHGDefrostDrainLine,
  ltHGDefIntDrainOutLine,
  ltEconomizerLine
};

enum TSaturatedTemperatureReference : int
{
  tcrDew,
  tcrMid,
  tcrBub
};
enum TCapacityInputType : int
{
  citQe,
  citQc,
  citMdotLine
};
enum TSelectionCriteria : int
{
  scDefault,
  scSize,
  scVelocity,
  scPressureDrop,
  scCapacity,
  scSatTempDrop
};
enum TReleaseCalcBase : int
{
  rcbMassFlow,
  rcbExternalHeatSource,
  rcbCompressor,
  rcbInternalHeatSource
};
enum TSVSurfaceKind : int
{
  skCylinder,
  skBox,
  skArea
};
enum TSVCompressorKind : int
{
  ckVolumeFlow,
  ckSize
};
enum TNetExpansionFactorType : int
{
  nftEN60534,
  nftIsentropic,
  nftIsothermal,
  nftNorvelt,
  nftNone
};
enum TBendAngle : int
{
  ba45deg,
  ba90deg
};
enum TConstantPressureControl : int
{
  cpcInlet,
  cpcOutlet,
  cpcDifference
};
enum TConnectionType : int
{
  ctUndefined,
  ctDirect,
  ctExternal,
  ctInternal
};
enum TConnectionMethod : int
{
  cmUndefined,
  cmWeld,
  cmSolder,
  cmFlare,
  cmThread,
  cmFlange
};
enum TTCSystemVariant : int
{
  svBooster,
  svHPEjector,
  svLPEjector,
  svLEEjector,
  svCombined
};
enum TControlValveSelectionType : int
{
  cvsNone,
  cvsFixedSatTempDrop,
  cvsFixedPressureDrop,
  cvsFixedOpening,
  cvsFixedTurns,
  cvsFixedOffset
};
enum TCalculationStandard : int
{
  csEN13136,
  csISO5149,
  csASHRAE15
};
enum THPEjectorSelectionMode : int
{
  esmLimited,
  esmUnlimited,
  esmNone
};

enum TPowerSupply : int
{
  psUndefined,
  psVSD,
  ps50Hz,
  ps60Hz,
  psDC
};
enum TCommercialIndustrial : int
{
  ciBoth,
  ciCommercial,
  ciIndustrial
};
enum TPerformanceDataStatus : int
{
  pdsFinal,
  pdsPreliminary
};
enum TFluidFlow : int
{
  ffIncompressible,
  ffCompressible,
  ffExpansion,
  ffTwoPhaseHomogeneous,
  ffTwoPhaseWet
};
enum TValveState : int
{
  vsOpen,
  vsPartlyopen,
  vsUnstable,
  vsClosed
};
enum TDTBase : int
{
  dtBub,
  dtDew,
  dtTwophase
};
enum TSortBy : int
{
  sbDefault,
  sbKV100Value,
  sbPressureDrop,
  sbInletSize,
  sbCapPct
};
enum TSVInletOutlet : int
{
  svioInlet,
  svioOutlet
};

// ---- compressor side ---------------------------------------------------------------------------

enum TEconomizerStatePoints : int
{
  pt1,
  pt2,
  pt2s,
  pt3s,
  pt3a,
  pt3,
  pt3e,
  pt4,
  pt4s,
  pt1s,
  pt1a,
  pt5,
  pt5s,
  pt6,
  pt6s,
  Pt7,
  Pt8
};
inline constexpr int EconomizerStatePointCount = Pt8 + 1;

// Whether the injection branch of the economizer takes its liquid before or after the economizer.
enum TEconomizerConfiguration : int
{
  ecoUpstream,
  ecoDownstream
};
enum TEcoDesignCompliance : int
{
  edcNone,
  edc2016,
  edc2018
};
enum TApplication_EcoDesign : int
{
  edaLow,
  edaMed
};
enum TRatedCapacityType_EcoDesign : int
{
  rctLow,
  rctHigh
};
enum TEcodesignCondition : int
{
  ecSH10,
  ecRGT20
};
enum TCompApplication : int
{
  caRefrigerationMT,
  caRefrigerationLT,
  caHeating,
  caAirConditioning,
  caRefrigerationHT
};
enum TCondApplication : int
{
  caCondUnitMT,
  caCondUnitLT,
  caCondUnitUniversal,
  caCondUnitHT
};
enum TCompressorType : int
{
  ctRecip,
  ctScroll
};
enum TCapacityControl : int
{
  ccFixedSpeed,
  ccVariableSpeed,
  ccSelectableSpeed,
  ccVariableSpeed50HzOnly,
  ccVariableSpeed60HzOnly
};
enum TCapacityControlResult : int
{
  ccrOnOff,
  ccrMatch,
  ccrMax,
  ccrStep
};
enum TCompressorConfiguration : int
{
  ccUnknown,
  ccSingle,
  ccTandem,
  ccTrio,
  ccQuadro,
  ccHybrid
};
enum TAWEFApplication : int
{
  awefUnknown,
  awefIndoor,
  awefOutdoor
};

// A set of up to eight members of an enumeration, held as one byte with member n at bit n (the stored
// form of the application sets).
template <class E>
class TSmallSet
{
public:
  constexpr TSmallSet() = default;
  constexpr TSmallSet(std::initializer_list<E> Members)
  {
    for (E M : Members)
      Include(M);
  }
  constexpr void Include(E M) { FBits = static_cast<std::uint8_t>(FBits | Bit(M)); }
  constexpr void Exclude(E M) { FBits = static_cast<std::uint8_t>(FBits & ~Bit(M)); }
  constexpr bool Contains(E M) const { return (FBits & Bit(M)) != 0; }
  constexpr bool Empty() const { return FBits == 0; }
  constexpr std::uint8_t Bits() const { return FBits; }
  static constexpr TSmallSet FromBits(std::uint8_t Bits)
  {
    TSmallSet S;
    S.FBits = Bits;
    return S;
  }
  constexpr bool operator==(const TSmallSet&) const = default;

private:
  static constexpr std::uint8_t Bit(E M) { return static_cast<std::uint8_t>(1u << static_cast<int>(M)); }
  std::uint8_t FBits = 0;
};

using TCompApplicationSet = TSmallSet<TCompApplication>;
using TCondApplicationSet = TSmallSet<TCondApplication>;

// Economizer state values, each array indexed by TEconomizerStatePoints: temperature T, pressure P,
// density D, specific enthalpy H, specific entropy S.
class TEconomizerResults
{
public:
  using TStateArray = std::array<double, EconomizerStatePointCount>;
  TStateArray T{};
  TStateArray P{};
  TStateArray D{};
  TStateArray H{};
  TStateArray S{};

  // Copies the five arrays; nothing happens when ARes is null.
  void Assign(const TEconomizerResults* ARes);
  std::unique_ptr<TEconomizerResults> CreateCopy() const;
};

// ---- no-value marker and comparisons -----------------------------------------------------------

// The stored and computed "no value" marker, the one marker of the whole model: a stored field or a
// calculated result without a value holds it.
inline constexpr double NoValue = -1e301;

// True when AValue is a value: a finite number above -1e300. NoValue (and anything at or below -1e300)
// is not, and neither are NaN and the infinities: they only arise from a failed calculation, which must
// read as failed rather than pass as a result.
inline bool IsValueSet(double AValue) { return AValue > -1e300 && AValue <= std::numeric_limits<double>::max(); }

// Each answers -1, 0 or 1 from an exact comparison; A is the object's own value, B the other's.
// With AAscending, Kv, UA and sizes sort small to large, pressure drops and capacities large to
// small; without it each the other way round.
int CompareKv(double A, double B, bool AAscending = true);
int CompareUA(double A, double B, bool AAscending = true);
int CompareSize(double A, double B, bool AAscending = true);
int ComparePressureDrop(double A, double B, bool AAscending = true);
int CompareCapacity(double A, double B, bool AAscending = true);
// ASCII case-insensitive, in one direction only.
int CompareProductID(const std::string& A, const std::string& B);

// Relative tolerance of 1e-4; a NaN operand makes each of them true.
bool LessWithTolerance(double AValue, double AReference);
bool GreaterWithTolerance(double AValue, double AReference);
bool ValueBelowLimit(double AValue, double ALimit);
bool ValueBelowMinimum(double AValue, double AMinimum);
bool ValueAboveMaximum(double AValue, double AMaximum);

// ---- string lists ------------------------------------------------------------------------------

// A new list with strict delimiting and the given delimiter, sorted flag and duplicates mode.
std::unique_ptr<TStringList> CreateStringList(bool ASorted, char ADelimiter, TDuplicates ADuplicates);
// As CreateStringList, with the list separator of the number format (",") as delimiter.
std::unique_ptr<TStringList> CreateLocaleStringList(bool ASorted, TDuplicates ADuplicates);
// An unsorted list with that delimiter and strict flag.
std::unique_ptr<TStringList> CreateDelimitedList(char ADelimiter, bool AStrictDelimiter);

// ---- line positions ----------------------------------------------------------------------------

// The stored line names ("Suction", "TCLiquidLT", ...). A text that is blank gives ltNone; otherwise the
// text as it is (untrimmed) is compared ignoring case, and no match gives ltNone.
TLineType StrToLineType(const std::string& AText);
// The stored name, or the empty text for a position that has none.
std::string LineTypeToStr(TLineType ALineType);
// False for the liquid and two-phase positions, true otherwise (ltNone included).
bool IsGasLine(TLineType ALineType);

// ---- constant-pressure control and connectors --------------------------------------------------

TConstantPressureControl StrToConstantPressureControl(const std::string& AText);
std::string ConstantPressureControlToStr(TConstantPressureControl Value);
// The database form: 0 inlet, 1 outlet, anything else difference.
TConstantPressureControl IntToConstantPressureControl(int Value);
int ConstantPressureControlToInt(TConstantPressureControl Value);

TConnectionType StrToConnectionType(const std::string& AText);
std::string ConnectionTypeToStr(TConnectionType Value);
TConnectionMethod StrToConnectionMethod(const std::string& AText);
std::string ConnectionMethodToStr(TConnectionMethod Value);

// An inch size as the catalogue writes it: "1 1/2", "3/8", "2"; a size that is no common fraction of
// an inch in fixed notation with three decimals ("1.300").
std::string InchSizeToStr(double ASize);

// ---- version text ------------------------------------------------------------------------------

// Splits "4.3.0.172" into its four numbers; any non-digit separates, missing groups give 0.
void SplitVersionText(const std::string& AText, int& V1, int& V2, int& V3, int& V4);

// ---- compressor side routines ------------------------------------------------------------------

int CompApplicationsToInt(TCompApplicationSet Value);
int CondApplicationsToInt(TCondApplicationSet Value);
// Only bits 0..7 are looked at.
TCompApplicationSet IntToCompApplications(int Value);
TCondApplicationSet IntToCondApplications(int Value);
// True for the power codes of a direct-current supply: 19, 20, 21, 22 and 1920.
bool IsDCDLLP(int ADLLP);
// "SH10K" (any case) gives ecSH10, anything else ecRGT20.
TEcodesignCondition StrToEcodesignCondition(const std::string& AText);

// ---- debug strings -----------------------------------------------------------------------------

// A calculation report with four heading levels indented by 0, 2, 4 and 6 blanks; every other line
// added (values, enumeration lines) is indented by 8.
class TDebugStrings : public TStringList
{
public:
  int H1(const std::string& S);
  int H2(const std::string& S);
  int H3(const std::string& S);
  int H4(const std::string& S);
  int Add(const std::string& S) override;
};

// ---- member identifiers, as stored (EnumStorage.h) ------------------------------------------

template <>
struct TEnumTypeInfo<TPowerSupply>
{
  static constexpr std::string_view Names[] = {"psUndefined", "psVSD", "ps50Hz", "ps60Hz", "psDC"};
};
template <>
struct TEnumTypeInfo<TCommercialIndustrial>
{
  static constexpr std::string_view Names[] = {"ciBoth", "ciCommercial", "ciIndustrial"};
};
template <>
struct TEnumTypeInfo<TPerformanceDataStatus>
{
  static constexpr std::string_view Names[] = {"pdsFinal", "pdsPreliminary"};
};
template <>
struct TEnumTypeInfo<TFluidFlow>
{
  static constexpr std::string_view Names[] = {"ffIncompressible", "ffCompressible", "ffExpansion",
                                               "ffTwoPhaseHomogeneous", "ffTwoPhaseWet"};
};
template <>
struct TEnumTypeInfo<TValveState>
{
  static constexpr std::string_view Names[] = {"vsOpen", "vsPartlyopen", "vsUnstable", "vsClosed"};
};
template <>
struct TEnumTypeInfo<TDTBase>
{
  static constexpr std::string_view Names[] = {"dtBub", "dtDew", "dtTwophase"};
};
template <>
struct TEnumTypeInfo<TSortBy>
{
  static constexpr std::string_view Names[] = {"sbDefault", "sbKV100Value", "sbPressureDrop", "sbInletSize",
                                               "sbCapPct"};
};
template <>
struct TEnumTypeInfo<TSVInletOutlet>
{
  static constexpr std::string_view Names[] = {"svioInlet", "svioOutlet"};
};
template <>
struct TEnumTypeInfo<TEconomizerStatePoints>
{
  static constexpr std::string_view Names[] = {"pt1",  "pt2",  "pt2s", "pt3s", "pt3a", "pt3",  "pt3e", "pt4", "pt4s",
                                               "pt1s", "pt1a", "pt5",  "pt5s", "pt6",  "pt6s", "Pt7",  "Pt8"};
};
template <>
struct TEnumTypeInfo<TEconomizerConfiguration>
{
  static constexpr std::string_view Names[] = {"ecoUpstream", "ecoDownstream"};
};
template <>
struct TEnumTypeInfo<TEcoDesignCompliance>
{
  static constexpr std::string_view Names[] = {"edcNone", "edc2016", "edc2018"};
};
template <>
struct TEnumTypeInfo<TApplication_EcoDesign>
{
  static constexpr std::string_view Names[] = {"edaLow", "edaMed"};
};
template <>
struct TEnumTypeInfo<TRatedCapacityType_EcoDesign>
{
  static constexpr std::string_view Names[] = {"rctLow", "rctHigh"};
};
template <>
struct TEnumTypeInfo<TEcodesignCondition>
{
  static constexpr std::string_view Names[] = {"ecSH10", "ecRGT20"};
};
template <>
struct TEnumTypeInfo<TCompApplication>
{
  static constexpr std::string_view Names[] = {"caRefrigerationMT", "caRefrigerationLT", "caHeating",
                                               "caAirConditioning", "caRefrigerationHT"};
};
template <>
struct TEnumTypeInfo<TCondApplication>
{
  static constexpr std::string_view Names[] = {"caCondUnitMT", "caCondUnitLT", "caCondUnitUniversal", "caCondUnitHT"};
};
template <>
struct TEnumTypeInfo<TCompressorType>
{
  static constexpr std::string_view Names[] = {"ctRecip", "ctScroll"};
};
template <>
struct TEnumTypeInfo<TCapacityControl>
{
  static constexpr std::string_view Names[] = {"ccFixedSpeed", "ccVariableSpeed", "ccSelectableSpeed",
                                               "ccVariableSpeed50HzOnly", "ccVariableSpeed60HzOnly"};
};
template <>
struct TEnumTypeInfo<TCapacityControlResult>
{
  static constexpr std::string_view Names[] = {"ccrOnOff", "ccrMatch", "ccrMax", "ccrStep"};
};
template <>
struct TEnumTypeInfo<TCompressorConfiguration>
{
  static constexpr std::string_view Names[] = {"ccUnknown", "ccSingle", "ccTandem", "ccTrio", "ccQuadro", "ccHybrid"};
};
template <>
struct TEnumTypeInfo<TAWEFApplication>
{
  static constexpr std::string_view Names[] = {"awefUnknown", "awefIndoor", "awefOutdoor"};
};
template <>
struct TEnumTypeInfo<TSystemType>
{
  static constexpr std::string_view Names[] = {
    "stNone", "stDry", "stPump", "stPumpDefrost", "stGravity", "stGravityDefrost", "stTranscritical"};
};
template <>
struct TEnumTypeInfo<TLineType>
{
  static constexpr std::string_view Names[] = {"ltNone",
                                               "ltDischargeLine",
                                               "ltIntSinglePhaseLiquidLine",
                                               "ltLiquidLine",
                                               "ltIntTwoPhaseLine",
                                               "ltLiquidFeedLine",
                                               "ltWetReturnLine",
                                               "ltSuctionLine",
                                               "ltIntHotgasBypassInLine",
                                               "ltHotgasBypassLine",
                                               "ltIntHotgasBypassOutLine",
                                               "ltTCDischargeLine",
                                               "ltTCGascoolerOutLine",
                                               "ltTCIntHPValveInLine",
                                               "ltTCReceiverInLine",
                                               "ltTCIntHPValveOutLine",
                                               "ltTCIntBPValveInLine",
                                               "ltTCBypassLine",
                                               "ltTCIntBPValveOutLine",
                                               "ltTCCommonLiquidLine",
                                               "ltTCLiquidLineMT",
                                               "ltTCIntTwoPhaseLineMT",
                                               "ltTCSuctionLineMT",
                                               "ltTCSuctionIHXInLine",
                                               "ltTCIntLiquidIHXInLineLT",
                                               "ltTCIntLiquidIHXOutLineLT",
                                               "ltTCLiquidLineLT",
                                               "ltTCIntTwoPhaseLineLT",
                                               "ltTCEvaporatorOutLineLT",
                                               "ltTCSuctionLineLT",
                                               "ltTCDischargeLineLT",
                                               "ltTCIntEvapTotalLine",
                                               "ltCommonHGDefrostIntInLine",
                                               "ltCommonHGDefrostLine",
                                               "ltCommonHGDefrostIntOutLine",
                                               "ltHGDefrostLine",
                                               "ltHGDefIntDrainInLine",
                                               "ltHGDefrostDrainLine",
                                               "ltHGDefIntDrainOutLine",
                                               "ltEconomizerLine"};
};
template <>
struct TEnumTypeInfo<TSaturatedTemperatureReference>
{
  static constexpr std::string_view Names[] = {"tcrDew", "tcrMid", "tcrBub"};
};
template <>
struct TEnumTypeInfo<TCapacityInputType>
{
  static constexpr std::string_view Names[] = {"citQe", "citQc", "citMdotLine"};
};
template <>
struct TEnumTypeInfo<TSelectionCriteria>
{
  static constexpr std::string_view Names[] = {"scDefault",      "scSize",     "scVelocity",
                                               "scPressureDrop", "scCapacity", "scSatTempDrop"};
};
template <>
struct TEnumTypeInfo<TReleaseCalcBase>
{
  static constexpr std::string_view Names[] = {"rcbMassFlow", "rcbExternalHeatSource", "rcbCompressor",
                                               "rcbInternalHeatSource"};
};
template <>
struct TEnumTypeInfo<TSVSurfaceKind>
{
  static constexpr std::string_view Names[] = {"skCylinder", "skBox", "skArea"};
};
template <>
struct TEnumTypeInfo<TSVCompressorKind>
{
  static constexpr std::string_view Names[] = {"ckVolumeFlow", "ckSize"};
};
template <>
struct TEnumTypeInfo<TNetExpansionFactorType>
{
  static constexpr std::string_view Names[] = {"nftEN60534", "nftIsentropic", "nftIsothermal", "nftNorvelt", "nftNone"};
};
template <>
struct TEnumTypeInfo<TBendAngle>
{
  static constexpr std::string_view Names[] = {"ba45deg", "ba90deg"};
};
template <>
struct TEnumTypeInfo<TConstantPressureControl>
{
  static constexpr std::string_view Names[] = {"cpcInlet", "cpcOutlet", "cpcDifference"};
};
template <>
struct TEnumTypeInfo<TConnectionType>
{
  static constexpr std::string_view Names[] = {"ctUndefined", "ctDirect", "ctExternal", "ctInternal"};
};
template <>
struct TEnumTypeInfo<TConnectionMethod>
{
  static constexpr std::string_view Names[] = {"cmUndefined", "cmWeld", "cmSolder", "cmFlare", "cmThread", "cmFlange"};
};
template <>
struct TEnumTypeInfo<TTCSystemVariant>
{
  static constexpr std::string_view Names[] = {"svBooster", "svHPEjector", "svLPEjector", "svLEEjector", "svCombined"};
};
template <>
struct TEnumTypeInfo<TControlValveSelectionType>
{
  static constexpr std::string_view Names[] = {"cvsNone",         "cvsFixedSatTempDrop", "cvsFixedPressureDrop",
                                               "cvsFixedOpening", "cvsFixedTurns",       "cvsFixedOffset"};
};
template <>
struct TEnumTypeInfo<TCalculationStandard>
{
  static constexpr std::string_view Names[] = {"csEN13136", "csISO5149", "csASHRAE15"};
};
template <>
struct TEnumTypeInfo<THPEjectorSelectionMode>
{
  static constexpr std::string_view Names[] = {"esmLimited", "esmUnlimited", "esmNone"};
};

}  // namespace trellisor
