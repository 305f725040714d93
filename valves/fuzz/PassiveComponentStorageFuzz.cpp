// The passive line components and the two catalogue components of this library read from a storage
// file: strainer, burn-out filter, filter drier, sight glass, pipe, fixed pressure-drop component,
// water valve and internal heat exchanger, each under the section and key its seeds were saved with.
//
// A component either loads, and then what it saves loads and saves again to the same bytes, or raises
// EConvertError (a stored function or connection code that is no number). Loaded components then
// compute a drop or a flow: a drop is a finite number or an arithmetic error of MathErrors.h, a pipe
// march and a water valve report failure in their lists and never leave a result that is no number.

#include "linecomponents/fuzz/ComponentStorageRoundTrip.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/numeric/MathErrors.h"
#include "platform/NumberText.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/passive/InternalHX.h"
#include "valves/passive/Pipe.h"
#include "valves/passive/SightGlass.h"
#include "valves/ValveMessageCodes.h"
#include "valves/regulating/WaterValve.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string Section = "Components";
const std::string FilterKey = "Filter_";
const std::string BurnoutKey = "Burnout_";
const std::string DrierKey = "Drier_";
const std::string SightGlassKey = "Glass_";
const std::string PipeKey = "Pipe_";
const std::string FixedDPKey = "FixedDP_";
const std::string WaterValveKey = "Water_";
const std::string IHXKey = "IHX_";

// A drop in bar or Pa: finite, or not computed at all.
template <class F>
void CheckDrop(F&& Drop)
{
  try {
    FUZZ_CHECK(std::isfinite(Drop()));
  } catch (const EMathError&) {
  }
}

void CheckFilters(const TDataStorage& Storage)
{
  TFilter filter;
  LoadStably(Storage, Section, FilterKey, filter);
  TFilterBurnout burnout;
  LoadStably(Storage, Section, BurnoutKey, burnout);
  TSightGlass glass;
  LoadStably(Storage, Section, SightGlassKey, glass);
  TFilterDrier drier;
  if (LoadStably(Storage, Section, DrierKey, drier) && !drier.UsesKv())
    CheckDrop([&] { return drier.FilterDrierDP(2e-4, 1000, 3600); });
}

void CheckPipe(const TDataStorage& Storage)
{
  TPipe pipe;
  if (!LoadStably(Storage, Section, PipeKey, pipe))
    return;
  CheckDrop([&] { return pipe.DP_OnePhase(3600, 1000, 1e-3, 1500); });
  CheckDrop([&] { return pipe.DP_TwoPhase(500, 0.3, 1000, 50, 1.2e-4, 1.4e-5, 0.01, 3e6, 7e6, 0.8, 200); });
  // Without a system the march runs on what the component holds.
  pipe.UpdateMassFlow(nullptr, 360);
  pipe.Rho()[1] = 1000;
  pipe.Rho()[2] = 1000;
  pipe.CalcPout();
  FUZZ_CHECK(std::isfinite(pipe.P()[2]) || pipe.ErrValue().HasWarning(CalculationFailedError));
  FUZZ_CHECK(std::isfinite(pipe.Charge()));
}

void CheckCatalogueComponents(const TDataStorage& Storage)
{
  TFixedDPComponent fixedDP;
  if (LoadStably(Storage, Section, FixedDPKey, fixedDP))
    fixedDP.CalcPout();
  TWaterValve waterValve;
  if (LoadStably(Storage, Section, WaterValveKey, waterValve)) {
    waterValve.Calculate(10000, 20, 30, 1000, 4186, 1);
    FUZZ_CHECK(waterValve.ErrValue().HasWarning(NoOpeningError) || std::isfinite(waterValve.OpeningDegree()));
  }
  TInternalHX hx;
  LoadStably(Storage, Section, IHXKey, hx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  CheckFilters(storage);
  CheckPipe(storage);
  CheckCatalogueComponents(storage);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  auto write = [&Folder](const std::string& Name, TDataStorage& Storage) {
    TBytes bytes;
    Storage.SaveToStream(bytes);
    WriteFuzzFile(Folder + Name, bytes);
  };

  TFilter filter;
  filter.SetProductID("NST 16");
  filter.SetMesh(100);
  filter.SetKv_100(9);
  TFilterBurnout burnout;
  burnout.SetFunctionCode("1103");
  burnout.SetNetVolume(1.2);
  burnout.SetNoOfCore(2);
  burnout.SetCoreType("BB");
  TFilterDrier drier;
  drier.SetConnectionCode("(2001::10;2001::10)");
  drier.Setk1(1.2);
  drier.Setk2(40);
  drier.SetID_1(10);
  drier.SetCoreWeight(80);
  drier.SetCoreType("DM");
  TSightGlass glass;
  glass.SetKv_100(6);
  TPipe pipe;
  pipe.SetID(20);
  pipe.SetRoughness(0.0015);
  pipe.SetLength(12.5);
  pipe.SetAngle(30);
  TFixedDPComponent fixedDP;
  fixedDP.SetPressureDrop(0.4);
  TWaterValve waterValve;
  waterValve.SetKv_100(2);
  waterValve.SetOpeningCurve({0, 1, 0, 0, 0, 0});
  waterValve.SetOffsetMax(1);
  waterValve.SetOffsetMin(0.5);
  TInternalHX hx;
  hx.SetUA_value(20);
  hx.SetKv_100_gas(40);
  hx.SetKv_100_liq(25);

  TDataStorage all(false, "fuzz");
  filter.SaveToStorage(all, Section, FilterKey);
  burnout.SaveToStorage(all, Section, BurnoutKey);
  drier.SaveToStorage(all, Section, DrierKey);
  glass.SaveToStorage(all, Section, SightGlassKey);
  pipe.SaveToStorage(all, Section, PipeKey);
  fixedDP.SaveToStorage(all, Section, FixedDPKey);
  waterValve.SaveToStorage(all, Section, WaterValveKey);
  hx.SaveToStorage(all, Section, IHXKey);
  write("every-model", all);

  // No drier coefficient, no pipe diameter or length, a water valve without Kv.
  TDataStorage zeros(false, "fuzz");
  zeros.WriteDouble(Section, DrierKey + "k1", 0);
  zeros.WriteDouble(Section, DrierKey + "ID_1", 0.01);
  zeros.WriteDouble(Section, PipeKey + "ID_1", 0);
  zeros.WriteDouble(Section, PipeKey + "Length", 3);
  zeros.WriteDouble(Section, WaterValveKey + "Kv_100", 0);
  write("zero-values", zeros);

  TDataStorage badCode(false, "fuzz");
  badCode.WriteString(Section, DrierKey + "FunctionCode", "11x2");
  write("bad-function-code", badCode);
}
