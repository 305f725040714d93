// A valve station and a station favourite read from a storage file, against a small catalogue of one
// house and its modules.
//
// A station either loads, and then what it saves loads and saves again to the same bytes, or raises
// EConvertError (a stored code that is no number). A loaded station has a line of house, modules and
// house, or none at all with error 51 and opening degree 1; its queries work on either. A favourite
// always loads, and a station rebuilt from it keeps the same rules.

#include "linecomponents/fuzz/ComponentStorageRoundTrip.h"

#include "foundation/storage/DataStorage.h"
#include "platform/NumberText.h"
#include "valves/station/VOQValve.h"
#include "valves/ValveMessageCodes.h"
#include "valves/tests/VOQTestCatalogue.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

using namespace trellisor;

namespace {

using TBytes = std::vector<std::uint8_t>;

const std::string Section = "Station";
const std::string StationKey = "VOQ_";
const std::string FavoriteKey = "Fav1";

// The catalogue of the stations: a six-port VOQ 25 house and one module of each kind the seeds name.
class TFuzzCatalogue : public TVOQTestCatalogue
{
public:
  TFuzzCatalogue()
  {
    AddHouse("VOQ 25", 6, VOQProduct<TBasicValve>("VOQ 25 House", "0501", 40));
    AddModule(mcSX, VOQProduct<TBasicValve>("Stop", "1000", 30));
    AddModule(mcFX, VOQProduct<TBasicValve>("Filter", "1400", 20));
    AddModule(mcEH, VOQProduct<TBasicValve>("Solenoid", "0100", 15));
    AddModule(mcBX, VOQProduct<TBasicValve>("Blind", "0503", 60));
    AddModule(mcRA, VOQProduct<TBasicValve>("Regulating", "0300;0401", 5));
  }
};

void CheckLine(const TVOQValve& AStation)
{
  const int count = AStation.Line().Count();
  if (count == 0)
    FUZZ_CHECK(AStation.ErrValue().HasWarning(CalculationFailedError) && AStation.VOQHouse() == nullptr);
  else
    FUZZ_CHECK(count == AStation.TypeCode().NumModules() + 2 && AStation.VOQHouse() != nullptr);
  if (count == 0)
    FUZZ_CHECK(AStation.OpeningDegree() == 1.0);
  else
    (void)AStation.OpeningDegree();
  std::string typeString;
  std::string codeNumber;
  AStation.GetTypeStringAndCodeNumber(typeString, codeNumber);
  (void)AStation.DP_line();
  (void)AStation.DTsat_line();
}

void CheckStation(const TVOQCatalogue& ACatalogue, const TDataStorage& AStorage)
{
  TVOQValve station;
  station.SetCatalogue(&ACatalogue);
  try {
    station.LoadFromStorage(AStorage, Section, StationKey);
  } catch (const EConvertError&) {
    return;
  }
  CheckLine(station);
  TDataStorage first(false, "fuzz");
  station.SaveToStorage(first, Section, StationKey);
  TVOQValve reloaded;
  reloaded.SetCatalogue(&ACatalogue);
  reloaded.LoadFromStorage(first, Section, StationKey);
  FUZZ_CHECK(SavedBytes(reloaded, Section, StationKey) == SavedBytes(station, Section, StationKey));
  station.UpdateOpeningDegree();
  CheckLine(station);
}

void CheckFavorite(const TVOQCatalogue& ACatalogue, const TDataStorage& AStorage)
{
  TVOQFavorite favorite;
  favorite.LoadFromStorage(AStorage, Section, FavoriteKey);
  TVOQValve station;
  station.SetCatalogue(&ACatalogue);
  station.SetLineType(favorite.LineType());
  station.SetModulesFromFavorite(favorite);
  CheckLine(station);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
  const TFuzzCatalogue catalogue;
  TDataStorage storage(false, "fuzz");
  (void)storage.LoadFromStream(std::span<const std::uint8_t>(Data, Size));
  CheckStation(catalogue, storage);
  CheckFavorite(catalogue, storage);
  return 0;
}

void WriteFuzzSeeds(const std::string& Folder)
{
  const TFuzzCatalogue catalogue;
  auto write = [&Folder](const std::string& Name, TDataStorage& Storage) {
    TBytes bytes;
    Storage.SaveToStream(bytes);
    WriteFuzzFile(Folder + Name, bytes);
  };

  TVOQValve station;
  station.SetCatalogue(&catalogue);
  station.SetLineType(ltLiquidLine);
  station.SetTypeCodeStr("VOQ-25-6-25DSXFXEHBXRASX61XX");
  station.StoreModuleOpeningDegrees();
  TVOQFavorite favorite(ltSuctionLine);
  favorite.SetName("Suction 25");
  favorite.SetTypeCode("VOQ-25-6-25DSXFXEHBXRASX61XX");
  favorite.SetModuleCategory(5, mcControlValve);
  favorite.OpenSolenoidValves();
  TDataStorage both(false, "fuzz");
  station.SaveToStorage(both, Section, StationKey);
  favorite.SaveToStorage(both, Section, FavoriteKey);
  write("station-and-favorite", both);

  // A house the catalogue lacks, and a code that stops inside its module codes.
  TDataStorage unknown(false, "fuzz");
  unknown.WriteString(Section, StationKey + "TypeCode", "VOQ-40-6-40DSXFXEHBXRASX61XX");
  unknown.WriteString(Section, FavoriteKey + "_TypeCode", "VOQ-25-6-25DSXFXQQBXRASX61XX");
  unknown.WriteDouble(Section, StationKey + "_Opening_2", -3);
  write("unknown-house", unknown);
}
