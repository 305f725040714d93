#pragma once
// The high-pressure side of a CO2 transcritical system: gas-cooler outlet, receiver (intermediate)
// state, high-pressure internal heat exchanger and system variant; and the two sets of gas-cooler and
// receiver conditions a high-pressure valve and a gas bypass valve are dimensioned for.
//
// Temperatures in K, pressures in Pa. Reading Pgc (and the high-pressure part's PIntermediate) can
// change the part: a computed optimum is stored.

#include "linecomponents/conditions/ComponentOpCond.h"

#include <functional>
#include <memory>
#include <string>

namespace trellisor {

class TTCHighPressureOpCond;

// Asks the owner for the optimum receiver pressure (Pa).
using TGetOptimalPReceiverEvent = std::function<void(TTCHighPressureOpCond* Sender, double& POpt)>;

// Optimum gas-cooler pressure in bar for the gas-cooler outlet temperature t in degC. With the shipped
// parameters (24, 1, 29, 2.6, 0): the saturation pressure 1 K above t up to 24 degC, a straight line
// to the critical 73.77 bar at 29 degC, then 2.6 bar per K.
double OptimalGasCoolerPressure(double t, double T1, double DT, double T2, double Slope, double Quad);
// The optimum gas-cooler pressure (Pa) for a gas-cooler outlet temperature Tgco (K).
double OptimalGasCoolerPressurePa(double Tgco);

class TTCHighPressureOpCond : public TComponentOpCond, public TStoredOpCond<TTCHighPressureOpCond>
{
public:
  explicit TTCHighPressureOpCond(TRefrigWrapper* ARefrig);

  std::string ClassName() const override { return "TTCHighPressureOpCond"; }
  // Assign (TStoredOpCond) does not copy the event.
  // SystemVariant is not changed.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  // The efficiency is stored under Key + "EtaHX_HP": the main evaporator stores its own under
  // Key + "EtaHX" in the same section. Files that hold no "EtaHX_HP" item were written with one
  // shared "EtaHX" item holding this part's value, which is then read instead.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  void ToDebugText(TDebugStrings& AStrings) const override;
  void UpdateRefrig() { FTPIntermediate->UpdateRefrig(); }

  // The stored pressure unless PgcOpt is set or the stored value is below 1 Pa; then the optimum
  // for Tgco, which is stored.
  double Pgc();
  // Stores the value and switches the optimum off.
  void SetPgc(double Value);
  // Asks OnGetPReceiverOpt for the optimum when PIntOpt is set or the receiver pressure is below
  // 1 Pa (and the event is assigned), and takes it through the saturated part's pressure rule.
  double PIntermediate();
  // The saturated part's rules; both switch the optimum receiver pressure off.
  void SetPIntermediate(double Value);
  void SetTIntermediate(double Value);
  double TIntermediate() const { return FTPIntermediate->T(); }
  bool TIntermediateDefined() const { return FTPIntermediate->TDefined(); }
  void SetTIntermediateDefined(bool Value) { FTPIntermediate->SetTDefined(Value); }
  // The stored field, without the optimum rule.
  double StoredPgc() const { return FPgc; }

  bool PgcOpt() const { return FPgcOpt; }
  void SetPgcOpt(bool Value) { FPgcOpt = Value; }
  bool PIntOpt() const { return FPIntOpt; }
  void SetPIntOpt(bool Value) { FPIntOpt = Value; }
  // Efficiency of the high-pressure internal heat exchanger; 0 means none.
  double EtaHX() const { return FEtaHX; }
  void SetEtaHX(double Value) { FEtaHX = Value; }
  double Tgco() const { return FTgco; }
  void SetTgco(double Value) { FTgco = Value; }
  double DTscIntermediate() const { return FDTscIntermediate; }
  void SetDTscIntermediate(double Value) { FDTscIntermediate = Value; }
  // Temperature drop after the gas-cooler outlet.
  double DTgco() const { return FDTgco; }
  void SetDTgco(double Value) { FDTgco = Value; }
  TTCSystemVariant SystemVariant() const { return FSystemVariant; }
  void SetSystemVariant(TTCSystemVariant Value) { FSystemVariant = Value; }
  const TGetOptimalPReceiverEvent& OnGetPReceiverOpt() const { return FOnGetPReceiverOpt; }
  void SetOnGetPReceiverOpt(TGetOptimalPReceiverEvent Value) { FOnGetPReceiverOpt = std::move(Value); }
  TSaturatedOpCond& TPIntermediate() const { return *FTPIntermediate; }

private:
  bool FPgcOpt = false;
  bool FPIntOpt = false;
  double FEtaHX = 0;
  double FPgc = 0;
  double FTgco = 0;
  std::unique_ptr<TSaturatedOpCond> FTPIntermediate;
  double FDTscIntermediate = 0;
  double FDTgco = 0;
  TTCSystemVariant FSystemVariant = svBooster;
  TGetOptimalPReceiverEvent FOnGetPReceiverOpt;

