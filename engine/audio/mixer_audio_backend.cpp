/*
 * Plays voices on SDL_mixer channels from clips decoded whole into the device's format. Most clips
 * are decoded inside Start; long Opus clips go to a worker, and their voices wait with channel -1
 * until Update or DecodedLength collects the result. Decoded chunks are cached by clip address
 * under a byte budget, and trimming spares those whose clip still has a voice. A voice and its
 * entry in channelOwner must change together, which Sound and Release take care of.
 */
#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>

#include "engine/audio/opus_decoder.h"
#include "engine/core/log.h"
#include "engine/core/memory_accounts.h"

namespace Engine {

namespace {
int ToMixVolume(float volume) {
  // The negated comparison also turns NaN into silence. SDL_mixer's full volume is 128, so 0.5
  // becomes 64.
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // Without a decoder the clips of that kind stay silent, each with its own warning on load.
  constexpr int kDecoders = MIX_INIT_OGG | MIX_INIT_OPUS;
  if ((Mix_Init(kDecoders) & kDecoders) != kDecoders) {
    Log::Warning(std::string("Audio: SDL_mixer lacks an Ogg Vorbis or Opus decoder: ") + Mix_GetError());
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kBufferFrames) != 0) {
    error = Mix_GetError();
    // No object exists yet whose destructor could undo the earlier steps, so they are undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0;
  int channels = 0;
  Uint16 format = 0;
  // The opened device may differ from the request, so the real values are read back; Opus decoding
  // and DecodedLength depend on them.
  Mix_QuerySpec(&frequency, &format, &channels);
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(frequency, format, channels));
}

MixerAudioBackend::MixerAudioBackend(int frequency, std::uint16_t format, int channels)
    : deviceFrequency(frequency),
      deviceFormat(format),
      deviceChannels(channels),
      deviceSampleBytes(SDL_AUDIO_BITSIZE(format) / 8) {
  // The index into channelOwner is the mixer channel number, so its size follows the count
  // SDL_mixer reports.
  channelOwner.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialMixerChannels)), kNoVoice);
  Log::Info("Audio: SDL_mixer on \"" + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") +
            "\", " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
}

MixerAudioBackend::~MixerAudioBackend() {
  decodingAway.clear();  // waits for the worker
  // Halting first: the mixing thread must be done with every chunk before it is freed.
  Mix_HaltChannel(-1);
  MemoryAccounts::Untrack(this);
  voices.clear();
  while (!decoded.empty()) Forget(decoded.begin());
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Decode(const std::shared_ptr<const AudioClip>& clip) {
  // A worker already has this clip, so this waits for its result instead of decoding the clip
  // twice.
  if (auto away = decodingAway.find(clip.get()); away != decodingAway.end()) return FinishDecodeAway(away);
  auto it = decoded.find(clip.get());
  if (it != decoded.end()) {
    if (it->second.clip.lock() == clip) {
      // Marks the entry as the most recently used, which puts it last in line for eviction.
      it->second.lastUse = ++useCounter;
      return it->second.chunk;
    }
    // A dead clip whose address was reused; no voice can still play it.
    Forget(it);
  }
  std::vector<std::uint8_t> pcm;
  std::string error;
  Mix_Chunk* chunk = nullptr;
  if (clip->Encoding() == AudioEncoding::OggOpus) {
    chunk = DecodeOpusChunk(*clip, pcm, error);
  } else {
    const AudioClip::Bytes& bytes = clip->EncodedBytes();
    SDL_RWops* rw = bytes.size() <= static_cast<std::size_t>(INT32_MAX)
                        ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
                        : nullptr;
    // The argument 1 hands rw over to SDL_mixer, which closes it on failure as well.
    chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) error = Mix_GetError();
  }
  return Keep(clip, chunk, std::move(pcm), error);
}

