/*
 * Holds operating conditions as records: a saturated state that keeps temperature and pressure
 * matched, and the evaporator, condenser, defrost, flooded, compressor and capacity conditions. In
 * a saturated state FTDefined tells which of the two values was given; the other is derived from
 * it and follows a change of refrigerant. The other records list their stored items with key,
 * member and default in a Fields template, while AssignDefault sets the same defaults at
 * construction. A new member therefore needs an entry in Fields, AssignDefault and ToDebugText.
 */
#include "linecomponents/conditions/ComponentOpCond.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "refrigerant/RefrigWrapper.h"

namespace trellisor {

void AddDebugValue(TDebugStrings& AStrings, const std::string& Name, double Value)
{
  AStrings.Add(Name + " = " + FloatToStr(Value));
}

void AddDebugFlag(TDebugStrings& AStrings, const std::string& Name, bool Value)
{
  AStrings.Add(Name + " = " + BoolToStr(Value, true));
}

// ---- TComponentOpCond ----------------------------------------------------------------------------

void TComponentOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  AStrings.Add(ClassName());
  AStrings.Add("Refrigerant = " + FRefrig->RNumber());
}

// ---- TSaturatedOpCond ----------------------------------------------------------------------------

void TSaturatedOpCond::SetT(double Value)
{
  // Taken before the limit check, so a temperature that is refused below is still kept in FT while
  // FP and FTDefined stay as they were.
  FT = Value;
  // Saturation is only evaluated below the near-critical limit; a failed limit falls back to just
  // below the critical temperature.
  double TLimit = FRefrig->TDewP(FRefrig->PCK() - FRefrig->NearCriticalMargin());
  // Written as a negation so that NaN also counts as failed: every comparison with NaN is false.
  // Large negative results below -1e30 are the other sign of a failed property call.
  if (!(TLimit >= -1e30))
    TLimit = FRefrig->TCK() - 0.5;
  if (!GreaterOrNaN(TLimit, Value))
    return;
  // From here on the temperature is the given value, and UpdateRefrig derives the pressure from
  // it.
  FTDefined = true;
  // For a mixture, dew and bubble pressure differ at one temperature, and the reference chooses
  // which one counts. The middle is the mean of the two pressures, so 10 and 12 bar give 11 bar.
  // SetP asks for a middle temperature instead, so going from T to P and back need not return
  // exactly the same T.
  switch (FTReference) {
    case tcrDew: FP = FRefrig->PDewT(Value); break;
    case tcrMid: FP = (FRefrig->PDewT(Value) + FRefrig->PBubT(Value)) / 2; break;
    case tcrBub: FP = FRefrig->PBubT(Value); break;
  }
}

void TSaturatedOpCond::SetP(double Value)
{
  FP = Value;
  // Too close to the critical pressure no saturation temperature is looked up: FP keeps the new
  // value, while FT and FTDefined stay unchanged.
  if (Value >= FRefrig->PCK() - FRefrig->NearCriticalMargin())
    return;
  // The pressure is now the given value, and the temperature follows it.
  FTDefined = false;
  switch (FTReference) {
    case tcrDew: FT = FRefrig->TDewP(Value); break;
    case tcrMid: FT = FRefrig->TMiddleP(Value); break;
    case tcrBub: FT = FRefrig->TBubP(Value); break;
  }
}

void TSaturatedOpCond::SetTReference(TSaturatedTemperatureReference Value)
{
  // The given value stays and the derived one is recalculated: with a given T a new reference
  // changes P, with a given P it changes T.
  FTReference = Value;
  UpdateRefrig();
}

void TSaturatedOpCond::UpdateRefrig()
{
  // Needed after each change of the refrigerant's data, since the derived value still belongs to
  // the old state. Feeding the given value back through its own setter leaves it as it is.
  if (FTDefined)
    SetT(FT);
  else
    SetP(FP);
}

