#include "minigames/drawing_shapes/drawing_shapes_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"
#include "minigames/drawing_shapes/pose_beat.h"

namespace Pebblix::Minigames::DrawingShapes::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kImage = "Image";
constexpr const char* kCircle = "CircleGraphic";

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<AnimatorController> HelpAnimation() {
  // No help button: after a quiet while the hand shows by itself, travels to the car, presses
  // twice as if to take it, and goes home. "Locked" holds it back; "Stop" sends it home at once.
  // While it waits nothing shows: one pose, and the window sleeps until the hand is due. It
  // moves on the same beat as the stars, so the frames it needs are mostly theirs.
  auto wait = AnimationClip::Make("HelpWait", kHelpWaitSeconds);
  wait->SetSampleRate(1 / kHelpWaitSeconds);
  wait->Alpha(kHelpHand, {{0, 0}}, Interpolation::Linear, kImage);
  auto help = AnimationClip::Make("Help", kHelpSeconds);
  help->SetSampleRate(kPosesPerSecond);
  help->Alpha(kHelpHand, {{0, 0}, {0.3f, 1}, {kHelpStoppedAt, 1}, {kHelpSeconds, 0}}, Interpolation::Linear, kImage)
      .Scale(kHelpHand, {{0, Uniform(1)}, {1.5f, Uniform(1)}, {1.65f, Uniform(0.85f)}, {1.8f, Uniform(1)}, {2.0f, Uniform(0.85f)},
                         {2.15f, Uniform(1)}})
      .Event(0, Events::kHelpStarted)
      .Event(kHelpStoppedAt, Events::kHelpStopped);
  auto stopped = AnimationClip::Make("HelpStopped", 0.3f);
  stopped->Alpha(kHelpHand, {{0, 0}}, Interpolation::Linear, kImage).Scale(kHelpHand, {{0, Uniform(1)}}).Event(0, Events::kHelpStopped);

  auto c = AnimatorController::Make();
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

std::shared_ptr<AnimatorController> CarAnimation() {
  auto idle = AnimationClip::Make("CarIdle", 0.1f);
  idle->Scale(kCarPicture, {{0, Uniform(1)}});
  auto moving = AnimationClip::Make("CarMoving", 0.36f, Engine::WrapMode::Loop);
  moving->Scale(kCarPicture, {{0, Uniform(1)}, {0.18f, {1.04f, 0.95f}}, {0.36f, Uniform(1)}}, Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->AddBool("Moving");
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Moving", moving);
  c->Base().AddTransition("Idle", "Moving").IfTrue("Moving");
  c->Base().AddTransition("Moving", "Idle").IfFalse("Moving");
  return c;
}

std::shared_ptr<AnimatorController> MarkAnimation() {
  const Engine::Color grey = Engine::Color::FromHex(0xB0BEC5);
  const Engine::Color orange = Engine::Color::FromHex(0xFF9F1C);
  const Engine::Color green = Engine::Color::FromHex(0x43C46B);
  auto empty = AnimationClip::Make("MarkEmpty", 0.2f);
  empty->Color(kMarkRing, {{0, grey}}, Interpolation::Linear, kCircle)
      .Scale("", {{0, Uniform(0.8f)}})
      .Scale(kMarkDisc, {{0, Uniform(0)}});
  auto active = AnimationClip::Make("MarkActive", 0.35f);
  active->Color(kMarkRing, {{0, grey}, {0.2f, orange}}, Interpolation::Linear, kCircle)
      .Scale("", {{0, Uniform(0.8f)}, {0.2f, Uniform(1.15f)}, {0.35f, Uniform(1)}}, Interpolation::Smooth)
      .Scale(kMarkDisc, {{0, Uniform(0)}});
  auto full = AnimationClip::Make("MarkFull", 0.4f);
  full->Color(kMarkRing, {{0, orange}, {0.15f, green}}, Interpolation::Linear, kCircle)
      .Scale("", {{0, Uniform(1)}, {0.2f, Uniform(1.25f)}, {0.4f, Uniform(1)}}, Interpolation::Smooth)
      .Scale(kMarkDisc, {{0, Uniform(0)}, {0.25f, Uniform(1)}}, Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->AddInt("State");
  c->Base().AddState("Empty", empty);
  c->Base().AddState("Active", active);
  c->Base().AddState("Full", full);
  c->Base().AddAnyStateTransition("Empty").IfEquals("State", 0);
  c->Base().AddAnyStateTransition("Active").IfEquals("State", 1);
  c->Base().AddAnyStateTransition("Full").IfEquals("State", 2);
  return c;
}

std::shared_ptr<AnimatorController> PointerAnimation() {
  // Shows as the run begins, fades before the next one; the component moves it. The loop is cut
  // where it stands still (shown, hidden): one pose each there, so the window sleeps through
  // them, and the fades are sampled on the beat.
  constexpr float kShownAt = 0.3f, kFadeAt = 2.2f;
  auto appear = AnimationClip::Make("PointerAppear", kShownAt);
  appear->SetSampleRate(kPosesPerSecond);
  appear->Alpha("", {{0, 0}, {kShownAt, 1}}, Interpolation::Linear, kImage).Event(0, Events::kPointerWillAppear);
  auto shown = AnimationClip::Make("PointerShown", kFadeAt - kShownAt);
  shown->SetSampleRate(1 / (kFadeAt - kShownAt));
  shown->Alpha("", {{0, 1}}, Interpolation::Linear, kImage);
  auto fade = AnimationClip::Make("PointerFade", kPointerFadedAt - kFadeAt);
  fade->SetSampleRate(kPosesPerSecond);
  fade->Alpha("", {{0, 1}, {kPointerFadedAt - kFadeAt, 0}}, Interpolation::Linear, kImage);
  auto hidden = AnimationClip::Make("PointerHidden", kPointerSeconds - kPointerFadedAt);
  hidden->SetSampleRate(1 / (kPointerSeconds - kPointerFadedAt));
  hidden->Alpha("", {{0, 0}}, Interpolation::Linear, kImage).Event(0, Events::kPointerDidDisappear);
  auto c = AnimatorController::Make();
  c->Base().AddState("Appear", appear);
  c->Base().AddState("Shown", shown);
  c->Base().AddState("Fade", fade);
  c->Base().AddState("Hidden", hidden);
  c->Base().AddTransition("Appear", "Shown").ExitTime(1);
  c->Base().AddTransition("Shown", "Fade").ExitTime(1);
  c->Base().AddTransition("Fade", "Hidden").ExitTime(1);
  c->Base().AddTransition("Hidden", "Appear").ExitTime(1);
  return c;
}

}  // namespace Pebblix::Minigames::DrawingShapes::Clips