  friend class TFieldList;
  // The stored and copied data, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Gas-cooler and receiver conditions for dimensioning a valve: the high-pressure valve part
// (IsMinTgco, the minimum gas-cooler outlet temperature) or the gas bypass valve part.
class TTCDimGCOpCond : public TComponentOpCond, public TStoredOpCond<TTCDimGCOpCond>
{
public:
  TTCDimGCOpCond(TRefrigWrapper* ARefrig, bool AIsMinTgco);

  std::string ClassName() const override { return "TTCDimGCOpCond"; }
  // Assign (TStoredOpCond) leaves IsMinTgco as it is.
  void AssignDefault(const TDefaultOperatingConditions& DefOpCond);
  // A missing "Pgc" item takes the optimum for the stored Tgco.
  void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  void ToDebugText(TDebugStrings& AStrings) const override;
  void UpdateRefrig() { FTPIntermediate->UpdateRefrig(); }

  // As TTCHighPressureOpCond::Pgc.
  double Pgc();
  void SetPgc(double Value);
  double StoredPgc() const { return FPgc; }
  double PIntermediate() const { return FTPIntermediate->P(); }
  void SetPIntermediate(double Value) { FTPIntermediate->SetP(Value); }
  double TIntermediate() const { return FTPIntermediate->T(); }
  void SetTIntermediate(double Value) { FTPIntermediate->SetT(Value); }
  bool TIntermediateDefined() const { return FTPIntermediate->TDefined(); }
  void SetTIntermediateDefined(bool Value) { FTPIntermediate->SetTDefined(Value); }

  bool PgcOpt() const { return FPgcOpt; }
  void SetPgcOpt(bool Value) { FPgcOpt = Value; }
  double Tgco() const { return FTgco; }
  void SetTgco(double Value) { FTgco = Value; }
  bool IsMinTgco() const { return FIsMinTgco; }
  int MassflowPct() const { return FMassflowPct; }
  void SetMassflowPct(int Value) { FMassflowPct = Value; }
  bool ResidualMassflow() const { return FResidualMassflow; }
  void SetResidualMassflow(bool Value) { FResidualMassflow = Value; }
  int MaxNumValves() const { return FMaxNumValves; }
  void SetMaxNumValves(int Value) { FMaxNumValves = Value; }
  int SelectionCriteria() const { return FSelectionCriteria; }
  void SetSelectionCriteria(int Value) { FSelectionCriteria = Value; }
  TSaturatedOpCond& TPIntermediate() const { return *FTPIntermediate; }

private:
  bool FPgcOpt = false;
  double FPgc = 0;
  double FTgco = 0;
  bool FIsMinTgco;
  std::unique_ptr<TSaturatedOpCond> FTPIntermediate;
  int FMassflowPct = 100;
  bool FResidualMassflow = false;
  int FMaxNumValves = 0;
  int FSelectionCriteria = 80;

  // The gas-cooler outlet and receiver temperatures this part starts from: the coldest outlet with
  // the warmest receiver for the high-pressure valve, the other way round for the gas bypass valve.
  double DefaultTgco() const;
  double DefaultTIntermediate() const;

  friend class TFieldList;
  // The stored and copied data, in storage order (TStoredOpCond).
  template <class V>
  static void Fields(V&& Field);
};

// Instantiated in TCHighPressureOpCond.cpp, beside the parts' lists.
extern template class TStoredOpCond<TTCHighPressureOpCond>;
extern template class TStoredOpCond<TTCDimGCOpCond>;

}  // namespace trellisor
