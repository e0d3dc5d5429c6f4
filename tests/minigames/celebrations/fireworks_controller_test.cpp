/*
 * Plays fireworks bursts on simulated frames and checks what they leave behind in the scene, the
 * audio history and the log. MakeController builds a controller under the canvas with a chosen
 * number of effects and positions, and RunBurst plays one burst to its end while turning newly
 * seen child nodes into spawn records. The tests compare those records with one another, with the
 * controller's timing constants and with the sounds played. Templates, positions and clip have to
 * be in place before the routine starts.
 */
#include "minigames/celebrations/fireworks_controller.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/pool/node_template.h"
#include "minigames/celebrations/celebration_content.h"
#include "tests/minigames/celebrations/celebrations_fixture.h"

namespace Pebblix::Minigames::Testing {
namespace {

class FireworksTest : public CelebrationsTest {
 protected:
  // One firework as first noticed: its node name tells the effect, the position is local to the
  // controller's node, and the time is that of the frame it was seen in.
  struct Spawn {
    std::string effect;
    Engine::Vec2 position;
    float at = 0;
  };

  // A count of 0 leaves that list empty, which the warning test uses. Effects are named Effect1,
  // Effect2 and so on, so a spawned node can be traced back to its template.
  FireworksController* MakeController(int effects, int positions) {
    auto* fireworks = Scene::Content::MakeNode(canvas, "Fireworks", {0, 0}, {10, 10})->AddComponent<FireworksController>();
    for (int i = 0; i < effects; ++i) {
      fireworks->fireworkTemplates.push_back(
          Engine::NodeTemplate::FromNode(MakeEffectSource("Effect" + std::to_string(i + 1), 0.3f)));
    }
    // Three positions become x 100, 200 and 300 with y 0, -50 and -100. No two share an x, so x
    // alone identifies a place.
    for (int i = 0; i < positions; ++i) fireworks->positions.push_back({100.0f * (i + 1), -50.0f * i, 7});
    fireworks->clip = Engine::AudioClip::Silent("firework", 1);
    return fireworks;
  }

