// SoundFX: plays a random effect from its list through SoundManager, when its node is enabled
// or on demand, and can stop the effects channel when disabled. It owns no channel: without a
// SoundManager it stays silent.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Engine {
class AudioClip;
}

namespace Common::Sound {

class SoundFX : public Engine::Component {
 public:
  // One clip chosen uniformly at random; nothing when the list is empty.
  void Play();
  // For buttons: the manager's click sound.
  void OnButtonClick();

  // Scene content.
  const std::vector<std::shared_ptr<Engine::AudioClip>>& Clips() const { return clips; }
  void SetClips(std::vector<std::shared_ptr<Engine::AudioClip>> value) { clips = std::move(value); }
  bool PlayOnEnable() const { return playOnEnable; }
  void SetPlayOnEnable(bool value) { playOnEnable = value; }
  bool PlayOneShot() const { return playOneShot; }
  void SetPlayOneShot(bool value) { playOneShot = value; }
  bool StopOnDisable() const { return stopOnDisable; }
  void SetStopOnDisable(bool value) { stopOnDisable = value; }

  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<std::shared_ptr<Engine::AudioClip>> clips;
  bool playOnEnable = false;
  bool playOneShot = true;
  bool stopOnDisable = false;
};

}  // namespace Common::Sound

namespace Pebblix {
// The app's scenes know the component under the app's own namespace.
using Common::Sound::SoundFX;
}  // namespace Pebblix