void TSaturatedOpCond::Assign(const TSaturatedOpCond& ASource)
{
  // Flag and reference are copied first because the branch below and the setters read them. The
  // refrigerant is not copied, so the derived value is calculated with this object's own
  // refrigerant and can differ from the source's.
  FTDefined = ASource.FTDefined;
  FTReference = ASource.FTReference;
  if (FTDefined)
    SetT(ASource.FT);
  else
    SetP(ASource.FP);
}

void TSaturatedOpCond::AssignDefault(double ATemp, TSaturatedTemperatureReference ARef)
{
  // The reference must be set first, since SetT uses it to choose between dew, middle and bubble
  // pressure.
  FTReference = ARef;
  SetT(ATemp);
}

void TSaturatedOpCond::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                                     const std::string& ID) const
{
  // With key "K" and ID "e" the items are "KTe", "KTeReference" and "KTeDefined". The pressure is
  // not written, not even when it was the given value; the load derives it from the temperature.
  const std::string name = Key + "T" + ID;
  AStorage.WriteDouble(Section, name, FT);
  SaveEnumToStorage(FTReference, AStorage, Section, name + "Reference");
  AStorage.WriteBool(Section, name + "Defined", FTDefined);
}

void TSaturatedOpCond::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                                       const std::string& ID, double DefT, TSaturatedTemperatureReference DefRef)
{
  const std::string name = Key + "T" + ID;
  FT = AStorage.ReadDouble(Section, name, DefT);
  LoadEnumFromStorage(FTReference, AStorage, Section, name + "Reference", DefRef);
  // Needs the reference read above. It also fills FP, which the last step relies on.
  SetT(FT);
  // Read only after SetT, which sets the flag to true for an accepted temperature and would
  // overwrite the stored value. Without a stored flag the temperature counts as given.
  FTDefined = AStorage.ReadBool(Section, name + "Defined", true);
  // The state was given by its pressure. SetT has just derived that pressure from the stored
  // temperature, and SetP makes it the leading value again and recalculates FT from it.
  if (!FTDefined)
    SetP(FP);
}

void TSaturatedOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  AddDebugValue(AStrings, "T", FT);
  AddEnumToDebug(FTReference, AStrings, "TReference");
  AddDebugFlag(AStrings, "TDefined", FTDefined);
}

// Gives both ends of the saturation range at the current pressure. With a dew or bubble reference,
// FT already is one end and only the other is looked up; with the middle reference, both are. The
// result is false if a looked-up temperature is at or below -1e30, the mark of a failed call; the
// outputs are written even then.
bool TSaturatedOpCond::GetTDewBub(double& TDew, double& TBub)
{
  switch (FTReference) {
    case tcrDew:
      TDew = FT;
      TBub = FRefrig->TBubP(FP);
      return !(TBub <= -1e30);
    case tcrBub:
      TBub = FT;
      TDew = FRefrig->TDewP(FP);
      return !(TDew <= -1e30);
    case tcrMid: break;
  }
  TBub = FRefrig->TBubP(FP);
  TDew = FRefrig->TDewP(FP);
  return !(TBub <= -1e30) && !(TDew <= -1e30);
}

// ---- TEvaporatorOpCond ---------------------------------------------------------------------------

TEvaporatorOpCond::TEvaporatorOpCond(TRefrigWrapper* ARefrig, TEvaporatorTemperatureLevel ATempLevel)
  : TComponentOpCond(ARefrig), FSatOpCond(std::make_unique<TSaturatedOpCond>(ARefrig)), FEvapTempLevel(ATempLevel)
{
  // Runs in the body because it needs the saturated state and the temperature level, which the
  // initialiser list has set by then.
  AssignDefault(DefaultOpCond());
}

