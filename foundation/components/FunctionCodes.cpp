/*
 * Keeps a fixed table of numeric function codes with their display names and identifiers, and
 * answers questions about codes and lists of codes. Single-code lookups go through FindRow, a
 * binary search of that table; families are found by arithmetic instead, since a code rounded down
 * to a hundred is its main code. The list class stores plain integers in order, duplicates and
 * unknown codes included, and leans on the free functions for parsing, formatting and family
 * tests. Nothing is checked against the table on entry to a list, so a caller who needs a known
 * code passes it through ValidCompFunc.
 */
#include "foundation/components/FunctionCodes.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace trellisor {

namespace {

// One row of the code table. The texts are views of string literals, which live as long as the
// program, so a row owns nothing and can be constexpr.
struct TFuncCodeRow
{
  // The search key: rows must stand in ascending order of it, without repeats.
  int Code;
  // Not unique across rows, so a code cannot be recovered from its name; 3001 and 3003 both read
  // "DIN-EN soldering".
  std::string_view Name;
  // Differs from row to row even where names are shared, for example cfDINENSoldering for 3001 and
  // cfDINENSolderingExternal for 3003.
  std::string_view Ident;
};

// Names and identifiers are stored in catalogues and exports exactly as written here, spelling
// included ("Distributer", "Exchangable"). 3003/3004 share the names of 3001/3002 on purpose.
constexpr TFuncCodeRow FuncCodeTable[] = {
  {0, "Simple Kv", "cfSimpleKv"},
  {100, "Solenoid valve", "cfSolenoidValve"},
  {101, "Solenoid valve, direct", "cfSolenoidDirect"},
  {102, "Solenoid valve, diaphragm", "cfSolenoidDiaphragm"},
  {103, "Solenoid valve, servo-piston", "cfSolenoidServoPiston"},
  {200, "Check valve", "cfCheck"},
  {201, "Check-stop valve", "cfCheckStop"},
  {300, "Control valve", "cfControlValve"},
  {301, "Control valve, manual", "cfControlManual"},
  {302, "Control valve, mechanical", "cfControlMechanical"},
  {303, "Control valve, servo-piston", "cfControlServoPiston"},
  {304, "Control valve, electronic", "cfControlElectronic"},
  {400, "Expansion valve", "cfExpansionValve"},
  {401, "Expansion valve, manual", "cfExpansionManual"},
  {402, "Expansion valve, thermostatic", "cfExpansionThermostatic"},
  {403, "Expansion valve, solenoid", "cfExpansionSolenoid"},
  {404, "Expansion valve, electronic", "cfExpansionElectronic"},
  {405, "Expansion valve, float", "cfExpansionFloat"},
  {500, "VOQ", "cfMultifunction"},
  {501, "VOQ house", "cfVOQHouse"},
  {502, "VOQ manual opening", "cfVOQManualOpening"},
  {503, "VOQ cover", "cfVOQCover"},
  {504, "VOQ welding", "cfVOQWelding"},
  {505, "VOQ fixed module", "cfVOQFixedModule"},
  {506, "NA", "cfVOQFixedCover"},
  {600, "Hotgas bypass", "cfHotgasBypass"},
  {601, "Hotgas bypass, adjustable", "cfHotgasBypassAdjustable"},
  {602, "Hotgas bypass, preAdjusted", "cfHotgasBypassPreAdjusted"},
  {700, "4-Way valve", "cf4WayValve"},
  {800, "Injection valve", "cfInjectionValve"},
  {900, "Distributer", "cfDistributer"},
  {1000, "Stop valve", "cfStopValve"},
  {1100, "Sight glass", "cfSightGlass"},
  {1200, "Filter drier", "cfFilterDrier"},
  {1201, "Filter drier, exchangable insert", "cfFilterDrierExchangableInsert"},
  {1202, "Filter drier, bi-flow", "cfFilterDrierBiFlow"},
  {1203, "Filter drier, receiver", "cfFilterDrierReceiver"},
  {1300, "Burn out filter", "cfBurnOutFilter"},
  {1400, "Filter/Strainer", "cfFilterStrainer"},
  {1500, "Transcritical valve", "cfTranscriticalValve"},
  {1501, "High pressure valve", "cfTCHighPressure"},
  {1502, "Gas bypass valve", "cfTCGasBypass"},
  {1600, "Constant pressure valves", "cfConstantPressureValve"},
  {1601, "Constant inlet pressure valves", "cfCPInlet"},
  {1602, "Constant outlet pressure valves", "cfCPOutlet"},
  {1603, "Constant pressure difference valves", "cfCPDifference"},
  {1700, "Pilot valve", "cfPilot"},
  {1701, "Pilot, ZQM", "cfPilotZQM"},
  {1702, "Pilot, ZQK", "cfPilotZQK"},
  {1703, "Pilot, ZQMM", "cfPilotZQMM"},
  {1704, "Pilot, ZQL", "cfPilotZQL"},
  {1705, "Pilot, QOZ NO", "cfPilotQOZNO"},
  {1706, "Pilot, QOZ NC", "cfPilotQOZNC"},
  {2000, "Steel connector", "cfSteelConnector"},
  {2001, "DIN-EN butt weld", "cfDINENButtWeld"},
  {2002, "ANSI butt weld", "cfANSIButtWeld"},
  {2003, "ANSI socket weld", "cfANSISocketWeld"},
  {2004, "JIS Butt weld", "cfJISButtWeld"},
  {2005, "GOST Butt weld", "cfGOSTButtWeld"},
  {2006, "GB Butt weld", "cfGBButtWeld"},
  {2007, "F Butt weld", "cfFButtWeld"},
  {2020, "NPT steel inside", "cfSteelNPTInternal"},
  {2021, "NPT steel outside", "cfSteelNPTExternal"},
  {2022, "NPSM steel inside", "cfSteelNPSMInternal"},
  {2023, "NPSM steel outside", "cfSteelNPSMExternal"},
  {2024, "NPTF steel inside", "cfSteelNPTFInternal"},
  {2025, "NPTF steel outside", "cfSteelNPTFExternal"},
  {2030, "BSPP (G) steel inside", "cfSteelBSPPInternal"},
  {2031, "BSPP (G) steel outside", "cfSteelBSPPExternal"},
  {2032, "BSPT (R) steel inside", "cfSteelBSPTInternal"},
  {2033, "BSPT (R) steel outside", "cfSteelBSPTExternal"},
  {2040, "UNF steel inside", "cfSteelUNFInternal"},
  {2041, "UNF steel outside", "cfSteelUNFExternal"},
  {2050, "Metric steel coarse internal", "cfSteelMetricCoarseInternal"},
  {2051, "Metric steel coarse external", "cfSteelMetricCoarseExternal"},
  {2052, "Metric steel fine internal", "cfSteelMetricFineInternal"},
  {2053, "Metric steel fine external", "cfSteelMetricFineExternal"},
  {2060, "Steel Flange", "cfSteelFlange"},
  {2100, "Steel pipe", "cfSteelPipe"},
  {2101, "Steel pipe, DIN-EN", "cfSteelPipeDINEN"},
  {2102, "Steel pipe, ANSI", "cfSteelPipeANSI"},
  {2200, "Steel fitting", "cfSteelFitting"},
  {2201, "Steel bend, DIN-EN", "cfSteelBendDINEN"},
  {2202, "Steel bend, ANSI", "cfSteelBendANSI"},
  {2203, "Steel reducer, DIN-EN", "cfSteelReducerDINEN"},
  {2204, "Steel reducer, ANSI", "cfSteelReducerANSI"},
  {2298, "Steel expander, DIN-EN", "cfSteelExpanderDINEN"},
  {2299, "Steel expander, ANSI", "cfSteelExpanderANSI"},
  {2500, "Stainless steel connector", "cfStainlessSteelConnector"},
  {2501, "Stainless steel DIN-EN butt weld", "cfStainlessDINENButtWeld"},
  {2502, "Stainless steel ANSI butt weld", "cfStainlessANSIButtWeld"},
  {2503, "Stainless steel ANSI socket weld", "cfStainlessANSISocketWeld"},
  {2600, "Stainless steel pipe", "cfStainlessSteelPipe"},
  {2601, "Stainless steel pipe, DIN-EN", "cfStainlessSteelPipeDINEN"},
  {2602, "Stainless steel pipe, ANSI", "cfStainlessSteelPipeANSI"},
  {2700, "Stainless steel fitting", "cfStainlessSteelFitting"},
  {2701, "Stainless steel bend, DIN-EN", "cfStainlessSteelBendDINEN"},
  {2702, "Stainless steel bend, ANSI", "cfStainlessSteelBendANSI"},
  {2703, "Stainless steel reducer, DIN-EN", "cfStainlessSteelReducerDINEN"},
  {2704, "Stainless steel reducer, ANSI", "cfStainlessSteelReducerANSI"},
  {2748, "Stainless steel expander, DIN-EN", "cfStainlessSteelExpanderDINEN"},
  {2749, "Stainless steel expander, ANSI", "cfStainlessSteelExpanderANSI"},
  {3000, "Copper connector", "cfCopperConnector"},
  {3001, "DIN-EN soldering", "cfDINENSoldering"},
  {3002, "ANSI soldering", "cfANSISoldering"},
  {3003, "DIN-EN soldering", "cfDINENSolderingExternal"},
  {3004, "ANSI soldering", "cfANSISolderingExternal"},
  {3010, "DIN-EN flare internal", "cfDINENFlareInternal"},
  {3011, "DIN-EN flare external", "cfDINENFlareExternal"},
  {3012, "SAE flare", "cfSAEFlare"},
  {3020, "NPT copper inside", "cfCopperNPTInternal"},
  {3021, "NPT copper outside", "cfCopperNPTExternal"},
  {3022, "NPSM copper inside", "cfCopperNPSMInternal"},
  {3023, "NPSM copper outside", "cfCopperNPSMExternal"},
  {3024, "NPTF copper inside", "cfCopperNPTFInternal"},
  {3025, "NPTF copper outside", "cfCopperNPTFExternal"},
  {3030, "BSPP copper inside", "cfCopperBSPPInternal"},
  {3031, "BSPP copper outside", "cfCopperBSPPExternal"},
  {3032, "BSPT copper inside", "cfCopperBSPTInternal"},
  {3033, "BSPT copper outside", "cfCopperBSPTExternal"},
  {3040, "UNF copper inside", "cfCopperUNFInternal"},
  {3041, "UNF copper outside", "cfCopperUNFExternal"},
  {3060, "Copper flange", "cfCopperFlange"},
  {3100, "Copper pipe", "cfCopperPipe"},
  {3101, "Copper pipe, DIN-EN", "cfCopperPipeDINEN"},
  {3102, "Copper pipe, ANSI", "cfCopperPipeANSI"},
  {3200, "Copper fitting", "cfCopperFitting"},
  {3201, "Copper bend, DIN-EN", "cfCopperBendDINEN"},
  {3202, "Copper bend, ANSI", "cfCopperBendANSI"},
  {3203, "Copper reducer, DIN-EN", "cfCopperReducerDINEN"},
  {3204, "Copper reducer, ANSI", "cfCopperReducerANSI"},
  {3248, "Copper expander, DIN-EN", "cfCopperExpanderDINEN"},
  {3249, "Copper expander, ANSI", "cfCopperExpanderANSI"},
  {3900, "Generic fitting", "cfGenericFitting"},
  {3901, "Junction", "cfJunction"},
  {4000, "Internal HX", "cfInternalHX"},
  {4100, "Constant DP", "cfConstantDP"},
  {4200, "Misc. Components", "cfMiscComponents"},
  {4201, "Service valve", "cfServiceValve"},
  {4202, "Oil separator", "cfOilSeparator"},
  {4203, "Eco-damper", "cfEcoDamper"},
  {4300, "Ejector", "cfEjector"},
  {4301, "High pressure ejector", "cfHPEjector"},
  {4302, "Low pressure ejector", "cfLPEjector"},
  {4303, "Liquid ejector", "cfLEEjector"},
  {5000, "Safety valve", "cfSafetyValve"},
  {5001, "Safety valve direct", "cfSafetyValveDirect"},
  {5002, "Safety valve pilot", "cfSafetyValvePilot"},
  {5100, "SVLossElement", "cfSVLossElement"},
  {5101, "SVChangeOverValve", "cfSVChangeOverValve"},
  {5102, "SVConnection", "cfSVConnection"},
  {5103, "SVPipe", "cfSVPipe"},
  {5104, "SVBend", "cfSVBend"},
  {5105, "SVCustom", "cfSVCustom"},
  {5200, "Safety And Changeover", "cfSafetyAndChangeover"},
  {6000, "Water valve", "cfWaterValve"},
  {6001, "Water valve, temperature controlled", "cfWaterValveTempCtrl"},
  {6002, "Water valve, pressure controlled direct", "cfWaterValvePresCtrlDirect"},
  {6003, "Water valve, pressure controlled servo", "cfWaterValvePresCtrlServo"},
  {6100, "Switch", "cfSwitch"},
  {6101, "Heavy duty temperature switch", "cfHeavyDutyTemperatureSwitch"},
  {6102, "Standard temperature switch", "cfStandardTemperatureSwitch"},
  {6120, "Mechanical heavy duty pressure switch", "cfMechanicalHeavyDutyPressureSwitch"},
  {6121, "Mechanical standard pressure switch", "cfMechanicalStandardPressureSwitch"},
  {6122, "Mechanical cartridge pressure switch", "cfMechanicalCartridgePressureSwitch"},
  {6123, "Electronic pressure switch", "cfElectronicPressureSwitch"},
  {6124, "Mechanical differential pressure switch", "cfMechanicalDifferentialPressureSwitch"},
  {6125, "Mechanical standard dual pressure switch", "cfMechanicalStandardDualPressureSwitch"},
  {6140, "Level switch", "cfLevelSwitch"},
  {6200, "Temperature sensor", "cfTemperatureSensor"},
  {6201, "Temperature sensor, NTC", "cfNTC"},
  {6220, "Temperature sensor, PTC", "cfPTC"},
  {6230, "Temperature sensor, PT100", "cfPT100"},
  {6231, "Temperature sensor, PT500", "cfPT500"},
  {6232, "Temperature sensor, PT1000", "cfPT1000"},
  {6233, "Temperature sensor, PT10000", "cfPT10000"},
  {6240, "Temperature sensor, Thermocouple K", "cfThermocoupleK"},
  {6241, "Temperature sensor, Thermocouple J", "cfThermocoupleJ"},
  {6300, "Pressure sensor", "cfPressureSensor"},
  {6301, "Voltage output absolute", "cfVoltageOutputAbsolute"},
  {6302, "Voltage output relative", "cfVoltageOutputRelative"},
  {6303, "Current output absolute", "cfCurrentOutputAbsolute"},
  {6304, "Current output relative", "cfCurrentOutputRelative"},
  {6305, "Ratiometric absolute", "cfRatiometricAbsolute"},
  {6306, "Ratiometric relative", "cfRatiometricRelative"},
  {6307, "Pressure sensor, voltage output", "cfPressureVoltageOutput"},
  {6308, "Pressure sensor, current output", "cfPressureCurrentOutput"},
  {6309, "Pressure sensor, ratiometric output", "cfPressureRatiometric"},
  {6400, "Other sensors", "cfOtherSensors"},
  {6401, "Gas detector", "cfGasDetector"},
  {6402, "Gas detector, Industrial", "cfGasDetectorIndustrial"},
  {6403, "Gas detector, Food retail", "cfGasDetectorFoodRetail"},
  {6420, "Level sensor", "cfLevelSensor"},
  {6500, "Electronic controller", "cfElectronicController"},
  {6501, "System manager", "cfSystemManager"},
  {6502, "Case controller", "cfCaseController"},
  {6503, "Pack controller", "cfPackController"},
  {6504, "Superheat controller", "cfSuperheatController"},
};

// Guards only the number of rows, so adding or dropping one means changing this figure too. It
// does not check the order, which the binary search in FindRow depends on: a row put in the wrong
// place compiles but may not be found.
static_assert(std::size(FuncCodeTable) == 198);

// Returns the row of exactly this code, or nullptr when there is none. The pointer refers to the
// static table, so it stays valid and is not to be freed.
const TFuncCodeRow* FindRow(int Code)
{
  // lower_bound gives the first row whose code is not less than the one sought, which may be a
  // neighbour: 105 has no row and lands on 200.
  auto It = std::lower_bound(std::begin(FuncCodeTable), std::end(FuncCodeTable), Code,
                             [](const TFuncCodeRow& Row, int C) { return Row.Code < C; });
  // The end test must come first, because a code above the last row, such as 7000, gives the end
  // position, which must not be dereferenced.
  if (It == std::end(FuncCodeTable) || It->Code != Code)
    return nullptr;
  return &*It;
}

// Indexed directly by the value of TACComponentSelectionType, so the texts must stand in the order
// of the enumerators. Inserting one in the middle shifts the identifiers of all those after it.
constexpr std::string_view SelectionTypeIdents[] = {"stControlValve",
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
                                                    "stTCEjector",
                                                    "stMiscComponents",
                                                    "stBlindCover",
                                                    "stWeldingModule",
                                                    "stManualOpening",
                                                    "stVOQHouse",
                                                    "stFixedCover"};

// Ties the length to the last enumerator, so an enumerator added before stFixedCover without a
// text stops the build. Two texts swapped by mistake would still pass.
static_assert(std::size(SelectionTypeIdents) == stFixedCover + 1);

}  // namespace

