/*
 * Checks the codes, the composed ID, the stored form and the capacity calculation of
 * TCompressorModel. Most tests first call Fill, which gives the product a main step with an
 * envelope, and then set or read codes through either of the two. The DLLF cases run from a table
 * as parameterised tests; the point check adds a cycle that carries the conditions.
 */
#include "compressors/products/CompressorModel.h"

#include "compressors/tests/CCProductTestSupport.h"
#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

// ---- DLLF codes -----------------------------------------------------------------------------------

struct TDLLFCase
{
  const char* Name;
  // With -2 the envelope gives no code and the product derives one from control, type and
  // applications. In FromTheEnvelope the 3 wins, where the same product with -2 gives 5 and "4,5".
  int EnvelopeDLLF;
  TCapacityControl Control;
  TCompressorType Type;
  TCompApplicationSet Applications;
  int DLLF;
  std::string DLLFstr;
};

class DLLFTest : public testing::TestWithParam<TDLLFCase>
{
protected:
  TProductData Data;
};

TEST_P(DLLFTest, Codes)
{
  const TDLLFCase& C = GetParam();
  TCompressorModel P;
  P.SetCapacityControl(C.Control);
  P.SetCompressorType(C.Type);
  P.SetApplications(C.Applications);
  Data.Fill(P, {2900}, {50});
  P.MainCoeffLimits(0).Limit()->SetDLLF(C.EnvelopeDLLF);
  EXPECT_EQ(P.DLLF(), C.DLLF);
  EXPECT_EQ(P.DLLFstr(), C.DLLFstr);
  // The 99 shows that FillDLLF appends and keeps what is there. The number of added codes follows
  // from the string's length: "4,5" has three characters and means two codes, a single digit one,
  // an empty string none.
  std::vector<int> Codes{99};
  P.FillDLLF(Codes);
  EXPECT_EQ(Codes.front(), 99);
  EXPECT_EQ(static_cast<int>(Codes.size()) - 1, C.DLLFstr.empty() ? 0 : C.DLLFstr.size() == 3 ? 2 : 1);
}

constexpr auto Other = static_cast<TCompressorType>(5);

// DLLF gives one code where the string can list two: ctRecip for MT and LT gives 5 and "4,5". The
// two can also disagree: ctRecip for heating alone gives 4 but an empty string.
INSTANTIATE_TEST_SUITE_P(
  Compressors, DLLFTest,
  testing::Values(
    TDLLFCase{"FromTheEnvelope", 3, ccFixedSpeed, ctRecip, {caRefrigerationMT, caRefrigerationLT}, 3, "3"},
    TDLLFCase{"VariableRecipMT", -2, ccVariableSpeed, ctRecip, {caRefrigerationMT}, 6, "6"},
    TDLLFCase{"VariableRecipLT", -2, ccVariableSpeed, ctRecip, {caRefrigerationLT}, 7, "7"},
    TDLLFCase{"VariableScrollMT", -2, ccSelectableSpeed, ctScroll, {caRefrigerationMT}, 7, "7"},
    TDLLFCase{"FixedRecipMTAndLT", -2, ccFixedSpeed, ctRecip, {caRefrigerationMT, caRefrigerationLT}, 5, "4,5"},
    TDLLFCase{"FixedRecipMT", -2, ccFixedSpeed, ctRecip, {caRefrigerationMT}, 4, "4"},
    TDLLFCase{"FixedRecipAC", -2, ccFixedSpeed, ctRecip, {caAirConditioning}, 4, "4"},
    TDLLFCase{"FixedRecipLT", -2, ccFixedSpeed, ctRecip, {caRefrigerationLT}, 5, "5"},
    TDLLFCase{"FixedRecipHeating", -2, ccFixedSpeed, ctRecip, {caHeating}, 4, ""},
    TDLLFCase{"FixedScrollHeatingOnly", -2, ccFixedSpeed, ctScroll, {caHeating}, 8, "8"},
    TDLLFCase{"FixedScrollMTAndHeating", -2, ccFixedSpeed, ctScroll, {caRefrigerationMT, caHeating}, 2, "2"},
    TDLLFCase{"FixedScrollACAndMT", -2, ccFixedSpeed, ctScroll, {caAirConditioning, caRefrigerationMT}, 1, "1"},
    TDLLFCase{"FixedScrollLT", -2, ccFixedSpeed, ctScroll, {caRefrigerationLT}, 3, "3"},
    TDLLFCase{"FixedOtherType", -2, ccFixedSpeed, Other, {caRefrigerationMT}, -2, ""}),
  [](const testing::TestParamInfo<TDLLFCase>& Info) { return Info.param.Name; });

