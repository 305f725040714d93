/*
 * Checks the capacity polynomial sets from single polynomial values up to lists of sets. The
 * sample coefficients at the top feed both the hand-calculated values and a fully filled sample
 * set, which the storage, copy and code-text tests write, read back and compare field by field.
 * The cycle tests set operating conditions on a compressor cycle first and then evaluate a set
 * there, since the evaluation reads results the cycle has already computed. The list tests use
 * small named sets to pin down search order, ties and loading.
 */
#include "compressors/performance/CapacityPolynomials.h"

#include "compressors/tests/CompressorTestCycle.h"
#include "foundation/storage/DataStorage.h"
#include "platform/StringList.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>

namespace trellisor {

namespace {

// The ten coefficients stand in the order 1, Te, Tc, Te², Te·Tc, Tc², Te³, Te²·Tc, Te·Tc², Tc³.
// TCoef uses only the first three, so its value is linear: at Te -10 and Tc 45 it is 60 + 8 + 54 =
// 122.
const TPolyCoefficients QCoef = {15000, 500, -100, 6, -3, 0.5, 0.02, -0.01, 0.005, -0.002};
const TPolyCoefficients WCoef = {2000, -20, 60, -0.2, 0.5, 0.3, 0.001, 0.002, -0.003, 0.001};
const TPolyCoefficients TCoef = {60, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0};

void ExpectRelative(double Actual, double Expected)
{
  // The tolerance scales with the expected value, about 8e-9 for 8114, which leaves room for
  // rounding in the ten-term sum but not for a wrong term. An expected value of 0 would demand an
  // exact match.
  EXPECT_NEAR(Actual, Expected, std::fabs(Expected) * 1e-12) << "expected " << Expected;
}

struct TPolyCase
{
  // Temperatures in °C, followed by the expected values of QCoef, WCoef and TCoef at that point.
  double Te, Tc, Q, W, T;
};

class PolyValueTest : public testing::TestWithParam<TPolyCase>
{
};

// Expected values worked out term by term from the EN 12900 form.
TEST_P(PolyValueTest, MatchesHandCalculation)
{
  const TPolyCase& C = GetParam();
  ExpectRelative(PolyValue(QCoef, C.Te, C.Tc), C.Q);
  ExpectRelative(PolyValue(WCoef, C.Te, C.Tc), C.W);
  ExpectRelative(PolyValue(TCoef, C.Te, C.Tc), C.T);
}

// Te = 0 in the second case removes every term containing Te, so Q is 15000 - 4000 + 800 - 128 =
// 11672. The other cases use both signs of Te, which exposes a sign error in the odd powers and in
// the mixed terms.
INSTANTIATE_TEST_SUITE_P(CapacityPolynomials, PolyValueTest,
                         testing::Values(TPolyCase{-10, 45, 8114, 5422.375, 122}, TPolyCase{0, 40, 11672, 4944, 108},
                                         TPolyCase{-35, 40, 4094.5, 4922.125, 136},
                                         TPolyCase{5, 50, 12952.5, 5860.125, 116}),
                         [](const testing::TestParamInfo<TPolyCase>& Info) {
                           return "Case" + std::to_string(Info.index);
                         });

// The magnitude of a coefficient counts, not its sign, and exactly 1e-12 still passes for zero.
// One coefficient beyond that, -1.5e-12 here, is enough to make the set count as present.
TEST(CapacityPolynomials, HasCoefficientsAboveTheZeroTolerance)
{
  TPolyCoefficients C{};
  EXPECT_FALSE(HasCoefficients(C));
  C[9] = 1e-12;
  C[0] = -1e-12;
  EXPECT_FALSE(HasCoefficients(C));
  C[5] = -1.5e-12;
  EXPECT_TRUE(HasCoefficients(C));
  EXPECT_TRUE(HasCoefficients(TCoef));
}

TPolynomials SamplePolynomials()
{
  TPolynomials P;
  P.Q = QCoef;
  P.W = WCoef;
  P.T_disc = TCoef;
  // Gives each of these three blocks its own recognisable pattern, so a block stored in the wrong
  // place shows up: Current runs 1 to 10, T_int runs down to -4.5 and m_dot up to 0.09.
  for (int I = 0; I < 10; ++I) {
    P.Current[I] = 1 + I;
    P.T_int[I] = -0.5 * I;
    P.m_dot[I] = 0.01 * I;
  }
  return P;
}

double DoubleAt(const std::vector<std::uint8_t>& Bytes, std::size_t Offset)
{
  // Builds the bits by shifting, lowest byte first, so the result doesn't depend on the byte order
  // of the machine running the test. The caller must leave eight bytes after Offset; there is no
  // range check.
  std::uint64_t Bits = 0;
  for (int I = 0; I < 8; ++I)
    Bits |= static_cast<std::uint64_t>(Bytes[Offset + I]) << (8 * I);
  return std::bit_cast<double>(Bits);
}

TEST(CapacityPolynomials, StoredBlockIsSixtyLittleEndianDoublesInRecordOrder)
{
  const std::vector<std::uint8_t> Bytes = PolynomialsToBytes(SamplePolynomials());
  // Six polynomials of ten doubles take 6 × 10 × 8 = 480 bytes. Each polynomial starts at a
  // multiple of 80 and coefficient Ck lies 8 × (k - 1) bytes further, so C10 of the third one is
  // at 160 + 72. Stored data depends on this order, which differs from the order Q, W, Current
  // that the evaluation uses.
  ASSERT_EQ(Bytes.size(), 480u);
  EXPECT_EQ(DoubleAt(Bytes, 0), 1.0);          // Current C1
  EXPECT_EQ(DoubleAt(Bytes, 80 + 8), -0.5);    // T_int C2
  EXPECT_EQ(DoubleAt(Bytes, 160 + 72), 0.09);  // m_dot C10
  EXPECT_EQ(DoubleAt(Bytes, 240), 2000.0);     // W C1
  EXPECT_EQ(DoubleAt(Bytes, 320), 15000.0);    // Q C1
  EXPECT_EQ(DoubleAt(Bytes, 400 + 8), -0.8);   // T_disc C2
  // Little-endian byte order: 15000 is 0x40CD4C0000000000.
  EXPECT_EQ(Bytes[320 + 7], 0x40);
  EXPECT_EQ(Bytes[320 + 6], 0xCD);
  EXPECT_EQ(Bytes[320 + 5], 0x4C);
}

std::unique_ptr<TCapacityPolynomials> SampleSet()
{
  // DTshSpecified false and a volumetric factor of 0.5 are deliberately unlike the true and 1 that
  // a load from empty storage gives, so a field that is not stored or not read can't pass
  // unnoticed. A new stored field needs a value here and a line in ExpectSameData.
  auto S = std::make_unique<TCapacityPolynomials>();
  S->SetPolynomials(SamplePolynomials());
  S->SetCoefficient("NX-220 R404A 50Hz");
  S->SetCoefGroup("NX");
  S->SetCoefName("NX-220");
  S->SetDrive("Direct");
  S->SetRefrigerant("R404A");
  S->SetFrequency(50);
  S->SetNorm("EN12900");
  S->SetSpeed(2900);
  S->SetAsercom(true);
  S->SetTSucC(20);
  S->SetDTsh(10);
  S->SetDTsc(2.5);
  S->SetDTshSpecified(false);
  S->SetCapacity(0.75);
  S->SetSound1(61.5);
  S->SetSound2(70);
  S->SetTLiq(35);
  S->SetTAmb(32);
  S->SetSequenceNumber(17);
  S->SetVersion("2.4");
  S->SetVolumetricFactor(0.5);
  return S;
}

// Compares the polynomials through their stored bytes, which covers all sixty coefficients bit for
// bit. The sequence number is left out because loading and assigning keep the target's own; tests
// that care check it separately.
void ExpectSameData(const TCapacityPolynomials& A, const TCapacityPolynomials& B)
{
  EXPECT_EQ(PolynomialsToBytes(A.Polynomials()), PolynomialsToBytes(B.Polynomials()));
  EXPECT_EQ(A.Coefficient(), B.Coefficient());
  EXPECT_EQ(A.CoefGroup(), B.CoefGroup());
  EXPECT_EQ(A.CoefName(), B.CoefName());
  EXPECT_EQ(A.Drive(), B.Drive());
  EXPECT_EQ(A.Refrigerant(), B.Refrigerant());
  EXPECT_EQ(A.Frequency(), B.Frequency());
  EXPECT_EQ(A.Norm(), B.Norm());
  EXPECT_EQ(A.Speed(), B.Speed());
  EXPECT_EQ(A.Asercom(), B.Asercom());
  EXPECT_EQ(A.TSucC(), B.TSucC());
  EXPECT_EQ(A.DTsh(), B.DTsh());
  EXPECT_EQ(A.DTsc(), B.DTsc());
  EXPECT_EQ(A.DTshSpecified(), B.DTshSpecified());
  EXPECT_EQ(A.Capacity(), B.Capacity());
  EXPECT_EQ(A.Sound1(), B.Sound1());
  EXPECT_EQ(A.Sound2(), B.Sound2());
  EXPECT_EQ(A.TLiq(), B.TLiq());
  EXPECT_EQ(A.TAmb(), B.TAmb());
  EXPECT_EQ(A.Version(), B.Version());
  EXPECT_EQ(A.VolumetricFactor(), B.VolumetricFactor());
}

TEST(CapacityPolynomials, StorageRoundTripLeavesTheSequenceNumberAlone)
{
  TDataStorage Storage(false, "test");
  auto Source = SampleSet();
  Source->SaveToStorage(Storage, "Comp", "Main_");
  // The prefix is put directly before the item name, so "Main_" and "poly" give "Main_poly". The
  // separator therefore has to be part of the prefix.
  EXPECT_TRUE(Storage.ValueExists("Comp", "Main_poly"));
  EXPECT_EQ(Storage.ReadDouble("Comp", "Main_FV", 0), 0.5);

  TCapacityPolynomials Loaded;
  // Differs from the 17 in the source, so the check below can tell a kept number from a loaded
  // one.
  Loaded.SetSequenceNumber(3);
  Loaded.LoadFromStorage(Storage, "Comp", "Main_");
  ExpectSameData(Loaded, *Source);
  EXPECT_EQ(Loaded.SequenceNumber(), 3);
  EXPECT_EQ(Storage.LoadErrors().Count(), 0);
}

// Loads from empty storage into a filled set. Plain fields are overwritten by their defaults
// rather than left alone, while the polynomials survive, so a reused object ends up with old
// coefficients under blank descriptions.
TEST(CapacityPolynomials, LoadDefaults)
{
  TDataStorage Storage(false, "test");
  auto Loaded = SampleSet();
  Loaded->LoadFromStorage(Storage, "Comp", "");
  EXPECT_TRUE(Loaded->DTshSpecified());
  EXPECT_EQ(Loaded->VolumetricFactor(), 1);
  EXPECT_EQ(Loaded->Speed(), 0);
  EXPECT_EQ(Loaded->Coefficient(), "");
  // Without a stored block the polynomials stay as they were.
  EXPECT_EQ(Loaded->Polynomials().Q, QCoef);
}

TEST(CapacityPolynomials, ShortStoredBlockIsALoadError)
{
  TDataStorage Storage(false, "test");
  std::vector<std::uint8_t> Short = PolynomialsToBytes(TPolynomials{});
  // One byte less than the 480 needed. The block is refused as a whole, and the load error names
  // the size that was found.
  Short.resize(479);
  Storage.WriteBinaryStream("Comp", "poly", Short, itBinary);

  auto Loaded = SampleSet();
  Loaded->LoadFromStorage(Storage, "Comp", "");
  EXPECT_EQ(Loaded->Polynomials().Q, QCoef);
  ASSERT_EQ(Storage.LoadErrors().Count(), 1);
  EXPECT_NE(Storage.LoadErrors()[0].find("479"), std::string::npos);

  // An empty item is as short.
  Storage.WriteBinaryStream("Comp", "poly", std::vector<std::uint8_t>{}, itBinary);
  Loaded->LoadFromStorage(Storage, "Comp", "");
  EXPECT_EQ(Loaded->Polynomials().Q, QCoef);
  // Load errors add up in the storage over successive loads, so the second failure brings the
  // count to 2.
  EXPECT_EQ(Storage.LoadErrors().Count(), 2);
}

TEST(CapacityPolynomials, LongerStoredBlockIsReadFromItsStart)
{
  TDataStorage Storage(false, "test");
  std::vector<std::uint8_t> Long = PolynomialsToBytes(SamplePolynomials());
  // Appends 20 filler bytes. Only the first 480 are decoded, and T_disc is the block to check
  // because it is the last one before the filler.
  Long.resize(500, 0xFF);
  Storage.WriteBinaryStream("Comp", "poly", Long, itBinary);
  TCapacityPolynomials Loaded;
  Loaded.LoadFromStorage(Storage, "Comp", "");
  EXPECT_EQ(Loaded.Polynomials().T_disc, TCoef);
  EXPECT_EQ(Storage.LoadErrors().Count(), 0);
}

TEST(CapacityPolynomials, AssignCopiesAllButTheSequenceNumber)
{
  auto Source = SampleSet();
  TCapacityPolynomials Target;
  Target.SetSequenceNumber(5);
  Target.Assign(*Source);
  ExpectSameData(Target, *Source);
  EXPECT_EQ(Target.SequenceNumber(), 5);
}

TEST(CapacityPolynomials, SpeedSI)
{
  TCapacityPolynomials S;
  S.SetSpeed(3000);
  // 3000 revolutions per minute are 50 per second, and 50 × 2π = 100π rad/s.
  EXPECT_DOUBLE_EQ(S.SpeedSI(), 100 * std::numbers::pi);
}

TEST(CapacityPolynomials, EESCodeMatchesGoldenFile)
{
  TCapacityPolynomials S;
  TPolynomials P;
  P.Q = QCoef;
  P.W = WCoef;
  // Only 15 significant digits are written: ...8912 prints as ...890.
  P.W[0] = 123456.12345678912;
  S.SetPolynomials(P);
  S.SetRefrigerant("R404A");
  S.SetDTshSpecified(true);
  S.SetDTsh(10);
  S.SetDTsc(0);

  TStringList Expected;
  Expected.LoadFromFile(std::string(TEST_DATA_DIR) + "CompPolyCalc.txt");
  for (bool IsCondUnit : {false, true}) {
    TStringList Actual;
    // Must be gone afterwards: the generated text replaces the content of the list instead of
    // being appended to it. Both values of IsCondUnit are compared with the same file, so the flag
    // makes no difference to the text for this set.
    Actual.Add("An earlier line");
    S.GetEESCode(Actual, IsCondUnit, 0.9, true);
    EXPECT_EQ(Actual.Text(), Expected.Text()) << "IsCondUnit " << IsCondUnit;
  }
}

// One rating state and the three generated lines that depend on it. DTshSpecified decides whether
// DTsh or TSucC goes into the suction line; the other one is ignored.
struct TEESCase
{
  bool DTshSpecified;
  double DTsh, TSucC, DTsc, HR;
  const char* SuctionLine;
  const char* SubcoolingLine;
  const char* HRLine;
};

class EESRatingLinesTest : public testing::TestWithParam<TEESCase>
{
};

TEST_P(EESRatingLinesTest, RatingStateLines)
{
  const TEESCase& C = GetParam();
  TCapacityPolynomials S;
  S.SetDTshSpecified(C.DTshSpecified);
  S.SetDTsh(C.DTsh);
  S.SetTSucC(C.TSucC);
  S.SetDTsc(C.DTsc);
  TStringList L;
  S.GetEESCode(L, false, C.HR, false);
  // The lines below are addressed by fixed positions, so a line added to or removed from the
  // generated procedure shifts them and has to be followed here.
  ASSERT_EQ(L.Count(), 34);
  EXPECT_EQ(L[0], "procedure CompPolyCalc(Te,Tc:Qe_poly,W_poly,D_suc_poly,H_evap_out_poly,H_liq_poly,HR_poly)");
  EXPECT_EQ(L[20], std::string("  ") + C.SuctionLine);
  EXPECT_EQ(L[22], std::string("  ") + C.SubcoolingLine);
  EXPECT_EQ(L[24], std::string("  ") + C.HRLine);
  EXPECT_EQ(L[32], "  H_liq_poly      = Enthalpy(Ref$,T=T_liq,P=Pc)");
  EXPECT_EQ(L[33], "end");
}

// Superheat and subcooling are raised to at least 0.01, so 0.005 is written as 0.01, while a
// suction temperature such as -2.5 is written unchanged. A heat ratio of 0 or -1 is replaced by 1;
// 0.85 and 1 are kept.
INSTANTIATE_TEST_SUITE_P(
  CapacityPolynomials, EESRatingLinesTest,
  testing::Values(TEESCase{true, 0, 0, 5, 0, "T_suc   = Te + 0.01", "DT_sc   = 5", "HR_poly = 1"},
                  TEESCase{true, 0.01, 0, 0.01, -1, "T_suc   = Te + 0.01", "DT_sc   = 0.01", "HR_poly = 1"},
                  TEESCase{true, 11.5, 0, 0.005, 1, "T_suc   = Te + 11.5", "DT_sc   = 0.01", "HR_poly = 1"},
                  TEESCase{false, 10, 20, 3, 0.85, "T_suc   = 20", "DT_sc   = 3", "HR_poly = 0.85"},
                  TEESCase{false, 10, -2.5, 0, 0, "T_suc   = -2.5", "DT_sc   = 0.01", "HR_poly = 1"}),
  [](const testing::TestParamInfo<TEESCase>& Info) { return "Case" + std::to_string(Info.index); });

// ---- evaluation at a cycle ------------------------------------------------------------------------

class EvaulatePolyTest : public TStandinPropertiesTest
{
protected:
  // Evaluates Set at the cycle; the values in order Q, W, Current, T_int, m_dot, T_disc.
  bool Evaluate(TCapacityPolynomials& Set, std::array<double, 6>& V)
  {
    return Set.EvaulatePoly(Cycle, V[0], V[1], V[2], V[3], V[4], V[5]);
  }