// Passes each stored item to the visitor as key, member and default. The defaults of the first
// four are functions of the object, because they come from the table row of its own temperature
// level.
template <class V>
void TEvaporatorOpCond::Fields(V&& Field)
{
  // The key is empty because the saturated state forms its own three item names from the ID "e".
  Field("", SaturatedState(
              &TEvaporatorOpCond::FSatOpCond, "e",
              [](const TEvaporatorOpCond& E) { return E.DefaultRow().EvaporatingTemperature; }, tcrDew));
  Field("DT_sh_evap", &TEvaporatorOpCond::FDT_sh_evap,
        [](const TEvaporatorOpCond& E) { return E.DefaultRow().EvaporatorSuperheat; });
  Field("DT_sh_suc", &TEvaporatorOpCond::FDT_sh_suc,
        [](const TEvaporatorOpCond& E) { return E.DefaultRow().SuctionLineSuperheat; });
  Field("EtaHX", &TEvaporatorOpCond::FEtaHX, [](const TEvaporatorOpCond& E) { return E.DefaultRow().EtaHX; });
  // A missing mean temperature takes the object's own Te, so the saturated state has to stay ahead
  // of this entry for a load that goes through the list in order.
  Field("Tmid", &TEvaporatorOpCond::FTMean, &TEvaporatorOpCond::Te);
  Field("TmidDefined", &TEvaporatorOpCond::FTMeanDefined, false);
}

// Fields is a template defined only in this file, so the storage code of the base that uses it is
// instantiated here. Without this line other files would find no definition to link to. The same
// holds for the other records below.
template class TStoredOpCond<TEvaporatorOpCond>;

void TEvaporatorOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  // The temperature level of this evaporator selects the row, so two evaporators of different
  // levels get different defaults from one set.
  const TDefOpCondEvap& row = DefOpCond.EvapCond(FEvapTempLevel);
  FSatOpCond->AssignDefault(row.EvaporatingTemperature, tcrDew);
  FDT_sh_evap = row.EvaporatorSuperheat;
  FDT_sh_suc = row.SuctionLineSuperheat;
  FEtaHX = row.EtaHX;
  // Read back after the saturated state is set: the mean temperature starts equal to the
  // evaporating temperature and counts as not given.
  FTMean = FSatOpCond->T();
  FTMeanDefined = false;
}

void TEvaporatorOpCond::SetTe(double Value)
{
  FSatOpCond->SetT(Value);
  // The evaporating temperature is now the given one. FTMean keeps its old number but no longer
  // leads. SetPe does the same for a given pressure.
  FTMeanDefined = false;
}

void TEvaporatorOpCond::SetPe(double Value)
{
  FSatOpCond->SetP(Value);
  FTMeanDefined = false;
}

void TEvaporatorOpCond::SetTMean(double Value)
{
  FTMean = Value;
  // The dew point belonging to a mean temperature depends on the enthalpy at the evaporator inlet,
  // which only the handler can supply. Without a handler the saturated state keeps its values
  // until UpdateDewPoint is called.
  if (FOnGetHEvapIn) {
    double hEvapIn = NoValue;
    FOnGetHEvapIn(this, hEvapIn);
    // The limit of -1 is not above 0 and so switches off the cap on the distance between dew point
    // and mean temperature.
    UpdateDewPoint(hEvapIn, -1);
  }
  FTMeanDefined = true;
  // Makes the temperature the given value even if no handler was set or SetT refused the dew
  // point, so a change of refrigerant starts from T and not from P.
  FSatOpCond->SetTDefined(true);
}

// Finds the dew point from FTMean and the inlet enthalpy and sets the saturated state to it. A
// positive LimitDT caps the distance: with a mean of 263 K, a limit of 5 and a calculated 270 K,
// the dew point becomes 268 K.
void TEvaporatorOpCond::UpdateDewPoint(double HEvapIn, double LimitDT)
{
  double tDew = NoValue;
  FRefrig->EvapTDewTMeanHEvapIn(FTMean, HEvapIn, tDew);
  if (GreaterOrNaN(LimitDT, 0) && tDew - FTMean > LimitDT)
    tDew = FTMean + LimitDT;
  // Goes to the saturated state directly and not through SetTe, which would clear FTMeanDefined
  // and so lose the fact that the mean temperature was given.
  FSatOpCond->SetT(tDew);
}

