#include "productdb/ComponentFiles.h"

#include "foundation/ACComponent.h"
#include "foundation/CommonTypes.h"
#include "foundation/PipeConnector.h"
#include "linecomponents/BasicValve.h"
#include "linecomponents/Fitting.h"
#include "linecomponents/MultiEjector.h"
#include "linecomponents/StopValve.h"
#include "valves/CheckValve.h"
#include "valves/ConstantPressureValve.h"
#include "valves/ControlValve.h"
#include "valves/ExpansionValve.h"
#include "valves/Filter.h"
#include "valves/FixedDPComponent.h"
#include "valves/InternalHX.h"
#include "valves/KnownDPControlValve.h"
#include "valves/Pipe.h"
#include "valves/SVLossElement.h"
#include "valves/SafetyValve.h"
#include "valves/SightGlass.h"
#include "valves/TXV.h"
#include "valves/WaterValve.h"
#include "valves/ZJValve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <type_traits>
#include <typeinfo>

namespace {

// Limits the catalogue writes as "no limit".
constexpr double NoUpperLimit = 1000;
constexpr double NoLowerTemp = -273.15;
// Motive points are taken only below this, so the padding cells (1000) of shorter rows are skipped.
constexpr double MotivePointCeiling = 999;
constexpr double PaPerBar = 1e5;
constexpr double KelvinAtZeroCelsius = 273.15;
constexpr int EjectorFixedColumns = 30;

const std::array<const char*, ComponentFileCount> FileNames = {
    "Solenoid", "Check", "Control", "Stop", "VOQ", "YUZ", "ZJValve", "HotgasBypass", "ConstantPressure",
    "ExpFloat", "TXV", "FilterStrainer", "FilterDrier", "FilterBurnout", "SightGlass", "Distributor",
    "SteelConnection", "SteelPipe", "SteelBend", "SteelReducer",
    "StainlessSteelConnection", "StainlessSteelPipe", "StainlessSteelBend", "StainlessSteelReducer",
    "CopperConnection", "CopperPipe", "CopperBend", "CopperReducer",
    "SafetyValve", "SVChangeOver", "SVLossElement", "SVSafetyAndChangeover", "WaterValve", "IHX", "Ejector",
    "MiscComponents"};

// Header pieces shared by several files; the stored headers must keep these spellings.
const std::string HeadStd = "ProductId,ProductFamily,FunctionCode,ConnectionCode,InfoCode";
const std::string HeadInOut = ",NS_mm_1,NS_inch_1,ID_1,NS_mm_2,NS_inch_2,ID_2";
const std::string HeadLimits = ",MaxOpeningDP,MaxP,MaxT,MinT,LPR_fac,DPR_fac";
const std::string HeadKvNoDefault = ",KvMin,Kv100,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5";
const std::string HeadOrifice = ",AF,AH,AE,CDF,CDH,CDE";
const std::string HeadSolenoidToDPDefault = HeadStd + HeadInOut + HeadLimits + HeadKvNoDefault + ",DPDefault";
const std::string HeadControl = HeadSolenoidToDPDefault + HeadOrifice + ",Hmin,MaxTurn,InitialTurn";
const std::string HeadStop = HeadStd + HeadInOut + HeadLimits + ",Kv100,DPDefault";
const std::string HeadZJ = HeadStd + HeadInOut + HeadLimits + HeadKvNoDefault +
                           ",DpDefault,DefaultOffset,MinSet,MaxSet,PressureControl";
const std::string HeadFilterStrainer = HeadStd + ",NS_mm,NS_inch,ID,MaxP,MaxT,MinT,Kv100,Mesh,DpDefault";
const std::string HeadEjector = HeadStd + HeadInOut +
                                ",MaxOpeningDP,MaxP,MaxT,MinT,Module1,Module2,Module3,Module4,Module5,Module6,"
                                "CodeNumber,env_suc_Pmin,env_suc_Pmax,env_suc_xmin,env_suc_DT_sh,DP_lift_min,"
                                "DP_lift_max,env_mot_Psat_min,env_mot_Psat_max";

std::string Header(TComponentFileKind AKind)
{
  switch (AKind) {
    case cfSolenoid: return HeadSolenoidToDPDefault + HeadOrifice + ",MinCapPct";
    case cfCheck: return HeadSolenoidToDPDefault + ",AllowPODisc,MinDPDisc";
    case cfControl: return HeadControl;
    case cfStop:
    case cfMiscComponents: return HeadStop;
    case cfVOQ: return HeadControl + ",MinCapPct,ModuleSize,Mesh,PressureControl,A_bleed,Kv_bleed,MinRho";
    case cfYUZ:
      return HeadStd + HeadInOut + HeadLimits +
             ",KvMin,Kv100,Hmin,Equation,A0,A1,A2,A3,A4,A5,A6,A7,A8,A9,A10,A11,A12,A13,A14,A15,A16,A17,A18,A19,A20";
    case cfZJValve:
    case cfHotgasBypass: return HeadZJ;
    case cfConstantPressure:
      return HeadStd + HeadInOut + HeadLimits + HeadKvNoDefault + ",DpDefault" + HeadOrifice + ",Control";
    case cfExpFloat: return HeadStd + HeadInOut + HeadLimits + ",Kv100" + HeadOrifice + ",MinCapPct,MinRho";
    case cfTXV:
      return HeadStd + HeadInOut + HeadLimits +
             ",SubTypeID,Refrigerant,OrificeSize,Range,OrificeType,BalancedPort,BiflowOption,OpeningSuperheat,"
             "NominalSubCooling,MinCapPct,Equation,A0,A1,A2,A3,A4,A5,A6,A7,A8,A9,A10";
    case cfFilterStrainer: return HeadFilterStrainer;
    case cfFilterDrier:
      return HeadStd + ",NS_mm,NS_inch,ID,MaxP,MaxT,MinT,KvMin,Kv100,k1,k2,DP0,DPMin,DP100,A0,A1,A2,A3,A4,A5,"
                       "DpDefault,CoreWeight,DryingFactor,AcidCapacity,NetVolume,NoOfCore,CoreType";
    case cfFilterBurnout: return HeadFilterStrainer + ",AcidCapacity,NetVolume,NoOfCore,CoreType";
    case cfSightGlass: return HeadStd + ",NS_mm,NS_inch,ID,MaxP,MaxT,MinT,Kv100,DpDefault";
    case cfDistributor: return HeadStd + HeadInOut + ",DP";
    case cfSteelConnection:
    case cfStainlessSteelConnection:
    case cfCopperConnection:
      return HeadStd + ",NS_mm,NS_inch,ID,OD,ConnectionType,ConnectionMethod,ConnectionFamilyID,T_wall,Standard";
    case cfSteelPipe:
    case cfStainlessSteelPipe:
    case cfCopperPipe: return HeadStd + ",NS_mm,NS_inch,ID,OD,Roughness,MaxP,MaxT,MinT";
    case cfSteelBend:
    case cfStainlessSteelBend:
    case cfCopperBend: return HeadStd + ",NS_mm,NS_inch,ID,OD,Rad,Angle,MaxP,MaxT,MinT";
    case cfSteelReducer:
    case cfStainlessSteelReducer:
    case cfCopperReducer:
      return HeadStd + ",NS_mm_1,NS_inch_1,ID_1,OD_1,NS_mm_2,NS_inch_2,ID_2,OD_2,Length,MaxP,MaxT,MinT";
    case cfSafetyValve:
      return HeadStd + ",NS_mm,NS_inch,ID,MaxOpeningDP,MaxP,MaxT,MinT,DPSetMin,DPSetMax,A0,A1,A2,A3,A4,A5,AH,CDH,"
                       "PBackIndependent";
    case cfSVChangeOver: return HeadStd + ",NS_mm,NS_inch,ID,MaxOpeningDP,MaxP,MaxT,MinT,Kv100";
    case cfSVLossElement: return HeadStd + ",LossCoeff,FrictionCoeff";
    case cfSVSafetyAndChangeover: return HeadStd + HeadInOut + ",SafetyValve,ChangeoverValve";
    case cfWaterValve:
      return HeadStd + ",MaxT,MinT,MWP,MOPD,MinSetPoint,MaxSetPoint,KvMin,Kv100,DPMin,DP100,A0,A1,A2,A3,A4,A5";
    case cfIHX: return HeadStd + HeadInOut + ",Kv_100_gas,Kv_100_liq,UA_value";
    case cfEjector: return HeadEjector;
  }
  return {};
}

bool IsConnectionKind(TComponentFileKind K)
{
  return K == cfSteelConnection || K == cfStainlessSteelConnection || K == cfCopperConnection;
}
bool IsPipeKind(TComponentFileKind K) { return K == cfSteelPipe || K == cfStainlessSteelPipe || K == cfCopperPipe; }
bool IsBendKind(TComponentFileKind K) { return K == cfSteelBend || K == cfStainlessSteelBend || K == cfCopperBend; }

// The codes whose "Control" and "VOQ" rows become direct-operated control valves.
const std::initializer_list<int> DirectOperatedCodes = {301, 401, 304, 404, 1501, 1502, 1601, 1602, 1603};
const std::initializer_list<int> VOQDirectOperatedCodes = {301, 401, 304, 404, 1501, 1502};

// ---- reading ------------------------------------------------------------------------------------

void ReadStandard(TCSVRowReader& R, TACComponent& C)
{
  C.SetProductID(R.NextText());
  C.SetProductFamily(R.NextText());
  C.SetFunctionCode(R.NextText());
  C.SetConnectionCode(R.NextText());
  C.InfoCode().SetInfoCodeStr(R.NextText());
}

void ReadInlet(TCSVRowReader& R, TLineComponent& C)
{
  C.SetNS_mm_1(R.NextFloat(0));
  C.SetNS_inch_1(R.NextFloat(0));
  C.SetID_1(R.NextFloat(0));
}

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

template <class T>
void ReadMaxPTMinT(TCSVRowReader& R, T& C)
{
  C.SetMaxWorkingPressureGauge(R.NextFloat(NoUpperLimit));
  C.SetMaxOperatingTemp(R.NextFloat(NoUpperLimit));
  C.SetMinOperatingTemp(R.NextFloat(NoLowerTemp));
}

void ReadLimits(TCSVRowReader& R, TBasicValve& C)
{
  C.SetMaxOpeningDP(R.NextFloat(0));
  ReadMaxPTMinT(R, C);
  C.SetLiqPresRecoveryFac(R.NextFloat(0));
  C.SetDiffPresRatioFac(R.NextFloat(0));
}

TOpeningCurve ReadCurve(TCSVRowReader& R)
{
  TOpeningCurve Curve{};
  for (double& A : Curve)
    A = R.NextFloat(0);
  return Curve;
}

void ReadKv(TCSVRowReader& R, TBasicValve& C)
{
  C.SetKv_min(R.NextFloat(0));
  C.SetKv_100(R.NextFloat(0));
  C.SetDP_0(R.NextFloat(0));
  C.SetDP_min(R.NextFloat(0));
  C.SetDP_100(R.NextFloat(0));
  C.SetOpeningCurve(ReadCurve(R));
  C.SetDPDefault(R.NextFloat(0));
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

// The spindle cells of the direct-operated control valves.
struct TSpindle
{
  double Hmin = 0;
  double MaxTurn = 0;
  double InitialTurn = 0;

  void Read(TCSVRowReader& R)
  {
    Hmin = R.NextFloat(0);
    MaxTurn = R.NextFloat(0);
    InitialTurn = R.NextFloat(0);
  }
};

// The shared head of the valve rows: standard, inlet, outlet and limits groups.
void ReadValveHead(TCSVRowReader& R, TBasicValve& C)
{
  ReadStandard(R, C);
  ReadInlet(R, C);
  ReadOutlet(R, C);
  ReadLimits(R, C);
}

template <class T>
std::unique_ptr<T> Taking(const TBasicValve& ATemporary)
{
  auto Result = T::Create();
  Result->Assign(ATemporary);
  return Result;
}

std::unique_ptr<TDirectOperatedControlValve> DirectOperated(const TBasicValve& ATemporary, const TOrifice& AOrifice,
                                                            const TSpindle& ASpindle)
{
  auto Valve = Taking<TDirectOperatedControlValve>(ATemporary);
  Valve->SetH_min(ASpindle.Hmin);
  Valve->SetMaxSpindleTurns(ASpindle.MaxTurn);
  Valve->SetInitialSpindleTurns(ASpindle.InitialTurn);
  AOrifice.SetOn(*Valve);
  Valve->SetCanBeExpansionValve(Valve->SupportsExpansion());
  return Valve;
}

std::unique_ptr<TACComponent> ReadControl(TCSVRowReader& R)
{
  TBasicValve Temporary;
  ReadValveHead(R, Temporary);
  ReadKv(R, Temporary);
  TOrifice Orifice;
  Orifice.Read(R);
  TSpindle Spindle;
  Spindle.Read(R);
  if (Temporary.SupportsOneOfFunction(DirectOperatedCodes))
    return DirectOperated(Temporary, Orifice, Spindle);
  return Taking<TBasicValve>(Temporary);
}

std::unique_ptr<TACComponent> ReadVOQ(TCSVRowReader& R)
{
  TBasicValve Temporary;
  ReadValveHead(R, Temporary);
  ReadKv(R, Temporary);
  TOrifice Orifice;
  Orifice.Read(R);
  TSpindle Spindle;
  Spindle.Read(R);
  const double MinCapPct = R.NextFloat(0);
  Temporary.SetModuleSize(R.NextFloat(0));
  const double Mesh = R.NextFloat(0);
  const TConstantPressureControl Control = StrToConstantPressureControl(R.NextText());
  const double A_bleed = R.NextFloat(0);
  const double Kv_bleed = R.NextFloat(0);
  const double MinRho = R.NextFloat(0);

  if (Temporary.SupportsFunction(300) || Temporary.SupportsOneOfFunction({401, 404})) {
    if (Temporary.SupportsOneOfFunction(VOQDirectOperatedCodes))
      return DirectOperated(Temporary, Orifice, Spindle);
    return Taking<TBasicValve>(Temporary);
  }
  if (Temporary.SupportsFunction(405)) {
    auto Valve = Taking<TFloatExpansionValve>(Temporary);
    Orifice.SetOn(*Valve);
    Valve->SetCanBeExpansionValve(true);
    Valve->SetMinCapacityPct(MinCapPct);
    Valve->SetA_bleed(A_bleed);
    Valve->SetKv_bleed(Kv_bleed);
    Valve->SetMinRho(MinRho);
    return Valve;
  }
  if (Temporary.SupportsFunction(1600)) {
    auto Valve = Taking<TConstantPressureValve>(Temporary);
    Orifice.SetOn(*Valve);
    Valve->SetPressureControl(Control);
    Valve->SetCanBeExpansionValve(true);
    return Valve;
  }
  if (Temporary.SupportsFunction(1400)) {
    auto Valve = Taking<TFilter>(Temporary);
    Valve->SetMesh(Mesh);
    return Valve;
  }
  if (Temporary.SupportsFunction(100)) {
    auto Valve = Taking<TSolenoidValve>(Temporary);
    Orifice.SetOn(*Valve);
    Valve->SetCanBeExpansionValve(Valve->SupportsExpansion());
    Valve->SetMinCapacityPct(MinCapPct);
    return Valve;
  }
  if (Temporary.SupportsFunction(200)) {
    auto Valve = Taking<TCheckValve>(Temporary);
    Valve->SetAllowPODisc(true);
    return Valve;
  }
  if (Temporary.SupportsFunction(1000))
    return Taking<TStopValve>(Temporary);
  return Taking<TBasicValve>(Temporary);
}

// Solenoid valves and float expansion valves: the orifice group tells whether the valve may expand.
void ReadOrificeGroup(TCSVRowReader& R, T3OrificeExpansionValve& C)
{
  TOrifice Orifice;
  Orifice.Read(R);
  Orifice.SetOn(C);
  C.SetCanBeExpansionValve(C.SupportsExpansion());
}

template <class T>
void ReadOffsetValve(TCSVRowReader& R, T& C)
{
  ReadValveHead(R, C);
  C.SetKv_min(R.NextFloat(0));
  C.SetKv_100(R.NextFloat(0));
  C.SetDP_0(R.NextFloat(0));
  // The database keeps a regulator's offsets in its DPMin and DP100 columns and gives them to DP_min and
  // DP_100 as well, which set the relative minimum offset; the offset setters come last for that.
  const double OffsetMin = R.NextFloat(0);
  const double OffsetMax = R.NextFloat(0);
  C.SetDP_min(OffsetMin);
  C.SetDP_100(OffsetMax);
  C.SetOffsetMin(OffsetMin);
  C.SetOffsetMax(OffsetMax);
  C.SetOpeningCurve(ReadCurve(R));
  C.SetDPDefault(R.NextFloat(0));
  C.SetDefaultOffset(R.NextFloat(0));
  C.SetMinSetpoint(R.NextFloat(0));
  C.SetMaxSetpoint(R.NextFloat(0));
  C.SetPressureControl(StrToConstantPressureControl(R.NextText()));
}

void ReadFilterHead(TCSVRowReader& R, TBasicValve& C)
{
  ReadStandard(R, C);
  ReadInlet(R, C);
  ReadMaxPTMinT(R, C);
}

void ReadEjector(TCSVRowReader& R, TMultiEjector& C)
{
  ReadStandard(R, C);
  ReadInlet(R, C);
  ReadOutlet(R, C);
  C.SetMaxOpeningDP(R.NextFloat(0));
  ReadMaxPTMinT(R, C);
  for (int Slot = 1; Slot <= 6; ++Slot)
    C.SetModule(Slot, R.NextText());
  const std::string CodeNumber = R.NextText();
  C.SelectedCodeNumbers().AddCodenumber(CodeNumber);
  TMultiEjectorEnvelope& Env = C.Envelope();
  Env.SetP_suction_min(R.NextFloat(0) * PaPerBar);
  Env.SetP_suction_max(R.NextFloat(NoUpperLimit) * PaPerBar);
  Env.SetX_suction_min(R.NextFloat(0));
  Env.SetDTsh_suction_max(R.NextFloat(NoUpperLimit));
  Env.SetDP_lift_min(R.NextFloat(0) * PaPerBar);
  Env.SetDP_lift_max(R.NextFloat(NoUpperLimit) * PaPerBar);
  Env.SetPsat_motive_min(R.NextFloat(0) * PaPerBar);
  Env.SetPsat_motive_max(R.NextFloat(NoUpperLimit) * PaPerBar);
  const int Pairs = R.Count() < EjectorFixedColumns + 2 ? 0 : (R.Count() - EjectorFixedColumns) / 2;
  for (int I = 0; I < Pairs; ++I) {
    const double P = R.NextFloat(NoUpperLimit);
    const double T = R.NextFloat(NoUpperLimit);
    if (P < MotivePointCeiling && T < MotivePointCeiling)
      Env.AddPtToMotiveEnvelope(P * PaPerBar, T + KelvinAtZeroCelsius);
  }
}

template <class T>
std::unique_ptr<T> Make()
{
  return T::Create();
}

// ---- writing ------------------------------------------------------------------------------------

template <class T>
const T& As(const TACComponent& AComp, TComponentFileKind AKind)
{
  if (const auto* Result = dynamic_cast<const T*>(&AComp))
    return *Result;
  throw EComponentFileError("Product \"" + AComp.ProductID() + "\" is of a class that cannot be written to the component file \"" + FileNames[AKind] + "\"");
}

// Equal within 1e-12, absolute or relative to the smaller magnitude: an outlet that is the inlet.
bool SameSize(double A, double B)
{
  return std::fabs(A - B) <= std::max(1e-12, 1e-12 * std::min(std::fabs(A), std::fabs(B)));
}

void WriteStandard(TCSVRowWriter& W, const TACComponent& C)
{
  W.AddText(C.ProductID());
  W.AddText(C.ProductFamily());
  W.AddText(C.FunctionCode());
  W.AddText(C.ConnectionCode());
  W.AddText(C.InfoCode().InfoCodeStr());
}

void WriteInlet(TCSVRowWriter& W, const TLineComponent& C)
{
  W.AddFloat(C.NS_mm_1(), 0);
  W.AddFloat(C.NS_inch_1(), 0);
  W.AddFloat(C.ID_1(), 0);
}

void WriteOutletAlways(TCSVRowWriter& W, const TLineComponent& C)
{
  W.AddFloat(C.NS_mm_2(), 0);
  W.AddFloat(C.NS_inch_2(), 0);
  W.AddFloat(C.ID_2(), 0);
}

// An outlet that is the inlet is left empty, which reads back as the inlet.
void WriteOutlet(TCSVRowWriter& W, const TLineComponent& C)
{
  if (SameSize(C.NS_mm_2(), C.NS_mm_1()))
    W.AddEmpty(3);
  else
    WriteOutletAlways(W, C);
}

template <class T>
void WriteMaxPTMinT(TCSVRowWriter& W, const T& C)
{
  W.AddFloat(C.MaxWorkingPressureGauge(), NoUpperLimit);
  W.AddFloat(C.MaxOperatingTemp(), NoUpperLimit);
  W.AddFloat(C.MinOperatingTemp(), NoLowerTemp);
}

void WriteLimits(TCSVRowWriter& W, const TBasicValve& C)
{
  W.AddFloat(C.MaxOpeningDP(), 0);
  WriteMaxPTMinT(W, C);
  W.AddFloat(C.LiqPresRecoveryFac(), 0);
  W.AddFloat(C.DiffPresRatioFac(), 0);
}

void WriteCurve(TCSVRowWriter& W, const TOpeningCurve& Curve)
{
  for (const double A : Curve)
    W.AddFloat(A, 0);
}

// The stored Kv_min and DP_min: the getters of some kinds answer for the present flow state or the
// opening (a check valve with liquid, a control valve at its minimum lift), which must not reach the
// file.
void WriteKv(TCSVRowWriter& W, const TBasicValve& C)
{
  W.AddFloat(C.Kv_minDB(), 0);
  W.AddFloat(C.Kv_100(), 0);
  W.AddFloat(C.DP_0(), 0);
  W.AddFloat(C.DP_minDB(), 0);
  W.AddFloat(C.DP_100(), 0);
  WriteCurve(W, C.OpeningCurve());
  W.AddFloat(C.DPDefault(), 0);
}

void WriteValveHead(TCSVRowWriter& W, const TBasicValve& C)
{
  WriteStandard(W, C);
  WriteInlet(W, C);
  WriteOutlet(W, C);
  WriteLimits(W, C);
}

void WriteOrifice(TCSVRowWriter& W, const T3OrificeExpansionValve& C)
{
  for (const double V : C.AExp())
    W.AddFloat(V, 0);
  for (const double V : C.CdExp())
    W.AddFloat(V, 0);
}

void WriteOrificeAndSpindle(TCSVRowWriter& W, const TACComponent& AComp, TComponentFileKind AKind)
{
  const auto& C = As<TDirectOperatedControlValve>(AComp, AKind);
  WriteOrifice(W, C);
  W.AddFloat(C.H_min(), 0);
  W.AddFloat(C.MaxSpindleTurns(), 0);
  W.AddFloat(C.InitialSpindleTurns(), 0);
}

void WriteVOQ(TCSVRowWriter& W, const TACComponent& AComp)
{
  const auto& C = As<TBasicValve>(AComp, cfVOQ);
  WriteValveHead(W, C);
  WriteKv(W, C);
  // Sixteen cells after the Kv group, of which each class fills its own.
  TCSVRowWriter& Tail = W;
  const auto Orifice = [&] { WriteOrifice(Tail, As<T3OrificeExpansionValve>(AComp, cfVOQ)); };
  const auto Empty = [&](int ACount) { Tail.AddEmpty(ACount); };
  const auto ModuleSize = [&] { Tail.AddFloat(C.ModuleSize(), 0); };
  if (C.SupportsFunction(300) || C.SupportsOneOfFunction({401, 404})) {
    if (C.SupportsOneOfFunction(VOQDirectOperatedCodes))
      WriteOrificeAndSpindle(Tail, AComp, cfVOQ);
    else
      Empty(9);
    Empty(1);
    ModuleSize();
    Empty(5);
  }
  else if (C.SupportsFunction(405)) {
    const auto& F = As<TFloatExpansionValve>(AComp, cfVOQ);
    Orifice();
    Empty(3);
    Tail.AddFloat(F.MinCapacityPct(), 0);
    ModuleSize();
    Empty(2);
    Tail.AddFloat(F.A_bleed(), 0);
    Tail.AddFloat(F.Kv_bleed(), 0);
    Tail.AddFloat(F.MinRho(), 0);
  }
  else if (C.SupportsFunction(1600)) {
    const auto& P = As<TConstantPressureValve>(AComp, cfVOQ);
    Orifice();
    Empty(4);
    ModuleSize();
    Empty(1);
    Tail.AddText(ConstantPressureControlToStr(P.PressureControl()));
    Empty(3);
  }
  else if (C.SupportsFunction(1400)) {
    Empty(10);
    ModuleSize();
    Tail.AddFloat(As<TFilter>(AComp, cfVOQ).Mesh(), 0);
    Empty(4);
  }
  else if (C.SupportsFunction(100)) {
    Orifice();
    Empty(3);
    Tail.AddFloat(C.MinCapacityPct(), 0);
    ModuleSize();
    Empty(5);
  }
  else {
    Empty(10);
    ModuleSize();
    Empty(5);
  }
}

template <class T>
void WriteOffsetValve(TCSVRowWriter& W, const T& C)
{
  WriteValveHead(W, C);
  W.AddFloat(C.Kv_minDB(), 0);
  W.AddFloat(C.Kv_100(), 0);
  W.AddFloat(C.DP_0(), 0);
  W.AddFloat(C.OffsetMin(), 0);
  W.AddFloat(C.OffsetMax(), 0);
  WriteCurve(W, C.OpeningCurve());
  W.AddFloat(C.DPDefault(), 0);
  W.AddFloat(C.DefaultOffset(), 0);
  W.AddFloat(C.MinSetpoint(), 0);
  W.AddFloat(C.MaxSetpoint(), 0);
  W.AddText(ConstantPressureControlToStr(C.PressureControl()));
}

void WriteFilterHead(TCSVRowWriter& W, const TBasicValve& C)
{
  WriteStandard(W, C);
  WriteInlet(W, C);
  WriteMaxPTMinT(W, C);
}

void WriteEjector(TCSVRowWriter& W, const TMultiEjector& C, bool EnvelopeClosed)
{
  WriteStandard(W, C);
  WriteInlet(W, C);
  WriteOutletAlways(W, C);
  W.AddFloat(C.MaxOpeningDP(), 0);
  WriteMaxPTMinT(W, C);
  for (int Slot = 1; Slot <= 6; ++Slot)
    W.AddText(C.GetModule(Slot));
  W.AddText(C.SelectedCodeNumbers().Count() > 0 ? C.SelectedCodeNumbers().Items(0).CodeNumber() : std::string());
  const TMultiEjectorEnvelope& Env = C.Envelope();
  W.AddFloat(Env.P_suction_min() / PaPerBar, 0);
  W.AddFloat(Env.P_suction_max() / PaPerBar, NoUpperLimit);
  W.AddFloat(Env.X_suction_min(), 0);
  W.AddFloat(Env.DTsh_suction_max(), NoUpperLimit);
  W.AddFloat(Env.DP_lift_min() / PaPerBar, 0);
  W.AddFloat(Env.DP_lift_max() / PaPerBar, NoUpperLimit);
  W.AddFloat(Env.Psat_motive_min() / PaPerBar, 0);
  W.AddFloat(Env.Psat_motive_max() / PaPerBar, NoUpperLimit);
  const int Points = WrittenMotivePoints(C, EnvelopeClosed);
  for (int I = 0; I < Points; ++I) {
    double P = 0;
    double T = 0;
    Env.GetMotivePt(I, P, T);
    W.AddFloat(P / PaPerBar, NoUpperLimit);
    W.AddFloat(T - KelvinAtZeroCelsius, NoUpperLimit);
  }
}

}  // namespace

std::string ComponentFileName(TComponentFileKind AKind) { return FileNames.at(static_cast<std::size_t>(AKind)); }

std::string ComponentFileHeader(TComponentFileKind AKind, int EjectorPoints)
{
  std::string Result = Header(AKind);
  if (AKind == cfEjector)
    for (int I = 1; I <= EjectorPoints; ++I)
      Result += ",env_m_P" + std::to_string(I) + ",env_m_T" + std::to_string(I);
  return Result;
}

std::unique_ptr<TACComponent> ReadComponentRow(TComponentFileKind AKind, TCSVRowReader& R)
{
  switch (AKind) {
    case cfSolenoid: {
      auto C = Make<TSolenoidValve>();
      ReadValveHead(R, *C);
      ReadKv(R, *C);
      ReadOrificeGroup(R, *C);
      C->SetMinCapacityPct(R.NextFloat(0));
      return C;
    }
    case cfCheck: {
      auto C = Make<TCheckValve>();
      ReadValveHead(R, *C);
      ReadKv(R, *C);
      C->SetAllowPODisc(R.NextBool());
      C->SetMinDPDisc(R.NextFloat(0));
      return C;
    }
    case cfControl: return ReadControl(R);
    case cfStop:
    case cfMiscComponents: {
      std::unique_ptr<TBasicValve> C;
      if (AKind == cfStop)
        C = Make<TStopValve>();
      else
        C = Make<TBasicValve>();
      ReadValveHead(R, *C);
      C->SetKv_100(R.NextFloat(0));
      C->SetDPDefault(R.NextFloat(0));
      return C;
    }
    case cfVOQ: return ReadVOQ(R);
    case cfYUZ: {
      auto C = Make<TYUZControlValve>();
      ReadValveHead(R, *C);
      C->SetKv_min(R.NextFloat(0));
      C->SetKv_100(R.NextFloat(0));
      C->SetH_min(R.NextFloat(0));
      C->SetEqnType(R.NextInt());
      TYUZOpeningCurve Curve{};
      for (double& A : Curve)
        A = R.NextFloat(0);
      C->SetYUZOpeningCurve(Curve);
      return C;
    }
    case cfZJValve: {
      auto C = Make<TZJValve>();
      ReadOffsetValve(R, *C);
      return C;
    }
    case cfHotgasBypass: {
      auto C = Make<THotGasBypassValve>();
      ReadOffsetValve(R, *C);
      return C;
    }
    case cfConstantPressure: {
      auto C = Make<TConstantPressureValve>();
      ReadValveHead(R, *C);
      ReadKv(R, *C);
      TOrifice Orifice;
      Orifice.Read(R);
      Orifice.SetOn(*C);
      C->SetPressureControl(StrToConstantPressureControl(R.NextText()));
      return C;
    }
    case cfExpFloat: {
      auto C = Make<TFloatExpansionValve>();
      ReadValveHead(R, *C);
      C->SetKv_100(R.NextFloat(0));
      ReadOrificeGroup(R, *C);
      C->SetMinCapacityPct(R.NextFloat(0));
      C->SetMinRho(R.NextFloat(0));
      return C;
    }
    case cfTXV: {
      auto C = Make<TTXV>();
      ReadValveHead(R, *C);
      C->SetSubTypeID(R.NextText());
      C->SetStdRefrigerant(R.NextText());
      C->SetOrificeSize(R.NextText());
      C->SetRange(R.NextText());
      C->SetOrificeType(R.NextText());
      C->SetBalancedPort(R.NextText());
      C->SetBiflowOption(R.NextText());
      C->SetOpeningSuperheat(R.NextFloat(0));
      C->SetNominalSubCooling(R.NextFloat(0));
      C->SetMinCapacityPct(R.NextFloat(0));
      C->SetEqnType(R.NextInt());
      TTXVCoeffArray Coeff{};
      for (double& A : Coeff)
        A = R.NextFloat(0);
      C->SetCoeff(Coeff);
      return C;
    }
    case cfFilterStrainer:
    case cfFilterBurnout: {
      std::unique_ptr<TFilter> C;
      if (AKind == cfFilterStrainer)
        C = Make<TFilter>();
      else
        C = Make<TFilterBurnout>();
      ReadFilterHead(R, *C);
      C->SetKv_100(R.NextFloat(0));
      C->SetMesh(R.NextFloat(0));
      C->SetDPDefault(R.NextFloat(0));
      if (auto* B = dynamic_cast<TFilterBurnout*>(C.get())) {
        B->SetAcidCapacity(R.NextFloat(0));
        B->SetNetVolume(R.NextFloat(0));
        B->SetNoOfCore(R.NextInt());
        B->SetCoreType(R.NextText());
        // The database makes a burn-out filter by taking over a plain one, which stores its outlet.
        StoreOutlet(*B);
      }
      return C;
    }
    case cfFilterDrier: {
      auto C = Make<TFilterDrier>();
      ReadFilterHead(R, *C);
      C->SetKv_min(R.NextFloat(0));
      C->SetKv_100(R.NextFloat(0));
      C->Setk1(R.NextFloat(0));
      C->Setk2(R.NextFloat(0));
      C->SetDP_0(R.NextFloat(0));
      C->SetDP_min(R.NextFloat(0));
      C->SetDP_100(R.NextFloat(0));
      C->SetOpeningCurve(ReadCurve(R));
      C->SetDPDefault(R.NextFloat(0));
      C->SetCoreWeight(R.NextFloat(0));
      C->SetDryingFactor(R.NextFloat(0));
      C->SetAcidCapacity(R.NextFloat(0));
      C->SetNetVolume(R.NextFloat(0));
      C->SetNoOfCore(R.NextInt());
      C->SetCoreType(R.NextText());
      return C;
    }
    case cfSightGlass: {
      auto C = Make<TSightGlass>();
      ReadFilterHead(R, *C);
      C->SetKv_100(R.NextFloat(0));
      C->SetDPDefault(R.NextFloat(0));
      return C;
    }
    case cfDistributor: {
      auto C = Make<TFixedDPComponent>();
      ReadStandard(R, *C);
      ReadInlet(R, *C);
      ReadOutlet(R, *C);
      C->SetPressureDrop(R.NextFloat(0));
      return C;
    }
    case cfSafetyValve: {
      auto C = Make<TSafetyValve>();
      ReadStandard(R, *C);
      C->SetNS_mm(R.NextFloat(0));
      C->SetNS_inch(R.NextFloat(0));
      C->SetD_valve(R.NextFloat(0));
      C->SetMaxOpeningDP(R.NextFloat(0));
      ReadMaxPTMinT(R, *C);
      C->SetDPSetMin(R.NextFloat(0));
      C->SetDPSetMax(R.NextFloat(0));
      C->SetCd_valveArr(ReadCurve(R));
      C->SetA_valve(R.NextFloat(0));
      C->SetCd_valve(R.NextFloat(0));
      C->SetPBackIndependent(R.NextBool());
      return C;
    }
    case cfSVChangeOver: {
      auto C = Make<TSVChangeoverValve>();
      ReadStandard(R, *C);
      C->NS_mm = R.NextFloat(0);
      C->NS_inch = R.NextFloat(0);
      C->D_valve = R.NextFloat(0);
      C->MaxOpeningDP = R.NextFloat(0);
      C->MaxWorkingPressureGauge = R.NextFloat(NoUpperLimit);
      C->MaxOperatingTemp = R.NextFloat(NoUpperLimit);
      C->MinOperatingTemp = R.NextFloat(NoLowerTemp);
      C->Kv_100 = R.NextFloat(0);
      return C;
    }
    case cfSVLossElement: {
      auto C = Make<TSVSimpleLossElement>();
      ReadStandard(R, *C);
      C->LossCoefficient = R.NextFloat(0);
      C->FrictionCoefficient = R.NextFloat(0);
      return C;
    }
    case cfSVSafetyAndChangeover: {
      auto C = Make<TSVSafetyAndChangeover>();
      ReadStandard(R, *C);
      C->NS_mm_1 = R.NextFloat(0);
      C->NS_inch_1 = R.NextFloat(0);
      C->ID_1 = R.NextFloat(0);
      C->NS_mm_2 = R.NextFloat(0);
      C->NS_inch_2 = R.NextFloat(0);
      C->ID_2 = R.NextFloat(0);
      C->SafetyValve = R.NextText();
      C->ChangeoverValve = R.NextText();
      return C;
    }
    case cfWaterValve: {
      auto C = Make<TWaterValve>();
      ReadStandard(R, *C);
      C->SetMaxOperatingTemp(R.NextFloat(NoUpperLimit));
      C->SetMinOperatingTemp(R.NextFloat(NoLowerTemp));
      C->SetMaxWorkingPressureGauge(R.NextFloat(NoUpperLimit));
      C->SetMaxOpeningDP(R.NextFloat(NoUpperLimit));
      C->SetMinSetPoint(R.NextFloat(0));
      C->SetMaxSetPoint(R.NextFloat(0));
      C->SetKv_min(R.NextFloat(0));
      C->SetKv_100(R.NextFloat(0));
      C->SetOffsetMin(R.NextFloat(0));
      C->SetOffsetMax(R.NextFloat(0));
      C->SetOpeningCurve(ReadCurve(R));
      return C;
    }
    case cfIHX: {
      auto C = Make<TInternalHX>();
      ReadStandard(R, *C);
      C->SetNS_mm_1(R.NextFloat(0));
      C->SetNS_inch_1(R.NextFloat(0));
      C->SetID_1(R.NextFloat(0));
      C->SetNS_mm_2(R.NextFloat(0));
      C->SetNS_inch_2(R.NextFloat(0));
      C->SetID_2(R.NextFloat(0));
      C->SetKv_100_gas(R.NextFloat(0));
      C->SetKv_100_liq(R.NextFloat(0));
      C->SetUA_value(R.NextFloat(0));
      return C;
    }
    case cfEjector: {
      auto C = Make<TMultiEjector>();
      ReadEjector(R, *C);
      return C;
    }
    default: break;
  }
  if (IsConnectionKind(AKind)) {
    auto C = Make<TConnector>();
    ReadStandard(R, *C);
    C->SetNS_mm(R.NextFloat(0));
    C->SetNS_inch(R.NextFloat(0));
    C->SetID(R.NextFloat(0));
    C->SetOD(R.NextFloat(0));
    C->SetConnectionType(StrToConnectionType(R.NextText()));
    C->SetConnectionMethod(StrToConnectionMethod(R.NextText()));
    C->ConnectionFamilyIDs().SetDelimitedText(R.NextText());
    return C;
  }
  if (IsPipeKind(AKind)) {
    auto C = Make<TPipe>();
    ReadStandard(R, *C);
    ReadInlet(R, *C);
    C->SetOD(R.NextFloat(0));
    C->SetRoughness(R.NextFloat(0));
    ReadMaxPTMinT(R, *C);
    return C;
  }
  if (IsBendKind(AKind)) {
    auto C = Make<TBend>();
    ReadStandard(R, *C);
    ReadInlet(R, *C);
    C->SetOD(R.NextFloat(0));
    C->SetRadius(R.NextFloat(0));
    C->SetAngle(R.NextInt() == 90 ? ba90deg : ba45deg);
    ReadMaxPTMinT(R, *C);
    return C;
  }
  auto C = Make<TReducer>();
  ReadStandard(R, *C);
  ReadInlet(R, *C);
  C->SetOD_1(R.NextFloat(0));
  C->SetNS_mm_2(R.NextFloat(0));
  C->SetNS_inch_2(R.NextFloat(0));
  C->SetID_2(R.NextFloat(0));
  C->SetOD_2(R.NextFloat(0));
  C->SetLength(R.NextFloat(0));
  ReadMaxPTMinT(R, *C);
  return C;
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
      C.SupportsOneOfFunction(DirectOperatedCodes) && !C.SupportsFunction(300) &&
      !C.SupportsOneOfFunction({401, 404}))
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
  bool Result = Kept(AValve.Kv_minDB(), New->Kv_minDB()) && Kept(AValve.DP_0(), New->DP_0()) &&
                Kept(AValve.DP_minDB(), New->DP_minDB()) && Kept(AValve.DP_100(), New->DP_100()) &&
                Kept(AValve.ModuleSize(), New->ModuleSize()) &&
                std::equal(AValve.OpeningCurve().begin(), AValve.OpeningCurve().end(), New->OpeningCurve().begin(),
                           Kept);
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
  }
  else if (AKind == cfStop) {
    if (const auto* Stop = dynamic_cast<const TStopValve*>(&C))
      Keeps = KeepsItsFile(*Stop, true);
  }
  else if (AKind == cfMiscComponents && typeid(C) == typeid(TBasicValve))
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
  switch (AKind) {
    case cfSolenoid: {
      const auto& C = As<T3OrificeExpansionValve>(AComp, AKind);
      WriteValveHead(W, C);
      WriteKv(W, C);
      WriteOrifice(W, C);
      W.AddFloat(C.MinCapacityPct(), 0);
      return;
    }
    case cfCheck: {
      const auto& C = As<TCheckValve>(AComp, AKind);
      WriteValveHead(W, C);
      WriteKv(W, C);
      W.AddBool(C.AllowPODisc());
      W.AddFloat(C.MinDPDisc(), 0);
      return;
    }
    case cfControl: {
      const auto& C = As<TBasicValve>(AComp, AKind);
      WriteValveHead(W, C);
      WriteKv(W, C);
      if (C.SupportsOneOfFunction(DirectOperatedCodes))
        WriteOrificeAndSpindle(W, AComp, AKind);
      else
        W.AddEmpty(9);
      return;
    }
    case cfStop:
    case cfMiscComponents: {
      const auto& C = As<TBasicValve>(AComp, AKind);
      WriteValveHead(W, C);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.DPDefault(), 0);
      return;
    }
    case cfVOQ: WriteVOQ(W, AComp); return;
    case cfYUZ: {
      const auto& C = As<TYUZControlValve>(AComp, AKind);
      WriteValveHead(W, C);
      W.AddFloat(C.Kv_minDB(), 0);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.H_min(), 0);
      W.AddInt(C.EqnType());
      for (const double A : C.YUZOpeningCurve())
        W.AddFloat(A, 0);
      return;
    }
    case cfZJValve: WriteOffsetValve(W, As<TZJValve>(AComp, AKind)); return;
    case cfHotgasBypass: WriteOffsetValve(W, As<TKnownDPControlValve>(AComp, AKind)); return;
    case cfConstantPressure: {
      const auto& C = As<TConstantPressureValve>(AComp, AKind);
      WriteValveHead(W, C);
      WriteKv(W, C);
      WriteOrifice(W, C);
      W.AddText(ConstantPressureControlToStr(C.PressureControl()));
      return;
    }
    case cfExpFloat: {
      const auto& C = As<TFloatExpansionValve>(AComp, AKind);
      WriteValveHead(W, C);
      W.AddFloat(C.Kv_100(), 0);
      WriteOrifice(W, C);
      W.AddFloat(C.MinCapacityPct(), 0);
      W.AddFloat(C.MinRho(), 0);
      return;
    }
    case cfTXV: {
      const auto& C = As<TTXV>(AComp, AKind);
      WriteValveHead(W, C);
      W.AddText(C.SubTypeID());
      W.AddText(C.StdRefrigerant());
      W.AddText(C.OrificeSize());
      W.AddText(C.Range());
      W.AddText(C.OrificeType());
      W.AddText(C.BalancedPort());
      W.AddText(C.BiflowOption());
      W.AddFloat(C.OpeningSuperheat(), 0);
      W.AddFloat(C.NominalSubCooling(), 0);
      W.AddFloat(C.MinCapacityPct(), 0);
      W.AddInt(C.EqnType());
      for (const double A : C.Coeff())
        W.AddFloat(A, 0);
      return;
    }
    case cfFilterStrainer:
    case cfFilterBurnout: {
      const auto& C = As<TFilter>(AComp, AKind);
      WriteFilterHead(W, C);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.Mesh(), 0);
      W.AddFloat(C.DPDefault(), 0);
      if (AKind == cfFilterBurnout) {
        const auto& B = As<TFilterBurnout>(AComp, AKind);
        W.AddFloat(B.AcidCapacity(), 0);
        W.AddFloat(B.NetVolume(), 0);
        W.AddInt(B.NoOfCore());
        W.AddText(B.CoreType());
      }
      return;
    }
    case cfFilterDrier: {
      const auto& C = As<TFilterDrier>(AComp, AKind);
      WriteFilterHead(W, C);
      W.AddFloat(C.Kv_minDB(), 0);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.k1(), 0);
      W.AddFloat(C.k2(), 0);
      W.AddFloat(C.DP_0(), 0);
      W.AddFloat(C.DP_minDB(), 0);
      W.AddFloat(C.DP_100(), 0);
      WriteCurve(W, C.OpeningCurve());
      W.AddFloat(C.DPDefault(), 0);
      W.AddFloat(C.CoreWeight(), 0);
      W.AddFloat(C.DryingFactor(), 0);
      W.AddFloat(C.AcidCapacity(), 0);
      W.AddFloat(C.NetVolume(), 0);
      W.AddInt(C.NoOfCore());
      W.AddText(C.CoreType());
      return;
    }
    case cfSightGlass: {
      const auto& C = As<TBasicValve>(AComp, AKind);
      WriteFilterHead(W, C);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.DPDefault(), 0);
      return;
    }
    case cfDistributor: {
      const auto& C = As<TFixedDPComponent>(AComp, AKind);
      WriteStandard(W, C);
      WriteInlet(W, C);
      WriteOutlet(W, C);
      W.AddFloat(C.PressureDrop(), 0);
      return;
    }
    case cfSafetyValve: {
      const auto& C = As<TSafetyValve>(AComp, AKind);
      WriteStandard(W, C);
      W.AddFloat(C.NS_mm(), 0);
      W.AddFloat(C.NS_inch(), 0);
      W.AddFloat(C.D_valve(), 0);
      W.AddFloat(C.MaxOpeningDP(), 0);
      WriteMaxPTMinT(W, C);
      W.AddFloat(C.DPSetMin(), 0);
      W.AddFloat(C.DPSetMax(), 0);
      WriteCurve(W, C.Cd_valveArr());
      W.AddFloat(C.A_valve(), 0);
      W.AddFloat(C.Cd_valve(), 0);
      W.AddBool(C.PBackIndependent());
      return;
    }
    case cfSVChangeOver: {
      const auto& C = As<TSVChangeoverValve>(AComp, AKind);
      WriteStandard(W, C);
      W.AddFloat(C.NS_mm, 0);
      W.AddFloat(C.NS_inch, 0);
      W.AddFloat(C.D_valve, 0);
      W.AddFloat(C.MaxOpeningDP, 0);
      W.AddFloat(C.MaxWorkingPressureGauge, NoUpperLimit);
      W.AddFloat(C.MaxOperatingTemp, NoUpperLimit);
      W.AddFloat(C.MinOperatingTemp, NoLowerTemp);
      W.AddFloat(C.Kv_100, 0);
      return;
    }
    case cfSVLossElement: {
      const auto& C = As<TSVSimpleLossElement>(AComp, AKind);
      WriteStandard(W, C);
      W.AddFloat(C.LossCoefficient, 0);
      W.AddFloat(C.FrictionCoefficient, 0);
      return;
    }
    case cfSVSafetyAndChangeover: {
      const auto& C = As<TSVSafetyAndChangeover>(AComp, AKind);
      WriteStandard(W, C);
      for (const double V : {C.NS_mm_1, C.NS_inch_1, C.ID_1, C.NS_mm_2, C.NS_inch_2, C.ID_2})
        W.AddFloat(V, 0);
      W.AddText(C.SafetyValve);
      W.AddText(C.ChangeoverValve);
      return;
    }
    case cfWaterValve: {
      const auto& C = As<TWaterValve>(AComp, AKind);
      WriteStandard(W, C);
      W.AddFloat(C.MaxOperatingTemp(), NoUpperLimit);
      W.AddFloat(C.MinOperatingTemp(), NoLowerTemp);
      W.AddFloat(C.MaxWorkingPressureGauge(), NoUpperLimit);
      W.AddFloat(C.MaxOpeningDP(), NoUpperLimit);
      W.AddFloat(C.MinSetPoint(), 0);
      W.AddFloat(C.MaxSetPoint(), 0);
      W.AddFloat(C.Kv_min(), 0);
      W.AddFloat(C.Kv_100(), 0);
      W.AddFloat(C.OffsetMin(), 0);
      W.AddFloat(C.OffsetMax(), 0);
      WriteCurve(W, C.OpeningCurve());
      return;
    }
    case cfIHX: {
      const auto& C = As<TInternalHX>(AComp, AKind);
      WriteStandard(W, C);
      for (const double V : {C.NS_mm_1(), C.NS_inch_1(), C.ID_1(), C.NS_mm_2(), C.NS_inch_2(), C.ID_2(),
                             C.Kv_100_gas(), C.Kv_100_liq(), C.UA_value()})
        W.AddFloat(V, 0);
      return;
    }
    case cfEjector: WriteEjector(W, As<TMultiEjector>(AComp, AKind), EnvelopeClosed); return;
    default: break;
  }
  if (IsConnectionKind(AKind)) {
    const auto& C = As<TConnector>(AComp, AKind);
    WriteStandard(W, C);
    W.AddFloat(C.NS_mm(), 0);
    W.AddFloat(C.NS_inch(), 0);
    W.AddFloat(C.ID(), 0);
    W.AddFloat(C.OD(), 0);
    W.AddText(ConnectionTypeToStr(C.ConnectionType()));
    W.AddText(ConnectionMethodToStr(C.ConnectionMethod()));
    W.AddText(C.ConnectionFamilyIDs().DelimitedText());
    return;
  }
  if (IsPipeKind(AKind)) {
    const auto& C = As<TPipe>(AComp, AKind);
    WriteStandard(W, C);
    WriteInlet(W, C);
    W.AddFloat(C.OD(), 0);
    W.AddFloat(C.Roughness(), 0);
    WriteMaxPTMinT(W, C);
    return;
  }
  if (IsBendKind(AKind)) {
    const auto& C = As<TBend>(AComp, AKind);
    WriteStandard(W, C);
    WriteInlet(W, C);
    W.AddFloat(C.OD(), 0);
    W.AddFloat(C.Radius(), 0);
    W.AddText(C.Angle() == ba90deg ? "90" : "45");
    WriteMaxPTMinT(W, C);
    return;
  }
  const auto& C = As<TReducer>(AComp, AKind);
  WriteStandard(W, C);
  WriteInlet(W, C);
  W.AddFloat(C.OD_1(), 0);
  WriteOutletAlways(W, C);
  W.AddFloat(C.OD_2(), 0);
  W.AddFloat(C.Length(), 0);
  WriteMaxPTMinT(W, C);
}
