// The expansion, control and regulating valves of this library read from a storage file: the
// three-orifice family (three-orifice, float, solenoid, control, direct-operated, electronic,
// known-pressure-difference, hot-gas bypass and constant-pressure valves), the thermostatic expansion
// valve, the pressure regulator and the check valve, each under the section and key its seeds were
// saved with.
//
// A valve either loads, and then what it saves loads and saves again to the same bytes, or raises
// EConvertError (a stored function or connection code that is no number). Loaded valves then compute
// a capacity for a CO2 liquid flashing from 30 to 15 bar, which may raise only the arithmetic errors
// of MathErrors.h.

#include "linecomponents/fuzz/ComponentStorageRoundTrip.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/NumberText.h"
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/regulating/TXV.h"
#include "valves/regulating/ZJValve.h"

#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string Section = "Valves";
const std::string OrificeKey = "Orifice_";
const std::string FloatKey = "Float_";
const std::string SolenoidKey = "Solenoid_";
const std::string ControlKey = "Control_";
const std::string DirectKey = "Direct_";
const std::string YUZKey = "YUZ_";
const std::string KnownDPKey = "KnownDP_";
const std::string HotGasKey = "HotGas_";
const std::string ConstantKey = "Constant_";
const std::string TXVKey = "TXV_";
const std::string ZJKey = "ZJ_";
const std::string CheckKey = "Check_";

// The CO2 state every valve computes for: saturated liquid at -5.5 degC (30 bar) to 15 bar.
struct TCase
{
  TRefrigWrapper* CO2 = nullptr;
  double P1 = 30;
  double P2 = 15;
  double T1 = 0;
  double H1 = 0;
  double Rho1 = 0;
  double TBub2 = 0;
};

template <class T>
void CheckOrificeValve(const TDataStorage& Storage, const std::string& Key, const TCase& Case)
{
  T valve;
  if (!LoadStably(Storage, Section, Key, valve))
    return;
  try {
    valve.CalculateCapacity(Case.CO2, 500, Case.Rho1, Case.P1, Case.T1, Case.H1, Case.T1, Case.P2, Case.TBub2);
  } catch (const EMathError&) {
  }
}

void CheckTXV(const TDataStorage& Storage, const TCase& Case)
{
  TTXV valve;
  if (!LoadStably(Storage, Section, TXVKey, valve))
    return;
  try {
    valve.CalculateCapacity(*Case.CO2, 5000, -30, -5.5, 3, Case.Rho1, Case.P1, Case.H1, Case.P2, tcrDew);
  } catch (const EMathError&) {
  }
}

void CheckRegulator(const TDataStorage& Storage)
{
  TZJValve valve;
  if (!LoadStably(Storage, Section, ZJKey, valve))
    return;
  valve.SetP_sat(5);
  valve.SetP_crit(50);
  valve.SetSpecHeatRatio(1.3);
  try {
    (void)valve.CalcOffset(ffIncompressible, 1000, 1000, 10, 9);
    valve.CalcMdot(1000);
    valve.CalcMdot(0);
  } catch (const EMathError&) {
  }
}

void CheckCheckValve(const TDataStorage& Storage)
{
  TCheckValve valve;
  if (!LoadStably(Storage, Section, CheckKey, valve))
    return;
  (void)valve.DP_min();
  (void)valve.Kv_min();
}