void TEvaporatorOpCond::GetSuperheat(double& ADTshTot, double& ADTshUse) const
{
  // The suction line's share counts towards the total but not as useful superheat: 8 K in the
  // evaporator and 10 K in the line give 18 and 8. The limit is applied after adding, to the sum
  // and not to its parts, and the members stay unchanged.
  ADTshTot = FDT_sh_evap + FDT_sh_suc;
  ADTshUse = FDT_sh_evap;
  LimitMinDT(ADTshTot);
  LimitMinDT(ADTshUse);
}

void TEvaporatorOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  // The nested state writes its own class and refrigerant lines first, so the refrigerant appears
  // twice in the output.
  FSatOpCond->ToDebugText(AStrings);
  AddDebugValue(AStrings, "DT_sh_evap", FDT_sh_evap);
  AddDebugValue(AStrings, "DT_sh_suc", FDT_sh_suc);
  AddDebugValue(AStrings, "EtaHX", FEtaHX);
  AddDebugValue(AStrings, "Tmid", FTMean);
  AddDebugFlag(AStrings, "TmidDefined", FTMeanDefined);
}

// ---- TCondenserOpCond ----------------------------------------------------------------------------

TCondenserOpCond::TCondenserOpCond(TRefrigWrapper* ARefrig)
  : TComponentOpCond(ARefrig), FSatOpCond(std::make_unique<TSaturatedOpCond>(ARefrig))
{
  AssignDefault(DefaultOpCond());
}

// All defaults but the altitude come from the common set of standard conditions. That includes the
// reference of the condensing temperature, which is fixed to dew for the evaporator.
template <class V>
void TCondenserOpCond::Fields(V&& Field)
{
  Field("", SaturatedState(&TCondenserOpCond::FSatOpCond, "c",
                           StandardDefault(&TDefaultOperatingConditions::CondensingTemperature),
                           StandardDefault(&TDefaultOperatingConditions::TcReference)));
  Field("Tamb", &TCondenserOpCond::FTamb, StandardDefault(&TDefaultOperatingConditions::AmbientTemperature));
  Field("DT_sc_cond", &TCondenserOpCond::FDT_sc_cond,
        StandardDefault(&TDefaultOperatingConditions::CondenserSubcooling));
  Field("DT_sc_liq", &TCondenserOpCond::FDT_sc_liq,
        StandardDefault(&TDefaultOperatingConditions::LiquidLineSubcooling));
  Field("Altitude", &TCondenserOpCond::FAltitude, 0.0);
}

template class TStoredOpCond<TCondenserOpCond>;

// Must agree with the defaults in Fields, so that a new condenser and one loaded from storage
// without any items are the same.
void TCondenserOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FSatOpCond->AssignDefault(DefOpCond.CondensingTemperature(), DefOpCond.TcReference());
  FTamb = DefOpCond.AmbientTemperature();
  FDT_sc_cond = DefOpCond.CondenserSubcooling();
  FDT_sc_liq = DefOpCond.LiquidLineSubcooling();
  FAltitude = 0;
}

void TCondenserOpCond::GetSubcooling(double& ADTscTot, double& ADTscUse) const
{
  // Works like the superheat: 3 K in the condenser and 2 K in the liquid line give a total of 5,
  // of which 3 count as useful.
  ADTscTot = FDT_sc_cond + FDT_sc_liq;
  ADTscUse = FDT_sc_cond;
  LimitMinDT(ADTscTot);
  LimitMinDT(ADTscUse);
}

void TCondenserOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  FSatOpCond->ToDebugText(AStrings);
  AddDebugValue(AStrings, "Tamb", FTamb);
  AddDebugValue(AStrings, "DT_sc_cond", FDT_sc_cond);
  AddDebugValue(AStrings, "DT_sc_liq", FDT_sc_liq);
  AddDebugValue(AStrings, "Altitude", FAltitude);
}

// ---- TDefrostOpCond ------------------------------------------------------------------------------

