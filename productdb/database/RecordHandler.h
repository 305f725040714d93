#pragma once
// One table row of "PerformanceDB.db3" turned into catalogue content: a component object of the class
// the row's function codes choose, with its properties set from the row and added to the catalogue the
// handler was made for, or an entry of one of that catalogue's side tables. Whoever drives a load says
// which catalogue it fills.
//
// The loader (PerformanceDBSQLiteLoader.h) reads each row into the records below and calls the
// handler of its table. The records hold the values as the database stores them: pressures and
// pressure differences in bar, temperatures in degC, sizes and inner diameters in mm. The handlers
// convert where a property keeps another unit (the ejector envelope is held in Pa and K).
//
// Every handler answers a status: rhTaken when the row went into the catalogue, another value when it
// was left out (RecordStatusText says why). A row the catalogue cannot hold at all (a second
// application of a safety valve, a second usage record of a family, a text that must be a number and
// is not) raises.
//
// Valve rows and valve-station module rows choose their class by two different rule sets: module rows
// have no regulator and no hot-gas bypass class, take filters, and make solenoid valves of 100 only.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/InfoCode.h"
#include "foundation/components/SharedText.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/MultiEjector.h"
#include "platform/Error.h"
#include "platform/StringList.h"
#include "productdb/database/PerformanceDBSchema.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/regulating/TXV.h"

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

namespace trellisor {

class TACComponent;
class TPerformanceDB;

// A row that the catalogue cannot hold; the loader adds the table and the row to the message.
class ERecordHandlerError : public ETrellisorError
{
public:
  using ETrellisorError::ETrellisorError;
};

// ---- handler statuses ------------------------------------------------------------------------------

inline constexpr int rhTaken = 0;
// The catalogue refused the component, which is freed.
inline constexpr int rhRefused = -1;
// A family-sorting row whose selection type has no sorting list.
inline constexpr int rhUnknownSelectionType = 1;
// A safety-valve application that is no application kind.
inline constexpr int rhUnknownSVApplication = 2;

// Why a row with that status was left out; empty for rhTaken.
std::string RecordStatusText(int AStatus);

// ---- row records -------------------------------------------------------------------------------------

// Identity of every product row.
struct TStdFields
{
  std::string ProductID;
  std::string ProductFamily;
  // ";"-separated four-digit codes.
  std::string FunctionCode;
  std::string ConnectionCode;
  std::string InfoCode;
};

// One connection side: nominal size in mm and in inches, inner diameter in mm.
struct TStdFieldsSize
{
  double NS_mm = 0;
  double NS_inch = 0;
  double ID = 0;
};

// bar, bar gauge, degC, degC; the defaults stand for no limit.
struct TStdFieldsValveLimits
{
  double MaxOpeningDP = 0;
  double MaxOperatingGaugePres = 1000;
  double MaxOperatingTemp = 1000;
  double MinOperatingTemp = -273.15;
};

struct TStdFieldsValveFac
{
  double LiqPresRecoveryFac = 0;
  double DiffPresRatioFac = 0;
};

// The Kv model: m3/h and bar.
struct TStdFieldsValveParam
{
  double Kv_min = 0;
  double Kv_100 = 0;
  double DP_0 = 0;
  double DP_min = 0;
  double DP_100 = 0;
};

struct TStdFieldEjectorModules
{
  TEjectorModuleList Modules;
};

// The fixed part of an ejector's envelope as stored: bar, quality, K, bar, bar.
struct TStdStaticEnvFields
{
  double env_suc_Pmin = 0;
  double env_suc_Pmax = 0;
  double env_suc_xmin = 0;
  double env_suc_DT_sh = 0;
  double DP_lift_min = 0;
  double DP_lift_max = 0;
  double env_mot_Psat_min = 0;
  double env_mot_Psat_max = 0;
};

// The motive-envelope points of an ejector as texts: entry i of both lists is one point, pressure in
// bar and temperature in degC.
struct TStdFieldEjectorMotiveEnv
{
  TStringList P;
  TStringList T;
};

// One value per line column of the database (LineColumns(), PerformanceDBSchema.h).
using TLineValues = std::array<double, LineColumnCount>;
using TLineCriterias = std::array<std::string, LineColumnCount>;
using TLineBoolean = std::array<bool, LineColumnCount>;
using TIntegerArray = std::vector<int>;

// ---- the rows of the product tables ------------------------------------------------------------------

// What the valve table and the station-module table share.
struct TValveRowBase
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  TStdFieldsValveLimits ValveLimits;
  TStdFieldsValveFac ValveFac;
  TStdFieldsValveParam ValveParam;
  TOpeningCurve OC{};
  double DPDefault = 0;
  // mm2, and the discharge coefficients, per orifice.
  TValveArray AExp{};
  TValveArray CdExp{};
  double HMin = 0;
  double MaxTurn = 0;
  double InitialTurn = 0;
  double MinCapacityPct = 0;
  TConstantPressureControl PressureControl = cpcInlet;
  double MinRho = 0;
};

