/*
 * Exercises the ejector block from its operating envelope up to its flows, warnings and storage.
 * The envelope tests work on TMultiEjectorEnvelope alone; the block tests write small
 * constant-flow module files into a temporary folder, name them in the six slots, load them and
 * then evaluate. That order matters: the flows come from the models built by the load, and the
 * motive test needs a polygon finished by PreparePtInEnvelope. Expected flows are sums over the
 * slots, so they can be worked out by hand from the two constants given to each module file.
 * Envelope pressures are in Pa and motive temperatures in K.
 */
#include "linecomponents/components/MultiEjector.h"

#include "foundation/storage/DataStorage.h"
#include "foundation/components/WarnList.h"
#include "linecomponents/numeric/MathErrors.h"
#include "linecomponents/tests/ConstantEjectorModule.h"
#include "linecomponents/tests/StandinProperties.h"
#include "platform/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace trellisor {

namespace {

// Serves as an input only: NaN compares unequal even to itself, so EXPECT_EQ could never match it
// as an expected value.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Keeps the order in which ReadSection lists the items, so tests that compare the result with a
// list check the order of the keys as well as their names.
std::vector<std::string> ItemNames(const TDataStorage& AStorage, const std::string& Section)
{
  TStringList names;
  AStorage.ReadSection(Section, names);
  return {names.begin(), names.end()};
}

// Reads the polygon through the public getter. The index must stay within 0..MaxMotivePoints() -
// 1, because GetMotivePt throws outside that range.
std::vector<TPoint2D> Points(const TMultiEjectorEnvelope& AEnvelope)
{
  std::vector<TPoint2D> points;
  for (int i = 0; i < AEnvelope.MaxMotivePoints(); ++i) {
    TPoint2D pt;
    AEnvelope.GetMotivePt(i, pt.x, pt.y);
    points.push_back(pt);
  }
  return points;
}

// The size assertion leaves only this helper, so the calling test carries on after a mismatch; it
// also keeps the loop from indexing past the end of Expected. Coordinates are compared exactly,
// since they are copied or stored and never recalculated.
void ExpectSamePoints(const std::vector<TPoint2D>& Actual, const std::vector<TPoint2D>& Expected)
{
  ASSERT_EQ(Actual.size(), Expected.size());
  for (std::size_t i = 0; i < Actual.size(); ++i) {
    EXPECT_EQ(Actual[i].x, Expected[i].x) << i;
    EXPECT_EQ(Actual[i].y, Expected[i].y) << i;
  }
}

class MultiEjectorEnvelopeTest : public ::testing::Test
{
protected:
  // Runs before each test body, so the property source is in place when PreparePtInEnvelope asks
  // for bubble points.
  void SetUp() override { UseStandinProperties(); }

