/*
 * Covers the random choice of background music and how it is handed to the sound manager. Track
 * names for the menu and for the game come from separate sets and are turned into asset paths. The
 * playing tests compare the manager's music channel with the simulated backend's history, to tell
 * a fresh start from a track that was left running.
 */
#include "common/sound/background_music.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/common/sound/sound_fixture.h"

namespace Common::Sound::Testing {
namespace {

using Strings = std::vector<std::string>;

TEST(BackgroundMusicNames, EveryTrackOfTheKindAndNoOther) {
  struct Case {
    bool isMain;
    std::set<std::string> tracks;
  };
  const Case cases[] = {
      {true, {"main-1", "main-2", "main-3", "main-4"}},
      {false, {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.isMain);
    Engine::Random random(42);
    std::set<std::string> seen;
    // Up to nine names are possible, so 400 draws leave practically no chance of missing one, and
    // the fixed seed makes the result repeatable. Comparing whole sets also catches a name from
    // the other kind.
    for (int i = 0; i < 400; ++i) seen.insert(BackgroundMusicNamePart(c.isMain, random));
    EXPECT_EQ(seen, c.tracks);
  }
  EXPECT_EQ(BackgroundMusicPath("main-3"), "Sounds/background/sound-background-main-3");
  EXPECT_EQ(BackgroundMusicPath("7"), "Sounds/background/sound-background-7");
}

class BackgroundMusicTest : public SoundTest {};

// Every trip between the menu and a game picks a new random track, unless it has the name of the
// one playing: then that one goes on from where it is.
TEST_F(BackgroundMusicTest, EachTripPicksATrackAndASameNamedOneGoesOn) {
  SoundManager* manager = BuildManager();
  constexpr std::uint64_t kSeed = 9;
  Engine::Random random(kSeed);
  // A second generator with the same seed foretells each pick. This works as long as
  // PlayBackgroundMusic draws from its generator exactly as one call of BackgroundMusicNamePart
  // does, even when the track stays the same.
  Engine::Random predictor(kSeed);
  const bool trips[] = {true, false, true, true, true, true, true, true, false, false, false, true};
  std::string playing;
  Strings expectedStarts;
  int kept = 0;
  for (bool toMenu : trips) {
    std::string name = "sound-background-" + BackgroundMusicNamePart(toMenu, predictor);
    const Engine::SimulatedAudioBackend::PlayRecord* before =
        backend->History().empty() ? nullptr : &backend->History().back();
    // Taken before the call, since afterwards the old position could no longer be told from a
    // restarted one.
    double positionBefore = before ? backend->Position(before->voice) : -1;
    PlayBackgroundMusic(toMenu, random);
    // A name can repeat only between neighbouring trips of the same kind; this list has five such
    // pairs for the menu and two for the game.
    if (name == playing) {
      ++kept;
      EXPECT_NEAR(backend->Position(backend->History().back().voice), positionBefore, 1e-6);
    } else {
      expectedStarts.push_back(name);
      playing = name;
    }
    EXPECT_EQ(manager->MusicSource()->Clip()->Name(), playing);
    EXPECT_TRUE(manager->MusicSource()->IsPlaying());
    // Moves playback away from 0, so that a track wrongly restarted would show a different
    // position on the next trip.
    app->RunSeconds(1.5f);
  }
  EXPECT_EQ(StartedOn(kMusicGroup), expectedStarts);
  EXPECT_GT(kept, 0) << "the seed should give at least one repeat of the same menu track";
  EXPECT_TRUE(backend->History().back().loop);
}

TEST_F(BackgroundMusicTest, AMissingTrackLeavesTheMusicPlaying) {
  SoundManager* manager = BuildManager();
  Engine::Random random(3);
  PlayBackgroundMusic(true, random);
  ASSERT_TRUE(manager->MusicSource()->IsPlaying());
  std::string playing = manager->MusicSource()->Clip()->Name();
  // All nine game tracks are removed, so whichever one is picked is missing.
  for (int i = 1; i <= 9; ++i)
    std::filesystem::remove(folder / "assets" / ("Sounds/background/sound-background-" + std::to_string(i) + ".wav"));
  // Without this a track loaded earlier could still be served from memory although its file is
  // gone.
  Engine::AssetCatalog::Instance().ClearCache();
  Engine::LogCapture log;
  PlayBackgroundMusic(false, random);
  EXPECT_EQ(manager->MusicSource()->Clip()->Name(), playing);
  EXPECT_TRUE(manager->MusicSource()->IsPlaying());
  EXPECT_EQ(StartedOn(kMusicGroup).size(), 1u);
  EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1u);  // the catalog tells of the missing track
}

}  // namespace
}  // namespace Common::Sound::Testing
