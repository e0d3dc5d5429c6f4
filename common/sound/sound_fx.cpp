/*
 * Chooses clips and passes them to the shared sound manager, which is looked up anew on each call
 * rather than kept.
 */
#include "common/sound/sound_fx.h"

#include "common/sound/sound_manager.h"
#include "engine/core/random.h"

namespace Common::Sound {

void SoundFX::Play() {
  if (clips.empty()) return;
  // With three clips the call is Range(0, 3), which gives 0, 1 or 2; an empty list has no valid
  // index, hence the early return.
  const auto& clip = clips[static_cast<std::size_t>(Engine::Random::Global().Range(0, static_cast<int>(clips.size())))];
  if (SoundManager* manager = SoundManager::Instance()) manager->PlaySoundFX(clip, playOneShot);
}

void SoundFX::OnButtonClick() {
  if (SoundManager* manager = SoundManager::Instance()) manager->PlayClick();
}

bool SoundFX::InvokeOperation(const std::string& name) {
  if (name == "Play") {
    Play();
    return true;
  }
  if (name == "OnButtonClick") {
    OnButtonClick();
    return true;
  }
  return false;
}

void SoundFX::OnEnable() {
  if (playOnEnable) Play();
}

void SoundFX::OnDisable() {
  // Runs while scenes close too, when the manager may already be gone.
  if (stopOnDisable && SoundManager::IsAlive()) SoundManager::Instance()->StopSoundFX();
}

}  // namespace Common::Sound