  // A catalogue-like envelope: the motive points run along the high-pressure side and the top; the
  // saturation points at 50 and 70 bar close the polygon on the low-pressure side.
  static void Fill(TMultiEjectorEnvelope& AEnvelope)
  {
    AEnvelope.SetP_suction_min(20e5);
    AEnvelope.SetP_suction_max(40e5);
    AEnvelope.SetX_suction_min(0.9);
    AEnvelope.SetDTsh_suction_max(10);
    AEnvelope.SetDP_lift_min(2e5);
    AEnvelope.SetDP_lift_max(15e5);
    AEnvelope.SetPsat_motive_min(50e5);
    AEnvelope.SetPsat_motive_max(70e5);
    // The points are added in the order of the outline: up to 120 bar at the top, down to 280 K,
    // back to 50 bar. Preparation then appends the saturation points at 50 and 70 bar, and the
    // last edge runs at 70 bar up to the first point at 310 K. Another order would make the edges
    // cross and change which points count as inside.
    AEnvelope.AddPtToMotiveEnvelope(70e5, 310);
    AEnvelope.AddPtToMotiveEnvelope(120e5, 318);
    AEnvelope.AddPtToMotiveEnvelope(120e5, 280);
    AEnvelope.AddPtToMotiveEnvelope(50e5, 280);
  }
};

TEST_F(MultiEjectorEnvelopeTest, NewEnvelopeIsEmpty)
{
  const TMultiEjectorEnvelope envelope;
  EXPECT_EQ(envelope.MaxMotivePoints(), 0);
  EXPECT_EQ(envelope.DP_lift_max(), 0);
  EXPECT_EQ(envelope.FarRight_x(), 0);
  EXPECT_EQ(envelope.FarRight_y(), 0);
  // Without points there is no polygon, so the answer is "outside" even though the envelope was
  // not prepared.
  EXPECT_FALSE(envelope.PtInMotiveEnvelope(80e5, 300));
}

struct TSuctionCase
{
  // Becomes the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* Name;
  double Pe;
  double DTsh;
  bool Inside;
};

// Takes SetUp and Fill from the envelope fixture and adds the parameter, so each case runs on a
// fresh envelope.
class SuctionEnvelopeTest : public MultiEjectorEnvelopeTest, public ::testing::WithParamInterface<TSuctionCase>
{
};

// PreparePtInEnvelope is left out on purpose of scope: the suction check depends on the pressure
// and superheat limits and not on the motive polygon.
TEST_P(SuctionEnvelopeTest, LimitsOfPressureAndSuperheat)
{
  TMultiEjectorEnvelope envelope;
  Fill(envelope);
  EXPECT_EQ(envelope.PtInSuctionEnvelope(GetParam().Pe, GetParam().DTsh), GetParam().Inside);
}

// The limits are not symmetric: both pressure limits belong to the envelope, while superheat must
// stay below its limit, so 10 fails and 9.999 passes. NaN counts as inside. A check that rejects
// on Pe < minimum behaves this way, because the comparison is false for NaN; one that accepts on
// Pe >= minimum would turn the last two cases round.
INSTANTIATE_TEST_SUITE_P(Cases, SuctionEnvelopeTest,
                         ::testing::Values(TSuctionCase{"Middle", 30e5, 5, true},
                                           TSuctionCase{"AtLowerPressure", 20e5, 5, true},
                                           TSuctionCase{"AtUpperPressure", 40e5, 5, true},
                                           TSuctionCase{"BelowPressure", 19.999e5, 5, false},
                                           TSuctionCase{"AbovePressure", 40.001e5, 5, false},
                                           TSuctionCase{"SuperheatAtLimit", 30e5, 10, false},
                                           TSuctionCase{"SuperheatJustBelow", 30e5, 9.999, true},
                                           TSuctionCase{"PressureNotANumber", NaN, 5, true},
                                           TSuctionCase{"SuperheatNotANumber", 30e5, NaN, true}),
                         [](const ::testing::TestParamInfo<TSuctionCase>& Info) { return Info.param.Name; });

TEST_F(MultiEjectorEnvelopeTest, PreparationClosesThePolygonWithCarbonDioxideBubblePoints)
{
  TMultiEjectorEnvelope envelope;
  Fill(envelope);
  envelope.PreparePtInEnvelope();
  // Four catalogue points plus two saturation points; the new ones go to the end, at indices 4 and
  // 5.
  ASSERT_EQ(envelope.MaxMotivePoints(), 6);
  double p = 0;
  double t = 0;
  // Saturation temperatures of CO2 at 5 and 7 MPa: 287.43 K and 301.83 K (published tables).
  envelope.GetMotivePt(4, p, t);
  // The pressure is the limit that was set and must match exactly, while the temperature is
  // calculated and gets a tolerance of 0.05 K.
  EXPECT_EQ(p, 50e5);
  EXPECT_NEAR(t, 287.43, 0.05);
  envelope.GetMotivePt(5, p, t);
  EXPECT_EQ(p, 70e5);
  EXPECT_NEAR(t, 301.83, 0.05);
  // The largest pressure of the points plus 1e7 gives 2.2e7 Pa, paired with their largest
  // temperature, 318 K. The point therefore lies well outside the polygon.
  EXPECT_EQ(envelope.FarRight_x(), 120e5 + 1e7);
  EXPECT_EQ(envelope.FarRight_y(), 318);

  // At 100 bar the upper edge lies at 310 + 30/50 * 8 = 314.8 K and the lower one at 280 K, so 300
  // K is inside.
  EXPECT_TRUE(envelope.PtInMotiveEnvelope(100e5, 300));
  // Between the saturation points the edge is a straight line. At 60 bar it lies halfway between
  // 287.43 and 301.83 K, at about 294.6 K, so 285 K is below it and inside. At 55 bar it lies at
  // about 291 K, which puts the 300 K tested further down outside.
  EXPECT_TRUE(envelope.PtInMotiveEnvelope(60e5, 285));
  EXPECT_FALSE(envelope.PtInMotiveEnvelope(130e5, 300));  // beyond the highest pressure
  EXPECT_FALSE(envelope.PtInMotiveEnvelope(100e5, 275));  // below the lowest temperature
  EXPECT_FALSE(envelope.PtInMotiveEnvelope(55e5, 300));   // above the saturation side

  // A second preparation appends the two saturation points again.
  envelope.PreparePtInEnvelope();
  // Preparation is not idempotent: 6 + 2 = 8 points. It belongs once after the last catalogue
  // point, not before each query.
  ASSERT_EQ(envelope.MaxMotivePoints(), 8);
  envelope.GetMotivePt(6, p, t);
  EXPECT_EQ(p, 50e5);
  envelope.GetMotivePt(7, p, t);
  EXPECT_EQ(p, 70e5);
}

// Only the two saturation points exist here. They form a line without area, so no point can be
// inside.
TEST_F(MultiEjectorEnvelopeTest, WithoutCataloguePointsEveryMotivePointIsOutside)
{
  TMultiEjectorEnvelope envelope;
  envelope.SetPsat_motive_min(50e5);
  envelope.SetPsat_motive_max(70e5);
  envelope.PreparePtInEnvelope();
  EXPECT_EQ(envelope.MaxMotivePoints(), 2);
  // At 60 bar the line passes at about 294.6 K, so the first two points lie just above and just
  // below it; the other two are well away from it.
  for (const TPoint2D& pt : {TPoint2D{60e5, 295}, TPoint2D{60e5, 290}, TPoint2D{100e5, 300}, TPoint2D{40e5, 280}})
    EXPECT_FALSE(envelope.PtInMotiveEnvelope(pt.x, pt.y)) << pt.x << " " << pt.y;
}

TEST_F(MultiEjectorEnvelopeTest, MotivePointIndicesAreChecked)
{
  TMultiEjectorEnvelope envelope;
  double p = 0;
  double t = 0;
  // With no points even index 0 is out of range.
  EXPECT_THROW(envelope.GetMotivePt(0, p, t), std::out_of_range);
  envelope.AddPtToMotiveEnvelope(1, 2);
  envelope.GetMotivePt(0, p, t);
  EXPECT_EQ(p, 1);
  EXPECT_EQ(t, 2);
  // After one point only index 0 is valid. An index equal to the count and a negative one must
  // both throw.
  EXPECT_THROW(envelope.GetMotivePt(1, p, t), std::out_of_range);
  EXPECT_THROW(envelope.GetMotivePt(-1, p, t), std::out_of_range);
}

TEST_F(MultiEjectorEnvelopeTest, AssignGivesAnIndependentCopy)
{
  TMultiEjectorEnvelope source;
  Fill(source);
  source.PreparePtInEnvelope();
  TMultiEjectorEnvelope copy;
  // This point has to be replaced by Assign. If it stayed in front, the copy would have seven
  // points instead of six.
  copy.AddPtToMotiveEnvelope(1, 1);
  copy.Assign(source);
  // Taken before the source is changed, so the comparison below shows whether the copy followed
  // the source.
  const std::vector<TPoint2D> before = Points(source);
  source.AddPtToMotiveEnvelope(3, 3);
  source.SetDP_lift_max(1);
  ExpectSamePoints(Points(copy), before);
  EXPECT_EQ(copy.DP_lift_max(), 15e5);
  EXPECT_EQ(copy.X_suction_min(), 0.9);
  // The far point travels with the polygon, so the copy can answer the motive test without another
  // preparation, which would append two more points.
  EXPECT_EQ(copy.FarRight_x(), 120e5 + 1e7);
  EXPECT_EQ(copy.FarRight_y(), 318);
  EXPECT_TRUE(copy.PtInMotiveEnvelope(100e5, 300));
}

TEST_F(MultiEjectorEnvelopeTest, StorageKeys)
{
  TMultiEjectorEnvelope envelope;
  Fill(envelope);
  envelope.PreparePtInEnvelope();
  TDataStorage storage(false, "");
  // Each item name is the prefix "E_" followed by the item's own name, which lets several
  // envelopes or blocks share one section.
  envelope.SaveToStorage(storage, "S", "E_");
  // The eight limits come first, then the point count, then pressure and temperature of each point
  // in turn. The count includes the two saturation points.
  const std::vector<std::string> expected = {
    "E_P_suction_min",   "E_P_suction_max",   "E_X_suction_min", "E_DTsh_suction_max", "E_DP_lift_min", "E_DP_lift_max",
    "E_Psat_motive_min", "E_Psat_motive_max", "E_NEnvPts",       "E_Penv_0",           "E_Tenv_0",      "E_Penv_1",
    "E_Tenv_1",          "E_Penv_2",          "E_Tenv_2",        "E_Penv_3",           "E_Tenv_3",      "E_Penv_4",
    "E_Tenv_4",          "E_Penv_5",          "E_Tenv_5"};
  EXPECT_EQ(ItemNames(storage, "S"), expected);
  // The default of -1 would show a missing item, since no real count is negative.
  EXPECT_EQ(storage.ReadInteger("S", "E_NEnvPts", -1), 6);
}

TEST_F(MultiEjectorEnvelopeTest, LoadingGivesBackExactlyWhatWasSaved)
{
  TMultiEjectorEnvelope source;
  Fill(source);
  source.PreparePtInEnvelope();
  TDataStorage storage(false, "");
  source.SaveToStorage(storage, "S", "E_");

  // Loaded twice into an envelope that already holds points: the polygon never grows.
  TMultiEjectorEnvelope loaded;
  // A leftover point that the load must discard.
  loaded.AddPtToMotiveEnvelope(1, 1);
  for (int round = 0; round < 2; ++round) {
    loaded.LoadFromStorage(storage, "S", "E_");
    ExpectSamePoints(Points(loaded), Points(source));
  }
  EXPECT_EQ(loaded.P_suction_min(), 20e5);
  EXPECT_EQ(loaded.P_suction_max(), 40e5);
  EXPECT_EQ(loaded.X_suction_min(), 0.9);
  EXPECT_EQ(loaded.DTsh_suction_max(), 10);
  EXPECT_EQ(loaded.DP_lift_min(), 2e5);
  EXPECT_EQ(loaded.DP_lift_max(), 15e5);
  EXPECT_EQ(loaded.Psat_motive_min(), 50e5);
  EXPECT_EQ(loaded.Psat_motive_max(), 70e5);
  // The loaded polygon is ready for the motive test.
  EXPECT_EQ(loaded.FarRight_x(), source.FarRight_x());
  EXPECT_EQ(loaded.FarRight_y(), source.FarRight_y());
  EXPECT_TRUE(loaded.PtInMotiveEnvelope(100e5, 300));

  // Saved again, the same items come out.
  TDataStorage again(false, "");
  loaded.SaveToStorage(again, "S", "E_");
  // Only names and order are compared here; the values were checked on the loaded envelope above.
  EXPECT_EQ(ItemNames(again, "S"), ItemNames(storage, "S"));
}

TEST_F(MultiEjectorEnvelopeTest, MissingItemsKeepLimitsAndSkipPoints)
{
  TDataStorage storage(false, "");
  storage.WriteDouble("S", "E_DP_lift_max", 9e5);
  // The count promises three points, but only numbers 0 and 2 are complete. Point 1 is dropped and
  // the later one moves up, leaving two points without a gap.
  storage.WriteInteger("S", "E_NEnvPts", 3);
  storage.WriteDouble("S", "E_Penv_0", 80e5);
  storage.WriteDouble("S", "E_Tenv_0", 300);
  storage.WriteDouble("S", "E_Penv_1", 90e5);  // its temperature is missing
  storage.WriteDouble("S", "E_Penv_2", 100e5);
  storage.WriteDouble("S", "E_Tenv_2", 305);
  TMultiEjectorEnvelope envelope;
  // Has no stored item, so the load must leave it at 3e5.
  envelope.SetDP_lift_min(3e5);
  envelope.LoadFromStorage(storage, "S", "E_");
  EXPECT_EQ(envelope.DP_lift_min(), 3e5);
  EXPECT_EQ(envelope.DP_lift_max(), 9e5);
  ExpectSamePoints(Points(envelope), {{80e5, 300}, {100e5, 305}});

  TMultiEjectorEnvelope empty;
  // Limits and points differ when items are missing: a limit keeps its value, but without a stored
  // count the old points are removed.
  empty.AddPtToMotiveEnvelope(1, 1);
  empty.LoadFromStorage(TDataStorage(false, ""), "S", "E_");
  EXPECT_EQ(empty.MaxMotivePoints(), 0);
}

TEST(EjectorModuleFileName, FolderAndNameFormThePath)
{
  // The folder lacks its trailing separator, so one is put in; the folder below ends with one and
  // gets no second.
  EXPECT_EQ(EjectorModuleFileName("/data/ejectors", "A"), "/data/ejectors/A.dat");
  const std::string folder = "/data/ejectors/";
  EXPECT_EQ(EjectorModuleFileName(folder, "WYQ 1 HP 10"), "/data/ejectors/WYQ 1 HP 10.dat");
  // An empty name is allowed and leads to a file called ".dat", which the slot test further down
  // makes use of.
  EXPECT_EQ(EjectorModuleFileName(folder, ""), "/data/ejectors/.dat");
  // Separators of both kinds, parent steps and an embedded NUL are refused, so a name cannot lead
  // out of the folder. "A..B" is refused too, although it is no parent step. The last name needs
  // its length of 3, because a string built from the plain literal would end at the NUL.
  for (const std::string& name :
       std::vector<std::string>{"../A", "sub/A", "sub\\A", "..", "A..B", std::string("A\0B", 3)})
    EXPECT_THROW(EjectorModuleFileName(folder, name), EEjectorModuleFile) << name;
  // An empty folder is an error and not a path relative to the working directory.
  EXPECT_THROW(EjectorModuleFileName("", "A"), EEjectorModuleFile);
}

// ---- the block ---------------------------------------------------------------------------------

class MultiEjectorTest : public ::testing::Test
{
protected:
  // The block fixture does not derive from the envelope fixture, so it installs the property
  // source itself.
  void SetUp() override { UseStandinProperties(); }
  // The folder the fixture's module files are written to, handed to each block.
  std::string Folder() const { return FFolder.Path().string(); }

