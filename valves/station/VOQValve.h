#pragma once
// A complete modular valve station treated as one line component. Its type code (TypeCode.h) names a
// house and up to six modules; from it the station builds its own line: a copy of the house product
// (the inlet half), one copy of a catalogue module per position in the role the position plays, and the
// house product again (the outlet half). Outwards it is one valve with one identity, one connection
// list, one opening degree and one fixed-pressure-drop setting; its calculation runs through its line
// component by component: forward from a known inlet, backward from a known outlet, and, with an
// expansion module, the modules before it forward, those after it backward and the expansion module
// sized between both.
//
// Units as in every line component: pressures in bar, mass flows in kg/h, temperatures in K, enthalpies
// in J/kg; message values in SI (pressures in Pa).
//
// The houses, modules, application codes and predefined stations come from the station's valve
// catalogue (VOQCatalogue.h), which whoever makes or owns the station hands it: the catalogue that
// holds the station, the caller that builds one. Without it, or when it has no house for the type code,
// the station is empty: no line, no house, no connections, the identity of the type code alone, and
// error 51 on the station; every calculation of an empty station reports error 51 and leaves the state
// alone.
//
// Messages, appended without the duplicate test: station warnings 50 (no expansion module for a
// capacity calculation), 51 (more than one), 53 (line pressure drop above the available difference),
// 29 (liquid warning of the transcritical cycle); error 51 on the component whose calculation raised
// EMathError (other exceptions pass), or on the station when its line is empty; on the modules warnings
// 20 (two-phase flow into a liquid line), 26 (saturation-temperature drop to the expansion module above
// the subcooling allows), 53 and 13 (outlet velocity above VOQValveLimit). The codes are named in
// ValveMessageCodes.h.

#include "valves/regulating/ExpansionValve.h"
#include "valves/station/TypeCode.h"
#include "valves/station/VOQFavorites.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TVOQCatalogue;
class TVOQDBHouse;

// The station's line; owns its components.
class TModuleList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  bool Empty() const { return FItems.empty(); }
  // std::out_of_range when Index is not in 0 ... Count-1.
  TLineComponent& Items(int Index) const { return *FItems.at(static_cast<std::size_t>(Index)); }
  TLineComponent& First() const { return Items(0); }
  TLineComponent& Last() const { return Items(Count() - 1); }
  void Add(std::unique_ptr<TLineComponent> AComponent) { FItems.push_back(std::move(AComponent)); }
  void Clear() { FItems.clear(); }

  // The pressure difference (bar) a line of this type has available in the system: condensing less
  // evaporating pressure on the high-pressure lines, the evaporating pressure on suction lines, 0 on
  // lines without a rule.
  double GetMaxPressureDrop(TLineType ALineType, TSystemReadings& RefSystem) const;

private:
  std::vector<std::unique_ptr<TLineComponent>> FItems;
};

// The station's line types: the line seen by the inlet side, the middle (the expansion module's) and
// the outlet side, with the capacity the expansion module is sized for.
struct TVOQCapacityCase
{
  TLineType InLineType;
  TLineType MidLineType;
  TLineType OutLineType;
};

class TVOQValve final : public TStored<TVOQValve, TExpansionValve>
{
public:
  TVOQValve();
  ~TVOQValve() override;

  // A station reading ACatalogue (none: an empty station until one is set).
  static std::unique_ptr<TVOQValve> Create(const TVOQCatalogue* ACatalogue = nullptr);
  std::string ClassName() const override { return "TVOQValve"; }
  // The list's copy; the component function stays 500 whatever the source.
  void Assign(const TFrigontaComponent& AComponent) override;

  // Those of the control module nearest the outlet (NormalCtrlValveIdx); false, cvsNone and 0 without
  // one, whose setters change nothing.
  bool FixedDP() const override;
  TControlValveSelectionType FixedDPSetting() const override;
  double FixedDPValueSI() const override;
  void SetFixedDP(bool Value) override;
  void SetFixedDPSetting(TControlValveSelectionType Value) override;
  void SetFixedDPValueSI(double Value) override;

