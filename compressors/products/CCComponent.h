#pragma once
// The base of every compressor and condensing-unit product of the compressor catalogue: identity and
// catalogue data, the compressor pack with its capacity steps, which calculated result is the active
// one, the step calculations, capacity matching by interpolation between steps, and the speed,
// frequency, power-supply and access answers.
//
// Active result: 0 or more is a main capacity step of the lead compressor; -1 the economizer result,
// -2 the result interpolated between two main steps, -3 the liquid-injection result.
//
// The codes of the entries this class and the condensing units add to the product's lists are in
// compressors/MessageCodes.h.
//
// Credentials (user names and passwords) are catalogue data: never log, show or put them in texts.

#include "compressors/performance/CapacityStep.h"
#include "compressors/performance/CapacityStepResult.h"
#include "compressors/performance/Compressor.h"
#include "compressors/performance/CompressorEnvelope.h"
#include "foundation/system/MadeOnUse.h"
#include "foundation/database/AccessCredentials.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/components/FrigontaComponent.h"
#include "foundation/components/InfoCode.h"
#include "foundation/components/PolyCorrectionFactors.h"
#include "foundation/components/SharedText.h"
#include "foundation/storage/StoredFields.h"
#include "platform/StringList.h"

#include <memory>
#include <string>

namespace trellisor {

class TCompressorCycle;
class TPowerCode;

// K
inline constexpr double LowSuperheatLimit = 5.0;

// The economizer injection coefficient of a product that names none.
inline constexpr double DefaultEco_Inj_Coef = 1.45;

class TCCComponent : public TStored<TCCComponent, TFrigontaComponent>
{
public:
  TCCComponent();
  ~TCCComponent() override;

  static std::unique_ptr<TCCComponent> Create();
  // CreateCopy with the product's own type.
  std::unique_ptr<TCCComponent> CreateCCCopy() const;

  // ---- calculation (virtual in this order) -------------------------------------------------------
  // Adds warning 7 for a total superheat below 5 K (or undefined) and answers false; products
  // override it with their envelope test.
  virtual bool CheckOperatingPoint(TCompressorCycle& ACycle);
  virtual double GetI_tot() const;
  virtual double GetW_tot() const;
  // rpm of main step Index (-1 economizer, -3 liquid injection); without a set speed the supply's
  // standard speed (2900 rpm at 50 Hz, 3500 rpm at 60 Hz), else 0.
  virtual double Speed(int Index) const;
  virtual double MaxSpeed() const;
  // Recalculates the active result.
  virtual bool CalculateAtCurrentCapacity(TCompressorCycle& CompCycle, bool& NumericalError);
  // Every step: economizer, liquid injection, then the main steps until one fails numerically.
  virtual bool CalculateCapacity(TCompressorCycle& CompCycle, bool& NumericalError);
  // One step. The caller has computed the cycle's state points.
  virtual bool CalculateCapacity(TCompressorCycle& CompCycle, int CapacityIdx, bool CheckPoint, bool CalcTDisc,
                                 bool IgnoreEnvelopeErrors, bool& NumericalError);

  // Calculates steps down from the largest until one is below WantedCooling (W) and interpolates;
  // ccrMax above the largest step, ccrOnOff below the smallest, ccrMatch between two steps. Errors
  // -51 and -52 answer ccrOnOff with CapPct 0.
  TCapacityControlResult MatchCapacity(double WantedCooling, TCompressorCycle& CompCycle, int& CapIdxLow,
                                       int& CapIdxHigh, double& CapPct, bool CheckPoint, bool CalcTDisc,
                                       bool IgnoreEnvelopeErrors);
  // Makes the result interpolated between main steps Idx1 and Idx2 at WantedCap (Qe, or Qc when
  // IsQe is false) the active one. False, with error -52 and a reset interpolated result, when the
  // two steps' values are equal.
  bool Interpolate(double WantedCap, bool IsQe, int Idx1, int Idx2);
  void InterpolateResult(double Fac, int Idx1, int Idx2);
  // Frequency bounds (Hz) and main steps around AFrequency; indices -1 when no step matches.
  void FindMaxMinCapFrequency(double AFrequency, double& FreqMin, double& FreqMax, int& IdxCapMin,
                              int& IdxCapMax) const;
  void StoreCurrentResult();
  void RestoreCurrentResult();
  bool HasStoredResult() const { return FStored != nullptr; }

