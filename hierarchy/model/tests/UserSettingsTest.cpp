/*
 * Checks which info codes the user settings accept. Without a current set every code passes; once
 * a set is current, its switches for discontinued and sample products and the access level decide.
 */
#include "hierarchy/model/UserSettings.h"

#include "foundation/components/InfoCode.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TInfoCode Code(const std::string& Text)
{
  TInfoCode Result;
  Result.SetInfoCodeStr(Text);
  return Result;
}

TEST(UserSettingsTest, WithoutACurrentSetEveryCodeIsValid)
{
  TUserSettings Settings;
  const TInfoCode Restricted = Code("5 - \"\" - 0 - \"\" - 1 - 0 - \"\"");
  EXPECT_EQ(Settings.CurrentSettings(), nullptr);
  EXPECT_TRUE(Settings.ValidInfoCode(Restricted));
  EXPECT_TRUE(Settings.ValidInfoCode(Restricted, false));
  Settings.AddSettingSet();
  // Only index 0 exists, so this index names no set and the settings behave as if there were none.
  Settings.SetCurrentIndex(1);
  EXPECT_EQ(Settings.CurrentSettings(), nullptr);
  EXPECT_TRUE(Settings.ValidInfoCode(Restricted));
}

TEST(UserSettingsTest, CurrentSetSwitchesAndAccessLevels)
{
  TUserSettings Settings;
  TUserSettingSet& Set = Settings.AddSettingSet();
  Settings.SetCurrentIndex(0);
  // Switched off so that a refusal below comes from the product state or the access level.
  Settings.SetNoCountryAndRegionCheck(true);
  const TInfoCode Discontinued = Code("0 - \"\" - 0 - \"\" - 1 - 0 - \"\"");
  const TInfoCode Sample = Code("0 - \"\" - 0 - \"\" - 2 - 0 - \"\"");
  const TInfoCode LevelFive = Code("5 - \"\" - 0 - \"\" - 0 - 0 - \"\"");

  EXPECT_FALSE(Settings.ValidInfoCode(Discontinued));
  // The second argument overrides the set's switch in both directions: true admits the code while
  // IncludeDiscontinued is off, and false refuses it while the switch is on.
  EXPECT_TRUE(Settings.ValidInfoCode(Discontinued, true));
  Set.IncludeDiscontinued = true;
  EXPECT_TRUE(Settings.ValidInfoCode(Discontinued));
  EXPECT_FALSE(Settings.ValidInfoCode(Discontinued, false));

  EXPECT_FALSE(Settings.ValidInfoCode(Sample));
  Set.IncludeSamples = true;
  EXPECT_TRUE(Settings.ValidInfoCode(Sample));

  // Access levels are always checked once a set is current.
  EXPECT_FALSE(Settings.ValidInfoCode(LevelFive));
}

}  // namespace

}  // namespace trellisor
