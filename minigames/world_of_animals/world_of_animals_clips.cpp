/*
 * Builds the game's animator controllers in code, with new clips on each call. Keys are pairs of a
 * time in seconds and a value, and an empty path means the animator's own node. Controllers with
 * triggers rest in one state until a trigger fires, while the others simply play their clip.
 * Events in the clips call operations by name, so the names must match those in the handlers'
 * tables.
 */
#include "minigames/world_of_animals/world_of_animals_clips.h"

#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/base/help_hand.h"

namespace Pebblix::Minigames::WorldOfAnimals::Clips {
namespace {

using Engine::AnimationClip;
using Engine::Interpolation;
using Engine::Vec2;

// Part of the path that LevelAnimation moves, so the panel's node in the scene must bear this
// name.
constexpr const char* kPanel = "InitialPlace";
constexpr float kTitleFade = 0.3f;
constexpr float kPreviewFade = 0.4f;

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

// Grows past full size to 1.15 at 0.22 s, then settles at 1, which gives the pop its bounce.
std::shared_ptr<Engine::AnimatorController> PlaceAnimation() {
  auto appear = AnimationClip::Make("PlaceAppear", kPlaceAppearSeconds);
  appear->Scale("", {{0, Uniform(0)}, {0.22f, Uniform(1.15f)}, {kPlaceAppearSeconds, Uniform(1)}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("Appear", appear);
  return c;
}

std::shared_ptr<Engine::AnimatorController> AnimalAnimation() {
  auto appear = AnimationClip::Make("AnimalAppear", kAnimalAppearSeconds);
  // The event sits on the last key, so its handler runs when the animal has reached full size.
  appear->Scale("", {{0, Uniform(0.2f)}, {0.32f, Uniform(1.12f)}, {kAnimalAppearSeconds, Uniform(1)}}, Interpolation::Smooth)
      .Event(kAnimalAppearSeconds, Events::kShowFinished);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("Appear", appear);
  return c;
}

std::shared_ptr<Engine::AnimatorController> OutlineAnimation() {
  auto shown = AnimationClip::Make("OutlineShown", 0.1f);
  shown->GroupAlpha("", {{0, 1}});
  auto hide = AnimationClip::Make("OutlineHide", kTitleFade);
  hide->GroupAlpha("", {{0, 1}, {kTitleFade, 0}});
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kHideTrigger);
  c->Base().AddState("Shown", shown);
  c->Base().AddState("Hide", hide);
  c->Base().AddAnyStateTransition("Hide").IfTrigger(kHideTrigger);
  return c;
}

// The text is opaque at 0.15 s while it still grows to 1.08 at 0.22 s, and it settles at 0.35 s.
std::shared_ptr<Engine::AnimatorController> PanelTitleAnimation() {
  auto hidden = AnimationClip::Make("TitleHidden", 0.1f);
  hidden->GroupAlpha("", {{0, 0}});
  auto show = AnimationClip::Make("TitleShow", 0.35f);
  show->GroupAlpha("", {{0, 0}, {0.15f, 1}}).Scale("", {{0, Uniform(0.6f)}, {0.22f, Uniform(1.08f)}, {0.35f, Uniform(1)}}, Interpolation::Smooth);
  auto hide = AnimationClip::Make("TitleHide", kTitleFade);
  hide->GroupAlpha("", {{0, 1}, {kTitleFade, 0}});
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kShowTrigger).AddTrigger(kHideTrigger);
  c->Base().AddState("Hidden", hidden);
  c->Base().AddState("Show", show);
  c->Base().AddState("Hide", hide);
  // Both triggers work from any state, so "Hide" also cuts into a title still popping in, and
  // "Show" can follow a "Hide".
  c->Base().AddAnyStateTransition("Show").IfTrigger(kShowTrigger);
  c->Base().AddAnyStateTransition("Hide").IfTrigger(kHideTrigger);
  return c;
}

std::shared_ptr<Engine::AnimatorController> PreviewAnimation() {
  // The card starts to fade out at 3.6 - 0.4 = 3.2 s and stands still from 0.4 s until then. The
  // name waits at scale 0.4 until 0.5 s, peaks at 0.7 s together with the title event and settles
  // at 0.85 s. kPreviewTitleAt must stay above 0.2, or the name's keys fall out of order.
  constexpr float kOut = kPreviewSeconds - kPreviewFade;
  auto show = AnimationClip::Make("Preview", kPreviewSeconds);
  show->GroupAlpha("", {{0, 0}, {kPreviewFade, 1}, {kOut, 1}, {kPreviewSeconds, 0}})
      .Scale("Preview", {{0, Uniform(0.85f)}, {kPreviewFade, Uniform(1)}, {kOut, Uniform(1)}, {kPreviewSeconds, Uniform(1.1f)}},
             Interpolation::Smooth)
      .Scale("Name", {{0, Uniform(0.4f)}, {kPreviewTitleAt - 0.2f, Uniform(0.4f)}, {kPreviewTitleAt, Uniform(1.1f)},
                      {kPreviewTitleAt + 0.15f, Uniform(1)}},
             Interpolation::Smooth)
      .Event(kPreviewTitleAt, Events::kTitleDidAppear)
      .Event(kPreviewSeconds, Events::kHideFinished);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("Preview", show);
  return c;
}

std::shared_ptr<Engine::AnimatorController> MenuButtonAnimation(float delay) {
  const float end = delay + 0.35f;
  auto appear = AnimationClip::Make("MenuButtonAppear", end);
  // The second key at scale 0 holds the button hidden for the whole delay; without it the button
  // would grow slowly from the start. A delay of 0.5 gives the peak at 0.72 s and rest at 0.85 s.
  appear->Scale("", {{0, Uniform(0)}, {delay, Uniform(0)}, {delay + 0.22f, Uniform(1.08f)}, {end, Uniform(1)}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->Base().AddState("Appear", appear);
  return c;
}

std::shared_ptr<Engine::AnimatorController> LevelAnimation(float panelWidth) {
  auto idle = AnimationClip::Make("LevelIdle", 0.1f);
  auto complete = AnimationClip::Make("LevelComplete", 0.8f);
  // Moves the panel by its own width plus 40 units: a width of 300 ends at x = 340.
  complete->AnchoredPosition(std::string("Level/") + kPanel, {{0, {0, 0}}, {0.8f, {panelWidth + 40, 0}}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kCompleteTrigger);
  c->Base().AddState("Idle", idle);
  c->Base().AddState("Complete", complete);
  // Leads from Idle only, so a second trigger cannot restart the slide.
  c->Base().AddTransition("Idle", "Complete").IfTrigger(kCompleteTrigger);
  return c;
}

std::shared_ptr<Engine::AnimatorController> HelpAnimation() {
  // The hand shows on the offered animal, presses, carries its copy to the place, presses there and leaves.
  Help::HelpClip clip;
  clip.handPath = kHelpHand;
  clip.seconds = kHelpSeconds;
  clip.fadeOutAt = kHelpHiddenAt;
  // Each event follows a press by 0.2 s: pressed at 1.2, off to the place at 1.4, pressed at 2.7,
  // hidden at 2.9. The clip then runs on to 3.4.
  clip.presses = {1.2f, 2.7f};
  clip.events = {{kHelpGotoPlaceAt, Events::kGotoPlace}, {kHelpHiddenAt, Events::kHidden}};
  clip.stoppedEvent = Events::kStopped;
  return Help::MakeHelpAnimation(clip);
}

}  // namespace Pebblix::Minigames::WorldOfAnimals::Clips
