#pragma once
// The selection view's user settings: named setting sets with the current one, the user's country
// and region, and the user's credentials. The hierarchy tool makes no instance, so every caller must
// cope with none and with a settings object that has no current set.

#include "foundation/database/AccessCredentials.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace trellisor {

class TInfoCode;

class TUserSettingSet
{
public:
  bool IncludeDiscontinued = false;
  bool IncludeSamples = false;
  bool IncludeOnRequest = false;
  bool IncludeCompetitor = false;
  // Piping switches: group A selects industrial piping, group B adds commercial piping to it.
  std::array<bool, 4> PipingA{};
  std::array<bool, 2> PipingB{};
};

class TUserSettings
{
public:
  TUserSettings() = default;
  TUserSettings(const TUserSettings&) = delete;
  TUserSettings& operator=(const TUserSettings&) = delete;

  TUserSettingSet& AddSettingSet();
  int SettingSetCount() const { return static_cast<int>(FSettingSets.size()); }
  int CurrentIndex() const { return FCurrentIndex; }
  void SetCurrentIndex(int Value) { FCurrentIndex = Value; }
  // The current set; null when the current index names no set.
  const TUserSettingSet* CurrentSettings() const;

  // True without a current set. Otherwise the current set's switches, the access levels of the
  // user's credentials and, unless switched off, the user's country and region decide.
  bool ValidInfoCode(const TInfoCode& ACode, bool IncludeDiscontinued) const;
  // As above with the current set's switch for discontinued products.
  bool ValidInfoCode(const TInfoCode& ACode) const;

  const std::string& CountryISO639Abbreviated() const { return FCountryISO639Abbreviated; }
  void SetCountryISO639Abbreviated(const std::string& Value) { FCountryISO639Abbreviated = Value; }
  int RegionNumAC() const { return FRegionNumAC; }
  void SetRegionNumAC(int Value) { FRegionNumAC = Value; }
  bool NoCountryAndRegionCheck() const { return FNoCountryAndRegionCheck; }
  void SetNoCountryAndRegionCheck(bool Value) { FNoCountryAndRegionCheck = Value; }
  TUserNameAndPasswordList& UserNameAndPasswords() { return FUserNameAndPasswords; }
  const TUserNameAndPasswordList& UserNameAndPasswords() const { return FUserNameAndPasswords; }

private:
  std::vector<std::unique_ptr<TUserSettingSet>> FSettingSets;
  int FCurrentIndex = -1;
  std::string FCountryISO639Abbreviated;
  int FRegionNumAC = 0;
  bool FNoCountryAndRegionCheck = false;
  TUserNameAndPasswordList FUserNameAndPasswords;
};

}  // namespace trellisor
