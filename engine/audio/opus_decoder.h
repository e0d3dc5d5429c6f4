// DecodeOpus: a whole Ogg Opus clip decoded with libopusfile, exact to the sample (the encoder's
// start-up samples and the end trimming honoured; SDL_mixer 2.6 loses up to 12 ms at the end, so
// a loop would jump), in the format the mixer plays.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {

struct PcmFormat {
  int frequency = 0;
  std::uint16_t format = 0;  // an SDL_AudioFormat
  int channels = 0;
};

// Opus always decodes at this rate; another device rate costs a resampling pass.
constexpr int kOpusDecodeFrequency = 48000;

// Interleaved PCM of round(length × frequency) frames; empty with `error` set when the bytes are
// not one whole, undamaged Opus stream (a cut-off file is refused, not played short).
std::vector<std::uint8_t> DecodeOpus(std::span<const std::uint8_t> bytes, const PcmFormat& format,
                                     std::string& error);

}  // namespace Engine
