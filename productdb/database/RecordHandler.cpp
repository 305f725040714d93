/*
 * Turns the rows of the catalogue database into objects and hands them to FCatalogue. Side-table
 * rows become language, refrigerant, selection, usage and station entries. A product row gets a
 * class, chosen by its function codes or fixed by its table, is filled by the shared Apply steps
 * and goes through AddToCatalogue, which sets the family and copies the refrigerant exceptions.
 * The exceptions must therefore be loaded before the products they concern. FLastFamily and
 * FUsageColumns carry lookups from one row to the next. Handlers return a status code, while some
 * repeated entries raise ERecordHandlerError.
 */
#include "productdb/database/RecordHandler.h"

#include "foundation/components/FunctionCodes.h"
#include "foundation/components/NorveltRefrigerant.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"
#include "productdb/database/PerformanceDB.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/passive/InternalHX.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/safety/SVLossElement.h"
#include "valves/safety/SafetyValve.h"
#include "valves/passive/SightGlass.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQDBPredefined.h"
#include "valves/regulating/WaterValve.h"
#include "valves/regulating/ZJValve.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace trellisor {

namespace {

// Pa per bar.
constexpr double PaPerBar = 100000;
// K at 0 degC.
constexpr double KelvinOffset = 273.15;

// The bend codes of the steel, stainless-steel and copper lines.
constexpr std::initializer_list<int> BendCodes = {2201, 2202, 2701, 2702, 3201, 3202};
// PerformanceDBAddPiping tests this list before BendCodes, so a row with codes from both becomes a
// pipe.
constexpr std::initializer_list<int> PipeCodes = {2100, 2600, 3100};

// ---- field-group steps: each product handler applies the steps it needs, in order ------------------

// The family is given when the component goes into the catalogue (TRecordHandler::AddToCatalogue).
void ApplyStdFields(TACComponent& AComp, const TStdFields& AFields)
{
  // Every product handler comes through here, directly or through one of the size steps.
  // AddToCatalogue relies on the product ID being set by then.
  AComp.SetProductID(AFields.ProductID);
  AComp.SetFunctionCode(AFields.FunctionCode);
  AComp.SetConnectionCode(AFields.ConnectionCode);
  AComp.InfoCode().SetInfoCodeStr(AFields.InfoCode);
}

// The Apply steps are nested: this one includes ApplyStdFields, ApplyBothSizes includes this one,
// ApplyValveLimits includes that, and ApplyValveData includes them all. A handler calls only the
// widest step its row has data for, then adds its own fields.
void ApplyInletSize(TLineComponent& AComp, const TStdFields& AFields, const TStdFieldsSize& ASizeIn)
{
  ApplyStdFields(AComp, AFields);
  AComp.SetNS_mm_1(ASizeIn.NS_mm);
  AComp.SetNS_inch_1(ASizeIn.NS_inch);
  AComp.SetID_1(ASizeIn.ID);
}

void ApplyBothSizes(TLineComponent& AComp, const TStdFields& AFields, const TStdFieldsSize& ASizeIn,
                    const TStdFieldsSize& ASizeOut)
{
  ApplyInletSize(AComp, AFields, ASizeIn);
  AComp.SetNS_mm_2(ASizeOut.NS_mm);
  AComp.SetNS_inch_2(ASizeOut.NS_inch);
  AComp.SetID_2(ASizeOut.ID);
}

// Stops short of the Kv and DP parameters, so that the TYUZControlValve and TTXV handlers can use
// it too; their rows keep flow data in other fields.
void ApplyValveLimits(TBasicValve& AValve, const TStdFields& AFields, const TStdFieldsSize& ASizeIn,
                      const TStdFieldsSize& ASizeOut, const TStdFieldsValveLimits& ALimits,
                      const TStdFieldsValveFac& AFactors)
{
  ApplyBothSizes(AValve, AFields, ASizeIn, ASizeOut);
  AValve.SetMaxOpeningDP(ALimits.MaxOpeningDP);
  AValve.SetMaxWorkingPressureGauge(ALimits.MaxOperatingGaugePres);
  AValve.SetMaxOperatingTemp(ALimits.MaxOperatingTemp);
  AValve.SetMinOperatingTemp(ALimits.MinOperatingTemp);
  AValve.SetLiqPresRecoveryFac(AFactors.LiqPresRecoveryFac);
  AValve.SetDiffPresRatioFac(AFactors.DiffPresRatioFac);
}

// Works on the row base that the valve table and the station table share, so both handlers fill a
// valve in the same way.
void ApplyValveData(TBasicValve& AValve, const TValveRowBase& ARow)
{
  ApplyValveLimits(AValve, ARow.StdFields, ARow.SizeIn, ARow.SizeOut, ARow.ValveLimits, ARow.ValveFac);
  AValve.SetKv_min(ARow.ValveParam.Kv_min);
  AValve.SetKv_100(ARow.ValveParam.Kv_100);
  AValve.SetDP_0(ARow.ValveParam.DP_0);
  AValve.SetDP_min(ARow.ValveParam.DP_min);
  AValve.SetDP_100(ARow.ValveParam.DP_100);
  AValve.SetDPDefault(ARow.DPDefault);
  AValve.SetOpeningCurve(ARow.OC);
}

void ApplyExpansionArrays(T3OrificeExpansionValve& AValve, const TValveArray& AExp, const TValveArray& CdExp)
{
  AValve.SetAExp(AExp);
  AValve.SetCdExp(CdExp);
  // Asked of the valve itself, last, when the standard fields and both arrays are in place.
  // Callers must therefore have run ApplyValveData first.
  AValve.SetCanBeExpansionValve(AValve.SupportsExpansion());
}

// The function codes of a row, read before the product is made: they decide its class. They are the
// shared codes the product's SetFunctionCode then finds (TACComponent::FunctionCodesOf), parsed once
// for both. A text that does not parse raises EConvertError.
class TRowFunctions
{
public:
  // Parsing happens here, before any product exists, so a row with an unreadable function code
  // raises before anything is made or added.
  explicit TRowFunctions(const std::string& AFunctionCode) : FCodes(TACComponent::FunctionCodesOf(AFunctionCode)) {}
  bool Supports(int AFunction) const { return Functions().SupportsFunction(AFunction); }
  // True when the row has at least one of these codes. It overlaps DirectOperated: 401 and 404 are
  // in both lists, so either alone makes a direct-operated control valve, whereas 300 needs a
  // second code such as 301.
  bool ControlValve() const { return Functions().SupportsOneOfFunction({300, 401, 404}); }
  bool DirectOperated() const { return Functions().SupportsOneOfFunction({301, 401, 304, 404, 1501, 1502}); }
  bool SupportsOneOf(std::initializer_list<int> AFunctions) const
  {
    return Functions().SupportsOneOfFunction(AFunctions);
  }

private:
  const TComponentFunctionList& Functions() const { return FCodes.Get()->Functions; }
  // Holds a share of the parsed codes, so the list that Functions() refers to lives as long as
  // this object.
  TShared<TACComponent::TFunctionCodes> FCodes;
};

// A valve of class T made from the row. The catalogue used to make every valve as a basic valve
// first and copy it into its class; the sizes stay as that copy took them (the outlet sizes are the
// inlet's where the row has none, the diameters went through mm), as the stored catalogue shows them.
template <class T>
std::unique_ptr<T> ValveOf(const TValveRowBase& ARow)
{
  auto Valve = std::make_unique<T>();
  ApplyValveData(*Valve, ARow);
  // All four values are read before the first is written back, so that no setter can change a
  // value still to be read. The nominal inlet sizes are not part of this round trip.
  const double ID_1 = Valve->ID_1();
  const double NS_mm_2 = Valve->NS_mm_2();
  const double NS_inch_2 = Valve->NS_inch_2();
  const double ID_2 = Valve->ID_2();
  Valve->SetID_1(ID_1);
  Valve->SetNS_mm_2(NS_mm_2);
  Valve->SetNS_inch_2(NS_inch_2);
  Valve->SetID_2(ID_2);
  return Valve;
}

// The classes both rule sets make alike.
std::unique_ptr<TFloatExpansionValve> FloatValve(const TValveRowBase& ARow)
{
  // Sets what both tables have in common. The bleed values exist only in the station row, so
  // PerformanceDBAddVOQ adds them to the returned valve.
  auto Valve = ValveOf<TFloatExpansionValve>(ARow);
  ApplyExpansionArrays(*Valve, ARow.AExp, ARow.CdExp);
  Valve->SetMinCapacityPct(ARow.MinCapacityPct);
  Valve->SetMinRho(ARow.MinRho);
  return Valve;
}

// The spindle values are set here and nowhere else, so a row that ends up in another class loses
// its HMin, MaxTurn and InitialTurn.
std::unique_ptr<TDirectOperatedControlValve> DirectOperatedValve(const TValveRowBase& ARow)
{
  auto Valve = ValveOf<TDirectOperatedControlValve>(ARow);
  Valve->SetH_min(ARow.HMin);
  Valve->SetMaxSpindleTurns(ARow.MaxTurn);
  Valve->SetInitialSpindleTurns(ARow.InitialTurn);
  ApplyExpansionArrays(*Valve, ARow.AExp, ARow.CdExp);
  return Valve;
}

std::unique_ptr<TConstantPressureValve> ConstantPressureValve(const TValveRowBase& ARow)
{
  auto Valve = ValveOf<TConstantPressureValve>(ARow);
  ApplyExpansionArrays(*Valve, ARow.AExp, ARow.CdExp);
  Valve->SetPressureControl(ARow.PressureControl);
  return Valve;
}

std::unique_ptr<TSolenoidValve> SolenoidValve(const TValveRowBase& ARow)
{
  auto Valve = ValveOf<TSolenoidValve>(ARow);
  ApplyExpansionArrays(*Valve, ARow.AExp, ARow.CdExp);
  Valve->SetMinCapacityPct(ARow.MinCapacityPct);
  return Valve;
}

// The two disc values are parameters because the callers get them differently: the valve table has
// columns for them, and only an AllowPODisc of exactly 1 counts as true, while the station table
// has none and passes fixed values.
std::unique_ptr<TCheckValve> CheckValve(const TValveRowBase& ARow, bool AllowPODisc, double MinDPDisc)
{
  auto Valve = ValveOf<TCheckValve>(ARow);
  Valve->SetAllowPODisc(AllowPODisc);
  Valve->SetMinDPDisc(MinDPDisc);
  return Valve;
}

// A valve of no more special class: the basic valve as the row makes it.
std::unique_ptr<TBasicValve> BasicValve(const TValveRowBase& ARow)
{
  // Made directly, not through ValveOf, so the sizes are not read back and set again as they are
  // for the special classes.
  auto Valve = std::make_unique<TBasicValve>();
  ApplyValveData(*Valve, ARow);
  return Valve;
}

// The function code of a default-selection row: a decimal text; an integer that is no function code
// gives 0.
TACComponentFunction SelectionFunctionCode(const std::string& AFunctionCode)
{
  return ValidCompFunc(StrToInt(AFunctionCode));
}

void SetLineValues(TDefaultSelectionValues& AValues, const std::string& AFunctionCode, const TLineValues& ALineValues,
                   bool AVelocities)
{
  // Converted once, before the loop. If the text cannot be converted and an exception is raised,
  // no line has been changed yet.
  const TACComponentFunction Code = SelectionFunctionCode(AFunctionCode);
  for (int I = 0; I < LineColumnCount; ++I) {
    const TLineType LineType = LineColumns()[static_cast<std::size_t>(I)].LineType;
    if (AVelocities)
      AValues.SetDefaultVelocity(LineType, Code, ALineValues[static_cast<std::size_t>(I)]);
    else
      AValues.SetDefaultDTSat(LineType, Code, ALineValues[static_cast<std::size_t>(I)]);
  }
}

}  // namespace

