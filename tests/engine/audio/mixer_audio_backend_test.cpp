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
  const std::shared_ptr<AudioClip> clips[] = {
      AudioClip::FromBytes("wav", Testing::ToneWav(1.5, 44100, 1)),
      AudioClip::FromBytes("wav-resampled", Testing::ToneWav(0.3, 11025, 2)),
      AudioClip::FromFile(Testing::AudioFixture("noise-1.5s-44100-mono.ogg")),
      AudioClip::FromFile(Testing::AudioFixture("tone-0.75s-22050-stereo.ogg")),
      AudioClip::FromFile(Testing::AudioFixture("tone-0.6s-22050-stereo.opus")),
  };
  for (const auto& clip : clips) {
    ASSERT_TRUE(clip);
    EXPECT_NEAR(backend->DecodedLength(clip), clip->Length(), 1e-3) << clip->Name();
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

TEST_F(MixerAudioBackendTest, UndecodableClipIsRefusedWithOneWarning) {
  // A clip whose probed header promises sound the decoder cannot find.
  AudioClip::Bytes bytes = Testing::ReadFixture("tone-0.75s-22050-stereo.ogg");
  auto good = AudioClip::FromBytes("good", bytes);
  ASSERT_TRUE(good);
  AudioStreamInfo info{AudioEncoding::OggVorbis, good->Frequency(), good->Channels(), good->Frames()};
  AudioClip::Bytes broken(bytes.begin(), bytes.begin() + 30);
  auto clip = std::make_shared<AudioClip>("broken", broken, info);
  LogCapture log;
  EXPECT_EQ(backend->Start(Request(clip)), kNoVoice);
  EXPECT_EQ(backend->Start(Request(clip)), kNoVoice);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
}  // namespace Engine
