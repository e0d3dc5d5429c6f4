#include "engine/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio_fixtures.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

// SDL's dummy driver consumes sound at the real rate without a sound card, so the real backend
// runs here; machines where even that does not open skip these tests.
class MixerAudioBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    backend = MixerAudioBackend::Open(error);
    if (!backend) GTEST_SKIP() << "no audio device: " << error;
  }

  // Real time passes; the voice ends on the audio thread.
  bool WaitUntilEnded(VoiceId voice, Uint32 timeoutMs = 5000) {
    for (Uint32 waited = 0; waited < timeoutMs; waited += 10) {
      if (!backend->IsAlive(voice)) return true;
      SDL_Delay(10);
    }
    return false;
  }

  static VoiceRequest Request(std::shared_ptr<AudioClip> clip, bool loop = false) {
    VoiceRequest request;
    request.clip = std::move(clip);
    request.loop = loop;
    return request;
  }

  std::unique_ptr<MixerAudioBackend> backend;
};

TEST_F(MixerAudioBackendTest, DecodedLengthsMatchTheProbedOnes) {
  int frequency = 0;
  Mix_QuerySpec(&frequency, nullptr, nullptr);
  ASSERT_GT(frequency, 0);
  const double frame = 1.0 / frequency;
  struct Case {
    std::shared_ptr<AudioClip> clip;
    double tolerance;
  };
  // Opus is decoded here to the sample; SDL_mixer's own decoders are near enough for one-shots.
  const Case cases[] = {
      {AudioClip::FromBytes("wav", Testing::ToneWav(1.5, 44100, 1)), 1e-3},
      {AudioClip::FromBytes("wav-resampled", Testing::ToneWav(0.3, 11025, 2)), 1e-3},
      {AudioClip::FromFile(Testing::AudioFixture("noise-1.5s-44100-mono.ogg")), 1e-3},
      {AudioClip::FromFile(Testing::AudioFixture("tone-0.75s-22050-stereo.ogg")), 1e-3},
      {AudioClip::FromFile(Testing::AudioFixture("tone-0.6s-22050-stereo.opus")), frame / 2},
      {AudioClip::FromFile(Testing::AudioFixture("tone-0.987s-48000-mono-pages.opus")), frame / 2},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.clip);
    EXPECT_NEAR(backend->DecodedLength(c.clip), c.clip->Length(), c.tolerance) << c.clip->Name();
  }
  EXPECT_GT(backend->DecodedBytes(), 0u);
}

// Clips that are checked right after starting last long enough that a busy machine pausing
// this thread cannot let them end first.
TEST_F(MixerAudioBackendTest, VoicesPlayAtOnceAndEndByThemselves) {
  auto word = AudioClip::FromBytes("word", Testing::ToneWav(0.4, 44100, 1));
  auto pop = AudioClip::FromBytes("pop", Testing::ToneWav(0.05, 44100, 1));
  VoiceId voice = backend->Start(Request(word));
  ASSERT_NE(voice, kNoVoice);
  EXPECT_TRUE(backend->IsAlive(voice));
  EXPECT_TRUE(WaitUntilEnded(voice));
  backend->Update();

  VoiceId looping = backend->Start(Request(pop, true));
  SDL_Delay(200);
  EXPECT_TRUE(backend->IsAlive(looping));
  backend->Stop(looping);
  EXPECT_FALSE(backend->IsAlive(looping));
  EXPECT_FALSE(backend->IsAlive(voice));  // ids are never reused
}

TEST_F(MixerAudioBackendTest, PausedVoicesHoldAndManyOverlap) {
  auto word = AudioClip::FromBytes("word", Testing::ToneWav(0.4, 44100, 1));
  auto pop = AudioClip::FromBytes("pop", Testing::ToneWav(0.05, 44100, 1));
  VoiceId held = backend->Start(Request(word));
  backend->SetPaused(held, true);
  backend->SetAppPaused(true);
  backend->SetAppPaused(false);  // the voice's own pause outlasts the app's
  SDL_Delay(600);
  EXPECT_TRUE(backend->IsAlive(held));
  backend->SetPaused(held, false);
  EXPECT_TRUE(WaitUntilEnded(held));

  // More voices than the first channel allocation: the backend grows it.
  std::vector<VoiceId> voices;
  for (int i = 0; i < MixerAudioBackend::kInitialMixerChannels * 2 + 3; ++i) {
    voices.push_back(backend->Start(Request(pop, true)));
  }
  for (VoiceId id : voices) EXPECT_TRUE(backend->IsAlive(id));
  backend->SetMasterVolume(0.5f);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
}

