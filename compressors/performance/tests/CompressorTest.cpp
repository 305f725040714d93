/*
 * Checks how a compressor runs its capacity steps by kind and how a pack combines several
 * compressors into one list of results shaped by the first one. Steps are given plain pointers to
 * polynomial sets, so the fixture owns a store of sets that must outlive the compressors built on
 * it. A typical test builds compressors from a list of speeds, adds them to the pack, runs a
 * calculation on the shared cycle and compares the pack's figures with those of the steps behind
 * them. Calculations report failure through the shared error flag, while bad indices and steps
 * that cannot be prepared throw.
 */
#include "compressors/performance/Compressor.h"

#include "compressors/tests/CompressorTestCycle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace trellisor {

namespace {

// With each factor at 1 the pack's figures equal the plain sums, which lets the tests compare them
// exactly.
constexpr TPolyCorrectionFactors NoCorrection{1, 1, 1, 1, 1, 1};

// Polynomial sets that outlive the compressors referring to them, as the catalogue's do.
class TSets
{
public:
  // A set whose capacity and power are Scale times the test set's.
  TCapacityPolynomials* Add(double Speed, double Scale = 1, double Frequency = 50)
  {
    auto S = TestSet(Speed, Frequency);
    // Q and W take the same factor, so their ratio stays that of the unscaled set. A Scale of 0
    // makes both vanish, which the test of a quiet stop relies on.
    for (double& C : S->Polynomials().Q)
      C *= Scale;
    for (double& C : S->Polynomials().W)
      C *= Scale;
    // A polynomial with just its first coefficient set gives the same value at every operating
    // point, so the intermediate temperature does not depend on the cycle.
    S->Polynomials().T_int = {10, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    FSets.push_back(std::move(S));
    // The pointer stays valid while more sets are added: a growing vector moves the unique_ptrs,
    // not the sets they own.
    return FSets.back().get();
  }

private:
  std::vector<std::unique_ptr<TCapacityPolynomials>> FSets;
};

// The step gets a plain pointer and no ownership; ASet has to live as long as the step is
// calculated.
std::unique_ptr<TCapacityStep> StepOf(TCapacityPolynomials* ASet, TCapacityStepKind Kind)
{
  auto S = std::make_unique<TCapacityStep>();
  S->CoeffLimit().SetCoeff(ASet);
  S->SetStepKind(Kind);
  return S;
}

// A compressor with plain steps at the given speeds (the slower ones at a smaller capacity) and, when
// asked, one economizer step.
std::unique_ptr<TCompressor> MakeCompressor(TSets& Sets, std::vector<double> Speeds, bool Economizer = false)
{
  auto C = std::make_unique<TCompressor>();
  C->SetPowerSupply(psVSD);
  C->SetEco_Inj_Coef(1);
  // The last speed is the reference for the scale, so the list must not be empty and should end
  // with the highest speed. For {1500, 4500} the sets are scaled by 1/3 and 1.
  for (double Speed : Speeds)
    C->CapacitySteps(cskMain).Add(StepOf(Sets.Add(Speed, Speed / Speeds.back()), cskMain));
  // The economizer step runs at the top speed with an unscaled set, so it matches the full-load
  // plain step in speed and scale.
  if (Economizer)
    C->CapacitySteps(cskEconomizer).Add(StepOf(Sets.Add(Speeds.back()), cskEconomizer));
  return C;
}

// Shares the sets, the cycle and the error flag among the tests. GoogleTest builds a new fixture
// for each test, so changes to the cycle or to a set do not reach the next one.
class CompressorTest : public TStandinPropertiesTest
{
protected:
  // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
  // constructor does not allow.
  CompressorTest() { EXPECT_TRUE(SetConditions(Cycle, {})); }

