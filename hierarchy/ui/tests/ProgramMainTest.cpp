#include "hierarchy/ui/ProgramMain.h"

#include "hierarchy/FunctionHierarchy.h"
#include "hierarchy/ProgramStartup.h"
#include "hierarchy/ui/DlgSplash.h"
#include "hierarchy/ui/tests/UiFixtures.h"

#include "compressors/DatabaseAccessSettings.h"
#include "platform/FileBytes.h"
#include "platform/tests/ScopedEnv.h"
#include "platform/tests/TempFolder.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class TAnsweringLoaders : public TCatalogueLoaders
{
public:
  bool Answer = true;
  bool LoadPerformanceDatabase(const std::string&) override { return Answer; }
  bool LoadCCPerformanceDatabase(const std::string&) override { return Answer; }
};

// The program's folder with the valve catalogue and the three product databases beside it (empty
// files: the loaders are scripted).
class ProgramMainTest : public ::testing::Test {
protected:
  ProgramMainTest()
  {
    for (const char* Name : {"PerformanceDB.db3", "CCPerformanceDB.db3", "ELDataDB.db3", "SSProductsDB.db3", "SSDataDB.db3"})
      WriteFileBytes(FApp.File(Name), "");
    InitDatabaseAccessSettings("");
  }
  ~ProgramMainTest() override { InitDatabaseAccessSettings(""); }

  static int TopLevelWindows(const char* ClassName)
  {
    int Count = 0;
    for (const QWidget* Widget : QApplication::topLevelWidgets())
      Count += Widget->inherits(ClassName) ? 1 : 0;
    return Count;
  }

  TTempFolder FApp;
  TTempFolder FUser;
  TScopedEnv FDataHome{"XDG_DATA_HOME", FUser.Path().string()};
  const std::string FAppDir = FApp.Path().string() + "/";
  TAnsweringLoaders FLoaders;
  TScriptedDialogs FDialogs;
  TProgramRun FRun{FLoaders, [](TFunctionHierarchy&, bool, TProgressSink*) {}, FDialogs};
};

TEST_F(ProgramMainTest, AStartThatLoadsCreatesTheWindowAndFreesTheSplash)
{
  ASSERT_TRUE(FRun.Start(FAppDir));
  ASSERT_NE(FRun.FormMain(), nullptr);
  EXPECT_FALSE(FRun.FormMain()->isVisible());
  EXPECT_EQ(FRun.FormMain()->Hierarchy().ELProductsDBFile(), FAppDir + "ELDataDB.db3");
  EXPECT_EQ(TopLevelWindows("TDlgSplash"), 0);
  EXPECT_TRUE(FDialogs.Messages.empty());
}

TEST_F(ProgramMainTest, AMissingDatabaseGivesTheOneMessageAndNoWindow)
{
  std::filesystem::remove(FApp.File("SSDataDB.db3"));
  EXPECT_FALSE(FRun.Start(FAppDir));
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{"Error loading Frigonta database. Please reinstall Frigonta"});
  EXPECT_EQ(FRun.FormMain(), nullptr);
  EXPECT_EQ(TopLevelWindows("TFormMain"), 0);
  EXPECT_EQ(TopLevelWindows("TDlgSplash"), 0);
}

TEST_F(ProgramMainTest, AFailedLoadGivesTheSameMessage)
{
  FLoaders.Answer = false;
  EXPECT_FALSE(FRun.Start(FAppDir));
  EXPECT_EQ(FDialogs.Messages, std::vector<std::string>{DatabaseLoadErrorText});
  EXPECT_EQ(FRun.FormMain(), nullptr);
}

TEST_F(ProgramMainTest, IdentifierFilesThatCannotBeLoadedAreShownOnceTheWindowExists)
{
  WriteFileBytes(FApp.File("Trellisor.ini"), "[Hierarchy]\r\nPartIDsFile=gone.csv\r\n");
  InitDatabaseAccessSettings(FApp.File("Trellisor.ini"));
  ASSERT_TRUE(FRun.Start(FAppDir));
  ASSERT_EQ(FDialogs.Messages.size(), 1u);
  EXPECT_NE(FDialogs.Messages[0].find("gone.csv"), std::string::npos) << FDialogs.Messages[0];
}

} // namespace