// Reduces any integer to a code of the table, or to 0. Since 0 is itself the row "Simple Kv", the
// result does not tell an unknown code from that one: 105, -3 and 0 all give 0.
TACComponentFunction ValidCompFunc(int Code)
{
  // Tested on the int before the cast below, so a negative number never reaches
  // TACComponentFunction.
  if (Code <= 0)
    return 0;
  // The cast happens only once a row is found, so the value is one of the table's codes.
  return FindRow(Code) ? static_cast<TACComponentFunction>(Code) : 0;
}

// Pure arithmetic without a table lookup: 2298 gives 2200, 2200 gives itself, 99 gives 0 and -150
// gives -100. The result need not be a known code.
int MainCompFunc(int Code)
{
  // Integer division truncates towards zero, as Trunc(Code / 100) does.
  return Code / 100 * 100;
}

// Rounds first and looks up afterwards, so a code without a row can still have a valid family:
// 2099 becomes 2000. An unknown family gives 0, as 9901 does through 9900.
TACComponentFunction ValidMainCompFunc(TACComponentFunction Code) { return ValidCompFunc(MainCompFunc(Code)); }

// Tells only whether the number is a multiple of 100, so 0 and the unknown 9900 both pass. The
// value is widened before llabs because the absolute value of the smallest int does not fit in an
// int.
bool IsMainCompFunc(int Code) { return std::llabs(static_cast<long long>(Code)) % 100 == 0; }

