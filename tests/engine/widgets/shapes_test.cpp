/*
 * Draws circles, polylines, dashed rings and skewed images without a window and checks single
 * pixels of the result. Each test puts a component on a node centred on the origin, renders one
 * frame and asks the fixture for colours at world positions. Render must be called again after a
 * change to a field, because the reads come from the pixels of the last frame. The table tests
 * destroy their node after each case so that one shape cannot show up in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/widgets/circle_graphic.h"
#include "engine/widgets/dashed_ring.h"
#include "engine/widgets/polyline.h"
#include "engine/widgets/skewed_image.h"
#include "tests/engine/widgets/draw_fixture.h"

namespace Engine::Testing {
namespace {

class ShapesTest : public DrawFixture {};

TEST_F(ShapesTest, CircleDrawsRingsDiscsAndPartialArcs) {
  struct Probe {
    Vec2 at;
    bool painted;
  };
  struct Case {
    const char* name;
    bool fill;
    float fillAmount;
    std::vector<Probe> probes;
  };
  // The radius is 200 and the thickness 30, so the ring covers distances 170..200: 190 is painted
  // and 120 is not. For the disc, (150, 150) is about 212 from the centre and so outside, although
  // it lies within the square node.
  const Case cases[] = {
      {"ring", false, 1, {{{0, 0}, false}, {{190, 0}, true}, {{-190, 0}, true}, {{0, 190}, true}, {{0, 120}, false}}},
      {"disc", true, 1, {{{0, 0}, true}, {{0, 120}, true}, {{-150, 0}, true}, {{150, 150}, false}}},
      // From the top, clockwise: the right half only.
      {"half disc", true, 0.5f, {{{100, 0}, true}, {{-100, 0}, false}, {{100, -100}, true}}},
      {"nothing", true, 0, {{{0, 0}, false}, {{100, 0}, false}}},
  };
  for (const Case& c : cases) {
    Node* node = Box(c.name, {400, 400});
    auto* circle = node->AddComponent<CircleGraphic>();
    circle->color = Color(1, 0.5f, 0);
    circle->thickness = 30;
    circle->fill = c.fill;
    circle->fillAmount = c.fillAmount;
    Render();
    for (const Probe& p : c.probes) {
      EXPECT_EQ(!At(p.at).IsBackground(), p.painted) << c.name << " at " << p.at.x << "," << p.at.y;
    }
    DestroyImmediate(node);
  }
}

// A whole disc is cut into triangles: a see-through one shows a seam wherever two of them
// overlap or leave a gap, so every pixel inside must be blended exactly once.
TEST_F(ShapesTest, SeeThroughDiscIsBlendedOnceEverywhere) {
  struct Case {
    const char* name;
    Vec2 size;
    int segments;
  };
  const Case cases[] = {{"disc", {400, 400}, 64}, {"ellipse", {500, 200}, 64}, {"fine disc", {400, 400}, 500}};
  for (const Case& c : cases) {
    Node* node = Box(c.name, c.size);
    auto* circle = node->AddComponent<CircleGraphic>();
    circle->color = Color(1, 1, 1, 0.5f);
    circle->fill = true;
    circle->segments = c.segments;
    Render();
    // The centre serves as the reference for all other pixels. It must not be background itself,
    // or an empty frame would match everywhere. White at half opacity gives about half brightness
    // when blended once and about three quarters when blended twice.
    const Rgba centre = At({0, 0});
    EXPECT_FALSE(centre.IsBackground()) << c.name;
    int inside = 0;
    // A step of 2 units is one pixel on this surface, so no pixel is passed over.
    for (float y = -c.size.y / 2; y <= c.size.y / 2; y += 2) {
      for (float x = -c.size.x / 2; x <= c.size.x / 2; x += 2) {
        const float u = 2 * x / c.size.x, v = 2 * y / c.size.y;
        // The squared distance from the centre, scaled so that the edge is at 1 for circles and
        // ellipses alike. The band from 0.9 to 1.1 is left out, since pixels at the edge may be
        // partly covered.
        const float d = u * u + v * v;
        const Rgba p = At({x, y});
        if (d < 0.9f) {
          ++inside;
          // An assertion that ends the test, so a seam gives one message and not thousands.
          ASSERT_TRUE(p.r == centre.r && p.g == centre.g && p.b == centre.b)
              << c.name << " at " << x << "," << y << ": " << p.r << " against " << centre.r;
        } else if (d > 1.1f) {
          ASSERT_TRUE(p.IsBackground()) << c.name << " at " << x << "," << y;
        }
      }
    }
    EXPECT_GT(inside, 1000) << c.name;
    DestroyImmediate(node);
  }
}

TEST_F(ShapesTest, PolylineHasItsWidthAndNoSpikeAtSharpTurns) {
  Node* node = Box("Line", {10, 10});
  auto* line = node->AddComponent<Polyline>();
  line->color = Color(0, 1, 0);
  line->lineWidth = 40;
  // The width of 40 reaches 20 to either side, so 15 is covered and 35 is not. The repeated point
  // makes a leg of length zero, which has no direction; the line must carry on past it.
  line->points = {{-400, 0}, {0, 0}, {0, 0}, {400, 300}};
  Render();
  EXPECT_FALSE(At({-200, 0}).IsBackground());
  EXPECT_FALSE(At({-200, 15}).IsBackground());
  EXPECT_TRUE(At({-200, 35}).IsBackground());
  EXPECT_FALSE(At({200, 150}).IsBackground());  // the second leg, past the repeated point
  EXPECT_TRUE(At({200, -100}).IsBackground());

  // A hairpin: a mitre would reach far beyond the tip; the bevel keeps it within the width.
  line->points = {{-400, 20}, {300, 0}, {-400, -20}};
  Render();
  EXPECT_FALSE(At({250, 0}).IsBackground());
  // 60 units beyond the tip at 300, well over the half width of 20.
  EXPECT_TRUE(At({360, 0}).IsBackground());

  // Closed: the edge back from the last point to the first is drawn too.
  line->points = {{-300, -200}, {300, -200}, {0, 300}};
  line->closed = false;
  Render();
  // (-150, 50) is the middle of the edge from the last point to the first, so it shows whether
  // that edge is drawn.
  EXPECT_TRUE(At({-150, 50}).IsBackground());
  line->closed = true;
  Render();
  EXPECT_FALSE(At({-150, 50}).IsBackground());
  EXPECT_FALSE(At({150, 50}).IsBackground());
  // Closing the line draws an outline and does not fill the triangle.
  EXPECT_TRUE(At({0, 0}).IsBackground());

  // A single point has no leg to draw, even with closed still on.
  line->points = {{0, 0}};
  Render();
  EXPECT_TRUE(At({0, 0}).IsBackground());
}

TEST_F(ShapesTest, DashedRingDrawsItsDashesAndInnerColour) {
  Node* node = Box("Ring", {400, 400});
  auto* ring = node->AddComponent<DashedRing>();
  ring->color = Color(1, 1, 1);
  ring->thickness = 20;
  ring->dashCount = 12;
  ring->dashLength = 0.5f;
  ring->inner = Color(0, 0, 1);
  Render();
  // Dashes are white and the inner disc is blue, so red is the channel that tells them apart, here
  // and in the loop below.
  EXPECT_GT(At({0, 0}).b, 200);
  EXPECT_LT(At({0, 0}).r, 20);
  int runs = 0;
  bool previous = false;
  const int samples = 720;
  for (int i = 0; i <= samples; ++i) {
    // From just inside the first dash to just before it again: one rise per dash.
    float a = (90.0f - 2.0f - 356.0f * static_cast<float>(i) / samples) * kDegToRad;
    Rgba px = At({std::cos(a) * 190, std::sin(a) * 190});
    bool dash = px.r > 200;
    if (dash && !previous) ++runs;
    previous = dash;
  }
  EXPECT_EQ(runs, 12);
}

TEST_F(ShapesTest, SkewedImageShearsItsQuad) {
  Node* node = Box("Skewed", {200, 200});
  auto* image = node->AddComponent<SkewedImage>();
  image->color = Color(1, 1, 0);
  Render();
  EXPECT_FALSE(At({-90, 90}).IsBackground());
  EXPECT_TRUE(At({150, 90}).IsBackground());

  // 45°: the top edge moves right by its height above the pivot (100), the bottom left.
  image->skewX = 45;
  Render();
  // At height 90 the quad has moved right by 90 and spans -10..190, so the old left point is bare
  // and 150 is covered. At -90 it spans -190..10.
  EXPECT_TRUE(At({-90, 90}).IsBackground());
  EXPECT_FALSE(At({150, 90}).IsBackground());
  EXPECT_FALSE(At({-150, -90}).IsBackground());
  EXPECT_FALSE(At({0, 0}).IsBackground());
  EXPECT_FLOAT_EQ(image->SkewPoint({0, 100}).x, 100);

  // The skew is cleared first so that only the offset acts: the quad now spans 200..400.
  image->skewX = 0;
  image->skewOffset = {300, 0};
  Render();
  EXPECT_TRUE(At({0, 0}).IsBackground());
  EXPECT_FALSE(At({300, 0}).IsBackground());
}

TEST_F(ShapesTest, SkewedRadialFillSweepsFromItsOrigin) {
  struct Case {
    int origin;  // 0 bottom, 1 right, 2 top, 3 left
    bool clockwise;
    float amount;
    std::vector<Vec2> painted;  // unskewed local points
    std::vector<Vec2> bare;
  };
  // A wide 400 × 200 picture: its quarters are the quadrants around the centre.
  const Case cases[] = {
      {0, true, 0.25f, {{-100, -50}, {-190, -90}}, {{100, -50}, {-100, 50}, {100, 50}}},
      {3, false, 0.25f, {{-100, -50}, {-190, -90}}, {{100, -50}, {-100, 50}, {100, 50}}},
      {1, true, 0.25f, {{100, -50}, {190, -90}}, {{-100, -50}, {-100, 50}, {100, 50}}},
      {1, true, 0.5f, {{100, -50}, {-100, -50}, {-190, -90}}, {{100, 50}, {-100, 50}}},
      {2, false, 0.5f, {{-100, 50}, {-100, -50}, {-190, 90}}, {{100, 50}, {100, -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
    Node* node = Box("Fan", {400, 200});
    auto* image = node->AddComponent<SkewedImage>();
    image->color = Color(0, 1, 1);
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    image->skewX = 20;
    Render();
    // The points are given for the unskewed picture, and SkewPoint moves them along with the
    // shear, so one table serves despite the skew of 20°.
    for (Vec2 p : c.painted) EXPECT_FALSE(At(image->SkewPoint(p)).IsBackground()) << p.x << "," << p.y;
    for (Vec2 p : c.bare) EXPECT_TRUE(At(image->SkewPoint(p)).IsBackground()) << p.x << "," << p.y;
    DestroyImmediate(node);
  }
}

}  // namespace
}  // namespace Engine::Testing
