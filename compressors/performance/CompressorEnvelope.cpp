/*
 * Decides whether an operating point lies within a compressor's application limits, and stores and
 * finds those limits. An envelope works in one of two styles: rectangles, superheat limits and
 * limit curves, or a set of polygons in the Te/Tc plane. One test collects errors and warnings, a
 * stricter one answers only yes or no, and both rest on the same limit calculations. Limits and
 * test points are in °C, while the cycle's temperatures and those put into messages are in K, so
 * the conversion happens at these two borders.
 */
#include "compressors/performance/CompressorEnvelope.h"

#include "compressors/performance/CapacityPolynomials.h"
#include "compressors/performance/CompressorCycle.h"
#include "foundation/components/CommonTypes.h"
#include "foundation/storage/DataStorage.h"
#include "foundation/components/DefaultOperatingConditions.h"
#include "foundation/storage/StoredFields.h"
#include "linecomponents/conditions/OperatingConditions.h"
#include "platform/FloatCompare.h"
#include "platform/NumberText.h"
#include "platform/TextCase.h"

#include <clipper.hpp>

#include <algorithm>
#include <cmath>

namespace trellisor {

namespace {

constexpr double KelvinOffset = 273.15;
// The slack of every limit comparison, K.
constexpr double LimitSlack = 0.001;
// Polygon coordinates are tenths of a kelvin.
constexpr double PolygonScale = 10;
// The 5 K band around a polygon, in polygon units.
constexpr double PolygonBand = 50;
constexpr double PolygonMiterLimit = 2;
// In polygon units, so the segments that approximate a rounded corner stray at most 0.025 K from
// the true arc.
constexpr double PolygonArcTolerance = 0.25;
// Tc limit (°C) of an envelope without F curve.
constexpr double DefaultCurveTcLimit = 80;

double ToKelvin(double TempC) { return TempC + KelvinOffset; }

// The line through (X1, Y1) and (X2, Y2) at X; the larger Y when X1 equals X2.
double TwoPointLine(double X1, double Y1, double X2, double Y2, double X)
{
  // Without this case a vertical segment would divide by zero.
  if (SameValue(X1, X2))
    return std::max(Y1, Y2);
  const double Slope = (Y2 - Y1) / (X2 - X1);
  // X is not held between the two points, so the line also extrapolates: through (0, 60) and (10,
  // 70) it gives 65 at 5 and 75 at 15.
  return Slope * X + (Y1 - Slope * X1);
}

bool InsideWithTolerance(const TLimitRect& R, double Te, double Tc)
{
  return R.TeMin - LimitSlack < Te && Te < R.TeMax + LimitSlack && R.TcMin - LimitSlack < Tc &&
         Tc < R.TcMax + LimitSlack;
}

// Rounds to the nearest whole number, with ties going to the even neighbour: 2.5 is halved to
// 1.25, rounded to 1 and doubled to 2, while 3.5 goes through 1.75 and 2 to 4.
double RoundHalfEven(double X)
{
  if (std::fabs(X - std::trunc(X)) == 0.5)
    return 2 * std::round(X / 2);
  return std::round(X);
}

// A temperature (°C) as a polygon coordinate. Clipper computes exactly with plain 64-bit integers up
// to loRange; larger magnitudes (and NaN) would be no temperature anyway.
ClipperLib::cInt PolygonCoordinate(double TempC)
{
  const double Scaled = TempC * PolygonScale;
  // Written as a negated <= so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(Scaled) <= static_cast<double>(ClipperLib::loRange)))
    throw ECompressorEnvelopeError("Compressor envelope: temperature " + FloatToStr(TempC) +
                                   " is outside the range of the polygon test");
  // The test therefore resolves 0.1 K: -12.34 °C becomes -123.
  return static_cast<ClipperLib::cInt>(RoundHalfEven(Scaled));
}

// Callers give errors negative codes and warnings positive ones; NoValue stands in where no single
// limit can be named.
void AddEntry(TWarnList& AList, int Code, double Value, double Limit)
{
  AList.Add(MakeWarnErrorValue(Code, Value, Limit));
}

}  // namespace

// ---- TEnvCoordCompare -----------------------------------------------------------------------------

int TEnvCoordCompare::Compare(const TEnvelopeCoordinate& Left, const TEnvelopeCoordinate& Right)
{
  // Te decides and Tc breaks ties, so sorting places the points of a vertical step in rising Tc.
  for (int Coord : {ecTe, ecTc}) {
    if (SameValue(Left[Coord], Right[Coord]))
      continue;
    return Left[Coord] < Right[Coord] ? -1 : 1;
  }
  return 0;
}

// ---- TEnvelopeCurve -------------------------------------------------------------------------------

int TEnvelopeCurve::Add(const TEnvelopeCoordinate& ACoordinate)
{
  FCoordinates.push_back(ACoordinate);
  return Count() - 1;
}

// Answers -1 for a pair that is not taken. A limit curve refuses equal Te and Tc, a polygon
// refuses a coordinate at or below -273: 10/10 is dropped from a curve but is a valid polygon
// corner.
int TEnvelopeCurve::Add(double Te, double Tc, bool NewEnvelope)
{
  if (NewEnvelope) {
    if (Te <= -273 || Tc <= -273)
      return -1;
  } else if (SameValue(Te, Tc)) {
    return -1;
  }
  return Add(EnvelopeCoord(Te, Tc));
}

// The lookups do not sort for themselves, and TcEnvelopeCurve expects rising Te. Points that
// compare equal keep the order in which they were added.
void TEnvelopeCurve::Sort() { std::stable_sort(FCoordinates.begin(), FCoordinates.end(), TEnvCoordCompare()); }

const TEnvelopeCoordinate& TEnvelopeCurve::GetCoordinate(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("TEnvelopeCurve: Index " + IntToStr(Index) + " out of bounds");
  return FCoordinates[static_cast<std::size_t>(Index)];
}

void TEnvelopeCurve::SetCoordinate(int Index, const TEnvelopeCoordinate& Value)
{
  if (Index < 0)
    throw std::out_of_range("TEnvelopeCurve: Index " + IntToStr(Index) + " out of bounds");
  // Writing past the end grows the curve, and the gap is filled with 0/0 points that count as real
  // ones: index 4 on a curve of two points makes five, with 2 and 3 at 0/0.
  if (Index >= Count())
    FCoordinates.resize(static_cast<std::size_t>(Index) + 1, TEnvelopeCoordinate{0, 0});
  FCoordinates[static_cast<std::size_t>(Index)] = Value;
}

// Interpolates between the two points around Te and extends the end segments beyond the curve.
// Through (-20, 50), (0, 60) and (10, 60) it gives 55 at -10, 45 at -30 and 60 at 20. With fewer
// than two points the answer is -300, which lies below absolute zero in °C and so tells
// CurveTcLimit that there is no curve.
double TEnvelopeCurve::TcEnvelopeCurve(double Te) const
{
  const int N = Count();
  if (N < 2)
    return -300;
  const auto Line = [this, Te](int A, int B) {
    const auto& P = FCoordinates;
    return TwoPointLine(P[A][ecTe], P[A][ecTc], P[B][ecTe], P[B][ecTc], Te);
  };
  if (Te <= FCoordinates[0][ecTe])
    return Line(0, 1);
  for (int I = 1; I < N; ++I)
    if (Te <= FCoordinates[I][ecTe])
      return Line(I - 1, I);
  // Beyond the last point: a run of points with the last point's Te ends the curve in a vertical
  // step, whose upper end holds.
  const int Last = N - 1;
  int RunStart = Last;
  // Stops at 1 so that a point is left before the run. For (0, 50), (10, 60), (10, 40) and Te 12
  // the run starts at 1, and the vertical line gives the larger Tc, 60.
  while (RunStart > 1 && SameValue(FCoordinates[RunStart - 1][ecTe], FCoordinates[Last][ecTe]))
    --RunStart;
  if (RunStart < Last)
    return Line(RunStart, Last);
  return Line(Last - 1, Last);
}

// Picks one segment and tests the point's side of it with a cross product. On a sloping segment,
// true means the side of higher Te, whatever the order of the points: under a rising line but over
// a falling one. A point exactly on the line gives false.
bool TEnvelopeCurve::PointBelowCurve(const TEnvelopeCoordinate& APoint) const
{
  const int N = Count();
  if (N < 2)
    return false;
  const auto& P = FCoordinates;
  const double Te = APoint[ecTe];
  const double Tc = APoint[ecTc];
  int Segment = 1;
  if (N > 2) {
    // The first segment that fits wins. The end segments reach outwards without limit, and a
    // middle one fits by its Te range or its Tc range; if none fits, the first segment is used.
    for (int K = 1; K < N; ++K) {
      bool Fits;
      if (K == 1)
        Fits = Te <= P[1][ecTe];
      else if (K == N - 1)
        Fits = P[K - 1][ecTe] <= Te;
      else
        Fits = (P[K - 1][ecTe] <= Te && Te <= P[K][ecTe]) || (P[K - 1][ecTc] <= Tc && Tc <= P[K][ecTc]);
      if (Fits) {
        Segment = K;
        break;
      }
    }
  }
  const TEnvelopeCoordinate& A = P[Segment - 1];
  const TEnvelopeCoordinate& B = P[Segment];
  // For the falling segment (0, 50) to (10, 40), the point (5, 50) gives 10 * 0 + 10 * 5 = 50,
  // hence true, and (5, 40) gives -50, hence false. On a rising segment the sign is reversed.
  const double Cross = (B[ecTe] - A[ecTe]) * (Tc - A[ecTc]) - (B[ecTc] - A[ecTc]) * (Te - A[ecTe]);
  return A[ecTc] >= B[ecTc] ? Cross > 0 : Cross < 0;
}

// An empty curve answers 0, which cannot be told from a real 0 °C; ListExtreme skips such curves
// for that reason.
double TEnvelopeCurve::Extreme(TEnvCoord Coord, bool Largest) const
{
  if (FCoordinates.empty())
    return 0;
  double Result = FCoordinates[0][Coord];
  for (const auto& Point : FCoordinates)
    Result = Largest ? std::max(Result, Point[Coord]) : std::min(Result, Point[Coord]);
  return Result;
}

double TEnvelopeCurve::TeMin() const { return Extreme(ecTe, false); }
double TEnvelopeCurve::TcMin() const { return Extreme(ecTc, false); }
double TEnvelopeCurve::TeMax() const { return Extreme(ecTe, true); }
double TEnvelopeCurve::TcMax() const { return Extreme(ecTc, true); }

void TEnvelopeCurve::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteInteger(Section, Key + "NumPts", Count());
  for (int I = 0; I < Count(); ++I) {
    AStorage.WriteDouble(Section, Key + "Te_" + IntToStr(I), FCoordinates[I][ecTe]);
    AStorage.WriteDouble(Section, Key + "Tc_" + IntToStr(I), FCoordinates[I][ecTc]);
  }
}

