// AudioSource: a playback channel on a node. Play starts its clip (restarting it), PlayOneShot
// layers further clips on top without changing the clip; IsPlaying is true at once after either
// and stays true until the last of them ends (never, while looping) or Stop. Any play call also
// resumes a paused source. Disabling the source or its node stops it; a copy made by
// Instantiate has the settings but none of the voices. Needs an AudioSystem; without one it is
// silent.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace Engine {

class AudioClip;
class AudioSystem;

class AudioSource final : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);

  const std::shared_ptr<AudioClip>& Clip() const { return clip; }
  // A different clip stops what Play started; one-shots go on.
  void SetClip(std::shared_ptr<AudioClip> value);
  float Volume() const { return volume; }
  void SetVolume(float value);  // 0..1
  bool Loop() const { return loop; }
  void SetLoop(bool value) { loop = value; }  // from the next Play
  bool Mute() const { return mute; }
  void SetMute(bool value);
  // The mixer group the source plays through; "" is Master.
  const std::string& OutputGroup() const { return outputGroup; }
  void SetOutputGroup(std::string group);
  // Play every time the source becomes enabled.
  bool PlayOnAwake() const { return playOnAwake; }
  void SetPlayOnAwake(bool value) { playOnAwake = value; }

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  void Pause();
  void UnPause();
  bool IsPlaying() const;
  bool IsPaused() const { return paused && AnyAlive(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioSystem* System(bool warnIfMissing) const;
  bool CanPlay(const char* what);
  bool AnyAlive() const;
  void PauseVoices(bool value);

  std::shared_ptr<AudioClip> clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;
  std::string outputGroup;

  std::uint64_t systemSerial = 0;  // of the system the voices below belong to
  VoiceId mainVoice = kNoVoice;
  std::vector<VoiceId> oneShots;
  bool paused = false;
  bool warnedDisabled = false;
};

}  // namespace Engine
