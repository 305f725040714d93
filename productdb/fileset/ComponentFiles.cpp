#include "productdb/fileset/ComponentFiles.h"

#include "foundation/components/ACComponent.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/PipeConnector.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/passive/InternalHX.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/safety/SVLossElement.h"
#include "valves/safety/SafetyValve.h"
#include "valves/passive/SightGlass.h"
#include "valves/regulating/TXV.h"
#include "valves/regulating/WaterValve.h"
#include "valves/regulating/ZJValve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace trellisor {

namespace {

// Limits the catalogue writes as "no limit".
constexpr double NoUpperLimit = 1000;
constexpr double NoLowerTemp = -273.15;
// Motive points are taken only below this, so the padding cells (1000) of shorter rows are skipped.
constexpr double MotivePointCeiling = 999;
constexpr double PaPerBar = 1e5;
constexpr double KelvinAtZeroCelsius = 273.15;

const std::array<const char*, ComponentFileCount> FileNames = {"Solenoid",
                                                               "Check",
                                                               "Control",
                                                               "Stop",
                                                               "VOQ",
                                                               "YUZ",
                                                               "ZJValve",
                                                               "HotgasBypass",
                                                               "ConstantPressure",
                                                               "ExpFloat",
                                                               "TXV",
                                                               "FilterStrainer",
                                                               "FilterDrier",
                                                               "FilterBurnout",
                                                               "SightGlass",
                                                               "Distributor",
                                                               "SteelConnection",
                                                               "SteelPipe",
                                                               "SteelBend",
                                                               "SteelReducer",
                                                               "StainlessSteelConnection",
                                                               "StainlessSteelPipe",
                                                               "StainlessSteelBend",
                                                               "StainlessSteelReducer",
                                                               "CopperConnection",
                                                               "CopperPipe",
                                                               "CopperBend",
                                                               "CopperReducer",
                                                               "SafetyValve",
                                                               "SVChangeOver",
                                                               "SVLossElement",
                                                               "SVSafetyAndChangeover",
                                                               "WaterValve",
                                                               "IHX",
                                                               "Ejector",
                                                               "MiscComponents"};

// The codes whose "Control" and "VOQ" rows become direct-operated control valves.
const std::initializer_list<int> DirectOperatedCodes = {301, 401, 304, 404, 1501, 1502, 1601, 1602, 1603};
const std::initializer_list<int> VOQDirectOperatedCodes = {301, 401, 304, 404, 1501, 1502};

// The outlet sizes as the getters give them, the inlet's where none are stored: what the database
// loader stores, which gives every size column of its rows, and what taking over a valve stores.
void StoreOutlet(TLineComponent& C)
{
  C.SetNS_mm_2(C.NS_mm_2());
  C.SetNS_inch_2(C.NS_inch_2());
  C.SetID_2(C.ID_2());
}

// An empty outlet group is the inlet (the writer leaves out an outlet equal to the inlet).
void ReadOutlet(TCSVRowReader& R, TLineComponent& C)
{
  C.SetNS_mm_2(R.NextFloat(0));
  C.SetNS_inch_2(R.NextFloat(0));
  C.SetID_2(R.NextFloat(0));
  StoreOutlet(C);
}

// The six orifice cells, set on a valve only once its class is known.
struct TOrifice
{
  TValveArray A{};
  TValveArray Cd{};

  void Read(TCSVRowReader& R)
  {
    for (double& V : A)
      V = R.NextFloat(0);
    for (double& V : Cd)
      V = R.NextFloat(0);
  }
  void SetOn(T3OrificeExpansionValve& C) const
  {
    C.SetAExp(A);
    C.SetCdExp(Cd);
  }
};

EComponentFileError CannotWrite(const TACComponent& AComp, TComponentFileKind AKind)
{
  return EComponentFileError("Product \"" + AComp.ProductID() +
                             "\" is of a class that cannot be written to the component file \"" + FileNames[AKind] +
                             "\"");
}

// Equal within 1e-12, absolute or relative to the smaller magnitude: an outlet that is the inlet.
bool SameSize(double A, double B)
{
  return std::fabs(A - B) <= std::max(1e-12, 1e-12 * std::min(std::fabs(A), std::fabs(B)));
}

// An outlet that is the inlet is left empty, which reads back as the inlet.
void WriteOutlet(TCSVRowWriter& W, const TLineComponent& C)
{
  if (SameSize(C.NS_mm_2(), C.NS_mm_1()))
    W.AddEmpty(3);
  else {
    W.AddFloat(C.NS_mm_2(), 0);
    W.AddFloat(C.NS_inch_2(), 0);
    W.AddFloat(C.ID_2(), 0);
  }
}

void WriteOrifice(TCSVRowWriter& W, const T3OrificeExpansionValve& C)
{
  for (const double V : C.AExp())
    W.AddFloat(V, 0);
  for (const double V : C.CdExp())
    W.AddFloat(V, 0);
}

// ---- column tables ------------------------------------------------------------------------------
//
// A product kind lists its columns once, in file order: the header, the reader, the writer and the
// binding of its database row all walk that one list. Where the database names or stores a column
// otherwise than the file, the entry says so.

// One column, or a run of numbered columns read and written as one value (an opening curve).
struct TColumn
{
  using TRead = std::function<void(TCSVRowReader&, TACComponent&)>;
  using TWrite = std::function<void(TCSVRowWriter&, const TACComponent&)>;
  using TSkip = std::function<void(TCSVRowReader&)>;
  using TBind = std::function<void(TProductRowBinder&, const TACComponent&)>;

  // A column that only the header names: rows hold no cell of it.
  explicit TColumn(std::string AName) : Name(std::move(AName)) {}
  TColumn(std::string AName, TRead ARead, TWrite AWrite, TSkip ASkip = {}, TBind ABind = {})
    : Name(std::move(AName)), Read(std::move(ARead)), Write(std::move(AWrite)), Skip(std::move(ASkip)),
      Bind(std::move(ABind))
  {}