TEST_F(MixerAudioBackendTest, SourcesPlayThroughTheRealBackend) {
  Runtime runtime;
  AudioSystem audio(runtime, std::move(backend));
  auto* source = Node::Create("Effects")->AddComponent<AudioSource>();
  source->PlayOneShot(AudioClip::FromFile(Testing::AudioFixture("tone-0.75s-22050-stereo.ogg")));
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

AudioClip::Bytes Cut(const AudioClip::Bytes& bytes, std::size_t size) {
  return AudioClip::Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
}

TEST_F(MixerAudioBackendTest, UndecodableClipIsRefusedWithOneWarning) {
  // Clips whose probed header promises sound the decoder cannot find, or only part of it.
  const AudioClip::Bytes vorbis = Testing::ReadFixture("tone-0.75s-22050-stereo.ogg");
  const AudioClip::Bytes opus = Testing::ReadFixture("tone-0.987s-48000-mono-pages.opus");
  AudioClip::Bytes damagedOpus = opus;
  damagedOpus[opus.size() / 2] ^= 0x5a;
  struct Case {
    const char* label;
    const AudioClip::Bytes& whole;
    AudioClip::Bytes broken;
  };
  const Case cases[] = {
      {"vorbis headers only", vorbis, Cut(vorbis, 30)},
      {"opus cut short", opus, Cut(opus, opus.size() - 10)},
      {"opus damaged in the middle", opus, damagedOpus},
  };
  for (const Case& c : cases) {
    auto good = AudioClip::FromBytes("good", c.whole);
    ASSERT_TRUE(good) << c.label;
    AudioStreamInfo info{good->Encoding(), good->Frequency(), good->Channels(), good->Frames()};
    auto clip = std::make_shared<AudioClip>(c.label, c.broken, info);
    LogCapture log;
    EXPECT_EQ(backend->Start(Request(clip)), kNoVoice) << c.label;
    EXPECT_EQ(backend->Start(Request(clip)), kNoVoice) << c.label;
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u) << c.label;
    EXPECT_EQ(backend->DecodedLength(clip), 0.0) << c.label;
  }
}

// A long clip (a music loop) is decoded on a worker: its voice is alive at once and sounds, in
// the state the caller has left it in meanwhile, once the decode is done.
TEST_F(MixerAudioBackendTest, ALongClipDecodesOnAWorkerAndSoundsWhenDone) {
  const AudioClip::Bytes bytes = Testing::ReadFixture("tone-12.3s-48000-mono.opus");
  AudioClip::Bytes damaged = bytes;
  damaged[bytes.size() / 2] ^= 0x5a;
  struct Case {
    const char* label;
    bool damage;
    bool pause;
    bool stop;
    bool sounds;
    bool paused;
  };
  const Case cases[] = {
      {"left alone", false, false, false, true, false},
      {"paused meanwhile", false, true, false, true, true},
      {"stopped meanwhile", false, false, true, false, false},
      {"damaged", true, false, false, false, false},
  };
  std::vector<std::shared_ptr<AudioClip>> kept;  // so each decode adds to the decoded bytes
  for (const Case& c : cases) {
    auto good = AudioClip::FromBytes("long", bytes);
    ASSERT_TRUE(good);
    ASSERT_GT(good->Length(), MixerAudioBackend::kDecodeAwayFromSeconds);
    AudioStreamInfo info{good->Encoding(), good->Frequency(), good->Channels(), good->Frames()};
    auto clip = kept.emplace_back(std::make_shared<AudioClip>(c.label, c.damage ? damaged : bytes, info));
    const std::size_t before = backend->DecodedBytes();
    LogCapture log;
    VoiceId voice = backend->Start(Request(clip, true));
    ASSERT_NE(voice, kNoVoice) << c.label;
    EXPECT_EQ(backend->DecodedBytes(), before) << c.label << ": decoded by the caller";
    EXPECT_TRUE(backend->IsAlive(voice)) << c.label;
    if (c.pause) backend->SetPaused(voice, true);
    if (c.stop) backend->Stop(voice);
    // The worker is done once the chunk is kept, or once the voice gave up on a damaged clip.
    bool done = false;
    for (int waited = 0; waited < 10000 && !done; waited += 10) {
      SDL_Delay(10);
      backend->Update();
      done = c.damage ? !backend->IsAlive(voice) : backend->DecodedBytes() > before;
    }
    EXPECT_TRUE(done) << c.label;
    SDL_Delay(50);
    EXPECT_EQ(backend->IsAlive(voice), c.sounds) << c.label;
    EXPECT_EQ(Mix_Playing(-1), c.sounds ? 1 : 0) << c.label;
    EXPECT_EQ(Mix_Paused(-1), c.paused ? 1 : 0) << c.label;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.damage ? 1u : 0u) << c.label;
    backend->Stop(voice);
  }
  // A voice of a clip decoded before sounds at once.
  auto clip = AudioClip::FromBytes("long", bytes);
  EXPECT_NEAR(backend->DecodedLength(clip), clip->Length(), 1e-3);
  VoiceId voice = backend->Start(Request(clip));
  EXPECT_EQ(Mix_Playing(-1), 1);
  backend->Stop(voice);
}

}  // namespace
}  // namespace Engine
