/*
 * Builds the animator controllers of the clapping game in code: each function makes keyframe
 * clips, puts them into states and joins the states by triggers or exit times. RolesClip() and
 * AddOneShot() hold the patterns that several of them share. State and trigger names are plain
 * strings, which the code that sets the triggers has to spell the same way. Clip events carry the
 * names under which the receiving component looks up its methods.
 */
#include "minigames/clap_hands/clap_hands_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::ClapHands::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

Vec2 Uniform(float s) { return {s, s}; }

// Which buttons show and whose marks: the attacker strikes, the defender pulls away and its
// false alarms are the marks shown.
std::shared_ptr<AnimationClip> RolesClip(const char* name, bool leftAttacks, float seconds) {
  // The buttons are keyed at the midpoint, the moment when the controls are at their smallest
  // (0.85). A length of 0 gives a still pose: its keys lie at 0 in a clip of 0.05 s.
  const float half = seconds / 2;
  auto clip = AnimationClip::Make(name, seconds > 0 ? seconds : 0.05f);
  clip->Active(kLeftAttack, {{half, leftAttacks}})
      .Active(kLeftAvoid, {{half, !leftAttacks}})
      .Active(kRightAttack, {{half, !leftAttacks}})
      .Active(kRightAvoid, {{half, leftAttacks}});
  // Marks belong to the defender, and `leftAttacks` describes the roles after the clip. When the
  // left side becomes the attacker it was the defender before, so its marks go from 1 to 0 and the
  // right ones from 0 to 1.
  const float leftFrom = leftAttacks ? 1 : 0;
  const float rightFrom = 1 - leftFrom;
  if (seconds > 0) {
    clip->GroupAlpha(kLeftMarks, {{0, leftFrom}, {seconds, rightFrom}})
        .GroupAlpha(kRightMarks, {{0, rightFrom}, {seconds, leftFrom}})
        .Scale(kControls, {{0, Uniform(1)}, {half, Uniform(0.85f)}, {seconds, Uniform(1)}}, Interpolation::Smooth);
  } else {
    // A pose has no change to show, so it takes the end values of the fade above: the left marks
    // get `rightFrom`, the right ones `leftFrom`.
    clip->GroupAlpha(kLeftMarks, {{0, rightFrom}}).GroupAlpha(kRightMarks, {{0, leftFrom}});
  }
  return clip;
}

// A clip that plays once on its trigger, also over itself, and returns to `rest`.
void AddOneShot(AnimatorController& c, const char* trigger, std::shared_ptr<AnimationClip> clip, const char* rest) {
  // The trigger's name doubles as the state's name, so one string serves for both.
  c.AddTrigger(trigger);
  c.Base().AddState(trigger, std::move(clip));
  c.Base().AddAnyStateTransition(trigger).IfTrigger(trigger).CanTransitionToSelf();
  c.Base().AddTransition(trigger, rest).ExitTime(1);
}

}  // namespace

