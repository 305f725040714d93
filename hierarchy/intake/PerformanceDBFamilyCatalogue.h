#pragma once
// The valve catalogue as the selection types see it: TACFamilyCatalogue answered from a TPerformanceDB.

#include "hierarchy/model/SelectedFamilies.h"

namespace trellisor {

class TPerformanceDB;

class TPerformanceDBFamilyCatalogue : public TACFamilyCatalogue
{
public:
  // The catalogue is not owned and must outlive the adapter; it may still be empty when the adapter
  // is made, since the program makes its selection types before start-up loads it.
  explicit TPerformanceDBFamilyCatalogue(TPerformanceDB& ACatalogue) : FCatalogue(ACatalogue) {}

  std::vector<std::pair<std::string, TACComponentFunction>> FamiliesInFuncCodes(const TComponentFunctionList& Codes,
                                                                                bool Multi) const override;
  bool IsCommercial(const std::string& Family) const override;
  bool IsIndustrial(const std::string& Family) const override;
  std::vector<const TACComponent*> Components(TACComponentFunction Code, const std::string& Family) const override;

private:
  TPerformanceDB& FCatalogue;
};

}  // namespace trellisor