// Prepares the refrigerant columns for AssignInOrder: distinct names in ascending order, each with
// the position of its value in the row. The result is cached in FUsageColumns, because the rows of
// one table repeat the same designations and sorting them each time would be wasted work. The
// reference stays good until a call with a different list.
const TRecordHandler::TUsageColumns& TRecordHandler::UsageColumnsOf(const TStringList& ADesignations)
{
  // Keys doubles as the mark that the cache has been filled. Without it, a first call with an
  // empty list would match the empty Designations and return null keys.
  TUsageColumns& Columns = FUsageColumns;
  if (Columns.Keys &&
      std::equal(Columns.Designations.begin(), Columns.Designations.end(), ADesignations.begin(), ADesignations.end()))
    return Columns;
  Columns.Designations.assign(ADesignations.begin(), ADesignations.end());
  const std::vector<std::string>& Names = Columns.Designations;
  std::vector<int> Positions(Names.size());
  std::iota(Positions.begin(), Positions.end(), 0);
  // Positions are sorted instead of names, so each name can still be traced to its value.
  // Stability matters: equal names keep their row order, which the loop below uses to find the
  // last of them.
  std::stable_sort(Positions.begin(), Positions.end(), [&Names](int A, int B) {
    return Names[static_cast<std::size_t>(A)] < Names[static_cast<std::size_t>(B)];
  });
  Columns.Order.clear();
  // A new vector for each rebuild. Usages made earlier share the old one, and changing it in place
  // would rename their refrigerants.
  auto Keys = std::make_shared<std::vector<std::string>>();
  for (std::size_t K = 0; K < Positions.size(); ++K) {
    const std::string& Name = Names[static_cast<std::size_t>(Positions[K])];
    // Only the last of a run of equal names is kept, so a later column wins. For "R22", "R134a",
    // "R22" the sorted positions are 1, 0, 2; position 0 is dropped, leaving Order = {1, 2} and
    // Keys = {"R134a", "R22"}.
    if (K + 1 == Positions.size() || Name != Names[static_cast<std::size_t>(Positions[K + 1])]) {
      Columns.Order.push_back(Positions[K]);
      Keys->push_back(Name);
    }
  }
  Columns.Keys = std::move(Keys);
  return Columns;
}

