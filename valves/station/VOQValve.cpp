/*
 * Models a valve station as one line of components: the house, its modules in position order, and
 * the house again. BuildModules makes that line from the type code, the line type and the
 * catalogue, while the store and apply methods carry openings, functions and fixed-pressure-drop
 * settings across a rebuild. CalculationStart rebuilds the line and comes before the calculations,
 * which run through the modules forward, backward, or from both ends towards the expansion module.
 * UpdateInOutProperties then gathers the modules' results and messages into the station's own.
 * Pointers into the line hold only until the next rebuild.
 */
#include "valves/station/VOQValve.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "platform/FloatCompare.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/regulating/ControlValve.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/station/VOQCatalogue.h"
#include "valves/station/VOQDBPredefined.h"
#include "valves/ValveMessageCodes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace trellisor {

namespace {

constexpr TACComponentFunction StationFunction = 500;
// The station's own error for an empty line, the same number a calculation that raised reports.
constexpr int NoLineError = CalculationFailedError;

// The connector function code of a type code's connection letter.
int ConnectorCode(TVOQConnectionType AType)
{
  switch (AType) {
    case ctD: return 2001;
    case ctA: return 2002;
    case ctS: return 2003;
    case ctK: return 2501;
    case ctF: return 2004;
    case ctZ: return 3001;
    case ctX: return 3002;
    case ctL: return 2502;
    case ctM: return 2503;
  }
  return 0;
}

// Removes every connection whose inlet has another code or size; the last one left becomes current.
void KeepMatchingConnections(TACComponent& AComponent, int ACode, int ASize)
{
  TComponentConnectionList& connections = AComponent.ComponentConnections();
  // The loop runs from the end because a deletion moves the later entries down, which would make a
  // forward loop skip one. When nothing matches, the count is 0 and the current connection becomes
  // -1.
  for (int i = connections.Count() - 1; i >= 0; --i) {
    const TConnectionData& inlet = connections.Items(i).Inlet();
    if (inlet.Code() != ACode || inlet.NS() != ASize)
      connections.Delete(i);
  }
  AComponent.SetCurrentConnection(connections.Count() - 1);
}

// The class alone is not enough: CopyModuleComponent clears the flag on modules that serve as
// control, solenoid or other valves, even when their class could expand.
bool IsActingExpansionValve(const TLineComponent& AComponent)
{
  const auto* valve = dynamic_cast<const TExpansionValve*>(&AComponent);
  return valve && valve->CanBeExpansionValve();
}

// Looks at the function the module is set to now, unlike SupportsFunction(300) in the queries
// below, which asks what the module could do.
bool IsControlFunction(const TLineComponent& AComponent) { return MainCompFunc(AComponent.ComponentFunction()) == 300; }

// The lines whose station sizes its expansion module: the three line types around it.
bool CapacityCase(TLineType ALineType, TVOQCapacityCase& ACase)
{
  // The middle type is the station's own line, the outer two belong to the modules before and
  // after the expansion module. On false ACase is left untouched, and CalcCap then calculates no
  // module.
  switch (ALineType) {
    case ltLiquidLine: ACase = {ltIntSinglePhaseLiquidLine, ltLiquidLine, ltIntTwoPhaseLine}; return true;
    case ltHotgasBypassLine:
      ACase = {ltIntHotgasBypassInLine, ltHotgasBypassLine, ltIntHotgasBypassOutLine};
      return true;
    case ltTCReceiverInLine: ACase = {ltTCIntHPValveInLine, ltTCReceiverInLine, ltTCIntHPValveOutLine}; return true;
    case ltTCBypassLine: ACase = {ltTCIntBPValveInLine, ltTCBypassLine, ltTCIntBPValveOutLine}; return true;
    case ltTCLiquidLineMT: ACase = {ltTCCommonLiquidLine, ltTCLiquidLineMT, ltTCIntTwoPhaseLineMT}; return true;
    case ltTCLiquidLineLT: ACase = {ltTCIntLiquidIHXOutLineLT, ltTCLiquidLineLT, ltTCIntTwoPhaseLineLT}; return true;
    case ltCommonHGDefrostLine:
      ACase = {ltCommonHGDefrostIntInLine, ltCommonHGDefrostLine, ltCommonHGDefrostIntOutLine};
      return true;
    case ltHGDefrostDrainLine:
      ACase = {ltHGDefIntDrainInLine, ltHGDefrostDrainLine, ltHGDefIntDrainOutLine};
      return true;
    default: return false;
  }
}

// The capacity (in the calculation's capacity unit) the expansion module of a station on ALineType is
// sized for.
double WantedCapacity(TLineType ALineType, const TSystemReadings& RefSystem)
{
  // For the hot-gas bypass the capacity is the difference of two readings: Qe() 100 and QePL() 40
  // give 60.
  switch (ALineType) {
    case ltHotgasBypassLine: return RefSystem.Qe() - RefSystem.QePL();
    case ltTCLiquidLineLT: return RefSystem.Qe_LT();
    default: return RefSystem.Qe();
  }
}

// The middle line types on which the expansion module is sized by capacity; on the others by flow.
bool SizedByCapacity(TLineType AMidLineType)
{
  // A line can have a capacity case and still be sized by flow. ltHotgasBypassLine, ltTCBypassLine
  // and ltCommonHGDefrostLine appear in CapacityCase but not here, so ExpansionStep uses CalcMdot
  // for them.
  switch (AMidLineType) {
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidLine:
    case ltIntTwoPhaseLine:
    case ltTCGascoolerOutLine:
    case ltTCIntHPValveInLine:
    case ltTCReceiverInLine:
    case ltTCIntHPValveOutLine:
    case ltTCLiquidLineMT:
    case ltTCIntTwoPhaseLineMT:
    case ltTCIntLiquidIHXInLineLT:
    case ltTCIntLiquidIHXOutLineLT:
    case ltTCLiquidLineLT:
    case ltTCIntTwoPhaseLineLT:
    case ltHGDefrostDrainLine: return true;
    default: return false;
  }
}

// Inlet lines that must stay liquid: two-phase flow there gets warning 20.
bool IsLiquidInLine(TLineType ALineType)
{
  return ALineType == ltIntSinglePhaseLiquidLine || ALineType == ltLiquidFeedLine ||
         ALineType == ltTCCommonLiquidLine || ALineType == ltTCIntLiquidIHXInLineLT ||
         ALineType == ltTCIntLiquidIHXOutLineLT;
}

bool IsExpansionModuleCode(TModuleCode ACode, int AHouseSize)
{
  static constexpr TModuleCodeSet Expansion{mcAX, mcRA, mcRB, mcMA, mcM1, mcM2, mcMC, mcD1, mcD2};
  // The electronic module MB expands only in the smallest house.
  return Expansion.Contains(ACode) || (ACode == mcMB && AHouseSize == 20);
}

bool IsControlModuleCode(TModuleCode ACode)
{
  static constexpr TModuleCodeSet Control{mcRA, mcRB, mcMA, mcM1, mcMB, mcM2, mcMC, mcG1, mcG2, mcG3, mcG4};
  return Control.Contains(ACode);
}

// The type code text reads at fixed positions but is written with numbers of any width and a trimmed
// house, and a text that stops parsing halfway leaves a mix of read and earlier fields. A stored code
// is therefore taken only when the text its fields write reads back to the same text; any other is
// loaded as no code, so what a station saves loads again as the same station.
bool ReadsBackUnchanged(const std::string& AText)
{
  // The second text is compared with the first one written, not with AText itself, so a stored
  // text that is spelled differently but reads to stable fields is still accepted.
  TTypeCode code;
  code.SetTypeCode(AText);
  TTypeCode back;
  back.SetTypeCode(code.TypeCode());
  return code.ValidTypeCode() && back.ValidTypeCode() && back.TypeCode() == code.TypeCode();
}

double ValveOpeningDegree(const TLineComponent& AComponent)
{
  // A component that is not a TBasicValve has no opening of its own and counts as fully open.
  const auto* valve = dynamic_cast<const TBasicValve*>(&AComponent);
  return valve ? valve->OpeningDegree() : 1.0;
}

}  // namespace

