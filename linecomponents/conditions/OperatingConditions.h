#pragma once
// The complete input state of one refrigeration system: system type, refrigerant with its own
// property wrapper, and twelve owned condition parts. Temperatures in K, pressures in Pa, enthalpies
// in J/kg.
//
// The instance takes its wrapper from the process-wide wrapper list and gives it back exactly once
// when it is destroyed; every part computes through it. A refrigerant switch recomputes every saturated
// state of the parts from the quantity that defines it, except while the instance itself switches
// (Create, Assign, AssignDefault, LoadFromStorage). Not copyable: copies go through Assign.

#include "foundation/components/CommonTypes.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "linecomponents/conditions/ComponentOpCond.h"
#include "linecomponents/conditions/TCHighPressureOpCond.h"
#include "platform/StringList.h"

#include <memory>
#include <string>

namespace trellisor {

class TDataStorage;
class TRefrigWrapper;
class TWarnList;

class TOperatingConditions
{
public:
  TOperatingConditions();
  virtual ~TOperatingConditions();
  TOperatingConditions(const TOperatingConditions&) = delete;
  TOperatingConditions& operator=(const TOperatingConditions&) = delete;

  // The system type is copied as a value (no defrost ordering); a transcritical source gives "R744",
  // a source without refrigerant "R134a". Afterwards Te is at most Tc - 1 K (else Tc - 10 K).
  void Assign(const TOperatingConditions& OpCond, bool IgnoreFloat = false);
  // Transcritical = 1 selects "R744". CondUnitSC takes the condensing-unit subcooling, a dew-point
  // condensing temperature and a capacity given as Qe. SystemType is not changed.
  void AssignDefault(const TDefaultOperatingConditions& OpCond, bool CondUnitSC, bool IgnoreFloat, int Transcritical);
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // A refrigerant the wrapper cannot use is named in LoadErrors and replaced by the default one.
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  void ToDebugText(TDebugStrings& AStrings) const;

  // Enthalpy of the liquid entering the expansion device: bubble condensing temperature less the
  // total subcooling, at the condensing pressure.
  void GetHEvapIn(TEvaporatorOpCond* Sender, double& HEvapIn);
  // Total and useful superheat at the compressor suction for the evaporating temperature ATe. False,
  // with entry -8 appended to ErrValue (when given), for a negative or undefined total; both values
  // are raised to at least MinDT in every case.
  bool GetSuperheat(double ATe, double& ADTshTot, double& ADTshUse, TWarnList* ErrValue);
  bool GetSuperheatSubcooling(double ATe, double& ADTshTot, double& ADTshUse, double& ADTscTot, double& ADTscUse,
                              TWarnList* ErrValue);
  // Optimum receiver pressure: ((Pe_MT/1e5)^3.1 (Pgc/1e5))^(1/4.1) bar, returned in Pa.
  void GetPReceiverOpt(TTCHighPressureOpCond* Sender, double& POpt);
  // Handler of the wrapper's refrigerant change.
  void RefrigerantChanged(const std::string& CurrentRNumber);

  bool ValidRefrig() const;
  TSystemType SystemType() const { return FSystemType; }
  // Stores the type; the two defrost types then order the defrost temperatures against Te and Tc.
  void SetSystemType(TSystemType Value);
  // The wrapper's designation.
  std::string Refrigerant() const;
  // Switches the wrapper when the name differs from its designation (exact comparison).
  void SetRefrigerant(const std::string& Value);
  TRefrigWrapper* Refrig() const { return FRefrig; }
  const TStringList& LoadErrors() const { return FLoadErrors; }

  TEvaporatorOpCond& EvapOpCond() const { return *FEvapOpCond; }
  TCondenserOpCond& CondOpCond() const { return *FCondOpCond; }
  TDefrostOpCond& DefrostOpCond() const { return *FDefrostOpCond; }
  TFloodedOpCond& FloodedOpCond() const { return *FFloodedOpCond; }
  TCompressorOpCond& CompOpCond() const { return *FCompOpCond; }
  TOneStageCapacity& OneStage() const { return *FOneStage; }
  TEvaporatorOpCond& TCEvapOpCond_LT() const { return *FTCEvapOpCond_LT; }
  TEvaporatorOpCond& TCEvapOpCond_MT() const { return *FTCEvapOpCond_MT; }
  TTCHighPressureOpCond& TCHPOpCond() const { return *FTCHPOpCond; }
  TTwoStageCapacity& TwoStage() const { return *FTwoStage; }
  TTCDimGCOpCond& TCHPVDimOpCond() const { return *FTCHPVDimOpCond; }
  TTCDimGCOpCond& TCGBVDimOpCond() const { return *FTCGBVDimOpCond; }

private:
  // Calls Part(member, key suffix) for every part, in storage order.
  template <class F>
  static void Parts(F&& Part);

  TSystemType FSystemType = stDry;
  TRefrigWrapper* FRefrig = nullptr;  // from the wrapper list; given back in the destructor
  std::string FRefrigerant;
  bool FInternalChange = false;
  bool FCreating = true;
  TStringList FLoadErrors;
  std::unique_ptr<TEvaporatorOpCond> FEvapOpCond;
  std::unique_ptr<TCondenserOpCond> FCondOpCond;
  std::unique_ptr<TDefrostOpCond> FDefrostOpCond;
  std::unique_ptr<TFloodedOpCond> FFloodedOpCond;
  std::unique_ptr<TCompressorOpCond> FCompOpCond;
  std::unique_ptr<TOneStageCapacity> FOneStage;
  std::unique_ptr<TEvaporatorOpCond> FTCEvapOpCond_LT;
  std::unique_ptr<TEvaporatorOpCond> FTCEvapOpCond_MT;
  std::unique_ptr<TTCHighPressureOpCond> FTCHPOpCond;
  std::unique_ptr<TTwoStageCapacity> FTwoStage;
  std::unique_ptr<TTCDimGCOpCond> FTCHPVDimOpCond;
  std::unique_ptr<TTCDimGCOpCond> FTCGBVDimOpCond;
};

}  // namespace trellisor
