#pragma once
// The refrigerant-property handle of every calculating object, and the process-wide list that owns the
// handles and one shared equation object per backend.
//
// The property libraries hold one current fluid each, so all wrappers of one backend share its object:
// before every forwarded operation a wrapper installs its own designation on the shared object (a
// case-insensitive comparison when it is already installed). Operations, units and the no-value
// convention are those of TRefrigerantEquations; the wrapper adds no conversion and no check.
//
// Use from one thread only: the shared objects hold one current fluid and unguarded caches.

#include "platform/Error.h"
#include "refrigerant/PropertyLibrarySettings.h"
#include "refrigerant/RefrigerantEquations.h"

#define REFRIG_WRAPPER_LIMIT(Name) double Name();

#include <functional>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace trellisor {

class TAserepEquations;
class TRefpropEquations;
class TRefrigWrapper;
class TRefrigWrapperList;

enum TRefrigerantEquationSet : unsigned char
{
  resASEREP = 0,
  resREFPROP = 1
};

using TOnEquationSetChanged = std::function<void(TRefrigWrapper* Sender, TRefrigerantEquationSet CurrentEquationSet)>;

// An index outside the list.
class EArgumentOutOfRangeException : public ETrellisorError
{
public:
  EArgumentOutOfRangeException() : ETrellisorError("Argument out of range") {}
};

class TRefrigWrapper
{
public:
  TRefrigWrapper(const TRefrigWrapper&) = delete;
  TRefrigWrapper& operator=(const TRefrigWrapper&) = delete;

  int RefID() const { return FRefID; }
  // The full path of the library file of the shared object.
  std::string DLLFileName();
  // The wrapper's own designation ("R134a" at creation); writing it installs the fluid at once.
  std::string RNumber();
  void SetRNumber(const std::string& Value);
  TRefrigerantEquationSet EquationSet() const { return FEquationSet; }
  void SetEquationSet(TRefrigerantEquationSet Value);
  // The shared object's error flag, cleared by reading; it may have been left by another wrapper.
  bool Err();
  // False only after a set change failed while the ASEREP library is missing too.
  bool ValidRefrig() const { return FValidRefrig; }
  // Pa; the calculations through this wrapper evaluate saturation states only below the critical
  // pressure less this margin (NearCriticalMargin at creation). Kept per wrapper, not with the shared
  // object: a transcritical cycle run widens it on the wrapper of its own operating conditions alone.
  double NearCriticalMargin() const { return FNearCriticalMargin; }
  void SetNearCriticalMargin(double Value) { FNearCriticalMargin = Value; }
  bool ValidRNumber();
  std::string LastErrStr();

  const TOnRefrigerantChanged& OnBeforeRefrigerantChanged() const { return FOnBeforeRefrigerantChanged; }
  void SetOnBeforeRefrigerantChanged(TOnRefrigerantChanged Value) { FOnBeforeRefrigerantChanged = std::move(Value); }
  const TOnRefrigerantChanged& OnAfterRefrigerantChanged() const { return FOnAfterRefrigerantChanged; }
  void SetOnAfterRefrigerantChanged(TOnRefrigerantChanged Value) { FOnAfterRefrigerantChanged = std::move(Value); }
  const TOnEquationSetChanged& OnAfterEquationSetChanged() const { return FOnAfterEquationSetChanged; }
  void SetOnAfterEquationSetChanged(TOnEquationSetChanged Value) { FOnAfterEquationSetChanged = std::move(Value); }
  const TOnEquationSetChanged& OnBeforeEquationSetChanged() const { return FOnBeforeEquationSetChanged; }
  void SetOnBeforeEquationSetChanged(TOnEquationSetChanged Value) { FOnBeforeEquationSetChanged = std::move(Value); }

  // The operations of the equation object (RefrigerantOperations.h), each after installing this wrapper's
  // designation on the shared object: critical data and limits, library and fluid queries, dew and
  // bubble lines, glide conversions, critical isochore, single-phase states (VTP's xLiqGas 0 chooses
  // the liquid root, any other value the gas root), two-phase states, compressed liquid, caloric and
  // transport properties, evaporator temperatures (true on success) and phases.
  REFRIG_LIMITS(REFRIG_WRAPPER_LIMIT)
  REFRIG_QUERIES(REFRIG_DECLARE_TYPED)
  REFRIG_OFFERED_SHAPED(REFRIG_DECLARE_SHAPED)
  REFRIG_GENERIC(REFRIG_DECLARE_TYPED)
  void TPVDewS(double S, double& TDew, double& PDew, double& VDew);
  void GetRefrigerantList(std::string& AStr);
  // Forwarded without installing the designation.
  void InitInput();
  // Specific internal energy of the saturated vapour: HDewP - P VDewP.
  double UDewP(double P);

private:
  friend class TRefrigWrapperList;
  // Only the list creates wrappers (CreateRefrigerantWrapper).
  TRefrigWrapper(TRefrigWrapperList& AList, int aRefID);