// ---- TModuleList -------------------------------------------------------------------------------

double TModuleList::GetMaxPressureDrop(TLineType ALineType, TSystemReadings& RefSystem) const
{
  // The pressures are in Pa and the result is in bar: 1.2e6 Pa before and 2e5 Pa behind the line
  // give 10 bar. On the suction lines the limit is the evaporating pressure itself, as no lower
  // pressure of the system is subtracted. A line type not listed gives 0.
  TOperatingConditions& opCond = RefSystem.OpCond();
  const double pe = opCond.EvapOpCond().Pe();
  switch (ALineType) {
    case ltDischargeLine:
    case ltIntSinglePhaseLiquidLine:
    case ltLiquidLine:
    case ltHotgasBypassLine:
    case ltCommonHGDefrostIntInLine:
    case ltCommonHGDefrostLine:
    case ltCommonHGDefrostIntOutLine:
    case ltHGDefrostLine: return (opCond.CondOpCond().Pc() - pe) / 1e5;
    case ltLiquidFeedLine: return (RefSystem.GetP(11) - RefSystem.GetP(14)) / 1e5;
    case ltWetReturnLine:
    case ltSuctionLine: return pe / 1e5;
    case ltTCDischargeLine:
    case ltTCGascoolerOutLine:
    case ltTCReceiverInLine: return (opCond.TCHPOpCond().Pgc() - opCond.TCHPOpCond().PIntermediate()) / 1e5;
    case ltTCBypassLine:
    case ltTCCommonLiquidLine:
    case ltTCLiquidLineMT: return (opCond.TCHPOpCond().PIntermediate() - opCond.TCEvapOpCond_MT().Pe()) / 1e5;
    case ltTCSuctionLineMT:
    case ltTCSuctionIHXInLine:
    case ltTCDischargeLineLT:
    case ltTCIntEvapTotalLine: return opCond.TCEvapOpCond_MT().Pe() / 1e5;
    case ltTCLiquidLineLT: return (opCond.TCHPOpCond().PIntermediate() - opCond.TCEvapOpCond_LT().Pe()) / 1e5;
    case ltTCEvaporatorOutLineLT:
    case ltTCSuctionLineLT: return opCond.TCEvapOpCond_LT().Pe() / 1e5;
    case ltHGDefIntDrainInLine:
    case ltHGDefrostDrainLine:
    case ltHGDefIntDrainOutLine: return (opCond.DefrostOpCond().PDefrost() - opCond.DefrostOpCond().PDrain()) / 1e5;
    default: return 0;
  }
}

// ---- life cycle and persistence ----------------------------------------------------------------

TVOQValve::TVOQValve()
{
  // All six handlers exist from the start, whatever the house has, so ModuleHandler can
  // dereference its entry after the index check alone.
  for (int i = 0; i < MaxModuleIndex; ++i)
    FModuleHandler[static_cast<std::size_t>(i)] = std::make_unique<TVOQCategoriesInModule>(i + 1);
  SetProductFamily("VOQ");
  SetComponentFunction(StationFunction);
  // Only an expansion module of its line lets a station expand; a new one has no line yet.
  FCanBeExpansionValve = false;
}

TVOQValve::~TVOQValve() = default;

std::unique_ptr<TVOQValve> TVOQValve::Create(const TVOQCatalogue* ACatalogue)
{
  auto station = std::make_unique<TVOQValve>();
  station->SetCatalogue(ACatalogue);
  return station;
}

// The order of the fields matters. Catalogue and line type come before the type code, because
// setting the code runs BuildModules, which reads both. The persistent settings come after it,
// because BuildModules writes FPersistent from the line and would overwrite values taken earlier.
template <class V>
void TVOQValve::Fields(V&& Field)
{
  // The copy reads the same catalogue, so that it rebuilds the same line.
  Field(NotStored, &TVOQValve::FCatalogue);
  Field(NotStored, &TVOQValve::FVOQLineType);
  // Custom: setting the type code rebuilds the line for the line type copied before it, keeping the
  // settings by position; a stored code that does not read back as itself loads as no code.
  Field(
    "TypeCode",
    TCustomField{[](const TVOQValve& Station, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                   S.WriteString(Sec, Id, Station.TypeCodeStr());
                 },
                 [](TVOQValve& Station, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                   const std::string typeCode = S.ReadString(Sec, Id, "");
                   Station.SetTypeCodeStr(ReadsBackUnchanged(typeCode) ? typeCode : std::string());
                 },
                 [](TVOQValve& Station, const TVOQValve& Source) { Station.SetTypeCodeStr(Source.TypeCodeStr()); }});
  Field("", &TVOQValve::FPersistent);
  Field(NotStored, &TVOQValve::FCreatedFromFavorite);
  Field(NotStored, &TVOQValve::FCreatedAsVOQ);
}

template class TStored<TVOQValve, TExpansionValve>;

// Copying the fields changes only FPersistent; the modules of the rebuilt line get these openings
// and settings here.
void TVOQValve::AfterAssign(const TVOQValve&)
{
  ApplyModuleOpeningDegrees();
  ApplyFixedDPSettings();
}

void TVOQValve::Assign(const TFrigontaComponent& AComponent)
{
  // UpdateIdentity passes the house's component through here, so the function is set back to 500
  // whatever the source carries.
  TStored::Assign(AComponent);
  SetComponentFunction(StationFunction);
}

// ---- type code and favourite -------------------------------------------------------------------

void TVOQValve::SetTypeCodeStr(const std::string& Value)
{
  // Read before the new text replaces the old code. After a valid code BuildModules carries the
  // old line's settings over; otherwise it takes those the new modules come with.
  const bool wasValid = FTypeCode.ValidTypeCode();
  FTypeCode.SetTypeCode(Value);
  BuildModules(wasValid);
}

void TVOQValve::SetModulesFromFavorite(const TVOQFavorite& AFavorite)
{
  // The categories and the flag must be in place before BuildModules, which reads them to choose
  // each module. BuildModules does not clear the flag, so the rebuild in CalculationStart goes by
  // these categories too.
  for (int i = 1; i <= MaxModuleIndex; ++i)
    FPersistent.SetModuleCategory(i, AFavorite.ModuleCategory(i));
  FCreatedFromFavorite = true;
  const bool wasValid = FTypeCode.ValidTypeCode();
  FTypeCode.SetTypeCode(AFavorite.TypeCode());
  BuildModules(wasValid);
}

const TVOQCategoriesInModule& TVOQValve::ModuleHandler(int Index) const
{
  CheckModuleIndex(Index);
  return *FModuleHandler[static_cast<std::size_t>(Index - 1)];
}

TVOQCategoriesInModule& TVOQValve::ModuleHandler(int Index)
{
  CheckModuleIndex(Index);
  return *FModuleHandler[static_cast<std::size_t>(Index - 1)];
}

// ---- the line ----------------------------------------------------------------------------------

