/*
 * Holds the operating state of a refrigeration system as a set of condition parts built around one
 * refrigerant wrapper. SetRefrigerant switches the wrapper, whose change event comes back through
 * RefrigerantChanged and has parts recompute unless FCreating or FInternalChange is set. Copying,
 * saving and loading walk the list in Parts and so share its order. Where a part needs a value
 * from others, a handler bound in the constructor calls back into this class. The refrigerant has
 * to be settled before the parts are filled.
 */
#include "linecomponents/conditions/OperatingConditions.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/storage/EnumStorage.h"
#include "foundation/components/WarnList.h"
#include "platform/FloatCompare.h"
#include "platform/TextCase.h"
#include "refrigerant/RefrigWrapper.h"

#include <cmath>
#include <type_traits>

namespace trellisor {

namespace {

// Sets a flag for the duration of a scope, also when the scope ends by an exception.
class TFlagScope
{
public:
  explicit TFlagScope(bool& AFlag) : FFlag(AFlag) { FFlag = true; }
  // Writes false rather than the earlier value, so two scopes on the same flag must not nest: the
  // end of the inner one would clear it for the outer one.
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

private:
  bool& FFlag;
};

}  // namespace

TOperatingConditions::TOperatingConditions()
{
  // SetRefrigerant below can fire the change handler while the part pointers are still null; the
  // flag makes RefrigerantChanged return before it touches them.
  TFlagScope creating(FCreating);
  FRefrig = GetRefrigWrapperList().CreateRefrigerantWrapper();
  FRefrig->SetOnAfterRefrigerantChanged(
    [this](TRefrigerantEquations*, const std::string& CurrentRNumber) { RefrigerantChanged(CurrentRNumber); });
  SetRefrigerant(DefaultOpCond().DefaultRefrigerant());
  FEvapOpCond = std::make_unique<TEvaporatorOpCond>(FRefrig, etlUndef);
  FEvapOpCond->SetOnGetHEvapIn([this](TEvaporatorOpCond* Sender, double& HEvapIn) { GetHEvapIn(Sender, HEvapIn); });
  FCondOpCond = std::make_unique<TCondenserOpCond>(FRefrig);
  FDefrostOpCond = std::make_unique<TDefrostOpCond>(FRefrig);
  FFloodedOpCond = std::make_unique<TFloodedOpCond>();
  FCompOpCond = std::make_unique<TCompressorOpCond>();
  FOneStage = std::make_unique<TOneStageCapacity>();
  FTCEvapOpCond_LT = std::make_unique<TEvaporatorOpCond>(FRefrig, etlLT);
  FTCEvapOpCond_MT = std::make_unique<TEvaporatorOpCond>(FRefrig, etlMT);
  FTCHPOpCond = std::make_unique<TTCHighPressureOpCond>(FRefrig);
  FTCHPOpCond->SetOnGetPReceiverOpt(
    [this](TTCHighPressureOpCond* Sender, double& POpt) { GetPReceiverOpt(Sender, POpt); });
  FTCHPVDimOpCond = std::make_unique<TTCDimGCOpCond>(FRefrig, true);
  FTCGBVDimOpCond = std::make_unique<TTCDimGCOpCond>(FRefrig, false);
  FTwoStage = std::make_unique<TTwoStageCapacity>();
}

TOperatingConditions::~TOperatingConditions()
{
  // Detached first, so that the wrapper cannot call back into an object being destroyed. The parts
  // go after this body, when the wrapper has been given back, so their destructors must not use
  // it.
  FRefrig->SetOnAfterRefrigerantChanged(nullptr);
  GetRefrigWrapperList().Delete(FRefrig->RefID());
  FRefrig = nullptr;
}

bool TOperatingConditions::ValidRefrig() const { return FRefrig->ValidRefrig() && FRefrig->ValidRNumber(); }

std::string TOperatingConditions::Refrigerant() const { return FRefrig ? FRefrig->RNumber() : FRefrigerant; }

void TOperatingConditions::SetRefrigerant(const std::string& Value)
{
  FRefrigerant = Value;
  if (FRefrig && Value != FRefrig->RNumber())
    FRefrig->SetRNumber(Value);
}

void TOperatingConditions::RefrigerantChanged(const std::string&)
{
  // During an internal change the caller fills the parts itself, and without a valid designation
  // there is nothing to recompute from.
  if (FCreating || FInternalChange || !FRefrig->ValidRNumber())
    return;
  FTCEvapOpCond_LT->UpdateRefrig();
  FTCEvapOpCond_MT->UpdateRefrig();
  FTCHPOpCond->UpdateRefrig();
  FEvapOpCond->UpdateRefrig();
  FCondOpCond->UpdateRefrig();
  FDefrostOpCond->UpdateRefrig();
}

void TOperatingConditions::SetSystemType(TSystemType Value)
{
  FSystemType = Value;
  if (Value != stPumpDefrost && Value != stGravityDefrost)
    return;
  // Hot gas must flow from the condenser down to the reduced supply, the defrosted evaporator and
  // on to the evaporating level; each step reads what the earlier ones left.
  TDefrostOpCond& defrost = *FDefrostOpCond;
  if (LessOrNaN(defrost.TReducedHotgasSupply(), defrost.TDefrost()))
    defrost.SetTReducedHotgasSupply(defrost.TDefrost() + 5);
  // Still needed after the step above when the gap is under 0.1 K: with both at 283 the first test
  // is false and this one lowers TDefrost to 282.
  if (GreaterOrNaN(defrost.TDefrost(), defrost.TReducedHotgasSupply() - 0.1))
    defrost.SetTDefrost(defrost.TReducedHotgasSupply() - 1);
  if (LessOrNaN(defrost.TDefrost(), FEvapOpCond->Te() + 0.1))
    FEvapOpCond->SetTe(defrost.TDefrost() - 1);
  // With the supply and Tc both at 288, Tc rises to 289. The next step compares this new Tc, so a
  // main supply of 289 becomes 290.
  if (LessOrNaN(FCondOpCond->Tc(), defrost.TReducedHotgasSupply() + 0.1))
    FCondOpCond->SetTc(defrost.TReducedHotgasSupply() + 1);
  if (GreaterOrNaN(FCondOpCond->Tc(), defrost.TMainHotgasSupply() - 0.1))
    defrost.SetTMainHotgasSupply(FCondOpCond->Tc() + 1);
}

void TOperatingConditions::Assign(const TOperatingConditions& OpCond, bool IgnoreFloat)
{
  if (&OpCond == this)
    return;
  {
    TFlagScope internalChange(FInternalChange);
    // Set before the refrigerant, whose choice reads it, and written directly so that
    // SetSystemType does not shift temperatures that are about to be copied over.
    FSystemType = OpCond.FSystemType;
    if (FSystemType == stTranscritical)
      SetRefrigerant("R744");
    else if (Trim(OpCond.FRefrigerant).empty())
      SetRefrigerant("R134a");
    else
      SetRefrigerant(OpCond.Refrigerant());
    Parts([&](auto Part, const char*) {
      // The member pointer's type singles out the part at compile time. This works because just
      // one member has that type; the same test on an evaporator part would match three.
      if constexpr (std::is_same_v<decltype(Part), decltype(&TOperatingConditions::FFloodedOpCond)>)
        if (IgnoreFloat)
          return;
      (this->*Part)->Assign(*(OpCond.*Part));
    });
    if (GreaterOrNaN(FEvapOpCond->Te(), FCondOpCond->Tc() - 1))
      FEvapOpCond->SetTe(FCondOpCond->Tc() - 10);
  }
}

// The parts in storage order, each with what its keys add to the caller's prefix.
template <class F>
void TOperatingConditions::Parts(F&& Part)
{
  // Parts of the same class need different suffixes, or they would overwrite each other's keys:
  // with the prefix "A", the "Pgc" values of the last two go to "A_HPVPgc" and "A_GBVPgc". A part
  // added here is copied, saved and loaded, but AssignDefault and ToDebugText name the parts by
  // hand.
  Part(&TOperatingConditions::FEvapOpCond, "");
  Part(&TOperatingConditions::FCondOpCond, "");
  Part(&TOperatingConditions::FFloodedOpCond, "");
  Part(&TOperatingConditions::FCompOpCond, "");
  Part(&TOperatingConditions::FOneStage, "");
  Part(&TOperatingConditions::FTCEvapOpCond_LT, "_LT");
  Part(&TOperatingConditions::FTCEvapOpCond_MT, "_MT");
  Part(&TOperatingConditions::FTCHPOpCond, "");
  Part(&TOperatingConditions::FTwoStage, "");
  Part(&TOperatingConditions::FDefrostOpCond, "");
  Part(&TOperatingConditions::FTCHPVDimOpCond, "_HPV");
  Part(&TOperatingConditions::FTCGBVDimOpCond, "_GBV");
}

void TOperatingConditions::AssignDefault(const TDefaultOperatingConditions& OpCond, bool CondUnitSC, bool IgnoreFloat,
                                         int Transcritical)
{
  TFlagScope internalChange(FInternalChange);
  if (Transcritical == 1)
    SetRefrigerant("R744");
  else if (Trim(OpCond.DefaultRefrigerant()).empty())
    SetRefrigerant("R134a");
  else
    SetRefrigerant(OpCond.DefaultRefrigerant());
  FEvapOpCond->AssignDefault(OpCond);
  FCondOpCond->AssignDefault(OpCond);
  FDefrostOpCond->AssignDefault(OpCond);
  if (!IgnoreFloat)
    FFloodedOpCond->AssignDefault(OpCond);
  FCompOpCond->AssignDefault(OpCond);
  FOneStage->AssignDefault(OpCond);
  FTCEvapOpCond_LT->AssignDefault(OpCond);
  FTCEvapOpCond_MT->AssignDefault(OpCond);
  FTCHPOpCond->AssignDefault(OpCond);
  FTwoStage->AssignDefault(OpCond);
  FTCHPVDimOpCond->AssignDefault(OpCond);
  FTCGBVDimOpCond->AssignDefault(OpCond);
  // Has to follow the defaults above, which would otherwise overwrite these three settings.
  if (CondUnitSC) {
    FOneStage->SetCapacityGivenAs(citQe);
    FCondOpCond->SetDT_sc_cond(OpCond.CondUnitSubcooling());
    FCondOpCond->SetTcReference(tcrDew);
  }
}

void TOperatingConditions::SaveToStorage(TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key) const
{
  SaveEnumToStorage(FSystemType, AStorage, Section, Key + "SystemType");
  AStorage.WriteString(Section, Key + "Refrigerant", FRefrigerant);
  Parts([&](auto Part, const char* Suffix) { (this->*Part)->SaveToStorage(AStorage, Section, Key + Suffix); });
}

void TOperatingConditions::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                           const std::string& Key)
{
  FLoadErrors.Clear();
  LoadEnumFromStorage(FSystemType, AStorage, Section, Key + "SystemType", stDry);
  {
    TFlagScope internalChange(FInternalChange);
    SetRefrigerant(AStorage.ReadString(Section, Key + "Refrigerant", DefaultOpCond().DefaultRefrigerant()));
  }
  if (!ValidRefrig()) {
    // Taken before the fallback, since Refrigerant() reads the wrapper and would afterwards return
    // the default's name.
    FLoadErrors.Add(Refrigerant());
    FRefrigerant = DefaultOpCond().DefaultRefrigerant();
    FRefrig->SetRNumber(FRefrigerant);
  }
  Parts([&](auto Part, const char* Suffix) { (this->*Part)->LoadFromStorage(AStorage, Section, Key + Suffix); });
}