// Taken gives the empty text, so a caller can test for a message instead of a code. A status
// without wording of its own is still reported by its number.
std::string RecordStatusText(int AStatus)
{
  switch (AStatus) {
    case rhTaken: return std::string();
    case rhRefused: return "the catalogue refused the product";
    case rhUnknownSelectionType: return "the selection type has no family sorting";
    case rhUnknownSVApplication: return "the application is none of 0 (both), 1 (external), 2 (internal)";
    default: return "status " + IntToStr(AStatus);
  }
}

bool IntToBuildInDesign(int AValue, TBuildInDesign& ADesign)
{
  // The check precedes the cast and accepts every integer from bidNotRelevant to bid4Way. ADesign
  // is set on failure too, so a caller that ignores the result gets a defined value.
  if (AValue < bidNotRelevant || AValue > bid4Way) {
    ADesign = bidNotRelevant;
    return false;
  }
  ADesign = static_cast<TBuildInDesign>(AValue);
  return true;
}

TSelectionCriteria StrToSelectionCriteria(const std::string& AText)
{
  // The whole text must be the one letter, after trimming and in either case: " p " gives
  // scPressureDrop, but "Size" matches nothing. Whatever is not recognised, the empty text
  // included, falls through to scVelocity.
  const std::string Letter = UpperCase(Trim(AText));
  if (Letter == "S")
    return scSize;
  if (Letter == "P")
    return scPressureDrop;
  if (Letter == "C")
    return scCapacity;
  if (Letter == "T")
    return scSatTempDrop;
  return scVelocity;
}

// ---- TRecordHandler: side tables ------------------------------------------------------------------------

