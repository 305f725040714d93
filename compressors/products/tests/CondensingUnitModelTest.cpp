#include "compressors/products/CondensingUnitModel.h"

#include "compressors/MessageCodes.h"
#include "compressors/products/PowerCode.h"
#include "compressors/tests/CCProductTestSupport.h"
#include "foundation/storage/DataStorage.h"
#include "linecomponents/conditions/ComponentOpCond.h"
#include "refrigerant/RefrigWrapper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace trellisor {

namespace {

constexpr double Kelvin = 273.15;

class CondensingUnitTest : public TStandinPropertiesTest
{
protected:
  CondensingUnitTest() { Ambient(32, 0); }

  // The evaporating conditions of the test cycle with the ambient temperature (°C) and altitude (m).
  void Ambient(double TambC, double Altitude, const std::string& Refrigerant = "R134a")
  {
    TTestConditions C;
    C.Refrigerant = Refrigerant;
    ASSERT_TRUE(SetConditions(Cycle, C));
    Cycle.OperatingConditions().CondOpCond().SetTamb(TambC + Kelvin);
    Cycle.OperatingConditions().CondOpCond().SetAltitude(Altitude);
  }
  void MakeUnit(TCondensingUnitModel& U, double UA, const std::string& Refrigerant = "R134a")
  {
    U.SetRefrigerant(Refrigerant);
    U.SetUA_poly({UA});
    U.SetNumFans(2);
    U.SetFanPower(150);
    Data.Fill(U, {2900}, {50});
  }
  double Residual(const TCondensingUnitModel& U, double dT) const { return U.CapResult().Qc() - U.UA_poly()[0] * dT; }

