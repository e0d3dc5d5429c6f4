#include "engine/audio/opus_decoder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "audio_fixtures.h"
#include "engine/audio/audio_clip.h"

namespace Engine {
namespace {

using Testing::ReadFixture;

// A tone right to its last sample, so a lost end shows.
constexpr const char* kStereoOpus = "tone-0.6s-22050-stereo.opus";
// A tone ending inside a packet (where resampling in SDL 2.26 loses the last ~12 ms), in short
// pages, so one page can be damaged while the others stay whole.
constexpr const char* kPagedOpus = "tone-0.987s-48000-mono-pages.opus";

double SampleAt(const std::vector<std::uint8_t>& pcm, const PcmFormat& format, std::size_t index) {
  if (format.format == AUDIO_F32SYS) {
    float value = 0;
    std::memcpy(&value, pcm.data() + index * sizeof(float), sizeof(float));
    return value;
  }
  std::int16_t value = 0;
  std::memcpy(&value, pcm.data() + index * sizeof(std::int16_t), sizeof(std::int16_t));
  return value / 32768.0;
}

// RMS of the first channel over `frames` frames from `first`.
double Rms(const std::vector<std::uint8_t>& pcm, const PcmFormat& format, std::size_t first, std::size_t frames) {
  double sum = 0;
  for (std::size_t f = first; f < first + frames; ++f) {
    double v = SampleAt(pcm, format, f * static_cast<std::size_t>(format.channels));
    sum += v * v;
  }
  return std::sqrt(sum / static_cast<double>(frames));
}

TEST(OpusDecoderTest, DecodesTheWholeLengthIntoEveryDeviceFormat) {
  const PcmFormat formats[] = {
      {48000, AUDIO_S16SYS, 2},  // the mixer's own: no conversion
      {44100, AUDIO_S16SYS, 2},
      {22050, AUDIO_S16SYS, 1},
      {44100, AUDIO_F32SYS, 2},
      {96000, AUDIO_S16SYS, 2},
  };
  for (const char* fixture : {kStereoOpus, kPagedOpus}) {
    const AudioClip::Bytes bytes = ReadFixture(fixture);
    auto clip = AudioClip::FromBytes("x", bytes);
    ASSERT_TRUE(clip) << fixture;
    for (const PcmFormat& format : formats) {
      SCOPED_TRACE(std::string(fixture) + " at " + std::to_string(format.frequency) + " Hz, " +
                   std::to_string(format.channels) + " channels, format " + std::to_string(format.format));
      std::string error;
      const std::vector<std::uint8_t> pcm = DecodeOpus(bytes, format, error);
      ASSERT_FALSE(pcm.empty()) << error;
      const auto frameBytes = static_cast<std::size_t>(SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels);
      const auto frames = static_cast<std::size_t>(
          std::llround(static_cast<double>(clip->Frames()) * format.frequency / kOpusDecodeFrequency));
      EXPECT_EQ(pcm.size(), frames * frameBytes);
      // The tone goes on to the last sample: the last 5 ms are as loud as the rest.
      const std::size_t edge = static_cast<std::size_t>(format.frequency / 200);
      const double whole = Rms(pcm, format, 0, frames);
      EXPECT_GT(whole, 0.1);
      EXPECT_NEAR(Rms(pcm, format, frames - edge, edge), whole, whole * 0.2);
      EXPECT_NEAR(Rms(pcm, format, 0, edge), whole, whole * 0.2);
    }
  }
}

AudioClip::Bytes Cut(const AudioClip::Bytes& bytes, std::size_t from, std::size_t to) {
  return AudioClip::Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                          bytes.begin() + static_cast<std::ptrdiff_t>(to));
}

TEST(OpusDecoderTest, RefusesWhatIsNotOneWholeUndamagedStream) {
  const AudioClip::Bytes opus = ReadFixture(kPagedOpus);
  const AudioClip::Bytes vorbis = ReadFixture("tone-0.75s-22050-stereo.ogg");
  AudioClip::Bytes damaged = opus;
  damaged[opus.size() / 2] ^= 0x5a;  // inside an audio page in the middle
  AudioClip::Bytes trailing = opus;
  trailing.insert(trailing.end(), {'j', 'u', 'n', 'k'});
  struct Case {
    const char* label;
    AudioClip::Bytes bytes;
  };
  const Case cases[] = {
      {"empty", {}},
      {"vorbis", vorbis},
      {"headers only", Cut(opus, 0, 232)},
      {"cut inside its last page", Cut(opus, 0, opus.size() - 10)},
      {"cut between pages", Cut(opus, 0, 2953)},
      {"a page in the middle damaged", damaged},
      {"followed by other bytes", trailing},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_TRUE(DecodeOpus(c.bytes, {48000, AUDIO_S16SYS, 2}, error).empty()) << c.label;
    EXPECT_FALSE(error.empty()) << c.label;
  }
}

// Under the sanitizers this also proves the end-of-stream check never reads out of bounds.
TEST(OpusDecoderTest, EveryCutOrDamagedByteDecodesWholeOrIsRefused) {
  const AudioClip::Bytes opus = ReadFixture(kPagedOpus);
  auto clip = AudioClip::FromBytes("x", opus);
  ASSERT_TRUE(clip);
  const std::size_t whole = static_cast<std::size_t>(clip->Frames()) * 4;
  for (std::size_t at = 0; at < opus.size(); at += 1 + at / 32) {
    AudioClip::Bytes damaged = opus;
    damaged[at] ^= 0x5a;
    for (const AudioClip::Bytes& bytes : {Cut(opus, 0, at), damaged}) {
      std::string error;
      const std::size_t size = DecodeOpus(bytes, {48000, AUDIO_S16SYS, 2}, error).size();
      EXPECT_TRUE(size == 0 || size == whole) << "at " << at << ": " << size << " bytes";
      EXPECT_EQ(size == 0, !error.empty()) << "at " << at;
    }
  }
}

}  // namespace
}  // namespace Engine
