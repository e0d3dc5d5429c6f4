// AudioBackend: where voices sound — SDL_mixer on a real device, or a simulation that keeps
// clip lengths against the app clock. A voice is one playing clip; ids are never reused, so a
// stale id simply reads as not playing. Only AudioSystem drives a backend; game code talks to
// AudioSource. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace Engine {

using VoiceId = std::uint64_t;
constexpr VoiceId kNoVoice = 0;

struct VoiceRequest {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1;  // linear 0..1, everything above the voice already applied except the master
  bool loop = false;
  std::string group;  // mixer group; for records only
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string Name() const = 0;
  // kNoVoice when the clip cannot sound (a warning is logged by the backend).
  virtual VoiceId Start(const VoiceRequest& request) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // A paused voice keeps its place; it is still alive.
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Alive: started, not stopped, and either looping or not yet at its end (paused included).
  virtual bool IsAlive(VoiceId voice) const = 0;
  // The listener volume, 0..1, over every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // The app went to the background: everything holds, and continues on false.
  virtual void SetAppPaused(bool paused) = 0;
  // Once a frame: forget finished voices.
  virtual void Update() = 0;
};

// The window app's backend: SDL_mixer on the default device, or the simulated backend with a
// warning when no device opens. Headless runs always simulate.
std::unique_ptr<AudioBackend> CreateAudioBackend(bool headless);

}  // namespace Engine
