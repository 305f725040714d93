#include "linecomponents/numeric/PlaneGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace trellisor {

namespace {

TEST(PlaneGeometry, Orientation)
{
  struct Case
  {
    double x1, y1, x2, y2, x3, y3;
    int expected;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
    {0, 0, 1, 0, 0, 1, +1},    // counter-clockwise
    {0, 0, 0, 1, 1, 0, -1},    // clockwise
    {0, 0, 1, 1, 3, 3, 0},     // on a line
    {0, 0, 1, 1, 1, 1, 0},     // repeated point
    {0, 0, nan, 1, 1, 0, +1},  // not a number counts as counter-clockwise
  };
  for (const Case& c : cases)
    EXPECT_EQ(Orientation2D(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3), c.expected);
}

TEST(PlaneGeometry, SegmentsIntersect)
{
  struct Case
  {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    bool expected;
  };
  const Case cases[] = {
    {0, 0, 2, 2, 0, 2, 2, 0, true},    // proper crossing
    {0, 0, 1, 0, 2, 0, 3, 0, false},   // collinear, apart
    {0, 0, 2, 0, 1, 0, 3, 0, false},   // collinear, overlapping: still no meeting
    {0, 0, 2, 0, 1, 0, 1, 5, true},    // end point on the other segment
    {0, 0, 2, 0, 3, 0, 3, 5, false},   // end point on the other's line, outside it
    {0, 0, 2, 0, 0, 1, 2, 1, false},   // parallel
    {0, 0, 1, 1, 2, 0, 3, -1, false},  // apart
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SegmentsIntersect2D(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4), c.expected);
    // Symmetric in the two segments.
    EXPECT_EQ(SegmentsIntersect2D(c.x3, c.y3, c.x4, c.y4, c.x1, c.y1, c.x2, c.y2), c.expected);
  }
}

TEST(PlaneGeometry, PointInPolygon)
{
  const TPolygon2D square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  struct Case
  {
    double px, py, qx, qy;
    bool expected;
  };
  const Case cases[] = {
    {5, 5, 1e7, 10, true},
    {15, 5, 1e7, 10, false},
    // On the top edge, the test segment along that edge's line: the top edge does not count, the
    // right edge does.
    {5, 10, 1e7, 10, true},
    // Through the corner (10, 10): both edges there are met, two crossings.
    {5, 5, 15, 15, false},
    {-5, 5, 1e7, 10, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PtInPolygon2D(square, c.px, c.py, c.qx, c.qy), c.expected) << c.px << ", " << c.py;

  const TPolygon2D triangle{{0, 0}, {4, 0}, {0, 4}};
  EXPECT_TRUE(PtInPolygon2D(triangle, 1, 1, 100, 37));
  EXPECT_FALSE(PtInPolygon2D(triangle, 3, 3, 100, 37));
  EXPECT_FALSE(PtInPolygon2D(TPolygon2D{}, 0, 0, 1, 1));
  EXPECT_FALSE(PtInPolygon2D(TPolygon2D{{1, 1}}, 0, 0, 5, 5));  // one point: an edge of zero length
}

TEST(PlaneGeometry, TablesAndExtent)
{
  EXPECT_NEAR(SinTable[30], 0.5, 1e-15);
  EXPECT_EQ(CosTable[0], 1.0);
  EXPECT_EQ(SinTable[0], 0.0);
  EXPECT_NEAR(TanTable[45], 1.0, 1e-15);
  EXPECT_NEAR(CosTable[120], -0.5, 1e-15);
  EXPECT_NEAR(SinTable[359], -std::sin(M_PI / 180.0), 1e-15);
  // The tangent at 90 and 270 degrees is finite and very large.
  EXPECT_TRUE(std::isfinite(TanTable[90]));
  EXPECT_GT(std::fabs(TanTable[90]), 1e15);
  EXPECT_TRUE(std::isfinite(TanTable[270]));
  EXPECT_GT(std::fabs(TanTable[270]), 1e15);

  EXPECT_EQ(EmptyExtent.MinX, 1e300);
  EXPECT_EQ(EmptyExtent.MaxX, -1e300);
  EXPECT_EQ(EmptyExtent.MinY, 1e300);
  EXPECT_EQ(EmptyExtent.MaxY, -1e300);
  EXPECT_EQ(EmptyExtent.MinZ, 1e300);
  EXPECT_EQ(EmptyExtent.MaxZ, -1e300);
}

}  // namespace

}  // namespace trellisor
