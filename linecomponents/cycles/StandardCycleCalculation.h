#pragma once
// The single-stage subcritical cycle: dry expansion, pump or gravity circulation with a liquid
// separator, optional hot-gas bypass for part load and hot-gas defrost. One pass, no iteration: every
// state point follows from earlier ones, then the flows and capacities for the capacity the operating
// conditions give and the line type asked about.
//
// The run writes back into the operating conditions: OneStage.Tdisc (the discharge temperature found)
// and, when the mean evaporating temperature defines the evaporator, its Te. A zero enthalpy
// difference, a zero efficiency or a failed property value makes the run report failure, as does a
// compressor that takes negative power or a negative COP.

#include "linecomponents/cycles/CycleCalculation.h"

namespace trellisor {

class TStandardCycleCalculation : public TCycleCalculation
{
public:
  // etaIs above 0.01 replaces OneStage.EtaIs. AnEjector is not used.
  bool CycleCalculation(TOperatingConditions& OpCond, TLineType LineType, TLineComponent* AnEjector, double etaIs,
                        TCycleResults& CycRes) override;

private:
  void StatePoints(TLineType LineType, double etaIs);
  void Flows(TLineType LineType);
  // Marks the run failed unless every flow, capacity and enthalpy difference it wrote is a number.
  void CheckResults();
};

}  // namespace trellisor
