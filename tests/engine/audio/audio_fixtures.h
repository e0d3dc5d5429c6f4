// Sounds for the audio tests: the committed Ogg fixtures (made with sox, the Opus ones with opusenc)
// and tones built here.
#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace Engine::Testing {

// Found beside this header through __FILE__, so the source tree must still be where it was
// compiled.
inline std::filesystem::path AudioFixture(const char* name) {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

// A file that cannot be opened gives empty bytes, not an error here.
inline AudioClip::Bytes ReadFixture(const char* name) {
  std::ifstream in(AudioFixture(name), std::ios::binary);
  return AudioClip::Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A 440 Hz sine as interleaved samples. Dividing the index by the channel count gives all channels
// of a frame the same time, and the frame count rounds to nearest, halves up.
inline std::vector<std::int16_t> Tone(double seconds, int frequency, int channels) {
  auto frames = static_cast<std::size_t>(std::llround(seconds * frequency));
  std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double t = static_cast<double>(i / static_cast<std::size_t>(channels)) / frequency;
    samples[i] = static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265358979 * 440 * t));
  }
  return samples;
}

inline AudioClip::Bytes ToneWav(double seconds, int frequency, int channels) {
  return EncodeWav16(Tone(seconds, frequency, channels), frequency, channels);
}

}  // namespace Engine::Testing