void TEnvelopeCurve::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section, const std::string& Key)
{
  Clear();
  const int N = AStorage.ReadListCount(Section, Key + "NumPts");
  for (int I = 0; I < N; ++I) {
    const std::string Te = Key + "Te_" + IntToStr(I);
    const std::string Tc = Key + "Tc_" + IntToStr(I);
    // A count beyond the stored points is corrupt: saving its empty points back would outgrow the section.
    if (!AStorage.ValueExists(Section, Te) && !AStorage.ValueExists(Section, Tc))
      break;
    // A pair with only one stored half gets 0 for the other. The points bypass the filter of the
    // Te/Tc overload, so a saved curve comes back with the same points.
    Add(EnvelopeCoord(AStorage.ReadDouble(Section, Te, 0), AStorage.ReadDouble(Section, Tc, 0)));
  }
}

// ---- TEnvelopeCurveList ---------------------------------------------------------------------------

TEnvelopeCurve& TEnvelopeCurveList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Envelope curve list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

// The list only refers to ACurve, which must outlive its entry here.
int TEnvelopeCurveList::Add(TEnvelopeCurve* ACurve)
{
  FItems.push_back(ACurve);
  return Count() - 1;
}

// FOwned keeps the curve alive while FItems holds its address, which stays valid when the vector
// of owners reallocates.
int TEnvelopeCurveList::AddOwned(std::unique_ptr<TEnvelopeCurve> ACurve)
{
  FOwned.push_back(std::move(ACurve));
  return Add(FOwned.back().get());
}