TDefrostOpCond::TDefrostOpCond(TRefrigWrapper* ARefrig)
  : TComponentOpCond(ARefrig), FTPReducedSupply(std::make_unique<TSaturatedOpCond>(ARefrig)),
    FTPDefrost(std::make_unique<TSaturatedOpCond>(ARefrig)), FTPDrain(std::make_unique<TSaturatedOpCond>(ARefrig))
{
  AssignDefault(DefaultOpCond());
}

template <class V>
void TDefrostOpCond::Fields(V&& Field)
{
  // Three saturated states share one section and key prefix, so their IDs have to differ. This one
  // leads to items starting with "TCommonHotgasOut", close to but distinct from the separate value
  // "TCommonHotgas" below.
  Field("", SaturatedState(&TDefrostOpCond::FTPReducedSupply, "CommonHotgasOut",
                           StandardDefault(&TDefaultOperatingConditions::TReducedHotgasSupply), tcrDew));
  Field("", SaturatedState(&TDefrostOpCond::FTPDefrost, "Defrost",
                           StandardDefault(&TDefaultOperatingConditions::DefrostTemperature), tcrDew));
  Field("", SaturatedState(&TDefrostOpCond::FTPDrain, "Drain",
                           StandardDefault(&TDefaultOperatingConditions::DrainTemperature), tcrDew));
  Field("TCommonHotgas", &TDefrostOpCond::FTMainHotgasSupply,
        StandardDefault(&TDefaultOperatingConditions::TMainHotGasSupply));
  Field("DrainIsTEvap", &TDefrostOpCond::FDrainIsTEvap, true);
  Field("ValveDimX", &TDefrostOpCond::FValveDimX,
        StandardDefault(&TDefaultOperatingConditions::ValveDimensioningQuality));
  Field("mHotGasFac", &TDefrostOpCond::FmHotGasFac, StandardDefault(&TDefaultOperatingConditions::HotGasMassFlowFac));
  Field("ValveDimXZero", &TDefrostOpCond::FValveDimXZero, false);
}

template class TStoredOpCond<TDefrostOpCond>;

void TDefrostOpCond::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key,
                                     bool OldFormat)
{
  // Has to come first: the old-format values below replace whatever this load has put into the two
  // members.
  TStoredOpCond::LoadFromStorage(AStorage, Section, Key);
  if (OldFormat) {
    // In the old format these two items are not taken from storage, even if they are present; the
    // standard values apply.
    FValveDimX = DefaultOpCond().ValveDimensioningQuality();
    FmHotGasFac = DefaultOpCond().HotGasMassFlowFac();
  }
}

void TDefrostOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FTPReducedSupply->AssignDefault(DefOpCond.TReducedHotgasSupply(), tcrDew);
  FTPDefrost->AssignDefault(DefOpCond.DefrostTemperature(), tcrDew);
  FTPDrain->AssignDefault(DefOpCond.DrainTemperature(), tcrDew);
  FTMainHotgasSupply = DefOpCond.TMainHotGasSupply();
  // The drain temperature set above is kept beside this flag, so both are stored and loaded
  // independently.
  FDrainIsTEvap = true;
  FValveDimX = DefOpCond.ValveDimensioningQuality();
  FmHotGasFac = DefOpCond.HotGasMassFlowFac();
  FValveDimXZero = false;
}

// Each of the three states holds a derived value of its own, so all must be renewed when the
// refrigerant changes. They do not depend on one another, and their order is free.
void TDefrostOpCond::UpdateRefrig()
{
  FTPDefrost->UpdateRefrig();
  FTPReducedSupply->UpdateRefrig();
  FTPDrain->UpdateRefrig();
}

void TDefrostOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  TComponentOpCond::ToDebugText(AStrings);
  // Headings are needed because the three states write the same names, such as "T" and
  // "TReference".
  AStrings.H4("TPReducedSupply");
  FTPReducedSupply->ToDebugText(AStrings);
  AStrings.H4("TPDefrost");
  FTPDefrost->ToDebugText(AStrings);
  AStrings.H4("TPDrain");
  FTPDrain->ToDebugText(AStrings);
  AddDebugValue(AStrings, "TCommonHotgas", FTMainHotgasSupply);
  AddDebugFlag(AStrings, "DrainIsTEvap", FDrainIsTEvap);
  AddDebugValue(AStrings, "ValveDimX", FValveDimX);
  AddDebugValue(AStrings, "mHotGasFac", FmHotGasFac);
  AddDebugFlag(AStrings, "ValveDimXZero", FValveDimXZero);
}

// ---- TFloodedOpCond ------------------------------------------------------------------------------

TFloodedOpCond::TFloodedOpCond() { AssignDefault(DefaultOpCond()); }

// Plain numbers without a saturated state, so this record needs no refrigerant and nothing has to
// be recalculated when it changes.
template <class V>
void TFloodedOpCond::Fields(V&& Field)
{
  Field("CirculationRate", &TFloodedOpCond::FCirculationRate,
        StandardDefault(&TDefaultOperatingConditions::CirculationRate));
  Field("DP_pump", &TFloodedOpCond::FDP_pump, StandardDefault(&TDefaultOperatingConditions::PressureRisePump));
  Field("DP_height", &TFloodedOpCond::FDP_height, StandardDefault(&TDefaultOperatingConditions::PressureRiseGravity));
}

template class TStoredOpCond<TFloodedOpCond>;

void TFloodedOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FCirculationRate = DefOpCond.CirculationRate();
  FDP_pump = DefOpCond.PressureRisePump();
  FDP_height = DefOpCond.PressureRiseGravity();
}

void TFloodedOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  // The name is written out here because the common header would also ask for a refrigerant, which
  // this record does not have. The compressor and capacity records do the same.
  AStrings.Add("TFloodedOpCond");
  AddDebugValue(AStrings, "CirculationRate", FCirculationRate);
  AddDebugValue(AStrings, "DP_pump", FDP_pump);
  AddDebugValue(AStrings, "DP_height", FDP_height);
}

// ---- TCompressorOpCond ---------------------------------------------------------------------------

TCompressorOpCond::TCompressorOpCond() { AssignDefault(DefaultOpCond()); }

template <class V>
void TCompressorOpCond::Fields(V&& Field)
{
  Field("AllUsefulSH", &TCompressorOpCond::FAllUsefulSH, StandardDefault(&TDefaultOperatingConditions::AllUsefulSH));
  Field("FixedRGT", &TCompressorOpCond::FFixedRGT, StandardDefault(&TDefaultOperatingConditions::FixedRGT));
  // Stored whatever FixedRGT says, so the number survives while the flag is off.
  Field("RGT", &TCompressorOpCond::FRGT, StandardDefault(&TDefaultOperatingConditions::RGT));
}

template class TStoredOpCond<TCompressorOpCond>;

void TCompressorOpCond::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FAllUsefulSH = DefOpCond.AllUsefulSH();
  FFixedRGT = DefOpCond.FixedRGT();
  FRGT = DefOpCond.RGT();
}

void TCompressorOpCond::ToDebugText(TDebugStrings& AStrings) const
{
  AStrings.Add("TCompressorOpCond");
  AddDebugFlag(AStrings, "AllUsefulSH", FAllUsefulSH);
  AddDebugFlag(AStrings, "FixedRGT", FFixedRGT);
  AddDebugValue(AStrings, "RGT", FRGT);
}

// ---- TOneStageCapacity ---------------------------------------------------------------------------

TOneStageCapacity::TOneStageCapacity() { AssignDefault(DefaultOpCond()); }

