// SimulatedAudioBackend: voices without a device. Each voice runs from its start time on the app
// clock for its clip's length, so "is it playing" is exact and needs no waiting; pauses (the
// voice's own and the app's) stop its clock. Every start is recorded for tests and reports.
#pragma once
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace Engine {

class SimulatedAudioBackend final : public AudioBackend {
 public:
  using ClockFunction = std::function<double()>;
  // The oldest records are dropped beyond this, so long automated runs stay small.
  static constexpr std::size_t kMaxHistory = 10000;

  struct PlayRecord {
    VoiceId voice = kNoVoice;
    std::string clip;
    std::string group;
    double startTime = 0;
    double length = 0;
    bool loop = false;
    float volume = 1;  // at the start
  };

  // Without a clock: the running app's real time (Time::RealtimeSinceStartup, in double).
  SimulatedAudioBackend();
  explicit SimulatedAudioBackend(ClockFunction clock);

  std::string Name() const override { return "simulated"; }
  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsAlive(VoiceId voice) const override;
  void SetMasterVolume(float volume) override { masterVolume = volume; }
  void SetAppPaused(bool paused) override;
  void Update() override;

  float MasterVolume() const { return masterVolume; }
  bool AppPaused() const { return appPaused; }
  // Seconds into the clip (wrapped for loops); -1 for a voice that is not alive.
  double Position(VoiceId voice) const;
  // The voice's current volume; -1 for a voice that is not alive.
  float Volume(VoiceId voice) const;
  // Names of the clips of the alive voices, in start order.
  std::vector<std::string> PlayingClips() const;
  const std::deque<PlayRecord>& History() const { return history; }
  void ClearHistory() { history.clear(); }

 private:
  struct Voice {
    std::string clip;
    double length = 0;
    bool loop = false;
    float volume = 1;
    double start = 0;  // moved forward by every pause, so now - start is the time played
    bool ownPause = false;
    double frozenSince = -1;  // while held by any pause
  };

  double Now() const;
  double Played(const Voice& voice) const;
  bool Finished(const Voice& voice) const;
  void Hold(Voice& voice) const;
  void Release(Voice& voice) const;
  const Voice* Find(VoiceId id) const;

  ClockFunction clock;
  std::map<VoiceId, Voice> voices;
  std::deque<PlayRecord> history;
  VoiceId nextVoice = 1;
  float masterVolume = 1;
  bool appPaused = false;
};

}  // namespace Engine
