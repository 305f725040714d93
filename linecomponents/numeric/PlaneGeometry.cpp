/*
 * Fills the degree tables and decides how points, segments and polygons lie to each other. The
 * polygon test counts edges through the segment test, which compares signs from the orientation
 * test.
 */
#include "linecomponents/numeric/PlaneGeometry.h"

#include <cmath>

namespace trellisor {

namespace {

enum class TTrigKind
{
  Cos,
  Sin,
  Tan
};

std::array<double, 360> MakeTable(TTrigKind Kind)
{
  // Degrees to radians in extended precision, then rounded to double once.
  constexpr long double DegToRad = 0.017453292519943295769L;
  std::array<double, 360> table{};
  for (int d = 0; d < 360; ++d) {
    const long double a = d * DegToRad;
    switch (Kind) {
      case TTrigKind::Cos: table[static_cast<std::size_t>(d)] = static_cast<double>(std::cos(a)); break;
      case TTrigKind::Sin: table[static_cast<std::size_t>(d)] = static_cast<double>(std::sin(a)); break;
      case TTrigKind::Tan: table[static_cast<std::size_t>(d)] = static_cast<double>(std::tan(a)); break;
    }
  }
  return table;
}

}  // namespace

// These tables are filled at program start, so initializers of globals in other source files must
// not depend on them.
const std::array<double, 360> CosTable = MakeTable(TTrigKind::Cos);
const std::array<double, 360> SinTable = MakeTable(TTrigKind::Sin);
const std::array<double, 360> TanTable = MakeTable(TTrigKind::Tan);

int Orientation2D(double x1, double y1, double x2, double y2, double x3, double y3)
{
  // For (0, 0), (1, 0), (0, 1) this is 1*1 - 0*0 = 1, a left turn.
  const double d = (x2 - x1) * (y3 - y1) - (x3 - x1) * (y2 - y1);
  if (d < 0.0)
    return -1;
  if (d == 0.0)
    return 0;
  return 1;
}

bool SegmentsIntersect2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4)
{
  // Each segment must have the other's end points on different sides; for collinear segments all
  // four results are 0.
  return Orientation2D(x1, y1, x2, y2, x3, y3) != Orientation2D(x1, y1, x2, y2, x4, y4) &&
         Orientation2D(x3, y3, x4, y4, x1, y1) != Orientation2D(x3, y3, x4, y4, x2, y2);
}

bool PtInPolygon2D(const TPolygon2D& Polygon, double px, double py, double qx, double qy)
{
  const std::size_t n = Polygon.size();
  std::size_t hits = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const TPoint2D& a = Polygon[i];
    // The modulo joins the last point to the first; an empty polygon never gets here and yields
    // false.
    const TPoint2D& b = Polygon[(i + 1) % n];
    if (SegmentsIntersect2D(a.x, a.y, b.x, b.y, px, py, qx, qy))
      ++hits;
  }
  return hits % 2 == 1;
}

}  // namespace trellisor