// The display name, or an empty string for a code without a row. Compare ValidCompFuncToStr, which
// falls back to the name of code 0.
std::string CompFuncToStr(TACComponentFunction Code)
{
  const TFuncCodeRow* Row = FindRow(Code);
  return Row ? std::string(Row->Name) : std::string();
}

// Same lookup as CompFuncToStr, but returns the identifier; an unknown code again gives an empty
// string.
std::string CompFuncToIdent(TACComponentFunction Code)
{
  const TFuncCodeRow* Row = FindRow(Code);
  return Row ? std::string(Row->Ident) : std::string();
}

// Unknown codes are turned into 0 before the lookup, so the text is never empty: 105 gives "Simple
// Kv", where CompFuncToStr gives "".
std::string ValidCompFuncToStr(int Code) { return CompFuncToStr(ValidCompFunc(Code)); }

// Decided by family, so threads and flanges count as connectors along with welded and soldered
// ends: 2060 and 3012 are true, while pipe 2100 and fitting 3201 are false.
bool IsConnectorCompFunc(int Code)
{
  TACComponentFunction Main = ValidMainCompFunc(static_cast<TACComponentFunction>(Code));
  return Main == 2000 || Main == 2500 || Main == 3000;
}

// Maps a code to the selection it belongs to; several codes may share one. The code is not
// validated first, so gaps inside the two ranges below are mapped like their neighbours.
TACComponentSelectionType CompFuncToSelectionType(TACComponentFunction Code)
{
  // Both ends are included. The span covers connectors, pipes and fittings in steel, stainless
  // steel and copper, up to the copper expander 3249; the generic fittings 3900 and 3901 lie
  // outside it and reach the default.
  if (Code >= 2000 && Code <= 3249)
    return stPiping;
  // Covers 5000 to 5200 inclusive, so the loss elements, pipes and bends of the 5100 family count
  // as safety valves and not as piping.
  if (Code >= 5000 && Code <= 5200)
    return stSafetyValve;
  // Outside the ranges each code is matched exactly, with no fallback to its family. A new row in
  // the table therefore needs its own case here unless the default suits it.
  switch (Code) {
    case 100:
    case 101:
    case 102:
    case 103: return stSolenoidValve;
    case 200:
    case 201: return stCheckValve;
    case 300:
    case 301:
    case 302:
    case 303:
    case 304: return stControlValve;
    // The general expansion valve code 400 shares the selection of the manual type 401; the other
    // expansion types have cases of their own.
    case 400:
    case 401: return stExpansionManual;
    case 402: return stExpansionThermostatic;
    case 403:
    case 404: return stExpansionElectronic;
    case 405: return stExpansionFloat;
    // Only 500 and 505 stay with the multifunction selection; the remaining codes from 501 to 506
    // each have a selection of their own.
    case 500:
    case 505: return stMultifunction;
    case 501: return stVOQHouse;
    case 502: return stManualOpening;
    case 503: return stBlindCover;
    case 504: return stWeldingModule;
    case 506: return stFixedCover;
    case 900: return stDistributer;
    case 1000: return stStopValve;
    case 1100: return stSightGlass;
    case 1200:
    case 1201:
    case 1202:
    case 1203: return stFilterDrier;
    case 1300: return stBurnOutFilter;
    case 1400: return stFilterStrainer;
    case 1501: return stTCHighPressure;
    case 1502: return stTCGasBypass;
    case 1601: return stCstInletPressure;
    case 1602: return stCstOutletPressure;
    case 1603: return stCstDiffPressure;
    case 4000: return stInternalHX;
    case 4203: return stMiscComponents;
    case 4300: return stEjector;
    case 6000:
    case 6001:
    case 6002:
    case 6003: return stWaterValve;
    // The catch-all for codes without a case: 4100 itself, but also 0, 1500, 1600, 1701 and
    // unknown numbers. The result alone does not prove that the code was 4100.
    default: return stConstantDP;
  }
}