  // ---- results and steps (no calculation) --------------------------------------------------------
  // Index outside the main steps, or a pack without compressors, raises std::out_of_range.
  TCoeffLimit& MainCoeffLimits(int Index) const;
  TCapacityStepResult& CapResults(int Index) const;
  TCapacityStepResult& CapResult() const;
  // CapResult, or null where there is none to give (no compressor, no such step).
  TCapacityStepResult* CapResultOrNull() const;
  TCompressorEnvelope* ActiveEnvelope() const;
  TCoeffLimit& CoeffLimitForActiveEnvelope() const;
  TCoeffLimit& EconomizerCoeffLimit() const;
  TCoeffLimit& LICoeffLimit() const;
  TCapacityStepResult& EconomizerResult() const;
  TCapacityStepResult& LIResult() const;
  TEconomizerResults& EcoResults() const;
  bool ActiveEconomizer() const;
  bool ActiveLiquidInjection() const;
  int MainCoeffLimitsCount() const;
  int NumCapacitySteps() const { return MainCoeffLimitsCount(); }
  TCapacityStepList& MainCoeffLimitsList() const;
  // Hz, rounded half to even.
  int MinFrequency() const;
  int MaxFrequency() const;
  TPolyCorrectionFactors CorrectionFactors() const;
  void SetCorrectionFactors(const TPolyCorrectionFactors& Value);
  // The pack takes the compressor over; raises ECapacityStepError as the pack does.
  void AddCompressor(std::unique_ptr<TCompressor> ACompressor);
  void SetActiveResultToMaxCap() { FActiveResult = MainCoeffLimitsCount() - 1; }
  bool Manifold() const { return FCompressorConfig > ccSingle; }
  double I_tot() const { return GetI_tot(); }
  double W_tot() const { return GetW_tot(); }
  // Percent of the largest step's frequency for an interpolated result, else 100; the no-value
  // marker when the largest step has no frequency.
  double CapacityPct() const;
  bool ASERCOMCertified() const;
  bool SpeedCompHasValidEnvelope() const;

  // ---- identity and checks -----------------------------------------------------------------------
  // Derives the power supply from the DLLP code, the capacity control and the frequency.
  void UpdatePowerSupply();
  // The derived power supply (derived afresh while the field is still undefined).
  TPowerSupply PowerSupply() const;
  // The field as set by UpdatePowerSupply.
  TPowerSupply PowerSupplyField() const { return FPowerSupply; }
  bool HasVarSelSpeed() const;
  // Every compressor of the pack after the lead runs its largest step at AWorkingFrequency (Hz).
  bool ValidWorkingFrequency(int AWorkingFrequency) const;
  // The next three texts take the speed of main step 0; a product without main steps (an empty
  // MainCoefficient, filed like any other) has none and writes the speed of a set without speed.
  // "ID, R404A", for a direct-current product ", <speed>" more.
  std::string ProductIDRefrigerant() const;
  // "ID, R404A, 50 Hz", for a direct-current product ", <speed>".
  std::string ProductIDRefrigerantFreq() const;
  std::string UniqueSelectionID() const;
  // Appends the distinct rating conditions of the main steps, older spellings mended.
  void GetRatingConditions(TStringList& AList) const;
  // A product that needs a password, or whose data are preliminary, is open only to its own
  // credentials (or to everybody when AGrantAllAccess is on).
  bool ValidUserNameAndPassword(const std::string& AUserName, const std::string& APassword,
                                bool AGrantAllAccess = GrantAllAccess) const;
  bool ValidUserNameAndPassword(const TUserNameAndPasswordList& AList, bool AGrantAllAccess = GrantAllAccess) const;
  bool HasWarning() const;
  bool HasError() const;
  TWarnErrorValue FirstError() const;
  TWarnErrorValue FirstWarning() const;

