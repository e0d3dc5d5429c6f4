#include "app/scene_table.h"

#include "common/localization/localization.h"
#include "common/sound/background_music.h"
#include "common/ui/popup_manager.h"
#include "common/utils/platform_util.h"
#include "common/sound/sound_manager.h"
#include "common/sound/sound_manager_content.h"
#include "engine/core/scene_manager.h"
#include "engine/demo/engine_demo_scene.h"
#include "scene/loading/loading_controller.h"
#include "scene/loading/loading_scene.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/register_all.h"
#include "scene/main/main_scene.h"
#include "scene/navigation/scene_class.h"
#include "scene/navigation/scene_loader.h"
#include "scene/settings/settings_scene.h"

namespace Pebblix {

void RegisterScenes() {
  // Every scene load forgets the shown popups; the registry stays.
  Scene::SceneLoader::SetBeforeLoadHook(&Common::UI::PopupManager::ClearShown);
  Common::Utils::PlatformUtil::SetTextSource([](const std::string& key, const std::string& fallback) {
    return Common::Localization::Localization::GetValue(key, fallback);
  });
  // The launch scene holds the sound manager; it survives every later scene.
  Scene::LoadingScene::SetLaunchExtras([](Engine::Node*) { Common::Sound::MakeSoundManager(); });
  Scene::LoadingScene::LoadingController::SetMusicStep([](const Scene::SceneClass* destination) {
    if (!destination) return;
    if (destination == Scene::SceneClasses::MainController()) {
      Common::Sound::PlayBackgroundMusic(true);
    } else if (destination->minigame) {
      Common::Sound::PlayBackgroundMusic(false);
    }
  });
  Scene::MinigameScene::MinigameControllerBase::SetClickSound([] {
    if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  });
  Scene::LoadingScene::RegisterLoadingScenes();
  Scene::MainScene::RegisterMainScene();
  Scene::SettingsScene::RegisterSettingsScene();
  Minigames::RegisterAll();
  Engine::RegisterEngineDemoScene();
}

std::string SceneRequestError(const std::string& requested) {
  if (requested.empty() || Engine::SceneRegistry::Find(requested)) return {};
  // Also a scene of the table whose game is not built: the launch scene would wait for it for ever.
  std::string error = "--scene: no scene named '" + requested + "'; the scenes are:";
  for (const std::string& name : Engine::SceneRegistry::Names()) error += " " + name;
  return error;
}

std::string FirstScene(const std::string& requested) {
  if (requested.empty()) return Scene::LoadingScene::LoadingController::kLaunchSceneName;
  // A scene of the table still goes through the launch scene's start-up; others open at once.
  if (const Scene::SceneClass* type = Scene::SceneClasses::BySceneName(requested)) {
    Scene::SceneLoader::SetNextScene(type);
    return Scene::LoadingScene::LoadingController::kLaunchSceneName;
  }
  return requested;
}

}  // namespace Pebblix
