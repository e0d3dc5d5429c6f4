// MainController: the main menu's controller.
#pragma once
#include "scene/main/main_view.h"
#include "scene/navigation/scene_controller.h"

namespace Pebblix::Scene::MainScene {

class MainController : public SceneController<MainView> {
 public:
  const SceneClass* ControllerClass() const override { return SceneClasses::MainController(); }
};

}  // namespace Pebblix::Scene::MainScene
