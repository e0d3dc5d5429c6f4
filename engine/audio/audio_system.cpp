/*
 * Connects sources to the backend: for each voice it keeps the source, the volume scale it was
 * started with and the volume last sent. Update runs as an end-of-frame hook; it passes on pause
 * changes, lets the backend advance, drops voices that ended or lost their source, and resends
 * volumes that differ. The master volume goes to the backend by itself and is not part of a
 * voice's volume.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/runtime.h"

namespace Engine {

namespace {
AudioSystem* current = nullptr;
std::uint64_t nextSerial = 1;
}  // namespace

AudioSystem::AudioSystem(Runtime& owner, std::unique_ptr<AudioBackend> audioBackend)
    : runtime(&owner),
      backend(audioBackend ? std::move(audioBackend) : std::make_unique<SimulatedAudioBackend>()),
      mixer(std::make_shared<AudioMixer>()),
      runtimeWasPaused(owner.Paused()),
      serial(nextSerial++),
      previous(current) {
  current = this;
  backend->SetMasterVolume(masterVolume);
  if (runtimeWasPaused) SetPaused(true);
  hookId = runtime->AddPhaseHook(FramePhase::EndOfFrame, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
  // The hook captures this, so it must be gone before anything is torn down.
  runtime->RemovePhaseHook(hookId);
  for (const auto& [id, tracked] : voices) backend->Stop(id);
  // Brings back the system that was current before, unless another has taken over since. This
  // relies on systems being destroyed in reverse order of creation.
  if (current == this) current = previous;
}

AudioSystem* AudioSystem::Current() { return current; }

void AudioSystem::SetMasterVolume(float volume) {
  if (std::isnan(volume)) return;
  masterVolume = std::clamp(volume, 0.0f, 1.0f);
  backend->SetMasterVolume(masterVolume);
}

void AudioSystem::SetPaused(bool value) {
  if (paused == value) return;
  paused = value;
  backend->SetAppPaused(paused);
}

float AudioSystem::VolumeOf(const AudioSource& source, float scale) const {
  if (source.Mute()) return 0;
  return std::clamp(source.Volume() * scale * mixer->GroupGain(source.OutputGroup()), 0.0f, 1.0f);
}

VoiceId AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale,
                                bool loop) {
  if (!clip) return kNoVoice;
  // NaN and infinity count as 1 and negatives as 0. Values above 1 are kept because only the final
  // product is clamped: scale 2 on a source at 0.4 gives 0.8.
  float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 1.0f;
  VoiceRequest request;
  request.clip = std::move(clip);
  request.volume = VolumeOf(source, scale);
  request.loop = loop;
  request.group = source.OutputGroup().empty() ? AudioMixer::kMasterGroup : source.OutputGroup();
  VoiceId id = backend->Start(request);
  // The starting volume is recorded as already applied, so Update sends nothing until it changes.
  if (id != kNoVoice) voices[id] = {Ref<AudioSource>(&source), scale, request.volume};
  return id;
}

void AudioSystem::StopVoice(VoiceId id) {
  // Erasing doubles as the ownership test: kNoVoice and forgotten ids never reach the backend.
  if (voices.erase(id) > 0) backend->Stop(id);
}

void AudioSystem::PauseVoice(VoiceId id, bool value) {
  if (voices.count(id) > 0) backend->SetPaused(id, value);
}

bool AudioSystem::VoiceAlive(VoiceId id) const { return voices.count(id) > 0 && backend->IsAlive(id); }

void AudioSystem::RefreshVolumes(const AudioSource& source) {
  for (auto& [id, tracked] : voices) {
    if (tracked.source.Get() != &source) continue;
    float volume = VolumeOf(source, tracked.scale);
    if (volume != tracked.applied) {
      backend->SetVolume(id, volume);
      tracked.applied = volume;
    }
  }
}

void AudioSystem::Update() {
  // Compares with the runtime state seen last, not with `paused`, so a pause set directly by the
  // host holds until the runtime's own state flips.
  if (runtime->Paused() != runtimeWasPaused) {
    runtimeWasPaused = runtime->Paused();
    SetPaused(runtimeWasPaused);
  }
  backend->Update();
  for (auto it = voices.begin(); it != voices.end();) {
    AudioSource* source = it->second.source.Get();
    if (!backend->IsAlive(it->first) || !source) {
      // This also silences a voice that still sounds after its source has been destroyed.
      backend->Stop(it->first);
      it = voices.erase(it);
      continue;
    }
    // Mixer parameters and source settings may have changed anywhere in the frame.
    float volume = VolumeOf(*source, it->second.scale);
    if (volume != it->second.applied) {
      backend->SetVolume(it->first, volume);
      it->second.applied = volume;
    }
    ++it;
  }
}

}  // namespace Engine