Mix_Chunk* MixerAudioBackend::Keep(const std::shared_ptr<const AudioClip>& clip, Mix_Chunk* chunk,
                                   std::vector<std::uint8_t> pcm, const std::string& error) {
  if (!chunk) {
    // Failed decodes are not cached, so a later Start tries again; the set limits that to one
    // warning per clip name.
    if (warnedUndecodable.insert(clip->Name()).second) {
      Log::Warning("Audio clip \"" + clip->Name() + "\" does not decode: " + error);
    }
    return nullptr;
  }
  if (auto stale = decoded.find(clip.get()); stale != decoded.end()) Forget(stale);
  // Moving the vector keeps its buffer at the same address, which the chunk made by ChunkOver
  // points to; a copy would leave the chunk pointing at freed memory.
  decoded[clip.get()] = {clip, chunk, ++useCounter, std::move(pcm)};
  decodedBytes += chunk->alen;
  TrimDecoded();
  MemoryAccounts::Track(MemoryAccounts::Kind::Audio, this, decodedBytes, "decoded for playing");
  return chunk;
}

// True for long Opus clips without a usable cache entry. Clips already with a worker count as
// well, so further voices join the same wait. An entry left by a dead clip at the same address
// does not count as decoded.
bool MixerAudioBackend::DecodesAway(const std::shared_ptr<const AudioClip>& clip) const {
  if (clip->Encoding() != AudioEncoding::OggOpus || !(clip->Length() > kDecodeAwayFromSeconds)) return false;
  if (decodingAway.count(clip.get()) > 0) return true;
  auto it = decoded.find(clip.get());
  return it == decoded.end() || it->second.clip.lock() != clip;
}

void MixerAudioBackend::DecodeAway(const std::shared_ptr<const AudioClip>& clip) {
  AwayDecode& away = decodingAway[clip.get()];
  // A clip here means a job is already running, and its result will serve this voice too.
  if (away.clip) return;
  // Holding the clip keeps its address from being reused while it serves as the key.
  away.clip = clip;
  const PcmFormat format{deviceFrequency, deviceFormat, deviceChannels};
  // The worker gets copies of the clip pointer and the format, not the backend, so it shares none
  // of the backend's maps. The async policy matters: a deferred task would never report ready to
  // the poll in Update.
  away.result = std::async(std::launch::async, [clip, format] {
    DecodedPcm out;
    out.pcm = DecodeOpus(clip->EncodedBytes(), format, out.error);
    return out;
  });
}

Mix_Chunk* MixerAudioBackend::FinishDecodeAway(std::map<const AudioClip*, AwayDecode>::iterator it) {
  // The clip is moved out because the erase below destroys the entry. Fetching the result blocks
  // if the worker is still busy.
  std::shared_ptr<const AudioClip> clip = std::move(it->second.clip);
  DecodedPcm result = it->second.result.get();
  decodingAway.erase(it);
  Mix_Chunk* chunk = ChunkOver(result.pcm, result.error);
  chunk = Keep(clip, chunk, std::move(result.pcm), result.error);
  // Gives a channel to every voice that was waiting for this clip. Those left without a chunk or a
  // channel are dropped, and IsAlive then reports them as ended. Voices stopped during the wait
  // have already left the map.
  for (auto v = voices.begin(); v != voices.end();) {
    if (v->second.channel >= 0 || v->second.clip != clip) {
      ++v;
    } else if (chunk && Sound(v->first, v->second, chunk)) {
      ++v;
    } else {
      v = voices.erase(v);
    }
  }
  return chunk;
}

Mix_Chunk* MixerAudioBackend::DecodeOpusChunk(const AudioClip& clip, std::vector<std::uint8_t>& pcm,
                                              std::string& error) const {
  pcm = DecodeOpus(clip.EncodedBytes(), {deviceFrequency, deviceFormat, deviceChannels}, error);
  return ChunkOver(pcm, error);
}

