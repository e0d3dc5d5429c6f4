/*
 * Builds the animator controllers of the game in code, each from clips made of timed keys plus the
 * states, triggers and transitions that play them. The clips also drive the game: their events
 * call operations by name at moments such as the folded strip, the finished page turn or the
 * hand's departure for the second spot. Key times and event times therefore have to be changed
 * together.
 */
#include "minigames/spot_the_difference/spot_the_difference_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::SpotTheDifference::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr const char* kCollider = "CircleCollider2D";
constexpr const char* kRingGraphic = "DashedRing";
constexpr const char* kImage = "Image";
constexpr float kFoundSeconds = 0.45f;
constexpr float kHideSeconds = 0.4f;

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<AnimatorController> SpotAnimation() {
  // The collider goes off with the first frame of the find, so a found spot takes no more taps.
  auto found = AnimationClip::Make("Found", kFoundSeconds);
  found->Enabled("", kCollider, {{0, false}})
      .Active(kRing, {{0, true}})
      .Scale(kRing, {{0, Uniform(0.3f)}, {0.25f, Uniform(1.15f)}, {kFoundSeconds, Uniform(1)}}, Interpolation::Smooth)
      .Alpha(kRing, {{0, 0}, {0.2f, 1}}, Interpolation::Linear, kRingGraphic);
  auto hide = AnimationClip::Make("Hide", kHideSeconds);
  // Starts from ring scale 1 and alpha 1, the values Found ends on, so a finished ring fades out
  // without a jump. The collider is keyed off here as well, and no transition leads back from
  // Hidden.
  hide->Enabled("", kCollider, {{0, false}})
      .Active(kRing, {{0, true}, {kHideSeconds, false}})
      .Scale(kRing, {{0, Uniform(1)}, {kHideSeconds, Uniform(1.25f)}})
      .Alpha(kRing, {{0, 1}, {kHideSeconds, 0}}, Interpolation::Linear, kRingGraphic);
  auto c = AnimatorController::Make();
  c->AddTrigger("Hide");
  c->Base().AddState("Found", found);
  c->Base().AddState("Hidden", hide);
  c->Base().AddTransition("Found", "Hidden").IfTrigger("Hide");
  return c;
}

// Two layers run side by side: the base layer scales the star for checked or unchecked, and the
// accent layer scales the tick node itself. As they write to different nodes, a tick can pulse
// while its star is still growing.
std::shared_ptr<AnimatorController> TickAnimation() {
  auto off = AnimationClip::Make("TickOff", 0.1f);
  off->Scale(kStar, {{0, Uniform(0)}});
  auto on = AnimationClip::Make("TickOn", 0.35f);
  on->Scale(kStar, {{0, Uniform(0)}, {0.2f, Uniform(1.3f)}, {0.35f, Uniform(1)}}, Interpolation::Smooth);
  auto pulse = AnimationClip::Make("TickAccent", 0.3f);
  pulse->Scale("", {{0, Uniform(1)}, {0.12f, Uniform(1.3f)}, {0.3f, Uniform(1)}}, Interpolation::Smooth);

  auto c = AnimatorController::Make();
  c->AddBool("Checked").AddTrigger("Accent");
  c->Base().AddState("Off", off);
  c->Base().AddState("On", on);
  c->Base().AddTransition("Off", "On").IfTrue("Checked");
  c->Base().AddTransition("On", "Off").IfFalse("Checked");
  Engine::AnimatorLayer& accent = c->AddLayer("Accent");
  accent.AddState("Rest");
  accent.AddState("Pulse", pulse);
  // A new Accent may restart a pulse that is still within its 0.3 s.
  accent.AddAnyStateTransition("Pulse").IfTrigger("Accent").CanTransitionToSelf();
  accent.AddTransition("Pulse", "Rest").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> StripAnimation() {
  // The strip folds away, takes its new tick count and unfolds.
  auto change = AnimationClip::Make("ChangeLevel", 0.6f);
  // The event shares its time with the smallest scale, 0.05 at 0.25 s, so ticks appear, vanish and
  // uncheck while the strip is almost too narrow to see. Moving one key without the other would
  // show the change.
  change->Scale("", {{0, Uniform(1)}, {kChangeLevelAt, Uniform(0.05f)}, {0.6f, Uniform(1)}}, Interpolation::Smooth)
      .Event(kChangeLevelAt, Events::kChangeLevel);
  auto c = AnimatorController::Make();
  c->AddTrigger("ChangeLevel");
  c->Base().AddState("Idle");
  c->Base().AddState("Change", change);
  c->Base().AddAnyStateTransition("Change").IfTrigger("ChangeLevel");
  c->Base().AddTransition("Change", "Idle").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> BookAnimation() {
  auto idle = AnimationClip::Make("BookIdle", 0.1f);
  // Keeps the turning page out of sight between turns.
  idle->Active(kTurningPage, {{0, false}});
  // The page folds into the spine showing its front (the old right picture) and unfolds to the
  // left showing its back (the new left picture), lifted a little at the middle.
  constexpr float half = kTurnSeconds / 2;
  auto turn = AnimationClip::Make("NextPage", kTurnSeconds);
  // The faces swap at half, 0.45 s, exactly when the horizontal scale is 0, so the swap itself
  // cannot be seen. The shades meet there too: the front darkens to 0.3 and the back starts from
  // 0.3 and clears. At 0.9 s the page is hidden and the end of the turn is reported.
  turn->Active(kTurningPage, {{0, true}, {kTurnSeconds, false}})
      .Scale(kTurningPage, {{0, {1, 1}}, {half, {0, 1.04f}}, {kTurnSeconds, {1, 1}}}, Interpolation::Smooth)
      .Active(kFrontFace, {{0, true}, {half, false}})
      .Active(kBackFace, {{0, false}, {half, true}})
      .Alpha(kFrontShade, {{0, 0}, {half, 0.3f}}, Interpolation::Linear, kImage)
      .Alpha(kBackShade, {{half, 0.3f}, {kTurnSeconds, 0}}, Interpolation::Linear, kImage)
      .Event(kTurnSeconds, Events::kPageTurned);
  auto c = AnimatorController::Make();
  c->AddTrigger("NextPage");
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Turn", turn);
  c->Base().AddTransition("Idle", "Turn").IfTrigger("NextPage");
  c->Base().AddTransition("Turn", "Idle").ExitTime(1);
  return c;
}

std::shared_ptr<AnimatorController> HelpAnimation() {
  // The hand shows, presses on the first spot, travels, presses on its partner and leaves.
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  // The times interlock with the events below: the first press at 1.3 s comes before the hand is
  // sent on at 1.45 s, which leaves 1.25 s of travel until the second press at 2.7 s. The fade
  // starts at 2.9 s, after that press.
  clip.presses = {1.3f, 2.7f};
  clip.events = {{kHelpGotoItem2At, Events::kGotoItem2}, {kHelpHiddenAt, Events::kHidden}, {kHelpSeconds, Events::kSetHidden}};
  clip.stoppedEvent = Events::kStopped;
  clip.stoppedSeconds = kStoppedSeconds;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::SpotTheDifference::Clips