int TRecordHandler::PerformanceDBAddNorveltLanguage(const std::string& ALanguage)
{
  FCatalogue.NorveltLanguages().Add(ALanguage);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddNorveltRefrigerants(const std::string& RNumber, const std::string& PopularName,
                                                        const std::string& Flammable, const std::string& RefType,
                                                        const std::string& SafetyClass, const std::string& Composition,
                                                        double k1_drying, double k2_drying, double MaxPPMWater1,
                                                        double TMaxPPMWater1, double MaxPPMWater2, double TMaxPPMWater2,
                                                        double InitialPPMARI, double FinalPPMARI, double AdsorbedPPMARI,
                                                        double GWP)
{
  auto Refrigerant = std::make_unique<TNorveltRefrigerant>();
  Refrigerant->SetRNumber(RNumber);
  Refrigerant->SetPopularName(PopularName);
  Refrigerant->SetFlammable(Flammable);
  Refrigerant->SetRefType(RefType);
  Refrigerant->SetSafetyClass(SafetyClass);
  Refrigerant->SetComposition(Composition);
  Refrigerant->Setk1_drying(k1_drying);
  Refrigerant->Setk2_drying(k2_drying);
  Refrigerant->SetMaxPPMWater1(MaxPPMWater1);
  Refrigerant->SetTMaxPPMWater1(TMaxPPMWater1);
  Refrigerant->SetMaxPPMWater2(MaxPPMWater2);
  Refrigerant->SetTMaxPPMWater2(TMaxPPMWater2);
  Refrigerant->SetInitialPPMARI(InitialPPMARI);
  Refrigerant->SetFinalPPMARI(FinalPPMARI);
  Refrigerant->SetAdsorbedPPMARI(AdsorbedPPMARI);
  Refrigerant->SetGWP(GWP);
  // The Refrigerants table has no column for this, so each refrigerant starts out allowed.
  Refrigerant->SetAllowed(true);
  FCatalogue.NorveltRefrigerants().Add(std::move(Refrigerant));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddRefrigerantExceptions(const std::string& ProductId,
                                                          const std::string& ProductFamily,
                                                          const std::string& RefrigsNotAllowed)
{
  // Only stored here. AddToCatalogue copies exceptions at the moment a product is added, so one
  // that arrives after its product has no effect on it through this path.
  FCatalogue.RefrigerantExceptions().AddValue(ProductId, ProductFamily, RefrigsNotAllowed);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionCriteria(const std::string& FunctionCode,
                                                             const std::string& FriendlyName,
                                                             const TLineCriterias& Criterias)
{
  const TACComponentFunction Code = SelectionFunctionCode(FunctionCode);
  for (int I = 0; I < LineColumnCount; ++I) {
    const TLineType LineType = LineColumns()[static_cast<std::size_t>(I)].LineType;
    const TSelectionCriteria Criteria = StrToSelectionCriteria(Criterias[static_cast<std::size_t>(I)]);
    // There is one criteria table for both regions, unlike velocities and DTSat, so each criterion
    // is written to the EU and the US values alike.
    FCatalogue.DefaultSelectionValuesEU().SetDefaultSelectionCriteria(LineType, Code, Criteria);
    FCatalogue.DefaultSelectionValuesUS().SetDefaultSelectionCriteria(LineType, Code, Criteria);
  }
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesEU(const std::string& FunctionCode,
                                                                 const std::string& FriendlyName,
                                                                 const TLineValues& LineVelocities)
{
  // The last argument selects velocities. The DTSat handlers pass false, and a mix-up would store
  // plausible numbers under the wrong quantity.
  SetLineValues(FCatalogue.DefaultSelectionValuesEU(), FunctionCode, LineVelocities, true);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionVelocitiesUS(const std::string& FunctionCode,
                                                                 const std::string& FriendlyName,
                                                                 const TLineValues& LineVelocities)
{
  SetLineValues(FCatalogue.DefaultSelectionValuesUS(), FunctionCode, LineVelocities, true);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionDTSatEU(const std::string& FunctionCode,
                                                            const std::string& FriendlyName,
                                                            const TLineValues& LineDTSat)
{
  SetLineValues(FCatalogue.DefaultSelectionValuesEU(), FunctionCode, LineDTSat, false);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddDefaultSelectionDTSatUS(const std::string& FunctionCode,
                                                            const std::string& FriendlyName,
                                                            const TLineValues& LineDTSat)
{
  SetLineValues(FCatalogue.DefaultSelectionValuesUS(), FunctionCode, LineDTSat, false);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddVOQApplicationCodes(const std::string& ApplicationCode, int ApplicationNumber,
                                                        int NumModules, const std::array<bool, 8>& LineFlags)
{
  // Fixes which flag belongs to which line. The order is that of the table's columns from
  // "Discharge" to "HotGasDefrostDrain", so LineFlags[3] answers for ltLiquidFeedLine.
  static constexpr std::array<TLineType, 8> FlagLines = {ltDischargeLine,  ltLiquidLine,        ltSuctionLine,
                                                         ltLiquidFeedLine, ltWetReturnLine,     ltCommonHGDefrostLine,
                                                         ltHGDefrostLine,  ltHGDefrostDrainLine};
  auto Code = std::make_unique<TVOQDBApplicationCode>();
  // An unknown text leaves the first application code, as the station's own parser does.
  TVOQApplicationCode ApplCode = ac1;
  StrToApplicationCode(Trim(ApplicationCode), ApplCode);
  Code->SetApplCode(ApplCode);
  Code->SetApplNumber(ApplicationNumber);
  Code->SetNumModules(NumModules);
  for (std::size_t I = 0; I < FlagLines.size(); ++I)
    Code->SetLineSupported(FlagLines[I], LineFlags[I]);
  FCatalogue.VOQApplicationCodes().Add(std::move(Code));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddVOQHouses(const std::string& HouseName, int NumPorts, int FixedPorts,
                                              const std::array<std::string, 6>& MFixed)
{
  auto House = std::make_unique<TVOQDBHouse>();
  House->SetHouseName(HouseName);
  House->SetNumPorts(NumPorts);
  House->SetFixedPorts(FixedPorts);
  // Module positions count from 1, as in the column names M1Fixed to M6Fixed, while the array
  // starts at 0.
  for (int I = 1; I <= 6; ++I)
    House->SetFixedModule(I, MFixed[static_cast<std::size_t>(I - 1)]);
  FCatalogue.VOQHouses().Add(std::move(House));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddVOQModules(const std::string& ProductID, const std::string& ProductFamily,
                                               const std::string& ModuleCode, const std::string& DiagramTop,
                                               const std::string& DiagramBottom,
                                               const std::array<bool, 6>& AllowedInPos, const std::string& Housing,
                                               const std::string& TypeStringModifier, const std::string& CodeNumber)
{
  auto Module = std::make_unique<TVOQDBModule>();
  Module->SetProductID(ProductID);
  Module->SetProductFamily(ProductFamily);
  TModuleCode Code;
  StrToModuleCode(ModuleCode, Code);
  Module->SetModuleCode(Code);
  // The two diagram texts have separate parsers for top and bottom, so they must not be exchanged.
  Module->ImageTop().SetImageType(StrToImageTypeTop(DiagramTop));
  Module->ImageBottom().SetImageType(StrToImageTypeBottom(DiagramBottom));
  // Again positions 1 to 6 against indices 0 to 5: AllowedInPos[0] comes from column M1.
  for (int I = 1; I <= 6; ++I)
    Module->SetAllowedInPos(I, AllowedInPos[static_cast<std::size_t>(I - 1)]);
  Module->AddHousing(Housing);
  Module->SetTypeStringModifier(TypeStringModifier);
  Module->SetCodeNumber(CodeNumber);
  FCatalogue.VOQModules().Add(std::move(Module));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddVOQPredefined(const std::string& CodeNumber, const std::string& TypeCode,
                                                  const std::string& TypeString)
{
  auto Predefined = std::make_unique<TVOQDBPredefined>();
  Predefined->SetCodeNumber(CodeNumber);
  Predefined->SetTypeCodeStr(TypeCode);
  Predefined->SetTypeString(TypeString);
  FCatalogue.VOQPredefined().Add(std::move(Predefined));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddVOQQuickSelect(const std::string& CodeNumber, const std::string& QuickSelect)
{
  auto Row = std::make_unique<TVOQDBQuickSelect>();
  Row->SetCodeNumber(CodeNumber);
  // The text names a line type and is converted here, so the catalogue holds the enumeration value
  // rather than the text.
  Row->SetQuickSelect(StrToLineType(QuickSelect));
  FCatalogue.VOQQuickSelect().Add(std::move(Row));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddSVApplications(const std::string& ProductID, int Application)
{
  TSVApplication Kind;
  // Checked before anything is stored: an unknown number leaves the catalogue unchanged and is
  // reported as a status, which lets the caller carry on with the next row.
  if (!IntToSVApplication(Application, Kind))
    return rhUnknownSVApplication;
  // Each safety valve may have one application. emplace does not overwrite, so the first entry is
  // still in place when the exception for the second is raised.
  if (!FCatalogue.SVApplications().emplace(ProductID, Kind).second)
    throw ERecordHandlerError("The safety valve " + Quoted(ProductID) + " has an application already");
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddSVConnectionDiagrams(const std::string& ProductID, int Diagram)
{
  // The same rule as for applications: one diagram per safety valve, and the first entry stays.
  // The number itself is stored as given, with no status for an unknown one.
  if (!FCatalogue.SVConnectionDiagrams().emplace(ProductID, Diagram).second)
    throw ERecordHandlerError("The safety valve " + Quoted(ProductID) + " has a connection diagram already");
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddCompUsageRefrigerants(const TStringList& CompUsageRefrigerants)
{
  TStringList& List = FCatalogue.CompUsageRefrigList();
  // Replaces the list instead of extending it, so a second load does not double the refrigerants.
  // The argument must not be the catalogue's own list, which would be emptied before it is read.
  List.Clear();
  for (const std::string& Refrigerant : CompUsageRefrigerants)
    List.Add(Refrigerant);
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddCompUsageProductLineRefrig(
  const std::string& ProductFamily, const std::string& FamilyFunctionCode, TCommercialIndustrial CommercialIndustrial,
  bool HasCodeNumber, TBuildInDesign BuildInDesign, const TLineBoolean& AllowedLines,
  const TStringList& CompUsageRefrigerants, const TIntegerArray& CompUsageArray)
{
  auto Usage = std::make_unique<TComponentUsage>();
  Usage->SetProductFamilyText(FFamilies.Of(ProductFamily));
  // The codes come from the same parser as those of products, so a family and its products read a
  // function code text alike.
  const TShared<TACComponent::TFunctionCodes> Codes = TACComponent::FunctionCodesOf(FamilyFunctionCode);
  Usage->ComponentFunctions() = Codes.Get()->Functions;
  Usage->SetMultiFunction(Codes.Get()->MultiFunction);
  Usage->SetCommercialIndustrial(CommercialIndustrial);
  Usage->SetHasCodeNumber(HasCodeNumber);
  Usage->SetBuildInDesign(BuildInDesign);
  for (int I = 0; I < LineColumnCount; ++I)
    Usage->SetAllowedLines(LineColumns()[static_cast<std::size_t>(I)].LineType,
                           AllowedLines[static_cast<std::size_t>(I)]);
  // The designations are the same for each row of the table, so usually this only compares them
  // with the cached list.
  const TUsageColumns& Columns = UsageColumnsOf(CompUsageRefrigerants);
  // Without refrigerant columns the usage keeps the refrigerant state it was created with.
  if (!Columns.Order.empty()) {
    std::vector<TRefrigerantUsage> Values;
    Values.reserve(Columns.Order.size());
    for (const int I : Columns.Order) {
      // A row shorter than the list of refrigerants reads as 0 for the rest. With "R22", "R134a"
      // and the values {1}, R134a has index 1, beyond the array, and becomes not allowed, while
      // R22 becomes allowed.
      const int Value =
        static_cast<std::size_t>(I) < CompUsageArray.size() ? CompUsageArray[static_cast<std::size_t>(I)] : 0;
      // Any value other than 0 and 1 counts as maybe, negative ones included.
      Values.push_back(Value == 0 ? ruNotAllowed : (Value == 1 ? ruAllowed : ruMaybe));
    }
    // Values were collected in the order of Columns.Order, and Keys was built alongside it, so
    // both have the same length and entry K of one belongs to entry K of the other. Sharing Keys
    // spares each usage its own copy of the names.
    Usage->RefUsage().AssignInOrder(Columns.Keys, std::move(Values));
  }
  FCatalogue.ComponentUsage().Add(ProductFamily, std::move(Usage));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddTXVRNumber(const std::string& WantedRNum, const std::string& StandardRNum)
{
  // Stored as one "wanted=standard" text, for example "R22=R407C". Both parts are trimmed, as a
  // blank next to the equals sign would become part of the name or the value.
  FCatalogue.WantStdList().Add(Trim(WantedRNum) + "=" + Trim(StandardRNum));
  return rhTaken;
}

int TRecordHandler::PerformanceDBAddProductFamilySorting(const std::string& SelectionType,
                                                         const std::string& FamilyName, int ComponentFunction,
                                                         int SortOrder)
{
  // The list itself decides whether the selection type is known; its refusal becomes a status, not
  // an exception.
  return FCatalogue.ProductFamilySorting().AddToList(SelectionType, FamilyName, ComponentFunction, SortOrder)
           ? rhTaken
           : rhUnknownSelectionType;
}

int TRecordHandler::PerformanceDBAddConnectionFamily(int FamilyID, const std::string& FamilyName, int SortOrder,
                                                     const std::string& ConnectionCodesStr)
{
  FCatalogue.ConnectionFamilies().AddToList(FamilyID, FamilyName, SortOrder, ConnectionCodesStr);
  return rhTaken;
}

// ---- TRecordHandler: products -------------------------------------------------------------------------

int TRecordHandler::AddToCatalogue(std::unique_ptr<TACComponent> AComp, const std::string& AFamily)
{
  // The rows of a family mostly come one after another.
  if (FLastFamily.Str() != AFamily)
    FLastFamily = FFamilies.Of(AFamily);
  // The family is set before the exceptions are copied, because those were recorded by product ID
  // and family, and the component has to carry both. The cached text avoids a lookup per row when
  // neighbouring rows share a family.
  AComp->SetProductFamilyText(FLastFamily);
  // Done before the component is handed over, since the pointer is no longer ours to use after the
  // move below.
  FCatalogue.RefrigerantExceptions().CopyExceptionsToComponent(*AComp);
  return FCatalogue.AddComponent(std::move(AComp)) ? rhTaken : rhRefused;
}

// The order of the tests decides the class when a row has several codes. Codes 300 and 302 make a
// TZJValve, but with 301 added the row is direct operated and is caught one test earlier. Codes
// 100 and 200 together make a solenoid valve. A row that matches nothing becomes a basic valve.
int TRecordHandler::PerformanceDBAddValve(const TValveRow& Row)
{
  const TRowFunctions Functions(Row.StdFields.FunctionCode);
  std::unique_ptr<TACComponent> Valve;
  if (Functions.Supports(405))
    Valve = FloatValve(Row);
  else if (Functions.ControlValve() && Functions.DirectOperated())
    Valve = DirectOperatedValve(Row);
  else if (Functions.ControlValve() && Functions.Supports(302)) {
    // ValveOf has already stored the same two columns as DP_min and DP_100. They are set a second
    // time as offsets below, so the valve carries both readings.
    auto Regulator = ValveOf<TZJValve>(Row);
    Regulator->SetDefaultOffset(Row.DefaultOffset);
    Regulator->SetMinSetpoint(Row.MinSet);
    Regulator->SetMaxSetpoint(Row.MaxSet);
    Regulator->SetPressureControl(Row.PressureControl);
    // A regulator's DPMin and DP100 columns hold its setpoint offsets.
    Regulator->SetOffsetMin(Row.ValveParam.DP_min);
    Regulator->SetOffsetMax(Row.ValveParam.DP_100);
    Valve = std::move(Regulator);
  } else if (Functions.ControlValve())
    Valve = BasicValve(Row);
  else if (Functions.Supports(1600))
    Valve = ConstantPressureValve(Row);
  else if (Functions.Supports(600)) {
    // The setpoint fields are filled as for the regulator above, including the offsets taken from
    // DP_min and DP_100. A change to one block usually belongs in the other.
    auto Bypass = ValveOf<THotGasBypassValve>(Row);
    Bypass->SetDefaultOffset(Row.DefaultOffset);
    Bypass->SetMinSetpoint(Row.MinSet);
    Bypass->SetMaxSetpoint(Row.MaxSet);
    Bypass->SetPressureControl(Row.PressureControl);
    Bypass->SetOffsetMin(Row.ValveParam.DP_min);
    Bypass->SetOffsetMax(Row.ValveParam.DP_100);
    Valve = std::move(Bypass);
  } else if (Functions.SupportsOneOf({100, 403}))
    Valve = SolenoidValve(Row);
  else if (Functions.Supports(200))
    Valve = CheckValve(Row, Row.AllowPODisc == 1, Row.MinDPDisc);
  else if (Functions.Supports(1000))
    Valve = ValveOf<TStopValve>(Row);
  else
    Valve = BasicValve(Row);
  return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
}

// Resembles PerformanceDBAddValve, but the rules differ and cannot be merged unchanged. There is
// no branch for 302 or 600, so codes 300 and 302 give a basic valve here. Code 1400 makes a
// filter, and code 403 alone gives a basic valve, where the valve table would give a solenoid
// valve.
int TRecordHandler::PerformanceDBAddVOQ(const TVOQRow& Row)
{
  const TRowFunctions Functions(Row.StdFields.FunctionCode);
  // Held as a basic valve, not as a component, because the module size is set below on whichever
  // class was chosen.
  std::unique_ptr<TBasicValve> Valve;
  if (Functions.Supports(405)) {
    auto Float = FloatValve(Row);
    Float->SetA_bleed(Row.A_bleed);
    Float->SetKv_bleed(Row.Kv_bleed);
    Valve = std::move(Float);
  } else if (Functions.ControlValve() && Functions.DirectOperated())
    Valve = DirectOperatedValve(Row);
  else if (Functions.ControlValve())
    Valve = BasicValve(Row);
  else if (Functions.Supports(1600))
    Valve = ConstantPressureValve(Row);
  else if (Functions.Supports(1400)) {
    // Built from the valve row base and therefore filled with all valve data, unlike the filters
    // of the filter table, which receive only a few of these fields.
    auto Filter = ValveOf<TFilter>(Row);
    Filter->SetMesh(Row.Mesh);
    Valve = std::move(Filter);
  } else if (Functions.Supports(100))
    Valve = SolenoidValve(Row);
  else if (Functions.Supports(200))
    // A module's check valve always opens on a pressure difference.
    Valve = CheckValve(Row, true, 0);
  else if (Functions.Supports(1000))
    Valve = ValveOf<TStopValve>(Row);
  else
    Valve = BasicValve(Row);
  // Set once after the branches, so that no class can be left without its module size.
  Valve->SetModuleSize(Row.ModuleSize);
  return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
}

// The class is fixed by the table, so the function codes are stored but not examined. The curve
// has its own setter because it holds up to 21 coefficients, A0 to A20 in the table, with an
// equation type that goes with them.
int TRecordHandler::PerformanceDBAddYUZ(const TYUZRow& Row)
{
  auto Valve = std::make_unique<TYUZControlValve>();
  ApplyValveLimits(*Valve, Row.StdFields, Row.SizeIn, Row.SizeOut, Row.ValveLimits, Row.ValveFac);
  Valve->SetKv_min(Row.Kv_min);
  Valve->SetKv_100(Row.Kv_100);
  Valve->SetH_min(Row.H_min);
  Valve->SetEqnType(Row.EqnType);
  Valve->SetYUZOpeningCurve(Row.OC);
  return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
}

// The class is fixed here too. Flow is described by the equation type and its coefficients (A0 to
// A10 in the table), so no Kv or DP parameters are set.
int TRecordHandler::PerformanceDBAddTXV(const TTXVRow& Row)
{
  auto Valve = std::make_unique<TTXV>();
  ApplyValveLimits(*Valve, Row.StdFields, Row.SizeIn, Row.SizeOut, Row.ValveLimits, Row.ValveFac);
  Valve->SetSubTypeID(Row.SubTypeID);
  Valve->SetStdRefrigerant(Row.StdRefrigerant);
  Valve->SetOrificeSize(Row.OrificeSize);
  Valve->SetRange(Row.Range);
  Valve->SetOrificeType(Row.OrificeType);
  Valve->SetBalancedPort(Row.BalancedPort);
  Valve->SetBiflowOption(Row.BiflowOption);
  Valve->SetOpeningSuperheat(Row.OpeningSuperheat);
  Valve->SetNominalSubCooling(Row.NominalSubCooling);
  Valve->SetMinCapacityPct(Row.MinCapacityPct);
  Valve->SetEqnType(Row.EqnType);
  Valve->SetCoeff(Row.Coeff);
  return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
}

// Picks one of three classes. A core weight makes a filter drier, whatever the function codes say;
// otherwise function 1300 makes a burnout filter, and the rest are plain filters.
int TRecordHandler::PerformanceDBAddFilter(const TFilterRow& Row)
{
  // Compared with a tiny tolerance, so that a rounding residue counts as no core. An absent column
  // reads as 0.0 and takes the filter path.
  if (std::fabs(Row.CoreWeight) > 1e-12) {
    auto Drier = std::make_unique<TFilterDrier>();
    ApplyInletSize(*Drier, Row.StdFields, Row.SizeIn);
    Drier->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
    Drier->SetMaxOperatingTemp(Row.MaxOperatingTemp);
    Drier->SetMinOperatingTemp(Row.MinOperatingTemp);
    Drier->SetKv_min(Row.ValveParam.Kv_min);
    Drier->SetKv_100(Row.ValveParam.Kv_100);
    Drier->SetDP_0(Row.ValveParam.DP_0);
    Drier->SetDP_min(Row.ValveParam.DP_min);
    Drier->SetDP_100(Row.ValveParam.DP_100);
    Drier->Setk1(Row.k1);
    Drier->Setk2(Row.k2);
    Drier->SetOpeningCurve(Row.OC);
    Drier->SetDPDefault(Row.DPDefault);
    Drier->SetCoreWeight(Row.CoreWeight);
    Drier->SetDryingFactor(Row.DryingFactor);
    Drier->SetAcidCapacity(Row.AcidCapacity);
    Drier->SetNetVolume(Row.NetVolume);
    Drier->SetNoOfCore(Row.NoOfCore);
    Drier->SetCoreType(Row.CoreType);
    return AddToCatalogue(std::move(Drier), Row.StdFields.ProductFamily);
  }

  auto Filter = std::make_unique<TFilter>();
  ApplyInletSize(*Filter, Row.StdFields, Row.SizeIn);
  Filter->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
  Filter->SetMaxOperatingTemp(Row.MaxOperatingTemp);
  Filter->SetMinOperatingTemp(Row.MinOperatingTemp);
  // A plain filter takes only the full-flow Kv. The other Kv and DP parameters and the opening
  // curve of the row are used for driers alone.
  Filter->SetKv_100(Row.ValveParam.Kv_100);
  Filter->SetMesh(Row.Mesh);
  Filter->SetDPDefault(Row.DPDefault);
  // The filter can answer this because ApplyInletSize has already given it the function codes.
  if (!Filter->SupportsFunction(1300))
    return AddToCatalogue(std::move(Filter), Row.StdFields.ProductFamily);

  auto Burnout = std::make_unique<TFilterBurnout>();
  // The burnout filter starts as a copy of the finished plain filter, so the common fields are set
  // in one place only. Assign must come before the four setters below, which add what the plain
  // filter was not given. The plain filter is dropped on return.
  Burnout->Assign(*Filter);
  Burnout->SetAcidCapacity(Row.AcidCapacity);
  Burnout->SetNetVolume(Row.NetVolume);
  Burnout->SetNoOfCore(Row.NoOfCore);
  Burnout->SetCoreType(Row.CoreType);
  return AddToCatalogue(std::move(Burnout), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddSightGlass(const TSightGlassRow& Row)
{
  auto Glass = std::make_unique<TSightGlass>();
  // The table has one size only, so just the inlet is set and the outlet is left to the component.
  ApplyInletSize(*Glass, Row.StdFields, Row.SizeIn);
  Glass->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
  Glass->SetMaxOperatingTemp(Row.MaxOperatingTemp);
  Glass->SetMinOperatingTemp(Row.MinOperatingTemp);
  Glass->SetKv_100(Row.Kv_100);
  Glass->SetDPDefault(Row.DPDefault);
  return AddToCatalogue(std::move(Glass), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddDistributor(const TDistributorRow& Row)
{
  auto Distributor = std::make_unique<TFixedDPComponent>();
  ApplyBothSizes(*Distributor, Row.StdFields, Row.SizeIn, Row.SizeOut);
  // The pressure drop is a fixed value from the row's DP column, so a distributor needs no Kv or
  // curve.
  Distributor->SetPressureDrop(Row.PressureDrop);
  return AddToCatalogue(std::move(Distributor), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddPiping(const TPipingRow& Row)
{
  // The function codes alone decide the class.
  const TRowFunctions Kind(Row.StdFields.FunctionCode);
  // Three outcomes: a code from PipeCodes makes a pipe, one from BendCodes a bend, and everything
  // else a reducer. A row with an unexpected code is thus not refused here.
  if (Kind.SupportsOneOf(PipeCodes)) {
    auto Pipe = std::make_unique<TPipe>();
    ApplyInletSize(*Pipe, Row.StdFields, Row.SizeIn);
    Pipe->SetOD(Row.OD_1);
    Pipe->SetRoughness(Row.Roughness);
    Pipe->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
    Pipe->SetMaxOperatingTemp(Row.MaxOperatingTemp);
    Pipe->SetMinOperatingTemp(Row.MinOperatingTemp);
    return AddToCatalogue(std::move(Pipe), Row.StdFields.ProductFamily);
  }
  if (Kind.SupportsOneOf(BendCodes)) {
    auto Bend = std::make_unique<TBend>();
    ApplyInletSize(*Bend, Row.StdFields, Row.SizeIn);
    Bend->SetOD(Row.OD_1);
    // Only two angles exist for a bend. 89.5 and 90.5 both round to 90 and give ba90deg, while any
    // value that does not round to 90, such as 60, gives ba45deg.
    Bend->SetRadius(Row.Radius);
    Bend->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
    Bend->SetMaxOperatingTemp(Row.MaxOperatingTemp);
    Bend->SetMinOperatingTemp(Row.MinOperatingTemp);
    // Rounded half to even, the rounding of the default floating-point mode.
    Bend->SetAngle(std::nearbyint(Row.Angle) == 90 ? ba90deg : ba45deg);
    return AddToCatalogue(std::move(Bend), Row.StdFields.ProductFamily);
  }
  // The only one of the three classes that uses the outlet columns, the second outside diameter
  // and the length; for pipes and bends these values are not carried over.
  auto Reducer = std::make_unique<TReducer>();
  ApplyInletSize(*Reducer, Row.StdFields, Row.SizeIn);
  Reducer->SetOD_1(Row.OD_1);
  Reducer->SetNS_mm_2(Row.SizeOut.NS_mm);
  Reducer->SetNS_inch_2(Row.SizeOut.NS_inch);
  Reducer->SetID_2(Row.SizeOut.ID);
  Reducer->SetOD_2(Row.OD_2);
  Reducer->SetLength(Row.Length);
  Reducer->SetMaxWorkingPressureGauge(Row.MaxOperatingGaugePres);
  Reducer->SetMaxOperatingTemp(Row.MaxOperatingTemp);
  Reducer->SetMinOperatingTemp(Row.MinOperatingTemp);
  return AddToCatalogue(std::move(Reducer), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddConnection(const TConnectionRow& Row)
{
  auto Connector = std::make_unique<TConnector>();
  // A connector has a single size, taken from the inlet fields of the row, so the two-sided size
  // steps do not apply.
  ApplyStdFields(*Connector, Row.StdFields);
  Connector->SetNS_mm(Row.SizeIn.NS_mm);
  Connector->SetNS_inch(Row.SizeIn.NS_inch);
  Connector->SetID(Row.SizeIn.ID);
  Connector->SetOD(Row.OD);
  Connector->SetConnectionType(StrToConnectionType(Row.ConnType));
  Connector->SetConnectionMethod(StrToConnectionMethod(Row.ConnMethod));
  // One text holds several family IDs; it is split into the list here, so a connector can belong
  // to more than one family.
  Connector->ConnectionFamilyIDs().SetDelimitedText(Row.ConnectionFamilyIDs);
  return AddToCatalogue(std::move(Connector), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddIHX(const TIHXRow& Row)
{
  auto Exchanger = std::make_unique<TInternalHX>();
  ApplyStdFields(*Exchanger, Row.StdFields);
  // Sizes are set in the same order as in ApplyBothSizes. Gas and liquid each have a Kv value of
  // their own, where a valve has one.
  Exchanger->SetNS_mm_1(Row.SizeIn.NS_mm);
  Exchanger->SetNS_inch_1(Row.SizeIn.NS_inch);
  Exchanger->SetID_1(Row.SizeIn.ID);
  Exchanger->SetNS_mm_2(Row.SizeOut.NS_mm);
  Exchanger->SetNS_inch_2(Row.SizeOut.NS_inch);
  Exchanger->SetID_2(Row.SizeOut.ID);
  Exchanger->SetKv_100_gas(Row.Kv_100_gas);
  Exchanger->SetKv_100_liq(Row.Kv_100_liq);
  Exchanger->SetUA_value(Row.UA_value);
  return AddToCatalogue(std::move(Exchanger), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddWaterValve(const TWaterValveRow& Row)
{
  auto Valve = std::make_unique<TWaterValve>();
  // TableWaterValves has no size columns, so only the standard fields are applied. The offsets
  // have fields of their own in this row and need no reuse of DP parameters as in
  // PerformanceDBAddValve.
  ApplyStdFields(*Valve, Row.StdFields);
  Valve->SetMaxOperatingTemp(Row.MaxOperatingTemp);
  Valve->SetMinOperatingTemp(Row.MinOperatingTemp);
  Valve->SetMaxWorkingPressureGauge(Row.MaxWorkingPressureGauge);
  Valve->SetMaxOpeningDP(Row.MaxOpeningDP);
  Valve->SetMinSetPoint(Row.MinSetPoint);
  Valve->SetMaxSetPoint(Row.MaxSetPoint);
  Valve->SetKv_min(Row.Kv_min);
  Valve->SetKv_100(Row.Kv_100);
  Valve->SetOffsetMin(Row.OffsetMin);
  Valve->SetOffsetMax(Row.OffsetMax);
  Valve->SetOpeningCurve(Row.OpeningCurve);
  return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddEjector(const TEjectorRow& Row, const TStdFieldEjectorMotiveEnv& AMotiveEnv)
{
  auto Ejector = std::make_unique<TMultiEjector>();
  ApplyBothSizes(*Ejector, Row.StdFields, Row.SizeIn, Row.SizeOut);
  Ejector->SetMaxOpeningDP(Row.ValveLimits.MaxOpeningDP);
  Ejector->SetMaxWorkingPressureGauge(Row.ValveLimits.MaxOperatingGaugePres);
  Ejector->SetMaxOperatingTemp(Row.ValveLimits.MaxOperatingTemp);
  Ejector->SetMinOperatingTemp(Row.ValveLimits.MinOperatingTemp);
  // Module positions run from 1 to 6, the array from 0 to 5.
  for (int I = 1; I <= 6; ++I)
    Ejector->SetModule(I, Row.EjectorModules.Modules[static_cast<std::size_t>(I - 1)]);
  Ejector->SelectedCodeNumbers().AddCodenumber(Row.CodeNumber);

  const TStdStaticEnvFields& Env = Row.StdStaticEnvFields;
  // A reference into the ejector, so the setters below change it directly. It must not be used
  // after the ejector has been moved into the catalogue.
  TMultiEjectorEnvelope& Envelope = Ejector->Envelope();
  // The table gives pressures in bar and the envelope takes Pa: 30 bar is stored as 3000000. This
  // holds for the lift differences as well.
  Envelope.SetP_suction_min(Env.env_suc_Pmin * PaPerBar);
  Envelope.SetP_suction_max(Env.env_suc_Pmax * PaPerBar);
  Envelope.SetX_suction_min(Env.env_suc_xmin);
  // Passed on unchanged: a temperature difference is the same number in K and in degC, so adding
  // KelvinOffset would be wrong here.
  Envelope.SetDTsh_suction_max(Env.env_suc_DT_sh);
  Envelope.SetDP_lift_min(Env.DP_lift_min * PaPerBar);
  Envelope.SetDP_lift_max(Env.DP_lift_max * PaPerBar);
  Envelope.SetPsat_motive_min(Env.env_mot_Psat_min * PaPerBar);
  Envelope.SetPsat_motive_max(Env.env_mot_Psat_max * PaPerBar);

  // P and T are parallel lists of texts, read as far as the shorter one goes.
  for (int I = 0; I < AMotiveEnv.P.Count() && I < AMotiveEnv.T.Count(); ++I) {
    double P = 0;
    double T = 0;
    // Both texts must be numbers, otherwise the pair is left out, as half a point is useless. With
    // P = "60", "", "90" and T = "20", "25", "30" the envelope gets two points: 6000000 Pa at
    // 293.15 K and 9000000 Pa at 303.15 K.
    if (TryStrToFloat(AMotiveEnv.P[I], P) && TryStrToFloat(AMotiveEnv.T[I], T))
      Envelope.AddPtToMotiveEnvelope(P * PaPerBar, T + KelvinOffset);
  }
  return AddToCatalogue(std::move(Ejector), Row.StdFields.ProductFamily);
}

int TRecordHandler::PerformanceDBAddSafetyValveItem(const TSafetyValveRow& Row)
{
  // The function codes alone decide the class.
  const TRowFunctions Kind(Row.StdFields.FunctionCode);
  const TStdFieldsValveLimits& Limits = Row.ValveLimits;
  // The tests run 5000, 5101, 5100, and the first match wins, so a row with both 5101 and 5100
  // becomes a changeover valve. A row with none of the three becomes a combination of safety valve
  // and changeover valve.
  if (Kind.Supports(5000)) {
    auto Valve = std::make_unique<TSafetyValve>();
    ApplyStdFields(*Valve, Row.StdFields);
    Valve->SetNS_mm(Row.SizeIn.NS_mm);
    Valve->SetNS_inch(Row.SizeIn.NS_inch);
    // The inside diameter column of the row serves as the valve diameter here, and again for the
    // changeover valve below.
    Valve->SetD_valve(Row.SizeIn.ID);
    Valve->SetMaxOpeningDP(Limits.MaxOpeningDP);
    Valve->SetMaxWorkingPressureGauge(Limits.MaxOperatingGaugePres);
    Valve->SetMaxOperatingTemp(Limits.MaxOperatingTemp);
    Valve->SetMinOperatingTemp(Limits.MinOperatingTemp);
    Valve->SetDPSetMin(Row.DPSetMin);
    Valve->SetDPSetMax(Row.DPSetMax);
    Valve->SetCd_valveArr(Row.Cd_valveArr);
    Valve->SetA_valve(Row.A_valve);
    Valve->SetCd_valve(Row.Cd_valve);
    // The number becomes a flag: 0 gives false and 1 gives true, with the limit halfway between
    // them.
    Valve->SetPBackIndependent(Row.PBackIndependent > 0.5);
    return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
  }
  if (Kind.Supports(5101)) {
    auto Valve = std::make_unique<TSVChangeoverValve>();
    ApplyStdFields(*Valve, Row.StdFields);
    Valve->NS_mm = Row.SizeIn.NS_mm;
    Valve->NS_inch = Row.SizeIn.NS_inch;
    Valve->D_valve = Row.SizeIn.ID;
    Valve->MaxOpeningDP = Limits.MaxOpeningDP;
    Valve->MaxWorkingPressureGauge = Limits.MaxOperatingGaugePres;
    Valve->MaxOperatingTemp = Limits.MaxOperatingTemp;
    Valve->MinOperatingTemp = Limits.MinOperatingTemp;
    // The changeover valve describes its flow by this one Kv value; the discharge coefficients and
    // set pressures of the row are used for safety valves only.
    Valve->Kv_100 = Row.Kv_100;
    return AddToCatalogue(std::move(Valve), Row.StdFields.ProductFamily);
  }
  if (Kind.Supports(5100)) {
    auto Element = std::make_unique<TSVSimpleLossElement>();
    ApplyStdFields(*Element, Row.StdFields);
    // A simple loss element keeps just these two coefficients. Sizes and limits in its row are not
    // carried over.
    Element->LossCoefficient = Row.LossCoefficient;
    Element->FrictionCoefficient = Row.FrictionCoefficient;
    return AddToCatalogue(std::move(Element), Row.StdFields.ProductFamily);
  }
  auto Combination = std::make_unique<TSVSafetyAndChangeover>();
  ApplyStdFields(*Combination, Row.StdFields);
  Combination->NS_mm_1 = Row.SizeIn.NS_mm;
  Combination->NS_inch_1 = Row.SizeIn.NS_inch;
  Combination->ID_1 = Row.SizeIn.ID;
  Combination->NS_mm_2 = Row.SizeOut.NS_mm;
  Combination->NS_inch_2 = Row.SizeOut.NS_inch;
  Combination->ID_2 = Row.SizeOut.ID;
  // The combination holds no flow data of its own from the row, only its sizes and the two texts
  // that name its safety valve and its changeover valve.
  Combination->SafetyValve = Row.SafetyValve;
  Combination->ChangeoverValve = Row.ChangeOverValve;
  return AddToCatalogue(std::move(Combination), Row.StdFields.ProductFamily);
}

}  // namespace trellisor