std::unique_ptr<TBasicValve> TVOQValve::CopyModuleComponent(const TACComponent& AComponent,
                                                            TACComponentSelectionType ASelType)
{
  // The type is checked while the first pointer still owns the copy, so the copy is freed when the
  // exception leaves. Only after the check does ownership move to the TBasicValve pointer.
  std::unique_ptr<TFrigontaComponent> copied = AComponent.CreateCopy();
  if (!dynamic_cast<TBasicValve*>(copied.get()))
    throw std::invalid_argument("The valve-station module \"" + AComponent.ProductID() + "\" is not a Kv-based valve");
  std::unique_ptr<TBasicValve> copy(static_cast<TBasicValve*>(copied.release()));
  // The catalogue's component may bring this flag along. It is cleared for all and set again for
  // the three expansion types, because IsActingExpansionValve relies on it to find the one module
  // that expands.
  copy->SetCanBeExpansionValve(false);
  switch (ASelType) {
    case stControlValve:
      // A product that lists function 303 is set to it and keeps its opening; another control
      // valve gets 300 and a default opening to start from. A rebuild that keeps settings replaces
      // that opening later.
      if (copy->ComponentFunctions().IndexOf(303) >= 0) {
        copy->SetComponentFunction(303);
      } else {
        copy->SetComponentFunction(300);
        copy->SetOpeningDegree(DefaultVOQModuleFactor);
      }
      break;
    case stSolenoidValve: copy->SetComponentFunction(100); break;
    case stCheckValve: copy->SetComponentFunction(200); break;
    case stStopValve: copy->SetComponentFunction(1000); break;
    case stExpansionElectronic:
      copy->SetComponentFunction(400);
      copy->SetCanBeExpansionValve(true);
      break;
    case stExpansionManual:
      copy->SetComponentFunction(401);
      copy->SetCanBeExpansionValve(true);
      break;
    case stExpansionFloat:
      copy->SetComponentFunction(405);
      copy->SetCanBeExpansionValve(true);
      break;
    case stFilterStrainer: copy->SetComponentFunction(1400); break;
    case stVOQHouse: copy->SetComponentFunction(501); break;
    default:
      // Blind and fixed covers, welding modules and manual openings take part in no function.
      copy->SetComponentFunction(0);
      break;
  }
  return copy;
}

// The caption goes on the copy's product ID, so the catalogue's component keeps its own. FLine
// takes ownership of the copy.
void TVOQValve::AddVOQModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType,
                             const std::string& CompAddCaption)
{
  std::unique_ptr<TBasicValve> copy = CopyModuleComponent(AComponent, ACompSelType);
  if (!CompAddCaption.empty())
    copy->SetProductID(copy->ProductID() + ". " + CompAddCaption);
  FLine.Add(std::move(copy));
}

// Rebuilds the whole line from the type code, the line type and the catalogue. It first picks at
// most one expansion or one control position, then finds the house, then copies the selected
// module of each position between two copies of the house. With KeepSettings the old line's
// openings, functions and fixed-pressure-drop settings go onto the new one. Without a catalogue or
// a matching house it empties the station and returns false; an exception from a module also
// empties it and is passed on.
bool TVOQValve::BuildModules(bool KeepSettings)
{
  int compID = 0;
  if (KeepSettings) {
    // These read the old line, so they must run before it is cleared.
    StoreModuleOpeningDegrees();
    StoreModuleFunctions();
    StoreFixedDPSettings();
    compID = CompID();
  }
  FLine.Clear();
  // The three pointers refer to components of the line just cleared and would dangle if they were
  // kept.
  FExpValve = nullptr;
  FFixedDPValve = nullptr;
  FControlValve = nullptr;

  // Positions beyond six exist in no house; such a code finds no house below.
  const int numModules = std::clamp(FTypeCode.NumModules(), 0, MaxModuleIndex);
  int expansionPos = -1;
  if (IsExpansionLineType(FVOQLineType)) {
    // The two branches settle a tie differently. With expansion modules at positions 3 and 5, a
    // favourite ends at 3 because its loop runs on, while module codes stop at 5, the first one
    // met from the end.
    for (int i = numModules; i >= 1; --i) {
      if (FCreatedFromFavorite) {
        // The lowest expansion position of the favourite wins.
        if (IsExpansionCategory(FPersistent.GetModuleCategory(i)))
          expansionPos = i;
      } else if (IsExpansionModuleCode(FTypeCode.GetModuleCode(i), FTypeCode.Size())) {
        expansionPos = i;
        break;
      }
    }
  }
  FCanBeExpansionValve = expansionPos > 0;

  int controlPos = -1;
  if (expansionPos < 0) {
    for (int i = numModules; i >= 1; --i) {
      const bool isControl = FCreatedFromFavorite ? FPersistent.GetModuleCategory(i) == mcControlValve
                                                  : IsControlModuleCode(FTypeCode.GetModuleCode(i));
      if (isControl) {
        controlPos = i;
        break;
      }
    }
  }

  const TVOQCatalogue* catalogue = FCatalogue;
  const int houseIndex =
    catalogue ? catalogue->VOQHouses().IndexOfHouse(FTypeCode.HouseName(), FTypeCode.NumModules()) : -1;
  const TVOQDBHouse* house = houseIndex >= 0 ? &catalogue->VOQHouses().Items(houseIndex) : nullptr;
  // A house without a component counts as no house, since both ends of the line and the station's
  // identity are taken from that component.
  if (!house || !house->Component()) {
    ClearStation();
    return false;
  }

  FVOQHouse = house;
  try {
    // The house stands at both ends of the line, so the modules begin at index 1 and end at
    // Count() - 2; the store and apply methods use this range. A position left out below moves the
    // later modules up by one index.
    AddVOQModule(*house->Component(), stVOQHouse);
    for (int i = 1; i <= numModules; ++i) {
      TVOQCategoriesInModule& handler = ModuleHandler(i);
      // The lists must be refilled for this house and line type before a module is selected,
      // because the selection is an index into them.
      handler.UpdateHouse(catalogue, *house, FVOQLineType);
      if (FCreatedFromFavorite)
        handler.SetSelectedModuleCategory(FPersistent.GetModuleCategory(i), FTypeCode.GetModuleCode(i), FVOQLineType);
      else
        handler.SetSelectedModuleCode(FTypeCode.GetModuleCode(i), i == controlPos, i == expansionPos, FVOQLineType);
      // Without a selectable module, not even a blind cover, the position is left out of the line: the
      // flow passes the open port as it passes a blind cover.
      const TVOQDBModule* module = handler.SelectedModule();
      if (!module || !module->ModuleComponent())
        continue;
      std::unique_ptr<TBasicValve> copy =
        CopyModuleComponent(*module->ModuleComponent(), handler.SelectedCompSelType());
      if (i == expansionPos)
        if (auto* expansion = dynamic_cast<TExpansionValve*>(copy.get()))
          expansion->SetCanBeExpansionValve(true);
      FLine.Add(std::move(copy));
    }
    AddVOQModule(*house->Component(), stVOQHouse);
  } catch (...) {
    // A half-built line must not outlive the exception, as later calls take a line that is not
    // empty to have a house at both ends.
    ClearStation();
    throw;
  }

  // The identity comes first because it assigns the house's data to the station, and the kept
  // settings are applied after that. The new copies do not know the station's mass flow yet, so it
  // is spread over them again.
  UpdateIdentity();
  SpreadMassFlow();
  if (KeepSettings) {
    ApplyModuleOpeningDegrees();
    ApplyModuleFunctions();
    ApplyFixedDPSettings();
    SetCompID(compID);
  } else {
    // The settings start as the new line's own: a copy, a stored station or a later rebuild that
    // applies them must not close every module with the zero openings of settings never stored.
    StoreModuleOpeningDegrees();
    StoreModuleFunctions();
    StoreFixedDPSettings();
  }
  return true;
}

