// Filled images: the geometry of strips and radial fans at 0, a quarter, a half and all, and the
// pixels they cover; preserve aspect and native size.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/image_fill.h"
#include "tests/engine/ui/ui_fixture.h"

namespace Engine::UiTesting {
namespace {

// Splits the fan into triangles from the centre, points[0], and adds |cross| / 2 for each, so
// either winding gives a positive area. A quarter of kRect is two triangles of 2500, 5000
// together; fewer than three points give 0.
float FanArea(const RadialFill& fan) {
  float area = 0;
  for (int i = 1; i + 1 < fan.count; ++i) {
    area += std::fabs(Vec2::Cross(fan.points[i] - fan.points[0], fan.points[i + 1] - fan.points[0])) * 0.5f;
  }
  return area;
}

const Rect kRect{-100, -50, 200, 100};  // a wide rectangle: corners are at 45° only in the unit square

TEST(ImageFill, StripsKeepTheOriginSide) {
  struct Case {
    bool horizontal;
    int origin;
    float amount;
    Rect expected;
  };
  // Origin 0 keeps the left or bottom side, 1 the right or top: half from the right starts at -100
  // + 200 - 100 = 0. Amounts are clamped to 0..1, so 1.5 gives the whole rectangle and -1 an empty
  // strip on the top edge, y = 50.
  const Case cases[] = {
      {true, 0, 0, {-100, -50, 0, 100}},      {true, 0, 0.25f, {-100, -50, 50, 100}},
      {true, 1, 0.5f, {0, -50, 100, 100}},     {true, 1, 1, kRect},
      {false, 0, 0.25f, {-100, -50, 200, 25}}, {false, 1, 0.5f, {-100, 0, 200, 50}},
      {false, 0, 1.5f, kRect},                 {false, 1, -1, {-100, 50, 200, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FilledStrip(kRect, c.horizontal, c.origin, c.amount), c.expected)
        << c.horizontal << " " << c.origin << " " << c.amount;
  }
}

TEST(ImageFill, RadialFanCoversItsShareFromTheOrigin) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    std::vector<Vec2> points;  // after the centre
  };
  // Origins 0 to 3 are the middles of the bottom, right, top and left edges, with y pointing up. A
  // quarter runs from one middle round a corner to the next, 5000 of the 20000 area. The full turn
  // repeats its first point to close the fan.
  const Case cases[] = {
      {0, true, 0, {}},
      // From the bottom, clockwise on the screen: towards the left first.
      {0, true, 0.25f, {{0, -50}, {-100, -50}, {-100, 0}}},
      {0, false, 0.25f, {{0, -50}, {100, -50}, {100, 0}}},
      {1, true, 0.25f, {{100, 0}, {100, -50}, {0, -50}}},
      {2, true, 0.5f, {{0, 50}, {100, 50}, {100, -50}, {0, -50}}},
      {3, false, 0.5f, {{-100, 0}, {-100, -50}, {100, -50}, {100, 0}}},
      {0, true, 1, {{0, -50}, {-100, -50}, {-100, 50}, {100, 50}, {100, -50}, {0, -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.origin << (c.clockwise ? " cw " : " ccw ") << c.amount);
    RadialFill fan = RadialFillFan(kRect, c.origin, c.clockwise, c.amount);
    if (c.points.empty()) {
      EXPECT_EQ(fan.count, 0);
      continue;
    }
    // The extra one is the centre. ASSERT leaves the test on a mismatch, before the loop reads
    // points beyond the fan's count.
    ASSERT_EQ(fan.count, static_cast<int>(c.points.size()) + 1);
    EXPECT_EQ(fan.points[0], kRect.Center());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_NEAR(fan.points[i + 1].x, c.points[i].x, 1e-3) << i;
      EXPECT_NEAR(fan.points[i + 1].y, c.points[i].y, 1e-3) << i;
    }
    EXPECT_NEAR(FanArea(fan), c.amount * kRect.width * kRect.height, 0.5f);
  }
}

class ImageDrawTest : public UiFixture {
 public:
  Image* Square(Vec2 centre, float size, Color color) {
    Node* node = Node::Create("Square", canvas);
    node->Transform().SetAnchoredPosition(centre);
    node->Transform().SetSizeDelta({size, size});
    auto* image = node->AddComponent<Image>();
    image->color = color;
    return image;
  }
  // Whether the quadrant pixel of a 300-unit square at the origin is painted.
  bool Painted(const Frame& f, float ux, float uy) {
    Vec2 p = ScreenOf({ux, uy});
    Pixel px = f.At(static_cast<int>(p.x), static_cast<int>(p.y));
    // Looks at red alone, so the square has to be drawn in red over a dark background.
    return px.r > 128;
  }
};

// Relies on the image's default origin and direction, which start at the bottom and go clockwise:
// bottom left first, then top left at one half. Probes at 75 sit in the middle of quadrants 150
// units wide, away from their edges.
TEST_F(ImageDrawTest, RadialQuarterPaintsOneQuadrant) {
  Image* image = Square({0, 0}, 300, {1, 0, 0, 1});
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Radial360;
  image->fillAmount = 0.25f;
  Frame f = Draw();
  Save("radial-quarter");
  EXPECT_TRUE(Painted(f, -75, -75));   // bottom left
  EXPECT_FALSE(Painted(f, 75, -75));   // bottom right
  EXPECT_FALSE(Painted(f, -75, 75));   // top left
  EXPECT_FALSE(Painted(f, 75, 75));
  image->fillAmount = 0.5f;
  f = Draw();
  EXPECT_TRUE(Painted(f, -75, 75));
  EXPECT_FALSE(Painted(f, 75, 75));
  image->fillAmount = 0;
  f = Draw();
  EXPECT_FALSE(Painted(f, -75, -75));
}

TEST_F(ImageDrawTest, VerticalFillFromTheBottomShowsTheLowerPictureHalf) {
  // A picture red on top, green below: a half fill from the bottom shows only green.
  std::vector<std::uint8_t> rgba(32 * 32 * 4);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // Row 0 is the picture's top. Blue keeps the vector's initial 0.
      std::uint8_t* p = &rgba[(y * 32 + x) * 4];
      p[0] = y < 16 ? 255 : 0;
      p[1] = y < 16 ? 0 : 255;
      p[3] = 255;
    }
  }
  Image* image = Square({0, 0}, 300, Color::White());
  image->sprite = Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), 32, 32, rgba.data(), "split"), "split");
  image->type = Image::Type::Filled;
  image->fillMethod = Image::FillMethod::Vertical;
  image->fillAmount = 0.5f;
  Frame f = Draw();
  Save("vertical-half");
  Vec2 low = ScreenOf({0, -75}), high = ScreenOf({0, 75});
  // The fill crops the picture with the rectangle instead of squeezing it in: the strip from -150
  // to 0 shows rows 16 to 31, and the other half stays background.
  EXPECT_GT(f.At(static_cast<int>(low.x), static_cast<int>(low.y)).g, 200);
  EXPECT_EQ(f.At(static_cast<int>(high.x), static_cast<int>(high.y)), (Pixel{0, 0, 0, 255}));
  image->fillOrigin = static_cast<int>(Image::FillOrigin::Top);
  f = Draw();
  EXPECT_GT(f.At(static_cast<int>(high.x), static_cast<int>(high.y)).r, 200);
  EXPECT_EQ(f.At(static_cast<int>(low.x), static_cast<int>(low.y)), (Pixel{0, 0, 0, 255}));
}

TEST_F(ImageDrawTest, PreserveAspectAndNativeSize) {
  std::vector<std::uint8_t> rgba(40 * 20 * 4, 255);
  Image* image = Square({0, 0}, 300, Color::White());
  image->sprite = Sprite::WholeTexture(Texture::FromPixels(device->Renderer(), 40, 20, rgba.data(), "wide"), "wide");
  image->preserveAspect = true;
  // The 2:1 picture is fitted inside the rectangle and centred: width limits 300 × 300 to 300 ×
  // 150, and below 100 × 300 to 100 × 50.
  EXPECT_EQ(image->DrawRect(), (Rect{-150, -75, 300, 150}));
  image->Transform().SetSizeDelta({100, 300});
  EXPECT_EQ(image->DrawRect(), (Rect{-50, -25, 100, 50}));
  image->SetNativeSize();
  EXPECT_EQ(image->Transform().Size(), (Vec2{40, 20}));
}

}  // namespace
}  // namespace Engine::UiTesting