// Both lists go together, as FItems may point at curves that FOwned deletes. Curves added by plain
// pointer are left to their owner.
void TEnvelopeCurveList::Clear()
{
  FItems.clear();
  FOwned.clear();
}

int TEnvelopeCurveList::IndexOfID(int ID) const
{
  for (int I = 0; I < Count(); ++I)
    if (FItems[I]->EnvelopeID() == ID)
      return I;
  return -1;
}

namespace {

// The largest or smallest value over the curves that have points. Items(0) raises
// std::out_of_range for an empty list, whereas a list holding only empty curves gives 0.
template <class F>
double ListExtreme(const TEnvelopeCurveList& AList, F&& CurveValue, bool Largest)
{
  AList.Items(0);  // an empty list has no extremes
  bool Found = false;
  double Result = 0;
  for (int I = 0; I < AList.Count(); ++I) {
    const TEnvelopeCurve& Curve = AList.Items(I);
    if (Curve.Count() == 0)
      continue;
    const double Value = CurveValue(Curve);
    // The first curve with points sets the start value. Starting from 0 would turn the maximum of
    // -10 and -5 into 0.
    Result = !Found ? Value : Largest ? std::max(Result, Value) : std::min(Result, Value);
    Found = true;
  }
  return Result;
}

}  // namespace

