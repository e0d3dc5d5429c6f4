/*
 * Builds two trigger-driven animator controllers from key frames written in code. The card's
 * bounce can start from any state and falls back to Rest, while the level's celebration goes from
 * Idle to Complete and has no way back.
 */
#include "minigames/what_comes_next/what_comes_next_clips.h"

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace Pebblix::Minigames::WhatComesNext::Clips {
namespace {

using Engine::AnimationClip;
using Engine::Interpolation;
using Engine::Vec2;

Vec2 Uniform(float s) { return {s, s}; }

}  // namespace

std::shared_ptr<Engine::AnimatorController> DropAnimation() {
  auto rest = AnimationClip::Make("Rest", 0.1f);
  auto drop = AnimationClip::Make("Drop", 0.3f);
  for (const char* path : {kCardFrame, kCardPicture}) {
    // The card squashes to 1.1 by 0.9 at 0.1 s, stretches to 0.95 by 1.05 at 0.2 s and is back at
    // 1 when the clip ends. Frame and picture share the keys, so they deform together.
    drop->Scale(path, {{0, Uniform(1)}, {0.1f, {1.1f, 0.9f}}, {0.2f, {0.95f, 1.05f}}, {0.3f, Uniform(1)}}, Interpolation::Smooth);
  }
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kDropTrigger);
  c->Base().AddState("Rest", rest);
  c->Base().AddState("Drop", drop);
  // Allowing the transition to itself restarts the bounce when a card lands again within the 0.3
  // s.
  c->Base().AddAnyStateTransition("Drop").IfTrigger(kDropTrigger).CanTransitionToSelf();
  c->Base().AddTransition("Drop", "Rest").ExitTime(1);
  return c;
}

std::shared_ptr<Engine::AnimatorController> LevelAnimation() {
  // The star pops in, turns a little and leaves before the next level loads.
  auto complete = AnimationClip::Make("Complete", 4.5f);
  // The scene builds the star inactive, so the key at 0 switches it on while its scale is still
  // zero. It overshoots to 1.2 at 0.4 s, rests at 1 from 0.6 s to 4 s and shrinks away by 4.5 s.
  complete->Active(kLevelStar, {{0, true}})
      .Scale(kLevelStar, {{0, Uniform(0)}, {0.4f, Uniform(1.2f)}, {0.6f, Uniform(1)}, {4, Uniform(1)}, {4.5f, Uniform(0)}},
             Interpolation::Smooth)
      .Rotation(kLevelStar, {{0, -20}, {0.6f, 0}, {4.5f, 10}}, Interpolation::Smooth);
  auto c = Engine::AnimatorController::Make();
  c->AddTrigger(kCompleteTrigger);
  c->Base().AddState("Idle");
  c->Base().AddState("Complete", complete);
  c->Base().AddTransition("Idle", "Complete").IfTrigger(kCompleteTrigger);
  return c;
}

}  // namespace Pebblix::Minigames::WhatComesNext::Clips
