/*
 * Checks how a product matches a wanted capacity, keeps and restores results, names itself, guards
 * access and copies its catalogue data. Most tests build a product, fill it with steps from the
 * shared test data and calculate it at the fixture's operating point. Expected capacities are
 * mostly derived from the product's own step results, so the tests hold relations between steps
 * and not fixed watt values. Results have to be calculated before they are read, which is why many
 * tests run all steps first.
 */
#include "compressors/products/CCComponent.h"

#include "compressors/MessageCodes.h"
#include "compressors/products/CompressorModel.h"
#include "compressors/products/PowerCode.h"
#include "compressors/tests/CCProductTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace trellisor {

namespace {

class CCComponentTest : public TStandinPropertiesTest
{
protected:
  // GoogleTest's fatal ASSERT macros cannot be used in a constructor, so a failure here is
  // recorded and the test still runs.
  CCComponentTest() { EXPECT_TRUE(SetConditions(Cycle, {})); }

  // A variable-speed product of three steps at 1/3, 2/3 and 1 of the capacity, 25, 50 and 75 Hz.
  void FillThreeSteps(TCCComponent& P)
  {
    P.SetCapacityControl(ccVariableSpeed);
    // The first list holds speeds and the second frequencies. Capacity follows speed, so 1500 of
    // 4500 gives the third that the matching tests count on.
    Data.Fill(P, {1500, 3000, 4500}, {25, 50, 75});
  }
  // The step capacities of a product (W).
  std::vector<double> StepQe(TCCComponent& P)
  {
    // Besides answering the capacities, this fills the product's step results; some tests call it
    // for that effect alone and drop the returned list.
    std::vector<double> Qe;
    for (int I = 0; I < P.MainCoeffLimitsCount(); ++I) {
      EXPECT_TRUE(P.CalculateCapacity(Cycle, I, false, false, false, NumError));
      Qe.push_back(P.CapResults(I).Qe());
    }
    return Qe;
  }
  // The product's error codes.
  static std::vector<int> Errors(const TCCComponent& P)
  {
    std::vector<int> Codes;
    for (const TWarnErrorValue& E : P.ErrValue())
      Codes.push_back(E.Code);
    return Codes;
  }

