/*
 * Checks the function code helpers against one table that gives, per code, the expected name,
 * identifier, main function, selection category and four-digit text. The table is used in two
 * directions: its rows are fed through the lookups, and the whole 16-bit range is swept to show
 * that no code outside it counts as valid. Further tests pin down what the table cannot show, such
 * as negative, oversized and unknown codes. The list tests then build code lists, query them by
 * exact code or by main function, and turn them into semicolon-separated text and back.
 */
#include "foundation/components/FunctionCodes.h"

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace trellisor {

namespace {

// Expected answers for one code. The values are written out instead of computed, so a change in
// the lookup functions cannot silently change what is expected of them.
struct TFuncCodeCase
{
  // Kept as a plain int because some helpers take an integer and others the enumeration. The tests
  // cast where the enumeration is needed.
  int Code;
  // Not unique: 3001 and 3003 share "DIN-EN soldering", and 3002 and 3004 share "ANSI soldering".
  // A name therefore cannot be turned back into a code.
  const char* Name;
  // Tells apart codes that share a name: 3001 is cfDINENSoldering while 3003 is
  // cfDINENSolderingExternal.
  const char* Ident;
  // The code rounded down to its hundred, as in 1603 to 1600. Code 0 has 0 here, the same answer
  // that stands for no valid main function.
  int ValidMain;
  // Cannot be derived from the main function alone: within the 400 group, 401 is manual, 402
  // thermostatic, 403 electronic and 405 float.
  TACComponentSelectionType SelType;
  // Used both ways, as the expected output of the formatter and as input for the parser.
  const char* FourDigits;
};

// The full table as the catalogue and the exports know it, with the main function and the selection
// category each code must answer.
const TFuncCodeCase FuncCodeCases[] = {
  {0, "Simple Kv", "cfSimpleKv", 0, stConstantDP, "0000"},
  {100, "Solenoid valve", "cfSolenoidValve", 100, stSolenoidValve, "0100"},
  {101, "Solenoid valve, direct", "cfSolenoidDirect", 100, stSolenoidValve, "0101"},
  {102, "Solenoid valve, diaphragm", "cfSolenoidDiaphragm", 100, stSolenoidValve, "0102"},
  {103, "Solenoid valve, servo-piston", "cfSolenoidServoPiston", 100, stSolenoidValve, "0103"},
  {200, "Check valve", "cfCheck", 200, stCheckValve, "0200"},
  {201, "Check-stop valve", "cfCheckStop", 200, stCheckValve, "0201"},
  {300, "Control valve", "cfControlValve", 300, stControlValve, "0300"},
  {301, "Control valve, manual", "cfControlManual", 300, stControlValve, "0301"},
  {302, "Control valve, mechanical", "cfControlMechanical", 300, stControlValve, "0302"},
  {303, "Control valve, servo-piston", "cfControlServoPiston", 300, stControlValve, "0303"},
  {304, "Control valve, electronic", "cfControlElectronic", 300, stControlValve, "0304"},
  {400, "Expansion valve", "cfExpansionValve", 400, stExpansionManual, "0400"},
  {401, "Expansion valve, manual", "cfExpansionManual", 400, stExpansionManual, "0401"},
  {402, "Expansion valve, thermostatic", "cfExpansionThermostatic", 400, stExpansionThermostatic, "0402"},
  {403, "Expansion valve, solenoid", "cfExpansionSolenoid", 400, stExpansionElectronic, "0403"},
  {404, "Expansion valve, electronic", "cfExpansionElectronic", 400, stExpansionElectronic, "0404"},
  {405, "Expansion valve, float", "cfExpansionFloat", 400, stExpansionFloat, "0405"},
  {500, "VOQ", "cfMultifunction", 500, stMultifunction, "0500"},
  {501, "VOQ house", "cfVOQHouse", 500, stVOQHouse, "0501"},
  {502, "VOQ manual opening", "cfVOQManualOpening", 500, stManualOpening, "0502"},
  {503, "VOQ cover", "cfVOQCover", 500, stBlindCover, "0503"},
  {504, "VOQ welding", "cfVOQWelding", 500, stWeldingModule, "0504"},
  {505, "VOQ fixed module", "cfVOQFixedModule", 500, stMultifunction, "0505"},
  {506, "NA", "cfVOQFixedCover", 500, stFixedCover, "0506"},
  {600, "Hotgas bypass", "cfHotgasBypass", 600, stConstantDP, "0600"},
  {601, "Hotgas bypass, adjustable", "cfHotgasBypassAdjustable", 600, stConstantDP, "0601"},
  {602, "Hotgas bypass, preAdjusted", "cfHotgasBypassPreAdjusted", 600, stConstantDP, "0602"},
  {700, "4-Way valve", "cf4WayValve", 700, stConstantDP, "0700"},
  {800, "Injection valve", "cfInjectionValve", 800, stConstantDP, "0800"},
  {900, "Distributer", "cfDistributer", 900, stDistributer, "0900"},
  {1000, "Stop valve", "cfStopValve", 1000, stStopValve, "1000"},
  {1100, "Sight glass", "cfSightGlass", 1100, stSightGlass, "1100"},
  {1200, "Filter drier", "cfFilterDrier", 1200, stFilterDrier, "1200"},
  {1201, "Filter drier, exchangable insert", "cfFilterDrierExchangableInsert", 1200, stFilterDrier, "1201"},
  {1202, "Filter drier, bi-flow", "cfFilterDrierBiFlow", 1200, stFilterDrier, "1202"},
  {1203, "Filter drier, receiver", "cfFilterDrierReceiver", 1200, stFilterDrier, "1203"},
  {1300, "Burn out filter", "cfBurnOutFilter", 1300, stBurnOutFilter, "1300"},
  {1400, "Filter/Strainer", "cfFilterStrainer", 1400, stFilterStrainer, "1400"},
  {1500, "Transcritical valve", "cfTranscriticalValve", 1500, stConstantDP, "1500"},
  {1501, "High pressure valve", "cfTCHighPressure", 1500, stTCHighPressure, "1501"},
  {1502, "Gas bypass valve", "cfTCGasBypass", 1500, stTCGasBypass, "1502"},
  {1600, "Constant pressure valves", "cfConstantPressureValve", 1600, stConstantDP, "1600"},
  {1601, "Constant inlet pressure valves", "cfCPInlet", 1600, stCstInletPressure, "1601"},
  {1602, "Constant outlet pressure valves", "cfCPOutlet", 1600, stCstOutletPressure, "1602"},
  {1603, "Constant pressure difference valves", "cfCPDifference", 1600, stCstDiffPressure, "1603"},
  {1700, "Pilot valve", "cfPilot", 1700, stConstantDP, "1700"},
  {1701, "Pilot, ZQM", "cfPilotZQM", 1700, stConstantDP, "1701"},
  {1702, "Pilot, ZQK", "cfPilotZQK", 1700, stConstantDP, "1702"},
  {1703, "Pilot, ZQMM", "cfPilotZQMM", 1700, stConstantDP, "1703"},
  {1704, "Pilot, ZQL", "cfPilotZQL", 1700, stConstantDP, "1704"},
  {1705, "Pilot, QOZ NO", "cfPilotQOZNO", 1700, stConstantDP, "1705"},
  {1706, "Pilot, QOZ NC", "cfPilotQOZNC", 1700, stConstantDP, "1706"},
  {2000, "Steel connector", "cfSteelConnector", 2000, stPiping, "2000"},
  {2001, "DIN-EN butt weld", "cfDINENButtWeld", 2000, stPiping, "2001"},
  {2002, "ANSI butt weld", "cfANSIButtWeld", 2000, stPiping, "2002"},
  {2003, "ANSI socket weld", "cfANSISocketWeld", 2000, stPiping, "2003"},
  {2004, "JIS Butt weld", "cfJISButtWeld", 2000, stPiping, "2004"},
  {2005, "GOST Butt weld", "cfGOSTButtWeld", 2000, stPiping, "2005"},
  {2006, "GB Butt weld", "cfGBButtWeld", 2000, stPiping, "2006"},
  {2007, "F Butt weld", "cfFButtWeld", 2000, stPiping, "2007"},
  {2020, "NPT steel inside", "cfSteelNPTInternal", 2000, stPiping, "2020"},
  {2021, "NPT steel outside", "cfSteelNPTExternal", 2000, stPiping, "2021"},
  {2022, "NPSM steel inside", "cfSteelNPSMInternal", 2000, stPiping, "2022"},
  {2023, "NPSM steel outside", "cfSteelNPSMExternal", 2000, stPiping, "2023"},
  {2024, "NPTF steel inside", "cfSteelNPTFInternal", 2000, stPiping, "2024"},
  {2025, "NPTF steel outside", "cfSteelNPTFExternal", 2000, stPiping, "2025"},
  {2030, "BSPP (G) steel inside", "cfSteelBSPPInternal", 2000, stPiping, "2030"},
  {2031, "BSPP (G) steel outside", "cfSteelBSPPExternal", 2000, stPiping, "2031"},
  {2032, "BSPT (R) steel inside", "cfSteelBSPTInternal", 2000, stPiping, "2032"},
  {2033, "BSPT (R) steel outside", "cfSteelBSPTExternal", 2000, stPiping, "2033"},
  {2040, "UNF steel inside", "cfSteelUNFInternal", 2000, stPiping, "2040"},
  {2041, "UNF steel outside", "cfSteelUNFExternal", 2000, stPiping, "2041"},
  {2050, "Metric steel coarse internal", "cfSteelMetricCoarseInternal", 2000, stPiping, "2050"},
  {2051, "Metric steel coarse external", "cfSteelMetricCoarseExternal", 2000, stPiping, "2051"},
  {2052, "Metric steel fine internal", "cfSteelMetricFineInternal", 2000, stPiping, "2052"},
  {2053, "Metric steel fine external", "cfSteelMetricFineExternal", 2000, stPiping, "2053"},
  {2060, "Steel Flange", "cfSteelFlange", 2000, stPiping, "2060"},
  {2100, "Steel pipe", "cfSteelPipe", 2100, stPiping, "2100"},
  {2101, "Steel pipe, DIN-EN", "cfSteelPipeDINEN", 2100, stPiping, "2101"},
  {2102, "Steel pipe, ANSI", "cfSteelPipeANSI", 2100, stPiping, "2102"},
  {2200, "Steel fitting", "cfSteelFitting", 2200, stPiping, "2200"},
  {2201, "Steel bend, DIN-EN", "cfSteelBendDINEN", 2200, stPiping, "2201"},
  {2202, "Steel bend, ANSI", "cfSteelBendANSI", 2200, stPiping, "2202"},
  {2203, "Steel reducer, DIN-EN", "cfSteelReducerDINEN", 2200, stPiping, "2203"},
  {2204, "Steel reducer, ANSI", "cfSteelReducerANSI", 2200, stPiping, "2204"},
  {2298, "Steel expander, DIN-EN", "cfSteelExpanderDINEN", 2200, stPiping, "2298"},
  {2299, "Steel expander, ANSI", "cfSteelExpanderANSI", 2200, stPiping, "2299"},
  {2500, "Stainless steel connector", "cfStainlessSteelConnector", 2500, stPiping, "2500"},
  {2501, "Stainless steel DIN-EN butt weld", "cfStainlessDINENButtWeld", 2500, stPiping, "2501"},
  {2502, "Stainless steel ANSI butt weld", "cfStainlessANSIButtWeld", 2500, stPiping, "2502"},
  {2503, "Stainless steel ANSI socket weld", "cfStainlessANSISocketWeld", 2500, stPiping, "2503"},
  {2600, "Stainless steel pipe", "cfStainlessSteelPipe", 2600, stPiping, "2600"},
  {2601, "Stainless steel pipe, DIN-EN", "cfStainlessSteelPipeDINEN", 2600, stPiping, "2601"},
  {2602, "Stainless steel pipe, ANSI", "cfStainlessSteelPipeANSI", 2600, stPiping, "2602"},
  {2700, "Stainless steel fitting", "cfStainlessSteelFitting", 2700, stPiping, "2700"},
  {2701, "Stainless steel bend, DIN-EN", "cfStainlessSteelBendDINEN", 2700, stPiping, "2701"},
  {2702, "Stainless steel bend, ANSI", "cfStainlessSteelBendANSI", 2700, stPiping, "2702"},
  {2703, "Stainless steel reducer, DIN-EN", "cfStainlessSteelReducerDINEN", 2700, stPiping, "2703"},
  {2704, "Stainless steel reducer, ANSI", "cfStainlessSteelReducerANSI", 2700, stPiping, "2704"},
  {2748, "Stainless steel expander, DIN-EN", "cfStainlessSteelExpanderDINEN", 2700, stPiping, "2748"},
  {2749, "Stainless steel expander, ANSI", "cfStainlessSteelExpanderANSI", 2700, stPiping, "2749"},
  {3000, "Copper connector", "cfCopperConnector", 3000, stPiping, "3000"},
  {3001, "DIN-EN soldering", "cfDINENSoldering", 3000, stPiping, "3001"},
  {3002, "ANSI soldering", "cfANSISoldering", 3000, stPiping, "3002"},
  {3003, "DIN-EN soldering", "cfDINENSolderingExternal", 3000, stPiping, "3003"},
  {3004, "ANSI soldering", "cfANSISolderingExternal", 3000, stPiping, "3004"},
  {3010, "DIN-EN flare internal", "cfDINENFlareInternal", 3000, stPiping, "3010"},
  {3011, "DIN-EN flare external", "cfDINENFlareExternal", 3000, stPiping, "3011"},
  {3012, "SAE flare", "cfSAEFlare", 3000, stPiping, "3012"},
  {3020, "NPT copper inside", "cfCopperNPTInternal", 3000, stPiping, "3020"},
  {3021, "NPT copper outside", "cfCopperNPTExternal", 3000, stPiping, "3021"},
  {3022, "NPSM copper inside", "cfCopperNPSMInternal", 3000, stPiping, "3022"},
  {3023, "NPSM copper outside", "cfCopperNPSMExternal", 3000, stPiping, "3023"},
  {3024, "NPTF copper inside", "cfCopperNPTFInternal", 3000, stPiping, "3024"},
  {3025, "NPTF copper outside", "cfCopperNPTFExternal", 3000, stPiping, "3025"},
  {3030, "BSPP copper inside", "cfCopperBSPPInternal", 3000, stPiping, "3030"},
  {3031, "BSPP copper outside", "cfCopperBSPPExternal", 3000, stPiping, "3031"},
  {3032, "BSPT copper inside", "cfCopperBSPTInternal", 3000, stPiping, "3032"},
  {3033, "BSPT copper outside", "cfCopperBSPTExternal", 3000, stPiping, "3033"},
  {3040, "UNF copper inside", "cfCopperUNFInternal", 3000, stPiping, "3040"},
  {3041, "UNF copper outside", "cfCopperUNFExternal", 3000, stPiping, "3041"},
  {3060, "Copper flange", "cfCopperFlange", 3000, stPiping, "3060"},
  {3100, "Copper pipe", "cfCopperPipe", 3100, stPiping, "3100"},
  {3101, "Copper pipe, DIN-EN", "cfCopperPipeDINEN", 3100, stPiping, "3101"},
  {3102, "Copper pipe, ANSI", "cfCopperPipeANSI", 3100, stPiping, "3102"},
  {3200, "Copper fitting", "cfCopperFitting", 3200, stPiping, "3200"},
  {3201, "Copper bend, DIN-EN", "cfCopperBendDINEN", 3200, stPiping, "3201"},
  {3202, "Copper bend, ANSI", "cfCopperBendANSI", 3200, stPiping, "3202"},
  {3203, "Copper reducer, DIN-EN", "cfCopperReducerDINEN", 3200, stPiping, "3203"},
  {3204, "Copper reducer, ANSI", "cfCopperReducerANSI", 3200, stPiping, "3204"},
  {3248, "Copper expander, DIN-EN", "cfCopperExpanderDINEN", 3200, stPiping, "3248"},
  {3249, "Copper expander, ANSI", "cfCopperExpanderANSI", 3200, stPiping, "3249"},
  {3900, "Generic fitting", "cfGenericFitting", 3900, stConstantDP, "3900"},
  {3901, "Junction", "cfJunction", 3900, stConstantDP, "3901"},
  {4000, "Internal HX", "cfInternalHX", 4000, stInternalHX, "4000"},
  {4100, "Constant DP", "cfConstantDP", 4100, stConstantDP, "4100"},
  {4200, "Misc. Components", "cfMiscComponents", 4200, stConstantDP, "4200"},
  {4201, "Service valve", "cfServiceValve", 4200, stConstantDP, "4201"},
  {4202, "Oil separator", "cfOilSeparator", 4200, stConstantDP, "4202"},
  {4203, "Eco-damper", "cfEcoDamper", 4200, stMiscComponents, "4203"},
  {4300, "Ejector", "cfEjector", 4300, stEjector, "4300"},
  {4301, "High pressure ejector", "cfHPEjector", 4300, stConstantDP, "4301"},
  {4302, "Low pressure ejector", "cfLPEjector", 4300, stConstantDP, "4302"},
  {4303, "Liquid ejector", "cfLEEjector", 4300, stConstantDP, "4303"},
  {5000, "Safety valve", "cfSafetyValve", 5000, stSafetyValve, "5000"},
  {5001, "Safety valve direct", "cfSafetyValveDirect", 5000, stSafetyValve, "5001"},
  {5002, "Safety valve pilot", "cfSafetyValvePilot", 5000, stSafetyValve, "5002"},
  {5100, "SVLossElement", "cfSVLossElement", 5100, stSafetyValve, "5100"},
  {5101, "SVChangeOverValve", "cfSVChangeOverValve", 5100, stSafetyValve, "5101"},
  {5102, "SVConnection", "cfSVConnection", 5100, stSafetyValve, "5102"},
  {5103, "SVPipe", "cfSVPipe", 5100, stSafetyValve, "5103"},
  {5104, "SVBend", "cfSVBend", 5100, stSafetyValve, "5104"},
  {5105, "SVCustom", "cfSVCustom", 5100, stSafetyValve, "5105"},
  {5200, "Safety And Changeover", "cfSafetyAndChangeover", 5200, stSafetyValve, "5200"},
  {6000, "Water valve", "cfWaterValve", 6000, stWaterValve, "6000"},
  {6001, "Water valve, temperature controlled", "cfWaterValveTempCtrl", 6000, stWaterValve, "6001"},
  {6002, "Water valve, pressure controlled direct", "cfWaterValvePresCtrlDirect", 6000, stWaterValve, "6002"},
  {6003, "Water valve, pressure controlled servo", "cfWaterValvePresCtrlServo", 6000, stWaterValve, "6003"},
  {6100, "Switch", "cfSwitch", 6100, stConstantDP, "6100"},
  {6101, "Heavy duty temperature switch", "cfHeavyDutyTemperatureSwitch", 6100, stConstantDP, "6101"},
  {6102, "Standard temperature switch", "cfStandardTemperatureSwitch", 6100, stConstantDP, "6102"},
  {6120, "Mechanical heavy duty pressure switch", "cfMechanicalHeavyDutyPressureSwitch", 6100, stConstantDP, "6120"},
  {6121, "Mechanical standard pressure switch", "cfMechanicalStandardPressureSwitch", 6100, stConstantDP, "6121"},
  {6122, "Mechanical cartridge pressure switch", "cfMechanicalCartridgePressureSwitch", 6100, stConstantDP, "6122"},
  {6123, "Electronic pressure switch", "cfElectronicPressureSwitch", 6100, stConstantDP, "6123"},
  {6124, "Mechanical differential pressure switch", "cfMechanicalDifferentialPressureSwitch", 6100, stConstantDP,
   "6124"},
  {6125, "Mechanical standard dual pressure switch", "cfMechanicalStandardDualPressureSwitch", 6100, stConstantDP,
   "6125"},
  {6140, "Level switch", "cfLevelSwitch", 6100, stConstantDP, "6140"},
  {6200, "Temperature sensor", "cfTemperatureSensor", 6200, stConstantDP, "6200"},
  {6201, "Temperature sensor, NTC", "cfNTC", 6200, stConstantDP, "6201"},
  {6220, "Temperature sensor, PTC", "cfPTC", 6200, stConstantDP, "6220"},
  {6230, "Temperature sensor, PT100", "cfPT100", 6200, stConstantDP, "6230"},
  {6231, "Temperature sensor, PT500", "cfPT500", 6200, stConstantDP, "6231"},
  {6232, "Temperature sensor, PT1000", "cfPT1000", 6200, stConstantDP, "6232"},
  {6233, "Temperature sensor, PT10000", "cfPT10000", 6200, stConstantDP, "6233"},
  {6240, "Temperature sensor, Thermocouple K", "cfThermocoupleK", 6200, stConstantDP, "6240"},
  {6241, "Temperature sensor, Thermocouple J", "cfThermocoupleJ", 6200, stConstantDP, "6241"},
  {6300, "Pressure sensor", "cfPressureSensor", 6300, stConstantDP, "6300"},
  {6301, "Voltage output absolute", "cfVoltageOutputAbsolute", 6300, stConstantDP, "6301"},
  {6302, "Voltage output relative", "cfVoltageOutputRelative", 6300, stConstantDP, "6302"},
  {6303, "Current output absolute", "cfCurrentOutputAbsolute", 6300, stConstantDP, "6303"},
  {6304, "Current output relative", "cfCurrentOutputRelative", 6300, stConstantDP, "6304"},
  {6305, "Ratiometric absolute", "cfRatiometricAbsolute", 6300, stConstantDP, "6305"},
  {6306, "Ratiometric relative", "cfRatiometricRelative", 6300, stConstantDP, "6306"},
  {6307, "Pressure sensor, voltage output", "cfPressureVoltageOutput", 6300, stConstantDP, "6307"},
  {6308, "Pressure sensor, current output", "cfPressureCurrentOutput", 6300, stConstantDP, "6308"},
  {6309, "Pressure sensor, ratiometric output", "cfPressureRatiometric", 6300, stConstantDP, "6309"},
  {6400, "Other sensors", "cfOtherSensors", 6400, stConstantDP, "6400"},
  {6401, "Gas detector", "cfGasDetector", 6400, stConstantDP, "6401"},
  {6402, "Gas detector, Industrial", "cfGasDetectorIndustrial", 6400, stConstantDP, "6402"},
  {6403, "Gas detector, Food retail", "cfGasDetectorFoodRetail", 6400, stConstantDP, "6403"},
  {6420, "Level sensor", "cfLevelSensor", 6400, stConstantDP, "6420"},
  {6500, "Electronic controller", "cfElectronicController", 6500, stConstantDP, "6500"},
  {6501, "System manager", "cfSystemManager", 6500, stConstantDP, "6501"},
  {6502, "Case controller", "cfCaseController", 6500, stConstantDP, "6502"},
  {6503, "Pack controller", "cfPackController", 6500, stConstantDP, "6503"},
  {6504, "Superheat controller", "cfSuperheatController", 6500, stConstantDP, "6504"},
};

// Sends each row through the single-code helpers. It proves that the codes in the table are known
// and answered correctly, but says nothing about codes missing from it; the sweep in the next test
// covers those.
TEST(FunctionCodes, EveryTableRow)
{
  for (const TFuncCodeCase& C : FuncCodeCases) {
    // The expectations sit in a loop and share their source lines across the rows, so without the
    // trace a failure would not tell which code it belongs to.
    SCOPED_TRACE(C.Code);
    // The loop variable C.Code stays an int for the helpers that take integers, while this copy
    // serves those that take the enumeration.
    const auto Code = static_cast<TACComponentFunction>(C.Code);
    EXPECT_EQ(ValidCompFunc(C.Code), C.Code);  // 0 answers 0 either way
    EXPECT_EQ(CompFuncToStr(Code), C.Name);
    EXPECT_EQ(CompFuncToIdent(Code), C.Ident);
    EXPECT_EQ(ValidCompFuncToStr(C.Code), C.Name);
    // Integer division drops the last two digits: 1603 / 100 is 16, and 16 * 100 is 1600.
    EXPECT_EQ(MainCompFunc(C.Code), C.Code / 100 * 100);
    // Compared with the table and not with the arithmetic above, because this helper also requires
    // that the rounded code exists.
    EXPECT_EQ(ValidMainCompFunc(Code), C.ValidMain);
    EXPECT_EQ(IsMainCompFunc(C.Code), C.Code % 100 == 0);
    EXPECT_EQ(CompFuncToSelectionType(Code), C.SelType);
    EXPECT_EQ(FormatCompFunc(C.Code), C.FourDigits);
    // Leading zeros must not switch the parser to octal: "0100" has to give 100, not 64.
    EXPECT_EQ(StrToCompFunc(C.FourDigits), C.Code);
  }
}

// The reverse of the row test: it walks the 16-bit range and shows that the valid codes are those
// of the table. A new function code needs a new row as well as a higher count below.
TEST(FunctionCodes, ExactlyTheTableCodesAreValid)
{
  // A set gives a quick membership test inside the long loop. It would also hide a code entered
  // twice in the table, since duplicates collapse.
  std::set<int> TableCodes;
  for (const TFuncCodeCase& C : FuncCodeCases)
    TableCodes.insert(C.Code);
  // Counts the codes that the helper accepts. Code 0 is not among them, because its answer 0 looks
  // the same as a refusal.
  int Valid = 0;
  // 65535 is the largest value that fits in 16 unsigned bits. Larger and negative values are
  // sampled after the loop.
  for (int Code = 0; Code <= 65535; ++Code) {
    // A table code that the helper refused would enter neither branch and pass unnoticed here. The
    // total after the loop catches that, as does the row test. Code 0 is the one value that takes
    // this silent path by design.
    if (ValidCompFunc(Code) != 0) {
      ++Valid;
      // Fails when the helper accepts a code that has no row, for instance after a code was added
      // to the helper but not to the table.
      EXPECT_TRUE(TableCodes.count(Code)) << Code;
    } else if (!TableCodes.count(Code)) {
      // The plain lookups answer unknown codes with empty text, so a caller can tell them from
      // known ones.
      EXPECT_EQ(CompFuncToStr(static_cast<TACComponentFunction>(Code)), "") << Code;
      EXPECT_EQ(CompFuncToIdent(static_cast<TACComponentFunction>(Code)), "") << Code;
      // This variant falls back to the name of code 0 instead, so its result does not reveal
      // whether the code was known.
      EXPECT_EQ(ValidCompFuncToStr(Code), "Simple Kv") << Code;
    }
  }
  // The table has 198 rows; without code 0, which is not counted, 197 remain.
  EXPECT_EQ(Valid, 197);
  EXPECT_EQ(ValidCompFunc(-100), 0);
  // 65636 has 100 in its low 16 bits. The answer 0 shows that the full integer is tested; cutting
  // it first would have turned it into the valid code 100.
  EXPECT_EQ(ValidCompFunc(65536 + 100), 0);
  EXPECT_EQ(ValidCompFuncToStr(-100), "Simple Kv");
}

// Contrasts the two ways to get a main function. MainCompFunc is pure rounding and accepts unknown
// codes, while ValidMainCompFunc answers 0 when the rounded code is not a known one.
TEST(FunctionCodes, MainFunctions)
{
  // The code itself need not be known, just its hundred: 2008 and 150 have no row in the table,
  // yet lead to the valid 2000 and 100. In contrast, 4450 rounds to 4400 and 7012 to 7000, which
  // have no row either, so their valid main function is 0.
  struct
  {
    int Code;
    int Main;
    int ValidMain;
  } const Cases[] = {{1603, 1600, 1600}, {2008, 2000, 2000}, {3900, 3900, 3900}, {3901, 3900, 3900},
                     {1701, 1700, 1700}, {6201, 6200, 6200}, {4301, 4300, 4300}, {150, 100, 100},
                     {99, 0, 0},         {4450, 4400, 0},    {7012, 7000, 0}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Code);
    EXPECT_EQ(MainCompFunc(C.Code), C.Main);
    EXPECT_EQ(ValidMainCompFunc(static_cast<TACComponentFunction>(C.Code)), C.ValidMain);
  }
  // C++ division truncates toward zero: -250 / 100 is -2, which gives -200. Rounding down would
  // give -300.
  EXPECT_EQ(MainCompFunc(-250), -200);
  EXPECT_TRUE(IsMainCompFunc(0));
  // The remainder of -300 by 100 is 0, so the sign does not matter. For -301 it is -1, which is
  // not 0, and the answer turns false.
  EXPECT_TRUE(IsMainCompFunc(-300));
  EXPECT_FALSE(IsMainCompFunc(-301));
  EXPECT_FALSE(IsMainCompFunc(1));
  // The last code before the next hundred, which guards against rounding to the nearest hundred:
  // 199 belongs to 100, not to 200.
  EXPECT_FALSE(IsMainCompFunc(199));
}

// Connectors are recognised by their hundred (2000, 2500 or 3000) and not by looking them up in
// the table.
TEST(FunctionCodes, ConnectorCodes)
{
  // 2099 and 3099 have no row in the table but count as connectors, because they round down to
  // 2000 and 3000.
  for (int Code : {2000, 2001, 2060, 2500, 2503, 3000, 3012, 3060, 2099, 3099})
    EXPECT_TRUE(IsConnectorCompFunc(Code)) << Code;
  // Pipes and fittings such as 2100, 2200 and 3100 start right after the connector groups and must
  // stay out. For -2000 the low 16 bits are 63536 when read as unsigned, which is no connector
  // either.
  for (int Code : {2100, 2200, 2600, 3100, 3900, 0, 100, -2000})
    EXPECT_FALSE(IsConnectorCompFunc(Code)) << Code;
  // An integer argument is cut to 16 bits before it is looked at.
  EXPECT_TRUE(IsConnectorCompFunc(65536 + 3001));
}

// Probes the selection type at the edges of groups and for codes without a table row, where the
// answer has to come from a range or from the fallback.
TEST(FunctionCodes, SelectionTypesOutsideTheTable)
{
  // Neighbouring pairs mark the borders. 3249 is piping but 3250 is not; 1999 lies just below the
  // piping codes that start at 2000. 5150 is unknown yet still gives the safety valve type, while
  // 4999 and 5201, just outside that group, do not.
  struct
  {
    int Code;
    TACComponentSelectionType SelType;
  } const Cases[] = {{2500, stPiping},     {2999, stPiping},     {3249, stPiping},      {1999, stConstantDP},
                     {3250, stConstantDP}, {4100, stConstantDP}, {5150, stSafetyValve}, {5201, stConstantDP},
                     {4999, stConstantDP}, {0, stConstantDP},    {600, stConstantDP},   {1500, stConstantDP},
                     {4301, stConstantDP}, {6100, stConstantDP}, {65535, stConstantDP}};
  // The fallback is stConstantDP, which is also the proper type of known codes such as 600 and
  // 4100. A caller cannot use it to detect an unknown code.
  for (const auto& C : Cases)
    EXPECT_EQ(CompFuncToSelectionType(static_cast<TACComponentFunction>(C.Code)), C.SelType) << C.Code;
}

// Ties the numeric value of the selection types to their identifier texts. The position in the
// array is the expected enumeration value, so inserting or reordering enumerators makes this test
// fail.
TEST(FunctionCodes, SelectionTypeIdentifiers)
{
  const char* const Idents[] = {"stControlValve",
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
  // An assertion that ends the test, because the loop below runs to a fixed 31 and would read past
  // the end of a shorter array.
  ASSERT_EQ(std::size(Idents), 31u);
  for (int I = 0; I < 31; ++I)
    EXPECT_EQ(SelectionTypeToIdent(static_cast<TACComponentSelectionType>(I)), Idents[I]) << I;
  // Position 24 in the array above. Enumerator and text differ here: the code says stEjector, the
  // identifier text says stTCEjector, so the text cannot be derived from the enumerator's name.
  EXPECT_EQ(stEjector, 24);
  EXPECT_EQ(SelectionTypeToIdent(stEjector), "stTCEjector");
}

// The full list holds the table codes except 4300 to 4303, although those four are valid codes for
// the other helpers. Code that walks this list therefore does not meet them.
TEST(FunctionCodes, AllCompFuncsLeavesOutTheEjectors)
{
  // Held by reference, so that the last line of the test can compare addresses.
  const TComponentFunctionList& All = AllCompFuncs();
  // 198 table rows less the four ejector codes. The test ends here on a mismatch, since the fixed
  // index 193 below relies on this count.
  ASSERT_EQ(All.Count(), 194);
  // Code 0 is part of the list, at the front, although validity checks answer 0 for it.
  EXPECT_EQ(All.GetCompFunc(0), 0);
  EXPECT_EQ(All.GetCompFunc(1), 100);
  EXPECT_EQ(All.GetCompFunc(193), 6504);
  for (int Code : {4300, 4301, 4302, 4303})
    EXPECT_FALSE(All.SupportsCompFunc(Code)) << Code;
  // The neighbours on both sides of the gap, showing that nothing beyond the four codes was
  // dropped.
  EXPECT_TRUE(All.SupportsCompFunc(4203));
  EXPECT_TRUE(All.SupportsCompFunc(5000));
  // Starts at 1 because each step looks back at I - 1. Strictly rising codes rule out duplicates,
  // and together with the validity check and the count they fix the content of the list
  // completely.
  for (int I = 1; I < All.Count(); ++I) {
    EXPECT_LT(All.GetCompFunc(I - 1), All.GetCompFunc(I));
    EXPECT_EQ(ValidCompFunc(All.GetCompFunc(I)), All.GetCompFunc(I));
  }
  // A second call must return the same object, not an equal copy.
  EXPECT_EQ(&AllCompFuncs(), &All);
}

// Four digits are a minimum width: shorter numbers get leading zeros, and 12345 keeps its five
// digits instead of being cut.
TEST(FunctionCodes, FormatCompFunc)
{
  EXPECT_EQ(FormatCompFunc(0), "0000");
  EXPECT_EQ(FormatCompFunc(5), "0005");
  EXPECT_EQ(FormatCompFunc(100), "0100");
  EXPECT_EQ(FormatCompFunc(6504), "6504");
  EXPECT_EQ(FormatCompFunc(12345), "12345");
}

// Covers the ways to fill a list and the text it gives. Codes keep the order in which they were
// added, and duplicates are kept.
TEST(ComponentFunctionList, AddingAndFormatting)
{
  TComponentFunctionList L;
  EXPECT_EQ(L.FuncsToString(false), "");
  // Asking for quotes on an empty list must give empty text, not a pair of quotes.
  EXPECT_EQ(L.FuncsToString(true), "");
  L.Add(100);
  EXPECT_EQ(L.FuncsToString(true), "0100");  // a single code is never quoted
  // The second code brings in the separator, and with it the quotes when they are asked for.
  L.Add(1000);
  EXPECT_EQ(L.FuncsToString(false), "0100;1000");
  EXPECT_EQ(L.FuncsToString(true), "\"0100;1000\"");
  EXPECT_EQ(L.FuncToString(0), "0100");
  EXPECT_EQ(L.FuncToString(1), "1000");
  // An index out of range gives empty text here, for the end as well as for -1. GetCompFunc throws
  // in the same situation.
  EXPECT_EQ(L.FuncToString(2), "");
  EXPECT_EQ(L.FuncToString(-1), "");

  L.AddArray(std::vector<int>{501, 502});
  // An array of enumeration values, where the call before passed a vector of ints. Both forms have
  // to append in the given order.
  const TACComponentFunction More[] = {6201, 3012};
  L.AddArray(More);
  TComponentFunctionList Other;
  Other.AddList(L);
  // Appending a list to itself must copy just the codes present at the start. Reading and growing
  // the same storage at once could run on without end or use memory that was moved. Six codes
  // become twelve, the same sequence twice.
  Other.AddList(Other);
  EXPECT_EQ(Other.FuncsToString(false), "0100;1000;0501;0502;6201;3012;0100;1000;0501;0502;6201;3012");
}

// Reading and writing by index throw std::out_of_range instead of returning a substitute value.
TEST(ComponentFunctionList, IndexedAccessIsRangeChecked)
{
  TComponentFunctionList L;
  L.AddArray(std::vector<int>{301, 303});
  EXPECT_EQ(L.GetCompFunc(1), 303);
  L.SetCompFunc(1, 304);
  EXPECT_EQ(L.GetCompFunc(1), 304);
  // With two codes the valid indexes are 0 and 1, so 2 is the first one past the end.
  EXPECT_THROW(L.GetCompFunc(2), std::out_of_range);
  EXPECT_THROW(L.GetCompFunc(-1), std::out_of_range);
  // Writing just past the end does not extend the list; new codes have to go through the adding
  // methods.
  EXPECT_THROW(L.SetCompFunc(2, 100), std::out_of_range);
}

// Separates exact searches from those that also accept a main function. The codes are deliberately
// unsorted, so an index in the results means the position of adding.
TEST(ComponentFunctionList, Queries)
{
  TComponentFunctionList L;
  L.AddArray(std::vector<int>{2101, 1603, 402});
  EXPECT_EQ(L.IndexOf(1603), 1);
  // The exact search does not round: 1603 is in the list, 1600 is not.
  EXPECT_EQ(L.IndexOf(1600), -1);
  // 1600 is found at index 1 because 1603 rounds down to it. A specific code such as 402 is still
  // found as itself.
  EXPECT_EQ(L.IndexOfIncMain(1600), 1);
  EXPECT_EQ(L.IndexOfIncMain(402), 2);
  EXPECT_EQ(L.IndexOfIncMain(400), 2);
  EXPECT_EQ(L.IndexOfIncMain(500), -1);
  EXPECT_TRUE(L.SupportsCompFunc(402));
  // SupportsCompFunc and SupportsMainCompFunc answer different questions. 402 is listed but is no
  // main function; 400 is the main function of 402 but is not listed.
  EXPECT_FALSE(L.SupportsCompFunc(400));
  EXPECT_TRUE(L.SupportsMainCompFunc(2100));
  EXPECT_TRUE(L.SupportsMainCompFunc(400));
  EXPECT_FALSE(L.SupportsMainCompFunc(402));
  // Replaces a main function by the listed code that belongs to it, here 1600 by 1603. When
  // nothing in the list fits, as for 300, the code that was asked for comes back unchanged.
  EXPECT_EQ(L.RelevantFunctionCode(1600), 1603);
  EXPECT_EQ(L.RelevantFunctionCode(400), 402);
  EXPECT_EQ(L.RelevantFunctionCode(300), 300);
  EXPECT_FALSE(L.IsConnectorCode());  // 2101 is a steel pipe, not a connector
}

// Looks at two answers that a list gives as a whole: whether it stands for a connector, and which
// control valve function applies.
TEST(ComponentFunctionList, ConnectorAndControlValveFunction)
{
  TComponentFunctionList L;
  EXPECT_FALSE(L.IsConnectorCode());
  // 304 is the answer when the list names no specific control valve function, and an empty list is
  // such a case.
  EXPECT_EQ(L.GetControlValveFunction(), 304);
  L.AddArray(std::vector<int>{3012, 2100});
  EXPECT_TRUE(L.IsConnectorCode());

  // The result is neither the first nor the largest code: {301, 303} gives 303, but {301, 303,
  // 302} gives 302. The main code 300 names no specific function, so {300, 100} ends at the
  // default 304.
  struct
  {
    std::vector<int> Codes;
    int Expected;
  } const Cases[] = {{{301, 303}, 303}, {{301, 303, 302}, 302}, {{301}, 301}, {{300, 100}, 304}, {{304}, 304}};
  for (const auto& C : Cases) {
    // A fresh list for each case, since adding appends and codes of an earlier case would
    // otherwise count as well.
    TComponentFunctionList V;
    V.AddArray(C.Codes);
    EXPECT_EQ(V.GetControlValveFunction(), C.Expected);
  }
}

// Empty text is accepted as code 0, but text that is not entirely a decimal number throws. "12abc"
// is not read as 12, nor "0x10" as 16.
TEST(FunctionCodes, StrToCompFunc)
{
  EXPECT_EQ(StrToCompFunc(""), 0);
  EXPECT_EQ(StrToCompFunc("0100"), 100);
  EXPECT_EQ(StrToCompFunc("6504"), 6504);
  EXPECT_EQ(StrToCompFunc("0"), 0);
  EXPECT_THROW(StrToCompFunc("12abc"), EConvertError);
  EXPECT_THROW(StrToCompFunc("0x10"), EConvertError);
  EXPECT_THROW(StrToCompFunc("1.5"), EConvertError);
}

// Reading a list trims blanks around the pieces and reports through MultiFunc whether a code from
// 500 to 506 occurred. Code 500 itself sets the flag but is left out of the list, so "0500" gives
// an empty list with the flag set. 499 and 507 lie just outside and leave it false.
TEST(ComponentFunctionList, FuncsFromString)
{
  struct
  {
    // Text without content, blank or empty, gives an empty list. Once there is a semicolon,
    // however, an empty piece counts as a code, so "0100;" has two.
    const char* Text;
    const char* Codes;  // FuncsToString(false) of the result
    bool MultiFunc;
  } const Cases[] = {
    {" 0500 ; 0501;  0502 ", "0501;0502", true},
    {"0100", "0100", false},
    {"", "", false},
    {"   ", "", false},
    {"0100;1000", "0100;1000", false},
    {"0506", "0506", true},
    {"0500", "", true},
    {"0499;0507", "0499;0507", false},
    {"0100;", "0100;0000", false},  // an empty piece is code 0
    {"0100;;0200", "0100;0000;0200", false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Text);
    TComponentFunctionList L;
    L.Add(4000);  // emptied first
    // Starts as the opposite of the expected value, so a call that forgot to set the flag would
    // fail in the true cases and the false ones alike.
    bool MultiFunc = !C.MultiFunc;
    L.FuncsFromString(C.Text, MultiFunc);
    EXPECT_EQ(L.FuncsToString(false), C.Codes);
    EXPECT_EQ(MultiFunc, C.MultiFunc);
  }
}

// A bad piece throws in the middle of the work and nothing is rolled back: the codes before it
// stay in the list, and 0200 after it is not reached. A caller that catches the error holds a
// partly filled list.
TEST(ComponentFunctionList, FuncsFromStringStopsAtABadPiece)
{
  TComponentFunctionList L;
  bool MultiFunc = false;
  EXPECT_THROW(L.FuncsFromString("0501;0100;12abc;0200", MultiFunc), EConvertError);
  EXPECT_EQ(L.FuncsToString(false), "0501;0100");
  // The flag was already set by 0501 before the bad piece was met, so it too reflects the part
  // that was read.
  EXPECT_TRUE(MultiFunc);
}

// The quoted form is checked as output; the text that is read back is the unquoted one. The flag
// returns as true because 501 and 502 lie in the range from 500 to 506.
TEST(ComponentFunctionList, QuotedTextRoundTrip)
{
  TComponentFunctionList L;
  L.AddArray(std::vector<int>{501, 502});
  EXPECT_EQ(L.FuncsToString(true), "\"0501;0502\"");
  TComponentFunctionList Back;
  bool MultiFunc = false;
  Back.FuncsFromString(L.FuncsToString(false), MultiFunc);
  EXPECT_EQ(Back.FuncsToString(false), "0501;0502");
  EXPECT_TRUE(MultiFunc);
}

}  // namespace

}  // namespace trellisor
