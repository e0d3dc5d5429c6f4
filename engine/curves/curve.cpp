/*
 * Evaluates a spline by arc length from a shape cached in the curve node's own space. The shape
 * queries first call Refresh(), which gathers the control points and rebuilds the segments and the
 * length table if the points or settings changed. LocalPosition() and LocalTangent() read the
 * cache as it stands, so Refresh() must run before them. World results are converted from local
 * ones at the end.
 */
#include "engine/curves/curve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/curves/curve_point.h"

namespace Engine {

namespace {
constexpr int kMaxSamplesPerSegment = 1024;
constexpr int kMaxSearchSamples = 100000;
// Each round keeps 0.618 of the interval, so 24 rounds narrow it to about a hundred-thousandth.
constexpr int kRefineIterations = 24;
// Centripetal Catmull–Rom: knot spacing is the square root of the chord length.
constexpr float kCatmullRomAlpha = 0.5f;
constexpr float kMinKnot = 1e-4f;

// Points 4 units apart give a knot of 2. Coincident points give kMinKnot, which keeps the
// divisions in CatmullRomSegment() away from zero.
float Knot(Vec2 a, Vec2 b) { return std::max(std::pow(Vec2::Distance(a, b), kCatmullRomAlpha), kMinKnot); }

// The Bézier form of the centripetal Catmull–Rom segment from p1 to p2.
CubicBezier CatmullRomSegment(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3) {
  float d1 = Knot(p0, p1), d2 = Knot(p1, p2), d3 = Knot(p2, p3);
  // m1 and m2 are the tangents at p1 and p2, scaled by d2 to a 0..1 parameter; a third of each
  // becomes a Bézier handle. For points 4 apart on a line, m1 = (2 - 2 + 2) * 2 = 4, which is even
  // motion.
  Vec2 m1 = ((p1 - p0) / d1 - (p2 - p0) / (d1 + d2) + (p2 - p1) / d2) * d2;
  Vec2 m2 = ((p2 - p1) / d2 - (p3 - p1) / (d2 + d3) + (p3 - p2) / d3) * d2;
  return {p1, p1 + m1 / 3, p2 - m2 / 3, p2};
}
}  // namespace

void Curve::SetType(CurveType value) {
  type = value;
  // Raised even when the value is unchanged, so each setter call leads to one rebuild at the next
  // query.
  ++settingsVersion;
}

void Curve::SetClosed(bool value) {
  closed = value;
  ++settingsVersion;
}

void Curve::SetControlNodes(std::vector<Ref<Node>> nodes) {
  controlNodes = std::move(nodes);
  ++settingsVersion;
}

void Curve::SetSamplesPerSegment(int samples) {
  samplesPerSegment = std::clamp(samples, 1, kMaxSamplesPerSegment);
  ++settingsVersion;
}

int Curve::ControlPointCount() const { return static_cast<int>(GatherPoints().size()); }

std::vector<Curve::ControlPoint> Curve::GatherPoints() const {
  std::vector<ControlPoint> points;
  Node* self = GetNode();
  if (!self) return points;
  std::vector<Node*> nodes;
  if (controlNodes.empty()) {
    for (int i = 0; i < self->ChildCount(); ++i) {
      if (!self->Child(i)->IsDestroyed()) nodes.push_back(self->Child(i));
    }
  } else {
    for (const Ref<Node>& ref : controlNodes) {
      // An empty reference is skipped, and the curve joins the points on either side of it.
      if (Node* node = ref.Get()) nodes.push_back(node);
    }
  }
  const RectTransform& space = self->Transform();
  for (Node* node : nodes) {
    const RectTransform& t = node->Transform();
    ControlPoint point;
    point.position = space.InverseTransformPoint(t.Position());
    if (const CurvePoint* handles = node->GetComponent<CurvePoint>()) {
      // Handles are transformed as vectors, so the nodes' positions do not shift them.
      point.handleIn = space.InverseTransformVector(t.TransformVector(handles->HandleIn()));
      point.handleOut = space.InverseTransformVector(t.TransformVector(handles->HandleOut()));
    }
    points.push_back(point);
  }
  return points;
}

void Curve::BuildSegments(const std::vector<ControlPoint>& p) const {
  std::vector<CubicBezier>& segments = cache.segments;
  segments.clear();
  int n = static_cast<int>(p.size());
  if (n < 2) return;
  // A closed curve has one more segment, from the last point back to the first: 4 points give 4
  // segments, or 3 when open.
  int count = closed ? n : n - 1;
  auto at = [&](int i) -> Vec2 {
    // Adding n before the second remainder handles negative indices: with n = 4, index -1 becomes
    // 3.
    if (closed) return p[((i % n) + n) % n].position;
    // Open ends continue straight on, mirrored through the end point.
    if (i < 0) return p[0].position * 2 - p[1].position;
    if (i >= n) return p[n - 1].position * 2 - p[n - 2].position;
    return p[i].position;
  };
  for (int i = 0; i < count; ++i) {
    const ControlPoint& a = p[i];
    const ControlPoint& b = p[(i + 1) % n];
    if (type == CurveType::Bezier) {
      segments.push_back({a.position, a.position + a.handleOut, b.position + b.handleIn, b.position});
    } else {
      segments.push_back(CatmullRomSegment(at(i - 1), at(i), at(i + 1), at(i + 2)));
    }
  }
}

void Curve::Refresh() const {
  std::vector<ControlPoint> points = GatherPoints();
  // Version 0 means never built, so the first call builds even for a curve without points. Queries
  // are const yet write the cache here, so they must not run on several threads at once.
  if (cache.version != 0 && cache.settingsVersion == settingsVersion && points == cache.points) return;
  cache.points = std::move(points);
  cache.settingsVersion = settingsVersion;
  BuildSegments(cache.points);
  cache.table.Build(cache.segments, samplesPerSegment);
  ++cache.version;
}

std::uint64_t Curve::Version() const {
  Refresh();
  return cache.version;
}

float Curve::Wrap(float t) const {
  if (!std::isfinite(t)) return 0;
  if (!closed) return Mathf::Clamp01(t);
  float w = t - std::floor(t);
  // A tiny negative t such as -1e-9 rounds to exactly 1 after the subtraction, which is outside
  // the wrapped range.
  return w >= 1 ? 0 : w;
}

Vec2 Curve::LocalPosition(float t) const {
  // Fewer than two points make no segment: a lone point stands for the whole curve, and no points
  // give the origin.
  if (cache.segments.empty()) return cache.points.empty() ? Vec2{} : cache.points.front().position;
  ArcLengthTable::Location at = cache.table.Locate(Wrap(t) * cache.table.Length());
  return cache.segments[at.segment].Point(at.t);
}

Vec2 Curve::LocalTangent(float t) const {
  if (cache.segments.empty()) return {1, 0};
  ArcLengthTable::Location at = cache.table.Locate(Wrap(t) * cache.table.Length());
  const CubicBezier& segment = cache.segments[at.segment];
  Vec2 d = segment.Derivative(at.t);
  if (d.SqrLength() > 1e-10f) return d.Normalized();
  // A handle of zero length leaves no derivative at the end: look a little either side.
  constexpr float kProbe = 1e-3f;
  // The clamps make the probe one-sided at the ends: at t = 0 it compares 0.001 with 0.
  Vec2 around = segment.Point(std::min(at.t + kProbe, 1.0f)) - segment.Point(std::max(at.t - kProbe, 0.0f));
  if (around.SqrLength() > 1e-12f) return around.Normalized();
  // Last resort for a segment whose points nearly coincide around t; a segment without any extent
  // points along x.
  Vec2 chord = segment.p3 - segment.p0;
  return chord.SqrLength() > 0 ? chord.Normalized() : Vec2{1, 0};
}

Vec2 Curve::PositionAt(float t, CurveSpace space) const {
  Refresh();
  Vec2 local = LocalPosition(t);
  return space == CurveSpace::World && GetNode() ? Transform().TransformPoint(local) : local;
}

Vec2 Curve::TangentAt(float t, CurveSpace space) const {
  Refresh();
  Vec2 local = LocalTangent(t);
  if (space == CurveSpace::Local || !GetNode()) return local;
  // Scaling changes the vector's length, so it is normalized again. If the transform flattens it
  // to nothing, the local direction is returned.
  Vec2 world = Transform().TransformVector(local).Normalized();
  return world.SqrLength() > 0 ? world : local;
}

float Curve::Length(CurveSpace space) const {
  Refresh();
  if (space == CurveSpace::Local || !GetNode()) return cache.table.Length();
  Affine2D m = Transform().WorldMatrix();
  const std::vector<Vec2>& samples = cache.table.Samples();
  double total = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    // Each chord is transformed before it is measured, because an uneven scale stretches by
    // direction: a scale of (2, 1) doubles horizontal chords and leaves vertical ones alone.
    total += m.TransformVector(samples[i] - samples[i - 1]).Length();
  }
  return static_cast<float>(total);
}

