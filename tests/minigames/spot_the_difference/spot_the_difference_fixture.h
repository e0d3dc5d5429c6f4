// The whole app, headless, opened on Spot The Difference the way a child gets there: the launch
// scene, the menu, the loading scene. Taps go through the event system at the screen positions of
// nodes of the tree. Saved progress is set in the shared model while the menu is shown, as a
// loaded save file would have it; Restart closes the app (which saves) and starts a new one.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "common/model/model_manager.h"
#include "engine/anim/animator.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/input/event_system.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/render/camera.h"
#include "engine/testing/test_app.h"
#include "minigames/spot_the_difference/difference.h"
#include "minigames/spot_the_difference/page.h"
#include "minigames/spot_the_difference/progress_ticks.h"
#include "minigames/spot_the_difference/spot_the_difference_controller.h"
#include "scene/navigation/scene_class.h"
#include "scene/navigation/scene_loader.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Minigames::SpotTheDifference::Testing {

using Scene::MinigameScene::HelpHandState;
using Scene::MinigameScene::SpotTheDifferenceController;
using Scene::MinigameScene::SpotTheDifferenceView;

constexpr const char* kScene = "SpotTheDifferenceScene";

struct Progress {
  int level = 1;
  int step = 0;
  std::set<int> numbers;
};

class SpotTheDifferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::DataFolder::SetOverride(folder.Path());
    Engine::Preferences::Reload();
    Start();
  }
  void TearDown() override {
    Stop();
    Engine::SceneRegistry::Clear();
    Scene::SceneLoader::Reset();
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
  }

  virtual Engine::Testing::TestApp::Options AppOptions() const {
    Engine::Testing::TestApp::Options options;
    options.width = 480;
    options.height = 270;
    options.audio = true;
    return options;
  }

  void Start() {
    Scene::SceneLoader::Reset();
    Engine::SceneRegistry::Clear();
    RegisterScenes();
    heard = 0;
    app = std::make_unique<Engine::Testing::TestApp>(AppOptions());
    app->LoadScene("LaunchScene");
    ASSERT_TRUE(RunUntilScene("MainScene", 10));
  }
  void Stop() {
    if (!app) return;
    // Closing the app saves the progress, as on a phone.
    app->GetRuntime().Quit();
    app.reset();
  }
  void Restart() {
    Stop();
    Start();
  }

  bool RunUntilScene(const std::string& name, float seconds) {
    return app->RunUntil([&] { return app->ActiveSceneName() == name; }, seconds);
  }

  std::shared_ptr<Common::Model::MinigameModel> Model() const {
    return Common::Model::ModelManager::Instance()->AppModel.GetMinigame(kScene);
  }

  // From the menu, as a tile does: the game through the loading scene, until it can be played.
  void SetProgress(const Progress& progress) {
    auto model = Model();
    model->Level = progress.level;
    model->Step = progress.step;
    model->Numbers = progress.numbers;
    model->HasProgress = true;
  }
  void OpenGame(std::optional<Progress> progress = std::nullopt) {
    if (progress) SetProgress(*progress);
    Scene::SceneLoader::LoadScene(Scene::SceneClasses::Find("SpotTheDifferenceController"), true);
    ASSERT_TRUE(RunUntilScene(kScene, 10));
    // The snapshot of the loading scene fades away first.
    app->RunSeconds(1.2f);
    ASSERT_TRUE(Controller());
  }

  SpotTheDifferenceController* Controller() const { return app->GetRuntime().FindComponent<SpotTheDifferenceController>(); }
  SpotTheDifferenceView* View() const { return Controller() ? Controller()->View() : nullptr; }
  Engine::Node* Spread() const { return View() ? View()->CurrentSpread() : nullptr; }
  Engine::Node* Page(const char* name) const { return Spread() ? Spread()->Find(name) : nullptr; }

  std::vector<Difference*> SpotsOf(const char* page) const {
    std::vector<Difference*> spots;
    Engine::Node* node = Page(page);
    for (int i = 0; node && i < node->ChildCount(); ++i) {
      if (auto* spot = node->Child(i)->GetComponent<Difference>()) spots.push_back(spot);
    }
    return spots;
  }
  int FoundPairs() const {
    int n = 0;
    for (Difference* spot : SpotsOf(Page::kPageA)) n += spot->Found() ? 1 : 0;
    return n;
  }

  Engine::EventSystem* Events() const { return app->Events(); }
  void Tap(Engine::Vec2 world) { app->Tap(Engine::Camera::Main()->WorldToScreenPoint(world)); }
  // The middle of the node's rectangle, wherever its pivot is.
  void TapNode(const Engine::Node* node) { app->Tap(app->ScreenCenter(node)); }
  // Pair `index` of the shown spread, tapped on the left page for even pairs and the right for odd.
  void FindPair(int index) {
    std::vector<Difference*> spots = SpotsOf(index % 2 ? Page::kPageB : Page::kPageA);
    ASSERT_LT(index, static_cast<int>(spots.size()));
    TapNode(spots[index]->GetNode());
  }
  void FindAllPairs() {
    const int pairs = static_cast<int>(SpotsOf(Page::kPageA).size());
    for (int i = 0; i < pairs; ++i) FindPair(i);
  }

  ProgressTicks* Ticks() const { return Controller() ? Controller()->progressTicks.Get() : nullptr; }
  int VisibleTicks() const {
    Engine::Node* strip = Ticks()->GetNode();
    int n = 0;
    for (int i = 0; i < strip->ChildCount(); ++i) n += strip->Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  }
  int CheckedTicks() const {
    Engine::Node* strip = Ticks()->GetNode();
    int n = 0;
    for (int i = 0; i < strip->ChildCount(); ++i) {
      auto* tick = strip->Child(i)->GetComponent<Engine::Animator>();
      n += strip->Child(i)->ActiveSelf() && tick->GetBool(ProgressTicks::kCheckedBool) ? 1 : 0;
    }
    return n;
  }

  // Clips started since the last call.
  std::vector<std::string> Played() {
    std::vector<std::string> clips;
    const auto& history = app->SimulatedAudio()->History();
    for (std::size_t i = heard; i < history.size(); ++i) clips.push_back(history[i].clip);
    heard = history.size();
    return clips;
  }
  static bool Contains(const std::vector<std::string>& clips, const std::string& clip) {
    return std::find(clips.begin(), clips.end(), clip) != clips.end();
  }

  bool RunUntilStep(int level, int step, float seconds = 6) {
    return app->RunUntil([&] { return Model()->Level == level && Model()->Step == step && Spread() && Spread()->ActiveSelf(); }, seconds);
  }

  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
  std::size_t heard = 0;
};

}  // namespace Pebblix::Minigames::SpotTheDifference::Testing