// "TableValves".
struct TValveRow : TValveRowBase
{
  double DefaultOffset = 0;
  double MinSet = 0;
  double MaxSet = 0;
  // Only 1 allows the check valve to open on a pressure difference.
  int AllowPODisc = 0;
  double MinDPDisc = 0;
};

// "TableVOQ": the valves of valve-station modules.
struct TVOQRow : TValveRowBase
{
  double ModuleSize = 0;
  double Mesh = 0;
  double A_bleed = 0;
  double Kv_bleed = 0;
};

// "TableYUZ".
struct TYUZRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  TStdFieldsValveLimits ValveLimits;
  TStdFieldsValveFac ValveFac;
  double Kv_min = 0;
  double Kv_100 = 0;
  double H_min = 0;
  int EqnType = 0;
  TYUZOpeningCurve OC{};
};

// "TableTXV".
struct TTXVRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  TStdFieldsValveLimits ValveLimits;
  TStdFieldsValveFac ValveFac;
  std::string SubTypeID;
  std::string StdRefrigerant;
  std::string OrificeSize;
  std::string Range;
  std::string OrificeType;
  std::string BalancedPort;
  std::string BiflowOption;
  double OpeningSuperheat = 0;
  double NominalSubCooling = 0;
  double MinCapacityPct = 0;
  int EqnType = 0;
  TTXVCoeffArray Coeff{};
};

// "TableFilters".
struct TFilterRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  double MaxOperatingGaugePres = 1000;
  double MaxOperatingTemp = 1000;
  double MinOperatingTemp = -273.15;
  TStdFieldsValveParam ValveParam;
  double Mesh = 0;
  double k1 = 0;
  double k2 = 0;
  TOpeningCurve OC{};
  double DPDefault = 0;
  // A core weight makes the row a filter drier, whatever its code.
  double CoreWeight = 0;
  double DryingFactor = 0;
  double AcidCapacity = 0;
  double NetVolume = 0;
  int NoOfCore = 0;
  std::string CoreType;
};

// "TableSightGlass".
struct TSightGlassRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  double MaxOperatingGaugePres = 1000;
  double MaxOperatingTemp = 1000;
  double MinOperatingTemp = -273.15;
  double Kv_100 = 0;
  double DPDefault = 0;
};

// "TableDistributor".
struct TDistributorRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  // bar
  double PressureDrop = 0;
};

// "TablePiping": pipes, bends and reducers. Lengths, radius and roughness in mm, the angle in degrees.
struct TPipingRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  double OD_1 = 0;
  TStdFieldsSize SizeOut;
  double OD_2 = 0;
  double Roughness = 0;
  double Radius = 0;
  double Angle = 0;
  double Length = 0;
  double MaxOperatingGaugePres = 1000;
  double MaxOperatingTemp = 1000;
  double MinOperatingTemp = -273.15;
};

// "TableConnections".
struct TConnectionRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  double OD = 0;
  std::string ConnType;
  std::string ConnMethod;
  // ";"-separated connection-family IDs.
  std::string ConnectionFamilyIDs;
};

// "TableInternalHX".
struct TIHXRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  double Kv_100_gas = 0;
  double Kv_100_liq = 0;
  double UA_value = 0;
};

// "TableWaterValves".
struct TWaterValveRow
{
  TStdFields StdFields;
  double MaxOperatingTemp = 1000;
  double MinOperatingTemp = -273.15;
  double MaxWorkingPressureGauge = 0;
  double MaxOpeningDP = 0;
  double MinSetPoint = 0;
  double MaxSetPoint = 0;
  double Kv_min = 0;
  double Kv_100 = 0;
  double OffsetMin = 0;
  double OffsetMax = 0;
  TOpeningCurve OpeningCurve{};
};

