#pragma once
// What a valve station reads of the valve catalogue: its houses, modules, application codes and
// predefined stations. The catalogue sits in a higher layer; it implements this interface and hands
// itself to the stations it holds (TVOQValve::SetCatalogue), so the stations reach it without knowing
// it. Each station reads only its own catalogue, so that catalogues loaded side by side stay apart.

#include "valves/station/VOQDBPredefined.h"

namespace trellisor {

class TVOQCatalogue
{
public:
  virtual ~TVOQCatalogue() = default;

  virtual const TVOQDBHouseList& VOQHouses() const = 0;
  virtual const TVOQDBModuleList& VOQModules() const = 0;
  virtual const TVOQDBApplicationCodeList& VOQApplicationCodes() const = 0;
  virtual const TVOQDBPredefinedList& VOQPredefined() const = 0;
};

}  // namespace trellisor
