#pragma once
// Filters of the liquid and suction lines: the strainer, the burn-out filter and the filter drier.
// They regulate nothing: each passes its flow as a Kv valve at full opening. A filter drier listed
// without a Kv (Kv_100 at most 1e-4 m3/h) has a pressure drop from two catalogue coefficients instead,
// and rates its water and refrigerant drying capacities from the refrigerant master record.
//
// Units as in the valve base: pressures in bar, mass flows in kg/h, densities kg/m3, viscosities
// Pa s; net volumes in litres, charges in kg.

#include "foundation/storage/StoredFields.h"
#include "linecomponents/components/BasicValve.h"

#include <memory>
#include <optional>
#include <string>

namespace trellisor {

class TNorveltRefrigerant;

class TFilter : public TStored<TFilter, TBasicValve>
{
public:
  TFilter() = default;

  static std::unique_ptr<TFilter> Create();
  std::string ClassName() const override { return "TFilter"; }

  double Mesh() const { return FMesh; }
  void SetMesh(double Value) { FMesh = Value; }

private:
  double FMesh = 0;

  friend class TFieldList;
  // The valve keys, then "Mesh".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TFilter, TBasicValve>;

class TFilterBurnout : public TStored<TFilterBurnout, TFilter>
{
public:
  TFilterBurnout() = default;

  static std::unique_ptr<TFilterBurnout> Create();
  std::string ClassName() const override { return "TFilterBurnout"; }

  // Refrigerant held (kg): the net volume at the mean of the inlet and outlet densities.
  double Charge() const;
  double AcidCapacity() const { return FAcidCapacity; }
  void SetAcidCapacity(double Value) { FAcidCapacity = Value; }
  double NetVolume() const { return FNetVolume; }  // litres
  void SetNetVolume(double Value) { FNetVolume = Value; }
  const std::string& CoreType() const { return FCoreType; }
  void SetCoreType(const std::string& Value) { FCoreType = Value; }
  int NoOfCore() const { return FNoOfCore; }
  void SetNoOfCore(int Value) { FNoOfCore = Value; }

private:
  double FAcidCapacity = 0;
  double FNetVolume = 0;
  std::string FCoreType;
  int FNoOfCore = 0;

  friend class TFieldList;
  // The strainer keys, then "AcidCapacity", "NetVolume", "NoOfCore" and "CoreType".
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TFilterBurnout, TFilter>;

// Without a Kv the pressure drop follows DP = ((8 k1 ms/(pi D) + k2 mu)^2 - (k2 mu)^2) / (8 k1 rho D^2)
// (ms in kg/s, D the inlet inner diameter in m, DP in Pa): such a drier gives pressure drops, not
// flows, so its MassFlow raises std::runtime_error "TFilterDrier.MassFlow". A zero k1, inner diameter
// or density (or any data that leave the drop without a finite value) raises EMathError, as the valve
// base does for the arithmetic it cannot carry out.
class TFilterDrier : public TStored<TFilterDrier, TBasicValve>
{
public:
  TFilterDrier() = default;

