// AudioProbe: reads an encoded sound's format and exact length without decoding it for playback
// and without an audio device, so clip lengths are the same in headless runs and with SDL_mixer.
// Input is untrusted file content: every read is bounds-checked; anything doubtful is rejected.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Engine {

enum class AudioEncoding { Wav, OggVorbis, OggOpus };

struct AudioStreamInfo {
  AudioEncoding encoding = AudioEncoding::Wav;
  int frequency = 0;  // sample frames per second
  int channels = 0;
  std::int64_t frames = 0;
  double Seconds() const { return frequency > 0 ? static_cast<double>(frames) / frequency : 0.0; }
};

// nullopt with `error` set when the bytes are not a WAV, Ogg Vorbis or Ogg Opus sound we can play.
std::optional<AudioStreamInfo> ProbeAudio(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace Engine