  // Writes a module whose motive and suction flows are the same at each operating point, so the
  // expected sums need no interpolation. Call it before LoadEjectorData, which reports a missing
  // file as an error.
  void Module(const std::string& Name, double Motive, double Suction)
  {
    WriteConstantEjectorModule(FFolder.File(Name + ".dat"), Motive, Suction);
  }
  // Fills all six slots each time, so names from an earlier call do not linger: {"A"} gives "A"
  // followed by five times "Dummy", the name of an unused slot.
  static void SetModules(TMultiEjector& AEjector, const std::vector<std::string>& Names)
  {
    // Slots count from 1 and the vector from 0, hence the index i - 1.
    for (int i = 1; i <= 6; ++i)
      AEjector.SetModule(i, i <= static_cast<int>(Names.size()) ? Names[static_cast<std::size_t>(i - 1)] : "Dummy");
  }
  // Suction 20..40 bar below 10 K superheat, lift 2..15 bar, motive polygon as in the envelope tests.
  static void Envelope(TMultiEjector& AEjector)
  {
    // Works on the block's own envelope through the reference. Points are appended, so this is
    // called once per block; a second call would leave 12 points instead of 6.
    TMultiEjectorEnvelope& e = AEjector.Envelope();
    e.SetP_suction_min(20e5);
    e.SetP_suction_max(40e5);
    e.SetDTsh_suction_max(10);
    e.SetDP_lift_min(2e5);
    e.SetDP_lift_max(15e5);
    e.SetPsat_motive_min(50e5);
    e.SetPsat_motive_max(70e5);
    e.AddPtToMotiveEnvelope(70e5, 310);
    e.AddPtToMotiveEnvelope(120e5, 318);
    e.AddPtToMotiveEnvelope(120e5, 280);
    e.AddPtToMotiveEnvelope(50e5, 280);
    e.PreparePtInEnvelope();
  }
  // An operating point inside every limit: motive 100 bar and 300 K, suction 30 bar with 5 K
  // superheat, outlet 35 bar.
  static void Evaluate(TMultiEjector& AEjector, double P_suction = 30e5, double DTsh = 5, double P_outlet = 35e5,
                       double P_motive = 100e5, double T_motive = 300)
  {
    // Lift is outlet minus suction pressure, 35 - 30 = 5 bar by default. A test that changes only
    // the suction pressure therefore moves the lift as well.
    AEjector.CalcMdot(P_motive, T_motive, 300e3, P_suction, DTsh, 430e3, P_outlet);
  }
  // Keeps the order of the list, so comparing the result also fixes the order in which warnings
  // are raised.
  static std::vector<int> Codes(const TWarnList& AList)
  {
    std::vector<int> codes;
    for (const TWarnErrorValue& entry : AList)
      codes.push_back(entry.Code);
    return codes;
  }

