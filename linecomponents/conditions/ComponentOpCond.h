#pragma once
// The parts a set of operating conditions is made of: a saturation state given by temperature or
// pressure, the evaporator, the condenser, hot-gas defrost, pump or gravity circulation, the
// compressor's suction rule and the one- and two-stage capacities.
//
// Temperatures in K, pressures in Pa, enthalpies in J/kg. Each part takes its defaults from the default
// operating conditions (DefaultOpCond()) when it is created. The refrigerant-dependent parts compute
// through the wrapper of their owner, which they do not own; keys in storage are the caller's prefix
// followed by the item names below, spelt as older files hold them.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"

#include <functional>
#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TRefrigWrapper;
class TEvaporatorOpCond;

// Debug lines of the condition parts: "Name = " and the value in the general number format, or the
// flag as "True" / "False".
void AddDebugValue(TDebugStrings& AStrings, const std::string& Name, double Value);
void AddDebugFlag(TDebugStrings& AStrings, const std::string& Name, bool Value);

// Asks the owner for the enthalpy of the liquid entering the expansion device (J/kg).
using TGetHEvapInEvent = std::function<void(TEvaporatorOpCond* Sender, double& HEvapIn)>;

// Base of the parts that compute with a refrigerant.
class TComponentOpCond
{
public:
  explicit TComponentOpCond(TRefrigWrapper* ARefrig) : FRefrig(ARefrig) {}
  virtual ~TComponentOpCond() = default;
  TComponentOpCond(const TComponentOpCond&) = delete;
  TComponentOpCond& operator=(const TComponentOpCond&) = delete;

  // The class name, then "Refrigerant = " and the wrapper's designation.
  virtual void ToDebugText(TDebugStrings& AStrings) const;
  virtual std::string ClassName() const = 0;
  TRefrigWrapper* Refrig() const { return FRefrig; }

protected:
  TRefrigWrapper* FRefrig;  // the owner's, not owned
};

// One saturation state. Either T or P defines it (TDefined); the other follows from the refrigerant
// as long as the state lies below the critical pressure minus the wrapper's NearCriticalMargin(). Above
// that limit a value is stored alone.
class TSaturatedOpCond : public TComponentOpCond
{
public:
  explicit TSaturatedOpCond(TRefrigWrapper* ARefrig) : TComponentOpCond(ARefrig) {}

  std::string ClassName() const override { return "TSaturatedOpCond"; }
  // Copies TDefined and TReference, then takes the source's defining quantity.
  void Assign(const TSaturatedOpCond& ASource);
  void AssignDefault(double ATemp, TSaturatedTemperatureReference ARef);
  // Items Key + "T" + ID, Key + "T" + ID + "Reference" and Key + "T" + ID + "Defined"; P is not stored.
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                     const std::string& ID) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                       const std::string& ID, double DefT, TSaturatedTemperatureReference DefRef);
  void ToDebugText(TDebugStrings& AStrings) const override;
  // Recomputes the state for the wrapper's current refrigerant from its defining quantity.
  void UpdateRefrig();
  // Dew and bubble temperature at this state; false when a needed property call failed.
  bool GetTDewBub(double& TDew, double& TBub);

  double T() const { return FT; }
  void SetT(double Value);
  double P() const { return FP; }
  void SetP(double Value);
  TSaturatedTemperatureReference TReference() const { return FTReference; }
  void SetTReference(TSaturatedTemperatureReference Value);
  bool TDefined() const { return FTDefined; }
  void SetTDefined(bool Value) { FTDefined = Value; }

private:
  TSaturatedTemperatureReference FTReference = tcrDew;
  double FT = 0;
  double FP = 0;
  bool FTDefined = true;
};

// A load default read from the standard defaults (DefaultOpCond()) when the load runs.
template <class R>
auto StandardDefault(R (TDefaultOperatingConditions::*Getter)() const)
{
  return [Getter] { return (DefaultOpCond().*Getter)(); };
}

// A saturated state of a part as an entry of its field list, listed with the key ""; its items are
// Key + "T" + ID and the two after it (TSaturatedOpCond), loaded with the defaults DefT and DefRef (a
// value or a function of the part or of nothing, as in a field list) and copied by the state's Assign:
//
//   Field("", SaturatedState(&TCondenserOpCond::FSatOpCond, "c", DefT, DefRef));
template <class T, class TDefT, class TDefRef>
auto SaturatedState(std::unique_ptr<TSaturatedOpCond> T::*State, const char* ID, TDefT DefT, TDefRef DefRef)
{
  return TCustomField{
    [State, ID](const T& Part, TDataStorage& S, const std::string& Sec, const std::string& Key) {
      (Part.*State)->SaveToStorage(S, Sec, Key, ID);
    },
    [State, ID, DefT, DefRef](T& Part, const TDataStorage& S, const std::string& Sec, const std::string& Key) {
      (Part.*State)
        ->LoadFromStorage(S, Sec, Key, ID, TFieldList::DefaultFor(Part, DefT), TFieldList::DefaultFor(Part, DefRef));
    },
    [State](T& Part, const T& Source) { (Part.*State)->Assign(*(Source.*State)); }};
}

