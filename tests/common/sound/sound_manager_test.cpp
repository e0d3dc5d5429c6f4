/*
 * Tests the sound manager that owns the channels for music, clicks, effects and speech. Sounds are
 * judged by the simulated backend: its history shows what was started, and voice positions show
 * whether a clip went on or began again. Volume tests put values into Preferences before the
 * manager's first frame, since that is when they are restored and reach the listener and the
 * mixer. The remaining tests cover the manager's life across scenes, its absence, missing clips or
 * channels, and the content it is built from.
 */
#include "common/sound/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "common/sound/sound_manager_content.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "tests/common/sound/sound_fixture.h"

namespace Common::Sound::Testing {
namespace {

using Strings = std::vector<std::string>;

// Counts log lines of any level that contain the fragment, for checks that a warning was given an
// exact number of times.
std::size_t CountLines(const Engine::LogCapture& log, const std::string& fragment) {
  auto lines = log.Lines();
  return static_cast<std::size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const auto& line) { return line.text.find(fragment) != std::string::npos; }));
}

class SoundManagerTest : public SoundTest {
 protected:
  double PositionOfLast(const std::string& group) const {
    // Searches from the newest record back, so the first match is the latest start on the group. A
    // result of -1 means that nothing was started there, which no real position can equal.
    for (auto it = backend->History().rbegin(); it != backend->History().rend(); ++it) {
      if (it->group == group) return backend->Position(it->voice);
    }
    return -1;
  }
};

TEST_F(SoundManagerTest, EffectsOverlapAsOneShotsAndReplaceOtherwise) {
  struct Case {
    const char* name;
    bool playOneShot;
    Strings playingAfterSecond;
  };
  const Case cases[] = {
      {"one-shots overlap", true, {"pop", "ding"}},
      {"a played clip replaces the first", false, {"ding"}},
  };
  SoundManager* manager = BuildManager();
  ASSERT_NE(manager, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    manager->PlaySoundFX(Clip("pop", 1), c.playOneShot);
    // The first clip lasts 1 s, so at 0.2 s it is still sounding when the second starts.
    app->RunSeconds(0.2f);
    manager->PlaySoundFX(Clip("ding", 1), c.playOneShot);
    EXPECT_EQ(backend->PlayingClips(), c.playingAfterSecond);
    EXPECT_TRUE(manager->IsPlayingSoundFX());
    // Also empties the channel for the next case, as both cases share one manager.
    manager->StopSoundFX();
    EXPECT_FALSE(manager->IsPlayingSoundFX());
    EXPECT_TRUE(backend->PlayingClips().empty());
  }
  // Both cases start the same two clips; they differ in what is left playing, not in what is
  // started.
  EXPECT_EQ(StartedOn(kSoundFXGroup), (Strings{"pop", "ding", "pop", "ding"}));
}

