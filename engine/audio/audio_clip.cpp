/*
 * Turns files, asset bytes and raw samples into clips. Every factory ends in FromBytes, which
 * probes the encoded data and makes a clip only if that succeeds. Silent feeds zeros to
 * FromSamples, which wraps samples as a WAV file, so sounds made at run time are probed like
 * loaded ones. Each clip's bytes are counted in MemoryAccounts from construction to destruction.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/core/memory_accounts.h"

namespace Engine {

namespace {

// A low rate keeps silence small: one second is 8000 mono samples, or 16000 bytes.
constexpr int kSilenceFrequency = 8000;
// Longer silences are refused rather than allocated; no sound of the app comes near it.
constexpr double kMaxSilenceSeconds = 3600;
// A RIFF size field is 32 bits.
constexpr std::size_t kMaxWavSamples = (0xffffffffu - 44) / 2;

// Only `text` is lowered, so the suffix must be given in lower case.
bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (suffix.size() > text.size()) return false;
  return std::equal(suffix.rbegin(), suffix.rend(), text.rbegin(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

// Lowest byte first: 0x1234 with size 2 becomes 34 12.
void PutLe(AudioClip::Bytes& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Byte by byte: a braced-list insert here trips a false GCC 12 overflow warning.
void PutTag(AudioClip::Bytes& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

AudioClip::AudioClip(std::string clipName, Bytes data, AudioStreamInfo streamInfo)
    : name(std::move(clipName)), bytes(std::move(data)), info(streamInfo) {
  // Reads the members, since the parameters have been moved from. The clip's address is the key
  // that the destructor untracks.
  MemoryAccounts::Track(MemoryAccounts::Kind::Audio, this, bytes.size(), name);
}

AudioClip::~AudioClip() { MemoryAccounts::Untrack(this); }

const std::vector<std::string>& AudioClip::Extensions() {
  // The packaged sounds are Opus; Vorbis and WAV stay readable for sounds from elsewhere.
  static const std::vector<std::string> extensions = {".opus", ".ogg", ".wav"};
  return extensions;
}

std::string AudioClip::NameFromAssetPath(std::string_view assetPath) {
  // Accepts both slash kinds and keeps everything after the last one, dots included, since a dot
  // may be part of the name.
  std::size_t slash = assetPath.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? assetPath : assetPath.substr(slash + 1));
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string clipName, Bytes data) {
  std::string error;
  std::optional<AudioStreamInfo> streamInfo = ProbeAudio(data, error);
  if (!streamInfo) {
    Log::Warning("Audio clip \"" + clipName + "\" cannot be read: " + error);
    return nullptr;
  }
  // The data is moved only after the probe has read it.
  return std::make_shared<AudioClip>(std::move(clipName), std::move(data), *streamInfo);
}

std::shared_ptr<AudioClip> AudioClip::FromAsset(const std::string& assetPath, Bytes data) {
  return FromBytes(NameFromAssetPath(assetPath), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  std::string clipName = file.filename().string();
  // Removes one extension at most: "a.ogg.wav" becomes "a.ogg". The file is still opened by its
  // full path.
  for (const char* ext : {".opus", ".ogg", ".wav", ".oga"}) {
    if (EndsWithNoCase(clipName, ext)) {
      clipName.resize(clipName.size() - std::char_traits<char>::length(ext));
      break;
    }
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Warning("Audio clip file not found: " + file.string());
    return nullptr;
  }
  Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return FromBytes(std::move(clipName), std::move(data));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string clipName, std::span<const std::int16_t> samples,
                                                  int frequency, int channels) {
  // The channel test stands before the modulo, which would otherwise divide by zero. The remainder
  // must be 0 so that every frame is whole, and the size cap keeps the 32-bit WAV sizes from
  // wrapping.
  if (frequency <= 0 || channels <= 0 || channels > 8 || samples.size() % static_cast<std::size_t>(channels) != 0 ||
      samples.size() > kMaxWavSamples) {
    Log::Warning("Audio clip \"" + clipName + "\": bad sample layout");
    return nullptr;
  }
  return FromBytes(std::move(clipName), EncodeWav16(samples, frequency, channels));
}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string clipName, double seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0) || seconds > kMaxSilenceSeconds) {
    Log::Warning("Audio clip \"" + clipName + "\": bad length");
    return nullptr;
  }
  std::vector<std::int16_t> zeros(static_cast<std::size_t>(std::llround(seconds * kSilenceFrequency)));
  // A length under half a sample rounds to none: 0.00005 s is 0.4 samples. One sample is kept so
  // the clip is not empty.
  if (zeros.empty()) zeros.resize(1);
  return FromSamples(std::move(clipName), zeros, kSilenceFrequency, 1);
}

// Expects a layout that FromSamples would accept, with at most kMaxWavSamples samples.
AudioClip::Bytes EncodeWav16(std::span<const std::int16_t> samples, int frequency, int channels) {
  const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
  const auto blockAlign = static_cast<std::uint32_t>(channels * 2);
  AudioClip::Bytes out;
  out.reserve(44 + dataSize);
  PutTag(out, "RIFF");
  // Counts everything after this field, which is the 44-byte header less its first 8 bytes, plus
  // the data. Four samples give a dataSize of 8 and 44 here.
  PutLe(out, 36 + dataSize, 4);
  PutTag(out, "WAVEfmt ");
  PutLe(out, 16, 4);
  PutLe(out, 1, 2);  // PCM
  PutLe(out, static_cast<std::uint32_t>(channels), 2);
  PutLe(out, static_cast<std::uint32_t>(frequency), 4);
  // Bytes per second: 8000 Hz mono gives 8000 * 2 = 16000.
  PutLe(out, static_cast<std::uint32_t>(frequency) * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, 16, 2);
  PutTag(out, "data");
  PutLe(out, dataSize, 4);
  // The cast keeps the two's complement bits, so -2 is written as FE FF.
  for (std::int16_t s : samples) PutLe(out, static_cast<std::uint16_t>(s), 2);
  return out;
}

}  // namespace Engine