std::shared_ptr<AnimatorController> PawAnimation(bool leftPaw) {
  // Mirrors the x offsets and the turn, so one set of keys serves both paws: the left paw winds up
  // to x = -40 and strikes to 230, the right one winds up to 40 and strikes to -230.
  const float toward = leftPaw ? 1.0f : -1.0f;
  auto idle = AnimationClip::Make("PawIdle", 0.05f);
  idle->AnchoredPosition(kArm, {{0, {0, 0}}});
  auto attack = AnimationClip::Make("Attack", kStrikeSeconds);
  attack
      ->AnchoredPosition(kArm,
                         {{0, {0, 0}},
                          {0.3f, {-40 * toward, 90}},
                          {kStrikeArrivesAt, {kStrikeReach * toward, 10}},
                          {kStrikeSeconds, {0, 0}}},
                         Interpolation::Smooth)
      .Rotation(kArm, {{0, 0}, {0.3f, 20 * toward}, {kStrikeArrivesAt, -10 * toward}, {kStrikeSeconds, 0}},
                Interpolation::Smooth)
      .Event(kStrikeArrivesAt, Events::kAttack);
  // The paw is fully withdrawn from 0.1 s to 0.4 s. A strike arrives 0.5 s after its start, so a
  // pull-away begun 0.1 to 0.4 s after the strike began has the paw out of reach at that moment.
  // Changing any of these times shifts that window.
  auto avoid = AnimationClip::Make("AvoidAttack", kPullAwaySeconds);
  avoid
      ->AnchoredPosition(kArm,
                         {{0, {0, 0}},
                          {kPullAwayAt, {-kPullAwayReach * toward, 40}},
                          {0.4f, {-kPullAwayReach * toward, 40}},
                          {kPullAwaySeconds, {0, 0}}},
                         Interpolation::Smooth)
      .Event(kPullAwayAt, Events::kAvoidAttack);
  auto c = AnimatorController::Make();
  c->Base().AddState("Idle", idle);
  AddOneShot(*c, "Attack", attack, "Idle");
  AddOneShot(*c, "AvoidAttack", avoid, "Idle");
  return c;
}

std::shared_ptr<AnimatorController> LevelAnimation() {
  auto complete = AnimationClip::Make("Complete", 0.5f);
  // Controls and indicator fade together, but just the controls are also switched off at the end.
  complete->GroupAlpha(kControls, {{0, 1}, {0.5f, 0}})
      .GroupAlpha(kIndicator, {{0, 1}, {0.5f, 0}})
      .Active(kControls, {{0, true}, {0.5f, false}});
  auto c = AnimatorController::Make();
  // ClapHandsController sets these triggers by the same strings, "Swaped" included; a rename has
  // to be made in both places.
  c->AddTrigger("Swaped").AddTrigger("Swap").AddTrigger("SwapBack").AddTrigger("Complete");
  c->Base().AddState("LeftAttacks", RolesClip("LeftAttacks", true, 0));
  c->Base().AddState("RightAttacks", RolesClip("RightAttacks", false, 0));
  c->Base().AddState("Swap", RolesClip("Swap", false, kSwapSeconds));
  c->Base().AddState("SwapBack", RolesClip("SwapBack", true, kSwapSeconds));
  c->Base().AddState("Complete", complete);
  // Jumps to the other pose without the animated swap, for a match that starts with the right side
  // attacking.
  c->Base().AddTransition("LeftAttacks", "RightAttacks").IfTrigger("Swaped");
  // "Swap" leads out of LeftAttacks and "SwapBack" out of RightAttacks, so the trigger set must
  // fit the side attacking now. Each animated clip then runs to its end and passes on to the pose
  // with the same roles.
  c->Base().AddTransition("LeftAttacks", "Swap").IfTrigger("Swap");
  c->Base().AddTransition("Swap", "RightAttacks").ExitTime(1);
  c->Base().AddTransition("RightAttacks", "SwapBack").IfTrigger("SwapBack");
  c->Base().AddTransition("SwapBack", "LeftAttacks").ExitTime(1);
  c->Base().AddAnyStateTransition("Complete").IfTrigger("Complete");
  return c;
}

std::shared_ptr<AnimatorController> MenuAnimation() {
  // The choice screen has no backdrop of its own: it fades at once, so that it and the playing
  // field below are not seen over each other for long.
  auto exit = AnimationClip::Make("MenuExit", kMenuExitSeconds);
  exit->GroupAlpha("", {{0, 1}, {kMenuFadeSeconds, 0}})
      .Scale("", {{0, Uniform(1)}, {kMenuFadeSeconds, Uniform(1.12f)}}, Interpolation::Smooth);
  // There is no trigger: ClapHandsController starts the exit by enabling the menu's animator.
  auto c = AnimatorController::Make();
  c->Base().AddState("Exit", exit);
  return c;
}

