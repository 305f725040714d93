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

#include "refrigerant/RefrigerantEquations.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class TAserepEquations;
class TRefpropEquations;
class TRefrigWrapper;
class TRefrigWrapperList;

enum TRefrigerantEquationSet : unsigned char { resASEREP = 0, resREFPROP = 1 };

using TOnEquationSetChanged = std::function<void(TRefrigWrapper* Sender, TRefrigerantEquationSet CurrentEquationSet)>;

// An index outside the list.
class EArgumentOutOfRangeException : public std::runtime_error {
public:
  EArgumentOutOfRangeException() : std::runtime_error("Argument out of range") {}
};

class TRefrigWrapper {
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

  double PCK();
  double TCK();
  double VCK();
  double DCK();
  double TriplePoint();
  double PMin();
  double PMax();
  double TMin();
  double TMax();
  double TMin_dew();
  double TMin_liq();
  double VMin();
  double VMax();
  bool SupportsLiquid();
  double MolarMass();

  // --- Library and fluid queries ---
  std::string ReferenceStr();
  bool ASEREPVersion4OrLater();
  bool ASEREPVersion5OrLater();
  bool SupportsTwoPhaseDetails();
  bool HasGlide();
  void GetRefrigerantList(std::string& AStr);
  // Forwarded without installing the designation.
  void InitInput();

  // --- Dew line ---
  double TDewP(double P);
  double PDewT(double T);
  double VDewT(double T);
  double VDewP(double P);
  double HDewT(double T);
  double HDewP(double P);
  double SDewT(double T);
  double SDewP(double P);
  // Specific internal energy of the saturated vapour: HDewP - P VDewP.
  double UDewP(double P);
  double TDewV(double V);
  double TDewS(double S);
  double TDewH(double H);
  void TPVDewS(double S, double& TDew, double& PDew, double& VDew);

  // --- Bubble line ---
  double TBubP(double P);
  double PBubT(double T);
  double VBubT(double T);
  double VBubP(double P);
  double HBubT(double T);
  double HBubP(double P);
  double SBubT(double T);
  double SBubP(double P);
  double TBubV(double V);
  double TBubH(double H);
  double TBubS(double S);

  // --- Glide conversions ---
  double TBubTDew(double TDew);
  double TBubTMiddle(double TMiddle);
  double TDewTBub(double TBub);
  double TDewTMiddle(double TMiddle);
  double TMiddleTBub(double TBub);
  double TMiddleTDew(double TDew);
  double TMiddleP(double P);
  double PTMiddle(double TMiddle);

  // --- Critical isochore ---
  double PvckT(double T);
  double HvckT(double T);
  double SvckT(double T);
  double TvckP(double P);
  double HvckP(double P);
  double SvckP(double P);

  // --- Single-phase states ---
  double TPV(double P, double V);
  double TPH(double P, double H);
  double TPS(double P, double S);
  double PTV(double T, double V);
  // xLiqGas 0 chooses the liquid root, any other value the gas root.
  double VTP(double T, double P, unsigned char xLiqGas);
  double HTV(double T, double V);
  double HTP(double T, double P);
  double STV(double T, double V);
  double STP(double T, double P);
  double PHT(double H, double T);
  double THV(double H, double V);
  double VTS(double T, double S);
  double TVS(double V, double S);
  void TVSP(double S, double P, double& T, double& V);
  void TVHP(double H, double P, double& T, double& V);
  void TVHS(double H, double S, double& T, double& V);
  double RhoPH(double P, double H);

  // --- Two-phase by quality ---
  double TPX(double P, double X);
  double PTX(double T, double X);
  double PHX(double H, double X);
  double PSX(double S, double X);
  double PVX(double V, double X);
  double VPX(double P, double X);
  double HPX(double P, double X);
  double SPX(double P, double X);
  double XPH(double P, double H);
  double XPV(double P, double V);
  double XTP(double T, double P);
  double XTV(double T, double V);
  double XTH(double T, double H);
  double XTS(double T, double S);
  double XPS(double P, double S);
  double XVH(double V, double H);
  double XVS(double V, double S);
  double XHS(double H, double S);

