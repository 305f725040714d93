#include "valves/ValveClassRegistry.h"

#include "linecomponents/LineComponentClasses.h"
#include "valves/Filter.h"
#include "valves/FixedDPComponent.h"
#include "valves/Pipe.h"
#include "valves/SightGlass.h"

void RegisterValveClasses(TLineComponentClasses& AClasses)
{
  AClasses.Register<TPipe>();
  AClasses.Register<TFilterDrier>();
  AClasses.Register<TFixedDPComponent>();
  AClasses.Register<TSightGlass>();
  AClasses.Register<TFilter>();
  AClasses.Register<TFilterBurnout>();
}

void RegisterValveClasses()
{
  static const bool registered = [] {
    RegisterValveClasses(LineComponentClasses());
    return true;
  }();
  (void)registered;
}