  // Each test gets a fresh fixture and thus its own cycle, which it has to bring to its conditions
  // with SetConditions before evaluating.
  TCompressorCycle Cycle;
};

TEST_F(EvaulatePolyTest, PolynomialsAtTheCycle)
{
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .TcC = 45}));
  auto Set = TestSet();
  Set->Polynomials().T_int = {7, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // At Tc 45 this gives 0.05 + 0.001 × 45 = 0.095.
  Set->Polynomials().m_dot = {0.05, 0, 0.001, 0, 0, 0, 0, 0, 0, 0};
  std::array<double, 6> V{};
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_TRUE(Set->RatingCycleValid());
  EXPECT_NEAR(V[0], 8114, 1e-8);
  EXPECT_NEAR(V[1], 5422.375, 1e-8);
  EXPECT_NEAR(V[2], 8 - 0.1 + 2.25, 1e-10);
  EXPECT_NEAR(V[3], 7, 1e-12);
  EXPECT_NEAR(V[4], 0.095, 1e-12);
  EXPECT_EQ(V[5], 0);  // no discharge-temperature polynomial
}

// Changing the condensing temperature in the operating conditions has no effect on the evaluation
// until CycleCalculation has run: the first value still belongs to 45 °C, the second to 40 °C.
TEST_F(EvaulatePolyTest, CondensingTemperatureComesFromTheComputedCycle)
{
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .TcC = 45}));
  Cycle.OperatingConditions().CondOpCond().SetTc(273.15 + 40);
  auto Set = TestSet();
  std::array<double, 6> V{};
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_NEAR(V[0], 8114, 1e-8);
  ASSERT_TRUE(Cycle.CycleCalculation());
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_NEAR(V[0], PolyValue(TestQ, -10, 40), 1e-8);
}