// Turns an enumerator into its text, or into an empty string when the value lies outside the
// enumeration, as an integer cast to the type may.
std::string SelectionTypeToIdent(TACComponentSelectionType Value)
{
  // Must precede the array access, which has no bounds check of its own.
  if (Value < stControlValve || Value > stFixedCover)
    return std::string();
  return std::string(SelectionTypeIdents[Value]);
}

// Built on the first call and shared afterwards; C++ makes the initialisation of a local static
// run once even with several threads. The caller gets a constant reference and needs a copy to
// change the list.
const TComponentFunctionList& AllCompFuncs()
{
  static const TComponentFunctionList List = [] {
    TComponentFunctionList L;
    // Leaves out the four ejector codes 4300 to 4303, so 194 of the 198 rows are listed, in
    // ascending order and starting with 0. The ejectors remain valid codes for ValidCompFunc and
    // the name lookups.
    for (const TFuncCodeRow& Row : FuncCodeTable)
      if (Row.Code < 4300 || Row.Code > 4303)
        L.Add(Row.Code);
    return L;
  }();
  return List;
}

// Empty text means code 0 and never reaches StrToInt. The number is returned as read, without a
// check against the table.
int StrToCompFunc(const std::string& AStr) { return AStr.empty() ? 0 : StrToInt(AStr); }

