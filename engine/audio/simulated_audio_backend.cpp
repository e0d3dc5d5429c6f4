/*
 * Models sound as arithmetic on a clock: a voice keeps its start time, and how far it has played
 * or whether it is over is worked out from that on request. A voice's own pause and the app's
 * pause share one freeze time, managed by Hold and Release. A finished voice stays in the map
 * until Update erases it, but lookups through Find already treat it as gone.
 */
#include "engine/audio/simulated_audio_backend.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace Engine {

namespace {
double AppRealtime() {
  Runtime* runtime = Runtime::Current();
  return runtime ? runtime->TimeState().Realtime() : 0.0;
}
}  // namespace

SimulatedAudioBackend::SimulatedAudioBackend() : clock(AppRealtime) {}

SimulatedAudioBackend::SimulatedAudioBackend(ClockFunction clockFunction)
    : clock(clockFunction ? std::move(clockFunction) : ClockFunction(AppRealtime)) {}

double SimulatedAudioBackend::Now() const { return clock(); }

// A held voice is measured to the moment it froze: start 10, frozen at 13 and asked at 20 gives 3
// seconds.
double SimulatedAudioBackend::Played(const Voice& voice) const {
  return (voice.frozenSince >= 0 ? voice.frozenSince : Now()) - voice.start;
}

bool SimulatedAudioBackend::Finished(const Voice& voice) const {
  return !voice.loop && Played(voice) >= voice.length;
}

void SimulatedAudioBackend::Hold(Voice& voice) const {
  if (voice.frozenSince < 0) voice.frozenSince = Now();
}

// Does nothing while either pause remains. Moving start by the time held keeps the position: start
// 10, held at 13, released at 20 gives start 17, so 3 seconds are still played.
void SimulatedAudioBackend::Release(Voice& voice) const {
  if (voice.frozenSince < 0 || voice.ownPause || appPaused) return;
  voice.start += Now() - voice.frozenSince;
  voice.frozenSince = -1;
}

const SimulatedAudioBackend::Voice* SimulatedAudioBackend::Find(VoiceId id) const {
  auto it = voices.find(id);
  return it == voices.end() || Finished(it->second) ? nullptr : &it->second;
}

VoiceId SimulatedAudioBackend::Start(const VoiceRequest& request) {
  if (!request.clip) return kNoVoice;
  VoiceId id = nextVoice++;
  Voice& voice = voices[id];
  voice.clip = request.clip->Name();
  voice.length = request.clip->Length();
  voice.loop = request.loop;
  voice.volume = request.volume;
  voice.start = Now();
  if (appPaused) Hold(voice);
  history.push_back({id, voice.clip, request.group, voice.start, voice.length, voice.loop, voice.volume});
  if (history.size() > kMaxHistory) history.pop_front();
  return id;
}

void SimulatedAudioBackend::Stop(VoiceId id) { voices.erase(id); }

void SimulatedAudioBackend::SetVolume(VoiceId id, float volume) {
  auto it = voices.find(id);
  if (it != voices.end()) it->second.volume = volume;
}

void SimulatedAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices.find(id);
  if (it == voices.end() || Finished(it->second)) return;
  // Set before Release, which reads it.
  it->second.ownPause = paused;
  if (paused) {
    Hold(it->second);
  } else {
    Release(it->second);
  }
}

bool SimulatedAudioBackend::IsAlive(VoiceId id) const { return Find(id) != nullptr; }

void SimulatedAudioBackend::SetAppPaused(bool paused) {
  if (paused == appPaused) return;
  // Set before the loop, because Release refuses to resume while it is true. Voices with their own
  // pause stay held.
  appPaused = paused;
  for (auto& [id, voice] : voices) {
    if (paused) {
      Hold(voice);
    } else {
      Release(voice);
    }
  }
}

void SimulatedAudioBackend::Update() {
  std::erase_if(voices, [this](const auto& entry) { return Finished(entry.second); });
}

double SimulatedAudioBackend::Position(VoiceId id) const {
  const Voice* voice = Find(id);
  if (!voice) return -1;
  double played = Played(*voice);
  // A loop of length 2 that has played 5 seconds is at 1. Zero length skips fmod, which would
  // return NaN.
  return voice->loop && voice->length > 0 ? std::fmod(played, voice->length) : played;
}

float SimulatedAudioBackend::Volume(VoiceId id) const {
  const Voice* voice = Find(id);
  return voice ? voice->volume : -1.0f;
}

std::vector<std::string> SimulatedAudioBackend::PlayingClips() const {
  std::vector<std::string> names;
  for (const auto& [id, voice] : voices) {
    if (!Finished(voice)) names.push_back(voice.clip);
  }
  return names;
}

}  // namespace Engine
