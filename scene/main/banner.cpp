/*
 * Turns a tap on a menu tile into opening its game. Awake resolves the game's class and name once,
 * and taps rely on that pair. A tap then takes one of three paths: refuse and wiggle, start anew,
 * or hand this banner to the continue popup, which can call StartMinigame through the interface.
 * Model holds the record that the tap fetched or a new start created.
 */
#include "scene/main/banner.h"

#include <cmath>

#include "common/model/model_manager.h"
#include "common/sound/sound_manager.h"
#include "common/ui/popup_manager.h"
#include "engagement/analytics_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "minigames/popups/continue_popup_view.h"
#include "scene/main/main_controller.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Banner {
namespace {

void PlayClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
}

}  // namespace

const Scene::SceneClass* Banner::ResolveGameClass(const std::string& fullClassName) {
  const std::string prefix = std::string(kMinigameNamespace) + "::";
  // Searching back from position 0 tests only the start of the name; the rest, such as
  // AnimalPuzzlesController, is compared with the table.
  if (fullClassName.rfind(prefix, 0) != 0) return nullptr;
  const std::string bare = fullClassName.substr(prefix.size());
  for (const Scene::SceneClass* game : Scene::SceneClasses::Minigames()) {
    if (game->className != bare) continue;
    // A class of the table whose scene is not built yet cannot be opened.
    return Engine::SceneRegistry::Find(game->sceneName) ? game : nullptr;
  }
  return nullptr;
}

void Banner::Awake() {
  // gameScript is read only here, so it has to be set before Awake; the menu builds its strip
  // inactive for that.
  gameType = ResolveGameClass(std::string(kMinigameNamespace) + "::" + gameScript);
  gameName = gameType ? Scene::SceneLoader::GetSceneAttributeName(gameType) : std::string();
}

Scene::MainScene::MainController* Banner::SceneController() {
  // The parent search repeats until it finds a controller; after that the kept reference answers.
  if (!sceneController.Get() && GetNode()) {
    sceneController = GetNode()->GetComponentInParent<Scene::MainScene::MainController>();
  }
  return sceneController.Get();
}

void Banner::OnBannerClick() {
  // Taps during the fade to a game would change a model the leaving menu no longer shows.
  if (Scene::MainScene::MainController* controller = SceneController(); controller && controller->fadingOut) return;
  if (gameName.empty()) {
    // Without a game there is no model to fetch: a fresh one would be saved under "".
    StartMinigame(false);
    // Repeated taps still log, but a second routine would write the same rotation as the first.
    if (!wiggling) StartRoutine(WiggleC());
    return;
  }
  auto* models = Common::Model::ModelManager::Instance();
  Model = models ? models->AppModel.GetMinigame(gameName) : nullptr;
  if (!Model || !Model->HasProgress) {
    StartMinigame(false);
    return;
  }
  PlayClick();
  auto* manager = Common::UI::PopupManager::Instance();
  auto* popup = manager ? manager->GetRegisteredPopup<Popup::ContinuePopupView>() : nullptr;
  if (!popup) {
    Engine::Log::Warning("Banner.OnBannerClick() no ContinuePopupView in the scene: continuing " + gameName);
    StartMinigame(true);
    return;
  }
  popup->Open(this);
}

void Banner::StartMinigame(bool continueGame) {
  if (!gameType || gameName.empty()) {
    Engine::Log::Warning("Banner.StartMinigame() initialize this banner first");
    return;
  }
  // A new start stores an empty model in place of any saved progress before the scene loads;
  // continuing leaves the stored one as it is.
  if (!continueGame) {
    if (auto* models = Common::Model::ModelManager::Instance()) {
      Model = std::make_shared<Common::Model::MinigameModel>();
      models->AppModel.SetMinigame(gameName, Model);
    }
  }
  PlayClick();
  if (auto* analytics = Engagement::AnalyticsManager::Instance()) analytics->LogEventParams(kStartEvent, gameName);
  if (Scene::MainScene::MainController* controller = SceneController()) {
    controller->LoadScene(gameType, true);
  } else {
    Engine::Log::Warning("Banner.StartMinigame() no MainController above " + GetNode()->Name());
  }
}

Engine::Routine Banner::WiggleC() {
  wiggling = true;
  Engine::RectTransform& t = Transform();
  const float start = Engine::Time::TimeSinceStartup();
  for (;;) {
    // p runs from 0 to 1 over 0.45 s. At p = 0.125 the sine is 1 and the tilt is 7 * 0.875, about
    // 6.1 degrees.
    float p = (Engine::Time::TimeSinceStartup() - start) / kWiggleSeconds;
    if (p >= 1) break;
    // Two shakes that die away: a gentle "not yet".
    t.SetLocalRotation(kWiggleDegrees * (1 - p) * std::sin(p * 4 * Engine::kPi));
    co_await Engine::NextFrame{};
  }
  // The loop ends without drawing p = 1, so the last tilt has to be cleared here.
  t.SetLocalRotation(0);
  wiggling = false;
}

}  // namespace Pebblix::Banner
