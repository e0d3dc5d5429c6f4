/*
 * Recognises a WAV or Ogg container by its leading bytes and works out sample rate, channel count
 * and length in frames. A WAV is loaded through SDL and its sample bytes are divided by the size
 * of a frame. For Ogg, the first page names the codec and its format, then the remaining pages are
 * walked to find the last usable granule position of the same stream. Either path gives up with an
 * error text when the format is unknown or no audio is left.
 */
#include "engine/audio/audio_probe.h"

#include <SDL.h>

#include <array>
#include <climits>
#include <cstring>

namespace Engine {

namespace {

constexpr std::size_t kOggHeaderSize = 27;
constexpr std::uint8_t kOggBeginOfStream = 0x02;
constexpr std::uint8_t kOggEndOfStream = 0x04;
constexpr std::uint64_t kOggNoGranule = ~std::uint64_t{0};
constexpr int kMaxFrequency = 768000;
// Opus decodes at this rate whatever the rate of the encoded source was.
constexpr int kOpusFrequency = 48000;

// Assembling the value byte by byte makes it independent of the host's byte order and of the
// alignment of p. The caller must have checked that four bytes are readable.
std::uint32_t ReadLe32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint64_t ReadLe64(const std::uint8_t* p) {
  return std::uint64_t{ReadLe32(p)} | std::uint64_t{ReadLe32(p + 4)} << 32;
}

bool StartsWith(std::span<const std::uint8_t> bytes, std::size_t at, const char* text) {
  std::size_t n = std::strlen(text);
  // The length test runs first, so memcmp never reads past the end; a text that does not fit is
  // simply no match.
  return at + n <= bytes.size() && std::memcmp(bytes.data() + at, text, n) == 0;
}

// Holds the CRC remainder of each byte value for polynomial 0x04c11db7, highest bit first. It is
// built once, on the first call.
const std::array<std::uint32_t, 256>& OggCrcTable() {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  return table;
}

// The checksum covers the whole page with its own checksum field read as zero.
std::uint32_t OggPageCrc(const std::uint8_t* page, std::size_t size) {
  const auto& table = OggCrcTable();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    std::uint8_t b = (i >= 22 && i < 26) ? 0 : page[i];
    crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
  }
  return crc;
}

struct OggPage {
  std::uint8_t flags = 0;
  std::uint64_t granule = 0;
  std::uint32_t serial = 0;
  std::size_t bodyOffset = 0;
  std::size_t bodySize = 0;
  std::size_t totalSize = 0;
};

// A complete page with a correct checksum at `at`, or nullopt.
std::optional<OggPage> ReadOggPage(std::span<const std::uint8_t> bytes, std::size_t at) {
  // The magic proves only four bytes; the second test makes the whole fixed header readable,
  // including the segment count in its last byte.
  if (!StartsWith(bytes, at, "OggS") || at + kOggHeaderSize > bytes.size()) return std::nullopt;
  const std::uint8_t* p = bytes.data() + at;
  if (p[4] != 0) return std::nullopt;
  std::size_t segments = p[26];
  if (at + kOggHeaderSize + segments > bytes.size()) return std::nullopt;
  std::size_t body = 0;
  // Each segment length is one byte and there are at most 255 of them, so a body never exceeds
  // 65025 bytes and the sums cannot overflow.
  for (std::size_t i = 0; i < segments; ++i) body += p[kOggHeaderSize + i];
  OggPage page;
  page.flags = p[5];
  page.granule = ReadLe64(p + 6);
  page.serial = ReadLe32(p + 14);
  page.bodyOffset = at + kOggHeaderSize + segments;
  page.bodySize = body;
  page.totalSize = kOggHeaderSize + segments + body;
  // Must come before the checksum, which reads totalSize bytes.
  if (page.bodyOffset + body > bytes.size()) return std::nullopt;
  if (OggPageCrc(p, page.totalSize) != ReadLe32(p + 22)) return std::nullopt;
  return page;
}

std::optional<AudioStreamInfo> ProbeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
  std::optional<OggPage> first = ReadOggPage(bytes, 0);
  if (!first || !(first->flags & kOggBeginOfStream)) {
    error = "broken first Ogg page";
    return std::nullopt;
  }
  std::span<const std::uint8_t> head = bytes.subspan(first->bodyOffset, first->bodySize);
  AudioStreamInfo info;
  std::uint64_t preSkip = 0;
  if (StartsWith(head, 0, "\x01vorbis")) {
    if (head.size() < 30 || ReadLe32(head.data() + 7) != 0) {
      error = "unknown Vorbis version";
      return std::nullopt;
    }
    info.encoding = AudioEncoding::OggVorbis;
    info.channels = head[11];
    std::uint32_t rate = ReadLe32(head.data() + 12);
    // A rate above the limit becomes 0, which keeps the cast in range and lets the common check
    // below reject it.
    info.frequency = rate <= kMaxFrequency ? static_cast<int>(rate) : 0;
  } else if (StartsWith(head, 0, "OpusHead")) {
    // Only the major version 0 layout is known; a higher one may move the fields.
    if (head.size() < 19 || (head[8] & 0xf0) != 0) {
      error = "unknown Opus version";
      return std::nullopt;
    }
    info.encoding = AudioEncoding::OggOpus;
    info.channels = head[9];
    info.frequency = kOpusFrequency;
    // Low byte first: 0x38 followed by 0x01 is 56 + 256 = 312 frames to skip.
    preSkip = std::uint64_t{head[10]} | std::uint64_t{head[11]} << 8;
  } else {
    error = "Ogg stream is neither Vorbis nor Opus";
    return std::nullopt;
  }
  if (info.channels <= 0 || info.frequency <= 0) {
    error = "bad channel count or sample rate";
    return std::nullopt;
  }