  // Compressors are locals of a test or sit in the derived fixture's pack, so they are destroyed
  // before the sets they point to.
  TSets Sets;
  TCompressorCycle Cycle;
  // Starts as true, so a calculation that does not write the flag fails the EXPECT_FALSE after it.
  bool NumError = true;
};

TEST_F(CompressorTest, OtherKindsTakeThePlainRange)
{
  auto C = MakeCompressor(Sets, {1500, 4500});
  // MakeCompressor leaves both sets at the default 50 Hz; different values are needed here to tell
  // the lower end of the range from the upper.
  C->CapacitySteps(cskMain).Items(0).CoeffLimit().Coeff()->SetFrequency(25);
  C->CapacitySteps(cskMain).Items(1).CoeffLimit().Coeff()->SetFrequency(75);
  // Speed 0 and frequency 0 stand for a set without values of its own, which then has to take both
  // ranges from the plain steps.
  C->CapacitySteps(cskEconomizer).Add(StepOf(Sets.Add(0, 1, 0), cskEconomizer));
  C->CapacitySteps(cskLiquidInjection).Add(StepOf(Sets.Add(3000, 1, 0), cskLiquidInjection));
  // Comes after the last Add, since the ranges of the other kinds are worked out from the plain
  // steps present at this moment.
  C->UpdateCapacitySteps();
  const TCapacityStepList& Eco = C->CapacitySteps(cskEconomizer);
  EXPECT_EQ(Eco.MinSpeed(), 1500);
  EXPECT_EQ(Eco.MaxSpeed(), 4500);
  EXPECT_EQ(Eco.MinFreq(), 25);
  EXPECT_EQ(Eco.MaxFreq(), 75);
  // The step was given no coefficient itself; the 1 is the one MakeCompressor set on the
  // compressor.
  EXPECT_EQ(Eco.Items(0).Eco_Inj_Coef(), 1);
  // A speed of its own, frequency within the plain range.
  const TCapacityStepList& LI = C->CapacitySteps(cskLiquidInjection);
  EXPECT_EQ(LI.MinSpeed(), 3000);
  EXPECT_EQ(LI.MaxFreq(), 75);
  // The step has no frequency of its own, so it ends up at the top of the plain range, 75 and not
  // 25.
  EXPECT_EQ(LI.Items(0).Frequency(), 75);
}

TEST_F(CompressorTest, CalculationsSetTheCurrentStep)
{
  auto C = MakeCompressor(Sets, {1500, 3000}, true);
  C->UpdateCapacitySteps();
  // Preparing the steps does not select one: there is no result to ask for before the first
  // calculation.
  EXPECT_THROW(C->StepResult(), std::logic_error);
  C->CalculateCapacityStep(cskMain, 0, Cycle, false, NumError);
  EXPECT_FALSE(NumError);
  EXPECT_EQ(C->CurrentStep(), &C->CapacitySteps(cskMain).Items(0));
  EXPECT_EQ(C->StepResult().Speed(), 1500);
  // Maximum capacity means the last plain step, so the current step moves from item 0 to item 1.
  C->MaxCapacity(cskMain, Cycle, false, NumError);
  EXPECT_EQ(C->CurrentStep(), &C->CapacitySteps(cskMain).Items(1));
  // Over all kinds: the last kind with steps is the current one.
  C->CalculateAllCapacitySteps(Cycle, false, NumError);
  EXPECT_FALSE(NumError);
  EXPECT_EQ(C->CurrentStep(), &C->CapacitySteps(cskEconomizer).Items(0));
  EXPECT_GT(C->StepResult().InjectionMassFlow(), 0);
  // The plain steps were calculated in the same run, although the economizer step is the current
  // one at its end.
  EXPECT_GT(C->CapacitySteps(cskMain).Items(0).CapResult().Qe(), 0);
  C->MaxCapacity(Cycle, false, NumError);
  EXPECT_EQ(C->CurrentStep(), &C->CapacitySteps(cskEconomizer).Items(0));
  // An error in the plain steps ends the run before the economizer.
  C->CapacitySteps(cskMain).Items(1).CoeffLimit().SetCoeff(nullptr);
  // Clearing the pointer makes the last check meaningful: otherwise the economizer step from the
  // run before would still be current.
  C->SetCurrentStep(nullptr);
  C->MaxCapacity(Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  EXPECT_EQ(C->CurrentStep(), &C->CapacitySteps(cskMain).Items(1));
}

TEST_F(CompressorTest, AssignMakesDeepCopies)
{
  auto C = MakeCompressor(Sets, {1500, 3000}, true);
  C->SetHeatingPoly(true);
  C->SetCapacityControl(ccVariableSpeed);
  C->SetPowerSupply(ps60Hz);
  C->UpdateCapacitySteps();
  // Gives step 1 a result and makes it current, so the copy can be checked for both.
  C->MaxCapacity(cskMain, Cycle, false, NumError);
  auto Copy = C->CreateCopy();
  // The copy starts without a current step; a copied pointer would lead into the source's steps.
  EXPECT_EQ(Copy->CurrentStep(), nullptr);
  EXPECT_TRUE(Copy->HeatingPoly());
  EXPECT_EQ(Copy->CapacityControl(), ccVariableSpeed);
  EXPECT_EQ(Copy->PowerSupply(), ps60Hz);
  EXPECT_EQ(Copy->Eco_Inj_Coef(), 1);
  ASSERT_EQ(Copy->CapacitySteps(cskMain).Count(), 2);
  EXPECT_NE(&Copy->CapacitySteps(cskMain).Items(1), &C->CapacitySteps(cskMain).Items(1));
  // Step 1 is the source's current step, so StepResult is the figure its counterpart in the copy
  // must repeat.
  EXPECT_EQ(Copy->CapacitySteps(cskMain).Items(1).CapResult().Qe(), C->StepResult().Qe());
  EXPECT_TRUE(Copy->HasStepKind(cskEconomizer));
  EXPECT_FALSE(Copy->HasStepKind(cskLiquidInjection));

  TCompressorList L;
  L.Add(std::move(Copy));
  TCompressorList LCopy;
  LCopy.Assign(L);
  ASSERT_EQ(LCopy.Count(), 1);
  // Copying the list copies the compressors too, so changing one list leaves the other as it was.
  EXPECT_NE(&LCopy.Items(0), &L.Items(0));
  EXPECT_THROW(LCopy.Items(1), std::out_of_range);
}

// ---- packs ------------------------------------------------------------------------------------------

class CompressorPackTest : public CompressorTest
{
protected:
  CompressorPackTest() { Pack.SetCorrectionFactors(NoCorrection); }

  TCompressorPack Pack;
};

// The number of pack results per kind comes from the first compressor. The second one has three
// plain steps, yet the pack keeps the lead's two.
TEST_F(CompressorPackTest, PackResultsFollowTheLead)
{
  EXPECT_EQ(Pack.PackResults(cskMain).Count(), 0);
  EXPECT_EQ(Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}, true)), 0);
  EXPECT_EQ(Pack.PackResults(cskMain).Count(), 2);
  EXPECT_EQ(Pack.PackResults(cskEconomizer).Count(), 1);
  EXPECT_EQ(Pack.PackResults(cskLiquidInjection).Count(), 0);
  // Its smallest step runs at 1000 of 3000, so its set is scaled by 1/3, the capacity expected at
  // the end.
  EXPECT_EQ(Pack.AddCompressor(MakeCompressor(Sets, {1000, 2000, 3000})), 1);
  EXPECT_EQ(Pack.PackResults(cskMain).Count(), 2);
  EXPECT_EQ(Pack.NumCompressors(), 2);
  EXPECT_TRUE(Pack.HasStepKind(cskEconomizer));
  EXPECT_FALSE(Pack.HasStepKind(cskLiquidInjection));
  EXPECT_THROW(Pack.Compressor(2), std::out_of_range);
  // Steps are prepared when added.
  EXPECT_DOUBLE_EQ(Pack.Compressor(1).CapacitySteps(cskMain).Items(0).Capacity(), 1.0 / 3);
}

