/*
 * Converts contours of cubic segments to polylines by recursive halving. Control points are
 * transformed first, so the limits in the options apply in the target space. Each piece is tested
 * against the limits on deviation, turn and length; one that passes adds its end point, and one
 * that fails is split in two. A point budget, shared by all contours of one FlattenContours call,
 * stops further splitting when it runs out.
 */
#include "engine/vector/flattener.h"

#include <algorithm>
#include <cmath>

namespace Engine::Vector {
namespace {

// 2^12 pieces per cubic at most, whatever limits are asked for.
constexpr int kMaxSubdivision = 12;
constexpr float kMinDeviation = 1e-6f;
// Floats resolve about 1e-7 of a coordinate's size; limits finer than a few of those steps only
// pile up points that round onto each other.
constexpr float kPrecisionSteps = 4e-6f;
constexpr float kSamePoint = 1e-6f;
constexpr std::size_t kPointBudget = 1u << 17;

// Holds references to the caller's options, output and budget, so it must not outlive them.
struct Flattening {
  const FlattenOptions& options;
  Polyline& out;
  std::size_t& budget;

  static float DistanceToChord(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float length = ab.Length();
    // A segment that returns to its start has no chord direction, and dividing by its length would
    // blow up; distance to the start point is used instead.
    if (length < kSamePoint) return Vec2::Distance(p, a);
    // Cross product over base length gives the height: for a = (0, 0), b = (4, 0), p = (1, 3) it
    // is 12 / 4 = 3.
    return std::fabs(Vec2::Cross(ab, p - a)) / length;
  }

  // The tangent of a cubic stays inside the directions of its control polygon, so the polygon's
  // total turn bounds the curve's.
  static float ControlTurnRadians(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
    Vec2 edges[3] = {p1 - p0, p2 - p1, p3 - p2};
    float turn = 0;
    Vec2 previous;
    bool havePrevious = false;
    for (Vec2 e : edges) {
      // A zero-length edge has no direction; skipping it measures the turn between the real edges
      // on either side.
      if (e.SqrLength() < kSamePoint * kSamePoint) continue;
      if (havePrevious) turn += std::fabs(std::atan2(Vec2::Cross(previous, e), Vec2::Dot(previous, e)));
      previous = e;
      havePrevious = true;
    }
    return turn;
  }

  bool FlatEnough(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) const {
    // Scales the finest useful limit with the position: near coordinate 1000 it is 0.004.
    float magnitude = std::max({std::fabs(p0.x), std::fabs(p0.y), std::fabs(p3.x), std::fabs(p3.y)});
    float resolution = std::max(kMinDeviation, magnitude * kPrecisionSteps);
    float polygon = Vec2::Distance(p0, p1) + Vec2::Distance(p1, p2) + Vec2::Distance(p2, p3);
    // Comes before the angle test, since a tiny piece with a sharp turn would otherwise be split
    // down to the depth limit.
    if (polygon <= resolution) return true;
    // A cubic strays at most 3/4 of its farthest control point's distance from the chord.
    float deviation = 0.75f * std::max(DistanceToChord(p1, p0, p3), DistanceToChord(p2, p0, p3));
    if (deviation > std::max(options.maxDeviation, resolution)) return false;
    if (options.maxAngleDegrees > 0 && ControlTurnRadians(p0, p1, p2, p3) > options.maxAngleDegrees * kDegToRad) {
      return false;
    }
    // The control polygon is at least as long as the curve, so a piece passing this test is no
    // longer than stepDistance.
    if (options.stepDistance > 0 && polygon > options.stepDistance) return false;
    return true;
  }

  // Drops non-finite points and ones that coincide with the last; only points really added use up
  // budget.
  void Emit(Vec2 p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    if (!out.points.empty() && Vec2::Distance(out.points.back(), p) < kSamePoint) return;
    out.points.push_back(p);
    if (budget > 0) --budget;
  }

  void Subdivide(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int depth) {
    // With the budget gone, each remaining piece shrinks to its end point, so the polyline still
    // reaches the contour's end.
    if (depth >= kMaxSubdivision || budget == 0 || FlatEnough(p0, p1, p2, p3)) {
      Emit(p3);
      return;
    }
    // De Casteljau's split at the middle: x values 0, 0, 8, 8 give 0, 4, 8, then 2, 6, then mid 4.
    // The left half goes first to keep the points in order, and its end is the right half's start.
    Vec2 p01 = (p0 + p1) * 0.5f, p12 = (p1 + p2) * 0.5f, p23 = (p2 + p3) * 0.5f;
    Vec2 p012 = (p01 + p12) * 0.5f, p123 = (p12 + p23) * 0.5f;
    Vec2 mid = (p012 + p123) * 0.5f;
    Subdivide(p0, p01, p012, mid, depth + 1);
    Subdivide(mid, p123, p23, p3, depth + 1);
  }
};

Polyline Flatten(const Contour& contour, const Affine2D& transform, const FlattenOptions& options,
                 std::size_t& budget) {
  Polyline out;
  out.closed = contour.closed;
  Flattening f{options, out, budget};
  Vec2 current = transform.TransformPoint(contour.start);
  f.Emit(current);
  for (const CubicSegment& s : contour.segments) {
    Vec2 end = transform.TransformPoint(s.end);
    f.Subdivide(current, transform.TransformPoint(s.control1), transform.TransformPoint(s.control2), end, 0);
    current = end;
  }
  // A closed polyline leaves its last edge implied, so a final point equal to the first is
  // removed.
  if (out.closed && out.points.size() > 1 && Vec2::Distance(out.points.front(), out.points.back()) < kSamePoint) {
    out.points.pop_back();
  }
  return out;
}

}  // namespace

Polyline FlattenContour(const Contour& contour, const Affine2D& transform, const FlattenOptions& options) {
  std::size_t budget = kPointBudget;
  return Flatten(contour, transform, options, budget);
}

std::vector<Polyline> FlattenContours(const std::vector<Contour>& contours, const Affine2D& transform,
                                      const FlattenOptions& options) {
  std::vector<Polyline> result;
  std::size_t budget = kPointBudget;
  for (const Contour& c : contours) {
    Polyline p = Flatten(c, transform, options, budget);
    // Contours that collapse to fewer than two points are left out, so result indices need not
    // match the input's.
    if (p.points.size() >= 2) result.push_back(std::move(p));
  }
  return result;
}

}  // namespace Engine::Vector
