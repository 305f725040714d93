#pragma once
// A compressor product of the catalogue: its applications, crankcase heater and the outside
// identifier texts derived from the envelope data of its first main step.

#include "compressors/products/CCComponent.h"
#include "foundation/storage/StoredFields.h"

#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TCompressorModel : public TStored<TCompressorModel, TCCComponent>
{
public:
  static std::unique_ptr<TCompressorModel> Create() { return std::make_unique<TCompressorModel>(); }

  // The superheat check, then the compressor envelope test of the step being calculated.
  bool CheckOperatingPoint(TCompressorCycle& ACycle) override;

  // The DLLF code: the envelope's of main step 0 when it has one, else derived from capacity
  // control, compressor type and applications.
  int DLLF() const;
  // Appends the DLLF codes of the product (a fixed-speed reciprocating compressor may have two).
  // Raises std::out_of_range without main steps.
  void FillDLLF(std::vector<int>& AList) const;
  // The codes of FillDLLF joined by ","; raises as FillDLLF.
  std::string DLLFstr() const;
  // The DLLR and mode of the envelope of main step 0; -2 without main step.
  int DLLR() const;
  // Writes the envelope's DLLR when there is a main step.
  void SetDLLR(int Value);
  int Mode() const;
  // "ID | R404A | 4,5 | 3", for a direct-current product followed by ". <speed> rpm".
  std::string TavrondID() const;

  TCompApplicationSet Applications() const { return FApplications; }
  void SetApplications(TCompApplicationSet Value) { FApplications = Value; }
  // W
  double CrankcaseHeaterPower() const { return FCrankcaseHeaterPower; }
  void SetCrankcaseHeaterPower(double Value) { FCrankcaseHeaterPower = Value; }

private:
  // The envelope of main step 0; null without main step or envelope.
  TCompressorEnvelope* FirstEnvelope() const;
  // The envelope's DLLF; -2 without main step or envelope.
  int EnvelopeDLLF() const;

  TCompApplicationSet FApplications;
  double FCrankcaseHeaterPower = 0;

  friend class TFieldList;
  // The stored and copied fields (StoredFields.h).
  template <class V>
  static void Fields(V&& Field);
};

extern template class TStored<TCompressorModel, TCCComponent>;

}  // namespace trellisor