  // Rebuilds the line for ALineType (settings kept by position), then starts the station with the line
  // type its inlet side sees and the first and last components with their sides' line types.
  void CalculationStart(TSystemReadings* RefSystem, TLineType ALineType) override;
  // The station's inlet and outlet state from the ends of its line, its limits from the modules, its
  // messages from the modules' followed by its own of the last calculation.
  void UpdateInOutProperties(TSystemReadings* RefSystem) override;
  void InletFromComponentOutlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType) override;
  void OutletFromComponentInlet(TSystemReadings* RefSystem, TLineComponent& AComponent, TLineType ALineType) override;
  // Forward (backward) through the whole line, then CheckStation.
  void CalcPout() override;
  void CalcPin() override;
  void UpdateMassFlow(TSystemReadings* RefSystem, double m_in) override;
  double OpeningDegree() const override;
  // With an expansion module on a line of the capacity table, the modules around it and the expansion
  // module sized for the system's capacity; on other lines only CheckStation.
  void CalcCap(bool CapAsMassFlow) override;

  // ---- catalogue ----
  // The catalogue the line is built from; not owned, null for none. Setting it only stores it: the
  // line follows at the next rebuild (a type code, a favourite, a load, CalculationStart).
  const TVOQCatalogue* Catalogue() const { return FCatalogue; }
  void SetCatalogue(const TVOQCatalogue* ACatalogue) { FCatalogue = ACatalogue; }

  // ---- type code and favourite ----
  const TTypeCode& TypeCode() const { return FTypeCode; }
  std::string TypeCodeStr() const { return FTypeCode.TypeCode(); }
  // Parses Value and rebuilds the line, keeping the settings by position when the previous code was
  // valid.
  void SetTypeCodeStr(const std::string& Value);
  // Parses only; the line stays.
  void AssignTypeCodeStr(const std::string& AStr) { FTypeCode.SetTypeCode(AStr); }
  // The favourite's type code and module categories; its openings and fixed-pressure-drop settings are
  // not taken (the line keeps the station's own, by position, or the catalogue modules' own for a
  // station without a valid code before).
  void SetModulesFromFavorite(const TVOQFavorite& AFavorite);

  // ---- the line ----
  const TModuleList& Line() const { return FLine; }
  // Null while the station is empty.
  const TVOQDBHouse* VOQHouse() const { return FVOQHouse; }
  TLineType LineType() const { return FVOQLineType; }
  // Only stores; the line follows at the next rebuild.
  void SetLineType(TLineType Value) { FVOQLineType = Value; }
  TVOQPersistent& VOQPersistent() { return FPersistent; }
  const TVOQPersistent& VOQPersistent() const { return FPersistent; }
  TVOQModuleCategory ModuleCategory(int Index) const { return FPersistent.GetModuleCategory(Index); }
  void SetModuleCategory(int Index, TVOQModuleCategory Value) { FPersistent.SetModuleCategory(Index, Value); }
  double VOQOpeningDegree(int Index) const { return FPersistent.GetModuleOD(Index); }
  void SetVOQOpeningDegree(int Index, double Value) { FPersistent.SetModuleOD(Index, Value); }
  // Position 1 ... 6.
  const TVOQCategoriesInModule& ModuleHandler(int Index) const;
  TVOQCategoriesInModule& ModuleHandler(int Index);
  bool CreatedFromFavorite() const { return FCreatedFromFavorite; }
  void SetCreatedFromFavorite(bool Value) { FCreatedFromFavorite = Value; }
  bool CreatedAsVOQ() const { return FCreatedAsVOQ; }
  void SetCreatedAsVOQ(bool Value) { FCreatedAsVOQ = Value; }
  bool CapAsMassFlow() const { return FCapAsMassFlow; }

  // Appends the copy of AComponent in the role of ACompSelType; a caption is added to its product ID
  // after ". ".
  void AddVOQModule(const TACComponent& AComponent, TACComponentSelectionType ACompSelType,
                    const std::string& CompAddCaption = "");
  // Openings, function codes and fixed-pressure-drop settings by line position into and out of the
  // persistent settings (openings and functions at line indices 1 ... Count-2).
  void StoreModuleOpeningDegrees();
  void StoreModuleFunctions();
  void StoreFixedDPSettings();
  void ApplyModuleOpeningDegrees();
  void ApplyModuleFunctions();
  void ApplyFixedDPSettings();
  void UpdateOpeningDegree();
  void RefreshModules();

  // "VOQ 25-6-1" and, unless the application code is acX, the type-string modifier of the selected
  // module of every position of the house.
  std::string GeneratedTypeString() const;
  // The predefined station's type string and code number; the generated string and "-" for a code no
  // predefined station has.
  void GetTypeStringAndCodeNumber(std::string& TypeString, std::string& CodeNumber) const;

  // ---- queries over the current line ----
  // The expansion-capable modules (TExpansionValve with CanBeExpansionValve): their count, the last of
  // them and its index (null and -1 for none).
  int FindExpansionModule(TExpansionValve*& AValve, int& AIndex) const;
  bool HasExpValve() const;
  TExpansionValve* ExpValve() const;
  int ExpValveIdx() const;
  double ExpOpeningDegree() const;
  bool HasExpValveWithOD() const;
  bool CanBeControlValve() const;
  bool CanBeSolenoidValve() const;
  bool CanBeCheckValve() const;
  bool HasDiaphragmValve() const;
  TLineComponent* DiaphragmValve() const;
  bool HasDirectOperatedCtrlValve() const;
  TLineComponent* DirectCtrlValve() const;
  TBasicValve* NormalCtrlValve() const;
  int NormalCtrlValveIdx() const;
  // From the inlet, the first module whose function's main code is 300; -1 when none.
  int FindControlModule() const;
  bool HasControlValve() const { return FindControlModule() >= 0; }
  int ControlValveIdx() const { return FindControlModule(); }
  // From the inlet, the first valve with a fixed pressure drop.
  TBasicValve* FindFixedDPModule() const;
  bool HasFixedDPValve() const { return FindFixedDPModule() != nullptr; }
  TBasicValve* FixedDPValve() const { return FindFixedDPModule(); }
  bool HasFixedDPValveWithOD() const;
  bool AllowPODisc() const { return true; }
  bool ControlModule(int Index) const;
  bool ExpansionModule(int Index) const;
  // bar; 0 for an empty line.
  double DP_line() const;
  // K between the inlet of I0 and the outlet of I1: dew points on gas lines, bubble points elsewhere;
  // 0 for an index outside the line.
  double DTsatBetween(int I0, int I1) const;
  double DTsat_line() const { return DTsatBetween(0, FLine.Count() - 1); }
  // K from the station inlet to the expansion module's inlet, of the last capacity calculation.
  double DTsat_ExpValveIn() const { return FDTsat_ExpValveIn; }
  // The line types of the station's inlet side, middle and outlet side for its line type; for a
  // station without expansion module all three are its own.
  TVOQCapacityCase SubstitutedLineTypes() const;
  // The line type the inlet (Inlet) or outlet side sees of ALineType: with an expansion module a liquid
  // line is liquid before it and two-phase after it, a defrost drain line its two inner lines.
  TLineType SideLineType(TLineType ALineType, bool Inlet) const;
  // Copies every module warning to the station's warnings, located by the module's product ID.
  void PromoteModuleWarnings();
  // The state of the station's line for a type code: the house and the line are built from the
  // catalogue; false, with an empty station and error 51, when there is no house.
  bool BuildModules(bool KeepSettings);

  // The copy of a catalogue product in the role of a selection type; a product that is not a Kv-based
  // valve raises std::invalid_argument.
  static std::unique_ptr<TBasicValve> CopyModuleComponent(const TACComponent& AComponent,
                                                          TACComponentSelectionType ASelType);

