/*
 * Turns a confirmed level into a reload of the game's scene, in two steps joined by doReload. The
 * button handler stores the new model, sets the flag and closes the view; the view's closed event
 * then triggers the load. A close without the flag ends in OnPopupClosed with no effect.
 */
#include "minigames/popups/base_difficulty_popup_controller.h"

#include "common/model/model_manager.h"
#include "common/sound/sound_manager.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "scene/navigation/scene_controller.h"
#include "scene/navigation/scene_loader.h"

namespace Pebblix::Minigames::Popups {

Scene::SceneControllerBase* BaseDifficultyPopupController::SceneController() {
  // The search repeats on each call until a controller is found, then the stored reference is
  // used.
  if (!sceneController.Get() && GetNode()) sceneController = GetNode()->GetComponentInParent<Scene::SceneControllerBase>();
  return sceneController.Get();
}

void BaseDifficultyPopupController::_OnEnable() {
  UIController::_OnEnable();
  if (BaseDifficultyPopupView* view = View()) view->OnPopupClosedEvent.Subscribe(this, [this] { OnPopupClosed(); });
}

void BaseDifficultyPopupController::_OnDisable() {
  UIController::_OnDisable();
  if (BaseDifficultyPopupView* view = View()) view->OnPopupClosedEvent.Unsubscribe(this);
}

std::shared_ptr<Common::Model::MinigameModel> BaseDifficultyPopupController::ChangeModel() {
  auto model = std::make_shared<Common::Model::MinigameModel>();
  model->HasProgress = true;
  BaseDifficultyPopupView* view = View();
  // NearestLevel gives 0 when no stop is chosen, and that becomes level 1.
  int level = view ? view->NearestLevel() : 0;
  model->Level = level > 0 ? level : 1;
  return model;
}

void BaseDifficultyPopupController::OnNewGameButtonClick() {
  if (auto* sound = Common::Sound::SoundManager::Instance()) sound->PlayClick();
  Scene::SceneControllerBase* controller = SceneController();
  if (!controller) {
    Engine::Log::Warning("BaseDifficultyPopupController.OnNewGameButtonClick() no game controller above the popup");
    return;
  }
  std::string key = Scene::SceneLoader::GetSceneAttributeName(controller->ControllerClass());
  // Without a key there is nowhere to store the model, so the popup stays open and doReload stays
  // false.
  if (key.empty()) return;
  // Set before Close, because OnPopupClosed reads it to tell a confirmed close from a plain one.
  doReload = true;
  if (auto* models = Common::Model::ModelManager::Instance()) models->AppModel.SetMinigame(key, ChangeModel());
  if (BaseDifficultyPopupView* view = View()) view->Close();
}

void BaseDifficultyPopupController::OnPopupClosed() {
  if (!doReload) return;
  // Cleared before loading, so one confirmation leads to one reload.
  doReload = false;
  if (Scene::SceneControllerBase* controller = SceneController()) controller->LoadScene(controller->ControllerClass());
}

}  // namespace Pebblix::Minigames::Popups
