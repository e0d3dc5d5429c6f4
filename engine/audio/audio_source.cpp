/*
 * Starts clips on the current AudioSystem and remembers only voice ids: one main voice for Play
 * and a list for PlayOneShot. Those ids mean something only together with the stored system
 * serial. CanPlay adopts the serial of a new system and forgets the old ids, and the methods that
 * stop, pause or query voices first check that the serial still matches. Changes of volume, mute
 * or group are pushed to sounding voices through RefreshVolumes.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"

namespace Engine {

// The serial stays 0 in the copy, which no system uses because they are numbered from 1, so the
// copy touches no voice before its own first play call.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip(other.clip),
      volume(other.volume),
      loop(other.loop),
      mute(other.mute),
      playOnAwake(other.playOnAwake),
      outputGroup(other.outputGroup) {}

AudioSystem* AudioSource::System(bool warnIfMissing) const {
  AudioSystem* system = AudioSystem::Current();
  if (!system) {
    static bool warned = false;
    if (warnIfMissing && !warned) Log::Warning("No audio system; sound is off");
    // The flag is shared by all sources, so the message appears once per run; lookups that ask for
    // no warning do not use it up.
    warned = warned || warnIfMissing;
    return nullptr;
  }
  return system;
}

bool AudioSource::CanPlay(const char* what) {
  if (!IsActiveAndEnabled()) {
    if (!warnedDisabled) {
      std::string where = GetNode() ? GetNode()->Path() : std::string("?");
      Log::Warning(std::string("Cannot ") + what + " on a disabled audio source (" + where + ")");
    }
    warnedDisabled = true;
    return false;
  }
  AudioSystem* system = System(true);
  if (!system) return false;
  if (system->Serial() != systemSerial) {
    // Voices of an earlier system are gone with it.
    mainVoice = kNoVoice;
    oneShots.clear();
    systemSerial = system->Serial();
  }
  return true;
}

bool AudioSource::AnyAlive() const {
  AudioSystem* system = System(false);
  if (!system || system->Serial() != systemSerial) return false;
  if (system->VoiceAlive(mainVoice)) return true;
  return std::any_of(oneShots.begin(), oneShots.end(), [system](VoiceId id) { return system->VoiceAlive(id); });
}

void AudioSource::PauseVoices(bool value) {
  AudioSystem* system = System(false);
  if (!system || system->Serial() != systemSerial) return;
  system->PauseVoice(mainVoice, value);
  for (VoiceId id : oneShots) system->PauseVoice(id, value);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
  if (value == clip) return;
  clip = std::move(value);
  AudioSystem* system = System(false);
  if (system && system->Serial() == systemSerial) system->StopVoice(mainVoice);
  mainVoice = kNoVoice;
}

void AudioSource::SetVolume(float value) {
  // Tested separately because clamp would let NaN through.
  if (std::isnan(value)) return;
  volume = std::clamp(value, 0.0f, 1.0f);
  if (AudioSystem* system = System(false)) system->RefreshVolumes(*this);
}

void AudioSource::SetMute(bool value) {
  mute = value;
  if (AudioSystem* system = System(false)) system->RefreshVolumes(*this);
}

void AudioSource::SetOutputGroup(std::string group) {
  outputGroup = std::move(group);
  if (AudioSystem* system = System(false)) system->RefreshVolumes(*this);
}

void AudioSource::Play() {
  if (!clip || !CanPlay("play")) return;
  // CanPlay has just confirmed that a system exists and that the stored ids belong to it.
  AudioSystem* system = AudioSystem::Current();
  // Stopping the main voice before the resume below means that only the one-shots become audible
  // again; the system ignores the id it no longer tracks.
  system->StopVoice(mainVoice);
  if (paused) PauseVoices(false);
  paused = false;
  mainVoice = system->StartVoice(*this, clip, 1.0f, loop);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) {
    Log::Warning("PlayOneShot was called without a clip");
    return;
  }
  if (!CanPlay("play a one-shot")) return;
  AudioSystem* system = AudioSystem::Current();
  // Dropping ended ids here keeps the list from growing with each one-shot fired.
  std::erase_if(oneShots, [system](VoiceId id) { return !system->VoiceAlive(id); });
  if (paused) PauseVoices(false);
  paused = false;
  VoiceId id = system->StartVoice(*this, std::move(oneShot), volumeScale, false);
  if (id != kNoVoice) oneShots.push_back(id);
}

void AudioSource::Stop() {
  AudioSystem* system = System(false);
  if (system && system->Serial() == systemSerial) {
    system->StopVoice(mainVoice);
    for (VoiceId id : oneShots) system->StopVoice(id);
  }
  mainVoice = kNoVoice;
  oneShots.clear();
  paused = false;
}

void AudioSource::Pause() {
  // With nothing alive the flag stays clear, so a pause is not left behind for a sound that has
  // already ended.
  if (paused || !AnyAlive()) return;
  paused = true;
  PauseVoices(true);
}

void AudioSource::UnPause() {
  if (!paused) return;
  paused = false;
  PauseVoices(false);
}

bool AudioSource::IsPlaying() const { return !paused && AnyAlive(); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace Engine
