#pragma once
// Plane geometry for the multi-ejector's motive envelope: points, polygons, an orientation test, a
// segment intersection test and a point-in-polygon test by counting crossings of a test segment.

#include <array>
#include <vector>

namespace trellisor {

struct TPoint2D
{
  double x = 0.0;
  double y = 0.0;
};

// Points in order; the last one is joined back to the first.
using TPolygon2D = std::vector<TPoint2D>;

// Start values of a search for the extent of a set of points: each minimum starts at +1e300 and each
// maximum at -1e300, so the first point replaces them.
struct TEmptyExtent
{
  double MinX;
  double MaxX;
  double MinY;
  double MaxY;
  double MinZ;
  double MaxZ;
};
inline constexpr TEmptyExtent EmptyExtent{1e300, -1e300, 1e300, -1e300, 1e300, -1e300};

// cos, sin and tan of whole degrees 0..359. At 90 and 270 degrees the tangent is a finite number of
// very large magnitude.
extern const std::array<double, 360> CosTable;
extern const std::array<double, 360> SinTable;
extern const std::array<double, 360> TanTable;

// +1 when the turn from point 1 through point 2 to point 3 is counter-clockwise (y upwards), -1 when
// clockwise, 0 when the three lie on a line. A cross product that is not a number counts as +1.
int Orientation2D(double x1, double y1, double x2, double y2, double x3, double y3);

// Whether the segments (x1, y1)-(x2, y2) and (x3, y3)-(x4, y4) meet. An end point on the other segment
// meets; collinear segments never meet, not even when they overlap.
bool SegmentsIntersect2D(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);

// Whether (px, py) lies inside Polygon, by the parity of the edges that the test segment from (px, py)
// to (qx, qy) meets; (qx, qy) must lie outside the polygon. A crossing exactly through a corner meets
// both edges there and counts twice.
bool PtInPolygon2D(const TPolygon2D& Polygon, double px, double py, double qx, double qy);

}  // namespace trellisor
