#include "productdb/catalogue/HeaderTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace trellisor {

namespace {

// Marks every text that goes through the translation call.
std::string Bracketed(std::string_view MsgId) { return "[" + std::string(MsgId) + "]"; }

// The translator is shared by the whole process, so the fixture keeps the previous one and puts it
// back after each test. Without that, the brackets would leak into the plain tests below.
class HeaderTextsTest : public ::testing::Test
{
protected:
  void SetUp() override { FOld = SetTranslator(&Bracketed); }
  void TearDown() override { SetTranslator(FOld); }

private:
  TTranslator FOld = nullptr;
};

struct THeaderCase
{
  int Code;
  const char* Expected;
};

const THeaderCase HeaderCases[] = {
  {0, "Simple Kv"},
  {100, "[Solenoid valves]"},
  {101, "Solenoid valve, direct"},
  {300, "[Control and regulating valves]"},
  {402, "[Thermostatic expansion valves]"},
  {500, "[VOQ valve station]"},
  {506, "VOQ fixed cover"},
  {700, "4WayValve"},
  {900, "[Distributer]"},
  {1500, "Transcritical valves"},
  {1601, "[Constant inlet pressure valves]"},
  {2050, "Steel Metric coarse internal"},
  {3003, "[DIN-EN soldering ODM]"},
  {3004, "[ANSI soldering ODM]"},
  {3901, "[Junction]"},
  {4200, "[Misc components]"},
  {4203, "[Eco-damper]"},
  {4300, "[Multi ejectors]"},
  {4301, "High pressure multi ejectors"},
  {5001, "Safety valve direct"},
  {6001, "WaterValveTempCtrl"},
  {6402, "Gas detector, industrial"},
  {6504, "Superheat controller"},
  {5200, ""},
  {6125, ""},
  {99, ""},
  {6505, ""},
};

TEST_F(HeaderTextsTest, TableRows)
{
  for (const THeaderCase& Case : HeaderCases)
    EXPECT_EQ(CompFuncToHeaderText(static_cast<TACComponentFunction>(Case.Code)), Case.Expected) << Case.Code;
}

// 196 codes have a heading; 81 differ from the code's name; 86 are translated.
TEST_F(HeaderTextsTest, CountsOfTheTable)
{
  int WithHeader = 0, Differing = 0, Translated = 0;
  // Walks all 16-bit values, so a heading given to an unexpected code shows up in the counts too.
  for (int Code = 0; Code <= 0xFFFF; ++Code) {
    const auto C = static_cast<TACComponentFunction>(Code);
    std::string Header = CompFuncToHeaderText(C);
    if (Header.empty())
      continue;
    ++WithHeader;
    // The brackets come off before the comparison, or every translated heading would count as
    // differing from its name.
    if (Header.front() == '[') {
      ++Translated;
      Header = Header.substr(1, Header.size() - 2);
    }
    if (Header != CompFuncToStr(C))
      ++Differing;
  }
  EXPECT_EQ(WithHeader, 196);
  EXPECT_EQ(Differing, 81);
  EXPECT_EQ(Translated, 86);
}

// Uses no fixture, so the bracketing translator is not installed and texts come back unchanged.
TEST(TranslateTextTest, WithoutCatalogueTheEnglishTextStands)
{
  EXPECT_EQ(TranslateText("Solenoid valves"), "Solenoid valves");
  EXPECT_EQ(TranslateText(""), "");
  EXPECT_EQ(CompFuncToHeaderText(4300), "Multi ejectors");
}

}  // namespace

}  // namespace trellisor
