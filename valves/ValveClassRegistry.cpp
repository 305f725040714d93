#include "valves/ValveClassRegistry.h"

#include "linecomponents/LineComponentClasses.h"
#include "valves/passive/CheckValve.h"
#include "valves/regulating/ConstantPressureValve.h"
#include "valves/regulating/ControlValve.h"
#include "valves/regulating/ExpansionValve.h"
#include "valves/passive/Filter.h"
#include "valves/passive/FixedDPComponent.h"
#include "valves/regulating/KnownDPControlValve.h"
#include "valves/passive/Pipe.h"
#include "valves/passive/SightGlass.h"
#include "valves/regulating/TXV.h"
#include "valves/station/VOQValve.h"
#include "valves/regulating/ZJValve.h"

namespace trellisor {

void RegisterValveClasses(TLineComponentClasses& AClasses)
{
  AClasses.Register<TPipe>();
  AClasses.Register<TFilterDrier>();
  AClasses.Register<TFixedDPComponent>();
  AClasses.Register<TCheckValve>();
  AClasses.Register<TSightGlass>();
  AClasses.Register<TZJValve>();
  AClasses.Register<TFilter>();
  AClasses.Register<TExpansionValve>();
  AClasses.Register<TTXV>();
  AClasses.Register<T3OrificeExpansionValve>();
  AClasses.Register<TFloatExpansionValve>();
  AClasses.Register<TSolenoidValve>();
  AClasses.Register<TControlValve>();
  AClasses.Register<TDirectOperatedControlValve>();
  AClasses.Register<TYUZControlValve>();
  AClasses.Register<TKnownDPControlValve>();
  AClasses.Register<THotGasBypassValve>();
  AClasses.Register<TConstantPressureValve>();
  AClasses.Register<TVOQValve>();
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

}  // namespace trellisor