void TVOQValve::ClearStation()
{
  FLine.Clear();
  FVOQHouse = nullptr;
  FExpValve = nullptr;
  FFixedDPValve = nullptr;
  FControlValve = nullptr;
  FCanBeExpansionValve = false;
  // What a previous house gave is no longer the station's: its connections and identity. A station
  // that never had a code keeps what it was given.
  if (!FTypeCode.HouseStr().empty()) {
    SetConnectionCode("");
    SetCurrentConnection(-1);
    SetIdentityFromTypeCode();
  }
  ReportEmptyLine();
}

// The station shows either the short code under the family "VOQ" or the full type code under the
// family of its house, depending on FCreatedAsVOQ.
void TVOQValve::SetIdentityFromTypeCode()
{
  if (FCreatedAsVOQ) {
    SetProductID(FTypeCode.ShortCode());
    SetProductFamily("VOQ");
  } else {
    SetProductID(FTypeCode.TypeCode());
    SetProductFamily(FTypeCode.HouseNameAndNumModules());
  }
}

void TVOQValve::UpdateIdentity()
{
  if (!FVOQHouse || !FVOQHouse->Component())
    return;
  // The house gives the catalogue data; the station keeps its name, its place in the system's line and
  // whether it expands, which its modules decide.
  const std::string customName = CustomName();
  const int compID = CompID();
  const bool canBeExpansionValve = FCanBeExpansionValve;
  // Assign takes over the house's data as a whole. What belongs to the station is therefore saved
  // above and written back below, and the connections are narrowed last, once the house's list has
  // arrived.
  Assign(*FVOQHouse->Component());
  SetIdentityFromTypeCode();
  SetCustomName(customName);
  SetCompID(compID);
  FCanBeExpansionValve = canBeExpansionValve;
  UpdateConnections();
}

// The station and both house ends keep only the connections that fit the type code's connector and
// size, so that station and line agree at inlet and outlet. Only the inlet of a connection is
// compared.
void TVOQValve::UpdateConnections()
{
  const int code = ConnectorCode(FTypeCode.ConnectionType());
  const int size = FTypeCode.ConnectionSize();
  KeepMatchingConnections(*this, code, size);
  if (!FLine.Empty()) {
    KeepMatchingConnections(FLine.First(), code, size);
    KeepMatchingConnections(FLine.Last(), code, size);
  }
}

void TVOQValve::StoreModuleOpeningDegrees()
{
  // The loop skips the house at both ends: a line of eight components has modules at 1 ... 6. An
  // empty line gives an upper bound of -2, so nothing is written and the openings remembered
  // earlier remain.
  for (int i = 1; i <= FLine.Count() - 2 && i <= MaxModuleIndex; ++i) {
    const TLineComponent& module = FLine.Items(i);
    // An open solenoid valve is the one state a station is calculated with.
    FPersistent.SetModuleOD(i, module.ComponentFunction() == 100 ? 1.0 : ValveOpeningDegree(module));
  }
}

void TVOQValve::StoreModuleFunctions()
{
  // Kept by index in the line, in the same range as the openings, so ApplyModuleFunctions can
  // write them back after a rebuild.
  for (int i = 1; i <= FLine.Count() - 2 && i <= MaxModuleIndex; ++i)
    FComponentFunctions[static_cast<std::size_t>(i - 1)] = FLine.Items(i).ComponentFunction();
}

void TVOQValve::StoreFixedDPSettings()
{
  // The getters read the line's control valve. Without one they give false, 0 and cvsNone, and
  // these replace what was stored before.
  FPersistent.SetFixedDP(FixedDP());
  FPersistent.SetFixedDPValueSI(FixedDPValueSI());
  FPersistent.SetFixedDPSetting(FixedDPSetting());
}

void TVOQValve::ApplyModuleOpeningDegrees()
{
  // A component that is not a TBasicValve is passed over, and its stored opening has no effect.
  for (int i = 1; i <= FLine.Count() - 2 && i <= MaxModuleIndex; ++i)
    if (auto* valve = dynamic_cast<TBasicValve*>(&FLine.Items(i)))
      valve->SetOpeningDegree(FPersistent.GetModuleOD(i));
}

void TVOQValve::ApplyModuleFunctions()
{
  for (int i = 1; i <= FLine.Count() - 2 && i <= MaxModuleIndex; ++i)
    FLine.Items(i).SetComponentFunction(FComponentFunctions[static_cast<std::size_t>(i - 1)]);
}

void TVOQValve::ApplyFixedDPSettings()
{
  SetFixedDP(FPersistent.FixedDP());
  SetFixedDPValueSI(FPersistent.FixedDPValueSI());
  SetFixedDPSetting(FPersistent.FixedDPSetting());
}

void TVOQValve::UpdateOpeningDegree()
{
  ApplyModuleOpeningDegrees();
  ApplyFixedDPSettings();
}

// Renews the station's identity from the house without replacing the modules. Their settings are
// stored first and applied again afterwards, so that whatever assigning the house's data changes
// does not stay.
void TVOQValve::RefreshModules()
{
  StoreModuleOpeningDegrees();
  StoreModuleFunctions();
  StoreFixedDPSettings();
  UpdateIdentity();
  ApplyModuleOpeningDegrees();
  ApplyModuleFunctions();
  ApplyFixedDPSettings();
}

std::string TVOQValve::GeneratedTypeString() const
{
  std::string result = FTypeCode.BaseTypeString();
  if (FTypeCode.ApplicationCode() == acX || !FVOQHouse)
    return result;
  // The modifiers follow in position order, for at most six ports. A position without a selected
  // module adds nothing, so its gap does not show in the text.
  for (int i = 1; i <= std::min(FVOQHouse->NumPorts(), MaxModuleIndex); ++i)
    if (const TVOQDBModule* module = ModuleHandler(i).SelectedModule())
      result += module->TypeStringModifier();
  return result;
}

void TVOQValve::GetTypeStringAndCodeNumber(std::string& TypeString, std::string& CodeNumber) const
{
  // A predefined station gives its catalogue text and code number. For any other the text is put
  // together from the modules and the code number is "-". Whether the application code was valid
  // is reported by the search but not used here.
  if (const TVOQCatalogue* catalogue = FCatalogue) {
    bool validAppCode = false;
    const int index = catalogue->VOQPredefined().IndexOfTypeCode(FTypeCode, FVOQLineType,
                                                                 catalogue->VOQApplicationCodes(), validAppCode, true);
    if (index >= 0) {
      TypeString = catalogue->VOQPredefined().Items(index).TypeString();
      CodeNumber = catalogue->VOQPredefined().Items(index).CodeNumber();
      return;
    }
  }
  TypeString = GeneratedTypeString();
  CodeNumber = "-";
}

// ---- queries -----------------------------------------------------------------------------------

int TVOQValve::FindExpansionModule(TExpansionValve*& AValve, int& AIndex) const
{
  // Counts all acting expansion modules but returns the last one: with such modules at 2 and 4 the
  // count is 2 and the index 4. Without any the pointer is null and the index -1. The search is
  // repeated at each call, so the result fits the line as it is now.
  int count = 0;
  AValve = nullptr;
  AIndex = -1;
  for (int i = 0; i < FLine.Count(); ++i)
    if (IsActingExpansionValve(FLine.Items(i))) {
      ++count;
      AValve = dynamic_cast<TExpansionValve*>(&FLine.Items(i));
      AIndex = i;
    }
  FExpValve = AValve;
  return count;
}