  TProductData Data;
  TCompressorCycle Cycle;
  // Starts true so that a test expecting false proves the calculation cleared it.
  bool NumError = true;
  // -9 is none of the indexes or percentages expected below, so a value still at -9 was not
  // written by the call.
  int Low = -9;
  int High = -9;
  double CapPct = -9;
};

// ---- capacity matching ----------------------------------------------------------------------------

TEST_F(CCComponentTest, MatchAboveTheLargestStepGivesMax)
{
  TCCComponent P;
  FillThreeSteps(P);
  const std::vector<double> Qe = StepQe(P);
  ASSERT_GT(Qe[2], 0);
  // Half as much again as the top step cannot be reached, so both indexes rest on step 2 and the
  // product runs at 100 percent.
  EXPECT_EQ(P.MatchCapacity(Qe[2] * 1.5, Cycle, Low, High, CapPct, false, false, false), ccrMax);
  EXPECT_EQ(Low, 2);
  EXPECT_EQ(High, 2);
  EXPECT_EQ(CapPct, 100);
  EXPECT_EQ(P.ActiveResult(), 2);
}

TEST_F(CCComponentTest, MatchBelowTheSmallestStepGivesOnOff)
{
  TCCComponent P;
  FillThreeSteps(P);
  const std::vector<double> Qe = StepQe(P);
  EXPECT_EQ(P.MatchCapacity(Qe[0] / 2, Cycle, Low, High, CapPct, false, false, false), ccrOnOff);
  EXPECT_EQ(Low, 0);
  EXPECT_EQ(High, 0);
  // The percentage describes the step that runs, not the capacity asked for: half of the smallest
  // step is about 16.7 percent of the largest, yet the answer is 33.3.
  EXPECT_DOUBLE_EQ(CapPct, Qe[0] / Qe[2] * 100);
  // The steps scale with the speed: the smallest is a third of the largest.
  EXPECT_NEAR(CapPct, 100.0 / 3, 1e-6);
}

TEST_F(CCComponentTest, MatchBetweenStepsInterpolates)
{
  TCCComponent P;
  FillThreeSteps(P);
  const std::vector<double> Qe = StepQe(P);
  // A quarter of the way from step 1 to step 2, which the interpolation factor must give back as
  // 0.25.
  const double Wanted = Qe[1] + 0.25 * (Qe[2] - Qe[1]);
  EXPECT_EQ(P.MatchCapacity(Wanted, Cycle, Low, High, CapPct, false, false, false), ccrMatch);
  EXPECT_EQ(Low, 1);
  EXPECT_EQ(High, 2);
  // -2 stands for the interpolated result, while values from 0 up name a main step.
  EXPECT_EQ(P.ActiveResult(), -2);
  EXPECT_NEAR(P.InterpolationFac(), 0.25, 1e-12);
  EXPECT_NEAR(P.CapResult().Qe(), Wanted, 1e-9 * Wanted);
  // 50 + 0.25 x 25 Hz of 75 Hz.
  EXPECT_NEAR(P.InterpolatedResult().Frequency(), 56.25, 1e-9);
  // The percentage follows the frequency: 56.25 of 75 Hz is 75 percent.
  EXPECT_NEAR(CapPct, 56.25 / 75 * 100, 1e-9);
  EXPECT_NEAR(P.CapResult().W_comp(),
              P.CapResults(1).W_comp() + 0.25 * (P.CapResults(2).W_comp() - P.CapResults(1).W_comp()), 1e-9);
  // The interpolated result is recalculated from its two steps.
  EXPECT_TRUE(P.CalculateAtCurrentCapacity(Cycle, NumError));
  EXPECT_EQ(P.ActiveResult(), -2);
  EXPECT_NEAR(P.CapResult().Qe(), Wanted, 1e-9 * Wanted);
}

TEST_F(CCComponentTest, MatchWithOneStepOrFixedSpeed)
{
  TCCComponent One;
  One.SetCapacityControl(ccVariableSpeed);
  Data.Fill(One, {3000}, {50});
  // With a single step even 1 W is answered with the maximum, where a product of three steps would
  // report on/off running.
  EXPECT_EQ(One.MatchCapacity(1, Cycle, Low, High, CapPct, false, false, false), ccrMax);
  EXPECT_EQ(Low, 0);

  TCCComponent Fixed;
  Data.Fill(Fixed, {1500, 3000}, {50, 50});
  const std::vector<double> Qe = StepQe(Fixed);
  // The first half of the test wrote 0 to Low, so both are reset to show that matching at fixed
  // speed leaves them alone.
  Low = High = -9;
  // Asking for exactly the capacity of step 1 still counts as the maximum; one percent less turns
  // the answer into on/off running.
  EXPECT_EQ(Fixed.MatchCapacity(Qe[1], Cycle, Low, High, CapPct, false, false, false), ccrMax);
  EXPECT_EQ(Fixed.MatchCapacity(Qe[1] * 0.99, Cycle, Low, High, CapPct, false, false, false), ccrOnOff);
  EXPECT_EQ(Low, -9);
  EXPECT_EQ(High, -9);
}

TEST_F(CCComponentTest, MatchWithoutMainStepsIsAnError)
{
  TCCComponent P;
  P.SetCapacityControl(ccVariableSpeed);
  Data.Fill(P, {}, {});
  // Without steps the call still answers, with on/off running, an error code, index -1 and 0
  // percent, and does not throw.
  EXPECT_EQ(P.MatchCapacity(1000, Cycle, Low, High, CapPct, false, false, false), ccrOnOff);
  EXPECT_EQ(Errors(P), std::vector<int>{NoMainStepsError});
  EXPECT_EQ(Low, -1);
  EXPECT_EQ(CapPct, 0);
}

TEST_F(CCComponentTest, MatchWithoutFrequencyIsAnError)
{
  // A direct-current list keeps the frequencies of its sets: none.
  TCCComponent P;
  P.SetCapacityControl(ccVariableSpeed);
  Data.Fill(P, {1500, 3000}, {0, 0}, psDC);
  const std::vector<double> Qe = StepQe(P);
  // The wanted capacity lies midway between the steps and would be a match if they had
  // frequencies. With both at 0 there is nothing to interpolate to, so the product reports an
  // error and its capacity percentage stays unset.
  EXPECT_EQ(P.MatchCapacity((Qe[0] + Qe[1]) / 2, Cycle, Low, High, CapPct, false, false, false), ccrOnOff);
  EXPECT_EQ(Errors(P), std::vector<int>{CapacityInterpolationError});
  EXPECT_EQ(CapPct, 0);
  EXPECT_FALSE(IsValueSet(P.CapacityPct()));
}

TEST_F(CCComponentTest, InterpolationNeedsTwoDifferentCapacities)
{
  TCCComponent P;
  P.SetCapacityControl(ccVariableSpeed);
  P.SetCorrectionFactors(NoCorrection);
  auto C = std::make_unique<TCompressor>();
  C->SetPowerSupply(psVSD);
  // The steps are put together by hand to give equal capacities despite their different speeds.
  // The interpolation factor is a share of the difference between two capacities, and here that
  // difference is zero.
  C->CapacitySteps(cskMain).Add(Data.Step(Data.Set(1500, 25), cskMain));
  C->CapacitySteps(cskMain).Add(Data.Step(Data.Set(3000, 50), cskMain));
  P.AddCompressor(std::move(C));
  StepQe(P);
  EXPECT_FALSE(P.Interpolate(5000, true, 0, 1));
  EXPECT_EQ(Errors(P), std::vector<int>{CapacityInterpolationError});
  EXPECT_EQ(P.InterpolatedResult().Qe(), 0);
  // The same step twice is its own result.
  EXPECT_TRUE(P.Interpolate(5000, true, 1, 1));
  EXPECT_EQ(P.InterpolationFac(), 1);
  EXPECT_EQ(P.InterpolatedResult().Qe(), P.CapResults(1).Qe());
}

// ---- calculations over all steps ------------------------------------------------------------------

TEST_F(CCComponentTest, AllStepsOfAnEconomizerProductIncludeTheMainSteps)
{
  TCompressorModel P;
  P.SetEconomizer(true);
  P.SetCorrectionFactors(NoCorrection);
  auto C = Data.Compressor({1500, 3000}, {25, 50});
  // The economizer step goes into a list of its own beside the two main steps, so it does not
  // shift their indexes.
  C->CapacitySteps(cskEconomizer).Add(Data.Step(Data.Set(3000, 50), cskEconomizer));
  P.AddCompressor(std::move(C));
  ASSERT_TRUE(P.ActiveEconomizer());

  // The overload without an index runs the main steps as well as the economizer step, and leaves
  // the last main step, 1, as the active result.
  EXPECT_TRUE(P.CalculateCapacity(Cycle, NumError));
  EXPECT_FALSE(NumError);
  EXPECT_GT(P.EconomizerResult().Qe(), 0);
  EXPECT_GT(P.EconomizerResult().InjectionMassFlow(), 0);
  EXPECT_GT(P.CapResults(0).Qe(), 0);
  EXPECT_GT(P.CapResults(1).Qe(), P.CapResults(0).Qe());
  EXPECT_EQ(P.ActiveResult(), 1);
  // A calculation over all steps must leave both ignore settings as they were, or later calls
  // would work on a different product.
  EXPECT_FALSE(P.IgnoreEconomizer());
  EXPECT_FALSE(P.IgnoreLiquidInjection());
  // One step of an active economizer product is its economizer step.
  EXPECT_TRUE(P.CalculateCapacity(Cycle, 0, false, false, false, NumError));
  // -1 stands for the economizer result. The addresses are compared to show that CapResult answers
  // that very object and not a copy with equal values.
  EXPECT_EQ(P.ActiveResult(), -1);
  EXPECT_EQ(&P.CapResult(), &P.EconomizerResult());
}

TEST_F(CCComponentTest, RejectedPointResetsTheResult)
{
  TCCComponent P;
  FillThreeSteps(P);
  StepQe(P);
  // A positive capacity beforehand is needed, or the zero expected after the rejection would prove
  // nothing about the reset.
  ASSERT_GT(P.CapResults(2).Qe(), 0);
  // The product base has no envelope: its point check always rejects, unless errors are ignored.
  EXPECT_FALSE(P.CalculateCapacity(Cycle, 2, true, false, false, NumError));
  EXPECT_EQ(P.CapResults(2).Qe(), 0);
  EXPECT_TRUE(P.CalculateCapacity(Cycle, 2, true, false, true, NumError));
  EXPECT_GT(P.CapResults(2).Qe(), 0);
}

TEST_F(CCComponentTest, LowSuperheatWarnsOnce)
{
  TTestConditions Low;
  // 3 K lies below the limit of 5 K that the warning reports.
  Low.DTshEvap = 3;
  ASSERT_TRUE(SetConditions(Cycle, Low));
  TCCComponent P;
  EXPECT_FALSE(P.CheckOperatingPoint(Cycle));
  // The second check must find the warning already listed and not add it again. Both calls answer
  // false in either case, because this class has no envelope, so the count is what shows the
  // difference.
  EXPECT_FALSE(P.CheckOperatingPoint(Cycle));
  ASSERT_EQ(P.WarnValue().Count(), 1);
  EXPECT_EQ(P.WarnValue().Items(0).Code, LowSuperheatWarning);
  EXPECT_NEAR(P.WarnValue().Items(0).Value, 3, 1e-9);
  EXPECT_EQ(P.WarnValue().Items(0).Limit, 5);
  EXPECT_TRUE(P.HasWarning());
  EXPECT_EQ(P.FirstWarning().Code, LowSuperheatWarning);
  EXPECT_FALSE(P.HasError());
  // Code 0 is the answer when the list of errors is empty.
  EXPECT_EQ(P.FirstError().Code, 0);
}

TEST_F(CCComponentTest, StoredResultComesBack)
{
  TCCComponent P;
  FillThreeSteps(P);
  const std::vector<double> Qe = StepQe(P);
  ASSERT_EQ(P.MatchCapacity((Qe[0] + Qe[1]) / 2, Cycle, Low, High, CapPct, false, false, false), ccrMatch);
  // An arbitrary code that shows whether the warnings travel with the stored result: the list is
  // empty after storing and holds 77 again after restoring.
  P.AddWarning(77, 1, 2);
  const double Stored = P.CapResult().Qe();
  P.StoreCurrentResult();
  EXPECT_TRUE(P.HasStoredResult());
  EXPECT_EQ(P.WarnValue().Count(), 0);

  // A different evaporating temperature and another active step replace everything current, so
  // what comes back can only be the stored state.
  TTestConditions Colder;
  Colder.TeC = -25;
  ASSERT_TRUE(SetConditions(Cycle, Colder));
  P.CalculateCapacity(Cycle, 2, false, false, false, NumError);
  ASSERT_EQ(P.ActiveResult(), 2);
  P.RestoreCurrentResult();
  EXPECT_FALSE(P.HasStoredResult());
  EXPECT_EQ(P.ActiveResult(), -2);
  // Compared exactly, since the result must be put back and not calculated again; at the colder
  // conditions a new calculation would differ.
  EXPECT_EQ(P.CapResult().Qe(), Stored);
  EXPECT_EQ(P.InterpolateIdx1(), 0);
  EXPECT_EQ(P.InterpolateIdx2(), 1);
  ASSERT_EQ(P.WarnValue().Count(), 1);
  EXPECT_EQ(P.WarnValue().Items(0).Code, 77);
}

TEST_F(CCComponentTest, NothingToStoreWithoutAResult)
{
  TCCComponent P;
  // With no result yet, storing keeps nothing and restoring has no effect. Reading the current
  // result then throws, so callers need a calculated one first.
  P.StoreCurrentResult();
  EXPECT_FALSE(P.HasStoredResult());
  P.RestoreCurrentResult();
  EXPECT_THROW(P.CapResult(), std::out_of_range);
  EXPECT_EQ(P.MainCoeffLimitsCount(), 0);
}

// ---- identity -------------------------------------------------------------------------------------

struct TPowerSupplyCase
{
  // Becomes part of the test's name, so it must be unique in the table and made of letters, digits
  // or underscores.
  const char* Name;
  int DLLP;
  TCapacityControl Control;
  int Frequency;
  TPowerSupply Supply;
};

class PowerSupplyTest : public testing::TestWithParam<TPowerSupplyCase>
{
};

TEST_P(PowerSupplyTest, Derived)
{
  TCCComponent P;
  P.SetDLLP(GetParam().DLLP);
  P.SetCapacityControl(GetParam().Control);
  P.SetFrequency(GetParam().Frequency);
  EXPECT_EQ(P.PowerSupply(), GetParam().Supply);
  // PowerSupply works the value out from the other settings, while PowerSupplyField reads the one
  // last stored by this call. Products that go on to use the stored value need the call after
  // their setters.
  P.UpdatePowerSupply();
  EXPECT_EQ(P.PowerSupplyField(), GetParam().Supply);
}

// DLLP 19, 20, 22 and 1920 mean direct current whatever the frequency, while 23 falls back to it.
// A fixed-speed product at neither 50 nor 60 Hz has no defined supply, and the controls limited to
// one frequency go by their own: 60 Hz with the 50 Hz control still gives 50 Hz.
INSTANTIATE_TEST_SUITE_P(Products, PowerSupplyTest,
                         testing::Values(TPowerSupplyCase{"Fixed50", 3, ccFixedSpeed, 50, ps50Hz},
                                         TPowerSupplyCase{"Fixed60", 3, ccFixedSpeed, 60, ps60Hz},
                                         TPowerSupplyCase{"Fixed55", 3, ccFixedSpeed, 55, psUndefined},
                                         TPowerSupplyCase{"FixedOnDLLP20", 20, ccFixedSpeed, 50, psDC},
                                         TPowerSupplyCase{"DLLP19", 19, ccVariableSpeed, 50, psDC},
                                         TPowerSupplyCase{"DLLP22", 22, ccFixedSpeed, 60, psDC},
                                         TPowerSupplyCase{"DLLP1920", 1920, ccFixedSpeed, 50, psDC},
                                         TPowerSupplyCase{"DLLP23", 23, ccFixedSpeed, 50, ps50Hz},
                                         TPowerSupplyCase{"Variable", 3, ccVariableSpeed, 50, psVSD},
                                         TPowerSupplyCase{"Selectable", 3, ccSelectableSpeed, 50, psDC},
                                         TPowerSupplyCase{"Variable50Only", 3, ccVariableSpeed50HzOnly, 60, ps50Hz},
                                         TPowerSupplyCase{"Variable60Only", 3, ccVariableSpeed60HzOnly, 50, ps60Hz}),
                         [](const testing::TestParamInfo<TPowerSupplyCase>& Info) { return Info.param.Name; });

TEST_F(CCComponentTest, SpeedOfASetWithoutSpeedIsTheSupplysStandardSpeed)
{
  // The filled set has speed 0, which counts as not given. At fixed speed the supply then decides,
  // 3500 at 60 Hz and 2900 at 50 Hz; a variable-speed supply has no standard speed and answers 0.
  for (const auto& [Control, Frequency, Expected] : std::vector<std::tuple<TCapacityControl, int, double>>{
         {ccFixedSpeed, 60, 3500}, {ccFixedSpeed, 50, 2900}, {ccVariableSpeed, 50, 0}}) {
    TCCComponent P;
    P.SetCapacityControl(Control);
    P.SetFrequency(Frequency);
    P.UpdatePowerSupply();
    Data.Fill(P, {0}, {static_cast<double>(Frequency)});
    EXPECT_EQ(P.Speed(0), Expected);
  }
  TCCComponent Set;
  Data.Fill(Set, {1800}, {30});
  EXPECT_EQ(Set.Speed(0), 1800);
  EXPECT_EQ(Set.MaxSpeed(), 1800);
  // An index that names no step answers 0 and does not throw.
  EXPECT_EQ(Set.Speed(-2), 0);
}

TEST_F(CCComponentTest, IdentityTexts)
{
  TCCComponent P;
  P.SetProductID("Pumo 20");
  P.SetModel_Number("PU20-6");
  P.SetRefrigerant("R404A");
  P.SetDLLP(3);
  P.SetFrequency(60);
  // The quotes belong to the value, so they must turn up unchanged inside the comma-separated
  // identity.
  P.SetMainCoefficientDBStr("\"21;R404A,MT\"");
  P.UpdatePowerSupply();
  Data.Fill(P, {0}, {60});
  EXPECT_EQ(P.UniqueSelectionID(), "Pumo 20,PU20-6,R404A,3,\"21;R404A,MT\",60");
  EXPECT_EQ(P.ProductIDRefrigerant(), "Pumo 20, R404A");
  EXPECT_EQ(P.ProductIDRefrigerantFreq(), "Pumo 20, R404A, 60 Hz");

  TCCComponent DC;
  DC.SetProductID("Spira 30 VS");
  DC.SetRefrigerant("R410A");
  DC.SetDLLP(20);
  DC.SetCapacityControl(ccVariableSpeed);
  DC.UpdatePowerSupply();
  Data.Fill(DC, {1800.4, 4200}, {30, 70}, psDC);
  // Empty texts keep their places between the commas. On direct current the last part is the speed
  // of the first step as a whole number, 1800, where the display texts keep 1800.4.
  EXPECT_EQ(DC.UniqueSelectionID(), "Spira 30 VS,,R410A,20,,1800");
  EXPECT_EQ(DC.ProductIDRefrigerant(), "Spira 30 VS, R410A, 1800.4");
  // The speed already tells direct-current variants apart, so no frequency is added and both texts
  // are equal.
  EXPECT_EQ(DC.ProductIDRefrigerantFreq(), "Spira 30 VS, R410A, 1800.4");
  EXPECT_TRUE(DC.HasVarSelSpeed());
}

TEST_F(CCComponentTest, IdentityTextsOfAProductWithoutMainSteps)
{
  // An empty MainCoefficient leaves the lead compressor without steps; the product is filed all the
  // same, so its texts answer with the speed of a set without speed: 0 rpm on direct current.
  TCCComponent DC;
  DC.SetProductID("Spira 30 VS");
  DC.SetModel_Number("SP30");
  DC.SetRefrigerant("R410A");
  DC.SetDLLP(20);
  DC.SetCapacityControl(ccVariableSpeed);
  DC.UpdatePowerSupply();
  Data.Fill(DC, {}, {}, psDC);
  ASSERT_EQ(DC.PowerSupply(), psDC);
  EXPECT_EQ(DC.UniqueSelectionID(), "Spira 30 VS,SP30,R410A,20,,0");
  EXPECT_EQ(DC.ProductIDRefrigerant(), "Spira 30 VS, R410A, 0");
  EXPECT_EQ(DC.ProductIDRefrigerantFreq(), "Spira 30 VS, R410A, 0");

  TCCComponent Fixed;
  Fixed.SetProductID("Pumo 20");
  Fixed.SetRefrigerant("R404A");
  Fixed.SetDLLP(3);
  Fixed.SetFrequency(50);
  Fixed.UpdatePowerSupply();
  Data.Fill(Fixed, {}, {});
  // With no step to ask, the last part is still the product's own frequency, 50.
  EXPECT_EQ(Fixed.UniqueSelectionID(), "Pumo 20,,R404A,3,,50");
  EXPECT_EQ(Fixed.ProductIDRefrigerantFreq(), "Pumo 20, R404A, 50 Hz");
}

TEST_F(CCComponentTest, RatingConditionsInTheirPresentSpelling)
{
  TCCComponent P;
  Data.Fill(P, {1500, 3000, 4500}, {25, 50, 75});
  // The three texts cover uneven spacing, a different letter case and blanks. The first is tidied
  // to one space around each bar, the second is then its duplicate and is dropped, and the third
  // adds nothing.
  P.MainCoeffLimits(0).SetRatingCondition(" EN 12900| MT | SH 10 K ");
  P.MainCoeffLimits(1).SetRatingCondition("en 12900 | mt | sh 10 k");
  P.MainCoeffLimits(2).SetRatingCondition("  ");
  TStringList Conditions;
  P.GetRatingConditions(Conditions);
  EXPECT_EQ(std::vector<std::string>(Conditions.begin(), Conditions.end()),
            std::vector<std::string>{"EN 12900 | MT | SH 10 K"});
}

TEST_F(CCComponentTest, FrequencyBounds)
{
  TCCComponent P;
  P.SetCapacityControl(ccVariableSpeed);
  Data.Fill(P, {1500, 3000, 4500}, {25, 50, 75});
  double FreqMin = -1;
  double FreqMax = -1;
  int IdxMin = -9;
  int IdxMax = -9;
  // 60 Hz lies between steps 1 and 2, so their 50 and 75 Hz enclose it. A frequency that a step
  // has exactly, such as 25, gives that step on both sides.
  P.FindMaxMinCapFrequency(60, FreqMin, FreqMax, IdxMin, IdxMax);
  EXPECT_EQ((std::vector<double>{FreqMin, FreqMax, double(IdxMin), double(IdxMax)}),
            (std::vector<double>{50, 75, 1, 2}));
  P.FindMaxMinCapFrequency(25, FreqMin, FreqMax, IdxMin, IdxMax);
  EXPECT_EQ((std::vector<double>{FreqMin, FreqMax, double(IdxMin), double(IdxMax)}),
            (std::vector<double>{25, 25, 0, 0}));
  // 80 Hz is above the highest step, which the indexes of -1 report. The expected 25 and 25 are
  // what the variables already held from the call before, so the order of these calls matters.
  P.FindMaxMinCapFrequency(80, FreqMin, FreqMax, IdxMin, IdxMax);
  EXPECT_EQ((std::vector<double>{FreqMin, FreqMax, double(IdxMin), double(IdxMax)}),
            (std::vector<double>{25, 25, -1, -1}));
  EXPECT_EQ(P.MinFrequency(), 25);
  EXPECT_EQ(P.MaxFrequency(), 75);

  P.SetCapacityControl(ccFixedSpeed);
  P.SetFrequency(50);
  // At fixed speed the requested 60 Hz plays no part: the product's own 50 Hz comes back on both
  // sides, with the last step as the index.
  P.FindMaxMinCapFrequency(60, FreqMin, FreqMax, IdxMin, IdxMax);
  EXPECT_EQ((std::vector<double>{FreqMin, FreqMax, double(IdxMin), double(IdxMax)}),
            (std::vector<double>{50, 50, 2, 2}));
}

TEST_F(CCComponentTest, WorkingFrequencyOfTheFurtherCompressors)
{
  TCCComponent P;
  Data.Fill(P, {2900}, {50});
  // The lead compressor's 50 Hz does not limit the answer; the compressors added after it do.
  EXPECT_TRUE(P.ValidWorkingFrequency(60));
  P.AddCompressor(Data.Compressor({2900}, {50}, ps50Hz));
  EXPECT_TRUE(P.ValidWorkingFrequency(50));
  EXPECT_FALSE(P.ValidWorkingFrequency(60));
  // A further compressor without steps supports no frequency, so even 50 Hz is refused now.
  P.AddCompressor(Data.Compressor({}, {}, ps50Hz));
  EXPECT_FALSE(P.ValidWorkingFrequency(50));
}

TEST(CCComponentAccess, PasswordOrPreliminaryDataNeedCredentials)
{
  TCCComponent P;
  // A product with neither a password nor preliminary data is open, even to empty credentials.
  EXPECT_TRUE(P.ValidUserNameAndPassword("", ""));
  P.SetPerformanceDataStatus(pdsPreliminary);
  EXPECT_FALSE(P.ValidUserNameAndPassword("", ""));
  P.UserNameAndPassword().Add("Delta", "Pass-1");
  // Letter case is ignored in the user name and in the password alike.
  EXPECT_TRUE(P.ValidUserNameAndPassword("delta", "PASS-1"));
  EXPECT_FALSE(P.ValidUserNameAndPassword("delta", "Pass-2"));
  TUserNameAndPasswordList Viewer;
  Viewer.Add("Omega", "x");
  EXPECT_FALSE(P.ValidUserNameAndPassword(Viewer));
  // One matching entry in the viewer's list is enough; the pair that does not match does no harm.
  Viewer.Add("DELTA", "pass-1");
  EXPECT_TRUE(P.ValidUserNameAndPassword(Viewer));

  TCCComponent Locked;
  Locked.SetNeedPassword(true);
  EXPECT_FALSE(Locked.ValidUserNameAndPassword("delta", "Pass-1"));
  // The last argument lets the caller in without a match, although this product has no credentials
  // that could match.
  EXPECT_TRUE(Locked.ValidUserNameAndPassword("", "", true));
  EXPECT_TRUE(Locked.ValidUserNameAndPassword(Viewer, true));
}

TEST_F(CCComponentTest, CopiesKeepTheirClassAndTheCatalogueData)
{
  TCompressorModel P;
  P.SetProductID("Pumo 20");
  P.SetProductFamily("Pumo");
  P.SetModel_Number("PU20-4");
  P.SetRefrigerant("R404A");
  P.SetNeedPassword(true);
  P.CodeNumbers().Add("4100101");
  P.Countries().Add("DE");
  P.UserNameAndPassword().Add("alpha", "Pass-A");
  // Applications are catalogue data and travel with the copy, unlike the two economizer settings
  // that follow, which are changed here to show that they stay behind.
  P.SetApplications({caRefrigerationMT});
  P.SetIgnoreEconomizer(true);
  P.SetEco_Inj_Coef(1.2);
  P.SetActiveResult(1);
  FillThreeSteps(P);
  auto Copy = P.CreateCCCopy();
  // The copy is handed out as the base class, so the cast proves that the derived class was
  // created.
  auto* Model = dynamic_cast<TCompressorModel*>(Copy.get());
  ASSERT_NE(Model, nullptr);
  EXPECT_EQ(Model->ProductID(), "Pumo 20");
  EXPECT_EQ(Model->Model_Number(), "PU20-4");
  EXPECT_TRUE(Model->NeedPassword());
  EXPECT_EQ(Model->CodeNumbers().Count(), 1);
  EXPECT_EQ(Model->Countries().Count(), 1);
  EXPECT_TRUE(Model->ValidUserNameAndPassword("alpha", "Pass-A"));
  EXPECT_EQ(Model->Applications(), TCompApplicationSet{caRefrigerationMT});
  EXPECT_EQ(Model->ActiveResult(), 1);
  EXPECT_EQ(Model->MainCoeffLimitsCount(), 3);
  // The steps are duplicated, not shared: a different address with equal coefficients. Changing a
  // step of the copy therefore leaves the source alone.
  EXPECT_NE(&Model->MainCoeffLimits(0), &P.MainCoeffLimits(0));
  EXPECT_EQ(Model->MainCoeffLimits(0).Coeff(), P.MainCoeffLimits(0).Coeff());
  // Calculation settings stay behind.
  EXPECT_FALSE(Model->IgnoreEconomizer());
  EXPECT_EQ(Model->Eco_Inj_Coef(), DefaultEco_Inj_Coef);
}

TEST(CCComponentFlags, HeatingPolyAndInjectionCoefficientDefaults)
{
  TCCComponent P;
  EXPECT_FALSE(P.HeatingPoly());
  // The product family alone switches this on, with no setter for the flag, and also brings an
  // injection coefficient of 1.45.
  P.SetProductFamily("kkx");
  EXPECT_TRUE(P.HeatingPoly());
  EXPECT_EQ(P.Eco_Inj_Coef(), 1.45);
  // A negative coefficient counts as not set, so the family's 1.45 is read again; 1.1 then takes
  // precedence over it.
  P.SetEco_Inj_Coef(-1);
  EXPECT_EQ(P.Eco_Inj_Coef(), 1.45);
  P.SetEco_Inj_Coef(1.1);
  EXPECT_EQ(P.Eco_Inj_Coef(), 1.1);
  P.SetCompressorConfig(ccTandem);
  EXPECT_TRUE(P.Manifold());
  P.SetCompressorConfig(ccSingle);
  EXPECT_FALSE(P.Manifold());
}

// The products of a catalogue name a few brands, approvals, refrigerants, coefficient sets and
// rating conditions between them: products given the same texts keep one of each.
TEST(CCComponent, ProductsGivenTheSameCatalogueTextsShareThem)
{
  TCompressorModel First;
  TCompressorModel Second;
  for (TCompressorModel* P : {&First, &Second}) {
    P->SetBrandName("Brand");
    P->SetApprovalStandard("UL");
    P->SetRefrigerant("R449A");
    P->SetMainCoefficientDBStr("101;E1,102;E1");
    P->SetRatingCondDBStr("EN12900 10K SH,EN12900 0K SC");
  }
  EXPECT_EQ(Second.RatingCondDBStr(), "EN12900 10K SH,EN12900 0K SC");
  // Addresses are compared and not texts, as equal texts in separate strings would pass without
  // being shared. The getters must therefore go on answering references to the shared string.
  EXPECT_EQ(&First.BrandName(), &Second.BrandName());
  EXPECT_EQ(&First.ApprovalStandard(), &Second.ApprovalStandard());
  EXPECT_EQ(&First.Refrigerant(), &Second.Refrigerant());
  EXPECT_EQ(&First.MainCoefficientDBStr(), &Second.MainCoefficientDBStr());
  EXPECT_EQ(&First.RatingCondDBStr(), &Second.RatingCondDBStr());
}

// Most products are sold everywhere and open to every user, and hold no list of either: a copy of
// one leaves the target none of the countries and credentials it had.
TEST(CCComponentAssign, ACopyOfAProductSoldEverywhereEmptiesTheTargetsLists)
{
  TCompressorModel Target;
  Target.Countries().Add("DE");
  Target.UserNameAndPassword().Add("alpha", "Pass-A");
  Target.SetNeedPassword(true);
  Target.Assign(TCompressorModel());
  // Reads go through a const reference so that the reading accessors are used and not the ones
  // that hand out a list to fill.
  const TCompressorModel& Copied = Target;
  EXPECT_EQ(Copied.Countries().Count(), 0);
  EXPECT_EQ(Copied.UserNameAndPassword().Count(), 0);
  // Assign took over the source's open access, so the password is demanded again. Otherwise the
  // product would accept anyone, and the refusal could not show that the old credentials are gone.
  Target.SetNeedPassword(true);
  EXPECT_FALSE(Target.ValidUserNameAndPassword("alpha", "Pass-A", false));
}

// Every catalogue value Assign copies, each set on the source only: a copy reads it back, a new
// product does not.
TEST(CCComponentAssign, CopiesEveryCatalogueValue)
{
  // Static, so the lambdas can use it without capturing it. The product keeps the address, which
  // is what the row for it compares.
  static TPowerCode Code;
  // Pairs a setter with a reader that turns the value into text, so that one loop can compare
  // values of different types. A catalogue value added to Assign needs a row here, set to
  // something a new product does not have.
  struct TRow
  {
    std::string Name;
    std::function<void(TCCComponent&)> Set;
    std::function<std::string(const TCCComponent&)> Read;
  };
  const auto Text = [](auto Value) { return std::to_string(Value); };
  const std::vector<TRow> Rows = {
    {"Model_Number", [](TCCComponent& P) { P.SetModel_Number("ZB45"); },
     [](const TCCComponent& P) { return P.Model_Number(); }},
    {"BrandName", [](TCCComponent& P) { P.SetBrandName("Brand"); },
     [](const TCCComponent& P) { return P.BrandName(); }},
    {"ProductStatus", [](TCCComponent& P) { P.SetProductStatus(psSample); },
     [&](const TCCComponent& P) { return Text(static_cast<int>(P.ProductStatus())); }},
    {"ApprovalStandard", [](TCCComponent& P) { P.SetApprovalStandard("UL"); },
     [](const TCCComponent& P) { return P.ApprovalStandard(); }},
    {"Refrigerant", [](TCCComponent& P) { P.SetRefrigerant("R449A"); },
     [](const TCCComponent& P) { return P.Refrigerant(); }},
    {"NeedPassword", [](TCCComponent& P) { P.SetNeedPassword(true); },
     [&](const TCCComponent& P) { return Text(P.NeedPassword()); }},
    {"PerformanceDataStatus", [](TCCComponent& P) { P.SetPerformanceDataStatus(pdsPreliminary); },
     [&](const TCCComponent& P) { return Text(static_cast<int>(P.PerformanceDataStatus())); }},
    {"UserNameAndPassword", [](TCCComponent& P) { P.UserNameAndPassword().Add("user", "secret"); },
     [&](const TCCComponent& P) { return Text(P.UserNameAndPassword().Count()); }},
    {"CodeNumbers", [](TCCComponent& P) { P.CodeNumbers().Add("120F0001"); },
     [](const TCCComponent& P) { return P.CodeNumbers().CommaText(); }},
    {"Pack",
     [](TCCComponent& P) {
       // Five different factors are set and the first, 1.5, is read back on behalf of the whole
       // set.
       P.Pack().SetCorrectionFactors({1.5, 2.5, 3.5, 4.5, 5.5});
     },
     [&](const TCCComponent& P) { return Text(P.Pack().CorrectionFactors().Q_corr); }},
    {"Frequency", [](TCCComponent& P) { P.SetFrequency(60); },
     [&](const TCCComponent& P) { return Text(P.Frequency()); }},
    {"MainCoefficientDBStr", [](TCCComponent& P) { P.SetMainCoefficientDBStr("1,2"); },
     [](const TCCComponent& P) { return P.MainCoefficientDBStr(); }},
    {"AddCoefficientDBStr", [](TCCComponent& P) { P.SetAddCoefficientDBStr("3"); },
     [](const TCCComponent& P) { return P.AddCoefficientDBStr(); }},
    {"RatingCondDBStr", [](TCCComponent& P) { P.SetRatingCondDBStr("EN 12900"); },
     [](const TCCComponent& P) { return P.RatingCondDBStr(); }},
    {"DLLP", [](TCCComponent& P) { P.SetDLLP(17); }, [&](const TCCComponent& P) { return Text(P.DLLP()); }},
    {"CapacityControl", [](TCCComponent& P) { P.SetCapacityControl(ccVariableSpeed); },
     [&](const TCCComponent& P) { return Text(static_cast<int>(P.CapacityControl())); }},
    {"EcoCoefficientDBStr", [](TCCComponent& P) { P.SetEcoCoefficientDBStr("4"); },
     [](const TCCComponent& P) { return P.EcoCoefficientDBStr(); }},
    {"Economizer", [](TCCComponent& P) { P.SetEconomizer(true); },
     [&](const TCCComponent& P) { return Text(P.Economizer()); }},
    {"LICoefficientDBStr", [](TCCComponent& P) { P.SetLICoefficientDBStr("5"); },
     [](const TCCComponent& P) { return P.LICoefficientDBStr(); }},
    {"LiquidInjection", [](TCCComponent& P) { P.SetLiquidInjection(true); },
     [&](const TCCComponent& P) { return Text(P.LiquidInjection()); }},
    {"ActiveResult", [](TCCComponent& P) { P.SetActiveResult(2); },
     [&](const TCCComponent& P) { return Text(P.ActiveResult()); }},
    {"InterpolatedResult", [](TCCComponent& P) { P.InterpolatedResult().SetQe(1234.5); },
     [&](const TCCComponent& P) { return Text(P.InterpolatedResult().Qe()); }},
    {"CompressorConfig", [](TCCComponent& P) { P.SetCompressorConfig(ccTandem); },
     [&](const TCCComponent& P) { return Text(static_cast<int>(P.CompressorConfig())); }},
    {"CompressorType", [](TCCComponent& P) { P.SetCompressorType(ctScroll); },
     [&](const TCCComponent& P) { return Text(static_cast<int>(P.CompressorType())); }},
    {"WorkingFrequency", [](TCCComponent& P) { P.SetWorkingFrequency(55); },
     [&](const TCCComponent& P) { return Text(P.WorkingFrequency()); }},
    {"PowerCode", [](TCCComponent& P) { P.SetPowerCode(&Code); },
     [&](const TCCComponent& P) { return Text(P.PowerCode() == &Code); }},
    {"Countries", [](TCCComponent& P) { P.Countries().Add("DK"); },
     [](const TCCComponent& P) { return P.Countries().CommaText(); }},
  };
  TCCComponent Source;
  // All rows are applied to one source before anything is copied, so no row may change what
  // another row reads.
  for (const TRow& Row : Rows)
    Row.Set(Source);
  TCCComponent Copy;
  Copy.Assign(Source);
  // Copying into an existing product and cloning are separate ways in, and both must carry each
  // row's value.
  const auto Cloned = Source.CreateCopy();
  const TCCComponent Fresh;
  for (const TRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    // Guards the row itself: if the value set were the same as in a new product, a field left out
    // of the copy would go unnoticed.
    EXPECT_NE(Row.Read(Fresh), Row.Read(Source));
    EXPECT_EQ(Row.Read(Copy), Row.Read(Source));
    // The clone comes back as a more general type. Casting to a reference throws if it is not a
    // product, which fails the test.
    EXPECT_EQ(Row.Read(dynamic_cast<const TCCComponent&>(*Cloned)), Row.Read(Source));
  }
}

}  // namespace

}  // namespace trellisor