  TProductData Data;
  TCompressorCycle Cycle;
  bool NumError = true;
};

TEST_F(CondensingUnitTest, CondenserBalanceWithAConstantUA)
{
  TCondensingUnitModel U;
  MakeUnit(U, 1500);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  EXPECT_FALSE(NumError);
  const TCapacityStepResult& R = U.CapResult();
  const double TambEff = 32 + Kelvin;
  EXPECT_GT(R.Tc(), TambEff);
  EXPECT_LT(std::fabs(Residual(U, R.Tc() - TambEff)), 0.001);
  EXPECT_DOUBLE_EQ(R.Tamb(), TambEff);
  // The result is the step's at the root: its condensing temperature is the cycle's.
  EXPECT_DOUBLE_EQ(Cycle.OperatingConditions().CondOpCond().Tc(), R.Tc());
  EXPECT_NEAR(R.COP(), R.Qe() / (R.W_comp() + 300), 1e-12);
  EXPECT_EQ(U.ErrValue().Count(), 0);
}

TEST_F(CondensingUnitTest, AltitudeRaisesTheAmbientTemperature)
{
  TCondensingUnitModel U;
  MakeUnit(U, 1500);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  const double TcSeaLevel = U.CapResult().Tc();

  Ambient(32, 1000);
  EXPECT_DOUBLE_EQ(TCondensingUnitModel::AmbientTemperature(Cycle), 34 + Kelvin);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  const double Tc = U.CapResult().Tc();
  EXPECT_LT(std::fabs(Residual(U, Tc - (34 + Kelvin))), 0.001);
  EXPECT_GT(Tc, TcSeaLevel + 1);
  // The result keeps the ambient temperature without the altitude's rise.
  EXPECT_DOUBLE_EQ(U.CapResult().Tamb(), 32 + Kelvin);
}

TEST_F(CondensingUnitTest, GlideMidpointTakesTheTemperatureDifference)
{
  Ambient(32, 0, "R407C");
  TCondensingUnitModel U;
  MakeUnit(U, 1500, "R407C");
  U.SetUA_CondMiddle(true);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  const double Tc = U.CapResult().Tc();
  TRefrigWrapper& Refrig = *Cycle.OperatingConditions().Refrig();
  ASSERT_TRUE(Refrig.HasGlide());
  const double TMid = (Tc + Refrig.TBubP(Refrig.PDewT(Tc))) / 2;
  EXPECT_LT(TMid, Tc - 1);
  EXPECT_LT(std::fabs(Residual(U, TMid - (32 + Kelvin))), 0.001);
}

TEST_F(CondensingUnitTest, OtherUAEquations)
{
  // Equation 1 with only c0 and the dT term: UA = c0 + c4 dT.
  TCondensingUnitModel U;
  MakeUnit(U, 1000);
  U.SetUA_poly({1000, 0, 0, 0, 50});
  U.SetUAEquation(1);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  const double dT = U.CapResult().Tc() - (32 + Kelvin);
  EXPECT_LT(std::fabs(U.CapResult().Qc() - (1000 + 50 * dT) * dT), 0.001);
  // An equation number outside 0..6 takes c0.
  U.SetUAEquation(9);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  EXPECT_LT(std::fabs(Residual(U, U.CapResult().Tc() - (32 + Kelvin))), 0.001);
}

TEST_F(CondensingUnitTest, NoBalanceIsAnErrorAndAFailedResult)
{
  // A negative UA takes heat in: nothing balances the condenser above the ambient temperature.
  TCondensingUnitModel U;
  MakeUnit(U, -1500);
  EXPECT_FALSE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  ASSERT_EQ(U.ErrValue().Count(), 1);
  EXPECT_EQ(U.ErrValue().Items(0).Code, CondenserBalanceError);
  EXPECT_EQ(U.ErrValue().Items(0).Value, NoValue);
  EXPECT_EQ(U.CapResult().Tc(), 0);
  EXPECT_EQ(U.CapResult().Qe(), 0);
  EXPECT_EQ(U.CapResult().W_comp(), 0);
  EXPECT_EQ(U.CapResult().m_comp(), 0);
}

TEST_F(CondensingUnitTest, StepThatCannotBeCalculatedDoesNotBalanceAtTheAmbientTemperature)
{
  TCondensingUnitModel U;
  MakeUnit(U, 1500);
  U.MainCoeffLimits(0).SetCoeff(nullptr);
  EXPECT_FALSE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  EXPECT_TRUE(U.ErrValue().HasWarning(CondenserBalanceError));
  EXPECT_EQ(U.CapResult().Tc(), 0);
}

TEST_F(CondensingUnitTest, RejectedPoint)
{
  TCondensingUnitModel U;
  MakeUnit(U, 1500);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  TTestConditions Cold;
  Cold.TeC = -70;
  ASSERT_TRUE(SetConditions(Cycle, Cold));
  Cycle.OperatingConditions().CondOpCond().SetTamb(32 + Kelvin);
  EXPECT_FALSE(U.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  EXPECT_EQ(U.CapResult().Qe(), 0);
}

struct TFanCase
{
  const char* Name;
  int CodePhases;  // 0: no power code
  int FanPhases;
  int NumFans;
  double Current;
};

class FanCurrentTest : public testing::TestWithParam<TFanCase>
{
};

TEST_P(FanCurrentTest, Current)
{
  TPowerCode Code;
  Code.SetPhases(GetParam().CodePhases);
  TCondensingUnitModel U;
  if (GetParam().CodePhases > 0)
    U.SetPowerCode(&Code);
  U.SetFanPhases(GetParam().FanPhases);
  U.SetNumFans(GetParam().NumFans);
  U.SetFanCurrent(0.5);
  U.SetFanPower(120);
  EXPECT_DOUBLE_EQ(U.I_fan(), GetParam().Current);
  EXPECT_DOUBLE_EQ(U.W_fan(), 120 * GetParam().NumFans);
}

INSTANTIATE_TEST_SUITE_P(Units, FanCurrentTest,
                         testing::Values(TFanCase{"ThreeSinglePhaseFansOnThreePhases", 3, 1, 3, 0.5},
                                         TFanCase{"FourSinglePhaseFansOnThreePhases", 3, 1, 4, 1.0},
                                         TFanCase{"ThreePhaseFans", 3, 3, 4, 2.0},
                                         TFanCase{"SinglePhaseSupply", 1, 1, 4, 2.0},
                                         TFanCase{"NoPowerCode", 0, 1, 4, 0}),
                         [](const testing::TestParamInfo<TFanCase>& Info) { return Info.param.Name; });

TEST(CondensingUnitModel, StorageKeysAndDefaults)
{
  TCondensingUnitModel U;
  U.SetProductID("Frisk 10");
  U.SetNumFans(3);
  U.SetFanPhases(3);
  U.SetFanPower(150);
  U.SetFanCurrent(0.6);
  U.SetCompressorModel("Pumo 20");
  U.SetApplications({caCondUnitMT, caCondUnitUniversal});
  U.SetEcodesignCondition(ecSH10);
  U.SetRange("Frisk");
  U.SetVersion("B");
  U.SetCalcAWEF(false);
  U.SetAWEFAppl(awefIndoor);
  U.SetUA_CondMiddle(true);
  U.SetUAEquation(4);
  U.SetUA_poly({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  U.Regions().Add("NA");
  U.Regions().Add("EU");
  TDataStorage Storage(false, "test");
  U.SaveToStorage(Storage, "Unit", "U_");
  EXPECT_EQ(Storage.ReadString("Unit", "U_EcodesignCond_str", ""), "ecSH10");
  EXPECT_EQ(Storage.ReadDouble("Unit", "U_UAValue_9", 0), 10);
  EXPECT_EQ(Storage.ReadInteger("Unit", "U_Applications", 0), 5);

  TCondensingUnitModel Loaded;
  Loaded.LoadFromStorage(Storage, "Unit", "U_");
  EXPECT_EQ(Loaded.ProductID(), "Frisk 10");
  EXPECT_EQ(Loaded.NumFans(), 3);
  EXPECT_EQ(Loaded.FanPhases(), 3);
  EXPECT_EQ(Loaded.FanCurrent(), 0.6);
  EXPECT_EQ(Loaded.CompressorModel(), "Pumo 20");
  EXPECT_EQ(Loaded.Applications(), (TCondApplicationSet{caCondUnitMT, caCondUnitUniversal}));
  EXPECT_EQ(Loaded.EcodesignCondition(), ecSH10);
  EXPECT_EQ(Loaded.Version(), "B");
  EXPECT_FALSE(Loaded.CalcAWEF());
  EXPECT_EQ(Loaded.AWEFAppl(), awefIndoor);
  EXPECT_TRUE(Loaded.UA_CondMiddle());
  EXPECT_EQ(Loaded.UAEquation(), 4);
  EXPECT_EQ(Loaded.UA_poly(), U.UA_poly());
  EXPECT_EQ(std::vector<std::string>(Loaded.Regions().begin(), Loaded.Regions().end()),
            (std::vector<std::string>{"EU", "NA"}));

  TDataStorage Empty(false, "empty");
  Loaded.LoadFromStorage(Empty, "Unit", "U_");
  EXPECT_EQ(Loaded.NumFans(), 1);
  EXPECT_EQ(Loaded.FanPhases(), 1);
  EXPECT_TRUE(Loaded.CalcAWEF());
  EXPECT_EQ(Loaded.EcodesignCondition(), ecRGT20);
  EXPECT_EQ(Loaded.UA_poly()[0], 0);
  // A stored application number the type does not have reads as unknown.
  Storage.WriteInteger("Unit", "U_AWEFAppl", 7);
  Loaded.LoadFromStorage(Storage, "Unit", "U_");
  EXPECT_EQ(Loaded.AWEFAppl(), awefUnknown);
}

TEST(CondensingUnitModel, CopiesAndIdentity)
{
  TCondensingUnitModel U;
  U.SetProductID("Frisk 10");
  U.SetRefrigerant("R404A");
  U.SetDLLP(3);
  U.SetApplications({caCondUnitMT});
  U.SetRangeIdx(2);
  U.SetUA_poly({1500});
  U.SetNumFans(2);
  U.Regions().Add("EU");
  EXPECT_EQ(U.TavrondID(), "Frisk 10 | R404A | 3 | 3 | 1");
  EXPECT_FALSE(U.TranscriticalCondensingUnit());
  auto Copy = U.CreateCCCopy();
  auto* Unit = dynamic_cast<TCondensingUnitModel*>(Copy.get());
  ASSERT_NE(Unit, nullptr);
  EXPECT_EQ(Unit->UA_poly()[0], 1500);
  EXPECT_EQ(Unit->NumFans(), 2);
  EXPECT_EQ(Unit->Regions().Count(), 1);
  EXPECT_EQ(Unit->RangeIdx(), 0);

  TCO2CondensingUnitModel CO2;
  EXPECT_TRUE(CO2.CalcAWEF());
  CO2.Assign(U);
  CO2.SetRefrigerant("R744");
  EXPECT_TRUE(CO2.TranscriticalCondensingUnit());
  EXPECT_EQ(CO2.UA_poly()[0], 1500);
  EXPECT_NE(dynamic_cast<TCO2CondensingUnitModel*>(CO2.CreateCCCopy().get()), nullptr);
}

// ---- CO2 units ------------------------------------------------------------------------------------

class CO2UnitTest : public CondensingUnitTest
{
protected:
  // Q = 20000 + 600 te - 150 ta, W = 5000 - 20 te + 80 ta, current 10 A (te, ta in °C).
  void MakeCO2Unit(TCO2CondensingUnitModel& U, double PowerScale = 1)
  {
    U.SetRefrigerant("R744");
    U.SetNumFans(2);
    U.SetFanPower(150);
    U.SetCorrectionFactors(NoCorrection);
    TCapacityPolynomials* Set = Data.Set(3600, 60);
    Set->Polynomials().Q = {20000, 600, -150, 0, 0, 0, 0, 0, 0, 0};
    Set->Polynomials().W = {5000 * PowerScale, -20 * PowerScale, 80 * PowerScale, 0, 0, 0, 0, 0, 0, 0};
    Set->Polynomials().Current = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    auto C = std::make_unique<TCompressor>();
    C->SetPowerSupply(psDC);
    C->CapacitySteps(cskMain).Add(Data.Step(Set, cskMain));
    U.AddCompressor(std::move(C));
  }
};

TEST_F(CO2UnitTest, PolynomialsAtTheEffectiveAmbientTemperature)
{
  TCO2CondensingUnitModel U;
  MakeCO2Unit(U);
  Ambient(32, 500);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  // te -10 °C, ta 33 °C.
  const TCapacityStepResult& R = U.CapResult();
  EXPECT_DOUBLE_EQ(R.Qe(), 20000 - 6000 - 4950);
  EXPECT_DOUBLE_EQ(R.Qe_star(), R.Qe());
  EXPECT_DOUBLE_EQ(R.W_comp(), 5000 + 200 + 2640);
  EXPECT_DOUBLE_EQ(R.I_comp(), 10);
  // CO2 units have no fan data of their own.
  EXPECT_DOUBLE_EQ(R.COP(), R.Qe() / R.W_comp());
  EXPECT_EQ(R.Speed(), 3600);
  EXPECT_EQ(U.W_tot(), R.W_comp());
}

TEST_F(CO2UnitTest, WithoutPowerTheCOPIsZero)
{
  TCO2CondensingUnitModel U;
  MakeCO2Unit(U, 0);
  ASSERT_TRUE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  EXPECT_GT(U.CapResult().Qe(), 0);
  EXPECT_EQ(U.CapResult().COP(), 0);
}

TEST_F(CO2UnitTest, TheEnvelopeDecides)
{
  TCO2CondensingUnitModel U;
  MakeCO2Unit(U);
  EXPECT_TRUE(U.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  // An ambient temperature of 95 °C lies above the envelope's hard limit.
  Ambient(95, 0);
  EXPECT_FALSE(U.CalculateCapacity(Cycle, 0, true, false, false, NumError));
  EXPECT_GT(U.CoeffLimitForActiveEnvelope().ErrValue().Count(), 0);
  EXPECT_TRUE(U.CalculateCapacity(Cycle, 0, true, false, true, NumError));
  // No superheat warning from a CO2 unit.
  EXPECT_EQ(U.WarnValue().Count(), 0);
  U.MainCoeffLimits(0).SetCoeff(nullptr);
  EXPECT_FALSE(U.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  EXPECT_TRUE(NumError);
}

}  // namespace

}  // namespace trellisor
