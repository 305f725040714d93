/*
 * Checks whether an operating point lies within a compressor's application limits, and how those
 * limits are built, stored and looked up. An envelope works in one of two styles: hard and soft
 * rectangles refined by the F, H and K curves, or a set of polygons with a tolerance band around
 * them. Both report through a warning list and an error list, and any error makes the point
 * invalid. TCoeffLimit joins an envelope to a polynomial set and feeds it the totals of a cycle.
 * Inputs and curves are in °C, while temperatures in the reported entries are in kelvin.
 */
#include "compressors/performance/CompressorEnvelope.h"

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/tests/CompressorTestCycle.h"
#include "foundation/storage/DataStorage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trellisor {

namespace {

constexpr double K0 = 273.15;
// Expected as value and limit of the entries that carry no figures, such as 11, 17 and 40.
constexpr double NoVal = -1e301;

// ---- curves ---------------------------------------------------------------------------------------

TEnvelopeCurve CurveOf(std::initializer_list<TEnvelopeCoordinate> Points)
{
  // This form of Add keeps a (0, 0) point, which the three-argument form rejects when its last
  // argument is false; the StorageKeys test depends on that.
  TEnvelopeCurve C;
  for (const auto& P : Points)
    C.Add(P);
  return C;
}

// Add answers the index of the new point, or -1 when it is refused. With false, a point with equal
// Te and Tc counts as an empty cell, so 12.5 / 12.5 is dropped as well as 0 / 0. With true that
// rule is off, but a coordinate of -273 or lower is still refused, while -272.9 passes.
TEST(EnvelopeCurve, AddRejectsEmptyCatalogueCells)
{
  TEnvelopeCurve C;
  EXPECT_EQ(C.Add(0, 0, false), -1);  // an empty row of an old-style curve
  EXPECT_EQ(C.Add(12.5, 12.5, false), -1);
  EXPECT_EQ(C.Add(-10, 40, false), 0);
  EXPECT_EQ(C.Add(0, 0, true), 1);  // a real polygon point
  EXPECT_EQ(C.Add(-273, 40, true), -1);
  EXPECT_EQ(C.Add(-10, -300, true), -1);
  EXPECT_EQ(C.Add(-272.9, -272.9, true), 2);
  EXPECT_EQ(C.Count(), 3);
}

TEST(EnvelopeCurve, CoordinateAccess)
{
  TEnvelopeCurve C = CurveOf({{-10, 40}});
  EXPECT_EQ(C.GetCoordinate(0)[ecTc], 40);
  try {
    C.GetCoordinate(1);
    FAIL();
  } catch (const std::out_of_range& E) {
    EXPECT_STREQ(E.what(), "TEnvelopeCurve: Index 1 out of bounds");
  }
  EXPECT_THROW(C.GetCoordinate(-1), std::out_of_range);
  // Writing past the end lengthens the curve: index 3 on a single point makes four points, with
  // zeros at 1 and 2. A negative index throws, as it does on reading.
  C.SetCoordinate(3, {5, 50});
  ASSERT_EQ(C.Count(), 4);
  EXPECT_EQ(C.GetCoordinate(3)[ecTe], 5);
  EXPECT_EQ(C.GetCoordinate(2)[ecTe], 0);
  C.SetCoordinate(0, {-20, 30});
  EXPECT_EQ(C.GetCoordinate(0)[ecTe], -20);
  EXPECT_THROW(C.SetCoordinate(-1, {0, 0}), std::out_of_range);
}

// Te decides first, within a small tolerance, and Tc only among equal Te. Without the tolerance,
// rounding noise of 1e-14 would put the point at 50 ahead of the one at 40.
TEST(EnvelopeCurve, SortByTeThenTc)
{
  TEnvelopeCurve C = CurveOf({{10, 30}, {-10, 50}, {10, 20}, {-10 + 1e-14, 40}});
  C.Sort();
  // -10 and -10 + 1e-14 count as equal Te, so Tc decides between them.
  EXPECT_EQ(C.GetCoordinate(0)[ecTc], 40);
  EXPECT_EQ(C.GetCoordinate(1)[ecTc], 50);
  EXPECT_EQ(C.GetCoordinate(2)[ecTc], 20);
  EXPECT_EQ(C.GetCoordinate(3)[ecTc], 30);
  EXPECT_EQ(TEnvCoordCompare::Compare({1, 2}, {1, 2}), 0);
  EXPECT_EQ(TEnvCoordCompare::Compare({1, 3}, {1, 2}), 1);
}

// Each extreme is taken over all points, not from the first and last, so the curve need not be
// sorted. An empty curve answers 0, which is why a list of curves has to skip it.
TEST(EnvelopeCurve, Extremes)
{
  TEnvelopeCurve C = CurveOf({{-10, 50}, {5, 30}, {-20, 40}});
  EXPECT_EQ(C.TeMin(), -20);
  EXPECT_EQ(C.TeMax(), 5);
  EXPECT_EQ(C.TcMin(), 30);
  EXPECT_EQ(C.TcMax(), 50);
  EXPECT_EQ(TEnvelopeCurve().TeMin(), 0);
}

struct TTcCurveCase
{
  const char* Name;
  std::vector<TEnvelopeCoordinate> Points;
  double Te;
  double Expected;
};

class TcEnvelopeCurveTest : public testing::TestWithParam<TTcCurveCase>
{
};

// Fewer than two points make no line, and the answer is -300, a Tc that lies below absolute zero
// and so cannot be mistaken for a limit.
TEST_P(TcEnvelopeCurveTest, Value)
{
  TEnvelopeCurve C;
  for (const auto& P : GetParam().Points)
    C.Add(P);
  EXPECT_NEAR(C.TcEnvelopeCurve(GetParam().Te), GetParam().Expected, 1e-12);
}

// Inside the range the segment holding Te is interpolated; outside it the end segment is extended.
// The first slope is 10 / 20 = 0.5, so -40 gives 40 - 5 = 35; the last is 5 / 20 = 0.25, so 20
// gives 55 + 2.5 = 57.5. A vertical end has no slope to extend, so a fixed Tc holds beyond it: 60
// for two points, and 50, the first of the run, for three.
INSTANTIATE_TEST_SUITE_P(
  EnvelopeCurve, TcEnvelopeCurveTest,
  testing::Values(TTcCurveCase{"NoPoints", {}, 0, -300}, TTcCurveCase{"OnePoint", {{0, 50}}, 0, -300},
                  TTcCurveCase{"BeforeFirst", {{-30, 40}, {-10, 50}, {10, 55}}, -40, 35},
                  TTcCurveCase{"AtFirst", {{-30, 40}, {-10, 50}, {10, 55}}, -30, 40},
                  TTcCurveCase{"SecondSegment", {{-30, 40}, {-10, 50}, {10, 55}}, 0, 52.5},
                  TTcCurveCase{"BeyondLast", {{-30, 40}, {-10, 50}, {10, 55}}, 20, 57.5},
                  // A vertical end: the upper end holds beyond it.
                  TTcCurveCase{"VerticalEnd", {{-30, 40}, {10, 60}, {10, 45}}, 20, 60},
                  TTcCurveCase{"VerticalRunOfThree", {{-30, 40}, {10, 50}, {10, 65}, {10, 45}}, 20, 50},
                  TTcCurveCase{"VerticalSegmentInside", {{-30, 40}, {-30, 55}, {10, 55}}, -30, 55}),
  [](const testing::TestParamInfo<TTcCurveCase>& Info) { return Info.param.Name; });

struct TBelowCase
{
  const char* Name;
  std::vector<TEnvelopeCoordinate> Points;
  TEnvelopeCoordinate Point;
  bool Below;
};

class PointBelowCurveTest : public testing::TestWithParam<TBelowCase>
{
};

// The answer depends on the side of a segment, and a point exactly on the line does not count as
// below.
TEST_P(PointBelowCurveTest, Answer)
{
  TEnvelopeCurve C;
  for (const auto& P : GetParam().Points)
    C.Add(P);
  EXPECT_EQ(C.PointBelowCurve(GetParam().Point), GetParam().Below);
}

// On the rising line Te 5 corresponds to 30, so 20 is below. On the falling line Te 5 corresponds
// to 20, and the sides are exchanged: 25 answers true and 18 false. With three points, -5 falls in
// the first segment, where the line is at 17.5, and 5 in the last, where it is at 30.
INSTANTIATE_TEST_SUITE_P(EnvelopeCurve, PointBelowCurveTest,
                         testing::Values(TBelowCase{"OnePoint", {{0, 20}}, {0, 0}, false},
                                         TBelowCase{"RisingBelow", {{-10, 15}, {10, 35}}, {5, 20}, true},
                                         TBelowCase{"RisingAbove", {{-10, 15}, {10, 35}}, {0, 40}, false},
                                         TBelowCase{"RisingOnLine", {{-10, 15}, {10, 35}}, {0, 25}, false},
                                         TBelowCase{"FallingCrossPositive", {{-10, 35}, {10, 15}}, {5, 25}, true},
                                         TBelowCase{"FallingCrossNegative", {{-10, 35}, {10, 15}}, {5, 18}, false},
                                         // Three points: the segment whose Te range holds the point decides.
                                         TBelowCase{"FirstSegment", {{-10, 15}, {0, 20}, {10, 40}}, {-5, 16}, true},
                                         TBelowCase{"LastSegment", {{-10, 15}, {0, 20}, {10, 40}}, {5, 25}, true},
                                         TBelowCase{
                                           "LastSegmentAbove", {{-10, 15}, {0, 20}, {10, 40}}, {5, 35}, false}),
                         [](const testing::TestParamInfo<TBelowCase>& Info) { return Info.param.Name; });

// The empty curve takes no part in the extremes: its 0 would otherwise become TcMin in place of
// 20. It still takes up a position, so the curve with ID 9 is found at index 2. A list without
// curves has no extreme to give and throws.
TEST(EnvelopeCurveList, ExtremesAndLookup)
{
  TEnvelopeCurveList L;
  EXPECT_THROW(L.TeMin(), std::out_of_range);
  TEnvelopeCurve A = CurveOf({{-30, 20}, {10, 60}});
  TEnvelopeCurve Empty;
  TEnvelopeCurve B = CurveOf({{-40, 30}, {0, 65}});
  A.SetEnvelopeID(4);
  B.SetEnvelopeID(9);
  L.Add(&A);
  L.Add(&Empty);
  L.Add(&B);
  EXPECT_EQ(L.TeMin(), -40);
  EXPECT_EQ(L.TcMin(), 20);
  EXPECT_EQ(L.TeMax(), 10);
  EXPECT_EQ(L.TcMax(), 65);
  EXPECT_EQ(L.IndexOfID(9), 2);
  EXPECT_EQ(L.IndexOfID(5), -1);
  EXPECT_EQ(&L.Items(0), &A);
  EXPECT_THROW(L.Items(3), std::out_of_range);
}

// ---- rectangle-and-curve envelopes ------------------------------------------------------------------

enum TFixture
{
  fxCurves,
  fxNoCurves,
  fxFallingK,
  // Moves the F curve to the superheat of the H curve, which leaves no span to interpolate between
  // them.
  fxEqualCurveSuperheats
};

// Hard limits Te -40..15, Tc 10..65; soft limits Te -35..10, Tc 15..60; superheat at most
// min(30, 35 - Te) + 2; subcooling at most 15. With curves: Tc limit 60 °C at 10 K superheat (F curve)
// falling to 50 °C at 30 K (H curve), plus 1 K tolerance; K curve rising from (-10, 15) to (10, 35).
std::unique_ptr<TCompressorEnvelope> MakeEnvelope(TFixture Fixture)
{
  auto E = std::make_unique<TCompressorEnvelope>();
  E->SetRefrigerant("R404A");
  E->SetEnvelopeName("MT");
  // A limit rectangle lists TeMin, TcMin, TeMax, TcMax, so both minima come before both maxima.
  E->SetLowHighLimit({-40, 10, 15, 65});
  E->SetMinMaxLimit({-35, 15, 10, 60});
  E->SetDTshMax(30);
  E->SetTsucMax(35);
  E->SetDTshTol(2);
  E->SetDTscMax(15);
  E->SetTcTol(1);
  E->SetDTshFCurve(10);
  E->SetDTshHSpecified(true);
  E->SetDTshHcurve(30);
  if (Fixture == fxNoCurves) {
    // The Tc limits are raised to 90 and 85 so that the rectangle stays silent around 80 °C and
    // the default curve limit shows up alone. The early return leaves the F, H and K curves empty.
    E->SetLowHighLimit({-40, 10, 15, 90});
    E->SetMinMaxLimit({-35, 15, 10, 85});
    return E;
  }
  E->Fcurve().Add({-40, 60});
  E->Fcurve().Add({15, 60});
  E->Hcurve().Add({-40, 50});
  E->Hcurve().Add({15, 50});
  if (Fixture == fxFallingK) {
    E->Kcurve().Add({-10, 35});
    E->Kcurve().Add({10, 15});
  } else {
    E->Kcurve().Add({-10, 15});
    E->Kcurve().Add({10, 35});
  }
  if (Fixture == fxEqualCurveSuperheats)
    E->SetDTshFCurve(30);
  return E;
}

// Errors have negative codes and warnings positive ones. Temperatures are expected in kelvin,
// superheat and subcooling as plain differences.
struct TEntry
{
  int Code;
  double Value;
  double Limit;
};

// The inputs are in °C and K. Result is true with warnings present and false as soon as there is
// an error.
struct TEnvelopeCase
{
  const char* Name;
  TFixture Fixture;
  double TeC, TcC, DTsh, DTsc;
  bool Result;
  std::vector<TEntry> Errors;
  std::vector<TEntry> Warnings;
};

void ExpectEntries(const TWarnList& List, const std::vector<TEntry>& Expected, const char* What)
{
  // Stops the helper when the counts differ, so the loop cannot read past the shorter list. The
  // calling test continues, since a fatal assertion only leaves the function it stands in.
  ASSERT_EQ(List.Count(), static_cast<int>(Expected.size())) << What << ": " << List.AsString();
  for (int I = 0; I < List.Count(); ++I) {
    EXPECT_EQ(List.Items(I).Code, Expected[I].Code) << What << " " << I;
    EXPECT_NEAR(List.Items(I).Value, Expected[I].Value, 1e-9) << What << " " << I;
    EXPECT_NEAR(List.Items(I).Limit, Expected[I].Limit, 1e-9) << What << " " << I;
  }
}

class RectangleEnvelopeTest : public testing::TestWithParam<TEnvelopeCase>
{
};

TEST_P(RectangleEnvelopeTest, Entries)
{
  const TEnvelopeCase& C = GetParam();
  auto E = MakeEnvelope(C.Fixture);
  TWarnList Warn;
  TWarnList Err;
  // The entries put in beforehand have to disappear: PointInEnvelope starts by clearing both
  // lists, so results of an earlier point cannot mix with the new ones.
  Warn.Add(MakeWarnErrorValue(99, 0, 0));
  Err.Add(MakeWarnErrorValue(-99, 0, 0));
  EXPECT_EQ(E->PointInEnvelope(C.TeC, C.TcC, C.DTsh, C.DTsc, Warn, Err), C.Result);
  ExpectEntries(Err, C.Errors, "errors");
  ExpectEntries(Warn, C.Warnings, "warnings");
  // PointInsideEnvelope is the stricter question: a point that draws a warning is valid but does
  // not count as inside.
  EXPECT_EQ(E->PointInsideEnvelope(C.TeC, C.TcC, C.DTsh, C.DTsc), C.Result && C.Warnings.empty());
}

INSTANTIATE_TEST_SUITE_P(
  CompressorEnvelope, RectangleEnvelopeTest,
  testing::Values(
    TEnvelopeCase{"Inside", fxCurves, -10, 40, 10, 5, true, {}, {}},
    TEnvelopeCase{"NegativeSuperheatOnly", fxCurves, -10, 40, -1, 5, false, {{-8, -1, 0}}, {}},
    TEnvelopeCase{"NegativeSubcooling", fxCurves, -10, 40, 10, -0.5, false, {{-9, -0.5, 0}}, {}},
    TEnvelopeCase{"TeBelowHard", fxCurves, -45, 40, 10, 5, false, {{-2, -45 + K0, -40 + K0}}, {}},
    TEnvelopeCase{"TeAboveHard", fxCurves, 16, 40, 10, 5, false, {{-3, 16 + K0, 15 + K0}}, {}},
    TEnvelopeCase{"TcBelowHard", fxCurves, -10, 8, 10, 5, false, {{-4, 8 + K0, 10 + K0}}, {}},
    // Errors in order: superheat and subcooling signs, the rectangle, then the curve.
    TEnvelopeCase{
      "SeveralErrors",
      fxCurves,
      -45,
      70,
      -1,
      -1,
      false,
      {{-8, -1, 0}, {-9, -1, 0}, {-2, -45 + K0, -40 + K0}, {-5, 70 + K0, 65 + K0}, {-5, 70 + K0, 66.5 + K0}},
      {}},
    TEnvelopeCase{"SuperheatAboveTolerance", fxCurves, -10, 40, 33, 5, false, {{-6, 33, 32}}, {}},
    // Within the tolerance of the superheat limit: a warning, with the curve limit at 21 K.
    TEnvelopeCase{"SuperheatWithinTolerance", fxCurves, -10, 40, 31, 5, true, {}, {{6, 40 + K0, 49.5 + K0}}},
    TEnvelopeCase{"SuctionGasLimit", fxCurves, 8, 30, 29.5, 5, false, {{-6, 29.5, 29}}, {}},
    TEnvelopeCase{"Subcooling", fxCurves, -10, 40, 10, 16, false, {{-7, 16, 15}}, {}},
    TEnvelopeCase{"AboveCurveLimit", fxCurves, -10, 57, 20, 5, false, {{-5, 57 + K0, 56 + K0}}, {}},
    TEnvelopeCase{"WithinCurveTolerance", fxCurves, -10, 55.5, 20, 5, true, {}, {{6, 55.5 + K0, 55 + K0}}},
    TEnvelopeCase{"SoftLimits", fxCurves, -38, 12, 10, 5, true, {}, {{2, -38 + K0, -35 + K0}, {4, 12 + K0, 15 + K0}}},
    TEnvelopeCase{"BelowRisingKCurve",
                  fxCurves,
                  5,
                  20,
                  10,
                  5,
                  true,
                  {},
                  {{11, NoVal, NoVal}, {3, 5 + K0, 10 + K0}, {4, 20 + K0, 15 + K0}}},
    // Te above the soft maximum gives warning 3 from the rectangle and again from the K curve.
    TEnvelopeCase{"BelowKCurveOutsideSoft",
                  fxCurves,
                  12,
                  36,
                  10,
                  5,
                  true,
                  {},
                  {{3, 12 + K0, 10 + K0}, {11, NoVal, NoVal}, {3, 12 + K0, 10 + K0}, {4, 36 + K0, 15 + K0}}},
    TEnvelopeCase{"BelowFallingKCurve",
                  fxFallingK,
                  5,
                  25,
                  10,
                  5,
                  true,
                  {},
                  {{17, NoVal, NoVal}, {3, 5 + K0, 10 + K0}, {4, 25 + K0, 15 + K0}}},
    // At no superheat the curve limit (65 °C + 1 K) lies above the hard limit.
    TEnvelopeCase{"HardTcMaxWithinSlack", fxCurves, -10, 65.0005, 0, 5, true, {}, {{5, 65.0005 + K0, 60 + K0}}},
    TEnvelopeCase{"HardTcMaxBeyondSlack", fxCurves, -10, 65.002, 0, 5, false, {{-5, 65.002 + K0, 65 + K0}}, {}},
    // Without F and H curves Tc is held to 80 °C.
    TEnvelopeCase{"DefaultCurveLimitWarning", fxNoCurves, -10, 80.5, 10, 5, true, {}, {{6, 80.5 + K0, 80 + K0}}},
    TEnvelopeCase{"DefaultCurveLimitError", fxNoCurves, -10, 81.5, 10, 5, false, {{-5, 81.5 + K0, 81 + K0}}, {}},
    // F and H curves at one superheat: the larger of their Tc holds at every superheat.
    TEnvelopeCase{"EqualCurveSuperheatsLowSH",
                  fxEqualCurveSuperheats,
                  -10,
                  60.5,
                  5,
                  5,
                  true,
                  {},
                  {{5, 60.5 + K0, 60 + K0}, {6, 60.5 + K0, 60 + K0}}},
    TEnvelopeCase{"EqualCurveSuperheatsHighSH", fxEqualCurveSuperheats, -10, 59.5, 25, 5, true, {}, {}}),
  [](const testing::TestParamInfo<TEnvelopeCase>& Info) { return Info.param.Name; });

// Two bounds apply to the superheat and the smaller one wins: at Te -20 it is min(30, 20 + 20) =
// 30, at Te 0 it is min(30, 20) = 20. Switching one off leaves the other alone. The H curve
// instead uses one or the other: 12 as specified, or 25 + 10 = 35 from its suction temperature at
// Te -10.
TEST(CompressorEnvelope, SuperheatLimits)
{
  TCompressorEnvelope E;
  E.SetDTshMax(30);
  E.SetTsucMax(20);
  EXPECT_EQ(E.GetDT_sh_max(-20), 30);
  EXPECT_EQ(E.GetDT_sh_max(0), 20);
  E.SetTsucValid(false);
  EXPECT_EQ(E.GetDT_sh_max(0), 30);
  E.SetDTshValid(false);
  EXPECT_EQ(E.GetDT_sh_max(0), 20);
  E.SetDTshHcurve(12);
  E.SetTSucHCurve(25);
  EXPECT_EQ(E.GetDT_shH_max(-10), 12);
  E.SetDTshHSpecified(false);
  EXPECT_EQ(E.GetDT_shH_max(-10), 35);
}

// ---- polygon envelopes ------------------------------------------------------------------------------

struct TPolygonEnvelope
{
  // The edge at 10.2 lets the cases test rounding to tenths. The curves are declared before the
  // envelope, which only points at them, so they outlive it.
  TEnvelopeCurve Square;  // Te -30..10.2, Tc 20..60
  TEnvelopeCurve Second;  // Te 30..40, Tc 20..30
  TCompressorEnvelope Envelope;
  // The envelope's list receives the addresses of this object's own curves, so a copied or moved
  // instance would still point into the original; the tests therefore build it in place.
  TPolygonEnvelope()
  {
    for (const TEnvelopeCoordinate& P :
         std::initializer_list<TEnvelopeCoordinate>{{-30, 20}, {10.2, 20}, {10.2, 60}, {-30, 60}})
      Square.Add(P[ecTe], P[ecTc], true);
    // The last argument has to be true: the corner (30, 30) has equal coordinates and would
    // otherwise be dropped as an empty cell, leaving a triangle.
    for (const TEnvelopeCoordinate& P :
         std::initializer_list<TEnvelopeCoordinate>{{30, 20}, {40, 20}, {40, 30}, {30, 30}})
      Second.Add(P[ecTe], P[ecTc], true);
    Envelope.NewEnvelopes().Add(&Square);
    Envelope.NewEnvelopes().Add(&Second);
    Envelope.SetUseNewEnvelope(true);
  }
};

struct TPolygonCase
{
  const char* Name;
  double TeC, TcC;
  int Position;  // 0 inside, 1 within the band, 2 outside
};

// One position per case is enough, because this style gives at most a single entry: warning 40
// within the band or error -40 beyond it.
class PolygonEnvelopeTest : public testing::TestWithParam<TPolygonCase>
{
};

// A superheat of -5 and a subcooling of 100 would both be errors in the rectangle style, so a
// clean result here shows that they are not looked at.
TEST_P(PolygonEnvelopeTest, Entries)
{
  const TPolygonCase& C = GetParam();
  TPolygonEnvelope P;
  TWarnList Warn;
  TWarnList Err;
  // Superheat and subcooling play no part in the polygon style.
  const bool Result = P.Envelope.PointInEnvelope(C.TeC, C.TcC, -5, 100, Warn, Err);
  EXPECT_EQ(Result, C.Position < 2);
  ExpectEntries(Warn, C.Position == 1 ? std::vector<TEntry>{{40, NoVal, NoVal}} : std::vector<TEntry>{}, "warnings");
  ExpectEntries(Err, C.Position == 2 ? std::vector<TEntry>{{-40, NoVal, NoVal}} : std::vector<TEntry>{}, "errors");
  EXPECT_EQ(P.Envelope.PointInsideEnvelope(C.TeC, C.TcC, -5, 100), C.Position == 0);
}

INSTANTIATE_TEST_SUITE_P(
  CompressorEnvelope, PolygonEnvelopeTest,
  testing::Values(TPolygonCase{"Inside", -10, 40, 0}, TPolygonCase{"OnEdge", -30, 40, 0},
                  TPolygonCase{"OnCorner", -30, 60, 0}, TPolygonCase{"InsideSecond", 35, 25, 0},
                  TPolygonCase{"ThreeKelvinOutside", -10, 63, 1}, TPolygonCase{"EightKelvinOutside", -10, 68, 2},
                  // Round joins: 4.2 K off the corner diagonally is within the band,
                  // 5.7 K is not (a mitred corner would reach 7 K).
                  TPolygonCase{"NearCorner", -33, 63, 1}, TPolygonCase{"BeyondRoundCorner", -34, 64, 2},
                  // Between the polygons, in the second one's band only.
                  TPolygonCase{"NearSecond", 27, 25, 1},
                  // Tenths round half to even: 102.5 onto the edge at 102,
                  // 107.5 to 108.
                  TPolygonCase{"HalfToEvenOntoEdge", 10.25, 40, 0}, TPolygonCase{"HalfToEvenOffEdge", 10.75, 40, 1}),
  [](const testing::TestParamInfo<TPolygonCase>& Info) { return Info.param.Name; });

// Coordinates that are not finite, or too large for the polygon test, end in an exception. Error
// -40 would tell the user that the point is out of range, when in fact no answer was found.
TEST(CompressorEnvelope, PolygonTestFailureIsRaisedNotReportedAsOutside)
{
  TPolygonEnvelope P;
  TWarnList Warn;
  TWarnList Err;
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  EXPECT_THROW(P.Envelope.PointInEnvelope(NaN, 40, 10, 5, Warn, Err), ECompressorEnvelopeError);
  EXPECT_THROW(P.Envelope.PointInEnvelope(-10, 1e300, 10, 5, Warn, Err), ECompressorEnvelopeError);
  EXPECT_FALSE(Err.HasWarning(-40));
  EXPECT_THROW(P.Envelope.PointInsideEnvelope(std::numeric_limits<double>::infinity(), 40, 10, 5),
               ECompressorEnvelopeError);
  // A polygon point no test can take fails the same way.
  P.Second.SetCoordinate(1, {1e200, 20});
  EXPECT_THROW(P.Envelope.PointInEnvelope(35, 25, 10, 5, Warn, Err), ECompressorEnvelopeError);
}

// The soft limits are the extent of both polygons together, Te -30 to 40 and Tc 20 to 60, and the
// hard limits add the 5 K band on every side. The gap between the polygons does not show, so these
// limits suit an axis range but do not replace the point test.
TEST(CompressorEnvelope, PolygonStyleLimitsAreThePolygonsExtent)
{
  TPolygonEnvelope P;
  // The rectangle is stored but hidden in this style. The last check finds its TcMax of -4 again
  // once the style is switched back.
  P.Envelope.SetMinMaxLimit({-1, -2, -3, -4});
  const TLimitRect Soft = P.Envelope.MinMaxLimit();
  EXPECT_EQ(Soft.TeMin, -30);
  EXPECT_EQ(Soft.TcMin, 20);
  EXPECT_EQ(Soft.TeMax, 40);
  EXPECT_EQ(Soft.TcMax, 60);
  const TLimitRect Hard = P.Envelope.LowHighLimit();
  EXPECT_EQ(Hard.TeMin, -35);
  EXPECT_EQ(Hard.TcMin, 15);
  EXPECT_EQ(Hard.TeMax, 45);
  EXPECT_EQ(Hard.TcMax, 65);
  P.Envelope.SetUseNewEnvelope(false);
  EXPECT_EQ(P.Envelope.MinMaxLimit().TcMax, -4);
}

// ---- storage ----------------------------------------------------------------------------------------

void ExpectSameCurve(const TEnvelopeCurve& A, const TEnvelopeCurve& B) { EXPECT_EQ(A.Coordinates(), B.Coordinates()); }

// Values are compared exactly, so storage must not lose digits. The limits are read through their
// getters, which means that for the polygon style the polygons' extents are compared and not the
// stored rectangles.
void ExpectSameEnvelope(const TCompressorEnvelope& A, const TCompressorEnvelope& B)
{
  EXPECT_EQ(A.Refrigerant(), B.Refrigerant());
  EXPECT_EQ(A.EnvelopeName(), B.EnvelopeName());
  EXPECT_EQ(A.DTscMax(), B.DTscMax());
  EXPECT_EQ(A.DTshMax(), B.DTshMax());
  EXPECT_EQ(A.TsucMax(), B.TsucMax());
  EXPECT_EQ(A.DTshValid(), B.DTshValid());
  EXPECT_EQ(A.TsucValid(), B.TsucValid());
  EXPECT_EQ(A.DTshTol(), B.DTshTol());
  EXPECT_EQ(A.TcTol(), B.TcTol());
  EXPECT_EQ(A.DTshFCurve(), B.DTshFCurve());
  EXPECT_EQ(A.DTshHcurve(), B.DTshHcurve());
  EXPECT_EQ(A.TSucHCurve(), B.TSucHCurve());
  EXPECT_EQ(A.DTshHSpecified(), B.DTshHSpecified());
  EXPECT_EQ(A.UseNewEnvelope(), B.UseNewEnvelope());
  const TLimitRect R1[] = {A.LowHighLimit(), A.MinMaxLimit()};
  const TLimitRect R2[] = {B.LowHighLimit(), B.MinMaxLimit()};
  for (int I = 0; I < 2; ++I) {
    EXPECT_EQ(R1[I].TeMin, R2[I].TeMin);
    EXPECT_EQ(R1[I].TcMin, R2[I].TcMin);
    EXPECT_EQ(R1[I].TeMax, R2[I].TeMax);
    EXPECT_EQ(R1[I].TcMax, R2[I].TcMax);
  }
  ExpectSameCurve(A.Kcurve(), B.Kcurve());
  ExpectSameCurve(A.Fcurve(), B.Fcurve());
  ExpectSameCurve(A.Hcurve(), B.Hcurve());
  EXPECT_EQ(A.DLLR(), B.DLLR());
  EXPECT_EQ(A.DLLF(), B.DLLF());
  EXPECT_EQ(A.Mode(), B.Mode());
  EXPECT_EQ(A.HR(), B.HR());
  // Has to stop here on a mismatch, since the loop below uses the count of A to index both lists.
  ASSERT_EQ(A.NewEnvelopes().Count(), B.NewEnvelopes().Count());
  for (int I = 0; I < A.NewEnvelopes().Count(); ++I)
    ExpectSameCurve(A.NewEnvelopes().Items(I), B.NewEnvelopes().Items(I));
}

// The prefix is what keeps the two apart, so every key, those of the curves included, has to carry
// it. The first envelope covers the F, H and K curves and the second the polygons, and both hold
// values that differ from the load defaults.
TEST(CompressorEnvelope, TwoEnvelopesInOneSectionLoadBackUnchanged)
{
  auto First = MakeEnvelope(fxCurves);
  First->SetDLLR(3);
  First->SetHR(0.9);
  First->SetDTshValid(false);
  TPolygonEnvelope Second;
  Second.Envelope.SetRefrigerant("R744");
  Second.Envelope.SetEnvelopeName("LT");
  Second.Envelope.Kcurve().Add({-50, 0});
  Second.Envelope.Kcurve().Add({-20, 10});
  Second.Envelope.SetMode(7);

  TDataStorage Storage(false, "test");
  First->SaveToStorage(Storage, "Envelopes", "A_");
  Second.Envelope.SaveToStorage(Storage, "Envelopes", "B_");

  TCompressorEnvelope LoadedFirst;
  LoadedFirst.LoadFromStorage(Storage, "Envelopes", "A_");
  ExpectSameEnvelope(LoadedFirst, *First);
  {
    TCompressorEnvelope LoadedSecond;
    // Puts a curve into the list that the envelope does not own. Loading has to replace it without
    // deleting or changing it; the count of 4 checked at the end, after LoadedSecond is destroyed,
    // shows that it survived.
    LoadedSecond.NewEnvelopes().Add(&Second.Square);
    LoadedSecond.LoadFromStorage(Storage, "Envelopes", "B_");
    ExpectSameEnvelope(LoadedSecond, Second.Envelope);
    // The loaded polygons belong to the loaded envelope, apart from the originals.
    EXPECT_NE(&LoadedSecond.NewEnvelopes().Items(0), &Second.Square);
    TWarnList Warn;
    TWarnList Err;
    // (-10, 63) lies 3 K above the square, so the loaded polygons have to give the band warning,
    // as the originals do.
    EXPECT_TRUE(LoadedSecond.PointInEnvelope(-10, 63, 10, 5, Warn, Err));
    EXPECT_TRUE(Warn.OnlyWarning(40));
  }
  EXPECT_EQ(Second.Square.Count(), 4);
}

// Loading from keys that do not exist overwrites what the envelope held and does not keep it. The
// validity switches become true, DLLF becomes -2, the maximum superheat 0, and curves and polygons
// are emptied.
TEST(CompressorEnvelope, LoadDefaults)
{
  TDataStorage Storage(false, "test");
  auto E = MakeEnvelope(fxCurves);
  E->SetDTshValid(false);
  E->SetDLLF(4);
  E->LoadFromStorage(Storage, "Envelopes", "X_");
  EXPECT_TRUE(E->DTshValid());
  EXPECT_TRUE(E->TsucValid());
  EXPECT_TRUE(E->DTshHSpecified());
  EXPECT_EQ(E->DLLF(), -2);
  EXPECT_EQ(E->DTshMax(), 0);
  EXPECT_EQ(E->Kcurve().Count(), 0);
  EXPECT_EQ(E->NewEnvelopes().Count(), 0);
  EXPECT_FALSE(E->UseNewEnvelope());
}

// A key without the prefix is used when the prefixed one is absent, so the refrigerant is found
// under Old_ and the curves under their bare names. No key names the style; the stored polygon is
// enough to select it.
TEST(CompressorEnvelope, OlderFilesWithPrefixLessCurveKeysStillLoad)
{
  TDataStorage Storage(false, "test");
  Storage.WriteString("Env", "Old_Refrigerant", "R134a");
  Storage.WriteInteger("Env", "KCurve_NumPts", 2);
  Storage.WriteDouble("Env", "KCurve_Te_0", -10);
  Storage.WriteDouble("Env", "KCurve_Tc_0", 15);
  Storage.WriteDouble("Env", "KCurve_Te_1", 10);
  Storage.WriteDouble("Env", "KCurve_Tc_1", 35);
  Storage.WriteInteger("Env", "NumEnv", 1);
  Storage.WriteInteger("Env", "Env_0NumPts", 3);
  for (int I = 0; I < 3; ++I) {
    // Gives Te 0, -10 and -20, so the third point, at index 2, is the one checked for -20.
    Storage.WriteDouble("Env", "Env_0Te_" + std::to_string(I), -10.0 * I);
    Storage.WriteDouble("Env", "Env_0Tc_" + std::to_string(I), 30.0 + I);
  }
  TCompressorEnvelope E;
  E.LoadFromStorage(Storage, "Env", "Old_");
  EXPECT_EQ(E.Refrigerant(), "R134a");
  ASSERT_EQ(E.Kcurve().Count(), 2);
  EXPECT_EQ(E.Kcurve().GetCoordinate(1)[ecTc], 35);
  EXPECT_EQ(E.Fcurve().Count(), 0);
  ASSERT_EQ(E.NewEnvelopes().Count(), 1);
  EXPECT_EQ(E.NewEnvelopes().Items(0).GetCoordinate(2)[ecTe], -20);
  EXPECT_TRUE(E.UseNewEnvelope());
}

// The stored count is an upper bound and not a promise. Reading ends at the first point with
// neither Te nor Tc, so 100000 yields two points and no long run of zeros. A point with just one
// of the two is kept, with 0 for the other. In the list a polygon counts as stored when its own
// count is present, even if that count is 0.
TEST(EnvelopeCurve, CountsBeyondTheStoredEntriesLoadWhatIsStored)
{
  TDataStorage Storage(false, "test");
  Storage.WriteInteger("S", "K_NumPts", 100000);
  Storage.WriteDouble("S", "K_Te_0", -10);
  Storage.WriteDouble("S", "K_Tc_1", 40);  // point 1 lacks its Te: 0
  TEnvelopeCurve C;
  C.LoadFromStorage(Storage, "S", "K_");
  EXPECT_EQ(C.Coordinates(), (std::vector<TEnvelopeCoordinate>{{-10, 0}, {0, 40}}));

  Storage.WriteInteger("S", "L_NumEnv", 5000);
  Storage.WriteInteger("S", "L_Env_0NumPts", 0);
  TEnvelopeCurveList L;
  L.LoadFromStorage(Storage, "S", "L_");
  EXPECT_EQ(L.Count(), 1);
}

TEST(EnvelopeCurve, StorageKeys)
{
  TDataStorage Storage(false, "test");
  TEnvelopeCurve C = CurveOf({{-10, 40}, {0, 0}});
  C.SaveToStorage(Storage, "S", "K_");
  EXPECT_EQ(Storage.ReadInteger("S", "K_NumPts", 0), 2);
  EXPECT_EQ(Storage.ReadDouble("S", "K_Te_0", 0), -10);
  EXPECT_EQ(Storage.ReadDouble("S", "K_Tc_0", 0), 40);
  // Starts with a point of its own to show that loading replaces the points instead of adding to
  // them.
  TEnvelopeCurve Loaded = CurveOf({{1, 2}});
  Loaded.LoadFromStorage(Storage, "S", "K_");
  // Points are taken as stored, the (0, 0) point too.
  EXPECT_EQ(Loaded.Coordinates(), C.Coordinates());
}

// ---- envelope list and coefficient limit ------------------------------------------------------------

TEST(CompressorEnvelopeList, LookupsIgnoreCase)
{
  // The text key is refrigerant and name joined by a comma, compared without regard to case but
  // with blanks significant, so "R404A, MT" is not found. A TLimitLink carries the two parts
  // separately and follows the same rule. An unknown pair answers -1.
  TCompressorEnvelopeList L;
  L.Add(MakeEnvelope(fxCurves));  // R404A, MT
  auto LT = MakeEnvelope(fxCurves);
  LT->SetEnvelopeName("LT");
  L.Add(std::move(LT));
  EXPECT_EQ(L.IndexOfEnvelope(std::string("r404a,lt")), 1);
  EXPECT_EQ(L.IndexOfEnvelope(std::string("R404A,MT")), 0);
  EXPECT_EQ(L.IndexOfEnvelope(std::string("R404A, MT")), -1);
  EXPECT_EQ(L.IndexOfEnvelope(TLimitLink{"r404A", "mt"}), 0);
  EXPECT_EQ(L.IndexOfEnvelope(TLimitLink{"R134a", "MT"}), -1);
  EXPECT_THROW(L.Items(2), std::out_of_range);
}

// The set and the envelope are shared by pointer and have to outlive every copy, whereas the
// warnings and errors are copied. Certification comes from the polynomial set, so it is false as
// long as none is assigned.
TEST(CoeffLimit, AssignAndCreateCopy)
{
  TCapacityPolynomials Coeff;
  Coeff.SetAsercom(true);
  TCompressorEnvelope Envelope;
  TCoeffLimit Source;
  EXPECT_FALSE(Source.ASERCOMCertified());
  Source.SetCoeff(&Coeff);
  Source.SetLimit(&Envelope);
  Source.SetRatingCondition("EN12900 -10/45");
  Source.WarnValue().Add(MakeWarnErrorValue(6, 1, 2));
  Source.ErrValue().Add(MakeWarnErrorValue(-5, 3, 4));
  EXPECT_TRUE(Source.ASERCOMCertified());

  auto Copy = Source.CreateCopy();
  EXPECT_EQ(Copy->Coeff(), &Coeff);
  EXPECT_EQ(Copy->Limit(), &Envelope);
  EXPECT_EQ(Copy->RatingCondition(), "EN12900 -10/45");
  // The steps of a catalogue name a few rating conditions: a copy, and a step given the same text,
  // keep the one text.
  EXPECT_EQ(&Copy->RatingCondition(), &Source.RatingCondition());
  TCoeffLimit Other;
  Other.SetRatingCondition("EN12900 -10/45");
  EXPECT_EQ(&Other.RatingCondition(), &Source.RatingCondition());
  EXPECT_EQ(Copy->WarnValue().AsString(), "6");
  EXPECT_EQ(Copy->ErrValue().AsString(), "-5");
  EXPECT_TRUE(Copy->ASERCOMCertified());
}

class CoeffLimitCycleTest : public TStandinPropertiesTest
{
protected:
};

// The totals are what gets tested: 6 + 4 = 10 K of superheat and 10 + 2 = 12 K of subcooling pass,
// while 10 + 8 = 18 K exceeds 15.
TEST_F(CoeffLimitCycleTest, TestsTheCycleWithItsTotals)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .TcC = 45, .DTshEvap = 6, .DTshSuc = 4, .DTscCond = 10, .DTscLiq = 2}));
  auto Envelope = MakeEnvelope(fxCurves);
  TCoeffLimit Limit;
  Limit.WarnValue().Add(MakeWarnErrorValue(1, 0, 0));
  // Without an envelope there is nothing to confirm the point, so the answer is false. The old
  // warning is cleared all the same, and no error explains the refusal.
  EXPECT_FALSE(Limit.PointInCompressorEnvelope(Cycle));
  EXPECT_EQ(Limit.WarnValue().Count(), 0);

  Limit.SetLimit(Envelope.get());
  EXPECT_TRUE(Limit.PointInCompressorEnvelope(Cycle));
  EXPECT_EQ(Limit.ErrValue().Count(), 0);
  // A total subcooling of 18 K is above the 15 K limit.
  Cycle.OperatingConditions().CondOpCond().SetDT_sc_liq(8);
  EXPECT_FALSE(Limit.PointInCompressorEnvelope(Cycle));
  ExpectEntries(Limit.ErrValue(), {{-7, 18, 15}}, "errors");
  // The condensing-unit test puts the ambient temperature in place of Tc.
  Cycle.OperatingConditions().CondOpCond().SetDT_sc_liq(0);
  Cycle.OperatingConditions().CondOpCond().SetTamb(273.15 + 70);
  // An ambient of 70 °C exceeds the hard limit of 65. The compressor test that follows still
  // passes, because it looks at the Tc of 45 °C and not at the ambient.
  EXPECT_FALSE(Limit.PointInCondUnitEnvelope(Cycle));
  EXPECT_TRUE(Limit.ErrValue().HasWarning(-5));
  EXPECT_TRUE(Limit.PointInCompressorEnvelope(Cycle));
}