// A pack step combines the lead at that step with the other compressors at full load. With equal
// compressors of half and full steps, pack step 0 gives 0.5 + 1 = 1.5 times one full step, and
// pack step 1 gives 2 times.
TEST_F(CompressorPackTest, TandemSumsAndWeighsByMassFlow)
{
  auto Lead = MakeCompressor(Sets, {1500, 3000});
  // The small step runs hotter by its own discharge polynomial.
  Lead->CapacitySteps(cskMain).Items(0).CoeffLimit().Coeff()->Polynomials().T_disc = {125, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  Pack.AddCompressor(std::move(Lead));
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}));
  Pack.CalculateCapacityStep(cskMain, 0, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  // The lead at its small step, the other at full load.
  const TCapacityStepResult& Small = Pack.Compressor(0).CapacitySteps(cskMain).Items(0).CapResult();
  const TCapacityStepResult& Full = Pack.Compressor(1).CapacitySteps(cskMain).Items(1).CapResult();
  const TCapacityStepResult& Res = Pack.PackResults(cskMain).Items(0);
  EXPECT_DOUBLE_EQ(Res.Qe(), Small.Qe() + Full.Qe());
  EXPECT_DOUBLE_EQ(Res.W_comp(), Small.W_comp() + Full.W_comp());
  EXPECT_DOUBLE_EQ(Res.m_comp(), Small.m_comp() + Full.m_comp());
  // The mixed discharge temperature is weighted by mass flow. A flow of 1 at 398.15 K and one of 2
  // at 390 K would mix to 1178.15 / 3, about 392.7 K, not to the plain mean of 394.1 K.
  EXPECT_DOUBLE_EQ(Res.T_disc(), (Small.m_comp() * Small.T_disc() + Full.m_comp() * Full.T_disc()) /
                                   (Small.m_comp() + Full.m_comp()));
  // The polynomial's constant 125 is in degrees Celsius and the result in kelvin: 125 + 273.15.
  EXPECT_DOUBLE_EQ(Small.T_disc(), 398.15);
  EXPECT_LT(Full.T_disc(), 398);
  EXPECT_EQ(Res.Speed(), 1500);
  EXPECT_DOUBLE_EQ(Small.Qe() * 2, Full.Qe());

  Pack.MaxCapacity(cskMain, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  EXPECT_DOUBLE_EQ(Pack.PackResults(cskMain).MaxCapacity().Qe(), 2 * Full.Qe());
  EXPECT_EQ(Pack.PackResults(cskMain).MaxCapacity().Speed(), 3000);

  // Resetting both results first proves that the next run fills them itself instead of leaving the
  // earlier figures in place.
  Pack.PackResults(cskMain).Init(0);
  Pack.PackResults(cskMain).InitMax();
  Pack.CalculateAllCapacitySteps(cskMain, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  EXPECT_DOUBLE_EQ(Pack.PackResults(cskMain).Items(0).Qe(), 1.5 * Full.Qe());
  EXPECT_DOUBLE_EQ(Pack.PackResults(cskMain).Items(1).Qe(), 2 * Full.Qe());
}

TEST_F(CompressorPackTest, CorrectionFactorsApplyToTheCombinedResult)
{
  Pack.AddCompressor(MakeCompressor(Sets, {3000}));
  // The fourth factor acts on the power and the fifth on the cooling capacity.
  Pack.SetCorrectionFactors({1, 1, 1, 1.1, 0.9, 1});
  Pack.MaxCapacity(cskMain, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  // The compressor's own result stays uncorrected, so it serves as the base for both comparisons.
  const TCapacityStepResult& Own = Pack.Compressor(0).StepResult();
  EXPECT_DOUBLE_EQ(Pack.PackResults(cskMain).MaxCapacity().W_comp(), 1.1 * Own.W_comp());
  EXPECT_DOUBLE_EQ(Pack.PackResults(cskMain).MaxCapacity().Qe(), 0.9 * Own.Qe());
}

TEST_F(CompressorPackTest, AnotherCompressorWithoutTheKindRunsItsPlainSteps)
{
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}, true));
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}));
  Pack.CalculateCapacityStep(cskEconomizer, 0, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  const TCapacityStepResult& Eco = Pack.Compressor(0).StepResult();
  const TCapacityStepResult& Plain = Pack.Compressor(1).StepResult();
  // Having no economizer steps, the second compressor falls back to its top plain step.
  EXPECT_EQ(Pack.Compressor(1).CurrentStep(), &Pack.Compressor(1).CapacitySteps(cskMain).Items(1));
  const TCapacityStepResult& Res = Pack.PackResults(cskEconomizer).Items(0);
  EXPECT_DOUBLE_EQ(Res.m_comp(), Eco.m_comp() + Plain.m_comp());
  // Injection flow and intermediate pressure come from the lead alone, as the plain step adds
  // none, while the compressor mass flows are summed.
  EXPECT_DOUBLE_EQ(Res.InjectionMassFlow(), Eco.InjectionMassFlow());
  EXPECT_DOUBLE_EQ(Res.PIntermediate(), Eco.PIntermediate());
}