  // A member of the fixture, which GoogleTest builds anew for each test, so module files of one
  // test are not seen by another.
  TTempFolder FFolder;
};

TEST_F(MultiEjectorTest, NewBlock)
{
  const TMultiEjector ejector;
  EXPECT_EQ(ejector.ClassName(), "TMultiEjector");
  EXPECT_EQ(ejector.Number(), 1);
  EXPECT_EQ(ejector.BinModels().Count(), 0);
  EXPECT_EQ(ejector.Envelope().MaxMotivePoints(), 0);
  // No motive flow has been calculated yet; the percentage is 0 instead of the result of a
  // division by zero.
  EXPECT_EQ(ejector.CapacityPct(), 0);
}

TEST_F(MultiEjectorTest, SlotsWithOneNameShareAModel)
{
  Module("A", 0.1, 0.02);
  Module("B", 0.2, 0.05);
  Module("", 0.3, 0.01);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // "A", "a" and "A" share one model because names are compared without regard to case. "Dummy"
  // adds none, and "B" and the empty name add one each, which makes three models for five used
  // slots.
  SetModules(ejector, {"A", "a", "Dummy", "B", "A", ""});
  ejector.LoadEjectorData();
  const TEjectorBinModelList& models = ejector.BinModels();
  ASSERT_EQ(models.Count(), 3);
  EXPECT_EQ(models.Items(0)->Count(), 3);
  // The shared model takes the spelling of the first slot. The file "a.dat" is never needed, which
  // matters on a file system that tells upper from lower case.
  EXPECT_EQ(models.Items(0)->FileName(), FFolder.File("A.dat"));
  EXPECT_EQ(models.Items(1)->Count(), 1);
  EXPECT_EQ(models.Items(1)->FileName(), FFolder.File("B.dat"));
  EXPECT_EQ(models.Items(2)->Count(), 1);
  EXPECT_EQ(models.Items(2)->FileName(), FFolder.File(".dat"));
  // The slot itself keeps its own spelling, even though its model is listed as "A".
  EXPECT_EQ(ejector.GetModule(2), "a");

  Evaluate(ejector);
  // Each model's flow counts once per slot: motive 0.3 + 0.2 + 0.3 = 0.8, suction 0.06 + 0.05 +
  // 0.01 = 0.12, ratio 0.15.
  EXPECT_NEAR(ejector.m_motive(), 3 * 0.1 + 0.2 + 0.3, 1e-12);
  EXPECT_NEAR(ejector.m_suction(), 3 * 0.02 + 0.05 + 0.01, 1e-12);
  EXPECT_NEAR(ejector.EntrainmentRatio(), 0.12 / 0.8, 1e-12);
  EXPECT_EQ(ejector.DT_sh_suction(), 5);

  // Reloading after a change of names rebuilds the list.
  SetModules(ejector, {"dummy", "DUMMY"});
  ejector.LoadEjectorData();
  EXPECT_EQ(ejector.BinModels().Count(), 0);
  // Having no models after a successful load is not an error: the flows are 0, and so is the ratio
  // instead of 0/0.
  Evaluate(ejector);
  EXPECT_EQ(ejector.m_motive(), 0);
  EXPECT_EQ(ejector.EntrainmentRatio(), 0);
}

TEST_F(MultiEjectorTest, ModuleSlotsAndNamesAreChecked)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // No file was written for "A". Setting a name checks only its form; the file is first needed at
  // the load.
  ejector.SetModule(1, "A");
  // Slots run from 1 to 6, so 0 and 7 are the nearest values outside.
  EXPECT_THROW(ejector.SetModule(0, "A"), std::out_of_range);
  EXPECT_THROW(ejector.SetModule(7, "A"), std::out_of_range);
  EXPECT_THROW(ejector.GetModule(0), std::out_of_range);
  EXPECT_THROW(ejector.GetModule(7), std::out_of_range);
  for (const char* name : {"../A", "sub/A", "..\\A"}) {
    EXPECT_THROW(ejector.SetModule(1, name), EEjectorModuleFile) << name;
    // The name is checked before it is stored, so a refused one leaves the slot as it was.
    EXPECT_EQ(ejector.GetModule(1), "A");
  }
}

