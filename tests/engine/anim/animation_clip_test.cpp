/*
 * Checks clip data by itself, with no animator and no frame loop. Curves are evaluated at chosen
 * times inside, on and beyond their keys; clips are built through the helper calls and read back
 * through Curves(), Length() and Events(). The read-back goes by index, so the order in which the
 * helpers append curves is part of what is checked.
 */
#include "engine/anim/animation_clip.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(AnimationCurveTest, InterpolatesEachSegmentByItsStartKey) {
  struct Case {
    const char* name;
    std::vector<Keyframe> keys;
    float time;
    float expected;
  };
  // Smooth with zero tangents is 3u² - 2u³: at u = 0.25 that is 0.1875 - 0.03125 = 0.15625. In a
  // Keyframe the incoming tangent stands before the outgoing one, so the hermite case leaves its
  // first key and enters its second with slope 1.
  const Case cases[] = {
      {"step holds the left value", {{0, 0, Interpolation::Step}, {1, 10}}, 0.99f, 0},
      {"step reaches the next key on it", {{0, 0, Interpolation::Step}, {1, 10}}, 1, 10},
      {"linear", {{0, 0}, {2, 10}}, 0.5f, 2.5f},
      {"smooth with flat tangents eases in and out", {{0, 0, Interpolation::Smooth}, {1, 1}}, 0.25f, 0.15625f},
      {"smooth midpoint", {{0, 0, Interpolation::Smooth}, {1, 1}}, 0.5f, 0.5f},
      // Tangents are per second: a slope of 1 over a 2 s segment is a straight line.
      {"hermite with tangents", {{0, 0, Interpolation::Smooth, 0, 1}, {2, 2, Interpolation::Linear, 1, 0}}, 0.5f, 0.5f},
      {"holds the first value before the first key", {{1, 5}, {2, 6}}, 0, 5},
      {"holds the last value after the last key", {{1, 5}, {2, 6}}, 9, 6},
      {"keys given out of order are sorted", {{2, 6}, {1, 5}}, 1.5f, 5.5f},
      {"one key is a constant", {{0.5f, 3}}, 0.1f, 3},
      {"segment kind follows the left key", {{0, 0}, {1, 10, Interpolation::Step}, {2, 20}}, 1.5f, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(AnimationCurve(c.keys).Evaluate(c.time), c.expected, 1e-5f);
  }
  // A curve without keys evaluates to 0; there is no first or last value to hold.
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationClipTest, HelpersAddOneCurvePerChannel) {
  auto clip = AnimationClip::Make("Show");
  clip->AnchoredPosition("Hand", {{0, {1, 2}}, {0.5f, {3, 4}, Interpolation::Step}}, Interpolation::Smooth)
      .Color("Hand/Image", {{0, Color(1, 0.5f, 0.25f, 0)}, {1, Color::White()}}, Interpolation::Linear, "Image")
      .GroupAlpha("", {{0, 0}, {0.3f, 1}})
      .Active("Ghost", {{0, false}, {2, true}})
      .Enabled("Piece", "BoxCollider2D", {{0, true}});
  const auto& curves = clip->Curves();
  // Position gives curves 0 and 1, colour gives 2 to 5 in r, g, b, a order, and the other three
  // helpers give one each: 2 + 4 + 1 + 1 + 1 = 9. The indices below rely on this.
  ASSERT_EQ(curves.size(), 9u);
  EXPECT_EQ(curves[1].property, AnimatedProperty::AnchoredY());
  EXPECT_EQ(curves[1].curve.Keys()[0].interpolation, Interpolation::Smooth);  // the helper's fallback
  EXPECT_EQ(curves[1].curve.Keys()[1].interpolation, Interpolation::Step);    // the key's own choice
  EXPECT_EQ(curves[5].property, AnimatedProperty::Field("Image", kColorAField));
  EXPECT_NEAR(curves[4].curve.Evaluate(0), 0.25f, 1e-6f);  // blue
  EXPECT_EQ(curves[6].property, AnimatedProperty::Field(kCanvasGroupType, kCanvasGroupAlphaField));
  EXPECT_EQ(curves[7].curve.Evaluate(1.9f), 0);  // flags never blend between keys
  EXPECT_EQ(curves[8].property, AnimatedProperty::Enabled("BoxCollider2D"));
  // Without a length of its own the clip lasts to its last key.
  EXPECT_FLOAT_EQ(clip->Length(), 2);
}

TEST(AnimationClipTest, EventsKeepTimeOrderAndInsertionOrderAtEqualTimes) {
  auto clip = AnimationClip::Make("Tap", 1);
  // A time below 0 is clamped to 0, so Start sorts first. B and C share 0.5 and keep the order
  // they were added in.
  clip->Event(0.5f, "B").Event(0.1f, "A").Event(0.5f, "C").Event(-1, "Start");
  std::string order;
  for (const auto& e : clip->Events()) order += e.operation + "@" + std::to_string(e.time).substr(0, 3) + " ";
  EXPECT_EQ(order, "Start@0.0 A@0.1 B@0.5 C@0.5 ");
}

}  // namespace
}  // namespace Engine