TCase CO2Case()
{
  // The wrapper stays with the process: every input computes with it.
  static TRefrigWrapper* co2 = [] {
    TRefrigWrapper* w = GetRefrigWrapperList().CreateRefrigerantWrapper();
    w->SetRNumber("R744");
    return w;
  }();
  TCase c;
  c.CO2 = co2;
  c.T1 = co2->TBubP(c.P1 * 1e5);
  c.H1 = co2->HBubP(c.P1 * 1e5);
  c.Rho1 = 1 / co2->VBubP(c.P1 * 1e5);
  c.TBub2 = co2->TBubP(c.P2 * 1e5);
  return c;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
#ifdef ASEREP_STANDIN_ILK_DIR
  // The ILK-only stand-in of the build: CO2 on the built-in equations, the standard refrigerants of
  // the expansion valves on the stand-in.
  GetRefrigWrapperList().AserepSettings().LibPath = ASEREP_STANDIN_ILK_DIR;
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  const TCase c = CO2Case();
  CheckOrificeValve<T3OrificeExpansionValve>(storage, OrificeKey, c);
  CheckOrificeValve<TFloatExpansionValve>(storage, FloatKey, c);
  CheckOrificeValve<TSolenoidValve>(storage, SolenoidKey, c);
  CheckOrificeValve<TControlValve>(storage, ControlKey, c);
  CheckOrificeValve<TDirectOperatedControlValve>(storage, DirectKey, c);
  CheckOrificeValve<TYUZControlValve>(storage, YUZKey, c);
  CheckOrificeValve<TKnownDPControlValve>(storage, KnownDPKey, c);
  CheckOrificeValve<THotGasBypassValve>(storage, HotGasKey, c);
  CheckOrificeValve<TConstantPressureValve>(storage, ConstantKey, c);
  CheckTXV(storage, c);
  CheckRegulator(storage);
  CheckCheckValve(storage);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  LLVMFuzzerInitialize(nullptr, nullptr);
  auto write = [&Folder](const std::string& Name, TDataStorage& Storage) {
    TBytes bytes;
    Storage.SaveToStream(bytes);
    WriteFuzzFile(Folder + Name, bytes);
  };

  TDataStorage all(false, "fuzz");
  T3OrificeExpansionValve orifice;
  orifice.SetKv_100(0.4);
  orifice.SetAExp({20, 10, 20});
  orifice.SetCdExp({0.9, -0.65, 0.8});
  orifice.SetEpsilonModel(false);
  orifice.SaveToStorage(all, Section, OrificeKey);
  TFloatExpansionValve floatValve;
  floatValve.SetKv_100(0.5);
  floatValve.SetKv_bleed(0.05);
  floatValve.SetDP_0(1);
  floatValve.SetMinRho(2000);
  floatValve.SaveToStorage(all, Section, FloatKey);
  TSolenoidValve solenoid;
  solenoid.SetKv_100(2);
  solenoid.SetAExp({0, 0, 30});
  solenoid.SetCdExp({0, 0, 1});
  solenoid.SaveToStorage(all, Section, SolenoidKey);
  TControlValve control;
  control.SetKv_100(1);
  control.SaveToStorage(all, Section, ControlKey);
  TDirectOperatedControlValve direct;
  direct.SetKv_100(1.2);
  direct.SetOpeningCurve({0, 0.5, 0.5, 0, 0, 0});
  direct.SetH_min(0.1);
  direct.SetInitialSpindleTurns(1);
  direct.SetMaxSpindleTurns(6);
  direct.SaveToStorage(all, Section, DirectKey);
  TYUZControlValve yuz;
  yuz.SetKv_100(0.8);
  yuz.SetEqnType(4);
  yuz.SetYUZOpeningCurve({0, 1});
  yuz.SaveToStorage(all, Section, YUZKey);
  TKnownDPControlValve knownDP;
  knownDP.SetKv_100(1.5);
  knownDP.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  knownDP.SetDP_min(0.2);
  knownDP.SetDP_100(0.8);
  knownDP.SetOffsetMax(0.8);
  knownDP.SetPressureControl(cpcDifference);
  knownDP.SaveToStorage(all, Section, KnownDPKey);
  THotGasBypassValve hotGas;
  hotGas.SetKv_100(0.9);
  hotGas.SaveToStorage(all, Section, HotGasKey);
  TConstantPressureValve constant;
  constant.SetKv_100(3);
  constant.SetKv_min(0.3);
  constant.SetPressureControl(cpcOutlet);
  constant.SaveToStorage(all, Section, ConstantKey);
  TTXV txv;
  txv.SetSubTypeID("T2");
  txv.SetOrificeSize("0.5");
  txv.SetStdRefrigerant("R134a");
  txv.SetEqnType(1);
  txv.SetCoeff({5, 0.5, 0.01});
  txv.SaveToStorage(all, Section, TXVKey);
  TZJValve zj;
  zj.SetKv_100(2);
  zj.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  zj.SetOffsetMax(4);
  zj.SetOffsetMin(1);
  zj.SaveToStorage(all, Section, ZJKey);
  TCheckValve check;
  check.SetKv_min(2);
  check.SetAllowPODisc(true);
  check.SaveToStorage(all, Section, CheckKey);
  write("every-valve", all);

  // Zero Kv, spindle travel, offsets and rating; an unknown standard refrigerant.
  TDataStorage zeros(false, "fuzz");
  for (const std::string& key : {OrificeKey, DirectKey, YUZKey, KnownDPKey, ConstantKey, ZJKey})
    zeros.WriteDouble(Section, key + "Kv_100", 0);
  zeros.WriteDouble(Section, DirectKey + "MaxSpindleTurns", 0);
  zeros.WriteDouble(Section, ZJKey + "OffsetMax", 0);
  zeros.WriteString(Section, TXVKey + "StdRefrigerant", "R9999");
  write("zero-values", zeros);

  TDataStorage badCode(false, "fuzz");
  badCode.WriteString(Section, ZJKey + "FunctionCode", "05x1");
  write("bad-function-code", badCode);
}
