// A stored safety valve with its two relief lines, read from a storage file. A storage the valve
// cannot use may raise the conversion error of a catalogue field, nothing else; whatever a valve
// loads, it saves so that a second load and save gives the same bytes.

#include "linecomponents/fuzz/ComponentStorageRoundTrip.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "valves/safety/SafetyValve.h"

#include <vector>

using namespace trellisor;

namespace {

const std::string Section = "SafetyValve";
const std::string Key = "SV_";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  TDataStorage storage(false, "");
  storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  TSafetyValve valve;
  try {
    valve.LoadFromStorage(storage, Section, Key);
  } catch (const EConvertError&) {
    return 0;
  }
  const std::vector<std::uint8_t> first = SavedBytes(valve, Section, Key);

  TDataStorage again(false, "");
  FUZZ_CHECK(again.LoadFromStream(first));
  TSafetyValve reloaded;
  reloaded.LoadFromStorage(again, Section, Key);
  FUZZ_CHECK(SavedBytes(reloaded, Section, Key) == first);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  TSafetyValve plain;
  WriteFuzzFile(Folder + "new-valve", SavedBytes(plain, Section, Key));

  TSafetyValve full;
  full.SetProductID("Relief 20");
  full.SetFunctionCode("5001");
  full.SetRefrigerant("R744");
  full.SetReleaseCalcBase(rcbExternalHeatSource);
  full.SetCalculationStandard(csISO5149);
  full.SetCd_valveArr({0.7, 0.1, -0.2, 0.03, 0.004, -0.0005});
  full.PHEArea(1.5, 2, 0.5);
  full.CompVolFlow(0.02, 1450, 0.8);
  full.AddConnection(0.5);
  full.AddAngledFlushConnection(30);
  full.AddChangeOverValve(25, 10);
  full.AddPipe(svioOutlet, 2500, 40, 0.022);
  full.AddBend(svioOutlet, 0.3);
  WriteFuzzFile(Folder + "relief-lines", SavedBytes(full, Section, Key));

  // A line element of a class no storage may create, and a refrigerant the library rejects.
  TDataStorage odd(false, "");
  odd.WriteString(Section, Key + "Refrigerant", "R999x");
  odd.WriteInteger(Section, Key + "InletElements_Count_", 2);
  odd.WriteString(Section, Key + "InletElements_ClassName_0", "TSafetyValve");
  odd.WriteString(Section, Key + "InletElements_ClassName_1", "TSVPipe");
  odd.WriteInteger(Section, Key + "InletElements_ElementID_1", 7);
  std::vector<std::uint8_t> bytes;
  odd.SaveToStream(bytes);
  WriteFuzzFile(Folder + "unknown-element-and-refrigerant", bytes);
}
