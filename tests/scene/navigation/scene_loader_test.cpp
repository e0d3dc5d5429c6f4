/*
 * Checks how the loader turns scene classes into loaded scenes and keeps the history that backward
 * loads use. A forward load records the class being left, either opens the target directly or goes
 * through the loading scene, and remembers the target as next. Backward loads take their target
 * out of the history instead. The loader's state is static, so the fixture resets it around each
 * of its tests, and a frame must run after a load before the active scene is compared.
 */
#include "scene/navigation/scene_loader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/testing/test_app.h"

namespace Pebblix::Scene {
namespace {

const SceneClass* Main() { return SceneClasses::MainController(); }
const SceneClass* Settings() { return SceneClasses::SettingsController(); }
const SceneClass* Game() { return SceneClasses::Find("SpotTheDifferenceController"); }

class SceneLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneLoader::Reset();
    // Every class gets an empty scene under its own scene name, so a load can be checked by the
    // active scene's name without building real content.
    for (const SceneClass* c : SceneClasses::All()) {
      Engine::SceneRegistry::Register({c->sceneName, [](Engine::Scene&) {}, nullptr});
    }
  }
  void TearDown() override {
    SceneLoader::Reset();
    Engine::SceneRegistry::Clear();
  }
  std::vector<const SceneClass*> History() const { return SceneLoader::PrevScenes(); }
  Engine::Testing::TestApp app;
};

TEST_F(SceneLoaderTest, TheWorkedHistory) {
  struct Step {
    const SceneClass* target;
    bool withLoader;
    std::vector<const SceneClass*> history;
    const SceneClass* next;
    const char* loadedScene;
  };
  // After a reset the class being left counts as Main, so loading Game gives {Main}, and loading
  // Main next adds Game. With the loader the active scene is LoadingScene while NextScene already
  // names the real target.
  const Step steps[] = {
      {Game(), true, {Main()}, Game(), "LoadingScene"},
      {Main(), true, {Main(), Game()}, Main(), "LoadingScene"},
      {Settings(), false, {Main(), Game(), Main()}, Settings(), "SettingsScene"},
      {Main(), false, {Main(), Game(), Main(), Settings()}, Main(), "MainScene"},
  };
  for (const Step& step : steps) {
    SceneLoader::LoadScene(step.target, step.withLoader);
    app.RunFrame();
    EXPECT_EQ(History(), step.history) << step.target->className;
    EXPECT_EQ(SceneLoader::NextScene(), step.next);
    EXPECT_EQ(app.ActiveSceneName(), step.loadedScene);
  }
  EXPECT_EQ(SceneLoader::PrevScene(), Settings());
}

TEST_F(SceneLoaderTest, TheLoadingSceneLoadsTheWaitingClassWithoutTouchingTheHistory) {
  SceneLoader::LoadScene(Game(), true);
  app.RunFrame();
  SceneLoader::LoadNextScene(true);
  auto op = SceneLoader::CurrentAsyncOperation();
  ASSERT_TRUE(op);
  // The preparation runs on a worker; headless frames do not wait for it.
  for (int i = 0; i < 2000 && !op->IsDone(); ++i) {
    // The sleep gives the worker real time. With 2000 rounds of at least 1 ms, a load that never
    // finishes ends the loop after two seconds or more, and the scene name check then fails.
    app.RunFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(app.ActiveSceneName(), "SpotTheDifferenceScene");
  EXPECT_EQ(History(), (std::vector<const SceneClass*>{Main()}));
}

TEST_F(SceneLoaderTest, BackwardLoads) {
  struct Case {
    const char* name;
    std::vector<const SceneClass*> history;
    void (*load)();
    std::vector<const SceneClass*> historyAfter;
    const char* loadedScene;
  };
  // The entry that is opened also leaves the history: LoadPrevScene on {Main, Settings} opens
  // Settings and leaves {Main}. LoadFromPrev with Game drops Game and all that follows it. The
  // class being left, Game, is not recorded.
  const Case cases[] = {
      {"previous of an empty history is the menu", {}, [] { SceneLoader::LoadPrevScene(); }, {}, "MainScene"},
      {"previous pops the last entry", {Main(), Settings()}, [] { SceneLoader::LoadPrevScene(); }, {Main()},
       "SettingsScene"},
      {"from prev cuts after the class", {Main(), Game(), Main(), Settings()},
       [] { SceneLoader::LoadFromPrev(SceneClasses::Find("SpotTheDifferenceController")); }, {Main()},
       "SpotTheDifferenceScene"},
      {"from prev of an absent class empties and opens the menu", {Main(), Settings()},
       [] { SceneLoader::LoadFromPrev(SceneClasses::TestController()); }, {}, "MainScene"},
  };
  for (const Case& c : cases) {
    SceneLoader::Reset();
    SceneLoader::LoadScene(Game());  // NextScene = Game
    app.RunFrame();
    // The reference reaches the loader's own list, so the assignment below plants the case's
    // history directly; History() would only give a copy.
    auto& history = const_cast<std::vector<const SceneClass*>&>(SceneLoader::PrevScenes());
    history = c.history;
    c.load();
    app.RunFrame();
    EXPECT_EQ(History(), c.historyAfter) << c.name;
    EXPECT_EQ(app.ActiveSceneName(), c.loadedScene) << c.name;
  }
}

TEST_F(SceneLoaderTest, TheLastEntryIsNotRecordedTwice) {
  SceneLoader::LoadScene(Main());
  SceneLoader::LoadScene(Main());
  EXPECT_EQ(History(), (std::vector<const SceneClass*>{Main()}));
}

TEST_F(SceneLoaderTest, NoClassDoesNothingAndAClassWithoutAnameCannotLoad) {
  SceneLoader::LoadScene(nullptr);
  EXPECT_EQ(History(), (std::vector<const SceneClass*>{Main()}));
  // Capturing starts after the null load, so the single expected error belongs to the nameless
  // class alone.
  Engine::LogCapture log;
  SceneClass nameless{"NamelessController", "", false, false};
  EXPECT_EQ(SceneLoader::GetSceneAttributeName(&nameless), "");
  EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
}

TEST_F(SceneLoaderTest, EveryLoadRunsTheBeforeLoadHook) {
  int cleared = 0;
  // The hook holds a reference to a local, so it must be removed before the test returns.
  SceneLoader::SetBeforeLoadHook([&] { ++cleared; });
  SceneLoader::LoadScene(Game(), true);
  SceneLoader::LoadScene(Main());
  SceneLoader::LoadPrevScene(true);
  EXPECT_GE(cleared, 3);
  SceneLoader::SetBeforeLoadHook(nullptr);
}

TEST(SceneClassesTest, TheTableHasEveryControllerWithItsMarks) {
  EXPECT_EQ(SceneClasses::All().size(), 24u);
  EXPECT_EQ(SceneClasses::Minigames().size(), 20u);
  EXPECT_TRUE(SceneClasses::LoadingController()->loading);
  EXPECT_TRUE(SceneClasses::TestController()->minigame);
  // The key is the class name exactly as the table spells it, and the scene name need not follow
  // the same spelling.
  EXPECT_EQ(SceneClasses::Find("DrawingShapresController")->sceneName, "DrawingShapesScene");
  EXPECT_FALSE(SceneClasses::MainController()->minigame);
}

}  // namespace
}  // namespace Pebblix::Scene
