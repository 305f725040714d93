#pragma once
// The thermostatic expansion valve, rated by the catalogue's capacity equation: the nominal capacity
// in the valve's standard refrigerant over the pressure difference and the evaporating temperature.
// The wanted capacity is converted to the standard refrigerant, the equation evaluated, corrected for
// the liquid subcooling and for the pressure losses before and after the valve, and converted back to
// the customer's refrigerant; the ratio of wanted to available capacity is the load (CapacityPct).
//
// Name parts: "std" the standard refrigerant, "cust" the customer's refrigerant or conditions, "nom"
// the nominal subcooling, "incDP" with the losses outside the valve. Units: Te and Tc in degC, the
// pressures of the conversion in bar (the line state's too), enthalpies J/kg, densities kg/m3,
// capacities in the calculation's capacity unit (the equation gives kW, stored as 1000 times that).
//
// A conversion the states do not allow (a pressure difference or an enthalpy difference that is not
// positive, a liquid state the property library cannot give) raises EMathError rather than giving a
// capacity that is not a number.

#include "foundation/storage/StoredFields.h"
#include "foundation/system/MadeOnUse.h"
#include "valves/regulating/ExpansionValve.h"

#include <array>
#include <memory>
#include <string>

namespace trellisor {

// Coefficients c0..c10 of the capacity equation.
using TTXVCoeffArray = std::array<double, 11>;

class TTXV : public TStored<TTXV, TExpansionValve>
{
public:
  TTXV() = default;

  // SubTypeID + " - " + OrificeSize.
  std::string GetDisplayProductID() const override;
  static std::unique_ptr<TTXV> Create();
  std::string ClassName() const override { return "TTXV"; }
  // By orifice size (a text that is no number counts as -1), then as a Kv-based valve.
  int Compare(const TFrigontaComponent& Right, bool AAscending = true) const override;
  // The line component's start, then the customer's conditions from the system. A transcritical
  // system raises std::runtime_error "Transcritical systems not preparred for TXV" once Te, Tc,
  // DT_sc, Pe_cust and Pc_cust are set.
  void CalculationStart(TSystemReadings* RefSystem, TLineType ALineType) override;
  // The standard conditions of the customer's conditions taken by CalculationStart.
  void CalculationInit() override;
  // The capacities; CapAsMassFlow is not used. A zero rated capacity gives CapacityPct 0.
  void CalcCap(bool CapAsMassFlow) override;

  // The capacity for conditions given in full, in the customer's refrigerant ARefrig: Te, Tc in
  // degC, DT_sc in K, P_1, P_2 in bar.
  void CalculateCapacity(TRefrigWrapper& ARefrig, double QeWanted, double ATe, double ATc, double ADT_sc, double Rho_1,
                         double P_1, double H_1, double P_2, TSaturatedTemperatureReference TcRef);
  // The standard refrigerant's states for the customer's condensing and evaporating pressures (bar),
  // subcooling (K, at least MinDT) and condensing temperature (degC), with the valve's inlet and
  // outlet state and the field Te.
  void PrepareStandardConditions(TSaturatedTemperatureReference TcRef, double H1Dew, double Pc, double Pe,
                                 double ADT_sc, double ATc);
  void CalcTXVCapacities();

