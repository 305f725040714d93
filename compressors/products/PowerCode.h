#pragma once
// One electrical supply of compressors and condensing units: frequency, voltage range, an optional
// second (dual) voltage and the number of phases. Products name their supply by integer DLLP codes;
// each power code lists the codes that map to it.

#include "foundation/components/IntegerList.h"
#include "foundation/storage/StoredFields.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TDataStorage;

// Stored under Key + "Frequency", "Dual", "MinVoltage", "MaxVoltage", "DualVoltage", "Phases", "DLLPCnt"
// and "DLLP_" + index. A power code loaded without keys is 230 - 230 V, three-phase, 50 Hz.
class TPowerCode : public TStored<TPowerCode>
{
public:
  TPowerCode() = default;
  TPowerCode(const TPowerCode&) = delete;
  TPowerCode& operator=(const TPowerCode&) = delete;
  virtual ~TPowerCode() = default;

  // Hz; 0 or less for a supply without frequency.
  int Frequency() const { return FFrequency; }
  void SetFrequency(int Value) { FFrequency = Value; }
  // A dual-voltage supply, marked "*" in the display text.
  bool Dual() const { return FDual; }
  void SetDual(bool Value) { FDual = Value; }
  // V
  int MinVoltage() const { return FMinVoltage; }
  void SetMinVoltage(int Value) { FMinVoltage = Value; }
  // V; 0 or less for a single voltage.
  int MaxVoltage() const { return FMaxVoltage; }
  void SetMaxVoltage(int Value) { FMaxVoltage = Value; }
  // V; 0 when there is none.
  int DualVoltage() const { return FDualVoltage; }
  void SetDualVoltage(int Value) { FDualVoltage = Value; }
  int Phases() const { return FPhases; }
  void SetPhases(int Value) { FPhases = Value; }
  TIntegerList& DLLPList() { return FDLLPList; }
  const TIntegerList& DLLPList() const { return FDLLPList; }
  // "230 - 400 V (460 V) 3 ph*", built on the first read and kept from then on.
  const std::string& StringRepresentation() const;
  // The short form of certification data, "230-400/3".
  std::string ASERCOMStringRepresentation() const;
  bool UsedByCompressors() const { return FUsedByCompressors; }
  void SetUsedByCompressors(bool Value) { FUsedByCompressors = Value; }
  bool UsedByCondUnits() const { return FUsedByCondUnits; }
  void SetUsedByCondUnits(bool Value) { FUsedByCondUnits = Value; }

private:
  int FFrequency = 0;
  bool FDual = false;
  int FMinVoltage = 0;
  int FMaxVoltage = 0;
  int FDualVoltage = 0;
  int FPhases = 0;
  TIntegerList FDLLPList;
  mutable std::string FStringRepresentation;
  bool FUsedByCompressors = false;
  bool FUsedByCondUnits = false;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h). A copy takes the supply data and the DLLP codes;
  // the usage flags and the display text built so far stay as they are.
  template <class V>
  static void Fields(V&& Field);
};

extern template class TCopied<TPowerCode>;
extern template class TStored<TPowerCode>;

// Owns its power codes.
class TPowerCodeList
{
public:
  TPowerCodeList() = default;
  TPowerCodeList(const TPowerCodeList&) = delete;
  TPowerCodeList& operator=(const TPowerCodeList&) = delete;
  virtual ~TPowerCodeList() = default;

  int Count() const { return static_cast<int>(FItems.size()); }
  // Raises std::out_of_range outside 0..Count-1.
  TPowerCode& Items(int Index) const;
  int Add(std::unique_ptr<TPowerCode> APowerCode);
  void Clear() { FItems.clear(); }
  // Clears, then appends a new power code assigned from each of AList's.
  void Assign(const TPowerCodeList& AList);

  // Key + "Count", then each power code under Key + "Item_" + index + "_". Loading (here and of the
  // DLLP codes) stops at the first entry not stored, whatever the count says.
  virtual void SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const;
  virtual void LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key);

  // At the first power code listing ADLLP: true with ListIdx its index and CodeIdx the position of
  // ADLLP in its list. Otherwise false, ListIdx unchanged and CodeIdx -1 (unchanged for an empty list).
  bool DLLPExists(int ADLLP, int& ListIdx, int& CodeIdx) const;
  bool DLLPExists(int ADLLP) const;
  // The first power code listing ADLLP, null when none.
  TPowerCode* PowerCodeFromDLLP(int ADLLP) const;
  // Marks every power code listing ADLLP as used; answers the last of them whose frequency is
  // AFrequency, null when none.
  TPowerCode* SetUsedByCompressor(int ADLLP, int AFrequency);
  TPowerCode* SetUsedByCondUnit(int ADLLP, int AFrequency);

private:
  std::vector<std::unique_ptr<TPowerCode>> FItems;
};

}  // namespace trellisor
