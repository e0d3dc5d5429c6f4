/*
 * Checks a curve's length, positions, tangents and closest points against shapes whose answers are
 * known exactly: arcs, straight runs and single points. Control points are mostly child nodes in
 * their order below the curve's node, with optional handles. A curve parameter is a share of the
 * length, not the raw Bézier parameter, which is why angles on a circle translate directly into
 * expected values. PositionAt and TangentAt answer in world space unless told otherwise.
 */
#include "engine/curves/curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/curves/curve_point.h"

namespace Engine {
namespace {

// Handle length that makes a cubic Bézier follow a quarter circle most closely.
constexpr float kQuarterHandle = 0.5522847498f;

class CurveTest : public ::testing::Test {
 protected:
  // Handles are offsets from the point. Without any, the node gets no CurvePoint at all, which
  // makes it a plain corner.
  static Node* ControlPoint(Node* curve, Vec2 position, Vec2 in = {}, Vec2 out = {}) {
    Node* node = Node::Create("Point", curve);
    node->Transform().SetLocalPosition(position);
    if (in.SqrLength() > 0 || out.SqrLength() > 0) node->AddComponent<CurvePoint>()->SetHandles(in, out);
    return node;
  }
  // A quarter circle of radius r about the curve node's origin, from (r, 0) to (0, r).
  Curve* QuarterCircle(float r) {
    Node* node = Node::Create("Quarter");
    // The handles follow the circle's tangents: straight up out of (r, 0), and reaching (0, r)
    // from the right.
    ControlPoint(node, {r, 0}, {}, {0, r * kQuarterHandle});
    ControlPoint(node, {0, r}, {r * kQuarterHandle, 0}, {});
    return node->AddComponent<Curve>();
  }
  // A closed circle of radius 100 through (100, 0), (0, 100), (-100, 0), (0, -100), counter-clockwise.
  Curve* Circle() {
    Node* node = Node::Create("Circle");
    for (int i = 0; i < 4; ++i) {
      float a = i * kPi / 2;
      Vec2 p{std::cos(a) * 100, std::sin(a) * 100};
      // The tangent is the radius turned a quarter, cut to the handle length. The incoming handle
      // is its opposite, so the curve passes each point without a kink.
      Vec2 tangent{-std::sin(a) * 100 * kQuarterHandle, std::cos(a) * 100 * kQuarterHandle};
      ControlPoint(node, p, -tangent, tangent);
    }
    auto* curve = node->AddComponent<Curve>();
    curve->SetClosed(true);
    return curve;
  }
  static void ExpectNear(Vec2 actual, Vec2 expected, float tolerance, const std::string& what = {}) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  }

