/*
 * Builds the animator controllers in code: one gives a dot its state colours, pulse and pop-in,
 * the other moves through the help hand's timeline. In the dot's controller, triggers named after
 * the states drive the base layer while the pop-in runs on a layer of its own. The help clip
 * reports its start and stop as named events, which must match the names in the game controller's
 * operation table.
 */
#include "minigames/join_the_dots/join_the_dots_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::JoinTheDots::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Color;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kCircle = "CircleGraphic";

Vec2 Uniform(float s) { return {s, s}; }

const Color kNotVisited = Color::FromHex(0xFFFFFF);
const Color kActive = Color::FromHex(0xFFC83D);
const Color kVisited = Color::FromHex(0x7ED957);

}  // namespace

std::shared_ptr<AnimatorController> PointAnimation() {
  auto notVisited = AnimationClip::Make("NotVisited", 0.2f);
  notVisited->Color(kDotDisc, {{0, kNotVisited}}, Interpolation::Linear, kCircle).Scale("", {{0, Uniform(1)}});
  auto active = AnimationClip::Make("Active", kPulseSeconds);
  active->SetWrapMode(Engine::WrapMode::Loop);
  active->SetSampleRate(kPulsePosesPerSecond);
  active->Color(kDotDisc, {{0, kActive}}, Interpolation::Linear, kCircle)
      .Scale("", {{0, Uniform(1)}, {kPulseSeconds / 2, Uniform(1.18f)}, {kPulseSeconds, Uniform(1)}}, Interpolation::Smooth);
  auto visited = AnimationClip::Make("Visited", 0.3f);
  // Begins in the active colour and slightly above the pulse's peak, so a tapped dot carries on
  // from its pulse before it settles.
  visited->Color(kDotDisc, {{0, kActive}, {0.15f, kVisited}}, Interpolation::Linear, kCircle)
      .Scale("", {{0, Uniform(1.2f)}, {0.3f, Uniform(1)}}, Interpolation::Smooth);
  // Layer 1: the dots pop in when a drawing starts; a continued drawing shows them at once.
  auto popIn = AnimationClip::Make("PopIn", 0.35f);
  popIn->Scale("", {{0, Uniform(0)}, {0.25f, Uniform(1.15f)}, {0.35f, Uniform(1)}}, Interpolation::Smooth);

  auto c = AnimatorController::Make();
  c->AddTrigger("Active").AddTrigger("Visited").AddTrigger("NotVisited");
  c->Base().AddState("NotVisited", notVisited);
  c->Base().AddState("Active", active);
  c->Base().AddState("Visited", visited);
  // Trigger and state share a name, so one string serves as both, and any state can be left for
  // any of the three.
  for (const char* state : {"Active", "Visited", "NotVisited"}) c->Base().AddAnyStateTransition(state).IfTrigger(state);
  auto& appear = c->AddLayer("Appear");
  appear.AddState("PopIn", popIn);
  appear.AddState("Shown");
  // Leaves the pop-in once it has played to its end; Shown has no clip of its own.
  appear.AddTransition("PopIn", "Shown").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> HelpAnimation() {
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  // The fade starts at 2.8 s, the moment the stopped event fires, which leaves 0.4 s of the clip
  // for it.
  clip.fadeOutAt = kHelpStoppedAt;
  clip.presses = {kHelpPressAt};
  clip.events = {{kHelpStartedAt, Events::kHelpStarted}, {kHelpStoppedAt, Events::kHelpStopped}};
  clip.stoppedEvent = Events::kHelpStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::JoinTheDots::Clips
