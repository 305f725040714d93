#include "valves/ValveClassRegistry.h"

#include "linecomponents/LineComponentClasses.h"
#include "valves/CheckValve.h"
#include "valves/ConstantPressureValve.h"
#include "valves/ControlValve.h"
#include "valves/ExpansionValve.h"
#include "valves/Filter.h"
#include "valves/FixedDPComponent.h"
#include "valves/KnownDPControlValve.h"
#include "valves/Pipe.h"
#include "valves/SightGlass.h"
#include "valves/TXV.h"
#include "valves/VOQValve.h"
#include "valves/ZJValve.h"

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
