#include "refrigerant/RefrigWrapper.h"

#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefpropEquations.h"

#include "platform/TextCase.h"

#include <algorithm>
#include <cstdlib>

// --- The wrapper ---

TRefrigWrapper::TRefrigWrapper(TRefrigWrapperList& AList, int aRefID) : FOwner(AList)
{
  FRefID = aRefID;
  FRNumber = "R134a";
  // Runs in full: no object is set yet, so no Before event either.
  SetEquationSet(FOwner.GetRefrigerantEquationSet());
  AssertRefrigerant();
}

void TRefrigWrapper::AssertRefrigerant()
{
  // A call from inside this wrapper's own refrigerant event computes with the designation being
  // installed.
  if (FInUpdate)
    return;
  FInUpdate = true;
  try {
    FRefEqns->SetRNumber(FRNumber, FOnBeforeRefrigerantChanged, FOnAfterRefrigerantChanged);
  } catch (...) {
    FInUpdate = false;
    throw;
  }
  FInUpdate = false;
}

void TRefrigWrapper::Fallback(std::string& Old)
{
  FEquationSet = resASEREP;
  FRefEqns = FOwner.AserepEquations();
  FValidRefrig = FRefEqns->Loaded();
  if (FValidRefrig)
    return;
  if (!FallbackToInternalCO2)
    throw std::runtime_error("Refrigerant property equations not found. Reinstall application!");
  // The ASEREP object serves "R744" from the built-in CO2 equations without its library.
  Old = "R744";
  FRNumber = "R744";
}

void TRefrigWrapper::SetEquationSet(TRefrigerantEquationSet Value)
{
  if (Value == FEquationSet && FRefEqns)
    return;
  if (FOnBeforeEquationSetChanged && FRefEqns)
    FOnBeforeEquationSetChanged(this, FEquationSet);
  std::string old = FRNumber;
  FEquationSet = Value;
  FRefEqns = Value == resASEREP ? static_cast<TRefrigerantEquations*>(FOwner.AserepEquations())
                                : static_cast<TRefrigerantEquations*>(FOwner.RefpropEquations());
  FValidRefrig = FRefEqns->Loaded();
  if (!FValidRefrig)
    Fallback(old);
  if (!old.empty()) {
    // The list is taken before the error test: after a fallback here the designation is still
    // checked against the list of the set that failed.
    std::vector<std::string> names;
    if (FValidRefrig) {
      AssertRefrigerant();
      names = FRefEqns->RefrigerantNames();
    } else {
      names = {"R744"};
      FValidRefrig = true;
    }
    if (FRefEqns->Err()) {
      FValidRefrig = false;
      Fallback(old);
    }
    const bool offered =
        std::any_of(names.begin(), names.end(), [&old](const std::string& Name) { return SameText(Name, old); });
    SetRNumber(offered ? old : "R134a");
  }
  if (FOnAfterEquationSetChanged)
    FOnAfterEquationSetChanged(this, FEquationSet);
}

std::string TRefrigWrapper::DLLFileName()
{
  AssertRefrigerant();
  return FRefEqns->DllFileName();
}

std::string TRefrigWrapper::RNumber()
{
  AssertRefrigerant();
  return FRNumber;
}

void TRefrigWrapper::SetRNumber(const std::string& Value)
{
  FRNumber = Value;
  AssertRefrigerant();
}

bool TRefrigWrapper::Err() { return FRefEqns->Err(); }

bool TRefrigWrapper::ValidRNumber()
{
  AssertRefrigerant();
  return FRefEqns->ValidRNumber();
}

std::string TRefrigWrapper::LastErrStr() { return FRefEqns->LastErrStr(); }

void TRefrigWrapper::InitInput() { FRefEqns->InitInput(); }

double TRefrigWrapper::UDewP(double P) { return HDewP(P) - P * VDewP(P); }

double TRefrigWrapper::VTP(double T, double P, unsigned char xLiqGas)
{
  AssertRefrigerant();
  return FRefEqns->VTP(T, P, xLiqGas);
}

void TRefrigWrapper::TPVDewS(double S, double& TDew, double& PDew, double& VDew)
{
  AssertRefrigerant();
  FRefEqns->TPVDewS(S, TDew, PDew, VDew);
}