bool TVOQValve::HasExpValve() const { return ExpValve() != nullptr; }

TExpansionValve* TVOQValve::ExpValve() const
{
  TExpansionValve* valve = nullptr;
  int index = -1;
  FindExpansionModule(valve, index);
  return valve;
}

int TVOQValve::ExpValveIdx() const
{
  TExpansionValve* valve = nullptr;
  int index = -1;
  FindExpansionModule(valve, index);
  return index;
}

double TVOQValve::ExpOpeningDegree() const
{
  const TExpansionValve* valve = ExpValve();
  // Without an expansion module the station's own opening field is returned.
  return valve ? valve->OpeningDegree() : FOpeningDegree;
}

bool TVOQValve::HasExpValveWithOD() const
{
  // True only when the expansion module is a direct operated control valve that also uses its
  // epsilon model; a null pointer passes through the cast as null and gives false.
  const auto* valve = dynamic_cast<const TDirectOperatedControlValve*>(ExpValve());
  return valve && valve->EpsilonModel();
}

// Asks what the components could do, not what they are set to, and includes the house at both
// ends. A module that now serves as a solenoid valve still counts if its product supports function
// 300.
bool TVOQValve::CanBeControlValve() const
{
  for (int i = 0; i < FLine.Count(); ++i)
    if (FLine.Items(i).SupportsFunction(300))
      return true;
  return false;
}

bool TVOQValve::CanBeSolenoidValve() const
{
  for (int i = 0; i < FLine.Count(); ++i)
    if (FLine.Items(i).SupportsFunction(100))
      return true;
  return false;
}

bool TVOQValve::CanBeCheckValve() const
{
  for (int i = 0; i < FLine.Count(); ++i)
    if (FLine.Items(i).SupportsFunction(200))
      return true;
  return false;
}

bool TVOQValve::HasDiaphragmValve() const { return DiaphragmValve() != nullptr; }

TLineComponent* TVOQValve::DiaphragmValve() const
{
  for (int i = 0; i < FLine.Count(); ++i)
    if (FLine.Items(i).SupportsFunction(102))
      return &FLine.Items(i);
  return nullptr;
}

bool TVOQValve::HasDirectOperatedCtrlValve() const { return DirectCtrlValve() != nullptr; }

TLineComponent* TVOQValve::DirectCtrlValve() const
{
  // Searched from the outlet end. The component must be set to a control function now and also
  // support 301 or 304; being able to do so is not enough.
  for (int i = FLine.Count() - 1; i >= 0; --i) {
    TLineComponent& component = FLine.Items(i);
    if (IsControlFunction(component) && component.SupportsOneOfFunction({301, 304}))
      return &component;
  }
  return nullptr;
}

// The last component that supports function 300, which may be set to another function at the
// moment. The fixed-pressure-drop getters and setters all work on this component, so they must
// keep using the same search.
int TVOQValve::NormalCtrlValveIdx() const
{
  for (int i = FLine.Count() - 1; i >= 0; --i)
    if (FLine.Items(i).SupportsFunction(300))
      return i;
  return -1;
}

TBasicValve* TVOQValve::NormalCtrlValve() const
{
  const int index = NormalCtrlValveIdx();
  return index >= 0 ? dynamic_cast<TBasicValve*>(&FLine.Items(index)) : nullptr;
}

int TVOQValve::FindControlModule() const
{
  FControlValve = nullptr;
  // Takes the first component set to a control function, while NormalCtrlValveIdx takes the last
  // one that supports it; with two control modules the results differ.
  for (int i = 0; i < FLine.Count(); ++i)
    if (IsControlFunction(FLine.Items(i))) {
      FControlValve = &FLine.Items(i);
      return i;
    }
  return -1;
}

TBasicValve* TVOQValve::FindFixedDPModule() const
{
  FFixedDPValve = nullptr;
  // The first valve with a fixed pressure drop wins. The cached pointer is reset before the
  // search, so a valve of an earlier line is not left in it.
  for (int i = 0; i < FLine.Count(); ++i) {
    auto* valve = dynamic_cast<TBasicValve*>(&FLine.Items(i));
    if (valve && valve->FixedDP()) {
      FFixedDPValve = valve;
      break;
    }
  }
  return FFixedDPValve;
}

bool TVOQValve::HasFixedDPValveWithOD() const
{
  return dynamic_cast<const TDirectOperatedControlValve*>(FindFixedDPModule()) != nullptr;
}

bool TVOQValve::ControlModule(int Index) const
{
  return Index >= 0 && Index < FLine.Count() && IsControlFunction(FLine.Items(Index));
}

bool TVOQValve::ExpansionModule(int Index) const
{
  return Index >= 0 && Index < FLine.Count() && IsActingExpansionValve(FLine.Items(Index));
}

double TVOQValve::OpeningDegree() const
{
  // The expansion module's opening comes first, then that of the last control valve behind index
  // 0. Without either the smallest opening counts: 1.0, 0.6 and NaN give 0.6, because NaN is
  // passed over. A line without valves gives 1.0.
  if (HasExpValve())
    return ExpOpeningDegree();
  const int control = NormalCtrlValveIdx();
  if (control > 0)
    return ValveOpeningDegree(FLine.Items(control));
  double smallest = 1.0;
  for (int i = 0; i < FLine.Count(); ++i)
    if (const auto* valve = dynamic_cast<const TBasicValve*>(&FLine.Items(i))) {
      const double degree = valve->OpeningDegree();
      if (!std::isnan(degree) && degree < smallest)
        smallest = degree;
    }
  return smallest;
}

bool TVOQValve::FixedDP() const
{
  const int index = NormalCtrlValveIdx();
  // Index 0 is the house, so only a component from index 1 on can carry the setting.
  return index >= 1 && FLine.Items(index).FixedDP();
}

TControlValveSelectionType TVOQValve::FixedDPSetting() const
{
  const int index = NormalCtrlValveIdx();
  return index >= 1 ? FLine.Items(index).FixedDPSetting() : cvsNone;
}

double TVOQValve::FixedDPValueSI() const
{
  const int index = NormalCtrlValveIdx();
  return index >= 1 ? FLine.Items(index).FixedDPValueSI() : 0;
}

void TVOQValve::SetFixedDP(bool Value)
{
  const int index = NormalCtrlValveIdx();
  // Without a control valve the value is dropped; it still remains in FPersistent when the call
  // came from ApplyFixedDPSettings.
  if (index >= 1)
    FLine.Items(index).SetFixedDP(Value);
}

void TVOQValve::SetFixedDPSetting(TControlValveSelectionType Value)
{
  const int index = NormalCtrlValveIdx();
  if (index >= 1)
    FLine.Items(index).SetFixedDPSetting(Value);
}

void TVOQValve::SetFixedDPValueSI(double Value)
{
  const int index = NormalCtrlValveIdx();
  if (index >= 1)
    FLine.Items(index).SetFixedDPValueSI(Value);
}

double TVOQValve::DP_line() const
{
  if (FLine.Empty())
    return 0;
  // Index 1 of a state is the inlet and index 2 the outlet, so this is the drop over the whole
  // line in bar. It reads the components, not the station's own copy, and is current before
  // UpdateInOutProperties has run.
  return FLine.First().P()[1] - FLine.Last().P()[2];
}

