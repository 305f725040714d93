// The loaders of this library over a storage file from outside: a refrigeration system (its
// operating conditions with every part) and the line components (Kv valve, stop valve, bend, reducer,
// junction), each under the section and key its seeds were saved with.
//
// A system always loads, with a refrigerant the wrapper can use or else the default one, and what it
// saves loads again with the same refrigerant and system type. A line component either loads, and then what it saves loads
// and saves again to the same bytes, or raises EConvertError (a stored function or connection code
// that is no number). Loaded components then compute a flow or a drop, which may raise only the
// arithmetic errors of MathErrors.h.

#include "linecomponents/fuzz/ComponentStorageRoundTrip.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/cycles/RefrigerationSystem.h"
#include "linecomponents/components/StopValve.h"
#include "platform/NumberText.h"
#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefrigWrapper.h"

#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string SystemSection = "System";
const std::string SystemKey = "Sys_";
const std::string ComponentSection = "Components";
const std::string ValveKey = "Valve_";
const std::string StopValveKey = "Stop_";
const std::string BendKey = "Bend_";
const std::string ReducerKey = "Reducer_";
const std::string JunctionKey = "Junction_";

void CheckSystem(const TDataStorage& Storage)
{
  TRefrigerationSystem system;
  system.LoadFromStorage(Storage, SystemSection, SystemKey);
  FUZZ_CHECK(system.OpCond().ValidRefrig() || system.OpCond().Refrigerant() == DefaultOpCond().DefaultRefrigerant());
  TDataStorage saved(false, "fuzz");
  system.SaveToStorage(saved, SystemSection, SystemKey);
  TRefrigerationSystem reloaded;
  reloaded.LoadFromStorage(saved, SystemSection, SystemKey);
  FUZZ_CHECK(reloaded.OpCond().Refrigerant() == system.OpCond().Refrigerant());
  FUZZ_CHECK(reloaded.OpCond().SystemType() == system.OpCond().SystemType());
}

template <class T>
void CheckValve(const TDataStorage& Storage, T& Valve, const std::string& Key)
{
  if (!LoadStably(Storage, ComponentSection, Key, Valve))
    return;
  Valve.SetP_sat(5);
  Valve.SetP_crit(50);
  Valve.SetSpecHeatRatio(1.3);
  try {
    const double flow = Valve.MassFlow(ffIncompressible, 1000, 10, 9);
    (void)Valve.Pout(ffCompressible, flow, 30, 10);
  } catch (const EMathError&) {
  }
}

template <class T>
void CheckFitting(const TDataStorage& Storage, T& Fitting, const std::string& Key)
{
  if (!LoadStably(Storage, ComponentSection, Key, Fitting))
    return;
  try {
    (void)Fitting.DP_OnePhase(500, 30, 1.5e-5, 200);
    (void)Fitting.DP_TwoPhase(500, 0.3, 1000, 50, 1.2e-4, 1.4e-5, 0.01, 200);
  } catch (const EMathError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
#ifdef ASEREP_STANDIN_ILK_DIR
  // The ASEREP stand-in of the build, so that more than the built-in CO2 loads as valid.
  GetRefrigWrapperList().AserepSettings().LibPath = ASEREP_STANDIN_ILK_DIR;
#endif
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  CheckSystem(storage);
  TBasicValve valve;
  CheckValve(storage, valve, ValveKey);
  TStopValve stopValve;
  CheckValve(storage, stopValve, StopValveKey);
  TBend bend;
  CheckFitting(storage, bend, BendKey);
  TReducer reducer;
  CheckFitting(storage, reducer, ReducerKey);
  try {
    reducer.ChangeToExpander();
  } catch (const EConvertError&) {
  }
  TJunction junction;
  if (LoadStably(storage, ComponentSection, JunctionKey, junction))
    junction.CalcPout();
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

  TRefrigerationSystem system;
  TOperatingConditions& opCond = system.OpCond();
  opCond.SetRefrigerant("R744");
  opCond.SetSystemType(stPumpDefrost);
  opCond.EvapOpCond().SetTe(238.15);
  opCond.CondOpCond().SetPc(30e5);
  opCond.TCHPOpCond().SetEtaHX(0.3);
  opCond.TwoStage().SetEjectorSelectionMode(esmUnlimited);

  TBasicValve valve;
  valve.SetProductID("NKV 10");
  valve.SetFunctionCode("0402");
  valve.SetConnectionCode("(2001::10;2001::12)");
  valve.SetKv_100(1.6);
  valve.SetKv_min(0.1);
  valve.SetDP_min(0.05);
  valve.SetDP_0(0.1);
  valve.SetDP_100(0.6);
  valve.SetOpeningCurve({0, 0.8, 0.2, 0, 0, 0});
  valve.SetReducerExpander(true);
  valve.SetD_valve(8);
  valve.SetD_reducer(12);
  valve.SetD_expander(14);
  TStopValve stopValve;
  stopValve.SetKv_100(25);
  stopValve.SetNetExpansionFactorType(nftNorvelt);
  TBend bend;
  bend.SetID(20);
  bend.SetRadius(30);
  bend.SetAngle(ba90deg);
  bend.SetNumFittings(2);
  TReducer reducer;
  reducer.SetProductFamily("NRD");
  reducer.SetFunctionCode("2203");
  reducer.SetNS_mm_1(28);
  reducer.SetNS_mm_2(22);
  reducer.SetID_1(26);
  reducer.SetID_2(20);
  reducer.SetLength(40);
  TJunction junction;
  junction.Setm_dot_change(-25);

  TDataStorage all(false, "fuzz");
  system.SaveToStorage(all, SystemSection, SystemKey);
  valve.SaveToStorage(all, ComponentSection, ValveKey);
  stopValve.SaveToStorage(all, ComponentSection, StopValveKey);
  bend.SaveToStorage(all, ComponentSection, BendKey);
  reducer.SaveToStorage(all, ComponentSection, ReducerKey);
  junction.SaveToStorage(all, ComponentSection, JunctionKey);
  write("every-model", all);

  // Factors stored as zero, a count of no fittings, an unknown refrigerant and a zero diameter.
  TDataStorage zeros(false, "fuzz");
  zeros.WriteString(SystemSection, SystemKey + "OpCond_Refrigerant", "R9999");
  zeros.WriteDouble(ComponentSection, ValveKey + "LiqPresRecoveryFac", 0);
  zeros.WriteDouble(ComponentSection, ValveKey + "DiffPresRatioFac", 0);
  zeros.WriteDouble(ComponentSection, ValveKey + "Kv_100", 0);
  zeros.WriteInteger(ComponentSection, BendKey + "NumFittings", 0);
  zeros.WriteDouble(ComponentSection, ReducerKey + "ID_1", 0);
  write("zero-values", zeros);

  TDataStorage badCode(false, "fuzz");
  badCode.WriteString(ComponentSection, ReducerKey + "FunctionCode", "22x3");
  write("bad-function-code", badCode);
}