  // Runs the burst to its end, noting each new child of the controller's node when it appears.
  std::vector<Spawn> RunBurst(FireworksController* fireworks, float* endedAt = nullptr) {
    std::vector<Spawn> spawns;
    // Nodes are told apart by address, because seven fireworks made from two effects repeat their
    // names.
    std::set<const Engine::Node*> seen;
    auto note = [&] {
      Engine::Node* node = fireworks->GetNode();
      for (int i = 0; i < node->ChildCount(); ++i) {
        Engine::Node* child = node->Child(i);
        if (seen.insert(child).second) spawns.push_back({child->Name(), child->Transform().LocalPosition(), Now()});
      }
    };
    Engine::RoutineHandle burst = fireworks->StartRoutine(fireworks->StartFireworksC());
    note();
    EXPECT_TRUE(app->RunUntil(
        [&] {
          // Noting before the check keeps a firework that appears in the same frame in which the
          // routine ends.
          note();
          return !burst.IsRunning();
        },
        10));
    if (endedAt) *endedAt = Now();
    return spawns;
  }
};

TEST_F(FireworksTest, SevenFireworksCycleThroughTheShuffledEffectsAndPositions) {
  FireworksController* fireworks = MakeController(2, 3);
  std::vector<Spawn> spawns = RunBurst(fireworks);
  ASSERT_EQ(spawns.size(), 7u);
  // If both effects had the same name, the cycle check below would pass without proving anything.
  EXPECT_NE(spawns[0].effect, spawns[1].effect);
  std::set<std::pair<float, float>> places;
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    SCOPED_TRACE(i);
    // The two lists wrap independently: with 2 effects and 3 positions, firework 4 repeats the
    // effect of firework 0 and the position of firework 1.
    EXPECT_EQ(spawns[i].effect, spawns[i % 2].effect);
    EXPECT_EQ(spawns[i].position, spawns[i % 3].position);
    places.insert({spawns[i].position.x, spawns[i].position.y});
  }
  EXPECT_EQ(places.size(), 3u);
  EXPECT_EQ(Heard(Common::Sound::kSoundFXGroup), std::vector<std::string>(7, "firework"));
}

TEST_F(FireworksTest, BothListsAreShuffledForEachBurst) {
  std::set<std::string> firstEffects;
  std::set<float> firstPlaces;
  for (std::uint32_t seed = 1; seed <= 12; ++seed) {
    // Seeding before a newly built controller makes the run repeatable, and the lists start in the
    // same order for every seed, so a different first firework comes from the shuffle.
    Common::Utils::ThreadSafeRandom::Seed(seed);
    FireworksController* fireworks = MakeController(2, 3);
    std::vector<Spawn> spawns = RunBurst(fireworks);
    ASSERT_FALSE(spawns.empty());
    firstEffects.insert(spawns[0].effect);
    firstPlaces.insert(spawns[0].position.x);
    Engine::Destroy(fireworks->GetNode());
    app->RunFrame();
  }
  EXPECT_EQ(firstEffects.size(), 2u);
  EXPECT_EQ(firstPlaces.size(), 3u);
}

TEST_F(FireworksTest, FireworksGoOffAFifthToHalfASecondApartEachAfterItsSound) {
  FireworksController* fireworks = MakeController(2, 3);
  float startedAt = Now();
  float endedAt = 0;
  std::vector<Spawn> spawns = RunBurst(fireworks, &endedAt);
  ASSERT_EQ(spawns.size(), 7u);
  // Waits end on frame boundaries: each may run up to one frame long.
  EXPECT_NEAR(spawns[0].at - startedAt, FireworksController::kSoundLead, kFrame + 1e-4f);
  for (std::size_t i = 1; i < spawns.size(); ++i) {
    SCOPED_TRACE(i);
    float gap = spawns[i].at - spawns[i - 1].at;
    EXPECT_GE(gap, 0.2f - 1e-4f);
    // A gap covers two waits, the pause of one firework and the sound lead of the next, so it may
    // run over by two frames. The tail below is a single wait and gets one.
    EXPECT_LE(gap, 0.5f + 2 * kFrame + 1e-4f);
  }
  // The routine ends after the last firework's own pause.
  float tail = endedAt - spawns.back().at;
  EXPECT_GE(tail, FireworksController::kPauseMin - 1e-4f);
  EXPECT_LE(tail, FireworksController::kPauseMax + kFrame + 1e-4f);

  const auto& history = app->SimulatedAudio()->History();
  ASSERT_EQ(history.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    // Sound i is paired with firework i, which holds because the history has exactly seven
    // entries.
    EXPECT_NEAR(spawns[i].at - static_cast<float>(history[i].startTime), FireworksController::kSoundLead,
                kFrame + 1e-3f);
  }
}

TEST_F(FireworksTest, WithoutEffectsOrPositionsThereIsAWarningAndNoBurst) {
  struct Case {
    const char* name;
    int effects;
    int positions;
  };
  const Case cases[] = {{"no effects", 0, 3}, {"no positions", 2, 0}, {"neither", 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app->SimulatedAudio()->ClearHistory();
    FireworksController* fireworks = MakeController(c.effects, c.positions);
    // The capture must exist before the start: the routine has already ended when StartRoutine
    // returns, so its warning is written during that call.
    Engine::LogCapture log;
    Engine::RoutineHandle burst = fireworks->StartRoutine(fireworks->StartFireworksC());
    EXPECT_FALSE(burst.IsRunning());
    app->RunSeconds(1);
    EXPECT_EQ(fireworks->GetNode()->ChildCount(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "FireworksController.StartFireworksC()"));
    EXPECT_TRUE(app->SimulatedAudio()->History().empty());
    Engine::Destroy(fireworks->GetNode());
  }
}

TEST_F(FireworksTest, SpawnedEffectsRemoveThemselvesOnceTheirParticlesAreDone) {
  struct Case {
    const char* name;
    bool packagedEffects;  // the celebrations' own effects, or a plain effect made by a game
  };
  for (const Case& c : {Case{"packaged effects", true}, Case{"a game's own effect", false}}) {
    SCOPED_TRACE(c.name);
    // The packaged case starts with an empty list, which is then replaced as a whole.
    FireworksController* fireworks = MakeController(c.packagedEffects ? 0 : 1, 3);
    if (c.packagedEffects) fireworks->fireworkTemplates = FireworkTemplates();
    std::vector<Spawn> spawns = RunBurst(fireworks);
    EXPECT_EQ(spawns.size(), 7u);
    EXPECT_GT(fireworks->GetNode()->ChildCount(), 0);  // the last ones still burning
    app->RunSeconds(2.5f);
    EXPECT_EQ(fireworks->GetNode()->ChildCount(), 0);
    Engine::Destroy(fireworks->GetNode());
  }
}

TEST_F(FireworksTest, AControllerDestroyedMidBurstEndsItsBurst) {
  // The burst runs on another node's component, so destroying the controller does not stop it
  // through its owner. The routine itself has to notice that its controller is gone.
  struct Waiter : Engine::Component {};
  auto* waiter = Scene::Content::MakeNode(canvas, "Waiter", {0, 0}, {10, 10})->AddComponent<Waiter>();
  FireworksController* fireworks = MakeController(2, 3);
  Engine::RoutineHandle burst = waiter->StartRoutine(fireworks->StartFireworksC());
  // Seven fireworks at least 0.2 s apart need 1.2 s or more, so 0.6 s is still inside the burst.
  app->RunSeconds(0.6f);
  Engine::Destroy(fireworks->GetNode());
  EXPECT_TRUE(app->RunUntil([&] { return !burst.IsRunning(); }, 1));
}

}  // namespace
}  // namespace Pebblix::Minigames::Testing
