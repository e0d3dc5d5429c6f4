// MixerAudioBackend: voices on the real audio device through SDL_mixer. Every voice, music
// included, is a decoded chunk on its own mixer channel: SDL_mixer has a single music stream,
// while chunks overlap freely, take per-voice volumes and loop sample-exactly (no click at the
// seam). Clips are decoded on first play and kept within a memory budget. Opus clips are decoded
// here, exactly (see opus_decoder.h), the rest by SDL_mixer. A long clip (a music loop: half a
// second of decoding here) is decoded on a worker, and its voice sounds once that is done; the
// backend itself is used from the main thread only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

struct Mix_Chunk;

namespace Engine {

class MixerAudioBackend final : public AudioBackend {
 public:
  // The rate Opus decodes at: the packaged sounds, all Opus, play without resampling.
  static constexpr int kFrequency = 48000;
  static constexpr int kChannels = 2;
  static constexpr int kBufferFrames = 1024;
  static constexpr int kInitialMixerChannels = 16;
  static constexpr int kMaxMixerChannels = 256;
  // Decoded clips that no voice plays are freed, oldest use first, above this.
  static constexpr std::size_t kDecodedBudgetBytes = std::size_t{96} << 20;
  // Opus clips longer than this are decoded on a worker (shorter ones take a few milliseconds).
  static constexpr double kDecodeAwayFromSeconds = 10;

  // nullptr with `error` set when no audio device opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string& error);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  std::string Name() const override { return "sdl_mixer"; }
  VoiceId Start(const VoiceRequest& request) override;
  void Stop(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsAlive(VoiceId voice) const override;
  void SetMasterVolume(float volume) override;
  void SetAppPaused(bool paused) override;
  void Update() override;

  // Length of the decoded sound in seconds (decoding it if needed, waiting for a decode on the
  // worker); 0 when it does not decode.
  double DecodedLength(const std::shared_ptr<const AudioClip>& clip);
  std::size_t DecodedBytes() const { return decodedBytes; }

 private:
  struct Voice {
    int channel = -1;  // -1 while its clip is decoded on the worker
    std::shared_ptr<const AudioClip> clip;  // keeps the decoded chunk in use
    bool ownPause = false;
    bool loop = false;
    float volume = 1;
  };
  struct DecodedPcm {
    std::vector<std::uint8_t> pcm;
    std::string error;
  };
  struct AwayDecode {
    std::shared_ptr<const AudioClip> clip;  // held, so no other clip takes its address meanwhile
    std::future<DecodedPcm> result;
  };
  struct Decoded {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
    std::uint64_t lastUse = 0;
    std::vector<std::uint8_t> pcm;  // a chunk decoded here plays from this buffer
  };

  MixerAudioBackend(int frequency, std::uint16_t format, int channels);
  Mix_Chunk* Decode(const std::shared_ptr<const AudioClip>& clip);
  Mix_Chunk* DecodeOpusChunk(const AudioClip& clip, std::vector<std::uint8_t>& pcm, std::string& error) const;
  // A chunk playing from `pcm` (nullptr when it is empty); on failure `pcm` is emptied.
  static Mix_Chunk* ChunkOver(std::vector<std::uint8_t>& pcm, std::string& error);
  Mix_Chunk* Keep(const std::shared_ptr<const AudioClip>& clip, Mix_Chunk* chunk, std::vector<std::uint8_t> pcm,
                  const std::string& error);
  void Forget(std::map<const AudioClip*, Decoded>::iterator it);
  bool DecodesAway(const std::shared_ptr<const AudioClip>& clip) const;
  void DecodeAway(const std::shared_ptr<const AudioClip>& clip);
  Mix_Chunk* FinishDecodeAway(std::map<const AudioClip*, AwayDecode>::iterator it);
  bool Sound(VoiceId id, Voice& voice, Mix_Chunk* chunk);
  int FreeChannel();
  void Release(VoiceId id, bool halt);
  void TrimDecoded();

  int deviceFrequency;
  std::uint16_t deviceFormat;
  int deviceChannels;
  int deviceSampleBytes;
  std::map<VoiceId, Voice> voices;
  std::vector<VoiceId> channelOwner;
  std::map<const AudioClip*, Decoded> decoded;
  std::map<const AudioClip*, AwayDecode> decodingAway;
  std::size_t decodedBytes = 0;
  std::uint64_t useCounter = 0;
  VoiceId nextVoice = 1;
  bool appPaused = false;
  bool warnedFull = false;
  std::set<std::string> warnedUndecodable;
};

}  // namespace Engine
