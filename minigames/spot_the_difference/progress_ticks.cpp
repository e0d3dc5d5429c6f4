/*
 * Counts found pairs on a strip of ticks and clears it when a spread is done. ShowTick checks the
 * tick at currentTickId and moves on, while ticksSinceAnimationStart remembers how many finds came
 * after the last animation began. A finished spread is cleared either by the accent routine or, on
 * a level change, by the strip clip's event, and both paths keep those newer finds.
 */
#include "minigames/spot_the_difference/progress_ticks.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"
#include "minigames/spot_the_difference/spot_the_difference_clips.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"

namespace Pebblix::Minigames::SpotTheDifference {

using Scene::MinigameScene::SpotTheDifferenceController;

void ProgressTicks::Awake() { animator = GetNode()->GetComponent<Engine::Animator>(); }

int ProgressTicks::Level() const {
  SpotTheDifferenceController* controller = sceneController.Get();
  auto model = controller ? controller->GameModel() : nullptr;
  return model ? model->Level : 1;
}

Engine::Animator* ProgressTicks::TickAnimator(int index) const {
  Engine::Node* tick = GetNode()->Child(index);
  return tick ? tick->GetComponent<Engine::Animator>() : nullptr;
}

void ProgressTicks::ShowTick() {
  // More finds than ticks (damaged progress) check nothing more.
  if (Engine::Animator* tick = TickAnimator(currentTickId)) tick->SetBool(kCheckedBool, true);
  if (currentTickId < GetNode()->ChildCount()) ++currentTickId;
  ++ticksSinceAnimationStart;
}

void ProgressTicks::UnckeckAll() {
  currentTickId = 0;
  const int level = Level();
  for (int i = 0; i < level; ++i) {
    if (Engine::Animator* tick = TickAnimator(i)) tick->SetBool(kCheckedBool, false);
  }
}

// The count is saved first because ShowTick raises it again. With keep = 2, all ticks are cleared,
// ticks 0 and 1 are checked anew, currentTickId ends at 2, and the counter, now 4, is put back to
// 2.
void ProgressTicks::UncheckAllButNewFinds() {
  const int keep = ticksSinceAnimationStart;
  UnckeckAll();
  for (int i = 0; i < keep; ++i) ShowTick();
  ticksSinceAnimationStart = keep;
}

void ProgressTicks::StartAccentTicksAnimation(bool nextLevel) {
  if (!IsActiveAndEnabled()) return;
  ticksSinceAnimationStart = 0;
  // On a level change the routine only accents; clearing is left to OnChangeLevelAnimation, which
  // runs once the strip has folded.
  StartRoutine(AccentTicksAnimationC(Level(), !nextLevel));
}

Engine::Routine ProgressTicks::AccentTicksAnimationC(int level, bool uncheckAll) {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlaySoundFX(accentClip);
  for (int i = 0; i < level; ++i) {
    if (Engine::Animator* tick = TickAnimator(i)) tick->SetTrigger(kAccentTrigger);
    co_await Engine::WaitForSeconds{kAccentStep};
  }
  if (uncheckAll) {
    // For level 4 the accents take 4 * 0.05 = 0.2 s and this wait adds 4 * 0.25 = 1 s.
    co_await Engine::WaitForSeconds{level * kUncheckSecondsPerTick};
    UncheckAllButNewFinds();
  }
}

void ProgressTicks::StartChangeLevelAnimation() {
  ticksSinceAnimationStart = 0;
  if (Engine::Animator* strip = animator.Get()) strip->SetTrigger(kChangeLevelTrigger);
}

void ProgressTicks::OnChangeLevelAnimation() {
  const int level = Level();
  for (int i = 0; i < GetNode()->ChildCount(); ++i) {
    Engine::Node* tick = GetNode()->Child(i);
    if (tick->ActiveSelf() != (i < level)) tick->SetActive(i < level);
  }
  UncheckAllButNewFinds();
}

bool ProgressTicks::InvokeOperation(const std::string& name) {
  if (name == Clips::Events::kChangeLevel) {
    OnChangeLevelAnimation();
    return true;
  }
  return Component::InvokeOperation(name);
}

}  // namespace Pebblix::Minigames::SpotTheDifference