// "TableEjector"; the motive envelope comes as its own argument.
struct TEjectorRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  TStdFieldsValveLimits ValveLimits;
  TStdFieldEjectorModules EjectorModules;
  std::string CodeNumber;
  TStdStaticEnvFields StdStaticEnvFields;
};

// "TableSafetyValve": safety valves, change-over valves, loss elements and their combinations.
struct TSafetyValveRow
{
  TStdFields StdFields;
  TStdFieldsSize SizeIn;
  TStdFieldsSize SizeOut;
  TStdFieldsValveLimits ValveLimits;
  double DPSetMin = 0;
  double DPSetMax = 0;
  TOpeningCurve Cd_valveArr{};
  double A_valve = 0;
  double Cd_valve = 0;
  int PBackIndependent = 0;
  double Kv_100 = 0;
  // The product IDs a combination names.
  std::string SafetyValve;
  std::string ChangeOverValve;
  double LossCoefficient = 0;
  double FrictionCoefficient = 0;
};

// The build-in design of a stored ordinal; false, with bidNotRelevant, for a number that is no
// member.
bool IntToBuildInDesign(int AValue, TBuildInDesign& ADesign);

// The selection criterion of a stored letter: trimmed, letter case ignored, "S", "V", "P", "C", "T";
// an empty or any other text is scVelocity.
TSelectionCriteria StrToSelectionCriteria(const std::string& AText);

// ---- the handlers ------------------------------------------------------------------------------------

class TRecordHandler
{
public:
  explicit TRecordHandler(TPerformanceDB& ACatalogue) : FCatalogue(ACatalogue) {}

  TPerformanceDB& Catalogue() const { return FCatalogue; }

  // ---- side tables ------------------------------------------------------------------------------
  int PerformanceDBAddNorveltLanguage(const std::string& ALanguage);
  int PerformanceDBAddNorveltRefrigerants(const std::string& RNumber, const std::string& PopularName,
                                          const std::string& Flammable, const std::string& RefType,
                                          const std::string& SafetyClass, const std::string& Composition,
                                          double k1_drying, double k2_drying, double MaxPPMWater1, double TMaxPPMWater1,
                                          double MaxPPMWater2, double TMaxPPMWater2, double InitialPPMARI,
                                          double FinalPPMARI, double AdsorbedPPMARI, double GWP);
  int PerformanceDBAddRefrigerantExceptions(const std::string& ProductId, const std::string& ProductFamily,
                                            const std::string& RefrigsNotAllowed);
  // The function code is a decimal text: one that is no integer raises EConvertError, an integer that
  // is no function code files the row under code 0. The criteria go into both the European and the
  // American set.
  int PerformanceDBAddDefaultSelectionCriteria(const std::string& FunctionCode, const std::string& FriendlyName,
                                               const TLineCriterias& Criterias);
  int PerformanceDBAddDefaultSelectionVelocitiesEU(const std::string& FunctionCode, const std::string& FriendlyName,
                                                   const TLineValues& LineVelocities);
  int PerformanceDBAddDefaultSelectionVelocitiesUS(const std::string& FunctionCode, const std::string& FriendlyName,
                                                   const TLineValues& LineVelocities);
  int PerformanceDBAddDefaultSelectionDTSatEU(const std::string& FunctionCode, const std::string& FriendlyName,
                                              const TLineValues& LineDTSat);
  int PerformanceDBAddDefaultSelectionDTSatUS(const std::string& FunctionCode, const std::string& FriendlyName,
                                              const TLineValues& LineDTSat);
  // The eight flags are the discharge, liquid, suction, liquid-feed, wet-return, common hot-gas
  // defrost, hot-gas defrost and hot-gas defrost drain lines, in that order.
  int PerformanceDBAddVOQApplicationCodes(const std::string& ApplicationCode, int ApplicationNumber, int NumModules,
                                          const std::array<bool, 8>& LineFlags);
  int PerformanceDBAddVOQHouses(const std::string& HouseName, int NumPorts, int FixedPorts,
                                const std::array<std::string, 6>& MFixed);
  int PerformanceDBAddVOQModules(const std::string& ProductID, const std::string& ProductFamily,
                                 const std::string& ModuleCode, const std::string& DiagramTop,
                                 const std::string& DiagramBottom, const std::array<bool, 6>& AllowedInPos,
                                 const std::string& Housing, const std::string& TypeStringModifier,
                                 const std::string& CodeNumber);
  int PerformanceDBAddVOQPredefined(const std::string& CodeNumber, const std::string& TypeCode,
                                    const std::string& TypeString);
  int PerformanceDBAddVOQQuickSelect(const std::string& CodeNumber, const std::string& QuickSelect);
  // A second row of a product ID raises ERecordHandlerError naming the product.
  int PerformanceDBAddSVApplications(const std::string& ProductID, int Application);
  int PerformanceDBAddSVConnectionDiagrams(const std::string& ProductID, int Diagram);
  int PerformanceDBAddCompUsageRefrigerants(const TStringList& CompUsageRefrigerants);
  // Refrigerant i of the list gets the usage of CompUsageArray[i]: 0 not allowed, 1 allowed, any other
  // value maybe. A second record of a family raises EDuplicateUsageError naming the family.
  int PerformanceDBAddCompUsageProductLineRefrig(const std::string& ProductFamily,
                                                 const std::string& FamilyFunctionCode,
                                                 TCommercialIndustrial CommercialIndustrial, bool HasCodeNumber,
                                                 TBuildInDesign BuildInDesign, const TLineBoolean& AllowedLines,
                                                 const TStringList& CompUsageRefrigerants,
                                                 const TIntegerArray& CompUsageArray);
  int PerformanceDBAddTXVRNumber(const std::string& WantedRNum, const std::string& StandardRNum);
  int PerformanceDBAddProductFamilySorting(const std::string& SelectionType, const std::string& FamilyName,
                                           int ComponentFunction, int SortOrder);
  int PerformanceDBAddConnectionFamily(int FamilyID, const std::string& FamilyName, int SortOrder,
                                       const std::string& ConnectionCodesStr);