void TRefrigWrapper::GetRefrigerantList(std::string& AStr)
{
  AssertRefrigerant();
  FRefEqns->GetRefrigerantList(AStr);
}

// The forwarding family: install the designation, then ask the shared object.
#define REFRIG_FORWARD_0(Type, Name)                                                                       \
  Type TRefrigWrapper::Name()                                                                              \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    return FRefEqns->Name();                                                                               \
  }
#define REFRIG_FORWARD_1(Name)                                                                             \
  double TRefrigWrapper::Name(double A)                                                                    \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    return FRefEqns->Name(A);                                                                              \
  }
#define REFRIG_FORWARD_2(Type, Name)                                                                       \
  Type TRefrigWrapper::Name(double A, double B)                                                            \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    return FRefEqns->Name(A, B);                                                                           \
  }
#define REFRIG_FORWARD_4(Name)                                                                             \
  double TRefrigWrapper::Name(double A, double B, double C, double D)                                      \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    return FRefEqns->Name(A, B, C, D);                                                                     \
  }
#define REFRIG_FORWARD_TV(Name)                                                                            \
  void TRefrigWrapper::Name(double A, double B, double& T, double& V)                                      \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    FRefEqns->Name(A, B, T, V);                                                                            \
  }
#define REFRIG_FORWARD_EVAP(Name)                                                                          \
  bool TRefrigWrapper::Name(double A, double B, double& T)                                                 \
  {                                                                                                        \
    AssertRefrigerant();                                                                                   \
    return FRefEqns->Name(A, B, T);                                                                        \
  }

REFRIG_FORWARD_0(double, PCK)
REFRIG_FORWARD_0(double, TCK)
REFRIG_FORWARD_0(double, VCK)
REFRIG_FORWARD_0(double, DCK)
REFRIG_FORWARD_0(double, TriplePoint)
REFRIG_FORWARD_0(double, PMin)
REFRIG_FORWARD_0(double, PMax)
REFRIG_FORWARD_0(double, TMin)
REFRIG_FORWARD_0(double, TMax)
REFRIG_FORWARD_0(double, TMin_dew)
REFRIG_FORWARD_0(double, TMin_liq)
REFRIG_FORWARD_0(double, VMin)
REFRIG_FORWARD_0(double, VMax)
REFRIG_FORWARD_0(double, MolarMass)
REFRIG_FORWARD_0(bool, SupportsLiquid)
REFRIG_FORWARD_0(std::string, ReferenceStr)
REFRIG_FORWARD_0(bool, ASEREPVersion4OrLater)
REFRIG_FORWARD_0(bool, ASEREPVersion5OrLater)
REFRIG_FORWARD_0(bool, SupportsTwoPhaseDetails)
REFRIG_FORWARD_0(bool, HasGlide)

REFRIG_FORWARD_1(TDewP)
REFRIG_FORWARD_1(PDewT)
REFRIG_FORWARD_1(VDewT)
REFRIG_FORWARD_1(VDewP)
REFRIG_FORWARD_1(HDewT)
REFRIG_FORWARD_1(HDewP)
REFRIG_FORWARD_1(SDewT)
REFRIG_FORWARD_1(SDewP)
REFRIG_FORWARD_1(TDewV)
REFRIG_FORWARD_1(TDewS)
REFRIG_FORWARD_1(TDewH)
REFRIG_FORWARD_1(TBubP)
REFRIG_FORWARD_1(PBubT)
REFRIG_FORWARD_1(VBubT)
REFRIG_FORWARD_1(VBubP)
REFRIG_FORWARD_1(HBubT)
REFRIG_FORWARD_1(HBubP)
REFRIG_FORWARD_1(SBubT)
REFRIG_FORWARD_1(SBubP)
REFRIG_FORWARD_1(TBubV)
REFRIG_FORWARD_1(TBubH)
REFRIG_FORWARD_1(TBubS)
REFRIG_FORWARD_1(TBubTDew)
REFRIG_FORWARD_1(TBubTMiddle)
REFRIG_FORWARD_1(TDewTBub)
REFRIG_FORWARD_1(TDewTMiddle)
REFRIG_FORWARD_1(TMiddleTBub)
REFRIG_FORWARD_1(TMiddleTDew)
REFRIG_FORWARD_1(TMiddleP)
REFRIG_FORWARD_1(PTMiddle)
REFRIG_FORWARD_1(PvckT)
REFRIG_FORWARD_1(HvckT)
REFRIG_FORWARD_1(SvckT)
REFRIG_FORWARD_1(TvckP)
REFRIG_FORWARD_1(HvckP)
REFRIG_FORWARD_1(SvckP)
REFRIG_FORWARD_1(CpDewT)
REFRIG_FORWARD_1(CvDewT)
REFRIG_FORWARD_1(CpLiqT)
REFRIG_FORWARD_1(CvLiqT)
REFRIG_FORWARD_1(SpeedOfSoundDewT)
REFRIG_FORWARD_1(SpeedOfSoundLiqT)
REFRIG_FORWARD_1(MuDewT)
REFRIG_FORWARD_1(MuLiqT)
REFRIG_FORWARD_1(CondDewT)
REFRIG_FORWARD_1(CondLiqT)
REFRIG_FORWARD_1(SigmaLiqT)

