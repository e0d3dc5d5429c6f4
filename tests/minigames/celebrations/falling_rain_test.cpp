/*
 * Checks the rain that activates a shuffled list of pictures one after another and stops on a time
 * limit, on all pictures having finished, or on a caller's condition. Tests build a container of
 * inactive pictures, gather them with Collect and pass them to RunRain, which hosts the coroutine
 * on a helper node and records when each picture becomes active. The recorded order and times are
 * then compared with the collected order and the app's clock. Simulated frames make those times
 * repeatable to within a frame.
 */
#include "minigames/celebrations/falling_rain.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/log.h"
#include "minigames/celebrations/falling_down_animation.h"
#include "tests/minigames/celebrations/celebrations_fixture.h"

namespace Pebblix::Minigames::Testing {
namespace {

class FallingRainTest : public CelebrationsTest {
 protected:
  // `count` inactive pictures under a container, some of them one level deeper.
  Engine::Node* MakeContainer(int count, float speed = 0.5f) {
    Engine::Node* container = Scene::Content::MakeNode(canvas, "Container", {0, 0}, {0, 0});
    Engine::Node* group = Scene::Content::MakeNode(container, "Group", {0, 0}, {0, 0});
    for (int i = 0; i < count; ++i) {
      // Every third picture goes into the nested group, so a search of direct children alone would
      // miss some.
      Engine::Node* parent = i % 3 == 2 ? group : container;
      auto* image = Scene::Content::MakeRect(parent, "Picture" + std::to_string(i), {i * 50.0f, 600}, {40, 40},
                                             Engine::Color::White());
      image->GetNode()->SetActive(false);
      auto* picture = image->GetNode()->AddComponent<FallingDownAnimation>();
      // Equal bounds leave nothing to chance: a run lasts exactly 1 / speed seconds, 2 s at the
      // default.
      picture->speedFrom = picture->speedTo = speed;
    }
    return container;
  }

  struct Run {
    std::vector<std::string> order;  // names in the order they were activated
    std::vector<float> times;        // when each was activated
    float endedAt = 0;
  };

  // Runs the rain from a helper component, noting when each picture becomes active.
  Run RunRain(FallingRain::Pictures pictures, FallingRain::Until until, std::shared_ptr<Engine::AudioClip> clip = {}) {
    struct Host : Engine::Component {};
    auto* host = Engine::Node::Create("Host")->AddComponent<Host>();
    Run run;
    std::set<const Engine::Node*> seen;
    auto note = [&] {
      for (const auto& picture : pictures) {
        // A picture that has finished may be destroyed, so its Ref is tested first. The insert
        // succeeds only on the first sighting, which keeps one entry per picture.
        if (picture && picture->GetNode()->ActiveSelf() && seen.insert(picture->GetNode()).second) {
          run.order.push_back(picture->GetNode()->Name());
          run.times.push_back(Now());
        }
      }
    };
    Engine::RoutineHandle rain = host->StartRoutine(FallingRain::RainC(pictures, clip, until));
    // The rain activates its first picture as soon as the routine starts, before a frame has run.
    // Without this call that start would be recorded a frame late.
    note();
    EXPECT_TRUE(app->RunUntil(
        [&] {
          note();
          return !rain.IsRunning();
        },
        20));
    run.endedAt = Now();
    Engine::Destroy(host->GetNode());
    return run;
  }
};

TEST_F(FallingRainTest, CollectFindsEveryPictureInactiveOnesIncludedInAShuffledOrder) {
  Engine::Node* container = MakeContainer(9);
  std::set<std::vector<std::string>> orders;
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    // Reseeding before each Collect makes the seed the only difference between the orders, since
    // the container stays the same.
    Common::Utils::ThreadSafeRandom::Seed(seed);
    FallingRain::Pictures pictures = FallingRain::Collect(container);
    ASSERT_EQ(pictures.size(), 9u);
    std::vector<std::string> names;
    for (const auto& picture : pictures) names.push_back(picture->GetNode()->Name());
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 9u);
    orders.insert(names);
  }
  EXPECT_GT(orders.size(), 1u);
  EXPECT_TRUE(FallingRain::Collect(nullptr).empty());
}