Mix_Chunk* MixerAudioBackend::ChunkOver(std::vector<std::uint8_t>& pcm, std::string& error) {
  if (pcm.empty()) return nullptr;
  // The chunk only points at the buffer, which the decoded entry owns and frees after the chunk.
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(pcm.data(), static_cast<Uint32>(pcm.size()));
  if (!chunk) {
    error = Mix_GetError();
    pcm.clear();
  }
  return chunk;
}

void MixerAudioBackend::Forget(std::map<const AudioClip*, Decoded>::iterator it) {
  // The size must be read before the chunk is freed. Erasing the entry comes last because it
  // releases the sample buffer of an Opus chunk.
  decodedBytes -= it->second.chunk->alen;
  Mix_FreeChunk(it->second.chunk);
  decoded.erase(it);
}

void MixerAudioBackend::TrimDecoded() {
  // A channel plays straight from its chunk, so a clip that still has a voice must keep it.
  auto inUse = [this](const AudioClip* key) {
    return std::any_of(voices.begin(), voices.end(), [key](const auto& v) { return v.second.clip.get() == key; });
  };
  for (auto it = decoded.begin(); it != decoded.end();) {
    if (it->second.clip.expired()) {
      // The iterator steps on before Forget erases the element it pointed to.
      Forget(it++);
    } else {
      ++it;
    }
  }
  while (decodedBytes > kDecodedBudgetBytes) {
    auto oldest = decoded.end();
    for (auto it = decoded.begin(); it != decoded.end(); ++it) {
      // The newest decode is about to play; never evict it.
      if (it->second.lastUse == useCounter || inUse(it->first)) continue;
      if (oldest == decoded.end() || it->second.lastUse < oldest->second.lastUse) oldest = it;
    }
    // The budget is a soft limit: when everything left is in use or newest, the cache stays above
    // it until a later trim.
    if (oldest == decoded.end()) return;
    Forget(oldest);
  }
}

int MixerAudioBackend::FreeChannel() {
  for (std::size_t ch = 0; ch < channelOwner.size(); ++ch) {
    // Both tests are needed: a channel whose sound has ended still belongs to its voice until
    // Release clears the owner.
    if (channelOwner[ch] == kNoVoice && !Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  int count = static_cast<int>(channelOwner.size());
  if (count >= kMaxMixerChannels) {
    if (!warnedFull) Log::Warning("Audio: all " + std::to_string(count) + " mixer channels busy; sound dropped");
    warnedFull = true;
    return -1;
  }
  // Doubles the channels up to the limit. Growing from 8 to 16 returns 8, the index of the first
  // new channel; if SDL_mixer grants no more, the sound is dropped.
  int grown = Mix_AllocateChannels(std::min(std::max(count * 2, 1), kMaxMixerChannels));
  channelOwner.resize(static_cast<std::size_t>(grown), kNoVoice);
  return grown > count ? count : -1;
}

bool MixerAudioBackend::Sound(VoiceId id, Voice& voice, Mix_Chunk* chunk) {
  int channel = FreeChannel();
  if (channel < 0) return false;
  // Set before playback starts, so the sound does not begin at the volume of the channel's
  // previous user.
  Mix_Volume(channel, ToMixVolume(voice.volume));
  if (Mix_PlayChannel(channel, chunk, voice.loop ? -1 : 0) < 0) {
    Log::Warning("Audio clip \"" + voice.clip->Name() + "\" does not play: " + Mix_GetError());
    return false;
  }
  // Applies pauses that were already in force, including those set while the voice waited for its
  // decode.
  if (appPaused || voice.ownPause) Mix_Pause(channel);
  channelOwner[static_cast<std::size_t>(channel)] = id;
  voice.channel = channel;
  return true;
}

VoiceId MixerAudioBackend::Start(const VoiceRequest& request) {
  if (!request.clip) return kNoVoice;
  Voice voice{-1, request.clip, false, request.loop, request.volume};
  if (DecodesAway(request.clip)) {
    DecodeAway(request.clip);
    // The id is handed out before any sound exists, so the caller can change, pause or stop the
    // voice while it waits.
    VoiceId id = nextVoice++;
    voices[id] = std::move(voice);
    return id;
  }
  Mix_Chunk* chunk = Decode(request.clip);
  // The id is used up only on success. Sound must run before the voice is moved into the map,
  // because it fills in the channel.
  if (!chunk || !Sound(nextVoice, voice, chunk)) return kNoVoice;
  VoiceId id = nextVoice++;
  voices[id] = std::move(voice);
  return id;
}

void MixerAudioBackend::Release(VoiceId id, bool halt) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  if (it->second.channel >= 0) {
    // Skipped for sounds that ended by themselves; for the others the halt comes before the
    // channel is marked free.
    if (halt) Mix_HaltChannel(it->second.channel);
    channelOwner[static_cast<std::size_t>(it->second.channel)] = kNoVoice;
  }
  voices.erase(it);
}

void MixerAudioBackend::Stop(VoiceId id) { Release(id, true); }

void MixerAudioBackend::SetVolume(VoiceId id, float volume) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  it->second.volume = volume;
  // A waiting voice only stores the volume, which Sound applies later.
  if (it->second.channel >= 0) Mix_Volume(it->second.channel, ToMixVolume(volume));
}