REFRIG_FORWARD_2(double, TPV)
REFRIG_FORWARD_2(double, TPH)
REFRIG_FORWARD_2(double, TPS)
REFRIG_FORWARD_2(double, PTV)
REFRIG_FORWARD_2(double, HTV)
REFRIG_FORWARD_2(double, HTP)
REFRIG_FORWARD_2(double, STV)
REFRIG_FORWARD_2(double, STP)
REFRIG_FORWARD_2(double, PHT)
REFRIG_FORWARD_2(double, THV)
REFRIG_FORWARD_2(double, VTS)
REFRIG_FORWARD_2(double, TVS)
REFRIG_FORWARD_2(double, RhoPH)
REFRIG_FORWARD_2(double, TPX)
REFRIG_FORWARD_2(double, PTX)
REFRIG_FORWARD_2(double, PHX)
REFRIG_FORWARD_2(double, PSX)
REFRIG_FORWARD_2(double, PVX)
REFRIG_FORWARD_2(double, VPX)
REFRIG_FORWARD_2(double, HPX)
REFRIG_FORWARD_2(double, SPX)
REFRIG_FORWARD_2(double, XPH)
REFRIG_FORWARD_2(double, XPV)
REFRIG_FORWARD_2(double, XTP)
REFRIG_FORWARD_2(double, XTV)
REFRIG_FORWARD_2(double, XTH)
REFRIG_FORWARD_2(double, XTS)
REFRIG_FORWARD_2(double, XPS)
REFRIG_FORWARD_2(double, XVH)
REFRIG_FORWARD_2(double, XVS)
REFRIG_FORWARD_2(double, XHS)
REFRIG_FORWARD_2(double, PTV_TP)
REFRIG_FORWARD_2(double, HTV_TP)
REFRIG_FORWARD_2(double, STV_TP)
REFRIG_FORWARD_2(double, TPV_TP)
REFRIG_FORWARD_2(double, VTP_TP)
REFRIG_FORWARD_2(double, PTVLiq)
REFRIG_FORWARD_2(double, HTVLiq)
REFRIG_FORWARD_2(double, STVLiq)
REFRIG_FORWARD_2(double, CpLiqTV)
REFRIG_FORWARD_2(double, CvLiqTV)
REFRIG_FORWARD_2(double, SpeedOfSoundLiqTV)
REFRIG_FORWARD_2(double, MuLiqTV)
REFRIG_FORWARD_2(double, CondLiqTV)
REFRIG_FORWARD_2(double, SigmaLiqTV)
REFRIG_FORWARD_2(double, TPVLiq)
REFRIG_FORWARD_2(double, VTPLiq)
REFRIG_FORWARD_2(double, CpGasTV)
REFRIG_FORWARD_2(double, CpGasTP)
REFRIG_FORWARD_2(double, CvGasTV)
REFRIG_FORWARD_2(double, CvGasTP)
REFRIG_FORWARD_2(double, SpeedOfSoundTV)
REFRIG_FORWARD_2(double, SpeedOfSoundTP)
REFRIG_FORWARD_2(double, IsentExpTV)
REFRIG_FORWARD_2(double, IsentExpTP)
REFRIG_FORWARD_2(double, SpecHeatRatioTV)
REFRIG_FORWARD_2(double, SpecHeatRatioTP)
REFRIG_FORWARD_2(double, MuGasTV)
REFRIG_FORWARD_2(double, MuGasTP)
REFRIG_FORWARD_2(double, CondGasTV)
REFRIG_FORWARD_2(double, CondGasTP)
REFRIG_FORWARD_2(TRefrigPhase, PhaseTP)
REFRIG_FORWARD_2(TRefrigPhase, PhaseTV)
REFRIG_FORWARD_2(TRefrigPhase, PhaseTH)
REFRIG_FORWARD_2(TRefrigPhase, PhaseTS)
REFRIG_FORWARD_2(TRefrigPhase, PhasePV)
REFRIG_FORWARD_2(TRefrigPhase, PhasePH)
REFRIG_FORWARD_2(TRefrigPhase, PhasePS)
REFRIG_FORWARD_2(TRefrigPhase, PhaseVH)
REFRIG_FORWARD_2(TRefrigPhase, PhaseVS)
REFRIG_FORWARD_2(TRefrigPhase, PhaseHS)

