// The whole app, headless, opened on one game the way a child gets there: the launch scene, the
// menu, the loading scene. Taps and drags go through the event system at the screen positions
// of nodes of the tree. Saved progress is set in the shared model while the menu is shown, as a
// loaded save file would have it; Restart closes the app (which saves) and starts a new one.
// A game's fixture derives from GameTest with its scene and controller class and adds only its
// own finders.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/scene_table.h"
#include "common/model/model_manager.h"
#include "engine/audio/simulated_audio_backend.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/input/event_system.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/render/camera.h"
#include "engine/testing/temp_folder.h"
#include "engine/testing/test_app.h"
#include "scene/navigation/scene_class.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Minigames::Testing {

class GameTest : public ::testing::Test {
 protected:
  GameTest(std::string sceneName, std::string controllerClass)
      : scene(std::move(sceneName)), controllerClass(std::move(controllerClass)) {}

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

  // The app from its launch scene to the menu.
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

  // The game's saved model (made when absent).
  std::shared_ptr<Common::Model::MinigameModel> Model() const {
    return Common::Model::ModelManager::Instance()->AppModel.GetMinigame(scene);
  }

  // From the menu, as a tile does: the game through the loading scene, until it can be played.
  void OpenThroughLoading() {
    Scene::SceneLoader::LoadScene(Scene::SceneClasses::Find(controllerClass), true);
    ASSERT_TRUE(RunUntilScene(scene, 10));
    // The snapshot of the loading scene fades away first.
    app->RunSeconds(1.2f);
  }
  // Straight into the game, without the loading scene (screenshots).
  void OpenDirectly(float seconds = 1) {
    app->LoadScene(scene);
    app->RunSeconds(seconds);
  }

  template <class T>
  T* Find() const {
    return app->GetRuntime().FindComponent<T>();
  }

  void Tap(Engine::Vec2 world) { app->Tap(Engine::Camera::Main()->WorldToScreenPoint(world)); }
  // The middle of the node's rectangle, wherever its pivot is.
  void TapNode(const Engine::Node* node) { app->Tap(app->ScreenCenter(node)); }
  // A finger from the middle of one node to the middle of the other.
  void DragNode(const Engine::Node* from, const Engine::Node* to, float seconds = 0.4f, int finger = 0) {
    app->Drag(app->ScreenCenter(from), app->ScreenCenter(to), seconds, finger);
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

  Engine::EventSystem* Events() const { return app->Events(); }

  const std::string scene;
  const std::string controllerClass;
  Engine::Testing::TempFolder folder;
  std::unique_ptr<Engine::Testing::TestApp> app;
  std::size_t heard = 0;
};

}  // namespace Pebblix::Minigames::Testing