double TVOQValve::DTsatBetween(int I0, int I1) const
{
  const int count = FLine.Count();
  if (count == 0 || I0 < 0 || I0 >= count || I1 < 0 || I1 >= count)
    return 0;
  // Measured from the inlet of I0 to the outlet of I1. Gas lines use the dew temperature and the
  // others the bubble temperature, which differ for refrigerants with glide. An index outside the
  // line gives 0.
  if (IsGasLine(FVOQLineType))
    return FLine.Items(I0).TDew()[1] - FLine.Items(I1).TDew()[2];
  return FLine.Items(I0).TBub()[1] - FLine.Items(I1).TBub()[2];
}

TLineType TVOQValve::SideLineType(TLineType ALineType, bool Inlet) const
{
  // Only an expansion module separates the two sides of a station. Then ltLiquidLine becomes a
  // single-phase line before it and a two-phase line behind it, and the defrost drain line is
  // split in the same way; other types stay as given.
  if (!HasExpValve())
    return ALineType;
  if (ALineType == ltLiquidLine)
    return Inlet ? ltIntSinglePhaseLiquidLine : ltIntTwoPhaseLine;
  if (ALineType == ltHGDefrostDrainLine)
    return Inlet ? ltHGDefIntDrainInLine : ltHGDefIntDrainOutLine;
  return ALineType;
}

TVOQCapacityCase TVOQValve::SubstitutedLineTypes() const
{
  return {SideLineType(FVOQLineType, true), FVOQLineType, SideLineType(FVOQLineType, false)};
}

void TVOQValve::PromoteModuleWarnings()
{
  for (int i = 0; i < FLine.Count(); ++i) {
    const TLineComponent& component = FLine.Items(i);
    // The entry is copied by value, so the product ID is written as its location only in the
    // station's list and the module's own warning stays unchanged.
    for (TWarnErrorValue entry : component.WarnValue()) {
      entry.LocationName = component.ProductID();
      WarnValue().Add(entry);
    }
  }
}

// ---- calculation -------------------------------------------------------------------------------

void TVOQValve::ClearStationMessages()
{
  ClearWarnings();
  FStationWarnings.Clear();
  FStationErrors.Clear();
}

void TVOQValve::AddStationWarning(int ACode, double AValue, double ALimit)
{
  // Kept in two places because UpdateInOutProperties clears WarnValue and fills it again from the
  // modules; the second list lets the station's own warning survive that.
  const TWarnErrorValue entry = MakeWarnErrorValue(ACode, AValue, ALimit);
  WarnValue().Add(entry);
  FStationWarnings.Add(entry);
}

void TVOQValve::AddStationError(int ACode, double AValue, double ALimit)
{
  const TWarnErrorValue entry = MakeWarnErrorValue(ACode, AValue, ALimit);
  ErrValue().Add(entry);
  FStationErrors.Add(entry);
}

// Returns true when there is no line to calculate, and the callers then stop. The error is added
// only if it is not there yet, so repeated calls on an empty station leave one entry.
bool TVOQValve::ReportEmptyLine()
{
  if (!FLine.Empty())
    return false;
  if (!ErrValue().HasWarning(NoLineError))
    AddStationError(NoLineError, NoValue, NoValue);
  return true;
}

double TVOQValve::DensityAtPressure(double P) const
{
  // The pressure comes in bar and RhoPH gets Pa, so 8 becomes 8e5. The enthalpy is FH2, which
  // CalculateBackward sets before its modules ask for a density. Without a system the answer is
  // not a number.
  if (!Calc().FRefSystem)
    return std::nan("");
  return Refrig(*Calc().FRefSystem).RhoPH(P * 1e5, FH2);
}

void TVOQValve::CalculationStart(TSystemReadings* RefSystem, TLineType ALineType)
{
  // The line is rebuilt for the new line type first: whether it has an expansion module, and so the
  // line types of its two sides, depends on the rebuilt line.
  FVOQLineType = ALineType;
  Calc().FRefSystem = RefSystem;
  BuildModules(true);
  const TVOQCapacityCase sides = SubstitutedLineTypes();
  // The base class gets the inlet side's line type, while the last component gets the outlet
  // side's. Only the two ends are started here; the modules between them take their state from
  // their neighbour during the calculation.
  TExpansionValve::CalculationStart(RefSystem, sides.InLineType);
  if (ReportEmptyLine())
    return;
  FLine.First().CalculationStart(RefSystem, sides.InLineType);
  FLine.Last().CalculationStart(RefSystem, sides.OutLineType);
}

void TVOQValve::InletFromComponentOutlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType)
{
  // The line type of the inlet side depends on whether the line has an expansion module. The
  // modules are refreshed before the first component takes over the inlet state, so that state is
  // written last.
  const TLineType inLineType = SideLineType(ALineType, true);
  TExpansionValve::InletFromComponentOutlet(RefSystem, AComponent, inLineType);
  Calc().FRefSystem = RefSystem;
  RefreshModules();
  if (!FLine.Empty())
    FLine.First().InletFromComponentOutlet(RefSystem, AComponent, inLineType);
}

void TVOQValve::OutletFromComponentInlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType)
{
  // Mirrors the inlet: the station and the last component of the line take their outlet state from
  // the next component, under the outlet side's line type.
  const TLineType outLineType = SideLineType(ALineType, false);
  TExpansionValve::OutletFromComponentInlet(RefSystem, AComponent, outLineType);
  Calc().FRefSystem = RefSystem;
  if (!FLine.Empty())
    FLine.Last().OutletFromComponentInlet(RefSystem, AComponent, outLineType);
}

void TVOQValve::UpdateMassFlow(TSystemReadings*, double m_in)
{
  // The station neither stores nor branches off refrigerant, so inlet and outlet carry the same
  // flow and all components get it.
  Calc().Fm_dot[1] = m_in;
  Calc().Fm_dot[2] = m_in;
  SpreadMassFlow();
}

void TVOQValve::SpreadMassFlow()
{
  for (int i = 0; i < FLine.Count(); ++i) {
    FLine.Items(i).m_dot()[1] = Calc().Fm_dot[1];
    FLine.Items(i).m_dot()[2] = Calc().Fm_dot[2];
  }
}

void TVOQValve::CalcPout()
{
  ClearStationMessages();
  if (ReportEmptyLine())
    return;
  // Works from a known inlet to the outlet pressure. The station takes its calculation settings
  // from the last component, where this direction ends, before the checks compare the drops.
  CalculateForward(FVOQLineType, 0, FLine.Count() - 1);
  AssignCalcSettingsFrom(FLine.Count() - 1);
  CheckStation();
}

void TVOQValve::CalcPin()
{
  ClearStationMessages();
  if (ReportEmptyLine())
    return;
  // Works from a known outlet back to the inlet pressure, so the settings come from the first
  // component, where this direction ends.
  CalculateBackward(FVOQLineType, FLine.Count() - 1, 0);
  AssignCalcSettingsFrom(0);
  CheckStation();
}

void TVOQValve::CalcCap(bool CapAsMassFlow)
{
  ClearStationMessages();
  FCapAsMassFlow = CapAsMassFlow;
  if (ReportEmptyLine())
    return;
  TVOQCapacityCase capacityCase{};
  // A line without a capacity case skips the calculation and gets only the checks. Without a
  // system the wanted capacity is 0.
  if (CapacityCase(FVOQLineType, capacityCase))
    CalculateWithExpansionModule(capacityCase,
                                 Calc().FRefSystem ? WantedCapacity(FVOQLineType, *Calc().FRefSystem) : 0);
  CheckStation();
}

