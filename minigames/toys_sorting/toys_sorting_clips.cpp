/*
 * Builds the animators for the toys and the help hand from keyframes and timed events. The events
 * name operations that the receiving components look up in their tables, so the game logic
 * continues when a clip reaches them.
 */
#include "minigames/toys_sorting/toys_sorting_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::ToysSorting::Clips {
namespace {

using Engine::AnimationClip;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kImage = "Image";

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<Engine::AnimatorController> ItemAnimation(float smallScale) {
  auto appear = AnimationClip::Make("Appear", kAppearSeconds);
  // The toy grows past its size to 1.12 at 0.3 s and settles at 1 when the clip ends; only then
  // does the event allow dragging. The fade from 0 also reveals restored toys, which wait at alpha
  // 0.
  appear->Scale("", {{0, Uniform(0.2f)}, {0.3f, Uniform(1.12f)}, {kAppearSeconds, Uniform(1)}}, Interpolation::Smooth)
      .Alpha("", {{0, 0}, {0.2f, 1}}, Interpolation::Linear, kImage)
      .Event(kAppearSeconds, Events::kShowFinished);
  auto drop = AnimationClip::Make("Drop", kDropSeconds);
  drop->Scale("", {{0, Uniform(1)}, {kDropSeconds, Uniform(smallScale)}}, Interpolation::Smooth)
      .Event(kDropSeconds, Events::kDropFinished);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kDropTrigger);
  c->Base().AddState("Appear", appear);
  c->Base().AddState("Drop", drop);
  c->Base().AddAnyStateTransition("Drop").IfTrigger(kDropTrigger);
  return c;
}

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  // The hand shows on the toy, presses, carries its copy to a slot, presses there and leaves.
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  // Each press comes 0.2 s before the event it leads to: 1.2 before 1.4, and 2.7 before 2.9.
  clip.presses = {1.2f, 2.7f};
  clip.events = {{kHelpGotoPlaceAt, Events::kGotoPlace}, {kHelpHiddenAt, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  clip.stoppedSeconds = kStoppedSeconds;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::ToysSorting::Clips
