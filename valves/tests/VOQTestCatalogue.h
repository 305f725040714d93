#pragma once
// A small valve-station catalogue for the station tests: houses and modules with their products,
// handed to the stations under test (TVOQValve::Create, SetCatalogue). The products are this fixture's own: Kv values
// in m3/h chosen for the tests, not taken from any product range.

#include "linecomponents/components/BasicValve.h"
#include "platform/StringList.h"
#include "valves/station/VOQCatalogue.h"
#include "valves/station/VOQDBPredefined.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

class TVOQTestCatalogue : public TVOQCatalogue
{
public:
  TVOQTestCatalogue() = default;
  TVOQTestCatalogue(const TVOQTestCatalogue&) = delete;
  TVOQTestCatalogue& operator=(const TVOQTestCatalogue&) = delete;

  const TVOQDBHouseList& VOQHouses() const override { return FHouses; }
  const TVOQDBModuleList& VOQModules() const override { return FModules; }
  const TVOQDBApplicationCodeList& VOQApplicationCodes() const override { return FApplicationCodes; }
  const TVOQDBPredefinedList& VOQPredefined() const override { return FPredefined; }
  TVOQDBApplicationCodeList& ApplicationCodes() { return FApplicationCodes; }
  TVOQDBPredefinedList& Predefined() { return FPredefined; }

  // A house row linked to its product (none for a null product).
  TVOQDBHouse& AddHouse(const std::string& AName, int ANumPorts, std::unique_ptr<TACComponent> AProduct)
  {
    auto house = std::make_unique<TVOQDBHouse>();
    house->SetHouseName(AName);
    house->SetNumPorts(ANumPorts);
    house->SetComponent(Keep(std::move(AProduct)));
    return FHouses.Add(std::move(house));
  }

  // A module row of that code fitting AHousing (";"-separated) at every position.
  TVOQDBModule& AddModule(TModuleCode ACode, std::unique_ptr<TACComponent> AProduct,
                          const std::string& AHousing = "VOQ 20;VOQ 25")
  {
    auto module = std::make_unique<TVOQDBModule>();
    module->SetProductID(AProduct ? AProduct->ProductID() : "Unlinked " + ModuleCodeToStr(ACode));
    module->SetProductFamily("VOQ Module");
    module->SetModuleCode(ACode);
    module->AddHousing(AHousing);
    for (int i = 1; i <= MaxModuleIndex; ++i)
      module->SetAllowedInPos(i, true);
    module->SetTypeStringModifier(ModuleCodeToStr(ACode));
    module->SetModuleComponent(Keep(std::move(AProduct)));
    return FModules.Add(std::move(module));
  }

private:
  TACComponent* Keep(std::unique_ptr<TACComponent> AProduct)
  {
    if (!AProduct)
      return nullptr;
    FProducts.push_back(std::move(AProduct));
    return FProducts.back().get();
  }

  TVOQDBHouseList FHouses;
  TVOQDBModuleList FModules;
  TVOQDBApplicationCodeList FApplicationCodes;
  TVOQDBPredefinedList FPredefined{true};
  std::vector<std::unique_ptr<TACComponent>> FProducts;
};

// A catalogue product of class T: ID, function-code text and Kv_100 (m3/h).
template <class T>
std::unique_ptr<T> VOQProduct(const std::string& AProductID, const std::string& AFunctionCode, double AKv_100)
{
  auto product = std::make_unique<T>();
  product->SetProductID(AProductID);
  product->SetProductFamily("VOQ Test");
  product->SetFunctionCode(AFunctionCode);
  product->SetKv_100(AKv_100);
  return product;
}

}  // namespace trellisor