template <class V>
void TOneStageCapacity::Fields(V&& Field)
{
  Field("CapacityGivenAs", &TOneStageCapacity::FCapacityGivenAs,
        StandardDefault(&TDefaultOperatingConditions::CapacityGivenAs));
  Field("Capacity", &TOneStageCapacity::FCapacity, StandardDefault(&TDefaultOperatingConditions::Capacity));
  Field("HotGasByPass", &TOneStageCapacity::FHotGasByPass, false);
  // In percent, so 100 and not 1 stands for the full capacity; AssignDefault uses the same figure.
  Field("CapacityPct", &TOneStageCapacity::FCapacityPct, 100.0);
  Field("UseTdisc", &TOneStageCapacity::FUseTdisc, false);
  // The discharge temperature and the efficiency below are both stored whatever UseTdisc says, so
  // switching the flag loses neither.
  Field("Tdisc", &TOneStageCapacity::FTdisc, StandardDefault(&TDefaultOperatingConditions::DischargeTemperature));
  Field("EtaIs", &TOneStageCapacity::FEtaIs, DefaultEtaIs);
}

template class TStoredOpCond<TOneStageCapacity>;

void TOneStageCapacity::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FCapacityGivenAs = DefOpCond.CapacityGivenAs();
  FCapacity = DefOpCond.Capacity();
  FUseTdisc = false;
  FTdisc = DefOpCond.DischargeTemperature();
  FEtaIs = DefaultEtaIs;
  FHotGasByPass = false;
  FCapacityPct = 100;
}

void TOneStageCapacity::ToDebugText(TDebugStrings& AStrings) const
{
  AStrings.Add("TOneStageCapacity");
  AddEnumToDebug(FCapacityGivenAs, AStrings, "CapacityGivenAs");
  AddDebugValue(AStrings, "Capacity", FCapacity);
  AddDebugFlag(AStrings, "HotGasByPass", FHotGasByPass);
  AddDebugValue(AStrings, "CapacityPct", FCapacityPct);
  AddDebugFlag(AStrings, "UseTdisc", FUseTdisc);
  AddDebugValue(AStrings, "Tdisc", FTdisc);
  AddDebugValue(AStrings, "EtaIs", FEtaIs);
}

// ---- TTwoStageCapacity ---------------------------------------------------------------------------

TTwoStageCapacity::TTwoStageCapacity() { AssignDefault(DefaultOpCond()); }

// Items come in groups for LT, MT and IT. The key strings are what saved data refers to: renaming
// a member is harmless, but a changed key makes the load miss the old item and fall back to the
// default.
template <class V>
void TTwoStageCapacity::Fields(V&& Field)
{
  using TD = TDefaultOperatingConditions;
  Field("Qe_LT", &TTwoStageCapacity::FQe_LT, StandardDefault(&TD::Capacity_LT));
  Field("Qe_MT", &TTwoStageCapacity::FQe_MT, StandardDefault(&TD::Capacity_MT));
  Field("UseTdisc_LT", &TTwoStageCapacity::FUseTdisc_LT, false);
  Field("Tdisc_LT", &TTwoStageCapacity::FTdisc_LT, StandardDefault(&TD::DischargeTemperature_LT));
  Field("UseTdisc_MT", &TTwoStageCapacity::FUseTdisc_MT, false);
  Field("Tdisc_MT", &TTwoStageCapacity::FTdisc_MT, StandardDefault(&TD::DischargeTemperature_MT));
  Field("UseTdisc_IT", &TTwoStageCapacity::FUseTdisc_IT, false);
  // IT has no standard temperature of its own here and takes the MT one; AssignDefault does the
  // same, and the two must be changed together.
  Field("Tdisc_IT", &TTwoStageCapacity::FTdisc_IT, StandardDefault(&TD::DischargeTemperature_MT));
  Field("Qe_AC", &TTwoStageCapacity::FQe_AC, 0.0);
  Field("EtaIs_LT", &TTwoStageCapacity::FEtaIs_LT, DefaultEtaIs);
  Field("EtaIs_MT", &TTwoStageCapacity::FEtaIs_MT, DefaultEtaIs);
  Field("EtaIs_IT", &TTwoStageCapacity::FEtaIs_IT, DefaultEtaIs);
  Field("fQ_LT", &TTwoStageCapacity::FfQ_LT, DefaultfQ);
  Field("fQ_MT", &TTwoStageCapacity::FfQ_MT, DefaultfQ);
  Field("fQ_IT", &TTwoStageCapacity::FfQ_IT, DefaultfQ);
  Field("MaxNumEjectors", &TTwoStageCapacity::FMaxNumEjectors, 1);
  // The keys of this entry and the next are shorter than the member names, and the debug text uses
  // the same short forms.
  Field("EjSelMode", &TTwoStageCapacity::FEjectorSelectionMode, esmLimited);
  Field("fLiqEjSuc", &TTwoStageCapacity::FFacLiqEjectorSuc, DefaultFacLiqEjectorSuc);
  Field("CombiEjector", &TTwoStageCapacity::FCombiEjector, false);
}