// A kind that some compressor has but the lead lacks is an error when asked for directly, because
// the pack holds no result to write to.
TEST_F(CompressorPackTest, LeadWithoutTheKindHasNoResultsToFill)
{
  // The lead has only an economizer step; the other compressor has plain steps.
  auto Lead = std::make_unique<TCompressor>();
  Lead->SetEco_Inj_Coef(1);
  Lead->CapacitySteps(cskEconomizer).Add(StepOf(Sets.Add(3000), cskEconomizer));
  Pack.AddCompressor(std::move(Lead));
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}));
  ASSERT_EQ(Pack.PackResults(cskMain).Count(), 0);

  Pack.CalculateCapacityStep(cskMain, 0, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  Pack.MaxCapacity(cskMain, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  Pack.CalculateAllCapacitySteps(cskMain, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  // Over all kinds the plain kind is passed by and the economizer calculated.
  Pack.MaxCapacity(Cycle, false, NumError);
  EXPECT_FALSE(NumError);
  EXPECT_GT(Pack.PackResults(cskEconomizer).Items(0).Qe(), 0);
  // A kind no compressor has is no error.
  Pack.MaxCapacity(cskLiquidInjection, Cycle, false, NumError);
  EXPECT_FALSE(NumError);
}

TEST_F(CompressorPackTest, FailedCalculationLeavesNoPartialSums)
{
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}));
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}));
  // A good run comes first, so that nonzero figures are there for the failing run to wipe.
  Pack.CalculateAllCapacitySteps(cskMain, Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  ASSERT_GT(Pack.PackResults(cskMain).Items(0).Qe(), 0);

  // The second compressor's full-load step fails after the lead's step was added.
  Pack.Compressor(1).CapacitySteps(cskMain).Items(1).CoeffLimit().SetCoeff(nullptr);
  Pack.CalculateCapacityStep(cskMain, 0, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  // The lead's step had succeeded, but its share alone must not pass for the pack's result.
  EXPECT_EQ(Pack.PackResults(cskMain).Items(0).Qe(), 0);
  EXPECT_EQ(Pack.PackResults(cskMain).Items(0).m_comp(), 0);
  Pack.MaxCapacity(cskMain, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  EXPECT_EQ(Pack.PackResults(cskMain).MaxCapacity().Qe(), 0);

  // A pack step whose compressors all stop quietly has no mass flow to combine.
  auto Quiet = std::make_unique<TCompressor>();
  // Scale 0 clears Q and W, so this step delivers nothing without having a missing set.
  TCapacityPolynomials* Zero = Sets.Add(3000, 0);
  Quiet->CapacitySteps(cskMain).Add(StepOf(Zero, cskMain));
  TCompressorPack QuietPack;
  QuietPack.SetCorrectionFactors(NoCorrection);
  QuietPack.AddCompressor(std::move(Quiet));
  QuietPack.MaxCapacity(cskMain, Cycle, false, NumError);
  EXPECT_TRUE(NumError);
  EXPECT_EQ(QuietPack.PackResults(cskMain).Items(0).Qe(), 0);
}

TEST_F(CompressorPackTest, CapacityPercentChangesNothing)
{
  Pack.AddCompressor(MakeCompressor(Sets, {3000}));
  Pack.MaxCapacity(cskMain, Cycle, false, NumError);
  const double Qe = Pack.PackResults(cskMain).Items(0).Qe();
  NumError = false;
  Pack.CalculateCapacityPct(cskMain, 50, Cycle, false, NumError);
  EXPECT_EQ(Pack.PackResults(cskMain).Items(0).Qe(), Qe);
  EXPECT_FALSE(NumError);
}

TEST_F(CompressorPackTest, AssignCopiesCompressorsAndResults)
{
  Pack.AddCompressor(MakeCompressor(Sets, {1500, 3000}, true));
  Pack.AddCompressor(MakeCompressor(Sets, {3000}));
  // A factor other than 1 shows that the factors are copied along with the compressors and
  // results.
  Pack.SetCorrectionFactors({1, 1, 1, 1.2, 1, 1});
  Pack.CalculateAllCapacitySteps(Cycle, false, NumError);
  ASSERT_FALSE(NumError);
  TCompressorPack Copy;
  Copy.Assign(Pack);
  EXPECT_EQ(Copy.NumCompressors(), 2);
  EXPECT_NE(&Copy.Compressor(0), &Pack.Compressor(0));
  EXPECT_EQ(Copy.CorrectionFactors().P_corr, 1.2);
  ASSERT_EQ(Copy.PackResults(cskMain).Count(), 2);
  EXPECT_EQ(Copy.PackResults(cskMain).Items(1).Qe(), Pack.PackResults(cskMain).Items(1).Qe());
  EXPECT_EQ(Copy.PackResults(cskEconomizer).Items(0).InjectionMassFlow(),
            Pack.PackResults(cskEconomizer).Items(0).InjectionMassFlow());
}

TEST_F(CompressorPackTest, CompressorWhoseStepsCannotBePreparedIsNotAdded)
{
  auto C = std::make_unique<TCompressor>();
  // Both steps have speed 0, which leaves nothing to prepare them from.
  C->CapacitySteps(cskMain).Add(StepOf(Sets.Add(0), cskMain));
  C->CapacitySteps(cskMain).Add(StepOf(Sets.Add(0), cskMain));
  EXPECT_THROW(Pack.AddCompressor(std::move(C)), ECapacityStepError);
  // The failure must leave the pack as it was: neither the compressor nor result slots for its
  // steps remain.
  EXPECT_EQ(Pack.NumCompressors(), 0);
  EXPECT_EQ(Pack.PackResults(cskMain).Count(), 0);
}

TEST_F(CompressorPackTest, CondensingUnitEnvelopeOfTheLeadStep)
{
  // With no compressor there is no lead step to test, and the answer is false instead of an
  // exception.
  EXPECT_FALSE(Pack.PointInCondUnitEnvelope(cskMain, 0, Cycle));
  Pack.AddCompressor(MakeCompressor(Sets, {3000}));
  TCompressorEnvelope Envelope;
  Envelope.SetLowHighLimit({-40, 10, 15, 50});
  Envelope.SetMinMaxLimit({-40, 10, 15, 50});
  Envelope.SetDTshMax(30);
  Envelope.SetTsucMax(40);
  Envelope.SetDTscMax(10);
  TCapacityStep& Step = Pack.Compressor(0).CapacitySteps(cskMain).Items(0);
  Step.CoeffLimit().SetLimit(&Envelope);
  // Temperatures are set in kelvin while the envelope limits are in degrees Celsius: 30 lies
  // within 15 to 50, and the 55 used below lies above it.
  Cycle.OperatingConditions().CondOpCond().SetTamb(273.15 + 30);
  EXPECT_TRUE(Pack.PointInCondUnitEnvelope(cskMain, 0, Cycle));
  Cycle.OperatingConditions().CondOpCond().SetTamb(273.15 + 55);
  EXPECT_FALSE(Pack.PointInCondUnitEnvelope(cskMain, 0, Cycle));
  EXPECT_TRUE(Step.CoeffLimit().ErrValue().HasWarning(-5));
  // The lead has one step, so index 1 is out of range, unlike the empty pack, which answers false.
  EXPECT_THROW(Pack.PointInCondUnitEnvelope(cskMain, 1, Cycle), std::out_of_range);
}

}  // namespace

}  // namespace trellisor
