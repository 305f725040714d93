#include "compressors/products/PowerCode.h"

#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

namespace trellisor {

namespace {

std::unique_ptr<TPowerCode> MakeCode(int Frequency, bool Dual, int MinV, int MaxV, int DualV, int Phases,
                                     std::initializer_list<int> DLLPs = {})
{
  auto P = std::make_unique<TPowerCode>();
  P->SetFrequency(Frequency);
  P->SetDual(Dual);
  P->SetMinVoltage(MinV);
  P->SetMaxVoltage(MaxV);
  P->SetDualVoltage(DualV);
  P->SetPhases(Phases);
  for (int D : DLLPs)
    P->DLLPList().Add(D);
  return P;
}

struct TTextCase
{
  const char* Name;
  int Frequency;
  bool Dual;
  int MinV, MaxV, DualV, Phases;
  const char* Text;
  const char* ASERCOM;
};

class PowerCodeTextTest : public testing::TestWithParam<TTextCase>
{
};

TEST_P(PowerCodeTextTest, Texts)
{
  const TTextCase& C = GetParam();
  auto P = MakeCode(C.Frequency, C.Dual, C.MinV, C.MaxV, C.DualV, C.Phases);
  EXPECT_EQ(P->StringRepresentation(), C.Text);
  EXPECT_EQ(P->ASERCOMStringRepresentation(), C.ASERCOM);
}

INSTANTIATE_TEST_SUITE_P(
  PowerCode, PowerCodeTextTest,
  testing::Values(TTextCase{"ThreePhaseRange", 50, false, 230, 400, 0, 3, "230 - 400 V 3 ph", "230-400/3"},
                  TTextCase{"DualVoltage", 50, true, 230, 400, 460, 3, "230 - 400 V (460 V) 3 ph*", "230-400/3"},
                  TTextCase{"DualWithoutSecondVoltage", 60, true, 208, 230, 0, 1, "208 - 230 V 1 ph*", "208-230/1"},
                  TTextCase{"SingleVoltage", 60, false, 115, 0, 0, 1, "115 V 1 ph", "115/1"},
                  TTextCase{"NoFrequencyRange", 0, true, 200, 240, 460, 1, "200 - 240 V", "200-240"},
                  TTextCase{"DirectCurrent", -1, false, 24, 0, 0, 0, "24 V", "24"}),
  [](const testing::TestParamInfo<TTextCase>& Info) { return Info.param.Name; });

TEST(PowerCode, LoadedWithoutKeysIsTheStandardSupply)
{
  TDataStorage Storage(false, "test");
  auto P = MakeCode(60, true, 1, 2, 3, 1, {7});
  P->LoadFromStorage(Storage, "Power", "P_");
  EXPECT_EQ(P->Frequency(), 50);
  EXPECT_FALSE(P->Dual());
  EXPECT_EQ(P->MinVoltage(), 230);
  EXPECT_EQ(P->MaxVoltage(), 230);
  EXPECT_EQ(P->DualVoltage(), 0);
  EXPECT_EQ(P->Phases(), 3);
  EXPECT_EQ(P->DLLPList().Count(), 0);
  EXPECT_EQ(P->StringRepresentation(), "230 - 230 V 3 ph");
}

TEST(PowerCode, DisplayTextIsKeptOnceRead)
{
  auto P = MakeCode(50, false, 230, 400, 0, 3);
  EXPECT_EQ(P->StringRepresentation(), "230 - 400 V 3 ph");
  P->Assign(*MakeCode(60, false, 460, 0, 0, 3, {5}));
  EXPECT_EQ(P->StringRepresentation(), "230 - 400 V 3 ph");
  EXPECT_EQ(P->ASERCOMStringRepresentation(), "460/3");
  EXPECT_EQ(P->DLLPList().IndexOf(5), 0);
}

TEST(PowerCode, AssignLeavesUsageFlags)
{
  auto Source = MakeCode(50, true, 230, 400, 460, 3, {1, 2});
  Source->SetUsedByCompressors(true);
  auto Target = MakeCode(60, false, 1, 1, 1, 1, {9});
  Target->SetUsedByCondUnits(true);
  Target->Assign(*Source);
  EXPECT_FALSE(Target->UsedByCompressors());
  EXPECT_TRUE(Target->UsedByCondUnits());
  EXPECT_EQ(Target->DLLPList().DelimitedText(), "1;2");
  EXPECT_EQ(Target->StringRepresentation(), "230 - 400 V (460 V) 3 ph*");
}

TEST(PowerCodeList, DLLPLookups)
{
  TPowerCodeList L;
  int ListIdx = 5;
  int CodeIdx = 5;
  EXPECT_FALSE(L.DLLPExists(3, ListIdx, CodeIdx));
  EXPECT_EQ(ListIdx, 5);
  EXPECT_EQ(CodeIdx, 5);

  L.Add(MakeCode(50, false, 230, 400, 0, 3, {1, 3}));
  L.Add(MakeCode(60, false, 460, 0, 0, 3, {2, 4, 3}));
  L.Add(MakeCode(50, false, 400, 0, 0, 3, {3}));
  EXPECT_TRUE(L.DLLPExists(4, ListIdx, CodeIdx));
  EXPECT_EQ(ListIdx, 1);
  EXPECT_EQ(CodeIdx, 1);
  EXPECT_FALSE(L.DLLPExists(8, ListIdx, CodeIdx));
  EXPECT_EQ(ListIdx, 1);
  EXPECT_EQ(CodeIdx, -1);
  EXPECT_TRUE(L.DLLPExists(2));
  EXPECT_FALSE(L.DLLPExists(8));

  // A code in three power codes: the first one is its power code.
  EXPECT_EQ(L.PowerCodeFromDLLP(3), &L.Items(0));
  EXPECT_EQ(L.PowerCodeFromDLLP(8), nullptr);

  // All are marked; the last one of the asked frequency is answered.
  EXPECT_EQ(L.SetUsedByCompressor(3, 50), &L.Items(2));
  for (int I = 0; I < 3; ++I)
    EXPECT_TRUE(L.Items(I).UsedByCompressors());
  EXPECT_EQ(L.SetUsedByCondUnit(3, 60), &L.Items(1));
  EXPECT_EQ(L.SetUsedByCondUnit(1, 60), nullptr);
  EXPECT_TRUE(L.Items(0).UsedByCondUnits());
  EXPECT_EQ(L.SetUsedByCompressor(9, 50), nullptr);
  EXPECT_THROW(L.Items(3), std::out_of_range);
}

TEST(PowerCodeList, CountsBeyondTheStoredEntriesLoadWhatIsStored)
{
  TDataStorage Storage(false, "test");
  Storage.WriteInteger("Power", "Count", 70000);
  Storage.WriteInteger("Power", "Item_0_Frequency", 60);
  Storage.WriteInteger("Power", "Item_0_DLLPCnt", 100000);
  Storage.WriteInteger("Power", "Item_0_DLLP_0", 4);
  TPowerCodeList L;
  L.LoadFromStorage(Storage, "Power", "");
  ASSERT_EQ(L.Count(), 1);
  EXPECT_EQ(L.Items(0).Frequency(), 60);
  EXPECT_EQ(L.Items(0).DLLPList().DelimitedText(), "4");
}

TEST(PowerCodeList, StorageRoundTripAndAssign)
{
  TPowerCodeList L;
  L.Add(MakeCode(60, true, 208, 230, 0, 1, {11, 12}));
  L.Add(MakeCode(50, false, 400, 0, 0, 3, {}));
  L.Items(0).SetUsedByCompressors(true);

  TDataStorage Storage(false, "test");
  L.SaveToStorage(Storage, "Power", "PC_");
  EXPECT_EQ(Storage.ReadInteger("Power", "PC_Count", 0), 2);
  EXPECT_EQ(Storage.ReadInteger("Power", "PC_Item_0_DLLP_1", 0), 12);
  EXPECT_EQ(Storage.ReadInteger("Power", "PC_Item_0_DLLPCnt", 0), 2);

  TPowerCodeList Loaded;
  Loaded.Add(MakeCode(1, false, 1, 1, 1, 1));
  Loaded.LoadFromStorage(Storage, "Power", "PC_");
  ASSERT_EQ(Loaded.Count(), 2);
  EXPECT_EQ(Loaded.Items(0).StringRepresentation(), "208 - 230 V 1 ph*");
  EXPECT_EQ(Loaded.Items(0).DLLPList().DelimitedText(), "11;12");
  EXPECT_FALSE(Loaded.Items(0).UsedByCompressors());
  EXPECT_EQ(Loaded.Items(1).StringRepresentation(), "400 V 3 ph");

  TPowerCodeList Copy;
  Copy.Assign(L);
  ASSERT_EQ(Copy.Count(), 2);
  EXPECT_NE(&Copy.Items(0), &L.Items(0));
  EXPECT_EQ(Copy.Items(0).StringRepresentation(), "208 - 230 V 1 ph*");
  EXPECT_FALSE(Copy.Items(0).UsedByCompressors());
}

}  // namespace

}  // namespace trellisor
