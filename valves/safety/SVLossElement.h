#pragma once
// The inlet and outlet lines of a safety valve as lists of loss elements: pipe connections, angled
// flush connections, bends, straight pipes, change-over valves and custom losses. Each element gives a
// dimensionless loss coefficient (zeta); the list sums them for one reference diameter. Lists store
// their elements by class name and re-create them only from the fixed set of element classes below.
// Lengths and diameters in mm, angles in degrees, Kv in m3/h.

#include "foundation/components/ACComponent.h"
#include "foundation/storage/StoredFields.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;

class TSVLossElement : public TStored<TSVLossElement, TACComponent>
{
public:
  static std::unique_ptr<TSVLossElement> Create();
  // The name the lists store the element under; each element class answers its own.
  virtual std::string ClassName() const { return "TSVLossElement"; }
  // The element's zeta for a line of reference diameter CoeffDiameter (mm; negative when the line has
  // none); 0 here.
  virtual double LossCoeff(double CoeffDiameter);
  // A copy of the same class, as a loss element.
  std::unique_ptr<TSVLossElement> CloneElement() const;

  // The element's number within its list (1, 2, ...).
  int ElementID = 0;

private:
  friend class TFieldList;
  // Also copies ElementID when the source is a loss element.
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVLossElement, TACComponent>;

// An element of a fixed loss coefficient.
class TSVSimpleLossElement : public TStored<TSVSimpleLossElement, TSVLossElement>
{
public:
  static std::unique_ptr<TSVSimpleLossElement> Create();
  std::string ClassName() const override { return "TSVSimpleLossElement"; }
  double LossCoeff(double CoeffDiameter) override;

  double LossCoefficient = 0;
  // Darcy friction factor of a pipe.
  double FrictionCoefficient = 0;

private:
  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVSimpleLossElement, TSVLossElement>;

class TSVPipeConnection : public TStored<TSVPipeConnection, TSVSimpleLossElement>
{
public:
  static std::unique_ptr<TSVPipeConnection> Create();
  std::string ClassName() const override { return "TSVPipeConnection"; }
};

extern template class TStored<TSVPipeConnection, TSVSimpleLossElement>;

// A branch joining the vessel at an angle.
class TSVAngeledFlushConnection : public TStored<TSVAngeledFlushConnection, TSVPipeConnection>
{
public:
  static std::unique_ptr<TSVAngeledFlushConnection> Create();
  std::string ClassName() const override { return "TSVAngeledFlushConnection"; }
  // 0.5 + 0.3 cos(Angle) + 0.2 cos²(Angle).
  double LossCoeff(double CoeffDiameter) override;

  // Degrees.
  double Angle = 0;

private:
  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVAngeledFlushConnection, TSVPipeConnection>;

class TSVPipeBend : public TStored<TSVPipeBend, TSVPipeConnection>
{
public:
  static std::unique_ptr<TSVPipeBend> Create();
  std::string ClassName() const override { return "TSVPipeBend"; }
};

extern template class TStored<TSVPipeBend, TSVPipeConnection>;

// A straight pipe; its diameter becomes the line's reference diameter.
class TSVPipe : public TStored<TSVPipe, TSVSimpleLossElement>
{
public:
  static std::unique_ptr<TSVPipe> Create();
  std::string ClassName() const override { return "TSVPipe"; }
  // FrictionCoefficient × Length / Diameter; a friction coefficient not above 0 is set to 0.02 for
  // good. 0 for a diameter of zero. CoeffDiameter takes no part.
  double LossCoeff(double CoeffDiameter) override;

  double Length = 0;
  double Diameter = 0;

private:
  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVPipe, TSVSimpleLossElement>;

// A change-over valve in the line; also the catalogue's change-over valve product.
class TSVChangeoverValve : public TStored<TSVChangeoverValve, TSVLossElement>
{
public:
  static std::unique_ptr<TSVChangeoverValve> Create();
  std::string ClassName() const override { return "TSVChangeoverValve"; }
  // zeta = 2.592 (A / Kv_100)² / 1000 with A = pi/4 d² (mm²), d = CoeffDiameter when it is at least
  // 0, else D_valve. A valve without a Kv has no loss coefficient: NaN.
  double LossCoeff(double CoeffDiameter) override;

  double MaxOperatingTemp = 1000;         // °C
  double MaxOpeningDP = 0;                // bar
  double MinOperatingTemp = -273.15;      // °C
  double MaxWorkingPressureGauge = 1000;  // bar
  double D_valve = 0;                     // mm, bore
  double Kv_100 = 0;                      // m3/h
  double NS_mm = 0;
  double NS_inch = 0;

private:
  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TSVChangeoverValve, TSVLossElement>;

using TSVLossElementCreator = std::function<std::unique_ptr<TSVLossElement>()>;

// The element classes a list re-creates from storage, by class name (compared exactly).
const std::map<std::string, TSVLossElementCreator>& LossElementClasses();

class TSVLossElementList
{
public:
  TSVLossElementList() = default;
  TSVLossElementList(const TSVLossElementList&) = delete;
  TSVLossElementList& operator=(const TSVLossElementList&) = delete;
  virtual ~TSVLossElementList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  TSVLossElement& Items(int Index) const { return *FItems.at(Index); }
  void Clear() { FItems.clear(); }

  // The key layout: Key + "Count_", and per element i Key + "ClassName_" + i, Key + "ElementID_" + i
  // and the element's own keys under Key + "Item_" + i + "_"; then Key + "NextCompID_".
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  // Replaces the content. An unknown class name is reported in the storage's load errors and skipped.
  // Storages without element numbers number the elements 1, 2, ... in order.
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);
  // Copies of AList's elements with their numbers, and the number the next element gets.
  void Assign(const TSVLossElementList& AList);

  // Each appends a new element and answers its number.
  int AddConnection(double ALossCoeff);
  int AddAngledFlushConnection(double Angle);
  int AddPipe(double L, double D, double Lambda);
  int AddBend(double ALossCoeff);
  int AddCustomLoss(double ALossCoeff);
  int AddChangeOverValve(double D_valve, double Kv_100);
  // The sum of the elements' zeta at the line's reference diameter, which is returned in Diameter: the
  // last pipe's diameter, else the first change-over valve's bore, else 0. Sets WarningCode.
  double LossCoeff(double& Diameter);
  // Index of the element with that number; -1 when none.
  int IndexOfElementID(int AElementID) const;

  // Of the last LossCoeff: +1 when the line has no pipe, +10 when it has no change-over valve.
  int WarningCode() const { return FWarningCode; }
  int NextCompID() const { return FNextCompID; }

private:
  int Append(std::unique_ptr<TSVLossElement> AElement);

  std::vector<std::unique_ptr<TSVLossElement>> FItems;
  int FWarningCode = 0;
  int FNextCompID = 1;
};

}  // namespace trellisor