// Writes at least four digits, with the sign in front of the padding: 300 gives "0300", -5 gives
// "-0005" and 12345 stays as it is. The leading zeros have no meaning when StrToCompFunc reads the
// text back as a number.
std::string FormatCompFunc(int Code)
{
  // The digits are taken without the sign, so that zeros inserted at the front do not end up
  // before the minus; widening first keeps the smallest int representable.
  std::string Digits = std::to_string(std::llabs(static_cast<long long>(Code)));
  if (Digits.size() < 4)
    Digits.insert(0, 4 - Digits.size(), '0');
  return Code < 0 ? "-" + Digits : Digits;
}

// TComponentFunctionList

void TComponentFunctionList::Add(int Code) { FItems.push_back(Code); }

// Appends in the given order after the existing codes; repeats are kept.
void TComponentFunctionList::AddArray(const std::vector<int>& Codes)
{
  FItems.insert(FItems.end(), Codes.begin(), Codes.end());
}

// The counterpart for arrays of TACComponentFunction, converting each element to int as it is
// stored.
void TComponentFunctionList::AddArray(std::span<const TACComponentFunction> Codes)
{
  FItems.insert(FItems.end(), Codes.begin(), Codes.end());
}

// Appends the other list's codes; a list may also be added to itself, which doubles it: 300, 301
// becomes 300, 301, 300, 301.
void TComponentFunctionList::AddList(const TComponentFunctionList& CompFuncs)
{
  // A vector must not be given a range of its own elements to insert, since growing it would
  // invalidate the iterators being read. The codes are copied first for that case.
  if (&CompFuncs == this) {
    std::vector<int> Copy = FItems;
    FItems.insert(FItems.end(), Copy.begin(), Copy.end());
    return;
  }
  FItems.insert(FItems.end(), CompFuncs.FItems.begin(), CompFuncs.FItems.end());
}