  // Makes the shared object compute for this wrapper's designation.
  void AssertRefrigerant();
  // The equation set's fallback: the ASEREP object, and without its library the built-in CO2.
  void Fallback(std::string& Old);

  // The shared equation object in use; owned by the list, unset only while the wrapper is built or
  // its object is being replaced.
  TRefrigerantEquations* FRefEqns = nullptr;
  TRefrigerantEquationSet FEquationSet = resASEREP;
  bool FValidRefrig = false;
  double FNearCriticalMargin;
  std::string FRNumber;
  int FRefID = 0;
  bool FInUpdate = false;
  TOnEquationSetChanged FOnBeforeEquationSetChanged;
  TOnEquationSetChanged FOnAfterEquationSetChanged;
  TOnRefrigerantChanged FOnAfterRefrigerantChanged;
  TOnRefrigerantChanged FOnBeforeRefrigerantChanged;
  // The list that owns this wrapper and the shared objects.
  TRefrigWrapperList& FOwner;
};

class TRefrigWrapperList
{
public:
  TRefrigWrapperList();
  // Frees the wrappers still in the list, then the ASEREP object, then the REFPROP object.
  ~TRefrigWrapperList();
  TRefrigWrapperList(const TRefrigWrapperList&) = delete;
  TRefrigWrapperList& operator=(const TRefrigWrapperList&) = delete;

  // A new wrapper on the default set with "R134a"; owned by the list until Delete. Identifiers run
  // 0, 1, 2, ... and are never reused.
  TRefrigWrapper* CreateRefrigerantWrapper();
  // Frees the wrapper with that identifier; nothing when there is none.
  void Delete(int RefID);
  int IndexOfRefrig(int RefID) const;
  int Count() const { return static_cast<int>(FList.size()); }
  // EArgumentOutOfRangeException outside 0 ... Count - 1.
  TRefrigWrapper* GetItems(int Index) const;

  TRefrigerantEquationSet GetRefrigerantEquationSet() const { return FDefaultRefrigEqns; }
  // New default set, applied to the wrappers from the first on; a wrapper that falls back to another
  // set makes that the default and ends the walk.
  void SetRefrigerantEquationSet(TRefrigerantEquationSet ASet);
  // New library folder of one backend: reload it and, when it loads, make it the default set. False
  // when the library does not load; the default set then stays what it was.
  bool SetRefrigerantLibEqsAndPath(TRefrigerantEquationSet ASet, const std::string& APath);
  // What the shared objects are made with (library folders empty: the program folder). A change
  // takes effect when the object is next made: at its first use or at a reload.
  TAserepSettings& AserepSettings() { return FAserepSettings; }
  TRefpropSettings& RefpropSettings() { return FRefpropSettings; }
  // Replace the shared object by a new one, which loads its library. Every wrapper that used the
  // replaced object is given the new one (and falls back when its library did not load).
  TAserepEquations* ReloadAserep();
  TRefpropEquations* ReloadRefProp();

  // The shared objects, created (and their libraries loaded) on first use.
  TAserepEquations* AserepEquations();
  TRefpropEquations* RefpropEquations();

private:
  void SwitchWrappers();
  // The wrappers that use Replaced lose it now and get the new object of their set afterwards.
  std::vector<TRefrigWrapper*> DetachUsers(TRefrigerantEquations* Replaced);
  void Reattach(const std::vector<TRefrigWrapper*>& Users);

  // In the order made, so by ascending identifier. A catalogue frees its products' wrappers oldest
  // first, near the front: a deque gives them up without moving the rest.
  std::deque<std::unique_ptr<TRefrigWrapper>> FList;
  int FNextRefID = 0;
  TAserepSettings FAserepSettings;
  TRefpropSettings FRefpropSettings;
  std::unique_ptr<TAserepEquations> FAserep;
  std::unique_ptr<TRefpropEquations> FRefProp;
  TRefrigerantEquationSet FDefaultRefrigEqns = resASEREP;
};

// The process-wide list, created on first use. At program end it is freed as soon as the last
// wrapper has been given back, so clients freed later in the program's end (catalogue singletons)
// can still delete their wrappers.
TRefrigWrapperList& GetRefrigWrapperList();

}  // namespace trellisor