  Runtime runtime;
};

TEST_F(CurveTest, SampledPointsLieOnTheCurveNotOnItsControlPolygon) {
  Curve* curve = QuarterCircle(100);
  // Moved aside so that local and world samples differ; the default here is local.
  curve->GetNode()->Transform().SetLocalPosition({50, 0});
  const std::vector<Vec2> local = curve->SamplePoints(8);
  // One segment in 8 steps gives 9 points, as both ends are included.
  ASSERT_EQ(local.size(), 9u);
  ExpectNear(local.front(), {100, 0}, 1e-3f, "starts on the first control point");
  ExpectNear(local.back(), {0, 100}, 1e-3f, "ends on the last");
  // The control polygon's corner (100, 55) is 14 units off the arc; every sample is on it.
  for (Vec2 p : local) EXPECT_NEAR(p.Length(), 100, 0.05f);
  const std::vector<Vec2> world = curve->SamplePoints(8, CurveSpace::World);
  ASSERT_EQ(world.size(), local.size());
  ExpectNear(world[4], local[4] + Vec2{50, 0}, 1e-3f, "in the world the node's placing applies");

  Curve* circle = Circle();
  const std::vector<Vec2> loop = circle->SamplePoints(4);
  ASSERT_EQ(loop.size(), 17u) << "four segments of a closed curve, and back to the start";
  ExpectNear(loop.back(), loop.front(), 1e-3f);
  // A curve without control points gives an empty list, not a single point at its node.
  EXPECT_EQ(Node::Create("Empty")->AddComponent<Curve>()->SamplePoints(4).size(), 0u);
}

TEST_F(CurveTest, QuarterCircleLengthPositionAndTangent) {
  Curve* curve = QuarterCircle(100);
  float exact = kPi / 2 * 100;
  EXPECT_NEAR(curve->Length(), exact, exact * 0.001f);
  struct Case {
    float t;
    float degrees;  // where on the circle the arc-length parameter lands
  };
  // A third of the length is a third of the quarter turn, 30 degrees.
  const Case cases[] = {{0, 0}, {1 / 3.0f, 30}, {0.5f, 45}, {0.75f, 67.5f}, {1, 90}};
  for (const Case& c : cases) {
    float a = c.degrees * kDegToRad;
    ExpectNear(curve->PositionAt(c.t), {std::cos(a) * 100, std::sin(a) * 100}, 0.1f, std::to_string(c.t));
    ExpectNear(curve->TangentAt(c.t), {-std::sin(a), std::cos(a)}, 2e-3f, std::to_string(c.t));
  }
  // Outside 0..1 an open curve stays at its ends.
  ExpectNear(curve->PositionAt(-0.5f), {100, 0}, 1e-3f);
  ExpectNear(curve->PositionAt(7), {0, 100}, 1e-3f);
}

TEST_F(CurveTest, WorldAndLocalSpaces) {
  Curve* curve = QuarterCircle(100);
  Node* node = curve->GetNode();
  node->Transform().SetPosition({500, 200});
  node->Transform().SetLocalRotation(90);
  node->Transform().SetLocalScale(2.0f);
  // The scale of 2 doubles the world length, half a circle's worth of radius 100, and leaves the
  // local one alone.
  EXPECT_NEAR(curve->Length(CurveSpace::World), kPi * 100, 0.3f);
  EXPECT_NEAR(curve->Length(CurveSpace::Local), kPi / 2 * 100, 0.15f);
  ExpectNear(curve->PositionAt(0, CurveSpace::Local), {100, 0}, 1e-3f);
  ExpectNear(curve->PositionAt(0), {500, 400}, 1e-2f);  // (100, 0) turned a quarter and doubled
  // The local tangent (0, 1) turned a quarter. It keeps length 1, so the scale does not reach it.
  ExpectNear(curve->TangentAt(0), {-1, 0}, 1e-3f);
  ExpectNear(curve->TangentAt(0, CurveSpace::Local), {0, 1}, 1e-3f);
}

TEST_F(CurveTest, CornerPointsMakeStraightRunsWithTangents) {
  Node* node = Node::Create("Path");
  ControlPoint(node, {0, 0});
  ControlPoint(node, {300, 0});
  ControlPoint(node, {300, 100});
  auto* curve = node->AddComponent<Curve>();
  EXPECT_NEAR(curve->Length(), 400, 1e-2f);
  // The runs are 300 and 100 long. Half of 400 lies 200 along the first; 0.875 is 350, which is 50
  // into the second.
  ExpectNear(curve->PositionAt(0.5f), {200, 0}, 1e-2f);
  ExpectNear(curve->PositionAt(0.875f), {300, 50}, 1e-2f);
  ExpectNear(curve->TangentAt(0), {1, 0}, 1e-3f);  // zero handles still give a direction
  ExpectNear(curve->TangentAt(1), {0, 1}, 1e-3f);
  curve->SetClosed(true);
  // Closing adds the straight way back from (300, 100) to (0, 0), about 316.
  EXPECT_NEAR(curve->Length(), 400 + std::sqrt(300.0f * 300 + 100 * 100), 0.05f);
}

TEST_F(CurveTest, CatmullRomPassesThroughItsPoints) {
  Node* node = Node::Create("Wave");
  const Vec2 points[] = {{0, 0}, {100, 80}, {250, -40}, {300, 10}, {420, 0}};
  for (Vec2 p : points) ControlPoint(node, p, {-500, 0}, {500, 0});  // handles are ignored
  auto* curve = node->AddComponent<Curve>();
  curve->SetType(CurveType::CatmullRom);
  for (bool closed : {false, true}) {
    curve->SetClosed(closed);
    // Going from a point to its parameter and back has to land on the same point, which shows that
    // the curve really runs through it.
    for (Vec2 p : points) ExpectNear(curve->PositionAt(curve->ClosestParameter(p)), p, 0.05f);
    // 420 is the straight distance from the first point to the last, so a curve that winds between
    // them must be longer.
    EXPECT_GT(curve->Length(), 420);
  }
  ExpectNear(curve->PositionAt(0), points[0], 1e-3f);
}

TEST_F(CurveTest, ClosestParameterOnAClosedCurveWrapsPastOne) {
  Curve* curve = Circle();
  const Vec2 below{100, -10};  // just before the end of the loop
  // The point lies about 5.7 degrees before the start, so the parameter is near 0.984.
  const float belowT = 1 - std::atan2(10.0f, 100.0f) / (2 * kPi);
  struct Case {
    Vec2 point;
    float from, to;
    float expected;
  };
  // Whatever the range, the result is brought back into 0..1. In the 0.2..0.8 case the point is
  // outside the range: the way round to 0.8 is about 0.18 and to 0.2 about 0.22, so 0.8 wins.
  const Case cases[] = {
      {below, 0, 1, belowT},
      {below, 0.9f, 1.1f, belowT},    // passes 1
      {below, -0.1f, 0.1f, belowT},   // starts below 0
      {below, 0.9f, 0.1f, belowT},    // from above to: forwards over 1
      {below, 0.2f, 0.8f, 0.8f},      // the nearest end of the range
      {below, 0.05f, 0.5f, 0.05f},
      {{0, 150}, 0, 1, 0.25f},
      {{0, 150}, 1.2f, 1.3f, 0.25f},  // a range beyond 1 is taken around the loop
      {{-100, 0}, 0, 5, 0.5f},        // more than a turn is one turn
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(curve->ClosestParameter(c.point, c.from, c.to), c.expected, 1e-3f) << c.from << ".." << c.to;
  }
}

TEST_F(CurveTest, ClosestParameterOnAnOpenCurveClampsItsRange) {
  Curve* curve = QuarterCircle(100);
  struct Case {
    Vec2 point;
    float from, to, step;
    float expected;
  };
  // On an open curve reversed bounds are simply swapped, with no way over the end. The last case,
  // at 30 degrees, has its answer 1/3 between steps of 0.3, and the tolerance of 0.002 can only be
  // met by refining.
  const Case cases[] = {
      {{-10, 100}, 0, 1, 0.01f, 1},          // beyond the end
      {{-10, 100}, -1, 0.5f, 0.01f, 0.5f},   // bounds clamped to 0..0.5
      {{110, -5}, 0.7f, 2, 0.01f, 0.7f},     // clamped to 0.7..1
      {{110, -5}, 1.5f, 3, 0.01f, 1},        // both above 1: only the end is left
      {{70.7f, 70.7f}, 1, 0, 0.1f, 0.5f},    // reversed bounds; refined between coarse steps
      {{86.6f, 50}, 0, 1, 0.3f, 1 / 3.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(curve->ClosestParameter(c.point, c.from, c.to, c.step), c.expected, 2e-3f)
        << c.from << ".." << c.to << " step " << c.step;
  }
  LogCapture log;
  // A step of 0 must neither hang nor fail: it gives a warning and still the right answer.
  EXPECT_NEAR(curve->ClosestParameter({0, 100}, 0, 1, 0), 1, 1e-3f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "step must be positive"));
}

TEST_F(CurveTest, RebuildsOnlyWhenAControlPointMoves) {
  Curve* curve = QuarterCircle(100);
  std::uint64_t version = curve->Version();
  curve->PositionAt(0.3f);
  curve->GetNode()->Transform().SetPosition({40, 40});  // moving the whole curve changes nothing local
  EXPECT_EQ(curve->Version(), version);
  curve->GetNode()->Child(1)->Transform().SetLocalPosition({0, 200});
  // No query comes between the move and this check, so Version itself has to notice the change.
  EXPECT_NE(curve->Version(), version);
  ExpectNear(curve->PositionAt(1, CurveSpace::Local), {0, 200}, 1e-3f);
  // A handle turns with its node.
  version = curve->Version();
  // The point stays where it is, but its outgoing handle turns by 10 degrees, and that changes the
  // shape.
  curve->GetNode()->Child(0)->Transform().SetLocalRotation(10);
  EXPECT_NE(curve->Version(), version);
}

TEST_F(CurveTest, ExplicitControlNodesAndDegenerateCurves) {
  Node* a = Node::Create("A");
  a->Transform().SetPosition({100, 100});
  Node* b = Node::Create("B");
  b->Transform().SetPosition({100, 300});
  Node* holder = Node::Create("Holder");
  holder->Transform().SetPosition({50, 0});
  auto* curve = holder->AddComponent<Curve>();
  EXPECT_EQ(curve->Length(), 0);
  ExpectNear(curve->PositionAt(0.5f), {50, 0}, 1e-3f);  // no points: the curve node itself
  // Control nodes may lie outside the curve's own node. Local results are still relative to the
  // holder at (50, 0), hence (50, 200) for the world's (100, 200) below.
  curve->SetControlNodes({a});
  ExpectNear(curve->PositionAt(0.5f), {100, 100}, 1e-3f);
  EXPECT_EQ(curve->Length(), 0);
  curve->SetControlNodes({a, b});
  ExpectNear(curve->PositionAt(0.5f), {100, 200}, 1e-2f);
  ExpectNear(curve->PositionAt(0.5f, CurveSpace::Local), {50, 200}, 1e-2f);
  // The curve has to drop the destroyed node by itself; the list is not set again.
  DestroyImmediate(b);
  EXPECT_EQ(curve->ControlPointCount(), 1);
  EXPECT_EQ(curve->Length(), 0);
  // With one point left the length is 0, so a share of the length must not end in a division by
  // zero.
  EXPECT_FALSE(std::isnan(curve->ClosestParameter({0, 0})));
}

}  // namespace
}  // namespace Engine