void TVOQValve::CalculateForward(TLineType InLineType, int First, int Last)
{
  for (int i = First; i <= Last; ++i) {
    TLineComponent& component = FLine.Items(i);
    try {
      // Each component takes its inlet from the outlet of the one before. The first one in the
      // range is left out, as its inlet must already be set by the caller.
      if (i > First)
        component.InletFromComponentOutlet(Calc().FRefSystem, FLine.Items(i - 1), ltNone);
      if (component.FixedDP()) {
        if (component.FixedDPSetting() == cvsFixedSatTempDrop)
          component.CalcP2FromFixedDT();
        else
          component.CalcP2FromFixedDP();
        // With a fixed pressure drop the outlet pressure is given, not calculated from the flow.
        // The valve is then calculated for that drop and the present flow, and its capacity
        // figures become the station's.
        component.CalcMdot(component.m_dot()[1]);
        if (const auto* valve = dynamic_cast<const TBasicValve*>(&component))
          CopyCapacityResults(*valve);
      } else {
        component.CalcPout();
      }
      // An error ends the run, because the next component would start from an outlet state that
      // was not calculated. The components behind it keep what they had.
      if (component.ErrValue().Count() > 0)
        return;
      // The properties must be updated before the flow regime is read; the check then finds liquid
      // that has begun to evaporate through the pressure lost so far.
      component.UpdateInOutProperties(Calc().FRefSystem);
      if (IsLiquidInLine(InLineType) && component.FluidFlow() == ffTwoPhaseHomogeneous)
        component.WarnValue().Add(MakeWarnErrorValue(FlashGasInLiquidLineWarning, 0, 0));
    } catch (const EMathError&) {
      // A numeric failure becomes an error of the component where it happened, so that the station
      // can report it with its results and the exception does not reach the caller.
      component.AddError(CalculationFailedError, NoValue, NoValue);
      return;
    }
  }
}

void TVOQValve::CalculateBackward(TLineType, int Last, int First)
{
  // The outlet enthalpy of the last component serves the whole backward run. It must be set before
  // the loop, because the density callback given to each component reads it.
  FH2 = FLine.Items(Last).H()[2];
  for (int j = Last; j >= First; --j) {
    TLineComponent& component = FLine.Items(j);
    try {
      // Each component takes its outlet from the inlet of the one behind it, so the loop must go
      // from the outlet end towards the inlet.
      if (j < Last)
        component.OutletFromComponentInlet(Calc().FRefSystem, FLine.Items(j + 1), ltNone);
      component.SetOnGetDensity([this](TLineComponent*, double P) { return DensityAtPressure(P); });
      if (component.FixedDP()) {
        if (component.FixedDPSetting() == cvsFixedSatTempDrop)
          component.CalcP1FromFixedDT();
        else
          component.CalcP1FromFixedDP();
        component.CalcMdot(component.m_dot()[2]);
        if (const auto* valve = dynamic_cast<const TBasicValve*>(&component))
          CopyCapacityResults(*valve);
      } else {
        component.CalcPin();
      }
      if (component.ErrValue().Count() > 0)
        return;
      component.UpdateInOutProperties(Calc().FRefSystem);
    } catch (const EMathError&) {
      component.AddError(CalculationFailedError, NoValue, NoValue);
      return;
    }
  }
}

void TVOQValve::ExpansionStep(TExpansionValve& X, TLineType MidLineType)
{
  // The module is sized either by the wanted capacity or by its present flow, depending on the
  // line type. The inlet check and the property update follow, since both work on the calculated
  // state.
  X.CalculationInit();
  if (SizedByCapacity(MidLineType))
    X.CalcCap(FCapAsMassFlow);
  else
    X.CalcMdot(X.m_dot()[1]);
  X.CheckInlet(Calc().FRefSystem, MidLineType);
  X.UpdateInOutProperties(Calc().FRefSystem);
}

void TVOQValve::CalculateWithExpansionModule(const TVOQCapacityCase& ACase, double Q)
{
  FDTsat_ExpValveIn = 0;
  TExpansionValve* X = nullptr;
  int k = -1;
  const int found = FindExpansionModule(X, k);
  const int count = FLine.Count();
  // Without an expansion module the line is calculated as a plain forward run with the inlet
  // side's line type, and a warning tells that nothing was sized.
  if (found == 0) {
    AddStationWarning(StationNoExpansionModuleWarning, NoValue, NoValue);
    CalculateForward(ACase.InLineType, 0, count - 1);
    return;
  }
  if (found > 1)
    AddStationWarning(StationSeveralExpansionModulesWarning, NoValue, NoValue);
  // With several expansion modules X is the last one in the line; the wanted capacity goes to it
  // alone.
  X->SetQe_wanted(Q);

  // The expansion module needs the pressures on both of its sides. The part before it is
  // calculated forward from the inlet and the part behind it backward from the outlet. With k = 3
  // in a line of 8, components 0 ... 2 run forward and 7 ... 4 backward.
  if (k > 0)
    CalculateForward(ACase.InLineType, 0, k - 1);
  if (k < count - 1)
    CalculateBackward(ACase.OutLineType, count - 1, k + 1);
  try {
    // X is started first and then takes its two neighbours' states, which the runs above have just
    // calculated; with both pressures known its drop is fixed and only its capacity or flow
    // remains to be found.
    X->CalculationStart(Calc().FRefSystem, ACase.MidLineType);
    if (k > 0)
      X->InletFromComponentOutlet(Calc().FRefSystem, FLine.Items(k - 1), ACase.MidLineType);
    if (k < count - 1)
      X->OutletFromComponentInlet(Calc().FRefSystem, FLine.Items(k + 1), ACase.MidLineType);
    ExpansionStep(*X, ACase.MidLineType);
  } catch (const EMathError&) {
    X->AddError(CalculationFailedError, NoValue, NoValue);
  }

  if (Calc().FRefSystem &&
      (ACase.InLineType == ltIntSinglePhaseLiquidLine || ACase.InLineType == ltTCCommonLiquidLine)) {
    TOperatingConditions& opCond = Calc().FRefSystem->OpCond();
    const double subcooling = ACase.InLineType == ltIntSinglePhaseLiquidLine
                                ? opCond.CondOpCond().DT_sc_cond() + opCond.CondOpCond().DT_sc_liq()
                                : opCond.TCHPOpCond().DTscIntermediate();
    const double allowed = VOQValveFactor * subcooling + VOQValveOffset;
    // Pressure lost before the expansion module lowers the bubble temperature and uses up
    // subcooling. If it falls from 35 to 32, 3 K are used, and the warning comes when the allowed
    // share of the subcooling is smaller than that or either value is not a number.
    FDTsat_ExpValveIn = FLine.First().TBub()[1] - X->TBub()[1];
    if (LessOrNaN(allowed, FDTsat_ExpValveIn))
      X->WarnValue().Add(MakeWarnErrorValue(StationSubcoolingWarning, FDTsat_ExpValveIn, allowed));
  }
  FCanBeExpansionValve = true;
  CopyCapacityResults(*X);
}