std::vector<Vec2> Curve::SamplePoints(int perSegment, CurveSpace space) const {
  Refresh();
  const int steps = std::clamp(perSegment, 1, kMaxSamplesPerSegment);
  std::vector<Vec2> points;
  if (cache.segments.empty()) {
    if (!cache.points.empty()) points.push_back(cache.points.front().position);
  } else {
    points.reserve(cache.segments.size() * static_cast<std::size_t>(steps) + 1);
    for (const CubicBezier& segment : cache.segments) {
      // Steps are even in the segment's own t, not in distance. k stops before the segment's end,
      // which is the next one's start, so 3 segments of 10 steps give 31 points with the final
      // end.
      for (int k = 0; k < steps; ++k) points.push_back(segment.Point(static_cast<float>(k) / static_cast<float>(steps)));
    }
    points.push_back(cache.segments.back().p3);
  }
  if (space == CurveSpace::World && GetNode()) {
    for (Vec2& p : points) p = Transform().TransformPoint(p);
  }
  return points;
}

float Curve::ClosestParameter(Vec2 point, float from, float to, float step, CurveSpace space) const {
  Refresh();
  // Written as a negation so that NaN is caught as well.
  if (!(step > 0) || !std::isfinite(step)) {
    Log::Warning("Curve on '" + (GetNode() ? GetNode()->Path() : std::string()) + "': search step must be positive");
    step = kDefaultSearchStep;
  }
  if (!std::isfinite(from)) from = 0;
  if (!std::isfinite(to)) to = 1;
  float start, span;
  if (closed) {
    start = from;
    span = to - from;
    // For 0.9 to 0.1 the span is -0.8, and adding ceil(0.8) = 1 gives 0.2.
    if (span < 0) span += std::ceil(-span);  // 0.9 → 0.1 goes forwards over 1
    span = std::min(span, 1.0f);
  } else {
    // On an open curve the order of the bounds does not matter.
    start = Mathf::Clamp01(std::min(from, to));
    span = Mathf::Clamp01(std::max(from, to)) - start;
  }
  // Limits the coarse search to about kMaxSearchSamples evaluations, however small the requested
  // step is.
  step = std::max(step, span / kMaxSearchSamples);
  Vec2 target = space == CurveSpace::World && GetNode() ? Transform().InverseTransformPoint(point) : point;
  // Distances are compared in the requested space, since under an uneven scale the nearest point
  // in local space may not be the nearest in the world.
  Affine2D toSpace = space == CurveSpace::World && GetNode() ? Transform().WorldMatrix() : Affine2D::Identity();
  Vec2 targetInSpace = toSpace.TransformPoint(target);
  auto distanceAt = [&](float offset) {
    return (toSpace.TransformPoint(LocalPosition(start + offset)) - targetInSpace).SqrLength();
  };

  // The small subtraction stops rounding from adding a step when the span is a whole number of
  // steps. A span of 0 gives no steps, leaving the start as the answer.
  int steps = static_cast<int>(std::ceil(span / step - 1e-4f));
  float best = 0, bestDistance = distanceAt(0);
  for (int i = 1; i <= steps; ++i) {
    float offset = std::min(i * step, span);
    float d = distanceAt(offset);
    // On a tie the earlier parameter wins.
    if (d < bestDistance) {
      bestDistance = d;
      best = offset;
    }
  }
  // Golden-section search between the neighbouring steps.
  float lo = std::max(best - step, 0.0f), hi = std::min(best + step, span);
  constexpr float kGolden = 0.618034f;
  for (int i = 0; i < kRefineIterations && hi - lo > 1e-7f; ++i) {
    float a = hi - (hi - lo) * kGolden, b = lo + (hi - lo) * kGolden;
    // The interval keeps the side of the nearer probe, which finds the minimum if the distance has
    // a single dip between lo and hi.
    if (distanceAt(a) < distanceAt(b)) {
      hi = b;
    } else {
      lo = a;
    }
  }
  float refined = (lo + hi) * 0.5f;
  // The coarse result stands unless refining improved on it.
  if (distanceAt(refined) < bestDistance) best = refined;
  return Wrap(start + best);
}

}  // namespace Engine
