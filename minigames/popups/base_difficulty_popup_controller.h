// BaseDifficultyPopupController: confirming the difficulty popup stores a fresh model at the
// chosen level for the game of the scene above it and, after the closing animation, reloads that
// game's scene without the loading scene. Closing without confirming changes nothing.
#pragma once
#include <memory>

#include "common/model/minigame_model.h"
#include "common/ui/ui_controller.h"
#include "engine/core/ref.h"
#include "minigames/popups/base_difficulty_popup_view.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix::Minigames::Popups {

class BaseDifficultyPopupController : public Common::UI::UIController<BaseDifficultyPopupView> {
 public:
  bool doReload = false;

  // The game's controller among the popup's ancestors, found on first use.
  Scene::SceneControllerBase* SceneController();

  // The confirm button.
  void OnNewGameButtonClick();
  void OnPopupClosed();

 protected:
  // A fresh model with progress at the chosen level (1 when no stop is chosen).
  virtual std::shared_ptr<Common::Model::MinigameModel> ChangeModel();

  void _OnEnable() override;
  void _OnDisable() override;

 private:
  Engine::Ref<Scene::SceneControllerBase> sceneController;
};

}  // namespace Pebblix::Minigames::Popups
