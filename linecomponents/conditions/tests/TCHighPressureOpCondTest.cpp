/*
 * Checks the transcritical high-pressure part and the two dimensioning parts, above all when a
 * pressure that is read comes from the stored value and when from an optimum. The gas cooler
 * optimum is a correlation in the outlet temperature, while the receiver optimum is asked from the
 * owner through a callback. Writing a pressure or a receiver temperature turns the matching
 * optimum off. The storage tests pin the item names and their order, then compare saved and
 * reloaded parts by their debug text. The fixture gives each of its tests a fresh R744 wrapper.
 */
#include "linecomponents/conditions/TCHighPressureOpCond.h"

#include "foundation/storage/DataStorage.h"
#include "linecomponents/tests/StandinProperties.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trellisor {

namespace {

class TCHighPressureOpCondTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    UseStandinProperties();
    FRefrig = GetRefrigWrapperList().CreateRefrigerantWrapper();
    FRefrig->SetRNumber("R744");
  }
  // The list owns the wrapper, so it is removed by its ID and not deleted directly. The parts
  // under test are locals of the test body and are gone by now, so none is left holding the
  // pointer.
  void TearDown() override { GetRefrigWrapperList().Delete(FRefrig->RefID()); }

  TRefrigWrapper* FRefrig = nullptr;
};

std::vector<std::string> ItemNames(const TDataStorage& AStorage, const std::string& Section)
{
  TStringList names;
  AStorage.ReadSection(Section, names);
  return {names.begin(), names.end()};
}