  double Qe_std_cust() const { return TXVCalc().FQe_std_cust; }
  double dH_std_cust() const { return TXVCalc().FdH_std_cust; }
  double rho_std_cust() const { return TXVCalc().Frho_std_cust; }
  double dP_std_cust() const { return TXVCalc().FdP_std_cust; }
  double dP_std_cust_incDP() const { return TXVCalc().FdP_std_cust_incDP; }
  double Qe_cust_cust() const { return TXVCalc().FQe_cust_cust; }
  double dH_cust_cust() const { return TXVCalc().FdH_cust_cust; }
  double rho_cust_cust() const { return TXVCalc().Frho_cust_cust; }
  double dP_cust_cust_incDP() const { return TXVCalc().FdP_cust_cust_incDP; }
  double dH_std_nom() const { return TXVCalc().FdH_std_nom; }
  double rho_std_nom() const { return TXVCalc().Frho_std_nom; }
  const std::string& StdRefrigerant() const { return FStdRefrigerant; }
  void SetStdRefrigerant(const std::string& Value) { FStdRefrigerant = Value; }
  double Te() const { return TXVCalc().FTe; }
  double Tc() const { return TXVCalc().FTc; }
  double Pe_cust() const { return TXVCalc().FPe_cust; }
  double Pc_cust() const { return TXVCalc().FPc_cust; }
  double DT_sc() const { return TXVCalc().FDT_sc; }
  double H1Dew_cust() const { return TXVCalc().FH1Dew_cust; }
  TSaturatedTemperatureReference TcReference() const { return TXVCalc().FTcReference; }
  int EqnType() const { return FEqnType; }
  void SetEqnType(int Value) { FEqnType = Value; }
  const TTXVCoeffArray& Coeff() const { return FCoeff; }
  void SetCoeff(const TTXVCoeffArray& Value) { FCoeff = Value; }
  double Qe_txv_std_nom() const { return TXVCalc().FQe_txv_std_nom; }
  double Qe_txv_std_cust() const { return TXVCalc().FQe_txv_std_cust; }
  double Qe_txv_cust_cust() const { return TXVCalc().FQe_txv_cust_cust; }
  double Fac_subcooling() const { return TXVCalc().FFac_subcooling; }
  double Fac_pressuredrop() const { return TXVCalc().FFac_pressuredrop; }
  double NominalSubCooling() const { return FNominalSubCooling; }
  void SetNominalSubCooling(double Value) { FNominalSubCooling = Value; }
  double OpeningSuperheat() const { return FOpeningSuperheat; }
  void SetOpeningSuperheat(double Value) { FOpeningSuperheat = Value; }
  const std::string& SubTypeID() const { return FSubTypeID; }
  void SetSubTypeID(const std::string& Value) { FSubTypeID = Value; }
  const std::string& OrificeType() const { return FOrificeType; }
  void SetOrificeType(const std::string& Value) { FOrificeType = Value; }
  const std::string& BalancedPort() const { return FBalancedPort; }
  void SetBalancedPort(const std::string& Value) { FBalancedPort = Value; }
  const std::string& OrificeSize() const { return FOrificeSize; }
  void SetOrificeSize(const std::string& Value) { FOrificeSize = Value; }
  const std::string& BiflowOption() const { return FBiflowOption; }
  void SetBiflowOption(const std::string& Value) { FBiflowOption = Value; }
  const std::string& Range() const { return FRange; }
  void SetRange(const std::string& Value) { FRange = Value; }

private:
  // What a calculation works out: the customer's conditions, the standard refrigerant's states and
  // the capacities. Calculation state, made when a calculation first sets it, so that a catalogue
  // valve holds its data only; copies and storage never carry it.
  struct TTXVCalc
  {
    double FQe_std_cust = 0;
    double FdH_std_cust = 0;
    double Frho_std_cust = 0;
    double FdP_std_cust = 0;
    double FdP_std_cust_incDP = 0;
    double FQe_cust_cust = 0;
    double FdH_cust_cust = 0;
    double Frho_cust_cust = 0;
    double FdP_cust_cust_incDP = 0;
    double FdH_std_nom = 0;
    double Frho_std_nom = 0;
    double FTe = 0;
    double FTc = 0;
    double FPe_cust = 0;
    double FPc_cust = 0;
    double FDT_sc = 0;
    double FH1Dew_cust = 0;
    TSaturatedTemperatureReference FTcReference = tcrDew;
    double FQe_txv_std_nom = 0;
    double FQe_txv_std_cust = 0;
    double FQe_txv_cust_cust = 0;
    double FFac_subcooling = 0;
    double FFac_pressuredrop = 0;
  };
  // Before any calculation the blank state.
  const TTXVCalc& TXVCalc() const { return FTXVCalc.Get(); }
  TTXVCalc& TXVCalc() { return FTXVCalc.Use(); }

  // The nominal capacity (kW) of the equation at x = ln(dP_std_cust) and y = Te.
  double NominalCapacity(double x, double y) const;

  std::string FStdRefrigerant;
  int FEqnType = 0;
  TTXVCoeffArray FCoeff{};
  double FNominalSubCooling = 4;
  double FOpeningSuperheat = 6;
  std::string FSubTypeID;
  std::string FOrificeType;
  std::string FBalancedPort;
  std::string FOrificeSize;
  std::string FBiflowOption;
  std::string FRange;
  TMadeOnUse<TTXVCalc> FTXVCalc;

  friend class TFieldList;
  // The valve keys, then "SubTypeID", "OrificeSize", "Range", "OrificeType", "BalancedPort",
  // "BiflowOption", "StdRefrigerant", "Coeff" (eleven elements), "EqnType", "NominalSubCooling",
  // "OpeningSuperheat".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TTXV, TExpansionValve>;

}  // namespace trellisor