// Replaces the list by the codes of a semicolon-separated text and reports whether a
// multi-function code was among them. For "0100;0500" the list holds just 100 and IsMultiFunc is
// true. Because 500 is dropped, FuncsToString cannot bring it back, and the caller has to keep the
// flag.
void TComponentFunctionList::FuncsFromString(const std::string& AStr, bool& IsMultiFunc)
{
  // Both results are reset before parsing, so nothing of an earlier call survives. Codes are then
  // added one by one, so an exception during parsing would leave those read before it.
  Clear();
  IsMultiFunc = false;
  TStringList Pieces;
  Pieces.SetDelimiter(';');
  // With strict delimiting only the semicolon separates; spaces next to it stay in the piece and
  // are trimmed below. Both settings come before the text, which is split according to them.
  Pieces.SetStrictDelimiter(true);
  Pieces.SetDelimitedText(Trim(AStr));
  for (const std::string& Piece : Pieces) {
    // A piece that is blank after trimming becomes code 0 and is added like any other code.
    int Code = StrToCompFunc(Trim(Piece));
    if (Code >= MultiFuncFirstCode && Code <= MultiFuncLastCode) {
      // Set for every code in the range, both ends included, so a list can be multi-functional
      // without containing 500.
      IsMultiFunc = true;
      // 500 only marks the product as multi-functional; it is not kept as one of its codes.
      if (Code != MultiFuncFirstCode)
        Add(Code);
    } else {
      // Codes outside the range are stored unchecked, so numbers without a row in the table are
      // kept too.
      Add(Code);
    }
  }
}

