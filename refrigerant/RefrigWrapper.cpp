#include "refrigerant/RefrigWrapper.h"

#include "refrigerant/AserepEquations.h"
#include "refrigerant/RefpropEquations.h"

#include "foundation/components/DefaultOperatingConditions.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <cstdlib>

namespace trellisor {

// --- The wrapper ---

TRefrigWrapper::TRefrigWrapper(TRefrigWrapperList& AList, int aRefID)
  : FNearCriticalMargin(trellisor::NearCriticalMargin), FOwner(AList)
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
  TAserepEquations* Aserep = FOwner.AserepEquations();
  FRefEqns = Aserep;
  FValidRefrig = Aserep->Loaded();
  if (FValidRefrig)
    return;
  if (!Aserep->Settings().FallbackToInternalCO2)
    throw ETrellisorError("Refrigerant property equations not found. Reinstall application!");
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
#define REFRIG_FORWARD_LIMIT(Name) \
  double TRefrigWrapper::Name()    \
  {                                \
    AssertRefrigerant();           \
    return FRefEqns->Name();       \
  }
#define REFRIG_FORWARD_TYPED(Result, Name, Params, Args) \
  Result TRefrigWrapper::Name Params                     \
  {                                                      \
    AssertRefrigerant();                                 \
    return FRefEqns->Name Args;                          \
  }
#define REFRIG_FORWARD_SHAPED(Shape, Name, Params, Args) REFRIG_FORWARD_TYPED(REFRIG_RESULT_##Shape, Name, Params, Args)
REFRIG_LIMITS(REFRIG_FORWARD_LIMIT)
REFRIG_QUERIES(REFRIG_FORWARD_TYPED)
REFRIG_OFFERED_SHAPED(REFRIG_FORWARD_SHAPED)
REFRIG_GENERIC(REFRIG_FORWARD_TYPED)
#undef REFRIG_FORWARD_LIMIT
#undef REFRIG_FORWARD_TYPED
#undef REFRIG_FORWARD_SHAPED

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
  const auto Found = std::lower_bound(FList.begin(), FList.end(), RefID,
                                      [](const auto& Wrapper, int ID) { return Wrapper->RefID() < ID; });
  if (Found == FList.end() || (*Found)->RefID() != RefID)
    return -1;
  return static_cast<int>(Found - FList.begin());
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
    FAserepSettings.LibPath = APath;
    loaded = ReloadAserep()->Loaded();
  } else {
    FRefpropSettings.LibPath = APath;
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
  FAserep = std::make_unique<TAserepEquations>(FAserepSettings);
  Reattach(users);
  return FAserep.get();
}

TRefpropEquations* TRefrigWrapperList::ReloadRefProp()
{
  const std::vector<TRefrigWrapper*> users = DetachUsers(FRefProp.get());
  FRefProp.reset();
  FRefProp = std::make_unique<TRefpropEquations>(FRefpropSettings);
  Reattach(users);
  return FRefProp.get();
}

TAserepEquations* TRefrigWrapperList::AserepEquations()
{
  if (!FAserep)
    FAserep = std::make_unique<TAserepEquations>(FAserepSettings);
  return FAserep.get();
}

TRefpropEquations* TRefrigWrapperList::RefpropEquations()
{
  if (!FRefProp)
    FRefProp = std::make_unique<TRefpropEquations>(FRefpropSettings);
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

}  // namespace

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

}  // namespace trellisor
