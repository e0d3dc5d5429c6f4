/*
 * Checks smoothing that moves a value toward its target by a share of the remaining distance, the
 * share being rate times frame time. The factor is pinned first, then the step itself on floats,
 * vectors, colours and angles in degrees.
 */
#include "engine/anim/frame_smoothing.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(FrameSmoothingTest, TheFactorIsRateTimesDeltaClampedToOne) {
  struct Case {
    float rate, delta, factor;
  };
  // At 60 frames a second a rate of 10 covers 1/6 of the way; 10 × 0.5 = 5 is cut to 1, and a
  // negative rate gives 0.
  const Case cases[] = {{10, 1.0f / 60, 1.0f / 6}, {10, 0.5f, 1}, {1000, 1.0f / 60, 1}, {5, 0, 0}, {-2, 0.1f, 0}};
  for (const Case& c : cases) {
    EXPECT_NEAR(FrameSmoothing::Factor(c.rate, c.delta), c.factor, 1e-6f) << c.rate << " " << c.delta;
  }
}

TEST(FrameSmoothingTest, EasesEachValueKindTowardItsTarget) {
  EXPECT_FLOAT_EQ(FrameSmoothing::Toward(0.0f, 10.0f, 5, 0.1f), 5);
  EXPECT_EQ(FrameSmoothing::Toward(Vec2{0, 0}, Vec2{4, -8}, 2.5f, 0.1f), Vec2(1, -2));
  EXPECT_EQ(FrameSmoothing::Toward(Vec3{0, 0, 0}, Vec3{4, 8, 2}, 5, 0.1f), Vec3(2, 4, 1));
  Color c = FrameSmoothing::Toward(Color(0, 0, 0, 0), Color(1, 1, 1, 1), 2.5f, 0.1f);
  EXPECT_FLOAT_EQ(c.a, 0.25f);
  // A long frame lands on the target instead of overshooting it.
  EXPECT_EQ(FrameSmoothing::Toward(Vec2{0, 0}, Vec2{3, 3}, 20, 1), Vec2(3, 3));
}

TEST(FrameSmoothingTest, RotationsTakeTheShorterArc) {
  struct Case {
    float from, to, factor, expected;
  };
  const Case cases[] = {{350, 10, 0.5f, 0}, {10, 350, 0.5f, 0}, {0, 90, 0.5f, 45}, {-170, 170, 0.5f, 180}, {350, 10, 1, 10}};
  for (const Case& c : cases) {
    float result = FrameSmoothing::TowardAngle(c.from, c.to, c.factor, 1);
    // Compared as an angle difference, so 360 matches an expected 0 and -180 matches 180.
    EXPECT_NEAR(Mathf::DeltaAngle(c.expected, result), 0, 1e-4f) << c.from << " → " << c.to;
    EXPECT_LE(std::fabs(Mathf::DeltaAngle(c.from, result)), std::fabs(Mathf::DeltaAngle(c.from, c.to)) + 1e-4f);
  }
}

}  // namespace
}  // namespace Engine