// Save, load and copy of a condition part, from its field list (StoredFields.h), its saturated states
// first. A part is made for its owner's refrigerant wrapper, so it is copied by Assign only.
template <class T>
class TStoredOpCond
{
public:
  void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  void Assign(const T& ASource);

private:
  const T& Self() const { return static_cast<const T&>(*this); }
  T& Self() { return static_cast<T&>(*this); }
};

// Not inline: each part's class instantiates them beside its list (the extern declarations below).
template <class T>
void TStoredOpCond<T>::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  TFieldList::Save(Self(), AStorage, Section, Key);
}

template <class T>
void TStoredOpCond<T>::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  TFieldList::Load(Self(), AStorage, Section, Key);
}

template <class T>
void TStoredOpCond<T>::Assign(const T& ASource)
{
  TFieldList::Assign(Self(), ASource);
}

// The evaporator of one temperature level. Te is the dew temperature of SatOpCond's reference; with
// TMeanDefined, Te follows from the mean temperature and the inlet enthalpy (blends with glide).
class TEvaporatorOpCond : public TComponentOpCond, public TStoredOpCond<TEvaporatorOpCond>
{
public:
  TEvaporatorOpCond(TRefrigWrapper* ARefrig, TEvaporatorTemperatureLevel ATempLevel);

  std::string ClassName() const override { return "TEvaporatorOpCond"; }
  // Save, load and Assign (TStoredOpCond) leave the level and the event as they are.
  // From the defaults' row of this part's level.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const override;
  void UpdateRefrig() { FSatOpCond->UpdateRefrig(); }
  // Total (evaporator + suction line) and useful superheat, each at least MinDT.
  void GetSuperheat(double& ADTshTot, double& ADTshUse) const;
  // Te from TMean and the inlet enthalpy; a positive LimitDT caps Te - TMean (LimitDT <= 0: no cap).
  void UpdateDewPoint(double HEvapIn, double LimitDT);

  double Te() const { return FSatOpCond->T(); }
  void SetTe(double Value);
  double Pe() const { return FSatOpCond->P(); }
  void SetPe(double Value);
  bool TeDefined() const { return FSatOpCond->TDefined(); }
  void SetTeDefined(bool Value) { FSatOpCond->SetTDefined(Value); }
  double TMean() const { return FTMean; }
  void SetTMean(double Value);
  bool TMeanDefined() const { return FTMeanDefined; }
  void SetTMeanDefined(bool Value) { FTMeanDefined = Value; }
  double DT_sh_evap() const { return FDT_sh_evap; }
  void SetDT_sh_evap(double Value) { FDT_sh_evap = Value; }
  double DT_sh_suc() const { return FDT_sh_suc; }
  void SetDT_sh_suc(double Value) { FDT_sh_suc = Value; }
  double EtaHX() const { return FEtaHX; }
  void SetEtaHX(double Value) { FEtaHX = Value; }
  TEvaporatorTemperatureLevel EvapTempLevel() const { return FEvapTempLevel; }
  const TGetHEvapInEvent& OnGetHEvapIn() const { return FOnGetHEvapIn; }
  void SetOnGetHEvapIn(TGetHEvapInEvent Value) { FOnGetHEvapIn = std::move(Value); }
  TSaturatedOpCond& SatOpCond() const { return *FSatOpCond; }

private:
  // The standard defaults' row of this part's level.
  const TDefOpCondEvap& DefaultRow() const { return DefaultOpCond().EvapCond(FEvapTempLevel); }

  std::unique_ptr<TSaturatedOpCond> FSatOpCond;
  double FDT_sh_evap = 0;
  double FDT_sh_suc = 0;
  double FEtaHX = 0;
  TEvaporatorTemperatureLevel FEvapTempLevel;
  double FTMean = 0;
  bool FTMeanDefined = false;
  TGetHEvapInEvent FOnGetHEvapIn;

  friend class TFieldList;
  // The stored and copied data, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

class TCondenserOpCond : public TComponentOpCond, public TStoredOpCond<TCondenserOpCond>
{
public:
  explicit TCondenserOpCond(TRefrigWrapper* ARefrig);