TEST_F(MultiEjectorTest, MissingModuleFileIsReportedWhenTheModelsAreSet)
{
  Module("A", 0.1, 0.02);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  SetModules(ejector, {"A", "Missing"});
  // Caught by hand because the text of the error matters: it must give the full path of the file
  // that could not be found.
  try {
    ejector.LoadEjectorData();
    FAIL() << "no error";
  } catch (const EEjectorModuleFile& error) {
    EXPECT_NE(std::string(error.what()).find("Missing"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(FFolder.File("Missing.dat")), std::string::npos) << error.what();
  }
  // The readable module "A" is not kept either. A half-built list would give flows that are too
  // small without any sign of it.
  EXPECT_EQ(ejector.BinModels().Count(), 0);
  // The evaluation names the same reason, not the empty model.
  EXPECT_THROW(Evaluate(ejector), EEjectorModuleFile);

  // A later successful load clears the remembered failure, and the block evaluates normally again.
  SetModules(ejector, {"A"});
  ejector.LoadEjectorData();
  Evaluate(ejector);
  EXPECT_NEAR(ejector.m_motive(), 0.1, 1e-12);

  // Taking the folder away makes the load fail again, and evaluation must not go on with the
  // models from before.
  ejector.SetEjectorDataFolder("");
  EXPECT_THROW(ejector.LoadEjectorData(), EEjectorModuleFile);
  EXPECT_THROW(Evaluate(ejector), EEjectorModuleFile);
}

// Motive and Suction are the flows of one module; the last three fields are what a block with two
// such modules must report.
struct TFlowCase
{
  const char* Name;
  double Motive;
  double Suction;
  double m_motive;
  double m_suction;
  double EntrainmentRatio;
};

class MultiEjectorFlowTest : public MultiEjectorTest, public ::testing::WithParamInterface<TFlowCase>
{
};

TEST_P(MultiEjectorFlowTest, FlowsAndRatio)
{
  const TFlowCase& c = GetParam();
  Module("A", c.Motive, c.Suction);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // Two slots with the same module, so each flow is doubled before any limit applies.
  SetModules(ejector, {"A", "A"});
  ejector.LoadEjectorData();
  // The envelope is left empty here. Its limits lead to warnings and do not hold back the flows.
  Evaluate(ejector);
  EXPECT_NEAR(ejector.m_motive(), c.m_motive, 1e-12);
  EXPECT_NEAR(ejector.m_suction(), c.m_suction, 1e-12);
  EXPECT_NEAR(ejector.EntrainmentRatio(), c.EntrainmentRatio, 1e-12);
}

// A negative sum is reported as 0: 2 * -0.03 gives 0, not -0.06. The ratio is suction over motive,
// 0.06 / 0.2 = 0.3 in the normal case. It is 0 without motive flow and is held at 1 when suction
// exceeds motive, where 0.3 / 0.2 would give 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, MultiEjectorFlowTest,
                         ::testing::Values(TFlowCase{"Normal", 0.1, 0.03, 0.2, 0.06, 0.3},
                                           TFlowCase{"NegativeSuction", 0.1, -0.03, 0.2, 0, 0},
                                           TFlowCase{"NegativeMotive", -0.1, 0.03, 0, 0.06, 0},
                                           TFlowCase{"NoMotiveFlow", 0, 0.03, 0, 0.06, 0},
                                           TFlowCase{"SuctionAboveMotive", 0.1, 0.15, 0.2, 0.3, 1}),
                         [](const ::testing::TestParamInfo<TFlowCase>& Info) { return Info.param.Name; });