  std::string Name;  // as the header spells it; a numbered run gives "A0,A1,..."
  TRead Read;
  TWrite Write;
  // Takes the cells as Read does and keeps nothing, for a row whose class lacks the column; unset,
  // the cells are taken as text.
  TSkip Skip;
  // Sets the column's values in the product's database row; unset, the database has no such column.
  TBind Bind;
};
using TColumns = std::vector<TColumn>;

TColumns operator+(TColumns A, const TColumns& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

// The cell under the cursor in the form of a value of type TValue.
template <class TValue>
TValue NextCell(TCSVRowReader& R, double ADefault)
{
  if constexpr (std::is_same_v<TValue, double>)
    return R.NextFloat(ADefault);
  else if constexpr (std::is_same_v<TValue, int>)
    return R.NextInt();
  else if constexpr (std::is_same_v<TValue, bool>)
    return R.NextBool();
  else
    return R.NextText();
}

template <class TValue>
void AddCell(TCSVRowWriter& W, const TValue& AValue, double ADefault)
{
  if constexpr (std::is_same_v<TValue, double>)
    W.AddFloat(AValue, ADefault);
  else if constexpr (std::is_same_v<TValue, int>)
    W.AddInt(AValue);
  else if constexpr (std::is_same_v<TValue, bool>)
    W.AddBool(AValue);
  else
    W.AddText(AValue);
}

// How the database keeps a number: as it is, or as a limit it keeps as none at or beyond "no limit".
// A number whose file default is "no limit" is a limit unless its entry says otherwise.
enum class TDbForm : std::uint8_t
{
  FromDefault,
  Value
};

// The database's name of a column where it is not the file's, and its form of a number.
struct TDbColumn
{
  std::string Name;
  TDbForm Form = TDbForm::FromDefault;
};

template <class TValue>
void BindCell(TProductRowBinder& B, const std::string& AName, const TValue& AValue, double ADefault, TDbForm AForm)
{
  if constexpr (std::is_same_v<TValue, double>) {
    if (AForm == TDbForm::FromDefault && ADefault == NoUpperLimit)
      B.UpperLimit(AName, AValue);
    else if (AForm == TDbForm::FromDefault && ADefault == NoLowerTemp)
      B.LowerLimit(AName, AValue);
    else
      B.Real(AName, AValue);
  } else if constexpr (std::is_same_v<TValue, int>)
    B.Int(AName, AValue);
  else if constexpr (std::is_same_v<TValue, bool>)
    B.Int(AName, AValue ? 1 : 0);
  else
    B.Text(AName, AValue);
}

// A column read into a setter and written from a getter; the cell's form follows the value's type. A
// number cell that is empty stands for ADefault, and a value equal to it is written empty.
template <class G, class V, class S, class P>
TColumn Cell(std::string AName, V (G::*AGet)() const, void (S::*ASet)(P), double ADefault = 0, TDbColumn ADb = {})
{
  using TValue = std::remove_cvref_t<V>;
  const std::string DbName = ADb.Name.empty() ? AName : ADb.Name;
  return {
    std::move(AName),
    [=](TCSVRowReader& R, TACComponent& C) { (static_cast<S&>(C).*ASet)(NextCell<TValue>(R, ADefault)); },
    [=](TCSVRowWriter& W, const TACComponent& C) { AddCell<TValue>(W, (static_cast<const G&>(C).*AGet)(), ADefault); },
    [=](TCSVRowReader& R) { NextCell<TValue>(R, ADefault); },
    [=](TProductRowBinder& B, const TACComponent& C) {
      BindCell<TValue>(B, DbName, (static_cast<const G&>(C).*AGet)(), ADefault, ADb.Form);
    }};
}

TColumn WithBind(TColumn AColumn, TColumn::TBind ABind)
{
  AColumn.Bind = std::move(ABind);
  return AColumn;
}

// A fixed-size array of numbers in the columns ANamePrefix0, ANamePrefix1, ..., each empty for 0.
template <class G, class A, class S>
TColumn Curve(const std::string& ANamePrefix, const A& (G::*AGet)() const, void (S::*ASet)(const A&))
{
  std::string Names;
  for (std::size_t I = 0; I < std::tuple_size_v<A>; ++I)
    Names += (I == 0 ? "" : ",") + ANamePrefix + std::to_string(I);
  return {std::move(Names),
          [=](TCSVRowReader& R, TACComponent& C) {
            A Values{};
            for (double& V : Values)
              V = R.NextFloat(0);
            (static_cast<S&>(C).*ASet)(Values);
          },
          [=](TCSVRowWriter& W, const TACComponent& C) {
            for (const double V : (static_cast<const G&>(C).*AGet)())
              W.AddFloat(V, 0);
          },
          [](TCSVRowReader& R) {
            for (std::size_t I = 0; I < std::tuple_size_v<A>; ++I)
              R.NextFloat(0);
          },
          [=](TProductRowBinder& B, const TACComponent& C) {
            const A& Values = (static_cast<const G&>(C).*AGet)();
            for (std::size_t I = 0; I < Values.size(); ++I)
              B.Real(ANamePrefix + std::to_string(I), Values[I]);
          }};
}

// A column kept in a public field (a cell of a member, not a stored field of StoredFields.h).
template <class T, class V>
TColumn MemberCell(std::string AName, V T::*AMember, double ADefault = 0, TDbColumn ADb = {})
{
  const std::string DbName = ADb.Name.empty() ? AName : ADb.Name;
  return {std::move(AName),
          [=](TCSVRowReader& R, TACComponent& C) { static_cast<T&>(C).*AMember = NextCell<V>(R, ADefault); },
          [=](TCSVRowWriter& W, const TACComponent& C) { AddCell<V>(W, static_cast<const T&>(C).*AMember, ADefault); },
          [=](TCSVRowReader& R) { NextCell<V>(R, ADefault); },
          [=](TProductRowBinder& B, const TACComponent& C) {
            BindCell<V>(B, DbName, static_cast<const T&>(C).*AMember, ADefault, ADb.Form);
          }};
}

// A value stored by name (an enumeration): AToText and AFromText convert it.
template <class G, class V, class S, class P, class TToText, class TFromText>
TColumn Named(std::string AName, V (G::*AGet)() const, void (S::*ASet)(P), TToText AToText, TFromText AFromText)
{
  const std::string DbName = AName;
  return {
    std::move(AName), [=](TCSVRowReader& R, TACComponent& C) { (static_cast<S&>(C).*ASet)(AFromText(R.NextText())); },
    [=](TCSVRowWriter& W, const TACComponent& C) { W.AddText(AToText((static_cast<const G&>(C).*AGet)())); },
    [=](TCSVRowReader& R) { AFromText(R.NextText()); },
    [=](TProductRowBinder& B, const TACComponent& C) { B.Text(DbName, AToText((static_cast<const G&>(C).*AGet)())); }};
}

const TColumns& StandardColumns()
{
  static const TColumns Columns = {
    Cell("ProductId", &TACComponent::ProductID, &TACComponent::SetProductID),
    Cell("ProductFamily", &TACComponent::ProductFamily, &TACComponent::SetProductFamily),
    Cell("FunctionCode", &TACComponent::FunctionCode, &TACComponent::SetFunctionCode),
    Cell("ConnectionCode", &TACComponent::ConnectionCode, &TACComponent::SetConnectionCode),
    {"InfoCode",
     [](TCSVRowReader& R, TACComponent& C) { C.InfoCode().SetInfoCodeStr(R.NextText()); },
     [](TCSVRowWriter& W, const TACComponent& C) { W.AddText(C.InfoCode().InfoCodeStr()); },
     {},
     [](TProductRowBinder& B, const TACComponent& C) { B.Text("InfoCode", C.InfoCode().InfoCodeStr()); }}};
  return Columns;
}

// A regulator's pressure control, stored by name; the database keeps its number in "PressureControl".
template <class T>
TColumn PressureControlColumn(std::string AName)
{
  return WithBind(Named(std::move(AName), &T::PressureControl, &T::SetPressureControl, ConstantPressureControlToStr,
                        StrToConstantPressureControl),
                  [](TProductRowBinder& B, const TACComponent& C) {
                    B.Int("PressureControl", static_cast<int>(static_cast<const T&>(C).PressureControl()));
                  });
}

// The inlet size; the files of one-size products name its columns without the "_1", and the database
// those of some of them with it (ADbSuffix).
TColumns InletColumns(const std::string& ASuffix, const std::string& ADbSuffix)
{
  return {
    Cell("NS_mm" + ASuffix, &TLineComponent::NS_mm_1, &TLineComponent::SetNS_mm_1, 0, {"NS_mm" + ADbSuffix}),
    Cell("NS_inch" + ASuffix, &TLineComponent::NS_inch_1, &TLineComponent::SetNS_inch_1, 0, {"NS_inch" + ADbSuffix}),
    Cell("ID" + ASuffix, &TLineComponent::ID_1, &TLineComponent::SetID_1, 0, {"ID" + ADbSuffix})};
}

TColumns InletColumns(const std::string& ASuffix) { return InletColumns(ASuffix, ASuffix); }

void BindOutlet(TProductRowBinder& B, const TACComponent& AComp)
{
  const auto& C = static_cast<const TLineComponent&>(AComp);
  B.Real("NS_mm_2", C.NS_mm_2());
  B.Real("NS_inch_2", C.NS_inch_2());
  B.Real("ID_2", C.ID_2());
}

// The outlet size as three cells left empty where it is the inlet.
TColumn OutletColumn()
{
  return {"NS_mm_2,NS_inch_2,ID_2",
          [](TCSVRowReader& R, TACComponent& C) { ReadOutlet(R, static_cast<TLineComponent&>(C)); },
          [](TCSVRowWriter& W, const TACComponent& C) { WriteOutlet(W, static_cast<const TLineComponent&>(C)); },
          {},
          BindOutlet};
}

// The outlet size cell by cell, also where it is the inlet.
TColumns OutletColumnsAlways()
{
  return {Cell("NS_mm_2", &TLineComponent::NS_mm_2, &TLineComponent::SetNS_mm_2),
          Cell("NS_inch_2", &TLineComponent::NS_inch_2, &TLineComponent::SetNS_inch_2),
          Cell("ID_2", &TLineComponent::ID_2, &TLineComponent::SetID_2)};
}

// The pressure and temperature limits, which several classes keep each on their own.
template <class T>
TColumns PTLimitColumns()
{
  return {Cell("MaxP", &T::MaxWorkingPressureGauge, &T::SetMaxWorkingPressureGauge, NoUpperLimit),
          Cell("MaxT", &T::MaxOperatingTemp, &T::SetMaxOperatingTemp, NoUpperLimit),
          Cell("MinT", &T::MinOperatingTemp, &T::SetMinOperatingTemp, NoLowerTemp)};
}

// The head of the valve rows: standard, inlet, outlet and limits groups.
const TColumns& ValveHeadColumns()
{
  static const TColumns Columns =
    StandardColumns() + InletColumns("_1") + TColumns{OutletColumn()} +
    TColumns{Cell("MaxOpeningDP", &TBasicValve::MaxOpeningDP, &TBasicValve::SetMaxOpeningDP)} +
    PTLimitColumns<TBasicValve>() +
    TColumns{Cell("LPR_fac", &TBasicValve::LiqPresRecoveryFac, &TBasicValve::SetLiqPresRecoveryFac),
             Cell("DPR_fac", &TBasicValve::DiffPresRatioFac, &TBasicValve::SetDiffPresRatioFac)};
  return Columns;
}

// A regulator's setpoint offset, which the database keeps in the DPMin (AMax false) or DP100 column of
// any valve table; another valve's stored DP_min or DP_100.
TColumn::TBind OffsetOr(bool AMax)
{
  return [=](TProductRowBinder& B, const TACComponent& C) {
    const char* Name = AMax ? "DP100" : "DPMin";
    const auto Offset = [&](const auto& ARegulator) { return AMax ? ARegulator.OffsetMax() : ARegulator.OffsetMin(); };
    if (const auto* Regulator = dynamic_cast<const TZJValve*>(&C))
      B.Real(Name, Offset(*Regulator));
    else if (const auto* Bypass = dynamic_cast<const THotGasBypassValve*>(&C))
      B.Real(Name, Offset(*Bypass));
    else {
      const auto& Valve = static_cast<const TBasicValve&>(C);
      B.Real(Name, AMax ? Valve.DP_100() : Valve.DP_minDB());
    }
  };
}

// The Kv group of the valve files, whose files spell its last column in two ways. The stored Kv_min
// and DP_min: the getters of some kinds answer for the present flow state or the opening (a check
// valve with liquid, a control valve at its minimum lift), which must not reach the file.
TColumns KvColumns(const std::string& ADPDefaultName)
{
  return {Cell("KvMin", &TBasicValve::Kv_minDB, &TBasicValve::SetKv_min),
          Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
          Cell("DP0", &TBasicValve::DP_0, &TBasicValve::SetDP_0),
          WithBind(Cell("DPMin", &TBasicValve::DP_minDB, &TBasicValve::SetDP_min), OffsetOr(false)),
          WithBind(Cell("DP100", &TBasicValve::DP_100, &TBasicValve::SetDP_100), OffsetOr(true)),
          Curve("A", &TBasicValve::OpeningCurve, &TBasicValve::SetOpeningCurve),
          Cell(ADPDefaultName, &TBasicValve::DPDefault, &TBasicValve::SetDPDefault)};
}

// The six orifice cells; solenoid and float expansion valves may expand where the orifices allow it.
TColumn OrificeColumn(bool ATellsExpansion)
{
  return {
    "AF,AH,AE,CDF,CDH,CDE",
    [=](TCSVRowReader& R, TACComponent& C) {
      auto& Valve = static_cast<T3OrificeExpansionValve&>(C);
      TOrifice Orifice;
      Orifice.Read(R);
      Orifice.SetOn(Valve);
      if (ATellsExpansion)
        Valve.SetCanBeExpansionValve(Valve.SupportsExpansion());
    },
    [](TCSVRowWriter& W, const TACComponent& C) { WriteOrifice(W, static_cast<const T3OrificeExpansionValve&>(C)); },
    [](TCSVRowReader& R) { TOrifice().Read(R); },
    [](TProductRowBinder& B, const TACComponent& AComp) {
      const auto& C = static_cast<const T3OrificeExpansionValve&>(AComp);
      static constexpr const char* Seats[] = {"F", "H", "E"};
      for (std::size_t I = 0; I < 3; ++I) {
        B.Real(std::string("A") + Seats[I], C.AExp()[I]);
        B.Real(std::string("CD") + Seats[I], C.CdExp()[I]);
      }
    }};
}

// The regulators' columns after the head. The database keeps a regulator's offsets in its DPMin and
// DP100 columns and gives them to DP_min and DP_100 as well, which set the relative minimum offset;
// the offset setters come last for that, so the two cells are one column here.
template <class T>
TColumns OffsetValveColumns()
{
  const TColumn Offsets = {"DPMin,DP100",
                           [](TCSVRowReader& R, TACComponent& C) {
                             auto& Valve = static_cast<T&>(C);
                             const double OffsetMin = R.NextFloat(0);
                             const double OffsetMax = R.NextFloat(0);
                             Valve.SetDP_min(OffsetMin);
                             Valve.SetDP_100(OffsetMax);
                             Valve.SetOffsetMin(OffsetMin);
                             Valve.SetOffsetMax(OffsetMax);
                           },
                           [](TCSVRowWriter& W, const TACComponent& C) {
                             const auto& Valve = static_cast<const T&>(C);
                             W.AddFloat(Valve.OffsetMin(), 0);
                             W.AddFloat(Valve.OffsetMax(), 0);
                           },
                           {},
                           [](TProductRowBinder& B, const TACComponent& C) {
                             const auto& Valve = static_cast<const T&>(C);
                             B.Real("DPMin", Valve.OffsetMin());
                             B.Real("DP100", Valve.OffsetMax());
                           }};
  return ValveHeadColumns() + TColumns{Cell("KvMin", &TBasicValve::Kv_minDB, &TBasicValve::SetKv_min),
                                       Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                                       Cell("DP0", &TBasicValve::DP_0, &TBasicValve::SetDP_0),
                                       Offsets,
                                       Curve("A", &TBasicValve::OpeningCurve, &TBasicValve::SetOpeningCurve),
                                       Cell("DpDefault", &TBasicValve::DPDefault, &TBasicValve::SetDPDefault),
                                       Cell("DefaultOffset", &T::DefaultOffset, &T::SetDefaultOffset),
                                       Cell("MinSet", &T::MinSetpoint, &T::SetMinSetpoint),
                                       Cell("MaxSet", &T::MaxSetpoint, &T::SetMaxSetpoint),
                                       PressureControlColumn<T>("PressureControl")};
}

// The head of the filter and sight-glass rows: one size, the pressure and the temperature limits.
const TColumns& FilterHeadColumns()
{
  static const TColumns Columns = StandardColumns() + InletColumns("") + PTLimitColumns<TBasicValve>();
  return Columns;
}

// The size of a pipe or bend; its limits follow the columns of its own.
const TColumns& PipingHeadColumns()
{
  static const TColumns Columns = StandardColumns() + InletColumns("", "_1");
  return Columns;
}

const TColumns& FilterStrainerColumns()
{
  static const TColumns Columns =
    FilterHeadColumns() + TColumns{Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                                   Cell("Mesh", &TFilter::Mesh, &TFilter::SetMesh),
                                   Cell("DpDefault", &TBasicValve::DPDefault, &TBasicValve::SetDPDefault)};
  return Columns;
}

// ---- the control and station-module files ------------------------------------------------------
//
// Their rows share the valve head and Kv group with the other valve files; the cells after them
// depend on the class the row's codes make.

const TColumns& ValveKvColumns()
{
  static const TColumns Columns = ValveHeadColumns() + KvColumns("DPDefault");
  return Columns;
}

// The spindle of the direct-operated control valves.
TColumns SpindleColumns()
{
  using T = TDirectOperatedControlValve;
  return {Cell("Hmin", &T::H_min, &T::SetH_min), Cell("MaxTurn", &T::MaxSpindleTurns, &T::SetMaxSpindleTurns),
          Cell("InitialTurn", &T::InitialSpindleTurns, &T::SetInitialSpindleTurns)};
}

// Whether rows hold cells of the column: a column only the header names has none.
bool HasCells(const TColumn& AColumn) { return static_cast<bool>(AColumn.Read); }

int CellCount(const TColumn& AColumn)
{
  return 1 + static_cast<int>(std::count(AColumn.Name.begin(), AColumn.Name.end(), ','));
}

int CellCount(const TColumns& AColumns)
{
  int Result = 0;
  for (const TColumn& Column : AColumns)
    if (HasCells(Column))
      Result += CellCount(Column);
  return Result;
}

void ReadInto(const TColumns& AColumns, TCSVRowReader& R, TACComponent& C)
{
  for (const TColumn& Column : AColumns)
    if (HasCells(Column))
      Column.Read(R, C);
}

void WriteFrom(const TColumns& AColumns, TCSVRowWriter& W, const TACComponent& C)
{
  for (const TColumn& Column : AColumns)
    if (HasCells(Column))
      Column.Write(W, C);
}

// The cells of a column the row's class does not hold, checked as the column reads them.
void SkipCells(const TColumn& AColumn, TCSVRowReader& R)
{
  if (AColumn.Skip)
    AColumn.Skip(R);
  else
    for (int I = 0; I < CellCount(AColumn); ++I)
      R.NextText();
}

// One class of a kind whose later columns depend on the row's codes: which codes choose it, how it
// takes over the plain valve read from the head, which of those columns it fills (the others stay
// empty) and what reading does once its cells are in. The database row of a product takes the
// columns of the first class that the database tells by class (ByClass) and the product is of, else
// those of the last.
struct TTailClass
{
  std::function<bool(const TACComponent&)> Chooses;
  std::function<std::unique_ptr<TACComponent>(const TBasicValve&)> Take;
  std::function<bool(const TACComponent&)> Writes;
  std::vector<std::string> Holds;
  std::function<void(TACComponent&)> Complete;
  std::function<bool(const TACComponent&)> IsOf;  // whether a product is of the class made
  bool DbByClass = false;

  bool HoldsColumn(const TColumn& AColumn) const
  {
    return std::find(Holds.begin(), Holds.end(), AColumn.Name) != Holds.end();
  }
};

template <class T>
std::unique_ptr<T> Taking(const TBasicValve& ATemporary)
{
  auto Result = T::Create();
  Result->Assign(ATemporary);
  return Result;
}

// The class TMade for the rows whose codes AChooses accepts; the writer takes the class TWritten.
template <class TMade, class TWritten = TMade>
TTailClass TailClass(std::function<bool(const TACComponent&)> AChooses, std::vector<std::string> AHolds,
                     std::function<void(TMade&)> AComplete = {})
{
  return {std::move(AChooses),
          [](const TBasicValve& V) { return std::unique_ptr<TACComponent>(Taking<TMade>(V)); },
          [](const TACComponent& C) { return dynamic_cast<const TWritten*>(&C) != nullptr; },
          std::move(AHolds),
          AComplete ? std::function<void(TACComponent&)>([=](TACComponent& C) { AComplete(static_cast<TMade&>(C)); })
                    : std::function<void(TACComponent&)>(),
          [](const TACComponent& C) { return dynamic_cast<const TMade*>(&C) != nullptr; }};
}

TTailClass ByClass(TTailClass AClass)
{
  AClass.DbByClass = true;
  return AClass;
}

// A run of columns a row repeats as often as its product needs (an ejector's motive points): the
// header names as many runs as it is asked for, a row holds as many as its cells fill.
struct TRepeatedColumns
{
  int Cells = 0;
  std::function<std::string(int)> Names;  // of the run numbered from 1
  std::function<void(TCSVRowReader&, TACComponent&)> Read;
  std::function<int(const TACComponent&, bool)> Count;                  // the runs written, given EnvelopeClosed
  std::function<void(TCSVRowWriter&, const TACComponent&, int)> Write;  // the run numbered from 0
  std::function<void(TProductRowBinder&, const TACComponent&, int)> Bind;
};

// A kind's columns with the class its reader makes and the class its writer takes.
struct TKindColumns
{
  TColumns Columns;
  std::function<std::unique_ptr<TACComponent>()> Create;
  std::function<bool(const TACComponent&)> Writes;
  // What reading does once every cell is in, if anything.
  std::function<void(TACComponent&)> Complete;
  // Columns after Columns whose cells the class chosen by the row's codes fills: the first of
  // TailClasses that chooses the row.
  TColumns Tail;
  std::vector<TTailClass> TailClasses;
  std::optional<TRepeatedColumns> Repeated;

  const TTailClass* TailClassOf(const TACComponent& C) const
  {
    for (const TTailClass& Class : TailClasses)
      if (Class.Chooses(C))
        return &Class;
    return nullptr;
  }
  const TTailClass* DbTailClassOf(const TACComponent& C) const
  {
    for (const TTailClass& Class : TailClasses)
      if (Class.DbByClass && Class.IsOf(C))
        return &Class;
    return TailClasses.empty() ? nullptr : &TailClasses.back();
  }
};

template <class TMade, class TWritten = TMade>
TKindColumns KindColumns(TColumns AColumns, std::function<void(TACComponent&)> AComplete = {})
{
  TKindColumns Result;
  Result.Columns = std::move(AColumns);
  Result.Create = [] { return std::unique_ptr<TACComponent>(TMade::Create()); };
  Result.Writes = [](const TACComponent& C) { return dynamic_cast<const TWritten*>(&C) != nullptr; };
  Result.Complete = std::move(AComplete);
  return Result;
}

// A kind whose columns after the valve head and Kv group depend on the class the row's codes make;
// the last class must choose every row.
TKindColumns TailKindColumns(TColumns ATail, std::vector<TTailClass> AClasses)
{
  TKindColumns Result = KindColumns<TBasicValve>(ValveKvColumns());
  Result.Tail = std::move(ATail);
  Result.TailClasses = std::move(AClasses);
  return Result;
}

// Which codes choose a class.
std::function<bool(const TACComponent&)> AnyOf(std::vector<int> ACodes)
{
  return [Codes = std::move(ACodes)](const TACComponent& C) {
    return std::any_of(Codes.begin(), Codes.end(), [&](int Code) { return C.SupportsFunction(Code); });
  };
}

bool AnyRow(const TACComponent&) { return true; }

const std::vector<int> StationValveCodes = {300, 401, 404};

// The "Control" file: a direct-operated control valve of the codes that make one, else a plain valve.
TKindColumns ControlColumns()
{
  const auto Expands = [](T3OrificeExpansionValve& V) { V.SetCanBeExpansionValve(V.SupportsExpansion()); };
  return TailKindColumns(TColumns{OrificeColumn(false)} + SpindleColumns(),
                         {ByClass(TailClass<TDirectOperatedControlValve>(
                            AnyOf(DirectOperatedCodes), {"AF,AH,AE,CDF,CDH,CDE", "Hmin", "MaxTurn", "InitialTurn"},
                            [=](TDirectOperatedControlValve& V) { Expands(V); })),
                          TailClass<TBasicValve>(AnyRow, {})});
}

// The "VOQ" file, the station modules: sixteen cells after the Kv group, of which each class fills
// its own; the module size is every class's.
TKindColumns VOQColumns()
{
  using TFloat = TFloatExpansionValve;
  const auto VOQDirect = [](const TACComponent& C) {
    return AnyOf(StationValveCodes)(C) && C.SupportsOneOfFunction(VOQDirectOperatedCodes);
  };
  const std::string Orifice = "AF,AH,AE,CDF,CDH,CDE";
  return TailKindColumns(
    TColumns{OrificeColumn(false)} + SpindleColumns() +
      TColumns{Cell("MinCapPct", &TBasicValve::MinCapacityPct, &TBasicValve::SetMinCapacityPct),
               Cell("ModuleSize", &TBasicValve::ModuleSize, &TBasicValve::SetModuleSize),
               Cell("Mesh", &TFilter::Mesh, &TFilter::SetMesh),
               PressureControlColumn<TConstantPressureValve>("PressureControl"),
               Cell("A_bleed", &TFloat::A_bleed, &TFloat::SetA_bleed),
               Cell("Kv_bleed", &TFloat::Kv_bleed, &TFloat::SetKv_bleed),
               Cell("MinRho", &TFloat::MinRho, &TFloat::SetMinRho)},
    {ByClass(TailClass<TDirectOperatedControlValve>(
       VOQDirect, {Orifice, "Hmin", "MaxTurn", "InitialTurn", "ModuleSize"},
       [](TDirectOperatedControlValve& V) { V.SetCanBeExpansionValve(V.SupportsExpansion()); })),
     TailClass<TBasicValve>(AnyOf(StationValveCodes), {"ModuleSize"}),
     ByClass(TailClass<TFloat>(AnyOf({405}), {Orifice, "MinCapPct", "ModuleSize", "A_bleed", "Kv_bleed", "MinRho"},
                               [](TFloat& V) { V.SetCanBeExpansionValve(true); })),
     ByClass(TailClass<TConstantPressureValve>(AnyOf({1600}), {Orifice, "ModuleSize", "PressureControl"},
                                               [](TConstantPressureValve& V) { V.SetCanBeExpansionValve(true); })),
     ByClass(TailClass<TFilter>(AnyOf({1400}), {"ModuleSize", "Mesh"})),
     ByClass(TailClass<TSolenoidValve, T3OrificeExpansionValve>(
       AnyOf({100}), {Orifice, "MinCapPct", "ModuleSize"},
       [](TSolenoidValve& V) { V.SetCanBeExpansionValve(V.SupportsExpansion()); })),
     TailClass<TCheckValve, TBasicValve>(AnyOf({200}), {"ModuleSize"}, [](TCheckValve& V) { V.SetAllowPODisc(true); }),
     TailClass<TStopValve, TBasicValve>(AnyOf({1000}), {"ModuleSize"}),
     TailClass<TBasicValve>(AnyRow, {"ModuleSize"})});
}

// An ejector's envelope limit, which the file and the database hold in AScale units of the envelope's
// (bar for Pa); the database keeps it as it is, also where it is "no limit".
TColumn EnvelopeCell(std::string AName, double (TMultiEjectorEnvelope::*AGet)() const,
                     void (TMultiEjectorEnvelope::*ASet)(double), double AScale, double ADefault)
{
  const std::string DbName = AName;
  return {std::move(AName),
          [=](TCSVRowReader& R, TACComponent& C) {
            (static_cast<TMultiEjector&>(C).Envelope().*ASet)(R.NextFloat(ADefault) * AScale);
          },
          [=](TCSVRowWriter& W, const TACComponent& C) {
            W.AddFloat((static_cast<const TMultiEjector&>(C).Envelope().*AGet)() / AScale, ADefault);
          },
          [=](TCSVRowReader& R) { R.NextFloat(ADefault); },
          [=](TProductRowBinder& B, const TACComponent& C) {
            B.Real(DbName, (static_cast<const TMultiEjector&>(C).Envelope().*AGet)() / AScale);
          }};
}

// The "Ejector" file: the module slots, the code number and the envelope, then a pair of cells per
// motive point.
TKindColumns EjectorColumns()
{
  using T = TMultiEjector;
  using TEnv = TMultiEjectorEnvelope;
  TColumns Modules;
  for (int Slot = 1; Slot <= 6; ++Slot)
    Modules.push_back(
      {"Module" + std::to_string(Slot),
       [=](TCSVRowReader& R, TACComponent& C) { static_cast<T&>(C).SetModule(Slot, R.NextText()); },
       [=](TCSVRowWriter& W, const TACComponent& C) { W.AddText(static_cast<const T&>(C).GetModule(Slot)); },
       {},
       [=](TProductRowBinder& B, const TACComponent& C) {
         B.Text("Module" + std::to_string(Slot), static_cast<const T&>(C).GetModule(Slot));
       }});
  const TColumn CodeNumber = {
    "CodeNumber",
    [](TCSVRowReader& R, TACComponent& C) { static_cast<T&>(C).SelectedCodeNumbers().AddCodenumber(R.NextText()); },
    [](TCSVRowWriter& W, const TACComponent& C) {
      const auto& Numbers = static_cast<const T&>(C).SelectedCodeNumbers();
      W.AddText(Numbers.Count() > 0 ? Numbers.Items(0).CodeNumber() : std::string());
    },
    {},
    // The database keeps none where the ejector has none.
    [](TProductRowBinder& B, const TACComponent& C) {
      const auto& Numbers = static_cast<const T&>(C).SelectedCodeNumbers();
      if (Numbers.Count() > 0)
        B.Text("CodeNumber", Numbers.Items(0).CodeNumber());
    }};
  // The outlet is stored as the database loader stores it.
  TKindColumns Result = KindColumns<T>(
    StandardColumns() + InletColumns("_1") + OutletColumnsAlways() +
      TColumns{Cell("MaxOpeningDP", &T::MaxOpeningDP, &T::SetMaxOpeningDP)} + PTLimitColumns<T>() + Modules +
      TColumns{
        CodeNumber, EnvelopeCell("env_suc_Pmin", &TEnv::P_suction_min, &TEnv::SetP_suction_min, PaPerBar, 0),
        EnvelopeCell("env_suc_Pmax", &TEnv::P_suction_max, &TEnv::SetP_suction_max, PaPerBar, NoUpperLimit),
        EnvelopeCell("env_suc_xmin", &TEnv::X_suction_min, &TEnv::SetX_suction_min, 1, 0),
        EnvelopeCell("env_suc_DT_sh", &TEnv::DTsh_suction_max, &TEnv::SetDTsh_suction_max, 1, NoUpperLimit),
        EnvelopeCell("DP_lift_min", &TEnv::DP_lift_min, &TEnv::SetDP_lift_min, PaPerBar, 0),
        EnvelopeCell("DP_lift_max", &TEnv::DP_lift_max, &TEnv::SetDP_lift_max, PaPerBar, NoUpperLimit),
        EnvelopeCell("env_mot_Psat_min", &TEnv::Psat_motive_min, &TEnv::SetPsat_motive_min, PaPerBar, 0),
        EnvelopeCell("env_mot_Psat_max", &TEnv::Psat_motive_max, &TEnv::SetPsat_motive_max, PaPerBar, NoUpperLimit)},
    [](TACComponent& C) { StoreOutlet(static_cast<TLineComponent&>(C)); });
  Result.Repeated = TRepeatedColumns{
    2,
    [](int I) { return "env_m_P" + std::to_string(I) + ",env_m_T" + std::to_string(I); },
    [](TCSVRowReader& R, TACComponent& C) {
      const double P = R.NextFloat(NoUpperLimit);
      const double T = R.NextFloat(NoUpperLimit);
      if (P < MotivePointCeiling && T < MotivePointCeiling)
        static_cast<TMultiEjector&>(C).Envelope().AddPtToMotiveEnvelope(P * PaPerBar, T + KelvinAtZeroCelsius);
    },
    [](const TACComponent& C, bool EnvelopeClosed) {
      return WrittenMotivePoints(static_cast<const TMultiEjector&>(C), EnvelopeClosed);
    },
    [](TCSVRowWriter& W, const TACComponent& C, int I) {
      double P = 0;
      double T = 0;
      static_cast<const TMultiEjector&>(C).Envelope().GetMotivePt(I, P, T);
      W.AddFloat(P / PaPerBar, NoUpperLimit);
      W.AddFloat(T - KelvinAtZeroCelsius, NoUpperLimit);
    },
    [](TProductRowBinder& B, const TACComponent& C, int I) {
      double P = 0;
      double T = 0;
      static_cast<const TMultiEjector&>(C).Envelope().GetMotivePt(I, P, T);
      B.Real("env_m_P" + std::to_string(I + 1), P / PaPerBar);
      B.Real("env_m_T" + std::to_string(I + 1), T - KelvinAtZeroCelsius);
    }};
  return Result;
}

// The connection files; their header names two columns after the last their rows hold.
TKindColumns ConnectionColumns()
{
  using T = TConnector;
  return KindColumns<T>(StandardColumns() +
                        TColumns{Cell("NS_mm", &T::NS_mm, &T::SetNS_mm),
                                 Cell("NS_inch", &T::NS_inch, &T::SetNS_inch),
                                 Cell("ID", &T::ID, &T::SetID),
                                 Cell("OD", &T::OD, &T::SetOD),
                                 Named("ConnectionType", &T::ConnectionType, &T::SetConnectionType, ConnectionTypeToStr,
                                       StrToConnectionType),
                                 Named("ConnectionMethod", &T::ConnectionMethod, &T::SetConnectionMethod,
                                       ConnectionMethodToStr, StrToConnectionMethod),
                                 {"ConnectionFamilyID",
                                  [](TCSVRowReader& R, TACComponent& C) {
                                    static_cast<T&>(C).ConnectionFamilyIDs().SetDelimitedText(R.NextText());
                                  },
                                  [](TCSVRowWriter& W, const TACComponent& C) {
                                    W.AddText(static_cast<const T&>(C).ConnectionFamilyIDs().DelimitedText());
                                  },
                                  {},
                                  [](TProductRowBinder& B, const TACComponent& C) {
                                    B.Text("ConnectionFamilyID",
                                           static_cast<const T&>(C).ConnectionFamilyIDs().DelimitedText());
                                  }},
                                 TColumn("T_wall,Standard")});
}

// The column table of every kind.
const TKindColumns& ColumnsOf(TComponentFileKind AKind)
{
  static const std::array<std::unique_ptr<const TKindColumns>, ComponentFileCount> Tables = [] {
    std::array<std::unique_ptr<const TKindColumns>, ComponentFileCount> Result;
    const auto Set = [&](TComponentFileKind K, TKindColumns Columns) {
      Result[K] = std::make_unique<const TKindColumns>(std::move(Columns));
    };
    Set(cfControl, ControlColumns());
    Set(cfVOQ, VOQColumns());
    Set(cfEjector, EjectorColumns());
    for (const TComponentFileKind K : {cfSteelConnection, cfStainlessSteelConnection, cfCopperConnection})
      Set(K, ConnectionColumns());
    Set(cfSolenoid, KindColumns<TSolenoidValve, T3OrificeExpansionValve>(
                      ValveHeadColumns() + KvColumns("DPDefault") +
                      TColumns{OrificeColumn(true), Cell("MinCapPct", &T3OrificeExpansionValve::MinCapacityPct,
                                                         &T3OrificeExpansionValve::SetMinCapacityPct)}));
    Set(cfCheck,
        KindColumns<TCheckValve>(ValveHeadColumns() + KvColumns("DPDefault") +
                                 TColumns{Cell("AllowPODisc", &TCheckValve::AllowPODisc, &TCheckValve::SetAllowPODisc),
                                          Cell("MinDPDisc", &TCheckValve::MinDPDisc, &TCheckValve::SetMinDPDisc)}));
    const TColumns StopColumns =
      ValveHeadColumns() + TColumns{Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                                    Cell("DPDefault", &TBasicValve::DPDefault, &TBasicValve::SetDPDefault)};
    Set(cfStop, KindColumns<TStopValve, TBasicValve>(StopColumns));
    Set(cfMiscComponents, KindColumns<TBasicValve>(StopColumns));
    Set(cfZJValve, KindColumns<TZJValve>(OffsetValveColumns<TZJValve>()));
    Set(cfHotgasBypass,
        KindColumns<THotGasBypassValve, TKnownDPControlValve>(OffsetValveColumns<TKnownDPControlValve>()));
    Set(cfConstantPressure,
        KindColumns<TConstantPressureValve>(
          ValveHeadColumns() + KvColumns("DpDefault") +
          TColumns{OrificeColumn(false), PressureControlColumn<TConstantPressureValve>("Control")}));
    Set(cfExpFloat, KindColumns<TFloatExpansionValve>(
                      ValveHeadColumns() +
                      TColumns{Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100), OrificeColumn(true),
                               Cell("MinCapPct", &T3OrificeExpansionValve::MinCapacityPct,
                                    &T3OrificeExpansionValve::SetMinCapacityPct),
                               Cell("MinRho", &TFloatExpansionValve::MinRho, &TFloatExpansionValve::SetMinRho)}));
    Set(cfFilterStrainer, KindColumns<TFilter>(FilterStrainerColumns()));
    // The database makes a burn-out filter by taking over a plain one, which stores its outlet.
    Set(cfFilterBurnout,
        KindColumns<TFilterBurnout>(
          FilterStrainerColumns() +
            TColumns{Cell("AcidCapacity", &TFilterBurnout::AcidCapacity, &TFilterBurnout::SetAcidCapacity),
                     Cell("NetVolume", &TFilterBurnout::NetVolume, &TFilterBurnout::SetNetVolume),
                     Cell("NoOfCore", &TFilterBurnout::NoOfCore, &TFilterBurnout::SetNoOfCore),
                     Cell("CoreType", &TFilterBurnout::CoreType, &TFilterBurnout::SetCoreType)},
          [](TACComponent& C) { StoreOutlet(static_cast<TLineComponent&>(C)); }));
    // The stored Kv_min and DP_min, not what the getters answer for the present state.
    Set(cfFilterDrier, KindColumns<TFilterDrier>(
                         FilterHeadColumns() +
                         TColumns{Cell("KvMin", &TBasicValve::Kv_minDB, &TBasicValve::SetKv_min),
                                  Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                                  Cell("k1", &TFilterDrier::k1, &TFilterDrier::Setk1),
                                  Cell("k2", &TFilterDrier::k2, &TFilterDrier::Setk2),
                                  Cell("DP0", &TBasicValve::DP_0, &TBasicValve::SetDP_0),
                                  Cell("DPMin", &TBasicValve::DP_minDB, &TBasicValve::SetDP_min),
                                  Cell("DP100", &TBasicValve::DP_100, &TBasicValve::SetDP_100),
                                  Curve("A", &TBasicValve::OpeningCurve, &TBasicValve::SetOpeningCurve),
                                  Cell("DpDefault", &TBasicValve::DPDefault, &TBasicValve::SetDPDefault),
                                  Cell("CoreWeight", &TFilterDrier::CoreWeight, &TFilterDrier::SetCoreWeight),
                                  Cell("DryingFactor", &TFilterDrier::DryingFactor, &TFilterDrier::SetDryingFactor),
                                  Cell("AcidCapacity", &TFilterDrier::AcidCapacity, &TFilterDrier::SetAcidCapacity),
                                  Cell("NetVolume", &TFilterDrier::NetVolume, &TFilterDrier::SetNetVolume),
                                  Cell("NoOfCore", &TFilterDrier::NoOfCore, &TFilterDrier::SetNoOfCore),
                                  Cell("CoreType", &TFilterDrier::CoreType, &TFilterDrier::SetCoreType)}));
    Set(cfSightGlass,
        KindColumns<TSightGlass, TBasicValve>(
          FilterHeadColumns() + TColumns{Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                                         Cell("DpDefault", &TBasicValve::DPDefault, &TBasicValve::SetDPDefault)}));
    Set(cfDistributor,
        KindColumns<TFixedDPComponent>(
          StandardColumns() + InletColumns("_1") +
          TColumns{OutletColumn(), Cell("DP", &TFixedDPComponent::PressureDrop, &TFixedDPComponent::SetPressureDrop)}));
    Set(cfYUZ, KindColumns<TYUZControlValve>(
                 ValveHeadColumns() +
                 TColumns{Cell("KvMin", &TBasicValve::Kv_minDB, &TBasicValve::SetKv_min),
                          Cell("Kv100", &TBasicValve::Kv_100, &TBasicValve::SetKv_100),
                          Cell("Hmin", &TYUZControlValve::H_min, &TYUZControlValve::SetH_min),
                          Cell("Equation", &TYUZControlValve::EqnType, &TYUZControlValve::SetEqnType),
                          Curve("A", &TYUZControlValve::YUZOpeningCurve, &TYUZControlValve::SetYUZOpeningCurve)}));
    Set(cfTXV,
        KindColumns<TTXV>(ValveHeadColumns() +
                          TColumns{Cell("SubTypeID", &TTXV::SubTypeID, &TTXV::SetSubTypeID),
                                   Cell("Refrigerant", &TTXV::StdRefrigerant, &TTXV::SetStdRefrigerant),
                                   Cell("OrificeSize", &TTXV::OrificeSize, &TTXV::SetOrificeSize),
                                   Cell("Range", &TTXV::Range, &TTXV::SetRange),
                                   Cell("OrificeType", &TTXV::OrificeType, &TTXV::SetOrificeType),
                                   Cell("BalancedPort", &TTXV::BalancedPort, &TTXV::SetBalancedPort),
                                   Cell("BiflowOption", &TTXV::BiflowOption, &TTXV::SetBiflowOption),
                                   Cell("OpeningSuperheat", &TTXV::OpeningSuperheat, &TTXV::SetOpeningSuperheat),
                                   Cell("NominalSubCooling", &TTXV::NominalSubCooling, &TTXV::SetNominalSubCooling),
                                   Cell("MinCapPct", &TTXV::MinCapacityPct, &TTXV::SetMinCapacityPct),
                                   Cell("Equation", &TTXV::EqnType, &TTXV::SetEqnType),
                                   Curve("A", &TTXV::Coeff, &TTXV::SetCoeff)}));
    Set(cfSafetyValve,
        KindColumns<TSafetyValve>(
          StandardColumns() +
          TColumns{Cell("NS_mm", &TSafetyValve::NS_mm, &TSafetyValve::SetNS_mm, 0, {"NS_mm_1"}),
                   Cell("NS_inch", &TSafetyValve::NS_inch, &TSafetyValve::SetNS_inch, 0, {"NS_inch_1"}),
                   Cell("ID", &TSafetyValve::D_valve, &TSafetyValve::SetD_valve, 0, {"ID_1"}),
                   Cell("MaxOpeningDP", &TSafetyValve::MaxOpeningDP, &TSafetyValve::SetMaxOpeningDP)} +
          PTLimitColumns<TSafetyValve>() +
          TColumns{Cell("DPSetMin", &TSafetyValve::DPSetMin, &TSafetyValve::SetDPSetMin),
                   Cell("DPSetMax", &TSafetyValve::DPSetMax, &TSafetyValve::SetDPSetMax),
                   Curve("A", &TSafetyValve::Cd_valveArr, &TSafetyValve::SetCd_valveArr),
                   Cell("AH", &TSafetyValve::A_valve, &TSafetyValve::SetA_valve),
                   Cell("CDH", &TSafetyValve::Cd_valve, &TSafetyValve::SetCd_valve),
                   Cell("PBackIndependent", &TSafetyValve::PBackIndependent, &TSafetyValve::SetPBackIndependent)}));
    Set(cfSVChangeOver,
        KindColumns<TSVChangeoverValve>(
          StandardColumns() + TColumns{MemberCell("NS_mm", &TSVChangeoverValve::NS_mm, 0, {"NS_mm_1"}),
                                       MemberCell("NS_inch", &TSVChangeoverValve::NS_inch, 0, {"NS_inch_1"}),
                                       MemberCell("ID", &TSVChangeoverValve::D_valve, 0, {"ID_1"}),
                                       MemberCell("MaxOpeningDP", &TSVChangeoverValve::MaxOpeningDP),
                                       MemberCell("MaxP", &TSVChangeoverValve::MaxWorkingPressureGauge, NoUpperLimit),
                                       MemberCell("MaxT", &TSVChangeoverValve::MaxOperatingTemp, NoUpperLimit),
                                       MemberCell("MinT", &TSVChangeoverValve::MinOperatingTemp, NoLowerTemp),
                                       MemberCell("Kv100", &TSVChangeoverValve::Kv_100)}));
    Set(cfSVLossElement,
        KindColumns<TSVSimpleLossElement>(
          StandardColumns() + TColumns{MemberCell("LossCoeff", &TSVSimpleLossElement::LossCoefficient),
                                       MemberCell("FrictionCoeff", &TSVSimpleLossElement::FrictionCoefficient)}));
    Set(cfSVSafetyAndChangeover,
        KindColumns<TSVSafetyAndChangeover>(
          StandardColumns() + TColumns{MemberCell("NS_mm_1", &TSVSafetyAndChangeover::NS_mm_1),
                                       MemberCell("NS_inch_1", &TSVSafetyAndChangeover::NS_inch_1),
                                       MemberCell("ID_1", &TSVSafetyAndChangeover::ID_1),
                                       MemberCell("NS_mm_2", &TSVSafetyAndChangeover::NS_mm_2),
                                       MemberCell("NS_inch_2", &TSVSafetyAndChangeover::NS_inch_2),
                                       MemberCell("ID_2", &TSVSafetyAndChangeover::ID_2),
                                       MemberCell("SafetyValve", &TSVSafetyAndChangeover::SafetyValve),
                                       MemberCell("ChangeoverValve", &TSVSafetyAndChangeover::ChangeoverValve)}));
    Set(cfWaterValve,
        KindColumns<TWaterValve>(
          StandardColumns() +
          TColumns{
            Cell("MaxT", &TWaterValve::MaxOperatingTemp, &TWaterValve::SetMaxOperatingTemp, NoUpperLimit),
            Cell("MinT", &TWaterValve::MinOperatingTemp, &TWaterValve::SetMinOperatingTemp, NoLowerTemp),
            Cell("MWP", &TWaterValve::MaxWorkingPressureGauge, &TWaterValve::SetMaxWorkingPressureGauge, NoUpperLimit,
                 {{}, TDbForm::Value}),
            Cell("MOPD", &TWaterValve::MaxOpeningDP, &TWaterValve::SetMaxOpeningDP, NoUpperLimit, {{}, TDbForm::Value}),
            Cell("MinSetPoint", &TWaterValve::MinSetPoint, &TWaterValve::SetMinSetPoint),
            Cell("MaxSetPoint", &TWaterValve::MaxSetPoint, &TWaterValve::SetMaxSetPoint),
            Cell("KvMin", &TWaterValve::Kv_min, &TWaterValve::SetKv_min),
            Cell("Kv100", &TWaterValve::Kv_100, &TWaterValve::SetKv_100),
            Cell("DPMin", &TWaterValve::OffsetMin, &TWaterValve::SetOffsetMin),
            Cell("DP100", &TWaterValve::OffsetMax, &TWaterValve::SetOffsetMax),
            Curve("A", &TWaterValve::OpeningCurve, &TWaterValve::SetOpeningCurve)}));
    Set(cfIHX, KindColumns<TInternalHX>(
                 StandardColumns() + TColumns{Cell("NS_mm_1", &TInternalHX::NS_mm_1, &TInternalHX::SetNS_mm_1),
                                              Cell("NS_inch_1", &TInternalHX::NS_inch_1, &TInternalHX::SetNS_inch_1),
                                              Cell("ID_1", &TInternalHX::ID_1, &TInternalHX::SetID_1),
                                              Cell("NS_mm_2", &TInternalHX::NS_mm_2, &TInternalHX::SetNS_mm_2),
                                              Cell("NS_inch_2", &TInternalHX::NS_inch_2, &TInternalHX::SetNS_inch_2),
                                              Cell("ID_2", &TInternalHX::ID_2, &TInternalHX::SetID_2),
                                              Cell("Kv_100_gas", &TInternalHX::Kv_100_gas, &TInternalHX::SetKv_100_gas),
                                              Cell("Kv_100_liq", &TInternalHX::Kv_100_liq, &TInternalHX::SetKv_100_liq),
                                              Cell("UA_value", &TInternalHX::UA_value, &TInternalHX::SetUA_value)}));
    const TKindColumns Pipe = KindColumns<TPipe>(PipingHeadColumns() +
                                                 TColumns{Cell("OD", &TPipe::OD, &TPipe::SetOD, 0, {"OD_1"}),
                                                          Cell("Roughness", &TPipe::Roughness, &TPipe::SetRoughness)} +
                                                 PTLimitColumns<TPipe>());
    // A bend is of 90 or of 45 degrees; any other number reads as 45. The database keeps the number.
    const TColumn Angle = {
      "Angle",
      [](TCSVRowReader& R, TACComponent& C) { static_cast<TBend&>(C).SetAngle(R.NextInt() == 90 ? ba90deg : ba45deg); },
      [](TCSVRowWriter& W, const TACComponent& C) {
        W.AddText(static_cast<const TBend&>(C).Angle() == ba90deg ? "90" : "45");
      },
      {},
      [](TProductRowBinder& B, const TACComponent& C) {
        B.Real("Angle", static_cast<const TBend&>(C).Angle() == ba90deg ? 90 : 45);
      }};
    const TKindColumns Bend = KindColumns<TBend>(PipingHeadColumns() +
                                                 TColumns{Cell("OD", &TBend::OD, &TBend::SetOD, 0, {"OD_1"}),
                                                          Cell("Rad", &TBend::Radius, &TBend::SetRadius), Angle} +
                                                 PTLimitColumns<TBend>());
    const TKindColumns Reducer =
      KindColumns<TReducer>(StandardColumns() + InletColumns("_1") +
                            TColumns{Cell("OD_1", &TReducer::OD_1, &TReducer::SetOD_1)} + OutletColumnsAlways() +
                            TColumns{Cell("OD_2", &TReducer::OD_2, &TReducer::SetOD_2),
                                     Cell("Length", &TReducer::Length, &TReducer::SetLength)} +
                            PTLimitColumns<TReducer>());
    for (const TComponentFileKind K : {cfSteelPipe, cfStainlessSteelPipe, cfCopperPipe})
      Set(K, Pipe);
    for (const TComponentFileKind K : {cfSteelBend, cfStainlessSteelBend, cfCopperBend})
      Set(K, Bend);
    for (const TComponentFileKind K : {cfSteelReducer, cfStainlessSteelReducer, cfCopperReducer})
      Set(K, Reducer);
    return Result;
  }();
  return *Tables[AKind];
}

std::string ColumnHeader(const TColumns& AColumns)
{
  std::string Result;
  for (const TColumn& Column : AColumns)
    Result += (Result.empty() ? "" : ",") + Column.Name;
  return Result;
}

std::unique_ptr<TACComponent> ReadColumns(const TKindColumns& AKind, TCSVRowReader& R)
{
  std::unique_ptr<TACComponent> Result = AKind.Create();
  ReadInto(AKind.Columns, R, *Result);
  if (const TTailClass* Class = AKind.TailClassOf(*Result)) {
    Result = Class->Take(static_cast<const TBasicValve&>(*Result));
    for (const TColumn& Column : AKind.Tail) {
      if (Class->HoldsColumn(Column))
        Column.Read(R, *Result);
      else
        SkipCells(Column, R);
    }
    if (Class->Complete)
      Class->Complete(*Result);
  }
  if (const auto& Repeated = AKind.Repeated) {
    // Cells beyond the fixed columns that make no whole run are left unread.
    const int Fixed = CellCount(AKind.Columns) + CellCount(AKind.Tail);
    const int Runs = R.Count() < Fixed + Repeated->Cells ? 0 : (R.Count() - Fixed) / Repeated->Cells;
    for (int I = 0; I < Runs; ++I)
      Repeated->Read(R, *Result);
  }
  if (AKind.Complete)
    AKind.Complete(*Result);
  return Result;
}

void WriteColumns(const TKindColumns& AKind, TComponentFileKind AFile, const TACComponent& AComp, TCSVRowWriter& W,
                  bool EnvelopeClosed)
{
  if (!AKind.Writes(AComp))
    throw CannotWrite(AComp, AFile);
  const TTailClass* Class = AKind.TailClassOf(AComp);
  if (Class && !Class->Writes(AComp))
    throw CannotWrite(AComp, AFile);
  WriteFrom(AKind.Columns, W, AComp);
  if (Class) {
    for (const TColumn& Column : AKind.Tail) {
      if (Class->HoldsColumn(Column))
        Column.Write(W, AComp);
      else
        W.AddEmpty(CellCount(Column));
    }
  }
  if (const auto& Repeated = AKind.Repeated)
    for (int I = 0; I < Repeated->Count(AComp, EnvelopeClosed); ++I)
      Repeated->Write(W, AComp, I);
}

void BindFrom(const TColumns& AColumns, TProductRowBinder& B, const TACComponent& C)
{
  for (const TColumn& Column : AColumns)
    if (Column.Bind)
      Column.Bind(B, C);
}

}  // namespace