  std::string ClassName() const override { return "TCondenserOpCond"; }
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const override;
  void UpdateRefrig() { FSatOpCond->UpdateRefrig(); }
  // Total (condenser + liquid line) and useful subcooling, each at least MinDT.
  void GetSubcooling(double& ADTscTot, double& ADTscUse) const;
  bool GetTcDewBub(double& TcDew, double& TcBub) { return FSatOpCond->GetTDewBub(TcDew, TcBub); }

  double Tc() const { return FSatOpCond->T(); }
  void SetTc(double Value) { FSatOpCond->SetT(Value); }
  double Pc() const { return FSatOpCond->P(); }
  void SetPc(double Value) { FSatOpCond->SetP(Value); }
  bool TcDefined() const { return FSatOpCond->TDefined(); }
  void SetTcDefined(bool Value) { FSatOpCond->SetTDefined(Value); }
  TSaturatedTemperatureReference TcReference() const { return FSatOpCond->TReference(); }
  void SetTcReference(TSaturatedTemperatureReference Value) { FSatOpCond->SetTReference(Value); }
  double DT_sc_cond() const { return FDT_sc_cond; }
  void SetDT_sc_cond(double Value) { FDT_sc_cond = Value; }
  double DT_sc_liq() const { return FDT_sc_liq; }
  void SetDT_sc_liq(double Value) { FDT_sc_liq = Value; }
  double Tamb() const { return FTamb; }
  void SetTamb(double Value) { FTamb = Value; }
  double Altitude() const { return FAltitude; }  // m
  void SetAltitude(double Value) { FAltitude = Value; }
  TSaturatedOpCond& SatOpCond() const { return *FSatOpCond; }

private:
  std::unique_ptr<TSaturatedOpCond> FSatOpCond;
  double FDT_sc_cond = 0;
  double FDT_sc_liq = 0;
  double FTamb = 0;
  double FAltitude = 0;

  friend class TFieldList;
  // The stored and copied data, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Hot-gas defrost: the main supply at the condensing pressure, the reduced (common) supply, the
// evaporator being defrosted and the drain.
class TDefrostOpCond : public TComponentOpCond, public TStoredOpCond<TDefrostOpCond>
{
public:
  explicit TDefrostOpCond(TRefrigWrapper* ARefrig);

  std::string ClassName() const override { return "TDefrostOpCond"; }
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  // OldFormat: the storage is of the old format (IsOldStorageFormat), whose "ValveDimX" and
  // "mHotGasFac" items had another meaning; the two then take the standard defaults.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                       bool OldFormat = false);
  void ToDebugText(TDebugStrings& AStrings) const override;
  void UpdateRefrig();

  double TReducedHotgasSupply() const { return FTPReducedSupply->T(); }
  void SetTReducedHotgasSupply(double Value) { FTPReducedSupply->SetT(Value); }
  double PReducedHotgasSupply() const { return FTPReducedSupply->P(); }
  void SetPReducedHotgasSupply(double Value) { FTPReducedSupply->SetP(Value); }
  bool TReducedHotgasSupplyDefined() const { return FTPReducedSupply->TDefined(); }
  void SetTReducedHotgasSupplyDefined(bool Value) { FTPReducedSupply->SetTDefined(Value); }
  double TDefrost() const { return FTPDefrost->T(); }
  void SetTDefrost(double Value) { FTPDefrost->SetT(Value); }
  double PDefrost() const { return FTPDefrost->P(); }
  void SetPDefrost(double Value) { FTPDefrost->SetP(Value); }
  bool TDefrostDefined() const { return FTPDefrost->TDefined(); }
  void SetTDefrostDefined(bool Value) { FTPDefrost->SetTDefined(Value); }
  double TDrain() const { return FTPDrain->T(); }
  void SetTDrain(double Value) { FTPDrain->SetT(Value); }
  double PDrain() const { return FTPDrain->P(); }
  void SetPDrain(double Value) { FTPDrain->SetP(Value); }
  bool TDrainDefined() const { return FTPDrain->TDefined(); }
  void SetTDrainDefined(bool Value) { FTPDrain->SetTDefined(Value); }
  // Taken at the condensing pressure.
  double TMainHotgasSupply() const { return FTMainHotgasSupply; }
  void SetTMainHotgasSupply(double Value) { FTMainHotgasSupply = Value; }
  bool DrainIsTEvap() const { return FDrainIsTEvap; }
  void SetDrainIsTEvap(bool Value) { FDrainIsTEvap = Value; }
  // Vapour quality the drain side is dimensioned for; ValveDimXZero dimensions it for 0 instead.
  double ValveDimX() const { return FValveDimX; }
  void SetValveDimX(double Value) { FValveDimX = Value; }
  bool ValveDimXZero() const { return FValveDimXZero; }
  void SetValveDimXZero(bool Value) { FValveDimXZero = Value; }
  // Hot-gas mass flow relative to the evaporator capacity.
  double mHotGasFac() const { return FmHotGasFac; }
  void SetmHotGasFac(double Value) { FmHotGasFac = Value; }
  TSaturatedOpCond& TPReducedSupply() const { return *FTPReducedSupply; }
  TSaturatedOpCond& TPDefrost() const { return *FTPDefrost; }
  TSaturatedOpCond& TPDrain() const { return *FTPDrain; }

private:
  double FTMainHotgasSupply = 0;
  bool FDrainIsTEvap = true;
  double FValveDimX = 0;
  double FmHotGasFac = 0;
  bool FValveDimXZero = false;
  std::unique_ptr<TSaturatedOpCond> FTPReducedSupply;
  std::unique_ptr<TSaturatedOpCond> FTPDefrost;
  std::unique_ptr<TSaturatedOpCond> FTPDrain;