  // --- Two-phase from given saturation values ---
  double TPXDB(double P, double X, double TDew, double TBub);
  double PTXDB(double T, double X, double PDew, double PBub);
  double VPXDB(double P, double X, double VDew, double VBub);
  double HPXDB(double P, double X, double HDew, double HBub);
  double SPXDB(double P, double X, double SDew, double SBub);
  double XPHDB(double P, double H, double HDew, double HBub);
  double XPVDB(double P, double V, double VDew, double VBub);

  // --- Two-phase region ---
  double PTV_TP(double T, double V);
  double HTV_TP(double T, double V);
  double STV_TP(double T, double V);
  double TPV_TP(double P, double V);
  double VTP_TP(double T, double P);
  void TVPS_TP(double P, double S, double& T, double& V);
  void TVHP_TP(double H, double P, double& T, double& V);
  void TVHS_TP(double H, double S, double& T, double& V);

  // --- Liquid region ---
  double PTVLiq(double T, double V);
  double HTVLiq(double T, double V);
  double STVLiq(double T, double V);
  double CpLiqTV(double T, double V);
  double CvLiqTV(double T, double V);
  double SpeedOfSoundLiqTV(double T, double V);
  double MuLiqTV(double T, double V);
  double CondLiqTV(double T, double V);
  double SigmaLiqTV(double T, double V);
  double TPVLiq(double P, double V);
  double VTPLiq(double T, double P);
  void TVPSLiq(double P, double S, double& T, double& V);
  void TVHPLiq(double H, double P, double& T, double& V);
  void TVHSLiq(double H, double S, double& T, double& V);

  // --- Caloric and transport ---
  double CpDewT(double T);
  double CvDewT(double T);
  double CpGasTV(double T, double V);
  double CpGasTP(double T, double P);
  double CvGasTV(double T, double V);
  double CvGasTP(double T, double P);
  double CpLiqT(double T);
  double CvLiqT(double T);
  double SpeedOfSoundDewT(double T);
  double SpeedOfSoundTV(double T, double V);
  double SpeedOfSoundTP(double T, double P);
  double SpeedOfSoundLiqT(double T);
  double IsentExpTV(double T, double V);
  double IsentExpTP(double T, double P);
  double SpecHeatRatioTV(double T, double V);
  double SpecHeatRatioTP(double T, double P);
  double MuDewT(double T);
  double MuGasTV(double T, double V);
  double MuGasTP(double T, double P);
  double MuLiqT(double T);
  double CondDewT(double T);
  double CondGasTV(double T, double V);
  double CondGasTP(double T, double P);
  double CondLiqT(double T);
  double SigmaLiqT(double T);

  // --- Evaporator temperatures (true on success) ---
  bool EvapTDewTMeanHEvapIn(double TMean, double HEvapIn, double& TDew);
  bool EvapTMeanTDewHEvapIn(double TDew, double HEvapIn, double& TMean);
  bool EvapTMeanPeHEvapIn(double Pe, double HEvapIn, double& TMean);

  // --- Phase ---
  TRefrigPhase PhaseTP(double T, double P);
  TRefrigPhase PhaseTV(double T, double V);
  TRefrigPhase PhaseTH(double T, double H);
  TRefrigPhase PhaseTS(double T, double S);
  TRefrigPhase PhasePV(double P, double V);
  TRefrigPhase PhasePH(double P, double H);
  TRefrigPhase PhasePS(double P, double S);
  TRefrigPhase PhaseVH(double V, double H);
  TRefrigPhase PhaseVS(double V, double S);
  TRefrigPhase PhaseHS(double H, double S);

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

class TRefrigWrapperList {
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

  std::vector<std::unique_ptr<TRefrigWrapper>> FList;
  int FNextRefID = 0;
  std::unique_ptr<TAserepEquations> FAserep;
  std::unique_ptr<TRefpropEquations> FRefProp;
  TRefrigerantEquationSet FDefaultRefrigEqns = resASEREP;
};

// The process-wide list, created on first use. At program end it is freed as soon as the last
// wrapper has been given back, so clients freed later in the program's end (catalogue singletons)
// can still delete their wrappers.
TRefrigWrapperList& GetRefrigWrapperList();