std::string ComponentFileName(TComponentFileKind AKind) { return FileNames.at(static_cast<std::size_t>(AKind)); }

std::string ComponentFileHeader(TComponentFileKind AKind, int EjectorPoints)
{
  const TKindColumns& Kind = ColumnsOf(AKind);
  std::string Result = ColumnHeader(Kind.Columns + Kind.Tail);
  if (Kind.Repeated)
    for (int I = 1; I <= EjectorPoints; ++I)
      Result += "," + Kind.Repeated->Names(I);
  return Result;
}

std::unique_ptr<TACComponent> ReadComponentRow(TComponentFileKind AKind, TCSVRowReader& R)
{
  return ReadColumns(ColumnsOf(AKind), R);
}

namespace {

// The "Control" reader makes a direct-operated control valve of every row with one of its codes, but
// the database makes one only where a control-valve code comes with them (a transcritical
// high-pressure or gas-bypass valve alone stays a plain valve). Such a product goes to "VOQ", whose
// reader picks the class from the codes as the database does and carries every value of the plain
// valve.
int ControlOrVOQ(const TACComponent& C, TComponentFileKind AKind)
{
  if (AKind == cfControl && !dynamic_cast<const TDirectOperatedControlValve*>(&C) &&
      C.SupportsOneOfFunction(DirectOperatedCodes) && !C.SupportsFunction(300) && !C.SupportsOneOfFunction({401, 404}))
    return cfVOQ;
  return AKind;
}

// "ExpFloat", "Stop" and "MiscComponents" have no Kv columns but Kv100 (and DPDefault), and no module
// size; "ExpFloat" no bleed either. A valve of the database with any of these values other than a new
// valve's goes to "VOQ", which holds them all and makes the same class of its codes again.
template <class T>
bool KeepsItsFile(const T& AValve, bool WithDPDefault)
{
  const std::unique_ptr<T> New = T::Create();
  const auto Kept = [](double A, double B) { return A == B; };
  bool Result =
    Kept(AValve.Kv_minDB(), New->Kv_minDB()) && Kept(AValve.DP_0(), New->DP_0()) &&
    Kept(AValve.DP_minDB(), New->DP_minDB()) && Kept(AValve.DP_100(), New->DP_100()) &&
    Kept(AValve.ModuleSize(), New->ModuleSize()) &&
    std::equal(AValve.OpeningCurve().begin(), AValve.OpeningCurve().end(), New->OpeningCurve().begin(), Kept);
  if (!WithDPDefault)
    Result = Result && Kept(AValve.DPDefault(), New->DPDefault());
  if constexpr (std::is_same_v<T, TFloatExpansionValve>)
    Result = Result && Kept(AValve.A_bleed(), New->A_bleed()) && Kept(AValve.Kv_bleed(), New->Kv_bleed());
  return Result;
}

int KvFileOrVOQ(const TACComponent& C, TComponentFileKind AKind)
{
  bool Keeps = true;
  if (AKind == cfExpFloat) {
    if (const auto* Float = dynamic_cast<const TFloatExpansionValve*>(&C))
      Keeps = KeepsItsFile(*Float, false);
  } else if (AKind == cfStop) {
    if (const auto* Stop = dynamic_cast<const TStopValve*>(&C))
      Keeps = KeepsItsFile(*Stop, true);
  } else if (AKind == cfMiscComponents && typeid(C) == typeid(TBasicValve))
    Keeps = KeepsItsFile(static_cast<const TBasicValve&>(C), true);
  return Keeps ? AKind : cfVOQ;
}

}  // namespace