void MixerAudioBackend::SetPaused(VoiceId id, bool paused) {
  auto it = voices.find(id);
  if (it == voices.end()) return;
  // Kept apart from the app's pause: a voice sounds only when neither is set, so resuming one does
  // not override the other.
  it->second.ownPause = paused;
  if (it->second.channel < 0) return;
  if (paused) {
    Mix_Pause(it->second.channel);
  } else if (!appPaused) {
    Mix_Resume(it->second.channel);
  }
}

bool MixerAudioBackend::IsAlive(VoiceId id) const {
  auto it = voices.find(id);
  // A waiting voice counts as alive, or AudioSystem would drop it before it sounded. Mix_Playing
  // stays nonzero for a paused channel, so pausing does not end a voice either.
  return it != voices.end() && (it->second.channel < 0 || Mix_Playing(it->second.channel) != 0);
}

void MixerAudioBackend::SetMasterVolume(float volume) { Mix_MasterVolume(ToMixVolume(volume)); }

void MixerAudioBackend::SetAppPaused(bool paused) {
  if (paused == appPaused) return;
  appPaused = paused;
  for (const auto& [id, voice] : voices) {
    if (voice.channel < 0) continue;
    if (paused) {
      Mix_Pause(voice.channel);
    } else if (!voice.ownPause) {
      Mix_Resume(voice.channel);
    }
  }
}

void MixerAudioBackend::Update() {
  for (auto it = decodingAway.begin(); it != decodingAway.end();) {
    // Taken first because FinishDecodeAway erases the current entry; the other entries stay valid.
    auto next = std::next(it);
    // A wait of zero only polls, so a running decode does not hold up the frame.
    if (it->second.result.wait_for(std::chrono::seconds(0)) == std::future_status::ready) FinishDecodeAway(it);
    it = next;
  }
  // Release erases from voices, so the ids are collected before anything is removed.
  std::vector<VoiceId> finished;
  for (const auto& [id, voice] : voices) {
    if (voice.channel >= 0 && !Mix_Playing(voice.channel)) finished.push_back(id);
  }
  for (VoiceId id : finished) Release(id, false);
  // Ended voices no longer protect their chunks, so an overfull cache can shrink now.
  if (!finished.empty()) TrimDecoded();
}

double MixerAudioBackend::DecodedLength(const std::shared_ptr<const AudioClip>& clip) {
  Mix_Chunk* chunk = clip ? Decode(clip) : nullptr;
  // The product is bytes per second: 48000 Hz with 2 channels of 2 bytes gives 192000, so a chunk
  // of 384000 bytes lasts 2 seconds.
  int frameBytes = deviceFrequency * deviceChannels * deviceSampleBytes;
  return chunk && frameBytes > 0 ? static_cast<double>(chunk->alen) / frameBytes : 0.0;
}

}  // namespace Engine