protected:
  // Forward from First to Last; each component's inlet from the one before. A component with errors
  // ends the pass.
  void CalculateForward(TLineType InLineType, int First, int Last);
  // Backward from Last down to First; each component's outlet from the one after, its outlet density at
  // the line's outlet enthalpy.
  void CalculateBackward(TLineType OutLineType, int Last, int First);
  void CalculateWithExpansionModule(const TVOQCapacityCase& ACase, double Q);
  void CheckStation();
  void CopyCapacityResults(const TBasicValve& AValve);
  void AssignCalcSettingsFrom(int Index);
  void SpreadMassFlow();

private:
  void UpdateIdentity();
  // The short code and "VOQ" as product ID and family, or, for a station not created as one, the full
  // code and the house name with its module count.
  void SetIdentityFromTypeCode();
  void UpdateConnections();
  // Line empty, no house, not an expansion valve, no connections, the identity of the type code alone,
  // error 51.
  void ClearStation();
  // The station's messages and its own of the last calculation.
  void ClearStationMessages();
  // A message of the station itself, kept across UpdateInOutProperties.
  void AddStationWarning(int ACode, double AValue, double ALimit);
  void AddStationError(int ACode, double AValue, double ALimit);
  // Error 51 and true when the line is empty.
  bool ReportEmptyLine();
  // The expansion step of the capacity calculation.
  void ExpansionStep(TExpansionValve& X, TLineType MidLineType);
  double DensityAtPressure(double P) const;

  const TVOQCatalogue* FCatalogue = nullptr;
  TModuleList FLine;
  const TVOQDBHouse* FVOQHouse = nullptr;  // the catalogue's
  TTypeCode FTypeCode;
  std::array<std::unique_ptr<TVOQCategoriesInModule>, MaxModuleIndex> FModuleHandler;
  std::array<TACComponentFunction, MaxModuleIndex> FComponentFunctions{};
  TVOQPersistent FPersistent;
  TLineType FVOQLineType = ltNone;
  bool FCapAsMassFlow = false;
  double FH2 = 0;
  // Caches of the last searches.
  mutable TExpansionValve* FExpValve = nullptr;
  mutable TBasicValve* FFixedDPValve = nullptr;
  mutable TLineComponent* FControlValve = nullptr;
  bool FCreatedFromFavorite = false;
  double FDTsat_ExpValveIn = 0;
  bool FCreatedAsVOQ = true;
  // The station's own messages of the last calculation.
  TWarnList FStationWarnings;
  TWarnList FStationErrors;

  friend class TFieldList;
  // The stored and copied fields in storage order (foundation/storage/StoredFields.h): the type-code
  // text under Key + "TypeCode", then the persistent settings under Key. The type code is an entry of
  // its own functions, which rebuild the line; the loaded openings and fixed-pressure-drop settings
  // reach the line through UpdateOpeningDegree, a copy's through AfterAssign.
  template <class V>
  static void Fields(V&& Field);
  void AfterAssign(const TVOQValve& Source);
};

extern template class TStored<TVOQValve, TExpansionValve>;

}  // namespace trellisor