int ComponentFileOf(const TACComponent& C)
{
  if (dynamic_cast<const TInternalHX*>(&C))
    return cfIHX;
  if (dynamic_cast<const TWaterValve*>(&C))
    return cfWaterValve;
  // A core weight makes a drier of any filter row, also of one coded as a strainer or a station
  // module; only the drier file carries a drier's values and makes a drier again.
  if (dynamic_cast<const TFilterDrier*>(&C))
    return cfFilterDrier;
  if (C.MultiFunction())
    return cfVOQ;
  if (C.SupportsFunction(405))
    return KvFileOrVOQ(C, cfExpFloat);
  if (dynamic_cast<const TYUZControlValve*>(&C))
    return cfYUZ;
  if (dynamic_cast<const TTXV*>(&C))
    return cfTXV;
  struct TRule
  {
    std::initializer_list<int> Codes;
    TComponentFileKind Kind;
  };
  static const TRule Rules[] = {
    {{302}, cfZJValve},
    {{600}, cfHotgasBypass},
    {{1600}, cfConstantPressure},
    {{300, 401}, cfControl},
    {{403}, cfSolenoid},
    {{404, 1501, 1502, 1601, 1602, 1603}, cfControl},
    {{100}, cfSolenoid},
    {{200}, cfCheck},
    {{1000}, cfStop},
    {{1400}, cfFilterStrainer},
    {{1200}, cfFilterDrier},
    {{1300}, cfFilterBurnout},
    {{1100}, cfSightGlass},
    {{900, 4100}, cfDistributor},
    {{2000}, cfSteelConnection},
    {{2100}, cfSteelPipe},
    {{2201, 2202}, cfSteelBend},
    {{2203, 2204}, cfSteelReducer},
    {{2500}, cfStainlessSteelConnection},
    {{2600}, cfStainlessSteelPipe},
    {{2701, 2702}, cfStainlessSteelBend},
    {{2703, 2704}, cfStainlessSteelReducer},
    {{3000}, cfCopperConnection},
    {{3100}, cfCopperPipe},
    {{3201, 3202}, cfCopperBend},
    {{3203, 3204}, cfCopperReducer},
    {{5000}, cfSafetyValve},
    {{5101}, cfSVChangeOver},
    {{5100}, cfSVLossElement},
    {{5200}, cfSVSafetyAndChangeover},
    {{4300}, cfEjector},
    {{4200}, cfMiscComponents},
  };
  for (const TRule& Rule : Rules)
    for (const int Code : Rule.Codes)
      if (C.SupportsFunction(Code))
        return KvFileOrVOQ(C, static_cast<TComponentFileKind>(ControlOrVOQ(C, Rule.Kind)));
  return -1;
}