  static std::unique_ptr<TFilterDrier> Create();
  std::string ClassName() const override { return "TFilterDrier"; }
  void CalcPout() override;
  void CalcPin() override;
  // For liquid (incompressible) flow the opening pressure difference DP_0 and a thousandth of the
  // stored Kv_min; otherwise the stored values.
  double DP_min() const override;
  double Kv_min() const override;
  // With a Kv the valve base's operations, evaluated at Kv_100 whatever Kv is given.
  double MassFlow(TFluidFlow AFluidFlow, double Kv_value, double ARho, double P_1, double P_2) override;
  double MassFlow(TFluidFlow AFluidFlow, double ARho, double P_1, double P_2) override;
  double Pout(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1) override;
  double Pout(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;
  double Pin(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_2) override;
  double Pin(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_2) override;
  double DP(TFluidFlow AFluidFlow, double Kv_value, double Am_dot, double ARho, double P_1) override;
  double DP(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1) override;
  double Kv(TFluidFlow AFluidFlow, double Am_dot, double ARho, double P_1, double P_2) override;

  // Kv_100 above 1e-4 m3/h.
  bool UsesKv() const;
  // The coefficient law: bar for viscosity mu (Pa s), density Rho (kg/m3) and m_dot (kg/h); also sets
  // KvCalculated (0 without a drop).
  double FilterDrierDP(double mu, double Rho, double m_dot);
  // Water capacity and refrigerant drying capacity at the first (second) reference point of the
  // refrigerant's water solubility; both 0 for a refrigerant without solubility data. Data that leave
  // the capacities without a value (equal initial and final water contents) raise EMathError, with
  // both at 0.
  void UpdateDryingCapacity1(const TNorveltRefrigerant& DFRefrigerant);
  void UpdateDryingCapacity2(const TNorveltRefrigerant& DFRefrigerant);

  // Refrigerant held (kg): the net volume at the mean of the inlet and outlet densities.
  double Charge() const;
  double k1() const { return Fk1; }
  void Setk1(double Value) { Fk1 = Value; }
  double k2() const { return Fk2; }
  void Setk2(double Value) { Fk2 = Value; }
  double CoreWeight() const { return FCoreWeight; }
  void SetCoreWeight(double Value) { FCoreWeight = Value; }
  double DryingFactor() const { return FDryingFactor; }
  void SetDryingFactor(double Value) { FDryingFactor = Value; }
  double AcidCapacity() const { return FAcidCapacity; }
  void SetAcidCapacity(double Value) { FAcidCapacity = Value; }
  double NetVolume() const { return FNetVolume; }  // litres
  void SetNetVolume(double Value) { FNetVolume = Value; }
  double WaterCap1() const { return FWaterCap1; }
  void SetWaterCap1(double Value) { FWaterCap1 = Value; }
  double WaterCap2() const { return FWaterCap2; }
  void SetWaterCap2(double Value) { FWaterCap2 = Value; }
  double RefrigCap1() const { return FRefrigCap1; }
  void SetRefrigCap1(double Value) { FRefrigCap1 = Value; }
  double RefrigCap2() const { return FRefrigCap2; }
  void SetRefrigCap2(double Value) { FRefrigCap2 = Value; }
  const std::string& CoreType() const { return FCoreType; }
  void SetCoreType(const std::string& Value) { FCoreType = Value; }
  int NoOfCore() const { return FNoOfCore; }
  void SetNoOfCore(int Value) { FNoOfCore = Value; }

private:
  // Pout (Side 1) and Pin (Side 2): with a Kv_100 (UsesKv) the valve base's, at Kv_value when given,
  // otherwise by the coefficient law.
  double DrierPressure(int Side, TFluidFlow AFluidFlow, std::optional<double> Kv_value, double Am_dot, double ARho,
                       double APressure);
  // Water and refrigerant capacity for the water solubility MaxPPMWater (ppm) of the refrigerant.
  void DryingCapacity(const TNorveltRefrigerant& DFRefrigerant, double MaxPPMWater, double& WaterCap,
                      double& RefrigCap) const;

  double Fk1 = 0;
  double Fk2 = 0;
  double FCoreWeight = 0;
  double FDryingFactor = 1;
  double FAcidCapacity = 0;
  double FNetVolume = 0;
  double FWaterCap1 = 0;
  double FWaterCap2 = 0;
  double FRefrigCap1 = 0;
  double FRefrigCap2 = 0;
  std::string FCoreType;
  int FNoOfCore = 0;

  friend class TFieldList;
  // The valve keys, then "k1", "k2", "DryingFactor", "CoreWeight", "AcidCapacity", "NetVolume",
  // "NoOfCore", "CoreType"; the capacities are computed, not stored. A missing key keeps the value.
  // The catalogue data, not the computed capacities.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TFilterDrier, TBasicValve>;

}  // namespace trellisor
