/*
 * Opens the settings scene on a tap and, as the menu fades in, decides whether to ask for a store
 * review. Each early return is one condition, and the version is recorded only after all have
 * passed.
 */
#include "scene/main/main_controller.h"

#include "common/sound/sound_manager.h"
#include "common/utils/platform_util.h"
#include "engine/platform/core/build_info.h"
#include "engine/platform/core/preferences.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Scene::MainScene {

void MainController::OnSettingsButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  LoadScene(SceneClasses::SettingsController());
}

void MainController::OnSceneFadeIn() {
  SceneController<MainView>::OnSceneFadeIn();
  const SceneClass* previous = SceneLoader::PrevScene();
  if (!previous || !previous->minigame) return;
  // With a limit of 4, the fifth launch is the first that qualifies.
  if (Engine::Preferences::GetInt(kLaunchCountKey) <= kReviewAfterLaunches) return;
  const std::string version = Engine::BuildInfo::Version();
  if (Engine::Preferences::GetString(kLastVersionPromptedKey, "") == version) return;
  // Saved before the request starts, so an interrupted prompt is not repeated for this version.
  Engine::Preferences::SetString(kLastVersionPromptedKey, version);
  Engine::Preferences::Save();
  StartRoutine(Common::Utils::PlatformUtil::RequestReviewC());
}

}  // namespace Pebblix::Scene::MainScene
