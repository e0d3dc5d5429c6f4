/*
 * Ties a game's scene to its saved model and to the way back to the main menu. On creation the
 * controller takes its scene name as the key and registers itself as an observer under it;
 * releasing the resources undoes the registration. Model changes then pass through OnObjectChanged
 * to the view. The click sound is one function shared by all controllers.
 */
#include "minigames/base/minigame_controller.h"

#include "common/ui/popup_manager.h"
#include "engine/core/log.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Scene::MinigameScene {
namespace {
std::function<void()>& ClickSound() {
  // Built on first use, so the sound can be set whatever the order of static initialization.
  static std::function<void()> play;
  return play;
}
}  // namespace

void MinigameControllerBase::SetClickSound(std::function<void()> play) { ClickSound() = std::move(play); }

void MinigameControllerBase::OnCreate() {
  SceneControllerBase::OnCreate();
  // Must come before AddObserver, which registers under this name; RemoveObserver needs the same
  // value later.
  name = SceneLoader::GetSceneAttributeName(ControllerClass());
  AddObserver(this);
}

void MinigameControllerBase::OnReleaseResource() {
  RemoveObserver(this);
  SceneControllerBase::OnReleaseResource();
}

void MinigameControllerBase::AddObserver(Common::Domain::Observer::IObserver* observer) {
  if (auto* manager = Common::Model::ModelManager::Instance()) {
    manager->AddObserver(observer, Common::Model::ModelNotification::Minigame, name);
  }
}

void MinigameControllerBase::RemoveObserver(Common::Domain::Observer::IObserver* observer) {
  if (!Common::Model::ModelManager::IsAlive()) return;
  Common::Model::ModelManager::Instance()->RemoveObserver(observer, Common::Model::ModelNotification::Minigame, name);
}

std::shared_ptr<Common::Model::MinigameModel> MinigameControllerBase::GameModel() const {
  auto* manager = Common::Model::ModelManager::Instance();
  return manager ? manager->AppModel.GetMinigame(name) : nullptr;
}

void MinigameControllerBase::OnObjectChanged(Common::Domain::Observer::Observable& observable) {
  MinigameView* view = GameView();
  auto model = GameModel();
  // Compared by identity: a notification from an object other than this game's current model is
  // ignored.
  if (!view || !model || model.get() != &observable) return;
  view->ApplyModel(model);
}

bool MinigameControllerBase::HandleEscape() {
  if (SceneControllerBase::HandleEscape()) return false;
  LoadScene(SceneClasses::MainController(), true);
  return true;
}

void MinigameControllerBase::OnBackToMainMenuButtonClick() {
  if (ClickSound()) ClickSound()();
  LoadScene(SceneClasses::MainController(), true);
}

}  // namespace Pebblix::Scene::MinigameScene