  // ---- catalogue data ----------------------------------------------------------------------------
  const std::string& Model_Number() const { return FModel_Number; }
  void SetModel_Number(const std::string& Value) { FModel_Number = Value; }
  const std::string& BrandName() const { return FBrandName.Str(); }
  void SetBrandName(const std::string& Value) { FBrandName = TSharedText(Value); }
  TProductStatus ProductStatus() const { return FProductStatus; }
  void SetProductStatus(TProductStatus Value) { FProductStatus = Value; }
  const std::string& ApprovalStandard() const { return FApprovalStandard.Str(); }
  void SetApprovalStandard(const std::string& Value) { FApprovalStandard = TSharedText(Value); }
  bool Calculated() const { return FCalculated; }
  void SetCalculated(bool Value) { FCalculated = Value; }
  const std::string& Refrigerant() const { return FRefrigerant.Str(); }
  void SetRefrigerant(const std::string& Value) { FRefrigerant = TSharedText(Value); }
  bool NeedPassword() const { return FNeedPassword; }
  void SetNeedPassword(bool Value) { FNeedPassword = Value; }
  int ActiveResult() const { return FActiveResult; }
  void SetActiveResult(int Value) { FActiveResult = Value; }
  // Hz
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value) { FFrequency = Value; }
  bool IgnoreEconomizer() const { return FIgnoreEconomizer; }
  void SetIgnoreEconomizer(bool Value) { FIgnoreEconomizer = Value; }
  const std::string& EcoCoefficientDBStr() const { return FFurtherSteps.Get().EcoCoefficientDBStr; }
  void SetEcoCoefficientDBStr(const std::string& Value)
  {
    SetFurtherStepText(&TFurtherStepTexts::EcoCoefficientDBStr, Value);
  }
  bool Economizer() const { return FEconomizer; }
  void SetEconomizer(bool Value) { FEconomizer = Value; }
  bool IgnoreLiquidInjection() const { return FIgnoreLiquidInjection; }
  void SetIgnoreLiquidInjection(bool Value) { FIgnoreLiquidInjection = Value; }
  const std::string& LICoefficientDBStr() const { return FFurtherSteps.Get().LICoefficientDBStr; }
  void SetLICoefficientDBStr(const std::string& Value)
  {
    SetFurtherStepText(&TFurtherStepTexts::LICoefficientDBStr, Value);
  }
  bool LiquidInjection() const { return FLiquidInjection; }
  void SetLiquidInjection(bool Value) { FLiquidInjection = Value; }
  const std::string& MainCoefficientDBStr() const { return FMainCoefficientDBStr.Str(); }
  void SetMainCoefficientDBStr(const std::string& Value) { FMainCoefficientDBStr = TSharedText(Value); }
  const std::string& RatingCondDBStr() const { return FRatingCondDBStr.Str(); }
  void SetRatingCondDBStr(const std::string& Value) { FRatingCondDBStr = TSharedText(Value); }
  const std::string& AddCoefficientDBStr() const { return FFurtherSteps.Get().AddCoefficientDBStr; }
  void SetAddCoefficientDBStr(const std::string& Value)
  {
    SetFurtherStepText(&TFurtherStepTexts::AddCoefficientDBStr, Value);
  }
  TPerformanceDataStatus PerformanceDataStatus() const { return FPerformanceDataStatus; }
  void SetPerformanceDataStatus(TPerformanceDataStatus Value) { FPerformanceDataStatus = Value; }
  int DLLP() const { return FDLLP; }
  void SetDLLP(int Value) { FDLLP = Value; }
  // Owned by the catalogue; null until the catalogue files the product.
  TPowerCode* PowerCode() const { return FPowerCode; }
  void SetPowerCode(TPowerCode* Value) { FPowerCode = Value; }
  TCapacityControl CapacityControl() const { return FCapacityControl; }
  void SetCapacityControl(TCapacityControl Value) { FCapacityControl = Value; }
  TCompressorType CompressorType() const { return FCompressorType; }
  void SetCompressorType(TCompressorType Value) { FCompressorType = Value; }
  TCompressorConfiguration CompressorConfig() const { return FCompressorConfig; }
  void SetCompressorConfig(TCompressorConfiguration Value) { FCompressorConfig = Value; }
  int WorkingFrequency() const { return FWorkingFrequency; }
  void SetWorkingFrequency(int Value) { FWorkingFrequency = Value; }
  // The field, or true for the family "KKX", whose polynomials always give heating capacity.
  bool HeatingPoly() const;
  void SetHeatingPoly(bool Value) { FHeatingPoly = Value; }
  // The field when above 0, else DefaultEco_Inj_Coef.
  double Eco_Inj_Coef() const;
  void SetEco_Inj_Coef(double Value) { FEco_Inj_Coef = Value; }
  TUserNameAndPasswordList& UserNameAndPassword() { return FUserNameAndPassword.Use(); }
  const TUserNameAndPasswordList& UserNameAndPassword() const { return FUserNameAndPassword.Get(); }
  TStringList& CodeNumbers() { return FCodeNumbers; }
  const TStringList& CodeNumbers() const { return FCodeNumbers; }
  // Countries where the product is sold; empty: everywhere.
  TStringList& Countries() { return FCountries.Use(); }
  const TStringList& Countries() const { return FCountries.Get(); }
  TCapacityStepResult& InterpolatedResult() const { return FInterpolatedResult.Use(); }
  TCompressorPack& Pack() const { return *FPack; }
  int ActiveEnvelopeIdx() const { return FActiveEnvelopeIdx; }
  int InterpolateIdx1() const { return FInterpolateIdx1; }
  int InterpolateIdx2() const { return FInterpolateIdx2; }
  double InterpolationFac() const { return FInterpolationFac; }
  // The coefficient limit of the step being calculated; null before the first calculation.
  TCoeffLimit* CurrentCoeffLimit() const { return FCurrentCoeffLimit; }

protected:
  // The economizer step of the largest capacity, with the point check.
  bool CalculateEconomizer(TCompressorCycle& PackCycle, bool CheckPoint, bool& NumError, bool CalcTDisc);
  bool RecalculateInterpolated(TCompressorCycle& CompCycle, bool& NumericalError);
  void SetCurrentCoeffLimit(TCoeffLimit* Value) { FCurrentCoeffLimit = Value; }
  // The lead compressor; null for a pack without compressors.
  TCompressor* LeadCompressor() const;
  // The coefficient limit of the active envelope, null where there is none.
  TCoeffLimit* ActiveCoeffLimitOrNull() const;

private:
  // The step lists of the economizer, the liquid injection and the further compressors, as read:
  // most products have none, and hold none.
  struct TFurtherStepTexts
  {
    std::string EcoCoefficientDBStr;
    std::string LICoefficientDBStr;
    std::string AddCoefficientDBStr;
  };
  // What StoreCurrentResult keeps until RestoreCurrentResult.
  struct TStoredResult
  {
    std::unique_ptr<TCapacityStepResult> Result;
    std::unique_ptr<TCapacityStepResult> EconomizerResult;
    std::unique_ptr<TCapacityStepResult> InterpolatedResult;
    std::unique_ptr<TCapacityStepResult> LIResult;
    std::unique_ptr<TEconomizerResults> EcoResults;
    int InterpolateIdx1 = 0;
    int InterpolateIdx2 = 0;
    double InterpolationFac = 0;
    int ActiveEnvelopeIdx = 0;
    TWarnList Errors;
    TWarnList Warnings;
    int ActiveResult = 0;
  };

