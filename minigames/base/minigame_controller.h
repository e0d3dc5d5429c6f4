// MinigameController: the base of every game's controller. Its Name is its scene name, the key
// of the game's saved model; it observes that model and hands it to the view on the scene's first
// frame. The back button and the back key (once no popup is open) return to the main menu
// through the loading scene.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "common/model/app_model.h"
#include "common/model/model_manager.h"
#include "common/model/observable.h"
#include "minigames/base/minigame_view.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix::Scene::MinigameScene {

class MinigameControllerBase : public SceneControllerBase, public Common::Domain::Observer::IObserver {
 public:
  const std::string& Name() const { return name; }

  void AddObserver(Common::Domain::Observer::IObserver* observer);
  void RemoveObserver(Common::Domain::Observer::IObserver* observer);
  bool HandleEscape() override;
  void OnBackToMainMenuButtonClick();
  // The game's model in the app model (made when absent).
  std::shared_ptr<Common::Model::MinigameModel> GameModel() const;

  void OnObjectChanged(Common::Domain::Observer::Observable& observable) override;

  // The click sound of buttons; set by the sound service when it exists.
  static void SetClickSound(std::function<void()> play);

 protected:
  void OnCreate() override;
  void OnReleaseResource() override;
  // The game's view as a MinigameView.
  virtual MinigameView* GameView() const = 0;

 private:
  std::string name;
};

template <class TView>
class MinigameController : public Common::UI::UIController<TView, MinigameControllerBase> {
 protected:
  MinigameView* GameView() const override { return this->View(); }
};

}  // namespace Pebblix::Scene::MinigameScene
