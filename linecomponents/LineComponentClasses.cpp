/*
 * Fills and searches the map from class names to factories. The first call of LineComponentClasses
 * builds the registry through RegisterLineComponents, whose template calls all end in the Register
 * defined here, so a name reported by two classes stops the build with an exception.
 */
#include "linecomponents/LineComponentClasses.h"

#include "linecomponents/components/BasicValve.h"
#include "linecomponents/components/Fitting.h"
#include "linecomponents/components/Junction.h"
#include "linecomponents/components/MultiEjector.h"
#include "linecomponents/components/StopValve.h"

#include <stdexcept>

namespace trellisor {

void TLineComponentClasses::Register(const std::string& Name, TLineComponentFactory Factory)
{
  // The name is passed twice, as the key and as the entry's own name. For a duplicate, try_emplace
  // keeps the first entry.
  if (!FClasses.try_emplace(Name, Name, std::move(Factory)).second)
    throw std::invalid_argument("Line component class \"" + Name + "\" is registered already");
}

const TLineComponentClass* TLineComponentClasses::Find(const std::string& Name) const
{
  // Map entries do not move, so the pointer stays valid when more classes are registered.
  const auto it = FClasses.find(Name);
  return it == FClasses.end() ? nullptr : &it->second;
}

void RegisterLineComponents(TLineComponentClasses& AClasses)
{
  AClasses.Register<TLineComponent>();
  AClasses.Register<TFitting>();
  AClasses.Register<TBend>();
  AClasses.Register<TReducer>();
  AClasses.Register<TJunction>();
  AClasses.Register<TBasicValve>();
  AClasses.Register<TStopValve>();
  AClasses.Register<TMultiEjector>();
}

TLineComponentClasses& LineComponentClasses()
{
  static TLineComponentClasses classes = [] {
    TLineComponentClasses result;
    RegisterLineComponents(result);
    return result;
  }();
  return classes;
}

}  // namespace trellisor
