// AudioSystem: the one audio owner of an app — its backend, its mixer and the master (listener)
// volume. Created by the app host after the runtime and destroyed before it; it becomes
// AudioSystem::Current() while alive. Once a frame (end of frame) it forgets finished voices and
// applies volume, mute and mixer changes; it holds every voice while the app is paused.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "engine/audio/audio_backend.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/ref.h"

namespace Engine {

class AudioSource;
class Runtime;

class AudioSystem {
 public:
  AudioSystem(Runtime& runtime, std::unique_ptr<AudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();

  AudioBackend& Backend() { return *backend; }
  // The simulated backend in headless runs and tests; nullptr on a real device.
  template <class T>
  T* BackendAs() {
    return dynamic_cast<T*>(backend.get());
  }
  // Shared so that a component may keep it; it lives as long as the system at least.
  std::shared_ptr<AudioMixer> Mixer() const { return mixer; }

  // 0..1 over everything (the listener volume); other values are clamped, NaN ignored.
  void SetMasterVolume(float volume);
  float MasterVolume() const { return masterVolume; }

  // Follows the runtime's pause by itself; hosts may call it to hold the sound at once.
  void SetPaused(bool paused);
  bool Paused() const { return paused; }

  // The end-of-frame step; tests may call it between frames.
  void Update();

  // What AudioSource plays through. Voices belong to this system's serial, so a source never
  // touches a voice of another system with the same id.
  std::uint64_t Serial() const { return serial; }
  VoiceId StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool loop);
  void StopVoice(VoiceId voice);
  void PauseVoice(VoiceId voice, bool paused);
  bool VoiceAlive(VoiceId voice) const;
  void RefreshVolumes(const AudioSource& source);

 private:
  struct Tracked {
    Ref<AudioSource> source;
    float scale = 1;
    float applied = -1;
  };
  float VolumeOf(const AudioSource& source, float scale) const;

  Runtime* runtime;
  std::unique_ptr<AudioBackend> backend;
  std::shared_ptr<AudioMixer> mixer;
  std::map<VoiceId, Tracked> voices;
  float masterVolume = 1;
  bool paused = false;
  bool runtimeWasPaused = false;
  int hookId = 0;
  std::uint64_t serial;
  AudioSystem* previous;
};

}  // namespace Engine
