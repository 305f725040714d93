#pragma once
// Where each product family of the valve catalogue is meant to be used: for which markets
// (commercial, industrial), in which lines of the refrigeration system and with which refrigerants.

#include "foundation/CommonTypes.h"
#include "foundation/FunctionCodes.h"
#include "foundation/InfoCode.h"
#include "foundation/LineTypeDefaults.h"
#include "platform/StringList.h"
#include "platform/TextCase.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

enum TRefrigerantUsage : int { ruNotAllowed, ruAllowed, ruMaybe };

class TComponentUsage
{
public:
  TComponentUsage();

  const std::string& ProductFamily() const { return FProductFamily; }
  void SetProductFamily(const std::string& Value) { FProductFamily = Value; }
  TCommercialIndustrial CommercialIndustrial() const { return FCommercialIndustrial; }
  void SetCommercialIndustrial(TCommercialIndustrial Value) { FCommercialIndustrial = Value; }
  // The family's function codes.
  TComponentFunctionList& ComponentFunctions() { return FComponentFunctions; }
  const TComponentFunctionList& ComponentFunctions() const { return FComponentFunctions; }
  bool MultiFunction() const { return FMultiFunction; }
  void SetMultiFunction(bool Value) { FMultiFunction = Value; }
  // Usage per refrigerant designation; designations compare exactly.
  std::map<std::string, TRefrigerantUsage>& RefUsage() { return FRefUsage; }
  const std::map<std::string, TRefrigerantUsage>& RefUsage() const { return FRefUsage; }
  // Whether the family may be used in a line; every line is allowed until set otherwise. A value
  // outside the line types answers false and cannot be set.
  bool GetAllowedLines(TLineType Index) const;
  void SetAllowedLines(TLineType Index, bool Value);
  bool HasCodeNumber() const { return FHasCodeNumber; }
  void SetHasCodeNumber(bool Value) { FHasCodeNumber = Value; }
  TBuildInDesign BuildInDesign() const { return FBuildInDesign; }
  void SetBuildInDesign(TBuildInDesign Value) { FBuildInDesign = Value; }

private:
  std::string FProductFamily;
  TCommercialIndustrial FCommercialIndustrial = ciBoth;
  TComponentFunctionList FComponentFunctions;
  bool FMultiFunction = false;
  std::map<std::string, TRefrigerantUsage> FRefUsage;
  std::array<bool, LineTypeCount> FAllowedLines;
  bool FHasCodeNumber = false;
  TBuildInDesign FBuildInDesign = bidNotRelevant;
};

// A usage record added under a family that already has one.
class EDuplicateUsageError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};

// The usage records by family (keys compare exactly), plus the families of each market.
class TComponentUsageDictionary
{
public:
  TComponentUsageDictionary();

  // Takes the record under Key and files its ProductFamily (not the key) as commercial, industrial
  // or both. A Key already present raises EDuplicateUsageError naming it, before anything changes.
  void Add(const std::string& Key, std::unique_ptr<TComponentUsage> Value);
  // The record of Key, null when there is none.
  TComponentUsage* Find(const std::string& Key) const;
  bool ContainsKey(const std::string& Key) const { return FItems.count(Key) > 0; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Also forgets the market lists, so no family of an emptied dictionary still counts as filed.
  void Clear();

  // Whether the family is filed for the market, letter case ignored.
  bool IsCommercial(const std::string& ProdFam) const;
  bool IsIndustrial(const std::string& ProdFam) const;

  // The records in key order.
  std::map<std::string, std::unique_ptr<TComponentUsage>>::const_iterator begin() const { return FItems.begin(); }
  std::map<std::string, std::unique_ptr<TComponentUsage>>::const_iterator end() const { return FItems.end(); }

private:
  std::map<std::string, std::unique_ptr<TComponentUsage>> FItems;
  std::set<std::string, TCaseInsensitiveLess> FIndustrial;
  std::set<std::string, TCaseInsensitiveLess> FCommercial;
};