std::shared_ptr<AnimatorController> CounterAnimation() {
  auto rest = AnimationClip::Make("CounterRest", 0.05f);
  auto update = AnimationClip::Make("Update", 0.36f);
  // The event comes at the peak of the pulse, 0.18 s in, when the number is 1.45 times its size.
  update->Scale(kNumber, {{0, Uniform(1)}, {0.18f, Uniform(1.45f)}, {0.36f, Uniform(1)}}, Interpolation::Smooth)
      .Event(0.18f, Events::kUpdateNumber);
  auto c = AnimatorController::Make();
  c->Base().AddState("Rest", rest);
  AddOneShot(*c, "Update", update, "Rest");
  return c;
}

std::shared_ptr<AnimatorController> MarkAnimation() {
  auto unlit = AnimationClip::Make("Unlit", 0.05f);
  unlit->Scale(kLit, {{0, Uniform(0)}});
  auto mark = AnimationClip::Make("Mark", 0.35f);
  mark->Scale(kLit, {{0, Uniform(0)}, {0.2f, Uniform(1.35f)}, {0.35f, Uniform(1)}}, Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->AddTrigger("Mark");
  c->Base().AddState("Unlit", unlit);
  c->Base().AddState("Mark", mark);
  // No transition leads back, so a lit mark stays lit however often the trigger is set again.
  c->Base().AddTransition("Unlit", "Mark").IfTrigger("Mark");
  return c;
}

std::shared_ptr<AnimatorController> ChainAnimation() {
  // The pop-in is the clip of the Shown state itself, so it needs no trigger. Hiding shrinks the
  // node to nothing but leaves it active, and there is no way back to Shown.
  auto shown = AnimationClip::Make("ChainShown", 0.3f);
  shown->Scale("", {{0, Uniform(0.2f)}, {0.2f, Uniform(1.2f)}, {0.3f, Uniform(1)}}, Interpolation::Smooth);
  auto hide = AnimationClip::Make("Hide", 0.3f);
  hide->Scale("", {{0, Uniform(1)}, {0.3f, Uniform(0)}}, Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->AddTrigger("Hide");
  c->Base().AddState("Shown", shown);
  c->Base().AddState("Hidden", hide);
  c->Base().AddTransition("Shown", "Hidden").IfTrigger("Hide");
  return c;
}

std::shared_ptr<AnimatorController> SplashAnimation() {
  auto rest = AnimationClip::Make("SplashRest", 0.05f);
  rest->Active(kBurst, {{0, false}});
  auto splash = AnimationClip::Make("Splash", 0.5f);
  // The burst shoots up to 1.2 in 0.15 s, then barely grows while it stays opaque until 0.25 s and
  // fades out by 0.5 s. The rest state keeps it switched off between splashes.
  splash->Active(kBurst, {{0, true}, {0.5f, false}})
      .Scale(kBurst, {{0, Uniform(0.4f)}, {0.15f, Uniform(1.2f)}, {0.5f, Uniform(1.3f)}}, Interpolation::Smooth)
      .Alpha(kBurst, {{0, 1}, {0.25f, 1}, {0.5f, 0}}, Interpolation::Linear, "Image");
  auto c = AnimatorController::Make();
  c->Base().AddState("Rest", rest);
  AddOneShot(*c, "Splash", splash, "Rest");
  return c;
}

std::shared_ptr<AnimatorController> HelpAnimation() {
  // The hand comes in beside the attacker's button, presses it twice and leaves.
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpFadeOutAt;
  clip.presses = {1.1f, 1.8f};
  // The start event at 0 lets the controller place the hand before the first press at 1.1 s. The
  // stop event comes with the fade-out, so the hand glides back while it disappears.
  clip.events = {{0, Events::kHelpStarted}, {kHelpFadeOutAt, Events::kHelpStopped}};
  clip.stoppedEvent = Events::kHelpStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::ClapHands::Clips
