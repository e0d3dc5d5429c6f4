/*
 * Builds the animator controllers of the card games: one pops a slot in and shrinks it away on
 * CardSlot's trigger, the other runs the help hand with the times and event names from the header.
 */
#include "minigames/cards/card_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"
#include "minigames/cards/card_slot.h"

namespace Pebblix::Minigames::Cards {
namespace {
Engine::Vec2 Uniform(float s) { return {s, s}; }
}  // namespace

std::shared_ptr<Engine::AnimatorController> AppearAnimation() {
  using Engine::AnimationClip;
  using Engine::Interpolation;
  auto appear = AnimationClip::Make("Appear", kAppearSeconds);
  // Overshoots to 1.1 at 0.3 s, then settles to full size in the remaining 0.15 s.
  appear->Scale("", {{0, Uniform(0)}, {0.3f, Uniform(1.1f)}, {kAppearSeconds, Uniform(1)}}, Interpolation::Smooth);
  auto hide = AnimationClip::Make("Hide", kHideSeconds);
  hide->Scale("", {{0, Uniform(1)}, {0.1f, Uniform(1.08f)}, {kHideSeconds, Uniform(0)}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(CardSlot::kHideTrigger);
  c->Base().AddState("Appear", appear);
  c->Base().AddState("Hidden", hide);
  // No transition leads back, so a hidden slot appears again through RestartAppearance, which
  // rebinds the animator.
  c->Base().AddTransition("Appear", "Hidden").IfTrigger(CardSlot::kHideTrigger);
  return c;
}

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  // The press comes 0.25 s before kHelpGotoPlaceAt, so the hand presses the card before it sets
  // off with the copy.
  clip.presses = {1.2f};
  // The hidden event shares its time with fadeOutAt, 0.5 s before the clip ends.
  clip.events = {{kHelpGotoPlaceAt, Events::kGotoPlace}, {kHelpHiddenAt, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::Cards
