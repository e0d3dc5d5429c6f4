// HappyColoringController: moves on when a drawing is finished (the next drawing, or after a
// level's last one the rain of pictures and the next level), changes the palette of every pencil
// and wipes the drawing on retry.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/happy_coloring/happy_coloring_view.h"

namespace Engine {
class Animator;
class AudioClip;
class Toggle;
}  // namespace Engine

namespace Pebblix::Scene::MinigameScene {

class HappyColoringController : public MinigameController<HappyColoringView> {
 public:
  static constexpr float kNextDrawingDelay = 1;
  static constexpr float kBeforeRain = 0.5f;

  // Scene content.
  Engine::Ref<Engine::Animator> levelAnimator;
  std::shared_ptr<Engine::AudioClip> completeClip;

  const SceneClass* ControllerClass() const override;

  void OnToggleColorClick(Engine::Toggle* toggle);
  void OnRetryButtonClick();
  int ChangingColorCounter() const { return changingColorCounter; }
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnReleaseResource() override;

 private:
  Engine::Routine CompleteStepC();
  Engine::Routine LevelCompleteC();

  int changingColorCounter = 0;
  bool moving = false;
};

}  // namespace Pebblix::Scene::MinigameScene