REFRIG_FORWARD_4(TPXDB)
REFRIG_FORWARD_4(PTXDB)
REFRIG_FORWARD_4(VPXDB)
REFRIG_FORWARD_4(HPXDB)
REFRIG_FORWARD_4(SPXDB)
REFRIG_FORWARD_4(XPHDB)
REFRIG_FORWARD_4(XPVDB)

REFRIG_FORWARD_TV(TVSP)
REFRIG_FORWARD_TV(TVHP)
REFRIG_FORWARD_TV(TVHS)
REFRIG_FORWARD_TV(TVPS_TP)
REFRIG_FORWARD_TV(TVHP_TP)
REFRIG_FORWARD_TV(TVHS_TP)
REFRIG_FORWARD_TV(TVPSLiq)
REFRIG_FORWARD_TV(TVHPLiq)
REFRIG_FORWARD_TV(TVHSLiq)

REFRIG_FORWARD_EVAP(EvapTDewTMeanHEvapIn)
REFRIG_FORWARD_EVAP(EvapTMeanTDewHEvapIn)
REFRIG_FORWARD_EVAP(EvapTMeanPeHEvapIn)

#undef REFRIG_FORWARD_0
#undef REFRIG_FORWARD_1
#undef REFRIG_FORWARD_2
#undef REFRIG_FORWARD_4
#undef REFRIG_FORWARD_TV
#undef REFRIG_FORWARD_EVAP

// --- The list ---

TRefrigWrapperList::TRefrigWrapperList() = default;

TRefrigWrapperList::~TRefrigWrapperList()
{
  FList.clear();
  FAserep.reset();
  FRefProp.reset();
}

TRefrigWrapper* TRefrigWrapperList::CreateRefrigerantWrapper()
{
  // A construction that raises leaves no wrapper and uses up no identifier.
  std::unique_ptr<TRefrigWrapper> wrapper(new TRefrigWrapper(*this, FNextRefID));
  ++FNextRefID;
  FList.push_back(std::move(wrapper));
  return FList.back().get();
}

int TRefrigWrapperList::IndexOfRefrig(int RefID) const
{
  for (std::size_t i = 0; i < FList.size(); ++i)
    if (FList[i]->RefID() == RefID)
      return static_cast<int>(i);
  return -1;
}

TRefrigWrapper* TRefrigWrapperList::GetItems(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw EArgumentOutOfRangeException();
  return FList[Index].get();
}

void TRefrigWrapperList::SwitchWrappers()
{
  // The count before the walk: wrappers an event handler adds are not switched.
  const std::size_t count = FList.size();
  for (std::size_t i = 0; i < count && i < FList.size(); ++i) {
    TRefrigWrapper* wrapper = FList[i].get();
    wrapper->SetEquationSet(FDefaultRefrigEqns);
    if (wrapper->EquationSet() != FDefaultRefrigEqns) {
      FDefaultRefrigEqns = wrapper->EquationSet();
      break;
    }
  }
}

