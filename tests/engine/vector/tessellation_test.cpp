/*
 * Checks fill tessellation and stroke outlining by comparing mesh areas with areas worked out by
 * hand, which holds however the shape is cut into triangles. Path text is parsed and flattened to
 * polylines; a fill goes straight to the tessellator, while a stroke is first turned into an
 * outline and then filled like any other shape. Winding direction and degenerate input get tests
 * of their own, since an area alone would not show them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/vector/fill_tessellator.h"
#include "engine/vector/path_data.h"
#include "engine/vector/stroke_outliner.h"

namespace Engine::Vector {
namespace {

std::vector<Polyline> Flatten(const char* d, float deviation = 0.01f) {
  PathData data = ParsePathData(d);
  // EXPECT, not ASSERT, because ASSERT returns without a value and does not compile in a function
  // that returns one.
  EXPECT_TRUE(data.ok) << d;
  return FlattenContours(data.contours, Affine2D::Identity(), {0, deviation, 0});
}

float FillArea(const char* d, FillRule rule) {
  TriangleMesh mesh;
  EXPECT_TRUE(TessellateFill(Flatten(d), rule, Color::White(), mesh)) << d;
  return mesh.Area();
}

float StrokeArea(const char* d, const StrokeStyle& style) {
  std::vector<Polyline> outline;
  EXPECT_TRUE(OutlineStroke(Flatten(d), style, 0.001f, outline)) << d;
  TriangleMesh mesh;
  // NonZero makes overlapping parts of the outline count once, which the crossing and doubled-back
  // strokes below depend on.
  EXPECT_TRUE(TessellateFill(outline, FillRule::NonZero, Color::White(), mesh)) << d;
  return mesh.Area();
}

TEST(TessellationTest, FillAreaMatchesTheShape) {
  constexpr float kPiF = 3.14159265f;
  struct Case {
    const char* name;
    const char* d;
    FillRule rule;
    float area;
    float relativeTolerance;
  };
  // The expected areas follow from the winding counts. Two 10 by 10 squares sharing a 5 by 5
  // corner cover 200 - 25 = 175 under nonzero; evenodd also drops the shared part itself, leaving
  // 150. The star's centre has winding 2, so nonzero adds its pentagon of about 867 to the evenodd
  // area. The circle gets a looser tolerance because it is filled as a polygon.
  const Case cases[] = {
      {"rect", "M0 0 H100 V50 H0 Z", FillRule::NonZero, 5000, 1e-5f},
      {"circle", "M60 10 A50 50 0 0 1 -40 10 A50 50 0 0 1 60 10 Z", FillRule::NonZero, kPiF * 2500, 0.01f},
      {"open contour fills as if closed", "M0 0 H10 V10", FillRule::NonZero, 50, 1e-5f},
      {"hole under evenodd", "M0 0 H10 V10 H0 Z M2 2 H8 V8 H2 Z", FillRule::EvenOdd, 64, 1e-5f},
      {"same winding under evenodd", "M0 0 H10 V10 H0 Z M2 2 V8 H8 V2 Z", FillRule::EvenOdd, 64, 1e-5f},
      {"opposite winding under nonzero", "M0 0 H10 V10 H0 Z M2 2 V8 H8 V2 Z", FillRule::NonZero, 64, 1e-5f},
      {"same winding under nonzero", "M0 0 H10 V10 H0 Z M2 2 H8 V8 H2 Z", FillRule::NonZero, 100, 1e-5f},
      // A five-pointed star drawn in one stroke: its centre pentagon is a hole only under evenodd.
      {"star, evenodd", "M50 0 L79.39 90.45 L2.45 34.55 L97.55 34.55 L20.61 90.45 Z", FillRule::EvenOdd, 1939.09f, 0.002f},
      {"star, nonzero", "M50 0 L79.39 90.45 L2.45 34.55 L97.55 34.55 L20.61 90.45 Z", FillRule::NonZero, 2806.28f, 0.002f},
      {"overlapping squares, nonzero", "M0 0 H10 V10 H0 Z M5 5 H15 V15 H5 Z", FillRule::NonZero, 175, 1e-5f},
      {"overlapping squares, evenodd", "M0 0 H10 V10 H0 Z M5 5 H15 V15 H5 Z", FillRule::EvenOdd, 150, 1e-5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(FillArea(c.d, c.rule), c.area, c.area * c.relativeTolerance) << c.name;
  }
}

TEST(TessellationTest, TrianglesAreCounterClockwiseAndOutlinesKeepTheRegionOnTheLeft) {
  std::vector<Polyline> ring = Flatten("M0 0 V10 H10 V0 Z M2 2 H8 V8 H2 Z");  // clockwise outer in y-up
  TriangleMesh mesh;
  ASSERT_TRUE(TessellateFill(ring, FillRule::EvenOdd, Color::White(), mesh));
  ASSERT_FALSE(mesh.Empty());
  // Three indices make a triangle. Zero is allowed, so slivers without area pass, but one turned
  // clockwise does not.
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    Vec2 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]], c = mesh.positions[mesh.indices[i + 2]];
    EXPECT_GE(Vec2::Cross(b - a, c - a), 0) << "triangle " << i / 3;
  }
  std::vector<std::vector<Vec2>> loops;
  ASSERT_TRUE(TraceFillOutline(ring, FillRule::EvenOdd, loops));
  ASSERT_EQ(loops.size(), 2u);
  float total = 0;
  int positive = 0;
  for (const auto& loop : loops) {
    float area = 0;
    // Shoelace sum, with the modulo joining the last point to the first. The sign gives the
    // direction: the outer square yields +100 and the hole -36, which add up to 64.
    for (std::size_t i = 0; i < loop.size(); ++i) area += Vec2::Cross(loop[i], loop[(i + 1) % loop.size()]) / 2;
    total += area;
    positive += area > 0 ? 1 : 0;
  }
  EXPECT_EQ(positive, 1);  // the exterior; the hole winds the other way
  EXPECT_NEAR(total, 64, 1e-3f);
}

TEST(TessellationTest, StrokeAreaMatchesWidthJoinsAndCaps) {
  constexpr float kPiF = 3.14159265f;
  constexpr float w = 10;
  struct Case {
    const char* name;
    const char* d;
    StrokeStyle style;
    float area;
  };
  // The L-shaped path: two 100-long arms, overlapping in a 5x5 square, and an outer 5x5 corner
  // that the join fills fully (miter), half (bevel) or by a quarter circle (round).
  const float lButt = 2 * 100 * w - 25;
  // The joins differ by little: miter gives 2000, round about 1994.6 and bevel 1987.5. Caps add 5
  // at each end of a line, half the width. The closed square has no ends, so its round cap adds
  // nothing, and the path that doubles back covers no new ground.
  const Case cases[] = {
      {"line, butt", "M0 0 H100", {w, LineJoin::Miter, LineCap::Butt}, 100 * w},
      {"line, square", "M0 0 H100", {w, LineJoin::Miter, LineCap::Square}, (100 + w) * w},
      {"line, round", "M0 0 H100", {w, LineJoin::Miter, LineCap::Round}, 100 * w + kPiF * 25},
      {"diagonal line", "M0 0 L30 40", {w, LineJoin::Miter, LineCap::Butt}, 50 * w},
      {"corner, miter", "M0 0 H100 V100", {w, LineJoin::Miter, LineCap::Butt}, lButt + 25},
      {"corner, bevel", "M0 0 H100 V100", {w, LineJoin::Bevel, LineCap::Butt}, lButt + 12.5f},
      {"corner, round", "M0 0 H100 V100", {w, LineJoin::Round, LineCap::Butt}, lButt + kPiF * 25 / 4},
      // 90° needs a miter ratio of sqrt(2): a limit below it bevels.
      {"corner, miter over its limit", "M0 0 H100 V100", {w, LineJoin::Miter, LineCap::Butt, 1.4f}, lButt + 12.5f},
      {"closed square", "M0 0 H100 V100 H0 Z", {w, LineJoin::Miter, LineCap::Round}, 110 * 110 - 90 * 90},
      // Two crossing strokes in one path cover their crossing once.
      {"crossing", "M0 50 H100 M50 0 V100", {w, LineJoin::Miter, LineCap::Butt}, 2 * 100 * w - w * w},
      {"doubling back", "M0 0 H100 H50", {w, LineJoin::Miter, LineCap::Butt}, 100 * w},
  };
  for (const Case& c : cases) {
    // 0.2% of 2000 is 4, less than the 5.4 between a round and a miter corner, so a wrong join
    // still fails.
    EXPECT_NEAR(StrokeArea(c.d, c.style), c.area, c.area * 0.002f) << c.name;
  }
}

// Success here means there was nothing to draw: an empty result is no error. Both fills write to
// one mesh and both strokes to one outline, so each final check covers two calls.
TEST(TessellationTest, DegenerateInputGivesNothingAndNoFailure) {
  TriangleMesh mesh;
  EXPECT_TRUE(TessellateFill({}, FillRule::NonZero, Color::White(), mesh));
  EXPECT_TRUE(TessellateFill(Flatten("M0 0 L10 0 L20 0 Z"), FillRule::NonZero, Color::White(), mesh));
  EXPECT_TRUE(mesh.Empty());
  std::vector<Polyline> outline;
  EXPECT_TRUE(OutlineStroke(Flatten("M0 0 H10"), {0}, 0.01f, outline));
  // NaN is tested apart from zero because a comparison such as width <= 0 is false for it.
  EXPECT_TRUE(OutlineStroke(Flatten("M0 0 H10"), {std::nanf("")}, 0.01f, outline));
  EXPECT_TRUE(outline.empty());
}

}  // namespace
}  // namespace Engine::Vector
