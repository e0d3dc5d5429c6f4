// Banner: one game's tile in the main menu. When created it resolves its game from the bare
// controller class name it is given; a tap opens the game at once, or, when the game has saved
// progress, asks the continue popup first. A tile whose game is not in the app (unknown class or
// a scene that is not built) opens nothing: it logs a warning and wiggles when tapped.
#pragma once
#include <memory>
#include <string>

#include "common/model/minigame_model.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/popups/i_banner.h"
#include "scene/main/main_controller.h"
#include "scene/navigation/scene_class.h"

namespace Pebblix::Banner {

class Banner : public Engine::Component, public Popup::IBanner {
 public:
  static constexpr const char* kMinigameNamespace = "Pebblix::Scene::MinigameScene";
  static constexpr const char* kStartEvent = "StartMinigame";
  static constexpr float kWiggleSeconds = 0.45f;
  static constexpr float kWiggleDegrees = 7;

  // Scene content: the bare class name of the game's controller, e.g. "AnimalPuzzlesController".
  std::string gameScript;

  const Scene::SceneClass* gameType = nullptr;
  std::string gameName;
  std::shared_ptr<Common::Model::MinigameModel> Model;

  // The class of a full controller class name among the app's built games; nullptr otherwise.
  static const Scene::SceneClass* ResolveGameClass(const std::string& fullClassName);

  Scene::MainScene::MainController* SceneController();
  void OnBannerClick();
  void StartMinigame(bool continueGame) override;

  Engine::Node* BannerNode() const override { return GetNode(); }
  std::shared_ptr<Common::Model::MinigameModel> BannerModel() const override { return Model; }

 protected:
  void Awake() override;

 private:
  Engine::Routine WiggleC();

  Engine::Ref<Scene::MainScene::MainController> sceneController;
  bool wiggling = false;
};

}  // namespace Pebblix::Banner