  // An empty text needs no texts made.
  void SetFurtherStepText(std::string TFurtherStepTexts::*Text, const std::string& Value);
  void ClearStoredResult();
  // Speed(0), or the speed of a set without speed for a product without main steps.
  double LeadSpeed() const;

  // The texts, lists and pointers first, then the numbers, enumerations and flags together: every
  // product of a catalogue pays for the padding between them.
  std::string FModel_Number;
  // Texts that a catalogue's products share a few of (SharedText.h): brand, approval, refrigerant,
  // the coefficient sets and rating conditions they name.
  TSharedText FRefrigerant;
  TSharedText FBrandName;
  TSharedText FApprovalStandard;
  TSharedText FMainCoefficientDBStr;
  TSharedText FRatingCondDBStr;
  std::unique_ptr<TStoredResult> FStored;
  // Most products are open to every user and sold everywhere: the credentials and the countries are
  // made when the catalogue names one.
  TMadeOnUse<TUserNameAndPasswordList> FUserNameAndPassword;
  TMadeOnUse<TStringList> FCountries;
  TStringList FCodeNumbers;
  TMadeOnUse<TFurtherStepTexts> FFurtherSteps;
  // Made by the first interpolation (or a read of it): handed out for change by the const result
  // accessors, as the pack's results are.
  mutable TMadeOnUse<TCapacityStepResult> FInterpolatedResult;
  TPowerCode* FPowerCode = nullptr;
  std::unique_ptr<TCompressorPack> FPack;
  TCoeffLimit* FCurrentCoeffLimit = nullptr;
  double FInterpolationFac = 0;
  double FEco_Inj_Coef = 0;
  int FDLLP = 0;
  TPowerSupply FPowerSupply = psUndefined;
  int FActiveEnvelopeIdx = 0;
  int FInterpolateIdx1 = 0;
  int FInterpolateIdx2 = 0;
  TCapacityControl FCapacityControl = ccFixedSpeed;
  TCompressorType FCompressorType = ctRecip;
  TCompressorConfiguration FCompressorConfig = ccUnknown;
  int FWorkingFrequency = 0;
  TPerformanceDataStatus FPerformanceDataStatus = pdsFinal;
  int FActiveResult = 0;
  int FFrequency = 0;
  TProductStatus FProductStatus = psActive;
  bool FCalculated = false;
  bool FNeedPassword = false;
  bool FIgnoreEconomizer = false;
  bool FEconomizer = false;
  bool FIgnoreLiquidInjection = false;
  bool FLiquidInjection = false;
  bool FHeatingPoly = false;

  friend class TFieldList;
  // The copied fields (StoredFields.h).
  // Copies identity, catalogue data, credentials, code numbers, countries, the pack (deep), the
  // active result with the interpolated result and the power-code reference; not the calculation
  // flags, indices, current coefficient limit or stored results.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TCCComponent, TFrigontaComponent>;

}  // namespace trellisor
