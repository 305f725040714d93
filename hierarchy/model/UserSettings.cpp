/*
 * Holds the setting sets and combines the current one with the user's credentials, country and
 * region to decide whether a product's info code is allowed.
 */
#include "hierarchy/model/UserSettings.h"

#include "foundation/components/InfoCode.h"

namespace trellisor {

TUserSettingSet& TUserSettings::AddSettingSet()
{
  FSettingSets.push_back(std::make_unique<TUserSettingSet>());
  return *FSettingSets.back();
}

const TUserSettingSet* TUserSettings::CurrentSettings() const
{
  // The setter stores any index and the initial one is -1, so the range is tested on every call.
  if (FCurrentIndex < 0 || FCurrentIndex >= SettingSetCount())
    return nullptr;
  return FSettingSets[FCurrentIndex].get();
}

bool TUserSettings::ValidInfoCode(const TInfoCode& ACode, bool IncludeDiscontinued) const
{
  const TUserSettingSet* Current = CurrentSettings();
  if (Current == nullptr)
    return true;
  // Made anew for each call, so changed settings take effect at once.
  TInfoCodeChecker Checker;
  Checker.SetIncludeDiscontinued(IncludeDiscontinued);
  Checker.SetIncludeSamples(Current->IncludeSamples);
  Checker.SetIncludeOnRequest(Current->IncludeOnRequest);
  Checker.SetIncludeCompetitor(Current->IncludeCompetitor);
  Checker.SetCheckAccessLevel(true);
  Checker.SetUserNameAndPasswords(&FUserNameAndPasswords);
  Checker.SetCheckCountryAndRegion(!FNoCountryAndRegionCheck);
  Checker.SetRegionNumAC(FRegionNumAC);
  Checker.SetCountryISO639Abbreviated(FCountryISO639Abbreviated);
  return Checker.ValidInfoCode(ACode);
}

bool TUserSettings::ValidInfoCode(const TInfoCode& ACode) const
{
  const TUserSettingSet* Current = CurrentSettings();
  // Without a current set false is passed on, but the other overload then returns true before
  // using it.
  return ValidInfoCode(ACode, Current != nullptr && Current->IncludeDiscontinued);
}

}  // namespace trellisor