double TEnvelopeCurveList::TeMin() const
{
  return ListExtreme(
    *this, [](const TEnvelopeCurve& C) { return C.TeMin(); }, false);
}
double TEnvelopeCurveList::TcMin() const
{
  return ListExtreme(
    *this, [](const TEnvelopeCurve& C) { return C.TcMin(); }, false);
}
double TEnvelopeCurveList::TeMax() const
{
  return ListExtreme(
    *this, [](const TEnvelopeCurve& C) { return C.TeMax(); }, true);
}
double TEnvelopeCurveList::TcMax() const
{
  return ListExtreme(
    *this, [](const TEnvelopeCurve& C) { return C.TcMax(); }, true);
}

void TEnvelopeCurveList::SaveToStorage(TDataStorage& AStorage, const std::string& Section, const std::string& Key) const
{
  AStorage.WriteInteger(Section, Key + "NumEnv", Count());
  for (int I = 0; I < Count(); ++I)
    FItems[I]->SaveToStorage(AStorage, Section, Key + "Env_" + IntToStr(I));
}

void TEnvelopeCurveList::LoadFromStorage(const TDataStorage& AStorage, const std::string& Section,
                                         const std::string& Key)
{
  Clear();
  const int N = AStorage.ReadListCount(Section, Key + "NumEnv");
  for (int I = 0; I < N; ++I) {
    // Saving writes NumPts even for a curve without points, so a missing one means that no curve
    // was stored at this index.
    if (!AStorage.ValueExists(Section, Key + "Env_" + IntToStr(I) + "NumPts"))
      break;  // a corrupt count
    auto Curve = std::make_unique<TEnvelopeCurve>();
    Curve->LoadFromStorage(AStorage, Section, Key + "Env_" + IntToStr(I));
    AddOwned(std::move(Curve));
  }
}

// ---- TCompressorEnvelope --------------------------------------------------------------------------

TLimitRect TCompressorEnvelope::LowHighLimit() const
{
  // The hard limits, beyond which a point is an error. For polygons they are the outer extent
  // widened by the same 5 K as the warning band: Te from -30 to 10 becomes -35 to 15.
  if (!FUseNewEnvelope)
    return FLowHighLimit;
  const TLimitRect Extent = MinMaxLimit();
  return {Extent.TeMin - 5, Extent.TcMin - 5, Extent.TeMax + 5, Extent.TcMax + 5};
}

// The soft limits, beyond which a point only gets a warning. In polygon style they are the extent
// of all polygons, and an empty polygon list raises std::out_of_range.
TLimitRect TCompressorEnvelope::MinMaxLimit() const
{
  if (!FUseNewEnvelope)
    return FMinMaxLimit;
  return {FNewEnvelopes.TeMin(), FNewEnvelopes.TcMin(), FNewEnvelopes.TeMax(), FNewEnvelopes.TcMax()};
}