TEST_F(MultiEjectorTest, PartialFlowsOfOpenModules)
{
  Module("A", 0.1, 0.02);
  Module("B", 0.2, -0.05);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // Builds two models in slot order: "A" with four modules, then "B" with one.
  SetModules(ejector, {"A", "A", "A", "A", "B"});
  ejector.LoadEjectorData();
  ASSERT_EQ(ejector.BinModels().Items(0)->Count(), 4);
  Envelope(ejector);
  // The first argument gives the number of open modules per model, in the order of the model list.
  // Each model's flow is scaled by open over present: motive 2/4 * 0.4 = 0.2 and suction 2/4 *
  // 0.08 = 0.04.
  ejector.CalcPartialMdot({2, 0, 0, 0}, 100e5, 300, 300e3, 30e5, 5, 430e3, 35e5);
  // Two of four modules: half the flows of that model, nothing of the closed one.
  EXPECT_NEAR(ejector.m_motive(), 0.2, 1e-12);
  EXPECT_NEAR(ejector.m_suction(), 0.04, 1e-12);
  EXPECT_NEAR(ejector.EntrainmentRatio(), 0.2, 1e-12);
  EXPECT_EQ(ejector.WarnValue().Count(), 0);
  // A negative sum stays, and so makes the ratio 0.
  ejector.CalcPartialMdot({0, 1, 0, 0}, 100e5, 300, 300e3, 30e5, 5, 430e3, 35e5);
  EXPECT_NEAR(ejector.m_motive(), 0.2, 1e-12);
  EXPECT_NEAR(ejector.m_suction(), -0.05, 1e-12);
  EXPECT_EQ(ejector.EntrainmentRatio(), 0);
  ejector.CalcMdot(100e5, 300, 300e3, 30e5, 5, 430e3, 35e5);
  // The full calculation ignores the open counts given before. The models are added first, so the
  // negative flow of "B" reduces the total to 0.03 and is not cut to 0 on its own.
  EXPECT_NEAR(ejector.m_suction(), 4 * 0.02 - 0.05, 1e-12);

  // Forces a count of 0, the divisor in open over present, which the models built above do not
  // have. The cast is needed because the list hands out its models as const. The division must
  // raise an error instead of spreading infinite or undefined flows.
  const_cast<TEjectorBinModel*>(ejector.BinModels().Items(1))->SetCount(0);
  EXPECT_THROW(ejector.CalcPartialMdot({0, 1, 0, 0}, 100e5, 300, 300e3, 30e5, 5, 430e3, 35e5), EZeroDivide);
}

// The operating values stand in the order of Evaluate's parameters; Codes lists the expected
// warnings in the order they are raised.
struct TWarningCase
{
  const char* Name;
  double P_suction;
  double DTsh;
  double P_outlet;
  double P_motive;
  double T_motive;
  std::vector<int> Codes;
};

class MultiEjectorWarningTest : public MultiEjectorTest, public ::testing::WithParamInterface<TWarningCase>
{
};

TEST_P(MultiEjectorWarningTest, EnvelopeWarnings)
{
  const TWarningCase& c = GetParam();
  Module("A", 0.1, 0.03);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  SetModules(ejector, {"A"});
  ejector.LoadEjectorData();
  Envelope(ejector);
  // Each call starts from empty lists.
  ejector.AddWarning(1, 0, 0);
  ejector.AddError(2, 0, 0);
  Evaluate(ejector, c.P_suction, c.DTsh, c.P_outlet, c.P_motive, c.T_motive);
  EXPECT_EQ(Codes(ejector.WarnValue()), c.Codes);
  EXPECT_EQ(ejector.ErrValue().Count(), 0);
  for (const TWarnErrorValue& entry : ejector.WarnValue()) {
    // An envelope warning carries only its code; value and limit stay at NoValue.
    EXPECT_EQ(entry.Value, NoValue);
    EXPECT_EQ(entry.Limit, NoValue);
  }
}

// Code 92 belongs to the suction state, 93 to the motive point and 94 to the lift. Both lift
// limits are allowed: 32 - 30 = 2 bar and 45 - 30 = 15 bar pass, 31 - 30 = 1 bar does not. A lift
// that is NaN warns, unlike a NaN suction state, which counts as inside. In the last case the lift
// is 49 - 50 = -1 bar, and the three codes come in ascending order.
INSTANTIATE_TEST_SUITE_P(Cases, MultiEjectorWarningTest,
                         ::testing::Values(TWarningCase{"Inside", 30e5, 5, 35e5, 100e5, 300, {}},
                                           TWarningCase{"SuperheatAtLimit", 30e5, 10, 35e5, 100e5, 300, {92}},
                                           TWarningCase{"SuctionPressureAtLimit", 20e5, 5, 25e5, 100e5, 300, {}},
                                           TWarningCase{"MotiveOutside", 30e5, 5, 35e5, 130e5, 300, {93}},
                                           TWarningCase{"LiftAtMinimum", 30e5, 5, 32e5, 100e5, 300, {}},
                                           TWarningCase{"LiftAtMaximum", 30e5, 5, 45e5, 100e5, 300, {}},
                                           TWarningCase{"LiftBelow", 30e5, 5, 31e5, 100e5, 300, {94}},
                                           TWarningCase{"LiftNotANumber", 30e5, 5, NaN, 100e5, 300, {94}},
                                           TWarningCase{"Everything", 50e5, 12, 49e5, 130e5, 300, {92, 93, 94}}),
                         [](const ::testing::TestParamInfo<TWarningCase>& Info) { return Info.param.Name; });

