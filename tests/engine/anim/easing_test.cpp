/*
 * Pins the easing curves through Easing::Evaluate, first at and beyond both ends of the 0..1
 * range, then at worked points inside it. The back and elastic curves are also called directly and
 * must rise above 1 on the way.
 */
#include "engine/anim/easing.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(EasingTest, EveryEaseRunsFromZeroToOneAndClampsItsInput) {
  const Ease all[] = {Ease::Linear,  Ease::InQuad,  Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,   Ease::OutCubic,
                      Ease::InOutCubic, Ease::OutBack, Ease::OutElastic, Ease::OutBounce, Ease::SmoothStep};
  for (Ease e : all) {
    SCOPED_TRACE(static_cast<int>(e));
    EXPECT_NEAR(Easing::Evaluate(e, 0), 0, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(e, 1), 1, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(e, -3), 0, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(e, 7), 1, 1e-6f);
  }
}

TEST(EasingTest, ShapesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InOutQuad at 0.25 is 2 × 0.0625 = 0.125; SmoothStep at 0.25 is 3 × 0.0625 - 2 × 0.015625 =
  // 0.15625.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f},  {Ease::SmoothStep, 0.25f, 0.15625f},
      {Ease::OutBounce, 0.5f, 0.765625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
  float peak = 0;
  // Scanning in steps of 0.01 finds the peak without fixing where along t it falls.
  for (float t = 0; t <= 1; t += 0.01f) peak = std::max(peak, Easing::OutBack(t));
  EXPECT_GT(peak, 1.05f);  // the overshoot is what a back ease is for
  EXPECT_GT(Easing::OutElastic(0.1f), 1.0f);
}

}  // namespace
}  // namespace Engine
