/*
 * Builds in code the two animator controllers that the scene hands to its animators. Closed, Open,
 * Opened and Close form a loop driven by triggers and by clips running out, while finding,
 * restoring and hiding can cut in from any state. The end of Open calls back into the card, which
 * starts the comparison of pictures.
 */
#include "minigames/remember_animals/remember_animals_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace Pebblix::Minigames::RememberAnimals::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kButton = "Button";
constexpr const char* kImage = "Image";

Vec2 Uniform(float s) { return {s, s}; }

// The face up or down, with the back's button taking taps only while it is the side shown.
AnimationClip& Showing(AnimationClip& clip, bool face, float at = 0) {
  return clip.Active(kBack, {{at, !face}}).Active(kFace, {{at, face}}).Enabled(kBack, kButton, {{at, !face}});
}

}  // namespace

std::shared_ptr<AnimatorController> CardAnimation() {
  // Played when the reveal enables the animator: the card pops in face down.
  auto appear = AnimationClip::Make("Appear", kAppearSeconds);
  // Full opacity comes at 0.21 s, the 1.06 overshoot at 0.245 s and the rest size at 0.35 s, so
  // the card is solid before it settles.
  appear->GroupAlpha("", {{0, 0}, {kAppearSeconds * 0.6f, 1}})
      .Scale("", {{0, Uniform(0.6f)}, {kAppearSeconds * 0.7f, Uniform(1.06f)}, {kAppearSeconds, Uniform(1)}},
             Interpolation::Smooth);
  Showing(*appear, false);
  auto closed = AnimationClip::Make("Closed", 0.1f);
  closed->GroupAlpha("", {{0, 1}}).Scale("", {{0, Uniform(1)}});
  Showing(*closed, false);

  // The card narrows to an edge on its back and widens again on its face; the back takes no
  // tap from the first frame, so an opening card is never opened twice.
  constexpr float half = kTurnSeconds / 2;
  auto open = AnimationClip::Make("Open", kTurnSeconds);
  // The width reaches 0 at 0.2 s, where the sides swap unseen. The event sits at the very end, 0.4
  // s, so a card starts its comparison only once its own face is fully turned.
  open->GroupAlpha("", {{0, 1}})
      .Scale("", {{0, {1, 1}}, {half, {0, 1.05f}}, {kTurnSeconds, {1, 1}}}, Interpolation::Smooth)
      .Active(kBack, {{0, true}, {half, false}})
      .Active(kFace, {{0, false}, {half, true}})
      .Enabled(kBack, kButton, {{0, false}})
      .Event(kTurnSeconds, Events::kOpenAnimationCompleted);
  auto opened = AnimationClip::Make("Opened", 0.1f);
  opened->GroupAlpha("", {{0, 1}}).Scale("", {{0, Uniform(1)}});
  Showing(*opened, true);
  auto close = AnimationClip::Make("Close", kTurnSeconds);
  // Mirrors the opening turn, but the back's button stays off until 0.4 s: the card's state is
  // already Closed during the turn, so an earlier tap would be accepted.
  close->GroupAlpha("", {{0, 1}})
      .Scale("", {{0, {1, 1}}, {half, {0, 1.05f}}, {kTurnSeconds, {1, 1}}}, Interpolation::Smooth)
      .Active(kFace, {{0, true}, {half, false}})
      .Active(kBack, {{0, false}, {half, true}})
      .Enabled(kBack, kButton, {{0, false}, {kTurnSeconds, true}});

  auto success = AnimationClip::Make("Success", kSuccessSeconds);
  success->GroupAlpha("", {{0, 1}})
      .Scale("", {{0, Uniform(1)}, {0.2f, Uniform(1.14f)}, {kSuccessSeconds, Uniform(1)}}, Interpolation::Smooth);
  // The face is forced from time 0 because a match can cut into a partner's turn while its back
  // still shows.
  Showing(*success, true);
  // Continuing: a found card appears face up, without the pop of a find.
  auto showSuccessful = AnimationClip::Make("ShowSuccessful", kAppearSeconds);
  showSuccessful->GroupAlpha("", {{0, 0}, {kAppearSeconds * 0.6f, 1}})
      .Scale("", {{0, Uniform(0.6f)}, {kAppearSeconds, Uniform(1)}}, Interpolation::Smooth);
  Showing(*showSuccessful, true);
  auto hide = AnimationClip::Make("Hide", kHideSeconds);
  // Swells to 1.1 at 0.12 s, then shrinks, fading out by 0.35 s. The face's button goes off at
  // once, so a vanishing card no longer answers with its title.
  hide->GroupAlpha("", {{0, 1}, {kHideSeconds, 0}})
      .Scale("", {{0, Uniform(1)}, {0.12f, Uniform(1.1f)}, {kHideSeconds, Uniform(0.2f)}}, Interpolation::Smooth)
      .Enabled(kFace, kButton, {{0, false}});

  auto c = AnimatorController::Make();
  for (const char* trigger : {kOpenTrigger, kCloseTrigger, kSuccessTrigger, kHideTrigger, kShowSuccessfulTrigger}) c->AddTrigger(trigger);
  Engine::AnimatorLayer& base = c->Base();
  base.AddState("Appear", appear);
  base.AddState("Closed", closed);
  base.AddState("Open", open);
  base.AddState("Opened", opened);
  base.AddState("Close", close);
  base.AddState("Success", success);
  base.AddState("ShowSuccessful", showSuccessful);
  base.AddState("Hidden", hide);
  // These three may interrupt any state. No transition of their own leads out of Hidden, Success
  // or ShowSuccessful, so a found card rests face up until it is hidden.
  base.AddAnyStateTransition("Hidden").IfTrigger(kHideTrigger);
  base.AddAnyStateTransition("ShowSuccessful").IfTrigger(kShowSuccessfulTrigger);
  base.AddAnyStateTransition("Success").IfTrigger(kSuccessTrigger);
  base.AddTransition("Appear", "Closed").ExitTime(1);
  // Open is taken only from Closed and Close only from Opened; the ExitTime(1) links follow when a
  // clip has played to its end.
  base.AddTransition("Closed", "Open").IfTrigger(kOpenTrigger);
  base.AddTransition("Open", "Opened").ExitTime(1);
  base.AddTransition("Opened", "Close").IfTrigger(kCloseTrigger);
  base.AddTransition("Close", "Closed").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> CompleteAnimation() {
  auto idle = AnimationClip::Make("Idle", 0.1f);
  idle->Active(kCompleteFlash, {{0, false}});
  auto complete = AnimationClip::Make("Complete", 1.2f);
  // The flash peaks at 0.45 opacity after 0.25 s and fades over the remaining 0.95 s; Idle then
  // keeps its node inactive.
  complete->Active(kCompleteFlash, {{0, true}, {1.2f, false}})
      .Alpha(kCompleteFlash, {{0, 0}, {0.25f, 0.45f}, {1.2f, 0}}, Interpolation::Linear, kImage);
  auto c = AnimatorController::Make();
  c->AddTrigger(kCompleteTrigger);
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Complete", complete);
  c->Base().AddAnyStateTransition("Complete").IfTrigger(kCompleteTrigger);
  c->Base().AddTransition("Complete", "Idle").ExitTime(1);
  return c;
}

}  // namespace Pebblix::Minigames::RememberAnimals::Clips