TEST_F(EvaulatePolyTest, RatingSuperheat)
{
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10}));
  auto Set = TestSet();
  std::array<double, 6> V{};
  // A rating superheat of 0 is evaluated at the smallest temperature difference.
  Set->SetDTsh(0);
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_NEAR(Set->CyclePoints().T_suc - Set->CyclePoints().Te, 0.01, 1e-9);
  EXPECT_NEAR(Set->CyclePoints().TcBub - Set->CyclePoints().T_liq, 0.01, 1e-9);
  // A suction gas temperature of 20 °C at Te -10 °C is a rating superheat of 30 K.
  Set->SetDTshSpecified(false);
  Set->SetTSucC(20);
  ASSERT_TRUE(Evaluate(*Set, V));
  // The fixed suction temperature replaces the superheat: 20 °C is 293.15 K, 30 K above the
  // evaporating temperature of 263.15 K.
  EXPECT_NEAR(Set->CyclePoints().T_suc, 293.15, 1e-9);
  // The rating cycle takes the actual conditions otherwise.
  EXPECT_DOUBLE_EQ(Set->CyclePoints().Pc, Cycle.CyclePoints().Pc);
}

// The polynomial value holds at the rating superheat, 10 K here, and is shifted by the difference
// to the actual one. With 8 + 4 = 12 K the result is 122 + 2; with the fixed return gas it is 30 -
// 10 = 20 K more. That second change is picked up without another CycleCalculation, unlike a new
// condensing temperature.
TEST_F(EvaulatePolyTest, DischargeTemperatureFollowsTheActualSuperheat)
{
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .DTshEvap = 8, .DTshSuc = 4}));
  auto Set = TestSet();
  Set->Polynomials().T_disc = {60, -0.8, 1.2, 0, 0, 0, 0, 0, 0, 0};
  std::array<double, 6> V{};
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_NEAR(V[5], 122 + 2, 1e-9);
  // A fixed return-gas temperature of 293.15 K at Te 263.15 K is 20 K above the rating superheat.
  Cycle.OperatingConditions().CompOpCond().SetFixedRGT(true);
  Cycle.OperatingConditions().CompOpCond().SetRGT(293.15);
  ASSERT_TRUE(Evaluate(*Set, V));
  EXPECT_NEAR(V[5], 122 + 20, 1e-9);
}

