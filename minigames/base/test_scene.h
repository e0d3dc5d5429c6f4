// The test scene "TestScene": a game scene that returns where it came from after 3 s.
#pragma once
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"

namespace Pebblix::Scene::MinigameScene {

class TestView : public MinigameView {};

class TestController : public MinigameController<TestView> {
 public:
  static constexpr float kReturnSeconds = 3;
  const SceneClass* ControllerClass() const override { return SceneClasses::TestController(); }

 protected:
  void OnStart() override;

 private:
  Engine::Routine ReturnC();
};

void RegisterTestScene();

}  // namespace Pebblix::Scene::MinigameScene
