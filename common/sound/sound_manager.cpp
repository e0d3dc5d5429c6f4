/*
 * Keeps one manager reachable from anywhere and routes play requests to its four audio sources.
 * File-level state remembers the instance: Find fills it on demand, Awake claims it and OnDestroy
 * closes it. Start then loads the stored volumes through Restore, while SetMute changes only the
 * live listener until Commit stores the switch. Play and stop calls resolve their source through
 * Channel, so a missing source costs one warning and no sound.
 */
#include "common/sound/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/platform/core/preferences.h"

namespace Common::Sound {

namespace {

// -80 dB at volume 0 up to 0 dB at volume 1.
constexpr float kDecibelRange = -SoundManager::kSilentDecibels;

// Shared by the static lookups and the lifecycle hooks. While closed is set, Find no longer
// searches the scenes; an Awake that claims the instance, or a new runtime generation, clears it.
struct InstanceState {
  Engine::Ref<SoundManager> instance;
  std::uint64_t generation = 0;
  bool closed = false;  // the instance was destroyed: the app is closing
  bool warned = false;
};

InstanceState& State() {
  static InstanceState state;
  // Each runtime is a new app (tests make many); nothing of an earlier one counts.
  if (state.generation != Engine::Runtime::Generation()) state = {{}, Engine::Runtime::Generation(), false, false};
  return state;
}

// The closed test must come before the search, so that calls made during shutdown get nullptr
// instead of looking through scenes that are being torn down. A manager found here before its own
// Awake is cached, and Awake then recognises itself as the known one.
SoundManager* Find() {
  InstanceState& state = State();
  if (SoundManager* known = state.instance.Get()) return known;
  if (state.closed) return nullptr;
  Engine::Runtime* runtime = Engine::Runtime::Current();
  if (!runtime) return nullptr;
  SoundManager* found = runtime->FindComponent<SoundManager>();
  if (found) {
    state.instance = found;
    // Cleared so that a later absence is reported again.
    state.warned = false;
  }
  return found;
}

bool SameName(const std::shared_ptr<Engine::AudioClip>& a, const std::shared_ptr<Engine::AudioClip>& b) {
  return a && b && a->Name() == b->Name();
}

// A volume set in code or the scene: NaN means the default.
float Sanitized(float value, float defaultValue) {
  // NaN needs its own test: every comparison with it is false, so std::clamp would hand it back
  // unchanged.
  return std::isnan(value) ? defaultValue : std::clamp(value, 0.0f, 1.0f);
}

// Stored volumes are outside input: NaN keeps the fallback, anything else is clamped to 0..1.
float RepairedVolume(float stored, float fallback, bool& repaired) {
  float value = std::isnan(stored) ? fallback : std::clamp(stored, 0.0f, 1.0f);
  // Written as a negated equality so that NaN counts as repaired too. A stored 1.4 becomes 1 and
  // sets the flag; a stored 0.5 stays as it is and leaves the flag alone. The flag is only ever
  // raised, so one variable can collect the result of several calls.
  repaired = repaired || !(value == stored);
  return value;
}

}  // namespace

SoundManager* SoundManager::Instance() {
  if (SoundManager* found = Find()) return found;
  InstanceState& state = State();
  // Once per absence: callers ask on every click, and one line says it all.
  if (!state.closed && !state.warned) {
    Engine::Log::Warning("Cannot find SoundManager");
    state.warned = true;
  }
  return nullptr;
}

bool SoundManager::IsAlive() { return Find() != nullptr; }

void SoundManager::Awake() {
  InstanceState& state = State();
  SoundManager* known = state.instance.Get();
  // A second manager removes its whole node, channels included, and returns before it can
  // overwrite the shared state.
  if (known && known != this) {
    Engine::Destroy(GetNode());
    return;
  }
  state.instance = this;
  state.closed = false;
  state.warned = false;
  Engine::Node* node = GetNode();
  // Only a root survives scene changes; a manager placed deeper must still outlive its scene.
  if (node->Parent()) node->SetParent(nullptr, false);
  Engine::DontDestroyOnLoad(node);
}

void SoundManager::Start() {
  // Restoring from a copy would put the stored switch back over a SetMute that has not been
  // committed yet.
  if (State().instance.Get() != this) return;  // a copy on its way out
  Restore();
}

void SoundManager::OnDestroy() {
  InstanceState& state = State();
  // Only the known instance closes the service; a duplicate being destroyed must leave the real
  // manager reachable.
  if (state.instance.Get() == this) {
    state.instance.Reset();
    state.closed = true;
  }
}

// Takes effect on the listener at once but is not stored, so callers that want the choice to last
// must call Commit afterwards.
void SoundManager::SetMute(bool mute) {
  audioListenerVolume = mute ? 0 : 1;
  Engine::AudioListener::SetVolume(static_cast<float>(audioListenerVolume));
}

void SoundManager::Commit() {
  Engine::Preferences::SetInt(kListenerVolumeKey, audioListenerVolume);
  Engine::Preferences::SetFloat(kSoundFXVolumeKey, Sanitized(SoundFXVolume, kDefaultSoundFXVolume));
  Engine::Preferences::SetFloat(kMusicVolumeKey, Sanitized(MusicVolume, kDefaultMusicVolume));
  // Written at once: a phone may kill the app without a quit, and the switch must not be lost.
  Engine::Preferences::Save();
}

void SoundManager::Restore() {
  bool repaired = false;
  // The current value serves as the default, so a missing key changes nothing and is not counted
  // as a repair. A stored 5 becomes 1 and a stored -3 becomes 0, both flagged.
  int listener = Engine::Preferences::GetInt(kListenerVolumeKey, audioListenerVolume);
  audioListenerVolume = std::clamp(listener, 0, 1);
  repaired = audioListenerVolume != listener;
  // The fields are cleaned before they serve as fallbacks; otherwise a NaN field could come back
  // as the replacement for a NaN in storage.
  float soundFX = Sanitized(SoundFXVolume, kDefaultSoundFXVolume);
  float music = Sanitized(MusicVolume, kDefaultMusicVolume);
  SoundFXVolume = RepairedVolume(Engine::Preferences::GetFloat(kSoundFXVolumeKey, soundFX), soundFX, repaired);
  MusicVolume = RepairedVolume(Engine::Preferences::GetFloat(kMusicVolumeKey, music), music, repaired);
  // The repaired values live only in memory here; storage keeps the damaged ones until the next
  // Commit.
  if (repaired) Engine::Log::Warning("SoundManager.Restore() repaired a stored volume out of range");

  Engine::AudioListener::SetVolume(static_cast<float>(audioListenerVolume));
  SetMixerVolume(kMusicVolumeParameter, MusicVolume);
  SetMixerVolume(kSoundFXVolumeParameter, SoundFXVolume);
}

void SoundManager::SetMixerVolume(const char* parameter, float volume) const {
  if (!masterMixer) {
    if (!warnedMissingMixer) Engine::Log::Warning("SoundManager has no mixer; channel volumes are not applied");
    warnedMissingMixer = true;
    return;
  }
  // Linear in decibels, not in amplitude: volume 1 gives 0 dB, 0.9 gives -80 + 72 = -8 dB and 0.5
  // gives -40 dB.
  masterMixer->SetFloat(parameter, kSilentDecibels + kDecibelRange * volume);
}

void SoundManager::SetChannels(Engine::AudioSource* music, Engine::AudioSource* click, Engine::AudioSource* fx,
                               Engine::AudioSource* speech) {
  musicSource = music;
  clickSource = click;
  fxSource = fx;
  speechSource = speech;
}

Engine::AudioSource* SoundManager::Channel(const Engine::Ref<Engine::AudioSource>& source, const char* name) const {
  Engine::AudioSource* channel = source.Get();
  // One flag serves all four channels, so the log names just the first one found missing.
  if (!channel && !warnedMissingChannel) {
    Engine::Log::Warning(std::string("SoundManager has no ") + name + " channel");
    warnedMissingChannel = true;
  }
  return channel;
}

void SoundManager::PlayClick() {
  if (clicks.empty()) return;
  Engine::AudioSource* channel = Channel(clickSource, "click");
  if (!channel) return;
  const auto& clip =
      clicks[static_cast<std::size_t>(Engine::Random::Global().Range(0, static_cast<int>(clicks.size())))];
  // An empty slot in the list makes that click silent.
  if (clip) channel->PlayOneShot(clip);
}

void SoundManager::PlaySoundFX(const std::shared_ptr<Engine::AudioClip>& clip, bool playOneShot) {
  if (!clip) return;
  Engine::AudioSource* channel = Channel(fxSource, "effects");
  if (!channel) return;
  if (playOneShot) {
    channel->PlayOneShot(clip);
    return;
  }
  // This path takes over the channel: whatever it was playing is cut off before the new clip is
  // set.
  channel->Stop();
  channel->SetClip(clip);
  channel->Play();
}

void SoundManager::StopSoundFX() {
  if (Engine::AudioSource* channel = Channel(fxSource, "effects")) channel->Stop();
}

bool SoundManager::IsPlayingSoundFX() const {
  Engine::AudioSource* channel = Channel(fxSource, "effects");
  return channel && channel->IsPlaying();
}

void SoundManager::PlaySpeech(const std::shared_ptr<Engine::AudioClip>& clip, bool checkPlaying) {
  if (!clip) return;
  Engine::AudioSource* channel = Channel(speechSource, "speech");
  if (!channel) return;
  // With checkPlaying, a repeated request lets the current words finish; without it, the same clip
  // starts again from the beginning.
  if (checkPlaying && SameName(channel->Clip(), clip) && channel->IsPlaying()) return;
  channel->Stop();
  channel->SetClip(clip);
  channel->Play();
}

void SoundManager::StopSpeech() {
  if (Engine::AudioSource* channel = Channel(speechSource, "speech")) channel->Stop();
}

bool SoundManager::IsPlayingSpeech() const {
  Engine::AudioSource* channel = Channel(speechSource, "speech");
  return channel && channel->IsPlaying();
}

void SoundManager::PlayMusic(const std::shared_ptr<Engine::AudioClip>& clip) {
  if (!clip) return;
  Engine::AudioSource* channel = Channel(musicSource, "music");
  if (!channel) return;
  // Music that is playing goes on if the new clip has the same name, or if the source reports no
  // clip at all. A stopped channel passes this test, so the same track can be started again.
  if (channel->IsPlaying() && (!channel->Clip() || SameName(channel->Clip(), clip))) return;
  channel->Stop();
  channel->SetClip(clip);
  channel->Play();
}

}  // namespace Common::Sound