// Four-digit text of one entry. An index outside the list gives an empty string, unlike
// GetCompFunc, which throws.
std::string TComponentFunctionList::FuncToString(int Index) const
{
  if (Index < 0 || Index >= Count())
    return std::string();
  return FormatCompFunc(FItems[Index]);
}

// Joins the entries in list order: 300 and 1400 give "0300;1400". An empty list gives an empty
// string.
std::string TComponentFunctionList::FuncsToString(bool AddQuotes) const
{
  std::string Result;
  for (size_t I = 0; I < FItems.size(); ++I) {
    // The separator goes before each entry but the first, so there is none at the end that would
    // read back as an empty piece.
    if (I > 0)
      Result += ';';
    Result += FormatCompFunc(FItems[I]);
  }
  // Quotes are added only when there are at least two codes, that is, when the text contains a
  // semicolon; a single code is written bare even when AddQuotes is set.
  if (AddQuotes && FItems.size() > 1)
    Result = '"' + Result + '"';
  return Result;
}

// Throws std::out_of_range for a negative index or one at or beyond Count(), so an empty list
// throws for any index.
TACComponentFunction TComponentFunctionList::GetCompFunc(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Argument out of range: function code index " + std::to_string(Index));
  return static_cast<TACComponentFunction>(FItems[Index]);
}

