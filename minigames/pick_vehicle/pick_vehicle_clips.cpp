#include "minigames/pick_vehicle/pick_vehicle_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::PickVehicle::Clips {
namespace {

using Engine::AnimationClip;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kImage = "Image";
constexpr float kPosesPerSecond = 30;

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<Engine::AnimatorController> FinalAnimation(Motion motion) {
  auto final = AnimationClip::Make("Final", kFinalSeconds);
  switch (motion) {
    case Motion::Drive:
      // A little hop, then off to the left, where most of them face.
      final->AnchoredPosition("", {{0, {0, 0}}, {0.3f, {0, 30}}, {0.6f, {0, 0}}, {1.0f, {60, 0}}, {kFinalSeconds, {-1500, 0}}},
                              Interpolation::Smooth)
          .Rotation("", {{0, 0}, {0.3f, 4}, {0.6f, 0}}, Interpolation::Smooth);
      break;
    case Motion::Sail:
      // Rocks on the waves and floats away.
      final->AnchoredPosition("", {{0, {0, 0}}, {0.8f, {0, 20}}, {1.4f, {0, -10}}, {kFinalSeconds, {-1400, 20}}},
                              Interpolation::Smooth)
          .Rotation("", {{0, 0}, {0.4f, 6}, {0.8f, -6}, {1.2f, 5}, {1.6f, -4}, {kFinalSeconds, 0}}, Interpolation::Smooth);
      break;
    case Motion::Fly:
      // Bobs up and climbs away.
      final->AnchoredPosition("", {{0, {0, 0}}, {0.5f, {0, -25}}, {1.0f, {0, 10}}, {kFinalSeconds, {250, 1200}}},
                              Interpolation::Smooth)
          .Rotation("", {{0, 0}, {1.0f, 0}, {1.4f, 12}, {kFinalSeconds, 14}}, Interpolation::Smooth);
      break;
  }
  auto idle = AnimationClip::Make("Idle", 0.1f);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kFinalTrigger);
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Final", final);
  c->Base().AddTransition("Idle", "Final").IfTrigger(kFinalTrigger);
  return c;
}

std::shared_ptr<Engine::AnimatorController> CelebrationAnimation() {
  // The falling objects' node pops into view once.
  auto show = AnimationClip::Make("Show", 0.3f);
  show->Scale("", {{0, Uniform(1)}, {0.3f, Uniform(1)}});
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("Show", show);
  return c;
}

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  // No help button: after a quiet while the hand shows by itself, presses on the right vehicle,
  // carries its copy to the outline and goes home. While it waits nothing moves, so the window
  // sleeps until the hand is due.
  auto wait = AnimationClip::Make("HelpWait", kHelpWaitSeconds);
  wait->SetSampleRate(1 / kHelpWaitSeconds);
  wait->Alpha(kHelpHand, {{0, 0}}, Interpolation::Linear, kImage);
  auto help = AnimationClip::Make("Help", kHelpSeconds);
  help->SetSampleRate(kPosesPerSecond);
  help->Alpha(kHelpHand, {{0, 0}, {0.3f, 1}, {kHelpHiddenAt, 1}, {kHelpHiddenAt + 0.4f, 0}}, Interpolation::Linear, kImage)
      .Scale(kHelpHand, {{0, Uniform(1)}, {1.05f, Uniform(1)}, {1.2f, Uniform(0.85f)}, {1.35f, Uniform(1)}})
      .Event(0, Events::kStarted)
      .Event(kHelpGotoPlaceAt, Events::kGotoPlace)
      .Event(kHelpHiddenAt, Events::kHidden);
  auto stopped = AnimationClip::Make("HelpStopped", 0.3f);
  stopped->Alpha(kHelpHand, {{0, 0}}, Interpolation::Linear, kImage).Scale(kHelpHand, {{0, Uniform(1)}}).Event(0, Events::kStopped);

  auto c = Engine::AnimatorController::Make();
  c->AddBool(Help::kLockedBool).AddTrigger(Help::kStopTrigger);
  c->Base().AddState("Wait", wait);
  c->Base().AddState("Help", help);
  c->Base().AddState("Stopped", stopped);
  c->Base().AddTransition("Wait", "Help").ExitTime(1).IfFalse(Help::kLockedBool);
  c->Base().AddTransition("Help", "Wait").ExitTime(1);
  c->Base().AddAnyStateTransition("Stopped").IfTrigger(Help::kStopTrigger).Duration(0.15f);
  c->Base().AddTransition("Stopped", "Wait").ExitTime(1);
  return c;
}

}  // namespace Pebblix::Minigames::PickVehicle::Clips
