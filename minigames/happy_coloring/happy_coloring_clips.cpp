/*
 * Builds two animator controllers in code. The pencil's slides its picture between two positions
 * as a bool turns on and off; the success one is a single pulse with no transitions.
 */
#include "minigames/happy_coloring/happy_coloring_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "minigames/happy_coloring/pencil.h"

namespace Pebblix::Minigames::HappyColoring::Clips {
namespace {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::Interpolation;
using Engine::Vec2;

constexpr float kPoseSeconds = 0.15f;

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<AnimatorController> PencilAnimation() {
  auto rest = AnimationClip::Make("Rest", kPoseSeconds);
  rest->AnchoredPosition(kPencilArt, {{0, Vec2{kSelectedShift, 0}}, {kPoseSeconds, Vec2{0, 0}}}, Interpolation::Smooth);
  auto selected = AnimationClip::Make("Selected", kPoseSeconds);
  // Starts where Rest ends and ends where Rest starts. Change the two clips together, or the
  // picture jumps when one follows the other.
  selected->AnchoredPosition(kPencilArt, {{0, Vec2{0, 0}}, {kPoseSeconds, Vec2{kSelectedShift, 0}}}, Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->AddBool(Pencil::kSelectedBool);
  // Idle has no clip and no transition leads back to it: a pencil not yet chosen stays put instead
  // of playing Rest, which begins at the poked-out position.
  c->Base().AddState("Idle");
  c->Base().AddState("Rest", rest);
  c->Base().AddState("Selected", selected);
  c->Base().AddTransition("Idle", "Selected").IfTrue(Pencil::kSelectedBool);
  c->Base().AddTransition("Rest", "Selected").IfTrue(Pencil::kSelectedBool);
  c->Base().AddTransition("Selected", "Rest").IfFalse(Pencil::kSelectedBool);
  return c;
}

std::shared_ptr<AnimatorController> SuccessAnimation() {
  auto success = AnimationClip::Make("Success", kSuccessSeconds);
  // The last key returns to 1, so the drawing ends at its own size.
  success->Scale("", {{0, Uniform(1)}, {0.25f, Uniform(1.08f)}, {0.45f, Uniform(0.97f)}, {0.65f, Uniform(1.04f)},
                      {kSuccessSeconds, Uniform(1)}},
                 Interpolation::Smooth);
  auto c = AnimatorController::Make();
  c->Base().AddState("Success", success);
  return c;
}

}  // namespace Pebblix::Minigames::HappyColoring::Clips
