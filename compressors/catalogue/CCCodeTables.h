#pragma once
// Small look-up tables of the compressor catalogue: the voltage data of the DLLP power codes, the
// product family codes and the refrigerants offered per application.

#include "foundation/components/CommonTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

// Voltage and frequency data of one DLLP power code. Voltages in V.
class TDLLPValue
{
public:
  // "220-240 V 50 Hz. 265 V 60 Hz. 1 ph"; a code without 50 and 60 Hz gives its direct-current
  // range alone, "300-600 V DC".
  std::string DLLPToStr() const;

  int DLLP() const { return FDLLP; }
  void SetDLLP(int Value) { FDLLP = Value; }
  bool f50() const { return Ff50; }
  void Setf50(bool Value) { Ff50 = Value; }
  bool f60() const { return Ff60; }
  void Setf60(bool Value) { Ff60 = Value; }
  int UNL_DC() const { return FUNL_DC; }
  void SetUNL_DC(int Value) { FUNL_DC = Value; }
  int UNH_DC() const { return FUNH_DC; }
  void SetUNH_DC(int Value) { FUNH_DC = Value; }
  int UNL_50() const { return FUNL_50; }
  void SetUNL_50(int Value) { FUNL_50 = Value; }
  int UNH_50() const { return FUNH_50; }
  void SetUNH_50(int Value) { FUNH_50 = Value; }
  int UNL_60() const { return FUNL_60; }
  void SetUNL_60(int Value) { FUNL_60 = Value; }
  int UNH_60() const { return FUNH_60; }
  void SetUNH_60(int Value) { FUNH_60 = Value; }
  int Phase() const { return FPhase; }
  void SetPhase(int Value) { FPhase = Value; }

private:
  int FDLLP = 0;
  bool Ff50 = false;
  bool Ff60 = false;
  int FUNL_DC = 0;
  int FUNH_DC = 0;
  int FUNL_50 = 0;
  int FUNH_50 = 0;
  int FUNL_60 = 0;
  int FUNH_60 = 0;
  int FPhase = 0;
};

// Owns its entries.
class TDLLPValueList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TDLLPValue& Items(int Index) const;
  int Add(std::unique_ptr<TDLLPValue> AValue);
  void Clear() { FItems.clear(); }
  // The text of the first entry of that code; empty when none.
  std::string PowerCodeToStr(int ACode) const;

private:
  std::vector<std::unique_ptr<TDLLPValue>> FItems;
};

struct TFamilyCode
{
  int Code = 0;
  std::string Description;
};

// Owns its entries.
class TFamilyCodeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TFamilyCode& Items(int Index) const;
  int Add(std::unique_ptr<TFamilyCode> ACode);
  void Clear() { FItems.clear(); }
  // The description of the first entry of that code; empty when none.
  std::string GetDescription(int ACode) const;

private:
  std::vector<std::unique_ptr<TFamilyCode>> FItems;
};

// The compressor and condensing-unit applications a refrigerant is offered for.
struct TRefrigerantCode
{
  std::string Refrigerant;
  TCompApplicationSet CompApplSet;
  TCondApplicationSet CondApplSet;
};

// Owns its entries.
class TRefrigerantCodeList
{
public:
  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TRefrigerantCode& Items(int Index) const;
  int Add(std::unique_ptr<TRefrigerantCode> ACode);
  void Clear() { FItems.clear(); }
  // Letter case ignored; -1 when none.
  int IndexOfRefrigerant(const std::string& RNumber) const;

private:
  std::vector<std::unique_ptr<TRefrigerantCode>> FItems;
};

}  // namespace trellisor
