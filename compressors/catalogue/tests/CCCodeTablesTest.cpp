/*
 * Checks the texts made from power codes and the look-ups in the code tables of the compressor
 * catalogue. The parameterised part sets the fields of one value and compares its text, while the
 * last test fills the three lists by hand and asks for known and unknown codes. No database is
 * needed, so a failure here points to the tables and not to their loading.
 */
#include "compressors/catalogue/CCCodeTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace trellisor {

namespace {

// One value and its expected text. The order of the fields matters, because the cases below fill
// them by position.
struct TDLLPCase
{
  const char* Name;
  bool f50, f60;
  int UNL_DC, UNH_DC, UNL_50, UNH_50, UNL_60, UNH_60, Phase;
  std::string Text;
};

class DLLPTextTest : public testing::TestWithParam<TDLLPCase>
{
};

TEST_P(DLLPTextTest, Text)
{
  const TDLLPCase& C = GetParam();
  TDLLPValue V;
  V.Setf50(C.f50);
  V.Setf60(C.f60);
  V.SetUNL_DC(C.UNL_DC);
  V.SetUNH_DC(C.UNH_DC);
  V.SetUNL_50(C.UNL_50);
  V.SetUNH_50(C.UNH_50);
  V.SetUNL_60(C.UNL_60);
  V.SetUNH_60(C.UNH_60);
  V.SetPhase(C.Phase);
  EXPECT_EQ(V.DLLPToStr(), C.Text);
}

// With both flags set the two frequencies are joined, and equal limits shrink to one number: 265
// and 265 give "265 V". With both flags off the direct-current pair is used, and the 220 to 240 V
// range and the phase count are left out of the text.
INSTANTIATE_TEST_SUITE_P(
  Codes, DLLPTextTest,
  testing::Values(TDLLPCase{"BothFrequencies", true, true, 0, 0, 220, 240, 265, 265, 1,
                            "220-240 V 50 Hz. 265 V 60 Hz. 1 ph"},
                  TDLLPCase{"DirectCurrent", false, false, 300, 600, 220, 240, 265, 265, 3, "300-600 V DC"},
                  TDLLPCase{"DirectCurrentOneVoltage", false, false, 48, 48, 0, 0, 0, 0, 1, "48 V DC"},
                  TDLLPCase{"Only50Hz", true, false, 0, 0, 380, 415, 440, 480, 3, "380-415 V 50 Hz. 3 ph"},
                  TDLLPCase{"Only60Hz", false, true, 0, 0, 380, 415, 460, 460, 3, "460 V 60 Hz. 3 ph"}),
  [](const testing::TestParamInfo<TDLLPCase>& Info) { return Info.param.Name; });

// An unknown code gives an empty text, and an unknown refrigerant gives -1, while a position past
// the end raises.
TEST(CCCodeTables, LookUps)
{
  TDLLPValueList Values;
  auto V = std::make_unique<TDLLPValue>();
  V->SetDLLP(3);
  V->Setf50(true);
  V->SetUNL_50(400);
  V->SetUNH_50(400);
  V->SetPhase(3);
  Values.Add(std::move(V));
  EXPECT_EQ(Values.PowerCodeToStr(3), "400 V 50 Hz. 3 ph");
  EXPECT_EQ(Values.PowerCodeToStr(4), "");

  TFamilyCodeList Families;
  Families.Add(std::make_unique<TFamilyCode>(TFamilyCode{7, "Pumo"}));
  // The same code a second time shows that the first entry wins.
  Families.Add(std::make_unique<TFamilyCode>(TFamilyCode{7, "Second"}));
  EXPECT_EQ(Families.GetDescription(7), "Pumo");
  EXPECT_EQ(Families.GetDescription(8), "");

  TRefrigerantCodeList Refrigerants;
  Refrigerants.Add(std::make_unique<TRefrigerantCode>(TRefrigerantCode{"R404A", {caRefrigerationMT}, {}}));
  EXPECT_EQ(Refrigerants.IndexOfRefrigerant("r404a"), 0);
  EXPECT_EQ(Refrigerants.IndexOfRefrigerant("R407C"), -1);
  EXPECT_THROW(Refrigerants.Items(1), std::out_of_range);
}

}  // namespace

}  // namespace trellisor
