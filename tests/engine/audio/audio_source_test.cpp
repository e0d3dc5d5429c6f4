/*
 * Follows the voices started by an audio source through time, without a sound device. A source
 * starts, pauses and stops its voices through the audio system, which hands them to a simulated
 * backend; that backend tells what still plays from a clock the test moves. The tests advance the
 * clock, run frames so that the system applies mixer and pause changes, then compare the source's
 * state with the backend's voices and history. The last two tests stand outside the fixture and
 * cover the app clock and the choice of backend.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/runtime.h"

namespace Engine {
namespace {

// A runtime whose audio clock the test sets exactly; frames run the system's end-of-frame step.
class AudioSourceTest : public ::testing::Test {
 protected:
  // The backend reads the time from the fixture's own field through the lambda. The system takes
  // ownership of the backend, so the raw pointer is taken before the move. The system also exists
  // before the source, which needs one to play.
  AudioSourceTest() {
    auto simulated = std::make_unique<SimulatedAudioBackend>([this] { return now; });
    backend = simulated.get();
    audio = std::make_unique<AudioSystem>(runtime, std::move(simulated));
    audio->Mixer()->AddGroup("Music");
    audio->Mixer()->AddGroup("SFX");
    audio->Mixer()->ExposeParameter("MusicVolume", "Music");
    audio->Mixer()->ExposeParameter("SoundFXVolume", "SFX");
    node = Node::Create("Channel");
    source = node->AddComponent<AudioSource>();
  }

  // Frames of 0.05 s up to `time`.
  void RunTo(double time) {
    // The margin keeps a rounding remainder from running one more tiny frame, and a time already
    // reached runs none. The clock moves before the frame, so the end-of-frame step sees the new
    // time.
    while (now < time - 1e-9) {
      double step = std::min(0.05, time - now);
      now += step;
      runtime.RunFrame(static_cast<float>(step));
    }
  }

  // Members are destroyed in reverse order, so the audio system goes before the runtime it was
  // built on and before the clock value its backend reads.
  Runtime runtime;
  double now = 0;
  // Points into the backend owned by the system, so it is valid only while the system lives.
  SimulatedAudioBackend* backend = nullptr;
  std::unique_ptr<AudioSystem> audio;
  Node* node = nullptr;
  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> oneSecond = AudioClip::Silent("word-one", 1.0);
  std::shared_ptr<AudioClip> halfSecond = AudioClip::Silent("pop", 0.5);
};

enum class Op { Play, OneShot, Stop, Pause, UnPause, Check };

// One action at a time in seconds counted from the start of its case, not from the start of the
// test.
struct Step {
  double at;
  Op op;
  bool playing;  // expected right after the step
};

TEST_F(AudioSourceTest, PlayingStateOverTime) {
  struct Case {
    const char* label;
    bool loop;
    std::vector<Step> steps;
  };
  // Ends are checked a millisecond either side: the clock is a sum of frame times.
  const Case cases[] = {
      {"play runs for the clip length",
       false,
       {{0, Op::Check, false}, {0.2, Op::Play, true}, {1.199, Op::Check, true}, {1.201, Op::Check, false},
        {3, Op::Check, false}}},
      {"a one-shot counts as playing",
       false,
       {{0, Op::OneShot, true}, {0.499, Op::Check, true}, {0.501, Op::Check, false}}},
      {"a loop plays until stopped",
       true,
       {{0, Op::Play, true}, {1.001, Op::Check, true}, {7.3, Op::Check, true}, {7.4, Op::Stop, false},
        {9, Op::Check, false}}},
      {"play again restarts the clip",
       false,
       {{0, Op::Play, true}, {0.8, Op::Play, true}, {1.799, Op::Check, true}, {1.801, Op::Check, false}}},
      {"stop ends one-shots too",
       false,
       {{0, Op::Play, true}, {0.1, Op::OneShot, true}, {0.2, Op::Stop, false}, {0.3, Op::Check, false}}},
      {"pause holds the place",
       false,
       {{0, Op::Play, true}, {0.4, Op::Pause, false}, {5, Op::Check, false}, {5, Op::UnPause, true},
        {5.599, Op::Check, true}, {5.601, Op::Check, false}}},
      {"a play call resumes a paused source",
       false,
       {{0, Op::Play, true}, {0.3, Op::Pause, false}, {0.5, Op::OneShot, true}, {1.001, Op::Check, true},
        {1.199, Op::Check, true}, {1.201, Op::Check, false}}},
  };
  // Pausing a one-second clip at 0.4 leaves 0.6 s, so resuming at 5 ends it at 5.6. In the last
  // case the clip has 0.7 s left when the one-shot resumes it at 0.5: the one-shot ends at 1.0 and
  // the clip at 1.2.
  for (const Case& c : cases) {
    // The cases share one source and a clock that runs on, so each begins by stopping what the one
    // before left and measures from its own start.
    source->Stop();
    source->SetClip(oneSecond);
    source->SetLoop(c.loop);
    double start = now;
    for (const Step& step : c.steps) {
      RunTo(start + step.at);
      switch (step.op) {
        case Op::Play: source->Play(); break;
        case Op::OneShot: source->PlayOneShot(halfSecond); break;
        case Op::Stop: source->Stop(); break;
        case Op::Pause: source->Pause(); break;
        case Op::UnPause: source->UnPause(); break;
        case Op::Check: break;
      }
      EXPECT_EQ(source->IsPlaying(), step.playing) << c.label << " at " << step.at;
    }
  }
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheClip) {
  source->SetClip(oneSecond);
  source->PlayOneShot(oneSecond);
  RunTo(0.5);
  // Started at 0.5 and lasting 0.5 s, it ends together with the first one-shot at 1.0.
  source->PlayOneShot(halfSecond);
  EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"word-one", "pop"}));
  RunTo(0.999);
  EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"word-one", "pop"}));
  RunTo(1.001);
  EXPECT_EQ(backend->PlayingClips(), std::vector<std::string>{});
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip(), oneSecond);

  // The history keeps voices that have ended, in the order they were started.
  ASSERT_EQ(backend->History().size(), 2u);
  EXPECT_EQ(backend->History()[1].clip, "pop");
  EXPECT_DOUBLE_EQ(backend->History()[1].startTime, 0.5);
  EXPECT_DOUBLE_EQ(backend->History()[1].length, 0.5);
}

TEST_F(AudioSourceTest, ANewClipReplacesWhatPlayStarted) {
  source->SetClip(oneSecond);
  source->Play();
  source->PlayOneShot(halfSecond);
  RunTo(0.2);
  auto other = AudioClip::Silent("word-two", 2.0);
  source->SetClip(other);
  // Setting another clip ends the voice that Play started but leaves the one-shot running.
  EXPECT_EQ(backend->PlayingClips(), std::vector<std::string>{"pop"});
  source->Play();
  EXPECT_EQ(backend->PlayingClips(), (std::vector<std::string>{"pop", "word-two"}));
  // The second clip started at 0.2 and lasts 2 s, so it ends at 2.2.
  RunTo(2.199);
  EXPECT_TRUE(source->IsPlaying());
  RunTo(2.201);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Clip()->Name(), "word-two");
}

TEST_F(AudioSourceTest, VolumesMuteAndMixerReachEveryVoice) {
  source->SetClip(oneSecond);
  source->SetLoop(true);
  source->SetOutputGroup("Music");
  source->SetVolume(0.5f);
  audio->Mixer()->SetFloat("MusicVolume", -6.0206f);
  source->Play();
  source->PlayOneShot(halfSecond, 0.5f);
  // History entries follow the order of the calls, so the looped clip is first and the one-shot
  // second.
  VoiceId main = backend->History()[0].voice;
  VoiceId shot = backend->History()[1].voice;
  // Source volume 0.5 times a group gain of 0.5 is 0.25; the one-shot's own scale of 0.5 halves
  // that to 0.125.
  EXPECT_NEAR(backend->Volume(main), 0.25f, 1e-4f);
  EXPECT_NEAR(backend->Volume(shot), 0.125f, 1e-4f);
  EXPECT_EQ(backend->History()[0].group, "Music");

  // Mixer changes apply by the end of the frame; source changes at once.
  audio->Mixer()->SetFloat("MusicVolume", 0);
  // A frame of zero length runs the end-of-frame step without moving the clock.
  runtime.RunFrame(0);
  EXPECT_NEAR(backend->Volume(main), 0.5f, 1e-4f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend->Volume(main), 0);
  EXPECT_FLOAT_EQ(backend->Volume(shot), 0);
  EXPECT_TRUE(source->IsPlaying());  // muted sound still plays on
  source->SetMute(false);
  source->SetVolume(7);
  EXPECT_FLOAT_EQ(backend->Volume(main), 1);
  source->SetVolume(NAN);
  EXPECT_FLOAT_EQ(source->Volume(), 1);
  source->SetOutputGroup("SFX");
  audio->Mixer()->SetFloat("SoundFXVolume", -80);
  runtime.RunFrame(0);
  EXPECT_FLOAT_EQ(backend->Volume(main), 0);
}

TEST_F(AudioSourceTest, MasterVolumeIsTheListenerVolume) {
  struct Case {
    float set;
    float read;
  };
  // Values are held to 0..1 and NaN reads as silence. The backend must receive the corrected
  // value, not the raw one.
  const Case cases[] = {{0, 0}, {1, 1}, {0.25f, 0.25f}, {3, 1}, {-2, 0}, {NAN, 0}};
  for (const Case& c : cases) {
    AudioListener::SetVolume(c.set);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), c.read) << c.set;
    EXPECT_FLOAT_EQ(backend->MasterVolume(), c.read) << c.set;
  }
}

TEST_F(AudioSourceTest, AppPauseHoldsEveryVoice) {
  source->SetClip(oneSecond);
  source->Play();
  RunTo(0.4);
  audio->SetPaused(true);
  RunTo(10);
  // A voice held by the app's pause still counts as playing, unlike one paused through its source.
  EXPECT_TRUE(source->IsPlaying());
  audio->SetPaused(false);
  // The clip had played 0.4 s when the pause began at 0.4, so the remaining 0.6 s run from 10 to
  // 10.6.
  RunTo(10.599);
  EXPECT_TRUE(source->IsPlaying());
  RunTo(10.601);
  EXPECT_FALSE(source->IsPlaying());

  // The runtime's pause reaches the sound by the end of the frame it happens in.
  source->Play();
  RunTo(10.8);
  runtime.SetPaused(true);
  RunTo(20);
  EXPECT_TRUE(audio->Paused());
  EXPECT_TRUE(source->IsPlaying());
  runtime.SetPaused(false);
  // About 0.2 s had played before the pause, which puts the end near 20.8. The pause and its
  // lifting may each reach the sound a frame late, so the checks stand 0.1 s either side and not a
  // millisecond.
  RunTo(20.7);
  EXPECT_TRUE(source->IsPlaying());
  RunTo(20.9);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, DisablingDestroyingAndCopying) {
  source->SetClip(oneSecond);
  source->SetLoop(true);
  source->Play();
  // The clip loops, so only the deactivation can have ended it.
  node->SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(backend->PlayingClips().empty());
  {
    LogCapture log;
    // The request is dropped, not kept for later, and the warning names the node.
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disabled audio source (Channel)"));
  }

  // Play on awake plays whenever the source becomes enabled.
  source->SetPlayOnAwake(true);
  node->SetActive(true);
  EXPECT_TRUE(source->IsPlaying());

  // A copy has the settings and its own voices only (it plays here because of play on awake).
  Node* copy = Instantiate(node, nullptr, true);
  auto* copied = copy->GetComponent<AudioSource>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->Clip(), oneSecond);
  EXPECT_TRUE(copied->Loop());
  EXPECT_EQ(backend->PlayingClips().size(), 2u);
  // Stopping the copy must leave the original's voice alone.
  copied->Stop();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(backend->PlayingClips().size(), 1u);

  Destroy(node);
  runtime.RunFrame(0);
  EXPECT_TRUE(backend->PlayingClips().empty());
}

TEST_F(AudioSourceTest, MissingClipsAndNoSystemAreSilent) {
  LogCapture log;
  // Play without a clip does nothing and logs nothing, while a null one-shot is reported.
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

  source->SetClip(oneSecond);
  source->Play();
  // The source outlives the system here. From this point the backend pointer dangles and must not
  // be used.
  audio.reset();
  EXPECT_FALSE(source->IsPlaying());
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio system"));
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
}

TEST(AudioSystemTest, FollowsTheAppClockByDefault) {
  // Declared before the runtime, which holds a pointer to it through the options, so that it is
  // destroyed after it.
  ManualClock clock;
  Runtime::Options options;
  options.clock = &clock;
  Runtime runtime(options);
  AudioSystem audio(runtime, CreateAudioBackend(true));
  ASSERT_NE(audio.BackendAs<SimulatedAudioBackend>(), nullptr);
  auto* source = Node::Create("Speech")->AddComponent<AudioSource>();
  source->SetClip(AudioClip::Silent("hello", 0.5));
  source->Play();
  auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      clock.Advance(1.0 / 60);
      runtime.RunFrame(1.0f / 60);
    }
  };
  // After 29 frames 0.483 s have passed, and after two more 0.517 s. Stepping over frame 30 avoids
  // a check at exactly 0.5 s, where rounding would decide the result.
  frames(29);
  EXPECT_TRUE(source->IsPlaying());
  frames(2);
  EXPECT_FALSE(source->IsPlaying());
}

TEST(AudioSystemTest, WindowAppFallsBackToSimulatedSoundWithAWarning) {
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied at once, because setenv may invalidate the pointer that getenv returned.
  std::string previous = saved ? saved : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  auto backend = CreateAudioBackend(false);
  // The variable is restored before the assertions, since a failed ASSERT leaves the test and
  // later tests would inherit the bad driver. A variable that was unset is removed again, not set
  // to an empty text.
  if (saved) {
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  } else {
    unsetenv("SDL_AUDIODRIVER");
  }
  ASSERT_TRUE(backend);
  EXPECT_EQ(backend->Name(), "simulated");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "No audio device"));
}

}  // namespace
}  // namespace Engine
