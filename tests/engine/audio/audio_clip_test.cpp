/*
 * Checks that clips read their format and exact length from WAV, Ogg Vorbis and Opus bytes, and
 * that input they cannot read gives a null clip and a warning. The bytes come from fixture files,
 * built tones or damaged copies of either; they go through the factories of AudioClip, and the
 * tests then look at the clip's properties or the captured log. Clips made from samples or silence
 * are covered last.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <fstream>

#include "audio_fixtures.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using Testing::ReadFixture;
using Testing::ToneWav;

// The file names state length, sample rate and channels, and the expected values below follow from
// them: 1.5 s at 44100 is 66150 frames.
constexpr const char* kMonoOgg = "noise-1.5s-44100-mono.ogg";
constexpr const char* kStereoOgg = "tone-0.75s-22050-stereo.ogg";
// Opus always plays at 48 kHz and leaves out the encoder's start-up samples (its pre-skip).
constexpr const char* kStereoOpus = "tone-0.6s-22050-stereo.opus";

TEST(AudioClipTest, KnowsTheExactLengthOfWavAndOgg) {
  struct Case {
    const char* label;
    AudioClip::Bytes bytes;
    AudioEncoding encoding;
    int frequency;
    int channels;
    std::int64_t frames;
  };
  // Half frames round up: 0.25 × 22050 = 5512.5 gives 5513 and 0.75 × 22050 = 16537.5 gives 16538.
  // The Opus length is counted at 48 kHz, so 0.6 s is 28800 frames whatever rate was encoded.
  const Case cases[] = {
      {"wav mono 44100", ToneWav(1.5, 44100, 1), AudioEncoding::Wav, 44100, 1, 66150},
      {"wav stereo 22050", ToneWav(0.25, 22050, 2), AudioEncoding::Wav, 22050, 2, 5513},
      {"wav one frame", ToneWav(1.0 / 8000, 8000, 1), AudioEncoding::Wav, 8000, 1, 1},
      {"ogg mono 44100", ReadFixture(kMonoOgg), AudioEncoding::OggVorbis, 44100, 1, 66150},
      {"ogg stereo 22050", ReadFixture(kStereoOgg), AudioEncoding::OggVorbis, 22050, 2, 16538},
      {"opus stereo from 22050", ReadFixture(kStereoOpus), AudioEncoding::OggOpus, 48000, 2, 28800},
  };
  for (const Case& c : cases) {
    auto clip = AudioClip::FromBytes("x", c.bytes);
    ASSERT_TRUE(clip) << c.label;
    EXPECT_EQ(clip->Encoding(), c.encoding) << c.label;
    EXPECT_EQ(clip->Frequency(), c.frequency) << c.label;
    EXPECT_EQ(clip->Channels(), c.channels) << c.label;
    EXPECT_EQ(clip->Frames(), c.frames) << c.label;
    EXPECT_DOUBLE_EQ(clip->Length(), static_cast<double>(c.frames) / c.frequency) << c.label;
  }
}

TEST(AudioClipTest, NamesComeFromTheLastPathComponent) {
  struct Case {
    const char* assetPath;
    const char* name;
  };
  // These asset paths carry no sound extension, so the dot in cat.meow@2~x has to survive.
  const Case cases[] = {
      {"Sounds/background/sound-background-main-1", "sound-background-main-1"},
      {"Sounds/animals/cat.meow@2~x", "cat.meow@2~x"},
      {"click", "click"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AudioClip::NameFromAssetPath(c.assetPath), c.name);
    auto clip = AudioClip::FromAsset(c.assetPath, ToneWav(0.1, 8000, 1));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), c.name);
  }
  // Only a sound extension is cut from a file name; other dots belong to the name.
  auto fromFile = AudioClip::FromFile(Testing::AudioFixture(kMonoOgg));
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->Name(), "noise-1.5s-44100-mono");
  EXPECT_DOUBLE_EQ(fromFile->Length(), 1.5);
}

// Flips some bits of the byte at the given position, then cuts the data. A position at or past the
// end flips nothing, and a truncateTo of 0 keeps the full length.
AudioClip::Bytes Damaged(AudioClip::Bytes bytes, std::size_t at, std::size_t truncateTo = 0) {
  if (at < bytes.size()) bytes[at] ^= 0x5a;
  if (truncateTo > 0) bytes.resize(truncateTo);
  return bytes;
}

AudioClip::Bytes Text(const std::string& text) { return AudioClip::Bytes(text.begin(), text.end()); }

TEST(AudioClipTest, UnreadableSoundsAreNullWithOneWarning) {
  const AudioClip::Bytes ogg = ReadFixture(kMonoOgg);
  const AudioClip::Bytes opus = ReadFixture(kStereoOpus);
  const AudioClip::Bytes wav = ToneWav(0.5, 8000, 1);
  // In the usual PCM layout the RIFF header takes 12 bytes and the fmt chunk 24, so 36 bytes end
  // just before the data chunk.
  AudioClip::Bytes wavWithoutData(wav.begin(), wav.begin() + 36);
  struct Case {
    const char* label;
    AudioClip::Bytes bytes;
  };
  // The first page of a Vorbis stream is 58 bytes: 27 of page header, 1 of segment table and 30 of
  // identification packet. A cut at 40 therefore falls inside it, and byte 30 lies in its packet,
  // where the page checksum covers it.
  const Case cases[] = {
      {"empty", {}},
      {"text", Text("hello, this is not a sound at all")},
      {"riff without wave", Text("RIFF\x10\0\0\0AVI LIST")},
      {"wav header only", wavWithoutData},
      {"ogg first page damaged", Damaged(ogg, 30)},
      {"ogg cut inside its first page", AudioClip::Bytes(ogg.begin(), ogg.begin() + 40)},
      {"ogg headers but no audio pages", AudioClip::Bytes(ogg.begin(), ogg.begin() + 58)},
      {"opus headers but no audio pages", AudioClip::Bytes(opus.begin(), opus.begin() + 216)},
      {"opus audio page damaged", Damaged(opus, 300)},
      {"capture pattern only", Text("OggS")},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps the count to the warnings of that one clip.
    LogCapture log;
    EXPECT_FALSE(AudioClip::FromBytes("broken", c.bytes)) << c.label;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.label;
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"broken\"")) << c.label;
  }
}

TEST(AudioClipTest, DamagedOggKeepsTheLengthOfWhatIsLeft) {
  const AudioClip::Bytes ogg = ReadFixture(kMonoOgg);
  // A damaged page in the middle is skipped; the intact last page still gives the full length.
  auto middle = AudioClip::FromBytes("m", Damaged(ogg, ogg.size() / 2));
  ASSERT_TRUE(middle);
  EXPECT_DOUBLE_EQ(middle->Length(), 1.5);
  // A file cut short (an interrupted copy) plays up to its last complete page.
  auto cut = AudioClip::FromBytes("c", Damaged(ogg, ogg.size(), ogg.size() * 2 / 3));
  // The damage position was the file's size, so no byte was flipped and only the cut to two thirds
  // took effect.
  ASSERT_TRUE(cut);
  EXPECT_GT(cut->Length(), 0.0);
  EXPECT_LT(cut->Length(), 1.5);
}

// Cuts and damaged bytes all through a real file either read as a plausible clip or are
// refused; under the sanitizers this also proves the probes never read out of bounds.
TEST(AudioClipTest, CutsAndDamageNeverReadOutOfBounds) {
  struct Case {
    const char* label;
    AudioClip::Bytes bytes;
    double length;
  };
  const Case cases[] = {
      {"ogg", ReadFixture(kMonoOgg), 1.5},
      {"opus", ReadFixture(kStereoOpus), 0.6},
      {"wav", ToneWav(0.2, 8000, 2), 0.2},
  };
  // Refused clips log warnings, and the loop makes a great many of them. The checks inside are
  // EXPECTs, which do not leave the test early, so the console is switched on again after a failed
  // check too.
  Log::SetConsoleEnabled(false);
  for (const Case& c : cases) {
    // The step grows with the position: every byte up to 16, then every second one, later about a
    // sixteenth of the offset. Headers are covered densely while large files stay quick.
    for (std::size_t at = 0; at < c.bytes.size(); at += 1 + at / 16) {
      // Each position is tried twice, with the file cut just before it and with that byte damaged
      // in the whole file.
      for (const AudioClip::Bytes& bytes :
           {AudioClip::Bytes(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(at)), Damaged(c.bytes, at)}) {
        auto clip = AudioClip::FromBytes("x", bytes);
        if (!clip) continue;
        EXPECT_GT(clip->Length(), 0.0) << c.label << " " << at;
        // A damaged sample rate may stretch the sound a little, never into something else.
        EXPECT_LE(clip->Length(), c.length * 1.1) << c.label << " " << at;
      }
    }
  }
  Log::SetConsoleEnabled(true);
}

TEST(AudioClipTest, MissingFileIsNullWithAWarning) {
  LogCapture log;
  EXPECT_FALSE(AudioClip::FromFile("/nonexistent/folder/speech-hello.ogg"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "speech-hello.ogg"));
}

TEST(AudioClipTest, MadeFromSamplesOrSilence) {
  auto tone = AudioClip::FromSamples("tone", Testing::Tone(0.5, 16000, 2), 16000, 2);
  ASSERT_TRUE(tone);
  EXPECT_EQ(tone->Frames(), 8000);
  EXPECT_EQ(tone->Channels(), 2);

  auto silence = AudioClip::Silent("speech-cat", 2.25);
  ASSERT_TRUE(silence);
  EXPECT_EQ(silence->Name(), "speech-cat");
  EXPECT_DOUBLE_EQ(silence->Length(), 2.25);

  LogCapture log;
  // Three samples do not divide into whole stereo frames.
  const std::int16_t odd[] = {1, 2, 3};
  EXPECT_FALSE(AudioClip::FromSamples("odd", odd, 8000, 2));
  EXPECT_FALSE(AudioClip::Silent("never", 0));
  // NaN fails every comparison, so a check for lengths of zero or less would not catch it.
  EXPECT_FALSE(AudioClip::Silent("nan", std::nan("")));
  EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
}

}  // namespace
}  // namespace Engine