TEST_F(FallingRainTest, PicturesStartInTheCollectedOrderFromTheFirstFrameEveryFewHundredthsOfASecond) {
  FallingRain::Pictures pictures = FallingRain::Collect(MakeContainer(8));
  std::vector<std::string> collected;
  for (const auto& picture : pictures) collected.push_back(picture->GetNode()->Name());
  float startedAt = Now();
  FallingRain::Until until;
  // With a frame of 1/60 s, 0.07 s rounds up to five frames, or 0.083 s. Eight starts therefore
  // take about 7 × 0.083 = 0.58 s and fit within the second.
  until.seconds = 1;
  Run run = RunRain(pictures, until, Engine::AudioClip::Silent("complete", 1));

  EXPECT_EQ(run.order, collected);
  ASSERT_EQ(run.times.size(), 8u);
  EXPECT_EQ(run.times[0], startedAt);
  // The countdown is spent in whole frames: 0.07 s becomes the next frame boundary after it.
  for (std::size_t i = 1; i < run.times.size(); ++i) {
    float gap = run.times[i] - run.times[i - 1];
    EXPECT_GE(gap, FallingRain::kInterval - 1e-4f);
    EXPECT_LE(gap, FallingRain::kInterval + kFrame + 1e-4f);
  }
  EXPECT_NEAR(run.endedAt - startedAt, 1.0f, kFrame + 1e-4f);
  EXPECT_EQ(Heard(Common::Sound::kSoundFXGroup), std::vector<std::string>{"complete"});
}

TEST_F(FallingRainTest, TheRainEndsAsItsCallerAsks) {
  struct Case {
    const char* name;
    float seconds;
    bool allFinished;
    bool byCondition;
    float endsAfterMin;  // seconds from the start
    float endsAfterMax;
  };
  // Eight pictures at speed 2 take 0.5 s each; the last starts about 7 × 0.083 s after the first.
  const Case cases[] = {
      {"after the time, with pictures left", 0.2f, false, false, 0.2f, 0.2f + kFrame},
      {"once every picture has finished", 0, true, false, 1.0f, 1.2f},
      {"the earlier of the time and all finished", 5, true, false, 1.0f, 1.2f},
      {"when the caller's condition holds", 0, false, true, 0.3f, 0.3f + kFrame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Node* container = MakeContainer(8, 2);
    float startedAt = Now();
    FallingRain::Until until;
    until.seconds = c.seconds;
    until.allFinished = c.allFinished;
    if (c.byCondition) until.condition = [&] { return Now() - startedAt >= 0.3f - 1e-4f; };
    Run run = RunRain(FallingRain::Collect(container), until);
    EXPECT_GE(run.endedAt - startedAt, c.endsAfterMin - 1e-4f);
    EXPECT_LE(run.endedAt - startedAt, c.endsAfterMax + 1e-4f);
    if (c.allFinished) {
      // Inactive pictures are searched too, so zero means that all eight ran and were removed, not
      // merely hidden.
      EXPECT_EQ(container->GetComponentsInChildren<FallingDownAnimation>(true).size(), 0u);
    }
    Engine::Destroy(container);
    app->RunFrame();
  }
}

TEST_F(FallingRainTest, APictureGoneBeforeItsTurnIsSkipped) {
  FallingRain::Pictures pictures = FallingRain::Collect(MakeContainer(4));
  // The name is taken while the picture still exists. Its slot stays in the list as an empty Ref,
  // which the rain must pass over both when starting pictures and when deciding that all have
  // finished.
  std::string gone = pictures[1]->GetNode()->Name();
  Engine::Destroy(pictures[1]->GetNode());
  app->RunFrame();
  FallingRain::Until until;
  until.allFinished = true;
  Run run = RunRain(pictures, until);
  EXPECT_EQ(run.order.size(), 3u);
  EXPECT_EQ(std::count(run.order.begin(), run.order.end(), gone), 0);
}

TEST_F(FallingRainTest, ARainWithoutAnEndWarnsAndLetsNothingFall) {
  Engine::Node* container = MakeContainer(3);
  Engine::LogCapture log;
  // A default Until has no time, no wait for all and no condition, so nothing could end the rain.
  // It must return without activating a picture, and RunRain also fails if the routine is still
  // going after 20 s.
  Run run = RunRain(FallingRain::Collect(container), FallingRain::Until{});
  EXPECT_TRUE(run.order.empty());
  EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "FallingRain.RainC()"));
}

}  // namespace
}  // namespace Pebblix::Minigames::Testing