  // ---- products -----------------------------------------------------------------------------------
  int PerformanceDBAddValve(const TValveRow& Row);
  int PerformanceDBAddVOQ(const TVOQRow& Row);
  int PerformanceDBAddYUZ(const TYUZRow& Row);
  int PerformanceDBAddTXV(const TTXVRow& Row);
  int PerformanceDBAddFilter(const TFilterRow& Row);
  int PerformanceDBAddSightGlass(const TSightGlassRow& Row);
  int PerformanceDBAddDistributor(const TDistributorRow& Row);
  int PerformanceDBAddPiping(const TPipingRow& Row);
  int PerformanceDBAddConnection(const TConnectionRow& Row);
  int PerformanceDBAddIHX(const TIHXRow& Row);
  int PerformanceDBAddWaterValve(const TWaterValveRow& Row);
  // A motive point whose two texts do not both read as numbers (the "." decimal point whatever the
  // machine's locale) is skipped.
  int PerformanceDBAddEjector(const TEjectorRow& Row, const TStdFieldEjectorMotiveEnv& AMotiveEnv);
  int PerformanceDBAddSafetyValveItem(const TSafetyValveRow& Row);

private:
  // The refrigerant columns of a usage table, met in the designations' order with a designation
  // named by several columns once, by the last of them (whose value a usage keeps); every record of
  // the table shares the designations (Keys).
  struct TUsageColumns
  {
    std::vector<std::string> Designations;
    std::vector<int> Order;
    std::shared_ptr<const std::vector<std::string>> Keys;
  };
  // Every row of a table names the same columns: they are worked out again only when they change.
  const TUsageColumns& UsageColumnsOf(const TStringList& ADesignations);

  // Gives the component its family AFamily and its refrigerant exceptions and hands it to the
  // catalogue.
  int AddToCatalogue(std::unique_ptr<TACComponent> AComp, const std::string& AFamily);

  TPerformanceDB& FCatalogue;
  // The family texts of the load: a family's usage record, its products and its index entries hold
  // one copy.
  TSharedTextPool FFamilies;
  // The family given last.
  TSharedText FLastFamily;
  TUsageColumns FUsageColumns;
};

}  // namespace trellisor