template class TStoredOpCond<TTwoStageCapacity>;

// Repeats the defaults of Fields member by member. A value changed in only one of the two places
// would make a new record differ from one loaded without that item.
void TTwoStageCapacity::AssignDefault(const TDefaultOperatingConditions& DefOpCond)
{
  FQe_LT = DefOpCond.Capacity_LT();
  FQe_MT = DefOpCond.Capacity_MT();
  FQe_AC = 0;
  FUseTdisc_LT = false;
  FTdisc_LT = DefOpCond.DischargeTemperature_LT();
  FUseTdisc_MT = false;
  FTdisc_MT = DefOpCond.DischargeTemperature_MT();
  FUseTdisc_IT = false;
  FTdisc_IT = DefOpCond.DischargeTemperature_MT();
  FEtaIs_LT = DefaultEtaIs;
  FEtaIs_MT = DefaultEtaIs;
  FEtaIs_IT = DefaultEtaIs;
  FfQ_LT = DefaultfQ;
  FfQ_MT = DefaultfQ;
  FfQ_IT = DefaultfQ;
  FMaxNumEjectors = 1;
  FEjectorSelectionMode = esmLimited;
  FFacLiqEjectorSuc = DefaultFacLiqEjectorSuc;
  FCombiEjector = false;
}

void TTwoStageCapacity::ToDebugText(TDebugStrings& AStrings) const
{
  AStrings.Add("TTwoStageCapacity");
  AddDebugValue(AStrings, "Qe_LT", FQe_LT);
  AddDebugValue(AStrings, "Qe_MT", FQe_MT);
  AddDebugFlag(AStrings, "UseTdisc_LT", FUseTdisc_LT);
  AddDebugValue(AStrings, "Tdisc_LT", FTdisc_LT);
  AddDebugFlag(AStrings, "UseTdisc_MT", FUseTdisc_MT);
  AddDebugValue(AStrings, "Tdisc_MT", FTdisc_MT);
  AddDebugFlag(AStrings, "UseTdisc_IT", FUseTdisc_IT);
  AddDebugValue(AStrings, "Tdisc_IT", FTdisc_IT);
  AddDebugValue(AStrings, "Qe_AC", FQe_AC);
  AddDebugValue(AStrings, "EtaIs_LT", FEtaIs_LT);
  AddDebugValue(AStrings, "EtaIs_MT", FEtaIs_MT);
  AddDebugValue(AStrings, "EtaIs_IT", FEtaIs_IT);
  AddDebugValue(AStrings, "fQ_LT", FfQ_LT);
  AddDebugValue(AStrings, "fQ_MT", FfQ_MT);
  AddDebugValue(AStrings, "fQ_IT", FfQ_IT);
  // A whole number, so it is converted directly here, as AddDebugValue takes a double.
  AStrings.Add("MaxNumEjectors = " + IntToStr(FMaxNumEjectors));
  AddEnumToDebug(FEjectorSelectionMode, AStrings, "EjSelMode");
  AddDebugValue(AStrings, "fLiqEjSuc", FFacLiqEjectorSuc);
  AddDebugFlag(AStrings, "CombiEjector", FCombiEjector);
}

}  // namespace trellisor