void TOperatingConditions::ToDebugText(TDebugStrings& AStrings) const
{
  AStrings.H2("Operating conditions");
  AddEnumToDebug(FSystemType, AStrings, "SystemType");
  AStrings.Add("Refrigerant = " + FRefrigerant);
  AStrings.H3("EvapOpCond");
  FEvapOpCond->ToDebugText(AStrings);
  AStrings.H3("CondOpCond");
  FCondOpCond->ToDebugText(AStrings);
  AStrings.H3("FloodedOpCond");
  FFloodedOpCond->ToDebugText(AStrings);
  AStrings.H3("CompOpCond");
  FCompOpCond->ToDebugText(AStrings);
  AStrings.H3("OneStage");
  FOneStage->ToDebugText(AStrings);
  AStrings.H3("TCEvapOpCond_LT");
  FTCEvapOpCond_LT->ToDebugText(AStrings);
  AStrings.H3("TCEvapOpCond_MT");
  FTCEvapOpCond_MT->ToDebugText(AStrings);
  AStrings.H3("TCHPOpCond");
  FTCHPOpCond->ToDebugText(AStrings);
  AStrings.H3("TwoStage");
  FTwoStage->ToDebugText(AStrings);
  AStrings.H3("DefrostOpCond");
  FDefrostOpCond->ToDebugText(AStrings);
  AStrings.H3("TCHPVDimOpCond");
  FTCHPVDimOpCond->ToDebugText(AStrings);
  AStrings.H3("TCGBVDimOpCond");
  FTCGBVDimOpCond->ToDebugText(AStrings);
}