int WrittenMotivePoints(const TMultiEjector& AEjector, bool EnvelopeClosed)
{
  return std::max(0, AEjector.Envelope().MaxMotivePoints() - (EnvelopeClosed ? 2 : 0));
}

void WriteComponentRow(TComponentFileKind AKind, const TACComponent& AComp, TCSVRowWriter& W, bool EnvelopeClosed)
{
  WriteColumns(ColumnsOf(AKind), AKind, AComp, W, EnvelopeClosed);
}

void BindComponentRow(TComponentFileKind AKind, const TACComponent& AComp, TProductRowBinder& ARow, bool EnvelopeClosed)
{
  const TKindColumns& Kind = ColumnsOf(AKind);
  if (!Kind.Writes(AComp))
    throw CannotWrite(AComp, AKind);
  BindFrom(Kind.Columns, ARow, AComp);
  if (const TTailClass* Class = Kind.DbTailClassOf(AComp)) {
    for (const TColumn& Column : Kind.Tail)
      if (Class->HoldsColumn(Column) && Column.Bind)
        Column.Bind(ARow, AComp);
  }
  if (const auto& Repeated = Kind.Repeated)
    for (int I = 0; I < Repeated->Count(AComp, EnvelopeClosed); ++I)
      Repeated->Bind(ARow, AComp, I);
}

}  // namespace trellisor
