/*
 * Checks that curves turned into polylines keep to the limits asked for, measured after the
 * transform. Paths are written as SVG path data, parsed into cubic contours and then flattened.
 * Points sampled from the true cubics are compared with the polyline, whose own chords are checked
 * for length and turn. Further cases cover straight and closed contours, the cap on subdivision
 * and a contour without extent.
 */
#include "engine/vector/flattener.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/vector/path_data.h"

namespace Engine::Vector {
namespace {

// A segment does not store its start, so the caller passes the previous segment's end as p0.
Vec2 CubicAt(Vec2 p0, const CubicSegment& s, float t) {
  float u = 1 - t;
  return p0 * (u * u * u) + s.control1 * (3 * u * u * t) + s.control2 * (3 * u * t * t) + s.end * (t * t * t);
}

// Needs at least one point, since n - 1 would wrap for an empty open line. A closed line has one
// more segment, from the last point back to the first. A zero-length segment takes t = 0 to avoid
// dividing by zero.
float DistanceToPolyline(Vec2 p, const Polyline& line) {
  float best = 1e30f;
  std::size_t n = line.points.size();
  std::size_t segments = line.closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    Vec2 a = line.points[i], b = line.points[(i + 1) % n], ab = b - a;
    float t = ab.SqrLength() > 0 ? Mathf::Clamp01(Vec2::Dot(p - a, ab) / ab.SqrLength()) : 0;
    best = std::min(best, Vec2::Distance(p, a + ab * t));
  }
  return best;
}

TEST(FlattenerTest, EachLimitHoldsAfterTheTransform) {
  struct Case {
    const char* name;
    FlattenOptions options;
    Affine2D transform;
  };
  // The options are step distance, deviation and angle, in that order. A zero step or angle skips
  // its check below, and a deviation of 100 is too loose to matter on a curve about 70 units
  // across.
  const Case cases[] = {
      {"deviation only", {0, 0.05f, 0}, Affine2D::Identity()},
      {"coarse deviation", {0, 2.0f, 0}, Affine2D::Identity()},
      {"angle", {0, 100, 5}, Affine2D::Identity()},
      {"step", {3, 100, 0}, Affine2D::Identity()},
      {"all, scaled up", {4, 0.1f, 8}, Affine2D::Scaling({5, 3})},
      {"all, rotated", {2, 0.02f, 4}, Affine2D::TRS({7, -2}, 33, {0.5f, 2})},
  };
  // An S-shaped cubic flowing smoothly into a quarter circle: both curvatures and an inflection.
  PathData path = ParsePathData("M0 0 C40 0 0 40 40 40 A30 30 0 0 1 70 70");
  ASSERT_TRUE(path.ok);
  const Contour& contour = path.contours[0];
  for (const Case& c : cases) {
    Polyline line = FlattenContour(contour, c.transform, c.options);
    ASSERT_GE(line.points.size(), 2u) << c.name;
    Vec2 p0 = contour.start;
    for (const CubicSegment& s : contour.segments) {
      for (int i = 0; i <= 64; ++i) {
        Vec2 p = c.transform.TransformPoint(CubicAt(p0, s, i / 64.0f));
        EXPECT_LE(DistanceToPolyline(p, line), c.options.maxDeviation + 1e-3f) << c.name;
      }
      p0 = s.end;
    }
    for (std::size_t i = 1; i < line.points.size(); ++i) {
      Vec2 d = line.points[i] - line.points[i - 1];
      if (c.options.stepDistance > 0) {
        EXPECT_LE(d.Length(), c.options.stepDistance + 1e-3f) << c.name;
      }
      if (c.options.maxAngleDegrees > 0 && i + 1 < line.points.size()) {
        Vec2 e = line.points[i + 1] - line.points[i];
        // The angle between two chords needs no normalising this way; fabs drops the sign because
        // the S bends both ways.
        float turn = std::fabs(std::atan2(Vec2::Cross(d, e), Vec2::Dot(d, e))) * kRadToDeg;
        // Consecutive chords of a curve turn by no more than the tangent does over both.
        EXPECT_LE(turn, 2 * c.options.maxAngleDegrees + 1e-2f) << c.name << " at point " << i;
      }
    }
    EXPECT_EQ(line.points.front(), c.transform.TransformPoint(contour.start)) << c.name;
  }
}

TEST(FlattenerTest, StraightLinesStaySingleSegmentsAndClosedOnesDoNotRepeat) {
  PathData square = ParsePathData("M0 0 H10 V10 H0 Z");
  Polyline line = FlattenContour(square.contours[0], Affine2D::Identity(), {});
  EXPECT_TRUE(line.closed);
  // The return to (0,0) is left to the closed flag, so four sides give four points.
  EXPECT_EQ(line.points, (std::vector<Vec2>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));

  // A tiny deviation limit must not run away on a huge curve: the subdivision is capped.
  PathData huge = ParsePathData("M0 0 C1e6 0 1e6 1e6 0 1e6");
  // No chord meets a deviation of zero on a curve, so the cap alone ends the subdivision: 4097
  // points are 4096 chords and the start.
  Polyline capped = FlattenContour(huge.contours[0], Affine2D::Identity(), {0, 0, 0});
  EXPECT_LE(capped.points.size(), 4097u);
  EXPECT_GT(capped.points.size(), 100u);

  // A contour that collapses to one point is left out.
  PathData dot = ParsePathData("M5 5 L5 5");
  EXPECT_TRUE(FlattenContours(dot.contours, Affine2D::Identity(), {}).empty());
}

}  // namespace
}  // namespace Engine::Vector
