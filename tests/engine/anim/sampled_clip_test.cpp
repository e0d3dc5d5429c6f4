// A clip sampled a few times a second, in a window that sleeps while nothing is due: it must
// wake for each pose and each event, and not in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace Engine {
namespace {

constexpr double kIdleCap = 0.25;

class SampledClipTest : public ::testing::Test {
 protected:
  // Sleeps as a still window would (capped like the host's idle tick) and runs the frame after.
  void SleepAndRun() {
    double sleep = std::min(kIdleCap, runtime.SecondsUntilNextWake());
    clock.Advance(sleep);
    runtime.RunFrame(static_cast<float>(sleep));
  }
  double Now() const { return clock.Now(); }

  ManualClock clock;
  Runtime runtime{Runtime::Options{&clock}};
};

// A slow idle loop sampled a few times a second: the window wakes for each of its poses and
// for its events, and sleeps in between; the poses stay on the clip's grid.
TEST_F(SampledClipTest, ASampledClipWakesForItsPosesAndEventsOnly) {
  struct Listener : Component {
    std::vector<double>* fired = nullptr;
    const ManualClock* clock = nullptr;
    bool InvokeOperation(const std::string& name) override {
      if (name != "Blink") return false;
      fired->push_back(clock->Now());
      return true;
    }
  };
  runtime.RunFrame(0);
  auto clip = AnimationClip::Make("Sway", 1, WrapMode::Loop);
  clip->AnchoredPosition("", {{0, {0, 0}}, {1, {100, 0}}});
  clip->Event(0.5f, "Blink");
  clip->SetSampleRate(5);
  auto controller = AnimatorController::Make();
  controller->Base().AddState("Sway", clip);
  Node* node = Node::Create("Logo");
  std::vector<double> fired;
  auto* listener = node->AddComponent<Listener>();
  listener->fired = &fired;
  listener->clock = &clock;
  node->AddComponent<Animator>(controller);
  double start = Now();
  runtime.RunFrame(0);  // the animator starts at clip time 0
  std::vector<double> wakes;
  std::vector<float> poses;
  while (Now() - start < 1.65) {
    SleepAndRun();
    wakes.push_back(Now() - start);
    poses.push_back(node->Transform().AnchoredPosition().x);
  }
  const std::vector<double> dueWakes{0.2, 0.4, 0.5, 0.6, 0.8, 1.0, 1.2, 1.4, 1.5, 1.6, 1.8};
  const std::vector<float> duePoses{20, 40, 40, 60, 80, 0, 20, 40, 40, 60, 80};
  ASSERT_EQ(wakes.size(), dueWakes.size());
  for (std::size_t i = 0; i < wakes.size(); ++i) {
    EXPECT_NEAR(wakes[i], dueWakes[i], 1e-4) << "wake " << i;
    EXPECT_NEAR(poses[i], duePoses[i], 1e-3) << "pose at wake " << i;
  }
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_NEAR(fired[0] - start, 0.5, 1e-4);
  EXPECT_NEAR(fired[1] - start, 1.5, 1e-4);
  Destroy(node);
  runtime.RunFrame(0);
}

}  // namespace
}  // namespace Engine