// Plain TEST without the fixture, since the function works on numbers alone, in degrees Celsius
// and bar, and needs no wrapper.
TEST(OptimalGasCoolerPressure, WithTheShippedParameters)
{
  // Psat(25) = 35.2757338 + 0.95394372 * 25 + 0.00787310225 * 625
  const double psat25 = 64.04501570625;
  struct Case
  {
    double t, expected;
  };
  // One case for each stretch of the curve. Up to 24 it is the saturation pressure at t + 1, so 10
  // uses 11; from 24 to 29 it runs linearly to 73.77, so 26.5 gives the mean of both ends; above
  // 29 it rises by 2.6 per degree, so 35 gives 73.77 + 2.6 x 6 = 89.37.
  const Case cases[] = {
    {10.0, 35.2757338 + 0.95394372 * 11.0 + 0.00787310225 * 121.0},
    {24.0, psat25},
    {26.5, (psat25 + 73.77) / 2.0},
    {29.0, 73.77},
    {35.0, 89.37},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(OptimalGasCoolerPressure(c.t, 24.0, 1.0, 29.0, 2.6, 0.0), c.expected, 1e-12) << c.t;
  // The quadratic term bends the curve down above T2.
  EXPECT_NEAR(OptimalGasCoolerPressure(35.0, 24.0, 1.0, 29.0, 2.6, 0.1), 89.37 - 3.6, 1e-12);
}

TEST_F(TCHighPressureOpCondTest, GasCoolerOptimumIsTheCorrelationsValue)
{
  TTCHighPressureOpCond hp(FRefrig);
  hp.SetTgco(308.15);
  hp.SetPgcOpt(true);
  // The part holds kelvin and pascal and the correlation takes Celsius and bar: 308.15 K goes in
  // as 35, and the result is multiplied by 1e5.
  EXPECT_DOUBLE_EQ(hp.Pgc(), OptimalGasCoolerPressure(35, 24.0, 1.0, 29.0, 2.6, 0.0) * 1e5);
  EXPECT_NEAR(hp.Pgc(), 89.37e5, 1);  // 73.77 + 2.6 x 6 bar
}

TEST_F(TCHighPressureOpCondTest, StoredGasCoolerPressureBelowOnePascalGivesWayToTheOptimum)
{
  TTCHighPressureOpCond hp(FRefrig);
  hp.SetTgco(300.15);
  // Zero stands for "no pressure given". Reads then return the optimum although the PgcOpt flag
  // stays false, so the flag alone does not tell where a value came from.
  hp.SetPgc(0);
  EXPECT_FALSE(hp.PgcOpt());
  const double optimum = OptimalGasCoolerPressurePa(300.15);
  EXPECT_DOUBLE_EQ(hp.Pgc(), optimum);
  EXPECT_DOUBLE_EQ(hp.StoredPgc(), optimum);
  hp.SetPgc(9e6);
  EXPECT_DOUBLE_EQ(hp.Pgc(), 9e6);
  // Writing turns the optimum off.
  hp.SetPgcOpt(true);
  EXPECT_DOUBLE_EQ(hp.Pgc(), optimum);
  hp.SetPgc(8e6);
  EXPECT_FALSE(hp.PgcOpt());
  EXPECT_DOUBLE_EQ(hp.Pgc(), 8e6);

  // The dimensioning part follows the same rule for a pressure of zero.
  TTCDimGCOpCond dim(FRefrig, true);
  dim.SetTgco(300.15);
  dim.SetPgc(0);
  EXPECT_DOUBLE_EQ(dim.Pgc(), optimum);
  dim.SetPgc(9e6);
  EXPECT_DOUBLE_EQ(dim.Pgc(), 9e6);
}

TEST_F(TCHighPressureOpCondTest, ReceiverPressureAsksTheOwnerOnlyWhenNeeded)
{
  TTCHighPressureOpCond hp(FRefrig);
  int asked = 0;
  // The handler counts its calls, because the test is about when the owner is asked as much as
  // about the value it gives.
  hp.SetOnGetPReceiverOpt([&](TTCHighPressureOpCond* Sender, double& POpt) {
    EXPECT_EQ(Sender, &hp);
    ++asked;
    POpt = 36e5;
  });
  hp.SetPIntermediate(35e5);
  EXPECT_FALSE(hp.PIntOpt());
  EXPECT_DOUBLE_EQ(hp.PIntermediate(), 35e5);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(hp.TIntermediateDefined());

  // A pressure of zero makes the next read ask the owner, even though the optimum flag is off.
  hp.SetPIntermediate(0);
  EXPECT_DOUBLE_EQ(hp.PIntermediate(), 36e5);
  EXPECT_EQ(asked, 1);
  // The optimum is taken through the pressure rule: the receiver temperature follows.
  EXPECT_DOUBLE_EQ(hp.TIntermediate(), FRefrig->TDewP(36e5));

  hp.SetPIntOpt(true);
  // The result is dropped on purpose: the read itself triggers the call. The count of 2 also shows
  // that neither reading TIntermediate nor setting the flag asked the owner.
  hp.PIntermediate();
  EXPECT_EQ(asked, 2);
  hp.SetTIntermediate(275);
  EXPECT_FALSE(hp.PIntOpt());
  EXPECT_TRUE(hp.TIntermediateDefined());
}

TEST_F(TCHighPressureOpCondTest, DimensioningPartsStartFromTheirExtremes)
{
  const TDefaultOperatingConditions& d = DefaultOpCond();
  // The flag picks opposite corners: true pairs the lowest gas cooler outlet temperature with the
  // highest receiver temperature, false the highest outlet with the lowest receiver.
  TTCDimGCOpCond hpv(FRefrig, true);
  EXPECT_TRUE(hpv.IsMinTgco());
  EXPECT_DOUBLE_EQ(hpv.Tgco(), d.GasCoolerOutMin());
  EXPECT_DOUBLE_EQ(hpv.TIntermediate(), d.TIntermediateMax());
  TTCDimGCOpCond gbv(FRefrig, false);
  EXPECT_DOUBLE_EQ(gbv.Tgco(), d.GasCoolerOutMax());
  EXPECT_DOUBLE_EQ(gbv.TIntermediate(), d.TIntermediateMin());
  for (const TTCDimGCOpCond* part : {&hpv, &gbv}) {
    EXPECT_EQ(part->MassflowPct(), 100);
    EXPECT_EQ(part->SelectionCriteria(), 80);
    EXPECT_TRUE(part->ResidualMassflow());
    EXPECT_EQ(part->MaxNumValves(), 1);
  }
  // Assign leaves the kind of the part.
  gbv.SetMassflowPct(60);
  hpv.Assign(gbv);
  EXPECT_TRUE(hpv.IsMinTgco());
  EXPECT_EQ(hpv.MassflowPct(), 60);
  // The values move over although the kind does not, so this part now holds the maximum outlet
  // temperature while IsMinTgco stays true.
  EXPECT_DOUBLE_EQ(hpv.Tgco(), d.GasCoolerOutMax());
}

TEST_F(TCHighPressureOpCondTest, StorageKeys)
{
  TDataStorage storage(false, "");
  TTCHighPressureOpCond(FRefrig).SaveToStorage(storage, "HP", "K");
  // Comparing whole vectors checks the order of the items as well as their names.
  EXPECT_EQ(ItemNames(storage, "HP"),
            (std::vector<std::string>{"KTIntermediate", "KTIntermediateReference_str", "KTIntermediateDefined",
                                      "KPgcOpt", "KPIntOpt", "KPgc", "KTgco", "KEtaHX_HP", "KDTscIntermediate",
                                      "KFDTgco", "KSystemVariant_str"}));
  TTCDimGCOpCond(FRefrig, true).SaveToStorage(storage, "Dim", "K");
  EXPECT_EQ(ItemNames(storage, "Dim"),
            (std::vector<std::string>{"KTInterm", "KTIntermReference_str", "KTIntermDefined", "KPgcOpt", "KPgc",
                                      "KTgco", "KmPct", "KSelCrit", "KResM", "KMaxNum"}));
}

TEST_F(TCHighPressureOpCondTest, EfficiencyOfFilesWithTheSharedItemIsRead)
{
  // Older files hold one "EtaHX" item for the main evaporator and this part, with this part's value.
  TDataStorage storage(false, "");
  storage.WriteDouble("S", "KEtaHX", 0.35);
  TTCHighPressureOpCond hp(FRefrig);
  hp.LoadFromStorage(storage, "S", "K");
  EXPECT_DOUBLE_EQ(hp.EtaHX(), 0.35);
  // Its own item wins.
  storage.WriteDouble("S", "KEtaHX_HP", 0.6);
  hp.LoadFromStorage(storage, "S", "K");
  EXPECT_DOUBLE_EQ(hp.EtaHX(), 0.6);
}

TEST_F(TCHighPressureOpCondTest, RoundTripAndDebugText)
{
  TTCHighPressureOpCond hp(FRefrig);
  hp.SetPgc(95e5);
  hp.SetTgco(310);
  hp.SetEtaHX(0.4);
  hp.SetDTgco(2);
  hp.SetDTscIntermediate(1.5);
  hp.SetTIntermediate(272);
  hp.SetSystemVariant(svLPEjector);
  TTCDimGCOpCond gbv(FRefrig, false);
  gbv.SetPgc(85e5);
  gbv.SetMaxNumValves(3);
  gbv.SetResidualMassflow(false);
  TDataStorage storage(false, "");
  hp.SaveToStorage(storage, "S", "K");
  // Both parts write items called Pgc, PgcOpt and Tgco. In one section they need different
  // prefixes, or the second save would overwrite values of the first.
  gbv.SaveToStorage(storage, "S", "K_GBV");

  TTCHighPressureOpCond hpCopy(FRefrig);
  hpCopy.LoadFromStorage(storage, "S", "K");
  TTCDimGCOpCond gbvCopy(FRefrig, false);
  gbvCopy.LoadFromStorage(storage, "S", "K_GBV");
  TDebugStrings expected, actual;
  hp.ToDebugText(expected);
  gbv.ToDebugText(expected);
  hpCopy.ToDebugText(actual);
  gbvCopy.ToDebugText(actual);
  EXPECT_EQ(std::vector<std::string>(actual.begin(), actual.end()),
            std::vector<std::string>(expected.begin(), expected.end()));
  // Ten lines from index 6 on: the rest of the first part and the opening line of the second,
  // which shows that ToDebugText appends to the list it is given.
  const std::vector<std::string> tail(expected.begin() + 6, expected.begin() + 16);
  EXPECT_EQ(tail,
            (std::vector<std::string>{"        TDefined = True", "        PgcOpt = False", "        PIntOpt = False",
                                      "        Pgc = 9500000", "        Tgco = 310", "        EtaHX = 0.4",
                                      "        DTscIntermediate = 1.5", "        FDTgco = 2",
                                      "        SystemVariant = svLPEjector", "        TTCDimGCOpCond"}));
}

}  // namespace

}  // namespace trellisor
