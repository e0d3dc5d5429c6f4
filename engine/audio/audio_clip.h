// AudioClip: one sound by name (the last component of its asset path, for example
// "sound-background-main-1"), with its exact length known at load. It keeps the encoded file;
// the SDL_mixer backend decodes it on first play. Clips are immutable and shared with
// std::shared_ptr; a missing or unreadable sound gives nullptr and one warning, never a crash.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_probe.h"

namespace Engine {

class AudioClip {
 public:
  using Bytes = std::vector<std::uint8_t>;

  // The asset extensions clips load from.
  static const std::vector<std::string>& Extensions();

  // Name = the file name without a sound extension (".opus", ".ogg", ".wav", ".oga").
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> FromBytes(std::string name, Bytes bytes);
  // For the asset catalog: "Sounds/x/cat.meow@2" → a clip named "cat.meow@2".
  static std::shared_ptr<AudioClip> FromAsset(const std::string& assetPath, Bytes bytes);
  // 16-bit PCM frames, interleaved by channel; for sounds made at run time and for tests.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::span<const std::int16_t> samples,
                                                int frequency, int channels);
  // Silence of the given length (a cheap stand-in where only names and lengths matter).
  static std::shared_ptr<AudioClip> Silent(std::string name, double seconds);

  static std::string NameFromAssetPath(std::string_view assetPath);

  const std::string& Name() const { return name; }
  double Length() const { return info.Seconds(); }
  int Frequency() const { return info.frequency; }
  int Channels() const { return info.channels; }
  std::int64_t Frames() const { return info.frames; }
  AudioEncoding Encoding() const { return info.encoding; }
  const Bytes& EncodedBytes() const { return bytes; }

  // Trusts `info` as given; the factories above measure it from the bytes.
  AudioClip(std::string name, Bytes bytes, AudioStreamInfo info);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

 private:
  std::string name;
  Bytes bytes;
  AudioStreamInfo info;
};

// A RIFF WAVE file of 16-bit PCM.
AudioClip::Bytes EncodeWav16(std::span<const std::int16_t> samples, int frequency, int channels);

}  // namespace Engine
