#include "engine/audio/opus_decoder.h"

#include <SDL.h>
#include <opusfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

namespace Engine {

namespace {

constexpr int kDecodedChannels = 2;  // op_read_float_stereo: mono doubled, surround mixed down
// Read as float and rounded here: a quarter faster than opusfile's dithered 16-bit output.
constexpr int kReadBlockSamples = 5760 * kDecodedChannels;  // 120 ms, the longest Opus packet
constexpr std::size_t kDecodedFrameBytes = kDecodedChannels * sizeof(opus_int16);
// Mix_QuickLoad_RAW takes a 32-bit length; no packaged sound comes near this.
constexpr std::int64_t kMaxBytes = std::int64_t{1} << 30;
// SDL 2.26's audio stream keeps back about 512 frames at its flush: silence fed after the end
// brings every real frame out, and the result is cut to the exact length.
constexpr int kFlushPaddingFrames = 4096;

struct OpusFileFree {
  void operator()(OggOpusFile* file) const { op_free(file); }
};
struct StreamFree {
  void operator()(SDL_AudioStream* stream) const { SDL_FreeAudioStream(stream); }
};

// The granule position of the whole Ogg page the bytes end with, when it is flagged as the
// stream's end: a file cut at a page boundary is otherwise a valid, shorter stream.
std::optional<std::uint64_t> EndGranule(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kHeader = 27;
  constexpr std::uint8_t kEndOfStream = 0x04;
  constexpr std::size_t kLargestPage = kHeader + 255 + 255 * 255;
  const std::size_t lowest = bytes.size() > kLargestPage ? bytes.size() - kLargestPage : 0;
  for (std::size_t at = bytes.size() >= kHeader ? bytes.size() - kHeader + 1 : 0; at-- > lowest;) {
    if (std::memcmp(bytes.data() + at, "OggS", 4) != 0) continue;
    std::size_t segments = bytes[at + 26];
    if (at + kHeader + segments > bytes.size()) continue;
    std::size_t size = kHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) size += bytes[at + kHeader + i];
    if (at + size != bytes.size()) continue;
    if ((bytes[at + 5] & kEndOfStream) == 0) return std::nullopt;
    std::uint64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | bytes[at + 6 + static_cast<std::size_t>(i)];
    return granule;
  }
  return std::nullopt;
}

bool IsDecodedFormat(const PcmFormat& format) {
  return format.frequency == kOpusDecodeFrequency && format.format == AUDIO_S16SYS &&
         format.channels == kDecodedChannels;
}

// One put for the whole clip: SDL 2.26's resampler loses its phase between puts.
std::vector<std::uint8_t> Convert(std::vector<std::uint8_t> decoded, const PcmFormat& format,
                                  std::string& error) {
  std::unique_ptr<SDL_AudioStream, StreamFree> stream(SDL_NewAudioStream(
      AUDIO_S16SYS, kDecodedChannels, kOpusDecodeFrequency, format.format, static_cast<Uint8>(format.channels),
      format.frequency));
  const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
  if (!stream || frameBytes <= 0) {
    error = std::string("no conversion to the device's format: ") + SDL_GetError();
    return {};
  }
  const auto frames = static_cast<std::int64_t>(decoded.size() / kDecodedFrameBytes);
  std::vector<std::uint8_t> input = std::move(decoded);
  input.resize(input.size() + kFlushPaddingFrames * kDecodedFrameBytes, 0);
  const auto wanted = static_cast<std::int64_t>(
      std::llround(static_cast<double>(frames) * format.frequency / kOpusDecodeFrequency));
  if (input.size() > static_cast<std::size_t>(INT32_MAX) || wanted * frameBytes > kMaxBytes ||
      SDL_AudioStreamPut(stream.get(), input.data(), static_cast<int>(input.size())) != 0 ||
      SDL_AudioStreamFlush(stream.get()) != 0) {
    error = std::string("conversion to the device's format failed: ") + SDL_GetError();
    return {};
  }
  input = {};
  std::vector<std::uint8_t> out(static_cast<std::size_t>(wanted * frameBytes));
  int got = SDL_AudioStreamGet(stream.get(), out.data(), static_cast<int>(out.size()));
  if (got < 0) {
    error = std::string("conversion to the device's format failed: ") + SDL_GetError();
    return {};
  }
  // Only the padding's silence can be missing here; the length stays exact.
  std::memset(out.data() + got, 0, out.size() - static_cast<std::size_t>(got));
  return out;
}

}  // namespace

std::vector<std::uint8_t> DecodeOpus(std::span<const std::uint8_t> bytes, const PcmFormat& format,
                                     std::string& error) {
  int status = 0;
  std::unique_ptr<OggOpusFile, OpusFileFree> file(op_open_memory(bytes.data(), bytes.size(), &status));
  if (!file) {
    error = "not an Ogg Opus stream (opusfile error " + std::to_string(status) + ")";
    return {};
  }
  // A file cut short still opens, ending at its last whole page.
  const std::optional<std::uint64_t> end = EndGranule(bytes);
  if (op_raw_total(file.get(), -1) != static_cast<opus_int64>(bytes.size()) || !end) {
    error = "the Opus stream is cut short or followed by other data";
    return {};
  }
  const ogg_int64_t frames = op_pcm_total(file.get(), -1);
  // Without its first audio page the stream would start later and play short.
  const OpusHead* head = op_head(file.get(), -1);
  if (!head || *end < head->pre_skip || static_cast<std::uint64_t>(frames) != *end - head->pre_skip) {
    error = "the Opus stream has lost pages";
    return {};
  }
  if (frames <= 0 || frames * static_cast<ogg_int64_t>(kDecodedFrameBytes) > kMaxBytes) {
    error = "the Opus stream holds no audio or too much";
    return {};
  }
  std::vector<std::uint8_t> decoded(static_cast<std::size_t>(frames) * kDecodedFrameBytes);
  auto* samples = reinterpret_cast<opus_int16*>(decoded.data());
  std::vector<float> block(kReadBlockSamples);
  ogg_int64_t at = 0;
  while (at < frames) {
    const auto room = static_cast<int>(std::min<ogg_int64_t>(frames - at, kReadBlockSamples / kDecodedChannels));
    int read = op_read_float_stereo(file.get(), block.data(), room * kDecodedChannels);
    if (read < 0) {
      error = read == OP_HOLE ? "the Opus stream has a damaged stretch"
                              : "the Opus stream does not decode (opusfile error " + std::to_string(read) + ")";
      return {};
    }
    if (read == 0) break;
    for (int i = 0; i < read * kDecodedChannels; ++i) {
      samples[at * kDecodedChannels + i] =
          static_cast<opus_int16>(std::lrint(std::clamp(block[static_cast<std::size_t>(i)] * 32768.0f, -32768.0f, 32767.0f)));
    }
    at += read;
  }
  if (at != frames) {
    error = "the Opus stream ends before its stated length";
    return {};
  }
  if (IsDecodedFormat(format)) return decoded;
  return Convert(std::move(decoded), format, error);
}

}  // namespace Engine