  friend class TFieldList;
  // The stored and copied data, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Pump or gravity circulation of a flooded evaporator.
class TFloodedOpCond : public TStoredOpCond<TFloodedOpCond>
{
public:
  TFloodedOpCond();

  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const;

  // Circulated over evaporated mass; values of at least 1 are used.
  double CirculationRate() const { return FCirculationRate; }
  void SetCirculationRate(double Value) { FCirculationRate = Value; }
  double DP_pump() const { return FDP_pump; }  // Pa
  void SetDP_pump(double Value) { FDP_pump = Value; }
  double DP_height() const { return FDP_height; }  // m of liquid
  void SetDP_height(double Value) { FDP_height = Value; }

private:
  double FCirculationRate = 0;
  double FDP_pump = 0;
  double FDP_height = 0;

  friend class TFieldList;
  // The stored and copied fields, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// How the suction superheat is counted.
class TCompressorOpCond : public TStoredOpCond<TCompressorOpCond>
{
public:
  TCompressorOpCond();

  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const;

  // Return-gas (suction) temperature, used when FixedRGT.
  double RGT() const { return FRGT; }
  void SetRGT(double Value) { FRGT = Value; }
  bool FixedRGT() const { return FFixedRGT; }
  void SetFixedRGT(bool Value) { FFixedRGT = Value; }
  bool AllUsefulSH() const { return FAllUsefulSH; }
  void SetAllUsefulSH(bool Value) { FAllUsefulSH = Value; }

private:
  double FRGT = 0;
  bool FFixedRGT = false;
  bool FAllUsefulSH = false;

  friend class TFieldList;
  // The stored and copied fields, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

class TOneStageCapacity : public TStoredOpCond<TOneStageCapacity>
{
public:
  TOneStageCapacity();

  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const;

  TCapacityInputType CapacityGivenAs() const { return FCapacityGivenAs; }
  void SetCapacityGivenAs(TCapacityInputType Value) { FCapacityGivenAs = Value; }
  // W, or kg/s for citMdotLine.
  double Capacity() const { return FCapacity; }
  void SetCapacity(double Value) { FCapacity = Value; }
  // Part load in percent of full load (hot-gas bypass).
  double CapacityPct() const { return FCapacityPct; }
  void SetCapacityPct(double Value) { FCapacityPct = Value; }
  bool HotGasByPass() const { return FHotGasByPass; }
  void SetHotGasByPass(bool Value) { FHotGasByPass = Value; }
  // Held for callers only: neither defaulted, copied (Assign copies every other field), stored nor
  // printed.
  double Qe() const { return FQe; }
  void SetQe(double Value) { FQe = Value; }
  // An input when UseTdisc, otherwise the solver's result.
  double Tdisc() const { return FTdisc; }
  void SetTdisc(double Value) { FTdisc = Value; }
  bool UseTdisc() const { return FUseTdisc; }
  void SetUseTdisc(bool Value) { FUseTdisc = Value; }
  double EtaIs() const { return FEtaIs; }
  void SetEtaIs(double Value) { FEtaIs = Value; }

private:
  TCapacityInputType FCapacityGivenAs = citQe;
  double FCapacity = 0;
  double FCapacityPct = 0;
  bool FHotGasByPass = false;
  double FQe = 0;
  double FTdisc = 0;
  bool FUseTdisc = false;
  double FEtaIs = 0;