// Only the capacity and flow limits are copied. The last caller decides: of several valves with a
// fixed pressure drop in one run, the last one calculated leaves its figures in the station.
void TVOQValve::CopyCapacityResults(const TBasicValve& AValve)
{
  FMinCapacityPct = AValve.MinCapacityPct();
  ValveCalc().FCapacityPct = AValve.CapacityPct();
  ValveCalc().FMaxCapacity = AValve.MaxCapacity();
  ValveCalc().FMinCapacity = AValve.MinCapacity();
  ValveCalc().Fm_dot_max = AValve.m_dot_max();
  ValveCalc().Fm_dot_min = AValve.m_dot_min();
}

void TVOQValve::AssignCalcSettingsFrom(int Index) { AssignCalcSettings(FLine.Items(Index), FVOQLineType != ltNone); }

void TVOQValve::CheckStation()
{
  const double maxDP = Calc().FRefSystem ? FLine.GetMaxPressureDrop(FVOQLineType, *Calc().FRefSystem) : 0;
  // With an expansion module the station's own inlet and outlet pressures limit the drop;
  // otherwise the pressure levels of the system do.
  double available = HasExpValve() ? Calc().FP[1] - Calc().FP[2] : maxDP;
  for (int i = 0; i < FLine.Count(); ++i) {
    const TLineComponent& component = FLine.Items(i);
    // A negative drop is a pressure gain that the other components can use: 3.0 bar available and
    // a drop of -0.2 bar give 3.2 bar. Components with errors are left out.
    if (component.ErrValue().Count() == 0 && LessOrNaN(component.PressureDrop(), 0))
      available -= component.PressureDrop();
  }
  for (int i = 0; i < FLine.Count(); ++i) {
    TLineComponent& component = FLine.Items(i);
    const double drop = component.PressureDrop();
    // Drops are held in bar, and the factor 1e5 hands them to the message in Pa. The expansion
    // module gets this check too; the velocity check below leaves it out, together with fixed-drop
    // components and reducers.
    if (ValueAboveMaximum(drop, available))
      component.WarnValue().Add(MakeWarnErrorValue(DropAboveAvailableWarning, drop * 1e5, available * 1e5));
    if (IsActingExpansionValve(component) || dynamic_cast<const TFixedDPComponent*>(&component) ||
        dynamic_cast<const TReducer*>(&component))
      continue;
    const double velocity = component.Velocity_2();
    if (velocity > VOQValveLimit)
      component.WarnValue().Add(MakeWarnErrorValue(StationModuleVelocityWarning, velocity, VOQValveLimit));
  }
  // Each module may stay within the limit while their sum does not, so the whole line is compared
  // as well, with the warning kept at the station.
  if (ValueAboveMaximum(DP_line(), available))
    AddStationWarning(DropAboveAvailableWarning, DP_line() * 1e5, available * 1e5);
  if (Calc().FRefSystem && Calc().FRefSystem->LiquidTCWarning())
    AddStationWarning(StationTranscriticalLiquidWarning, Calc().FRefSystem->GetX(1) * 100, 100);
}

void TVOQValve::UpdateInOutProperties(TSystemReadings* RefSystem)
{
  if (RefSystem)
    Calc().FRefSystem = RefSystem;
  if (FLine.Empty()) {
    // With no modules to gather from, the station's own messages are all there is. They are put
    // back from the stored lists, and ReportEmptyLine adds its error only if it is not among them.
    WarnValue().Clear();
    ErrValue().Clear();
    WarnValue().AddWarnErrors(FStationWarnings);
    ErrValue().AddWarnErrors(FStationErrors);
    ReportEmptyLine();
    return;
  }
  const TLineComponent& first = FLine.First();
  const TLineComponent& last = FLine.Last();
  // The inlet values come from the first component and the outlet values from the last, so the
  // station looks from outside like one valve.
  Calc().FT[1] = first.T()[1];
  Calc().FP[1] = first.P()[1];
  Calc().FH[1] = first.H()[1];
  Calc().FX[1] = first.X()[1];
  Calc().FRho[1] = first.Rho()[1];
  Calc().FTDew[1] = first.TDew()[1];
  Calc().FTBub[1] = first.TBub()[1];
  Calc().FT[2] = last.T()[2];
  Calc().FP[2] = last.P()[2];
  Calc().FH[2] = last.H()[2];
  Calc().FX[2] = last.X()[2];
  Calc().FRho[2] = last.Rho()[2];
  Calc().FTDew[2] = last.TDew()[2];
  Calc().FTBub[2] = last.TBub()[2];

  WarnValue().Clear();
  ErrValue().Clear();
  // Each start value leaves the combination below unchanged: 0 for a maximum and 1e100 for a
  // minimum. A limit that no module sets therefore stays at 1e100.
  ValveCalc().FChoked = false;
  ValveCalc().FP_2_choked = 0;
  FDP_min = 0;
  ValveCalc().FDPr_choked = 1e100;
  ValveCalc().FmDot_choked = 1e100;
  ValveCalc().FDPr = 1e100;
  ValveCalc().Fm_dot_min = 0;
  ValveCalc().Fm_dot_max = 1e100;
  ValveCalc().FValveState = vsOpen;
  FDP_100 = 0;

  bool expansionMet = false;
  for (int i = 0; i < FLine.Count(); ++i) {
    const TLineComponent& component = FLine.Items(i);
    WarnValue().AddWarnErrors(component.WarnValue());
    ErrValue().AddWarnErrors(component.ErrValue());
    const auto* valve = dynamic_cast<const TBasicValve*>(&component);
    if (!valve)
      continue;
    ValveCalc().FChoked = ValveCalc().FChoked || valve->Choked();
    ValveCalc().FP_2_choked = std::max(ValveCalc().FP_2_choked, valve->P_2_choked());
    ValveCalc().FDPr_choked = std::min(ValveCalc().FDPr_choked, valve->DPr_choked());
    ValveCalc().FmDot_choked = std::min(ValveCalc().FmDot_choked, valve->mDot_choked());
    ValveCalc().FDPr = std::min(ValveCalc().FDPr, valve->DPr());
    // Flow maxima of 0.5 before, 0.3 at and 0.2 behind the expansion module give 0.3: the
    // assignment replaces what earlier modules set, and expansionMet shuts out later ones. With
    // several expansion modules the last one decides, as in FindExpansionModule.
    if (IsActingExpansionValve(component)) {
      // The expansion module decides the station's flow range, whatever the modules after it allow.
      ValveCalc().Fm_dot_min = valve->m_dot_min();
      ValveCalc().Fm_dot_max = valve->m_dot_max();
      expansionMet = true;
    } else if (!expansionMet) {
      // A pressure drop of zero means the valve states no such limit, so its flow is left out of
      // the range.
      if (!IsZero(valve->DP_min()))
        ValveCalc().Fm_dot_min = std::max(ValveCalc().Fm_dot_min, valve->m_dot_min());
      if (!IsZero(valve->DP_100()))
        ValveCalc().Fm_dot_max = std::min(ValveCalc().Fm_dot_max, valve->m_dot_max());
      if (!IsZero(valve->m_dot_max()))
        ValveCalc().Fm_dot_max = std::min(ValveCalc().Fm_dot_max, valve->m_dot_max());
    }
    // The maximum picks a state by the order of its enumerators, so that order is part of the
    // result and must be kept.
    ValveCalc().FValveState = std::max(ValveCalc().FValveState, valve->ValveState());
    FDP_min = std::max(FDP_min, valve->DP_min());
    FDP_100 = std::max(FDP_100, valve->DP_100());
  }
  // The station's own messages of the last calculation are not the modules': they stay.
  WarnValue().AddWarnErrors(FStationWarnings);
  ErrValue().AddWarnErrors(FStationErrors);
}

}  // namespace trellisor