TEST_F(SoundManagerTest, SpeechRestartsUnlessTheSameWordIsStillBeingSpoken) {
  struct Case {
    const char* name;
    // With a first word of 2 s, a wait of 0.5 s falls within it and 2.5 s after its end.
    float wait;  // after the first word, which lasts 2 s
    const char* second;
    bool checkPlaying;
    Strings started;
    // Tells going on from starting again: a word left alone after 0.5 s stands at 0.5, a restarted
    // one at 0.
    double position;  // of the voice speaking afterwards
  };
  const Case cases[] = {
      {"same word while spoken, checked: goes on", 0.5f, "word-cat", true, {"word-cat"}, 0.5},
      {"same word while spoken, unchecked: restarts", 0.5f, "word-cat", false, {"word-cat", "word-cat"}, 0},
      {"another word, checked: replaces", 0.5f, "word-dog", true, {"word-cat", "word-dog"}, 0},
      {"same word after it ended, checked: speaks again", 2.5f, "word-cat", true, {"word-cat", "word-cat"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SoundManager* manager = BuildManager();
    manager->PlaySpeech(Clip("word-cat", 2));
    app->RunSeconds(c.wait);
    // A fresh clip object: words are matched by name, as when loaded again from the catalog.
    manager->PlaySpeech(Clip(c.second, 2), c.checkPlaying);
    EXPECT_EQ(StartedOn(kSpeechGroup), c.started);
    EXPECT_NEAR(PositionOfLast(kSpeechGroup), c.position, 1e-3);
    EXPECT_TRUE(manager->IsPlayingSpeech());
    // Holds in the first case too, where the earlier clip object stays on the channel, because the
    // names are equal.
    EXPECT_EQ(manager->SpeechSource()->Clip()->Name(), c.second);
  }
}

TEST_F(SoundManagerTest, MusicOfTheSameNameGoesOnWhereItIs) {
  struct Case {
    const char* name;
    // Stops the channel directly on its source before the next request, so the name still matches
    // but nothing is playing.
    bool stopFirst;
    const char* next;  // nullptr: a missing clip
    Strings started;
    double position;
    const char* current;
  };
  const Case cases[] = {
      {"same name goes on", false, "song-a", {"song-a"}, 1.0, "song-a"},
      {"another name replaces", false, "song-b", {"song-a", "song-b"}, 0, "song-b"},
      {"a missing clip leaves the music playing", false, nullptr, {"song-a"}, 1.0, "song-a"},
      {"same name after a stop starts again", true, "song-a", {"song-a", "song-a"}, 0, "song-a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SoundManager* manager = BuildManager();
    manager->PlayMusic(Clip("song-a", 5));
    // One second into a 5 s song, so music that was left running stands at 1.0 and newly started
    // music at 0.
    app->RunSeconds(1);
    if (c.stopFirst) manager->MusicSource()->Stop();
    manager->PlayMusic(c.next ? Clip(c.next, 5) : nullptr);
    EXPECT_EQ(StartedOn(kMusicGroup), c.started);
    EXPECT_NEAR(PositionOfLast(kMusicGroup), c.position, 1e-3);
    EXPECT_EQ(manager->MusicSource()->Clip()->Name(), c.current);
  }
}

TEST_F(SoundManagerTest, MusicChannelPlayingWithoutAClipIsLeftAlone) {
  SoundManager* manager = BuildManager();
  // A one-shot makes the channel busy without giving it a clip, so there is no name to compare
  // with the requested song. The song is then not started at all.
  manager->MusicSource()->PlayOneShot(Clip("jingle", 2));
  manager->PlayMusic(Clip("song-a", 5));
  EXPECT_EQ(StartedOn(kMusicGroup), (Strings{"jingle"}));
}

TEST_F(SoundManagerTest, ClicksAreOneShotsChosenAmongAllClips) {
  SoundManager* manager = BuildManager();
  ASSERT_EQ(manager->Clicks().size(), 4u);
  constexpr int kClicks = 200;
  for (int i = 0; i < kClicks; ++i) manager->PlayClick();
  std::map<std::string, int> counts;
  for (const std::string& clip : StartedOn(kSoundFXGroup)) ++counts[clip];
  // Exactly four names, so nothing but the click clips was started on the group. Clicks share this
  // group with the other effects.
  ASSERT_EQ(counts.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    // Uniform: about 50 each; far from it means a biased or fixed pick.
    EXPECT_GT(counts["click-" + std::to_string(i)], kClicks / 8) << i;
  }
  EXPECT_EQ(manager->ClickSource()->Clip(), nullptr);  // one-shots leave the channel's clip alone

  // An empty list must make a click do nothing rather than pick from no clips.
  manager->SetClicks({});
  backend->ClearHistory();
  manager->PlayClick();
  EXPECT_TRUE(backend->History().empty());
}

TEST_F(SoundManagerTest, MuteSetsTheListenerVolume) {
  struct Case {
    bool mute;
    float volume;
  };
  // Muting comes first and last, so both directions of the switch are exercised, ending on a
  // change back to muted.
  const Case cases[] = {{true, 0}, {false, 1}, {true, 0}};
  SoundManager* manager = BuildManager();
  for (const Case& c : cases) {
    manager->SetMute(c.mute);
    // The backend's volume is read after a frame has run with the new setting.
    app->RunFrame();
    EXPECT_EQ(manager->Mute(), c.mute);
    EXPECT_EQ(Engine::AudioListener::Volume(), c.volume);
    EXPECT_EQ(backend->MasterVolume(), c.volume);
  }
}

// Each case stores raw values, builds a manager and compares the levels it applied. A stored
// volume v from 0 to 1 becomes 80 * v - 80 dB, so 0.25 gives -60 and 0.5 gives -40.
TEST_F(SoundManagerTest, StoredValuesReachListenerAndMixerRepairedWhenDamaged) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    // An empty optional leaves the key out of Preferences, which is different from storing 0.
    std::optional<int> listener;
    std::optional<float> soundFX;
    std::optional<float> music;
    bool muted;
    float soundFXDecibels;
    float musicDecibels;
    // Expected to be true only when a stored value was out of range or not a number; missing keys
    // are not damage.
    bool repaired;
  };
  const Case cases[] = {
      {"nothing stored: defaults", {}, {}, {}, false, 0, -8, false},
      {"volume 0 is -80 dB", 1, 0.0f, 0.0f, false, -80, -80, false},
      {"volume 1 is 0 dB", 1, 1.0f, 1.0f, false, 0, 0, false},
      {"linear in between", 0, 0.5f, 0.25f, true, -40, -60, false},
      {"above and below the range are clamped", 5, 2.0f, -1.0f, false, 0, -80, true},
      {"a negative switch mutes", -3, {}, {}, true, 0, -8, true},
      {"NaN keeps the default, infinity is clamped", {}, kNaN, kInfinity, false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // Restart keeps the files, so values stored by the case before would otherwise count here as
    // well.
    Engine::Preferences::DeleteAll();
    if (c.listener) Engine::Preferences::SetInt(SoundManager::kListenerVolumeKey, *c.listener);
    if (c.soundFX) Engine::Preferences::SetFloat(SoundManager::kSoundFXVolumeKey, *c.soundFX);
    if (c.music) Engine::Preferences::SetFloat(SoundManager::kMusicVolumeKey, *c.music);
    // Capturing starts before the manager is built, because the repair warning comes while the
    // stored values are restored.
    Engine::LogCapture log;
    SoundManager* manager = BuildManager();
    EXPECT_EQ(manager->Mute(), c.muted);
    EXPECT_EQ(backend->MasterVolume(), c.muted ? 0 : 1);
    EXPECT_NEAR(MixerDecibels(SoundManager::kSoundFXVolumeParameter), c.soundFXDecibels, 1e-4);
    EXPECT_NEAR(MixerDecibels(SoundManager::kMusicVolumeParameter), c.musicDecibels, 1e-4);
    // The manager's own fields must be in range as well, not just the levels sent to the mixer,
    // since a later Commit could store them. For NaN these comparisons are false, so it would fail
    // here too.
    EXPECT_GE(manager->SoundFXVolume, 0);
    EXPECT_LE(manager->SoundFXVolume, 1);
    EXPECT_GE(manager->MusicVolume, 0);
    EXPECT_LE(manager->MusicVolume, 1);
    EXPECT_EQ(log.Contains(Engine::LogLevel::Warning, "repaired a stored volume"), c.repaired);
  }
}

TEST_F(SoundManagerTest, DamagedPreferencesFileIsRepaired) {
  // The app is stopped before the file is written and started after Preferences have read it
  // again, so the new manager sees exactly this text.
  StopApp();
  // The temporary stream closes at the end of this statement, so the whole text is on disk before
  // Reload. The switch value 7 counts as on, -5 is clamped to volume 0, which is -80 dB, and 1e30
  // to volume 1, which is 0 dB.
  std::ofstream(folder / "data" / Engine::Preferences::kFileName)
      << R"({"ints": {"AudioListenerVolume": 7}, "floats": {"MusicVolume": -5, "SoundFXVolume": 1e30}})";
  Engine::Preferences::Reload();
  StartApp();
  SoundManager* manager = BuildManager();
  EXPECT_FALSE(manager->Mute());
  EXPECT_NEAR(MixerDecibels(SoundManager::kMusicVolumeParameter), -80, 1e-4);
  EXPECT_NEAR(MixerDecibels(SoundManager::kSoundFXVolumeParameter), 0, 1e-4);
}

TEST_F(SoundManagerTest, MuteAndVolumesSurviveARestart) {
  SoundManager* manager = BuildManager();
  manager->SetMute(true);
  manager->MusicVolume = 0.5f;
  // Restart carries over nothing but files, so the changed switch and volume are committed first.
  manager->Commit();
  // The volume applies from the next start only.
  EXPECT_NEAR(MixerDecibels(SoundManager::kMusicVolumeParameter), -8, 1e-4);

  Restart();
  manager = BuildManager();
  EXPECT_TRUE(manager->Mute());
  EXPECT_EQ(backend->MasterVolume(), 0);
  // The stored 0.5 gives 80 * 0.5 - 80 = -40 dB, now that a new manager has restored it.
  EXPECT_NEAR(MixerDecibels(SoundManager::kMusicVolumeParameter), -40, 1e-4);
  manager->PlayMusic(Clip("song-a", 5));
  app->RunFrame();
  EXPECT_EQ(backend->MasterVolume(), 0);  // silent although music runs

  // The way back is tested as well, so that a stored mute does not stick once it has been lifted
  // and committed.
  manager->SetMute(false);
  manager->Commit();
  Restart();
  manager = BuildManager();
  EXPECT_FALSE(manager->Mute());
  EXPECT_EQ(backend->MasterVolume(), 1);
}

TEST_F(SoundManagerTest, TheLaunchSceneManagerLivesForTheRunAndLaterCopiesRemoveThemselves) {
  // Placed below another node in the launch scene, it still has to outlive that scene.
  Engine::SceneRegistry::Register(
      {"SoundLaunchScene", [](Engine::Scene&) { MakeSoundManager(Engine::Node::Create("Services")); }, nullptr});
  Engine::SceneRegistry::Register({"SoundOtherScene",
                                   [](Engine::Scene&) {
                                     Engine::Node* holder = Engine::Node::Create("Holder");
                                     // Each load of this scene builds another manager, the copy
                                     // that has to give way to the first.
                                     MakeSoundManager(holder);
                                   },
                                   nullptr});
  app->LoadScene("SoundLaunchScene");
  app->RunFrame();
  // A Ref would read as null if the first manager were destroyed by a later load, where a plain
  // pointer would dangle.
  Engine::Ref<SoundManager> first = SoundManager::Instance();
  ASSERT_NE(first.Get(), nullptr);
  // At 30 s the song is far longer than the few frames run below, so it cannot end by itself.
  first->PlayMusic(Clip("song-a", 30));
  first->SetMute(true);

  // The second visit loads the same scene again, which shows that removing one copy does not
  // weaken the first manager's place.
  for (int visit = 0; visit < 2; ++visit) {
    app->LoadScene("SoundOtherScene");
    // Gives the copy time to remove itself before managers are counted.
    app->RunFrames(2);
    EXPECT_EQ(app->ActiveSceneName(), "SoundOtherScene");
    EXPECT_EQ(app->GetRuntime().FindComponents<SoundManager>(true).size(), 1u);
    EXPECT_EQ(SoundManager::Instance(), first.Get());
  }
  // It was built below the Services node but ends up without a parent, which frees it from the
  // launch scene's nodes.
  EXPECT_EQ(first->GetNode()->Parent(), nullptr);
  // The copy's first frame restored nothing: the run's switch stays as set.
  EXPECT_TRUE(first->Mute());
  EXPECT_EQ(backend->MasterVolume(), 0);
  // A single start in the whole history: neither the scene loads nor the copies began the music
  // anew.
  EXPECT_EQ(StartedOn(kMusicGroup), (Strings{"song-a"}));
  EXPECT_TRUE(first->MusicSource()->IsPlaying());
}

TEST_F(SoundManagerTest, NoManagerWarnsOnceAndIsAliveStaysQuiet) {
  Engine::LogCapture log;
  // Asking whether a manager is alive must not log, so the single warning counted below comes from
  // the two Instance() calls.
  EXPECT_FALSE(SoundManager::IsAlive());
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  EXPECT_EQ(CountLines(log, "Cannot find SoundManager"), 1u);

  // One placed later is found, and its absence would be told again.
  SoundManager* manager = BuildManager();
  EXPECT_NE(manager, nullptr);
  EXPECT_TRUE(SoundManager::IsAlive());
}

TEST_F(SoundManagerTest, MissingClipsAndChannelsAreIgnored) {
  SoundManager* manager = BuildManager();
  Engine::LogCapture log;
  manager->PlaySoundFX(nullptr);
  manager->PlaySoundFX(nullptr, false);
  manager->PlaySpeech(nullptr, true);
  manager->PlayMusic(nullptr);
  EXPECT_TRUE(backend->History().empty());
  // A missing clip is ignored without a warning from the manager, whichever channel it was meant
  // for.
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);

  // A manager without its scene content: silent, one warning, no crash.
  Restart();
  Engine::Node* bare = Engine::Node::Create("Bare");
  // Added directly instead of through MakeSoundManager, so it has no channels, clicks or mixer.
  auto* empty = bare->AddComponent<SoundManager>();
  empty->PlayClick();
  // With a click to choose, the next PlayClick gets past the empty list and meets the missing
  // channel.
  empty->SetClicks({Clip("click-x", 0.1)});
  empty->PlayClick();
  empty->PlaySoundFX(Clip("pop"));
  empty->PlaySpeech(Clip("word"));
  empty->PlayMusic(Clip("song"));
  empty->StopSoundFX();
  empty->StopSpeech();
  EXPECT_FALSE(empty->IsPlayingSoundFX());
  EXPECT_FALSE(empty->IsPlayingSpeech());
  // Restoring needs the mixer, so this call brings the second of the two warnings counted below.
  empty->Restore();
  EXPECT_TRUE(backend->History().empty());
  EXPECT_EQ(CountLines(log, "SoundManager has no"), 2u);  // the channels once, the mixer once
}

TEST_F(SoundManagerTest, ContentWiresChannelsGroupsAndExistingClicks) {
  // Removed before the manager is built, since its clicks are loaded then. The fixture has already
  // written the file.
  std::filesystem::remove(folder / "assets" / "Sounds/ui/click-3.wav");
  Engine::LogCapture log;
  SoundManager* manager = BuildManager();
  struct Case {
    Engine::AudioSource* source;
    const char* node;
    const char* group;
    bool loop;
  };
  const Case cases[] = {
      {manager->MusicSource(), "Music", kMusicGroup, true},
      {manager->ClickSource(), "Click", kSoundFXGroup, false},
      {manager->FXSource(), "FX", kSoundFXGroup, false},
      {manager->SpeechSource(), "Speech", kSpeechGroup, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    ASSERT_NE(c.source, nullptr);
    EXPECT_EQ(c.source->GetNode()->Name(), c.node);
    EXPECT_EQ(c.source->GetNode()->Parent(), manager->GetNode());
    EXPECT_EQ(c.source->OutputGroup(), c.group);
    EXPECT_EQ(c.source->Loop(), c.loop);
  }
  EXPECT_EQ(manager->GetNode()->Name(), "SoundManager");
  EXPECT_EQ(manager->MasterMixer(), audio->Mixer());
  Strings clicks;
  for (const auto& clip : manager->Clicks()) clicks.push_back(clip->Name());
  // The missing click is left out without a gap and the others keep their order, so the list holds
  // three clips and no null entry.
  EXPECT_EQ(clicks, (Strings{"click-1", "click-2", "click-4"}));
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);  // the missing click, told by the catalog

  // A changed effects volume turns the effects group down and leaves the others alone.
  audio->Mixer()->SetFloat(SoundManager::kSoundFXVolumeParameter, -80);
  // As an amplitude, -80 dB is 10^(-80/20) = 0.0001, which is as good as silent.
  EXPECT_NEAR(audio->Mixer()->GroupGain(kSoundFXGroup), 0, 1e-4);
  // Speech has a group of its own, so its gain stays at 1 when the effects are turned down.
  EXPECT_NEAR(audio->Mixer()->GroupGain(kSpeechGroup), 1, 1e-4);
}

}  // namespace
}  // namespace Common::Sound::Testing