double TCompressorEnvelope::GetDT_sh_max(double Te) const
{
  // The suction temperature limit becomes a superheat limit that shrinks as Te rises. With 30 K
  // and 20 °C allowed, Te -20 gives min(30, 40) = 30 K and Te 0 gives 20 K.
  if (FDTshValid && FTsucValid)
    return std::min(FDTshMax, FTsucMax - Te);
  if (FDTshValid)
    return FDTshMax;
  return FTsucMax - Te;
}

double TCompressorEnvelope::GetDT_shH_max(double Te) const { return FDTshHSpecified ? FDTshHcurve : FTSucHCurve - Te; }

// The highest Tc depends on superheat: a line runs from the F curve's Tc at its superheat to the H
// curve's Tc at its own. With 60 °C at 10 K and 50 °C at 30 K, 20 K gives 55 °C, and 40 K
// extrapolates to 45 °C.
double TCompressorEnvelope::CurveTcLimit(double TeC, double DTshK) const
{
  double TcF = FFcurve.TcEnvelopeCurve(TeC);
  if (TcF < -KelvinOffset)
    TcF = DefaultCurveTcLimit;
  double TcH = FHcurve.TcEnvelopeCurve(TeC);
  // Without an H curve both ends get the same Tc, so superheat has no influence on the limit.
  if (TcH < -KelvinOffset)
    TcH = TcF;
  return TwoPointLine(FDTshFCurve, TcF, GetDT_shH_max(TeC), TcH, DTshK);
}

// Inside any polygon beats near any other, so the loop goes on after a near hit and returns early
// only for Inside. Band false leaves out the costly widening, and Near is then never answered.
TCompressorEnvelope::TPolygonPosition TCompressorEnvelope::PolygonPosition(double TeC, double TcC, bool Band) const
{
  try {
    const ClipperLib::IntPoint Point(PolygonCoordinate(TeC), PolygonCoordinate(TcC));
    bool Near = false;
    for (int I = 0; I < FNewEnvelopes.Count(); ++I) {
      ClipperLib::Path Polygon;
      for (const auto& Coordinate : FNewEnvelopes.Items(I).Coordinates())
        Polygon.emplace_back(PolygonCoordinate(Coordinate[ecTe]), PolygonCoordinate(Coordinate[ecTc]));
      // Clipper answers 0 only for a point outside; a point on the edge gives -1 and so counts as
      // inside.
      if (ClipperLib::PointInPolygon(Point, Polygon) != 0)
        return TPolygonPosition::Inside;
      if (!Band || Near)
        continue;
      ClipperLib::ClipperOffset Offset(PolygonMiterLimit, PolygonArcTolerance);
      // Round joins keep the band about 5 K wide around corners too.
      Offset.AddPath(Polygon, ClipperLib::jtRound, ClipperLib::etClosedPolygon);
      ClipperLib::Paths Widened;
      Offset.Execute(Widened, PolygonBand);
      if (!Widened.empty() && ClipperLib::PointInPolygon(Point, Widened[0]) != 0)
        Near = true;
    }
    return Near ? TPolygonPosition::Near : TPolygonPosition::Outside;
  } catch (const ECompressorEnvelopeError&) {
    // Range errors from PolygonCoordinate already have their own text and pass through unwrapped;
    // other standard exceptions are turned into the same type below, so callers handle just one.
    throw;
  } catch (const std::exception& E) {
    throw ECompressorEnvelopeError(std::string("Compressor envelope: polygon test failed: ") + E.what());
  }
}