TEST_F(MultiEjectorTest, WithoutCataloguePointsEveryMotivePointWarns)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // All slots become "Dummy", so the load succeeds without a single module file.
  SetModules(ejector, {});
  ejector.LoadEjectorData();
  ejector.Envelope().SetPsat_motive_min(50e5);
  ejector.Envelope().SetPsat_motive_max(70e5);
  ejector.Envelope().PreparePtInEnvelope();
  Evaluate(ejector);
  // Looks only for this code, because the suction and lift limits were left unset and may raise
  // warnings of their own.
  EXPECT_TRUE(ejector.WarnValue().HasWarning(93));
}

TEST_F(MultiEjectorTest, CapacityPercentage)
{
  Module("A", 0.1, 0.03);
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // A target alone gives no percentage; it needs a calculated motive flow to be compared with.
  ejector.SetTarget_m_motive(0.15);
  EXPECT_EQ(ejector.CapacityPct(), 0);
  SetModules(ejector, {"A"});
  ejector.LoadEjectorData();
  Evaluate(ejector);
  ejector.SetNumber(2);
  // Target over the flow of all blocks: 0.15 / (2 * 0.1) * 100 = 75.
  EXPECT_NEAR(ejector.CapacityPct(), 0.15 / (2 * 0.1) * 100, 1e-9);
  // Zero blocks would put a zero in the divisor, so the result is 0.
  ejector.SetNumber(0);
  EXPECT_EQ(ejector.CapacityPct(), 0);
}

TEST_F(MultiEjectorTest, LiquidEjectorMaximumFlowByProduct)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // The flow is the last number of the product name divided by 3600, so 200 gives about 0.0556.
  // Unlike module names, product names must match in case, and the "HP" product has no such flow
  // and gives 0. The comparison is exact, so the code has to use the same division.
  for (const auto& [id, flow] : std::vector<std::pair<std::string, double>>{{"WYQ 1 LE 200", 200.0 / 3600},
                                                                            {"WYQ 1 LE 400", 400.0 / 3600},
                                                                            {"WYQ 2 LE 600", 600.0 / 3600},
                                                                            {"wyq 1 le 200", 0},
                                                                            {"WYQ 1 HP 200", 0}}) {
    ejector.SetProductID(id);
    EXPECT_EQ(ejector.m_dot_LE_max(), flow) << id;
  }
}

TEST_F(MultiEjectorTest, LineComponentOperations)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // Both pressure calculations have to be callable without an error, while the form of CalcMdot
  // with a single argument must refuse.
  ejector.CalcPout();
  ejector.CalcPin();
  EXPECT_THROW(ejector.CalcMdot(1.0), std::runtime_error);
}

TEST_F(MultiEjectorTest, AssignCopiesTheBlockNotTheCycleValues)
{
  Module("A", 0.1, 0.03);
  TMultiEjector source;
  source.SetEjectorDataFolder(Folder());
  source.SetProductID("WYQ 1 HP 10");
  source.SetNS_mm_1(22);
  source.SetMaxOpeningDP(60);
  source.SetMaxWorkingPressureGauge(120);
  source.SetMaxOperatingTemp(393.15);
  source.SetMinOperatingTemp(233.15);
  source.SetNumber(3);
  SetModules(source, {"A", "A"});
  source.LoadEjectorData();
  Envelope(source);
  Evaluate(source);
  // These three are set to values other than 0, so the zeros expected in the copy show that they
  // were left out.
  source.SetP_receiver(35e5);
  source.SetTarget_m_motive(0.5);
  source.Setm_suction_required(0.1);

  // The copy comes back as the base type; the cast shows that it is still an ejector block and not
  // just a line component.
  const std::unique_ptr<TFrigontaComponent> copyBase = source.CreateCopy();
  auto* copy = dynamic_cast<TMultiEjector*>(copyBase.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->ProductID(), "WYQ 1 HP 10");
  EXPECT_EQ(copy->NS_mm_1(), 22);
  EXPECT_EQ(copy->MaxOpeningDP(), 60);
  EXPECT_EQ(copy->MaxWorkingPressureGauge(), 120);
  EXPECT_EQ(copy->MaxOperatingTemp(), 393.15);
  EXPECT_EQ(copy->MinOperatingTemp(), 233.15);
  EXPECT_EQ(copy->Number(), 3);
  // The last results are carried over as they stand, hence the exact comparison without a new
  // evaluation.
  EXPECT_EQ(copy->m_motive(), source.m_motive());
  EXPECT_EQ(copy->m_suction(), source.m_suction());
  EXPECT_EQ(copy->EntrainmentRatio(), source.EntrainmentRatio());
  EXPECT_EQ(copy->GetModule(2), "A");
  EXPECT_EQ(copy->EjectorDataFolder(), Folder());
  EXPECT_EQ(copy->Envelope().MaxMotivePoints(), source.Envelope().MaxMotivePoints());
  EXPECT_EQ(copy->P_receiver(), 0);
  EXPECT_EQ(copy->Target_m_motive(), 0);
  EXPECT_EQ(copy->m_suction_required(), 0);

  // The models are copies: changing the source's leaves the copy's flows.
  ASSERT_EQ(copy->BinModels().Count(), 1);
  // With a shared model this change would also reach the copy, whose flow must stay at 2 * 0.1 =
  // 0.2.
  source.BinModels().Items(0)->Fre_U_MIN->SetElement(1, 5);
  Evaluate(*copy);
  EXPECT_NEAR(copy->m_motive(), 0.2, 1e-12);
}

