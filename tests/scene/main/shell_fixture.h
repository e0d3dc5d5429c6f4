// Shared by the menu, settings and popup tests: a headless app that draws (so taps go through the
// event system) with simulated audio, the packaged assets when PEBBLIX_ASSETS names them, fake
// device services, a temporary data folder, the shell's scenes and a stand-in for the one built
// game, "SpotTheDifferenceScene". Taps are aimed at nodes found in the tree.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "common/localization/localization.h"
#include "common/model/model_manager.h"
#include "common/sound/sound_manager.h"
#include "common/sound/sound_manager_content.h"
#include "common/ui/popup_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/platform/core/asset_catalog.h"
#include "engine/platform/core/data_folder.h"
#include "engine/platform/core/preferences.h"
#include "engine/platform/services/device_services.h"
#include "engine/testing/test_app.h"
#include "minigames/base/minigame_controller.h"
#include "scene/content/scene_content.h"
#include "scene/loading/loading_scene.h"
#include "scene/main/main_scene.h"
#include "scene/navigation/scene_controller.h"
#include "scene/navigation/scene_fader.h"
#include "scene/navigation/scene_loader.h"
#include "scene/settings/settings_scene.h"
#include "engine/testing/temp_folder.h"

namespace Pebblix::Testing {

inline constexpr const char* kBuiltGame = "SpotTheDifferenceScene";
inline constexpr const char* kBuiltTile = "SpotTheDifference";

class StandInView : public Scene::MinigameScene::MinigameView {};

// The built game's controller: it only has to carry the game's class.
class StandInController : public Scene::MinigameScene::MinigameController<StandInView> {
 public:
  const Scene::SceneClass* ControllerClass() const override {
    return Scene::SceneClasses::Find("SpotTheDifferenceController");
  }
};

inline void RegisterStandInGame() {
  Engine::SceneRegistry::Register({kBuiltGame,
                                   [](Engine::Scene&) {
                                     Scene::Content::MakeCamera(Engine::Color::White());
                                     Engine::Node* canvas = Scene::Content::MakeCanvas("Canvas");
                                     auto* view = canvas->AddComponent<StandInView>();
                                     canvas->AddComponent<StandInController>()->SetView(view);
                                   },
                                   nullptr});
}

inline std::filesystem::path PackagedAssets() {
  const char* root = std::getenv("PEBBLIX_ASSETS");
  if (!root || !std::filesystem::exists(std::filesystem::path(root) / "manifest.json")) return {};
  return root;
}

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::DataFolder::SetOverride(folder.Path());
    Engine::Preferences::Reload();
    previousRoot = Engine::AssetCatalog::Instance().Root();
    if (!PackagedAssets().empty()) Engine::AssetCatalog::Instance().SetRoot(PackagedAssets());
    Engine::AssetCatalog::Instance().ClearCache();
    services = Engine::Platform::DeviceServices::Fakes();
    Engine::Platform::DeviceServices::SetCurrent(services.get());
    Scene::SceneLoader::Reset();
    Scene::SceneLoader::SetBeforeLoadHook(&Common::UI::PopupManager::ClearShown);
    Scene::SceneControllerBase::SetBackKeySource([] { return Engine::Input::GetKeyDown(Engine::Key::Back); });
    Scene::LoadingScene::RegisterLoadingScenes();
    Scene::MainScene::RegisterMainScene();
    Scene::SettingsScene::RegisterSettingsScene();
    RegisterStandInGame();
    StartApp();
  }
  void TearDown() override {
    app.reset();
    Engine::SceneRegistry::Clear();
    Scene::SceneLoader::Reset();
    Scene::SceneLoader::SetBeforeLoadHook(nullptr);
    Scene::SceneControllerBase::SetBackKeySource(nullptr);
    Engine::Platform::DeviceServices::SetCurrent(nullptr);
    Engine::AssetCatalog::Instance().SetRoot(previousRoot);
    Engine::AssetCatalog::Instance().ClearCache();
    Engine::DataFolder::ClearOverride();
    Engine::Preferences::Reload();
  }

  void StartApp(int width = 640, int height = 360) {
    app.reset();
    Engine::Testing::TestApp::Options options;
    options.width = width;
    options.height = height;
    options.audio = true;
    app = std::make_unique<Engine::Testing::TestApp>(options);
    // What the launch scene holds for the whole run.
    Common::Sound::MakeSoundManager();
  }

  // Opens a scene and waits for its fade-in to end, so its buttons take taps.
  void Open(const std::string& scene) {
    app->LoadScene(scene);
    Settle();
  }
  void Settle() { app->RunSeconds(1.2f); }
  bool RunUntilScene(const std::string& name, float seconds = 6) {
    return app->RunUntil([&] { return app->ActiveSceneName() == name; }, seconds);
  }

  Engine::Node* Find(const std::string& path) const { return app->FindNode(path); }
  void Tap(const std::string& path) { ASSERT_TRUE(app->TapNode(path)) << "no node " << path; }

  std::shared_ptr<Common::Model::MinigameModel> Model(const std::string& scene) {
    return Common::Model::ModelManager::Instance()->AppModel.GetMinigame(scene);
  }
  Common::Model::AppModel& Models() { return Common::Model::ModelManager::Instance()->AppModel; }
  Common::Localization::Localization& Texts() { return *Common::Localization::Localization::Instance(); }
  bool ClickPlaying() const {
    auto* sound = Common::Sound::SoundManager::Instance();
    return sound && sound->ClickSource() && sound->ClickSource()->IsPlaying();
  }
  // A click is playing, or there is none to play (run without the packaged sounds).
  bool ClickPlayed() const {
    auto* sound = Common::Sound::SoundManager::Instance();
    return ClickPlaying() || (sound && sound->Clicks().empty());
  }
  bool HasAssets() const { return !PackagedAssets().empty(); }

  Engine::Testing::TempFolder folder;
  std::filesystem::path previousRoot;
  std::unique_ptr<Engine::Platform::DeviceServices> services;
  std::unique_ptr<Engine::Testing::TestApp> app;
};

}  // namespace Pebblix::Testing