TEST_F(CoeffLimitCycleTest, SmallestTotalSuperheatCountsAsNone)
{
  TCompressorCycle Cycle;
  ASSERT_TRUE(SetConditions(Cycle, {.TeC = -10, .TcC = 40, .DTshEvap = 0, .DTshSuc = 0, .DTscCond = 5}));
  // Without F and H curves Tc is held to 80 °C, far above the 40 used here, so warning 6 can only
  // come from the superheat.
  auto Envelope = MakeEnvelope(fxNoCurves);
  Envelope->SetDTshMax(0.005);  // a superheat of 0.01 K would draw warning 6
  Envelope->SetTsucValid(false);
  TCoeffLimit Limit;
  Limit.SetLimit(Envelope.get());
  EXPECT_TRUE(Limit.PointInCompressorEnvelope(Cycle));
  EXPECT_EQ(Limit.WarnValue().Count(), 0);
  // 0.02 K is above the limit of 0.005 K but far below 0.005 + 2 K with the tolerance, so it gives
  // a warning and the point stays valid.
  Cycle.OperatingConditions().EvapOpCond().SetDT_sh_evap(0.02);
  EXPECT_TRUE(Limit.PointInCompressorEnvelope(Cycle));
  EXPECT_TRUE(Limit.WarnValue().OnlyWarning(6));
}

}  // namespace

}  // namespace trellisor
