/*
 * Answers a tap with the click sound and the animator's trigger, skipping whichever has no manager
 * or component.
 */
#include "scene/main/logo.h"

#include "common/sound/sound_manager.h"
#include "engine/anim/animator.h"
#include "engine/core/node.h"

namespace Pebblix::Logo {

void Logo::OnLogoClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  if (auto* animator = GetNode()->GetComponent<Engine::Animator>()) animator->SetTrigger(kTapTrigger);
}

}  // namespace Pebblix::Logo
