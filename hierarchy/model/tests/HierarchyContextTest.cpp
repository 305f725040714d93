/*
 * Checks the state that a hierarchy and its readers share through THierarchyContext: category
 * names, name lists, messages and the loading of identifier files. The context is used here
 * without a hierarchy, so each test sees only what it put in itself.
 */
#include "hierarchy/model/HierarchyContext.h"

#include "hierarchy/tests/HierarchyFixtures.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

TEST(CategoryNamesTest, InsertionOrderFirstNameWinsKeysExact)
{
  TCategoryNames Names;
  EXPECT_TRUE(Names.TryAdd("FuncCat_SolenoidValve", "Solenoid valves"));
  EXPECT_TRUE(Names.TryAdd("FuncCat_CheckValve", "Check valves"));
  // A key already there is refused and keeps its first name, while the same letters in lower case
  // count as a new key.
  EXPECT_FALSE(Names.TryAdd("FuncCat_SolenoidValve", "Other"));
  EXPECT_TRUE(Names.TryAdd("funccat_solenoidvalve", "Lower"));
  EXPECT_TRUE(Names.TryAdd("FuncCat_Aaa", "First in the alphabet"));
  ASSERT_EQ(Names.Count(), 4);
  std::vector<std::string> Keys;
  for (const auto& [Key, Name] : Names)
    Keys.push_back(Key);
  EXPECT_EQ(Keys, (std::vector<std::string>{"FuncCat_SolenoidValve", "FuncCat_CheckValve", "funccat_solenoidvalve",
                                            "FuncCat_Aaa"}));
  EXPECT_EQ(Names.Name("FuncCat_SolenoidValve"), "Solenoid valves");
  // An unknown key gives an empty text, not an exception.
  EXPECT_EQ(Names.Name("FuncCat_Missing"), "");
}

TEST(HierarchyContextTest, FreshContextIsEmpty)
{
  THierarchyContext Context;
  EXPECT_EQ(Context.CategoryNames().Count(), 0);
  EXPECT_EQ(Context.LongIDs().Count(), 0);
  // Unsorted, so that long identifiers stay in the order in which they were recorded.
  EXPECT_FALSE(Context.LongIDs().Sorted());
  EXPECT_EQ(Context.CondensingUnitTypes().Count(), 0);
  EXPECT_EQ(Context.SelectedFamilies().GetItems(stEjector).Header(), "Multi ejectors");
}

TEST(HierarchyContextTest, NameListsAndTheCurrentPair)
{
  THierarchyContext Context;
  EXPECT_EQ(&Context.CurrentFamilyNames(), &Context.ACFamilyNames());
  // From here the current lists are the EL lists themselves, not copies: what is added through
  // CurrentFamilyNames lands in ELFamilyNames, sorted and without the second spelling "kc", and
  // the AC list stays empty.
  Context.SetCurrentNames(Context.ELFamilyNames(), Context.ELProductNames());
  Context.CurrentFamilyNames().Add("KC");
  Context.CurrentFamilyNames().Add("kc");
  Context.CurrentFamilyNames().Add("AK");
  EXPECT_EQ(Context.ELFamilyNames().CommaText(), "AK,KC");
  EXPECT_EQ(&Context.CurrentProductNames(), &Context.ELProductNames());
  EXPECT_EQ(Context.ACFamilyNames().Count(), 0);
}

TEST(HierarchyContextTest, MessagesGoToTheNotifier)
{
  THierarchyContext Context;
  TRecordingNotifier Notifier;
  Context.SetNotifier(&Notifier);
  Context.Notify("cfCheck");
  EXPECT_EQ(Notifier.Messages, std::vector<std::string>{"cfCheck"});
}

TEST(HierarchyContextTest, IdentifierFilesThatCannotBeReadAreNamed)
{
  TTempFolder Folder;
  THierarchyContext Context;
  // Only the first path names a file. The empty second one is skipped without a problem, hence one
  // entry and not two.
  const TStringList Problems = Context.LoadIdentifierFiles(Folder.File("Parts programs.csv"), "");
  ASSERT_EQ(Problems.Count(), 1);
  EXPECT_NE(Problems[0].find("Parts programs.csv"), std::string::npos);
  EXPECT_EQ(Context.LoadIdentifierFiles("", "").Count(), 0);
}

}  // namespace

}  // namespace trellisor
