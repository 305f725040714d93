#pragma once
// The property library of the linecomponents tests: the ASEREP stand-in without its version 4 set,
// so that "R744" is computed by the built-in CO2 equations and "R134a", "R407C" and the other
// refrigerants by the stand-in. Call before the first wrapper is created (in every fixture's SetUp).

#include "linecomponents/cycles/RefrigerationSystem.h"
#include "refrigerant/RefrigWrapper.h"

#include <memory>
#include <optional>

namespace trellisor {

inline void UseStandinProperties() { GetRefrigWrapperList().AserepSettings().LibPath = ASEREP_STANDIN_ILK_DIR; }

// A solved CO2 dry system, Te -35 degC, Tc -5 degC, 10 kW, compressor efficiency 0.7, for LineType,
// with the default condenser subcooling or Subcooling (K); null when the calculation fails.
inline std::unique_ptr<TRefrigerationSystem> SolvedCarbonDioxideSystem(TLineType LineType,
                                                                       std::optional<double> Subcooling = {})
{
  UseStandinProperties();
  auto system = std::make_unique<TRefrigerationSystem>();
  TOperatingConditions& opCond = system->OpCond();
  opCond.SetRefrigerant("R744");
  opCond.EvapOpCond().SetTe(238.15);
  opCond.CondOpCond().SetTc(268.15);
  if (Subcooling)
    opCond.CondOpCond().SetDT_sc_cond(*Subcooling);
  if (!system->CycleCalculation(LineType, nullptr, 0.7))
    return nullptr;
  return system;
}

}  // namespace trellisor
