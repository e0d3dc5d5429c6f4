/*
 * Checks game time, real time and the frame count against frames of known length, along with the
 * limits on the time scale and on a single frame's delta.
 */
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace Engine {
namespace {

TEST(Time, ClocksFollowTheFramesTheScaleAndTheInjectedClock) {
  ManualClock clock;
  clock.Set(1000);  // real time is measured from the app's start, not from the clock's zero
  Runtime runtime(Runtime::Options{&clock});
  SceneRegistry::Register({"Level", nullptr, nullptr});

  for (int i = 0; i < 3; ++i) {
    clock.Advance(0.5);
    runtime.RunFrame(0.1f);
  }
  EXPECT_EQ(Time::FrameCount(), 3u);
  // Game time adds the frame lengths, 3 × 0.1, and real time the clock's steps, 3 × 0.5.
  EXPECT_NEAR(Time::TimeSinceStartup(), 0.3f, 1e-5);
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.5f, 1e-5);

  runtime.Scenes().LoadScene("Level");
  runtime.RunFrame(0.1f);  // the scene switch happens at this frame's end
  Time::SetTimeScale(0.5f);
  runtime.RunFrame(0.1f);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);
  // The level's time begins after the switch, so it holds the last frame alone: 0.1 × 0.5. The
  // startup time is 0.3 + 0.1 + 0.05.
  EXPECT_NEAR(Time::TimeSinceLevelLoad(), 0.05f, 1e-5);
  EXPECT_NEAR(Time::TimeSinceStartup(), 0.45f, 1e-5);

  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  SceneRegistry::Clear();
}

TEST(Time, AHitchCountsAtMostTheMaximumDelta) {
  Runtime runtime;
  runtime.RunFrame(5.0f);
  EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6);
  // A negative length counts as no time, not as time running back.
  runtime.RunFrame(-1.0f);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST(Time, OutsideAnAppEverythingIsZero) {
  EXPECT_EQ(Runtime::Current(), nullptr);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_EQ(Time::FrameCount(), 0u);
  EXPECT_EQ(Time::RealtimeSinceStartup(), 0.0f);
}

}  // namespace
}  // namespace Engine