TEST_F(MultiEjectorTest, StorageKeysAndDefaults)
{
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  // Saving needs only the module names; no file "A.dat" exists and nothing is loaded.
  SetModules(ejector, {"A"});
  TDataStorage storage(false, "");
  ejector.SaveToStorage(storage, "S", "K");
  const std::vector<std::string> names = ItemNames(storage, "S");
  // Of the envelope only the first key is listed, to show where its items begin; their full order
  // is covered by the StorageKeys test.
  const std::vector<std::string> own = {"KMaxOpeningDP",     "KMaxOperatingGaugePres",
                                        "KMaxOperatingTemp", "KMinOperatingTemp",
                                        "KNumber",           "KModule_1",
                                        "KModule_2",         "KModule_3",
                                        "KModule_4",         "KModule_5",
                                        "KModule_6",         "K_Envelope_P_suction_min"};
  // The line component's keys come first, the envelope's last.
  const auto first = std::find(names.begin(), names.end(), "KModuleSize");
  // Must stop the test here, since the next line reads on from this position.
  ASSERT_NE(first, names.end());
  EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + static_cast<long>(own.size())), own);
  // The envelope is empty, so the point count is its last item; with points, their pressures and
  // temperatures would follow.
  EXPECT_EQ(names.back(), "K_Envelope_NEnvPts");

  TMultiEjector loaded;
  loaded.SetEjectorDataFolder(Folder());
  // Values other than the defaults, so the load has to overwrite them. The block's own items fall
  // back to defaults when missing, whereas the envelope keeps its limits.
  loaded.SetMaxOpeningDP(5);
  loaded.SetModule(1, "B");
  loaded.LoadFromStorage(TDataStorage(false, ""), "S", "K");
  EXPECT_EQ(loaded.MaxOpeningDP(), 0);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 1000);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 1000);
  EXPECT_EQ(loaded.MinOperatingTemp(), -273.15);
  EXPECT_EQ(loaded.Number(), 1);
  // Slot 1 loses its "B" as well, so the load looks for no module file and ends with an empty
  // model list.
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ(loaded.GetModule(i), "Dummy");
  EXPECT_EQ(loaded.BinModels().Count(), 0);
}

TEST_F(MultiEjectorTest, StorageRoundTrip)
{
  Module("A", 0.1, 0.03);
  Module("B", 0.2, 0.02);
  TMultiEjector source;
  source.SetEjectorDataFolder(Folder());
  source.SetMaxOpeningDP(60);
  source.SetMaxWorkingPressureGauge(120);
  source.SetMaxOperatingTemp(393.15);
  source.SetMinOperatingTemp(233.15);
  source.SetNumber(2);
  SetModules(source, {"A", "B", "A"});
  Envelope(source);
  TDataStorage storage(false, "");
  source.SaveToStorage(storage, "S", "K");

  TMultiEjector loaded;
  loaded.SetEjectorDataFolder(Folder());
  // A leftover point that must not survive the load.
  loaded.Envelope().AddPtToMotiveEnvelope(1, 1);
  loaded.LoadFromStorage(storage, "S", "K");
  EXPECT_EQ(loaded.MaxOpeningDP(), 60);
  EXPECT_EQ(loaded.MaxWorkingPressureGauge(), 120);
  EXPECT_EQ(loaded.MaxOperatingTemp(), 393.15);
  EXPECT_EQ(loaded.MinOperatingTemp(), 233.15);
  EXPECT_EQ(loaded.Number(), 2);
  EXPECT_EQ(loaded.GetModule(3), "A");
  EXPECT_EQ(loaded.GetModule(4), "Dummy");
  ExpectSamePoints(Points(loaded.Envelope()), Points(source.Envelope()));
  // Loading from storage also builds the models, so no LoadEjectorData call is needed. "A" appears
  // in two slots and "B" in one.
  ASSERT_EQ(loaded.BinModels().Count(), 2);
  EXPECT_EQ(loaded.BinModels().Items(0)->Count(), 2);
  Evaluate(loaded);
  // Two modules of 0.1 and one of 0.2. The absence of warnings on the next line shows that the
  // loaded envelope is ready for use.
  EXPECT_NEAR(loaded.m_motive(), 0.4, 1e-12);
  EXPECT_EQ(loaded.WarnValue().Count(), 0);

  // Saved and loaded again, the block stays the same: the polygon does not grow.
  TDataStorage again(false, "");
  loaded.SaveToStorage(again, "S", "K");
  TMultiEjector reloaded;
  reloaded.SetEjectorDataFolder(Folder());
  reloaded.LoadFromStorage(again, "S", "K");
  ExpectSamePoints(Points(reloaded.Envelope()), Points(source.Envelope()));

  // Without its module files the block still loads; its evaluation names the missing folder.
  TMultiEjector elsewhere;
  // No folder is set, so the models cannot be built. Names and envelope are still loaded, and the
  // error is held back until the evaluation, so a saved block can be opened without its module
  // files.
  elsewhere.LoadFromStorage(storage, "S", "K");
  EXPECT_EQ(elsewhere.GetModule(2), "B");
  EXPECT_EQ(elsewhere.Envelope().MaxMotivePoints(), 6);
  EXPECT_THROW(Evaluate(elsewhere), EEjectorModuleFile);
}

TEST_F(MultiEjectorTest, StoredModuleNamesAreCheckedToo)
{
  TDataStorage storage(false, "");
  storage.WriteDouble("S", "KMaxOpeningDP", 30);
  // The path is refused here just as SetModule would refuse it; otherwise stored data could lead
  // the block out of its folder.
  storage.WriteString("S", "KModule_2", "../../etc/A");
  TMultiEjector ejector;
  ejector.SetEjectorDataFolder(Folder());
  ejector.SetModule(1, "B");
  EXPECT_THROW(ejector.LoadFromStorage(storage, "S", "K"), EEjectorModuleFile);
  // Nothing is taken over from a refused record. The stored 30 does not arrive, and slot 1 keeps
  // "B" although its item is missing and would otherwise become "Dummy". The names must therefore
  // be checked before any member is set.
  EXPECT_EQ(ejector.MaxOpeningDP(), 0);
  EXPECT_EQ(ejector.GetModule(1), "B");
}

}  // namespace

}  // namespace trellisor
