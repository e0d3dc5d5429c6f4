/*
 * Checks the SVG attribute parsers for colours, transform lists, lengths, opacities and paints
 * against short texts with known results. A parser answers with an optional, so text it refuses
 * shows up as an empty result, and the tests ask for that as firmly as for the right values.
 * Transforms are judged by where they send a point, not by their coefficients. The tests share
 * nothing but a tolerance.
 */
#include "engine/vector/svg_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace Engine::Vector {
namespace {

// One 8-bit colour step is 1/255, about 0.0039, so this absorbs float rounding and still tells
// neighbouring levels apart.
constexpr float kTolerance = 1e-3f;

TEST(SvgValuesTest, ColoursInEverySyntax) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Short hex doubles each digit, so the last 8 in #0f08 is alpha 0x88, or 136 / 255. Channels
  // outside 0 to 255 are clamped: rgb(300, -5, 0) comes out as plain red.
  const Case cases[] = {
      {"#f00", Color{1, 0, 0, 1}},
      {"#F0F", Color{1, 0, 1, 1}},
      {"#00ff0080", Color{0, 1, 0, 128 / 255.0f}},
      {"#0f08", Color{0, 1, 0, 136 / 255.0f}},
      {"#123456", Color::FromHex(0x123456)},
      {"  #ffffff ", Color::White()},
      {"rgb(255, 0, 0)", Color{1, 0, 0, 1}},
      {"rgb(100%,50%,0%)", Color{1, 0.5f, 0, 1}},
      {"RGB(0 0 255)", Color{0, 0, 1, 1}},
      {"rgba(0, 0, 255, 0.5)", Color{0, 0, 1, 0.5f}},
      {"rgb(0 0 255 / 25%)", Color{0, 0, 1, 0.25f}},
      {"rgb(300, -5, 0)", Color{1, 0, 0, 1}},
      {"red", Color{1, 0, 0, 1}},
      {"CornflowerBlue", Color::FromHex(0x6495ed)},
      {"green", Color::FromHex(0x008000)},
      {"grey", Color::FromHex(0x808080)},
      {"yellowgreen", Color::FromHex(0x9acd32)},
      {"aliceblue", Color::FromHex(0xf0f8ff)},
      {"transparent", Color::Clear()},
      {"#12", std::nullopt},
      {"#ggg", std::nullopt},
      {"rgb(1,2)", std::nullopt},
      {"rgb(1,2,3", std::nullopt},
      {"notacolour", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    std::optional<Color> got = ParseSvgColor(c.text);
    // ASSERT leaves the test on a mismatch, so below this line both optionals hold a colour or
    // both are empty.
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (!got) continue;
    EXPECT_NEAR(got->r, c.expected->r, kTolerance) << c.text;
    EXPECT_NEAR(got->g, c.expected->g, kTolerance) << c.text;
    EXPECT_NEAR(got->b, c.expected->b, kTolerance) << c.text;
    EXPECT_NEAR(got->a, c.expected->a, kTolerance) << c.text;
  }
}

TEST(SvgValuesTest, TransformListsMapPointsAsSvgDoes) {
  struct Case {
    const char* text;
    Vec2 point;
    Vec2 expected;
  };
  // rotate(90 10 10) turns about (10, 10): the point (10, 0) is (0, -10) from that centre, turns
  // to (10, 0) and lands at (20, 10). The matrix row gives x = 1 + 3 + 5 and y = 2 + 4 + 6.
  const Case cases[] = {
      {"", {3, 4}, {3, 4}},
      {"translate(10)", {1, 1}, {11, 1}},
      {"translate(10, 20)", {1, 1}, {11, 21}},
      {"scale(2)", {1, 3}, {2, 6}},
      {"scale(2 -1)", {1, 3}, {2, -3}},
      {"rotate(90)", {1, 0}, {0, 1}},
      {"rotate(90 10 10)", {10, 0}, {20, 10}},
      {"skewX(45)", {0, 2}, {2, 2}},
      {"skewY(45)", {2, 0}, {2, 2}},
      {"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
      // Listed transforms apply right to left to the point: scale first, then translate.
      {"translate(10,0) scale(2)", {1, 1}, {12, 2}},
      {"scale(2),translate(10,0)", {1, 1}, {22, 2}},
      {"translate(5 5)rotate(180)", {1, 0}, {4, 5}},
  };
  for (const Case& c : cases) {
    std::optional<Affine2D> m = ParseSvgTransform(c.text);
    ASSERT_TRUE(m.has_value()) << c.text;
    Vec2 p = m->TransformPoint(c.point);
    EXPECT_NEAR(p.x, c.expected.x, kTolerance) << c.text;
    EXPECT_NEAR(p.y, c.expected.y, kTolerance) << c.text;
  }
  // The whole text has to parse: a valid transform followed by a stray x fails as a whole instead
  // of yielding the part that was read.
  for (const char* bad : {"translate(", "scale()", "rotate(1 2)", "spin(3)", "matrix(1 2 3)", "translate(1) x"}) {
    EXPECT_FALSE(ParseSvgTransform(bad).has_value()) << bad;
  }
}

TEST(SvgValuesTest, LengthsOpacitiesAndPaints) {
  struct LengthCase {
    const char* text;
    std::optional<double> expected;
  };
  const LengthCase lengths[] = {
      {"12", 12}, {"12px", 12}, {"1in", 96}, {"72pt", 96}, {"25.4mm", 96}, {"50%", 100}, {"1e1", 10},
      {"12 px", std::nullopt}, {"abc", std::nullopt}, {"3furlongs", std::nullopt},
  };
  for (const LengthCase& c : lengths) {
    // 200 is the length that percentages refer to, so 50% gives 100.
    std::optional<double> got = ParseSvgLength(c.text, 200);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got) {
      EXPECT_NEAR(*got, *c.expected, 1e-6) << c.text;
    }
  }
  // -1 is no valid opacity, so a failed parse cannot pass for the expected value. Too large a
  // number is clamped, not refused: 7 becomes 1.
  EXPECT_FLOAT_EQ(ParseSvgOpacity("0.25").value_or(-1), 0.25f);
  EXPECT_FLOAT_EQ(ParseSvgOpacity("40%").value_or(-1), 0.4f);
  EXPECT_FLOAT_EQ(ParseSvgOpacity("7").value_or(-1), 1.0f);
  EXPECT_FALSE(ParseSvgOpacity("half").has_value());

  std::optional<SvgPaint> none = ParseSvgPaint("none");
  ASSERT_TRUE(none.has_value());
  EXPECT_EQ(none->kind, SvgPaintKind::None);
  std::optional<SvgPaint> url = ParseSvgPaint("url(#shade) red");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->kind, SvgPaintKind::Url);
  EXPECT_EQ(url->url, "shade");
  EXPECT_EQ(url->fallbackKind, SvgPaintKind::Color);
  EXPECT_EQ(url->fallbackColor, (Color{1, 0, 0, 1}));
  EXPECT_EQ(ParseSvgPaint("url('#a')").value_or(SvgPaint{}).url, "a");
  EXPECT_EQ(ParseSvgPaint("currentColor").value_or(SvgPaint{}).kind, SvgPaintKind::CurrentColor);
  // A reference must be closed and must point into the same document.
  EXPECT_FALSE(ParseSvgPaint("url(#a").has_value());
  EXPECT_FALSE(ParseSvgPaint("url(other.svg#a)").has_value());
  EXPECT_FALSE(ParseSvgPaint("bluish").has_value());
}

}  // namespace
}  // namespace Engine::Vector