bool TCompressorEnvelope::PointInEnvelope(double TeC, double TcC, double DTshK, double DTscK, TWarnList& WarnValue,
                                          TWarnList& ErrValue) const
{
  // The lists are emptied first, so on return they describe this point alone.
  ErrValue.Clear();
  WarnValue.Clear();
  if (FUseNewEnvelope) {
    // The polygon style judges Te and Tc only; superheat and subcooling are not looked at. A point
    // in the band is accepted with warning 40.
    switch (PolygonPosition(TeC, TcC, true)) {
      case TPolygonPosition::Inside: return true;
      case TPolygonPosition::Near: AddEntry(WarnValue, 40, NoValue, NoValue); return true;
      case TPolygonPosition::Outside: break;
    }
    AddEntry(ErrValue, -40, NoValue, NoValue);
    return false;
  }

  // The checks from here on do not stop at the first error, so the caller learns of each limit
  // that is broken.
  if (DTshK < 0)
    AddEntry(ErrValue, -8, DTshK, 0);
  if (DTscK < 0)
    AddEntry(ErrValue, -9, DTscK, 0);
  const TLimitRect Hard = LowHighLimit();
  // The slack decides whether the point is out at all, while the limits named below are compared
  // without it. At a TeMax of 10, Te 10.0005 alone passes, but it is listed as well once Tc is
  // out.
  if (!InsideWithTolerance(Hard, TeC, TcC)) {
    if (TeC < Hard.TeMin)
      AddEntry(ErrValue, -2, ToKelvin(TeC), ToKelvin(Hard.TeMin));
    if (TeC > Hard.TeMax)
      AddEntry(ErrValue, -3, ToKelvin(TeC), ToKelvin(Hard.TeMax));
    if (TcC < Hard.TcMin)
      AddEntry(ErrValue, -4, ToKelvin(TcC), ToKelvin(Hard.TcMin));
    if (TcC > Hard.TcMax)
      AddEntry(ErrValue, -5, ToKelvin(TcC), ToKelvin(Hard.TcMax));
  }
  const double DTshLimit = GetDT_sh_max(TeC);
  // The tolerance separates warning from error: with a limit of 20 K and a tolerance of 2 K, 21 K
  // ends as warning 6 below, and 22.5 K is error -6 with 22 K reported as the limit.
  if (DTshK > DTshLimit + FDTshTol + LimitSlack)
    AddEntry(ErrValue, -6, DTshK, DTshLimit + FDTshTol);
  if (DTscK > FDTscMax + LimitSlack)
    AddEntry(ErrValue, -7, DTscK, FDTscMax);
  const double TcLimit = CurveTcLimit(TeC, DTshK);
  if (TcC > TcLimit + FTcTol + LimitSlack)
    AddEntry(ErrValue, -5, ToKelvin(TcC), ToKelvin(TcLimit + FTcTol));
  // Warnings are worked out only for points without errors.
  if (ErrValue.Count() > 0)
    return false;

  const TLimitRect Soft = MinMaxLimit();
  if (!InsideWithTolerance(Soft, TeC, TcC)) {
    if (TeC < Soft.TeMin)
      AddEntry(WarnValue, 2, ToKelvin(TeC), ToKelvin(Soft.TeMin));
    if (TeC > Soft.TeMax)
      AddEntry(WarnValue, 3, ToKelvin(TeC), ToKelvin(Soft.TeMax));
    if (TcC < Soft.TcMin)
      AddEntry(WarnValue, 4, ToKelvin(TcC), ToKelvin(Soft.TcMin));
    if (TcC > Soft.TcMax)
      AddEntry(WarnValue, 5, ToKelvin(TcC), ToKelvin(Soft.TcMax));
  }
  if (FKcurve.PointBelowCurve(TeC, TcC)) {
    // Both points exist, because PointBelowCurve answers false for a curve with fewer than two.
    // The first segment's slope chooses the code.
    const bool Falling = FKcurve.GetCoordinate(0)[ecTc] >= FKcurve.GetCoordinate(1)[ecTc];
    AddEntry(WarnValue, Falling ? 17 : 11, NoValue, NoValue);
    // The K curve cuts the corner of high Te and low Tc, so these two limits are reported with it
    // even when the point lies within both.
    AddEntry(WarnValue, 3, ToKelvin(TeC), ToKelvin(Soft.TeMax));
    AddEntry(WarnValue, 4, ToKelvin(TcC), ToKelvin(Soft.TcMin));
  }
  // One entry covers both causes, and it reports Tc and its limit even when the superheat alone is
  // too high.
  if (TcC > TcLimit + LimitSlack || DTshK > DTshLimit + LimitSlack)
    AddEntry(WarnValue, 6, ToKelvin(TcC), ToKelvin(TcLimit));
  return true;
}