void TOperatingConditions::GetHEvapIn(TEvaporatorOpCond*, double& HEvapIn)
{
  double tcDew = 0;
  double tcBub = 0;
  FCondOpCond->GetTcDewBub(tcDew, tcBub);
  double dtScTot = 0;
  double dtScUse = 0;
  FCondOpCond->GetSubcooling(dtScTot, dtScUse);
  // Subcooling counts from the bubble point: a bubble temperature of 313 with 5 K in total gives
  // 308. HTVLiq takes v instead of a pressure, so v is first found at t and the condensing
  // pressure.
  const double t = tcBub - dtScTot;
  const double v = FRefrig->VTPLiq(t, FCondOpCond->Pc());
  HEvapIn = FRefrig->HTVLiq(t, v);
}

bool TOperatingConditions::GetSuperheat(double ATe, double& ADTshTot, double& ADTshUse, TWarnList* ErrValue)
{
  // A fixed RGT takes precedence over AllUsefulSH, and ATe matters only in this case: RGT 293 with
  // ATe 263 gives 30 for both values. Otherwise DT_sh_evap 8 and DT_sh_suc 10 give 18 total and 8
  // useful, or 8 and 8 with AllUsefulSH.
  if (FCompOpCond->FixedRGT()) {
    ADTshTot = FCompOpCond->RGT() - ATe;
    ADTshUse = ADTshTot;
  } else if (FCompOpCond->AllUsefulSH()) {
    ADTshTot = FEvapOpCond->DT_sh_evap();
    ADTshUse = ADTshTot;
  } else {
    ADTshTot = FEvapOpCond->DT_sh_evap() + FEvapOpCond->DT_sh_suc();
    ADTshUse = FEvapOpCond->DT_sh_evap();
  }
  bool result = true;
  // Tested before LimitMinDT, which would hide a negative total. RGT 260 with ATe 263 puts the raw
  // -3 into the entry and makes the result false.
  if (LessOrNaN(ADTshTot, 0)) {
    if (ErrValue)
      ErrValue->Add(TWarnErrorValue{-8, ADTshTot, 0, ""});
    result = false;
  }
  LimitMinDT(ADTshTot);
  LimitMinDT(ADTshUse);
  return result;
}

bool TOperatingConditions::GetSuperheatSubcooling(double ATe, double& ADTshTot, double& ADTshUse, double& ADTscTot,
                                                  double& ADTscUse, TWarnList* ErrValue)
{
  FCondOpCond->GetSubcooling(ADTscTot, ADTscUse);
  return GetSuperheat(ATe, ADTshTot, ADTshUse, ErrValue);
}

void TOperatingConditions::GetPReceiverOpt(TTCHighPressureOpCond*, double& POpt)
{
  const double peBar = FTCEvapOpCond_MT->Pe() / 1e5;
  const double pgcBar = FTCHPOpCond->Pgc() / 1e5;
  // A geometric mean weighted 3.1 to 1 towards the evaporating pressure; the outer exponent is
  // 1/4.1, the inverse of the sum of the weights. Pressures of 30 and 90 bar give about 39.2 bar,
  // and two equal pressures give that same pressure.
  POpt = std::pow(std::pow(peBar, 3.1) * pgcBar, 0.24390243902439024) * 1e5;
}

}  // namespace trellisor
