// SoundManager: the one audio service of the app — the music, click, effects and speech channels,
// the master mute switch and the two stored channel volumes. The first manager (in the launch
// scene) lives for the whole run; copies in later scenes remove themselves. Clips are compared by
// name, never by identity, and a missing clip is ignored by every play call. Main thread only.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace Engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace Engine

namespace Common::Sound {

class SoundManager : public Engine::Component {
 public:
  static constexpr const char* kListenerVolumeKey = "AudioListenerVolume";
  static constexpr const char* kSoundFXVolumeKey = "SoundFXVolume";
  static constexpr const char* kMusicVolumeKey = "MusicVolume";
  // The mixer's exposed parameters, in decibels.
  static constexpr const char* kMusicVolumeParameter = "MusicVolume";
  static constexpr const char* kSoundFXVolumeParameter = "SoundFXVolume";
  static constexpr float kSilentDecibels = -80;

  // The known manager, else the first active one in the loaded scenes; nullptr and the warning
  // "Cannot find SoundManager" when there is none.
  static SoundManager* Instance();
  // Whether a manager exists, without a warning; for hooks that run while the app closes.
  static bool IsAlive();

  // 0..1; applied to the mixer by Restore only, so a change takes effect at the next start.
  static constexpr float kDefaultSoundFXVolume = 1;
  static constexpr float kDefaultMusicVolume = 0.9f;
  float SoundFXVolume = kDefaultSoundFXVolume;
  float MusicVolume = kDefaultMusicVolume;

  bool Mute() const { return audioListenerVolume == 0; }
  void SetMute(bool mute);
  // Stores the switch and both volumes in Preferences and writes the file.
  void Commit();
  // Reads the stored values (damaged ones repaired) and applies them to the listener and mixer.
  void Restore();
  const std::shared_ptr<Engine::AudioMixer>& MasterMixer() const { return masterMixer; }

  void PlayClick();
  void PlaySoundFX(const std::shared_ptr<Engine::AudioClip>& clip, bool playOneShot = true);
  void StopSoundFX();
  bool IsPlayingSoundFX() const;
  void PlaySpeech(const std::shared_ptr<Engine::AudioClip>& clip, bool checkPlaying = false);
  void StopSpeech();
  bool IsPlayingSpeech() const;
  void PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip);

  // Scene content, set by the scene builder.
  void SetChannels(Engine::AudioSource* music, Engine::AudioSource* click, Engine::AudioSource* fx,
                   Engine::AudioSource* speech);
  void SetClicks(std::vector<std::shared_ptr<Engine::AudioClip>> clips) { clicks = std::move(clips); }
  void SetMasterMixer(std::shared_ptr<Engine::AudioMixer> mixer) { masterMixer = std::move(mixer); }
  Engine::AudioSource* MusicSource() const { return musicSource.Get(); }
  Engine::AudioSource* ClickSource() const { return clickSource.Get(); }
  Engine::AudioSource* FXSource() const { return fxSource.Get(); }
  Engine::AudioSource* SpeechSource() const { return speechSource.Get(); }
  const std::vector<std::shared_ptr<Engine::AudioClip>>& Clicks() const { return clicks; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Engine::AudioSource* Channel(const Engine::Ref<Engine::AudioSource>& source, const char* name) const;
  void SetMixerVolume(const char* parameter, float volume) const;

  Engine::Ref<Engine::AudioSource> musicSource;
  Engine::Ref<Engine::AudioSource> clickSource;
  Engine::Ref<Engine::AudioSource> fxSource;
  Engine::Ref<Engine::AudioSource> speechSource;
  std::vector<std::shared_ptr<Engine::AudioClip>> clicks;
  std::shared_ptr<Engine::AudioMixer> masterMixer;
  int audioListenerVolume = 1;
  mutable bool warnedMissingChannel = false;
  mutable bool warnedMissingMixer = false;
};

}  // namespace Common::Sound