// True where PointInEnvelope would accept the point without any warning, but without building
// messages. A limit changed in one of the two has to be changed in the other to keep them in step.
bool TCompressorEnvelope::PointInsideEnvelope(double TeC, double TcC, double DTshK, double DTscK) const
{
  if (FUseNewEnvelope)
    return PolygonPosition(TeC, TcC, false) == TPolygonPosition::Inside;
  if (DTshK < 0 || DTscK < 0)
    return false;
  if (!InsideWithTolerance(LowHighLimit(), TeC, TcC))
    return false;
  const double DTshLimit = GetDT_sh_max(TeC);
  if (DTshK > DTshLimit + FDTshTol + LimitSlack)
    return false;
  if (DTscK > FDTscMax + LimitSlack)
    return false;
  const double TcLimit = CurveTcLimit(TeC, DTshK);
  if (TcC > TcLimit + FTcTol + LimitSlack)
    return false;
  // The soft limits reject here, where PointInEnvelope only warns.
  if (!InsideWithTolerance(MinMaxLimit(), TeC, TcC))
    return false;
  if (FKcurve.PointBelowCurve(TeC, TcC))
    return false;
  if (TcC > TcLimit + LimitSlack)
    return false;
  if (DTshK > DTshLimit + LimitSlack)
    return false;
  return true;
}

template <class V>
void TLimitRect::Fields(V&& Field)
{
  Field("TeMin", &TLimitRect::TeMin, 0.0);
  Field("TcMin", &TLimitRect::TcMin, 0.0);
  Field("TeMax", &TLimitRect::TeMax, 0.0);
  Field("TcMax", &TLimitRect::TcMax, 0.0);
}

template <class V>
void TCompressorEnvelope::Fields(V&& Field)
{
  using T = TCompressorEnvelope;
  // Older files kept the curves under prefix-less keys, and the polygon list under the plain keys
  // "NumEnv" and "Env_<i>": a part is loaded from there when only there its count is stored.
  const auto WithOlderKey = [](auto Member, std::string OlderKey, std::string CountName) {
    // Saving uses the current key only, so a part read from the older key moves to the new one at
    // the next save.
    return TCustomField{[Member](const T& E, TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          (E.*Member).SaveToStorage(S, Sec, Id);
                        },
                        [=](T& E, const TDataStorage& S, const std::string& Sec, const std::string& Id) {
                          // The current key wins when both counts are stored. When neither is, the
                          // part is loaded from the current key and ends up empty.
                          const bool Older =
                            !S.ValueExists(Sec, Id + CountName) && S.ValueExists(Sec, OlderKey + CountName);
                          (E.*Member).LoadFromStorage(S, Sec, Older ? OlderKey : Id);
                        }};
  };
  Field("Refrigerant", &T::FRefrigerant, "");
  // The envelope name is stored as "Application", the same term TLimitLink uses when it looks an
  // envelope up.
  Field("Application", &T::FEnvelopeName, "");
  Field("DTscMax", &T::FDTscMax, 0.0);
  Field("DTshMax", &T::FDTshMax, 0.0);
  Field("TsucMax", &T::FTsucMax, 0.0);
  Field("DTshValid", &T::FDTshValid, true);
  Field("TsucValid", &T::FTsucValid, true);
  Field("DTshTol", &T::FDTshTol, 0.0);
  Field("TcTol", &T::FTcTol, 0.0);
  Field("DTshFCurve", &T::FDTshFCurve, 0.0);
  Field("DTshHcurve", &T::FDTshHcurve, 0.0);
  Field("TSucHCurve", &T::FTSucHCurve, 0.0);
  Field("DTshHSpecified", &T::FDTshHSpecified, true);
  Field("LowHighLim_", &T::FLowHighLimit);
  Field("MinMaxLimit_", &T::FMinMaxLimit);
  Field("KCurve_", WithOlderKey(&T::FKcurve, "KCurve_", "NumPts"));
  Field("FCurve_", WithOlderKey(&T::FFcurve, "FCurve_", "NumPts"));
  Field("HCurve_", WithOlderKey(&T::FHcurve, "HCurve_", "NumPts"));
  Field("DLLR", &T::FDLLR, -2);
  Field("DLLF", &T::FDLLF, -2);
  Field("Mode", &T::FMode, -2);
  Field("HR", &T::FHR, 0.0);
  // Has to stay ahead of UseNewEnvelope, whose default counts the polygons loaded here.
  Field("NewEnv_", WithOlderKey(&T::FNewEnvelopes, "", "NumEnv"));
  // Older files do not say; the catalogue uses the polygon style exactly when it lists polygons.
  Field("UseNewEnvelope", &T::FUseNewEnvelope, [](const T& E) { return E.FNewEnvelopes.Count() > 0; });
}