// Replaces an existing entry only; an index equal to Count() throws and does not append. The new
// code is not checked against the table.
void TComponentFunctionList::SetCompFunc(int Index, TACComponentFunction Code)
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Argument out of range: function code index " + std::to_string(Index));
  FItems[Index] = Code;
}

// Exact match, giving the first position when a code occurs more than once and -1 when it is
// absent.
int TComponentFunctionList::IndexOf(int Code) const
{
  auto It = std::find(FItems.begin(), FItems.end(), Code);
  return It == FItems.end() ? -1 : static_cast<int>(It - FItems.begin());
}

// Finds the first entry that equals AFunction or belongs to it as its family. In the list 100, 302
// the argument 300 gives index 1. It does not work the other way round: 302 does not find an entry
// 300. List order decides, so an exact match after a family match is not preferred.
int TComponentFunctionList::IndexOfIncMain(int AFunction) const
{
  for (int I = 0; I < Count(); ++I)
    if (FItems[I] == AFunction || MainCompFunc(FItems[I]) == AFunction)
      return I;
  return -1;
}

// Exact codes only: a list holding 302 does not support 300 here; SupportsMainCompFunc answers
// that question.
bool TComponentFunctionList::SupportsCompFunc(int Code) const { return IndexOf(Code) != -1; }

// Stops at the first function that SupportsFunction accepts; an empty set of functions gives
// false.
bool TComponentFunctionList::SupportsOneOfFunction(std::initializer_list<int> AFunctions) const
{
  return std::any_of(AFunctions.begin(), AFunctions.end(), [this](int F) { return SupportsFunction(F); });
}

// Code has to be a main code, since it is compared with values rounded to hundreds: 300 matches an
// entry 300 or 302, but 302 as the argument matches nothing.
bool TComponentFunctionList::SupportsMainCompFunc(int Code) const
{
  return std::any_of(FItems.begin(), FItems.end(), [Code](int F) { return MainCompFunc(F) == Code; });
}

// Narrows a main code to the first entry of that family: with 100, 302, 303 in the list, 300 gives
// 302. When no entry belongs to it, Code comes back unchanged, so the result alone does not show
// that the list supports it.
TACComponentFunction TComponentFunctionList::RelevantFunctionCode(TACComponentFunction Code) const
{
  for (int F : FItems)
    if (ValidMainCompFunc(static_cast<TACComponentFunction>(F)) == Code)
      return static_cast<TACComponentFunction>(F);
  return Code;
}

// Only the first entry decides, so the order of the codes matters here. The empty test must come
// first, because front() on an empty vector is undefined.
bool TComponentFunctionList::IsConnectorCode() const { return !FItems.empty() && IsConnectorCompFunc(FItems.front()); }

// Picks one control valve type by a fixed preference, 302, then 303, then 301, whatever their
// order in the list: 301, 303 gives 303.
TACComponentFunction TComponentFunctionList::GetControlValveFunction() const
{
  for (int Preferred : {302, 303, 301})
    if (SupportsCompFunc(Preferred))
      return static_cast<TACComponentFunction>(Preferred);
  // Also the answer when none of the three is present, even if the list is empty or holds only
  // 300, so it does not prove that 304 is in the list.
  return 304;
}

// Reads the code as a plain number, handing Default to the storage as its fallback. The number is
// cast without a table check; ValidCompFunc can be applied afterwards where a known code is
// needed.
void LoadEnumFromStorage(TACComponentFunction& Value, const TDataStorage& Storage, const std::string& Section,
                         const std::string& Ident, TACComponentFunction Default)
{
  Value = static_cast<TACComponentFunction>(Storage.ReadInteger(Section, Ident, Default));
}

// Writes the number and not the identifier, matching LoadEnumFromStorage, so renumbering a row
// would change the meaning of stored data.
void SaveEnumToStorage(TACComponentFunction Value, TDataStorage& Storage, const std::string& Section,
                       const std::string& Ident)
{
  Storage.WriteInteger(Section, Ident, Value);
}

}  // namespace trellisor
