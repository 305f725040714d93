#pragma once
// The process-wide registry of line-component classes: the class name of every kind of line component
// mapped to a factory of new, default instances of exactly that class. Each library registers its own
// classes through an explicit call at start-up (no self-registering statics, which a static library
// drops): this one its eight in RegisterLineComponents, the valve library its own kinds through
// Register. Names are compared exactly (case-sensitive, no trimming). Built once at start-up on the
// main thread and only read afterwards, so it takes no lock.

#include "linecomponents/components/LineComponent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace trellisor {

using TLineComponentFactory = std::function<std::unique_ptr<TLineComponent>()>;

// A registered class: its name and a factory of default instances.
class TLineComponentClass
{
public:
  TLineComponentClass(std::string AName, TLineComponentFactory AFactory)
    : FName(std::move(AName)), FFactory(std::move(AFactory))
  {}
  const std::string& Name() const { return FName; }
  std::unique_ptr<TLineComponent> Create() const { return FFactory(); }

private:
  std::string FName;
  TLineComponentFactory FFactory;
};

class TLineComponentClasses
{
public:
  // Adds a class under Name; a name already present raises std::invalid_argument.
  void Register(const std::string& Name, TLineComponentFactory Factory);
  // Adds T under the name its instances report.
  template <class T>
  void Register()
  {
    Register(T().ClassName(), [] { return std::unique_ptr<TLineComponent>(std::make_unique<T>()); });
  }
  // The class registered under exactly this name, or null.
  const TLineComponentClass* Find(const std::string& Name) const;
  int Count() const { return static_cast<int>(FClasses.size()); }
  // The entries in name order (the registration order is not kept).
  auto begin() const { return FClasses.begin(); }
  auto end() const { return FClasses.end(); }

private:
  std::map<std::string, TLineComponentClass> FClasses;
};

// Registers this library's classes: TLineComponent, TFitting, TBend, TReducer, TJunction,
// TBasicValve, TStopValve and TMultiEjector.
void RegisterLineComponents(TLineComponentClasses& AClasses);

// The process-wide registry, created on first use with this library's classes registered.
TLineComponentClasses& LineComponentClasses();

}  // namespace trellisor