// The body of Fields is visible only in this source file, so the template that uses it is
// instantiated here.
template class TSaved<TCompressorEnvelope>;

// ---- TCompressorEnvelopeList ----------------------------------------------------------------------

TCompressorEnvelope& TCompressorEnvelopeList::Items(int Index) const
{
  if (Index < 0 || Index >= Count())
    throw std::out_of_range("Compressor envelope list index out of bounds (" + IntToStr(Index) + ")");
  return *FItems[static_cast<std::size_t>(Index)];
}

int TCompressorEnvelopeList::Add(std::unique_ptr<TCompressorEnvelope> AEnvelope)
{
  FItems.push_back(std::move(AEnvelope));
  return Count() - 1;
}

// The link is refrigerant and envelope name joined by a comma without a space, as in
// "R134a,Standard". The first match counts, and -1 means none.
int TCompressorEnvelopeList::IndexOfEnvelope(const std::string& ALink) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[I]->Refrigerant() + "," + FItems[I]->EnvelopeName(), ALink))
      return I;
  return -1;
}

int TCompressorEnvelopeList::IndexOfEnvelope(const TLimitLink& ALink) const
{
  for (int I = 0; I < Count(); ++I)
    if (SameText(FItems[I]->EnvelopeName(), ALink.Application) && SameText(FItems[I]->Refrigerant(), ALink.Refrigerant))
      return I;
  return -1;
}

// ---- TCoeffLimit ----------------------------------------------------------------------------------

// The polynomial set and the envelope are the catalogue's: a copy refers to the same ones.
template <class V>
void TCoeffLimit::Fields(V&& Field)
{
  Field(NotStored, &TCoeffLimit::FCoeff);
  Field(NotStored, &TCoeffLimit::FLimit);
  Field(NotStored, &TCoeffLimit::FMessages);
  Field(NotStored, &TCoeffLimit::FRatingCondition);
}

template class TCopied<TCoeffLimit>;

bool TCoeffLimit::ASERCOMCertified() const { return FCoeff != nullptr && FCoeff->Asercom(); }

bool TCoeffLimit::PointInCompressorEnvelope(TCompressorCycle& ACycle) { return PointInEnvelope(ACycle, false); }

bool TCoeffLimit::PointInCondUnitEnvelope(TCompressorCycle& ACycle) { return PointInEnvelope(ACycle, true); }

bool TCoeffLimit::PointInEnvelope(TCompressorCycle& ACycle, bool CondUnit)
{
  TOperatingConditions& OpCond = ACycle.OperatingConditions();
  const double Te = OpCond.EvapOpCond().Te();
  double DTshTot = 0;
  double DTshUse = 0;
  double DTscTot = 0;
  double DTscUse = 0;
  OpCond.GetSuperheatSubcooling(Te, DTshTot, DTshUse, DTscTot, DTscUse, nullptr);
  // A total equal to MinDT is judged as 0 K; the same holds for subcooling below.
  if (SameValue(DTshTot, MinDT))
    DTshTot = 0;
  if (SameValue(DTscTot, MinDT))
    DTscTot = 0;
  TMessages& Messages = FMessages.Use();
  // Emptied before the test for a limit, so that without an envelope the answer is false with no
  // messages left from an earlier point.
  Messages.Warnings.Clear();
  Messages.Errors.Clear();
  if (FLimit == nullptr)
    return false;
  // A condensing unit's envelope is drawn over ambient temperature, which takes the place of Tc in
  // the test and in the messages.
  const double Upper = CondUnit ? OpCond.CondOpCond().Tamb() : OpCond.CondOpCond().Tc();
  return FLimit->PointInEnvelope(Te - KelvinOffset, Upper - KelvinOffset, DTshTot, DTscTot, Messages.Warnings,
                                 Messages.Errors);
}

}  // namespace trellisor
