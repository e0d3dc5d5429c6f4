// JoinTheDotsController: counts the joined dots into the model, steers the help hand to the dot to
// tap next, and moves on when a drawing is finished (the next drawing, or after a level's last one
// the rain of pictures and the next level). The help animator sits on the controller's node, so
// that its events reach the controller.
#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "minigames/base/minigame_controller.h"
#include "minigames/base/operation_table.h"
#include "minigames/join_the_dots/join_the_dots_view.h"

namespace Engine {
class Animator;
class AudioClip;
}  // namespace Engine

namespace Pebblix::Minigames::JoinTheDots {
class Point;
}

namespace Pebblix::Scene::MinigameScene {

class JoinTheDotsController : public MinigameController<JoinTheDotsView> {
 public:
  static constexpr float kHandRate = 3;
  static constexpr float kNextDrawingDelay = 1;
  static constexpr float kBeforeRain = 1;

  // Scene content.
  Engine::Ref<Engine::Animator> helpAnimator;
  Engine::Ref<Engine::Animator> levelAnimator;
  std::shared_ptr<Engine::AudioClip> completeClip;

  // World positions: the hand and the dots have different parents.
  Engine::Vec2 activePointPos;
  Engine::Vec2 handOriginalPos;
  bool helpHandIsActive = false;

  const SceneClass* ControllerClass() const override;
  Engine::Animator* HelpAnimator() const { return HelpAnimatorInUse.Get(); }

  void OnHelpButtonClick();
  void OnHelpAnimationStarted();
  void OnHelpAnimationStoped();
  static const Minigames::OperationTable<JoinTheDotsController>& Operations();
  bool InvokeOperation(const std::string& name) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnReleaseResource() override;

 private:
  void OnActivePointClick();
  Engine::Routine CompleteStepC();
  Engine::Routine LevelCompleteC();

  Engine::Ref<Engine::Animator> HelpAnimatorInUse;
  bool moving = false;
};

}  // namespace Pebblix::Scene::MinigameScene
