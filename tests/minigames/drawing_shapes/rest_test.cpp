// Left alone on a road full of stars, the game keeps moving but lets the window sleep between
// the poses of its motion: stars spin and the pointer runs a dozen poses a second, on the same
// frames.
#include <set>

#include "drawing_shapes_fixture.h"

#include "minigames/drawing_shapes/pose_beat.h"
#include "minigames/drawing_shapes/road_pointer.h"

namespace Pebblix::Minigames::DrawingShapes::Testing {
namespace {

TEST_F(DrawingShapesTest, LeftAloneTheStarsSpinAndThePointerRunsInPosesWithSleepBetween) {
  SetProgress(0, std::vector<float>{0.5f});
  ASSERT_NO_FATAL_FAILURE(OpenGame());
  app->RunSeconds(1);
  std::vector<Star*> shown;
  for (Star* star : Layout()->GetComponentsInChildren<Star>(true)) {
    if (star->Enabled()) shown.push_back(star);
  }
  ASSERT_GT(shown.size(), 30u);
  RoadPointer* pointer = Controller()->Pointer.Get();
  constexpr int kFrames = 120;  // two seconds
  std::vector<float> before;
  for (Star* star : shown) before.push_back(star->Transform().LocalRotation());
  int turns = 0, starFrames = 0, pointerFrames = 0, sleepy = 0, pointerOffBeat = 0;
  Engine::Vec2 pointerAt = pointer->Transform().Position();
  for (int frame = 0; frame < kFrames; ++frame) {
    app->RunFrame();
    int turned = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      const float now = shown[i]->Transform().LocalRotation();
      if (now != before[i]) {
        ++turned;
        // What it shows is the spin it has come to, not a spin of its own.
        EXPECT_FLOAT_EQ(now, shown[i]->angle);
      }
      before[i] = now;
    }
    const bool pointerMoved = pointer->Transform().Position() != pointerAt;
    pointerAt = pointer->Transform().Position();
    if (turned > 0) {
      ++starFrames;
      // All of them turn together, so the frames that draw are shared.
      EXPECT_EQ(turned, static_cast<int>(shown.size())) << "frame " << frame;
    }
    if (pointerMoved) {
      ++pointerFrames;
      if (turned == 0) ++pointerOffBeat;
    }
    turns += turned;
    sleepy += app->GetRuntime().SecondsUntilNextWake() > 0 ? 1 : 0;
  }
  const int poses = static_cast<int>(2 * kPosesPerSecond);
  EXPECT_GE(starFrames, poses - 1);
  EXPECT_LE(starFrames, poses + 1);
  EXPECT_GT(pointerFrames, 0) << "the pointer still runs";
  EXPECT_LE(pointerFrames, poses + 2);
  EXPECT_LE(pointerOffBeat, 2) << "the pointer moves on the stars' frames, but when a run starts";
  // Most frames in between have nothing due: a window would sleep there.
  EXPECT_GT(sleepy, kFrames * 3 / 4);
}

}  // namespace
}  // namespace Pebblix::Minigames::DrawingShapes::Testing
