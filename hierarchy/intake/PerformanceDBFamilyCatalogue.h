#pragma once
// The valve catalogue as the selection types see it: TACFamilyCatalogue answered from a TPerformanceDB.

#include "hierarchy/model/SelectedFamilies.h"

namespace trellisor {

class TPerformanceDB;

class TPerformanceDBFamilyCatalogue : public TACFamilyCatalogue
{
public:
  // Answers from the catalogue of the process (GetPerformanceDB) at every question, so it follows
  // the catalogue start-up installs after the program made its selection types.
  TPerformanceDBFamilyCatalogue() = default;
  // The catalogue is not owned and must outlive the adapter.
  explicit TPerformanceDBFamilyCatalogue(TPerformanceDB& ACatalogue) : FCatalogue(&ACatalogue) {}

  std::vector<std::pair<std::string, TACComponentFunction>> FamiliesInFuncCodes(const TComponentFunctionList& Codes,
                                                                                bool Multi) const override;
  bool IsCommercial(const std::string& Family) const override;
  bool IsIndustrial(const std::string& Family) const override;
  std::vector<const TACComponent*> Components(TACComponentFunction Code, const std::string& Family) const override;

private:
  TPerformanceDB& Catalogue() const;

  TPerformanceDB* FCatalogue = nullptr;
};

}  // namespace trellisor