TEST(CompressorModel, WithoutMainStepThereIsNoEnvelopeToAsk)
{
  TCompressorModel P;
  P.SetApplications({caRefrigerationLT});
  EXPECT_EQ(P.DLLF(), 5);
  EXPECT_EQ(P.DLLR(), -2);
  EXPECT_EQ(P.Mode(), -2);
  // Without an envelope there is nowhere to keep the value, so DLLR stays at -2.
  P.SetDLLR(4);
  EXPECT_EQ(P.DLLR(), -2);
  std::vector<int> Codes;
  // Unlike DLLF, which still derives its 5, these two calls need a main step and throw.
  EXPECT_THROW(P.FillDLLF(Codes), std::out_of_range);
  EXPECT_THROW(P.DLLFstr(), std::out_of_range);
}

TEST(CompressorModel, EnvelopeCodes)
{
  TProductData Data;
  TCompressorModel P;
  Data.Fill(P, {2900}, {50});
  P.MainCoeffLimits(0).Limit()->SetMode(2);
  P.SetDLLR(7);
  EXPECT_EQ(P.DLLR(), 7);
  EXPECT_EQ(P.MainCoeffLimits(0).Limit()->DLLR(), 7);
  EXPECT_EQ(P.Mode(), 2);
}

TEST(CompressorModel, TavrondID)
{
  TProductData Data;
  TCompressorModel P;
  P.SetProductID("Pumo 20");
  P.SetRefrigerant("R404A");
  P.SetDLLP(3);
  P.SetFrequency(50);
  P.SetApplications({caRefrigerationMT, caRefrigerationLT});
  Data.Fill(P, {2900}, {50});
  // The third part is the DLLF string derived from both applications; the frequency does not
  // appear.
  EXPECT_EQ(P.TavrondID(), "Pumo 20 | R404A | 4,5 | 3");

  TCompressorModel DC;
  DC.SetProductID("Spira 30 VS");
  DC.SetRefrigerant("R410A");
  DC.SetDLLP(20);
  DC.SetCompressorType(ctScroll);
  DC.SetCapacityControl(ccVariableSpeed);
  DC.UpdatePowerSupply();
  Data.Fill(DC, {1800.4, 4200}, {30, 70}, psDC);
  // Here the first speed is added, 1800.4 written as 1800.
  EXPECT_EQ(DC.TavrondID(), "Spira 30 VS | R410A | 7 | 20. 1800 rpm");
}

TEST(CompressorModel, StorageKeepsTheApplications)
{
  TCompressorModel P;
  P.SetProductID("Pumo 20");
  P.SetApplications({caRefrigerationMT, caHeating});
  TDataStorage Storage(false, "test");
  P.SaveToStorage(Storage, "Product", "C_");
  // The set is stored as one integer with a bit for each application, here 1 + 4 = 5. The default
  // of -1 makes a missing key fail.
  EXPECT_EQ(Storage.ReadInteger("Product", "C_Applications", -1), 5);
  TCompressorModel Loaded;
  Loaded.LoadFromStorage(Storage, "Product", "C_");
  EXPECT_EQ(Loaded.ProductID(), "Pumo 20");
  EXPECT_EQ(Loaded.Applications(), (TCompApplicationSet{caRefrigerationMT, caHeating}));
}

class CompressorModelPointTest : public TStandinPropertiesTest
{
protected:
  TProductData Data;
  TCompressorCycle Cycle;
  bool NumError = true;
};

TEST_F(CompressorModelPointTest, PointCheckIsTheEnvelopeTest)
{
  TCompressorModel P;
  Data.Fill(P, {2900}, {50});
  ASSERT_TRUE(SetConditions(Cycle, {}));
  EXPECT_TRUE(P.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  EXPECT_GT(P.CapResult().Qe(), 0);
  // -70 °C lies below the envelope's hard limit.
  TTestConditions Cold;
  Cold.TeC = -70;
  // The cycle must accept -70 °C, so that the refusal below comes from the envelope and not from
  // the conditions.
  ASSERT_TRUE(SetConditions(Cycle, Cold));
  EXPECT_FALSE(P.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  EXPECT_TRUE(P.MainCoeffLimits(0).ErrValue().HasWarning(-2));
  EXPECT_TRUE(P.HasError());
  EXPECT_EQ(P.FirstError().Code, -2);
  // The first calculation left a positive Qe, so the refused one has to reset it rather than leave
  // the old capacity standing.
  EXPECT_EQ(P.CapResult().Qe(), 0);
}

}  // namespace

}  // namespace trellisor
