#pragma once
// Function codes: what a catalogue component does, in hundreds-groups (the multiple of 100 is the main
// function, the codes above it its variants), with the one table of display names and identifiers that
// the catalogue, the hierarchy and the exports read.

#include "foundation/storage/EnumTypeInfo.h"

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trellisor {

using TACComponentFunction = std::uint16_t;

// Codes of the modular valve station: 500 the station itself, 501..506 its houses, covers and modules.
inline constexpr int MultiFuncFirstCode = 500;
inline constexpr int MultiFuncLastCode = 506;

// Selection categories. The ordinals are stored and the identifier texts feed the JSON export.
enum TACComponentSelectionType : int
{
  stControlValve,
  stSolenoidValve,
  stCheckValve,
  stStopValve,
  stMultifunction,
  stWaterValve,
  stSafetyValve,
  stExpansionElectronic,
  stExpansionThermostatic,
  stExpansionManual,
  stExpansionFloat,
  stFilterStrainer,
  stFilterDrier,
  stBurnOutFilter,
  stSightGlass,
  stPiping,
  stInternalHX,
  stDistributer,
  stTCHighPressure,
  stTCGasBypass,
  stCstInletPressure,
  stCstOutletPressure,
  stCstDiffPressure,
  stConstantDP,
  stEjector,
  stMiscComponents,
  stBlindCover,
  stWeldingModule,
  stManualOpening,
  stVOQHouse,
  stFixedCover
};

// Module categories of the valve station, declared here beside the codes they are chosen by.
enum TVOQModuleCategory : int
{
  mcControlValve,
  mcSolenoidValve,
  mcCheckValve,
  mcStopValve,
  mcExpansionElectronic,
  mcExpansionManual,
  mcExpansionFloat,
  mcFilterStrainer,
  mcBlindCover,
  mcWeldingModule,
  mcManualOpening,
  mcFixedCover
};

class TComponentFunctionList;

// The argument when it is one of the 197 valid codes (0 is not valid), else 0.
TACComponentFunction ValidCompFunc(int Code);
// Trunc(Code / 100) * 100.
int MainCompFunc(int Code);
TACComponentFunction ValidMainCompFunc(TACComponentFunction Code);
// True for multiples of 100, 0 included.
bool IsMainCompFunc(int Code);
// Display name and identifier from the table; the empty text for a code that is not in it.
std::string CompFuncToStr(TACComponentFunction Code);
std::string CompFuncToIdent(TACComponentFunction Code);
// The display name of a valid code; every invalid code gives the name of code 0, "Simple Kv".
std::string ValidCompFuncToStr(int Code);
// Steel, stainless-steel or copper connector (main function 2000, 2500 or 3000).
bool IsConnectorCompFunc(int Code);
// Category of a code; validity is not tested, anything not listed is stConstantDP.
TACComponentSelectionType CompFuncToSelectionType(TACComponentFunction Code);
std::string SelectionTypeToIdent(TACComponentSelectionType Value);
// Code 0 followed by every valid code in ascending order except the ejector codes 4300..4303.
// Built on first use and shared; the caller does not own it.
const TComponentFunctionList& AllCompFuncs();
// 0 for the empty text, else the text as a decimal integer (EConvertError when it is not one).
int StrToCompFunc(const std::string& AStr);
// The code padded with "0" to at least four digits: 100 gives "0100".
std::string FormatCompFunc(int Code);

// The function codes a component serves, as 32-bit integers, with parsing from and formatting to the
// ";"-separated four-digit text the catalogue stores.
class TComponentFunctionList
{
public:
  void Add(int Code);
  void AddArray(const std::vector<int>& Codes);
  void AddArray(std::span<const TACComponentFunction> Codes);
  void AddList(const TComponentFunctionList& CompFuncs);
  // Empties the list; codes 500..506 set IsMultiFunc, and all of them but 500 itself are appended.
  // A piece that is not a decimal integer raises EConvertError; what was appended before it stays.
  void FuncsFromString(const std::string& AStr, bool& IsMultiFunc);
  // Empty when Index is out of range.
  std::string FuncToString(int Index) const;
  // "0100;1000"; with AddQuotes, a text of more than one code is enclosed in double quotes.
  std::string FuncsToString(bool AddQuotes) const;
  // Raise std::out_of_range when Index is not in 0..Count-1.
  TACComponentFunction GetCompFunc(int Index) const;
  void SetCompFunc(int Index, TACComponentFunction Code);
  int IndexOf(int Code) const;
  // First entry equal to AFunction or whose main function is AFunction; -1 when none.
  int IndexOfIncMain(int AFunction) const;
  bool SupportsCompFunc(int Code) const;
  // Some listed code equals AFunction or has it as its main code (IndexOfIncMain).
  bool SupportsFunction(int AFunction) const { return IndexOfIncMain(AFunction) >= 0; }
  bool SupportsOneOfFunction(std::initializer_list<int> AFunctions) const;
  bool SupportsMainCompFunc(int Code) const;
  // First entry whose valid main function is Code; Code itself when none.
  TACComponentFunction RelevantFunctionCode(TACComponentFunction Code) const;
  bool IsConnectorCode() const;
  // 302, else 303, else 301 when listed, in that order of preference; 304 otherwise.
  TACComponentFunction GetControlValveFunction() const;

  int Count() const { return static_cast<int>(FItems.size()); }
  void Clear() { FItems.clear(); }
  std::vector<int>::const_iterator begin() const { return FItems.begin(); }
  std::vector<int>::const_iterator end() const { return FItems.end(); }

private:
  std::vector<int> FItems;
};

// ---- stored form -------------------------------------------------------------------------------

class TDataStorage;

// A function code is stored as a plain integer under Ident, read back as its low 16 bits.
void LoadEnumFromStorage(TACComponentFunction& Value, const TDataStorage& Storage, const std::string& Section,
                         const std::string& Ident, TACComponentFunction Default);
void SaveEnumToStorage(TACComponentFunction Value, TDataStorage& Storage, const std::string& Section,
                       const std::string& Ident);

// Member identifiers, as stored (EnumStorage.h).
template <>
struct TEnumTypeInfo<TACComponentSelectionType>
{
  static constexpr std::string_view Names[] = {"stControlValve",
                                               "stSolenoidValve",
                                               "stCheckValve",
                                               "stStopValve",
                                               "stMultifunction",
                                               "stWaterValve",
                                               "stSafetyValve",
                                               "stExpansionElectronic",
                                               "stExpansionThermostatic",
                                               "stExpansionManual",
                                               "stExpansionFloat",
                                               "stFilterStrainer",
                                               "stFilterDrier",
                                               "stBurnOutFilter",
                                               "stSightGlass",
                                               "stPiping",
                                               "stInternalHX",
                                               "stDistributer",
                                               "stTCHighPressure",
                                               "stTCGasBypass",
                                               "stCstInletPressure",
                                               "stCstOutletPressure",
                                               "stCstDiffPressure",
                                               "stConstantDP",
                                               "stEjector",
                                               "stMiscComponents",
                                               "stBlindCover",
                                               "stWeldingModule",
                                               "stManualOpening",
                                               "stVOQHouse",
                                               "stFixedCover"};
};
template <>
struct TEnumTypeInfo<TVOQModuleCategory>
{
  static constexpr std::string_view Names[] = {"mcControlValve",   "mcSolenoidValve",       "mcCheckValve",
                                               "mcStopValve",      "mcExpansionElectronic", "mcExpansionManual",
                                               "mcExpansionFloat", "mcFilterStrainer",      "mcBlindCover",
                                               "mcWeldingModule",  "mcManualOpening",       "mcFixedCover"};
};

}  // namespace trellisor