void TRefrigWrapperList::SetRefrigerantEquationSet(TRefrigerantEquationSet ASet)
{
  if (ASet == FDefaultRefrigEqns)
    return;
  FDefaultRefrigEqns = ASet;
  SwitchWrappers();
}

bool TRefrigWrapperList::SetRefrigerantLibEqsAndPath(TRefrigerantEquationSet ASet, const std::string& APath)
{
  bool loaded;
  if (ASet == resASEREP) {
    AserepLibPath = APath;
    loaded = ReloadAserep()->Loaded();
  } else {
    RefpropLibPath = APath;
    loaded = ReloadRefProp()->Loaded();
  }
  if (!loaded)
    return false;
  FDefaultRefrigEqns = ASet;
  SwitchWrappers();
  return true;
}

std::vector<TRefrigWrapper*> TRefrigWrapperList::DetachUsers(TRefrigerantEquations* Replaced)
{
  std::vector<TRefrigWrapper*> users;
  for (const auto& wrapper : FList)
    if (Replaced && wrapper->FRefEqns == Replaced) {
      wrapper->FRefEqns = nullptr;
      users.push_back(wrapper.get());
    }
  return users;
}

void TRefrigWrapperList::Reattach(const std::vector<TRefrigWrapper*>& Users)
{
  // The set's setter runs in full on a wrapper without an object: it takes the new object, falls
  // back when its library is missing and installs the designation on it.
  for (TRefrigWrapper* wrapper : Users)
    if (IndexOfRefrig(wrapper->RefID()) >= 0 && !wrapper->FRefEqns)
      wrapper->SetEquationSet(wrapper->FEquationSet);
}

TAserepEquations* TRefrigWrapperList::ReloadAserep()
{
  const std::vector<TRefrigWrapper*> users = DetachUsers(FAserep.get());
  // The old library goes before the new one loads, so that the new object truly loads it anew.
  FAserep.reset();
  FAserep = std::make_unique<TAserepEquations>();
  Reattach(users);
  return FAserep.get();
}

TRefpropEquations* TRefrigWrapperList::ReloadRefProp()
{
  const std::vector<TRefrigWrapper*> users = DetachUsers(FRefProp.get());
  FRefProp.reset();
  FRefProp = std::make_unique<TRefpropEquations>();
  Reattach(users);
  return FRefProp.get();
}

TAserepEquations* TRefrigWrapperList::AserepEquations()
{
  if (!FAserep)
    FAserep = std::make_unique<TAserepEquations>();
  return FAserep.get();
}

TRefpropEquations* TRefrigWrapperList::RefpropEquations()
{
  if (!FRefProp)
    FRefProp = std::make_unique<TRefpropEquations>();
  return FRefProp.get();
}

// --- The process-wide list ---

namespace {

// Plain values, so that they may still be read while the program's static objects are destroyed.
TRefrigWrapperList* GWrapperList = nullptr;
bool GProgramEnding = false;
bool GEndRegistered = false;

void ReleaseWhenDone()
{
  if (GProgramEnding && GWrapperList && GWrapperList->Count() == 0) {
    delete GWrapperList;
    GWrapperList = nullptr;
  }
}

// Runs at program end before the destructors of the static objects made before the list's first use.
// Such objects (the catalogues) may still hold wrappers; the list then lives on until they have given
// the last one back.
void ProgramEnds()
{
  GProgramEnding = true;
  ReleaseWhenDone();
}

} // namespace

TRefrigWrapperList& GetRefrigWrapperList()
{
  if (!GWrapperList) {
    GWrapperList = new TRefrigWrapperList;
    if (!GEndRegistered) {
      GEndRegistered = true;
      std::atexit(ProgramEnds);
    }
  }
  return *GWrapperList;
}

void TRefrigWrapperList::Delete(int RefID)
{
  const int index = IndexOfRefrig(RefID);
  if (index >= 0)
    FList.erase(FList.begin() + index);
  if (this == GWrapperList)
    ReleaseWhenDone();
}