  // The last granule position of the stream is its length in frames. Damaged stretches are
  // skipped up to the next valid page, as decoders do, so a cut-off file still has a length.
  std::uint64_t lastGranule = 0;
  std::size_t at = first->totalSize;
  while (at < bytes.size()) {
    std::optional<OggPage> page = ReadOggPage(bytes, at);
    if (!page) {
      // Moves off the rejected page first; otherwise the search would find the same "OggS" again
      // and never advance.
      ++at;
      while (at < bytes.size() && !StartsWith(bytes, at, "OggS")) ++at;
      continue;
    }
    at += page->totalSize;
    // Pages of other streams are passed over before their granule or end flag can count.
    if (page->serial != first->serial) continue;
    // The all-ones granule marks a page on which no packet ends. Values above INT64_MAX are
    // ignored too, because the frame count is signed.
    if (page->granule != kOggNoGranule && page->granule <= static_cast<std::uint64_t>(INT64_MAX)) {
      lastGranule = page->granule;
    }
    if (page->flags & kOggEndOfStream) break;
  }
  // Opus counts the encoder's start-up samples that the decoder drops.
  info.frames = lastGranule > preSkip ? static_cast<std::int64_t>(lastGranule - preSkip) : 0;
  // For Opus, a last granule of 48312 with 312 to skip leaves 48000 frames, one second; a last
  // granule of 312 or less leaves 0 and is rejected.
  if (info.frames <= 0) {
    error = "Ogg stream holds no audio";
    return std::nullopt;
  }
  return info;
}

std::optional<AudioStreamInfo> ProbeWav(std::span<const std::uint8_t> bytes, std::string& error) {
  // SDL takes the size as an int, so a larger file could not be described to it.
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "file too large";
    return std::nullopt;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The argument 1 makes SDL close rw on success and on failure, so neither path closes it here.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) {
    error = SDL_GetError();
    return std::nullopt;
  }
  // Only the length and the format are needed, and freeing now keeps the early return below from
  // leaking the samples.
  SDL_FreeWAV(buffer);
  // 16-bit stereo has 4 bytes per frame, so 176400 bytes are 44100 frames. The division further
  // down drops an incomplete last frame.
  int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
  if (frameBytes <= 0 || spec.freq <= 0 || length < static_cast<Uint32>(frameBytes)) {
    error = "WAV holds no audio";
    return std::nullopt;
  }
  AudioStreamInfo info;
  info.encoding = AudioEncoding::Wav;
  info.frequency = spec.freq;
  info.channels = spec.channels;
  info.frames = length / static_cast<Uint32>(frameBytes);
  return info;
}

}  // namespace

std::optional<AudioStreamInfo> ProbeAudio(std::span<const std::uint8_t> bytes, std::string& error) {
  if (StartsWith(bytes, 0, "RIFF") && StartsWith(bytes, 8, "WAVE")) return ProbeWav(bytes, error);
  if (StartsWith(bytes, 0, "OggS")) return ProbeOgg(bytes, error);
  error = bytes.empty() ? "empty file" : "not a WAV or Ogg file";
  return std::nullopt;
}

}  // namespace Engine
