/*
 * Keeps one set of operating conditions and the results of the last cycle run, and serves both to
 * readers. CycleCalculation picks a solver by system type, lets it work on the conditions in place
 * and has it fill FCycleRes, which the getters then read. The two solvers number their state
 * points differently, and the saturation getters choose the index by the current system type, so
 * after a change of type a new run must come before these reads.
 */
#include "linecomponents/cycles/RefrigerationSystem.h"

#include "linecomponents/cycles/StandardCycleCalculation.h"
#include "linecomponents/cycles/TranscriticalCycleCalculation.h"
#include "refrigerant/RefrigWrapper.h"

#include <stdexcept>
#include <string>

namespace trellisor {

namespace {

std::unique_ptr<TCycleCalculation> CreateCycleSolver(TSystemType SystemType)
{
  // Every type other than stTranscritical, flooded and defrost types included, runs through the
  // standard solver.
  if (SystemType == stTranscritical)
    return std::make_unique<TTranscriticalCycleCalculation>();
  return std::make_unique<TStandardCycleCalculation>();
}

}  // namespace

TRefrigerationSystem::TRefrigerationSystem() : FOpCond(std::make_unique<TOperatingConditions>()) {}

void TRefrigerationSystem::Assign(const TRefrigerationSystem& ARefSystem)
{
  if (&ARefSystem != this)
    FOpCond->Assign(*ARefSystem.FOpCond);
}

void TRefrigerationSystem::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key) const
{
  FOpCond->SaveToStorage(AStorage, Section, Key + "OpCond_");
}

void TRefrigerationSystem::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                           const std::string& Key)
{
  FOpCond->LoadFromStorage(AStorage, Section, Key + "OpCond_");
}

bool TRefrigerationSystem::CycleCalculation(TLineType LineType, TLineComponent* AnEjector, double etaIs)
{
  // A fresh solver serves each run, so the only things carried from run to run are the conditions
  // and FCycleRes.
  const std::unique_ptr<TCycleCalculation> solver = CreateCycleSolver(FOpCond->SystemType());
  solver->SetLimitTDisc(FLimitTDisc);
  return solver->CycleCalculation(*FOpCond, LineType, AnEjector, etaIs, FCycleRes);
}

int TRefrigerationSystem::CheckedIndex(int Index)
{
  if (Index < 0 || Index >= CyclePointCount)
    throw std::out_of_range("State point " + std::to_string(Index) + " outside 0..40");
  return Index;
}

double TRefrigerationSystem::GetT(int Index) const { return FCycleRes.T[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetP(int Index) const { return FCycleRes.P[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetH(int Index) const { return FCycleRes.H[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetS(int Index) const { return FCycleRes.S[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetX(int Index) const { return FCycleRes.X[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetV(int Index) const { return FCycleRes.V[CheckedIndex(Index)]; }
double TRefrigerationSystem::GetD(int Index) const { return FCycleRes.D[CheckedIndex(Index)]; }

// Point 3 is the condenser dew point in the standard cycle but the gas-cooler inlet in the
// transcritical one, where dew and bubble points are 4 and 5. Near or above the critical pressure
// those two copy the gas-cooler inlet and outlet.
double TRefrigerationSystem::TDew_c() const { return FCycleRes.T[Transcritical() ? 4 : 3]; }
double TRefrigerationSystem::TBub_c() const { return FCycleRes.T[Transcritical() ? 5 : 4]; }
double TRefrigerationSystem::TDew_e() const { return FCycleRes.T[Transcritical() ? 15 : 9]; }
double TRefrigerationSystem::TBub_e() const { return FCycleRes.T[Transcritical() ? 14 : 8]; }

double TRefrigerationSystem::Tmean_e() const
{
  // Plain average of the evaporator inlet (13) and the dew point (15).
  if (Transcritical())
    return (FCycleRes.T[13] + FCycleRes.T[15]) / 2;
  double tMean = NoValue;
  FOpCond->Refrig()->EvapTMeanTDewHEvapIn(FCycleRes.T[9], FCycleRes.H[6], tMean);
  return tMean;
}

double TRefrigerationSystem::Qe_LT() const { return FOpCond->TwoStage().Qe_LT(); }
double TRefrigerationSystem::Qe_AC() const { return FOpCond->TwoStage().Qe_AC(); }

}  // namespace trellisor
