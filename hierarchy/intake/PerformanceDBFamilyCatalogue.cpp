/*
 * Passes each family question on to the product database and turns the answers into standard
 * containers. Nothing is cached here, so an answer reflects what the database holds at the time of
 * the call.
 */
#include "hierarchy/intake/PerformanceDBFamilyCatalogue.h"

#include "productdb/database/PerformanceDB.h"

namespace trellisor {

std::vector<std::pair<std::string, TACComponentFunction>>
TPerformanceDBFamilyCatalogue::FamiliesInFuncCodes(const TComponentFunctionList& Codes, bool Multi) const
{
  std::vector<TDBProductFamilyWithFunctionCode> Pairs;
  const std::vector<int> CodeArray(Codes.begin(), Codes.end());
  if (Multi)
    FCatalogue.FamiliesInFuncCodesMulti(CodeArray, Pairs);
  else
    FCatalogue.FamiliesInFuncCodes(CodeArray, Pairs);
  std::vector<std::pair<std::string, TACComponentFunction>> Result;
  Result.reserve(Pairs.size());
  // Order and repeats are kept: a family returned under two codes stays two entries.
  for (const TDBProductFamilyWithFunctionCode& Pair : Pairs)
    Result.emplace_back(Pair.FamilyName, Pair.FunctionCode);
  return Result;
}

bool TPerformanceDBFamilyCatalogue::IsCommercial(const std::string& Family) const
{
  return FCatalogue.ComponentUsage().IsCommercial(Family);
}

bool TPerformanceDBFamilyCatalogue::IsIndustrial(const std::string& Family) const
{
  return FCatalogue.ComponentUsage().IsIndustrial(Family);
}

std::vector<const TACComponent*> TPerformanceDBFamilyCatalogue::Components(TACComponentFunction Code,
                                                                           const std::string& Family) const
{
  std::vector<const TACComponent*> Result;
  // A null list gives an empty result, so callers need no null check. Only pointers are copied;
  // they are valid no longer than the components themselves.
  if (const TACProductList* Products = FCatalogue.Components(Code, Family))
    Result.assign(Products->begin(), Products->end());
  return Result;
}

}  // namespace trellisor