TEST_F(EvaulatePolyTest, ZeroCapacityOrPowerIsFalseWithEveryValueWritten)
{
  ASSERT_TRUE(SetConditions(Cycle, {}));
  auto Set = TestSet();
  Set->Polynomials().Q = {};
  Set->Polynomials().T_disc = {100, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Starting from -1 shows that a false result still writes all six outputs: a value the
  // evaluation skipped would stay at -1.
  std::array<double, 6> V{-1, -1, -1, -1, -1, -1};
  EXPECT_FALSE(Evaluate(*Set, V));
  EXPECT_TRUE(Set->RatingCycleValid());
  EXPECT_EQ(V[0], 0);
  EXPECT_NEAR(V[1], 5422.375, 1e-8);
  EXPECT_NEAR(V[2], 10.15, 1e-10);
  EXPECT_EQ(V[3], 0);
  EXPECT_EQ(V[4], 0);
  EXPECT_NEAR(V[5], 100, 1e-9);
  Set->Polynomials().Q = TestQ;
  // A power of 1e-13 is treated as no power, so a set with a tiny leftover coefficient fails just
  // like an empty one.
  Set->Polynomials().W = {1e-13, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(Evaluate(*Set, V));
}

TEST_F(EvaulatePolyTest, FailedRatingCycleFailsTheEvaluation)
{
  ASSERT_TRUE(SetConditions(Cycle, {}));
  auto Set = TestSet();
  std::array<double, 6> V{};
  // Leaves valid rating points behind first, so that the failure below has something stale it
  // could wrongly reuse.
  ASSERT_TRUE(Evaluate(*Set, V));
  // A rating suction state beyond the equations' range: the previous rating points must not serve.
  Set->SetDTsh(1e6);
  EXPECT_FALSE(Evaluate(*Set, V));
  EXPECT_FALSE(Set->RatingCycleValid());
  // The capacity comes from the polynomial alone and is delivered although the rating cycle
  // failed; callers have to look at the return value.
  EXPECT_NEAR(V[0], 8114, 1e-8);
}

// ---- list ------------------------------------------------------------------------------------------

std::unique_ptr<TCapacityPolynomials> SetWith(const std::string& Name, double Capacity, int Sequence)
{
  auto S = std::make_unique<TCapacityPolynomials>();
  S->SetCoefficient(Name);
  S->SetCapacity(Capacity);
  S->SetSequenceNumber(Sequence);
  return S;
}

// A space or a comma inside a name is what brings the quotes; the plain name A1 stays without
// them.
TEST(CapacityPolynomialsList, CommaTextQuotesWhereNeeded)
{
  TCapacityPolynomialsList L;
  EXPECT_EQ(L.CommaText(), "");
  L.Add(SetWith("A1", 1, 1));
  L.Add(SetWith("B 2", 1, 2));
  L.Add(SetWith("C,3", 1, 3));
  EXPECT_EQ(L.CommaText(), "A1,\"B 2\",\"C,3\"");
}

struct TCapCase
{
  std::vector<double> Capacities;
  double ACap;
  int Expected;
};

class IndexOfCapacityTest : public testing::TestWithParam<TCapCase>
{
};

TEST_P(IndexOfCapacityTest, Finds)
{
  TCapacityPolynomialsList L;
  for (double Cap : GetParam().Capacities)
    L.Add(SetWith("S", Cap, 0));
  EXPECT_EQ(L.IndexOfCapacity(GetParam().ACap), GetParam().Expected);
}

// The search runs from the end and keeps the first best hit, so equal distances go to the higher
// index: 0.75 is 0.25 away from both 0.5 and 1. Capacities 1e-13 apart count as equal. When no set
// lies within 200 the result is 0, and only the empty list gives -1, so 0 doesn't prove a match.
INSTANTIATE_TEST_SUITE_P(CapacityPolynomialsList, IndexOfCapacityTest,
                         testing::Values(TCapCase{{0.5, 1}, 0.75, 1},       // tie: the higher index
                                         TCapCase{{1, 0.5}, 0.75, 1},       // tie: the higher index again
                                         TCapCase{{0.5, 1}, 500, 0},        // nothing within 200
                                         TCapCase{{0.5, 1, 0.5}, 0.5, 2},   // equal: scanned from the end
                                         TCapCase{{0.2, 0.6, 1}, 0.55, 1},  // nearest
                                         TCapCase{{0.25, 0.5}, 0.5 + 1e-13, 1}, TCapCase{{}, 1, -1}),
                         [](const testing::TestParamInfo<TCapCase>& Info) {
                           return "Case" + std::to_string(Info.index);
                         });

TEST(CapacityPolynomialsList, IndexOfCoeffAndItems)
{
  TCapacityPolynomialsList L;
  L.Add(SetWith("A", 1, 7));
  L.Add(SetWith("B", 1, 9));
  L.Add(SetWith("C", 1, 9));
  // Searches by sequence number, not by position. Two sets carry 9, and the first of them, at
  // index 1, is returned.
  EXPECT_EQ(L.IndexOfCoeff(9), 1);
  EXPECT_EQ(L.IndexOfCoeff(8), -1);
  EXPECT_EQ(L.Items(2).Coefficient(), "C");
  EXPECT_THROW(L.Items(3), std::out_of_range);
  EXPECT_THROW(L.Items(-1), std::out_of_range);
}

TEST(CapacityPolynomialsList, CountBeyondTheStoredSetsLoadsWhatIsStored)
{
  TDataStorage Storage(false, "test");
  // The stored count claims far more sets than exist. Loading must end with the two present rather
  // than fill the list with 90000 default sets.
  Storage.WriteInteger("Comp", "Sets_Count", 90000);
  Storage.WriteString("Comp", "Sets_Poly_0Coefficient", "A");
  Storage.WriteString("Comp", "Sets_Poly_1Coefficient", "B");
  TCapacityPolynomialsList L;
  L.LoadFromStorage(Storage, "Comp", "Sets_");
  ASSERT_EQ(L.Count(), 2);
  EXPECT_EQ(L.Items(1).Coefficient(), "B");
}

TEST(CapacityPolynomialsList, StorageRoundTrip)
{
  TDataStorage Storage(false, "test");
  TCapacityPolynomialsList L;
  L.Add(SampleSet());
  L.Add(SetWith("Second", 0.5, 2));
  L.SaveToStorage(Storage, "Comp", "Sets_");
  EXPECT_EQ(Storage.ReadInteger("Comp", "Sets_Count", 0), 2);
  EXPECT_TRUE(Storage.ValueExists("Comp", "Sets_Poly_1Coefficient"));

  TCapacityPolynomialsList Loaded;
  // Must disappear on loading, because the stored sets replace the content of the list. Otherwise
  // the count would be 3.
  Loaded.Add(SetWith("Old", 1, 1));
  Loaded.LoadFromStorage(Storage, "Comp", "Sets_");
  ASSERT_EQ(Loaded.Count(), 2);
  ExpectSameData(Loaded.Items(0), L.Items(0));
  ExpectSameData(Loaded.Items(1), L.Items(1));
}

}  // namespace

}  // namespace trellisor
