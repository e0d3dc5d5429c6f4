/*
 * Builds the animations of the success panel and the help hand in code. The panel gets a two-state
 * machine driven by a trigger, while the hand's clip is described by a few times and left to a
 * shared maker. Both report back through named events, so those names have to match the ones their
 * receivers look up.
 */
#include "minigames/collect_animals/collect_animals_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"
#include "minigames/collect_animals/success_handler.h"

namespace Pebblix::Minigames::CollectAnimals::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kImage = "Image";
constexpr float kDimAlpha = 0.55f;
Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<AnimatorController> SuccessAnimation() {
  auto hidden = AnimationClip::Make("SuccessHidden", 0.1f);
  hidden->Scale(kPanel, {{0, Uniform(0)}});
  // Pops in, holds while the name is said, shrinks away; the last moment hands back to the game.
  constexpr float out = kSuccessSeconds - 0.35f;
  auto show = AnimationClip::Make("SuccessShow", kSuccessSeconds);
  // `out` is 3.2 - 0.35 = 2.85 seconds: the panel overshoots to 1.08 at 0.3, rests at 1 from 0.45
  // to 2.85 and is gone at 3.2.
  show->Scale(kPanel, {{0, Uniform(0.2f)}, {0.3f, Uniform(1.08f)}, {0.45f, Uniform(1)}, {out, Uniform(1)}, {kSuccessSeconds, Uniform(0)}},
              Interpolation::Smooth)
      .Alpha(kDim, {{0, 0}, {0.3f, kDimAlpha}, {out, kDimAlpha}, {kSuccessSeconds, 0}}, Interpolation::Linear, kImage)
      .Event(kSuccessSeconds, Events::kSuccessFinished);
  auto c = AnimatorController::Make();
  c->AddTrigger(SuccessHandler::kShowTrigger);
  c->Base().AddState("Hidden", hidden);
  c->Base().AddState("Show", show);
  c->Base().AddTransition("Hidden", "Show").IfTrigger(SuccessHandler::kShowTrigger);
  // Needs no trigger: Show falls back by itself when its clip ends, ready for the next animal.
  c->Base().AddTransition("Show", "Hidden").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> HelpAnimation() {
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  clip.presses = {kHelpPressAt};
  // Sent at the moment the fade-out begins, so the hand is already on its way home while it fades.
  clip.events = {{kHelpHiddenAt, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::CollectAnimals::Clips