  friend class TFieldList;
  // The stored and copied fields, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Capacities and compressors of the transcritical booster: LT and MT evaporators and compressors, the
// parallel (IT) compressor on the receiver and the air-conditioning (AC) load on the receiver.
class TTwoStageCapacity : public TStoredOpCond<TTwoStageCapacity>
{
public:
  TTwoStageCapacity();

  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  void ToDebugText(TDebugStrings& AStrings) const;

  double Qe_LT() const { return FQe_LT; }
  void SetQe_LT(double Value) { FQe_LT = Value; }
  double Qe_MT() const { return FQe_MT; }
  void SetQe_MT(double Value) { FQe_MT = Value; }
  double Qe_AC() const { return FQe_AC; }
  void SetQe_AC(double Value) { FQe_AC = Value; }
  double Tdisc_LT() const { return FTdisc_LT; }
  void SetTdisc_LT(double Value) { FTdisc_LT = Value; }
  double Tdisc_MT() const { return FTdisc_MT; }
  void SetTdisc_MT(double Value) { FTdisc_MT = Value; }
  bool UseTdisc_LT() const { return FUseTdisc_LT; }
  void SetUseTdisc_LT(bool Value) { FUseTdisc_LT = Value; }
  bool UseTdisc_MT() const { return FUseTdisc_MT; }
  void SetUseTdisc_MT(bool Value) { FUseTdisc_MT = Value; }
  double EtaIs_LT() const { return FEtaIs_LT; }
  void SetEtaIs_LT(double Value) { FEtaIs_LT = Value; }
  double EtaIs_MT() const { return FEtaIs_MT; }
  void SetEtaIs_MT(double Value) { FEtaIs_MT = Value; }
  double EtaIs_IT() const { return FEtaIs_IT; }
  void SetEtaIs_IT(double Value) { FEtaIs_IT = Value; }
  int MaxNumEjectors() const { return FMaxNumEjectors; }
  void SetMaxNumEjectors(int Value) { FMaxNumEjectors = Value; }
  THPEjectorSelectionMode EjectorSelectionMode() const { return FEjectorSelectionMode; }
  void SetEjectorSelectionMode(THPEjectorSelectionMode Value) { FEjectorSelectionMode = Value; }
  // Fractions of the compressors' enthalpy rise lost as heat.
  double fQ_LT() const { return FfQ_LT; }
  void SetfQ_LT(double Value) { FfQ_LT = Value; }
  double fQ_MT() const { return FfQ_MT; }
  void SetfQ_MT(double Value) { FfQ_MT = Value; }
  double fQ_IT() const { return FfQ_IT; }
  void SetfQ_IT(double Value) { FfQ_IT = Value; }
  // Liquid-ejector suction flow as a fraction of the MT evaporator mass flow.
  double FacLiqEjectorSuc() const { return FFacLiqEjectorSuc; }
  void SetFacLiqEjectorSuc(double Value) { FFacLiqEjectorSuc = Value; }
  bool UseTdisc_IT() const { return FUseTdisc_IT; }
  void SetUseTdisc_IT(bool Value) { FUseTdisc_IT = Value; }
  double Tdisc_IT() const { return FTdisc_IT; }
  void SetTdisc_IT(double Value) { FTdisc_IT = Value; }
  bool CombiEjector() const { return FCombiEjector; }
  void SetCombiEjector(bool Value) { FCombiEjector = Value; }

private:
  double FQe_LT = 0;
  double FQe_MT = 0;
  double FQe_AC = 0;
  double FTdisc_LT = 0;
  double FTdisc_MT = 0;
  bool FUseTdisc_LT = false;
  bool FUseTdisc_MT = false;
  double FEtaIs_LT = 0;
  double FEtaIs_MT = 0;
  double FEtaIs_IT = 0;
  int FMaxNumEjectors = 0;
  THPEjectorSelectionMode FEjectorSelectionMode = esmLimited;
  double FfQ_LT = 0;
  double FfQ_MT = 0;
  double FfQ_IT = 0;
  double FFacLiqEjectorSuc = 0;
  bool FUseTdisc_IT = false;
  double FTdisc_IT = 0;
  bool FCombiEjector = false;

  friend class TFieldList;
  // The stored and copied fields, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Instantiated in ComponentOpCond.cpp, beside the parts' lists.
extern template class TStoredOpCond<TEvaporatorOpCond>;
extern template class TStoredOpCond<TCondenserOpCond>;
extern template class TStoredOpCond<TDefrostOpCond>;
extern template class TStoredOpCond<TFloodedOpCond>;
extern template class TStoredOpCond<TCompressorOpCond>;
extern template class TStoredOpCond<TOneStageCapacity>;
extern template class TStoredOpCond<TTwoStageCapacity>;

}  // namespace trellisor
