#pragma once
// Operating points and polynomial sets the compressor tests share. Properties come from the ASEREP
// stand-in: fixtures derive from TStandinPropertiesTest, which chooses it before the first wrapper
// of the process exists (a fixture's members are built before its SetUp runs).

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorCycle.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "linecomponents/tests/StandinProperties.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trellisor {

class TStandinPropertiesTest : public testing::Test
{
protected:
  TStandinPropertiesTest() { UseStandinProperties(); }
};

struct TTestConditions
{
  double TeC = -10;
  double TcC = 45;
  double DTshEvap = 10;  // K
  double DTshSuc = 0;    // K
  double DTscCond = 0;   // K
  double DTscLiq = 0;    // K
  std::string Refrigerant = "R134a";
};

// Sets the conditions and computes the cycle points.
inline bool SetConditions(TCompressorCycle& Cycle, const TTestConditions& C)
{
  TOperatingConditions& OpCond = Cycle.OperatingConditions();
  OpCond.SetRefrigerant(C.Refrigerant);
  OpCond.EvapOpCond().SetTe(C.TeC + 273.15);
  OpCond.EvapOpCond().SetDT_sh_evap(C.DTshEvap);
  OpCond.EvapOpCond().SetDT_sh_suc(C.DTshSuc);
  OpCond.CondOpCond().SetTcReference(tcrDew);
  OpCond.CondOpCond().SetTc(C.TcC + 273.15);
  OpCond.CondOpCond().SetDT_sc_cond(C.DTscCond);
  OpCond.CondOpCond().SetDT_sc_liq(C.DTscLiq);
  OpCond.CompOpCond().SetFixedRGT(false);
  return Cycle.CycleCalculation();
}

// Capacity 8114 W and power 5422.375 W at (-10, 45) °C.
inline const TPolyCoefficients TestQ = {15000, 500, -100, 6, -3, 0.5, 0.02, -0.01, 0.005, -0.002};
inline const TPolyCoefficients TestW = {2000, -20, 60, -0.2, 0.5, 0.3, 0.001, 0.002, -0.003, 0.001};
inline const TPolyCoefficients TestCurrent = {8, 0.01, 0.05, 0, 0, 0, 0, 0, 0, 0};

// A set rated at 10 K superheat and no subcooling, with speed and frequency.
inline std::unique_ptr<TCapacityPolynomials> TestSet(double Speed = 2900, double Frequency = 50)
{
  auto S = std::make_unique<TCapacityPolynomials>();
  TPolynomials P;
  P.Q = TestQ;
  P.W = TestW;
  P.Current = TestCurrent;
  S->SetPolynomials(P);
  S->SetRefrigerant("R134a");
  S->SetDTshSpecified(true);
  S->SetDTsh(10);
  S->SetDTsc(0);
  S->SetSpeed(Speed);
  S->SetFrequency(Frequency);
  return S;
}

}  // namespace trellisor
